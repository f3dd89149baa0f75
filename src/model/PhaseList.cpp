/*
 * Holds one phase list and treats it as a ring in which the last phase's intermediate tact leads
 * back to the first. Adding or removing a phase recomputes every phase's tact boundaries toward
 * its successor and then calls OnChange; the storage sets OnChange on the work list only, to
 * refresh the end copies. Every step query goes through LocateStep, which walks the phases
 * counting each main step plus its tact steps, so indices, titles, lengths and start times agree
 * in expanded and collapsed views. Call-device support adds or removes a call direction in the
 * project's direction list.
 */
#include "model/PhaseList.h"

#include "model/Limits.h"
#include "model/PhaseStg.h"
#include "model/Project.h"

TPhaseList::TPhaseList(TPhaseStg& storage, TPhaseListKind kind) : storage_(storage), kind_(kind) {}

bool TPhaseList::KeepsCycleDurations() const {
    return kind_ == TPhaseListKind::Work || IsCallList();
}

TPhase* TPhaseList::AddPhase(int index, bool copy, bool takesNumber) {
    // The phase numbers block of the file holds one number per numbered phase, 32 at most.
    if (takesNumber && kind_ != TPhaseListKind::Special)
        CheckLimit(storage_.TotalPhaseCount(), TPhaseStg::kMaxNumber, QStringLiteral("фаз"));
    auto created = std::make_unique<TPhase>(*this, takesNumber);
    TPhase* phase = created.get();
    const TPhase* source = nullptr;
    // Appended: the source is the old last phase, read before the new one joins. Inserted: the
    // phase that was at index has moved to index + 1, so that is the source.
    if (index >= Count()) {
        if (copy) source = Last();
        phases_.Add(std::move(created));
    } else {
        phases_.Insert(index, std::move(created));
        if (copy) source = phases_[index + 1];
    }
    if (source != nullptr) phase->CopyFrom(*source);
    // The phase before the new one now leads to a different phase, so the whole ring is redone;
    // this does nothing while the storage is updating.
    Recompute();
    if (OnChange) OnChange();
    return phase;
}

void TPhaseList::RemovePhase(TPhase* phase) {
    // A phase not in this list gives a negative result; nothing is recomputed or signalled then.
    if (phases_.Remove(phase) < 0) return;
    Recompute();
    if (OnChange) OnChange();
}

// The first phase with that number; 0 matches the first phase without a number.
TPhase* TPhaseList::FindByNumber(int number) const {
    for (TPhase* phase : phases_)
        if (phase->Number() == number) return phase;
    return nullptr;
}

void TPhaseList::SetCallSupport(bool on) {
    // Setting the current state again is a no-op, so a second "on" adds no second call direction.
    if (on == HasCallSupport()) return;
    TDirectionList& directions = storage_.Project().Directions();
    if (on) {
        directions.AddDirection(skCall);
        // The new device is taken as the last entry of the direction list.
        callDevice_ = static_cast<TCall*>(directions.Last());
    } else {
        directions.Remove(callDevice_);  // its destructor makes this list forget it
        callDevice_ = nullptr;
    }
}

void TPhaseList::SetCallDevice(TCall* call) {
    // Any device this list created is deleted first, so the adopted one replaces it.
    SetCallSupport(false);
    callDevice_ = call;
}

void TPhaseList::Recompute() {
    if (storage_.Updating()) return;
    const int count = Count();
    // Phase i computes toward (i + 1) % count: with three phases index 2 leads to index 0, and a
    // single phase leads to itself. An empty list skips the loop, so there is no modulo by zero.
    for (int i = 0; i < count; ++i) phases_[i]->ComputeBoundaries(*phases_[(i + 1) % count]);
}

// ---------------------------------------------------------------------------------------------
// The list as a sequence of steps

int TPhaseList::TactSteps(const TPhase& phase, bool expanded) {
    const int k = phase.TactStepCount();
    // A collapsed tact is one step, or none when the phase has no boundaries.
    return expanded ? k : (k > 0 ? 1 : 0);
}

int TPhaseList::PhaseDuration(const TPhase& phase, int cycle) const {
    return cycle < 0 ? phase.Tmin() : phase.Duration(cycle);
}

