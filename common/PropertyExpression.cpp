/*
 * Finds a property by name in a meta-object, brings a value to a wanted type and puts values of
 * mixed types in order. The header's accessors run FindProperty first and pass the value through
 * ConvertValue; both raise Exception with the property's name in the text. CompareValues is
 * independent of them: it sorts by the kind that kindOf gives, then by value within the kind.
 */
#include "common/PropertyExpression.h"

#include <QCollator>
#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace PropertyExpressionDetail {

// The exact spelling is tried first, inherited properties included. The scan that ignores case
// runs only after that fails, so with "Ad" and "AD" in one class an exact request gets its own
// property and "ad" gets the one with the lower index.
QMetaProperty FindProperty(const QMetaObject &metaObject, const QString &aPropertyName)
{
    const QByteArray name = aPropertyName.toLatin1();
    int index = metaObject.indexOfProperty(name.constData());
    if (index < 0) {
        for (int i = 0; i < metaObject.propertyCount(); ++i) {
            if (QString::compare(QLatin1String(metaObject.property(i).name()), aPropertyName, Qt::CaseInsensitive) == 0) {
                index = i;
                break;
            }
        }
    }
    if (index < 0)
        throw Exception(QStringLiteral("Property [%1] Bulunamadı!").arg(aPropertyName));
    return metaObject.property(index);
}

namespace {

// The order of these names is the sort order between kinds, since CompareValues compares their
// ordinals: no value first, then numbers, dates, texts and the rest.
enum Kind { kNull, kNumber, kDateTime, kText, kOther };

// The null test comes before the type, so a variant that has a type but no initialised value is
// kNull and not the kind of its type.
Kind kindOf(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return kNull;
    switch (v.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return kNumber;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return kDateTime;
    case QMetaType::QString:
    case QMetaType::QChar:
    case QMetaType::QByteArray:
        return kText;
    default:
        // Enumerations compare by their ordinal.
        return v.metaType().flags().testFlag(QMetaType::IsEnumeration) ? kNumber : kOther;
    }
}

template <class N>
int threeWay(N a, N b) { return a < b ? -1 : (b < a ? 1 : 0); }

const QCollator &turkishCollator()
{
    // Built once and kept, so that a sort does not set up a collator for every comparison.
    static const QCollator collator = [] {
        QCollator c(QLocale(QLocale::Turkish, QLocale::Turkey));
        c.setCaseSensitivity(Qt::CaseSensitive);
        return c;
    }();
    return collator;
}

// A plain date counts as the first moment of its day, so it sorts before later times of that day.
QDateTime asDateTime(const QVariant &v)
{
    return v.metaType().id() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

} // namespace

int CompareValues(const QVariant &left, const QVariant &right)
{
    const Kind a = kindOf(left), b = kindOf(right);
    if (a != b)
        return threeWay(int(a), int(b));
    switch (a) {
    case kNull:
        return 0;
    case kNumber: {
        // Whole numbers are compared as 64-bit integers because a double cannot tell
        // 9007199254740993 from 9007199254740992. One floating-point side is enough to compare
        // both as double.
        const bool integral = left.metaType().id() != QMetaType::Double && left.metaType().id() != QMetaType::Float
                           && right.metaType().id() != QMetaType::Double && right.metaType().id() != QMetaType::Float;
        if (integral)
            return threeWay(left.toLongLong(), right.toLongLong());
        const double x = left.toDouble(), y = right.toDouble();
        // NaN is placed before every number so the order stays total.
        const bool xNaN = std::isnan(x), yNaN = std::isnan(y);
        // With NaN on the left and 3.0 on the right this is threeWay(0, 1), so -1; two NaN give 0.
        if (xNaN || yNaN)
            return threeWay(int(!xNaN), int(!yNaN));
        return threeWay(x, y);
    }
    case kDateTime:
        return threeWay(asDateTime(left), asDateTime(right));
    case kText: {
        const int c = turkishCollator().compare(left.toString(), right.toString());
        // Texts the collator holds equal are told apart by their code units, so two different
        // texts do not compare as 0.
        return c != 0 ? threeWay(c, 0) : threeWay(QString::compare(left.toString(), right.toString()), 0);
    }
    case kOther:
        return threeWay(QString::compare(left.toString(), right.toString()), 0);
    }
    return 0;
}

QVariant ConvertValue(const QVariant &value, QMetaType target, const QString &aPropertyName)
{
    if (value.metaType() == target || target.id() == QMetaType::QVariant)
        return value;
    if (!value.isValid())
        return QVariant(target);   // no value reads as the type's empty value
    QVariant converted = value;
    // QVariant::convert changes the variant in place, hence the copy. A text such as "abc" for an
    // int property fails here and raises instead of becoming 0.
    if (!converted.convert(target))
        throw Exception(QStringLiteral("Property [%1] değeri %2 türüne dönüştürülemedi!")
                            .arg(aPropertyName, QString::fromLatin1(target.name())));
    return converted;
}

} // namespace PropertyExpressionDetail
