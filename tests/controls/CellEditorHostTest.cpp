/*
 * Tests TCellEditorHost, which keeps at most one in-place editor open, either a spin or a text
 * box. The editor is placed over a cell rectangle inside a given parent and receives the focus.
 * The open editor closes when the focus moves to another widget in the same window, when a second
 * editor is opened, or when CloseCellEditor is called; a closing spin's value still reaches its
 * Change handlers. TPage builds a grid of four by three 45×18 cells with no fixed cells, plus a
 * line edit to take the focus. Clicking a cell opens a spin whose changes are written into a map
 * keyed by column. A closed editor is hidden at once and deleted later, so tests flush deferred
 * deletes before checking a QPointer. Editor() returns null once nothing is open, including after
 * the editor is deleted elsewhere.
 */
#include "controls/CellEditorHost.h"

#include <QLineEdit>
#include <QMap>
#include <QPointer>

#include "ControlsTestSupport.h"
#include "controls/Colours.h"
#include "controls/DrawGrid.h"
#include "controls/qmControlButton.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntEdit.h"
#include "controls/qmIntSpin.h"

namespace {

// A page in small: a grid whose every cell is edited in place by a spin edit that writes
// through to a map, and a second control that can take the focus.
struct TPage {
    // 4 × 45 = 180 and 3 × 18 = 54 match the grid's size, so every cell is fully visible without
    // scroll bars, and CellRect gives exact viewport coordinates.
    TPage() {
        grid = new TDrawGrid(&window);
        grid->SetScrollBars(TDrawGrid::TScrollStyle::ssNone);
        grid->SetFixedCols(0);
        grid->SetFixedRows(0);
        grid->SetColCount(4);
        grid->SetRowCount(3);
        grid->SetDefaultColWidth(45);
        grid->SetDefaultRowHeight(18);
        grid->setGeometry(0, 0, 180, 54);
        other = new QLineEdit(&window);
        other->setGeometry(0, 60, 100, 20);
        window.resize(200, 100);
        // The click is mapped to a cell, and a spin opens over it with range 0–255. It starts at
        // the column's stored value, or 0 when QMap::value finds none. Values are keyed by column
        // alone, so all rows of a column share one value.
        grid->SetOnMouseDown([this](Qt::MouseButton, Qt::KeyboardModifiers, QPoint pos) {
            const TGridCoord cell = grid->MouseToCell(pos);
            TqmIntSpin* spin = host.OpenSpin(grid->viewport(), grid->CellRect(cell.col, cell.row),
                                             {0, 255, values.value(cell.col), "с"});
            // Using the spin as the context object ties the connection's lifetime to that editor.
            QObject::connect(spin, &TqmIntSpin::Change, spin,
                             [this, spin, cell] { values[cell.col] = spin->Position(); });
        });
    }

    QPoint CellCentre(int col, int row) const { return grid->CellRect(col, row).center(); }

    QWidget window;
    TDrawGrid* grid;
    QLineEdit* other;
    TCellEditorHost host;
    QMap<int, int> values;
};

// Deferred deletions posted by deleteLater are run here, outside an event loop, so a QPointer to a
// closed editor becomes null right after the call.
void DeleteLater() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace

class CellEditorHostTest : public QObject {
    Q_OBJECT

private slots:
    // The arguments {5, 60, 20, "с", 5} map to min, max, position, suffix and increment, as the
    // checks below show. The editor sits 1 px inside the cell (45, 18, 45, 18), which gives
    // top-left (46, 19) and height 18 − 2 = 16. The width is only bounded below by 45 − 2 = 43,
    // because the editor may grow to fit its widest value.
    void aSpinEditorLiesOverTheCellInTheInPlaceLook() {
        TPage page;
        QVERIFY(ShowActive(page.window));
        auto* spin =
            page.host.OpenSpin(page.grid->viewport(), QRect(45, 18, 45, 18), {5, 60, 20, "с", 5});
        QCOMPARE(page.host.Editor(), spin);
        QCOMPARE(spin->geometry().topLeft(), QPoint(46, 19));
        QCOMPARE(spin->height(), 16);
        QVERIFY(spin->width() >= 43);
        QVERIFY(spin->Edit()->hasFocus());
        // Instead of the 3D frame, the in-place look uses a flat single blue border, the spin
        // button colour and a vertical-split cursor.
        QVERIFY(!spin->Ctrl3D());
        QCOMPARE(spin->BorderStyle(), TqmBorderStyle::bsSingle);
        QCOMPARE(spin->ButtonColor(), kSpinButtonColour);
        QCOMPARE(spin->BorderColor(), QColor(Qt::blue));
        QCOMPARE(spin->cursor().shape(), Qt::SplitVCursor);
        QCOMPARE(spin->Min(), 5);
        QCOMPARE(spin->Max(), 60);
        QCOMPARE(spin->Increment(), 5);
        QCOMPARE(spin->Position(), 20);
        QCOMPARE(spin->Suffix(), QString("с"));
    }

