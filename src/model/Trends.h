#pragma once

#include "model/Controllers.h"
#include "model/DesignData.h"
#include "model/SafeObjList.h"
#include "model/Scheme.h"
#include "model/SignalSet.h"
#include "model/ZMRTypes.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class TProject;
class TTrendGroup;
class TTrend;

// A set of signal kinds, bit k = kind k.
using TKindSet = uint16_t;
// The signals of one direction that are open in a phase, bit i = signal i.
using TOpenSignals = uint32_t;

// One signal of a direction: its timing, lamp monitoring and conflicts.
class TTrend {
public:
    // Seconds before the end of an intermediate tact at which each state begins, index = state.
    using TTimes = std::array<uint8_t, kSignalStateCount>;

    TTrend(TTrendGroup& group, uint8_t kind);
    // Leaves the conflicts of every other signal.
    ~TTrend();
    TTrend(const TTrend&) = delete;
    TTrend& operator=(const TTrend&) = delete;

    TTrendGroup& Group() const { return group_; }
    uint8_t Kind() const { return kind_; }
    bool IsVisible() const { return ZMRTypes::IsVisible(kind_); }
    bool IsSwitchable() const { return ZMRTypes::IsSwitchable(kind_); }
    bool IsValidState(int state) const { return ZMRTypes::IsValidState(kind_, state); }

    // Tact times drive the intermediate tacts the configurator computes; changing one
    // recomputes them. Transition times are only handed to controllers that compute their
    // intermediate tacts themselves. Both keep 1 >= 2 >= 3 >= 4 and 6 >= 7 >= 8.
    uint8_t TactTime(int state) const { return TimeOf(tactTimes_, state); }
    void SetTactTime(int state, uint8_t value);
    bool TactStatePresent(int state) const { return StatePresent(tactTimes_, state); }
    uint8_t TransitionTime(int state) const { return TimeOf(transitionTimes_, state); }
    void SetTransitionTime(int state, uint8_t value);
    bool TransitionStatePresent(int state) const { return StatePresent(transitionTimes_, state); }
    // The state a closing (opening) signal has reached t seconds before the end of an
    // intermediate tact: the latest of its closing (opening) states whose tact time is at least t.
    uint8_t ClosingState(int t) const {
        if (Begun(ssLeadingRed, t)) return ssLeadingRed;
        if (Begun(ssYellow, t)) return ssYellow;
        return Begun(ssGreenFlashing, t) ? ssGreenFlashing : ssExtraGreen;
    }
    uint8_t OpeningState(int t) const {
        if (Begun(ssLeadingGreen, t)) return ssLeadingGreen;
        return Begun(ssRedYellow, t) ? ssRedYellow : ssExtraRed;
    }

    // A monitoring flag stays off unless the lamp's output can monitor it.
    bool RedMonitoring() const { return redMonitoring_; }
    void SetRedMonitoring(bool on);
    bool GreenMonitoring() const { return greenMonitoring_; }
    void SetGreenMonitoring(bool on);
    uint16_t RedLampPower() const { return redLampPower_; }
    void ClearRedLampPower() { redLampPower_ = 0; }

    // Binds an output to one of this signal's lamp slots (none unbinds).
    void SetOutput(int slot, TControllerOutput* output);
    TControllerOutput* Output(int slot) const;

    const TRefList<TTrend>& Conflicts() const { return conflicts_; }
    bool HasConflict(const TTrend& other) const { return conflicts_.Contains(&other); }
    // Conflicts are mutual: both signals get or lose each other. A new pair past the 255 the
    // project file can count is refused with ELimitExceeded.
    static void SetConflict(TTrend& a, TTrend& b, bool on);

    // The monitoring flags follow the output of their slot: called when it changes.
    void OutputChanged(int slot);

    // The scheme objects filed under this signal's row; a hidden signal has none.
    TSchemeGroup& SchemeObjects() { return schemeObjects_; }
    const TSchemeGroup& SchemeObjects() const { return schemeObjects_; }
    // The design values of this signal's row and of the conflicting pairs it clears for.
    TSignalDesign& Design() { return design_; }
    const TSignalDesign& Design() const { return design_; }

private:
    static uint8_t TimeOf(const TTimes& times, int state);
    bool Begun(int state, int t) const {
        return ((validStates_ >> state) & 1) != 0 && tactTimes_[state] >= t;
    }
    static bool StatePresent(const TTimes& times, int state);
    // Sets one time and moves its neighbours in the chain as little as needed; false when
    // nothing changed.
    bool SetChainedTime(TTimes& times, int state, uint8_t value) const;
    bool SlotMonitors(int slot, uint8_t flag) const;

