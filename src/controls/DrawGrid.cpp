#include "controls/DrawGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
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

TDrawGrid::TDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent), colWidths_(kInitialColCount, kDefaultColWidth) {
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    SetScrollBars(scrollBars_);
}

void TDrawGrid::SetColCount(int count) {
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
    colWidths_.fill(width);
    Changed();
}

void TDrawGrid::SetDefaultRowHeight(int height) {
    rowHeight_ = qMax(1, height);
    Changed();
}

void TDrawGrid::SetColWidth(int col, int width) {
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
    return fixedRows_ + verticalScrollBar()->value();
}

void TDrawGrid::SetTopRow(int row) {
    verticalScrollBar()->setValue(row - fixedRows_);
}

int TDrawGrid::LeftCol() const {
    return fixedCols_ + horizontalScrollBar()->value();
}

void TDrawGrid::SetLeftCol(int col) {
    horizontalScrollBar()->setValue(col - fixedCols_);
}

int TDrawGrid::FixedWidth() const {
    const int fixed = qMin(fixedCols_, ColCount());
    return std::accumulate(colWidths_.begin(), colWidths_.begin() + fixed, 0);
}

int TDrawGrid::GridWidth() const {
    return std::accumulate(colWidths_.begin(), colWidths_.end(), 0);
}

int TDrawGrid::VisibleRowCount() const {
    const int room = viewport()->height() - FixedHeight();
    return qBound(0, room / rowHeight_, qMax(0, rowCount_ - TopRow()));
}

int TDrawGrid::VisibleColCount() const {
    int room = viewport()->width() - FixedWidth();
    int count = 0;
    for (int col = LeftCol(); col < ColCount() && colWidths_[col] <= room; ++col, ++count)
        room -= colWidths_[col];
    return count;
}

// The last row can be scrolled up to the bottom of the viewport, no further.
int TDrawGrid::MaxTopRow() const {
    const int room = viewport()->height() - FixedHeight();
    const int fitting = qMax(1, room / rowHeight_);
    return qMax(fixedRows_, rowCount_ - fitting);
}

// Columns are taken from the right for as long as they fit whole.
int TDrawGrid::MaxLeftCol() const {
    int room = viewport()->width() - FixedWidth();
    int col = ColCount();
    while (col > fixedCols_ && colWidths_[col - 1] <= room) room -= colWidths_[--col];
    return qBound(fixedCols_, col, qMax(fixedCols_, ColCount() - 1));
}

void TDrawGrid::Changed() {
    verticalScrollBar()->setRange(0, MaxTopRow() - fixedRows_);
    verticalScrollBar()->setPageStep(qMax(1, VisibleRowCount()));
    horizontalScrollBar()->setRange(0, MaxLeftCol() - fixedCols_);
    horizontalScrollBar()->setPageStep(qMax(1, VisibleColCount()));
    viewport()->update();
}

QVector<TDrawGrid::TLine> TDrawGrid::ShownLines(int count, int fixed, int firstScrolled, int extent,
                                                const std::function<int(int)>& sizeOf) {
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
    const QVector<TLine> cols = ShownCols(), rows = ShownRows();
    const auto colIt = std::find_if(cols.begin(), cols.end(),
                                    [col](const TLine& line) { return line.index == col; });
    const auto rowIt = std::find_if(rows.begin(), rows.end(),
                                    [row](const TLine& line) { return line.index == row; });
    if (colIt == cols.end() || rowIt == rows.end()) return {};
    return QRect(colIt->offset, rowIt->offset, colIt->size, rowIt->size);
}

TGridCoord TDrawGrid::MouseToCell(QPoint pos) const {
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
    if (!onDrawCell_) return;
    QPainter painter(viewport());
    const QVector<TLine> cols = ShownCols(), rows = ShownRows();
    const auto isFixedCol = [this](const TLine& line) { return line.index < fixedCols_; };
    const auto isFixedRow = [this](const TLine& line) { return line.index < fixedRows_; };
    for (bool fixedRowPart : {true, false})
        for (bool fixedColPart : {true, false})
            for (const TLine& row : rows) {
                if (isFixedRow(row) != fixedRowPart) continue;
                for (const TLine& col : cols) {
                    if (isFixedCol(col) != fixedColPart) continue;
                    painter.save();
                    onDrawCell_(painter, col.index, row.index,
                                QRect(col.offset, row.offset, col.size, row.size));
                    painter.restore();
                }
            }
}

void TDrawGrid::mousePressEvent(QMouseEvent* event) {
    if (onMouseDown_)
        onMouseDown_(event->button(), event->modifiers(), event->position().toPoint());
}

void TDrawGrid::resizeEvent(QResizeEvent*) {
    Changed();
}

void TDrawGrid::scrollContentsBy(int, int) {
    viewport()->update();
}
