#pragma once

#include <QDate>
#include <vector>

class TCycle;
class TDayPlan;
class TPlans;
class TWeekPlan;

// Which cycle the plans run when, as the controller follows them: the year plan chooses the
// week plan by the date's month and day, the week plan the day plan by weekday, the day plan
// the cycle by the time of day, switched-off entries left out. Each plan's entry applies until
// the next one begins, so a date before the year plan's first entry is still under its last
// entry (from the year before), a weekday before the week plan's first entry under its last
// one, and the start of a day before its first switched-on entry under the cycle the day
// before ended with. At a switch the new cycle starts from its first phase.
namespace PlanCalendar {

// A cycle starting at a second counted from 00:00 of the period's first day.
struct TSwitch {
    qint64 Second = 0;
    const TCycle* Cycle = nullptr;
    bool operator==(const TSwitch&) const = default;
};

const TWeekPlan* WeekPlanOn(const TPlans& plans, QDate date);
const TDayPlan* DayPlanOn(const TPlans& plans, QDate date);

// The cycle running at 00:00 of the first day (at second 0), then every change of cycle in
// the `days` days from `first` on: entries that keep the running cycle are no switch, and of
// two entries at one minute the later one counts. None of the plans' cycles: ОС.
std::vector<TSwitch> Switches(const TPlans& plans, const TCycle& osCycle, QDate first, int days);

}  // namespace PlanCalendar
