#pragma once

#include "common/RttiTools.h"

#include <QString>
#include <QStringList>

class QWidget;
class TParametreClass;

namespace kalmora::orm {
class Entity;
class Member;
} // namespace kalmora::orm

// Copies an entity's properties into the controls of a window named by their
// MapControlName attributes (after a record is created or loaded) and back
// (before the service saves it). The conversion follows the control's class
// and the property's kind; enumerations shown in combo boxes travel as their
// Turkish captions, references by id: an entity combo box selects the
// provider's item of the id, a search edit the listed record of the id, a
// plain combo box the item whose data (Qt::UserRole) is the id. Controls are
// found among the container's children by name without regard to case; a
// property without a control, a control of another class (lookup, image and
// check combos) and the id, version and lists are left alone. A control that cannot show the property's kind
// raises EInvalidCast.
class TEntityControlMapper {
public:
    static void mapEntityToControl(const kalmora::orm::Entity &aEntity, QWidget *aContainer);
    static void mapControlToEntity(QWidget *aContainer, kalmora::orm::Entity &aEntity);
    // The same for a parameter model by its members' control names; its
    // enumerations travel as the combo item's data (the ordinal), its lists
    // are left alone.
    template <class M>
    static void mapModelToControl(const M &aModel, QWidget *aContainer)
    {
        mapModelToControl(M::ParametreClass(), &aModel, aContainer);
    }
    template <class M>
    static void mapControlToModel(QWidget *aContainer, M &aModel)
    {
        mapControlToModel(aContainer, M::ParametreClass(), &aModel);
    }
    static void mapModelToControl(const TParametreClass &aClass, const void *aModel, QWidget *aContainer);
    static void mapControlToModel(QWidget *aContainer, const TParametreClass &aClass, void *aModel);

    // The control in aContainer that a property named aMemberName of any
    // entity class is bound to; nullptr when none.
    static QWidget *controlOfMember(QWidget *aContainer, const QString &aMemberName);

    // The caption table of an enumeration type shown by caption ("TKdvDurumu");
    // nullptr for a type that has none.
    static const QStringList *EnumCaptionsOf(const QString &aEnumName);
    // The program's number text of a value ("12,5") and back; the reading
    // raises EConvertError for a text that is not a number.
    static QString FloatText(double aValue);
    static double TextToFloat(const QString &aText);
    // A memo blob's text and back: lines ended by CR LF in the Windows
    // Turkish code page (UTF-8 after a byte-order mark is read as well).
    static QString MemoText(const QByteArray &aBlob);
    static QByteArray MemoBlob(const QString &aText);
};
