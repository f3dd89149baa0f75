#pragma once

#include "model/Project.h"
#include "model/StepStates.h"

#include <array>
#include <cstdint>
#include <exception>
#include <map>
#include <vector>

// The outputs lit by a tact record, as the controller's output bits.
struct TTactMasks {
    uint32_t On = 0;      // lit, steady or flashing
    uint32_t Steady = 0;  // lit and not flashing
};

// The mask of an output when it belongs to the controller, else 0: an image holds only the
// bits of its own controller.
uint32_t OwnOutputMask(const TController& controller, const TControllerOutput* output);

// The output masks of the lamps of every controller of a project, put together in one pass
// over the signals. Each bound output's mask is asked of its model plug-in once; each signal's
// lamps in each state are put together once per controller driving them, so a record costs a
// table look-up per lit signal for all controllers at once, and a signal no controller drives
// costs nothing.
class TLampMasks {
public:
    explicit TLampMasks(const TProject& project);

    // What a controller's plug-in raised when asked for a mask (nullptr when nothing): that
    // controller's image cannot be built, the others can.
    std::exception_ptr Error(int controller) const { return errors_[controller]; }

    // The lamps of a phase's main interval (step -1) or of one of its intermediate-tact steps,
    // by controller index. Each step is put together once for all controllers (fastest when the
    // steps of one phase are asked one after another) and kept while this object lives.
    const std::vector<TTactMasks>& Phase(const TPhase& phase, int step);
    // Every signal in the yellow-flashing state; nothing of it is steady.
    TTactMasks FlashingYellow(int controller) const { return {flashingYellow_[controller], 0}; }
    // The green (red) lamps of every signal whose green (red) monitoring is on.
    uint32_t GreenMonitoring(int controller) const { return greenMonitoring_[controller]; }
    uint32_t RedMonitoring(int controller) const { return redMonitoring_[controller]; }

private:
    // A signal's lamps that belong to one controller, by state.
    struct TLitSignal {
        int Signal = 0;
        int Controller = 0;
        std::array<uint32_t, kSignalStateCount> On{};
        std::array<uint32_t, kSignalStateCount> Flashing{};
    };
    using TSlotMasks = std::array<uint32_t, kLampSlotCount>;

    // The masks of a direction's slots by controller; a controller whose plug-in fails gets
    // its error and no masks.
    std::map<int, TSlotMasks> DirectionMasks(const TTrendGroup& direction);
    void AddSignal(int signal, int controller, const TSlotMasks& outputs);
    static uint32_t LampsMask(const TSlotMasks& outputs, TLampSet lamps);

    const TControllerList& controllers_;
    TStepStates states_;
    std::vector<TLitSignal> lit_;
    std::vector<std::exception_ptr> errors_;
    std::vector<uint32_t> flashingYellow_;
    std::vector<uint32_t> greenMonitoring_;
    std::vector<uint32_t> redMonitoring_;
    // The steps already put together: every controller's image and the phase table ask them.
    std::map<std::pair<const TPhase*, int>, std::vector<TTactMasks>> steps_;
};
