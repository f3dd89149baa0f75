/*
 * Computes CRC-16/KERMIT a byte at a time from a 256-entry table built at compile time; passing an
 * earlier result as `crc` continues the CRC over data split into pieces.
 */
#include "projectfile/Kermit16CRC.h"

#include <array>

namespace {

constexpr std::array<uint16_t, 256> MakeTable() {
    std::array<uint16_t, 256> table{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        // Each entry is the CRC of one byte value taken bit by bit, lowest bit first.
        uint16_t crc = static_cast<uint16_t>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = static_cast<uint16_t>((crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1);
        table[byte] = crc;
    }
    return table;
}

constexpr std::array<uint16_t, 256> kTable = MakeTable();

}  // namespace

uint16_t Kermit16CRC(QByteArrayView data, uint16_t crc) {
    for (char c : data)
        crc = static_cast<uint16_t>((crc >> 8) ^ kTable[(crc ^ static_cast<uint8_t>(c)) & 0xFF]);
    return crc;
}
