/*
 * Builds product cards, describes them to the ORM and hands out the cards they refer to. Map ties
 * each stored member to the database and, where there is one, to its entry control; three members
 * also get a required-value message. The accessors after it work alike: a getter asks the lazy
 * holder for its object, and a setter replaces the reference and touches no other field. Only the
 * constructor copies values from the product group.
 */
#include "data/Stok.h"

#include "data/GrupBase.h"
#include "data/StokDepartman.h"
#include "data/StokEndikasyon.h"
#include "data/StokEtken.h"
#include "data/StokUrunGrubu.h"
#include "data/ValidationAttributes.h"

// The group may be nullptr; the card then keeps stHepsi and 0 for both rates. With a group at VAT
// 10 and profit 25 the card starts with FKdvOrani 10 and FKarOrani 25. These are copies, so a
// later change to the group does not reach the card.
TStok::TStok(const QString &aBarkod, const QString &aUrunAdi, TStokUrunGrubu *aUrunGrubu, TReceteTipi aReceteTipi,
             TReceteHesapTipi aReceteHesapTipi)
    : FBarkod1(aBarkod), FUrunAdi(aUrunAdi), FReceteTipi(aReceteTipi), FReceteHesapTipi(aReceteHesapTipi)
{
    // Done outside the null test, so a card can be built without a group even though Map marks the
    // group as required.
    FUrunGrubu.Set(aUrunGrubu);
    if (aUrunGrubu) {
        FKdvOrani = aUrunGrubu->KdvOrani();
        FStokTipi = aUrunGrubu->StokTipi();
        FKarOrani = aUrunGrubu->KarOrani();
    }
}

