#include "controls/OwnerDrawTree.h"

#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <memory>

#include "ControlsTestSupport.h"
#include "controls/CellEditorHost.h"

namespace {

// Plans with entries, as lists of counts: the tree must ask for them, never copy them.
class TPlansSource : public TTreeSource {
public:
    int ChildCount(const TTreePath& parent) const override {
        if (parent.isEmpty()) return int(entries.size());
        if (parent.size() == 1) return entries.at(parent.first());
        return 0;
    }
    void PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int column,
                   bool focused) const override {
        painted.append({node, column});
        painter.fillRect(rect, focused ? Qt::yellow : Qt::white);
    }

    QList<int> entries{2, 3};
    mutable QList<QPair<TTreePath, int>> painted;
};

}  // namespace

class OwnerDrawTreeTest : public QObject {
    Q_OBJECT

private slots:
    void nodesAreNamedByTheirPositionsAndAskedForAnew() {
        TPlansSource source;
        TOwnerDrawTree tree(source, {"План", "Цикл"});
        TTreeModel& model = tree.Model();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.columnCount(), 2);
        const QModelIndex entry = model.IndexOf({1, 2});
        QVERIFY(entry.isValid());
        QCOMPARE(model.PathOf(entry), (TTreePath{1, 2}));
        QCOMPARE(model.PathOf(model.parent(entry)), TTreePath{1});
        QVERIFY(!model.IndexOf({1, 3}).isValid());
        QCOMPARE(model.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Цикл");

        source.entries = {2, 3, 1};
        tree.Refresh();
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.rowCount(model.IndexOf({2})), 1);
    }

    // A window that is the source of its own tree goes before the tree does: from then on the
    // tree asks nothing of it and shows nothing.
    void aSourceThatGoesFirstIsAskedNothingMore() {
        auto source = std::make_unique<TPlansSource>();
        TOwnerDrawTree tree(*source, {"План", "Цикл"});
        tree.expandAll();
        ShowSized(tree, 300, 200);
        tree.viewport()->grab();
        QVERIFY(!source->painted.isEmpty());
        source.reset();
        QCOMPARE(tree.Model().Source(), nullptr);
        QCOMPARE(tree.Model().rowCount(), 0);
        QVERIFY(!tree.Model().IndexOf({0}).isValid());
        tree.viewport()->grab();  // paints nothing of the source, which would be a crash
    }

    void everyCellIsPaintedByTheSourceAndTheFocusedNodeKnowsIt() {
        TPlansSource source;
        TOwnerDrawTree tree(source, {"План", "Цикл"});
        tree.expandAll();
        tree.SetFocusedPath({0, 1});
        ShowSized(tree, 300, 200);
        source.painted.clear();
        const QImage image = tree.viewport()->grab().toImage();
        QVERIFY(source.painted.contains(qMakePair(TTreePath{1, 2}, 1)));
        QVERIFY(source.painted.contains(qMakePair(TTreePath{0}, 0)));
        // No selection highlight of the view's own over the focused node's cell.
        const QRect focused = tree.visualRect(tree.Model().IndexOf({0, 1}));
        QCOMPARE(QColor(image.pixel(focused.center())), QColor(Qt::yellow));
    }

    void refreshingKeepsTheFocusWhereItsPathStillExists() {
        TPlansSource source;
        TOwnerDrawTree tree(source, {"План"});
        tree.expandAll();
        tree.SetFocusedPath({1, 2});
        source.entries = {2, 3};
        tree.Refresh();
        QCOMPARE(tree.FocusedPath(), (TTreePath{1, 2}));
        QVERIFY(tree.isExpanded(tree.Model().IndexOf({1})));

        source.entries = {2, 1};  // the focused entry is gone: its plan takes the focus
        tree.Refresh();
        QCOMPARE(tree.FocusedPath(), TTreePath{1});
        source.entries = {2};
        tree.Refresh();
        QCOMPARE(tree.FocusedPath(), TTreePath{});
    }

    void aRightClickFocusesTheNodeUnderIt() {
        TPlansSource source;
        TOwnerDrawTree tree(source, {"План"});
        tree.expandAll();
        ShowSized(tree, 300, 200);
        QSignalSpy focus(&tree, &TOwnerDrawTree::FocusChanged);
        const QRect cell = tree.visualRect(tree.Model().IndexOf({1, 0}));
        QTest::mouseClick(tree.viewport(), Qt::RightButton, {}, cell.center());
        QCOMPARE(tree.FocusedPath(), (TTreePath{1, 0}));
        QCOMPARE(focus.count(), 1);
        QCOMPARE(focus.at(0).at(0).value<TTreePath>(), (TTreePath{1, 0}));
    }

    // Collapsing the plan of the focused entry closes the entry's open editor and focuses the
    // plan; collapsing another plan changes nothing.
    void collapsingTheFocusedNodesParentClosesTheEditorAndFocusesIt() {
        TPlansSource source;
        TOwnerDrawTree tree(source, {"План"});
        TCellEditorHost editors;
        tree.SetCellEditors(&editors);
        tree.expandAll();
        ShowSized(tree, 300, 200);
        tree.SetFocusedPath({1, 1});
        editors.Open(new QLineEdit(tree.viewport()), tree.visualRect(tree.currentIndex()), 7);
        QVERIFY(editors.IsOpen(7));

        tree.collapse(tree.Model().IndexOf({0}));
        QVERIFY(editors.IsOpen(7));
        QCOMPARE(tree.FocusedPath(), (TTreePath{1, 1}));

        tree.collapse(tree.Model().IndexOf({1}));
        QVERIFY(!editors.IsOpen(7));
        QCOMPARE(tree.FocusedPath(), TTreePath{1});
    }
};

QTEST_MAIN(OwnerDrawTreeTest)
#include "OwnerDrawTreeTest.moc"
