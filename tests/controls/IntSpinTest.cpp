/*
 * Tests TqmIntSpin, a number field reached through Edit() with up and down TqmControlButton
 * buttons and an optional suffix, and also TqmIntEdit on its own. Slots cover the defaults, how
 * typed and program-set values are clamped or refused, and how OnChanging and Change report a new
 * position. Refused input beeps, counted through TBeepCounter. Stepping is tested by keys, wheel,
 * dragging and buttons, with button repeat driven by a TManualTimer, and further slots cover
 * read-only mode and the layout and colours of the parts. Focus tests use TSpinWindow, so focus
 * has another control to go to.
 */
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "ControlsTestSupport.h"
#include "controls/qmControlButton.h"
#include "controls/qmIntEdit.h"
#include "controls/qmIntSpin.h"

namespace {

// A spin edit in a window beside a second control that can take the focus.
struct TSpinWindow {
    // The window owns both widgets through parenting. resize only sets the size; ShowActive shows
    // the window later.
    TSpinWindow() {
        auto* layout = new QVBoxLayout(&window);
        spin = new TqmIntSpin(&window);
        other = new QLineEdit(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        window.resize(160, 80);
    }

    QWidget window;
    TqmIntSpin* spin;
    QLineEdit* other;
};

// Replaces the field's text by typing, as a user who selected it all would.
void Type(TqmIntSpin& spin, const QString& text) {
    // Clearing first makes keyClicks replace the text rather than append to it.
    spin.Edit()->clear();
    QTest::keyClicks(spin.Edit(), text);
}

// Ownership of the timer passes to the button. The raw pointer kept for Advance stays valid only
// while the button lives.
TManualTimer* ManualTimerOn(TqmControlButton* button) {
    auto timer = std::make_unique<TManualTimer>();
    TManualTimer* raw = timer.get();
    button->SetRepeatTimer(std::move(timer));
    return raw;
}

}  // namespace

class IntSpinTest : public QObject {
    Q_OBJECT

private slots:
    void defaults() {
        TqmIntSpin spin;
        QCOMPARE(spin.Min(), 0);
        QCOMPARE(spin.Max(), 100);
        QCOMPARE(spin.Increment(), 1);
        QCOMPARE(spin.Position(), 0);
        QCOMPARE(spin.Edit()->text(), QString("0"));
        QVERIFY(spin.Ctrl3D());
        QCOMPARE(spin.BorderStyle(), TqmBorderStyle::bsSingle);
        QVERIFY(spin.Suffix().isEmpty());
        QVERIFY(spin.Edit()->alignment() & Qt::AlignRight);
    }

    // With range 1..255 and position 10, numbers outside the range are clamped: 0 and -5 become 1,
    // 300 becomes 255, and a leading plus is accepted. Text that is not one int keeps the position
    // at 10, and the field shows 10 again. That covers empty text, a lone sign, a sign in the
    // middle, and a value past the int range.
    void typedTextIsClampedOrRefused_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("position");
        QTest::newRow("below Min") << "0" << 1;
        QTest::newRow("above Max") << "300" << 255;
        QTest::newRow("negative") << "-5" << 1;
        QTest::newRow("plus sign") << "+7" << 7;
        QTest::newRow("in range") << "42" << 42;
        QTest::newRow("empty keeps") << "" << 10;
        QTest::newRow("sign only keeps") << "-" << 10;
        QTest::newRow("two signs keep") << "5-5" << 10;
        QTest::newRow("overflow keeps") << "99999999999" << 10;
    }
    void typedTextIsClampedOrRefused() {
        QFETCH(QString, typed);
        QFETCH(int, position);
        TqmIntSpin spin;
        spin.SetMin(1);
        spin.SetMax(255);
        spin.SetPosition(10);
        Type(spin, typed);
        // Return commits the typed text.
        QTest::keyClick(spin.Edit(), Qt::Key_Return);
        QCOMPARE(spin.Position(), position);
        QCOMPARE(spin.Edit()->text(), QString::number(position));
    }

