// Intermediate tacts are recomputed for whole lists on every edit: how long does that take on
// a large project?
#include "model/Project.h"

#include "ProjectFixture.h"

#include <benchmark/benchmark.h>

namespace {

// 32 work phases over 60 signal rows (vehicle, pedestrian and arrow directions), each phase
// opening a different third of the signals, with all closing and opening times set.
void BuildLargeProject(TProject& project) {
    project.Controllers().AddController(Model16());
    static constexpr int kKinds[] = {skTransport, skWalkman, skArrow};
    for (int i = 0; i < 60; ++i) project.Directions().AddDirection(kKinds[i % 3]);
    for (int row = 0; row < 60; ++row)
        SetTactTimes(*project.Directions().SignalByRow(row),
                     {{1, 9}, {2, 9}, {3, 3 + row % 4}, {4, row % 3}, {6, 4}, {7, 2 + row % 2}});
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 32) work.Append(false);
    for (int p = 0; p < 32; ++p)
        for (int row = p % 3; row < 60; row += 3)
            work[p]->SetOpen(project.Directions().SignalByRow(row), true);
}

void BM_RecomputeAll(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    for (auto _ : state) project.Phases().RecomputeAll();
}
BENCHMARK(BM_RecomputeAll);

void BM_SetOpen(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    TPhase& phase = *project.Phases().WorkList()[5];
    TTrend* signal = project.Directions().SignalByRow(1);
    bool open = true;
    for (auto _ : state) {
        phase.SetOpen(signal, open);
        open = !open;
    }
}
BENCHMARK(BM_SetOpen);

}  // namespace
