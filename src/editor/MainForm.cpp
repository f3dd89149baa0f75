/*
 * The editor's main window: it owns the project document, the file handling, the cell editors and
 * the selection, and builds the actions, command bar, page bar, page control and menus around
 * them. Every project change arrives as the document's Changed signal. It first revalidates the
 * selection of a replaced project, then reaches each made page, then DocumentChanged, which reruns
 * the checks, refreshes the diagram and updates the commands. Pages other than the controllers
 * page are made on first use and catch up on what they missed. Command states are recomputed once
 * after each burst of input, through an application-wide event filter.
 */
#include "editor/MainForm.h"

#include "check/ProjectCheck.h"
#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "controls/WindowCommandKeys.h"
#include "controls/WindowPlacement.h"
#include "editor/AboutForm.h"
#include "editor/ControllerMenu.h"
#include "editor/DiagramForm.h"
#include "editor/EditorTexts.h"
#include "editor/FindingsForm.h"
#include "editor/FlashImageExporter.h"
#include "editor/HelpHook.h"
#include "editor/HelpTopics.h"
#include "editor/DesignDataCommands.h"
#include "editor/ImageProofCommands.h"
#include "editor/IniWindowSizes.h"
#include "editor/MenuText.h"
#include "editor/PageButton.h"
#include "editor/PageControl.h"
#include "editor/PassportCommands.h"
#include "editor/ProjectDocument.h"
#include "editor/ProjectFiles.h"
#include "editor/UserDialogs.h"
#include "flash/ImageExport.h"
#include "passport/PassportTemplate.h"
#include "platform/Exception.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"
#include "startup/Startup.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The window's first size, which the constructor centres on the primary screen; the page control
// is never allowed below kPageAreaMinimum.
constexpr QSize kDesignSize(757, 479);
constexpr QSize kPageAreaMinimum(628, 351);
constexpr int kCommandBarHeight = 40;
constexpr int kPageBarHeight = 34;
constexpr int kCommandButtonSize = 30;
constexpr int kPageButtonHeight = 27;
constexpr int kPageButtonFontPixels = 11;

// All command icons and the icon size of the command buttons come from this one list.
const TImageList& ImageList1() {
    return TImageList::ForName(TImageListId::ImageList1);
}

// The hint of an action: what its button's tool tip and its context-menu item show.
QString Hint(const QAction* action) {
    // The hint lives in the status tip, which SetHint writes together with the tool tip. A
    // button's tool tip, the status line and the context menu caption therefore come from one
    // value.
    return action->statusTip();
}

void SetHint(QAction* action, const QString& hint) {
    action->setStatusTip(hint);
    action->setToolTip(hint);
}

// A window title shown as it is: Qt takes "[*]" for the place of its modified mark and "[*][*]"
// for a literal "[*]".
QString EscapedTitle(QString title) {
    // A title "x [*]" is passed on as "x [*][*]", so Qt shows it as "x [*]".
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without automatic background filling the palette's Window colour would not be painted behind
    // the widget.
    widget->setAutoFillBackground(true);
}

}  // namespace

