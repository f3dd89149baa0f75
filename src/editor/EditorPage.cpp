/*
 * The base of the main window's pages: a hidden page neither handles document nor selection
 * changes but keeps them for later. A change that arrives while the page is hidden is merged into
 * missed_, and a selection change sets selectionMissed_. CatchUp, run from setVisible(true) or by
 * the frame, applies both once. A page hears of changes through its own connection or, when the
 * frame forwards changes, through FollowDocument called by the frame. CreateEditorPage makes the
 * page class for each index and falls back to the plain base page.
 */
#include "editor/EditorPage.h"

#include "editor/CallPage.h"
#include "editor/CollisionsPage.h"
#include "editor/ControllersPage.h"
#include "editor/CyclesPage.h"
#include "editor/DayPlansPage.h"
#include "editor/PhaseGridPage.h"
#include "editor/TPromsPage.h"
#include "editor/TrendsPage.h"
#include "editor/WeekPlansPage.h"
#include "editor/YearPlanPage.h"

TEditorPage::TEditorPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : QWidget(parent), index_(index), context_(context) {
    setObjectName(QString::fromLatin1(PageInfo(index).pageName));
    // When the frame forwards changes, connecting here as well would deliver each change twice.
    if (!context.FrameTellsChanges)
        connect(&context.Document, &TProjectDocument::Changed, this, &TEditorPage::FollowDocument);
}

bool TEditorPage::HiddenByParent() const {
    // A page with no parent counts as shown; otherwise it is hidden when it is not visible within
    // its parent.
    return parentWidget() && !isVisibleTo(parentWidget());
}

void TEditorPage::FollowDocument(const TDocumentChange& change) {
    if (!HiddenByParent())
        DocumentChanged(change);
    else if (!missed_)
        missed_ = change;
    else
        missed_ =
            TDocumentChange{missed_->Areas | change.Areas, missed_->Replaced || change.Replaced,
                            missed_->Design || change.Design};
}

void TEditorPage::FollowSelection() {
    if (!HiddenByParent())
        SelectionChanged();
    else
        selectionMissed_ = true;
}

void TEditorPage::MissedEverything() {
    // Used for a page made after start, which has seen neither the project nor the selection.
    missed_ = TDocumentChange{ProjectFile::paEverything, true};
    selectionMissed_ = true;
}

void TEditorPage::CatchUp() {
    // std::exchange empties missed_ and selectionMissed_ before the handlers run, so each missed
    // change is applied once.
    if (missed_) DocumentChanged(*std::exchange(missed_, std::nullopt));
    if (std::exchange(selectionMissed_, false)) SelectionChanged();
}

void TEditorPage::setVisible(bool visible) {
    // Catching up before the base call lets the page appear with current content rather than
    // repaint after showing.
    if (visible) CatchUp();
    QWidget::setVisible(visible);
}

void TEditorPage::DocumentChanged(const TDocumentChange&) {
    // The default reaction of a page with no handler of its own is a repaint.
    update();
}

TProject& TEditorPage::Project() const {
    return context_.Document.Project();
}

TEditorPage* CreateEditorPage(TPageIndex index, TPageContext& context) {
    switch (index) {
        case tsControllers:
            return new TControllersPage(context);
        case tsTrends:
            return new TTrendsPage(context);
        case tsPhases:
            return new TPhaseGridPage(index, context, WorkPhasesSetup());
        case tsGreenStreets:
            return new TPhaseGridPage(index, context, GreenStreetsSetup());
        case tsCycles:
            return new TCyclesPage(index, context);
        case tsDayPlans:
            return new TDayPlansPage(index, context);
        case tsWeekPlans:
            return new TWeekPlansPage(index, context);
        case tsYearPlan:
            return new TYearPlanPage(index, context);
        // Both call devices use one page class, told apart by the index it is given.
        case tsCall1:
        case tsCall2:
            return new TCallPage(index, context);
        case tsCollisions:
            return new TCollisionsPage(context);
        case tsTProms:
            return new TTPromsPage(context);
        default:
            return new TEditorPage(index, context);
    }
}
