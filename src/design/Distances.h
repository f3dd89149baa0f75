#pragma once

#include "design/RowDefaults.h"

#include <QPointF>
#include <optional>
#include <vector>

class TProject;

// The distances of a conflicting pair measured on the drawn scheme. The conflict point of a
// clearing and an entering trajectory is their first crossing along the clearing trajectory
// as drawn (fillets included), from its first point, the stop line. There the clearing stream
// must have gone half a lane past it and the entering one is half a lane short of it:
// s_r = clearing path length + half lane, s_e = entering path length − half lane (never below
// 0). Rows with several trajectories give a crossing for every pair of them that crosses.
namespace Distances {

constexpr double kHalfLane = 1.75;  // m

// Where one drawn line first crosses another, and how far along each it lies (plan units).
struct TPathCrossing {
    QPointF Point;
    double AlongFirst = 0;
    double AlongSecond = 0;
};

// The first crossing of `first` with `second` along `first`; touching end points count.
std::optional<TPathCrossing> FirstCrossing(const std::vector<QPointF>& first,
                                           const std::vector<QPointF>& second);

// One crossing of a clearing and an entering trajectory, in metres.
struct TCrossing {
    int ClearingTrajectory = 0;  // index among the row's trajectories
    int EnteringTrajectory = 0;
    QPointF Point;  // in plan units
    double ClearingDistance = 0;  // s_r
    double EnteringDistance = 0;  // s_e
};

// Every ordered pair of conflicting rows (clearing, entering), by clearing row, then entering.
std::vector<std::pair<int, int>> ConflictingPairs(const TProject& project);

// Every crossing of the rows' trajectories; none without a plan scale.
std::vector<TCrossing> Measure(const TProject& project, int clearingRow, int enteringRow,
                               double halfLane = kHalfLane);

// The distances a calculation uses for the pair: the typed ones win; a distance not typed is
// the worst measured one (the longest s_r, the shortest s_e over the crossings).
struct TPairDistances {
    RowDefaults::TValue<double> Clearing;
    RowDefaults::TValue<double> Entering;
    std::vector<TCrossing> Crossings;
};
TPairDistances PairDistances(const TProject& project, int clearingRow, int enteringRow,
                             double halfLane = kHalfLane);

}  // namespace Distances
