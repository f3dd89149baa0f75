#include "flash/ImageFormat.h"

#include "platform/ByteStream.h"

namespace ImageFormat {

uint16_t ByteSum(QByteArrayView bytes) {
    uint32_t sum = 0;
    for (char byte : bytes) sum += static_cast<uint8_t>(byte);
    return static_cast<uint16_t>(sum);
}

void AppendByteSum(TByteWriter& block) {
    block.U16(ByteSum(block.View()));
}

}  // namespace ImageFormat
