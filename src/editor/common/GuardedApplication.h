#pragma once

#include <QApplication>

class TUserDialogs;

// The desktop program's application object. An exception that a handler of any window lets
// through is shown to the user here and goes no further: one that left the event loop would end
// the program and lose the user's unsaved work.
class TGuardedApplication : public QApplication {
public:
    TGuardedApplication(int& argc, char** argv);

    // Where the messages go; until set, to standard error.
    void SetDialogs(TUserDialogs* dialogs) { dialogs_ = dialogs; }

    bool notify(QObject* receiver, QEvent* event) override;

private:
    void ShowError(const QString& text);

    TUserDialogs* dialogs_ = nullptr;
};
