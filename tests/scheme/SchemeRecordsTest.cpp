/*
 * These tests fix the byte layout of the two scheme record kinds and how loading handles odd
 * input. Save writes one object's record. Load reads the little-endian kind code itself, gets a
 * factory from ClassForKind and lets the new object read the rest. Trajectories store a state
 * byte, a point count, 10 bytes per point and a head byte. Labels store left, top and a
 * length-prefixed text.
 */
#include "SchemeTestUtil.h"
#include "platform/Exception.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QtEndian>

using namespace qm;

namespace {

QByteArray Save(const TqmSchemeObject& object) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    object.SaveToStream(buffer);
    return bytes;
}

// Reads the kind code, makes the object of that class and loads the rest of the record.
std::unique_ptr<TqmSchemeObject> Load(QByteArray bytes) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    quint16 kind = 0;
    buffer.read(reinterpret_cast<char*>(&kind), 2);
    // The kind is converted from little endian, so the test reads the same on either host byte
    // order.
    kind = qFromLittleEndian(kind);
    TqmSchemeObjectClass cls = ClassForKind(kind);
    // An unknown kind gives no object, and nothing more is read.
    if (!cls) return nullptr;
    auto object = cls();
    object->LoadFromStream(buffer);
    return object;
}

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

}  // namespace

TEST(ClassForKind, KnowsTrajectoriesAndLabels) {
    EXPECT_EQ(ClassForKind(100), &TqmArrow::Create);
    EXPECT_EQ(ClassForKind(200), &TqmTrendLabel::Create);
    EXPECT_EQ(ClassForKind(0), nullptr);
    EXPECT_EQ(ClassForKind(101), nullptr);
    EXPECT_NE(dynamic_cast<TqmArrow*>(ClassForKind(100)().get()), nullptr);
}

TEST(TrajectoryRecord, LayoutOfAPedestrianTemplate) {
    TqmArrow arrow;
    AddCorners(arrow.Points(), {{20, 100, 0}, {20, 10, 0}});
    arrow.Points().SetHeadAtStart(true);
    arrow.Points().SetHeadAtEnd(true);
    const QByteArray bytes = Save(arrow);
    // The 28 bytes are 7 of header (kind 2, state 1, count 4), 10 per point (x 4, y 4, radius 2)
    // and 1 head byte.
    ASSERT_EQ(bytes.size(), 8 + 10 * 2);
    EXPECT_EQ(bytes, Hex("6400"      // kind 100
                         "03"        // visible, reserved
                         "02000000"  // two points
                         "14000000"
                         "64000000"
                         "0000"
                         "14000000"
                         "0a000000"
                         "0000"
                         "03"));  // both heads
}

TEST(TrajectoryRecord, NegativeCoordinatesAndRadiiAreSigned) {
    TqmArrow arrow;
    AddCorners(arrow.Points(), {{-2, -3, 0}, {10, 50, 300}, {5, 5, 0}});
    arrow.SetSelected(true);
    const QByteArray bytes = Save(arrow);
    // Offset 2 is the state byte, and selecting the object changes it.
    EXPECT_EQ(bytes.mid(2, 1), Hex("07"));
    // Offset 7 is the first point: x -2 and y -3 in two's complement, then radius 0.
    EXPECT_EQ(bytes.mid(7, 10), Hex("feffffff"
                                    "fdffffff"
                                    "0000"));
    // Offset 25 = 7 + 10 + 8 is the second point's radius of 300, stored in two bytes.
    EXPECT_EQ(bytes.mid(25, 2), Hex("2c01"));
    EXPECT_EQ(bytes.right(1), Hex("00"));
}

TEST(TrajectoryRecord, RoundTripKeepsPointsRadiiHeadsAndState) {
    TqmArrow arrow;
    AddCorners(arrow.Points(), {{50, 50, 0}, {10, 50, 20}, {10, 10, 0}});
    arrow.Points().SetHeadAtEnd(true);
    TqmArrow copy;
    // The copy is made invisible so that a changed state has to survive the round trip.
    copy.Assign(arrow);
    copy.SetVisible(false);
    auto loaded = Load(Save(copy));
    auto* back = dynamic_cast<TqmArrow*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->State(), 2);
    ASSERT_EQ(back->Points().Count(), 3);
    EXPECT_EQ(back->Points().Points(1)->Radius(), 20);
    // The centre is not stored. It is derived on loading from the corner (10,50), its neighbours
    // and radius 20.
    EXPECT_EQ(back->Points().Points(1)->Centre(), QPoint(30, 30));
    EXPECT_TRUE(back->Points().HeadAtEnd());
    EXPECT_FALSE(back->Points().HeadAtStart());
    EXPECT_EQ(back->Points().EndHead(), arrow.Points().EndHead());
    EXPECT_EQ(Save(*back), Save(copy));
}

TEST(TrajectoryRecord, LoadingReplacesThePointsAndKeepsSixteenBits) {
    TqmArrow arrow;
    AddCorners(arrow.Points(), {{1, 1, 0}, {2, 2, 0}, {3, 3, 0}, {4, 4, 0}});
    // LoadFromStream is called directly, so the record starts at the state byte with no kind code.
    // Its two points replace the four already there.
    QByteArray record =
        Hex("05"
            "02000000"
            "70110100"
            "00000000"
            "0500"  // x = 70000
            "0a000000"
            "0a000000"
            "0000"
            "02");
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadOnly);
    arrow.LoadFromStream(buffer);
    // Stored selected, read unselected: the canvas that reads it selects nothing.
    EXPECT_EQ(arrow.State(), 1);
    EXPECT_FALSE(arrow.IsSelected());
    ASSERT_EQ(arrow.Points().Count(), 2);
    // The 32-bit x of 70000 is narrowed to 16 bits and wraps to 70000 - 65536 = 4464.
    EXPECT_EQ(arrow.Points().Points(0)->X(), qint16(70000 - 65536));
    EXPECT_EQ(arrow.Points().Points(0)->Radius(), 5);
    EXPECT_TRUE(arrow.Points().HeadAtStart());
    EXPECT_FALSE(arrow.Points().HeadAtEnd());
}

