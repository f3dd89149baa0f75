/*
 * Checks the plan store that a TPlans object builds on top of a TCycles object. It starts with one
 * day, week and year plan, and new and reset plans take and give back use counts on cycles and on
 * each other. It also covers which plans may be deleted, the cap on how many plans there are, and
 * what happens when either store is freed before the other. Each fixture test builds a fresh
 * TCycles and hands its OSCycle to the TPlans, so the default day plan's single entry runs that
 * cycle.
 */
#include "model/Plans.h"

#include "PlanTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using OleDateTime::ToDate;

class PlansTest : public ::testing::Test {
protected:
    // Used by both the new-store and the reset test. The default is a chain: the day plan's one
    // entry at 0.0 runs the OS cycle, the week plan's one entry at day 0 runs that day plan, and
    // the year plan spanning 2000 has one entry on January 1 that runs the week plan. Each link
    // adds one use to its target, so every use count is 1, and both name counters stand at 2 with
    // one plan of each kind.
    void ExpectDefaultPlans() {
        ASSERT_EQ(plans_.DayPlanCount(), 1);
        TDayPlan* day = plans_.DayPlans(0);
        EXPECT_EQ(day->Name(), "Новый суточный план");
        ASSERT_EQ(day->Count(), 1);
        EXPECT_EQ(day->Entries(0)->Value(), 0.0);
        EXPECT_EQ(day->Entries(0)->Cycle(), &cycles_.OSCycle());

        ASSERT_EQ(plans_.WeekPlanCount(), 1);
        TWeekPlan* week = plans_.WeekPlans(0);
        EXPECT_EQ(week->Name(), "Новый недельный план");
        ASSERT_EQ(week->Count(), 1);
        EXPECT_EQ(week->Entries(0)->Day(), 0);
        EXPECT_EQ(week->Entries(0)->DayPlan(), day);

        const TYearPlan& year = plans_.YearPlan();
        EXPECT_EQ(year.Name(), QString());
        EXPECT_EQ(ToDate(year.PlanYearFirst()), QDate(2000, 1, 1));
        EXPECT_EQ(ToDate(year.PlanYearLast()), QDate(2000, 12, 31));
        ASSERT_EQ(year.Count(), 1);
        EXPECT_EQ(ToDate(year.Entries(0)->Date()), QDate(2000, 1, 1));
        EXPECT_EQ(year.Entries(0)->WeekPlan(), week);

        EXPECT_EQ(cycles_.OSCycle().UseCount(), 1);
        EXPECT_EQ(day->UseCount(), 1);
        EXPECT_EQ(week->UseCount(), 1);
        EXPECT_EQ(plans_.DayPlanNameCounter(), 2);
        EXPECT_EQ(plans_.WeekPlanNameCounter(), 2);
    }

    // cycles_ is declared before plans_, so it is built first and can hand over its OSCycle, and
    // it is destroyed after plans_.
    TCycles cycles_;
    TPlans plans_{cycles_.OSCycle()};
};

TEST_F(PlansTest, NewStoreHoldsTheDefaultPlans) {
    ExpectDefaultPlans();
}

// The user's cycle is reached only through the chain year plan, week plan, day plan entry. After
// Reset its use count must fall to 0 before DeleteCycle and ClearCycles run, and the store must
// then equal a new one.
TEST_F(PlansTest, ResetReplacesEveryPlanAndFreesTheUsersCycles) {
    TCycle* cycle = cycles_.NewCycle();
    TDayPlan* day = plans_.NewDayPlan(cycles_.OSCycle());
    day->AddEntryAfter(0)->SetCycle(cycle);
    TWeekPlan* week = plans_.NewWeekPlan();
    week->Entries(0)->SetDayPlan(day);
    plans_.YearPlan().AddEntryAfter(0)->SetWeekPlan(week);
    // A single use: only the second entry of the new day plan runs it.
    ASSERT_EQ(cycle->UseCount(), 1);

    plans_.Reset(cycles_.OSCycle());
    EXPECT_EQ(cycle->UseCount(), 0);
    EXPECT_EQ(cycles_.DeleteCycle(0), 0);
    cycles_.ClearCycles();
    ExpectDefaultPlans();
}

