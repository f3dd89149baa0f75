#pragma once

#include "model/Workspace.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <functional>
#include <memory>
#include <optional>

struct TStartup;

// What a command of the command-line tool gets: its arguments, the values of its options and
// the program's start-up state.
struct TCommandContext {
    QStringList args;
    QMap<QString, QString> options;  // by the first name of each option given
    TStartup& startup;
    QTextStream& out;
    QTextStream& err;
};

using TCommandRun = std::function<int(TCommandContext&)>;

// What the commands share: the workspace of the loaded models, reading the project named by the
// first argument with its design data (damage it survives, and a companion file that cannot be
// read, is told on standard error), an option's value (a number as checked by CliOptions,
// absent when not given), and "wrote FILE" after a file is written.
TWorkspace MakeWorkspace(const TStartup& startup);
std::unique_ptr<TProject> LoadProject(TCommandContext& context, const TWorkspace& workspace);
QString OptionValue(const TCommandContext& context, const char* name);
std::optional<qint64> NumberValue(const TCommandContext& context, const char* name);
void ReportWritten(TCommandContext& context, const QString& file);

// The index of the controller --controller names (from 0, as the image files NAME.k0, NAME.k1
// count); Exception when the project has no such controller. Messages name controllers from 1,
// as the program's windows do.
int ChosenController(const TCommandContext& context, const TProject& project);
