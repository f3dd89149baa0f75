#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <cstdint>
#include <string>

#include "platform/Exception.h"

// Little-endian memory streams for the program's binary formats.

// Raised by TByteReader when the data ends early or an offset lies outside it.
class EReadError : public Exception {
public:
    using Exception::Exception;
};

// Writing a byte costs a store, not a call: the bytes gather in a buffer of the standard
// library and become a QByteArray when asked for.
class TByteWriter {
public:
    QByteArray Data() const { return QByteArray(data_.data(), Position()); }
    QByteArrayView View() const { return QByteArrayView(data_.data(), Position()); }
    int Position() const { return static_cast<int>(data_.size()); }
    // Room for this many bytes in all, so that writing them grows nothing.
    void Reserve(int bytes) { data_.reserve(static_cast<size_t>(bytes)); }

    void U8(uint8_t value) { data_.push_back(static_cast<char>(value)); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void F64(double value);
    void Bytes(QByteArrayView bytes) { data_.append(bytes.data(), static_cast<size_t>(bytes.size())); }
    // A text field of exactly `width` bytes: the bytes cut to the width, the rest zero.
    void Field(QByteArrayView bytes, int width);

    // Overwrites bytes already written.
    void PatchU8(int offset, uint8_t value);
    void PatchU16(int offset, uint16_t value);
    void PatchU32(int offset, uint32_t value);

private:
    std::string data_;
};

// Reads never leave the data: every read past its end raises EReadError.
class TByteReader {
public:
    explicit TByteReader(QByteArrayView data) : data_(data) {}

    int Position() const { return position_; }
    int Size() const { return static_cast<int>(data_.size()); }
    int Remaining() const { return Size() - position_; }
    // Moves to an offset inside the data (or just at its end).
    void Seek(int64_t offset);
    void Skip(int count);

    uint8_t U8();
    uint16_t U16();
    uint32_t U32();
    double F64();
    QByteArray Bytes(int count);
    // A text field of `width` bytes, ending at its first zero byte.
    QByteArray Field(int width);

private:
    void Need(int64_t count) const;

    QByteArrayView data_;
    int position_ = 0;
};
