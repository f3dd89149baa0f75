// What the tool takes on its command line and what it says when it refuses: every option of
// every command checked before anything runs, and every message Russian, specific and short.
#include "CliRun.h"
#include "FlashFixtures.h"
#include "ProgramFolderFixture.h"
#include "projectfile/ProjectFile.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

namespace {

// Every refusal of an argument ends with this line after its message. The tests here tell an
// argument error from a command's own error by it: argument errors exit with 2 and end with this
// hint, while errors met once the command runs end some other way.
const QString kUsageHint = QStringLiteral("Команды и их параметры: zmr3-cli --help\n");

// Each test gets its own folder from ProgramFolderFixture with the smallest project saved in it. A
// case that must write nothing can then be checked by the absence of its output file.
class CliArgumentsTest : public ::testing::Test {
protected:
    CliArgumentsTest() {
        // Saved under the same name Project() returns, so every case that passes Project() reads
        // this file.
        MakeSmallestProject(project_);
        ProjectFile::SaveProject(project_, Path("small.ZMR"));
    }
    QString Path(const QString& name) const { return folder_.FilePath(name); }
    QString Project() const { return Path("small.ZMR"); }
    // The project's JSON form after `edit`, written as `name`.
    QString EditedDump(const QString& name, const std::function<void(QJsonObject&)>& edit) {
        // Starts from TextForm::Dump of the project in memory, not from the saved file, so each
        // edit begins from the same smallest project. QJsonDocument::toJson writes the edited
        // object as indented JSON.
        QJsonObject json = TextForm::Dump(project_);
        edit(json);
        WriteFileBytes(Path(name), QJsonDocument(json).toJson());
        return Path(name);
    }

