// The safety checks: a table of small projects, each with exactly one finding, and a clean one
// without any.
#include "FlashFixtures.h"
#include "ProjectFixture.h"
#include "check/ProjectCheck.h"
#include "flash/ImageBuilder.h"
#include "projectfile/ProjectFile.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// One controller; vehicle directions A and B (rows 0 and 1) on K1-K6, declared in conflict, all
// tact times 0 but a yellow of 3 s (so each intermediate tact has one step, and 3 s lie between
// one's green and the other's); work phase P1 opens A, P2 opens B.
struct Clean {
    // The project built from the worked example; the signal and phase pointers below are the ones
    // the example returns for it.
    TProject project;
    TTrend* a;
    TTrend* b;
    TPhase* p1;
    TPhase* p2;

    Clean() {
        project.Controllers().AddController(Model16());
        const WorkedExample example = BuildWorkedExample(project);
        a = example.a;
        b = example.b;
        p1 = example.p1;
        p2 = example.p2;
        for (TTrend* signal : {a, b}) {
            // Zeroes each tact time the list names before the yellow (state 3) gets its 3 s, so
            // only the times this fixture sets remain.
            for (int state : {4, 3, 2, 1, 8, 7, 6}) signal->SetTactTime(state, 0);
            signal->SetTactTime(3, 3);
        }
        // Set after the times; the NoConflictDeclared case clears this again and gets only a Note.
        TTrend::SetConflict(*a, *b, true);
    }
    TPhaseList& Work() { return project.Phases().WorkList(); }
};

// One small project: make changes a fresh Clean, message is a prefix compared with startsWith, and
// where, if set, checks the finding's place further.
struct TCase {
    const char* name;
    std::function<void(Clean&)> make;
    TCheckSettings settings;
    TSeverity severity;
    TFindingArea area;
    const char* message;  // the start of the finding's text
    std::function<void(Clean&, const TFindingPlace&)> where = {};
};

// The safety findings alone: the norms of signal timing have tests of their own.
const TCheckSettings kDefaults{1, false, 3, TNorms::Off()};
// Differs from kDefaults only in the second field, which makes the check also hold week plans
// against the year plan.
const TCheckSettings kYearPlan{1, true, 3, TNorms::Off()};
// Minimum inter-green of 1 s instead of 3 s, so that the 1 s between B's go and A's in
// GreenDuringAConflictingYellow adds no inter-green warning.
const TCheckSettings kShortInterGreen{1, false, 1, TNorms::Off()};

