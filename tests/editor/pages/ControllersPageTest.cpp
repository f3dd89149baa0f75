// The controllers page driven as a user drives it: the upper panel's edits, what a shown
// project does to the controls, the tree's texts and pictures, the lamp-type click, and
// controllers added through the document and removed by the page.
#include "editor/pages/ControllersPage.h"

#include "PageHarness.h"
#include "controls/ImageIndexes.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"
#include "controls/qmIntSpin.h"
#include "model/Project.h"
#include "projectfile/ProjectFile.h"

#include <QCheckBox>
#include <QtTest>

namespace {

using THarness = TPageHarness<TControllersPage>;
using TUserEdit = std::function<void(TControllersPage&)>;

// Setup shared by several tests: controller 0 is a Model16 and controller 1 a Model8L, and the
// later index-based checks rely on that order.
void TwoControllersAndDirections(TProject& p) {
    p.Controllers().AddController(Model16());
    p.Controllers().AddController(Model8L());
    p.Directions().AddDirection(skTransport);
    p.Directions().AddDirection(skWalkman);
}

// Goes through the document's Edit rather than the project, so the addition is one undoable step
// and the page learns of it the way it would from any other command.
void AddController(THarness& h, TZMRModel& model) {
    h.document.Edit(QStringLiteral("новый контроллер"),
                    [&](TProject& p) { p.Controllers().AddController(model); });
}

// Keystrokes of any text, one key event per character, as a keyboard gives them.
void TypeText(QWidget* widget, const QString& text) {
    // Focus comes first, as it would for a user, before any key reaches the edit.
    widget->setFocus();
    for (QChar ch : text) {
        // With Key_unknown the edit can only act on the event's text, so any character can be
        // typed, Cyrillic included, whatever the keyboard layout.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// IndexOf gives the node's index in column 0, and sibling moves it to the wanted column of the
// same row under the same parent.
QModelIndex CellIndex(THarness& h, const TTreePath& node, int column) {
    const QModelIndex index = h.page->Tree()->Model().IndexOf(node);
    return index.sibling(index.row(), column);
}

}  // namespace

// Without this, QTest::addColumn and QFETCH cannot hold a std::function as a data column.
Q_DECLARE_METATYPE(TUserEdit)

class ControllersPageTest : public QObject {
    Q_OBJECT

private slots:
    // The spin rows set two values in a row, and the name row types three characters, so each row
    // also checks that several changes to one control merge into a single undo step.
    void eachPanelEditSetsTheFlagAndIsOneStep_data() {
        QTest::addColumn<TUserEdit>("edit");
        QTest::newRow("name typed") << TUserEdit([](TControllersPage& page) {
            TypeText(page.ProjectNameEdit()->Edit(), QStringLiteral("Мир"));
        });
        QTest::newRow("system identifier") << TUserEdit([](TControllersPage& page) {
            page.SystemIDSpin()->SetPosition(7);
            page.SystemIDSpin()->SetPosition(8);
        });
        QTest::newRow("all-red time") << TUserEdit([](TControllersPage& page) {
            page.AllRedTimeSpin()->SetPosition(5);
            page.AllRedTimeSpin()->SetPosition(6);
        });
        QTest::newRow("quick start")
            << TUserEdit([](TControllersPage& page) { page.QuickStartBox()->click(); });
        QTest::newRow("computed tacts")
            << TUserEdit([](TControllersPage& page) { page.CalcTPromBox()->click(); });
    }
    void eachPanelEditSetsTheFlagAndIsOneStep() {
        QFETCH(TUserEdit, edit);
        THarness h(TwoControllersAndDirections);
        // The written file is the reference: after the undo, the same bytes prove that every part
        // of the project came back, not just the edited field.
        const QByteArray before = ProjectFile::Write(h.Project());
        edit(*h.page);
        QVERIFY(h.document.Modified());
        QCOMPARE(h.document.UndoStack().count(), 1);
        h.document.Undo();
        QCOMPARE(ProjectFile::Write(h.Project()), before);
        QVERIFY(!h.document.Modified());
    }

    void theValuesReachTheProject() {
        THarness h;
        h.page->ProjectNameEdit()->Edit()->setFocus();
        // Selecting all first makes the typed text replace the default name instead of being added
        // to it.
        h.page->ProjectNameEdit()->Edit()->selectAll();
        TypeText(h.page->ProjectNameEdit()->Edit(), QStringLiteral("Площадь"));
        QCOMPARE(h.Project().Name(), QStringLiteral("Площадь"));
        h.page->AllRedTimeSpin()->SetPosition(9);
        QCOMPARE(h.Project().AllRedTime(), 9);
        h.page->SystemIDSpin()->SetPosition(9);
        QCOMPARE(h.document.UndoStack().count(), 3);  // the controls' steps stay apart
        h.page->CalcTPromBox()->click();
        QVERIFY(h.Project().HasImageOption(ioCalcTProm));
        QVERIFY(!h.Project().HasImageOption(ioQuickStart));
        // The name edit accepts at most 40 characters.
        QCOMPARE(h.page->ProjectNameEdit()->Edit()->maxLength(), 40);
    }

    // Showing a project is no edit: an opened file, a new one and an undone step stay as they
    // are, and the controls show their values.
    void aShownProjectIsNotAnEdit() {
        THarness h;
        // This edit before Open must not survive it: afterwards the stack is empty and the
        // document is clean.
        h.page->SystemIDSpin()->SetPosition(4);
        h.Open([](TProject& p) {
            p.SetName(QStringLiteral("Вокзал"));
            p.SetSystemID(12);
            p.SetAllRedTime(7);
            p.SetImageOption(ioQuickStart, true);
        });
        QVERIFY(!h.document.Modified());
        QCOMPARE(h.document.UndoStack().count(), 0);
        QCOMPARE(h.page->ProjectNameEdit()->Text(), QStringLiteral("Вокзал"));
        QCOMPARE(h.page->SystemIDSpin()->Position(), 12);
        QCOMPARE(h.page->AllRedTimeSpin()->Position(), 7);
        QVERIFY(h.page->QuickStartBox()->isChecked());
        QVERIFY(!h.page->CalcTPromBox()->isChecked());

        // A click and its undo must bring the document back to clean, with the stack index at 0.
        h.page->QuickStartBox()->click();
        QVERIFY(!h.Project().HasImageOption(ioQuickStart));
        h.document.Undo();
        QVERIFY(h.page->QuickStartBox()->isChecked());
        QVERIFY(!h.document.Modified());
        QCOMPARE(h.document.UndoStack().index(), 0);

        // A new project resets the controls to the defaults: the default name, system identifier 1
        // and quick start off.
        h.document.NewProject();
        QVERIFY(!h.document.Modified());
        QCOMPARE(h.page->ProjectNameEdit()->Text(), ZMRTypes::DefaultProjectName());
        QCOMPARE(h.page->SystemIDSpin()->Position(), 1);
        QVERIFY(!h.page->QuickStartBox()->isChecked());
    }

    void theTreeShowsControllersOutputsAndTheirUsers() {
        THarness h([](TProject& p) {
            p.Controllers().AddController(Model16());
            p.Directions().AddDirection(skTransport);
        });
        // Columns: 0 the controller's number, 1 its model's description, 2 its lamp type; children
        // are its outputs.
        QCOMPARE(h.page->CellText({0}, 0), QStringLiteral("1"));
        QCOMPARE(h.page->CellText({0}, 1), Model16().Description());
        QCOMPARE(h.page->CellText({0}, 2), QStringLiteral("Ламповый"));
        QCOMPARE(h.page->CellImage({0}, 0), int(TrendsImages::UsedController));
        // Output 1 (red monitoring) holds the vehicle's red lamp, output 2 nothing.
        QCOMPARE(h.page->CellText({0, 0}, 0), QStringLiteral("K1"));
        QCOMPARE(h.page->CellImage({0, 0}, 0), int(TrendsImages::RedOnlyOutput));
        QCOMPARE(h.page->CellText({0, 0}, 1), QStringLiteral("1 Транспортное"));
        // Pictures are offsets into one image list: the direction kind from KindFirst, the lamp
        // colour from LampFirst; -1 means no picture.
        QCOMPARE(h.page->CellImage({0, 0}, 1), TrendsImages::KindFirst + int(skTransport));
        QCOMPARE(h.page->CellText({0, 0}, 2), QStringLiteral("к"));
        QCOMPARE(h.page->CellImage({0, 0}, 2), TrendsImages::LampFirst + int(lsRed));
        QCOMPARE(h.page->CellImage({0, 1}, 0), int(TrendsImages::PlainOutput));
        // Output 6 is used by nothing, so it shows neither a user text nor a lamp picture.
        QCOMPARE(h.page->CellText({0, 5}, 1), QString());
        QCOMPARE(h.page->CellImage({0, 5}, 2), -1);

        // A second controller brings the numbers into every output name.
        AddController(h, Model8L());
        QCOMPARE(h.page->CellText({0, 0}, 0), QStringLiteral("1-K1"));
        QCOMPARE(h.page->CellText({1, 0}, 0), QStringLiteral("2-L1"));
        // The new Model8L controller has no users, so its row shows no used picture.
        QCOMPARE(h.page->CellImage({1}, 0), -1);
    }

    void aControllerUsedOnlyByACallDeviceShowsNoUsedPicture() {
        THarness h([](TProject& p) {
            p.Controllers().AddController(Model16());
            p.Directions().AddDirection(skCall);
            // Outputs(2) is the third output, which the tree shows at path {0, 2}.
            p.Directions()[0]->Signals(0)->SetOutput(lsGreen, p.Controllers()[0]->Outputs(2));
        });
        // The output is taken, yet the controller row must still lack the used picture, because
        // its only user is a call device.
        QVERIFY(!h.Project().Controllers()[0]->Outputs(2)->IsFree());
        QCOMPARE(h.page->CellText({0, 2}, 1), QStringLiteral("1 ТВП"));
        QCOMPARE(h.page->CellImage({0}, 0), -1);
    }

    void aClickOnTheLampTypeOfAControllerSwitchesIt() {
        THarness h(TwoControllersAndDirections);
        // Column 2 of a controller row toggles its lamp type as one undo step; the test clicks it
        // once to switch it on and again to switch it back.
        h.page->vtControllersClick(CellIndex(h, {1}, 2));
        QVERIFY(h.Project().Controllers()[1]->IsLED());
        QCOMPARE(h.page->CellText({1}, 2), QStringLiteral("Светодиодный"));
        QCOMPARE(h.document.UndoStack().count(), 1);
        // Neither a click in another column nor a click on an output row may add a step, so the
        // count stays at 1.
        h.page->vtControllersClick(CellIndex(h, {1}, 1));  // another column
        // The controller is expanded so that its output rows exist in the view before one of them
        // is clicked.
        h.page->Tree()->expand(CellIndex(h, {1}, 0));
        h.page->vtControllersClick(CellIndex(h, {1, 0}, 2));  // an output node
        QCOMPARE(h.document.UndoStack().count(), 1);
        h.page->vtControllersClick(CellIndex(h, {1}, 2));
        QVERIFY(!h.Project().Controllers()[1]->IsLED());
    }

    void anAddedControllerIsFocusedAndSelected() {
        THarness h(TwoControllersAndDirections);
        AddController(h, Model16());
        // The new controller lands at row 2, behind the two from the setup, and both the tree
        // focus and the shared selection follow it.
        QCOMPARE(h.page->Tree()->FocusedPath(), (TTreePath{2}));
        QCOMPARE(h.selection.Controller, 2);
        QCOMPARE(h.page->Tree()->Model().rowCount(), 3);
    }

    void removingTheSelectedControllerFreesItsLampSlots() {
        THarness h(TwoControllersAndDirections);
        const TTreePath output = {0, 3};
        // Focusing an output row selects the controller that owns it, which is what MinusExecute
        // removes.
        h.page->Tree()->SetFocusedPath(output);
        QCOMPARE(h.selection.Controller, 0);
        h.page->MinusExecute();
        QCOMPARE(h.Project().Controllers().Count(), 1);
        QCOMPARE(h.selection.Controller, -1);
        QCOMPARE(h.page->Tree()->Model().rowCount(), 1);
        // The directions held outputs of the first controller only.
        TTrend* vehicle = h.Project().Directions().SignalByRow(0);
        // The vehicle's red lamp pointed at an output of the removed controller and is left unset.
        QCOMPARE(vehicle->Output(lsRed), nullptr);
        QCOMPARE(h.document.UndoStack().count(), 1);
        h.document.Undo();
        QCOMPARE(h.page->Tree()->Model().rowCount(), 2);
        QVERIFY(h.Project().Directions().SignalByRow(0)->Output(lsRed) != nullptr);

        // With nothing selected, MinusExecute removes nothing.
        h.selection.Controller = -1;
        h.page->MinusExecute();
        QCOMPARE(h.Project().Controllers().Count(), 2);
    }
};

QTEST_MAIN(ControllersPageTest)
#include "ControllersPageTest.moc"
