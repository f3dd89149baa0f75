#pragma once

class TPhase;
class TPhaseList;
class TProject;

// What the user has selected on the pages; not saved with the project. Rows and columns are
// those of the grids (signal rows start at row 2, cycle rows at row 5), -1 meaning none; phases
// are positions in their lists and plan selections indexes into the model's lists, so that a
// selection outlives the project object it was made on (undo and redo replace it).
struct TEditorSelection {
    int SignalRow = -1;     // dgTrends and dgTProms
    int TrendsColumn = -1;  // highlighted in dgTrends
    int TPromsColumn = -1;  // highlighted in dgTProms
    int PhasesColumn = 1;   // dgPhases
    int PhasesRow = -1;
    int DispatcherColumn = -1;  // dgGreenStreets
    int DispatcherRow = -1;
    int Call1Column = -1;  // dgCall1
    int Call1Row = -1;
    int Call2Column = -1;  // dgCall2
    int Call2Row = -1;
    int CyclesColumn = 1;  // dgCycles
    int CyclesRow = -1;
    int WorkPhase = -1;        // in the work list
    int CyclesGridPhase = -1;  // in the work list
    int DispatcherPhase = -1;  // in the dispatcher list
    int Call1Phase = -1;       // in call list 1, its framing entries counted
    int Call2Phase = -1;       // in call list 2
    int DayPlan = -1;
    int DayPlanEntry = -1;
    int WeekPlan = -1;
    int WeekPlanEntry = -1;
    int YearPlanEntry = -1;
    int Controller = -1;
    bool Expanded = false;  // intermediate tacts shown one column per step

    static constexpr int kFirstSignalRow = 2;
    static constexpr int kFirstCycleRow = 5;

    // The selection of a new project: the first work phase selected on the work phase and
    // cycles pages, nothing else.
    void Reset(const TProject& project);
    // The project was replaced by another state of itself (undo, redo): every selection whose
    // row, phase, cycle, plan or controller no longer exists falls back to the nearest one that
    // does (the last of its list, none when the list is empty), the rest is kept. A call phase
    // never rests on a framing entry.
    void Revalidate(const TProject& project);

    // The selected phases, none when their position is not in the list.
    TPhase* SelectedWorkPhase(const TProject& project) const;
    TPhase* SelectedCyclesGridPhase(const TProject& project) const;
    TPhase* SelectedDispatcherPhase(const TProject& project) const;
    // Of a call device (1 or 2).
    TPhase* SelectedCallPhase(const TProject& project, int device) const;

    static TPhase* PhaseAt(const TPhaseList& list, int index);
};
