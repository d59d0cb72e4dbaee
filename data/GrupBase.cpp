/*
 * Maps the columns and checks that the code lists share in one table; each list class adds only
 * its discriminator.
 */
#include "data/GrupBase.h"

#include "data/ValidationAttributes.h"

TGrupBase::TGrupBase(const QString &aKod, const QString &aAciklama) : FKod(aKod), FAciklama(aAciklama)
{
}

void TGrupBase::Map(kalmora::orm::ClassMap<TGrupBase> &m)
{
    m.Base<TEntityBase>().Table(QStringLiteral("GRUP")).SingleTable(QStringLiteral("GRUP_TYPE"));
    ORM_VERSION(m, FRowVersion);
    auto kod = ORM_FIELD(m, FKod);
    ValidationType_Required(kod, QStringLiteral("Kod Boş Olamaz"));
    ValidationType_Unique(kod, QStringLiteral("Kod"), QStringLiteral("Kod"), QStringLiteral("Bu Koda Sahip Başka Kayıt Var"));
    auto aciklama = ORM_FIELD(m, FAciklama);
    ValidationType_Required(aciklama, QStringLiteral("Açıklama Boş Olamaz"));
    ValidationType_Unique(aciklama, QStringLiteral("Aciklama"), QStringLiteral("Aciklama"),
                          QStringLiteral("Bu Açıklamaya Sahip Başka Kayıt Var"));
    ORM_FIELD(m, FUstGrup);
    // The other side of FUstGrup: the text names the parent link mapped just above, so a row's
    // children are the rows that point to it.
    ORM_LIST(m, FAltGruplar, QStringLiteral("UstGrup"));
    ORM_FIELD(m, FVademecumId);
}
