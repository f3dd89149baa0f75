#pragma once

#include "editor/document/EditorPages.h"

#include "editor/document/ProjectDocument.h"
#include "editor/document/SchemeView.h"

#include <QWidget>
#include <functional>
#include <optional>

struct TConfig;
struct TDocumentChange;
struct TEditorSelection;
class QAction;
class TCellEditorHost;
class TPhase;
class TProject;
class TProjectDocument;
class TUserDialogs;

// Everything a page works with, handed in by the frame.
struct TPageContext {
    TProjectDocument& Document;
    TEditorSelection& Selection;
    TCellEditorHost& CellEditors;
    const TConfig& Config;
    TUserDialogs& Dialogs;
    // The add and remove commands follow a changed selection.
    std::function<void()> UpdateCommands;
    TSchemeView& Scheme;
    // The expand/collapse command, which the phase and call pages show as a button.
    QAction* ShowDetails = nullptr;
    // The frame tells its pages of the document's changes itself (FollowDocument), in page
    // order and before it updates its own commands, whenever each page was made; a page made
    // alone follows the document on its own.
    bool FrameTellsChanges = false;
};

// One page of the main window. The frame runs the add and remove commands, the grid fitting and
// the page switching through these; a page without a grid or without commands keeps the
// defaults, which do nothing. A page shows the document's project as it is when it paints and
// follows the document's changes itself; its edits go through the document.
class TEditorPage : public QWidget {
    Q_OBJECT

public:
    TEditorPage(TPageIndex index, TPageContext& context, QWidget* parent = nullptr);

    TPageIndex Index() const { return index_; }

    // Fits the page's grid to the page (see GridFitting).
    virtual void FitGrid() {}
    // The page's part of the add and remove commands, each an edit of the document.
    virtual void PlusExecute() {}
    virtual void MinusExecute() {}
    // The editor selection changed outside the page (the scheme window chose a signal row).
    virtual void SelectionChanged() { update(); }
    // The frame's way to tell a page of a changed selection: a hidden page follows it when shown.
    void FollowSelection();
    // Shows the document changes and the selection the page missed while it was hidden.
    void CatchUp();
    // A document change: a page the page control hides gathers the changes and follows them
    // when shown again, as rebuilding every hidden page on each edit, undo and redo would cost
    // more than the page shown.
    void FollowDocument(const TDocumentChange& change);
    // A page made after the project was opened takes all of it and the selection when shown.
    void MissedEverything();
    void setVisible(bool visible) override;

protected:
    // The document changed: the page shows it afresh as far as the change concerns it.
    virtual void DocumentChanged(const TDocumentChange& change);

    TPageContext& Context() const { return context_; }
    TProject& Project() const;

private:
    bool HiddenByParent() const;

    TPageIndex index_;
    TPageContext& context_;
    std::optional<TDocumentChange> missed_;
    bool selectionMissed_ = false;
};
