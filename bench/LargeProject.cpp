/*
 * Builds projects through the model's own calls in a fixed order: controllers first, so that the
 * directions then take their free outputs for their lamps, then directions, each row's tact times,
 * 32 work phases with their open signals, cycles and plans. Both builders share the tact-time
 * pattern and the one-in-three phase layout and differ in the kinds used, the counts, and the cap
 * on open signals.
 */
#include "LargeProject.h"

#include "ProjectFixture.h"

// Two controllers, both of the second sample model.
void BuildLargeProject(TProject& project) {
    project.Controllers().AddController(*SampleModels()[1]);
    project.Controllers().AddController(*SampleModels()[1]);
    static constexpr int kKinds[] = {skTransport, skWalkman, skArrow};
    // The kinds repeat in threes: directions 0, 3, 6… are vehicle, 1, 4, 7… pedestrian, 2, 5, 8…
    // arrow.
    for (int i = 0; i < 60; ++i) project.Directions().AddDirection(kKinds[i % 3]);
    // Tacts 3, 4 and 7 vary by row. Row 5 gets tact 3 = 3 + 5 % 4 = 4, tact 4 = 5 % 3 = 2, and
    // tact 7 = 2 + 5 % 2 = 3.
    for (int row = 0; row < 60; ++row)
        SetTactTimes(*project.Directions().SignalByRow(row),
                     {{1, 9}, {2, 9}, {3, 3 + row % 4}, {4, row % 3}, {6, 4}, {7, 2 + row % 2}});
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 32) work.Append(false);
    // Phase p opens rows p % 3, p % 3 + 3, … up to 59, so 20 of the 60 rows; phases 0, 3, 6… open
    // the same rows.
    for (int p = 0; p < 32; ++p)
        for (int row = p % 3; row < 60; row += 3)
            work[p]->SetOpen(project.Directions().SignalByRow(row), true);
    for (int c = 0; c < 20; ++c) project.NewCycle();
    TPlans& plans = project.Plans();
    for (int e = 0; e < 40; ++e) plans.DayPlans(0)->AddEntryAfter(e);
    for (int p = 0; p < 6; ++p) plans.NewDayPlan(project.Cycles().OSCycle());
    for (int e = 0; e < 6; ++e) plans.WeekPlans(0)->AddEntryAfter(e);
    for (int e = 0; e < 60; ++e) plans.YearPlan().AddEntryAfter(e);
}

void BuildScaledProject(TProject& project, int directions, int controllers) {
    for (int c = 0; c < controllers; ++c) project.Controllers().AddController(*SampleModels()[1]);
    static constexpr int kKinds[] = {skTransport, skWalkman, skArrow,    skTramLeft,
                                     skTransport, skWalkmanGB, skArrowGB};
    TDirectionList& list = project.Directions();
    // The seven kinds repeat, so with 16 directions kinds 0 and 1 come up three times.
    for (int i = 0; i < directions; ++i) list.AddDirection(kKinds[i % std::size(kKinds)]);
    // The loops below follow the list's row count, not `directions`.
    const int rows = list.RowCount();
    for (int row = 0; row < rows; ++row)
        SetTactTimes(*list.SignalByRow(row),
                     {{1, 9}, {2, 9}, {3, 3 + row % 4}, {4, row % 3}, {6, 4}, {7, 2 + row % 2}});
    // Each phase opens every third row from p % 3 and stops after 255.
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 32) work.Append(false);
    // A phase record counts its open signals in one byte.
    for (int p = 0; p < 32; ++p)
        for (int row = p % 3, open = 0; row < rows && open < 255; row += 3, ++open)
            work[p]->SetOpen(list.SignalByRow(row), true);
    for (int c = 0; c < 30; ++c) project.NewCycle();
    TPlans& plans = project.Plans();
    // Day plan 0 already exists and two more are made; each gets 19 entries added.
    for (int p = 0; p < 3; ++p) {
        TDayPlan* plan = p == 0 ? plans.DayPlans(0) : plans.NewDayPlan(project.Cycles().OSCycle());
        for (int e = 0; e < 19; ++e) plan->AddEntryAfter(e);
    }
}
