// The tact record chain of the flash image: the worked image byte for byte, records, masks,
// durations and successors.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "ProjectFixture.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageFormat.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>

namespace {

constexpr int kNone = 0xFFFF;

TEST(BuildImage, SmallestProjectGivesTheWorkedImageByteForByte) {
    TProject project;
    MakeSmallestProject(project);
    EXPECT_EQ(Build(project).toHex(' '), SmallestImage().toHex(' '));
}

TEST(BuildImage, ChangesNothingInTheProject) {
    TProject project;
    MakeSmallestProject(project);
    project.NewCycle();
    const QByteArray before = ProjectFile::Write(project);
    Build(project, 0, ioCalcTProm | ioQuickCall | ioQuickStart | ioUseRedBlink);
    EXPECT_EQ(ProjectFile::Write(project), before);
}

// Every block checksum is this sum: every length and alignment against a plain byte-by-byte
// sum, over bytes high enough that a lane would overflow first.
TEST(ByteSum, EveryLengthAndAlignmentGivesThePlainSum) {
    QByteArray bytes(2100, '\0');
    for (int i = 0; i < bytes.size(); ++i) bytes[i] = char(255 - (i * 7) % 40);
    for (int from = 0; from < 16; ++from)
        for (int length : {0, 1, 7, 8, 10, 12, 15, 16, 17, 21, 31, 32, 33, 43, 100, 1030, 2080}) {
            const QByteArrayView block = QByteArrayView(bytes).sliced(from, length);
            uint32_t plain = 0;
            for (char byte : block) plain += uint8_t(byte);
            EXPECT_EQ(ImageFormat::ByteSum(block), uint16_t(plain)) << from << " " << length;
        }
}

TEST(BuildImage, ControllerOutsideTheProjectIsRefused) {
    TProject project;
    MakeSmallestProject(project);
    TProject other;
    MakeSmallestProject(other);
    EXPECT_THROW(BuildImage(project, *other.Controllers()[0], 0, 1), Exception);
}

// Two vehicle directions A (row 0) and B (row 1) on K1-K3 and K4-K6; work phase P1 (10 s) opens
// A, P2 (12 s) opens B. Closing takes 6 s (green flashing from 6, yellow from 3), opening 2 s
// (red and yellow from 2), so P1 and P2 each have three steps, the closing copy two and the
// all-red phase one.
class TactChainTest : public ::testing::Test {
protected:
    TactChainTest() {
        project_.Controllers().AddController(Model16());
        const WorkedExample example = BuildWorkedExample(project_, 12);
        a_ = example.a;
        b_ = example.b;
        p1_ = example.p1;
        p2_ = example.p2;
    }
    TPhaseList& Work() { return project_.Phases().WorkList(); }
    uint32_t Mask(int direction, int slot) const { return SlotMask(project_, direction, slot); }

