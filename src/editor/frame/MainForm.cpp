/*
 * Builds and runs the editor's main window. The constructor joins the workspace, document, file
 * handling, exporters and the proof, design-data and passport commands, then builds actions,
 * frame, status line, pages, menus and help in that order, because each step uses what an earlier
 * one made. Document changes reach the selection first, then every page made so far, then the
 * frame's own handlers. Pages other than the controllers page are made only when first asked for,
 * and then catch up on everything. Commands that act on the project take the values typed into
 * cell editors first.
 */
#include "editor/frame/MainForm.h"

#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "controls/WindowCommandKeys.h"
#include "controls/WindowPlacement.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/IniWindowSizes.h"
#include "editor/common/MenuText.h"
#include "editor/common/UserDialogs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/frame/ControllerMenu.h"
#include "editor/frame/FlashImageExporter.h"
#include "editor/frame/MainFormParts.h"
#include "editor/frame/PageButton.h"
#include "editor/frame/PageControl.h"
#include "editor/frame/PageFactory.h"
#include "editor/frame/ProjectFiles.h"
#include "editor/help/HelpHook.h"
#include "editor/help/HelpTopics.h"
#include "editor/windows/DesignDataCommands.h"
#include "editor/windows/DiagramForm.h"
#include "editor/windows/ImageProofCommands.h"
#include "editor/windows/PassportCommands.h"
#include "flash/ImageExport.h"
#include "passport/PassportTemplate.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "startup/Startup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

using namespace MainFormParts;

namespace {

// The window's first size; the constructor then centres it on the primary screen's available area.
constexpr QSize kDesignSize(757, 479);
constexpr QSize kPageAreaMinimum(628, 351);
constexpr int kCommandBarHeight = 40;
constexpr int kPageBarHeight = 34;
constexpr int kCommandButtonSize = 30;
constexpr int kPageButtonHeight = 27;
constexpr int kPageButtonFontPixels = 11;

const TImageList& ImageList1() {
    return TImageList::ForName(TImageListId::ImageList1);
}

// Without auto-fill a child widget does not paint its Window colour, so both steps are needed for
// the helper to work on any widget.
void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

}  // namespace

