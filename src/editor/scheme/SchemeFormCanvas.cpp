// The scheme window's canvas: its gestures committed to the project as one edit each.

#include "editor/scheme/SchemeForm.h"

#include "controls/ImageIndexes.h"
#include "controls/ImageList.h"
#include "editor/common/EditorTexts.h"
#include "editor/common/UserDialogs.h"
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

#include <QFontMetrics>
#include <QSet>
#include <algorithm>

using namespace qm;
using namespace SchemeFormParts;

namespace {

QString TooManyObjects() {
    return QStringLiteral("Слишком много объектов на схеме: не более %1")
        .arg(TqmCRScheme::kMaxObjects);
}

// An independent copy of a canvas object in plan pixels, belonging to no canvas.
std::shared_ptr<TqmSchemeObject> Snapshot(const TqmSchemeObject& object, int zoom) {
    // Scaling between factor 1 and the canvas zoom gives plan pixels; clearing the link and the
    // selection leaves nothing in the snapshot that ties it to a place in the project or to a
    // highlight.
    std::shared_ptr<TqmSchemeObject> copy = SchemeGeometry::Scaled(object, 1, zoom);
    copy->SetLink(nullptr);
    copy->SetSelected(false);
    return copy;
}

// The corners, radii and heads of a trajectory, or a label's place: what a canvas gesture can
// change of an object.
QList<int> Shape(const TqmSchemeObject& object) {
    const auto* arrow = dynamic_cast<const TqmArrow*>(&object);
    // A label's shape is just its top-left corner, so two labels compared by Shape differ only
    // when one was moved.
    if (!arrow) return {object.GetBounds().Left, object.GetBounds().Top};
    const TqmArrowPoints& points = arrow->Points();
    // Layout: element 0 holds the head flags, then three values per point (X, Y, Radius). For
    // example, two points give 7 values: flags, x0, y0, r0, x1, y1, r1. MovedOnly reads the list
    // by this layout.
    QList<int> shape{points.HeadFlags()};
    for (int i = 0; i < points.Count(); ++i)
        shape << points.Points(i)->X() << points.Points(i)->Y() << points.Points(i)->Radius();
    return shape;
}

// Whether a canvas change moved the object without changing its shape.
bool MovedOnly(const TqmSchemeObject& before, const TqmSchemeObject& after) {
    const QList<int> a = Shape(before);
    const QList<int> b = Shape(after);
    // A label's Shape holds only its position, so any change to a label counts as a move.
    if (!dynamic_cast<const TqmArrow*>(&before)) return true;
    // A different number of points or different head flags is a change of shape, not a move.
    if (a.size() != b.size() || a[0] != b[0]) return false;
    // With the flags alone and no points, there is nothing that could have changed except by
    // moving.
    if (a.size() < 4) return true;
    // The first point's shift is the candidate move, and every point must shift by the same dx and
    // dy and keep its radius. Points (10,10) and (30,10) becoming (15,12) and (35,12) shift 5,2
    // each, which is a move. Becoming (15,12) and (30,10) is not.
    const int dx = b[1] - a[1];
    const int dy = b[2] - a[2];
    for (int i = 1; i + 2 < a.size(); i += 3)
        if (b[i] - a[i] != dx || b[i + 1] - a[i + 1] != dy || b[i + 2] != a[i + 2]) return false;
    return true;
}

// Puts the canvas copy's shape into the project's object. Colour and visibility are what the
// window's views made of the copy, so the project's own stay.
void WriteBack(TqmSchemeObject& target, const TqmSchemeObject& shape) {
    // An object of another class is left untouched, so a shape never overwrites an object of a
    // different kind.
    if (std::string_view(target.ClassName()) != shape.ClassName()) return;
    // Visibility, and a trajectory's line colour, are read before Assign overwrites them and put
    // back afterwards. For a label the colour is read but never written.
    const bool visible = target.IsVisible();
    auto* arrow = dynamic_cast<TqmArrow*>(&target);
    const TColor colour = arrow ? arrow->Points().LineColor() : clLime;
    target.Assign(shape);
    // After Assign, clearing the canvas and the selection keeps the project's object detached from
    // the window's canvas.
    target.SetCanvas(nullptr);
    target.SetVisible(visible);
    target.SetSelected(false);
    if (arrow) arrow->Points().SetLineColor(colour);
}

}  // namespace

// --- The canvas ------------------------------------------------------------------------------

