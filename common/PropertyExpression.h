#pragma once

#include "common/ApplicationExceptions.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>
#include <QVariant>

#include <type_traits>

// Comparison result of two values (as the sort by property uses it).
enum TVariantRelationship { vrEqual, vrLessThan, vrGreaterThan, vrNotEqual };

namespace PropertyExpressionDetail {

// The property of that name (case ignored), the class's own and inherited
// ones; raises "Property [<name>] Bulunamadı!" when the class has none.
QMetaProperty FindProperty(const QMetaObject &metaObject, const QString &aPropertyName);

// A total order over property values: null (or no value) before everything,
// numbers and Booleans by value, dates and times by value, texts in Turkish
// order, other values by their text; values of different kinds by kind.
int CompareValues(const QVariant &left, const QVariant &right);

QVariant ConvertValue(const QVariant &value, QMetaType target, const QString &aPropertyName);

} // namespace PropertyExpressionDetail

// Reads or writes a property named by text through the meta-object of T
// (a QObject class or a Q_GADGET).
template <class T, class V>
class TPropertyExpression {
public:
    static V GetValue(const T *aObject, const QString &aPropertyName)
    {
        const QMetaProperty property = PropertyExpressionDetail::FindProperty(T::staticMetaObject, aPropertyName);
        QVariant value;
        if constexpr (std::is_base_of_v<QObject, T>)
            value = property.read(aObject);
        else
            value = property.readOnGadget(aObject);
        if constexpr (std::is_same_v<V, QVariant>)
            return value;
        else
            return PropertyExpressionDetail::ConvertValue(value, QMetaType::fromType<V>(), aPropertyName).template value<V>();
    }

    static void SetValue(T *aObject, const QString &aPropertyName, const V &aPropertyValue)
    {
        const QMetaProperty property = PropertyExpressionDetail::FindProperty(T::staticMetaObject, aPropertyName);
        const QVariant value = PropertyExpressionDetail::ConvertValue(QVariant::fromValue(aPropertyValue),
                                                                      property.metaType(), aPropertyName);
        bool written;
        if constexpr (std::is_base_of_v<QObject, T>)
            written = property.write(aObject, value);
        else
            written = property.writeOnGadget(aObject, value);
        if (!written)
            throw Exception(QStringLiteral("Property [%1] yazılamadı!").arg(aPropertyName));
    }
};
