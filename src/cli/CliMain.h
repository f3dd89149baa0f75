#pragma once

#include "cli/CliCommand.h"

#include <QHash>
#include <QStringList>
#include <QTextStream>

// Runners of the commands that draw, by command name: given by the drawing library.
using TCommandRunners = QHash<QString, TCommandRun>;

// The command-line tool: `zmr3-cli COMMAND ARGS...`. Returns the exit status. A command that
// draws runs only with its runner in `drawing`.
int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err, const TCommandRunners& drawing = {});

// The usage error for the first argument whose bytes are not UTF-8, or empty when all are. Qt
// turns such bytes into U+FFFD, and a file would be read or written under another name than
// the one given; refusing it is the one honest answer.
QString NonUtf8ArgumentError(int argc, char* argv[]);

// Whether the command draws, and so runs in the drawing library, in a GUI application.
bool CommandDraws(const QString& name);

// The drawing library of the program folder ("zmr3-draw.so"): the drawing commands with Qt's GUI
// libraries, loaded only by those commands. Its entry point takes the program's own arguments
// and runs the tool in a GUI application of its own, which no other application object may
// exist beside.
QString DrawingLibraryName();
using TDrawingMain = int (*)(int argc, char* argv[]);
inline constexpr char kDrawingMainSymbol[] = "ZmrDrawingMain";
// Loads the library and runs its entry point; a library that cannot be loaded is an error
// (status 1).
int RunDrawingLibrary(const QString& programFolder, int argc, char* argv[]);
