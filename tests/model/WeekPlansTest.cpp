/*
 * Tests week plans, ordered lists of up to seven entries, each naming a weekday and the day plan
 * run from it. FirstDay and LastDay give the days an entry may take: from one past its
 * predecessor's day, or 0 for the first, up to one before its successor's, or 6 for the last. Each
 * entry counts as a use of its day plan, so adding, reassigning or destroying entries moves that
 * day plan's use count.
 */
#include "model/WeekPlans.h"

#include "PlanTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class WeekPlansTest : public ::testing::Test {
protected:
    // A plan with entries on the given days, all running dayPlan_.
    std::unique_ptr<TWeekPlan> PlanOn(const std::vector<uint8_t>& days) {
        auto plan = std::make_unique<TWeekPlan>("W", dayPlan_);
        plan->Entries(0)->SetDay(days.front());
        // A new plan already holds one Monday entry, so the first day is set on it and only the
        // rest are appended; overwriting each new entry's day also builds plans, such as seven
        // Mondays, that AddEntryAfter alone never gives.
        for (size_t i = 1; i < days.size(); ++i)
            plan->AddEntryAfter(plan->Count() - 1)->SetDay(days[i]);
        return plan;
    }

    std::vector<int> Days(const TWeekPlan& plan) {
        std::vector<int> days;
        for (int i = 0; i < plan.Count(); ++i) days.push_back(plan.Entries(i)->Day());
        return days;
    }

    TCycles cycles_;
    TDayPlan dayPlan_{"D", cycles_.OSCycle()};
};

TEST(Weekdays, NamesRunFromMondayToSunday) {
    const char* names[] = {"Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс"};
    for (int day = 0; day < kWeekdayCount; ++day) EXPECT_EQ(WeekdayName(day), names[day]);
    EXPECT_EQ(WeekdayName(7), QString());
    EXPECT_EQ(WeekdayName(-1), QString());
}

TEST_F(WeekPlansTest, NewPlanRunsItsDayPlanFromMonday) {
    TWeekPlan plan("W", dayPlan_);
    ASSERT_EQ(plan.Count(), 1);
    EXPECT_EQ(plan.Entries(0)->Day(), 0);
    EXPECT_EQ(plan.Entries(0)->DayPlan(), &dayPlan_);
    EXPECT_EQ(plan.FirstDay(0), 0);
    EXPECT_EQ(plan.LastDay(0), 6);
    EXPECT_EQ(dayPlan_.UseCount(), 1);
}

TEST_F(WeekPlansTest, EntryAfterMondayFillsTheGapToWednesday) {
    // With entries on days 0 and 2, entry 0 may range over 0–1 and entry 1 over 1–6.
    auto plan = PlanOn({0, 2});
    EXPECT_EQ(plan->FirstDay(0), 0);
    EXPECT_EQ(plan->LastDay(0), 1);
    EXPECT_EQ(plan->FirstDay(1), 1);
    EXPECT_EQ(plan->LastDay(1), 6);
    ASSERT_TRUE(plan->CanAddAfter(0));

    // The new entry takes day 1, the day after entry 0, with the same day plan.
    TWeekPlanItem* tuesday = plan->AddEntryAfter(0);
    ASSERT_NE(tuesday, nullptr);
    EXPECT_EQ(Days(*plan), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(tuesday->DayPlan(), &dayPlan_);
    EXPECT_EQ(dayPlan_.UseCount(), 3);

    EXPECT_EQ(plan->LastDay(1), 1);
    // Day 1 now lies right before entry 2's day 2, so the add returns null and leaves the plan as
    // it was.
    EXPECT_FALSE(plan->CanAddAfter(1));
    EXPECT_EQ(plan->AddEntryAfter(1), nullptr);
    EXPECT_EQ(plan->Count(), 3);
}

TEST_F(WeekPlansTest, SaturdayBeforeSundayCoversOneDay) {
    auto plan = PlanOn({0, 2, 5, 6});
    EXPECT_EQ(plan->FirstDay(1), 1);
    EXPECT_EQ(plan->LastDay(1), 4);
    // Entry 2 on Saturday is followed by Sunday, and entry 3 on Sunday ends the week; after entry
    // 1 on day 2, days 3 and 4 are still free.
    EXPECT_FALSE(plan->CanAddAfter(2));
    EXPECT_FALSE(plan->CanAddAfter(3));
    EXPECT_TRUE(plan->CanAddAfter(1));
}

TEST_F(WeekPlansTest, WholeWeekTakesNoFurtherEntry) {
    TWeekPlan plan("W", dayPlan_);
    while (plan.AddEntryAfter(plan.Count() - 1) != nullptr) {
    }
    EXPECT_EQ(Days(plan), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    for (int i = 0; i < plan.Count(); ++i) EXPECT_EQ(plan.AddEntryAfter(i), nullptr) << i;
}

TEST_F(WeekPlansTest, NeverMoreThanSevenEntries) {
    // Seven Mondays, as a damaged file might give them: the last still seems to cover the week.
    auto plan = PlanOn({0, 0, 0, 0, 0, 0, 0});
    // CanAddAfter finds room after a Monday with no successor, but AddEntryAfter also refuses an
    // eighth entry.
    EXPECT_TRUE(plan->CanAddAfter(6));
    EXPECT_EQ(plan->AddEntryAfter(6), nullptr);
    EXPECT_EQ(plan->Count(), kWeekdayCount);
}

TEST_F(WeekPlansTest, EntryPastItsSuccessorsDayGivesNoDayAfterSunday) {
    auto plan = PlanOn({0, 1});
    // SetDay does not clamp, so entry 0 lands on Sunday, past its successor's day 1, and no day is
    // left after it.
    plan->Entries(0)->SetDay(6);
    EXPECT_FALSE(plan->CanAddAfter(0));
    EXPECT_EQ(plan->AddEntryAfter(0), nullptr);
}

TEST_F(WeekPlansTest, EntryMovesTheUseCountBetweenDayPlans) {
    TDayPlan other("E", cycles_.OSCycle());
    auto plan = PlanOn({0, 3});
    plan->Entries(1)->SetDayPlan(&other);
    EXPECT_EQ(dayPlan_.UseCount(), 1);
    EXPECT_EQ(other.UseCount(), 1);
    // Destroying the plan releases both uses.
    plan.reset();
    EXPECT_EQ(dayPlan_.UseCount(), 0);
    EXPECT_EQ(other.UseCount(), 0);
}

TEST_F(WeekPlansTest, SetEntryDayKeepsTheEntryBetweenItsNeighbours) {
    const struct {
        int index;
        int asked;
        int stored;
    } cases[] = {{0, 3, 1}, {1, 0, 1}, {1, 3, 3}, {1, 6, 4}, {2, 2, 3}, {2, 6, 6}};
    for (const auto& c : cases) {
        auto plan = PlanOn({0, 2, 5});
        // SetEntryDay clamps into the entry's range: with days 0, 2, 5, entry 1 asked for 6 stops
        // at 4, one before day 5, and asked for 0 stops at 1; entry 0 asked for 3 stops at 1.
        plan->SetEntryDay(c.index, c.asked);
        EXPECT_EQ(plan->Entries(c.index)->Day(), c.stored) << c.index << " " << c.asked;
    }
}

}  // namespace
