/*
 * Checks the image lists returned by TImageList::ForName against a table giving each list's
 * picture size, the indexes the windows draw, and the indexes below Count that stay empty. Other
 * slots compare every picture with its SVG resource drawn afresh, check where Draw places a
 * picture, test the lazy drawing behind DrawnIcon, and confirm that ForName gives one shared
 * object per id.
 */
#include "controls/ImageList.h"

#include "controls/DrawnIcon.h"

#include <QImage>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QtTest>

namespace {

struct TListUse {
    TImageListId id;
    int side;
    QList<int> used;    // every index the windows draw
    QList<int> unused;  // indexes below Count that no window uses
};

// Inclusive on both ends; empty when first exceeds last.
QList<int> Range(int first, int last) {
    QList<int> indexes;
    for (int i = first; i <= last; ++i) indexes << i;
    return indexes;
}

const QList<TListUse>& Uses() {
    // A function-local static, built on the first call and shared after that.
    static const QList<TListUse> uses{
        {TImageListId::ImageList1, 24, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}, {}},
        {TImageListId::ilTrends, 16, Range(0, 28), {}},
        {TImageListId::ilPopupTrends, 16, Range(2, 7), {0, 1}},
        {TImageListId::ilPhases, 16, Range(0, 6), {}},
        {TImageListId::ilAnchor, 16, {1, 3, 4, 5, 6, 7}, {0, 2}},
        {TImageListId::TrendImages, 16, Range(0, 23), {}},
        {TImageListId::ilScheme, 24, Range(0, 6), {}},
    };
    return uses;
}

bool HasVisiblePixels(const QPixmap& pixmap) {
    // Converted to ARGB32 so every pixel carries an alpha channel for qAlpha. The scan stops at
    // the first pixel that is not fully transparent.
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return true;
    return false;
}

}  // namespace

class ImageListTest : public QObject {
    Q_OBJECT

private slots:
    void everyUsedIndexHasAPictureOfTheListsSize() {
        for (const TListUse& use : Uses()) {
            const TImageList& list = TImageList::ForName(use.id);
            QCOMPARE(list.ImageSize(), QSize(use.side, use.side));
            // Count must be one past the highest drawn index, so each list's used entries end with
            // their largest index.
            QCOMPARE(list.Count(), use.used.last() + 1);
            for (int index : use.used) {
                const QPixmap pixmap = list.Pixmap(index);
                QVERIFY2(!pixmap.isNull() && HasVisiblePixels(pixmap),
                         qPrintable(QString("%1 %2").arg(list.Name()).arg(index)));
                QCOMPARE(pixmap.size(), list.ImageSize());
                QVERIFY(!list.Icon(index).isNull());
            }
        }
    }

    // The pictures are drawn when the program is built; each is what drawing its SVG on a
    // transparent pixmap of the list's size gives, and a list has a picture exactly where it has
    // an SVG.
    void everyPictureIsItsSvgDrawn() {
        for (const TImageListInfo& info : kImageLists) {
            const TImageList& list = TImageList::ForName(info.id);
            for (int index = 0; index < list.Count(); ++index) {
                // The resource path is built from the list's name and the picture's index.
                const QString svg = QStringLiteral(":/icons/%1/%2.svg").arg(info.name).arg(index);
                const QString where = QStringLiteral("%1 %2").arg(info.name).arg(index);
                // HasImage must agree with the SVG file's existence, so a missing SVG means a gap
                // in the list, and the reverse.
                QCOMPARE(list.HasImage(index), QFile::exists(svg));
                if (!list.HasImage(index)) continue;
                QPixmap drawn(list.ImageSize());
                drawn.fill(Qt::transparent);
                QSvgRenderer renderer(svg);
                QPainter painter(&drawn);
                // The SVG is scaled to the whole image size from the origin, and the comparison
                // below is pixel for pixel.
                renderer.render(&painter, QRectF(QPointF(0, 0), list.ImageSize()));
                painter.end();
                QVERIFY2(list.Pixmap(index).toImage() == drawn.toImage(), qPrintable(where));
            }
        }
    }

    void indexesWithoutAPictureGiveNothing() {
        for (const TListUse& use : Uses()) {
            const TImageList& list = TImageList::ForName(use.id);
            QList<int> indexes(use.unused);
            // Besides the listed gaps, -1 and Count probe both ends of the range.
            indexes << -1 << list.Count();
            for (int index : indexes) {
                QVERIFY2(!list.HasImage(index),
                         qPrintable(QString("%1 %2").arg(list.Name()).arg(index)));
                QVERIFY(list.Pixmap(index).isNull());
                QVERIFY(list.Icon(index).isNull());
            }
        }
    }

    // Phase pictures are 16 px, so drawing at (10, 20) covers x 10..25 and y 20..35. Both opaque
    // probes are corners of that square, and (9, 20) lies just left of it. Index -1 draws nothing,
    // so (5, 5) stays clear.
    void drawPlacesThePictureAtThePoint() {
        const TImageList& phases = TImageList::ForName(TImageListId::ilPhases);
        QImage canvas(40, 40, QImage::Format_ARGB32);
        canvas.fill(Qt::transparent);
        QPainter painter(&canvas);
        phases.Draw(painter, QPoint(10, 20), 0);
        phases.Draw(painter, QPoint(0, 0), -1);
        painter.end();
        QCOMPARE(qAlpha(canvas.pixel(10, 20)), 255);
        QCOMPARE(qAlpha(canvas.pixel(25, 35)), 255);
        QCOMPARE(qAlpha(canvas.pixel(9, 20)), 0);
        QCOMPARE(qAlpha(canvas.pixel(5, 5)), 0);
    }

    // A drawn icon draws its picture when first asked for one, once for all its copies, and
    // gives what an icon made from that picture gives, the disabled look included.
    void drawnIconIsDrawnOnceWhenFirstShown() {
        // The factory hands back a known picture and counts its calls. The copy is made before
        // anything is drawn, so that sharing can be checked.
        const QPixmap picture = TImageList::ForName(TImageListId::ImageList1).Pixmap(3);
        int draws = 0;
        const QIcon drawn = DrawnIcon([&] {
            ++draws;
            return picture;
        });
        const QIcon copy = drawn;
        QVERIFY(!drawn.isNull());
        // Neither making nor copying the icon draws the picture.
        QCOMPARE(draws, 0);
        const QIcon plain(picture);
        // Four pixmap requests across two modes and two copies must still draw only once, and each
        // must match a plain icon of the same picture.
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled})
            for (const QIcon* icon : {&drawn, &copy})
                QCOMPARE(icon->pixmap(QSize(24, 24), mode).toImage(),
                         plain.pixmap(QSize(24, 24), mode).toImage());
        QCOMPARE(draws, 1);
        QCOMPARE(drawn.actualSize(QSize(48, 48)), plain.actualSize(QSize(48, 48)));
    }

    // Two calls with one id must return the same object, whose Name spells out the id.
    void aListIsMadeOnce() {
        QCOMPARE(&TImageList::ForName(TImageListId::ilAnchor),
                 &TImageList::ForName(TImageListId::ilAnchor));
        QCOMPARE(TImageList::ForName(TImageListId::ilAnchor).Name(), QString("ilAnchor"));
    }
};

// QTEST_MAIN supplies main(), and the moc include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(ImageListTest)
#include "ImageListTest.moc"
