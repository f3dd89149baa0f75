#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtTest>

#include "controls/RepeatTimer.h"
#include "platform/Beep.h"

// A repeat timer on a clock that the test advances.
class TManualTimer : public TRepeatTimer {
public:
    void Start(int intervalMs) override {
        active = true;
        interval = intervalMs;
        due = now + intervalMs;
    }
    void Stop() override { active = false; }

    // Moves the clock on, running the timer each time it falls due.
    void Advance(int ms) {
        const int end = now + ms;
        while (active && due <= end) {
            now = due;
            OnTimer();
        }
        now = end;
    }

    bool active = false;
    int interval = 0;
    int now = 0;
    int due = 0;
};

// Counts the beeps for as long as it lives.
class TBeepCounter {
public:
    TBeepCounter() {
        previous_ = Beep::SetHandler([this] { ++count; });
    }
    ~TBeepCounter() { Beep::SetHandler(previous_); }

    int count = 0;

private:
    std::function<void()> previous_;
};

// Shows a top-level widget and makes it the active window, so that focus moves as a user's
// clicks would move it.
inline bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Gives a top-level widget its size at once (a hidden widget only hears of a resize when shown).
inline void ShowSized(QWidget& widget, int width, int height) {
    widget.resize(width, height);
    widget.show();
}

inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint pos,
                      Qt::MouseButton button = Qt::LeftButton) {
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, pos, widget->mapToGlobal(pos),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

inline void SendWheel(QWidget* widget, int angleDelta, QPoint pos = QPoint(2, 2)) {
    QWheelEvent event(pos, widget->mapToGlobal(pos), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}
