/*
 * Lays out a grid painted by callbacks as fixed lines followed by scrolled lines, scrolling by
 * whole cells: each scroll bar's value counts the scrolled rows or columns skipped past the fixed
 * ones. Every setter ends in Changed, which recomputes the bars' ranges and page steps from the
 * viewport size and repaints. ShownLines turns counts, sizes and scroll positions into viewport
 * offsets, and painting, hit testing, CellRect and hints all go through it. A cursor cell, moved
 * by keys, clicks and Tab, is scrolled into view by ScrollIntoView and acted on by sending the
 * owner a left click at its centre.
 */
#include "controls/DrawGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <numeric>

namespace {

constexpr int kInitialColCount = 5;

bool HasHorizontal(TDrawGrid::TScrollStyle style) {
    return style == TDrawGrid::TScrollStyle::ssHorizontal ||
           style == TDrawGrid::TScrollStyle::ssBoth;
}

bool HasVertical(TDrawGrid::TScrollStyle style) {
    return style == TDrawGrid::TScrollStyle::ssVertical || style == TDrawGrid::TScrollStyle::ssBoth;
}

}  // namespace

// SetScrollBars applies the default ssBoth policy and runs Changed, so the bars have ranges before
// the first paint.
TDrawGrid::TDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent), colWidths_(kInitialColCount, kDefaultColWidth) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    SetScrollBars(scrollBars_);
}

void TDrawGrid::SetColCount(int count) {
    // Existing widths are kept and added columns get defaultColWidth_; a negative count gives no
    // columns.
    colWidths_.resize(qMax(0, count), defaultColWidth_);
    Changed();
}

void TDrawGrid::SetRowCount(int count) {
    rowCount_ = qMax(0, count);
    Changed();
}

void TDrawGrid::SetFixedCols(int count) {
    fixedCols_ = qMax(0, count);
    Changed();
}

void TDrawGrid::SetFixedRows(int count) {
    fixedRows_ = qMax(0, count);
    Changed();
}

void TDrawGrid::SetDefaultColWidth(int width) {
    defaultColWidth_ = width;
    // Overwrites any width set by SetColWidth.
    colWidths_.fill(width);
    Changed();
}

void TDrawGrid::SetDefaultRowHeight(int height) {
    // At least 1, as VisibleRowCount, MaxTopRow and ScrollIntoView divide by it.
    rowHeight_ = qMax(1, height);
    Changed();
}

void TDrawGrid::SetColWidth(int col, int width) {
    // A column outside the grid is ignored.
    if (col < 0 || col >= ColCount()) return;
    colWidths_[col] = width;
    Changed();
}

