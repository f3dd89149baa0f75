#pragma once

#include "model/LinkedObjs.h"
#include "model/SafeObjList.h"

#include <QString>

// A work cycle: a name and the day-plan entries that run it. The durations of the phases in a
// cycle are kept by the phases, one per cycle in the order of the cycles list.
class TCycle : public TLinkedObject {
public:
    explicit TCycle(QString name) : TLinkedObject(std::move(name)) {}
};

// The work cycles of a project: the user's cycles in order, and the two built-in cycles that a
// day plan can run besides them, the ЖМ cycle (yellow flashing) and the ОС cycle (lamps off).
// The built-in cycles live as long as the store and are never in the list.
//
// Phase durations are not kept here: the project gives every phase a duration in a new cycle
// and removes the deleted cycle's index from every phase.
class TCycles {
public:
    // A phase record of the flash image is 21 + cycles bytes long, and its length is one byte.
    static constexpr int kMaxCycles = 234;

    TCycles();
    TCycles(const TCycles&) = delete;
    TCycles& operator=(const TCycles&) = delete;

    TCycle& JMCycle() { return jmCycle_; }
    const TCycle& JMCycle() const { return jmCycle_; }
    TCycle& OSCycle() { return osCycle_; }
    const TCycle& OSCycle() const { return osCycle_; }

    int CycleCount() const { return cycles_.Count(); }
    TCycle* Cycles(int index) const { return cycles_[index]; }
    // -1 for the built-in cycles.
    int IndexOf(const TCycle* cycle) const { return cycles_.IndexOf(cycle); }

    // Appends a cycle named "Новый цикл"; refused with an error past kMaxCycles.
    TCycle* NewCycle();
    // Deletes the cycle at index and returns that index, or -1 and deletes nothing when a
    // day-plan entry still runs the cycle.
    int DeleteCycle(int index);
    // Empties the list; run after the plans no longer refer to its cycles.
    void ClearCycles();

    // Numbers the cycles created since the last reset; the default name does not show it.
    int NameCounter() const { return nameCounter_; }

private:
    TCycle jmCycle_;
    TCycle osCycle_;
    TSafeObjList<TCycle> cycles_;
    int nameCounter_ = 1;
};
