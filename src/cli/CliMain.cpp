/*
 * Runs the zmr3-cli tool from a static table that gives each command its argument count, declared
 * options, runner, whether it draws, and its failure status. RunCli answers help and version
 * itself, finds the command in the table and lets CliOptions::Parse check its arguments and
 * options. It then runs startup and the runner with a TCommandContext, and turns any Exception
 * into a message plus the command's status. Commands that draw have no runner here: the drawing
 * library supplies them, and RunDrawingLibrary loads that library and calls its entry point. Most
 * runners load the project through MakeWorkspace and LoadProject, write a result and report the
 * file written.
 */
#include "cli/CliMain.h"

#include "check/ProjectCheck.h"
#include "cli/CliOptions.h"
#include "cli/CycleChoice.h"
#include "cli/DesignCommand.h"
#include "cli/FindingsJson.h"
#include "cli/ImageCommands.h"
#include "cli/InterGreenCommand.h"
#include "cli/ProjectSummary.h"
#include "flash/ImageBuilder.h"
#include "flash/ImageExport.h"
#include "model/CycleTimeline.h"
#include "model/Limits.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "platform/FileReader.h"
#include "platform/FileWriter.h"
#include "platform/ProgramFolder.h"
#include "platform/QuotedValue.h"
#include "platform/SharedLibrary.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"
#include "sumo/SumoCalendar.h"
#include "sumo/SumoProgram.h"
#include "textform/DesignFile.h"
#include "textform/ProjectDiff.h"
#include "textform/TextForm.h"

#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <optional>

