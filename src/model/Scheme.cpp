/*
 * Implements the scheme operations on signal rows, where a row number goes through the direction
 * list to a visible signal whose scheme group holds that row's objects. Group resolves and checks
 * the row; inserts, copies, deletions and moves then work on that signal's owning list. ForEachRow
 * numbers rows the way the direction list does: direction by direction, over each direction's
 * visible signals. Labels carry their row's name from the direction list, so MoveObject and
 * RefreshLabelTexts rewrite label text whenever an object or a row changes position.
 */
#include "model/Scheme.h"

#include "model/Trends.h"
#include "schemeobjects/SchemeTemplates.h"
#include "schemeobjects/TqmArrow.h"
#include "schemeobjects/TqmTrendLabel.h"

int TScheme::RowCount() const {
    return directions_.RowCount();
}

// SignalByRow returns nullptr for any row outside 0 .. RowCount() - 1, and that case is turned
// into an exception here, so callers always get a real group.
TSchemeGroup& TScheme::Group(int row) const {
    TTrend* signal = directions_.SignalByRow(row);
    if (signal == nullptr) throw Exception(QStringLiteral("Incorrect signal row %1").arg(row));
    return signal->SchemeObjects();
}

// The row counter runs across directions: with two visible signals in the first direction, the
// first visible signal of the second direction is row 2.
void TScheme::ForEachRow(const std::function<void(int, TSchemeGroup&)>& f) const {
    int row = 0;
    for (const TTrendGroup* direction : directions_)
        for (int i = 0; i < direction->VisibleCount(); ++i)
            f(row++, direction->VisibleSignal(i)->SchemeObjects());
}

int TScheme::ObjectCount() const {
    int count = 0;
    ForEachRow([&](int, TSchemeGroup& group) { count += group.Count(); });
    return count;
}

TqmArrow* TScheme::InsertTemplate(int row, int tag) {
    const SchemeTemplates::TTrajectoryTemplate* shape = SchemeTemplates::Find(tag);
    // An unknown tag is reported before the row is checked, and before any object is created.
    if (shape == nullptr) throw Exception(QStringLiteral("Incorrect template %1").arg(tag));
    TSchemeGroup& group = Group(row);
    std::unique_ptr<TqmArrow> arrow = SchemeTemplates::MakeTrajectory(*shape);
    TqmArrow* raw = arrow.get();
    group.Add(std::move(arrow));
    return raw;
}

TqmTrendLabel* TScheme::InsertLabel(int row) {
    TSchemeGroup& group = Group(row);
    auto label = std::make_unique<TqmTrendLabel>();
    label->SetText(directions_.RowName(row));
    TqmTrendLabel* raw = label.get();
    // Index 0 makes the label the first object of the row, so it is drawn before the row's other
    // objects.
    group.Insert(0, std::move(label));
    return raw;
}

TqmSchemeObject* TScheme::AppendObject(int row, std::unique_ptr<TqmSchemeObject> object) {
    TSchemeGroup& group = Group(row);
    TqmSchemeObject* raw = object.get();
    group.Add(std::move(object));
    return raw;
}

void TScheme::DeleteObject(int row, int index) {
    Group(row).Delete(index);
}

TqmSchemeObject* TScheme::CopyObject(int row, int index) {
    TSchemeGroup& group = Group(row);
    const TqmSchemeObject& source = *group.Items(index);
    // ClassType() yields a factory that builds an object of the source's own class; Assign then
    // copies the source's state into it.
    std::unique_ptr<TqmSchemeObject> copy = source.ClassType()();
    copy->Assign(source);
    // The copy is tied to nothing and not selected, whatever the source was.
    copy->SetLink(nullptr);
    copy->SetSelected(false);
    TqmSchemeObject* raw = copy.get();
    group.Add(std::move(copy));
    return raw;
}

void TScheme::MoveObject(int row, int index, int toRow, int toIndex) {
    TSchemeGroup& from = Group(row);
    TSchemeGroup& to = Group(toRow);
    // Within one row, Move checks both indices itself; toIndex must then name an existing
    // position.
    if (&from == &to) {
        from.Move(index, toIndex);
        return;
    }
    // The target index is checked before Extract, so a bad index leaves the object in its source
    // row instead of losing it. In another row, toIndex may equal Count() to append.
    if (toIndex < 0 || toIndex > to.Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(toIndex));
    std::unique_ptr<TqmSchemeObject> moved = from.Extract(index);
    // A label takes the name of its new row.
    if (auto* label = dynamic_cast<TqmTrendLabel*>(moved.get()))
        label->SetText(directions_.RowName(toRow));
    to.Insert(toIndex, std::move(moved));
}

void TScheme::RefreshLabelTexts() {
    ForEachRow([this](int row, TSchemeGroup& group) {
        for (TqmSchemeObject* object : group)
            if (auto* label = dynamic_cast<TqmTrendLabel*>(object))
                label->SetText(directions_.RowName(row));
    });
}

void TScheme::ClearObjects() {
    // Only the object groups are emptied; the plan picture is left as it is.
    ForEachRow([](int, TSchemeGroup& group) { group.Clear(); });
}
