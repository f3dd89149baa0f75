// The plan trees: what their cells show, what a click opens, and the tree and the model kept in
// step through add, remove, undo and a new project.
#include "editor/pages/DayPlansPage.h"
#include "editor/pages/WeekPlansPage.h"
#include "editor/pages/YearPlanPage.h"

#include "FakeDialogs.h"
#include "ProjectFixture.h"
#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/TimePicker.h"
#include "model/OleDateTime.h"
#include "model/Workspace.h"
#include "startup/Config.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QTimeEdit>
#include <QtTest>
#include <memory>

namespace {

// Turns an hour and minute into the model's time value through a QTime, so a setup can write At(7,
// 15) where an entry time is needed.
double At(int hour, int minute) {
    return OleDateTime::FromTime(QTime(hour, minute));
}

// A page on a document of its own, as the frame makes it.
template <class Page>
class TPageHarness {
public:
    // The order matters: UseYearPlan is set and the cell editors are attached before the page is
    // built from the context. SelectionChanged is called last so the new tree picks up the fresh
    // selection, which the tests expect to leave nothing focused.
    explicit TPageHarness(bool useYearPlan = true)
        : workspace(SampleModels(), 3), document(workspace) {
        config.UseYearPlan = useYearPlan;
        document.SetCellEditors(&editors);
        page = std::make_unique<Page>(Page::kIndex, context);
        page->resize(400, 300);
        page->show();
        page->SelectionChanged();
    }
    // The body runs before any member is destroyed, so an open editor is closed while the page and
    // document it works on still exist.
    ~TPageHarness() { editors.CloseCellEditor(); }

    TProject& Project() { return document.Project(); }
    // The path of the tree's focused node: empty when nothing is focused, {plan} for a plan,
    // {plan, entry} for an entry.
    TTreePath Focused() { return page->Tree().FocusedPath(); }
    // The rows the tree shows under a node, as the view counts them.
    int Rows(const TTreePath& parent = {}) {
        // The path is mapped to a model index through the tree's own model, and rows are counted
        // through the view's model() as the view sees them. The empty path is the root, so Rows()
        // counts top-level plans.
        return page->Tree().model()->rowCount(page->Tree().Model().IndexOf(parent));
    }
    // Only moves the tree's focus; it opens no editor.
    void Focus(const TTreePath& node) { page->Tree().SetFocusedPath(node); }
    // Focus comes before CellClicked, so the handler sees the clicked node as the focused one.
    void Click(const TTreePath& node, int column) {
        Focus(node);
        page->CellClicked(node, column);
    }

    // Declared before the document because the document is built from it in the initialiser list.
    TWorkspace workspace;
    TProjectDocument document;
    TEditorSelection selection;
    TCellEditorHost editors;
    TConfig config;
    TFakeDialogs dialogs;
    TSchemeLink scheme;
    // Counts calls of the context's command-update callback.
    int commandUpdates = 0;
    // Holds references to the members declared above it, which are therefore already constructed
    // when the context is built.
    TPageContext context{
        document, selection, editors, config, dialogs, [this] { ++commandUpdates; }, scheme};
    // Declared last, so it is destroyed first, before the context and the objects it refers to.
    std::unique_ptr<Page> page;
};

using TDayHarness = TPageHarness<TDayPlansPage>;
using TWeekHarness = TPageHarness<TWeekPlansPage>;
using TYearHarness = TPageHarness<TYearPlanPage>;

// The text of every action in menu order, so a comparison checks both which choices there are and
// their order.
QStringList Captions(const QMenu* menu) {
    QStringList captions;
    for (const QAction* item : menu->actions()) captions << item->text();
    return captions;
}

// The text of the first checked action, or an empty string when none is checked.
QString Checked(const QMenu* menu) {
    for (const QAction* item : menu->actions())
        if (item->isChecked()) return item->text();
    return QString();
}

// A week plan of entries on the given days (0 = Monday), the first week plan's own.
void WeekOn(TProject& p, const QList<int>& days) {
    // Reuses the plan's existing entry 0 for the first day and appends each further day after the
    // current last entry. The list must not be empty. Example: {0, 5} gives entry 0 on Monday and
    // entry 1 on Saturday.
    TWeekPlan& plan = *p.Plans().WeekPlans(0);
    plan.Entries(0)->SetDay(uint8_t(days.first()));
    for (int i = 1; i < days.size(); ++i)
        plan.AddEntryAfter(plan.Count() - 1)->SetDay(uint8_t(days[i]));
}

// Reads an entry's date as a QDate so it can be compared with literal dates.
QDate Date(const TYearPlan& plan, int entry) {
    return OleDateTime::ToDate(plan.Entries(entry)->Date());
}

}  // namespace