namespace {

// Printed to standard error when no command is given (status 2), and to standard output for --help
// or -h (status 0).
const char* const kUsage =
    "Usage: zmr3-cli COMMAND [ARGS]\n"
    "Commands:\n"
    "  models                 list the controller models of the program folder\n"
    "  info PROJECT.ZMR       summarise a project\n"
    "  resave IN.ZMR OUT.ZMR  read a project and write it again\n"
    "  export PROJECT.ZMR -o NAME.k0\n"
    "                         write the image file of every controller (NAME.k0, NAME.k1, ...)\n"
    "  image PROJECT.ZMR --controller N -o FILE [--options BYTE]\n"
    "                         write the flash image of controller N (from 0, as the files\n"
    "                         NAME.k0, NAME.k1 count), built with the\n"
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
    "  plan PROJECT.ZMR --phases -o FILE.png|.svg|.pdf\n"
    "                         the phase scheme of movements: the plan of each phase with the\n"
    "                         trajectories of the rows it opens\n"
    "  passport PROJECT.ZMR [--paper A4|A3] -o FILE.pdf|FILE.html|DIR/\n"
    "                         the passport of the project: a PDF (on A4 unless given), a web\n"
    "                         page with its pictures in FILE_files, or a folder with index.html;\n"
    "                         the web page follows the template in the program folder's\n"
    "                         passport/ folder\n"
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
    "                         from 0, else the one the image names; the output names\n"
    "                         controllers from 1, as the program's windows do); exit status 1\n"
    "                         on a difference\n"
    "  intergreen PROJECT.ZMR [--json]\n"
    "                         the inter-green times of every ordered pair of conflicting signal\n"
    "                         rows, with the transition where each minimum occurs\n"
    "  design PROJECT.ZMR [--json]\n"
    "                         the design data of the project's companion file: per signal row\n"
    "                         the values used (typed or default), per conflicting pair the\n"
    "                         distances s_r and s_e (typed, or measured on the drawn scheme)\n"
    "  --version              the program's version\n";

using namespace CliOptions;

// One row of the command table, aggregate-initialised in Commands(), so the fields after `run`
// keep their defaults unless a row names them.
struct TCommand {
    const char* name;
    TArgumentCount arguments;
    // Only these options are accepted: Parse rejects any other and keys each one found by its
    // first name.
    std::vector<TOption> options;
    // Null for the commands that draw, whose runner comes from the drawing library instead.
    TCommandRun run;
    // Draws with fonts: it runs in the drawing library, whose runner for it takes the place of
    // `run`, so that no other command loads Qt's GUI libraries.
    bool draws = false;
    // The exit status when the command fails.
    int errorStatus = 1;
};

// Said after a usage error instead of the whole usage, which would bury the error.
const char* const kUsageHint = "Команды и их параметры: zmr3-cli --help\n";

// One tab-separated line per model, with no header: ID, revision passed through int(), output
// count, input count and description.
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

// Reads the first argument and saves to the second; the table's count of exactly two guarantees
// that args[1] exists.
int Resave(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    DesignFile::SaveProject(*project, context.args[1]);
    return 0;
}

// Throws when the project has no controllers; otherwise SaveImageFiles writes the files and
// reports each one, written or refused, through the callback.
int ExportImageFiles(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    // Writing nothing without a word would pass in a script for a successful export.
    if (project->Controllers().IsEmpty())
        throw Exception(
            QStringLiteral("zmr3-cli: в проекте %1 нет контроллеров: образы не записаны")
                .arg(context.args[0]));
    const QString chosen = context.options[QStringLiteral("o")];
    // The files are named after the one chosen: beside a device they would be ordinary files
    // in /dev, and the device itself would get nothing.
    const QFileInfo chosenInfo(chosen);
    // Refuses here only a name that exists and is neither a plain file nor a folder; a missing
    // name or a folder is left to SaveImageFiles.
    if (chosenInfo.exists() && !chosenInfo.isFile() && !chosenInfo.isDir())
        throw Exception(FileWriter::WriteErrorMessage(
            chosen, QStringLiteral("это устройство или канал, а образы пишутся в файлы ИМЯ.k0, "
                                   "ИМЯ.k1, …")));
    // Set by the callback when any file is refused; the other files are still written, and the
    // status becomes 1.
    bool refused = false;
    ImageExport::SaveImageFiles(*project, chosen, context.startup.Config.YBTime,
                                [&](const ImageExport::TImageFileResult& result) {
                                    if (result.Written) {
                                        ReportWritten(context, result.FileName);
                                    } else {
                                        context.err << result.FileName << ": " << result.Message
                                                    << '\n';
                                        refused = true;
                                    }
                                });
    return refused ? 1 : 0;
}

// The options byte given on the command line, else the project's own.
uint8_t ChosenOptions(const TCommandContext& context, const TProject& project) {
    const std::optional<qint64> given = NumberValue(context, "options");
    // The option's declared range 0..0xFF keeps the value intact through the cast to uint8_t; when
    // the option is absent, the project's image options are used.
    return given ? static_cast<uint8_t>(*given) : project.ImageOptions();
}

// --controller is required for this command, so the index ChosenController returns always comes
// from a given value; it selects from the project's controllers, and the image uses the configured
// YBTime.
int WriteImage(TCommandContext& context) {
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const QByteArray image =
        BuildImage(*project, *project->Controllers()[ChosenController(context, *project)],
                   ChosenOptions(context, *project), context.startup.Config.YBTime);
    const QString file = context.options[QStringLiteral("o")];
    FileWriter::WriteFile(file, image);
    ReportWritten(context, file);
    return 0;
}

// Used when --days is absent; kMostDays is the largest value the --days option accepts.
constexpr int kDefaultDays = 7;
constexpr int kMostDays = 366;

// The plans' calendar from --from over --days days.
QByteArray SumoCalendarOf(TCommandContext& context, const TProject& project, const QString& id) {
    // The parser has already checked --from against the yyyy-MM-dd shape, and --calendar needs
    // --from, so this date is valid here.
    const QDate from =
        QDate::fromString(OptionValue(context, "from"), QStringLiteral("yyyy-MM-dd"));
    const int days = int(NumberValue(context, "days").value_or(kDefaultDays));
    return SumoCalendar::Write(project, from, days, id);
}

// The id is checked before the project is read, so a bad --id fails on its own. With --calendar
// the whole calendar is written and the function returns early; otherwise one cycle's timeline is
// written.
int WriteSumoProgram(TCommandContext& context) {
    const QString id = context.options.value(QStringLiteral("id"), QStringLiteral("0"));
    if (!SumoProgram::IsValidId(id))
        throw Exception(QStringLiteral("zmr3-cli: --id: SUMO не примет идентификатор %1 (пустой, с "
                                       "пробелом или одним из знаков | \\ ; , ')")
                            .arg(QuotedValue::Quoted(id)));
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    const QString file = context.options[QStringLiteral("o")];
    if (context.options.contains(QStringLiteral("calendar"))) {
        FileWriter::WriteFile(file, SumoCalendarOf(context, *project, id));
        ReportWritten(context, file);
        return 0;
    }
    // No list name is passed, unlike diagram's --list, so the choice rests on --cycle alone.
    const TCycleChoice choice =
        TCycleChoice::From(*project, OptionValue(context, "cycle"), QString());
    const TCycleTimeline timeline(*choice.List, choice.Cycle);
    FileWriter::WriteFile(file, SumoProgram::Write(timeline, id, choice.CycleName));
    ReportWritten(context, file);
    return 0;
}

// Checks every argument in turn and goes on past a failing file. The status is 1 when any file had
// an error, or a warning with --strict; otherwise it is 0.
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
            // Loaded through ProjectFile directly, so a load failure is caught per file and
            // becomes that file's only finding instead of ending the command.
            findings = CheckProject(*ProjectFile::LoadProject(file, workspace), settings);
        } catch (const Exception& e) {
            // A file that cannot be read is an error of its own.
            findings.push_back({TSeverity::Error, e.Message(), {}, {}});
            findings.back().Place.Area = TFindingArea::Project;
        }
        for (const TFinding& finding : findings) {
            // Once true, it stays true through the remaining findings and files.
            failed = failed || finding.Severity == TSeverity::Error ||
                     (strict && finding.Severity == TSeverity::Warning);
            if (!json)
                context.out << file << ": " << SeverityText(finding.Severity) << ": "
                            << finding.Message << '\n';
        }
        // With --json nothing is printed per finding; each file becomes one object, and the array
        // is printed once at the end.
        if (json) files.append(QJsonObject{{"file", file}, {"findings", FindingsToJson(findings)}});
    }
    if (json) context.out << QJsonDocument(files).toJson(QJsonDocument::Indented);
    return failed ? 1 : 0;
}

