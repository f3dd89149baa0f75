/*
 * A trajectory scheme object that wraps a TqmArrowPoints collection and turns scheme events into
 * edits of it. Painting, bounds, hit tests and streaming are delegated to the collection. Key and
 * mouse handlers act on the selected point: they move it, change its radius, insert or delete
 * points, or mirror and reverse the whole path. Point edits open or continue a change gesture
 * through StartStep and redraw the path as feedback. Whole-path edits end with RaiseChanged. A
 * record holds the kind code, the state byte, the point count, x, y and radius for each point,
 * then the head flags.
 */
#include "schemeobjects/TqmArrow.h"

#include "platform/Beep.h"
#include "schemeobjects/ArrowGeometry.h"
#include "schemeobjects/SchemeStream.h"

using namespace qm;

TqmArrow::TqmArrow() = default;
TqmArrow::~TqmArrow() = default;

std::unique_ptr<TqmSchemeObject> TqmArrow::Create() {
    return std::make_unique<TqmArrow>();
}

void TqmArrow::Assign(const TqmSchemeObject& source) {
    const auto* arrow = dynamic_cast<const TqmArrow*>(&source);
    if (!arrow) AssignError(source);
    points_.Assign(arrow->points_);
}

void TqmArrow::SetLink(void* p) {
    TqmSchemeObject::SetLink(p);
}

TRect TqmArrow::GetBounds() const {
    return points_.Bounds();
}

void TqmArrow::SetBounds(const TRect& r) {
    points_.ScaleTo(r);
}

void TqmArrow::SetCanvas(TqmCanvas* canvas) {
    TqmSchemeObject::SetCanvas(canvas);
    points_.SetCanvas(canvas);
}

void TqmArrow::SetSelected(bool b) {
    // Deselecting the object also drops its selected point. That restores that point's marker
    // fill, and key edits then find no point to act on.
    if (!b) points_.SetSelectedPoint(nullptr);
    TqmSchemeObject::SetSelected(b);
}

void TqmArrow::Paint() {
    if (IsVisible()) points_.Paint(IsSelected());
}

void TqmArrow::PaintHitColor(TColor color) {
    // Path, markers and handles are all drawn in the given colour. The real line colour is put
    // back afterwards.
    const TColor saved = points_.LineColor();
    points_.SetLineColor(color);
    points_.DrawPath();
    if (IsSelected()) points_.PaintMarkers(true);
    points_.SetLineColor(saved);
}

void TqmArrow::DrawFeedback() {
    points_.DrawPath();
}

void TqmArrow::SaveToStream(QIODevice& stream) const {
    WriteLE<quint16>(stream, kKindCode);
    WriteLE<quint8>(stream, State());
    // The count and the coordinates are written as 32 bits, although points hold them in 16. The
    // radius is written as 16 bits.
    WriteLE<qint32>(stream, points_.Count());
    for (int i = 0; i < points_.Count(); ++i) {
        const TqmArrowPoint* point = points_.Points(i);
        WriteLE<qint32>(stream, point->X());
        WriteLE<qint32>(stream, point->Y());
        WriteLE<qint16>(stream, point->Radius());
    }
    WriteLE<quint8>(stream, points_.HeadFlags());
}

void TqmArrow::LoadFromStream(QIODevice& stream) {
    quint8 state = State();
    // state starts as the current state, so a record that ends before its state byte leaves the
    // state unchanged.
    ReadLE(stream, state);
    // The selected bit is written as it stands, but a canvas that reads the record selects
    // nothing, so the object must not show itself selected.
    SetState(quint8(state & ~kSelected));
    qint32 count = 0;
    ReadLE(stream, count);
    // Clear also drops the selected point, so the reloaded points start with none selected.
    points_.Clear();
    qint32 x = 0;
    qint32 y = 0;
    qint16 radius = 0;
    // The count is not trusted: a record that ends early gives only the points it holds.
    for (qint32 i = 0; i < count && !stream.atEnd(); ++i) {
        ReadLE(stream, x);
        ReadLE(stream, y);
        ReadLE(stream, radius);
        points_.AddPoint(QPoint(x, y), radius);
    }
    // Preloaded with the current flags, so a missing flag byte keeps the heads as they are. Each
    // setter then rebuilds its head and recomputes its end corner.
    quint8 heads = points_.HeadFlags();
    ReadLE(stream, heads);
    points_.SetHeadAtEnd((heads & TqmArrowPoints::kHeadAtEnd) != 0);
    points_.SetHeadAtStart((heads & TqmArrowPoints::kHeadAtStart) != 0);
}

