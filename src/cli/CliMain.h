#pragma once

#include <QStringList>
#include <QTextStream>

// The command-line tool: `zmr3-cli COMMAND ARGS...`. Returns the exit status.
int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err);
