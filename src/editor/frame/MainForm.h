#pragma once

#include "check/Finding.h"
#include "editor/document/CommandRules.h"
#include "editor/document/EditorSelection.h"
#include "editor/pages/EditorPage.h"
#include "model/Workspace.h"

#include <QMainWindow>
#include <QPointer>
#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QMenu;
class QToolButton;
struct TConfig;
struct TStartup;
class TAbout;
class TCellEditorHost;
class TDiagramForm;
class TDesignDataCommands;
class TImageProofCommands;
class TPassportCommands;
class TFindingsForm;
class THelpHook;
class TWindowSizeStore;
class TControllerMenu;
class TImageExporter;
class TPageButton;
class TPageControl;
class TProjectDocument;
class TProjectFiles;
struct TDocumentChange;
class TUserDialogs;

// The main window: the command bar, the row of page buttons and the page area, the commands
// with their short-cuts and hints, the context menu, the model, recent-files and export menus,
// and the editor selection that the pages share. Its source is split by role: MainForm.cpp
// (building the window, the pages), MainFormCommands.cpp, MainFormFindings.cpp (the checks and
// the findings window) and MainFormProject.cpp (new, open, close, recent files, export menu).
class TMainForm : public QMainWindow {
    Q_OBJECT

public:
    // `programArgument` is the project file named on the command line, or empty.
    TMainForm(TStartup& startup, TUserDialogs& dialogs, const QString& programArgument = QString(),
              QWidget* parent = nullptr);
    ~TMainForm() override;

    static QString ApplicationTitle();

    TWorkspace& Workspace() { return workspace_; }
    TProject& Project() { return workspace_.Project(); }
    TProjectDocument& Document() { return *document_; }
    // Where the program keeps its windows' sizes (ZMR-3.ini).
    TWindowSizeStore& WindowSizes() { return *windowSizes_; }
    const TConfig& Config() const;
    TEditorSelection& Selection() { return selection_; }
    TCellEditorHost& CellEditors() { return *cellEditors_; }
    TProjectFiles& Files() { return *files_; }
    THelpHook& Help() { return *help_; }
    // The page, made when first asked for: the page shown at start is made then, the others
    // when first shown or asked for.
    TEditorPage* Page(int index);
    int ActivePage() const;
    TCommandState CommandState() const;

    QMenu* PopupMenu1() const { return popupMenu1_; }
    QMenu* PopupModels() const { return popupModels_; }
    QMenu* NewProjectMenu() const { return newProjectMenu_; }
    QMenu* PopupOpen() const { return popupOpen_; }
    QMenu* PopupControllers() const { return popupControllers_; }
    QMenu* PopupAbout() const { return popupAbout_; }
    // The About window, made on first use.
    TAbout* About();
    // The diagram window, null until it is first shown.
    TDiagramForm* DiagramForm() const { return diagramForm_; }
    TImageProofCommands* ImageProof() const { return imageProof_; }
    TPassportCommands* PassportCommands() const { return passport_; }
    // Made when the findings are first shown; none before.
    TFindingsForm* FindingsForm() const { return findingsForm_; }
    QToolButton* CheckStatus() const { return checkStatus_; }
    // The safety checks of the project as it is now.
    const std::vector<TFinding>& Findings() const { return findings_; }

    // Page buttons: shows the page whose index is the tag, fitting its grid first.
    void actGeneralExecute(int tag);
    // Gives the button of the shown page blue text.
    void PageControl1Change();
    // Refits the grid of the shown page to the page area's new size.
    void PageControl1Resize();

    void actPlusExecute();
    void actMinusExecute();
    void actNewExecute();
    void actOpenExecute();
    void actSaveExecute();
    void actSaveAsExecute();
    void actExportExecute();
    void actSchemeExecute();
    void actAboutExecute();
    void actShowDetailsExecute();
    void actDiagramExecute();
    // The status line's click: the findings, without blocking.
    void ShowFindings();
    // Shows the page of the finding and selects its row, phase, cycle, plan or controller.
    void ShowFinding(int index);
    void actUndoExecute();
    void actRedoExecute();

    // Evaluates the add and remove commands on the active page, then their hints.
    void UpdateCommands();
    void UpdateCommandHints();
    void UpdateCaption();
    // The scheme window's focused signal row (counted from 0, -1 for none).
    void SelectSignalRow(int row);

    // The model menus' choice: a new project when one is pending, then a controller of the model.
    void ChooseModel(int index);
    // Empties the project and the pages: the reset of a new project.
    void NewProjectReset();
    void OpenCommandLineProject();

    // The export menu follows the controllers list.
    void AddControllerMenuItems(TController& controller);
    void RemoveControllerMenuItem(int index);
    void ClearControllerMenu();
    void SaveImageFiles();
    void ExportToLibrary(const TController& controller);

