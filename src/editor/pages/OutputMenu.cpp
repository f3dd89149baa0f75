/*
 * Builds the directions grid's output chooser. Rebuild empties the menu and refills it from the
 * project every time: a no-output item, a separator, then one submenu per controller listing its
 * outputs. Each item emits OutputChosen with the controller and output positions captured at build
 * time. Outputs that are not free are still listed but disabled.
 */
#include "editor/pages/OutputMenu.h"

#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/MenuText.h"
#include "model/Project.h"

#include <QMenu>

TOutputMenu::TOutputMenu(QWidget* parent) : QObject(parent), menu_(new QMenu(parent)) {
    menu_->setObjectName(QStringLiteral("PopupOutputs"));
    // The menu uses the ilTrends image list, the same list the output pictures come from.
    TMenuStyle::Apply(menu_, &TImageList::ForName(TImageListId::ilTrends));
}

void TOutputMenu::Rebuild(const TProject& project) {
    // clear() leaves the submenus themselves to their parent, which lives as long as the page.
    for (QAction* item : menu_->actions())
        if (item->menu()) item->menu()->deleteLater();
    menu_->clear();
    menu_->addAction(ZMRTypes::NoOutputText(), this, [this] { emit OutputChosen(-1, -1); });
    menu_->addSeparator();
    for (int controller = 0; controller < project.Controllers().Count(); ++controller)
        AddControllerMenu(project, controller);
}

// One column: a menu of this platform breaks into columns only where the screen is too short.
void TOutputMenu::AddControllerMenu(const TProject& project, int controller) {
    const TControllerList& controllers = project.Controllers();
    const TController& c = *controllers[controller];
    QMenu* sub = menu_->addMenu(
        MenuText::Escaped(EditorTexts::ControllerItem(controller + 1, c.Model().Description())));
    const TImageList& images = TImageList::ForName(TImageListId::ilTrends);
    for (int output = 0; output < c.OutputCount(); ++output) {
        const TControllerOutput* o = c.Outputs(output);
        QAction* item =
            sub->addAction(images.Icon(OutputImage(o->ModelOutput())),
                           MenuText::Escaped(controllers.OutputName(o)), this,
                           [this, controller, output] { emit OutputChosen(controller, output); });
        // An output that is not free stays in the list so the numbering stays complete, but it
        // cannot be chosen.
        item->setEnabled(o->IsFree());
    }
}

// Chooses the picture from the two monitoring flags: both set gives the both-monitoring picture,
// one set gives the red-only or green-only picture, and neither gives the plain one.
int TOutputMenu::OutputImage(const TZMRModelOutput& output) {
    const bool red = output.Flags() & ofRedMonitoring;
    const bool green = output.Flags() & ofGreenMonitoring;
    if (red && green) return TrendsImages::BothMonitoringOutput;
    if (red) return TrendsImages::RedOnlyOutput;
    if (green) return TrendsImages::GreenOnlyOutput;
    return TrendsImages::PlainOutput;
}
