/*
 * Helpers for the CLI tests: run zmr3-cli from the build's program folder, keeping its status and
 * both streams as UTF-8 text, and read or write whole files.
 */
#include "CliRun.h"

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>

CliRun RunCliProgram(const QStringList& args) {
    QProcess process;
    process.start(ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", args);
    EXPECT_TRUE(process.waitForFinished(60000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QByteArray ReadFileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// ASSERT_TRUE returns from this helper only, and the calling test goes on.
void WriteFileBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
