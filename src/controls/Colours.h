#pragma once

#include <QColor>
#include <cstdint>

// The colours of the editor's grids, trees and menus, given as the platform's colour values
// ($BBGGRR) they were chosen as.

constexpr QColor ColourFromTColor(uint32_t bgr) {
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

inline constexpr QColor kBorderColour = ColourFromTColor(0x733C00);
inline constexpr QColor kLightBlue = ColourFromTColor(0xFFEAEA);
inline constexpr QColor kLightYellow = ColourFromTColor(0xDDFFFF);
inline constexpr QColor kLightGreen = ColourFromTColor(0xEAFFEA);
inline constexpr QColor kLightPink = ColourFromTColor(0xEAEAFF);
inline constexpr QColor kLightCyan = ColourFromTColor(0xFFFFDD);
inline constexpr QColor kLavender = ColourFromTColor(0xFFEAEF);
inline constexpr QColor kMenuHighlight = ColourFromTColor(0xF46E38);
inline constexpr QColor kMenuBackground = ColourFromTColor(0xEEEEEE);
inline constexpr QColor kSpinButtonColour = ColourFromTColor(0xFEFEFE);
inline constexpr QColor kMainWindowColour = ColourFromTColor(0xE0EEEF);
// Outline of the highlighted cell and border of the in-place editors.
inline constexpr QColor kHighlightColour = ColourFromTColor(0xFF0000);

// The platform's colour of window backgrounds: the grids' own colour.
QColor WindowColour();

// The cell colour of a tree node by its level, the same in every tree: plans and controllers
// light pink, their entries and outputs light yellow.
QColor TreeLevelColour(int level);

// The pale fill of a selected cell: the colour's hue and lightness with a quarter saturation.
QColor Desaturate(const QColor& colour);

// Each channel times a, divided by b (integer division), capped at 255: the lighter and darker
// edges of a selected cell.
QColor ScaleColour(const QColor& colour, int a, int b);
