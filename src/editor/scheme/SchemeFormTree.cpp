// The scheme window's tree: rows, objects and points as nodes, their pictures, dragging objects
// between rows.

#include "editor/scheme/SchemeForm.h"

#include "controls/CellPainters.h"
#include "controls/Colours.h"
#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "controls/MenuStyle.h"
#include "editor/common/EditorTexts.h"
#include "editor/document/ProjectDocument.h"
#include "editor/scheme/SchemeFormParts.h"
#include "editor/scheme/SchemeGeometry.h"
#include "model/Project.h"
#include "platform/Exception.h"
#include "scheme/TqmCRScheme.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmArrowPoint.h"
#include "schemeobjects/TqmTrendLabel.h"

#include <QPainter>

using namespace qm;
using namespace SchemeFormParts;

namespace {

// Fill of unfocused point cells; the next colour fills the focused cell at every level. Both are
// given in TColor form and converted.
const QColor kPointColour = ColourFromTColor(0xFFFFEA);
const QColor kSelectedPointColour = ColourFromTColor(0xFF0000);

}  // namespace

// --- The tree --------------------------------------------------------------------------------

void TSchemeForm::vtSchemeFocusChanged(const TTreePath& node) {
    // Only a real change of node leaves the phase view and reports the row. Re-focusing the same
    // node keeps the phase view but still re-applies everything below.
    if (node != focus_) {
        focus_ = node;
        // A new focus ends the phase view.
        phaseView_.reset();
        // lastFocusedRow_ keeps the last row even after the focus is cleared, while the signal
        // reports -1 for an empty path.
        if (!node.isEmpty()) lastFocusedRow_ = node[0];
        if (OnSignalRowFocused) OnSignalRowFocused(node.isEmpty() ? -1 : node[0]);
    }
    ApplyFocus();
}

// If the tree refuses the path or it equals the current one, the focused path stays as before, and
// the handler is called by hand with that unchanged path.
void TSchemeForm::FocusPath(const TTreePath& node) {
    const TTreePath before = vtScheme_->FocusedPath();
    vtScheme_->SetFocusedPath(node);
    // The tree reports nothing when its focus stays where it was; the canvas and the views may
    // still have to follow it.
    if (vtScheme_->FocusedPath() == before) vtSchemeFocusChanged(before);
}

void TSchemeForm::ApplyFocus() {
    // quiet_ stays raised across the canvas calls and is lowered on both the normal and the
    // exception path, so the count stays balanced.
    ++quiet_;
    try {
        // An object is wanted only when an object or point is focused and no phase view is shown;
        // otherwise the canvas selection is cleared.
        TqmSchemeObject* object =
            focus_.size() >= 2 && !phaseView_ ? CanvasObjectAt(focus_[0], focus_[1]) : nullptr;
        if (CRScheme_->Selected() != object) CRScheme_->Select(object);
        if (auto* arrow = dynamic_cast<TqmArrow*>(object)) {
            TqmArrowPoints& points = arrow->Points();
            // The point comes from the third path element, or -1 when the focus is shallower. An
            // out-of-range index clears the point selection, and the canvas repaints only when
            // that selection changes.
            const int point = focus_.value(2, -1);
            TqmArrowPoint* wanted =
                point >= 0 && point < points.Count() ? points.Points(point) : nullptr;
            if (points.SelectedPoint() != wanted) {
                points.SetSelectedPoint(wanted);
                CRScheme_->Paint();
            }
        }
    } catch (...) {
        --quiet_;
        throw;
    }
    --quiet_;
    // The views run only after quiet_ is lowered again; then come expansion, side panel, scrolling
    // and actions.
    if (phaseView_)
        ShowForPhase();
    else
        ShowForSignal();
    ApplyExpansion();
    UpdateSidePanel();
    // The focused node stays in view, wherever a copy or a drop put it.
    if (!focus_.isEmpty()) vtScheme_->scrollTo(vtScheme_->Model().IndexOf(focus_));
    vtScheme_->viewport()->update();
    UpdateActions();
}

