#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class TScheme;

// The scheme block of the project file: G, the number of groups, then per signal row its row
// number, K, the number of its objects, and their records. The block has no length of its own:
// it ends where the file's CRC begins.
namespace SchemeBlock {

// The block of a scheme; empty when the scheme holds no object, as then no block is written.
QByteArray Write(const TScheme& scheme);

struct TReadResult {
    int ObjectsRead = 0;
    // Something in the block did not fit: the objects before it were kept.
    bool Damaged = false;
};

// Reads the block into the rows of the scheme, matching groups to rows by position. Every
// count, kind, point count and length is checked against the block; at the first thing that
// does not fit (a group beyond the signal rows and bytes after the last group included)
// reading stops and the objects read so far stay. Groups missing for the last rows leave them
// empty.
TReadResult Read(QByteArrayView block, TScheme& scheme);

// What the user is told about a damaged block.
QString DamagedMessage(int objectsRead);

}  // namespace SchemeBlock
