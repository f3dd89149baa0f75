// zmr3-cli decode and verify: a flash image read back in readable form and compared with its
// project.
#include "CliRun.h"
#include "FlashFixtures.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "flash/ImageFormat.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Every test gets its own program folder with small.ZMR, the smallest project, and small.k0, the
// bytes of SmallestImage padded with zeros to 1024 bytes. project_ stays in memory, so a test can
// change it without touching the saved file.
class CliImageTest : public ::testing::Test {
protected:
    CliImageTest() {
        MakeSmallestProject(project_);
        ProjectFile::SaveProject(project_, Path("small.ZMR"));
        // As the export writes it: the image padded to 1024 bytes.
        WriteFileBytes(Path("small.k0"), SmallestImage() + QByteArray(1024 - 145, '\0'));
    }
    QString Path(const char* name) const { return folder_.FilePath(QString::fromUtf8(name)); }

    ProgramFolderFixture folder_;
    TProject project_;
};

// Lines are looked for, not the whole output compared. The padded small.k0 decodes with status 0,
// so the 879 zero bytes after the 145-byte image count as no damage. Each record sits 21 bytes
// after the one before (38, 59, 80), and the day plan follows at 80 + 21 = 101.
TEST_F(CliImageTest, DecodePrintsTheRecordsAndPlans) {
    const CliRun run = RunCliProgram({"decode", Path("small.k0")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* line :
         {"Заголовок: длина 38, размер 145 байт, ревизия модели 1, SystemID 1, контроллер 1 "
          "(всего 1), фаз 1, циклов 0\n",
          "  38\tЖМ\t1 с\t2\t2\t59\t38\t—\t—\n", "  59\tтакт\t3 с\t1\t—\t80\t38\t—\t—\n",
          "  80\tФ1\t10 с\t3\t—\t80\t59\t—\t—\n", "Суточный план 1 (101): 00:00 → цикл ЖМ;\n",
          "Недельный план 1 (107): Пн → суточный план 1;\n",
          "Годовой план (113): 01.01 → недельный план 1;\n"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n"
                                                                 << run.out.toStdString();
}

// The JSON holds the records as data: the third is a work phase with on-list [3] and a call1_next
// that is null, not absent. A damaged image still prints its JSON on stdout, with complete false
// and status 1.
TEST_F(CliImageTest, DecodeJsonHoldsEveryRecordAndTheDamage) {
    CliRun run = RunCliProgram({"decode", Path("small.k0"), "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QJsonObject image = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_TRUE(image["complete"].toBool());
    const QJsonArray records = image["records"].toArray();
    ASSERT_EQ(records.size(), 3);
    EXPECT_EQ(records[2].toObject()["kind"].toString(), "work_phase");
    EXPECT_EQ(records[2].toObject()["on"].toArray(), QJsonArray{3});
    EXPECT_TRUE(records[2].toObject()["call1_next"].isNull());
    EXPECT_EQ(image["plans"].toObject()["day_plans"].toArray().size(), 1);

    // Cut at 100 bytes, the file ends inside the work-phase record at 80, one byte short of the
    // day plan. The first damage is placed at 100, where the bytes run out.
    WriteFileBytes(Path("cut.bin"), SmallestImage().left(100));
    run = RunCliProgram({"decode", Path("cut.bin"), "--json"});
    EXPECT_EQ(run.exitCode, 1);
    image = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_FALSE(image["complete"].toBool());
    EXPECT_EQ(image["damages"].toArray()[0].toObject()["offset"].toInt(), 100);
}

// This image is written unpadded. Damage gives status 1 and a line naming the offset and the
// record whose check failed.
TEST_F(CliImageTest, DecodeOfADamagedImageSaysWhere) {
    QByteArray image = SmallestImage();
    image[82] = 0;  // P1's green left out, checksums as they were
    WriteFileBytes(Path("bad.bin"), image);
    const CliRun run = RunCliProgram({"decode", Path("bad.bin")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(QStringLiteral("Повреждение: смещение 99, запись такта: "
                                                "контрольная сумма")))
        << run.out.toStdString();
}

// Each image gets its own line, prefixed by its path, in argument order. One differing image makes
// the status 1 even when another image matches.
TEST_F(CliImageTest, VerifyPassesTheExportedImageAndNamesTheFirstDifference) {
    CliRun run = RunCliProgram({"verify", Path("small.ZMR"), Path("small.k0")});
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    // Named from 1, as the image check window names it; --controller counts from 0.
    EXPECT_EQ(run.out, Path("small.k0") + ": образ соответствует проекту (контроллер 1)\n");

    // Only the copy in memory changes: small.ZMR keeps Tmin 10, so verify expects «10 с» while
    // long.bin holds «11 с». Build's raw, unpadded image is accepted as well as the 1024-byte
    // export.
    project_.Phases().WorkList().First()->SetTmin(11);
    WriteFileBytes(Path("long.bin"), Build(project_));
    run = RunCliProgram({"verify", Path("small.ZMR"), Path("small.k0"), Path("long.bin"),
                         "--controller", "0"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(Path("small.k0") + ": образ соответствует проекту"));
    EXPECT_TRUE(run.out.contains(Path("long.bin") +
                                 ": Tmin, секунда 10: ожидалось «10 с», найдено «11 с»\n"))
        << run.out.toStdString();
}

// Status 2 marks a malformed command line. A well-formed number naming a controller the project
// lacks gives status 1, with the range 0 to 0 of its single controller on stderr.
TEST_F(CliImageTest, VerifyNeedsAnImageAndAControllerOfTheProject) {
    CliRun run = RunCliProgram({"verify", Path("small.ZMR")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.startsWith("zmr3-cli: verify: ожидается аргументов: не менее 2, дано: 1\n"))
        << run.err.toStdString();

    // A number that would once wrap round to controller 0 and pass.
    run = RunCliProgram(
        {"verify", Path("small.ZMR"), Path("small.k0"), "--controller", "4294967296"});
    // 4294967296 is 2^32. It is refused as a usage error, and no verdict for small.k0 is printed.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.out, "");
    run = RunCliProgram({"verify", Path("small.ZMR"), Path("small.k0"), "--controller", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "zmr3-cli: --controller 1: в проекте нет такого контроллера (контроллеров "
              "1, --controller считает с 0: от 0 до 0)\n");
}

// This test builds a project of its own: a Model16 controller, the worked example, and 1Т and 2Т
// marked as conflicting. Each ordered pair is listed, so one conflict gives two entries, each with
// its seconds, its phase list and the phase it comes after.
TEST_F(CliImageTest, InterGreenGivesEveryConflictingPairWithItsTransition) {
    TProject worked;
    worked.Controllers().AddController(Model16());
    const WorkedExample example = BuildWorkedExample(worked);
    TTrend::SetConflict(*example.a, *example.b, true);
    ProjectFile::SaveProject(worked, Path("worked.ZMR"));

    CliRun run = RunCliProgram({"intergreen", Path("worked.ZMR"), "--json"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonArray pairs = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0].toObject(), (QJsonObject{{"from", "1Т"}, {"to", "2Т"}, {"seconds", 3},
                                                {"list", "work"}, {"phase", 1}}));
    EXPECT_EQ(pairs[1].toObject(), (QJsonObject{{"from", "2Т"}, {"to", "1Т"}, {"seconds", 3},
                                                {"list", "work"}, {"phase", 2}}));

    // The text form is a tab-separated from/to matrix with · on the diagonal, then one line per
    // pair. The doubled backslash in the literal prints as a single \.
    run = RunCliProgram({"intergreen", Path("worked.ZMR")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("из \\ в\t1Т\t2Т\n1Т\t·\t3\n2Т\t3\t·\n")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("1Т → 2Т: 3 с (work, после фазы 1)\n")));
}

}  // namespace