// Example: focus {2,1,0} opens row 2 and its object 1 and closes every other row and object. Focus
// {2} opens nothing, not even row 2, because a row opens only when something under it is focused.
void TSchemeForm::ApplyExpansion() {
    // Only the focused node's ancestors are open; nothing is with nothing focused.
    TTreeModel& model = vtScheme_->Model();
    const auto open = [&](const TTreePath& node, bool expanded) {
        const QModelIndex index = model.IndexOf(node);
        if (index.isValid() && vtScheme_->isExpanded(index) != expanded)
            vtScheme_->setExpanded(index, expanded);
    };
    // Objects are only touched inside the focused row; those of closed rows keep whatever state
    // they had.
    for (int row = 0; row < ChildCount({}); ++row) {
        const bool rowOpen = focus_.size() > 1 && focus_[0] == row;
        if (rowOpen)
            for (int index = 0; index < ChildCount({row}); ++index)
                open({row, index}, focus_.size() > 2 && focus_[1] == index);
        open({row}, rowOpen);
    }
}

// Root children are rows, a row's children are its objects, and only a trajectory has children,
// its points. A bad row or any deeper path counts 0.
int TSchemeForm::ChildCount(const TTreePath& parent) const {
    const TScheme& scheme = Project().Scheme();
    if (parent.isEmpty()) return scheme.RowCount();
    if (parent[0] < 0 || parent[0] >= scheme.RowCount()) return 0;
    if (parent.size() == 1) return scheme.Group(parent[0]).Count();
    if (parent.size() == 2) {
        const auto* arrow =
            dynamic_cast<const TqmArrow*>(ObjectOf(Project(), parent[0], parent[1]));
        return arrow ? arrow->Points().Count() : 0;
    }
    return 0;
}

// Non-trajectories show the label picture. The selected trajectory has its own picture, and a lime
// one (shown for its row) or any trajectory with nothing selected gets the lime picture.
int TSchemeForm::ObjectImage(int row, int index) const {
    const TqmSchemeObject* object = CanvasObjectAt(row, index);
    const auto* arrow = dynamic_cast<const TqmArrow*>(object);
    if (!arrow) return SchemeTreeImages::Label;
    if (CRScheme_->Selected() == object) return SchemeTreeImages::SelectedTrajectory;
    if (!CRScheme_->Selected() || arrow->Points().LineColor() == clLime)
        return SchemeTreeImages::LimeTrajectory;
    return SchemeTreeImages::OtherTrajectory;
}

// The picture is a shape base plus a state offset. For example, the last point of a trajectory
// with a head at its end, on a selected trajectory but not itself selected, gives
// LastPointWithHead + SelectedObjectOffset. Point 0 is tested first, so a single-point line shows
// a first point. The result is -1 when the object is not a trajectory.
int TSchemeForm::PointImage(int row, int index, int point) const {
    const auto* arrow = dynamic_cast<const TqmArrow*>(CanvasObjectAt(row, index));
    if (!arrow) return -1;
    const TqmArrowPoints& points = arrow->Points();
    int base = SchemeTreeImages::MiddlePoint;
    if (point == 0)
        base = points.HeadAtStart() ? SchemeTreeImages::FirstPointWithHead
                                    : SchemeTreeImages::FirstPoint;
    else if (point == points.Count() - 1)
        base =
            points.HeadAtEnd() ? SchemeTreeImages::LastPointWithHead : SchemeTreeImages::LastPoint;
    int offset = SchemeTreeImages::OtherOffset;
    if (points.SelectedPoint() && points.SelectedPoint()->Index() == point)
        offset = SchemeTreeImages::SelectedPointOffset;
    else if (CRScheme_->Selected() == arrow)
        offset = SchemeTreeImages::SelectedObjectOffset;
    else if (!CRScheme_->Selected() || points.LineColor() == clLime)
        offset = SchemeTreeImages::UnselectedLimeOffset;
    return base + offset;
}

