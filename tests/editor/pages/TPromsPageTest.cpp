// The computed-tacts grid driven through the handler a click runs: which cells edit what, the
// transition-time spin and the selected row it shares with the directions grid.
#include "editor/pages/TPromsPage.h"

#include "PageHarness.h"
#include "controls/qmIntSpin.h"
#include "editor/pages/TrendsPage.h"
#include "model/Project.h"
#include "projectfile/ProjectAreas.h"

#include <QtTest>

namespace {

using THarness = TPageHarness<TTPromsPage>;

constexpr int kFirstRow = 2;
// The time columns by state.
constexpr int kState2Column = 2;
constexpr int kState3Column = 3;
constexpr int kState4Column = 4;
constexpr int kState8Column = 6;

// Two vehicles, each open in one of two work phases, and a pedestrian: intermediate tacts
// between the phases, and a third row.
void TwoPhases(TProject& p) {
    BuildWorkedExample(p);
    p.Directions().AddDirection(skWalkman, false);
}

TTrend* Signal(THarness& h, int row) {
    return h.Project().Directions().SignalByRow(row);
}

void Click(THarness& h, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    h.page->dgTPromsMouseDown(button, h.page->Grid()->CellRect(col, row).center());
}

QImage CellImage(THarness& h, int col, int row) {
    const QImage grid = h.page->Grid()->viewport()->grab().toImage();
    return grid.copy(h.page->Grid()->CellRect(col, row).adjusted(1, 1, -1, -1));
}

// The lengths of the work list's steps, tacts expanded: where the phases and their
// intermediate tacts begin and end.
QList<int> WorkSteps(THarness& h) {
    const TPhaseList& work = h.Project().Phases().WorkList();
    QList<int> lengths;
    for (int step = 0; step < work.StepCount(true); ++step) lengths << work.StepLength(step, true);
    return lengths;
}

QList<int> TactTimes(const TTrend& signal) {
    QList<int> times;
    for (int state = 0; state < kSignalStateCount; ++state) times << signal.TactTime(state);
    return times;
}

}  // namespace

