#pragma once

#include <QColor>
#include <QWidget>

#include "controls/qmBorder.h"

// A control that draws its own border in one of the border styles, on its colour unless it is
// transparent.
class TqmCustomControl : public QWidget {
    Q_OBJECT

public:
    explicit TqmCustomControl(QWidget* parent = nullptr);

    TqmBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TqmBorderStyle style);
    QColor BorderColor() const { return borderColour_; }
    void SetBorderColor(const QColor& colour);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    QColor Color() const { return colour_; }
    void SetColor(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;
    // The border or the colour changed.
    virtual void LookChanged() { update(); }

private:
    TqmBorderStyle borderStyle_ = TqmBorderStyle::bsSingle;
    QColor borderColour_ = Qt::black;
    QColor colour_ = Qt::white;
    bool transparent_ = false;
};
