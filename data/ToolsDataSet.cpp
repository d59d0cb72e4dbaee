/*
 * Creates the fields of an in-memory data set, either from a class's properties or from the
 * columns of a query result row. An enumeration property becomes two fields, a stored ordinal and
 * a calculated caption named after it. Once a row's ordinals are filled,
 * SetDataSetCalculatedFieldValues derives the captions by taking those names apart, so building
 * and filling must agree on the naming.
 */
#include "data/ToolsDataSet.h"

#include "common/ApplicationConsts.h"
#include "platform/orm/Criteria.h"

#include <algorithm>

namespace {

// Passed for every field built below, though AddDataSetField uses it only for string fields.
constexpr int kFieldSize = 100;

// Sorting without regard to case gives the fields an order that does not hang on the map's; the
// stable sort keeps names differing only in case as Keys() gave them.
QStringList sortedKeys(const TPropertyTypeMap &aMap)
{
    QStringList keys = aMap.Keys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    return keys;
}

// Judges the type by the value's own metatype. aKnown tells the caller whether the type is one of
// those listed.
TFieldType fieldTypeOf(const QVariant &aValue, bool &aKnown)
{
    aKnown = true;
    switch (aValue.metaType().id()) {
    // A value without a type says nothing about its column, which is then treated as text.
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
    case QMetaType::QString:
        return ftString;
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return ftInteger;
    case QMetaType::Float:
    case QMetaType::Double:
    case QMetaType::UChar:
        return ftFloat;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::Bool:
        return ftBoolean;
    default:
        aKnown = false;
        return ftUnknown;
    }
}

} // namespace

namespace Tools {

TField &AddDataSetField(TMemDataSet &aDataSet, TFieldType aFieldType, const QString &aFieldName, bool aCalculated,
                        int aFieldSize)
{
    switch (aFieldType) {
    case ftInteger:
    case ftBoolean:
    case ftFloat:
    case ftDate:
    case ftTime:
    case ftDateTime:
        return aDataSet.AddField(aFieldType, aFieldName, aCalculated);
    // Any other type, ftUnknown included, becomes a string field; a negative size is passed on as
    // 0.
    default:
        return aDataSet.AddField(ftString, aFieldName, aCalculated, aFieldSize > 0 ? aFieldSize : 0);
    }
}

void BuildDataSetFieldsByClassType(const QMetaObject *aClass, TMemDataSet &aDataSet,
                                   const QStringList &aIncludedSubPropertyList, const QString &aAddWithPrefix)
{
    const TPropertyTypeMap properties = TRttiTools::GetClassPropertyNamesAndTypes(aClass, aIncludedSubPropertyList);
    // With the prefix "A" the property "B" becomes the field "A.B"; an empty prefix adds no dot.
    const QString prefix = aAddWithPrefix.isEmpty() ? QString() : aAddWithPrefix + u'.';
    for (const QString &key : sortedKeys(properties)) {
        const TFieldType type = properties.Value(key);
        if (type == ftObject) {
            // "<name>:<enumeration type>": the ordinal and its caption.
            const qsizetype colon = key.lastIndexOf(u':');
            const QString name = prefix + key.left(colon);
            AddDataSetField(aDataSet, ftInteger, name, false, kFieldSize);
            // Key "Durum:TDurum" gives the integer field "Durum" and this calculated field
            // "Durum.TDurum", whose last part names the enumeration.
            AddDataSetField(aDataSet, ftString, name + u'.' + key.mid(colon + 1), true, kFieldSize);
        } else {
            AddDataSetField(aDataSet, type, prefix + key, false, kFieldSize);
        }
    }
}

TPropertyTypeMap GetCriteriaResultPropertyNamesAndTypes(const kalmora::orm::ResultRow &aCriteriaResult)
{
    TPropertyTypeMap result;
    const QStringList &names = aCriteriaResult.Aliases();
    // Stops at the shorter of values and aliases, so neither is read past its end.
    for (int i = 0; i < aCriteriaResult.Count() && i < names.size(); ++i) {
        bool known = false;
        const TFieldType type = fieldTypeOf(aCriteriaResult.Value(i), known);
        // Columns of an unlisted type are left out and so get no field.
        if (known)
            result.Add(names.at(i), type);
    }
    return result;
}

void BuildDataSetFieldsByCriteriaResult(const kalmora::orm::ResultRow &aCriteriaResult, TMemDataSet &aDataSet)
{
    // The types come from this one row: a column whose value has no type here becomes a string
    // field, whatever later rows hold.
    const TPropertyTypeMap columns = GetCriteriaResultPropertyNamesAndTypes(aCriteriaResult);
    for (const QString &name : sortedKeys(columns))
        AddDataSetField(aDataSet, columns.Value(name), name, false, kFieldSize);
}

void SetDataSetCalculatedFieldValues(TMemDataSet &aDataSet)
{
    for (int i = 0; i < aDataSet.FieldCount(); ++i) {
        TField &field = aDataSet.Fields(i);
        const qsizetype point = field.FieldName().lastIndexOf(u'.');
        // Plain fields with a dotted name, such as a prefixed property, are passed over, as are
        // calculated fields without a dot.
        if (!field.Calculated() || point < 0)
            continue;
        // Splitting at the last dot keeps prefixes whole: "A.Durum.TDurum" reads the ordinal from
        // "A.Durum" and takes "TDurum" as the enumeration.
        const TField &ordinal = aDataSet.FieldByName(field.FieldName().left(point));
        // No value is no caption: ordinal 0 would name a value nobody chose.
        field.SetValue(ordinal.IsNull() ? QVariant()
                                        : QVariant(GetEnumCaption(field.FieldName().mid(point + 1), ordinal.AsInteger())));
    }
}

} // namespace Tools
