// Every project the file reader gives goes through its JSON text and back to the same bytes.
#include "LargeProject.h"
#include "ProjectFixture.h"
#include "RandomProject.h"
#include "SampleProjects.h"
#include "SeedProjects.h"
#include "TextFormTestSupport.h"
#include "projectfile/ProjectFile.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// The project as read from its file, dumped to text, loaded from the text and written.
void ExpectRoundTrip(const TProject& built, const std::string& name) {
    SCOPED_TRACE(name);
    const QByteArray file = ProjectFile::Write(built);
    const auto project = ProjectFile::Read(file, SampleWorkspace(), QStringLiteral("t.ZMR"));
    const QByteArray text = TextForm::DumpText(*project);
    const auto loaded = TextForm::LoadText(text, SampleWorkspace());
    EXPECT_EQ(ProjectFile::Write(*loaded), ProjectFile::Write(*project));
    EXPECT_EQ(TextForm::DumpText(*loaded), text);
    // Signals are named as the editor names their rows.
    int row = 0;
    for (const QJsonValue direction : TextForm::Dump(*project)[u"directions"].toArray())
        for (const QJsonValue signal : direction[u"signals"].toArray())
            EXPECT_EQ(signal[u"row"].toString(), project->Directions().RowName(row++));
    EXPECT_EQ(row, project->Directions().RowCount());
}

TEST(TextFormRoundTrip, SampleAndSeedProjects) {
    ExpectRoundTrip(*SampleWorkspace().CreateProject(), "new project");
    ExpectRoundTrip(*RichProject(), "rich project");
    TWorkspace workspace(SampleModels(), 3);
    BuildSeedProjects(workspace, [](const TProject& project, const char* name) {
        ExpectRoundTrip(project, name);
    });
}

TEST(TextFormRoundTrip, LargeProject) {
    auto project = SampleWorkspace().CreateProject();
    BuildLargeProject(*project);
    ExpectRoundTrip(*project, "large project");
}

TEST(TextFormRoundTrip, RandomProjects) {
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        auto project = SampleWorkspace().CreateProject();
        BuildRandomProject(*project, seed);
        ExpectRoundTrip(*project, "seed " + std::to_string(seed));
    }
}

// Times that are no whole minute, a disabled entry and a hidden signal's conflict keep their
// exact values; the readable forms are used where they are exact.
TEST(TextFormRoundTrip, ExactTimesAndReadableForms) {
    auto project = RichProject();
    TDayPlan& day = *project->Plans().DayPlans(0);
    day.Entries(2)->SetTime(0.8 + 1e-13);
    ExpectRoundTrip(*project, "odd time");

    const QJsonObject dump = TextForm::Dump(*project);
    const QJsonArray entries = At(dump, {"dayPlans", 0, "entries"}).toArray();
    EXPECT_EQ(entries[0]["time"], "00:00");
    EXPECT_EQ(entries[1]["enabled"], false);
    EXPECT_EQ(entries[1]["cycle"], "ЖМ");
    EXPECT_EQ(entries[2]["time"].toDouble(), 0.8 + 1e-13);
    EXPECT_EQ(At(dump, {"yearPlan", 1, "date"}).toString().size(), 10);
    EXPECT_TRUE(dump["conflicts"].toArray().contains(QJsonArray{"3Пм", "5стоп"}))
        << QJsonDocument(dump["conflicts"].toArray()).toJson().toStdString();
    EXPECT_EQ(At(dump, {"controllers", 0, "outputs", 0}), "1Т к");
    EXPECT_EQ(At(dump, {"phases", "work", 2, "open"}).toString(), "3Пм 5Тв");
    EXPECT_EQ(At(dump, {"format", "version"}), 1);
}

}  // namespace
