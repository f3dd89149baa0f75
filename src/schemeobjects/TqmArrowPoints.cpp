/*
 * Owns a trajectory's points and derives from them the rounded corners, the arrowhead polygons,
 * the bounds and eight resize handles, then draws all of these on a TqmCanvas. Every insertion or
 * coordinate change goes through RecomputePoint. It resets a corner to sharp, recomputes the
 * neighbours without recursing, places a head when the corner is an end, fits a fillet into the
 * free length of the shorter leg and refreshes the bounds. Shift, MirrorX, MirrorY and Reverse
 * move the stored fillets directly, while ScaleTo rebuilds them all through RecomputeAsRead. The
 * selected point is a raw pointer into the owned list.
 */
#include "schemeobjects/TqmArrowPoints.h"

#include "platform/Exception.h"
#include "schemeobjects/ArrowGeometry.h"
#include "schemeobjects/TqmCanvas.h"

#include <algorithm>
#include <cmath>

using namespace qm;

TqmArrowPoints::TqmArrowPoints() = default;
TqmArrowPoints::~TqmArrowPoints() = default;

void TqmArrowPoints::IndexError(int index) {
    throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}

TqmArrowPoint* TqmArrowPoints::Points(int index) const {
    // An index outside 0..Count()-1 throws EListError. FirstPoint and LastPoint test for an empty
    // list first, so they return nullptr instead of throwing.
    if (index < 0 || index >= Count()) IndexError(index);
    return points_[static_cast<size_t>(index)].get();
}

TqmArrowPoint* TqmArrowPoints::FirstPoint() const {
    return points_.empty() ? nullptr : Points(0);
}

TqmArrowPoint* TqmArrowPoints::LastPoint() const {
    return points_.empty() ? nullptr : Points(Count() - 1);
}

int TqmArrowPoints::IndexOf(const TqmArrowPoint* point) const {
    // A linear scan that gives -1 for a pointer not in the list, which makes Previous and Next
    // return nullptr for such a point.
    for (int i = 0; i < Count(); ++i)
        if (points_[static_cast<size_t>(i)].get() == point) return i;
    return -1;
}

TqmArrowPoint* TqmArrowPoints::Previous(const TqmArrowPoint* point) const {
    const int i = IndexOf(point);
    return i > 0 ? Points(i - 1) : nullptr;
}

TqmArrowPoint* TqmArrowPoints::Next(const TqmArrowPoint* point) const {
    const int i = IndexOf(point);
    return i >= 0 && i < Count() - 1 ? Points(i + 1) : nullptr;
}

TqmArrowPoint* TqmArrowPoints::AddPoint(const QPoint& p, int radius) {
    return InsertPoint(Count(), p, radius);
}

TqmArrowPoint* TqmArrowPoints::InsertPoint(int index, const QPoint& p, int radius) {
    if (index < 0 || index > Count()) IndexError(index);
    auto point = std::make_unique<TqmArrowPoint>(this);
    point->x_ = static_cast<qint16>(p.x());
    point->y_ = static_cast<qint16>(p.y());
    // A negative radius is stored as 0, so -5 becomes 0.
    point->radius_ = static_cast<qint16>(std::clamp(radius, 0, 32767));
    TqmArrowPoint* raw = point.get();
    points_.insert(points_.begin() + index, std::move(point));
    // The new point shortens its neighbours' legs, so they are recomputed along with it.
    RecomputePoint(raw, true);
    return raw;
}

void TqmArrowPoints::DeletePoint(int index) {
    // The selection is cleared before erase destroys the point, so selectedPoint_ never points at
    // a freed object.
    if (Points(index) == selectedPoint_) selectedPoint_ = nullptr;
    points_.erase(points_.begin() + index);
    // After the erase, the old successor sits at index and the old predecessor at index - 1. Each
    // recursive recompute also reaches that point's own neighbours, which covers both sides of the
    // gap.
    if (index < Count() - 1) RecomputePoint(Points(index), true);
    if (index > 0) RecomputePoint(Points(index - 1), true);
}

void TqmArrowPoints::Clear() {
    selectedPoint_ = nullptr;
    points_.clear();
}

