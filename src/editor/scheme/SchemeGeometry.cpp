#include "editor/scheme/SchemeGeometry.h"

#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace qm;

namespace SchemeGeometry {

namespace {

// Objects are kept this far inside the plan, as dragging keeps them.
constexpr int kMargin = 3;
// Candidate places lie on a grid of this step around the centre.
constexpr int kPlaceStep = 10;
// The space left between a new object and the ones already there.
constexpr int kGap = 4;

int ScaledValue(int v, int num, int den) {
    return int(std::lround(double(v) * num / den));
}

bool Meet(const TRect& a, const TRect& b) {
    // Closed intervals: a straight line has no width and still takes its place.
    return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

}  // namespace

TRect PlanArea() {
    return {0, 0, kPlanSide, kPlanSide};
}

int FitZoom(const QSize& area) {
    const int side = std::min(area.width(), area.height()) - kCanvasFrame;
    return std::clamp(side / kPlanSide, kMinZoom, kMaxZoom);
}

std::unique_ptr<TqmSchemeObject> Scaled(const TqmSchemeObject& source, int num, int den) {
    std::unique_ptr<TqmSchemeObject> copy = source.ClassType()();
    copy->Assign(source);
    copy->SetCanvas(nullptr);
    if (num == den) return copy;
    if (auto* arrow = dynamic_cast<TqmArrow*>(copy.get())) {
        // Built anew point by point, as reading a record does, so the fillets and heads are
        // those of the scaled corners.
        const auto& from = static_cast<const TqmArrow&>(source).Points();
        TqmArrowPoints& points = arrow->Points();
        points.Clear();
        for (int i = 0; i < from.Count(); ++i) {
            const TqmArrowPoint* p = from.Points(i);
            points.AddPoint(QPoint(ScaledValue(p->X(), num, den), ScaledValue(p->Y(), num, den)),
                            ScaledValue(p->Radius(), num, den));
        }
        points.SetHeadAtEnd(from.HeadAtEnd());
        points.SetHeadAtStart(from.HeadAtStart());
    } else {
        const TRect r = source.GetBounds();
        const int left = ScaledValue(r.Left, num, den);
        const int top = ScaledValue(r.Top, num, den);
        copy->SetBounds({left, top, left + ScaledValue(r.Width(), num, den),
                         top + ScaledValue(r.Height(), num, den)});
    }
    return copy;
}

QPoint FreePlaceOffset(const TRect& bounds, const QList<TRect>& taken) {
    const int left = (kPlanSide - bounds.Width()) / 2;
    const int top = (kPlanSide - bounds.Height()) / 2;
    std::vector<QPoint> shifts;
    // A whole number of steps each way, so the centre itself is the first place tried.
    const int reach = kPlanSide / 2 / kPlaceStep * kPlaceStep;
    for (int dy = -reach; dy <= reach; dy += kPlaceStep)
        for (int dx = -reach; dx <= reach; dx += kPlaceStep) shifts.emplace_back(dx, dy);
    std::stable_sort(shifts.begin(), shifts.end(), [](const QPoint& a, const QPoint& b) {
        return QPoint::dotProduct(a, a) < QPoint::dotProduct(b, b);
    });
    const QPoint centre(left - bounds.Left, top - bounds.Top);
    for (const QPoint& shift : shifts) {
        const TRect place = bounds.Offset(centre.x() + shift.x(), centre.y() + shift.y());
        if (place.Left < kMargin || place.Top < kMargin || place.Right > kPlanSide - kMargin ||
            place.Bottom > kPlanSide - kMargin)
            continue;
        const TRect spaced = {place.Left - kGap, place.Top - kGap, place.Right + kGap,
                              place.Bottom + kGap};
        if (std::none_of(taken.begin(), taken.end(),
                         [&](const TRect& other) { return Meet(spaced, other); }))
            return centre + shift;
    }
    return centre;
}

}  // namespace SchemeGeometry
