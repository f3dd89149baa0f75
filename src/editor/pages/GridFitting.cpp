/*
 * Fits a TDrawGrid into its parent page in three steps. AvailableArea works out the room the grid
 * has. Layout, which depends only on its arguments, decides which scroll bars the content needs
 * and what size the grid takes. FitGrid then applies the counts, bars and size, scrolls the grid
 * and repaints it.
 */
#include "editor/pages/GridFitting.h"

#include <QApplication>
#include <QResizeEvent>

namespace GridFitting {

namespace {

using TScrollStyle = TDrawGrid::TScrollStyle;

bool HasVerticalBar(TScrollStyle style) {
    return style == TScrollStyle::ssVertical || style == TScrollStyle::ssBoth;
}

bool HasHorizontalBar(TScrollStyle style) {
    return style == TScrollStyle::ssHorizontal || style == TScrollStyle::ssBoth;
}

// A hidden widget hears of its new size only when shown; the scrolling below needs the
// viewport's size now.
void ResizeNow(TDrawGrid& grid, QSize size) {
    const QSize old = grid.size();
    grid.resize(size);
    // The resize event is sent by hand only while the grid is hidden and its size really changed,
    // so a visible grid does not get it twice.
    if (!grid.isVisible() && old != size) {
        QResizeEvent event(size, old);
        QApplication::sendEvent(&grid, &event);
    }
}

// Only an axis without a bar goes back to its first scrollable row or column; an axis with a bar
// keeps its scroll position.
void ScrollToFirst(TDrawGrid& grid, TScrollStyle bars) {
    if (!HasVerticalBar(bars)) grid.SetTopRow(grid.FixedRows());
    if (!HasHorizontalBar(bars)) grid.SetLeftCol(grid.FixedCols());
}

void ScrollRowIntoView(TDrawGrid& grid, TScrollStyle bars, int row) {
    if (row < 0) return;
    // A row above the top becomes the new top row. A row below the visible rows becomes the last
    // visible one: row 20 with 8 visible rows from top 5 sets the top to 20 - 8 + 1 = 13.
    if (!HasVerticalBar(bars)) grid.SetTopRow(grid.FixedRows());
    if (row < grid.TopRow()) {
        grid.SetTopRow(row);
    } else {
        const int visible = grid.VisibleRowCount();
        if (row >= grid.TopRow() + visible) grid.SetTopRow(row - visible + 1);
    }
}

}  // namespace

QRect AvailableArea(const QRect& pageClient, QPoint gridPos, TArea area) {
    const int offset = gridPos.x();
    // Inset uses the grid's x as a margin on all four sides. FromGridTop keeps the grid's own
    // corner and leaves that same margin before the right and bottom edges.
    if (area == TArea::Inset) return pageClient.adjusted(offset, offset, -offset, -offset);
    return QRect(QPoint(gridPos.x(), gridPos.y()),
                 QPoint(pageClient.right() - offset, pageClient.bottom() - offset));
}

TLayout Layout(QSize available, QSize content, int verticalBarWidth, int horizontalBarHeight) {
    const int width = available.width(), height = available.height();
    bool tall = height < content.height();
    bool wide = width < content.width();
    // A scroll bar takes room across the other axis, so an axis that fits on its own is checked
    // again with the other bar's room removed. For example, with room 300x200, content 280x220 and
    // a vertical bar 30 wide, the content is tall, and 300 - 30 < 280 makes it wide too, giving
    // ssBoth.
    if (tall && wide) {
        tall = height - horizontalBarHeight < content.height();
        wide = width - verticalBarWidth < content.width();
    } else if (wide) {
        tall = height - horizontalBarHeight < content.height();
    } else if (tall) {
        wide = width - verticalBarWidth < content.width();
    }
    // With both bars the grid fills the room. With one bar it takes the room along the scrolled
    // axis and the content plus that bar along the other. With no bar it shrinks to the content.
    if (tall && wide) return {TScrollStyle::ssBoth, available};
    if (wide)
        return {TScrollStyle::ssHorizontal, QSize(width, content.height() + horizontalBarHeight)};
    if (tall) return {TScrollStyle::ssVertical, QSize(content.width() + verticalBarWidth, height)};
    return {TScrollStyle::ssNone, content};
}

void FitGrid(TDrawGrid& grid, const TRequest& request) {
    QWidget* page = grid.parentWidget();
    const QRect area = AvailableArea(page ? page->rect() : QRect(), grid.pos(), request.Area);
    const TLayout layout = Layout(area.size(), QSize(request.ContentWidth, request.ContentHeight),
                                  grid.VerticalScrollBarWidth(), grid.HorizontalScrollBarHeight());

    // Counts and fixed rows are set before the bars and the size, so the scrolling below works on
    // the new grid.
    grid.SetRowCount(request.RowCount);
    grid.SetColCount(request.ColCount);
    grid.SetFixedRows(request.FixedRows);
    grid.SetScrollBars(layout.ScrollBars);
    ResizeNow(grid, layout.Size);

    // SelectedRow is used only with SelectedRowIntoView, and a negative row leaves the scroll
    // position as it is.
    if (request.Scroll == TScroll::SelectedRowIntoView)
        ScrollRowIntoView(grid, layout.ScrollBars, request.SelectedRow);
    else
        ScrollToFirst(grid, layout.ScrollBars);
    grid.Repaint();
}

}  // namespace GridFitting
