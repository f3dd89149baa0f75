#pragma once

#include "editor/pages/PlanTreePage.h"

// The week plans page (vtWeekPlans): a node per week plan with a node per entry under it. The
// plan's name is edited in place, an entry's weekday chosen from PopupWeekDays (only the days
// between its neighbours), its day plan from PopupDayPlans. Whole plans are added and removed
// only with the year plan in use.
class TWeekPlansPage : public TPlanTreePage {
    Q_OBJECT

public:
    static constexpr TPageIndex kIndex = tsWeekPlans;

    TWeekPlansPage(TPageIndex index, TPageContext& context, QWidget* parent = nullptr);

    void PlusExecute() override;
    void MinusExecute() override;
    TPlanCellLook Look(const TTreePath& node, int column) const override;

protected:
    TTreePath SelectedPath() const override;
    void SelectPath(const TTreePath& node) override;
    void ClickCell(const TTreePath& node, int column) override;
    int ChildCount(const TTreePath& parent) const override;

private:
    void PopupWeekDays(int plan, int entry);
    void PopupDayPlans(int plan, int entry);
};
