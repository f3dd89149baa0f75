#include "controls/CellPainters.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>

#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"

using namespace CellPainters;

namespace {

constexpr QRgb kCanvas = 0xFFFF00FF;  // magenta: what no painter draws

QImage Canvas(int width = 60, int height = 40) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(kCanvas);
    return image;
}

template <typename Paint>
QImage Painted(Paint paint, int width = 60, int height = 40) {
    QImage image = Canvas(width, height);
    QPainter painter(&image);
    paint(painter);
    return image;
}

// The bounding box of the pixels that differ from the canvas colour.
QRect DrawnBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != kCanvas) box |= QRect(x, y, 1, 1);
    return box;
}

const TImageList& Phases() {
    return TImageList::ForName(TImageListId::ilPhases);
}

}  // namespace

class CellPaintersTest : public QObject {
    Q_OBJECT

private slots:
    void plainCellFillsAndOutlinesInsideTheRectangle() {
        const QRect rect(10, 10, 20, 12);
        const QImage image =
            Painted([&](QPainter& p) { PlainCell(p, rect, kLightYellow, kBorderColour); });
        QCOMPARE(DrawnBox(image), rect);
        for (QPoint edge : {rect.topLeft(), rect.bottomRight(), QPoint(20, 10), QPoint(29, 15)})
            QCOMPARE(QColor(image.pixel(edge)), kBorderColour);
        QCOMPARE(QColor(image.pixel(11, 11)), kLightYellow);
        QCOMPARE(QColor(image.pixel(28, 20)), kLightYellow);
    }

    void widenedNeighboursShareOneOutline() {
        const QRect left(0, 0, 20, 18), right(20, 0, 20, 18);
        const QImage image = Painted([&](QPainter& p) {
            PlainCell(p, WidenForOutline(left, false, true), kLightBlue);
            PlainCell(p, WidenForOutline(right, true, true), kLightBlue);
        });
        // One line at x = 20 between the cells, and the grid ends with a complete outline.
        QCOMPARE(QColor(image.pixel(20, 9)), kBorderColour);
        QCOMPARE(QColor(image.pixel(19, 9)), kLightBlue);
        QCOMPARE(QColor(image.pixel(21, 9)), kLightBlue);
        QCOMPARE(QColor(image.pixel(39, 9)), kBorderColour);
        QCOMPARE(QColor(image.pixel(30, 17)), kBorderColour);
        QCOMPARE(image.pixel(40, 9), kCanvas);
    }

    void widenForOutlineKeepsTheLastColumnAndRow() {
        const QRect cell(5, 5, 10, 10);
        QCOMPARE(WidenForOutline(cell, false, false), QRect(5, 5, 11, 11));
        QCOMPARE(WidenForOutline(cell, true, false), QRect(5, 5, 10, 11));
        QCOMPARE(WidenForOutline(cell, false, true), QRect(5, 5, 11, 10));
        QCOMPARE(WidenForOutline(cell, true, true), cell);
    }

