/*
 * Tests the cycle store. The two built-in cycles sit outside the numbered list. NewCycle appends a
 * cycle and advances a name counter. DeleteCycle refuses a cycle that a day-plan entry still runs.
 * ClearCycles empties the list and resets the counter but keeps the built-ins. NewCycle refuses to
 * grow the list past kMaxCycles. Each test builds its own TCycles, and a TDayPlan made against it
 * raises a cycle's use count.
 */
#include "model/Cycles.h"
#include "model/DayPlans.h"

#include "PlanTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(Cycles, BuiltInCyclesAreNotInTheList) {
    TCycles cycles;
    EXPECT_EQ(cycles.JMCycle().Name(), "ЖМ");
    EXPECT_EQ(cycles.OSCycle().Name(), "ОС");
    EXPECT_EQ(cycles.CycleCount(), 0);
    // The built-ins give -1 from IndexOf, the same answer as a cycle that is not in the list at
    // all.
    EXPECT_EQ(cycles.IndexOf(&cycles.JMCycle()), -1);
    EXPECT_EQ(cycles.IndexOf(&cycles.OSCycle()), -1);
}

TEST(Cycles, NewCycleIsAppended) {
    TCycles cycles;
    TCycle* first = cycles.NewCycle();
    first->SetName("Утро");
    TCycle* second = cycles.NewCycle();
    EXPECT_EQ(cycles.CycleCount(), 2);
    EXPECT_EQ(cycles.Cycles(0), first);
    EXPECT_EQ(cycles.Cycles(1), second);
    EXPECT_EQ(second->Name(), "Новый цикл");
    EXPECT_EQ(second->UseCount(), 0);
    EXPECT_FALSE(second->HasItemClass());
    // After two NewCycle calls the counter reads 3, so it starts at 1 and each call adds one,
    // renamed or not.
    EXPECT_EQ(cycles.NameCounter(), 3);
}

TEST(Cycles, DeleteCycleReturnsTheIndexThePhasesLose) {
    TCycles cycles;
    TCycle* first = cycles.NewCycle();
    cycles.NewCycle();
    TCycle* third = cycles.NewCycle();
    // Deleting index 1 of three returns 1, and the later cycle shifts down, so the former index 2
    // is now index 1.
    EXPECT_EQ(cycles.DeleteCycle(1), 1);
    ASSERT_EQ(cycles.CycleCount(), 2);
    EXPECT_EQ(cycles.Cycles(0), first);
    EXPECT_EQ(cycles.Cycles(1), third);
}

TEST(Cycles, CycleThatADayPlanRunsIsNotDeleted) {
    TCycles cycles;
    TCycle* cycle = cycles.NewCycle();
    TDayPlan plan("P", cycles.OSCycle());
    plan.Entries(0)->SetCycle(cycle);
    // The plan's only entry runs this cycle, so its use count is 1 and the delete returns -1 with
    // the list and the entry untouched.
    EXPECT_EQ(cycles.DeleteCycle(0), -1);
    EXPECT_EQ(cycles.CycleCount(), 1);
    EXPECT_EQ(plan.Entries(0)->Cycle(), cycle);

    // Moving the entry to a built-in cycle drops the use count to 0, and then the same delete goes
    // through.
    plan.Entries(0)->SetCycle(&cycles.JMCycle());
    EXPECT_EQ(cycles.DeleteCycle(0), 0);
    EXPECT_EQ(cycles.CycleCount(), 0);
}

TEST(Cycles, ClearCyclesKeepsTheBuiltInCycles) {
    TCycles cycles;
    TCycle* os = &cycles.OSCycle();
    cycles.NewCycle();
    cycles.NewCycle();
    cycles.ClearCycles();
    EXPECT_EQ(cycles.CycleCount(), 0);
    EXPECT_EQ(cycles.NameCounter(), 1);
    EXPECT_EQ(&cycles.OSCycle(), os);
    EXPECT_EQ(cycles.OSCycle().Name(), "ОС");
}

TEST(Cycles, MoreCyclesThanAPhaseRecordHoldsAreRefused) {
    TCycles cycles;
    for (int i = 0; i < TCycles::kMaxCycles; ++i) cycles.NewCycle();
    // The call after kMaxCycles throws, and LinkedObjError captures the message; the count stays
    // at the limit.
    EXPECT_EQ(LinkedObjError([&] { cycles.NewCycle(); }), "Слишком много циклов: не более 234");
    EXPECT_EQ(cycles.CycleCount(), 234);
}

}  // namespace
