/*
 * Drives one TDrawGrid that shows the phase list the binding names. Column 0 holds the row labels,
 * and each further column is a phase, or a step when the list shows tacts. Below the header rows
 * there is one row per direction signal. The grid's callbacks send painting, presses, cell use and
 * hints to this object, which reads the project afresh each time. A press writes the chosen phase,
 * column and row through the binding's member pointers into the shared selection, may edit the
 * document, then refits the grid and updates the commands.
 */
#include "editor/pages/PhaseGrid.h"

#include "controls/CellEditorHost.h"
#include "controls/CellPainters.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "editor/document/PhaseEdits.h"
#include "editor/document/ProjectDocument.h"
#include "editor/pages/CellEdits.h"
#include "editor/pages/EditorPage.h"
#include "editor/pages/GridFitting.h"
#include "editor/pages/PhaseNumberMenu.h"
#include "model/Project.h"

#include <QMenu>
#include <QPainter>

namespace {

// Signal state codes (and the summary codes of a collapsed tact) and their pictures.
struct TStatePicture {
    int code;
    int image;
};
// Several codes share one picture. A code that is not in this table gets no picture, because
// StateImage returns -1 for it.
constexpr TStatePicture kStatePictures[] = {
    {1, PhaseImages::Open},      {8, PhaseImages::Open},     {2, PhaseImages::GreenFlashing},
    {3, PhaseImages::Yellow},    {4, PhaseImages::Closed},   {6, PhaseImages::Closed},
    {7, PhaseImages::RedYellow}, {11, PhaseImages::Closing}, {10, PhaseImages::Opening},
};

constexpr int kOpenCode = 1;
constexpr int kClosedCode = 6;

}  // namespace

// Making the grid this object's parent ties its lifetime, and the number menu's, to the grid.
TPhaseGrid::TPhaseGrid(TPageContext& context, TDrawGrid& grid, const TPhaseGridBinding& binding)
    : QObject(&grid),
      context_(context),
      grid_(grid),
      binding_(binding),
      numberMenu_(new QMenu(&grid)) {
    numberMenu_->setObjectName(QString::fromLatin1(binding.MenuName));
    // The work and call grids draw their number menus as the other menus; the dispatcher's
    // is the system's own.
    if (binding.List != TPhaseListKind::Dispatcher) TMenuStyle::Apply(numberMenu_, nullptr);
    grid.SetDefaultColWidth(kColWidth);
    grid.SetDefaultRowHeight(kRowHeight);
    grid.SetFixedCols(1);
    grid.SetOnDrawCell([this](QPainter& painter, int col, int row, const QRect& rect) {
        DrawCell(painter, col, row, rect);
    });
    // Any button but the left one only chooses the cell: the right one is for the menu.
    grid.SetOnMouseDown([this](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
        // The press runs inside CellEdits::Guarded with the grid. Its last argument is true only
        // for the left button, and only then does the press edit anything.
        const TGridCoord cell = grid_.MouseToCell(pos);
        CellEdits::Guarded(context_, &grid_,
                           [&] { CellPressed(cell.col, cell.row, button == Qt::LeftButton); });
    });
    grid.SetOnCellUse([this](int col, int row) { return CellUse(col, row); });
    grid.SetOnCellHint([this](int col, int row) {
        return TDrawGrid::TCellHint{CellText(col, row), true};
    });
}

// The number menu and the Tmin spin are the editors; a signal of a selectable phase is a mark.
TDrawGrid::TCellUse TPhaseGrid::CellUse(int col, int row) const {
    const TProject& project = context_.Document.Project();
    const int index = PhaseIndexOfColumn(project, col);
    // Columns of unselectable phases and rows past the last signal row have no use. The header
    // rows of a selectable phase are editors, and its signal rows are toggles only where
    // Switchable allows.
    if (!Selectable(List(), index) || row >= kHeaderRows + project.Directions().RowCount())
        return TDrawGrid::TCellUse::None;
    if (row < kHeaderRows) return TDrawGrid::TCellUse::Editor;
    return Switchable(project, row - kHeaderRows) ? TDrawGrid::TCellUse::Toggle
                                                  : TDrawGrid::TCellUse::None;
}

int TPhaseGrid::StateImage(int code) {
    // A linear search over the table in which the first matching code wins.
    for (const TStatePicture& picture : kStatePictures)
        if (picture.code == code) return picture.image;
    return -1;
}

const TPhaseList& TPhaseGrid::List() const {
    return PhaseEdits::List(context_.Document.Project(), binding_.List);
}

bool TPhaseGrid::Expanded() const {
    return context_.Selection.Expanded;
}