void TDrawGrid::SetScrollBars(TScrollStyle style) {
    scrollBars_ = style;
    // The owner shows a bar only where the cells need it, so a bar asked for is always shown.
    setHorizontalScrollBarPolicy(HasHorizontal(style) ? Qt::ScrollBarAlwaysOn
                                                      : Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(HasVertical(style) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    Changed();
}

int TDrawGrid::VerticalScrollBarWidth() const {
    return verticalScrollBar()->sizeHint().width();
}

int TDrawGrid::HorizontalScrollBarHeight() const {
    return horizontalScrollBar()->sizeHint().height();
}

int TDrawGrid::TopRow() const {
    // A bar value of 0 shows the first row after the fixed ones, e.g. with 1 fixed row and value 3
    // the top row is 4.
    return fixedRows_ + verticalScrollBar()->value();
}

void TDrawGrid::SetTopRow(int row) {
    // The scroll bar keeps the value within its range, so rows past MaxTopRow stop there.
    verticalScrollBar()->setValue(row - fixedRows_);
}

int TDrawGrid::LeftCol() const {
    return fixedCols_ + horizontalScrollBar()->value();
}

void TDrawGrid::SetLeftCol(int col) {
    horizontalScrollBar()->setValue(col - fixedCols_);
}

int TDrawGrid::FixedWidth() const {
    // qMin keeps the sum within the vector when there are more fixed columns than columns.
    const int fixed = qMin(fixedCols_, ColCount());
    return std::accumulate(colWidths_.begin(), colWidths_.begin() + fixed, 0);
}

int TDrawGrid::GridWidth() const {
    return std::accumulate(colWidths_.begin(), colWidths_.end(), 0);
}

int TDrawGrid::VisibleRowCount() const {
    const int room = viewport()->height() - FixedHeight();
    // Whole rows fitting below the fixed rows, capped at the rows left from TopRow: viewport 130,
    // one fixed row of 24, room 106, 4 fit; with 10 rows and top row 8 only 2 remain.
    return qBound(0, room / rowHeight_, qMax(0, rowCount_ - TopRow()));
}

int TDrawGrid::VisibleColCount() const {
    int room = viewport()->width() - FixedWidth();
    int count = 0;
    // Stops at the first column that does not fit whole.
    for (int col = LeftCol(); col < ColCount() && colWidths_[col] <= room; ++col, ++count)
        room -= colWidths_[col];
    return count;
}

// The last row can be scrolled up to the bottom of the viewport, no further.
int TDrawGrid::MaxTopRow() const {
    const int room = viewport()->height() - FixedHeight();
    // At least 1 row, so a viewport shorter than one row can still scroll to the last row; with 20
    // rows and room 106, 4 fit and the top row goes up to 16.
    const int fitting = qMax(1, room / rowHeight_);
    return qMax(fixedRows_, rowCount_ - fitting);
}

// Columns are taken from the right for as long as they fit whole.
int TDrawGrid::MaxLeftCol() const {
    int room = viewport()->width() - FixedWidth();
    int col = ColCount();
    while (col > fixedCols_ && colWidths_[col - 1] <= room) room -= colWidths_[--col];
    // When no column fits whole, the bound ColCount() - 1 still lets the last column be scrolled
    // to.
    return qBound(fixedCols_, col, qMax(fixedCols_, ColCount() - 1));
}

void TDrawGrid::Changed() {
    // Range and page step follow from the viewport size, so this runs again on every resize and
    // setter.
    verticalScrollBar()->setRange(0, MaxTopRow() - fixedRows_);
    verticalScrollBar()->setPageStep(qMax(1, VisibleRowCount()));
    horizontalScrollBar()->setRange(0, MaxLeftCol() - fixedCols_);
    horizontalScrollBar()->setPageStep(qMax(1, VisibleColCount()));
    viewport()->update();
}

QVector<TDrawGrid::TLine> TDrawGrid::ShownLines(int count, int fixed, int firstScrolled, int extent,
                                                const std::function<int(int)>& sizeOf) {
    // Offsets add up from 0; a line is listed while it starts inside the extent, so the last one
    // may be cut off. Fixed 24, first scrolled 5, extent 60: rows 0, 5 and 6 at 0, 24 and 48; the
    // next would start at 72.
    QVector<TLine> shown;
    int offset = 0;
    const auto add = [&](int index) {
        if (offset >= extent) return false;
        shown.append({index, offset, sizeOf(index)});
        offset += sizeOf(index);
        return true;
    };
    for (int index = 0; index < qMin(fixed, count); ++index)
        if (!add(index)) return shown;
    for (int index = firstScrolled; index < count; ++index)
        if (!add(index)) break;
    return shown;
}

QVector<TDrawGrid::TLine> TDrawGrid::ShownCols() const {
    return ShownLines(ColCount(), fixedCols_, LeftCol(), viewport()->width(),
                      [this](int col) { return colWidths_[col]; });
}

QVector<TDrawGrid::TLine> TDrawGrid::ShownRows() const {
    return ShownLines(rowCount_, fixedRows_, TopRow(), viewport()->height(),
                      [this](int) { return rowHeight_; });
}

QRect TDrawGrid::CellRect(int col, int row) const {
    // Lines between the fixed ones and the first scrolled one are not listed, so such a cell gets
    // an empty rectangle.
    const QVector<TLine> cols = ShownCols(), rows = ShownRows();
    const auto colIt = std::find_if(cols.begin(), cols.end(),
                                    [col](const TLine& line) { return line.index == col; });
    const auto rowIt = std::find_if(rows.begin(), rows.end(),
                                    [row](const TLine& line) { return line.index == row; });
    if (colIt == cols.end() || rowIt == rows.end()) return {};
    return QRect(colIt->offset, rowIt->offset, colIt->size, rowIt->size);
}

TGridCoord TDrawGrid::MouseToCell(QPoint pos) const {
    // Half-open ranges: a point on a boundary belongs to the later line; past the last line gives
    // -1.
    const auto find = [](const QVector<TLine>& lines, int at) {
        for (const TLine& line : lines)
            if (at >= line.offset && at < line.offset + line.size) return line.index;
        return -1;
    };
    return {find(ShownCols(), pos.x()), find(ShownRows(), pos.y())};
}

// Cells are painted as the platform's grid painted them: the fixed corner, the fixed rows,
// the fixed columns, then the scrolled cells, each part row by row. A cell may paint over its
// right and lower neighbours (headers spanning several cells do), which are painted later.
void TDrawGrid::paintEvent(QPaintEvent*) {
    // Without a draw callback nothing is painted, not even the cursor.
    if (!onDrawCell_) return;
    QPainter painter(viewport());
    PaintCells(painter);
    // The cursor is drawn only while focused; focusInEvent and focusOutEvent repaint for that.
    if (hasFocus()) PaintCursor(painter);
}

void TDrawGrid::PaintCursor(QPainter& painter) const {
    const QRect cell = CellRect(cursor_.col, cursor_.row);
    if (cell.isEmpty()) return;
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    // With a 1-px pen this leaves a 2-px gap inside every edge of the cell.
    painter.drawRect(cell.adjusted(2, 2, -3, -3));
}

void TDrawGrid::PaintCells(QPainter& painter) {
    const QVector<TLine> cols = ShownCols(), rows = ShownRows();
    const auto isFixedCol = [this](const TLine& line) { return line.index < fixedCols_; };
    const auto isFixedRow = [this](const TLine& line) { return line.index < fixedRows_; };
    for (bool fixedRowPart : {true, false})
        for (bool fixedColPart : {true, false})
            for (const TLine& row : rows) {
                if (isFixedRow(row) != fixedRowPart) continue;
                for (const TLine& col : cols) {
                    if (isFixedCol(col) != fixedColPart) continue;
                    // Each callback starts from the same painter state, so a pen or clip one cell
                    // sets does not reach the next.
                    painter.save();
                    onDrawCell_(painter, col.index, row.index,
                                QRect(col.offset, row.offset, col.size, row.size));
                    painter.restore();
                }
            }
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    const TGridCoord cell = MouseToCell(event->position().toPoint());
    // A click outside the cells leaves the cursor alone, but the callback still gets it, for any
    // button.
    if (cell.col >= 0 && cell.row >= 0) {
        cursor_ = cell;
        cursorPlaced_ = true;
        viewport()->update();
    }
    if (onMouseDown_)
        onMouseDown_(event->button(), event->modifiers(), event->position().toPoint());
}

void TDrawGrid::resizeEvent(QResizeEvent*) {
    Changed();
}

// TopRow and LeftCol read the bars at paint time, so a repaint is all a scroll needs.
void TDrawGrid::scrollContentsBy(int, int) {
    viewport()->update();
}

// --- Keyboard ------------------------------------------------------------------------------

void TDrawGrid::SetCursor(TGridCoord cell) {
    // With no columns or rows the cursor goes to 0, 0; moves past an edge stop at it.
    cursor_ = {qBound(0, cell.col, qMax(0, ColCount() - 1)),
               qBound(0, cell.row, qMax(0, rowCount_ - 1))};
    // Keeps focusInEvent from moving the cursor back.
    cursorPlaced_ = true;
    ScrollIntoView(cursor_);
    viewport()->update();
}

void TDrawGrid::ScrollIntoView(TGridCoord cell) {
    // Fixed rows are always shown, so only scrolled rows change the top row.
    if (cell.row >= fixedRows_ && cell.row < rowCount_) {
        const int fitting = qMax(1, (viewport()->height() - FixedHeight()) / rowHeight_);
        if (cell.row < TopRow())
            SetTopRow(cell.row);
        else if (cell.row >= TopRow() + fitting)
            SetTopRow(cell.row - fitting + 1);
    }
    if (cell.col >= fixedCols_ && cell.col < ColCount()) {
        if (cell.col < LeftCol()) {
            SetLeftCol(cell.col);
        } else {
            const int room = viewport()->width() - FixedWidth();
            int left = LeftCol();
            const auto widthFrom = [this, cell](int first) {
                return std::accumulate(colWidths_.begin() + first,
                                       colWidths_.begin() + cell.col + 1, 0);
            };
            while (left < cell.col && widthFrom(left) > room) ++left;
            SetLeftCol(left);
        }
    }
}

void TDrawGrid::ActivateCursor() {
    ScrollIntoView(cursor_);
    const QRect cell = CellRect(cursor_.col, cursor_.row);
    // A cell still off screen after scrolling, or no mouse-down callback, does nothing.
    if (cell.isEmpty() || !onMouseDown_) return;
    // The cursor is not moved again; the owner handles the key as the click it already handles.
    onMouseDown_(Qt::LeftButton, Qt::NoModifier, cell.center());
}

TDrawGrid::TCellUse TDrawGrid::UseOf(TGridCoord cell) const {
    // Without a callback no cell is an editor or toggle, so Tab passes on and Space does nothing.
    return onCellUse_ ? onCellUse_(cell.col, cell.row) : TCellUse::None;
}

TGridCoord TDrawGrid::NextEditorCell(bool forward) const {
    const int cols = ColCount();
    const int count = cols * rowCount_;
    // Cells are numbered row by row: with 4 columns the cursor at column 1, row 2 is 9 and the
    // next forward is 10, column 2, row 2.
    const int start = cursor_.row * cols + cursor_.col;
    // Starting at 1 skips the cursor's own cell; there is no wrap, and with no cells the loop
    // never runs.
    for (int step = 1; step < count; ++step) {
        const int at = forward ? start + step : start - step;
        if (at < 0 || at >= count) break;
        const TGridCoord cell{at % cols, at / cols};
        if (UseOf(cell) == TCellUse::Editor) return cell;
    }
    return {};
}

bool TDrawGrid::event(QEvent* event) {
    // Tab moves between the grid's editors while there is one to move to; past the last the
    // focus goes on to the next control as usual.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            const TGridCoord next = NextEditorCell(key->key() == Qt::Key_Tab);
            // No editor in that direction: the base handling moves the focus on.
            if (next.col < 0) return QAbstractScrollArea::event(event);
            SetCursor(next);
            ActivateCursor();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void TDrawGrid::keyPressEvent(QKeyEvent* event) {
    const bool control = event->modifiers() & Qt::ControlModifier;
    const int lastCol = ColCount() - 1, lastRow = rowCount_ - 1;
    // A page is the whole rows shown, at least 1.
    const int page = qMax(1, VisibleRowCount());
    TGridCoord to = cursor_;
    switch (event->key()) {
        case Qt::Key_Left:
            --to.col;
            break;
        case Qt::Key_Right:
            ++to.col;
            break;
        case Qt::Key_Up:
            --to.row;
            break;
        case Qt::Key_Down:
            ++to.row;
            break;
        case Qt::Key_PageUp:
            to.row -= page;
            break;
        case Qt::Key_PageDown:
            to.row += page;
            break;
        case Qt::Key_Home:
            to = control ? TGridCoord{0, 0} : TGridCoord{0, to.row};
            break;
        case Qt::Key_End:
            to = control ? TGridCoord{lastCol, lastRow} : TGridCoord{lastCol, to.row};
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            ActivateCursor();
            // Returns without SetCursor, so the cursor stays put.
            return;
        case Qt::Key_Space:
            // On other cells Space is consumed without effect.
            if (UseOf(cursor_) == TCellUse::Toggle) ActivateCursor();
            return;
        default:
            QAbstractScrollArea::keyPressEvent(event);
            return;
    }
    // SetCursor clamps the move: row 3 with a page of 4 and Page Up goes to row 0.
    SetCursor(to);
}

// The cursor starts on the first cell below and right of the headers; the keys may take it
// into them afterwards (a phase grid's Tmin row is a header row).
void TDrawGrid::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    // Only the first focus places the cursor; later it stays where it was left.
    if (!cursorPlaced_) SetCursor({fixedCols_, fixedRows_});
    viewport()->update();
}

void TDrawGrid::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

// --- Hints ---------------------------------------------------------------------------------

bool TDrawGrid::viewportEvent(QEvent* event) {
    // Hints come through the viewport, whose coordinates MouseToCell takes.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        ShowHint(help->pos(), help->globalPos());
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void TDrawGrid::ShowHint(const QPoint& pos, const QPoint& globalPos) {
    const TGridCoord cell = MouseToCell(pos);
    // Outside the cells the callback is not asked and the hint is empty.
    const TCellHint hint = onCellHint_ && cell.col >= 0 && cell.row >= 0
                               ? onCellHint_(cell.col, cell.row)
                               : TCellHint{};
    const QRect rect = CellRect(cell.col, cell.row);
    constexpr int kTextMargin = 4;
    // Measured with the grid's own font, 4 px narrower than the cell.
    const bool cut = fontMetrics().horizontalAdvance(hint.text) > rect.width() - kTextMargin;
    if (hint.text.isEmpty() || (hint.onlyWhenCut && !cut)) {
        // Hiding stops a tip from the previous cell staying up.
        QToolTip::hideText();
        return;
    }
    // Passing the cell's rectangle makes the tip close when the mouse leaves the cell.
    QToolTip::showText(globalPos, hint.text, viewport(), rect);
}
