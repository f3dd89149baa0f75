// The directions grid driven through the handlers a click runs: which cells edit what, the
// output menu, the tact spin, adding and removing directions and the selected row.
#include "editor/pages/TrendsPage.h"

#include "PageHarness.h"
#include "controls/DrawGrid.h"
#include "controls/qmIntSpin.h"
#include "editor/pages/OutputMenu.h"
#include "editor/pages/SignalRowGrid.h"
#include "editor/pages/TrendsColumns.h"
#include "model/Project.h"

#include <QMenu>
#include <QtTest>

namespace {

using THarness = TPageHarness<TTrendsPage>;

// Grid row of the first direction. Rows 0 and 1 are the two header rows, so grid row r shows model
// row r - kFirstRow, which is what Signal() takes.
constexpr int kFirstRow = 2;
// Columns 2..8 are the lamp slots; the red and green monitoring columns follow them.
constexpr int kRedColumn = 9;
constexpr int kGreenColumn = 10;
// Tact-time columns by state.
constexpr int kState3Column = 13;
// The tact columns run 12..16 for states 2, 3, 4, 7 and 8, so 13 is state 3 and 14 is state 4.
constexpr int kState4Column = 14;

// The fixture most tests start from: one Model16 controller and one vehicle direction at model row
// 0, added with AddDirection's default arguments.
void OneControllerAndVehicle(TProject& p) {
    p.Controllers().AddController(Model16());
    p.Directions().AddDirection(skTransport);
}

// The centre of the cell's rectangle, so a click lands inside the cell whatever the column's
// width.
QPoint CellCentre(THarness& h, int col, int row) {
    return h.page->Grid()->CellRect(col, row).center();
}

// Calls the grid's mouse-down handler directly with a point in grid coordinates. No real mouse
// event is sent and there is no release, so one call is one click.
void Click(THarness& h, int col, int row, Qt::MouseButton button = Qt::LeftButton) {
    h.page->dgTrendsMouseDown(button, CellCentre(h, col, row));
}

// Takes a model row counted from 0 among the directions, not a grid row.
TTrend* Signal(THarness& h, int row) {
    return h.Project().Directions().SignalByRow(row);
}

// Top-level texts only. A separator contributes an empty string, which
// theOutputMenuHoldsOnlyThePresentControllers expects in second place.
QStringList Texts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) texts << action->text();
    return texts;
}

// Searches depth first into submenus, so an output can be found under its controller's submenu. An
// action's own text is checked before its submenu. Returns the first match, or nullptr when no
// item has the text.
QAction* FindItem(const QMenu* menu, const QString& text) {
    for (QAction* action : menu->actions()) {
        if (action->text() == text) return action;
        if (action->menu())
            if (QAction* found = FindItem(action->menu(), text)) return found;
    }
    return nullptr;
}

// Clicks a lamp-slot cell, which opens the output menu, and chooses the item.
void ChooseOutput(THarness& h, int slot, int row, const QString& item) {
    // The slot is counted from kFirstLampSlot, with lsRed and the other slot constants as offsets.
    // A failed check in this helper returns from the helper only.
    Click(h, TrendsColumns::kFirstLampSlot + slot, row);
    // The click on an active lamp slot must have opened the page's output menu.
    QMenu* menu = h.page->OutputMenu().Menu();
    QVERIFY(menu->isVisible());
    QAction* action = FindItem(menu, item);
    QVERIFY2(action, qPrintable(item));
    // Triggers the item as a menu choice would, then closes the menu so the next click on a slot
    // opens it afresh.
    action->trigger();
    menu->close();
}

// Grabs the grid as drawn and cuts out one cell shrunk by a pixel on each side, so only the cell's
// inside takes part in image comparisons.
QImage CellImage(THarness& h, int col, int row) {
    const QImage grid = h.page->Grid()->viewport()->grab().toImage();
    return grid.copy(h.page->Grid()->CellRect(col, row).adjusted(1, 1, -1, -1));
}

}  // namespace

