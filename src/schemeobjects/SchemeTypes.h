#pragma once

#include <QtGlobal>

// The small vocabulary of the original drawing platform that the scheme objects speak: colours
// in its $00BBGGRR layout, rectangles with exclusive right and bottom edges, shift states and
// virtual-key codes. Kept in a namespace of their own so they cannot clash with the names of
// other modules.
namespace qm {

// A colour as the platform stores it: $00BBGGRR, or $80xxxxxx for a system colour.
using TColor = quint32;

constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clLime = 0x0000FF00;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBtnFace = 0x8000000F;
constexpr TColor clInfoBk = 0x80000018;
constexpr TColor clBtnHighlight = 0x80000014;
constexpr TColor clBtnShadow = 0x80000010;
constexpr TColor clWindowText = 0x80000008;

// RGB(r, g, b) of the platform.
constexpr TColor Rgb(int r, int g, int b) {
    return TColor(r & 0xFF) | (TColor(g & 0xFF) << 8) | (TColor(b & 0xFF) << 16);
}

// A rectangle given by its edges. Right and bottom lie outside it wherever it is tested for a
// point; the bounds of a trajectory use them for the largest corner coordinates.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    bool operator==(const TRect&) const = default;
    bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
};

// The shift state of the platform's keyboard and mouse events, a set of these bits.
enum TShiftFlag : unsigned {
    ssShift = 1u << 0,
    ssAlt = 1u << 1,
    ssCtrl = 1u << 2,
    ssLeft = 1u << 3,
    ssRight = 1u << 4,
    ssMiddle = 1u << 5,
    ssDouble = 1u << 6,
};
using TShiftState = unsigned;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// Virtual-key codes used by the scheme's key tables.
constexpr int vkBack = 8;
constexpr int vkTab = 9;
constexpr int vkClear = 12;
constexpr int vkReturn = 13;
constexpr int vkShift = 16;
constexpr int vkControl = 17;
constexpr int vkMenu = 18;
constexpr int vkEscape = 27;
constexpr int vkSpace = 32;
constexpr int vkPrior = 33;
constexpr int vkNext = 34;
constexpr int vkEnd = 35;
constexpr int vkHome = 36;
constexpr int vkLeft = 37;
constexpr int vkUp = 38;
constexpr int vkRight = 39;
constexpr int vkDown = 40;
constexpr int vkInsert = 45;
constexpr int vkDelete = 46;
constexpr int vkNumpad0 = 96;
constexpr int vkNumpad1 = 97;
constexpr int vkNumpad2 = 98;
constexpr int vkNumpad3 = 99;
constexpr int vkNumpad4 = 100;
constexpr int vkNumpad5 = 101;
constexpr int vkNumpad6 = 102;
constexpr int vkNumpad7 = 103;
constexpr int vkNumpad8 = 104;
constexpr int vkNumpad9 = 105;
constexpr int vkMultiply = 106;
constexpr int vkAdd = 107;
constexpr int vkSubtract = 109;
constexpr int vkDecimal = 110;
constexpr int vkDivide = 111;
constexpr int vkF1 = 112;

}  // namespace qm
