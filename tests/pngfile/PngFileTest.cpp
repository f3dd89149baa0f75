// PNG files of the program's pictures: valid files whose pixels are the image's own.
#include "pngfile/PngFile.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>

namespace {

QImage Decoded(const QByteArray& png) {
    QBuffer buffer;
    buffer.setData(png);
    QImageReader reader(&buffer, "png");
    reader.setDecideFormatFromContent(false);
    return reader.read();
}

// A picture of flat areas, lines, text-like antialiased strokes and a colour ramp, so that
// every row differs from the one above and runs of one colour alternate with changes.
QImage Picture(QImage::Format format, int alpha) {
    QImage image(173, 61, format);
    image.fill(QColor(255, 255, 255, alpha));
    QPainter painter(&image);
    painter.fillRect(10, 5, 60, 20, QColor(0, 160, 0));
    painter.fillRect(70, 5, 30, 20, QColor(230, 200, 0, alpha));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(200, 0, 0), 1.5));
    painter.drawLine(0, 60, 172, 3);
    for (int x = 0; x < 173; ++x) {
        painter.setPen(QColor(x, 255 - x, (x * 7) % 256, alpha));
        painter.drawPoint(x, 40 + x % 7);
    }
    painter.end();
    return image;
}

struct TFormatCase {
    const char* name;
    QImage::Format format;
    int alpha;  // of the background and some areas; 255 for an opaque picture
    bool alphaKept;
};

// Decoded, the file gives exactly what the image holds (as unpremultiplied ARGB, as Qt's own
// writer gives it), and an opaque picture needs no alpha channel.
TEST(PngFile, PixelsAreTheImagesOwnInEveryFormat) {
    const TFormatCase cases[] = {
        {"RGB32", QImage::Format_RGB32, 255, false},
        {"opaque premultiplied (diagrams)", QImage::Format_ARGB32_Premultiplied, 255, false},
        {"translucent ARGB32", QImage::Format_ARGB32, 120, true},
        {"translucent premultiplied", QImage::Format_ARGB32_Premultiplied, 90, true},
        {"RGB888", QImage::Format_RGB888, 255, false},
        {"indexed", QImage::Format_Indexed8, 255, false},
        {"grey", QImage::Format_Grayscale8, 255, false},
    };
    for (const TFormatCase& c : cases) {
        SCOPED_TRACE(c.name);
        QImage image = Picture(c.format == QImage::Format_Indexed8 ||
                                       c.format == QImage::Format_Grayscale8
                                   ? QImage::Format_RGB32
                                   : c.format,
                               c.alpha);
        if (image.format() != c.format) image = image.convertToFormat(c.format);
        const QByteArray png = PngFile::Encode(image);
        ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage decoded = Decoded(png);
        ASSERT_FALSE(decoded.isNull());
        EXPECT_EQ(decoded.hasAlphaChannel(), c.alphaKept);
        const QImage expected = image.convertToFormat(QImage::Format_ARGB32);
        const QImage actual = decoded.convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(actual.size(), expected.size());
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x)
                ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << x << ',' << y;
    }
}

// Large flat pictures, such as a long cycle diagram, stay small files.
TEST(PngFile, FlatAreasCompressWell) {
    QImage image(4000, 600, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    for (int row = 0; row < 30; ++row)
        painter.fillRect(row * 37 % 400, 20 * row, 3000, 12, QColor(0, 160, 0));
    painter.end();
    const QByteArray png = PngFile::Encode(image);
    EXPECT_LT(png.size(), 40000);
    EXPECT_EQ(Decoded(png).convertToFormat(QImage::Format_ARGB32),
              image.convertToFormat(QImage::Format_ARGB32));
}

TEST(PngFile, ANullImageGivesNoBytes) {
    EXPECT_TRUE(PngFile::Encode(QImage()).isEmpty());
}

}  // namespace
