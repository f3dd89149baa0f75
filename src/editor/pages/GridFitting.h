#pragma once

#include "controls/DrawGrid.h"

#include <QRect>
#include <QSize>

// Fitting a page's grid to the page: the grid takes the size of its cells where the page has
// room for them, and the room the page has, with scroll bars, where it has not.
namespace GridFitting {

// Where a grid may spread: inset by its left offset on all four sides (directions, computed
// tacts, conflicts), or from its own top-left corner to the left offset before the page's
// right and bottom edges (the phase, call and cycles grids, which have controls above them).
enum class TArea { Inset, FromGridTop };
// How the grid scrolls after fitting: back to its first scrolled row and column where it needs
// no scroll bar, or so that the selected signal row is in view.
enum class TScroll { ToFirstScrolled, SelectedRowIntoView };

struct TRequest {
    int RowCount = 0;
    int ColCount = 0;
    int FixedRows = 0;
    int ContentWidth = 0;
    int ContentHeight = 0;
    TArea Area = TArea::FromGridTop;
    TScroll Scroll = TScroll::ToFirstScrolled;
    int SelectedRow = -1;  // with SelectedRowIntoView
};

struct TLayout {
    TDrawGrid::TScrollStyle ScrollBars = TDrawGrid::TScrollStyle::ssNone;
    QSize Size;
    bool operator==(const TLayout&) const = default;
};

// The room a grid at gridPos has on a page with the given client rectangle.
QRect AvailableArea(const QRect& pageClient, QPoint gridPos, TArea area);
// The scroll bars and the size for content of the given size in the available room.
TLayout Layout(QSize available, QSize content, int verticalBarWidth, int horizontalBarHeight);

// Sets the grid's counts, scroll bars and size on its page (the grid's parent), scrolls it and
// repaints it.
void FitGrid(TDrawGrid& grid, const TRequest& request);

}  // namespace GridFitting
