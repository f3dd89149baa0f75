// The two call device pages as a user drives them: the grid's press handler, the window's add
// and remove commands and the option boxes, on a main window holding both pages.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "controls/CellEditorHost.h"
#include "controls/Colours.h"
#include "controls/qmIntSpin.h"
#include "editor/pages/CallPage.h"
#include "editor/document/ProjectDocument.h"
#include "model/Project.h"
#include "projectfile/ProjectFile.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

class Harness : public TMainFormHarness {
public:
    Harness() { form->SetSchemeView(&scheme); }
    ~Harness() { form->SetSchemeView(nullptr); }

    TProjectDocument& Document() { return form->Document(); }
    TCallPage& Page(int device) {
        // A hidden page shows the project as it is once it is shown.
        auto* page = static_cast<TCallPage*>(form->Page(device == 1 ? tsCall1 : tsCall2));
        page->CatchUp();
        return *page;
    }
    TPhaseGrid& Grid(int device) { return Page(device).PhaseGrid(); }
    TPhaseList& Calls(int device) { return Project().Phases().CallList(device); }
    int Column(int device, int phase) { return Grid(device).ColumnOfPhase(Project(), phase); }
    // A press on the phase's Tmin cell, as a user selects a phase to remove it.
    void Select(int device, int phase) { Grid(device).CellPressed(Column(device, phase), 1); }
    // Both pages' boxes of one option, as the user sees them.
    QList<bool> Ticks(bool quickCall) {
        QList<bool> ticks;
        for (int device : {1, 2}) {
            TCallPage& page = Page(device);
            ticks << (quickCall ? page.QuickCallBox() : page.UseRedBlinkBox())->isChecked();
        }
        return ticks;
    }
    QList<bool> RedBlinkEnabled() {
        return {Page(1).UseRedBlinkBox()->isEnabled(), Page(2).UseRedBlinkBox()->isEnabled()};
    }

    TPhaseSpy scheme;
};

// A call phase of the device, with a Tmin that tells it apart.
void AddCallPhase(TProject& p, int device, int tmin) {
    TPhaseList& calls = p.Phases().CallList(device);
    calls.SetCallSupport(true);
    calls.AddPhase(calls.Count() - 1, true)->SetTmin(uint8_t(tmin));
}

// A vehicle direction (row 0) and both devices in use (rows 1 and 2).
void BothDevices(TProject& p) {
    p.Directions().AddDirection(skTransport);
    AddCallPhase(p, 1, 11);
    AddCallPhase(p, 2, 22);
}

QList<int> Tmins(const TPhaseList& list) {
    QList<int> tmins;
    for (const TPhase* phase : list) tmins << phase->Tmin();
    return tmins;
}

}  // namespace

class CallPagesTest : public QObject {
    Q_OBJECT

private slots:
    void theFirstCallPhaseSwitchesTheDeviceOn() {
        Harness h;
        h.Show([](TProject& p) { p.Directions().AddDirection(skTransport); }, tsCall1);
        // Only the framing entries, neither of them selectable.
        QCOMPARE(h.Calls(1).Count(), 2);
        h.Grid(1).CellPressed(1, 1);
        h.Grid(1).CellPressed(h.Grid(1).Grid().ColCount() - 1, 1);
        QCOMPARE(h.Selection().Call1Phase, -1);
        QVERIFY(h.scheme.shown.isEmpty());
        QVERIFY(h.Action("actPlus")->isEnabled());
        QVERIFY(!h.Action("actMinus")->isEnabled());
        QCOMPARE(h.RedBlinkEnabled(), QList<bool>({false, false}));

        h.Action("actPlus")->trigger();
        TProject& p = h.Project();
        QCOMPARE(h.Calls(1).Count(), 3);
        QCOMPARE(h.Selection().Call1Phase, 1);
        QCOMPARE(h.Selection().Call1Column, h.Column(1, 1));
        QVERIFY(h.Action("actMinus")->isEnabled());
        // The device's direction comes last, with its one row of kind 8, shown on every grid.
        QCOMPARE(p.Directions().RowCount(), 2);
        QCOMPARE(int(p.Directions().SignalByRow(1)->Kind()), int(skCall));
        QCOMPARE(&p.Directions().SignalByRow(1)->Group(),
                 static_cast<const TTrendGroup*>(h.Calls(1).CallDevice()));
        QVERIFY(!h.Calls(2).HasCallSupport());
        for (int device : {1, 2}) QCOMPARE(h.Grid(device).Grid().RowCount(), 4);
        QCOMPARE(h.RedBlinkEnabled(), QList<bool>({true, true}));
        QVERIFY(h.Document().Modified());

        // The next one goes after the selected one, and the device stays as it is.
        h.Action("actPlus")->trigger();
        QCOMPARE(h.Selection().Call1Phase, 2);
        QCOMPARE(p.Directions().RowCount(), 2);

        h.Document().Undo();
        h.Document().Undo();
        QVERIFY(!h.Calls(1).HasCallSupport());
        QCOMPARE(h.Project().Directions().RowCount(), 1);
        QCOMPARE(h.RedBlinkEnabled(), QList<bool>({false, false}));
    }

