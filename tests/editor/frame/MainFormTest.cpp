/*
 * Tests drive the main window through a harness that fills a program folder with the sample models
 * and a config file, runs startup on it and builds the window with scripted dialogs. They cover
 * the command bar and page buttons, commands that follow the active page and the selection, undo
 * and redo, the safety-check status line and findings, and opening and saving projects. They also
 * cover the recent-file list and writing or exporting controller images. Every test builds at
 * least one Harness, so each starts from a fresh folder and window. Harness::Create rebuilds the
 * window over the same folder to check what carries over between starts. Answers are queued on
 * TFakeDialogs before the action that asks, and the fakes record each question, error and file
 * dialog setup for the checks that follow.
 */
#include "editor/frame/MainForm.h"

#include "DiskFull.h"
#include "FakeDialogs.h"
#include "ProgramFolderFixture.h"
#include "controls/DrawGrid.h"
#include "controls/ImageList.h"
#include "controls/OwnerDrawTree.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntSpin.h"
#include "editor/document/ProjectDocument.h"
#include "editor/frame/ImageExporter.h"
#include "editor/frame/PageButton.h"
#include "editor/frame/ProjectFiles.h"
#include "editor/pages/EditorPage.h"
#include "editor/pages/PlanTreePage.h"
#include "editor/windows/AboutForm.h"
#include "editor/windows/DiagramForm.h"
#include "editor/windows/FindingsForm.h"
#include "flash/ImageExport.h"
#include "model/Project.h"
#include "platform/IniFile.h"
#include "projectfile/Kermit16CRC.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

// Lets TAnswer travel in a QTest data column, which closingAskForModifiedProjects_data needs.
Q_DECLARE_METATYPE(TAnswer)

namespace {

// kAllSwitches names the MultiCascade, UseYearPlan and UseCollisions keys, and kNoSwitches leaves
// them out. The tests show the controller add command and the conflicts and year-plan buttons
// following which of the two configs the folder holds.
const QByteArray kAllSwitches =
    "[General]\nMultiCascade=0\nUseYearPlan=0\nUseCollisions=0\nAllRedTime=3\n";
const QByteArray kNoSwitches = "[General]\nAllRedTime=3\n";

// A program folder with the sample models, started up, and its main window with dialogs that
// answer from a script.
class Harness {
public:
    // The order matters: the models and config must be on disk before TStartup::Run reads the
    // folder, and the window is made from that startup. exportLibrary writes an empty file under
    // the export library's name, which is enough to enable the export command.
    explicit Harness(const QByteArray& config = kAllSwitches, const QString& argument = QString(),
                     bool exportLibrary = false) {
        folder.CopySampleModels();
        folder.WriteFile("ZMR-3.cfg", config);
        if (exportLibrary) folder.WriteFile(TStartup::ExportLibraryName(), "");
        startup = TStartup::Run(folder.Path());
        Create(argument);
    }

    // The old window is destroyed before the new one is made, so what it writes on going (the
    // recent list, for one) is already on disk when the new window reads it.
    void Create(const QString& argument = QString()) {
        form.reset();
        form = std::make_unique<TMainForm>(startup, dialogs, argument);
    }

    TMainForm& Form() { return *form; }
    TProject& Project() { return form->Project(); }
    bool Modified() { return form->Document().Modified(); }
    // A user's edit, as any page makes one.
    void Edit() {
        // SystemID % 255 + 1 always changes the value while keeping it in 1..255. 255 becomes 1
        // and 1 becomes 2, so every call is a real edit that goes on the undo stack.
        form->Document().Edit(QStringLiteral("номер системы"),
                              [](TProject& p) { p.SetSystemID(p.SystemID() % 255 + 1); });
    }
    // Looks the action up by object name; a misspelt name gives null, which callers test with
    // QVERIFY.
    QAction* Action(const char* name) { return form->findChild<QAction*>(name); }

    // A project file with a name and one controller of each of the first two models.
    QString WriteProject(const QString& fileName, const QString& name) {
        std::unique_ptr<TProject> project = form->Workspace().CreateProject();
        project->SetName(name);
        project->Controllers().AddController(*startup.Models->Items(0));
        project->Controllers().AddController(*startup.Models->Items(1));
        const QString path = folder.FilePath(fileName);
        ProjectFile::SaveProject(*project, path);
        return path;
    }

    // Returns whether the window really became active. The controller commands are enabled only
    // then, as theControllerCommandsNeedTheMainWindowActive shows.
    bool ShowActive() {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }

    ProgramFolderFixture folder;
    TStartup startup;
    TFakeDialogs dialogs;
    std::unique_ptr<TMainForm> form;
};

// Separators come out as "-". With visibleOnly, hidden items are skipped, as the context menu
// hides disabled commands.
QStringList Texts(const QMenu* menu, bool visibleOnly = false) {
    QStringList texts;
    for (const QAction* item : menu->actions())
        if (!visibleOnly || item->isVisible())
            texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
    return texts;
}

// The images of ImageList1 the actions show are those of the list.
bool SameImage(const QIcon& icon, int index) {
    // Compares the icon, rendered at the list's image size, with the list's own pixmap at that
    // index, through QImage equality.
    const TImageList& list = TImageList::ForName(TImageListId::ImageList1);
    return icon.pixmap(list.ImageSize()).toImage() == list.Pixmap(index).toImage();
}

// Stands in for image writing and library export, recording what was asked for instead of writing
// images.
class FakeExporter : public TImageExporter {
public:
    QStringList SaveImageFiles(const TProject& project, const QString& chosen,
                               const TRefusal& refused) override {
        // Each controller listed in refuse gets the refusal callback with a size message. Each
        // other controller adds the file name ImageExport derives from the chosen name and the
        // controller index. The names returned are the only ones reported as written.
        savedAs << chosen;
        QStringList written;
        for (int controller = 0; controller < project.Controllers().Count(); ++controller)
            if (refuse.contains(controller))
                refused(controller, QStringLiteral("Размер данных слишком велик!"));
            else
                written << ImageExport::ImageFileName(chosen, controller);
        return written;
    }
    void ExportToLibrary(const TProject& project, const TController& controller) override {
        // Records the controller's index in the project, so tests compare plain numbers.
        exported << project.Controllers().IndexOf(&controller);
    }

    QStringList savedAs;
    QList<int> refuse;
    QList<int> exported;
};

}  // namespace

class MainFormTest : public QObject {
    Q_OBJECT

private slots:
    void theWindowStartsWithANewProject() {
        Harness h;
        // A new project's title is its default name, with no path because it has no file yet.
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Новый перекресток"));
        QCOMPARE(h.Form().ActivePage(), int(tsControllers));
        QCOMPARE(h.Project().Controllers().Count(), 0);
        QVERIFY(!h.Modified());
        QVERIFY(h.Form().Workspace().NewProjectPending());
        QCOMPARE(h.Form().Workspace().CurrentModel(), h.startup.Models->Items(0));
        // The selection starts on the first work phase, with the phases and cycles grids at column
        // 1.
        QCOMPARE(h.Form().Selection().SelectedWorkPhase(h.Project()),
                 h.Project().Phases().WorkList().First());
        QCOMPARE(h.Form().Selection().PhasesColumn, 1);
        QCOMPARE(h.Form().Selection().CyclesColumn, 1);
    }

    // Only the page shown at start is made then; another is made when first shown, showing the
    // project as it then stands, and follows its changes from then on.
    void pagesAreMadeWhenFirstShown() {
        Harness h;
        // Only the page shown at start exists yet.
        QCOMPARE(h.Form().findChildren<TEditorPage*>().size(), 1);
        // An edit while the trends page is not yet made must not make it.
        h.Form().Document().Edit(QStringLiteral("направления"), [&h](TProject& p) {
            p.Controllers().AddController(*h.startup.Models->Items(0));
            p.Directions().AddDirection(skTransport);
        });
        QCOMPARE(h.Form().findChildren<TEditorPage*>().size(), 1);
        h.Form().actGeneralExecute(tsTrends);
        QCOMPARE(h.Form().findChildren<TEditorPage*>().size(), 2);
        const auto* trends = h.Form().findChild<TDrawGrid*>(QStringLiteral("dgTrends"));
        QVERIFY(trends);
        // The trends grid has two header rows above the signal rows.
        const int headers = 2;
        QCOMPARE(trends->RowCount(), headers + h.Project().Directions().RowCount());
        h.Form().Document().Edit(QStringLiteral("направление"),
                                 [](TProject& p) { p.Directions().AddDirection(skWalkman); });
        // The grid made late follows later edits; walking a direction adds at least one row,
        // checked below.
        QCOMPARE(trends->RowCount(), headers + h.Project().Directions().RowCount());
        QVERIFY(h.Project().Directions().RowCount() >= 2);
    }

