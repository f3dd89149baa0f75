/*
 * Tests a project's direction list: adding directions of each signal kind, binding controller
 * outputs to lamp slots, the chained tact and transition times of a signal, phases, conflicts and
 * row numbering. Most tests work on the fixture's fresh TProject, adding directions through its
 * list and reaching signals through their direction or their visible row. A direction takes its
 * outputs when it is added, so tests that check bindings add the controller first and take outputs
 * on the blocker before adding directions. Tram directions carry a hidden stop signal that phases
 * open and close by themselves as the tram's movement signals change.
 */
#include "model/Limits.h"
#include "model/Project.h"

#include "ProjectFixture.h"

#include <QStringList>
#include <random>
#include <gtest/gtest.h>
#include <vector>

namespace {

class TrendsTest : public ::testing::Test {
protected:
    // Returns the new direction as the list's last entry; the row AddDirection returns is the new
    // direction's first row, which these tests do not need.
    TTrendGroup& AddDirection(int kind) {
        const int row = project_.Directions().AddDirection(kind);
        (void)row;
        return *project_.Directions().Last();
    }
    // SignalByRow gives null past the last row (see RowsAndTheirNames), so callers pass only rows
    // that exist; with one-row directions, as in TheConflictingPairsStopAt255, row i is direction
    // i.
    TTrend& Signal(int row) { return *project_.Directions().SignalByRow(row); }

