#pragma once

#include <QColor>

class QPainter;
class QPalette;
class QRect;

// The border looks of the controls. The editor uses only none and single; the others draw the
// platform's 3-D edges.
enum class TqmBorderStyle {
    bsNone,
    bsSingle,
    bsMono,
    bsFlat,
    bsBump,
    bsEtched,
    bsSunken,
    bsRaised
};

// How far the border reaches into the control.
int BorderWidth(TqmBorderStyle style);

// Draws the border along the inside of the rectangle; single draws it in the border colour.
void DrawBorder(QPainter& painter, const QRect& rect, TqmBorderStyle style,
                const QColor& borderColour, const QPalette& palette);
