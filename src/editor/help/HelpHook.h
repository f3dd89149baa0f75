#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
class THelpForm;
class TUserDialogs;

// The program's help: Ctrl+H opens the guide's contents, F1 the topic of the control with the
// focus, Shift+F1 and then a click the topic of the clicked control. Watches the keys of every
// window of the application.
class THelpHook : public QObject {
    Q_OBJECT

public:
    THelpHook(const QString& guideFolder, TUserDialogs& dialogs, QWidget* owner);

    void ShowContents();
    // The topic of the control (its number or its parents'); the contents when it has none.
    void ShowTopicOf(QWidget* widget);
    // The next click names the control whose topic opens; Escape cancels.
    void BeginClickHelp();
    bool ClickHelpActive() const { return clickHelp_; }

    // The window, once a topic was shown; null before.
    THelpForm* Form() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowTopic(const QString& topic);
    void EndClickHelp();
    bool ClickHelpEvent(QObject* watched, QEvent* event);

    QString guideFolder_;
    TUserDialogs& dialogs_;
    QWidget* owner_;
    QPointer<THelpForm> form_;
    bool clickHelp_ = false;
};
