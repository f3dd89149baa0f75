/*
 * Tests the linked-object base: an object owns entries, and each entry points at a target object
 * whose use count tracks how many entries refer to it. TTestItem exposes the protected SetTarget.
 * TTestObject adds entries through AddItemAfter with a 32-bit data word and can refuse one index
 * via refuseAfter_. The fixture holds two plain targets and one object with entries. The tests
 * cover where entries are inserted, use counts across retarget, delete and destruction, the
 * fixed-size data copy and the entry cap.
 */
#include "model/LinkedObjs.h"

#include "PlanTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>

namespace {

// Entries of the base class, whose target can be set from the test.
class TTestItem : public TLinkedObjItem {
public:
    using TLinkedObjItem::SetTarget;
    using TLinkedObjItem::TLinkedObjItem;
};

// An object with entries of the base class, or none when it is a plain target.
class TTestObject : public TLinkedObject {
public:
    // With withItems false no item class is passed, which makes a plain target that cannot hold
    // entries.
    explicit TTestObject(QString name, bool withItems = true)
        : TLinkedObject(std::move(name), withItems ? &ItemClassOf<TTestItem> : nullptr) {}

    // Wraps the data word as bytes; index -1 puts the entry first and an index past the end
    // appends, as the ordering test traces.
    TTestItem* Add(int index, TLinkedObject* target, uint32_t data = 0) {
        return static_cast<TTestItem*>(AddItemAfter(index, BytesOf(data), target));
    }
    TTestItem* Entry(int index) const { return static_cast<TTestItem*>(Items(index)); }

