#pragma once

#include "check/ProjectCheck.h"

#include <QObject>
#include <QPageSize>
#include <functional>

class QAction;
class QPrinter;
class QWidget;
class TProject;
class TUserDialogs;
struct TPassport;

// The editor's passport commands: "Паспорт объекта…" writes the passport where the user asks
// (a PDF on A4 or A3 sheets, or a web page, by the file type chosen), "Печать паспорта…" shows
// it in a print preview on the printer's paper (A3 when it is A3, else A4), from which Qt's
// print dialog prints it. Both first run `takeTypedValues`, so that a
// value still being typed in a cell is in the passport.
class TPassportCommands : public QObject {
    Q_OBJECT

public:
    TPassportCommands(QWidget& window, std::function<const TProject&()> project,
                      std::function<QString()> fileName, TUserDialogs& dialogs,
                      TCheckSettings settings, QString templateFolder,
                      std::function<void()> takeTypedValues);

    QAction* WriteAction() const { return actWrite_; }
    QAction* PrintAction() const { return actPrint_; }

    // Writes the passport of the open project; a problem is shown, never thrown.
    void Write(const QString& target, QPageSize::PageSizeId paper = QPageSize::A4);
    // The print preview's pages: the open project's passport on the printer.
    void PaintOn(QPrinter& printer);

private:
    TPassport Make() const;
    void actWriteExecute();
    void actPrintExecute();

    QWidget& window_;
    std::function<const TProject&()> project_;
    std::function<QString()> fileName_;
    TUserDialogs& dialogs_;
    TCheckSettings settings_;
    QString templateFolder_;
    std::function<void()> takeTypedValues_;
    // The paper chosen last, offered first the next time.
    QPageSize::PageSizeId paper_ = QPageSize::A4;
    QAction* actWrite_;
    QAction* actPrint_;
};