// -o is optional here. When it is absent, value() gives an empty name and the text goes to
// standard output, decoded as UTF-8; when it is given, the text is written to that file and
// reported.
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
    // The test ignores case, so "P.JSON" is read as JSON too. Any other name goes through
    // DesignFile, whose warnings go to the error stream without stopping the load.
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
        // Re-thrown with the file name in front, so the message says which of two inputs failed.
        throw Exception(QStringLiteral("%1: %2").arg(file, e.Message()));
    }
}

// Takes a JSON form or a project file alike through ProjectOrDump, and saves it with its design
// data to -o.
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
    // Both sides are turned into dumps and compared, and each may be .ZMR or .json. An Exception
    // from either side reaches RunCli, which returns this command's errorStatus of 2.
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
    const TWorkspace workspace = MakeWorkspace(context.startup);
    const auto project = LoadProject(context, workspace);
    // Without --controller the index is -1, meaning no choice, and is passed to Verify as it is;
    // with it, ChosenController gives an index of the project.
    const int controller = context.options.contains(QStringLiteral("controller"))
                               ? ChosenController(context, *project)
                               : -1;
    return ImageCommands::Verify(*project, context.args.mid(1), controller,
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

// Every command with the arguments and options it takes. An option is declared once here with
// what its value must be; CliOptions checks them all before the command runs.
const std::vector<TCommand>& Commands() {
    // These option values are built on every call, but the static table below is built only on the
    // first call, from the values of that call.
    const TOption output = FileOption({QStringLiteral("o"), QStringLiteral("output")}).Required();
    const TOption json = SwitchOption(QStringLiteral("json"));
    // As the image file names count them: NAME.k0 is the first controller.
    const TOption controller = NumberOption(QStringLiteral("controller"), 0, kMaxListEntries - 1);
    // From 1, in the order of the cycles page.
    const TOption cycle = NumberOption(QStringLiteral("cycle"), 1, kMaxListEntries);
    const TOption id = WordOption(QStringLiteral("id"));
    const TArgumentCount none{0, 0}, one{1, 1}, two{2, 2};
    // Required() and Excludes() act on copies, so `controller` stays optional for verify and
    // `cycle` stays free for diagram. diagram, plan and passport have a null runner with draws
    // set, and diff fails with status 2.
    static const std::vector<TCommand> commands = {
        {"models", none, {}, ListModels},
        {"info", one, {}, Info},
        {"resave", two, {}, Resave},
        {"export", one, {output}, ExportImageFiles},
        {"image",
         one,
         {output, TOption(controller).Required(), NumberOption(QStringLiteral("options"), 0, 0xFF)},
         WriteImage},
        {"diagram",
         one,
         {output, cycle,
          WordOption(QStringLiteral("list"),
                     {QStringLiteral("work"), QStringLiteral("call1"), QStringLiteral("call2")})},
         nullptr,
         true},
        {"sumo",
         one,
         {output, TOption(cycle).Excludes(QStringLiteral("calendar")), id,
          SwitchOption(QStringLiteral("calendar")).Needs(QStringLiteral("from")),
          DateOption(QStringLiteral("from")).Needs(QStringLiteral("calendar")),
          NumberOption(QStringLiteral("days"), 1, kMostDays).Needs(QStringLiteral("calendar"))},
         WriteSumoProgram},
        {"plan", one, {output, SwitchOption(QStringLiteral("phases"))}, nullptr, true},
        {"passport",
         one,
         {output,
          WordOption(QStringLiteral("paper"), {QStringLiteral("A4"), QStringLiteral("A3")})},
         nullptr,
         true},
        {"check", {1, kAnyNumber}, {json, SwitchOption(QStringLiteral("strict"))}, Check},
        {"dump", one, {FileOption({QStringLiteral("o"), QStringLiteral("output")})}, Dump},
        {"load", one, {output}, Load},
        {"diff", two, {json}, Diff, false, 2},
        {"decode", one, {json}, DecodeImageFile},
        {"verify", {2, kAnyNumber}, {controller}, VerifyImageFiles},
        {"intergreen", one, {json}, InterGreen},
        {"design", one, {json}, Design},
    };
    return commands;
}

}  // namespace

