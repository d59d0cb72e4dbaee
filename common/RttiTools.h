#pragma once

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"

#include <QHash>
#include <QMetaEnum>
#include <QMetaObject>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <type_traits>

// A value that does not convert to the type asked for (an enumeration
// caption that is not one of its type, a control bound to a property of a
// kind it cannot show).
class EInvalidCast : public Exception {
public:
    using Exception::Exception;
};

// Field types of the in-memory datasets built from a class's properties;
// ftObject marks an enumeration (the dataset builder makes an integer and a
// text field of it).
enum TFieldType { ftUnknown, ftString, ftInteger, ftBoolean, ftFloat, ftDateTime, ftObject, ftDate, ftTime };

// Property keys with their field types, in the order they were found.
class TPropertyTypeMap {
public:
    bool ContainsKey(const QString &key) const { return m_types.contains(key); }
    void Add(const QString &key, TFieldType type)
    {
        if (!m_types.contains(key))
            m_keys << key;
        m_types.insert(key, type);
    }
    TFieldType Value(const QString &key) const { return m_types.value(key, ftUnknown); }
    const QStringList &Keys() const { return m_keys; }
    int Count() const { return int(m_keys.size()); }

private:
    QStringList m_keys;
    QHash<QString, TFieldType> m_types;
};

// Work on classes and enumerations through their meta-objects (Q_OBJECT or
// Q_GADGET classes, Q_ENUM enumerations).
class TRttiTools {
public:
    // Creation without knowing the constructor: a factory registered for the
    // class comes first (e.g. a repository whose own constructor needs the
    // object manager registers one that leaves it empty); otherwise the
    // parameterless constructor.
    template <class T>
    static void RegisterClass(std::function<std::unique_ptr<T>()> factory)
    {
        Factory entry;
        entry.create = [factory] { return static_cast<void *>(factory().release()); };
        if constexpr (std::is_base_of_v<QObject, T>)
            entry.createObject = [factory]() -> QObject * { return factory().release(); };
        registry().insert(&T::staticMetaObject, std::move(entry));
    }

    // A new T owned by the caller, or none when T cannot be created without
    // arguments.
    template <class T>
    static std::unique_ptr<T> CreateInstance()
    {
        const auto it = registry().constFind(&T::staticMetaObject);
        if (it != registry().cend())
            return std::unique_ptr<T>(static_cast<T *>(it->create()));
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
            return std::make_unique<T>();
        } else if constexpr (std::is_base_of_v<QObject, T>) {
            std::unique_ptr<QObject> object = CreateInstanceByClassType(&T::staticMetaObject);
            if (!object)
                return nullptr;
            T *typed = qobject_cast<T *>(object.get());
            if (!typed)
                throw Exception(QStringLiteral("Geçersiz tür dönüşümü: %1").arg(QLatin1String(T::staticMetaObject.className())));
            object.release();
            return std::unique_ptr<T>(typed);
        } else {
            return nullptr;
        }
    }

    // The same for a QObject class given at run time: its registered factory
    // or its first Q_INVOKABLE constructor without parameters.
    static std::unique_ptr<QObject> CreateInstanceByClassType(const QMetaObject *aClassType);

    // Lines "<ordinal>=<caption>", one per caption, the ordinal being that of
    // the enumeration's value at the caption's position.
    template <class T>
    static std::unique_ptr<TBStringList> EnumToStringList(const QStringList &captions)
    {
        auto list = std::make_unique<TBStringList>();
        for (int i = 0; i < captions.size(); ++i) {
            int ordinal = i;
            if constexpr (QtPrivate::IsQEnumHelper<T>::Value) {
                const QMetaEnum meta = QMetaEnum::fromType<T>();
                if (i < meta.keyCount())
                    ordinal = meta.value(i);
            }
            list->Add(QString::number(ordinal) + u'=' + captions.at(i));
        }
        return list;
    }

    // The ordinal of the value whose caption is aCaption (compared exactly;
    // the last equal entry wins); raises EInvalidCast when none is equal.
    static int CaptionToEnum(const QStringList &aCaptions, const QString &aCaption)
    {
        int result = -1;
        for (int i = 0; i < aCaptions.size(); ++i)
            if (aCaptions.at(i) == aCaption)
                result = i;
        if (result < 0)
            throw EInvalidCast(QStringLiteral("Cannot Find anum value!"));
        return result;
    }
    template <class T>
    static T CaptionToEnum(const QStringList &aCaptions, const QString &aCaption)
    {
        return static_cast<T>(CaptionToEnum(aCaptions, aCaption));
    }

    // The readable properties of a class (own ones first, then the parent's)
    // with their dataset field types. A class-typed property whose key is in
    // aIncludedSubPropertyList (case ignored) adds its class's properties as
    // "<property>.<sub-property>".
    static TPropertyTypeMap GetClassPropertyNamesAndTypes(const QMetaObject *aClass,
                                                          const QStringList &aIncludedSubPropertyList = {},
                                                          const QString &aNamePrefix = {});
    static void GetClassPropertyNamesAndTypes(const QMetaObject *aClass, const QStringList &aIncludedSubPropertyList,
                                              const QString &aNamePrefix, TPropertyTypeMap &aResultList);

    // Copies the readable and writable properties; a property holding an
    // object gets a new copy of the source's object, owned by the target.
    static void CopyObjectWithMembers(const QObject *aSourceObject, QObject *aTargetObject);
    template <class T>
    static void CopyObjectWithMembers(const T *aSourceObject, T *aTargetObject)
    {
        if constexpr (std::is_base_of_v<QObject, T>)
            CopyObjectWithMembers(static_cast<const QObject *>(aSourceObject), static_cast<QObject *>(aTargetObject));
        else
            copyGadget(&T::staticMetaObject, aSourceObject, aTargetObject);
    }

private:
    struct Factory {
        std::function<void *()> create;
        std::function<QObject *()> createObject;   // QObject classes only
    };
    static QHash<const QMetaObject *, Factory> &registry();
    static void copyGadget(const QMetaObject *metaObject, const void *source, void *target);
};
