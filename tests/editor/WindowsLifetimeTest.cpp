// Both windows as the program makes them: started, edited, and destroyed in the program's order.
// The windows hand signals to each other and to their children up to their last moment; a slot
// that runs on a window already half destroyed is undefined behaviour, which the sanitizer
// build (`make sanitize`) turns into a failure of this test.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "editor/EditorPages.h"
#include "editor/SchemeForm.h"
#include "schemeobjects/TqmArrow.h"

#include <QtTest>

namespace {

void ThreeDirections(TProject& p) {
    p.Controllers().AddController(Model16());
    p.Directions().AddDirection(skTransport);
    p.Directions().AddDirection(skTramLeft);
    p.Phases().WorkList().First()->SetOpen(p.Directions().SignalByRow(0), true);
}

}  // namespace

class WindowsLifetimeTest : public QObject {
    Q_OBJECT

private slots:
    void bothWindowsStartTakeEditsAndCloseCleanly() {
        for (bool closeFirst : {false, true}) {
            auto h = std::make_unique<TMainFormHarness>();
            TMainForm& main = *h->form;
            auto scheme = std::make_unique<TSchemeForm>(main.Document(), h->dialogs);
            scheme->OnSignalRowFocused = [&main](int row) { main.SelectSignalRow(row); };
            main.SetSchemeForm(scheme.get());
            main.SetSchemeView(scheme.get());
            h->Show(ThreeDirections, tsTrends);
            main.show();
            scheme->show();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            QVERIFY(QTest::qWaitForWindowExposed(scheme.get()));

            TProjectDocument& document = main.Document();
            document.Edit(QStringLiteral("направление"),
                          [](TProject& p) { p.Directions().AddDirection(skWalkman); });
            document.Edit(QStringLiteral("траектория"),
                          [](TProject& p) { p.Scheme().InsertTemplate(0, 3); });
            scheme->SelectSignalRow(4);
            document.Undo();
            document.Redo();
            document.Edit(QStringLiteral("Tmin"),
                          [](TProject& p) { p.Phases().WorkList().First()->SetTmin(25); });
            QCoreApplication::processEvents();
            QCOMPARE(document.UndoStack().count(), 3);
            QCOMPARE(scheme->Tree()->model()->rowCount(), 5);  // 1Т, three tram rows, 3П
            QCOMPARE(document.Project().Scheme().Group(0).Count(), 1);

            if (closeFirst) {
                // Hidden first, as closing them does, then destroyed.
                scheme->close();
                main.hide();
                QCoreApplication::processEvents();
            }
            // The program's order: the scheme window goes first, after the main window has let
            // go of it; the main window goes with its document and the history of the edits.
            main.SetSchemeView(nullptr);
            main.SetSchemeForm(nullptr);
            scheme.reset();
            h.reset();
            QCoreApplication::processEvents();
        }
    }
};

QTEST_MAIN(WindowsLifetimeTest)
#include "WindowsLifetimeTest.moc"
