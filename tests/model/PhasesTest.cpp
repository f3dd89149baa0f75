/*
 * Tests the phase storage: a work list, a dispatcher list, two call lists whose ends copy the last
 * and first work phase, and a list of three special phases. They share one pool of numbers up to
 * kMaxNumber, with 13 to 15 held back. The fixture uses a whole TProject, since signals come from
 * its directions and call support adds a device there. The tests cover numbering, the cap of 32
 * phases, Normalise, copies made by InsertAfter and Append, deletion rules, per-cycle durations
 * bounded by Tmin, and Reset.
 */
#include "model/Limits.h"
#include "model/Project.h"

#include "ProjectFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Lists the numbers in list order, so end copies and special phases appear as well.
std::vector<int> Numbers(const TPhaseList& list) {
    std::vector<int> numbers;
    for (const TPhase* phase : list) numbers.push_back(phase->Number());
    return numbers;
}

class PhasesTest : public ::testing::Test {
protected:
    TPhaseStg& Phases() { return project_.Phases(); }
    TPhaseList& Work() { return project_.Phases().WorkList(); }
    // Adds a direction of the given kind and returns the signal on its new row.
    TTrend& AddSignal(int kind) {
        const int row = project_.Directions().AddDirection(kind);
        return *project_.Directions().SignalByRow(row);
    }

    TProject project_;
};

