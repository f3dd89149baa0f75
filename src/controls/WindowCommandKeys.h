#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

// A window's command keys win over a text control's own use of them. A line edit claims
// Ctrl+Z, Ctrl+Y, Ctrl+Insert (copy), Ctrl+Delete (delete a word) and others for itself before
// any short-cut is looked up, so the window's undo or add command did nothing while a box or a
// spin held the focus. Installed once on the application, this takes those keys away from
// the focused control whenever an action of its window answers to them; keys without Ctrl or
// Alt (typing, Delete, arrows) stay the control's. An action that is disabled still takes its
// key: undo is disabled until the value being typed becomes a step, which `beforeCommand`
// makes it as the key goes down, before Qt looks for the action to run.
class TWindowCommandKeys : public QObject {
    Q_OBJECT

public:
    explicit TWindowCommandKeys(QObject* parent = nullptr,
                                std::function<void()> beforeCommand = {});
    ~TWindowCommandKeys() override;

    // Whether an action of the widget's window answers to the key.
    static bool IsWindowCommand(const QWidget* focus, const QKeyEvent& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> beforeCommand_;
};