void TqmArrowPoints::RecomputePoint(TqmArrowPoint* r, bool recurse) {
    // r is made sharp before its neighbours recompute, so they measure their free length against
    // its corner and not a stale fillet. r then uses their fresh tangents.
    r->Reset();
    TqmArrowPoint* p = Previous(r);
    TqmArrowPoint* n = Next(r);
    if (recurse) {
        if (p) RecomputePoint(p, false);
        if (n) RecomputePoint(n, false);
    }
    if (!p) PlaceStartHead(r);
    if (!n) PlaceEndHead(r);
    if (p && n) {
        const QPointF corner = r->Corner();
        const QPointF prev = p->Corner();
        const QPointF next = n->Corner();
        // The free length on the shorter leg, after the neighbours' own fillets.
        const double l1 =
            std::abs(Distance(corner, prev)) - std::abs(Distance(prev, p->tangentOut_));
        const double l2 =
            std::abs(Distance(corner, next)) - std::abs(Distance(next, n->tangentIn_));
        // t is the tangent length used on both legs. A leg of 40 whose neighbour's fillet takes 10
        // leaves 30; with 50 free on the other leg, t is 30.
        double t = std::min(l2, l1);

        // f is the cross product of next - prev and corner - prev, and its sign tells which side
        // of the line from prev to next the corner lies on. For prev (0,0), corner (10,0) and next
        // (10,10), f is 100, leg is 10 and turn_ is set.
        const qint64 f =
            qint64(n->y_ - p->y_) * (r->x_ - p->x_) - qint64(n->x_ - p->x_) * (r->y_ - p->y_);
        // A corner on its previous point has no direction to turn (f is 0 as well); the
        // original divided 0 by 0 here.
        const double leg = Distance(prev, corner);
        r->turn_ = leg != 0 && RoundEven(double(f) / leg) > 0;

        // t1 and t2 are the tangent points at distance t back along each leg. m is their midpoint
        // and h is half the chord between them.
        QPointF t1 = PointToward(corner, prev, t);
        QPointF t2 = PointToward(corner, next, t);
        QPointF m = t1 + (t2 - t1) / 2;
        const double h = std::abs(Distance(t1, t2) / 2);
        double mLength = std::abs(Distance(m, corner));
        // Far-apart stored points can give a radius beyond int, so it stays a double.
        const double rMax = RoundEven(mLength) > 0 ? RoundEvenDouble(t * h / mLength) : 0;
        if (rMax > 0) {
            bool sharp = false;
            r->effectiveRadius_ = r->radius_;
            // A radius too large for the corner is cut to rMax and t is kept. Otherwise t and
            // mLength shrink by radius / rMax, so a radius of 10 against an rMax of 20 halves t to
            // 10.
            if (rMax < r->radius_) {
                r->effectiveRadius_ = static_cast<qint16>(rMax);
            } else {
                mLength = r->radius_ * mLength / rMax;
                t = r->radius_ * t / rMax;
                // A zero radius always ends here, as does a nearly straight corner. Both stay
                // sharp, with an effective radius of 0 from Reset.
                if (RoundEven(mLength) == 0) {
                    r->Reset();
                    sharp = true;
                } else {
                    m = PointToward(corner, m, mLength);
                    t1 = PointToward(corner, prev, t);
                    t2 = PointToward(corner, next, t);
                }
            }
            if (!sharp) {
                const double e = r->effectiveRadius_;
                // The centre lies along the bisector toward m, at the hypotenuse of the radius and
                // the tangent length. At a right angle with radius and t both 20, that is about
                // 28.28 from the corner.
                const QPointF centre = PointToward(corner, m, std::sqrt(e * e + t * t));
                r->tangentIn_ = RoundEven(t1);
                r->tangentOut_ = RoundEven(t2);
                r->centre_ = RoundEven(centre);
            }
        }
    }
    // Every call refreshes the bounds, so one recursive recompute refreshes them up to three
    // times.
    UpdateBounds();
}

void TqmArrowPoints::PlaceStartHead(const TqmArrowPoint* first) {
    const TqmArrowPoint* s = Next(first);
    while (s && s->Corner() == first->Corner() && Next(s)) s = Next(s);
    if (s && HeadAtStart()) {
        startHead_ = headTemplate_;
        // A fresh copy of the template is placed each time, so earlier rotations do not
        // accumulate.
        PlaceHead(startHead_, s->Corner(), first->Corner());
    }
}

