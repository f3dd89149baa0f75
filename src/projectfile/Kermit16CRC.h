#pragma once

#include <QByteArrayView>
#include <cstdint>

// CRC-16/KERMIT: the reflected polynomial 0x1021 (0x8408), initial value 0, no final XOR. The
// CRC of data followed by its own CRC (little-endian) is 0.
uint16_t Kermit16CRC(QByteArrayView data, uint16_t crc = 0);
