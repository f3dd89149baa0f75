// The one edit path: undo steps, the modified state, merging, failed changes and the in-place
// editors that must never write into an object that is gone.
#include "editor/document/ProjectDocument.h"

#include "ProjectFixture.h"
#include "SchemeShapes.h"
#include "controls/CellEditorHost.h"
#include "controls/qmIntSpin.h"
#include "editor/document/EditorSelection.h"
#include "editor/document/PhaseEdits.h"
#include "editor/document/SignalRowEdits.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFile.h"
#include "schemeobjects/TqmArrowPoint.h"

#include <QSignalSpy>
#include <QtTest>
#include <functional>

// Registers the change-function type with Qt's meta-type system, which lets a QTest data column
// hold it and lets QFETCH read it back out in the test slot.
Q_DECLARE_METATYPE(std::function<void(TProject&)>)

namespace {

using TChange = std::function<void(TProject&)>;

// Two controllers, a vehicle, a pedestrian and a tram direction, two work phases with signals
// open, a cycle and a day plan entry running it: something of every area to edit.
void MakeProject(TProject& p) {
    // Two controllers of different models give the cases outputs on both: "set an output" takes
    // one from controller 1, and "set a monitoring flag" takes one from controller 0.
    p.Controllers().AddController(Model16());
    p.Controllers().AddController(Model8L());
    p.Directions().AddDirection(skTransport);
    p.Directions().AddDirection(skWalkman);
    p.Directions().AddDirection(skTramLeft);
    // Work phase 0 opens row 0's signal, and InsertAfter adds a second work phase that opens row
    // 1, so Work(p, 0) and Work(p, 1) both exist for the cases that address them.
    TPhase* first = p.Phases().WorkList().First();
    first->SetOpen(p.Directions().SignalByRow(0), true);
    first->InsertAfter()->SetOpen(p.Directions().SignalByRow(1), true);
    // The cycle is named and run from day plan 0, which gives the plan-entry cases, such as
    // "day-plan entry time" and "remove a day-plan entry", an entry 1 to work on.
    TCycle* cycle = p.NewCycle();
    cycle->SetName(QStringLiteral("Утро"));
    p.Plans().DayPlans(0)->AddEntryAfter(0)->SetCycle(cycle);
}

// The written file is the yardstick: two projects count as equal here when their bytes match, so
// data the writer leaves out, such as design data, goes unchecked by this comparison.
QByteArray Bytes(const TProject& project) {
    return ProjectFile::Write(project);
}

// The signal shown at a display row, as the project's directions number them.
TTrend* Row(TProject& p, int row) {
    return p.Directions().SignalByRow(row);
}

// Indexes the work list directly; the caller must pass an index that exists.
TPhase* Work(TProject& p, int index) {
    return p.Phases().WorkList()[index];
}

// Each test builds its own harness, so no project, history or signal connection carries over from
// one test to the next.
class TDocumentHarness {
public:
    // As an opened file: the project replaces the document's one, with a history of its own.
    explicit TDocumentHarness(int extraVehicles = 0)
        : workspace(SampleModels(), 3), document(workspace) {
        std::unique_ptr<TProject> project = workspace.CreateProject();
        MakeProject(*project);
        // The extra vehicle directions only add signal rows; the refused-change test needs enough
        // rows to cross the file's conflict limit.
        for (int i = 0; i < extraVehicles; ++i)
            project->Directions().AddDirection(skTransport, false);
        // Replacing the project, as opening a file does, leaves the history empty and the document
        // unmodified, so every test starts with nothing to undo.
        document.ReplaceProject(std::move(project));
    }
    // Declared before the document, so it is built first and destroyed last; the document is built
    // from this workspace and relies on it for its whole life.
    TWorkspace workspace;
    TProjectDocument document;
};

}  // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that the slot of the
// same name runs once each.
class ProjectDocumentTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is one kind of edit made on the fixture project; the cases together reach every
    // editable area, from controllers through phases, plans and the scheme.
    void everyEditUndoesToTheBytesBeforeAndRedoesToTheBytesAfter_data() {
        QTest::addColumn<TChange>("change");
        // The row name labels the case in the test output, and the lambda fills the single
        // "change" column.
        const auto add = [](const char* name, TChange change) { QTest::newRow(name) << change; };
        add("add a controller", [](TProject& p) { p.Controllers().AddController(Model16()); });
        add("remove a controller", [](TProject& p) { p.Controllers().DeleteController(0); });
        add("add a direction", [](TProject& p) { p.Directions().AddDirection(skArrow); });
        add("remove a direction", [](TProject& p) { p.Directions().DeleteDirection(1); });
        add("remove a tram", [](TProject& p) { p.Directions().DeleteDirection(2); });
        add("set an output",
            [](TProject& p) { Row(p, 0)->SetOutput(0, p.Controllers()[1]->Outputs(7)); });
        add("set a monitoring flag", [](TProject& p) {
            Row(p, 0)->SetOutput(0, p.Controllers()[0]->Outputs(15));  // one that monitors red
            Row(p, 0)->SetRedMonitoring(true);
        });
        add("set a tact time", [](TProject& p) { Row(p, 0)->SetTactTime(3, 9); });
        add("set a transition time", [](TProject& p) { Row(p, 0)->SetTransitionTime(3, 7); });
        add("toggle a conflict",
            [](TProject& p) { TTrend::SetConflict(*Row(p, 0), *Row(p, 1), true); });
        add("open a signal in a phase", [](TProject& p) { Work(p, 1)->SetOpen(Row(p, 2), true); });
        add("set a Tmin", [](TProject& p) { Work(p, 0)->SetTmin(17); });
        add("set a phase number", [](TProject& p) { Work(p, 1)->SetNumber(9); });
        add("add a cycle", [](TProject& p) { p.NewCycle(); });
        add("set a duration", [](TProject& p) { Work(p, 0)->SetDuration(0, 44); });
        add("add a plan entry", [](TProject& p) { p.Plans().DayPlans(0)->AddEntryAfter(1); });
        add("rename", [](TProject& p) { p.SetName(QStringLiteral("Площадь Мира")); });
        add("all-red time", [](TProject& p) { p.SetAllRedTime(9); });
        using TK = TPhaseListKind;
        // Here -1 as the "after" index starts an empty list. In the dispatcher case below, two
        // adds leave phases 0 and 1, so index 1 is numbered 20 before phase 0 is removed.
        add("add a work phase", [](TProject& p) { PhaseEdits::AddPhaseAfter(p, TK::Work, 0); });
        add("remove a work phase", [](TProject& p) { PhaseEdits::RemovePhase(p, TK::Work, 0); });
        add("toggle a signal in a phase",
            [](TProject& p) { PhaseEdits::ToggleSignal(p, TK::Work, 0, 2); });
        add("set a phase's Tmin", [](TProject& p) { PhaseEdits::SetTmin(p, TK::Work, 1, 0); });
        add("number a work phase", [](TProject& p) { PhaseEdits::SetNumber(p, TK::Work, 0, 7); });
        add("add a dispatcher phase",
            [](TProject& p) { PhaseEdits::AddPhaseAfter(p, TK::Dispatcher, -1); });
        add("number and remove dispatcher phases", [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Dispatcher, -1);
            PhaseEdits::AddPhaseAfter(p, TK::Dispatcher, 0);
            PhaseEdits::SetNumber(p, TK::Dispatcher, 1, 20);
            PhaseEdits::RemovePhase(p, TK::Dispatcher, 0);
        });
        add("normalise phase numbers", [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Dispatcher, -1);
            PhaseEdits::SetNumber(p, TK::Work, 0, 9);
            PhaseEdits::Normalise(p);
        });
        add("add a cycle on the page", [](TProject& p) { PhaseEdits::AddCycle(p); });
        add("remove a cycle", [](TProject& p) {
            // AddCycle's return value is passed straight on as the index of the new cycle. Giving
            // that cycle a duration of 50 before the removal makes the removal drop real data.
            PhaseEdits::SetDuration(p, 0, PhaseEdits::AddCycle(p), 50);
            PhaseEdits::AddCycle(p);
            PhaseEdits::RemoveCycle(p, 1);
        });
        add("set a duration on the page",
            [](TProject& p) { PhaseEdits::SetDuration(p, 1, 0, 90); });
        add("rename a cycle",
            [](TProject& p) { PhaseEdits::SetCycleName(p, 0, QStringLiteral("Вечер")); });
        add("clear a lamp slot", [](TProject& p) { Row(p, 0)->SetOutput(lsRed, nullptr); });
        add("toggle green monitoring", [](TProject& p) { Row(p, 0)->SetGreenMonitoring(false); });
        add("add a tram", [](TProject& p) { p.Directions().AddDirection(skTramLeft); });
        add("switch the lamp type", [](TProject& p) { p.Controllers()[1]->SetLampType(ltLED); });
        add("system identifier", [](TProject& p) { p.SetSystemID(42); });
        add("quick start", [](TProject& p) { p.SetImageOption(ioQuickStart, true); });
        add("computed tacts", [](TProject& p) { p.SetImageOption(ioCalcTProm, true); });
        add("new day plan", [](TProject& p) { p.Plans().NewDayPlan(p.Cycles().OSCycle()); });
        add("rename a day plan",
            [](TProject& p) { p.Plans().DayPlans(0)->SetName(QStringLiteral("Будни")); });
        add("day-plan entry time",
            [](TProject& p) { p.Plans().DayPlans(0)->SetEntryTime(1, 0.5, false); });
        add("day-plan entry cycle", [](TProject& p) {
            p.Plans().DayPlans(0)->Entries(1)->SetCycle(&p.Cycles().JMCycle());
        });
        add("remove a day-plan entry", [](TProject& p) { p.Plans().DayPlans(0)->DeleteItem(1); });
        add("remove a day plan", [](TProject& p) {
            p.Plans().WeekPlans(0)->Entries(0)->SetDayPlan(
                p.Plans().NewDayPlan(p.Cycles().OSCycle()));
            p.Plans().DeleteDayPlan(0);
        });
        add("new week plan", [](TProject& p) { p.Plans().NewWeekPlan(); });
        add("rename a week plan",
            [](TProject& p) { p.Plans().WeekPlans(0)->SetName(QStringLiteral("Зима")); });
        add("add a week-plan entry", [](TProject& p) { p.Plans().WeekPlans(0)->AddEntryAfter(0); });
        add("week-plan entry day", [](TProject& p) {
            p.Plans().WeekPlans(0)->AddEntryAfter(0);
            p.Plans().WeekPlans(0)->SetEntryDay(1, 4);
        });
        add("week-plan entry day plan", [](TProject& p) {
            p.Plans().WeekPlans(0)->Entries(0)->SetDayPlan(
                p.Plans().NewDayPlan(p.Cycles().OSCycle()));
        });
        add("remove a week-plan entry", [](TProject& p) {
            p.Plans().WeekPlans(0)->AddEntryAfter(0);
            p.Plans().WeekPlans(0)->DeleteItem(0);
        });
        add("remove a week plan", [](TProject& p) {
            TWeekPlan* summer = p.Plans().NewWeekPlan();
            summer->SetName(QStringLiteral("Лето"));
            p.Plans().YearPlan().Entries(0)->SetWeekPlan(summer);
            p.Plans().DeleteWeekPlan(0);
        });
        add("add a year-plan entry", [](TProject& p) { p.Plans().YearPlan().AddEntryAfter(0); });
        add("year-plan entry date", [](TProject& p) {
            p.Plans().YearPlan().AddEntryAfter(0);
            p.Plans().YearPlan().SetEntryDate(1, 36600.0);
        });
        add("year-plan entry week plan", [](TProject& p) {
            p.Plans().YearPlan().Entries(0)->SetWeekPlan(p.Plans().NewWeekPlan());
        });
        add("remove a year-plan entry", [](TProject& p) {
            p.Plans().YearPlan().AddEntryAfter(0);
            p.Plans().YearPlan().DeleteItem(0);
        });
        add("switch a call device on",
            [](TProject& p) { PhaseEdits::AddPhaseAfter(p, TK::Call2, -1); });
        add("remove one of two call phases", [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Call1, -1);
            // The second call phase's index, returned by AddPhaseAfter, is given Tmin 40 and then
            // removed, so the undo must bring back a phase that has its own value.
            PhaseEdits::SetTmin(p, TK::Call1, PhaseEdits::AddPhaseAfter(p, TK::Call1, 1), 40);
            PhaseEdits::RemovePhase(p, TK::Call1, 1);
        });
        add("switch call device 1 off, device 2 on", [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Call1, -1);
            PhaseEdits::SetQuickCall(p, true);
            PhaseEdits::AddPhaseAfter(p, TK::Call2, -1);
            PhaseEdits::RemovePhase(p, TK::Call1, 1);
        });
        add("a call phase's signals, Tmin and number", [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Call1, -1);
            // RowCount() is read after the call phase is added, so the last row is counted;
            // toggling that row and then row 0 changes both kinds of signal in the call phase.
            const int ownRow = p.Directions().RowCount() - 1;
            PhaseEdits::ToggleSignal(p, TK::Call1, 1, ownRow);
            PhaseEdits::ToggleSignal(p, TK::Call1, 1, 0);
            PhaseEdits::SetTmin(p, TK::Call1, 1, 255);
            PhaseEdits::SetNumber(p, TK::Call1, 1, 30);
        });
        add("quick call", [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Call1, -1);
            PhaseEdits::SetQuickCall(p, true);
        });
        add("red blink", [](TProject& p) { PhaseEdits::SetUseRedBlink(p, true); });
        add("conflict on the conflicts page",
            [](TProject& p) { SignalRowEdits::ToggleConflict(p, 3, 1); });
        // Two transition times on row 0 in one change; the undo must put back every value the
        // chain touched, not just the last one set.
        add("transition time with its chain", [](TProject& p) {
            SignalRowEdits::SetTransitionTime(p, 0, ssLeadingRed, 6);
            SignalRowEdits::SetTransitionTime(p, 0, ssGreenFlashing, 2);
        });
        add("a template trajectory", [](TProject& p) { p.Scheme().InsertTemplate(1, 7); });
        add("a label", [](TProject& p) { p.Scheme().InsertLabel(0); });
        add("a copy moved on", [](TProject& p) {
            p.Scheme().InsertTemplate(0, 1);
            // The copy is moved so that it does not sit exactly on its source, and the file then
            // holds two distinct objects.
            p.Scheme().CopyObject(0, 0)->MoveBy(10, 10);
        });
        add("a trajectory dropped on another row", [](TProject& p) {
            p.Scheme().InsertTemplate(0, 13);
            // The object moves from row 0 to row 2; the undo must bring it back under row 0.
            p.Scheme().MoveObject(0, 0, 2, 0);
        });
        add("a trajectory's point and size", [](TProject& p) {
            TqmArrow* arrow = p.Scheme().InsertTemplate(0, 5);
            arrow->Points().Points(1)->SetRadius(30);
            arrow->SetBounds({5, 5, 90, 60});
        });
        add("a plan picture", [](TProject& p) { p.Scheme().SetPlanPicture("GIF89a"); });
    }
    void everyEditUndoesToTheBytesBeforeAndRedoesToTheBytesAfter() {
        // Every row gets a fresh harness, so "before" is always the fixture project.
        QFETCH(TChange, change);
        TDocumentHarness h;
        const QByteArray before = Bytes(h.document.Project());
        // Edit returns true only when the change leaves the project different, as the no-change
        // test below shows.
        QVERIFY(h.document.Edit(QStringLiteral("правка"), change));
        const QByteArray after = Bytes(h.document.Project());
        // Guards the case itself: a change that altered nothing would pass the undo and redo
        // checks without testing them.
        QVERIFY(after != before);
        QVERIFY(h.document.Modified());

        // Undo must bring back exactly the earlier bytes and clear Modified, because the step
        // being undone is the only one since the project was opened.
        h.document.Undo();
        QCOMPARE(Bytes(h.document.Project()), before);
        QVERIFY(!h.document.Modified());
        h.document.Redo();
        QCOMPARE(Bytes(h.document.Project()), after);
        QVERIFY(h.document.Modified());
    }

    // Setting the name to itself: Edit finds no difference, returns false, pushes no step and
    // sends no Changed signal.
    void anEditThatChangesNothingRecordsNothing() {
        TDocumentHarness h;
        QSignalSpy changed(&h.document, &TProjectDocument::Changed);
        QVERIFY(
            !h.document.Edit(QStringLiteral("то же"), [](TProject& p) { p.SetName(p.Name()); }));
        QCOMPARE(h.document.UndoStack().count(), 0);
        QVERIFY(!h.document.Modified());
        QCOMPARE(changed.count(), 0);
    }

    void aChangeThatThrowsLeavesTheBytesAsTheyWere() {
        TDocumentHarness h;
        const QByteArray before = Bytes(h.document.Project());
        bool thrown = false;
        try {
            // A half-done change, with a rename and a row removed, then a throw. Edit passes the
            // exception on to its caller but first puts the project back.
            h.document.Edit(QStringLiteral("сбой"), [](TProject& p) {
                p.SetName(QStringLiteral("наполовину"));
                p.Directions().DeleteDirection(0);
                throw Exception(QStringLiteral("отказ"));
            });
        } catch (const Exception& e) {
            // Set only when the caught exception is the one thrown inside the lambda, so an
            // exception from anywhere else fails the test.
            thrown = e.Message() == QStringLiteral("отказ");
        }
        QVERIFY(thrown);
        QCOMPARE(Bytes(h.document.Project()), before);
        // The failed change leaves no step behind, and Modified stays false.
        QCOMPARE(h.document.UndoStack().count(), 0);
        QVERIFY(!h.document.Modified());
    }

    // The 256th conflicting pair cannot be saved: it is refused at once, not at the next save.
    void aChangeTheFileCannotHoldIsRefused() {
        // With 25 rows, 25 × 24 / 2 = 300 pairs, more than the 255 the file can hold. The loop
        // therefore crosses the limit partway, and the whole change must be refused and rolled
        // back.
        TDocumentHarness h(20);  // 25 signal rows: 300 pairs
        const QByteArray before = Bytes(h.document.Project());
        QVERIFY_THROWS_EXCEPTION(Exception,
                                 h.document.Edit(QStringLiteral("конфликты"), [](TProject& q) {
                                     // Visits each unordered pair once, with a < b, and marks it
                                     // as conflicting.
                                     for (int a = 0; a < q.Directions().RowCount(); ++a)
                                         for (int b = a + 1; b < q.Directions().RowCount(); ++b)
                                             TTrend::SetConflict(*Row(q, a), *Row(q, b), true);
                                 }));
        QCOMPARE(Bytes(h.document.Project()), before);
    }

    void editsWithOneMergeKeyUndoInOneStep() {
        TDocumentHarness h;
        const QByteArray before = Bytes(h.document.Project());
        // Edits that pass the same key fold into one undo step, which keeps the text of the first
        // edit.
        const int key = h.document.NewMergeKey();
        // Tact times 11, 12 and 13 form one step, so a single undo returns to the value held
        // before 11, not to 12.
        for (int value : {11, 12, 13})
            h.document.Edit(
                QStringLiteral("время такта"),
                [value](TProject& p) { Row(p, 0)->SetTactTime(3, value); }, key);
        QCOMPARE(h.document.UndoStack().count(), 1);
        QCOMPARE(h.document.UndoStack().undoText(), QStringLiteral("время такта"));
        h.document.Undo();
        QCOMPARE(Bytes(h.document.Project()), before);

        // Moved away and back again: the merged step goes altogether.
        const int original = h.document.Project().SystemID();
        const int other = h.document.NewMergeKey();
        // Going to original + 1 and back to original merges into a step with no net change. The
        // count of 0 shows that such a step is dropped, and that the new edit also discarded the
        // redo step left by the undo above.
        for (int value : {original + 1, original})
            h.document.Edit(
                QStringLiteral("номер системы"), [value](TProject& p) { p.SetSystemID(value); },
                other);
        QCOMPARE(h.document.UndoStack().count(), 0);
        QCOMPARE(Bytes(h.document.Project()), before);
    }

    void savingMarksTheStepAndUndoingBackToItShowsTheProjectUnmodified() {
        TDocumentHarness h;
        QSignalSpy modified(&h.document, &TProjectDocument::ModifiedChanged);
        h.document.Edit(QStringLiteral("имя"), [](TProject& p) { p.SetName(QStringLiteral("А")); });
        // Saving makes the current step the reference point: Modified now means "away from this
        // step" in either direction, which the undo past it proves below.
        h.document.MarkSaved();
        QVERIFY(!h.document.Modified());
        h.document.Edit(QStringLiteral("имя"), [](TProject& p) { p.SetName(QStringLiteral("Б")); });
        QVERIFY(h.document.Modified());
        h.document.Undo();
        QVERIFY(!h.document.Modified());
        h.document.Undo();
        QVERIFY(h.document.Modified());
        // Modified flips four times from the save onward (false, true, false, true), and each flip
        // signals, hence at least four; the first edit may add one more.
        QVERIFY(modified.count() >= 4);
    }

    void openingAndNewClearTheHistory() {
        TDocumentHarness h;
        h.document.Edit(QStringLiteral("имя"), [](TProject& p) { p.SetName(QStringLiteral("А")); });
        // Both a replacement project and NewProject drop the history and clear Modified, even with
        // an unsaved edit pending.
        h.document.ReplaceProject(h.workspace.CreateProject());
        QVERIFY(!h.document.UndoStack().canUndo());
        QVERIFY(!h.document.Modified());
        h.document.Edit(QStringLiteral("имя"), [](TProject& p) { p.SetName(QStringLiteral("Б")); });
        h.document.NewProject();
        QVERIFY(!h.document.UndoStack().canUndo());
        QVERIFY(!h.document.Modified());
    }

    void undoReplacesTheProjectAndTellsWhatChanged() {
        TDocumentHarness h;
        QList<TDocumentChange> changes;
        connect(&h.document, &TProjectDocument::Changed, this,
                [&changes](const TDocumentChange& c) { changes << c; });
        // A plain edit reports that it did not replace the project, and it names only the areas it
        // touched: cycles here, not controllers.
        h.document.Edit(QStringLiteral("цикл"), [](TProject& p) { p.NewCycle(); });
        QCOMPARE(changes.size(), 1);
        QVERIFY(!changes[0].Replaced);
        QVERIFY(changes[0].Areas & ProjectFile::paCycles);
        QVERIFY(!(changes[0].Areas & ProjectFile::paControllers));

        // Undo puts another project object in place, as the changed address shows, and Changed
        // reports this as Replaced. A holder of a TProject pointer or reference must fetch it
        // again after any undo.
        const TProject* before = &h.document.Project();
        h.document.Undo();
        QCOMPARE(changes.size(), 2);
        QVERIFY(changes[1].Replaced);
        QVERIFY(&h.document.Project() != before);
    }

    void theHistoryKeepsItsNewestStepsWithinTheLimit() {
        TDocumentHarness h;
        // i % 250 + 2 keeps the system ID within 2..251, and consecutive values always differ (251
        // is followed by 2), so every edit after the first is sure to record a step.
        for (int i = 0; i < TProjectDocument::kMaxSteps + 3; ++i)
            h.document.Edit(QStringLiteral("номер"),
                            [i](TProject& p) { p.SetSystemID(i % 250 + 2); });
        // The three oldest steps fall off. The point where the project was opened goes with them,
        // so no undo can reach an unmodified state any more.
        QCOMPARE(h.document.UndoStack().count(), TProjectDocument::kMaxSteps);
        QVERIFY(h.document.Modified());  // the saved state fell out of the history
        const QByteArray newest = Bytes(h.document.Project());
        // An undo and redo at the newest end still return the same bytes after the trimming.
        h.document.Undo();
        h.document.Redo();
        QCOMPARE(Bytes(h.document.Project()), newest);
    }

    // Scheme objects stay under their signals through edits that add and remove rows, an undo,
    // a save and a reopen.
    void schemeObjectsStayUnderTheirSignalsThroughUndo() {
        TDocumentHarness h;
        TProjectDocument& d = h.document;
        // One step adds an arrow and a pedestrian direction, then places templates and labels
        // under rows 1, 3 and 5, so that several rows carry shapes.
        d.Edit(QStringLiteral("схема"), [](TProject& p) {
            p.Directions().AddDirection(skArrow);
            p.Directions().AddDirection(skWalkmanGB);
            p.Scheme().InsertTemplate(1, 2);
            p.Scheme().InsertTemplate(3, 6);
            p.Scheme().InsertLabel(3);
            p.Scheme().InsertTemplate(5, 11);
            p.Scheme().InsertLabel(5);
        });
        // One entry per row describes the shapes under it; this list is what later rows must keep.
        QStringList expected = RowShapes(d.Project().Scheme());
        expected.removeAt(1);  // the pedestrian direction of row 1 goes
        d.Edit(QStringLiteral("удаление направления"),
               [](TProject& p) { p.Directions().DeleteDirection(1); });
        // Call support on call list 1 adds a row for the call device, with no shapes, at the end
        // of the row list.
        d.Edit(QStringLiteral("ТВП"),
               [](TProject& p) { p.Phases().CallList(1).SetCallSupport(true); });
        expected << QString();  // the call device's row
        // This added direction is undone at once, so the expected row list stays as it was before
        // it.
        d.Edit(QStringLiteral("новое направление"),
               [](TProject& p) { p.Directions().AddDirection(skWalkman); });
        d.Undo();
        QCOMPARE(RowShapes(d.Project().Scheme()), expected);

        // A save and a reopen through the file: row shapes must survive the file as well as the
        // undo.
        const auto reopened = ProjectFile::Read(ProjectFile::Write(d.Project()), h.workspace,
                                                QStringLiteral("r.ZMR"));
        QCOMPARE(RowShapes(reopened->Scheme()), expected);
        // Every label must show the name of the row it sits under, which proves that labels moved
        // with their rows rather than keeping old positions.
        for (int row = 0; row < reopened->Scheme().RowCount(); ++row)
            for (const TqmSchemeObject* object : reopened->Scheme().Group(row))
                if (const auto* label = dynamic_cast<const TqmTrendLabel*>(object))
                    QCOMPARE(label->Text(), reopened->Directions().RowName(row));
    }

    // Design data is no part of the project file, yet an edit of it alone is a step, and undo
    // and redo put it back with the project: a removed row's values come back with the row.
    void designDataIsUndoneWithTheProject() {
        TDocumentHarness h;
        TProjectDocument& d = h.document;
        QList<TDocumentChange> changes;
        QObject::connect(&d, &TProjectDocument::Changed,
                         [&changes](const TDocumentChange& c) { changes << c; });
        const QByteArray file = Bytes(d.Project());
        TRowDesign speed;
        speed.Speed = 60;
        // Design data is not in the file, yet this edit counts as a change, a step and a
        // modification, and Changed flags it as Design.
        QVERIFY(d.Edit(QStringLiteral("скорость"),
                       [&](TProject& p) { p.Design().SetRow(1, speed); }));
        QCOMPARE(Bytes(d.Project()), file);
        QVERIFY(d.Modified());
        QCOMPARE(d.UndoStack().count(), 1);
        QVERIFY(changes.last().Design);
        // The same speed again is no change, so Edit returns false and records nothing.
        QVERIFY(!d.Edit(QStringLiteral("то же"),
                        [&](TProject& p) { p.Design().SetRow(1, speed); }));

        // Removing row 0 shifts the design rows down with the signal rows, so row 1's speed of 60
        // is now at row 0.
        d.Edit(QStringLiteral("удаление направления"),
               [](TProject& p) { p.Directions().DeleteDirection(0); });
        QCOMPARE(d.Project().Design().Row(0).Speed, 60);  // the former row 1
        // Undo brings the speed back to row 1 and leaves the restored row 0 empty.
        d.Undo();
        QCOMPARE(d.Project().Design().Row(1).Speed, 60);
        QVERIFY(d.Project().Design().Row(0).IsEmpty());
        // Undoing the speed edit empties the design data, and since that reaches the state at
        // opening, the project reads as unmodified.
        d.Undo();
        QVERIFY(d.Project().Design().IsEmpty());
        QVERIFY(!d.Modified());
        d.Redo();
        QCOMPARE(d.Project().Design().Row(1).Speed, 60);

        // A failed change puts the design data back too.
        QVERIFY_THROWS_EXCEPTION(Exception, d.Edit(QStringLiteral("сбой"), [](TProject& p) {
            // A design value set inside a failing change must also be rolled back, as the empty
            // plan scale then shows.
            p.Design().SetPlanScale(0.5);
            throw Exception(QStringLiteral("сбой"));
        }));
        QCOMPARE(d.Project().Design().PlanScale(), std::nullopt);
    }

    // The selection survives an undo by position, and what is gone falls back to its nearest.
    void theSelectionKeepsWhatStillExists() {
        TDocumentHarness h;
        TEditorSelection selection;
        // Reset points the selection at the project as it is now.
        selection.Reset(h.document.Project());
        // A third work phase is added after phase 1, and the selection then points at it (index 2)
        // and at the second signal row.
        h.document.Edit(QStringLiteral("фаза"), [](TProject& p) { Work(p, 1)->InsertAfter(); });
        selection.WorkPhase = 2;
        selection.SignalRow = TEditorSelection::kFirstSignalRow + 1;
        // Undo removes that phase. Revalidate moves WorkPhase back to 1, the last phase that still
        // exists, and keeps the signal row, which still exists.
        h.document.Undo();
        selection.Revalidate(h.document.Project());
        QCOMPARE(selection.WorkPhase, 1);
        QCOMPARE(selection.SignalRow, TEditorSelection::kFirstSignalRow + 1);
        selection.WorkPhase = 1;
        selection.Revalidate(h.document.Project());
        // The selection holds indexes, not objects, so after the undo replaced the project, index
        // 1 resolves to the phase in the current project.
        QCOMPARE(selection.SelectedWorkPhase(h.document.Project()), Work(h.document.Project(), 1));
    }

    // An editor open on phase 2's Tmin while phase 2 is removed: it is closed first, and what it
    // would write afterwards goes nowhere, least of all into phase 3 that took its place.
    void anOpenEditorIsClosedBeforeItsObjectGoesAndWritesNothingAfterwards() {
        TDocumentHarness h;
        TCellEditorHost editors;
        // The document knows the open cell editors, so an edit can close any editor whose object
        // it removes.
        h.document.SetCellEditors(&editors);
        // This leaves three work phases, the third with Tmin 33, so a stray write to index 1 after
        // the removal would land on it.
        h.document.Edit(QStringLiteral("фаза"), [](TProject& p) { Work(p, 1)->InsertAfter(); });
        h.document.Edit(QStringLiteral("Tmin"), [](TProject& p) { Work(p, 2)->SetTmin(33); });

        QWidget grid;
        grid.show();
        const int key = h.document.NewMergeKey();
        TCellEditorHost::TSpinSettings settings;
        settings.position = 5;
        // The spin editor is registered under the merge key, and that key also groups its edits
        // into one step.
        TqmIntSpin* spin = editors.OpenSpin(&grid, QRect(0, 0, 60, 20), settings, key);
        const int phase = 1;
        // The handler acts as a cell editor's write-back: it writes through Edit with the key, and
        // only while its editor is still open, always into work phase index 1.
        connect(spin, &TqmIntSpin::Change, this, [&h, &editors, spin, key, phase] {
            if (!editors.IsOpen(key)) return;
            h.document.Edit(
                QStringLiteral("Tmin"),
                [&](TProject& p) { Work(p, phase)->SetTmin(spin->Position()); }, key);
        });
        QVERIFY(editors.IsOpen(key));

        // Removing phase 1 closes the editor, and the phase with Tmin 33 moves up to index 1.
        h.document.Edit(QStringLiteral("удаление фазы"),
                        [](TProject& p) { p.Phases().WorkList().RemovePhase(Work(p, 1)); });
        QVERIFY(!editors.IsOpen(key));
        const QByteArray after = Bytes(h.document.Project());
        // A late value change from the closed editor: the handler sees the key closed and writes
        // nothing, so the bytes and the moved phase's Tmin stay the same.
        spin->SetPosition(99);
        emit spin->Change();
        QCOMPARE(Bytes(h.document.Project()), after);
        QCOMPARE(Work(h.document.Project(), 1)->Tmin(), 33);
    }
};

// QTEST_MAIN provides main() to run every slot. The included .moc file holds the meta-object code
// that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(ProjectDocumentTest)
#include "ProjectDocumentTest.moc"