void TSchemeForm::CRSchemeSelect() {
    // While quiet_ is above zero the window itself is changing the canvas, so a selection event
    // there is not the user's choice.
    if (quiet_ > 0) return;
    const TqmSchemeObject* selected = CRScheme_->Selected();
    if (selected && !selected->Link()) return;  // a copy being made joins at its end
    const std::optional<TPlace> place = PlaceOf(selected);
    // With no selection, or a selection that has no place, the focus becomes the empty path.
    FocusPath(place ? TTreePath{place->Row, place->Index} : TTreePath{});
}

void TSchemeForm::CRSchemeChange() {
    // Each finished change on the canvas becomes one document edit straight away.
    if (quiet_ > 0) return;
    CommitCanvas();
}

// Copies are filed under the focused row; otherwise under the last focused row if it is still in
// range, otherwise row 0. It returns -1 when the scheme has no rows, and CommitCanvas then drops
// the copies.
int TSchemeForm::CopyRow() const {
    const int rows = Project().Scheme().RowCount();
    if (!focus_.isEmpty()) return focus_[0];
    if (lastFocusedRow_ >= 0 && lastFocusedRow_ < rows) return lastFocusedRow_;
    return rows > 0 ? 0 : -1;
}

void TSchemeForm::CommitCanvas() {
    // What the canvas holds now against the places it was made from: shapes to write back,
    // objects gone, and copies made on the canvas, which join the focused row.
    struct TWrite {
        TPlace Place;
        std::shared_ptr<TqmSchemeObject> Shape;
    };
    QList<TWrite> writes;
    QList<TqmSchemeObject*> copies;
    QSet<const void*> linked;
    // A canvas object that has a place gets its shape written back; one without a place is a copy
    // made on the canvas.
    for (int i = 0; i < CRScheme_->Count(); ++i) {
        TqmSchemeObject* object = CRScheme_->Objects(i);
        if (const std::optional<TPlace> place = PlaceOf(object)) {
            linked.insert(object->Link());
            writes.append({*place, Snapshot(*object, zoom_)});
        } else {
            copies.append(object);
        }
    }
    // A stored place that no canvas object links to any more marks an object deleted on the
    // canvas.
    QList<TPlace> gone;
    for (const std::unique_ptr<TPlace>& place : places_)
        if (!linked.contains(place.get())) gone.append(*place);
    // Sorting by row, then index, both descending, means each deletion leaves the indexes still to
    // be deleted unchanged. For example, gone (0,1) and (0,3) are deleted as (0,3) first, then
    // (0,1).
    std::sort(gone.begin(), gone.end(), [](const TPlace& a, const TPlace& b) {
        return a.Row != b.Row ? a.Row > b.Row : a.Index > b.Index;
    });
    const int copyRow = CopyRow();
    QList<std::shared_ptr<TqmSchemeObject>> shapes;
    for (const TqmSchemeObject* copy : copies) shapes.append(Snapshot(*copy, zoom_));
    // With no row to file them under, the copies are dropped here, and Relink later takes them off
    // the canvas.
    if (copyRow < 0) shapes.clear();

    QList<TPlace> changed;
    bool movedOnly = true;
    for (const TWrite& write : writes) {
        // A write counts as changed only if its object still exists, has the same class and has a
        // different shape. These changed places name the undo step and decide whether it was a
        // plain move.
        const TqmSchemeObject* before = ObjectOf(Project(), write.Place.Row, write.Place.Index);
        if (!before || std::string_view(before->ClassName()) != write.Shape->ClassName() ||
            Shape(*before) == Shape(*write.Shape))
            continue;
        changed.append(write.Place);
        movedOnly = movedOnly && MovedOnly(*before, *write.Shape);
    }
    int firstCopy = 0;
    QString label = CanvasChangeLabel(changed, gone, !shapes.isEmpty());
    // When every changed object only moved, and nothing was deleted or copied, the step is named
    // as a move of the first changed object.
    if (movedOnly && !changed.isEmpty() && shapes.isEmpty() && gone.isEmpty())
        label = QStringLiteral("перемещение: %1").arg(ObjectName(changed.first()));
    // Nudges of one object by the arrow keys, one after another, are one step.
    int mergeKey = TProjectDocument::kNoMerge;
    // Merging needs a nudge that changed exactly one object with no copy or deletion. A new merge
    // key starts whenever the nudged place differs from the last one, and any other gesture resets
    // nudged_, so the next nudge begins a new step.
    const bool nudge =
        CRScheme_->Nudging() && changed.size() == 1 && shapes.isEmpty() && gone.isEmpty();
    if (nudge) {
        const TPlace place = changed.first();
        if (!nudged_ || nudged_->Row != place.Row || nudged_->Index != place.Index)
            nudgeKey_ = document_.NewMergeKey();
        nudged_ = place;
        mergeKey = nudgeKey_;
    } else {
        nudged_.reset();
    }
    // The canvas already shows what the project is about to hold, and its objects are still in
    // the middle of their own handlers: it keeps them and only its links follow the edit.
    ++committing_;
    // committing_ stays raised for the whole edit. It is lowered both on success and before a
    // thrown exception goes on, and only the success path reaches Relink.
    try {
        Edit(
            label,
            [&](TProject& p) {
                // The order matters. Shapes are written first, while indexes still match the
                // canvas's places. Deletions follow in descending order, and copies are appended
                // last at the end of copyRow.
                for (const TWrite& write : writes)
                    if (TqmSchemeObject* target = ObjectOf(p, write.Place.Row, write.Place.Index))
                        WriteBack(*target, *write.Shape);
                for (const TPlace& place : gone) p.Scheme().DeleteObject(place.Row, place.Index);
                if (shapes.isEmpty()) return;
                // firstCopy is read inside the edit, after the deletions, so Relink can give the
                // copies their places. For example, a row left with 3 objects gets its copies at
                // indexes 3 and 4.
                firstCopy = p.Scheme().Group(copyRow).Count();
                for (const std::shared_ptr<TqmSchemeObject>& shape : shapes) {
                    // ClassType() yields a factory for a fresh object of the snapshot's class. The
                    // new object takes the snapshot's contents and is detached from any canvas and
                    // made visible before it joins the row.
                    std::unique_ptr<TqmSchemeObject> object = shape->ClassType()();
                    object->Assign(*shape);
                    object->SetCanvas(nullptr);
                    object->SetVisible(true);
                    p.Scheme().AppendObject(copyRow, std::move(object));
                }
            },
            mergeKey);
    } catch (...) {
        --committing_;
        throw;
    }
    --committing_;
    Relink(gone, copies, copyRow, firstCopy);
    // Zoomed, the canvas may hold a place between two stored pixels: once its handlers have
    // returned, it shows the stored shapes again.
    if (zoom_ > 1)
        QMetaObject::invokeMethod(
            this,
            [this] {
                // If the canvas is still in a gesture when the queued call runs, the rebuild is
                // skipped and the canvas keeps what it shows.
                if (CRScheme_->Changing()) return;
                RebuildCanvas();
                ApplyFocus();
            },
            Qt::QueuedConnection);

    // The focus follows the canvas's selected object, down to its selected point. With no linked
    // selection, the row stays focused unless something was deleted, in which case the focus is
    // cleared.
    TTreePath focus;
    if (const std::optional<TPlace> place = PlaceOf(CRScheme_->Selected())) {
        focus = {place->Row, place->Index};
        const auto* arrow = dynamic_cast<const TqmArrow*>(CRScheme_->Selected());
        if (arrow && arrow->Points().SelectedPoint())
            focus.append(arrow->Points().SelectedPoint()->Index());
    } else if (!focus_.isEmpty() && gone.isEmpty()) {
        focus = {focus_[0]};
    }
    FocusPath(focus);
}