    // Refuses only the index stored in refuseAfter_ and otherwise uses the base rule.
    bool CanAddAfter(int index) const override {
        return refuseAfter_ != index && TLinkedObject::CanAddAfter(index);
    }
    // -2 is an index that no test adds after, so by default nothing is refused.
    int refuseAfter_ = -2;
};

// The bytes of a value as the entry's data block keeps them.
template <class V>
QByteArray Raw(const V& value) {
    // Copies sizeof value bytes in memory order, so the comparison depends on the host's byte
    // order the same way the stored data does.
    return QByteArray(reinterpret_cast<const char*>(&value), sizeof value);
}

class LinkedObjsTest : public ::testing::Test {
protected:
    TTestObject a_{"A", false};
    TTestObject b_{"B", false};
    // plan_ is declared last, so it is destroyed first, while a_ and b_, whose use counts its
    // entries hold, still exist.
    TTestObject plan_{"Plan"};
};

TEST_F(LinkedObjsTest, EntryWithoutTargetIsRefused) {
    // A null target is refused both by Add and by the item constructor, and nothing is added.
    EXPECT_EQ(LinkedObjError([&] { plan_.Add(-1, nullptr); }), "Linked Object not defined");
    EXPECT_EQ(plan_.Count(), 0);
    EXPECT_EQ(LinkedObjError([&] { TTestItem item(nullptr, {}); }), "Linked Object not defined");
}

TEST_F(LinkedObjsTest, UseCountFollowsTheTarget) {
    TTestItem* first = plan_.Add(-1, &a_);
    TTestItem* second = plan_.Add(0, &a_);
    EXPECT_EQ(a_.UseCount(), 2);

    second->SetTarget(&b_);
    EXPECT_EQ(a_.UseCount(), 1);
    EXPECT_EQ(b_.UseCount(), 1);
    EXPECT_EQ(second->Target(), &b_);

    // Neither none nor the same target changes anything.
    second->SetTarget(nullptr);
    second->SetTarget(&b_);
    EXPECT_EQ(second->Target(), &b_);
    EXPECT_EQ(b_.UseCount(), 1);

    // Deleting entry 1 releases b_; retargeting first then moves its single use from a_ to b_.
    EXPECT_TRUE(plan_.DeleteItem(1));
    EXPECT_EQ(b_.UseCount(), 0);
    first->SetTarget(&b_);
    EXPECT_EQ(a_.UseCount(), 0);
    EXPECT_EQ(b_.UseCount(), 1);
}

TEST_F(LinkedObjsTest, NewEntryGoesRightAfterIndexOrAtTheEnd) {
    plan_.Add(-1, &a_, 1);  // 1
    plan_.Add(0, &a_, 2);   // 1 2
    plan_.Add(0, &a_, 3);   // 1 3 2
    plan_.Add(-1, &a_, 4);  // 4 1 3 2
    plan_.Add(10, &a_, 5);  // 4 1 3 2 5
    const std::array<uint32_t, 5> expected = {4, 1, 3, 2, 5};
    ASSERT_EQ(plan_.Count(), 5);
    for (int i = 0; i < plan_.Count(); ++i)
        EXPECT_EQ(plan_.Items(i)->GetData(), Raw(expected[i])) << i;
    EXPECT_EQ(a_.UseCount(), 5);
}

TEST_F(LinkedObjsTest, NothingIsAddedWhereCanAddAfterRefusesOrWithoutItemClass) {
    plan_.Add(-1, &a_);
    plan_.refuseAfter_ = 0;
    // The refused add returns null and never counts a use on b_.
    EXPECT_EQ(plan_.Add(0, &b_), nullptr);
    EXPECT_EQ(plan_.Count(), 1);
    EXPECT_EQ(b_.UseCount(), 0);

    TTestObject cycle("C", false);
    EXPECT_FALSE(cycle.HasItemClass());
    // An object without an item class takes no entries and counts nothing on the target.
    EXPECT_EQ(cycle.Add(-1, &b_), nullptr);
    EXPECT_EQ(cycle.Count(), 0);
    EXPECT_EQ(b_.UseCount(), 0);
}

TEST_F(LinkedObjsTest, DataIsACopyOfDataSizeBytes) {
    uint32_t source = 0x11223344;
    TTestItem* item = plan_.Add(-1, &a_, source);
    // Changing the source after the add leaves the entry's data as it was, because the bytes were
    // copied in.
    source = 0;
    EXPECT_EQ(item->DataSize(), TLinkedObjItem::kDataSize);
    EXPECT_EQ(item->GetData(), Raw(uint32_t(0x11223344)));

    const uint64_t longer = 0x5566778899AABBCCull;
    item->SetData(BytesOf(longer));
    // An eight-byte value is cut to its first four bytes in memory order.
    EXPECT_EQ(item->GetData(), Raw(longer).left(4));

    const uint8_t shorter = 0x7F;
    item->SetData(BytesOf(shorter));
    // A one-byte value is padded with three zero bytes up to kDataSize.
    EXPECT_EQ(item->GetData(), Raw(shorter) + QByteArray(3, '\0'));
}

TEST_F(LinkedObjsTest, TheOnlyEntryIsNeverDeleted) {
    plan_.Add(-1, &a_);
    // Deleting the last remaining entry is refused, and the target keeps its count.
    EXPECT_FALSE(plan_.DeleteItem(0));
    EXPECT_EQ(plan_.Count(), 1);
    EXPECT_EQ(a_.UseCount(), 1);
}

TEST_F(LinkedObjsTest, DestroyingAnObjectReleasesWhatItsEntriesReferTo) {
    auto plan = std::make_unique<TTestObject>("P");
    plan->Add(-1, &a_);
    plan->Add(0, &b_);
    plan->Add(1, &a_);
    // Destroying the object releases every use, including both of a_'s.
    plan.reset();
    EXPECT_EQ(a_.UseCount(), 0);
    EXPECT_EQ(b_.UseCount(), 0);
}

TEST_F(LinkedObjsTest, DestroyedTargetLeavesItsEntriesWithoutTarget) {
    auto target = std::make_unique<TTestObject>("T", false);
    TTestItem* item = plan_.Add(-1, target.get());
    target.reset();
    // The target's destruction leaves the entry's pointer null rather than dangling.
    EXPECT_EQ(item->Target(), nullptr);

    item->SetTarget(&a_);
    EXPECT_EQ(item->Target(), &a_);
    // An entry without a target can be given a new one, which then counts the use.
    EXPECT_EQ(a_.UseCount(), 1);
}

TEST_F(LinkedObjsTest, EntryMayReferToItsOwnObject) {
    auto plan = std::make_unique<TTestObject>("Self");
    plan->Add(-1, plan.get());
    // The object counts its own entry as one use of itself.
    EXPECT_EQ(plan->UseCount(), 1);
    plan.reset();  // must not touch the freed entry
}

TEST_F(LinkedObjsTest, ObjectHoldsAsManyEntriesAsTheFileCanCount) {
    // Each add goes behind the previous last entry, so all kMaxListEntries entries land; the next
    // add throws before counting a use on b_.
    for (int i = 0; i < kMaxListEntries; ++i) ASSERT_NE(plan_.Add(i - 1, &a_), nullptr) << i;
    EXPECT_EQ(LinkedObjError([&] { plan_.Add(kMaxListEntries - 1, &b_); }),
              "Слишком много записей в плане: не более 255");
    EXPECT_EQ(plan_.Count(), kMaxListEntries);
    EXPECT_EQ(a_.UseCount(), kMaxListEntries);
    EXPECT_EQ(b_.UseCount(), 0);
}

}  // namespace