QString NonUtf8ArgumentError(int argc, char* argv[]) {
    // Starts at 1 to skip the program name, so the index in the message counts the command itself
    // as argument 1.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView argument(argv[i]);
        if (argument.isValidUtf8()) continue;
        // Shown with the bytes that are not text as \xNN, so that the name can be found.
        QString shown;
        for (qsizetype at = 0; at < argument.size();) {
            // Looks at each position for the shortest valid UTF-8 slice of up to four bytes. When
            // none fits, that single byte is shown as \xNN and the scan moves on by one. For the
            // bytes a, 0xFF, b: a is kept, 0xFF finds no valid slice before the end and becomes
            // \xff, and b is kept.
            qsizetype length = 1;
            while (at + length <= argument.size() && length <= 4 &&
                   !argument.sliced(at, length).isValidUtf8())
                ++length;
            if (at + length <= argument.size() && length <= 4) {
                shown += QString::fromUtf8(argument.sliced(at, length));
            } else {
                shown +=
                    QStringLiteral("\\x%1").arg(uint8_t(argument[at]), 2, 16, QLatin1Char('0'));
                // Reset so that only the one byte shown is skipped.
                length = 1;
            }
            at += length;
        }
        return QStringLiteral(
                   "аргумент %1 не в кодировке UTF-8: %2 (имена файлов принимаются "
                   "только в UTF-8)")
            .arg(i)
            .arg(QuotedValue::Quoted(shown));
    }
    return QString();
}

