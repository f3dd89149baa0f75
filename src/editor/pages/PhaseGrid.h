#pragma once

#include "controls/DrawGrid.h"
#include "editor/document/EditorSelection.h"
#include "model/PhaseList.h"

#include <QObject>
#include <QString>

class QMenu;
struct TPageContext;
class TProject;

// Which list a phase grid shows and where its part of the editor selection lives.
struct TPhaseGridBinding {
    TPhaseListKind List;
    int TEditorSelection::*Phase;   // the selected phase, by position in the list
    int TEditorSelection::*Column;  // the highlighted column
    int TEditorSelection::*Row;
    const char* MenuName;  // of the phase-number menu
};

// A grid of signal rows against the phases of one list: the work list and the call lists show
// each phase followed by its intermediate tact (one column for the whole tact, or one per step
// when the tacts are expanded), the dispatcher list its phases only. Row 0 holds the phase
// labels and opens the number menu, row 1 the Tmin or tact length with the Tmin spin, the
// signal rows each signal's state and open or close a signal in the phase.
class TPhaseGrid : public QObject {
    Q_OBJECT

public:
    static constexpr int kColWidth = 45;
    static constexpr int kRowHeight = 18;
    static constexpr int kHeaderRows = 2;

    // The grid is a child of the page; this object belongs to the grid.
    TPhaseGrid(TPageContext& context, TDrawGrid& grid, const TPhaseGridBinding& binding);

    TDrawGrid& Grid() const { return grid_; }
    // The number menu, rebuilt each time it opens.
    QMenu* NumberMenu() const { return numberMenu_; }

    // Counts and size from the project, then the highlighted column from the selected phase.
    void Fit();
    // A press on a cell, as the mouse gives it.
    // `open` false only chooses the cell: no editor opens and nothing is switched.
    void CellPressed(int col, int row, bool open = true);
    // A new phase after the selected one (appended when none is selected), which becomes the
    // selected phase.
    void AddPhase();
    // Removes the selected phase; its neighbour becomes the selected one.
    void RemovePhase();

    // The picture of ilPhases for a signal's state code in a step, -1 for none.
    static int StateImage(int code);
    // What a cell shows: its text, and its picture of ilPhases (-1 for none).
    QString CellText(int col, int row) const;
    int CellImage(int col, int row) const;

    bool ShowsTacts() const { return binding_.List != TPhaseListKind::Dispatcher; }
    // The grid's columns after the header column.
    int StepColumns(const TProject& project) const;
    // The phase of a column, none for the header column and tact columns.
    int PhaseIndexOfColumn(const TProject& project, int col) const;
    int ColumnOfPhase(const TProject& project, int index) const;

private:
    const TPhaseList& List() const;
    bool Expanded() const;
    bool IsTactColumn(const TPhaseList& list, int col) const;
    // The phases a user may select: not the framing entries of a call list.
    bool Selectable(const TPhaseList& list, int index) const;
    bool IsFramingColumn(const TPhaseList& list, int col) const;
    bool Switchable(const TProject& project, int signalRow) const;
    TDrawGrid::TCellUse CellUse(int col, int row) const;
    int TminLimit(const TPhase& phase) const;
    QColor CellColour(const TPhaseList& list, int col, int row) const;
    QColor LabelColour(bool tact) const;

    void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void OpenNumberMenu(int index, int col);
    void OpenTminSpin(int index, int col);
    void ToggleSignal(int index, int signalRow);

    TPageContext& context_;
    TDrawGrid& grid_;
    TPhaseGridBinding binding_;
    QMenu* numberMenu_;
};