    // Framing entries P2 and P1 round one call phase that opens what P1 opens: a tact into the
    // call phase and one after the last entry, none between them.
    void theFramingEntriesArePaintedGreenAtBothEnds() {
        Harness h;
        h.Show(
            [](TProject& p) {
                BuildWorkedExample(p);
                AddCallPhase(p, 1, 15);
            },
            tsCall1);
        TDrawGrid& grid = h.Grid(1).Grid();
        QStringList titles;
        QList<QColor> colours;
        const QImage shot = grid.viewport()->grab().toImage();
        for (int col = 1; col < grid.ColCount(); ++col) {
            titles << h.Grid(1).CellText(col, 0);
            colours << shot.pixelColor(grid.CellRect(col, 0).topLeft() + QPoint(2, 2));
        }
        QCOMPARE(titles, QStringList({"Ф2", ">>", "Ф3", "Ф1", ">>"}));
        QCOMPARE(colours, QList<QColor>(
                              {kLightGreen, kLightYellow, kLightYellow, kLightGreen, kLightGreen}));
    }

    // Device 1 with call phases of Tmin 11 (and 22); one phase is selected and removed.
    void removingACallPhase_data() {
        QTest::addColumn<QList<int>>("phases");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QList<int>>("left");
        QTest::addColumn<int>("selected");
        QTest::newRow("the only one") << QList<int>{11} << 1 << QList<int>{} << -1;
        QTest::newRow("the first of two") << QList<int>{11, 22} << 1 << QList<int>{22} << 1;
        QTest::newRow("the last of two") << QList<int>{11, 22} << 2 << QList<int>{11} << 1;
        QTest::newRow("the middle of three")
            << QList<int>{11, 22, 33} << 2 << QList<int>{11, 33} << 2;
    }
    void removingACallPhase() {
        QFETCH(QList<int>, phases);
        QFETCH(int, removed);
        QFETCH(QList<int>, left);
        QFETCH(int, selected);
        Harness h;
        h.Show(
            [&](TProject& p) {
                p.Directions().AddDirection(skTransport);
                for (int tmin : phases) AddCallPhase(p, 1, tmin);
                p.Scheme().InsertTemplate(1, 1);
            },
            tsCall1);
        const QList<int> ends = {h.Calls(1).First()->Tmin(), h.Calls(1).Last()->Tmin()};
        h.Select(1, removed);
        h.Selection().SignalRow = TEditorSelection::kFirstSignalRow + 1;  // the device's row
        h.Action("actMinus")->trigger();

        QCOMPARE(Tmins(h.Calls(1)), QList<int>{ends[0]} + left + QList<int>{ends[1]});
        QCOMPARE(h.Selection().Call1Phase, selected);
        QCOMPARE(h.Selection().Call1Column, selected < 0 ? -1 : h.Column(1, selected));
        const bool on = !left.isEmpty();
        QCOMPARE(h.Calls(1).HasCallSupport(), on);
        QCOMPARE(h.Project().Directions().RowCount(), on ? 2 : 1);
        QCOMPARE(h.Project().Scheme().ObjectCount(), on ? 1 : 0);
        QCOMPARE(h.RedBlinkEnabled(), QList<bool>({on, on}));
        QCOMPARE(h.Selection().SignalRow, TEditorSelection::kFirstSignalRow + (on ? 1 : 0));
        QCOMPARE(h.Action("actMinus")->isEnabled(), on);
        QVERIFY(h.Document().Modified());
    }

