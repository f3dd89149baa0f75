/*
 * Draws a few symbol glyphs as filled triangles and stroked check marks inside an em square
 * centred in a rectangle. The square is sized as a font of the given point size would be on a
 * 96-dpi screen. DrawGlyph saves and restores the painter around each shape, so the pen, brush and
 * antialiasing set here do not reach the caller.
 */
#include "controls/MarlettGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace Marlett {

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// A solid triangle half an em wide, pointing along the direction (dx, dy), one of them 0.
void DrawArrow(QPainter& painter, const QRectF& em, int dx, int dy, const QColor& colour) {
    // For a 16-pixel em, half is 4: the tip and the base sit 2 pixels either side of the centre,
    // so the triangle runs 4 pixels from base to tip and its base spans 8.
    const double half = qMax(2.0, std::floor(em.width() / 4));
    const QPointF centre = em.center();
    const QPointF tip = centre + QPointF(dx, dy) * half / 2;
    const QPointF base = centre - QPointF(dx, dy) * half / 2;
    // Swapping dx and dy gives the direction across the arrow, along which the base is spread.
    const QPointF across(dy * half, dx * half);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{base - across, base + across, tip});
}

void DrawCheck(QPainter& painter, const QRectF& em, double weight, const QColor& colour) {
    QPainterPath path;
    path.moveTo(em.left() + em.width() * 0.22, em.top() + em.height() * 0.52);
    path.lineTo(em.left() + em.width() * 0.42, em.top() + em.height() * 0.72);
    path.lineTo(em.left() + em.width() * 0.80, em.top() + em.height() * 0.30);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(
        QPen(colour, qMax(1.5, em.width() * weight), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawPath(path);
}

}  // namespace

int EmPixels(int pointSize) {
    // Integer division truncates: 8 points give 768 / 72 = 10 pixels, and 9 points give 12.
    return pointSize * kScreenDpi / kPointsPerInch;
}

void DrawGlyph(QPainter& painter, QChar glyph, const QRect& rect, const QColor& colour,
               int emPixels) {
    // The halves stay fractional, so an odd leftover width centres the shape on a half pixel
    // instead of shifting it a whole pixel.
    const QRectF em(rect.left() + (rect.width() - emPixels) / 2.0,
                    rect.top() + (rect.height() - emPixels) / 2.0, emPixels, emPixels);
    painter.save();
    switch (glyph.unicode()) {
        case kArrowRight:
            DrawArrow(painter, em, 1, 0, colour);
            break;
        case kArrowUp:
            DrawArrow(painter, em, 0, -1, colour);
            break;
        case kArrowDown:
            DrawArrow(painter, em, 0, 1, colour);
            break;
        case kCheck:
            DrawCheck(painter, em, 0.12, colour);
            break;
        case kBoldCheck:
            DrawCheck(painter, em, 0.2, colour);
            break;
        default:
            break;
    }
    painter.restore();
}

}  // namespace Marlett
