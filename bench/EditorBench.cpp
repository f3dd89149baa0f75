// The edit path on a large project: one edit, and one undo with the rebuild of the shown page.
#include "LargeProject.h"
#include "ProgramFolderFixture.h"
#include "editor/document/EditorPages.h"
#include "editor/frame/MainForm.h"
#include "editor/document/ProjectDocument.h"
#include "editor/common/UserDialogs.h"
#include "model/Workspace.h"
#include "startup/Startup.h"

#include <benchmark/benchmark.h>
#include <QApplication>

namespace {

// The main window with the large project open, as after opening its file.
struct TOpenLargeProject {
    // With `directions` above 0, the scaled project of that many directions.
    explicit TOpenLargeProject(int directions = 0)
        : startup(TStartup::Run(ProgramFolderFixture::BuildProgramFolder())),
          form(startup, dialogs) {
        std::unique_ptr<TProject> project = form.Workspace().CreateProject();
        if (directions > 0)
            BuildScaledProject(*project, directions);
        else
            BuildLargeProject(*project);
        form.Document().ReplaceProject(std::move(project));
        form.resize(900, 600);
        form.show();
        form.actGeneralExecute(tsPhases);
        QApplication::processEvents();
    }
    TStartup startup;
    TConsoleUserDialogs dialogs;
    TMainForm form;
};

void SetTmin(TProjectDocument& document, int value) {
    document.Edit(QStringLiteral("Tmin"),
                  [value](TProject& p) { p.Phases().WorkList()[5]->SetTmin(value); });
}

// One timed edit, kept apart so that callgrind can count it alone
// (--toggle-collect='*TimedTminEdit*').
[[gnu::noinline]] void TimedTminEdit(TProjectDocument& document, int value) {
    SetTmin(document, value);
}

// One Tmin edit with all it brings: the file written and read back, the checks, the pages
// told. The first edit away from the built project's Tmin also changes what the cycles show and
// is made before timing, so that every timed edit, even a single one, is the same edit.
void BM_EditThroughTheDocument(benchmark::State& state) {
    TOpenLargeProject open;
    SetTmin(open.form.Document(), 11);
    int value = 0;
    for (auto _ : state) TimedTminEdit(open.form.Document(), 10 + (value++ % 2));
}
BENCHMARK(BM_EditThroughTheDocument)->Unit(benchmark::kMillisecond);

// The model change alone, for what the edit path adds to it.
void BM_EditTheModelAlone(benchmark::State& state) {
    TOpenLargeProject open;
    int value = 0;
    for (auto _ : state) open.form.Project().Phases().WorkList()[5]->SetTmin(10 + (value++ % 2));
}
BENCHMARK(BM_EditTheModelAlone)->Unit(benchmark::kMillisecond);

void BM_UndoWithPageRebuild(benchmark::State& state) {
    TOpenLargeProject open;
    TProjectDocument& document = open.form.Document();
    SetTmin(document, 40);
    for (auto _ : state) {
        document.Undo();
        open.form.repaint();
        state.PauseTiming();
        document.Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoWithPageRebuild)->Unit(benchmark::kMillisecond);

// One undo and the repaint it brings; kept apart so that callgrind can count it alone
// (--toggle-collect='*UndoAndRepaint*').
[[gnu::noinline]] void UndoAndRepaint(TOpenLargeProject& open) {
    open.form.Document().Undo();
    open.form.repaint();
}

// The same as the project grows: undo reads one project and drops another.
void BM_UndoScaled(benchmark::State& state) {
    TOpenLargeProject open(static_cast<int>(state.range(0)));
    TProjectDocument& document = open.form.Document();
    SetTmin(document, 40);
    for (auto _ : state) {
        UndoAndRepaint(open);
        state.PauseTiming();
        document.Redo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UndoScaled)->Arg(16)->Arg(32)->Arg(64)->Arg(128)->Arg(255)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
