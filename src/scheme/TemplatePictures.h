#pragma once

#include <QPixmap>

// The pictures of the scheme window's template menu: each trajectory template (tags 1 to 14)
// and the label (tag 15) drawn as the canvas draws a new one, fitted into a square of `side`
// pixels on white. Any other tag gives a null pixmap.
QPixmap SchemeTemplatePicture(int tag, int side);
// The label's picture with the text a new label would take (the focused row's name).
QPixmap SchemeLabelPicture(const QString& text, int side);