class TrendsPageTest : public QObject {
    Q_OBJECT

private slots:
    // Lamp slots 0..6 and the tact columns of states 2, 3, 4, 7, 8 that each kind can edit.
    void activeCellsFollowTheKind_data() {
        // Each string has one '1' or '0' per column. lampSlots covers columns 2..8 (slots 0..6)
        // and tacts covers columns 12..16. For example "0001001" for the left tram makes only
        // slots 3 and 6 editable.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("lampSlots");
        QTest::addColumn<QString>("tacts");
        QTest::newRow("vehicle") << int(skTransport) << "1110000"
                                 << "11111";
        QTest::newRow("pedestrian") << int(skWalkman) << "1010000"
                                    << "10101";
        QTest::newRow("pedestrian, green flashing") << int(skWalkmanGB) << "1010000"
                                                    << "10101";
        QTest::newRow("arrow") << int(skArrow) << "0010000"
                               << "10101";
        QTest::newRow("tram left") << int(skTramLeft) << "0001001"
                                   << "00101";
    }
    void activeCellsFollowTheKind() {
        QFETCH(int, kind);
        QFETCH(QString, lampSlots);
        QFETCH(QString, tacts);
        TProject project;
        // A bare project with no controller; the direction just added is model row 0.
        project.Directions().AddDirection(kind, false);
        const TTrend& signal = *project.Directions().SignalByRow(0);
        QString activeSlots, activeTacts;
        // Builds the whole row as one string, so a failure shows every column at once rather than
        // the first wrong one.
        for (int col = 2; col <= 8; ++col)
            activeSlots += TrendsColumns::IsActive(signal, col) ? u'1' : u'0';
        for (int col = 12; col <= 16; ++col)
            activeTacts += TrendsColumns::IsActive(signal, col) ? u'1' : u'0';
        QCOMPARE(activeSlots, lampSlots);
        QCOMPARE(activeTacts, tacts);
        // For every kind added this way, the columns 0, 1, red, green and 11 take no edit. The
        // vehicle of OneControllerAndVehicle, with its controller and default arguments, has an
        // active red column.
        for (int col : {0, 1, kRedColumn, kGreenColumn, 11})
            QVERIFY2(!TrendsColumns::IsActive(signal, col), qPrintable(QString::number(col)));
    }

    void anEmptyProjectShowsTheHeadersWithoutFixedRows() {
        THarness h;
        // An empty project still has its two header rows, but the grid keeps no fixed rows until a
        // direction row exists.
        QCOMPARE(h.page->Grid()->RowCount(), 2);
        QCOMPARE(h.page->Grid()->FixedRows(), 0);
        // 17 columns: 0..16.
        QCOMPARE(h.page->Grid()->ColCount(), 17);
        // The add menu's item with object name "N17" adds one direction row. After it, the two
        // header rows become fixed.
        h.page->AddMenu()->findChild<QAction*>("N17")->trigger();
        QCOMPARE(h.page->Grid()->RowCount(), 3);
        QCOMPARE(h.page->Grid()->FixedRows(), 2);
    }

    void clearingTheRedSlotClearsRedMonitoringAndItsCell() {
        THarness h(OneControllerAndVehicle);
        QVERIFY(TrendsColumns::IsActive(*Signal(h, 0), kRedColumn));
        QVERIFY(Signal(h, 0)->RedMonitoring());  // a new vehicle direction monitors red
        // A click on the active red column toggles RedMonitoring and marks the document modified.
        // The second click sets it back.
        Click(h, kRedColumn, kFirstRow);
        QVERIFY(!Signal(h, 0)->RedMonitoring());
        QVERIFY(h.document.Modified());
        Click(h, kRedColumn, kFirstRow);
        QVERIFY(Signal(h, 0)->RedMonitoring());

        // Choosing "[Нет]" clears the red output. That also turns red monitoring off and makes the
        // red column inactive, since it depends on the output.
        ChooseOutput(h, lsRed, kFirstRow, QStringLiteral("[Нет]"));
        QCOMPARE(Signal(h, 0)->Output(lsRed), nullptr);
        QVERIFY(!Signal(h, 0)->RedMonitoring());
        QVERIFY(!TrendsColumns::IsActive(*Signal(h, 0), kRedColumn));

        // A click on the inactive cell now only selects the row.
        Click(h, kRedColumn, kFirstRow);
        QVERIFY(!Signal(h, 0)->RedMonitoring());
        // TrendsColumn -1 means no column is selected; SignalRow is a grid row.
        QCOMPARE(h.selection.TrendsColumn, -1);
        QCOMPARE(h.selection.SignalRow, kFirstRow);

        // An output without red monitoring keeps the flag off.
        ChooseOutput(h, lsRed, kFirstRow, QStringLiteral("K5"));
        // Output names count from 1 and indices from 0, so "K5" is Outputs(4).
        QCOMPARE(Signal(h, 0)->Output(lsRed), h.Project().Controllers()[0]->Outputs(4));
        // With this output, the click on the red column must not turn monitoring back on.
        Click(h, kRedColumn, kFirstRow);
        QVERIFY(!Signal(h, 0)->RedMonitoring());
    }

