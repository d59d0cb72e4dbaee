#pragma once

#include "common/RttiTools.h"
#include "data/MemDataSet.h"

#include <QMetaObject>
#include <QString>
#include <QStringList>

namespace kalmora::orm {
class ResultRow;
}

// Fields of in-memory datasets for a class or a projection row, and the
// caption columns of enumeration values.
namespace Tools {

// A field of the kind (string, integer, Boolean, float, date, time,
// date-time; any other kind gives a string field); a string field takes
// aFieldSize when it is above 0. Raises for a name already there.
TField &AddDataSetField(TMemDataSet &aDataSet, TFieldType aFieldType, const QString &aFieldName, bool aCalculated,
                        int aFieldSize);

// The fields of the class's readable properties in ascending name order,
// each name behind "<aAddWithPrefix>." when a prefix is given. An
// enumeration property gives its ordinal as an integer field and its caption
// as the calculated string field "<property>.<enumeration type>"; class-typed
// properties named in aIncludedSubPropertyList add theirs as
// "<property>.<sub-property>".
void BuildDataSetFieldsByClassType(const QMetaObject *aClass, TMemDataSet &aDataSet,
                                   const QStringList &aIncludedSubPropertyList = {},
                                   const QString &aAddWithPrefix = {});

// Column name -> field kind of a projection row, from the type of each value
// (no value or a null: string; integers: integer; floating point and 8-bit
// unsigned: float; dates and times: date-time; Boolean: Boolean). A column of
// another type is left out.
TPropertyTypeMap GetCriteriaResultPropertyNamesAndTypes(const kalmora::orm::ResultRow &aCriteriaResult);

// One field per column of the row, in ascending name order.
void BuildDataSetFieldsByCriteriaResult(const kalmora::orm::ResultRow &aCriteriaResult, TMemDataSet &aDataSet);

// For the current record: each calculated field "<ordinal field>.<enumeration
// type>" gets the caption of the ordinal field's value (the registered
// caption, or the text naming the unknown value or type); a null ordinal
// gives a null caption. Raises when the ordinal field does not exist.
void SetDataSetCalculatedFieldValues(TMemDataSet &aDataSet);

} // namespace Tools
