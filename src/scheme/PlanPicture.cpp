#include "scheme/PlanPicture.h"

#include "platform/ByteStream.h"
#include "platform/Exception.h"
#include "platform/FileReader.h"

#include <gif_lib.h>
#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <array>
#include <unordered_map>
#include <vector>

namespace PlanPicture {

namespace {

constexpr int kMaxColours = 256;
// A stored plan is 200 by 200; a GIF that claims far more is not one, and is refused before
// any pixel memory is taken for it.
constexpr int kMaxDecodedSide = 4096;

QImage Flatten(const QImage& picture) {
    QImage flat(kSide, kSide, QImage::Format_RGB32);
    flat.fill(Qt::white);
    QPainter painter(&flat);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(flat.rect(), picture);
    return flat;
}

// The picture's own colours when there are at most 256 of them, else an empty table.
QList<QRgb> OwnColours(const QImage& flat) {
    std::unordered_map<QRgb, int> seen;
    QList<QRgb> colours;
    for (int y = 0; y < flat.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x) {
            if (seen.emplace(line[x], int(colours.size())).second) {
                if (colours.size() == kMaxColours) return {};
                colours << line[x];
            }
        }
    }
    return colours;
}

QImage Indexed(const QImage& flat, const QList<QRgb>& colours) {
    std::unordered_map<QRgb, uchar> index;
    for (int i = 0; i < colours.size(); ++i) index.emplace(colours[i], uchar(i));
    QImage image(flat.size(), QImage::Format_Indexed8);
    image.setColorTable(colours);
    for (int y = 0; y < flat.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        uchar* out = image.scanLine(y);
        for (int x = 0; x < flat.width(); ++x) out[x] = index.at(line[x]);
    }
    return image;
}

// An optimised palette of 256 colours: median cut by giflib's quantiser, which works on five
// bits a channel, then each colour moved to the exact mean of the pixels it stands for, so that
// white stays white.
QList<QRgb> OptimisedPalette(const QImage& flat) {
    const auto pixels = static_cast<size_t>(flat.width()) * static_cast<size_t>(flat.height());
    std::vector<GifByteType> red(pixels), green(pixels), blue(pixels), mapped(pixels);
    size_t i = 0;
    for (int y = 0; y < flat.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        for (int x = 0; x < flat.width(); ++x, ++i) {
            red[i] = GifByteType(qRed(line[x]));
            green[i] = GifByteType(qGreen(line[x]));
            blue[i] = GifByteType(qBlue(line[x]));
        }
    }
    int size = kMaxColours;
    std::array<GifColorType, kMaxColours> map{};
    if (GifQuantizeBuffer(unsigned(flat.width()), unsigned(flat.height()), &size, red.data(),
                          green.data(), blue.data(), mapped.data(), map.data()) == GIF_ERROR)
        throw Exception(QStringLiteral("Не удается уменьшить число цветов плана"));
    std::vector<std::array<int64_t, 4>> sums(size_t(size), {0, 0, 0, 0});
    for (i = 0; i < pixels; ++i) {
        std::array<int64_t, 4>& sum = sums[mapped[i]];
        sum[0] += red[i];
        sum[1] += green[i];
        sum[2] += blue[i];
        ++sum[3];
    }
    QList<QRgb> palette;
    for (int c = 0; c < size; ++c) {
        const std::array<int64_t, 4>& sum = sums[size_t(c)];
        const auto mean = [&](int k) { return int((sum[k] + sum[3] / 2) / sum[3]); };
        palette << (sum[3] > 0 ? qRgb(mean(0), mean(1), mean(2))
                               : qRgb(map[c].Red, map[c].Green, map[c].Blue));
    }
    return palette;
}

int Nearest(const QList<QRgb>& palette, int r, int g, int b) {
    int best = 0;
    int bestDistance = INT_MAX;
    for (int c = 0; c < palette.size(); ++c) {
        const int dr = qRed(palette[c]) - r;
        const int dg = qGreen(palette[c]) - g;
        const int db = qBlue(palette[c]) - b;
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = c;
        }
    }
    return best;
}

// Maps every pixel to its nearest palette colour and spreads the difference over the
// neighbours not yet mapped (Floyd–Steinberg: 7/16 right, 3/16 below left, 5/16 below,
// 1/16 below right).
QImage Dithered(const QImage& flat, const QList<QRgb>& palette) {
    const int width = flat.width();
    QImage image(flat.size(), QImage::Format_Indexed8);
    image.setColorTable(palette);
    // Errors of this line and the next, three channels per pixel, one pixel of margin each side.
    std::vector<int> current(size_t(width + 2) * 3), next(size_t(width + 2) * 3);
    for (int y = 0; y < flat.height(); ++y) {
        std::fill(next.begin(), next.end(), 0);
        const auto* line = reinterpret_cast<const QRgb*>(flat.constScanLine(y));
        uchar* out = image.scanLine(y);
        for (int x = 0; x < width; ++x) {
            int* error = &current[size_t(x + 1) * 3];
            const int wanted[3] = {std::clamp(qRed(line[x]) + error[0] / 16, 0, 255),
                                   std::clamp(qGreen(line[x]) + error[1] / 16, 0, 255),
                                   std::clamp(qBlue(line[x]) + error[2] / 16, 0, 255)};
            const int c = Nearest(palette, wanted[0], wanted[1], wanted[2]);
            out[x] = uchar(c);
            const int got[3] = {qRed(palette[c]), qGreen(palette[c]), qBlue(palette[c])};
            for (int k = 0; k < 3; ++k) {
                const int e = wanted[k] - got[k];
                current[size_t(x + 2) * 3 + k] += e * 7;
                next[size_t(x) * 3 + k] += e * 3;
                next[size_t(x + 1) * 3 + k] += e * 5;
                next[size_t(x + 2) * 3 + k] += e;
            }
        }
        std::swap(current, next);
    }
    return image;
}