    TTrendGroup& group_;
    uint8_t kind_;
    TStateSet validStates_;
    TTimes tactTimes_{};
    TTimes transitionTimes_{};
    bool redMonitoring_ = false;
    bool greenMonitoring_ = false;
    uint16_t redLampPower_ = 0;
    TRefList<TTrend> conflicts_;
    TSchemeGroup schemeObjects_;
    TSignalDesign design_;
};

// A direction (signal group): its signals, one per signal kind of its class, and the seven
// lamp slots holding the controller outputs that drive its lamps.
class TTrendGroup : public TOutputUser {
public:
    // Runs the removal hook, frees the outputs of its lamp slots and destroys its signals. The
    // direction has already left the directions list.
    virtual ~TTrendGroup();
    TTrendGroup(const TTrendGroup&) = delete;
    TTrendGroup& operator=(const TTrendGroup&) = delete;

    TProject& Project() const { return project_; }

    virtual TKindSet SignalKinds() const = 0;
    virtual QString TypeName() const = 0;
    virtual int TypeCode() const = 0;
    // Puts the output into the slot, freeing the slot's previous output.
    virtual void AssignOutput(TTrend& signal, int slot, TControllerOutput* output);
    // Adjusts the derived signals of a phase's signal set after it changed.
    virtual void FixPhaseSet(TSignalSet& set) const;
    // The state of a signal t seconds before the end of the intermediate tact from the phase
    // whose open signals are `current` to the one whose open signals are `next`; t = -1 with
    // the same set twice asks for a main phase.
    int SignalState(const TTrend& signal, int t, const TSignalSet& current,
                    const TSignalSet& next) const;
    // The same for every signal of the direction at once, into `states` by signal index, from
    // which of its signals are open in the two phases: for walking whole steps. With the same
    // signals open in both, the states do not depend on t.
    virtual void SignalStates(int t, TOpenSignals current, TOpenSignals next,
                              uint8_t* states) const;
    // Which of the direction's signals the set holds.
    TOpenSignals OpenSignals(const TSignalSet& set) const;

    int SignalCount() const { return signals_.Count(); }
    TTrend* Signals(int index) const { return signals_[index]; }
    int IndexOfSignal(const TTrend* signal) const { return signals_.IndexOf(signal); }
    // Visible signals come first in every direction.
    int VisibleCount() const;
    TTrend* VisibleSignal(int index) const;

    TControllerOutput* Output(int slot) const;
    // The first signal of the direction whose kind has the lamp slot; nullptr when none has.
    TTrend* SignalWithSlot(int slot) const;
    // The slot holding the output; "Incorrect output!" when none does.
    int SlotOf(const TControllerOutput* output) const;

    void ReleaseOutput(TControllerOutput& output) override;
    bool IsCallDevice() const override { return false; }

    // Creates a direction of the class that has this signal kind: its signals, free outputs in
    // its lamp slots (when asked and not a call device), the project's direction hook and the
    // class's own defaults. The caller appends it to the directions list.
    static std::unique_ptr<TTrendGroup> Create(TProject& project, int kind, bool bindFreeOutputs);
    // The first signal kind whose direction class has the type code, or -1.
    static int KindOfTypeCode(int typeCode);

protected:
    TTrendGroup(TProject& project, TKindSet kinds);
    // The class's own steps at creation, after the direction hook.
    virtual void ApplyCreationDefaults() {}

private:
    void BindFreeOutputs();
    TLampSet UsedSlots() const;
    void FreeSlots();

    TProject& project_;
    TSafeObjList<TTrend> signals_;
    std::array<TControllerOutput*, kLampSlotCount> slots_{};
};

class TTransport : public TTrendGroup {
public:
    explicit TTransport(TProject& project) : TTrendGroup(project, Kinds) {}
    static constexpr TKindSet Kinds = 1 << skTransport;
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("Транспортное"); }
    int TypeCode() const override { return 0; }

protected:
    void ApplyCreationDefaults() override;
};

class TWalkman : public TTrendGroup {
public:
    explicit TWalkman(TProject& project) : TTrendGroup(project, Kinds) {}
    static constexpr TKindSet Kinds = 1 << skWalkman;
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("Пешеходное"); }
    int TypeCode() const override { return 10; }

