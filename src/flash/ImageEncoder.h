#pragma once

#include "flash/DecodedImage.h"

#include <QByteArray>

// The bytes of a completely decoded image, every block sealed with its byte sum again. The
// offsets in the fields are written as they stand, so a decoded image whose fields were changed
// gives the image a controller would get with those changes.
QByteArray EncodeImage(const TDecodedImage& image);
