#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QtEndian>
#include <cstring>
#include <type_traits>

// Little-endian fields of the scheme records. A read takes what the stream still holds: bytes
// that do not arrive leave the rest of the variable as it was, as the original's stream reads
// did (its records are read without checking how much arrived).
namespace qm {

template <class T>
void WriteLE(QIODevice& stream, T value) {
    static_assert(std::is_integral_v<T>);
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    stream.write(bytes, sizeof(T));
}

// Reads sizeof(T) bytes into value; true when all of them arrived.
template <class T>
bool ReadLE(QIODevice& stream, T& value) {
    static_assert(std::is_integral_v<T>);
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    const qint64 got = stream.read(bytes, sizeof(T));
    if (got > 0) value = qFromLittleEndian<T>(bytes);
    return got == qint64(sizeof(T));
}

}  // namespace qm