    void theOutputMenuOffersOnlyFreeOutputs() {
        THarness h(OneControllerAndVehicle);
        // Opens the menu on the yellow slot. Each output is listed once under its controller's
        // submenu, which is why FindItem recurses.
        Click(h, TrendsColumns::kFirstLampSlot + lsYellow, kFirstRow);
        QMenu* menu = h.page->OutputMenu().Menu();
        const TController& controller = *h.Project().Controllers()[0];
        for (int i = 0; i < controller.OutputCount(); ++i) {
            QAction* item =
                FindItem(menu, h.Project().Controllers().OutputName(controller.Outputs(i)));
            QVERIFY(item);
            // An item is enabled exactly when its output is free.
            QCOMPARE(item->isEnabled(), controller.Outputs(i)->IsFree());
        }
        menu->close();
    }

    // Controllers come and go; the menu holds the present ones only, under their numbers.
    void theOutputMenuHoldsOnlyThePresentControllers() {
        THarness h;
        TProjectDocument& d = h.document;
        // Each add or remove is its own document edit, as the user would make it.
        const auto add = [&](TZMRModel& model) {
            d.Edit("add", [&](TProject& p) { p.Controllers().AddController(model); });
        };
        const auto remove = [&] {
            d.Edit("remove", [](TProject& p) { p.Controllers().DeleteController(0); });
        };
        // Three additions and two removals leave one controller. The menu must number it 1, not by
        // how many were ever added.
        add(Model16());
        remove();
        add(Model8L());
        remove();
        add(Model16());
        // Adds a direction through the page so there is a lamp slot to click.
        h.page->AddDirection(0);
        Click(h, TrendsColumns::kFirstLampSlot, kFirstRow);
        QMenu* menu = h.page->OutputMenu().Menu();
        const QString controller = QStringLiteral("1. ") + Model16().Description();
        // The menu holds "[Нет]", a separator and one submenu per present controller, named
        // "<number>. <description>".
        QCOMPARE(Texts(menu), (QStringList{"[Нет]", "", controller}));
        QVERIFY(menu->actions()[1]->isSeparator());
        // The controller's submenu has one item per output.
        QCOMPARE(menu->actions()[2]->menu()->actions().size(), Model16().OutputCount());
        menu->close();

        // With two controllers both are numbered as they stand, and so are their outputs.
        add(Model8L());
        // Removing index 0 drops the Model16 controller and keeps the Model8L one. The next add
        // puts a Model16 after it, so the order is Model8L, Model16.
        d.Edit("remove", [](TProject& p) { p.Controllers().DeleteController(0); });
        add(Model16());
        // The same QMenu object is reopened by this click, so the pointer taken earlier still
        // applies.
        Click(h, TrendsColumns::kFirstLampSlot, kFirstRow);
        QCOMPARE(Texts(menu), (QStringList{"[Нет]", "", "1. " + Model8L().Description(),
                                           "2. " + Model16().Description()}));
        // With two controllers, output names carry the controller's number, so the second
        // controller's first output is "2-K1".
        QCOMPARE(menu->actions()[3]->menu()->actions()[0]->text(), QStringLiteral("2-K1"));
        menu->close();
    }

