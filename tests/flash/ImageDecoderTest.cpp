// Reading flash images back: the worked image field by field, every image the builder makes
// (decoded and written again to the same bytes), and damaged images reported where they are
// damaged.
#include "FlashFixtures.h"
#include "ImageReader.h"
#include "ProjectFixture.h"
#include "flash/ImageDecoder.h"
#include "flash/ImageEncoder.h"
#include "flash/ImageFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Marks a link that is not set. The worked phase record holds it in both call successors. Writing
// it into a record's next field is reported as a missing transition.
constexpr int kNone = 0xFFFF;
// The number of random projects passed to ForEveryImage.
constexpr uint32_t kRandomProjects = 40;

// The smallest image's blocks (see SmallestImage).
constexpr int kFlashingYellow = 38;
// Each record here is 21 bytes long, so the records follow one another: 38 + 21 = 59, 59 + 21 =
// 80, and the plans begin at 80 + 21 = 101.
constexpr int kAllRed = 59;
constexpr int kPhase1 = 80;
// With one entry each, a day or week plan record is 6 bytes long, so 101 + 6 = 107 and 107 + 6 =
// 113.
constexpr int kDayPlan = 101;
constexpr int kWeekPlan = 107;
constexpr int kYearPlan = 113;

// Checks every decoded field of the smallest image against the offsets above. A header length of
// 38 puts the first record at 38. The whole image is 145 bytes, so its own checksum sits at 143.
TEST(DecodeImage, WorkedImageFieldByField) {
    const TDecodedImage image = DecodeImage(SmallestImage());
    ASSERT_TRUE(image.Complete);
    EXPECT_TRUE(image.Damages.empty());
    const TImageHeader& h = image.Header;
    EXPECT_EQ(h.Length, 38);
    EXPECT_FALSE(h.CalcTProm());
    EXPECT_EQ(h.Revision, 1);
    EXPECT_EQ(h.Size, 145);
    EXPECT_EQ(h.YearPlan, kYearPlan);
    EXPECT_EQ(h.PhaseCount(), 1);
    EXPECT_EQ(h.SystemID, 1);
    EXPECT_EQ(h.ControllerIndex, 0);
    EXPECT_EQ(h.ControllerCount, 1);
    EXPECT_EQ(image.CycleCount, 0);

    ASSERT_EQ(image.Records.size(), 3u);
    const TDecodedRecord& yellow = image.Records[0];
    EXPECT_EQ(yellow.Kind(), TRecordKind::FlashingYellow);
    EXPECT_EQ(yellow.On, 0x2u);
    EXPECT_EQ(yellow.Steady, 0u);
    EXPECT_EQ(yellow.Next, kAllRed);
    // The flashing-yellow record's exit points back at itself, at offset 38.
    EXPECT_EQ(yellow.Exit, 38);
    EXPECT_EQ(yellow.Duration, 1);
    const TDecodedRecord& allRed = image.Records[1];
    EXPECT_EQ(allRed.Kind(), TRecordKind::Step);
    EXPECT_EQ(allRed.On, 0x1u);
    EXPECT_EQ(allRed.Duration, 3);
    EXPECT_EQ(allRed.Next, kPhase1);
    const TDecodedRecord& phase = image.Records[2];
    EXPECT_EQ(phase.Kind(), TRecordKind::WorkPhase);
    EXPECT_EQ(phase.PhaseNumber(), 1);
    EXPECT_EQ(phase.On, 0x4u);
    EXPECT_EQ(phase.Steady, 0x4u);
    EXPECT_EQ(phase.Duration, 10);
    // The phase's next points at itself, and its exit leads to the all-red record.
    EXPECT_EQ(phase.Next, kPhase1);
    EXPECT_EQ(phase.Exit, kAllRed);
    EXPECT_EQ(phase.CallNext, (std::array<int, 2>{kNone, kNone}));

    ASSERT_EQ(image.DayPlans.size(), 1u);
    EXPECT_EQ(image.DayPlans[0].Offset, kDayPlan);
    ASSERT_EQ(image.DayPlans[0].Entries.size(), 1u);
    const TDecodedDayEntry& day = image.DayPlans[0].Entries[0];
    EXPECT_EQ(day.Hour, 0);
    EXPECT_EQ(day.Minute, 0);
    EXPECT_TRUE(day.Enabled);
    EXPECT_EQ(day.Cycle, 254);
    ASSERT_EQ(image.WeekPlans.size(), 1u);
    EXPECT_EQ(image.WeekPlans[0].Offset, kWeekPlan);
    // The image stores record offsets, as ImagePlansTest shows. The decoder turns them into
    // indices into DayPlans and WeekPlans, which is why this is 0 and not 101.
    EXPECT_EQ(image.WeekPlans[0].Entries[0].DayPlan, 0);
    ASSERT_EQ(image.YearPlan.Entries.size(), 1u);
    EXPECT_EQ(image.YearPlan.Entries[0].Month, 1);
    EXPECT_EQ(image.YearPlan.Entries[0].Day, 1);
    EXPECT_EQ(image.YearPlan.Entries[0].WeekPlan, 0);
}