void TqmArrowPoints::PlaceEndHead(const TqmArrowPoint* last) {
    const TqmArrowPoint* s = Previous(last);
    while (s && s->Corner() == last->Corner() && Previous(s)) s = Previous(s);
    // The end head is rebuilt only while its polygon is non-empty. SetHeadAtEnd(true) therefore
    // fills it before the recompute that calls this runs.
    if (s && !endHead_.empty()) {
        endHead_ = headTemplate_;
        PlaceHead(endHead_, s->Corner(), last->Corner());
    }
}

void TqmArrowPoints::PlaceHead(std::vector<QPoint>& polygon, const QPoint& s, const QPoint& e) {
    if (polygon.empty()) return;
    // The template's first vertex becomes the tip: the polygon is moved so that it sits on e.
    const QPoint shift = e - polygon.front();
    for (QPoint& point : polygon) point += shift;
    const double length = Distance(s, e);
    // A leg that rounds to zero length leaves the head moved but not rotated.
    if (RoundEven(length) == 0) return;
    const double cos = (e.x() - s.x()) / length;
    const double sin = (e.y() - s.y()) / length;
    const QPoint origin = polygon.front();
    // The other vertices are rotated about the tip by the angle of s to e, so the template's +x
    // direction comes to point along the leg.
    for (size_t i = 1; i < polygon.size(); ++i) {
        const QPoint d = polygon[i] - origin;
        polygon[i] = origin + QPoint(RoundEven(d.x() * cos - d.y() * sin),
                                     RoundEven(d.x() * sin + d.y() * cos));
    }
}

void TqmArrowPoints::UpdateBounds() {
    // The original started from (255, 255, 0, 0), which is the same on its canvas of about
    // 200 pixels; starting from the first corner keeps larger canvases right as well.
    TRect b{255, 255, 0, 0};
    if (!points_.empty()) {
        const QPoint first = points_.front()->Corner();
        b = {first.x(), first.y(), first.x(), first.y()};
    }
    for (const auto& point : points_) {
        b.Left = std::min<int>(b.Left, point->x_);
        b.Top = std::min<int>(b.Top, point->y_);
        b.Right = std::max<int>(b.Right, point->x_);
        b.Bottom = std::max<int>(b.Bottom, point->y_);
    }
    bounds_ = b;
    const int w = lineWidth_;
    const int mx = b.Left + (b.Right - b.Left) / 2;
    const int my = b.Top + (b.Bottom - b.Top) / 2;
    // Eight handles of 6 by 6 pixels, clockwise from top-left, each set w pixels outside the
    // bounds, with the middle ones centred on mx and my. With Left 10, Top 10 and w 2, the
    // top-left handle spans (2,2) to (8,8).
    handles_ = {{
        {b.Left - w - 6, b.Top - w - 6, b.Left - w, b.Top - w},
        {mx - 3, b.Top - w - 6, mx + 3, b.Top - w},
        {b.Right + w, b.Top - w - 6, b.Right + w + 6, b.Top - w},
        {b.Right + w, my - 3, b.Right + w + 6, my + 3},
        {b.Right + w, b.Bottom + w, b.Right + w + 6, b.Bottom + w + 6},
        {mx - 3, b.Bottom + w, mx + 3, b.Bottom + w + 6},
        {b.Left - w - 6, b.Bottom + w, b.Left - w, b.Bottom + w + 6},
        {b.Left - w - 6, my - 3, b.Left - w, my + 3},
    }};
}

void TqmArrowPoints::SetHeadAtStart(bool on) {
    if (on) {
        startHead_ = headTemplate_;
        headFlags_ |= kHeadAtStart;
    } else {
        startHead_.clear();
        headFlags_ &= ~kHeadAtStart;
    }
    // Recomputing the first corner re-places the start head, or leaves a cleared one empty. On an
    // empty list, Points(0) throws.
    RecomputePoint(Points(0), true);
}

void TqmArrowPoints::SetHeadAtEnd(bool on) {
    if (on) {
        endHead_ = headTemplate_;
        headFlags_ |= kHeadAtEnd;
    } else {
        endHead_.clear();
        headFlags_ &= ~kHeadAtEnd;
    }
    RecomputePoint(Points(Count() - 1), true);
}

