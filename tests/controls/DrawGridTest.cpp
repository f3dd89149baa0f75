/*
 * Checks TDrawGrid's cell geometry, painting, scrolling and mouse handling, with each slot
 * building its own grid. Most cases shape the grid with ShapeLikeDirections and size it with
 * ShowSized, because the layout answers depend on the widget having been resized and shown. Scroll
 * bars are mostly turned off so that the viewport keeps the full widget size. Painting cases
 * install a draw-cell callback, force a paint with grab(), and then read back the call order or
 * the pixels. Mouse cases send events straight to the viewport.
 */
#include "controls/DrawGrid.h"

#include <QPainter>
#include <QScrollBar>

#include "ControlsTestSupport.h"

namespace {

using TScrollStyle = TDrawGrid::TScrollStyle;

// A grid of the directions page's shape: 36, 24 and then 30-px columns, 18-px rows.
void ShapeLikeDirections(TDrawGrid& grid, int rows) {
    grid.SetDefaultRowHeight(18);
    grid.SetColCount(5);
    // The default width must come before the two explicit widths, because SetDefaultColWidth
    // resets every existing column to it. With the order swapped, columns 0 and 1 would end up 30
    // px wide as well.
    grid.SetDefaultColWidth(30);
    grid.SetColWidth(0, 36);
    grid.SetColWidth(1, 24);
    grid.SetRowCount(rows);
    // No fixed columns, so every column scrolls. Rows 0 and 1 are the headers that stay in place
    // when the grid scrolls vertically.
    grid.SetFixedCols(0);
    grid.SetFixedRows(2);
}

}  // namespace

