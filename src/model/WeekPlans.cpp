/*
 * Names weekdays and keeps a week plan's entries in day order. Each entry's range is bounded by
 * its neighbours' days, a day change is clamped into that range, and a new entry takes the day
 * after the one it follows. Each entry keeps its day as one byte of item data, along with its day
 * plan.
 */
#include "model/WeekPlans.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kLastWeekday = kWeekdayCount - 1;

}  // namespace

QString WeekdayName(int day) {
    static const std::array<QString, kWeekdayCount> kNames = {
        QStringLiteral("Пн"), QStringLiteral("Вт"), QStringLiteral("Ср"), QStringLiteral("Чт"),
        QStringLiteral("Пт"), QStringLiteral("Сб"), QStringLiteral("Вс")};
    return day >= 0 && day < kWeekdayCount ? kNames[size_t(day)] : QString();
}

TWeekPlan::TWeekPlan(QString name, TDayPlan& dayPlan)
    : TLinkedObject(std::move(name), &ItemClassOf<TWeekPlanItem>) {
    AddEntry(-1, 0, &dayPlan);
}

int TWeekPlan::FirstDay(int index) const {
    // The day after the previous entry's day: with the previous entry on day 2, this one can start
    // no earlier than 3.
    return index == 0 ? 0 : Entries(index - 1)->Day() + 1;
}

int TWeekPlan::LastDay(int index) const {
    // The last entry runs to Sunday; any other entry runs to the day before the next one.
    return index == Count() - 1 ? kLastWeekday : Entries(index + 1)->Day() - 1;
}

void TWeekPlan::SetEntryDay(int index, int day) {
    // With entries on days 0, 3 and 5, moving index 1 to day 6 stores 4.
    Entries(index)->SetDay(uint8_t(std::clamp(day, FirstDay(index), LastDay(index))));
}

bool TWeekPlan::CanAddAfter(int index) const {
    // Days out of order in a read file must not make room for a day past Sunday.
    return Count() == 0 || Entries(index)->Day() < LastDay(index);
}

TWeekPlanItem* TWeekPlan::AddEntryAfter(int index) {
    // Seven entries already fill every weekday.
    if (Count() >= kWeekdayCount || !CanAddAfter(index)) return nullptr;
    const TWeekPlanItem* entry = Entries(index);
    return AddEntry(index, uint8_t(entry->Day() + 1), entry->DayPlan());
}

TWeekPlanItem* TWeekPlan::AddEntry(int index, uint8_t day, TDayPlan* dayPlan) {
    return static_cast<TWeekPlanItem*>(AddItemAfter(index, BytesOf(day), dayPlan));
}
