// The norms of signal timing: each rule at, just below and just above its value and off at 0;
// the two profiles; the inputs the design data gives.
#include "ProjectFixture.h"
#include "design/Norms.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// A vehicle signal 1Т (row 0) opened by the work phase P1, a pedestrian signal 2П (row 1) opened
// by P2, every tact time 0 (so no intermediate tact), one cycle in which P1 runs 20 s and P2
// 15 s: 2П is green 15 s and red 20 s of a 35 s cycle.
struct Crossing {
    TProject project;
    TTrend* vehicle;
    TTrend* walker;
    TPhase* p1;
    TPhase* p2;

    Crossing() {
        TDirectionList& directions = project.Directions();
        vehicle = directions.SignalByRow(directions.AddDirection(skTransport));
        walker = directions.SignalByRow(directions.AddDirection(skWalkman));
        TPhaseList& work = project.Phases().WorkList();
        p1 = work.First();
        p2 = work.Append(false);
        p1->SetOpen(vehicle, true);
        p2->SetOpen(walker, true);
        project.NewCycle();
        p1->SetDuration(0, 20);
        p2->SetDuration(0, 15);
    }
};

// The crossing of 2П is 13 m long: at 1.3 m/s it needs a green of 10 s.
const std::vector<TNormRowInput> kInputs = {{}, {13.0, 0}};

std::vector<TNormResult> Evaluate(const Crossing& crossing, const TNorms& norms,
                                  const std::vector<TNormRowInput>& inputs = kInputs) {
    return EvaluateNorms(crossing.project, norms, inputs);
}

// The two pedestrian rules alone: greens at 1.3 m/s, and reds up to `waitMax` (0: off).
TNorms PedestrianRules(int waitMax) {
    TNorms norms = TNorms::Off();
    norms.PedestrianSpeed = 1.3;
    norms.PedestrianWaitMax = waitMax;
    return norms;
}

enum class TBound { Exact, Least, Most };

struct TRuleCase {
    const char* key;
    TNormRule rule;
    TBound bound;
    int norm;  // seconds the rule asks for
    std::function<void(TNorms&, int)> setNorm;
    std::function<void(Crossing&, int)> make;  // gives the project the value found
    int row, phase, cycle;                     // where the result lies
};

std::vector<TRuleCase> RuleCases() {
    return {
        {"Yellow", TNormRule::Yellow, TBound::Exact, 3, [](TNorms& n, int v) { n.Yellow = v; },
         [](Crossing& c, int found) { SetTactTimes(*c.vehicle, {{3, found}}); }, 0, -1, -1},
        {"RedYellowMax", TNormRule::RedYellowMax, TBound::Most, 2,
         [](TNorms& n, int v) { n.RedYellowMax = v; },
         [](Crossing& c, int found) { SetTactTimes(*c.vehicle, {{7, found}}); }, 0, -1, -1},
        {"GreenFlashing", TNormRule::GreenFlashing, TBound::Exact, 3,
         [](TNorms& n, int v) { n.GreenFlashing = v; },
         [](Crossing& c, int found) { SetTactTimes(*c.vehicle, {{3, 3}, {2, 3 + found}}); }, 0,
         -1, -1},
        {"MinMainTact", TNormRule::MinMainTact, TBound::Least, 7,
         [](TNorms& n, int v) { n.MinMainTact = v; },
         [](Crossing& c, int found) { c.p1->SetTmin(uint8_t(found)); }, -1, 0, -1},
        // 13 m at 1.3 m/s: the division gives a hair above 10 s, which a green of 10 s meets.
        {"PedestrianSpeed", TNormRule::PedestrianGreen, TBound::Least, 10,
         [](TNorms& n, int v) { n.PedestrianSpeed = v == 0 ? 0 : 1.3; },
         [](Crossing& c, int found) { c.p2->SetDuration(0, found); }, 1, -1, 0},
        {"PedestrianWaitMax", TNormRule::PedestrianWaitMax, TBound::Most, 45,
         [](TNorms& n, int v) { n.PedestrianWaitMax = v; },
         [](Crossing& c, int found) { c.p1->SetDuration(0, found); }, 1, -1, 0},
        {"CycleMin", TNormRule::CycleMin, TBound::Least, 25,
         [](TNorms& n, int v) { n.CycleMin = v; },
         [](Crossing& c, int found) { c.p1->SetDuration(0, found - 15); }, -1, -1, 0},
        {"CycleMax", TNormRule::CycleMax, TBound::Most, 120,
         [](TNorms& n, int v) { n.CycleMax = v; },
         [](Crossing& c, int found) { c.p1->SetDuration(0, found - 15); }, -1, -1, 0},
    };
}

