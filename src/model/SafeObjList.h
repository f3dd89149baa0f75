#pragma once

#include "platform/Exception.h"

#include <QString>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

// Raised when an element of a list is asked for as a class it is not.
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

enum class ListOwnership { NotOwning, Owning };

// A list of objects of one class that can refuse nil and duplicate entries.
//
// The element class is T or, where a list of a base class must hold only one derived class,
// the class named by SetElementClass. An owning list holds its elements as unique_ptr and
// frees them when they are deleted, removed or cleared; a non-owning list holds references.
template <class T, ListOwnership Ownership = ListOwnership::Owning>
class TSafeObjList {
    static constexpr bool kOwning = Ownership == ListOwnership::Owning;
    using Slot = std::conditional_t<kOwning, std::unique_ptr<T>, T*>;

public:
    TSafeObjList() = default;
    TSafeObjList(const TSafeObjList&) = delete;
    TSafeObjList& operator=(const TSafeObjList&) = delete;
    TSafeObjList(TSafeObjList&&) noexcept = default;
    TSafeObjList& operator=(TSafeObjList&&) noexcept = default;
    ~TSafeObjList() { Clear(); }

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }

    T* Items(int index) const {
        CheckIndex(index);
        return Raw(items_[static_cast<size_t>(index)]);
    }
    T* operator[](int index) const { return Items(index); }
    T* First() const { return Items(0); }
    T* Last() const { return Items(Count() - 1); }

    int IndexOf(const T* object) const {
        for (int i = 0; i < Count(); ++i)
            if (Raw(items_[static_cast<size_t>(i)]) == object) return i;
        return -1;
    }
    bool Contains(const T* object) const { return IndexOf(object) >= 0; }

    bool AllowNil() const { return allowNil_; }
    void SetAllowNil(bool value) { allowNil_ = value; }
    bool AllowDuplicates() const { return allowDuplicates_; }

    // Narrows the element class of a list of a base class to the derived class D.
    template <class D>
    void SetElementClass() {
        static_assert(std::is_base_of_v<T, D>);
        elementTest_ = [](const T* value) { return dynamic_cast<const D*>(value) != nullptr; };
    }

    // The element at index as the derived class D; EInvalidCast when it is not one.
    template <class D>
    D* ItemAs(int index, const QString& className) const {
        T* item = Items(index);
        if (item == nullptr) return nullptr;
        if (auto* cast = dynamic_cast<D*>(item)) return cast;
        throw EInvalidCast(QStringLiteral("TSafeObjList: Value isn't %1 ").arg(className));
    }

    // Add and Insert refuse what fails the type test, and duplicates when they are not allowed.
    // A refused object stays with the caller; Add then returns -1.
    int Add(T* object) requires(!kOwning) { return AddSlot(object); }
    template <class D>
    int Add(std::unique_ptr<D>&& object) requires kOwning {
        return AddSlot(std::move(object));
    }
    void Insert(int index, T* object) requires(!kOwning) { InsertSlot(index, object); }
    template <class D>
    void Insert(int index, std::unique_ptr<D>&& object) requires kOwning {
        InsertSlot(index, std::move(object));
    }

    // Creates an element of class D in place and appends it; nullptr when refused.
    template <class D, class... Args>
    D* Emplace(Args&&... args) requires kOwning {
        auto object = std::make_unique<D>(std::forward<Args>(args)...);
        D* raw = object.get();
        return Add(std::move(object)) >= 0 ? raw : nullptr;
    }

    // Removes the element at index; an owning list frees it after it has left the list, so its
    // destructor sees the list without it.
    void Delete(int index) {
        CheckIndex(index);
        [[maybe_unused]] Slot removed = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        // An owning list frees the element here, as `removed` goes out of scope.
    }

    // Deletes the first occurrence of object; its former index, or -1 when absent.
    int Remove(const T* object) {
        const int index = IndexOf(object);
        if (index >= 0) Delete(index);
        return index;
    }

    // Takes the element out of an owning list without freeing it.
    std::unique_ptr<T> Extract(int index) requires kOwning {
        CheckIndex(index);
        std::unique_ptr<T> removed = std::move(items_[static_cast<size_t>(index)]);
        items_.erase(items_.begin() + index);
        return removed;
    }

    void Move(int from, int to) {
        CheckIndex(from);
        CheckIndex(to);
        Slot moved = std::move(items_[static_cast<size_t>(from)]);
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, std::move(moved));
    }

    // Deletes from the last element to the first, one at a time.
    void Clear() {
        while (!items_.empty()) Delete(Count() - 1);
    }

    // Turning duplicates off removes the later copies at once. Only a non-owning list can
    // hold an object twice.
    void SetAllowDuplicates(bool value) requires(!kOwning) {
        if (allowDuplicates_ && !value) {
            for (int i = 0; i < Count(); ++i)
                for (int j = Count() - 1; j > i; --j)
                    if (items_[j] != nullptr && items_[j] == items_[i]) Delete(j);
        }
        allowDuplicates_ = value;
    }

    // Iteration yields the elements as T*.
    class const_iterator {
    public:
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        explicit const_iterator(typename std::vector<Slot>::const_iterator it) : it_(it) {}
        T* operator*() const { return Raw(*it_); }
        const_iterator& operator++() {
            ++it_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++it_;
            return old;
        }
        bool operator==(const const_iterator&) const = default;

    private:
        typename std::vector<Slot>::const_iterator it_;
    };
    const_iterator begin() const { return const_iterator(items_.begin()); }
    const_iterator end() const { return const_iterator(items_.end()); }

private:
    static T* Raw(const Slot& slot) {
        if constexpr (kOwning)
            return slot.get();
        else
            return slot;
    }

    static T* RawOf(T* object) { return object; }
    template <class D>
    static T* RawOf(const std::unique_ptr<D>& object) {
        return object.get();
    }

    bool PassesTypeTest(const T* value) const {
        if (value == nullptr) return allowNil_;
        return !elementTest_ || elementTest_(value);
    }

    bool Accepts(const T* value) const {
        return PassesTypeTest(value) &&
               (allowDuplicates_ || value == nullptr || IndexOf(value) < 0);
    }

    // An owning list takes the object over only when it accepts it.
    template <class S>
    int AddSlot(S&& object) {
        if (!Accepts(RawOf(object))) return -1;
        items_.push_back(Slot(std::move(object)));
        return Count() - 1;
    }

    template <class S>
    void InsertSlot(int index, S&& object) {
        if (index < 0 || index > Count()) ThrowIndex(index);
        if (!Accepts(RawOf(object))) return;
        items_.insert(items_.begin() + index, Slot(std::move(object)));
    }

    void CheckIndex(int index) const {
        if (index < 0 || index >= Count()) ThrowIndex(index);
    }
    [[noreturn]] static void ThrowIndex(int index) {
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    }

    std::vector<Slot> items_;
    bool allowNil_ = true;
    bool allowDuplicates_ = true;
    std::function<bool(const T*)> elementTest_;
};

// A list that refers to objects owned elsewhere.
template <class T>
using TRefList = TSafeObjList<T, ListOwnership::NotOwning>;