// Each slot builds its own harness, so no project, selection or editor state carries over from one
// slot to the next.
class PlanPagesTest : public QObject {
    Q_OBJECT

private slots:
    // Plan 1 gets entry 1 at 07:15, switched off, on the ЖМ cycle, and an entry 2 after it. The
    // tree shows entry 1 as "#15", so a switched-off entry shows only its minutes after "#". Entry
    // 2 shows "08:15", one hour after the entry it was added after. Cycle 1 is named "Имя" and is
    // shown as "Имя (#2)", which is its index plus one.
    void dayPlanCellsShowTimesCyclesAndUse() {
        TDayHarness h;
        TProject& p = h.Project();
        h.document.Edit("setup", [](TProject& p) {
            p.NewCycle();
            p.NewCycle()->SetName(QStringLiteral("Имя"));
            TDayPlan& plan = *p.Plans().NewDayPlan(p.Cycles().OSCycle());
            TDayPlanItem& late = *plan.AddEntryAfter(0);
            late.SetTime(At(7, 15));
            late.SetEnabled(false);
            late.SetCycle(&p.Cycles().JMCycle());
            plan.AddEntryAfter(1)->SetCycle(p.Cycles().Cycles(1));
        });
        const struct {
            TTreePath node;
            int column;
            QString text;
            int image;
        } cells[] = {
            {{0}, 0, "1", AnchorImages::Used},  // the week plan runs it
            {{0}, 1, "Новый суточный план (#1)", -1},
            {{0, 0}, 0, "00:00", -1},
            {{0, 0}, 1, "ОС", AnchorImages::LampsOffCycle},
            {{1}, 0, "2", -1},
            {{1, 1}, 0, "#15", -1},
            {{1, 1}, 1, "ЖМ", AnchorImages::YellowFlashingCycle},
            {{1, 2}, 0, "08:15", -1},
            {{1, 2}, 1, "Имя (#2)", AnchorImages::Cycle},
        };
        // Every listed cell's text and image are checked. An image of -1 means the cell shows no
        // image.
        for (const auto& c : cells) {
            const TPlanCellLook look = h.page->Look(c.node, c.column);
            QCOMPARE(look.text, c.text);
            QCOMPARE(look.image, c.image);
        }
        // Only plan 0 is run by the week plan, and only its number cell is expected to be framed.
        QVERIFY(h.page->Look({0}, 0).framed);
        QCOMPARE(h.page->Look({0}, 1).colour, kLightPink);
        QCOMPARE(h.page->Look({1, 1}, 1).colour, kLightYellow);
        // The tree shows one top-level row per day plan in the model.
        QCOMPARE(p.Plans().DayPlanCount(), h.Rows());
    }