// Looks the name up in the command table; an unknown name counts as not drawing.
bool CommandDraws(const QString& name) {
    for (const TCommand& command : Commands())
        if (name == QLatin1String(command.name)) return command.draws;
    return false;
}

QString DrawingLibraryName() {
    return QStringLiteral("zmr3-draw") + TSharedLibrary::PlatformSuffix();
}

// Any Exception from loading the library or finding its entry point is printed to standard error
// and gives status 1; otherwise the entry point's own status is returned.
int RunDrawingLibrary(const QString& programFolder, int argc, char* argv[]) {
    try {
        // Never unloaded, not even by the destructors at exit: what the library made (Qt's
        // caches of pens, fonts and paths among it) lives until the program ends and may point
        // into the library's code and data.
        static TSharedLibrary* const library =
            new TSharedLibrary(ProgramFolder::FileIn(programFolder, DrawingLibraryName()));
        // The library is loaded on the first call only. The entry point is looked up by the symbol
        // name shared through the header and called with the unchanged argc and argv.
        const auto main = reinterpret_cast<TDrawingMain>(library->Resolve(kDrawingMainSymbol));
        if (main == nullptr)
            throw Exception(QStringLiteral("%1: в библиотеке нет точки входа команд рисования")
                                .arg(DrawingLibraryName()));
        return main(argc, argv);
    } catch (const Exception& e) {
        QTextStream(stderr) << e.Message() << '\n';
        return 1;
    }
}

// Usage errors give status 2: no arguments, a failed parse or an unknown command. Only the first
// argument is compared with --help, -h and --version.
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
    if (arguments.first() == QLatin1String("--version")) {
        out << "zmr3-cli " << ZMR3_VERSION << '\n';
        return 0;
    }
    const QString name = arguments.first();
    const QStringList args = arguments.mid(1);
    for (const TCommand& command : Commands()) {
        if (name != QLatin1String(command.name)) continue;
        // Parse gets only the arguments after the command name. Startup runs only once they pass,
        // so a usage error reads no configuration.
        const TParsed parsed = CliOptions::Parse(QLatin1String(command.name), command.arguments,
                                                 command.options, args);
        if (!parsed.error.isEmpty()) {
            err << "zmr3-cli: " << parsed.error << '\n' << kUsageHint;
            return 2;
        }
        // Without a drawing table, the default in the plain tool, drawing.value gives a null
        // runner and the command is refused with status 1.
        const TCommandRun run = command.draws ? drawing.value(name) : command.run;
        if (!run) {
            err << "zmr3-cli: команда " << name << " работает только в библиотеке "
                << DrawingLibraryName() << '\n';
            return 1;
        }
        try {
            TStartup startup = TStartup::Run(programFolder);
            // A damaged value of the configuration is said, and the command runs on its
            // default.
            for (const QString& problem : startup.Config.Problems) err << problem << '\n';
            TCommandContext context{parsed.args, parsed.options, startup, out, err};
            // Any Exception from startup or the runner is caught below and gives the command's own
            // errorStatus.
            return run(context);
        } catch (const Exception& e) {
            err << e.Message() << '\n';
            return command.errorStatus;
        }
    }
    err << "zmr3-cli: неизвестная команда " << QuotedValue::Quoted(name) << '\n' << kUsageHint;
    return 2;
}