// The members are built in a chain: the document works on workspace_, the file handling on the
// document, and the window sizes are kept in the INI file that files_ names. Each therefore needs
// the one before it already made; exporter_ points at the owned exporter.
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
    document_->SetCellEditors(cellEditors_);
    // Every page shares this context: the document, the selection, the cell editors, the
    // configuration, the dialogs, a callback that makes the frame update its commands, and the
    // scheme link.
    pageContext_.reset(new TPageContext{*document_, selection_, *cellEditors_, startup_.Config,
                                        dialogs_, [this] { UpdateCommands(); }, schemeLink_});

    // Each command object is handed TakeTypedValues, so a value still being typed in a cell editor
    // reaches the project before the command reads or writes it.
    imageProof_ = new TImageProofCommands(
        *this, [this]() -> const TProject& { return Project(); }, dialogs_, startup_.Config,
        [this] { cellEditors_->TakeTypedValues(); });
    designData_ = new TDesignDataCommands(*this, *document_, dialogs_,
                                          [this] { cellEditors_->TakeTypedValues(); });
    passport_ = new TPassportCommands(
        *this, [this]() -> const TProject& { return Project(); },
        [this] { return files_->SaveFileName(); }, dialogs_, startup_.Config.CheckSettings(),
        ProgramFolder::FileIn(startup_.ProgramFolder, PassportTemplate::FolderName()),
        [this] { cellEditors_->TakeTypedValues(); });
    // The passport action is made outside CreateActions, so its icon is set here, before
    // CreateCommandBar puts it on a button.
    passport_->WriteAction()->setIcon(ImageList1().Icon(MainImages::Passport));

    // The selection is made valid for a replaced project before any page hears of it, so no
    // page fits itself to a phase or row that went.
    connect(document_, &TProjectDocument::Changed, this, [this](const TDocumentChange& change) {
        if (change.Replaced) selection_.Revalidate(Project());
    });
    // The order matters: the command bar uses the actions, CreatePages needs the page control made
    // by CreateFrame, and CreateMenus mirrors the proof, design-data and passport actions and
    // hangs its menus on the page control and command bar.
    CreateActions();
    CreateFrame();
    CreateStatusLine();
    CreatePages();
    CreateMenus();
    CreateHelp();

    // Connected after the revalidation above and after CreatePages's forwarding, so the frame
    // reacts to a change only once the selection and every made page have.
    connect(document_, &TProjectDocument::Changed, this, &TMainForm::DocumentChanged);
    QUndoStack& history = document_->UndoStack();
    // Any change in what undo or redo can do, or in the steps they name, rewrites both commands'
    // states and hints.
    for (auto signal : {&QUndoStack::canUndoChanged, &QUndoStack::canRedoChanged})
        connect(&history, signal, this, &TMainForm::UpdateUndoCommands);
    for (auto signal : {&QUndoStack::undoTextChanged, &QUndoStack::redoTextChanged})
        connect(&history, signal, this, &TMainForm::UpdateUndoCommands);
    // A replaced project is shown afresh, and a caption or recent-list change updates the title or
    // the open menu.
    connect(files_, &TProjectFiles::ProjectReplaced, this, &TMainForm::ShowProject);
    connect(files_, &TProjectFiles::CaptionChanged, this, &TMainForm::UpdateCaption);
    connect(files_, &TProjectFiles::RecentChanged, this, &TMainForm::RebuildRecentMenu);
    connect(pageControl_, &TPageControl::Resized, this, &TMainForm::PageControl1Resize);
    // An application-wide filter, so input in any window, including the diagram, findings and
    // scheme windows, schedules a command update.
    qApp->installEventFilter(this);
    new TWindowCommandKeys(this, [this] { cellEditors_->TakeTypedValues(); });

    // Flash export is offered only when the export library was found at start.
    actExport_->setEnabled(startup_.ExportLibraryPresent);
    // The recent-files signals are already connected, so the list loaded here can reach the open
    // menu.
    files_->LoadRecent();
    // A new project, and the first model choice makes another one.
    ShowProject();
    workspace_.SetNewProjectPending(true);

    resize(kDesignSize);
    // With an available area of 1920×1040 at (0, 0) and a 757×479 window, the centres are (959,
    // 519) and (378, 239), so the window moves to (581, 280).
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TMainForm::~TMainForm() {
    // The filter goes first, so no event during teardown schedules a command update. The open cell
    // editor is then dropped and the recent list saved while files_ still exists.
    qApp->removeEventFilter(this);
    cellEditors_->DropCellEditor();
    files_->SaveRecent();
    // The pages go while the project they show is still there.
    delete takeCentralWidget();
    // The pages went with the central widget; clearing pages_ keeps the change and selection loops
    // from reaching them.
    pages_.fill(nullptr);
    // The document is a child, destroyed by QWidget's destructor when this is no longer a
    // TMainForm; its history empties then and must reach none of this window's slots.
    document_->disconnect(this);
    // Both the document's signals and its undo stack's signals are cut from this window.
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
    // A snapshot of what the command rules look at: the project, the configuration, the selection,
    // the active page and whether this window is active.
    return {workspace_.Project(), startup_.Config, selection_, ActivePage(), isActiveWindow()};
}

// --- Building the window ---------------------------------------------------------------------

