/*
 * Tests TqmArrow, which wraps a TqmArrowPoints trajectory and turns mouse, keyboard and editing
 * calls into changes of its points. The fixture builds the template 5 trajectory on a
 * RecordingCanvas, logs the OnBeginChange, OnChanging and OnChanged notifications in the order
 * they arrive, and counts beeps through Beep's handler. The tests check that edits happen only on
 * a selected arrow with a selected point, and that a drag sends one begin followed by changing
 * events while one-step edits send a single changed. They also check what gets painted and what
 * Assign copies.
 */
#include "schemeobjects/TqmArrow.h"

#include "RecordingCanvas.h"
#include "SchemeTestUtil.h"
#include "platform/Beep.h"
#include "platform/Exception.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace qm;

namespace {

// The client area passed to mouse and key calls. Dragged points are kept 3 pixels inside it,
// within 3..197.
const TRect kClient{0, 0, 200, 200};

// A trajectory of template 5 on a recording surface, selected, with its notifications logged.
class ArrowTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddCorners(arrow.Points(), {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
        arrow.Points().SetHeadAtEnd(true);
        arrow.SetCanvas(&canvas);
        arrow.OnBeginChange = [this](TqmSchemeObject* s) { Log("begin", s); };
        arrow.OnChanging = [this](TqmSchemeObject* s) { Log("changing", s); };
        arrow.OnChanged = [this](TqmSchemeObject* s) { Log("changed", s); };
        Beep::SetHandler([this] { ++beeps; });
    }
    // The beep handler captures this fixture, so clearing it here keeps a later beep from calling
    // into a fixture that no longer exists.
    void TearDown() override { Beep::SetHandler({}); }

    // Every notification must come from the arrow under test, and its name is appended in the
    // order it arrives.
    void Log(const char* what, TqmSchemeObject* sender) {
        EXPECT_EQ(sender, &arrow);
        events.emplace_back(what);
    }
    // Selects the arrow and one point, then drops the calls that painted the selection, so a test
    // sees only what follows.
    void Select(int point) {
        arrow.SetSelected(true);
        arrow.Points().SetSelectedPoint(arrow.Points().Points(point));
        canvas.calls.clear();
    }
    void Key(int key, TShiftState shift) { arrow.KeyDown(kClient, key, shift); }

    TqmArrow arrow;
    RecordingCanvas canvas;
    std::vector<std::string> events;
    int beeps = 0;
};

}  // namespace

TEST_F(ArrowTest, CreatedVisibleWithTheReservedBit) {
    TqmArrow fresh;
    EXPECT_EQ(fresh.State(), 3);
    EXPECT_EQ(fresh.Link(), nullptr);
    EXPECT_EQ(fresh.KindCode(), 100);
    EXPECT_EQ(fresh.Points().LineColor(), clBtnFace);
}

TEST_F(ArrowTest, SelectingPaintsAndUnselectingDropsTheSelectedPoint) {
    // Selecting paints at once: the three point markers reach the canvas without a Paint call.
    arrow.SetSelected(true);
    EXPECT_TRUE(arrow.IsSelected());
    EXPECT_EQ(canvas.Of("Ellipse").size(), 3u);
    arrow.Points().SetSelectedPoint(arrow.Points().Points(1));
    // Unselecting also clears the selected point, so its marker reverts to white.
    arrow.SetSelected(false);
    EXPECT_EQ(arrow.Points().SelectedPoint(), nullptr);
    EXPECT_EQ(arrow.Points().Points(1)->MarkerColor(), clWhite);
}

