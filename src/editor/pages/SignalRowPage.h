#pragma once

#include "editor/pages/EditorPage.h"
#include "editor/pages/SignalRowGrid.h"

struct TEditorSelection;

// A page whose grid has one row per signal row (directions, computed tacts). It fits, paints
// and selects alike on both: a header click clears the selected row, a click on a signal row
// selects it and highlights the cell when the signal can edit it. The subclass says what its
// data cells show and what a left click on an editable one does.
class TSignalRowPage : public TEditorPage {
    Q_OBJECT

public:
    // The page's own highlighted column in the editor selection.
    using THighlight = int TEditorSelection::*;

    TSignalRowPage(TPageIndex index, TPageContext& context,
                   std::span<const TrendsColumns::TColumn> columns,
                   std::span<const TSignalRowGrid::THeaderSpan> headerSpans, THighlight highlight,
                   QWidget* parent = nullptr);

    void FitGrid() override;
    void SelectionChanged() override;

    TSignalRowGrid* Grid() const { return grid_; }

protected:
    void DocumentChanged(const TDocumentChange& change) override;

    // A press of a mouse button at a viewport point of the grid.
    void GridMouseDown(Qt::MouseButton button, QPoint pos);
    // What a cell the signal can edit shows.
    virtual TSignalRowGrid::TContent CellContent(const TTrend& signal, int col) const = 0;
    // A left click on a cell the signal can edit, the row already selected.
    virtual void RunCellCommand(const TTrend& signal, int col, int row) = 0;

    bool IsActive(const TTrend& signal, int col) const;
    int SignalRowCount() const;
    // Selects the grid row (-1 for none) with the highlighted column.
    void SelectCell(int col, int row);
    // The scheme window and the commands follow the selected row.
    void SelectedRowChanged();

private:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void FitColumnsToText();
    TDrawGrid::TCellUse CellUse(int col, int row) const;
    TDrawGrid::TCellHint CellHint(int col, int row) const;

    TSignalRowGrid* grid_;
    THighlight highlight_;
};
