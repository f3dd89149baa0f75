#include "cli/CliMain.h"

#include "check/ProjectCheck.h"
#include "cli/CycleChoice.h"
#include "cli/FindingsJson.h"
#include "cli/ProjectSummary.h"
#include "cli/SumoProgram.h"
#include "diagram/DiagramFile.h"
#include "diagram/DiagramPainter.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageExport.h"
#include "model/CycleTimeline.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "platform/FileWriter.h"
#include "projectfile/ProjectFile.h"
#include "scheme/SchemePainting.h"
#include "startup/Startup.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QGuiApplication>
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
    "  diagram PROJECT.ZMR [--cycle N] [--list work|call1|call2] -o FILE.svg|.png|.pdf\n"
    "                         draw the timing diagram of work cycle N (from 1; without it\n"
    "                         each phase runs its Tmin) of the work or a call list\n"
    "  sumo PROJECT.ZMR [--cycle N] [--id ID] -o FILE.add.xml\n"
    "                         write the work list in cycle N as a SUMO signal program\n"
    "                         (tlLogic ID, \"0\" unless given)\n"
    "  plan PROJECT.ZMR -o FILE.png\n"
    "                         draw the plan picture with the scheme over it into a PNG file\n"
    "  check PROJECT.ZMR... [--json] [--strict]\n"
    "                         the safety checks of each project; exit status 1 when one has an\n"
    "                         error (with --strict also a warning)\n";

// What an option's value must be for the command to run at all.
enum class TValueKind {
    FileName,  // not empty
    Word,      // not empty
    Number,    // a whole number, decimal or 0x…
    Switch,    // no value at all
};

// An option that takes a value, or a switch that takes none: its names ("o" is "-o", "output"
// is "--output").
struct TOptionSpec {
    QStringList names;
    bool required;
    TValueKind kind = TValueKind::FileName;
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
    // Draws with fonts, so it runs in a GUI application (offscreen).
    bool needsGui = false;
};

// A command's arguments and option values, or the usage error that keeps it from running.
struct TParsedArguments {
    QStringList args;
    QMap<QString, QString> options;
    QString error;
};

// A whole number in decimal or, after "0x", in hexadecimal.
std::optional<uint32_t> ParseNumber(const QString& text) {
    bool ok = false;
    const uint32_t value = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                               ? text.mid(2).toUInt(&ok, 16)
                               : text.toUInt(&ok, 10);
    return ok ? std::optional<uint32_t>(value) : std::nullopt;
}

