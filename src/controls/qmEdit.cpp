#include "controls/qmEdit.h"

#include <QFocusEvent>

TqmEdit::TqmEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
}

bool TqmEdit::MovesWithinWindow(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void TqmEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!MovesWithinWindow(event->reason())) return;
    if (autoSelect_) selectAll();
    emit Enter();
}

void TqmEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (MovesWithinWindow(event->reason())) emit Exit();
}
