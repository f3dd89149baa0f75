#pragma once

#include <QTimer>
#include <functional>

// The timer behind a held button's auto-repeat. A test puts in a timer it drives by hand.
class TRepeatTimer {
public:
    virtual ~TRepeatTimer() = default;

    // (Re)starts the timer: OnTimer runs every intervalMs milliseconds until Stop.
    virtual void Start(int intervalMs) = 0;
    virtual void Stop() = 0;

    std::function<void()> OnTimer;
};

// The platform's timer.
class TQtRepeatTimer : public TRepeatTimer {
public:
    TQtRepeatTimer();

    void Start(int intervalMs) override;
    void Stop() override;

private:
    QTimer timer_;
};
