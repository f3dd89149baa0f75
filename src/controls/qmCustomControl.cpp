/*
 * Stores the border style, border colour, fill colour and transparency, and calls the virtual
 * LookChanged after each setter. It paints the fill unless transparent, then the border on top.
 */
#include "controls/qmCustomControl.h"

#include <QPainter>

TqmCustomControl::TqmCustomControl(QWidget* parent) : QWidget(parent) {}

void TqmCustomControl::SetBorderStyle(TqmBorderStyle style) {
    borderStyle_ = style;
    LookChanged();
}

void TqmCustomControl::SetBorderColor(const QColor& colour) {
    borderColour_ = colour;
    LookChanged();
}

void TqmCustomControl::SetTransparent(bool on) {
    transparent_ = on;
    LookChanged();
}

void TqmCustomControl::SetColor(const QColor& colour) {
    colour_ = colour;
    LookChanged();
}

void TqmCustomControl::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_) painter.fillRect(rect(), colour_);
    DrawBorder(painter, rect(), borderStyle_, borderColour_, palette());
}