void TSchemeForm::Relink(const QList<TPlace>& gone, const QList<TqmSchemeObject*>& copies,
                         int copyRow, int firstCopy) {
    QSet<const void*> linked;
    for (int i = 0; i < CRScheme_->Count(); ++i) linked.insert(CRScheme_->Objects(i)->Link());
    // Places whose object has left the canvas are dropped. Each remaining index then shrinks by
    // the number of deleted places before it in the same row. For example, with (1,0) and (1,2)
    // gone, place (1,4) becomes (1,2).
    std::erase_if(places_, [&](const std::unique_ptr<TPlace>& place) {
        return !linked.contains(place.get());
    });
    for (const std::unique_ptr<TPlace>& place : places_)
        place->Index -= int(std::count_if(gone.begin(), gone.end(), [&](const TPlace& g) {
            return g.Row == place->Row && g.Index < place->Index;
        }));
    // Copy k gets the place (copyRow, firstCopy + k). With no row, the copy is taken off the
    // canvas instead.
    for (int k = 0; k < copies.size(); ++k) {
        if (copyRow < 0) {
            CRScheme_->RemoveObject(copies[k]);
            continue;
        }
        places_.push_back(std::make_unique<TPlace>(TPlace{copyRow, firstCopy + k}));
        copies[k]->SetLink(places_.back().get());
    }
}

