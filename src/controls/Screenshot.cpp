#include "controls/Screenshot.h"

#include "platform/Exception.h"
#include "platform/FileWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// The picture as PNG bytes, written through the program's one file-writing routine.
bool SaveGrab(QWidget& window, const QString& file) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!window.grab().save(&buffer, "PNG")) return false;
    try {
        FileWriter::WriteFile(file, png);
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return false;
    }
    return true;
}

}  // namespace

int RunAndGrab(QWidget& window, const QString& file) {
    int result = 0;
    QTimer::singleShot(500, &window, [&window, file, &result] {
        if (!SaveGrab(window, file)) result = 1;
        QApplication::quit();
    });
    QApplication::exec();
    return result;
}
