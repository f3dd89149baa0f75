// The yardstick of the main window's start: a blank Qt window of the main window's size, shown
// and saved the way `zmr3 --screenshot` saves (`blank_window --screenshot FILE`).
#include "controls/Screenshot.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    QWidget window;
    window.resize(757, 479);
    return RunAndGrab(window, arguments.value(arguments.indexOf(QStringLiteral("--screenshot")) + 1));
}