class DrawGridTest : public QObject {
    Q_OBJECT

private slots:
    // Cell rects add up the widths to the left and the rows above. For example, (1, 2) has left 36
    // and top 2 * 18 = 36, and (4, 5) has left 36 + 24 + 2 * 30 = 120 and top 5 * 18 = 90. Column
    // 5 is one past the five columns, so its rect is empty.
    void cellsFollowColumnWidthsAndRowHeight() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssNone);
        ShapeLikeDirections(grid, 6);
        ShowSized(grid, 300, 200);
        QCOMPARE(grid.CellRect(0, 0), QRect(0, 0, 36, 18));
        QCOMPARE(grid.CellRect(1, 2), QRect(36, 36, 24, 18));
        QCOMPARE(grid.CellRect(4, 5), QRect(120, 90, 30, 18));
        QCOMPARE(grid.CellRect(5, 0), QRect());  // no such column
        QCOMPARE(grid.GridWidth(), 36 + 24 + 3 * 30);
        QCOMPARE(grid.GridHeight(), 6 * 18);
    }

    // SetDefaultColWidth overwrites column 0's 150 with 45. Growing the count afterwards keeps the
    // 150 that was set again and gives the new columns the default 45.
    void columnCountKeepsWidthsAndDefaultWidthResetsThem() {
        TDrawGrid grid;
        grid.SetColCount(2);
        grid.SetColWidth(0, 150);
        grid.SetDefaultColWidth(45);
        QCOMPARE(grid.ColWidth(0), 45);
        grid.SetColWidth(0, 150);
        grid.SetColCount(4);
        QCOMPARE(grid.ColWidth(0), 150);
        QCOMPARE(grid.ColWidth(3), 45);
    }

    // Points are in viewport coordinates, and -1 marks a point outside the columns or rows. The
    // grid is 150 px wide, so x 150 lies past the last column; y 20 falls in row 1 (18..35). Six
    // rows end at y 107, so y 108 is below them.
    void mouseToCell_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::newRow("first cell") << QPoint(0, 0) << 0 << 0;
        QTest::newRow("last pixel of the first cell") << QPoint(35, 17) << 0 << 0;
        QTest::newRow("second column, third row") << QPoint(36, 36) << 1 << 2;
        QTest::newRow("right of the last column") << QPoint(150, 20) << -1 << 1;
        QTest::newRow("below the last row") << QPoint(40, 108) << 1 << -1;
    }
    void mouseToCell() {
        QFETCH(QPoint, point);
        QFETCH(int, col);
        QFETCH(int, row);
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssNone);
        ShapeLikeDirections(grid, 6);
        ShowSized(grid, 300, 200);
        QCOMPARE(grid.MouseToCell(point), (TGridCoord{col, row}));
    }

    // With one fixed column and one fixed row, the expected order is the corner (0, 0), then the
    // fixed row (1, 0), then the fixed column (0, 1), then the scrolling cell (1, 1). The callback
    // also checks that each rect it receives equals CellRect.
    void cellsArePaintedCornerFixedRowsFixedColumnsThenTheRest() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssNone);
        grid.SetColCount(2);
        grid.SetRowCount(2);
        grid.SetFixedCols(1);
        grid.SetFixedRows(1);
        grid.SetDefaultColWidth(20);
        grid.SetDefaultRowHeight(10);
        QList<TGridCoord> painted;
        grid.SetOnDrawCell([&](QPainter&, int col, int row, const QRect& rect) {
            QCOMPARE(rect, grid.CellRect(col, row));
            painted << TGridCoord{col, row};
        });
        ShowSized(grid, 100, 100);
        // grab() paints synchronously, so every callback has run before the comparison.
        grid.grab();
        QCOMPARE(painted, (QList<TGridCoord>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
    }

    // The header at column 2 widens its rect by two cell widths, so it covers columns 2..4 at x
    // 60..149. Columns 3 and 4 paint nothing, and the red must survive them. Pixel 151 lies past
    // the 150-px grid and shows the viewport's Base colour.
    void aCellMayPaintOverNeighboursThatPaintNothing() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssNone);
        ShapeLikeDirections(grid, 3);
        grid.SetOnDrawCell([&](QPainter& painter, int col, int row, const QRect& rect) {
            if (row == 0 && col == 2)  // a header over three columns
                painter.fillRect(rect.adjusted(0, 0, 2 * rect.width(), 0), Qt::red);
            painter.setPen(Qt::green);  // must not reach the next cell
        });
        ShowSized(grid, 200, 100);
        const QImage image = grid.viewport()->grab().toImage();
        QCOMPARE(QColor(image.pixel(61, 5)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(149, 5)), QColor(Qt::red));
        QCOMPARE(QColor(image.pixel(151, 5)), grid.viewport()->palette().color(QPalette::Base));
    }

    // The grid keeps its default shape here. More than one recorded pen proves that several cells
    // were painted, and none of them may see the green pen left behind by the previous cell.
    void thePainterStartsEveryCellAfresh() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssNone);
        QList<QColor> pens;
        grid.SetOnDrawCell([&](QPainter& painter, int, int, const QRect&) {
            pens << painter.pen().color();
            painter.setPen(Qt::green);
        });
        ShowSized(grid, 100, 60);
        grid.grab();
        QVERIFY(pens.size() > 1);
        QVERIFY(!pens.contains(QColor(Qt::green)));
    }

    // The viewport is exactly 150 px wide and 144 px high: room for the two fixed rows and six
    // scrolling rows. TopRow starts at the first non-fixed row, 2. After SetTopRow(5), row 5 sits
    // at y 36 right under the headers and row 4 gets no rect. Mouse y 37 maps to row 5, and y 19
    // maps to header row 1.
    void scrolledRowsMoveUnderTheFixedOnes() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssVertical);
        ShapeLikeDirections(grid, 20);
        ShowSized(grid, 150 + grid.VerticalScrollBarWidth(), 8 * 18);
        QCOMPARE(grid.TopRow(), 2);
        QCOMPARE(grid.VisibleRowCount(), 6);
        grid.SetTopRow(5);
        QCOMPARE(grid.TopRow(), 5);
        QCOMPARE(grid.CellRect(0, 1), QRect(0, 18, 36, 18));  // fixed rows stay
        QCOMPARE(grid.CellRect(0, 5), QRect(0, 36, 36, 18));  // the top row follows them
        QCOMPARE(grid.CellRect(0, 4), QRect());               // scrolled away
        QCOMPARE(grid.MouseToCell(QPoint(1, 37)), (TGridCoord{0, 5}));
        QCOMPARE(grid.MouseToCell(QPoint(1, 19)), (TGridCoord{0, 1}));
    }

    // The viewport is 149 px high: two headers, six whole rows and 5 spare pixels. With rows
    // 0..19, the lowest top row that still fills the six rows is 19 - 6 + 1 = 14, so 1000 is
    // clamped to 14. The partial row does not count as visible. Asking for 0 is raised to the
    // first non-fixed row, 2.
    void theLastRowIsTheLowestScrolledTo() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssVertical);
        ShapeLikeDirections(grid, 20);
        ShowSized(grid, 150 + grid.VerticalScrollBarWidth(), 8 * 18 + 5);
        grid.SetTopRow(1000);
        QCOMPARE(grid.TopRow(), 14);  // rows 14..19 fill the six whole rows below the headers
        QCOMPARE(grid.VisibleRowCount(), 6);
        grid.SetTopRow(0);
        QCOMPARE(grid.TopRow(), 2);
    }

    // The viewport is 150 + 3 * 45 + 10 = 295 px wide: the fixed 150-px column, three whole 45-px
    // columns and 10 spare pixels. The highest left column is 9 - 3 + 1 = 7, so 100 is clamped to
    // 7. Column 7 then starts at x 150, beside the fixed column. The row height here is the grid's
    // own default.
    void scrolledColumnsMoveBesideTheFixedOnes() {
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle::ssHorizontal);
        grid.SetDefaultColWidth(45);
        grid.SetColCount(10);
        grid.SetColWidth(0, 150);
        grid.SetFixedCols(1);
        grid.SetRowCount(3);
        ShowSized(grid, 150 + 3 * 45 + 10, 54 + grid.HorizontalScrollBarHeight());
        QCOMPARE(grid.VisibleColCount(), 3);
        grid.SetLeftCol(100);
        QCOMPARE(grid.LeftCol(), 7);  // columns 7..9 fit whole
        QCOMPARE(grid.CellRect(7, 0), QRect(150, 0, 45, 18 + 6));
        QCOMPARE(grid.CellRect(0, 0).left(), 0);
        QCOMPARE(grid.MouseToCell(QPoint(151, 0)).col, 7);
    }

    // The style travels through the data table as an int and is cast back in the test.
    void scrollBarsAreThoseAskedFor_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("vertical");
        QTest::newRow("none") << int(TScrollStyle::ssNone) << false << false;
        QTest::newRow("horizontal") << int(TScrollStyle::ssHorizontal) << true << false;
        QTest::newRow("vertical") << int(TScrollStyle::ssVertical) << false << true;
        QTest::newRow("both") << int(TScrollStyle::ssBoth) << true << true;
    }
    void scrollBarsAreThoseAskedFor() {
        QFETCH(int, style);
        QFETCH(bool, horizontal);
        QFETCH(bool, vertical);
        TDrawGrid grid;
        grid.SetScrollBars(TScrollStyle(style));
        ShapeLikeDirections(grid, 3);
        ShowSized(grid, 200, 100);
        QCOMPARE(grid.horizontalScrollBar()->isVisible(), horizontal);
        QCOMPARE(grid.verticalScrollBar()->isVisible(), vertical);
        // Each visible bar takes exactly its own width or height from the viewport, and a hidden
        // bar takes nothing.
        QCOMPARE(grid.viewport()->width(), 200 - (vertical ? grid.VerticalScrollBarWidth() : 0));
        QCOMPARE(grid.viewport()->height(),
                 100 - (horizontal ? grid.HorizontalScrollBarHeight() : 0));
    }

    // Only presses reach the callback: a press/release pair plus one click give two entries, with
    // the positions in viewport coordinates.
    void mouseDownReportsTheButtonAndTheViewportPoint() {
        TDrawGrid grid;
        ShowSized(grid, 200, 100);
        QList<QPair<Qt::MouseButton, QPoint>> presses;
        grid.SetOnMouseDown([&](Qt::MouseButton button, Qt::KeyboardModifiers, QPoint pos) {
            presses << qMakePair(button, pos);
        });
        QTest::mousePress(grid.viewport(), Qt::RightButton, {}, QPoint(50, 20));
        QTest::mouseRelease(grid.viewport(), Qt::RightButton, {}, QPoint(50, 20));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(7, 8));
        QCOMPARE(presses, (QList<QPair<Qt::MouseButton, QPoint>>{{Qt::RightButton, {50, 20}},
                                                                 {Qt::LeftButton, {7, 8}}}));
    }

    // The grid is a child of an active window, so focus can really move. Clicking the viewport
    // must give the focus to the grid widget itself.
    void aClickGivesTheGridTheFocus() {
        QWidget window;
        auto* grid = new TDrawGrid(&window);
        grid->setGeometry(0, 0, 200, 100);
        QVERIFY(ShowActive(window));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 10));
        QVERIFY(grid->hasFocus());
    }
};

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(DrawGridTest)
#include "DrawGridTest.moc"
