#pragma once

#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmSchemeObject.h"

#include <QFont>
#include <QImage>
#include <QSize>
#include <functional>
#include <vector>

class TScheme;

// How the scheme canvas paints its objects, shared with whoever draws a scheme without one.
namespace SchemePainting {

// Runs f over the visible objects but the selected one in three passes (dimmed trajectories,
// the other trajectories, then labels), then over the selected object: highlighted
// trajectories lie above dimmed ones and labels above both.
template <class Objects>
void ForEachInPaintOrder(const Objects& objects, TqmSchemeObject* selected,
                         const std::function<void(TqmSchemeObject*)>& f) {
    const auto dimmed = [](const TqmSchemeObject* o) {
        const auto* arrow = dynamic_cast<const TqmArrow*>(o);
        return arrow != nullptr && arrow->Points().LineColor() == qm::clSilver;
    };
    const auto pass = [&](const std::function<bool(const TqmSchemeObject*)>& belongs) {
        for (TqmSchemeObject* obj : objects)
            if (obj != selected && obj->IsVisible() && belongs(obj)) f(obj);
    };
    pass(dimmed);
    pass([&](const TqmSchemeObject* o) { return dynamic_cast<const TqmArrow*>(o) && !dimmed(o); });
    pass([](const TqmSchemeObject* o) { return dynamic_cast<const TqmArrow*>(o) == nullptr; });
    if (selected) f(selected);
}

// The plan stretched over an image of the given size (white without a plan) with the objects
// painted over it as the canvas paints them, nothing selected.
QImage Render(const QImage& plan, QSize size, const std::vector<TqmSchemeObject*>& objects,
              const QFont& font);

// The side of the scheme window's canvas.
constexpr int kCanvasSide = 204;

// A project's scheme as the canvas shows it with every row's trajectories highlighted: the
// decoded plan (white when there is none or it cannot be decoded) with the objects of all rows.
QImage RenderScheme(const TScheme& scheme, const QFont& font);

// The same with only the objects of the rows marked in `rows` (a row beyond it is left out).
QImage RenderRows(const TScheme& scheme, const std::vector<bool>& rows, const QFont& font);

}  // namespace SchemePainting
