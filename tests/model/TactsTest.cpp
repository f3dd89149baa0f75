/*
 * Tests how a phase list splits the change from one phase to the next into tact steps, using the
 * fixture's worked example of two signals and two phases. A phase's Boundaries holds the tact
 * times of its change to the following phase. The list addresses steps in two views. In the
 * expanded view (true), each phase's main step is followed by its tact steps. In the compact view
 * (false), each phase has a main step and one change step. Boundaries must be recomputed whenever
 * phases, opened signals, tact times or directions change.
 */
#include "model/Project.h"

#include "ProjectFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the list into a vector so that whole lists compare in one expectation.
std::vector<int> Values(const TIntegerList& list) { return {list.begin(), list.end()}; }

// Two vehicle signals A and B, each open in one of the two work phases P1 and P2.
class TactsTest : public ::testing::Test {
protected:
    // Builds the worked example in project_ and keeps pointers to its two signals and two phases.
    TactsTest() {
        const WorkedExample example = BuildWorkedExample(project_);
        a_ = example.a;
        b_ = example.b;
        p1_ = example.p1;
        p2_ = example.p2;
    }
    TPhaseList& Work() { return project_.Phases().WorkList(); }

    TProject project_;
    TTrend* a_;
    TTrend* b_;
    TPhase* p1_;
    TPhase* p2_;
};

