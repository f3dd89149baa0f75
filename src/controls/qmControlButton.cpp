/*
 * A spin arrow button that paints itself and emits Click on a left press. A press starts the
 * repeat timer with kRepeatDelay, each expiry restarts it with kRepeatPause, and the release stops
 * it. held_ follows the left button, while down_ gives the pressed look and gates the repeated
 * clicks.
 */
#include "controls/qmControlButton.h"

#include <qdrawutil.h>
#include <QMouseEvent>
#include <QPainter>

#include "controls/MarlettGlyphs.h"

TqmControlButton::TqmControlButton(TqmCBType type, QWidget* parent)
    : QWidget(parent), type_(type), colour_(palette().color(QPalette::Button)) {
    // Clicking the arrow leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    SetRepeatTimer(std::make_unique<TQtRepeatTimer>());
}

TqmControlButton::~TqmControlButton() = default;

void TqmControlButton::SetLook(const QColor& colour, bool ctrl3D, bool bordered,
                               const QColor& borderColour) {
    colour_ = colour;
    ctrl3D_ = ctrl3D;
    bordered_ = bordered;
    borderColour_ = borderColour;
    update();
}

void TqmControlButton::SetRepeatTimer(std::unique_ptr<TRepeatTimer> timer) {
    timer_ = std::move(timer);
    // Every timer put in gets this callback, so a test timer drives the repeats just as the QTimer
    // does.
    timer_->OnTimer = [this] { RepeatTimerExpired(); };
}

void TqmControlButton::SetDown(bool down) {
    if (down_ == down) return;
    down_ = down;
    update();
}

void TqmControlButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    held_ = true;
    SetDown(true);
    timer_->Start(kRepeatDelay);
    emit Click();
}

void TqmControlButton::mouseMoveEvent(QMouseEvent* event) {
    if (held_) SetDown(rect().contains(event->position().toPoint()));
}

void TqmControlButton::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    held_ = false;
    timer_->Stop();
    SetDown(false);
}

void TqmControlButton::RepeatTimerExpired() {
    // Restarting with kRepeatPause replaces the longer first delay by the steady rate. The timer
    // keeps running while the pointer is off the button, so moving back over it resumes the
    // clicks.
    timer_->Start(kRepeatPause);
    if (down_) emit Click();
}

void TqmControlButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QBrush face(colour_);
    if (ctrl3D_) {
        qDrawWinButton(&painter, rect(), palette(), down_, &face);
    } else {
        painter.fillRect(rect(), face);
        if (bordered_) {
            painter.setPen(QPen(borderColour_, 0));
            painter.drawRect(rect().adjusted(0, 0, -1, -1));
        }
    }
    // While pressed, the glyph moves one pixel right and down.
    const QRect glyph = down_ ? rect().translated(1, 1) : rect();
    const QColor ink = isEnabled() ? palette().color(QPalette::ButtonText)
                                   : palette().color(QPalette::Disabled, QPalette::ButtonText);
    Marlett::DrawGlyph(painter,
                       type_ == TqmCBType::cbNext ? Marlett::kArrowUp : Marlett::kArrowDown, glyph,
                       ink, qMin(width(), height() * 2));
}
