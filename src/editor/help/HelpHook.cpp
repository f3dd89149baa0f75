/*
 * Routes help requests to one help window that is created on first use. From construction the hook
 * filters every event of the application. F1 opens the topic of the focused control. Shift+F1
 * starts a click mode that swallows mouse and key input until a press picks a control or Escape
 * cancels it. ShowTopic checks that the topic file exists before it creates or reuses the form,
 * and reports a missing file through the dialogs instead.
 */
#include "editor/help/HelpHook.h"

#include "editor/common/UserDialogs.h"
#include "editor/help/HelpForm.h"
#include "editor/help/HelpTopics.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>

THelpHook::THelpHook(const QString& guideFolder, TUserDialogs& dialogs, QWidget* owner)
    : QObject(owner), guideFolder_(guideFolder), dialogs_(dialogs), owner_(owner) {
    // An application-wide filter lets keys typed in any window reach eventFilter.
    qApp->installEventFilter(this);
}

THelpForm* THelpHook::Form() const {
    return form_.data();
}

void THelpHook::ShowContents() {
    ShowTopic(HelpTopics::kContentsTopic);
}

void THelpHook::ShowTopicOf(QWidget* widget) {
    ShowTopic(HelpTopics::TopicOfWidget(widget));
}

void THelpHook::ShowTopic(const QString& topic) {
    const QString path = QDir(guideFolder_).filePath(topic);
    if (!QFile::exists(path)) {
        dialogs_.ShowError(
            owner_, QStringLiteral("Справка"),
            QStringLiteral("Файл справки не найден: %1").arg(QDir::toNativeSeparators(path)));
        return;
    }
    // QPointer reads null once the form is destroyed, so a new form is made then.
    if (!form_) form_ = new THelpForm(guideFolder_, owner_);
    form_->ShowTopic(topic);
}

void THelpHook::BeginClickHelp() {
    // The guard pushes the override cursor only once. A second push would leave a cursor behind
    // after EndClickHelp's single restore.
    if (clickHelp_) return;
    clickHelp_ = true;
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
}

void THelpHook::EndClickHelp() {
    clickHelp_ = false;
    QApplication::restoreOverrideCursor();
}

bool THelpHook::ClickHelpEvent(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            // The cursor is restored before the topic window opens.
            EndClickHelp();
            // The press goes to the widget under the mouse, which may not take focus.
            ShowTopicOf(qobject_cast<QWidget*>(watched));
            return true;
        }
        case QEvent::MouseButtonRelease:
        // The rest of the click is swallowed so the picked control does not act on it.
        case QEvent::MouseButtonDblClick:
            return true;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) EndClickHelp();
            // Every other key is swallowed while the mode lasts.
            return true;
        default:
            return false;
    }
}

bool THelpHook::eventFilter(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    if (clickHelp_) return ClickHelpEvent(watched, event);
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F1) return false;
    // The modifiers must equal Shift exactly, so Ctrl+Shift+F1 takes the plain F1 path.
    if (key->modifiers() == Qt::ShiftModifier) {
        BeginClickHelp();
    } else {
        QWidget* focus = QApplication::focusWidget();
        // The watched widget is used when nothing has focus.
        ShowTopicOf(focus ? focus : qobject_cast<QWidget*>(watched));
    }
    return true;
}
