// The design data window: a typed cell is one edit of the document, undone like any other; a
// value not typed shows the one used, grey; a refused value is shown and changes nothing.
#include "FakeDialogs.h"
#include "ProjectFixture.h"
#include "SchemeShapes.h"
#include "editor/windows/DesignDataForm.h"
#include "editor/document/DesignEdits.h"
#include "editor/document/ProjectDocument.h"
#include "editor/scheme/SchemeScaleTool.h"
#include "model/Workspace.h"
#include "schemeobjects/TqmArrow.h"

#include <QAction>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTableWidget>
#include <QtTest>

namespace {

// A vehicle, a pedestrian and a vehicle row; rows 0 and 2 conflict, each drawn crossing the
// other at right angles.
class THarness {
public:
    // The three directions are added in order, so they become rows 0, 1 and 2. Rows 0 and 2 are
    // marked as conflicting and each gets a drawn trajectory. The finished project then replaces
    // the document's, and the form is shown and refreshed so its tables are filled before any test
    // reads them. The members are declared as workspace, document, dialogs and form, so each one
    // exists before the one that takes it by reference.
    THarness() : workspace(SampleModels(), 3), document(workspace), form(document, dialogs) {
        std::unique_ptr<TProject> project = workspace.CreateProject();
        for (int kind : {skTransport, skWalkman, skTransport})
            project->Directions().AddDirection(kind, false);
        TTrend::SetConflict(*project->Directions().SignalByRow(0),
                            *project->Directions().SignalByRow(2), true);
        // Row 0 runs vertically at x 100 from y 500 to y 100, and row 2 runs horizontally at y 300
        // from x 0 to 400, so the two cross at (100, 300).
        DrawTrajectory(*project, 0, {{{100, 500}, 0}, {{100, 100}, 0}});
        DrawTrajectory(*project, 2, {{{0, 300}, 0}, {{400, 300}, 0}});
        document.ReplaceProject(std::move(project));
        form.show();
        form.Refresh();
    }
    // Both lookups return the table's own item, which is null for a cell the form left unset; the
    // tests dereference it directly.
    QTableWidgetItem* RowCell(int row, int column) const { return form.RowsTable()->item(row, column); }
    QTableWidgetItem* PairCell(int pair, int column) const {
        return form.PairsTable()->item(pair, column);
    }

    TWorkspace workspace;
    TProjectDocument document;
    TFakeDialogs dialogs;
    TDesignDataForm form;
};

}  // namespace

class DesignDataFormTest : public QObject {
    Q_OBJECT

private slots:
    // Before any typing, the speed cell shows the value in use in grey with the default tooltip.
    // One commit stores the typed value, shows it without a tooltip, marks the document modified
    // and adds exactly one undo step.
    void defaultsShowGreyUntilAValueIsTyped() {
        THarness h;
        QTableWidgetItem* speed = h.RowCell(0, DesignEdits::rcSpeed);
        QCOMPARE(speed->text(), QStringLiteral("50"));
        QCOMPARE(speed->toolTip(), QStringLiteral("по умолчанию"));
        QCOMPARE(speed->foreground().color(), QColor(Qt::gray));
        QCOMPARE(h.RowCell(1, DesignEdits::rcClass)->text(), QStringLiteral("пешеход"));

        // The text uses a decimal comma and is stored as 60.5, so the comma is read as the decimal
        // separator.
        h.form.CommitRow(0, DesignEdits::rcSpeed, QStringLiteral("60,5"));
        QCOMPARE(h.document.Project().Design().Row(0).Speed, 60.5);
        QCOMPARE(h.RowCell(0, DesignEdits::rcSpeed)->text(), QStringLiteral("60,5"));
        QCOMPARE(h.RowCell(0, DesignEdits::rcSpeed)->toolTip(), QString());
        QVERIFY(h.document.Modified());
        QCOMPARE(h.document.UndoStack().count(), 1);

        // The width gives the saturation flow, shown as computed.
        h.form.CommitRow(0, DesignEdits::rcWidth, QStringLiteral("3,5"));
        // The saturation flow was never typed, so it is derived from the width just committed and
        // tagged "по ширине" instead of the default tooltip.
        QCOMPARE(h.RowCell(0, DesignEdits::rcSaturationFlow)->text(), QStringLiteral("1920"));
        QCOMPARE(h.RowCell(0, DesignEdits::rcSaturationFlow)->toolTip(),
                 QStringLiteral("по ширине"));

        // One undo per commit returns the speed to its grey default, and having undone back to the
        // start counts as unmodified.
        h.document.Undo();
        h.document.Undo();
        QCOMPARE(h.RowCell(0, DesignEdits::rcSpeed)->text(), QStringLiteral("50"));
        QVERIFY(!h.document.Modified());
    }

