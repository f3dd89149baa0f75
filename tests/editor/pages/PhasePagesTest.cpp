// The work and dispatcher phase pages as a user drives them: through the grid's own press
// handler, the number menu's items and the window's commands.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntSpin.h"
#include "editor/pages/CyclesPage.h"
#include "editor/frame/MainForm.h"
#include "editor/pages/PhaseGridPage.h"
#include "editor/document/ProjectDocument.h"
#include "model/Project.h"
#include "projectfile/ProjectFile.h"
#include "startup/Startup.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

class Harness : public TMainFormHarness {
public:
    // Used only for the cycles page; CycleRow reads every column, including the row header in
    // column 0.
    TCyclesPage& Cycles() { return *static_cast<TCyclesPage*>(form->Page(tsCycles)); }
    QStringList CycleRow(int row) {
        QStringList texts;
        for (int col = 0; col < Cycles().Grid().ColCount(); ++col)
            texts << Cycles().CellText(col, row);
        return texts;
    }
    TPhaseGrid& Grid(TPageIndex page) {
        return static_cast<TPhaseGridPage*>(form->Page(page))->PhaseGrid();
    }
    // The texts of a grid row, column 1 on.
    QStringList RowTexts(TPageIndex page, int row) {
        TPhaseGrid& grid = Grid(page);
        QStringList texts;
        for (int col = 1; col < grid.Grid().ColCount(); ++col) texts << grid.CellText(col, row);
        return texts;
    }
};

TPhaseList& Work(TProject& p) {
    return p.Phases().WorkList();
}
TPhaseList& Dispatcher(TProject& p) {
    return p.Phases().DispatcherList();
}

// Types the text key by key, as a keyboard with any layout would.
void Type(QWidget* widget, const QString& text) {
    // Only presses are sent, with no release and no focus change; the editor must accept each
    // character from the press's text alone.
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
    }
}

// The phase numbers in list order, which is how the tests check inserts, removals and renumbering.
QList<int> Numbers(const TPhaseList& list) {
    QList<int> numbers;
    for (const TPhase* phase : list) numbers << phase->Number();
    return numbers;
}

}  // namespace

class PhasePagesTest : public QObject {
    Q_OBJECT

private slots:
    void theWorkedExampleInBothViews() {
        Harness h;
        h.Show([](TProject& p) { BuildWorkedExample(p); }, tsPhases);
        // Collapsed, each phase is followed by one tact column whose time is the sum of its steps:
        // 3 + 1 + 2 = 6.
        QCOMPARE(h.RowTexts(tsPhases, 0), QStringList({"Ф1", ">>", "Ф2", ">>"}));
        QCOMPARE(h.RowTexts(tsPhases, 1), QStringList({"10", "6", "10", "6"}));
        // Rows 2 and 3 are A and B: the collapsed tact of P1 closes A and opens B.
        TPhaseGrid& grid = h.Grid(tsPhases);
        QCOMPARE(grid.Grid().FixedRows(), 2);
        QCOMPARE(grid.CellImage(1, 2), int(PhaseImages::Open));
        QCOMPARE(grid.CellImage(2, 2), int(PhaseImages::Closing));
        QCOMPARE(grid.CellImage(2, 3), int(PhaseImages::Opening));
        QCOMPARE(h.Action("actShowDetails")->text(), QStringLiteral("Развернуть промтакты"));

        // The same action switches the view both ways, and its text names the next switch.
        h.Action("actShowDetails")->trigger();
        QCOMPARE(h.Action("actShowDetails")->text(), QStringLiteral("Свернуть промтакты"));
        QCOMPARE(h.RowTexts(tsPhases, 0),
                 QStringList({"Ф1", ">>", ">>", ">>", "Ф2", ">>", ">>", ">>"}));
        QCOMPARE(h.RowTexts(tsPhases, 1), QStringList({"10", "3", "1", "2", "10", "3", "1", "2"}));
        // Step 1: A green flashing, B additional red; step 3: A yellow, B red with yellow.
        QCOMPARE(grid.CellImage(2, 2), int(PhaseImages::GreenFlashing));
        QCOMPARE(grid.CellImage(2, 3), int(PhaseImages::Closed));
        QCOMPARE(grid.CellImage(4, 2), int(PhaseImages::Yellow));
        QCOMPARE(grid.CellImage(4, 3), int(PhaseImages::RedYellow));
        // The highlight follows the selected phase into the new view.
        h.Grid(tsPhases).CellPressed(5, 1);
        h.Action("actShowDetails")->trigger();
        QCOMPARE(h.Selection().PhasesColumn, 3);
    }

