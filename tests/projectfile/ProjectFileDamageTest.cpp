// No file may crash the reader or leave a half-read project: every damaged file gives the one
// message naming it.
#include "projectfile/ProjectFile.h"

#include "ProgramFolderFixture.h"
#include "SampleProjects.h"
#include "projectfile/ProjectFileLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace ProjectFileLayout;

namespace {

// Each expected message embeds this name, so every case checks that the error names the file it
// was given.
const QString kName = QStringLiteral("broken.ZMR");

// Returns the exception's message, or a fixed sentence when reading succeeds, so a file that
// should fail but reads shows up as a mismatched string instead of an uncaught result.
QString ReadError(const QByteArray& file) {
    try {
        ProjectFile::Read(file, SampleWorkspace(), kName);
    } catch (const Exception& e) {
        return e.Message();
    }
    return QStringLiteral("read without error");
}

// A header field holds the file offset of its block as a little-endian 32-bit value; it is
// narrowed to int for indexing into the byte array.
int Block(const QByteArray& file, int field) { return static_cast<int>(HeaderU32(file, field)); }

// The first direction is the vehicle direction: its record starts after the count byte.
int FirstDirection(const QByteArray& file) { return Block(file, hfDirections) + 1; }

// Writes the double in the machine's byte order at an arbitrary offset; memcpy is used because the
// offset need not be aligned for a double.
void SetF64(QByteArray& file, int offset, double value) {
    memcpy(file.data() + offset, &value, sizeof value);
}

// Each case damages one field of a valid file, and Patched then recomputes the CRC. Without that
// step every case would fail on the checksum, and the test would not show that the reader checks
// the field itself.
TEST(ProjectFileDamage, EveryDamageGivesTheFileMessage) {
    const QByteArray good = ProjectFile::Write(*RichProject());
    ASSERT_EQ(ReadError(good), "read without error");
    // The description is streamed after a failed expectation, so the output names the case that
    // read without error or gave another message.
    const struct {
        const char* what;
        std::function<void(QByteArray&)> patch;
    } cases[] = {
        {"signature", [](QByteArray& f) { f[4] = 'X'; }},
        {"version", [](QByteArray& f) { f[hfVersion] = 4; }},
        {"header longer than the file", [](QByteArray& f) { SetU32(f, hfLength, 1u << 30); }},
        {"header too short for a signature", [](QByteArray& f) { SetU32(f, hfLength, 4); }},
        {"block past the end", [](QByteArray& f) { SetU32(f, hfConflicts, 0x7FFFFFF0); }},
        {"block inside the CRC", [](QByteArray& f) { SetU32(f, hfCycles, f.size() - 1); }},
        {"direction kind above 9", [](QByteArray& f) { f[FirstDirection(f)] = 10; }},
        {"controller index", [](QByteArray& f) { f[FirstDirection(f) + 1] = 2; }},
        {"output index", [](QByteArray& f) { f[FirstDirection(f) + 2] = 16; }},
        {"output bound twice",
         [](QByteArray& f) {
             // Copies the first slot's controller and output into the second slot, so two slots of
             // one direction name the same output.
             f[FirstDirection(f) + 3] = f[FirstDirection(f) + 1];
             f[FirstDirection(f) + 4] = f[FirstDirection(f) + 2];
         }},
        {"output in a slot the direction lacks",
         [](QByteArray& f) {
             f[FirstDirection(f) + 7] = 1;  // a free output of the second controller
             f[FirstDirection(f) + 8] = 7;
         }},
        {"visible signal count", [](QByteArray& f) { f[FirstDirection(f) + 15] = 2; }},
        {"conflict signal index", [](QByteArray& f) { f[Block(f, hfConflicts) + 2] = 9; }},
        {"phase signal index", [](QByteArray& f) { f[Block(f, hfWorkPhases) + 4] = 7; }},
        {"phase direction index", [](QByteArray& f) { f[Block(f, hfWorkPhases) + 3] = 99; }},
        {"more than 32 work phases", [](QByteArray& f) { f[Block(f, hfWorkPhases)] = 33; }},
        {"phase number above 32", [](QByteArray& f) { f[Block(f, hfPhaseNumbers) + 1] = 33; }},
        {"reserved phase number", [](QByteArray& f) { f[Block(f, hfPhaseNumbers) + 2] = 14; }},
        {"phase number given twice",
         [](QByteArray& f) { f[Block(f, hfPhaseNumbers) + 2] = f[Block(f, hfPhaseNumbers) + 1]; }},
        {"call device is no call device", [](QByteArray& f) { SetU32(f, hfCallDevice1, 0); }},
        {"call device index", [](QByteArray& f) { SetU32(f, hfCallDevice2, 300); }},
        {"one call device for both lists",
         [](QByteArray& f) { SetU32(f, hfCallDevice2, HeaderU32(f, hfCallDevice1)); }},
        {"cycle index of a day-plan entry",
         [](QByteArray& f) { f[Block(f, hfDayPlans) + 1 + kNameFieldWidth + 1 + 8] = 7; }},
        {"time that is not a number",
         [](QByteArray& f) {
             // The day-plan block holds a count byte, a name field and an entry-count byte,
             // followed by 9-byte entries made of an 8-byte time and a cycle byte. This offset is
             // the first entry's time, and the cycle-index case above writes at this offset plus
             // 8.
             SetF64(f, Block(f, hfDayPlans) + 1 + kNameFieldWidth + 1,
                    std::numeric_limits<double>::quiet_NaN());
         }},
        {"date that is infinite",
         [](QByteArray& f) {
             // The year-plan block starts with a count byte and then an 8-byte date per entry; the
             // week-plan index case writes the byte at offset 9, right after this date.
             SetF64(f, Block(f, hfYearPlan) + 1, std::numeric_limits<double>::infinity());
         }},
        {"week plan index", [](QByteArray& f) { f[Block(f, hfYearPlan) + 9] = 2; }},
        {"day-plan entry before the one before it",
         [](QByteArray& f) {
             // The third entry of the first day plan, behind the one at 18:30.
             SetF64(f, Block(f, hfDayPlans) + 1 + kNameFieldWidth + 1 + 2 * 9,
                    (18 * 60 + 29) / 1440.0);
         }},
        {"weekday above Sunday",
         [](QByteArray& f) { f[Block(f, hfWeekPlans) + 1 + kNameFieldWidth + 1] = 7; }},
        {"day plan without entries",
         [](QByteArray& f) { f[Block(f, hfDayPlans) + 1 + kNameFieldWidth] = 0; }},
        {"transition block direction count",
         [](QByteArray& f) { f[Block(f, hfTransitionTimes)] = 3; }},
        {"transition block signal count",
         [](QByteArray& f) { f[Block(f, hfTransitionTimes) + 1] = 0; }},
        {"picture past the end", [](QByteArray& f) { SetU32(f, hfPictureSize, 1u << 20); }},
    };
    // A case that unexpectedly reads gives the fixed sentence from ReadError, which fails against
    // the message, and the streamed description names the case.
    for (const auto& c : cases)
        EXPECT_EQ(ReadError(Patched(good, c.patch)),
                  "Файл broken.ZMR поврежден или имеет неправильный формат")
            << c.what;
}

// The last byte is the high byte of the CRC, so flipping one bit is enough to make the checksum
// fail. An empty file and a one-byte file, too short for any header, must give the same message.
TEST(ProjectFileDamage, ChangedLastByteFailsTheCRC) {
    QByteArray file = ProjectFile::Write(*RichProject());
    file[file.size() - 1] = static_cast<char>(file[file.size() - 1] ^ 1);
    EXPECT_EQ(ReadError(file), "Файл broken.ZMR поврежден или имеет неправильный формат");
    EXPECT_EQ(ReadError(QByteArray()), "Файл broken.ZMR поврежден или имеет неправильный формат");
    EXPECT_EQ(ReadError(QByteArray(1, '\0')), "Файл broken.ZMR поврежден или имеет неправильный формат");
}

// The controller block is a count byte followed by a 32-bit model code. A code the workspace does
// not know gives its own message carrying both the code and the file name, not the generic damage
// message.
TEST(ProjectFileDamage, UnknownModelIsNamed) {
    const QByteArray file = Patched(ProjectFile::Write(*RichProject()), [](QByteArray& f) {
        SetU32(f, Block(f, hfControllers) + 1, 4242);
    });
    EXPECT_EQ(ReadError(file), "Модель контроллера с кодом 4242 не найдена: файл broken.ZMR");
}

// SampleWorkspace is one static object shared by every test, so this test gives the open project a
// name and a direction, checks that a failed load leaves both in place, and then starts a new
// project so later tests do not inherit them.
TEST(ProjectFileDamage, FailedLoadLeavesTheOpenProjectAlone) {
    TWorkspace& workspace = SampleWorkspace();
    workspace.Project().SetName(QStringLiteral("Открытый"));
    workspace.Project().Directions().AddDirection(skArrow);
    ProgramFolderFixture folder;
    folder.WriteFile(kName, "ZMR garbage");
    EXPECT_THROW(ProjectFile::LoadProject(folder.FilePath(kName), workspace), Exception);
    EXPECT_EQ(workspace.Project().Name(), QStringLiteral("Открытый"));
    EXPECT_EQ(workspace.Project().Directions().Count(), 1);
    workspace.NewProject();
}

// A path that does not exist must throw the same exception type as a damaged file, not return an
// empty project.
TEST(ProjectFileDamage, MissingFileIsAnError) {
    ProgramFolderFixture folder;
    EXPECT_THROW(ProjectFile::LoadProject(folder.FilePath("absent.ZMR"), SampleWorkspace()),
                 Exception);
}

}  // namespace
