/*
 * Binds the passport's two window actions to the open project. Each run first calls
 * takeTypedValues, then Make builds a fresh passport from the project, file-name and settings
 * callbacks, so nothing from an earlier run is reused. Writing goes through the user's save dialog
 * and PassportFile::Write, and printing goes through a print preview that calls PaintOn for its
 * pages. paper_ carries the last PDF paper from one save to the next, and every failure ends in an
 * error dialog.
 */
#include "editor/windows/PassportCommands.h"

#include "editor/common/PrintPreview.h"
#include "editor/common/UserDialogs.h"
#include "passport/PassportBuilder.h"
#include "passport/PassportFile.h"
#include "passport/PassportPages.h"
#include "platform/Exception.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QWidget>

namespace {

QString Caption() {
    return QStringLiteral("Паспорт объекта");
}

// The save dialog's file types; a PDF's names its paper.
QString PdfFilter(QPageSize::PageSizeId paper) {
    return QStringLiteral("Документ PDF, листы %1 (*.pdf)").arg(QPageSize::name(paper));
}

}  // namespace

// The window is the QObject parent here and the parent of both actions, so they all live as long
// as it does; the object names let findChild find the actions.
TPassportCommands::TPassportCommands(QWidget& window, std::function<const TProject&()> project,
                                     std::function<QString()> fileName, TUserDialogs& dialogs,
                                     TCheckSettings settings, QString templateFolder,
                                     std::function<void()> takeTypedValues)
    : QObject(&window),
      window_(window),
      project_(std::move(project)),
      fileName_(std::move(fileName)),
      dialogs_(dialogs),
      settings_(settings),
      templateFolder_(std::move(templateFolder)),
      takeTypedValues_(std::move(takeTypedValues)) {
    actWrite_ = new QAction(QStringLiteral("Паспорт объекта…"), &window);
    actWrite_->setObjectName(QStringLiteral("actPassport"));
    actPrint_ = new QAction(QStringLiteral("Печать паспорта…"), &window);
    actPrint_->setObjectName(QStringLiteral("actPassportPrint"));
    connect(actWrite_, &QAction::triggered, this, &TPassportCommands::actWriteExecute);
    connect(actPrint_, &QAction::triggered, this, &TPassportCommands::actPrintExecute);
}

// An unsaved project is named by a placeholder and a saved one by its file name without the
// folder; the date is today's on every call.
TPassport TPassportCommands::Make() const {
    const QString file = fileName_();
    return Passport::Build(
        project_(), {file.isEmpty() ? QStringLiteral("(не сохранен)") : QFileInfo(file).fileName(),
                     QDate::currentDate(), settings_});
}

void TPassportCommands::actWriteExecute() {
    takeTypedValues_();
    TFileDialogSetup setup;
    setup.Title = Caption();
    setup.Filter = QStringList{PdfFilter(QPageSize::A4), PdfFilter(QPageSize::A3),
                               QStringLiteral("Веб-страница (*.html)")}
                       .join(QStringLiteral(";;"));
    // Preselects the PDF type of the paper chosen last, A4 until one is chosen.
    setup.SelectedFilter = PdfFilter(paper_);
    QString chosen;
    setup.ChosenFilter = &chosen;
    setup.DefaultSuffix = QStringLiteral("pdf");
    const QString file = fileName_();
    // A saved project suggests a PDF of the same base name in its own folder, e.g. a project file
    // crossing.prj gives crossing.pdf beside it.
    if (!file.isEmpty())
        setup.FileName = QFileInfo(file).dir().filePath(QFileInfo(file).completeBaseName() +
                                                        QStringLiteral(".pdf"));
    setup.OverwritePrompt = true;
    const QString target = dialogs_.SaveFileName(&window_, setup);
    if (target.isEmpty()) return;
    // chosen is compared with the filter texts themselves; the web page type matches neither, so
    // paper_ keeps its value.
    if (chosen == PdfFilter(QPageSize::A3)) paper_ = QPageSize::A3;
    if (chosen == PdfFilter(QPageSize::A4)) paper_ = QPageSize::A4;
    Write(target, paper_);
}

void TPassportCommands::Write(const QString& target, QPageSize::PageSizeId paper) {
    // PassportFile::Write reports some problems as returned text and others by throwing an
    // Exception; both end in the same error dialog.
    try {
        const QString problem = PassportFile::Write(Make(), target, templateFolder_, paper);
        if (!problem.isEmpty()) dialogs_.ShowError(&window_, Caption(), problem);
    } catch (const Exception& e) {
        dialogs_.ShowError(&window_, Caption(), e.Message());
    }
}

void TPassportCommands::PaintOn(QPrinter& printer) {
    // Any paper other than A3, including sizes that are neither A3 nor A4, is painted as A4.
    const bool a3 = printer.pageLayout().pageSize().id() == QPageSize::A3;
    PassportPages::Paint(Make(), printer, PassportPages::TLandscape::Turned,
                         a3 ? QPageSize::A3 : QPageSize::A4);
}

void TPassportCommands::actPrintExecute() {
    takeTypedValues_();
    ShowPrintPreview(window_, Caption(), [this](QPrinter& printer) { PaintOn(printer); });
}