TEST_F(PhasesTest, InitialStorage) {
    EXPECT_EQ(Numbers(Work()), std::vector<int>{1});
    EXPECT_EQ(Phases().DispatcherList().Count(), 0);
    for (int device : {1, 2}) {
        // Each call list starts with two end copies, both showing work phase 1's number.
        EXPECT_EQ(Numbers(Phases().CallList(device)), (std::vector<int>{1, 1}));
        EXPECT_FALSE(Phases().CallList(device).HasCallSupport());
    }
    // Special phases carry number 0.
    EXPECT_EQ(Numbers(Phases().SpecialList()), (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(Phases().AllRedPhase()->Tmin(), 3);
    EXPECT_EQ(Phases().TotalPhaseCount(), 1);
    EXPECT_EQ(Phases().LowestFreeNumber(), 2);
}

TEST_F(PhasesTest, NumbersSkipTheReservedOnes) {
    for (int i = 0; i < 3; ++i) Work().Append(false);
    EXPECT_EQ(Numbers(Work()), (std::vector<int>{1, 2, 3, 4}));
    for (int i = 0; i < 8; ++i) Work().Append(false);
    // After twelve phases take 1 to 12, the next append gets 16, so 13, 14 and 15 are not handed
    // out.
    EXPECT_EQ(Work().Append(false)->Number(), 16);

    TPhase& phase = *Work()[3];
    // 13 is refused as held back, so the phase keeps 4.
    phase.SetNumber(13);
    EXPECT_EQ(phase.Number(), 4);
    phase.SetNumber(2);  // held by another phase
    EXPECT_EQ(phase.Number(), 4);
    // 20 is accepted, which frees 4 for the next append.
    phase.SetNumber(20);
    EXPECT_EQ(phase.Number(), 20);
    EXPECT_FALSE(Phases().IsNumberUsed(4));
    EXPECT_EQ(Work().Append(false)->Number(), 4);
    // 33 is above kMaxNumber and is refused.
    phase.SetNumber(33);
    EXPECT_EQ(phase.Number(), 20);

    Work().RemovePhase(&phase);
    // Removing the phase frees its number.
    EXPECT_FALSE(Phases().IsNumberUsed(20));
}

TEST_F(PhasesTest, NoFreeNumberGivesNone) {
    while (Phases().LowestFreeNumber() != 0) Work().Append(false);
    // 32 numbers less the three held back leave 29 work phases with numbers.
    EXPECT_EQ(Work().Count(), 29);
    // Append still adds a phase when no number is free, but gives it 0.
    EXPECT_EQ(Work().Append(false)->Number(), 0);
}

// The file numbers at most 32 phases of the work, dispatcher and call lists together; a 33rd
// is refused by every list, and nothing is added.
TEST_F(PhasesTest, ThePhasesTheFileNumbersStopAt32) {
    TPhaseList& call = Phases().CallList(2);
    call.AddPhase(1, false);
    Phases().DispatcherList().Append(false);
    while (Phases().TotalPhaseCount() < TPhaseStg::kMaxNumber) Work().Append(true);
    // Each attempt uses a different way to add a phase; each must throw ELimitExceeded and leave
    // the total at kMaxNumber.
    const std::vector<std::function<void()>> attempts = {
        [&] { Work().Append(false); },
        [&] { Work()[0]->InsertAfter(); },
        [&] { Phases().DispatcherList().Append(true); },
        [&] { call.AddPhase(call.Count() - 1, false); },
        [&] { Phases().CallList(1).AddPhase(1, true); },
    };
    for (const auto& attempt : attempts) {
        try {
            attempt();
            ADD_FAILURE() << "a 33rd phase was added";
        } catch (const ELimitExceeded& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Слишком много фаз: не более 32"));
        }
        EXPECT_EQ(Phases().TotalPhaseCount(), TPhaseStg::kMaxNumber);
    }
    // Call list 1 still holds only its two end copies.
    EXPECT_EQ(Numbers(Phases().CallList(1)).size(), 2u);
    Phases().Reset();  // the end copies and the special phases are no numbered phases
    EXPECT_EQ(Phases().TotalPhaseCount(), 1);
}

TEST_F(PhasesTest, NormaliseNumbersWorkThenDispatcherPhases) {
    for (int i = 0; i < 13; ++i) Work().Append(false);
    std::vector<int> scrambled = {30, 9, 25, 2, 7, 19, 1, 28, 11, 4, 22, 17, 5, 32};
    // All numbers are cleared first, so no target number is still held by another phase when it is
    // assigned, which SetNumber would refuse.
    for (int i = 0; i < 14; ++i) Work()[i]->SetNumber(0);
    for (int i = 0; i < 14; ++i) Work()[i]->SetNumber(scrambled[i]);
    Phases().DispatcherList().Append(false);
    Phases().Normalise();
    // Normalise numbers work phases in list order from 1 and skips 13 to 15, so fourteen phases
    // take 1 to 12, 16 and 17; the dispatcher phase follows with 18.
    EXPECT_EQ(Numbers(Work()), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17}));
    EXPECT_EQ(Phases().DispatcherList()[0]->Number(), 18);
    // The end copies show the numbers of the last and first work phase.
    EXPECT_EQ(Numbers(Phases().CallList(1)), (std::vector<int>{17, 1}));
    EXPECT_EQ(Phases().LowestFreeNumber(), 19);
}

TEST_F(PhasesTest, NormaliseKeepsCallNumbersAndRunsOutToNone) {
    TPhaseList& call = Phases().CallList(1);
    TPhase* callPhase = call.AddPhase(1, false);  // number 2
    callPhase->SetNumber(3);
    for (int i = 0; i < 28; ++i) Work().Append(false);
    // Normalise leaves the call phase's number alone and numbers the work phases around it.
    Phases().Normalise();
    EXPECT_EQ(callPhase->Number(), 3);
    EXPECT_EQ(Work()[1]->Number(), 2);
    EXPECT_EQ(Work()[2]->Number(), 4);  // 3 stays the call phase's
    EXPECT_EQ(Work()[27]->Number(), 32);
    // After skipping 3 and 13 to 15 only 28 numbers remain, so the 29th work phase gets 0.
    EXPECT_EQ(Work()[28]->Number(), 0);
    EXPECT_EQ(Phases().FindByNumber(3), callPhase);
}

