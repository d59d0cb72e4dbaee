/*
 * Maps the fields shared by all cards to the CARIBASE table, with the rules that the code is
 * required and unique.
 */
#include "data/CariBase.h"

#include "data/ValidationAttributes.h"

TCariBase::TCariBase(const QString &aKod)
{
    // Assigned directly instead of through the virtual SetKod, which in a constructor could not
    // reach a derived override anyway.
    FKod = aKod;
}

void TCariBase::Map(kalmora::orm::ClassMap<TCariBase> &m)
{
    // JoinedTables lets derived classes keep their own fields in separate tables; TCari joins to
    // this one by CARI_ID.
    m.Base<TEntityBase>().Table(QStringLiteral("CARIBASE")).JoinedTables();
    // Registers the row version with the ORM, so no setter is offered for it.
    ORM_VERSION(m, FRowVersion);
    // id in the earlier program's database, kept by the migration
    ORM_FIELD(m, FFbId);
    MapControlName(ORM_FIELD(m, FDurum), QStringLiteral("chkDurum"));
    auto kod = ORM_FIELD(m, FKod);
    ValidationType_Required(kod, QStringLiteral("Kod Boş Olamaz"));
    ValidationType_Unique(kod, QStringLiteral("Kod"), QStringLiteral("Kod"),
                          QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
    MapControlName(kod, QStringLiteral("edtKodu"));
    MapControlName(ORM_FIELD(m, FEFaturaKullanicisi), QStringLiteral("chkEFaturaKullanicisi"));
    MapControlName(ORM_FIELD(m, FEFaturaSenaryo), QStringLiteral("cbxVarsayilanSenaryo"));
    MapControlName(ORM_FIELD(m, FEFaturaTarih), QStringLiteral("dtEFaturaTarih"));
    // Neither this field nor the next has a control name, so no form control is tied to them here.
    ORM_FIELD(m, FEFaturaAlias);
    ORM_FIELD(m, FFromTheFirstDayOfYear);
}