// Members are initialized in declaration order, and these initializers rely on it: document_ needs
// workspace_, files_ needs document_, exporter_ points at the object ownExporter_ owns, and
// windowSizes_ takes its INI path from files_.
TMainForm::TMainForm(TStartup& startup, TUserDialogs& dialogs, const QString& programArgument,
                     QWidget* parent)
    : QMainWindow(parent),
      startup_(startup),
      dialogs_(dialogs),
      workspace_(*startup.Models, startup.Config.AllRedTime),
      cellEditors_(new TCellEditorHost(this)),
      document_(new TProjectDocument(workspace_, this)),
      files_(new TProjectFiles(*document_, dialogs, this, programArgument,
                               TRecentFiles::IniPath(startup.ProgramFolder))),
      ownExporter_(std::make_unique<TFlashImageExporter>(
          ProgramFolder::FileIn(startup.ProgramFolder, TStartup::ExportLibraryName()),
          startup.Config.YBTime)),
      exporter_(ownExporter_.get()),
      windowSizes_(std::make_unique<TIniWindowSizes>(files_->RecentIniPath())) {
    setObjectName(QStringLiteral("MainForm"));
    SetBackground(this, kMainWindowColour);
    // Without this the document has no editor to close or drop, and it skips those steps before
    // edits, undo and redo.
    document_->SetCellEditors(cellEditors_);
    // Made before CreateActions, which stores actShowDetails_ in this context; every page is made
    // from it and gets the refresh-commands callback and the scheme link through it.
    pageContext_.reset(new TPageContext{*document_, selection_, *cellEditors_, startup_.Config,
                                        dialogs_, [this] { UpdateCommands(); }, schemeLink_});

    // Each command object gets a callback that takes the typed values, so it can turn a value
    // still open in a cell editor into its own undo step before it uses the project.
    imageProof_ = new TImageProofCommands(
        *this, [this]() -> const TProject& { return Project(); }, dialogs_, startup_.Config,
        [this] { cellEditors_->TakeTypedValues(); });
    designData_ = new TDesignDataCommands(*this, *document_, dialogs_,
                                          [this] { cellEditors_->TakeTypedValues(); });
    // The proposed image name is asked of files_ with the extension .k0, the same pattern as the
    // .k<controller> files the exporter writes.
    imageProof_->SetProposedImage(
        [this] { return files_->ProposedFileName(QStringLiteral(".k0")); });
    passport_ = new TPassportCommands(
        *this, [this]() -> const TProject& { return Project(); },
        [this] { return files_->SaveFileName(); }, dialogs_, startup_.Config.CheckSettings(),
        ProgramFolder::FileIn(startup_.ProgramFolder, PassportTemplate::FolderName()),
        [this] { cellEditors_->TakeTypedValues(); });
    passport_->WriteAction()->setIcon(ImageList1().Icon(MainImages::Passport));

    // The selection is made valid for a replaced project before any page hears of it, so no
    // page fits itself to a phase or row that went.
    connect(document_, &TProjectDocument::Changed, this, [this](const TDocumentChange& change) {
        if (change.Replaced) selection_.Revalidate(Project());
    });
    // The order matters: CreateActions fills the page context, CreateFrame's command bar uses the
    // actions and the passport action, CreatePages needs pageControl_, and CreateMenus uses
    // pageControl_ and commandBar_.
    CreateActions();
    CreateFrame();
    CreateStatusLine();
    CreatePages();
    CreateMenus();
    CreateHelp();

    // Qt calls the slots of one signal in the order they were connected, so this frame handler
    // runs after the selection handler and the pages' handler.
    connect(document_, &TProjectDocument::Changed, this, &TMainForm::DocumentChanged);
    QUndoStack& history = document_->UndoStack();
    // Two loops are used because canUndoChanged and canRedoChanged carry a bool while the text
    // signals carry a QString, so their member pointers cannot share one list.
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&history, signal, this, &TMainForm::UpdateUndoCommands);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&history, signal, this, &TMainForm::UpdateUndoCommands);
    connect(files_, &TProjectFiles::ProjectReplaced, this, &TMainForm::ShowProject);
    connect(files_, &TProjectFiles::CaptionChanged, this, &TMainForm::UpdateCaption);
    connect(files_, &TProjectFiles::RecentChanged, this, &TMainForm::RebuildRecentMenu);
    connect(pageControl_, &TPageControl::Resized, this, &TMainForm::PageControl1Resize);
    // Sees the events of every widget in the application; the destructor removes it before
    // anything else.
    qApp->installEventFilter(this);
    new TWindowCommandKeys(this, [this] { cellEditors_->TakeTypedValues(); });

    // The export command is enabled only when startup found the export library.
    actExport_->setEnabled(startup_.ExportLibraryPresent);
    files_->LoadRecent();
    // A new project, and the first model choice makes another one.
    ShowProject();
    workspace_.SetNewProjectPending(true);

    resize(kDesignSize);
    // With no primary screen the window keeps the position the platform gives it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() {
    // Removed first, so no event reaches this window while its parts are being torn down.
    qApp->removeEventFilter(this);
    // Dropped rather than taken: a value still open in a cell editor does not become an undo step
    // at exit.
    cellEditors_->DropCellEditor();
    files_->SaveRecent();
    // The pages go while the project they show is still there.
    delete takeCentralWidget();
    // The pages were deleted with the central widget; clearing the pointers keeps later page loops
    // off freed pages.
    pages_.fill(nullptr);
    // The document is a child, destroyed by QWidget's destructor when this is no longer a
    // TMainForm; its history empties then and must reach none of this window's slots.
    document_->disconnect(this);
    document_->UndoStack().disconnect(this);
}

QString TMainForm::ApplicationTitle() {
    return EditorTexts::ApplicationTitle();
}