// Decoding finds every field and nothing wrong; encoding the fields gives the image again.
void ExpectRoundTrip(const TProject& project, int controller, uint8_t options) {
    // Builds one image, requires that it decodes completely and without damage, and requires that
    // encoding the decoded fields reproduces every byte.
    const QByteArray bytes = Build(project, controller, options);
    const TDecodedImage image = DecodeImage(bytes);
    // When decoding stops early, the last damage is the one that stopped it. When it completes,
    // the first damage explains what went wrong.
    ASSERT_TRUE(image.Complete) << image.Damages.back().Text().toStdString();
    ASSERT_TRUE(image.Damages.empty()) << image.Damages.front().Text().toStdString();
    // Hex strings are compared so that a mismatch prints readable bytes.
    ASSERT_EQ(EncodeImage(image).toHex(' '), bytes.toHex(' '));
    // Fields the reader has to find out without a count in the image.
    const TPlans& plans = project.Plans();
    // The image holds no counts for these, so they must come from walking the records.
    EXPECT_EQ(int(image.DayPlans.size()), plans.DayPlanCount());
    EXPECT_EQ(int(image.WeekPlans.size()), plans.WeekPlanCount());
    EXPECT_EQ(int(image.YearPlan.Entries.size()), plans.YearPlan().Count());
    EXPECT_EQ(image.CycleCount, project.CycleCount());
    EXPECT_EQ(image.Header.PhaseCount(), project.Phases().TotalPhaseCount());
    EXPECT_EQ(image.Header.ControllerIndex, controller);
    // As an image file: padded with zeros.
    if (bytes.size() <= 1024) {
        // Trailing zeros that pad an image file to 1024 bytes must not count as damage. Images
        // larger than 1024 bytes are skipped here.
        const TDecodedImage file = DecodeImage(bytes + QByteArray(1024 - bytes.size(), '\0'));
        EXPECT_TRUE(file.Complete && file.Damages.empty());
    }
}

TEST(DecodeImage, WorkedExampleAndRandomProjectsRoundTripUnderEveryOptionsByte) {
    // Called for each project, controller and options byte that ForEveryImage produces.
    ForEveryImage(kRandomProjects, [](TProject& project, int controller, uint8_t options) {
        ExpectRoundTrip(project, controller, options);
    });
}

// Past 29 phases the numbers run out: the last phases are written with code 0 and have no
// phase-table entry, though the table keeps room for them.
TEST(DecodeImage, PhasesWithoutANumberRoundTrip) {
    TProject project;
    MakeSmallestProject(project);
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 31) work.Append(true);
    // Both with and without the phase table, because only ioCalcTProm writes one.
    for (uint8_t options : {uint8_t(0), uint8_t(ioCalcTProm)}) ExpectRoundTrip(project, 0, options);
    const TDecodedImage image = DecodeImage(Build(project, 0, ioCalcTProm));
    // Only 29 of the 31 phases get a table entry, yet the header still counts all 31.
    EXPECT_EQ(image.PhaseTable.size(), 29u);
    EXPECT_EQ(image.Header.PhaseCount(), 31);
}

// The block's checksum and the image's made good again after a change, so that the reader gets
// past them to what was changed.
QByteArray Resealed(QByteArray image, int block = 0, int length = 0) {
    // Writes the 16-bit byte sum of count bytes, starting at from, into at, low byte first.
    auto put = [&](int at, int from, int count) {
        const uint16_t sum = ImageFormat::ByteSum(QByteArrayView(image).sliced(from, count));
        image[at] = char(sum & 0xFF);
        image[at + 1] = char(sum >> 8);
    };
    // The block goes first because the image sum at the end covers the block's checksum bytes.
    // Resealing the other way round would leave the image sum stale. A length of 0 reseals only
    // the image.
    if (length > 0) put(block + length - 2, block, length - 2);
    put(int(image.size()) - 2, 0, int(image.size()) - 2);
    return image;
}

