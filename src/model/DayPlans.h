#pragma once

#include "model/Cycles.h"
#include "model/LinkedObjs.h"

#include <QString>

// An entry of a day plan: from its time of day on, its cycle runs. The stored number is the
// time of day plus 1 when the entry is switched off, as the project file keeps it.
class TDayPlanItem : public TLinkedObjItem {
public:
    static constexpr int kDataSize = sizeof(double);

    TDayPlanItem(TLinkedObject* target, std::span<const std::byte> data)
        : TLinkedObjItem(target, data, kDataSize) {}

    double Value() const { return DataAs<double>(); }
    double Time() const;
    // The whole minute of the time, the unit in which entries are compared.
    int Minute() const;
    bool Enabled() const { return Value() < 1.0; }
    // Each keeps the other's part of the stored number.
    void SetTime(double time);
    void SetEnabled(bool enabled);

    // None only when the cycle was destroyed while the entry ran it.
    TCycle* Cycle() const { return static_cast<TCycle*>(Target()); }
    void SetCycle(TCycle* cycle) { SetTarget(cycle); }
};

// A day plan: entries ordered by time of day, each running a cycle until the next one starts.
// Entries lie between 00:00 and 23:59, at least one minute apart.
class TDayPlan : public TLinkedObject {
public:
    // The plan starts with one entry: 00:00, switched on, running the ОС cycle.
    TDayPlan(QString name, TCycle& osCycle);

    TDayPlanItem* Entries(int index) const { return static_cast<TDayPlanItem*>(Items(index)); }

    // The earliest and latest time the entry at index may take without passing its neighbours.
    // Neither excludes the entry's own time: a file may hold a second entry at the minute of
    // the one before (two at 23:58), and such an entry keeps its time.
    double MinTime(int index) const;
    double MaxTime(int index) const;
    // Stores the time, in whole minutes brought within MinTime and MaxTime, and the switch
    // together, so that no editor puts the entries out of order. The entry's own minute keeps
    // its stored time as it was.
    void SetEntryTime(int index, double time, bool enabled);

    bool CanAddAfter(int index) const override;
    // A switched-on entry running the same cycle, an hour after the entry at index when there
    // is room for more than an hour, else a minute after it; none when there is no free minute.
    TDayPlanItem* AddEntryAfter(int index);

private:
    bool IsLast(int index) const { return index == Count() - 1; }
    // The minute a new entry after index must stay below, or for the last entry the minute it
    // may reach.
    int UpperMinute(int index) const;
    TDayPlanItem* AddEntry(int index, double value, TCycle* cycle);
};
