// The conflicts grid driven through the handler a click runs: which cells switch a pair, which
// clicks do nothing, how the marks follow their signals and the limit of the project file.
#include "editor/pages/CollisionsPage.h"

#include "PageHarness.h"
#include "controls/DrawGrid.h"
#include "model/Limits.h"
#include "model/Project.h"

#include <QtTest>
#include <set>
#include <utility>

namespace {

using THarness = TPageHarness<TCollisionsPage>;
using TPairs = std::set<std::pair<int, int>>;  // signal rows, the smaller first

// Six signal rows: a vehicle, a pedestrian, a vehicle and the three of a tram.
void SixRows(TProject& p) {
    for (int kind : {skTransport, skWalkman, skTransport, skTramLeft})
        p.Directions().AddDirection(kind, false);
}

TTrend* Signal(THarness& h, int row) {
    return h.Project().Directions().SignalByRow(row);
}

void Click(THarness& h, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    h.page->dgCollisionsMouseDown(button, h.page->Grid()->CellRect(col, row).center());
}

bool HasRed(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80) return true;
        }
    return false;
}

using TCells = std::set<std::pair<int, int>>;  // column, row

// The cells the grid shows a mark in, read off the painted grid.
TCells MarkedCells(THarness& h) {
    TDrawGrid& grid = *h.page->Grid();
    const QImage picture = grid.viewport()->grab().toImage();
    TCells cells;
    for (int row = 0; row < grid.RowCount(); ++row)
        for (int col = 0; col < grid.ColCount(); ++col)
            if (HasRed(picture.copy(grid.CellRect(col, row).adjusted(1, 1, -1, -1))))
                cells.emplace(col, row);
    return cells;
}

// The two cells of each pair of signal rows.
TCells BothWays(const TPairs& pairs) {
    TCells cells;
    for (const auto& [a, b] : pairs) {
        cells.emplace(a + 1, b + 1);
        cells.emplace(b + 1, a + 1);
    }
    return cells;
}

TPairs ModelPairs(THarness& h) {
    const TDirectionList& directions = h.Project().Directions();
    TPairs pairs;
    for (int a = 0; a < directions.RowCount(); ++a)
        for (int b = a + 1; b < directions.RowCount(); ++b)
            if (directions.SignalByRow(a)->HasConflict(*directions.SignalByRow(b)))
                pairs.emplace(a, b);
    return pairs;
}

}  // namespace

class CollisionsPageTest : public QObject {
    Q_OBJECT

private slots:
    void aClickMarksThePairBothWaysAndASecondClickClearsIt() {
        THarness h(SixRows);
        QCOMPARE(h.page->Grid()->RowCount(), 7);
        QCOMPARE(h.page->Grid()->ColCount(), 7);
        QCOMPARE(h.page->Grid()->FixedRows(), 1);

        Click(h, 3, 5);
        QVERIFY(Signal(h, 4)->HasConflict(*Signal(h, 2)));
        QVERIFY(Signal(h, 2)->HasConflict(*Signal(h, 4)));
        QCOMPARE(MarkedCells(h), BothWays({{2, 4}}));
        QVERIFY(h.document.Modified());

        Click(h, 5, 3);
        QCOMPARE(ModelPairs(h), TPairs{});
        QCOMPARE(MarkedCells(h), TCells{});
        QCOMPARE(h.document.UndoStack().count(), 2);
        h.document.Undo();
        QCOMPARE(MarkedCells(h), BothWays({{2, 4}}));
    }

