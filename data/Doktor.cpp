#include "data/Doktor.h"

#include "data/GrupBase.h"
#include "data/ValidationAttributes.h"

TDoktor::TDoktor(const QString &aKod, const QString &aAdi, const QString &aSoyadi)
{
    SetKod(aKod);
    FAdi = aAdi;
    FSoyadi = aSoyadi;
}

void TDoktor::Map(kalmora::orm::ClassMap<TDoktor> &m)
{
    m.Base<TCariBase>().PrimaryJoinColumn(QStringLiteral("CARI_ID"));
    auto adi = ORM_FIELD(m, FAdi);
    ValidationType_Required(adi, QStringLiteral("Doktor Adı Boş Olamaz"));
    MapControlName(adi, QStringLiteral("edtAdi"));
    auto soyadi = ORM_FIELD(m, FSoyadi);
    ValidationType_Required(soyadi, QStringLiteral("Doktor Soyadı Boş Olamaz"));
    MapControlName(soyadi, QStringLiteral("edtSoyadi"));
    MapControlName(ORM_FIELD(m, FDiplomaNo), QStringLiteral("edtDiplomaNo"));
    MapControlName(ORM_FIELD(m, FSicilNo), QStringLiteral("edtSicilNo"));
    MapControlName(ORM_FIELD(m, FVergiDairesi), QStringLiteral("edtVergiDairesi"));
    MapControlName(ORM_FIELD(m, FVergiNo), QStringLiteral("edtVergiNosu"));
    MapControlName(ORM_FIELD(m, FAdres1), QStringLiteral("edtAdres1"));
    MapControlName(ORM_FIELD(m, FAdres2), QStringLiteral("edtAdres2"));
    MapControlName(ORM_FIELD(m, FPostaKodu), QStringLiteral("edtPostaKodu"));
    MapControlName(ORM_FIELD(m, FTelefon1), QStringLiteral("edtTelefon1"));
    MapControlName(ORM_FIELD(m, FTelefon2), QStringLiteral("edtTelefon2"));
    MapControlName(ORM_FIELD(m, FGsm), QStringLiteral("edtGsm"));
    MapControlName(ORM_FIELD(m, FFax), QStringLiteral("edtFax"));
    MapControlName(ORM_FIELD(m, FEmail), QStringLiteral("edtEMail"));
    MapControlName(ORM_FIELD(m, FNotlar), QStringLiteral("reNotlar"));
    MapControlName(ORM_FIELD(m, FSehir), QStringLiteral("lcbSehir"));
    MapControlName(ORM_FIELD(m, FIlce), QStringLiteral("lcbIlce"));
    MapControlName(ORM_FIELD(m, FFotograf).Column(QStringLiteral("FOTOGRAF")), QStringLiteral("imgFotograf"));
    MapControlName(ORM_FIELD(m, FBrans), QStringLiteral("lcbBrans"));
    MapControlName(ORM_FIELD(m, FUnite), QStringLiteral("lcbUnite"));
    MapControlName(ORM_FIELD(m, FSaglikKurulus), QStringLiteral("lcbSaglikKurulus"));
    MapControlName(ORM_FIELD(m, FOzelGrup1), QStringLiteral("lcbOzelGrup1"));
    MapControlName(ORM_FIELD(m, FOzelGrup2), QStringLiteral("lcbOzelGrup2"));
    MapControlName(ORM_FIELD(m, FOzelGrup3), QStringLiteral("lcbOzelGrup3"));
    MapControlName(ORM_FIELD(m, FKrediLimiti), QStringLiteral("cedKrediLimiti"));
    MapControlName(ORM_FIELD(m, FVeresiye).Default(QStringLiteral("'T'")), QStringLiteral("chkVeresiye"));
}

TSehir *TDoktor::Sehir() const
{
    return FSehir.Get();
}

void TDoktor::SetSehir(TSehir *aValue)
{
    FSehir.Set(aValue);
}

TIlce *TDoktor::Ilce() const
{
    return FIlce.Get();
}

void TDoktor::SetIlce(TIlce *aValue)
{
    FIlce.Set(aValue);
}

TDoktorBrans *TDoktor::Brans() const
{
    return FBrans.Get();
}

void TDoktor::SetBrans(TDoktorBrans *aValue)
{
    FBrans.Set(aValue);
}

TDoktorUnite *TDoktor::Unite() const
{
    return FUnite.Get();
}

void TDoktor::SetUnite(TDoktorUnite *aValue)
{
    FUnite.Set(aValue);
}

TDoktorSaglikKurulus *TDoktor::SaglikKurulus() const
{
    return FSaglikKurulus.Get();
}

void TDoktor::SetSaglikKurulus(TDoktorSaglikKurulus *aValue)
{
    FSaglikKurulus.Set(aValue);
}

TDoktorOzelGrup1 *TDoktor::OzelGrup1() const
{
    return FOzelGrup1.Get();
}

void TDoktor::SetOzelGrup1(TDoktorOzelGrup1 *aValue)
{
    FOzelGrup1.Set(aValue);
}

TDoktorOzelGrup2 *TDoktor::OzelGrup2() const
{
    return FOzelGrup2.Get();
}

void TDoktor::SetOzelGrup2(TDoktorOzelGrup2 *aValue)
{
    FOzelGrup2.Set(aValue);
}

TDoktorOzelGrup3 *TDoktor::OzelGrup3() const
{
    return FOzelGrup3.Get();
}

void TDoktor::SetOzelGrup3(TDoktorOzelGrup3 *aValue)
{
    FOzelGrup3.Set(aValue);
}
