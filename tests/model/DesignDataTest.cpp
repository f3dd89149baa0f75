// The design data: the rows' values follow their signals, the pairs' values their conflicts,
// and every value outside its range is refused with nothing changed.
#include "model/Project.h"

#include <gtest/gtest.h>

namespace {

class DesignDataTest : public ::testing::Test {
protected:
    // Rows: 0 vehicle, 1 pedestrian, 2 vehicle, then the tram's visible rows.
    void SetUp() override {
        for (int kind : {skTransport, skWalkman, skTransport, skTramStraight})
            project_.Directions().AddDirection(kind);
    }

    TRowDesign Speed(double kmh) {
        TRowDesign row;
        row.Speed = kmh;
        return row;
    }
    void Conflict(int a, int b, bool on = true) {
        TTrend::SetConflict(*project_.Directions().SignalByRow(a),
                            *project_.Directions().SignalByRow(b), on);
    }

    TProject project_;
    TDesignData& design_ = project_.Design();
};

TEST_F(DesignDataTest, RowValuesGoWithTheirRowWhenAnEarlierRowIsRemoved) {
    const int rows = design_.RowCount();
    ASSERT_GE(rows, 3);
    design_.SetRow(0, Speed(60));
    design_.SetRow(2, Speed(40));
    EXPECT_FALSE(design_.IsEmpty());
    project_.Directions().DeleteDirection(0);
    EXPECT_EQ(design_.RowCount(), rows - 1);
    // The former row 2 is now row 1 and keeps its speed; the removed row's went with it.
    EXPECT_EQ(design_.Row(1).Speed, 40);
    EXPECT_TRUE(design_.Row(0).IsEmpty());
    const int added = project_.Directions().AddDirection(skTransport);
    EXPECT_TRUE(design_.Row(added).IsEmpty());  // a new row starts with the defaults
    project_.Directions().DeleteDirection(1);
    EXPECT_TRUE(design_.IsEmpty());
}

TEST_F(DesignDataTest, PairValuesBelongToTheConflict) {
    TPairDesign distances;
    distances.ClearingDistance = 12.5;
    distances.EnteringDistance = 8;
    EXPECT_THROW(design_.SetPair(0, 2, distances), Exception);  // no conflict yet
    Conflict(0, 2);
    design_.SetPair(0, 2, distances);
    ASSERT_NE(design_.Pair(0, 2), nullptr);
    EXPECT_EQ(*design_.Pair(0, 2), distances);
    EXPECT_EQ(design_.Pair(2, 0), nullptr);  // the pair is ordered
    EXPECT_EQ(design_.PairedRows(0), std::vector<int>{2});

    Conflict(0, 2, false);
    EXPECT_EQ(design_.Pair(0, 2), nullptr);
    Conflict(0, 2);
    EXPECT_EQ(design_.Pair(0, 2), nullptr);  // a new conflict starts empty

    // The entering signal's removal takes the clearing signal's values for it.
    design_.SetPair(0, 2, distances);
    project_.Directions().DeleteDirection(2);
    EXPECT_TRUE(design_.IsEmpty());

    // Empty values remove the entry.
    Conflict(0, 1);
    design_.SetPair(1, 0, distances);
    design_.SetPair(1, 0, {});
    EXPECT_TRUE(design_.PairedRows(1).empty());
}

TEST_F(DesignDataTest, PeriodsAndTheirVolumes) {
    design_.AddPeriod({QStringLiteral("Утро"), 7 * 60, 9 * 60, QStringLiteral("Утро")});
    design_.AddPeriod({QStringLiteral("Вечер"), 17 * 60, 19 * 60, {}});
    TRowDesign row;
    row.Volumes = {600, 450};
    design_.SetRow(0, row);
    // A renamed period keeps its volumes; a deleted one takes them along.
    design_.SetPeriod(0, {QStringLiteral("Утро пик"), 7 * 60, 9 * 60, {}});
    EXPECT_EQ(design_.Row(0).Volume(0), 600);
    design_.DeletePeriod(0);
    EXPECT_EQ(design_.Row(0).Volume(0), 450);
    EXPECT_EQ(design_.Row(0).Volume(1), std::nullopt);
    EXPECT_EQ(design_.Periods().size(), 1u);

    // Trailing empty volumes are not kept, so equal rows compare equal.
    row.Volumes = {300, std::nullopt};
    EXPECT_THROW(design_.SetRow(0, row), Exception);  // a second period no longer exists
    row.Volumes = {std::nullopt};
    design_.SetRow(0, row);
    EXPECT_TRUE(design_.Row(0).IsEmpty());
}

TEST_F(DesignDataTest, ValuesOutsideTheirRangesAreRefused) {
    design_.AddPeriod({QStringLiteral("Утро"), 420, 540, {}});
    struct Case {
        const char* what;
        TRowDesign row;
    };
    std::vector<Case> cases(6);
    cases[0] = {"speed 0", {}};
    cases[0].row.Speed = 0;
    cases[1] = {"speed 151", {}};
    cases[1].row.Speed = 151;
    cases[2] = {"width 2.9", {}};
    cases[2].row.Width = 2.9;
    cases[3] = {"width 18.1", {}};
    cases[3].row.Width = 18.1;
    cases[4] = {"volume -1", {}};
    cases[4].row.Volumes = {-1};
    cases[5] = {"crossing 0", {}};
    cases[5].row.CrossingLength = 0;
    design_.SetRow(0, Speed(50));
    for (const Case& c : cases) {
        EXPECT_THROW(design_.SetRow(0, c.row), Exception) << c.what;
        EXPECT_EQ(design_.Row(0).Speed, 50) << c.what;
    }
    TRowDesign edges;
    edges.Speed = 150;
    edges.Width = 3.0;
    edges.Volumes = {0};
    EXPECT_NO_THROW(design_.SetRow(0, edges));

    EXPECT_THROW(design_.SetPlanScale(0.0), Exception);
    EXPECT_THROW(design_.AddPeriod({QStringLiteral("Утро"), 0, 60, {}}), Exception);  // same name
    EXPECT_THROW(design_.AddPeriod({QStringLiteral(" "), 0, 60, {}}), Exception);
    EXPECT_THROW(design_.AddPeriod({QStringLiteral("Ночь"), 60, 60, {}}), Exception);
    EXPECT_THROW(design_.AddPeriod({QStringLiteral("Ночь"), 0, 1441, {}}), Exception);
    EXPECT_NO_THROW(design_.AddPeriod({QStringLiteral("Ночь"), 22 * 60, 6 * 60, {}}));
    EXPECT_THROW(design_.Row(design_.RowCount()), Exception);
}

TEST_F(DesignDataTest, ResetEmptiesEverything) {
    design_.SetPlanScale(0.05);
    design_.SetProfile(QStringLiteral("RiLSA"));
    design_.AddPeriod({QStringLiteral("Утро"), 420, 540, {}});
    design_.SetRow(0, Speed(60));
    project_.Reset();
    EXPECT_TRUE(project_.Design().IsEmpty());
    EXPECT_EQ(project_.Design().PlanScale(), std::nullopt);
}

}  // namespace
