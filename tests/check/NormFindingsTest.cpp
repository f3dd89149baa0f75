// The norms of signal timing as findings: their texts, their area and where they lead.
#include "ProjectFixture.h"
#include "check/NormFindings.h"
#include "check/ProjectCheck.h"

#include <gtest/gtest.h>

namespace {

// 1Т (row 0) with a yellow of 4 s, red with yellow 3 s and no green flashing, opened by Ф1 of
// Tmin 5; 2П (row 1) opened by Ф2. In the cycle «Утро» Ф1 and Ф2 run 5 and 10 s (22 s with the
// tacts of 4 and 3 s), in «Вечер» 100 and 30 s (137 s): 2П is green 13 s in «Утро» and waits
// 104 s in «Вечер».
struct Broken {
    TProject project;
    TTrend* vehicle;
    TTrend* walker;

    Broken() {
        TDirectionList& directions = project.Directions();
        vehicle = directions.SignalByRow(directions.AddDirection(skTransport));
        walker = directions.SignalByRow(directions.AddDirection(skWalkman));
        SetTactTimes(*vehicle, {{3, 4}, {7, 3}});
        TPhaseList& work = project.Phases().WorkList();
        TPhase* p1 = work.First();
        TPhase* p2 = work.Append(false);
        p1->SetOpen(vehicle, true);
        p2->SetOpen(walker, true);
        p1->SetTmin(5);
        project.NewCycle()->SetName(QStringLiteral("Утро"));
        project.NewCycle()->SetName(QStringLiteral("Вечер"));
        p2->SetDuration(0, 10);
        p1->SetDuration(1, 100);
        p2->SetDuration(1, 30);
    }
};

TNorms OdmWithWait() {
    TNorms norms = TNorms::Odm();
    norms.PedestrianWaitMax = 45;
    return norms;
}

// The crossing of 2П is 20 m long.
const std::vector<TNormRowInput> kInputs = {{}, {20.0, 0}};

TEST(NormFindings, EachNamesTheRuleItsSourceThePlaceAndTheValueFound) {
    Broken broken;
    const std::vector<TFinding> findings = NormFindings(broken.project, OdmWithWait(), kInputs);
    const QString source = QStringLiteral(", ОДМ 218.6.003-2011)");
    const struct {
        const char* message;
        const char* rule;
        std::vector<int> rows;
        int phase, cycle;
    } expected[] = {
        {"Сигнал 1Т: желтый 4 с вместо 3 с (норма Yellow", "Yellow", {0}, -1, -1},
        {"Сигнал 1Т: красный с желтым 3 с, дольше 2 с (норма RedYellowMax", "RedYellowMax", {0},
         -1, -1},
        {"Сигнал 1Т: зеленый мигающий 0 с вместо 3 с (норма GreenFlashing", "GreenFlashing",
         {0}, -1, -1},
        {"Сигнал 2П: зеленый 13 с в цикле «Утро», для перехода 20 м при 1,3 м/с нужно 15,4 с "
         "(норма PedestrianSpeed",
         "PedestrianSpeed", {1}, -1, 0},
        {"Сигнал 2П: красный 104 с подряд в цикле «Вечер», дольше 45 с (норма PedestrianWaitMax",
         "PedestrianWaitMax", {1}, -1, 1},
        {"Фаза Ф1 (рабочие фазы): основной такт короче 7 с: Tmin 5 с, в цикле «Утро» — 5 с "
         "(норма MinMainTact",
         "MinMainTact", {}, 0, -1},
        {"Цикл «Утро»: 22 с, короче 25 с (норма CycleMin", "CycleMin", {}, -1, 0},
        {"Цикл «Вечер»: 137 с, длиннее 120 с (норма CycleMax", "CycleMax", {}, -1, 1},
    };
    ASSERT_EQ(findings.size(), std::size(expected));
    for (size_t i = 0; i < findings.size(); ++i) {
        const TFinding& finding = findings[i];
        EXPECT_EQ(finding.Message, QString::fromUtf8(expected[i].message) + source);
        EXPECT_EQ(finding.Severity, TSeverity::Warning) << i;
        EXPECT_EQ(finding.Rule, QString::fromLatin1(expected[i].rule));
        EXPECT_EQ(finding.Place.Area, TFindingArea::Norms) << i;
        EXPECT_EQ(finding.Place.Rows, expected[i].rows) << i;
        EXPECT_EQ(finding.Place.Phase, expected[i].phase) << i;
        EXPECT_EQ(finding.Place.Cycle, expected[i].cycle) << i;
    }
    EXPECT_EQ(findings[5].Place.Step, 0);
}

// Of many short cycles a main tact names the first three and counts the others.
TEST(NormFindings, MainTactNamesThreeCyclesAndCountsTheRest) {
    Broken broken;
    for (const char* name : {"Ц3", "Ц4", "Ц5"})
        broken.project.NewCycle()->SetName(QString::fromUtf8(name));
    TNorms norms = TNorms::Off();
    norms.MinMainTact = 7;
    const std::vector<TFinding> findings = NormFindings(broken.project, norms, {});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Message,
              QStringLiteral("Фаза Ф1 (рабочие фазы): основной такт короче 7 с: Tmin 5 с, в циклах "
                             "«Утро» — 5 с, «Ц3» — 5 с, «Ц4» — 5 с и ещё в 1 (норма MinMainTact, "
                             "ОДМ 218.6.003-2011)"));
}

