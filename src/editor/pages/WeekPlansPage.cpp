/*
 * Shows the week plans as a two-level tree, with a top node per week plan and a child node per
 * entry, all read from Project().Plans(). The selection lives in Context().Selection.WeekPlan and
 * WeekPlanEntry, and SelectedPath and SelectPath turn it into a tree path and back. Look gives
 * each cell its colour, text and image. ClickCell either opens the in-place name box or pops up
 * one of two menus, and each menu item commits through Context().Document.Edit under a PlanTexts
 * step label. PlusExecute and MinusExecute change the plans or entries through the same Edit and
 * then move the tree's focus.
 */
#include "editor/pages/WeekPlansPage.h"

#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/PlanTexts.h"
#include "model/Project.h"

namespace {

using PlanTexts::NumberedName;

// Days numbered kSaturday or higher are drawn red and lower ones black, so day 6 is red and day 4
// is black.
constexpr int kSaturday = 5;

QColor WeekdayColour(int day) {
    return day >= kSaturday ? QColor(Qt::red) : QColor(Qt::black);
}

}  // namespace

TWeekPlansPage::TWeekPlansPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : TPlanTreePage(index, context, {QStringLiteral("ДН"), QStringLiteral("План")}, {55, 200},
                    parent) {
    Tree().setObjectName(QStringLiteral("vtWeekPlans"));
}

// PlanChildCount gets the number of plans, plus a callback that counts the entries of the plan
// under a given top node.
int TWeekPlansPage::ChildCount(const TTreePath& parent) const {
    const TPlans& plans = Project().Plans();
    return PlanChildCount(parent, plans.WeekPlanCount(),
                          [&plans](int plan) { return plans.WeekPlans(plan)->Count(); });
}

TTreePath TWeekPlansPage::SelectedPath() const {
    return NodeOf(Context().Selection.WeekPlan, Context().Selection.WeekPlanEntry);
}

void TWeekPlansPage::SelectPath(const TTreePath& node) {
    StoreNode(node, Context().Selection.WeekPlan, Context().Selection.WeekPlanEntry);
}

// node[0] is the plan index and node[1] the entry index, when present. A plan row's name carries
// its one-based number, so plan 2 shows as number 3. An entry's day plan is found by pointer with
// IndexOfDayPlan, and a negative result leaves the cell blank.
TPlanCellLook TWeekPlansPage::Look(const TTreePath& node, int column) const {
    const TPlans& plans = Project().Plans();
    const TWeekPlan& plan = *plans.WeekPlans(node[0]);
    if (node.size() == 1) {
        if (column == 0) return PlanNumberLook(node[0], plan);
        return {kLightPink, NumberedName(plan.Name(), node[0] + 1), AnchorImages::WeekPlan};
    }
    const TWeekPlanItem& entry = *plan.Entries(node[1]);
    if (column == 0)
        return {kLightYellow, WeekdayName(entry.Day()), -1, WeekdayColour(entry.Day())};
    const int dayPlan = plans.IndexOfDayPlan(entry.DayPlan());
    if (dayPlan < 0) return {kLightYellow, QString()};
    return {kLightYellow, NumberedName(entry.DayPlan()->Name(), dayPlan + 1),
            AnchorImages::DayPlan};
}

// On a plan row only the name column (1) reacts. The name lambda captures the plan index and
// writes into the project it is handed, not into the one read here.
void TWeekPlansPage::ClickCell(const TTreePath& node, int column) {
    const int plan = node[0];
    if (node.size() == 1) {
        if (column == 1)
            OpenNameBox(node, column, Project().Plans().WeekPlans(plan)->Name(),
                        [plan](TProject& p, const QString& name) {
                            p.Plans().WeekPlans(plan)->SetName(name);
                        });
        return;
    }
    if (column == 0)
        PopupWeekDays(plan, node[1]);
    else
        PopupDayPlans(plan, node[1]);
}

void TWeekPlansPage::PopupWeekDays(int plan, int entry) {
    const TWeekPlan& weekPlan = *Project().Plans().WeekPlans(plan);
    const int current = weekPlan.Entries(entry)->Day();
    QMenu* menu = NewCellMenu();
    menu->setObjectName(QStringLiteral("PopupWeekDays"));
    // Only the days from FirstDay to LastDay of this entry are offered, and the entry's current
    // day gets the check mark.
    for (int day = weekPlan.FirstDay(entry); day <= weekPlan.LastDay(entry); ++day)
        AddMenuItem(menu, WeekdayName(day), -1, day == current, [this, plan, entry, day] {
            // plan, entry and day are captured by value, so the change holds no reference into the
            // menu or the page.
            Context().Document.Edit(PlanTexts::EntryDayStep(), [=](TProject& p) {
                p.Plans().WeekPlans(plan)->SetEntryDay(entry, day);
            });
        });
    PopupAtCell(menu, {plan, entry}, 0);
}

void TWeekPlansPage::PopupDayPlans(int plan, int entry) {
    const TPlans& plans = Project().Plans();
    const TDayPlan* current = plans.WeekPlans(plan)->Entries(entry)->DayPlan();
    QMenu* menu = NewCellMenu();
    menu->setObjectName(QStringLiteral("PopupDayPlans"));
    for (int i = 0; i < plans.DayPlanCount(); ++i)
        AddMenuItem(menu, NumberedName(plans.DayPlans(i)->Name(), i + 1), AnchorImages::DayPlan,
                    plans.DayPlans(i) == current, [this, plan, entry, i] {
                        Context().Document.Edit(PlanTexts::EntryDayPlanStep(), [=](TProject& p) {
                            TPlans& all = p.Plans();
                            // i was fixed when the menu was built. If the project holds fewer day
                            // plans by the time the edit runs, nothing is set.
                            if (i < all.DayPlanCount())
                                all.WeekPlans(plan)->Entries(entry)->SetDayPlan(all.DayPlans(i));
                        });
                    });
    PopupAtCell(menu, {plan, entry}, 1);
}

// If no plan or no entry is selected, a new week plan is appended. Otherwise a new entry goes in
// after the selected one, so with entry 2 selected the new one is entry 3 and gets the focus.
void TWeekPlansPage::PlusExecute() {
    const TEditorSelection& s = Context().Selection;
    const int plan = s.WeekPlan;
    const int entry = s.WeekPlanEntry;
    if (plan < 0 || entry < 0) {
        Context().Document.Edit(PlanTexts::NewWeekPlanStep(),
                                [](TProject& p) { p.Plans().NewWeekPlan(); });
        // The count is read after the edit, so count minus one is the index of the plan just
        // appended.
        FocusNode({Project().Plans().WeekPlanCount() - 1});
        return;
    }
    Context().Document.Edit(PlanTexts::NewEntryStep(), [plan, entry](TProject& p) {
        p.Plans().WeekPlans(plan)->AddEntryAfter(entry);
    });
    FocusNode({plan, entry + 1});
}

// A one-element path removes the whole week plan. A longer path removes only that entry from its
// plan.
void TWeekPlansPage::MinusExecute() {
    const TTreePath node = SelectedPath();
    if (node.size() == 1)
        RemoveNode(node, PlanTexts::DeletePlanStep(),
                   [plan = node[0]](TProject& p) { p.Plans().DeleteWeekPlan(plan); });
    else
        RemoveNode(node, PlanTexts::DeleteEntryStep(),
                   [node](TProject& p) { p.Plans().WeekPlans(node[0])->DeleteItem(node[1]); });
}
