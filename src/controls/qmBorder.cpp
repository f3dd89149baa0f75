/*
 * Maps each border style to its width and paints it. Single, mono and flat outline a one-pixel
 * rectangle in the border, window-text or dark palette colour. Bump and etched draw shaded
 * rectangles, and sunken and raised draw Windows-style panels, all two pixels wide.
 */
#include "controls/qmBorder.h"

#include <qdrawutil.h>
#include <QPainter>
#include <QPalette>

int BorderWidth(TqmBorderStyle style) {
    switch (style) {
        case TqmBorderStyle::bsNone:
            return 0;
        case TqmBorderStyle::bsSingle:
        case TqmBorderStyle::bsMono:
        case TqmBorderStyle::bsFlat:
            return 1;
        default:
            return 2;
    }
}

void DrawBorder(QPainter& painter, const QRect& rect, TqmBorderStyle style,
                const QColor& borderColour, const QPalette& palette) {
    // A cosmetic-pen drawRect reaches one pixel past the right and bottom of its rectangle, so
    // shrinking by one keeps the outline inside rect.
    const QRect outline = rect.adjusted(0, 0, -1, -1);
    // Saving here and restoring at the end leaves the caller's pen, brush and antialiasing as they
    // were.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    switch (style) {
        case TqmBorderStyle::bsNone:
            break;
        case TqmBorderStyle::bsSingle:
            painter.setPen(QPen(borderColour, 0));
            painter.drawRect(outline);
            break;
        case TqmBorderStyle::bsMono:
            painter.setPen(QPen(palette.color(QPalette::WindowText), 0));
            painter.drawRect(outline);
            break;
        case TqmBorderStyle::bsFlat:
            painter.setPen(QPen(palette.color(QPalette::Dark), 0));
            painter.drawRect(outline);
            break;
        case TqmBorderStyle::bsBump:
            qDrawShadeRect(&painter, rect, palette, false, 1, 0);
            break;
        case TqmBorderStyle::bsEtched:
            qDrawShadeRect(&painter, rect, palette, true, 1, 0);
            break;
        case TqmBorderStyle::bsSunken:
            qDrawWinPanel(&painter, rect, palette, true);
            break;
        case TqmBorderStyle::bsRaised:
            qDrawWinPanel(&painter, rect, palette, false);
            break;
    }
    painter.restore();
}
