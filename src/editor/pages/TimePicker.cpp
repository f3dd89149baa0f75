/*
 * A check box and an "HH:mm" time field sit side by side, and user changes to either re-emit as
 * the single Change signal. Each setter blocks its child's signals, so SetRange, SetTime and
 * SetSwitchedOn never emit Change themselves.
 */
#include "editor/pages/TimePicker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QTimeEdit>

TTimePicker::TTimePicker(QWidget* parent)
    : QWidget(parent), switch_(new QCheckBox(this)), time_(new QTimeEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(switch_);
    layout->addWidget(time_, 1);
    time_->setDisplayFormat(QStringLiteral("HH:mm"));
    time_->setFrame(false);
    // Focus given to the picker passes to the time field, and the auto-filled background keeps the
    // cell beneath from showing through.
    setFocusProxy(time_);
    setAutoFillBackground(true);
    connect(switch_, &QCheckBox::toggled, this, &TTimePicker::Change);
    connect(time_, &QTimeEdit::timeChanged, this, &TTimePicker::Change);
}

void TTimePicker::SetRange(const QTime& min, const QTime& max) {
    const QSignalBlocker blocker(time_);
    time_->setTimeRange(min, max);
}

void TTimePicker::SetTime(const QTime& time) {
    const QSignalBlocker blocker(time_);
    time_->setTime(time);
}

QTime TTimePicker::Time() const {
    return time_->time();
}

void TTimePicker::SetSwitchedOn(bool on) {
    const QSignalBlocker blocker(switch_);
    switch_->setChecked(on);
}

bool TTimePicker::SwitchedOn() const {
    return switch_->isChecked();
}
