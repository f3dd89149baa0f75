/*
 * Checks which pages enable the add and remove commands, and which hints they show, given a
 * project, the configuration switches, the editor selection, the current page and whether the main
 * window is active. The fixture starts with every configuration switch on and the window active,
 * so each test turns off only what it examines. Each query builds a fresh TCommandState from the
 * fixture's current members, so the project or selection can be changed between calls and the next
 * call sees the change. Most tests walk a table of selections, or add items one at a time, and
 * check the result after each step.
 */
#include "editor/document/CommandRules.h"

#include "ProjectFixture.h"
#include "editor/document/EditorPages.h"
#include "editor/document/EditorSelection.h"
#include "model/Project.h"
#include "startup/Config.h"

#include <gtest/gtest.h>

namespace {

using CommandRules::THints;

// A new project, its selection after the reset and a configuration with every switch on.
class CommandRulesTest : public ::testing::Test {
protected:
    CommandRulesTest() {
        // Resetting against the project gives selection indices that match what the new project
        // contains.
        selection.Reset(project);
        config.MultiCascade = config.UseYearPlan = config.UseCollisions = true;
    }

    // Built again at each call, so later changes to project, config, selection or active are
    // picked up.
    TCommandState State(int page) const { return {project, config, selection, page, active}; }
    bool Plus(int page) const { return CommandRules::PlusEnabled(State(page)); }
    bool Minus(int page) const { return CommandRules::MinusEnabled(State(page)); }
    THints Hints(int page) const { return CommandRules::Hints(State(page)); }

    TPlans& Plans() { return project.Plans(); }
    TPhaseList& CallList(int device) { return project.Phases().CallList(device); }

