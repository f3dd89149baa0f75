/*
 * Little-endian encoding into a growing std::string (TByteWriter) and decoding from a borrowed
 * QByteArrayView (TByteReader). Wider values are built from narrower ones: F64 is its bit pattern
 * as two U32 halves, each U32 two U16, each U16 two U8, low part first, and the reader takes them
 * apart in the same order. Every reader access passes through Need, so short data raises
 * EReadError instead of reading out of bounds. The Patch methods rewrite bytes already emitted
 * without moving the write position.
 */
#include "platform/ByteStream.h"

#include <QString>
#include <cstring>

// Low byte first: 0x1234 is written as 34 12.
void TByteWriter::U16(uint16_t value) {
    U8(static_cast<uint8_t>(value));
    U8(static_cast<uint8_t>(value >> 8));
}

void TByteWriter::U32(uint32_t value) {
    U16(static_cast<uint16_t>(value));
    U16(static_cast<uint16_t>(value >> 16));
}

void TByteWriter::F64(double value) {
    uint64_t bits = 0;
    static_assert(sizeof bits == sizeof value);
    // memcpy carries the exact bit pattern with no numeric conversion; the low 32 bits are written
    // first.
    std::memcpy(&bits, &value, sizeof bits);
    U32(static_cast<uint32_t>(bits));
    U32(static_cast<uint32_t>(bits >> 32));
}

void TByteWriter::Field(QByteArrayView bytes, int width) {
    // Bytes past the width are dropped: "abcdef" at width 4 writes "abcd", while "ab" writes "ab"
    // and two zero bytes.
    const QByteArrayView kept = bytes.first(std::min<qsizetype>(bytes.size(), width));
    Bytes(kept);
    data_.append(static_cast<size_t>(width - kept.size()), '\0');
}

void TByteWriter::PatchU8(int offset, uint8_t value) {
    // at() throws std::out_of_range for an offset not yet written, so a patch never grows the
    // buffer.
    data_.at(static_cast<size_t>(offset)) = static_cast<char>(value);
}

void TByteWriter::PatchU16(int offset, uint16_t value) {
    PatchU8(offset, static_cast<uint8_t>(value));
    PatchU8(offset + 1, static_cast<uint8_t>(value >> 8));
}

void TByteWriter::PatchU32(int offset, uint32_t value) {
    PatchU16(offset, static_cast<uint16_t>(value));
    PatchU16(offset + 2, static_cast<uint16_t>(value >> 16));
}

void TByteReader::Need(int64_t count) const {
    // A negative count is refused as well, so Skip cannot move backwards.
    if (count < 0 || count > Remaining())
        throw EReadError(QStringLiteral("Read past the end of the data"));
}

void TByteReader::Seek(int64_t offset) {
    // An offset equal to Size() is allowed and leaves Remaining() at zero; checking first keeps
    // the narrowing cast in int range.
    if (offset < 0 || offset > Size()) throw EReadError(QStringLiteral("Offset outside the data"));
    position_ = static_cast<int>(offset);
}

void TByteReader::Skip(int count) {
    Need(count);
    position_ += count;
}

uint8_t TByteReader::U8() {
    Need(1);
    return static_cast<uint8_t>(data_[position_++]);
}

uint16_t TByteReader::U16() {
    // Reading the low byte in its own statement fixes the order of the two calls, which inside one
    // expression would be unspecified.
    const uint16_t low = U8();
    return static_cast<uint16_t>(low | (U8() << 8));
}

uint32_t TByteReader::U32() {
    const uint32_t low = U16();
    return low | (static_cast<uint32_t>(U16()) << 16);
}

double TByteReader::F64() {
    const uint64_t low = U32();
    const uint64_t bits = low | (static_cast<uint64_t>(U32()) << 32);
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

QByteArray TByteReader::Bytes(int count) {
    Need(count);
    QByteArray bytes = data_.sliced(position_, count).toByteArray();
    position_ += count;
    return bytes;
}

QByteArray TByteReader::Field(int width) {
    QByteArray field = Bytes(width);
    // Everything from the first zero byte on is dropped, the reverse of TByteWriter::Field's
    // padding; a field with no zero keeps all its bytes.
    const qsizetype zero = field.indexOf('\0');
    if (zero >= 0) field.truncate(zero);
    return field;
}