TEST_F(ArrowTest, HiddenArrowDoesNotPaint) {
    arrow.SetVisible(false);
    arrow.Paint();
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(ArrowTest, HitTestFindsPointsOnlyWhenSelected) {
    // While unselected, even a point gives 0. Once selected, the corner (10, 50) gives 2, and (2,
    // 2) falls in the top-left handle around (4, 4), code 4.
    EXPECT_EQ(arrow.HitTest(QPoint(10, 50)), 0);
    arrow.SetSelected(true);
    EXPECT_EQ(arrow.HitTest(QPoint(10, 50)), 2);
    EXPECT_EQ(arrow.HitTest(QPoint(2, 2)), 4);
}

TEST_F(ArrowTest, PaintHitColorIsAFlatSilhouette) {
    arrow.Points().SetLineColor(clLime);
    arrow.SetSelected(true);
    canvas.calls.clear();
    // PaintHitColor draws everything in the given colour: both path lines once, with no gray
    // shadow, plus the eight handles. The line colour is left as it was.
    arrow.PaintHitColor(Rgb(5, 5, 5));
    ASSERT_FALSE(canvas.calls.empty());
    for (const DrawCall& call : canvas.calls) EXPECT_EQ(call.pen, Rgb(5, 5, 5)) << call.op;
    EXPECT_EQ(canvas.Of("Line").size(), 2u);  // no shadow
    EXPECT_EQ(canvas.Of("Rectangle").size(), 8u);
    EXPECT_EQ(arrow.Points().LineColor(), clLime);
}

TEST_F(ArrowTest, MouseDownPicksAPointOnlyWithTheLeftButtonAlone) {
    arrow.MouseDown(kClient, TMouseButton::mbLeft, ssLeft, 10, 50);
    EXPECT_EQ(arrow.Points().SelectedPoint(), nullptr);  // not selected yet
    arrow.SetSelected(true);
    // Adding Shift to the left button stops the pick, even on a point.
    arrow.MouseDown(kClient, TMouseButton::mbLeft, ssLeft | ssShift, 10, 50);
    EXPECT_EQ(arrow.Points().SelectedPoint(), nullptr);
    canvas.calls.clear();
    // The left button alone on (10, 50) picks point 1 and repaints.
    arrow.MouseDown(kClient, TMouseButton::mbLeft, ssLeft, 10, 50);
    EXPECT_EQ(arrow.Points().SelectedPoint(), arrow.Points().Points(1));
    EXPECT_FALSE(canvas.calls.empty());
    // Missing every point clears the selected point.
    arrow.MouseDown(kClient, TMouseButton::mbLeft, ssLeft, 100, 100);
    EXPECT_EQ(arrow.Points().SelectedPoint(), nullptr);
}

TEST_F(ArrowTest, DraggingAPointBeginsThenChanges) {
    Select(2);
    // The first move away from (10, 10) starts the gesture with begin, and the next sends
    // changing. Each step draws one Bezier, for the arc at corner 1.
    arrow.MouseMove(kClient, ssLeft, 10, 20);
    arrow.MouseMove(kClient, ssLeft, 10, 30);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "changing"}));
    EXPECT_EQ(arrow.Points().Points(2)->Corner(), QPoint(10, 30));
    EXPECT_EQ(canvas.Of("PolyBezier").size(), 2u);  // one rubber band per step
    arrow.MouseUp();
    EXPECT_FALSE(arrow.Editing());
}

TEST_F(ArrowTest, DraggedPointStopsThreePixelsInside) {
    Select(2);
    // (-20, 250) is clamped to (3, 197) and (250, -5) to (197, 3), keeping the point 3 pixels
    // inside kClient on every side.
    arrow.MouseMove(kClient, ssLeft, -20, 250);
    EXPECT_EQ(arrow.Points().Points(2)->Corner(), QPoint(3, 197));
    arrow.MouseMove(kClient, ssLeft, 250, -5);
    EXPECT_EQ(arrow.Points().Points(2)->Corner(), QPoint(197, 3));
}

