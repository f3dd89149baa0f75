#include "pngfile/PngFile.h"

#include <QImage>
#include <csetjmp>
#include <png.h>
#include <vector>
#include <zlib.h>

namespace {

// The program's pictures are flat colours, lines, hatching and text. Unfiltered, a pattern
// repeated along a row or from the rows above stays the same bytes, which deflate's quick
// search for matches (level 3) finds; a filter turns it into differences that no longer repeat.
// Measured on the large project's cycle diagram: 4.2 times smaller and a fifth faster than Sub
// with run-length coding, and close to what Qt's writer gives with its search of every filter on
// every row.
constexpr int kFilter = PNG_FILTER_NONE;
constexpr int kStrategy = Z_DEFAULT_STRATEGY;
constexpr int kCompressionLevel = 3;

void AppendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* bytes = static_cast<QByteArray*>(png_get_io_ptr(png));
    bytes->append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(length));
}

void NoFlush(png_structp) {}

bool IsArgb32(QImage::Format format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

bool AllOpaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return true;
    if (!IsArgb32(image.format())) return false;
    const int width = image.width();  // a call into Qt per pixel otherwise
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            if (qAlpha(line[x]) != 255) return false;
    }
    return true;
}

// The rows as libpng takes them: RGB, or RGBA (not premultiplied) when some pixel is not
// opaque. 32-bit images are converted row by row; others through Qt once.
class TRows {
public:
    explicit TRows(const QImage& image) : opaque_(AllOpaque(image)) {
        if (opaque_ && IsArgb32(image.format()))
            source_ = image;
        else
            source_ = image.convertToFormat(opaque_ ? QImage::Format_RGB888
                                                    : QImage::Format_RGBA8888);
        row_.resize(static_cast<size_t>(image.width()) * 3);
    }

    bool Opaque() const { return opaque_; }

    png_bytep Row(int y) {
        if (!IsArgb32(source_.format()))
            return const_cast<png_bytep>(source_.constScanLine(y));
        const auto* line = reinterpret_cast<const QRgb*>(source_.constScanLine(y));
        png_bytep out = row_.data();
        const int width = source_.width();  // a call into Qt per pixel otherwise
        for (int x = 0; x < width; ++x) {
            *out++ = static_cast<png_byte>(qRed(line[x]));
            *out++ = static_cast<png_byte>(qGreen(line[x]));
            *out++ = static_cast<png_byte>(qBlue(line[x]));
        }
        return row_.data();
    }

private:
    bool opaque_;
    QImage source_;
    std::vector<png_byte> row_;
};

// libpng reports errors by a long jump back here, so nothing with a destructor lives in this
// frame between setjmp and the end of the writing.
bool Write(png_structp png, png_infop info, TRows& rows, int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 rows.Opaque() ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, kFilter);
    png_set_compression_strategy(png, kStrategy);
    png_set_compression_level(png, kCompressionLevel);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rows.Row(y));
    png_write_end(png, info);
    return true;
}

}  // namespace

namespace PngFile {

QByteArray Encode(const QImage& image) {
    if (image.isNull()) return {};
    TRows rows(image);
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    bool written = false;
    if (info != nullptr) {
        png_set_write_fn(png, &bytes, AppendBytes, NoFlush);
        written = Write(png, info, rows, image.width(), image.height());
    }
    png_destroy_write_struct(&png, &info);
    return written ? bytes : QByteArray();
}

}  // namespace PngFile
