/*
 * Translates Qt's key, modifier and mouse-button values into the shift-state bits, virtual-key
 * codes and button values that the scheme's handlers compare against. Mouse and key states share
 * the modifier bits; a mouse state adds the buttons held and a double-click flag. Keypad keys are
 * recognised by Qt's keypad modifier rather than by their key code.
 */
#include "scheme/SchemeInput.h"

namespace qm {

namespace {

// Only Shift, Ctrl and Alt are mapped. Meta and the keypad flag are dropped here.
TShiftState ModifierBits(Qt::KeyboardModifiers modifiers) {
    TShiftState shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= ssShift;
    if (modifiers & Qt::ControlModifier) shift |= ssCtrl;
    if (modifiers & Qt::AltModifier) shift |= ssAlt;
    return shift;
}

}  // namespace

TShiftState MouseShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                            bool doubleClick) {
    TShiftState shift = ModifierBits(modifiers);
    // This uses the set of buttons held, so a press includes its own button and a release no
    // longer does.
    if (buttons & Qt::LeftButton) shift |= ssLeft;
    if (buttons & Qt::RightButton) shift |= ssRight;
    if (buttons & Qt::MiddleButton) shift |= ssMiddle;
    if (doubleClick) shift |= ssDouble;
    return shift;
}

TShiftState KeyShiftState(Qt::KeyboardModifiers modifiers) {
    return ModifierBits(modifiers);
}

int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers) {
    // With the keypad flag set, digits map in order from vkNumpad0: keypad 7 gives vkNumpad0 + 7.
    // Both period and comma give vkDecimal, which covers keypads whose separator is a comma.
    if (modifiers & Qt::KeypadModifier) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vkNumpad0 + (qtKey - Qt::Key_0);
        switch (qtKey) {
            case Qt::Key_Plus:
                return vkAdd;
            case Qt::Key_Minus:
                return vkSubtract;
            case Qt::Key_Asterisk:
                return vkMultiply;
            case Qt::Key_Slash:
                return vkDivide;
            case Qt::Key_Period:
            case Qt::Key_Comma:
                return vkDecimal;
            default:
                break;  // the keypad without NumLock: its navigation keys, as on the platform
        }
    }
    // Digits and letters give their ASCII codes, with letters always upper case whatever the Shift
    // state. F1 to F24 map to consecutive codes starting at vkF1.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vkF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Backspace:
            return vkBack;
        case Qt::Key_Tab:
        // Backtab, which Qt reports for Shift+Tab, is the same key as Tab.
        case Qt::Key_Backtab:
            return vkTab;
        case Qt::Key_Clear:
            return vkClear;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return vkReturn;
        case Qt::Key_Shift:
            return vkShift;
        case Qt::Key_Control:
            return vkControl;
        case Qt::Key_Alt:
            return vkMenu;
        case Qt::Key_Escape:
            return vkEscape;
        case Qt::Key_Space:
            return vkSpace;
        case Qt::Key_PageUp:
            return vkPrior;
        case Qt::Key_PageDown:
            return vkNext;
        case Qt::Key_End:
            return vkEnd;
        case Qt::Key_Home:
            return vkHome;
        case Qt::Key_Left:
            return vkLeft;
        case Qt::Key_Up:
            return vkUp;
        case Qt::Key_Right:
            return vkRight;
        case Qt::Key_Down:
            return vkDown;
        case Qt::Key_Insert:
            return vkInsert;
        case Qt::Key_Delete:
            return vkDelete;
        // Every other key gives 0. The key handlers of the canvas always pass such a key on.
        default:
            return 0;
    }
}

// Any button other than right or middle counts as the left button, including NoButton and extra
// buttons.
TMouseButton MouseButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::RightButton:
            return TMouseButton::mbRight;
        case Qt::MiddleButton:
            return TMouseButton::mbMiddle;
        default:
            return TMouseButton::mbLeft;
    }
}

}  // namespace qm
