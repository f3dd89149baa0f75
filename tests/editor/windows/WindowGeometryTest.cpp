// Every window the program opens lies wholly inside the available area of a small screen (the
// offscreen screen of the tests, 800×600), centred on the window that opened it where it fits.
#include "MainFormHarness.h"
#include "ProjectFixture.h"
#include "editor/document/EditorPages.h"
#include "editor/frame/SchemeWindow.h"
#include "editor/help/HelpTopics.h"
#include "editor/scheme/SchemeForm.h"

#include <QDir>
#include <QScreen>
#include <QtTest>

class WindowGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void everyWindowOpensInsideTheScreenOverItsOpener_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("help") << "actHelp" << "THelpForm";
        QTest::newRow("about") << "actAbout" << "TAbout";
        QTest::newRow("diagram") << "actDiagram" << "TDiagramForm";
        QTest::newRow("inter-green") << "actInterGreen" << "TInterGreenForm";
        QTest::newRow("scheme") << "actScheme" << "TSchemeForm";
        QTest::newRow("findings") << "" << "TFindingsForm";
    }

    void everyWindowOpensInsideTheScreenOverItsOpener() {
        QFETCH(QString, action);
        QFETCH(QString, window);
        TMainFormHarness h;
        TSchemeWindow scheme(*h.form, h.dialogs);
        QDir(h.folder.Path()).mkpath(QStringLiteral("guide"));
        h.folder.WriteFile(QStringLiteral("guide/") + HelpTopics::kContentsTopic, "# Справка\n");
        h.Show([](TProject& p) { BuildWorkedExample(p); }, tsTrends);
        const QRect area = h.form->screen()->availableGeometry();
        // The main window in a corner, so that a window centred on it must be pushed inside.
        h.form->resize(500, 360);
        h.form->move(area.topLeft() + QPoint(10, 10));
        h.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));

        if (action.isEmpty())
            h.form->ShowFindings();
        else
            h.Action(qPrintable(action))->trigger();
        QWidget* opened = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->metaObject()->className() == window) opened = top;
        QVERIFY2(opened, qPrintable(window));
        QVERIFY2(h.dialogs.errors.isEmpty(), qPrintable(h.dialogs.errors.value(0).text));
        QVERIFY(QTest::qWaitForWindowExposed(opened));

        const QRect frame = opened->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1: %2,%3 %4×%5")
                                                      .arg(window)
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())));
        // Centred on the opener, then pushed inside by the screen's edges; the frame the
        // placing allows for is not there offscreen.
        QRect expected(QPoint(), frame.size());
        expected.moveCenter(h.form->frameGeometry().center());
        expected.moveLeft(qBound(area.left(), expected.left(), area.right() - expected.width()));
        expected.moveTop(qBound(area.top(), expected.top(), area.bottom() - expected.height()));
        QVERIFY2((frame.topLeft() - expected.topLeft()).manhattanLength() <= 40,
                 qPrintable(QStringLiteral("%1 at %2,%3, not %4,%5")
                                .arg(window)
                                .arg(frame.x())
                                .arg(frame.y())
                                .arg(expected.x())
                                .arg(expected.y())));
    }
};

QTEST_MAIN(WindowGeometryTest)
#include "WindowGeometryTest.moc"