    // A 45-px cell cannot show "255 с" beside the buttons: the editor reaches over its
    // neighbour, and over its left one at the right edge, so the widest value shows whole.
    void aSpinEditorShowsItsWidestValueWhole_data() {
        // At left 250 the cell ends at 294. The viewport is fixed at 300 px, so an editor wider
        // than the cell cannot fit on the right and must reach over the cell to its left.
        QTest::addColumn<int>("left");
        QTest::newRow("room at the right") << 45;
        QTest::newRow("at the right edge") << 250;
    }
    void aSpinEditorShowsItsWidestValueWhole() {
        QFETCH(int, left);
        TPage page;
        QVERIFY(ShowActive(page.window));
        QWidget* viewport = page.grid->viewport();
        viewport->setFixedWidth(300);
        auto* spin = page.host.OpenSpin(viewport, QRect(left, 18, 45, 18), {0, 255, 255, "с"});
        // The edit part, not the whole spin, must be wider than the digits of the maximum value.
        const int digits = spin->Edit()->fontMetrics().horizontalAdvance(QStringLiteral("255"));
        QVERIFY2(spin->Edit()->width() > digits,
                 qPrintable(QString::number(spin->Edit()->width())));
        QVERIFY(spin->geometry().left() >= 0);
        QVERIFY(spin->geometry().right() < viewport->width());
        // However far it is widened, the editor must still overlap the cell it edits and must stay
        // inside the viewport.
        QVERIFY(spin->geometry().intersects(QRect(left, 18, 45, 18)));
        // The suffix must be drawn entirely left of the up button, not under the buttons.
        QVERIFY(spin->SuffixRect().right() < spin->UpButton()->x());
    }

    void aTextEditorSelectsItsText() {
        TPage page;
        QVERIFY(ShowActive(page.window));
        // The whole text is selected on opening, so the first key typed replaces it.
        auto* box = page.host.OpenText(page.grid->viewport(), QRect(0, 0, 90, 18), "Цикл 1");
        QVERIFY(box->Edit()->hasFocus());
        QCOMPARE(box->Edit()->selectedText(), QString("Цикл 1"));
        QCOMPARE(box->BorderStyle(), TqmBorderStyle::bsSingle);
        QCOMPARE(box->BorderColor(), QColor(Qt::blue));
    }

    // When the focus moves within the same window, the host forgets the editor and hides it at
    // once. The widget itself is only deleted after deferred deletes run.
    void theEditorGoesWhenTheFocusMovesOn() {
        TPage page;
        QVERIFY(ShowActive(page.window));
        QPointer<QWidget> editor =
            page.host.OpenSpin(page.grid->viewport(), page.grid->CellRect(0, 0), {});
        page.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(page.host.Editor(), nullptr);
        QVERIFY(editor && !editor->isVisible());
        DeleteLater();
        QVERIFY(!editor);
    }