QAction* TMainForm::CreateAction(const char* name, const QString& hint, const QString& caption,
                                 const QKeySequence& shortcut, int image) {
    auto* action = new QAction(caption, this);
    action->setObjectName(QString::fromLatin1(name));
    SetHint(action, hint);
    action->setShortcut(shortcut);
    if (image >= 0) action->setIcon(ImageList1().Icon(image));
    // Added to the window itself, so its shortcut works while the window is active even when no
    // button or menu shows the action. An image of -1 leaves it without an icon.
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
    pageContext_->ShowDetails = actShowDetails_;
    actDiagram_ = CreateAction("actDiagram", EditorTexts::DiagramHint(), EditorTexts::DiagramHint(),
                               QKeySequence(Qt::CTRL | Qt::Key_D), MainImages::Diagram);
    actUndo_ = CreateAction("actUndo", EditorTexts::UndoCaption(), EditorTexts::UndoCaption(),
                            QKeySequence(Qt::CTRL | Qt::Key_Z), MainImages::Undo);
    actRedo_ = CreateAction("actRedo", EditorTexts::RedoCaption(), EditorTexts::RedoCaption(),
                            QKeySequence(Qt::CTRL | Qt::Key_Y), MainImages::Redo);
    // Redo answers both Ctrl+Y and Ctrl+Shift+Z. Ctrl+Y comes first, so it is the shortcut
    // shortcut() returns and the context menu shows.
    actRedo_->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});

    // Exit closes the window, so it goes through closeEvent and its question about the open
    // project.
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
    // The command bar and page bar keep fixed heights; the page control takes all the height that
    // is left.
    layout->addWidget(pageControl_, 1);
    setCentralWidget(central);
}

QToolButton* TMainForm::CreateCommandButton(QWidget* parent, const char* name, QAction* action) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setDefaultAction(action);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setIconSize(ImageList1().ImageSize());
    button->setFixedSize(kCommandButtonSize, kCommandButtonSize);
    button->setAutoRaise(true);
    // The buttons never take focus. Focus stays in the grid or cell editor the user was working
    // in, and PopupBelowFocus can open a menu under that widget.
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
    // The stretch pushes help and exit to the right end of the bar; the other buttons stay packed
    // at the left, 2 pixels apart.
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
    // Each page button carries its page index as "tag" and its help context as properties. A
    // button hidden by the configuration is still made, so pageButtons_ holds a button for every
    // entry of kPageButtons.
    for (const TPageInfo& page : kPageButtons) {
        auto* button = new TPageButton(bar);
        button->setObjectName(QString::fromLatin1(page.buttonName));
        button->setText(QString::fromUtf8(page.caption));
        button->setToolTip(QString::fromUtf8(page.hint));
        button->setStatusTip(button->toolTip());
        button->setFixedSize(page.buttonWidth, kPageButtonHeight);
        button->setProperty("tag", int(page.index));
        button->setProperty("helpContext", page.helpContext);
        button->setVisible(IsPageShown(page, startup_.Config));
        // The page index is copied, so each button's lambda keeps its own value.
        const int tag = page.index;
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
    FitPageCaptions(font);
    return bar;
}

// The fitted size is remembered in the program's INI file with what it was fitted for, so that
// a start measures one size rather than every size down to it.
void TMainForm::FitPageCaptions(const QFont& font) {
    // The key describes what the captions were fitted for. When it matches the stored key, the
    // remembered pixel size is handed to FitCaptions as its start; otherwise 0 is. The INI file is
    // written only when the key or the fitted size changed, and not at all when its folder cannot
    // be made.
    const QString section = QStringLiteral("PageButtons");
    const QString key = TPageButton::FitKey(pageButtons_, font);
    TIniFile ini(files_->RecentIniPath());
    const bool sameFit = ini.ReadString(section, QStringLiteral("FittedFor"), QString()) == key;
    const int remembered = sameFit ? ini.ReadInteger(section, QStringLiteral("PixelSize"), 0) : 0;
    const int fitted = TPageButton::FitCaptions(pageButtons_, font, remembered);
    if (sameFit && fitted == remembered) return;
    if (!QDir().mkpath(QFileInfo(files_->RecentIniPath()).absolutePath())) return;
    ini.WriteString(section, QStringLiteral("FittedFor"), key);
    ini.WriteString(section, QStringLiteral("PixelSize"), QString::number(fitted));
    ini.Flush();
}

// Every page hears of a change before the frame updates its commands (connected first), in
// page order, the way pages made at start heard of them themselves.
void TMainForm::CreatePages() {
    // Set before any page is made, so no page connects itself to the document. Each change reaches
    // the pages only through this loop, which skips pages not yet made.
    pageContext_->FrameTellsChanges = true;
    connect(document_, &TProjectDocument::Changed, this, [this](const TDocumentChange& change) {
        for (TEditorPage* page : pages_)
            if (page) page->FollowDocument(change);
    });
    pageControl_->SetPageCount(kPageCount);
    // Only the controllers page is made at start; the rest wait for Page.
    MakePage(tsControllers);
}

