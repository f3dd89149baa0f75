#include "projectfile/Kermit16CRC.h"

#include <QByteArray>
#include <gtest/gtest.h>

namespace {

TEST(Kermit16CRC, CheckValueAndSelfCheck) {
    EXPECT_EQ(Kermit16CRC("123456789"), 0x2189);
    EXPECT_EQ(Kermit16CRC(""), 0);
    QByteArray data("ZMR project bytes");
    const uint16_t crc = Kermit16CRC(data);
    data.append(static_cast<char>(crc & 0xFF));
    data.append(static_cast<char>(crc >> 8));
    EXPECT_EQ(Kermit16CRC(data), 0);
    // Continuing a CRC over a second part equals the CRC of the whole.
    EXPECT_EQ(Kermit16CRC("6789", Kermit16CRC("12345")), 0x2189);
}

}  // namespace
