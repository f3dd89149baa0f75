/*
 * Tests day plans: ordered entries, each holding a time of day, an on/off switch and the cycle it
 * runs. The fixture's PlanAt builds a plan from time strings by setting the first entry and adding
 * the rest behind the last. The tests check where AddEntryAfter puts a new entry (an hour on if
 * that fits, else a minute on) and how the switch is stored as time plus one day. They also check
 * how MinTime and MaxTime keep an entry a minute inside its neighbours, how use counts move
 * between cycles, and the entry cap.
 */
#include "model/DayPlans.h"

#include "PlanTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using OleDateTime::MinuteOfDay;

class DayPlansTest : public ::testing::Test {
protected:
    // A plan whose entries start at the given times, all running the ОС cycle.
    std::unique_ptr<TDayPlan> PlanAt(const std::vector<const char*>& times) {
        // The constructor already makes one entry, so the first time goes to entry 0 and each
        // later time to a new entry behind the last; SetTime replaces whatever time AddEntryAfter
        // picked.
        auto plan = std::make_unique<TDayPlan>("P", cycles_.OSCycle());
        plan->Entries(0)->SetTime(At(times.front()));
        for (size_t i = 1; i < times.size(); ++i) {
            TDayPlanItem* entry = plan->AddEntryAfter(plan->Count() - 1);
            entry->SetTime(At(times[i]));
        }
        return plan;
    }

    // Plan entries point at cycles held here, so every plan is made and destroyed inside a test,
    // within the fixture's lifetime.
    TCycles cycles_;
};

TEST_F(DayPlansTest, NewPlanRunsTheOSCycleFromMidnight) {
    TDayPlan plan("P", cycles_.OSCycle());
    ASSERT_EQ(plan.Count(), 1);
    // A value of 0.0 is midnight with the switch on.
    EXPECT_EQ(plan.Entries(0)->Value(), 0.0);
    EXPECT_TRUE(plan.Entries(0)->Enabled());
    EXPECT_EQ(plan.Entries(0)->Cycle(), &cycles_.OSCycle());
    // The constructor's one entry already counts as one use of the cycle it was given.
    EXPECT_EQ(cycles_.OSCycle().UseCount(), 1);
}

// One placement case: the entry times, the index to add after, and the expected time of the new
// entry as HH:MM.
struct AddCase {
    std::vector<const char*> times;
    int index;
    const char* added;  // none when nothing may be added
};

// Lets gtest print a failing case as its times and index rather than raw bytes.
void PrintTo(const AddCase& c, std::ostream* out) {
    for (const char* time : c.times) *out << time << ' ';
    *out << "after " << c.index;
}

class DayPlanAddEntryAfter : public DayPlansTest, public ::testing::WithParamInterface<AddCase> {};

TEST_P(DayPlanAddEntryAfter, TakesTheNextHourOrMinute) {
    const AddCase& c = GetParam();
    auto plan = PlanAt(c.times);
    // CanAddAfter must agree with AddEntryAfter: it is true exactly when a time is expected.
    EXPECT_EQ(plan->CanAddAfter(c.index), c.added != nullptr);
    TDayPlanItem* entry = plan->AddEntryAfter(c.index);
    if (c.added == nullptr) {
        // A refused add returns null and leaves the plan at its old size.
        EXPECT_EQ(entry, nullptr);
        EXPECT_EQ(plan->Count(), int(c.times.size()));
        return;
    }
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(HhMm(entry->Time()), c.added);
    // The new entry sits directly after the given index.
    EXPECT_EQ(plan->IndexOf(entry), c.index + 1);
    EXPECT_EQ(plan->Count(), int(c.times.size()) + 1);
}

