/*
 * Tests the CellPainters drawing functions by painting them onto an image filled with magenta and
 * inspecting the pixels. DrawnBox returns the bounding box of every pixel that changed, so a test
 * can tell exactly where a painter drew and that it drew nothing outside. Several cases compare a
 * painter's output with a reference drawn directly with a 0-width (cosmetic) pen, or with
 * QPainter::drawImage, including under translation and at device pixel ratio 2. Further cases
 * cover how WidenForOutline lets neighbouring cells share one outline, the bevel of a selected
 * cell, text and image placement, the stretched-image cache, and that a negative image index draws
 * nothing.
 */
#include "controls/CellPainters.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <functional>

#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"

using namespace CellPainters;

namespace {

// Any pixel of another colour counts as drawn by the painter under test.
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
    // Uniting with a null QRect yields the other rectangle. If nothing was drawn the box stays
    // null, so isEmpty is true and isValid is false.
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
    // The rectangle (10, 10, 20, 12) covers x 10–29 and y 10–21. (20, 10) lies on the top edge and
    // (29, 15) on the right edge. (11, 11) and (28, 20) are the corners just inside the outline.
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

    // Widening the left cell by one column makes it cover x 0–20, so its right outline falls on x
    // = 20, the right cell's left outline. The right cell is the last one and is not widened, so
    // its outline ends at x = 39 and x = 40 stays canvas.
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