const TConfig& TMainForm::Config() const {
    return startup_.Config;
}

int TMainForm::ActivePage() const {
    return pageControl_->ActivePageIndex();
}

TCommandState TMainForm::CommandState() const {
    return {workspace_.Project(), startup_.Config, selection_, ActivePage(), isActiveWindow()};
}

// --- Building the window ---------------------------------------------------------------------

QAction* TMainForm::CreateAction(const char* name, const QString& hint, const QString& caption,
                                 const QKeySequence& shortcut, int image) {
    // An action added to the window keeps its shortcut working even where no button or menu shows
    // it; an image below 0 leaves the action without an icon.
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    SetHint(action, hint);
    action->setShortcut(shortcut);
    if (image >= 0) action->setIcon(ImageList1().Icon(image));
    addAction(action);
    return action;
}

void TMainForm::CreateActions() {
    actExit_ =
        CreateAction("actExit", QStringLiteral("Завершение работы и выход"),
                     QStringLiteral("Выход"), QKeySequence(Qt::ALT | Qt::Key_X), MainImages::Exit);
    actNew_ = CreateAction("actNew", QStringLiteral("Создать новый проект"), QString(),
                           QKeySequence(Qt::CTRL | Qt::Key_N), MainImages::New);
    actSave_ = CreateAction("actSave", QStringLiteral("Сохранить проект"), QString(),
                            QKeySequence(Qt::CTRL | Qt::Key_S), MainImages::Save);
    actSaveAs_ = CreateAction("actSaveAs", QStringLiteral("Сохранить проект как..."), QString(),
                              QKeySequence(), MainImages::SaveAs);
    actHelp_ = CreateAction("actHelp", QStringLiteral("Справка"), QString(),
                            QKeySequence(Qt::CTRL | Qt::Key_H), MainImages::Help);
    actPlus_ = CreateAction("actPlus", QString(), QString(),
                            QKeySequence(Qt::CTRL | Qt::Key_Insert), MainImages::Plus);
    actMinus_ = CreateAction("actMinus", QString(), QString(),
                             QKeySequence(Qt::CTRL | Qt::Key_Delete), MainImages::Minus);
    actOpen_ = CreateAction("actOpen", QStringLiteral("Открыть проект"), QString(),
                            QKeySequence(Qt::CTRL | Qt::Key_O), MainImages::Open);
    actExport_ = CreateAction("actExport", QStringLiteral("Перезаписать флэш-память контроллера"),
                              QString(), QKeySequence(Qt::CTRL | Qt::Key_E), MainImages::Export);
    actScheme_ = CreateAction("actScheme", QStringLiteral("Открыть редактор схемы движения"),
                              QString(), QKeySequence(), MainImages::Scheme);
    actAbout_ = CreateAction("actAbout", QStringLiteral("О программе..."),
                             QStringLiteral("О программе..."), QKeySequence(), MainImages::About);
    actShowDetails_ =
        CreateAction("actShowDetails", QString(), EditorTexts::ExpandTacts(), QKeySequence(), -1);
    // The pages reach the details action only through the context, which is why the context exists
    // before CreateActions runs.
    pageContext_->ShowDetails = actShowDetails_;
    actDiagram_ = CreateAction("actDiagram", EditorTexts::DiagramHint(), EditorTexts::DiagramHint(),
                               QKeySequence(Qt::CTRL | Qt::Key_D), MainImages::Diagram);
    actUndo_ = CreateAction("actUndo", EditorTexts::UndoCaption(), EditorTexts::UndoCaption(),
                            QKeySequence(Qt::CTRL | Qt::Key_Z), MainImages::Undo);
    actRedo_ = CreateAction("actRedo", EditorTexts::RedoCaption(), EditorTexts::RedoCaption(),
                            QKeySequence(Qt::CTRL | Qt::Key_Y), MainImages::Redo);
    // setShortcuts replaces the single shortcut given above, so redo answers both Ctrl+Y and
    // Ctrl+Shift+Z.
    actRedo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    // Exit goes through the window's normal close path rather than quitting the application
    // directly.
    connect(actExit_, &QAction::triggered, this, &QWidget::close);
    connect(actNew_, &QAction::triggered, this, &TMainForm::actNewExecute);
    connect(actSave_, &QAction::triggered, this, &TMainForm::actSaveExecute);
    connect(actSaveAs_, &QAction::triggered, this, &TMainForm::actSaveAsExecute);
    connect(actPlus_, &QAction::triggered, this, &TMainForm::actPlusExecute);
    connect(actMinus_, &QAction::triggered, this, &TMainForm::actMinusExecute);
    connect(actOpen_, &QAction::triggered, this, &TMainForm::actOpenExecute);
    connect(actExport_, &QAction::triggered, this, &TMainForm::actExportExecute);
    connect(actScheme_, &QAction::triggered, this, &TMainForm::actSchemeExecute);
    connect(actAbout_, &QAction::triggered, this, &TMainForm::actAboutExecute);
    connect(actShowDetails_, &QAction::triggered, this, &TMainForm::actShowDetailsExecute);
    connect(actDiagram_, &QAction::triggered, this, &TMainForm::actDiagramExecute);
    connect(actUndo_, &QAction::triggered, this, &TMainForm::actUndoExecute);
    connect(actRedo_, &QAction::triggered, this, &TMainForm::actRedoExecute);
}

