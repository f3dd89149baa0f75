/*
 * Adds, deletes and clears the user's work cycles, counting the cycles created since the last
 * reset.
 */
#include "model/Cycles.h"

TCycles::TCycles() : jmCycle_(QStringLiteral("ЖМ")), osCycle_(QStringLiteral("ОС")) {
    cycles_.SetAllowNil(false);
}

TCycle* TCycles::NewCycle() {
    CheckLimit(CycleCount(), kMaxCycles, QStringLiteral("циклов"));
    TCycle* cycle = cycles_.Emplace<TCycle>(QStringLiteral("Новый цикл"));
    ++nameCounter_;
    return cycle;
}

int TCycles::DeleteCycle(int index) {
    // A cycle still run by a day-plan entry stays.
    if (Cycles(index)->UseCount() > 0) return -1;
    cycles_.Delete(index);
    return index;
}

void TCycles::ClearCycles() {
    cycles_.Clear();
    nameCounter_ = 1;
}
