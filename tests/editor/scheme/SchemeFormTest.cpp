// The scheme window driven through the handlers its clicks, keys and menus run, on a project
// with a vehicle direction 1Т, a tram (three rows) and a pedestrian direction 3П.
#include "editor/scheme/SchemeForm.h"

#include "FakeDialogs.h"
#include "PageHarness.h"
#include "controls/qmIntEdit.h"
#include "controls/qmIntSpin.h"
#include "editor/scheme/SchemeGeometry.h"
#include "editor/pages/TrendsPage.h"
#include "editor/common/WindowSizeStore.h"
#include "model/Project.h"
#include "projectfile/ProjectFile.h"
#include "scheme/TemplatePictures.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

namespace {

// Scheme and tree rows. The tram's one direction takes rows 1, 2 and 3, so the pedestrian
// direction is row 4 and the tree has five top rows.
constexpr int kVehicleRow = 0;
constexpr int kTramRow = 1;  // and the next two
constexpr int kWalkmanRow = 4;

// 1Т, a tram, 3П; one work phase opens only 1Т.
void ThreeDirections(TProject& p) {
    // The tram added between the two is what pushes the pedestrian direction to row 4.
    p.Directions().AddDirection(skTransport, false);
    p.Directions().AddDirection(skTramLeft, false);
    p.Directions().AddDirection(skWalkman, false);
    // thePhaseViewShowsOnlyOpenRows relies on this phase opening only row 0.
    p.Phases().WorkList()[0]->SetOpen(p.Directions().SignalByRow(kVehicleRow), true);
}

// 1Т with two trajectories, each tram row with one, 3П with a label and a trajectory.
void FilledScheme(TProject& p) {
    // Tags 1 and 2 give row 0 two trajectories, and each tram row gets tag 5 + row: 6, 7 or 8.
    ThreeDirections(p);
    TScheme& scheme = p.Scheme();
    scheme.InsertTemplate(kVehicleRow, 1);
    scheme.InsertTemplate(kVehicleRow, 2);
    for (int row = kTramRow; row < kTramRow + 3; ++row) scheme.InsertTemplate(row, 5 + row);
    // The label is inserted after the trajectory but becomes item 0 of row 4, so the trajectory is
    // item 1. In all, 2 + 3 + 2 = 7 objects.
    scheme.InsertTemplate(kWalkmanRow, 13);
    scheme.InsertLabel(kWalkmanRow);
}

// The window over a document of its own, shown and active as a user would have it.
struct THarness {
    // The project is built first and handed to the document. The form then opens on the filled
    // project with an empty undo stack and no modification.
    explicit THarness(const std::function<void(TProject&)>& build = FilledScheme)
        : workspace(SampleModels(), 3), document(workspace) {
        std::unique_ptr<TProject> project = workspace.CreateProject();
        build(*project);
        document.ReplaceProject(std::move(project));
        form = std::make_unique<TSchemeForm>(document, dialogs);
        // Records every row the form reports as focused, for newTrajectoryNeedsAFocusedRow.
        form->OnSignalRowFocused = [this](int row) { focusedRows.append(row); };
        form->show();
        // Key and focus tests need the window active. A failure to activate only warns, so such
        // tests may fail later for that reason.
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get())) qWarning("the window did not activate");
    }

    TProject& Project() { return document.Project(); }
    TSchemeGroup& Group(int row) { return Project().Scheme().Group(row); }
    QAction* Action(const char* name) { return form->findChild<QAction*>(name); }
    TqmCRScheme& Canvas() { return *form->CRScheme(); }
    void Focus(const TTreePath& node) { form->Tree()->SetFocusedPath(node); }
    TTreePath Focused() { return form->Tree()->FocusedPath(); }
    // The number of undo steps the test's actions have made.
    int Steps() { return document.UndoStack().count(); }
    // The canvas's copy of the object at a position.
    TqmSchemeObject* Shown(int row, int index) {
        // Matches by equal bounds and equal class name. The names are compared as strings, not as
        // pointers. Returns the first such canvas object, or nullptr.
        const TqmSchemeObject* object = Group(row).Items(index);
        for (int i = 0; i < Canvas().Count(); ++i)
            if (Canvas().Objects(i)->GetBounds() == object->GetBounds() &&
                std::string_view(Canvas().Objects(i)->ClassName()) == object->ClassName())
                return Canvas().Objects(i);
        return nullptr;
    }

    // The declaration order matters: the document is built from the workspace. The form, declared
    // last, is destroyed first, while the document and dialogs it uses still exist.
    TWorkspace workspace;
    TProjectDocument document;
    TFakeDialogs dialogs;
    std::unique_ptr<TSchemeForm> form;
    QList<int> focusedRows;
};

// Gives nullptr for a label or any other non-trajectory, which several tests use to tell the kinds
// apart.
TqmArrow* Trajectory(TqmSchemeObject* object) {
    return dynamic_cast<TqmArrow*>(object);
}

QList<QPoint> Corners(const TqmArrow& arrow) {
    QList<QPoint> corners;
    // The corners of a trajectory's points, in order.
    for (int i = 0; i < arrow.Points().Count(); ++i)
        corners.append(arrow.Points().Points(i)->Corner());
    return corners;
}

QStringList VisibleItems(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions())
        if (action->isVisible() && !action->isSeparator()) texts << action->text();
    return texts;
}

// Takes the list by value and returns the shifted copy; the caller's list stays as it was.
QList<QPoint> Shifted(QList<QPoint> corners, QPoint by) {
    for (QPoint& p : corners) p += by;
    return corners;
}

// The mouse on the canvas as the window system sends it.
void SendMouse(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = {}) {
    // The event carries both local and global positions and is delivered at once. A move can carry
    // held buttons and modifiers, which QTest's mouseMove does not take.
    QMouseEvent event(type, QPointF(p), w.mapToGlobal(QPointF(p)), button, buttons, modifiers);
    QCoreApplication::sendEvent(&w, &event);
}
void Press(QWidget& w, QPoint p) {
    // A left press with the left button held.
    SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
}
void Drag(QWidget& w, QPoint p, Qt::KeyboardModifiers m = {}) {
    // A move with the left button still held. Ctrl among the modifiers makes the drag a copying
    // one in aTheTwoHundredFiftySixthObjectIsRefused and aKeyDuringADragNeverMovesAnotherObject.
    SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, m);
}
void Release(QWidget& w, QPoint p) {
    // The release leaves no button held.
    SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, {});
}

// The window's size at which the canvas shows the plan at a zoom.
QSize ZoomedWindow(int zoom) {
    // The canvas panel grows with the zoom. The window's width keeps 515 - 208 beside the panel,
    // and its height never drops below 208, the window's first height.
    const int panel = SchemeGeometry::kPlanSide * zoom + SchemeGeometry::kCanvasFrame;
    return {515 - 208 + panel, std::max(panel, 208)};
}

class TMemorySizes : public TWindowSizeStore {
public:
    // An unknown window name gives a default, invalid QSize.
    QSize Size(const QString& window) const override { return sizes.value(window); }
    void SetSize(const QString& window, const QSize& size) override { sizes[window] = size; }
    QMap<QString, QSize> sizes;
};

// A user's step of a spin: focus into its number field, then the Up key.
void StepUp(TqmIntSpin* spin) {
    // Gives the number field the focus first, then sends it the Up key, so the step arrives as a
    // user's would.
    spin->Edit()->setFocus();
    QTest::keyClick(spin->Edit(), Qt::Key_Up);
}

}  // namespace

