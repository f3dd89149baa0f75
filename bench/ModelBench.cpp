// Intermediate tacts are recomputed for whole lists on every edit: how long does that take on
// a large project?
#include "model/Project.h"

#include "LargeProject.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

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

// Undo, redo, opening and every command-line run drop a whole project.
void BM_DestroyProject(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<TProject>();
        BuildLargeProject(*project);
        state.ResumeTiming();
        project.reset();
    }
}
BENCHMARK(BM_DestroyProject)->Unit(benchmark::kMicrosecond);

}  // namespace
