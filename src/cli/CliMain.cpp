#include "cli/CliMain.h"

#include "app/Startup.h"
#include "platform/Exception.h"


namespace {

const char* const kUsage =
    "Usage: zmr3-cli COMMAND [ARGS]\n"
    "Commands:\n"
    "  models    list the controller models of the program folder\n";

int ListModels(const TStartup& startup, QTextStream& out) {
    for (const TZMRModel* model : *startup.Models)
        out << model->ID() << '\t' << int(model->Revision()) << '\t' << model->OutputCount() << '\t'
            << model->InputCount() << '\t' << model->Description() << '\n';
    return 0;
}

}  // namespace

int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err) {
    if (arguments.isEmpty() || arguments.first() == QLatin1String("--help")) {
        (arguments.isEmpty() ? err : out) << kUsage;
        return arguments.isEmpty() ? 2 : 0;
    }
    const QString command = arguments.first();
    if (command != QLatin1String("models")) {
        err << "zmr3-cli: unknown command '" << command << "'\n" << kUsage;
        return 2;
    }
    try {
        const TStartup startup = TStartup::Run(programFolder);
        return ListModels(startup, out);
    } catch (const Exception& e) {
        err << e.Message() << '\n';
        return 1;
    }
}
