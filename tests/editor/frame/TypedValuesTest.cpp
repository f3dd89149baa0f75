// What a user types is never lost: an in-place editor or a panel spin hands its typed text to
// the project whatever acts next (a command, another cell, a page, the grid scrolling, the window
// closing), only Escape drops it; the window's command keys work whatever control has the
// focus; a stored value outside a spin's range shows as it is; names hold what the file holds;
// a selection never rests on what undo took away.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "controls/CellEditorHost.h"
#include "controls/DrawGrid.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntEdit.h"
#include "controls/qmIntSpin.h"
#include "editor/pages/ControllersPage.h"
#include "editor/pages/CyclesPage.h"
#include "editor/frame/ProjectFiles.h"
#include "editor/pages/SignalRowPage.h"
#include "model/Cycles.h"
#include "model/Project.h"
#include "projectfile/ProjectFile.h"

#include <QMenu>
#include <QScrollBar>
#include <QtTest>
#include <functional>

namespace {

constexpr int kYellowColumn = 13;  // of the directions grid
constexpr int kFirstRow = TEditorSelection::kFirstSignalRow;

class Harness : public TMainFormHarness {
public:
    Harness() : TMainFormHarness("[General]\nMultiCascade=1\nAllRedTime=3\n") {}
    bool ShowActive() {
        form->show();
        form->activateWindow();
        return QTest::qWaitForWindowActive(form.get());
    }
    TProjectDocument& Document() { return form->Document(); }
    TSignalRowPage& Directions() { return *static_cast<TSignalRowPage*>(form->Page(tsTrends)); }
    TCyclesPage& Cycles() { return *static_cast<TCyclesPage*>(form->Page(tsCycles)); }
    TControllersPage& Controllers() {
        return *static_cast<TControllersPage*>(form->Page(tsControllers));
    }
    QWidget* Editor() { return form->CellEditors().Editor(); }
    // Opens the cell's editor with the keyboard, as a user without a mouse does.
    void OpenWithKeys(TDrawGrid& grid, TGridCoord cell) {
        grid.setFocus();
        grid.SetCursor(cell);
        QTest::keyClick(&grid, Qt::Key_F2);
    }
    uint8_t Yellow(int row = 0) {
        return Project().Directions().SignalByRow(row)->TactTime(ssYellow);
    }
};

// Vehicle directions enough to make the directions grid scroll.
void Directions(TProject& p, int count) {
    p.Controllers().AddController(Model16());
    for (int i = 0; i < count; ++i) p.Directions().AddDirection(skTransport);
}

using TCause = std::function<void(Harness&)>;

// Keystrokes of any text, one key event per character, as a keyboard gives them.
void TypeText(QWidget* widget, const QString& text) {
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

}  // namespace

Q_DECLARE_METATYPE(TCause)

class TypedValuesTest : public QObject {
    Q_OBJECT

private slots:
    void init() { QApplication::setActiveWindow(nullptr); }