    // The outline sets exactly the pixels a 1-px pen along the inside edge sets, wherever the
    // painter is moved to, and stays one device pixel thick on a scaled device.
    void outlineIsTheOnePixelPenOutline_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPoint>("offset");
        QTest::addColumn<qreal>("pixelRatio");
        QTest::newRow("cell") << QRect(10, 10, 20, 12) << QPoint() << 1.0;
        QTest::newRow("moved painter") << QRect(3, 4, 9, 7) << QPoint(17, 11) << 1.0;
        QTest::newRow("two pixels wide") << QRect(5, 5, 2, 9) << QPoint() << 1.0;
        QTest::newRow("one pixel") << QRect(5, 5, 1, 1) << QPoint() << 1.0;
        QTest::newRow("double-density device") << QRect(4, 4, 10, 8) << QPoint(2, 1) << 2.0;
    }
    // A 0-width pen is cosmetic, so it is one device pixel wide even at pixel ratio 2. For a 1×1
    // rectangle the reference draws nothing either, so the last check expects an empty box.
    void outlineIsTheOnePixelPenOutline() {
        QFETCH(QRect, rect);
        QFETCH(QPoint, offset);
        QFETCH(qreal, pixelRatio);
        const auto paint = [&](const std::function<void(QPainter&)>& outline) {
            QImage image = Canvas();
            image.setDevicePixelRatio(pixelRatio);
            QPainter painter(&image);
            painter.translate(offset);
            outline(painter);
            return image;
        };
        const QImage framed = paint([&](QPainter& p) { FramedCell(p, rect, kBorderColour); });
        const QImage pen = paint([&](QPainter& p) {
            p.setPen(QPen(kBorderColour, 0));
            p.drawRect(rect.adjusted(0, 0, -1, -1));
        });
        QCOMPARE(framed, pen);
        // A plain cell is its fill with the same outline, also under an antialiasing painter.
        const QImage plain = paint([&](QPainter& p) {
            p.setRenderHint(QPainter::Antialiasing);
            PlainCell(p, rect, kLightYellow, kBorderColour);
        });
        const QImage filled = paint([&](QPainter& p) {
            p.fillRect(rect, kLightYellow);
            p.setPen(QPen(kBorderColour, 0));
            p.drawRect(rect.adjusted(0, 0, -1, -1));
        });
        QCOMPARE(plain, filled);
        QCOMPARE(DrawnBox(framed).isValid(), rect.width() > 1);
    }

    // The first flag keeps the width and the second keeps the height. Otherwise the rectangle
    // grows by 1 px to reach the next cell's outline. A cell in both the last column and the last
    // row stays as it is.
    void widenForOutlineKeepsTheLastColumnAndRow() {
        const QRect cell(5, 5, 10, 10);
        QCOMPARE(WidenForOutline(cell, false, false), QRect(5, 5, 11, 11));
        QCOMPARE(WidenForOutline(cell, true, false), QRect(5, 5, 10, 11));
        QCOMPARE(WidenForOutline(cell, false, true), QRect(5, 5, 11, 10));
        QCOMPARE(WidenForOutline(cell, true, true), cell);
    }

    // A framed cell draws only the outline; the centre (10, 10) keeps the canvas colour.
    void framedCellLeavesTheInsideAlone() {
        const QRect rect(5, 5, 10, 10);
        const QImage image = Painted([&](QPainter& p) { FramedCell(p, rect, Qt::blue); });
        QCOMPARE(QColor(image.pixel(5, 5)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(14, 14)), QColor(Qt::blue));
        QCOMPARE(image.pixel(10, 10), kCanvas);
    }

    // The outer ring is the highlight colour, and the bevel ring at x 11/28 and y 11/20 comes
    // next. The light left edge runs down to y 20 and the light top edge stops at x 27. The dark
    // right edge runs from y 11, and the dark bottom edge starts at x 12. The fill is the
    // desaturated colour. Light multiplies each channel by 31/20 and dark by 20/31, each capped at
    // 255.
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

    // Desaturating white gives white, so the fill at the centre is unchanged.
    void selectedWhiteCellStaysWhite() {
        const QImage image =
            Painted([&](QPainter& p) { SelectedCell(p, QRect(0, 0, 20, 20), Qt::white); });
        QCOMPARE(QColor(image.pixel(10, 10)), QColor(Qt::white));
    }

    // The font has antialiasing off, so the drawn box is bounded by solid red pixels. The
    // painter's own font must be restored after drawing.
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
        // For the right-aligned rows: 4 + 40 − 16 − 3 = 25. A negative margin pushes the image
        // past the rectangle: 4 + 40 − 16 + 5 = 33, so the image ends at x 48, beyond the
        // rectangle's last column, 43.
        QTest::newRow("right, margin 3") << 3 << QRect(25, 6, 16, 16);
        QTest::newRow("right, margin -5") << -5 << QRect(33, 6, 16, 16);
    }
    void imagesArePlacedByTheRectangle() {
        QFETCH(int, margin);
        QFETCH(QRect, expected);
        const QRect rect(4, 4, 40, 20);
        const QImage image = Painted([&](QPainter& p) {
            // INT_MIN is not a margin; it selects CentredImage for the first data row.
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
        // Stretching fills exactly the rectangle, with no margin and no overflow.
        QCOMPARE(DrawnBox(image), rect);
        QCOMPARE(QColor(image.pixel(rect.center())).red(), 0xE0);
    }

    // A stretched picture is made once per size; it must be the painter's own stretching of
    // the flattened picture, wherever the cell lies and however the painter is moved.
    void stretchedImageIsThePaintersStretching_data() {
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QPointF>("offset");
        QTest::newRow("wide cell") << QRect(2, 2, 43, 16) << QPointF();
        QTest::newRow("narrow cell, moved") << QRect(7, 3, 13, 11) << QPointF(5, 9);
        QTest::newRow("natural size") << QRect(1, 1, 16, 16) << QPointF();
        // A fractional translation is included, so the cached picture must reproduce the painter's
        // sampling at a sub-pixel position too.
        QTest::newRow("half a pixel moved") << QRect(4, 4, 21, 13) << QPointF(0.5, 0.5);
    }
    void stretchedImageIsThePaintersStretching() {
        QFETCH(QRect, rect);
        QFETCH(QPointF, offset);
        const int index = PhaseImages::Closed;
        const auto paint = [&](const std::function<void(QPainter&)>& draw) {
            return Painted([&](QPainter& p) {
                p.translate(offset);
                draw(p);
            });
        };
        const QImage drawn = paint([&](QPainter& p) { StretchedImage(p, Phases(), index, rect); });
        const QImage reference = paint([&](QPainter& p) {
            // The reference stretches the flattened picture at the list's natural size, and the
            // cache is checked against it.
            p.drawImage(rect, Phases().FlatImage(index, Phases().ImageSize()));
        });
        QCOMPARE(drawn, reference);
        // Asked again, the picture comes from the cache and is the same.
        QCOMPARE(paint([&](QPainter& p) { StretchedImage(p, Phases(), index, rect); }), drawn);
    }

    // Transparent areas become white rather than staying transparent, so the magenta canvas does
    // not show through at the corner.
    void stretchedImageFlattensTransparencyOntoWhite() {
        const TImageList& lamps = TImageList::ForName(TImageListId::ilTrends);
        const QImage image = Painted([&](QPainter& p) {
            StretchedImage(p, lamps, TrendsImages::LampFirst, QRect(0, 0, 32, 32));
        });
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::white));
    }

    // With index -1, each of the three image painters returns without drawing.
    void negativeIndexDrawsNothing() {
        const QRect rect(0, 0, 40, 20);
        const QImage image = Painted([&](QPainter& p) {
            CentredImage(p, Phases(), -1, rect);
            RightImage(p, Phases(), -1, rect, 3);
            StretchedImage(p, Phases(), -1, rect);
        });
        QVERIFY(DrawnBox(image).isEmpty());
    }

    // Only the first column starts at its own left edge. A later column starts 1 px left, so its
    // left outline covers the previous column's right outline, while (30, 10) inside remains fill.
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
