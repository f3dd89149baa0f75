#include "editor/document/EditorSelection.h"

#include "model/Project.h"

#include <algorithm>

namespace {

// An index into a list of `count` items: past the end it falls back to the last item, and to
// none when the list is empty; none stays none.
void KeepWithin(int& index, int count) {
    if (index >= count) index = count - 1;
}

// The same for a grid row whose items start at `first`.
void KeepRowWithin(int& row, int first, int count) {
    if (row >= first + count) row = count > 0 ? first + count - 1 : -1;
}

// A call phase never rests on the framing entries at either end of its list: it falls back to
// the nearest call phase, else to none.
void KeepCallPhaseWithin(int& index, const TPhaseList& list) {
    if (index < 0) return;
    const int first = 1;
    const int last = list.Count() - 2;
    index = last < first ? -1 : std::clamp(index, first, last);
}

}  // namespace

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
    KeepCallPhaseWithin(Call1Phase, phases.CallList(1));
    KeepCallPhaseWithin(Call2Phase, phases.CallList(2));
    KeepRowWithin(SignalRow, kFirstSignalRow, project.Directions().RowCount());
    KeepRowWithin(CyclesRow, kFirstCycleRow, project.CycleCount());
    const TPlans& plans = project.Plans();
    KeepWithin(DayPlan, plans.DayPlanCount());
    if (DayPlan < 0)
        DayPlanEntry = -1;
    else
        KeepWithin(DayPlanEntry, plans.DayPlans(DayPlan)->Count());
    KeepWithin(WeekPlan, plans.WeekPlanCount());
    if (WeekPlan < 0)
        WeekPlanEntry = -1;
    else
        KeepWithin(WeekPlanEntry, plans.WeekPlans(WeekPlan)->Count());
    KeepWithin(YearPlanEntry, plans.YearPlan().Count());
    KeepWithin(Controller, project.Controllers().Count());
}

TPhase* TEditorSelection::PhaseAt(const TPhaseList& list, int index) {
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
    return PhaseAt(project.Phases().CallList(device), device == 1 ? Call1Phase : Call2Phase);
}