TEST_F(ArrowTest, MoveToTheSamePlaceStartsNoGestureAndDrawsNoRubberBand) {
    Select(2);
    // Point 2 is already at (10, 10), so the move is dropped before any gesture starts.
    arrow.MoveSelectedPoint(kClient, 10, 10);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(arrow.Editing());
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(ArrowTest, OtherShiftStatesDoNotDrag) {
    Select(2);
    // Only ssLeft on its own drags. Adding Ctrl, or using the right button instead, leaves the
    // point in place and sends nothing.
    arrow.MouseMove(kClient, ssLeft | ssCtrl, 10, 30);
    arrow.MouseMove(kClient, ssRight, 10, 30);
    EXPECT_EQ(arrow.Points().Points(2)->Corner(), QPoint(10, 10));
    EXPECT_TRUE(events.empty());
}

TEST_F(ArrowTest, AltDragSetsTheRadiusToTheCursorDistance) {
    Select(1);
    // The distance from the corner (10, 50) to the cursor is sqrt(9 * 9 + 12 * 12) = 15. Both legs
    // are 40 long, so the effective radius matches.
    arrow.MouseMove(kClient, ssLeft | ssAlt, 10 + 9, 50 + 12);  // distance 15
    EXPECT_EQ(arrow.Points().Points(1)->Radius(), 15);
    EXPECT_EQ(arrow.Points().Points(1)->EffectiveRadius(), 15);
    EXPECT_EQ(events, (std::vector<std::string>{"begin"}));
}

TEST_F(ArrowTest, NoSelectedPointNoEdit) {
    // The arrow is selected but no point is, so each edit below does nothing. Across all of them
    // only one beep is counted and no event is sent.
    arrow.SetSelected(true);
    arrow.MouseMove(kClient, ssLeft, 10, 30);
    arrow.ChangeRadius(5);
    EXPECT_EQ(arrow.InsertPointNearSelection(), nullptr);
    Key(vkLeft, ssShift | ssCtrl);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(arrow.DeleteSelectedPoint(), nullptr);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(arrow.Points().Count(), 3);
}

TEST_F(ArrowTest, InsertAfterTheFirstPoint) {
    Select(0);
    // With the first point selected, the new point goes after it, at the midpoint (30, 50) of (50,
    // 50) and (10, 50), with radius 0. It becomes the selected point and a single changed is sent.
    TqmArrowPoint* inserted = arrow.InsertPointNearSelection();
    ASSERT_EQ(arrow.Points().Count(), 4);
    EXPECT_EQ(inserted, arrow.Points().Points(1));
    EXPECT_EQ(inserted->Corner(), QPoint(30, 50));
    EXPECT_EQ(inserted->Radius(), 0);
    EXPECT_EQ(arrow.Points().SelectedPoint(), inserted);
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
}

TEST_F(ArrowTest, InsertInFrontOfAnyOtherPoint) {
    Select(2);
    // With point 2 selected, the new point goes in at index 2, midway between (10, 50) and (10,
    // 10), that is (10, 30).
    TqmArrowPoint* inserted = arrow.InsertPointNearSelection();
    EXPECT_EQ(inserted, arrow.Points().Points(2));
    EXPECT_EQ(inserted->Corner(), QPoint(10, 30));
}

TEST_F(ArrowTest, MidpointRoundsTowardTheSelectedPoint) {
    arrow.Points().Points(0)->SetCoord(0, 15);  // (15, 50) and (10, 50)
    Select(1);
    EXPECT_EQ(arrow.InsertPointNearSelection()->Corner(), QPoint(12, 50));  // 10 + 5 div 2
}

TEST_F(ArrowTest, DeleteKeepsAPointSelected) {
    Select(1);
    // Deleting index 1 selects the point that moves into that index, the old end (10, 10), and
    // marks it blue.
    TqmArrowPoint* selected = arrow.DeleteSelectedPoint();
    EXPECT_EQ(selected, arrow.Points().Points(1));
    EXPECT_EQ(arrow.Points().Count(), 2);
    EXPECT_EQ(events, (std::vector<std::string>{"changed"}));
    EXPECT_EQ(arrow.Points().SelectedPoint()->MarkerColor(), clBlue);
}

TEST_F(ArrowTest, DeletingTheLastPointSelectsTheNewLast) {
    // A fourth point makes index 3 the last, so deleting it falls back to the new last point;
    // deleting index 0 selects the new first point.
    arrow.Points().AddPoint(QPoint(80, 10), 0);
    Select(3);
    arrow.DeleteSelectedPoint();
    EXPECT_EQ(arrow.Points().SelectedPoint(), arrow.Points().LastPoint());
    Select(0);
    arrow.DeleteSelectedPoint();
    EXPECT_EQ(arrow.Points().SelectedPoint(), arrow.Points().Points(0));
}

TEST_F(ArrowTest, TwoPointsCannotLoseOne) {
    // With only two points left, the delete is refused with one beep and no event.
    arrow.Points().DeletePoint(1);
    Select(0);
    arrow.DeleteSelectedPoint();
    EXPECT_EQ(arrow.Points().Count(), 2);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(events.empty());
}

TEST_F(ArrowTest, ChangeRadiusSteps) {
    Select(1);
    // 20 - 5 = 15, then 15 - 30 is clamped at 0. The first step sends begin and the second sends
    // changing.
    arrow.ChangeRadius(-5);
    arrow.ChangeRadius(-30);
    EXPECT_EQ(arrow.Points().Points(1)->Radius(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"begin", "changing"}));
}

