// Building the flash images of a large project: every record's masks go over every signal, so
// how long does one image take, and all images of a project of five controllers?
#include "flash/ImageBuilder.h"

#include "LargeProject.h"
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <benchmark/benchmark.h>

namespace {

// The large project of the other benchmarks with three more controllers sharing its outputs,
// eight more cycles, two call phases in each call list in place of four work phases (so that
// it keeps to the 32 phases a project can be saved with) and a week of day plans.
void BuildLargeExportProject(TProject& project) {
    for (int i = 0; i < 3; ++i) project.Controllers().AddController(Model16());
    BuildLargeProject(project);
    TPhaseList& work = project.Phases().WorkList();
    for (int i = 0; i < 4; ++i) work.RemovePhase(work.Last());
    for (int c = 0; c < 8; ++c) project.NewCycle();
    for (int device : {1, 2}) {
        TPhaseList& calls = project.Phases().CallList(device);
        calls.SetCallSupport(true);
        for (int i = 0; i < 2; ++i)
            calls.AddPhase(1, false)->SetOpen(project.Directions().SignalByRow(i), true);
    }
    TPlans& plans = project.Plans();
    while (plans.DayPlanCount() < 7) {
        TDayPlan& plan = *plans.NewDayPlan(project.Cycles().OSCycle());
        while (plan.Count() < 12) plan.AddEntryAfter(plan.Count() - 1);
    }
}

void BM_BuildImage(benchmark::State& state) {
    TProject project;
    BuildLargeExportProject(project);
    const uint8_t options = static_cast<uint8_t>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildImage(project, *project.Controllers()[0], options, 1));
}
BENCHMARK(BM_BuildImage)->Arg(0)->Arg(ioCalcTProm | ioQuickCall);

void BM_BuildAllImages(benchmark::State& state) {
    TProject project;
    BuildLargeExportProject(project);
    for (auto _ : state)
        for (const TController* controller : project.Controllers())
            benchmark::DoNotOptimize(BuildImage(project, *controller, ioCalcTProm, 1));
}
BENCHMARK(BM_BuildAllImages);

// The project can be saved and read back.
void BM_SaveAndReadExportProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildLargeExportProject(workspace.Project());
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::Read(ProjectFile::Write(workspace.Project()),
                                                   workspace, QStringLiteral("export.ZMR")));
}
BENCHMARK(BM_SaveAndReadExportProject)->Unit(benchmark::kMillisecond);

}  // namespace
