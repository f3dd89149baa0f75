// How reading and dropping a project grow with its directions (16 to 255). Undo and redo read
// one project and drop another, so both must stay linear in the project's size.
#include "LargeProject.h"
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

void Sizes(benchmark::internal::Benchmark* benchmark) {
    for (int directions : {16, 32, 64, 128, 255}) benchmark->Arg(directions);
}

void BM_ReadScaledProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildScaledProject(workspace.Project(), static_cast<int>(state.range(0)));
    const QByteArray file = ProjectFile::Write(workspace.Project());
    for (auto _ : state)
        benchmark::DoNotOptimize(ProjectFile::Read(file, workspace, QStringLiteral("scaled.ZMR")));
}
BENCHMARK(BM_ReadScaledProject)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Kept apart so that callgrind can count it alone (--toggle-collect='*DropProject*').
[[gnu::noinline]] void DropProject(std::unique_ptr<TProject>& project) {
    project.reset();
}

void BM_DestroyScaledProject(benchmark::State& state) {
    TWorkspace workspace(SampleModels(), 3);
    BuildScaledProject(workspace.Project(), static_cast<int>(state.range(0)));
    const QByteArray file = ProjectFile::Write(workspace.Project());
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TProject> project = ProjectFile::Read(file, workspace, QString());
        state.ResumeTiming();
        DropProject(project);
    }
}
BENCHMARK(BM_DestroyScaledProject)->Apply(Sizes)->Unit(benchmark::kMillisecond);

}  // namespace

// `scale_bench --write FILE [DIRECTIONS]` writes the large project (or the scaled project of that
// many directions) for measuring the command-line tool on it; otherwise the benchmarks run.
int main(int argc, char** argv) {
    if (argc >= 3 && std::string_view(argv[1]) == "--write") {
        TProject project;
        if (argc >= 4)
            BuildScaledProject(project, std::atoi(argv[3]));
        else
            BuildLargeProject(project);
        ProjectFile::SaveProject(project, QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
