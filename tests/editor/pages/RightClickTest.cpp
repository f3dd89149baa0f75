// A right click is for the context menu: on every grid and tree of every page it may choose a
// cell but never change the project, open an editor or leave a step to undo.
#include "MainFormHarness.h"
#include "RandomProject.h"
#include "controls/CellEditorHost.h"
#include "controls/DrawGrid.h"
#include "editor/document/EditorPages.h"
#include "projectfile/ProjectFile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QtTest>

namespace {

// The points a person could right-click: the centre of every cell a grid shows, of every
// item a tree shows.
QList<QPoint> CellCentres(QAbstractScrollArea* view) {
    QList<QPoint> points;
    if (auto* grid = qobject_cast<TDrawGrid*>(view)) {
        for (int row = 0; row < grid->RowCount(); ++row)
            for (int col = 0; col < grid->ColCount(); ++col) {
                const QRect cell = grid->CellRect(col, row);
                if (!cell.isEmpty()) points << cell.center();
            }
    } else if (auto* tree = qobject_cast<QAbstractItemView*>(view)) {
        QAbstractItemModel* model = tree->model();
        QList<QModelIndex> parents{QModelIndex()};
        while (!parents.isEmpty()) {
            const QModelIndex parent = parents.takeFirst();
            for (int row = 0; row < model->rowCount(parent); ++row)
                for (int col = 0; col < model->columnCount(parent); ++col) {
                    const QModelIndex index = model->index(row, col, parent);
                    const QRect rect = tree->visualRect(index);
                    if (!rect.isEmpty()) points << rect.center();
                    if (col == 0) parents << index;
                }
        }
    }
    return points;
}

// Presses and releases the right button, then asks for the context menu as the window
// system does, and closes whatever menu that opened.
void RightClick(QWidget* viewport, QPoint at) {
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &menu);
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
}

}  // namespace

class RightClickTest : public QObject {
    Q_OBJECT

private slots:
    void aRightClickChangesNothing_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<uint>("seed");
        for (const uint seed : {3u, 11u})
            for (int page = tsControllers; page <= tsTProms; ++page)
                QTest::addRow("page %d, project %u", page, seed) << page << seed;
    }

    void aRightClickChangesNothing() {
        QFETCH(int, page);
        QFETCH(uint, seed);
        TMainFormHarness h;
        h.form->resize(1200, 800);
        h.form->show();
        QVERIFY(QTest::qWaitForWindowExposed(h.form.get()));
        h.Show([seed](TProject& p) { BuildRandomProject(p, seed); }, TPageIndex(page));
        TEditorPage* shown = h.form->Page(page);
        if (!shown || !shown->isVisible()) QSKIP("the page is switched off in this project");
        const QByteArray before = ProjectFile::Write(h.Project());

        int clicks = 0;
        for (QAbstractScrollArea* view : shown->findChildren<QAbstractScrollArea*>()) {
            if (!view->isVisible()) continue;
            // A point is taken again after each click: choosing a cell may refit the grid.
            const int count = CellCentres(view).size();
            for (int at = 0; at < count; ++at) {
                const QList<QPoint> points = CellCentres(view);
                if (at >= points.size()) break;
                RightClick(view->viewport(), points[at]);
                ++clicks;
                QVERIFY2(!h.form->CellEditors().Editor(),
                         qPrintable(QStringLiteral("an editor opened at %1, %2 of %3")
                                        .arg(points[at].x())
                                        .arg(points[at].y())
                                        .arg(view->objectName())));
                QCOMPARE(h.form->Document().UndoStack().count(), 0);
            }
        }
        QVERIFY(clicks > 0);
        QVERIFY(ProjectFile::Write(h.Project()) == before);
        QVERIFY(!h.form->Document().Modified());
    }
};

QTEST_MAIN(RightClickTest)
#include "RightClickTest.moc"
