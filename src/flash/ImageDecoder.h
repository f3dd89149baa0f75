#pragma once

#include "flash/DecodedImage.h"

#include <QByteArray>
#include <QByteArrayView>

// Reading a flash image back: the layout of the builder, read the other way, trusting no length,
// offset or checksum. The bytes may be a raw image or an image file padded with zeros to its
// fixed size. Every damage found is reported with its offset and block; the reader never reads
// outside the bytes, whatever they hold.
//
// Day and week plan records follow one another without a count, and the reader tells them apart
// by their entries; `dayPlanCount`, when known (the project's), splits them instead.
TDecodedImage DecodeImage(QByteArrayView bytes, int dayPlanCount = -1);
