/*
 * Drives the cycle diagram window over the worked example of two phases with a 32-second Tmin
 * cycle. Before each test, `init` builds a fresh project, and each form reads that project through
 * a callback that dereferences project_ on every call, so replacing the project is seen by the
 * next Refresh. The window keeps showing the timeline it last built until Refresh is called;
 * Refresh re-reads cycles and lists and keeps the chosen cycle while it still exists. Window sizes
 * go to an in-memory store, so a test can seed a size and read back what the form saved on close.
 */
#include "editor/DiagramForm.h"
#include "editor/DiagramView.h"
#include "editor/WindowSizeStore.h"
#include "model/Project.h"

#include "ProjectFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QSignalSpy>
#include <QtTest>

#include "diagram/DiagramPainter.h"

namespace {

class MemorySizes : public TWindowSizeStore {
public:
    // A window with no saved size gets a default-constructed, invalid QSize.
    QSize Size(const QString& window) const override { return sizes.value(window); }
    void SetSize(const QString& window, const QSize& size) override { sizes[window] = size; }

    QHash<QString, QSize> sizes;
};

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

// The middle of the bar of a row in a second of the cycle.
QPoint BarPoint(const TDiagramView& view, int row, int second) {
    // A painter built over the view's timeline places bars as the view does, so clicks and tooltip
    // points land on the intended bar.
    return TDiagramPainter(view.Timeline()).BarRect(row, {second, 1, 0}).center();
}

}  // namespace

// The window over the worked example of intermediate tacts (P1 and P2 of Tmin 10, 32 s).
class DiagramFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TProject> project_;
    WorkedExample example_{};
    MemorySizes sizes_;

    // The callback is called again at each read, so the form always sees whatever project_ holds
    // at that moment.
    std::unique_ptr<TDiagramForm> MakeForm() {
        return std::make_unique<TDiagramForm>([this]() -> const TProject& { return *project_; },
                                              sizes_);
    }

private slots:
    // Runs before each test, so edits made by one test never reach the next.
    void init() {
        project_ = std::make_unique<TProject>();
        example_ = BuildWorkedExample(*project_);
        sizes_.sizes.clear();
    }

    void ShowsTheCycleWithTooltipsOnBars() {
        const auto form = MakeForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Диаграмма цикла"));
        QVERIFY(form->isWindow());
        QCOMPARE(Items(*form->CycleChooser()), QStringList{"Tmin"});
        QCOMPARE(Items(*form->ListChooser()), (QStringList{"Рабочие фазы", "ТВП1", "ТВП2"}));
        const TDiagramView& view = *form->View();
        QCOMPARE(view.Timeline().TotalSeconds(), 32);
        // A tooltip gives the row name, the state, the seconds the run covers and its length:
        // flashing green at second 11 is the run from 10 to 13, which lasts 3 s.
        QCOMPARE(view.ToolTipAt(BarPoint(view, 0, 11)),
                 QStringLiteral("1Т — Зеленый мигающий\nс 10 до 13 с, 3 с"));
        QCOMPARE(view.ToolTipAt(BarPoint(view, 1, 15)),
                 QStringLiteral("2Т — Красный с желтым\nс 14 до 16 с, 2 с"));
        // The window's top-left corner is outside every row, so no tooltip is shown.
        QCOMPARE(view.ToolTipAt(QPoint(2, 2)), QString());
    }

    void ClickingARowReportsIt() {
        const auto form = MakeForm();
        form->show();
        QSignalSpy clicked(form.get(), &TDiagramForm::RowClicked);
        TDiagramView* view = form->View();
        QTest::mouseClick(view, Qt::LeftButton, {}, BarPoint(*view, 1, 3));
        QTest::mouseClick(view, Qt::LeftButton, {},
                          TDiagramPainter(view->Timeline()).RowRect(0).topLeft() + QPoint(2, 2));
        // A click outside all rows emits nothing, which is why only two signals are counted.
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked[0][0].toInt(), 1);
        QCOMPARE(clicked[1][0].toInt(), 0);
    }

    void RefreshFollowsEditsAndKeepsTheChoice() {
        const auto form = MakeForm();
        project_->NewCycle()->SetName("Утро");
        example_.p1->SetDuration(0, 15);
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 32);  // not read until told
        form->Refresh();
        QCOMPARE(Items(*form->CycleChooser()), (QStringList{"Tmin", "Утро"}));
        form->CycleChooser()->setCurrentIndex(1);
        // The new cycle uses phase durations instead of Tmin, so the 15 s given to the first phase
        // adds 5 to the 32 s Tmin cycle.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 37);

        example_.p2->SetTmin(12);
        project_->NewCycle()->SetName("Вечер");
        form->Refresh();
        QCOMPARE(form->CycleChooser()->currentIndex(), 1);
        QCOMPARE(Items(*form->CycleChooser()), (QStringList{"Tmin", "Утро", "Вечер"}));
        // The chosen cycle is kept by its index, and the second phase's Tmin of 12 adds 2 s to it:
        // 37 + 2 = 39.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 39);

        // The chosen cycle deleted: back to Tmin.
        QVERIFY(project_->DeleteCycle(1));
        QVERIFY(project_->DeleteCycle(0));
        form->Refresh();
        QCOMPARE(Items(*form->CycleChooser()), QStringList{"Tmin"});
        // With the chosen cycle gone, the window falls back to Tmin, now 32 + 2 = 34 because of
        // the raised Tmin.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 34);

        // A project replaced under the window.
        project_ = std::make_unique<TProject>();
        form->Refresh();
        QCOMPARE(form->View()->Timeline().Rows().size(), 0u);
        // An empty project gives no rows and a cycle of one second, not zero.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 1);
    }

    void ChoosesACallList() {
        const auto form = MakeForm();
        form->ListChooser()->setCurrentIndex(1);
        // End copies of P2 and P1: the same cycle entered from the last phase.
        const TCycleTimeline& timeline = form->View()->Timeline();
        // The second list item is the first call list, whose timeline starts from the second
        // phase.
        QCOMPARE(timeline.Intervals().front().Title, QStringLiteral("Ф2"));
        QCOMPARE(timeline.TotalSeconds(), 32);
    }

    void KeepsItsSize() {
        sizes_.sizes["DiagramForm"] = QSize(640, 360);
        auto form = MakeForm();
        // The saved size is applied when the form is built, before it is shown.
        QCOMPARE(form->size(), QSize(640, 360));
        form->show();
        form->resize(700, 400);
        form->close();
        // Closing the window writes its current size back under the same key.
        QCOMPARE(sizes_.sizes["DiagramForm"], QSize(700, 400));
    }
};

QTEST_MAIN(DiagramFormTest)
#include "DiagramFormTest.moc"
