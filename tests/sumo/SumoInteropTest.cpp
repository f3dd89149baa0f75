// The SUMO signal program of a cycle against SUMO itself: the file validates against SUMO's
// own schema, and SUMO, running it for two cycles on a junction with one link per signal row,
// shows second by second the states of the cycle's timeline.
#include "ProgramFolderFixture.h"
#include "ProjectFixture.h"
#include "sumo/SumoProgram.h"
#include "model/CycleTimeline.h"
#include "model/DayPlans.h"
#include "model/OleDateTime.h"
#include "model/Plans.h"
#include "model/WeekPlans.h"
#include "model/YearPlans.h"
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

// The tool missing, when one is.
QString MissingTool() {
    for (const char* tool : {"sumo", "netconvert", "xmllint"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QString::fromLatin1(tool);
    return QString();
}

QString Schema() {
    return SumoHome() + "/data/xsd/additional_file.xsd";
}

// Writes the network of a junction with that many links and runs SUMO on it with the program
// file for `seconds`; the states it recorded each second.
std::vector<TRecordedState> RunJunction(ProgramFolderFixture& folder, int links, int seconds) {
    WriteNetworkSources(folder, links);
    auto [status, output] =
        RunTool(folder.Path(), "netconvert",
                {"--node-files", "junction.nod.xml", "--edge-files", "junction.edg.xml",
                 "--connection-files", "junction.con.xml", "--no-turnarounds", "true",
                 "--output-file", "junction.net.xml"});
    EXPECT_EQ(status, 0) << output.toStdString();
    std::tie(status, output) = RunTool(
        folder.Path(), "sumo",
        {"--net-file", "junction.net.xml", "--additional-files", "program.add.xml,record.add.xml",
         "--begin", "0", "--end", QString::number(seconds), "--no-step-log", "true"});
    EXPECT_EQ(status, 0) << output.toStdString();
    return ReadStates(folder.FilePath("states.xml"));
}

TEST(SumoInterop, SumoRunsTheProgramAsTheTimelineSays) {
    if (const QString tool = MissingTool(); !tool.isEmpty())
        GTEST_SKIP() << tool.toStdString() << " is not installed (make sumo-test installs it)";
    const QString schema = Schema();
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

    const int cycle = timeline.TotalSeconds();
    const std::vector<TRecordedState> states = RunJunction(folder, rows, 2 * cycle);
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

// The junction's plans: "Утро" and "Вечер" (and "Обед", which no plan runs); a workday of
// ЖМ at night, "Утро" from 07:00, "Вечер" from 19:00; a weekend day of "Вечер" from 09:00 and
// the lamps off from 22:00; a week of five workdays and a weekend; and a holiday, 16 December,
// run as a weekend day through a week plan of its own.
void BuildCalendarProject(TProject& project) {
    BuildJunctionProject(project);
    TCycle* morning = project.Cycles().Cycles(0);
    TCycle* evening = project.NewCycle();
    evening->SetName(QStringLiteral("Вечер"));
    project.NewCycle()->SetName(QStringLiteral("Обед"));
    project.Phases().WorkList().First()->SetDuration(1, 20);
    TCycle* jm = &project.Cycles().JMCycle();
    TPlans& plans = project.Plans();
    TDayPlan& workday = *plans.DayPlans(0);
    const auto add = [](TDayPlan& plan, QTime time, TCycle* cycle) {
        plan.AddEntryAfter(plan.Count() - 1);
        plan.SetEntryTime(plan.Count() - 1, OleDateTime::FromTime(time), true);
        plan.Entries(plan.Count() - 1)->SetCycle(cycle);
    };
    workday.Entries(0)->SetCycle(jm);
    add(workday, QTime(7, 0), morning);
    add(workday, QTime(19, 0), evening);
    add(workday, QTime(23, 0), jm);
    TDayPlan& weekend = *plans.NewDayPlan(project.Cycles().OSCycle());
    weekend.SetEntryTime(0, OleDateTime::FromTime(QTime(9, 0)), true);
    weekend.Entries(0)->SetCycle(evening);
    add(weekend, QTime(22, 0), &project.Cycles().OSCycle());
    TWeekPlan& week = *plans.WeekPlans(0);
    week.AddEntryAfter(0);
    week.SetEntryDay(1, 5);
    week.Entries(1)->SetDayPlan(&weekend);
    TWeekPlan& holiday = *plans.NewWeekPlan();
    holiday.Entries(0)->SetDayPlan(&weekend);
    TYearPlan& year = plans.YearPlan();
    year.AddEntryAfter(0);
    year.SetEntryDate(1, OleDateTime::FromDate(QDate(2000, 12, 16)));
    year.Entries(1)->SetWeekPlan(&holiday);
    year.AddEntryAfter(1);
    year.Entries(2)->SetWeekPlan(&week);
}

// A week of the plans in SUMO: the file validates, each program switch comes at the second the
// plans say, and between switches each second shows the running cycle's timeline from its
// first phase on (ЖМ yellow flashing, ОС off).
TEST(SumoInterop, SumoRunsTheWeekAsThePlansSay) {
    if (const QString tool = MissingTool(); !tool.isEmpty())
        GTEST_SKIP() << tool.toStdString() << " is not installed (make sumo-test installs it)";
    ProgramFolderFixture folder;
    TProject project;
    BuildCalendarProject(project);
    ProjectFile::SaveProject(project, folder.FilePath("junction.ZMR"));
    auto [status, output] =
        RunTool(folder.Path(), ProgramFolderFixture::BuildProgramFolder() + "/zmr3-cli",
                {"sumo", "junction.ZMR", "--calendar", "--from", "2026-12-14", "--id", "J", "-o",
                 "program.add.xml"});
    ASSERT_EQ(status, 0) << output.toStdString();
    std::tie(status, output) =
        RunTool(folder.Path(), "xmllint", {"--noout", "--schema", Schema(), "program.add.xml"});
    ASSERT_EQ(status, 0) << output.toStdString();
    QFile written(folder.FilePath("program.add.xml"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("Обед"));  // a cycle no plan runs is not written

    constexpr int kWeek = 7 * 24 * 3600;
    const auto h = [](int day, int hour) { return day * 24 * 3600 + hour * 3600; };
    struct TExpectedSwitch {
        int second;
        QString program;
    };
    const std::vector<TExpectedSwitch> expected = {
        {0, "ЖМ"},          {h(0, 7), "Утро"},   {h(0, 19), "Вечер"}, {h(0, 23), "ЖМ"},
        {h(1, 7), "Утро"},  {h(1, 19), "Вечер"}, {h(1, 23), "ЖМ"},    {h(2, 9), "Вечер"},
        {h(2, 22), "ОС"},   {h(3, 0), "ЖМ"},     {h(3, 7), "Утро"},   {h(3, 19), "Вечер"},
        {h(3, 23), "ЖМ"},   {h(4, 7), "Утро"},   {h(4, 19), "Вечер"}, {h(4, 23), "ЖМ"},
        {h(5, 9), "Вечер"}, {h(5, 22), "ОС"},    {h(6, 9), "Вечер"},  {h(6, 22), "ОС"}};
    const std::vector<TRecordedState> states = RunJunction(folder, 7, kWeek);
    ASSERT_EQ(int(states.size()), kWeek);

    const TCycleTimeline morning(project.Phases().WorkList(), 0);
    const TCycleTimeline evening(project.Phases().WorkList(), 1);
    std::vector<TExpectedSwitch> switches;
    QString programID;
    int started = 0;
    for (int second = 0; second < kWeek; ++second) {
        const TRecordedState& recorded = states[size_t(second)];
        // A cycle switched to at another point of its length runs as "Утро_2" and so on.
        const QString cycle = recorded.programID.section(u'_', 0, 0);
        if (recorded.programID != programID) {
            if (switches.empty() || switches.back().program != cycle)
                switches.push_back({second, cycle});
            programID = recorded.programID;
            started = second;
        }
        const TCycleTimeline* timeline = cycle == u"Утро"    ? &morning
                                         : cycle == u"Вечер" ? &evening
                                                             : nullptr;
        QString state;
        for (int row = 0; row < 7; ++row)
            state += timeline ? SumoProgram::StateLetter(timeline->StateAt(
                                    row, (second - started) % timeline->TotalSeconds()))
                              : QChar(cycle == u"ЖМ" ? u'o' : u'O');
        ASSERT_EQ(recorded.state, state) << cycle.toStdString() << " at " << second << " s";
    }
    ASSERT_EQ(switches.size(), expected.size());
    for (size_t index = 0; index < expected.size(); ++index) {
        EXPECT_EQ(switches[index].second, expected[index].second) << index;
        EXPECT_EQ(switches[index].program, expected[index].program) << index;
    }
}

}  // namespace
