#pragma once

#include "data/MemDataSet.h"
#include "ui/GridRowSource.h"

namespace kalmora::ui {

// Rows of an in-memory dataset (lists and report previews filled from object
// lists or projection rows). The dataset stays its owner's; posts, inserts
// and deletes change its records. Calculated fields are read-only.
class TMemDataSetRowSource : public IGridRowSource {
public:
    explicit TMemDataSetRowSource(TMemDataSet &aDataSet) : FDataSet(aDataSet) {}

    QList<TGridField> Fields() const override
    {
        QList<TGridField> fields;
        for (int i = 0; i < FDataSet.FieldCount(); ++i) {
            TGridField field;
            field.FieldName = FDataSet.Fields(i).FieldName();
            field.ReadOnly = FDataSet.Fields(i).Calculated();
            fields << field;
        }
        return fields;
    }
    void Reopen(int) override
    {
        FRecords.clear();
        for (int i = 0; i < FDataSet.RecordCount(); ++i)
            FRecords << i;
        FNext = 0;
    }
    QList<QVariantList> Fetch(int aCount) override
    {
        QList<QVariantList> rows;
        for (; FNext < FRecords.size() && rows.size() < aCount; ++FNext)
            rows << FDataSet.Record(FRecords.at(FNext));
        return rows;
    }
    bool AtEnd() const override { return FNext >= FRecords.size(); }
    // A new row's record goes to the end of the dataset; the grid's order is
    // kept here, so sorting the grid never reorders the dataset.
    void InsertRow(int aRow) override
    {
        FDataSet.Append();
        FRecords.insert(aRow, FDataSet.RecordCount() - 1);
        ++FNext;
    }
    void CancelInsert(int aRow) override { Delete(aRow); }
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        const int record = FRecords.at(aRow);
        for (int i = 0; i < aValues.size() && i < FDataSet.FieldCount(); ++i)
            if (!FDataSet.Fields(i).Calculated())
                FDataSet.SetValue(record, i, aValues.at(i));
        return FDataSet.Record(record);
    }
    void Delete(int aRow) override
    {
        const int record = FRecords.takeAt(aRow);
        FDataSet.Delete(record);
        for (int &other : FRecords)
            if (other > record)
                --other;
        if (aRow < FNext)
            --FNext;
    }
    void Reorder(const QList<int> &aOldRows) override
    {
        QList<int> records = FRecords;
        for (int i = 0; i < aOldRows.size(); ++i)
            records[i] = FRecords.at(aOldRows.at(i));
        FRecords = records;
    }

private:
    TMemDataSet &FDataSet;
    QList<int> FRecords;   // dataset record of each row, in the grid's order
    int FNext = 0;
};

} // namespace kalmora::ui