bool Breaks(TBound bound, int found, int norm) {
    switch (bound) {
        case TBound::Exact:
            return found != norm;
        case TBound::Least:
            return found < norm;
        case TBound::Most:
            break;
    }
    return found > norm;
}

// Every other rule is off, so the one under test is the only one that can speak.
TEST(Norms, EachRuleAtJustBelowAndJustAboveItsValueAndOffAtZero) {
    for (const TRuleCase& c : RuleCases()) {
        for (const bool off : {false, true}) {
            for (const int found : {c.norm - 1, c.norm, c.norm + 1}) {
                const std::string name = std::string(c.key) + (off ? " off" : "") +
                                         ", found " + std::to_string(found);
                Crossing crossing;
                c.make(crossing, found);
                TNorms norms = TNorms::Off();
                c.setNorm(norms, off ? 0 : c.norm);
                const std::vector<TNormResult> results = Evaluate(crossing, norms);
                const bool broken = !off && Breaks(c.bound, found, c.norm);
                ASSERT_EQ(results.size(), broken ? 1u : 0u) << name;
                if (!broken) continue;
                const TNormResult& result = results.front();
                EXPECT_EQ(result.Rule, c.rule) << name;
                EXPECT_EQ(result.Key, QString::fromLatin1(c.key)) << name;
                EXPECT_EQ(result.Found, found) << name;
                EXPECT_NEAR(result.Norm, c.norm, 1e-6) << name;
                EXPECT_EQ(result.Row, c.row) << name;
                EXPECT_EQ(result.Phase, c.phase) << name;
                EXPECT_EQ(result.Cycle, c.cycle) << name;
            }
        }
    }
}

TEST(Norms, OdmIsTheDefaultAndRilsaTheOtherProfile) {
    EXPECT_EQ(TNorms::Named(QStringLiteral("odm"))->Profile, TNorms().Profile);
    ASSERT_TRUE(TNorms::Named(QStringLiteral("RILSA")).has_value());
    EXPECT_FALSE(TNorms::Named(QStringLiteral("ГОСТ")).has_value());
    const TNorms odm = TNorms::Odm();
    EXPECT_EQ(odm.Profile, QStringLiteral("ODM"));
    EXPECT_EQ(odm.Title(), QStringLiteral("ОДМ 218.6.003-2011"));
    EXPECT_EQ(
        std::vector<double>({double(odm.RedYellowMax), double(odm.GreenFlashing),
                             double(odm.MinMainTact), odm.PedestrianSpeed,
                             double(odm.PedestrianWaitMax), double(odm.CycleMin),
                             double(odm.CycleMax)}),
        std::vector<double>({2, 3, 7, 1.3, 0, 25, 120}));
    const TNorms rilsa = *TNorms::Named(QStringLiteral("RiLSA"));
    EXPECT_EQ(rilsa.Title(), QStringLiteral("RiLSA"));
    EXPECT_EQ(std::vector<int>({rilsa.RedYellowMax, rilsa.GreenFlashing, rilsa.MinMainTact,
                                rilsa.CycleMin, rilsa.CycleMax}),
              std::vector<int>({1, 0, 5, 30, 120}));
}

