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
// returns the new phase's index. In a call list the phase goes between the framing entries
// (right after the first one when index is -1), and the first call phase switches the call
// device on.
int AddPhaseAfter(TProject& project, TPhaseListKind kind, int index);
// Removes the phase at index; returns the index its neighbour has afterwards, or -1. A call
// list's neighbour is another call phase, never a framing entry; when no call phase is left
// the call device is switched off (its direction, rows and scheme objects go).
int RemovePhase(TProject& project, TPhaseListKind kind, int index);

// Opens the signal of the row in the phase when it is closed there, closes it when open.
void ToggleSignal(TProject& project, TPhaseListKind kind, int index, int signalRow);
void SetTmin(TProject& project, TPhaseListKind kind, int index, int seconds);
// A number another phase holds, or a reserved one, is refused and nothing changes.
void SetNumber(TProject& project, TPhaseListKind kind, int index, int number);
void Normalise(TProject& project);

// Whether a call list holds a call phase between its framing entries.
bool HasCallPhase(const TProject& project, int device);
// The quick call into device 1 exists only with a call phase there: without one it stays off
// (as a file read without one has it), so the option and the file never disagree.
void SetQuickCall(TProject& project, bool on);
void SetUseRedBlink(TProject& project, bool on);

// Appends a work cycle and returns its index.
int AddCycle(TProject& project);
// Refused (nothing deleted) while a day plan runs the cycle.
void RemoveCycle(TProject& project, int cycle);
void SetDuration(TProject& project, int phase, int cycle, int seconds);
void SetCycleName(TProject& project, int cycle, const QString& name);

}  // namespace PhaseEdits
