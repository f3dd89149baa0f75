/*
 * Finds where the drawn arrows of a clearing row and an entering row cross, and turns the path
 * lengths to those points into clearing and entering distances. Trajectories collects the drawn
 * paths of a row's arrows. FirstCrossing walks one path segment by segment against the other using
 * SegmentCrossing. Measure scales the lengths to metres and adds or takes off half a lane, and
 * PairDistances merges typed distances with the worst measured ones.
 */
#include "design/Distances.h"

#include "model/Project.h"
#include "schemeobjects/TqmArrow.h"

#include <algorithm>
#include <cmath>

namespace Distances {

namespace {

constexpr double kEpsilon = 1e-9;

double Cross(const QPointF& a, const QPointF& b) {
    return a.x() * b.y() - a.y() * b.x();
}

double Length(const QPointF& a, const QPointF& b) {
    return std::hypot(b.x() - a.x(), b.y() - a.y());
}

// Where segment p→p2 meets q→q2: the parameters along both, or none. Parallel segments (also
// overlapping ones) have no single crossing point and are passed over.
std::optional<std::pair<double, double>> SegmentCrossing(const QPointF& p, const QPointF& p2,
                                                         const QPointF& q, const QPointF& q2) {
    const QPointF r = p2 - p;
    const QPointF s = q2 - q;
    const double denominator = Cross(r, s);
    // A cross product near zero means the segments are parallel or collinear; dividing by it would
    // blow up.
    if (std::abs(denominator) < kEpsilon) return std::nullopt;
    // Solves p + t·r = q + u·s. E.g. p (0,0)→(2,0) and q (1,-1)→(1,1): r×s = 4, t = 2/4 = 0.5, u =
    // 2/4 = 0.5, giving the point (1,0).
    const double t = Cross(q - p, s) / denominator;
    const double u = Cross(q - p, r) / denominator;
    if (t < -kEpsilon || t > 1 + kEpsilon || u < -kEpsilon || u > 1 + kEpsilon) return std::nullopt;
    // The tolerance lets crossings at an end point, or just past it, count; clamping keeps both
    // parameters inside their segments.
    return std::make_pair(std::clamp(t, 0.0, 1.0), std::clamp(u, 0.0, 1.0));
}

std::vector<std::vector<QPointF>> Trajectories(const TProject& project, int row) {
    std::vector<std::vector<QPointF>> paths;
    for (const TqmSchemeObject* object : project.Scheme().Group(row))
        if (const auto* arrow = dynamic_cast<const TqmArrow*>(object))
            if (arrow->Points().Count() >= 2) paths.push_back(arrow->Points().DrawnPath());
    return paths;
}

}  // namespace

std::optional<TPathCrossing> FirstCrossing(const std::vector<QPointF>& first,
                                           const std::vector<QPointF>& second) {
    double alongFirst = 0;
    for (size_t i = 0; i + 1 < first.size(); ++i) {
        const double segment = Length(first[i], first[i + 1]);
        std::optional<TPathCrossing> best;
        // Starts above any valid parameter, which lies in 0..1, so the first crossing found is
        // always taken.
        double bestT = 2;
        double alongSecond = 0;
        for (size_t j = 0; j + 1 < second.size(); ++j) {
            const double other = Length(second[j], second[j + 1]);
            if (const auto tu = SegmentCrossing(first[i], first[i + 1], second[j], second[j + 1]);
                tu && tu->first < bestT) {
                bestT = tu->first;
                best = TPathCrossing{first[i] + (first[i + 1] - first[i]) * tu->first,
                                     alongFirst + segment * tu->first,
                                     alongSecond + other * tu->second};
            }
            alongSecond += other;
        }
        // Returning at the first segment that crosses makes the result the earliest crossing along
        // the first path; a first path with fewer than two points gives none.
        if (best) return best;
        alongFirst += segment;
    }
    return std::nullopt;
}

std::vector<std::pair<int, int>> ConflictingPairs(const TProject& project) {
    const TDirectionList& directions = project.Directions();
    std::vector<std::pair<int, int>> pairs;
    // HasConflict is asked in both orders and for a row with itself, so a pair can appear as both
    // (a, b) and (b, a).
    for (int a = 0; a < directions.RowCount(); ++a)
        for (int b = 0; b < directions.RowCount(); ++b)
            if (directions.SignalByRow(a)->HasConflict(*directions.SignalByRow(b)))
                pairs.emplace_back(a, b);
    return pairs;
}

std::vector<TCrossing> Measure(const TProject& project, int clearingRow, int enteringRow,
                               double halfLane) {
    std::vector<TCrossing> crossings;
    const std::optional<double> scale = project.Design().PlanScale();
    if (!scale) return crossings;
    const auto clearing = Trajectories(project, clearingRow);
    const auto entering = Trajectories(project, enteringRow);
    for (size_t c = 0; c < clearing.size(); ++c)
        for (size_t e = 0; e < entering.size(); ++e)
            if (const auto crossing = FirstCrossing(clearing[c], entering[e]))
                crossings.push_back({int(c), int(e), crossing->Point,
                                     crossing->AlongFirst * *scale + halfLane,
                                     std::max(0.0, crossing->AlongSecond * *scale - halfLane)});
    return crossings;
}

TPairDistances PairDistances(const TProject& project, int clearingRow, int enteringRow,
                             double halfLane) {
    TPairDistances distances;
    distances.Crossings = Measure(project, clearingRow, enteringRow, halfLane);
    const TPairDesign* typed = project.Design().Pair(clearingRow, enteringRow);
    using RowDefaults::TSource;
    if (typed && typed->ClearingDistance)
        distances.Clearing = {typed->ClearingDistance, TSource::Typed};
    if (typed && typed->EnteringDistance)
        distances.Entering = {typed->EnteringDistance, TSource::Typed};
    for (const TCrossing& crossing : distances.Crossings) {
        // A typed value is never replaced; an untyped one becomes the largest s_r and the smallest
        // s_e over all crossings, and stays as it was when there are no crossings.
        if (distances.Clearing.Source != TSource::Typed &&
            (!distances.Clearing.Value || crossing.ClearingDistance > *distances.Clearing.Value))
            distances.Clearing = {crossing.ClearingDistance, TSource::Measured};
        if (distances.Entering.Source != TSource::Typed &&
            (!distances.Entering.Value || crossing.EnteringDistance < *distances.Entering.Value))
            distances.Entering = {crossing.EnteringDistance, TSource::Measured};
    }
    return distances;
}

}  // namespace Distances
