// The inter-green matrix: the worked example of intermediate tacts (P1 → P2 and, round the
// cycle, P2 → P1), a table of closing tacts, pairs that never follow each other, and the safety
// check's error and warning.
#include "ProjectFixture.h"
#include "check/InterGreen.h"
#include "check/ProjectCheck.h"

#include <gtest/gtest.h>

namespace {

// The worked example with A and B in conflict; both signals get the closing times given.
struct TPair {
    TProject project;
    WorkedExample example{};

    explicit TPair(std::initializer_list<std::pair<int, int>> times = {}) {
        project.Controllers().AddController(Model16());
        example = BuildWorkedExample(project);
        for (TTrend* signal : {example.a, example.b}) SetTactTimes(*signal, times);
        TTrend::SetConflict(*example.a, *example.b, true);
    }
};

TEST(InterGreen, WorkedExampleGivesThreeSecondsEachWayRoundTheCycle) {
    TPair pair;
    const std::vector<TInterGreen> matrix = InterGreenMatrix(pair.project);
    ASSERT_EQ(matrix.size(), 2u);
    // A's go ends with its green flashing, 3 s into P1's tact; B's begins after the tact, 6 s in.
    EXPECT_EQ(matrix[0].From, 0);
    EXPECT_EQ(matrix[0].To, 1);
    EXPECT_EQ(matrix[0].Seconds, 3);
    EXPECT_EQ(matrix[0].List, TPhaseListKind::Work);
    EXPECT_EQ(matrix[0].Phase, 0);
    // B → A happens only across the end of the cycle, in P2's tact into P1.
    EXPECT_EQ(matrix[1].From, 1);
    EXPECT_EQ(matrix[1].To, 0);
    EXPECT_EQ(matrix[1].Seconds, 3);
    EXPECT_EQ(matrix[1].Phase, 1);
}

TEST(InterGreen, ClosingTactsGiveTheTimeFromTheEndOfGreenToTheNextGreen) {
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> times;
        int seconds;
    };
    const Case cases[] = {
        {"worked example", {{2, 6}, {3, 3}, {4, 0}, {7, 2}, {8, 0}}, 3},
        {"longer yellow and leading red", {{2, 6}, {3, 4}, {4, 2}, {7, 2}, {8, 0}}, 4},
        {"no tact at all", {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}, {8, 0}}, 0},
        // Green flashing runs to the end of the tact: it is still a go state.
        {"flashing green only", {{2, 5}, {3, 0}, {4, 0}, {7, 0}, {8, 0}}, 0},
        {"yellow only", {{2, 0}, {3, 4}, {4, 0}, {7, 0}, {8, 0}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPair pair(c.times);
        const std::vector<TInterGreen> matrix = InterGreenMatrix(pair.project);
        ASSERT_EQ(matrix.size(), 2u);
        EXPECT_EQ(matrix[0].Seconds, c.seconds);
        EXPECT_EQ(matrix[1].Seconds, c.seconds);
    }
}

TEST(InterGreen, PairThatNeverFollowsHasNoTime) {
    TPair pair;
    // B never opens: nothing of it follows A.
    pair.example.p2->SetOpen(pair.example.b, false);
    const std::vector<TInterGreen> matrix = InterGreenMatrix(pair.project);
    ASSERT_EQ(matrix.size(), 2u);
    EXPECT_EQ(matrix[0].Seconds, -1);
    EXPECT_EQ(matrix[1].Seconds, -1);
    TPair apart;
    TTrend::SetConflict(*apart.example.a, *apart.example.b, false);
    EXPECT_TRUE(InterGreenMatrix(apart.project).empty());
}

TEST(InterGreen, ShortestTransitionOfAnyListWins) {
    TPair pair;
    // In the work list a phase with nothing open now stands between A and B ...
    pair.project.Phases().WorkList().AddPhase(1, false)->SetTmin(5);
    // ... while the dispatcher list goes from A straight to B.
    TPhaseList& dispatcher = pair.project.Phases().DispatcherList();
    dispatcher.Append(false)->SetOpen(pair.example.a, true);
    dispatcher.Append(false)->SetOpen(pair.example.b, true);
    // Opening a signal leaves the dispatcher list's tacts as they were; a new direction
    // recomputes every list.
    pair.project.Directions().AddDirection(skTransport);
    const std::vector<TInterGreen> matrix = InterGreenMatrix(pair.project);
    ASSERT_EQ(matrix.size(), 2u);
    EXPECT_EQ(matrix[0].Seconds, 3);
    EXPECT_EQ(matrix[0].List, TPhaseListKind::Dispatcher);
    EXPECT_EQ(matrix[0].Phase, 0);
    // B to A is as short in both; the work list is measured first.
    EXPECT_EQ(matrix[1].Seconds, 3);
    EXPECT_EQ(matrix[1].List, TPhaseListKind::Work);
    EXPECT_EQ(matrix[1].Phase, 2);
}

std::vector<TFinding> InterGreenFindings(const TProject& project, int minimum) {
    TCheckSettings settings;
    settings.MinInterGreen = minimum;
    std::vector<TFinding> findings;
    for (const TFinding& finding : CheckProject(project, settings))
        if (finding.Message.contains(QStringLiteral("разрешается в ту же секунду")) ||
            finding.Message.startsWith(QStringLiteral("Промежуточное время")))
            findings.push_back(finding);
    return findings;
}

TEST(InterGreen, CheckReportsNoTimeAsAnErrorAndTooLittleAsAWarning) {
    TPair worked;
    EXPECT_TRUE(InterGreenFindings(worked.project, 3).empty());
    std::vector<TFinding> findings = InterGreenFindings(worked.project, 4);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].Severity, TSeverity::Warning);
    EXPECT_EQ(findings[0].Message,
              QStringLiteral("Промежуточное время от 1Т до 2Т — 3 с, меньше 4 с: рабочие фазы, "
                             "переход Ф1 → Ф2"));
    EXPECT_EQ(findings[0].Place.Rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(findings[0].Place.Phase, 0);
    EXPECT_EQ(findings[1].Message,
              QStringLiteral("Промежуточное время от 2Т до 1Т — 3 с, меньше 4 с: рабочие фазы, "
                             "переход Ф2 → Ф1"));

    TPair none({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {6, 0}, {7, 0}, {8, 0}});
    findings = InterGreenFindings(none.project, 3);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].Severity, TSeverity::Error);
    EXPECT_EQ(findings[0].Message,
              QStringLiteral("Сигнал 2Т разрешается в ту же секунду, когда кончается разрешение "
                             "конфликтующего с ним сигнала 1Т: рабочие фазы, переход Ф1 → Ф2"));
}

}  // namespace