void TqmArrowPoints::SetSelectedPoint(TqmArrowPoint* p) {
    // The old point's fill is restored before the new one is marked, so passing the same point
    // again keeps it marked.
    if (selectedPoint_) selectedPoint_->markerColor_ = markerFill_;
    if (p) p->markerColor_ = selectedMarkerFill_;
    selectedPoint_ = p;
}

TqmArrowPoint* TqmArrowPoints::PointAt(int x, int y) const {
    const auto around = [x, y](const QPoint& c) {
        // The box is 6 by 6 with exclusive right and bottom edges, so it hits from c - 3 to c + 2.
        return TRect{c.x() - 3, c.y() - 3, c.x() + 3, c.y() + 3}.Contains(x, y);
    };
    for (const auto& point : points_)
        if (around(point->centre_) || around(point->Corner())) return point.get();
    return nullptr;
}

quint8 TqmArrowPoints::HitCode(int x, int y, bool withPoints) const {
    for (int i = 0; i < kHandleCount; ++i)
        if (handles_[static_cast<size_t>(i)].Contains(x, y)) return quint8(kFirstHandle + i);
    if (withPoints && PointAt(x, y)) return kHitPoint;
    return 0;
}

void TqmArrowPoints::ScaleTo(TRect r) {
    // An inverted rectangle is cut to zero width or height. Rescaling to the current bounds does
    // nothing.
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    if (r == bounds_) return;
    const TRect b = bounds_;
    const auto scale = [](int v, int from, int fromEnd, int to, int toEnd) {
        // Each coordinate maps linearly with MulDiv rounding. Bounds 10..110 mapped onto 0..50
        // take x = 60 to 0 + MulDiv(50, 50, 100) = 25. A value on the old start edge, or a target
        // of zero width, maps to the target start.
        return to + (v != from && to < toEnd ? MulDiv(v - from, toEnd - to, fromEnd - from) : 0);
    };
    for (const auto& point : points_) {
        point->x_ = static_cast<qint16>(scale(point->x_, b.Left, b.Right, r.Left, r.Right));
        point->y_ = static_cast<qint16>(scale(point->y_, b.Top, b.Bottom, r.Top, r.Bottom));
    }
    // RecomputeAsRead calls UpdateBounds, which replaces r with the bounds of the scaled points.
    // Only an empty list keeps r.
    bounds_ = r;
    RecomputeAsRead();
}

void TqmArrowPoints::RecomputeAsRead() {
    if (points_.empty()) return;
    // A corner must not see a neighbour's fillet from before the change, so every corner starts
    // sharp; then the order of reading a record: each corner as its successor arrives, then
    // both ends as the head flags are set.
    for (const auto& point : points_) point->Reset();
    for (const auto& point : points_) RecomputePoint(point.get(), false);
    // The last and then the first point are recomputed with recursion, so both heads are placed
    // after every corner is done.
    RecomputePoint(LastPoint(), true);
    RecomputePoint(FirstPoint(), true);
}

void TqmArrowPoints::Shift(int dx, int dy) {
    for (const auto& point : points_) point->Offset(dx, dy);
    // The heads move with the points; translation keeps every fillet and head valid, so nothing is
    // recomputed.
    for (auto* head : {&startHead_, &endHead_})
        for (QPoint& p : *head) p += QPoint(dx, dy);
}

void TqmArrowPoints::MoveBy(int dx, int dy) {
    Shift(dx, dy);
    UpdateBounds();
}

void TqmArrowPoints::MirrorX(int k) {
    for (const auto& point : points_) {
        // The mirror is about x = k / 2, taking x to k - x. Mirroring reverses the sense of
        // rotation, so turn_ is flipped to keep each curve drawn from the correct end.
        point->x_ = static_cast<qint16>(k - point->x_);
        point->centre_.rx() = k - point->centre_.x();
        point->tangentIn_.rx() = k - point->tangentIn_.x();
        point->tangentOut_.rx() = k - point->tangentOut_.x();
        point->turn_ = !point->turn_;
    }
    for (auto* head : {&startHead_, &endHead_})
        for (QPoint& p : *head) p.rx() = k - p.x();
}