    // Headers, the diagonal, points outside every cell and the right button.
    void clicksOffThePairsChangeNothing_data() {
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<int>("button");
        const auto row = [](const char* name, QPoint cell, Qt::MouseButton button) {
            QTest::newRow(name) << cell << int(button);
        };
        row("corner", {0, 0}, Qt::LeftButton);
        row("diagonal", {2, 2}, Qt::LeftButton);
        row("row header", {0, 3}, Qt::LeftButton);
        row("column header", {3, 0}, Qt::LeftButton);
        row("left of the grid", {-1, 3}, Qt::LeftButton);
        row("below the last row", {3, 7}, Qt::LeftButton);
        row("right of the last column", {7, 3}, Qt::LeftButton);
        row("right button", {3, 5}, Qt::RightButton);
    }
    void clicksOffThePairsChangeNothing() {
        QFETCH(QPoint, cell);
        QFETCH(int, button);
        THarness h(SixRows);
        TDrawGrid& grid = *h.page->Grid();
        // A point of the row or column given, or just outside the cells on that side.
        const auto at = [](int index, int count, int first, int size) {
            if (index < 0) return -3;
            if (index >= count) return first + count * size + 3;
            return first + index * size + size / 2;
        };
        const QPoint pos(at(cell.x(), grid.ColCount(), 0, grid.ColWidth(0)),
                         at(cell.y(), grid.RowCount(), 0, grid.DefaultRowHeight()));
        QCOMPARE(grid.MouseToCell(pos), (TGridCoord{cell.x() < grid.ColCount() ? cell.x() : -1,
                                                    cell.y() < grid.RowCount() ? cell.y() : -1}));
        h.page->dgCollisionsMouseDown(Qt::MouseButton(button), pos);
        QCOMPARE(ModelPairs(h), TPairs{});
        QVERIFY(!h.document.Modified());
        QCOMPARE(h.document.UndoStack().count(), 0);
        QVERIFY(h.dialogs.errors.isEmpty());
    }

    void marksFollowTheirSignalsWhenADirectionGoes() {
        THarness h([](TProject& p) {
            SixRows(p);
            TTrend::SetConflict(*p.Directions().SignalByRow(0), *p.Directions().SignalByRow(3),
                                true);
            TTrend::SetConflict(*p.Directions().SignalByRow(2), *p.Directions().SignalByRow(4),
                                true);
            TTrend::SetConflict(*p.Directions().SignalByRow(1), *p.Directions().SignalByRow(5),
                                true);
        });
        QCOMPARE(MarkedCells(h), BothWays({{0, 3}, {1, 5}, {2, 4}}));

        // The pedestrian (row 1) goes with its pair; the rows after it move up by one.
        h.document.Edit(QStringLiteral("удаление"),
                        [](TProject& p) { p.Directions().DeleteDirection(1); });
        QCOMPARE(h.page->Grid()->RowCount(), 6);
        QCOMPARE(MarkedCells(h), BothWays({{0, 2}, {1, 3}}));

        // The tram's three rows go at once.
        h.document.Edit(QStringLiteral("удаление"),
                        [](TProject& p) { p.Directions().DeleteDirection(3); });
        QCOMPARE(h.page->Grid()->ColCount(), 3);
        QCOMPARE(MarkedCells(h), TCells{});
        QCOMPARE(ModelPairs(h), TPairs{});

        h.document.Edit(QStringLiteral("удаление"), [](TProject& p) {
            p.Directions().DeleteDirection(0);
            p.Directions().DeleteDirection(0);
        });
        QCOMPARE(h.page->Grid()->RowCount(), 1);
        QCOMPARE(h.page->Grid()->ColCount(), 1);
        QCOMPARE(h.page->Grid()->FixedRows(), 0);
    }

    // The project file counts the pairs in one byte.
    void the256thPairIsRefusedAtTheClick() {
        THarness h([](TProject& p) {
            for (int i = 0; i < 24; ++i) p.Directions().AddDirection(skTransport, false);
            int pairs = 0;
            for (int a = 0; a < 24; ++a)
                for (int b = a + 1; b < 24 && pairs < kMaxListEntries; ++b)
                    if (a > 0 || b > 1) {  // rows 0 and 1 stay free of each other
                        TTrend::SetConflict(*p.Directions().SignalByRow(a),
                                            *p.Directions().SignalByRow(b), true);
                        ++pairs;
                    }
        });
        QCOMPARE(h.Project().Directions().ConflictCount(), kMaxListEntries);
        Click(h, 1, 2);
        QVERIFY(!Signal(h, 0)->HasConflict(*Signal(h, 1)));
        QVERIFY(!h.document.Modified());
        QCOMPARE(h.dialogs.errors.size(), 1);
        QCOMPARE(h.dialogs.errors[0].text,
                 QStringLiteral("Слишком много конфликтов: не более 255"));

        // Once a pair is taken out (rows 2 and 3) the new one is taken.
        Click(h, 3, 4);
        Click(h, 1, 2);
        QVERIFY(Signal(h, 0)->HasConflict(*Signal(h, 1)));
        QCOMPARE(h.dialogs.errors.size(), 1);
    }
};

QTEST_MAIN(CollisionsPageTest)
#include "CollisionsPageTest.moc"