int TPhaseGrid::StepColumns(const TProject& project) const {
    const TPhaseList& list = PhaseEdits::List(project, binding_.List);
    // A list that shows tacts has one column per step, and the step count depends on the expanded
    // state; any other list has one column per phase.
    return ShowsTacts() ? list.StepCount(Expanded()) : list.Count();
}

bool TPhaseGrid::IsTactColumn(const TPhaseList& list, int col) const {
    // A tact column is a step column that is not a phase's main step. Column 0 and columns past
    // the last step are never tact columns.
    return ShowsTacts() && col >= 1 && col - 1 < list.StepCount(Expanded()) &&
           !list.IsMainStep(col - 1, Expanded());
}

int TPhaseGrid::PhaseIndexOfColumn(const TProject& project, int col) const {
    // Column 1 is step or phase 0, so without tacts column 3 is phase index 2. A step without a
    // phase gives -1.
    if (col < 1 || col > StepColumns(project)) return -1;
    const TPhaseList& list = PhaseEdits::List(project, binding_.List);
    if (!ShowsTacts()) return col - 1;
    const TPhase* phase = list.PhaseAtStep(col - 1, Expanded());
    return phase ? list.IndexOf(phase) : -1;
}

int TPhaseGrid::ColumnOfPhase(const TProject& project, int index) const {
    const TPhaseList& list = PhaseEdits::List(project, binding_.List);
    if (index < 0 || index >= list.Count()) return -1;
    // The reverse of PhaseIndexOfColumn: without tacts, phase index 2 gives column 3. An index out
    // of range gives -1.
    return (ShowsTacts() ? list.StepOfPhase(list[index], Expanded()) : index) + 1;
}

bool TPhaseGrid::Selectable(const TPhaseList& list, int index) const {
    if (index < 0) return false;
    // In a call list the first and last entries cannot be chosen, so a five-entry call list allows
    // only indexes 1 to 3. Any other list allows every index from zero.
    return !list.IsCallList() || (index > 0 && index < list.Count() - 1);
}

// Both ends of a call list's grid are its framing entries: the first entry's column, the last
// entry's and the tact after it, which leads back into the work cycle.
bool TPhaseGrid::IsFramingColumn(const TPhaseList& list, int col) const {
    if (col < 1 || col - 1 >= list.StepCount(Expanded())) return false;
    const TStepLocation step = list.LocateStep(col - 1, Expanded());
    // The first entry counts only at its first sub-step. Every step at the last entry's position
    // counts, including the tact that follows it.
    return (step.Position == 0 && step.SubStep == 0) || step.Position == list.Count() - 1;
}

// A call device's row belongs to its call page; elsewhere only switchable kinds are toggled.
bool TPhaseGrid::Switchable(const TProject& project, int signalRow) const {
    const TTrend* signal = project.Directions().SignalByRow(signalRow);
    // A row without a signal is never switchable. On a call list, a call device's signal is
    // switchable only when its group is that list's own call device.
    if (signal == nullptr) return false;
    const TPhaseList& list = PhaseEdits::List(project, binding_.List);
    if (list.IsCallList() && signal->Group().IsCallDevice())
        return &signal->Group() == static_cast<const TTrendGroup*>(list.CallDevice());
    return signal->IsSwitchable();
}

// The call phases are not held to any cycle.
int TPhaseGrid::TminLimit(const TPhase& phase) const {
    // The spin's upper bound is 255 for call lists and the phase's MinDuration otherwise.
    return List().IsCallList() ? 255 : phase.MinDuration();
}

void TPhaseGrid::Fit() {
    const TProject& project = context_.Document.Project();
    const int signalRows = project.Directions().RowCount();
    GridFitting::TRequest request;
    // The grid has the signal rows plus the header rows, and the step columns plus the label
    // column, so 4 step columns give ColCount 5 and a content width of 5 * kColWidth. The header
    // rows are fixed only when there is at least one signal row.
    request.RowCount = signalRows + kHeaderRows;
    request.ColCount = StepColumns(project) + 1;
    request.FixedRows = signalRows > 0 ? kHeaderRows : 0;
    request.ContentWidth = request.ColCount * kColWidth;
    request.ContentHeight = request.RowCount * kRowHeight + 1;
    request.Area = GridFitting::TArea::FromGridTop;
    GridFitting::FitGrid(grid_, request);
    // The selected column is worked out again from the selected phase, because a change of the
    // list or of the expanded state can move a phase to another column.
    context_.Selection.*binding_.Column =
        ColumnOfPhase(project, context_.Selection.*binding_.Phase);
    grid_.Repaint();
}

