// The editor's "Проверить образ…" and "Промежуточные времена": an image file chosen in the
// dialog compared with the open project, and the inter-green matrix in its window.
#include "editor/windows/FindingsForm.h"
#include "editor/windows/ImageProofCommands.h"
#include "editor/windows/InterGreenForm.h"
#include "flash/ImageBuilder.h"
#include "model/Project.h"
#include "startup/Config.h"

#include "FakeDialogs.h"
#include "ProjectFixture.h"

#include <QAction>
#include <QFile>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

// Before every slot, init gives fresh fake dialogs, no typed value and a new project. The commands
// read the project through a callback and run the typed-value hook before they act.
class ImageProofTest : public QObject {
    Q_OBJECT

    // The worked example on one controller, A and B in conflict.
    void MakeProject() {
        // A controller is added before the example is built, so BuildImage has controller 0 to
        // build for.
        project_ = std::make_unique<TProject>();
        project_->Controllers().AddController(Model16());
        const WorkedExample example = BuildWorkedExample(*project_);
        TTrend::SetConflict(*example.a, *example.b, true);
    }

    // Writes the image of the project as it is at the time of the call, so editing the project
    // afterwards leaves the file behind the project. The open result is not checked.
    QString WriteImage(const char* name) {
        const QString path = dir_.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(BuildImage(*project_, *project_->Controllers()[0], 0, 1));
        return path;
    }

    // The last callback runs typedValue_ only when a test has set it, standing for a value still
    // in a cell editor that the commands take before reading the project.
    std::unique_ptr<TImageProofCommands> Commands() {
        return std::make_unique<TImageProofCommands>(
            window_, [this]() -> const TProject& { return *project_; }, dialogs_, config_,
            [this] {
                if (typedValue_) typedValue_();
            });
    }

    // Every A and B tact time set to 0: no tact between their greens.
    void ClearTactTimes() {
        for (int row : {0, 1})
            for (int state : {1, 2, 3, 4, 6, 7, 8})
                project_->Directions().SignalByRow(row)->SetTactTime(state, 0);
    }

    QTemporaryDir dir_;
    QWidget window_;
    TFakeDialogs dialogs_;
    TConfig config_;
    std::unique_ptr<TProject> project_;
    // Stands for the main window's open cell editor: the value being typed is taken.
    std::function<void()> typedValue_;

private slots:
    void init() {
        dialogs_ = TFakeDialogs();
        typedValue_ = nullptr;
        MakeProject();
    }

    void verifyImageShowsAMatchThenTheFirstDifference() {
        const auto commands = Commands();
        // The proposed name becomes the file name the open dialog starts on, as the openSpecs
        // check confirms.
        commands->SetProposedImage([this] { return dir_.filePath(QStringLiteral("cross.k0")); });
        dialogs_.openAnswers << WriteImage("cross.k0");
        // Triggering opens the dialog, takes the queued file and shows the result in a text window
        // whose first line states the match.
        commands->VerifyImageAction()->trigger();
        QCOMPARE(dialogs_.openSpecs.size(), 1);
        QCOMPARE(dialogs_.openSpecs[0].Title, QStringLiteral("Проверка образа"));
        QCOMPARE(dialogs_.openSpecs[0].FileName, dir_.filePath(QStringLiteral("cross.k0")));
        QVERIFY(commands->VerifyResult()->isVisible());
        QCOMPARE(commands->VerifyResult()->toPlainText().section(QLatin1Char('\n'), 0, 0),
                 QStringLiteral("Образ соответствует проекту (контроллер 1)."));

        // This image is written before Tmin changes, so it holds the old plan. VerifyImageFile
        // skips the dialog and reports the first difference by cycle, second and output.
        const QString image = WriteImage("older.k0");
        project_->Phases().WorkList().First()->SetTmin(11);
        commands->VerifyImageFile(image);
        QVERIFY2(commands->VerifyResult()->toPlainText().contains(
                     QStringLiteral("Tmin, секунда 10, выход 3: ожидалось «горит», найдено «мигает»")),
                 qPrintable(commands->VerifyResult()->toPlainText()));
        QVERIFY2(commands->VerifyResult()->toPlainText().startsWith(
                     QStringLiteral("Образ не соответствует проекту (контроллер 1): повреждений 0, "
                                    "расхождений ")),
                 qPrintable(commands->VerifyResult()->toPlainText()));
    }

