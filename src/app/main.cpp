#include "app/Startup.h"
#include "controls/Screenshot.h"
#include "editor/EditorTexts.h"
#include "editor/MainForm.h"
#include "editor/UserDialogs.h"
#include "platform/Exception.h"
#include "platform/ProgramFolder.h"
#include "scheme/SchemeDemo.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace {

// `--screenshot FILE` grabs the main window into FILE once it is shown and ends the program;
// it is taken out of the arguments, so the project file is still the first of the others.
QString TakeScreenshotOption(QStringList& arguments) {
    const int at = arguments.indexOf(QStringLiteral("--screenshot"));
    if (at < 1 || at + 1 >= arguments.size()) return {};
    const QString file = arguments.at(at + 1);
    arguments.remove(at, 2);
    return file;
}

// The platform's dialogs speak Russian, as the program does.
void InstallTranslation(QApplication& app) {
    auto* translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(TMainForm::ApplicationTitle());
    if (WantsSchemeDemo(QApplication::arguments())) return RunSchemeDemo(QApplication::arguments());
    InstallTranslation(app);

    QStringList arguments = QApplication::arguments();
    const QString screenshot = TakeScreenshotOption(arguments);
    const QString projectArgument = arguments.size() > 1 ? arguments.at(1) : QString();

    TStartup startup;
    try {
        startup = TStartup::Run(ProgramFolder::Path());
    } catch (const Exception& e) {
        QMessageBox::critical(nullptr, EditorTexts::ErrorCaption(), e.Message());
        return 1;
    }

    TQtUserDialogs dialogs;
    TMainForm mainForm(startup, dialogs, projectArgument);
    mainForm.OpenCommandLineProject();
    mainForm.show();
    if (!screenshot.isEmpty()) return RunAndGrab(mainForm, screenshot);
    return QApplication::exec();
}
