#pragma once

#include "model/DesignData.h"

#include <optional>

class TProject;

// The values of a signal row that the design calculations use: what the engineer typed, else
// the default of the row's kind, else what follows from another value (the saturation flow
// from the carriageway width). Each value says where it came from, so that every view can
// show a default as a default.
namespace RowDefaults {

enum class TSource { None, Typed, Default, FromWidth, Measured };
QString SourceName(TSource source);
// A value as the user reads it: two decimals at most, a decimal comma ("21,75", "50").
QString NumberText(double value);

template <class T>
struct TValue {
    std::optional<T> Value;
    TSource Source = TSource::None;
};

struct TRowValues {
    TValue<double> Speed;  // km/h
    TValue<TMovementClass> Class;
    TValue<double> SaturationFlow;  // PCU/h
    TValue<double> CrossingLength;  // m
};

// The defaults by the row's signal kind: a pedestrian row is a pedestrian; an arrow row turns
// with a radius of 10 m or more; other vehicle rows go straight; vehicles at 50 km/h, trams at
// 40 km/h; a pedestrian row has no speed of its own (the profile's walking speed applies).
std::optional<TMovementClass> DefaultClass(int signalKind);
std::optional<double> DefaultSpeed(int signalKind);

// The saturation flow of a carriageway B metres wide (PCU/h): 525·B from 5.4 to 18 m, below
// 5.4 m the published table interpolated linearly. None outside 3.0 to 18 m.
std::optional<double> SaturationFlowOfWidth(double width);

TRowValues Values(const TProject& project, int row);

}  // namespace RowDefaults
