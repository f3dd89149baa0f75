/*
 * Starts the editor. --help and --version are answered before any Qt application exists. The
 * scheme demo is started before the remaining options are parsed. The screenshot options are then
 * taken out of the arguments and checked, the startup data is loaded, and the main form opens the
 * command-line project. An interactive run ends in the event loop. A screenshot run uses console
 * dialogs, may open the diagram or scheme window, grabs the chosen window into a file, and exits
 * with 1 if any error was shown. The one dialogs object chosen early serves the application,
 * startup errors, the main form and the scheme window.
 */
#include "controls/Screenshot.h"
#include "editor/windows/AboutForm.h"
#include "editor/windows/DiagramForm.h"
#include "editor/document/EditorSelection.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/GuardedApplication.h"
#include "editor/frame/MainForm.h"
#include "editor/scheme/SchemeForm.h"
#include "editor/frame/SchemeWindow.h"
#include "editor/common/UserDialogs.h"
#include "platform/Beep.h"
#include "platform/Exception.h"
#include "platform/ProgramFolder.h"
#include "scheme/SchemeDemo.h"
#include "startup/Startup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <cstdio>
#include <initializer_list>

namespace {

// An option with a value, taken out of the arguments so that the project file is still the
// first of the others; empty when it is not there.
QString TakeOption(QStringList& arguments, const QString& option) {
    const int at = arguments.indexOf(option);
    // at < 1 rejects both an absent option (-1) and index 0, the program path. An option that
    // comes last has no value, so it is left in the list and yields empty.
    if (at < 1 || at + 1 >= arguments.size()) return {};
    const QString value = arguments.at(at + 1);
    // Removes the option and its value so that the project path moves up. For example, "zmr3
    // --page 3 p.ZMR" leaves p.ZMR at index 1.
    arguments.remove(at, 2);
    return value;
}

const char* const kUsage =
    "Usage: zmr3 [PROJECT.ZMR] [--screenshot FILE [--page N] [--window main|diagram|scheme]\n"
    "            [--row N] [--phase N]]\n"
    "  PROJECT.ZMR        the project to open at start\n"
    "  --screenshot FILE  save a picture of the main window into FILE (PNG) as soon as it\n"
    "                     is shown, and exit; errors go to standard error and the exit\n"
    "                     status is then 1\n"
    "  --page N           the page the main window shows (0 to 11)\n"
    "  --window NAME      the window to picture: main (the default), diagram or scheme\n"
    "  --row N            the signal row (from 1) the scheme window focuses\n"
    "  --phase N          the work phase (from 1) the scheme window shows\n"
    "  --scheme-demo      show the scheme canvas alone with sample trajectories\n"
    "  --version          show the version, the one the About box shows\n"
    "  --help             show this text\n";

// Looked for before the application starts, so that it works without a display.
bool HasArgument(int argc, char* argv[], std::initializer_list<const char*> names) {
    // Starts at 1 to skip the program path. Only whole arguments match, wherever they stand in the
    // list.
    for (int i = 1; i < argc; ++i) {
        for (const char* name : names)
            if (QByteArray(argv[i]) == name) return true;
    }
    return false;
}

// The platform's dialogs speak Russian, as the program does.
void InstallTranslation(QApplication& app) {
    // The translator is parented to the application, which deletes it. It is installed only if
    // Qt's base translation loads from Qt's translations folder; otherwise the platform dialogs
    // keep their built-in texts.
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char* argv[]) {
    if (HasArgument(argc, argv, {"--help", "-h"})) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (HasArgument(argc, argv, {"--version"})) {
        std::printf("zmr3 %s\n", qPrintable(TAbout::Version()));
        return 0;
    }
    TGuardedApplication app(argc, argv);
    QApplication::setApplicationName(TMainForm::ApplicationTitle());
    Beep::SetHandler([] { QApplication::beep(); });
    // The demo returns before translation and option checking, so its arguments are never measured
    // against the usage.
    if (WantsSchemeDemo(QApplication::arguments())) return RunSchemeDemo(QApplication::arguments());
    InstallTranslation(app);

    QStringList arguments = QApplication::arguments();
    // All five options come out of one copy of the arguments. Whatever is left after the removals
    // supplies the project path.
    const QString screenshot = TakeOption(arguments, QStringLiteral("--screenshot"));
    const QString pageOption = TakeOption(arguments, QStringLiteral("--page"));
    const QString windowOption = TakeOption(arguments, QStringLiteral("--window"));
    const QString rowOption = TakeOption(arguments, QStringLiteral("--row"));
    const QString phaseOption = TakeOption(arguments, QStringLiteral("--phase"));
    bool pageValid = true;
    // The value -1 for the page, or 0 for the row and phase, means the option was not given. Pages
    // count from 0; rows and phases count from 1.
    const int page = pageOption.isEmpty() ? -1 : pageOption.toInt(&pageValid);
    bool rowValid = true;
    const int row = rowOption.isEmpty() ? 0 : rowOption.toInt(&rowValid);
    bool phaseValid = true;
    const int phase = phaseOption.isEmpty() ? 0 : phaseOption.toInt(&phaseValid);
    // The empty string accepts --window left out, which pictures the main window.
    const QStringList windows = {QString(), QStringLiteral("main"), QStringLiteral("diagram"),
                                 QStringLiteral("scheme")};
    // A page given must be one of the pages: -1 would quietly show the start page.
    const bool pageInRange = pageOption.isEmpty() || (page >= 0 && page < kPageCount);
    // Any bad value exits with status 2 before anything is loaded or shown.
    if (!pageValid || !pageInRange || !windows.contains(windowOption) || !rowValid || !phaseValid) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Only the first remaining argument is taken as the project; any others are ignored.
    const QString projectArgument = arguments.size() > 1 ? arguments.at(1) : QString();

    // A screenshot run is watched by nobody: no dialog may wait for a user.
    const bool unattended = !screenshot.isEmpty();
    // Both dialog objects live until main returns, so the reference stays valid. They are chosen
    // before TStartup::Run so that even a startup failure goes through the console dialogs in a
    // screenshot run.
    TQtUserDialogs platformDialogs;
    TConsoleUserDialogs consoleDialogs;
    TUserDialogs& dialogs =
        unattended ? static_cast<TUserDialogs&>(consoleDialogs) : platformDialogs;
    app.SetDialogs(&dialogs);

    // It is default-constructed outside the try block so that it outlives it.
    TStartup startup;
    try {
        startup = TStartup::Run(ProgramFolder::Path());
    } catch (const Exception& e) {
        dialogs.ShowError(nullptr, EditorTexts::ErrorCaption(), e.Message());
        return 1;
    }
    // A damaged value of the configuration is said, and the program runs on its default.
    if (!startup.Config.Problems.isEmpty()) {
        const QString problems = startup.Config.Problems.join(QLatin1Char('\n'));
        if (unattended)
            std::fprintf(stderr, "%s\n", problems.toUtf8().constData());
        else
            QMessageBox::warning(nullptr, TMainForm::ApplicationTitle(), problems);
    }

    // The scheme window takes the main form, which therefore must exist first. The project is
    // opened once both exist and before the form is shown.
    TMainForm mainForm(startup, dialogs, projectArgument);
    TSchemeWindow scheme(mainForm, dialogs);
    mainForm.OpenCommandLineProject();
    mainForm.show();
    if (page >= 0) mainForm.actGeneralExecute(page);
    // The 1-based options become 0-based indices: --row 1 selects signal row 0, and --phase 2
    // shows work phase 1.
    if (row > 0) mainForm.SchemeView().SelectSignalRow(row - 1);
    if (phase > 0)
        mainForm.SchemeView().ShowPhase(
            TEditorSelection::PhaseAt(mainForm.Project().Phases().WorkList(), phase - 1));
    // Page, row and phase apply to interactive runs too; only the window choice and the grab
    // belong to screenshot runs.
    if (!unattended) return QApplication::exec();
    QWidget* pictured = &mainForm;
    if (windowOption == QLatin1String("diagram")) {
        mainForm.actDiagramExecute();
        pictured = mainForm.DiagramForm();
    } else if (windowOption == QLatin1String("scheme")) {
        mainForm.actSchemeExecute();
        pictured = scheme.Form();
    }
    const int grabbed = RunAndGrab(*pictured, screenshot);
    // A grab that succeeded still exits with 1 if any error dialog was shown along the way.
    return consoleDialogs.ErrorShown() ? 1 : grabbed;
}
