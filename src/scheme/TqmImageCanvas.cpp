/*
 * Draws on a QImage with the platform's pen, brush, font and copy modes. The image is borrowed
 * from the caller, or owned when made by CreateBitmap. Each drawing call opens its own QPainter,
 * set up from the current modes, and closes it again. It then reports through OnChange, so an
 * owner can repaint after any stroke. Drawing with the pen in pmNot mode, or copying in
 * cmSrcInvert mode, inverts pixels, so drawing the same shape twice restores the image.
 */
#include "scheme/TqmImageCanvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

using namespace qm;

namespace {

QRect ToQRect(const TRect& r) {
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

// The outline GDI draws for a rectangle or ellipse: from Left, Top to Right - 1, Bottom - 1.
QRect OutlineRect(const TRect& r) {
    // With an aliased one-pixel pen QPainter covers one pixel more than the rectangle, so TRect
    // 0,0,10,10 becomes QRect(0,0,9,9) and its outline covers pixels 0 to 9.
    return QRect(r.Left, r.Top, r.Width() - 1, r.Height() - 1);
}

}  // namespace

TqmImageCanvas::TqmImageCanvas(QImage* target) : target_(target) {}
TqmImageCanvas::~TqmImageCanvas() = default;

QColor TqmImageCanvas::ToQColor(TColor color) {
    // Colors with the top bit set are the named system colors in the switch, given fixed RGB
    // values; any other such value draws black.
    if (color & 0x80000000u) {
        switch (color) {
            case clBtnFace:
                return QColor(240, 240, 240);
            case clInfoBk:
                return QColor(255, 255, 225);
            case clBtnHighlight:
                return QColor(255, 255, 255);
            case clBtnShadow:
                return QColor(160, 160, 160);
            default:
                return QColor(0, 0, 0);
        }
    }
    // Otherwise the low byte is red, then green, then blue, so 0x0000FF gives (255,0,0).
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

// False when there is no image to draw on; callers then draw nothing and skip Changed.
bool TqmImageCanvas::Begin(QPainter& painter, Use use) const {
    if (!target_ || target_->isNull()) return false;
    painter.begin(target_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // NotDestination ignores the pen color and inverts what lies under the stroke, so a second
    // identical stroke erases the first.
    painter.setCompositionMode(PenMode() == TPenMode::pmNot ? QPainter::RasterOp_NotDestination
                                                            : QPainter::CompositionMode_SourceOver);
    QPen pen(ToQColor(PenColor()));
    pen.setWidth(PenWidth());
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    // Pen-only shapes get an empty brush, so lines and curves are never filled.
    painter.setBrush(use == Use::PenAndBrush ? QBrush(ToQColor(BrushColor())) : QBrush());
    return true;
}

void TqmImageCanvas::Changed() {
    if (OnChange) OnChange();
}

void TqmImageCanvas::Line(const QPoint& a, const QPoint& b) {
    QPainter painter;
    if (!Begin(painter, Use::Pen)) return;
    painter.drawLine(a, b);
    painter.end();
    Changed();
}

void TqmImageCanvas::Polygon(const std::vector<QPoint>& points) {
    QPainter painter;
    if (!Begin(painter, Use::PenAndBrush)) return;
    painter.drawPolygon(QPolygon(QList<QPoint>(points.begin(), points.end())));
    painter.end();
    Changed();
}

void TqmImageCanvas::PolyBezier(const std::array<QPoint, 4>& points) {
    QPainter painter;
    if (!Begin(painter, Use::Pen)) return;
    QPainterPath path(points[0]);
    path.cubicTo(points[1], points[2], points[3]);
    painter.drawPath(path);
    painter.end();
    Changed();
}

void TqmImageCanvas::Ellipse(const TRect& r) {
    QPainter painter;
    if (!Begin(painter, Use::PenAndBrush)) return;
    painter.drawEllipse(OutlineRect(r));
    painter.end();
    Changed();
}

void TqmImageCanvas::Rectangle(const TRect& r) {
    QPainter painter;
    if (!Begin(painter, Use::PenAndBrush)) return;
    painter.drawRect(OutlineRect(r));
    painter.end();
    Changed();
}

void TqmImageCanvas::FillRect(const TRect& r) {
    if (!target_ || target_->isNull()) return;
    QPainter painter(target_);
    painter.fillRect(ToQRect(r), ToQColor(BrushColor()));
    painter.end();
    Changed();
}

void TqmImageCanvas::DrawFocusRect(const TRect& r) {
    if (!target_ || target_->isNull() || r.Width() <= 0 || r.Height() <= 0) return;
    const QRect bounds = target_->rect();
    // Every other pixel of the outline inverted, as the platform's focus rectangle.
    const auto invert = [&](int x, int y) {
        if ((x + y) % 2 != 0 || !bounds.contains(x, y)) return;
        target_->setPixel(x, y, target_->pixel(x, y) ^ 0x00FFFFFFu);
    };
    for (int x = r.Left; x < r.Right; ++x) {
        invert(x, r.Top);
        // A rectangle one pixel high would invert its only row twice and cancel it out.
        if (r.Bottom - 1 != r.Top) invert(x, r.Bottom - 1);
    }
    // Starts below the top row and stops above the bottom one, so the corners, already inverted
    // above, are not flipped back.
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        invert(r.Left, y);
        if (r.Right - 1 != r.Left) invert(r.Right - 1, y);
    }
    Changed();
}

void TqmImageCanvas::TextOut(int x, int y, const QString& text) {
    if (!target_ || target_->isNull()) return;
    QPainter painter(target_);
    painter.setFont(font_);
    const QFontMetrics metrics(font_);
    // The box behind the text is filled with the brush color, and the baseline sits at y plus the
    // ascent, so y is the top of the text.
    const QRect box(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(box, ToQColor(BrushColor()));
    painter.setPen(ToQColor(FontColor()));
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    painter.end();
    Changed();
}

int TqmImageCanvas::TextWidth(const QString& text) {
    return QFontMetrics(font_).horizontalAdvance(text);
}

// The height depends on the font alone, whatever the text.
int TqmImageCanvas::TextHeight(const QString&) {
    return QFontMetrics(font_).height();
}

std::unique_ptr<TqmCanvas> TqmImageCanvas::CreateBitmap(int width, int height) {
    auto bitmap = std::make_unique<TqmImageCanvas>();
    // Sizes below one pixel are raised to one, so the new canvas always has an image to draw on.
    bitmap->owned_ =
        std::make_unique<QImage>(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    bitmap->owned_->fill(Qt::white);
    bitmap->target_ = bitmap->owned_.get();
    bitmap->font_ = font_;
    return bitmap;
}

void TqmImageCanvas::CopyRect(const TRect& dest, TqmCanvas& source, const TRect& src) {
    auto* image = dynamic_cast<TqmImageCanvas*>(&source);
    if (!image || !image->target_ || !target_ || target_->isNull()) return;
    QPainter painter(target_);
    // cmSrcInvert XORs the source into the destination, and every other mode replaces the
    // destination pixels.
    painter.setCompositionMode(CopyMode() == TCopyMode::cmSrcInvert
                                   ? QPainter::RasterOp_SourceXorDestination
                                   : QPainter::CompositionMode_Source);
    // When the two rectangles differ in size, drawImage scales the source part to the destination.
    painter.drawImage(ToQRect(dest), *image->target_, ToQRect(src));
    painter.end();
    Changed();
}
