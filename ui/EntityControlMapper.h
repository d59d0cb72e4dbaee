#pragma once

#include "common/RttiTools.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace kalmora::orm {
class Entity;
class Member;
} // namespace kalmora::orm

// A control that shows one entity of a reference property (the entity combo
// box, the search edit): the mapper selects it and reads it back by the
// entity's id, 0 for none.
class IEntityIdControl {
public:
    virtual ~IEntityIdControl() = default;
    virtual int MappedEntityId() const = 0;
    virtual void SetMappedEntityId(int aId) = 0;
};

// Copies an entity's properties into the controls of a window named by their
// MapControlName attributes (after a record is created or loaded) and back
// (before the service saves it). The conversion follows the control's class
// and the property's kind; enumerations shown in combo boxes travel as their
// Turkish captions, references as the id that the combo's items carry as
// their data (Qt::UserRole). Controls are found among the container's
// children by name without regard to case; a property without a control, a
// control of another class (lookup and image combos) and the id, version and
// lists are left alone. A control that cannot show the property's kind
// raises EInvalidCast.
class TEntityControlMapper {
public:
    static void mapEntityToControl(const kalmora::orm::Entity &aEntity, QWidget *aContainer);
    static void mapControlToEntity(QWidget *aContainer, kalmora::orm::Entity &aEntity);

    // The caption table of an enumeration type shown by caption ("TKdvDurumu");
    // nullptr for a type that has none.
    static const QStringList *EnumCaptionsOf(const QString &aEnumName);
    // The program's number text of a value ("12,5") and back; the reading
    // raises EConvertError for a text that is not a number.
    static QString FloatText(double aValue);
    static double TextToFloat(const QString &aText);
};