    void theLastSignalRowGoneLeavesNoRowSelected() {
        Harness h;
        h.Show([](TProject& p) { AddCallPhase(p, 2, 5); }, tsCall2);
        h.Select(2, 1);
        h.Selection().SignalRow = TEditorSelection::kFirstSignalRow;
        h.Action("actMinus")->trigger();
        QCOMPARE(h.Project().Directions().RowCount(), 0);
        QCOMPARE(h.Selection().SignalRow, -1);
        QCOMPARE(h.Grid(2).Grid().FixedRows(), 0);
    }

    void removingDeviceTwosLastPhaseKeepsDeviceOne() {
        Harness h;
        h.Show(
            [](TProject& p) {
                BothDevices(p);
                for (int row : {1, 2}) p.Scheme().InsertTemplate(row, row);
            },
            tsCall2);
        const TCall* first = h.Calls(1).CallDevice();
        h.Select(2, 1);
        h.Action("actMinus")->trigger();

        TProject& p = h.Project();
        QVERIFY(!h.Calls(2).HasCallSupport());
        QCOMPARE(h.Calls(1).CallDevice(), first);
        QCOMPARE(p.Directions().Count(), 2);
        QCOMPARE(p.Directions().Last(), static_cast<const TTrendGroup*>(first));
        QCOMPARE(Tmins(h.Calls(1)).mid(1, 1), QList<int>({11}));
        // Device 1's row keeps its trajectory; device 2's went with its row.
        QCOMPARE(p.Scheme().RowCount(), 2);
        QCOMPARE(p.Scheme().Group(1).Count(), 1);
        QCOMPARE(p.Scheme().ObjectCount(), 1);
        QCOMPARE(h.RedBlinkEnabled(), QList<bool>({true, true}));
    }

    void aCallPhaseColumnSelectsAndShowsThePhase() {
        Harness h;
        h.Show(
            [](TProject& p) {
                BothDevices(p);
                // A cycle shorter than the spin's limit: call phases are held to none.
                p.NewCycle();
                p.Phases().WorkList()[0]->SetDuration(0, 20);
            },
            tsCall1);
        const int col = h.Column(1, 1);
        h.Grid(1).CellPressed(col, 1);
        QCOMPARE(h.Selection().Call1Phase, 1);
        QCOMPARE(h.Selection().Call1Column, col);
        QCOMPARE(h.Selection().Call1Row, 1);
        QCOMPARE(h.scheme.shown, QList<const TPhase*>({h.Calls(1)[1]}));
        auto* spin = qobject_cast<TqmIntSpin*>(h.form->CellEditors().Editor());
        QVERIFY(spin);
        QCOMPARE(spin->Min(), 0);
        QCOMPARE(spin->Max(), 255);
        spin->SetPosition(255);
        emit spin->Change();
        QCOMPARE(int(h.Calls(1)[1]->Tmin()), 255);
        QCOMPARE(h.Document().UndoStack().count(), 1);

        // Rows 2, 3, 4: the vehicle, device 1, device 2. Device 2's row is not this page's.
        const TDirectionList& d = h.Project().Directions();
        const auto opened = [&](int row) { return h.Calls(1)[1]->IsOpen(d.SignalByRow(row)); };
        const QList<bool> before = {opened(0), opened(1), opened(2)};
        for (int row : {2, 3, 4}) h.Grid(1).CellPressed(col, row);
        QCOMPARE(QList<bool>({opened(0), opened(1), opened(2)}),
                 QList<bool>({!before[0], !before[1], before[2]}));
        QCOMPARE(h.Document().UndoStack().count(), 3);
        QCOMPARE(h.scheme.shown.size(), 4);
    }

