/*
 * Shows the project's day plans as a two-level tree on top of TPlanTreePage. A path of one index
 * is a plan, and a path of two is an entry within that plan. Look paints each cell from the
 * project as it stands now, and ClickCell opens the editor that matches the clicked cell. Every
 * change, including those from Plus and Minus, goes through Context().Document.Edit with a lambda
 * that finds the plan and entry again by index inside the edited project. The selection is kept in
 * Context().Selection as DayPlan and DayPlanEntry, and SelectedPath and SelectPath convert it to
 * and from tree paths.
 */
#include "editor/pages/DayPlansPage.h"

#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/PlanTexts.h"
#include "editor/pages/TimePicker.h"
#include "model/OleDateTime.h"
#include "model/Project.h"

#include <QMenu>

namespace {

using PlanTexts::NumberedName;

// The cycle of an entry as its cell and the menu show it.
struct TCycleLook {
    QString text;
    int image;
};

// The JM and OS cycles are matched by address and show their bare names. Any other cycle is looked
// up by position and numbered from one, so the cycle at index 2 shows as NumberedName(name, 3). A
// cycle that IndexOf does not find (index below zero) gives empty text and image -1.
TCycleLook CycleLook(const TCycles& cycles, const TCycle* cycle) {
    if (cycle == &cycles.JMCycle()) return {cycle->Name(), AnchorImages::YellowFlashingCycle};
    if (cycle == &cycles.OSCycle()) return {cycle->Name(), AnchorImages::LampsOffCycle};
    const int index = cycles.IndexOf(cycle);
    if (index < 0) return {QString(), -1};
    return {NumberedName(cycle->Name(), index + 1), AnchorImages::Cycle};
}

// The menu's choice: the ЖМ cycle, the ОС cycle or a cycle of the list, by position.
constexpr int kJMChoice = -2;
constexpr int kOSChoice = -1;

// Resolves a choice against whichever TCycles it is given, so an edit lambda can resolve it again
// inside the edited project instead of holding a cycle pointer. A position at or past CycleCount
// gives nullptr.
TCycle* ChosenCycle(TCycles& cycles, int choice) {
    if (choice == kJMChoice) return &cycles.JMCycle();
    if (choice == kOSChoice) return &cycles.OSCycle();
    return choice < cycles.CycleCount() ? cycles.Cycles(choice) : nullptr;
}

// An enabled entry shows its full time as hh:mm. A disabled one shows "#" followed by the minutes
// only, so 07:05 disabled becomes "#05".
QString EntryTimeText(const TDayPlanItem& entry) {
    const QTime time = OleDateTime::ToTime(entry.Time());
    return entry.Enabled() ? time.toString(QStringLiteral("hh:mm"))
                           : QStringLiteral("#") + time.toString(QStringLiteral("mm"));
}

}  // namespace

// The tree has two columns, time and cycle, with starting widths of 70 and 200.
TDayPlansPage::TDayPlansPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : TPlanTreePage(index, context, {QStringLiteral("Время"), QStringLiteral("Цикл")}, {70, 200},
                    parent) {
    Tree().setObjectName(QStringLiteral("vtDayPlans"));
}

// The tree's shape comes from PlanChildCount, which gets the plan count for the root and a
// callback that returns a given plan's entry count.
int TDayPlansPage::ChildCount(const TTreePath& parent) const {
    const TPlans& plans = Project().Plans();
    return PlanChildCount(parent, plans.DayPlanCount(),
                          [&plans](int plan) { return plans.DayPlans(plan)->Count(); });
}

// NodeOf builds the path from the two stored indexes; SelectPath reverses this through StoreNode,
// writing back into the same two selection fields.
TTreePath TDayPlansPage::SelectedPath() const {
    return NodeOf(Context().Selection.DayPlan, Context().Selection.DayPlanEntry);
}

void TDayPlansPage::SelectPath(const TTreePath& node) {
    StoreNode(node, Context().Selection.DayPlan, Context().Selection.DayPlanEntry);
}

// node[0] picks the plan on both levels. On a plan row, column 0 is the plan's number cell and
// column 1 its name, numbered from one, on light pink. Entry rows are drawn on light yellow.
TPlanCellLook TDayPlansPage::Look(const TTreePath& node, int column) const {
    const TProject& project = Project();
    const TDayPlan& plan = *project.Plans().DayPlans(node[0]);
    if (node.size() == 1) {
        if (column == 0) return PlanNumberLook(node[0], plan);
        return {kLightPink, NumberedName(plan.Name(), node[0] + 1)};
    }
    const TDayPlanItem& entry = *plan.Entries(node[1]);
    if (column == 0) return {kLightYellow, EntryTimeText(entry)};
    // The cycle cell takes both its text and its picture from CycleLook, the same source the
    // cycles menu uses.
    const TCycleLook cycle = CycleLook(project.Cycles(), entry.Cycle());
    return {kLightYellow, cycle.text, cycle.image};
}

