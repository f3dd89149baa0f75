#include "cli/CliMain.h"

#include "app/Startup.h"
#include "cli/ProjectSummary.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFile.h"

#include <functional>

namespace {

const char* const kUsage =
    "Usage: zmr3-cli COMMAND [ARGS]\n"
    "Commands:\n"
    "  models                 list the controller models of the program folder\n"
    "  info PROJECT.ZMR       summarise a project\n"
    "  resave IN.ZMR OUT.ZMR  read a project and write it again\n";

// What a command gets: its arguments and the program's start-up state.
struct TCommandContext {
    QStringList args;
    TStartup& startup;
    QTextStream& out;
};

struct TCommand {
    const char* name;
    int argumentCount;
    std::function<int(TCommandContext&)> run;
};

int ListModels(TCommandContext& context) {
    for (const TZMRModel* model : *context.startup.Models)
        context.out << model->ID() << '\t' << int(model->Revision()) << '\t'
                    << model->OutputCount() << '\t' << model->InputCount() << '\t'
                    << model->Description() << '\n';
    return 0;
}

TWorkspace MakeWorkspace(const TStartup& startup) {
    return TWorkspace(*startup.Models, startup.Config.AllRedTime);
}

int Info(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = ProjectFile::LoadProject(context.args[0], workspace);
    context.out << ProjectSummary(*project);
    return 0;
}

int Resave(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = ProjectFile::LoadProject(context.args[0], workspace);
    ProjectFile::SaveProject(*project, context.args[1]);
    return 0;
}

const std::vector<TCommand>& Commands() {
    static const std::vector<TCommand> commands = {
        {"models", 0, ListModels},
        {"info", 1, Info},
        {"resave", 2, Resave},
    };
    return commands;
}

}  // namespace

int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err) {
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        (arguments.isEmpty() ? err : out) << kUsage;
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString name = arguments.first();
    const QStringList args = arguments.mid(1);
    for (const TCommand& command : Commands()) {
        if (name != QLatin1String(command.name)) continue;
        if (args.size() != command.argumentCount) {
            err << "zmr3-cli: " << name << " takes " << command.argumentCount << " argument(s)\n"
                << kUsage;
            return 2;
        }
        try {
            TStartup startup = TStartup::Run(programFolder);
            TCommandContext context{args, startup, out};
            return command.run(context);
        } catch (const Exception& e) {
            err << e.Message() << '\n';
            return 1;
        }
    }
    err << "zmr3-cli: unknown command '" << name << "'\n" << kUsage;
    return 2;
}