void TMainForm::PagesFollowSelection() {
    for (TEditorPage* page : pages_)
        if (page) page->FollowSelection();
}

TEditorPage* TMainForm::MakePage(int index) {
    // The page is registered both in pages_, for the change and selection loops, and in the page
    // control, which shows it.
    TEditorPage* page = CreateEditorPage(TPageIndex(index), *pageContext_);
    pages_[index] = page;
    pageControl_->SetPage(index, page);
    return page;
}

// The pages not shown at start are made when first shown or asked for: they take the whole
// project and the selection then.
TEditorPage* TMainForm::Page(int index) {
    if (TEditorPage* made = pages_.at(index)) return made;
    // A page made here is marked as having missed everything, so its next CatchUp shows the whole
    // project and selection. It gets help contexts like the rest of the window.
    TEditorPage* page = MakePage(index);
    page->MissedEverything();
    HelpTopics::AssignContexts(page);
    return page;
}

void TMainForm::AddMirrorItem(QMenu* menu, QAction* source, const QString& caption) {
    // The item triggers its source action. It is recorded so that PopupMenu1Popup can show, hide
    // and recaption it to follow the source.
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
    // The submenu's own item is mirrored too, so it hides with actNew_ and shows its hint, though
    // it only opens the model list.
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
    for (QAction* proof : {imageProof_->VerifyImageAction(), imageProof_->InterGreenAction(),
                           designData_->Action(), passport_->WriteAction(),
                           passport_->PrintAction()})
        AddMirrorItem(popupMenu1_, proof, proof->text());
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actHelp_, QStringLiteral("Справка"));
    popupMenu1_->addSeparator();
    AddMirrorItem(popupMenu1_, actExit_, actExit_->text());
    TMenuStyle::Apply(popupMenu1_, &ImageList1());
    connect(popupMenu1_, &QMenu::aboutToShow, this, &TMainForm::PopupMenu1Popup);
    pageControl_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu opens at the point of the page control that was right-clicked.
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
    // One QAction per model is put in both menus, so a model checked in one shows checked in the
    // other; the exclusive group keeps at most one checked. The model's index is captured by value
    // and passed to ChooseModel.
    modelGroup_ = new QActionGroup(this);
    modelGroup_->setExclusive(true);
    const TZMRModelList& models = workspace_.Models();
    for (int index = 0; index < models.Count(); ++index) {
        const QString description = models[index]->Description();
        auto* item = new QAction(MenuText::Escaped(description), modelGroup_);
        item->setCheckable(true);
        SetHint(item, EditorTexts::ModelHint(description));
        connect(item, &QAction::triggered, this, [this, index] { ChooseModel(index); });
        popupModels_->addAction(item);
        newProjectMenu_->addAction(item);
    }
    // Until a model is chosen, none is current.
    connect(popupModels_, &QMenu::aboutToShow, this,
            [this] { workspace_.SetCurrentModel(nullptr); });
    // The submenu of "Новый проект" makes a new project of the model chosen there.
    connect(newProjectMenu_, &QMenu::aboutToShow, this, [this] {
        // Opening this submenu always means a new project, whatever the add command set before.
        workspace_.SetNewProjectPending(true);
        workspace_.SetCurrentModel(nullptr);
    });
}

// --- Pages -----------------------------------------------------------------------------------

void TMainForm::actGeneralExecute(int tag) {
    // Tags outside the page range, such as -1, are ignored.
    if (tag < 0 || tag >= kPageCount) return;
    // Typed values are taken before the page changes, so they land on the page they were typed on.
    cellEditors_->TakeTypedValues();
    Guarded([&] {
        // Page makes the page on first use. CatchUp runs before FitGrid, so a page that missed
        // changes while hidden fits its grid to the current project.
        Page(tag)->CatchUp();
        if (PageInfo(tag).fitsOnShow) Page(tag)->FitGrid();
        pageControl_->SetActivePage(tag);
        PageControl1Change();
        UpdateCommands();
    });
}

void TMainForm::PageControl1Change() {
    // The active page's button caption turns blue; every other caption takes the palette's window
    // text colour.
    const QColor windowText = palette().color(QPalette::WindowText);
    for (TPageButton* button : pageButtons_)
        button->SetCaptionColour(button->property("tag").toInt() == ActivePage() ? QColor(Qt::blue)
                                                                                 : windowText);
}

