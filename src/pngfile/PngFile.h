#pragma once

#include <QByteArray>

class QImage;

// PNG files of the program's pictures (diagrams, plan pictures, screenshots). Written through
// libpng with one filter for every row and a fast compression: Qt's own writer lets libpng try
// every filter on every row and compresses hard, which cost far more than drawing the picture.
// The pixels are those of the image exactly; an image whose pixels are all opaque is written
// without an alpha channel.
namespace PngFile {

// The file's bytes; empty for a null image.
QByteArray Encode(const QImage& image);

}  // namespace PngFile
