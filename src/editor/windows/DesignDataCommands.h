#pragma once

#include <QObject>
#include <functional>

class QAction;
class QWidget;
class TDesignDataForm;
class TProjectDocument;
class TUserDialogs;

// The command "Проектные данные": shows the design data window, made when first asked for.
// Runs `takeTypedValues` first, so that a value still being typed into a page's cell is part
// of the project the window shows.
class TDesignDataCommands : public QObject {
    Q_OBJECT

public:
    TDesignDataCommands(QWidget& window, TProjectDocument& document, TUserDialogs& dialogs,
                        std::function<void()> takeTypedValues);

    QAction* Action() const { return action_; }
    // None before it is first shown.
    TDesignDataForm* Form() const { return form_; }
    void Show();

private:
    QWidget& window_;
    TProjectDocument& document_;
    TUserDialogs& dialogs_;
    std::function<void()> takeTypedValues_;
    QAction* action_;
    TDesignDataForm* form_ = nullptr;
};
