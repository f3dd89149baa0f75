/*
 * Tests year plans, which order entries by date within a plan year, each naming the week plan run
 * from that date on. Dates are OleDateTime values, whole days plus a fraction for the time of day,
 * and entries keep only the whole days. A new entry goes on the day after the one it follows;
 * edited dates are clamped between the neighbours and the year's bounds, and the entry count stops
 * at the limit the project file can count.
 */
#include "model/YearPlans.h"

#include "PlanTestSupport.h"

#include <gtest/gtest.h>

namespace {

using OleDateTime::FromDate;
using OleDateTime::ToDate;

class YearPlansTest : public ::testing::Test {
protected:
    TCycles cycles_;
    TDayPlan dayPlan_{"D", cycles_.OSCycle()};
    TWeekPlan weekPlan_{"W", dayPlan_};
    // The plan year is 2000, a leap year, so February has a 29th.
    TYearPlan plan_{FromDate(QDate(2000, 1, 1)), FromDate(QDate(2000, 12, 31)), weekPlan_};
};

TEST_F(YearPlansTest, OnlyEntryCoversTheWholeYear) {
    ASSERT_EQ(plan_.Count(), 1);
    EXPECT_EQ(plan_.Name(), QString());
    EXPECT_EQ(ToDate(plan_.Entries(0)->Date()), QDate(2000, 1, 1));
    EXPECT_EQ(ToDate(plan_.FirstDate(0)), QDate(2000, 1, 1));
    EXPECT_EQ(ToDate(plan_.LastDate(0)), QDate(2000, 12, 31));
    EXPECT_EQ(plan_.MaxEntries(), 365);
    EXPECT_EQ(weekPlan_.UseCount(), 1);

    // The follower goes on 2 January, the day after entry 0, with the same week plan.
    TYearPlanItem* entry = plan_.AddEntryAfter(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(plan_.IndexOf(entry), 1);
    EXPECT_EQ(ToDate(entry->Date()), QDate(2000, 1, 2));
    EXPECT_EQ(entry->WeekPlan(), &weekPlan_);
    EXPECT_EQ(weekPlan_.UseCount(), 2);
}

TEST_F(YearPlansTest, EntryBeforeItsSuccessorsDayCoversOneDay) {
    plan_.AddEntryAfter(0)->SetDate(FromDate(QDate(2000, 3, 1)));
    // Entry 0 may reach the day before 1 March, 29 February in this leap year, and entry 1 may
    // start on the day after entry 0.
    EXPECT_EQ(ToDate(plan_.LastDate(0)), QDate(2000, 2, 29));
    EXPECT_EQ(ToDate(plan_.FirstDate(1)), QDate(2000, 1, 2));

    plan_.Entries(0)->SetDate(FromDate(QDate(2000, 2, 29)));
    // With entry 0 on 29 February and entry 1 on 1 March, no day is left between them.
    EXPECT_FALSE(plan_.CanAddAfter(0));
    EXPECT_EQ(plan_.AddEntryAfter(0), nullptr);
    EXPECT_TRUE(plan_.CanAddAfter(1));
}

TEST_F(YearPlansTest, LastDayOfTheYearTakesNoFollower) {
    plan_.Entries(0)->SetDate(FromDate(QDate(2000, 12, 31)));
    EXPECT_FALSE(plan_.CanAddAfter(0));
    EXPECT_EQ(plan_.AddEntryAfter(0), nullptr);

    // Nor does a date past the plan year, from a damaged file.
    plan_.Entries(0)->SetDate(FromDate(QDate(2001, 1, 5)));
    EXPECT_FALSE(plan_.CanAddAfter(0));
}

TEST_F(YearPlansTest, DateKeepsWholeDays) {
    // The 0.75 fraction is a time of day, which SetDate drops.
    plan_.Entries(0)->SetDate(FromDate(QDate(2000, 6, 15)) + 0.75);
    EXPECT_EQ(plan_.Entries(0)->Date(), FromDate(QDate(2000, 6, 15)));
}

TEST_F(YearPlansTest, PlanHoldsAsManyEntriesAsTheFileCanCount) {
    while (plan_.Count() < kMaxListEntries)
        ASSERT_NE(plan_.AddEntryAfter(plan_.Count() - 1), nullptr);
    // Entry 254 lies 254 days after 1 January 2000: 31 + 29 + 31 + 30 + 31 + 30 + 31 + 31 = 244
    // days reach 1 September, and 10 more give 11 September.
    EXPECT_EQ(ToDate(plan_.Entries(kMaxListEntries - 1)->Date()), QDate(2000, 9, 11));
    // Dates are still left, so CanAddAfter says yes; the count limit is checked only when adding,
    // which throws instead of returning null.
    EXPECT_TRUE(plan_.CanAddAfter(kMaxListEntries - 1));
    EXPECT_EQ(LinkedObjError([&] { plan_.AddEntryAfter(kMaxListEntries - 1); }),
              "Слишком много записей в плане: не более 255");
    EXPECT_EQ(plan_.Count(), kMaxListEntries);
    EXPECT_EQ(weekPlan_.UseCount(), kMaxListEntries);
}

TEST_F(YearPlansTest, SetEntryDateKeepsTheEntryBetweenItsNeighbours) {
    const struct {
        int index;
        QDate asked;
        QDate stored;
    } cases[] = {
        {0, QDate(1999, 12, 31), QDate(2000, 1, 1)}, {0, QDate(2000, 3, 1), QDate(2000, 2, 29)},
        {1, QDate(2000, 1, 1), QDate(2000, 1, 2)},   {1, QDate(2000, 6, 5), QDate(2000, 6, 5)},
        {1, QDate(2001, 1, 1), QDate(2000, 12, 31)},
    };
    for (const auto& c : cases) {
        TYearPlan plan(FromDate(QDate(2000, 1, 1)), FromDate(QDate(2000, 12, 31)), weekPlan_);
        plan.AddEntryAfter(0)->SetDate(FromDate(QDate(2000, 3, 1)));
        // Each asked date carries a time fraction that is dropped; with entries on 1 January and 1
        // March, entry 0 is held between the year's start and 29 February, entry 1 between 2
        // January and 31 December.
        plan.SetEntryDate(c.index, FromDate(c.asked) + 0.75);
        EXPECT_EQ(plan.Entries(c.index)->Date(), FromDate(c.stored))
            << c.index << " " << c.asked.toString().toStdString();
    }
}

}  // namespace
