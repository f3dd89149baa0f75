#pragma once

#include <QAbstractScrollArea>
#include <QVector>
#include <functional>

// A cell address; -1 in a coordinate means "no column" or "no row".
struct TGridCoord {
    int col = -1;
    int row = -1;
    bool operator==(const TGridCoord&) const = default;
};

// A grid of cells that draws nothing by itself: every cell is painted by the draw-cell
// callback, and a press of a mouse button is reported to the mouse-down callback. The grid has
// no lines and no frame. Fixed rows stay at the top and fixed columns at the left while the
// others scroll by whole cells; the scroll bars are those the owner asks for.
//
// The keyboard moves a cell cursor, drawn while the grid has the focus: arrows, Home and End
// (with Ctrl: the first and last cell), Page Up and Page Down. Enter and F2 act on the cursor's
// cell as a left click would, Space does so on a toggle cell, and Tab and Shift+Tab move to
// the next or previous cell that opens an editor and open it. What a cell is for, and the hint
// a cell shows under the mouse, come from the owner's callbacks.
class TDrawGrid : public QAbstractScrollArea {
    Q_OBJECT

public:
    using TDrawCellEvent =
        std::function<void(QPainter& painter, int col, int row, const QRect& rect)>;
    // The position is in viewport coordinates, as MouseToCell and CellRect take them.
    using TMouseDownEvent =
        std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, QPoint pos)>;
    enum class TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };
    // What a left click on a cell does: nothing, open an editor or a menu, or switch a mark.
    enum class TCellUse { None, Editor, Toggle };
    using TCellUseEvent = std::function<TCellUse(int col, int row)>;
    // A cell's tool tip; `onlyWhenCut` shows it only when the text is wider than the cell.
    struct TCellHint {
        QString text;
        bool onlyWhenCut = false;
    };
    using TCellHintEvent = std::function<TCellHint(int col, int row)>;

    static constexpr int kDefaultColWidth = 64;
    static constexpr int kDefaultRowHeight = 24;

    explicit TDrawGrid(QWidget* parent = nullptr);

    int ColCount() const { return int(colWidths_.size()); }
    // New columns get the default width; existing ones keep theirs.
    void SetColCount(int count);
    int RowCount() const { return rowCount_; }
    void SetRowCount(int count);
    int FixedCols() const { return fixedCols_; }
    void SetFixedCols(int count);
    int FixedRows() const { return fixedRows_; }
    void SetFixedRows(int count);
    int DefaultColWidth() const { return defaultColWidth_; }
    // Gives every column this width.
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int height);
    int ColWidth(int col) const { return colWidths_.value(col, 0); }
    void SetColWidth(int col, int width);

    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle style);
    // The room a scroll bar takes from the grid's client area.
    int VerticalScrollBarWidth() const;
    int HorizontalScrollBarHeight() const;

    // The first scrolled row and column shown after the fixed ones.
    int TopRow() const;
    void SetTopRow(int row);
    int LeftCol() const;
    void SetLeftCol(int col);
    // Scrolled rows and columns shown whole.
    int VisibleRowCount() const;
    int VisibleColCount() const;

    // The sum of all column widths and of all row heights.
    int GridWidth() const;
    int GridHeight() const { return rowCount_ * rowHeight_; }

    // The cell's rectangle in viewport coordinates; empty when the cell is scrolled away or
    // lies beyond the viewport.
    QRect CellRect(int col, int row) const;
    // The cell under a viewport point; -1 for a coordinate outside the cells.
    TGridCoord MouseToCell(QPoint pos) const;

    void SetOnDrawCell(TDrawCellEvent handler) { onDrawCell_ = std::move(handler); }
    void SetOnMouseDown(TMouseDownEvent handler) { onMouseDown_ = std::move(handler); }
    void SetOnCellUse(TCellUseEvent handler) { onCellUse_ = std::move(handler); }
    void SetOnCellHint(TCellHintEvent handler) { onCellHint_ = std::move(handler); }

    TGridCoord Cursor() const { return cursor_; }
    // Moves the cell cursor (kept within the cells) and scrolls its cell into view.
    void SetCursor(TGridCoord cell);
    // Scrolls so that the cell is shown whole, where it is a scrolled one.
    void ScrollIntoView(TGridCoord cell);
    // What a left click on the cursor's cell would do.
    void ActivateCursor();

    void Repaint() { viewport()->update(); }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The columns (or rows) shown, fixed first, each with its viewport offset.
    struct TLine {
        int index;
        int offset;
        int size;
    };
    // The fixed lines, then the scrolled ones from the first, while they start in the extent.
    static QVector<TLine> ShownLines(int count, int fixed, int firstScrolled, int extent,
                                     const std::function<int(int)>& sizeOf);
    QVector<TLine> ShownCols() const;
    QVector<TLine> ShownRows() const;
    int FixedWidth() const;
    int FixedHeight() const { return fixedRows_ * rowHeight_; }
    int MaxTopRow() const;
    int MaxLeftCol() const;
    void Changed();
    void PaintCells(QPainter& painter);
    void PaintCursor(QPainter& painter) const;
    TCellUse UseOf(TGridCoord cell) const;
    // The next cell from the cursor, row by row, that opens an editor; none when there is none.
    TGridCoord NextEditorCell(bool forward) const;
    void ShowHint(const QPoint& pos, const QPoint& globalPos);

    int rowCount_ = 5;
    int fixedCols_ = 1;
    int fixedRows_ = 1;
    int defaultColWidth_ = kDefaultColWidth;
    int rowHeight_ = kDefaultRowHeight;
    QVector<int> colWidths_;
    TScrollStyle scrollBars_ = TScrollStyle::ssBoth;
    TDrawCellEvent onDrawCell_;
    TMouseDownEvent onMouseDown_;
    TCellUseEvent onCellUse_;
    TCellHintEvent onCellHint_;
    TGridCoord cursor_{0, 0};
    bool cursorPlaced_ = false;
};