// --- Painting ---------------------------------------------------------------------------------

QColor TPhaseGrid::CellColour(const TPhaseList& list, int col, int row) const {
    // Column 0 is always light blue. Signal cells (row 1 and below) of tact columns use the window
    // colour in call and work lists. Dispatcher columns are light yellow only in row 0. Call lists
    // mark their framing columns light green.
    if (col == 0) return kLightBlue;
    const bool tact = IsTactColumn(list, col);
    switch (binding_.List) {
        case TPhaseListKind::Dispatcher:
            return row == 0 ? kLightYellow : WindowColour();
        case TPhaseListKind::Call1:
        case TPhaseListKind::Call2:
            if (tact && row >= 1) return WindowColour();
            return IsFramingColumn(list, col) ? kLightGreen : kLightYellow;
        default:
            return tact && row >= 1 ? WindowColour() : kLightGreen;
    }
}

QColor TPhaseGrid::LabelColour(bool tact) const {
    // A step's label is red on a tact column and on every dispatcher column, and black elsewhere.
    return tact || binding_.List == TPhaseListKind::Dispatcher ? QColor(Qt::red)
                                                               : QColor(Qt::black);
}

QString TPhaseGrid::CellText(int col, int row) const {
    const TProject& project = context_.Document.Project();
    const TPhaseList& list = PhaseEdits::List(project, binding_.List);
    const TDirectionList& directions = project.Directions();
    // Only column 0 and the first two rows carry text; signal cells show pictures instead.
    if (col < 0 || col > StepColumns(project) || row < 0) return QString();
    if (col == 0) {
        if (row == 0) return QStringLiteral("Фаза");
        if (row == 1) return QStringLiteral("Tmin");
        return row - kHeaderRows < directions.RowCount() ? directions.RowName(row - kHeaderRows)
                                                         : QString();
    }
    const int step = col - 1;
    // With tacts the list gives the step's title and length. Without tacts the title is "Ф"
    // followed by the phase's number, and row 1 shows the phase's Tmin.
    if (row == 0)
        return ShowsTacts() ? list.StepTitle(step, Expanded())
                            : QStringLiteral("Ф%1").arg(list[step]->Number());
    if (row == 1)
        return QString::number(ShowsTacts() ? list.StepLength(step, Expanded())
                                            : list[step]->Tmin());
    return QString();
}

int TPhaseGrid::CellImage(int col, int row) const {
    const TProject& project = context_.Document.Project();
    const TPhaseList& list = PhaseEdits::List(project, binding_.List);
    const TDirectionList& directions = project.Directions();
    const int signalRow = row - kHeaderRows;
    if (col < 1 || col > StepColumns(project) || signalRow < 0 ||
        signalRow >= directions.RowCount())
        return -1;
    const int step = col - 1;
    // With tacts, the picture comes from the list's mark code for the step and signal. Without
    // tacts, the phase's open state picks kOpenCode or kClosedCode.
    if (ShowsTacts()) return StateImage(list.SignalMark(step, signalRow, Expanded()));
    return StateImage(list[step]->IsOpen(directions.SignalByRow(signalRow)) ? kOpenCode
                                                                            : kClosedCode);
}

void TPhaseGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect) {
    const TPhaseList& list = List();
    const QRect cell = CellPainters::WidenForOutline(rect, col == grid_.ColCount() - 1,
                                                     row == grid_.RowCount() - 1);
    const QColor colour = CellColour(list, col, row);
    // The selected column is highlighted from row 1 down; the label row is never highlighted.
    if (col > 0 && row >= 1 && col == context_.Selection.*binding_.Column)
        CellPainters::SelectedCell(painter, cell, colour);
    else
        CellPainters::PlainCell(painter, cell, colour);
    const bool label = col > 0 && row == 0;
    CellPainters::CentredText(painter, grid_.font(), CellText(col, row), cell,
                              label ? LabelColour(IsTactColumn(list, col)) : QColor(Qt::black));
    // The picture is stretched into the cell inset by one pixel and drawn over the text.
    CellPainters::StretchedImage(painter, TImageList::ForName(TImageListId::ilPhases),
                                 CellImage(col, row), cell.adjusted(1, 1, -1, -1));
}

// --- Clicks -----------------------------------------------------------------------------------

