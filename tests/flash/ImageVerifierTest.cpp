// An image run the way the controller runs it and compared with the project: every image the
// builder makes matches its project, and a single changed byte is found at its first second.
#include "FlashFixtures.h"
#include "ProjectFixture.h"
#include "flash/ImageDecoder.h"
#include "flash/ImageFormat.h"
#include "flash/ImageVerifier.h"
#include "model/OleDateTime.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr uint32_t kRandomProjects = 30;

std::string Describe(const TImageVerification& result) {
    std::string text;
    for (const TImageDamage& d : result.Damages) text += d.Text().toStdString() + "\n";
    for (const TImageDifference& d : result.Differences) text += d.Text().toStdString() + "\n";
    return text;
}

void ExpectMatches(TProject& project, int controller, uint8_t options) {
    project.SetImageOptions(options);
    const TImageVerification result = VerifyImage(project, Build(project, controller, options), 1);
    ASSERT_TRUE(result.Matches()) << Describe(result);
    EXPECT_EQ(result.Controller, controller);
}

TEST(VerifyImage, EveryBuiltImageMatchesItsProjectUnderEveryOptionsByte) {
    ForEveryImage(kRandomProjects, ExpectMatches);
}

// Past 29 phases the numbers run out: the phases without one still run where the project runs
// them, and the phase table holds the numbered ones.
TEST(VerifyImage, PhasesWithoutANumberMatch) {
    TProject project;
    MakeSmallestProject(project);
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 32) work.Append(true);
    work.Last()->SetTmin(20);
    ASSERT_EQ(work.Last()->Number(), 0);
    for (uint8_t options : {uint8_t(0), uint8_t(ioCalcTProm)}) {
        project.SetImageOptions(options);
        const TImageVerification result = VerifyImage(project, Build(project, 0, options), 1);
        EXPECT_TRUE(result.Matches()) << Describe(result);
    }
}

// The worked example on K1-K3 (A) and K4-K6 (B): P1 10 s, P2 12 s, each with a tact of 6 s; a
// cycle "Утро" in which P1 runs 15 s; a second day plan entry at 07:30 running that cycle. The
// controller computes its tacts itself, so that the image holds every block.
class VerifyChangeTest : public ::testing::Test {
protected:
    VerifyChangeTest() {
        project_.Controllers().AddController(Model16());
        const WorkedExample example = BuildWorkedExample(project_, 12);
        project_.NewCycle()->SetName(QStringLiteral("Утро"));
        example.p1->SetDuration(0, 15);
        TDayPlan& day = *project_.Plans().DayPlans(0);
        TDayPlanItem& entry = *day.AddEntryAfter(0);
        entry.SetTime(7.5 * OleDateTime::kOneHour);
        entry.SetEnabled(true);
        entry.SetCycle(project_.Cycles().Cycles(0));
        project_.SetImageOptions(ioCalcTProm);
        image_ = Build(project_, 0, ioCalcTProm);
        decoded_ = DecodeImage(image_);
    }

    // The record of a work phase.
    const TDecodedRecord& Phase(int number) const {
        for (const TDecodedRecord& r : decoded_.Records)
            if (r.Kind() == TRecordKind::WorkPhase && r.PhaseNumber() == number) return r;
        throw std::runtime_error("no such phase record");
    }

    // The image with one byte changed and the checksums of its block and of the image made
    // good, so that only the change itself is left to find.
    QByteArray Changed(int offset, uint8_t value, int block, int length) const {
        QByteArray image = image_;
        image[offset] = char(value);
        auto seal = [&](int at, int from, int count) {
            const uint16_t sum = ImageFormat::ByteSum(QByteArrayView(image).sliced(from, count));
            image[at] = char(sum & 0xFF);
            image[at + 1] = char(sum >> 8);
        };
        seal(block + length - 2, block, length - 2);
        seal(int(image.size()) - 2, 0, int(image.size()) - 2);
        return image;
    }
    QByteArray ChangedInRecord(const TDecodedRecord& r, int field, uint8_t value) const {
        return Changed(r.Offset + field, value, r.Offset, r.Length);
    }

    TProject project_;
    QByteArray image_;
    TDecodedImage decoded_;
};

TEST_F(VerifyChangeTest, UnchangedImageMatches) {
    const TImageVerification result = VerifyImage(project_, image_, 1);
    EXPECT_TRUE(result.Matches()) << Describe(result);
}

struct TChangeCase {
    const char* name;
    std::function<QByteArray(const VerifyChangeTest&)> image;
    const char* part;
    int second;
    int output;
    const char* expected;
    const char* found;
};

