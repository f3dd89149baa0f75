#pragma once

#include <functional>

class QMenu;
class TPhaseStg;

// The menu of phase numbers a phase grid opens on a phase's label: "Ф1" to "Ф32", the phase's
// own number checked, the reserved numbers and those other phases hold disabled.
namespace PhaseNumberMenu {

// Empties the menu and fills it for a phase holding ownNumber; choosing an item calls chosen.
void Fill(QMenu& menu, const TPhaseStg& phases, int ownNumber,
          const std::function<void(int number)>& chosen);

}  // namespace PhaseNumberMenu