// Entries follow the order of the fields in the class. Control names are plain text that the
// compiler cannot check, so renaming a control on the form means changing its string here too.
void TStok::Map(kalmora::orm::ClassMap<TStok> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    ORM_FIELD(m, FFbId);
    // Kept in a variable because the same mapped field is needed twice, for the required check and
    // for the control name.
    auto barkod1 = ORM_FIELD(m, FBarkod1);
    ValidationType_Required(barkod1, QStringLiteral("Barkod Alanı Boş Olamaz!"));
    MapControlName(barkod1, QStringLiteral("edtBarkod1"));
    MapControlName(ORM_FIELD(m, FBarkod2), QStringLiteral("edtBarkod2"));
    auto urunAdi = ORM_FIELD(m, FUrunAdi);
    ValidationType_Required(urunAdi, QStringLiteral("Ürün Adı Boş Olamaz!"));
    MapControlName(urunAdi, QStringLiteral("edtUrunAdi"));
    auto urunGrubu = ORM_FIELD(m, FUrunGrubu);
    // The required rule is put on a reference here, so it concerns a missing group and not an
    // empty text.
    ValidationType_Required(urunGrubu, QStringLiteral("Ürün Grubu Boş Olamaz!"));
    MapControlName(urunGrubu, QStringLiteral("lcbUrunGrubu"));
    MapControlName(ORM_FIELD(m, FDepartman), QStringLiteral("lcbDepartman"));
    MapControlName(ORM_FIELD(m, FFarmasotikForm), QStringLiteral("lcbFarmasotikForm"));
    MapControlName(ORM_FIELD(m, FFarmasotikSekil), QStringLiteral("lcbFarmasotikSekil"));
    MapControlName(ORM_FIELD(m, FFarmakolojikGrup), QStringLiteral("lcbFarmakolojikGrup"));
    MapControlName(ORM_FIELD(m, FDoz), QStringLiteral("lcbDoz"));
    MapControlName(ORM_FIELD(m, FAzamiDoz), QStringLiteral("lcbAzamiDoz"));
    MapControlName(ORM_FIELD(m, FKullanimSekli), QStringLiteral("lcbKullanimSekli"));
    MapControlName(ORM_FIELD(m, FFirma), QStringLiteral("lcbFirma"));
    MapControlName(ORM_FIELD(m, FButceTalimati), QStringLiteral("lcbButceTalimati"));
    MapControlName(ORM_FIELD(m, FPerakendeUyari), QStringLiteral("lcbPerakendeUyari"));
    MapControlName(ORM_FIELD(m, FReceteUyari), QStringLiteral("lcbReceteUyari"));
    MapControlName(ORM_FIELD(m, FOzelGrup1), QStringLiteral("lcbOzelGrup1"));
    MapControlName(ORM_FIELD(m, FOzelGrup2), QStringLiteral("lcbOzelGrup2"));
    MapControlName(ORM_FIELD(m, FOzelGrup3), QStringLiteral("lcbOzelGrup3"));
    MapControlName(ORM_FIELD(m, FRafi), QStringLiteral("lcbRafi"));
    MapControlName(ORM_FIELD(m, FAtcKodu), QStringLiteral("lcbAtcKodu"));
    MapControlName(ORM_FIELD(m, FStokTipi), QStringLiteral("chkStokTipi"));
    MapControlName(ORM_FIELD(m, FKdvOrani), QStringLiteral("cbKdvOrani"));
    MapControlName(ORM_FIELD(m, FKarOrani), QStringLiteral("sedKarOrani"));
    MapControlName(ORM_FIELD(m, FReceteTipi), QStringLiteral("cbxReceteTipi"));
    MapControlName(ORM_FIELD(m, FReceteHesapTipi), QStringLiteral("cbxReceteHesapTipi"));
    // The control's name is shorter than the member's, so it cannot be worked out from the field
    // and has to be looked up here.
    MapControlName(ORM_FIELD(m, FRReceteUyariTip), QStringLiteral("cbxRRUyariTip"));
    MapControlName(ORM_FIELD(m, FNotlar), QStringLiteral("mmNotlar"));
    // The one entry in this mapping that names its column itself. Column is called first, and what
    // it returns is then tied to the control.
    MapControlName(ORM_FIELD(m, FFotograf).Column(QStringLiteral("FOTOGRAF")), QStringLiteral("imgFotograf"));
    MapControlName(ORM_FIELD(m, FIcadedi), QStringLiteral("sedIcadedi"));
    MapControlName(ORM_FIELD(m, FIcBirim), QStringLiteral("lcbIcBirim"));
    // The control names put an underscore before the number and the members do not: FMinimum01
    // goes with sedMinimum_01. Keep that when editing any of the twelve pairs.
    MapControlName(ORM_FIELD(m, FMinimum01), QStringLiteral("sedMinimum_01"));
    MapControlName(ORM_FIELD(m, FMaximum01), QStringLiteral("sedMaximum_01"));
    MapControlName(ORM_FIELD(m, FMinimum02), QStringLiteral("sedMinimum_02"));
    MapControlName(ORM_FIELD(m, FMaximum02), QStringLiteral("sedMaximum_02"));
    MapControlName(ORM_FIELD(m, FMinimum03), QStringLiteral("sedMinimum_03"));
    MapControlName(ORM_FIELD(m, FMaximum03), QStringLiteral("sedMaximum_03"));
    MapControlName(ORM_FIELD(m, FMinimum04), QStringLiteral("sedMinimum_04"));
    MapControlName(ORM_FIELD(m, FMaximum04), QStringLiteral("sedMaximum_04"));
    MapControlName(ORM_FIELD(m, FMinimum05), QStringLiteral("sedMinimum_05"));
    MapControlName(ORM_FIELD(m, FMaximum05), QStringLiteral("sedMaximum_05"));
    MapControlName(ORM_FIELD(m, FMinimum06), QStringLiteral("sedMinimum_06"));
    MapControlName(ORM_FIELD(m, FMaximum06), QStringLiteral("sedMaximum_06"));
    MapControlName(ORM_FIELD(m, FMinimum07), QStringLiteral("sedMinimum_07"));
    MapControlName(ORM_FIELD(m, FMaximum07), QStringLiteral("sedMaximum_07"));
    MapControlName(ORM_FIELD(m, FMinimum08), QStringLiteral("sedMinimum_08"));
    MapControlName(ORM_FIELD(m, FMaximum08), QStringLiteral("sedMaximum_08"));
    MapControlName(ORM_FIELD(m, FMinimum09), QStringLiteral("sedMinimum_09"));
    MapControlName(ORM_FIELD(m, FMaximum09), QStringLiteral("sedMaximum_09"));
    MapControlName(ORM_FIELD(m, FMinimum10), QStringLiteral("sedMinimum_10"));
    MapControlName(ORM_FIELD(m, FMaximum10), QStringLiteral("sedMaximum_10"));
    MapControlName(ORM_FIELD(m, FMinimum11), QStringLiteral("sedMinimum_11"));
    MapControlName(ORM_FIELD(m, FMaximum11), QStringLiteral("sedMaximum_11"));
    MapControlName(ORM_FIELD(m, FMinimum12), QStringLiteral("sedMinimum_12"));
    MapControlName(ORM_FIELD(m, FMaximum12), QStringLiteral("sedMaximum_12"));
    // Stored without an entry control, like FFbId, FMuadilGrupNo, FMuadilKodu, FVademecumId,
    // FTarifAciklama and FSgkKodu; code has to set these.
    ORM_FIELD(m, FDevirharid);
    MapControlName(ORM_FIELD(m, FKamuIndirimi), QStringLiteral("sedKamuIndirimi"));
    // Only the first barcode carries the required rule; the second to the tenth may stay empty as
    // far as this mapping goes.
    MapControlName(ORM_FIELD(m, FBarkod3), QStringLiteral("edtBarkod3"));
    MapControlName(ORM_FIELD(m, FBarkod4), QStringLiteral("edtBarkod4"));
    MapControlName(ORM_FIELD(m, FBarkod5), QStringLiteral("edtBarkod5"));
    MapControlName(ORM_FIELD(m, FBarkod6), QStringLiteral("edtBarkod6"));
    MapControlName(ORM_FIELD(m, FBarkod7), QStringLiteral("edtBarkod7"));
    MapControlName(ORM_FIELD(m, FBarkod8), QStringLiteral("edtBarkod8"));
    MapControlName(ORM_FIELD(m, FBarkod9), QStringLiteral("edtBarkod9"));
    MapControlName(ORM_FIELD(m, FBarkod10), QStringLiteral("edtBarkod10"));
    MapControlName(ORM_FIELD(m, FDurum), QStringLiteral("chkDurum"));
    MapControlName(ORM_FIELD(m, FIEGM), QStringLiteral("chkIEGM"));
    ORM_FIELD(m, FMuadilGrupNo);
    ORM_FIELD(m, FMuadilKodu);
    MapControlName(ORM_FIELD(m, FRenkliReceteGirisUyarisi), QStringLiteral("chkRenkliReceteGirisUyarisi"));
    // The string names the child's member that refers back to this card, for both lists. Renaming
    // that member in the child class means changing it here, and the compiler will not point it
    // out.
    ORM_LIST(m, FStokEtkenleri, QStringLiteral("Stok"));
    ORM_LIST(m, FStokEndikasyonlari, QStringLiteral("Stok"));
    ORM_FIELD(m, FVademecumId);
    MapControlName(ORM_FIELD(m, FYerliUretim), QStringLiteral("chkYerliUretim"));
    ORM_FIELD(m, FTarifAciklama);
    ORM_FIELD(m, FSgkKodu);
    MapControlName(ORM_FIELD(m, FUts), QStringLiteral("chkUts"));
    MapControlName(ORM_FIELD(m, FEnjektor), QStringLiteral("chkEnjektor"));
}

