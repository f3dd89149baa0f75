/*
 * Tests the trend label. A fixture gives the label text, a position with zero size and a recording
 * canvas, and each test drives one method and inspects the draw calls the canvas logged. Painting
 * sizes the bounds to the text plus 3 pixels on each side and draws a shadow offset by 2 pixels.
 * Hit testing, moving and Assign are checked against fixed bounds.
 */
#include "schemeobjects/TqmTrendLabel.h"

#include "RecordingCanvas.h"
#include "SchemeTestUtil.h"
#include "platform/Exception.h"
#include "schemeobjects/TqmArrow.h"

#include <gtest/gtest.h>

using namespace qm;

namespace {

// Text "Н1": 14 by 13 on the recording surface, so the label is 20 by 19.
class LabelTest : public ::testing::Test {
protected:
    // Bounds start with zero size, so the first Paint has to work them out from the text as
    // measured on the canvas.
    void SetUp() override {
        label.SetText(QStringLiteral("Н1"));
        label.SetBounds({30, 40, 0, 0});
        label.SetCanvas(&canvas);
    }
    TqmTrendLabel label;
    RecordingCanvas canvas;
};

}  // namespace

TEST(TrendLabel, Creation) {
    TqmTrendLabel label;
    EXPECT_EQ(label.Text(), QStringLiteral("Test"));
    EXPECT_EQ(label.GetBounds(), (TRect{0, 0, 50, 50}));
    EXPECT_EQ(label.KindCode(), 200);
    EXPECT_EQ(label.State(), 3);
}

// With no canvas set, the three drawing methods measure nothing, so the default 50 by 50 bounds
// stay as they are.
TEST(TrendLabel, NoSurfaceNoAutoSize) {
    TqmTrendLabel label;
    label.Paint();
    label.PaintHitColor(clWhite);
    label.DrawFeedback();
    EXPECT_EQ(label.GetBounds(), (TRect{0, 0, 50, 50}));
}

TEST_F(LabelTest, PaintSizesToTheTextAndCentresIt) {
    label.Paint();
    // The right edge is 30 + 14 + 3 + 3 = 50 and the bottom is 40 + 13 + 6 = 59. The shadow is
    // this rectangle moved by 2, and the text starts 3 pixels in, at 33, 43.
    EXPECT_EQ(label.GetBounds(), (TRect{30, 40, 50, 59}));
    const auto& calls = canvas.calls;
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "FillRect");  // shadow
    EXPECT_EQ(calls[0].rect, (TRect{32, 42, 52, 61}));
    EXPECT_EQ(calls[0].brush, clGray);
    EXPECT_EQ(calls[1].op, "Rectangle");
    EXPECT_EQ(calls[1].rect, (TRect{30, 40, 50, 59}));
    EXPECT_EQ(calls[1].pen, clBlack);
    EXPECT_EQ(calls[1].brush, clInfoBk);
    EXPECT_EQ(calls[1].penWidth, 1);
    EXPECT_EQ(calls[2].op, "TextOut");
    EXPECT_EQ(calls[2].points.front(), QPoint(33, 43));
    EXPECT_EQ(calls[2].text, QStringLiteral("Н1"));
    EXPECT_EQ(calls[2].font, clBlack);
}

TEST_F(LabelTest, SelectedLabelShowsAFocusRectangle) {
    // Selecting repaints the label without any Paint call: there are four calls, and the third is
    // the focus rectangle over the same bounds as the frame.
    label.SetSelected(true);
    const auto& calls = canvas.calls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[1].op, "FillRect");
    EXPECT_EQ(calls[2].op, "DrawFocusRect");
    EXPECT_EQ(calls[2].rect, (TRect{30, 40, 50, 59}));
}

