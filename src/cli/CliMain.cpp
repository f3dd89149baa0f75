#include "cli/CliMain.h"

#include "check/ProjectCheck.h"
#include "cli/CycleChoice.h"
#include "cli/DesignCommand.h"
#include "cli/FindingsJson.h"
#include "cli/ImageCommands.h"
#include "cli/InterGreenCommand.h"
#include "cli/ProjectSummary.h"
#include "sumo/SumoCalendar.h"
#include "sumo/SumoProgram.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageExport.h"
#include "model/CycleTimeline.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/SharedLibrary.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"
#include "textform/DesignFile.h"
#include "textform/ProjectDiff.h"
#include "textform/TextForm.h"

#include <QCommandLineParser>
#include <QDate>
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
    "  sumo PROJECT.ZMR --calendar --from YYYY-MM-DD [--days N] [--id ID] -o FILE.add.xml\n"
    "                         every cycle the plans run in N days (7 unless given) as SUMO\n"
    "                         programs, and their switching times as a WAUT\n"
    "  plan PROJECT.ZMR -o FILE.png\n"
    "                         draw the plan picture with the scheme over it into a PNG file\n"
    "  passport PROJECT.ZMR -o FILE.pdf|FILE.html|DIR/\n"
    "                         the passport of the project: a PDF, a web page with its pictures\n"
    "                         in FILE_files, or a folder with index.html; the web page follows\n"
    "                         the template in the program folder's passport/ folder\n"
    "  check PROJECT.ZMR... [--json] [--strict]\n"
    "                         the safety checks of each project; exit status 1 when one has an\n"
    "                         error (with --strict also a warning)\n"
    "  dump PROJECT.ZMR [-o FILE.json]\n"
    "                         the whole project as JSON (to standard output without -o)\n"
    "  load FILE.json -o PROJECT.ZMR\n"
    "                         build a project from its JSON form and save it\n"
    "  diff A B [--json]      what differs between two projects (.ZMR or .json); exit status 0\n"
    "                         when equal, 1 when they differ, 2 on an error\n"
    "  decode IMAGE [--json]  the fields of a flash image (a raw image or an image file); exit\n"
    "                         status 1 when it is damaged\n"
    "  verify PROJECT.ZMR IMAGE... [--controller N]\n"
    "                         run each image and compare it with the project (controller N\n"
    "                         from 0, else the one the image names); exit status 1 on a\n"
    "                         difference\n"
    "  intergreen PROJECT.ZMR [--json]\n"
    "                         the inter-green times of every ordered pair of conflicting signal\n"
    "                         rows, with the transition where each minimum occurs\n"
    "  design PROJECT.ZMR [--json]\n"
    "                         the design data of the project's companion file: per signal row\n"
    "                         the values used (typed or default), per conflicting pair the\n"
    "                         distances s_r and s_e (typed, or measured on the drawn scheme)\n";

// What an option's value must be for the command to run at all.
enum class TValueKind {
    FileName,  // not empty
    Word,      // not empty
    Number,    // a whole number, decimal or 0x…
    Date,      // YYYY-MM-DD
    Switch,    // no value at all
};

// An option that takes a value, or a switch that takes none: its names ("o" is "-o", "output"
// is "--output").
struct TOptionSpec {
    QStringList names;
    bool required;
    TValueKind kind = TValueKind::FileName;
};

// A command whose argument count is this takes one argument or more.
constexpr int kOneOrMore = -1;