    // Each way an editor can be left: the typed 9 reaches the project as one undo step.
    void aTypedValueIsTakenWhateverClosesTheEditor_data() {
        QTest::addColumn<TCause>("cause");
        QTest::addColumn<bool>("asksOnClose");
        QTest::newRow("Ctrl+S") << TCause([](Harness& h) {
            h.dialogs.saveAnswers << h.folder.FilePath("typed.ZMR");
            QTest::keyClick(h.Editor(), Qt::Key_S, Qt::ControlModifier);
            QVERIFY(!h.Document().Modified());
            const auto saved =
                ProjectFile::LoadProject(h.folder.FilePath("typed.ZMR"), h.form->Workspace());
            QCOMPARE(saved->Directions().SignalByRow(0)->TactTime(ssYellow), 9);
        }) << false;
        QTest::newRow("page switch")
            << TCause([](Harness& h) { h.form->actGeneralExecute(tsPhases); }) << false;
        QTest::newRow("add") << TCause([](Harness& h) {
            QTest::keyClick(h.Editor(), Qt::Key_Insert, Qt::ControlModifier);
        }) << false;
        QTest::newRow("grid scroll") << TCause([](Harness& h) {
            QScrollBar* bar = h.Directions().Grid()->verticalScrollBar();
            QVERIFY(bar->maximum() > 0);
            bar->setValue(bar->value() + 1);
            QVERIFY(!h.Editor());
        }) << false;
        QTest::newRow("another cell") << TCause([](Harness& h) {
            TDrawGrid& grid = *h.Directions().Grid();
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                              grid.CellRect(kYellowColumn, kFirstRow + 1).center());
        }) << false;
        QTest::newRow("window close") << TCause([](Harness& h) { h.form->close(); }) << true;
    }
    void aTypedValueIsTakenWhateverClosesTheEditor() {
        QFETCH(TCause, cause);
        QFETCH(bool, asksOnClose);
        Harness h;
        h.Show([](TProject& p) { Directions(p, 30); }, tsTrends);
        QVERIFY(h.ShowActive());
        const uint8_t before = h.Yellow();
        QVERIFY(before != 9);
        h.OpenWithKeys(*h.Directions().Grid(), {kYellowColumn, kFirstRow});
        auto* spin = qobject_cast<TqmIntSpin*>(h.Editor());
        QVERIFY(spin);
        spin->Edit()->selectAll();
        QTest::keyClicks(spin->Edit(), QStringLiteral("9"));
        QCOMPARE(h.Yellow(), before);  // nothing is written while it is typed

        h.dialogs.answer = TAnswer::Cancel;
        cause(h);
        QCOMPARE(h.Yellow(), 9);
        QCOMPARE(h.dialogs.questions.size(), asksOnClose ? 1 : 0);
        h.Document().Undo();
        QCOMPARE(h.Yellow(), before);
    }

    // Ctrl+Z in an open editor takes the typed value as a step, then undoes that step.
    void undoInAnEditorUndoesWhatWasTyped() {
        Harness h;
        h.Show([](TProject& p) { Directions(p, 1); }, tsTrends);
        QVERIFY(h.ShowActive());
        const uint8_t before = h.Yellow();
        h.OpenWithKeys(*h.Directions().Grid(), {kYellowColumn, kFirstRow});
        auto* spin = qobject_cast<TqmIntSpin*>(h.Editor());
        spin->Edit()->selectAll();
        QTest::keyClicks(spin->Edit(), QStringLiteral("9"));
        QTest::keyClick(spin->Edit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.Yellow(), before);
        QVERIFY(!h.Document().Modified());
        QTest::keyClick(h.form.get(), Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(h.Yellow(), 9);
    }

    // Escape drops what was typed: the spin's number and a name box's text alike, with no step.
    void escapeKeepsTheOldValue() {
        Harness h;
        h.Show(
            [](TProject& p) {
                Directions(p, 1);
                p.NewCycle()->SetName(QStringLiteral("Утро"));
            },
            tsTrends);
        QVERIFY(h.ShowActive());
        const uint8_t before = h.Yellow();
        h.OpenWithKeys(*h.Directions().Grid(), {kYellowColumn, kFirstRow});
        auto* spin = qobject_cast<TqmIntSpin*>(h.Editor());
        QTest::keyClicks(spin->Edit(), QStringLiteral("9"));
        QTest::keyClick(spin->Edit(), Qt::Key_Escape);
        QVERIFY(!h.Editor());
        QCOMPARE(h.Yellow(), before);

        h.form->actGeneralExecute(tsCycles);
        h.OpenWithKeys(h.Cycles().Grid(), {0, TCyclesPage::kTminRow + 1});
        auto* box = qobject_cast<TqmEditBox*>(h.Editor());
        QVERIFY(box);
        TypeText(box->Edit(), QStringLiteral("Вечер"));
        QCOMPARE(h.Project().Cycles().Cycles(0)->Name(), QStringLiteral("Вечер"));
        QTest::keyClick(box->Edit(), Qt::Key_Escape);
        QCOMPARE(h.Project().Cycles().Cycles(0)->Name(), QStringLiteral("Утро"));
        QVERIFY(!h.Document().Modified());
        QVERIFY(!h.Document().UndoStack().canUndo());
    }

    // The panel's spins: 77 typed into the system identifier and saved with Ctrl+S at once.
    void aPanelSpinsTypedValueIsSaved() {
        Harness h;
        h.Show([](TProject&) {}, tsControllers);
        QVERIFY(h.ShowActive());
        TqmIntEdit* field = h.Controllers().SystemIDSpin()->Edit();
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("77"));
        h.dialogs.saveAnswers << h.folder.FilePath("id.ZMR");
        QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(h.Project().SystemID(), 77);
        const auto saved =
            ProjectFile::LoadProject(h.folder.FilePath("id.ZMR"), h.form->Workspace());
        QCOMPARE(saved->SystemID(), 77);
    }

