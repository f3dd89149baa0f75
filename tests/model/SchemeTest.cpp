// The project's scheme: objects filed under signal rows and the operations the scheme window
// runs on them.
#include "model/Project.h"

#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <gtest/gtest.h>

namespace {

class SchemeTest : public ::testing::Test {
protected:
    // Rows: 0 vehicle "1Т", 1 pedestrian "2П", 2 arrow "3С".
    void SetUp() override {
        // One direction of each kind, added in this order, gives the three scheme rows whose names
        // the labels copy.
        for (int kind : {skTransport, skWalkman, skArrow}) project_.Directions().AddDirection(kind);
    }

    // Only for arrows: the dynamic_cast to a reference throws std::bad_cast for any other object.
    std::vector<QPoint> Corners(const TqmSchemeObject* object) const {
        std::vector<QPoint> corners;
        const TqmArrowPoints& points = dynamic_cast<const TqmArrow&>(*object).Points();
        for (int i = 0; i < points.Count(); ++i) corners.push_back(points.Points(i)->Corner());
        return corners;
    }

    // Gives nullptr when the object at that place is not a label.
    const TqmTrendLabel* LabelAt(int row, int index) const {
        return dynamic_cast<const TqmTrendLabel*>(scheme_.Group(row).Items(index));
    }