    // 500 is refused as well as text that is not a number. Each refusal adds one error through the
    // fake dialogs and no undo step, and the cell goes back to the value in use.
    void aRefusedValueIsShownAndChangesNothing() {
        THarness h;
        h.form.CommitRow(0, DesignEdits::rcSpeed, QStringLiteral("500"));
        h.form.CommitRow(0, DesignEdits::rcSpeed, QStringLiteral("быстро"));
        QCOMPARE(h.dialogs.errors.size(), 2);
        QCOMPARE(h.dialogs.errors[1].text, QStringLiteral("«быстро» — не число"));
        QCOMPARE(h.document.UndoStack().count(), 0);
        QCOMPARE(h.RowCell(0, DesignEdits::rcSpeed)->text(), QStringLiteral("50"));
    }

    // Each period adds one volume column to the rows table, headed with the period's name. Volumes
    // typed in that column are stored per row under the period's index.
    void periodsAddAColumnOfVolumes() {
        THarness h;
        const int columns = h.form.RowsTable()->columnCount();
        h.form.AddPeriod();
        QCOMPARE(h.form.PeriodsTable()->rowCount(), 1);
        QCOMPARE(h.form.RowsTable()->columnCount(), columns + 1);
        h.form.CommitPeriod(0, DesignEdits::prName, QStringLiteral("Утро"));
        QCOMPARE(h.form.RowsTable()->horizontalHeaderItem(columns)->text(),
                 QStringLiteral("«Утро», ПЕ/ч"));
        // rcFirstVolume is the first period's column, so the value lands in Volume(0).
        h.form.CommitRow(2, DesignEdits::rcFirstVolume, QStringLiteral("640"));
        QCOMPARE(h.document.Project().Design().Row(2).Volume(0), 640);
        // A period end of "9:70" is refused, which accounts for the one error counted on the next
        // line.
        h.form.CommitPeriod(0, DesignEdits::prTo, QStringLiteral("9:70"));
        QCOMPARE(h.dialogs.errors.size(), 1);
        // DeletePeriod acts on the periods table's current row, so that row is selected first.
        h.form.PeriodsTable()->setCurrentCell(0, 0);
        h.form.DeletePeriod();
        QCOMPARE(h.form.RowsTable()->columnCount(), columns);
        h.document.Undo();  // the period comes back with its volume
        QCOMPARE(h.document.Project().Design().Row(2).Volume(0), 640);
    }

