#include "controls/Colours.h"

#include <gtest/gtest.h>

namespace {

struct TColourCase {
    const char* name;
    QColor input;
    QColor expected;
};

class DesaturateTest : public testing::TestWithParam<TColourCase> {};

TEST_P(DesaturateTest, KeepsHueAndLightnessAtAQuarterSaturation) {
    const TColourCase& c = GetParam();
    EXPECT_EQ(Desaturate(c.input).rgb(), c.expected.rgb())
        << c.input.name().toStdString() << " -> " << Desaturate(c.input).name().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Colours, DesaturateTest,
    testing::Values(
        // A grey has no hue (taken as 0) and keeps its lightness: white and black stay, a
        // mid grey gets the quarter saturation at hue 0.
        TColourCase{"White", Qt::white, Qt::white}, TColourCase{"Black", Qt::black, Qt::black},
        TColourCase{"MidGrey", QColor(128, 128, 128), QColor(160, 96, 96)},
        // Light yellow: hue 60, lightness 0.933 -> a paler yellow-grey.
        TColourCase{"LightYellow", kLightYellow, QColor(242, 242, 234)},
        // Pure primaries at lightness 0.5: m2 = 0.625, m1 = 0.375.
        TColourCase{"Red", QColor(255, 0, 0), QColor(159, 96, 96)},
        TColourCase{"Green", QColor(0, 255, 0), QColor(96, 159, 96)},
        TColourCase{"Blue", QColor(0, 0, 255), QColor(96, 96, 159)},
        // A hue between two channels: red largest with negative (green - blue) wraps to 300.
        TColourCase{"Magenta", QColor(255, 0, 255), QColor(159, 96, 159)},
        // Dark colour (lightness <= 0.5) uses m2 = L + 0.25 L.
        TColourCase{"BorderColour", kBorderColour, QColor(43, 58, 72)}),
    [](const testing::TestParamInfo<TColourCase>& info) { return info.param.name; });

TEST(ScaleColourTest, ScalesEachChannelAndCapsAt255) {
    EXPECT_EQ(ScaleColour(QColor(200, 100, 20), 31, 20).rgb(), QColor(255, 155, 31).rgb());
    EXPECT_EQ(ScaleColour(QColor(200, 100, 20), 20, 31).rgb(), QColor(129, 64, 12).rgb());
    EXPECT_EQ(ScaleColour(QColor(0, 0, 0), 31, 20).rgb(), QColor(0, 0, 0).rgb());
}

TEST(ColourFromTColorTest, ReadsBlueGreenRed) {
    EXPECT_EQ(kBorderColour, QColor(0, 60, 115));
    EXPECT_EQ(kMainWindowColour, QColor(239, 238, 224));
    EXPECT_EQ(kMenuHighlight, QColor(56, 110, 244));
    EXPECT_EQ(kHighlightColour, QColor(0, 0, 255));
}

TEST(TreeLevelColourTest, PinkThenYellow) {
    EXPECT_EQ(TreeLevelColour(0), kLightPink);
    EXPECT_EQ(TreeLevelColour(1), kLightYellow);
}

}  // namespace