// Get may have to load the group first, so the call can cost a query; the same holds for the other
// reference getters below.
TStokUrunGrubu *TStok::UrunGrubu() const
{
    return FUrunGrubu.Get();
}

// Changes the reference only. A card moved from a group at VAT 10 to one at VAT 20 keeps FKdvOrani
// 10, and its type and profit rate too, until the caller sets them.
void TStok::SetUrunGrubu(TStokUrunGrubu *aValue)
{
    FUrunGrubu.Set(aValue);
}

TStokDepartman *TStok::Departman() const
{
    return FDepartman.Get();
}

void TStok::SetDepartman(TStokDepartman *aValue)
{
    FDepartman.Set(aValue);
}

TStokFarmasotikForm *TStok::FarmasotikForm() const
{
    return FFarmasotikForm.Get();
}

void TStok::SetFarmasotikForm(TStokFarmasotikForm *aValue)
{
    FFarmasotikForm.Set(aValue);
}

TStokFarmasotikSekil *TStok::FarmasotikSekil() const
{
    return FFarmasotikSekil.Get();
}

void TStok::SetFarmasotikSekil(TStokFarmasotikSekil *aValue)
{
    FFarmasotikSekil.Set(aValue);
}

TStokFarmakolojikGrup *TStok::FarmakolojikGrup() const
{
    return FFarmakolojikGrup.Get();
}

