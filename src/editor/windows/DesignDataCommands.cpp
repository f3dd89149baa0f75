/*
 * Owns the action for the design data command and the window it opens. Triggering the action runs
 * Show, which takes the pending typed values, creates the form on first use, then shows, refreshes
 * and raises it.
 */
#include "editor/windows/DesignDataCommands.h"

#include "editor/windows/DesignDataForm.h"

#include <QAction>
#include <QWidget>

TDesignDataCommands::TDesignDataCommands(QWidget& window, TProjectDocument& document,
                                         TUserDialogs& dialogs,
                                         std::function<void()> takeTypedValues)
    : QObject(&window),
      window_(window),
      document_(document),
      dialogs_(dialogs),
      takeTypedValues_(std::move(takeTypedValues)) {
    action_ = new QAction(QStringLiteral("Проектные данные"), &window);
    action_->setObjectName(QStringLiteral("actDesignData"));
    connect(action_, &QAction::triggered, this, &TDesignDataCommands::Show);
}

void TDesignDataCommands::Show() {
    takeTypedValues_();
    // The form is kept and reused; as its Qt parent, the window owns it.
    if (!form_) form_ = new TDesignDataForm(document_, dialogs_, &window_);
    form_->show();
    form_->Refresh();
    form_->raise();
}
