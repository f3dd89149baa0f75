#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Runs zmr3-cli of the test program folder and gathers what it says.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

CliRun RunCliProgram(const QStringList& args);
QByteArray ReadFileBytes(const QString& path);
void WriteFileBytes(const QString& path, const QByteArray& bytes);