void TqmArrowPoints::MirrorY(int k) {
    for (const auto& point : points_) {
        point->y_ = static_cast<qint16>(k - point->y_);
        point->centre_.ry() = k - point->centre_.y();
        point->tangentIn_.ry() = k - point->tangentIn_.y();
        point->tangentOut_.ry() = k - point->tangentOut_.y();
        point->turn_ = !point->turn_;
    }
    for (auto* head : {&startHead_, &endHead_})
        for (QPoint& p : *head) p.ry() = k - p.y();
}

void TqmArrowPoints::FlipHorizontal() {
    // k is twice the integer centre. Left 10 and Right 51 give centre 30 and k 60, taking 10 to 50
    // and 51 to 9, so an odd-width path shifts by a pixel.
    MirrorX(2 * (bounds_.Left + (bounds_.Right - bounds_.Left) / 2));
}

void TqmArrowPoints::FlipVertical() {
    MirrorY(2 * (bounds_.Top + (bounds_.Bottom - bounds_.Top) / 2));
}

void TqmArrowPoints::Reverse() {
    struct Copy {
        qint16 x, y, radius, effectiveRadius;
        QPoint centre, tangentIn, tangentOut;
        bool turn;
    };
    std::vector<Copy> copy;
    copy.reserve(points_.size());
    // The point objects stay where they are and their data is exchanged end for end. The selected
    // pointer therefore now refers to the corner at the mirrored index.
    for (const auto& q : points_)
        copy.push_back({q->x_, q->y_, q->radius_, q->effectiveRadius_, q->centre_, q->tangentIn_,
                        q->tangentOut_, q->turn_});
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        const Copy& q = copy[static_cast<size_t>(count - 1 - i)];
        TqmArrowPoint& point = *points_[static_cast<size_t>(i)];
        point.x_ = q.x;
        point.y_ = q.y;
        point.centre_ = q.centre;
        point.radius_ = q.radius;
        // Running the path backwards swaps each corner's incoming and outgoing tangents and its
        // turning sense. The fillets are reused, not recomputed.
        point.tangentIn_ = q.tangentOut;
        point.tangentOut_ = q.tangentIn;
        point.effectiveRadius_ = q.effectiveRadius;
        point.turn_ = !q.turn;
    }
    // The heads are placed again on the new ends. Each setter also recomputes its end corner and
    // that corner's neighbour.
    if (!startHead_.empty()) SetHeadAtStart(true);
    if (!endHead_.empty()) SetHeadAtEnd(true);
}

void TqmArrowPoints::Assign(const TqmArrowPoints& source) {
    Clear();
    // Heads placed during this rebuild use this collection's old flags and template. They are
    // overwritten by the source's polygons below.
    for (const auto& point : source.points_) AddPoint(point->Corner(), point->radius_);
    lineColor_ = source.lineColor_;
    lineWidth_ = source.lineWidth_;
    headTemplate_ = source.headTemplate_;
    headFlags_ = source.headFlags_;
    // The heads are present exactly while their flags are set, so a head the source lacks
    // goes as well.
    endHead_ = source.endHead_;
    startHead_ = source.startHead_;
}

std::array<QPoint, 4> TqmArrowPoints::CornerBezier(const TqmArrowPoint& point) {
    const QPoint corner = point.Corner();
    // On a turning corner the curve runs from tangentOut to tangentIn. Each control point lies 40
    // percent of the way from its end toward the corner, so a tangent point 20 pixels from the
    // corner gives a control point 8 from its end.
    const QPoint p0 = point.turn_ ? point.tangentOut_ : point.tangentIn_;
    const QPoint p3 = point.turn_ ? point.tangentIn_ : point.tangentOut_;
    const QPoint p1 = corner + RoundEven(QPointF(p0 - corner) / 2.5);
    const QPoint p2 = p3 + RoundEven(QPointF(corner - p3) / 2.5);
    return {p0, p1, p2, p3};
}

