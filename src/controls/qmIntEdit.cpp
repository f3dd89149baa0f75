/*
 * Integer editing for a line edit: TqmNumEdit keeps a clamped value and shows it with a sign and
 * zero padding, and TqmIntEdit turns typed text, keys and wheel turns into new values. Every
 * change of value goes through SetValue, which clamps, lets OnValidate adjust, stores, shows and
 * emits Change. Typed text only becomes a value in TakeText, on Return, Enter or leaving the
 * field, while Escape puts the shown value back.
 */
#include "controls/qmIntEdit.h"

#include <QKeyEvent>
#include <QValidator>
#include <QWheelEvent>
#include <cstdlib>

#include "platform/Beep.h"

namespace {

// One notch of the mouse wheel.
constexpr int kWheelStep = 120;

// Refuses, with a beep, any text holding a character other than a sign or a digit. It sees
// every typed and pasted change, so both are refused whole.
class TIntCharsValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Only the set of characters is checked, not their form: text such as "1-2" or "--" passes
    // here and is later replaced by the shown value in TakeText.
    State validate(QString& input, int&) const override {
        for (QChar c : input)
            if (!c.isDigit() && c != u'+' && c != u'-') {
                Beep::Play();
                return Invalid;
            }
        return Acceptable;
    }
};

}  // namespace

TqmNumEdit::TqmNumEdit(QWidget* parent) : TqmEdit(parent) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With value 0 and Digits 0 the field starts out showing "0".
    ShowValue();
}

int TqmNumEdit::Clamp(int value) const {
    if (value > max_) return max_;
    if (value < min_) return min_;
    return value;
}

void TqmNumEdit::SetValue(int value) {
    int clamped = Clamp(value);
    // Returning before OnValidate when the clamped value equals the current one keeps the
    // re-clamping in SetMin and SetMax silent: no handler call and no Change.
    if (clamped == value_) return;
    if (onValidate_) onValidate_(*this, clamped);
    value_ = clamped;
    ShowValue();
    emit Change();
}

void TqmNumEdit::SetMin(int min) {
    min_ = min;
    SetValue(value_);
}

void TqmNumEdit::SetMax(int max) {
    max_ = max;
    SetValue(value_);
}

void TqmNumEdit::SetDigits(int digits) {
    digits_ = digits;
    ShowValue();
}

QString TqmNumEdit::FormatValue(int value) const {
    const QString digits =
        QString::number(std::llabs(static_cast<long long>(value))).rightJustified(digits_, u'0');
    return value < 0 ? u'-' + digits : digits;
}

void TqmNumEdit::ShowValue() {
    setText(FormatValue(value_));
}

void TqmNumEdit::ShowStored(int value) {
    value_ = value;
    ShowValue();
}

TqmIntEdit::TqmIntEdit(QWidget* parent) : TqmNumEdit(parent) {
    setValidator(new TIntCharsValidator(this));
}

void TqmIntEdit::TakeText() {
    bool isInteger = false;
    // toInt fails on empty text, a sign alone or a number outside int, and the value is then left
    // as it is.
    const int typed = text().toInt(&isInteger, 10);
    if (isInteger) SetValue(typed);
    // Shown again even after SetValue, since an unchanged value leaves other text in the field:
    // with Max 100 and value 100, typing "150" clamps to 100, SetValue returns early, and only
    // this line brings back "100".
    ShowValue();
}

bool TqmIntEdit::StepKey(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
        case Qt::Key_Up:
            // The arrow keys ignore auto-repeat, so holding one steps once, while the Page keys
            // repeat; Ctrl with a Page key jumps to the limit.
            if (!event->isAutoRepeat()) SetValue(Value() + 1);
            return true;
        case Qt::Key_Down:
            if (!event->isAutoRepeat()) SetValue(Value() - 1);
            return true;
        case Qt::Key_PageUp:
            SetValue(control ? Max() : Value() + Increment());
            return true;
        case Qt::Key_PageDown:
            SetValue(control ? Min() : Value() - Increment());
            return true;
        default:
            return false;
    }
}

void TqmIntEdit::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            TakeText();
            event->accept();
            return;
        case Qt::Key_Escape:
            ShowValue();
            event->accept();
            return;
        default:
            break;
    }
    // Return, Enter and Escape work even when read-only; the stepping keys only when editable.
    if (!isReadOnly() && StepKey(event)) {
        event->accept();
        return;
    }
    TqmNumEdit::keyPressEvent(event);
}

void TqmIntEdit::focusOutEvent(QFocusEvent* event) {
    if (MovesWithinWindow(event->reason())) TakeText();
    TqmNumEdit::focusOutEvent(event);
}

int TqmIntEdit::WheelNotches(const QWheelEvent* event) {
    // Integer division truncates toward zero: 240 gives 2, -120 gives -1, 60 gives 0.
    return event->angleDelta().y() / kWheelStep;
}

void TqmIntEdit::wheelEvent(QWheelEvent* event) {
    const int steps = WheelNotches(event);
    // Accepting even when nothing changed keeps the turn from reaching the parent widget.
    if (steps != 0 && !isReadOnly()) SetValue(Value() + steps);
    event->accept();
}