// Example, expanded, phase A with 2 boundaries then B with none: steps 0..2 are A (main, tact 1,
// tact 2), step 3 is B. For step 3, A's count 3 fails 3 < 3, stepsBefore becomes 3, and B gives
// SubStep 0. ExpandedBefore always counts expanded steps, and Start adds each earlier phase's
// duration plus its whole tact.
TStepLocation TPhaseList::LocateStep(int step, bool expanded, int cycle) const {
    TStepLocation location;
    int stepsBefore = 0;
    if (step >= 0) {
        for (int position = 0; position < Count(); ++position) {
            TPhase* phase = phases_[position];
            const int count = 1 + TactSteps(*phase, expanded);
            if (step - stepsBefore < count) {
                location.Phase = phase;
                location.Position = position;
                location.SubStep = step - stepsBefore;
                return location;
            }
            stepsBefore += count;
            location.ExpandedBefore += 1 + phase->TactStepCount();
            location.Start += PhaseDuration(*phase, cycle) + phase->TactLength();
        }
    }
    // Reached for a negative step or one past the last step.
    throw Exception(QStringLiteral("Incorrect Step number %1").arg(step));
}

int TPhaseList::StepCount(bool expanded) const {
    int count = 0;
    for (const TPhase* phase : phases_) count += 1 + TactSteps(*phase, expanded);
    return count;
}

bool TPhaseList::IsMainStep(int step, bool expanded) const {
    return LocateStep(step, expanded).SubStep == 0;
}

TPhase* TPhaseList::PhaseAtStep(int step, bool expanded) const {
    const TStepLocation location = LocateStep(step, expanded);
    // Tact steps have no phase of their own here.
    return location.SubStep == 0 ? location.Phase : nullptr;
}

int TPhaseList::StepOfPhase(const TPhase* phase, bool expanded) const {
    int step = 0;
    for (const TPhase* candidate : phases_) {
        if (candidate == phase) return step;
        step += 1 + TactSteps(*candidate, expanded);
    }
    // -1 for a phase not in this list.
    return -1;
}

QString TPhaseList::StepTitle(int step, bool expanded) const {
    const TStepLocation location = LocateStep(step, expanded);
    if (location.SubStep != 0) return QStringLiteral(">>");
    return QStringLiteral("Ф%1").arg(location.Phase->Number());
}

int TPhaseList::StepLength(int step, bool expanded) const {
    const TStepLocation location = LocateStep(step, expanded);
    // The main step's length here is always Tmin; StepLengthInCycle gives the cycle duration.
    if (location.SubStep == 0) return location.Phase->Tmin();
    return expanded ? location.Phase->TactStepLength(location.SubStep)
                    : location.Phase->TactLength();
}

int TPhaseList::StepLengthInCycle(int step, int cycle, bool expanded) const {
    const TStepLocation location = LocateStep(step, expanded, cycle);
    if (location.SubStep == 0) return PhaseDuration(*location.Phase, cycle);
    // Only main steps change with the cycle; tact lengths are the same in every cycle.
    return StepLength(step, expanded);
}

int TPhaseList::StepStart(int step, int cycle, bool expanded) const {
    const TStepLocation location = LocateStep(step, expanded, cycle);
    if (location.SubStep == 0) return location.Start;
    const TPhase& phase = *location.Phase;
    const int mainEnd = location.Start + PhaseDuration(phase, cycle);
    if (!expanded) return mainEnd;
    // The elapsed part of the tact when step j begins at boundary b(k-j).
    const int k = phase.TactStepCount();
    // SubStep 1 reads the last boundary, SubStep k the first.
    return mainEnd + phase.TactLength() - phase.Boundaries()[k - location.SubStep];
}

int TPhaseList::SignalMark(int step, int row, bool expanded) const {
    const TStepLocation location = LocateStep(step, expanded);
    const TTrend* signal = storage_.Project().Directions().SignalByRow(row);
    // The row is mapped to a signal through the directions; a row with no signal throws.
    if (signal == nullptr) throw EListError(QStringLiteral("List index out of bounds (%1)").arg(row));
    const TPhase& phase = *location.Phase;
    if (location.SubStep == 0) return phase.SignalStateAt(*signal, -1);
    if (expanded) return phase.SignalStateAt(*signal, location.SubStep - 1);
    const bool openHere = phase.IsOpen(signal);
    const bool openNext = phase.NextPhase().IsOpen(signal);
    if (openHere && openNext) return tmStaysOpen;
    if (!openHere && !openNext) return tmStaysClosed;
    // Example: open in this phase and closed in the next gives tmCloses (11).
    return openNext ? tmOpens : tmCloses;
}

int TPhaseList::CycleSeconds(int cycle) const {
    int seconds = 0;
    // Because the list is a ring, the last phase's tact back to the first is included; cycle -1
    // sums Tmin values.
    for (const TPhase* phase : phases_) seconds += PhaseDuration(*phase, cycle) + phase->TactLength();
    return seconds;
}

QString TPhaseList::CycleTime(int cycle) const {
    return QStringLiteral("%1 с").arg(CycleSeconds(cycle));
}