    // The scheme window, shown by actScheme, and what the pages ask of it; none until it
    // exists.
    void SetSchemeForm(QWidget* form);
    void SetSchemeView(TSchemeView* view) { schemeLink_.SetView(view); }
    // Makes the scheme window when it is first needed: shown, or asked to show a row or a
    // phase. The maker hands it over with SetSchemeForm and SetSchemeView (TSchemeWindow).
    void SetSchemeMaker(std::function<void()> make) { schemeLink_.SetMaker(std::move(make)); }
    // What the pages ask of the scheme window, made first where it is needed.
    TSchemeView& SchemeView() { return schemeLink_; }
    // What the export command writes with, in place of the flash image builder.
    void SetImageExporter(TImageExporter* exporter) { exporter_ = exporter; }

    // Opens the menu at the bottom-left corner of the window's focused control, or of the
    // fallback when nothing has the focus.
    void PopupBelowFocus(QMenu* menu, QWidget* fallback);
    // Runs a command of the window: an error ends it and is shown.
    void Guarded(const std::function<void()>& command);
    void ShowError(const QString& text, const QString& caption = QString());

signals:
    // A controller was added to the project by a model menu.
    void ControllerAdded(TController* controller);
    // The caption shows the project's name anew (the name field follows it).
    void CaptionUpdated();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TMirrorItem {
        QAction* item;
        QAction* source;
        QString caption;  // the item's own caption, shown while the action has no hint
    };

    QAction* CreateAction(const char* name, const QString& hint, const QString& caption,
                          const QKeySequence& shortcut, int image);
    void CreateActions();
    // The command bar, the page buttons and the page area, top to bottom.
    void CreateFrame();
    QWidget* CreateCommandBar();
    QToolButton* CreateCommandButton(QWidget* parent, const char* name, QAction* action);
    QWidget* CreatePageBar();
    void FitPageCaptions(const QFont& font);
    void CreatePages();
    TEditorPage* MakePage(int index);
    // The pages made so far follow a selection changed outside them.
    void PagesFollowSelection();
    void CreateMenus();
    void CreateHelp();
    void CreateModelMenus();
    void AddMirrorItem(QMenu* menu, QAction* source, const QString& caption);
    void PopupMenu1Popup();
    void RebuildRecentMenu();
    // After a reset or a project read from a file: the pages and menus show the project.
    void ShowProject();
    void UpdateShowDetails();
    void UpdateUndoCommands();
    void ScheduleUpdateCommands();
    void DocumentChanged(const TDocumentChange& change);
    void RebuildControllerMenu();
    void CreateStatusLine();
    void RunChecks();
    // Before an image is written: a project with errors asks first; false when the user
    // said no.
    bool ConfirmImageWithErrors();

    TStartup& startup_;
    TUserDialogs& dialogs_;
    TWorkspace workspace_;
    TEditorSelection selection_;
    TCellEditorHost* cellEditors_;
    TProjectDocument* document_;
    TProjectFiles* files_;
    std::unique_ptr<TImageExporter> ownExporter_;
    TImageExporter* exporter_;
    QPointer<QWidget> schemeForm_;
    THelpHook* help_ = nullptr;
    TSchemeLink schemeLink_;
    std::unique_ptr<TPageContext> pageContext_;
    TAbout* about_ = nullptr;
    std::unique_ptr<TWindowSizeStore> windowSizes_;
    TDiagramForm* diagramForm_ = nullptr;
    TImageProofCommands* imageProof_ = nullptr;
    TDesignDataCommands* designData_ = nullptr;
    TPassportCommands* passport_ = nullptr;
    TFindingsForm* findingsForm_ = nullptr;
    QToolButton* checkStatus_ = nullptr;
    std::vector<TFinding> findings_;

    QAction* actExit_ = nullptr;
    QAction* actNew_ = nullptr;
    QAction* actSave_ = nullptr;
    QAction* actSaveAs_ = nullptr;
    QAction* actHelp_ = nullptr;
    QAction* actPlus_ = nullptr;
    QAction* actMinus_ = nullptr;
    QAction* actOpen_ = nullptr;
    QAction* actExport_ = nullptr;
    QAction* actScheme_ = nullptr;
    QAction* actAbout_ = nullptr;
    QAction* actShowDetails_ = nullptr;
    QAction* actDiagram_ = nullptr;
    QAction* actUndo_ = nullptr;
    QAction* actRedo_ = nullptr;

    QWidget* commandBar_ = nullptr;
    QToolButton* btnNew_ = nullptr;
    QToolButton* btnOpen_ = nullptr;
    QToolButton* btnPlus_ = nullptr;
    QToolButton* btnExportFlash_ = nullptr;
    QList<TPageButton*> pageButtons_;
    TPageControl* pageControl_ = nullptr;
    std::array<TEditorPage*, kPageCount> pages_{};

    QMenu* popupMenu1_ = nullptr;
    QMenu* newProjectMenu_ = nullptr;
    QMenu* popupModels_ = nullptr;
    QMenu* popupOpen_ = nullptr;
    QMenu* popupControllers_ = nullptr;
    QMenu* popupAbout_ = nullptr;
    QActionGroup* modelGroup_ = nullptr;
    TControllerMenu* controllerMenu_ = nullptr;
    QList<TMirrorItem> mirrorItems_;
    bool updatePending_ = false;
};
