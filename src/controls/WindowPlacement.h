#pragma once

class QWidget;

namespace WindowPlacement {

// Before a window is shown from hidden: its size is cut to the available area of the screen
// the anchor is on (the area without panels and docks), and it is moved so that its frame lies
// wholly inside that area, centred on the anchor where there is room.
void PlaceWithin(QWidget* window, const QWidget* anchor);

}  // namespace WindowPlacement
