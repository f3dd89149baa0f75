// The values a row's design calculations use when nothing is typed, and the saturation flow
// of a carriageway width.
#include "design/RowDefaults.h"
#include "model/Project.h"

#include <gtest/gtest.h>

namespace {

// Flows up to 5.1 m come from a fixed table. The 5.25 m case checks that a width between two
// points is interpolated linearly: (2700 + 2835) / 2 = 2767.5. From 5.4 m on, the flow is 525 per
// metre, so 5.4 → 2835, 10 → 5250 and 18 → 9450. Widths below 3.0 m or above 18 m give no value.
TEST(RowDefaults, SaturationFlowOfWidth) {
    const std::pair<double, std::optional<double>> cases[] = {
        {3.0, 1850},   {3.3, 1875},    {3.5, 1920},  {3.55, 1935},  {3.6, 1950},
        {3.75, 1970},  {4.2, 2075},    {4.5, 2275},  {4.8, 2475},   {5.1, 2700},
        {5.25, 2767.5},  // halfway to the formula's 2835 at 5.4 m
        {5.4, 2835},   {10, 5250},     {18, 9450},   {2.99, std::nullopt}, {18.01, std::nullopt},
    };
    for (const auto& [width, flow] : cases) {
        const std::optional<double> got = RowDefaults::SaturationFlowOfWidth(width);
        // Checked first so that a missing value stops the case before `*got` is read.
        ASSERT_EQ(got.has_value(), flow.has_value()) << width;
        if (flow) {
            EXPECT_NEAR(*got, *flow, 1e-9) << width;
        }
    }
}

TEST(RowDefaults, DefaultsFollowTheRowsKindUntilAValueIsTyped) {
    TProject project;
    // Rows are numbered in the order the directions are added, so rows 0 to 3 are transport,
    // pedestrian, arrow and straight tram.
    for (int kind : {skTransport, skWalkman, skArrow, skTramStraight})
        project.Directions().AddDirection(kind);
    using RowDefaults::TSource;
    struct Case {
        int row;
        std::optional<TMovementClass> movement;
        std::optional<double> speed;
    };
    const Case cases[] = {{0, TMovementClass::Straight, 50},
                          {1, TMovementClass::Pedestrian, std::nullopt},
                          {2, TMovementClass::TurningWide, 50},
                          {3, TMovementClass::Straight, 40}};
    for (const Case& c : cases) {
        const RowDefaults::TRowValues values = RowDefaults::Values(project, c.row);
        EXPECT_EQ(values.Class.Value, c.movement) << c.row;
        EXPECT_EQ(values.Speed.Value, c.speed) << c.row;
        // The pedestrian row has no default speed, so its source is None rather than Default.
        EXPECT_EQ(values.Speed.Source, c.speed ? TSource::Default : TSource::None) << c.row;
        // No width has been typed yet, so no flow can be derived.
        EXPECT_EQ(values.SaturationFlow.Source, TSource::None) << c.row;
    }

    TRowDesign typed;
    typed.Speed = 30;
    typed.Class = TMovementClass::Bicycle;
    typed.Width = 3.5;
    project.Design().SetRow(0, typed);
    RowDefaults::TRowValues values = RowDefaults::Values(project, 0);
    EXPECT_EQ(values.Speed.Value, 30);
    EXPECT_EQ(values.Speed.Source, TSource::Typed);
    EXPECT_EQ(values.Class.Value, TMovementClass::Bicycle);
    // A typed width of 3.5 m gives 1920 from the same table as SaturationFlowOfWidth.
    EXPECT_EQ(values.SaturationFlow.Value, 1920);
    EXPECT_EQ(values.SaturationFlow.Source, TSource::FromWidth);
    // A typed flow wins over the width.
    typed.SaturationFlow = 1700;
    project.Design().SetRow(0, typed);
    values = RowDefaults::Values(project, 0);
    EXPECT_EQ(values.SaturationFlow.Value, 1700);
    EXPECT_EQ(values.SaturationFlow.Source, TSource::Typed);
}

}  // namespace