// The yellow a vehicle signal must have by its design speed: one value in the Russian profile,
// RiLSA's 3, 4 and 5 s at 50, 60 and 70 km/h; a row without a speed counts as 50 km/h.
TEST(Norms, YellowFollowsTheRowsDesignSpeed) {
    const struct {
        int speed;
        int odm, rilsa;
        const char* rilsaKey;
    } cases[] = {
        {0, 3, 3, "Yellow"},    {30, 3, 3, "Yellow"},    {50, 3, 3, "Yellow"},
        {51, 3, 4, "Yellow60"}, {60, 3, 4, "Yellow60"},  {61, 3, 5, "Yellow70"},
        {70, 3, 5, "Yellow70"}, {90, 3, 5, "Yellow70"},
    };
    for (const auto& c : cases) {
        for (const TNorms& norms : {TNorms::Odm(), TNorms::Rilsa()}) {
            const bool rilsa = norms.Profile == TNorms::Rilsa().Profile;
            const int wanted = rilsa ? c.rilsa : c.odm;
            const std::string name =
                norms.Profile.toStdString() + " at " + std::to_string(c.speed) + " km/h";
            TNorms yellowOnly = TNorms::Off();
            yellowOnly.Yellow = norms.Yellow;
            yellowOnly.Yellow60 = norms.Yellow60;
            yellowOnly.Yellow70 = norms.Yellow70;
            for (const int found : {wanted, wanted + 1}) {
                Crossing crossing;
                SetTactTimes(*crossing.vehicle, {{3, found}});
                const std::vector<TNormResult> results =
                    Evaluate(crossing, yellowOnly, {{0, c.speed}, {}});
                ASSERT_EQ(results.size(), found == wanted ? 0u : 1u) << name;
                if (results.empty()) continue;
                EXPECT_EQ(results[0].Norm, wanted) << name;
                EXPECT_EQ(results[0].Speed, c.speed == 0 ? 50 : c.speed) << name;
                EXPECT_EQ(results[0].Key,
                          rilsa ? QString::fromLatin1(c.rilsaKey) : QStringLiteral("Yellow"))
                    << name;
            }
        }
    }
    EXPECT_EQ(DefaultDesignSpeed(skTransport), 50);
    EXPECT_EQ(DefaultDesignSpeed(skTramStraight), 40);
}

// Only the vehicle signals (red, yellow and green lamps) are held to the lamp times; the
// phases that open a vehicle row of any kind to the main tact.
TEST(Norms, RowsOfOtherKindsAreLeftAlone) {
    TProject project;
    TDirectionList& directions = project.Directions();
    for (int kind : {skWalkman, skWalkmanGB, skArrow, skArrowGB, skTramLeft})
        directions.AddDirection(kind);
    ASSERT_TRUE(EvaluateNorms(project, TNorms::Odm(), NormRowInputs(project)).empty());
    for (int row = 0; row < directions.RowCount(); ++row) {
        TProject one;
        one.Directions().AddDirection(directions.SignalByRow(row)->Kind());
        one.Phases().WorkList().First()->SetOpen(one.Directions().SignalByRow(0), true);
        const std::vector<TNormResult> results =
            EvaluateNorms(one, TNorms::Odm(), NormRowInputs(one));
        const int kind = one.Directions().SignalByRow(0)->Kind();
        const bool vehicle = kind != skWalkman && kind != skWalkmanGB;
        ASSERT_EQ(results.size(), vehicle ? 1u : 0u) << kind;
        if (vehicle) {
            EXPECT_EQ(results[0].Rule, TNormRule::MinMainTact);
        }
    }
}

TEST(Norms, PedestrianGreenIsSilentWithoutACrossingLength) {
    Crossing crossing;
    crossing.p2->SetDuration(0, 2);
    EXPECT_TRUE(
        Evaluate(crossing, PedestrianRules(0), NormRowInputs(crossing.project)).empty());
    EXPECT_EQ(Evaluate(crossing, PedestrianRules(0)).size(), 1u);
}

// The design data gives the rules what the engineer typed, nothing of the defaults: a
// vehicle row's default 50 km/h stays 0 (the rule's own default), a pedestrian row has no
// default crossing.
TEST(Norms, RowInputsAreTheTypedDesignValues) {
    Crossing crossing;
    crossing.p2->SetDuration(0, 2);
    std::vector<TNormRowInput> inputs = NormRowInputs(crossing.project);
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].DesignSpeed, 0);
    EXPECT_EQ(inputs[1].CrossingLength, 0.0);

    TRowDesign vehicle;
    vehicle.Speed = 59.6;
    crossing.project.Design().SetRow(0, vehicle);
    TRowDesign walker;
    walker.CrossingLength = 13.0;
    crossing.project.Design().SetRow(1, walker);
    inputs = NormRowInputs(crossing.project);
    EXPECT_EQ(inputs[0].DesignSpeed, 60);
    EXPECT_EQ(inputs[0].CrossingLength, 0.0);
    EXPECT_EQ(inputs[1].CrossingLength, 13.0);
    EXPECT_EQ(Evaluate(crossing, PedestrianRules(0), inputs).size(), 1u);
}