void TStok::SetFarmakolojikGrup(TStokFarmakolojikGrup *aValue)
{
    FFarmakolojikGrup.Set(aValue);
}

TStokDoz *TStok::Doz() const
{
    return FDoz.Get();
}

void TStok::SetDoz(TStokDoz *aValue)
{
    FDoz.Set(aValue);
}

// Independent of Doz: the two have their own types and references, and nothing here compares them.
TStokAzamiDoz *TStok::AzamiDoz() const
{
    return FAzamiDoz.Get();
}

void TStok::SetAzamiDoz(TStokAzamiDoz *aValue)
{
    FAzamiDoz.Set(aValue);
}

TStokKullanimSekli *TStok::KullanimSekli() const
{
    return FKullanimSekli.Get();
}

void TStok::SetKullanimSekli(TStokKullanimSekli *aValue)
{
    FKullanimSekli.Set(aValue);
}

TStokFirma *TStok::Firma() const
{
    return FFirma.Get();
}

void TStok::SetFirma(TStokFirma *aValue)
{
    FFirma.Set(aValue);
}

TStokButceTalimati *TStok::ButceTalimati() const
{
    return FButceTalimati.Get();
}

void TStok::SetButceTalimati(TStokButceTalimati *aValue)
{
    FButceTalimati.Set(aValue);
}

TStokPerakendeUyari *TStok::PerakendeUyari() const
{
    return FPerakendeUyari.Get();
}

void TStok::SetPerakendeUyari(TStokPerakendeUyari *aValue)
{
    FPerakendeUyari.Set(aValue);
}

// Separate from PerakendeUyari. A card can refer to both, and choosing which one applies is left
// to the caller.
TStokReceteUyari *TStok::ReceteUyari() const
{
    return FReceteUyari.Get();
}

void TStok::SetReceteUyari(TStokReceteUyari *aValue)
{
    FReceteUyari.Set(aValue);
}

// The three numbered slots have a class each, so the number in the type has to match the number in
// the accessor.
TStokOzelGrup1 *TStok::OzelGrup1() const
{
    return FOzelGrup1.Get();
}

void TStok::SetOzelGrup1(TStokOzelGrup1 *aValue)
{
    FOzelGrup1.Set(aValue);
}

TStokOzelGrup2 *TStok::OzelGrup2() const
{
    return FOzelGrup2.Get();
}

void TStok::SetOzelGrup2(TStokOzelGrup2 *aValue)
{
    FOzelGrup2.Set(aValue);
}

TStokOzelGrup3 *TStok::OzelGrup3() const
{
    return FOzelGrup3.Get();
}

void TStok::SetOzelGrup3(TStokOzelGrup3 *aValue)
{
    FOzelGrup3.Set(aValue);
}

TStokRaf *TStok::Rafi() const
{
    return FRafi.Get();
}

void TStok::SetRafi(TStokRaf *aValue)
{
    FRafi.Set(aValue);
}

TStokAtcKodu *TStok::AtcKodu() const
{
    return FAtcKodu.Get();
}

void TStok::SetAtcKodu(TStokAtcKodu *aValue)
{
    FAtcKodu.Set(aValue);
}

// Goes with the plain number in FIcadedi, but setting one leaves the other as it was.
TStokIcBirim *TStok::IcBirim() const
{
    return FIcBirim.Get();
}

void TStok::SetIcBirim(TStokIcBirim *aValue)
{
    FIcBirim.Set(aValue);
}
