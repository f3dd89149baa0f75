// The plan picture: any picture reduced to a 200 by 200 GIF of at most 256 colours, and stored
// bytes decoded strictly as GIF.
#include "scheme/PlanPicture.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <set>

namespace {

QImage Rgb(const QImage& image) {
    return image.convertToFormat(QImage::Format_RGB32);
}

// A smooth picture of far more than 256 colours, not of the plan's size.
QImage Gradient() {
    QImage image(300, 240, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 299, y * 255 / 239, (x + y) * 255 / 538));
    return image;
}

QByteArray Saved(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

TEST(PlanPicture, EncodedPictureIsAGifOfThePaletteImage) {
    const QImage reduced = PlanPicture::Reduce(Gradient());
    EXPECT_EQ(reduced.size(), QSize(200, 200));
    EXPECT_EQ(reduced.format(), QImage::Format_Indexed8);
    EXPECT_LE(reduced.colorCount(), 256);
    const QByteArray gif = PlanPicture::Encode(Gradient());
    EXPECT_TRUE(gif.startsWith("GIF8"));
    const QImage decoded = PlanPicture::Decode(gif);
    ASSERT_FALSE(decoded.isNull());
    EXPECT_EQ(Rgb(decoded), Rgb(reduced));
}

TEST(PlanPicture, ReductionStaysCloseToThePicture) {
    // An optimised palette with the error spread over the neighbours keeps the picture's local
    // average colour. Near the corners of the colour range, which no palette of box means
    // reaches, it keeps it less well: those count only in the mean over all blocks.
    const QImage flat =
        Gradient().scaled(200, 200, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage reduced = Rgb(PlanPicture::Reduce(Gradient()));
    std::set<QRgb> used;
    double worstInner = 0;
    double sum = 0;
    int blocks = 0;
    for (int by = 0; by < 200; by += 10) {
        for (int bx = 0; bx < 200; bx += 10) {
            double diff[3] = {0, 0, 0};
            for (int y = by; y < by + 10; ++y) {
                for (int x = bx; x < bx + 10; ++x) {
                    const QRgb a = flat.pixel(x, y);
                    const QRgb b = reduced.pixel(x, y);
                    used.insert(b);
                    diff[0] += qRed(a) - qRed(b);
                    diff[1] += qGreen(a) - qGreen(b);
                    diff[2] += qBlue(a) - qBlue(b);
                }
            }
            const bool inner = bx >= 30 && bx < 170 && by >= 30 && by < 170;
            for (double d : diff) {
                sum += std::abs(d) / 100;
                if (inner) worstInner = std::max(worstInner, std::abs(d) / 100);
            }
            blocks += 3;
        }
    }
    EXPECT_LT(worstInner, 3.0);
    EXPECT_LT(sum / blocks, 1.5);
    EXPECT_GT(used.size(), 128u);

    // A plain white area stays exactly white.
    QImage framed = Gradient();
    QPainter(&framed).fillRect(0, 0, 300, 40, Qt::white);
    EXPECT_EQ(Rgb(PlanPicture::Reduce(framed)).pixel(100, 10), qRgb(255, 255, 255));
}

TEST(PlanPicture, PictureOfAtMost256ColoursSurvivesExactly) {
    QImage picture(200, 200, QImage::Format_RGB32);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x) picture.setPixel(x, y, qRgb(x / 16 * 20, y / 16 * 20, 77));
    const QImage decoded = PlanPicture::Decode(PlanPicture::Encode(picture));
    EXPECT_EQ(Rgb(decoded), picture);

    // Two colours still make a valid GIF.
    QImage two(200, 200, QImage::Format_RGB32);
    two.fill(Qt::black);
    two.setPixel(5, 5, qRgb(255, 0, 0));
    EXPECT_EQ(Rgb(PlanPicture::Decode(PlanPicture::Encode(two))), two);
}

TEST(PlanPicture, TransparencyIsFlattenedOntoWhite) {
    QImage picture(50, 50, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    const QImage reduced = Rgb(PlanPicture::Reduce(picture));
    EXPECT_EQ(reduced.pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(reduced.pixel(199, 199), qRgb(255, 255, 255));
}

TEST(PlanPicture, FilesOfOtherFormatsAreLoaded) {
    QTemporaryDir folder;
    for (const char* format : {"jpg", "png", "bmp", "ico", "gif"}) {
        const QString file = folder.filePath(QStringLiteral("plan.%1").arg(format));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        // Qt writes no GIF: a plan of ours stands in for one.
        out.write(qstrcmp(format, "gif") == 0 ? PlanPicture::Encode(Gradient())
                                              : Saved(Gradient().scaled(64, 64), format));
        out.close();
        const QImage decoded = PlanPicture::Decode(PlanPicture::EncodeFile(file));
        EXPECT_EQ(decoded.size(), QSize(200, 200)) << format;
    }
    const QString text = folder.filePath("plan.txt");
    QFile out(text);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("not a picture");
    out.close();
    EXPECT_THROW(PlanPicture::EncodeFile(text), Exception);
}

// A picture is read whole: one larger than any plan photo, and a device that never ends, are
// refused before anything is read.
TEST(PlanPicture, AHugeFileOrADeviceIsRefusedUnread) {
    QTemporaryDir folder;
    const QString huge = folder.filePath("plan.png");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(PlanPicture::kMaxFileBytes + 1));
    }
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {huge, QStringLiteral("Файл %1 слишком велик").arg(huge)},
        {"/dev/zero", "Не удается открыть файл /dev/zero: это не файл, а устройство или канал"},
    };
    for (const auto& c : cases) {
        try {
            PlanPicture::EncodeFile(c.file);
            ADD_FAILURE() << "read " << c.file.toStdString();
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.error);
        }
    }
}

TEST(PlanPicture, BytesThatAreNoWholeGifShowNoPlan) {
    const QByteArray gif = PlanPicture::Encode(Gradient());
    // A GIF whose screen and image claim 65535 by 65535 pixels.
    QByteArray huge = gif;
    for (int at : {6, 8}) huge[at] = huge[at + 1] = '\xFF';
    const int descriptor = huge.indexOf(',', 13 + 3 * 256);
    for (int at : {descriptor + 5, descriptor + 7}) huge[at] = huge[at + 1] = '\xFF';
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},       {"truncated", gif.left(gif.size() / 2)},
        {"header only", gif.left(13)}, {"PNG stored as GIF", Saved(Gradient(), "png")},
        {"huge declared size", huge},  {"text", QByteArray("GIF89a-picture-bytes")},
    };
    for (const auto& c : cases) EXPECT_TRUE(PlanPicture::Decode(c.bytes).isNull()) << c.what;
}

}  // namespace
