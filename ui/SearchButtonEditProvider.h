#pragma once

#include "common/Hook.h"
#include "ui/FormResult.h"
#include "ui/WindowRegistry.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kalmora::orm {
class Entity;
}

// One record a search edit lists or shows. The search lists names and ids
// only; the entity is loaded (ItemObject) when the record is picked, so a
// three-letter search over tens of thousands of rows loads no entity. The
// entity belongs to the object manager of the provider's service.
struct TSearchButtonEditItem {
    QString itemText;
    int itemId = 0;
    // Which of its services a provider that searches several found it in.
    int itemKind = 0;
    kalmora::orm::Entity *itemObject = nullptr;
};

using TSearchButtonEditItems = QList<TSearchButtonEditItem>;

// A part of a search's answer: the next records in the answer's order, and
// whether more follow them.
struct TSearchButtonEditPage {
    TSearchButtonEditItems items;
    bool more = false;
};

// How a search edit searches, opens the record's card and the selection list
// of its kind of record. Held by counted reference (std::shared_ptr).
class ISearchButtonEditProviderInterface {
public:
    virtual ~ISearchButtonEditProviderInterface() = default;
    // The matching records, in the order the provider gives them.
    virtual TSearchButtonEditItems SearchEntity(const QString &aSearchText) = 0;
    // The answer of SearchEntity a part at a time, so a search that matches
    // a large part of a table shows its first rows without reading the rest:
    // about aLimit records following aAfter (nullptr: from the first). A
    // provider that cannot read in parts gives its whole answer at once.
    virtual TSearchButtonEditPage SearchEntityPage(const QString &aSearchText, const TSearchButtonEditItem *aAfter,
                                                   int aLimit)
    {
        Q_UNUSED(aLimit);
        if (aAfter)
            return {};
        return {SearchEntity(aSearchText), false};
    }
    // Whether the whole answer of SearchEntity(aSearchText) lists a record
    // shown as aItemText, when only a part of it was read.
    virtual bool SearchFinds(const QString &aSearchText, const QString &aItemText)
    {
        for (const auto &item : SearchEntity(aSearchText))
            if (item.itemText == aItemText)
                return true;
        return false;
    }
    // Opens the card of aId (0: a new card, or the record with the typed
    // name); the saved record, or nothing when the card was left unsaved.
    virtual std::optional<TSearchButtonEditItem> ExecuteEditForm(const QString &aInitialValue, int aId) = 0;
    // Opens the selection list; the chosen record, or nothing.
    virtual std::optional<TSearchButtonEditItem> ExecuteBrowseForm() = 0;
    // The entity of a listed record, loaded through the provider's service;
    // nullptr when it no longer exists.
    virtual kalmora::orm::Entity *ItemObject(const TSearchButtonEditItem &aItem) = 0;
    // The record of aId as the edit shows it (a stored choice shown again);
    // none when there is no such record.
    virtual std::optional<TSearchButtonEditItem> ItemById(int aId)
    {
        Q_UNUSED(aId);
        return std::nullopt;
    }
};

// How providers open cards and selection lists. Cards and lists live in
// window libraries above ui/: each opens here by its class name through the
// window registry. The card base and the list base install how they are run
// (in the program's wiring); until they do, or for a class that is not
// registered, the user is told that the window does not exist yet and
// nothing is chosen.
class TSearchButtonForms {
public:
    // Runs the card modally: no owner, the id to load (below 1: a new
    // record), close after save, the result returned.
    using TCardRunner = std::function<std::shared_ptr<TFormResult>(const QString &aClassName, int aLoadEntityId,
                                                                   const TFormParameters &aParameters)>;
    // Runs the selection list as a selector (modal, no owner).
    using TSelectorRunner = std::function<std::shared_ptr<TSelectionResult<int>>(
        const QString &aClassName, const TFormParameters &aParameters)>;

    static inline THook<TCardRunner> CardRunner;
    static inline THook<TSelectorRunner> SelectorRunner;

    // The saved record's id, or nothing when the card was not saved.
    static std::optional<int> ExecuteCard(const QString &aClassName, int aLoadEntityId,
                                          const TFormParameters &aParameters);
    // The first chosen id, or nothing.
    static std::optional<int> ExecuteSelector(const QString &aClassName, const TFormParameters &aParameters);

private:
    static bool CanRun(const QString &aClassName, bool aRunnerInstalled);
};
