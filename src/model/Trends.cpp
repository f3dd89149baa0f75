/*
 * Implements signals, directions and the direction list. A signal keeps a symmetric list of
 * conflicts and two sets of chained times; a direction owns its signals, holds one controller
 * output per lamp slot, and computes its signals' states from bitmasks of open signals. The
 * direction list keeps a running count of visible rows and a cached vector from row to signal.
 * Creation and destruction go through project hooks: Create calls DirectionChanged(true) before
 * the direction is listed, and the destructor calls it with false before freeing slots and
 * signals.
 */
#include "model/Trends.h"

#include "model/Limits.h"
#include "model/Project.h"

#include <functional>

namespace {

constexpr int kChainClosingFirst = ssExtraGreen;  // 1 >= 2 >= 3 >= 4
constexpr int kChainClosingLast = ssLeadingRed;
constexpr int kChainOpeningFirst = ssExtraRed;  // 6 >= 7 >= 8
constexpr int kChainOpeningLast = ssLeadingGreen;

// The state of a signal of no derived kind, from whether it is open in the two phases.
uint8_t OwnState(const TTrend& signal, int t, bool openNow, bool openNext) {
    // The main step passes the same mask twice, so there every signal takes this branch and t is
    // not consulted.
    if (openNow == openNext) return openNow ? ssExtraGreen : ssExtraRed;
    return openNow ? signal.ClosingState(t) : signal.OpeningState(t);
}

using TDirectionFactory = std::function<std::unique_ptr<TTrendGroup>(TProject&)>;

template <class D>
TDirectionFactory Factory() {
    // Each factory builds a direction of class D bound to the given project.
    return [](TProject& project) { return std::make_unique<D>(project); };
}

// The direction class of each signal kind.
const std::array<TDirectionFactory, kSignalKindCount>& FactoriesByKind() {
    // Indexed by kind and built once, on first use; kinds 4 to 7 all build a TTram.
    static const std::array<TDirectionFactory, kSignalKindCount> factories = {
        Factory<TTransport>(), Factory<TWalkman>(), Factory<TWalkmanGB>(), Factory<TArrow>(),
        Factory<TTram>(),      Factory<TTram>(),    Factory<TTram>(),      Factory<TTram>(),
        Factory<TCall>(),      Factory<TArrowGB>()};
    return factories;
}

// Kinds 4 to 7 share one code, so KindOfTypeCode maps that code back to kind 4 only.
constexpr std::array<int, kSignalKindCount> kTypeCodeByKind = {0, 10, 20, 30, 40, 40, 40, 40, 50, 35};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TTrend

TTrend::TTrend(TTrendGroup& group, uint8_t kind)
    : group_(group), kind_(kind), validStates_(ZMRTypes::ValidStates(kind)) {
    // No duplicates, so a repeated Add is refused and a Remove takes out the single entry.
    conflicts_.SetAllowDuplicates(false);
}

TTrend::~TTrend() {
    // Each partner forgets this signal, both in its conflict list and in its design pairs, so no
    // partner keeps a pointer to the freed signal.
    for (TTrend* other : conflicts_) {
        other->conflicts_.Remove(this);
        other->design_.DropPairWith(this);
    }
}

uint8_t TTrend::TimeOf(const TTimes& times, int state) {
    // A state outside the range reads as time 0.
    return state >= 0 && state < kSignalStateCount ? times[static_cast<size_t>(state)] : 0;
}

bool TTrend::StatePresent(const TTimes& times, int state) {
    switch (state) {
        case ssGreenFlashing:
        case ssYellow:
        case ssRedYellow:
            // Present only when its time exceeds that of the next state: times 5 then 3 make the
            // state present; 3 then 3 do not.
            return times[state + 1] < times[state];
        case ssLeadingRed:
        case ssLeadingGreen:
            // Leading states are present whenever they have a time at all.
            return times[state] != 0;
        default:
            return false;
    }
}

bool TTrend::SetChainedTime(TTimes& times, int state, uint8_t value) const {
    // False for an invalid state or an unchanged value, which lets SetTactTime skip the recompute.
    if (!IsValidState(state) || times[state] == value) return false;
    int first = state, last = state;
    if (state >= kChainClosingFirst && state <= kChainClosingLast) {
        first = kChainClosingFirst;
        last = kChainClosingLast;
    } else if (state >= kChainOpeningFirst && state <= kChainOpeningLast) {
        first = kChainOpeningFirst;
        last = kChainOpeningLast;
    }
    // Earlier states of a chain begin no later than later ones: raise those below the new
    // value on one side, lower those above it on the other, stopping where the order holds.
    for (int s = state; s >= first && times[s] <= value; --s) times[s] = value;
    for (int s = state; s <= last && times[s] >= value; ++s) times[s] = value;
    // A state the kind lacks has no time of its own: it follows the next state of its chain,
    // as a file read state by state leaves it, so an edit never leaves a time behind that
    // saving and opening would change.
    for (int s = last - 1; s >= first; --s)
        if (!IsValidState(s)) times[s] = times[s + 1];
    return true;
}

void TTrend::SetTactTime(int state, uint8_t value) {
    // Only tact times change the phases, so only they make the project recompute them.
    if (SetChainedTime(tactTimes_, state, value)) group_.Project().TactChanged();
}

void TTrend::SetTransitionTime(int state, uint8_t value) {
    SetChainedTime(transitionTimes_, state, value);
}

bool TTrend::SlotMonitors(int slot, uint8_t flag) const {
    const TControllerOutput* output = group_.Output(slot);
    // True only when the slot has an output and that output's model flags include the flag.
    return output != nullptr && (output->ModelOutput().Flags() & flag) != 0;
}

// Asking for monitoring turns it on only when the bound red output supports it; otherwise it is
// off.
void TTrend::SetRedMonitoring(bool on) { redMonitoring_ = on && SlotMonitors(lsRed, ofRedMonitoring); }

void TTrend::SetGreenMonitoring(bool on) {
    greenMonitoring_ = on && SlotMonitors(lsGreen, ofGreenMonitoring);
}

// Runs for every signal of the direction when a slot's output changes. It can only turn monitoring
// off, and it zeroes the red lamp power once the red slot is empty.
void TTrend::OutputChanged(int slot) {
    if (slot == lsRed) {
        if (!SlotMonitors(lsRed, ofRedMonitoring)) redMonitoring_ = false;
        if (group_.Output(lsRed) == nullptr) redLampPower_ = 0;
    } else if (slot == lsGreen) {
        if (!SlotMonitors(lsGreen, ofGreenMonitoring)) greenMonitoring_ = false;
    }
}

void TTrend::SetOutput(int slot, TControllerOutput* output) {
    // A slot that the kind has no lamp for is ignored, and so is the output the slot already
    // holds.
    if (!ZMRTypes::SlotInSet(ZMRTypes::LampSlots(kind_), slot)) return;
    if (group_.Output(slot) == output) return;
    // An output drives one lamp: the file could not say which of two it drives.
    if (output != nullptr && !output->IsFree())
        throw Exception(QStringLiteral("Выход %1 уже занят")
                            .arg(group_.Project().Controllers().OutputName(output)));
    // The checks come first, so a throw leaves the slot's output unchanged.
    group_.AssignOutput(*this, slot, output);
}

TControllerOutput* TTrend::Output(int slot) const { return group_.Output(slot); }

void TTrend::SetConflict(TTrend& a, TTrend& b, bool on) {
    // A signal cannot conflict with itself.
    if (&a == &b) return;
    if (on) {
        if (a.HasConflict(b)) return;
        // The limit is checked only for a new pair, before either list changes.
        CheckLimit(a.group_.Project().Directions().ConflictCount(), kMaxListEntries,
                   QStringLiteral("конфликтов"));
        a.conflicts_.Add(&b);
        b.conflicts_.Add(&a);
    } else {
        a.conflicts_.Remove(&b);
        b.conflicts_.Remove(&a);
        // Distances and fixed times belong to a conflict; undo brings them back with it.
        a.design_.DropPairWith(&b);
        b.design_.DropPairWith(&a);
    }
}

// ---------------------------------------------------------------------------------------------
// TTrendGroup

TTrendGroup::TTrendGroup(TProject& project, TKindSet kinds) : project_(project) {
    // Bit k of kinds adds a signal of kind k, so signals are kept in kind order, and that order
    // gives the bit numbers of the open masks.
    for (int kind = 0; kind < kSignalKindCount; ++kind)
        if (kinds & (1u << kind)) signals_.Add(std::make_unique<TTrend>(*this, kind));
}

TTrendGroup::~TTrendGroup() {
    // The hook runs while signals and slots still exist, so CountRows subtracts the right number
    // of visible rows.
    project_.DirectionChanged(*this, false);
    FreeSlots();
    signals_.Clear();
}

std::unique_ptr<TTrendGroup> TTrendGroup::Create(TProject& project, int kind, bool bindFreeOutputs) {
    if (kind < 0 || kind >= kSignalKindCount)
        throw Exception(QStringLiteral("Incorrect signal kind %1").arg(kind));
    // The range check above makes the table index valid.
    std::unique_ptr<TTrendGroup> direction = FactoriesByKind()[static_cast<size_t>(kind)](project);
    // Call devices get no outputs.
    if (bindFreeOutputs && !direction->IsCallDevice()) direction->BindFreeOutputs();
    project.DirectionChanged(*direction, true);
    // Defaults come after the outputs are bound, because monitoring turns on only when a bound
    // output supports it.
    direction->ApplyCreationDefaults();
    return direction;
}

int TTrendGroup::KindOfTypeCode(int typeCode) {
    // -1 for a code that no kind has.
    for (int kind = 0; kind < kSignalKindCount; ++kind)
        if (kTypeCodeByKind[static_cast<size_t>(kind)] == typeCode) return kind;
    return -1;
}

TLampSet TTrendGroup::UsedSlots() const {
    TLampSet used = 0;
    for (const TTrend* signal : signals_) used |= ZMRTypes::LampSlots(signal->Kind());
    return used;
}

void TTrendGroup::BindFreeOutputs() {
    const TLampSet used = UsedSlots();
    for (int slot = 0; slot < kLampSlotCount; ++slot) {
        if (!ZMRTypes::SlotInSet(used, slot)) continue;
        // Each slot gets one free output; a slot with none stays empty. A claimed output records
        // this direction as its owner.
        TControllerOutput* output = project_.Controllers().FindFreeOutput(slot);
        if (output == nullptr) continue;
        output->SetDirection(this);
        slots_[static_cast<size_t>(slot)] = output;
    }
}

void TTrendGroup::FreeSlots() {
    for (TControllerOutput*& output : slots_) {
        if (output != nullptr) output->SetDirection(nullptr);
        output = nullptr;
    }
}

void TTrendGroup::AssignOutput(TTrend& /*signal*/, int slot, TControllerOutput* output) {
    // at() throws std::out_of_range for a bad slot. The old output is released before the new one
    // is claimed.
    TControllerOutput*& held = slots_.at(static_cast<size_t>(slot));
    if (held == output) return;
    if (held != nullptr) held->SetDirection(nullptr);
    if (output != nullptr) output->SetDirection(this);
    held = output;
    // Every signal is told, since SignalWithSlot shows that more than one signal's kind can use a
    // slot.
    for (TTrend* s : signals_) s->OutputChanged(slot);
}

void TTrendGroup::ReleaseOutput(TControllerOutput& output) {
    for (int slot = 0; slot < kLampSlotCount; ++slot) {
        // The loop goes on past a match, so every slot holding this output is cleared and
        // reported.
        if (slots_[static_cast<size_t>(slot)] != &output) continue;
        slots_[static_cast<size_t>(slot)] = nullptr;
        for (TTrend* s : signals_) s->OutputChanged(slot);
    }
}

// Base kinds leave the phase's signal set as it is.
void TTrendGroup::FixPhaseSet(TSignalSet&) const {}

int TTrendGroup::SignalState(const TTrend& signal, int t, const TSignalSet& current,
                             const TSignalSet& next) const {
    // One entry per kind is enough, because the constructor creates at most one signal per kind.
    std::array<uint8_t, kSignalKindCount> states{};
    SignalStates(t, OpenSignals(current), OpenSignals(next), states.data());
    return states[static_cast<size_t>(IndexOfSignal(&signal))];
}

void TTrendGroup::SignalStates(int t, TOpenSignals current, TOpenSignals next,
                               uint8_t* states) const {
    int i = 0;
    for (const TTrend* signal : signals_) {
        // Bit i of both masks belongs to signal i in list order.
        states[i] = OwnState(*signal, t, (current >> i) & 1, (next >> i) & 1);
        ++i;
    }
}

TOpenSignals TTrendGroup::OpenSignals(const TSignalSet& set) const {
    TOpenSignals open = 0;
    for (int i = 0; i < signals_.Count(); ++i)
        if (set.Contains(signals_[i])) open |= TOpenSignals(1) << i;
    return open;
}

int TTrendGroup::VisibleCount() const {
    int count = 0;
    for (const TTrend* signal : signals_) count += signal->IsVisible() ? 1 : 0;
    return count;
}

TTrend* TTrendGroup::VisibleSignal(int index) const {
    // nullptr for an index out of range as well as for a hidden signal.
    if (index < 0 || index >= SignalCount()) return nullptr;
    TTrend* signal = Signals(index);
    return signal->IsVisible() ? signal : nullptr;
}

TControllerOutput* TTrendGroup::Output(int slot) const {
    // A slot out of range gives nullptr here, not an exception.
    return slot >= 0 && slot < kLampSlotCount ? slots_[static_cast<size_t>(slot)] : nullptr;
}

TTrend* TTrendGroup::SignalWithSlot(int slot) const {
    for (TTrend* signal : signals_)
        if (ZMRTypes::SlotInSet(ZMRTypes::LampSlots(signal->Kind()), slot)) return signal;
    return nullptr;
}

int TTrendGroup::SlotOf(const TControllerOutput* output) const {
    for (int slot = 0; slot < kLampSlotCount; ++slot)
        if (output != nullptr && slots_[static_cast<size_t>(slot)] == output) return slot;
    // A null output, or one held in no slot, throws.
    throw Exception(QStringLiteral("Incorrect output!"));
}

void TTransport::ApplyCreationDefaults() {
    // These turn on only where the bound outputs support monitoring.
    Signals(0)->SetRedMonitoring(true);
    Signals(0)->SetGreenMonitoring(true);
}

void TWalkman::ApplyCreationDefaults() { Signals(0)->SetGreenMonitoring(true); }

void TTram::FixPhaseSet(TSignalSet& set) const {
    const bool anyOpen = set.Contains(Signals(0)) || set.Contains(Signals(1)) ||
                         set.Contains(Signals(2));
    const bool stopOpen = set.Contains(StopSignal());
    // The stop signal is open exactly when none of the three movement signals is: it is taken out
    // if any of them is open, and put in if none is.
    if (anyOpen && stopOpen) set.Remove(StopSignal());
    if (!anyOpen && !stopOpen) set.Add(StopSignal());
}

void TTram::SignalStates(int t, TOpenSignals current, TOpenSignals next, uint8_t* states) const {
    TTrendGroup::SignalStates(t, current, next, states);
    // The stop signal shows while all three movement signals are closed or closing.
    bool stopped = true;
    for (int i = 0; i < 3; ++i)
        stopped = stopped && states[i] >= ssLeadingRed && states[i] <= ssExtraRed;
    // This replaces whatever state the base computation gave the stop signal.
    states[3] = stopped ? ssExtraGreen : ssExtraRed;
}

// The phases are given the call device before it is freed.
TCall::~TCall() { Project().CallDeviceDestroyed(*this); }

// ---------------------------------------------------------------------------------------------
// TDirectionList

int TDirectionList::AddDirection(int kind, bool bindFreeOutputs) {
    // The limit is checked before anything is created.
    CheckLimit(Count(), kMaxListEntries, QStringLiteral("направлений"));
    // A new direction's rows follow all existing rows, so the current count is its first row.
    const int firstRow = RowCount();
    TSafeObjList::Add(TTrendGroup::Create(project_, kind, bindFreeOutputs));
    // The creation hook ran before the direction joined the list.
    rowsListed_ = false;
    return firstRow;
}

void TDirectionList::DeleteDirection(int row) {
    // Removes and frees the whole direction of the row's signal; an invalid row does nothing.
    if (TTrend* signal = SignalByRow(row)) Remove(&signal->Group());
}

void TDirectionList::CountRows(const TTrendGroup& direction, bool added) {
    rows_ += added ? direction.VisibleCount() : -direction.VisibleCount();
    rowsListed_ = false;
}

const std::vector<TTrend*>& TDirectionList::Rows() const {
    // Rebuilt lazily after any change the hooks report.
    if (!rowsListed_) {
        rowSignals_.clear();
        for (const TTrendGroup* direction : *this)
            for (int i = 0; i < direction->VisibleCount(); ++i)
                rowSignals_.push_back(direction->VisibleSignal(i));
        rowsListed_ = true;
    }
    return rowSignals_;
}

TTrend* TDirectionList::SignalByRow(int row) const {
    const std::vector<TTrend*>& rows = Rows();
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<size_t>(row)]
                                                           : nullptr;
}

