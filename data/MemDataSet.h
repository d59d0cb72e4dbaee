#pragma once

#include "common/ApplicationExceptions.h"
#include "common/RttiTools.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// An error of an in-memory dataset: a field that exists twice or not at all,
// a value of the wrong kind, no current record.
class EDataSetError : public Exception {
public:
    using Exception::Exception;
};

class TMemDataSet;

// One column of a TMemDataSet. Its value is that of the dataset's current
// record.
class TField {
public:
    TField(TMemDataSet &aDataSet, int aIndex, TFieldType aDataType, const QString &aFieldName, bool aCalculated,
           int aSize);

    const QString &FieldName() const { return m_fieldName; }
    // The field name without its points (a name the dataset's owner can hold).
    QString Name() const;
    TFieldType DataType() const { return m_dataType; }
    int Size() const { return m_size; }
    bool Calculated() const { return m_calculated; }
    int Index() const { return m_index; }

    QVariant Value() const;
    // Converts the value to the field's kind; null stays null.
    void SetValue(const QVariant &aValue);
    bool IsNull() const { return Value().isNull(); }
    QString AsString() const { return Value().toString(); }
    int AsInteger() const { return Value().toInt(); }

    // The value converted to this field's kind; raises when it does not convert.
    QVariant Convert(const QVariant &aValue) const;

private:
    TMemDataSet &m_dataSet;
    int m_index;
    TFieldType m_dataType;
    QString m_fieldName;
    bool m_calculated;
    int m_size;
};

// The least in-memory dataset that lists and reports are filled through:
// typed fields, records as rows of values and a current record.
class TMemDataSet {
public:
    TMemDataSet() = default;
    TMemDataSet(const TMemDataSet &) = delete;
    TMemDataSet &operator=(const TMemDataSet &) = delete;

    // Adds a field at the end; existing records get a null value for it.
    // Raises for a name already there (case ignored) or an empty one.
    TField &AddField(TFieldType aDataType, const QString &aFieldName, bool aCalculated = false, int aSize = 0);
    int FieldCount() const { return int(m_fields.size()); }
    TField &Fields(int aIndex) const;
    TField *FindField(const QString &aFieldName) const;
    // Raises when there is no such field.
    TField &FieldByName(const QString &aFieldName) const;
    QStringList FieldNames() const;

    int RecordCount() const { return int(m_records.size()); }
    bool IsEmpty() const { return m_records.isEmpty(); }
    // Index of the current record; -1 when there is none.
    int RecNo() const { return m_current; }
    void SetRecNo(int aRecNo);
    void First() { m_current = m_records.isEmpty() ? -1 : 0; }
    void Next();
    bool Eof() const { return m_current < 0 || m_current >= m_records.size(); }

    // A new record of nulls at the end, made current.
    void Append();
    // A new record of nulls at aRecNo, made current.
    void Insert(int aRecNo);
    void Delete(int aRecNo);
    void Clear();

    // Values by record and field (converted to the field's kind when set).
    QVariant Value(int aRecNo, int aField) const;
    void SetValue(int aRecNo, int aField, const QVariant &aValue);
    const QVariantList &Record(int aRecNo) const;

private:
    void checkRecord(int aRecNo) const;
    int currentRecord() const;
    friend class TField;

    std::vector<std::unique_ptr<TField>> m_fields;
    QList<QVariantList> m_records;
    int m_current = -1;
};
