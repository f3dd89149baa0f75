#pragma once

#include "model/DayPlans.h"
#include "model/LinkedObjs.h"

#include <QString>
#include <cstdint>

// Weekdays 0 (Monday) to 6 (Sunday).
constexpr int kWeekdayCount = 7;

// "Пн" to "Вс"; empty outside 0..6.
QString WeekdayName(int day);

// An entry of a week plan: from its weekday on, its day plan applies.
class TWeekPlanItem : public TLinkedObjItem {
public:
    static constexpr int kDataSize = sizeof(uint8_t);

    TWeekPlanItem(TLinkedObject* target, std::span<const std::byte> data)
        : TLinkedObjItem(target, data, kDataSize) {}

    uint8_t Day() const { return DataAs<uint8_t>(); }
    void SetDay(uint8_t day) { SetDataAs(day); }

    // None only when the day plan was destroyed while the entry referred to it.
    TDayPlan* DayPlan() const { return static_cast<TDayPlan*>(Target()); }
    void SetDayPlan(TDayPlan* dayPlan) { SetTarget(dayPlan); }
};

// A week plan: entries ordered by weekday, at most one per day.
class TWeekPlan : public TLinkedObject {
public:
    // The plan starts with one entry: Monday, running dayPlan.
    TWeekPlan(QString name, TDayPlan& dayPlan);

    TWeekPlanItem* Entries(int index) const { return static_cast<TWeekPlanItem*>(Items(index)); }

    // The days the entry at index covers: from FirstDay to LastDay when it is moved, from its own
    // day to LastDay as it stands.
    int FirstDay(int index) const;
    int LastDay(int index) const;
    // Stores the day brought within FirstDay and LastDay, so that no editor puts the entries
    // out of order.
    void SetEntryDay(int index, int day);

    // False when the entry at index covers a single day.
    bool CanAddAfter(int index) const override;
    // An entry for the next day, running the same day plan; none when the week is full or
    // the entry covers a single day.
    TWeekPlanItem* AddEntryAfter(int index);

private:
    TWeekPlanItem* AddEntry(int index, uint8_t day, TDayPlan* dayPlan);
};
