/*
 * Reads fields out of a built image at given offsets so that tests can assert on single bytes.
 * U16At and U32At each seek a fresh TByteReader to the offset and read one value. ChecksumHolds
 * compares a block's last two bytes with ImageFormat::ByteSum of everything before them.
 * ReadRecord reads a tact record's fields in their stored order and then checks the checksum over
 * the length it has just read.
 */
#include "ImageReader.h"

#include "flash/ImageFormat.h"
#include "platform/ByteStream.h"

uint8_t U8At(const QByteArray& image, int offset) {
    return static_cast<uint8_t>(image.at(offset));
}

uint16_t U16At(const QByteArray& image, int offset) {
    TByteReader reader(image);
    reader.Seek(offset);
    return reader.U16();
}

uint32_t U32At(const QByteArray& image, int offset) {
    TByteReader reader(image);
    reader.Seek(offset);
    return reader.U32();
}

bool ChecksumHolds(const QByteArray& image, int offset, int length) {
    // The sum covers the block from its length byte up to, but not including, the two checksum
    // bytes.
    const QByteArrayView block = QByteArrayView(image).sliced(offset, length - 2);
    return U16At(image, offset + length - 2) == ImageFormat::ByteSum(block);
}

TRecordView ReadRecord(const QByteArray& image, int offset) {
    TByteReader reader(image);
    reader.Seek(offset);
    TRecordView r;
    r.Length = reader.U8();
    r.Code = reader.U8();
    r.On = reader.U32();
    r.Steady = reader.U32();
    r.Next = reader.U16();
    r.Exit = reader.U16();
    r.Call1 = reader.U16();
    r.Duration = reader.U8();
    // The cycle bytes take whatever the record holds beyond the fixed 21 bytes, so a 23-byte
    // record has 2 of them. The second call successor comes after those bytes, which is why it is
    // read last.
    r.CycleBytes = reader.Bytes(r.Length - 21);
    r.Call2 = reader.U16();
    r.ChecksumOk = ChecksumHolds(image, offset, r.Length);
    return r;
}

QByteArray FromHex(const char* text) {
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}