class SchemeFormTest : public QObject {
    Q_OBJECT

private slots:
    void theTreeListsRowsObjectsAndPoints() {
        THarness h;
        // Five top rows: 1Т, the three tram rows and 3П.
        QCOMPARE(h.form->Tree()->Model().rowCount(), 5);
        const TTreeModel& model = h.form->Tree()->Model();
        QCOMPARE(model.rowCount(model.IndexOf({kVehicleRow})), 2);
        QCOMPARE(model.rowCount(model.IndexOf({kWalkmanRow})), 2);
        // Template 1 has two points; the label has none.
        QCOMPARE(model.rowCount(model.IndexOf({kVehicleRow, 0})), 2);  // its points
        QCOMPARE(model.rowCount(model.IndexOf({kWalkmanRow, 0})), 0);  // the label
        // The canvas holds one copy for each of the seven objects, and opening the window writes
        // nothing to the project.
        QCOMPARE(h.Canvas().Count(), 7);
        QVERIFY(!h.document.Modified());
    }

    // The tree shows where the canvas selection is: the focused node, of any level, is drawn
    // unlike its unfocused siblings.
    void theFocusedNodeIsDrawnSelected() {
        THarness h;
        TOwnerDrawTree& tree = *h.form->Tree();
        // Reads the colour three pixels in from the node's left edge, at its vertical centre, from
        // the drawn tree.
        const auto fill = [&](const TTreePath& node) {
            const QRect rect = tree.visualRect(tree.Model().IndexOf(node));
            return tree.viewport()->grab().toImage().pixelColor(rect.left() + 3, rect.center().y());
        };
        // Checked once for a row and once for an object. The sibling is the next node on the same
        // level: row 1, or object 1 of row 0.
        for (const TTreePath& focused : {TTreePath{kVehicleRow}, TTreePath{kVehicleRow, 0}}) {
            TTreePath sibling = focused;
            sibling.back() += 1;
            h.Focus(focused);
            const QColor selected = fill(focused);
            const QColor plain = fill(sibling);
            QVERIFY(selected != plain);
            h.Focus(sibling);
            // After the focus moves, the colours swap, so the look follows the focus and not the
            // node.
            QCOMPARE(fill(sibling), selected);
            QCOMPARE(fill(focused), plain);
        }
    }

    void newTrajectoryNeedsAFocusedRow() {
        THarness h;
        // At first nothing is focused, so a new trajectory has no row to go to.
        QVERIFY(h.Focused().isEmpty());
        QVERIFY(!h.Action("actPlusCurve")->isEnabled());
        h.form->N5Click(1);  // a menu item reached without the command does nothing
        QCOMPARE(h.Steps(), 0);
        h.Focus({kWalkmanRow});
        // A focused row enables adding. Deleting stays off, since no object is focused.
        QVERIFY(h.Action("actPlusCurve")->isEnabled());
        QVERIFY(!h.Action("actMinusCurve")->isEnabled());
        QCOMPARE(h.focusedRows.last(), kWalkmanRow);
        // The side panel shows the row's page with its name. The object group is hidden;
        // isVisibleTo judges it within the panel, whatever the window's state.
        QVERIFY(h.form->SidePanel()->currentWidget() == h.form->SidePanel()->TrendPage());
        QCOMPARE(h.form->SidePanel()->TrendText()->text(), QStringLiteral("3П"));
        QVERIFY(!h.form->SidePanel()->ArrowGroup()->isVisibleTo(h.form->SidePanel()));
    }

    void eachTemplateBecomesTheRowsLastTrajectory_data() {
        QTest::addColumn<int>("tag");
        // One data row per trajectory template, named by its tag.
        for (const SchemeTemplates::TTrajectoryTemplate& shape : SchemeTemplates::Trajectories())
            QTest::addRow("tag %d", shape.Tag) << shape.Tag;
    }
    void eachTemplateBecomesTheRowsLastTrajectory() {
        QFETCH(int, tag);
        THarness h;
        // Tram row 2 already has one trajectory, so the new one must become item 1.
        h.Focus({kTramRow + 1});
        QVERIFY(!h.form->CurveItem(tag)->icon().isNull());
        h.form->CurveItem(tag)->trigger();
        const SchemeTemplates::TTrajectoryTemplate& shape = *SchemeTemplates::Find(tag);
        QCOMPARE(h.Group(kTramRow + 1).Count(), 2);
        TqmArrow* arrow = Trajectory(h.Group(kTramRow + 1).Items(1));
        QVERIFY(arrow);
        QList<QPoint> expected;
        for (const auto& point : shape.Points) expected.append({point.X, point.Y});
        // The template's shape, moved to a free place.
        expected = Shifted(expected, Corners(*arrow).first() - expected.first());
        QCOMPARE(Corners(*arrow), expected);
        // Only tags 13 and 14 have a head at the start; every template has one at the end.
        QCOMPARE(arrow->Points().HeadAtStart(), tag == 13 || tag == 14);
        QVERIFY(arrow->Points().HeadAtEnd());
        QCOMPARE(arrow->Points().LineColor(), qm::clLime);
        // Focused and selected on the canvas, which has the focus, drawn lime.
        QCOMPARE(h.Focused(), TTreePath({kTramRow + 1, 1}));
        auto* shown = Trajectory(h.Canvas().Selected());
        QVERIFY(shown);
        QCOMPARE(Corners(*shown), expected);
        QCOMPARE(shown->Points().LineColor(), qm::clLime);
        // The canvas takes the keyboard focus, so its keys apply to the new object at once.
        QCOMPARE(h.form->focusWidget(), &h.Canvas());
        QCOMPARE(h.Steps(), 1);
        QVERIFY(h.document.Modified());
        // The insertion is one step; undoing it leaves the row with its one trajectory.
        h.document.Undo();
        QCOMPARE(h.Group(kTramRow + 1).Count(), 1);
    }

