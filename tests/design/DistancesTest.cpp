// Distances measured on the drawn scheme: the conflict point where the trajectories first
// cross, s_r and s_e along the drawn paths, fillets included.
#include "SchemeShapes.h"
#include "design/Distances.h"
#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

constexpr double kScale = 0.1;  // m per plan pixel

double Length(QPointF a, QPointF b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Two vehicle rows in conflict, a trajectory of each as given.
class DistancesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) project_.Directions().AddDirection(skTransport);
        TTrend::SetConflict(*project_.Directions().SignalByRow(0),
                            *project_.Directions().SignalByRow(1), true);
        project_.Design().SetPlanScale(kScale);
    }
    TqmArrow* Draw(int row, std::initializer_list<std::pair<QPoint, int>> points) {
        return DrawTrajectory(project_, row, points);
    }

    TProject project_;
};

TEST_F(DistancesTest, TwoStraightTrajectoriesAtRightAngles) {
    Draw(0, {{{100, 500}, 0}, {{100, 100}, 0}});  // up from its stop line at y = 500
    Draw(1, {{{0, 300}, 0}, {{400, 300}, 0}});    // left to right
    const auto crossings = Distances::Measure(project_, 0, 1);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0].Point, QPointF(100, 300));
    EXPECT_NEAR(crossings[0].ClearingDistance, 20 + 1.75, 0.05);  // 200 px
    EXPECT_NEAR(crossings[0].EnteringDistance, 10 - 1.75, 0.05);  // 100 px
    // The other way round the pair has its own distances.
    const auto reverse = Distances::Measure(project_, 1, 0);
    ASSERT_EQ(reverse.size(), 1u);
    EXPECT_NEAR(reverse[0].ClearingDistance, 11.75, 0.05);
    EXPECT_NEAR(reverse[0].EnteringDistance, 18.25, 0.05);

    // Without a scale nothing is measured.
    project_.Design().SetPlanScale(std::nullopt);
    EXPECT_TRUE(Distances::Measure(project_, 0, 1).empty());
}

// The clearing trajectory turns right through a fillet; the entering one crosses it after the
// turn. Its length is the straight lead to the fillet, the fillet as drawn and the rest.
TEST_F(DistancesTest, ACurvedTrajectoryIsMeasuredAlongItsFillet) {
    TqmArrow* turning = Draw(0, {{{100, 500}, 0}, {{100, 200}, 50}, {{400, 200}, 0}});
    Draw(1, {{{300, 0}, 0}, {{300, 600}, 0}});
    const TqmArrowPoint& corner = *turning->Points().Points(1);
    ASSERT_GT(corner.EffectiveRadius(), 0);
    // The fillet's length from the Bezier the scheme draws, integrated finely here.
    const std::array<QPoint, 4> b = TqmArrowPoints::CornerBezier(corner);
    double fillet = 0;
    QPointF last = b[0];
    for (int k = 1; k <= 100000; ++k) {
        const double t = k / 100000.0;
        const double u = 1 - t;
        const QPointF p = QPointF(b[0]) * (u * u * u) + QPointF(b[1]) * (3 * u * u * t) +
                          QPointF(b[2]) * (3 * u * t * t) + QPointF(b[3]) * (t * t * t);
        fillet += Length(last, p);
        last = p;
    }
    const double expected = Length({100, 500}, corner.TangentIn()) + fillet +
                            Length(corner.TangentOut(), {300, 200});
    // A sharp corner would give 300 + 200 px; the fillet cuts it short.
    ASSERT_LT(expected, 500);
    const auto crossings = Distances::Measure(project_, 0, 1);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_NEAR(crossings[0].ClearingDistance, expected * kScale + 1.75, 0.05);
    EXPECT_NEAR(crossings[0].EnteringDistance, 200 * kScale - 1.75, 0.05);
}

TEST_F(DistancesTest, TheFirstCrossingAlongTheClearingPathIsTheConflictPoint) {
    Draw(0, {{{0, 100}, 0}, {{400, 100}, 0}});
    // The entering trajectory crosses twice: first at x = 300, then back at x = 100.
    Draw(1, {{{300, 0}, 0}, {{300, 200}, 0}, {{100, 200}, 0}, {{100, 0}, 0}});
    const auto crossings = Distances::Measure(project_, 0, 1);
    ASSERT_EQ(crossings.size(), 1u);
    EXPECT_EQ(crossings[0].Point, QPointF(100, 100));
    EXPECT_NEAR(crossings[0].ClearingDistance, 10 + 1.75, 0.05);
    EXPECT_NEAR(crossings[0].EnteringDistance, (200 + 200 + 100) * kScale - 1.75, 0.05);
}

TEST_F(DistancesTest, EveryCrossingPairIsKeptAndTypedDistancesWin) {
    Draw(0, {{{100, 500}, 0}, {{100, 100}, 0}});
    Draw(0, {{{200, 500}, 0}, {{200, 100}, 0}});
    Draw(1, {{{0, 300}, 0}, {{400, 300}, 0}});
    // Starts 1 m before the first clearing trajectory: less than half a lane, s_e stays 0.
    Draw(1, {{{90, 490}, 0}, {{400, 490}, 0}});
    using RowDefaults::TSource;
    Distances::TPairDistances distances = Distances::PairDistances(project_, 0, 1);
    ASSERT_EQ(distances.Crossings.size(), 4u);
    for (const auto& crossing : distances.Crossings) EXPECT_GE(crossing.EnteringDistance, 0);
    // The worst: the longest way out, the shortest way in.
    EXPECT_NEAR(*distances.Clearing.Value, 21.75, 0.05);
    EXPECT_EQ(distances.Clearing.Source, TSource::Measured);
    EXPECT_EQ(distances.Entering.Value, 0.0);

    TPairDesign typed;
    typed.ClearingDistance = 30;
    project_.Design().SetPair(0, 1, typed);
    distances = Distances::PairDistances(project_, 0, 1);
    EXPECT_EQ(distances.Clearing.Value, 30);
    EXPECT_EQ(distances.Clearing.Source, TSource::Typed);
    EXPECT_EQ(distances.Entering.Source, TSource::Measured);
    // Rows whose trajectories do not cross measure nothing.
    EXPECT_TRUE(Distances::PairDistances(project_, 0, 2).Crossings.empty());
}

TEST(FirstCrossing, TouchingEndsCountAndParallelLinesDoNot) {
    const std::vector<QPointF> a = {{0, 0}, {10, 0}};
    const auto touching = Distances::FirstCrossing(a, {{10, 0}, {10, 5}});
    ASSERT_TRUE(touching.has_value());
    EXPECT_DOUBLE_EQ(touching->AlongFirst, 10);
    EXPECT_DOUBLE_EQ(touching->AlongSecond, 0);
    EXPECT_FALSE(Distances::FirstCrossing(a, {{0, 1}, {10, 1}}).has_value());
    EXPECT_FALSE(Distances::FirstCrossing(a, {{0, 0}, {10, 0}}).has_value());
    EXPECT_FALSE(Distances::FirstCrossing(a, {}).has_value());
}

}  // namespace