    void theCommandBarHoldsTheButtonsInOrder() {
        Harness h;
        h.Form().show();
        // Listed left to right; each button must stand to the right of the one before and be 30 by
        // 30 pixels.
        const char* left[] = {"btnNew",         "btnOpen",       "btnSave",   "btnSaveAs",
                              "btnExportFlash", "btnUndo",       "btnRedo",   "btnPlus",
                              "btnMinus",       "btnShowScheme", "btnDiagram"};
        int x = -1;
        for (const char* name : left) {
            auto* button = h.Form().findChild<QToolButton*>(name);
            QVERIFY2(button, name);
            QVERIFY2(button->x() > x, name);
            QCOMPARE(button->size(), QSize(30, 30));
            x = button->x();
        }
        auto* help = h.Form().findChild<QToolButton*>("dxButton13");
        auto* exit = h.Form().findChild<QToolButton*>("btnExit");
        // Help and exit come after the whole left group, in that order.
        QVERIFY(help->x() > x && exit->x() > help->x());
        // The exit button ends 5 pixels short of its parent's right edge.
        QCOMPARE(exit->x() + exit->width() + 5, exit->parentWidget()->width());
        QCOMPARE(exit->defaultAction(), h.Action("actExit"));
    }

    void actionsHaveTheirHintsShortcutsAndImages_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QKeySequence>("shortcut");
        QTest::addColumn<int>("image");
        // Image is an index into ImageList1, compared through SameImage.
        auto row = [](const char* action, const char* hint, QKeySequence key, int image) {
            QTest::newRow(action) << QString(action) << QString(hint) << key << image;
        };
        row("actExit", "Завершение работы и выход", QKeySequence("Alt+X"), 8);
        row("actNew", "Создать новый проект", QKeySequence("Ctrl+N"), 0);
        row("actSave", "Сохранить проект", QKeySequence("Ctrl+S"), 2);
        row("actSaveAs", "Сохранить проект как...", QKeySequence(), 3);
        row("actHelp", "Справка", QKeySequence("Ctrl+H"), 7);
        row("actPlus", "Новый контроллер", QKeySequence("Ctrl+Ins"), 5);
        row("actMinus", "Удалить контроллер", QKeySequence("Ctrl+Del"), 6);
        row("actOpen", "Открыть проект", QKeySequence("Ctrl+O"), 1);
        row("actExport", "Перезаписать флэш-память контроллера", QKeySequence("Ctrl+E"), 9);
        row("actScheme", "Открыть редактор схемы движения", QKeySequence(), 10);
        row("actAbout", "О программе...", QKeySequence(), 11);
        row("actUndo", "Отменить", QKeySequence("Ctrl+Z"), 12);
        row("actRedo", "Вернуть", QKeySequence("Ctrl+Y"), 13);
        row("actDiagram", "Диаграмма цикла", QKeySequence("Ctrl+D"), 14);
    }
    void actionsHaveTheirHintsShortcutsAndImages() {
        QFETCH(QString, action);
        QFETCH(QString, hint);
        QFETCH(QKeySequence, shortcut);
        QFETCH(int, image);
        Harness h;
        // findChild takes a char pointer, so the name is converted to Latin-1.
        QAction* a = h.Action(action.toLatin1());
        QVERIFY(a);
        QCOMPARE(a->toolTip(), hint);
        QCOMPARE(a->statusTip(), hint);
        QCOMPARE(a->shortcut(), shortcut);
        QVERIFY(SameImage(a->icon(), image));
        QVERIFY(h.Form().actions().contains(a));  // its short-cut works anywhere in the window
    }

    void theExitActionClosesTheWindow() {
        Harness h;
        h.Form().show();
        // Triggering the action hides the window.
        h.Action("actExit")->trigger();
        QVERIFY(!h.Form().isVisible());
        QCOMPARE(h.Action("actExit")->text(), QStringLiteral("Выход"));
    }

    void pageButtonsHaveCaptionsHintsAndTags_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<int>("tag");
        // Tag is the page index the button shows, checked against the page's object name below.
        auto row = [](const char* button, const char* caption, const char* hint, int tag) {
            QTest::newRow(button) << QString(button) << QString(caption) << QString(hint) << tag;
        };
        row("btnControllers", "&Контроллеры", "Общие параметры проекта", 0);
        row("btnTrends", "&Направления", "Параметры направлений", 1);
        row("btnCollisions", "К&онфликты", "Конфликты направлений", 2);
        row("btnPhases", "Раб. &фазы", "Редактор фаз движения в рабочем цикле", 3);
        row("btnCycles", "Рабочие\n&циклы", "Рабочие циклы контроллера", 4);
        row("btnWeekPlans", "Н&едельные\nпланы", "Недельные планы", 5);
        row("btnYearPlan", "&Годовой\nплан", "Годовой план", 6);
        row("btnDayPlans", "&Суточные\nпланы", "Суточные планы", 7);
        row("dxButton1", "&Дисп. фазы", "Редактор диспетчерских фаз движения (\"зеленых улиц\")",
            8);
        row("dxButton2", "&ТВП1", "Настройка использования устройств ТВП", 9);
        row("dxButton5", "ТВП2", "Настройка использования устройств ТВП", 10);
        row("dxButton8", "Вычисляемые промтакты", "Настройка использования устройств ТВП", 11);
    }
    void pageButtonsHaveCaptionsHintsAndTags() {
        QFETCH(QString, button);
        QFETCH(QString, caption);
        QFETCH(QString, hint);
        QFETCH(int, tag);
        Harness h;
        h.Form().show();
        auto* b = h.Form().findChild<TPageButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->text(), caption);
        QCOMPARE(b->toolTip(), hint);
        QCOMPARE(b->property("tag").toInt(), tag);
        QVERIFY(b->isVisible());
        QCOMPARE(b->height(), 27);
        // The last button is wider than the rest: 70 pixels against 65.
        QCOMPARE(b->width(), tag == tsTProms ? 70 : 65);
        // Each page's object name begins with "ts".
        QCOMPARE(h.Form().Page(tag)->objectName().left(2), QStringLiteral("ts"));
    }

    // The captions' fitted size is remembered in the program's INI file and tried first at the
    // next start: taken where every caption fits at it, measured anew where one does not or
    // where it was fitted for other buttons or fonts.
    void pageCaptionSizeIsRememberedBetweenStarts() {
        Harness h;
        // The caption size is read from the font of the first page button.
        auto captionSize = [&h] {
            return h.Form().findChild<TPageButton*>("btnControllers")->font().pixelSize();
        };
        const int fitted = captionSize();
        // The test needs room on both sides of the fitted size, because it stores a smaller size
        // that fits and 11, which must not fit.
        if (fitted <= 7 || fitted >= 11) QSKIP("the captions fit at an end of the range here");
        const QString ini = h.Form().Files().RecentIniPath();
        // Writes a key in the PageButtons section and flushes at once, so the next Create reads
        // it.
        auto remember = [&ini](const char* key, const QString& value) {
            TIniFile file(ini);
            file.WriteString(QStringLiteral("PageButtons"), QString::fromLatin1(key), value);
            QVERIFY(file.Flush());
        };
        // The first start has already stored the size it fitted.
        QCOMPARE(TIniFile(ini).ReadInteger(QStringLiteral("PageButtons"), "PixelSize", 0), fitted);

        // A smaller stored size at which every caption fits is taken as it is.
        remember("PixelSize", QString::number(fitted - 1));
        h.Create();
        QCOMPARE(captionSize(), fitted - 1);
        // Stored 11 does not fit every caption, so the size is measured anew and returns to the
        // fitted one.
        remember("PixelSize", QStringLiteral("11"));
        h.Create();
        QCOMPARE(captionSize(), fitted);
        remember("PixelSize", QString::number(fitted - 1));
        remember("FittedFor", QStringLiteral("other buttons"));
        h.Create();
        QCOMPARE(captionSize(), fitted);
        QCOMPARE(TIniFile(ini).ReadInteger(QStringLiteral("PageButtons"), "PixelSize", 0), fitted);
    }

    void pageButtonsStandInTheirOrder() {
        Harness h;
        h.Form().show();
        // The screen order differs from the tag order: the conflicts button, tag 2, stands after
        // the year plan.
        const char* order[] = {"btnControllers", "btnTrends",    "btnPhases",   "btnCycles",
                               "btnDayPlans",    "btnWeekPlans", "btnYearPlan", "btnCollisions",
                               "dxButton1",      "dxButton2",    "dxButton5",   "dxButton8"};
        int x = -1;
        for (const char* name : order) {
            auto* button = h.Form().findChild<TPageButton*>(name);
            QVERIFY2(button->x() > x, name);
            x = button->x();
        }
    }

    void conflictsAndYearPlanButtonsWaitForTheirSwitches() {
        // Without the switch keys the conflicts and year-plan buttons stay hidden while the others
        // show.
        Harness h(kNoSwitches);
        h.Form().show();
        QVERIFY(!h.Form().findChild<TPageButton*>("btnCollisions")->isVisible());
        QVERIFY(!h.Form().findChild<TPageButton*>("btnYearPlan")->isVisible());
        QVERIFY(h.Form().findChild<TPageButton*>("btnTrends")->isVisible());
    }

    void aPageButtonShowsItsPageInBlue() {
        Harness h;
        h.Form().show();
        auto* trends = h.Form().findChild<TPageButton*>("btnTrends");
        auto* controllers = h.Form().findChild<TPageButton*>("btnControllers");
        // The active page's caption is blue. After the click, the old one takes the palette's
        // window text colour.
        QCOMPARE(controllers->CaptionColour(), QColor(Qt::blue));
        QTest::mouseClick(trends, Qt::LeftButton);
        QCOMPARE(h.Form().ActivePage(), int(tsTrends));
        QVERIFY(h.Form().Page(tsTrends)->isVisible());
        QVERIFY(!h.Form().Page(tsControllers)->isVisible());
        QCOMPARE(trends->CaptionColour(), QColor(Qt::blue));
        QCOMPARE(controllers->CaptionColour(), h.Form().palette().color(QPalette::WindowText));
        // The add command's hint follows the page: on the trends page it names a direction.
        QCOMPARE(h.Action("actPlus")->toolTip(), QStringLiteral("Новое направление"));
    }

    void theCommandsFollowTheActivePageAndTheSelection() {
        Harness h;
        QVERIFY(h.ShowActive());
        // Commands are evaluated explicitly here. Add is enabled on the controllers page with this
        // config, and remove needs a selected controller.
        h.Form().UpdateCommands();
        QVERIFY(h.Action("actPlus")->isEnabled());    // MultiCascade
        QVERIFY(!h.Action("actMinus")->isEnabled());  // no controller selected

        // Edited directly on the project, not through the document. Row 2 is the first signal row,
        // since SelectSignalRow(3) gives 5 further down.
        h.Project().Directions().AddDirection(0);
        h.Form().actGeneralExecute(tsTrends);
        QVERIFY(h.Action("actPlus")->isEnabled());
        QVERIFY(!h.Action("actMinus")->isEnabled());
        h.Form().Selection().SignalRow = 2;
        h.Form().UpdateCommands();
        QVERIFY(h.Action("actMinus")->isEnabled());

        // On the computed tacts page neither command applies, and the add hint is cleared.
        h.Form().actGeneralExecute(tsTProms);
        QVERIFY(!h.Action("actPlus")->isEnabled());
        QVERIFY(!h.Action("actMinus")->isEnabled());
        QCOMPARE(h.Action("actPlus")->toolTip(), QString());
    }

    void theControllerCommandsNeedMultiCascade() {
        Harness h(kNoSwitches);
        QVERIFY(h.ShowActive());
        h.Form().UpdateCommands();
        QVERIFY(!h.Action("actPlus")->isEnabled());
    }

    void theControllerCommandsNeedTheMainWindowActive() {
        Harness h;
        QVERIFY(h.ShowActive());
        h.Form().UpdateCommands();
        QVERIFY(h.Action("actPlus")->isEnabled());
        QWidget scheme;  // stands for the scheme window
        scheme.show();
        scheme.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&scheme));
        h.Form().UpdateCommands();
        QVERIFY(!h.Action("actPlus")->isEnabled());
        // The window's own evaluation after a change of the active window, without a call.
        h.Form().activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&h.Form()));
        // Polls until the window's own evaluation has enabled the command again.
        QTRY_VERIFY(h.Action("actPlus")->isEnabled());
    }

    // Undo and redo follow the history and name the step they take back or do again.
    void undoAndRedoNameTheirStepAndKeepTheFileAndThePage() {
        Harness h;
        // Opened from a file, so it can be checked that undo keeps the file name and the title.
        const QString path = h.WriteProject("undo.ZMR", QStringLiteral("Перекресток"));
        QVERIFY(h.Form().Files().OpenProject(path));
        h.Form().actGeneralExecute(tsCycles);
        QVERIFY(!h.Action("actUndo")->isEnabled());
        QVERIFY(!h.Action("actRedo")->isEnabled());

        h.Edit();
        QVERIFY(h.Action("actUndo")->isEnabled());
        QCOMPARE(h.Action("actUndo")->statusTip(), QStringLiteral("Отменить: номер системы"));
        // Set before undo; it survives because the undone edit did not touch the controllers.
        h.Form().Selection().Controller = 1;
        h.Action("actUndo")->trigger();
        // Undoing the only edit returns to the state as opened, so the document is no longer
        // modified.
        QVERIFY(!h.Modified());
        QCOMPARE(h.Action("actRedo")->statusTip(), QStringLiteral("Вернуть: номер системы"));
        QCOMPARE(h.Form().Files().SaveFileName(), path);
        QCOMPARE(h.Form().ActivePage(), int(tsCycles));
        QCOMPARE(h.Form().Selection().Controller, 1);  // it still exists
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Перекресток - ") + path);
        // Four items: save-to-file, a separator and the file's two controllers.
        QCOMPARE(Texts(h.Form().PopupControllers()).size(), 4);

        h.Action("actRedo")->trigger();
        QVERIFY(h.Modified());
        // Redo answers to two shortcuts.
        QCOMPARE(h.Action("actRedo")->shortcuts(),
                 (QList<QKeySequence>{QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}));
    }

    // The export menu follows the controllers through undo and redo.
    void undoingAControllerTakesItOutOfTheExportMenu() {
        Harness h;
        // The first model choice makes a new project with that controller, and the second adds
        // one. Undo takes back only the second.
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().PopupModels()->actions().at(1)->trigger();
        QCOMPARE(Texts(h.Form().PopupControllers()).size(), 4);
        h.Action("actUndo")->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 1);
        QCOMPARE(Texts(h.Form().PopupControllers()).size(), 3);
    }

    // The diagram window follows every edit and undo, and its rows select the pages' row.
    void theDiagramWindowFollowsTheDocument() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().Document().Edit(QStringLiteral("направление"),
                                 [](TProject& p) { p.Directions().AddDirection(skTransport); });
        h.Action("actDiagram")->trigger();
        TDiagramForm* diagram = h.Form().DiagramForm();
        QVERIFY(diagram->isVisible());
        QCOMPARE(diagram->windowTitle(), QStringLiteral("Диаграмма цикла"));
        // Counted before the edit, so only the difference is checked.
        const int cycles = diagram->CycleChooser()->count();

        h.Form().Document().Edit(QStringLiteral("цикл"), [](TProject& p) { p.NewCycle(); });
        QCOMPARE(diagram->CycleChooser()->count(), cycles + 1);
        h.Action("actUndo")->trigger();
        QCOMPARE(diagram->CycleChooser()->count(), cycles);

        // Diagram row 1 is the second signal row, offset by the grid's first signal row.
        emit diagram->RowClicked(1);
        QCOMPARE(h.Form().Selection().SignalRow, TEditorSelection::kFirstSignalRow + 1);
    }

    // The safety checks follow every edit and undo; a finding shows its place; an image of a
    // project with errors is written only when the user says so.
    void theStatusLineFollowsTheChecksAndGuardsTheImages() {
        // The export library file is present, so image export is allowed.
        Harness h(kAllSwitches, QString(), true);
        auto exporter = std::make_unique<FakeExporter>();
        // The exporter is destroyed before the harness, being declared after it, so its pointer is
        // cleared from the form at the end of the test.
        h.Form().SetImageExporter(exporter.get());
        h.Form().PopupModels()->actions().at(0)->trigger();
        // Two conflicting vehicles, only the first open in phase 0, and a second phase inserted:
        // the checks find no error yet.
        h.Form().Document().Edit(QStringLiteral("направления"), [](TProject& p) {
            p.Directions().AddDirection(skTransport);
            p.Directions().AddDirection(skTransport);
            TTrend::SetConflict(*p.Directions().SignalByRow(0), *p.Directions().SignalByRow(1),
                                true);
            p.Phases().WorkList().First()->SetOpen(p.Directions().SignalByRow(0), true);
            p.Phases().WorkList().First()->InsertAfter();
        });
        QVERIFY(h.Form().CheckStatus()->text().startsWith(QStringLiteral("Ошибок нет")));

        // Row 1 now also opens in phase 0 beside row 0, which conflicts with it, so the checks
        // report errors.
        h.Form().Document().Edit(QStringLiteral("сигнал в фазе"), [](TProject& p) {
            p.Phases().WorkList()[1]->SetOpen(p.Directions().SignalByRow(0), false);
            p.Phases().WorkList()[1]->SetOpen(p.Directions().SignalByRow(1), true);
            p.Phases().WorkList()[0]->SetOpen(p.Directions().SignalByRow(1), true);
        });
        QVERIFY2(h.Form().CheckStatus()->text().startsWith(QStringLiteral("Ошибки: ")),
                 qPrintable(h.Form().CheckStatus()->text()));

        // Choosing the finding shows the work phase page with the phase selected.
        int conflict = -1;
        // Keeps the last error whose place is on the phases page.
        for (int i = 0; i < int(h.Form().Findings().size()); ++i)
            if (h.Form().Findings()[size_t(i)].Severity == TSeverity::Error &&
                h.Form().Findings()[size_t(i)].Place.Area == TFindingArea::Phases)
                conflict = i;
        QVERIFY(conflict >= 0);
        // Clicking the status line opens the findings window.
        h.Form().CheckStatus()->click();
        QVERIFY(h.Form().FindingsForm()->isVisible());
        h.Form().ShowFinding(conflict);
        QCOMPARE(h.Form().ActivePage(), int(tsPhases));
        QCOMPARE(h.Form().Selection().WorkPhase,
                 h.Form().Findings()[size_t(conflict)].Place.Phase);

        // Нет writes nothing; Да writes.
        h.dialogs.saveAnswers << h.folder.FilePath("cross.k0");
        // One yes/no question, answered no by default, and nothing is handed to the exporter.
        h.Form().SaveImageFiles();
        QCOMPARE(h.dialogs.yesNoQuestions.size(), 1);
        QVERIFY(h.dialogs.yesNoQuestions[0].text.startsWith(QStringLiteral("В проекте есть ошибки:")));
        QVERIFY(h.dialogs.yesNoQuestions[0].text.endsWith(QStringLiteral("Всё равно записать образ?")));
        QVERIFY(exporter->savedAs.isEmpty());
        // The library export asks too; the answer is still no, so nothing is exported.
        h.Form().ExportToLibrary(*h.Project().Controllers()[0]);
        QVERIFY(exporter->exported.isEmpty());
        // With yes, controller 0 reaches the library.
        h.dialogs.yesNoAnswer = true;
        h.Form().ExportToLibrary(*h.Project().Controllers()[0]);
        QCOMPARE(exporter->exported, QList<int>{0});

        // Undo takes the error back, and with it the question.
        h.Action("actUndo")->trigger();
        QVERIFY(h.Form().CheckStatus()->text().startsWith(QStringLiteral("Ошибок нет")));
        h.dialogs.saveAnswers << h.folder.FilePath("cross.k0");
        h.Form().SaveImageFiles();
        QCOMPARE(h.dialogs.yesNoQuestions.size(), 3);
        // With the error undone, the images are handed to the exporter exactly once.
        QCOMPARE(exporter->savedAs.size(), 1);
        h.Form().SetImageExporter(nullptr);
    }

    // The norms of signal timing speak as the engineer edits; their warnings can be hidden in the
    // findings window while the safety findings stay, and each leads to the page of its place.
    void normWarningsCanBeHiddenAndLeadToTheirPage() {
        // A norms profile in the config makes the timing norms add their own findings.
        Harness h(kAllSwitches + "[Norms]\nProfile=ODM\n");
        h.Form().PopupModels()->actions().at(0)->trigger();
        // A new vehicle signal has neither a yellow nor a green flashing, and its phase runs 1 s;
        // two rows without a conflict declared are a note of the safety checks.
        h.Form().Document().Edit(QStringLiteral("направления"), [](TProject& p) {
            p.Directions().AddDirection(skTransport);
            p.Directions().AddDirection(skWalkman);
            p.Phases().WorkList().First()->SetOpen(p.Directions().SignalByRow(0), true);
        });
        const std::vector<TFinding>& findings = h.Form().Findings();
        int yellow = -1;
        int mainTact = -1;
        int others = 0;
        // Sorts the findings into the two norm rules sought and the findings outside the norms
        // area.
        for (int i = 0; i < int(findings.size()); ++i) {
            const QString& rule = findings[size_t(i)].Rule;
            if (rule == QLatin1String("Yellow")) yellow = i;
            if (rule == QLatin1String("MinMainTact")) mainTact = i;
            if (findings[size_t(i)].Place.Area != TFindingArea::Norms) ++others;
        }
        QVERIFY(yellow >= 0 && mainTact >= 0 && others > 0);

        h.Form().ShowFindings();
        TFindingsForm* form = h.Form().FindingsForm();
        QTreeWidget* list = form->List();
        // The list has one item per finding, in the same order, which lets the items be indexed by
        // finding number.
        QCOMPARE(list->topLevelItemCount(), int(findings.size()));
        // Unchecking the box hides exactly the norm findings.
        form->NormsBox()->setChecked(false);
        int shown = 0;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const bool norm = findings[size_t(i)].Place.Area == TFindingArea::Norms;
            QCOMPARE(list->topLevelItem(i)->isHidden(), norm);
            shown += list->topLevelItem(i)->isHidden() ? 0 : 1;
        }
        QCOMPARE(shown, others);
        // An edit refreshes the list and keeps them hidden.
        h.Edit();
        // After the refresh the norms item is still hidden, because the box stays unchecked.
        QVERIFY(list->topLevelItem(yellow)->isHidden());
        form->NormsBox()->setChecked(true);
        QVERIFY(!list->topLevelItem(yellow)->isHidden());

        // A signal norm leads to the trends page at its row; a phase norm leads to the phases page
        // at its phase.
        h.Form().ShowFinding(yellow);
        QCOMPARE(h.Form().ActivePage(), int(tsTrends));
        QCOMPARE(h.Form().Selection().SignalRow, TEditorSelection::kFirstSignalRow);
        h.Form().ShowFinding(mainTact);
        QCOMPARE(h.Form().ActivePage(), int(tsPhases));
        QCOMPARE(h.Form().Selection().WorkPhase, 0);
    }

    void aDisabledCommandDoesNothingWhenRunAnyway() {
        Harness h(kNoSwitches);
        QVERIFY(h.ShowActive());
        // Called directly while disabled: no model menu opens and the project stays unmodified.
        h.Form().actPlusExecute();
        QVERIFY(!h.Form().PopupModels()->isVisible());
        QVERIFY(!h.Modified());
    }

    void theContextMenuShowsTheEnabledActionsByTheirHints() {
        Harness h;
        QVERIFY(h.ShowActive());
        h.Project().Directions().AddDirection(0);
        h.Form().actGeneralExecute(tsTrends);
        h.Form().Selection().SignalRow = 2;
        // The menu is filled on aboutToShow; each entry reads as the action's hint, a tab and its
        // shortcut.
        emit h.Form().PopupMenu1()->aboutToShow();
        const QStringList shown = Texts(h.Form().PopupMenu1(), true);
        QVERIFY(shown.contains(QStringLiteral("Новое направление\tCtrl+Ins")));
        QVERIFY(shown.contains(QStringLiteral("Удалить направление\tCtrl+Del")));
        QCOMPARE(shown.first(), QStringLiteral("Создать новый проект\tCtrl+N"));
        QVERIFY(shown.contains(QStringLiteral("Завершение работы и выход\tAlt+X")));
        // Exactly five separators among the visible entries.
        QCOMPARE(shown.count(QStringLiteral("-")), 5);
        // Undo is hidden because the history is empty.
        QVERIFY(!shown.contains(QStringLiteral("Отменить\tCtrl+Z")));

        // With no row selected, remove becomes disabled and drops out of the menu.
        h.Form().Selection().SignalRow = -1;
        emit h.Form().PopupMenu1()->aboutToShow();
        QVERIFY(!Texts(h.Form().PopupMenu1(), true)
                     .contains(QStringLiteral("Удалить направление\tCtrl+Del")));
    }

    void aContextMenuItemRunsItsAction() {
        Harness h;
        QSignalSpy about(h.Action("actAbout"), &QAction::triggered);
        QSignalSpy scheme(h.Action("actScheme"), &QAction::triggered);
        emit h.Form().PopupMenu1()->aboutToShow();
        // The menu item found by its text forwards to the scheme action, and to nothing else.
        for (QAction* item : h.Form().PopupMenu1()->actions())
            if (item->text() == QStringLiteral("Открыть редактор схемы движения")) item->trigger();
        QCOMPARE(scheme.count(), 1);
        QCOMPARE(about.count(), 0);
        // The about action lives in the about popup rather than in this menu.
        QVERIFY(h.Form().PopupAbout()->actions().contains(h.Action("actAbout")));
    }

    void anEnabledCommandWithoutAHintKeepsItsOwnCaption() {
        Harness h;
        QVERIFY(h.ShowActive());
        // An action with no hint shows its own caption with the shortcut instead.
        h.Form().actGeneralExecute(tsGreenStreets);
        emit h.Form().PopupMenu1()->aboutToShow();
        QVERIFY(Texts(h.Form().PopupMenu1(), true).contains(QStringLiteral("Добавить\tCtrl+Ins")));
    }

    void theModelMenusHoldOneRadioItemPerModel() {
        Harness h;
        QMenu* models = h.Form().PopupModels();
        // One item per model, shared by the models menu and the new-project submenu.
        QCOMPARE(models->actions().size(), h.startup.Models->Count());
        QCOMPARE(h.Form().NewProjectMenu()->actions(), models->actions());
        for (int i = 0; i < models->actions().size(); ++i) {
            QAction* item = models->actions().at(i);
            const QString description = h.startup.Models->Items(i)->Description();
            QCOMPARE(item->text(), description);
            QCOMPARE(item->statusTip(), QStringLiteral("Модель %1").arg(description));
            QVERIFY(item->isCheckable());
            QVERIFY(item->actionGroup() && item->actionGroup()->isExclusive());
        }
        // Opening the menu clears the current model.
        emit models->aboutToShow();
        QCOMPARE(h.Form().Workspace().CurrentModel(), nullptr);
    }

    void choosingModelsAfterStartMakesAProjectThenAddsControllers() {
        Harness h;
        QList<TController*> added;
        // Every controller made through the menu is announced.
        connect(&h.Form(), &TMainForm::ControllerAdded, this,
                [&added](TController* c) { added << c; });
        // While a new project is pending, the first model choice replaces the project, clears the
        // pending flag and makes that model current.
        h.Form().PopupModels()->actions().at(1)->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 1);
        QCOMPARE(&h.Project().Controllers()[0]->Model(), h.startup.Models->Items(1));
        QVERIFY(h.Modified());
        QVERIFY(!h.Form().Workspace().NewProjectPending());
        QCOMPARE(h.Form().Workspace().CurrentModel(), h.startup.Models->Items(1));
        h.Form().PopupModels()->actions().at(0)->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 2);
        QCOMPARE(added.size(), 2);

        const QString first = h.startup.Models->Items(1)->Description();
        const QString second = h.startup.Models->Items(0)->Description();
        // Controllers are listed as numbered items in the order they were added.
        QCOMPARE(Texts(h.Form().PopupControllers()),
                 (QStringList{"Сохранить в файл…", "-", "1. " + first, "2. " + second}));
    }

    void theNewCommandMakesTheNextChoiceANewProject() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        // Marked saved, so replacing the project does not ask; the questions list stays empty
        // below.
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().Document().MarkSaved();
        h.Form().show();
        h.Action("actNew")->trigger();
        QVERIFY(h.Form().Workspace().NewProjectPending());
        QVERIFY(h.Form().PopupModels()->isVisible());
        h.Form().PopupModels()->hide();
        // Because actNew left a new project pending, this choice makes a project with one
        // controller instead of adding a third.
        h.Form().PopupModels()->actions().at(2)->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 1);
        QCOMPARE(Texts(h.Form().PopupControllers()).size(), 3);
        QVERIFY(h.dialogs.questions.isEmpty());
    }

    void theNewProjectSubmenuMakesANewProject() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        // Pending cleared by hand, yet the new-project submenu still makes a new project rather
        // than adding a controller.
        h.Form().Workspace().SetNewProjectPending(false);
        h.Form().Document().MarkSaved();
        emit h.Form().NewProjectMenu()->aboutToShow();
        h.Form().NewProjectMenu()->actions().at(0)->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 1);
    }

    // A new project starts with nothing selected, so the plan trees focus no node.
    void aNewProjectLeavesThePlanTreesWithoutFocus() {
        Harness h;
        auto* days = static_cast<TPlanTreePage*>(h.Form().Page(tsDayPlans));
        // A focused node to be dropped by the new project.
        days->Tree().SetFocusedPath({0, 0});
        QCOMPARE(days->Tree().FocusedPath(), (TTreePath{0, 0}));
        h.Form().Workspace().SetNewProjectPending(true);
        h.Form().PopupModels()->actions().at(0)->trigger();
        // The plan tree page is hidden here, so it is brought up to date by hand.
        days->CatchUp();  // hidden, it follows the new project once shown
        QCOMPARE(days->Tree().FocusedPath(), TTreePath());
        QCOMPARE(days->Tree().model()->rowCount(), 1);
    }

    void theAddCommandOfTheControllersPageOnlyAddsAController() {
        Harness h;
        QVERIFY(h.ShowActive());
        h.Form().UpdateCommands();
        // The add command only opens the model menu; dismissing the menu adds nothing.
        h.Action("actPlus")->trigger();
        QVERIFY(!h.Form().Workspace().NewProjectPending());
        QVERIFY(h.Form().PopupModels()->isVisible());
        h.Form().PopupModels()->hide();
        QVERIFY(!h.Modified());  // the menu dismissed: nothing was added
        h.Form().PopupModels()->actions().at(0)->trigger();
        QVERIFY(h.Modified());
    }

    void replacingAModifiedProjectAsksFirst() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        TProject* before = &h.Project();
        h.Form().Workspace().SetNewProjectPending(true);
        // Cancel keeps the very same project object and its one controller.
        h.dialogs.answer = TAnswer::Cancel;
        h.Form().PopupModels()->actions().at(1)->trigger();
        QCOMPARE(h.dialogs.questions.size(), 1);
        QCOMPARE(&h.Project(), before);
        QCOMPARE(h.Project().Controllers().Count(), 1);

        // No discards the changes and makes a new project from model 1.
        h.dialogs.answer = TAnswer::No;
        h.Form().PopupModels()->actions().at(1)->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 1);
        QCOMPARE(&h.Project().Controllers()[0]->Model(), h.startup.Models->Items(1));
    }

    void openingADamagedFileShowsItsErrorAndKeepsTheProject() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Project().SetName(QStringLiteral("Мой"));
        h.Form().UpdateCaption();
        h.dialogs.answer = TAnswer::No;
        TProject* before = &h.Project();
        // A file of 200 identical bytes that does not read as a project.
        h.folder.WriteFile("bad.ZMR", QByteArray(200, '\x5A'));
        const QString bad = h.folder.FilePath("bad.ZMR");

        QVERIFY(!h.Form().Files().OpenProject(bad));
        QCOMPARE(h.dialogs.errors.size(), 1);
        QCOMPARE(h.dialogs.errors[0].caption, QStringLiteral("Ошибка"));
        // The message names the file's path.
        QCOMPARE(h.dialogs.errors[0].text, ProjectFile::DamagedFileMessage(bad));
        QCOMPARE(&h.Project(), before);
        QCOMPARE(h.Project().Controllers().Count(), 1);
        // The title stays the old project's name.
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Мой"));
        // A file that failed to open is not added to the recent list.
        QVERIFY(h.Form().Files().Recent().Paths().isEmpty());
        QCOMPARE(Texts(h.Form().PopupControllers()).size(), 3);
    }

    void openingAFileWithADamagedSchemeOpensItAndTellsOnce() {
        Harness h;
        std::unique_ptr<TProject> project = h.Form().Workspace().CreateProject();
        project->Directions().AddDirection(skTransport);
        project->Scheme().InsertTemplate(0, 1);
        project->Scheme().InsertLabel(0);
        // chop(3) drops the two trailing CRC bytes and one byte of the last record. The CRC is
        // then recomputed over the rest and appended low byte first, so the file passes the CRC
        // and only the scheme read fails.
        QByteArray file = ProjectFile::Write(*project);
        // Cut the last record short, keeping the CRC good.
        file.chop(3);
        const uint16_t crc = Kermit16CRC(file);
        file.append(char(crc & 0xFF)).append(char(crc >> 8));
        h.folder.WriteFile("scheme.ZMR", file);

        QVERIFY(h.Form().Files().OpenProject(h.folder.FilePath("scheme.ZMR")));
        QCOMPARE(h.dialogs.errors.size(), 1);
        // The scheme held a template and a label; the one read before the cut is kept and
        // reported.
        QCOMPARE(h.dialogs.errors[0].text,
                 QStringLiteral("Схема перекрестка повреждена: прочитано 1 объектов"));
        QCOMPARE(h.Project().Scheme().ObjectCount(), 1);
        // Opening a file with a damaged scheme does not count as an edit.
        QVERIFY(!h.Modified());
    }

    void openingAFileShowsItsProject() {
        Harness h;
        const QString path = h.WriteProject("cross.ZMR", QStringLiteral("Перекресток 1"));
        // Queued before the open dialog is shown, so it returns this path.
        h.dialogs.openAnswers << path;
        h.Form().show();
        h.Action("actOpen")->trigger();
        QVERIFY(h.Form().PopupOpen()->isVisible());
        h.Form().PopupOpen()->hide();
        // The first item of the open popup runs the file dialog.
        h.Form().PopupOpen()->actions().at(0)->trigger();  // "Открыть…"

        QCOMPARE(h.dialogs.openSpecs.size(), 1);
        QCOMPARE(h.dialogs.openSpecs[0].Title, QStringLiteral("Открытие проекта"));
        QCOMPARE(h.dialogs.openSpecs[0].Filter, QStringLiteral("Проекты ZMR-3 (*.ZMR)"));
        QCOMPARE(h.Project().Name(), QStringLiteral("Перекресток 1"));
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Перекресток 1 - ") + path);
        QCOMPARE(h.Form().Files().OpenFileName(), path);
        QCOMPARE(h.Form().Files().SaveFileName(), path);
        QVERIFY(!h.Modified());
        // After opening, the next model choice again starts a new project.
        QVERIFY(h.Form().Workspace().NewProjectPending());
        QCOMPARE(h.Form().Files().Recent().Paths(), QStringList{path});
        QCOMPARE(Texts(h.Form().PopupControllers()).size(), 4);
        QCOMPARE(h.Form().ActivePage(), int(tsControllers));
    }

    void theCommandLineNamesTheProjectBeforeAndAfterReading() {
        Harness h;
        const QString path = h.WriteProject("cmd.ZMR", QStringLiteral("Из командной строки"));
        // The path is given as the window's command-line argument. Until it is read, the title
        // pairs the new project's name with that path.
        h.Create(path);
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Новый перекресток - ") + path);
        h.Form().OpenCommandLineProject();
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Из командной строки - ") + path);
        QCOMPARE(h.Form().Files().SaveFileName(), path);
        // A project opened from the command line is not added to the recent list.
        QVERIFY(h.Form().Files().Recent().Paths().isEmpty());

        // A new project no longer carries the argument's name.
        h.Form().NewProjectReset();
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Новый перекресток"));
    }

    void aDamagedFileOnTheCommandLineLeavesANewProject() {
        Harness h;
        h.folder.WriteFile("bad.ZMR", "not a project");
        // The damaged file opens through the command line, shows one error and leaves a new
        // project with no save name.
        h.Create(h.folder.FilePath("bad.ZMR"));
        h.Form().OpenCommandLineProject();
        QCOMPARE(h.dialogs.errors.size(), 1);
        QVERIFY(h.Form().Files().SaveFileName().isEmpty());
        QCOMPARE(h.Project().Name(), QStringLiteral("Новый перекресток"));
        // The caption shows the new project, not the file that was not opened.
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Новый перекресток"));
    }

    // Qt reads "[*]" in a title as the place of its modified mark and would drop it.
    void theCaptionShowsEveryBracketedStarOfANameOrPath() {
        Harness h;
        // The name holds Qt's modified-mark placeholder, which must still appear literally in the
        // native window title.
        h.Project().SetName(QStringLiteral("Площадь [*] Мира"));
        h.Form().UpdateCaption();
        h.Form().show();
        QVERIFY(h.Form().windowHandle());
        QCOMPARE(h.Form().windowHandle()->title(), QStringLiteral("Площадь [*] Мира"));
    }

    // Save As over a good file on a full disk: the error, and nothing else changes.
    void saveAsOnAFullDiskKeepsTheOldFileTheNameAndTheFlag() {
        Harness h;
        const QString saved = h.folder.FilePath("saved.ZMR");
        h.Edit();
        h.dialogs.saveAnswers << saved;
        h.Action("actSaveAs")->trigger();
        // The bytes of the first good save, compared at the end to prove no later failure touched
        // them.
        const QByteArray good = FileBytes(saved);
        QVERIFY(!good.isEmpty());

        const QString other = h.WriteProject("other.ZMR", QStringLiteral("Другой"));
        const QByteArray otherGood = FileBytes(other);
        // A longer name, with the caption brought up to date, so the failed save would write a
        // project different from the one saved first.
        h.Project().SetName(QStringLiteral("Новое имя, длинное, чтобы файл стал больше"));
        h.Form().UpdateCaption();
        h.Edit();
        h.dialogs.saveAnswers << other;
        {
            // The size limit lasts only until the closing brace, so the checks run without it.
            TFileSizeLimit limit(64);
            h.Action("actSaveAs")->trigger();
        }
        QCOMPARE(h.dialogs.errors.size(), 1);
        QVERIFY(h.dialogs.errors[0].text.startsWith(
            QStringLiteral("Ошибка записи файла %1: ").arg(other)));
        QVERIFY(h.Modified());
        QCOMPARE(h.Form().Files().SaveFileName(), saved);
        QCOMPARE(h.Form().windowTitle(),
                 QStringLiteral("Новое имя, длинное, чтобы файл стал больше - ") + saved);
        QCOMPARE(FileBytes(other), otherGood);
        QCOMPARE(FileBytes(saved), good);
        // No temporary or partial file named after the target may be left beside it.
        for (const QString& name : StrayFilesBeside(other))
            QVERIFY2(!name.startsWith(QStringLiteral("other.ZMR")), qPrintable(name));

        // Save over the project's own file fails the same way.
        {
            TFileSizeLimit limit(64);
            h.Action("actSave")->trigger();
        }
        QCOMPARE(h.dialogs.errors.size(), 2);
        QCOMPARE(FileBytes(saved), good);
        QVERIFY(h.Modified());
    }

    void saveAsProposesTheTrimmedNameAndForgetsItWhenCancelled() {
        Harness h;
        // Surrounding spaces are trimmed from the proposed file name. No answer is queued, so the
        // dialog cancels.
        h.Project().SetName(QStringLiteral("  Площадь Победы "));
        h.Edit();
        h.Action("actSaveAs")->trigger();
        QCOMPARE(h.dialogs.saveSpecs.size(), 1);
        const TFileDialogSetup setup = h.dialogs.saveSpecs[0];
        QCOMPARE(setup.FileName, QStringLiteral("Площадь Победы"));
        QCOMPARE(setup.Title, QStringLiteral("Сохранение проекта"));
        QCOMPARE(setup.Filter, QStringLiteral("Проекты ZMR-3 (*.ZMR)"));
        QCOMPARE(setup.DefaultSuffix, QStringLiteral("ZMR"));
        QVERIFY(setup.OverwritePrompt);
        QVERIFY(h.Form().Files().SaveFileName().isEmpty());
        QVERIFY(h.Modified());
    }

    void saveAsWritesTheFileAndNamesItInTheCaption() {
        Harness h;
        const QString path = h.folder.FilePath("saved.ZMR");
        h.Edit();
        h.dialogs.saveAnswers << path;
        h.Action("actSaveAs")->trigger();
        QVERIFY(QFileInfo::exists(path));
        QVERIFY(!h.Modified());
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Новый перекресток - ") + path);
        QCOMPARE(h.Form().Files().SaveFileName(), path);
        QCOMPARE(h.Form().Files().Recent().Paths(), QStringList{path});

        // Saving again writes there without asking.
        h.Edit();
        // The file is removed first, so its presence afterwards proves that Save wrote it without
        // a second dialog.
        QFile::remove(path);
        h.Action("actSave")->trigger();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(h.dialogs.saveSpecs.size(), 1);
        QCOMPARE(h.dialogs.saveSpecs[0].FileName, QStringLiteral("Новый перекресток"));
    }

    void saveWithoutAFileAsksForOne() {
        Harness h;
        h.Action("actSave")->trigger();
        QCOMPARE(h.dialogs.saveSpecs.size(), 1);
    }

    void aFailedSaveShowsTheErrorAndKeepsTheProjectModified() {
        Harness h;
        // A path inside a plain file cannot be created, so the write fails.
        h.folder.WriteFile("file", "x");
        const QString path = h.folder.FilePath("file") + "/inside.ZMR";
        h.Edit();
        h.dialogs.saveAnswers << path;
        h.Action("actSaveAs")->trigger();
        QCOMPARE(h.dialogs.errors.size(), 1);
        QVERIFY(h.Modified());
        QVERIFY(h.Form().Files().SaveFileName().isEmpty());
        QCOMPARE(h.Form().windowTitle(), QStringLiteral("Новый перекресток"));
    }

    void closingAskForModifiedProjects_data() {
        QTest::addColumn<bool>("modified");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("saveDialogConfirms");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("written");
        // Columns in order: modified, has a file, answer, the save dialog confirms, asked, closed,
        // written.
        QTest::newRow("unmodified")
            << false << false << TAnswer::Cancel << false << false << true << false;
        QTest::newRow("Нет") << true << false << TAnswer::No << false << true << true << false;
        QTest::newRow("Отмена") << true << true << TAnswer::Cancel << false << true << false
                                << false;
        QTest::newRow("Да, saved to its file")
            << true << true << TAnswer::Yes << false << true << true << true;
        QTest::newRow("Да, file chosen")
            << true << false << TAnswer::Yes << true << true << true << true;
        QTest::newRow("Да, file dialog cancelled")
            << true << false << TAnswer::Yes << false << true << false << false;
    }
    void closingAskForModifiedProjects() {
        QFETCH(bool, modified);
        QFETCH(bool, hasFile);
        QFETCH(TAnswer, answer);
        QFETCH(bool, saveDialogConfirms);
        QFETCH(bool, asked);
        QFETCH(bool, closed);
        QFETCH(bool, written);
        Harness h;
        const QString path = h.folder.FilePath("close.ZMR");
        // The file is made so the project has a save name, then removed, so its presence
        // afterwards shows only a write made while closing.
        if (hasFile) {
            h.dialogs.saveAnswers << path;
            h.Action("actSaveAs")->trigger();
            QFile::remove(path);
        }
        // The path the save dialog gives when Yes leads to it.
        if (saveDialogConfirms) h.dialogs.saveAnswers << path;
        if (modified) h.Edit();
        h.dialogs.answer = answer;
        h.Form().show();

        // close() returns whether the window accepted closing.
        QCOMPARE(h.Form().close(), closed);
        QCOMPARE(h.dialogs.questions.size(), asked ? 1 : 0);
        if (asked)
            QCOMPARE(h.dialogs.questions[0].text,
                     QStringLiteral("Проект \"Новый перекресток\" изменен.\nСохранить изменения?"));
        QCOMPARE(h.Form().isVisible(), !closed);
        QCOMPARE(QFileInfo::exists(path), written);
    }

    void theRecentFilesMenuAndItsFile() {
        Harness h;
        // Opened as a, b, a: the list holds each path once, most recent first.
        const QString a = h.WriteProject("a.ZMR", "A"), b = h.WriteProject("b.ZMR", "B");
        QCOMPARE(Texts(h.Form().PopupOpen()), QStringList{"Открыть…"});
        h.Form().Files().OpenProject(a);
        h.Form().Files().OpenProject(b);
        h.Form().Files().OpenProject(a);
        QCOMPARE(Texts(h.Form().PopupOpen()), (QStringList{"Открыть…", "-", a, b}));

        // Item 3 is b, after the open item, the separator and a.
        h.Form().PopupOpen()->actions().at(3)->trigger();
        QCOMPARE(h.Project().Name(), QStringLiteral("B"));

        h.form.reset();  // the list is written when the window goes
        QVERIFY(QFileInfo::exists(h.folder.FilePath("ZMR-3.ini")));
        QFile::remove(a);
        // The new window reads the list again and leaves out the file that no longer exists.
        h.Create();
        QCOMPARE(Texts(h.Form().PopupOpen()), (QStringList{"Открыть…", "-", b}));
    }

    void theExportCommandNeedsTheExportLibrary() {
        Harness without;
        // Without the export library file the export command is disabled.
        QVERIFY(!without.Action("actExport")->isEnabled());
        Harness with(kAllSwitches, QString(), true);
        QVERIFY(with.Action("actExport")->isEnabled());
        with.Form().show();
        with.Action("actExport")->trigger();
        QVERIFY(with.Form().PopupControllers()->isVisible());
        with.Form().PopupControllers()->hide();
    }

    void savingImageFilesAsksForAFileAndShowsEachRefusal() {
        Harness h(kAllSwitches, QString(), true);
        FakeExporter exporter;
        h.Form().SetImageExporter(&exporter);
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().PopupModels()->actions().at(0)->trigger();
        QAction* saveToFile = h.Form().PopupControllers()->actions().at(0);

        // No answer is queued, so the save dialog cancels and nothing reaches the exporter.
        saveToFile->trigger();  // cancelled
        QCOMPARE(h.dialogs.saveSpecs.size(), 1);
        const TFileDialogSetup setup = h.dialogs.saveSpecs[0];
        QCOMPARE(setup.Title, QStringLiteral("Сохранение прошивок в файлы"));
        QCOMPARE(setup.Filter, QStringLiteral("Прошивки флэш ZMR-3 (*.k0)"));
        QCOMPARE(setup.DefaultSuffix, QStringLiteral("k0"));
        QVERIFY(setup.OverwritePrompt);
        QVERIFY(exporter.savedAs.isEmpty());

        // Both controllers refused: one error each, and the status line says nothing was written.
        exporter.refuse = {0, 1};
        h.dialogs.saveAnswers << "/tmp/Cross.k0";
        saveToFile->trigger();
        QCOMPARE(exporter.savedAs, QStringList{"/tmp/Cross.k0"});
        QCOMPARE(h.dialogs.errors.size(), 2);
        QCOMPARE(h.dialogs.errors[0].caption, QStringLiteral("Ошибка записи"));
        QCOMPARE(h.dialogs.errors[0].text, QStringLiteral("Размер данных слишком велик!"));
        QCOMPARE(h.Form().statusBar()->currentMessage(), QStringLiteral("Прошивки не записаны."));

        // The next time the dialog proposes the saved project's name in its folder, and the
        // status line names every file written.
        exporter.refuse = {1};
        // The first answer goes to Save As, the second to the image dialog. The image dialog then
        // proposes the project's name, with the image suffix, in the project's folder.
        h.dialogs.saveAnswers << h.folder.FilePath("Cross.ZMR") << "/tmp/Cross.k0";
        h.Action("actSaveAs")->trigger();
        saveToFile->trigger();
        QCOMPARE(h.dialogs.saveSpecs.last().FileName, h.folder.FilePath("Cross.k0"));
        // Only controller 0 was written, and the status line names its file.
        QCOMPARE(h.Form().statusBar()->currentMessage(), QStringLiteral("Записано: /tmp/Cross.k0"));

        // Item 3 is the second controller's entry: save-to-file, separator, 1 and 2.
        h.Form().PopupControllers()->actions().at(3)->trigger();
        QCOMPARE(exporter.exported, QList<int>{1});
    }

    void imageFilesAreWrittenOnePerController() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        // Two controllers with no exporter set: two files of 1024 bytes each, and none for a third
        // index.
        h.Form().PopupModels()->actions().at(2)->trigger();
        h.dialogs.saveAnswers << h.folder.FilePath("Cross.k0");
        h.Form().PopupControllers()->actions().at(0)->trigger();
        QVERIFY(h.dialogs.errors.isEmpty());
        for (const char* name : {"Cross.k0", "Cross.k1"})
            QCOMPARE(QFileInfo(h.folder.FilePath(name)).size(), 1024);
        QVERIFY(!QFileInfo::exists(h.folder.FilePath("Cross.k2")));
    }

    void aControllerItemHandsItsImageToTheExportLibrary() {
        Harness h(kAllSwitches, QString(), true);
        // The real export library with a config that names its output directory: one file appears
        // there.
        h.folder.CopyFromProgramFolder(TStartup::ExportLibraryName());
        h.folder.WriteFile("DataExp.cfg", "[General]\nDirectory=out\n");
        QDir(h.folder.Path()).mkdir("out");
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().PopupControllers()->actions().at(2)->trigger();
        QVERIFY(h.dialogs.errors.isEmpty());
        QCOMPARE(QDir(h.folder.FilePath("out")).entryList(QDir::Files).size(), 1);
    }

    void theControllerMenuFollowsTheControllers() {
        Harness h;
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().PopupModels()->actions().at(1)->trigger();
        const QString d0 = h.startup.Models->Items(0)->Description();
        const QString d1 = h.startup.Models->Items(1)->Description();
        h.Project().Controllers().DeleteController(0);
        // Removing the menu item alone keeps the other item's number, unlike removal through the
        // command below.
        h.Form().RemoveControllerMenuItem(0);
        // The remaining item keeps the number it was made with.
        QCOMPARE(Texts(h.Form().PopupControllers()),
                 (QStringList{"Сохранить в файл…", "-", "2. " + d1}));
        h.Project().Controllers().DeleteController(0);
        h.Form().RemoveControllerMenuItem(0);
        // Added back after both were removed, the item is numbered from 1.
        h.Form().AddControllerMenuItems(
            *h.Project().Controllers().AddController(*h.startup.Models->Items(0)));
        QCOMPARE(Texts(h.Form().PopupControllers()),
                 (QStringList{"Сохранить в файл…", "-", "1. " + d0}));
    }

    // Through the model menu and the remove command: the new controller is focused on its
    // page, and the export menu numbers the controllers as they stand.
    void addingAndRemovingControllersKeepsTheExportMenuNumbered() {
        Harness h;
        QVERIFY(h.ShowActive());
        const QString d0 = h.startup.Models->Items(0)->Description();
        const QString d1 = h.startup.Models->Items(1)->Description();
        h.Form().PopupModels()->actions().at(0)->trigger();
        h.Form().PopupModels()->actions().at(1)->trigger();
        auto* tree = h.Form().findChild<TOwnerDrawTree*>("vtControllers");
        QVERIFY(tree);
        // The controller added last is focused.
        QCOMPARE(tree->FocusedPath(), (TTreePath{1}));

        tree->SetFocusedPath({0});
        // Removing controller 0 through the command renumbers the menu, so the remaining model-1
        // controller becomes item 1.
        h.Action("actMinus")->trigger();
        QCOMPARE(h.Project().Controllers().Count(), 1);
        h.Form().PopupModels()->actions().at(0)->trigger();
        QCOMPARE(Texts(h.Form().PopupControllers()),
                 (QStringList{"Сохранить в файл…", "-", "1. " + d1, "2. " + d0}));
        QCOMPARE(tree->FocusedPath(), (TTreePath{1}));
    }

    // The controls take an opened file's values without counting them as edits; typing a name
    // is an edit that the caption follows at each keystroke.
    void anOpenedFileIsShownUnmodifiedAndTheNameIsEdited() {
        Harness h;
        auto* systemID = h.Form().findChild<TqmIntSpin*>("seSystemID");
        auto* name = h.Form().findChild<TqmEditBox*>("edProjectName");
        QVERIFY(systemID && name);
        // A change made through the control counts as an edit. The No answer then discards it when
        // the file is opened.
        systemID->SetPosition(40);
        QVERIFY(h.Modified());
        const QString path = h.WriteProject("Вокзал.ZMR", QStringLiteral("Вокзал"));
        h.dialogs.answer = TAnswer::No;
        QVERIFY(h.Form().Files().OpenProject(path));
        QVERIFY(!h.Modified());
        // The controls take the file's values, not the position set before.
        QCOMPARE(systemID->Position(), 1);
        QCOMPARE(name->Text(), QStringLiteral("Вокзал"));

        name->Edit()->setFocus();
        name->Edit()->end(false);
        // Sent as a key press carrying the letter as its text, with no key code.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Й"));
        QApplication::sendEvent(name->Edit(), &press);
        // Every keystroke is an edit; the name and the title follow at once.
        QCOMPARE(h.Project().Name(), QStringLiteral("ВокзалЙ"));
        QVERIFY(h.Form().windowTitle().startsWith(QStringLiteral("ВокзалЙ")));
        QVERIFY(h.Modified());
    }

    void theAboutWindowShowsTheProgramAndItsVersion() {
        Harness h;
        h.Action("actAbout")->trigger();
        TAbout* about = h.Form().About();
        QVERIFY(about->isVisible());
        // The about window is shown without being modal.
        QVERIFY(!about->isModal());
        QCOMPARE(about->findChild<QLabel*>("lbProgramName")->text(),
                 QStringLiteral("Конфигуратор контроллеров ZMR-3"));
        QVERIFY(about->findChild<QLabel*>("lbVersion")->text().contains(TAbout::Version()));
        QVERIFY(!TAbout::Version().isEmpty());
    }

    void theSchemeWindowSelectsASignalRow() {
        Harness h;
        // Scheme rows are shifted by the first signal row: 3 becomes 5, while -1 passes through as
        // no selection.
        h.Form().SelectSignalRow(3);
        QCOMPARE(h.Form().Selection().SignalRow, 5);
        h.Form().SelectSignalRow(-1);
        QCOMPARE(h.Form().Selection().SignalRow, -1);
    }

    void theSchemeCommandShowsTheSchemeWindow() {
        Harness h;
        QWidget scheme;
        // A plain widget stands in for the scheme window.
        h.Form().SetSchemeForm(&scheme);
        h.Action("actScheme")->trigger();
        QVERIFY(scheme.isVisible());
    }

    // Undo and redo keys work in the scheme window as well, on the one history.
    void undoKeysReachTheHistoryFromTheSchemeWindow() {
        Harness h;
        QWidget scheme;
        h.Form().SetSchemeForm(&scheme);
        h.Edit();
        h.Action("actScheme")->trigger();
        QVERIFY(QTest::qWaitForWindowActive(&scheme));
        // The form's actions answer to keys in the scheme window, on the same undo history.
        QTest::keyClick(&scheme, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(!h.Modified());
        QTest::keyClick(&scheme, Qt::Key_Y, Qt::ControlModifier);
        QVERIFY(h.Modified());
        // Clearing the scheme window takes the form's actions back off the widget.
        h.Form().SetSchemeForm(nullptr);
        QVERIFY(scheme.actions().isEmpty());
    }

    void theDetailsCommandSwitchesTheTactsView() {
        Harness h;
        QAction* details = h.Action("actShowDetails");
        QCOMPARE(details->text(), QStringLiteral("Развернуть промтакты"));
        // The action toggles expanded tacts, clears the phases column selection and flips its
        // caption. A new project restores the caption.
        details->trigger();
        QVERIFY(h.Form().Selection().Expanded);
        QCOMPARE(h.Form().Selection().PhasesColumn, -1);
        QCOMPARE(details->text(), QStringLiteral("Свернуть промтакты"));
        h.Form().NewProjectReset();
        QCOMPARE(details->text(), QStringLiteral("Развернуть промтакты"));
    }
};

QTEST_MAIN(MainFormTest)
#include "MainFormTest.moc"