    // With no plan scale set, the clearing distance shows nothing. Once a scale is set, both
    // distances are shown as measured from the trajectories, tagged "измерено", until a value is
    // typed. There are two pairs because the one conflict is listed in each direction.
    void pairsShowMeasuredDistancesUntilTyped() {
        THarness h;
        QCOMPARE(h.form.PairsTable()->rowCount(), 2);  // 1Т → 3Т and 3Т → 1Т
        QCOMPARE(h.PairCell(0, DesignEdits::pcClearingDistance)->text(), QString());
        // Setting the text alone commits nothing; emitting editingFinished is what stores the
        // scale, as leaving the field would.
        h.form.ScaleEdit()->setText(QStringLiteral("0,1"));
        emit h.form.ScaleEdit()->editingFinished();
        QCOMPARE(h.document.Project().Design().PlanScale(), 0.1);
        QCOMPARE(h.PairCell(0, DesignEdits::pcClearingDistance)->text(), QStringLiteral("21,75"));
        QCOMPARE(h.PairCell(0, DesignEdits::pcClearingDistance)->toolTip(),
                 QStringLiteral("измерено"));
        QCOMPARE(h.PairCell(0, DesignEdits::pcEnteringDistance)->text(), QStringLiteral("8,25"));
        h.form.CommitPair(0, DesignEdits::pcClearingDistance, QStringLiteral("25"));
        QCOMPARE(h.PairCell(0, DesignEdits::pcClearingDistance)->text(), QStringLiteral("25"));
        QCOMPARE(h.PairCell(0, DesignEdits::pcClearingDistance)->toolTip(), QString());
        // A fixed inter-green of "4,5" is refused, so the only two undo steps are the scale and
        // the typed clearing distance.
        h.form.CommitPair(0, DesignEdits::pcFixedInterGreen, QStringLiteral("4,5"));
        QCOMPARE(h.dialogs.errors.size(), 1);
        QCOMPARE(h.document.UndoStack().count(), 2);
    }

    // A line of 300 canvas pixels at zoom 2 is 150 plan pixels; 30 m on it is 0.2 m a pixel.
    void theScaleToolMeasuresALineOnTheCanvas() {
        // The tool gets the canvas, a zoom that is always 2, the document, the dialogs and a
        // callback that asks for a real length. The callback records the plan length it is given
        // and returns answer, where an empty optional stands for a cancelled question.
        THarness h;
        QWidget canvas;
        canvas.resize(400, 400);
        QList<double> asked;
        std::optional<double> answer = 30.0;
        TSchemeScaleTool tool(canvas, [] { return 2; }, h.document, h.dialogs,
                              [&](QWidget&, double pixels) {
                                  asked << pixels;
                                  return answer;
                              });
        // Builds a left-button event that no longer holds any button on release, and reports
        // whether the canvas accepted it.
        const auto send = [&](QEvent::Type type, QPoint at) {
            QMouseEvent event(type, at, canvas.mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                              Qt::NoModifier);
            return QCoreApplication::sendEvent(&canvas, &event) && event.isAccepted();
        };
        // Each drag is a press, a move halfway, a move to the end and a release, in that order.
        const auto drag = [&](QPoint from, QPoint to) {
            send(QEvent::MouseButtonPress, from);
            send(QEvent::MouseMove, (from + to) / 2);
            send(QEvent::MouseMove, to);
            send(QEvent::MouseButtonRelease, to);
        };
        drag({10, 10}, {310, 10});  // the tool is off: nothing asked
        QVERIFY(asked.isEmpty());

        tool.Action()->setChecked(true);
        // The line is sqrt(180² + 240²) = 300 canvas pixels, which is 150 plan pixels at zoom 2;
        // 30 m over 150 pixels gives a scale of 0.2.
        drag({10, 10}, {190, 250});
        QCOMPARE(asked, QList<double>{150});
        QCOMPARE(h.document.Project().Design().PlanScale(), 0.2);
        QCOMPARE(h.document.UndoStack().count(), 1);
        QVERIFY(!tool.Action()->isChecked());  // one line, then the canvas is the editor's again

        tool.Action()->setChecked(true);
        answer.reset();  // cancelled
        // A 100-pixel line still asks, for 50 plan pixels, so asked grows to two entries, but the
        // empty answer leaves the scale at 0.2.
        drag({10, 10}, {110, 10});
        QCOMPARE(h.document.Project().Design().PlanScale(), 0.2);
        tool.Action()->setChecked(true);
        // A press and release at the same point asks nothing, so asked stays at two.
        drag({10, 10}, {10, 10});  // a click is no line
        QCOMPARE(asked.size(), 2);
        // Only the first line made an undo step, so one undo clears the scale entirely.
        h.document.Undo();
        QCOMPARE(h.document.Project().Design().PlanScale(), std::nullopt);
    }
};

QTEST_MAIN(DesignDataFormTest)
#include "DesignDataFormTest.moc"
