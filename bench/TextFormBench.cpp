// The large project to JSON text and back.
#include "LargeProject.h"
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "textform/TextForm.h"

#include <benchmark/benchmark.h>

namespace {

void BM_DumpProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildLargeProject(workspace.Project());
    for (auto _ : state) benchmark::DoNotOptimize(TextForm::DumpText(workspace.Project()));
}
BENCHMARK(BM_DumpProject)->Unit(benchmark::kMillisecond);

void BM_LoadProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildLargeProject(workspace.Project());
    // The text is dumped once before timing, so only loading is measured.
    const QByteArray text = TextForm::DumpText(workspace.Project());
    // Each load reads the same dumped text.
    for (auto _ : state) benchmark::DoNotOptimize(TextForm::LoadText(text, workspace));
    // Reports load throughput from the text's size and the number of iterations.
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_LoadProject)->Unit(benchmark::kMillisecond);

}  // namespace
