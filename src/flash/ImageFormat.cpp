/*
 * Seals a block with the 16-bit byte sum of all bytes written to it so far.
 */
#include "flash/ImageFormat.h"

#include "platform/ByteStream.h"

namespace ImageFormat {

void AppendByteSum(TByteWriter& block) {
    block.U16(ByteSum(block.View()));
}

}  // namespace ImageFormat
