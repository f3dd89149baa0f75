#pragma once

#include "model/Limits.h"
#include "model/SafeObjList.h"
#include "platform/Exception.h"

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

class TLinkedObject;
class TLinkedObjItem;

// The error of linked objects.
class ELinkedObjException : public Exception {
public:
    using Exception::Exception;
};


// The bytes of a plain value, as an entry's data block holds them.
template <class V>
std::span<const std::byte> BytesOf(const V& value) {
    static_assert(std::is_trivially_copyable_v<V>);
    return std::as_bytes(std::span<const V, 1>(&value, 1));
}

// Creates an entry of one class; an object's item class.
using TItemClass = std::unique_ptr<TLinkedObjItem> (*)(TLinkedObject* target,
                                                       std::span<const std::byte> data);

template <class Item>
std::unique_ptr<TLinkedObjItem> ItemClassOf(TLinkedObject* target,
                                            std::span<const std::byte> data) {
    return std::make_unique<Item>(target, data);
}

// An entry of a linked object: a small block of data and the object it refers to (its target),
// whose use count it holds for as long as it refers to it.
//
// The target is never none while both live. Should the target be destroyed first, the entry is
// told and is left without a target rather than with a dangling one.
class TLinkedObjItem {
public:
    static constexpr int kDataSize = 4;

    // "Linked Object not defined" when target is none.
    TLinkedObjItem(TLinkedObject* target, std::span<const std::byte> data)
        : TLinkedObjItem(target, data, kDataSize) {}
    virtual ~TLinkedObjItem();
    TLinkedObjItem(const TLinkedObjItem&) = delete;
    TLinkedObjItem& operator=(const TLinkedObjItem&) = delete;

    TLinkedObject* Target() const { return target_; }

    int DataSize() const { return static_cast<int>(data_.size()); }
    QByteArray GetData() const { return data_; }
    // Copies DataSize bytes; a shorter block is padded with zeros.
    void SetData(std::span<const std::byte> data);

protected:
    TLinkedObjItem(TLinkedObject* target, std::span<const std::byte> data, int dataSize);

    // Moves the use count from the old target to the new one; none or the same target changes
    // nothing. Each entry class offers it typed to the class of its targets.
    void SetTarget(TLinkedObject* object);

    template <class V>
    V DataAs() const {
        static_assert(std::is_trivially_copyable_v<V>);
        V value{};
        std::memcpy(&value, data_.constData(), std::min(sizeof(V), size_t(data_.size())));
        return value;
    }
    template <class V>
    void SetDataAs(const V& value) {
        SetData(BytesOf(value));
    }

private:
    friend class TLinkedObject;

    TLinkedObject* target_;
    QByteArray data_;
};

// A named object that entries refer to, and that may hold entries of one class (its item
// class) referring to other objects.
//
// The use count is the number of entries that refer to the object. It is kept as the list of
// those entries, so it always equals what refers to the object: it can neither go negative nor
// count an entry that is gone.
class TLinkedObject {
public:
    // Without an item class the object holds no entries.
    explicit TLinkedObject(QString name, TItemClass itemClass = nullptr);
    // Frees the entries, then leaves every entry still referring to this object without a target.
    virtual ~TLinkedObject();
    TLinkedObject(const TLinkedObject&) = delete;
    TLinkedObject& operator=(const TLinkedObject&) = delete;

    // Whether a new entry may follow the entry at index.
    virtual bool CanAddAfter(int index) const;

    int UseCount() const { return referrers_.Count(); }
    const QString& Name() const { return name_; }
    void SetName(const QString& name) { name_ = name; }

    bool HasItemClass() const { return itemClass_ != nullptr; }
    int Count() const { return items_.Count(); }
    TLinkedObjItem* Items(int index) const { return items_[index]; }
    int IndexOf(const TLinkedObjItem* item) const { return items_.IndexOf(item); }

    // An object keeps at least one entry: false, and nothing deleted, when it has one or none.
    bool DeleteItem(int index);

protected:
    // A new entry of the item class inserted at index + 1 (appended past the end), or none
    // without an item class or when CanAddAfter(index) is false. Refused with an error when
    // the object already holds as many entries as the project file can count.
    TLinkedObjItem* AddItemAfter(int index, std::span<const std::byte> data, TLinkedObject* target);

private:
    friend class TLinkedObjItem;

    QString name_;
    TItemClass itemClass_;
    TSafeObjList<TLinkedObjItem> items_;
    TRefList<TLinkedObjItem> referrers_;
};
