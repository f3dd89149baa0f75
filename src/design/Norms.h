#pragma once

#include "design/NormsProfile.h"
#include "model/PhaseList.h"

#include <QString>
#include <utility>
#include <vector>

class TProject;

enum class TNormRule {
    Yellow,             // a vehicle signal's yellow differs from the norm
    RedYellowMax,       // its red with yellow is longer
    GreenFlashing,      // its green flashing differs
    MinMainTact,        // a phase opening a vehicle row has a shorter main tact
    PedestrianGreen,    // a pedestrian green is too short for its crossing
    PedestrianWaitMax,  // a pedestrian red lasts longer
    CycleMin,           // a work cycle is shorter
    CycleMax,           // a work cycle is longer
};

// What the norms need to know of a signal row beyond its timing.
struct TNormRowInput {
    double CrossingLength = 0;  // m, of a pedestrian crossing; 0: not known, its green unchecked
    int DesignSpeed = 0;        // km/h; 0: the default of the row's kind
};

// The design speed of a row whose design data gives none: 40 km/h for a tram signal, 50 km/h
// for any other.
int DefaultDesignSpeed(int kind);

// The inputs of every signal row, by row, from the project's design data: what is not given
// there stays 0.
std::vector<TNormRowInput> NormRowInputs(const TProject& project);

// One place where the project breaks a norm.
struct TNormResult {
    TNormRule Rule = TNormRule::Yellow;
    QString Key;  // the configuration key of the value held to
    int Row = -1;  // signal row
    TPhaseListKind List = TPhaseListKind::Work;
    int Phase = -1;  // index in its list
    int Cycle = -1;  // the cycle; for a main tact -1, as its Tmin is the value found
    int Found = 0;   // seconds
    double Norm = 0;  // seconds the rule asks for (the least, the most or the exact time)
    int Speed = 0;    // km/h: the design speed a yellow is held to
    double CrossingLength = 0;                   // m: a pedestrian green
    std::vector<std::pair<int, int>> ShortCycles;  // a main tact: the cycles and durations below
};

// The rows' vehicle signals, the phases that open vehicle rows, the pedestrian rows in each work
// cycle and the work cycles against the norms. `rows` holds an input per signal row (a missing
// one counts as all 0). A pedestrian row's green and red are its stretches of go states (1, 2
// and 8) and of the others on the work list's timeline of each cycle, the end of the cycle
// joined to its start; a pedestrian row is held to the cycle where it is worst. Results come by
// row, then by phase (work, dispatcher, call phases), then by cycle.
std::vector<TNormResult> EvaluateNorms(const TProject& project, const TNorms& norms,
                                       const std::vector<TNormRowInput>& rows);