quint8 TqmArrow::HitTest(const QPoint& p) const {
    return points_.HitCode(p.x(), p.y(), IsSelected());
}

void TqmArrow::KeyDown(const TRect& clientRect, int& key, TShiftState shift) {
    // A zeroed key tells the caller that the trajectory handled it.
    if (TableKeyDown(clientRect, key, shift)) key = 0;
}

bool TqmArrow::TableKeyDown(const TRect& clientRect, int key, TShiftState shift) {
    // Without modifiers, PageUp or 9 flips vertically, PageDown or 3 flips horizontally, and 5
    // reverses. None of these needs a selected point.
    if (shift == 0) {
        switch (key) {
            case vkPrior:
            case vkNumpad9:
                FlipVertical();
                return true;
            case vkNext:
            case vkNumpad3:
                FlipHorizontal();
                return true;
            case vkNumpad5:
                Reverse();
                return true;
            default:
                return false;
        }
    }
    // Point edits need exactly Shift+Ctrl. Any other combination, Shift alone included, is left to
    // the caller.
    if (shift != (ssShift | ssCtrl)) return false;
    const TqmArrowPoint* point = points_.SelectedPoint();
    // The movement keys report themselves handled even with no selected point; in that case moveBy
    // does nothing.
    const auto moveBy = [&](int dx, int dy) {
        if (point) MoveSelectedPoint(clientRect, point->X() + dx, point->Y() + dy);
    };
    switch (key) {
        case vkLeft:
        case vkNumpad4:
            moveBy(-1, 0);
            return true;
        case vkUp:
        case vkNumpad8:
            moveBy(0, -1);
            return true;
        case vkRight:
        case vkNumpad6:
            moveBy(1, 0);
            return true;
        case vkDown:
        case vkNumpad2:
            moveBy(0, 1);
            return true;
        case vkInsert:
        case vkNumpad0:
            InsertPointNearSelection();
            return true;
        case vkDelete:
        case vkDecimal:
            DeleteSelectedPoint();
            return true;
        case vkAdd:
            ChangeRadius(+1);
            return true;
        case vkSubtract:
            ChangeRadius(-1);
            return true;
        default:
            return false;
    }
}

void TqmArrow::MouseDown(const TRect&, TMouseButton, TShiftState shift, int x, int y) {
    // Only a plain left press on a selected trajectory changes the selected point. A press off
    // every point selects none, because PointAt returns nullptr. The object repaints only when the
    // choice changes, so the marker colours follow it.
    if (shift != ssLeft || !IsSelected()) return;
    TqmArrowPoint* p = points_.PointAt(x, y);
    if (p != points_.SelectedPoint()) {
        points_.SetSelectedPoint(p);
        Paint();
    }
}

void TqmArrow::MouseMove(const TRect& clientRect, TShiftState shift, int x, int y) {
    const TqmArrowPoint* point = points_.SelectedPoint();
    if (!point) return;
    if (shift == ssLeft) {
        MoveSelectedPoint(clientRect, x, y);
    } else if (shift == (ssLeft | ssAlt)) {
        // Alt+left drag sets the radius to the cursor's distance from the corner. A cursor 30
        // pixels from a corner of radius 20 gives ChangeRadius(10), which makes the radius 30.
        ChangeRadius(RoundEven(Distance(QPointF(x, y), QPointF(point->Corner()))) -
                     point->Radius());
    }
}

