#pragma once

#include "model/SafeObjList.h"
#include "schemeobjects/TqmSchemeObject.h"

#include <QByteArray>
#include <functional>
#include <memory>

class TDirectionList;
class TqmArrow;
class TqmTrendLabel;

// The scheme objects of one signal row, in drawing order.
using TSchemeGroup = TSafeObjList<TqmSchemeObject>;

// The intersection scheme of a project: the plan picture, kept as the GIF bytes the file holds,
// and the trajectories and labels filed under the signal rows. Each visible signal holds its
// row's group, so a row's objects come and go with the row itself, whichever operation adds
// or removes it. Every operation that names a row or an object checks it ("Incorrect signal
// row %d", the list's index error).
class TScheme {
public:
    explicit TScheme(const TDirectionList& directions) : directions_(directions) {}
    TScheme(const TScheme&) = delete;
    TScheme& operator=(const TScheme&) = delete;

    const QByteArray& PlanPicture() const { return planPicture_; }
    // The bytes are kept as given, also when they cannot be decoded, and written back as they
    // are.
    void SetPlanPicture(const QByteArray& gif) { planPicture_ = gif; }
    bool HasPlan() const { return !planPicture_.isEmpty(); }

    int RowCount() const;
    TSchemeGroup& Group(int row) const;
    int ObjectCount() const;
    bool HasObjects() const { return ObjectCount() > 0; }

    // A trajectory of the template (tag 1 to 14) as the last object of the row.
    TqmArrow* InsertTemplate(int row, int tag);
    // A label named after the row as the row's first object.
    TqmTrendLabel* InsertLabel(int row);
    // Appends an object to the row (the project reader).
    TqmSchemeObject* AppendObject(int row, std::unique_ptr<TqmSchemeObject> object);
    void DeleteObject(int row, int index);
    // A copy of the object, unlinked and unselected, as the last object of the same row.
    TqmSchemeObject* CopyObject(int row, int index);
    // Moves an object within its row (reordering) or to a position in another row (the
    // object then belongs to that row's signal); a label takes its new row's name.
    void MoveObject(int row, int index, int toRow, int toIndex);
    // Every label shows the name of its row.
    void RefreshLabelTexts();
    // Removes the objects of every row; the plan stays.
    void ClearObjects();

private:
    void ForEachRow(const std::function<void(int row, TSchemeGroup& group)>& f) const;

    const TDirectionList& directions_;
    QByteArray planPicture_;
};
