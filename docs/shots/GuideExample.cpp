// Writes the guide's worked example as a project file, for the guide's screenshots: two vehicle
// directions, two work phases of Tmin 10, one work cycle of 32 s.
#include "ProjectFixture.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("Usage: guide_example OUT.ZMR\n", stderr);
        return 2;
    }
    TWorkspace workspace(SampleModels(), 3);
    std::unique_ptr<TProject> project = workspace.CreateProject();
    project->SetName(QStringLiteral("Пример: два направления"));
    // A controller first, so that the directions take its free outputs for their lamps.
    project->Controllers().AddController(Model16());
    BuildWorkedExample(*project);
    project->NewCycle();
    ProjectFile::SaveProject(*project, QString::fromLocal8Bit(argv[1]));
    return 0;
}