void TSchemeForm::CRSchemeReOrder() {
    if (quiet_ > 0) return;
    const TqmSchemeObject* selected = CRScheme_->Selected();
    const std::optional<TPlace> place = PlaceOf(selected);
    if (!place) return;
    // An object the canvas reordered to anywhere but first goes to the end of its row; one put
    // first goes to the row's start.
    MoveWithinRow(*place, CRScheme_->IndexOf(selected) != 0);
}

void TSchemeForm::MoveWithinRow(const TPlace& place, bool toFront) {
    // last is the row's final index. The canvas is rebuilt at once, and the focus moves to the
    // object's new index.
    const int last = Project().Scheme().Group(place.Row).Count() - 1;
    const int to = toFront ? last : 0;
    Edit(QStringLiteral("порядок объектов"), [place, to](TProject& p) {
        p.Scheme().MoveObject(place.Row, place.Index, place.Row, to);
    });
    RebuildCanvas();
    FocusPath({place.Row, to});
}

QString TSchemeForm::ObjectName(const TPlace& place) const {
    const TqmSchemeObject* object = ObjectOf(Project(), place.Row, place.Index);
    // Any object that is not a trajectory, or a missing one, is named ярлычок. The number is
    // 1-based, so place (0,1) reads "…, траектория #2".
    const QString kind = dynamic_cast<const TqmArrow*>(object) ? QStringLiteral("траектория")
                                                               : QStringLiteral("ярлычок");
    return QStringLiteral("%1, %2 #%3")
        .arg(Project().Directions().RowName(place.Row), kind)
        .arg(place.Index + 1);
}

QString TSchemeForm::CanvasChangeLabel(const QList<TPlace>& changed, const QList<TPlace>& gone,
                                       bool copies) const {
    // Copies take precedence in the name, then deletions, then changes.
    if (copies) return QStringLiteral("копия объекта");
    if (gone.size() == 1) return QStringLiteral("удаление: %1").arg(ObjectName(gone.first()));
    if (!gone.isEmpty()) return QStringLiteral("удаление объектов");
    if (changed.size() == 1)
        return QStringLiteral("изменение: %1").arg(ObjectName(changed.first()));
    return QStringLiteral("изменение объектов");
}

void TSchemeForm::CheckRoomForObject() const {
    // This counts the objects of the whole scheme. Because it throws before any edit starts, a
    // full scheme leaves the project unchanged.
    if (Project().Scheme().ObjectCount() >= TqmCRScheme::kMaxObjects)
        throw Exception(TooManyObjects());
}

void TSchemeForm::ShowTooMany() {
    dialogs_.ShowError(this, EditorTexts::ErrorCaption(), TooManyObjects());
}

QList<TRect> TSchemeForm::TakenPlaces() const {
    QList<TRect> taken;
    // Bounds are scaled back to factor 1, the units in which FreePlaceOffset places new objects.
    for (int i = 0; i < CRScheme_->Count(); ++i)
        taken.append(SchemeGeometry::Scaled(*CRScheme_->Objects(i), 1, zoom_)->GetBounds());
    return taken;
}

TRect TSchemeForm::LabelBounds(const QString& text) const {
    // As the label sizes itself when the canvas draws it at zoom 1.
    const QFontMetrics metrics(canvasFont_);
    // The box sits at the origin, sized as the text's advance and line height plus 6 pixels each
    // way; callers move it into place.
    return {0, 0, metrics.horizontalAdvance(text) + 6, metrics.height() + 6};
}

void TSchemeForm::DeleteObjectAt(const TPlace& place) {
    // A place with no object is ignored, with no edit and no change of focus.
    if (!ObjectOf(Project(), place.Row, place.Index)) return;
    const int count = Project().Scheme().Group(place.Row).Count();
    // After the deletion, the focus goes to the object that takes this index, else the previous
    // one, else the row itself. For example, deleting index 2 of a row of 3 focuses index 1.
    TTreePath next = {place.Row};
    if (place.Index + 1 < count)
        next = {place.Row, place.Index};
    else if (place.Index > 0)
        next = {place.Row, place.Index - 1};
    Edit(QStringLiteral("удаление: %1").arg(ObjectName(place)),
         [place](TProject& p) { p.Scheme().DeleteObject(place.Row, place.Index); });
    FocusPath(next);
}
