#pragma once

#include "flash/ByteSum.h"

#include <QByteArrayView>
#include <cstdint>

class TByteWriter;

// The fixed sizes and codes of a controller's flash image.
namespace ImageFormat {

constexpr int kHeaderLength = 38;
constexpr int kHeaderLengthCalcTProm = 42;  // adds the offsets of the output and phase tables
constexpr char kSignature[] = "ZMr";

constexpr int kTactRecordLength = 21;  // a phase record adds one byte per work cycle
constexpr int kPhaseTableEntryLength = 22;
constexpr int kPlanRecordOverhead = 3;  // length byte and checksum
constexpr int kDayPlanEntryLength = 3;
constexpr int kWeekPlanEntryLength = 3;
constexpr int kYearPlanEntryLength = 4;
constexpr int kOutputTableEntries = 32;
constexpr int kOutputTimingBytes = 8;
constexpr int kOutputTableEntryLength = 12;
constexpr int kChecksumLength = 2;

// A record's length is one byte, an offset 16 bits.
constexpr int kMaxRecordLength = 255;
constexpr int kMaxImageSize = 65535;
constexpr int kNoOffset = 0xFFFF;

constexpr uint8_t kFlashingYellowCode = 14;
constexpr uint8_t kStepCode = 13;  // also the all-red record
constexpr uint8_t kCallPhaseFlag = 0x40;
constexpr uint8_t kDispatcherPhaseFlag = 0x80;
constexpr uint8_t kRedBlinkOption = 0x02;  // in the controller options byte of the header

constexpr uint8_t kDisabledEntryHour = 0x25;
constexpr uint8_t kJMCycleCode = 254;
constexpr uint8_t kOSCycleCode = 255;
constexpr uint16_t kNoLinkedBit = 0xFFFF;

// Seals a block: appends the byte sum of everything written to it.
void AppendByteSum(TByteWriter& block);

// Packed BCD of 0..99: tens in the high nibble.
constexpr uint8_t PackedBCD(int value) {
    return static_cast<uint8_t>((value / 10) * 16 + value % 10);
}

}  // namespace ImageFormat
