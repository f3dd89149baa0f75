#pragma once

#include <QTime>
#include <QWidget>

class QCheckBox;
class QTimeEdit;

// The in-place time picker of a day-plan entry: a check box that switches the entry's time of
// day on or off, beside a time field "HH:mm" held within a range.
class TTimePicker : public QWidget {
    Q_OBJECT

public:
    explicit TTimePicker(QWidget* parent = nullptr);

    void SetRange(const QTime& min, const QTime& max);
    void SetTime(const QTime& time);
    QTime Time() const;
    void SetSwitchedOn(bool on);
    bool SwitchedOn() const;

    QTimeEdit& TimeField() { return *time_; }
    QCheckBox& Switch() { return *switch_; }

signals:
    // The time or the switch changed.
    void Change();

private:
    QCheckBox* switch_;
    QTimeEdit* time_;
};
