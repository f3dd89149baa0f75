/*
 * Keeps the export menu: the save-to-file item and its separator appear with the first controller
 * item, and each controller item emits ControllerChosen with the controller it was made for.
 */
#include "editor/frame/ControllerMenu.h"

#include "editor/common/EditorTexts.h"
#include "editor/common/MenuText.h"
#include "model/Controllers.h"
#include "model/ZMRModels.h"

#include <QMenu>

namespace {

// "Сохранить в файл…" and the separator stand before the controllers.
constexpr int kFirstControllerItem = 2;

}  // namespace

TControllerMenu::TControllerMenu(QMenu* menu) : QObject(menu), menu_(menu) {}

void TControllerMenu::AddControllerMenuItems(TController& controller, int number) {
    if (menu_->actions().isEmpty()) {
        menu_->addAction(MenuText::Escaped(EditorTexts::SaveImagesItem()), this,
                         &TControllerMenu::SaveToFileChosen);
        menu_->addSeparator();
    }
    // The item keeps this address, not the number, so its signal names the same controller later.
    TController* target = &controller;
    menu_->addAction(
        MenuText::Escaped(EditorTexts::ControllerItem(number, controller.Model().Description())),
        this, [this, target] { emit ControllerChosen(target); });
}

void TControllerMenu::RemoveControllerMenuItem(int index) {
    const QList<QAction*> items = menu_->actions();
    // Index 0 is the third action, after the save item and the separator; an index before that or
    // past the end is ignored.
    const int at = index + kFirstControllerItem;
    if (at < kFirstControllerItem || at >= items.size()) return;
    delete items.at(at);
}

// The menu owns its items, so clearing it deletes them.
void TControllerMenu::ClearControllerMenu() {
    menu_->clear();
}
