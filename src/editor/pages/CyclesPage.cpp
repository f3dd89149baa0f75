/*
 * Builds the work-cycles page on one TDrawGrid whose drawing, mouse presses, editor placement and
 * hints all call back into this page. Each cell's content is computed when asked for, from the
 * project's work list and cycles: column 0 holds row labels and each later column one collapsed
 * step. A press updates the shared selection and, for the left button, opens a spin or name box
 * whose lambda applies the change through PhaseEdits. Document changes, accepted presses and the
 * cycle commands all end in FitGrid, which sizes the grid to the current steps and cycles.
 */
#include "editor/pages/CyclesPage.h"

#include "controls/CellEditorHost.h"
#include "controls/CellPainters.h"
#include "controls/DrawGrid.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/PhaseEdits.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"
#include "editor/pages/GridFitting.h"
#include "model/Project.h"

#include <QPainter>
#include <algorithm>

namespace {

// Room at a cycle name's right for its anchor picture (16 px, 3 px from the edge), and beside
// any text for the outline.
constexpr int kAnchorRoom = 22;
// Gap kept beside a name's text, added with kAnchorRoom in NameColumnWidth.
constexpr int kTextMargin = 6;

// Bold 8-point monospace for the step-number and start-time rows of the step columns.
QFont StepFont() {
    QFont font(QStringLiteral("Courier New"));
    font.setPointSize(8);
    font.setBold(true);
    return font;
}

}  // namespace

// Column 0 is fixed, so the row labels stay in place while the steps scroll; its width is set
// later by FitGrid.
TCyclesPage::TCyclesPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : TEditorPage(index, context, parent), grid_(new TDrawGrid(this)) {
    grid_->setObjectName(QStringLiteral("dgCycles"));
    grid_->setProperty("helpContext", 10601);
    grid_->move(kMargin, kMargin);
    grid_->SetDefaultColWidth(kColWidth);
    grid_->SetDefaultRowHeight(kRowHeight);
    grid_->SetFixedCols(1);
    grid_->SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        DrawCell(painter, col, row, rect);
    });
    // Any button but the left one only chooses the cell: the right one is for the menu.
    grid_->SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        // The pixel point is turned into a cell first; CellPressed itself rejects a cell outside
        // the grid's content.
        const TGridCoord cell = grid_->MouseToCell(pos);
        CellEdits::Guarded(Context(), grid_,
                           [&] { CellPressed(cell.col, cell.row, button == Qt::LeftButton); });
    });
    // CellUse tells the grid which cells take an editor, and the hint repeats the cell's text.
    grid_->SetOnCellUse([this](int col, int row) { return CellUse(col, row); });
    grid_->SetOnCellHint([this](int col, int row) {
        return TDrawGrid::TCellHint{CellText(col, row), true};
    });
}

// The Tmin and duration spins under the phases' columns, and the cycle name boxes.
TDrawGrid::TCellUse TCyclesPage::CellUse(int col, int row) const {
    const TPhaseList& list = WorkList();
    // Only the Tmin row and the cycle rows, in column 0 or a step column, can hold an editor.
    if (row < kTminRow || row >= kHeaderRows + Project().CycleCount() || col < 0 ||
        col > list.StepCount(false))
        return TDrawGrid::TCellUse::None;
    // In column 0 the cycle rows hold the name box; the Tmin row's label is not editable.
    if (col == 0) return row > kTminRow ? TDrawGrid::TCellUse::Editor : TDrawGrid::TCellUse::None;
    // A step column takes an editor only where a phase sits at that step.
    return list.PhaseAtStep(col - 1, false) ? TDrawGrid::TCellUse::Editor
                                            : TDrawGrid::TCellUse::None;
}

const TPhaseList& TCyclesPage::WorkList() const {
    return Project().Phases().WorkList();
}

int TCyclesPage::TimingCycle() const {
    // Selected row 6 gives cycle 1, while the Tmin row or a header row gives -1.
    const int cycle = Context().Selection.CyclesRow - kHeaderRows;
    return cycle >= 0 && cycle < Project().CycleCount() ? cycle : -1;
}

