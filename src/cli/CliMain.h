#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line tool: `zmr3-cli COMMAND ARGS...`. Returns the exit status.
int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err);

// Whether the command draws, and so needs a QGuiApplication rather than a QCoreApplication.
bool CommandNeedsGui(const QString& name);
