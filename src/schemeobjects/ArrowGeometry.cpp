/*
 * Rounding and distance helpers for the trajectory geometry. RoundEven relies on std::nearbyint
 * under the default round-to-nearest mode, so 2.5 gives 2 and 3.5 gives 4. MulDiv rounds its
 * 64-bit quotient half away from zero instead. PointToward steps along an axis when a leg is
 * axis-parallel to within rounding, and along the unit direction otherwise.
 */
#include "schemeobjects/ArrowGeometry.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace qm {

int RoundEven(double v) {
    return static_cast<int>(std::nearbyint(v));
}

double RoundEvenDouble(double v) {
    return std::nearbyint(v);
}

QPoint RoundEven(const QPointF& p) {
    return {RoundEven(p.x()), RoundEven(p.y())};
}

int MulDiv(int a, int b, int c) {
    if (c == 0) return -1;
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = c < 0 ? -std::int64_t(c) : std::int64_t(c);
    std::int64_t quotient = magnitude / divisor;
    // Rounding is done on the magnitude: 7 * 1 / 2 leaves remainder 1, and 2 * 1 >= 2 lifts the
    // quotient from 3 to 4. The sign is put back afterwards, so -7 gives -4.
    if (2 * (magnitude % divisor) >= divisor) ++quotient;
    if ((product < 0) != (c < 0)) quotient = -quotient;
    if (quotient > std::numeric_limits<int>::max() || quotient < std::numeric_limits<int>::min())
        return -1;
    return static_cast<int>(quotient);
}

double Distance(const QPointF& a, const QPointF& b) {
    const double dx = a.x() - b.x();
    const double dy = a.y() - b.y();
    return std::sqrt(dx * dx + dy * dy);
}

QPointF PointToward(const QPointF& from, const QPointF& to, double d) {
    // Axis-parallel legs are stepped along the axis, so they stay exact.
    if (RoundEven(to.x() - from.x()) == 0)
        return from.y() >= to.y() ? QPointF(from.x(), from.y() - d)
                                  : QPointF(from.x(), from.y() + d);
    if (RoundEven(to.y() - from.y()) == 0)
        return from.x() >= to.x() ? QPointF(from.x() - d, from.y())
                                  : QPointF(from.x() + d, from.y());
    // Both differences round to nonzero here, so the length is never 0.
    const double length = Distance(from, to);
    return {from.x() + d * (to.x() - from.x()) / length,
            from.y() + d * (to.y() - from.y()) / length};
}

}  // namespace qm
