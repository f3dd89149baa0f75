/*
 * Shared behaviour of the signal-row pages: the constructor routes the grid's paint, mouse,
 * cell-use and hint callbacks into this page, and each of them turns a grid row into a signal
 * through SignalAt, taking the first kHeaderRows rows as headers. The selection lives in the
 * editor context. SignalRow holds a grid row, header rows included, and the member pointer
 * highlight_ picks which column field of the selection belongs to this page. SelectCell writes
 * both and repaints, and it notifies the scheme and the commands only when the row moved. Document
 * changes refit the grid or just repaint it, and subclasses supply CellContent and RunCellCommand.
 */
#include "editor/pages/SignalRowPage.h"

#include "editor/document/EditorSelection.h"
#include "editor/document/ProjectDocument.h"
#include "model/Project.h"

#include <algorithm>

using TrendsColumns::kHeaderRows;

TSignalRowPage::TSignalRowPage(TPageIndex index, TPageContext& context,
                               std::span<const TrendsColumns::TColumn> columns,
                               std::span<const TSignalRowGrid::THeaderSpan> headerSpans,
                               THighlight highlight, QWidget* parent)
    : TEditorPage(index, context, parent),
      grid_(new TSignalRowGrid(columns, headerSpans, this)),
      highlight_(highlight) {
    // Each callback captures this. The grid is created with the page as its Qt parent, so it never
    // outlives the page.
    grid_->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        DrawCell(painter, col, row, rect);
    });
    grid_->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        GridMouseDown(button, pos);
    });
    // The grid asks these two per cell whether a click toggles, opens an editor or does nothing,
    // and what tool tip to show.
    grid_->SetOnCellUse([this](int col, int row) { return CellUse(col, row); });
    grid_->SetOnCellHint([this](int col, int row) { return CellHint(col, row); });
}

int TSignalRowPage::SignalRowCount() const {
    // The count always comes from the project's directions, so every signal-row page shows the
    // same rows.
    return Project().Directions().RowCount();
}

bool TSignalRowPage::IsActive(const TTrend& signal, int col) const {
    // The column is looked up in this page's own table, so one col index can mean different
    // columns on different pages.
    return TrendsColumns::IsActive(grid_->Column(col), signal);
}

void TSignalRowPage::FitGrid() {
    // Column widths are set first, then the grid is fitted to the row count and the selected row.
    FitColumnsToText();
    grid_->Fit(SignalRowCount(), Context().Selection.SignalRow);
}

// Output names carry their controller's number ("1-K10") once there are two controllers: a
// column grows to its widest text so that neighbouring names never run into each other.
void TSignalRowPage::FitColumnsToText() {
    // A column never shrinks below its table width. For example, a 30-pixel lamp column whose
    // widest name measures 40 pixels becomes 46.
    constexpr int kTextMargin = 6;
    const QFontMetrics metrics = grid_->fontMetrics();
    const TProject& project = Project();
    for (int col = 0; col < grid_->ColCount(); ++col) {
        int width = grid_->Column(col).width;
        // Only active cells are measured, because DrawCell paints inactive cells with no text.
        for (int row = kHeaderRows; row < kHeaderRows + SignalRowCount(); ++row) {
            const TTrend* signal = grid_->SignalAt(project, row);
            if (signal && IsActive(*signal, col))
                width = std::max(
                    width, metrics.horizontalAdvance(CellContent(*signal, col).text) + kTextMargin);
        }
        grid_->SetColWidth(col, width);
    }
}

TDrawGrid::TCellUse TSignalRowPage::CellUse(int col, int row) const {
    // Header rows and inactive cells give None, the monitoring columns give Toggle, and any other
    // active cell gives Editor.
    const TTrend* signal = row >= kHeaderRows ? grid_->SignalAt(Project(), row) : nullptr;
    if (!signal || !IsActive(*signal, col)) return TDrawGrid::TCellUse::None;
    return TrendsColumns::IsToggle(grid_->Column(col)) ? TDrawGrid::TCellUse::Toggle
                                                       : TDrawGrid::TCellUse::Editor;
}

