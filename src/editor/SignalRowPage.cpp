/*
 * A grid page whose body rows are the project's signal rows, shown below kHeaderRows header rows.
 * The TSignalRowGrid does the drawing and reports mouse presses back through callbacks set in the
 * constructor. The shared selection keeps SignalRow as a grid row, and keeps this page's
 * highlighted column in the int member that highlight_ points to. A press selects a cell and
 * repaints. When the row changes, the press also tells the scheme the signal-row index and
 * refreshes commands, and a left press on an active cell then runs RunCellCommand.
 */
#include "editor/SignalRowPage.h"

#include "editor/EditorSelection.h"
#include "editor/ProjectDocument.h"
#include "model/Project.h"

using TrendsColumns::kHeaderRows;

TSignalRowPage::TSignalRowPage(TPageIndex index, TPageContext& context,
                               std::span<const TrendsColumns::TColumn> columns,
                               std::span<const TSignalRowGrid::THeaderSpan> headerSpans,
                               THighlight highlight, QWidget* parent)
    : TEditorPage(index, context, parent),
      grid_(new TSignalRowGrid(columns, headerSpans, this)),
      highlight_(highlight) {
    // The callbacks capture this; the grid is created with this page as its Qt parent, so they
    // cannot outlive the page.
    grid_->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        DrawCell(painter, col, row, rect);
    });
    grid_->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        GridMouseDown(button, pos);
    });
}

int TSignalRowPage::SignalRowCount() const {
    return Project().Directions().RowCount();
}

bool TSignalRowPage::IsActive(const TTrend& signal, int col) const {
    return TrendsColumns::IsActive(grid_->Column(col), signal);
}

void TSignalRowPage::FitGrid() {
    grid_->Fit(SignalRowCount(), Context().Selection.SignalRow);
}

// Controllers name the outputs and decide which monitoring cells can be edited.
void TSignalRowPage::DocumentChanged(const TDocumentChange& change) {
    using namespace ProjectFile;
    // A replaced project or a change to signal rows or controllers can change the row count or
    // which cells are active, so the grid is refitted; any other change only needs a repaint.
    if (change.Replaced || (change.Areas & (paSignalRows | paControllers)))
        FitGrid();
    else
        grid_->Repaint();
}

void TSignalRowPage::SelectionChanged() {
    grid_->Repaint();
}

void TSignalRowPage::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    if (row < kHeaderRows) {
        grid_->DrawHeaderCell(painter, col, row, rect);
        return;
    }
    const TProject& project = Project();
    // Null for a grid row that has no signal, for example one left over after rows were removed;
    // such a cell is left undrawn.
    const TTrend* signal = grid_->SignalAt(project, row);
    if (!signal) return;
    TSignalRowGrid::TContent content;
    // Only active cells get content from CellContent; inactive ones are drawn with a
    // default-constructed TContent.
    if (IsActive(*signal, col)) {
        content = CellContent(*signal, col);
        content.active = true;
    }
    const TEditorSelection& selection = Context().Selection;
    grid_->DrawSignalCell(painter, project, col, row, rect, content, selection.SignalRow,
                          selection.*highlight_);
}

void TSignalRowPage::GridMouseDown(Qt::MouseButton button, QPoint pos) {
    const TGridCoord cell = grid_->MouseToCell(pos);
    if (cell.col < 0 || cell.row < 0) return;
    if (cell.row < kHeaderRows) {
        // A press on a header row clears both the highlighted column and the selected row.
        SelectCell(-1, -1);
        return;
    }
    const TTrend* signal = grid_->SignalAt(Project(), cell.row);
    if (!signal) return;
    const bool active = IsActive(*signal, cell.col);
    // An inactive cell still selects its row, but with no highlighted column (-1).
    SelectCell(active ? cell.col : -1, cell.row);
    if (button == Qt::LeftButton && active) RunCellCommand(*signal, cell.col, cell.row);
}

void TSignalRowPage::SelectCell(int col, int row) {
    TEditorSelection& selection = Context().Selection;
    selection.*highlight_ = col;
    // Compared before the assignment, so SelectedRowChanged fires only when the row really
    // differs; the repaint is unconditional because the column may have changed.
    const bool rowChanged = selection.SignalRow != row;
    selection.SignalRow = row;
    grid_->Repaint();
    if (rowChanged) SelectedRowChanged();
}

void TSignalRowPage::SelectedRowChanged() {
    const int row = Context().Selection.SignalRow;
    // Grid row kHeaderRows + 3 becomes signal row 3 for the scheme; -1 (nothing selected) passes
    // on as -1.
    Context().Scheme.SelectSignalRow(row < 0 ? -1 : row - kHeaderRows);
    if (Context().UpdateCommands) Context().UpdateCommands();
}
