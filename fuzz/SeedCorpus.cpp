// Writes valid project files of several shapes into a folder, as the fuzzer's seed corpus.
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"

#include <QDir>
#include <QFile>
#include <cstdio>

namespace {

// The fuzzer makes the CRC good itself, so the seeds are the files without it.
void Save(const TProject& project, const QDir& folder, const char* name) {
    QFile file(folder.filePath(QString::fromLatin1(name)));
    if (file.open(QIODevice::WriteOnly)) file.write(ProjectFile::Write(project).chopped(2));
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    QDir folder;
    folder.mkpath(QString::fromLocal8Bit(argv[1]));
    folder.setPath(QString::fromLocal8Bit(argv[1]));
    TStartup startup = TStartup::Run(QStringLiteral(ZMR3_BIN_DIR));
    TWorkspace workspace(*startup.Models, startup.Config.AllRedTime);
    TProject& project = workspace.Project();
    Save(project, folder, "empty.ZMR");

    workspace.ChooseModel(0);
    for (int kind : {0, 1, 2, 3, 4, 9}) project.Directions().AddDirection(kind);
    TPhaseList& work = project.Phases().WorkList();
    work.First()->SetOpen(project.Directions().SignalByRow(0), true);
    work.Append(false)->SetOpen(project.Directions().SignalByRow(1), true);
    project.Directions().SignalByRow(0)->SetTactTime(3, 3);
    TTrend::SetConflict(*project.Directions().SignalByRow(0), *project.Directions().SignalByRow(1),
                        true);
    Save(project, folder, "directions.ZMR");

    project.NewCycle();
    project.Phases().CallList(1).SetCallSupport(true);
    project.Phases().CallList(1).AddPhase(1, false);
    project.Phases().DispatcherList().Append(false);
    project.Plans().DayPlans(0)->AddEntryAfter(0);
    project.Plans().WeekPlans(0)->AddEntryAfter(0);
    project.Plans().YearPlan().AddEntryAfter(0);
    project.SetPlanPicture(QByteArray("GIF89a"));
    project.SetSchemeBlock(QByteArray("scheme"));
    Save(project, folder, "full.ZMR");
    return 0;
}
