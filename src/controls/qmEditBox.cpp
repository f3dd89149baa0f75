/*
 * A bordered box holding a frameless TqmEdit, with the focus proxied to the edit and its text and
 * signals forwarded. LookChanged and every resize give the edit the box's colour as its base and
 * fit it inside the border.
 */
#include "controls/qmEditBox.h"

#include "controls/qmEdit.h"

namespace {
constexpr int kDefaultWidth = 121;
}

TqmEditBox::TqmEditBox(QWidget* parent) : TqmCustomControl(parent), edit_(new TqmEdit(this)) {
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(edit_);
    connect(edit_, &QLineEdit::textChanged, this, &TqmEditBox::Change);
    connect(edit_, &TqmEdit::Enter, this, &TqmEditBox::Enter);
    connect(edit_, &TqmEdit::Exit, this, &TqmEditBox::Exit);
    LookChanged();
}

QString TqmEditBox::Text() const {
    return edit_->text();
}
void TqmEditBox::SetText(const QString& text) {
    edit_->setText(text);
}
bool TqmEditBox::AutoSelect() const {
    return edit_->AutoSelect();
}
void TqmEditBox::SetAutoSelect(bool on) {
    edit_->SetAutoSelect(on);
}

QSize TqmEditBox::sizeHint() const {
    return QSize(kDefaultWidth, edit_->sizeHint().height() + 2 * BorderWidth(BorderStyle()));
}

void TqmEditBox::resizeEvent(QResizeEvent*) {
    Relayout();
}

void TqmEditBox::LookChanged() {
    QPalette inner = edit_->palette();
    inner.setColor(QPalette::Base, Color());
    edit_->setPalette(inner);
    Relayout();
    update();
}

void TqmEditBox::Relayout() {
    const int border = BorderWidth(BorderStyle());
    // With the default 121-pixel width and a single border, the edit starts at x = 1 + kEditIndent
    // and is 119 − kEditIndent wide. The indent is on the left only.
    edit_->setGeometry(rect().adjusted(border + kEditIndent, border, -border, -border));
}
