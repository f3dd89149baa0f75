/*
 * Shows the year plan's entries as a flat list without root decoration, with the selection kept in
 * Context().Selection.YearPlanEntry, where -1 means none. The date column is edited in a QDateEdit
 * hosted by Context().CellEditors, and the week-plan column in a popup menu. Every change goes
 * through Context().Document.Edit. Dates are stored as OLE-style doubles and converted with
 * OleDateTime for display and back when edited.
 */
#include "editor/pages/YearPlanPage.h"

#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/PlanTexts.h"
#include "model/OleDateTime.h"
#include "model/Project.h"

#include <QDateEdit>

TYearPlanPage::TYearPlanPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : TPlanTreePage(index, context, {QStringLiteral("Дата"), QStringLiteral("План")}, {55, 200},
                    parent) {
    Tree().setObjectName(QStringLiteral("vtYearPlan"));
    Tree().setRootIsDecorated(false);
}

int TYearPlanPage::ChildCount(const TTreePath& parent) const {
    // Only the root has children; each entry is a leaf.
    return parent.isEmpty() ? Project().Plans().YearPlan().Count() : 0;
}

TTreePath TYearPlanPage::SelectedPath() const {
    const int entry = Context().Selection.YearPlanEntry;
    return entry < 0 ? TTreePath() : TTreePath{entry};
}

void TYearPlanPage::SelectPath(const TTreePath& node) {
    // value(0, -1) yields -1 for an empty path, which clears the selection.
    Context().Selection.YearPlanEntry = node.value(0, -1);
}

TPlanCellLook TYearPlanPage::Look(const TTreePath& node, int column) const {
    const TPlans& plans = Project().Plans();
    const TYearPlanItem& entry = *plans.YearPlan().Entries(node[0]);
    if (column == 0)
        return {kLightPink, OleDateTime::ToDate(entry.Date()).toString(QStringLiteral("dd.MM"))};
    const int weekPlan = plans.IndexOfWeekPlan(entry.WeekPlan());
    if (weekPlan < 0) return {kLightPink, QString()};
    return {kLightPink, PlanTexts::NumberedName(entry.WeekPlan()->Name(), weekPlan + 1),
            AnchorImages::WeekPlan};
}

void TYearPlanPage::ClickCell(const TTreePath& node, int column) {
    // Any editor still open is closed before a new one or a menu opens.
    Context().CellEditors.CloseCellEditor();
    if (column == 0)
        OpenDatePicker(node[0]);
    else
        PopupWeekPlans(node[0]);
}

QDateEdit* TYearPlanPage::OpenDatePicker() const {
    return qobject_cast<QDateEdit*>(Context().CellEditors.Editor());
}

// The picker is limited to FirstDate..LastDate of this entry. A fresh merge key goes to the cell
// editor host and to every edit this picker makes.
void TYearPlanPage::OpenDatePicker(int entry) {
    const TYearPlan& plan = Project().Plans().YearPlan();
    auto* picker = new QDateEdit(Tree().viewport());
    picker->setDisplayFormat(QStringLiteral("dd.MM"));
    picker->setFrame(false);
    picker->setDateRange(OleDateTime::ToDate(plan.FirstDate(entry)),
                         OleDateTime::ToDate(plan.LastDate(entry)));
    picker->setDate(OleDateTime::ToDate(plan.Entries(entry)->Date()));
    const int key = Context().Document.NewMergeKey();
    Context().CellEditors.Open(picker, PickerRect({entry}, 0, *picker), key);
    connect(picker, &QDateEdit::dateChanged, this, [this, key, entry](const QDate& date) {
        // Dates that arrive once this key's editor is no longer open are ignored.
        if (!Context().CellEditors.IsOpen(key)) return;
        const double day = OleDateTime::FromDate(date);
        Context().Document.Edit(
            PlanTexts::EntryDateStep(),
            [=](TProject& p) { p.Plans().YearPlan().SetEntryDate(entry, day); }, key);
    });
}

void TYearPlanPage::PopupWeekPlans(int entry) {
    const TPlans& plans = Project().Plans();
    const TWeekPlan* current = plans.YearPlan().Entries(entry)->WeekPlan();
    QMenu* menu = NewCellMenu();
    menu->setObjectName(QStringLiteral("PopupWeekPlans"));
    for (int i = 0; i < plans.WeekPlanCount(); ++i)
        AddMenuItem(menu, PlanTexts::NumberedName(plans.WeekPlans(i)->Name(), i + 1),
                    AnchorImages::WeekPlan, plans.WeekPlans(i) == current, [this, entry, i] {
                        Context().Document.Edit(PlanTexts::EntryWeekPlanStep(), [=](TProject& p) {
                            TPlans& all = p.Plans();
                            // i was fixed when the menu was built. If the project now holds fewer
                            // week plans, the entry keeps its week plan.
                            if (i < all.WeekPlanCount())
                                all.YearPlan().Entries(entry)->SetWeekPlan(all.WeekPlans(i));
                        });
                    });
    PopupAtCell(menu, {entry}, 1);
}

void TYearPlanPage::PlusExecute() {
    const int entry = Context().Selection.YearPlanEntry;
    // With no entry selected, nothing is added.
    if (entry < 0) return;
    Context().Document.Edit(PlanTexts::NewEntryStep(),
                            [entry](TProject& p) { p.Plans().YearPlan().AddEntryAfter(entry); });
    FocusNode({entry + 1});
}

void TYearPlanPage::MinusExecute() {
    // The entry index is captured when Minus runs, so later selection changes do not move the
    // deletion.
    RemoveNode(SelectedPath(), PlanTexts::DeleteEntryStep(),
               [entry = Context().Selection.YearPlanEntry](TProject& p) {
                   p.Plans().YearPlan().DeleteItem(entry);
               });
}