void TMainForm::PageControl1Resize() {
    const int page = ActivePage();
    // Only pages marked to fit on resize refit; with no active page (-1) nothing happens.
    if (page >= 0 && PageInfo(page).fitsOnResize) Guarded([&] { Page(page)->FitGrid(); });
}

// --- Commands --------------------------------------------------------------------------------

void TMainForm::Guarded(const std::function<void()>& command) {
    // Only Exception is caught and shown as an error dialog; any other exception passes on to the
    // caller.
    try {
        command();
    } catch (const Exception& e) {
        ShowError(e.Message());
    }
}

void TMainForm::ShowError(const QString& text, const QString& caption) {
    // An empty caption falls back to the standard error caption.
    dialogs_.ShowError(this, caption.isEmpty() ? EditorTexts::ErrorCaption() : caption, text);
}

void TMainForm::PopupBelowFocus(QMenu* menu, QWidget* fallback) {
    // The menu opens just below the focused widget's bottom-left corner, or below the fallback
    // button when nothing visible has focus. For a 30-pixel-high widget at global (100, 50) it
    // opens at (100, 80).
    QWidget* anchor = focusWidget();
    if (!anchor || !anchor->isVisible()) anchor = fallback;
    menu->popup(anchor->mapToGlobal(QPoint(0, anchor->height())));
}

// A command runs only when its rules allow it at that moment, whatever the last update said.
void TMainForm::actPlusExecute() {
    if (!CommandRules::PlusEnabled(CommandState())) return;
    cellEditors_->TakeTypedValues();
    // On the controllers page, adding means picking a model from the model menu; on every other
    // page the page adds.
    Guarded([&] {
        if (ActivePage() == tsControllers) {
            // The model chosen in the menu adds the controller.
            workspace_.SetNewProjectPending(false);
            PopupBelowFocus(popupModels_, btnPlus_);
        } else {
            Page(ActivePage())->PlusExecute();
        }
    });
    // Commands are updated even when the page threw, since the guard has already shown the error.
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
    // The next model choice makes a new project, which ChooseModel begins by asking to close the
    // current one.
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
    // The three actions are taken off the previous scheme form before the pointer changes, so the
    // old form keeps none of them; a null form only clears.
    if (schemeForm_) {
        schemeForm_->removeAction(actUndo_);
        schemeForm_->removeAction(actRedo_);
        schemeForm_->removeAction(actHelp_);
    }
    schemeForm_ = form;
    if (!form) return;
    // The scheme window's changes are steps of the one history, so its keys reach it too; its
    // help is the one guide.
    form->addActions({actUndo_, actRedo_, actHelp_});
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
    // Without a scheme form set, there is nothing to show.
    if (!schemeForm_) return;
    schemeForm_->show();
    schemeForm_->raise();
    schemeForm_->activateWindow();
}

// Made when first asked for: its pictures and texts cost a good part of the start.
TAbout* TMainForm::About() {
    if (!about_) about_ = new TAbout(this);
    return about_;
}

void TMainForm::actAboutExecute() {
    TAbout* about = About();
    about->show();
    about->raise();
    about->activateWindow();
}

void TMainForm::actShowDetailsExecute() {
    // Expanded changes the tact grids' columns, so the phase, dispatcher and first call column
    // selections are dropped. The active page refits only when it is one of the four phase grids.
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
            // The findings, about and diagram windows are children of this window and go with it.
            diagramForm_ = new TDiagramForm([this]() -> const TProject& { return Project(); },
                                            *windowSizes_, dialogs_, this);
            // A row clicked in the diagram becomes the selected signal row on every page.
            connect(diagramForm_, &TDiagramForm::RowClicked, this, &TMainForm::SelectSignalRow);
            HelpTopics::AssignContexts(diagramForm_);
        }
        // The diagram follows document changes only while visible, so it is refreshed and given
        // the selected row each time it is asked for.
        diagramForm_->Refresh();
        // Grid rows count from kFirstSignalRow and diagram rows from 0: grid row 2 is diagram row
        // 0.
        diagramForm_->SetSelectedRow(selection_.SignalRow - TEditorSelection::kFirstSignalRow);
        // The window is placed within the main window only when it is not already showing, so a
        // window the user moved stays where it is.
        if (!diagramForm_->isVisible()) WindowPlacement::PlaceWithin(diagramForm_, this);
        diagramForm_->show();
        diagramForm_->raise();
        diagramForm_->activateWindow();
    });
}

