/*
 * Tests the list templates. TRefList is filled with objects on the test's own stack, while
 * TSafeObjList owns what it holds and frees it on Delete, Remove, Clear and destruction. Both
 * check element class, duplicates, nils and index bounds before changing anything. Base, Derived
 * and Other give distinct dynamic classes. Tracked and SelfCheck record from their destructors
 * when, and in what state, the owning list frees them.
 */
#include "model/SafeObjList.h"

#include <gtest/gtest.h>

namespace {

// The virtual destructor makes the types polymorphic, so Derived and Other are distinct dynamic
// classes.
struct Base {
    virtual ~Base() = default;
};
struct Derived : Base {};
struct Other : Base {};

// Counts destructions so that tests see exactly when an owning list frees.
struct Tracked {
    explicit Tracked(int& destroyed) : destroyed_(destroyed) {}
    ~Tracked() { ++destroyed_; }
    int& destroyed_;
};

// Add of the wrong class returns -1, and Insert of it is refused too, so only the Derived stays.
TEST(SafeObjList, ElementClassRefusesOtherClassesAndLeavesListUnchanged) {
    TRefList<Base> list;
    list.SetElementClass<Derived>();
    Derived derived;
    Other other;
    EXPECT_EQ(list.Add(&derived), 0);
    EXPECT_EQ(list.Add(&other), -1);
    list.Insert(0, &other);
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], &derived);
}

TEST(SafeObjList, ItemAsRaisesInvalidCastNamingTheClass) {
    TRefList<Base> list;
    Other other;
    list.Add(&other);
    try {
        list.ItemAs<Derived>(0, "TDerived");
        FAIL() << "no exception";
    } catch (const EInvalidCast& e) {
        EXPECT_EQ(e.Message(), "TSafeObjList: Value isn't TDerived ");
    }
}

// With duplicates off, a second &a is refused, while nullptr may be added twice. Once AllowNil is
// off, nil is refused and the count stays 3.
TEST(SafeObjList, DuplicatesAndNils) {
    TRefList<Base> list;
    list.SetAllowDuplicates(false);
    Derived a;
    EXPECT_EQ(list.Add(&a), 0);
    EXPECT_EQ(list.Add(&a), -1);
    EXPECT_EQ(list.Add(nullptr), 1);
    EXPECT_EQ(list.Add(nullptr), 2);  // nil is no duplicate while AllowNil is on
    list.SetAllowNil(false);
    EXPECT_EQ(list.Add(nullptr), -1);
    EXPECT_EQ(list.Count(), 3);
}

// Turning duplicates off on a full list drops later repeats of five and two, keeping first
// occurrences in order. Both nils stay, since nil counts as no duplicate.
TEST(SafeObjList, SwitchingDuplicatesOffKeepsFirstOccurrences) {
    Derived five, two;
    TRefList<Base> list;
    for (Base* item : {&five, &two, &five, &five, &two}) list.Add(item);
    list.Add(nullptr);
    list.Add(nullptr);
    list.SetAllowDuplicates(false);
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], &five);
    EXPECT_EQ(list[1], &two);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[3], nullptr);
}

// Trace of destroyed: Delete(0) frees one, giving 1. Remove frees list[1] and returns its index 1,
// giving 2. Extract hands element 0 to a unique_ptr without freeing it. Clear frees the remaining
// two, giving 4. The one emplaced afterwards and the extracted one are freed when the scope ends,
// giving 6.
TEST(SafeObjList, OwningListFreesOnDeleteRemoveClearAndDestruction) {
    int destroyed = 0;
    {
        TSafeObjList<Tracked> list;
        for (int i = 0; i < 5; ++i) list.Emplace<Tracked>(destroyed);
        list.Delete(0);
        EXPECT_EQ(destroyed, 1);
        EXPECT_EQ(list.Remove(list[1]), 1);
        EXPECT_EQ(destroyed, 2);
        std::unique_ptr<Tracked> kept = list.Extract(0);
        EXPECT_EQ(destroyed, 2);
        list.Clear();
        EXPECT_EQ(destroyed, 4);
        list.Emplace<Tracked>(destroyed);
    }
    EXPECT_EQ(destroyed, 6);  // the extracted one and the last one
}

// Both a null unique_ptr (with AllowNil off) and an Other (with element class Derived) are
// refused. other still holds its object afterwards, so ownership passes only when Add succeeds.
TEST(SafeObjList, RefusedObjectStaysWithTheCaller) {
    TSafeObjList<Base> bases;
    bases.SetElementClass<Derived>();
    bases.SetAllowNil(false);
    EXPECT_EQ(bases.Add(std::unique_ptr<Base>()), -1);
    auto other = std::make_unique<Other>();
    EXPECT_EQ(bases.Add(std::move(other)), -1);
    EXPECT_NE(other, nullptr);
    EXPECT_EQ(bases.Count(), 0);
}

// Its destructor asks the owning list whether it is still listed and stores the answer for the
// test.
struct SelfCheck {
    SelfCheck(TSafeObjList<SelfCheck>& owner, bool& seenInList)
        : owner_(owner), seenInList_(seenInList) {}
    ~SelfCheck() { seenInList_ = owner_.Contains(this); }
    TSafeObjList<SelfCheck>& owner_;
    bool& seenInList_;
};

// Delete takes the element out of the list before destroying it, so Contains(this) is already
// false inside the destructor.
TEST(SafeObjList, DeletedElementNoLongerInListWhenItsDestructorRuns) {
    bool seenInList = true;
    TSafeObjList<SelfCheck> list;
    list.Emplace<SelfCheck>(list, seenInList);
    list.Delete(0);
    EXPECT_FALSE(seenInList);
}

// Items(0) on an empty list, a negative Delete and Insert past Count all throw EListError.
TEST(SafeObjList, IndexOutOfBoundsRaisesListError) {
    TRefList<Base> list;
    EXPECT_THROW(list.Items(0), EListError);
    EXPECT_THROW(list.Delete(-1), EListError);
    EXPECT_THROW(list.Insert(1, nullptr), EListError);
}

}  // namespace
