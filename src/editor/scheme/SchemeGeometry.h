#pragma once

#include "schemeobjects/SchemeTypes.h"

#include <QList>
#include <QPoint>
#include <QSize>
#include <memory>

class TqmSchemeObject;

// The scheme window's measures of the plan: the whole zoom at which the canvas shows it, the
// objects carried between plan pixels (stored) and screen pixels (the canvas at a zoom), and a
// free place for a new object.
namespace SchemeGeometry {

constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 4;
// The canvas side at zoom 1: the area the stored coordinates live in.
constexpr int kPlanSide = 204;
// The panel around the canvas is this much larger than the canvas.
constexpr int kCanvasFrame = 4;
// The largest value the side panel offers for a coordinate, so that an object placed there is
// whole on the canvas and its handles can still be reached.
constexpr int kPanelLimit = 200;

qm::TRect PlanArea();
// The largest whole zoom whose canvas, with its frame, fits the area; at least kMinZoom.
int FitZoom(const QSize& area);
// A copy of the object with every stored coordinate and radius multiplied by num / den
// (rounded half away from zero); an exact copy when num equals den.
std::unique_ptr<TqmSchemeObject> Scaled(const TqmSchemeObject& source, int num, int den);
// The offset that puts an object with these bounds at the free place nearest the centre of the
// plan: its bounds, with a small gap, meet none of the taken ones. The centre when the plan
// has no free place.
QPoint FreePlaceOffset(const qm::TRect& bounds, const QList<qm::TRect>& taken);

}  // namespace SchemeGeometry