    void aTactChangeThatMovesItsNeighbourShowsBothAndIsOneStep() {
        THarness h(OneControllerAndVehicle);
        const int yellow = 5;
        // Yellow 5 and leading red 2 are set in one edit. MarkSaved then makes this the saved
        // state, so Modified() later compares against it.
        h.document.Edit("prepare", [](TProject& p) {
            SetTactTimes(*p.Directions().SignalByRow(0), {{ssYellow, 5}, {ssLeadingRed, 2}});
        });
        h.document.MarkSaved();
        // A right click only selects. This draws the row selected, as it will be after the left
        // click, so the captured image differs only by the tact change.
        Click(h, kState3Column, kFirstRow, Qt::RightButton);  // the row's look as it will be
        const QImage before = CellImage(h, kState4Column, kFirstRow);

        Click(h, kState3Column, kFirstRow);
        // The left click on a tact cell opens an in-place spin as the harness's current editor. It
        // starts at the cell's value, 5.
        auto* spin = qobject_cast<TqmIntSpin*>(h.editors.Editor());
        QVERIFY(spin);
        QCOMPARE(spin->Position(), yellow);
        // Going 5 → 3 → 1 takes yellow to 1, and leading red follows from 2 to 1. Its cell in
        // column 14 is redrawn, so its image changes.
        spin->SetPosition(3);
        spin->SetPosition(1);
        QCOMPARE(Signal(h, 0)->TactTime(ssYellow), 1);
        QCOMPARE(Signal(h, 0)->TactTime(ssLeadingRed), 1);
        QVERIFY(CellImage(h, kState4Column, kFirstRow) != before);

        // "prepare" plus a single step, covering both spin changes and the neighbour's change. One
        // Undo therefore brings back 5 and 2 and the saved state.
        QCOMPARE(h.document.UndoStack().count(), 2);
        h.document.Undo();
        QCOMPARE(Signal(h, 0)->TactTime(ssYellow), yellow);
        QCOMPARE(Signal(h, 0)->TactTime(ssLeadingRed), 2);
        QVERIFY(!h.document.Modified());
    }

    void rightClickOnlySelectsAndAHeaderClickClears() {
        THarness h(OneControllerAndVehicle);
        // A right click selects the row and column but opens no editor and changes nothing.
        Click(h, kState3Column, kFirstRow, Qt::RightButton);
        QCOMPARE(h.selection.SignalRow, kFirstRow);
        QCOMPARE(h.selection.TrendsColumn, kState3Column);
        QCOMPARE(h.editors.Editor(), nullptr);
        QVERIFY(!h.document.Modified());
        // The harness's scheme record gets model row 0: the grid row less the two header rows.
        QCOMPARE(h.scheme.rows.last(), 0);

        // A click in header row 0 clears both selections and reports row -1.
        Click(h, 5, 0);
        QCOMPARE(h.selection.SignalRow, -1);
        QCOMPARE(h.selection.TrendsColumn, -1);
        QCOMPARE(h.scheme.rows.last(), -1);

        // Outside every cell nothing happens.
        Click(h, kState3Column, kFirstRow, Qt::RightButton);
        // Column 16 is the last column and kFirstRow the only data row. A point 40 pixels past
        // that cell's bottom-right corner lies in no cell.
        const QRect last = h.page->Grid()->CellRect(16, kFirstRow);
        h.page->dgTrendsMouseDown(Qt::LeftButton, last.bottomRight() + QPoint(40, 40));
        QCOMPARE(h.selection.SignalRow, kFirstRow);
        QCOMPARE(h.selection.TrendsColumn, kState3Column);
    }

    void aTramIsAddedAndRemovedAsOne() {
        THarness h([](TProject& p) {
            p.Directions().AddDirection(skTransport);
            p.Directions().AddDirection(skWalkman);
        });
        // "N21" adds a tram, which takes three rows. Rows: 1 + 1 + 3 = 5 model rows and 2 + 5 = 7
        // grid rows. Its first row, grid row 4, is selected and model row 2 is reported to the
        // scheme.
        h.page->AddMenu()->findChild<QAction*>("N21")->trigger();
        QCOMPARE(h.Project().Directions().RowCount(), 5);
        QCOMPARE(h.selection.SignalRow, kFirstRow + 2);
        QCOMPARE(h.page->Grid()->RowCount(), 7);
        QCOMPARE(h.scheme.rows.last(), 2);

        h.selection.SignalRow = kFirstRow + 3;  // the tram's middle row
        // Removing from any row of the tram removes the whole direction, so the directions' Count
        // drops from 3 to 2 and the grid to 2 + 2 rows.
        h.page->MinusExecute();
        QCOMPARE(h.Project().Directions().Count(), 2);
        QCOMPARE(h.page->Grid()->RowCount(), 4);
        // The selected row was past the last one and is brought back to it.
        QCOMPARE(h.selection.SignalRow, kFirstRow + 1);

        // Each call removes the selected direction, which is always the last one here. Once none
        // is left, the selection becomes -1 and the fixed rows go.
        h.page->MinusExecute();
        h.page->MinusExecute();
        QCOMPARE(h.Project().Directions().Count(), 0);
        QCOMPARE(h.selection.SignalRow, -1);
        QCOMPARE(h.page->Grid()->FixedRows(), 0);
        h.page->MinusExecute();  // nothing selected: nothing happens
        // One step for the tram's addition and one per real removal. The fixture's directions and
        // the call with nothing selected add none.
        QCOMPARE(h.document.UndoStack().count(), 4);
    }

