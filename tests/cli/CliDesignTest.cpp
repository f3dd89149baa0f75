// `design`, and the companion file through dump, load and diff, as a script runs them.
#include "CliRun.h"
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "SchemeShapes.h"
#include "model/Workspace.h"
#include "schemeobjects/TqmArrow.h"
#include "textform/DesignFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Vehicle rows 1Т and 2Т in conflict, drawn crossing at right angles at 0.1 m per pixel;
// 1Т's speed typed, the pair's fixed inter-green typed; 3П has nothing.
QString SaveDesignProject(const ProgramFolderFixture& folder) {
    // A workspace over SampleModels(), whose project is filled and saved below; 3 is passed as it
    // stands.
    TWorkspace workspace(SampleModels(), 3);
    TProject& project = workspace.Project();
    // Rows 0 and 1 are vehicle rows and row 2 the pedestrian one; the later tests see them as 1Т,
    // 2Т and 3П.
    for (int kind : {skTransport, skTransport, skWalkman}) project.Directions().AddDirection(kind);
    TTrend::SetConflict(*project.Directions().SignalByRow(0),
                        *project.Directions().SignalByRow(1), true);
    // Row 0 runs from (100, 500) up to (100, 100) and row 1 from (0, 300) across to (400, 300).
    // They cross once, at (100, 300).
    DrawTrajectory(project, 0, {{{100, 500}, 0}, {{100, 100}, 0}});
    DrawTrajectory(project, 1, {{{0, 300}, 0}, {{400, 300}, 0}});
    // At 0.1 m per pixel, 100 pixels of trajectory are 10 m.
    project.Design().SetPlanScale(0.1);
    TRowDesign speed;
    speed.Speed = 60;
    project.Design().SetRow(0, speed);
    TPairDesign fixed;
    fixed.FixedInterGreen = 5;
    project.Design().SetPair(0, 1, fixed);
    const QString path = folder.FilePath("p.ZMR");
    // Besides p.ZMR, the design data goes to the companion p.design.json, which the later tests
    // read and overwrite.
    DesignFile::SaveProject(project, path);
    return path;
}

TEST(CliDesign, PrintsTheValuesUsedWithTheirSources) {
    ProgramFolderFixture folder;
    const QString project = SaveDesignProject(folder);
    CliRun run = RunCliProgram({"design", project, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(json["planScale"].toDouble(), 0.1);
    const QJsonArray rows = json["rows"].toArray();
    ASSERT_EQ(rows.size(), 3);
    // Row 0's speed was typed, so it is reported as such. Row 1 had none and gets the default 50.
    EXPECT_EQ(rows[0]["speed"].toObject(), QJsonObject({{"value", 60}, {"source", "typed"}}));
    EXPECT_EQ(rows[1]["speed"].toObject(), QJsonObject({{"value", 50}, {"source", "default"}}));
    EXPECT_EQ(rows[2]["class"]["value"], QStringLiteral("пешеход"));
    // The pedestrian row has a class but no speed at all: null, not a default.
    EXPECT_TRUE(rows[2]["speed"].isNull());
    const QJsonArray pairs = json["pairs"].toArray();
    // One conflict gives two pairs, one for each row clearing. Only the first carries the typed
    // inter-green 5.
    ASSERT_EQ(pairs.size(), 2);
    EXPECT_EQ(pairs[0]["clearing"], QStringLiteral("1Т"));
    EXPECT_EQ(pairs[0]["clearingDistance"]["source"], QStringLiteral("measured"));
    // Distances are measured from the drawn trajectories, so they are compared within 0.05 m.
    EXPECT_NEAR(pairs[0]["clearingDistance"]["value"].toDouble(), 21.75, 0.05);
    EXPECT_NEAR(pairs[0]["enteringDistance"]["value"].toDouble(), 8.25, 0.05);
    EXPECT_EQ(pairs[0]["fixedInterGreen"], 5);
    EXPECT_EQ(pairs[0]["crossings"].toArray().size(), 1);
    EXPECT_TRUE(pairs[1]["fixedInterGreen"].isNull());

    run = RunCliProgram({"design", project});
    ASSERT_EQ(run.exitCode, 0);
    // The text form writes decimals with a comma and names each value's source in brackets.
    EXPECT_TRUE(run.out.contains(
        QStringLiteral("1Т → 2Т: s_r 21,75 м (измерено), s_e 8,25 м (измерено), заданное "
                       "промежуточное время 5 с")))
        << run.out.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("1Т: скорость 60 км/ч (введено)")));
}

TEST(CliDesign, TheCompanionGoesThroughDumpLoadAndDiff) {
    ProgramFolderFixture folder;
    const QString project = SaveDesignProject(folder);
    const QString json = folder.FilePath("p.json");
    ASSERT_EQ(RunCliProgram({"dump", project, "-o", json}).exitCode, 0);
    // The dump carries the design data under "design", so a loaded project can get it back.
    EXPECT_TRUE(QJsonDocument::fromJson(ReadFileBytes(json)).object().contains("design"));
    const QString loaded = folder.FilePath("q.ZMR");
    const CliRun run = RunCliProgram({"load", json, "-o", loaded});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Load writes q.design.json beside q.ZMR, byte for byte the same as the original companion.
    EXPECT_EQ(ReadFileBytes(folder.FilePath("q.design.json")),
              ReadFileBytes(folder.FilePath("p.design.json")));
    EXPECT_EQ(RunCliProgram({"diff", project, loaded}).exitCode, 0);
    // Without its companion the project differs by its design data only.
    QFile::remove(folder.FilePath("q.design.json"));
    const CliRun diff = RunCliProgram({"diff", project, loaded});
    EXPECT_EQ(diff.exitCode, 1);
    // With the companion removed, diff exits with 1, and its first reported difference is the plan
    // scale.
    EXPECT_TRUE(diff.out.startsWith(QStringLiteral("проектные данные: масштаб плана"))) << diff.out.toStdString();
}

TEST(CliDesign, ADamagedCompanionIsReportedAndLeftAlone) {
    ProgramFolderFixture folder;
    const QString project = SaveDesignProject(folder);
    // A companion in which "format" is not in the form the reader expects, as the message below
    // says.
    WriteFileBytes(folder.FilePath("p.design.json"), "{\"format\": 1}");
    const CliRun run = RunCliProgram({"design", project});
    // The command still succeeds: the damage is reported on the error output, and the design
    // values fall back to unset.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Проектные данные %1 не прочитаны: format: ожидается объект")
                                       .arg(folder.FilePath("p.design.json"))))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Масштаб плана: не задан")));
    // No ".bad" copy is made; the damaged file is left where and as it was.
    EXPECT_FALSE(QFileInfo::exists(folder.FilePath("p.design.json.bad")));
}

}  // namespace
