/*
 * Fills and maps a record-number series; the drawing of numbers works on its table with SQL. Map
 * ties the fields to the ORM, with a row version and a key that must be present and unique.
 */
#include "data/KayitNumarasi.h"

#include "data/ValidationAttributes.h"

TKayitNumarasi::TKayitNumarasi(const QString &aAnahtar, int aToplamUzunluk, const QString &aOnEk, int aSonNumara,
                               bool aSifirlaDoldur)
{
    FAnahtar = aAnahtar;
    FToplamUzunluk = aToplamUzunluk;
    FOnEk = aOnEk;
    FSonNumara = aSonNumara;
    FSifirlaDoldur = aSifirlaDoldur;
}

void TKayitNumarasi::Map(kalmora::orm::ClassMap<TKayitNumarasi> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    auto anahtar = ORM_FIELD(m, FAnahtar);
    ValidationType_Required(anahtar, QStringLiteral("Anahtar Boş Olamaz"));
    ValidationType_Unique(anahtar, QStringLiteral("Anahtar"), QStringLiteral("Anahtar"),
                          QStringLiteral("Bu Anahtara Sahip Başka Kayıt Var"));
    ORM_FIELD(m, FToplamUzunluk);
    ORM_FIELD(m, FOnEk);
    ORM_FIELD(m, FSonNumara);
    ORM_FIELD(m, FSifirlaDoldur);
    // The index backs the Unique rule above, so two simultaneous inserts cannot both store the
    // key.
    m.Index(QStringLiteral("UQ_KAYIT_NUMARASI_ANAHTAR"), QStringLiteral("ANAHTAR"), true);
}
