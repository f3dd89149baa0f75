#pragma once

#include "schemeobjects/SchemeTypes.h"

#include <QPoint>
#include <QString>
#include <array>
#include <memory>
#include <vector>

namespace qm {

// How the pen and the brush combine with what is already drawn: plain copy, or the inverting
// NOT of the rubber bands (drawing the same image twice removes it).
enum class TPenMode { pmCopy, pmNot };

// How CopyRect combines a source image with the surface: plain copy, or XOR.
enum class TCopyMode { cmSrcCopy, cmSrcInvert };

}  // namespace qm

// The drawing surface the scheme objects paint on: the operations of the original platform's
// canvas that they use, with its pen, brush and font state. The objects know only this
// interface, so their geometry and records are tested without a display; TqmImageCanvas draws
// through QPainter, and tests may record the calls instead.
class TqmCanvas {
public:
    virtual ~TqmCanvas();

    qm::TColor PenColor() const { return penColor_; }
    void SetPenColor(qm::TColor c) { penColor_ = c; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int w) { penWidth_ = w; }
    qm::TPenMode PenMode() const { return penMode_; }
    void SetPenMode(qm::TPenMode m) { penMode_ = m; }
    qm::TColor BrushColor() const { return brushColor_; }
    void SetBrushColor(qm::TColor c) { brushColor_ = c; }
    qm::TColor FontColor() const { return fontColor_; }
    void SetFontColor(qm::TColor c) { fontColor_ = c; }
    qm::TCopyMode CopyMode() const { return copyMode_; }
    void SetCopyMode(qm::TCopyMode m) { copyMode_ = m; }

    // A straight line with the pen (MoveTo a, LineTo b).
    virtual void Line(const QPoint& a, const QPoint& b) = 0;
    // A polygon outlined with the pen and filled with the brush.
    virtual void Polygon(const std::vector<QPoint>& points) = 0;
    // One cubic Bezier segment through four points, drawn with the pen.
    virtual void PolyBezier(const std::array<QPoint, 4>& points) = 0;
    // An ellipse inside r, outlined with the pen and filled with the brush.
    virtual void Ellipse(const qm::TRect& r) = 0;
    // A rectangle outlined with the pen and filled with the brush.
    virtual void Rectangle(const qm::TRect& r) = 0;
    // Fills r with the brush; the pen mode does not apply.
    virtual void FillRect(const qm::TRect& r) = 0;
    // The dotted, inverting focus rectangle.
    virtual void DrawFocusRect(const qm::TRect& r) = 0;
    // Text in the font colour on the brush colour, its top left corner at (x, y).
    virtual void TextOut(int x, int y, const QString& text) = 0;
    virtual int TextWidth(const QString& text) = 0;
    virtual int TextHeight(const QString& text) = 0;
    // A bitmap of the given size with a surface of its own, of the same kind as this one.
    virtual std::unique_ptr<TqmCanvas> CreateBitmap(int width, int height) = 0;
    // Copies src of source onto dest of this surface in the current copy mode.
    virtual void CopyRect(const qm::TRect& dest, TqmCanvas& source, const qm::TRect& src) = 0;

private:
    qm::TColor penColor_ = qm::clBlack;
    int penWidth_ = 1;
    qm::TPenMode penMode_ = qm::TPenMode::pmCopy;
    qm::TColor brushColor_ = qm::clWhite;
    qm::TColor fontColor_ = qm::clWindowText;
    qm::TCopyMode copyMode_ = qm::TCopyMode::cmSrcCopy;
};
