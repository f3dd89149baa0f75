#pragma once

#include "model/Project.h"

#include <array>
#include <cstdint>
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
// plug-in once per image, not once per record.
class TLampMasks {
public:
    TLampMasks(const TProject& project, const TController& controller);

    // The lamps of a phase's main interval (step -1) or of one of its intermediate-tact steps.
    TTactMasks Phase(const TPhase& phase, int step) const;
    // Every signal in the yellow-flashing state; nothing of it is steady.
    TTactMasks FlashingYellow() const;
    // The green (red) lamps of every signal whose green (red) monitoring is on.
    uint32_t GreenMonitoring() const { return Monitoring(lsGreen, &TTrend::GreenMonitoring); }
    uint32_t RedMonitoring() const { return Monitoring(lsRed, &TTrend::RedMonitoring); }

private:
    uint32_t LampsMask(int direction, TLampSet lamps) const;
    uint32_t Monitoring(int slot, bool (TTrend::*flag)() const) const;

    const TDirectionList& directions_;
    // By direction index and lamp slot.
    std::vector<std::array<uint32_t, kLampSlotCount>> slotMasks_;
};
