#include "LargeProject.h"

#include "ProjectFixture.h"

void BuildLargeProject(TProject& project) {
    project.Controllers().AddController(Model16());
    static constexpr int kKinds[] = {skTransport, skWalkman, skArrow};
    for (int i = 0; i < 60; ++i) project.Directions().AddDirection(kKinds[i % 3]);
    for (int row = 0; row < 60; ++row)
        SetTactTimes(*project.Directions().SignalByRow(row),
                     {{1, 9}, {2, 9}, {3, 3 + row % 4}, {4, row % 3}, {6, 4}, {7, 2 + row % 2}});
    TPhaseList& work = project.Phases().WorkList();
    while (work.Count() < 32) work.Append(false);
    for (int p = 0; p < 32; ++p)
        for (int row = p % 3; row < 60; row += 3)
            work[p]->SetOpen(project.Directions().SignalByRow(row), true);
}