void TMainForm::CreateFrame() {
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(CreateCommandBar());
    layout->addWidget(CreatePageBar());
    pageControl_ = new TPageControl(central);
    pageControl_->setObjectName(QStringLiteral("PageControl1"));
    pageControl_->setMinimumSize(kPageAreaMinimum);
    // Stretch 1 gives the page control all the spare height; both bars above it have fixed
    // heights.
    layout->addWidget(pageControl_, 1);
    setCentralWidget(central);
}

// The action supplies icon, tooltip and enabled state; the button takes no focus, so a click
// leaves the keyboard focus where it was.
QToolButton* TMainForm::CreateCommandButton(QWidget* parent, const char* name, QAction* action) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(ImageList1().ImageSize());
    button->setFixedSize(kCommandButtonSize, kCommandButtonSize);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* TMainForm::CreateCommandBar() {
    commandBar_ = new QWidget(this);
    commandBar_->setObjectName(QStringLiteral("LMDSimplePanel1"));
    commandBar_->setFixedHeight(kCommandBarHeight);
    auto* layout = new QHBoxLayout(commandBar_);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->setSpacing(2);
    btnNew_ = CreateCommandButton(commandBar_, "btnNew", actNew_);
    btnOpen_ = CreateCommandButton(commandBar_, "btnOpen", actOpen_);
    layout->addWidget(btnNew_);
    layout->addWidget(btnOpen_);
    layout->addWidget(CreateCommandButton(commandBar_, "btnSave", actSave_));
    layout->addWidget(CreateCommandButton(commandBar_, "btnSaveAs", actSaveAs_));
    btnExportFlash_ = CreateCommandButton(commandBar_, "btnExportFlash", actExport_);
    layout->addWidget(btnExportFlash_);
    layout->addWidget(CreateCommandButton(commandBar_, "btnUndo", actUndo_));
    layout->addWidget(CreateCommandButton(commandBar_, "btnRedo", actRedo_));
    btnPlus_ = CreateCommandButton(commandBar_, "btnPlus", actPlus_);
    layout->addWidget(btnPlus_);
    layout->addWidget(CreateCommandButton(commandBar_, "btnMinus", actMinus_));
    layout->addWidget(CreateCommandButton(commandBar_, "btnShowScheme", actScheme_));
    layout->addWidget(CreateCommandButton(commandBar_, "btnDiagram", actDiagram_));
    layout->addWidget(CreateCommandButton(commandBar_, "btnPassport", passport_->WriteAction()));
    // The stretch pushes the help and exit buttons to the right end of the bar.
    layout->addStretch(1);
    layout->addWidget(CreateCommandButton(commandBar_, "dxButton13", actHelp_));
    layout->addWidget(CreateCommandButton(commandBar_, "btnExit", actExit_));
    return commandBar_;
}

