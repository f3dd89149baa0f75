/*
 * Builds three seed projects in the workspace's one project, one after another, and hands each to
 * save with its file name. Each stage changes the same project, so every later file keeps
 * everything of the earlier ones. Each save call must follow the steps that the file it names
 * should contain.
 */
#include "SeedProjects.h"

void BuildSeedProjects(TWorkspace& workspace,
                       const std::function<void(const TProject&, const char*)>& save) {
    TProject& project = workspace.Project();
    save(project, "empty.ZMR");

    workspace.ChooseModel(0);
    for (int kind : {0, 1, 2, 3, 4, 9}) project.Directions().AddDirection(kind);
    TPhaseList& work = project.Phases().WorkList();
    // Rows 0 and 1 exist only because of the six directions added just above. The first work phase
    // opens row 0, and a newly appended phase opens row 1.
    work.First()->SetOpen(project.Directions().SignalByRow(0), true);
    work.Append(false)->SetOpen(project.Directions().SignalByRow(1), true);
    project.Directions().SignalByRow(0)->SetTactTime(3, 3);
    TTrend::SetConflict(*project.Directions().SignalByRow(0), *project.Directions().SignalByRow(1),
                        true);
    save(project, "directions.ZMR");

    project.NewCycle();
    project.Phases().CallList(1).SetCallSupport(true);
    project.Phases().CallList(1).AddPhase(1, false);
    project.Phases().DispatcherList().Append(false);
    project.Plans().DayPlans(0)->AddEntryAfter(0);
    project.Plans().WeekPlans(0)->AddEntryAfter(0);
    project.Plans().YearPlan().AddEntryAfter(0);
    project.Scheme().SetPlanPicture(QByteArray("GIF89a"));
    project.Scheme().InsertTemplate(0, 1);
    save(project, "full.ZMR");
}