// The trajectory's key table.
struct KeyCase {
    // Used by the instantiation's name generator as the test name suffix.
    const char* name;
    int key;
    TShiftState shift;
    std::vector<QPoint> corners;  // expected afterwards
    int radius;                   // of the middle corner
};

class ArrowKeyTest : public ArrowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ArrowKeyTest, KeyTable) {
    const KeyCase& c = GetParam();
    // Each case selects point 1, the filleted corner (10, 50), then checks every corner and the
    // selected point's radius.
    Select(1);
    Key(c.key, c.shift);
    std::vector<QPoint> corners;
    for (int i = 0; i < arrow.Points().Count(); ++i)
        corners.push_back(arrow.Points().Points(i)->Corner());
    EXPECT_EQ(corners, c.corners);
    EXPECT_EQ(arrow.Points().SelectedPoint()->Radius(), c.radius);
}

// The corners as built in SetUp. The other lists mirror them about y = 30, mirror them about x =
// 30, or reverse their order.
const std::vector<QPoint> kAsIs{{50, 50}, {10, 50}, {10, 10}};
const std::vector<QPoint> kFlippedV{{50, 10}, {10, 10}, {10, 50}};
const std::vector<QPoint> kFlippedH{{10, 50}, {50, 50}, {50, 10}};
const std::vector<QPoint> kReversed{{10, 10}, {10, 50}, {50, 50}};