    // A letter and a space are each refused with one beep, so the field keeps "1" and the count is
    // 2.
    void aLetterBeepsAndIsNotTyped() {
        TBeepCounter beeps;
        TqmIntSpin spin;
        Type(spin, "1");
        QTest::keyClicks(spin.Edit(), "a");
        QTest::keyClick(spin.Edit(), Qt::Key_Space);
        QCOMPARE(beeps.count, 2);
        QCOMPARE(spin.Edit()->text(), QString("1"));
    }

    // Backspace edits the text, Escape restores the text of position 5 without changing the
    // position, and Return then commits 5. None of these beep.
    void controlKeysDoNotBeep() {
        TBeepCounter beeps;
        TqmIntSpin spin;
        spin.SetPosition(5);
        Type(spin, "12");
        QTest::keyClick(spin.Edit(), Qt::Key_Backspace);
        QCOMPARE(spin.Edit()->text(), QString("1"));
        QTest::keyClick(spin.Edit(), Qt::Key_Escape);
        QCOMPARE(spin.Edit()->text(), QString("5"));
        QTest::keyClick(spin.Edit(), Qt::Key_Return);
        QCOMPARE(beeps.count, 0);
        QCOMPARE(spin.Position(), 5);
    }

    // A paste with any character that cannot be part of a number is refused whole, with one beep.
    // "-42" is pasted even though it is below Min 0, because clamping waits for the value to be
    // committed.
    void pastingForeignCharactersBeepsAndPastesNothing() {
        TBeepCounter beeps;
        TqmIntSpin spin;
        spin.Edit()->clear();
        QApplication::clipboard()->setText("12a");
        spin.Edit()->paste();
        QCOMPARE(spin.Edit()->text(), QString());
        QCOMPARE(beeps.count, 1);
        QApplication::clipboard()->setText("-42");
        spin.Edit()->paste();
        QCOMPARE(spin.Edit()->text(), QString("-42"));
        QCOMPARE(beeps.count, 1);
    }

    // Raising Min to 1 pulls position 0 up to 1. Program-set positions are clamped on both sides,
    // so 500 becomes the default Max 100.
    void positionSetByProgramIsClamped() {
        TqmIntSpin spin;
        spin.SetMin(1);
        QCOMPARE(spin.Position(), 1);
        spin.SetPosition(0);
        QCOMPARE(spin.Position(), 1);
        QCOMPARE(spin.Edit()->text(), QString("1"));
        spin.SetPosition(500);
        QCOMPARE(spin.Position(), 100);
    }

