// dump, load and diff as a script runs them.
#include "CliRun.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "RandomProject.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

namespace {

// The file is opened WriteOnly, which truncates it. If opening fails, the fatal assertion returns
// from this helper only; the calling test goes on and ends as failed.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Each call passes the same 7 to BuildRandomProject. The diff test relies on this, expecting two
// saved files to differ only by what edit changes.
QString SaveRandomProject(const ProgramFolderFixture& folder, const QString& name,
                          const std::function<void(TProject&)>& edit = {}) {
    TWorkspace workspace(SampleModels(), 3);
    BuildRandomProject(workspace.Project(), 7);
    // An empty edit is skipped, so the saved project is the unmodified random one.
    if (edit) edit(workspace.Project());
    const QString path = folder.FilePath(name);
    ProjectFile::SaveProject(workspace.Project(), path);
    return path;
}

// Dumping to a file and to stdout must give the same bytes. Loading the dump must give exactly
// what resave writes for the same project, so resave, not the first saved file, is the reference.
TEST(CliTextForm, DumpThenLoadGivesTheResavedBytes) {
    ProgramFolderFixture folder;
    const QString project = SaveRandomProject(folder, "p.ZMR");
    const QString json = folder.FilePath("p.json");
    CliRun run = RunCliProgram({"dump", project, "-o", json});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // stdout is converted back to UTF-8 so that it can be compared byte for byte with the file
    // written by -o.
    EXPECT_EQ(RunCliProgram({"dump", project}).out.toUtf8(), ReadFileBytes(json));

    run = RunCliProgram({"load", json, "-o", folder.FilePath("loaded.ZMR")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(RunCliProgram({"resave", project, folder.FilePath("resaved.ZMR")}).exitCode, 0);
    EXPECT_EQ(ReadFileBytes(folder.FilePath("loaded.ZMR")), ReadFileBytes(folder.FilePath("resaved.ZMR")));
}

// A load that fails validation must exit with 1, print the error, and leave the output path as it
// was. If the input is missing, no output file may be created.
TEST(CliTextForm, ABadDumpWritesNothing) {
    ProgramFolderFixture folder;
    const QString json = folder.FilePath("p.json");
    ASSERT_EQ(RunCliProgram({"dump", SaveRandomProject(folder, "p.ZMR"), "-o", json}).exitCode, 0);
    QJsonObject dump = QJsonDocument::fromJson(ReadFileBytes(json)).object();
    QJsonObject settings = dump["settings"].toObject();
    // The value 300 is beyond the limit of 255. The expected error names the file, then the dotted
    // path to the field, then the value and the limit.
    settings["allRedTime"] = 300;
    dump["settings"] = settings;
    WriteAll(json, QJsonDocument(dump).toJson());

    const QString out = folder.FilePath("out.ZMR");
    // The output file is given known content first, so the later byte check can show that the
    // failed load did not overwrite or truncate it.
    WriteAll(out, "old bytes");
    const CliRun run = RunCliProgram({"load", json, "-o", out});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, json + ": settings.allRedTime: 300 больше 255\n");
    EXPECT_EQ(ReadFileBytes(out), "old bytes");
    EXPECT_EQ(RunCliProgram({"load", folder.FilePath("none.json"), "-o", folder.FilePath("new.ZMR")}).exitCode, 1);
    EXPECT_FALSE(QFile::exists(folder.FilePath("new.ZMR")));
}

// diff exits with 0 when the projects are equal, with 1 when they differ, and with 2 when an input
// cannot be read.
TEST(CliTextForm, DiffExitsAsDiffDoes) {
    ProgramFolderFixture folder;
    const QString a = SaveRandomProject(folder, "a.ZMR");
    // The edit makes five changes: name, system id, all-red time, quick-start option and a new
    // cycle. The uint8_t casts wrap, so 255 + 1 becomes 0, which still differs. The five changes
    // give the five text lines and five JSON entries checked below, with the cycle addition last.
    const QString b = SaveRandomProject(folder, "b.ZMR", [](TProject& p) {
        p.SetName(QStringLiteral("Другой"));
        p.SetSystemID(uint8_t(p.SystemID() + 1));
        p.SetAllRedTime(uint8_t(p.AllRedTime() + 1));
        p.SetImageOption(ioQuickStart, !p.HasImageOption(ioQuickStart));
        p.NewCycle()->SetName(QStringLiteral("Ночь"));
    });
    CliRun run = RunCliProgram({"diff", a, a});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");

    run = RunCliProgram({"diff", a, b});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.out.count('\n'), 5) << run.out.toStdString();
    EXPECT_TRUE(run.out.endsWith("цикл «Ночь» добавлен\n")) << run.out.toStdString();

    run = RunCliProgram({"diff", a, b, "--json"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(QJsonDocument::fromJson(run.out.toUtf8()).array().size(), 5);

    // A dump compares with its project as equal.
    ASSERT_EQ(RunCliProgram({"dump", b, "-o", folder.FilePath("b.json")}).exitCode, 0);
    EXPECT_EQ(RunCliProgram({"diff", b, folder.FilePath("b.json")}).exitCode, 0);

    // A missing file is an error, not a difference, so the exit code is 2 and the message goes to
    // stderr.
    run = RunCliProgram({"diff", a, folder.FilePath("missing.ZMR")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.err.isEmpty());
}

}  // namespace
