/*
 * Carries out the phase and cycle page edits, finding the phase list by kind on every call. Call
 * lists hold a framing entry at each end. The call helpers keep new phases and returned selections
 * between those entries, switch call support on when a phase is added, and switch it off when none
 * is left. Other lists rely on the phase's own InsertAfter, Append and NeighbourForSelection.
 */
#include "editor/document/PhaseEdits.h"

#include "model/Project.h"

#include <algorithm>

namespace PhaseEdits {

TPhaseList& List(TProject& project, TPhaseListKind kind) {
    return project.Phases().List(kind);
}

const TPhaseList& List(const TProject& project, TPhaseListKind kind) {
    return project.Phases().List(kind);
}

namespace {

int AddCallPhaseAfter(TPhaseList& list, int index) {
    // The index is clamped to 0..Count() - 2. Thus -1 inserts right after the first framing entry,
    // and an index on the last framing entry inserts before it. A list of only the two frames uses
    // 0.
    const int after = std::clamp(index, 0, list.Count() - 2);
    TPhase* added = list[after]->InsertAfter();
    list.SetCallSupport(true);
    return list.IndexOf(added);
}

// The next call phase, else the previous one; the framing entries are never selected.
int RemoveCallPhase(TProject& project, TPhaseList& list, int index) {
    // Positions 0 and Count() - 1 are the framing entries. Nothing is removed for them, and -1 is
    // returned.
    if (index <= 0 || index >= list.Count() - 1) return -1;
    // Worked out before removal. With frames and call phases at 1 and 2 (Count() 4), removing
    // index 2 finds no next but a previous, and returns 1.
    const bool hasNext = index + 1 < list.Count() - 1;
    const bool hasPrevious = index - 1 > 0;
    list.RemovePhase(list[index]);
    if (hasNext) return index;
    if (hasPrevious) return index - 1;
    list.SetCallSupport(false);
    // Only device 1 has the quick call option, which goes off with its last call phase.
    if (list.Kind() == TPhaseListKind::Call1) project.SetImageOption(ioQuickCall, false);
    return -1;
}

}  // namespace

int AddPhaseAfter(TProject& project, TPhaseListKind kind, int index) {
    TPhaseList& list = List(project, kind);
    if (list.IsCallList()) return AddCallPhaseAfter(list, index);
    // Outside call lists, -1 appends.
    TPhase* added = index >= 0 ? list[index]->InsertAfter() : list.Append(true);
    return list.IndexOf(added);
}

int RemovePhase(TProject& project, TPhaseListKind kind, int index) {
    TPhaseList& list = List(project, kind);
    if (list.IsCallList()) return RemoveCallPhase(project, list, index);
    TPhase* phase = list[index];
    // The neighbour is taken before removal and its index looked up afterwards, since the removal
    // shifts positions.
    TPhase* neighbour = phase->NeighbourForSelection();
    list.RemovePhase(phase);
    return neighbour ? list.IndexOf(neighbour) : -1;
}

void ToggleSignal(TProject& project, TPhaseListKind kind, int index, int signalRow) {
    TPhase* phase = List(project, kind)[index];
    TTrend* signal = project.Directions().SignalByRow(signalRow);
    phase->SetOpen(signal, !phase->IsOpen(signal));
}

void SetTmin(TProject& project, TPhaseListKind kind, int index, int seconds) {
    List(project, kind)[index]->SetTmin(static_cast<uint8_t>(seconds));
}

void SetNumber(TProject& project, TPhaseListKind kind, int index, int number) {
    TPhaseList& list = List(project, kind);
    // A menu opened on a phase that has gone since numbers nothing.
    if (TPhaseStg::IsReservedNumber(number) || index >= list.Count()) return;
    list[index]->SetNumber(number);
}

void Normalise(TProject& project) {
    project.Phases().Normalise();
}

bool HasCallPhase(const TProject& project, int device) {
    // More than two entries means at least one phase between the framing entries.
    return project.Phases().CallList(device).Count() > 2;
}

void SetQuickCall(TProject& project, bool on) {
    // Asking for the quick call without a call phase in list 1 leaves it off.
    project.SetImageOption(ioQuickCall, on && HasCallPhase(project, 1));
}

void SetUseRedBlink(TProject& project, bool on) {
    project.SetImageOption(ioUseRedBlink, on);
}

int AddCycle(TProject& project) {
    project.NewCycle();
    // The new cycle is the last one, so its index is the count minus one.
    return project.CycleCount() - 1;
}

void RemoveCycle(TProject& project, int cycle) {
    project.DeleteCycle(cycle);
}

void SetDuration(TProject& project, int phase, int cycle, int seconds) {
    project.Phases().WorkList()[phase]->SetDuration(cycle, seconds);
}

void SetCycleName(TProject& project, int cycle, const QString& name) {
    project.Cycles().Cycles(cycle)->SetName(name);
}

}  // namespace PhaseEdits
