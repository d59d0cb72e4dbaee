/*
 * Keeps records as rows of QVariant, one cell for each field in field order, and a current
 * position that TField reads and writes through. A write by field goes from TField::SetValue
 * through currentRecord to TMemDataSet::SetValue, which has the field convert the value before
 * storing it. Positions are checked before a row is touched, and a bad one raises EDataSetError. A
 * loop runs First, then Next until Eof.
 */
#include "data/MemDataSet.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

TField::TField(TMemDataSet &aDataSet, int aIndex, TFieldType aDataType, const QString &aFieldName, bool aCalculated,
               int aSize)
    : m_dataSet(aDataSet), m_index(aIndex), m_dataType(aDataType), m_fieldName(aFieldName), m_calculated(aCalculated),
      m_size(aSize)
{
}

QString TField::Name() const
{
    // QString::remove changes the string in place, so it works on a copy: "A.B" gives "AB" and
    // m_fieldName keeps its point.
    QString name = m_fieldName;
    return name.remove(u'.');
}

QVariant TField::Value() const
{
    return m_dataSet.Value(m_dataSet.currentRecord(), m_index);
}

void TField::SetValue(const QVariant &aValue)
{
    m_dataSet.SetValue(m_dataSet.currentRecord(), m_index, aValue);
}

QVariant TField::Convert(const QVariant &aValue) const
{
    // Null skips the conversion, so a field of whatever kind can be emptied.
    if (aValue.isNull())
        return {};
    QMetaType target;
    switch (m_dataType) {
    case ftInteger: target = QMetaType::fromType<qint64>(); break;
    case ftBoolean: target = QMetaType::fromType<bool>(); break;
    case ftFloat: target = QMetaType::fromType<double>(); break;
    case ftDate: target = QMetaType::fromType<QDate>(); break;
    case ftTime: target = QMetaType::fromType<QTime>(); break;
    case ftDateTime: target = QMetaType::fromType<QDateTime>(); break;
    // Kinds without a case of their own are held as text.
    default: target = QMetaType::fromType<QString>(); break;
    }
    QVariant converted = aValue;
    // Raises on a failed conversion and on a null result alike. For ftInteger the text "12" is
    // stored as 12, while "abc" raises.
    if (!converted.convert(target) || converted.isNull())
        throw EDataSetError(QStringLiteral("'%1' değeri %2 alanına uygun değil.").arg(aValue.toString(), m_fieldName));
    return converted;
}

TField &TMemDataSet::AddField(TFieldType aDataType, const QString &aFieldName, bool aCalculated, int aSize)
{
    if (aFieldName.trimmed().isEmpty())
        throw EDataSetError(QStringLiteral("Alan adı boş olamaz."));
    if (FindField(aFieldName))
        throw EDataSetError(QStringLiteral("%1 alanı zaten var.").arg(aFieldName));
    // FieldCount() is read before the push, so the first field gets index 0. The unique_ptr keeps
    // references to earlier fields valid when the vector grows.
    m_fields.push_back(std::make_unique<TField>(*this, FieldCount(), aDataType, aFieldName, aCalculated, aSize));
    // Rows must stay as wide as the field list, since cells are reached by field index.
    for (QVariantList &record : m_records)
        record.append(QVariant());
    return *m_fields.back();
}

TField &TMemDataSet::Fields(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FieldCount())
        throw EDataSetError(QStringLiteral("Alan sırası geçersiz: %1").arg(aIndex));
    return *m_fields[size_t(aIndex)];
}

TField *TMemDataSet::FindField(const QString &aFieldName) const
{
    for (const auto &field : m_fields)
        if (field->FieldName().compare(aFieldName, Qt::CaseInsensitive) == 0)
            return field.get();
    return nullptr;
}

TField &TMemDataSet::FieldByName(const QString &aFieldName) const
{
    if (TField *field = FindField(aFieldName))
        return *field;
    throw EDataSetError(QStringLiteral("%1 alanı bulunamadı.").arg(aFieldName));
}

QStringList TMemDataSet::FieldNames() const
{
    QStringList names;
    for (const auto &field : m_fields)
        names << field->FieldName();
    return names;
}

void TMemDataSet::SetRecNo(int aRecNo)
{
    checkRecord(aRecNo);
    m_current = aRecNo;
}

void TMemDataSet::Next()
{
    // May step one past the last record, which is what makes Eof true: with 3 records the position
    // goes 0, 1, 2, 3 and stays there. At -1 it does not move.
    if (m_current >= 0 && m_current < m_records.size())
        ++m_current;
}

void TMemDataSet::Append()
{
    Insert(RecordCount());
}

void TMemDataSet::Insert(int aRecNo)
{
    // RecordCount() itself is allowed here, unlike in checkRecord; Append relies on it.
    if (aRecNo < 0 || aRecNo > RecordCount())
        throw EDataSetError(QStringLiteral("Kayıt sırası geçersiz: %1").arg(aRecNo));
    QVariantList record;
    for (int i = 0; i < FieldCount(); ++i)
        record.append(QVariant());
    m_records.insert(aRecNo, record);
    m_current = aRecNo;
}

void TMemDataSet::Delete(int aRecNo)
{
    checkRecord(aRecNo);
    m_records.removeAt(aRecNo);
    // Deleting the current record makes the one after it current, or the new last one if it was at
    // the end. Deleting the only record gives -1.
    if (m_current >= RecordCount())
        m_current = RecordCount() - 1;
}

void TMemDataSet::Clear()
{
    m_records.clear();
    m_current = -1;
}

QVariant TMemDataSet::Value(int aRecNo, int aField) const
{
    checkRecord(aRecNo);
    // Called only for its range check; the returned field is not used.
    Fields(aField);
    return m_records.at(aRecNo).at(aField);
}

void TMemDataSet::SetValue(int aRecNo, int aField, const QVariant &aValue)
{
    checkRecord(aRecNo);
    // The right side is evaluated first, so a bad field index or an unsuitable value raises before
    // the cell is reached and the old value stays.
    m_records[aRecNo][aField] = Fields(aField).Convert(aValue);
}

const QVariantList &TMemDataSet::Record(int aRecNo) const
{
    checkRecord(aRecNo);
    return m_records.at(aRecNo);
}

void TMemDataSet::checkRecord(int aRecNo) const
{
    if (aRecNo < 0 || aRecNo >= RecordCount())
        throw EDataSetError(m_records.isEmpty() ? QStringLiteral("Veri kümesinde kayıt yok.")
                                                : QStringLiteral("Kayıt sırası geçersiz: %1").arg(aRecNo));
}

int TMemDataSet::currentRecord() const
{
    if (Eof())
        throw EDataSetError(QStringLiteral("Geçerli kayıt yok."));
    return m_current;
}