bool TCyclesPage::IsTactColumn(int col) const {
    // True for a step that is not a main step; column 0 and columns past the last step give false.
    return col >= 1 && col - 1 < WorkList().StepCount(false) &&
           !WorkList().IsMainStep(col - 1, false);
}

void TCyclesPage::FitGrid() {
    const int cycles = Project().CycleCount();
    GridFitting::TRequest request;
    // With 3 cycles and 6 steps: 8 rows, 7 columns and a content height of 8 × 18 + 1 = 145 px.
    request.RowCount = cycles + kHeaderRows;
    request.ColCount = WorkList().StepCount(false) + 1;
    // With no cycles, none of the five header rows is fixed.
    request.FixedRows = cycles > 0 ? kHeaderRows : 0;
    request.ContentWidth = kNameColWidth + (request.ColCount - 1) * kColWidth;
    request.ContentHeight = request.RowCount * kRowHeight + 1;
    request.Area = GridFitting::TArea::FromGridTop;
    const int nameWidth = NameColumnWidth();
    // The measured name column plus one kColWidth per step, e.g. 150 + 6 × 45 = 420 px for six
    // steps with short names.
    request.ContentWidth = nameWidth + (request.ColCount - 1) * kColWidth;
    // The column count and the name column's width go onto the grid before FitGrid sizes it from
    // the request.
    grid_->SetColCount(request.ColCount);
    grid_->SetColWidth(0, nameWidth);
    GridFitting::FitGrid(*grid_, request);
}

// Wide enough for the longest cycle's name, number and length beside the anchor picture.
int TCyclesPage::NameColumnWidth() const {
    const QFontMetrics metrics = grid_->fontMetrics();
    // Never narrower than kNameColWidth; the loop measures the Tmin label and every cycle label,
    // so a label 180 px wide needs 180 + 22 + 6 = 208 px.
    int width = kNameColWidth;
    for (int row = kTminRow; row < kHeaderRows + Project().CycleCount(); ++row)
        width = std::max(width,
                         metrics.horizontalAdvance(CellText(0, row)) + kAnchorRoom + kTextMargin);
    return width;
}

void TCyclesPage::DocumentChanged(const TDocumentChange&) {
    // Every change refits, because steps, cycles, names and times all feed the grid's size and
    // text.
    FitGrid();
}

// --- Painting ---------------------------------------------------------------------------------

QString TCyclesPage::CellText(int col, int row) const {
    const TProject& project = Project();
    const TPhaseList& list = WorkList();
    const int cycle = row - kHeaderRows;
    // A header row gives a negative cycle, which passes this test but is used only in the
    // cycle-row case below.
    if (col < 0 || col > list.StepCount(false) || row < 0 || cycle >= project.CycleCount())
        return QString();
    if (col == 0) {
        switch (row) {
            case 0:
                return QStringLiteral("Цикл");
            case 1:
                return QStringLiteral("Такт");
            case 2:
                return QStringLiteral("Время");
            case 3:
                return QStringLiteral("Фазы");
            case kTminRow:
                // The Tmin row's label carries the cycle time at Tmin values, asked for as cycle
                // -1.
                return QStringLiteral("Tmin (%1)").arg(list.CycleTime(-1));
            default:
                // The second cycle, named X and lasting 60, reads "X (#2) (60)".
                return QStringLiteral("%1 (#%2) (%3)")
                    .arg(project.Cycles().Cycles(cycle)->Name())
                    .arg(cycle + 1)
                    .arg(list.CycleTime(cycle));
        }
    }
    const int step = col - 1;
    switch (row) {
        case 0:
            return QStringLiteral("Рабочий");
        case 1:
            // Steps are numbered from 1, which is the column index itself.
            return QString::number(col);
        case 2:
            // Start times follow the selected cycle, or Tmin when no cycle row is selected.
            return QString::number(list.StepStart(step, TimingCycle(), false));
        case 3:
            return list.StepTitle(step, false);
        case kTminRow:
            return QString::number(list.StepLength(step, false));
        default:
            return QString::number(list.StepLengthInCycle(step, cycle, false));
    }
}

