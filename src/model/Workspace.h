#pragma once

#include "model/Project.h"
#include "model/ZMRModels.h"

#include <memory>

// The program's one open project with the program-wide state around it: the loaded models, the
// model the next controller is made of, and whether the next model choice starts a new project.
class TWorkspace {
public:
    TWorkspace(const TZMRModelList& models, uint8_t configuredAllRedTime);

    const TZMRModelList& Models() const { return models_; }
    TProject& Project() { return *project_; }
    const TProject& Project() const { return *project_; }

    TZMRModel* CurrentModel() const { return currentModel_; }
    void SetCurrentModel(TZMRModel* model) { currentModel_ = model; }
    bool NewProjectPending() const { return newProjectPending_; }
    void SetNewProjectPending(bool pending) { newProjectPending_ = pending; }

    // Resets the project to a new one.
    void NewProject();
    // The model menu's choice: makes the model current, starts a new project when one is
    // pending and adds a controller of the model.
    TController* ChooseModel(int index);
    // Puts a project read from a file in place of the current one.
    void ReplaceProject(std::unique_ptr<TProject> project);

    // An empty project with this workspace's defaults, for a reader to fill.
    std::unique_ptr<TProject> CreateProject() const;

private:
    const TZMRModelList& models_;
    uint8_t configuredAllRedTime_;
    std::unique_ptr<TProject> project_;
    TZMRModel* currentModel_ = nullptr;
    bool newProjectPending_ = false;
};
