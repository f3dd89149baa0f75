/*
 * Precomputes, for each controller of the project, which output bits each signal's lamps light and
 * flash in every state, then answers, per phase and step, which bits each controller shows lit and
 * steady. The constructor walks the directions, groups each direction's slot masks by controller
 * through DirectionMasks, and records one TLitSignal per signal and controller through AddSignal.
 * Along the way it collects each controller's flashing-yellow and monitoring masks. Phase gets the
 * signal states from states_ and caches its answer per phase and step. When reading a controller's
 * output mask throws, the exception is kept in errors_ and that controller gets no masks from any
 * later direction.
 */
#include "flash/LampMasks.h"

#include <bit>

// Returns 0 for a null output or an output on another controller, so callers can OR the results
// freely.
uint32_t OwnOutputMask(const TController& controller, const TControllerOutput* output) {
    if (output == nullptr || &output->Controller() != &controller) return 0;
    return output->ModelOutput().Mask();
}

TLampMasks::TLampMasks(const TProject& project)
    : controllers_(project.Controllers()),
      states_(project.Directions()),
      errors_(static_cast<size_t>(controllers_.Count())),
      flashingYellow_(errors_.size()),
      greenMonitoring_(errors_.size()),
      redMonitoring_(errors_.size()) {
    const TDirectionList& directions = project.Directions();
    std::vector<int> lit;
    // Signals are numbered across all directions in order; this is the index AddSignal passes to
    // states_.Signal.
    int signal = 0;
    for (int d = 0; d < directions.Count(); ++d) {
        const TTrendGroup& direction = *directions[d];
        const std::map<int, TSlotMasks> byController = DirectionMasks(direction);
        if (!byController.empty()) lit.push_back(d);
        for (int i = 0; i < direction.SignalCount(); ++i, ++signal)
            for (const auto& [controller, outputs] : byController)
                AddSignal(signal, controller, outputs);
    }
    // Only the states of directions that light something are ever looked at.
    states_.Restrict(std::move(lit));
}

std::map<int, TLampMasks::TSlotMasks> TLampMasks::DirectionMasks(const TTrendGroup& direction) {
    std::map<int, TSlotMasks> byController;
    for (int slot = 0; slot < kLampSlotCount; ++slot) {
        const TControllerOutput* output = direction.Output(slot);
        if (output == nullptr) continue;
        const int controller = controllers_.IndexOf(&output->Controller());
        // A controller that is not in the list, or that has already failed, is skipped. Once Mask
        // throws for a controller, the exception is kept and that controller gets nothing more.
        if (controller < 0 || errors_[controller]) continue;
        try {
            byController[controller][slot] = output->ModelOutput().Mask();
        } catch (...) {
            errors_[controller] = std::current_exception();
        }
    }
    // Drops any controller that failed within this direction, including the slots read before the
    // failure.
    std::erase_if(byController, [this](const auto& entry) { return bool(errors_[entry.first]); });
    return byController;
}

void TLampMasks::AddSignal(int signal, int controller, const TSlotMasks& outputs) {
    const TTrend& trend = states_.Signal(signal);
    TLitSignal entry;
    entry.Signal = signal;
    entry.Controller = controller;
    for (int state = 0; state < kSignalStateCount; ++state) {
        entry.On[state] = LampsMask(outputs, ZMRTypes::LampsOn(trend.Kind(), state));
        entry.Flashing[state] = LampsMask(outputs, ZMRTypes::LampsFlashing(trend.Kind(), state));
    }
    // Each controller's flashing-yellow and monitoring masks are the OR over all of its signals.
    flashingYellow_[controller] |= entry.On[ssYellowFlashingMode];
    if (trend.GreenMonitoring()) greenMonitoring_[controller] |= outputs[lsGreen];
    if (trend.RedMonitoring()) redMonitoring_[controller] |= outputs[lsRed];
    lit_.push_back(entry);
}

uint32_t TLampMasks::LampsMask(const TSlotMasks& outputs, TLampSet lamps) {
    uint32_t mask = 0;
    // Visits only the set bits within the slot range, because `rest &= rest - 1` clears the lowest
    // set bit. For example, lamps 0b101 reads slots 0 and 2.
    for (unsigned rest = lamps & ((1u << kLampSlotCount) - 1); rest != 0; rest &= rest - 1)
        mask |= outputs[std::countr_zero(rest)];
    return mask;
}

const std::vector<TTactMasks>& TLampMasks::Phase(const TPhase& phase, int step) {
    // A cached answer skips states_, so states_ may still hold another phase afterwards.
    const auto known = steps_.find({&phase, step});
    if (known != steps_.end()) return known->second;
    states_.SetPhase(phase);
    const std::vector<uint8_t>& states = states_.At(step);
    // A main interval flashes by the signal set alone: open or closed.
    const std::vector<uint8_t>& flashingStates = step < 0 ? states_.OpenStates() : states;
    std::vector<TTactMasks> masks(errors_.size());
    std::vector<uint32_t> flashing(errors_.size());
    for (const TLitSignal& entry : lit_) {
        masks[entry.Controller].On |= entry.On[states[entry.Signal]];
        flashing[entry.Controller] |= entry.Flashing[flashingStates[entry.Signal]];
    }
    for (size_t c = 0; c < masks.size(); ++c) masks[c].Steady = masks[c].On & ~flashing[c];
    // The result is stored in steps_ and returned from there.
    return steps_.emplace(std::make_pair(&phase, step), std::move(masks)).first->second;
}
