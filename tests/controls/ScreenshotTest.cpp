#include "controls/Screenshot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

namespace {

// Paints stripes of three colours and counts its paints.
class TStripes : public QWidget {
public:
    int Paints = 0;

protected:
    void paintEvent(QPaintEvent*) override {
        ++Paints;
        QPainter painter(this);
        const QColor colours[] = {QColor(200, 30, 30), QColor(30, 160, 30), QColor(20, 20, 220)};
        for (int i = 0; i < 3; ++i)
            painter.fillRect(0, i * height() / 3, width(), height() / 3 + 1, colours[i]);
        painter.setPen(Qt::black);
        painter.drawLine(0, 0, width() - 1, height() - 1);
    }
};

}  // namespace

class ScreenshotTest : public QObject {
    Q_OBJECT

private slots:
    // The file holds what the window's first paint drew, and the window is not painted again
    // for it.
    void theScreenshotIsTheFirstPaint() {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("shot.png"));
        TStripes window;
        window.resize(120, 90);
        QCOMPARE(RunAndGrab(window, file), 0);
        QCOMPARE(window.Paints, 1);
        const QImage saved(file);
        QCOMPARE(saved.size(), QSize(120, 90));
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 window.grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(ScreenshotTest)
#include "ScreenshotTest.moc"