    // Only a real change fires. Setting 7 again does nothing, 100 fires once, and 200 clamps to
    // the current 100, so it fires nothing more.
    void settingTheCurrentPositionFiresNothing() {
        TqmIntSpin spin;
        spin.SetPosition(7);
        QSignalSpy changes(&spin, &TqmIntSpin::Change);
        int changing = 0;
        spin.SetOnChanging([&](TqmIntSpin&, int, int&) { ++changing; });
        spin.SetPosition(7);
        spin.SetPosition(100);
        spin.SetPosition(200);  // clamped to the current 100
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changing, 1);
    }

    // OnChanging sees old 10 and proposed 20 and turns the proposal into 200. Clamping to Max then
    // gives 50, in both the position and the text, with a single Change.
    void changingSeesTheOldValueAndMayAlterTheNew() {
        TqmIntSpin spin;
        spin.SetMax(50);
        spin.SetPosition(10);
        QList<QPair<int, int>> seen;
        spin.SetOnChanging([&](TqmIntSpin& sender, int oldValue, int& newValue) {
            QCOMPARE(&sender, &spin);
            seen << qMakePair(oldValue, newValue);
            newValue = newValue * 10;  // clamped to Max afterwards
        });
        QSignalSpy changes(&spin, &TqmIntSpin::Change);
        spin.SetPosition(20);
        QCOMPARE(seen, (QList<QPair<int, int>>{{10, 20}}));
        QCOMPARE(spin.Position(), 50);
        QCOMPARE(spin.Edit()->text(), QString("50"));
        QCOMPARE(changes.count(), 1);
    }

    void changeSeesTheNewPosition() {
        TqmIntSpin spin;
        int seen = -1;
        // Change is emitted after the position is stored, so the slot reads 33.
        connect(&spin, &TqmIntSpin::Change, this, [&] { seen = spin.Position(); });
        spin.SetPosition(33);
        QCOMPARE(seen, 33);
    }

    void validateOfTheNumberFieldMayAlterTheValue() {
        TqmIntEdit edit;
        // OnValidate may rewrite the value before it is stored. Here 23 loses 23 % 5 = 3, so both
        // the value and the text become 20.
        edit.SetOnValidate([](TqmNumEdit&, int& value) { value -= value % 5; });
        edit.SetValue(23);
        QCOMPARE(edit.Value(), 20);
        QCOMPARE(edit.text(), QString("20"));
    }

    // Min is lowered so negatives are allowed. Digits pads the magnitude to three places and puts
    // the sign in front: 7 becomes "007" and -5 becomes "-005". 100 already has three digits.
    void digitsPadWithLeadingZeros() {
        TqmIntEdit edit;
        edit.SetMin(-100);
        edit.SetDigits(3);
        edit.SetValue(7);
        QCOMPARE(edit.text(), QString("007"));
        edit.SetValue(-5);
        QCOMPARE(edit.text(), QString("-005"));
        edit.SetValue(100);
        QCOMPARE(edit.text(), QString("100"));
    }

    // With range 10..90, increment 5 and start 50: the arrows step by 1 (51, 49), the page keys
    // step by the increment (55, 45), and Ctrl with a page key jumps to Max 90 or Min 10. Each key
    // fires exactly one Change.
    void keysStepTheValue_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("control");
        QTest::addColumn<int>("position");
        QTest::newRow("Up") << int(Qt::Key_Up) << false << 51;
        QTest::newRow("Down") << int(Qt::Key_Down) << false << 49;
        QTest::newRow("Page Up") << int(Qt::Key_PageUp) << false << 55;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << false << 45;
        QTest::newRow("Ctrl+Page Up") << int(Qt::Key_PageUp) << true << 90;
        QTest::newRow("Ctrl+Page Down") << int(Qt::Key_PageDown) << true << 10;
    }
    void keysStepTheValue() {
        QFETCH(int, key);
        QFETCH(bool, control);
        QFETCH(int, position);
        TqmIntSpin spin;
        spin.SetMax(90);
        spin.SetMin(10);
        spin.SetIncrement(5);
        spin.SetPosition(50);
        QSignalSpy changes(&spin, &TqmIntSpin::Change);
        QTest::keyClick(spin.Edit(), Qt::Key(key), control ? Qt::ControlModifier : Qt::NoModifier);
        QCOMPARE(spin.Position(), position);
        QCOMPARE(changes.count(), 1);
    }

    void arrowKeysStepOncePerPress() {
        TqmIntSpin spin;
        spin.SetPosition(50);
        // The last argument marks the press as an auto-repeat, and the field ignores it, so
        // holding an arrow key steps only once.
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(spin.Edit(), &repeated);
        QCOMPARE(spin.Position(), 50);
    }

    // At Max 100, neither Up nor Ctrl+Page Up changes anything or fires Change. A button step at
    // the limit behaves differently, as a later slot shows.
    void keysAtALimitFireNothing() {
        TqmIntSpin spin;
        spin.SetPosition(100);
        QSignalSpy changes(&spin, &TqmIntSpin::Change);
        QTest::keyClick(spin.Edit(), Qt::Key_Up);
        QTest::keyClick(spin.Edit(), Qt::Key_PageUp, Qt::ControlModifier);
        QCOMPARE(changes.count(), 0);
    }

    // Moving the focus away commits the typed 64 and fires Exit once.
    void leavingTheFieldTakesTheTypedText() {
        TSpinWindow w;
        QVERIFY(ShowActive(w.window));
        w.spin->setFocus(Qt::TabFocusReason);
        QVERIFY(w.spin->Edit()->hasFocus());
        Type(*w.spin, "64");
        QSignalSpy exits(w.spin, &TqmIntSpin::Exit);
        w.other->setFocus(Qt::TabFocusReason);
        QCOMPARE(w.spin->Position(), 64);
        QCOMPARE(exits.count(), 1);
    }

    // Focus is parked on the other control so that the spin sees a real entry, which selects the
    // whole text "37" and fires Enter once.
    void enteringSelectsTheText() {
        TSpinWindow w;
        w.spin->SetPosition(37);
        QVERIFY(ShowActive(w.window));
        w.other->setFocus();
        QSignalSpy enters(w.spin, &TqmIntSpin::Enter);
        w.spin->setFocus(Qt::OtherFocusReason);
        QVERIFY(w.spin->Edit()->hasFocus());
        QCOMPARE(w.spin->Edit()->selectedText(), QString("37"));
        QCOMPARE(enters.count(), 1);
    }

    // Over the field the increment of 10 is ignored, and each 120-unit notch steps by 1. Within
    // one event a partial notch counts for nothing, so 90 gives no step and 180 gives one.
    void wheelOverTheFieldStepsByOne_data() {
        QTest::addColumn<int>("delta");
        QTest::addColumn<int>("position");
        QTest::newRow("one notch up") << 120 << 51;
        QTest::newRow("two notches up") << 240 << 52;
        QTest::newRow("one notch down") << -120 << 49;
        QTest::newRow("part of a notch") << 90 << 50;
        QTest::newRow("one and a half notches") << 180 << 51;
    }
    void wheelOverTheFieldStepsByOne() {
        QFETCH(int, delta);
        QFETCH(int, position);
        TqmIntSpin spin;
        spin.SetIncrement(10);
        spin.SetPosition(50);
        SendWheel(spin.Edit(), delta);
        QCOMPARE(spin.Position(), position);
    }

    // Over the spin's own frame at (0, 0), a notch steps by the increment: +120 gives 60, and -240
    // is two notches down from 60, giving 40.
    void wheelOverTheFrameStepsByIncrement() {
        TqmIntSpin spin;
        ShowSized(spin, 80, 22);
        spin.SetIncrement(10);
        spin.SetPosition(50);
        SendWheel(&spin, 120, QPoint(0, 0));
        QCOMPARE(spin.Position(), 60);
        SendWheel(&spin, -240, QPoint(0, 0));
        QCOMPARE(spin.Position(), 40);
    }

    // Each pixel dragged upward adds one increment, and each pixel downward subtracts one. From
    // 30: -10 px at step 5 gives 80, -20 px would give 130 and is clamped to 100, and +3 px at
    // step 1 gives 27.
    void draggingTheSurfaceStepsByIncrementPerPixel_data() {
        QTest::addColumn<int>("increment");
        QTest::addColumn<int>("moveBy");
        QTest::addColumn<int>("position");
        QTest::newRow("up 10 px, step 5") << 5 << -10 << 80;
        QTest::newRow("up 10 px, step 5, clamped") << 5 << -20 << 100;
        QTest::newRow("down 3 px, step 1") << 1 << 3 << 27;
    }
    void draggingTheSurfaceStepsByIncrementPerPixel() {
        QFETCH(int, increment);
        QFETCH(int, moveBy);
        QFETCH(int, position);
        TqmIntSpin spin;
        ShowSized(spin, 80, 22);
        // A suffix is set so that SuffixRect is not empty and the drag has a starting point.
        spin.SetSuffix("с");
        spin.SetIncrement(increment);
        spin.SetPosition(30);
        const QPoint start = spin.SuffixRect().center();
        SendMouse(&spin, QEvent::MouseButtonPress, start);
        // In two moves: each pixel counts once.
        SendMouse(&spin, QEvent::MouseMove, start + QPoint(0, moveBy / 2));
        SendMouse(&spin, QEvent::MouseMove, start + QPoint(0, moveBy));
        SendMouse(&spin, QEvent::MouseButtonRelease, start + QPoint(0, moveBy));
        QCOMPARE(spin.Position(), position);
        // Once the button is released, moving back to the start no longer changes the position.
        SendMouse(&spin, QEvent::MouseMove, start);
        QCOMPARE(spin.Position(), position);
    }

    // A button click steps by the increment and also moves the focus into the field: 50 + 5 = 55,
    // then two clicks down give 45.
    void buttonsStepByIncrementAndTakeTheFocus() {
        TSpinWindow w;
        w.spin->SetIncrement(5);
        w.spin->SetPosition(50);
        QVERIFY(ShowActive(w.window));
        w.other->setFocus();
        QTest::mouseClick(w.spin->UpButton(), Qt::LeftButton);
        QCOMPARE(w.spin->Position(), 55);
        QVERIFY(w.spin->Edit()->hasFocus());
        QTest::mouseClick(w.spin->DownButton(), Qt::LeftButton);
        QTest::mouseClick(w.spin->DownButton(), Qt::LeftButton);
        QCOMPARE(w.spin->Position(), 45);
    }

    // Unlike the keys, a button step at Max still runs OnChanging, with old and new both 100, and
    // still emits Change once.
    void aButtonStepAtALimitKeepsTheValueAndStillFires() {
        TqmIntSpin spin;
        spin.SetPosition(100);
        int changing = 0;
        spin.SetOnChanging([&](TqmIntSpin&, int oldValue, int& newValue) {
            ++changing;
            QCOMPARE(oldValue, 100);
            QCOMPARE(newValue, 100);
        });
        QSignalSpy changes(&spin, &TqmIntSpin::Change);
        QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
        QCOMPARE(spin.Position(), 100);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changing, 1);
    }

    // The press steps at once, from 0 to 1. Repeating starts only after 400 ms: nothing happens at
    // 399 and the second step comes at 400. The next 600 ms bring six more steps, which gives 8
    // and puts the repeats 100 ms apart. After the release, another second adds nothing.
    void holdingAButtonRepeats() {
        TqmIntSpin spin;
        ShowSized(spin, 80, 22);
        TManualTimer* timer = ManualTimerOn(spin.UpButton());
        SendMouse(spin.UpButton(), QEvent::MouseButtonPress, QPoint(2, 2));
        QCOMPARE(spin.Position(), 1);
        QVERIFY(spin.UpButton()->IsDown());
        timer->Advance(399);
        QCOMPARE(spin.Position(), 1);
        timer->Advance(1);
        QCOMPARE(spin.Position(), 2);
        timer->Advance(600);
        QCOMPARE(spin.Position(), 8);  // eight steps within the first second
        SendMouse(spin.UpButton(), QEvent::MouseButtonRelease, QPoint(2, 2));
        QVERIFY(!spin.UpButton()->IsDown());
        timer->Advance(1000);
        QCOMPARE(spin.Position(), 8);
    }

    // Moving the pointer off the held button takes away its down state, and the 700 ms spent
    // outside add no steps. Back over the button, the next 200 ms bring two steps, from 49 to 47.
    // The final release keeps the button from being left down.
    void aHeldButtonRepeatsOnlyWithThePointerOverIt() {
        TqmIntSpin spin;
        ShowSized(spin, 80, 22);
        TManualTimer* timer = ManualTimerOn(spin.DownButton());
        spin.SetPosition(50);
        TqmControlButton* down = spin.DownButton();
        SendMouse(down, QEvent::MouseButtonPress, QPoint(2, 2));
        QCOMPARE(spin.Position(), 49);
        SendMouse(down, QEvent::MouseMove, QPoint(-20, 2));
        QVERIFY(!down->IsDown());
        timer->Advance(700);
        QCOMPARE(spin.Position(), 49);
        SendMouse(down, QEvent::MouseMove, QPoint(3, 3));
        timer->Advance(200);
        QCOMPARE(spin.Position(), 47);
        SendMouse(down, QEvent::MouseButtonRelease, QPoint(3, 3));
    }

    // Read-only mode refuses steps from a key, a button and the wheel alike.
    void readOnlyRefusesEveryStep() {
        TqmIntSpin spin;
        ShowSized(spin, 80, 22);
        spin.SetPosition(50);
        spin.SetReadOnly(true);
        QTest::keyClick(spin.Edit(), Qt::Key_Up);
        QTest::mouseClick(spin.UpButton(), Qt::LeftButton);
        SendWheel(spin.Edit(), 120);
        QCOMPARE(spin.Position(), 50);
    }

    // In a 100x21 spin the button column is always x 79..99, and its 21-px height is split into 10
    // for up and 11 for down. The field is inset 2 px for 3-D, 1 for a flat single border, and 0
    // for none. The suffix follows the field at the same height and ends one pixel before the
    // inset that separates it from the buttons.
    void layoutPutsTheButtonColumnAtTheRight_data() {
        QTest::addColumn<bool>("ctrl3D");
        QTest::addColumn<int>("border");
        QTest::addColumn<int>("inset");
        QTest::newRow("3-D") << true << int(TqmBorderStyle::bsSingle) << 2;
        QTest::newRow("single") << false << int(TqmBorderStyle::bsSingle) << 1;
        QTest::newRow("none") << false << int(TqmBorderStyle::bsNone) << 0;
    }
    void layoutPutsTheButtonColumnAtTheRight() {
        QFETCH(bool, ctrl3D);
        QFETCH(int, border);
        QFETCH(int, inset);
        TqmIntSpin spin;
        spin.SetCtrl3D(ctrl3D);
        spin.SetBorderStyle(TqmBorderStyle(border));
        spin.SetSuffix("с");
        ShowSized(spin, 100, 21);
        QCOMPARE(spin.UpButton()->geometry(), QRect(79, 0, 21, 10));
        QCOMPARE(spin.DownButton()->geometry(), QRect(79, 10, 21, 11));
        const QRect field = spin.Edit()->geometry();
        QCOMPARE(field.topLeft(), QPoint(inset, inset));
        QCOMPARE(field.height(), 21 - 2 * inset);
        const int suffixWidth = spin.Edit()->fontMetrics().horizontalAdvance("с");
        QCOMPARE(spin.SuffixRect(), QRect(field.right() + 1, inset, suffixWidth, field.height()));
        QCOMPARE(spin.SuffixRect().right(), 79 - inset - 1);
    }

    // The button colour follows the palette's Button colour while the spin is 3-D or has a single
    // border. With no border it follows the field colour given by SetColor. Once set explicitly,
    // it stays put whatever the border does.
    void buttonColourFollowsTheBorderUntilSet() {
        TqmIntSpin spin;
        const QColor face = spin.palette().color(QPalette::Button);
        spin.SetColor(QColor(250, 250, 200));
        QCOMPARE(spin.ButtonColor(), face);
        spin.SetCtrl3D(false);
        QCOMPARE(spin.ButtonColor(), face);
        spin.SetBorderStyle(TqmBorderStyle::bsNone);
        QCOMPARE(spin.ButtonColor(), QColor(250, 250, 200));
        spin.SetButtonColor(QColor(0xFE, 0xFE, 0xFE));
        spin.SetBorderStyle(TqmBorderStyle::bsSingle);
        QCOMPARE(spin.ButtonColor(), QColor(0xFE, 0xFE, 0xFE));
    }

    // A flat border in blue: (0, 0) and (78, 20) lie on the outline around the field, and x 79 is
    // the up button's outline, with the set button colour inside it at (81, 2). Any pixel in the
    // suffix rect darker than lightness 128 shows that the suffix text was drawn.
    void singleBorderIsDrawnInTheBorderColour() {
        TqmIntSpin spin;
        spin.SetCtrl3D(false);
        spin.SetBorderColor(Qt::blue);
        spin.SetButtonColor(QColor(0xFE, 0xFE, 0xFE));
        spin.SetSuffix("сс");
        ShowSized(spin, 100, 21);
        const QImage image = spin.grab().toImage();
        QCOMPARE(QColor(image.pixel(0, 0)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(78, 20)), QColor(Qt::blue));
        QCOMPARE(QColor(image.pixel(79, 5)), QColor(Qt::blue));  // the up button's outline
        QCOMPARE(QColor(image.pixel(81, 2)), QColor(0xFE, 0xFE, 0xFE));
        bool suffixInked = false;
        const QRect suffix = spin.SuffixRect();
        for (int x = suffix.left(); x <= suffix.right(); ++x)
            for (int y = suffix.top(); y <= suffix.bottom(); ++y)
                suffixInked |= QColor(image.pixel(x, y)).lightness() < 128;
        QVERIFY(suffixInked);
    }
};

// QTEST_MAIN supplies main(), and the moc include builds the Q_OBJECT class declared in this file.
QTEST_MAIN(IntSpinTest)
#include "IntSpinTest.moc"
