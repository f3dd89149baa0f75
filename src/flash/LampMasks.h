#pragma once

#include "model/Project.h"
#include "model/StepStates.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// The outputs lit by a tact record, as the controller's output bits.
struct TTactMasks {
    uint32_t On = 0;      // lit, steady or flashing
    uint32_t Steady = 0;  // lit and not flashing
};

// The mask of an output when it belongs to the controller, else 0: an image holds only the
// bits of its own controller.
uint32_t OwnOutputMask(const TController& controller, const TControllerOutput* output);

// The output masks of one controller's lamps. Each bound output's mask is asked of its model
// plug-in once per image; each signal's lamps in each state are put together once, so a record
// costs a table look-up per signal.
class TLampMasks {
public:
    TLampMasks(const TProject& project, const TController& controller);

    // The lamps of a phase's main interval (step -1) or of one of its intermediate-tact steps.
    // Fastest when the steps of one phase are asked one after another.
    TTactMasks Phase(const TPhase& phase, int step);
    // Every signal in the yellow-flashing state; nothing of it is steady.
    TTactMasks FlashingYellow() const;
    // The green (red) lamps of every signal whose green (red) monitoring is on.
    uint32_t GreenMonitoring() const { return Monitoring(lsGreen, &TTrend::GreenMonitoring); }
    uint32_t RedMonitoring() const { return Monitoring(lsRed, &TTrend::RedMonitoring); }

private:
    // The outputs of a direction's lamps.
    uint32_t LampsMask(int direction, TLampSet lamps) const;
    uint32_t Monitoring(int slot, bool (TTrend::*flag)() const) const;
    size_t Entry(int signal, int state) const {
        return static_cast<size_t>(signal * kSignalStateCount + state);
    }

    TStepStates states_;
    // By direction index and lamp slot.
    std::vector<std::array<uint32_t, kLampSlotCount>> slotMasks_;
    // By signal number and state: the outputs lit and the outputs flashing.
    std::vector<uint32_t> on_;
    std::vector<uint32_t> flashing_;
    // The main intervals already put together: the phase table asks them again.
    std::vector<std::pair<const TPhase*, TTactMasks>> mainIntervals_;
};
