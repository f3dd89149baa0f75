#pragma once

#include <functional>

#include "controls/qmEdit.h"

// An integer edit: the value always lies within Min and Max and is shown right-aligned with
// leading zeros up to Digits.
class TqmNumEdit : public TqmEdit {
    Q_OBJECT

public:
    // May alter a new value before it is stored.
    using TValidateEvent = std::function<void(TqmNumEdit& sender, int& value)>;

    explicit TqmNumEdit(QWidget* parent = nullptr);

    int Value() const { return value_; }
    // Clamps the value; when that differs from the current value, OnValidate may alter it, and
    // it is stored, shown and Change fires.
    void SetValue(int value);
    int Min() const { return min_; }
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    int Increment() const { return increment_; }
    void SetIncrement(int increment) { increment_ = increment; }
    int Digits() const { return digits_; }
    void SetDigits(int digits);
    void SetOnValidate(TValidateEvent handler) { onValidate_ = std::move(handler); }

    int Clamp(int value) const;
    QString FormatValue(int value) const;
    // Shows the current value again, dropping what was typed.
    void ShowValue();
    // Shows a value kept elsewhere as it is, even outside the limits, so that what is shown
    // is what is stored; fires nothing. Any value set afterwards is clamped again.
    void ShowStored(int value);

signals:
    void Change();

private:
    int value_ = 0;
    int min_ = 0;
    int max_ = 100;
    int increment_ = 1;
    int digits_ = 0;
    TValidateEvent onValidate_;
};

// The number field of the spin edit: the keys that step the value, and typing limited to a
// sign and digits. Any other character beeps and is refused, also when pasted.
class TqmIntEdit : public TqmNumEdit {
    Q_OBJECT

public:
    explicit TqmIntEdit(QWidget* parent = nullptr);

    // Takes the typed text as the value; text that is no decimal integer shows the value again.
    void TakeText();

    // The whole notches a wheel turned, up counting positive; a part of a notch counts nothing.
    static int WheelNotches(const QWheelEvent* event);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    bool StepKey(QKeyEvent* event);
};
