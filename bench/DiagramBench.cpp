// The timing diagram of the large project (60 signal rows, 32 phases): the window redraws it
// after every edit and the command-line tool writes it as SVG, so both must stay well inside a
// frame (16 ms).
#include "diagram/DiagramFile.h"
#include "diagram/DiagramPainter.h"
#include "model/CycleTimeline.h"

#include "LargeProject.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

namespace {

const TProject& Large() {
    static TProject* project = [] {
        auto* made = new TProject;
        BuildLargeProject(*made);
        return made;
    }();
    return *project;
}

void BM_BuildTimeline(benchmark::State& state) {
    for (auto _ : state) {
        const TCycleTimeline timeline(Large().Phases().WorkList(), 3);
        benchmark::DoNotOptimize(timeline.TotalSeconds());
    }
}
BENCHMARK(BM_BuildTimeline)->Unit(benchmark::kMillisecond);

// What the window does after an edit: the timeline again, then every row painted.
void BM_DrawDiagram(benchmark::State& state) {
    QImage image;
    for (auto _ : state) {
        const TCycleTimeline timeline(Large().Phases().WorkList(), 3);
        const TDiagramPainter diagram(timeline);
        if (image.size() != diagram.Size())
            image = QImage(diagram.Size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        diagram.Paint(painter);
    }
}
BENCHMARK(BM_DrawDiagram)->Unit(benchmark::kMillisecond);

void BM_WriteDiagramSvg(benchmark::State& state) {
    for (auto _ : state) {
        const TCycleTimeline timeline(Large().Phases().WorkList(), 3);
        const QByteArray svg = DiagramFile::Render(TDiagramPainter(timeline, "Большой"),
                                                   DiagramFile::TFormat::Svg, "Диаграмма цикла");
        benchmark::DoNotOptimize(svg.size());
    }
}
BENCHMARK(BM_WriteDiagramSvg)->Unit(benchmark::kMillisecond);

}  // namespace

// Painting text needs a GUI application; the offscreen platform needs no display.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
