/*
 * Owns the five phase lists and the bitset of used phase numbers, and keeps them consistent. The
 * ends of the call lists and of the special list are copies of the work list's last and first
 * phases, so work-list changes pass through WorkListChanged to them before their tacts are
 * recomputed. Numbers are given lowest-free from 1 to 32, with 13 to 15 always marked used, and
 * Normalise renumbers everything in list order. Cycle durations are appended and deleted together
 * across the work and call lists.
 */
#include "model/PhaseStg.h"

#include "model/Project.h"

#include <set>

namespace {
// They stay marked after every ClearNumbers and ReleaseNumber refuses them: with 1..12 taken,
// LowestFreeNumber gives 16.
constexpr int kReservedNumbers[] = {13, 14, 15};
// The Tmin of special phase index 1, the one AllRedPhase returns.
constexpr int kAllRedDefaultTmin = 3;
}  // namespace

TPhaseStg::TPhaseStg(TProject& project)
    : project_(project),
      work_(*this, TPhaseListKind::Work),
      dispatcher_(*this, TPhaseListKind::Dispatcher),
      call1_(*this, TPhaseListKind::Call1),
      call2_(*this, TPhaseListKind::Call2),
      special_(*this, TPhaseListKind::Special) {
    ClearNumbers();
    Reset();
}

TPhaseList& TPhaseStg::List(TPhaseListKind kind) {
    return ListOf(*this, kind);
}

const TPhaseList& TPhaseStg::List(TPhaseListKind kind) const {
    return ListOf(*this, kind);
}

std::array<TPhaseList*, 5> TPhaseStg::AllLists() {
    return {&work_, &dispatcher_, &call1_, &call2_, &special_};
}

void TPhaseStg::Reset() {
    Clear();
    ClearNumbers();
    // The special phases take no number and skip the limit check.
    for (int i = 0; i < 3; ++i) special_.AddPhase(special_.Count(), false, false);
    special_[1]->SetTmin(kAllRedDefaultTmin);

    work_.Append(false);
    // The callback is attached after the first work phase exists, so appending it does not run
    // WorkListChanged; the single call below runs it once the call lists have their two end
    // phases.
    work_.OnChange = [this] { WorkListChanged(); };

    for (TPhaseList* list : {&call1_, &call2_}) {
        // Two unnumbered end copies per call list, which CanDelete never allows removing.
        list->AddPhase(0, false, false);
        list->AddPhase(1, false, false);
    }
    WorkListChanged();
}

int TPhaseStg::TotalPhaseCount() const {
    // Example: a call list of 4 phases adds 2; lists with fewer than 2 phases add nothing. Special
    // phases are not counted.
    auto callPhases = [](const TPhaseList& list) { return std::max(0, list.Count() - 2); };
    return work_.Count() + dispatcher_.Count() + callPhases(call1_) + callPhases(call2_);
}

bool TPhaseStg::CanDelete(const TPhase* phase) const {
    if (phase == nullptr) return false;
    const TPhaseList& list = phase->Owner();
    const int index = list.IndexOf(phase);
    // A phase its owner list does not hold cannot be deleted.
    if (index < 0) return false;
    switch (list.Kind()) {
        case TPhaseListKind::Work:
            return list.Count() > 1;
        case TPhaseListKind::Dispatcher:
            return true;
        case TPhaseListKind::Call1:
        case TPhaseListKind::Call2:
            // Only phases between the two end copies.
            return index > 0 && index < list.Count() - 1;
        case TPhaseListKind::Special:
            return false;
    }
    return false;
}

TPhase* TPhaseStg::FindByNumber(int number) const {
    // The special list is never searched; call-list end copies mirror work numbers, but the work
    // list is searched first, so its phase is found.
    for (const TPhaseList* list : {&work_, &dispatcher_, &call1_, &call2_})
        if (TPhase* phase = list->FindByNumber(number)) return phase;
    return nullptr;
}

void TPhaseStg::MirrorEnds(TPhaseList& list, bool withNumbers) {
    if (list.Count() < 2 || work_.Count() == 0) return;
    TPhase& first = *list.First();
    TPhase& last = *list.Last();
    // First gets the work list's last phase, last gets its first, the same pairing
    // WorkPhaseNumberChanged uses.
    first.CopyFrom(*work_.Last());
    last.CopyFrom(*work_.First());
    if (withNumbers) {
        first.MirrorNumber(work_.Last()->Number());
        last.MirrorNumber(work_.First()->Number());
    }
}

void TPhaseStg::EndUpdate() {
    // Nested pairs: only the outermost end recomputes.
    if (--updateDepth_ > 0) return;
    WorkListChanged();
    for (TPhaseList* list : AllLists()) list->Recompute();
}

void TPhaseStg::RecomputeAll() {
    if (Updating()) return;
    work_.Recompute();
    // A dispatcher phase's tact depends on the same signals and tact times as a work phase's.
    dispatcher_.Recompute();
    for (TPhaseList* list : {&call1_, &call2_, &special_}) {
        // Signal or Tmin changes leave numbers as they are, so only contents are copied.
        MirrorEnds(*list, false);
        list->Recompute();
    }
}

