// Every grid and tree edited with the keys alone: the cell cursor, Enter and F2 acting as a click,
// Space switching a mark, Tab moving to the next editor; and the selection that undo leaves.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "controls/CellEditorHost.h"
#include "controls/DrawGrid.h"
#include "controls/OwnerDrawTree.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntEdit.h"
#include "controls/qmIntSpin.h"
#include "editor/pages/CallPage.h"
#include "editor/pages/CollisionsPage.h"
#include "editor/pages/CyclesPage.h"
#include "editor/pages/PhaseGridPage.h"
#include "editor/pages/PlanTreePage.h"
#include "editor/pages/SignalRowPage.h"
#include "model/Cycles.h"
#include "model/Plans.h"
#include "model/Project.h"

#include <QtTest>

namespace {

constexpr int kFirstRow = TEditorSelection::kFirstSignalRow;

class Harness : public TMainFormHarness {
public:
    explicit Harness(const std::function<void(TProject&)>& build, TPageIndex page) {
        Show(build, page);
        form->show();
        form->activateWindow();
        active = QTest::qWaitForWindowActive(form.get());
    }
    TProjectDocument& Document() { return form->Document(); }
    QWidget* Editor() { return form->CellEditors().Editor(); }
    template <class TPage>
    TPage& Page(TPageIndex index) {
        return *static_cast<TPage*>(form->Page(index));
    }
    void Keys(QWidget* widget, std::initializer_list<Qt::Key> keys) {
        for (Qt::Key key : keys) QTest::keyClick(widget, key);
    }
    TTrend& Signal(int row) { return *Project().Directions().SignalByRow(row); }

