#include "app/Startup.h"
#include "editor/MainForm.h"
#include "platform/Exception.h"
#include "platform/ProgramFolder.h"
#include "scheme/SchemeDemo.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(TMainForm::ApplicationTitle());
    if (WantsSchemeDemo(QApplication::arguments()))
        return RunSchemeDemo(QApplication::arguments());

    TStartup startup;
    try {
        startup = TStartup::Run(ProgramFolder::Path());
    } catch (const Exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("Ошибка"), e.Message());
        return 1;
    }

    TMainForm mainForm(startup);
    mainForm.show();
    return app.exec();
}
