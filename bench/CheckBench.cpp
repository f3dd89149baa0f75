// The safety checks run after every edit: how long do they take on a large project, images of
// both its controllers included?
#include "check/NormFindings.h"
#include "check/ProjectCheck.h"

#include "LargeProject.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CheckProject(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    const TCheckSettings settings{1, true};
    for (auto _ : state) benchmark::DoNotOptimize(CheckProject(project, settings));
}
BENCHMARK(BM_CheckProject);

// The same with every third signal in conflict with the next one, so that every step of every
// phase is compared pair by pair.
void BM_CheckProjectWithConflicts(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    TDirectionList& directions = project.Directions();
    for (int row = 0; row + 1 < directions.RowCount(); row += 3)
        TTrend::SetConflict(*directions.SignalByRow(row), *directions.SignalByRow(row + 1), true);
    const TCheckSettings settings{1, true};
    for (auto _ : state) benchmark::DoNotOptimize(CheckProject(project, settings));
}
BENCHMARK(BM_CheckProjectWithConflicts);

// The norms alone on the large project, with every rule speaking: the pedestrian rows' greens
// (each crossing 12 m long) and reds measured over every cycle's timeline.
void BM_NormFindings(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    TNorms norms = TNorms::Odm();
    norms.PedestrianWaitMax = 45;
    const std::vector<TNormRowInput> rows(size_t(project.Directions().RowCount()), {12.0, 0});
    for (auto _ : state) benchmark::DoNotOptimize(NormFindings(project, norms, rows));
}
BENCHMARK(BM_NormFindings);

// 255 directions over one controller and over eight: the lamps of all controllers are put
// together in one pass, so more controllers cost little more.
void BM_CheckScaled(benchmark::State& state) {
    TProject project;
    BuildScaledProject(project, static_cast<int>(state.range(1)), static_cast<int>(state.range(0)));
    const TCheckSettings settings{1, true};
    for (auto _ : state) benchmark::DoNotOptimize(CheckProject(project, settings));
}
BENCHMARK(BM_CheckScaled)->Args({1, 255})->Args({8, 255})->ArgNames({"controllers", "directions"});

}  // namespace
