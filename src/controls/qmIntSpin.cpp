/*
 * Builds the spin edit from a TqmIntEdit, which holds the value, limits, increment and digits, and
 * two control buttons, and paints the field background, the suffix and the border itself. Every
 * change of the field's value runs RunChangePipeline, which offers it to the OnChanging handler,
 * clamps it again, writes it back to the field and keeps a copy in position_. The buttons bypass
 * the field and feed the pipeline directly. The look setters go through UpdateLook, which
 * recolours the buttons and then calls Relayout to place the buttons, the field and the suffix.
 */
#include "controls/qmIntSpin.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QWheelEvent>

#include "controls/qmControlButton.h"
#include "controls/qmIntEdit.h"

namespace {

constexpr int kInset3D = 2;
constexpr int kInsetSingle = 1;
constexpr int kDefaultWidth = 64;

}  // namespace

TqmIntSpin::TqmIntSpin(QWidget* parent)
    : QWidget(parent),
      edit_(new TqmIntEdit(this)),
      up_(new TqmControlButton(TqmCBType::cbNext, this)),
      down_(new TqmControlButton(TqmCBType::cbPrev, this)) {
    edit_->SetAutoSelect(true);
    setFocusPolicy(Qt::StrongFocus);
    // With the edit as focus proxy, giving the spin the focus puts it in the field.
    setFocusProxy(edit_);
    connect(edit_, &TqmNumEdit::Change, this, [this] { RunChangePipeline(edit_->Value()); });
    connect(edit_, &TqmEdit::Enter, this, &TqmIntSpin::Enter);
    connect(edit_, &TqmEdit::Exit, this, &TqmIntSpin::Exit);
    connect(up_, &TqmControlButton::Click, this, [this] { StepFromButton(Increment()); });
    connect(down_, &TqmControlButton::Click, this, [this] { StepFromButton(-Increment()); });
    // Applies the initial white to the field and, through UpdateLook and Relayout, gives the
    // buttons their look and every part its place.
    SetColor(colour_);
}

int TqmIntSpin::Min() const {
    return edit_->Min();
}
void TqmIntSpin::SetMin(int min) {
    edit_->SetMin(min);
}
int TqmIntSpin::Max() const {
    return edit_->Max();
}
void TqmIntSpin::SetMax(int max) {
    edit_->SetMax(max);
}
void TqmIntSpin::SetPosition(int position) {
    edit_->SetValue(position);
}
void TqmIntSpin::ShowStored(int value) {
    // position_ is set directly because RunChangePipeline does not run here; the edit keeps the
    // unclamped value until the next SetValue.
    position_ = value;
    edit_->ShowStored(value);
    update();
}
int TqmIntSpin::Increment() const {
    return edit_->Increment();
}
void TqmIntSpin::SetIncrement(int increment) {
    edit_->SetIncrement(increment);
}
int TqmIntSpin::Digits() const {
    return edit_->Digits();
}
void TqmIntSpin::SetDigits(int digits) {
    edit_->SetDigits(digits);
}
bool TqmIntSpin::ReadOnly() const {
    return edit_->isReadOnly();
}
void TqmIntSpin::SetReadOnly(bool readOnly) {
    edit_->setReadOnly(readOnly);
}

void TqmIntSpin::SetSuffix(const QString& suffix) {
    suffix_ = suffix;
    Relayout();
}

void TqmIntSpin::SetCtrl3D(bool on) {
    ctrl3D_ = on;
    UpdateLook();
}

void TqmIntSpin::SetBorderStyle(TqmBorderStyle style) {
    borderStyle_ = style;
    UpdateLook();
}

void TqmIntSpin::SetBorderColor(const QColor& colour) {
    borderColour_ = colour;
    UpdateLook();
}

QColor TqmIntSpin::ButtonColor() const {
    // Reports the colour the buttons actually carry, so with no explicit colour it returns the one
    // UpdateLook derived.
    return up_->Color();
}

void TqmIntSpin::SetButtonColor(const QColor& colour) {
    buttonColour_ = colour;
    UpdateLook();
}

void TqmIntSpin::SetColor(const QColor& colour) {
    colour_ = colour;
    QPalette field = edit_->palette();
    field.setColor(QPalette::Base, colour);
    edit_->setPalette(field);
    UpdateLook();
}

void TqmIntSpin::SetCursor(const QCursor& cursor) {
    setCursor(cursor);
    edit_->setCursor(cursor);
}

QSize TqmIntSpin::sizeHint() const {
    // E.g. a font 16 pixels high gives a height of 16 + 4 + 4 = 24.
    return QSize(kDefaultWidth, edit_->fontMetrics().height() + 2 * kInset3D + 4);
}

int TqmIntSpin::WidthToShowAll(int height) const {
    // A line edit keeps a few pixels beside its text for its margins and the cursor.
    constexpr int kEditMargins = 6;
    const QFontMetrics metrics = edit_->fontMetrics();
    // Both limits are formatted because a negative Min may be the wider text, e.g. -100 against
    // 50.
    const int digits = qMax(metrics.horizontalAdvance(edit_->FormatValue(Max())),
                            metrics.horizontalAdvance(edit_->FormatValue(Min())));
    const int suffix = suffix_.isEmpty() ? 0 : metrics.horizontalAdvance(suffix_);
    const int inset = ctrl3D_ ? kInset3D : kInsetSingle;
    // The height is added for the button column, which is square while the control is wider than
    // it is high. E.g. digits 20, suffix 10, 3D, height 20: 20 + 6 + 10 + 4 + 20 = 60.
    return digits + kEditMargins + suffix + 2 * inset + height;
}

