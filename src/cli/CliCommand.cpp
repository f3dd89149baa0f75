#include "cli/CliCommand.h"

#include "startup/Startup.h"
#include "textform/DesignFile.h"

#include <QFileInfo>

TWorkspace MakeWorkspace(const TStartup& startup) {
    return TWorkspace(*startup.Models, startup.Config.AllRedTime);
}

std::unique_ptr<TProject> LoadProject(TCommandContext& context, const TWorkspace& workspace) {
    QStringList warnings;
    auto project = DesignFile::LoadProject(context.args[0], workspace, &warnings,
                                           DesignFile::TDamagedCompanion::Report);
    for (const QString& warning : warnings) context.err << warning << '\n';
    return project;
}

QString OptionValue(const TCommandContext& context, const char* name) {
    return context.options.value(QLatin1String(name));
}

// Nothing for a device or pipe such as /dev/stdout, whose bytes may be the very output a
// script reads.
void ReportWritten(TCommandContext& context, const QString& file) {
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) return;
    context.out << "wrote " << file << '\n';
}
