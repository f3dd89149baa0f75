#pragma once

#include "editor/pages/PlanTreePage.h"

class TTimePicker;

// The day plans page (vtDayPlans): a node per day plan with a node per entry under it. The
// plan's name is edited in place, an entry's time in the time picker, its cycle from the
// PopupCycles menu.
class TDayPlansPage : public TPlanTreePage {
    Q_OBJECT

public:
    static constexpr TPageIndex kIndex = tsDayPlans;

    TDayPlansPage(TPageIndex index, TPageContext& context, QWidget* parent = nullptr);

    void PlusExecute() override;
    void MinusExecute() override;

    // The time picker open over an entry, none when it is closed.
    TTimePicker* OpenTimePicker() const;
    TPlanCellLook Look(const TTreePath& node, int column) const override;

protected:
    TTreePath SelectedPath() const override;
    void SelectPath(const TTreePath& node) override;
    void ClickCell(const TTreePath& node, int column) override;

    int ChildCount(const TTreePath& parent) const override;

private:
    void OpenTimePicker(int plan, int entry);
    void PopupCycles(int plan, int entry);
};