void TMainForm::CreateStatusLine() {
    checkStatus_ = new QToolButton(this);
    checkStatus_->setObjectName(QStringLiteral("btnCheckStatus"));
    checkStatus_->setAutoRaise(true);
    checkStatus_->setFocusPolicy(Qt::NoFocus);
    checkStatus_->setToolTip(QStringLiteral("Проверка проекта"));
    connect(checkStatus_, &QToolButton::clicked, this, &TMainForm::ShowFindings);
    // A flat button on the status line shows the findings summary; clicking it opens the findings
    // window.
    statusBar()->addWidget(checkStatus_);
    statusBar()->setSizeGripEnabled(false);
}

// After every change: the status line, and the findings window when it is open.
void TMainForm::RunChecks() {
    findings_ = CheckProject(Project(), startup_.Config.CheckSettings());
    checkStatus_->setText(FindingsSummary(findings_));
    QPalette palette = checkStatus_->palette();
    // The summary turns red while at least one finding is an error, and keeps the window text
    // colour otherwise.
    palette.setColor(QPalette::ButtonText, CountOf(findings_, TSeverity::Error) > 0
                                               ? QColor(Qt::red)
                                               : palette.color(QPalette::WindowText));
    checkStatus_->setPalette(palette);
    // A hidden findings window is not refilled here; ShowFindings fills it when it is shown.
    if (findingsForm_ && findingsForm_->isVisible()) findingsForm_->Show(findings_);
}

void TMainForm::ShowFindings() {
    // Made when first asked for, as nothing shows it at start.
    if (!findingsForm_) {
        findingsForm_ = new TFindingsForm(this);
        connect(findingsForm_, &TFindingsForm::FindingChosen, this, &TMainForm::ShowFinding);
        HelpTopics::AssignContexts(findingsForm_);
    }
    // The window is filled before it is shown and placed within the main window only on its first
    // showing after being hidden.
    findingsForm_->Show(findings_);
    if (!findingsForm_->isVisible()) WindowPlacement::PlaceWithin(findingsForm_, this);
    findingsForm_->show();
    findingsForm_->raise();
    findingsForm_->activateWindow();
}

namespace {

// The page that shows a finding's area; -1 for the project as a whole.
int PageOfArea(TFindingArea area) {
    // Each finding area maps to the page that edits it. Project has no page and yields -1, so
    // ShowFinding then only moves the selection and raises the window.
    switch (area) {
        case TFindingArea::Controllers:
            return tsControllers;
        case TFindingArea::Directions:
            return tsTrends;
        case TFindingArea::Conflicts:
            return tsCollisions;
        case TFindingArea::Phases:
            return tsPhases;
        case TFindingArea::DispatcherPhases:
            return tsGreenStreets;
        case TFindingArea::Call1:
            return tsCall1;
        case TFindingArea::Call2:
            return tsCall2;
        case TFindingArea::Cycles:
            return tsCycles;
        case TFindingArea::DayPlans:
            return tsDayPlans;
        case TFindingArea::WeekPlans:
            return tsWeekPlans;
        case TFindingArea::YearPlan:
            return tsYearPlan;
        case TFindingArea::Project:
            break;
    }
    return -1;
}

}  // namespace

void TMainForm::ShowFinding(int index) {
    // An index outside the current findings is ignored, so a choice that no longer matches the
    // list does nothing.
    if (index < 0 || index >= int(findings_.size())) return;
    const TFindingPlace place = findings_[size_t(index)].Place;
    cellEditors_->TakeTypedValues();
    if (!place.Rows.empty())
        selection_.SignalRow = TEditorSelection::kFirstSignalRow + place.Rows.front();
    if (place.Phase >= 0) {
        switch (place.List) {
            case TPhaseListKind::Work:
                // A work phase is selected on both pages that show work phases; special phases
                // have no selection.
                selection_.WorkPhase = place.Phase;
                selection_.CyclesGridPhase = place.Phase;
                break;
            case TPhaseListKind::Dispatcher:
                selection_.DispatcherPhase = place.Phase;
                break;
            case TPhaseListKind::Call1:
                selection_.Call1Phase = place.Phase;
                break;
            case TPhaseListKind::Call2:
                selection_.Call2Phase = place.Phase;
                break;
            case TPhaseListKind::Special:
                break;
        }
    }
    if (place.Cycle >= 0) selection_.CyclesRow = TEditorSelection::kFirstCycleRow + place.Cycle;
    if (place.Plan >= 0) {
        if (place.Area == TFindingArea::DayPlans) selection_.DayPlan = place.Plan;
        if (place.Area == TFindingArea::WeekPlans) selection_.WeekPlan = place.Plan;
    }
    if (place.Controller >= 0) selection_.Controller = place.Controller;
    // Revalidate drops any place the project no longer has, before the pages hear of the
    // selection.
    selection_.Revalidate(Project());
    PagesFollowSelection();
    const int page = PageOfArea(place.Area);
    // The page is switched to only when the configuration shows it; a finding on a hidden page
    // still moves the selection.
    if (page >= 0 && IsPageShown(PageInfo(page), startup_.Config)) actGeneralExecute(page);
    raise();
    activateWindow();
}