void TPhaseGrid::CellPressed(int col, int row, bool open) {
    // Outside every cell nothing is chosen.
    const TProject& shown = context_.Document.Project();
    if (col < 0 || row < 0 || col > StepColumns(shown) ||
        row >= kHeaderRows + shown.Directions().RowCount())
        return;
    TEditorSelection& selection = context_.Selection;
    const TProject& project = context_.Document.Project();
    const int index = PhaseIndexOfColumn(project, col);
    // An unselectable column clears the phase, column and row. A selectable one becomes the
    // selection, and only a left press goes further: row 0 opens the number menu, row 1 the Tmin
    // spin, and a signal row toggles the signal.
    if (!Selectable(PhaseEdits::List(project, binding_.List), index)) {
        selection.*binding_.Phase = -1;
        selection.*binding_.Column = -1;
        selection.*binding_.Row = -1;
    } else {
        selection.*binding_.Phase = index;
        selection.*binding_.Column = col;
        selection.*binding_.Row = row;
        if (open && row == 0)
            OpenNumberMenu(index, col);
        else if (open && row == 1)
            OpenTminSpin(index, col);
        else if (open)
            ToggleSignal(index, row - kHeaderRows);
        // List() is read after any toggle, so the scheme shows the phase as edited. The index
        // check guards the list's bounds.
        const TPhaseList& list = List();
        if (index < list.Count()) context_.Scheme.ShowPhase(list[index]);
    }
    // Fit runs even after the selection was cleared, so the column highlight and the commands
    // follow the new selection.
    Fit();
    context_.UpdateCommands();
}

void TPhaseGrid::OpenNumberMenu(int index, int col) {
    const TPhaseList& list = List();
    const TPhaseListKind kind = binding_.List;
    TPageContext& context = context_;
    // The menu callback captures the list kind and the phase index, never a phase pointer, and
    // applies the chosen number as a guarded document edit.
    PhaseNumberMenu::Fill(*numberMenu_, list.Storage(), list[index]->Number(),
                          [&context, this, kind, index](int number) {
                              CellEdits::Guarded(context, &grid_, [&] {
                                  context.Document.Edit(
                                      QStringLiteral("номер фазы"), [=](TProject& p) {
                                          PhaseEdits::SetNumber(p, kind, index, number);
                                      });
                              });
                          });
    const QRect cell = grid_.CellRect(col, 0);
    // The menu opens one pixel below the bottom-left corner of the column's row 0, mapped from the
    // viewport to screen coordinates.
    numberMenu_->popup(grid_.viewport()->mapToGlobal(cell.bottomLeft() + QPoint(0, 1)));
}

void TPhaseGrid::OpenTminSpin(int index, int col) {
    const TPhase& phase = *List()[index];
    const TPhaseListKind kind = binding_.List;
    // The spin runs from 0 to TminLimit and starts at the phase's current Tmin; the value is
    // written back by index through PhaseEdits::SetTmin.
    CellEdits::OpenSpin(
        context_, grid_.viewport(), grid_.CellRect(col, 1),
        {0, TminLimit(phase), phase.Tmin(), QStringLiteral("с")}, QStringLiteral("Tmin фазы"),
        [kind, index](TProject& p, int seconds) { PhaseEdits::SetTmin(p, kind, index, seconds); });
}

void TPhaseGrid::ToggleSignal(int index, int signalRow) {
    // An unswitchable row is checked again here, so a left press on it only selects.
    if (!Switchable(context_.Document.Project(), signalRow)) return;
    const TPhaseListKind kind = binding_.List;
    context_.Document.Edit(QStringLiteral("сигнал в фазе"), [=](TProject& p) {
        PhaseEdits::ToggleSignal(p, kind, index, signalRow);
    });
}

// --- Commands ---------------------------------------------------------------------------------

void TPhaseGrid::AddPhase() {
    const int after = context_.Selection.*binding_.Phase;
    const TPhaseListKind kind = binding_.List;
    // The edit lambda reports the new phase's index through added, which becomes the selected
    // phase; the selected row is cleared.
    int added = -1;
    context_.Document.Edit(QStringLiteral("новая фаза"),
                           [&](TProject& p) { added = PhaseEdits::AddPhaseAfter(p, kind, after); });
    context_.Selection.*binding_.Phase = added;
    context_.Selection.*binding_.Row = -1;
    Fit();
}

void TPhaseGrid::RemovePhase() {
    const int index = context_.Selection.*binding_.Phase;
    // A selection outside the list does nothing. After removal, the neighbour index returned by
    // RemovePhase becomes the selected phase.
    if (index < 0 || index >= List().Count()) return;
    const TPhaseListKind kind = binding_.List;
    int neighbour = -1;
    context_.Document.Edit(QStringLiteral("удаление фазы"), [&](TProject& p) {
        neighbour = PhaseEdits::RemovePhase(p, kind, index);
    });
    context_.Selection.*binding_.Phase = neighbour;
    context_.Selection.*binding_.Row = -1;
    Fit();
}
