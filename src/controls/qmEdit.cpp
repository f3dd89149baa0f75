#include "controls/qmEdit.h"

#include <QFocusEvent>
#include <QTimer>

TqmEdit::TqmEdit(QWidget* parent) : QLineEdit(parent) {
    setFrame(false);
}

bool TqmEdit::MovesWithinWindow(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

void TqmEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (!MovesWithinWindow(event->reason())) return;
    if (autoSelect_) {
        selectAll();
        // The press that brought the focus goes on to place the cursor, which drops the
        // selection: it is made again once the press is handled.
        if (event->reason() == Qt::MouseFocusReason)
            QTimer::singleShot(0, this, [this] {
                if (hasFocus()) selectAll();
            });
    }
    emit Enter();
}

void TqmEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (MovesWithinWindow(event->reason())) emit Exit();
}
