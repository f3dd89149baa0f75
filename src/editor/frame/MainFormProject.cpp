// The project's life in the main window: new, opened, changed, closed; the recent files and the
// export menu.

#include "editor/frame/MainForm.h"

#include "controls/CellEditorHost.h"
#include "controls/ImageIndexes.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/MenuText.h"
#include "editor/common/UserDialogs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/frame/ControllerMenu.h"
#include "editor/frame/FlashImageExporter.h"
#include "editor/frame/ProjectFiles.h"
#include "editor/windows/DiagramForm.h"
#include "editor/windows/ImageProofCommands.h"
#include "editor/windows/PassportCommands.h"
#include "flash/ImageExport.h"
#include "platform/Exception.h"

#include <QCloseEvent>
#include <QDir>
#include <QMenu>
#include <QStatusBar>

// --- The project's life ----------------------------------------------------------------------

void TMainForm::ChooseModel(int index) {
    // A pending new project is offered for saving first; when ConfirmClose returns false (the user
    // cancelled, or the save did not happen), the lambda returns before anything is added, but
    // UpdateCommands below still runs.
    Guarded([&] {
        if (workspace_.NewProjectPending()) {
            if (!files_->ConfirmClose()) return;
            NewProjectReset();
        }
        // It is set inside the edit's callback, so the signal after the edit names the controller
        // that workspace_.ChooseModel returned.
        TController* controller = nullptr;
        document_->Edit(EditorTexts::AddControllerStep(),
                        [&](TProject&) { controller = workspace_.ChooseModel(index); });
        emit ControllerAdded(controller);
    });
    UpdateCommands();
}

// The document gets its new project first, then the files forget their names, and only then does
// ShowProject rebuild the window from the document's new project.
void TMainForm::NewProjectReset() {
    document_->NewProject();
    files_->ProjectReset();
    ShowProject();
}

void TMainForm::ShowProject() {
    cellEditors_->DropCellEditor();
    selection_.Reset(Project());
    PagesFollowSelection();
    RebuildControllerMenu();
    UpdateShowDetails();
    UpdateCaption();
    RunChecks();
    // Showing a project always ends on the controllers page.
    actGeneralExecute(tsControllers);
}

// Every change: the selection keeps only what still exists, the export menu and the caption
// follow the project. The pages follow the document themselves.
void TMainForm::DocumentChanged(const TDocumentChange& change) {
    // The controller menu is rebuilt only for changes that touch controllers, and the caption is
    // redone only for settings changes; the checks run on every change.
    if (change.Areas & (ProjectFile::paControllers)) RebuildControllerMenu();
    if (change.Areas & ProjectFile::paSettings) UpdateCaption();
    RunChecks();
    if (diagramForm_ != nullptr && diagramForm_->isVisible()) {
        diagramForm_->Refresh();
        // Subtracting kFirstSignalRow turns the selection's signal row into the diagram's row, so
        // the first signal row becomes diagram row 0.
        diagramForm_->SetSelectedRow(selection_.SignalRow - TEditorSelection::kFirstSignalRow);
    }
    imageProof_->Refresh();
    UpdateCommands();
}

void TMainForm::RebuildControllerMenu() {
    controllerMenu_->ClearControllerMenu();
    // The menu is cleared and then refilled in the project's controller order, so each item's
    // number matches the controller's position.
    for (TController* controller : Project().Controllers()) AddControllerMenuItems(*controller);
}

void TMainForm::OpenCommandLineProject() {
    files_->OpenCommandLineProject();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    cellEditors_->TakeTypedValues();
    if (files_->ConfirmClose())
        event->accept();
    else
        event->ignore();
}

void TMainForm::RebuildRecentMenu() {
    // The Open item always comes first; the separator and the paths are added only when the list
    // is not empty.
    popupOpen_->clear();
    popupOpen_->addAction(EditorTexts::OpenItem(), files_, &TProjectFiles::OpenWithDialog);
    const QStringList& paths = files_->Recent().Paths();
    if (paths.isEmpty()) return;
    popupOpen_->addSeparator();
    // Each lambda captures its path by value, so an item opens the path it was built with even
    // after the list changes.
    for (const QString& path : paths)
        popupOpen_->addAction(MenuText::Escaped(path), files_,
                              [this, path] { files_->OpenProject(path); });
}

// --- Export ----------------------------------------------------------------------------------

void TMainForm::AddControllerMenuItems(TController& controller) {
    // Items are numbered from 1: the controller at index 0 gets number 1.
    controllerMenu_->AddControllerMenuItems(controller,
                                            Project().Controllers().IndexOf(&controller) + 1);
}

void TMainForm::RemoveControllerMenuItem(int index) {
    controllerMenu_->RemoveControllerMenuItem(index);
}

void TMainForm::ClearControllerMenu() {
    controllerMenu_->ClearControllerMenu();
}

void TMainForm::SaveImageFiles() {
    TFileDialogSetup setup{EditorTexts::SaveImagesTitle(), EditorTexts::ImageFilter(),
                           QStringLiteral("k0"), files_->ProposedFileName(QStringLiteral(".k0")),
                           true};
    const QString fileName = dialogs_.SaveFileName(this, setup);
    // Nothing is exported when the dialog was cancelled (empty name), when there is no exporter,
    // or when the user declines to write an image that has errors.
    if (fileName.isEmpty() || !exporter_ || !ConfirmImageWithErrors()) return;
    // repaint() paints the window at once rather than on a later event-loop pass, so the window is
    // drawn before the export runs.
    repaint();
    Guarded([&] {
        const QStringList written =
            exporter_->SaveImageFiles(Project(), fileName, [this](int, const QString& message) {
                // Each write error is shown in its own dialog; the int the exporter passes is
                // ignored.
                ShowError(message, ImageExport::WriteErrorCaption());
            });
        QStringList names;
        // The status bar lists the written files with native separators, or says that none were
        // written when the list is empty.
        for (const QString& file : written) names << QDir::toNativeSeparators(file);
        statusBar()->showMessage(
            names.isEmpty() ? QStringLiteral("Прошивки не записаны.")
                            : QStringLiteral("Записано: %1").arg(names.join(QStringLiteral(", "))));
    });
}

void TMainForm::ExportToLibrary(const TController& controller) {
    // A controller that is not in the project (IndexOf gives a negative index) is not exported.
    if (!exporter_ || Project().Controllers().IndexOf(&controller) < 0) return;
    if (!ConfirmImageWithErrors()) return;
    Guarded([&] { exporter_->ExportToLibrary(Project(), controller); });
}
