#pragma once

#include <QToolButton>

// A page button: its caption on as many lines as it needs (the caption's own line breaks
// first, then between words), in the colour that tells whether its page is the shown one.
class TPageButton : public QToolButton {
    Q_OBJECT

public:
    explicit TPageButton(QWidget* parent = nullptr);

    void SetCaptionColour(const QColor& colour);
    QColor CaptionColour() const;

    // Gives the buttons the font, as small as it must be for every caption to fit, and returns
    // its pixel size. A size remembered from an earlier fit with the same FitKey is tried first:
    // where every caption fits at it, no other size is measured (each size tried costs a font
    // engine and the glyphs of the captions).
    static int FitCaptions(const QList<TPageButton*>& buttons, QFont font, int remembered = 0);
    // What a fit depends on: the font asked for, the font families installed, the captions and
    // their room.
    static QString FitKey(const QList<TPageButton*>& buttons, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;
};
