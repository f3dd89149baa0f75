// Both windows as the program makes them (TSchemeWindow): started, edited, and destroyed in the
// program's order.
// The windows hand signals to each other and to their children up to their last moment; a slot
// that runs on a window already half destroyed is undefined behaviour, which the sanitizer
// build (`make sanitize`) turns into a failure of this test.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "editor/document/EditorPages.h"
#include "editor/frame/SchemeWindow.h"
#include "editor/help/HelpForm.h"
#include "editor/help/HelpHook.h"
#include "editor/help/HelpTopics.h"
#include "editor/scheme/SchemeForm.h"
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
            auto scheme = std::make_unique<TSchemeWindow>(main, h->dialogs);
            h->Show(ThreeDirections, tsTrends);
            main.show();
            main.actSchemeExecute();
            QVERIFY(scheme->Form());
            TSchemeForm& form = *scheme->Form();
            QVERIFY(QTest::qWaitForWindowExposed(&main));
            QVERIFY(QTest::qWaitForWindowExposed(&form));

            TProjectDocument& document = main.Document();
            document.Edit(QStringLiteral("направление"),
                          [](TProject& p) { p.Directions().AddDirection(skWalkman); });
            document.Edit(QStringLiteral("траектория"),
                          [](TProject& p) { p.Scheme().InsertTemplate(0, 3); });
            form.SelectSignalRow(4);
            document.Undo();
            document.Redo();
            document.Edit(QStringLiteral("Tmin"),
                          [](TProject& p) { p.Phases().WorkList().First()->SetTmin(25); });
            QCoreApplication::processEvents();
            QCOMPARE(document.UndoStack().count(), 3);
            QCOMPARE(form.Tree()->model()->rowCount(), 5);  // 1Т, three tram rows, 3П
            QCOMPARE(document.Project().Scheme().Group(0).Count(), 1);

            if (closeFirst) {
                // Hidden first, as closing them does, then destroyed.
                form.close();
                main.hide();
                QCoreApplication::processEvents();
            }
            // The program's order: the scheme window goes first, after the main window has let
            // go of it; the main window goes with its document and the history of the edits.
            scheme.reset();
            h.reset();
            QCoreApplication::processEvents();
        }
    }

    // Made when first needed, from the document as it then stands: asking for no row makes
    // nothing, asking for a row makes the window showing that row.
    void schemeWindowIsMadeWhenFirstNeeded() {
        TMainFormHarness h;
        TMainForm& main = *h.form;
        TSchemeWindow scheme(main, h.dialogs);
        h.Show(ThreeDirections, tsControllers);
        main.Document().Edit(QStringLiteral("направление"),
                             [](TProject& p) { p.Directions().AddDirection(skWalkman); });
        main.SchemeView().SelectSignalRow(-1);
        main.SchemeView().ShowPhase(nullptr);
        QCOMPARE(scheme.Form(), nullptr);

        main.SchemeView().SelectSignalRow(2);
        QVERIFY(scheme.Form());
        QCOMPARE(scheme.Form()->Tree()->model()->rowCount(), 5);
        QCOMPARE(scheme.Form()->Tree()->FocusedPath(), (TTreePath{2}));
        TSchemeForm* const made = scheme.Form();
        main.actSchemeExecute();
        QCOMPARE(scheme.Form(), made);
        QVERIFY(made->isVisible());
    }

    // The scheme window stays above the main window by being owned by it, not by staying
    // above every window: the save question on exit and the help it asks for come above it.
    void questionsAndHelpComeAboveTheSchemeWindow() {
        TMainFormHarness h;
        TMainForm& main = *h.form;
        TSchemeWindow scheme(main, h.dialogs);
        h.Show(ThreeDirections, tsTrends);
        main.show();
        main.actSchemeExecute();
        TSchemeForm& form = *scheme.Form();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QCOMPARE(form.parentWidget(), &main);
        QCOMPARE(form.windowHandle()->transientParent(), main.windowHandle());

        const QString topic = HelpTopics::TopicOfWidget(&form);
        QDir(h.folder.Path()).mkpath(QStringLiteral("guide"));
        h.folder.WriteFile(QStringLiteral("guide/") + topic, "<html><body>Схема</body></html>");
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_F1);
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.value(0).text));
        QVERIFY(main.Help().Form() && main.Help().Form()->isVisible());
        QCOMPARE(main.Help().Form()->window()->parentWidget(), &main);

        main.Document().Edit(QStringLiteral("направление"),
                             [](TProject& p) { p.Directions().AddDirection(skWalkman); });
        // Ctrl+S in the scheme window saves (here: asks for a name, as for a new project).
        form.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        QTest::keyClick(&form, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(h.dialogs.saveSpecs.size(), 1);
        QCOMPARE(h.dialogs.parents.last()->window(), &main);
        h.dialogs.answer = TAnswer::Cancel;
        QVERIFY(!main.close());
        QCOMPARE(h.dialogs.questions.size(), 1);
        QCOMPARE(h.dialogs.parents.last()->window(), &main);

        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!(window->windowFlags() & Qt::WindowStaysOnTopHint),
                     qPrintable(window->objectName()));
    }
};

QTEST_MAIN(WindowsLifetimeTest)
#include "WindowsLifetimeTest.moc"
