#pragma once

#include "check/ProjectCheck.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// Program-wide settings read once from "ZMR-3.cfg" at start-up; never written back.
struct TConfig {
    bool MultiCascade = false;   // more than one controller per project
    bool UseYearPlan = false;    // the year-plan page, and more than one week plan
    bool UseCollisions = false;  // the conflicts page
    uint8_t AllRedTime = 3;      // all-red duration every new project starts with
    uint8_t YBTime = 1;          // duration of the flashing-yellow record of the flash image
    int MinInterGreen = 3;       // the safety check warns of shorter inter-green times
    TNorms Norms;                // the norms of signal timing the check holds the project to
    // Values of the file that could not be taken, each a message to show at start; the
    // default stood in for each.
    QStringList Problems;

    static constexpr const char* kFileName = "ZMR-3.cfg";

    TCheckSettings CheckSettings() const { return {YBTime, UseYearPlan, MinInterGreen, Norms}; }

    // Reads the file's section General. A switch is on when its key is present, whatever its
    // value; the two times keep the low eight bits of their integer values, and a time whose
    // low eight bits are 0 counts as absent. Then the section Norms: the profile named by
    // Profile (ODM when there is none), each key present in place of the profile's value, an
    // empty value turning its rule off.
    static TConfig Read(const QString& path);
};
