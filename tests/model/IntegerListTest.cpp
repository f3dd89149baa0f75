/*
 * Tests TIntegerList's two switches. With duplicates off, Add and Put skip a value already
 * present, and switching off later keeps only the first occurrences. With sorting on, the list is
 * sorted at once and Add inserts in order.
 */
#include "model/IntegerList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies the contents through the list's iterators so one expectation compares them all.
std::vector<int32_t> Values(const TIntegerList& list) { return {list.begin(), list.end()}; }

TEST(IntegerList, SortedWithoutDuplicates) {
    TIntegerList list;
    list.SetAllowDuplicates(false);
    list.SetSorted(true);
    // The second 6 and the second 3 are dropped, and sorting puts 0 first.
    for (int v : {6, 3, 6, 0, 3}) list.Add(v);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{0, 3, 6}));
}

TEST(IntegerList, SwitchingDuplicatesOffKeepsFirstOccurrences) {
    TIntegerList list;
    for (int v : {5, 2, 5, 5, 2}) list.Add(v);
    list.SetAllowDuplicates(false);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{5, 2}));
}

TEST(IntegerList, SortingOnSortsAtOnceAndAddKeepsOrder) {
    TIntegerList list;
    for (int v : {4, -1, 9, 4}) list.Add(v);
    list.SetSorted(true);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{-1, 4, 4, 9}));
    list.Add(5);
    list.Add(-7);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{-7, -1, 4, 4, 5, 9}));
    // IndexOf gives 2, the first of the two 4s; a value not present gives -1.
    EXPECT_EQ(list.IndexOf(4), 2);
    EXPECT_EQ(list.IndexOf(8), -1);
}

TEST(IntegerList, PutRefusesAValueAlreadyPresentWithoutDuplicates) {
    TIntegerList list;
    list.SetAllowDuplicates(false);
    list.Add(1);
    list.Add(2);
    // Putting 2 at index 0 would repeat index 1, so the list stays as it was and nothing throws.
    list.Put(0, 2);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{1, 2}));
    list.Put(0, 7);
    EXPECT_EQ(Values(list), (std::vector<int32_t>{7, 2}));
    // Index 2 is past the end of a two-value list.
    EXPECT_ANY_THROW(list.Put(2, 0));
}

}  // namespace
