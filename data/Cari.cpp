/*
 * Maps TCari's fields to columns, validation rules and form control names, and defines the members
 * that the header can't hold inline. Map extends the mapping of TCariBase, so a card is stored as
 * a base row plus a row joined to it by CARI_ID. The accessors of the linked records are kept here
 * because the header only forward-declares those types.
 */
#include "data/Cari.h"

#include "data/CariSube.h"
#include "data/GrupBase.h"
#include "data/ValidationAttributes.h"

// Sets five values; everything else keeps the initializers in the class, for example a credit
// limit of 0 and Veresiye false.
TCari::TCari(const QString &aKod, const QString &aHesapUnvani, const QString &aYetkili, const QString &aGlnNo,
             TCariHesapTipi aHesapTipi)
{
    // FKod is private to TCariBase, so the code goes through its setter; the fields below belong
    // to this class and are assigned directly.
    SetKod(aKod);
    FHesapUnvani = aHesapUnvani;
    FYetkili = aYetkili;
    FGlnNo = aGlnNo;
    FHesapTipi = aHesapTipi;
}

void TCari::Map(kalmora::orm::ClassMap<TCari> &m)
{
    // Ties this class's row to its TCariBase row: CARI_ID is both the key here and the reference
    // to the base record.
    m.Base<TCariBase>().PrimaryJoinColumn(QStringLiteral("CARI_ID"));
    MapControlName(ORM_FIELD(m, FHesapTipi), QStringLiteral("cbxHesapTipi"));
    // Held in a local because two validation rules and a control name are attached to the same
    // field mapping.
    auto hesapUnvani = ORM_FIELD(m, FHesapUnvani);
    ValidationType_Required(hesapUnvani, QStringLiteral("Hesap Ünvanı Boş Olamaz"));
    // Works beside the required rule above: an account title must be filled in and must differ
    // from the other records' titles, each failure with its own message.
    ValidationType_Unique(hesapUnvani, QStringLiteral("HesapUnvani"), QStringLiteral("HesapUnvani"),
                          QStringLiteral("Bu Hesap Ünvanına Sahip Başka Kayıt Var"));
    MapControlName(hesapUnvani, QStringLiteral("edtHesapUnvani"));
    MapControlName(ORM_FIELD(m, FYetkili), QStringLiteral("edtYetkili"));
    MapControlName(ORM_FIELD(m, FKrediLimiti), QStringLiteral("cedKrediLimiti"));
    MapControlName(ORM_FIELD(m, FIskonto), QStringLiteral("sedIskonto"));
    MapControlName(ORM_FIELD(m, FVeresiye), QStringLiteral("chkVeresiye"));
    MapControlName(ORM_FIELD(m, FVergiDairesi), QStringLiteral("edtVergiDairesi"));
    MapControlName(ORM_FIELD(m, FVergiNosu), QStringLiteral("edtVergiNosu"));
    MapControlName(ORM_FIELD(m, FAdres1), QStringLiteral("edtAdres1"));
    MapControlName(ORM_FIELD(m, FAdres2), QStringLiteral("edtAdres2"));
    MapControlName(ORM_FIELD(m, FPostakodu), QStringLiteral("edtPostaKodu"));
    MapControlName(ORM_FIELD(m, FTelefon1), QStringLiteral("edtTelefon1"));
    MapControlName(ORM_FIELD(m, FTelefon2), QStringLiteral("edtTelefon2"));
    MapControlName(ORM_FIELD(m, FFax), QStringLiteral("edtFax"));
    MapControlName(ORM_FIELD(m, FEmail), QStringLiteral("edtEMail"));
    MapControlName(ORM_FIELD(m, FWeb), QStringLiteral("edtWeb"));
    // Unlike the three personal dates below, this one has no NullDate attribute, although all four
    // start from the same EmptyDateTime() value.
    MapControlName(ORM_FIELD(m, FDevirTarihi), QStringLiteral("dedDevirTarihi"));
    MapControlName(ORM_FIELD(m, FGsm), QStringLiteral("edtGsm"));
    // A day of a person nobody gave is no date: NULL, not a day of 1899.
    MapControlName(ORM_FIELD(m, FDogumTarihi).Attribute(QStringLiteral("NullDate")), QStringLiteral("dedDogumTarihi"));
    MapControlName(ORM_FIELD(m, FEvlilikTarihi).Attribute(QStringLiteral("NullDate")), QStringLiteral("dedEvlilikTarihi"));
    MapControlName(ORM_FIELD(m, FOzelTarih).Attribute(QStringLiteral("NullDate")), QStringLiteral("dedOzelTarih"));
    auto glnNo = ORM_FIELD(m, FGlnNo);
    // The length 13 also stands in the message text, so the two must change together.
    ValidationType_AlphanumericLength(glnNo, 13, QStringLiteral("GLN Numarası 13 Karakter Olmalıdır"));
    MapControlName(glnNo, QStringLiteral("edtGlnNo"));
    MapControlName(ORM_FIELD(m, FMalFazlasiKDVAlinsin), QStringLiteral("chkMalFazlasiKDVAlinsin"));
    MapControlName(ORM_FIELD(m, FNotlar), QStringLiteral("reNotlar"));
    // Mapped without a control name: the value is stored, but no form control is tied to it here.
    ORM_FIELD(m, FEskiTakaslarUzlasildi);
    MapControlName(ORM_FIELD(m, FUtsKurumKodu), QStringLiteral("edtUtsKurumKodu"));
    MapControlName(ORM_FIELD(m, FSehir), QStringLiteral("lcbSehir"));
    MapControlName(ORM_FIELD(m, FIlce), QStringLiteral("lcbIlce"));
    // The column name is given explicitly for this blob, while the other fields leave it to the
    // mapping's default.
    MapControlName(ORM_FIELD(m, FFotograf).Column(QStringLiteral("FOTOGRAF")), QStringLiteral("imgFotograf"));
    // The string names the member on the TCariSube side that points back to this account; renaming
    // it there without changing it here breaks the link.
    ORM_LIST(m, FSubeler, QStringLiteral("Cari"));
    MapControlName(ORM_FIELD(m, FOzelGrup1), QStringLiteral("lcbOzelGrup1"));
    MapControlName(ORM_FIELD(m, FOzelGrup2), QStringLiteral("lcbOzelGrup2"));
    MapControlName(ORM_FIELD(m, FOzelGrup3), QStringLiteral("lcbOzelGrup3"));
}

