/*
 * A phase holds the set of signals it opens, a minimum duration tmin_, one duration per cycle, and
 * sorted unique tact boundaries. Construction takes a free number from storage, fills durations
 * for each cycle when the owner keeps them, and lets storage fix the signal set. Changing tmin or
 * an open signal calls Storage().RecomputeAll(). ComputeBoundaries fills the boundaries against
 * the next phase; TactLength, TactStepLength and SignalStateAt read them counting steps from the
 * end.
 */
#include "model/Phase.h"

#include "model/PhaseList.h"
#include "model/PhaseStg.h"
#include "model/Project.h"

#include <algorithm>

TPhase::TPhase(TPhaseList& owner, bool takesNumber) : owner_(owner), ownsNumber_(takesNumber) {
    // The flags are set before anything is added, so the boundaries stay unique and ascending.
    boundaries_.SetAllowDuplicates(false);
    boundaries_.SetSorted(true);
    if (takesNumber) AssignNumber(Storage().LowestFreeNumber());
    if (owner.KeepsCycleDurations())
        for (int c = 0; c < Storage().Project().CycleCount(); ++c) durations_.Add(tmin_);
    Storage().FixPhaseSet(signals_);
}

TPhase::~TPhase() {
    // Only a phase that took a number gives it back.
    if (ownsNumber_) Storage().ReleaseNumber(number_);
}

TPhaseStg& TPhase::Storage() const { return owner_.Storage(); }

void TPhase::SetTmin(uint8_t value) {
    tmin_ = value;
    // Raises each cycle's duration to the new minimum: tmin 7 lifts 5 to 7 and leaves 9.
    for (int c = 0; c < durations_.Count(); ++c)
        if (durations_[c] < value) durations_.Put(c, value);
    Storage().RecomputeAll();
}

void TPhase::SetOpen(TTrend* signal, bool open) {
    if (open)
        signals_.Add(signal);
    else
        signals_.Remove(signal);
    // The derived signals of every other direction already agree with the set: only this
    // signal's direction can have to change its own.
    signal->Group().FixPhaseSet(signals_);
    Storage().RecomputeAll();
}

void TPhase::CloseSignals(const TTrendGroup& direction) {
    for (int i = 0; i < direction.SignalCount(); ++i) signals_.Remove(direction.Signals(i));
}

// Values below tmin_ are raised to it.
void TPhase::SetDuration(int cycle, int value) { durations_.Put(cycle, std::max<int>(value, tmin_)); }

int TPhase::MinDuration() const {
    // With no durations, 255 is returned.
    int smallest = 255;
    for (int32_t duration : durations_) smallest = std::min<int>(smallest, duration);
    return smallest;
}

void TPhase::SetNumber(int number) {
    // Out-of-range or unchanged numbers are ignored; 0 skips the in-use check.
    if (number < 0 || number > TPhaseStg::kMaxNumber || number == number_) return;
    if (number != 0 && Storage().IsNumberUsed(number)) return;
    // The old number is released before the new one is assigned.
    if (ownsNumber_) Storage().ReleaseNumber(number_);
    AssignNumber(number);
    if (&owner_ == &Storage().WorkList()) Storage().WorkPhaseNumberChanged(*this);
}

void TPhase::AssignNumber(int number) {
    number_ = static_cast<uint8_t>(number);
    if (number > 0) Storage().UseNumber(number);
}

void TPhase::CopyFrom(const TPhase& other) {
    if (&other == this) return;
    signals_.Clear();
    for (TTrend* signal : other.signals_) signals_.Add(signal);
    tmin_ = other.tmin_;
    durations_.Clear();
    for (int32_t duration : other.durations_) durations_.Add(duration);
}

// When this phase is not in its owner, IndexOf gives -1 and the new phase goes first.
TPhase* TPhase::InsertAfter() { return owner_.AddPhase(owner_.IndexOf(this) + 1, true); }

TPhase* TPhase::NeighbourForSelection() const {
    const int index = owner_.IndexOf(this);
    if (index < 0 || owner_.Count() == 1) return nullptr;
    // The last phase yields the previous one, any other the next; null for a lone phase or one not
    // in its owner.
    return index == owner_.Count() - 1 ? owner_[index - 1] : owner_[index + 1];
}

int TPhase::TactLength() const { return boundaries_.IsEmpty() ? 0 : boundaries_[boundaries_.Count() - 1]; }

int TPhase::TactStepLength(int step) const {
    const int k = boundaries_.Count();
    // Steps count from the end. With boundaries {3,5,8}, step 0 gives 8-5=3 and step 2 gives
    // 3-0=3.
    const int begins = k - step;
    return boundaries_[begins] - (begins > 0 ? boundaries_[begins - 1] : 0);
}

const TPhase& TPhase::NextPhase() const {
    const int index = owner_.IndexOf(this);
    if (index < 0) throw Exception(QStringLiteral("Phase have no owner"));
    // After the last phase the cycle wraps to the first.
    return *owner_[(index + 1) % owner_.Count()];
}

int TPhase::SignalStateAt(const TTrend& signal, int tactStep) const {
    const TPhase& next = NextPhase();
    const TTrendGroup& direction = signal.Group();
    // A negative step asks for the state with this phase's set as both the current and the next
    // set.
    if (tactStep < 0) return direction.SignalState(signal, -1, signals_, signals_);
    const int t = boundaries_[boundaries_.Count() - 1 - tactStep];
    return direction.SignalState(signal, t, signals_, next.signals_);
}

void TPhase::ComputeBoundaries(const TPhase& next) {
    static constexpr int kClosingStates[] = {ssGreenFlashing, ssYellow, ssLeadingRed};
    static constexpr int kOpeningStates[] = {ssRedYellow, ssLeadingGreen};
    boundaries_.Clear();
    // Every signal a phase opens belongs to a direction of the project (a leaving direction's
    // signals are closed first), so the signals that change are those of the two sets' difference.
    signals_.ForEachDifference(next.signals_, [&](const TTrend* signal, bool openHere) {
        auto addTimes = [&](const auto& states) {
            for (int state : states)
                if (signal->IsValidState(state)) boundaries_.Add(signal->TactTime(state));
        };
        // A signal open here and closed next contributes its closing times; one opening next
        // contributes its opening times.
        if (openHere)
            addTimes(kClosingStates);
        else
            addTimes(kOpeningStates);
    });
    // A time of 0 is the phase's start, not a boundary.
    if (!boundaries_.IsEmpty() && boundaries_[0] == 0) boundaries_.Delete(0);
}
