#include "cli/CliMain.h"

#include "app/Startup.h"
#include "check/ProjectCheck.h"
#include "cli/FindingsJson.h"
#include "cli/ProjectSummary.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageExport.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "platform/FileWriter.h"
#include "projectfile/ProjectFile.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <optional>

namespace {

const char* const kUsage =
    "Usage: zmr3-cli COMMAND [ARGS]\n"
    "Commands:\n"
    "  models                 list the controller models of the program folder\n"
    "  info PROJECT.ZMR       summarise a project\n"
    "  resave IN.ZMR OUT.ZMR  read a project and write it again\n"
    "  export PROJECT.ZMR -o NAME.k0\n"
    "                         write the image file of every controller (NAME.k0, NAME.k1, ...)\n"
    "  image PROJECT.ZMR --controller N -o FILE [--options BYTE]\n"
    "                         write the flash image of controller N (from 0), built with the\n"
    "                         project's image options or the given options byte\n"
    "  check PROJECT.ZMR... [--json] [--strict]\n"
    "                         the safety checks of each project; exit status 1 when one has an\n"
    "                         error (with --strict also a warning)\n";

// An option that takes a value, or a switch that takes none: its names ("o" is "-o", "output"
// is "--output").
struct TOptionSpec {
    QStringList names;
    bool required;
    bool isSwitch = false;
};

// What a command gets: its arguments, the values of its options and the program's start-up
// state.
struct TCommandContext {
    QStringList args;
    QMap<QString, QString> options;  // by the first name of each option given
    TStartup& startup;
    QTextStream& out;
    QTextStream& err;
};

// A command whose argument count is this takes one argument or more.
constexpr int kOneOrMore = -1;

struct TCommand {
    const char* name;
    int argumentCount;
    std::vector<TOptionSpec> options;
    std::function<int(TCommandContext&)> run;
};

// A command's arguments and option values, or the usage error that keeps it from running.
struct TParsedArguments {
    QStringList args;
    QMap<QString, QString> options;
    QString error;
};

TParsedArguments ParseArguments(const TCommand& command, const QStringList& arguments) {
    QCommandLineParser parser;
    for (const TOptionSpec& option : command.options)
        parser.addOption(
            option.isSwitch ? QCommandLineOption(option.names)
                            : QCommandLineOption(option.names, QString(), QStringLiteral("value")));
    TParsedArguments parsed;
    // The parser skips the first argument as the program's name.
    if (!parser.parse(QStringList{QStringLiteral("zmr3-cli")} + arguments)) {
        parsed.error = parser.errorText();
        return parsed;
    }
    parsed.args = parser.positionalArguments();
    if (command.argumentCount == kOneOrMore && parsed.args.isEmpty()) {
        parsed.error =
            QStringLiteral("%1 takes one argument or more").arg(QLatin1String(command.name));
        return parsed;
    }
    if (command.argumentCount != kOneOrMore && parsed.args.size() != command.argumentCount) {
        parsed.error = QStringLiteral("%1 takes %2 argument(s)")
                           .arg(QLatin1String(command.name))
                           .arg(command.argumentCount);
        return parsed;
    }
    for (const TOptionSpec& option : command.options) {
        const QString& name = option.names.first();
        if (parser.isSet(name))
            parsed.options[name] = option.isSwitch ? QString() : parser.value(name);
        else if (option.required)
            parsed.error =
                QStringLiteral("%1 needs %2%3")
                    .arg(QLatin1String(command.name),
                         name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name);
    }
    return parsed;
}

// A whole number in decimal or, after "0x", in hexadecimal.
std::optional<uint32_t> ParseNumber(const QString& text) {
    bool ok = false;
    const uint32_t value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                               ? text.mid(2).toUInt(&ok, 16)
                               : text.toUInt(&ok, 10);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

int ListModels(TCommandContext& context) {
    for (const TZMRModel* model : *context.startup.Models)
        context.out << model->ID() << '\t' << int(model->Revision()) << '\t' << model->OutputCount()
                    << '\t' << model->InputCount() << '\t' << model->Description() << '\n';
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

int ExportImageFiles(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = ProjectFile::LoadProject(context.args[0], workspace);
    bool refused = false;
    ImageExport::SaveImageFiles(
        *project, context.options[QStringLiteral("o")], context.startup.Config.YBTime,
        [&](const ImageExport::TImageFileResult& result) {
            if (result.Written) {
                context.out << "wrote " << result.FileName << '\n';
            } else {
                context.err << result.FileName << ": " << result.Message << '\n';
                refused = true;
            }
        });
    return refused ? 1 : 0;
}

const TController& ChosenController(const TCommandContext& context, const TProject& project) {
    const QString text = context.options[QStringLiteral("controller")];
    const std::optional<uint32_t> index = ParseNumber(text);
    if (!index || *index >= uint32_t(project.Controllers().Count()))
        throw Exception(QStringLiteral("zmr3-cli: the project has no controller %1").arg(text));
    return *project.Controllers()[int(*index)];
}

// The options byte given on the command line, else the project's own.
uint8_t ChosenOptions(const TCommandContext& context, const TProject& project) {
    const auto given = context.options.find(QStringLiteral("options"));
    if (given == context.options.end()) return project.ImageOptions();
    const std::optional<uint32_t> byte = ParseNumber(*given);
    if (!byte || *byte > 0xFF)
        throw Exception(
            QStringLiteral("zmr3-cli: the image options are a byte, not %1").arg(*given));
    return static_cast<uint8_t>(*byte);
}

int WriteImage(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = ProjectFile::LoadProject(context.args[0], workspace);
    const QByteArray image =
        BuildImage(*project, ChosenController(context, *project), ChosenOptions(context, *project),
                   context.startup.Config.YBTime);
    const QString file = context.options[QStringLiteral("o")];
    FileWriter::WriteFile(file, image);
    context.out << "wrote " << file << '\n';
    return 0;
}

int Check(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const TCheckSettings settings{context.startup.Config.YBTime,
                                  context.startup.Config.UseYearPlan};
    const bool strict = context.options.contains(QStringLiteral("strict"));
    const bool json = context.options.contains(QStringLiteral("json"));
    bool failed = false;
    QJsonArray files;
    for (const QString& file : context.args) {
        std::vector<TFinding> findings;
        try {
            findings = CheckProject(*ProjectFile::LoadProject(file, workspace), settings);
        } catch (const Exception& e) {
            // A file that cannot be read is an error of its own.
            findings.push_back({TSeverity::Error, e.Message(), {}});
            findings.back().Place.Area = TFindingArea::Project;
        }
        for (const TFinding& finding : findings) {
            failed = failed || finding.Severity == TSeverity::Error ||
                     (strict && finding.Severity == TSeverity::Warning);
            if (!json)
                context.out << file << ": " << SeverityText(finding.Severity) << ": "
                            << finding.Message << '\n';
        }
        if (json) files.append(QJsonObject{{"file", file}, {"findings", FindingsToJson(findings)}});
    }
    if (json) context.out << QJsonDocument(files).toJson(QJsonDocument::Indented);
    return failed ? 1 : 0;
}

const std::vector<TCommand>& Commands() {
    const TOptionSpec output{{QStringLiteral("o"), QStringLiteral("output")}, true};
    static const std::vector<TCommand> commands = {
        {"models", 0, {}, ListModels},
        {"info", 1, {}, Info},
        {"resave", 2, {}, Resave},
        {"export", 1, {output}, ExportImageFiles},
        {"image",
         1,
         {output, {{QStringLiteral("controller")}, true}, {{QStringLiteral("options")}, false}},
         WriteImage},
        {"check",
         kOneOrMore,
         {{{QStringLiteral("json")}, false, true}, {{QStringLiteral("strict")}, false, true}},
         Check},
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
        const TParsedArguments parsed = ParseArguments(command, args);
        if (!parsed.error.isEmpty()) {
            err << "zmr3-cli: " << parsed.error << '\n' << kUsage;
            return 2;
        }
        try {
            TStartup startup = TStartup::Run(programFolder);
            TCommandContext context{parsed.args, parsed.options, startup, out, err};
            return command.run(context);
        } catch (const Exception& e) {
            err << e.Message() << '\n';
            return 1;
        }
    }
    err << "zmr3-cli: unknown command '" << name << "'\n" << kUsage;
    return 2;
}
