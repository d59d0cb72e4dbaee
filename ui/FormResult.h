#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

// Result codes a window hands back (the modal-result numbers).
namespace FormResultCode {
inline constexpr int Ok = 1;       // saved with close-after-save, accepted, or items chosen
inline constexpr int Cancel = 2;   // left without choosing
inline constexpr int Closed = 8;   // closed without a result
} // namespace FormResultCode

// What a card, document window or input dialog hands back: a code and named
// values (keys compared exactly). A window and its opener share it through a
// std::shared_ptr, so neither can free it under the other — a non-modal window
// that keeps its result after handing it over writes into a live object.
class TFormResult {
public:
    int Result() const { return FResult; }
    void SetResult(int aValue) { FResult = aValue; }

    int Count() const { return int(FValues.size()); }
    QVariant GetValue(const QString &aKey, const QVariant &aDefault = {}) const { return FValues.value(aKey, aDefault); }
    void SetValue(const QString &aKey, const QVariant &aValue) { FValues.insert(aKey, aValue); }

private:
    int FResult = 0;
    QHash<QString, QVariant> FValues;
};

// What a selection dialog hands back: a code and the chosen items in the
// order the dialog added them. Shared between dialog and opener like TFormResult.
template <typename T>
class TSelectionResult {
public:
    int Result() const { return FResult; }
    void SetResult(int aValue) { FResult = aValue; }

    QList<T> &SelectedItems() { return FSelectedItems; }
    const QList<T> &SelectedItems() const { return FSelectedItems; }

private:
    int FResult = 0;
    QList<T> FSelectedItems;
};

extern template class TSelectionResult<int>;
