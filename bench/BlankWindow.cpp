// The yardstick of the main window's start: a blank Qt window of the main window's size, shown
// and saved the way `zmr3 --screenshot` saves (`blank_window --screenshot FILE`). With `--text`
// the window shows one line of text, so that it too starts the font system, as any window with
// text must.
#include "controls/Screenshot.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.resize(757, 479);
    if (arguments.contains(QStringLiteral("--text")))
        (new QLabel(QStringLiteral("Конфигуратор контроллеров"), &window))->move(10, 10);
    return RunAndGrab(window, arguments.value(arguments.indexOf(QStringLiteral("--screenshot")) + 1));
}
