#pragma once

#include "flash/ImageLayout.h"

#include <QByteArray>
#include <cstdint>
#include <exception>
#include <vector>

// The flash image of one controller of the project: its whole program as the controller reads
// it, built under the given image options (a TImageOption set). `ybTime` is the duration of the
// flashing-yellow record.
//
// Reads the project and changes nothing in it. Throws EFlashImage when a record or the image
// does not fit its length, and passes the model's own errors through (a plug-in that cannot
// report a mask, an output in none of its direction's lamp slots, a phase without a list).
QByteArray BuildImage(const TProject& project, const TController& controller, uint8_t options,
                      uint8_t ybTime);

// One controller's image of a build of all of them: its bytes, or what kept it from being built.
struct TImageResult {
    QByteArray Image;
    std::exception_ptr Error;
};

// The image of every controller, by index, built as BuildImage builds each; the layout and the
// lamp masks are put together once for all controllers.
std::vector<TImageResult> BuildImages(const TProject& project, uint8_t options, uint8_t ybTime);