// The position follows every change of the number field's value, once: storing the final
// position back into the field changes it again.
void TqmIntSpin::RunChangePipeline(int proposed) {
    // Writing the final value back into the field emits the field's Change, which calls here
    // again; the flag stops that nested run, and QScopedValueRollback clears it on every return.
    if (inPipeline_) return;
    QScopedValueRollback guard(inPipeline_, true);
    // Clamped before the handler so that it sees a value within the limits, and again afterwards
    // so that whatever it sets is held to them as well.
    int newValue = edit_->Clamp(proposed);
    if (onChanging_) onChanging_(*this, position_, newValue);
    position_ = edit_->Clamp(newValue);
    edit_->SetValue(position_);
    // Fires on every run, even when the position stays the same, as for a button press at a limit.
    emit Change();
}

// The keys, the wheel and dragging change the field's value, so a step that the limits swallow
// fires nothing.
void TqmIntSpin::Step(int delta) {
    if (!ReadOnly()) edit_->SetValue(edit_->Value() + delta);
}

// A button step runs the change events even when the limits keep the value.
void TqmIntSpin::StepFromButton(int delta) {
    // The focus moves into the field before the step, so a button press acts like working in the
    // field.
    if (!edit_->hasFocus()) edit_->setFocus(Qt::MouseFocusReason);
    // Steps from position_, not from the field's text, so digits typed but not yet taken are
    // ignored. E.g. position 100 with Max 100 and the up button: 101 clamps to 100, and Change
    // still fires.
    if (!ReadOnly()) RunChangePipeline(position_ + delta);
}

QRect TqmIntSpin::FieldPart() const {
    return QRect(0, 0, width() - up_->width(), height());
}

void TqmIntSpin::Relayout() {
    // The buttons form a square column as wide as the control is high, narrower only when the
    // control itself is; an odd height gives the lower button the extra pixel, e.g. 21 splits into
    // 10 and 11.
    const int column = qMin(height(), width());
    const int left = width() - column;
    up_->setGeometry(left, 0, column, height() / 2);
    down_->setGeometry(left, height() / 2, column, height() - height() / 2);
    const int inset = ctrl3D_                                    ? kInset3D
                      : borderStyle_ == TqmBorderStyle::bsSingle ? kInsetSingle
                                                                 : 0;
    const int suffixWidth = suffix_.isEmpty() ? 0 : edit_->fontMetrics().horizontalAdvance(suffix_);
    // The inset keeps the edit clear of the border drawn in paintEvent; the suffix width is taken
    // off the field's right side.
    const QRect field = FieldPart().adjusted(inset, inset, -inset - suffixWidth, -inset);
    edit_->setGeometry(field);
    // QRect::right is the last pixel inside, so the suffix starts one past it.
    suffixRect_ = QRect(field.right() + 1, field.top(), suffixWidth, field.height());
    update();
}

void TqmIntSpin::UpdateLook() {
    const bool bordered = borderStyle_ == TqmBorderStyle::bsSingle;
    const QColor face = palette().color(QPalette::Button);
    // An explicit button colour wins; otherwise the buttons take the button face with a 3D or
    // single border, and the field colour with no border, so that they blend with the field.
    const QColor buttons = buttonColour_ ? *buttonColour_ : ctrl3D_ || bordered ? face : colour_;
    for (TqmControlButton* button : {up_, down_})
        button->SetLook(buttons, ctrl3D_, bordered, borderColour_);
    // Relayout follows because the inset depends on ctrl3D_ and borderStyle_.
    Relayout();
}

void TqmIntSpin::resizeEvent(QResizeEvent*) {
    Relayout();
}

void TqmIntSpin::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect field = FieldPart();
    // Filled in the same colour as the edit's base, so the inset margin and the suffix area match
    // the edit.
    painter.fillRect(field, colour_);
    if (!suffix_.isEmpty()) {
        painter.setFont(edit_->font());
        painter.setPen(edit_->palette().color(QPalette::Text));
        painter.drawText(suffixRect_, Qt::AlignLeft | Qt::AlignVCenter, suffix_);
    }
    // The 3D look always draws a sunken border, whatever borderStyle_ holds.
    if (ctrl3D_)
        DrawBorder(painter, field, TqmBorderStyle::bsSunken, borderColour_, palette());
    else
        DrawBorder(painter, field, borderStyle_, borderColour_, palette());
}

void TqmIntSpin::wheelEvent(QWheelEvent* event) {
    // The field accepts its own wheel turns and steps by 1 per notch; turns that reach the spin
    // step by Increment per notch, and through Step they fire only when the value changes.
    const int steps = TqmIntEdit::WheelNotches(event);
    if (steps != 0) Step(steps * Increment());
    event->accept();
}

void TqmIntSpin::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    edit_->setFocus(Qt::MouseFocusReason);
    dragging_ = true;
    dragY_ = event->position().toPoint().y();
}

void TqmIntSpin::mouseMoveEvent(QMouseEvent* event) {
    if (!dragging_) return;
    const int y = event->position().toPoint().y();
    if (y == dragY_) return;
    // Each pixel upward is one Increment up, e.g. moving from y 50 to 47 gives 3 increments; the
    // new y is stored after each step so that no distance is counted twice.
    Step((dragY_ - y) * Increment());
    dragY_ = y;
}

void TqmIntSpin::mouseReleaseEvent(QMouseEvent* event) {
    // Only the left button ends a drag, matching the press that started it.
    if (event->button() == Qt::LeftButton) dragging_ = false;
}