    // Three phases of which only the second leads through a tact (of two steps): B opens with
    // tact times of its own and closes in none.
    void onlyThePhaseWithATactGetsATactColumn() {
        Harness h;
        h.Show(
            [](TProject& p) {
                TDirectionList& d = p.Directions();
                TTrend* a = d.SignalByRow(d.AddDirection(skTransport));
                TTrend* b = d.SignalByRow(d.AddDirection(skTransport));
                SetTactTimes(*b, {{2, 0}, {3, 0}, {4, 0}, {7, 2}, {8, 1}});
                Work(p).First()->SetOpen(a, true);
                Work(p).Append(true);
                Work(p).Append(true)->SetOpen(b, true);
            },
            tsPhases);
        // Only the step into Ф3, where B opens, has tact times, so only Ф3 gets a ">>" column.
        // Collapsed, it shows 2, the sum of its two steps of 1.
        QCOMPARE(h.RowTexts(tsPhases, 0), QStringList({"Ф1", "Ф2", ">>", "Ф3"}));
        QCOMPARE(h.RowTexts(tsPhases, 1), QStringList({"1", "1", "2", "1"}));
        h.Action("actShowDetails")->trigger();
        QCOMPARE(h.RowTexts(tsPhases, 0), QStringList({"Ф1", "Ф2", ">>", ">>", "Ф3"}));
        QCOMPARE(h.RowTexts(tsPhases, 1), QStringList({"1", "1", "1", "1", "1"}));
    }