struct TCommand {
    const char* name;
    int argumentCount;
    std::vector<TOptionSpec> options;
    TCommandRun run;
    // Draws with fonts: it runs in the drawing library, whose runner for it takes the place of
    // `run`, so that no other command loads Qt's GUI libraries.
    bool draws = false;
    // The exit status when the command fails.
    int errorStatus = 1;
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
        case TValueKind::Date:
            return QDate::fromString(value, Qt::ISODate).isValid()
                       ? QString()
                       : QStringLiteral("%1 takes a date YYYY-MM-DD, not '%2'").arg(name, value);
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

int ListModels(TCommandContext& context) {
    for (const TZMRModel* model : *context.startup.Models)
        context.out << model->ID() << '\t' << int(model->Revision()) << '\t' << model->OutputCount()
                    << '\t' << model->InputCount() << '\t' << model->Description() << '\n';
    return 0;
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
    DesignFile::SaveProject(*project, context.args[1]);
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

// The plans' calendar from --from over --days days.
QByteArray SumoCalendarOf(TCommandContext& context, const TProject& project, const QString& id) {
    constexpr int kDefaultDays = 7;
    constexpr int kMostDays = 366;
    const QString from = context.options.value(QStringLiteral("from"));
    if (from.isEmpty())
        throw Exception(QStringLiteral("zmr3-cli: --calendar needs --from YYYY-MM-DD"));
    const auto days = context.options.contains(QStringLiteral("days"))
                          ? ParseNumber(context.options[QStringLiteral("days")])
                          : std::optional<uint32_t>(kDefaultDays);
    if (!days || *days < 1 || *days > kMostDays)
        throw Exception(QStringLiteral("zmr3-cli: --days takes 1 to %1 days").arg(kMostDays));
    return SumoCalendar::Write(project, QDate::fromString(from, Qt::ISODate), int(*days), id);
}

int WriteSumoProgram(TCommandContext& context) {
    const QString id = context.options.value(QStringLiteral("id"), QStringLiteral("0"));
    if (!SumoProgram::IsValidId(id))
        throw Exception(QStringLiteral("zmr3-cli: SUMO takes no id '%1'").arg(id));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const QString file = context.options[QStringLiteral("o")];
    if (context.options.contains(QStringLiteral("calendar"))) {
        FileWriter::WriteFile(file, SumoCalendarOf(context, *project, id));
        ReportWritten(context, file);
        return 0;
    }
    const TCycleChoice choice =
        TCycleChoice::From(*project, OptionValue(context, "cycle"), QString());
    const TCycleTimeline timeline(*choice.List, choice.Cycle);
    FileWriter::WriteFile(file, SumoProgram::Write(timeline, id, choice.CycleName));
    ReportWritten(context, file);
    return 0;
}

int Check(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const TCheckSettings settings = context.startup.Config.CheckSettings();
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

int Dump(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const QByteArray text = TextForm::DumpText(*LoadProject(context, workspace));
    const QString file = context.options.value(QStringLiteral("o"));
    if (file.isEmpty()) {
        context.out << QString::fromUtf8(text);
        return 0;
    }
    FileWriter::WriteFile(file, text);
    ReportWritten(context, file);
    return 0;
}

// A project from its file with its design data, or from its JSON form when the name ends in
// ".json".
std::unique_ptr<TProject> ProjectOrDump(TCommandContext& context, const QString& file,
                                        const TWorkspace& workspace) {
    if (!file.endsWith(QLatin1String(".json"), Qt::CaseInsensitive)) {
        QStringList warnings;
        auto project = DesignFile::LoadProject(file, workspace, &warnings,
                                               DesignFile::TDamagedCompanion::Report);
        for (const QString& warning : warnings) context.err << warning << '\n';
        return project;
    }
    try {
        return TextForm::LoadText(FileReader::ReadFile(file), workspace);
    } catch (const Exception& e) {
        throw Exception(QStringLiteral("%1: %2").arg(file, e.Message()));
    }
}

int Load(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = ProjectOrDump(context, context.args[0], workspace);
    const QString file = context.options[QStringLiteral("o")];
    DesignFile::SaveProject(*project, file);
    ReportWritten(context, file);
    return 0;
}

// As diff(1): 0 equal, 1 different, 2 trouble (the command's error status).
int Diff(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const std::vector<TDifference> differences =
        TextForm::Compare(TextForm::Dump(*ProjectOrDump(context, context.args[0], workspace)),
                          TextForm::Dump(*ProjectOrDump(context, context.args[1], workspace)));
    if (context.options.contains(QStringLiteral("json")))
        context.out << QJsonDocument(TextForm::DifferencesToJson(differences))
                           .toJson(QJsonDocument::Indented);
    else
        for (const TDifference& difference : differences) context.out << difference.Text << '\n';
    return differences.empty() ? 0 : 1;
}

int DecodeImageFile(TCommandContext& context) {
    return ImageCommands::Decode(context.args[0], context.options.contains(QStringLiteral("json")),
                                 context.out);
}

int VerifyImageFiles(TCommandContext& context) {
    if (context.args.size() < 2)
        throw Exception(QStringLiteral("zmr3-cli: verify takes a project and one image or more"));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const QString controller = OptionValue(context, "controller");
    return ImageCommands::Verify(*project, context.args.mid(1),
                                 controller.isEmpty() ? -1 : int(*ParseNumber(controller)),
                                 context.startup.Config.YBTime, context.out);
}

int Design(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    return PrintDesign(*project, context.options.contains(QStringLiteral("json")), context.out);
}

int InterGreen(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    return PrintInterGreen(*project, context.options.contains(QStringLiteral("json")), context.out);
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
        {"diagram", 1, {output, cycle, list}, nullptr, true},
        {"sumo",
         1,
         {output, cycle, id,
          {{QStringLiteral("calendar")}, false, TValueKind::Switch},
          {{QStringLiteral("from")}, false, TValueKind::Date},
          {{QStringLiteral("days")}, false, TValueKind::Number}},
         WriteSumoProgram},
        {"plan", 1, {output}, nullptr, true},
        {"passport", 1, {output}, nullptr, true},
        {"check",
         kOneOrMore,
         {{{QStringLiteral("json")}, false, TValueKind::Switch},
          {{QStringLiteral("strict")}, false, TValueKind::Switch}},
         Check},
        {"dump", 1, {{{QStringLiteral("o"), QStringLiteral("output")}, false}}, Dump},
        {"load", 1, {output}, Load},
        {"diff", 2, {{{QStringLiteral("json")}, false, TValueKind::Switch}}, Diff, false, 2},
        {"decode", 1, {{{QStringLiteral("json")}, false, TValueKind::Switch}}, DecodeImageFile},
        {"verify", kOneOrMore, {{{QStringLiteral("controller")}, false, TValueKind::Number}},
         VerifyImageFiles},
        {"intergreen", 1, {{{QStringLiteral("json")}, false, TValueKind::Switch}}, InterGreen},
        {"design", 1, {{{QStringLiteral("json")}, false, TValueKind::Switch}}, Design},
    };
    return commands;
}

}  // namespace

bool CommandDraws(const QString& name) {
    for (const TCommand& command : Commands())
        if (name == QLatin1String(command.name)) return command.draws;
    return false;
}

QString DrawingLibraryName() {
    return QStringLiteral("zmr3-draw") + TSharedLibrary::PlatformSuffix();
}

int RunDrawingLibrary(const QString& programFolder, int argc, char* argv[]) {
    try {
        // Never unloaded, not even by the destructors at exit: what the library made (Qt's
        // caches of pens, fonts and paths among it) lives until the program ends and may point
        // into the library's code and data.
        static TSharedLibrary* const library =
            new TSharedLibrary(ProgramFolder::FileIn(programFolder, DrawingLibraryName()));
        const auto main = reinterpret_cast<TDrawingMain>(library->Resolve(kDrawingMainSymbol));
        if (main == nullptr)
            throw Exception(QStringLiteral("%1 is not valid library").arg(DrawingLibraryName()));
        return main(argc, argv);
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
}

int RunCli(const QStringList& arguments, const QString& programFolder, QTextStream& out,
           QTextStream& err, const TCommandRunners& drawing) {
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
        const TCommandRun run = command.draws ? drawing.value(name) : command.run;
        if (!run) {
            err << "zmr3-cli: " << name << " runs only in " << DrawingLibraryName() << '\n';
            return 1;
        }
        try {
            TStartup startup = TStartup::Run(programFolder);
            TCommandContext context{parsed.args, parsed.options, startup, out, err};
            return run(context);
        } catch (const Exception& e) {
            err << e.Message() << '\n';
            return command.errorStatus;
        }
    }
    err << "zmr3-cli: unknown command '" << name << "'\n" << kUsage;
    return 2;
}
