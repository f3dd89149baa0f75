/*
 * Turns a painting callback into the bytes of an SVG, PNG or PDF file. Each renderer builds its
 * own paint device the size of the picture, runs the callback once on a painter over that device,
 * ends the painter so that all output is flushed, and returns the bytes. The TDiagramPainter
 * overload passes the diagram's Size and Paint as that callback.
 */
#include "diagram/DiagramFile.h"

#include "diagram/DiagramPainter.h"
#include "platform/XmlText.h"
#include "pngfile/PngFile.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace DiagramFile {

namespace {

// The diagram's pixels are screen pixels; the PDF page is as large as the picture.
constexpr int kResolution = 96;

// The view box equals the size, so one SVG user unit is one diagram pixel.
QByteArray RenderSvg(QSize size, const TPaint& paint, const QString& title) {
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(size);
    generator.setViewBox(QRect(QPoint(0, 0), size));
    generator.setResolution(kResolution);
    generator.setTitle(title);
    QPainter painter(&generator);
    paint(painter);
    painter.end();
    // The generator writes every text as it is drawn, control characters of a name included.
    return XmlText::CleanUtf8(buffer.data());
}

// The image starts with undefined pixels and has an alpha channel, so it is filled white first;
// any area the painter does not touch is then white rather than garbage or transparent.
QByteArray RenderPng(QSize size, const TPaint& paint) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter);
    painter.end();
    return PngFile::Encode(image);
}

QByteArray RenderPdf(QSize size, const TPaint& paint, const QString& title) {
    QBuffer buffer;
    // The buffer is opened for writing before the writer gets it, so the writer writes straight
    // into it.
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("zmr3"));
    writer.setResolution(kResolution);
    // Pixels are converted to points at 72 per 96. Example: a 960 × 480 px diagram gives a 720 ×
    // 360 pt page.
    writer.setPageSize(QPageSize(QSizeF(size) * 72.0 / kResolution, QPageSize::Point));
    // With zero margins, the painter's origin is the page corner and the picture fills the whole
    // page.
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    paint(painter);
    painter.end();
    return buffer.data();
}

}  // namespace

// Only the last suffix counts, ignoring case: "plan.v2.SVG" gives Svg, while a name with no suffix
// or any other suffix gives nothing.
std::optional<TFormat> FormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("svg")) return TFormat::Svg;
    if (suffix == QLatin1String("png")) return TFormat::Png;
    if (suffix == QLatin1String("pdf")) return TFormat::Pdf;
    return std::nullopt;
}

QByteArray Render(QSize size, const TPaint& paint, TFormat format, const QString& title) {
    switch (format) {
        case TFormat::Svg:
            return RenderSvg(size, paint, title);
        case TFormat::Png:
            return RenderPng(size, paint);
        case TFormat::Pdf:
            return RenderPdf(size, paint, title);
    }
    // This line is reached only for a value outside the enum, and it returns empty bytes.
    return {};
}

// The lambda holds a reference to the diagram; this is sound only because Render finishes painting
// before it returns.
QByteArray Render(const TDiagramPainter& diagram, TFormat format, const QString& title) {
    return Render(
        diagram.Size(), [&diagram](QPainter& painter) { diagram.Paint(painter); }, format, title);
}

}  // namespace DiagramFile