TEST_F(LabelTest, HiddenLabelDoesNotPaint) {
    label.SetVisible(false);
    label.Paint();
    EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(LabelTest, PaintHitColorFillsTheRectangle) {
    label.PaintHitColor(Rgb(9, 9, 9));
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].op, "FillRect");
    EXPECT_EQ(canvas.calls[0].rect, (TRect{30, 40, 50, 59}));
    EXPECT_EQ(canvas.calls[0].brush, Rgb(9, 9, 9));
}

// Feedback builds an off-screen image the size of the label, white on black, and copies it with
// source invert, an XOR. Drawing it twice therefore restores the picture, and the copy mode set
// beforehand is put back afterwards.
TEST_F(LabelTest, FeedbackXorsAWhiteOnBlackImage) {
    canvas.SetCopyMode(TCopyMode::cmSrcCopy);
    label.DrawFeedback();
    ASSERT_EQ(canvas.calls.size(), 1u);
    const DrawCall& copy = canvas.calls[0];
    EXPECT_EQ(copy.op, "CopyRect");
    EXPECT_EQ(copy.rect, (TRect{30, 40, 50, 59}));
    EXPECT_EQ(copy.copyMode, TCopyMode::cmSrcInvert);
    EXPECT_EQ(canvas.CopyMode(), TCopyMode::cmSrcCopy);
    ASSERT_EQ(copy.source.size(), 4u);
    EXPECT_EQ(copy.source[0].rect, (TRect{0, 0, 20, 19}));  // the bitmap's size
    EXPECT_EQ(copy.source[1].op, "FillRect");
    EXPECT_EQ(copy.source[1].brush, clBlack);
    EXPECT_EQ(copy.source[2].op, "Rectangle");
    EXPECT_EQ(copy.source[2].pen, clWhite);
    EXPECT_EQ(copy.source[3].op, "TextOut");
    EXPECT_EQ(copy.source[3].points.front(), QPoint(3, 3));
    EXPECT_EQ(copy.source[3].font, clWhite);
}

// The left and top edges belong to the label but the right and bottom do not: 49, 58 hits, while x
// 50 and y 59 miss.
TEST_F(LabelTest, HitTestLeftTopInsideRightBottomOutside) {
    label.SetBounds({30, 40, 50, 59});
    EXPECT_EQ(label.HitTest(QPoint(30, 40)), 1);
    EXPECT_EQ(label.HitTest(QPoint(49, 58)), 1);
    EXPECT_EQ(label.HitTest(QPoint(50, 45)), 0);
    EXPECT_EQ(label.HitTest(QPoint(35, 59)), 0);
    EXPECT_EQ(label.HitTest(QPoint(29, 45)), 0);
}

TEST_F(LabelTest, MoveByOffsetsTheRectangle) {
    label.SetBounds({30, 40, 50, 59});
    // Both corners move: 30 − 5 = 25, 40 + 7 = 47, 50 − 5 = 45, 59 + 7 = 66.
    label.MoveBy(-5, 7);
    EXPECT_EQ(label.GetBounds(), (TRect{25, 47, 45, 66}));
}

// Assign takes the text, bounds, canvas and the visible and reserved bits from the source. The
// target keeps its own selection, and its link is left null.
TEST_F(LabelTest, AssignCopiesRectTextSurfaceAndBits) {
    label.SetVisible(false);
    label.SetReservedBit(false);
    label.SetLink(&canvas);
    TqmTrendLabel copy;
    copy.SetSelected(true);
    copy.Assign(label);
    EXPECT_EQ(copy.Text(), QStringLiteral("Н1"));
    EXPECT_EQ(copy.GetBounds(), label.GetBounds());
    EXPECT_EQ(copy.Canvas(), &canvas);
    EXPECT_FALSE(copy.IsVisible());
    EXPECT_FALSE(copy.ReservedBit());
    EXPECT_TRUE(copy.IsSelected());
    EXPECT_EQ(copy.Link(), nullptr);
}

TEST_F(LabelTest, AssignRefusesATrajectory) {
    TqmArrow arrow;
    // Assign throws an Exception when handed an arrow rather than a label.
    EXPECT_THROW(label.Assign(arrow), Exception);
}