    // The columns are measured again when a plan or a cycle name changes, and only then.
    void columnsFollowTheTextOfPlansAndCycles() {
        TDayHarness h;
        h.document.Edit("cycle", [](TProject& p) {
            p.NewCycle();
            p.Plans().DayPlans(0)->Entries(0)->SetCycle(p.Cycles().Cycles(0));
        });
        // The width is measured after entry 0 uses cycle 0, while that cycle still has its short
        // default name.
        const int narrow = h.page->Tree().columnWidth(1);
        const QString longName(40, QChar(u'Ш'));
        h.document.Edit("name", [&](TProject& p) { p.Cycles().Cycles(0)->SetName(longName); });
        const int wide = h.page->Tree().columnWidth(1);
        QVERIFY(wide > narrow);
        // The width is forced back by hand, so the next check can tell whether the page measured
        // the column again.
        h.page->Tree().setColumnWidth(1, narrow);
        h.document.Edit("system", [](TProject& p) { p.SetSystemID(7); });
        QCOMPARE(h.page->Tree().columnWidth(1), narrow);  // no plan text changed
        // Renaming the plan triggers a new measurement, and the width comes back to wide because
        // the long cycle name still sets it.
        h.document.Edit("plan", [](TProject& p) { p.Plans().DayPlans(0)->SetName("Будни"); });
        QCOMPARE(h.page->Tree().columnWidth(1), wide);
    }

    // Entries at 06:00, 12:00 and 18:00. Each picker runs from one minute after the previous entry
    // to one minute before the next. The first entry starts at 00:00 and the last ends at 23:59.
    // For entry 1 that gives 06:01 to 17:59.
    void timePickerIsBoundedByTheNeighboursAndSwitchesTheEntry() {
        TDayHarness h;
        h.document.Edit("setup", [](TProject& p) {
            TDayPlan& plan = *p.Plans().DayPlans(0);
            plan.Entries(0)->SetTime(At(6, 0));
            plan.AddEntryAfter(0)->SetTime(At(12, 0));
            plan.AddEntryAfter(1)->SetTime(At(18, 0));
        });
        const struct {
            int entry;
            QTime min;
            QTime max;
        } bounds[] = {{0, QTime(0, 0), QTime(11, 59)},
                      {1, QTime(6, 1), QTime(17, 59)},
                      {2, QTime(12, 1), QTime(23, 59)}};
        for (const auto& b : bounds) {
            h.Click({0, b.entry}, 0);
            TTimePicker* picker = h.page->OpenTimePicker();
            QVERIFY(picker);
            QCOMPARE(picker->TimeField().minimumTime(), b.min);
            QCOMPARE(picker->TimeField().maximumTime(), b.max);
            // All three entries are switched on, so each picker opens with its switch checked.
            QVERIFY(picker->Switch().isChecked());
        }
        // No new click comes first, so this is the picker of the last entry clicked, entry 2.
        TTimePicker* picker = h.page->OpenTimePicker();
        picker->Switch().setChecked(false);
        picker->TimeField().setTime(QTime(19, 30));
        const TDayPlanItem& last = *h.Project().Plans().DayPlans(0)->Entries(2);
        QVERIFY(!last.Enabled());
        QCOMPARE(OleDateTime::ToTime(last.Time()), QTime(19, 30));
        // Switched off at 19:30, the entry shows only "#30".
        QCOMPARE(h.page->Look({0, 2}, 0).text, QString("#30"));
        // One editor, one undo step.
        h.editors.CloseCellEditor();
        // The editor is closed first so its changes form one step, and a single undo takes the
        // time back to 18:00.
        h.document.Undo();
        QCOMPARE(OleDateTime::ToTime(h.Project().Plans().DayPlans(0)->Entries(2)->Time()),
                 QTime(18, 0));
    }

    // Entries 1 and 2 are both at 23:58. Entry 2's lower bound is 23:58 itself, not 23:59, and
    // entry 1's upper bound is 23:58. Either entry can therefore keep its own time.
    void pickerOfASecondEntryAtTheSameMinuteOffersItsOwnTime() {
        TDayHarness h;
        h.document.Edit("setup", [](TProject& p) {
            TDayPlan& plan = *p.Plans().DayPlans(0);
            plan.AddEntryAfter(0)->SetTime(At(23, 58));
            plan.AddEntryAfter(1)->SetTime(At(23, 58));
        });
        h.Click({0, 2}, 0);
        // Calling OpenTimePicker again returns the picker already open for the clicked entry.
        QCOMPARE(h.page->OpenTimePicker()->TimeField().minimumTime(), QTime(23, 58));
        QCOMPARE(h.page->OpenTimePicker()->TimeField().maximumTime(), QTime(23, 59));
        h.Click({0, 1}, 0);
        QCOMPARE(h.page->OpenTimePicker()->TimeField().maximumTime(), QTime(23, 58));
    }

