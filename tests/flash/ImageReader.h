#pragma once

#include <QByteArray>
#include <cstdint>

// Reading a built flash image back, for asserting on its fields.

uint8_t U8At(const QByteArray& image, int offset);
uint16_t U16At(const QByteArray& image, int offset);
uint32_t U32At(const QByteArray& image, int offset);

// True when the block's last two bytes hold the byte sum of the bytes before them.
bool ChecksumHolds(const QByteArray& image, int offset, int length);

// One tact record as its fields.
struct TRecordView {
    int Length = 0;
    int Code = 0;
    uint32_t On = 0;
    uint32_t Steady = 0;
    int Next = 0;
    int Exit = 0;
    int Call1 = 0;
    int Duration = 0;
    QByteArray CycleBytes;
    int Call2 = 0;
    bool ChecksumOk = false;
};
TRecordView ReadRecord(const QByteArray& image, int offset);

// The bytes of a text of hexadecimal pairs, spaces ignored.
QByteArray FromHex(const char* text);
