/*
 * Forwards each timeout of the owned QTimer to OnTimer, doing nothing while OnTimer is empty.
 */
#include "controls/RepeatTimer.h"

TQtRepeatTimer::TQtRepeatTimer() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        if (OnTimer) OnTimer();
    });
}

void TQtRepeatTimer::Start(int intervalMs) {
    timer_.start(intervalMs);
}

void TQtRepeatTimer::Stop() {
    timer_.stop();
}
