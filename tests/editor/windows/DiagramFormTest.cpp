/*
 * Tests the cycle diagram window built over the worked example. The form reads its project through
 * a callback only when it is built or refreshed, and keeps the chosen cycle across refreshes. It
 * reports and frames clicked rows, and scrolls its bars while the headers and row names stay put.
 * It stores its size through a window size store and exports to SUMO through fake dialogs. Qt Test
 * runs init before every slot, so each test starts with a new project, a fresh example, an empty
 * size store and new fake dialogs. Pixel and position checks compare the view against a
 * TDiagramPainter run on the view's own timeline.
 */
#include "editor/windows/DiagramForm.h"

#include "FakeDialogs.h"
#include "editor/windows/DiagramView.h"
#include "editor/windows/SumoExportDialog.h"
#include "editor/common/WindowSizeStore.h"
#include "model/Project.h"

#include "ProjectFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "diagram/DiagramPainter.h"

namespace {

// Keeps window sizes in a hash so a test can preset the size a form opens at and read back the
// size it saved. A window with no entry gets a default-constructed, invalid QSize from value().
class MemorySizes : public TWindowSizeStore {
public:
    QSize Size(const QString& window) const override { return sizes.value(window); }
    void SetSize(const QString& window, const QSize& size) override { sizes[window] = size; }

    QHash<QString, QSize> sizes;
};

// Returns the combo's item texts in index order so they can be compared with a whole list at once.
QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i) items << box.itemText(i);
    return items;
}

// The middle of the bar of a row in a second of the cycle.
QPoint BarPoint(const TDiagramView& view, int row, int second) {
    // The painter lays out the view's own timeline, so this point falls on the same bar the view
    // drew.
    return TDiagramPainter(view.Timeline()).BarRect(row, {second, 1, 0}).center();
}

}  // namespace

