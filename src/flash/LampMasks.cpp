#include "flash/LampMasks.h"

#include <algorithm>
#include <bit>

uint32_t OwnOutputMask(const TController& controller, const TControllerOutput* output) {
    if (output == nullptr || &output->Controller() != &controller) return 0;
    return output->ModelOutput().Mask();
}

TLampMasks::TLampMasks(const TProject& project, const TController& controller)
    : states_(project.Directions()) {
    const TDirectionList& directions = project.Directions();
    slotMasks_.resize(static_cast<size_t>(directions.Count()));
    for (int d = 0; d < directions.Count(); ++d)
        for (int slot = 0; slot < kLampSlotCount; ++slot)
            slotMasks_[d][slot] = OwnOutputMask(controller, directions[d]->Output(slot));
    const size_t entries = static_cast<size_t>(states_.SignalCount() * kSignalStateCount);
    on_.resize(entries);
    flashing_.resize(entries);
    for (int s = 0; s < states_.SignalCount(); ++s) {
        const int kind = states_.Signal(s).Kind();
        const auto& lampMasks = slotMasks_[states_.DirectionOf(s)];
        if (std::all_of(lampMasks.begin(), lampMasks.end(),
                        [](uint32_t mask) { return mask == 0; }))
            continue;  // lights nothing of this controller
        for (int state = 0; state < kSignalStateCount; ++state) {
            on_[Entry(s, state)] =
                LampsMask(states_.DirectionOf(s), ZMRTypes::LampsOn(kind, state));
            flashing_[Entry(s, state)] =
                LampsMask(states_.DirectionOf(s), ZMRTypes::LampsFlashing(kind, state));
        }
    }
}

uint32_t TLampMasks::LampsMask(int direction, TLampSet lamps) const {
    uint32_t mask = 0;
    for (unsigned rest = lamps & ((1u << kLampSlotCount) - 1); rest != 0; rest &= rest - 1)
        mask |= slotMasks_[direction][std::countr_zero(rest)];
    return mask;
}

TTactMasks TLampMasks::Phase(const TPhase& phase, int step) {
    if (step < 0)
        for (const auto& [known, masks] : mainIntervals_)
            if (known == &phase) return masks;
    states_.SetPhase(phase);
    const std::vector<uint8_t>& states = states_.At(step);
    // A main interval flashes by the signal set alone: open or closed.
    const std::vector<uint8_t>& flashingStates = step < 0 ? states_.OpenStates() : states;
    uint32_t on = 0;
    uint32_t flashing = 0;
    for (int s = 0; s < states_.SignalCount(); ++s) {
        on |= on_[Entry(s, states[s])];
        flashing |= flashing_[Entry(s, flashingStates[s])];
    }
    const TTactMasks masks{on, on & ~flashing};
    if (step < 0) mainIntervals_.emplace_back(&phase, masks);
    return masks;
}

TTactMasks TLampMasks::FlashingYellow() const {
    uint32_t on = 0;
    for (int s = 0; s < states_.SignalCount(); ++s) on |= on_[Entry(s, ssYellowFlashingMode)];
    return {on, 0};
}

uint32_t TLampMasks::Monitoring(int slot, bool (TTrend::*flag)() const) const {
    uint32_t mask = 0;
    for (int s = 0; s < states_.SignalCount(); ++s)
        if ((states_.Signal(s).*flag)()) mask |= slotMasks_[states_.DirectionOf(s)][slot];
    return mask;
}
