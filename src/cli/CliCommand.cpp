/*
 * Helpers shared by the command-line commands. They build a workspace from the start-up models and
 * the all-red time, and load the project named by the first argument, printing load warnings to
 * the error stream. They also read options by name from the context's map, parsing numbers with
 * CliOptions::ParseNumber. ChosenController checks a controller index against the project, and
 * ReportWritten reports written files.
 */
#include "cli/CliCommand.h"

#include "cli/CliOptions.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"
#include "textform/DesignFile.h"

#include <QFileInfo>

TWorkspace MakeWorkspace(const TStartup& startup) {
    return TWorkspace(*startup.Models, startup.Config.AllRedTime);
}

std::unique_ptr<TProject> LoadProject(TCommandContext& context, const TWorkspace& workspace) {
    QStringList warnings;
    // Warnings are collected during the load and printed after it, one per line. The project is
    // returned whether or not there were warnings.
    auto project = DesignFile::LoadProject(context.args[0], workspace, &warnings,
                                           DesignFile::TDamagedCompanion::Report);
    for (const QString& warning : warnings) context.err << warning << '\n';
    return project;
}

QString OptionValue(const TCommandContext& context, const char* name) {
    return context.options.value(QLatin1String(name));
}

std::optional<qint64> NumberValue(const TCommandContext& context, const char* name) {
    const auto given = context.options.find(QLatin1String(name));
    // An option that was not given yields nullopt; one that was given goes to ParseNumber.
    if (given == context.options.end()) return std::nullopt;
    return CliOptions::ParseNumber(*given);
}

int ChosenController(const TCommandContext& context, const TProject& project) {
    // A missing option becomes -1, which fails the range check and throws, so a command using this
    // needs --controller.
    const qint64 index = NumberValue(context, "controller").value_or(-1);
    const int count = project.Controllers().Count();
    if (index >= 0 && index < count) return int(index);
    // With no controllers there is no range to show. Otherwise the message gives the valid range:
    // with 3 controllers, 0 to 2.
    if (count == 0)
        throw Exception(
            QStringLiteral("zmr3-cli: --controller %1: в проекте нет контроллеров").arg(index));
    throw Exception(QStringLiteral("zmr3-cli: --controller %1: в проекте нет такого контроллера "
                                   "(контроллеров %2, --controller считает с 0: от 0 до %3)")
                        .arg(index)
                        .arg(count)
                        .arg(count - 1));
}

// Nothing for a device or pipe such as /dev/stdout, whose bytes may be the very output a
// script reads.
void ReportWritten(TCommandContext& context, const QString& file) {
    const QFileInfo info(file);
    // A path that exists but is not a regular file gets no line; a path that does not exist still
    // gets one.
    if (info.exists() && !info.isFile()) return;
    context.out << "wrote " << file << '\n';
}