TDrawGrid::TCellHint TSignalRowPage::CellHint(int col, int row) const {
    // Header tool tips come from the grid: the span's caption or hint, or the column's own hint.
    if (row < kHeaderRows) return {grid_->HeaderHint(col, row)};
    const TProject& project = Project();
    const TTrend* signal = grid_->SignalAt(project, row);
    if (!signal) return {};
    // The row-name column is never active, so its tip is taken from the project by signal index
    // before the IsActive check.
    if (grid_->Column(col).kind == TrendsColumns::TKind::RowName)
        return {project.Directions().RowName(row - kHeaderRows), true};
    if (!IsActive(*signal, col)) return {};
    return {CellContent(*signal, col).text, true};
}

// Controllers name the outputs and decide which monitoring cells can be edited.
void TSignalRowPage::DocumentChanged(const TDocumentChange& change) {
    using namespace ProjectFile;
    // A replaced document, or a change to signal rows or controllers, can change the row count or
    // the output names and so the widths. Any other change only repaints.
    if (change.Replaced || (change.Areas & (paSignalRows | paControllers)))
        FitGrid();
    else
        grid_->Repaint();
}

// A row chosen in the scheme or diagram window comes into view under the cell cursor.
void TSignalRowPage::SelectionChanged() {
    const int row = Context().Selection.SignalRow;
    // Header rows, -1 and rows past the end are ignored, the cursor keeps its column, and
    // SetCursor is skipped when the cursor is already on that row.
    if (row >= kHeaderRows && row < grid_->RowCount() && row != grid_->Cursor().row)
        grid_->SetCursor({grid_->Cursor().col, row});
    grid_->Repaint();
}

void TSignalRowPage::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (row < kHeaderRows) {
        grid_->DrawHeaderCell(painter, col, row, rect);
        return;
    }
    const TProject& project = Project();
    const TTrend* signal = grid_->SignalAt(project, row);
    if (!signal) return;
    // A default TContent is inactive, so an inactive cell gets only its colours.
    TSignalRowGrid::TContent content;
    if (IsActive(*signal, col)) {
        content = CellContent(*signal, col);
        content.active = true;
    }
    const TEditorSelection& selection = Context().Selection;
    // The member pointer reads this page's own highlighted column, so the pages keep separate
    // highlighted columns while sharing SignalRow.
    grid_->DrawSignalCell(painter, project, col, row, rect, content, selection.SignalRow,
                          selection.*highlight_);
}

void TSignalRowPage::GridMouseDown(Qt::MouseButton button, QPoint pos) {
    const TGridCoord cell = grid_->MouseToCell(pos);
    // A press outside every cell changes nothing.
    if (cell.col < 0 || cell.row < 0) return;
    if (cell.row < kHeaderRows) {
        SelectCell(-1, -1);
        return;
    }
    const TTrend* signal = grid_->SignalAt(Project(), cell.row);
    // A press below the last signal row is ignored and keeps the current selection.
    if (!signal) return;
    const bool active = IsActive(*signal, cell.col);
    // An inactive cell selects its row with no highlighted column. The command runs only for a
    // left press on an active cell, after the selection is written.
    SelectCell(active ? cell.col : -1, cell.row);
    if (button == Qt::LeftButton && active) RunCellCommand(*signal, cell.col, cell.row);
}

void TSignalRowPage::SelectCell(int col, int row) {
    TEditorSelection& selection = Context().Selection;
    selection.*highlight_ = col;
    const bool rowChanged = selection.SignalRow != row;
    selection.SignalRow = row;
    grid_->Repaint();
    // Moving between cells of the same row does not notify the scheme or the commands.
    if (rowChanged) SelectedRowChanged();
}

void TSignalRowPage::SelectedRowChanged() {
    const int row = Context().Selection.SignalRow;
    // The scheme gets the signal index: grid row 2 becomes 0, and -1 stays -1.
    Context().Scheme.SelectSignalRow(row < 0 ? -1 : row - kHeaderRows);
    if (Context().UpdateCommands) Context().UpdateCommands();
}
