#pragma once

#include "model/PhaseList.h"
#include "model/Project.h"

#include <vector>

// The inter-green time of an ordered pair of conflicting signal rows: the shortest time from
// the end of the first one's go state (1, 2 or 8) to the start of the second one's, over every
// transition the controller runs: the work and dispatcher lists round and round, each call list
// from the last work phase's copy to the first one's, and the way through the all-red phase.
// Every phase runs its Tmin, the shortest it can.
struct TInterGreen {
    int From = 0;  // signal rows
    int To = 0;
    int Seconds = -1;  // -1: the second row's go never follows the first one's
    TPhaseListKind List = TPhaseListKind::Work;
    int Phase = -1;  // index in the list of the phase whose transition gives the minimum
};

// One entry per ordered conflicting pair, by the first row, then the second.
std::vector<TInterGreen> InterGreenMatrix(const TProject& project);

// The phase list of a kind (the phase storage's look-up).
const TPhaseList& ListOfKind(const TProject& project, TPhaseListKind kind);
