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

    // Gives the buttons the font, as small as it must be for every caption to fit.
    static void FitCaptions(const QList<TPageButton*>& buttons, QFont font);

protected:
    void paintEvent(QPaintEvent* event) override;
};
