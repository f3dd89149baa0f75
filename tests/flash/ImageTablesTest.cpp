// The phase table and the output table that CalcTProm adds, and the zero area without it.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "flash/ImageFormat.h"

#include <gtest/gtest.h>

namespace {

TEST(ImageTables, WithoutCalcTPromTheHeaderChecksumStandsAt36AndThePhaseAreaIsZero) {
    TProject project;
    MakeSmallestProject(project);
    project.Phases().WorkList().Append(false);
    const QByteArray image = Build(project);
    EXPECT_EQ(U8At(image, 0), 38);
    EXPECT_TRUE(ChecksumHolds(image, 0, 38));
    const int area = 1 + 22 * 2;
    EXPECT_EQ(image.mid(image.size() - 2 - area, area), QByteArray(area, '\0'));
}

// A vehicle direction A on K1-K3, work phases P1 (A open) and P2, a call phase in each call
// list and a dispatcher phase.
class CalcTPromTest : public ::testing::Test {
protected:
    CalcTPromTest() {
        MakeSmallestProject(project_);
        TPhaseStg& phases = project_.Phases();
        phases.WorkList().Append(false)->SetTmin(4);
        for (int device : {1, 2}) phases.CallList(device).AddPhase(1, false)->SetTmin(5);
        phases.CallList(2)[1]->SetOpen(project_.Directions().SignalByRow(0), true);
        phases.DispatcherList().Append(false)->SetTmin(6);
        image_ = Build(project_, 0, ioCalcTProm);
    }
    int PhaseTable() const { return U16At(image_, 38); }
    int OutputTable() const { return U16At(image_, 36); }

