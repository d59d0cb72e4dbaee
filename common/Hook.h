#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// One installation into a lower layer (a hook, a registry entry) that undoes
// itself: when the registration goes, what it installed goes too. Its owner
// keeps it for as long as the installation should last: the program's
// wiring, a test fixture.
class THookRegistration {
public:
    THookRegistration() = default;
    explicit THookRegistration(std::function<void()> aUndo) : FUndo(std::move(aUndo)) {}
    THookRegistration(THookRegistration &&aOther) noexcept : FUndo(std::exchange(aOther.FUndo, {})) {}
    THookRegistration &operator=(THookRegistration &&aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            FUndo = std::exchange(aOther.FUndo, {});
        }
        return *this;
    }
    THookRegistration(const THookRegistration &) = delete;
    THookRegistration &operator=(const THookRegistration &) = delete;
    ~THookRegistration() { Reset(); }

    // Undoes the installation now.
    void Reset()
    {
        if (std::function<void()> undo = std::exchange(FUndo, {}))
            undo();
    }

private:
    std::function<void()> FUndo;
};

// Several installations held together; they are undone last one first.
class THookRegistrations {
public:
    THookRegistrations() = default;
    THookRegistrations(THookRegistrations &&) noexcept = default;
    THookRegistrations &operator=(THookRegistrations &&aOther) noexcept
    {
        if (this != &aOther) {
            Reset();
            FItems = std::move(aOther.FItems);
        }
        return *this;
    }
    ~THookRegistrations() { Reset(); }

    THookRegistrations &operator<<(THookRegistration &&aRegistration)
    {
        FItems.push_back(std::move(aRegistration));
        return *this;
    }
    THookRegistrations &operator<<(THookRegistrations &&aRegistrations)
    {
        for (THookRegistration &r : aRegistrations.FItems)
            FItems.push_back(std::move(r));
        aRegistrations.FItems.clear();
        return *this;
    }
    void Reset()
    {
        while (!FItems.empty())
            FItems.pop_back();
    }

private:
    std::vector<THookRegistration> FItems;
};

// A place of a lower layer that an upper layer fills in (a function, a
// factory, a set of callbacks): empty until installed. Install hands out the
// registration; the hook holds the latest installation whose registration
// still lives (a test's fake over the program's own), whatever order the
// registrations go in.
template <class T>
class THook {
public:
    [[nodiscard]] THookRegistration Install(T aValue)
    {
        const unsigned long id = ++FLastId;
        FInstalled.push_back({id, std::move(aValue)});
        return THookRegistration([this, id] {
            std::erase_if(FInstalled, [id](const auto &aEntry) { return aEntry.first == id; });
        });
    }
    const T &operator*() const
    {
        static const T empty{};
        return FInstalled.empty() ? empty : FInstalled.back().second;
    }
    const T *operator->() const { return &**this; }

private:
    std::vector<std::pair<unsigned long, T>> FInstalled;
    unsigned long FLastId = 0;
};

// A keyed place (a map from names or kinds to functions): aValue under aKey
// for as long as the registration lives, then the key's earlier value (or
// none) again. An empty aValue takes the key out meanwhile.
template <class TMap, class TKey, class TValue>
[[nodiscard]] THookRegistration InstallInto(TMap &aMap, const TKey &aKey, TValue aValue)
{
    const auto put = [&aMap, aKey](std::optional<TValue> aPut) {
        if (aPut && *aPut)
            aMap[aKey] = std::move(*aPut);
        else if constexpr (requires { aMap.remove(aKey); })
            aMap.remove(aKey);
        else
            aMap.erase(aKey);
    };
    std::optional<TValue> previous;
    if (aMap.contains(aKey))
        previous = aMap[aKey];
    put(std::move(aValue));
    return THookRegistration([put, previous = std::move(previous)] { put(previous); });
}
