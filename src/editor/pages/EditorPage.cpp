/*
 * Base page behaviour. A page handles document and selection changes at once only while its parent
 * shows it. A hidden page records them instead, merging several document changes into one pending
 * change, and CatchUp replays them when setVisible shows the page again.
 */
#include "editor/pages/EditorPage.h"

TEditorPage::TEditorPage(TPageIndex index, TPageContext& context, QWidget* parent)
    : QWidget(parent), index_(index), context_(context) {
    setObjectName(QString::fromLatin1(PageInfo(index).pageName));
    // When the frame relays changes itself, the page must not connect as well, or each change
    // would reach it twice.
    if (!context.FrameTellsChanges)
        connect(&context.Document, &TProjectDocument::Changed, this, &TEditorPage::FollowDocument);
}

bool TEditorPage::HiddenByParent() const {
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
    missed_ = TDocumentChange{ProjectFile::paEverything, true};
    selectionMissed_ = true;
}

void TEditorPage::CatchUp() {
    // std::exchange clears each pending record before its handler runs. A change that arrives
    // during the handler is therefore recorded afresh rather than wiped.
    if (missed_) DocumentChanged(*std::exchange(missed_, std::nullopt));
    if (std::exchange(selectionMissed_, false)) SelectionChanged();
}

void TEditorPage::setVisible(bool visible) {
    // CatchUp runs before the widget is shown, so the first paint already sees the caught-up
    // state.
    if (visible) CatchUp();
    QWidget::setVisible(visible);
}

void TEditorPage::DocumentChanged(const TDocumentChange&) {
    update();
}

TProject& TEditorPage::Project() const {
    return context_.Document.Project();
}