    // The menu's own number changes nothing; a free number is an edit.
    void theNumberMenuOfACallPhase() {
        Harness h;
        h.Show([](TProject& p) { AddCallPhase(p, 2, 5); }, tsCall2);
        h.Grid(2).CellPressed(h.Column(2, 1), 0);
        QMenu* menu = h.Grid(2).NumberMenu();
        QCOMPARE(menu->objectName(), QStringLiteral("PopupCall2PhaseNo"));
        menu->close();
        const int own = h.Calls(2)[1]->Number();
        menu->actions()[own - 1]->trigger();
        QVERIFY(!h.Document().Modified());
        menu->actions()[19]->trigger();
        QCOMPARE(h.Calls(2)[1]->Number(), 20);
        QVERIFY(h.Document().Modified());
    }

    void theOptionBoxesMirrorEachOther_data() {
        QTest::addColumn<int>("device");
        QTest::addColumn<bool>("quickCall");
        QTest::newRow("quick call on ТВП1") << 1 << true;
        QTest::newRow("quick call on ТВП2") << 2 << true;
        QTest::newRow("red blink on ТВП1") << 1 << false;
        QTest::newRow("red blink on ТВП2") << 2 << false;
    }
    void theOptionBoxesMirrorEachOther() {
        QFETCH(int, device);
        QFETCH(bool, quickCall);
        Harness h;
        h.Show([](TProject& p) { AddCallPhase(p, 1, 5); }, tsCall1);
        const TImageOption option = quickCall ? ioQuickCall : ioUseRedBlink;
        TCallPage& page = h.Page(device);
        QCheckBox* box = quickCall ? page.QuickCallBox() : page.UseRedBlinkBox();
        QVERIFY(box->isEnabled());

        box->click();
        QVERIFY(h.Project().HasImageOption(option));
        QCOMPARE(h.Ticks(quickCall), QList<bool>({true, true}));
        QVERIFY(h.Document().Modified());
        QCOMPARE(h.Document().UndoStack().count(), 1);
        // A click that leaves the option as it is records nothing.
        emit box->clicked(true);
        QCOMPARE(h.Document().UndoStack().count(), 1);

        h.Document().Undo();
        QVERIFY(!h.Project().HasImageOption(option));
        QCOMPARE(h.Ticks(quickCall), QList<bool>({false, false}));
        QVERIFY(!h.Document().Modified());
    }

    // Without a call phase of device 1 the quick call is off whatever the file or a click says.
    void theQuickCallBoxesShowTheStoredOption() {
        Harness h;
        std::unique_ptr<TProject> written = h.form->Workspace().CreateProject();
        AddCallPhase(*written, 2, 5);
        written->SetImageOptions(ioQuickCall | ioUseRedBlink);
        h.Document().ReplaceProject(
            ProjectFile::Read(ProjectFile::Write(*written), h.form->Workspace(), QString()));
        h.form->actGeneralExecute(tsCall2);
        QCOMPARE(h.Ticks(true), QList<bool>({false, false}));
        QCOMPARE(h.Ticks(false), QList<bool>({true, true}));
        QVERIFY(!h.Page(2).QuickCallBox()->isEnabled());
        emit h.Page(2).QuickCallBox()->clicked(true);
        QVERIFY(!h.Project().HasImageOption(ioQuickCall));
        QCOMPARE(h.Ticks(true), QList<bool>({false, false}));
        QVERIFY(!h.Document().Modified());

        // Device 1 switched off takes the quick call with it, in the same undo step.
        h.Show(
            [](TProject& p) {
                AddCallPhase(p, 1, 5);
                p.SetImageOption(ioQuickCall, true);
            },
            tsCall1);
        QCOMPARE(h.Ticks(true), QList<bool>({true, true}));
        h.Select(1, 1);
        h.Action("actMinus")->trigger();
        QVERIFY(!h.Project().HasImageOption(ioQuickCall));
        QCOMPARE(h.Ticks(true), QList<bool>({false, false}));
        h.Document().Undo();
        QVERIFY(h.Project().HasImageOption(ioQuickCall));
        QCOMPARE(h.Ticks(true), QList<bool>({true, true}));
    }
};

QTEST_MAIN(CallPagesTest)
#include "CallPagesTest.moc"
