#include "scheme/TemplatePictures.h"
#include "schemeobjects/SchemeTemplates.h"

#include <QImage>
#include <QSet>
#include <QtTest>
#include <functional>

class TemplatePicturesTest : public QObject {
    Q_OBJECT

    static int Count(const QImage& image, const std::function<bool(QColor)>& is) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) count += is(image.pixelColor(x, y));
        return count;
    }
    // Lime, or lime blended with the white around it when the picture was scaled down.
    static bool IsLimeish(QColor c) { return c.green() > 200 && c.red() < 160 && c.blue() < 160; }
    static bool IsWhite(QColor c) { return c.rgb() == qRgb(255, 255, 255); }

private slots:
    // Each template shows as a new trajectory does (lime) and fits its square: nothing of it is
    // cut at the border, and no two templates look the same.
    void everyTemplateIsDrawnLimeInsideItsSquare() {
        const int side = 32;
        QSet<QByteArray> seen;
        for (int tag = SchemeTemplates::kFirstTag; tag <= SchemeTemplates::kLastTag; ++tag) {
            const QImage image = SchemeTemplatePicture(tag, side).toImage();
            QCOMPARE(image.size(), QSize(side, side));
            QVERIFY2(Count(image, IsLimeish) > side, qPrintable(QString::number(tag)));
            for (int i = 0; i < side; ++i)
                for (const QPoint p : {QPoint(i, 0), QPoint(i, side - 1), QPoint(0, i),
                                       QPoint(side - 1, i)})
                    QVERIFY2(IsWhite(image.pixelColor(p)), qPrintable(QString::number(tag)));
            const QByteArray bits(reinterpret_cast<const char*>(image.constBits()),
                                  int(image.sizeInBytes()));
            QVERIFY2(!seen.contains(bits), qPrintable(QString::number(tag)));
            seen.insert(bits);
        }
    }

    void theLabelIsAFramedTextAndOtherTagsHaveNoPicture() {
        const QImage label = SchemeTemplatePicture(SchemeTemplates::kLabelTag, 32).toImage();
        QCOMPARE(label.size(), QSize(32, 32));
        QVERIFY(Count(label, IsWhite) < 32 * 32);
        QVERIFY(SchemeTemplatePicture(0, 32).isNull());
        QVERIFY(SchemeTemplatePicture(SchemeTemplates::kLabelTag + 1, 32).isNull());
        QVERIFY(SchemeTemplatePicture(1, 0).isNull());
    }
};

QTEST_MAIN(TemplatePicturesTest)
#include "TemplatePicturesTest.moc"
