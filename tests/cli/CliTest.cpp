// The command-line tool, run as a program in a program folder of its own.
#include "ProgramFolderFixture.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

CliRun RunCli(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Cli, ModelsListsTheSampleModelsInOrder) {
    const CliRun run =
        RunCli(ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", {"models"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              "316\t1\t16\t4\tZMR-3, 16 выходов\n"
              "332\t2\t32\t8\tZMR-3, 32 выхода\n"
              "308\t3\t8\t0\tZMR-3L, 8 выходов\n");
}

TEST(Cli, StartupErrorsGoToStandardErrorWithStatusOne) {
    ProgramFolderFixture noConfig;
    noConfig.CopyFromProgramFolder("zmr3-cli");
    noConfig.CopyFromProgramFolder("ZMR3-16.CML");
    CliRun run = RunCli(noConfig.FilePath("zmr3-cli"), {"models"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Файл ZMR-3.cfg не найден\n");
    EXPECT_EQ(run.out, "");

    ProgramFolderFixture noModels;
    noModels.CopyFromProgramFolder("zmr3-cli");
    noModels.CopyFromProgramFolder("ZMR-3.cfg");
    run = RunCli(noModels.FilePath("zmr3-cli"), {"models"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("Не найдено ни одного опрделения модели контроллера"))
        << run.err.toStdString();
}

TEST(Cli, UnknownCommandIsAUsageError) {
    const CliRun run =
        RunCli(ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", {"frobnicate"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("unknown command")) << run.err.toStdString();
}

}  // namespace
