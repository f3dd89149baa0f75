/*
 * Tests TProject and TWorkspace together. Reset must restore a new project's defaults after every
 * part was changed, and each cycle keeps one duration per phase in every work and call list.
 * Choosing a model starts a new project only while one is pending, and the direction and cycle
 * lists refuse entries past their limits. A project built with a value keeps it as its all-red
 * time across Reset.
 */
#include "model/Workspace.h"

#include "ProjectFixture.h"
#include "model/OleDateTime.h"

#include <gtest/gtest.h>

namespace {

// Each list and setter is changed first, so that every check after Reset sees a value that really
// went back. The constructor's 7 comes back as AllRedTime, while the 20 set later is dropped.
TEST(Project, ResetGivesTheDefaultsOfANewProject) {
    TProject project(7);
    project.Controllers().AddController(Model16());
    project.Directions().AddDirection(skTransport);
    project.NewCycle();
    project.Phases().WorkList().Append(false);
    project.SetName(QStringLiteral("Старый"));
    project.SetSystemID(9);
    project.SetImageOptions(0xFF);
    project.SetAllRedTime(20);
    project.Plans().NewDayPlan(project.Cycles().OSCycle());

    project.Reset();
    EXPECT_EQ(project.Controllers().Count(), 0);
    EXPECT_EQ(project.Directions().Count(), 0);
    EXPECT_EQ(project.CycleCount(), 0);
    // Reset leaves one work phase, numbered 1, rather than an empty work list.
    ASSERT_EQ(project.Phases().WorkList().Count(), 1);
    EXPECT_EQ(project.Phases().WorkList().First()->Number(), 1);
    EXPECT_EQ(project.Name(), QStringLiteral("Новый перекресток"));
    EXPECT_EQ(project.SystemID(), 1);
    EXPECT_EQ(project.ImageOptions(), 0);
    EXPECT_EQ(project.AllRedTime(), 7);

    const TPlans& plans = project.Plans();
    ASSERT_EQ(plans.DayPlanCount(), 1);
    const TDayPlan& day = *plans.DayPlans(0);
    EXPECT_EQ(day.Name(), QStringLiteral("Новый суточный план"));
    ASSERT_EQ(day.Count(), 1);
    EXPECT_EQ(day.Entries(0)->Cycle(), &project.Cycles().OSCycle());
    EXPECT_DOUBLE_EQ(day.Entries(0)->Value(), 0.0);
    ASSERT_EQ(plans.WeekPlanCount(), 1);
    EXPECT_EQ(plans.WeekPlans(0)->Name(), QStringLiteral("Новый недельный план"));
    EXPECT_EQ(plans.WeekPlans(0)->Entries(0)->Day(), 0);
    EXPECT_EQ(plans.WeekPlans(0)->Entries(0)->DayPlan(), &day);
    ASSERT_EQ(plans.YearPlan().Count(), 1);
    EXPECT_EQ(OleDateTime::ToDate(plans.YearPlan().Entries(0)->Date()), QDate(2000, 1, 1));
    EXPECT_EQ(plans.YearPlan().Entries(0)->WeekPlan(), plans.WeekPlans(0));
}

// Work phases with Tmin 5 and 7 and one call phase gain a duration for each new cycle, each
// starting at the phase's Tmin.
TEST(Project, CyclesKeepEveryWorkAndCallPhaseInStep) {
    TProject project;
    TPhaseList& work = project.Phases().WorkList();
    work.First()->SetTmin(5);
    work.Append(false)->SetTmin(7);
    TPhase* call = project.Phases().CallList(1).AddPhase(1, false);
    for (int i = 0; i < 3; ++i) project.NewCycle();
    for (const TPhase* phase : work) {
        ASSERT_EQ(phase->DurationCount(), 3);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(phase->Duration(c), phase->Tmin());
    }
    EXPECT_EQ(call->DurationCount(), 3);
    // A phase added later gets one duration per cycle too.
    EXPECT_EQ(work.Append(false)->DurationCount(), 3);

    // Durations 10 and 30 at cycles 0 and 2 show what deleting cycle 1 does: that column goes, and
    // cycle 2's 30 moves down to Duration(1).
    work[0]->SetDuration(0, 10);
    work[0]->SetDuration(2, 30);
    EXPECT_TRUE(project.DeleteCycle(1));
    EXPECT_EQ(project.CycleCount(), 2);
    ASSERT_EQ(work[0]->DurationCount(), 2);
    EXPECT_EQ(work[0]->Duration(0), 10);
    EXPECT_EQ(work[0]->Duration(1), 30);
    EXPECT_EQ(call->DurationCount(), 2);

    // A cycle a day plan runs is not deleted.
    project.Plans().DayPlans(0)->Entries(0)->SetCycle(project.Cycles().Cycles(1));
    // The refusal leaves every phase's durations as they were, two per phase.
    EXPECT_FALSE(project.DeleteCycle(1));
    EXPECT_EQ(work[0]->DurationCount(), 2);
}

// A pending project is set by hand here. Choosing model 2 then replaces the project (its name
// returns to the default), adds a controller of that model and clears the flag. Choosing model 0
// afterwards only adds a second controller to the same project and makes model 0 current.
TEST(Workspace, ModelChoiceStartsANewProjectOnlyWhenPending) {
    TWorkspace workspace(SampleModels(), 3);
    EXPECT_EQ(workspace.CurrentModel(), SampleModels()[0]);
    workspace.Project().SetName(QStringLiteral("Старый"));
    workspace.SetNewProjectPending(true);

    TController* first = workspace.ChooseModel(2);
    EXPECT_EQ(&first->Model(), SampleModels()[2]);
    EXPECT_EQ(workspace.Project().Name(), QStringLiteral("Новый перекресток"));
    EXPECT_FALSE(workspace.NewProjectPending());

    workspace.ChooseModel(0);
    EXPECT_EQ(workspace.Project().Controllers().Count(), 2);
    EXPECT_EQ(workspace.CurrentModel(), SampleModels()[0]);
}

// 255 directions fit, and the 256th throws ELimitExceeded with the count unchanged. 234 cycles
// fit, and the 235th throws, leaving each phase with 234 durations.
TEST(Project, ListsRefuseWhatTheFormatCannotHold) {
    TProject project;
    for (int i = 0; i < 255; ++i) project.Directions().AddDirection(skArrow);
    try {
        project.Directions().AddDirection(skArrow);
        FAIL() << "added";
    } catch (const ELimitExceeded& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Слишком много направлений: не более 255"));
    }
    EXPECT_EQ(project.Directions().Count(), 255);
    for (int i = 0; i < 234; ++i) project.NewCycle();
    EXPECT_THROW(project.NewCycle(), ELimitExceeded);
    EXPECT_EQ(project.Phases().WorkList().First()->DurationCount(), 234);
}

}  // namespace
