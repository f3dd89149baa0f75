#pragma once

#include "editor/pages/PlanTreePage.h"

class QDateEdit;

// The year plan page (vtYearPlan, shown only with the year plan in use): a node per entry of the
// year plan. An entry's date is edited in the date picker, between its neighbours within the
// plan year; its week plan is chosen from PopupWeekPlans.
class TYearPlanPage : public TPlanTreePage {
    Q_OBJECT

public:
    static constexpr TPageIndex kIndex = tsYearPlan;

    TYearPlanPage(TPageIndex index, TPageContext& context, QWidget* parent = nullptr);

    void PlusExecute() override;
    void MinusExecute() override;
    TPlanCellLook Look(const TTreePath& node, int column) const override;
    // The date picker open over an entry, none when it is closed.
    QDateEdit* OpenDatePicker() const;

protected:
    TTreePath SelectedPath() const override;
    void SelectPath(const TTreePath& node) override;
    void ClickCell(const TTreePath& node, int column) override;
    int ChildCount(const TTreePath& parent) const override;

private:
    void OpenDatePicker(int entry);
    void PopupWeekPlans(int entry);
};
