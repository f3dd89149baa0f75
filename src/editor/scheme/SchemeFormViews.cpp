// What the scheme window shows: a signal row's objects or a phase's, and the side panel bound to
// the focused object.

#include "editor/scheme/SchemeForm.h"

#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "editor/common/EditorTexts.h"
#include "editor/document/ProjectDocument.h"
#include "editor/scheme/SchemeFormParts.h"
#include "editor/scheme/SchemeGeometry.h"
#include "model/Phase.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <algorithm>

using namespace qm;
using namespace SchemeFormParts;

namespace {

// Gives null when the place is not a trajectory, or when the object or point index is out of
// range.
TqmArrowPoint* PointOf(const TProject& project, int row, int index, int point) {
    auto* arrow = dynamic_cast<TqmArrow*>(ObjectOf(project, row, index));
    if (!arrow || point < 0 || point >= arrow->Points().Count()) return nullptr;
    return arrow->Points().Points(point);
}

// The size is kept: {10,20,50,40} moved to (5,20) becomes {5,20,45,40}.
TRect MovedTo(const TRect& r, int left, int top) {
    return {left, top, left + r.Right - r.Left, top + r.Bottom - r.Top};
}

}  // namespace

// --- Pages asking ----------------------------------------------------------------------------

void TSchemeForm::SelectSignalRow(int row) {
    // A row past the end is ignored, and a negative row clears the focus. A deeper focus already
    // inside the asked row is left as it is.
    if (row >= Project().Scheme().RowCount()) return;
    if (row < 0) {
        if (!focus_.isEmpty()) FocusPath({});
        return;
    }
    if (focus_.value(0, -1) != row) FocusPath({row});
}

void TSchemeForm::ShowPhase(const TPhase* phase) {
    // No phase means leaving the phase view, and the focus is then applied again as a signal view.
    if (!phase) {
        phaseView_.reset();
        ApplyFocus();
        return;
    }
    TPhaseView view{phase->Number(), {}};
    const TDirectionList& directions = Project().Directions();
    // OpenRows holds one flag per direction row, in row order, so ShowForPhase can look it up by
    // an object's row.
    for (int row = 0; row < directions.RowCount(); ++row)
        view.OpenRows.append(phase->IsOpen(directions.SignalByRow(row)));
    phaseView_ = view;
    ApplyFocus();
}

// --- The views -------------------------------------------------------------------------------

void TSchemeForm::ShowForSignal() {
    // With no focus the row is -1, so every trajectory turns silver; objects without a place stay
    // visible and turn silver too.
    const int row = focus_.value(0, -1);
    ++quiet_;
    // Begin/EndUpdate bracket the whole pass, so the canvas changes as one batch.
    CRScheme_->BeginUpdate();
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        object->SetVisible(true);
        if (auto* arrow = dynamic_cast<TqmArrow*>(object)) {
            const std::optional<TPlace> place = PlaceOf(object);
            arrow->Points().SetLineColor(place && place->Row == row ? clLime : clSilver);
        }
    }
    CRScheme_->EndUpdate();
    --quiet_;
}

void TSchemeForm::ShowForPhase() {
    ++quiet_;
    CRScheme_->BeginUpdate();
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        const std::optional<TPlace> place = PlaceOf(object);
        // Objects with no place keep whatever visibility and colour they had. Rows past OpenRows
        // count as closed and are hidden.
        if (!place) continue;
        const bool open = phaseView_->OpenRows.value(place->Row, false);
        object->SetVisible(open);
        if (auto* arrow = dynamic_cast<TqmArrow*>(object))
            arrow->Points().SetLineColor(open ? clLime : clSilver);
    }
    CRScheme_->EndUpdate();
    --quiet_;
}

void TSchemeForm::UpdateSidePanel() {
    // The phase page wins over any focus, an empty focus shows nothing, and otherwise the row page
    // gets optional object and point values.
    if (phaseView_) {
        PageControl1_->ShowPhase(phaseView_->Number);
        return;
    }
    if (focus_.isEmpty()) {
        PageControl1_->ShowNone();
        return;
    }
    const TProject& project = Project();
    const int row = focus_[0];
    std::optional<TSchemeObjectValues> object;
    std::optional<TSchemePointValues> point;
    // With only a row focused the index is -1, so ObjectOf gives null and no object values are
    // shown. Bounds go to the panel as position and size, with the number counted from 1.
    if (const TqmSchemeObject* selected = ObjectOf(project, row, focus_.value(1, -1))) {
        const TRect r = selected->GetBounds();
        object =
            TSchemeObjectValues{dynamic_cast<const TqmArrow*>(selected) != nullptr, focus_[1] + 1,
                                QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top)};
    }
    if (const TqmArrowPoint* p = PointOf(project, row, focus_.value(1, -1), focus_.value(2, -1)))
        point = TSchemePointValues{focus_[2] + 1, p->X(), p->Y(), p->Radius()};
    PageControl1_->ShowTrend(project.Directions().RowName(row), object, point);
}

void TSchemeForm::SidePanelChanged(TSchemeSpin spin, int value) {
    // Only a spin of the object or point the tree focuses writes, and only into that.
    if (focus_.size() < 2 || phaseView_) return;
    // Every spin from PointX on in the enum is a point spin, and those need a point in the focus.
    const bool ofPoint = spin >= TSchemeSpin::PointX;
    if (ofPoint && focus_.size() < 3) return;
    const int row = focus_[0];
    const int index = focus_[1];
    const int point = focus_.value(2, -1);
    // No edit is started when the focus names no object.
    if (!ObjectOf(Project(), row, index)) return;
    const QString label =
        ofPoint ? QStringLiteral("точка траектории") : QStringLiteral("размеры объекта");
    Edit(
        label,
        [=](TProject& p) {
            // The object is looked up again on the project the edit hands in, by the captured row
            // and index.
            TqmSchemeObject* object = ObjectOf(p, row, index);
            if (!object) return;
            const TRect r = object->GetBounds();
            const bool trajectory = dynamic_cast<TqmArrow*>(object) != nullptr;
            switch (spin) {
                // Moves keep the size; width and height are applied only to trajectories, and for
                // other objects the edit leaves them as they are.
                case TSchemeSpin::CurveX:
                    object->SetBounds(MovedTo(r, value, r.Top));
                    break;
                case TSchemeSpin::CurveY:
                    object->SetBounds(MovedTo(r, r.Left, value));
                    break;
                case TSchemeSpin::Width:
                    if (trajectory) object->SetBounds({r.Left, r.Top, r.Left + value, r.Bottom});
                    break;
                case TSchemeSpin::Height:
                    if (trajectory) object->SetBounds({r.Left, r.Top, r.Right, r.Top + value});
                    break;
                case TSchemeSpin::PointX:
                case TSchemeSpin::PointY:
                    if (TqmArrowPoint* q = PointOf(p, row, index, point))
                        q->SetCoord(spin == TSchemeSpin::PointX ? 0 : 1, value);
                    break;
                case TSchemeSpin::PointR:
                    if (TqmArrowPoint* q = PointOf(p, row, index, point)) q->SetRadius(value);
                    break;
            }
        },
        spinKey_);
    // A value that could not apply (a width given to a line without one) is not kept: the spin
    // shows what the object holds, once its own change has run to its end.
    QMetaObject::invokeMethod(this, &TSchemeForm::UpdateSidePanel, Qt::QueuedConnection);
}
