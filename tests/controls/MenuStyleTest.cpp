/*
 * Tests how TMenuStyle paints single menu items and checks that Apply gives a menu and its
 * submenus the shared style. Each helper does one step: build an item with a fixed font, draw it
 * into a magenta-filled image, collect the pixels that differ from the expected background, and
 * take their bounding box. Each test then compares those pixels or that box with the expected
 * colours and layout. Any pixel the drawing leaves unpainted stays magenta, so it counts as ink or
 * fails a corner check.
 */
#include "controls/MenuStyle.h"

#include <QMenu>
#include <QPainter>

#include "ControlsTestSupport.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 24;

// A fixed pixel size and no antialiasing keep glyph edges in the text colour alone, so every ink
// pixel can be compared exactly with one colour.
QFont CrispFont() {
    QFont font;
    font.setPixelSize(13);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

TMenuItemLook Item(const QString& caption, bool enabled = true, bool checked = false) {
    TMenuItemLook item;
    item.caption = caption;
    item.enabled = enabled;
    item.checked = checked;
    item.font = CrispFont();
    return item;
}

// The full image rect is the item's rect, so the square for the image is height by height, 24 by
// 24 by default.
QImage Drawn(const TMenuItemLook& item, bool selected, int height = kHeight) {
    QImage image(kWidth, height, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    TMenuStyle::N31DrawItem(painter, item, selected, image.rect());
    return image;
}

// The pixels that are not the item's background.
QList<QPoint> Ink(const QImage& image, const QColor& background) {
    QList<QPoint> ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (QColor(image.pixel(x, y)) != background) ink << QPoint(x, y);
    return ink;
}

// Uniting an empty QRect with each 1x1 pixel rect grows it to the bounding box, so points (3,4)
// and (5,9) give left 3, right 5, top 4, bottom 9. With no points the box stays null.
QRect Box(const QList<QPoint>& points) {
    QRect box;
    for (QPoint p : points) box |= QRect(p, QSize(1, 1));
    return box;
}

// This is the palette's disabled text colour, which the tests expect for disabled captions and for
// separators.
QColor GreyText() {
    return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
}

}  // namespace

class MenuStyleTest : public QObject {
    Q_OBJECT

private slots:
    void backgroundFollowsSelectionAndEnabling_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("background");
        QTest::newRow("plain") << false << true << kMenuBackground;
        QTest::newRow("selected") << true << true << kMenuHighlight;
        QTest::newRow("selected, disabled") << true << false << kMenuBackground;
        QTest::newRow("disabled") << false << false << kMenuBackground;
    }
    // The top-left and bottom-right corners lie outside any caption, so they show only the
    // background. A selected but disabled item keeps the plain background.
    void backgroundFollowsSelectionAndEnabling() {
        QFETCH(bool, selected);
        QFETCH(bool, enabled);
        QFETCH(QColor, background);
        const QImage image = Drawn(Item("Новый проект", enabled), selected);
        QCOMPARE(QColor(image.pixel(0, 0)), background);
        QCOMPARE(QColor(image.pixel(kWidth - 1, kHeight - 1)), background);
    }

    void textColourFollowsTheState_data() {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("ink");
        QTest::addColumn<QColor>("background");
        const QColor highlightText = QApplication::palette().color(QPalette::HighlightedText);
        QTest::newRow("plain") << false << true << QColor(Qt::black) << kMenuBackground;
        QTest::newRow("selected") << true << true << highlightText << kMenuHighlight;
        QTest::newRow("disabled") << false << false << GreyText() << kMenuBackground;
        QTest::newRow("selected, disabled") << true << false << GreyText() << kMenuBackground;
    }
    void textColourFollowsTheState() {
        QFETCH(bool, selected);
        QFETCH(bool, enabled);
        QFETCH(QColor, ink);
        QFETCH(QColor, background);
        // The ink positions come from one drawing and are checked on a second drawing of the same
        // item, so this also relies on drawing being repeatable.
        const QList<QPoint> text = Ink(Drawn(Item("Ш", enabled), selected), background);
        QVERIFY(!text.isEmpty());
        const QImage image = Drawn(Item("Ш", enabled), selected);
        for (QPoint p : text) QCOMPARE(QColor(image.pixel(p)), ink);
    }

    // A checked disabled item must give more ink than an unchecked one, meaning bolder strokes,
    // while every pixel stays grey.
    void aDisabledCheckedItemIsBoldInGrey() {
        const QImage regular = Drawn(Item("ШШШ", false, false), false);
        const QImage bold = Drawn(Item("ШШШ", false, true), false);
        const QList<QPoint> boldInk = Ink(bold, kMenuBackground);
        QVERIFY(boldInk.size() > Ink(regular, kMenuBackground).size());
        for (QPoint p : boldInk) QCOMPARE(QColor(bold.pixel(p)), GreyText());
    }

    // The caption begins after the square: its left edge lies between 24 and 27 px, and its
    // vertical centre is within 2 px of 12.
    void theCaptionStartsAfterTheImageSquare() {
        const QRect text = Box(Ink(Drawn(Item("Ш"), false), kMenuBackground));
        QVERIFY(text.left() >= kHeight);
        QVERIFY(text.left() <= kHeight + 3);
        QVERIFY(qAbs(text.center().y() - kHeight / 2) <= 2);
    }

    // The shortcut's right end must fall within 3 px to the left of the width minus the advance of
    // "WW" in the item's font.
    void theShortcutKeepsARightMarginOfTwoW() {
        TMenuItemLook item = Item("");
        item.shortcut = "Ctrl+N";
        const QRect text = Box(Ink(Drawn(item, false), kMenuBackground));
        const int margin = QFontMetrics(item.font).horizontalAdvance("WW");
        QVERIFY(text.right() < kWidth - margin);
        QVERIFY(text.right() >= kWidth - margin - 3);
    }

    // With a height of 9 the line lies on row 4, the middle row. It runs from x 9 to kWidth - 6,
    // which is 194, leaving pixels 195 to 199 unpainted.
    void aSeparatorIsALineFromTheTextToFivePixelsBeforeTheEdge() {
        TMenuItemLook separator;
        separator.separator = true;
        const QImage image = Drawn(separator, false, 9);
        const QList<QPoint> line = Ink(image, kMenuBackground);
        QCOMPARE(Box(line), QRect(QPoint(9, 4), QPoint(kWidth - 6, 4)));
        QCOMPARE(QColor(image.pixel(50, 4)), GreyText());
    }

    void theImageIsCentredInTheSquare_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void theImageIsCentredInTheSquare() {
        QFETCH(bool, enabled);
        const TImageList& phases = TImageList::ForName(TImageListId::ilPhases);
        TMenuItemLook item = Item("", enabled);
        item.image = phases.Icon(PhaseImages::Closed);
        item.imageSize = phases.ImageSize();
        const QImage image = Drawn(item, false);
        // The opaque 16-px picture lies 4 px in from the 24-px square's edges.
        QCOMPARE(Box(Ink(image, kMenuBackground)), QRect(4, 4, 16, 16));
        // Pixel (12,12) is the middle of the picture placed at (4,4). Enabled, it must show the
        // icon's own colour; disabled, it only needs a low saturation.
        const QColor middle(image.pixel(12, 12));
        if (enabled)
            QCOMPARE(middle, QColor(0xE0, 0x20, 0x20));
        else
            QVERIFY(middle.saturation() < 128);  // the disabled look is greyed
    }

    // The icon is set but imageSize is left unset, and in that case nothing may be drawn at all.
    void aMenuWithoutAnImageListShowsNoImage() {
        TMenuItemLook item = Item("");
        item.image = TImageList::ForName(TImageListId::ilPhases).Icon(PhaseImages::Closed);
        QVERIFY(Ink(Drawn(item, false), kMenuBackground).isEmpty());
    }

    // Caption-only height must exceed the bare font height. A 24-px image then raises it to at
    // least 28, the image plus 4.
    void itemsAreAsHighAsTheirImageOrCaptionNeeds() {
        TMenuItemLook item = Item("Сохранить");
        const int textHeight = TMenuStyle::ItemHeight(item);
        QVERIFY(textHeight > QFontMetrics(item.font).height());
        item.imageSize = QSize(24, 24);
        QCOMPARE(TMenuStyle::ItemHeight(item), qMax(textHeight, 28));
    }

    // The "Экспорт" submenu exists when Apply runs, while "Позже" is added afterwards and only
    // polished. Both must end up with the shared instance. Then a real popup must have a first row
    // at least image height + 4 tall, with background colour near its top right.
    void applyDrawsTheMenuAndItsSubmenusOwnerDrawn() {
        QMenu menu;
        const TImageList& main = TImageList::ForName(TImageListId::ImageList1);
        menu.addAction(main.Icon(MainImages::New), "Новый проект");
        QMenu* before = menu.addMenu("Экспорт");
        TMenuStyle::Apply(&menu, &main);
        QMenu* after = menu.addMenu("Позже");
        after->addAction("Пункт");
        after->ensurePolished();
        QCOMPARE(menu.style(), &TMenuStyle::Instance());
        QCOMPARE(before->style(), &TMenuStyle::Instance());
        QCOMPARE(after->style(), &TMenuStyle::Instance());

        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        const QRect first = menu.actionGeometry(menu.actions().first());
        QVERIFY(first.height() >= main.ImageSize().height() + 4);
        const QImage image = menu.grab().toImage();
        QCOMPARE(QColor(image.pixel(first.right() - 2, first.top() + 1)), kMenuBackground);
        menu.close();
    }
};

// QTEST_MAIN creates the QApplication that the palette lookups in GreyText and the highlight
// colour depend on.
QTEST_MAIN(MenuStyleTest)
#include "MenuStyleTest.moc"
