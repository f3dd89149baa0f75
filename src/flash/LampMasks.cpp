#include "flash/LampMasks.h"

uint32_t OwnOutputMask(const TController& controller, const TControllerOutput* output) {
    if (output == nullptr || &output->Controller() != &controller) return 0;
    return output->ModelOutput().Mask();
}

TLampMasks::TLampMasks(const TProject& project, const TController& controller)
    : directions_(project.Directions()) {
    slotMasks_.resize(static_cast<size_t>(directions_.Count()));
    for (int d = 0; d < directions_.Count(); ++d)
        for (int slot = 0; slot < kLampSlotCount; ++slot)
            slotMasks_[d][slot] = OwnOutputMask(controller, directions_[d]->Output(slot));
}

uint32_t TLampMasks::LampsMask(int direction, TLampSet lamps) const {
    uint32_t mask = 0;
    for (int slot = 0; slot < kLampSlotCount; ++slot)
        if (ZMRTypes::SlotInSet(lamps, slot)) mask |= slotMasks_[direction][slot];
    return mask;
}

TTactMasks TLampMasks::Phase(const TPhase& phase, int step) const {
    uint32_t on = 0;
    uint32_t flashing = 0;
    for (int d = 0; d < directions_.Count(); ++d) {
        const TTrendGroup& direction = *directions_[d];
        for (int i = 0; i < direction.SignalCount(); ++i) {
            const TTrend& signal = *direction.Signals(i);
            const int state = phase.SignalStateAt(signal, step);
            // A main interval flashes by the signal set alone: open or closed.
            const int flashingState =
                step < 0 ? (phase.IsOpen(&signal) ? ssExtraGreen : ssExtraRed) : state;
            on |= LampsMask(d, ZMRTypes::LampsOn(signal.Kind(), state));
            flashing |= LampsMask(d, ZMRTypes::LampsFlashing(signal.Kind(), flashingState));
        }
    }
    return {on, on & ~flashing};
}

TTactMasks TLampMasks::FlashingYellow() const {
    uint32_t on = 0;
    for (int d = 0; d < directions_.Count(); ++d) {
        const TTrendGroup& direction = *directions_[d];
        for (int i = 0; i < direction.SignalCount(); ++i)
            on |=
                LampsMask(d, ZMRTypes::LampsOn(direction.Signals(i)->Kind(), ssYellowFlashingMode));
    }
    return {on, 0};
}

uint32_t TLampMasks::Monitoring(int slot, bool (TTrend::*flag)() const) const {
    uint32_t mask = 0;
    for (int d = 0; d < directions_.Count(); ++d) {
        const TTrendGroup& direction = *directions_[d];
        for (int i = 0; i < direction.SignalCount(); ++i)
            if ((direction.Signals(i)->*flag)()) mask |= slotMasks_[d][slot];
    }
    return mask;
}