std::vector<QPointF> TqmArrowPoints::DrawnPath(int filletSteps) const {
    // Flattens the path: each corner gives its incoming tangent, filletSteps samples of its curve,
    // and its outgoing tangent. Repeats of the previous point are dropped, so a sharp corner,
    // where all three coincide, gives one point.
    std::vector<QPointF> path;
    const auto append = [&path](const QPointF& p) {
        if (path.empty() || path.back() != p) path.push_back(p);
    };
    for (const auto& point : points_) {
        append(point->tangentIn_);
        if (point->effectiveRadius_ > 0) {
            // The Bezier runs against the path on a turning corner: taken from its other end.
            const std::array<QPoint, 4> b = CornerBezier(*point);
            for (int k = 1; k <= filletSteps; ++k) {
                // On a turning corner t runs from near 1 down to 0, so the samples still follow
                // the path. The last sample lands exactly on the curve's end.
                const double t = point->turn_ ? 1.0 - double(k) / filletSteps : double(k) / filletSteps;
                const double u = 1.0 - t;
                append(QPointF(b[0]) * (u * u * u) + QPointF(b[1]) * (3 * u * u * t) +
                       QPointF(b[2]) * (3 * u * t * t) + QPointF(b[3]) * (t * t * t));
            }
        }
        append(point->tangentOut_);
    }
    return path;
}

void TqmArrowPoints::DrawPath() {
    TqmCanvas* c = canvas_;
    if (!c) return;
    const TColor savedColor = c->PenColor();
    const int savedWidth = c->PenWidth();
    c->SetPenWidth(lineWidth_);
    c->SetPenColor(lineColor_);
    // A head is filled in the current pen colour with a 1-pixel outline. The pen width and brush
    // are put back for the lines that follow.
    const auto fillHead = [c, this](const std::vector<QPoint>& head) {
        const TColor savedBrush = c->BrushColor();
        c->SetPenWidth(1);
        c->SetBrushColor(c->PenColor());
        c->Polygon(head);
        c->SetPenWidth(lineWidth_);
        c->SetBrushColor(savedBrush);
    };
    const int last = Count() - 1;
    for (int i = 0; i <= last; ++i) {
        const TqmArrowPoint& point = *points_[static_cast<size_t>(i)];
        // Each head is drawn when its end is reached; a single point gets both heads at i = 0.
        if (i == 0 && !startHead_.empty()) fillHead(startHead_);
        if (i == last && !endHead_.empty()) fillHead(endHead_);
        if (point.effectiveRadius_ > 0) c->PolyBezier(CornerBezier(point));
        // A straight piece runs from one corner's outgoing tangent to the next corner's incoming
        // one, so it meets the fillet curves.
        if (i < last) c->Line(point.tangentOut_, points_[static_cast<size_t>(i + 1)]->tangentIn_);
    }
    c->SetPenColor(savedColor);
    c->SetPenWidth(savedWidth);
}

void TqmArrowPoints::PaintMarkers(bool hitMode) {
    TqmCanvas* c = canvas_;
    if (!c) return;
    const int savedWidth = c->PenWidth();
    const TColor savedPen = c->PenColor();
    const TColor savedBrush = c->BrushColor();
    c->SetPenWidth(1);
    for (const auto& point : points_) {
        // In hit mode the markers and handles take the line colour, so the whole object shows in
        // one colour.
        c->SetPenColor(hitMode ? lineColor_ : markerPen_);
        c->SetBrushColor(hitMode ? lineColor_ : point->markerColor_);
        const int h = point->markerSize_ / 2;
        // Each marker is a circle in a box of markerSize around the corner; with size 6 it spans x
        // - 3 to x + 3.
        c->Ellipse({point->x_ - h, point->y_ - h, point->x_ + h, point->y_ + h});
    }
    // Outlined, not filled: the handles of a straight line stand side by side and would merge
    // into one black bar.
    c->SetPenColor(hitMode ? lineColor_ : clBlack);
    c->SetBrushColor(hitMode ? lineColor_ : clWhite);
    for (const TRect& handle : handles_) c->Rectangle(handle);
    c->SetPenWidth(savedWidth);
    c->SetPenColor(savedPen);
    c->SetBrushColor(savedBrush);
}

void TqmArrowPoints::Paint(bool withMarkers) {
    if (!canvas_) return;
    // Only in copy mode, a gray copy is drawn first, shifted one pixel right and down. Shift moves
    // the data without refreshing the bounds, and Shift(-1, -1) restores it exactly.
    if (canvas_->PenMode() == TPenMode::pmCopy) {
        const TColor savedLine = lineColor_;
        Shift(1, 1);
        lineColor_ = clGray;
        DrawPath();
        lineColor_ = savedLine;
        Shift(-1, -1);
    }
    DrawPath();
    if (withMarkers) PaintMarkers(false);
}
