#include "scheme/TemplatePictures.h"

#include "scheme/SchemePainting.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

using SchemeTemplates::TTemplatePoint;
using SchemeTemplates::TTrajectoryTemplate;

namespace {

// Room left around a trajectory for its heads, as a share of the side.
constexpr double kMarginShare = 0.25;
// Heads and lines keep their size in pixels, so a small picture is drawn this large and then
// scaled down, which keeps the proportions of a trajectory on the canvas.
constexpr int kDrawnSide = 64;

// The template moved and scaled so that its points fill the square but its margin, centred.
TTrajectoryTemplate FittedInto(const TTrajectoryTemplate& shape, int side) {
    int left = shape.Points.front().X, right = left;
    int top = shape.Points.front().Y, bottom = top;
    for (const TTemplatePoint& p : shape.Points) {
        left = std::min(left, p.X);
        right = std::max(right, p.X);
        top = std::min(top, p.Y);
        bottom = std::max(bottom, p.Y);
    }
    const double room = side * (1 - 2 * kMarginShare);
    const double scale = room / std::max({right - left, bottom - top, 1});
    const double offsetX = (side - (right - left) * scale) / 2;
    const double offsetY = (side - (bottom - top) * scale) / 2;
    TTrajectoryTemplate fitted = shape;
    for (TTemplatePoint& p : fitted.Points) {
        p.X = int(std::lround(offsetX + (p.X - left) * scale));
        p.Y = int(std::lround(offsetY + (p.Y - top) * scale));
        p.Radius = int(std::lround(p.Radius * scale));
    }
    return fitted;
}

QPixmap Render(TqmSchemeObject& object, int drawnSide, int side) {
    const QImage image =
        SchemePainting::Render({}, QSize(drawnSide, drawnSide), {&object}, QApplication::font());
    return QPixmap::fromImage(
        image.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

}  // namespace

QPixmap SchemeLabelPicture(const QString& text, int side) {
    if (side <= 0) return {};
    TqmTrendLabel label;
    label.SetText(text);
    const int inset = side / 8;
    label.SetBounds({inset, inset, side - inset, side - inset});
    return Render(label, side, side);
}

QPixmap SchemeTemplatePicture(int tag, int side) {
    if (side <= 0) return {};
    if (tag == SchemeTemplates::kLabelTag) return SchemeLabelPicture(QStringLiteral("1Т"), side);
    const TTrajectoryTemplate* shape = SchemeTemplates::Find(tag);
    if (shape == nullptr) return {};
    const int drawnSide = std::max(side, kDrawnSide);
    const auto arrow = SchemeTemplates::MakeTrajectory(FittedInto(*shape, drawnSide));
    return Render(*arrow, drawnSide, side);
}
