// The scheme window's printable phase scheme: every phase under its title, the pages the width of
// the paper and cut between rows of pictures.
#include "editor/scheme/PhaseSchemePrint.h"
#include "model/Project.h"

#include "ProjectFixture.h"

#include <QAction>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class PhaseSchemePrintTest : public QObject {
    Q_OBJECT

private slots:
    void everyPhaseIsOnTheSheets() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        TProject project;
        project.SetName(QStringLiteral("Площадь"));
        const WorkedExample example = BuildWorkedExample(project);
        AddTrajectories(project, example);
        // Twelve work phases: four rows of three pictures, more than an A4 page holds.
        for (int p = 3; p <= 12; ++p) project.Phases().WorkList().Append(false)->SetTmin(uint8_t(p));
        QWidget window;
        TPhaseSchemePrint print(window, [&project]() -> const TProject& { return project; });
        QCOMPARE(print.PrintAction()->text(), QStringLiteral("Печать схемы пофазного разъезда…"));

        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("phases.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        const int pages = print.PaintOn(printer);
        QCOMPARE(pages, 2);

        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {dir.filePath(QStringLiteral("phases.pdf")), QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(60000));
        const QStringList sheets =
            QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QLatin1Char('\f'));
        QVERIFY(sheets.size() >= pages);
        QVERIFY(sheets[0].contains(QStringLiteral("Площадь — схема пофазного разъезда")));
        QVERIFY(sheets[0].contains(QStringLiteral("Ф1 (Tmin 10 с)")));
        QVERIFY(sheets[0].contains(QStringLiteral("Ф2 (Tmin 10 с)")));
        // A row of pictures is never cut: the last row begins the second page whole.
        QVERIFY(!sheets[0].contains(QStringLiteral("Ф10 (Tmin 10 с)")));
        QVERIFY(sheets[1].contains(QStringLiteral("Ф10 (Tmin 10 с)")));
        QVERIFY(sheets[1].contains(QStringLiteral("Ф12 (Tmin 12 с)")));
        // Phases without trajectories say so.
        QVERIFY(sheets[1].contains(QStringLiteral("траекторий нет")));
    }
};

QTEST_MAIN(PhaseSchemePrintTest)
#include "PhaseSchemePrintTest.moc"