void TSchemeForm::PaintCell(QPainter& painter, const QRect& rect, const TTreePath& node, int,
                            bool focused) const {
    const TProject& project = Project();
    const QFont& font = vtScheme_->font();
    const QRect cell = CellPainters::WidenForOutline(rect, true, false);
    // Rows and objects are framed and points filled; the focused node of any level is drawn
    // selected, so that the tree shows where the canvas selection is.
    if (focused)
        CellPainters::SelectedCell(painter, cell, kSelectedPointColour);
    else if (node.size() <= 2)
        CellPainters::FramedCell(painter, cell, kBorderColour);
    else
        CellPainters::PlainCell(painter, cell, kPointColour);
    // A row shows its name, and at the right its signal's kind picture when the row has a signal.
    if (node.size() == 1) {
        CellPainters::CentredText(painter, font, project.Directions().RowName(node[0]), cell);
        const TTrend* signal = project.Directions().SignalByRow(node[0]);
        if (signal)
            CellPainters::RightImage(painter, TImageList::ForName(TImageListId::ilTrends),
                                     TrendsImages::KindFirst + signal->Kind(), cell, 0);
    } else if (node.size() == 2) {
        // The number is centred in what the picture leaves, so a long one never runs under it.
        const TImageList& images = TImageList::ForName(TImageListId::TrendImages);
        // The index is shown from 1, so object 0 reads "#1".
        const QRect text = cell.adjusted(0, 0, -images.ImageSize().width(), 0);
        CellPainters::CentredText(painter, font, QStringLiteral("#%1").arg(node[1] + 1), text);
        CellPainters::RightImage(painter, images, ObjectImage(node[0], node[1]), cell, 0);
    } else {
        // Point cells carry only their picture, no text.
        CellPainters::RightImage(painter, TImageList::ForName(TImageListId::TrendImages),
                                 PointImage(node[0], node[1], node[2]), cell, 0);
    }
}

// --- Drag and drop ---------------------------------------------------------------------------

bool TSchemeForm::vtSchemeDragOver(const TTreePath& target, TDropMode mode) const {
    // Only trajectories move; they go between trajectories or onto a row.
    if (focus_.size() != 2 || target.isEmpty() || target == focus_) return false;
    // The dragged node is always the focused one, and it must be a trajectory at object level.
    if (!dynamic_cast<const TqmArrow*>(ObjectOf(Project(), focus_[0], focus_[1]))) return false;
    // A row takes a drop only onto itself, and then appends.
    if (target.size() == 1) return mode == TDropMode::Onto;
    // Among objects, only a drop above or below a trajectory is allowed.
    if (target.size() == 2)
        return mode != TDropMode::Onto &&
               dynamic_cast<const TqmArrow*>(ObjectOf(Project(), target[0], target[1]));
    return false;
}

void TSchemeForm::vtSchemeDragDrop(const TTreePath& target, TDropMode mode) {
    // The same test is run again, so a drop can never do what the drag display refused.
    if (!vtSchemeDragOver(target, mode)) return;
    const TPlace from{focus_[0], focus_[1]};
    const int toRow = target[0];
    int to = 0;
    // Appending within the same row counts one less, since the object leaves first: in a row of 5
    // it lands at index 4.
    if (target.size() == 1) {
        to = Project().Scheme().Group(toRow).Count();
        if (toRow == from.Row) --to;
    } else {
        // Example: moving index 1 below index 3 of the same row gives 4, then 3 after the removal,
        // which is right after the former item 3.
        to = target[1] + (mode == TDropMode::Below ? 1 : 0);
        if (toRow == from.Row && from.Index < to) --to;
    }
    // The lambda takes copies, because focus_ changes before the edit is done with it.
    Edit(QStringLiteral("перенос траектории"), [from, toRow, to](TProject& p) {
        p.Scheme().MoveObject(from.Row, from.Index, toRow, to);
    });
    // The focus follows the moved trajectory to its new place.
    FocusPath({toRow, to});
}