// The window over the worked example of intermediate tacts (P1 and P2 of Tmin 10, 32 s).
class DiagramFormTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TProject> project_;
    // Holds what BuildWorkedExample returned, including the phase pointers the tests edit; init
    // rebuilds it with every new project.
    WorkedExample example_{};
    MemorySizes sizes_;

    TFakeDialogs dialogs_;

    // The form gets a callback rather than the project, and project_ is dereferenced only when the
    // callback runs. A project replaced between refreshes is therefore the one read next.
    std::unique_ptr<TDiagramForm> MakeForm() {
        return std::make_unique<TDiagramForm>([this]() -> const TProject& { return *project_; },
                                              sizes_, dialogs_);
    }

    // Returns empty bytes when the file cannot be opened, so a missing export fails the contains
    // checks instead of stopping the test.
    QByteArray Written(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init() {
        project_ = std::make_unique<TProject>();
        example_ = BuildWorkedExample(*project_);
        sizes_.sizes.clear();
        dialogs_ = TFakeDialogs();
    }

    void ShowsTheCycleWithTooltipsOnBars() {
        const auto form = MakeForm();
        QCOMPARE(form->windowTitle(), QStringLiteral("Диаграмма цикла"));
        QVERIFY(form->isWindow());
        QCOMPARE(Items(*form->CycleChooser()), QStringList{"Tmin"});
        QCOMPARE(Items(*form->ListChooser()), (QStringList{"Рабочие фазы", "ТВП1", "ТВП2"}));
        const TDiagramView& view = *form->View();
        QCOMPARE(view.Timeline().TotalSeconds(), 32);
        // Second 11 lies in row 0's interval from 10 to 13, and second 15 in row 1's interval from
        // 14 to 16. Point (2, 2) is in the corner where there is no bar, so its tooltip is empty.
        QCOMPARE(view.ToolTipAt(BarPoint(view, 0, 11)),
                 QStringLiteral("1Т — Зеленый мигающий\nс 10 до 13 с, 3 с"));
        QCOMPARE(view.ToolTipAt(BarPoint(view, 1, 15)),
                 QStringLiteral("2Т — Красный с желтым\nс 14 до 16 с, 2 с"));
        QCOMPARE(view.ToolTipAt(QPoint(2, 2)), QString());
    }

    void ClickingARowReportsIt() {
        const auto form = MakeForm();
        form->show();
        QSignalSpy clicked(form.get(), &TDiagramForm::RowClicked);
        TDiagramView* view = form->View();
        QWidget* shown = view->viewport();
        // There are three clicks: a bar of row 1, just inside row 0's top-left corner, and the
        // diagram's corner. Only the first two are on rows, so there are two signals, for rows 1
        // and then 0.
        QTest::mouseClick(shown, Qt::LeftButton, {}, BarPoint(*view, 1, 3));
        QTest::mouseClick(shown, Qt::LeftButton, {},
                          TDiagramPainter(view->Timeline()).RowRect(0).topLeft() + QPoint(2, 2));
        QTest::mouseClick(shown, Qt::LeftButton, {}, QPoint(2, 2));
        QCOMPARE(clicked.count(), 2);
        QCOMPARE(clicked[0][0].toInt(), 1);
        QCOMPARE(clicked[1][0].toInt(), 0);

        // The row clicked last is framed; the pages may choose another.
        QCOMPARE(view->SelectedRow(), 0);
        // A row counts as framed when the pixel just inside its left edge, at its vertical middle,
        // has the palette's highlight colour.
        const QColor frame = view->palette().color(QPalette::Highlight);
        const auto framed = [&](int row) {
            const QRect rect = TDiagramPainter(view->Timeline()).RowRect(row);
            return view->viewport()->grab().toImage().pixelColor(rect.left() + 1,
                                                                 rect.center().y()) == frame;
        };
        QVERIFY(framed(0));
        QVERIFY(!framed(1));
        form->SetSelectedRow(1);
        QVERIFY(framed(1));
        QVERIFY(!framed(0));
        // A row that does not exist gives -1 rather than being kept.
        view->SetSelectedRow(7);
        QCOMPARE(view->SelectedRow(), -1);
    }

    void RefreshFollowsEditsAndKeepsTheChoice() {
        const auto form = MakeForm();
        project_->NewCycle()->SetName("Утро");
        example_.p1->SetDuration(0, 15);
        // The form does not watch the project; edits appear only after Refresh.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 32);  // not read until told
        form->Refresh();
        QCOMPARE(Items(*form->CycleChooser()), (QStringList{"Tmin", "Утро"}));
        form->CycleChooser()->setCurrentIndex(1);
        // After P1's duration is set, the second cycle chosen totals 37 s against Tmin's 32.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 37);

        example_.p2->SetTmin(12);
        project_->NewCycle()->SetName("Вечер");
        form->Refresh();
        // The choice stays at index 1 although a third cycle was added. Raising P2's Tmin from 10
        // to 12 adds 2 s, taking the total from 37 to 39.
        QCOMPARE(form->CycleChooser()->currentIndex(), 1);
        QCOMPARE(Items(*form->CycleChooser()), (QStringList{"Tmin", "Утро", "Вечер"}));
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 39);

        // The chosen cycle deleted: back to Tmin.
        QVERIFY(project_->DeleteCycle(1));
        QVERIFY(project_->DeleteCycle(0));
        form->Refresh();
        QCOMPARE(Items(*form->CycleChooser()), QStringList{"Tmin"});
        // The chooser falls back to Tmin, whose total is 32 plus the 2 s from P2's new Tmin, that
        // is 34.
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 34);

        // A project replaced under the window.
        project_ = std::make_unique<TProject>();
        form->Refresh();
        // An empty project yields no rows and a one-second timeline.
        QCOMPARE(form->View()->Timeline().Rows().size(), 0u);
        QCOMPARE(form->View()->Timeline().TotalSeconds(), 1);
    }

    void ChoosesACallList() {
        const auto form = MakeForm();
        // Index 1 is the first intermediate-tact list, "ТВП1".
        form->ListChooser()->setCurrentIndex(1);
        // End copies of P2 and P1: the same cycle entered from the last phase.
        const TCycleTimeline& timeline = form->View()->Timeline();
        QCOMPARE(timeline.Intervals().front().Title, QStringLiteral("Ф2"));
        QCOMPARE(timeline.TotalSeconds(), 32);
    }

    void HeadersAndNamesStayWhileScrolling() {
        // Ten more directions and a 120 s Tmin make the diagram larger than the 500×240 window
        // preset in the store, so both scrollbars get room to move.
        for (int i = 0; i < 10; ++i) project_->Directions().AddDirection(skWalkman);
        example_.p1->SetTmin(120);
        sizes_.sizes["DiagramForm"] = QSize(500, 240);
        const auto form = MakeForm();
        form->show();
        TDiagramView& view = *form->View();
        QVERIFY(view.verticalScrollBar()->maximum() > 0);
        QVERIFY(view.horizontalScrollBar()->maximum() > 0);
        view.horizontalScrollBar()->setValue(40);
        view.verticalScrollBar()->setValue(60);  // three rows

        // The reference is the whole diagram painted unscrolled into an image of the painter's
        // full size.
        const TDiagramPainter diagram(view.Timeline());
        QImage picture(diagram.Size(), QImage::Format_ARGB32);
        QPainter painter(&picture);
        diagram.Paint(painter);
        painter.end();
        const QImage shown =
            view.viewport()->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        // Corner, headers (scrolled sideways), names (scrolled up), bars (both): where each
        // viewport pixel comes from in the picture.
        const QPoint scrolled(40, 60);
        int compared = 0;
        // Every third pixel is checked in each direction. PicturePoint must leave the corner
        // unmoved, shift the headers only sideways, shift the names only vertically and shift the
        // bars both ways. Points outside the picture are skipped, and every other shown pixel must
        // equal its picture pixel.
        for (int y = 0; y < shown.height(); y += 3)
            for (int x = 0; x < shown.width(); x += 3) {
                const QPoint from = view.PicturePoint({x, y});
                QCOMPARE(from, QPoint(x < diagram.ChartLeft() ? x : x + scrolled.x(),
                                      y < diagram.RowsTop() ? y : y + scrolled.y()));
                if (!QRect(QPoint(0, 0), picture.size()).contains(from)) continue;
                QCOMPARE(shown.pixel(x, y), picture.pixel(from));
                ++compared;
            }
        QVERIFY(compared > 5000);
        // With three rows scrolled away, the first visible row under the headers is row 3; a point
        // in the headers is no row.
        QCOMPARE(view.RowAt({10, diagram.RowsTop() + 2}), 3);
        QCOMPARE(view.RowAt({10, diagram.RowsTop() - 2}), -1);
    }

    void KeepsItsSize() {
        // The stored size decides the opening size, and closing writes the current size back under
        // "DiagramForm".
        sizes_.sizes["DiagramForm"] = QSize(640, 360);
        auto form = MakeForm();
        QCOMPARE(form->size(), QSize(640, 360));
        form->show();
        form->resize(700, 400);
        form->close();
        QCOMPARE(sizes_.sizes["DiagramForm"], QSize(700, 400));
    }

    // "Экспорт в SUMO…" writes the shown cycle, or the plans over a period with their WAUT.
    void exportsTheShownCycleOrThePlansToSumo() {
        QTemporaryDir folder;
        const auto form = MakeForm();
        // The two queued save answers are taken in order, one by each export.
        dialogs_.saveAnswers << folder.filePath("cycle.add.xml") << folder.filePath("week.add.xml");
        // The choice holds the calendar flag, the start date, the number of days and the junction
        // id. With the flag off, only the shown cycle is written as a static tlLogic with no WAUT.
        // With it on, the plans are written with a WAUT whose id is the junction id plus "_plans".
        form->ExportToSumo({false, QDate(2026, 12, 14), 7, QStringLiteral("J")});
        const QByteArray cycle = Written(folder.filePath("cycle.add.xml"));
        QVERIFY(cycle.contains(R"(<tlLogic id="J" type="static" programID="Tmin")"));
        QVERIFY(!cycle.contains("WAUT"));
        form->ExportToSumo({true, QDate(2026, 12, 14), 7, QStringLiteral("J")});
        const QByteArray week = Written(folder.filePath("week.add.xml"));
        QVERIFY(week.contains(R"(<wautJunction wautID="J_plans" junctionID="J"/>)"));
        // Each export opened one save dialog, proposing "add.xml" as the suffix.
        QCOMPARE(dialogs_.saveSpecs.size(), 2);
        QCOMPARE(dialogs_.saveSpecs[0].DefaultSuffix, QStringLiteral("add.xml"));
        QVERIFY(dialogs_.errors.isEmpty());
    }

    // A project SUMO cannot take is an error shown, and nothing is written; a cancelled file
    // dialog writes nothing either.
    void anExportThatCannotBeWrittenSaysSo() {
        // The new project has no signals, so the export reports that error and the chosen file is
        // not created.
        project_ = std::make_unique<TProject>();
        QTemporaryDir folder;
        const auto form = MakeForm();
        dialogs_.saveAnswers << folder.filePath("none.add.xml");
        form->ExportToSumo({true, QDate(2026, 12, 14), 7, QStringLiteral("J")});
        QCOMPARE(dialogs_.errors.size(), 1);
        QCOMPARE(dialogs_.errors[0].text, QStringLiteral("В проекте нет ни одного сигнала"));
        QVERIFY(!QFile::exists(folder.filePath("none.add.xml")));
        // No save answer is left in the queue; the error count staying at one shows that this call
        // reports nothing.
        form->ExportToSumo({false, QDate(2026, 12, 14), 7, QStringLiteral("J")});  // cancelled
        QCOMPARE(dialogs_.errors.size(), 1);
    }

    // The dialog offers what the command-line tool does, and no id SUMO would refuse.
    void theExportDialogKeepsItsChoicesAndRefusesABadId() {
        // SetChoice followed by Choice returns every field unchanged. An id containing a space
        // disables OK, so such an id cannot be accepted.
        TSumoExportDialog dialog(QStringLiteral("Утро"));
        const TSumoExportChoice choice{true, QDate(2027, 1, 4), 14, QStringLiteral("J")};
        dialog.SetChoice(choice);
        const TSumoExportChoice shown = dialog.Choice();
        QVERIFY(shown.Calendar);
        QCOMPARE(shown.From, choice.From);
        QCOMPARE(shown.Days, 14);
        QCOMPARE(shown.Id, QStringLiteral("J"));
        QVERIFY(dialog.OkButton()->isEnabled());
        dialog.IdEdit()->setText(QStringLiteral("J 1"));
        QVERIFY(!dialog.OkButton()->isEnabled());
    }
};

QTEST_MAIN(DiagramFormTest)
#include "DiagramFormTest.moc"