QColor TCyclesPage::CellColour(int col, int row) const {
    // Column 0 is lavender for the header rows, Tmin row included, and window-coloured for cycle
    // rows.
    if (col == 0) return row >= kHeaderRows ? WindowColour() : kLavender;
    // Non-main step columns are window-coloured from the Tmin row down; every other step-column
    // cell is light green.
    return IsTactColumn(col) && row >= kTminRow ? WindowColour() : kLightGreen;
}

void TCyclesPage::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    // Row 0 of the step columns is one shared header drawn across all of them.
    if (col > 0 && row == 0) return DrawSpanningHeader(painter, col, rect);
    // Cells are widened for the outline except on the grid's last column or row.
    const QRect cell = CellPainters::WidenForOutline(rect, col == grid_->ColCount() - 1,
                                                     row == grid_->RowCount() - 1);
    const QColor colour = CellColour(col, row);
    // The whole selected row is highlighted, whichever of its cells was pressed.
    if (row == Context().Selection.CyclesRow)
        CellPainters::SelectedCell(painter, cell, colour);
    else
        CellPainters::PlainCell(painter, cell, colour);
    const bool stepFont = col > 0 && (row == 1 || row == 2);
    const QColor textColour =
        col > 0 && row == 3 && IsTactColumn(col) ? QColor(Qt::red) : QColor(Qt::black);
    // A cycle's name keeps clear of its anchor picture at the right.
    const QRect textRect =
        col == 0 && row >= kHeaderRows ? cell.adjusted(0, 0, -kAnchorRoom, 0) : cell;
    CellPainters::CentredText(painter, stepFont ? StepFont() : grid_->font(), CellText(col, row),
                              textRect, textColour);
    const int cycle = row - kHeaderRows;
    // The anchor picture marks a cycle used at least once, drawn 3 px inside the cell's right
    // edge.
    if (col == 0 && cycle >= 0 && cycle < Project().CycleCount() &&
        Project().Cycles().Cycles(cycle)->UseCount() >= 1)
        CellPainters::RightImage(painter, TImageList::ForName(TImageListId::ilAnchor),
                                 AnchorImages::Used, cell, 3);
}

// "Рабочий" spans every step column: each cell paints its part of the one wide cell.
void TCyclesPage::DrawSpanningHeader(QPainter& painter, int col, const QRect& rect) {
    const int steps = grid_->ColCount() - 1;
    // The span starts at column 1's left edge, found by stepping back (col - 1) widths of
    // kColWidth: for column 3 at x = 250 it starts at 160, and it is steps × 45 wide.
    QRect span(rect.left() - (col - 1) * kColWidth, rect.top(), steps * kColWidth, rect.height());
    span = CellPainters::WidenForOutline(span, true, grid_->RowCount() == 1);
    painter.save();
    // Clipping to this cell limits each cell to its own slice, so painting the whole span from
    // every cell builds one fill with a single centred text; only the last step cell widens on the
    // right.
    painter.setClipRect(CellPainters::WidenForOutline(rect, col == steps, false));
    const QColor colour = CellColour(col, 0);
    if (Context().Selection.CyclesRow == 0)
        CellPainters::SelectedCell(painter, span, colour);
    else
        CellPainters::PlainCell(painter, span, colour);
    CellPainters::CentredText(painter, grid_->font(), CellText(col, 0), span);
    painter.restore();
}

// --- Clicks -----------------------------------------------------------------------------------