    TProject project_;
    TTrend* a_;
    TTrend* b_;
    TPhase* p1_;
    TPhase* p2_;
};

struct ExpectedRecord {
    int offset, code, duration, next, exit, call1, call2;
};

void ExpectChain(const QByteArray& image, const std::vector<ExpectedRecord>& expected) {
    for (const ExpectedRecord& e : expected) {
        const TRecordView r = ReadRecord(image, e.offset);
        SCOPED_TRACE(testing::Message() << "record at " << e.offset);
        EXPECT_EQ(r.Code, e.code);
        EXPECT_EQ(r.Duration, e.duration);
        EXPECT_EQ(r.Next, e.next);
        EXPECT_EQ(r.Exit, e.exit);
        EXPECT_EQ(r.Call1, e.call1);
        EXPECT_EQ(r.Call2, e.call2);
        EXPECT_TRUE(r.ChecksumOk);
    }
}

TEST_F(TactChainTest, RecordsFollowInImageOrderWithTheirSuccessors) {
    const QByteArray image = Build(project_);
    ExpectChain(image, {
                           {38, 14, 1, 101, 38, kNone, kNone},    // flashing yellow
                           {59, 13, 3, 80, 80, kNone, kNone},     // closing steps
                           {80, 13, 3, 101, 101, kNone, kNone},   //
                           {101, 13, 3, 122, 38, kNone, kNone},   // all red
                           {122, 13, 2, 143, 143, kNone, kNone},  // opening step
                           {143, 1, 10, 164, 164, kNone, kNone},  // P1 and its steps
                           {164, 13, 3, 185, 185, kNone, kNone},  //
                           {185, 13, 1, 206, 206, kNone, kNone},  //
                           {206, 13, 2, 227, 227, kNone, kNone},  //
                           {227, 2, 12, 248, 59, kNone, kNone},   // P2, the last: exit H + 21
                           {248, 13, 3, 269, 269, kNone, kNone},  //
                           {269, 13, 1, 290, 290, kNone, kNone},  //
                           {290, 13, 2, 143, 143, kNone, kNone},  // back to P1
                       });
    EXPECT_EQ(U16At(image, 9), 59);
    EXPECT_EQ(U16At(image, 11), 59);
    EXPECT_EQ(U16At(image, 13), 38);
    EXPECT_EQ(U8At(image, 15), 2);
    // Plans follow the last step directly; the phase area stays zero before the checksum.
    EXPECT_EQ(U8At(image, 311), 6);
    EXPECT_EQ(U16At(image, 7), 323);
    EXPECT_EQ(image.size(), 377);
    EXPECT_EQ(U16At(image, 5), 377);
    EXPECT_EQ(image.mid(330, 45), QByteArray(45, '\0'));
    EXPECT_TRUE(ChecksumHolds(image, 0, 38));
    EXPECT_TRUE(ChecksumHolds(image, 0, image.size()));
}

TEST_F(TactChainTest, QuickStartLeavesOutTheOpeningSteps) {
    const QByteArray full = Build(project_);
    const QByteArray quick = Build(project_, 0, ioQuickStart);
    EXPECT_EQ(quick.size(), full.size() - 21);
    EXPECT_EQ(ReadRecord(quick, 101).Next, 122);
    EXPECT_EQ(ReadRecord(quick, 122).Code, 1);
    EXPECT_EQ(ReadRecord(quick, 269).Next, 122);
}

TEST_F(TactChainTest, MasksFollowTheLampsOfEachState) {
    const QByteArray image = Build(project_);
    const uint32_t aRed = Mask(0, lsRed), aYellow = Mask(0, lsYellow), aGreen = Mask(0, lsGreen);
    const uint32_t bRed = Mask(1, lsRed), bYellow = Mask(1, lsYellow), bGreen = Mask(1, lsGreen);
    struct Case {
        int offset;
        uint32_t on, steady;
    };
    const Case cases[] = {
        {38, aYellow | bYellow, 0},                           // yellow flashing: nothing steady
        {59, aRed | bGreen, aRed},                            // B's green flashes
        {80, aRed | bYellow, aRed | bYellow},                 // B yellow
        {101, aRed | bRed, aRed | bRed},                      // all red
        {122, aRed | aYellow | bRed, aRed | aYellow | bRed},  // A red and yellow
        {143, aGreen | bRed, aGreen | bRed},                  // P1
        {206, aYellow | bRed | bYellow, aYellow | bRed | bYellow},
    };
    for (const Case& c : cases) {
        const TRecordView r = ReadRecord(image, c.offset);
        EXPECT_EQ(r.On, c.on) << c.offset;
        EXPECT_EQ(r.Steady, c.steady) << c.offset;
    }
}

TEST_F(TactChainTest, MonitoringMasksAndRedBlinkInTheHeader) {
    b_->SetGreenMonitoring(false);
    const QByteArray image = Build(project_, 0, ioUseRedBlink);
    EXPECT_EQ(U32At(image, 19), Mask(0, lsGreen));
    EXPECT_EQ(U32At(image, 23), Mask(0, lsRed) | Mask(1, lsRed));
    EXPECT_EQ(U8At(image, 35), 2);
    project_.Controllers()[0]->SetLampType(ltLED);
    EXPECT_EQ(U8At(Build(project_, 0, ioUseRedBlink), 35), 3);
    EXPECT_EQ(U8At(Build(project_), 35), 1);
}

TEST_F(TactChainTest, WorkPhaseRecordsCarryTheirExtraSecondsPerCycle) {
    project_.NewCycle();
    project_.NewCycle();
    p1_->SetDuration(0, 25);
    p1_->SetDuration(1, 10);
    p2_->SetDuration(0, 12);
    p2_->SetDuration(1, 267);  // 255 beyond Tmin
    const QByteArray image = Build(project_);
    const TRecordView p1 = ReadRecord(image, 143);
    EXPECT_EQ(p1.Length, 23);
    EXPECT_EQ(p1.CycleBytes, FromHex("0F 00"));
    EXPECT_EQ(p1.Next, 166);
    EXPECT_TRUE(p1.ChecksumOk);
    EXPECT_EQ(ReadRecord(image, 229).CycleBytes, FromHex("00 FF"));
}

TEST_F(TactChainTest, SingleWorkPhaseWithoutStepsLeadsToItself) {
    Work().RemovePhase(p2_);
    const QByteArray image = Build(project_, 0, ioQuickStart);
    const TRecordView p1 = ReadRecord(image, 122);
    EXPECT_EQ(p1.Code, 1);
    EXPECT_EQ(p1.Next, 122);
    EXPECT_EQ(p1.Exit, 59);
}

// Call list 1: the copy of P2, call phase C1 (number 3, all closed), the copy of P1: two entry
// steps (B closes), one step after C1 (A opens). Call list 2: the copy of P2, C2 (number 4,
// opens A), the copy of P1: three entry steps, none after C2.
class CallBlocksTest : public TactChainTest {
protected:
    CallBlocksTest() {
        for (int device : {1, 2}) project_.Phases().CallList(device).SetCallSupport(true);
        c1_ = project_.Phases().CallList(1).AddPhase(1, false);
        c2_ = project_.Phases().CallList(2).AddPhase(1, false);
        c2_->SetOpen(a_, true);
        c2_->SetTmin(7);
    }
    TPhase* c1_;
    TPhase* c2_;
};

TEST_F(CallBlocksTest, BothCallBlocksFollowTheWorkPhases) {
    const QByteArray image = Build(project_);
    ExpectChain(image, {
                           {38, 14, 1, 101, 38, kNone, kNone},
                           {80, 13, 3, 101, 101, kNone, kNone},
                           {101, 13, 3, 122, 38, kNone, kNone},
                           {122, 13, 2, 143, 143, 143, 143},      // opening step
                           {143, 1, 10, 164, 164, 164, 164},      // P1
                           {185, 13, 1, 206, 206, 206, 206},      // a step of P1
                           {227, 2, 12, 248, 59, 311, 395},       // P2: into each call block
                           {290, 13, 2, 143, 143, 143, 143},      // the last step of P2
                           {311, 13, 3, 332, 332, 332, kNone},    // entry steps of block 1
                           {332, 13, 3, 353, 353, 353, kNone},    //
                           {353, 0x43, 1, 374, 374, 374, kNone},  // C1
                           {374, 13, 2, 143, 143, 143, kNone},    // C1's step, back to P1
                           {395, 13, 3, 416, 416, kNone, 416},    // entry steps of block 2
                           {437, 13, 2, 458, 458, kNone, 458},    //
                           {458, 0x44, 7, 143, 143, kNone, 143},  // C2 has no steps
                       });
    EXPECT_EQ(image.size(), 479 + 1 + 22 * 4 + 6 + 6 + 7 + 2);
}

TEST_F(CallBlocksTest, QuickCallLeadsThroughTheAllRedRecord) {
    const QByteArray image = Build(project_, 0, ioQuickCall);
    ExpectChain(image, {
                           {38, 14, 1, 101, 38, 353, 458},
                           {59, 13, 3, 80, 80, 80, 80},
                           {80, 13, 3, 101, 101, 101, 101},
                           {101, 13, 3, 122, 38, 353, 458},
                           {122, 13, 2, 143, 143, 143, 143},
                           {143, 1, 10, 164, 164, 101, 101},
                           {227, 2, 12, 248, 59, 101, 101},
                           {248, 13, 3, 269, 269, 269, 269},
                           {311, 13, 3, 332, 332, 332, kNone},
                           {353, 0x43, 1, 374, 374, 101, kNone},
                           {374, 13, 2, 143, 143, 143, kNone},
                           {458, 0x44, 7, 143, 143, kNone, 101},
                       });
}

TEST_F(CallBlocksTest, QuickCallNeedsACallPhaseOfDeviceOne) {
    project_.Phases().CallList(1).RemovePhase(c1_);
    const QByteArray image = Build(project_, 0, ioQuickCall);
    EXPECT_EQ(image, Build(project_));
    // Call block 2 still follows the work phases.
    ExpectChain(image, {
                           {38, 14, 1, 101, 38, kNone, kNone},
                           {101, 13, 3, 122, 38, kNone, kNone},
                           {143, 1, 10, 164, 164, kNone, 164},
                           {227, 2, 12, 248, 59, kNone, 311},
                           {311, 13, 3, 332, 332, kNone, 332},
                           {374, 0x44, 7, 143, 143, kNone, 143},
                       });
}

TEST_F(TactChainTest, WithoutCallPhasesQuickCallChangesNothing) {
    for (int device : {1, 2}) project_.Phases().CallList(device).SetCallSupport(true);
    const QByteArray image = Build(project_, 0, ioQuickCall);
    EXPECT_EQ(image, Build(project_));
    EXPECT_EQ(U8At(image, 31), 0);
    EXPECT_EQ(U8At(image, 32), 0);
}

TEST_F(CallBlocksTest, CallOutputsNameTheCallDevicesSecondLampOfThisController) {
    TController& second = *project_.Controllers().AddController(Model16());
    TCall& call1 = *project_.Phases().CallList(1).CallDevice();
    TCall& call2 = *project_.Phases().CallList(2).CallDevice();
    call1.AssignOutput(*call1.Signals(0), lsYellow, project_.Controllers()[0]->Outputs(9));
    call2.AssignOutput(*call2.Signals(0), lsYellow, second.Outputs(4));
    const QByteArray first = Build(project_, 0);
    EXPECT_EQ(U8At(first, 31), 10);
    EXPECT_EQ(U8At(first, 32), 0);
    const QByteArray other = Build(project_, 1);
    EXPECT_EQ(U8At(other, 31), 0);
    EXPECT_EQ(U8At(other, 32), 5);
}

TEST_F(TactChainTest, EachControllersImageHoldsOnlyItsOwnOutputs) {
    TController& second = *project_.Controllers().AddController(Model16());
    TTrendGroup& b = *project_.Directions()[1];
    for (int slot : {lsRed, lsYellow, lsGreen}) b.AssignOutput(*b_, slot, second.Outputs(slot));
    const QByteArray first = Build(project_, 0);
    const QByteArray other = Build(project_, 1);
    EXPECT_EQ(U8At(first, 17), 0);
    EXPECT_EQ(U8At(other, 17), 1);
    EXPECT_EQ(U8At(other, 18), 2);
    const TRecordView p1 = ReadRecord(other, 143);  // A open, B red
    EXPECT_EQ(p1.On, 0x1u);
    EXPECT_EQ(ReadRecord(first, 143).On, Mask(0, lsGreen));
    EXPECT_EQ(U32At(other, 23), 0x1u);
}

TEST_F(TactChainTest, HighestPhaseNumberSkipsTheReservedNumbers) {
    struct Case {
        int phases;
        int highest;
    };
    for (const Case c : {Case{12, 12}, Case{13, 16}, Case{29, 32}}) {
        while (Work().Count() < c.phases) Work().Append(false);
        EXPECT_EQ(U8At(Build(project_), 15), c.highest) << c.phases;
    }
}

// The tram's stop signal is lit while none of its movement signals is open or opening, and
// a pedestrian signal with green flashing flashes its green all through its phase.
TEST(BuildImageSignals, TramStopSignalAndGreenFlashingPedestrian) {
    TProject project;
    project.Controllers().AddController(Model16());
    project.Directions().AddDirection(skTramLeft);
    project.Directions().AddDirection(skWalkmanGB);
    TTrend& left = *project.Directions().SignalByRow(0);
    TTrend& walk = *project.Directions().SignalByRow(3);
    SetTactTimes(left, {{4, 3}});
    TPhaseList& work = project.Phases().WorkList();
    work.First()->SetOpen(&left, true);
    work.First()->SetOpen(&walk, true);
    work.Append(false);
    const auto mask = [&](int slot) { return SlotMask(project, 0, slot); };
    const uint32_t movement = mask(lsTramLeft) | mask(lsTramStraight) | mask(lsTramRight);
    const uint32_t walkRed = SlotMask(project, 1, lsRed);
    const uint32_t walkGreen = SlotMask(project, 1, lsGreen);

    const QByteArray image = Build(project, 0, ioQuickStart);
    const int first = ImageFormat::kHeaderLength + 42;  // after flashing yellow and all red
    const TRecordView open = ReadRecord(image, first);
    EXPECT_EQ(open.On, mask(lsTramLeft) | mask(lsTramCommon) | walkGreen);
    EXPECT_EQ(open.Steady, mask(lsTramLeft) | mask(lsTramCommon));
    const TRecordView closing = ReadRecord(image, first + 21);  // left in leading red
    EXPECT_EQ(closing.Code, 13);
    EXPECT_EQ(closing.Duration, 3);
    EXPECT_EQ(closing.On & movement, movement);
    const TRecordView closed = ReadRecord(image, first + 42);
    EXPECT_EQ(closed.Code, 2);
    EXPECT_EQ(closed.On, movement | walkRed);
    EXPECT_EQ(closed.Steady, closed.On);
}

}  // namespace