// Writes a 16-bit value low byte first into the smallest image and reseals that block and the
// image, so that the bad value is the only damage left.
QByteArray WithU16(int offset, int value, int block, int length) {
    QByteArray image = SmallestImage();
    image[offset] = char(value & 0xFF);
    image[offset + 1] = char(value >> 8);
    return Resealed(image, block, length);
}

// One damaged image with the place where its first damage must be reported. Block must match
// exactly, while problem only has to appear in the text.
struct TDamageCase {
    const char* name;
    std::function<QByteArray()> image;
    int offset;
    const char* block;
    const char* problem;  // a part of the text
    bool complete;        // read to the end all the same
};

TEST(DecodeImage, DamagedImagesAreReportedAtTheirPlace) {
    // Tact record fields sit at +10 (next), +12 (exit) and +14 (first call successor), as
    // ReadRecord reads them. A plan entry's target offset sits at +2 in a week record and at +3 in
    // a year record. The loop and link damages are reported at the record that starts the loop or
    // at the field that was changed.
    const TDamageCase cases[] = {
        {"record checksum",
         [] {
             QByteArray image = SmallestImage();
             // The byte is left unsealed, so the damage is found at the record's checksum: 59 +
             // 19, the last two bytes of a 21-byte record.
             image[kAllRed + 2] = 0x11;
             return image;
         },
         kAllRed + 19, "запись такта", "контрольная сумма", true},
        {"image checksum",
         [] {
             QByteArray image = SmallestImage();
             image[143] = 0;
             return image;
         },
         143, "образ", "контрольная сумма образа", true},
        {"header checksum",
         [] {
             QByteArray image = SmallestImage();
             // Only the image sum is resealed, so the header's own checksum at 36 no longer
             // matches.
             image[16] = 2;
             return Resealed(image);
         },
         36, "заголовок", "контрольная сумма", true},
        {"offset past the end", [] { return WithU16(kPhase1 + 10, 400, kPhase1, 21); },
         kPhase1 + 10, "запись такта", "за пределы", false},
        {"offset into the header", [] { return WithU16(kPhase1 + 12, 20, kPhase1, 21); },
         kPhase1 + 12, "запись такта", "за пределы", false},
        {"offset into the middle of a record",
         [] { return WithU16(kPhase1 + 12, kAllRed + 5, kPhase1, 21); }, kPhase1 + 12,
         "запись такта", "в середину записи", false},
        {"successor loop without a work phase",
         [] { return WithU16(kAllRed + 10, kAllRed, kAllRed, 21); }, kAllRed, "запись такта",
         "петля", false},
        {"exit loop that misses the flashing yellow",
         [] { return WithU16(kAllRed + 12, kAllRed, kAllRed, 21); }, kAllRed, "запись такта",
         "петля", false},
        {"call successor loop without a phase",
         [] { return WithU16(kAllRed + 14, kAllRed, kAllRed, 21); }, kAllRed, "запись такта",
         "петля переходов без фазы", false},
        // Every exit leads back into the flashing-yellow record, which is then no end.
        {"flashing yellow whose exit leads on",
         [] {
             // The phase's exit now leads into the flashing-yellow record.
             QByteArray image = WithU16(kPhase1 + 12, kFlashingYellow, kPhase1, 21);
             // Only the low byte is written, because 38 and 59 both fit in one byte and the high
             // byte is already 0.
             image[kFlashingYellow + 12] = char(kAllRed);
             return Resealed(image, kFlashingYellow, 21);
         },
         kFlashingYellow, "запись такта", "петля", false},
        {"no next", [] { return WithU16(kPhase1 + 10, kNone, kPhase1, 21); }, kPhase1 + 10,
         "запись такта", "нет перехода", false},
        {"truncated", [] { return SmallestImage().left(120); }, 120, "образ", "обрезан", false},
        {"header cut short", [] { return SmallestImage().left(20); }, 20, "заголовок", "обрезан",
         false},
        {"empty", [] { return QByteArray(); }, 0, "заголовок", "пуст", false},
        {"header length", [] { return Resealed(FromHex("30") + SmallestImage().mid(1)); },
         0, "заголовок", "длина заголовка", false},
        {"signature",
         [] {
             QByteArray image = SmallestImage();
             image[2] = 'm';
             return image;
         },
         1, "заголовок", "подписи", false},
        {"unknown record code",
         [] {
             QByteArray image = SmallestImage();
             // An unknown code is reported at the code byte itself, at +1.
             image[kPhase1 + 1] = char(0x8F);
             return Resealed(image, kPhase1, 21);
         },
         kPhase1 + 1, "запись такта", "код", false},
        {"week plan pointing at no day plan", [] { return WithU16(kWeekPlan + 2, kAllRed, kWeekPlan, 6); },
         kWeekPlan + 2, "недельный план", "суточный план", false},
        {"year plan pointing at no week plan",
         [] { return WithU16(kYearPlan + 3, kDayPlan, kYearPlan, 7); }, kYearPlan + 3,
         "годовой план", "недельный план", false},
        {"day plan time not in BCD",
         [] {
             QByteArray image = SmallestImage();
             // 0x5A in the minute byte is not a BCD value. The damage is reported at the entry's
             // first byte, kDayPlan + 1, not at the minute byte.
             image[kDayPlan + 2] = 0x5A;
             return Resealed(image, kDayPlan, 6);
         },
         kDayPlan + 1, "суточный план", "двоично-десятичном", false},
        {"reserved header byte",
         [] {
             QByteArray image = SmallestImage();
             // Both the header checksum and the image checksum are made good, so only the reserved
             // byte is wrong, and decoding still reaches the end.
             image[29] = 1;
             return Resealed(image, 0, 38);
         },
         29, "заголовок", "ожидался 0", true},
        {"bytes after the image in its file",
         [] { return SmallestImage() + QByteArray(10, '\0') + QByteArray(1, 'x'); }, 155, "образ",
         "не нули", true},
    };
    for (const TDamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // For the cut and empty images, the offset is the length that is left. For the file case,
        // 145 image bytes plus 10 zeros put the 'x' at 155.
        const TDecodedImage image = DecodeImage(c.image());
        // Only the first damage is checked, because later ones can follow from it.
        ASSERT_FALSE(image.Damages.empty());
        const TImageDamage& damage = image.Damages.front();
        EXPECT_EQ(damage.Offset, c.offset) << damage.Text().toStdString();
        EXPECT_EQ(damage.Block, QString::fromUtf8(c.block));
        EXPECT_TRUE(damage.Problem.contains(QString::fromUtf8(c.problem)))
            << damage.Text().toStdString();
        EXPECT_EQ(image.Complete, c.complete);
    }
}

