/*
 * Creates objects, lists dataset fields and copies property values, all driven by Qt meta-objects.
 * The listing and both copies walk propertiesInOrder and share the same filters for excluded names
 * and for plain values. CopyObjectWithMembers calls itself for child objects and gets their copies
 * from CreateInstanceByClassType, which asks the registry filled by the header's RegisterClass
 * before it tries a constructor. A class that needs a factory must therefore be registered before
 * the first object holding it is copied.
 */
#include "common/RttiTools.h"

#include <QDateTime>
#include <QMetaProperty>

namespace {

// Raised as an exception and not by an assert, so the check holds in every build.
const QString kAssertion = QStringLiteral("Source and Target objects must be assigned!");

// Properties in the order the copy and the field list use: the class's own
// first, then its parent's, and so on up the chain.
QList<QMetaProperty> propertiesInOrder(const QMetaObject *metaObject)
{
    QList<QMetaProperty> result;
    // propertyOffset is the index of the first property a class declares itself, so each level
    // adds just its own. A class with three properties directly under QObject gives the indexes 1,
    // 2, 3 and then 0, which is objectName.
    for (const QMetaObject *mo = metaObject; mo; mo = mo->superClass())
        for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
            result << mo->property(i);
    return result;
}

// A component's name is no data ("objectName" is QObject's counterpart).
bool isExcludedName(const QString &name)
{
    return name.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0
        || name.compare(QLatin1String("WindowProc"), Qt::CaseInsensitive) == 0
        || name == QLatin1String("objectName");
}

// The class of a class-typed property (a gadget held by value or a pointer to
// a QObject or gadget), else none.
const QMetaObject *classOf(const QMetaProperty &property)
{
    const QMetaType type = property.metaType();
    const auto flags = type.flags();
    // The flags are tested first because an enumeration's type can also report a meta-object, that
    // of the class around it, and would be taken for a class here.
    if (flags & (QMetaType::IsGadget | QMetaType::PointerToGadget | QMetaType::PointerToQObject))
        return type.metaObject();
    return nullptr;
}

bool isPlainValue(const QMetaProperty &property)
{
    // Leaves out unregistered types, gadgets and pointers of every sort; what remains can be
    // copied or shown by its value alone.
    const QMetaType type = property.metaType();
    if (!type.isValid() || classOf(property))
        return false;
    return !(type.flags() & QMetaType::IsPointer);
}

} // namespace

QHash<const QMetaObject *, TRttiTools::Factory> &TRttiTools::registry()
{
    // Static inside the function, so the table exists even when a registration runs during the
    // start-up of another unit. The key is the address of the class's static meta-object.
    static QHash<const QMetaObject *, Factory> factories;
    return factories;
}

std::unique_ptr<QObject> TRttiTools::CreateInstanceByClassType(const QMetaObject *aClassType)
{
    if (!aClassType)
        return nullptr;
    const auto it = registry().constFind(aClassType);
    // A gadget's entry has no createObject, since RegisterClass fills it for QObject classes only;
    // such a class falls through to the inherits test and gives none.
    if (it != registry().cend() && it->createObject)
        return std::unique_ptr<QObject>(it->createObject());
    if (!aClassType->inherits(&QObject::staticMetaObject))
        return nullptr;
    // The meta-object lists only constructors marked Q_INVOKABLE; a class with an ordinary
    // parameterless constructor and no factory ends with none.
    for (int i = 0; i < aClassType->constructorCount(); ++i) {
        if (aClassType->constructor(i).parameterCount() == 0)
            return std::unique_ptr<QObject>(aClassType->newInstance());
    }
    return nullptr;
}

TPropertyTypeMap TRttiTools::GetClassPropertyNamesAndTypes(const QMetaObject *aClass,
                                                           const QStringList &aIncludedSubPropertyList,
                                                           const QString &aNamePrefix)
{
    TPropertyTypeMap result;
    GetClassPropertyNamesAndTypes(aClass, aIncludedSubPropertyList, aNamePrefix, result);
    return result;
}

