#pragma once

#include "common/ApplicationConsts.h"
#include "common/ToolsDates.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <type_traits>

// The stored members of a parameter model (or of one of its list items), in
// their stored order, with typed access through untyped pointers, so that one
// serializer serves every model.
//
// A model lists its stored members once, in an X-macro of entries
//     PLAIN(type, Name, controlName)   or   SECRET(QString, Name, controlName)
// which declares the fields (KALMORA_PARAMETRE_FIELDS) and describes them
// (KALMORA_PARAMETRE_DESCRIBE). SECRET members are passwords and tokens of
// outside services, stored encrypted. Members that are not stored (resolved
// entities, sets) are ordinary fields outside the list.

enum class TParametreMemberKind { Text, Integer, Boolean, Enumeration, Float, DateTime, ObjectList };

class TParametreClass;

struct TParametreMember {
    QString Name;
    QString ControlName; // the settings window's control bound to the member
    TParametreMemberKind Kind = TParametreMemberKind::Text;
    bool Encrypted = false;
    // Scalars: value as QString, int, bool, int (ordinal), double or QDateTime.
    std::function<QVariant(const void *)> Get;
    std::function<void(void *, const QVariant &)> Set;
    // Lists of objects.
    const TParametreClass *ItemClass = nullptr;
    std::function<qsizetype(const void *)> Count;
    std::function<const void *(const void *, qsizetype)> At;
    std::function<void *(void *)> AppendNew; // appends a parameterless item, returns it
};

class TParametreClass {
public:
    explicit TParametreClass(const QString &aName) : Name(aName) {}
    QString Name;
    QList<TParametreMember> Members;
    // The member of that exact name, or null.
    const TParametreMember *Member(const QString &aName) const;
};

// The value a member has after the parameterless constructor: zero, empty,
// false, the empty date.
template <class V>
V ParametreInitial()
{
    if constexpr (std::is_same_v<V, QDateTime>)
        return Tools::EmptyDateTime();
    else
        return V{};
}

// The description of a list item class: T::ParametreClass() unless specialised.
template <class T>
const TParametreClass &ParametreClassOf()
{
    return T::ParametreClass();
}
template <>
const TParametreClass &ParametreClassOf<TEnumItem>();

template <class>
struct IsParametreList : std::false_type {};
template <class I>
struct IsParametreList<QList<I>> : std::true_type {
    using Item = I;
};

template <class M>
class TParametreClassBuilder {
public:
    explicit TParametreClassBuilder(TParametreClass &aClass) : FClass(aClass) {}

    template <class V>
    void Add(const char *aName, V M::*aField, const char *aControl, bool aEncrypted = false)
    {
        TParametreMember m;
        m.Name = QString::fromLatin1(aName);
        m.ControlName = QString::fromLatin1(aControl);
        m.Encrypted = aEncrypted;
        if constexpr (IsParametreList<V>::value) {
            using I = typename IsParametreList<V>::Item;
            m.Kind = TParametreMemberKind::ObjectList;
            m.ItemClass = &ParametreClassOf<I>();
            m.Count = [aField](const void *o) { return (static_cast<const M *>(o)->*aField).size(); };
            m.At = [aField](const void *o, qsizetype i) -> const void * {
                return &(static_cast<const M *>(o)->*aField).at(i);
            };
            m.AppendNew = [aField](void *o) -> void * {
                V &list = static_cast<M *>(o)->*aField;
                list.append(I());
                return &list.last();
            };
        } else {
            if constexpr (std::is_same_v<V, QString>)
                m.Kind = TParametreMemberKind::Text;
            else if constexpr (std::is_same_v<V, bool>)
                m.Kind = TParametreMemberKind::Boolean;
            else if constexpr (std::is_enum_v<V>)
                m.Kind = TParametreMemberKind::Enumeration;
            else if constexpr (std::is_integral_v<V>)
                m.Kind = TParametreMemberKind::Integer;
            else if constexpr (std::is_floating_point_v<V>)
                m.Kind = TParametreMemberKind::Float;
            else if constexpr (std::is_same_v<V, QDateTime>)
                m.Kind = TParametreMemberKind::DateTime;
            else
                static_assert(sizeof(V) == 0, "no stored form for this member type");
            m.Get = [aField](const void *o) -> QVariant {
                const V &v = static_cast<const M *>(o)->*aField;
                if constexpr (std::is_enum_v<V>)
                    return QVariant(static_cast<int>(v));
                else
                    return QVariant::fromValue(v);
            };
            m.Set = [aField](void *o, const QVariant &v) {
                V &target = static_cast<M *>(o)->*aField;
                if constexpr (std::is_enum_v<V>)
                    target = static_cast<V>(v.toInt());
                else
                    target = v.value<V>();
            };
        }
        FClass.Members.append(std::move(m));
    }

private:
    TParametreClass &FClass;
};

#define KALMORA_PARAMETRE_FIELD(type, name, control) type name = ParametreInitial<type>();
#define KALMORA_PARAMETRE_ADD(type, name, control) b.Add(#name, &M::name, #control);
#define KALMORA_PARAMETRE_ADD_SECRET(type, name, control) b.Add(#name, &M::name, #control, true);

// Inside the class body: the stored fields, in order.
#define KALMORA_PARAMETRE_FIELDS(LIST) LIST(KALMORA_PARAMETRE_FIELD, KALMORA_PARAMETRE_FIELD)

// The body of Class::ParametreClass() in a source file.
#define KALMORA_PARAMETRE_DESCRIBE(CLASS, LIST)                             \
    static const TParametreClass description = [] {                        \
        using M = CLASS;                                                    \
        TParametreClass c(QStringLiteral(#CLASS));                          \
        TParametreClassBuilder<M> b(c);                                     \
        LIST(KALMORA_PARAMETRE_ADD, KALMORA_PARAMETRE_ADD_SECRET)          \
        return c;                                                           \
    }();                                                                    \
    return description;
