// What differs between two projects, in lines a person reads.
#include "SampleProjects.h"
#include "TextFormTestSupport.h"
#include "model/OleDateTime.h"
#include "textform/ProjectDiff.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>

namespace {

// The rich sample project with five edits of five kinds.
std::unique_ptr<TProject> EditedProject() {
    // Each call builds a fresh rich project, so this project and a plain RichProject() differ only
    // by the edits below.
    auto project = RichProject();
    project->SetName(QStringLiteral("Перекресток Ленина и Мира (новый)"));
    // The test expects this change as "Ф20: Tmin 12 → 10", so the work phase at index 2 is named
    // Ф20 in the text.
    project->Phases().WorkList()[2]->SetTmin(10);
    project->Directions().SignalByRow(0)->SetTactTime(ssYellow, 4);
    // Passing false clears the conflict between rows 3 and 0. The expected line names the rows as
    // "1Т – 4С", which is not the argument order.
    TTrend::SetConflict(*project->Directions().SignalByRow(3), *project->Directions().SignalByRow(0),
                        false);
    project->NewCycle()->SetName(QStringLiteral("Ночь"));
    return project;
}

// Keeps the order of the differences, so comparing these lists also checks that order.
QStringList Texts(const std::vector<TDifference>& differences) {
    QStringList texts;
    for (const TDifference& difference : differences) texts << difference.Text;
    return texts;
}

TEST(TextFormDiff, FiveEditsGiveFiveLines) {
    const std::vector<TDifference> differences =
        TextForm::Compare(TextForm::Dump(*RichProject()), TextForm::Dump(*EditedProject()));
    // The lines are not in the order the edits were made: the signal and conflict lines come
    // before the phase line.
    EXPECT_EQ(Texts(differences),
              QStringList({
                  "проект: название объекта Перекресток Ленина и Мира → Перекресток Ленина и "
                  "Мира (новый)",
                  "1Т: время такта 3 (желтый) 3 → 4",
                  "конфликт 1Т – 4С удален",
                  "Ф20: Tmin 12 → 10",
                  "цикл «Ночь» добавлен",
              }));
    // Each JSON entry keeps the dotted path, the text and the raw before and after values. Entry 3
    // is the Tmin change, whose values stay numbers.
    const QJsonArray json = TextForm::DifferencesToJson(differences);
    ASSERT_EQ(json.size(), 5);
    EXPECT_EQ(json[3].toObject(), (QJsonObject{{"path", "phases.work[2].tmin"},
                                               {"text", "Ф20: Tmin 12 → 10"},
                                               {"before", 12},
                                               {"after", 10}}));
}

// Identical dumps give an empty list, not a list of unchanged lines.
TEST(TextFormDiff, AProjectEqualsItself) {
    const QJsonObject dump = TextForm::Dump(*RichProject());
    EXPECT_TRUE(TextForm::Compare(dump, dump).empty());
}

TEST(TextFormDiff, AddedAndRemovedParts) {
    auto before = RichProject();
    auto after = RichProject();
    after->Directions().AddDirection(skArrow, false);
    after->Phases().DispatcherList().RemovePhase(after->Phases().DispatcherList()[0]);
    // Entry index 1 is shown as "запись 2" because entries are counted from one in the text.
    after->Plans().DayPlans(0)->Entries(1)->SetEnabled(true);
    EXPECT_EQ(Texts(TextForm::Compare(TextForm::Dump(*before), TextForm::Dump(*after))),
              QStringList({
                  "направление 9 (Стрелка) добавлено",
                  "Ф6 удалена (дисп. фазы)",
                  "суточный план «Новый суточный план», запись 2: включена нет → да",
              }));
}

}  // namespace

namespace {

TEST(TextFormDiff, PlanEntries) {
    auto before = RichProject();
    auto after = RichProject();
    TPlans& plans = after->Plans();
    plans.DayPlans(0)->Entries(1)->SetTime(OleDateTime::FromTime(QTime(19, 0)));
    plans.DayPlans(0)->Entries(1)->SetCycle(&after->Cycles().OSCycle());
    // Day 6 is shown as "Вс" and the day it replaces as "Сб".
    plans.WeekPlans(0)->Entries(1)->SetDay(6);
    // The text of the new entry carries its date, so only the start and end of that line are
    // checked.
    plans.YearPlan().AddEntryAfter(1);
    const QStringList texts =
        Texts(TextForm::Compare(TextForm::Dump(*before), TextForm::Dump(*after)));
    // If the count differs, the ASSERT ends the test before texts[0] to texts[3] are read, and
    // prints every line.
    ASSERT_EQ(texts.size(), 4) << texts.join('\n').toStdString();
    EXPECT_EQ(texts[0], "суточный план «Новый суточный план», запись 2: время 18:30 → 19:00");
    EXPECT_EQ(texts[1], "суточный план «Новый суточный план», запись 2: цикл ЖМ → ОС");
    EXPECT_EQ(texts[2], "недельный план «Новый недельный план», запись 2: день Сб → Вс");
    EXPECT_TRUE(texts[3].startsWith("годовой план: запись 3 (")) << texts[3].toStdString();
    EXPECT_TRUE(texts[3].endsWith(") добавлена")) << texts[3].toStdString();
}

}  // namespace
