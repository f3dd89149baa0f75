/*
 * Stores the integers in a vector and applies both flags at insertion time. Add, Put and Insert
 * skip a value that is already present when duplicates are off, and Add keeps the order with a
 * binary search when sorted. Bad indexes throw EListError.
 */
#include "model/IntegerList.h"

#include "platform/Exception.h"

#include <QString>
#include <algorithm>

int32_t TIntegerList::Items(int index) const {
    CheckIndex(index);
    return items_[static_cast<size_t>(index)];
}

void TIntegerList::SetAllowDuplicates(bool value) {
    if (allowDuplicates_ && !value) {
        // The inner loop runs from the end downward so that Delete(j) never shifts an index still
        // to be checked; the first occurrence of each value stays.
        for (int i = 0; i < Count(); ++i)
            for (int j = Count() - 1; j > i; --j)
                if (items_[j] == items_[i]) Delete(j);
    }
    allowDuplicates_ = value;
}

void TIntegerList::SetSorted(bool value) {
    sorted_ = value;
    if (value) Sort();
}

void TIntegerList::Add(int32_t value) {
    if (RefusesDuplicateOf(value)) return;
    if (sorted_)
        items_.insert(std::lower_bound(items_.begin(), items_.end(), value), value);
    else
        items_.push_back(value);
}

void TIntegerList::Put(int index, int32_t value) {
    CheckIndex(index);
    // Put and Insert ignore sorting. When duplicates are off, Put of the value already at that
    // index also does nothing.
    if (RefusesDuplicateOf(value)) return;
    items_[static_cast<size_t>(index)] = value;
}

void TIntegerList::Insert(int index, int32_t value) {
    if (index < 0 || index > Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    if (RefusesDuplicateOf(value)) return;
    items_.insert(items_.begin() + index, value);
}

void TIntegerList::Delete(int index) {
    CheckIndex(index);
    items_.erase(items_.begin() + index);
}

int TIntegerList::IndexOf(int32_t value) const {
    const auto it = std::find(items_.begin(), items_.end(), value);
    return it == items_.end() ? -1 : static_cast<int>(it - items_.begin());
}

void TIntegerList::Sort() { std::sort(items_.begin(), items_.end()); }

void TIntegerList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
