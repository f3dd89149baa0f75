/*
 * Gives every signal of the direction list a flat number and computes states into slices of
 * states_, each direction writing its signals from firstSignal_[d] onward. SetPhase turns the
 * phase's open signals into one bitmask per direction and fills the main-step states and
 * openStates_. At, for a tact step, collects the next phase's masks once per phase, records which
 * directions differ, and recomputes only those directions. Directions that are not restricted away
 * and not changing keep their main-step states in states_.
 */
#include "model/StepStates.h"

TStepStates::TStepStates(const TDirectionList& directions)
    : directions_(directions.begin(), directions.end()),
      open_(directions_.size()),
      openNext_(directions_.size()) {
    for (int d = 0; d < directions.Count(); ++d) {
        const TTrendGroup& direction = *directions[d];
        directionIndex_.emplace(&direction, d);
        // By default the states of every direction are computed.
        computed_.push_back(d);
        // The signals counted so far: for directions of 2 and 3 signals this gives 0 and 2.
        firstSignal_.push_back(SignalCount());
        for (int i = 0; i < direction.SignalCount(); ++i) {
            signals_.push_back(direction.Signals(i));
            directionOf_.push_back(d);
        }
    }
    states_.resize(signals_.size());
    openStates_.resize(signals_.size());
}

void TStepStates::Restrict(std::vector<int> directions) {
    computed_ = std::move(directions);
    phase_ = nullptr;
}

void TStepStates::Collect(const TPhase& phase, std::vector<TOpenSignals>& open) const {
    std::fill(open.begin(), open.end(), 0);
    for (const TTrend* signal : phase.Signals()) {
        const auto direction = directionIndex_.find(&signal->Group());
        // Signals of directions outside this list are skipped.
        if (direction == directionIndex_.end()) continue;
        const int index = signal->Group().IndexOfSignal(signal);
        // The bit number is the signal's index within its direction.
        open[direction->second] |= TOpenSignals(1) << index;
    }
}

void TStepStates::SetPhase(const TPhase& phase) {
    // For the same phase, everything is kept, including the next phase's masks; Restrict clears
    // phase_ so the next SetPhase recomputes.
    if (&phase == phase_) return;
    // Called before any member changes, so if it throws, the previous phase stays in effect.
    phase.NextPhase();  // a phase in no list has no steps to ask
    Collect(phase, open_);
    phase_ = &phase;
    nextCollected_ = false;
    for (int d : computed_)
        directions_[d]->SignalStates(-1, open_[d], open_[d], &states_[firstSignal_[d]]);
    for (int s = 0; s < SignalCount(); ++s) openStates_[s] = IsOpen(s) ? ssExtraGreen : ssExtraRed;
}

const std::vector<uint8_t>& TStepStates::At(int tactStep) {
    if (tactStep < 0) {
        // Only the directions a tact step may have changed.
        if (nextCollected_)
            for (int d : changing_)
                directions_[d]->SignalStates(-1, open_[d], open_[d], &states_[firstSignal_[d]]);
        return states_;
    }
    if (!nextCollected_) {
        Collect(phase_->NextPhase(), openNext_);
        changing_.clear();
        for (int d : computed_)
            if (open_[d] != openNext_[d]) changing_.push_back(d);
        nextCollected_ = true;
    }
    const TIntegerList& boundaries = phase_->Boundaries();
    // Tact steps count from the end of the boundaries: with 4 boundaries, step 0 reads
    // boundaries[3] and step 1 reads boundaries[2].
    const int t = boundaries[boundaries.Count() - 1 - tactStep];
    for (int d : changing_)
        directions_[d]->SignalStates(t, open_[d], openNext_[d], &states_[firstSignal_[d]]);
    return states_;
}