    TProject project;
    TConfig config;
    TEditorSelection selection;
    bool active = true;
};

struct ControllerCase {
    bool multiCascade;
    bool active;
    int controller;
    bool plus;
    bool minus;
};

TEST_F(CommandRulesTest, ControllersPageNeedsMultiCascadeAndTheMainWindowActive) {
    project.Controllers().AddController(Model16());
    // Adding needs MultiCascade and an active main window. Removing needs both of these and also a
    // selected controller, so a selection of -1 disables only removal.
    const ControllerCase cases[] = {
        {true, true, 0, true, true},      {true, true, -1, true, false},
        {false, true, 0, false, false},   {true, false, 0, false, false},
        {false, false, -1, false, false},
    };
    for (const ControllerCase& c : cases) {
        config.MultiCascade = c.multiCascade;
        active = c.active;
        selection.Controller = c.controller;
        EXPECT_EQ(Plus(tsControllers), c.plus) << c.multiCascade << c.active << c.controller;
        EXPECT_EQ(Minus(tsControllers), c.minus) << c.multiCascade << c.active << c.controller;
    }
}

TEST_F(CommandRulesTest, DirectionsPageRemovesOnlySwitchableSignalRows) {
    // The default-constructed project has no rows yet, so rows start from this direction.
    project.Directions().AddDirection(0);  // a vehicle direction: row 0
    CallList(1).SetCallSupport(true);      // the call device's direction: row 1
    EXPECT_TRUE(Plus(tsTrends));
    const std::pair<int, bool> rows[] = {
        {-1, false}, {1, false}, {2, true}, {3, false}, {4, false}};
    for (auto [row, removable] : rows) {
        selection.SignalRow = row;
        EXPECT_EQ(Minus(tsTrends), removable) << "row " << row;
    }
}

TEST_F(CommandRulesTest, WorkPhasesNeedASelectedPhaseToAddAndTwoToRemove) {
    EXPECT_TRUE(Plus(tsPhases));
    EXPECT_FALSE(Minus(tsPhases));  // the only work phase
    // Inserting after the selected phase gives the work list two phases, which is the least that
    // allows removing one.
    selection.SelectedWorkPhase(project)->InsertAfter();
    EXPECT_TRUE(Minus(tsPhases));
    selection.WorkPhase = -1;  // an intermediate-tact column was clicked
    EXPECT_FALSE(Plus(tsPhases));
    EXPECT_FALSE(Minus(tsPhases));
    selection.WorkPhase = 1;
    EXPECT_TRUE(Minus(tsPhases));
    // The list now holds phases 0 and 1, so index 2 selects no phase and both commands are off.
    selection.WorkPhase = 2;  // past the list: no phase
    EXPECT_FALSE(Plus(tsPhases));
    EXPECT_FALSE(Minus(tsPhases));
}

TEST_F(CommandRulesTest, ThirtyTwoPhasesDisableAddingOnEveryPhasePage) {
    TPhaseList& work = project.Phases().WorkList();
    while (project.Phases().TotalPhaseCount() < CommandRules::kMaxPhases - 1) work.Append(true);
    for (int page : {tsPhases, tsGreenStreets, tsCall1, tsCall2})
        EXPECT_TRUE(Plus(page)) << "page " << page;
    // One dispatcher phase reaches the limit, and every phase page then refuses to add, whichever
    // list it edits.
    project.Phases().DispatcherList().Append(false);
    for (int page : {tsPhases, tsGreenStreets, tsCall1, tsCall2})
        EXPECT_FALSE(Plus(page)) << "page " << page;
}

TEST_F(CommandRulesTest, DispatcherAndCallPhasesAreRemovedExceptTheCallListEnds) {
    // The dispatcher list is empty, so there is nothing to remove.
    EXPECT_FALSE(Minus(tsGreenStreets));
    project.Phases().DispatcherList().Append(false);
    selection.DispatcherPhase = 0;
    EXPECT_TRUE(Minus(tsGreenStreets));

    selection.Call2Phase = 0;
    // The first phase of a call list cannot be removed.
    EXPECT_FALSE(Minus(tsCall2));
    CallList(2).AddPhase(1, true);
    selection.Call2Phase = 1;
    // After one phase is added, the selection at index 1 is between the list's ends and can be
    // removed.
    EXPECT_TRUE(Minus(tsCall2));
    selection.Call2Phase = CallList(2).Count() - 1;
    // The last phase of the call list cannot be removed either.
    EXPECT_FALSE(Minus(tsCall2));
    EXPECT_FALSE(Minus(tsCall1));  // nothing selected there
}

TEST_F(CommandRulesTest, CyclesPageRemovesOnlyACycleRowOfAnUnusedCycle) {
    project.NewCycle();
    project.NewCycle();
    EXPECT_TRUE(Plus(tsCycles));
    // Cycle 1 is used by the first day plan's first entry, so its row cannot be removed.
    Plans().DayPlans(0)->Entries(0)->SetCycle(project.Cycles().Cycles(1));
    const std::pair<int, bool> rows[] = {
        {-1, false}, {4, false}, {5, true}, {6, false}, {7, false}};
    for (auto [row, removable] : rows) {
        selection.CyclesRow = row;
        EXPECT_EQ(Minus(tsCycles), removable) << "row " << row;
    }
}

TEST_F(CommandRulesTest, DayPlans) {
    selection.DayPlan = 0;
    EXPECT_TRUE(Plus(tsDayPlans));    // a new day plan
    EXPECT_FALSE(Minus(tsDayPlans));  // the only one
    Plans().NewDayPlan(project.Cycles().OSCycle());
    selection.DayPlan = 1;
    EXPECT_TRUE(Minus(tsDayPlans));
    // Day plan 0 is in use, so it stays even though a second plan exists.
    selection.DayPlan = 0;  // the week plan runs it
    EXPECT_FALSE(Minus(tsDayPlans));
    selection.DayPlan = -1;  // no plan focused
    EXPECT_TRUE(Plus(tsDayPlans));
    EXPECT_FALSE(Minus(tsDayPlans));

    selection.DayPlan = 1;
    // With an entry selected, the commands act on the plan's entries instead of the plans
    // themselves.
    selection.DayPlanEntry = 0;
    EXPECT_TRUE(Plus(tsDayPlans));
    EXPECT_FALSE(Minus(tsDayPlans));  // the plan's only entry
    Plans().DayPlans(1)->AddEntryAfter(0);
    EXPECT_TRUE(Minus(tsDayPlans));
    // MaxTime gives the latest time an entry may take, which leaves no later minute for a new
    // entry.
    Plans().DayPlans(1)->Entries(1)->SetTime(Plans().DayPlans(1)->MaxTime(1));
    selection.DayPlanEntry = 1;  // 23:59: no minute left after it
    EXPECT_FALSE(Plus(tsDayPlans));
}

TEST_F(CommandRulesTest, WeekPlansAddAndRemovePlansOnlyWithTheYearPlan) {
    selection.WeekPlan = 0;
    EXPECT_TRUE(Plus(tsWeekPlans));
    Plans().NewWeekPlan();
    selection.WeekPlan = 1;
    EXPECT_TRUE(Minus(tsWeekPlans));
    // Without the year plan, week plans can be neither added nor removed.
    config.UseYearPlan = false;
    EXPECT_FALSE(Plus(tsWeekPlans));
    EXPECT_FALSE(Minus(tsWeekPlans));

    // With an entry selected, the commands edit entries, and these are allowed without the year
    // plan switch.
    selection.WeekPlanEntry = 0;  // entries are edited either way
    EXPECT_TRUE(Plus(tsWeekPlans));
    EXPECT_FALSE(Minus(tsWeekPlans));
    Plans().WeekPlans(1)->AddEntryAfter(0);
    EXPECT_TRUE(Minus(tsWeekPlans));
    // Day 6 is the last day, so no entry can be added after it.
    Plans().WeekPlans(1)->Entries(1)->SetDay(6);
    selection.WeekPlanEntry = 1;  // Sunday: the week is over
    EXPECT_FALSE(Plus(tsWeekPlans));
}

TEST_F(CommandRulesTest, YearPlanNeedsTheSwitchAndAnEntry) {
    // Nothing is added to the year plan until an entry is selected.
    EXPECT_FALSE(Plus(tsYearPlan));
    selection.YearPlanEntry = 0;
    EXPECT_TRUE(Plus(tsYearPlan));
    // A plan with only one entry cannot lose it.
    EXPECT_FALSE(Minus(tsYearPlan));
    Plans().YearPlan().AddEntryAfter(0);
    EXPECT_TRUE(Minus(tsYearPlan));
    config.UseYearPlan = false;
    EXPECT_FALSE(Plus(tsYearPlan));
    EXPECT_FALSE(Minus(tsYearPlan));
}

TEST_F(CommandRulesTest, PagesWithoutCommandsDisableBoth) {
    project.Directions().AddDirection(0);
    selection.SignalRow = 2;
    // These pages keep both commands off, even with a signal row selected.
    for (int page : {tsCollisions, tsTProms}) {
        EXPECT_FALSE(Plus(page)) << "page " << page;
        EXPECT_FALSE(Minus(page)) << "page " << page;
    }
}

struct HintCase {
    int page;
    int dayEntry;
    int weekEntry;
    int yearEntry;
    const char* plus;
    const char* minus;
};

TEST_F(CommandRulesTest, HintsNameWhatThePageAddsAndRemoves) {
    const HintCase cases[] = {
        {tsControllers, -1, -1, -1, "Новый контроллер", "Удалить контроллер"},
        {tsTrends, -1, -1, -1, "Новое направление", "Удалить направление"},
        {tsPhases, -1, -1, -1, "Новая фаза", "Удалить фазу"},
        {tsCycles, -1, -1, -1, "Новый цикл", "Удалить цикл"},
        {tsWeekPlans, -1, -1, -1, "Новый недельный план", "Удалить недельный план"},
        {tsWeekPlans, -1, 0, -1, "Новая запись недельного плана",
         "Удалить запись недельного плана"},
        {tsYearPlan, -1, -1, 0, "Новая запись годового плана", "Удалить запись годового плана"},
        {tsYearPlan, -1, -1, -1, "", ""},
        {tsDayPlans, -1, -1, -1, "Новый суточный план", "Удалить суточный план"},
        {tsDayPlans, 0, -1, -1, "Новая запись суточного плана", "Удалить запись суточного плана"},
        {tsGreenStreets, -1, -1, -1, "", ""},
        {tsCall1, -1, -1, -1, "", ""},
        {tsCall2, -1, -1, -1, "", ""},
        {tsCollisions, -1, -1, -1, "", ""},
        {tsTProms, -1, -1, -1, "", ""},
    };
    for (const HintCase& c : cases) {
        // The entry selections decide whether a plan page's hints name the plan or its entries. A
        // year plan page with no entry selected, and pages without commands, give empty hints.
        selection.DayPlanEntry = c.dayEntry;
        selection.WeekPlanEntry = c.weekEntry;
        selection.YearPlanEntry = c.yearEntry;
        EXPECT_EQ(Hints(c.page), (THints{c.plus, c.minus})) << "page " << c.page;
    }
}

}  // namespace