void TRttiTools::GetClassPropertyNamesAndTypes(const QMetaObject *aClass, const QStringList &aIncludedSubPropertyList,
                                               const QString &aNamePrefix, TPropertyTypeMap &aResultList)
{
    if (!aClass)
        return;
    for (const QMetaProperty &property : propertiesInOrder(aClass)) {
        const QString name = QString::fromLatin1(property.name());
        const QString key = aNamePrefix.isEmpty() ? name : aNamePrefix + u'.' + name;

        // Must come before the plain-value test below, which drops class-typed properties. With
        // "Adres" in the list, its sub-property Sehir is added as "Adres.Sehir".
        if (const QMetaObject *subClass = classOf(property);
            subClass && aIncludedSubPropertyList.contains(key, Qt::CaseInsensitive))
            GetClassPropertyNamesAndTypes(subClass, aIncludedSubPropertyList, name, aResultList);

        if (!property.isReadable() || !isPlainValue(property) || isExcludedName(name))
            continue;

        if (property.isEnumType() && !property.isFlagType()) {
            // The key of an enumeration also carries its type: property Durum of type TDurum is
            // listed as "Durum:TDurum". Flag types do not come here and match no case of the
            // switch, so they get no field.
            aResultList.Add(key + u':' + QLatin1String(property.enumerator().enumName()), ftObject);
            continue;
        }
        // Own properties come before the parent's, so a property declared again in the derived
        // class keeps the derived type.
        if (aResultList.ContainsKey(key))
            continue;
        switch (property.metaType().id()) {
        case QMetaType::QString: aResultList.Add(key, ftString); break;
        case QMetaType::Bool: aResultList.Add(key, ftBoolean); break;
        case QMetaType::UChar:
        case QMetaType::Int: aResultList.Add(key, ftInteger); break;
        case QMetaType::Double: aResultList.Add(key, ftFloat); break;
        case QMetaType::QDateTime: aResultList.Add(key, ftDateTime); break;
        default: break;   // other types have no field
        }
    }
}

void TRttiTools::CopyObjectWithMembers(const QObject *aSourceObject, QObject *aTargetObject)
{
    if (!aSourceObject || !aTargetObject)
        throw Exception(kAssertion);
    // The property handles belong to the source's class, so the target must be of that class or
    // derived from it. An exception on the way leaves the properties already written in the
    // target.
    for (const QMetaProperty &property : propertiesInOrder(aSourceObject->metaObject())) {
        if (!property.isReadable() || !property.isWritable() || isExcludedName(QLatin1String(property.name())))
            continue;
        if (property.metaType().flags() & QMetaType::PointerToQObject) {
            const QObject *sourceChild = property.read(aSourceObject).value<QObject *>();
            if (!sourceChild)
                throw Exception(kAssertion);
            std::unique_ptr<QObject> copy = CreateInstanceByClassType(sourceChild->metaObject());
            if (!copy)
                throw Exception(QStringLiteral("%1 nesnesi kopyalanamadı: sınıfın parametresiz kurucusu yok.")
                                    .arg(QLatin1String(sourceChild->metaObject()->className())));
            // The copy is filled while the unique_ptr still owns it, so a failure deeper down
            // frees it. Only then does it get the target as parent, which owns it from release()
            // on.
            CopyObjectWithMembers(sourceChild, copy.get());
            copy->setParent(aTargetObject);
            property.write(aTargetObject, QVariant::fromValue(copy.release()));
            continue;
        }
        if (!isPlainValue(property) && !(property.metaType().flags() & QMetaType::IsGadget))
            continue;
        // Values, gadgets held by value included, are copied whole.
        property.write(aTargetObject, property.read(aSourceObject));
    }
}

void TRttiTools::copyGadget(const QMetaObject *metaObject, const void *source, void *target)
{
    if (!source || !target)
        throw Exception(kAssertion);
    // Source and target are untyped here, so both must point to objects of the class metaObject
    // describes; the header's template ensures it by taking both as the same T.
    for (const QMetaProperty &property : propertiesInOrder(metaObject)) {
        if (!property.isReadable() || !property.isWritable() || isExcludedName(QLatin1String(property.name())))
            continue;
        if (!isPlainValue(property) && !(property.metaType().flags() & QMetaType::IsGadget))
            continue;   // pointers are not copied: nothing here owns them
        property.writeOnGadget(target, property.readOnGadget(source));
    }
}