    TProject project_;
    QByteArray image_;
};

TEST_F(CalcTPromTest, HeaderOf42BytesNamesBothTables) {
    EXPECT_EQ(U8At(image_, 0), 42);
    EXPECT_TRUE(ChecksumHolds(image_, 0, 42));
    // The phase table follows the last tact record and precedes the plans; the output table
    // follows the year plan and precedes the image checksum.
    // No phase has steps: 42 flashing yellow, 63 all red, 84 and 105 the work phases, 126 and
    // 147 the call phases.
    EXPECT_EQ(ReadRecord(image_, 147).Code, 0x44);
    EXPECT_EQ(PhaseTable(), 168);
    EXPECT_EQ(U8At(image_, 168 + 1 + 22 * 5), 6);  // the day plan record
    EXPECT_EQ(U16At(image_, 7), 291);
    EXPECT_EQ(OutputTable(), 298);
    EXPECT_EQ(image_.size(), 298 + 384 + 2);
    EXPECT_TRUE(ChecksumHolds(image_, 0, image_.size()));
}

TEST_F(CalcTPromTest, PhaseTableListsEveryNumberedPhaseInNumberOrder) {
    const int table = PhaseTable();
    const int allRed = 42 + 21;
    const uint32_t green = 0x4, red = 0x1;
    struct Entry {
        int code, tmin;
        uint32_t on;
    };
    const Entry expected[] = {
        {0x01, 10, green}, {0x02, 4, red}, {0x43, 5, red}, {0x44, 5, green}, {0x85, 6, red}};
    ASSERT_EQ(U8At(image_, table), 5);
    for (int i = 0; i < 5; ++i) {
        const TRecordView entry = ReadRecord(image_, table + 1 + 22 * i);
        SCOPED_TRACE(i);
        EXPECT_EQ(entry.Length, 22);
        EXPECT_EQ(entry.Code, expected[i].code);
        EXPECT_EQ(entry.On, expected[i].on);
        EXPECT_EQ(entry.Steady, expected[i].on);
        for (int offset : {entry.Next, entry.Exit, entry.Call1, entry.Call2})
            EXPECT_EQ(offset, allRed);
        EXPECT_EQ(entry.Duration, expected[i].tmin);
        EXPECT_EQ(entry.CycleBytes, QByteArray(1, '\0'));
        EXPECT_TRUE(entry.ChecksumOk);
    }
}

struct OutputEntry {
    QByteArray times;
    int linkedBit;
    bool checksumOk;
};

OutputEntry ReadOutputEntry(const QByteArray& image, int bit) {
    const int offset = U16At(image, 36) + 12 * bit;
    return {image.mid(offset, 8), U16At(image, offset + 8), ChecksumHolds(image, offset, 12)};
}

TEST_F(CalcTPromTest, OutputsThatNoDirectionUsesKeepTheDefaultEntry) {
    for (int bit = 3; bit < 32; ++bit) {
        const OutputEntry entry = ReadOutputEntry(image_, bit);
        EXPECT_EQ(entry.times, QByteArray(8, '\0')) << bit;
        EXPECT_EQ(entry.linkedBit, 0xFFFF) << bit;
        EXPECT_EQ(U16At(image_, OutputTable() + 12 * bit + 10), 0x01FE) << bit;
    }
}

TEST(ImageTables, ControllerWithNoBoundOutputsHasEmptyMasksAndDefaultEntries) {
    TProject project;
    MakeSmallestProject(project);
    project.Controllers().AddController(Model16());
    const QByteArray image = Build(project, 1, ioCalcTProm);
    EXPECT_EQ(U32At(image, 19), 0u);
    EXPECT_EQ(U32At(image, 23), 0u);
    for (int offset : {42, 63, 84}) {
        EXPECT_EQ(ReadRecord(image, offset).On, 0u) << offset;
        EXPECT_EQ(ReadRecord(image, offset).Steady, 0u) << offset;
    }
    for (int bit = 0; bit < 32; ++bit)
        EXPECT_EQ(U16At(image, U16At(image, 36) + 12 * bit + 10), 0x01FE) << bit;
}

// Transition times 9 (green) down to 6 (leading red) and 5 (extra red) down to 3 (leading
// green), so that the times of a vehicle signal are told apart. A kind without a state keeps
// that state's time between its neighbours in the chain: a pedestrian's yellow (3) is 6 and its
// red and yellow (7) is 3, a tram's green flashing (2) and yellow are 6 and its 7 is 3.
void SetTransitionTimes(TTrend& signal) {
    for (int state = 1; state <= 4; ++state)
        signal.SetTransitionTime(state, static_cast<uint8_t>(10 - state));
    for (int state = 6; state <= 8; ++state)
        signal.SetTransitionTime(state, static_cast<uint8_t>(11 - state));
}

int LowestBit(uint32_t mask) {
    return std::countr_zero(mask);
}

TEST(ImageTables, OutputEntriesTakeTheTransitionTimesOfTheirLamp) {
    TProject project;
    project.Controllers().AddController(Model16());
    project.Directions().AddDirection(skTransport);
    project.Directions().AddDirection(skWalkmanGB);
    project.Directions().AddDirection(skTramLeft);
    for (int row : {0, 1, 2}) SetTransitionTimes(*project.Directions().SignalByRow(row));
    const QByteArray image = Build(project, 0, ioCalcTProm);
    struct Case {
        int direction, slot;
        const char* times;
        int linkedBit;
    };
    const int vehicleYellow = LowestBit(SlotMask(project, 0, lsYellow));
    const Case cases[] = {
        {0, lsRed, "06 00 00 00 04 03 00 00", 0xFFFF},
        {0, lsYellow, "04 03 00 00 07 06 00 00", 0xFFFF},
        {0, lsGreen, "03 00 00 00 08 07 08 07", vehicleYellow},
        {1, lsRed, "06 00 00 00 03 03 00 00", 0xFFFF},
        {1, lsGreen, "03 00 03 00 08 06 08 06", 0xFFFF},  // green flashing: t2 as well
        {2, lsTramLeft, "06 06 00 00 03 03 00 00", 0xFFFF},
        {2, lsTramCommon, "06 06 00 00 03 03 00 00", 0xFFFF},
    };
    for (const Case& c : cases) {
        const uint32_t mask = SlotMask(project, c.direction, c.slot);
        ASSERT_NE(mask, 0u);
        const OutputEntry entry = ReadOutputEntry(image, LowestBit(mask));
        SCOPED_TRACE(testing::Message() << c.direction << "/" << c.slot);
        EXPECT_EQ(entry.times.toHex(' '), FromHex(c.times).toHex(' '));
        EXPECT_EQ(entry.linkedBit, c.linkedBit);
        EXPECT_TRUE(entry.checksumOk);
    }
}

// A model whose outputs report the masks 0, 0x2, 0x6 and 0x1.
TEST(ImageTables, ZeroMasksAreSkippedAndALaterOutputWithTheSameLowestBitWins) {
    TZMRModel model(QStringLiteral(ZMR3_TEST_PLUGIN_DIR), QStringLiteral("SharedBits.CML"));
    TProject project;
    TController& controller = *project.Controllers().AddController(model);
    project.Directions().AddDirection(skTransport, false);
    TTrendGroup& direction = *project.Directions()[0];
    TTrend& signal = *direction.Signals(0);
    SetTransitionTimes(signal);
    for (int slot : {lsRed, lsYellow, lsGreen})
        direction.AssignOutput(signal, slot, controller.Outputs(slot));
    const QByteArray image = Build(project, 0, ioCalcTProm);
    const OutputEntry zero = ReadOutputEntry(image, 0);
    EXPECT_EQ(zero.times, QByteArray(8, '\0'));
    EXPECT_EQ(zero.linkedBit, 0xFFFF);
    const OutputEntry shared = ReadOutputEntry(image, 1);  // the green lamp's, not the yellow's
    EXPECT_EQ(shared.times.toHex(' '), FromHex("03 00 00 00 08 07 08 07").toHex(' '));
    EXPECT_EQ(shared.linkedBit, 1);
    EXPECT_TRUE(shared.checksumOk);
}

}  // namespace