// With no modifier, PageUp or Numpad9 flips vertically, PageDown or Numpad3 flips horizontally,
// and Numpad5 reverses. Nudges, insert, delete and radius steps of 1 act only with exactly Shift
// and Ctrl held. Insert puts (30, 50) in front of point 1 and selects it, with radius 0. Delete
// removes point 1 and selects the old end, also with radius 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, ArrowKeyTest,
    ::testing::Values(
        KeyCase{"PageUp", vkPrior, 0, kFlippedV, 20},
        KeyCase{"Numpad9", vkNumpad9, 0, kFlippedV, 20},
        KeyCase{"PageDown", vkNext, 0, kFlippedH, 20},
        KeyCase{"Numpad3", vkNumpad3, 0, kFlippedH, 20},
        KeyCase{"Numpad5", vkNumpad5, 0, kReversed, 20},
        KeyCase{"PageUpWithShift", vkPrior, ssShift, kAsIs, 20},
        KeyCase{"Left", vkLeft, ssShift | ssCtrl, {{50, 50}, {9, 50}, {10, 10}}, 20},
        KeyCase{"Numpad4", vkNumpad4, ssShift | ssCtrl, {{50, 50}, {9, 50}, {10, 10}}, 20},
        KeyCase{"Up", vkUp, ssShift | ssCtrl, {{50, 50}, {10, 49}, {10, 10}}, 20},
        KeyCase{"Numpad8", vkNumpad8, ssShift | ssCtrl, {{50, 50}, {10, 49}, {10, 10}}, 20},
        KeyCase{"Right", vkRight, ssShift | ssCtrl, {{50, 50}, {11, 50}, {10, 10}}, 20},
        KeyCase{"Numpad6", vkNumpad6, ssShift | ssCtrl, {{50, 50}, {11, 50}, {10, 10}}, 20},
        KeyCase{"Down", vkDown, ssShift | ssCtrl, {{50, 50}, {10, 51}, {10, 10}}, 20},
        KeyCase{"Numpad2", vkNumpad2, ssShift | ssCtrl, {{50, 50}, {10, 51}, {10, 10}}, 20},
        KeyCase{"Insert", vkInsert, ssShift | ssCtrl, {{50, 50}, {30, 50}, {10, 50}, {10, 10}}, 0},
        KeyCase{
            "Numpad0", vkNumpad0, ssShift | ssCtrl, {{50, 50}, {30, 50}, {10, 50}, {10, 10}}, 0},
        KeyCase{"Delete", vkDelete, ssShift | ssCtrl, {{50, 50}, {10, 10}}, 0},
        KeyCase{"Decimal", vkDecimal, ssShift | ssCtrl, {{50, 50}, {10, 10}}, 0},
        KeyCase{"Plus", vkAdd, ssShift | ssCtrl, kAsIs, 21},
        KeyCase{"Minus", vkSubtract, ssShift | ssCtrl, kAsIs, 19},
        KeyCase{"LeftWithCtrlOnly", vkLeft, ssCtrl, kAsIs, 20},
        KeyCase{"LeftWithShiftCtrlAlt", vkLeft, ssShift | ssCtrl | ssAlt, kAsIs, 20},
        KeyCase{"PlusWithoutShift", vkAdd, 0, kAsIs, 20},
        KeyCase{"OtherKey", 'A', ssShift | ssCtrl, kAsIs, 20}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Each whole-trajectory operation reports one changed and no begin, unlike drags and radius steps.
TEST_F(ArrowTest, FlipsAndReverseAreOneStepEdits) {
    arrow.Reverse();
    arrow.FlipHorizontal();
    arrow.FlipVertical();
    EXPECT_EQ(events, (std::vector<std::string>{"changed", "changed", "changed"}));
}

TEST_F(ArrowTest, MoveByAndBounds) {
    // Bounds 10..50 shifted by (10, 20) give (20, 30, 60, 70). SetBounds then scales into (20, 30,
    // 40, 50), halving both axes, so the corner (20, 70) lands at (20, 30 + 40 / 2) = (20, 50).
    arrow.MoveBy(10, 20);
    EXPECT_EQ(arrow.GetBounds(), (TRect{20, 30, 60, 70}));
    arrow.SetBounds({20, 30, 40, 50});
    EXPECT_EQ(arrow.Points().Points(1)->Corner(), QPoint(20, 50));
}

TEST_F(ArrowTest, AssignCopiesOnlyThePoints) {
    arrow.Points().SetLineColor(clLime);
    arrow.SetLink(&events);
    arrow.SetSelected(true);
    TqmArrow copy;
    // Only the trajectory is copied; the link, selection and canvas keep a fresh arrow's values.
    copy.Assign(arrow);
    EXPECT_EQ(copy.Points().Count(), 3);
    EXPECT_EQ(copy.Points().LineColor(), clLime);
    EXPECT_EQ(copy.Points().EndHead(), arrow.Points().EndHead());
    EXPECT_EQ(copy.Link(), nullptr);
    EXPECT_EQ(copy.State(), 3);
    EXPECT_EQ(copy.Canvas(), nullptr);
}

TEST_F(ArrowTest, AssignRefusesALabel) {
    TqmTrendLabel label;
    try {
        // Assigning another kind of scheme object throws an Exception whose message names both
        // classes.
        arrow.Assign(label);
        FAIL();
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TqmTrendLabel to a TqmArrow"));
    }
}

TEST_F(ArrowTest, DrawFeedbackIsThePathAlone) {
    canvas.SetPenMode(TPenMode::pmNot);
    arrow.SetSelected(true);
    canvas.calls.clear();
    // DrawFeedback paints only the four path calls, with no markers or handles even though the
    // arrow is selected, and they use the canvas's current pen mode.
    arrow.DrawFeedback();
    EXPECT_EQ(canvas.calls.size(), 4u);
    for (const DrawCall& call : canvas.calls) EXPECT_EQ(call.penMode, TPenMode::pmNot);
}
