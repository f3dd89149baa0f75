// The scheme block of the project file: written from the project's rows, read back into them,
// and a damaged block costing only the objects after the damage.
#include "projectfile/SchemeBlock.h"

#include "SampleProjects.h"
#include "cli/ProjectSummary.h"
#include "platform/ByteStream.h"
#include "projectfile/ProjectFile.h"
#include "projectfile/ProjectFileLayout.h"
#include "schemeobjects/SchemeStream.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <gtest/gtest.h>
#include <QBuffer>

using namespace ProjectFileLayout;

namespace {

// Six signal rows: vehicle (row 0), pedestrian (1), tram (2, 3, 4), arrow (5).
std::unique_ptr<TProject> SixRows() {
    // The four kinds give six rows because the tram direction takes rows 2 to 4. FillScheme needs
    // row 5 to exist, and the damage tests need rows that a TwoRows project lacks.
    auto project = SampleWorkspace().CreateProject();
    for (int kind : {skTransport, skWalkman, skTramLeft, skArrow})
        project->Directions().AddDirection(kind);
    return project;
}

// Two signal rows: vehicle and pedestrian.
std::unique_ptr<TProject> TwoRows() {
    auto project = SampleWorkspace().CreateProject();
    for (int kind : {skTransport, skWalkman}) project->Directions().AddDirection(kind);
    return project;
}

// Both head flags are set independently so a caller can pick any of the four combinations. A
// trajectory record stores them in its final head byte.
void SetHeads(TqmArrow& arrow, bool start, bool end) {
    arrow.Points().SetHeadAtStart(start);
    arrow.Points().SetHeadAtEnd(end);
}

// Trajectories of two and three points with every combination of heads, labels, and rows 3
// and 5 left empty.
void FillScheme(TScheme& scheme) {
    // Objects go under rows 0, 1, 2 and 4: six trajectories and two labels, eight in all. That is
    // the ObjectsRead of the round trip. Row 0 holds 2 and row 1 holds 3, which is why a two-row
    // reader keeps 5. Rows 3 and 5 are still written, each as a group whose K is 0.
    scheme.InsertTemplate(0, 1);
    // Only the second point of this template gets a radius, and the summary later shows it as r7.
    scheme.InsertTemplate(0, 5)->Points().Points(1)->SetRadius(7);
    SetHeads(*scheme.InsertTemplate(1, 2), false, false);
    SetHeads(*scheme.InsertTemplate(1, 6), true, false);
    scheme.InsertLabel(1)->SetBounds({30, 40, 80, 90});
    SetHeads(*scheme.InsertTemplate(2, 13), true, true);
    SetHeads(*scheme.InsertTemplate(4, 9), false, true);
    scheme.InsertLabel(4);
}

// The scheme part of a project's summary: every row with its objects.
QString SchemeText(const TProject& project) {
    // The summary is cut from its scheme heading onward, so comparisons see only rows and objects
    // and ignore the rest of the project.
    const QString summary = ProjectSummary(project);
    return summary.mid(summary.indexOf(QStringLiteral("Scheme objects:")));
}

// Moves past the record that starts at the reader, as its own fields say.
void SkipRecord(TByteReader& reader) {
    // A trajectory is a U16 kind, a U8 state, a U32 count, 10 bytes per point and 1 head byte. For
    // example, three points skip 3*10+1 = 31 bytes after the count. A label is the kind, two U32
    // coordinates (8 bytes), a U8 length and that many text bytes. Any other kind fails the test.
    const uint16_t kind = reader.U16();
    if (kind == TqmArrow::kKindCode) {
        reader.U8();
        reader.Skip(static_cast<int>(reader.U32()) * 10 + 1);
    } else {
        EXPECT_EQ(kind, TqmTrendLabel::kKindCode);
        reader.Skip(8);
        reader.Skip(reader.U8());
    }
}

TEST(SchemeBlock, RoundTripKeepsEveryObjectUnderItsRow) {
    const auto original = SixRows();
    FillScheme(original->Scheme());
    const QByteArray block = SchemeBlock::Write(original->Scheme());

    // G, then per row its number, K and exactly K records, up to the end of the block.
    TByteReader reader(block);
    // G is the row count, six, even though rows 3 and 5 hold nothing.
    ASSERT_EQ(reader.U32(), 6u);
    for (uint32_t row = 0; row < 6; ++row) {
        EXPECT_EQ(reader.U32(), row);
        const uint32_t k = reader.U32();
        EXPECT_EQ(k, uint32_t(original->Scheme().Group(int(row)).Count())) << row;
        // If a record's length disagreed with its own fields, the next group's row number would be
        // read from the wrong bytes and the check at the top of the loop would fail.
        for (uint32_t i = 0; i < k; ++i) SkipRecord(reader);
    }
    // Nothing may follow the last group, because the reader counts trailing bytes as damage.
    EXPECT_EQ(reader.Remaining(), 0);

    // Reading fills the rows of an existing scheme, so the target must have the same rows as the
    // writer for every group to land.
    const auto loaded = SixRows();
    const SchemeBlock::TReadResult result = SchemeBlock::Read(block, loaded->Scheme());
    EXPECT_FALSE(result.Damaged);
    EXPECT_EQ(result.ObjectsRead, 8);
    EXPECT_EQ(SchemeText(*loaded), SchemeText(*original));
    // Rewriting what was read gives the same bytes, so the reader drops nothing the writer stores.
    EXPECT_EQ(SchemeBlock::Write(loaded->Scheme()), block);
    EXPECT_TRUE(SchemeText(*loaded).contains(
        "    trajectory 3 points: 50,50 - 10,50 r7 - 10,10; head at end"));
    // Both the label's text and its left and top, set through SetBounds, survive the round trip.
    EXPECT_TRUE(SchemeText(*loaded).contains("    label \"2П\" at 30,40"));
}

// A scheme with no objects writes an empty block, and the header's scheme field stays 0. One label
// under any row is enough for a block to be written and that field set.
TEST(SchemeBlock, EmptySchemeWritesNoBlock) {
    const auto project = SixRows();
    EXPECT_TRUE(SchemeBlock::Write(project->Scheme()).isEmpty());
    EXPECT_EQ(HeaderU32(ProjectFile::Write(*project), hfScheme), 0u);
    project->Scheme().InsertLabel(5);
    EXPECT_NE(HeaderU32(ProjectFile::Write(*project), hfScheme), 0u);
}

TEST(SchemeBlock, FewerGroupsThanRowsLeaveTheRestEmpty) {
    const auto written = TwoRows();
    written->Scheme().InsertTemplate(0, 3);
    written->Scheme().InsertLabel(1);
    const auto loaded = SixRows();
    const SchemeBlock::TReadResult result =
        SchemeBlock::Read(SchemeBlock::Write(written->Scheme()), loaded->Scheme());
    EXPECT_FALSE(result.Damaged);
    EXPECT_EQ(result.ObjectsRead, 2);
    EXPECT_EQ(loaded->Scheme().Group(0).Count(), 1);
    EXPECT_EQ(loaded->Scheme().Group(1).Count(), 1);
    EXPECT_EQ(loaded->Scheme().ObjectCount(), 2);
}

// The six groups written are read into two rows. Groups 2 to 5 have no row, so they are dropped
// and the block is marked damaged. This happens even though two of them are empty.
TEST(SchemeBlock, GroupsBeyondTheRowsAreDroppedAsDamage) {
    const auto written = SixRows();
    FillScheme(written->Scheme());
    const auto loaded = TwoRows();
    const SchemeBlock::TReadResult result =
        SchemeBlock::Read(SchemeBlock::Write(written->Scheme()), loaded->Scheme());
    EXPECT_TRUE(result.Damaged);
    // Five objects are kept: row 0's 2 plus row 1's 3.
    EXPECT_EQ(result.ObjectsRead, 5);
    EXPECT_EQ(loaded->Scheme().Group(0).Count(), 2);
    EXPECT_EQ(loaded->Scheme().Group(1).Count(), 3);
}

// Hand-made blocks: counts and records as the file has them.
class TBlock {
public:
    // Every writer appends little-endian bytes and returns the block, so a chain of calls lays the
    // fields out in file order.
    TBlock& U32(quint32 value) { return Put<quint32>(value); }
    TBlock& U16(quint16 value) { return Put<quint16>(value); }
    TBlock& U8(quint8 value) { return Put<quint8>(value); }
    TBlock& Bytes(const QByteArray& bytes) {
        data_ += bytes;
        return *this;
    }
    // This builds a trajectory whose points sit at x = 10, 30, 50 and so on, with y 30 and radius
    // 0. The count is written exactly as passed, so -1 goes out as 0xFFFFFFFF. Arrow(0) is only
    // the header plus the head byte.
    TBlock& Arrow(qint32 points, int heads = 1) {
        U16(TqmArrow::kKindCode).U8(TqmSchemeObject::kVisible).U32(quint32(points));
        for (int i = 0; i < points; ++i) U32(quint32(10 + 20 * i)).U32(30).U16(0);
        return U8(quint8(heads));
    }
    // Left is 5 and top is 6. The length byte comes from the byte size of the text, and the bytes
    // themselves follow.
    TBlock& Label(const QByteArray& text) {
        return U16(TqmTrendLabel::kKindCode).U32(5).U32(6).U8(quint8(text.size())).Bytes(text);
    }
    QByteArray Data() const { return data_; }

private:
    template <class T>
    TBlock& Put(T value) {
        // Each call opens a new QBuffer on data_ in Append mode, so the value lands after the
        // bytes already there. WriteOnly would start at position 0 and overwrite them.
        QBuffer buffer(&data_);
        buffer.open(QIODevice::Append);
        qm::WriteLE<T>(buffer, value);
        return *this;
    }
    QByteArray data_;
};

// Two good objects under row 0; what follows them comes from each case.
TBlock GoodStart(quint32 groups = 2) {
    // G defaults to 2, so a second group must follow. GoodStart(1) is a complete block by itself.
    TBlock block;
    block.U32(groups).U32(0).U32(2).Arrow(2).Label("1Т");
    return block;
}

TEST(SchemeBlock, DamageKeepsTheObjectsBeforeIt) {
    // objectsBefore counts the good records ahead of the damage: GoodStart's two, plus one when a
    // valid record of row 1 comes first. In "cut record" the second arrow loses its head byte. "K
    // of 0xFFFFFFFF" ends after one arrow. In "trailing bytes" the label reads and then the stray
    // byte damages the block. "group count cut" cannot even read G, and "group head cut" has a row
    // number but no K.
    const struct {
        const char* what;
        QByteArray block;
        int objectsBefore;
    } cases[] = {
        {"unknown kind", GoodStart().U32(1).U32(1).U16(300).U8(1).U32(2).Data(), 2},
        {"trajectory of no point", GoodStart().U32(1).U32(1).Arrow(0).Data(), 2},
        {"trajectory of one point", GoodStart().U32(1).U32(1).Arrow(1).Data(), 2},
        {"negative point count", GoodStart().U32(1).U32(1).Arrow(-1).Data(), 2},
        {"cut record", GoodStart().U32(1).U32(2).Arrow(3).Arrow(3).Data().chopped(1), 3},
        {"label length past the end",
         GoodStart()
             .U32(1)
             .U32(1)
             .U16(TqmTrendLabel::kKindCode)
             .U32(5)
             .U32(6)
             .U8(20)
             .Bytes("abc")
             .Data(),
         2},
        {"K of 0xFFFFFFFF", GoodStart().U32(1).U32(0xFFFFFFFF).Arrow(2).Data(), 3},
        {"trailing bytes", GoodStart().U32(1).U32(1).Label("2П").U8(0).Data(), 3},
        {"group count cut", TBlock().U16(1).Data(), 0},
        {"group head cut", GoodStart().U32(1).Data(), 2},
    };
    // Each case uses a fresh project. Damaged, ObjectsRead and the scheme's real object count must
    // all agree, so the objects before the damage stay and nothing half-read is inserted.
    for (const auto& c : cases) {
        const auto project = SixRows();
        const SchemeBlock::TReadResult result = SchemeBlock::Read(c.block, project->Scheme());
        EXPECT_TRUE(result.Damaged) << c.what;
        EXPECT_EQ(result.ObjectsRead, c.objectsBefore) << c.what;
        EXPECT_EQ(project->Scheme().ObjectCount(), c.objectsBefore) << c.what;
    }
    // The hand-made start reads whole when the block ends after it.
    const auto project = SixRows();
    // The prefix alone reads clean, so each case's damage comes from what it appended.
    EXPECT_FALSE(SchemeBlock::Read(GoodStart(1).Data(), project->Scheme()).Damaged);
    EXPECT_EQ(project->Scheme().Group(0).Count(), 2);
}

TEST(SchemeBlock, DamagedBlockOpensTheProjectWithOneMessage) {
    const QByteArray good = ProjectFile::Write(*RichProject());
    // One byte more before the CRC: bytes after the last group.
    QByteArray file = good;
    // The byte goes just ahead of the two-byte CRC at the end of the file. WithCRC then recomputes
    // the checksum, so the file passes that check and only the scheme reader sees the extra byte.
    file.insert(file.size() - 2, '\0');
    file = WithCRC(file);
    QStringList warnings;
    const auto project = ProjectFile::Read(file, SampleWorkspace(), "scheme.ZMR", &warnings);
    // Exactly one warning arrives, and it carries the three objects the reader kept.
    EXPECT_EQ(warnings, QStringList{"Схема перекрестка повреждена: прочитано 3 объектов"});
    EXPECT_EQ(project->Scheme().ObjectCount(), 3);
    // The damage stays inside the scheme block: directions and call lists are read in full.
    EXPECT_EQ(project->Directions().Count(), 8);  // everything after the block was read too
    EXPECT_EQ(project->Phases().CallList(2).Count(), 4);

    warnings.clear();
    // The unmodified file yields no warning, so the message above comes from the inserted byte
    // alone.
    ProjectFile::Read(good, SampleWorkspace(), "scheme.ZMR", &warnings);
    EXPECT_TRUE(warnings.isEmpty());
}

}  // namespace
