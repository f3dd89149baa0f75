/*
 * Owns the year plan, the week plans and the day plans. Reset rebuilds one of each: a day plan on
 * the ОС cycle, a week plan using that day plan and a year plan over the year 2000 using that week
 * plan. New plans are checked against kMaxListEntries before they are created, and a plan is
 * deleted only when another remains and UseCount shows no entry using it.
 */
#include "model/Plans.h"

#include "model/OleDateTime.h"

TPlans::TPlans(TCycle& osCycle) {
    Reset(osCycle);
}

TPlans::~TPlans() {
    Clear();
}

void TPlans::Clear() {
    // Cleared from the top level down: the year plan, then week plans, then day plans.
    yearPlan_.reset();
    weekPlans_.Clear();
    dayPlans_.Clear();
}

void TPlans::Reset(TCycle& osCycle) {
    Clear();
    // Each level's first entry refers to the first plan of the level below.
    ResetDayPlans(osCycle);
    ResetWeekPlans();
    CreateYearPlan();
}

void TPlans::ResetDayPlans(TCycle& osCycle) {
    dayPlans_.Clear();
    // Set to 1; the NewDayPlan below raises it to 2.
    dayPlanCounter_ = 1;
    NewDayPlan(osCycle);
}

void TPlans::ResetWeekPlans() {
    weekPlans_.Clear();
    weekPlanCounter_ = 1;
    NewWeekPlan();
}

void TPlans::CreateYearPlan() {
    // A leap year, so that 29 February can be planned; the flash image stores no year.
    yearPlan_ =
        std::make_unique<TYearPlan>(OleDateTime::FromDate(QDate(2000, 1, 1)),
                                    OleDateTime::FromDate(QDate(2000, 12, 31)), *WeekPlans(0));
}

TDayPlan* TPlans::NewDayPlan(TCycle& osCycle) {
    CheckLimit(DayPlanCount(), kMaxListEntries, QStringLiteral("суточных планов"));
    TDayPlan* plan = dayPlans_.Emplace<TDayPlan>(QStringLiteral("Новый суточный план"), osCycle);
    ++dayPlanCounter_;
    return plan;
}

TWeekPlan* TPlans::NewWeekPlan() {
    CheckLimit(WeekPlanCount(), kMaxListEntries, QStringLiteral("недельных планов"));
    TWeekPlan* plan =
        weekPlans_.Emplace<TWeekPlan>(QStringLiteral("Новый недельный план"), *DayPlans(0));
    ++weekPlanCounter_;
    return plan;
}

bool TPlans::DeleteDayPlan(int index) {
    // The last remaining plan, or one still in use, is kept and false returned with nothing
    // changed.
    if (DayPlanCount() <= 1 || DayPlans(index)->UseCount() > 0) return false;
    dayPlans_.Delete(index);
    return true;
}

bool TPlans::DeleteWeekPlan(int index) {
    if (WeekPlanCount() <= 1 || WeekPlans(index)->UseCount() > 0) return false;
    weekPlans_.Delete(index);
    return true;
}
