#pragma once

class QWidget;

namespace WindowPlacement {

// Before a window is shown from hidden: its size is cut to the available area of the screen
// the anchor is on (the area without panels and docks), and it is moved so that its frame lies
// wholly inside that area, centred on the anchor where there is room.
void PlaceWithin(QWidget* window, const QWidget* anchor);

// Shows the window above every other, placed by PlaceWithin when it was hidden.
void ShowOver(QWidget* window, const QWidget* anchor);

// Escape closes the window, wherever its focus is, as it closes a dialog.
void CloseOnEscape(QWidget* window);

}  // namespace WindowPlacement
