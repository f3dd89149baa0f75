/*
 * Checks that TCellHeaderView paints each section as a plain cell: a border-colour outline around
 * the main-window fill, with a dark caption. A one-row, two-column model is shown in a tree view
 * using this header, and the first section is resized to 70 px. The header is grabbed to an image
 * and single pixels are sampled.
 */
#include "controls/CellHeaderView.h"

#include <QStandardItemModel>
#include <QTreeView>

#include "ControlsTestSupport.h"
#include "controls/Colours.h"

class CellHeaderViewTest : public QObject {
    Q_OBJECT

private slots:
    void sectionsArePlainCellsThatShareTheirOutlines() {
        QStandardItemModel model(1, 2);
        model.setHorizontalHeaderLabels({"Время", "Цикл"});
        QTreeView tree;
        auto* header = new TCellHeaderView(Qt::Horizontal, &tree);
        tree.setHeader(header);
        tree.setModel(&model);
        header->resizeSection(0, 70);
        ShowSized(tree, 300, 120);
        const QImage image = header->grab().toImage();
        // Outline pixels are sampled on the middle row, away from the top and bottom edges.
        const int middle = header->height() / 2;
        QCOMPARE(QColor(image.pixel(0, middle)), kBorderColour);
        QCOMPARE(QColor(image.pixel(3, 2)), kMainWindowColour);
        // The second section starts 1 px left, on the first one's right outline.
        QCOMPARE(header->sectionViewportPosition(1), 70);
        // Section 0 spans x 0–69. Pixel 69 is outline and pixel 70 is already fill, so the second
        // section draws no outline column of its own beside the first one's.
        QCOMPARE(QColor(image.pixel(69, middle)), kBorderColour);
        QCOMPARE(QColor(image.pixel(70, 2)), kMainWindowColour);
        // No glyph positions are assumed. Any pixel darker than lightness 100 across the caption
        // area counts as caption ink.
        bool captionInked = false;
        for (int x = 5; x < 65; ++x)
            captionInked |= QColor(image.pixel(x, middle)).lightness() < 100;
        QVERIFY(captionInked);
    }
};

QTEST_MAIN(CellHeaderViewTest)
#include "CellHeaderViewTest.moc"
