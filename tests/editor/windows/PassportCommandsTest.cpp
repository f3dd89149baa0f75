// The editor's "Паспорт объекта…": the file chosen in the dialog gets the open project's
// passport, a broken template is reported and the built-in one used, and the print preview's
// printer gets its pages.
#include "editor/windows/PassportCommands.h"
#include "model/Project.h"

#include "FakeDialogs.h"
#include "ProjectFixture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

// Each commands object gets the project callback, cross.ZMR in the temporary folder as the project
// file, fake dialogs and default check settings. It also gets that same folder, where the first
// test puts passport.html, and TakeTypedValues as the typed-value hook.
class PassportCommandsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TPassportCommands> Commands() {
        return std::make_unique<TPassportCommands>(
            window_, [this]() -> const TProject& { return *project_; },
            [this] { return dir_.filePath(QStringLiteral("cross.ZMR")); }, dialogs_,
            TCheckSettings{}, dir_.path(), [this] { TakeTypedValues(); });
    }

    // Stands for the main window's open cell editor: the value typed into P1's Tmin is taken.
    void TakeTypedValues() {
        // A typed Tmin of 0 means nothing is typed; any other value is stored as uint8_t on the
        // first working phase.
        if (typedTmin_ > 0) project_->Phases().WorkList().First()->SetTmin(uint8_t(typedTmin_));
    }

    QString ReadText(const QString& name) {
        // The open result is not checked, so a missing file reads as empty text and the contains
        // checks fail instead.
        QFile file(dir_.filePath(name));
        file.open(QIODevice::ReadOnly);
        return QString::fromUtf8(file.readAll());
    }

    QTemporaryDir dir_;
    QWidget window_;
    TFakeDialogs dialogs_;
    std::unique_ptr<TProject> project_;
    int typedTmin_ = 0;

private slots:
    void init() {
        dialogs_ = TFakeDialogs();
        typedTmin_ = 0;
        project_ = std::make_unique<TProject>();
        project_->SetName(QStringLiteral("Площадь"));
        BuildWorkedExample(*project_);
    }

    // The template's unknown placeholder is reported in one error, yet the page still gets the
    // project name, Ф1's Tmin of 10 and the project file name. The save dialog proposes cross.pdf
    // next to cross.ZMR.
    void chosenPageGetsThePassportAndABrokenTemplateIsReported() {
        QFile broken(dir_.filePath(QStringLiteral("passport.html")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("<p>{{unknown}}</p>");
        broken.close();
        const auto commands = Commands();
        dialogs_.saveAnswers << dir_.filePath(QStringLiteral("sheet.html"));
        commands->WriteAction()->trigger();
        QCOMPARE(dialogs_.saveSpecs.size(), 1);
        QCOMPARE(dialogs_.saveSpecs[0].FileName, dir_.filePath(QStringLiteral("cross.pdf")));
        const QString page = ReadText(QStringLiteral("sheet.html"));
        QVERIFY(page.contains(QStringLiteral("Площадь")));
        QVERIFY(page.contains(QStringLiteral("<th>Ф1</th><td>10</td>")));
        QVERIFY(page.contains(QStringLiteral("cross.ZMR")));
        QCOMPARE(dialogs_.errors.size(), 1);
        QVERIFY2(dialogs_.errors[0].text.contains(QStringLiteral("{{unknown}}")),
                 qPrintable(dialogs_.errors[0].text));
    }

    void valueBeingTypedIsInThePassport() {
        // The 17 set here is taken through the hook when the action runs, replacing the example's
        // Tmin of 10 in the page.
        typedTmin_ = 17;
        const auto commands = Commands();
        dialogs_.saveAnswers << dir_.filePath(QStringLiteral("typed.html"));
        commands->WriteAction()->trigger();
        QVERIFY(ReadText(QStringLiteral("typed.html"))
                    .contains(QStringLiteral("<th>Ф1</th><td>17</td>")));
    }

    // The file type chosen names the paper, and is offered first the next time.
    void pdfTypeChoosesThePaper() {
        const auto commands = Commands();
        // The first save picks the A3 filter and the second the A4 one. Each dialog is offered the
        // filter chosen the previous time, starting from A4. The MediaBox sizes are A3 and A4 in
        // PDF points.
        dialogs_.saveAnswers << dir_.filePath(QStringLiteral("a3.pdf"))
                             << dir_.filePath(QStringLiteral("a4.pdf"));
        dialogs_.saveFilterAnswers << QStringLiteral("Документ PDF, листы A3 (*.pdf)")
                                   << QStringLiteral("Документ PDF, листы A4 (*.pdf)");
        commands->WriteAction()->trigger();
        commands->WriteAction()->trigger();
        QCOMPARE(dialogs_.saveSpecs.size(), 2);
        QCOMPARE(dialogs_.saveSpecs[0].SelectedFilter, QStringLiteral("Документ PDF, листы A4 (*.pdf)"));
        QCOMPARE(dialogs_.saveSpecs[1].SelectedFilter, QStringLiteral("Документ PDF, листы A3 (*.pdf)"));
        QVERIFY(dialogs_.saveSpecs[0].Filter.contains(dialogs_.saveSpecs[1].SelectedFilter));
        QVERIFY(ReadText(QStringLiteral("a3.pdf")).contains(QStringLiteral("/MediaBox [0 0 842.000000 1191.000000]")));
        QVERIFY(ReadText(QStringLiteral("a4.pdf")).contains(QStringLiteral("/MediaBox [0 0 595.000000 842.000000]")));
    }

    void cancelledDialogWritesNothing() {
        const QStringList before = QDir(dir_.path()).entryList(QDir::Files);
        const auto commands = Commands();
        // With no save answer queued the dialog is cancelled: the folder's files stay the same and
        // no error is shown.
        commands->WriteAction()->trigger();
        QCOMPARE(QDir(dir_.path()).entryList(QDir::Files), before);
        QVERIFY(dialogs_.errors.isEmpty());
    }

    // On the printer's paper: A3 stays A3.
    void printerGetsThePages() {
        // The printer is set to A3 PDF output before PaintOn, and the written file keeps that page
        // size.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir_.filePath(QStringLiteral("printed.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A3));
        Commands()->PaintOn(printer);
        QFile printed(dir_.filePath(QStringLiteral("printed.pdf")));
        QVERIFY(printed.open(QIODevice::ReadOnly));
        const QByteArray bytes = printed.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        QVERIFY(bytes.contains("/MediaBox [0 0 842.000000 1191.000000]"));
    }
};

QTEST_MAIN(PassportCommandsTest)
#include "PassportCommandsTest.moc"