protected:
    TWalkman(TProject& project, TKindSet kinds) : TTrendGroup(project, kinds) {}
    void ApplyCreationDefaults() override;
};

class TWalkmanGB : public TWalkman {
public:
    explicit TWalkmanGB(TProject& project) : TWalkman(project, Kinds) {}
    static constexpr TKindSet Kinds = 1 << skWalkmanGB;
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("Пешеходное ЗМ"); }
    int TypeCode() const override { return 20; }
};

class TArrow : public TTrendGroup {
public:
    explicit TArrow(TProject& project) : TTrendGroup(project, Kinds) {}
    static constexpr TKindSet Kinds = 1 << skArrow;
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("Стрелка"); }
    int TypeCode() const override { return 30; }
};

class TArrowGB : public TTrendGroup {
public:
    explicit TArrowGB(TProject& project) : TTrendGroup(project, Kinds) {}
    static constexpr TKindSet Kinds = 1 << skArrowGB;
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("Стрелка ЗМ"); }
    int TypeCode() const override { return 35; }
};

// A tram signal: left, straight and right signals and the derived stop signal, which is open
// exactly when none of the three is.
class TTram : public TTrendGroup {
public:
    explicit TTram(TProject& project) : TTrendGroup(project, Kinds) {}
    static constexpr TKindSet Kinds =
        (1 << skTramLeft) | (1 << skTramStraight) | (1 << skTramRight) | (1 << skTramStop);
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("Трамвай"); }
    int TypeCode() const override { return 40; }
    void FixPhaseSet(TSignalSet& set) const override;
    void SignalStates(int t, TOpenSignals current, TOpenSignals next,
                      uint8_t* states) const override;

    TTrend* StopSignal() const { return Signals(3); }
};

// A call device (pedestrian call button with its lamps); created by the call pages.
class TCall : public TTrendGroup {
public:
    explicit TCall(TProject& project) : TTrendGroup(project, Kinds) {}
    ~TCall() override;
    static constexpr TKindSet Kinds = 1 << skCall;
    TKindSet SignalKinds() const override { return Kinds; }
    QString TypeName() const override { return QStringLiteral("ТВП"); }
    int TypeCode() const override { return 50; }
    bool IsCallDevice() const override { return true; }
};

// The directions of a project, in the order they were added. Their visible signals, in this
// order, are the signal rows of every signal grid.
class TDirectionList : public TSafeObjList<TTrendGroup> {
public:
    explicit TDirectionList(TProject& project) : project_(project) {}

    // Creates a direction of the class of the signal kind, appends it and returns the row of
    // its first signal. Free outputs go into its lamp slots unless `bindFreeOutputs` is off.
    int AddDirection(int kind, bool bindFreeOutputs = true);
    // Removes and destroys the direction of the signal at the row.
    void DeleteDirection(int row);

    int RowCount() const { return rows_; }
    TTrend* SignalByRow(int row) const;
    // The row of a visible signal, or -1.
    int RowOf(const TTrend* signal) const;
    // The direction's 1-based number and the short name of the signal's kind ("2Tл").
    QString RowName(int row) const;
    // The same for a signal of the direction at an index, found without walking the rows.
    static QString RowName(int directionIndex, const TTrend& signal);
    // The conflicting pairs of all signals, each pair once.
    int ConflictCount() const;

    // The project's hook for every direction created or destroyed: the rows are counted as
    // directions come and go, since reading a project adds them one by one and a recount on
    // each would grow with the square of the directions.
    void CountRows(const TTrendGroup& direction, bool added);

    // Directions come only through AddDirection and leave only destroyed, so that the rows
    // counted and listed follow every change.
    int Add(std::unique_ptr<TTrendGroup>&&) = delete;
    void Insert(int, std::unique_ptr<TTrendGroup>&&) = delete;
    std::unique_ptr<TTrendGroup> Extract(int) = delete;
    void Move(int, int) = delete;

private:
    // The visible signals by row, listed when first asked for after a change: grids ask for
    // every row of every column, and a walk over the directions for each would grow with
    // rows times directions.
    const std::vector<TTrend*>& Rows() const;

    TProject& project_;
    int rows_ = 0;
    mutable std::vector<TTrend*> rowSignals_;
    mutable bool rowsListed_ = false;
};