    void aLabelIsTheRowsFirstObjectWithTheRowName() {
        THarness h;
        // The focus is on an object, but the label still goes to that object's row.
        h.Focus({kVehicleRow, 1});
        h.form->CurveItem(SchemeTemplates::kLabelTag)->trigger();
        // The label is put at item 0, before the two trajectories, and takes the row's name as its
        // text.
        QCOMPARE(h.Group(kVehicleRow).Count(), 3);
        auto* label = dynamic_cast<TqmTrendLabel*>(h.Group(kVehicleRow).Items(0));
        QVERIFY(label);
        QCOMPARE(label->Text(), QStringLiteral("1Т"));
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 0}));
        // The object group's title gives the object's number, 1.
        QCOMPARE(h.form->SidePanel()->ArrowGroup()->title(), QStringLiteral("Ярлычок #1"));
        QCOMPARE(h.Steps(), 1);
    }

    void removingTheTramTakesExactlyItsRowsAndObjects() {
        // The trends page's harness over the same document. The scheme form, never shown, must
        // follow the edits made on the page.
        TPageHarness<TTrendsPage> page(FilledScheme);
        TSchemeForm form(page.document, page.dialogs);
        // kFirstSignalRow + kTramRow + 1 is the grid row of the tram's middle row.
        page.selection.SignalRow = TEditorSelection::kFirstSignalRow + kTramRow + 1;
        page.page->MinusExecute();
        const TProject& p = page.Project();
        // Scheme rows: 5 - 3 = 2. Canvas objects: 7 - 3 = 4.
        QCOMPARE(p.Scheme().RowCount(), 2);
        QCOMPARE(form.Tree()->Model().rowCount(), 2);
        QCOMPARE(p.Scheme().Group(0).Count(), 2);
        QCOMPARE(p.Scheme().Group(1).Count(), 2);
        QCOMPARE(form.CRScheme()->Count(), 4);
        // The pedestrian direction is now row 1, and its label's text follows its new number,
        // "2П".
        auto* label = dynamic_cast<TqmTrendLabel*>(p.Scheme().Group(1).Items(0));
        QVERIFY(label);
        QCOMPARE(label->Text(), QStringLiteral("2П"));
        // One Undo brings back the tram's three rows and their three objects.
        page.document.Undo();
        QCOMPARE(form.Tree()->Model().rowCount(), 5);
        QCOMPARE(form.CRScheme()->Count(), 7);
    }

    void aCallDeviceSwitchedOnGetsItsRow() {
        THarness h;
        // Turning on call support in call list 1 adds a call-device row as row 5.
        h.document.Edit(QStringLiteral("вызывное устройство"),
                        [](TProject& p) { p.Phases().CallList(1).SetCallSupport(true); });
        QCOMPARE(h.form->Tree()->Model().rowCount(), 6);
        h.Focus({5});
        // N5Click(3) puts a template object into the focused call-device row, and the focus moves
        // to it.
        h.form->N5Click(3);
        QCOMPARE(h.Group(5).Count(), 1);
        QCOMPARE(h.Focused(), TTreePath({5, 0}));
    }

    // New objects land near the centre, where nothing else stands.
    void newObjectsTakeFreePlacesNearTheCentre() {
        THarness h;
        h.Focus({kVehicleRow});
        // N5Click(5) adds a 40 by 40 trajectory. N24Click adds an object that lands at item 0, so
        // the new objects end at 0, 3 and 4.
        h.form->N5Click(5);  // 40 by 40
        h.form->N5Click(5);
        h.form->N24Click();
        const TSchemeGroup& group = h.Group(kVehicleRow);
        QCOMPARE(group.Count(), 5);
        const qm::TRect r = group.Items(3)->GetBounds();
        // The first 40 by 40 object stands at 82..122 on both axes.
        QCOMPARE(r, (qm::TRect{82, 82, 122, 122}));
        QList<qm::TRect> all;
        for (int i = 0; i < h.Canvas().Count(); ++i) all.append(h.Canvas().Objects(i)->GetBounds());
        for (const int index : {0, 3, 4}) {
            const qm::TRect r = h.Shown(kVehicleRow, index)->GetBounds();
            // Every new object stays within 3..201 on both axes.
            QVERIFY(r.Left >= 3 && r.Top >= 3 && r.Right <= 201 && r.Bottom <= 201);
            int meeting = 0;
            // Edges that touch count as meeting, so a count of 1 means each new object meets no
            // other object on the canvas.
            for (const qm::TRect& o : all)
                if (r.Left <= o.Right && o.Left <= r.Right && r.Top <= o.Bottom &&
                    o.Top <= r.Bottom)
                    ++meeting;
            QCOMPARE(meeting, 1);  // itself
        }
    }

    // Every way of adding an object stops at the 255th, with a word to the user.
    void theTwoHundredFiftySixthObjectIsRefused_data() {
        QTest::addColumn<QString>("path");
        // One data row per way of adding.
        for (const char* path : {"template", "label", "Insert", "Ctrl+arrow", "Ctrl+drag"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }
    void theTwoHundredFiftySixthObjectIsRefused() {
        QFETCH(QString, path);
        THarness h([](TProject& p) {
            ThreeDirections(p);
            p.Scheme().InsertTemplate(kVehicleRow, 5)->MoveBy(100, 100);  // 110..150
            while (p.Scheme().ObjectCount() < 255) p.Scheme().InsertLabel(kWalkmanRow);
        });
        h.Focus({kVehicleRow, 0});
        h.Canvas().setFocus();
        if (path == "template") {
            // Each branch tries one way of adding: a template, a label, a copy by Insert, a copy
            // by Ctrl+Right, or a Ctrl-drag.
            h.form->CurveItem(1)->trigger();
        } else if (path == "label") {
            h.form->CurveItem(SchemeTemplates::kLabelTag)->trigger();
        } else if (path == "Insert") {
            QTest::keyClick(&h.Canvas(), Qt::Key_Insert);
        } else if (path == "Ctrl+arrow") {
            QTest::keyClick(&h.Canvas(), Qt::Key_Right, Qt::ControlModifier);
        } else {
            // The press at (140, 150) lies within 110..150, so the Ctrl-drag starts on the object.
            Press(h.Canvas(), {140, 150});
            Drag(h.Canvas(), {150, 160}, Qt::ControlModifier);
            Release(h.Canvas(), {150, 160});
        }
        // Lets anything the key or mouse handlers left queued run before the checks.
        QCoreApplication::processEvents();
        // Neither the project nor the canvas grows. Exactly one error with this text is shown, and
        // no step is made.
        QCOMPARE(h.Project().Scheme().ObjectCount(), 255);
        QCOMPARE(h.Canvas().Count(), 255);
        QCOMPARE(h.dialogs.errors.size(), 1);
        QCOMPARE(h.dialogs.errors.first().text,
                 QStringLiteral("Слишком много объектов на схеме: не более 255"));
        QCOMPARE(h.Steps(), 0);
    }

    void dropsMoveTrajectoriesAndRefuseTheRest_data() {
        QTest::addColumn<TTreePath>("dragged");
        QTest::addColumn<TTreePath>("target");
        QTest::addColumn<int>("mode");
        // Each row gives the dragged node, the target, the drop mode and the path where the
        // dragged node lands.
        QTest::addColumn<TTreePath>("landed");  // empty when refused
        const int above = int(TDropMode::Above);
        const int onto = int(TDropMode::Onto);
        const int below = int(TDropMode::Below);
        QTest::newRow("onto another row")
            << TTreePath{0, 0} << TTreePath{4} << onto << TTreePath{4, 2};
        QTest::newRow("above a trajectory of another row")
            << TTreePath{0, 1} << TTreePath{4, 1} << above << TTreePath{4, 1};
        QTest::newRow("below a trajectory of another row")
            << TTreePath{0, 1} << TTreePath{1, 0} << below << TTreePath{1, 1};
        QTest::newRow("below the next in its own row")
            << TTreePath{0, 0} << TTreePath{0, 1} << below << TTreePath{0, 1};
        QTest::newRow("onto its own row")
            << TTreePath{0, 0} << TTreePath{0} << onto << TTreePath{0, 1};
        // Every row from here is refused. A trajectory may go onto a row or beside another
        // trajectory, and nothing else may be dragged.
        QTest::newRow("onto a trajectory")
            << TTreePath{0, 0} << TTreePath{1, 0} << onto << TTreePath{};
        QTest::newRow("beside a row") << TTreePath{0, 0} << TTreePath{1} << above << TTreePath{};
        QTest::newRow("onto a point")
            << TTreePath{0, 0} << TTreePath{1, 0, 0} << onto << TTreePath{};
        QTest::newRow("beside a label")
            << TTreePath{0, 0} << TTreePath{4, 0} << below << TTreePath{};
        QTest::newRow("empty space") << TTreePath{0, 0} << TTreePath{} << onto << TTreePath{};
        QTest::newRow("a label") << TTreePath{4, 0} << TTreePath{0} << onto << TTreePath{};
        QTest::newRow("a point") << TTreePath{0, 0, 1} << TTreePath{1} << onto << TTreePath{};
        QTest::newRow("a row") << TTreePath{0} << TTreePath{1} << onto << TTreePath{};
    }
    void dropsMoveTrajectoriesAndRefuseTheRest() {
        QFETCH(TTreePath, dragged);
        QFETCH(TTreePath, target);
        QFETCH(int, mode);
        QFETCH(TTreePath, landed);
        THarness h;
        // The dragged node is the focused one.
        h.Focus(dragged);
        // The project's whole file image, so a refused drop can be shown to change nothing at all.
        const QByteArray before = ProjectFile::Write(h.Project());
        // Corners are taken only when the dragged node is a trajectory; other nodes give an empty
        // list.
        const QList<QPoint> corners =
            dragged.size() == 2 && Trajectory(h.Group(dragged[0]).Items(dragged[1]))
                ? Corners(*Trajectory(h.Group(dragged[0]).Items(dragged[1])))
                : QList<QPoint>();
        // The drag-over answer must match whether the drop lands. The drop is made either way, to
        // show that a refused drop changes nothing.
        QCOMPARE(h.form->vtSchemeDragOver(target, TDropMode(mode)), !landed.isEmpty());
        h.form->vtSchemeDragDrop(target, TDropMode(mode));
        if (landed.isEmpty()) {
            QCOMPARE(ProjectFile::Write(h.Project()), before);
            QCOMPARE(h.Steps(), 0);
            QVERIFY(!h.document.Modified());
            QCOMPARE(h.Focused(), dragged);
            return;
        }
        // The trajectory moves unchanged in shape, and the total stays 7, so it was moved, not
        // copied.
        QCOMPARE(Corners(*Trajectory(h.Group(landed[0]).Items(landed[1]))), corners);
        QCOMPARE(h.Project().Scheme().ObjectCount(), 7);
        QCOMPARE(h.Focused(), landed);
        QCOMPARE(h.Steps(), 1);
        QVERIFY(h.document.Modified());
    }

    void sidePanelEditsAreOneStepEach() {
        THarness h;
        h.Focus({kVehicleRow, 0, 1});  // template 1: (10, 140), (10, 10)
        TSchemeSidePanel& panel = *h.form->SidePanel();
        QCOMPARE(panel.Spin(TSchemeSpin::PointY)->Position(), 10);
        QCOMPARE(panel.PointGroup()->title(), QStringLiteral("Точка #2"));
        // StepUp gives the focus and one Up; the second Up goes to the same focused field. 10 → 12
        // in one step, so repeated steps of one spin merge into one.
        StepUp(panel.Spin(TSchemeSpin::PointY));
        QTest::keyClick(panel.Spin(TSchemeSpin::PointY)->Edit(), Qt::Key_Up);
        TqmArrow* arrow = Trajectory(h.Group(kVehicleRow).Items(0));
        QCOMPARE(arrow->Points().Points(1)->Y(), qint16(12));
        QCOMPARE(h.Steps(), 1);
        QVERIFY(h.document.Modified());
        // The canvas shows the project's object as it now is.
        QCOMPARE(Trajectory(h.Canvas().Selected())->Points().Points(1)->Y(), qint16(12));

        // Template 1's line starts at x = 10, so one step takes Left to 11. A different spin makes
        // a step of its own.
        StepUp(panel.Spin(TSchemeSpin::CurveX));
        QCOMPARE(h.Group(kVehicleRow).Items(0)->GetBounds().Left, 11);
        QCOMPARE(h.Steps(), 2);
        h.document.Undo();
        h.document.Undo();
        // Both steps are undone and the document is back at its opening state.
        QVERIFY(!h.document.Modified());
        QCOMPARE(Trajectory(h.Group(kVehicleRow).Items(0))->Points().Points(1)->Y(), qint16(10));
    }

    void showingValuesOutOfTheSpinsRangeChangesNothing() {
        THarness h([](TProject& p) {
            ThreeDirections(p);
            // Coordinates are set directly, past what the spins can enter.
            TqmArrow* wide = p.Scheme().InsertTemplate(kVehicleRow, 2);
            wide->Points().Points(0)->SetCoord(0, 0);
            wide->Points().Points(1)->SetCoord(0, 204);
            TqmArrow* far = p.Scheme().InsertTemplate(kVehicleRow, 1);
            far->Points().Points(0)->SetCoord(0, 201);
        });
        const QByteArray before = ProjectFile::Write(h.Project());
        // The spins show what the objects hold.
        h.Focus({kVehicleRow, 0});
        // The spins show the held values, 204 and 201. Focusing, and then leaving for the row,
        // must not write clamped values back.
        QCOMPARE(h.form->SidePanel()->Spin(TSchemeSpin::Width)->Position(), 204);
        h.Focus({kVehicleRow, 1, 0});
        QCOMPARE(h.form->SidePanel()->Spin(TSchemeSpin::PointX)->Position(), 201);
        h.Focus({kVehicleRow});
        QCOMPARE(ProjectFile::Write(h.Project()), before);
        QCOMPARE(h.Steps(), 0);
        QVERIFY(!h.document.Modified());
    }

    // The side panel never puts an object where the mouse cannot reach it; a value that cannot
    // apply is refused, and the spin shows what the object holds.
    void theSidePanelKeepsObjectsOnTheCanvas_data() {
        QTest::addColumn<int>("tag");
        QTest::addColumn<TTreePath>("focus");
        QTest::addColumn<int>("spin");
        QTest::addColumn<int>("typed");
        QTest::addColumn<int>("held");
        // The spin column is also the index into values[] in the test below.
        const TTreePath object{kVehicleRow, 0};
        const TTreePath point{kVehicleRow, 0, 0};
        QTest::newRow("X of a 40 by 40 trajectory")
            << 5 << object << int(TSchemeSpin::CurveX) << 200 << 160;
        QTest::newRow("Y of a 40 by 40 trajectory")
            << 5 << object << int(TSchemeSpin::CurveY) << 200 << 160;
        QTest::newRow("width up to the edge")
            << 5 << object << int(TSchemeSpin::Width) << 300 << 190;
        QTest::newRow("height up to the edge")
            << 5 << object << int(TSchemeSpin::Height) << 195 << 190;
        QTest::newRow("width of a line without one")
            << 1 << object << int(TSchemeSpin::Width) << 50 << 0;
        QTest::newRow("height of a line without one")
            << 2 << object << int(TSchemeSpin::Height) << 50 << 0;
        // A point's X stops at 200.
        QTest::newRow("a point") << 5 << point << int(TSchemeSpin::PointX) << 250 << 200;
    }
    void theSidePanelKeepsObjectsOnTheCanvas() {
        QFETCH(int, tag);
        QFETCH(TTreePath, focus);
        QFETCH(int, spin);
        QFETCH(int, typed);
        QFETCH(int, held);
        THarness h([tag](TProject& p) {
            ThreeDirections(p);
            // The row's only object is the template under test.
            p.Scheme().InsertTemplate(kVehicleRow, tag);
        });
        h.Focus(focus);
        TqmIntSpin* box = h.form->SidePanel()->Spin(TSchemeSpin(spin));
        box->SetPosition(typed);
        // Lets a refused value come back to the spin before the checks.
        QCoreApplication::processEvents();
        const TqmSchemeObject* object = h.Group(kVehicleRow).Items(0);
        const qm::TRect r = object->GetBounds();
        // The array follows TSchemeSpin's order CurveX, CurveY, Width, Height, PointX, which must
        // be 0..4 for values[spin] to read the right one.
        const int values[] = {r.Left, r.Top, r.Width(), r.Height(),
                              Trajectory(h.Group(kVehicleRow).Items(0))->Points().Points(0)->X()};
        QCOMPARE(values[spin], held);
        QCOMPARE(box->Position(), held);
        // Whatever was typed, the object stays within 200 on both axes.
        QVERIFY(r.Right <= 200 && r.Bottom <= 200);
    }

    // Each command asks for its selection again when it runs: a short-cut or a menu may come
    // after the selection changed.
    void commandsWithoutTheirSelectionDoNothing_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<TTreePath>("focus");
        // The tree has the focus, so the canvas's object commands do not apply either.
        QTest::newRow("delete with a row focused") << "actMinusCurve" << TTreePath{0};
        // A trajectory focused, not a point.
        QTest::newRow("insert a point without a point") << "actInsertPoint" << TTreePath{0, 0};
        // Template 1 has only two points, so none can be deleted.
        QTest::newRow("delete a point of two") << "actDeletePoint" << TTreePath{0, 0, 1};
        QTest::newRow("reverse a label") << "actReverse" << TTreePath{4, 0};
        QTest::newRow("copy from the tree") << "actInsertCopy" << TTreePath{0, 0};
        QTest::newRow("delete from the tree") << "actDeleteCurve" << TTreePath{0, 0};
        QTest::newRow("to the front from the tree") << "actCurveToFront" << TTreePath{0, 0};
        QTest::newRow("to the back from the tree") << "actCurveToEnd" << TTreePath{0, 1};
    }
    void commandsWithoutTheirSelectionDoNothing() {
        QFETCH(QString, command);
        QFETCH(TTreePath, focus);
        THarness h;
        h.Focus(focus);
        // The tree takes the keyboard focus, so the canvas's object commands do not apply.
        h.form->Tree()->setFocus();
        const QByteArray before = ProjectFile::Write(h.Project());
        // The action must be disabled before its handler is called directly.
        QVERIFY(!h.Action(command.toLatin1().constData())->isEnabled());
        // Each command in the data table needs an entry here. The handler is then called as a
        // short-cut could call it after the selection changed.
        const QHash<QString, void (TSchemeForm::*)()> handlers = {
            {"actMinusCurve", &TSchemeForm::actMinusCurveExecute},
            {"actInsertPoint", &TSchemeForm::actInsertPointExecute},
            {"actDeletePoint", &TSchemeForm::actDeletePointExecute},
            {"actReverse", &TSchemeForm::actReverseExecute},
            {"actInsertCopy", &TSchemeForm::actInsertCopyExecute},
            {"actDeleteCurve", &TSchemeForm::actDeleteCurveExecute},
            {"actCurveToFront", &TSchemeForm::actCurveToFrontExecute},
            {"actCurveToEnd", &TSchemeForm::actCurveToEndExecute}};
        (h.form.get()->*handlers.value(command))();
        // The handler writes nothing, makes no step and leaves the focus where it was.
        QCOMPARE(ProjectFile::Write(h.Project()), before);
        QCOMPARE(h.Steps(), 0);
        QCOMPARE(h.Focused(), focus);
    }

    void collapsingAnAncestorFocusesIt() {
        THarness h;
        h.Focus({kVehicleRow, 1, 0});
        // Focusing a point opens its object and its row.
        QVERIFY(h.form->Tree()->isExpanded(h.form->Tree()->Model().IndexOf({kVehicleRow, 1})));
        // Only the focused node's ancestors are open.
        QVERIFY(!h.form->Tree()->isExpanded(h.form->Tree()->Model().IndexOf({kVehicleRow, 0})));
        QVERIFY(!h.form->Tree()->isExpanded(h.form->Tree()->Model().IndexOf({kWalkmanRow})));
        // Collapsing the row hides the focused point. The focus moves up to the row, and the
        // canvas selection is cleared.
        h.form->Tree()->collapse(h.form->Tree()->Model().IndexOf({kVehicleRow}));
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow}));
        QVERIFY(!h.Canvas().Selected());
    }

    void spinsWithoutTheirObjectWriteNothing() {
        THarness h;
        h.Focus({kVehicleRow, 0, 0});
        // The point spin is taken while a point is focused, so it is the same spin that is stepped
        // after only the row is focused.
        TqmIntSpin* spin = h.form->SidePanel()->Spin(TSchemeSpin::PointR);
        // The object's row focused alone: the point spin has nothing to write into.
        h.Focus({kVehicleRow});
        StepUp(spin);
        QCOMPARE(h.Steps(), 0);
        // A label has no width.
        h.Focus({kWalkmanRow, 0});
        QVERIFY(!h.form->SidePanel()->Spin(TSchemeSpin::Width)->isEnabled());
    }

    void thePhaseViewShowsOnlyOpenRows() {
        THarness h;
        h.Focus({kWalkmanRow, 1});
        // Shows the first work phase's view of the scheme while a pedestrian trajectory is
        // focused.
        h.form->ShowPhase(h.Project().Phases().WorkList()[0]);
        QVERIFY(h.form->PhaseViewShown());
        // The phase view drops the canvas selection and shows the phase's page with its number.
        QVERIFY(!h.Canvas().Selected());
        QVERIFY(h.form->SidePanel()->currentWidget() == h.form->SidePanel()->PhasePage());
        QCOMPARE(h.form->SidePanel()->PhaseText()->text(), QStringLiteral("1"));
        // Only row 0's two objects are visible in this phase. Trajectories are lime when visible
        // and silver otherwise.
        for (int i = 0; i < h.Canvas().Count(); ++i) {
            TqmSchemeObject* object = h.Canvas().Objects(i);
            const bool ofVehicle =
                h.Shown(kVehicleRow, 0) == object || h.Shown(kVehicleRow, 1) == object;
            QCOMPARE(object->IsVisible(), ofVehicle);
            if (TqmArrow* arrow = Trajectory(object))
                QCOMPARE(arrow->Points().LineColor(), ofVehicle ? qm::clLime : qm::clSilver);
        }
        // A new focus shows the signal view: everything, the focused row lime.
        h.Focus({kTramRow});
        // Focusing a row ends the phase view: every object is visible, and only the focused row's
        // trajectory is lime.
        QVERIFY(!h.form->PhaseViewShown());
        for (int i = 0; i < h.Canvas().Count(); ++i) {
            TqmSchemeObject* object = h.Canvas().Objects(i);
            QVERIFY(object->IsVisible());
            if (TqmArrow* arrow = Trajectory(object))
                QCOMPARE(arrow->Points().LineColor(),
                         object == h.Shown(kTramRow, 0) ? qm::clLime : qm::clSilver);
        }
        // The views colour the copies only: the project keeps its own colours.
        QCOMPARE(Trajectory(h.Group(kWalkmanRow).Items(1))->Points().LineColor(), qm::clLime);
        QCOMPARE(h.Steps(), 0);
        // Another set of rows ends a phase view.
        h.form->ShowPhase(h.Project().Phases().WorkList()[0]);
        // Adding a direction changes the rows, which ends the phase view, so the pedestrian
        // trajectory shows again.
        h.document.Edit(QStringLiteral("направление"),
                        [](TProject& p) { p.Directions().AddDirection(skArrow, false); });
        QVERIFY(!h.form->PhaseViewShown());
        QVERIFY(h.Shown(kWalkmanRow, 1)->IsVisible());
    }

    void deleteRemovesExactlyOneObject() {
        THarness h;
        h.Focus({kVehicleRow, 0});
        const QList<QPoint> second = Corners(*Trajectory(h.Group(kVehicleRow).Items(1)));
        // Both deleting commands apply; the tree's goes first.
        h.Canvas().setFocus();
        // One Delete removes one object, not one for each command that applies.
        QTest::keyClick(&h.Canvas(), Qt::Key_Delete);
        QCOMPARE(h.Group(kVehicleRow).Count(), 1);
        // The former second trajectory moves to index 0, and the focus on {0, 0} now stands on it.
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), second);
        QCOMPARE(h.Project().Scheme().ObjectCount(), 6);
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 0}));
        QCOMPARE(h.Steps(), 1);
        // With only a row focused the key goes on to the focused control.
        h.Focus({kVehicleRow});
        h.form->Tree()->setFocus();
        // With the tree focused and only a row selected, Delete changes nothing and makes no step.
        QTest::keyClick(h.form->Tree(), Qt::Key_Delete);
        QCOMPARE(h.Project().Scheme().ObjectCount(), 6);
        QCOMPARE(h.Steps(), 1);
    }

    void twoCopiesMakeTwoObjectsUnderTheRow() {
        THarness h;
        h.Focus({kVehicleRow, 0});
        h.Canvas().setFocus();
        const QList<QPoint> original = Corners(*Trajectory(h.Group(kVehicleRow).Items(0)));
        // Each Insert copies the focused object and appends the copy, moving the focus to it. The
        // second Insert therefore copies the first copy.
        QTest::keyClick(&h.Canvas(), Qt::Key_Insert);
        QTest::keyClick(&h.Canvas(), Qt::Key_Insert);
        QCOMPARE(h.Group(kVehicleRow).Count(), 4);
        QCOMPARE(h.Steps(), 2);
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 3}));
        // The second copy is a copy of the first, moved on once more.
        QList<QPoint> moved;
        // Each copy stands 10 pixels right and 10 down from what it copies.
        for (const QPoint& p : Corners(*Trajectory(h.Group(kVehicleRow).Items(2))))
            moved.append(p + QPoint(10, 10));
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(3))), moved);
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), original);
        // Saving keeps both.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("copies.ZMR"));
        // Saving to a file and loading it again keeps all four.
        ProjectFile::SaveProject(h.Project(), file);
        QCOMPARE(ProjectFile::LoadProject(file, h.workspace)->Scheme().Group(kVehicleRow).Count(),
                 4);
    }

    // A key that changes the project while the mouse drags an object cancels the drag: the rest
    // of it moves nothing, least of all the object that takes the dragged one's place.
    void aKeyDuringADragNeverMovesAnotherObject_data() {
        QTest::addColumn<int>("key");
        // The dragged object is item 0 of row 0.
        QTest::addColumn<int>("objects");  // of the vehicle row afterwards
        QTest::addColumn<int>("index");    // of the undo stack afterwards
        QTest::newRow("Delete deletes the dragged object")
            << QKeyCombination(Qt::Key_Delete).toCombined() << 1 << 2;
        QTest::newRow("Ctrl+Z takes back the step before")
            << QKeyCombination(Qt::CTRL | Qt::Key_Z).toCombined() << 2 << 0;
    }
    void aKeyDuringADragNeverMovesAnotherObject() {
        QFETCH(int, key);
        QFETCH(int, objects);
        QFETCH(int, index);
        THarness h;
        // The main window lends the scheme window its undo key.
        QAction undo(QStringLiteral("undo"));
        undo.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        // The local action stands in for the main window's undo command through its short-cut.
        QObject::connect(&undo, &QAction::triggered, [&h] { h.document.Undo(); });
        h.form->addAction(&undo);
        // Moves the label of row 4, so Ctrl+Z has a step to undo.
        h.document.Edit(QStringLiteral("step before"), [](TProject& p) {
            p.Scheme().Group(kWalkmanRow).Items(0)->MoveBy(5, 5);
        });
        h.Focus({kVehicleRow, 0});
        const QList<QPoint> first = Corners(*Trajectory(h.Group(kVehicleRow).Items(0)));
        const QList<QPoint> second = Corners(*Trajectory(h.Group(kVehicleRow).Items(1)));
        TqmCRScheme& canvas = h.Canvas();
        // The drag starts on template 1's line, which moves the first trajectory.
        Press(canvas, {10, 80});  // template 1, a line at x = 10
        Drag(canvas, {20, 80});
        QTest::keySequence(&canvas, QKeySequence(key));
        // These moves, one with Ctrl, and the release come after the key and must neither move nor
        // copy anything.
        Drag(canvas, {60, 100});
        Drag(canvas, {80, 120}, Qt::ControlModifier);
        Release(canvas, {80, 120});
        QCOMPARE(h.Group(kVehicleRow).Count(), objects);
        // The row's last object keeps the second trajectory's corners. With two objects left, the
        // first also keeps its own.
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(objects - 1))), second);
        if (objects == 2) QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), first);
        QCOMPARE(h.document.UndoStack().index(), index);
        // The canvas has as many objects as the project, and no change is in progress.
        QCOMPARE(h.Canvas().Count(), h.Project().Scheme().ObjectCount());
        QVERIFY(!canvas.Changing());
    }

    // A keyboard copy lands beside its original, turned back from an edge it would pass.
    void aKeyboardCopyStandsBesideItsOriginal_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QPoint>("offset");
        // The object stands at 160..200. Insert would put the copy at +10, +10 past the edge 200,
        // so it goes to -10, -10.
        QTest::newRow("Insert") << QKeyCombination(Qt::Key_Insert).toCombined()
                                << QPoint(-10, -10);
        // A copy to the right would pass the edge, so it goes left instead.
        QTest::newRow("Ctrl+Right") << QKeyCombination(Qt::CTRL | Qt::Key_Right).toCombined()
                                    << QPoint(-10, 0);
        // Upwards there is room, so the copy goes up.
        QTest::newRow("Ctrl+Up") << QKeyCombination(Qt::CTRL | Qt::Key_Up).toCombined()
                                 << QPoint(0, -10);
    }
    void aKeyboardCopyStandsBesideItsOriginal() {
        QFETCH(int, key);
        QFETCH(QPoint, offset);
        THarness h([](TProject& p) {
            ThreeDirections(p);
            // A 40 by 40 object against the right and bottom edges.
            p.Scheme().InsertTemplate(kVehicleRow, 5)->MoveBy(150, 150);  // 160..200
        });
        h.Focus({kVehicleRow, 0});
        h.Canvas().setFocus();
        QTest::keySequence(&h.Canvas(), QKeySequence(key));
        QCOMPARE(h.Group(kVehicleRow).Count(), 2);
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(1))),
                 Shifted(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), offset));
        QCOMPARE(h.Steps(), 1);
        // The copy is item 1 and takes the focus.
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 1}));
    }

    void arrowKeyNudgesOfOneObjectAreOneStep() {
        THarness h;
        h.Focus({kVehicleRow, 1});
        h.Canvas().setFocus();
        const QList<QPoint> before = Corners(*Trajectory(h.Group(kVehicleRow).Items(1)));
        // Four nudges of one object make one step, with a total shift of 1 right and 3 down.
        for (int i = 0; i < 3; ++i) QTest::keyClick(&h.Canvas(), Qt::Key_Down);
        QTest::keyClick(&h.Canvas(), Qt::Key_Right);
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(1))),
                 Shifted(before, QPoint(1, 3)));
        QCOMPARE(h.Steps(), 1);
        // The step's text names the row, 1Т, and the object's number, #2.
        QCOMPARE(h.document.UndoStack().text(0),
                 QStringLiteral("перемещение: 1Т, траектория #2"));
        // Another object's nudge is a step of its own.
        h.Focus({kVehicleRow, 0});
        h.Canvas().setFocus();
        QTest::keyClick(&h.Canvas(), Qt::Key_Right);
        QCOMPARE(h.Steps(), 2);
        h.document.Undo();
        h.document.Undo();
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(1))), before);
    }

    // The same project at zoom 1 and 3: a drag of the same plan distance stores the same
    // coordinates, and a click picks the object under it.
    void theCanvasZoomKeepsPlanCoordinates_data() {
        QTest::addColumn<int>("zoom");
        QTest::newRow("x1") << 1;
        QTest::newRow("x3") << 3;
    }
    void theCanvasZoomKeepsPlanCoordinates() {
        QFETCH(int, zoom);
        THarness h;
        // The window sized for a zoom makes the form pick that zoom. The canvas is then 204 × zoom
        // pixels square.
        h.form->resize(ZoomedWindow(zoom));
        QCOMPARE(h.form->Zoom(), zoom);
        QCOMPARE(h.Canvas().size(), QSize(204 * zoom, 204 * zoom));
        // Zooming alone must not change the project.
        const QByteArray unchanged = ProjectFile::Write(h.Project());
        h.Focus({kVehicleRow, 0});
        const QList<QPoint> first = Corners(*Trajectory(h.Group(kVehicleRow).Items(0)));
        const QList<QPoint> second = Corners(*Trajectory(h.Group(kVehicleRow).Items(1)));
        // Handles keep their screen size: 6 pixels at every zoom.
        const auto* shown = Trajectory(h.Canvas().Selected());
        // Handle 4 is 6 pixels wide at every zoom, while the selected copy's bounds scale:
        // template 1 runs 130 pixels high, times the zoom.
        QCOMPARE(shown->Points().Handle(4).Width(), 6);
        QCOMPARE(shown->Points().Bounds().Height(), 130 * zoom);
        QCOMPARE(ProjectFile::Write(h.Project()), unchanged);
        TqmCRScheme& canvas = h.Canvas();
        // Screen points are the plan points times the zoom. The path goes via y = 85 and back to
        // 80, so the net shift is (20, 0) in plan pixels.
        Press(canvas, QPoint(10, 80) * zoom);
        Drag(canvas, QPoint(20, 85) * zoom);
        Drag(canvas, QPoint(30, 80) * zoom);
        Release(canvas, QPoint(30, 80) * zoom);
        // The stored corners move by exactly 20 at both zooms, and the other trajectory stays.
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), Shifted(first, {20, 0}));
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(1))), second);
        QCOMPARE(h.Steps(), 1);
        // An arrow key moves by one stored pixel at any zoom.
        QCoreApplication::processEvents();
        QTest::keyClick(&canvas, Qt::Key_Right);
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), Shifted(first, {21, 0}));
        QCOMPARE(h.Steps(), 2);
        // Template 2 runs along y = 10.
        QTest::mouseClick(&canvas, Qt::LeftButton, {}, QPoint(100, 10) * zoom);
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 1}));
    }

    void ctrlWheelChoosesTheZoom() {
        THarness h;
        QCOMPARE(h.form->Zoom(), 1);
        QCOMPARE(h.form->ZoomButton()->text(), QStringLiteral("×1"));
        const QPoint empty(180, 180);
        // One wheel step up (DefaultDeltasPerStep) with Ctrl held, over an empty spot.
        QWheelEvent wheel(QPointF(empty), h.Canvas().mapToGlobal(QPointF(empty)), {},
                          {0, QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&h.Canvas(), &wheel);
        // The wheel step takes the zoom from 1 to 2 and resizes the window to match. The objects
        // stay the same.
        QCOMPARE(h.form->Zoom(), 2);
        QCOMPARE(h.form->size(), ZoomedWindow(2));
        QCOMPARE(h.form->ZoomButton()->text(), QStringLiteral("×2"));
        QCOMPARE(h.Canvas().Count(), 7);
        // The zoom menu's first item goes back to zoom 1 and the first size.
        h.form->ZoomButton()->menu()->actions().at(0)->trigger();
        QCOMPARE(h.form->Zoom(), 1);
        QCOMPARE(h.form->size(), QSize(515, 208));
    }

    // The window opens at its first size, centred and whole on the screen, and keeps the size
    // the user gave it.
    void theWindowKeepsItsSize() {
        // A document of its own, with an empty project, and a size store held in memory.
        TWorkspace workspace(SampleModels(), 3);
        TProjectDocument document(workspace);
        TFakeDialogs dialogs;
        TMemorySizes sizes;
        {
            // Inside a block, so this form is gone before the second one opens.
            TSchemeForm form(document, dialogs, &sizes);
            form.show();
            QCOMPARE(form.size(), QSize(515, 208));
            const QRect available = form.screen()->availableGeometry();
            QVERIFY(available.contains(form.frameGeometry()));
            // Centred on the screen to within 2 pixels.
            QVERIFY((form.frameGeometry().center() - available.center()).manhattanLength() <= 2);
            form.resize(700, 450);
            form.hide();
        }
        // The size the user gave is stored under "SchemeForm".
        QCOMPARE(sizes.sizes.value(QStringLiteral("SchemeForm")), QSize(700, 450));
        TSchemeForm again(document, dialogs, &sizes);
        // A new form opens at the stored size.
        QCOMPARE(again.size(), QSize(700, 450));
        // Hidden with the editor folded away, it keeps the size it has with the editor.
        again.show();
        // Hiding the window with the editor folded must not store the smaller folded size.
        again.actSchemeEditExecute();
        again.hide();
        QCOMPARE(sizes.sizes.value(QStringLiteral("SchemeForm")), QSize(700, 450));
    }

    void aCanvasGestureIsOneStep() {
        THarness h;
        h.Focus({kVehicleRow, 0});
        TqmCRScheme& canvas = h.Canvas();
        const QList<QPoint> before = Corners(*Trajectory(h.Group(kVehicleRow).Items(0)));
        // Drag the line of template 1 (x = 10) 20 pixels to the right.
        canvas.SchemeMouseDown(qm::TMouseButton::mbLeft, qm::ssLeft, 10, 80);
        canvas.SchemeMouseMove(qm::ssLeft, 20, 80);
        canvas.SchemeMouseMove(qm::ssLeft, 30, 80);
        canvas.SchemeMouseUp(qm::TMouseButton::mbLeft, 0, 30, 80);
        QList<QPoint> after;
        for (const QPoint& p : before) after.append(p + QPoint(20, 0));
        QCOMPARE(Corners(*Trajectory(h.Group(kVehicleRow).Items(0))), after);
        QCOMPARE(h.Steps(), 1);
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 0}));
        // A Ctrl-drag leaves a copy, filed under the focused row.
        canvas.SchemeMouseDown(qm::TMouseButton::mbLeft, qm::ssLeft, 30, 80);
        // Ctrl during the move makes it a copying drag. The copy goes into the focused row as item
        // 2, is focused, and adds an eighth canvas object.
        canvas.SchemeMouseMove(qm::ssLeft | qm::ssCtrl, 40, 80);
        canvas.SchemeMouseUp(qm::TMouseButton::mbLeft, 0, 40, 80);
        QCOMPARE(h.Group(kVehicleRow).Count(), 3);
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 2}));
        QCOMPARE(h.Steps(), 2);
        QCOMPARE(h.Canvas().Count(), 8);
    }

    // The point commands change the canvas's copy in place; the project follows in one step and
    // the focus stays on the selected point, wherever it now stands.
    void pointCommandsAreOneStepEach_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("focusedPoint");
        // The key is combined with Ctrl+Shift, matching the int that QKeySequence takes.
        const int ctrlShift = int(Qt::CTRL | Qt::SHIFT);
        // The template has three points: inserting makes 4, deleting makes 2, and reversing or
        // flipping keeps 3. The focus ends on point 1 in every case.
        QTest::newRow("insert a point") << (ctrlShift | Qt::Key_Insert) << 4 << 1;
        QTest::newRow("delete a point") << (ctrlShift | Qt::Key_Delete) << 2 << 1;
        QTest::newRow("reverse") << int(Qt::Key_F5) << 3 << 1;
        QTest::newRow("flip vertically") << int(Qt::Key_PageUp) << 3 << 1;
        QTest::newRow("flip horizontally") << int(Qt::Key_PageDown) << 3 << 1;
    }
    void pointCommandsAreOneStepEach() {
        QFETCH(int, key);
        QFETCH(int, points);
        QFETCH(int, focusedPoint);
        THarness h;
        h.Focus({kTramRow, 0, 1});  // the corner of a three-point template
        const QList<QPoint> before = Corners(*Trajectory(h.Group(kTramRow).Items(0)));
        h.Canvas().setFocus();
        // Sent to the form, whose actions own the short-cuts.
        QTest::keySequence(h.form.get(), QKeySequence(key));
        TqmArrow* arrow = Trajectory(h.Group(kTramRow).Items(0));
        QCOMPARE(arrow->Points().Count(), points);
        QVERIFY(Corners(*arrow) != before);
        // The canvas's copy was changed first; the project's object must now hold the same
        // corners.
        QCOMPARE(Corners(*Trajectory(h.Canvas().Selected())), Corners(*arrow));
        QCOMPARE(h.Focused(), TTreePath({kTramRow, 0, focusedPoint}));
        QCOMPARE(h.Steps(), 1);
        // In-place changes add no copies to the canvas.
        QCOMPARE(h.Canvas().Count(), 7);
    }

    void theCanvasMenuShowsOnlyWhatApplies() {
        THarness h;
        h.Focus({kWalkmanRow, 0});  // the label
        h.form->SchemePopupPopup();
        // A label gets only these four items.
        QCOMPARE(VisibleItems(h.form->SchemePopup()),
                 QStringList({QStringLiteral("На передний план"), QStringLiteral("На задний план"),
                              QStringLiteral("Удалить объект"), QStringLiteral("Вставить копию")}));
        h.Focus({kVehicleRow, 0, 0});
        h.form->SchemePopupPopup();
        // A two-point trajectory shows 8 items, but not "delete point", since it cannot lose a
        // point.
        QCOMPARE(VisibleItems(h.form->SchemePopup()).size(), 8);  // a two-point trajectory
        QVERIFY(!h.Action("actDeletePoint")->isVisible());
    }

    void theWindowMenuReadsTheCurrentHints() {
        THarness h;
        // Folding and unfolding the editor must keep the window's right edge where it is.
        const int right = h.form->geometry().right();
        // The window menu is built on each popup, so the first item's text follows whether the
        // editor is shown.
        h.form->PopupSchemePopup();
        QStringList items = VisibleItems(h.form->PopupScheme());
        QCOMPARE(items.first(), QStringLiteral("Скрыть редактор"));
        QCOMPARE(items.at(2), QStringLiteral("Очичтить план перекрестка"));
        h.Action("actSchemeEdit")->trigger();
        QVERIFY(h.form->EditorHidden());
        QVERIFY(!h.form->EditorPanel()->isVisible());
        QCOMPARE(h.form->geometry().right(), right);
        h.form->PopupSchemePopup();
        QCOMPARE(VisibleItems(h.form->PopupScheme()).first(), QStringLiteral("Показать редактор"));
        h.Action("actSchemeEdit")->trigger();
        QVERIFY(h.form->EditorPanel()->isVisible());
        QCOMPARE(h.form->geometry().right(), right);
        // Unfolded again, the window returns to its first size, which is also its minimum.
        QCOMPARE(h.form->size(), QSize(515, 208));
        QCOMPARE(h.form->minimumSize(), QSize(515, 208));
        // This action hides the whole window.
        h.Action("actHideScheme")->trigger();
        QVERIFY(!h.form->isVisible());
    }

    void aPlanIsLoadedAndCleared() {
        THarness h;
        QTemporaryDir dir;
        const QString jpeg = dir.filePath(QStringLiteral("plan.jpg"));
        QImage picture(300, 300, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        QVERIFY(picture.save(jpeg, "JPG"));
        // The fake dialog answers the open-file question with this picture.
        h.dialogs.openAnswers = {jpeg};
        h.Action("actLoadScheme")->trigger();
        QCOMPARE(h.dialogs.openSpecs.last().Title, QStringLiteral("Загрузить план перекрестка"));
        QVERIFY(h.Project().Scheme().HasPlan());
        // The 300 by 300 picture is shown at 200 by 200. Loading it is one step.
        QCOMPARE(h.Canvas().Bkgnd().size(), QSize(200, 200));
        QCOMPARE(h.Steps(), 1);
        QVERIFY(h.dialogs.yesNoQuestions.isEmpty());  // a square picture raises no question
        // A file that is no picture is reported and changes nothing.
        const QString text = dir.filePath(QStringLiteral("plan.txt"));
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("no picture");
        file.close();
        // The plan's bytes, so a failed load can be shown to leave them as they were.
        const QByteArray plan = h.Project().Scheme().PlanPicture();
        h.dialogs.openAnswers = {text};
        h.Action("actLoadScheme")->trigger();
        // A file that is not a picture gives one error and makes no step. The two steps counted
        // below are the first load and the clearing.
        QCOMPARE(h.dialogs.errors.size(), 1);
        QCOMPARE(h.Project().Scheme().PlanPicture(), plan);
        // Clearing removes the plan and the canvas background, as one step.
        h.Action("actClearScheme")->trigger();
        QVERIFY(!h.Project().Scheme().HasPlan());
        QVERIFY(h.Canvas().Bkgnd().isNull());
        QCOMPARE(h.Steps(), 2);
    }

    // A picture that is not square keeps its proportions on the canvas colour, unless the user
    // would rather have it stretched.
    void aWidePlanKeepsItsProportionsUnlessStretched_data() {
        QTest::addColumn<bool>("keep");
        QTest::newRow("kept") << true;
        QTest::newRow("stretched") << false;
    }
    void aWidePlanKeepsItsProportionsUnlessStretched() {
        QFETCH(bool, keep);
        THarness h;
        QTemporaryDir dir;
        const QString png = dir.filePath(QStringLiteral("wide.png"));
        QImage picture(300, 150, QImage::Format_RGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(png, "PNG"));
        h.dialogs.openAnswers = {png};
        // The answer to the one yes/no question asked for a picture that is not square.
        h.dialogs.yesNoAnswer = keep;
        h.Action("actLoadScheme")->trigger();
        QCOMPARE(h.dialogs.yesNoQuestions.size(), 1);
        const QImage plan = h.Canvas().Bkgnd().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(plan.size(), QSize(200, 200));
        // The centre is red either way.
        QCOMPARE(plan.pixel(100, 100), qRgb(255, 0, 0));
        // Kept in proportion, the 300 by 150 picture fills 200 by 100, so y = 10 shows the canvas
        // colour (240, 240, 240). Stretched, it is red.
        QCOMPARE(plan.pixel(100, 10), keep ? qRgb(240, 240, 240) : qRgb(255, 0, 0));
        QCOMPARE(h.Steps(), 1);
    }

    void theLabelItemShowsTheFocusedRow() {
        THarness h;
        h.Focus({kWalkmanRow});
        // Opens the curves popup for the focused row, which draws the label item for that row. The
        // popup is then hidden.
        h.Action("actPlusCurve")->trigger();
        h.form->PopupCurves()->hide();
        const QImage shown =
            h.form->CurveItem(SchemeTemplates::kLabelTag)->icon().pixmap(32, 32).toImage();
        // The label item's icon shows the focused row's name, not another row's.
        QCOMPARE(shown, SchemeLabelPicture(QStringLiteral("3П"), 32).toImage());
        QVERIFY(shown != SchemeLabelPicture(QStringLiteral("1Т"), 32).toImage());
    }

    void undoKeepsTheFocusWhereItStillExists() {
        THarness h;
        h.Focus({kVehicleRow, 1});
        // Deleting the second trajectory moves the focus to the one left.
        h.Action("actMinusCurve")->trigger();
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 0}));
        h.Focus({kVehicleRow, 0, 1});
        // The undo brings back the deleted object. The focused point still exists, so the focus
        // stays on it and the canvas keeps a selection.
        h.document.Undo();
        QCOMPARE(h.Focused(), TTreePath({kVehicleRow, 0, 1}));
        QCOMPARE(h.Canvas().Count(), 7);
        QVERIFY(h.Canvas().Selected());
    }
};

// Builds the application and runs each private slot, using a _data slot for the rows of the slot
// of the same name.
QTEST_MAIN(SchemeFormTest)
#include "SchemeFormTest.moc"
