/*
 * Keeps the year plan as a date-ordered list of linked items, each holding a whole day number as
 * its data and pointing at a week plan. FirstDate and LastDate derive each entry's allowed range
 * from its neighbours and the plan-year bounds, and SetEntryDate and AddEntryAfter stay within
 * that range.
 */
#include "model/YearPlans.h"

#include "model/OleDateTime.h"

#include <algorithm>

void TYearPlanItem::SetDate(double date) {
    SetDataAs(OleDateTime::WholeDays(date));
}

TYearPlan::TYearPlan(double firstDate, double lastDate, TWeekPlan& weekPlan)
    : TLinkedObject(QString(), &ItemClassOf<TYearPlanItem>),
      firstDate_(firstDate),
      lastDate_(lastDate) {
    AddEntry(-1, firstDate, &weekPlan);
}

double TYearPlan::FirstDate(int index) const {
    return index == 0 ? firstDate_ : Entries(index - 1)->Date() + 1;
}

double TYearPlan::LastDate(int index) const {
    return index == Count() - 1 ? lastDate_ : Entries(index + 1)->Date() - 1;
}

void TYearPlan::SetEntryDate(int index, double date) {
    // With entries on days 100, 110 and 120, entry 1 may range over 101..119, so a date of 130.7
    // becomes 130 and is stored as 119.
    const double day = std::clamp(OleDateTime::WholeDays(date), FirstDate(index), LastDate(index));
    Entries(index)->SetDate(day);
}

bool TYearPlan::CanAddAfter(int index) const {
    // Dates out of order in a read file must not make room for a date past the plan year.
    return Count() == 0 || Entries(index)->Date() < LastDate(index);
}

TYearPlanItem* TYearPlan::AddEntryAfter(int index) {
    if (Count() >= MaxEntries() || !CanAddAfter(index)) return nullptr;
    const TYearPlanItem* entry = Entries(index);
    return AddEntry(index, entry->Date() + 1, entry->WeekPlan());
}

TYearPlanItem* TYearPlan::AddEntry(int index, double date, TWeekPlan* weekPlan) {
    const double wholeDays = OleDateTime::WholeDays(date);
    return static_cast<TYearPlanItem*>(AddItemAfter(index, BytesOf(wholeDays), weekPlan));
}
