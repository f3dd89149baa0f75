/*
 * Ties entries and targets both ways. An entry enters its target's referrers_ when built or
 * retargeted and leaves it when destroyed, and a destroyed object clears target_ in each remaining
 * referrer. Objects own their entries through items_ and create them with the item-class factory.
 */
#include "model/LinkedObjs.h"

#include <algorithm>

TLinkedObjItem::TLinkedObjItem(TLinkedObject* target, std::span<const std::byte> data, int dataSize)
    : target_(target) {
    if (target == nullptr) throw ELinkedObjException(QStringLiteral("Linked Object not defined"));
    // Sizing the block to dataSize zeros first limits SetData to that many bytes.
    data_.fill('\0', dataSize);
    SetData(data);
    // Registration comes last, after the null check, so a refused entry is never counted.
    target_->referrers_.Add(this);
}

TLinkedObjItem::~TLinkedObjItem() {
    if (target_ != nullptr) target_->referrers_.Remove(this);
}

void TLinkedObjItem::SetData(std::span<const std::byte> data) {
    const size_t copied = std::min(data.size(), size_t(data_.size()));
    std::memcpy(data_.data(), data.data(), copied);
    std::memset(data_.data() + copied, 0, size_t(data_.size()) - copied);
}

void TLinkedObjItem::SetTarget(TLinkedObject* object) {
    if (object == nullptr || object == target_) return;
    if (target_ != nullptr) target_->referrers_.Remove(this);
    object->referrers_.Add(this);
    target_ = object;
}

TLinkedObject::TLinkedObject(QString name, TItemClass itemClass)
    : name_(std::move(name)), itemClass_(itemClass) {
    items_.SetAllowNil(false);
}

TLinkedObject::~TLinkedObject() {
    // Entries are freed first, so any of them targeting this object leave referrers_ through their
    // own destructors.
    items_.Clear();
    for (TLinkedObjItem* item : referrers_) item->target_ = nullptr;
    referrers_.Clear();
}

bool TLinkedObject::CanAddAfter(int) const {
    return true;
}

bool TLinkedObject::DeleteItem(int index) {
    if (Count() <= 1) return false;
    items_.Delete(index);
    return true;
}

TLinkedObjItem* TLinkedObject::AddItemAfter(int index, std::span<const std::byte> data,
                                            TLinkedObject* target) {
    if (itemClass_ == nullptr || !CanAddAfter(index)) return nullptr;
    CheckLimit(Count(), kMaxListEntries, QStringLiteral("записей в плане"));
    std::unique_ptr<TLinkedObjItem> item = itemClass_(target, data);
    TLinkedObjItem* added = item.get();
    // Index -1 inserts at the front; an index at or past the end appends.
    items_.Insert(std::min(index + 1, Count()), std::move(item));
    return added;
}
