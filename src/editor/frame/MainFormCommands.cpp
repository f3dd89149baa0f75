// The main window's commands: the command bar, the menus' actions, undo and redo, and keeping
// them up to date.

#include "editor/frame/MainForm.h"

#include "controls/CellEditorHost.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "controls/WindowCommandKeys.h"
#include "controls/WindowPlacement.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/MenuText.h"
#include "editor/common/UserDialogs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/frame/ControllerMenu.h"
#include "editor/frame/MainFormParts.h"
#include "editor/frame/PageControl.h"
#include "editor/frame/PageFactory.h"
#include "editor/frame/ProjectFiles.h"
#include "editor/help/HelpHook.h"
#include "editor/help/HelpTopics.h"
#include "editor/windows/AboutForm.h"
#include "editor/windows/DiagramForm.h"
#include "editor/windows/ImageProofCommands.h"
#include "editor/windows/PassportCommands.h"
#include "platform/Exception.h"
#include "platform/ProgramFolder.h"
#include "startup/Startup.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

using namespace MainFormParts;

namespace {

// A window title shown as it is: Qt takes "[*]" for the place of its modified mark and "[*][*]"
// for a literal "[*]".
QString EscapedTitle(QString title) {
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

}  // namespace

// --- Commands --------------------------------------------------------------------------------

void TMainForm::Guarded(const std::function<void()>& command) {
    try {
        command();
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

void TMainForm::ShowError(const QString& text, const QString& caption) {
    dialogs_.ShowError(this, caption.isEmpty() ? EditorTexts::ErrorCaption() : caption, text);
}

void TMainForm::PopupBelowFocus(QMenu* menu, QWidget* fallback) {
    QWidget* anchor = focusWidget();
    if (!anchor || !anchor->isVisible()) anchor = fallback;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// A command runs only when its rules allow it at that moment, whatever the last update said.
void TMainForm::actPlusExecute() {
    if (!CommandRules::PlusEnabled(CommandState())) return;
    cellEditors_->TakeTypedValues();
    Guarded([&] {
        if (ActivePage() == tsControllers) {
            // The model chosen in the menu adds the controller.
            workspace_.SetNewProjectPending(false);
            PopupBelowFocus(popupModels_, btnPlus_);
        } else {
            Page(ActivePage())->PlusExecute();
        }
    });
    UpdateCommands();
}

void TMainForm::actMinusExecute() {
    if (!CommandRules::MinusEnabled(CommandState())) return;
    cellEditors_->TakeTypedValues();
    Guarded([&] { Page(ActivePage())->MinusExecute(); });
    UpdateCommands();
}

void TMainForm::actNewExecute() {
    cellEditors_->TakeTypedValues();
    workspace_.SetNewProjectPending(true);
    PopupBelowFocus(popupModels_, btnNew_);
}

void TMainForm::actOpenExecute() {
    cellEditors_->TakeTypedValues();
    PopupBelowFocus(popupOpen_, btnOpen_);
}

void TMainForm::actSaveExecute() {
    cellEditors_->TakeTypedValues();
    files_->Save();
}

void TMainForm::actSaveAsExecute() {
    cellEditors_->TakeTypedValues();
    files_->SaveAs();
}

void TMainForm::actExportExecute() {
    cellEditors_->TakeTypedValues();
    PopupBelowFocus(popupControllers_, btnExportFlash_);
}

void TMainForm::SetSchemeForm(QWidget* form) {
    if (schemeForm_) {
        schemeForm_->removeAction(actUndo_);
        schemeForm_->removeAction(actRedo_);
        schemeForm_->removeAction(actHelp_);
        schemeForm_->removeAction(actSave_);
    }
    schemeForm_ = form;
    if (!form) return;
    // The scheme window's changes are steps of the one history, so its keys reach it too, and
    // Ctrl+S saves them from there; its help is the one guide.
    form->addActions({actUndo_, actRedo_, actHelp_, actSave_});
    HelpTopics::AssignContexts(form);
}

void TMainForm::CreateHelp() {
    HelpTopics::AssignContexts(this);
    help_ = new THelpHook(ProgramFolder::FileIn(startup_.ProgramFolder, QStringLiteral("guide")),
                          dialogs_, this);
    connect(actHelp_, &QAction::triggered, help_, &THelpHook::ShowContents);
}

void TMainForm::actSchemeExecute() {
    schemeLink_.MakeView();
    if (!schemeForm_) return;
    WindowPlacement::ShowOver(schemeForm_, this);
}

// Made when first asked for: its pictures and texts cost a good part of the start.
TAbout* TMainForm::About() {
    if (!about_) about_ = new TAbout(this);
    return about_;
}

void TMainForm::actAboutExecute() {
    WindowPlacement::ShowOver(About(), this);
}

void TMainForm::actShowDetailsExecute() {
    selection_.Expanded = !selection_.Expanded;
    selection_.PhasesColumn = -1;
    selection_.DispatcherColumn = -1;
    selection_.Call1Column = -1;
    const int page = ActivePage();
    if (page == tsPhases || page == tsGreenStreets || page == tsCall1 || page == tsCall2)
        Guarded([&] { Page(page)->FitGrid(); });
    UpdateShowDetails();
}

void TMainForm::actDiagramExecute() {
    Guarded([&] {
        // Built when first asked for: measuring its texts would cost every start.
        if (diagramForm_ == nullptr) {
            diagramForm_ = new TDiagramForm([this]() -> const TProject& { return Project(); },
                                            *windowSizes_, dialogs_, this);
            connect(diagramForm_, &TDiagramForm::RowClicked, this, &TMainForm::SelectSignalRow);
            HelpTopics::AssignContexts(diagramForm_);
        }
        diagramForm_->Refresh();
        diagramForm_->SetSelectedRow(selection_.SignalRow - TEditorSelection::kFirstSignalRow);
        if (!diagramForm_->isVisible()) WindowPlacement::PlaceWithin(diagramForm_, this);
        diagramForm_->show();
        diagramForm_->raise();
        diagramForm_->activateWindow();
    });
}

void TMainForm::actUndoExecute() {
    Guarded([&] { document_->Undo(); });
}

void TMainForm::actRedoExecute() {
    Guarded([&] { document_->Redo(); });
}

// The commands name the step they would take back or do again.
void TMainForm::UpdateUndoCommands() {
    const QUndoStack& history = document_->UndoStack();
    actUndo_->setEnabled(history.canUndo());
    actRedo_->setEnabled(history.canRedo());
    SetHint(actUndo_, history.canUndo() ? EditorTexts::UndoHint(history.undoText())
                                        : EditorTexts::UndoCaption());
    SetHint(actRedo_, history.canRedo() ? EditorTexts::RedoHint(history.redoText())
                                        : EditorTexts::RedoCaption());
}

void TMainForm::UpdateShowDetails() {
    actShowDetails_->setText(selection_.Expanded ? EditorTexts::CollapseTacts()
                                                 : EditorTexts::ExpandTacts());
}

void TMainForm::UpdateCommands() {
    const TCommandState state = CommandState();
    actPlus_->setEnabled(CommandRules::PlusEnabled(state));
    actMinus_->setEnabled(CommandRules::MinusEnabled(state));
    UpdateShowDetails();
    UpdateUndoCommands();
    UpdateCommandHints();
}

void TMainForm::UpdateCommandHints() {
    const CommandRules::THints hints = CommandRules::Hints(CommandState());
    SetHint(actPlus_, hints.Plus);
    SetHint(actMinus_, hints.Minus);
}

// The platform re-evaluated the commands whenever it fell idle; here they are re-evaluated once
// after each burst of input and after the active window changes.
bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::KeyRelease:
        case QEvent::FocusIn:
        case QEvent::WindowActivate:
        case QEvent::WindowDeactivate:
        case QEvent::ApplicationStateChange:
            ScheduleUpdateCommands();
            break;
        default:
            break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ScheduleUpdateCommands() {
    if (updatePending_) return;
    updatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            updatePending_ = false;
            UpdateCommands();
        },
        Qt::QueuedConnection);
}

// Each item stands for its action: shown while the action is enabled, captioned with its hint.
void TMainForm::PopupMenu1Popup() {
    UpdateCommands();
    for (const TMirrorItem& mirror : mirrorItems_) {
        mirror.item->setVisible(mirror.source->isEnabled());
        const QString hint = Hint(mirror.source);
        // An action without a hint on this page keeps the item's own caption, never an empty one.
        QString text = MenuText::Escaped(hint.isEmpty() ? mirror.caption : hint);
        if (!mirror.source->shortcut().isEmpty())
            text +=
                QLatin1Char('\t') + mirror.source->shortcut().toString(QKeySequence::NativeText);
        mirror.item->setText(text);
    }
}

void TMainForm::UpdateCaption() {
    setWindowTitle(EscapedTitle(files_->Caption()));
    emit CaptionUpdated();
}

void TMainForm::SelectSignalRow(int row) {
    const int selected = row < 0 ? -1 : row + TEditorSelection::kFirstSignalRow;
    if (selected == selection_.SignalRow) return;
    selection_.SignalRow = selected;
    PagesFollowSelection();
    if (diagramForm_ != nullptr) diagramForm_->SetSelectedRow(row);
}
