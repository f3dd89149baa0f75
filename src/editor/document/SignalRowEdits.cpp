/*
 * Carries out the signal-row edits on the project's directions, finding each signal by its row; a
 * row with no signal leaves the project unchanged.
 */
#include "editor/document/SignalRowEdits.h"

#include "model/Project.h"

namespace SignalRowEdits {

bool ToggleConflict(TProject& project, int rowA, int rowB) {
    TTrend* a = project.Directions().SignalByRow(rowA);
    TTrend* b = project.Directions().SignalByRow(rowB);
    if (!a || !b || a == b) return false;
    // The new state is the opposite of the conflict a reports with b.
    TTrend::SetConflict(*a, *b, !a->HasConflict(*b));
    return true;
}

void SetTransitionTime(TProject& project, int row, int state, uint8_t value) {
    if (TTrend* signal = project.Directions().SignalByRow(row))
        signal->SetTransitionTime(state, value);
}

}  // namespace SignalRowEdits
