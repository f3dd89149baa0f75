// The file's door: no edit may leave a project whose file would not open again as the same
// bytes, and every edit the pages make leaves one whose file does.
#include "editor/document/ProjectDocument.h"

#include "ProjectFixture.h"
#include "RandomProject.h"
#include "editor/document/PhaseEdits.h"
#include "editor/document/SignalRowEdits.h"
#include "model/Limits.h"
#include "model/Workspace.h"
#include "platform/Exception.h"
#include "projectfile/ProjectFile.h"

#include <QtTest>
#include <functional>
#include <random>

// Registers the edit type with Qt's meta-type system, which QTest::addColumn<TChange> and QFETCH
// need before a data row can carry an edit.
Q_DECLARE_METATYPE(std::function<void(TProject&)>)

namespace {

using TChange = std::function<void(TProject&)>;
using TK = TPhaseListKind;

// The signal at a signal-row position, or null where the callers below treat the row as missing;
// cases 3, 9, 10 and 11 check it before use.
TTrend* Row(TProject& p, int row) {
    return p.Directions().SignalByRow(row);
}

// Writes the project, reads the bytes and writes again: empty when both writes agree, else
// what went wrong.
QString RoundTripFault(const TProject& project, const TWorkspace& workspace) {
    // The first write sits outside the try, so an exception from it fails the test directly
    // instead of coming back as a fault message.
    const QByteArray bytes = ProjectFile::Write(project);
    try {
        // Reads against the same workspace the project was made in; the file name is only passed
        // to the reader.
        const auto again = ProjectFile::Read(bytes, workspace, QStringLiteral("r.ZMR"));
        const QByteArray second = ProjectFile::Write(*again);
        // An empty QString is the agreed "no fault", which the callers compare with QString() or
        // test with isEmpty().
        if (second == bytes) return {};
        // Finds the first offset where the two writes part. If bytes is "ABCD" and second is
        // "ABXD", the answer is offset 2. If second is a shorter prefix such as "AB", the answer
        // is offset 2, through the size check.
        for (qsizetype i = 0; i < bytes.size(); ++i)
            if (i >= second.size() || second[i] != bytes[i])
                return QStringLiteral("bytes differ from offset %1").arg(i);
        // The loop found no difference over the first file's length, so the second file holds the
        // first as a prefix and runs on past it.
        return QStringLiteral("the second file is longer");
    } catch (const Exception& e) {
        // A read or second write that throws is turned into its message, so the comparison prints
        // what the reader refused instead of aborting the test function.
        return e.Message();
    }
}

// std::mt19937 is the same everywhere; the standard distributions are not.
class TRandom {
public:
    // The same seed gives the same stream of numbers, so a failing seed and step can be replayed
    // exactly.
    explicit TRandom(uint32_t seed) : engine_(seed) {}
    // Reduces the raw engine output modulo the bound rather than using a distribution, so the
    // values do not depend on the standard library. A bound of zero or less gives 0. For example,
    // Below(20) yields 0..19.
    int Below(int bound) { return bound <= 0 ? 0 : int(engine_() % uint32_t(bound)); }
    // Chance(5) is true for 5 of the 100 values Below(100) can give, that is 0..4.
    bool Chance(int percent) { return Below(100) < percent; }

private:
    std::mt19937 engine_;
};

// Every kind of direction with a signal row (call devices come with the call lists).
constexpr int kRowKinds[] = {skTransport, skWalkman, skWalkmanGB, skArrow, skArrowGB, skTramLeft};

// One edit a page could make, chosen at random and addressed by positions taken when it runs.
TChange RandomEdit(TRandom& r) {
    // All random numbers for an edit are drawn here, before the edit runs and in a fixed order, so
    // the stream does not depend on the project. Positions are worked out from them later, against
    // the project as it stands when the edit is applied.
    const int a = r.Below(1000), b = r.Below(1000), c = r.Below(1000);
    // A signal state index in 0..kSignalStateCount-1, used by the transition and tact time edits.
    const int state = r.Below(kSignalStateCount);
    // The row is taken at run time as a modulo the current row count. std::max keeps the divisor
    // at one or more, so an empty list gives row 0, which the edits below still guard against. For
    // example, a = 737 with 6 rows gives row 5.
    const auto row = [a](TProject& p) { return a % std::max(1, p.Directions().RowCount()); };
    // Cases 0 to 18 are explicit and 19 falls to default, so each case has a 1 in 20 chance. Cases
    // 0 and 1 share a body, which gives transition-time edits 2 chances in 20.
    switch (r.Below(20)) {
        case 0:  // a transition time and its chain, on any state of any kind
        case 1:
            return [=](TProject& p) {
                // Needed because row(p) yields 0 even when there are no rows at all. b % 40 keeps
                // the time in 0..39.
                if (p.Directions().RowCount() > 0)
                    SignalRowEdits::SetTransitionTime(p, row(p), state, uint8_t(b % 40));
            };
        case 2:  // two of them in one edit, as one in-place editor gives
            return [=](TProject& p) {
                if (p.Directions().RowCount() == 0) return;
                // The first call uses the drawn state and b; the second takes both its state and
                // its time from c.
                SignalRowEdits::SetTransitionTime(p, row(p), state, uint8_t(b % 40));
                SignalRowEdits::SetTransitionTime(p, row(p), c % kSignalStateCount,
                                                  uint8_t(c % 40));
            };
        case 3:
            return [=](TProject& p) {
                // Goes straight to the trend rather than through SignalRowEdits. b % 15 gives a
                // tact time of 0..14.
                if (TTrend* s = Row(p, row(p))) s->SetTactTime(state, uint8_t(b % 15));
            };
        case 4:
            return [=](TProject& p) {
                // b % 4 reaches only the first four values of the phase list kind enum.
                const TK kind = TK(b % 4);
                const TPhaseList& list = PhaseEdits::List(p, kind);
                // A non-empty list keeps the modulo divisor non-zero, and the row check avoids
                // toggling on a project without rows.
                if (list.Count() > 0 && p.Directions().RowCount() > 0)
                    PhaseEdits::ToggleSignal(p, kind, c % list.Count(), row(p));
            };
        case 5:
            return [=](TProject& p) {
                const TK kind = TK(b % 4);
                // int(c % 3) - 1 gives -1, 0 or 1 as the position argument; -1 is also the
                // argument the refusal rows use to add phases.
                PhaseEdits::AddPhaseAfter(p, kind, int(c % 3) - 1);
            };
        case 6:
            return [=](TProject& p) {
                const TK kind = TK(b % 4);
                const TPhaseList& list = PhaseEdits::List(p, kind);
                // The work list is only shrunk while it holds more than one phase, so this edit
                // never empties it. The other lists may be emptied.
                if (kind == TK::Work ? list.Count() > 1 : list.Count() > 0)
                    PhaseEdits::RemovePhase(p, kind, c % list.Count());
            };
        case 7:
            return [=](TProject& p) {
                const TK kind = TK(b % 4);
                const TPhaseList& list = PhaseEdits::List(p, kind);
                if (list.Count() == 0) return;
                // The parity of a chooses between the two edits: odd sets Tmin to 0..59, even sets
                // the number to 0..33.
                if (a % 2)
                    PhaseEdits::SetTmin(p, kind, c % list.Count(), a % 60);
                else
                    PhaseEdits::SetNumber(p, kind, c % list.Count(), a % 34);
            };
        case 8:
            return [=](TProject& p) {
                // One value of a in three normalises; the rest add a direction of a kind drawn
                // from kRowKinds.
                if (a % 3 == 0)
                    PhaseEdits::Normalise(p);
                else
                    p.Directions().AddDirection(kRowKinds[b % std::size(kRowKinds)]);
            };
        case 9:
            return [=](TProject& p) {
                TDirectionList& directions = p.Directions();
                // A call device goes with its call list, not on the directions page.
                if (TTrend* s = Row(p, row(p)); s && !s->Group().IsCallDevice())
                    directions.DeleteDirection(row(p));
            };
        case 10:  // any output into any slot: one in use is refused by the model
            return [=](TProject& p) {
                TTrend* s = Row(p, row(p));
                if (!s || p.Controllers().IsEmpty()) return;
                // b picks both the controller and, below, the output index within it.
                const TController& controller = *p.Controllers()[b % p.Controllers().Count()];
                // c picks the lamp slot. One value of c in five, where c % 5 == 0, clears the slot
                // with nullptr instead of assigning an output.
                s->SetOutput(
                    c % kLampSlotCount,
                    c % 5 == 0 ? nullptr : controller.Outputs(b % controller.OutputCount()));
            };
        case 11:
            return [=](TProject& p) {
                if (TTrend* s = Row(p, row(p))) {
                    // b % 2 and c % 2 convert to bool, setting each monitoring switch
                    // independently.
                    s->SetRedMonitoring(b % 2);
                    s->SetGreenMonitoring(c % 2);
                }
            };
        case 12:
            return [=](TProject& p) {
                const int rows = p.Directions().RowCount();
                // Needs two rows; a % rows and b % rows may still name the same row.
                if (rows > 1) SignalRowEdits::ToggleConflict(p, a % rows, b % rows);
            };
        case 13:
            return [=](TProject& p) {
                // a % 3 chooses between adding, removing and setting a duration. With no cycles
                // only the add can happen, because the other two branches return first.
                if (a % 3 == 0)
                    PhaseEdits::AddCycle(p);
                else if (p.CycleCount() == 0)
                    return;
                else if (a % 3 == 1)
                    PhaseEdits::RemoveCycle(p, b % p.CycleCount());
                else
                    PhaseEdits::SetDuration(p, b % p.Phases().WorkList().Count(),
                                            c % p.CycleCount(), a % 120);
            };
        case 14:
            return [=](TProject& p) {
                // All plan edits here go to the first day plan.
                TDayPlan& plan = *p.Plans().DayPlans(0);
                if (a % 2)
                    plan.AddEntryAfter(b % plan.Count());
                else
                    plan.SetEntryTime(b % plan.Count(), (c % 1440) / 1440.0, c % 3 != 0);
            };
        case 15:  // names with what neither Windows-1251 nor XML holds
            return [=](TProject& p) {
                // The name holds the control character U+0001 and U+263A, followed by a number, so
                // each use writes a different name.
                const QString name = QString::fromUtf16(u"Узел\u0001 \u263A ") + QString::number(b);
                if (a % 2)
                    p.SetName(name);
                else if (p.CycleCount() > 0)
                    PhaseEdits::SetCycleName(p, b % p.CycleCount(), name);
            };
        case 16:
            return [=](TProject& p) {
                // Three independent switches, set from the parities of a, b and c.
                PhaseEdits::SetQuickCall(p, a % 2);
                PhaseEdits::SetUseRedBlink(p, b % 2);
                p.SetImageOption(ioCalcTProm, c % 2);
            };
        case 17:
            return [=](TProject& p) {
                if (p.Directions().RowCount() == 0) return;
                if (a % 2)
                    p.Scheme().InsertTemplate(row(p), 1 + b % 14);
                else
                    p.Scheme().InsertLabel(row(p));
            };
        case 18:
            return [=](TProject& p) {
                // a % 4 == 0 adds a controller. 1 deletes one, but only while more than one
                // exists. 2 and 3, or 1 with a single controller, set the lamp type from c % 2.
                if (a % 4 == 0)
                    p.Controllers().AddController(Model16());
                else if (a % 4 == 1 && p.Controllers().Count() > 1)
                    p.Controllers().DeleteController(b % p.Controllers().Count());
                else if (!p.Controllers().IsEmpty())
                    p.Controllers()[b % p.Controllers().Count()]->SetLampType(TLampType(c % 2));
            };
        default:
            // Case 19 sets the all-red time, always in 1..20.
            return [=](TProject& p) { p.SetAllRedTime(uint8_t(1 + a % 20)); };
    }
}

}  // namespace

