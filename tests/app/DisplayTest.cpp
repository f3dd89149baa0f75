// The desktop program on a real X display (a virtual one of the test's own): it starts, shows
// its main window and closes cleanly. Offscreen runs never load the X11 platform and what it
// brings along (the accessibility bridge and its D-Bus connection); under the sanitizers a
// leak or error of the program's own on that path fails this test.
#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace {

// Xvfb on a display number it picks itself (so that no other display is disturbed), stopped
// when the test ends.
class TVirtualDisplay {
public:
    explicit TVirtualDisplay(const QString& xvfb) {
        // -displayfd 1: the display number it took, written on standard output once it is ready.
        server_.start(xvfb,
                      {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(20000))
            number += server_.readAllStandardOutput();
        if (!number.trimmed().isEmpty())
            name_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    }
    ~TVirtualDisplay() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(10000)) {
            server_.kill();
            server_.waitForFinished(10000);
        }
    }

    // Empty when the server did not start.
    QString Name() const { return name_; }
    QString Error() { return server_.errorString() + ' ' + server_.readAllStandardError(); }

private:
    QProcess server_;
    QString name_;
};

TEST(ProgramOnDisplay, StartsShowsTheMainWindowAndClosesCleanly) {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) GTEST_SKIP() << "Xvfb is not installed";
    TVirtualDisplay display(xvfb);
    ASSERT_FALSE(display.Name().isEmpty())
        << "Xvfb did not start: " << display.Error().toStdString();

    ProgramFolderFixture folder;
    const QString picture = folder.FilePath("main.png");
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display.Name());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    // A screenshot run shows the main window, pictures it and closes it without waiting for
    // anyone.
    program.start(ProgramFolderFixture::BuildProgramFolder() + "/zmr3", {"--screenshot", picture});
    const bool finished = program.waitForFinished(180000);
    if (!finished) {
        program.kill();
        program.waitForFinished(10000);
    }
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    ASSERT_TRUE(finished) << err.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << err.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("Sanitizer"))) << err.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("runtime error"))) << err.toStdString();
    EXPECT_FALSE(QImage(picture).isNull());
}

}  // namespace