class TPromsPageTest : public QObject {
    Q_OBJECT

private slots:
    // The five time columns (states 2, 3, 4, 7, 8) that each kind can edit.
    void activeCellsFollowTheKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("times");
        QTest::newRow("vehicle") << int(skTransport) << "11111";
        QTest::newRow("pedestrian") << int(skWalkman) << "10101";
        QTest::newRow("tram left") << int(skTramLeft) << "00101";
    }
    void activeCellsFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(QString, times);
        THarness h([kind](TProject& p) { p.Directions().AddDirection(kind, false); });
        QCOMPARE(h.page->Grid()->ColCount(), 7);
        const TTrend& signal = *Signal(h, 0);
        QString active;
        for (int col = 2; col < 7; ++col)
            active += TrendsColumns::IsActive(h.page->Grid()->Column(col), signal) ? u'1' : u'0';
        QCOMPARE(active, times);

        // A click on an inactive cell only selects the row; on an active one it opens the spin.
        for (int col = 0; col < 7; ++col) {
            Click(h, col, kFirstRow);
            const bool editable = col >= 2 && times[col - 2] == u'1';
            QCOMPARE(h.editors.Editor() != nullptr, editable);
            QCOMPARE(h.selection.TPromsColumn, editable ? col : -1);
            QCOMPARE(h.selection.SignalRow, kFirstRow);
            h.editors.CloseCellEditor();
        }
    }

    // Transition times keep their own chain and move no intermediate tact of the phases.
    void theSpinSetsTransitionTimesOnly() {
        THarness h(TwoPhases);
        h.document.Edit("prepare", [](TProject& p) {
            TTrend& s = *p.Directions().SignalByRow(0);
            for (const auto& [state, time] :
                 {std::pair{ssLeadingRed, 4}, {ssYellow, 6}, {ssGreenFlashing, 9}})
                s.SetTransitionTime(state, uint8_t(time));
        });
        h.document.MarkSaved();
        const QList<int> tacts = TactTimes(*Signal(h, 0));
        const QList<int> steps = WorkSteps(h);
        ProjectFile::TAreas changed;
        QObject::connect(&h.document, &TProjectDocument::Changed,
                         [&changed](const TDocumentChange& c) { changed |= c.Areas; });

        Click(h, kState2Column, kFirstRow);
        auto* spin = qobject_cast<TqmIntSpin*>(h.editors.Editor());
        QVERIFY(spin);
        QCOMPARE(spin->Position(), 9);
        QCOMPARE(spin->Max(), 255);
        spin->SetPosition(5);
        QCOMPARE(Signal(h, 0)->TransitionTime(ssGreenFlashing), 5);
        QCOMPARE(Signal(h, 0)->TransitionTime(ssYellow), 5);
        QCOMPARE(Signal(h, 0)->TransitionTime(ssLeadingRed), 4);
        spin->SetPosition(3);
        QCOMPARE(Signal(h, 0)->TransitionTime(ssYellow), 3);
        QCOMPARE(Signal(h, 0)->TransitionTime(ssLeadingRed), 3);

        // States 2, 3 and 4 all start 3 s before the end: only state 4 is shown, the other two
        // cells stay empty but can still be edited.
        h.editors.CloseCellEditor();
        Click(h, kState8Column, kFirstRow, Qt::RightButton);
        QCOMPARE(CellImage(h, kState2Column, kFirstRow), CellImage(h, kState3Column, kFirstRow));
        QVERIFY(CellImage(h, kState3Column, kFirstRow) != CellImage(h, kState4Column, kFirstRow));
        Click(h, kState3Column, kFirstRow);
        QCOMPARE(qobject_cast<TqmIntSpin*>(h.editors.Editor())->Position(), 3);

        QCOMPARE(TactTimes(*Signal(h, 0)), tacts);
        QCOMPARE(WorkSteps(h), steps);
        QCOMPARE(changed, ProjectFile::TAreas(ProjectFile::paSignalRows));
        QCOMPARE(Signal(h, 1)->TransitionTime(ssYellow), 0);

        // All the spin's changes are one undo step after the preparation's.
        QCOMPARE(h.document.UndoStack().count(), 2);
        h.document.Undo();
        QCOMPARE(Signal(h, 0)->TransitionTime(ssGreenFlashing), 9);
        QCOMPARE(Signal(h, 0)->TransitionTime(ssYellow), 6);
        QVERIFY(!h.document.Modified());
    }

    // One selected row for both grids: chosen here, the directions page removes it.
    void theSelectedRowIsTheDirectionsGrids() {
        THarness h(TwoPhases);
        TTrendsPage trends(h.context, &h.window);
        trends.setGeometry(h.page->geometry());
        trends.FitGrid();

        Click(h, 0, kFirstRow + 2, Qt::RightButton);
        QCOMPARE(h.selection.SignalRow, kFirstRow + 2);
        QCOMPARE(h.selection.TPromsColumn, -1);
        QCOMPARE(h.scheme.rows.last(), 2);
        QVERIFY(h.commandUpdates > 0);
        trends.MinusExecute();
        QCOMPARE(h.Project().Directions().RowCount(), 2);
        QCOMPARE(h.page->Grid()->RowCount(), kFirstRow + 2);
        QCOMPARE(h.selection.SignalRow, kFirstRow + 1);  // back on the last row

        // Chosen there, shown here.
        const QImage unselected = CellImage(h, 0, kFirstRow);
        trends.dgTrendsMouseDown(Qt::LeftButton, trends.Grid()->CellRect(0, kFirstRow).center());
        QCOMPARE(h.selection.SignalRow, kFirstRow);
        h.page->SelectionChanged();
        QVERIFY(CellImage(h, 0, kFirstRow) != unselected);

        // A header click clears both the row and the highlighted cell.
        Click(h, kState3Column, kFirstRow);
        QCOMPARE(h.selection.TPromsColumn, kState3Column);
        Click(h, kState4Column, 0);
        QCOMPARE(h.selection.SignalRow, -1);
        QCOMPARE(h.selection.TPromsColumn, -1);
        QCOMPARE(h.scheme.rows.last(), -1);
    }

    // The frame refits the grid on resizing: a smaller page keeps every row in reach.
    void aSmallerPageScrollsTheGrid() {
        THarness h([](TProject& p) {
            for (int i = 0; i < 12; ++i) p.Directions().AddDirection(skTransport, false);
        });
        QCOMPARE(h.page->Grid()->ScrollBars(), TDrawGrid::TScrollStyle::ssNone);
        h.selection.SignalRow = kFirstRow + 11;
        h.page->resize(400, 150);
        QVERIFY(PageInfo(tsTProms).fitsOnResize);
        h.page->FitGrid();
        const TDrawGrid& grid = *h.page->Grid();
        QVERIFY(grid.geometry().bottom() < h.page->height());
        QCOMPARE(grid.ScrollBars(), TDrawGrid::TScrollStyle::ssVertical);
        QVERIFY(!grid.CellRect(0, kFirstRow + 11).isEmpty());
    }
};

QTEST_MAIN(TPromsPageTest)
#include "TPromsPageTest.moc"