QWidget* TMainForm::CreatePageBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar2"));
    bar->setFixedHeight(kPageBarHeight);
    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(4, 3, 4, 4);
    layout->setSpacing(1);
    // One button per kPageButtons entry; the tag property holds the page index, which
    // PageControl1Change reads to colour the active page's caption.
    for (const TPageInfo& page : kPageButtons) {
        auto* button = new TPageButton(bar);
        button->setObjectName(QString::fromLatin1(page.buttonName));
        button->setText(QString::fromUtf8(page.caption));
        button->setToolTip(QString::fromUtf8(page.hint));
        button->setStatusTip(button->toolTip());
        button->setFixedSize(page.buttonWidth, kPageButtonHeight);
        button->setProperty("tag", int(page.index));
        button->setProperty("helpContext", page.helpContext);
        // A page the config does not show keeps its button, hidden, so pageButtons_ still holds
        // every page's button.
        button->setVisible(IsPageShown(page, startup_.Config));
        const int tag = page.index;
        // The click carries the page index into actGeneralExecute, which rejects indexes outside
        // 0..kPageCount-1.
        connect(button, &QToolButton::clicked, this, [this, tag] { actGeneralExecute(tag); });
        layout->addWidget(button);
        pageButtons_.append(button);
    }
    layout->addStretch(1);
    // The window's own family, smaller and narrower: a second family on screen would cost the
    // start its own face, fallback lists and glyphs (a tenth of the start's instructions), and
    // "Arial" names a different face on every system anyway.
    QFont font = this->font();
    font.setPixelSize(kPageButtonFontPixels);
    font.setStretch(QFont::SemiCondensed);
    // Fitted only after every button exists, since the fit covers all of pageButtons_.
    FitPageCaptions(font);
    return bar;
}

// The fitted size is remembered in the program's INI file with what it was fitted for, so that
// a start measures one size rather than every size down to it.
void TMainForm::FitPageCaptions(const QFont& font) {
    const QString section = QStringLiteral("PageButtons");
    const QString key = TPageButton::FitKey(pageButtons_, font);
    TIniFile ini(files_->RecentIniPath());
    // The stored size counts only when the key stored with it matches the current buttons and
    // font; otherwise 0 is passed as the remembered size.
    const bool sameFit = ini.ReadString(section, QStringLiteral("FittedFor"), QString()) == key;
    const int remembered = sameFit ? ini.ReadInteger(section, QStringLiteral("PixelSize"), 0) : 0;
    const int fitted = TPageButton::FitCaptions(pageButtons_, font, remembered);
    // When the stored fit still holds, the INI file is not written at all.
    if (sameFit && fitted == remembered) return;
    // If the INI's folder cannot be made, the fit simply goes unremembered and is measured again
    // at the next start.
    if (!QDir().mkpath(QFileInfo(files_->RecentIniPath()).absolutePath())) return;
    ini.WriteString(section, QStringLiteral("FittedFor"), key);
    ini.WriteString(section, QStringLiteral("PixelSize"), QString::number(fitted));
    ini.Flush();
}

// Every page hears of a change before the frame updates its commands (connected first), in
// page order, the way pages made at start heard of them themselves.
void TMainForm::CreatePages() {
    pageContext_->FrameTellsChanges = true;
    // Pages not yet made are null here and skip the change; Page later gives them the whole
    // project through MissedEverything.
    connect(document_, &TProjectDocument::Changed, this, [this](const TDocumentChange& change) {
        for (TEditorPage* page : pages_)
            if (page) page->FollowDocument(change);
    });
    pageControl_->SetPageCount(kPageCount);
    // Only the controllers page is made at start; every other page waits for Page.
    MakePage(tsControllers);
}

void TMainForm::PagesFollowSelection() {
    for (TEditorPage* page : pages_)
        if (page) page->FollowSelection();
}

