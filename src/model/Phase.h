#pragma once

#include "model/IntegerList.h"
#include "model/Trends.h"

#include <cstdint>

class TPhaseList;
class TPhaseStg;

// One stable state of the intersection: the signals open in it, its minimum duration, its
// duration in each work cycle and its number, with the intermediate tact that leads from it to
// the next phase of its list.
class TPhase {
public:
    // A phase that takes a number gets the lowest free one (or none); end copies and the
    // special phases take none. Every tram's stop signal is open in a new phase.
    TPhase(TPhaseList& owner, bool takesNumber);
    // Releases the number it holds.
    ~TPhase();
    TPhase(const TPhase&) = delete;
    TPhase& operator=(const TPhase&) = delete;

    TPhaseList& Owner() const { return owner_; }

    uint8_t Tmin() const { return tmin_; }
    // Raises every cycle duration below the new minimum to it.
    void SetTmin(uint8_t value);

    const TSignalSet& Signals() const { return signals_; }
    bool IsOpen(const TTrend* signal) const { return signals_.Contains(signal); }
    void SetOpen(TTrend* signal, bool open);

    int DurationCount() const { return durations_.Count(); }
    int Duration(int cycle) const { return durations_[cycle]; }
    // Stores at least Tmin.
    void SetDuration(int cycle, int value);
    // The upper bound of Tmin: the smallest cycle duration, at most 255.
    int MinDuration() const;

    uint8_t Number() const { return number_; }
    // Takes a free number (0 releases the current one); a used number is refused.
    void SetNumber(int number);
    // Takes the number whether or not it is used, keeping the previous one marked used.
    void AssignNumber(int number);
    // Shows a number without using it up, as an end copy does.
    void MirrorNumber(int number) { number_ = static_cast<uint8_t>(number); }
    // Runs a direction's FixPhaseSet on this phase's signals.
    void FixSignals(const TTrendGroup& direction) { direction.FixPhaseSet(signals_); }
    // Closes every signal of a direction that is leaving the project; nothing is recomputed.
    void CloseSignals(const TTrendGroup& direction);

    // Signal set, Tmin and cycle durations of the other phase; not its number.
    void CopyFrom(const TPhase& other);
    // A new phase after this one, copied from the phase that follows it (or from this one when
    // it is the last).
    TPhase* InsertAfter();
    // The phase to select once this one is deleted, or nullptr.
    TPhase* NeighbourForSelection() const;

    // The intermediate tact to the next phase of the list: its ascending step boundaries.
    const TIntegerList& Boundaries() const { return boundaries_; }
    int TactStepCount() const { return boundaries_.Count(); }
    // L: the length of the whole tact.
    int TactLength() const;
    // The length of tact step j, 1 <= j <= k.
    int TactStepLength(int step) const;
    // The state of a signal in the main step (a = -1) or tact step a (0 .. k-1).
    int SignalStateAt(const TTrend& signal, int tactStep) const;
    // The phase whose signals the intermediate tact leads to.
    const TPhase& NextPhase() const;

    // Maintained by the phase storage as cycles come and go, and by the tact computation.
    void AppendDuration(int value) { durations_.Add(value); }
    void DeleteDuration(int cycle) { durations_.Delete(cycle); }
    void ComputeBoundaries(const TPhase& next);

private:
    TPhaseStg& Storage() const;

    TPhaseList& owner_;
    uint8_t tmin_ = 1;
    TSignalSet signals_;
    TIntegerList boundaries_;
    TIntegerList durations_;
    uint8_t number_ = 0;
    // End copies and special phases only show numbers; they never release one.
    bool ownsNumber_;
};
