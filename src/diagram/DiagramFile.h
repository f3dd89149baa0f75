#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QPainter;
class TDiagramPainter;

// The diagram as the bytes of a picture file.
namespace DiagramFile {

enum class TFormat { Svg, Png, Pdf };

// The format a file name asks for by its extension (".svg", ".png", ".pdf", any case).
std::optional<TFormat> FormatOf(const QString& fileName);

// Needs a QGuiApplication (fonts); the offscreen platform does. The title goes into the SVG's
// and the PDF's own title.
QByteArray Render(const TDiagramPainter& diagram, TFormat format, const QString& title);

// Any picture painted onto a painter from (0, 0) to `size`, in the same files.
using TPaint = std::function<void(QPainter&)>;
QByteArray Render(QSize size, const TPaint& paint, TFormat format, const QString& title);

}  // namespace DiagramFile
