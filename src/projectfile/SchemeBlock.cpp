#include "projectfile/SchemeBlock.h"

#include "model/Scheme.h"
#include "platform/ByteStream.h"
#include "schemeobjects/SchemeStream.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QBuffer>

namespace {

// Record fields after the kind code.
constexpr int kArrowHeadLength = 1 + 4;  // state, point count
constexpr int kArrowPointLength = 10;    // x, y, radius
constexpr int kArrowTailLength = 1;      // head flags
constexpr int kLabelHeadLength = 4 + 4;  // left, top; then the text's length byte
constexpr int kMinArrowPoints = 2;

class ERecordDamaged : public Exception {
public:
    ERecordDamaged() : Exception(QStringLiteral("damaged scheme record")) {}
};

void Require(bool condition) {
    if (!condition) throw ERecordDamaged();
}

// The length of the record after its kind code, checked against what the block still holds;
// the reader is left where the record began.
int RecordLength(quint16 kind, TByteReader& reader) {
    const int start = reader.Position();
    int64_t length = 0;
    if (kind == TqmArrow::kKindCode) {
        reader.U8();
        const auto count = static_cast<int32_t>(reader.U32());
        Require(count >= kMinArrowPoints);
        length = kArrowHeadLength + int64_t(count) * kArrowPointLength + kArrowTailLength;
    } else {
        reader.Skip(kLabelHeadLength);
        length = kLabelHeadLength + 1 + reader.U8();
    }
    reader.Seek(start);
    Require(length <= reader.Remaining());
    return static_cast<int>(length);
}

std::unique_ptr<TqmSchemeObject> ReadRecord(TByteReader& reader) {
    const quint16 kind = reader.U16();
    const TqmSchemeObjectClass cls = ClassForKind(kind);
    Require(cls != nullptr);
    QByteArray record = reader.Bytes(RecordLength(kind, reader));
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadOnly);
    std::unique_ptr<TqmSchemeObject> object = cls();
    object->LoadFromStream(buffer);
    return object;
}

}  // namespace

namespace SchemeBlock {

QByteArray Write(const TScheme& scheme) {
    if (!scheme.HasObjects()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    const int rows = scheme.RowCount();
    qm::WriteLE<quint32>(buffer, static_cast<quint32>(rows));
    for (int row = 0; row < rows; ++row) {
        const TSchemeGroup& group = scheme.Group(row);
        qm::WriteLE<quint32>(buffer, static_cast<quint32>(row));
        qm::WriteLE<quint32>(buffer, static_cast<quint32>(group.Count()));
        for (const TqmSchemeObject* object : group) object->SaveToStream(buffer);
    }
    return bytes;
}

TReadResult Read(QByteArrayView block, TScheme& scheme) {
    TReadResult result;
    TByteReader reader(block);
    try {
        const uint32_t groups = reader.U32();
        const auto rows = static_cast<uint32_t>(scheme.RowCount());
        for (uint32_t row = 0; row < groups; ++row) {
            Require(row < rows);
            reader.U32();  // the row number: groups are matched to rows by position
            for (uint32_t k = reader.U32(); k > 0; --k) {
                scheme.AppendObject(static_cast<int>(row), ReadRecord(reader));
                ++result.ObjectsRead;
            }
        }
        Require(reader.Remaining() == 0);
    } catch (const Exception&) {
        // A count, kind or length that does not fit, or a read past the end of the block.
        result.Damaged = true;
    }
    return result;
}

QString DamagedMessage(int objectsRead) {
    return QStringLiteral("Схема перекрестка повреждена: прочитано %1 объектов").arg(objectsRead);
}

}  // namespace SchemeBlock
