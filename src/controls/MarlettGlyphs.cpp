#include "controls/MarlettGlyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace Marlett {

namespace {

constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;

// A solid triangle half an em wide, pointing up or down.
void DrawArrow(QPainter& painter, const QRectF& em, bool up, const QColor& colour) {
    const double half = qMax(2.0, std::floor(em.width() / 4));
    const double height = half;
    const QPointF centre = em.center();
    const double tip = up ? centre.y() - height / 2 : centre.y() + height / 2;
    const double base = up ? tip + height : tip - height;
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(QPolygonF{QPointF(centre.x() - half, base),
                                  QPointF(centre.x() + half, base), QPointF(centre.x(), tip)});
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
    return pointSize * kScreenDpi / kPointsPerInch;
}

void DrawGlyph(QPainter& painter, QChar glyph, const QRect& rect, const QColor& colour,
               int emPixels) {
    const QRectF em(rect.left() + (rect.width() - emPixels) / 2.0,
                    rect.top() + (rect.height() - emPixels) / 2.0, emPixels, emPixels);
    painter.save();
    switch (glyph.unicode()) {
        case kArrowUp:
            DrawArrow(painter, em, true, colour);
            break;
        case kArrowDown:
            DrawArrow(painter, em, false, colour);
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