void TCyclesPage::CellPressed(int col, int row, bool open) {
    // Outside every cell (a row past the last cycle included) nothing is chosen.
    if (col < 0 || row < 0 || col > WorkList().StepCount(false) ||
        row >= kHeaderRows + Project().CycleCount())
        return;
    TEditorSelection& selection = Context().Selection;
    const TPhaseList& list = WorkList();
    // The phase at the pressed step and its index in the work list; both are empty or -1 for
    // column 0 or a step with no phase.
    const TPhase* phase = col > 0 ? list.PhaseAtStep(col - 1, false) : nullptr;
    const int index = phase ? list.IndexOf(phase) : -1;
    // Column 0 selects the label column and no phase.
    if (col <= 0) {
        selection.CyclesGridPhase = -1;
        selection.CyclesColumn = 0;
    } else {
        selection.CyclesGridPhase = index;
    }
    // A press on the four header rows above Tmin clears the row and column choice but keeps the
    // phase just set.
    if (row < kTminRow) {
        selection.CyclesColumn = -1;
        selection.CyclesRow = -1;
    } else {
        selection.CyclesRow = row;
        if (index >= 0) {
            selection.CyclesColumn = col;
            // The Tmin row also makes this phase the selected work phase, and only a left press
            // opens the spin.
            if (row == kTminRow) {
                selection.WorkPhase = index;
                if (open) OpenTminSpin(index, col);
            } else if (open) {
                OpenDurationSpin(index, row - kHeaderRows, col, row);
            }
        } else if (col > 0) {
            selection.CyclesColumn = -1;
        } else if (row > kTminRow && open) {
            OpenNameBox(row - kHeaderRows, row);
        }
    }
    // Refits after every accepted press, since the start-time row depends on the selected cycle,
    // then refreshes the commands for the new selection.
    FitGrid();
    Context().UpdateCommands();
}

void TCyclesPage::OpenTminSpin(int phase, int col) {
    const TPhase& shown = *WorkList()[phase];
    // A phase whose durations are all 0 still offers 1, never an empty range.
    CellEdits::OpenSpin(Context(), grid_->viewport(), grid_->CellRect(col, kTminRow),
                        {1, std::max(1, shown.MinDuration()), shown.Tmin(), QStringLiteral("с")},
                        QStringLiteral("Tmin фазы"), [phase](TProject& p, int seconds) {
                            PhaseEdits::SetTmin(p, TPhaseListKind::Work, phase, seconds);
                        });
}

// The duration may range from the phase's Tmin up to 255 s, starting at its current value in this
// cycle.
void TCyclesPage::OpenDurationSpin(int phase, int cycle, int col, int row) {
    const TPhase& shown = *WorkList()[phase];
    CellEdits::OpenSpin(Context(), grid_->viewport(), grid_->CellRect(col, row),
                        {shown.Tmin(), 255, shown.Duration(cycle), QStringLiteral("с")},
                        QStringLiteral("длительность фазы"),
                        [phase, cycle](TProject& p, int seconds) {
                            PhaseEdits::SetDuration(p, phase, cycle, seconds);
                        });
}

void TCyclesPage::OpenNameBox(int cycle, int row) {
    CellEdits::OpenName(
        Context(), grid_->viewport(), grid_->CellRect(0, row),
        Project().Cycles().Cycles(cycle)->Name(), QStringLiteral("название цикла"),
        [cycle](TProject& p, const QString& name) { PhaseEdits::SetCycleName(p, cycle, name); });
}

// --- Commands ---------------------------------------------------------------------------------

void TCyclesPage::PlusExecute() {
    // added is read after Edit returns: a new cycle at index 2 selects row 7, and the column
    // choice is cleared.
    int added = -1;
    Context().Document.Edit(QStringLiteral("новый цикл"),
                            [&](TProject& p) { added = PhaseEdits::AddCycle(p); });
    Context().Selection.CyclesRow = added + kHeaderRows;
    Context().Selection.CyclesColumn = -1;
    FitGrid();
}

void TCyclesPage::MinusExecute() {
    TEditorSelection& selection = Context().Selection;
    const int cycle = selection.CyclesRow - kHeaderRows;
    // Only a selected cycle row can be removed.
    if (cycle < 0 || cycle >= Project().CycleCount()) return;
    Context().Document.Edit(QStringLiteral("удаление цикла"),
                            [cycle](TProject& p) { PhaseEdits::RemoveCycle(p, cycle); });
    const int count = Project().CycleCount();
    // If the selected row now lies past the end it moves to the new last cycle, so 3 cycles with
    // row 7 selected become 2 with row 6; with none left it becomes -1. In both cases any open
    // cell editor is closed.
    if (count == 0 || selection.CyclesRow >= count + kHeaderRows) {
        selection.CyclesRow = count == 0 ? -1 : count + kHeaderRows - 1;
        Context().CellEditors.CloseCellEditor();
    }
    FitGrid();
}