// Only the plan's name column and the two entry columns react to a click; a click on a plan's
// column 0 does nothing. The rename lambda captures the plan index rather than a pointer, so it
// applies to the project the document edits.
void TDayPlansPage::ClickCell(const TTreePath& node, int column) {
    const int plan = node[0];
    if (node.size() == 1) {
        if (column == 1)
            OpenNameBox(node, column, Project().Plans().DayPlans(plan)->Name(),
                        [plan](TProject& p, const QString& name) {
                            p.Plans().DayPlans(plan)->SetName(name);
                        });
        return;
    }
    if (column == 0)
        OpenTimePicker(plan, node[1]);
    else
        PopupCycles(plan, node[1]);
}

// qobject_cast returns nullptr when no editor is open or when the open editor is some other kind.
TTimePicker* TDayPlansPage::OpenTimePicker() const {
    return qobject_cast<TTimePicker*>(Context().CellEditors.Editor());
}

void TDayPlansPage::OpenTimePicker(int plan, int entry) {
    const TDayPlan& dayPlan = *Project().Plans().DayPlans(plan);
    const TDayPlanItem& item = *dayPlan.Entries(entry);
    auto* picker = new TTimePicker(Tree().viewport());
    // The picker is bounded by the plan's MinTime and MaxTime for this entry and starts at the
    // entry's current time and enabled state.
    picker->SetRange(OleDateTime::ToTime(dayPlan.MinTime(entry)),
                     OleDateTime::ToTime(dayPlan.MaxTime(entry)));
    picker->SetTime(OleDateTime::ToTime(item.Time()));
    picker->SetSwitchedOn(item.Enabled());
    // The same key goes to the editor host and to every Edit below. The handler checks IsOpen(key)
    // to drop changes once this picker is no longer the open editor.
    const int key = Context().Document.NewMergeKey();
    Context().CellEditors.Open(picker, PickerRect({plan, entry}, 0, *picker), key);
    connect(picker, &TTimePicker::Change, this, [this, picker, key, plan, entry] {
        if (!Context().CellEditors.IsOpen(key)) return;
        // The time and the on flag are read at once and captured by value, so the edit lambda
        // never reaches back into the picker.
        const double time = OleDateTime::FromTime(picker->Time());
        const bool on = picker->SwitchedOn();
        Context().Document.Edit(
            PlanTexts::EntryTimeStep(),
            [=](TProject& p) { p.Plans().DayPlans(plan)->SetEntryTime(entry, time, on); }, key);
    });
}

// The menu lists the JM cycle, then the OS cycle, then every cycle of the list in order. The
// entry's current cycle is ticked by pointer comparison.
void TDayPlansPage::PopupCycles(int plan, int entry) {
    TCycles& cycles = Project().Cycles();
    const TCycle* current = Project().Plans().DayPlans(plan)->Entries(entry)->Cycle();
    QMenu* menu = NewCellMenu();
    menu->setObjectName(QStringLiteral("PopupCycles"));
    auto addChoice = [&](int choice) {
        const TCycle* cycle = ChosenCycle(cycles, choice);
        const TCycleLook look = CycleLook(cycles, cycle);
        // Each menu action captures the choice number, not the cycle pointer. ChosenCycle resolves
        // that number inside the edited project when the action runs.
        AddMenuItem(menu, look.text, look.image, cycle == current, [this, plan, entry, choice] {
            Context().Document.Edit(PlanTexts::EntryCycleStep(), [=](TProject& p) {
                p.Plans().DayPlans(plan)->Entries(entry)->SetCycle(ChosenCycle(p.Cycles(), choice));
            });
        });
    };
    addChoice(kJMChoice);
    addChoice(kOSChoice);
    for (int i = 0; i < cycles.CycleCount(); ++i) addChoice(i);
    PopupAtCell(menu, {plan, entry}, 1);
}

void TDayPlansPage::PlusExecute() {
    const TEditorSelection& s = Context().Selection;
    const int plan = s.DayPlan;
    const int entry = s.DayPlanEntry;
    // When either selected index is below zero, a new plan is appended, made with the project's OS
    // cycle, and it takes focus as the last plan. Otherwise a new entry is added after the
    // selected one and takes focus at entry + 1.
    if (plan < 0 || entry < 0) {
        Context().Document.Edit(PlanTexts::NewDayPlanStep(),
                                [](TProject& p) { p.Plans().NewDayPlan(p.Cycles().OSCycle()); });
        FocusNode({Project().Plans().DayPlanCount() - 1});
        return;
    }
    Context().Document.Edit(PlanTexts::NewEntryStep(), [plan, entry](TProject& p) {
        p.Plans().DayPlans(plan)->AddEntryAfter(entry);
    });
    FocusNode({plan, entry + 1});
}

// A one-element path deletes the whole plan, and a longer path deletes the entry. RemoveNode
// receives the step's text and a lambda that deletes by index.
void TDayPlansPage::MinusExecute() {
    const TTreePath node = SelectedPath();
    if (node.size() == 1)
        RemoveNode(node, PlanTexts::DeletePlanStep(),
                   [plan = node[0]](TProject& p) { p.Plans().DeleteDayPlan(plan); });
    else
        RemoveNode(node, PlanTexts::DeleteEntryStep(),
                   [node](TProject& p) { p.Plans().DayPlans(node[0])->DeleteItem(node[1]); });
}