    TProject project_;
    // Bound into project_, which is declared first and so already exists here.
    TScheme& scheme_ = project_.Scheme();
};

// Inserting each of the 14 trajectory templates into row 2 must reproduce its corners and radii.
// Every arrow gets a head at its end, a head at its start only for tags 13 and up, and lime lines.
// The label tag and a row past the last both throw and add nothing, so the count stays 14.
TEST_F(SchemeTest, TemplatesMakeTheTrajectoriesOfTheTable) {
    ASSERT_EQ(SchemeTemplates::Trajectories().size(), 14u);
    for (const auto& shape : SchemeTemplates::Trajectories()) {
        TqmArrow* arrow = scheme_.InsertTemplate(2, shape.Tag);
        ASSERT_EQ(arrow->Points().Count(), int(shape.Points.size())) << shape.Tag;
        for (size_t i = 0; i < shape.Points.size(); ++i) {
            EXPECT_EQ(arrow->Points().Points(int(i))->Corner(),
                      QPoint(shape.Points[i].X, shape.Points[i].Y));
            EXPECT_EQ(arrow->Points().Points(int(i))->Radius(), shape.Points[i].Radius);
        }
        EXPECT_TRUE(arrow->Points().HeadAtEnd());
        EXPECT_EQ(arrow->Points().HeadAtStart(), shape.Tag >= 13) << shape.Tag;
        EXPECT_EQ(arrow->Points().LineColor(), qm::clLime);
        EXPECT_EQ(scheme_.Group(2).Last(), arrow);  // each new one goes last
    }
    EXPECT_EQ(SchemeTemplates::Find(5)->Group, SchemeTemplates::TTemplateGroup::Right);
    EXPECT_EQ(SchemeTemplates::GroupCaption(SchemeTemplates::TTemplateGroup::Pedestrians),
              QStringLiteral("Пешеходы"));
    EXPECT_EQ(scheme_.ObjectCount(), 14);
    EXPECT_THROW(scheme_.InsertTemplate(0, SchemeTemplates::kLabelTag), Exception);
    EXPECT_THROW(scheme_.InsertTemplate(3, 1), Exception);  // no fourth row
    EXPECT_EQ(scheme_.ObjectCount(), 14);
}

// The label is inserted after an arrow, yet it lands first in row 1, takes the row's name and has
// its rectangle at 0, 0.
TEST_F(SchemeTest, LabelGoesFirstWithTheRowsName) {
    scheme_.InsertTemplate(1, 13);
    const TqmTrendLabel* label = scheme_.InsertLabel(1);
    EXPECT_EQ(scheme_.Group(1).First(), label);
    EXPECT_EQ(label->Text(), QStringLiteral("2П"));
    EXPECT_EQ(label->Rect().Left, 0);
    EXPECT_EQ(label->Rect().Top, 0);
}

// Row 0 is built as label, straight, turn. CopyObject(0, 1) appends a new arrow with the same
// corners as straight but without its link or selection. The moves give turn, label, straight,
// copy, then send the label to row 2, where it is renamed. Deleting the turn leaves straight
// first, and the total is 3: two arrows in row 0 and the label in row 2.
TEST_F(SchemeTest, DeleteCopyAndMove) {
    TqmArrow* straight = scheme_.InsertTemplate(0, 1);
    straight->SetLink(this);
    straight->SetSelected(true);
    TqmArrow* turn = scheme_.InsertTemplate(0, 5);
    scheme_.InsertLabel(0);  // row 0: label, straight, turn

    TqmSchemeObject* copy = scheme_.CopyObject(0, 1);
    ASSERT_EQ(scheme_.Group(0).Count(), 4);
    EXPECT_EQ(scheme_.Group(0).Last(), copy);
    EXPECT_NE(copy, straight);
    EXPECT_EQ(Corners(copy), Corners(straight));
    EXPECT_EQ(copy->Link(), nullptr);
    EXPECT_FALSE(copy->IsSelected());

    scheme_.MoveObject(0, 2, 0, 0);  // reorder: the turn first
    EXPECT_EQ(scheme_.Group(0).First(), turn);
    scheme_.MoveObject(0, 1, 2, 0);  // the label to the arrow's row takes its name
    EXPECT_EQ(LabelAt(2, 0)->Text(), QStringLiteral("3С"));
    EXPECT_EQ(scheme_.Group(0).Count(), 3);
    // Row 1 is empty, so position 5 is out of range.
    EXPECT_THROW(scheme_.MoveObject(0, 0, 1, 5), EListError);
    EXPECT_EQ(scheme_.Group(0).Count(), 3);  // a refused move takes nothing out

    scheme_.DeleteObject(0, 0);
    EXPECT_EQ(scheme_.Group(0).First(), straight);
    EXPECT_THROW(scheme_.DeleteObject(0, 9), EListError);
    EXPECT_EQ(scheme_.ObjectCount(), 3);
}

// The call support adds row 3, named 4ТВП. Deleting direction 0 shifts every row up by one and
// renames each label: the arrow row becomes 2С and the call row 3ТВП. Switching call support off
// takes that row with its label and arrow, leaving two rows and one object.
TEST_F(SchemeTest, LabelsFollowTheirRowsWhenDirectionsGo) {
    scheme_.InsertLabel(2);
    project_.Phases().CallList(2).SetCallSupport(true);  // row 3
    scheme_.InsertLabel(3);
    scheme_.InsertTemplate(3, 1);
    EXPECT_EQ(LabelAt(3, 0)->Text(), QStringLiteral("4ТВП"));

    project_.Directions().DeleteDirection(0);
    EXPECT_EQ(LabelAt(1, 0)->Text(), QStringLiteral("2С"));
    EXPECT_EQ(LabelAt(2, 0)->Text(), QStringLiteral("3ТВП"));

    // Switching the call device off takes its row and objects.
    project_.Phases().CallList(2).SetCallSupport(false);
    EXPECT_EQ(scheme_.RowCount(), 2);
    EXPECT_EQ(scheme_.ObjectCount(), 1);
}

// Reset clears the plan picture and every row, so asking for row 0 afterwards throws.
TEST_F(SchemeTest, ResetEmptiesTheSchemeAndThePlan) {
    scheme_.SetPlanPicture("GIF89a");
    scheme_.InsertTemplate(0, 1);
    project_.Reset();
    EXPECT_FALSE(scheme_.HasPlan());
    EXPECT_EQ(scheme_.RowCount(), 0);
    EXPECT_FALSE(scheme_.HasObjects());
    EXPECT_THROW(scheme_.Group(0), Exception);
}

}  // namespace
