// Which cycle the plans run when: the year plan by date, the week plan by weekday, the day plan
// by time, and what runs into a period before its first entry.
#include "model/PlanCalendar.h"

#include "model/DayPlans.h"
#include "model/OleDateTime.h"
#include "model/Plans.h"
#include "model/Project.h"
#include "model/WeekPlans.h"
#include "model/YearPlans.h"

#include <gtest/gtest.h>

namespace {

using PlanCalendar::TSwitch;

constexpr qint64 kDay = 24 * 3600;
const QDate kMonday(2026, 12, 14);

qint64 At(int day, int hour, int minute = 0) {
    return day * kDay + hour * 3600 + minute * 60;
}

// An entry at the end of the day plan: its time, cycle and switch.
void AddEntry(TDayPlan& plan, QTime time, TCycle* cycle, bool enabled = true) {
    TDayPlanItem* entry = plan.AddEntryAfter(plan.Count() - 1);
    ASSERT_NE(entry, nullptr);
    plan.SetEntryTime(plan.Count() - 1, OleDateTime::FromTime(time), enabled);
    entry->SetCycle(cycle);
}

// Two cycles; the first day plan: ЖМ at 00:00, "Утро" at 07:00, "Вечер" at 19:00, ЖМ at 23:00;
// a weekend day plan: "Вечер" at 10:00 only (its night runs on from Friday); the week plan:
// Monday the first, Saturday the weekend.
class PlanCalendarTest : public ::testing::Test {
protected:
    void SetUp() override {
        morning = project.NewCycle();
        evening = project.NewCycle();
        TPlans& plans = project.Plans();
        workday = plans.DayPlans(0);
        workday->Entries(0)->SetCycle(&project.Cycles().JMCycle());
        AddEntry(*workday, QTime(7, 0), morning);
        AddEntry(*workday, QTime(19, 0), evening);
        AddEntry(*workday, QTime(23, 0), &project.Cycles().JMCycle());
        weekend = plans.NewDayPlan(project.Cycles().OSCycle());
        weekend->SetEntryTime(0, OleDateTime::FromTime(QTime(10, 0)), true);
        weekend->Entries(0)->SetCycle(evening);
        TWeekPlan& week = *plans.WeekPlans(0);
        week.AddEntryAfter(0);
        week.SetEntryDay(1, 5);
        week.Entries(1)->SetDayPlan(weekend);
    }

    std::vector<TSwitch> Switches(QDate first, int days) {
        return PlanCalendar::Switches(project.Plans(), project.Cycles().OSCycle(), first, days);
    }

    TProject project;
    TCycle* morning = nullptr;
    TCycle* evening = nullptr;
    TDayPlan* workday = nullptr;
    TDayPlan* weekend = nullptr;
};

TEST_F(PlanCalendarTest, AWorkdayRunsItsEntriesAndAnEntryAt0000StartsThePeriod) {
    const TCycle* jm = &project.Cycles().JMCycle();
    EXPECT_EQ(Switches(kMonday, 1),
              (std::vector<TSwitch>{
                  {0, jm}, {At(0, 7), morning}, {At(0, 19), evening}, {At(0, 23), jm}}));
}

// Saturday's plan has nothing before 10:00: Friday's ЖМ runs on, and Sunday starts with the
// evening cycle Saturday ended with, so the weekend makes a single switch.
TEST_F(PlanCalendarTest, TheWeekendTakesItsOwnPlanAndRunsOnFromTheDayBefore) {
    const TCycle* jm = &project.Cycles().JMCycle();
    const std::vector<TSwitch> week = Switches(kMonday, 7);
    // The start, three switches on each workday (00:00 keeps the ЖМ of 23:00), Saturday's one.
    ASSERT_EQ(week.size(), 1u + 5 * 3 + 1);
    EXPECT_EQ(week[week.size() - 2], (TSwitch{At(4, 23), jm}));
    EXPECT_EQ(week.back(), (TSwitch{At(5, 10), evening}));
    // A period starting on Sunday starts with what Saturday left running.
    EXPECT_EQ(Switches(kMonday.addDays(6), 1), (std::vector<TSwitch>{{0, evening}}));
}

TEST_F(PlanCalendarTest, SwitchedOffEntriesAndEntriesKeepingTheCycleAreNoSwitch) {
    workday->SetEntryTime(1, workday->Entries(1)->Time(), false);  // 07:00 off
    AddEntry(*workday, QTime(23, 30), &project.Cycles().JMCycle());
    const TCycle* jm = &project.Cycles().JMCycle();
    EXPECT_EQ(Switches(kMonday, 1),
              (std::vector<TSwitch>{{0, jm}, {At(0, 19), evening}, {At(0, 23), jm}}));
}

// A file may hold a second entry at the minute of the one before: the later one runs.
TEST_F(PlanCalendarTest, OfTwoEntriesAtOneMinuteTheLaterCounts) {
    workday->Entries(2)->SetTime(OleDateTime::FromTime(QTime(7, 0)));
    ASSERT_EQ(workday->Entries(2)->Minute(), 7 * 60);
    const TCycle* jm = &project.Cycles().JMCycle();
    EXPECT_EQ(Switches(kMonday, 1),
              (std::vector<TSwitch>{{0, jm}, {At(0, 7), evening}, {At(0, 23), jm}}));
}

// A date before the year plan's first entry is under its last one, from the year before.
TEST_F(PlanCalendarTest, ADateBeforeTheYearPlansFirstEntryTakesItsLastEntry) {
    TPlans& plans = project.Plans();
    TWeekPlan* holidays = plans.NewWeekPlan();
    holidays->Entries(0)->SetDayPlan(weekend);
    TYearPlan& year = plans.YearPlan();
    year.AddEntryAfter(0);
    year.SetEntryDate(1, OleDateTime::FromDate(QDate(2000, 12, 24)));
    year.Entries(1)->SetWeekPlan(holidays);
    year.SetEntryDate(0, OleDateTime::FromDate(QDate(2000, 3, 1)));
    EXPECT_EQ(PlanCalendar::WeekPlanOn(plans, QDate(2027, 1, 10)), holidays);
    EXPECT_EQ(PlanCalendar::WeekPlanOn(plans, QDate(2027, 3, 1)), plans.WeekPlans(0));
    EXPECT_EQ(PlanCalendar::WeekPlanOn(plans, QDate(2026, 12, 24)), holidays);
    EXPECT_EQ(PlanCalendar::DayPlanOn(plans, kMonday.addDays(10)), weekend);  // a Thursday
}

// Plans that switch nothing on run nothing: the lamps are off.
TEST_F(PlanCalendarTest, PlansWithoutASwitchedOnEntryRunTheLampsOff) {
    for (TDayPlan* plan : {workday, weekend})
        for (int index = 0; index < plan->Count(); ++index)
            plan->SetEntryTime(index, plan->Entries(index)->Time(), false);
    EXPECT_EQ(Switches(kMonday, 3), (std::vector<TSwitch>{{0, &project.Cycles().OSCycle()}}));
}

}  // namespace
