// The SUMO signal program of a cycle against SUMO itself: the file validates against SUMO's
// own schema, and SUMO, running it for two cycles on a junction with one link per signal row,
// shows second by second the states of the cycle's timeline.
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "cli/SumoProgram.h"
#include "model/CycleTimeline.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QXmlStreamReader>

namespace {

QString SumoHome() {
    const QString home = qEnvironmentVariable("SUMO_HOME");
    return home.isEmpty() ? QStringLiteral("/usr/share/sumo") : home;
}

// Runs a tool in the folder; its exit status and everything it printed.
std::pair<int, QString> RunTool(const QString& folder, const QString& program,
                                const QStringList& args) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SUMO_HOME"), SumoHome());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(120000)) return {-1, program + " did not finish"};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// Vehicle signals A and B, a pedestrian crossing C, an arrow D and a tram (left, straight and
// right rows) over three work phases; the cycle "Утро" gives P1 15 s, P2 12 s and P3 none, so
// one step lasts 0 s and is left out of the program.
void BuildJunctionProject(TProject& project) {
    const WorkedExample example = BuildWorkedExample(project);
    TDirectionList& directions = project.Directions();
    TTrend* c = directions.SignalByRow(directions.AddDirection(skWalkman));
    TTrend* d = directions.SignalByRow(directions.AddDirection(skArrow));
    TTrend* straight = directions.SignalByRow(directions.AddDirection(skTramLeft) + 1);
    SetTactTimes(*c, {{1, 5}, {2, 5}, {4, 1}, {6, 3}, {8, 1}});
    SetTactTimes(*d, {{1, 3}, {2, 3}, {4, 1}, {6, 2}, {8, 2}});
    SetTactTimes(*straight, {{1, 4}, {4, 4}, {6, 2}, {8, 2}});
    TPhase* p3 = project.Phases().WorkList().Append(false);
    example.p1->SetOpen(d, true);
    example.p2->SetOpen(c, true);
    example.p2->SetOpen(straight, true);
    p3->SetOpen(c, true);
    p3->SetOpen(d, true);
    p3->SetTmin(0);
    project.NewCycle()->SetName(QStringLiteral("Утро"));
    example.p1->SetDuration(0, 15);
    example.p2->SetDuration(0, 12);
}

// A junction J whose one approach has a lane, and a link, per signal row.
void WriteNetworkSources(ProgramFolderFixture& folder, int links) {
    folder.WriteFile("junction.nod.xml", R"(<nodes>
    <node id="W" x="-100" y="0" type="priority"/>
    <node id="J" x="0" y="0" type="traffic_light"/>
    <node id="E" x="100" y="0" type="priority"/>
</nodes>
)");
    folder.WriteFile("junction.edg.xml", QStringLiteral(R"(<edges>
    <edge id="in" from="W" to="J" numLanes="%1"/>
    <edge id="out" from="J" to="E" numLanes="%1"/>
</edges>
)")
                                             .arg(links)
                                             .toUtf8());
    QByteArray connections = "<connections>\n";
    for (int lane = 0; lane < links; ++lane)
        connections += QStringLiteral(
                           "    <connection from=\"in\" to=\"out\" fromLane=\"%1\" "
                           "toLane=\"%1\"/>\n")
                           .arg(lane)
                           .toUtf8();
    folder.WriteFile("junction.con.xml", connections + "</connections>\n");
    folder.WriteFile("record.add.xml", R"(<additional>
    <timedEvent type="SaveTLSStates" source="J" dest="states.xml"/>
</additional>
)");
}

struct TRecordedState {
    int time;
    QString programID;
    QString state;
};

std::vector<TRecordedState> ReadStates(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<TRecordedState> states;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"tlsState") continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        states.push_back({qRound(attributes.value(QLatin1String("time")).toDouble()),
                          attributes.value(QLatin1String("programID")).toString(),
                          attributes.value(QLatin1String("state")).toString()});
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return states;
}

TEST(SumoInterop, SumoRunsTheProgramAsTheTimelineSays) {
    for (const char* tool : {"sumo", "netconvert", "xmllint"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (make sumo-test installs it)";
    const QString schema = SumoHome() + "/data/xsd/additional_file.xsd";
    ASSERT_TRUE(QFile::exists(schema)) << schema.toStdString();

    ProgramFolderFixture folder;
    TProject project;
    BuildJunctionProject(project);
    ProjectFile::SaveProject(project, folder.FilePath("junction.ZMR"));
    const TCycleTimeline timeline(project.Phases().WorkList(), 0);
    const int rows = int(timeline.Rows().size());
    ASSERT_EQ(rows, 7);

    auto [status, output] =
        RunTool(folder.Path(), ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli",
                {"sumo", "junction.ZMR", "--cycle", "1", "--id", "J", "-o", "program.add.xml"});
    ASSERT_EQ(status, 0) << output.toStdString();
    std::tie(status, output) =
        RunTool(folder.Path(), "xmllint", {"--noout", "--schema", schema, "program.add.xml"});
    ASSERT_EQ(status, 0) << output.toStdString();

    WriteNetworkSources(folder, rows);
    std::tie(status, output) =
        RunTool(folder.Path(), "netconvert",
                {"--node-files", "junction.nod.xml", "--edge-files", "junction.edg.xml",
                 "--connection-files", "junction.con.xml", "--no-turnarounds", "true",
                 "--output-file", "junction.net.xml"});
    ASSERT_EQ(status, 0) << output.toStdString();

    const int cycle = timeline.TotalSeconds();
    std::tie(status, output) = RunTool(
        folder.Path(), "sumo",
        {"--net-file", "junction.net.xml", "--additional-files", "program.add.xml,record.add.xml",
         "--begin", "0", "--end", QString::number(2 * cycle), "--no-step-log", "true"});
    ASSERT_EQ(status, 0) << output.toStdString();

    const std::vector<TRecordedState> states = ReadStates(folder.FilePath("states.xml"));
    ASSERT_EQ(int(states.size()), 2 * cycle);
    for (int second = 0; second < 2 * cycle; ++second) {
        const TRecordedState& recorded = states[size_t(second)];
        QString expected;
        for (int row = 0; row < rows; ++row)
            expected += SumoProgram::StateLetter(timeline.StateAt(row, second % cycle));
        EXPECT_EQ(recorded.time, second);
        EXPECT_EQ(recorded.programID, QStringLiteral("Утро"));
        EXPECT_EQ(recorded.state, expected) << "at " << second << " s";
    }
}

}  // namespace
