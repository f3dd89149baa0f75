/*
 * Holds the open project and the current model. ChooseModel resets the project first when a new
 * project is pending, then adds a controller of the chosen model.
 */
#include "model/Workspace.h"

TWorkspace::TWorkspace(const TZMRModelList& models, uint8_t configuredAllRedTime)
    : models_(models),
      configuredAllRedTime_(configuredAllRedTime),
      project_(CreateProject()),
      currentModel_(models.IsEmpty() ? nullptr : models.First()) {}

std::unique_ptr<TProject> TWorkspace::CreateProject() const {
    return std::make_unique<TProject>(configuredAllRedTime_);
}

void TWorkspace::NewProject() {
    project_->Reset();
    newProjectPending_ = false;
}

TController* TWorkspace::ChooseModel(int index) {
    currentModel_ = models_[index];
    // NewProject clears the flag, so the reset happens only on the first choice.
    if (newProjectPending_) NewProject();
    return project_->Controllers().AddController(*currentModel_);
}

void TWorkspace::ReplaceProject(std::unique_ptr<TProject> project) {
    project_ = std::move(project);
}
