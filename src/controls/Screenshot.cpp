#include "controls/Screenshot.h"

#include "platform/Exception.h"
#include "platform/FileWriter.h"
#include "pngfile/PngFile.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

// What the window's first paint drew. The offscreen platform keeps each window's painted
// picture and hands it out as it stands; elsewhere the screen may show other windows over it,
// so the window is painted once more into a picture of its own.
QImage PaintedPicture(QWidget& window) {
    if (QGuiApplication::platformName() == QLatin1String("offscreen") && window.screen()) {
        const QPixmap painted = window.screen()->grabWindow(window.winId());
        if (painted.size() == window.size() * window.devicePixelRatio()) return painted.toImage();
    }
    return window.grab().toImage();
}

// The picture as PNG bytes, written through the program's one file-writing routine.
bool SaveGrab(QWidget& window, const QString& file) {
    const QByteArray png = PngFile::Encode(PaintedPicture(window));
    if (png.isEmpty()) return false;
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
