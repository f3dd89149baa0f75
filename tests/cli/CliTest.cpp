// The command-line tool, run as a program in a program folder of its own.
#include "DiskFull.h"
#include "FlashFixtures.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "scheme/PlanPicture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <functional>

namespace {

// Local to this file's tests: the exit status and both output streams, read as UTF-8.
struct CliRun {
    int exitCode;
    QString out;
    QString err;
};

// Takes the program's path, so a test can run a copy of zmr3-cli placed in a folder of its own. A
// run still going after 30 s fails the test, naming the program.
CliRun RunCli(const QString& program, const QStringList& args) {
    QProcess process;
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(30000)) << program.toStdString();
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The whole output is compared, so any change to the sample models, their order or the
// tab-separated columns breaks this test.
TEST(Cli, ModelsListsTheSampleModelsInOrder) {
    const CliRun run = RunCli(ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", {"models"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out,
              "316\t1\t16\t4\tZMR-3, 16 выходов\n"
              "332\t2\t32\t8\tZMR-3, 32 выхода\n"
              "308\t3\t8\t0\tZMR-3L, 8 выходов\n");
}

// Each folder holds a copy of the program and only one of the two files it needs at start. Either
// gap ends the run with status 1 and the message on stderr alone.
TEST(Cli, StartupErrorsGoToStandardErrorWithStatusOne) {
    ProgramFolderFixture noConfig;
    noConfig.CopyFromProgramFolder("zmr3-cli");
    noConfig.CopyFromProgramFolder("ZMR3-16.CML");
    CliRun run = RunCli(noConfig.FilePath("zmr3-cli"), {"models"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Файл ZMR-3.cfg не найден\n");
    EXPECT_EQ(run.out, "");

    ProgramFolderFixture noModels;
    noModels.CopyFromProgramFolder("zmr3-cli");
    noModels.CopyFromProgramFolder("ZMR-3.cfg");
    run = RunCli(noModels.FilePath("zmr3-cli"), {"models"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("Не найдено ни одного опрделения модели контроллера"))
        << run.err.toStdString();
}

// Path of the zmr3-cli built into the program folder, used by every test that needs no folder of
// its own.
QString Cli() {
    return ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli";
}

// A missing or unreadable file reads as an empty array, so a comparison fails instead of the test
// stopping.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The project is made through a workspace. Resave must then give the file back byte for byte, and
// info must summarise it; info's lines are looked for one by one, not compared as a whole.
TEST(Cli, ResaveWritesTheSameBytesAndInfoSummarises) {
    ProgramFolderFixture folder;
    TWorkspace workspace(SampleModels(), 3);
    TProject& project = workspace.Project();
    project.SetName(QStringLiteral("Тестовый"));
    // info is expected to report this choice as «ZMR-3, 32 выхода (ID 332)».
    workspace.ChooseModel(1);
    project.Directions().AddDirection(skTramLeft);
    // Row 1 of the tram direction is its second signal, 1Тв, which info lists as open in Ф1.
    project.Phases().WorkList().First()->SetOpen(project.Directions().SignalByRow(1), true);
    project.NewCycle()->SetName(QStringLiteral("Утро"));
    const QString in = folder.FilePath("in.ZMR");
    ProjectFile::SaveProject(project, in);

    const QString out = folder.FilePath("out.ZMR");
    CliRun run = RunCli(Cli(), {"resave", in, out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Equal bytes show that reading and writing the project neither loses nor reorders anything.
    EXPECT_EQ(ReadAll(out), ReadAll(in));

    run = RunCli(Cli(), {"info", in});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    for (const char* line : {"Name: Тестовый", "  1. ZMR-3, 32 выхода (ID 332)",
                             "  1. Трамвай: 1Tл 1Тв 1Тп", "    Ф1 Tmin 1: 1Тв", "  Утро (1 с)"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(line))) << line << "\n"
                                                               << run.out.toStdString();
}

// A project with a plan from a JPEG file (a grey crossroads on green) and a trajectory and a
// label under its first row and a pedestrian crossing under its second.
QString SaveProjectWithScheme(const ProgramFolderFixture& folder) {
    // The roads run at x 170–230 and y 120–180, so they cross at the middle of the 400 × 300
    // picture.
    QImage photo(400, 300, QImage::Format_RGB32);
    photo.fill(QColor(60, 140, 60));
    QPainter painter(&photo);
    painter.fillRect(170, 0, 60, 300, QColor(90, 90, 90));
    painter.fillRect(0, 120, 400, 60, QColor(90, 90, 90));
    painter.end();
    const QString jpeg = folder.FilePath("plan.jpg");
    // JPEG is a lossy format, so the plan test checks colours with tolerances rather than exact
    // values.
    photo.save(jpeg, "JPEG");

    TWorkspace workspace(SampleModels(), 3);
    TProject& project = workspace.Project();
    project.Directions().AddDirection(skTransport);
    project.Directions().AddDirection(skWalkman);
    project.Scheme().SetPlanPicture(PlanPicture::EncodeFile(jpeg));
    // Templates 1 and 14 go to rows 0 and 1 as given. Info shows the trajectories they leave: one
    // with a head at its end and one with heads at both ends.
    project.Scheme().InsertTemplate(0, 1);
    project.Scheme().InsertLabel(0);
    project.Scheme().InsertTemplate(1, 14);
    const QString path = folder.FilePath("scheme.ZMR");
    ProjectFile::SaveProject(project, path);
    return path;
}

// The PNG is expected at 204 × 204, whatever the picture's size. Pure lime pixels stand for the
// drawn trajectories. Grass and road are sampled at one point each: grass needs green above red by
// more than 40, and road needs red and green within 20 of each other.
TEST(Cli, PlanDrawsTheSchemeOverThePlanPicture) {
    ProgramFolderFixture folder;
    const QString project = SaveProjectWithScheme(folder);
    const QString png = folder.FilePath("plan.png");
    const CliRun run = RunCli(Cli(), {"plan", project, "-o", png});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QImage image(png, "PNG");
    ASSERT_EQ(image.size(), QSize(204, 204));
    int lime = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) lime += image.pixel(x, y) == qRgb(0, 255, 0);
    EXPECT_GT(lime, 300);  // two trajectories three pixels wide
    const QColor grass = image.pixelColor(180, 40);
    EXPECT_GT(grass.green(), grass.red() + 40);
    const QColor road = image.pixelColor(102, 102);
    EXPECT_LT(std::abs(road.red() - road.green()), 20);
}

// Info lists the scheme objects under each row's name, with their points. The second half damages
// only the scheme: the file's own CRC is made good again, so the project opens with status 0, 2 of
// 3 objects are read and a single warning goes to stderr.
TEST(Cli, InfoListsTheObjectsOfEveryRow) {
    ProgramFolderFixture folder;
    const QString project = SaveProjectWithScheme(folder);
    CliRun run = RunCli(Cli(), {"info", project});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("Scheme objects: 3\n"
                       "  1Т:\n"
                       "    label \"1Т\" at 0,0\n"
                       "    trajectory 2 points: 10,140 - 10,10; head at end\n"
                       "  2П:\n"
                       "    trajectory 2 points: 100,20 - 10,20; heads at both ends\n")))
        << run.out.toStdString();

    // A damaged scheme block: the project still opens, and the user is told once.
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    bytes.chop(3);  // the last record's last byte and the CRC
    // Kermit16 is computed over the shortened bytes, so the file-wide check passes and only the
    // cut record is found damaged.
    const uint16_t crc = Kermit16CRC(bytes);
    // The CRC is appended low byte first, then high byte.
    bytes.append(char(crc & 0xFF)).append(char(crc >> 8));
    folder.WriteFile("damaged.ZMR", bytes);
    run = RunCli(Cli(), {"info", folder.FilePath("damaged.ZMR")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, QStringLiteral("Схема перекрестка повреждена: прочитано 2 объектов\n"));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Scheme objects: 2\n")));
}

// Bytes that are no project give status 1 and the message, with the path, on stderr.
TEST(Cli, DamagedProjectIsReportedWithStatusOne) {
    ProgramFolderFixture folder;
    folder.WriteFile("bad.ZMR", "not a project");
    const CliRun run = RunCli(Cli(), {"info", folder.FilePath("bad.ZMR")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("Файл %1 поврежден или имеет неправильный формат\n")
                           .arg(folder.FilePath("bad.ZMR")));
}

// The smallest project of the flash image tests, saved to a file.
QString SaveSmallestProject(const ProgramFolderFixture& folder) {
    TProject project;
    MakeSmallestProject(project);
    const QString path = folder.FilePath("small.ZMR");
    ProjectFile::SaveProject(project, path);
    return path;
}

// Bytes are compared as spaced hex, so a failure shows where they differ. With --options 0x8,
// given in hex, the expected size grows from 145 to 145 + 4 + 384 = 533 bytes, and byte 0 is 42.
TEST(Cli, ImageWritesTheRawImageOfOneController) {
    ProgramFolderFixture folder;
    const QString project = SaveSmallestProject(folder);
    const QString out = folder.FilePath("small.bin");
    CliRun run = RunCli(Cli(), {"image", project, "--controller", "0", "-o", out});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadAll(out).toHex(' '), SmallestImage().toHex(' '));

    run = RunCli(Cli(), {"image", project, "--controller", "0", "-o", out, "--options", "0x8"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QByteArray withTables = ReadAll(out);
    EXPECT_EQ(withTables.size(), 145 + 4 + 384);
    EXPECT_EQ(withTables.at(0), 42);
}

// A controller the project lacks gives status 1 and the valid range. An --options value of 256 is
// refused as a usage error, status 2, and no output file is left.
TEST(Cli, ImageRefusesAControllerTheProjectLacks) {
    ProgramFolderFixture folder;
    const QString project = SaveSmallestProject(folder);
    const QString out = folder.FilePath("small.bin");
    CliRun run = RunCli(Cli(), {"image", project, "--controller", "1", "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "zmr3-cli: --controller 1: в проекте нет такого контроллера (контроллеров "
              "1, --controller считает с 0: от 0 до 0)\n");
    run = RunCli(Cli(), {"image", project, "--controller", "0", "-o", out, "--options", "256"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(QFile::exists(out));
}

// With two controllers, -o Cross.k0 yields Cross.k0 and Cross.k1, each reported by a «wrote» line
// in turn. Each file is 1024 bytes and begins with that controller's 145-byte image, as Build
// makes it.
TEST(Cli, ExportWritesTheImageFileOfEveryController) {
    ProgramFolderFixture folder;
    TProject project;
    MakeSmallestProject(project);
    project.Controllers().AddController(Model16());
    const QString path = folder.FilePath("two.ZMR");
    ProjectFile::SaveProject(project, path);

    const CliRun run = RunCli(Cli(), {"export", path, "-o", folder.FilePath("Cross.k0")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("wrote %1\nwrote %2\n")
                           .arg(folder.FilePath("Cross.k0"), folder.FilePath("Cross.k1")));
    for (int i = 0; i < 2; ++i) {
        const QByteArray contents = ReadAll(folder.FilePath(QStringLiteral("Cross.k%1").arg(i)));
        ASSERT_EQ(contents.size(), 1024);
        EXPECT_EQ(contents.first(145), Build(project, i)) << i;
    }
}

// GrowImageTo 1025 makes the image one byte longer than the 1024-byte file. Export then writes
// nothing, prints nothing on stdout and names the file in the error.
TEST(Cli, ExportReportsEachImageTooLargeForItsFile) {
    ProgramFolderFixture folder;
    TProject project;
    MakeSmallestProject(project);
    GrowImageTo(project, 1025);
    const QString path = folder.FilePath("big.ZMR");
    ProjectFile::SaveProject(project, path);

    const CliRun run = RunCli(Cli(), {"export", path, "-o", folder.FilePath("Cross.k0")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, folder.FilePath("Cross.k0") + ": Размер данных слишком велик!\n");
    EXPECT_FALSE(QFile::exists(folder.FilePath("Cross.k0")));
}

// Writing nothing and saying nothing would pass in a script for an export that worked.
TEST(Cli, ExportOfAProjectWithoutControllersSaysSoAndFails) {
    // A default TProject has no controllers here, so export has no image to write.
    ProgramFolderFixture folder;
    const QString path = folder.FilePath("none.ZMR");
    ProjectFile::SaveProject(TProject(), path);
    const CliRun run = RunCli(Cli(), {"export", path, "-o", folder.FilePath("Cross.k0")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(
        run.err,
        QStringLiteral("zmr3-cli: в проекте %1 нет контроллеров: образы не записаны\n").arg(path));
    EXPECT_FALSE(QFile::exists(folder.FilePath("Cross.k0")));
}

// What can never be a project is refused before it is read: a device that never ends, a pipe
// nobody writes to (opening it would wait for ever) and a file of gigabytes.
TEST(Cli, EndlessAndHugeInputsAreRefusedUnread) {
    ProgramFolderFixture folder;
    const QString fifo = folder.FilePath("fifo.ZMR");
    // This needs the mkfifo program on the test machine.
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);
    const QString sparse = folder.FilePath("sparse.ZMR");
    {
        QFile file(sparse);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Resizing to 3 << 30 bytes, that is 3 GiB, gives the file that size without writing its
        // data.
        ASSERT_TRUE(file.resize(qint64(3) << 30));
    }
    const QString notAFile =
        QStringLiteral("Не удается открыть файл %1: это не файл, а устройство или канал\n");
    const struct {
        QString file;
        QString error;
    } cases[] = {
        {"/dev/zero", notAFile.arg("/dev/zero")},
        {fifo, notAFile.arg(fifo)},
        {sparse, QStringLiteral("Файл %1 слишком велик\n").arg(sparse)},
    };
    // Both info and check must refuse each input with status 1. Check may give the reason as a
    // finding on stdout, so either stream is accepted.
    for (const auto& c : cases) {
        for (const char* command : {"info", "check"}) {
            const CliRun run = RunCli(Cli(), {command, c.file});
            EXPECT_EQ(run.exitCode, 1) << command << ' ' << c.file.toStdString();
            EXPECT_TRUE(run.err.endsWith(c.error) || run.out.contains(c.error.trimmed()))
                << command << ": " << run.err.toStdString() << run.out.toStdString();
        }
    }
}

// Both spellings print the usage to stdout with status 0.
TEST(Cli, HelpPrintsTheUsage) {
    for (const char* help : {"--help", "-h"}) {
        const CliRun run = RunCli(Cli(), {help});
        EXPECT_EQ(run.exitCode, 0) << help;
        EXPECT_TRUE(run.out.startsWith("Usage: zmr3-cli COMMAND")) << run.out.toStdString();
    }
}

// The reason after the colon is the system's, expected here in Russian for a missing file.
TEST(Cli, SystemReasonsAreGivenInRussian) {
    ProgramFolderFixture folder;
    const QString missing = folder.FilePath("missing.ZMR");
    const CliRun run = RunCli(Cli(), {"info", missing});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.err,
        QStringLiteral("Не удается открыть файл %1: Файл или папка не найдены\n").arg(missing));
}

// Every command that writes a file, on a disk that is full: an error and status 1, the file
// it would replace byte for byte as it was, and no temporary file beside it.
TEST(Cli, AFullDiskFailsEveryWritingCommandAndKeepsTheOldFiles) {
    ProgramFolderFixture folder;
    const QString project = SaveSmallestProject(folder);
    QDir().mkpath(folder.FilePath("out"));
    const QString target = folder.FilePath("out/Cross.k0");
    const QByteArray good(700, 'g');
    const QList<QStringList> commands = {
        {"resave", project, target},
        {"image", project, "--controller", "0", "-o", target},
        {"export", project, "-o", target},
    };
    for (const QStringList& command : commands) {
        // The old target is rewritten before each command, so each one starts from the same 700
        // bytes, and those bytes must survive it.
        folder.WriteFile("out/Cross.k0", good);
        // The command runs with its file writes limited, so writing its output fails.
        const TFileSizeLimit::TRun run = TFileSizeLimit::RunLimited(Cli(), command, 64);
        EXPECT_EQ(run.ExitCode, 1) << command.first().toStdString();
        EXPECT_TRUE(run.Err.startsWith(QStringLiteral("Ошибка записи файла %1: ").arg(target)))
            << run.Err.toStdString();
        // A failed write must not be reported as written.
        EXPECT_FALSE(run.Out.contains("wrote")) << run.Out.toStdString();
        EXPECT_EQ(FileBytes(target), good) << command.first().toStdString();
        EXPECT_EQ(StrayFilesBeside(target), QStringList()) << command.first().toStdString();
    }
}

// Device targets are written into, not replaced: the image reaches stdout through /dev/stdout, and
// /dev/null stays a device after image and resave. A folder as target is a write error with status
// 1.
TEST(Cli, DevicesAreWrittenInPlace) {
    ProgramFolderFixture folder;
    const QString project = SaveSmallestProject(folder);
    CliRun run = RunCli(Cli(), {"image", project, "--controller", "0", "-o", "/dev/stdout"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.toLatin1().size(), SmallestImage().size());

    for (const QStringList& command :
         {QStringList{"image", project, "--controller", "0", "-o", "/dev/null"},
          QStringList{"resave", project, "/dev/null"}}) {
        run = RunCli(Cli(), command);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo("/dev/null").isFile());
    }
    run = RunCli(Cli(), {"resave", project, folder.Path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, QStringLiteral("Ошибка записи файла %1: Это папка\n").arg(folder.Path()));
}

TEST(Cli, UnknownCommandIsAUsageError) {
    const CliRun run =
        RunCli(ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli", {"frobnicate"});
    // An unknown command is a usage error, status 2, and stderr points to --help.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err,
              "zmr3-cli: неизвестная команда «frobnicate»\nКоманды и их параметры: "
              "zmr3-cli --help\n");
}

// Projects for the checks: vehicle directions 1Т and 2Т in conflict, opened by work phases Ф1
// and Ф2; `make` spoils the clean one.
QString SaveCheckedProject(const ProgramFolderFixture& folder, const char* name,
                           const std::function<void(TProject&, const WorkedExample&)>& make) {
    TProject project;
    project.Controllers().AddController(Model16());
    const WorkedExample example = BuildWorkedExample(project);
    // The conflict is set before make runs, so each spoiled project keeps it and differs from the
    // clean one only by what make does.
    TTrend::SetConflict(*example.a, *example.b, true);
    make(project, example);
    const QString path = folder.FilePath(QString::fromLatin1(name));
    ProjectFile::SaveProject(project, path);
    return path;
}

// A clean project prints nothing, so the exact output is the warned file's one line. Warnings
// alone keep status 0 until --strict makes them fail. Errors and damaged files are findings on
// stdout with status 1, and check with no file is a usage error.
TEST(Cli, CheckFailsOnErrorsAndWithStrictOnWarnings) {
    ProgramFolderFixture folder;
    const QString clean = SaveCheckedProject(folder, "clean.ZMR", [](TProject&, auto&) {});
    const QString warned = SaveCheckedProject(
        folder, "warned.ZMR",
        [](TProject&, const WorkedExample& e) { e.a->SetOutput(lsRed, nullptr); });
    const QString wrong = SaveCheckedProject(
        folder, "wrong.ZMR", [](TProject&, const WorkedExample& e) { e.p1->SetOpen(e.b, true); });

    CliRun run = RunCli(Cli(), {"check", clean, warned});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, warned +
                           ": предупреждение: Сигнал 1Т: нет выхода контроллера у ламп: "
                           "красная\n");

    run = RunCli(Cli(), {"check", clean, warned, "--strict"});
    EXPECT_EQ(run.exitCode, 1);

    run = RunCli(Cli(), {"check", wrong, clean});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.startsWith(wrong + ": ошибка: Конфликтующие сигналы 1Т и 2Т разрешены "
                                           "одновременно: рабочие фазы, Ф1"))
        << run.out.toStdString();

    folder.WriteFile("damaged.ZMR", "not a project");
    run = RunCli(Cli(), {"check", clean, folder.FilePath("damaged.ZMR")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.contains(": ошибка: Файл " + folder.FilePath("damaged.ZMR") + " поврежден"))
        << run.out.toStdString();

    EXPECT_EQ(RunCli(Cli(), {"check"}).exitCode, 2);
}

// The norms of the configuration: a norm broken is a warning that --strict counts; a damaged
// value of the section is said at start and its default used.
TEST(Cli, CheckHoldsTheProjectToTheConfiguredNorms) {
    // A copy of the program with its own ZMR-3.cfg, so the norms can be set. CycleMax 30 is broken
    // by the project's 32-second cycle, and Yellow is given a value that is not a number.
    ProgramFolderFixture folder;
    folder.CopyFromProgramFolder("zmr3-cli");
    folder.CopyFromProgramFolder("ZMR3-16.CML");
    folder.WriteFile("ZMR-3.cfg", "[General]\n[Norms]\nCycleMax=30\nYellow=abc\n");
    // The worked example keeps every norm of the Russian profile; its cycle lasts 32 s.
    const QString project = SaveCheckedProject(
        folder, "cycle.ZMR", [](TProject& p, const WorkedExample&) { p.NewCycle(); });
    const QString cli = folder.FilePath("zmr3-cli");
    CliRun run = RunCli(cli, {"check", project});
    EXPECT_EQ(run.exitCode, 0);
    // Then the note of a cycle no day plan runs.
    EXPECT_TRUE(run.out.startsWith(project +
                                   ": предупреждение: Цикл «Новый цикл»: 32 с, длиннее 30 с "
                                   "(норма CycleMax, ОДМ 218.6.003-2011)\n"))
        << run.out.toStdString();
    EXPECT_EQ(run.err, "Файл ZMR-3.cfg, раздел [Norms]: значение «abc» ключа Yellow не годится, "
                       "нужно целое число секунд от 0 до 255. Взято 3.\n");
    // The same warning fails under --strict.
    EXPECT_EQ(RunCli(cli, {"check", project, "--strict"}).exitCode, 1);
    // In JSON the finding names its area and rule, and cycle counts from 0. toInt(-1) makes an
    // absent key fail instead of reading as 0.
    run = RunCli(cli, {"check", project, "--json"});
    const QJsonObject file = QJsonDocument::fromJson(run.out.toUtf8()).array()[0].toObject();
    const QJsonObject finding = file["findings"].toArray()[0].toObject();
    EXPECT_EQ(finding["area"].toString(), "norms");
    EXPECT_EQ(finding["rule"].toString(), "CycleMax");
    EXPECT_EQ(finding["cycle"].toInt(-1), 0);
}

// The output is first fed to python3 -m json.tool, a parser independent of Qt, so it must be
// strict JSON; this needs python3 on the test machine. Files follow argument order, and a clean
// file has an empty findings array.
TEST(Cli, CheckJsonIsOneArrayOfFindingsPerFile) {
    ProgramFolderFixture folder;
    const QString clean = SaveCheckedProject(folder, "clean.ZMR", [](TProject&, auto&) {});
    const QString wrong = SaveCheckedProject(
        folder, "wrong.ZMR", [](TProject&, const WorkedExample& e) { e.p1->SetOpen(e.b, true); });
    const CliRun run = RunCli(Cli(), {"check", clean, wrong, "--json"});
    EXPECT_EQ(run.exitCode, 1);

    QProcess tool;
    tool.start("python3", {"-m", "json.tool"});
    tool.write(run.out.toUtf8());
    tool.closeWriteChannel();
    ASSERT_TRUE(tool.waitForFinished(30000));
    EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();

    const QJsonArray files = QJsonDocument::fromJson(run.out.toUtf8()).array();
    ASSERT_EQ(files.size(), 2);
    EXPECT_EQ(files[0]["file"].toString(), clean);
    EXPECT_TRUE(files[0]["findings"].toArray().isEmpty());
    // The error, then the warning of 2Т open while 1Т turns yellow in the tact after Ф1.
    const QJsonArray findings = files[1]["findings"].toArray();
    ASSERT_EQ(findings.size(), 2);
    EXPECT_EQ(findings[1]["severity"].toString(), "warning");
    const QJsonObject finding = findings[0].toObject();
    EXPECT_EQ(finding["severity"].toString(), "error");
    EXPECT_EQ(finding["area"].toString(), "phases");
    EXPECT_EQ(finding["list"].toString(), "work");
    // Rows, phase and step count from 0, so phase 0 is the Ф1 of the text output. A phase finding
    // carries no cycle key.
    EXPECT_EQ(finding["rows"].toArray(), (QJsonArray{0, 1}));
    EXPECT_EQ(finding["phase"].toInt(-1), 0);
    EXPECT_EQ(finding["step"].toInt(-1), 0);
    EXPECT_FALSE(finding.contains("cycle"));
}

}  // namespace
