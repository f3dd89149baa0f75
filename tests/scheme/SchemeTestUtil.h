/*
 * Helpers shared by the scheme tests. The two PrintTo overloads let gtest print QPoint and TRect
 * values in failure messages, and AddCorners appends each corner to a trajectory in list order,
 * each with its radius.
 */
#pragma once

#include "schemeobjects/SchemeTypes.h"
#include "schemeobjects/TqmArrowPoints.h"

#include <QPoint>
#include <initializer_list>
#include <ostream>

inline void PrintTo(const QPoint& p, std::ostream* os) {
    *os << "(" << p.x() << ", " << p.y() << ")";
}

namespace qm {
inline void PrintTo(const TRect& r, std::ostream* os) {
    *os << "(" << r.Left << ", " << r.Top << ", " << r.Right << ", " << r.Bottom << ")";
}
}  // namespace qm

// A corner of a template: x, y, radius.
struct Corner {
    int x;
    int y;
    int radius;
};

inline void AddCorners(TqmArrowPoints& points, std::initializer_list<Corner> corners) {
    for (const Corner& c : corners) points.AddPoint(QPoint(c.x, c.y), c.radius);
}
