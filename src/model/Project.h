#pragma once

#include "model/Controllers.h"
#include "model/PhaseStg.h"
#include "model/Trends.h"

#include <QString>
#include <cstdint>

// Bits of the image options byte.
enum TImageOption : uint8_t {
    ioUseRedBlink = 1 << 0,
    ioQuickStart = 1 << 1,
    ioQuickCall = 1 << 2,
    ioCalcTProm = 1 << 3,
};

// One project: one signal-controlled intersection with everything that belongs to it. Its
// hooks connect the directions to the phases.
class TProject {
public:
    TProject();
    ~TProject();
    TProject(const TProject&) = delete;
    TProject& operator=(const TProject&) = delete;

    TControllerList& Controllers() { return controllers_; }
    const TControllerList& Controllers() const { return controllers_; }
    TDirectionList& Directions() { return directions_; }
    const TDirectionList& Directions() const { return directions_; }
    TPhaseStg& Phases() { return phases_; }
    const TPhaseStg& Phases() const { return phases_; }

    int CycleCount() const { return 0; }

    // A direction was added (before it joins the directions list) or is being removed (after
    // it left it).
    void DirectionChanged(TTrendGroup& direction, bool added) {
        phases_.DirectionChanged(direction, added);
    }
    // A signal's tact time changed.
    void TactChanged() { phases_.RecomputeAll(); }
    void CallDeviceDestroyed(const TCall& call) { phases_.CallDeviceDestroyed(call); }

private:
    // Declared in this order so that the phases can look at the directions from the start.
    TControllerList controllers_;
    TDirectionList directions_;
    TPhaseStg phases_;
};
