#pragma once

#include "schemeobjects/SchemeTypes.h"

#include <Qt>

// Qt's keys, modifiers and buttons in the terms of the original platform, so that the scheme's
// key and mouse tables apply unchanged.
namespace qm {

// The shift state of a mouse event: Shift, Ctrl, Alt and the buttons held (the pressed one
// included), as the platform reports it.
TShiftState MouseShiftState(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons,
                            bool doubleClick = false);

// The shift state of a key event: Shift, Ctrl and Alt only. The keypad flag is not a shift
// state; it selects the numpad's virtual keys instead.
TShiftState KeyShiftState(Qt::KeyboardModifiers modifiers);

// The virtual-key code of a Qt key; keypad digits, operators and the decimal point give the
// numpad codes. 0 for keys the scheme has no use for.
int VirtualKey(int qtKey, Qt::KeyboardModifiers modifiers);

TMouseButton MouseButtonOf(Qt::MouseButton button);

}  // namespace qm