void TqmArrow::MouseUp() {
    TqmSchemeObject::MouseUp();
}

void TqmArrow::MoveBy(int dx, int dy) {
    points_.MoveBy(dx, dy);
}

void TqmArrow::StartStep() {
    // The first step of an edit calls BeginChange; later steps while Editing() holds call
    // Changing.
    if (Editing())
        Changing();
    else
        BeginChange();
}

TqmArrowPoint* TqmArrow::InsertPointNearSelection() {
    TqmArrowPoint* a = points_.SelectedPoint();
    if (!a) return nullptr;
    // The new point goes halfway to a neighbour; a trajectory of one point has none.
    if (points_.Count() < 2) {
        Beep::Play();
        return nullptr;
    }
    const int index = a->Index();
    const bool first = index == 0;
    const TqmArrowPoint* b = points_.Points(first ? index + 1 : index - 1);
    // Integer halving truncates toward zero. From a at x 10 toward b at x 15 this gives 10 + 2 =
    // 12.
    const QPoint middle(a->X() + (b->X() - a->X()) / 2, a->Y() + (b->Y() - a->Y()) / 2);
    // For the first point the new one goes after it. For any other point the new one takes its
    // index, which puts it between that point and its predecessor.
    TqmArrowPoint* inserted = points_.InsertPoint(first ? index + 1 : index, middle, 0);
    points_.SetSelectedPoint(inserted);
    RaiseChanged();
    return inserted;
}

TqmArrowPoint* TqmArrow::DeleteSelectedPoint() {
    TqmArrowPoint* selected = points_.SelectedPoint();
    // Two points are the minimum. With no selected point this also beeps, and it returns nullptr.
    if (!selected || points_.Count() <= 2) {
        Beep::Play();
        return selected;
    }
    const int i = selected->Index();
    points_.DeletePoint(i);
    // After erasing index i, the old successor now at i becomes selected. When the last point was
    // erased, the new last point is selected. For example, deleting index 3 of 4 selects
    // Points(2).
    points_.SetSelectedPoint(i < points_.Count() - 1 ? points_.Points(i) : points_.LastPoint());
    RaiseChanged();
    return points_.SelectedPoint();
}

void TqmArrow::ChangeRadius(int delta) {
    TqmArrowPoint* point = points_.SelectedPoint();
    if (!point) return;
    StartStep();
    // SetRadius clamps to 0..32767 and recomputes this corner and its neighbours before the
    // feedback draw.
    point->SetRadius(point->Radius() + delta);
    DrawFeedback();
}

void TqmArrow::MoveSelectedPoint(const TRect& area, int x, int y) {
    TqmArrowPoint* point = points_.SelectedPoint();
    if (!point) return;
    // With the default marker size of 6, h is 3, so an area from 0 to 200 keeps x within 3..197.
    const int h = point->MarkerSize() / 2;
    if (x < area.Left + h)
        x = area.Left + h;
    else if (x > area.Right - h)
        x = area.Right - h;
    if (y < area.Top + h)
        y = area.Top + h;
    else if (y > area.Bottom - h)
        y = area.Bottom - h;
    // A point held against the edge stays where it is: a step that starts or continues the
    // gesture here would take its rubber band away without drawing it again.
    if (QPoint(x, y) == point->Corner()) return;
    StartStep();
    // Each SetCoord recomputes only when its own axis changed, so a diagonal move recomputes
    // twice.
    point->SetCoord(0, x);
    point->SetCoord(1, y);
    DrawFeedback();
}

void TqmArrow::Reverse() {
    // The whole path changes at once, so the change is raised instead of drawn as gesture
    // feedback.
    points_.Reverse();
    RaiseChanged();
}

void TqmArrow::FlipHorizontal() {
    points_.FlipHorizontal();
    RaiseChanged();
}

void TqmArrow::FlipVertical() {
    points_.FlipVertical();
    RaiseChanged();
}
