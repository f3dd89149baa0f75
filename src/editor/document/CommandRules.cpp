/*
 * Decides, from a TCommandState snapshot of project, configuration, selection and active page,
 * whether the add and remove commands may run and which hints they carry. PlusEnabled and
 * MinusEnabled switch on the page and reach the project through the helpers in the anonymous
 * namespace. Those helpers turn selection indexes into plans, phases, signal rows or cycles, and
 * give null or false when an index falls outside its list. Nothing is changed here, so the rules
 * can be asked again after any edit. Hints depends only on the page and on whether a plan entry is
 * selected.
 */
#include "editor/document/CommandRules.h"

#include "editor/document/EditorPages.h"
#include "editor/document/EditorSelection.h"
#include "model/Project.h"
#include "startup/Config.h"

namespace CommandRules {

namespace {

// The count covers the project's whole phase storage. Once it reaches kMaxPhases, every phase page
// refuses to add.
bool HasRoomForPhase(const TCommandState& state) {
    return state.Project.Phases().TotalPhaseCount() < kMaxPhases;
}

// Null when the selection index is -1 or past the end of the day plan list. Callers pass the
// result on without checking it.
const TDayPlan* SelectedDayPlan(const TCommandState& state) {
    const int index = state.Selection.DayPlan;
    const TPlans& plans = state.Project.Plans();
    return index >= 0 && index < plans.DayPlanCount() ? plans.DayPlans(index) : nullptr;
}

const TWeekPlan* SelectedWeekPlan(const TCommandState& state) {
    const int index = state.Selection.WeekPlan;
    const TPlans& plans = state.Project.Plans();
    return index >= 0 && index < plans.WeekPlanCount() ? plans.WeekPlans(index) : nullptr;
}

// A new entry may follow the selected one; with none selected the plan itself is asked for.
bool CanAddEntryAfter(const TLinkedObject* plan, int entry) {
    // Callers pass only entry >= 0. An entry at or past Count() is refused before CanAddAfter is
    // asked.
    return plan != nullptr && entry < plan->Count() && plan->CanAddAfter(entry);
}

// A plan may go when it is not the last of its list and nothing runs it.
bool CanDeletePlan(const TLinkedObject* plan, int planCount) {
    // With two plans and the selected one used once, the answer is still false: both conditions
    // must hold.
    return plan != nullptr && planCount >= 2 && plan->UseCount() == 0;
}

bool CanDeleteEntry(const TLinkedObject* plan, int entry) {
    // Called only for a selected entry. A plan with a single entry keeps it, so remove is off
    // there.
    return plan != nullptr && entry < plan->Count() && plan->Count() >= 2;
}

// On pages other than the four phase pages, or when the selection is out of its list, this gives
// null. MinusEnabled hands that null to CanDelete as it is.
TPhase* PagePhase(const TCommandState& state) {
    const TEditorSelection& selection = state.Selection;
    switch (state.Page) {
        case tsPhases:
            return selection.SelectedWorkPhase(state.Project);
        case tsGreenStreets:
            return selection.SelectedDispatcherPhase(state.Project);
        case tsCall1:
            return selection.SelectedCallPhase(state.Project, 1);
        case tsCall2:
            return selection.SelectedCallPhase(state.Project, 2);
        default:
            return nullptr;
    }
}

bool SignalRowSwitchable(const TCommandState& state) {
    // Grid rows are turned into direction rows: grid row 2 is direction row 0. Grid rows 0 and 1,
    // or a selection of -1, give a negative row and therefore false.
    const int row = state.Selection.SignalRow - TEditorSelection::kFirstSignalRow;
    const TDirectionList& directions = state.Project.Directions();
    if (row < 0 || row >= directions.RowCount()) return false;
    return directions.SignalByRow(row)->IsSwitchable();
}

bool CycleRowDeletable(const TCommandState& state) {
    // The same mapping with kFirstCycleRow, so grid row 5 is cycle 0. A cycle whose UseCount is
    // not zero cannot be removed.
    const int index = state.Selection.CyclesRow - TEditorSelection::kFirstCycleRow;
    const TCycles& cycles = state.Project.Cycles();
    return index >= 0 && index < cycles.CycleCount() && cycles.Cycles(index)->UseCount() == 0;
}

}  // namespace

bool PlusEnabled(const TCommandState& state) {
    const TEditorSelection& selection = state.Selection;
    const TPlans& plans = state.Project.Plans();
    switch (state.Page) {
        case tsControllers:
            // Adding a controller needs both the main window active and the MultiCascade switch.
            return state.MainWindowActive && state.Config.MultiCascade;
        case tsTrends:
        case tsCycles:
            return true;
        case tsPhases:
            // The work phase page also needs a selected work phase, while the dispatcher and call
            // pages need only room.
            return selection.SelectedWorkPhase(state.Project) != nullptr && HasRoomForPhase(state);
        case tsGreenStreets:
        case tsCall1:
        case tsCall2:
            return HasRoomForPhase(state);
        case tsDayPlans:
            // At least one day plan must exist. With no entry selected the add is allowed; with
            // one selected, the plan must accept an entry after it.
            return plans.DayPlanCount() >= 1 &&
                   (selection.DayPlanEntry < 0 ||
                    CanAddEntryAfter(SelectedDayPlan(state), selection.DayPlanEntry));
        case tsWeekPlans:
            if (plans.WeekPlanCount() < 1) return false;
            // With no week plan entry selected, the answer depends only on UseYearPlan.
            return selection.WeekPlanEntry < 0
                       ? state.Config.UseYearPlan
                       : CanAddEntryAfter(SelectedWeekPlan(state), selection.WeekPlanEntry);
        case tsYearPlan:
            return state.Config.UseYearPlan && selection.YearPlanEntry >= 0 &&
                   CanAddEntryAfter(&plans.YearPlan(), selection.YearPlanEntry);
        default:
            // Collisions, computed tacts and any unknown page.
            return false;
    }
}

bool MinusEnabled(const TCommandState& state) {
    const TEditorSelection& selection = state.Selection;
    const TPlans& plans = state.Project.Plans();
    switch (state.Page) {
        case tsControllers:
            return state.MainWindowActive && state.Config.MultiCascade && selection.Controller >= 0;
        case tsTrends:
            return SignalRowSwitchable(state);
        case tsPhases:
        case tsGreenStreets:
        case tsCall1:
        case tsCall2:
            return state.Project.Phases().CanDelete(PagePhase(state));
        case tsCycles:
            return CycleRowDeletable(state);
        case tsDayPlans:
            // With no entry selected the plan itself is the target: it needs a second plan left
            // and no uses. Otherwise the selected entry is the target.
            if (plans.DayPlanCount() < 1) return false;
            return selection.DayPlanEntry < 0
                       ? CanDeletePlan(SelectedDayPlan(state), plans.DayPlanCount())
                       : CanDeleteEntry(SelectedDayPlan(state), selection.DayPlanEntry);
        case tsWeekPlans:
            // There is no count check here. With no week plans SelectedWeekPlan is null, so both
            // branches give false.
            return selection.WeekPlanEntry < 0
                       ? state.Config.UseYearPlan &&
                             CanDeletePlan(SelectedWeekPlan(state), plans.WeekPlanCount())
                       : CanDeleteEntry(SelectedWeekPlan(state), selection.WeekPlanEntry);
        case tsYearPlan:
            // The year plan must keep at least one entry after the removal.
            return state.Config.UseYearPlan && selection.YearPlanEntry >= 0 &&
                   plans.YearPlan().Count() >= 2;
        default:
            return false;
    }
}

// Collisions, dispatcher, call and computed-tact pages get empty hints from the default case, as
// does the year plan page with no entry selected.
THints Hints(const TCommandState& state) {
    const TEditorSelection& selection = state.Selection;
    switch (state.Page) {
        case tsControllers:
            return {QStringLiteral("Новый контроллер"), QStringLiteral("Удалить контроллер")};
        case tsTrends:
            return {QStringLiteral("Новое направление"), QStringLiteral("Удалить направление")};
        case tsPhases:
            return {QStringLiteral("Новая фаза"), QStringLiteral("Удалить фазу")};
        case tsCycles:
            return {QStringLiteral("Новый цикл"), QStringLiteral("Удалить цикл")};
        case tsWeekPlans:
            if (selection.WeekPlanEntry < 0)
                return {QStringLiteral("Новый недельный план"),
                        QStringLiteral("Удалить недельный план")};
            return {QStringLiteral("Новая запись недельного плана"),
                    QStringLiteral("Удалить запись недельного плана")};
        case tsYearPlan:
            if (selection.YearPlanEntry < 0) return {};
            return {QStringLiteral("Новая запись годового плана"),
                    QStringLiteral("Удалить запись годового плана")};
        case tsDayPlans:
            if (selection.DayPlanEntry < 0)
                return {QStringLiteral("Новый суточный план"),
                        QStringLiteral("Удалить суточный план")};
            return {QStringLiteral("Новая запись суточного плана"),
                    QStringLiteral("Удалить запись суточного плана")};
        default:
            return {};
    }
}

}  // namespace CommandRules
