#pragma once

#include "model/Phase.h"
#include "model/SafeObjList.h"

#include <QString>
#include <functional>

class TCall;
class TPhaseStg;

enum class TPhaseListKind { Work, Dispatcher, Call1, Call2, Special };

// Where a step of a phase list lies.
struct TStepLocation {
    TPhase* Phase = nullptr;
    int Position = 0;        // of the phase in its list
    int SubStep = 0;         // 0 the main step, 1.. a tact step
    int ExpandedBefore = 0;  // expanded steps before the phase
    int Start = 0;           // start time of the phase, seconds
};

// One of the five phase lists. The first phase follows the last one.
class TPhaseList {
public:
    TPhaseList(TPhaseStg& storage, TPhaseListKind kind);

    TPhaseStg& Storage() const { return storage_; }
    TPhaseListKind Kind() const { return kind_; }
    // Work and call phases keep one duration per work cycle.
    bool KeepsCycleDurations() const;
    bool IsCallList() const {
        return kind_ == TPhaseListKind::Call1 || kind_ == TPhaseListKind::Call2;
    }

    // Creates a phase at index (appended when index is at or beyond the end), copied from the
    // phase now there (from the last one when appended) when `copy` is set.
    TPhase* AddPhase(int index, bool copy, bool takesNumber = true);
    TPhase* Append(bool copy) { return AddPhase(Count(), copy); }
    void RemovePhase(TPhase* phase);
    void Clear() { phases_.Clear(); }

    int Count() const { return phases_.Count(); }
    TPhase* Items(int index) const { return phases_[index]; }
    TPhase* operator[](int index) const { return phases_[index]; }
    TPhase* First() const { return phases_.IsEmpty() ? nullptr : phases_.First(); }
    TPhase* Last() const { return phases_.IsEmpty() ? nullptr : phases_.Last(); }
    int IndexOf(const TPhase* phase) const { return phases_.IndexOf(phase); }
    TPhase* FindByNumber(int number) const;
    TSafeObjList<TPhase>::const_iterator begin() const { return phases_.begin(); }
    TSafeObjList<TPhase>::const_iterator end() const { return phases_.end(); }

    // Call lists: the call device, or nullptr while call-device support is off.
    bool HasCallSupport() const { return callDevice_ != nullptr; }
    // On creates a call device and adds it to the directions; off deletes it.
    void SetCallSupport(bool on);
    // Adopts a call device already in the directions list (the project reader).
    void SetCallDevice(TCall* call);
    TCall* CallDevice() const { return callDevice_; }
    // The call device is being destroyed.
    void ForgetCallDevice() { callDevice_ = nullptr; }

    // Recomputes the intermediate tact of every phase to the one after it.
    void Recompute();

    // Called after the list changed (a phase added or removed).
    std::function<void()> OnChange;

    // The list as a sequence of steps: each phase's main step followed by its tact steps, one
    // per step boundary when expanded, one for a whole tact when collapsed. A cycle index of
    // -1 counts each phase with its Tmin.
    TStepLocation LocateStep(int step, bool expanded, int cycle = -1) const;
    int StepCount(bool expanded) const;
    bool IsMainStep(int step, bool expanded) const;
    TPhase* PhaseAtStep(int step, bool expanded) const;
    int StepOfPhase(const TPhase* phase, bool expanded) const;
    QString StepTitle(int step, bool expanded) const;
    int StepLength(int step, bool expanded) const;
    int StepLengthInCycle(int step, int cycle, bool expanded) const;
    int StepStart(int step, int cycle, bool expanded) const;
    // The state of the signal of a row in a step; a collapsed tact gives a summary instead:
    // 8 open in both phases, 6 in neither, 10 opening, 11 closing.
    int SignalMark(int step, int row, bool expanded) const;
    // The length of one run through the list, "%d с".
    int CycleSeconds(int cycle) const;
    QString CycleTime(int cycle) const;

private:
    int PhaseDuration(const TPhase& phase, int cycle) const;
    static int TactSteps(const TPhase& phase, bool expanded);

    TPhaseStg& storage_;
    TPhaseListKind kind_;
    TSafeObjList<TPhase> phases_;
    TCall* callDevice_ = nullptr;
};

// Summary marks of a collapsed intermediate tact.
enum TTactMark : int { tmStaysOpen = 8, tmStaysClosed = 6, tmOpens = 10, tmCloses = 11 };