int AppendTo(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
    return length;
}

[[noreturn]] void GifError(int code) {
    throw Exception(
        QStringLiteral("Ошибка записи GIF: %1").arg(QString::fromUtf8(GifErrorString(code))));
}

QByteArray WriteGif(const QImage& indexed) {
    // A GIF colour table holds a power of two entries; the unused ones stay black.
    int tableSize = 2;
    while (tableSize < indexed.colorCount()) tableSize *= 2;
    std::vector<GifColorType> colours(size_t(tableSize), GifColorType{0, 0, 0});
    for (int c = 0; c < indexed.colorCount(); ++c) {
        const QRgb rgb = indexed.color(c);
        colours[size_t(c)] = {GifByteType(qRed(rgb)), GifByteType(qGreen(rgb)),
                              GifByteType(qBlue(rgb))};
    }
    QByteArray bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendTo, &error);
    if (gif == nullptr) GifError(error);
    ColorMapObject* map = GifMakeMapObject(tableSize, colours.data());
    bool ok =
        map != nullptr &&
        EGifPutScreenDesc(gif, indexed.width(), indexed.height(), 8, 0, map) != GIF_ERROR &&
        EGifPutImageDesc(gif, 0, 0, indexed.width(), indexed.height(), false, nullptr) != GIF_ERROR;
    for (int y = 0; ok && y < indexed.height(); ++y)
        ok = EGifPutLine(gif, const_cast<GifPixelType*>(indexed.constScanLine(y)),
                         indexed.width()) != GIF_ERROR;
    const int writeError = gif->Error;
    GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) == GIF_ERROR) ok = false;
    if (!ok) GifError(writeError != 0 ? writeError : error);
    return bytes;
}

void SkipSubBlocks(TByteReader& reader) {
    for (uint8_t length = reader.U8(); length != 0; length = reader.U8()) reader.Skip(length);
}

void SkipColourTable(TByteReader& reader, uint8_t flags) {
    if (flags & 0x80) reader.Skip(3 << ((flags & 0x07) + 1));
}

// Whether the bytes hold a GIF's screen and its first picture up to the picture's last data
// block. Qt's reader shows whatever part of a cut picture arrived, so a cut is found here.
bool HoldsWholeFirstPicture(const QByteArray& gif) {
    TByteReader reader(gif);
    try {
        reader.Skip(6 + 4);  // signature and version, screen width and height
        const uint8_t screenFlags = reader.U8();
        reader.Skip(2);  // background colour, aspect ratio
        SkipColourTable(reader, screenFlags);
        for (;;) {
            const uint8_t introducer = reader.U8();
            if (introducer == 0x21) {  // an extension: its label, then its data blocks
                reader.U8();
                SkipSubBlocks(reader);
            } else if (introducer == 0x2C) {  // an image: position, size, flags
                reader.Skip(8);
                SkipColourTable(reader, reader.U8());
                reader.U8();  // the LZW code size
                SkipSubBlocks(reader);
                return true;
            } else {
                return false;  // the trailer, or anything else, before any picture
            }
        }
    } catch (const EReadError&) {
        return false;
    }
}

}  // namespace

QImage Reduce(const QImage& picture) {
    const QImage flat = Flatten(picture);
    const QList<QRgb> own = OwnColours(flat);
    return own.isEmpty() ? Dithered(flat, OptimisedPalette(flat)) : Indexed(flat, own);
}

QByteArray Encode(const QImage& picture) {
    return WriteGif(Reduce(picture));
}

QImage ReadFile(const QString& fileName) {
    QBuffer file;
    file.setData(FileReader::ReadFile(fileName, kMaxFileBytes));
    file.open(QIODevice::ReadOnly);
    // The extension names the format to try first, as reading the file by name would.
    QImageReader reader(&file, QFileInfo(fileName).suffix().toLower().toLatin1());
    QImage picture;
    if (!reader.read(&picture))
        throw Exception(QStringLiteral("Не удается загрузить рисунок %1: %2")
                            .arg(fileName, reader.errorString()));
    return picture;
}

QByteArray EncodeFile(const QString& fileName) {
    return Encode(ReadFile(fileName));
}

QImage Fitted(const QImage& picture, const QColor& background) {
    QImage fitted(kSide, kSide, QImage::Format_RGB32);
    fitted.fill(background);
    if (picture.isNull()) return fitted;
    const QSize size = picture.size().scaled(kSide, kSide, Qt::KeepAspectRatio);
    const QRect target((kSide - size.width()) / 2, (kSide - size.height()) / 2, size.width(),
                       size.height());
    QPainter painter(&fitted);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
    return fitted;
}

QImage Decode(const QByteArray& gif) {
    if (!HoldsWholeFirstPicture(gif)) return {};
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxDecodedSide || size.height() > kMaxDecodedSide)
        return {};
    QImage image;
    if (!reader.read(&image)) return {};
    return image;
}

}  // namespace PlanPicture
