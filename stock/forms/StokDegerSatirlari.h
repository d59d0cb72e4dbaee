#pragma once

#include "ui/GridRowSource.h"

#include <functional>

// Rows held as values for the stock windows' grids: read at once, and a
// posted or deleted row handed to the window (OnPost writes it through the
// window's service and returns the row as it then stands; OnDelete removes
// it there). Without handlers the rows only change in memory.
class TStokDegerSatirlari : public kalmora::ui::IGridRowSource {
public:
    using TOnPost = std::function<QVariantList(int aRow, const QVariantList &aValues)>;
    using TOnDelete = std::function<void(int aRow)>;

    TStokDegerSatirlari(const QStringList &aFields, QList<QVariantList> aRows, TOnPost aOnPost = {},
                    TOnDelete aOnDelete = {})
        : FRows(std::move(aRows)), FOnPost(std::move(aOnPost)), FOnDelete(std::move(aOnDelete))
    {
        for (const QString &f : aFields)
            FFields.append({f, false, false, false});
    }

    QList<kalmora::ui::TGridField> Fields() const override { return FFields; }
    void Reopen(int) override { FRead = false; }
    QList<QVariantList> Fetch(int) override
    {
        if (FRead)
            return {};
        FRead = true;
        return FRows;
    }
    bool AtEnd() const override { return FRead; }
    void InsertRow(int aRow) override { FRows.insert(aRow, QVariantList()); }
    void CancelInsert(int aRow) override { FRows.removeAt(aRow); }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        FRows[aRow] = FOnPost ? FOnPost(aRow, aValues) : aValues;
        return FRows[aRow];
    }
    void Delete(int aRow) override
    {
        if (FOnDelete)
            FOnDelete(aRow);
        FRows.removeAt(aRow);
    }
    void Reorder(const QList<int> &aOldRows) override
    {
        QList<QVariantList> rows;
        for (int old : aOldRows)
            rows << FRows.at(old);
        FRows = rows;
    }

private:
    QList<kalmora::ui::TGridField> FFields;
    QList<QVariantList> FRows;
    TOnPost FOnPost;
    TOnDelete FOnDelete;
    bool FRead = false;
};
