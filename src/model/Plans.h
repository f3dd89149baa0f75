#pragma once

#include "model/Cycles.h"
#include "model/DayPlans.h"
#include "model/SafeObjList.h"
#include "model/WeekPlans.h"
#include "model/YearPlans.h"

#include <memory>

// The plans of a project: the day plans, the week plans and the year plan. Each level refers to
// the one below it (year to week to day plans, day plans to cycles), so the store always frees
// them from the top down; an object is never freed while an entry refers to it.
//
// After construction or Reset there is one plan of each kind: a day plan running the ОС cycle
// from 00:00, a week plan running that day plan from Monday, and the year plan running that
// week plan from 1 January. No list ever becomes empty, and no plan in use can be deleted.
class TPlans {
public:
    explicit TPlans(TCycle& osCycle);
    ~TPlans();
    TPlans(const TPlans&) = delete;
    TPlans& operator=(const TPlans&) = delete;

    // Frees every plan and creates the default ones. The day plans then run only the ОС cycle,
    // so the user's cycles may be cleared afterwards.
    void Reset(TCycle& osCycle);

    int DayPlanCount() const { return dayPlans_.Count(); }
    TDayPlan* DayPlans(int index) const { return dayPlans_[index]; }
    int IndexOfDayPlan(const TDayPlan* plan) const { return dayPlans_.IndexOf(plan); }
    // Appends "Новый суточный план" running the ОС cycle from 00:00; refused with an error when
    // the project file could not count it.
    TDayPlan* NewDayPlan(TCycle& osCycle);
    // False, and nothing deleted, for the only day plan or one that a week plan uses.
    bool DeleteDayPlan(int index);

    int WeekPlanCount() const { return weekPlans_.Count(); }
    TWeekPlan* WeekPlans(int index) const { return weekPlans_[index]; }
    int IndexOfWeekPlan(const TWeekPlan* plan) const { return weekPlans_.IndexOf(plan); }
    // Appends "Новый недельный план" running the first day plan from Monday; refused with an
    // error when the project file could not count it.
    TWeekPlan* NewWeekPlan();
    // False, and nothing deleted, for the only week plan or one that the year plan uses.
    bool DeleteWeekPlan(int index);

    TYearPlan& YearPlan() const { return *yearPlan_; }

    // Number the plans created since the last reset; the default names do not show them.
    int DayPlanNameCounter() const { return dayPlanCounter_; }
    int WeekPlanNameCounter() const { return weekPlanCounter_; }

private:
    void Clear();
    void ResetDayPlans(TCycle& osCycle);
    void ResetWeekPlans();
    void CreateYearPlan();

    TSafeObjList<TDayPlan> dayPlans_;
    TSafeObjList<TWeekPlan> weekPlans_;
    std::unique_ptr<TYearPlan> yearPlan_;
    int dayPlanCounter_ = 1;
    int weekPlanCounter_ = 1;
};
