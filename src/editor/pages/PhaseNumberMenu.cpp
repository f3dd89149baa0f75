/*
 * Fills a phase number menu with one checkable item per number, enabling only those the phase may
 * take.
 */
#include "editor/pages/PhaseNumberMenu.h"

#include "model/PhaseStg.h"

#include <QAction>
#include <QMenu>

namespace PhaseNumberMenu {

void Fill(QMenu& menu, const TPhaseStg& phases, int ownNumber,
          const std::function<void(int number)>& chosen) {
    // Clearing first keeps items from the last opening from piling up when the menu is refilled.
    menu.clear();
    for (int number = 1; number <= TPhaseStg::kMaxNumber; ++number) {
        QAction* item = menu.addAction(QStringLiteral("Ф%1").arg(number));
        item->setData(number);
        item->setCheckable(true);
        item->setChecked(number == ownNumber);
        // The phase's own number stays enabled though it is in use, but a reserved number is
        // disabled even when it is the phase's own.
        item->setEnabled(!TPhaseStg::IsReservedNumber(number) &&
                         (number == ownNumber || !phases.IsNumberUsed(number)));
        QObject::connect(item, &QAction::triggered, &menu, [chosen, number] { chosen(number); });
    }
}

}  // namespace PhaseNumberMenu
