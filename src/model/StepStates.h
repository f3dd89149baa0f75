#pragma once

#include "model/Phase.h"

#include <unordered_map>
#include <vector>

// The states of every signal of a project in one step of a phase at once, for walking all the
// steps of the phase lists (the flash image, the checks) without asking signal by signal. The
// signals are numbered direction by direction in list order, then in signal order; the numbers
// hold for one walk over a project that does not change meanwhile.
class TStepStates {
public:
    explicit TStepStates(const TDirectionList& directions);

    int SignalCount() const { return static_cast<int>(signals_.size()); }
    const TTrend& Signal(int index) const { return *signals_[index]; }
    int DirectionOf(int index) const { return directionOf_[index]; }

    // From now on only these directions (by index) get their states computed; the states of the
    // others are left as they were. For walks that look at a few signals only.
    void Restrict(std::vector<int> directions);

    // Moves to a phase: the signals open in it and in the phase its intermediate tact leads to.
    // "Phase have no owner" for a phase in no list.
    void SetPhase(const TPhase& phase);
    const TPhase* Phase() const { return phase_; }
    bool IsOpen(int signal) const { return IsIn(open_, signal); }
    // By signal number: 1 ("Доп. зеленый") for a signal open in the phase, 6 for a closed one.
    const std::vector<uint8_t>& OpenStates() const { return openStates_; }
    // The states, by signal number, in the phase's main step (-1) or in one of its tact steps
    // (0 .. TactStepCount() - 1), as TPhase::SignalStateAt gives them.
    const std::vector<uint8_t>& At(int tactStep);

private:
    void Collect(const TPhase& phase, std::vector<TOpenSignals>& open) const;
    bool IsIn(const std::vector<TOpenSignals>& open, int signal) const {
        const int d = directionOf_[signal];
        return (open[d] >> (signal - firstSignal_[d])) & 1;
    }

    std::vector<const TTrendGroup*> directions_;
    std::vector<const TTrend*> signals_;
    std::vector<int> directionOf_;  // by signal number
    std::vector<int> firstSignal_;  // by direction
    std::unordered_map<const TTrendGroup*, int> directionIndex_;
    std::vector<int> computed_;  // the directions whose states are computed
    const TPhase* phase_ = nullptr;
    std::vector<TOpenSignals> open_;  // by direction
    // Those of the next phase, collected once a tact step is asked.
    bool nextCollected_ = false;
    std::vector<TOpenSignals> openNext_;
    // The directions with a signal that opens or closes in the tact; the others keep the
    // states of the main step throughout.
    std::vector<int> changing_;
    std::vector<uint8_t> states_;
    std::vector<uint8_t> openStates_;
};
