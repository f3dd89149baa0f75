#pragma once

#include "model/PhaseList.h"

#include <QString>

class TProject;

// The changes the phase and cycle pages make to a project, each addressed by positions so that
// it can run inside an edit of the document on whatever project object is current.
namespace PhaseEdits {

TPhaseList& List(TProject& project, TPhaseListKind kind);
const TPhaseList& List(const TProject& project, TPhaseListKind kind);

// A new phase after the one at index (appended, copied from the last, when index is -1);
// returns the new phase's index.
int AddPhaseAfter(TProject& project, TPhaseListKind kind, int index);
// Removes the phase at index; returns the index its neighbour has afterwards, or -1.
int RemovePhase(TProject& project, TPhaseListKind kind, int index);

// Opens the signal of the row in the phase when it is closed there, closes it when open.
void ToggleSignal(TProject& project, TPhaseListKind kind, int index, int signalRow);
void SetTmin(TProject& project, TPhaseListKind kind, int index, int seconds);
// A number another phase holds, or a reserved one, is refused and nothing changes.
void SetNumber(TProject& project, TPhaseListKind kind, int index, int number);
void Normalise(TProject& project);

// Appends a work cycle and returns its index.
int AddCycle(TProject& project);
// Refused (nothing deleted) while a day plan runs the cycle.
void RemoveCycle(TProject& project, int cycle);
void SetDuration(TProject& project, int phase, int cycle, int seconds);
void SetCycleName(TProject& project, int cycle, const QString& name);

}  // namespace PhaseEdits
