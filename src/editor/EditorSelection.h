#pragma once

class TPhase;
class TProject;

// What the user has selected on the pages; not saved with the project. Rows and columns are
// those of the grids (signal rows start at row 2, cycle rows at row 5), -1 meaning none; plan
// selections are indexes into the model's lists.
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
    TPhase* WorkPhase = nullptr;
    TPhase* CyclesGridPhase = nullptr;
    TPhase* DispatcherPhase = nullptr;
    TPhase* Call1Phase = nullptr;
    TPhase* Call2Phase = nullptr;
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
    // The selected call phase of a call device (1 or 2).
    TPhase* CallPhase(int device) const { return device == 1 ? Call1Phase : Call2Phase; }
};
