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

// Reading needs a workspace, so the project is built in the workspace's own.
void BM_ReadProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildLargeProject(workspace.Project());
    // The file is written once, outside the timing.
    const QByteArray file = ProjectFile::Write(workspace.Project());
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::Read(file, workspace, QStringLiteral("large.ZMR")));
    // Reports read throughput from the bytes of the file and the iteration count.
    state.SetBytesProcessed(state.iterations() * file.size());
}
BENCHMARK(BM_ReadProject)->Unit(benchmark::kMillisecond);

// What every edit and every save adds: the bytes read back and written again.
void BM_CheckReadsBack(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    // The bytes are those of the same project, so each check compares a file with the project it
    // came from.
    const QByteArray file = ProjectFile::Write(project);
    // Only the time is measured; the check's result is not used.
    for (auto _ : state) ProjectFile::CheckReadsBack(file, project);
}
BENCHMARK(BM_CheckReadsBack)->Unit(benchmark::kMillisecond);

}  // namespace