    ProgramFolderFixture folder_;
    // Filled by MakeSmallestProject and kept so tests can dump it again and read its first
    // controller's model code.
    TProject project_;
};

// Each option of each command with a value it must refuse before the project is read, and the
// one line that says why.
TEST_F(CliArgumentsTest, EveryOptionIsCheckedBeforeTheCommandRuns) {
    const QString p = Project();
    const QString out = Path("out");
    // `args` leaves out the program name; `error` is the exact message that must follow "zmr3-cli:
    // ".
    struct Case {
        QStringList args;
        const char* error;
    };
    // All cases share the one output path `out`. A case that wrote it would make its own existence
    // check fail, and every later one as well, so each must be refused before anything is written.
    const Case cases[] = {
        // Whole numbers in their range: nothing wraps round, nothing is half read.
        {{"image", p, "-o", out, "--controller", "4294967295"},
         "--controller: ожидается целое число от 0 до 254, а не «4294967295»"},
        {{"image", p, "-o", out, "--controller", "2147483648"},
         "--controller: ожидается целое число от 0 до 254, а не «2147483648»"},
        {{"image", p, "-o", out, "--controller", "18446744073709551616"},
         "--controller: ожидается целое число от 0 до 254, а не «18446744073709551616»"},
        {{"image", p, "-o", out, "--controller", "-1"},
         "--controller: ожидается целое число от 0 до 254, а не «-1»"},
        {{"image", p, "-o", out, "--controller", "+1"},
         "--controller: ожидается целое число от 0 до 254, а не «+1»"},
        {{"image", p, "-o", out, "--controller", " 1"},
         "--controller: ожидается целое число от 0 до 254, а не « 1»"},
        {{"image", p, "-o", out, "--controller", "abc"},
         "--controller: ожидается целое число от 0 до 254, а не «abc»"},
        {{"image", p, "-o", out, "--controller", "0x"},
         "--controller: ожидается целое число от 0 до 254, а не «0x»"},
        {{"image", p, "-o", out, "--controller", ""},
         "--controller: ожидается целое число от 0 до 254, а не «»"},
        {{"image", p, "-o", out, "--controller", "0", "--options", "256"},
         "--options: ожидается целое число от 0 до 255, а не «256»"},
        {{"image", p, "-o", out, "--controller", "0", "--options", "0x100"},
         "--options: ожидается целое число от 0 до 255, а не «0x100»"},
        {{"image", p, "-o", out, "--controller", "0", "--options", "many"},
         "--options: ожидается целое число от 0 до 255, а не «many»"},
        {{"diagram", p, "-o", out, "--cycle", "0"},
         "--cycle: ожидается целое число от 1 до 255, а не «0»"},
        {{"diagram", p, "-o", out, "--cycle", "4294967297"},
         "--cycle: ожидается целое число от 1 до 255, а не «4294967297»"},
        {{"diagram", p, "-o", out, "--list", "call3"},
         "--list: ожидается work, call1 или call2, а не «call3»"},
        {{"sumo", p, "-o", out, "--cycle", "-1"},
         "--cycle: ожидается целое число от 1 до 255, а не «-1»"},
        {{"sumo", p, "-o", out, "--id", ""}, "--id: пустое значение"},
        {{"sumo", p, "-o", out, "--calendar", "--from", "2024-01-01", "--days", "0"},
         "--days: ожидается целое число от 1 до 366, а не «0»"},
        {{"sumo", p, "-o", out, "--calendar", "--from", "2024-01-01", "--days", "367"},
         "--days: ожидается целое число от 1 до 366, а не «367»"},
        // Dates exactly as YYYY-MM-DD, and real ones.
        {{"sumo", p, "-o", out, "--calendar", "--from", "2024-01-01T00:00"},
         "--from: ожидается дата ГГГГ-ММ-ДД, а не «2024-01-01T00:00»"},
        {{"sumo", p, "-o", out, "--calendar", "--from", "2027-02-30"},
         "--from: ожидается дата ГГГГ-ММ-ДД, а не «2027-02-30»"},
        {{"sumo", p, "-o", out, "--calendar", "--from", "2024-1-1"},
         "--from: ожидается дата ГГГГ-ММ-ДД, а не «2024-1-1»"},
        // An option that does nothing where it stands.
        {{"sumo", p, "-o", out, "--from", "2024-01-01"},
         "sumo: --from действует только вместе с --calendar"},
        {{"sumo", p, "-o", out, "--days", "3"},
         "sumo: --days действует только вместе с --calendar"},
        {{"sumo", p, "-o", out, "--calendar"}, "sumo: --calendar действует только вместе с --from"},
        {{"sumo", p, "-o", out, "--calendar", "--from", "2024-01-01", "--cycle", "1"},
         "sumo: --cycle не действует вместе с --calendar"},
        {{"export", p, "-o", out, "--controller", "0"},
         "у команды export нет параметра «--controller»"},
        {{"models", "--json"}, "у команды models нет параметра «--json»"},
        {{"check", p, "--json=yes"}, "check: --json не принимает значения"},
        {{"check", p, "--strict", "--strict"}, "check: параметр --strict задан дважды"},
        {{"dump", p, "-o", out, "--output", out}, "dump: параметр -o задан дважды"},
        {{"decode", p, "--json", "-x"}, "у команды decode нет параметра «-x»"},
        {{"diff", p, p, "--jsonx"}, "у команды diff нет параметра «--jsonx»"},
        {{"intergreen", p, "-json"}, "у команды intergreen нет параметра «-json»"},
        {{"verify", p, p, "--controller", "255"},
         "--controller: ожидается целое число от 0 до 254, а не «255»"},
        {{"export", p, "-o"}, "export: после -o нужно значение"},
        {{"plan", p}, "plan: нужен параметр -o"},
        {{"passport", p, "-o", ""}, "-o: пустое имя файла"},
        {{"load", p, "--output="}, "-o: пустое имя файла"},
        {{"resave", p, ""}, "resave: пустое имя файла"},
        {{"info"}, "info: ожидается аргументов: 1, дано: 0"},
        {{"resave", p}, "resave: ожидается аргументов: 2, дано: 1"},
        {{"check"}, "check: ожидается аргументов: не менее 1, дано: 0"},
        {{"verify", p}, "verify: ожидается аргументов: не менее 2, дано: 1"},
    };
    for (const Case& c : cases) {
        // The joined arguments label each failure, so the failing case can be found among the
        // many.
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCliProgram(c.args);
        // 2 is the exit code of an argument error; a command that fails while running exits with
        // 1.
        EXPECT_EQ(run.exitCode, 2);
        // The whole error output is compared, not just searched. For "--controller -1" it must be
        // exactly "zmr3-cli: --controller: ожидается целое число от 0 до 254, а не «-1»\n"
        // followed by the usage hint, with nothing before or between.
        EXPECT_EQ(run.err, "zmr3-cli: " + QString::fromUtf8(c.error) + "\n" + kUsageHint);
        EXPECT_EQ(run.out, "");
        // The output file must not exist, which shows the refusal came before the command could
        // write.
        EXPECT_FALSE(QFileInfo::exists(out));
    }
}

// The ends of each range and each spelling pass the check and reach the command.
TEST_F(CliArgumentsTest, ValuesInRangeReachTheCommand) {
    const QString p = Project();
    // Each case expects 0 or 1, never 2: the arguments pass the check, and any failure is the
    // command's own.
    struct Case {
        QStringList args;
        int exitCode;
    };
    // "0x0" and "0xFF" are accepted where "0x" and "0x100" are refused above, and "--controller=0"
    // is accepted like "--controller 0". 2024-02-29 is a real leap day, and 366 is the top of the
    // --days range.
    const Case cases[] = {
        {{"image", p, "--output=" + Path("a.bin"), "--controller", "0x0", "--options", "0xFF"}, 0},
        {{"image", p, "-o", Path("b.bin"), "--controller=0", "--options=255"}, 0},
        // In range for the option, past what the project has: the command's own error.
        {{"image", p, "-o", Path("c.bin"), "--controller", "254"}, 1},
        {{"sumo", p, "-o", Path("d.add.xml"), "--calendar", "--from", "2024-02-29", "--days",
          "366"},
         0},
        {{"sumo", p, "-o", Path("e.add.xml"), "--cycle", "255"}, 1},
        // After "--" a name that begins with "-" is a file.
        {{"check", "--", "-missing.ZMR"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        const CliRun run = RunCliProgram(c.args);
        // The error output is printed on a mismatch, so the command's own message shows why it
        // failed.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Exit 1 cases do write errors, but these must not end with the usage hint. Only the
        // argument check adds it.
        EXPECT_FALSE(run.err.endsWith(kUsageHint)) << run.err.toStdString();
    }
}

// A message, its file names (those below `folder`, and `/dev/full`) and the user's values in «»
// taken out, holds no Latin word but option names and the few codes the tool's texts use, and
// each line is short.
void ExpectRussianAndBounded(const QString& message, const QString& folder) {
    // Only the first 300 characters go into the trace, since a message may quote a value of 100000
    // characters.
    SCOPED_TRACE(message.left(300).toStdString());
    // Stops the test here, because an empty message would pass every check below without proving
    // anything.
    ASSERT_FALSE(message.isEmpty());
    QString text = message;
    // Each line may hold 200 characters plus the folder's path, so a message naming one file in
    // the folder still fits. Sizes are counted in UTF-16 units, so a value repeated in full would
    // break the bound and must be cut short.
    for (const QString& line : text.split('\n')) EXPECT_LE(line.size(), 200 + folder.size());
    // The path is escaped because it may hold regex characters such as '.'. The "\\S*" that
    // follows takes the rest of each file name, up to a blank.
    text.remove(QRegularExpression(QRegularExpression::escape(folder) + "\\S*"));
    text.remove(QStringLiteral("/dev/full"));
    // Removes each «…» value up to its first closing mark, since values such as a run of 'z' would
    // otherwise count as Latin words.
    text.remove(QRegularExpression(QStringLiteral("«[^»]*»")));
    // `--?[a-z]+` takes any option spelling with one or two dashes, such as "-o" or
    // "--controller". The listed words are taken only whole, so a word merely containing "check"
    // still counts as Latin.
    static const QRegularExpression allowed(QStringLiteral(
        "zmr3-cli|zmr3-draw\\.so|--?[a-z]+|\\b(JSON|SUMO|UTF|work|call1|call2|svg|png|pdf|html|"
        "k0|k1|models|info|resave|export|image|diagram|sumo|plan|passport|check|dump|load|diff|"
        "decode|verify|intergreen)\\b"));
    text.remove(allowed);
    // The place in a JSON text is named by its path, the keys as they are spelt there.
    static const QRegularExpression jsonPath(
        QStringLiteral("[A-Za-z]+…?(\\[[0-9]+\\])*(\\.[A-Za-z]+(\\[[0-9]+\\])*)*:"));
    text.remove(jsonPath);
    // Two or more Latin letters left after the removals make a word the message should not hold.
    // Single letters pass.
    static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{2,}"));
    EXPECT_FALSE(latinWord.match(text).hasMatch()) << text.toStdString();
}

TEST_F(CliArgumentsTest, EveryErrorIsRussianSpecificAndShort) {
    const QString p = Project();
    // As long as one argument may be; a value in a file is longer.
    const QString huge(100000, QLatin1Char('9'));
    const QString hugeWord(100000, QLatin1Char('z'));
    struct Case {
        QStringList args;
        // `says` is only a substring of the message, so a shortened value is matched by its start,
        // such as "а не «9999".
        const char* says;  // what makes the message specific
    };
    // A vector, because the two cases whose files are written below are appended to a copy of it.
    const std::vector<Case> cases = {
        {{"frobnicate"}, "неизвестная команда"},
        {{"info", p, "--frob"}, "нет параметра «--frob»"},
        {{"image", p, "-o", Path("x"), "--controller", huge}, "а не «9999"},
        {{"diagram", p, "-o", Path("x.svg"), "--list", hugeWord}, "а не «zzzz"},
        {{"sumo", p, "-o", Path("x"), "--id", hugeWord + " "}, "SUMO не примет идентификатор «zzz"},
        {{"sumo", p, "-o", Path("x"), "--cycle", "5"}, "--cycle 5: в проекте нет такого цикла"},
        {{"diagram", p, "-o", Path("x.svg"), "--cycle", "5"},
         "--cycle 5: в проекте нет такого цикла"},
        {{"diagram", p, "-o", Path("x.txt")}, "диаграмма пишется в файл .svg, .png или .pdf"},
        {{"image", p, "-o", Path("x"), "--controller", "3"},
         "--controller 3: в проекте нет такого контроллера"},
        {{"export", p, "-o", "/dev/full"}, "это устройство или канал"},
        {{"passport", p, "-o", Path("missing/x.html")}, "Ошибка записи файла"},
        {{"passport", p, "-o", Path("x.txt")}, "паспорт пишется в файл .pdf, .html"},
        {{"info", Path("none.ZMR")}, "Не удается открыть файл"},
        {{"load",
          EditedDump("row.json",
                     [](QJsonObject& json) {
                         // Qt's JSON values are copies, so each level is taken out, changed and
                         // put back from the innermost level outwards. Without the put-backs
                         // `json` would stay unchanged.
                         QJsonArray directions = json["directions"].toArray();
                         QJsonObject direction = directions[0].toObject();
                         QJsonArray signalList = direction["signals"].toArray();
                         QJsonObject signal = signalList[0].toObject();
                         // "9Т" names a row other than the one this signal stands in, which the
                         // message reports as "1Т".
                         signal["row"] = QStringLiteral("9Т");
                         signalList[0] = signal;
                         direction["signals"] = signalList;
                         directions[0] = direction;
                         json["directions"] = directions;
                     }),
          "-o", Path("x")},
         "directions[0].signals[0].row: ожидается «1Т» (строка этого сигнала), а не «9Т»"},
        {{"load",
          EditedDump("type.json",
                     [&](QJsonObject& json) {
                         // The same copy-and-put-back as above, one level shallower.
                         QJsonArray directions = json["directions"].toArray();
                         QJsonObject direction = directions[0].toObject();
                         // A 100000-character type, so the message must quote it cut short; only
                         // "«zzz" is matched.
                         direction["type"] = hugeWord;
                         directions[0] = direction;
                         json["directions"] = directions;
                     }),
          "-o", Path("x")},
         "directions[0].type: нет направлений вида «zzz"},
        {{"load", EditedDump("key.json", [&](QJsonObject& json) { json[hugeWord] = 1; }), "-o",
          Path("x")},
         "zzz…: неизвестное поле"},
        {{"load",
          EditedDump("model.json",
                     [](QJsonObject& json) {
                         QJsonArray controllers = json["controllers"].toArray();
                         QJsonObject controller = controllers[0].toObject();
                         // 333 is expected to name no model, as the message below shows.
                         controller["model"] = 333;
                         controllers[0] = controller;
                         json["controllers"] = controllers;
                     }),
          "-o", Path("x")},
         "controllers[0].model: Модель контроллера с кодом 333 не найдена"},
    };
    // A single "x" is not JSON; the message names position 1.
    WriteFileBytes(Path("illegal.json"), "x");
    WriteFileBytes(Path("twice.json"), "{\"format\": 1, \"settings\": {\"a\": 1, \"\\u0061\": 2}}");
    std::vector<Case> all = cases;
    all.push_back({{"load", Path("illegal.json"), "-o", Path("x")},
                   "JSON не читается (позиция 1): недопустимое значение"});
    all.push_back({{"diff", Path("twice.json"), p}, "settings.a: поле задано дважды"});
    for (const Case& c : all) {
        SCOPED_TRACE(c.says);
        const CliRun run = RunCliProgram(c.args);
        // Not 0 is all that is required here: the cases mix argument errors (2) and command errors
        // (1).
        EXPECT_NE(run.exitCode, 0);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.left(300).toStdString();
        // The folder is passed so file names inside it are not counted as Latin words or against
        // the line length.
        ExpectRussianAndBounded(run.err, folder_.Path());
    }
}

// Qt would read the name with U+FFFD in place of the bytes that are not UTF-8, and the file
// would be written under another name than the one given: such a name is refused.
TEST_F(CliArgumentsTest, ANameThatIsNotUtf8IsRefusedNotReplaced) {
    QProcess process;
    // The shell builds the third argument with printf, so the single byte 0351 (octal) reaches the
    // program as it is, which a QString argument could not carry. "$0" is the program, "$1" the
    // project and "$2" the folder.
    process.start(
        "/bin/sh",
        {"-c", "exec \"$0\" resave \"$1\" \"$(printf '%s/caf\\351.ZMR' \"$2\")\"",
         ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", Project(), folder_.Path()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 2);
    // Arguments are counted from "resave" as 1, so the new name is 3. The byte that is not UTF-8
    // is shown as "\xe9".
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("zmr3-cli: аргумент 3 не в кодировке UTF-8: «%1/caf\\xe9.ZMR» (имена "
                             "файлов принимаются только в UTF-8)\n")
                  .arg(folder_.Path()));
    // Only the project remains in the folder: nothing was written under the given name or under a
    // replaced one.
    EXPECT_EQ(QDir(folder_.Path()).entryList(QDir::Files), QStringList{"small.ZMR"});
}

// A project naming a model the program folder lacks: the model's code and the file, in the
// words the program shows too.
TEST_F(CliArgumentsTest, AMissingModelIsNamedWithItsFile) {
    ProgramFolderFixture program;
    // The program is run from a folder of its own that holds only the three copied files.
    program.CopyFromProgramFolder("zmr3-cli");
    program.CopyFromProgramFolder("ZMR-3.cfg");
    program.CopyFromProgramFolder("ZMR3-32.CML");
    QProcess process;
    process.start(program.FilePath("zmr3-cli"), {"info", Project()});
    ASSERT_TRUE(process.waitForFinished(60000));
    // Exit 1 is a command error, so the message carries neither the "zmr3-cli: " prefix nor the
    // usage hint. It names the controller's model code and the project's path.
    EXPECT_EQ(process.exitCode(), 1);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardError()),
              QStringLiteral("Модель контроллера с кодом %1 не найдена: файл %2\n")
                  .arg(project_.Controllers()[0]->Model().ID())
                  .arg(Project()));
}

}  // namespace
