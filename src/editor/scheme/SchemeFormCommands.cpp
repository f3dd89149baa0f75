// The scheme window's commands: its buttons, menus and keys.

#include "editor/scheme/SchemeForm.h"

#include "controls/CellPainters.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
#include "editor/document/ProjectDocument.h"
#include "editor/scheme/SchemeFormParts.h"
#include "editor/scheme/SchemeGeometry.h"
#include "model/Project.h"
#include "scheme/PlanPicture.h"
#include "scheme/TemplatePictures.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <algorithm>

using namespace qm;
using namespace SchemeFormParts;

// --- Commands --------------------------------------------------------------------------------

bool TSchemeForm::TrajectoryWithPoint() const {
    // Point commands need the window to be active and a selected trajectory with a selected point.
    const TqmArrow* arrow = SelectedTrajectory();
    return isActiveWindow() && arrow && arrow->Points().SelectedPoint();
}

bool TSchemeForm::CanvasObjectCommand() const {
    // Canvas object commands also need the canvas itself to hold the keyboard focus.
    return isActiveWindow() && focusWidget() == CRScheme_ && CRScheme_->Selected();
}

void TSchemeForm::UpdateActions() {
    actPlusCurve_->setEnabled(!focus_.isEmpty());
    // Adding needs only a focused row; deleting from the tree needs a node of at least row and
    // index.
    actMinusCurve_->setEnabled(focus_.size() >= 2);
    const bool t = TrajectoryWithPoint();
    const bool c = CanvasObjectCommand();
    const TqmArrow* arrow = SelectedTrajectory();
    // Canvas commands are hidden as well as disabled, so the menus list only what applies.
    const auto set = [](QAction* action, bool on) {
        action->setEnabled(on);
        action->setVisible(on);
    };
    set(actInsertPoint_, t);
    set(actDeletePoint_, t && arrow->Points().Count() > 2);
    set(actReverse_, t);
    set(actFlipVertical_, t);
    set(actFlipHorizontal_, t);
    for (QAction* action : {actCurveToFront_, actCurveToEnd_, actDeleteCurve_, actInsertCopy_})
        set(action, c);
    // The Delete key is enabled when either delete path applies, and DeleteKeyExecute recomputes
    // both before choosing.
    deleteKey_->setEnabled(actMinusCurve_->isEnabled() || actDeleteCurve_->isEnabled());
}

void TSchemeForm::PopupSchemePopup() {
    UpdateActions();
    // Each item reads its command's current hint.
    for (QAction* action : popupScheme_->actions()) action->setText(action->toolTip());
}

void TSchemeForm::SchemePopupPopup() {
    // Focus moves to the canvas first, so that CanvasObjectCommand sees it when UpdateActions
    // runs.
    CRScheme_->setFocus(Qt::PopupFocusReason);
    UpdateActions();
}

void TSchemeForm::actSchemeEditExecute() {
    // Showing the editor moves the left edge left by the editor's width, and hiding it moves the
    // edge right, so the right edge stays put. While the editor is hidden, the minimum width
    // shrinks by the same amount.
    const int w = editorWidth_;
    QRect bounds = geometry();
    if (editorHidden_) {
        bounds.setLeft(bounds.left() - w);
        actSchemeEdit_->setIcon(
            TImageList::ForName(TImageListId::ilScheme).Icon(SchemeImages::HideEditor));
        SetHint(actSchemeEdit_, HideEditorHint());
    } else {
        bounds.setLeft(bounds.left() + w);
        actSchemeEdit_->setIcon(
            TImageList::ForName(TImageListId::ilScheme).Icon(SchemeImages::ShowEditor));
        SetHint(actSchemeEdit_, ShowEditorHint());
    }
    editorHidden_ = !editorHidden_;
    setMinimumSize(kClientWidth - (editorHidden_ ? w : 0), kClientHeight);
    setGeometry(bounds);
    Relayout();
}

void TSchemeForm::actLoadSchemeExecute() {
    TFileDialogSetup setup;
    setup.Title = LoadPlanTitle();
    setup.Filter = PlanFilter();
    // Parented to this window, the dialog opens above it, never beneath.
    const QString fileName = dialogs_.OpenFileName(this, setup);
    // An empty file name means the dialog was cancelled, and nothing changes.
    if (fileName.isEmpty()) return;
    QImage picture = PlanPicture::ReadFile(fileName);
    // The plan is square: a picture that is not keeps its proportions unless the user would
    // rather have it stretched.
    if (picture.width() != picture.height() &&
        dialogs_.AskYesNo(this, LoadPlanTitle(),
                          QStringLiteral("Рисунок не квадратный. Сохранить его пропорции?\n"
                                         "(\"Нет\" растянет его на весь план.)")))
        picture = PlanPicture::Fitted(picture, TqmImageCanvas::ToQColor(CRScheme_->Color()));
    // The lambda captures the encoded bytes by value, so the edit holds its own copy.
    const QByteArray gif = PlanPicture::Encode(picture);
    Edit(QStringLiteral("план перекрестка"),
         [gif](TProject& p) { p.Scheme().SetPlanPicture(gif); });
}

void TSchemeForm::actClearSchemeExecute() {
    // Clearing stores an empty picture under the same undo name as loading one.
    Edit(QStringLiteral("план перекрестка"), [](TProject& p) { p.Scheme().SetPlanPicture({}); });
}