    // A picker left open while an entry is added after its entry cannot pass the new neighbour.
    void pickerOpenedBeforeAnAddCannotPassTheNewEntry() {
        // Entry 0 is the only entry here, so its picker first reaches 23:59.
        TDayHarness h;
        h.Click({0, 0}, 0);
        // A QPointer becomes null if the picker is deleted, which lets the later write be skipped
        // safely.
        QPointer<TTimePicker> picker = h.page->OpenTimePicker();
        QCOMPARE(picker->TimeField().maximumTime(), QTime(23, 59));
        // Adding an entry closes the open picker, which the next check expects.
        h.page->PlusExecute();  // an entry at 01:00 after it
        QVERIFY(h.editors.Editor() == nullptr);
        if (picker) picker->TimeField().setTime(QTime(5, 0));
        TDayPlan& plan = *h.Project().Plans().DayPlans(0);
        // The plan time is still 00:00, so nothing written through the old picker changed the
        // entry.
        QCOMPARE(OleDateTime::ToTime(plan.Entries(0)->Time()), QTime(0, 0));
        // Even a direct model call for 05:00 is expected to stop at 00:59, one minute before the
        // new 01:00 entry.
        plan.SetEntryTime(0, At(5, 0), true);
        QCOMPARE(OleDateTime::ToTime(plan.Entries(0)->Time()), QTime(0, 59));
    }

    // The menu lists the two built-in cycles first, then each project cycle as "name (#index+1)",
    // with the entry's current cycle checked.
    void cyclesMenuOffersTheBuiltInsAndTheListWithTheCurrentChecked() {
        TDayHarness h;
        h.document.Edit("setup",
                        [](TProject& p) { p.NewCycle()->SetName(QStringLiteral("Утро")); });
        h.Click({0, 0}, 1);
        QMenu* menu = h.page->OpenMenu();
        QVERIFY(menu);
        QCOMPARE(Captions(menu), (QStringList{"ЖМ", "ОС", "Утро (#1)"}));
        QCOMPARE(Checked(menu), QString("ОС"));
        // Choosing "Утро" moves the use from ОС to cycle 0, and both use counts follow.
        menu->actions()[2]->trigger();
        TProject& p = h.Project();
        QCOMPARE(p.Plans().DayPlans(0)->Entries(0)->Cycle(), p.Cycles().Cycles(0));
        QCOMPARE(p.Cycles().Cycles(0)->UseCount(), 1);
        QCOMPARE(p.Cycles().OSCycle().UseCount(), 0);
    }

