#pragma once

#include <QStringList>
#include <QTextStream>

// Whether the command draws (the plan): it then needs a GUI application, which runs offscreen.
bool CliCommandDraws(const QStringList& arguments);

// The command-line tool: `zmr3-cli COMMAND ARGS...`. Returns the exit status.
int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err);
