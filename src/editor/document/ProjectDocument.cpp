#include "editor/document/ProjectDocument.h"

#include "controls/CellEditorHost.h"
#include "model/Workspace.h"
#include "projectfile/ProjectFile.h"

#include <QUndoCommand>
#include <exception>
#include <vector>

// One edit: the project's bytes before and after it. The first redo is the edit itself, which
// has already run on the project.
class TEditStep : public QUndoCommand {
public:
    TEditStep(TProjectDocument& document, const QString& label, TDocumentState before,
              TDocumentState after, int mergeKey)
        : QUndoCommand(label),
          document_(document),
          before_(std::move(before)),
          after_(std::move(after)),
          mergeKey_(mergeKey) {}

    // The same step again, for a rebuilt history: already done, and merging with nothing.
    TEditStep* Copy() const {
        return new TEditStep(document_, text(), before_, after_, TProjectDocument::kNoMerge);
    }

    int id() const override { return mergeKey_; }
    bool mergeWith(const QUndoCommand* other) override {
        after_ = static_cast<const TEditStep*>(other)->after_;
        // Back where it started (a spin moved up and down again): no step at all.
        setObsolete(after_ == before_);
        return true;
    }
    void undo() override { document_.Restore(before_); }
    void redo() override {
        if (done_) {
            done_ = false;
            return;
        }
        document_.Restore(after_);
    }

    qsizetype Bytes() const { return before_.Size() + after_.Size(); }

private:
    TProjectDocument& document_;
    TDocumentState before_;
    TDocumentState after_;
    int mergeKey_;
    bool done_ = true;
};

TProjectDocument::TProjectDocument(TWorkspace& workspace, QObject* parent)
    : QObject(parent), workspace_(workspace) {
    connect(&stack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { emit ModifiedChanged(!clean); });
    bytes_ = TDocumentState::Of(Project());
}

TProjectDocument::~TProjectDocument() {
    // The steps refer to this document: they go first.
    stack_.clear();
}

TProject& TProjectDocument::Project() {
    return workspace_.Project();
}

const TProject& TProjectDocument::Project() const {
    return workspace_.Project();
}

void TProjectDocument::CloseCellEditor(int exceptKey) {
    if (editors_ && editors_->OpenKey() != 0 &&
        (exceptKey == kNoMerge || editors_->OpenKey() != exceptKey))
        editors_->CloseCellEditor();
}

void TProjectDocument::DropCellEditor() {
    if (editors_) editors_->DropCellEditor();
}

bool TProjectDocument::Edit(const QString& label, const TChange& change, int mergeKey) {
    // An editor open on another object takes what was typed and goes before anything changes.
    CloseCellEditor(mergeKey);
    TDocumentState after;
    try {
        change(Project());
        after = TDocumentState::Of(Project());
        // A state the file cannot give back never reaches the history: undo, redo and saving
        // all go through these bytes.
        if (after.Project != bytes_.Project) ProjectFile::CheckReadsBack(after.Project, Project());
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        Restore(bytes_);
        std::rethrow_exception(error);
    }
    if (after == bytes_) return false;
    const TDocumentChange description{ProjectFile::ChangedAreas(bytes_.Project, after.Project),
                                      false, bytes_.Design != after.Design};
    TDocumentState before = std::exchange(bytes_, after);
    stack_.push(new TEditStep(*this, label, std::move(before), std::move(after), mergeKey));
    KeepHistoryWithinLimits();
    emit Changed(description);
    return true;
}

// QUndoStack cannot drop its oldest steps: past a limit the history is built again from the
// newest steps that fit. It happens right after a push, so every step is an undo step.
void TProjectDocument::KeepHistoryWithinLimits() {
    qsizetype bytes = 0;
    int keep = 0;
    for (int i = stack_.count() - 1; i >= 0 && keep < kMaxSteps; --i, ++keep) {
        bytes += static_cast<const TEditStep*>(stack_.command(i))->Bytes();
        if (bytes > kMaxHistoryBytes && keep > 0) break;
    }
    if (keep == stack_.count()) return;
    const int first = stack_.count() - keep;
    const int clean = stack_.cleanIndex();
    std::vector<TEditStep*> kept;
    for (int i = first; i < stack_.count(); ++i)
        kept.push_back(static_cast<const TEditStep*>(stack_.command(i))->Copy());
    const bool wasClean = stack_.isClean();
    stack_.clear();
    if (clean < first) stack_.resetClean();  // the saved state is no longer in the history
    for (size_t i = 0; i < kept.size(); ++i) {
        if (clean == first + int(i)) stack_.setClean();
        stack_.push(kept[i]);
    }
    if (wasClean) stack_.setClean();
}

void TProjectDocument::Restore(const TDocumentState& state) {
    // Undo and redo took the typed value before they began; nothing may be recorded now.
    DropCellEditor();
    std::unique_ptr<TProject> project = state.Read(workspace_);
    emit AboutToReplace();
    workspace_.ReplaceProject(std::move(project));
    bytes_ = state;
    Replaced();
}

void TProjectDocument::Replaced() {
    emit Changed({ProjectFile::paEverything, true, true});
}

void TProjectDocument::StartHistory() {
    stack_.clear();
    bytes_ = TDocumentState::Of(Project());
    Replaced();
}

void TProjectDocument::ReplaceProject(std::unique_ptr<TProject> project) {
    DropCellEditor();
    emit AboutToReplace();
    workspace_.ReplaceProject(std::move(project));
    StartHistory();
}

void TProjectDocument::NewProject() {
    DropCellEditor();
    emit AboutToReplace();
    workspace_.NewProject();
    StartHistory();
}

// A value typed into an open editor is a step of its own, taken first: undo then undoes it,
// and redo finds no redo left.
void TProjectDocument::Undo() {
    if (editors_) editors_->TakeTypedValues();
    if (stack_.canUndo()) stack_.undo();
}

void TProjectDocument::Redo() {
    if (editors_) editors_->TakeTypedValues();
    if (stack_.canRedo()) stack_.redo();
}