// The page goes into both pages_ and the page control; the caller decides how it catches up with
// the project.
TEditorPage* TMainForm::MakePage(int index) {
    TEditorPage* page = CreateEditorPage(TPageIndex(index), *pageContext_);
    pages_[index] = page;
    pageControl_->SetPage(index, page);
    return page;
}

// The pages not shown at start are made when first shown or asked for: they take the whole
// project and the selection then.
TEditorPage* TMainForm::Page(int index) {
    if (TEditorPage* made = pages_.at(index)) return made;
    TEditorPage* page = MakePage(index);
    // A page made late has missed every change so far, so it takes the whole project, and then its
    // help contexts are assigned.
    page->MissedEverything();
    HelpTopics::AssignContexts(page);
    return page;
}

// The menu item is a separate action that triggers the source; mirrorItems_ records the item, its
// source and its caption.
void TMainForm::AddMirrorItem(QMenu* menu, QAction* source, const QString& caption) {
    QAction* item = menu->addAction(source->icon(), caption);
    connect(item, &QAction::triggered, source, &QAction::trigger);
    mirrorItems_.append({item, source, caption});
}

void TMainForm::CreateMenus() {
    popupMenu1_ = new QMenu(this);
    popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
    newProjectMenu_ = new QMenu(QStringLiteral("Новый проект"), popupMenu1_);
    newProjectMenu_->setObjectName(QStringLiteral("N1"));
    newProjectMenu_->setIcon(actNew_->icon());
    popupMenu1_->addMenu(newProjectMenu_);
    // The submenu's own action is recorded as a mirror of actNew_ without a trigger connection: a
    // model chosen inside the submenu makes the new project.
    mirrorItems_.append({newProjectMenu_->menuAction(), actNew_, QStringLiteral("Новый проект")});
    AddMirrorItem(popupMenu1_, actOpen_, QStringLiteral("Открыть проект..."));
    AddMirrorItem(popupMenu1_, actSave_, QStringLiteral("Сохранить"));
    AddMirrorItem(popupMenu1_, actSaveAs_, QStringLiteral("Сохранить как..."));
    AddMirrorItem(popupMenu1_, actExport_, QStringLiteral("Экспорт"));
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actUndo_, EditorTexts::UndoCaption());
    AddMirrorItem(popupMenu1_, actRedo_, EditorTexts::RedoCaption());
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actPlus_, QStringLiteral("Добавить"));
    AddMirrorItem(popupMenu1_, actMinus_, QStringLiteral("Удалить"));
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actScheme_, QStringLiteral("Редактор схем..."));
    AddMirrorItem(popupMenu1_, actDiagram_, EditorTexts::DiagramHint());
    // Commands owned by the proof, design-data and passport objects are mirrored with the text
    // their own actions carry.
    for (QAction* proof :
         {imageProof_->VerifyImageAction(), imageProof_->InterGreenAction(), designData_->Action(),
          passport_->WriteAction(), passport_->PrintAction()})
        AddMirrorItem(popupMenu1_, proof, proof->text());
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actHelp_, QStringLiteral("Справка"));
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actExit_, actExit_->text());
    TMenuStyle::Apply(popupMenu1_, &ImageList1());
    // PopupMenu1Popup runs each time, before the menu shows.
    connect(popupMenu1_, &QMenu::aboutToShow, this, &TMainForm::PopupMenu1Popup);
    // A right click on the page area opens the menu at the click point, mapped to screen
    // coordinates.
    pageControl_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(pageControl_, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { popupMenu1_->popup(pageControl_->mapToGlobal(pos)); });

    popupModels_ = new QMenu(this);
    popupModels_->setObjectName(QStringLiteral("PopupModels"));
    TMenuStyle::Apply(popupModels_, nullptr);
    CreateModelMenus();

    popupOpen_ = new QMenu(this);
    popupOpen_->setObjectName(QStringLiteral("PopupOpen"));

    popupControllers_ = new QMenu(this);
    popupControllers_->setObjectName(QStringLiteral("PopupControllers"));
    TMenuStyle::Apply(popupControllers_, &ImageList1());
    // Choosing the first item saves image files; choosing a controller item exports that
    // controller through the library.
    controllerMenu_ = new TControllerMenu(popupControllers_);
    connect(controllerMenu_, &TControllerMenu::SaveToFileChosen, this, &TMainForm::SaveImageFiles);
    connect(controllerMenu_, &TControllerMenu::ControllerChosen, this,
            [this](TController* controller) { ExportToLibrary(*controller); });

    // The window frame offers no menu of its own here; the command bar's context menu
    // stands in for the system menu.
    popupAbout_ = new QMenu(this);
    popupAbout_->setObjectName(QStringLiteral("PopupAbout"));
    popupAbout_->addSeparator();
    popupAbout_->addAction(actAbout_);
    TMenuStyle::Apply(popupAbout_, &ImageList1());
    commandBar_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(commandBar_, &QWidget::customContextMenuRequested, this,
            [this](QPoint pos) { popupAbout_->popup(commandBar_->mapToGlobal(pos)); });
}

