#pragma once

#include <cstdint>
#include <vector>

// A list of 32-bit integers that can refuse duplicates and keep itself in ascending order.
class TIntegerList {
public:
    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    int32_t Items(int index) const;
    int32_t operator[](int index) const { return Items(index); }

    bool AllowDuplicates() const { return allowDuplicates_; }
    // Turning duplicates off removes the later equal values at once.
    void SetAllowDuplicates(bool value);
    bool Sorted() const { return sorted_; }
    // Turning sorting on sorts the list at once.
    void SetSorted(bool value);

    // Appends, or inserts before the first value not less than it when sorted; does nothing
    // when duplicates are refused and an equal value is present.
    void Add(int32_t value);
    // Replaces the value at index, unless duplicates are refused and an equal value is present.
    void Put(int index, int32_t value);
    void Insert(int index, int32_t value);
    void Delete(int index);
    void Clear() { items_.clear(); }
    int IndexOf(int32_t value) const;
    void Sort();

    std::vector<int32_t>::const_iterator begin() const { return items_.begin(); }
    std::vector<int32_t>::const_iterator end() const { return items_.end(); }

private:
    void CheckIndex(int index) const;
    bool RefusesDuplicateOf(int32_t value) const {
        return !allowDuplicates_ && IndexOf(value) >= 0;
    }

    std::vector<int32_t> items_;
    bool allowDuplicates_ = true;
    bool sorted_ = false;
};