// NewWeekPlan points its entry at DayPlans(0), not at the newest day plan. So day plan 0 gains a
// second use, day plan 1 stays unused, and the week name counter goes from 2 to 3.
TEST_F(PlansTest, NewWeekPlanRunsTheFirstDayPlan) {
    plans_.NewDayPlan(cycles_.OSCycle());
    TWeekPlan* week = plans_.NewWeekPlan();
    EXPECT_EQ(plans_.WeekPlanCount(), 2);
    EXPECT_EQ(week->Entries(0)->DayPlan(), plans_.DayPlans(0));
    EXPECT_EQ(plans_.DayPlans(0)->UseCount(), 2);
    EXPECT_EQ(plans_.DayPlans(1)->UseCount(), 0);
    EXPECT_EQ(plans_.WeekPlanNameCounter(), 3);
}

// Trace: with one plan of each kind, both deletes are refused. After a second of each, day plan 0
// is run by both week plans and week plan 0 by the year plan. Once week plan 1 runs day plan 1,
// that day plan stays. Deleting week plan 1 drops day plan 1's use count to 0, after which it goes
// too, leaving one of each.
TEST_F(PlansTest, OnlyAnUnusedPlanThatIsNotTheLastIsDeleted) {
    EXPECT_FALSE(plans_.DeleteDayPlan(0));
    EXPECT_FALSE(plans_.DeleteWeekPlan(0));

    TDayPlan* day = plans_.NewDayPlan(cycles_.OSCycle());
    TWeekPlan* week = plans_.NewWeekPlan();
    EXPECT_FALSE(plans_.DeleteDayPlan(0));   // run by both week plans
    EXPECT_FALSE(plans_.DeleteWeekPlan(0));  // run by the year plan

    week->Entries(0)->SetDayPlan(day);
    EXPECT_FALSE(plans_.DeleteDayPlan(1));
    EXPECT_TRUE(plans_.DeleteWeekPlan(1));
    EXPECT_EQ(day->UseCount(), 0);
    EXPECT_TRUE(plans_.DeleteDayPlan(1));
    EXPECT_EQ(plans_.DayPlanCount(), 1);
    EXPECT_EQ(plans_.WeekPlanCount(), 1);
    EXPECT_EQ(cycles_.OSCycle().UseCount(), 1);
}

// The call that would pass kMaxListEntries throws with the message shown, and the count stays at
// the cap.
TEST_F(PlansTest, MorePlansThanTheFileCanCountAreRefused) {
    while (plans_.DayPlanCount() < kMaxListEntries) plans_.NewDayPlan(cycles_.OSCycle());
    EXPECT_EQ(LinkedObjError([&] { plans_.NewDayPlan(cycles_.OSCycle()); }),
              "Слишком много суточных планов: не более 255");
    EXPECT_EQ(plans_.DayPlanCount(), kMaxListEntries);

    while (plans_.WeekPlanCount() < kMaxListEntries) plans_.NewWeekPlan();
    EXPECT_EQ(LinkedObjError([&] { plans_.NewWeekPlan(); }),
              "Слишком много недельных планов: не более 255");
    EXPECT_EQ(plans_.WeekPlanCount(), kMaxListEntries);
}

// Destroying the TPlans gives back every use it took, on the OS cycle and on the user's cycle
// alike, while the cycles still exist.
TEST(PlansLifetime, PlansFreedBeforeTheCyclesReleaseThem) {
    TCycles cycles;
    TCycle* cycle = cycles.NewCycle();
    {
        TPlans plans(cycles.OSCycle());
        plans.DayPlans(0)->AddEntryAfter(0)->SetCycle(cycle);
    }
    EXPECT_EQ(cycles.OSCycle().UseCount(), 0);
    EXPECT_EQ(cycle->UseCount(), 0);
}

// With the cycles freed first, the entry's cycle reads nullptr rather than pointing at freed
// memory. AddEntryAfter then throws and adds nothing, and Reset with a new TCycles takes exactly
// one use of its OS cycle.
TEST(PlansLifetime, CyclesFreedFirstLeaveTheEntriesWithoutCycle) {
    auto cycles = std::make_unique<TCycles>();
    TPlans plans(cycles->OSCycle());
    TDayPlanItem* entry = plans.DayPlans(0)->Entries(0);
    cycles.reset();
    EXPECT_EQ(entry->Cycle(), nullptr);
    // Nothing follows such an entry with a cycle that is gone, and a reset starts afresh.
    EXPECT_EQ(LinkedObjError([&] { plans.DayPlans(0)->AddEntryAfter(0); }),
              "Linked Object not defined");
    EXPECT_EQ(plans.DayPlans(0)->Count(), 1);
    TCycles fresh;
    plans.Reset(fresh.OSCycle());
    EXPECT_EQ(fresh.OSCycle().UseCount(), 1);
}

}  // namespace
