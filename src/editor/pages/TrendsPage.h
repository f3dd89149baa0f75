#pragma once

#include "editor/pages/SignalRowPage.h"

class QMenu;
class TOutputMenu;

// The directions page: the grid dgTrends with one row per signal row, where outputs go into
// lamp slots, monitoring is switched and tact times are edited, and the menu that adds a
// direction of one of the six types.
class TTrendsPage : public TSignalRowPage {
    Q_OBJECT

public:
    TTrendsPage(TPageContext& context, QWidget* parent = nullptr);

    // Opens the add-direction menu.
    void PlusExecute() override;
    // Removes the direction of the selected signal row with all its signals.
    void MinusExecute() override;

    QMenu* AddMenu() const { return popupAddTrends_; }
    TOutputMenu& OutputMenu() const { return *popupOutputs_; }

    void dgTrendsMouseDown(Qt::MouseButton button, QPoint pos) { GridMouseDown(button, pos); }
    // Adds a direction of the type code (0 vehicle … 40 tram), its first row selected.
    void AddDirection(int typeCode);
    TSignalRowGrid::TContent CellContent(const TTrend& signal, int col) const override;

protected:
    // Opens the output menu or the tact spin, or switches a monitoring flag.
    void RunCellCommand(const TTrend& signal, int col, int row) override;

private:
    void CreateAddMenu();
    void OpenTactEditor(const TTrend& signal, int state, int row, const QRect& cell);
    void AssignOutput(int controller, int output);
    void EditSignal(const QString& label, int row, const std::function<void(TTrend&)>& change,
                    int mergeKey);

    TSignalRowGrid* dgTrends_;
    QMenu* popupAddTrends_;
    TOutputMenu* popupOutputs_;
};