// Traces: 22:58 plus an hour gives 23:58, but 22:59 plus an hour would reach 23:59, which the hour
// step does not take, so a minute gives 23:00. Between 08:00 and 09:00 the hour step would land on
// the next entry, so the result is 08:01. Between 08:00 and 08:01 no minute is free.
INSTANTIATE_TEST_SUITE_P(
    DayPlans, DayPlanAddEntryAfter,
    ::testing::Values(
        AddCase{{"00:00"}, 0, "01:00"}, AddCase{{"23:30"}, 0, "23:31"},
        AddCase{{"23:57"}, 0, "23:58"},
        // The last minute of the day is free after 23:58: no second 23:58.
        AddCase{{"23:58"}, 0, "23:59"}, AddCase{{"23:59"}, 0, nullptr},
        AddCase{{"22:58"}, 0, "23:58"}, AddCase{{"22:59"}, 0, "23:00"},
        AddCase{{"08:00", "08:01"}, 0, nullptr}, AddCase{{"08:00", "08:02"}, 0, "08:01"},
        AddCase{{"08:00", "08:03"}, 0, "08:01"}, AddCase{{"08:00", "09:00"}, 0, "08:01"},
        AddCase{{"08:00", "09:01"}, 0, "09:00"}, AddCase{{"08:00", "10:00"}, 0, "09:00"},
        AddCase{{"00:00", "08:00", "08:01"}, 1, nullptr},
        AddCase{{"00:00", "08:00", "08:01"}, 0, "01:00"},
        AddCase{{"00:00", "08:00", "08:01"}, 2, "09:01"}));

TEST_F(DayPlansTest, AddingAfterTheLastEntryFillsTheDayUpTo2359) {
    TDayPlan plan("P", cycles_.OSCycle());
    std::vector<int> minutes;
    while (TDayPlanItem* entry = plan.AddEntryAfter(plan.Count() - 1))
        minutes.push_back(entry->Minute());

    // From midnight, hour steps give 01:00 through 23:00. After that only minute steps fit, from
    // 23:01 to 23:59, for 23 + 59 = 82 new entries.
    std::vector<int> expected;
    for (int hour = 1; hour <= 23; ++hour) expected.push_back(hour * 60);
    for (int minute = 23 * 60 + 1; minute <= 23 * 60 + 59; ++minute) expected.push_back(minute);
    EXPECT_EQ(minutes, expected);
    // Once 23:59 is taken, nothing more fits after the last entry.
    EXPECT_FALSE(plan.CanAddAfter(plan.Count() - 1));
}

TEST_F(DayPlansTest, NewEntryIsSwitchedOnAndRunsTheSameCycle) {
    TCycle* cycle = cycles_.NewCycle();
    auto plan = PlanAt({"08:00"});
    plan->Entries(0)->SetCycle(cycle);
    plan->Entries(0)->SetEnabled(false);
    TDayPlanItem* entry = plan->AddEntryAfter(0);
    // The new entry is switched on even though the entry it follows is off.
    EXPECT_TRUE(entry->Enabled());
    EXPECT_EQ(HhMm(entry->Time()), "09:00");
    EXPECT_EQ(entry->Cycle(), cycle);
    // It takes that entry's cycle, so the cycle now counts two uses.
    EXPECT_EQ(cycle->UseCount(), 2);
}

TEST_F(DayPlansTest, SwitchedOffEntryIsStoredAsTimePlusOne) {
    TDayPlan plan("P", cycles_.OSCycle());
    TDayPlanItem* entry = plan.Entries(0);
    entry->SetTime(0.5);
    entry->SetEnabled(false);
    // 0.5 is noon; switching off adds a whole day, giving 0.5 + 1 = 1.5, while Time() strips it
    // back to 0.5.
    EXPECT_EQ(entry->Value(), 1.5);
    EXPECT_EQ(entry->Time(), 0.5);
    EXPECT_EQ(HhMm(entry->Time()), "12:00");
    EXPECT_FALSE(entry->Enabled());

    // A new time keeps the entry switched off; a time read with its switch keeps only the time.
    entry->SetTime(1.25);
    // With the switch off, SetTime(1.25) stores 1.25, not 2.25: the argument's day part is dropped
    // and the switch's day is added back.
    EXPECT_EQ(entry->Value(), 1.25);
    entry->SetEnabled(true);
    EXPECT_EQ(entry->Value(), 0.25);
    entry->SetTime(1.5);
    // With the switch on, SetTime(1.5) stores 0.5, so a day part in the argument never turns the
    // switch off.
    EXPECT_EQ(entry->Value(), 0.5);
    EXPECT_TRUE(entry->Enabled());
}

