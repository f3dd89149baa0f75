/*
 * Shows the conflicts between signal rows as a square grid. Row and column 0 carry the row names,
 * and each off-diagonal cell marks whether the two rows' signals conflict. Drawing and hints read
 * the project on every call. A left click on a mark cell toggles the conflict through one guarded
 * document edit. The resulting document change either repaints the grid or, when signal rows
 * change or the project is replaced, resizes it through FitGrid. The grid starts at 1×1 until that
 * first fit.
 */
#include "editor/pages/CollisionsPage.h"

#include "controls/CellPainters.h"
#include "controls/DrawGrid.h"
#include "controls/MarlettGlyphs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/document/SignalRowEdits.h"
#include "editor/pages/CellEdits.h"
#include "editor/pages/GridFitting.h"
#include "model/Project.h"

#include <QPainter>

namespace {

constexpr int kGridOffset = 8;
constexpr int kColWidth = 35;
constexpr int kRowHeight = 18;
// The size of the check glyph, in points.
constexpr int kMarkPoints = 12;

// Row i and column i (from 1) both stand for signal row i - 1; row and column 0 name them.
int SignalRowOf(int gridLine) {
    return gridLine - 1;
}

}  // namespace

TCollisionsPage::TCollisionsPage(TPageContext& context, QWidget* parent)
    : TEditorPage(tsCollisions, context, parent), dgCollisions_(new TDrawGrid(this)) {
    dgCollisions_->setObjectName(QStringLiteral("dgCollisions"));
    // This number lies in the help range 10400–10401, which opens "page-collisions.md".
    dgCollisions_->setProperty("helpContext", 10401);
    dgCollisions_->move(kGridOffset, kGridOffset);
    dgCollisions_->SetDefaultColWidth(kColWidth);
    dgCollisions_->SetDefaultRowHeight(kRowHeight);
    dgCollisions_->SetFixedCols(1);
    dgCollisions_->SetColCount(1);
    dgCollisions_->SetRowCount(1);
    dgCollisions_->SetFixedRows(0);
    dgCollisions_->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        dgCollisionsDrawCell(painter, col, row, rect);
    });
    dgCollisions_->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers,
                                         QPoint pos) { dgCollisionsMouseDown(button, pos); });
    // Every cell off the diagonal and the headers is a mark; a header names its row.
    dgCollisions_->SetOnCellUse([](int col, int row) {
        // The headers and the diagonal are never toggled.
        return col > 0 && row > 0 && col != row ? TDrawGrid::TCellUse::Toggle
                                                : TDrawGrid::TCellUse::None;
    });
    dgCollisions_->SetOnCellHint([this](int col, int row) {
        // A cell in column 0 takes its row and a cell in row 0 its column; any other cell gives 0
        // and no hint. Cell (0,2) shows the name of signal row 1.
        const int line = col == 0 ? row : row == 0 ? col : 0;
        // Lines past the current signal rows get no hint.
        if (line <= 0 || line > SignalRowCount()) return TDrawGrid::TCellHint{};
        return TDrawGrid::TCellHint{Project().Directions().RowName(SignalRowOf(line)), true};
    });
}

int TCollisionsPage::SignalRowCount() const {
    return Project().Directions().RowCount();
}

void TCollisionsPage::FitGrid() {
    // One extra line for the headers: 4 signal rows give a 5×5 grid of 175 by 90 pixels.
    const int lines = SignalRowCount() + 1;
    GridFitting::TRequest request;
    request.RowCount = lines;
    request.ColCount = lines;
    // The header row is fixed only when at least one signal row exists below it.
    request.FixedRows = lines > 1 ? 1 : 0;
    request.ContentWidth = lines * kColWidth;
    request.ContentHeight = lines * kRowHeight;
    request.Area = GridFitting::TArea::Inset;
    request.Scroll = GridFitting::TScroll::ToFirstScrolled;
    GridFitting::FitGrid(*dgCollisions_, request);
}

void TCollisionsPage::DocumentChanged(const TDocumentChange& change) {
    // A change that adds or removes no signal rows only needs a repaint.
    if (change.Replaced || (change.Areas & ProjectFile::paSignalRows))
        FitGrid();
    else
        dgCollisions_->Repaint();
}

void TCollisionsPage::dgCollisionsDrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    const TDirectionList& directions = Project().Directions();
    // The diagonal is painted like the headers and holds no mark.
    const bool header = col == 0 || row == 0 || col == row;
    QString name;
    if (col == 0 && row > 0) name = directions.RowName(SignalRowOf(row));
    if (row == 0 && col > 0) name = directions.RowName(SignalRowOf(col));
    // The last column and the last row are widened for the outline.
    const QRect cell = CellPainters::WidenForOutline(rect, col == dgCollisions_->ColCount() - 1,
                                                     row == dgCollisions_->RowCount() - 1);
    CellPainters::PlainCell(painter, cell, header ? kMainWindowColour : WindowColour());
    if (!name.isEmpty()) CellPainters::CentredText(painter, dgCollisions_->font(), name, cell);
    if (header) return;
    const TTrend* a = directions.SignalByRow(SignalRowOf(row));
    const TTrend* b = directions.SignalByRow(SignalRowOf(col));
    // A row without a signal gives null, and its cell stays unmarked.
    if (a && b && a->HasConflict(*b))
        Marlett::DrawGlyph(painter, Marlett::kCheck, cell, Qt::red, Marlett::EmPixels(kMarkPoints));
}

void TCollisionsPage::dgCollisionsMouseDown(Qt::MouseButton button, QPoint pos) {
    if (button != Qt::LeftButton) return;
    const TGridCoord cell = dgCollisions_->MouseToCell(pos);
    // Clicks on the headers or the diagonal are ignored, matching SetOnCellUse.
    if (cell.col <= 0 || cell.row <= 0 || cell.col == cell.row) return;
    // The grid row gives the first signal row and the grid column the second.
    const int rowA = SignalRowOf(cell.row);
    const int rowB = SignalRowOf(cell.col);
    CellEdits::Guarded(Context(), dgCollisions_, [&] {
        Context().Document.Edit(QStringLiteral("конфликт"), [rowA, rowB](TProject& p) {
            SignalRowEdits::ToggleConflict(p, rowA, rowB);
        });
    });
}