    // A call-device direction stays, and the attempt leaves the document unmodified.
    void aCallDeviceRowIsNotRemoved() {
        THarness h([](TProject& p) { p.Directions().AddDirection(skCall); });
        h.selection.SignalRow = kFirstRow;
        h.page->MinusExecute();
        QCOMPARE(h.Project().Directions().Count(), 1);
        QVERIFY(!h.document.Modified());
    }

    // Every header picture names its lamp, monitoring or state; a header spanning pictures only
    // names the group.
    void theHeadersNameTheirColumns_data() {
        // Row 0 holds the group headers and row 1 the per-column ones. A picture spanning both
        // rows, like column 0's, gives the same hint at row 1.
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("hint");
        QTest::newRow("outputs") << 4 << 0 << QStringLiteral("Выходы");
        QTest::newRow("red lamp") << 2 << 1 << QStringLiteral("Выход: Красный");
        QTest::newRow("fourth lamp") << 5 << 1 << QStringLiteral("Выход: дополнительная лампа 4");
        QTest::newRow("red monitoring") << kRedColumn << 1 << QStringLiteral("Контроль красного");
        QTest::newRow("closing tacts")
            << kState3Column << 0 << QStringLiteral("Такты при закрытии");
        QTest::newRow("yellow") << kState3Column << 1 << QStringLiteral("Желтый");
        QTest::newRow("red with yellow") << 15 << 1 << QStringLiteral("Красный с желтым");
        QTest::newRow("number spans both rows") << 0 << 1 << QStringLiteral("№");
    }
    void theHeadersNameTheirColumns() {
        QFETCH(int, col);
        QFETCH(int, row);
        QFETCH(QString, hint);
        THarness h(OneControllerAndVehicle);
        // The hint is read straight from the grid for the cell given by column and header row.
        QCOMPARE(h.page->Grid()->HeaderHint(col, row), hint);
    }

    // With two controllers the outputs are named "1-K10": their columns grow to hold them.
    void outputColumnsHoldPrefixedNames() {
        // Two Model16 controllers make the names carry the controller prefix; six rows give many
        // output names to measure.
        THarness h([](TProject& p) {
            p.Controllers().AddController(Model16());
            p.Controllers().AddController(Model16());
            for (int i = 0; i < 6; ++i) p.Directions().AddDirection(skTransport);
        });
        TSignalRowGrid& grid = *h.page->Grid();
        const QFontMetrics metrics = grid.fontMetrics();
        // Checks every data row and every lamp-slot column (2..8). row - kFirstRow turns the grid
        // row into the model row.
        for (int row = kFirstRow; row < grid.RowCount(); ++row)
            for (int col = TrendsColumns::kFirstLampSlot; col < kRedColumn; ++col) {
                const QString text = h.page->CellContent(*Signal(h, row - kFirstRow), col).text;
                // The text's width in the grid's font must be strictly less than the column's
                // width.
                QVERIFY2(metrics.horizontalAdvance(text) < grid.ColWidth(col), qPrintable(text));
            }
    }

    void theGreenMonitoringCellTogglesItsFlag() {
        THarness h(OneControllerAndVehicle);
        // A new vehicle direction starts with green monitoring on, and its green cell is editable.
        QVERIFY(TrendsColumns::IsActive(*Signal(h, 0), kGreenColumn));
        QVERIFY(Signal(h, 0)->GreenMonitoring());
        const QImage on = CellImage(h, kGreenColumn, kFirstRow);
        Click(h, kGreenColumn, kFirstRow);
        QVERIFY(!Signal(h, 0)->GreenMonitoring());
        QVERIFY(CellImage(h, kGreenColumn, kFirstRow) != on);
        Click(h, kGreenColumn, kFirstRow);
        QVERIFY(Signal(h, 0)->GreenMonitoring());
        // Each toggle is a step of its own.
        QCOMPARE(h.document.UndoStack().count(), 2);
    }
};

// Builds the application and runs each private slot; a slot ending in _data supplies the rows of
// the slot of the same name.
QTEST_MAIN(TrendsPageTest)
#include "TrendsPageTest.moc"