// Both changes have boundaries 2, 3, 6, so the tact lasts 6. Expanded step j reads Boundaries()[3
// - j], so steps 1 to 3 read 6, 3, 2 and last 3, 1, 2, the gaps counting down to 0. In the compact
// view the change step lasts the whole 6, as A closes and B opens. With Tmin, each phase's main
// step is 10, so the cycle is 10 + 6 + 10 + 6 = 32.
TEST_F(TactsTest, WorkedExample) {
    EXPECT_EQ(Values(p1_->Boundaries()), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(Values(p2_->Boundaries()), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(p1_->TactLength(), 6);

    // Steps 1 to 3 of the expanded tact: start, length, A's state, B's state.
    const int expected[3][4] = {{6, 3, 2, 6}, {3, 1, 3, 6}, {2, 2, 3, 7}};
    for (int j = 1; j <= 3; ++j) {
        const int step = j;  // P1's main step is step 0
        EXPECT_EQ(Work().StepTitle(step, true), ">>");
        EXPECT_EQ(p1_->Boundaries()[3 - j], expected[j - 1][0]) << j;
        EXPECT_EQ(Work().StepLength(step, true), expected[j - 1][1]) << j;
        EXPECT_EQ(Work().SignalMark(step, 0, true), expected[j - 1][2]) << j;
        EXPECT_EQ(Work().SignalMark(step, 1, true), expected[j - 1][3]) << j;
    }
    EXPECT_EQ(Work().StepCount(true), 8);
    EXPECT_EQ(Work().StepCount(false), 4);
    EXPECT_EQ(Work().SignalMark(1, 0, false), tmCloses);
    EXPECT_EQ(Work().SignalMark(1, 1, false), tmOpens);
    EXPECT_EQ(Work().StepLength(1, false), 6);
    EXPECT_EQ(Work().CycleTime(-1), "32 с");
}

TEST_F(TactsTest, StepAddressingInBothViews) {
    EXPECT_EQ(Work().StepTitle(0, false), "Ф1");
    EXPECT_EQ(Work().StepTitle(2, false), "Ф2");
    EXPECT_EQ(Work().PhaseAtStep(4, true), p2_);
    EXPECT_EQ(Work().PhaseAtStep(5, true), nullptr);
    EXPECT_EQ(Work().StepOfPhase(p2_, true), 4);
    EXPECT_EQ(Work().StepOfPhase(p2_, false), 2);
    EXPECT_TRUE(Work().IsMainStep(2, false));
    EXPECT_FALSE(Work().IsMainStep(3, false));
    EXPECT_EQ(Work().SignalMark(0, 0, false), 1);
    EXPECT_EQ(Work().SignalMark(0, 1, false), 6);

    // Step 6 is P2's second tact step: P2 sits at position 1, four expanded steps come before it,
    // and Start is 16, the same as step 4's start.
    const TStepLocation location = Work().LocateStep(6, true);
    EXPECT_EQ(location.Phase, p2_);
    EXPECT_EQ(location.Position, 1);
    EXPECT_EQ(location.SubStep, 2);
    EXPECT_EQ(location.ExpandedBefore, 4);
    EXPECT_EQ(location.Start, 16);

    // Starts with Tmin: P1 0, its tact steps 10, 13, 14; P2 16.
    const int starts[] = {0, 10, 13, 14, 16, 26, 29, 30};
    for (int step = 0; step < 8; ++step) EXPECT_EQ(Work().StepStart(step, -1, true), starts[step]);
    EXPECT_EQ(Work().StepStart(1, -1, false), 10);
    EXPECT_EQ(Work().StepStart(2, -1, false), 16);

    // With P1 at 25 in the new cycle 0, P2 starts at 25 + 6 = 31, and the cycle is 25 + 6 + 10 + 6
    // = 47.
    project_.Phases().AppendCycle();
    p1_->SetDuration(0, 25);
    EXPECT_EQ(Work().StepStart(4, 0, true), 31);
    EXPECT_EQ(Work().StepLengthInCycle(0, 0, true), 25);
    EXPECT_EQ(Work().StepLengthInCycle(1, 0, true), 3);
    EXPECT_EQ(Work().CycleTime(0), "47 с");
}

// Both a step past the last expanded one and a negative step throw, with the step number in the
// message.
TEST_F(TactsTest, StepPastTheEndIsAnError) {
    for (int step : {8, -1}) {
        try {
            Work().LocateStep(step, true);
            FAIL() << step;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Incorrect Step number %1").arg(step));
        }
    }
}

// Once P2 opens exactly A, as P1 does, the change has no tact, so the compact view has 2 steps and
// step 1 is P2's main step. With P2 removed, the single phase has no change and the list has one
// step.
TEST_F(TactsTest, EqualSetsAndSinglePhasesHaveNoTact) {
    p2_->SetOpen(b_, false);
    p2_->SetOpen(a_, true);
    EXPECT_TRUE(p1_->Boundaries().IsEmpty());
    EXPECT_EQ(Work().StepCount(false), 2);
    EXPECT_TRUE(Work().IsMainStep(1, false));

    Work().RemovePhase(p2_);
    EXPECT_TRUE(p1_->Boundaries().IsEmpty());
    EXPECT_EQ(Work().StepCount(true), 1);
}

// P2 opens B and P3 opens both, so P2 to P3 opens only A. After P2 is removed, P1's change leads
// to P3, where A stays open.
TEST_F(TactsTest, RemovingAPhaseRecomputesThePhaseBeforeIt) {
    TPhase* p3 = Work().Append(false);
    p3->SetOpen(a_, true);
    p3->SetOpen(b_, true);
    EXPECT_EQ(Values(p1_->Boundaries()), (std::vector<int>{2, 3, 6}));
    EXPECT_EQ(Values(p2_->Boundaries()), (std::vector<int>{2}));  // only A opens
    Work().RemovePhase(p2_);
    EXPECT_EQ(Values(p1_->Boundaries()), (std::vector<int>{2}));  // now to P3: B opens
}

// C has no tact times set, yet it is opened in P1; through all 3 tact steps of the change to P2 it
// reads state 1.
TEST_F(TactsTest, SignalWithoutTimesStaysGreenWhileClosing) {
    TTrend& c = *project_.Directions().SignalByRow(project_.Directions().AddDirection(skArrow));
    p1_->SetOpen(&c, true);
    const int k = p1_->TactStepCount();
    ASSERT_EQ(k, 3);
    for (int a = 0; a < k; ++a) EXPECT_EQ(p1_->SignalStateAt(c, a), 1);
}

// Changing A's tact time moves the last boundary from 6 to 9, both in the work list and in the
// call list's P1 to P2 change. The special list's second phase, which depends only on boundary 2,
// keeps {2}.
TEST_F(TactsTest, TactTimeChangesRecomputeEveryList) {
    TPhaseList& call = project_.Phases().CallList(1);
    EXPECT_EQ(Values(call.First()->Boundaries()), (std::vector<int>{2, 3, 6}));
    a_->SetTactTime(2, 9);
    EXPECT_EQ(Values(p1_->Boundaries()), (std::vector<int>{2, 3, 9}));
    EXPECT_EQ(Values(call.Last()->Boundaries()), (std::vector<int>{2, 3, 9}));  // P1 -> P2
    EXPECT_EQ(Values(project_.Phases().SpecialList()[1]->Boundaries()), (std::vector<int>{2}));
}

// A dispatcher phase's tact is computed as a work phase's is, and follows every change of the
// signals it depends on: a signal opened or closed in it, a tact time, a direction leaving.
TEST_F(TactsTest, DispatcherTactsFollowSignalChanges) {
    TPhaseList& dispatcher = project_.Phases().DispatcherList();
    TPhase* d1 = dispatcher.Append(false);
    TPhase* d2 = dispatcher.Append(false);
    d1->SetOpen(a_, true);
    d2->SetOpen(b_, true);
    // D1 opens A and D2 opens B, as P1 and P2 do, so the dispatcher boundaries match the work
    // ones.
    EXPECT_EQ(Values(d1->Boundaries()), Values(p1_->Boundaries()));
    EXPECT_EQ(Values(d2->Boundaries()), (std::vector<int>{2, 3, 6}));

    a_->SetTactTime(2, 9);
    EXPECT_EQ(Values(d1->Boundaries()), (std::vector<int>{2, 3, 9}));

    d2->SetOpen(b_, false);
    d2->SetOpen(a_, true);
    // With both dispatcher phases opening A there is no tact, so the list shows just two expanded
    // steps.
    EXPECT_TRUE(d1->Boundaries().IsEmpty());
    EXPECT_EQ(dispatcher.StepCount(true), 2);

    d2->SetOpen(a_, false);
    d2->SetOpen(b_, true);
    // Deleting B's direction removes B's opening from the change D1 to D2, so boundary 2 drops out
    // and 3, 9 remain.
    project_.Directions().DeleteDirection(project_.Directions().RowOf(b_));
    EXPECT_EQ(Values(d1->Boundaries()), (std::vector<int>{3, 9}));  // A closes, nothing opens
}

// The phase is built on the work list but never added to it, so SignalStateAt throws.
TEST_F(TactsTest, PhaseOutsideItsListHasNoOwner) {
    TPhase orphan(Work(), false);
    try {
        orphan.SignalStateAt(*a_, -1);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Phase have no owner");
    }
}

}  // namespace
