/*
 * Tests TqmEditBox, a bordered box around an inner edit reached through Edit(). Covered are its
 * Change, Enter and Exit signals, how focus passes to the inner edit, where that edit sits for
 * each border style, and what the box paints. Signal cases count emissions with QSignalSpy.
 * Painting cases read pixels from grab(), or from Rendered, which draws the box over a known
 * background.
 */
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "ControlsTestSupport.h"
#include "controls/qmEdit.h"
#include "controls/qmEditBox.h"

namespace {

// The fill behind the box in Rendered, compared as a raw QRgb.
constexpr QRgb kBehind = 0xFFFF00FF;

// The box drawn over a magenta background, as its parent would show it.
QImage Rendered(TqmEditBox& box) {
    QImage image(box.size(), QImage::Format_ARGB32);
    image.fill(kBehind);
    // Only DrawChildren is passed, without DrawWindowBackground, so the image keeps kBehind
    // wherever the box paints nothing itself.
    box.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

}  // namespace

class EditBoxTest : public QObject {
    Q_OBJECT

private slots:
    // Deleting counts as a change too: three typed keys give 3 signals and the backspace gives the
    // fourth.
    void changeFiresOnEveryKeystroke() {
        TqmEditBox box;
        QSignalSpy changes(&box, &TqmEditBox::Change);
        QTest::keyClicks(box.Edit(), "abc");
        QCOMPARE(changes.count(), 3);
        QCOMPARE(box.Text(), QString("abc"));
        QTest::keyClick(box.Edit(), Qt::Key_Backspace);
        QCOMPARE(changes.count(), 4);
        QCOMPARE(box.Text(), QString("ab"));
    }

    void enteringMovesTheFocusIntoTheEditAndSelects_data() {
        QTest::addColumn<bool>("autoSelect");
        QTest::newRow("auto-select") << true;
        QTest::newRow("plain") << false;
    }
    // Focus is parked on the other line edit first, so focusing the box is a real entry. Focus
    // given to the box passes on to its inner edit, which selects the whole text only when
    // auto-select is on. Moving the focus back out fires Exit once.
    void enteringMovesTheFocusIntoTheEditAndSelects() {
        QFETCH(bool, autoSelect);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* box = new TqmEditBox(&window);
        auto* other = new QLineEdit(&window);
        layout->addWidget(box);
        layout->addWidget(other);
        box->SetText("Цикл");
        box->SetAutoSelect(autoSelect);
        QVERIFY(ShowActive(window));
        other->setFocus();
        QSignalSpy enters(box, &TqmEditBox::Enter);
        QSignalSpy exits(box, &TqmEditBox::Exit);
        box->setFocus(Qt::OtherFocusReason);
        QVERIFY(box->Edit()->hasFocus());
        QCOMPARE(box->Edit()->selectedText(), autoSelect ? QString("Цикл") : QString());
        QCOMPARE(enters.count(), 1);
        other->setFocus(Qt::MouseFocusReason);
        QCOMPARE(exits.count(), 1);
    }

    // The edit is inset by the border width on every side plus 2 extra px on the left. None (0)
    // gives (2, 0, 98, 20), single (1) gives (3, 1, 96, 18), and sunken (2) gives (4, 2, 94, 16).
    // The inner edit has no frame of its own.
    void theEditSitsInsideTheBorderTwoPixelsFromTheLeft_data() {
        QTest::addColumn<int>("style");
        QTest::addColumn<QRect>("edit");
        QTest::newRow("none") << int(TqmBorderStyle::bsNone) << QRect(2, 0, 98, 20);
        QTest::newRow("single") << int(TqmBorderStyle::bsSingle) << QRect(3, 1, 96, 18);
        QTest::newRow("sunken") << int(TqmBorderStyle::bsSunken) << QRect(4, 2, 94, 16);
    }
    void theEditSitsInsideTheBorderTwoPixelsFromTheLeft() {
        QFETCH(int, style);
        QFETCH(QRect, edit);
        TqmEditBox box;
        box.SetBorderStyle(TqmBorderStyle(style));
        ShowSized(box, 100, 20);
        QCOMPARE(box.Edit()->geometry(), edit);
        QVERIFY(!box.Edit()->hasFrame());
    }

    // The 1-px single border shows blue at both far corners. Pixel x 1 lies between the border and
    // the edit, which starts at x 3, so it shows the box colour. x 60 lies inside the edit.
    void singleBorderInTheBorderColourAroundTheFramesColour() {
        TqmEditBox box;
        box.SetBorderColor(Qt::blue);
        box.SetColor(QColor(255, 255, 200));
        ShowSized(box, 100, 20);
        const QImage image = box.grab().toImage();
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(99, 19)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(1, 10)), QColor(255, 255, 200));
        QCOMPARE(QColor(image.pixel(60, 10)), QColor(255, 255, 200));  // the edit's own colour
    }

    // The frame colour is chosen to differ from every palette shade, so any edge pixel stands out.
    // Column 0 must differ from it exactly when the style is not bsNone. Column BorderWidth must
    // already be frame colour, which keeps each edge within its stated width.
    void everyStyleButNoneDrawsItsEdgeWithinItsWidth() {
        for (int style = 0; style <= int(TqmBorderStyle::bsRaised); ++style) {
            TqmEditBox box;
            box.SetBorderStyle(TqmBorderStyle(style));
            box.SetBorderColor(Qt::blue);
            const QColor frame(255, 255, 200);  // no shade of the palette
            box.SetColor(frame);
            ShowSized(box, 60, 20);
            const QImage image = box.grab().toImage();
            const int width = BorderWidth(TqmBorderStyle(style));
            const bool edgeDrawn = QColor(image.pixel(0, 10)) != frame;
            QVERIFY2(edgeDrawn == (style != int(TqmBorderStyle::bsNone)),
                     qPrintable(QString::number(style)));
            QCOMPARE(QColor(image.pixel(width, 10)), frame);
        }
    }

    // With the edit hidden, (30, 10) shows only the box's own paint: white while opaque, and the
    // untouched background once transparent.
    void aTransparentBoxLeavesItsBackground() {
        TqmEditBox box;
        box.SetBorderStyle(TqmBorderStyle::bsNone);
        ShowSized(box, 60, 20);
        box.Edit()->hide();
        QCOMPARE(Rendered(box).pixel(30, 10), QColor(Qt::white).rgb());
        box.SetTransparent(true);
        QCOMPARE(Rendered(box).pixel(30, 10), kBehind);
    }
};

QTEST_MAIN(EditBoxTest)
#include "EditBoxTest.moc"