// The model menu and the "Новый проект" submenu share their items: one radio item per model.
void TMainForm::CreateModelMenus() {
    // Both menus hold the same action objects, so one exclusive group keeps a single model checked
    // across the two.
    modelGroup_ = new QActionGroup(this);
    modelGroup_->setExclusive(true);
    const TZMRModelList& models = workspace_.Models();
    for (int index = 0; index < models.Count(); ++index) {
        const QString description = models[index]->Description();
        auto* item = new QAction(MenuText::Escaped(description), modelGroup_);
        item->setCheckable(true);
        SetHint(item, EditorTexts::ModelHint(description));
        // index is captured by value, so each item chooses its own model from the workspace's
        // list.
        connect(item, &QAction::triggered, this, [this, index] { ChooseModel(index); });
        popupModels_->addAction(item);
        newProjectMenu_->addAction(item);
    }
    // Until a model is chosen, none is current.
    connect(popupModels_, &QMenu::aboutToShow, this,
            [this] { workspace_.SetCurrentModel(nullptr); });
    // The submenu of "Новый проект" makes a new project of the model chosen there.
    connect(newProjectMenu_, &QMenu::aboutToShow, this, [this] {
        // Unlike the plain model menu, opening this submenu marks a new project pending as well as
        // clearing the current model.
        workspace_.SetNewProjectPending(true);
        workspace_.SetCurrentModel(nullptr);
    });
}

// --- Pages -----------------------------------------------------------------------------------

void TMainForm::actGeneralExecute(int tag) {
    // An index outside the page range is ignored before any typed value is taken.
    if (tag < 0 || tag >= kPageCount) return;
    // Typed values are taken before the page changes, so a value still open in a cell editor
    // becomes its own undo step first.
    cellEditors_->TakeTypedValues();
    Guarded([&] {
        // Page makes the page if needed; it catches up, fits its grid when its entry asks for that
        // on show, and only then becomes active, after which captions and commands are refreshed.
        Page(tag)->CatchUp();
        if (PageInfo(tag).fitsOnShow) Page(tag)->FitGrid();
        pageControl_->SetActivePage(tag);
        PageControl1Change();
        UpdateCommands();
    });
}

void TMainForm::PageControl1Change() {
    // The active page's caption is blue and every other caption uses the palette's window text;
    // tag is the page index set in CreatePageBar.
    const QColor windowText = palette().color(QPalette::WindowText);
    for (TPageButton* button : pageButtons_)
        button->SetCaptionColour(button->property("tag").toInt() == ActivePage() ? QColor(Qt::blue)
                                                                                 : windowText);
}

void TMainForm::PageControl1Resize() {
    const int page = ActivePage();
    // ActivePage gives -1 when no page is active; only pages whose entry has fitsOnResize refit
    // their grid when the page control changes size.
    if (page >= 0 && PageInfo(page).fitsOnResize) Guarded([&] { Page(page)->FitGrid(); });
}
