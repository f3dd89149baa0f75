/*
 * Builds TCycleTimeline from a phase list and a cycle index, where -1 means the Tmin durations. It
 * checks the timeline's intervals, which are main steps and tact steps, each with a start, a
 * length, a title, its phase and every row's state. It also checks the per-row runs, the total
 * length and StateAt on the worked example, with a cycle's own durations, with a zero-length step
 * and with a single phase. For random projects, every interval is compared with the phase list's
 * own step queries, in every cycle. Across cycles only the lengths may differ from the Tmin
 * timeline.
 */
#include "model/CycleTimeline.h"
#include "model/Project.h"

#include "ProjectFixture.h"
#include "RandomProject.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

// Start, length, title, A's state, B's state.
using Step = std::tuple<int, int, QString, int, int>;

// Reads only rows 0 and 1 (A and B), so a whole timeline can be compared in one EXPECT_EQ. It
// needs at least two rows.
std::vector<Step> Steps(const TCycleTimeline& timeline) {
    std::vector<Step> steps;
    for (const TTimelineInterval& interval : timeline.Intervals())
        steps.emplace_back(interval.Start, interval.Length, interval.Title, interval.States[0],
                           interval.States[1]);
    return steps;
}

// Start, length, state.
std::vector<std::tuple<int, int, int>> Runs(const TCycleTimeline& timeline, int row) {
    // Turns each run of one row, a stretch of equal states, into a tuple.
    std::vector<std::tuple<int, int, int>> runs;
    for (const TStateRun& run : timeline.Runs(row))
        runs.emplace_back(run.Start, run.Length, run.State);
    return runs;
}

class CycleTimelineTest : public ::testing::Test {
protected:
    // project_ is declared before example_, so it already exists when BuildWorkedExample fills it.
    CycleTimelineTest() : example_(BuildWorkedExample(project_)) {}
    const TPhaseList& Work() const { return project_.Phases().WorkList(); }

    TProject project_;
    WorkedExample example_;
};

TEST_F(CycleTimelineTest, WorkedExampleStepByStep) {
    const TCycleTimeline timeline(Work(), -1);
    // Each phase is followed by a 6-second tact of 3, 1 and 2 seconds, so P2 starts at 10 + 6 = 16
    // and the cycle ends at 16 + 10 + 6 = 32.
    const std::vector<Step> expected = {
        {0, 10, "Ф1", 1, 6},  {10, 3, ">>", 2, 6}, {13, 1, ">>", 3, 6}, {14, 2, ">>", 3, 7},
        {16, 10, "Ф2", 6, 1}, {26, 3, ">>", 6, 2}, {29, 1, ">>", 6, 3}, {30, 2, ">>", 7, 3},
    };
    EXPECT_EQ(Steps(timeline), expected);
    EXPECT_EQ(timeline.TotalSeconds(), 32);
    EXPECT_EQ(timeline.Intervals().back().End(), 32);
    EXPECT_EQ(timeline.Intervals()[0].Phase, example_.p1);
    EXPECT_FALSE(timeline.Intervals()[0].IsTact);
    // The last tact, which leads back to P1, belongs to P2, the phase it follows.
    EXPECT_EQ(timeline.Intervals()[7].Phase, example_.p2);
    EXPECT_TRUE(timeline.Intervals()[7].IsTact);

    ASSERT_EQ(timeline.Rows().size(), 2u);
    EXPECT_EQ(timeline.Rows()[1].Name, "2Т");
    EXPECT_EQ(timeline.Rows()[1].Kind, skTransport);

    // Equal neighbouring states make one run.
    EXPECT_EQ(Runs(timeline, 0), (std::vector<std::tuple<int, int, int>>{
                                     {0, 10, 1}, {10, 3, 2}, {13, 3, 3}, {16, 14, 6}, {30, 2, 7}}));
    // B's state 6 covers intervals 0 to 2, 10 + 3 + 1 = 14 seconds, so they become a single run.
    EXPECT_EQ(Runs(timeline, 1), (std::vector<std::tuple<int, int, int>>{
                                     {0, 14, 6}, {14, 2, 7}, {16, 10, 1}, {26, 3, 2}, {29, 3, 3}}));
    EXPECT_EQ(timeline.StateAt(0, 13), 3);
    EXPECT_EQ(timeline.StateAt(1, 31), 3);
    // The valid seconds are 0 to 31. Second 32 is one past the end and throws.
    EXPECT_THROW(timeline.StateAt(1, 32), Exception);
}