// 2П opened in the last and the first phase is green across the end of the cycle: one green,
// not two short ones; of two cycles the one where it is worst is named.
TEST(Norms, PedestrianGreenRunsOnAcrossTheEndOfTheCycleAndTheWorstCycleIsNamed) {
    Crossing crossing;
    TPhase* p3 = crossing.project.Phases().WorkList().Append(false);
    p3->SetOpen(crossing.walker, true);
    crossing.p1->SetOpen(crossing.vehicle, false);
    crossing.p2->SetOpen(crossing.walker, false);
    crossing.p2->SetOpen(crossing.vehicle, true);
    crossing.p1->SetOpen(crossing.walker, true);
    // P1 (2П) 4 s, P2 (1Т) 20 s, P3 (2П) 5 s: a green of 9 s; in the second cycle 8 s.
    crossing.p1->SetDuration(0, 4);
    crossing.p2->SetDuration(0, 20);
    p3->SetDuration(0, 5);
    crossing.project.NewCycle();
    crossing.p1->SetDuration(1, 3);
    crossing.p2->SetDuration(1, 30);
    p3->SetDuration(1, 5);
    const std::vector<TNormResult> results = Evaluate(crossing, PedestrianRules(25));
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].Rule, TNormRule::PedestrianGreen);
    EXPECT_EQ(results[0].Found, 8);
    EXPECT_EQ(results[0].Cycle, 1);
    EXPECT_DOUBLE_EQ(results[0].CrossingLength, 13.0);
    EXPECT_EQ(results[1].Rule, TNormRule::PedestrianWaitMax);
    EXPECT_EQ(results[1].Found, 30);
    EXPECT_EQ(results[1].Cycle, 1);
}

// A pedestrian row that never opens has no green to measure but waits the whole cycle.
TEST(Norms, PedestrianRowThatNeverOpensWaitsTheWholeCycle) {
    Crossing crossing;
    crossing.p2->SetOpen(crossing.walker, false);
    const std::vector<TNormResult> results = Evaluate(crossing, PedestrianRules(30));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Rule, TNormRule::PedestrianWaitMax);
    EXPECT_EQ(results[0].Found, 35);
}

// The main tact of every phase the controller holds: work, dispatcher and call phases, not the
// end copies of the call lists; with the cycles in which it also runs short.
TEST(Norms, MainTactOfEveryHeldPhaseWithTheCyclesWhereItRunsShort) {
    Crossing crossing;
    TPhaseStg& phases = crossing.project.Phases();
    crossing.p1->SetTmin(5);
    crossing.project.NewCycle();
    crossing.project.NewCycle();
    crossing.p1->SetDuration(0, 5);
    crossing.p1->SetDuration(1, 30);
    crossing.p1->SetDuration(2, 6);
    TPhase* dispatcher = phases.DispatcherList().Append(false);
    dispatcher->SetOpen(crossing.vehicle, true);
    dispatcher->SetTmin(6);
    TPhaseList& calls = phases.CallList(1);
    TPhase* call = calls.AddPhase(1, false);
    call->SetOpen(crossing.vehicle, true);
    call->SetTmin(8);
    TPhase* shortCall = calls.AddPhase(2, false);
    shortCall->SetOpen(crossing.vehicle, true);
    // The end copy of P1 ends the call list with P1's Tmin of 5 s but is not held to the norm.
    TNorms norms = TNorms::Off();
    norms.MinMainTact = 7;
    const std::vector<TNormResult> results = Evaluate(crossing, norms);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[0].List, TPhaseListKind::Work);
    EXPECT_EQ(results[0].Phase, 0);
    EXPECT_EQ(results[0].Found, 5);
    EXPECT_EQ(results[0].ShortCycles, (std::vector<std::pair<int, int>>{{0, 5}, {2, 6}}));
    EXPECT_EQ(results[1].List, TPhaseListKind::Dispatcher);
    EXPECT_EQ(results[1].Found, 6);
    EXPECT_TRUE(results[1].ShortCycles.empty());
    EXPECT_EQ(results[2].List, TPhaseListKind::Call1);
    EXPECT_EQ(results[2].Phase, 2);
    EXPECT_EQ(results[2].Found, 1);
}

}  // namespace