// A loop of step records that never reaches a phase would hold the controller in a tact.
TEST(DecodeImage, LoopOfStepsIsReportedAtItsRecord) {
    TProject worked;
    worked.Controllers().AddController(Model16());
    BuildWorkedExample(worked, 12);
    const QByteArray bytes = Build(worked);
    TDecodedImage image = DecodeImage(bytes);
    ASSERT_TRUE(image.Complete);
    // The second step after P1 leads back to the first.
    const int p1 = image.FlashingYellow().Next + 21 * 2;  // past the all-red record and its step
    // RecordAt maps an offset to a record index; the next index is the first step after P1.
    const int first = image.RecordAt(p1) + 1;
    ASSERT_EQ(image.Records[first].Kind(), TRecordKind::Step);
    // The second step now leads back to the first, so neither step ever reaches a phase.
    image.Records[first + 1].Next = image.Records[first].Offset;
    const TDecodedImage looped = DecodeImage(EncodeImage(image));
    ASSERT_FALSE(looped.Damages.empty());
    // The loop must be reported at its first step, the record the loop returns to.
    EXPECT_EQ(looped.Damages.front().Offset, image.Records[first].Offset)
        << looped.Damages.front().Text().toStdString();
    EXPECT_TRUE(looped.Damages.front().Problem.contains(QStringLiteral("петля")));
}

TEST(DecodeImage, DisabledDayPlanEntryKeepsItsMinuteAndCycleButNoHour) {
    QByteArray bytes = SmallestImage();
    // An hour byte of 0x25 decodes as a disabled entry, and the minute byte 0x30 still reads as
    // 30. The cycle byte is untouched, so it stays 254.
    bytes[kDayPlan + 1] = char(0x25);
    bytes[kDayPlan + 2] = char(0x30);
    const TDecodedImage image = DecodeImage(Resealed(bytes, kDayPlan, 6));
    ASSERT_TRUE(image.Complete);
    const TDecodedDayEntry& entry = image.DayPlans[0].Entries[0];
    EXPECT_FALSE(entry.Enabled);
    EXPECT_EQ(entry.Minute, 30);
    EXPECT_EQ(entry.Cycle, 254);
}

}  // namespace
