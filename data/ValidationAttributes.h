#pragma once

#include "platform/orm/Mapping.h"

#include <QString>

// Attributes on entity members, declared in the class's Map next to the
// member they concern:
//
//     auto kod = ORM_FIELD(m, FKod);
//     ValidationType_Required(kod, "Kod Boş Olamaz");
//     ValidationType_Unique(kod, "Kod", "Kod", "Bu Koda Sahip Başka Kayıt Var");
//     MapControlName(kod, "edtKod");
//
// The generic service tests the validation attributes before every save;
// the entity-to-control mapper binds by the control name.
namespace EntityAttributes {
inline const QString Required = QStringLiteral("ValidationType_Required");
inline const QString Unique = QStringLiteral("ValidationType_Unique");
inline const QString AlphanumericLength = QStringLiteral("ValidationType_AlphanumericLength");
inline const QString ControlName = QStringLiteral("MapControlName");
} // namespace EntityAttributes

// The value must not be empty: an unassigned reference, 0 for integers, an
// empty or blank text.
kalmora::orm::MemberBuilder ValidationType_Required(kalmora::orm::MemberBuilder member, const QString &aMessage);
// The members sharing aKey and aMessage together must not match another row
// of the service's class; a member named "Tarih" matches by year.
kalmora::orm::MemberBuilder ValidationType_Unique(kalmora::orm::MemberBuilder member, const QString &aKey,
                                                  const QString &aMemberName, const QString &aMessage);
// A non-empty text must have exactly aLength characters.
kalmora::orm::MemberBuilder ValidationType_AlphanumericLength(kalmora::orm::MemberBuilder member, int aLength,
                                                              const QString &aMessage);
// The form control that shows the property.
kalmora::orm::MemberBuilder MapControlName(kalmora::orm::MemberBuilder member, const QString &aControlName);

// The control name of a member; empty when it has none.
QString MapControlNameOf(const kalmora::orm::Member &member);
