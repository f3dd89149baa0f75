#pragma once

#include <QString>

class TPhaseList;
class TProject;

// The phase list and the cycle a command draws or exports, from its --list and --cycle
// options.
struct TCycleChoice {
    const TPhaseList* List = nullptr;
    int Cycle = -1;     // index in the cycles list, -1 for every phase's Tmin
    QString CycleName;  // the cycle's own name, or "Tmin"
    QString ListName;   // "work", "call1" or "call2"

    // `cycle` counts the work cycles from 1 in the order of the cycles grid; empty runs Tmin.
    // `list` is "work" (also when empty), "call1" or "call2". Throws Exception with the
    // command-line tool's text when either is not in the project.
    static TCycleChoice From(const TProject& project, const QString& cycle, const QString& list);
};
