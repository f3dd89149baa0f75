#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// The plan picture of the scheme: any picture Qt can read, kept in the project as a small GIF.
namespace PlanPicture {

constexpr int kSide = 200;

// The picture as the plan keeps it: flattened onto white, stretched to 200 by 200 and reduced
// to at most 256 colours (its own colours when it has no more, else an optimised palette with
// Floyd–Steinberg dithering). An 8-bit indexed image.
QImage Reduce(const QImage& picture);
// The reduced picture as GIF bytes.
QByteArray Encode(const QImage& picture);
// A picture chosen as the plan is read whole; a larger file is refused before it is read.
constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// Reads a picture file of any format Qt knows and encodes it; throws Exception with the
// reader's reason when the file cannot be read as a picture, "Файл %1 слишком велик" past
// kMaxFileBytes.
QByteArray EncodeFile(const QString& fileName);
// Reads a picture file of any format Qt knows; throws as EncodeFile does.
QImage ReadFile(const QString& fileName);
// The picture scaled whole into the plan's square, keeping its proportions, centred on
// `background`; a square picture fills it.
QImage Fitted(const QImage& picture, const QColor& background);
// The stored bytes decoded strictly as GIF; a null image for anything that is not a whole,
// reasonably sized GIF picture.
QImage Decode(const QByteArray& gif);

}  // namespace PlanPicture
