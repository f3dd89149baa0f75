#pragma once

#include "check/Finding.h"
#include "design/NormsProfile.h"
#include "model/Project.h"

#include <cstdint>
#include <vector>

// What the checks take from the configuration.
struct TCheckSettings {
    uint8_t YBTime = 1;        // for building the images
    bool UseYearPlan = false;  // week plans are chosen by the year plan
    int MinInterGreen = 3;     // seconds between conflicting go states below which to warn
    TNorms Norms;              // the norms of signal timing held to
};

// Every safety problem of a project, errors first, then warnings, then notes:
// - error: two conflicting signals both in a go state (1, 2 or 8) in one step of any phase list,
//   main steps and every step of the intermediate tacts alike;
// - warning: a signal in a go state while a conflicting one shows yellow (3) or red with yellow
// (7);
// - error: a conflicting signal's go state beginning in the very second another one's ends (an
//   inter-green time of 0); warning: an inter-green time below MinInterGreen;
// - error: a controller's image that cannot be built or does not fit its 1024-byte file;
// - warning: a lamp of a signal without an output, a controller none of whose outputs is used,
//   a work phase that opens no signal;
// - warning, in the area of the norms: a place where the project breaks a norm of signal timing
//   (NormFindings);
// - note: a cycle no day plan runs, a day plan no week plan runs, a week plan the year plan does
//   not run (with UseYearPlan), no conflict declared at all.
// Reads the project and changes nothing in it.
std::vector<TFinding> CheckProject(const TProject& project, const TCheckSettings& settings);