void TSchemeForm::actPlusCurveExecute() {
    if (focus_.isEmpty()) return;
    // The label item shows the label the focused row would get.
    if (QAction* label = CurveItem(SchemeTemplates::kLabelTag))
        label->setIcon(
            SchemeLabelPicture(Project().Directions().RowName(focus_[0]), kTemplatePictureSide));
    // The template menu opens under the focused control when that control belongs to this window,
    // otherwise under the button strip.
    QWidget* below = focusWidget() && focusWidget()->window() == this
                         ? focusWidget()
                         : static_cast<QWidget*>(buttonStrip_);
    popupCurves_->popup(below->mapToGlobal(QPoint(0, below->height())));
}

void TSchemeForm::actMinusCurveExecute() {
    if (focus_.size() < 2) return;
    // focus_[1] is the object's index in row focus_[0]. A focused point deletes its whole object.
    DeleteObjectAt({focus_[0], focus_[1]});
}

void TSchemeForm::actHideSchemeExecute() {
    hide();
}

void TSchemeForm::actInsertPointExecute() {
    // These act on the canvas's selected trajectory directly, not through Edit, and do nothing
    // without a selected point.
    if (TrajectoryWithPoint()) SelectedTrajectory()->InsertPointNearSelection();
}

void TSchemeForm::actDeletePointExecute() {
    if (TrajectoryWithPoint() && SelectedTrajectory()->Points().Count() > 2)
        SelectedTrajectory()->DeleteSelectedPoint();
}

void TSchemeForm::actReverseExecute() {
    if (TrajectoryWithPoint()) SelectedTrajectory()->Reverse();
}

void TSchemeForm::actFlipVerticalExecute() {
    if (TrajectoryWithPoint()) SelectedTrajectory()->FlipVertical();
}

void TSchemeForm::actFlipHorizontalExecute() {
    if (TrajectoryWithPoint()) SelectedTrajectory()->FlipHorizontal();
}

void TSchemeForm::actCurveToFrontExecute() {
    if (!CanvasObjectCommand()) return;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected()))
        MoveWithinRow(*place, true);
}

void TSchemeForm::actCurveToEndExecute() {
    if (!CanvasObjectCommand()) return;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected()))
        MoveWithinRow(*place, false);
}

void TSchemeForm::actDeleteCurveExecute() {
    if (!CanvasObjectCommand()) return;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected())) DeleteObjectAt(*place);
}

void TSchemeForm::actInsertCopyExecute() {
    if (!CanvasObjectCommand()) return;
    const TqmSchemeObject* selected = CRScheme_->Selected();
    const std::optional<TPlace> place = PlaceOf(selected);
    if (!place) return;
    // A full scheme is refused by an exception before the edit begins.
    CheckRoomForObject();
    // The copy is filed at once under the row of its original, beside it, so no object ever
    // waits outside the tree or hides under another.
    const TqmSchemeObject* original = ObjectOf(Project(), place->Row, place->Index);
    if (!original) return;
    // The offset comes from the canvas's copy rule, bounded by the original's bounds and the plan
    // area.
    const QPoint step = TqmCRScheme::CopyOffset(
        original->GetBounds(), {TqmCRScheme::kCopyOffset, TqmCRScheme::kCopyOffset},
        SchemeGeometry::PlanArea());
    int index = -1;
    Edit(QStringLiteral("копия: %1").arg(ObjectName(*place)), [&](TProject& p) {
        TqmSchemeObject* copy = p.Scheme().CopyObject(place->Row, place->Index);
        copy->MoveBy(step.x(), step.y());
        // The copy is appended at the end of the row, so its index is the row's last. For example,
        // a row of 4 objects puts the copy at index 4.
        index = p.Scheme().Group(place->Row).Count() - 1;
    });
    FocusPath({place->Row, index});
    CRScheme_->setFocus();
}

void TSchemeForm::DeleteKeyExecute() {
    UpdateActions();
    // Tree deletion is tried first, then canvas deletion. Failing both, the focused widget
    // receives a made-up Delete press and release.
    if (actMinusCurve_->isEnabled()) {
        actMinusCurveExecute();
    } else if (actDeleteCurve_->isEnabled()) {
        actDeleteCurveExecute();
    } else if (QWidget* target = focusWidget()) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &press);
        QCoreApplication::sendEvent(target, &release);
    }
}

void TSchemeForm::N5Click(int tag) {
    if (focus_.isEmpty()) return;
    CheckRoomForObject();
    const int row = focus_[0];
    // Taken places are read before the edit, from the canvas as it is, so the new trajectory is
    // moved clear of everything already shown.
    const QList<TRect> taken = TakenPlaces();
    int index = -1;
    Edit(QStringLiteral("новая траектория"), [&](TProject& p) {
        TqmArrow* arrow = p.Scheme().InsertTemplate(row, tag);
        const QPoint offset = SchemeGeometry::FreePlaceOffset(arrow->GetBounds(), taken);
        arrow->MoveBy(offset.x(), offset.y());
        index = p.Scheme().Group(row).Count() - 1;
    });
    FocusPath({row, index});
    CRScheme_->setFocus();
}

void TSchemeForm::N24Click() {
    if (focus_.isEmpty()) return;
    CheckRoomForObject();
    const int row = focus_[0];
    // The label is measured from the row's name, and a free spot for it is found before the edit.
    const TRect bounds = LabelBounds(Project().Directions().RowName(row));
    const QPoint offset = SchemeGeometry::FreePlaceOffset(bounds, TakenPlaces());
    Edit(QStringLiteral("ярлычок"), [&](TProject& p) {
        p.Scheme().InsertLabel(row)->SetBounds(bounds.Offset(offset.x(), offset.y()));
    });
    // A new label is focused at index 0 of its row, while a new trajectory is focused at the row's
    // end.
    FocusPath({row, 0});
    CRScheme_->setFocus();
}