    void framedCellLeavesTheInsideAlone() {
        const QRect rect(5, 5, 10, 10);
        const QImage image = Painted([&](QPainter& p) { FramedCell(p, rect, Qt::blue); });
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(14, 14)), QColor(Qt::blue));
        QCOMPARE(image.pixel(10, 10), kCanvas);
    }

    void selectedCellHasALightTopLeftAndADarkBottomRight() {
        const QRect rect(10, 10, 20, 12);  // right 29, bottom 21
        const QImage image = Painted([&](QPainter& p) { SelectedCell(p, rect, kLightYellow); });
        const QColor fill = Desaturate(kLightYellow);
        const QColor light = ScaleColour(fill, 31, 20), dark = ScaleColour(fill, 20, 31);
        QCOMPARE(DrawnBox(image), rect);
        QCOMPARE(QColor(image.pixel(10, 10)), kHighlightColour);
        QCOMPARE(QColor(image.pixel(29, 21)), kHighlightColour);
        QCOMPARE(QColor(image.pixel(11, 11)), light);  // top-left corner of the bevel
        QCOMPARE(QColor(image.pixel(11, 20)), light);  // the left edge runs to the bottom
        QCOMPARE(QColor(image.pixel(27, 11)), light);
        QCOMPARE(QColor(image.pixel(28, 11)), dark);  // the right edge starts at the top
        QCOMPARE(QColor(image.pixel(28, 20)), dark);
        QCOMPARE(QColor(image.pixel(12, 20)), dark);
        QCOMPARE(QColor(image.pixel(15, 15)), fill);
        QVERIFY(light.lightness() > fill.lightness() && dark.lightness() < fill.lightness());
    }

    void selectedWhiteCellStaysWhite() {
        const QImage image =
            Painted([&](QPainter& p) { SelectedCell(p, QRect(0, 0, 20, 20), Qt::white); });
        QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::white));
    }

    void centredTextIsCentredAndLeavesTheFontAlone() {
        const QRect rect(0, 0, 60, 40);
        QFont font;
        font.setPixelSize(14);
        font.setStyleStrategy(QFont::NoAntialias);
        QImage image = Canvas();
        QPainter painter(&image);
        const QFont before = painter.font();
        CentredText(painter, font, "III", rect, Qt::red);
        QCOMPARE(painter.font(), before);
        painter.end();
        const QRect box = DrawnBox(image);
        QVERIFY(!box.isEmpty());
        QVERIFY(qAbs(box.center().x() - rect.center().x()) <= 2);
        QVERIFY(qAbs(box.center().y() - rect.center().y()) <= 3);
        QCOMPARE(QColor(image.pixel(box.center())), QColor(Qt::red));
    }

    void imagesArePlacedByTheRectangle_data() {
        QTest::addColumn<int>("margin");
        QTest::addColumn<QRect>("expected");
        // rect (4, 4, 40, 20), image 16 x 16: centred at (16, 6); right-aligned at the margin.
        QTest::newRow("centred") << INT_MIN << QRect(16, 6, 16, 16);
        QTest::newRow("right, margin 3") << 3 << QRect(25, 6, 16, 16);
        QTest::newRow("right, margin -5") << -5 << QRect(33, 6, 16, 16);
    }
    void imagesArePlacedByTheRectangle() {
        QFETCH(int, margin);
        QFETCH(QRect, expected);
        const QRect rect(4, 4, 40, 20);
        const QImage image = Painted([&](QPainter& p) {
            if (margin == INT_MIN)
                CentredImage(p, Phases(), PhaseImages::Closed, rect);
            else
                RightImage(p, Phases(), PhaseImages::Closed, rect, margin);
        });
        // The phase pictures are opaque, so the whole square is drawn.
        QCOMPARE(DrawnBox(image), expected);
    }

    void stretchedImageCoversTheRectangle() {
        const QRect rect(2, 2, 43, 16);
        const QImage image =
            Painted([&](QPainter& p) { StretchedImage(p, Phases(), PhaseImages::Closed, rect); });
        QCOMPARE(DrawnBox(image), rect);
        QCOMPARE(QColor(image.pixel(rect.center())).red(), 0xE0);
    }

    void stretchedImageFlattensTransparencyOntoWhite() {
        const TImageList& lamps = TImageList::ForName(TImageListId::ilTrends);
        const QImage image = Painted([&](QPainter& p) {
            StretchedImage(p, lamps, TrendsImages::LampFirst, QRect(0, 0, 32, 32));
        });
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
    }

    void negativeIndexDrawsNothing() {
        const QRect rect(0, 0, 40, 20);
        const QImage image = Painted([&](QPainter& p) {
            CentredImage(p, Phases(), -1, rect);
            RightImage(p, Phases(), -1, rect, 3);
            StretchedImage(p, Phases(), -1, rect);
        });
        QVERIFY(DrawnBox(image).isEmpty());
    }

    void headerCellsOfLaterColumnsStartOnePixelLeft() {
        const QRect rect(20, 0, 30, 19);
        QFont font;
        const QImage first = Painted([&](QPainter& p) { HeaderCell(p, rect, "", font, true); });
        const QImage later = Painted([&](QPainter& p) { HeaderCell(p, rect, "", font, false); });
        QCOMPARE(DrawnBox(first), rect);
        QCOMPARE(DrawnBox(later), rect.adjusted(-1, 0, 0, 0));
        QCOMPARE(QColor(first.pixel(30, 10)), kMainWindowColour);
        QCOMPARE(QColor(first.pixel(20, 10)), kBorderColour);
    }
};

QTEST_MAIN(CellPaintersTest)
#include "CellPaintersTest.moc"
