/*
 * Clears selections that point past the end of the project's lists after a change, and looks
 * phases up by index. Revalidate only ever turns an index into -1 and never moves it to another
 * item; indexes already negative stay as they are.
 */
#include "editor/EditorSelection.h"

#include "model/Project.h"

namespace {

// An index into a list of `count` items, or -1 when it is past its end.
void KeepWithin(int& index, int count) {
    // With count 3, indexes 0 to 2 are kept and 3 becomes -1.
    if (index >= count) index = -1;
}

// A grid row that starts at `first`, or -1 when it is past the `count` rows of the model.
void KeepRowWithin(int& row, int first, int count) {
    // With first 2 and count 4, rows 2 to 5 are kept and row 6 becomes -1.
    if (row >= first + count) row = -1;
}

}  // namespace

// Starts from the declared defaults, then selects the first work phase on both the work phase and
// cycles pages.
void TEditorSelection::Reset(const TProject&) {
    *this = TEditorSelection();
    WorkPhase = 0;
    CyclesGridPhase = 0;
}

void TEditorSelection::Revalidate(const TProject& project) {
    const TPhaseStg& phases = project.Phases();
    KeepWithin(WorkPhase, phases.WorkList().Count());
    KeepWithin(CyclesGridPhase, phases.WorkList().Count());
    KeepWithin(DispatcherPhase, phases.DispatcherList().Count());
    KeepWithin(Call1Phase, phases.CallList(1).Count());
    KeepWithin(Call2Phase, phases.CallList(2).Count());
    KeepRowWithin(SignalRow, kFirstSignalRow, project.Directions().RowCount());
    KeepRowWithin(CyclesRow, kFirstCycleRow, project.CycleCount());
    const TPlans& plans = project.Plans();
    KeepWithin(DayPlan, plans.DayPlanCount());
    // DayPlan is checked first so it can index the list; an entry is cleared when its plan is gone
    // or the entry is past that plan's end.
    if (DayPlan < 0 || DayPlanEntry >= plans.DayPlans(DayPlan)->Count()) DayPlanEntry = -1;
    KeepWithin(WeekPlan, plans.WeekPlanCount());
    // Week plan entries follow the same rule as day plan entries.
    if (WeekPlan < 0 || WeekPlanEntry >= plans.WeekPlans(WeekPlan)->Count()) WeekPlanEntry = -1;
    KeepWithin(YearPlanEntry, plans.YearPlan().Count());
    KeepWithin(Controller, project.Controllers().Count());
}

TPhase* TEditorSelection::PhaseAt(const TPhaseList& list, int index) {
    // Gives null for any index outside 0 to Count()-1, including -1.
    return index >= 0 && index < list.Count() ? list[index] : nullptr;
}

TPhase* TEditorSelection::SelectedWorkPhase(const TProject& project) const {
    return PhaseAt(project.Phases().WorkList(), WorkPhase);
}

TPhase* TEditorSelection::SelectedCyclesGridPhase(const TProject& project) const {
    return PhaseAt(project.Phases().WorkList(), CyclesGridPhase);
}

TPhase* TEditorSelection::SelectedDispatcherPhase(const TProject& project) const {
    return PhaseAt(project.Phases().DispatcherList(), DispatcherPhase);
}

TPhase* TEditorSelection::SelectedCallPhase(const TProject& project, int device) const {
    // Device 1 reads Call1Phase; any other device number reads Call2Phase.
    return PhaseAt(project.Phases().CallList(device), device == 1 ? Call1Phase : Call2Phase);
}