TEST_F(DayPlansTest, SwitchedOffEntriesKeepTheirPlaceInTheDay) {
    auto plan = PlanAt({"08:00", "08:02"});
    plan->Entries(0)->SetEnabled(false);
    plan->Entries(1)->SetEnabled(false);
    // Minute() reads the time without the added day, so a switched-off 08:00 is still minute 480
    // for placement.
    EXPECT_EQ(plan->Entries(0)->Minute(), 8 * 60);
    EXPECT_EQ(HhMm(plan->AddEntryAfter(0)->Time()), "08:01");
    // With 08:01 taken, no minute is left between 08:00 and 08:01.
    EXPECT_FALSE(plan->CanAddAfter(0));
}

TEST_F(DayPlansTest, BoundsLieAMinuteInsideTheNeighbours) {
    auto plan = PlanAt({"06:00", "12:00", "18:00"});
    struct Bound {
        int index;
        const char* min;
        const char* max;
    };
    for (const Bound& b :
         {Bound{0, "00:00", "11:59"}, Bound{1, "06:01", "17:59"}, Bound{2, "12:01", "23:59"}}) {
        // The first entry's lower bound is 00:00 and the last entry's upper bound is 23:59; inner
        // bounds lie one minute inside each neighbour.
        EXPECT_EQ(HhMm(plan->MinTime(b.index)), b.min) << b.index;
        EXPECT_EQ(HhMm(plan->MaxTime(b.index)), b.max) << b.index;
    }
    // The last upper bound is exactly one minute short of 1.0, never the next midnight.
    EXPECT_EQ(plan->MaxTime(2), 1.0 - OleDateTime::kOneMinute);
}

// The time picker's path: whatever time it hands in, the entry stays between its neighbours, in
// whole minutes, with the switch stored alongside.
TEST_F(DayPlansTest, SetEntryTimeKeepsTheEntryBetweenItsNeighbours) {
    const struct {
        int index;
        const char* asked;
        const char* stored;
    } cases[] = {
        {0, "00:00", "00:00"}, {0, "12:30", "11:59"}, {1, "05:00", "06:01"}, {1, "13:45", "13:45"},
        {1, "23:00", "17:59"}, {2, "12:00", "12:01"}, {2, "23:59", "23:59"},
    };
    for (const auto& c : cases) {
        auto plan = PlanAt({"06:00", "12:00", "18:00"});
        // Twenty seconds are added to each asked time, yet the stored time lands on a whole
        // minute, held inside the bounds, and false switches the entry off.
        plan->SetEntryTime(c.index, At(c.asked) + 20.0 / 86400, false);
        const TDayPlanItem& entry = *plan->Entries(c.index);
        EXPECT_EQ(HhMm(entry.Time()), c.stored) << c.index << " " << c.asked;
        EXPECT_EQ(OleDateTime::MSecOfDay(entry.Time()) % OleDateTime::kMSecsPerMinute, 0)
            << "whole minutes " << c.asked;
        EXPECT_FALSE(entry.Enabled()) << c.asked;
    }
}

TEST_F(DayPlansTest, SwitchAloneKeepsTheStoredTime) {
    auto plan = PlanAt({"06:00"});
    const double withSeconds = At("06:00") + 30.0 / 86400;
    plan->Entries(0)->SetTime(withSeconds);
    // The asked time equals the stored one, so only the switch changes: the 30 seconds survive,
    // and the value becomes time plus one day.
    plan->SetEntryTime(0, withSeconds, false);
    EXPECT_EQ(plan->Entries(0)->Value(), withSeconds + 1.0);
}

