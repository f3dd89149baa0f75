#pragma once

#include <QByteArray>
#include <memory>

class TProject;
class TWorkspace;

// What an undo step holds of the project: its file bytes and its design data as the companion
// file's text (empty for none), so that undo and redo put back both, and an edit that changes
// only design data is a step of its own.
struct TDocumentState {
    QByteArray Project;
    QByteArray Design;

    bool operator==(const TDocumentState&) const = default;
    qsizetype Size() const { return Project.size() + Design.size(); }

    static TDocumentState Of(const TProject& project);
    // A new project as the state holds it (written by this program).
    std::unique_ptr<TProject> Read(const TWorkspace& workspace) const;
};
