#pragma once

#include "editor/EditorPage.h"

class QMenu;
class TDrawGrid;
class TOutputMenu;
class TTrend;

// The directions page: the grid dgTrends with one row per signal row, where outputs go into
// lamp slots, monitoring is switched and tact times are edited, and the menu that adds a
// direction of one of the six types.
class TTrendsPage : public TEditorPage {
    Q_OBJECT

public:
    TTrendsPage(TPageContext& context, QWidget* parent = nullptr);

    void FitGrid() override;
    // Opens the add-direction menu.
    void PlusExecute() override;
    // Removes the direction of the selected signal row with all its signals.
    void MinusExecute() override;
    void SelectionChanged() override;

    TDrawGrid* Grid() const { return dgTrends_; }
    QMenu* AddMenu() const { return popupAddTrends_; }
    TOutputMenu& OutputMenu() const { return *popupOutputs_; }

    // A press of a mouse button at a viewport point of the grid.
    void dgTrendsMouseDown(Qt::MouseButton button, QPoint pos);
    // Adds a direction of the type code (0 vehicle … 40 tram), its first row selected.
    void AddDirection(int typeCode);

protected:
    void DocumentChanged(const TDocumentChange& change) override;

private:
    void CreateAddMenu();
    void dgTrendsDrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawHeaderCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawSignalCell(QPainter& painter, int col, int row, const QRect& rect);
    void SelectCell(int col, int row);
    void RunCellCommand(const TTrend& signal, int col, int row);
    void OpenTactEditor(const TTrend& signal, int state, int row, const QRect& cell);
    void AssignOutput(int controller, int output);
    void EditSignal(const QString& label, int row, const std::function<void(TTrend&)>& change,
                    int mergeKey);
    int SignalRowCount() const;
    void SelectedRowChanged();

    TDrawGrid* dgTrends_;
    QMenu* popupAddTrends_;
    TOutputMenu* popupOutputs_;
};
