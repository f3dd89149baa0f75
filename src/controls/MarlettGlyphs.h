#pragma once

#include <QChar>
#include <QColor>
#include <QRect>

class QPainter;

// The few glyphs of the Windows symbol font "Marlett" that the editor shows. The font is not
// found everywhere, so they are drawn as shapes of the size the font would give them.
namespace Marlett {

constexpr char16_t kArrowRight = u'4';
constexpr char16_t kArrowUp = u'5';
constexpr char16_t kArrowDown = u'6';
constexpr char16_t kCheck = u'a';
constexpr char16_t kBoldCheck = u'b';

// The em square in pixels of a font of that point size on a 96-dpi screen.
int EmPixels(int pointSize);

// Draws the glyph centred in the rectangle; other characters draw nothing.
void DrawGlyph(QPainter& painter, QChar glyph, const QRect& rect, const QColor& colour,
               int emPixels);

}  // namespace Marlett