    void addAndRemoveKeepTreeAndModelInStep() {
        TDayHarness h;
        TPlans& plans = h.Project().Plans();
        // Checks that every plan's row count matches its entry count. It also checks that the
        // selection indices equal the focused path, where QList::value gives -1 for a level the
        // path lacks.
        auto inStep = [&] {
            QCOMPARE(h.Rows(), h.Project().Plans().DayPlanCount());
            for (int i = 0; i < h.Project().Plans().DayPlanCount(); ++i)
                QCOMPARE(h.Rows({i}), h.Project().Plans().DayPlans(i)->Count());
            const TTreePath focused = h.Focused();
            QCOMPARE(h.selection.DayPlan, focused.value(0, -1));
            QCOMPARE(h.selection.DayPlanEntry, focused.value(1, -1));
        };
        // Nothing focused: add makes a plan, expanded and focused.
        h.page->PlusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1}));
        QVERIFY(h.page->Tree().isExpanded(h.page->Tree().Model().IndexOf({1})));
        inStep();
        // A plan focused: another plan.
        h.page->PlusExecute();
        QCOMPARE(h.Focused(), (TTreePath{2}));
        inStep();
        // An entry focused: an entry after it.
        h.Focus({1, 0});
        // Two adds after entry 0 at 00:00 give 01:00 and then 02:00, each one hour after the entry
        // it follows.
        h.page->PlusExecute();
        h.page->PlusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1, 2}));
        QCOMPARE(OleDateTime::ToTime(plans.DayPlans(1)->Entries(2)->Time()), QTime(2, 0));
        inStep();
        // Removing goes to the next sibling, else the previous one, else the parent.
        h.Focus({1, 1});
        // The next sibling, the 02:00 entry, moves into index 1 and keeps the focus.
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1, 1}));
        QCOMPARE(OleDateTime::ToTime(plans.DayPlans(1)->Entries(1)->Time()), QTime(2, 0));
        inStep();
        // Entry 1 is now the last, so the focus falls back to the previous sibling.
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1, 0}));
        inStep();
        h.Focus({2});
        // Plan 2 is the last plan, so the focus moves to plan 1.
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1}));
        inStep();
        h.Focus({0});
        // The page refuses to remove a plan that is in use, so the count stays 2.
        h.page->MinusExecute();  // used by the week plan: nothing goes
        QCOMPARE(h.Project().Plans().DayPlanCount(), 2);
        h.Focus({1});
        // After removing plan 1 only plan 0 is left, and the focus moves to it.
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{0}));
        inStep();
    }

    void collapsingThePlanOfTheFocusedEntryClosesTheNameBox() {
        TDayHarness h;
        // A click on a plan's name column opens an edit box.
        h.Click({0}, 1);
        QVERIFY(qobject_cast<TqmEditBox*>(h.editors.Editor()));
        h.Focus({0, 0});
        QCOMPARE(h.selection.DayPlanEntry, 0);
        // Collapsing the plan hides the focused entry. The focus moves up to the plan, the
        // selected entry becomes -1 and the name box closes.
        h.page->Tree().collapse(h.page->Tree().Model().IndexOf({0}));
        QVERIFY(h.editors.Editor() == nullptr);
        QCOMPARE(h.Focused(), (TTreePath{0}));
        QCOMPARE(h.selection.DayPlanEntry, -1);
    }

    void nameBoxRenamesThePlanInOneStep() {
        TDayHarness h;
        h.Click({0}, 1);
        auto* box = qobject_cast<TqmEditBox*>(h.editors.Editor());
        QVERIFY(box);
        box->Edit()->selectAll();
        // Two separate inserts still leave a single undo step, so the box merges its typing into
        // one edit.
        box->Edit()->insert(QStringLiteral("Буд"));
        box->Edit()->insert(QStringLiteral("ни"));
        QCOMPARE(h.Project().Plans().DayPlans(0)->Name(), QString("Будни"));
        QCOMPARE(h.document.UndoStack().count(), 1);
    }

    // After undo the focus is the node the selection names, or its plan when it is gone; a new
    // project starts with nothing selected and nothing focused.
    void rebuildFocusesTheSelectedNode() {
        TDayHarness h;
        h.Focus({0, 0});
        // An add with an entry focused focuses the new entry at {0, 1}.
        h.page->PlusExecute();
        QCOMPARE(h.Focused(), (TTreePath{0, 1}));
        h.document.Edit("rename", [](TProject& p) { p.Plans().DayPlans(0)->SetName("Будни"); });
        // Undoing a rename that did not touch the focused entry leaves the focus on it.
        h.document.Undo();
        QCOMPARE(h.Focused(), (TTreePath{0, 1}));
        // Undoing the add removes entry 1, so the focus falls back to its plan and the selected
        // entry is -1.
        h.document.Undo();
        QCOMPARE(h.Rows({0}), 1);
        QCOMPARE(h.Focused(), (TTreePath{0}));
        QCOMPARE(h.selection.DayPlan, 0);
        QCOMPARE(h.selection.DayPlanEntry, -1);
        // Redo brings the entry back but does not move the focus to it.
        h.document.Redo();
        QCOMPARE(h.Focused(), (TTreePath{0}));
        QCOMPARE(h.Rows({0}), 2);

        h.document.NewProject();
        // After NewProject the selection is reset and SelectionChanged is called again, so the
        // page drops its focus.
        h.selection.Reset(h.Project());
        h.page->SelectionChanged();
        QCOMPARE(h.Focused(), TTreePath());
        QCOMPARE(h.selection.DayPlan, -1);
        QCOMPARE(h.Rows({0}), 1);
    }

    void weekAndYearCellsShowDaysDatesAndPlans() {
        TWeekHarness w;
        w.document.Edit("setup", [](TProject& p) {
            // Week plan 0 gets entries on Monday and Saturday. A second week plan is made, and a
            // year entry after entry 0 runs it.
            WeekOn(p, {0, 5});
            p.Plans().NewWeekPlan();
            p.Plans().YearPlan().AddEntryAfter(0)->SetWeekPlan(p.Plans().WeekPlans(1));
        });
        const struct {
            TTreePath node;
            int column;
            QString text;
            int image;
            QColor textColour;
        } cells[] = {
            {{0}, 0, "1", AnchorImages::Used, Qt::black},
            {{0}, 1, "Новый недельный план (#1)", AnchorImages::WeekPlan, Qt::black},
            {{0, 0}, 0, "Пн", -1, Qt::black},
            {{0, 1}, 0, "Сб", -1, Qt::red},
            {{0, 1}, 1, "Новый суточный план (#1)", AnchorImages::DayPlan, Qt::black},
        };
        // Saturday's text is red and Monday's is black. Each day cell is checked for text, image
        // and text colour.
        for (const auto& c : cells) {
            const TPlanCellLook look = w.page->Look(c.node, c.column);
            QCOMPARE(look.text, c.text);
            QCOMPARE(look.image, c.image);
            QCOMPARE(look.textColour, c.textColour);
        }
        QCOMPARE(w.page->Look({0, 0}, 0).colour, kLightYellow);

        // A second harness with its own document, so the year page sees none of the week setup.
        TYearHarness y;
        y.document.Edit("setup", [](TProject& p) {
            p.Plans().NewWeekPlan()->SetName(QStringLiteral("Лето"));
            p.Plans().YearPlan().AddEntryAfter(0)->SetWeekPlan(p.Plans().WeekPlans(1));
        });
        QCOMPARE(y.Rows(), 2);
        QCOMPARE(y.page->Look({0}, 0).text, QString("01.01"));
        // The added year entry falls one day after 01.01, and dates are shown as day.month.
        QCOMPARE(y.page->Look({1}, 0).text, QString("02.01"));
        QCOMPARE(y.page->Look({1}, 1).text, QString("Лето (#2)"));
        QCOMPARE(y.page->Look({1}, 1).image, int(AnchorImages::WeekPlan));
        QCOMPARE(y.page->Look({1}, 1).colour, kLightPink);
    }

    // Entries on Monday, Wednesday and Saturday. Each menu offers the days from one after the
    // previous entry's day to one before the next. The first entry starts at Monday and the last
    // ends at Sunday. Entry 1's choices are therefore Tuesday to Friday.
    void weekdayMenuOffersTheDaysBetweenTheNeighbours() {
        TWeekHarness h;
        h.document.Edit("setup", [](TProject& p) { WeekOn(p, {0, 2, 5}); });
        const struct {
            int entry;
            QStringList days;
            QString checked;
        } menus[] = {{0, {"Пн", "Вт"}, "Пн"},
                     {1, {"Вт", "Ср", "Чт", "Пт"}, "Ср"},
                     {2, {"Чт", "Пт", "Сб", "Вс"}, "Сб"}};
        for (const auto& m : menus) {
            h.Click({0, m.entry}, 0);
            QCOMPARE(Captions(h.page->OpenMenu()), m.days);
            QCOMPARE(Checked(h.page->OpenMenu()), m.checked);
        }
        // The last choice on entry 2's menu is Sunday, stored as day 6 counting from Monday as 0.
        h.page->OpenMenu()->actions().last()->trigger();
        QCOMPARE(h.Project().Plans().WeekPlans(0)->Entries(2)->Day(), 6);
        // The add command on Пн inserts Вт.
        h.Focus({0, 0});
        // The new entry takes the day after Monday, which is Tuesday, and the plan grows to four
        // rows.
        h.page->PlusExecute();
        QCOMPARE(h.Focused(), (TTreePath{0, 1}));
        QCOMPARE(h.page->Look({0, 1}, 0).text, QString("Вт"));
        QCOMPARE(h.Rows({0}), 4);
    }

    void dayPlanAndWeekPlanMenusChooseTheTarget() {
        TWeekHarness w;
        w.document.Edit("setup", [](TProject& p) {
            p.Plans().NewDayPlan(p.Cycles().OSCycle())->SetName(QStringLiteral("Выходной"));
        });
        // The day-plan column lists every day plan as "name (#index+1)" and checks the one the
        // entry uses.
        w.Click({0, 0}, 1);
        QCOMPARE(Captions(w.page->OpenMenu()),
                 (QStringList{"Новый суточный план (#1)", "Выходной (#2)"}));
        QCOMPARE(Checked(w.page->OpenMenu()), QString("Новый суточный план (#1)"));
        w.page->OpenMenu()->actions()[1]->trigger();
        TPlans& plans = w.Project().Plans();
        QCOMPARE(plans.WeekPlans(0)->Entries(0)->DayPlan(), plans.DayPlans(1));
        // The old day plan loses its only use when the entry switches to plan 1.
        QCOMPARE(plans.DayPlans(0)->UseCount(), 0);

        TYearHarness y;
        y.document.Edit("setup", [](TProject& p) { p.Plans().NewWeekPlan(); });
        y.Click({0}, 1);
        // The year entry's menu lists both week plans.
        QCOMPARE(Captions(y.page->OpenMenu()).size(), 2);
        y.page->OpenMenu()->actions()[1]->trigger();
        QCOMPARE(y.Project().Plans().YearPlan().Entries(0)->WeekPlan(),
                 y.Project().Plans().WeekPlans(1));
    }

    void weekTreeAndModelStayInStep() {
        TWeekHarness h;
        // With nothing focused, an add makes a new week plan and focuses it.
        h.page->PlusExecute();  // nothing focused: a week plan
        QCOMPARE(h.Rows(), 2);
        QCOMPARE(h.Focused(), (TTreePath{1}));
        h.Focus({1, 0});
        h.page->PlusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1, 1}));
        QCOMPARE(h.Rows({1}), 2);
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1, 0}));
        QCOMPARE(h.Rows({1}), 1);
        h.Focus({1});
        // Removing week plan 1 leaves plan 0, which is focused, and no entry is selected.
        h.page->MinusExecute();
        QCOMPARE(h.Rows(), 1);
        QCOMPARE(h.Focused(), (TTreePath{0}));
        QCOMPARE(h.selection.WeekPlan, 0);
        QCOMPARE(h.selection.WeekPlanEntry, -1);
    }

    // Entry 0 is on 1 January 2000, and two entries follow on 1 March and 1 June. Bounds run from
    // the day after the previous entry to the day before the next, inside the plan year. Entry 0's
    // upper bound is 29 February because 2000 is a leap year.
    void datePickerIsBoundedByTheNeighboursWithinThePlanYear() {
        TYearHarness h;
        h.document.Edit("setup", [](TProject& p) {
            TYearPlan& plan = p.Plans().YearPlan();
            plan.AddEntryAfter(0)->SetDate(OleDateTime::FromDate(QDate(2000, 3, 1)));
            plan.AddEntryAfter(1)->SetDate(OleDateTime::FromDate(QDate(2000, 6, 1)));
        });
        const struct {
            int entry;
            QDate min;
            QDate max;
        } bounds[] = {{0, QDate(2000, 1, 1), QDate(2000, 2, 29)},
                      {1, QDate(2000, 1, 2), QDate(2000, 5, 31)},
                      {2, QDate(2000, 3, 2), QDate(2000, 12, 31)}};
        for (const auto& b : bounds) {
            h.Click({b.entry}, 0);
            QDateEdit* picker = h.page->OpenDatePicker();
            QVERIFY(picker);
            QCOMPARE(picker->minimumDate(), b.min);
            QCOMPARE(picker->maximumDate(), b.max);
        }
        // Setting the date in the picker writes it straight to the model entry.
        h.page->OpenDatePicker()->setDate(QDate(2000, 7, 4));
        QCOMPARE(Date(h.Project().Plans().YearPlan(), 2), QDate(2000, 7, 4));
    }

    void yearTreeAndModelStayInStep() {
        TYearHarness h;
        // A year plan only adds an entry after the focused one, so with nothing focused nothing is
        // added.
        h.page->PlusExecute();  // nothing focused: nothing to add after
        QCOMPARE(h.Rows(), 1);
        h.Focus({0});
        // Each add puts the new entry one day after the focused one, giving 02.01 and then 03.01.
        h.page->PlusExecute();
        h.page->PlusExecute();
        const TYearPlan& plan = h.Project().Plans().YearPlan();
        QCOMPARE(h.Rows(), 3);
        QCOMPARE(h.Focused(), (TTreePath{2}));
        QCOMPARE(Date(plan, 2), QDate(2000, 1, 3));
        h.Focus({1});
        // The following entry, 3 January, moves into index 1 and takes the focus.
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{1}));
        QCOMPARE(Date(plan, 1), QDate(2000, 1, 3));
        // Index 1 is now the last entry, so the focus moves back to entry 0.
        h.page->MinusExecute();
        QCOMPARE(h.Focused(), (TTreePath{0}));
        QCOMPARE(h.selection.YearPlanEntry, 0);
        QCOMPARE(h.Rows(), 1);
        // The undo brings back one entry and leaves the focus on entry 0.
        h.document.Undo();
        QCOMPARE(h.Rows(), 2);
        QCOMPARE(h.Focused(), (TTreePath{0}));
    }

    // The focused node is painted with the selected-cell look, the others plainly.
    void focusedEntryIsPaintedSelected() {
        TDayHarness h;
        h.document.Edit("setup", [](TProject& p) { p.Plans().DayPlans(0)->AddEntryAfter(0); });
        h.Focus({0, 1});
        const QImage picture = h.page->Tree().viewport()->grab().toImage();
        // The colour is sampled 4 pixels into each cell, clear of the grid lines and the focus
        // frame.
        const QPoint inside(4, 4);
        const QRect focused = h.page->Tree().visualRect(
            h.page->Tree().Model().IndexOf({0, 1}).siblingAtColumn(1));
        const QRect plain = h.page->Tree().visualRect(
            h.page->Tree().Model().IndexOf({0, 0}).siblingAtColumn(1));
        QCOMPARE(picture.pixelColor(focused.topLeft() + inside), Desaturate(kLightYellow));
        QCOMPARE(picture.pixelColor(plain.topLeft() + inside), kLightYellow);
        // This guards the two comparisons above from passing only because both colours are the
        // same.
        QVERIFY(Desaturate(kLightYellow) != kLightYellow);
        // Every row of a plan tree is 19 pixels high, whatever the font.
        QCOMPARE(focused.height(), 19);
        QCOMPARE(plain.height(), 19);
    }
};

// Creates the application and runs every private slot in order.
QTEST_MAIN(PlanPagesTest)
#include "PlanPagesTest.moc"
