#pragma once

#include "FakeDialogs.h"
#include "ProjectFixture.h"
#include "controls/CellEditorHost.h"
#include "editor/pages/EditorPage.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "model/Workspace.h"
#include "startup/Config.h"

#include <QWidget>
#include <functional>
#include <memory>

// What records the rows the pages hand to the scheme window.
class TSchemeSpy : public TSchemeView {
public:
    void SelectSignalRow(int row) override { rows.append(row); }
    QList<int> rows;
};

// One page of a given class on a window of its own, over a document holding the project the
// builder makes (as an opened file: unmodified, with no history).
template <class TPage>
class TPageHarness {
public:
    explicit TPageHarness(const std::function<void(TProject&)>& build = {})
        : workspace(SampleModels(), 3), document(workspace) {
        document.SetCellEditors(&editors);
        Open(build);
        page = new TPage(context, &window);
        page->setGeometry(0, 0, 900, 500);
        window.resize(900, 500);
        window.show();
        page->FitGrid();
    }

    void Open(const std::function<void(TProject&)>& build) {
        std::unique_ptr<TProject> project = workspace.CreateProject();
        if (build) build(*project);
        document.ReplaceProject(std::move(project));
        selection.Reset(document.Project());
    }

    TProject& Project() { return document.Project(); }

    TWorkspace workspace;
    TProjectDocument document;
    TCellEditorHost editors;
    TEditorSelection selection;
    TConfig config;
    TFakeDialogs dialogs;
    TSchemeSpy scheme;
    int commandUpdates = 0;
    TPageContext context{
        document, selection, editors, config, dialogs, [this] { ++commandUpdates; }, scheme};
    QWidget window;
    TPage* page = nullptr;
};
