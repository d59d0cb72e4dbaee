#include "data/Hasta.h"

#include "data/GrupBase.h"
#include "data/Kurum.h"
#include "data/ValidationAttributes.h"

THasta::THasta(const QString &aKod, const QString &aAdi, const QString &aSoyadi)
{
    SetKod(aKod);
    FAdi = aAdi;
    FSoyadi = aSoyadi;
}

THasta::THasta(TKurum *aKurum)
{
    SetKurum(aKurum);
}

void THasta::Map(kalmora::orm::ClassMap<THasta> &m)
{
    m.Base<TCariBase>().PrimaryJoinColumn(QStringLiteral("CARI_ID"));
    MapControlName(ORM_FIELD(m, FTcKimlikNo), QStringLiteral("edtTcKimlikNo"));
    auto adi = ORM_FIELD(m, FAdi);
    ValidationType_Required(adi, QStringLiteral("Hasta Adı Boş Olamaz"));
    MapControlName(adi, QStringLiteral("edtAdi"));
    auto soyadi = ORM_FIELD(m, FSoyadi);
    ValidationType_Required(soyadi, QStringLiteral("Hasta Soyadı Boş Olamaz"));
    MapControlName(soyadi, QStringLiteral("edtSoyadi"));
    MapControlName(ORM_FIELD(m, FRapIlacBitTar), QStringLiteral("chkRapIlacBitTar"));
    // A day of a person nobody gave is no date: NULL, not a day of 1899.
    MapControlName(ORM_FIELD(m, FDogumTarihi).Attribute(QStringLiteral("NullDate")), QStringLiteral("dedDogumTarihi"));
    MapControlName(ORM_FIELD(m, FEvlilikTarihi).Attribute(QStringLiteral("NullDate")), QStringLiteral("dedEvlilikTarihi"));
    MapControlName(ORM_FIELD(m, FOzelTarih).Attribute(QStringLiteral("NullDate")), QStringLiteral("dedOzelTarih"));
    MapControlName(ORM_FIELD(m, FVergiDairesi), QStringLiteral("edtVergiDairesi"));
    MapControlName(ORM_FIELD(m, FVergiNo), QStringLiteral("edtVergiNosu"));
    MapControlName(ORM_FIELD(m, FAdres1), QStringLiteral("edtAdres1"));
    MapControlName(ORM_FIELD(m, FAdres2), QStringLiteral("edtAdres2"));
    MapControlName(ORM_FIELD(m, FPostakodu), QStringLiteral("edtPostakodu"));
    MapControlName(ORM_FIELD(m, FGsm), QStringLiteral("edtGsm"));
    MapControlName(ORM_FIELD(m, FGsm2), QStringLiteral("edtGsm2"));
    MapControlName(ORM_FIELD(m, FTelefon1), QStringLiteral("edtTelefon1"));
    MapControlName(ORM_FIELD(m, FTelefon2), QStringLiteral("edtTelefon2"));
    MapControlName(ORM_FIELD(m, FHastaTipi), QStringLiteral("cbxHastaTipi"));
    MapControlName(ORM_FIELD(m, FSicilNo), QStringLiteral("edtSicilNo"));
    MapControlName(ORM_FIELD(m, FSehir), QStringLiteral("lcbSehir"));
    MapControlName(ORM_FIELD(m, FIlce), QStringLiteral("lcbIlce"));
    ORM_FIELD(m, FTeslimTc);
    ORM_FIELD(m, FEReceteNo);
    MapControlName(ORM_FIELD(m, FNotlar), QStringLiteral("reNotlar"));
    MapControlName(ORM_FIELD(m, FFotograf).Column(QStringLiteral("FOTOGRAF")), QStringLiteral("imgFotograf"));
    ORM_FIELD(m, FKurum);
    MapControlName(ORM_FIELD(m, FAileReisi), QStringLiteral("cbxAileReisi"));
    MapControlName(ORM_FIELD(m, FOzelGrup1), QStringLiteral("cbxOzelGrup1"));
    MapControlName(ORM_FIELD(m, FOzelGrup2), QStringLiteral("cbxOzelGrup2"));
    MapControlName(ORM_FIELD(m, FOzelGrup3), QStringLiteral("cbxOzelGrup3"));
    MapControlName(ORM_FIELD(m, FKrediLimiti), QStringLiteral("cedKrediLimiti"));
    MapControlName(ORM_FIELD(m, FVeresiye), QStringLiteral("chkVeresiye"));
    MapControlName(ORM_FIELD(m, FUnvani), QStringLiteral("edtUnvani"));
    MapControlName(ORM_FIELD(m, FEmail), QStringLiteral("edtEMail"));
}

TSehir *THasta::Sehir() const
{
    return FSehir.Get();
}

void THasta::SetSehir(TSehir *aValue)
{
    FSehir.Set(aValue);
}

TIlce *THasta::Ilce() const
{
    return FIlce.Get();
}

void THasta::SetIlce(TIlce *aValue)
{
    FIlce.Set(aValue);
}

TKurum *THasta::Kurum() const
{
    return FKurum.Get();
}

void THasta::SetKurum(TKurum *aValue)
{
    FKurum.Set(aValue);
}

THasta *THasta::AileReisi() const
{
    return FAileReisi.Get();
}

void THasta::SetAileReisi(THasta *aValue)
{
    FAileReisi.Set(aValue);
}

THastaOzelGrup1 *THasta::OzelGrup1() const
{
    return FOzelGrup1.Get();
}

void THasta::SetOzelGrup1(THastaOzelGrup1 *aValue)
{
    FOzelGrup1.Set(aValue);
}

THastaOzelGrup2 *THasta::OzelGrup2() const
{
    return FOzelGrup2.Get();
}

void THasta::SetOzelGrup2(THastaOzelGrup2 *aValue)
{
    FOzelGrup2.Set(aValue);
}

THastaOzelGrup3 *THasta::OzelGrup3() const
{
    return FOzelGrup3.Get();
}

void THasta::SetOzelGrup3(THastaOzelGrup3 *aValue)
{
    FOzelGrup3.Set(aValue);
}