    // Take marks an output as used, so a direction added afterwards is bound only to the outputs
    // left free.
    OutputBlocker blocker_;  // outlives the project's controllers
    TProject project_;
};

TEST_F(TrendsTest, VehicleTakesMonitoringOutputsAndSetsOnlyTheFlagsTheyAllow) {
    TController* c = project_.Controllers().AddController(Model16());
    // Leave free only K2 (plain) and K4 (red monitoring), in that list order.
    for (int i = 0; i < c->OutputCount(); ++i)
        if (i != 1 && i != 3) blocker_.Take(c->Outputs(i));
    // K2 comes first in the list, yet red goes to K4, the free output that monitors red, and
    // yellow gets K2; green stays unbound because no free output is left.
    TTrendGroup& vehicle = AddDirection(skTransport);
    EXPECT_EQ(vehicle.Output(lsRed), c->Outputs(3));
    EXPECT_EQ(vehicle.Output(lsYellow), c->Outputs(1));
    EXPECT_EQ(vehicle.Output(lsGreen), nullptr);
    // The red flag is on because K4 allows it, and green monitoring is off with no green output at
    // all.
    EXPECT_TRUE(vehicle.Signals(0)->RedMonitoring());
    EXPECT_FALSE(vehicle.Signals(0)->GreenMonitoring());
    EXPECT_EQ(c->Outputs(3)->Direction(), &vehicle);
    EXPECT_EQ(vehicle.SlotOf(c->Outputs(1)), lsYellow);
}

TEST_F(TrendsTest, CallDeviceBindsNoOutputAndPedestrianMonitorsGreen) {
    TController* c = project_.Controllers().AddController(Model16());
    TTrendGroup& call = AddDirection(skCall);
    // A call direction binds nothing, even with a whole controller free.
    for (int slot = 0; slot < kLampSlotCount; ++slot) EXPECT_EQ(call.Output(slot), nullptr);
    TTrendGroup& walker = AddDirection(skWalkman);
    // The walker takes K1 for red and K3 for green; a new vehicle on a fresh controller gets both
    // flags, but the walker comes out with only green.
    EXPECT_EQ(walker.Output(lsRed), c->Outputs(0));
    EXPECT_EQ(walker.Output(lsGreen), c->Outputs(2));
    EXPECT_EQ(walker.Output(lsYellow), nullptr);  // not a slot of pedestrians
    EXPECT_FALSE(walker.Signals(0)->RedMonitoring());
    EXPECT_TRUE(walker.Signals(0)->GreenMonitoring());
    // SlotOf throws rather than returning a slot for an output the direction does not hold, and K6
    // is not one of the walker's.
    try {
        walker.SlotOf(c->Outputs(5));
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Incorrect output!");
    }
}

// Tact times of states 1 to 4 form a chain that never rises from one state to the next, and a
// change moves only the neighbours that would break that order.
TEST_F(TrendsTest, TactTimesKeepTheirChainWithTheFewestChanges) {
    const struct {
        int state, value;
        std::array<int, 4> expected;  // times 1..4
    } cases[] = {
        {3, 8, {8, 8, 8, 0}},
        {2, 2, {6, 2, 2, 0}},
        {4, 7, {7, 7, 7, 7}},
        {1, 1, {1, 1, 1, 0}},
    };
    TTrend& signal = *AddDirection(skTransport).Signals(0);
    for (const auto& c : cases) {
        // Each case starts from 6, 6, 3, 0: raising 3 to 8 lifts 2 and 1 to 8 and leaves 4 at 0;
        // lowering 2 to 2 pulls 3 down to 2 but keeps 1 at 6; 7 in state 4 lifts all four; 1 in
        // state 1 pulls 2 and 3 down and leaves 4 at 0.
        SetTactTimes(signal, {{4, 0}, {3, 3}, {2, 6}, {1, 6}});
        ASSERT_EQ(signal.TactTime(3), 3);
        signal.SetTactTime(c.state, static_cast<uint8_t>(c.value));
        for (int s = 1; s <= 4; ++s) EXPECT_EQ(signal.TactTime(s), c.expected[s - 1]) << c.state;
    }
    SetTactTimes(signal, {{6, 2}, {7, 2}});
    // States 6 to 8 make a second chain in the transition times: setting 8 to 5 lifts 6 and 7 to
    // 5.
    signal.SetTransitionTime(8, 5);
    EXPECT_EQ(signal.TransitionTime(6), 5);
    EXPECT_EQ(signal.TransitionTime(7), 5);
    EXPECT_EQ(signal.TactTime(8), 0);  // the two arrays are separate
}

TEST_F(TrendsTest, InvalidStatesKeepTheirTimes) {
    TTrend& walker = *AddDirection(skWalkman).Signals(0);
    walker.SetTactTime(4, 3);
    EXPECT_EQ(walker.TactTime(4), 3);
    // Setting state 4 to 3 already lifted state 3 through the chain; setting 3 and 7 directly
    // changes nothing, as neither is a walker state.
    walker.SetTactTime(3, 9);
    walker.SetTactTime(7, 9);
    EXPECT_EQ(walker.TactTime(3), 3);  // moved by the chain, not set
    EXPECT_EQ(walker.TactTime(7), 0);
}

// Two edits of a tram's transition time once left its green-flashing and yellow times (states
// a tram lacks) at the first value, while a file read state by state gave them the second.
TEST_F(TrendsTest, AStateTheKindLacksFollowsTheNextStateOfItsChain) {
    // Raising leading red to 26 lifts the earlier states of its chain; lowering it to 22 takes
    // green flashing and yellow down with it, while extra green keeps 26.
    TTrend& tram = *AddDirection(skTramLeft).Signals(0);
    tram.SetTransitionTime(ssLeadingRed, 26);
    tram.SetTransitionTime(ssLeadingRed, 22);
    EXPECT_EQ(tram.TransitionTime(ssGreenFlashing), 22);
    EXPECT_EQ(tram.TransitionTime(ssYellow), 22);
    EXPECT_EQ(tram.TransitionTime(ssExtraGreen), 26);
    // For the walker, yellow follows leading red down to 3 and red-yellow follows leading green up
    // to 4, while green flashing stays at 5.
    TTrend& walker = *AddDirection(skWalkman).Signals(0);
    walker.SetTactTime(ssLeadingRed, 5);
    walker.SetTactTime(ssLeadingRed, 3);
    walker.SetTactTime(ssLeadingGreen, 4);
    EXPECT_EQ(walker.TactTime(ssYellow), 3);
    EXPECT_EQ(walker.TactTime(ssGreenFlashing), 5);
    EXPECT_EQ(walker.TactTime(ssRedYellow), 4);
}

// Whatever edits a signal's times went through, setting them again one by one in state order
// on a new signal of its kind, as the project reader does, gives the very same times.
TEST_F(TrendsTest, TimesSetStateByStateGiveBackEveryEditedSignal) {
    // A fixed seed gives the same edits on every run, so a failure can be repeated.
    std::mt19937 random(25);
    // The signal of the kind in a new direction of its class.
    auto signalOfKind = [this](int kind) -> TTrend& {
        TTrendGroup& direction = AddDirection(kind);
        for (int i = 0; i < direction.SignalCount(); ++i)
            if (direction.Signals(i)->Kind() == kind) return *direction.Signals(i);
        return *direction.Signals(0);
    };
    for (int kind = 0; kind < kSignalKindCount; ++kind) {
        if (kind == skTramStop) continue;  // derived: the file holds no times of it
        for (int run = 0; run < 40; ++run) {
            TTrend& edited = signalOfKind(kind);
            ASSERT_EQ(edited.Kind(), kind);
            // One to eight edits per run, each on a random state with a value from 0 to 29, shared
            // at random between tact and transition times.
            const int steps = int(random() % 8) + 1;
            for (int step = 0; step < steps; ++step) {
                const int state = int(random() % kSignalStateCount);
                const auto value = uint8_t(random() % 30);
                if (random() % 2)
                    edited.SetTactTime(state, value);
                else
                    edited.SetTransitionTime(state, value);
            }
            // Copies in ascending state order, tact before transition for each state; the checks
            // below require the chain adjustments made along the way to end on exactly the edited
            // values.
            TTrend& read = signalOfKind(kind);
            for (int state = 0; state < kSignalStateCount; ++state) {
                read.SetTactTime(state, edited.TactTime(state));
                read.SetTransitionTime(state, edited.TransitionTime(state));
            }
            for (int state = 0; state < kSignalStateCount; ++state) {
                ASSERT_EQ(read.TactTime(state), edited.TactTime(state)) << kind << " " << state;
                ASSERT_EQ(read.TransitionTime(state), edited.TransitionTime(state))
                    << kind << " " << state;
            }
            // Clearing removes both directions of the run, so each run starts from an empty list.
            project_.Directions().Clear();
        }
    }
}

// The rows are counted as directions come and go; they must always be the visible signals.
TEST_F(TrendsTest, RowCountFollowsEveryAddAndRemoval) {
    TDirectionList& list = project_.Directions();
    const auto visibleSignals = [&] {
        int rows = 0;
        for (const TTrendGroup* direction : list)
            for (int i = 0; i < direction->SignalCount(); ++i)
                rows += direction->Signals(i)->IsVisible() ? 1 : 0;
        return rows;
    };
    for (int kind : {skTransport, skTramLeft, skWalkman, skCall, skTramRight, skArrowGB}) {
        const int rowsBefore = visibleSignals();
        // AddDirection returns the new direction's first row, which equals the visible rows
        // counted before it.
        EXPECT_EQ(list.AddDirection(kind), rowsBefore);
    }
    EXPECT_EQ(list.RowCount(), visibleSignals());
    list.DeleteDirection(1);  // a tram from the middle: three rows and a hidden stop signal
    EXPECT_EQ(list.RowCount(), visibleSignals());
    // The count must also follow removal by index, not only DeleteDirection.
    list.Delete(0);
    EXPECT_EQ(list.RowCount(), visibleSignals());
    // The last row still maps to the last visible signal of the last direction, so the rows stay
    // contiguous after both removals.
    EXPECT_EQ(list.SignalByRow(list.RowCount() - 1),
              list.Last()->VisibleSignal(list.Last()->VisibleCount() - 1));
    list.Clear();
    EXPECT_EQ(list.RowCount(), 0);
    // After Clear the first direction starts at row 0 again, and a right tram adds three rows.
    EXPECT_EQ(list.AddDirection(skTramRight), 0);
    EXPECT_EQ(list.RowCount(), 3);
}

TEST_F(TrendsTest, StatePresentRules) {
    TTrend& signal = *AddDirection(skTransport).Signals(0);
    SetTactTimes(signal, {{1, 6}, {2, 6}, {3, 3}, {6, 2}, {7, 2}});
    // With times 1 = 6, 2 = 6, 3 = 3, 6 = 2, 7 = 2 and the rest 0, a state counts as present only
    // when its time is above that of the next state in its chain: 1 is not (6 = 6), 4 and 8 are
    // not (0).
    EXPECT_FALSE(signal.TactStatePresent(1));
    EXPECT_TRUE(signal.TactStatePresent(2));   // 3 < 6
    EXPECT_TRUE(signal.TactStatePresent(3));   // 4 = 0 < 3
    EXPECT_FALSE(signal.TactStatePresent(4));  // time 0
    EXPECT_TRUE(signal.TactStatePresent(7));
    EXPECT_FALSE(signal.TactStatePresent(8));
    // Lowering 2 to 3 makes it equal to state 3's time, so it is no longer present.
    signal.SetTactTime(2, 3);
    EXPECT_FALSE(signal.TactStatePresent(2));
}

TEST_F(TrendsTest, ClosingVehicleSignalRunsThroughGreenFlashingAndYellow) {
    TTrend& signal = *AddDirection(skTransport).Signals(0);
    SetTactTimes(signal, {{1, 6}, {2, 6}, {3, 3}, {4, 0}});
    const TSignalSet open = SetOf({&signal});
    const TSignalSet closed;
    const TTrendGroup& group = signal.Group();
    // With the signal in the first set and not the second, t counts down to the change: from 6 to
    // 4, above state 3's time, it shows 2; from 3 to 1 it shows 3; at 7, above every time, it
    // shows 1.
    for (int t = 6; t >= 4; --t) EXPECT_EQ(group.SignalState(signal, t, open, closed), 2) << t;
    for (int t = 3; t >= 1; --t) EXPECT_EQ(group.SignalState(signal, t, open, closed), 3) << t;
    EXPECT_EQ(group.SignalState(signal, 7, open, closed), 1);
    // With t = -1 only membership decides: 1 in both sets, 6 in neither.
    EXPECT_EQ(group.SignalState(signal, -1, open, open), 1);
    EXPECT_EQ(group.SignalState(signal, -1, closed, closed), 6);
}

TEST_F(TrendsTest, NewTramIsStoppedInEveryPhaseUntilAMovementSignalOpens) {
    TPhase& first = *project_.Phases().WorkList().First();
    TPhase& second = *project_.Phases().WorkList().Append(false);
    // A new tram's stop signal is open in every phase, the all-red phase included.
    auto& tram = static_cast<TTram&>(AddDirection(skTramStraight));
    for (TPhase* phase : {&first, &second, project_.Phases().AllRedPhase()})
        EXPECT_TRUE(phase->IsOpen(tram.StopSignal()));
    // Opening a movement signal closes the stop signal in that phase only, and closing it again
    // reopens it there.
    first.SetOpen(tram.Signals(1), true);
    EXPECT_FALSE(first.IsOpen(tram.StopSignal()));
    EXPECT_TRUE(second.IsOpen(tram.StopSignal()));
    first.SetOpen(tram.Signals(1), false);
    EXPECT_TRUE(first.IsOpen(tram.StopSignal()));

    // The stop signal shows 1 while every movement signal is closed or closing.
    const TSignalSet straight = SetOf({tram.Signals(1)});
    const TSignalSet stopped = SetOf({tram.StopSignal()});
    EXPECT_EQ(tram.SignalState(*tram.StopSignal(), -1, stopped, stopped), 1);
    EXPECT_EQ(tram.SignalState(*tram.StopSignal(), -1, straight, straight), 6);
    // At t = 6 the movement signal has not yet reached its leading red, so the stop signal still
    // shows 6; at t = 5 it shows 1.
    SetTactTimes(*tram.Signals(1), {{4, 5}});  // leading red from t = 5
    EXPECT_EQ(tram.SignalState(*tram.StopSignal(), 6, straight, stopped), 6);
    EXPECT_EQ(tram.SignalState(*tram.StopSignal(), 5, straight, stopped), 1);
}

// A phase lists its signals in the order they were opened (its file record does too), each once,
// while a tram's stop signal comes and goes as its movement signals open and close.
TEST_F(TrendsTest, APhaseKeepsTheOrderItsSignalsWereOpenedIn) {
    TTrend& car = *AddDirection(skTransport).Signals(0);
    auto& tram = static_cast<TTram&>(AddDirection(skTramLeft));
    TTrend& walker = *AddDirection(skWalkman).Signals(0);
    TPhase& phase = *project_.Phases().WorkList().First();
    // Copies the phase's signals in their stored order, so whole sequences can be compared.
    auto opened = [&phase] { return std::vector<TTrend*>(phase.Signals().begin(), phase.Signals().end()); };
    // A new tram's stop signal is entered in the phase at once.
    EXPECT_EQ(opened(), std::vector<TTrend*>{tram.StopSignal()});
    phase.SetOpen(&walker, true);
    phase.SetOpen(&car, true);
    phase.SetOpen(&walker, true);  // already open: no second entry
    EXPECT_EQ(opened(), (std::vector<TTrend*>{tram.StopSignal(), &walker, &car}));
    // Opening a movement signal drops the stop signal and appends the movement signal at the end.
    phase.SetOpen(tram.Signals(2), true);
    EXPECT_EQ(opened(), (std::vector<TTrend*>{&walker, &car, tram.Signals(2)}));
    phase.SetOpen(&walker, false);
    phase.SetOpen(tram.Signals(2), false);
    // Closing the last open movement signal appends the stop signal again, after the car, not at
    // its old place.
    EXPECT_EQ(opened(), (std::vector<TTrend*>{&car, tram.StopSignal()}));
    EXPECT_EQ(phase.Signals().Count(), 2);
    EXPECT_TRUE(phase.IsOpen(&car));
    EXPECT_FALSE(phase.IsOpen(&walker));
}

TEST_F(TrendsTest, RowsAndTheirNames) {
    AddDirection(skTransport);
    // The vehicle's single row comes first, so the tram starts at row 1 and the list grows to four
    // rows.
    EXPECT_EQ(project_.Directions().AddDirection(skTramRight), 1);
    EXPECT_EQ(project_.Directions().RowCount(), 4);
    const QStringList expected = {"1Т", "2Tл", "2Тв", "2Тп"};
    for (int row = 0; row < 4; ++row) EXPECT_EQ(project_.Directions().RowName(row), expected[row]);
    // Past the last row SignalByRow gives null.
    EXPECT_EQ(project_.Directions().SignalByRow(4), nullptr);
    const TTrendGroup& tram = *project_.Directions()[1];
    // The tram's third signal is its third row, row 3.
    EXPECT_EQ(project_.Directions().RowOf(tram.Signals(2)), 3);
    EXPECT_EQ(project_.Directions().RowOf(tram.Signals(3)), -1);  // the stop signal has no row
    // Type codes map to kinds; a code of no kind gives -1.
    EXPECT_EQ(TTrendGroup::KindOfTypeCode(35), skArrowGB);
    EXPECT_EQ(TTrendGroup::KindOfTypeCode(40), skTramLeft);
    EXPECT_EQ(TTrendGroup::KindOfTypeCode(7), -1);
}

TEST_F(TrendsTest, DeletingADirectionCleansPhasesOutputsAndConflicts) {
    TController* c = project_.Controllers().AddController(Model16());
    TTrend& kept = *AddDirection(skTransport).Signals(0);
    TTrendGroup& doomed = AddDirection(skWalkman);
    TTrend& walker = *doomed.Signals(0);
    TControllerOutput* walkerRed = doomed.Output(lsRed);
    ASSERT_NE(walkerRed, nullptr);
    TTrend::SetConflict(kept, walker, true);
    TPhase& phase = *project_.Phases().WorkList().First();
    phase.SetOpen(&walker, true);
    SetTactTimes(walker, {{2, 4}});

    // Deleting the walker's direction must take it out of the phase, free its output and drop its
    // conflict from the kept signal, so nothing left refers to it.
    project_.Directions().DeleteDirection(1);
    EXPECT_EQ(project_.Directions().Count(), 1);
    EXPECT_TRUE(phase.Signals().IsEmpty());
    EXPECT_TRUE(walkerRed->IsFree());
    EXPECT_TRUE(kept.Conflicts().IsEmpty());
    // The kept vehicle's binding to K1 is untouched.
    EXPECT_EQ(c->Outputs(0)->Direction(), &kept.Group());
}

TEST_F(TrendsTest, ConflictsAreMutual) {
    TTrend& a = *AddDirection(skTransport).Signals(0);
    TTrend& b = *AddDirection(skArrow).Signals(0);
    TTrend::SetConflict(a, b, true);
    // Setting the same pair twice stores it once.
    TTrend::SetConflict(a, b, true);
    EXPECT_TRUE(a.HasConflict(b));
    EXPECT_TRUE(b.HasConflict(a));
    EXPECT_EQ(a.Conflicts().Count(), 1);
    // A signal cannot conflict with itself; the call sets nothing.
    TTrend::SetConflict(a, a, true);
    EXPECT_FALSE(a.HasConflict(a));
    // Removal works with the pair in either order and clears both sides.
    TTrend::SetConflict(b, a, false);
    EXPECT_FALSE(a.HasConflict(b));
    EXPECT_FALSE(b.HasConflict(a));
}

// The project file counts the pairs in one byte: a 256th pair would make the project unsavable.
TEST_F(TrendsTest, TheConflictingPairsStopAt255) {
    for (int i = 0; i < 24; ++i) AddDirection(skTransport);  // 276 possible pairs
    // Pairs run (0,1), (0,2) … (0,23), (1,2) …; each transport direction has one row, so row i is
    // direction i.
    std::vector<std::pair<int, int>> pairs;
    for (int a = 0; a < 24; ++a)
        for (int b = a + 1; b < 24; ++b) pairs.emplace_back(a, b);
    // kMaxListEntries pairs, 255 by the expected message, fill the limit exactly.
    for (int i = 0; i < kMaxListEntries; ++i)
        TTrend::SetConflict(Signal(pairs[i].first), Signal(pairs[i].second), true);
    EXPECT_EQ(project_.Directions().ConflictCount(), kMaxListEntries);

    TTrend& a = Signal(pairs[255].first);
    TTrend& b = Signal(pairs[255].second);
    try {
        // Pair index 255 is the 256th; passing it reversed shows the limit holds whichever order
        // the pair is given in.
        TTrend::SetConflict(b, a, true);
        FAIL() << "the 256th pair was accepted";
    } catch (const ELimitExceeded& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Слишком много конфликтов: не более 255"));
    }
    // A refused pair leaves both sides unchanged.
    EXPECT_FALSE(a.HasConflict(b));
    EXPECT_FALSE(b.HasConflict(a));
    // A pair already there is no new one; one taken out makes room again.
    TTrend::SetConflict(Signal(pairs[0].second), Signal(pairs[0].first), true);
    TTrend::SetConflict(Signal(pairs[0].first), Signal(pairs[0].second), false);
    TTrend::SetConflict(a, b, true);
    EXPECT_TRUE(b.HasConflict(a));
    EXPECT_EQ(project_.Directions().ConflictCount(), kMaxListEntries);
}

// A monitoring flag must never stay on for an output that cannot monitor that lamp.
TEST_F(TrendsTest, MonitoringFlagsFollowTheOutputOfTheirSlot) {
    TController* c = project_.Controllers().AddController(Model16());
    TTrend& signal = *AddDirection(skTransport).Signals(0);
    // A new vehicle on a fresh controller gets both flags.
    ASSERT_TRUE(signal.RedMonitoring());
    ASSERT_TRUE(signal.GreenMonitoring());

    signal.SetOutput(lsRed, c->Outputs(4));  // K5 monitors nothing
    EXPECT_FALSE(signal.RedMonitoring());
    // Moving red to K5 frees K1, the output red held before.
    EXPECT_TRUE(c->Outputs(0)->IsFree());
    EXPECT_EQ(c->Outputs(4)->Direction(), &signal.Group());
    // Asking for red monitoring on K5 is ignored, not thrown.
    signal.SetRedMonitoring(true);
    EXPECT_FALSE(signal.RedMonitoring());
    signal.SetOutput(lsRed, c->Outputs(3));
    signal.SetRedMonitoring(true);
    EXPECT_TRUE(signal.RedMonitoring());

    signal.SetOutput(lsTramLeft, c->Outputs(6));  // not a slot of vehicles
    // The call is refused without an error, and K7 stays free.
    EXPECT_TRUE(c->Outputs(6)->IsFree());

    // Deleting the controller unbinds every slot and clears both flags with them.
    project_.Controllers().DeleteController(0);
    for (int slot = 0; slot < kLampSlotCount; ++slot) EXPECT_EQ(signal.Output(slot), nullptr);
    EXPECT_FALSE(signal.RedMonitoring());
    EXPECT_FALSE(signal.GreenMonitoring());
}

// The file names each output once: an output already driving a lamp is refused, whether
// another direction or another slot of the same one holds it.
TEST_F(TrendsTest, AnOutputInUseIsRefused) {
    project_.Controllers().AddController(Model16());
    TTrend& vehicle = *AddDirection(skTransport).Signals(0);
    TTrend& walker = *AddDirection(skWalkman).Signals(0);
    TControllerOutput* red = vehicle.Output(lsRed);
    ASSERT_NE(red, nullptr);
    // The vehicle's red output is offered to the walker's red slot and to the vehicle's own yellow
    // slot; both must throw and leave every binding as it was.
    const std::pair<TTrend*, int> attempts[] = {{&walker, lsRed}, {&vehicle, lsYellow}};
    for (const auto& [signal, slot] : attempts) {
        TControllerOutput* before = signal->Output(slot);
        try {
            signal->SetOutput(slot, red);
            ADD_FAILURE() << "accepted in slot " << slot;
        } catch (const Exception& e) {
            EXPECT_EQ(
                e.Message(),
                QStringLiteral("Выход %1 уже занят").arg(project_.Controllers().OutputName(red)));
        }
        EXPECT_EQ(signal->Output(slot), before);
        EXPECT_EQ(vehicle.Output(lsRed), red);
        EXPECT_EQ(red->Direction(), &vehicle.Group());
    }
    // Setting a slot to the output it already holds is no conflict.
    vehicle.SetOutput(lsRed, red);  // its own slot again: nothing to refuse
    // Once unbound, the output may go to another direction.
    vehicle.SetOutput(lsRed, nullptr);
    walker.SetOutput(lsRed, red);
    EXPECT_EQ(red->Direction(), &walker.Group());
}

TEST_F(TrendsTest, TwoProjectsDoNotSeeEachOther) {
    TProject other;
    AddDirection(skTransport);
    // A left tram adds three rows, and its stop signal becomes the single entry in the first phase
    // of its own project only.
    other.Directions().AddDirection(skTramLeft);
    EXPECT_EQ(project_.Directions().RowCount(), 1);
    EXPECT_EQ(other.Directions().RowCount(), 3);
    EXPECT_EQ(project_.Phases().WorkList().First()->Signals().Count(), 0);
    EXPECT_EQ(other.Phases().WorkList().First()->Signals().Count(), 1);
}

}  // namespace
