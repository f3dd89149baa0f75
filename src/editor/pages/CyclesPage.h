#pragma once

#include "controls/DrawGrid.h"
#include "editor/pages/EditorPage.h"

class QPainter;
class TDrawGrid;
class TPhaseList;

// The work cycles page: the work list's collapsed steps as columns, five header rows (the
// steps' numbers, start times, labels and Tmin with the shortest cycle) and one row per work
// cycle with each phase's duration in it. Cycles are added, removed and named here, and the
// durations and the phases' Tmin edited.
class TCyclesPage : public TEditorPage {
    Q_OBJECT

public:
    static constexpr int kHeaderRows = 5;
    static constexpr int kTminRow = 4;
    static constexpr int kNameColWidth = 150;
    static constexpr int kColWidth = 45;
    static constexpr int kRowHeight = 18;
    static constexpr int kMargin = 8;

    TCyclesPage(TPageIndex index, TPageContext& context, QWidget* parent = nullptr);

    TDrawGrid& Grid() const { return *grid_; }

    void FitGrid() override;
    void PlusExecute() override;
    void MinusExecute() override;

    // A press on a cell, as the mouse gives it.
    // `open` false only chooses the cell: no editor opens and nothing is switched.
    void CellPressed(int col, int row, bool open = true);
    // What a cell shows.
    QString CellText(int col, int row) const;

protected:
    void DocumentChanged(const TDocumentChange& change) override;

private:
    const TPhaseList& WorkList() const;
    // The cycle whose timing the start-time row shows: the selected cycle row's, or -1 (Tmin).
    int TimingCycle() const;
    bool IsTactColumn(int col) const;
    QColor CellColour(int col, int row) const;
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect);
    void DrawSpanningHeader(QPainter& painter, int col, const QRect& rect);
    void OpenTminSpin(int phase, int col);
    void OpenDurationSpin(int phase, int cycle, int col, int row);
    void OpenNameBox(int cycle, int row);
    int NameColumnWidth() const;
    TDrawGrid::TCellUse CellUse(int col, int row) const;

    TDrawGrid* grid_;
};
