#pragma once

#include "model/PhaseList.h"

#include <bitset>

class TProject;

// The five phase lists and the phase numbers they use.
class TPhaseStg {
public:
    static constexpr int kMaxNumber = 32;
    static constexpr int kNumberSetSize = 40;

    explicit TPhaseStg(TProject& project);

    TProject& Project() const { return project_; }
    TPhaseList& WorkList() { return work_; }
    TPhaseList& DispatcherList() { return dispatcher_; }
    TPhaseList& CallList(int device) { return device == 1 ? call1_ : call2_; }
    TPhaseList& SpecialList() { return special_; }
    const TPhaseList& WorkList() const { return work_; }
    const TPhaseList& DispatcherList() const { return dispatcher_; }
    const TPhaseList& CallList(int device) const { return device == 1 ? call1_ : call2_; }
    const TPhaseList& SpecialList() const { return special_; }
    TPhase* AllRedPhase() const { return special_.Count() > 1 ? special_[1] : nullptr; }
    // The list of a kind.
    TPhaseList& List(TPhaseListKind kind);
    const TPhaseList& List(TPhaseListKind kind) const;

    // Empties the lists and builds the initial phases: one work phase, the end copies of both
    // call lists and the three special phases. Call-device support ends up off.
    void Reset();
    // Empties the lists, for a project that is going.
    void Clear();

    // Work, dispatcher and call phases, not the end copies.
    int TotalPhaseCount() const;
    bool CanDelete(const TPhase* phase) const;
    TPhase* FindByNumber(int number) const;

    // After a signal set, a Tmin or a tact time changed: the work and dispatcher lists, the end
    // copies and the call and special lists.
    void RecomputeAll();
    // Between these, nothing is recomputed; the end brings every list and end copy up to date
    // at once. For building a whole project in one go, as the project reader does.
    void BeginUpdate() { ++updateDepth_; }
    void EndUpdate();
    bool Updating() const { return updateDepth_ > 0; }
    // After the work list changed: its first and last phase go to the end copies.
    void WorkListChanged();
    // After a direction was added or before it is removed.
    void DirectionChanged(TTrendGroup& direction, bool added);
    // The first or last work phase was renumbered.
    void WorkPhaseNumberChanged(const TPhase& phase);
    // Runs every direction's FixPhaseSet on the set.
    void FixPhaseSet(TSignalSet& set) const;
    // A call device is being destroyed: the call list holding it forgets it.
    void CallDeviceDestroyed(const TCall& call);

    // Phase numbers 1..32; 13, 14 and 15 are reserved and never given.
    bool IsNumberUsed(int number) const;
    static bool IsReservedNumber(int number);
    void UseNumber(int number);
    void ReleaseNumber(int number);
    int LowestFreeNumber() const;
    void ClearNumbers();
    // Numbers the work phases and then the dispatcher phases 1, 2, 3 … in list order, skipping
    // the reserved numbers and those of call phases; phases beyond 32 get no number.
    void Normalise();

    // Work cycles: every work and call phase keeps one duration per cycle.
    void AppendCycle();
    void DeleteCycle(int index);

private:
    template <class Storage>
    static auto& ListOf(Storage& storage, TPhaseListKind kind) {
        switch (kind) {
            case TPhaseListKind::Dispatcher:
                return storage.dispatcher_;
            case TPhaseListKind::Call1:
                return storage.call1_;
            case TPhaseListKind::Call2:
                return storage.call2_;
            case TPhaseListKind::Special:
                return storage.special_;
            case TPhaseListKind::Work:
                break;
        }
        return storage.work_;
    }
    void MirrorEnds(TPhaseList& list, bool withNumbers);
    std::array<TPhaseList*, 5> AllLists();

    TProject& project_;
    // Declared before the lists: their phases release their numbers as they are destroyed.
    std::bitset<kNumberSetSize> usedNumbers_;
    int updateDepth_ = 0;
    TPhaseList work_;
    TPhaseList dispatcher_;
    TPhaseList call1_;
    TPhaseList call2_;
    TPhaseList special_;
};