std::vector<TCase> Cases() {
    return {
        {"ConflictingGreensInAMainStep",
         [](Clean& c) {
             // A third direction (row 2) gives P2 something to open once B is moved into P1;
             // otherwise an empty P2 would be a second finding.
             c.project.Directions().AddDirection(skTransport);
             c.p1->SetOpen(c.b, true);
             c.p2->SetOpen(c.b, false);
             c.p2->SetOpen(c.project.Directions().SignalByRow(2), true);
         },
         kDefaults, TSeverity::Error, TFindingArea::Phases,
         "Конфликтующие сигналы 1Т и 2Т разрешены одновременно: рабочие фазы, Ф1",
         [](Clean&, const TFindingPlace& place) {
             EXPECT_EQ(place.Rows, (std::vector<int>{0, 1}));
             EXPECT_EQ(place.List, TPhaseListKind::Work);
             EXPECT_EQ(place.Phase, 0);
             EXPECT_EQ(place.Step, 0);
         }},
        // A flashes its green from 6 s before P2 to the end; B's leading green starts at 5 s.
        {"ConflictingGreensOnlyInATactStep",
         [](Clean& c) {
             // With no yellow, A's intermediate tact has two steps; in step 2 A is still flashing
             // green while B's leading green has begun.
             SetTactTimes(*c.a, {{1, 6}, {2, 6}, {3, 0}});
             SetTactTimes(*c.b, {{6, 5}, {7, 5}, {8, 5}});
         },
         kDefaults, TSeverity::Error, TFindingArea::Phases,
         "Конфликтующие сигналы 1Т и 2Т разрешены одновременно: рабочие фазы, промтакт Ф1 → Ф2, "
         "шаг 2 из 2",
         [](Clean& c, const TFindingPlace& place) {
             EXPECT_EQ(place.Phase, 0);
             EXPECT_EQ(place.Step, 2);
             // The reported step is a tact step, not a main step of the work list.
             EXPECT_FALSE(c.Work().IsMainStep(place.Step, true));
             EXPECT_EQ(c.Work().SignalMark(place.Step, 0, true), ssGreenFlashing);
             EXPECT_EQ(c.Work().SignalMark(place.Step, 1, true), ssLeadingGreen);
         }},
        // A is yellow from 3 s before P2, B's leading green starts at 2 s.
        {"GreenDuringAConflictingYellow",
         [](Clean& c) {
             // A yellow of 3 s gives three steps; in step 3 A shows yellow while B already goes.
             SetTactTimes(*c.a, {{1, 6}, {2, 6}, {3, 3}});
             SetTactTimes(*c.b, {{6, 2}, {7, 2}, {8, 2}});
         },
         // B's go follows A's by 1 s: no inter-green warning below 1 s.
         kShortInterGreen, TSeverity::Warning, TFindingArea::Phases,
         "Сигнал 2Т разрешен, пока у конфликтующего с ним сигнала 1Т горит «Желтый»: рабочие "
         "фазы, промтакт Ф1 → Ф2, шаг 3 из 3",
         [](Clean&, const TFindingPlace& place) {
             // The signal that goes comes first, then the conflicting one, in the same order as in
             // the message.
             EXPECT_EQ(place.Rows, (std::vector<int>{1, 0}));
             EXPECT_EQ(place.Step, 3);
         }},
        {"CallPhaseWithAConflict",
         [](Clean& c) {
             // The call device's signal gets outputs 10 and 11 so that it raises no missing-output
             // warning beside the conflict.
             TPhaseList& calls = c.project.Phases().CallList(1);
             calls.SetCallSupport(true);
             TController& controller = *c.project.Controllers()[0];
             calls.CallDevice()->Signals(0)->SetOutput(lsYellow, controller.Outputs(10));
             calls.CallDevice()->Signals(0)->SetOutput(lsGreen, controller.Outputs(11));
             TPhase& phase = *calls.AddPhase(1, false);
             phase.SetOpen(c.a, true);
             phase.SetOpen(c.b, true);
             // B closes into the first work phase through leading red, not yellow, so that
             // A's green beside it is no second finding.
             c.b->SetTactTime(4, 3);
         },
         kDefaults, TSeverity::Error, TFindingArea::Call1,
         "Конфликтующие сигналы 1Т и 2Т разрешены одновременно: фазы ТВП1, Ф3",
         [](Clean&, const TFindingPlace& place) {
             EXPECT_EQ(place.List, TPhaseListKind::Call1);
             // The index within the call list is 1, while the message numbers the phase Ф3.
             EXPECT_EQ(place.Phase, 1);
         }},
        {"ImageTooLarge",
         [](Clean& c) {
             while (c.Work().Count() < 24) c.Work().Append(true);
         },
         kDefaults, TSeverity::Error, TFindingArea::Controllers,
         "Контроллер 1: Размер данных слишком велик! Прошивка занимает",
         [](Clean&, const TFindingPlace& place) { EXPECT_EQ(place.Controller, 0); }},
        {"ImageThatCannotBeBuilt",
         [](Clean& c) { AddDayPlanEntries(*c.project.Plans().DayPlans(0), 85); }, kDefaults,
         TSeverity::Error, TFindingArea::Controllers,
         "Контроллер 1: прошивка не строится: Суточный план"},
        {"MissingLampOutput", [](Clean& c) { c.a->SetOutput(lsRed, nullptr); }, kDefaults,
         TSeverity::Warning, TFindingArea::Directions,
         "Сигнал 1Т: нет выхода контроллера у ламп: красная",
         [](Clean&, const TFindingPlace& place) { EXPECT_EQ(place.Rows, (std::vector<int>{0})); }},
        {"ControllerWithoutOutputsInUse",
         [](Clean& c) { c.project.Controllers().AddController(Model8L()); }, kDefaults,
         TSeverity::Warning, TFindingArea::Controllers,
         "Контроллер 2: не используется ни один выход",
         [](Clean&, const TFindingPlace& place) { EXPECT_EQ(place.Controller, 1); }},
        {"WorkPhaseThatOpensNothing", [](Clean& c) { c.p2->SetOpen(c.b, false); }, kDefaults,
         TSeverity::Warning, TFindingArea::Phases, "Рабочая фаза Ф2 не открывает ни одного сигнала",
         [](Clean& c, const TFindingPlace& place) {
             // The place also leads to the step where P2's main step lies in the work list.
             EXPECT_EQ(place.Phase, 1);
             EXPECT_EQ(place.Step, c.Work().StepOfPhase(c.p2, true));
         }},
        {"CycleNoDayPlanRuns", [](Clean& c) { c.project.NewCycle()->SetName("Утро"); }, kDefaults,
         TSeverity::Note, TFindingArea::Cycles,
         "Цикл «Утро» не используется ни одним суточным планом",
         [](Clean&, const TFindingPlace& place) { EXPECT_EQ(place.Cycle, 0); }},
        {"DayPlanNoWeekPlanRuns",
         [](Clean& c) { c.project.Plans().NewDayPlan(c.project.Cycles().OSCycle()); }, kDefaults,
         TSeverity::Note, TFindingArea::DayPlans,
         "Суточный план «Новый суточный план» не используется ни одним недельным планом",
         [](Clean&, const TFindingPlace& place) { EXPECT_EQ(place.Plan, 1); }},
        {"WeekPlanTheYearPlanDoesNotRun", [](Clean& c) { c.project.Plans().NewWeekPlan(); },
         kYearPlan, TSeverity::Note, TFindingArea::WeekPlans,
         "Недельный план «Новый недельный план» не используется годовым планом",
         [](Clean&, const TFindingPlace& place) { EXPECT_EQ(place.Plan, 1); }},
        {"NoConflictDeclared", [](Clean& c) { TTrend::SetConflict(*c.a, *c.b, false); }, kDefaults,
         TSeverity::Note, TFindingArea::Conflicts, "Конфликты сигналов не заданы"},
    };
}