TEST_F(PhasesTest, EndCopiesFollowTheFirstAndLastWorkPhase) {
    TTrend& a = AddSignal(skTransport);
    TTrend& b = AddSignal(skArrow);
    TPhase& first = *Work().First();
    first.SetOpen(&a, true);
    first.SetTmin(9);
    TPhase& last = *Work().Append(false);
    last.SetOpen(&b, true);
    for (TPhaseList* list :
         {&Phases().CallList(1), &Phases().CallList(2), &Phases().SpecialList()}) {
        // In each list the first entry copies the last work phase and the last entry copies the
        // first, Tmin included.
        EXPECT_TRUE(list->First()->IsOpen(&b));
        EXPECT_FALSE(list->First()->IsOpen(&a));
        EXPECT_TRUE(list->Last()->IsOpen(&a));
        EXPECT_EQ(list->Last()->Tmin(), 9);
    }
    EXPECT_EQ(Numbers(Phases().CallList(2)), (std::vector<int>{2, 1}));
    first.SetNumber(7);
    last.SetNumber(8);
    // Renumbering the work phases updates the end copies' numbers too.
    EXPECT_EQ(Numbers(Phases().CallList(1)), (std::vector<int>{8, 7}));
    EXPECT_EQ(Numbers(Phases().SpecialList()), (std::vector<int>{0, 0, 0}));
    // The all-red phase opens no signal.
    EXPECT_TRUE(Phases().AllRedPhase()->Signals().IsEmpty());
}

TEST_F(PhasesTest, InsertAfterCopiesTheFollowingPhase) {
    TTrend& a = AddSignal(skTransport);
    TTrend& b = AddSignal(skTransport);
    Work().First()->SetOpen(&a, true);
    TPhase& second = *Work().Append(false);
    second.SetOpen(&b, true);
    second.SetTmin(5);

    TPhase* atEnd = second.InsertAfter();
    // At the end of the list the new phase takes the signals, Tmin and next number of the phase it
    // follows.
    EXPECT_EQ(Work().IndexOf(atEnd), 2);
    EXPECT_TRUE(atEnd->IsOpen(&b));
    EXPECT_EQ(atEnd->Tmin(), 5);
    EXPECT_EQ(atEnd->Number(), 3);

    TPhase* between = Work().First()->InsertAfter();
    EXPECT_EQ(Work().IndexOf(between), 1);
    // Between two phases, the copy comes from the following phase, so it opens b and not a.
    EXPECT_TRUE(between->IsOpen(&b));
    EXPECT_FALSE(between->IsOpen(&a));

    // Append(true) copies the last phase, while Append(false) adds an empty one.
    TPhase* copyOfLast = Work().Append(true);
    EXPECT_TRUE(copyOfLast->IsOpen(&b));
    EXPECT_TRUE(Work().Append(false)->Signals().IsEmpty());
}

TEST_F(PhasesTest, DeletionRulesAndNeighbours) {
    TPhase& only = *Work().First();
    EXPECT_FALSE(Phases().CanDelete(&only));
    // The only work phase cannot be deleted and has no neighbour to select.
    EXPECT_EQ(only.NeighbourForSelection(), nullptr);
    TPhase& second = *Work().Append(false);
    TPhase& third = *Work().Append(false);
    EXPECT_TRUE(Phases().CanDelete(&only));
    EXPECT_EQ(only.NeighbourForSelection(), &second);
    // The first phase's neighbour is the next one; the last phase's is the previous one.
    EXPECT_EQ(third.NeighbourForSelection(), &second);

    TPhaseList& call = Phases().CallList(1);
    TPhase* callPhase = call.AddPhase(1, false);
    // A call list's end copies cannot be deleted, but a phase added between them can.
    EXPECT_FALSE(Phases().CanDelete(call.First()));
    EXPECT_FALSE(Phases().CanDelete(call.Last()));
    EXPECT_TRUE(Phases().CanDelete(callPhase));
    EXPECT_TRUE(Phases().CanDelete(Phases().DispatcherList().Append(false)));
    for (TPhase* special : Phases().SpecialList()) EXPECT_FALSE(Phases().CanDelete(special));
    EXPECT_FALSE(Phases().CanDelete(nullptr));
    // Three work phases, one call phase and one dispatcher phase; end copies and special phases
    // are not counted.
    EXPECT_EQ(Phases().TotalPhaseCount(), 5);
}

