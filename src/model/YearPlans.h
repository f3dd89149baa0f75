#pragma once

#include "model/LinkedObjs.h"
#include "model/WeekPlans.h"

// An entry of the year plan: from its date on, its week plan applies. The date is a whole day
// number (days since 30 December 1899).
class TYearPlanItem : public TLinkedObjItem {
public:
    static constexpr int kDataSize = sizeof(double);

    TYearPlanItem(TLinkedObject* target, std::span<const std::byte> data)
        : TLinkedObjItem(target, data, kDataSize) {}

    double Date() const { return DataAs<double>(); }
    // Keeps the whole days of date.
    void SetDate(double date);

    // None only when the week plan was destroyed while the entry referred to it.
    TWeekPlan* WeekPlan() const { return static_cast<TWeekPlan*>(Target()); }
    void SetWeekPlan(TWeekPlan* weekPlan) { SetTarget(weekPlan); }
};

// The year plan: entries ordered by date within the plan year, at most one per day. It has
// no name.
class TYearPlan : public TLinkedObject {
public:
    // The plan starts with one entry on firstDate, running weekPlan.
    TYearPlan(double firstDate, double lastDate, TWeekPlan& weekPlan);

    double PlanYearFirst() const { return firstDate_; }
    double PlanYearLast() const { return lastDate_; }
    // The days between the first and the last date of the plan year.
    int MaxEntries() const { return int(lastDate_ - firstDate_); }

    TYearPlanItem* Entries(int index) const { return static_cast<TYearPlanItem*>(Items(index)); }

    // The dates the entry at index covers, as FirstDay and LastDay of a week plan.
    double FirstDate(int index) const;
    double LastDate(int index) const;
    // Stores the whole days of date brought within FirstDate and LastDate, so that no editor
    // puts the entries out of order.
    void SetEntryDate(int index, double date);

    // False when the entry at index covers a single day.
    bool CanAddAfter(int index) const override;
    // An entry for the next day, running the same week plan; none when the plan is full or
    // the entry covers a single day.
    TYearPlanItem* AddEntryAfter(int index);

private:
    TYearPlanItem* AddEntry(int index, double date, TWeekPlan* weekPlan);

    double firstDate_;
    double lastDate_;
};