class CanonicalBytesTest : public QObject {
    Q_OBJECT

private slots:
    // Each row is a state the project file cannot give back. The edit that would reach it is
    // refused, the project stays as it was and nothing is recorded or announced.
    void aStateTheFileCannotGiveBackIsRefused_data() {
        // Each row pairs an edit with the exact message its refusal must carry.
        QTest::addColumn<TChange>("change");
        QTest::addColumn<QString>("message");
        // Streams the change first and the message second, matching the column order above.
        const auto add = [](const char* name, const QString& message, TChange change) {
            QTest::newRow(name) << change << message;
        };
        // %1 takes what is counted and %2 the limit, filled by the chained arg calls in each row.
        const QString limit = QStringLiteral("Слишком много %1: не более %2");
        // %1: the vehicle's red output.
        add("an output of another direction", QStringLiteral("Выход %1 уже занят"),
            [](TProject& p) { Row(p, 1)->SetOutput(lsRed, Row(p, 0)->Output(lsRed)); });
        // The red output of row 0 is put into its own yellow slot.
        add("an output twice in one direction", QStringLiteral("Выход %1 уже занят"),
            [](TProject& p) { Row(p, 0)->SetOutput(lsYellow, Row(p, 0)->Output(lsRed)); });
        // One first-call phase, one dispatcher phase and 30 work phases are added on top of the
        // phases the fixture project already has, which crosses the limit of 32 numbered phases.
        add("a 33rd numbered phase", limit.arg("фаз").arg(32), [](TProject& p) {
            PhaseEdits::AddPhaseAfter(p, TK::Call1, -1);
            PhaseEdits::AddPhaseAfter(p, TK::Dispatcher, -1);
            for (int i = 0; i < 30; ++i) PhaseEdits::AddPhaseAfter(p, TK::Work, -1);
        });
        // Together with the fixture's two controllers, 254 more make 256, one past the limit of
        // 255.
        add("a 256th controller", limit.arg("контроллеров").arg(255), [](TProject& p) {
            for (int i = 0; i < 254; ++i) p.Controllers().AddController(Model8L());
        });
        // With the fixture's two directions, 254 more make 256. The second argument is the same
        // for each, so only the count matters here.
        add("a 256th direction", limit.arg("направлений").arg(255), [](TProject& p) {
            for (int i = 0; i < 254; ++i) p.Directions().AddDirection(skArrow, false);
        });
        // 235 new cycles pass the limit of 234, whatever number the fixture starts with.
        add("a 235th cycle", limit.arg("циклов").arg(234), [](TProject& p) {
            for (int i = 0; i < 235; ++i) p.NewCycle();
        });
        // 255 new day plans exceed 255 only together with the plans the project already holds,
        // which the expected refusal relies on.
        add("a 256th day plan", limit.arg("суточных планов").arg(255), [](TProject& p) {
            for (int i = 0; i < 255; ++i) p.Plans().NewDayPlan(p.Cycles().OSCycle());
        });
        add("a 256th week plan", limit.arg("недельных планов").arg(255), [](TProject& p) {
            for (int i = 0; i < 255; ++i) p.Plans().NewWeekPlan();
        });
        // Appends at the end each time, since Count() - 1 is the last entry.
        add("a 256th entry of a plan", limit.arg("записей в плане").arg(255), [](TProject& p) {
            TYearPlan& year = p.Plans().YearPlan();
            for (int i = 0; i < 255; ++i) year.AddEntryAfter(year.Count() - 1);
        });
        add("256 signals open in one phase",
            QStringLiteral("Проект не может быть сохранен: слишком много сигналов в фазе "
                           "(не более 255)"),
            [](TProject& p) {
                // The added tram directions bring enough signal rows that opening every one of
                // them in the first work phase passes 255 open signals.
                for (int i = 0; i < 86; ++i) p.Directions().AddDirection(skTramLeft, false);
                TPhase& phase = *p.Phases().WorkList().First();
                // RowCount() is read on each pass, so rows of every direction added above are
                // included.
                for (int row = 0; row < p.Directions().RowCount(); ++row)
                    phase.SetOpen(Row(p, row), true);
            });
        // Accepted by the model, dropped or refused by the reader.
        add("quick call without a call phase", ProjectFile::NotReadableMessage(),
            [](TProject& p) { p.SetImageOption(ioQuickCall, true); });
        add("one call device for both call lists", ProjectFile::NotReadableMessage(),
            [](TProject& p) {
                PhaseEdits::AddPhaseAfter(p, TK::Call1, -1);
                // The second call list is given the very device object of the first.
                p.Phases().CallList(2).SetCallDevice(p.Phases().CallList(1).CallDevice());
            });
    }
    void aStateTheFileCannotGiveBackIsRefused() {
        QFETCH(TChange, change);
        QFETCH(QString, message);
        // The same workspace arguments as the random walk below.
        TWorkspace workspace(SampleModels(), 3);
        TProjectDocument document(workspace);
        // A small fixture with two controllers and two directions, so the output and limit rows
        // have outputs and rows to work with.
        std::unique_ptr<TProject> project = workspace.CreateProject();
        project->Controllers().AddController(Model16());
        project->Controllers().AddController(Model8L());
        project->Directions().AddDirection(skTransport);
        project->Directions().AddDirection(skWalkman);
        document.ReplaceProject(std::move(project));
        document.Edit(QStringLiteral("имя"), [](TProject& p) { p.SetName(QStringLiteral("До")); });
        // The bytes the project must still write after the refusal.
        const QByteArray before = ProjectFile::Write(document.Project());
        const TProject& p = document.Project();
        // A message with %1 is completed with the name of row 0's red output, read before the edit
        // can touch it.
        if (message.contains(QLatin1String("%1")))
            message =
                message.arg(p.Controllers().OutputName(Row(document.Project(), 0)->Output(lsRed)));
        // Connected only after the fixture edit, so only what the refused edit announces is
        // counted.
        QList<TDocumentChange> changes;
        connect(&document, &TProjectDocument::Changed, this,
                [&changes](const TDocumentChange& c) { changes << c; });

        QString refusal;
        // A refusal surfaces as a thrown Exception from Edit. If nothing is thrown, refusal stays
        // empty and the comparison with the expected message fails.
        try {
            document.Edit(QStringLiteral("правка"), change);
        } catch (const Exception& e) {
            refusal = e.Message();
        }
        QCOMPARE(refusal, message);
        QCOMPARE(ProjectFile::Write(document.Project()), before);
        QCOMPARE(document.UndoStack().count(), 1);
        QCOMPARE(changes.size(), 1);  // the restored project, announced as replaced
        QVERIFY(changes.first().Replaced);
        // Undo takes back the name edit and redo does it again. Getting the same bytes back shows
        // the history still ends at the state before the refused edit.
        document.Undo();
        document.Redo();
        QCOMPARE(ProjectFile::Write(document.Project()), before);
    }

