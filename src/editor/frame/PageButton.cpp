/*
 * Draws page buttons whose wrapped captions use a chosen colour, and finds one font size at which
 * every caption fits. FitCaptions measures each caption inside the button's rect less a one-pixel
 * border and steps the pixel size down one at a time. FitKey hashes everything a fit depends on,
 * so a caller can store a size and pass it back to skip the measuring. paintEvent draws the frame
 * without text and then draws the caption itself, with the same flags and room the fit measured
 * with, so a caption that fits is drawn as measured.
 */
#include "editor/frame/PageButton.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <algorithm>

TPageButton::TPageButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
}

void TPageButton::SetCaptionColour(const QColor& colour) {
    // The colour lives in the palette's ButtonText role, which CaptionColour reads back and
    // paintEvent paints with.
    QPalette palette = this->palette();
    palette.setColor(QPalette::ButtonText, colour);
    setPalette(palette);
}

QColor TPageButton::CaptionColour() const {
    return palette().color(QPalette::ButtonText);
}

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic;
// The fit never goes below this size; the loop stops here even when a caption still does not fit.
constexpr int kSmallestPixelSize = 7;

QRect TextRoom(const QWidget* button) {
    // One pixel is kept free on each side: an 80x40 button gives 78x38 of room.
    return button->rect().adjusted(1, 1, -1, -1);
}

bool Fits(const QFont& font, const QRect& room, const QString& text) {
    // With word wrap the measured box wraps at the room's width; a single word wider than the room
    // makes the width exceed it.
    const QRect needed = QFontMetrics(font).boundingRect(room, kTextFlags, text);
    return needed.width() <= room.width() && needed.height() <= room.height();
}

}  // namespace

// Where the platform's font is wider than the one the buttons were designed for, all captions
// get the size at which the longest one still fits.
int TPageButton::FitCaptions(const QList<TPageButton*>& buttons, QFont font, int remembered) {
    auto allFit = [&buttons](const QFont& tried) {
        return std::all_of(buttons.begin(), buttons.end(), [&tried](const TPageButton* button) {
            return Fits(tried, TextRoom(button), button->text());
        });
    };
    QFont rememberedFont = font;
    // A remembered size is tried only when it is at least 7 pixels and no larger than the
    // requested size; the default of 0 skips it. With a 12-pixel font and 10 remembered, 10 is
    // tried first; if any caption fails at 10, the search starts again from 12.
    const bool useRemembered = remembered >= kSmallestPixelSize && remembered <= font.pixelSize();
    if (useRemembered) rememberedFont.setPixelSize(remembered);
    if (useRemembered && allFit(rememberedFont))
        font = rememberedFont;
    else
        while (!allFit(font) && font.pixelSize() > kSmallestPixelSize)
            font.setPixelSize(font.pixelSize() - 1);
    // All buttons get the same font, even when some caption did not fit at the smallest size.
    for (TPageButton* button : buttons) button->setFont(font);
    return font.pixelSize();
}

QString TPageButton::FitKey(const QList<TPageButton*>& buttons, const QFont& font) {
    QCryptographicHash key(QCryptographicHash::Sha1);
    key.addData(font.toString().toUtf8());
    // The installed families are part of the key, so installing or removing a font changes it.
    for (const QString& family : QFontDatabase::families()) key.addData(family.toUtf8());
    for (const TPageButton* button : buttons) {
        const QRect room = TextRoom(button);
        // Each button adds its caption and room, for example "|Cycles|78x38", so changing a
        // caption or a size changes the key.
        key.addData(QStringLiteral("|%1|%2x%3")
                        .arg(button->text())
                        .arg(room.width())
                        .arg(room.height())
                        .toUtf8());
    }
    // The key is the SHA-1 digest written as 40 hex characters.
    return QString::fromLatin1(key.result().toHex());
}

void TPageButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Clearing the text lets the style draw only the frame; the caption is drawn once, below, with
    // kTextFlags inside TextRoom.
    option.text.clear();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    painter.setPen(CaptionColour());
    painter.drawText(TextRoom(this), kTextFlags, text());
}
