#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include "controls/Colours.h"

class QPainter;
class TImageList;

// The painters of every grid and tree cell. A page decides per cell what is shown and in which
// colour; these decide how. Each leaves the painter's pen, brush and font as it found them.
namespace CellPainters {

// Neighbouring outlines fall on one line: a cell reaches 1 px into the next column and the next
// row, except in the last column and the last row, so the grid ends with a complete outline.
QRect WidenForOutline(QRect cell, bool lastColumn, bool lastRow);

void PlainCell(QPainter& painter, const QRect& rect, const QColor& fill,
               const QColor& pen = kBorderColour);
// Only the outline; the inside stays as it is.
void FramedCell(QPainter& painter, const QRect& rect, const QColor& colour);
// The selected look of a cell of the given colour: a pale fill outlined in blue, with a
// lighter top-left and a darker bottom-right edge inside the outline.
void SelectedCell(QPainter& painter, const QRect& rect, const QColor& cellColour);

// One line centred in both directions, on a transparent background.
void CentredText(QPainter& painter, const QFont& font, const QString& text, const QRect& rect,
                 const QColor& colour = Qt::black);

// An index below 0 draws nothing; all images are drawn in their normal look.
void CentredImage(QPainter& painter, const TImageList& images, int index, const QRect& rect);
// The image's right edge lies margin pixels inside the rectangle's right edge (outside when
// negative), vertically centred.
void RightImage(QPainter& painter, const TImageList& images, int index, const QRect& rect,
                int margin);
// The image, flattened onto white, stretched over the rectangle without smoothing.
void StretchedImage(QPainter& painter, const TImageList& images, int index, const QRect& rect);

// A header cell of an owner-drawn tree: every column but the first starts 1 px further left so
// that the outlines overlap.
void HeaderCell(QPainter& painter, const QRect& rect, const QString& caption, const QFont& font,
                bool firstColumn);

}  // namespace CellPainters