TEST_F(CycleTimelineTest, ACyclesDurationsReplaceTmin) {
    project_.NewCycle();
    // Two cycles are made, so that cycle index 1 exists.
    project_.NewCycle();
    example_.p1->SetDuration(1, 15);
    example_.p2->SetDuration(1, 12);
    const TCycleTimeline timeline(Work(), 1);
    std::vector<std::pair<int, int>> spans;
    for (const TTimelineInterval& interval : timeline.Intervals())
        spans.emplace_back(interval.Start, interval.Length);
    // The main steps take cycle 1's 15 and 12 seconds, but the tact steps keep 3, 1 and 2: 15 + 6
    // + 12 + 6 = 39.
    EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{
                         {0, 15}, {15, 3}, {18, 1}, {19, 2}, {21, 12}, {33, 3}, {36, 1}, {37, 2}}));
    EXPECT_EQ(timeline.TotalSeconds(), 39);
    EXPECT_EQ(timeline.TotalSeconds(), Work().CycleSeconds(1));
    // The first cycle still runs Tmin.
    EXPECT_EQ(TCycleTimeline(Work(), 0).TotalSeconds(), 32);
}

TEST_F(CycleTimelineTest, ZeroLengthMainStepStaysAnIntervalButMakesNoRun) {
    example_.p2->SetTmin(0);
    const TCycleTimeline timeline(Work(), -1);
    // P2's main step stays the fifth interval even at length 0, and the total drops by 10, from 32
    // to 22.
    EXPECT_EQ(timeline.Intervals()[4].Length, 0);
    EXPECT_EQ(timeline.TotalSeconds(), 22);
    // B's state 1 gets no run: the run of state 7 ending at 16 goes straight on to state 2.
    EXPECT_EQ(Runs(timeline, 1), (std::vector<std::tuple<int, int, int>>{
                                     {0, 14, 6}, {14, 2, 7}, {16, 3, 2}, {19, 3, 3}}));
}

TEST(CycleTimeline, AListOfOnePhaseHasNoTact) {
    TProject project;
    TDirectionList& directions = project.Directions();
    TTrend* a = directions.SignalByRow(directions.AddDirection(skTransport));
    // A has tact times set, but with one phase there is no tact to use them.
    SetTactTimes(*a, {{1, 6}, {2, 6}, {3, 3}});
    TPhase* only = project.Phases().WorkList().First();
    only->SetOpen(a, true);
    only->SetTmin(7);
    const TCycleTimeline timeline(project.Phases().WorkList(), -1);
    ASSERT_EQ(timeline.Intervals().size(), 1u);
    EXPECT_EQ(timeline.Intervals()[0].Title, "Ф1");
    EXPECT_EQ(timeline.Intervals()[0].Length, 7);
    EXPECT_EQ(timeline.TotalSeconds(), 7);
    EXPECT_EQ(Runs(timeline, 0), (std::vector<std::tuple<int, int, int>>{{0, 7, 1}}));
}

// Every step of every list of random projects, in every cycle, is what the list's own step
// queries (the phase grids') give; the Tmin timeline gives every cycle's steps and states.
TEST(CycleTimeline, AgreesWithTheStepQueriesAndMovesBetweenCycles) {
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        TProject project;
        BuildRandomProject(project, seed);
        TPhaseStg& phases = project.Phases();
        for (const TPhaseList* list :
             {&phases.WorkList(), &phases.DispatcherList(), &phases.CallList(1),
              &phases.CallList(2), &phases.SpecialList()}) {
            const TCycleTimeline tmin(*list, -1);
            // Lists that keep no cycle durations are checked with cycle -1 only.
            const int cycles = list->KeepsCycleDurations() ? project.CycleCount() : 0;
            for (int cycle = -1; cycle < cycles; ++cycle) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << ", list " << int(list->Kind())
                                                << ", cycle " << cycle);
                const TCycleTimeline timeline(*list, cycle);
                ASSERT_EQ(int(timeline.Intervals().size()), list->StepCount(true));
                for (int step = 0; step < list->StepCount(true); ++step) {
                    const TTimelineInterval& interval = timeline.Intervals()[size_t(step)];
                    EXPECT_EQ(interval.Start, list->StepStart(step, cycle, true));
                    EXPECT_EQ(interval.Length, list->StepLengthInCycle(step, cycle, true));
                    EXPECT_EQ(interval.Title, list->StepTitle(step, true));
                    for (int row = 0; row < project.Directions().RowCount(); ++row)
                        ASSERT_EQ(interval.States[size_t(row)], list->SignalMark(step, row, true))
                            << "step " << step << ", row " << row;
                }
                EXPECT_EQ(timeline.TotalSeconds(), list->CycleSeconds(cycle));

                ASSERT_EQ(tmin.Intervals().size(), timeline.Intervals().size());
                for (size_t i = 0; i < timeline.Intervals().size(); ++i) {
                    const TTimelineInterval& a = tmin.Intervals()[i];
                    const TTimelineInterval& b = timeline.Intervals()[i];
                    // The Tmin interval together with the cycle index yields that cycle's length.
                    // Everything else about the interval has to stay the same from cycle to cycle.
                    EXPECT_EQ(TCycleTimeline::LengthInCycle(a, cycle), b.Length);
                    EXPECT_EQ(std::tie(a.Title, a.Phase, a.IsTact, a.States),
                              std::tie(b.Title, b.Phase, b.IsTact, b.States));
                }
            }
        }
    }
}

}  // namespace