// Files written after adding behind a last entry at 23:58 hold two entries at 23:58: each keeps
// its own minute within its bounds, and the second may still move on to 23:59.
TEST_F(DayPlansTest, SecondEntryAtTheSameMinuteKeepsItsTime) {
    auto plan = PlanAt({"20:00", "23:58"});
    plan->AddEntryAfter(1)->SetTime(At("23:58"));
    // MaxTime(1) is the entry's own 23:58 rather than its successor minus a minute, and MinTime(2)
    // is likewise its own 23:58 rather than its predecessor plus a minute.
    EXPECT_EQ(HhMm(plan->MinTime(1)), "20:01");
    EXPECT_EQ(HhMm(plan->MaxTime(1)), "23:58");
    EXPECT_EQ(HhMm(plan->MinTime(2)), "23:58");
    EXPECT_EQ(HhMm(plan->MaxTime(2)), "23:59");
    // No free minute lies between the two 23:58 entries.
    EXPECT_FALSE(plan->CanAddAfter(1));

    plan->SetEntryTime(1, At("23:59"), true);
    // Entry 1 cannot pass its successor at 23:58.
    EXPECT_EQ(HhMm(plan->Entries(1)->Time()), "23:58");
    plan->SetEntryTime(2, At("23:58"), true);
    EXPECT_EQ(HhMm(plan->Entries(2)->Time()), "23:58");
    plan->SetEntryTime(2, At("23:59"), true);
    EXPECT_EQ(HhMm(plan->Entries(2)->Time()), "23:59");
    plan->SetEntryTime(2, At("10:00"), true);
    // Once entry 2 sits at 23:59, its lower bound is 23:59, so asking for 10:00 leaves it there.
    EXPECT_EQ(HhMm(plan->Entries(2)->Time()), "23:59");
}

TEST_F(DayPlansTest, SecondsWithinAMinuteDoNotMakeRoom) {
    // Read from a file: 08:00:30 and 08:01:50 lie in neighbouring minutes.
    auto plan = PlanAt({"08:00", "09:00"});
    plan->Entries(0)->SetTime(At("08:00") + 30.0 / 86400);
    plan->Entries(1)->SetTime(At("08:01") + 50.0 / 86400);
    // 08:00:30 and 08:01:50 lie in minutes 480 and 481, so no whole minute is free between them
    // although 80 seconds separate them.
    EXPECT_FALSE(plan->CanAddAfter(0));
    EXPECT_EQ(plan->AddEntryAfter(0), nullptr);
}

TEST_F(DayPlansTest, EntryMovesTheUseCountBetweenCycles) {
    TCycle* c = cycles_.NewCycle();
    TCycle* d = cycles_.NewCycle();
    auto plan = PlanAt({"00:00", "08:00"});
    TDayPlanItem* entry = plan->Entries(1);
    entry->SetCycle(c);
    EXPECT_EQ(c->UseCount(), 1);
    // OS drops from 2 to 1: entry 1 left it and entry 0 still runs it.
    EXPECT_EQ(cycles_.OSCycle().UseCount(), 1);

    entry->SetCycle(d);
    EXPECT_EQ(c->UseCount(), 0);
    EXPECT_EQ(d->UseCount(), 1);

    // Deleting entry 1 releases d, the cycle it last ran; entry 0 still holds OS.
    EXPECT_TRUE(plan->DeleteItem(1));
    EXPECT_EQ(c->UseCount(), 0);
    EXPECT_EQ(d->UseCount(), 0);
    EXPECT_EQ(cycles_.OSCycle().UseCount(), 1);
}

TEST_F(DayPlansTest, PlanHoldsAsManyEntriesAsTheFileCanCount) {
    TDayPlan plan("P", cycles_.OSCycle());
    for (int minute = 1; minute < kMaxListEntries; ++minute)
        plan.AddEntryAfter(minute - 1)->SetTime(minute * OleDateTime::kOneMinute);
    ASSERT_EQ(plan.Count(), kMaxListEntries);
    // One entry past the cap throws, and the plan keeps its count and its last entry's minute.
    EXPECT_EQ(LinkedObjError([&] { plan.AddEntryAfter(kMaxListEntries - 1); }),
              "Слишком много записей в плане: не более 255");
    EXPECT_EQ(plan.Count(), kMaxListEntries);
    EXPECT_EQ(MinuteOfDay(plan.Entries(kMaxListEntries - 1)->Time()), kMaxListEntries - 1);
}

}  // namespace
