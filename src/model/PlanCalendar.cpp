#include "model/PlanCalendar.h"

#include "model/DayPlans.h"
#include "model/OleDateTime.h"
#include "model/Plans.h"
#include "model/WeekPlans.h"
#include "model/YearPlans.h"

namespace PlanCalendar {

namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
// How far back the cycle running into a day is looked for: a year of days whose plans switch
// nothing on means the plans run nothing.
constexpr int kDaysLookedBack = 366;

// The last entry at or before the key, else the last entry of all (it runs on from the period
// before); -1 for a plan without entries.
template <class TKeyOf>
int EntryInEffect(int count, int key, TKeyOf keyOf) {
    int found = count - 1;
    for (int index = 0; index < count && keyOf(index) <= key; ++index) found = index;
    return found;
}

int MonthDay(QDate date) {
    return date.month() * 100 + date.day();
}

// The switched-on entries of the day: the minute each starts and its cycle.
std::vector<std::pair<int, const TCycle*>> DaySwitches(const TDayPlan* plan) {
    std::vector<std::pair<int, const TCycle*>> switches;
    if (!plan) return switches;
    for (int index = 0; index < plan->Count(); ++index) {
        const TDayPlanItem* entry = plan->Entries(index);
        if (entry->Enabled() && entry->Cycle())
            switches.emplace_back(entry->Minute(), entry->Cycle());
    }
    return switches;
}

const TCycle* CycleEnteringDay(const TPlans& plans, QDate date) {
    for (int back = 1; back <= kDaysLookedBack; ++back) {
        const auto switches = DaySwitches(DayPlanOn(plans, date.addDays(-back)));
        if (!switches.empty()) return switches.back().second;
    }
    return nullptr;
}

}  // namespace

const TWeekPlan* WeekPlanOn(const TPlans& plans, QDate date) {
    const TYearPlan& year = plans.YearPlan();
    const int index = EntryInEffect(year.Count(), MonthDay(date), [&year](int i) {
        return MonthDay(OleDateTime::ToDate(year.Entries(i)->Date()));
    });
    return index < 0 ? nullptr : year.Entries(index)->WeekPlan();
}

const TDayPlan* DayPlanOn(const TPlans& plans, QDate date) {
    const TWeekPlan* week = WeekPlanOn(plans, date);
    if (!week) return nullptr;
    const int weekday = date.dayOfWeek() - 1;  // Monday 0
    const int index = EntryInEffect(week->Count(), weekday,
                                    [week](int i) { return int(week->Entries(i)->Day()); });
    return index < 0 ? nullptr : week->Entries(index)->DayPlan();
}

std::vector<TSwitch> Switches(const TPlans& plans, const TCycle& osCycle, QDate first, int days) {
    const TCycle* entering = CycleEnteringDay(plans, first);
    std::vector<TSwitch> result{{0, entering ? entering : &osCycle}};
    for (int day = 0; day < days; ++day) {
        const qint64 dayStart = day * kSecondsPerDay;
        for (const auto& [minute, cycle] : DaySwitches(DayPlanOn(plans, first.addDays(day)))) {
            const qint64 second = dayStart + minute * 60;
            if (result.back().Second == second) result.pop_back();
            if (result.empty() || result.back().Cycle != cycle) result.push_back({second, cycle});
        }
    }
    return result;
}

}  // namespace PlanCalendar