int TDirectionList::RowOf(const TTrend* signal) const {
    int row = 0;
    for (const TTrendGroup* direction : *this) {
        if (signal != nullptr && &signal->Group() == direction) {
            const int index = direction->IndexOfSignal(signal);
            // A hidden signal has no row, and neither does a signal whose direction is not listed.
            return signal->IsVisible() ? row + index : -1;
        }
        row += direction->VisibleCount();
    }
    return -1;
}

int TDirectionList::ConflictCount() const {
    int ends = 0;
    for (const TTrendGroup* direction : *this)
        for (int s = 0; s < direction->SignalCount(); ++s)
            ends += direction->Signals(s)->Conflicts().Count();
    // Each conflict appears in both signals' lists: two signals in conflict give 2 ends and 1
    // conflict.
    return ends / 2;
}

QString TDirectionList::RowName(int row) const {
    const TTrend* signal = SignalByRow(row);
    if (signal == nullptr) return {};
    return RowName(IndexOf(&signal->Group()), *signal);
}

QString TDirectionList::RowName(int directionIndex, const TTrend& signal) {
    // The direction's number, counted from 1, followed by the kind's short name.
    return QStringLiteral("%1%2").arg(directionIndex + 1).arg(ZMRTypes::ShortName(signal.Kind()));
}
