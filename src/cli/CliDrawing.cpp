// The commands that draw, built into the drawing library (`zmr3-draw`) with Qt's GUI libraries,
// so that no other command of the tool loads them.
#include "cli/CliMain.h"
#include "cli/CycleChoice.h"
#include "diagram/DiagramFile.h"
#include "diagram/DiagramPainter.h"
#include "model/CycleTimeline.h"
#include "passport/PassportBuilder.h"
#include "passport/PassportFile.h"
#include "passport/PassportPages.h"
#include "passport/PassportTemplate.h"
#include "platform/Exception.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/SystemError.h"
#include "pngfile/PngFile.h"
#include "scheme/PhaseScheme.h"
#include "scheme/SchemePainting.h"
#include "startup/Startup.h"

#include <QDate>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cerrno>
#include <cstdio>
#include <optional>

namespace {

// The project name, the cycle, the list when it is a call list, and the cycle time.
QString DiagramCaption(const TProject& project, const TCycleChoice& choice,
                       const TCycleTimeline& timeline) {
    // A project "A" in cycle "2" on the work list, with a 90-second timeline, gives "A — 2, 90 с".
    QString caption = QStringLiteral("%1 — %2").arg(project.Name(), choice.CycleName);
    // Only the two call lists add a suffix; the work list and an empty name leave the caption as
    // it is.
    if (choice.ListName == QLatin1String("call1")) caption += QStringLiteral(", ТВП1");
    if (choice.ListName == QLatin1String("call2")) caption += QStringLiteral(", ТВП2");
    return caption + QStringLiteral(", %1 с").arg(timeline.TotalSeconds());
}

// The format is taken from the -o name and checked before the project is read, so a wrong
// extension fails without loading anything. The cycle and list options go unchanged to
// TCycleChoice, whose List is dereferenced to build the timeline.
int DrawDiagram(TCommandContext& context) {
    const QString file = context.options[QStringLiteral("o")];
    const std::optional<DiagramFile::TFormat> format = DiagramFile::FormatOf(file);
    if (!format)
        throw Exception(
            QStringLiteral("zmr3-cli: диаграмма пишется в файл .svg, .png или .pdf, а не %1")
                .arg(file));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const TCycleChoice choice =
        TCycleChoice::From(*project, OptionValue(context, "cycle"), OptionValue(context, "list"));
    const TCycleTimeline timeline(*choice.List, choice.Cycle);
    // The caption's total seconds and the picture come from the same timeline object.
    const TDiagramPainter diagram(timeline, DiagramCaption(*project, choice, timeline));
    FileWriter::WriteFile(file,
                          DiagramFile::Render(diagram, *format, QStringLiteral("Диаграмма цикла")));
    ReportWritten(context, file);
    return 0;
}

// The phase scheme of movements, three pictures to a row, each twice the canvas's size.
QByteArray PhaseSchemeFile(const TProject& project, DiagramFile::TFormat format) {
    const PhaseScheme::TSheet sheet(
        PhaseScheme::Build(project, QGuiApplication::font()),
        QStringLiteral("%1 — схема пофазного разъезда").arg(project.Name()), 3, 2);
    // The lambda holds the sheet by reference, which stays valid because Render returns before the
    // sheet goes out of scope.
    return DiagramFile::Render(
        sheet.Size(), [&sheet](QPainter& painter) { sheet.Paint(painter); }, format,
        QStringLiteral("Схема пофазного разъезда"));
}

// The extension is checked only with --phases. Without it the plan is always encoded as PNG,
// whatever the name ends in, and `format` is not read.
int WritePlan(TCommandContext& context) {
    const QString file = context.options[QStringLiteral("o")];
    const bool phases = context.options.contains(QStringLiteral("phases"));
    const std::optional<DiagramFile::TFormat> format = DiagramFile::FormatOf(file);
    if (phases && !format)
        throw Exception(
            QStringLiteral("zmr3-cli: the phase scheme is written as .png, .svg or .pdf, not %1")
                .arg(file));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    if (phases) {
        FileWriter::WriteFile(file, PhaseSchemeFile(*project, *format));
    } else {
        const QImage picture =
            SchemePainting::RenderScheme(project->Scheme(), QGuiApplication::font());
        FileWriter::WriteFile(file, PngFile::Encode(picture));
    }
    ReportWritten(context, file);
    return 0;
}

// Target kind, target folder and paper are all checked before the project loads. A non-empty
// problem text from PassportFile::Write goes to the error stream, yet the main file is still
// reported and the status is 0.
int WritePassport(TCommandContext& context) {
    const QString target = context.options[QStringLiteral("o")];
    if (!PassportFile::KindOf(target))
        throw Exception(
            QStringLiteral(
                "zmr3-cli: паспорт пишется в файл .pdf, .html или в папку ПАПКА/, а не %1")
                .arg(target));
    // As every other command writes only into a folder that exists, the passport makes no
    // folder but its own (DIR/ itself, FILE_files/ beside FILE.html).
    const QString folderPart =
        QFileInfo(target.endsWith(QLatin1Char('/')) ? target.chopped(1) : target).path();
    // The trailing slash is cut first so that "out/pass/" yields "out"; a bare "p.pdf" yields ".",
    // the current folder.
    if (!QFileInfo(folderPart).isDir())
        throw Exception(
            FileWriter::WriteErrorMessage(target, SystemError::Text(ENOENT, QString())));
    // An absent --paper arrives empty and means A4.
    const QString paperName = OptionValue(context, "paper");
    const std::optional<QPageSize::PageSizeId> paper =
        PassportPages::PaperOf(paperName.isEmpty() ? QStringLiteral("A4") : paperName);
    if (!paper)
        throw Exception(QStringLiteral("zmr3-cli: паспорт печатается на листах A4 или A3, а не %1")
                            .arg(paperName));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    // Stamped with the bare file name of the first argument, the current date and the configured
    // check settings.
    const TPassport passport =
        Passport::Build(*project, {QFileInfo(context.args.first()).fileName(), QDate::currentDate(),
                                   context.startup.Config.CheckSettings()});
    const QString problem = PassportFile::Write(
        passport, target,
        ProgramFolder::FileIn(context.startup.ProgramFolder, PassportTemplate::FolderName()),
        *paper);
    if (!problem.isEmpty()) context.err << problem << '\n';
    ReportWritten(context, PassportFile::MainFile(target));
    return 0;
}

}  // namespace

// Looked up by name and called by the main program with its own argc and argv; returns the exit
// status from RunCli.
extern "C" Q_DECL_EXPORT int ZmrDrawingMain(int argc, char* argv[]) {
    // Fonts need a GUI application; the offscreen platform needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's notes on its platform (no runtime folder, no session) are not the tool's output.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        // Only critical and fatal messages reach standard error; debug, info and warning messages
        // are dropped.
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    // The platform variable above must be set before this object is made, because the object picks
    // its platform when constructed.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const TCommandRunners drawing = {{QStringLiteral("diagram"), DrawDiagram},
                                     {QStringLiteral("plan"), WritePlan},
                                     {QStringLiteral("passport"), WritePassport}};
    // The program name is dropped because RunCli expects the command first. Only the three drawing
    // runners are given; any other command runs with its own runner from the table.
    return RunCli(QCoreApplication::arguments().mid(1), ProgramFolder::Path(), out, err, drawing);
}
