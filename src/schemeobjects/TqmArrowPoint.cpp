/*
 * Setters of a single trajectory corner. A change of position or radius is passed back to the
 * owning collection, which recomputes the fillet of this corner and its neighbours. Reset and
 * Offset serve the collection: Reset turns the corner sharp again, and Offset translates the
 * stored fillet without recomputing it.
 */
#include "schemeobjects/TqmArrowPoint.h"

#include "schemeobjects/TqmArrowPoints.h"

#include <algorithm>

TqmArrowPoint::TqmArrowPoint(TqmArrowPoints* collection) : collection_(collection) {}

int TqmArrowPoint::Index() const {
    return collection_->IndexOf(this);
}

void TqmArrowPoint::SetCoord(int axis, int value) {
    qint16& coord = axis == 0 ? x_ : y_;
    // The value is truncated to 16 bits, so 70000 is stored as 4464. An unchanged stored value
    // skips the recompute.
    const auto stored = static_cast<qint16>(value);
    if (coord == stored) return;
    coord = stored;
    collection_->RecomputePoint(this, true);
}

void TqmArrowPoint::SetRadius(int r) {
    // The corner is recomputed even when the clamped radius equals the old one.
    radius_ = static_cast<qint16>(std::clamp(r, 0, 32767));
    collection_->RecomputePoint(this, true);
}

void TqmArrowPoint::Reset() {
    centre_ = tangentIn_ = tangentOut_ = Corner();
    effectiveRadius_ = 0;
    turn_ = false;
}

void TqmArrowPoint::Offset(int dx, int dy) {
    // Coordinates wrap at 16 bits. The derived points move by the same offset, which keeps the
    // fillet valid without recomputing it.
    x_ = static_cast<qint16>(x_ + dx);
    y_ = static_cast<qint16>(y_ + dy);
    const QPoint d(dx, dy);
    centre_ += d;
    tangentIn_ += d;
    tangentOut_ += d;
}