    bool active = false;
};

void TwoVehicles(TProject& p) {
    p.Controllers().AddController(Model16());
    p.Directions().AddDirection(skTransport);
    p.Directions().AddDirection(skTransport);
}

}  // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    // Arrows to the yellow time of the second row, Enter opens the spin, digits and Enter store.
    void directionsGrid() {
        Harness h(TwoVehicles, tsTrends);
        QVERIFY(h.active);
        TDrawGrid& grid = *h.Page<TSignalRowPage>(tsTrends).Grid();
        grid.setFocus();
        grid.SetCursor({12, kFirstRow});
        h.Keys(&grid, {Qt::Key_Right, Qt::Key_Down, Qt::Key_Return});
        QCOMPARE(grid.Cursor(), (TGridCoord{13, kFirstRow + 1}));
        auto* spin = qobject_cast<TqmIntSpin*>(h.Editor());
        QVERIFY(spin);
        spin->Edit()->selectAll();
        QTest::keyClicks(spin->Edit(), QStringLiteral("255"));
        QTest::keyClick(spin->Edit(), Qt::Key_Return);
        QCOMPARE(h.Signal(1).TactTime(ssYellow), 255);
        // Tab closes this editor and opens the next cell's, the third state's time.
        QTest::keyClick(spin->Edit(), Qt::Key_Tab);
        QCOMPARE(grid.Cursor(), (TGridCoord{14, kFirstRow + 1}));
        QVERIFY(qobject_cast<TqmIntSpin*>(h.Editor()));
        QVERIFY(h.Editor() != spin);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!h.Editor());
        QCOMPARE(QApplication::focusWidget(), &grid);
    }

    // Space opens and closes a signal in a phase; Enter on the Tmin row opens its spin.
    void phaseGrid() {
        Harness h(TwoVehicles, tsPhases);
        QVERIFY(h.active);
        TPhaseGrid& phases = h.Page<TPhaseGridPage>(tsPhases).PhaseGrid();
        TDrawGrid& grid = phases.Grid();
        const int column = phases.ColumnOfPhase(h.Project(), 0);
        const TPhase* phase = h.Project().Phases().WorkList()[0];
        const bool open = phase->IsOpen(&h.Signal(1));
        grid.setFocus();
        grid.SetCursor({column, TPhaseGrid::kHeaderRows + 1});
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(h.Project().Phases().WorkList()[0]->IsOpen(&h.Signal(1)), !open);
        h.Keys(&grid, {Qt::Key_Up, Qt::Key_Up, Qt::Key_F2});
        auto* spin = qobject_cast<TqmIntSpin*>(h.Editor());
        QVERIFY(spin);
        spin->Edit()->selectAll();
        QTest::keyClicks(spin->Edit(), QStringLiteral("12"));
        QTest::keyClick(spin->Edit(), Qt::Key_Return);
        QCOMPARE(h.Project().Phases().WorkList()[0]->Tmin(), 12);
    }

    // From a cycle's name Tab goes to the first phase's duration in that cycle.
    void cyclesGrid() {
        Harness h(
            [](TProject& p) {
                TwoVehicles(p);
                p.NewCycle()->SetName(QStringLiteral("Утро"));
            },
            tsCycles);
        QVERIFY(h.active);
        TDrawGrid& grid = h.Page<TCyclesPage>(tsCycles).Grid();
        const int cycleRow = TCyclesPage::kTminRow + 1;
        grid.setFocus();
        grid.SetCursor({0, cycleRow});
        QTest::keyClick(&grid, Qt::Key_Return);
        auto* box = qobject_cast<TqmEditBox*>(h.Editor());
        QVERIFY(box);
        QTest::keyClick(box->Edit(), Qt::Key_Tab);
        QCOMPARE(grid.Cursor(), (TGridCoord{1, cycleRow}));
        auto* spin = qobject_cast<TqmIntSpin*>(h.Editor());
        QVERIFY(spin);
        spin->Edit()->selectAll();
        QTest::keyClicks(spin->Edit(), QStringLiteral("40"));
        QTest::keyClick(spin->Edit(), Qt::Key_Return);
        QCOMPARE(h.Project().Phases().WorkList()[0]->Duration(0), 40);
    }

    // Space marks a conflicting pair, in both of its cells.
    void conflictsGrid() {
        Harness h(TwoVehicles, tsCollisions);
        QVERIFY(h.active);
        TDrawGrid& grid = *h.Page<TCollisionsPage>(tsCollisions).Grid();
        grid.setFocus();
        grid.SetCursor({1, 1});
        QTest::keyClick(&grid, Qt::Key_Space);  // the diagonal: nothing
        QVERIFY(!h.Signal(0).HasConflict(h.Signal(1)));
        h.Keys(&grid, {Qt::Key_Right, Qt::Key_Space});
        QVERIFY(h.Signal(0).HasConflict(h.Signal(1)));
        QVERIFY(h.Signal(1).HasConflict(h.Signal(0)));
    }

    // In a plan tree Right moves to the name, F2 opens its box.
    void planTree() {
        Harness h(
            [](TProject& p) {
                p.Plans().NewDayPlan(p.Cycles().OSCycle())->SetName(QStringLiteral("Будни"));
            },
            tsDayPlans);
        QVERIFY(h.active);
        TOwnerDrawTree& tree = h.Page<TPlanTreePage>(tsDayPlans).Tree();
        tree.setFocus();
        tree.SetFocusedPath({0});
        h.Keys(&tree, {Qt::Key_Right, Qt::Key_F2});
        auto* box = qobject_cast<TqmEditBox*>(h.Editor());
        QVERIFY(box);
        box->Edit()->selectAll();
        for (QChar ch : QStringLiteral("Выходной")) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(box->Edit(), &press);
        }
        QTest::keyClick(box->Edit(), Qt::Key_Return);
        QCOMPARE(h.Project().Plans().DayPlans(0)->Name(), QStringLiteral("Выходной"));
    }

    // After undo the call page's selection falls back to a call phase, never a framing entry.
    void undoLeavesNoFramingEntrySelected() {
        Harness h(
            [](TProject& p) {
                TwoVehicles(p);
                TPhaseList& calls = p.Phases().CallList(1);
                calls.SetCallSupport(true);
                calls.AddPhase(calls.Count() - 1, true);
            },
            tsCall1);
        TPhaseGrid& grid = h.Page<TCallPage>(tsCall1).PhaseGrid();
        grid.CellPressed(grid.ColumnOfPhase(h.Project(), 1), 1);
        grid.AddPhase();
        QCOMPARE(h.Selection().Call1Phase, 2);
        h.Document().Undo();
        QCOMPARE(h.Selection().Call1Phase, 1);
        QCOMPARE(h.Selection().Call1Column, grid.ColumnOfPhase(h.Project(), 1));
    }
};

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