TEST(NormFindings, YellowByDesignSpeedSaysTheSpeed) {
    Broken broken;
    TNorms norms = TNorms::Off();
    norms.Yellow = 3;
    norms.Yellow60 = 4;
    const std::vector<TFinding> findings =
        NormFindings(broken.project, norms, {{0, 0}, {}});
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].Message,
              QStringLiteral("Сигнал 1Т: желтый 4 с вместо 3 с при 50 км/ч (норма Yellow, "
                             "ОДМ 218.6.003-2011)"));
    EXPECT_TRUE(NormFindings(broken.project, norms, {{0, 60}, {}}).empty());
    norms = TNorms::Rilsa();
    EXPECT_TRUE(NormFindings(broken.project, norms, {{0, 70}, {}})
                    .front()
                    .Message.startsWith(QStringLiteral(
                        "Сигнал 1Т: желтый 4 с вместо 5 с при 70 км/ч (норма Yellow70, RiLSA)")));
}

// The check holds the project to the norms of its settings and puts them after the safety
// warnings; a norm finding opens the page of what it names.
TEST(NormFindings, CheckAddsThemAsWarningsThatLeadToTheirPage) {
    Broken broken;
    TCheckSettings settings;
    settings.Norms = OdmWithWait();
    std::vector<TFinding> norms;
    for (const TFinding& finding : CheckProject(broken.project, settings))
        if (finding.Place.Area == TFindingArea::Norms) norms.push_back(finding);
    // Without design data the pedestrian green is not checked.
    const std::vector<TFinding> expected =
        NormFindings(broken.project, settings.Norms, NormRowInputs(broken.project));
    ASSERT_EQ(norms.size(), expected.size());
    for (size_t i = 0; i < norms.size(); ++i) EXPECT_EQ(norms[i].Message, expected[i].Message);
    EXPECT_EQ(norms.size(), 7u);

    settings.Norms = TNorms::Off();
    for (const TFinding& finding : CheckProject(broken.project, settings))
        EXPECT_NE(finding.Place.Area, TFindingArea::Norms) << finding.Message.toStdString();

    const struct {
        TFindingPlace place;
        TFindingArea page;
    } pages[] = {
        {{TFindingArea::Norms, {0}, TPhaseListKind::Work, -1, -1, -1, -1, -1},
         TFindingArea::Directions},
        {{TFindingArea::Norms, {}, TPhaseListKind::Call2, 1, 3, -1, -1, -1}, TFindingArea::Call2},
        {{TFindingArea::Norms, {}, TPhaseListKind::Work, 0, 0, -1, -1, -1}, TFindingArea::Phases},
        {{TFindingArea::Norms, {1}, TPhaseListKind::Work, -1, -1, 2, -1, -1},
         TFindingArea::Cycles},
        {{TFindingArea::DayPlans, {}, TPhaseListKind::Work, -1, -1, -1, 0, -1},
         TFindingArea::DayPlans},
    };
    for (const auto& p : pages) EXPECT_EQ(PageArea(p.place), p.page);
}

}  // namespace
