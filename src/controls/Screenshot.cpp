#include "controls/Screenshot.h"

#include "platform/Exception.h"
#include "platform/FileWriter.h"

#include <QApplication>
#include <QBuffer>
#include <QEvent>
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

// Grabs the window once its first paint has been handled, then ends the event loop.
class TGrabAfterPaint : public QObject {
public:
    TGrabAfterPaint(QWidget& window, QString file) : window_(window), file_(std::move(file)) {
        window.installEventFilter(this);
        // A window the platform never paints must not keep the program waiting for ever.
        QTimer::singleShot(kLongestWaitMs, this, [this] { Grab(); });
    }
    int Result() const { return result_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ && event->type() == QEvent::Paint && !scheduled_) {
            scheduled_ = true;
            QTimer::singleShot(0, this, [this] { Grab(); });
        }
        return false;
    }

private:
    static constexpr int kLongestWaitMs = 10000;

    void Grab() {
        if (done_) return;
        done_ = true;
        window_.removeEventFilter(this);
        result_ = SaveGrab(window_, file_) ? 0 : 1;
        QApplication::quit();
    }

    QWidget& window_;
    QString file_;
    bool scheduled_ = false;
    bool done_ = false;
    int result_ = 0;
};

}  // namespace

int RunAndGrab(QWidget& window, const QString& file) {
    TGrabAfterPaint grab(window, file);
    if (!window.isVisible()) window.show();
    window.update();
    QApplication::exec();
    return grab.Result();
}
