#include "controls/CellPainters.h"

#include <QImage>
#include <cmath>
#include <QPainter>

#include "controls/ImageList.h"

namespace CellPainters {

namespace {

// The scale factors of the selected cell's edges: 31/20 lightens, 20/31 darkens.
constexpr int kLightNumerator = 31;
constexpr int kDarkNumerator = 20;

// Whether a logical pixel is one whole device pixel: then filled strips and unscaled pictures
// set the very pixels a 1-px pen and a stretched picture would, at a fraction of the cost
// (grids paint every cell they show).
bool PixelAligned(const QPainter& painter) {
    const QTransform transform = painter.deviceTransform();
    return transform.type() <= QTransform::TxTranslate && transform.dx() == std::floor(transform.dx()) &&
           transform.dy() == std::floor(transform.dy());
}

// Draws a 1-px outline along the inside edge of the rectangle.
void Outline(QPainter& painter, const QRect& rect, const QColor& colour) {
    if (PixelAligned(painter) && rect.width() > 1 && rect.height() > 1) {
        const int left = rect.left(), top = rect.top();
        const int width = rect.width(), height = rect.height();
        painter.fillRect(left, top, width, 1, colour);
        painter.fillRect(left, rect.bottom(), width, 1, colour);
        painter.fillRect(left, top, 1, height, colour);
        painter.fillRect(rect.right(), top, 1, height, colour);
        return;
    }
    painter.setPen(QPen(colour, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

// Everything is drawn pixel-exact, as the outlines of neighbours must meet.
class TCellPainterState {
public:
    explicit TCellPainterState(QPainter& painter) : painter_(painter) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    ~TCellPainterState() { painter_.restore(); }

private:
    QPainter& painter_;
};

}  // namespace

QRect WidenForOutline(QRect cell, bool lastColumn, bool lastRow) {
    return cell.adjusted(0, 0, lastColumn ? 0 : 1, lastRow ? 0 : 1);
}

void PlainCell(QPainter& painter, const QRect& rect, const QColor& fill, const QColor& pen) {
    // The outline's colour over the whole cell and the fill inside it: two fills instead of
    // five, with no state to keep.
    if (PixelAligned(painter) && pen.alpha() == 255 && rect.width() > 1 && rect.height() > 1) {
        painter.fillRect(rect, pen);
        painter.fillRect(rect.adjusted(1, 1, -1, -1), fill);
        return;
    }
    TCellPainterState state(painter);
    painter.fillRect(rect, fill);
    Outline(painter, rect, pen);
}

void FramedCell(QPainter& painter, const QRect& rect, const QColor& colour) {
    TCellPainterState state(painter);
    Outline(painter, rect, colour);
}

void SelectedCell(QPainter& painter, const QRect& rect, const QColor& cellColour) {
    TCellPainterState state(painter);
    const QColor fill = Desaturate(cellColour);
    painter.fillRect(rect, fill);
    Outline(painter, rect, kHighlightColour);
    // The bevel lies inside the outline: one pixel in from the left and top, two from the
    // right and bottom of the rectangle.
    const int left = rect.left() + 1, top = rect.top() + 1;
    const int right = rect.right() - 1, bottom = rect.bottom() - 1;
    if (right <= left || bottom <= top) return;
    painter.setPen(QPen(ScaleColour(fill, kLightNumerator, kDarkNumerator), 0));
    painter.drawLine(left, bottom, left, top + 1);
    painter.drawLine(left, top, right - 1, top);
    painter.setPen(QPen(ScaleColour(fill, kDarkNumerator, kLightNumerator), 0));
    painter.drawLine(right, top, right, bottom - 1);
    painter.drawLine(right, bottom, left + 1, bottom);
}

void CentredText(QPainter& painter, const QFont& font, const QString& text, const QRect& rect,
                 const QColor& colour) {
    if (text.isEmpty()) return;
    TCellPainterState state(painter);
    painter.setFont(font);
    painter.setPen(colour);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CentredImage(QPainter& painter, const TImageList& images, int index, const QRect& rect) {
    const QSize size = images.ImageSize();
    images.Draw(painter,
                QPoint(rect.left() + (rect.width() - size.width()) / 2,
                       rect.top() + (rect.height() - size.height()) / 2),
                index);
}

void RightImage(QPainter& painter, const TImageList& images, int index, const QRect& rect,
                int margin) {
    const QSize size = images.ImageSize();
    images.Draw(painter,
                QPoint(rect.left() + rect.width() - margin - size.width(),
                       rect.top() + (rect.height() - size.height()) / 2),
                index);
}

void StretchedImage(QPainter& painter, const TImageList& images, int index, const QRect& rect) {
    if (PixelAligned(painter)) {
        const QImage stretched = images.FlatImage(index, rect.size());
        if (!stretched.isNull()) painter.drawImage(rect.topLeft(), stretched);
        return;
    }
    const QImage flat = images.FlatImage(index, images.ImageSize());
    if (flat.isNull()) return;
    TCellPainterState state(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(rect, flat);
}

void HeaderCell(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                bool firstColumn) {
    const QRect cell = firstColumn ? rect : rect.adjusted(-1, 0, 0, 0);
    PlainCell(painter, cell, kMainWindowColour, kBorderColour);
    CentredText(painter, font, caption, cell);
}

}  // namespace CellPainters
