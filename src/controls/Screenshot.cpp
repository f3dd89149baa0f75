#include "controls/Screenshot.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int RunAndGrab(QWidget& window, const QString& file) {
    int result = 0;
    QTimer::singleShot(500, &window, [&window, file, &result] {
        if (!window.grab().save(file)) result = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}
