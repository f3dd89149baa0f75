// Saving and opening a large project.
#include "LargeProject.h"
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <benchmark/benchmark.h>

namespace {

void BM_WriteProject(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    for (auto _ : state) benchmark::DoNotOptimize(ProjectFile::Write(project));
}
BENCHMARK(BM_WriteProject);

void BM_ReadProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildLargeProject(workspace.Project());
    const QByteArray file = ProjectFile::Write(workspace.Project());
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::Read(file, workspace, QStringLiteral("large.ZMR")));
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

}  // namespace