// One line per finding, severity and text, shown when an assertion fails.
std::string Describe(const std::vector<TFinding>& findings) {
    std::string text;
    for (const TFinding& f : findings)
        text += SeverityText(f.Severity).toStdString() + ": " + f.Message.toStdString() + "\n";
    return text;
}

TEST(ProjectCheck, CleanProjectHasNoFinding) {
    Clean clean;
    // With kYearPlan the week plans are checked too; the clean project still gives nothing.
    const std::vector<TFinding> findings = CheckProject(clean.project, kYearPlan);
    EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(ProjectCheck, EachSmallProjectGivesExactlyItsFinding) {
    for (const TCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Each case starts from its own fresh project, so the changes of one case never reach
        // another.
        Clean project;
        c.make(project);
        const std::vector<TFinding> findings = CheckProject(project.project, c.settings);
        // Exactly one finding; any extra ones are listed by Describe.
        ASSERT_EQ(findings.size(), 1u) << Describe(findings);
        const TFinding& finding = findings.front();
        EXPECT_EQ(finding.Severity, c.severity);
        EXPECT_EQ(finding.Place.Area, c.area);
        EXPECT_TRUE(finding.Message.startsWith(QString::fromUtf8(c.message)))
            << finding.Message.toStdString();
        if (c.where) c.where(project, finding.Place);
    }
}

TEST(ProjectCheck, WeekPlansAreLeftAloneWithoutTheYearPlan) {
    Clean clean;
    clean.project.Plans().NewWeekPlan();
    // An unused week plan is not reported when the settings leave the year plan out, unlike
    // WeekPlanTheYearPlanDoesNotRun with kYearPlan.
    EXPECT_TRUE(CheckProject(clean.project, kDefaults).empty());
}

// A pair that goes together in a main step, its tact steps, the transitions into the all-red
// phase and a dispatcher phase is reported once, where it is met first.
TEST(ProjectCheck, PairIsReportedOnceWhereverItRecurs) {
    Clean clean;
    // A and B now meet in P1's main step, in its tact steps through the equal times of states 1
    // and 2, and in a dispatcher phase; only the first meeting, in the work list at step 0, may be
    // reported.
    clean.project.Directions().AddDirection(skTransport);
    clean.p1->SetOpen(clean.b, true);
    clean.p2->SetOpen(clean.b, false);
    clean.p2->SetOpen(clean.project.Directions().SignalByRow(2), true);
    SetTactTimes(*clean.a, {{1, 4}, {2, 4}});
    SetTactTimes(*clean.b, {{1, 4}, {2, 4}});
    TPhase& dispatcher = *clean.project.Phases().DispatcherList().Append(false);
    dispatcher.SetOpen(clean.a, true);
    dispatcher.SetOpen(clean.b, true);
    const std::vector<TFinding> findings = CheckProject(clean.project, kDefaults);
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].Place.List, TPhaseListKind::Work);
    EXPECT_EQ(findings[0].Place.Step, 0);
}

TEST(ProjectCheck, ErrorsComeFirstAndNothingInTheProjectChanges) {
    Clean clean;
    // Three faults of three severities: conflicting greens (error), a cycle no day plan uses
    // (note) and a missing green output (warning).
    clean.p1->SetOpen(clean.b, true);
    clean.project.NewCycle();
    clean.a->SetOutput(lsGreen, nullptr);
    // The file bytes and the firmware image are taken before the check and compared afterwards, so
    // any change the check makes to the project would show.
    const QByteArray file = ProjectFile::Write(clean.project);
    const QByteArray image = BuildImage(clean.project, *clean.project.Controllers()[0], 0, 1);
    const std::vector<TFinding> findings = CheckProject(clean.project, kDefaults);
    ASSERT_GE(findings.size(), 3u) << Describe(findings);
    // Severities sort in ascending order, with Error first and Note last.
    EXPECT_TRUE(std::is_sorted(
        findings.begin(), findings.end(),
        [](const TFinding& a, const TFinding& b) { return a.Severity < b.Severity; }));
    EXPECT_EQ(findings.front().Severity, TSeverity::Error);
    EXPECT_EQ(findings.back().Severity, TSeverity::Note);
    EXPECT_EQ(ProjectFile::Write(clean.project), file);
    EXPECT_EQ(BuildImage(clean.project, *clean.project.Controllers()[0], 0, 1), image);
}

}  // namespace