void TPhaseStg::WorkListChanged() {
    if (Updating()) return;
    for (TPhaseList* list : {&call1_, &call2_}) {
        // The first or last work phase may now be a different phase, so call-list end copies take
        // numbers too; special ends do not.
        MirrorEnds(*list, true);
        list->Recompute();
    }
    MirrorEnds(special_, false);
    special_.Recompute();
}

void TPhaseStg::DirectionChanged(TTrendGroup& direction, bool added) {
    for (TPhaseList* list : {&work_, &call1_, &call2_, &dispatcher_, &special_}) {
        for (TPhase* phase : *list) {
            if (added)
                phase->FixSignals(direction);
            else
                phase->CloseSignals(direction);
        }
        // An added direction is fixed into every phase and each list recomputed at once.
        if (added) list->Recompute();
    }
    // A removed direction touches the lists a signal change does, once for all its signals.
    if (!added) RecomputeAll();
}

void TPhaseStg::Clear() {
    work_.OnChange = nullptr;
    for (TPhaseList* list : AllLists()) {
        list->Clear();
        // Only the pointer is dropped here; the device itself is not deleted.
        list->ForgetCallDevice();
    }
}

void TPhaseStg::WorkPhaseNumberChanged(const TPhase& phase) {
    for (TPhaseList* list : {&call1_, &call2_}) {
        if (list->Count() < 2) continue;
        if (&phase == work_.First()) list->Last()->MirrorNumber(phase.Number());
        if (&phase == work_.Last()) list->First()->MirrorNumber(phase.Number());
    }
}

void TPhaseStg::FixPhaseSet(TSignalSet& set) const {
    for (const TTrendGroup* direction : project_.Directions()) direction->FixPhaseSet(set);
}

void TPhaseStg::CallDeviceDestroyed(const TCall& call) {
    for (TPhaseList* list : {&call1_, &call2_})
        if (list->CallDevice() == &call) list->ForgetCallDevice();
}

bool TPhaseStg::IsNumberUsed(int number) const {
    // Out-of-range numbers count as unused, and UseNumber and ReleaseNumber ignore them.
    return number >= 0 && number < kNumberSetSize && usedNumbers_.test(static_cast<size_t>(number));
}

void TPhaseStg::UseNumber(int number) {
    if (number >= 0 && number < kNumberSetSize) usedNumbers_.set(static_cast<size_t>(number));
}

bool TPhaseStg::IsReservedNumber(int number) {
    for (int reserved : kReservedNumbers)
        if (number == reserved) return true;
    return false;
}

void TPhaseStg::ReleaseNumber(int number) {
    if (IsReservedNumber(number)) return;
    if (number >= 0 && number < kNumberSetSize) usedNumbers_.reset(static_cast<size_t>(number));
}

int TPhaseStg::LowestFreeNumber() const {
    // Bits above 32 are never given out; 0 means no number is free.
    for (int number = 1; number <= kMaxNumber; ++number)
        if (!IsNumberUsed(number)) return number;
    return 0;
}

void TPhaseStg::ClearNumbers() {
    usedNumbers_.reset();
    for (int reserved : kReservedNumbers) UseNumber(reserved);
}

void TPhaseStg::Normalise() {
    // Interior call phases keep their numbers; they are collected before ClearNumbers wipes the
    // bitset. Example: a call phase holds 2 and there are three work phases, which become 1, 3 and
    // 4.
    std::set<int> callNumbers;
    for (const TPhaseList* list : {&call1_, &call2_})
        for (int i = 1; i < list->Count() - 1; ++i)
            if ((*list)[i]->Number() != 0) callNumbers.insert((*list)[i]->Number());

    ClearNumbers();
    for (int number : callNumbers) UseNumber(number);
    int next = 1;
    for (const TPhaseList* list : {&work_, &dispatcher_}) {
        for (TPhase* phase : *list) {
            while (next <= kMaxNumber && IsNumberUsed(next)) ++next;
            // Once next passes 32, every remaining phase gets 0.
            phase->AssignNumber(next <= kMaxNumber ? next : 0);
        }
    }
    for (TPhaseList* list : {&call1_, &call2_}) {
        if (list->Count() < 2) continue;
        list->First()->MirrorNumber(work_.Last()->Number());
        list->Last()->MirrorNumber(work_.First()->Number());
    }
}

void TPhaseStg::AppendCycle() {
    for (TPhaseList* list : {&work_, &call1_, &call2_})
        for (TPhase* phase : *list) phase->AppendDuration(phase->Tmin());
}

void TPhaseStg::DeleteCycle(int index) {
    for (TPhaseList* list : {&work_, &call1_, &call2_})
        for (TPhase* phase : *list)
            if (index >= 0 && index < phase->DurationCount()) phase->DeleteDuration(index);
}