bool TMainForm::ConfirmImageWithErrors() {
    QStringList errors;
    for (const TFinding& finding : findings_)
        if (finding.Severity == TSeverity::Error) errors << finding.Message;
    // Without error findings the image is written without asking.
    if (errors.isEmpty()) return true;
    constexpr int kShown = 5;
    QString list = errors.mid(0, kShown).join(QLatin1Char('\n'));
    // At most five messages are listed. With eight errors the list holds five lines and then "… и
    // ещё 3".
    if (errors.size() > kShown) list += QStringLiteral("\n… и ещё %1").arg(errors.size() - kShown);
    return dialogs_.AskYesNo(this, EditorTexts::ApplicationTitle(),
                             EditorTexts::WriteImageWithErrorsQuestion(list));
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
    // Without a step to take back or do again, each command is disabled and its hint falls back to
    // the plain caption.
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
    // One pass over every command state: add and remove from the command rules, the tact text,
    // undo and redo, and the add and remove hints.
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
    // The filter only watches: every event still goes on to its target.
    return QMainWindow::eventFilter(watched, event);
}

void TMainForm::ScheduleUpdateCommands() {
    // updatePending_ folds every request made before the queued call runs into one update. A click
    // that raises FocusIn, MouseButtonRelease and WindowActivate updates the commands once, after
    // the current events are handled.
    if (updatePending_) return;
    updatePending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is cleared before updating, so a request raised during the update schedules
            // another pass rather than being lost.
            updatePending_ = false;
            UpdateCommands();
        },
        Qt::QueuedConnection);
}

// Each item stands for its action: shown while the action is enabled, captioned with its hint.
void TMainForm::PopupMenu1Popup() {
    // Commands are updated first, so visibility and captions follow the current page and
    // selection.
    UpdateCommands();
    for (const TMirrorItem& mirror : mirrorItems_) {
        mirror.item->setVisible(mirror.source->isEnabled());
        const QString hint = Hint(mirror.source);
        // An action without a hint on this page keeps the item's own caption, never an empty one.
        QString text = MenuText::Escaped(hint.isEmpty() ? mirror.caption : hint);
        // The shortcut follows a tab, which the menu shows as a separate column, as in "Сохранить
        // проект\tCtrl+S".
        if (!mirror.source->shortcut().isEmpty())
            text +=
                QLatin1Char('\t') + mirror.source->shortcut().toString(QKeySequence::NativeText);
        mirror.item->setText(text);
    }
}

void TMainForm::UpdateCaption() {
    // Escaping keeps a "[*]" in the caption from being taken as the modified mark.
    setWindowTitle(EscapedTitle(files_->Caption()));
    emit CaptionUpdated();
}

void TMainForm::SelectSignalRow(int row) {
    // Diagram row 0 selects grid row 2, and any negative row clears the selection. An unchanged
    // row returns at once, with no page told and no diagram update.
    const int selected = row < 0 ? -1 : row + TEditorSelection::kFirstSignalRow;
    if (selected == selection_.SignalRow) return;
    selection_.SignalRow = selected;
    PagesFollowSelection();
    if (diagramForm_ != nullptr) diagramForm_->SetSelectedRow(row);
}

// --- The project's life ----------------------------------------------------------------------

