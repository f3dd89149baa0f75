/*
 * Implements a text label on the scheme: a box that fits its text, is painted with a grey drop
 * shadow, fills a flat pick area, draws an XOR rubber band and stores itself. Only Left, Top and
 * the text are stored. Before each paint, pick fill and rubber band, AutoSize derives Right and
 * Bottom from the canvas's text metrics, so the box follows the text and the font.
 */
#include "schemeobjects/TqmTrendLabel.h"

#include "platform/CodePage.h"
#include "schemeobjects/SchemeStream.h"
#include "schemeobjects/TqmCanvas.h"

#include <algorithm>
#include <cstdint>

using namespace qm;

TqmTrendLabel::TqmTrendLabel() = default;
TqmTrendLabel::~TqmTrendLabel() = default;

std::unique_ptr<TqmSchemeObject> TqmTrendLabel::Create() {
    return std::make_unique<TqmTrendLabel>();
}

void TqmTrendLabel::Assign(const TqmSchemeObject& source) {
    const auto* label = dynamic_cast<const TqmTrendLabel*>(&source);
    // AssignError throws, so a source of another class never reaches the dereference below. The
    // selected bit is not copied.
    if (!label) AssignError(source);
    rect_ = label->rect_;
    text_ = label->text_;
    SetCanvas(label->Canvas());
    SetVisible(label->IsVisible());
    SetReservedBit(label->ReservedBit());
}

// Without a canvas the size stays as it was. A text 40 wide and 13 high at (10, 20) gives Right 56
// and Bottom 39, a 3-pixel margin on each side.
void TqmTrendLabel::AutoSize() {
    TqmCanvas* c = Canvas();
    if (!c) return;
    rect_.Right = rect_.Left + c->TextWidth(text_) + 6;
    rect_.Bottom = rect_.Top + c->TextHeight(text_) + 6;
}

// Centres the text in r. With r 46 wide and the text 40 wide, the text starts 3 right of r.Left.
QPoint TqmTrendLabel::TextOrigin(TqmCanvas& canvas, const TRect& r) const {
    return {r.Left + (r.Right - r.Left - canvas.TextWidth(text_)) / 2,
            r.Top + (r.Bottom - r.Top - canvas.TextHeight(text_)) / 2};
}

void TqmTrendLabel::Paint() {
    TqmCanvas* c = Canvas();
    if (!c || !IsVisible()) return;
    AutoSize();
    // The shadow is filled first, 2 pixels down and right, so the body painted next covers all of
    // it except that offset strip.
    c->SetBrushColor(clGray);
    c->FillRect(rect_.Offset(2, 2));
    c->SetFontColor(clBlack);
    c->SetBrushColor(clInfoBk);
    c->SetPenColor(clBlack);
    c->SetPenWidth(1);
    // A selected label is filled without the pen outline and is marked by the focus rectangle
    // instead.
    if (IsSelected()) {
        c->FillRect(rect_);
        c->DrawFocusRect(rect_);
    } else {
        c->Rectangle(rect_);
    }
    const QPoint origin = TextOrigin(*c, rect_);
    c->TextOut(origin.x(), origin.y(), text_);
}

void TqmTrendLabel::PaintHitColor(TColor color) {
    TqmCanvas* c = Canvas();
    if (!c) return;
    AutoSize();
    c->SetBrushColor(color);
    c->FillRect(rect_);
}

void TqmTrendLabel::DrawFeedback() {
    TqmCanvas* c = Canvas();
    if (!c) return;
    AutoSize();
    // The bitmap has a white outline and white text on black. In XOR mode black leaves the surface
    // unchanged and white inverts it, so drawing the band twice removes it.
    const TRect image{0, 0, rect_.Width(), rect_.Height()};
    std::unique_ptr<TqmCanvas> bitmap = c->CreateBitmap(image.Right, image.Bottom);
    bitmap->SetBrushColor(clBlack);
    bitmap->FillRect(image);
    bitmap->SetPenColor(clWhite);
    bitmap->SetPenWidth(1);
    bitmap->Rectangle(image);
    bitmap->SetFontColor(clWhite);
    const QPoint origin = TextOrigin(*bitmap, image);
    bitmap->TextOut(origin.x(), origin.y(), text_);
    // The copy mode is restored so that later copies onto this canvas are plain again.
    const TCopyMode saved = c->CopyMode();
    c->SetCopyMode(TCopyMode::cmSrcInvert);
    c->CopyRect(rect_, *bitmap, image);
    c->SetCopyMode(saved);
}

void TqmTrendLabel::SaveToStream(QIODevice& stream) const {
    // The text is cut to 255 bytes so its length fits the one-byte field. The record holds the
    // kind code, Left, Top, the length and the Windows-1251 bytes.
    const QByteArray bytes = CodePage::ToWin1251(text_).left(255);
    WriteLE<quint16>(stream, kKindCode);
    WriteLE<qint32>(stream, rect_.Left);
    WriteLE<qint32>(stream, rect_.Top);
    WriteLE<quint8>(stream, static_cast<quint8>(bytes.size()));
    stream.write(bytes);
}

void TqmTrendLabel::LoadFromStream(QIODevice& stream) {
    // Right and Bottom stay 0 until AutoSize runs in the next paint.
    rect_ = {};
    qint32 left = 0;
    qint32 top = 0;
    // Kept within 16 bits, as the corners of trajectories are, so that measuring and painting
    // the label cannot overflow.
    ReadLE(stream, left);
    // A stored 70000, for example, becomes 32767.
    rect_.Left = std::clamp<qint32>(left, INT16_MIN, INT16_MAX);
    ReadLE(stream, top);
    rect_.Top = std::clamp<qint32>(top, INT16_MIN, INT16_MAX);
    quint8 length = 0;
    // If ReadLE reports failure for the length, the text keeps its previous value.
    if (!ReadLE(stream, length)) return;
    text_ = CodePage::FromWin1251(stream.read(length));
}

// Returns 1 for any point inside the box and 0 otherwise, since a label has no handles.
quint8 TqmTrendLabel::HitTest(const QPoint& p) const {
    return rect_.Contains(p.x(), p.y()) ? 1 : 0;
}

void TqmTrendLabel::MoveBy(int dx, int dy) {
    rect_ = rect_.Offset(dx, dy);
}