TEST_F(PhasesTest, CycleDurationsFollowCyclesAndTmin) {
    TPhase& first = *Work().First();
    first.SetTmin(5);
    TPhase& second = *Work().Append(false);
    second.SetTmin(7);
    // Each added cycle gives every work and call-list phase a duration equal to its Tmin;
    // dispatcher phases get none.
    for (int i = 0; i < 3; ++i) Phases().AppendCycle();
    for (TPhase* phase : {&first, &second}) {
        ASSERT_EQ(phase->DurationCount(), 3);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(phase->Duration(c), phase->Tmin());
    }
    EXPECT_EQ(Phases().CallList(1).First()->DurationCount(), 3);
    EXPECT_EQ(Phases().DispatcherList().Append(false)->DurationCount(), 0);

    first.SetDuration(0, 30);
    first.SetDuration(1, 2);
    first.SetDuration(2, 12);
    // 2 is below Tmin 5 and is raised to 5; MinDuration is the least of 30, 5 and 12.
    EXPECT_EQ(first.Duration(1), 5);  // never below Tmin
    EXPECT_EQ(first.MinDuration(), 5);
    // Raising Tmin to 20 lifts 5 and 12 to 20 and leaves 30.
    first.SetTmin(20);
    EXPECT_EQ(first.Duration(0), 30);
    EXPECT_EQ(first.Duration(1), 20);
    EXPECT_EQ(first.Duration(2), 20);

    second.SetDuration(2, 40);
    // Deleting cycle 1 removes that duration from every phase, so second's 40 moves from index 2
    // to 1.
    Phases().DeleteCycle(1);
    EXPECT_EQ(first.DurationCount(), 2);
    EXPECT_EQ(first.Duration(0), 30);
    EXPECT_EQ(second.Duration(1), 40);
    first.SetDuration(0, 300);
    first.SetDuration(1, 280);
    // With 300 and 280, MinDuration comes out as 255, not 280.
    EXPECT_EQ(first.MinDuration(), 255);
}

TEST_F(PhasesTest, CallSupportCreatesAndDeletesTheCallDevice) {
    TPhaseList& call = Phases().CallList(2);
    // Switching call support on adds the call device as a project direction; a second switch-on
    // adds no other.
    call.SetCallSupport(true);
    ASSERT_TRUE(call.HasCallSupport());
    EXPECT_EQ(project_.Directions().Count(), 1);
    EXPECT_EQ(project_.Directions()[0], call.CallDevice());
    call.SetCallSupport(true);
    EXPECT_EQ(project_.Directions().Count(), 1);
    call.SetCallSupport(false);
    EXPECT_FALSE(call.HasCallSupport());
    // Switching off removes the device from the directions.
    EXPECT_EQ(project_.Directions().Count(), 0);

    // A call device deleted through the directions list leaves no dangling reference.
    call.SetCallSupport(true);
    project_.Directions().Clear();
    EXPECT_FALSE(call.HasCallSupport());
}

TEST_F(PhasesTest, ResetRestoresTheInitialStorage) {
    TTrend& a = AddSignal(skTransport);
    Work().First()->SetOpen(&a, true);
    for (int i = 0; i < 4; ++i) Work().Append(true);
    Phases().CallList(1).AddPhase(1, false);
    // Reset drops the signals, the extra work phases and the call phase, so numbering starts again
    // at 2.
    Phases().Reset();
    EXPECT_EQ(Numbers(Work()), std::vector<int>{1});
    EXPECT_TRUE(Work().First()->Signals().IsEmpty());
    EXPECT_EQ(Phases().CallList(1).Count(), 2);
    EXPECT_EQ(Phases().LowestFreeNumber(), 2);
}

}  // namespace
