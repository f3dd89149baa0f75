/*
 * Header-only helpers that run the built zmr3-cli with given arguments, returning its status and
 * both output streams decoded as UTF-8, and read a whole file, which comes back empty when it
 * cannot be opened.
 */
#pragma once

#include "ProgramFolderFixture.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

// zmr3-cli of the build's program folder, run as a script runs it.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

inline CliRun RunCli(const QStringList& args) {
    QProcess process;
    process.start(ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", args);
    // The run gets 30 s before it counts as a failure.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

inline QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
