#include "diagram/DiagramFile.h"

#include "diagram/DiagramPainter.h"
#include "pngfile/PngFile.h"
#include "platform/XmlText.h"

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

QByteArray RenderSvg(const TDiagramPainter& diagram, const QString& title) {
    QBuffer buffer;
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(diagram.Size());
    generator.setViewBox(QRect(QPoint(0, 0), diagram.Size()));
    generator.setResolution(kResolution);
    generator.setTitle(title);
    QPainter painter(&generator);
    diagram.Paint(painter);
    painter.end();
    // The generator writes every text as it is drawn, control characters of a name included.
    return XmlText::CleanUtf8(buffer.data());
}

QByteArray RenderPng(const TDiagramPainter& diagram) {
    QImage image(diagram.Size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    diagram.Paint(painter);
    painter.end();
    return PngFile::Encode(image);
}

QByteArray RenderPdf(const TDiagramPainter& diagram, const QString& title) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("zmr3"));
    writer.setResolution(kResolution);
    writer.setPageSize(QPageSize(QSizeF(diagram.Size()) * 72.0 / kResolution, QPageSize::Point));
    writer.setPageMargins(QMarginsF());
    QPainter painter(&writer);
    diagram.Paint(painter);
    painter.end();
    return buffer.data();
}

}  // namespace

std::optional<TFormat> FormatOf(const QString& fileName) {
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("svg")) return TFormat::Svg;
    if (suffix == QLatin1String("png")) return TFormat::Png;
    if (suffix == QLatin1String("pdf")) return TFormat::Pdf;
    return std::nullopt;
}

QByteArray Render(const TDiagramPainter& diagram, TFormat format, const QString& title) {
    switch (format) {
        case TFormat::Svg:
            return RenderSvg(diagram, title);
        case TFormat::Png:
            return RenderPng(diagram);
        case TFormat::Pdf:
            return RenderPdf(diagram, title);
    }
    return {};
}

}  // namespace DiagramFile
