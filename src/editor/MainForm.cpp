#include "editor/MainForm.h"

#include "app/Startup.h"

TMainForm::TMainForm(TStartup& startup, QWidget* parent)
    : QMainWindow(parent), startup_(startup) {
    setWindowTitle(ApplicationTitle());
    resize(900, 600);
}

QString TMainForm::ApplicationTitle() { return QStringLiteral("Конфигуратор контроллеров ZMR"); }
