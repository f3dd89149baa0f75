/*
 * Draws tool buttons whose caption the widget paints itself: centred, wrapped between words, with
 * mnemonics, in the colour kept in the palette's ButtonText role. SetCaptionColour and
 * CaptionColour both go through that palette role, so paintEvent picks up whatever colour was last
 * set. FitCaptions measures every caption with the same flags and inset rectangle that paintEvent
 * uses. It shrinks one shared font until all captions fit, then gives that font to every button.
 */
#include "editor/PageButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

TPageButton::TPageButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
}

void TPageButton::SetCaptionColour(const QColor& colour) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, colour);
    setPalette(palette);
}

QColor TPageButton::CaptionColour() const {
    return palette().color(QPalette::ButtonText);
}

namespace {

// Measuring and painting share these flags, so a caption that passes Fits is drawn the same way.
constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
constexpr int kSmallestPixelSize = 7;

// One pixel is left free on each side of the caption.
QRect TextRoom(const QWidget* button) {
    return button->rect().adjusted(1, 1, -1, -1);
}

bool Fits(const QFont& font, const QRect& room, const QString& text) {
    // With word wrap, the bounding box can still be wider than the room when one word cannot
    // break, so both sides are checked.
    const QRect needed = QFontMetrics(font).boundingRect(room, kTextFlags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

}  // namespace

// Where the platform's font is wider than the one the buttons were designed for, all captions
// get the size at which the longest one still fits.
void TPageButton::FitCaptions(const QList<TPageButton*>& buttons, QFont font) {
    auto allFit = [&] {
        return std::all_of(buttons.begin(), buttons.end(), [&font](const TPageButton* button) {
            return Fits(font, TextRoom(button), button->text());
        });
    };
    // The loop lowers the font one pixel at a time and stops at 7. For example, at 12 px with one
    // caption fitting only at 9, it runs three times. QFont::pixelSize is -1 for a font sized in
    // points, so such a font is never shrunk.
    while (!allFit() && font.pixelSize() > kSmallestPixelSize)
        font.setPixelSize(font.pixelSize() - 1);
    for (TPageButton* button : buttons) button->setFont(font);
}

void TPageButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without clearing the text, the style would also draw the caption unwrapped under the one
    // painted below.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    // The pen comes from the palette, so SetCaptionColour takes effect on the next paint.
    painter.setPen(CaptionColour());
    painter.drawText(TextRoom(this), kTextFlags, text());
}
