#pragma once

class QPainter;
class QRectF;

// The pictures of the signal kinds, drawn as vectors at any size: sharp in the window and in
// SVG and PDF files alike.
namespace KindPictures {

// Draws the picture of a signal kind into the rectangle; nothing for an unknown kind.
void Draw(QPainter& painter, const QRectF& target, int kind);

}  // namespace KindPictures
