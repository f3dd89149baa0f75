#pragma once

// What the main window's source files share: how an action's hint is kept.

#include <QAction>
#include <QString>

namespace MainFormParts {

// The hint of an action: what its button's tool tip and its context-menu item show.
inline QString Hint(const QAction* action) {
    return action->statusTip();
}

inline void SetHint(QAction* action, const QString& hint) {
    action->setStatusTip(hint);
    action->setToolTip(hint);
}

}  // namespace MainFormParts
