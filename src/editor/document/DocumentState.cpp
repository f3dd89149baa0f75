/*
 * Captures a project as its file bytes plus the companion design text, and rebuilds a project from
 * them. Empty design data is held as an empty array and skipped on reading.
 */
#include "editor/document/DocumentState.h"

#include "model/Project.h"
#include "projectfile/ProjectFile.h"
#include "textform/DesignForm.h"

TDocumentState TDocumentState::Of(const TProject& project) {
    return {ProjectFile::Write(project),
            project.Design().IsEmpty() ? QByteArray() : TextForm::DesignFileText(project)};
}

std::unique_ptr<TProject> TDocumentState::Read(const TWorkspace& workspace) const {
    std::unique_ptr<TProject> project = ProjectFile::Read(Project, workspace, QString());
    if (!Design.isEmpty()) TextForm::LoadDesignFile(Design, *project);
    return project;
}