TEST_F(VerifyChangeTest, SingleByteChangesGiveTheirFirstDifference) {
    const int dayPlan = decoded_.DayPlans[0].Offset;
    const int header = decoded_.Header.Length;
    // The entry of A's green (bit 2): its fifth byte is the green flashing's transition time,
    // 0 s, and its yellow is bit 1.
    const int greenEntry = decoded_.Header.OutputTable + 2 * ImageFormat::kOutputTableEntryLength;
    const TDecodedRecord& p1 = Phase(1);
    const TDecodedRecord& p2 = Phase(2);
    const TDecodedRecord& yellow = decoded_.FlashingYellow();
    const TChangeCase cases[] = {
        // P2 a second longer: at 28 s B's green should flash.
        {"duration", [&](auto&) { return ChangedInRecord(p2, 16, 13); }, "Tmin", 28, 6, "мигает",
         "горит"},
        {"cycle byte", [&](auto&) { return ChangedInRecord(p1, 17, 6); }, "цикл 1 «Утро»", 15, 3,
         "мигает", "горит"},
        {"flashing yellow", [&](auto&) { return ChangedInRecord(yellow, 16, 2); }, "запуск", 1, 1,
         "горит", "не горит"},
        // A's green (bit 2) left out of P1.
        {"mask", [&](auto&) { return ChangedInRecord(p1, 2, 0x00); }, "Tmin", 0, 3, "горит",
         "не горит"},
        // A's green steady bit left out: it flashes.
        {"steady mask", [&](auto&) { return ChangedInRecord(p1, 6, 0x00); }, "Tmin", 0, 3, "горит",
         "мигает"},
        // P1 straight into P2, without its tact: at 10 s A's red is lit too early.
        {"successor", [&](auto&) { return ChangedInRecord(p1, 10, uint8_t(p2.Offset)); }, "Tmin",
         10, 1, "не горит", "горит"},
        {"plan entry minute", [&](auto&) { return Changed(dayPlan + 5, 0x31, dayPlan, 9); },
         "суточный план 1, запись 2", -1, -1, "07:30, цикл 1", "07:31, цикл 1"},
        {"plan entry cycle", [&](auto&) { return Changed(dayPlan + 6, 255, dayPlan, 9); },
         "суточный план 1, запись 2", -1, -1, "07:30, цикл 1", "07:30, цикл 255"},
        {"header", [&](auto&) { return Changed(16, 7, 0, header); }, "заголовок: SystemID", -1, -1,
         "1", "7"},
        {"output table time", [&](auto&) { return Changed(greenEntry + 4, 5, greenEntry, 12); },
         "таблица выходов: бит 2, время 5", -1, 3, "0", "5"},
        {"output table linked bit",
         [&](auto&) { return Changed(greenEntry + 8, 0, greenEntry, 12); },
         "таблица выходов: бит 2, связанный бит", -1, 3, "1", "0"},
    };
    for (const TChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TImageVerification result = VerifyImage(project_, c.image(*this), 1);
        ASSERT_TRUE(result.Damages.empty()) << Describe(result);
        ASSERT_FALSE(result.Differences.empty());
        const TImageDifference& first = result.Differences.front();
        EXPECT_EQ(first.Part, QString::fromUtf8(c.part)) << Describe(result);
        EXPECT_EQ(first.Second, c.second) << Describe(result);
        EXPECT_EQ(first.Output, c.output) << Describe(result);
        EXPECT_EQ(first.Expected, QString::fromUtf8(c.expected));
        EXPECT_EQ(first.Found, QString::fromUtf8(c.found));
    }
}

TEST_F(VerifyChangeTest, ImageOfAnotherControllerOrDamagedImageDoesNotMatch) {
    const TImageVerification damaged = VerifyImage(project_, image_.left(100), 1);
    ASSERT_FALSE(damaged.Damages.empty());
    EXPECT_FALSE(damaged.Matches());

    project_.Controllers().AddController(Model16());
    const TImageVerification other = VerifyImage(project_, Build(project_, 1), 1, 0);
    ASSERT_FALSE(other.Matches());
    EXPECT_EQ(other.Differences.front().Part, QStringLiteral("заголовок: номер контроллера"));
    // The second controller has no lamps bound: every lit output of the first differs.
    EXPECT_TRUE(std::any_of(other.Differences.begin(), other.Differences.end(),
                            [](const TImageDifference& d) { return d.Part == "Tmin" && d.Output == 3; }));
}

}  // namespace