    // A focus loss caused by another window becoming active does not close the editor. After the
    // page window is activated again, the host still holds the same editor.
    void anotherWindowTakingTheFocusKeepsTheEditor() {
        TPage page;
        QVERIFY(ShowActive(page.window));
        QPointer<QWidget> editor =
            page.host.OpenSpin(page.grid->viewport(), page.grid->CellRect(0, 0), {});
        QLineEdit elsewhere;
        QVERIFY(ShowActive(elsewhere));
        QCOMPARE(page.host.Editor(), editor.data());
        QVERIFY(ShowActive(page.window));
        QCOMPARE(page.host.Editor(), editor.data());
    }

    // Cell (2, 1) is at (90, 18, 45, 18). The 1 px inset gives top-left (91, 19) and height 16,
    // the same placement as in the first test.
    void clickingASecondCellClosesTheFirstEditorAndKeepsItsValue() {
        TPage page;
        QVERIFY(ShowActive(page.window));
        QTest::mouseClick(page.grid->viewport(), Qt::LeftButton, {}, page.CellCentre(1, 0));
        QPointer<TqmIntSpin> first = qobject_cast<TqmIntSpin*>(page.host.Editor());
        QVERIFY(first && first->Edit()->hasFocus());
        // Clearing the field first makes the typed "7" the whole text rather than being appended
        // to the start value.
        first->Edit()->clear();
        QTest::keyClicks(first->Edit(), "7");

        QTest::mouseClick(page.grid->viewport(), Qt::LeftButton, {}, page.CellCentre(2, 1));
        // Clicking the second cell closes the first editor. By then the value typed into column 1
        // has reached the map through Change.
        QCOMPARE(page.values.value(1), 7);
        auto* second = qobject_cast<TqmIntSpin*>(page.host.Editor());
        QVERIFY(second && second != first);
        QVERIFY(second->Edit()->hasFocus());
        const QRect cell = page.grid->CellRect(2, 1).adjusted(1, 1, -1, -1);
        QCOMPARE(second->geometry().topLeft(), cell.topLeft());
        QCOMPARE(second->height(), cell.height());
        DeleteLater();
        QVERIFY(!first);
    }

    // Opening any editor, even a text one, while a spin is open first commits the spin's typed
    // text through Change, then hides the spin.
    void openingWhileAnEditorIsOpenTakesItsTextAndClosesIt() {
        TPage page;
        QVERIFY(ShowActive(page.window));
        // The value -1 stays only if Change never fires, so 9 shows that the typed text was
        // committed when the spin closed.
        int written = -1;
        QPointer<TqmIntSpin> first =
            page.host.OpenSpin(page.grid->viewport(), page.grid->CellRect(0, 0), {});
        connect(first, &TqmIntSpin::Change, this, [&] { written = first->Position(); });
        first->Edit()->clear();
        QTest::keyClicks(first->Edit(), "9");
        auto* second = page.host.OpenText(page.grid->viewport(), page.grid->CellRect(1, 0), "");
        QCOMPARE(written, 9);
        QCOMPARE(page.host.Editor(), second);
        QVERIFY(!first->isVisible());
        DeleteLater();
        QVERIFY(!first);
    }

    // Closing works without the window being shown. A second close with nothing open changes
    // nothing.
    void closingForgetsTheEditorAndMayBeRepeated() {
        TPage page;
        QPointer<QWidget> editor =
            page.host.OpenSpin(page.grid->viewport(), page.grid->CellRect(0, 0), {});
        page.host.CloseCellEditor();
        page.host.CloseCellEditor();
        QCOMPARE(page.host.Editor(), nullptr);
        DeleteLater();
        QVERIFY(!editor);
    }

    // The editor is deleted directly rather than closed through the host. Editor() still returns
    // null afterwards, so the host does not keep a stale pointer.
    void anEditorDestroyedElsewhereIsForgotten() {
        TPage page;
        delete page.host.OpenSpin(page.grid->viewport(), page.grid->CellRect(0, 0), {});
        QCOMPARE(page.host.Editor(), nullptr);
    }
};

QTEST_MAIN(CellEditorHostTest)
#include "CellEditorHostTest.moc"