    // The property behind the door: whatever a page does, the file written reads back into a
    // project that writes the same bytes. Random projects, then random edits through the
    // document, with undo and redo among them.
    void everyEditLeavesAFileThatReadsBackToItsOwnBytes() {
        // The same workspace arguments as the refusal test, with one document reused across all
        // seeds.
        TWorkspace workspace(SampleModels(), 3);
        TProjectDocument document(workspace);
        // edits counts every step, undo and redo included. recorded adds up what Edit returns, and
        // refusedByModel counts the edits refused by an exception.
        int edits = 0, recorded = 0, refusedByModel = 0;
        // Five seeds, each giving its own random project.
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            std::unique_ptr<TProject> project = workspace.CreateProject();
            BuildRandomProject(*project, seed);
            // One direction of each row kind is added, so every kind is present before the walk
            // begins.
            for (int kind : kRowKinds) project->Directions().AddDirection(kind);
            document.ReplaceProject(std::move(project));
            // The starting project must itself round-trip; otherwise a later fault could not be
            // blamed on an edit.
            QCOMPARE(RoundTripFault(document.Project(), workspace), QString());
            // Derived from the seed, so each project gets its own fixed sequence of edits.
            TRandom random(seed * 7919);
            for (int step = 0; step < 500; ++step, ++edits) {
                // About 5 steps in 100 are undo or redo, split evenly between the two; the other
                // steps are edits.
                if (random.Chance(5)) {
                    random.Chance(50) ? document.Undo() : document.Redo();
                } else {
                    // Kept so that a refused edit can be shown to leave the project byte for byte
                    // as it was.
                    const QByteArray before = ProjectFile::Write(document.Project());
                    try {
                        recorded += document.Edit(QStringLiteral("правка"), RandomEdit(random));
                    } catch (const Exception& e) {
                        // Only the model's own limits may refuse a page's edit: never the
                        // door, which would mean the model had taken a state the file
                        // cannot give back.
                        QVERIFY2(e.Message() != ProjectFile::NotReadableMessage(),
                                 qPrintable(QStringLiteral("seed %1 step %2").arg(seed).arg(step)));
                        // A refusal by the model must leave the written bytes unchanged.
                        QCOMPARE(ProjectFile::Write(document.Project()), before);
                        ++refusedByModel;
                    }
                }
                // Checked after every step, undo and redo included, and reported with the seed and
                // step so the failure can be replayed.
                const QString fault = RoundTripFault(document.Project(), workspace);
                QVERIFY2(fault.isEmpty(),
                         qPrintable(
                             QStringLiteral("seed %1 step %2: %3").arg(seed).arg(step).arg(fault)));
            }
        }
        // Five seeds of 500 steps make 2500, so this holds as long as the loops run to the end.
        QVERIFY(edits >= 2000);
        // The walk went somewhere: most edits changed the project.
        QVERIFY2(recorded > edits / 2, qPrintable(QString::number(recorded)));
        // The counts are only logged, showing how often the model's limits refused an edit.
        qInfo("%d steps, %d edits recorded, %d refused by the model", edits, recorded,
              refusedByModel);
    }
};

QTEST_MAIN(CanonicalBytesTest)
#include "CanonicalBytesTest.moc"
