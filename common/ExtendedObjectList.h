#pragma once

#include "common/PropertyExpression.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <numeric>
#include <utility>
#include <vector>

namespace ExtendedListDetail {

// How a list holds its elements: owning (freed with the list or when removed)
// or not.
template <class T>
struct Owning {
    using Holder = std::unique_ptr<T>;
    static T *get(const Holder &h) { return h.get(); }
    static Holder make(T *p) { return Holder(p); }
    static T *release(Holder &h) { return h.release(); }
};

template <class T>
struct Borrowing {
    using Holder = T *;
    static T *get(const Holder &h) { return h; }
    static Holder make(T *p) { return p; }
    static T *release(Holder &h) { return std::exchange(h, nullptr); }
};

} // namespace ExtendedListDetail

// A list of objects that can be sorted by a property named by text and
// searched, counted and walked with a predicate or an action. T is a QObject
// class or a Q_GADGET (its meta-object names the properties).
template <class T, class Policy>
class TExtendedListBase {
public:
    using Predicate = std::function<bool(T *)>;
    using Action = std::function<void(T *)>;

    TExtendedListBase() = default;
    TExtendedListBase(const TExtendedListBase &) = delete;
    TExtendedListBase &operator=(const TExtendedListBase &) = delete;
    TExtendedListBase(TExtendedListBase &&) noexcept = default;
    TExtendedListBase &operator=(TExtendedListBase &&) noexcept = default;

    // --- base list ---------------------------------------------------------
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.empty(); }
    T *Items(int index) const { return Policy::get(m_items.at(size_t(index))); }
    T *operator[](int index) const { return Items(index); }
    T *First() const { return Items(0); }
    T *Last() const { return Items(Count() - 1); }

    int Add(T *item)
    {
        m_items.push_back(Policy::make(item));
        return Count() - 1;
    }
    void Insert(int index, T *item)
    {
        if (index < 0 || index > Count())
            throw Exception(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(index));
        m_items.insert(m_items.begin() + index, Policy::make(item));
    }
    void Delete(int index)
    {
        if (index < 0 || index >= Count())
            throw Exception(QStringLiteral("Liste indeksi sınırların dışında (%1)").arg(index));
        m_items.erase(m_items.begin() + index);
    }
    int IndexOf(const T *item) const
    {
        for (int i = 0; i < Count(); ++i)
            if (Policy::get(m_items[size_t(i)]) == item)
                return i;
        return -1;
    }
    bool Contains(const T *item) const { return IndexOf(item) >= 0; }
    // Removes the element (an owning list frees it); its former index or -1.
    int Remove(const T *item)
    {
        const int i = IndexOf(item);
        if (i >= 0)
            Delete(i);
        return i;
    }
    // Takes the element out without freeing it; the caller owns it then.
    T *Extract(const T *item)
    {
        const int i = IndexOf(item);
        if (i < 0)
            return nullptr;
        T *taken = Policy::release(m_items[size_t(i)]);
        m_items.erase(m_items.begin() + i);
        return taken;
    }
    void Clear() { m_items.clear(); }

    class const_iterator {
    public:
        using Inner = typename std::vector<typename Policy::Holder>::const_iterator;
        explicit const_iterator(Inner it) : m_it(it) {}
        T *operator*() const { return Policy::get(*m_it); }
        const_iterator &operator++() { ++m_it; return *this; }
        bool operator!=(const const_iterator &other) const { return m_it != other.m_it; }
        bool operator==(const const_iterator &other) const { return m_it == other.m_it; }
    private:
        Inner m_it;
    };
    const_iterator begin() const { return const_iterator(m_items.cbegin()); }
    const_iterator end() const { return const_iterator(m_items.cend()); }

    // --- extensions --------------------------------------------------------
    QString FPropertyName;
    TVariantRelationship variantRelationship = vrGreaterThan;

    // 0 for equal values, 1 when the left one belongs after the right one in
    // the current direction, else -1. Values without order between them are
    // handled consistently: nulls come first in both directions.
    int CompareObjectByPropertyName(const T *aObjectLeft, const T *aObjectRight) const
    {
        return compareValues(TPropertyExpression<T, QVariant>::GetValue(aObjectLeft, FPropertyName),
                             TPropertyExpression<T, QVariant>::GetValue(aObjectRight, FPropertyName));
    }

    void DoSort(const QString &aPropertyName, bool aIsAscending)
    {
        FPropertyName = aPropertyName;
        variantRelationship = aIsAscending ? vrGreaterThan : vrLessThan;
        if (Count() < 2)
            return;
        // Read every value once before moving anything, so a missing property
        // raises with the list untouched.
        std::vector<QVariant> values;
        values.reserve(m_items.size());
        for (const auto &item : m_items)
            values.push_back(TPropertyExpression<T, QVariant>::GetValue(Policy::get(item), FPropertyName));
        std::vector<size_t> order(m_items.size());
        std::iota(order.begin(), order.end(), size_t(0));
        std::stable_sort(order.begin(), order.end(),
                         [&](size_t a, size_t b) { return compareValues(values[a], values[b]) < 0; });
        std::vector<typename Policy::Holder> sorted;
        sorted.reserve(m_items.size());
        for (const size_t i : order)
            sorted.push_back(std::move(m_items[i]));
        m_items = std::move(sorted);
    }

    T *Search(const Predicate &aFound) const
    {
        for (const auto &item : m_items)
            if (aFound(Policy::get(item)))
                return Policy::get(item);
        return nullptr;
    }

    int Sum(const Predicate &aFound) const
    {
        int count = 0;
        for (const auto &item : m_items)
            if (aFound(Policy::get(item)))
                ++count;
        return count;
    }

    void ForEach(const Action &aAction) const
    {
        for (const auto &item : m_items)
            aAction(Policy::get(item));
    }

private:
    int compareValues(const QVariant &left, const QVariant &right) const
    {
        const bool leftNull = !left.isValid() || left.isNull();
        const bool rightNull = !right.isValid() || right.isNull();
        if (leftNull || rightNull)
            return leftNull == rightNull ? 0 : (leftNull ? -1 : 1);
        const int c = PropertyExpressionDetail::CompareValues(left, right);
        if (c == 0)
            return 0;
        return (c > 0 ? vrGreaterThan : vrLessThan) == variantRelationship ? 1 : -1;
    }

    std::vector<typename Policy::Holder> m_items;
};

// Owns its elements: frees them when they are deleted or removed and when the
// list is freed.
template <class T>
class TExtendedObjectList : public TExtendedListBase<T, ExtendedListDetail::Owning<T>> {};

// Owns nothing.
template <class T>
class TExtendedList : public TExtendedListBase<T, ExtendedListDetail::Borrowing<T>> {};
