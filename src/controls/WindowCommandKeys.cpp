/*
 * Filters every ShortcutOverride event in the application for as long as the object lives. When a
 * Ctrl or Alt key combination matches a shortcut of an action on the focused widget's window, it
 * runs beforeCommand and consumes the override. AnswersTo decides each match.
 */
#include "controls/WindowCommandKeys.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

bool AnswersTo(const QAction* action, const QKeySequence& keys) {
    // A WidgetShortcut action fires only while its own widget has the focus, so it does not count
    // as a window command.
    return action->shortcutContext() != Qt::WidgetShortcut && action->shortcuts().contains(keys);
}

}  // namespace

TWindowCommandKeys::TWindowCommandKeys(QObject* parent, std::function<void()> beforeCommand)
    : QObject(parent), beforeCommand_(std::move(beforeCommand)) {
    qApp->installEventFilter(this);
}

TWindowCommandKeys::~TWindowCommandKeys() {
    qApp->removeEventFilter(this);
}

bool TWindowCommandKeys::IsWindowCommand(const QWidget* focus, const QKeyEvent& key) {
    if (!(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier))) return false;
    const QKeySequence keys(key.keyCombination());
    const QWidget* window = focus->window();
    for (const QAction* action : window->actions())
        if (AnswersTo(action, keys)) return true;
    // Actions owned by the window's descendants but never added to the window itself are matched
    // here as well.
    for (const QAction* action : window->findChildren<QAction*>())
        if (AnswersTo(action, keys)) return true;
    return false;
}

// Left unaccepted, the override lets the short-cut run; swallowing it here keeps the control
// from accepting it first.
bool TWindowCommandKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType() &&
        IsWindowCommand(static_cast<QWidget*>(watched), *static_cast<QKeyEvent*>(event))) {
        if (beforeCommand_) beforeCommand_();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
