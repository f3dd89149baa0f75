// Reading an image back and comparing it with its project: how long does decoding take, and
// running every cycle of the large project's image against its timelines?
#include "flash/ImageBuilder.h"
#include "flash/ImageDecoder.h"
#include "flash/ImageVerifier.h"

#include "LargeProject.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

void BM_DecodeImage(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    const QByteArray image = BuildImage(project, *project.Controllers()[0], ioCalcTProm, 1);
    // The set-up's freed blocks merged now: glibc merges them at the next large allocation,
    // which would be the decode's first (about 26 k instructions of the set-up's cost).
    malloc_trim(0);
    size_t records = 0;
    for (auto _ : state) {
        const TDecodedImage decoded = DecodeImage(image);
        records = decoded.Records.size();
        benchmark::DoNotOptimize(decoded);
    }
    state.counters["bytes"] = double(image.size());
    state.counters["records"] = double(records);
}
BENCHMARK(BM_DecodeImage);
// One call, for counting instructions under callgrind (see docs/performance.md).
BENCHMARK(BM_DecodeImage)->Iterations(1);

void BM_VerifyImage(benchmark::State& state) {
    TProject project;
    BuildLargeProject(project);
    project.SetImageOptions(ioCalcTProm);
    const QByteArray image = BuildImage(project, *project.Controllers()[0], ioCalcTProm, 1);
    for (auto _ : state) benchmark::DoNotOptimize(VerifyImage(project, image, 1));
}
BENCHMARK(BM_VerifyImage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VerifyImage)->Iterations(1);

}  // namespace