QString OptionName(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// Why the value cannot be taken, or empty when it can.
QString ValueError(const TOptionSpec& option, const QString& value) {
    const QString name = OptionName(option.names.first());
    switch (option.kind) {
        case TValueKind::FileName:
            return value.isEmpty() ? QStringLiteral("%1 needs a file name").arg(name) : QString();
        case TValueKind::Word:
            return value.isEmpty() ? QStringLiteral("%1 needs a value").arg(name) : QString();
        case TValueKind::Switch:
            return QString();
        case TValueKind::Number:
            return ParseNumber(value)
                       ? QString()
                       : QStringLiteral("%1 takes a number, not '%2'").arg(name, value);
    }
    return QString();
}

TParsedArguments ParseArguments(const TCommand& command, const QStringList& arguments) {
    QCommandLineParser parser;
    for (const TOptionSpec& option : command.options)
        parser.addOption(
            option.kind == TValueKind::Switch ? QCommandLineOption(option.names)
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
    if (parsed.args.contains(QString())) {
        parsed.error = QStringLiteral("%1 needs a file name").arg(QLatin1String(command.name));
        return parsed;
    }
    for (const TOptionSpec& option : command.options) {
        const QString& name = option.names.first();
        if (parser.isSet(name)) {
            const QString value = option.kind == TValueKind::Switch ? QString() : parser.value(name);
            parsed.options[name] = value;
            if (parsed.error.isEmpty()) parsed.error = ValueError(option, value);
        } else if (option.required && parsed.error.isEmpty()) {
            parsed.error =
                QStringLiteral("%1 needs %2").arg(QLatin1String(command.name), OptionName(name));
        }
    }
    return parsed;
}

// "wrote FILE" for a file; nothing for a device or pipe such as /dev/stdout, whose bytes may
// be the very output a script reads.
void ReportWritten(TCommandContext& context, const QString& file) {
    const QFileInfo info(file);
    if (info.exists() && !info.isFile()) return;
    context.out << "wrote " << file << '\n';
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

// Reads the project named by the first argument; damage it survives is told on standard error.
std::unique_ptr<TProject> LoadProject(TCommandContext& context, const TWorkspace& workspace) {
    QStringList warnings;
    auto project = ProjectFile::LoadProject(context.args[0], workspace, &warnings);
    for (const QString& warning : warnings) context.err << warning << '\n';
    return project;
}

int Info(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    context.out << ProjectSummary(*project);
    return 0;
}

int Resave(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    ProjectFile::SaveProject(*project, context.args[1]);
    return 0;
}

int ExportImageFiles(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    // Writing nothing without a word would pass in a script for a successful export.
    if (project->Controllers().IsEmpty())
        throw Exception(QStringLiteral("zmr3-cli: %1 has no controller: no image file to write")
                            .arg(context.args[0]));
    bool refused = false;
    ImageExport::SaveImageFiles(
        *project, context.options[QStringLiteral("o")], context.startup.Config.YBTime,
        [&](const ImageExport::TImageFileResult& result) {
            if (result.Written) {
                ReportWritten(context, result.FileName);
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
    const auto project = LoadProject(context, workspace);
    const QByteArray image =
        BuildImage(*project, ChosenController(context, *project), ChosenOptions(context, *project),
                   context.startup.Config.YBTime);
    const QString file = context.options[QStringLiteral("o")];
    FileWriter::WriteFile(file, image);
    ReportWritten(context, file);
    return 0;
}

QString OptionValue(const TCommandContext& context, const char* name) {
    return context.options.value(QLatin1String(name));
}

// The project name, the cycle, the list when it is a call list, and the cycle time.
QString DiagramCaption(const TProject& project, const TCycleChoice& choice,
                       const TCycleTimeline& timeline) {
    QString caption = QStringLiteral("%1 — %2").arg(project.Name(), choice.CycleName);
    if (choice.ListName == QLatin1String("call1")) caption += QStringLiteral(", ТВП1");
    if (choice.ListName == QLatin1String("call2")) caption += QStringLiteral(", ТВП2");
    return caption + QStringLiteral(", %1 с").arg(timeline.TotalSeconds());
}

int DrawDiagram(TCommandContext& context) {
    const QString file = context.options[QStringLiteral("o")];
    const std::optional<DiagramFile::TFormat> format = DiagramFile::FormatOf(file);
    if (!format)
        throw Exception(
            QStringLiteral("zmr3-cli: the diagram is written as .svg, .png or .pdf, not %1")
                .arg(file));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const TCycleChoice choice =
        TCycleChoice::From(*project, OptionValue(context, "cycle"), OptionValue(context, "list"));
    const TCycleTimeline timeline(*choice.List, choice.Cycle);
    const TDiagramPainter diagram(timeline, DiagramCaption(*project, choice, timeline));
    FileWriter::WriteFile(file,
                          DiagramFile::Render(diagram, *format, QStringLiteral("Диаграмма цикла")));
    ReportWritten(context, file);
    return 0;
}

int WriteSumoProgram(TCommandContext& context) {
    const QString id = context.options.value(QStringLiteral("id"), QStringLiteral("0"));
    if (!SumoProgram::IsValidId(id))
        throw Exception(QStringLiteral("zmr3-cli: SUMO takes no id '%1'").arg(id));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const TCycleChoice choice =
        TCycleChoice::From(*project, OptionValue(context, "cycle"), QString());
    const TCycleTimeline timeline(*choice.List, choice.Cycle);
    const QString file = context.options[QStringLiteral("o")];
    FileWriter::WriteFile(file, SumoProgram::Write(timeline, id, choice.CycleName));
    ReportWritten(context, file);
    return 0;
}

int WritePlan(TCommandContext& context) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        throw Exception(QStringLiteral("zmr3-cli: drawing the plan needs a GUI application"));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const QImage picture = SchemePainting::RenderScheme(project->Scheme(), QGuiApplication::font());
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    const QString file = context.options[QStringLiteral("o")];
    FileWriter::WriteFile(file, png);
    ReportWritten(context, file);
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
    const TOptionSpec controller{{QStringLiteral("controller")}, true, TValueKind::Number};
    const TOptionSpec options{{QStringLiteral("options")}, false, TValueKind::Number};
    const TOptionSpec cycle{{QStringLiteral("cycle")}, false, TValueKind::Number};
    const TOptionSpec list{{QStringLiteral("list")}, false, TValueKind::Word};
    const TOptionSpec id{{QStringLiteral("id")}, false, TValueKind::Word};
    static const std::vector<TCommand> commands = {
        {"models", 0, {}, ListModels},
        {"info", 1, {}, Info},
        {"resave", 2, {}, Resave},
        {"export", 1, {output}, ExportImageFiles},
        {"image", 1, {output, controller, options}, WriteImage},
        {"diagram", 1, {output, cycle, list}, DrawDiagram, true},
        {"sumo", 1, {output, cycle, id}, WriteSumoProgram},
        {"plan", 1, {output}, WritePlan, true},
        {"check",
         kOneOrMore,
         {{{QStringLiteral("json")}, false, TValueKind::Switch},
          {{QStringLiteral("strict")}, false, TValueKind::Switch}},
         Check},
    };
    return commands;
}

}  // namespace

bool CommandNeedsGui(const QString& name) {
    for (const TCommand& command : Commands())
        if (name == QLatin1String(command.name)) return command.needsGui;
    return false;
}

int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err) {
    if (arguments.isEmpty()) {
        err << kUsage;
        return 2;
    }
    if (arguments.first() == QLatin1String("--help") || arguments.first() == QLatin1String("-h")) {
        out << kUsage;
        return 0;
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