// Get hands out a raw pointer from the Lazy holder; the setter below stores through the same
// holder. The other four linked records follow this pattern.
TSehir *TCari::Sehir() const
{
    return FSehir.Get();
}

void TCari::SetSehir(TSehir *aValue)
{
    FSehir.Set(aValue);
}

TIlce *TCari::Ilce() const
{
    return FIlce.Get();
}

// Sets the district alone: FSehir is not touched or compared, so a caller that changes one must
// keep the pair consistent itself.
void TCari::SetIlce(TIlce *aValue)
{
    FIlce.Set(aValue);
}

TCariOzelGrup1 *TCari::OzelGrup1() const
{
    return FOzelGrup1.Get();
}

void TCari::SetOzelGrup1(TCariOzelGrup1 *aValue)
{
    FOzelGrup1.Set(aValue);
}

// The three special groups are separate types with separate holders, so a group of one kind can't
// be passed for another.
TCariOzelGrup2 *TCari::OzelGrup2() const
{
    return FOzelGrup2.Get();
}

void TCari::SetOzelGrup2(TCariOzelGrup2 *aValue)
{
    FOzelGrup2.Set(aValue);
}

TCariOzelGrup3 *TCari::OzelGrup3() const
{
    return FOzelGrup3.Get();
}

void TCari::SetOzelGrup3(TCariOzelGrup3 *aValue)
{
    FOzelGrup3.Set(aValue);
}
