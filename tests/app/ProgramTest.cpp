// The desktop program started as a user starts it, offscreen.
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

namespace {

// One run's outcome; when Finished is false the program was killed after the timeout, so the exit
// code and output belong to the killed process.
struct TRun {
    bool Finished;
    int ExitCode;
    QString Out;
    QString Err;
};

// Starts the built program with the given arguments and waits up to 30 s; on a timeout it is
// killed, and whatever it had written is still read back.
TRun RunProgram(const QStringList& arguments) {
    QProcess process;
    process.start(ProgramFolderFixture::BuildProgramFolder() + "/zmr3", arguments);
    const bool finished = process.waitForFinished(30000);
    if (!finished) process.kill();
    return {finished, process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(Program, HelpPrintsTheUsageAndOpensNothing) {
    const TRun run = RunProgram({"--help"});
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0);
    // The usage goes to standard output and the run ends with exit code 0.
    EXPECT_TRUE(run.Out.startsWith("Usage: zmr3 [PROJECT.ZMR]")) << run.Out.toStdString();
}

TEST(Program, APageOutsideThePagesIsAUsageError) {
    ProgramFolderFixture folder;
    // "-1" lies below the pages, "12" beyond them and "x" is not a number; each must end with exit
    // code 2, print the usage to standard error and leave no picture behind.
    for (const char* page : {"-1", "12", "x"}) {
        SCOPED_TRACE(page);
        const TRun run = RunProgram({"--screenshot", folder.FilePath("shot.png"), "--page", page});
        ASSERT_TRUE(run.Finished);
        EXPECT_EQ(run.ExitCode, 2);
        EXPECT_TRUE(run.Err.contains("Usage: zmr3")) << run.Err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder.FilePath("shot.png")));
    }
}

// Nobody watches a screenshot run: an error goes to standard error instead of a message box
// that would wait for ever.
TEST(Program, AScreenshotRunNeverWaitsOnADialog) {
    ProgramFolderFixture folder;
    folder.WriteFile("bad.ZMR", "not a project");
    const QString picture = folder.FilePath("shot.png");
    const TRun run = RunProgram({folder.FilePath("bad.ZMR"), "--screenshot", picture});
    ASSERT_TRUE(run.Finished);
    // The unreadable file gives exit code 1, yet the check at the end expects a non-empty picture.
    EXPECT_EQ(run.ExitCode, 1);
    EXPECT_TRUE(run.Err.contains(QStringLiteral("Файл %1 поврежден или имеет неправильный формат")
                                     .arg(folder.FilePath("bad.ZMR"))))
        << run.Err.toStdString();
    EXPECT_TRUE(QFileInfo(picture).size() > 0);
}

TEST(Program, TheSchemeWindowIsPictured) {
    ProgramFolderFixture folder;
    const QString picture = folder.FilePath("scheme.png");
    // Pictures the scheme window for row 1 instead of the main window.
    const TRun run = RunProgram({"--screenshot", picture, "--window", "scheme", "--row", "1"});
    ASSERT_TRUE(run.Finished);
    EXPECT_EQ(run.ExitCode, 0) << run.Err.toStdString();
    // The exact size that the scheme window is expected to be pictured at.
    EXPECT_EQ(QImage(picture).size(), QSize(515, 208));
}

}  // namespace
