#pragma once

#include "model/Workspace.h"

#include <functional>

// The projects of the project reader's seed corpus, built one after another in the workspace's
// own project and handed to `save` with their file names: an empty project, one with
// directions, phases and a conflict, and one that uses every block of the file.
void BuildSeedProjects(TWorkspace& workspace,
                       const std::function<void(const TProject&, const char*)>& save);
