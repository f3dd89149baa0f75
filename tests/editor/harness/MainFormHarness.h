#pragma once

#include "FakeDialogs.h"
#include "ProgramFolderFixture.h"
#include "editor/pages/EditorPage.h"
#include "editor/frame/MainForm.h"
#include "editor/document/ProjectDocument.h"
#include "model/Project.h"
#include "startup/Startup.h"

#include <QAction>
#include <QList>
#include <functional>
#include <memory>

// The scheme window as the pages see it: it remembers the phases it was asked to show.
class TPhaseSpy : public TSchemeView {
public:
    void ShowPhase(const TPhase* phase) override { shown << phase; }
    QList<const TPhase*> shown;
};

// A started program folder and its main window, showing a project built by the test.
class TMainFormHarness {
public:
    explicit TMainFormHarness(const QByteArray& config = "[General]\nAllRedTime=3\n") {
        folder.CopySampleModels();
        folder.WriteFile("ZMR-3.cfg", config);
        startup = TStartup::Run(folder.Path());
        form = std::make_unique<TMainForm>(startup, dialogs);
        form->resize(900, 600);
    }

    // The project replaces the open one, as an opened file does, and the page is shown.
    void Show(const std::function<void(TProject&)>& build, TPageIndex page) {
        std::unique_ptr<TProject> project = form->Workspace().CreateProject();
        build(*project);
        form->Document().ReplaceProject(std::move(project));
        form->actGeneralExecute(page);
    }

    TProject& Project() { return form->Project(); }
    TEditorSelection& Selection() { return form->Selection(); }
    QAction* Action(const char* name) { return form->findChild<QAction*>(name); }

    ProgramFolderFixture folder;
    TStartup startup;
    TFakeDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};
