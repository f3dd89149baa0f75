#pragma once

#include <cstdint>

class TProject;

// The edits of the conflicts and computed-tacts pages, addressed by signal row (counted from
// 0), so that a page and the tests of undo run the same change.
namespace SignalRowEdits {

// Switches the conflict of the two rows' signals; false when there is no such pair (a row
// missing, or both the same). A new pair past what the project file can hold is refused with
// ELimitExceeded.
bool ToggleConflict(TProject& project, int rowA, int rowB);
// The transition time of the row's signal in a state, with the neighbours it moves.
void SetTransitionTime(TProject& project, int row, int state, uint8_t value);

}  // namespace SignalRowEdits