TEST(TrajectoryRecord, NoPointsCannotTakeTheHeadFlags) {
    // Zero points followed by a head byte throw EListError instead of loading an empty trajectory.
    EXPECT_THROW(Load(Hex("6400"
                          "03"
                          "00000000"
                          "00")),
                 EListError);
}

TEST(TrajectoryRecord, ARecordThatEndsEarlyKeepsWhatArrived) {
    // Two points announced, one and a half present, no head flags.
    auto loaded =
        Load(Hex("6400"
                 "03"
                 "02000000"
                 "0a000000"
                 "14000000"
                 "0300"
                 "1e000000"));
    auto* arrow = dynamic_cast<TqmArrow*>(loaded.get());
    ASSERT_NE(arrow, nullptr);
    ASSERT_EQ(arrow->Points().Count(), 2);
    EXPECT_EQ(arrow->Points().Points(1)->Corner(), QPoint(30, 20));  // y as it was
    // The head byte never arrived, so no head is set.
    EXPECT_EQ(arrow->Points().HeadFlags(), 0);
}

TEST(TrajectoryRecord, AnInflatedCountReadsOnlyWhatIsThere) {
    auto loaded =
        Load(Hex("6400"
                 "03"
                 "ffffff7f"
                 "0a000000"
                 "14000000"
                 "0000"
                 "0a000000"
                 "1e000000"
                 "0000"));
    auto* arrow = dynamic_cast<TqmArrow*>(loaded.get());
    ASSERT_NE(arrow, nullptr);
    // The record claims far more points than its bytes hold. Reading stops at the end of the data,
    // so it keeps the two points present.
    EXPECT_EQ(arrow->Points().Count(), 2);
}

TEST(LabelRecord, LayoutWithWindows1251Text) {
    TqmTrendLabel label;
    label.SetText(QStringLiteral("Н1"));
    label.SetBounds({12, 34, 99, 99});
    // Left 12 and top 34 are 32-bit fields, followed by the length and the text in Windows-1251.
    // Right and bottom are not stored.
    EXPECT_EQ(Save(label), Hex("c800"
                               "0c000000"
                               "22000000"
                               "02"
                               "cd31"));
}

TEST(LabelRecord, RoundTripKeepsLeftTopAndText) {
    TqmTrendLabel label;
    label.SetText(QStringLiteral("Пш2"));
    label.SetBounds({-5, 150, 99, 99});
    auto loaded = Load(Save(label));
    auto* back = dynamic_cast<TqmTrendLabel*>(loaded.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->Text(), QStringLiteral("Пш2"));
    // Right and bottom wait for the next auto-size.
    EXPECT_EQ(back->GetBounds(), (TRect{-5, 150, 0, 0}));
}

TEST(LabelRecord, FarPositionsAreKeptWithinSixteenBits) {
    // Measuring and painting add to the position: a far one must not overflow.
    auto loaded =
        Load(Hex("c800"
                 "ffffff7f"
                 "00000080"
                 "01"
                 "41"));
    auto* label = dynamic_cast<TqmTrendLabel*>(loaded.get());
    ASSERT_NE(label, nullptr);
    // Unlike a trajectory's x, which wraps, label positions are clamped to the 16-bit ends.
    EXPECT_EQ(label->GetBounds(), (TRect{32767, -32768, 0, 0}));
    EXPECT_EQ(label->Text(), QStringLiteral("A"));
}

TEST(LabelRecord, LoadingKeepsTheState) {
    TqmTrendLabel label;
    label.SetVisible(false);
    // This record also has no kind code. The label's invisible state is not part of the record, so
    // it stays.
    QByteArray record =
        Hex("01000000"
            "02000000"
            "01"
            "41");
    QBuffer buffer(&record);
    buffer.open(QIODevice::ReadOnly);
    label.LoadFromStream(buffer);
    EXPECT_EQ(label.State(), 2);
    EXPECT_EQ(label.Text(), QStringLiteral("A"));
    EXPECT_EQ(label.GetBounds(), (TRect{1, 2, 0, 0}));
}

TEST(LabelRecord, TextIsCutToTwoHundredFiftyFiveBytes) {
    TqmTrendLabel label;
    label.SetText(QString(300, QChar(u'Ж')));
    const QByteArray bytes = Save(label);
    // Each of the 300 characters takes one byte, and the text is cut to 255. The length byte sits
    // at offset 10 = 2 + 4 + 4.
    EXPECT_EQ(bytes.size(), 11 + 255);
    EXPECT_EQ(quint8(bytes[10]), 255);
}

TEST(LabelRecord, ARecordThatEndsEarlyKeepsTheText) {
    auto loaded =
        Load(Hex("c800"
                 "07000000"
                 "0800"));
    auto* label = dynamic_cast<TqmTrendLabel*>(loaded.get());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetBounds().Left, 7);
    EXPECT_EQ(label->GetBounds().Top, 8);  // two of four bytes arrived
    // No length byte arrived, so the text stays as the new label had it.
    EXPECT_EQ(label->Text(), QStringLiteral("Test"));
}
