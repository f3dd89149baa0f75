#pragma once

#include "editor/document/DocumentState.h"
#include "projectfile/ProjectAreas.h"

#include <QByteArray>
#include <QObject>
#include <QUndoStack>
#include <functional>
#include <memory>

class TCellEditorHost;
class TProject;
class TWorkspace;

// What a change of the document touched.
struct TDocumentChange {
    ProjectFile::TAreas Areas;
    // The project is another object than before (opened, new, undone, redone): nothing taken
    // from the old one may be used any more.
    bool Replaced = false;
    // The design data changed (the project file's areas may all be the same).
    bool Design = false;
};

// The open project as the editor sees it: every change a user makes runs through Edit, which
// records it as one undo step, tells every view what changed and decides whether the project
// is modified. Undo and redo put back the project as the step's bytes hold it, with its design
// data.
class TProjectDocument : public QObject {
    Q_OBJECT

public:
    using TChange = std::function<void(TProject&)>;

    // Past either limit the oldest steps are dropped.
    static constexpr int kMaxSteps = 500;
    static constexpr qsizetype kMaxHistoryBytes = 32 * 1024 * 1024;

    explicit TProjectDocument(TWorkspace& workspace, QObject* parent = nullptr);
    ~TProjectDocument() override;

    TWorkspace& Workspace() { return workspace_; }
    TProject& Project();
    const TProject& Project() const;
    QUndoStack& UndoStack() { return stack_; }

    // The window's in-place editors: one is closed before any change it did not make, and what
    // was typed is taken before undo and redo.
    void SetCellEditors(TCellEditorHost* editors) { editors_ = editors; }

    // Runs the change on the project. When the project's bytes differ afterwards, one undo step
    // named `label` is recorded (merged into the previous step when both carry the same
    // `mergeKey`) and Changed is emitted; when they do not, nothing is recorded. A change that
    // throws, or leaves a project the file cannot hold, leaves the project exactly as it was
    // and the exception goes on to the caller. Returns whether a step was recorded.
    bool Edit(const QString& label, const TChange& change, int mergeKey = kNoMerge);
    static constexpr int kNoMerge = -1;
    // A key no edit has used yet, e.g. for the edits of one in-place editor.
    int NewMergeKey() { return nextMergeKey_++; }

    // Modified is "not at the saved step": undoing back to it shows the project unmodified.
    bool Modified() const { return !stack_.isClean(); }
    void MarkSaved() { stack_.setClean(); }

    // A project read from a file takes the open one's place; the history starts anew.
    void ReplaceProject(std::unique_ptr<TProject> project);
    // The new-project reset; the history starts anew.
    void NewProject();

    void Undo();
    void Redo();

signals:
    // Before the project is replaced, while the old one is still there.
    void AboutToReplace();
    void Changed(const TDocumentChange& change);
    void ModifiedChanged(bool modified);

private:
    friend class TEditStep;

    // Puts back the project the state holds (it was written by this program).
    void Restore(const TDocumentState& state);
    void Replaced();
    void StartHistory();
    void CloseCellEditor(int exceptKey);
    void DropCellEditor();
    void KeepHistoryWithinLimits();

    TWorkspace& workspace_;
    QUndoStack stack_;
    TDocumentState bytes_;  // the project after the last step
    TCellEditorHost* editors_ = nullptr;
    int nextMergeKey_ = 1;
};
