/*
 * Stores each day-plan entry as a fraction of a day, plus one when switched off, and keeps entries
 * in minute order: edited times are clamped between the neighbours, and a new entry goes in only
 * where a free minute exists.
 */
#include "model/DayPlans.h"

#include "model/OleDateTime.h"

#include <algorithm>

using namespace OleDateTime;

namespace {

constexpr double kSwitchedOff = 1.0;
constexpr int kLastMinute = kMinutesPerDay - 1;

double StoredValue(double time, bool enabled) {
    // 12:00 (0.5) switched off is stored as 1.5, which Enabled reads as off because it is not
    // below 1.
    return TimeOfDay(time) + (enabled ? 0.0 : kSwitchedOff);
}

}  // namespace

double TDayPlanItem::Time() const {
    return TimeOfDay(Value());
}

int TDayPlanItem::Minute() const {
    return MinuteOfDay(Value());
}

void TDayPlanItem::SetTime(double time) {
    SetDataAs(StoredValue(time, Enabled()));
}

void TDayPlanItem::SetEnabled(bool enabled) {
    SetDataAs(StoredValue(Time(), enabled));
}

TDayPlan::TDayPlan(QString name, TCycle& osCycle)
    : TLinkedObject(std::move(name), &ItemClassOf<TDayPlanItem>) {
    AddEntry(-1, 0.0, &osCycle);
}

double TDayPlan::MinTime(int index) const {
    if (index == 0) return 0.0;
    const TDayPlanItem* entry = Entries(index);
    const TDayPlanItem* previous = Entries(index - 1);
    // With the previous entry at 08:00, an entry at 08:30 may go no earlier than 08:01; an entry
    // that shares the previous entry's minute keeps its own time.
    return entry->Minute() <= previous->Minute() ? entry->Time() : previous->Time() + kOneMinute;
}

double TDayPlan::MaxTime(int index) const {
    if (IsLast(index)) return 1.0 - kOneMinute;
    const TDayPlanItem* entry = Entries(index);
    const TDayPlanItem* next = Entries(index + 1);
    return entry->Minute() >= next->Minute() ? entry->Time() : next->Time() - kOneMinute;
}

void TDayPlan::SetEntryTime(int index, double time, bool enabled) {
    TDayPlanItem* entry = Entries(index);
    const int minute =
        std::clamp(MinuteOfDay(time), MinuteOfDay(MinTime(index)), MinuteOfDay(MaxTime(index)));
    if (minute != entry->Minute()) entry->SetTime(minute * kOneMinute);
    entry->SetEnabled(enabled);
}

int TDayPlan::UpperMinute(int index) const {
    return IsLast(index) ? kLastMinute : Entries(index + 1)->Minute();
}

bool TDayPlan::CanAddAfter(int index) const {
    if (Count() == 0) return true;
    const int room = UpperMinute(index) - Entries(index)->Minute();
    // An inner entry needs two minutes of room so that the new one fits strictly between; the last
    // entry needs only one, since the new entry may reach 23:59.
    return IsLast(index) ? room >= 1 : room >= 2;
}

TDayPlanItem* TDayPlan::AddEntryAfter(int index) {
    if (!CanAddAfter(index)) return nullptr;
    const TDayPlanItem* entry = Entries(index);
    // Whenever an entry may be followed, the minute after it is free: the last entry at 23:58
    // is followed at 23:59, never by a second entry at 23:58.
    const int room = UpperMinute(index) - entry->Minute();
    // An entry at 06:00 with the next at 08:00 has 120 minutes of room and gets a new entry at
    // 07:00; with 30 minutes of room it gets 06:01.
    const double step = room > kMinutesPerHour ? kOneHour : kOneMinute;
    return AddEntry(index, entry->Time() + step, entry->Cycle());
}

TDayPlanItem* TDayPlan::AddEntry(int index, double value, TCycle* cycle) {
    return static_cast<TDayPlanItem*>(AddItemAfter(index, BytesOf(value), cycle));
}