    // The command keys win over the text controls' own use of them.
    void commandKeysWorkFromTheTextControls() {
        Harness h;
        h.Show([](TProject&) {}, tsControllers);
        QVERIFY(h.ShowActive());
        TqmEdit* name = h.Controllers().ProjectNameEdit()->Edit();
        name->setFocus();
        QTRY_VERIFY(h.Action("actPlus")->isEnabled());
        QTest::keyClick(name, Qt::Key_Insert, Qt::ControlModifier);
        QTRY_VERIFY(h.form->PopupModels()->isVisible());
        h.form->PopupModels()->close();

        TqmIntSpin* allRed = h.Controllers().AllRedTimeSpin();
        allRed->Edit()->setFocus();
        QTest::keyClick(allRed->Edit(), Qt::Key_Up);
        QCOMPARE(h.Project().AllRedTime(), 4);
        QTest::keyClick(allRed->Edit(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(h.Project().AllRedTime(), 3);
        QCOMPARE(allRed->Position(), 3);
    }

    // A value read from a file below the spin's minimum shows as it is, and typing the minimum
    // stores it.
    void storedValuesShowAsStored() {
        Harness h;
        h.Show(
            [](TProject& p) {
                p.SetSystemID(0);
                p.SetAllRedTime(0);
            },
            tsControllers);
        TqmIntSpin* id = h.Controllers().SystemIDSpin();
        QCOMPARE(id->Edit()->text(), QStringLiteral("0"));
        QCOMPARE(h.Controllers().AllRedTimeSpin()->Edit()->text(), QStringLiteral("0"));
        id->Edit()->setText(QStringLiteral("1"));
        id->Edit()->TakeText();
        QCOMPARE(h.Project().SystemID(), 1);
        QVERIFY(h.Document().Modified());
    }

    // One rule for the names: at most what the file holds, only what its code page can store.
    void namesHoldWhatTheFileHolds_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("Greek letter refused")
            << QStringLiteral("Узел Ω") << QStringLiteral("Узел ");
        QTest::newRow("41 characters fit") << QString(41, u'я') << QString(41, u'я');
        QTest::newRow("the 42nd refused") << QString(42, u'я') << QString(41, u'я');
    }
    void namesHoldWhatTheFileHolds() {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Harness h;
        h.Show([](TProject& p) { p.NewCycle(); }, tsCycles);
        QVERIFY(h.ShowActive());
        h.OpenWithKeys(h.Cycles().Grid(), {0, TCyclesPage::kTminRow + 1});
        auto* box = qobject_cast<TqmEditBox*>(h.Editor());
        box->Edit()->selectAll();
        TypeText(box->Edit(), typed);
        QCOMPARE(h.Project().Cycles().Cycles(0)->Name(), kept);
        // The project name keeps the 40 characters the window caption has always taken.
        TqmEdit* name = h.Controllers().ProjectNameEdit()->Edit();
        name->setFocus();
        name->selectAll();
        TypeText(name, typed);
        QCOMPARE(h.Project().Name(), kept.left(40));
    }
};

QTEST_MAIN(TypedValuesTest)
#include "TypedValuesTest.moc"