    void theStatePictures_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("image");
        const int none = -1;
        const int table[][2] = {{0, none},
                                {1, PhaseImages::Open},
                                {2, PhaseImages::GreenFlashing},
                                {3, PhaseImages::Yellow},
                                {4, PhaseImages::Closed},
                                {5, none},
                                {6, PhaseImages::Closed},
                                {7, PhaseImages::RedYellow},
                                {8, PhaseImages::Open},
                                {9, none},
                                {10, PhaseImages::Opening},
                                {11, PhaseImages::Closing},
                                {12, none}};
        // Each row checks one code against its expected picture; -1 means no picture, and this
        // includes code 12, past the end of the table.
        for (const auto& row : table) QTest::addRow("code %d", row[0]) << row[0] << row[1];
    }
    void theStatePictures() {
        QFETCH(int, code);
        QFETCH(int, image);
        QCOMPARE(TPhaseGrid::StateImage(code), image);
    }

    void aTactColumnDeselectsAndDisablesAdd() {
        Harness h;
        // The spy records each phase sent to the scheme view, so the test can check that a press
        // shows a phase only once.
        TPhaseSpy scheme;
        h.form->SetSchemeView(&scheme);
        h.Show([](TProject& p) { BuildWorkedExample(p); }, tsPhases);
        // Column 3 is Ф2 in the collapsed view and row 2 is the first signal row, so this press
        // both selects phase 1 and toggles signal A.
        h.Grid(tsPhases).CellPressed(3, 2);  // P2's signal A: opens it
        QCOMPARE(h.Selection().WorkPhase, 1);
        QCOMPARE(scheme.shown, QList<const TPhase*>({Work(h.Project())[1]}));
        QCOMPARE(h.Selection().PhasesColumn, 3);
        QVERIFY(h.Action("actPlus")->isEnabled());

        // A press on a tact column clears the whole selection and disables Plus and Minus. It
        // shows nothing new and toggles nothing: signal A stays open from the press before.
        h.Grid(tsPhases).CellPressed(2, 1);
        QCOMPARE(scheme.shown.size(), 1);
        QCOMPARE(h.Selection().WorkPhase, -1);
        QCOMPARE(h.Selection().PhasesColumn, -1);
        QVERIFY(!h.Action("actPlus")->isEnabled());
        QVERIFY(!h.Action("actMinus")->isEnabled());
        QVERIFY(
            h.Project().Phases().WorkList()[1]->IsOpen(h.Project().Directions().SignalByRow(0)));

        // Below the last row and right of the last column is no cell: nothing changes.
        h.Grid(tsPhases).CellPressed(1, 0);
        const int before = h.form->Document().UndoStack().count();
        h.Grid(tsPhases).CellPressed(-1, 3);
        h.Grid(tsPhases).CellPressed(2, -1);
        h.Grid(tsPhases).CellPressed(2, 4);  // two signal rows: rows 2 and 3
        // Column 5 is past the last one, Ф2's tact in column 4.
        h.Grid(tsPhases).CellPressed(5, 2);
        QCOMPARE(h.Selection().WorkPhase, 0);
        QCOMPARE(h.form->Document().UndoStack().count(), before);
    }

    void theNumberMenu() {
        Harness h;
        h.Show([](TProject& p) { BuildWorkedExample(p); }, tsPhases);
        h.Grid(tsPhases).CellPressed(1, 0);
        QMenu* menu = h.Grid(tsPhases).NumberMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("PopupPhaseNo"));
        const QList<QAction*> items = menu->actions();
        // One item for each number from 1 to 32, with the current number checked. The test expects
        // 2 (the other work phase) and 13 to 15 to be disabled.
        QCOMPARE(items.size(), 32);
        for (QAction* item : items) {
            const int number = item->data().toInt();
            QCOMPARE(item->text(), QStringLiteral("Ф%1").arg(number));
            QCOMPARE(item->isChecked(), number == 1);
            QCOMPARE(item->isEnabled(), number != 2 && (number < 13 || number > 15));
        }
        // Closing the menu without choosing must leave the document clean.
        menu->close();
        QVERIFY(!h.form->Document().Modified());

        // The first work phase is mirrored onto the last entry of each call list.
        items[6]->trigger();
        TProject& p = h.Project();
        QCOMPARE(Work(p)[0]->Number(), 7);
        for (int device : {1, 2}) {
            QCOMPARE(p.Phases().CallList(device).Last()->Number(), 7);
            QCOMPARE(p.Phases().CallList(device).First()->Number(), 2);
        }
        QVERIFY(h.form->Document().Modified());
        QCOMPARE(h.RowTexts(tsPhases, 0).first(), QStringLiteral("Ф7"));
        h.form->Document().Undo();
        QCOMPARE(Work(h.Project())[0]->Number(), 1);
    }

    void aSingleWorkPhaseNumbersAllFourEndCopies() {
        Harness h;
        h.Show([](TProject&) {}, tsPhases);
        // An empty project's phase grid has no fixed rows.
        QCOMPARE(h.Grid(tsPhases).Grid().FixedRows(), 0);
        h.Grid(tsPhases).CellPressed(1, 0);
        // With only one work phase, both the first and the last entry of each of the two call
        // lists take its number.
        h.Grid(tsPhases).NumberMenu()->actions()[6]->trigger();
        for (int device : {1, 2})
            QCOMPARE(Numbers(h.Project().Phases().CallList(device)), QList<int>({7, 7}));
    }

    void normaliseNumbersWorkThenDispatcherPhases() {
        Harness h;
        h.Show(
            [](TProject& p) {
                Work(p).Append(true);
                Work(p).Append(true);
                Dispatcher(p).Append(false);
                Work(p)[0]->SetNumber(9);
                Work(p)[2]->SetNumber(20);
            },
            tsGreenStreets);
        QCOMPARE(Numbers(Work(h.Project())), QList<int>({9, 2, 20}));
        // The button renumbers work phases from 1 in list order and then dispatcher phases after
        // them: 9, 2, 20 become 1, 2, 3, and the dispatcher phase becomes 4.
        h.form->Page(tsGreenStreets)->findChild<QPushButton*>("dxButton4")->click();
        QCOMPARE(Numbers(Work(h.Project())), QList<int>({1, 2, 3}));
        QCOMPARE(Numbers(Dispatcher(h.Project())), QList<int>({4}));
        QVERIFY(h.form->Document().Modified());
        QCOMPARE(h.RowTexts(tsGreenStreets, 0), QStringList({"Ф4"}));
    }

    void theTminSpinStopsAtTheSmallestCycleDuration() {
        Harness h;
        h.Show(
            [](TProject& p) {
                p.NewCycle();
                p.NewCycle();
                Work(p)[0]->SetDuration(0, 30);
                Work(p)[0]->SetDuration(1, 20);
            },
            tsPhases);
        h.Grid(tsPhases).CellPressed(1, 1);
        auto* spin = qobject_cast<TqmIntSpin*>(h.form->CellEditors().Editor());
        QVERIFY(spin);
        QCOMPARE(spin->Min(), 0);
        // The Tmin cap is the smallest duration over all cycles: of 30 and 20, it is 20.
        QCOMPARE(spin->Max(), 20);
        for (int value : {5, 6}) {
            spin->SetPosition(value);
            // Each value is confirmed through the spin's Change signal, as a user's entry would
            // be; the two changes still make only one undo step.
            emit spin->Change();
        }
        QCOMPARE(int(Work(h.Project())[0]->Tmin()), 6);
        QCOMPARE(h.form->Document().UndoStack().count(), 1);
    }

    void aTramSignalTogglesAndItsStopSignalFollows() {
        Harness h;
        h.Show([](TProject& p) { p.Directions().AddDirection(skTramLeft); }, tsPhases);
        // The stop signal has no row of its own; it shows while the tram's signal is closed.
        const auto open = [&h](bool stop) {
            const TTram* tram = static_cast<const TTram*>(h.Project().Directions()[0]);
            return Work(h.Project())[0]->IsOpen(stop ? tram->StopSignal() : tram->Signals(0));
        };
        // The tram starts closed, which shows as its stop signal being open; each press on its row
        // swaps the two states.
        QVERIFY(open(true));
        h.Grid(tsPhases).CellPressed(1, 2);
        QVERIFY(open(false));
        QVERIFY(!open(true));
        h.Grid(tsPhases).CellPressed(1, 2);
        QVERIFY(!open(false));
        QVERIFY(open(true));
    }

    void theCallDevicesRowCannotBeSwitchedOnTheWorkPage() {
        Harness h;
        h.Show([](TProject& p) { p.Phases().CallList(1).SetCallSupport(true); }, tsPhases);
        // The call-support row is the only directions row, and the grid shows it at row 2, under
        // the two fixed rows.
        QCOMPARE(h.Project().Directions().RowCount(), 1);
        // The press selects the phase but cannot switch the call devices' row: nothing opens and
        // no step is recorded.
        h.Grid(tsPhases).CellPressed(1, 2);
        QCOMPARE(h.Selection().WorkPhase, 0);
        QVERIFY(!Work(h.Project())[0]->IsOpen(h.Project().Directions().SignalByRow(0)));
        QCOMPARE(h.form->Document().UndoStack().count(), 0);
    }

    void dispatcherAddThenRemoveDeletesTheHighlightedPhase() {
        Harness h;
        h.Show([](TProject&) {}, tsGreenStreets);
        // With no dispatcher phases, Minus starts disabled. The added phases take 2, 3 and 4,
        // since the work phase holds 1.
        QVERIFY(!h.Action("actMinus")->isEnabled());
        for (int i = 0; i < 3; ++i) h.Action("actPlus")->trigger();
        QCOMPARE(Numbers(Dispatcher(h.Project())), QList<int>({2, 3, 4}));
        h.Grid(tsGreenStreets).CellPressed(2, 1);  // the phase Ф3
        // The press opens a cell editor; it is closed so the following command and the screenshot
        // see the grid itself.
        h.form->CellEditors().CloseCellEditor();
        h.Action("actShowDetails")->trigger();
        QCOMPARE(h.Selection().DispatcherColumn, 2);
        // The highlighted column is outlined in the highlight colour, the others in the border's.
        TDrawGrid& grid = h.Grid(tsGreenStreets).Grid();
        // A screenshot of the grid's viewport; each cell's outline colour is read at the middle of
        // its top edge.
        const QImage shot = grid.viewport()->grab().toImage();
        const auto topEdge = [&](int col) {
            const QRect cell = grid.CellRect(col, 1);
            return shot.pixelColor(cell.center().x(), cell.top());
        };
        QCOMPARE(topEdge(2), kHighlightColour);
        QCOMPARE(topEdge(1), kBorderColour);
        QCOMPARE(topEdge(3), kBorderColour);

        // Plus inserts after the highlighted phase with the next free number, 5, and the selection
        // moves to the new phase.
        h.Action("actPlus")->trigger();
        QCOMPARE(Numbers(Dispatcher(h.Project())), QList<int>({2, 3, 5, 4}));
        QCOMPARE(h.Selection().DispatcherPhase, 2);
        QCOMPARE(h.Selection().DispatcherColumn, 3);
        // Minus removes the selected phase. The selection index stays at 2, which now holds Ф4.
        h.Action("actMinus")->trigger();
        QCOMPARE(Numbers(Dispatcher(h.Project())), QList<int>({2, 3, 4}));
        QCOMPARE(h.Selection().DispatcherPhase, 2);
        QCOMPARE(h.Selection().DispatcherColumn, 3);
        h.Action("actMinus")->trigger();  // the last one: the one before takes its place
        QCOMPARE(Numbers(Dispatcher(h.Project())), QList<int>({2, 3}));
        QCOMPARE(h.Selection().DispatcherColumn, 2);
    }

    void workAddAndRemove() {
        Harness h;
        h.Show([](TProject& p) { BuildWorkedExample(p); }, tsPhases);
        QVERIFY(h.Action("actMinus")->isEnabled());
        h.Action("actPlus")->trigger();  // after P1, copied from P2
        // The new phase takes the free number 3 and is selected; it sits in column 3, after Ф1 and
        // its tact column.
        QCOMPARE(Numbers(Work(h.Project())), QList<int>({1, 3, 2}));
        QCOMPARE(h.Selection().WorkPhase, 1);
        QCOMPARE(h.Selection().PhasesColumn, 3);
        h.Action("actMinus")->trigger();
        h.Action("actMinus")->trigger();
        QCOMPARE(Numbers(Work(h.Project())), QList<int>({1}));
        QCOMPARE(h.Selection().WorkPhase, 0);
        // One work phase must always remain, so Minus is disabled once only one is left.
        QVERIFY(!h.Action("actMinus")->isEnabled());
    }

    // The worked example with two cycles: Tmin timing until a cycle row is chosen.
    void theCyclesTimingFollowsTheSelectedRow() {
        Harness h;
        h.Show(
            [](TProject& p) {
                const WorkedExample e = BuildWorkedExample(p);
                p.NewCycle()->SetName(QStringLiteral("Утро"));
                p.NewCycle()->SetName(QStringLiteral("Вечер"));
                e.p1->SetDuration(1, 20);
                e.p2->SetDuration(1, 15);
            },
            tsCycles);
        // Rows 0 to 4 are the fixed headers, and rows 5 and 6 are the two cycles. Each cycle label
        // adds the cycle's sum: Вечер is 20 + 6 + 15 + 6 = 47 s.
        QCOMPARE(h.Cycles().Grid().RowCount(), 7);
        QCOMPARE(h.Cycles().Grid().FixedRows(), 5);
        QCOMPARE(h.Cycles().Grid().ColWidth(0), 150);
        QCOMPARE(h.CycleRow(1), QStringList({"Такт", "1", "2", "3", "4"}));
        // Start times add up the durations of the row the timing follows: 0, 10, 10 + 6 = 16 and
        // 16 + 10 = 26.
        QCOMPARE(h.CycleRow(2), QStringList({"Время", "0", "10", "16", "26"}));
        QCOMPARE(h.CycleRow(3), QStringList({"Фазы", "Ф1", ">>", "Ф2", ">>"}));
        QCOMPARE(h.CycleRow(4), QStringList({"Tmin (32 с)", "10", "6", "10", "6"}));
        QCOMPARE(h.CycleRow(5), QStringList({"Утро (#1) (32 с)", "10", "6", "10", "6"}));
        QCOMPARE(h.CycleRow(6), QStringList({"Вечер (#2) (47 с)", "20", "6", "15", "6"}));

        // Choosing the Вечер row makes the time row follow it: 0, 20, 26 and 41.
        h.Cycles().CellPressed(0, 6);
        h.form->CellEditors().CloseCellEditor();
        QCOMPARE(h.CycleRow(2), QStringList({"Время", "0", "20", "26", "41"}));
        // A press on the Tmin row selects the phase of that column (Ф2) and brings the time row
        // back to Tmin.
        h.Cycles().CellPressed(3, 4);
        QCOMPARE(h.Selection().WorkPhase, 1);
        QCOMPARE(h.CycleRow(2), QStringList({"Время", "0", "10", "16", "26"}));
        // Header rows above Tmin select nothing; a row past the last cycle is no cell.
        h.Cycles().CellPressed(1, 2);
        QCOMPARE(h.Selection().CyclesRow, -1);
        h.Cycles().CellPressed(1, 7);
        QCOMPARE(h.Selection().CyclesRow, -1);
    }

    void withNoCyclesOnlyTheHeaderRowsShowNoneFixed() {
        Harness h;
        h.Show([](TProject& p) { BuildWorkedExample(p); }, tsCycles);
        // Without cycles the grid has only the five header rows and no fixed ones, and there is
        // nothing for Minus to remove.
        QCOMPARE(h.Cycles().Grid().RowCount(), 5);
        QCOMPARE(h.Cycles().Grid().FixedRows(), 0);
        QCOMPARE(h.CycleRow(2), QStringList({"Время", "0", "10", "16", "26"}));
        QVERIFY(!h.Action("actMinus")->isEnabled());
    }

    // Durations of 0 (a Tmin of 0 set on the phase page) still give the Tmin spin a range.
    void theCyclesTminSpinNeverHasAnEmptyRange() {
        Harness h;
        h.Show(
            [](TProject& p) {
                Work(p)[0]->SetTmin(0);
                p.NewCycle();
            },
            tsCycles);
        QCOMPARE(Work(h.Project())[0]->MinDuration(), 0);
        // On the Tmin row, the spin's range is kept from being empty: it is 1 to 1 even though the
        // smallest duration is 0.
        h.Cycles().CellPressed(1, 4);
        auto* spin = qobject_cast<TqmIntSpin*>(h.form->CellEditors().Editor());
        QVERIFY(spin);
        QCOMPARE(spin->Min(), 1);
        QCOMPARE(spin->Max(), 1);
        // On a cycle row the spin runs from 0 to 255, and the value is written as that cycle's
        // duration.
        h.Cycles().CellPressed(1, 5);
        spin = qobject_cast<TqmIntSpin*>(h.form->CellEditors().Editor());
        QVERIFY(spin);
        QCOMPARE(spin->Min(), 0);
        QCOMPARE(spin->Max(), 255);
        spin->SetPosition(40);
        emit spin->Change();
        QCOMPARE(Work(h.Project())[0]->Duration(0), 40);
    }

    void addingCyclesAndRemovingTheMiddleOneKeepsTheDurations() {
        Harness h;
        h.Show(
            [](TProject& p) {
                BuildWorkedExample(p);
                Work(p)[1]->SetTmin(7);
            },
            tsCycles);
        // Each new cycle copies the Tmin durations (10 for P1, 7 for P2) and is selected, which
        // ends at row 7 after three adds.
        for (int i = 0; i < 3; ++i) h.Action("actPlus")->trigger();
        QCOMPARE(h.Selection().CyclesRow, 7);
        QCOMPARE(Work(h.Project())[0]->Duration(2), 10);
        QCOMPARE(Work(h.Project())[1]->Duration(2), 7);
        TProject& p = h.Project();
        for (int cycle : {0, 1, 2}) Work(p)[0]->SetDuration(cycle, 20 + cycle);
        // Row 6 is cycle 1. Removing it must shift cycle 2's duration (22) down to index 1 and
        // keep the selection on row 6.
        h.Cycles().CellPressed(0, 6);
        h.form->CellEditors().CloseCellEditor();
        h.Action("actMinus")->trigger();
        QCOMPARE(h.Project().CycleCount(), 2);
        QCOMPARE(Work(h.Project())[0]->Duration(0), 20);
        QCOMPARE(Work(h.Project())[0]->Duration(1), 22);
        QCOMPARE(h.Selection().CyclesRow, 6);
        h.Action("actMinus")->trigger();  // the last row: the row moves up to the new last one
        QCOMPARE(h.Selection().CyclesRow, 5);
    }

    void aCycleInUseCannotBeRemoved() {
        Harness h;
        // A day-plan entry refers to the only cycle, so it must stay.
        h.Show([](TProject& p) { p.Plans().DayPlans(0)->AddEntryAfter(0)->SetCycle(p.NewCycle()); },
               tsCycles);
        h.Cycles().CellPressed(1, 5);
        h.form->CellEditors().CloseCellEditor();
        QVERIFY(!h.Action("actMinus")->isEnabled());
        // Calling MinusExecute directly is refused as well, not just the disabled action.
        h.Cycles().MinusExecute();
        QCOMPARE(h.Project().CycleCount(), 1);
    }

    void aCycleNameIsHeldToWhatTheFileKeeps() {
        Harness h;
        h.Show([](TProject& p) { p.NewCycle(); }, tsCycles);
        h.Cycles().CellPressed(0, 5);
        auto* box = qobject_cast<TqmEditBox*>(h.form->CellEditors().Editor());
        QVERIFY(box);
        box->Edit()->selectAll();
        Type(box->Edit(), QStringLiteral("Пик"));
        Type(box->Edit(), QStringLiteral("ā漢"));  // not in Windows-1251: refused
        Type(box->Edit(), QString(45, QLatin1Char('x')));
        // Characters outside the encoding are dropped, and the name stops at 41 characters: 3 + 38
        // of the 45 typed.
        const QString expected = QStringLiteral("Пик") + QString(38, QLatin1Char('x'));
        QCOMPARE(h.Project().Cycles().Cycles(0)->Name(), expected);
        // All the typing of one edit makes a single undo step.
        QCOMPARE(h.form->Document().UndoStack().count(), 1);

        const QByteArray saved = ProjectFile::Write(h.Project());
        // Writing the project and reading it back proves the kept name survives the file format
        // unchanged.
        std::unique_ptr<TProject> read = ProjectFile::Read(saved, h.form->Workspace(), QString());
        QCOMPARE(read->Cycles().Cycles(0)->Name(), expected);
    }
};

QTEST_MAIN(PhasePagesTest)
#include "PhasePagesTest.moc"
