// Feeds arbitrary bytes to the flash image decoder and runs what it reads: it must report
// damage or read the image, never crash, hang or read outside the bytes. An image read without
// damage must write again to the very bytes it was read from.
#include "flash/ImageDecoder.h"
#include "flash/ImageEncoder.h"
#include "flash/ImageReplay.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Enough cycles to run the per-cycle bytes; every cycle of a long image would only repeat it.
constexpr int kCyclesRun = 3;

void Replay(const TDecodedImage& image) {
    try {
        const TImageReplay replay(image);
        for (int cycle = -1; cycle < std::min(image.CycleCount, kCyclesRun); ++cycle) replay.WorkCycle(cycle);
        replay.StartUp();
        replay.ShutDown();
        replay.CallRun(1);
        replay.CallRun(2);
    } catch (const EImageReplay&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TDecodedImage image = DecodeImage(bytes);
    if (!image.Complete) return 0;
    Replay(image);
    if (image.Damages.empty() && EncodeImage(image) != bytes.first(image.Header.Size)) std::abort();
    return 0;
}