    void cancelledDialogOrMissingFileShowsNoResult() {
        const auto commands = Commands();
        // No open answer is queued, so the dialog is cancelled and no result window is created.
        commands->VerifyImageAction()->trigger();
        QCOMPARE(commands->VerifyResult(), nullptr);
        // A missing file is reported as one error, and still no result window exists.
        commands->VerifyImageFile(dir_.filePath(QStringLiteral("none.k0")));
        QCOMPARE(dialogs_.errors.size(), 1);
        QCOMPARE(commands->VerifyResult(), nullptr);
    }

    void interGreenWindowShowsTheMatrixAndFollowsEdits() {
        const auto commands = Commands();
        commands->InterGreenAction()->trigger();
        TInterGreenForm& form = *commands->InterGreenForm();
        QVERIFY(form.isVisible());
        QCOMPARE(form.windowTitle(), QStringLiteral("Промежуточные времена"));
        const QTableWidget& table = *form.Table();
        // Each of the two signals A and B has a row. The diagonal has no item, and cell (0,1)
        // shows 3 with a tooltip naming the list and the phase transition.
        QCOMPARE(table.rowCount(), 2);
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("3"));
        QCOMPARE(table.item(0, 1)->toolTip(), QStringLiteral("рабочие фазы, переход после Ф1"));
        QCOMPARE(table.item(0, 0), nullptr);

        // No tact at all: the other's green follows in the same second.
        ClearTactTimes();
        // Refresh recomputes the matrix from the edited project; a zero is shown on a red
        // background.
        commands->Refresh();
        QCOMPARE(table.item(0, 1)->text(), QStringLiteral("0"));
        QCOMPARE(table.item(0, 1)->background().color(), QColor(255, 128, 128));
    }

    // Escape closes each of the small result windows, from wherever the focus is in it.
    void escapeClosesTheResultWindows() {
        const auto commands = Commands();
        dialogs_.openAnswers << WriteImage("cross.k0");
        commands->VerifyImageAction()->trigger();
        commands->InterGreenAction()->trigger();
        TFindingsForm findings(&window_);
        findings.show();
        const QList<QWidget*> windows{commands->VerifyResult(), commands->InterGreenForm(),
                                      &findings};
        // Each window is activated and waited on until it is active before Escape goes to its
        // focus widget, or to the window itself when nothing in it has focus.
        for (QWidget* window : windows) {
            QVERIFY(window->isVisible());
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
            QTest::keyClick(focus, Qt::Key_Escape);
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
        }
    }

    void valueBeingTypedIsWhatBothCommandsShow() {
        const auto commands = Commands();
        const QString image = WriteImage("typed.k0");
        // The hook runs when the action is triggered, after the image was written. The verify
        // result therefore sees Tmin 11 even though no visible edit came first, and the
        // inter-green matrix likewise sees the tact times cleared by the hook.
        typedValue_ = [this] { project_->Phases().WorkList().First()->SetTmin(11); };
        dialogs_.openAnswers << image;
        commands->VerifyImageAction()->trigger();
        QVERIFY2(commands->VerifyResult()->toPlainText().contains(QStringLiteral("Tmin, секунда 10")),
                 qPrintable(commands->VerifyResult()->toPlainText()));

        typedValue_ = [this] { ClearTactTimes(); };
        commands->InterGreenAction()->trigger();
        QCOMPARE(commands->InterGreenForm()->Table()->item(0, 1)->text(), QStringLiteral("0"));
    }
};

QTEST_MAIN(ImageProofTest)
#include "ImageProofTest.moc"
