#pragma once

#include "editor/pages/SignalRowPage.h"

// The computed intermediate tacts page: the grid dgTProms with one row per signal row, where
// the transition times of states 2, 3, 4, 7 and 8 are edited, which controllers that compute
// their intermediate tacts themselves are given. Its selected row is the directions grid's.
class TTPromsPage : public TSignalRowPage {
    Q_OBJECT

public:
    TTPromsPage(TPageContext& context, QWidget* parent = nullptr);

    void dgTPromsMouseDown(Qt::MouseButton button, QPoint pos) { GridMouseDown(button, pos); }

protected:
    TSignalRowGrid::TContent CellContent(const TTrend& signal, int col) const override;
    // Opens the transition-time spin.
    void RunCellCommand(const TTrend& signal, int col, int row) override;
};