void TMainForm::ChooseModel(int index) {
    Guarded([&] {
        // With a new project pending, declining to close keeps the current project and adds
        // nothing; otherwise the project is reset first.
        if (workspace_.NewProjectPending()) {
            if (!files_->ConfirmClose()) return;
            NewProjectReset();
        }
        TController* controller = nullptr;
        // Adding the controller is one document edit under its own step name, so it can be undone.
        // ControllerAdded carries the controller that ChooseModel returned.
        document_->Edit(EditorTexts::AddControllerStep(),
                        [&](TProject&) { controller = workspace_.ChooseModel(index); });
        emit ControllerAdded(controller);
    });
    UpdateCommands();
}

void TMainForm::NewProjectReset() {
    // The document gets a fresh project, files_ is told of the reset, and ShowProject sets the
    // window up for it.
    document_->NewProject();
    files_->ProjectReset();
    ShowProject();
}

void TMainForm::ShowProject() {
    // Sets the window up for a new or replaced project. It drops the open cell editor, tells the
    // pages of a fresh selection, and rebuilds the export menu, tact text, caption and checks. It
    // ends on the controllers page.
    cellEditors_->DropCellEditor();
    selection_.Reset(Project());
    PagesFollowSelection();
    RebuildControllerMenu();
    UpdateShowDetails();
    UpdateCaption();
    RunChecks();
    actGeneralExecute(tsControllers);
}

// Every change: the selection keeps only what still exists, the export menu and the caption
// follow the project. The pages follow the document themselves.
void TMainForm::DocumentChanged(const TDocumentChange& change) {
    // Only changes to controllers rebuild the export menu and only changes to settings update the
    // caption; checks run after every change.
    if (change.Areas & (ProjectFile::paControllers)) RebuildControllerMenu();
    if (change.Areas & ProjectFile::paSettings) UpdateCaption();
    RunChecks();
    // A hidden diagram is left alone; actDiagramExecute refreshes it when it is shown again.
    if (diagramForm_ != nullptr && diagramForm_->isVisible()) {
        diagramForm_->Refresh();
        diagramForm_->SetSelectedRow(selection_.SignalRow - TEditorSelection::kFirstSignalRow);
    }
    imageProof_->Refresh();
    UpdateCommands();
}

void TMainForm::RebuildControllerMenu() {
    // The menu is cleared and rebuilt with every controller, in project order.
    controllerMenu_->ClearControllerMenu();
    for (TController* controller : Project().Controllers()) AddControllerMenuItems(*controller);
}

void TMainForm::OpenCommandLineProject() {
    files_->OpenCommandLineProject();
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // Values typed into a cell are part of the project by the time ConfirmClose asks about it.
    cellEditors_->TakeTypedValues();
    if (files_->ConfirmClose())
        event->accept();
    else
        event->ignore();
}

void TMainForm::RebuildRecentMenu() {
    popupOpen_->clear();
    // The open menu always starts with the dialog item. Recent paths follow a separator, each
    // escaped for display and each opening the path it captured by value.
    popupOpen_->addAction(EditorTexts::OpenItem(), files_, &TProjectFiles::OpenWithDialog);
    const QStringList& paths = files_->Recent().Paths();
    // With no recent paths the menu holds only the dialog item, without a separator.
    if (paths.isEmpty()) return;
    popupOpen_->addSeparator();
    for (const QString& path : paths)
        popupOpen_->addAction(MenuText::Escaped(path), files_,
                              [this, path] { files_->OpenProject(path); });
}

// --- Export ----------------------------------------------------------------------------------

void TMainForm::AddControllerMenuItems(TController& controller) {
    // Menu numbers start at 1: the first controller in the project is item 1.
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
                           QStringLiteral("k0"), QString(), true};
    const QString fileName = dialogs_.SaveFileName(this, setup);
    // Nothing is written when the dialog is cancelled, no exporter is set, or the user declines to
    // write an image with errors.
    if (fileName.isEmpty() || !exporter_ || !ConfirmImageWithErrors()) return;
    // The window is redrawn at once, before the export starts.
    repaint();
    Guarded([&] {
        // Each write error the exporter reports is shown with the write-error caption.
        exporter_->SaveImageFiles(Project(), fileName, [this](int, const QString& message) {
            ShowError(message, ImageExport::WriteErrorCaption());
        });
    });
}

void TMainForm::ExportToLibrary(const TController& controller) {
    // The controller must still be in the project; one removed since the menu was built is
    // ignored.
    if (!exporter_ || Project().Controllers().IndexOf(&controller) < 0) return;
    if (!ConfirmImageWithErrors()) return;
    Guarded([&] { exporter_->ExportToLibrary(Project(), controller); });
}
