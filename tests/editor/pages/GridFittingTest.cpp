/*
 * Checks how a grid is fitted into its page, at three levels. The pure Layout function picks
 * scroll bars and a size from the free room and the content size. AvailableArea picks the
 * rectangle the grid may fill. FitGrid applies a TRequest to a real TDrawGrid: its size, bars, row
 * and column counts, fixed rows and scroll position. The Page helper puts a grid at a given
 * position in a parent widget, and its Request derives the content size from the row and column
 * counts, so the expected sizes follow from the 18-px rows and 45-px columns.
 */
#include "editor/pages/GridFitting.h"

#include <QtTest>

using GridFitting::TArea;
using GridFitting::TLayout;
using GridFitting::TRequest;
using GridFitting::TScroll;
using TScrollStyle = TDrawGrid::TScrollStyle;

Q_DECLARE_METATYPE(TScrollStyle)

namespace {

// Used as both the vertical bar's width and the horizontal bar's height in the Layout checks.
constexpr int kBar = 15;
constexpr int kRowHeight = 18;
constexpr int kColWidth = 45;

// A page with a grid of 18-px rows and 45-px columns at the given position.
struct Page {
    // The grid's one fixed column together with the request's two fixed rows decide where
    // scrolling starts: top row 2, left column 1.
    explicit Page(QPoint gridPos, QSize size = QSize(300, 200)) : grid(&widget) {
        widget.resize(size);
        grid.move(gridPos);
        grid.SetDefaultRowHeight(kRowHeight);
        grid.SetDefaultColWidth(kColWidth);
        grid.SetFixedCols(1);
        widget.show();
    }

    // The content size is the cell count times the default size, so 40 rows give 720 px and 17
    // columns give 765 px.
    TRequest Request(int rows, int cols, TArea area = TArea::Inset) const {
        TRequest request;
        request.RowCount = rows;
        request.ColCount = cols;
        request.FixedRows = 2;
        request.ContentWidth = cols * kColWidth;
        request.ContentHeight = rows * kRowHeight;
        request.Area = area;
        return request;
    }

    QWidget widget;
    TDrawGrid grid;
};

}  // namespace

class GridFittingTest : public QObject {
    Q_OBJECT

private slots:
    // Worked rows: 250 is wider than 200, so a horizontal bar is needed; 80 + 15 = 95 still fits
    // 100, but 90 + 15 = 105 does not and forces the vertical bar too. In the same way 150 + 15 =
    // 165 fits beside, while 190 + 15 = 205 overflows 200.
    void layoutAsksForTheBarsTheContentNeeds_data() {
        QTest::addColumn<QSize>("content");
        QTest::addColumn<TScrollStyle>("bars");
        QTest::addColumn<QSize>("size");
        // The room is 200 x 100, each scroll bar takes 15.
        QTest::newRow("fits") << QSize(150, 80) << TScrollStyle::ssNone << QSize(150, 80);
        QTest::newRow("wide, its bar fits below")
            << QSize(250, 80) << TScrollStyle::ssHorizontal << QSize(200, 95);
        QTest::newRow("wide, its bar makes it tall")
            << QSize(250, 90) << TScrollStyle::ssBoth << QSize(200, 100);
        QTest::newRow("tall, its bar fits beside")
            << QSize(150, 120) << TScrollStyle::ssVertical << QSize(165, 100);
        QTest::newRow("tall, its bar makes it wide")
            << QSize(190, 120) << TScrollStyle::ssBoth << QSize(200, 100);
        QTest::newRow("both") << QSize(250, 120) << TScrollStyle::ssBoth << QSize(200, 100);
    }
    void layoutAsksForTheBarsTheContentNeeds() {
        QFETCH(QSize, content);
        QFETCH(TScrollStyle, bars);
        QFETCH(QSize, size);
        QCOMPARE(GridFitting::Layout(QSize(200, 100), content, kBar, kBar), (TLayout{bars, size}));
    }

    void availableAreaByKindOfGrid() {
        // Inset leaves 5 px on every side: 300 - 10 = 290 and 200 - 10 = 190. FromGridTop starts
        // at the grid's top, 30, and keeps 5 px below: 200 - 30 - 5 = 165.
        const QRect page(0, 0, 300, 200);
        QCOMPARE(GridFitting::AvailableArea(page, QPoint(5, 5), TArea::Inset),
                 QRect(5, 5, 290, 190));
        QCOMPARE(GridFitting::AvailableArea(page, QPoint(5, 30), TArea::FromGridTop),
                 QRect(5, 30, 290, 165));
    }

    void aGridTooLargeBothWaysTakesTheWholeAreaWithBothBars() {
        Page page(QPoint(5, 5));
        // 720 px of rows exceed 190 and 765 px of columns exceed 290, so the grid fills the whole
        // area with both bars.
        GridFitting::FitGrid(page.grid, page.Request(40, 17));
        QCOMPARE(page.grid.ScrollBars(), TScrollStyle::ssBoth);
        QCOMPARE(page.grid.size(), QSize(290, 190));
        QCOMPARE(page.grid.RowCount(), 40);
        QCOMPARE(page.grid.ColCount(), 17);
        QCOMPARE(page.grid.FixedRows(), 2);
    }

    void aGridThatFitsTakesItsContentSizeAndScrollsBack() {
        Page page(QPoint(5, 5));
        GridFitting::FitGrid(page.grid, page.Request(40, 17));
        page.grid.SetTopRow(20);
        page.grid.SetLeftCol(5);
        // The small content (135 x 90) fits, so the grid shrinks to it with no bars and scrolls
        // back to the first non-fixed row and column.
        GridFitting::FitGrid(page.grid, page.Request(5, 3));
        QCOMPARE(page.grid.ScrollBars(), TScrollStyle::ssNone);
        QCOMPARE(page.grid.size(), QSize(3 * kColWidth, 5 * kRowHeight));
        QCOMPARE(page.grid.TopRow(), 2);
        QCOMPARE(page.grid.LeftCol(), 1);
    }

    void theSelectedRowIsScrolledIntoView() {
        Page page(QPoint(5, 5));
        TRequest request = page.Request(40, 3);
        request.Scroll = TScroll::SelectedRowIntoView;
        request.SelectedRow = 30;
        GridFitting::FitGrid(page.grid, request);
        QCOMPARE(page.grid.ScrollBars(), TScrollStyle::ssVertical);
        const int visible = page.grid.VisibleRowCount();
        QVERIFY(visible > 0);
        // Row 30 lies below the view, so the grid scrolls only until that row is the last one
        // shown whole.
        QCOMPARE(page.grid.TopRow() + visible - 1, 30);  // the last row shown whole

        // At most 10 rows of 18 px fit in 190 px, so the top row is now past 20; row 10 lies above
        // the view, and the grid scrolls to make it the top row.
        request.SelectedRow = 10;
        GridFitting::FitGrid(page.grid, request);
        QCOMPARE(page.grid.TopRow(), 10);
    }

    void aGridOnAHiddenPageFitsTheSizeItWillShowWith() {
        Page page(QPoint(5, 5));
        // With the page hidden, the fit must still use the size the grid will have once shown, or
        // the scroll position would come out wrong.
        page.widget.hide();
        TRequest request = page.Request(40, 3);
        request.Scroll = TScroll::SelectedRowIntoView;
        request.SelectedRow = 30;
        GridFitting::FitGrid(page.grid, request);
        QCOMPARE(page.grid.TopRow() + page.grid.VisibleRowCount() - 1, 30);
    }
};

QTEST_MAIN(GridFittingTest)
#include "GridFittingTest.moc"
