/*
 * Holds a product as one wide row: barcodes, name, rates, flags, twelve minimum and maximum pairs,
 * references to other cards and two child lists. Plain values have inline accessors, while the
 * referenced cards and the photo sit in lazy holders. No setter checks its argument or adjusts
 * another field; the required-value rules are attached in TStok::Map, and only the longer
 * constructor derives values. Code that changes one of several related values therefore updates
 * the others itself.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QByteArray>
#include <QString>

// Declarations are enough here, since the class names these types only as pointers and inside ORM
// holders. The accessors that go through Lazy are defined in Stok.cpp, after the headers with the
// full types.
class TStokUrunGrubu;
class TStokDepartman;
class TStokFarmasotikForm;
class TStokFarmasotikSekil;
class TStokFarmakolojikGrup;
class TStokDoz;
class TStokAzamiDoz;
class TStokKullanimSekli;
class TStokFirma;
class TStokButceTalimati;
class TStokPerakendeUyari;
class TStokReceteUyari;
class TStokOzelGrup1;
class TStokOzelGrup2;
class TStokOzelGrup3;
class TStokRaf;
class TStokAtcKodu;
class TStokIcBirim;
// These two are children in the card's lists and refer back to it, unlike the types above, which
// the card refers to.
class TStokEtken;
class TStokEndikasyon;

// The product card. The quantity on hand is not stored here: it comes from
// the stock movements.
class TStok : public TEntityBase {
public:
    // Fields take the initial values given at the end of the class, so barcode and name, both
    // required by Map, are still empty.
    TStok() = default;
    // A new product takes its VAT rate, type and profit rate from its group.
    TStok(const QString &aBarkod, const QString &aUrunAdi, TStokUrunGrubu *aUrunGrubu, TReceteTipi aReceteTipi,
          TReceteHesapTipi aReceteHesapTipi);

    static void Map(kalmora::orm::ClassMap<TStok> &m);

    int RowVersion() const { return FRowVersion; }
    // A plain integer, not a reference: no object can be reached from it through this class.
    int FbId() const { return FFbId; }
    void SetFbId(int aValue) { FFbId = aValue; }
    // Returns a reference into the card. It must not outlive the card, and after SetBarkod1 a held
    // reference reads the new text; copy the string to keep the old one. The same goes for the
    // other accessors returning const references.
    const QString &Barkod1() const { return FBarkod1; }
    void SetBarkod1(const QString &aValue) { FBarkod1 = aValue; }
    const QString &Barkod2() const { return FBarkod2; }
    void SetBarkod2(const QString &aValue) { FBarkod2 = aValue; }
    const QString &UrunAdi() const { return FUrunAdi; }
    void SetUrunAdi(const QString &aValue) { FUrunAdi = aValue; }
    // Can be nullptr, since the constructor accepts a card without a group; test it before reading
    // from it.
    TStokUrunGrubu *UrunGrubu() const;
    void SetUrunGrubu(TStokUrunGrubu *aValue);
    TStokDepartman *Departman() const;
    void SetDepartman(TStokDepartman *aValue);
    TStokFarmasotikForm *FarmasotikForm() const;
    void SetFarmasotikForm(TStokFarmasotikForm *aValue);
    TStokFarmasotikSekil *FarmasotikSekil() const;
    void SetFarmasotikSekil(TStokFarmasotikSekil *aValue);
    TStokFarmakolojikGrup *FarmakolojikGrup() const;
    void SetFarmakolojikGrup(TStokFarmakolojikGrup *aValue);
    TStokDoz *Doz() const;
    void SetDoz(TStokDoz *aValue);
    TStokAzamiDoz *AzamiDoz() const;
    void SetAzamiDoz(TStokAzamiDoz *aValue);
    TStokKullanimSekli *KullanimSekli() const;
    void SetKullanimSekli(TStokKullanimSekli *aValue);
    TStokFirma *Firma() const;
    void SetFirma(TStokFirma *aValue);
    TStokButceTalimati *ButceTalimati() const;
    void SetButceTalimati(TStokButceTalimati *aValue);
    TStokPerakendeUyari *PerakendeUyari() const;
    void SetPerakendeUyari(TStokPerakendeUyari *aValue);
    TStokReceteUyari *ReceteUyari() const;
    void SetReceteUyari(TStokReceteUyari *aValue);
    TStokOzelGrup1 *OzelGrup1() const;
    void SetOzelGrup1(TStokOzelGrup1 *aValue);
    TStokOzelGrup2 *OzelGrup2() const;
    void SetOzelGrup2(TStokOzelGrup2 *aValue);
    TStokOzelGrup3 *OzelGrup3() const;
    void SetOzelGrup3(TStokOzelGrup3 *aValue);
    TStokRaf *Rafi() const;
    void SetRafi(TStokRaf *aValue);
    TStokAtcKodu *AtcKodu() const;
    void SetAtcKodu(TStokAtcKodu *aValue);
    // Taken from the group at construction and the card's own from then on, so it can differ from
    // the group's type.
    TStokTipi StokTipi() const { return FStokTipi; }
    void SetStokTipi(TStokTipi aValue) { FStokTipi = aValue; }
    // Copied from the group without conversion, so card and group use the same scale. The setter
    // must be given a value in that scale.
    double KdvOrani() const { return FKdvOrani; }
    void SetKdvOrani(double aValue) { FKdvOrani = aValue; }
    double KarOrani() const { return FKarOrani; }
    void SetKarOrani(double aValue) { FKarOrani = aValue; }
    // Set from the constructor's argument and not from the group, as is ReceteHesapTipi.
    TReceteTipi ReceteTipi() const { return FReceteTipi; }
    void SetReceteTipi(TReceteTipi aValue) { FReceteTipi = aValue; }
    TReceteHesapTipi ReceteHesapTipi() const { return FReceteHesapTipi; }
    void SetReceteHesapTipi(TReceteHesapTipi aValue) { FReceteHesapTipi = aValue; }
    TRenkliReceteUyariTip RReceteUyariTip() const { return FRReceteUyariTip; }
    void SetRReceteUyariTip(TRenkliReceteUyariTip aValue) { FRReceteUyariTip = aValue; }
    // Raw bytes, not QString: the type says nothing about the encoding, so the code that writes
    // the notes and the code that reads them must agree on the format.
    const QByteArray &Notlar() const { return FNotlar; }
    void SetNotlar(const QByteArray &aValue) { FNotlar = aValue; }
    // Goes through LazyBlob and comes back by value, so a call may have to fetch the picture. Keep
    // the result instead of calling again in a loop.
    QByteArray Fotograf() const { return FFotograf.Get(); }
    void SetFotograf(const QByteArray &aValue) { FFotograf.Set(aValue); }
    double Icadedi() const { return FIcadedi; }
    void SetIcadedi(double aValue) { FIcadedi = aValue; }
    TStokIcBirim *IcBirim() const;
    void SetIcBirim(TStokIcBirim *aValue);
    // The numbered pairs are stored unchecked: SetMinimum01(20) with FMaximum01 at 5 keeps both
    // numbers, with no swap or clamp. A rule that the minimum stays below the maximum has to be
    // kept by the caller.
    double Minimum01() const { return FMinimum01; }
    void SetMinimum01(double aValue) { FMinimum01 = aValue; }
    double Maximum01() const { return FMaximum01; }
    void SetMaximum01(double aValue) { FMaximum01 = aValue; }
    double Minimum02() const { return FMinimum02; }
    void SetMinimum02(double aValue) { FMinimum02 = aValue; }
    double Maximum02() const { return FMaximum02; }
    void SetMaximum02(double aValue) { FMaximum02 = aValue; }
    double Minimum03() const { return FMinimum03; }
    void SetMinimum03(double aValue) { FMinimum03 = aValue; }
    double Maximum03() const { return FMaximum03; }
    void SetMaximum03(double aValue) { FMaximum03 = aValue; }
    double Minimum04() const { return FMinimum04; }
    void SetMinimum04(double aValue) { FMinimum04 = aValue; }
    double Maximum04() const { return FMaximum04; }
    void SetMaximum04(double aValue) { FMaximum04 = aValue; }
    double Minimum05() const { return FMinimum05; }
    void SetMinimum05(double aValue) { FMinimum05 = aValue; }
    double Maximum05() const { return FMaximum05; }
    void SetMaximum05(double aValue) { FMaximum05 = aValue; }
    double Minimum06() const { return FMinimum06; }
    void SetMinimum06(double aValue) { FMinimum06 = aValue; }
    double Maximum06() const { return FMaximum06; }
    void SetMaximum06(double aValue) { FMaximum06 = aValue; }
    // The pairs are reached by name only. Code that has a number, say 7, must itself choose
    // Minimum07 and Maximum07.
    double Minimum07() const { return FMinimum07; }
    void SetMinimum07(double aValue) { FMinimum07 = aValue; }
    double Maximum07() const { return FMaximum07; }
    void SetMaximum07(double aValue) { FMaximum07 = aValue; }
    double Minimum08() const { return FMinimum08; }
    void SetMinimum08(double aValue) { FMinimum08 = aValue; }
    double Maximum08() const { return FMaximum08; }
    void SetMaximum08(double aValue) { FMaximum08 = aValue; }
    double Minimum09() const { return FMinimum09; }
    void SetMinimum09(double aValue) { FMinimum09 = aValue; }
    double Maximum09() const { return FMaximum09; }
    void SetMaximum09(double aValue) { FMaximum09 = aValue; }
    double Minimum10() const { return FMinimum10; }
    void SetMinimum10(double aValue) { FMinimum10 = aValue; }
    double Maximum10() const { return FMaximum10; }
    void SetMaximum10(double aValue) { FMaximum10 = aValue; }
    double Minimum11() const { return FMinimum11; }
    void SetMinimum11(double aValue) { FMinimum11 = aValue; }
    double Maximum11() const { return FMaximum11; }
    void SetMaximum11(double aValue) { FMaximum11 = aValue; }
    double Minimum12() const { return FMinimum12; }
    void SetMinimum12(double aValue) { FMinimum12 = aValue; }
    double Maximum12() const { return FMaximum12; }
    void SetMaximum12(double aValue) { FMaximum12 = aValue; }
    // A bare number with 0 as its starting value; the class neither checks that it matches a row
    // nor loads one.
    int Devirharid() const { return FDevirharid; }
    void SetDevirharid(int aValue) { FDevirharid = aValue; }
    // Only stored here: no accessor of this class applies it to a price or combines it with the
    // VAT or profit rate.
    double KamuIndirimi() const { return FKamuIndirimi; }
    void SetKamuIndirimi(double aValue) { FKamuIndirimi = aValue; }
    // The further barcodes are separate fields, not a list, so a search by barcode has to cover
    // Barkod1 to Barkod10. Nothing here rejects the same code in two fields or fills gaps between
    // them.
    const QString &Barkod3() const { return FBarkod3; }
    void SetBarkod3(const QString &aValue) { FBarkod3 = aValue; }
    const QString &Barkod4() const { return FBarkod4; }
    void SetBarkod4(const QString &aValue) { FBarkod4 = aValue; }
    const QString &Barkod5() const { return FBarkod5; }
    void SetBarkod5(const QString &aValue) { FBarkod5 = aValue; }
    const QString &Barkod6() const { return FBarkod6; }
    void SetBarkod6(const QString &aValue) { FBarkod6 = aValue; }
    const QString &Barkod7() const { return FBarkod7; }
    void SetBarkod7(const QString &aValue) { FBarkod7 = aValue; }
    const QString &Barkod8() const { return FBarkod8; }
    void SetBarkod8(const QString &aValue) { FBarkod8 = aValue; }
    const QString &Barkod9() const { return FBarkod9; }
    void SetBarkod9(const QString &aValue) { FBarkod9 = aValue; }
    const QString &Barkod10() const { return FBarkod10; }
    void SetBarkod10(const QString &aValue) { FBarkod10 = aValue; }
    // Starts false with either constructor, so code that needs it true on a new card must set it.
    bool Durum() const { return FDurum; }
    void SetDurum(bool aValue) { FDurum = aValue; }
    bool IEGM() const { return FIEGM; }
    void SetIEGM(bool aValue) { FIEGM = aValue; }
    // Kept apart from MuadilKodu: setting the number does not change the code, nor the other way
    // round.
    int MuadilGrupNo() const { return FMuadilGrupNo; }
    void SetMuadilGrupNo(int aValue) { FMuadilGrupNo = aValue; }
    const QString &MuadilKodu() const { return FMuadilKodu; }
    void SetMuadilKodu(const QString &aValue) { FMuadilKodu = aValue; }
    bool RenkliReceteGirisUyarisi() const { return FRenkliReceteGirisUyarisi; }
    void SetRenkliReceteGirisUyarisi(bool aValue) { FRenkliReceteGirisUyarisi = aValue; }
    // Hands out the card's own list for changing in place, so there is no setter. Being non-const,
    // this and the next accessor cannot be called on a const TStok.
    kalmora::orm::List<TStokEtken> &StokEtkenleri() { return FStokEtkenleri; }
    kalmora::orm::List<TStokEndikasyon> &StokEndikasyonlari() { return FStokEndikasyonlari; }
    int VademecumId() const { return FVademecumId; }
    void SetVademecumId(int aValue) { FVademecumId = aValue; }
    bool YerliUretim() const { return FYerliUretim; }
    void SetYerliUretim(bool aValue) { FYerliUretim = aValue; }
    const QString &TarifAciklama() const { return FTarifAciklama; }
    void SetTarifAciklama(const QString &aValue) { FTarifAciklama = aValue; }
    const QString &SgkKodu() const { return FSgkKodu; }
    void SetSgkKodu(const QString &aValue) { FSgkKodu = aValue; }
    bool Uts() const { return FUts; }
    void SetUts(bool aValue) { FUts = aValue; }
    bool Enjektor() const { return FEnjektor; }
    void SetEnjektor(bool aValue) { FEnjektor = aValue; }

private:
    // Has a getter but no setter: Map registers it with ORM_VERSION, and the rest of the class
    // leaves it alone.
    int FRowVersion = 0;
    int FFbId = 0;
    QString FBarkod1;
    QString FBarkod2;
    QString FUrunAdi;
    // The Lazy members hold references, not copies, so an edit to a shared card such as a group
    // shows on each product that refers to it.
    kalmora::orm::Lazy<TStokUrunGrubu> FUrunGrubu;
    kalmora::orm::Lazy<TStokDepartman> FDepartman;
    kalmora::orm::Lazy<TStokFarmasotikForm> FFarmasotikForm;
    kalmora::orm::Lazy<TStokFarmasotikSekil> FFarmasotikSekil;
    kalmora::orm::Lazy<TStokFarmakolojikGrup> FFarmakolojikGrup;
    kalmora::orm::Lazy<TStokDoz> FDoz;
    kalmora::orm::Lazy<TStokAzamiDoz> FAzamiDoz;
    kalmora::orm::Lazy<TStokKullanimSekli> FKullanimSekli;
    kalmora::orm::Lazy<TStokFirma> FFirma;
    kalmora::orm::Lazy<TStokButceTalimati> FButceTalimati;
    kalmora::orm::Lazy<TStokPerakendeUyari> FPerakendeUyari;
    kalmora::orm::Lazy<TStokReceteUyari> FReceteUyari;
    kalmora::orm::Lazy<TStokOzelGrup1> FOzelGrup1;
    kalmora::orm::Lazy<TStokOzelGrup2> FOzelGrup2;
    kalmora::orm::Lazy<TStokOzelGrup3> FOzelGrup3;
    kalmora::orm::Lazy<TStokRaf> FRafi;
    kalmora::orm::Lazy<TStokAtcKodu> FAtcKodu;
    // The enum fields need these initialisers: without them a card from the default constructor
    // would hold indeterminate values.
    TStokTipi FStokTipi = stHepsi;
    // A rate of 0 may mean not set or really zero; the field cannot tell the two apart.
    double FKdvOrani = 0;
    double FKarOrani = 0;
    TReceteTipi FReceteTipi = rtHepsi;
    TReceteHesapTipi FReceteHesapTipi = rhtHepsi;
    TRenkliReceteUyariTip FRReceteUyariTip = rrstipHepsi;
    QByteArray FNotlar;
    // Held as a LazyBlob, not a QByteArray like FNotlar, so that the picture need not be read
    // along with the rest of the card.
    kalmora::orm::LazyBlob FFotograf;
    double FIcadedi = 0;
    kalmora::orm::Lazy<TStokIcBirim> FIcBirim;
    // The pairs start at 0, so a limit nobody entered reads the same as one set to 0. Code that
    // uses them has to decide what 0 means.
    double FMinimum01 = 0;
    double FMaximum01 = 0;
    double FMinimum02 = 0;
    double FMaximum02 = 0;
    double FMinimum03 = 0;
    double FMaximum03 = 0;
    double FMinimum04 = 0;
    double FMaximum04 = 0;
    double FMinimum05 = 0;
    double FMaximum05 = 0;
    double FMinimum06 = 0;
    double FMaximum06 = 0;
    double FMinimum07 = 0;
    double FMaximum07 = 0;
    double FMinimum08 = 0;
    double FMaximum08 = 0;
    double FMinimum09 = 0;
    double FMaximum09 = 0;
    double FMinimum10 = 0;
    double FMaximum10 = 0;
    double FMinimum11 = 0;
    double FMaximum11 = 0;
    double FMinimum12 = 0;
    double FMaximum12 = 0;
    int FDevirharid = 0;
    double FKamuIndirimi = 0;
    // Declared away from the first two barcodes, in the same place as in Map; a new field is
    // easiest to follow when added to both in step.
    QString FBarkod3;
    QString FBarkod4;
    QString FBarkod5;
    QString FBarkod6;
    QString FBarkod7;
    QString FBarkod8;
    QString FBarkod9;
    QString FBarkod10;
    // The flags start false, and neither constructor changes them, not even when a group is given.
    bool FDurum = false;
    bool FIEGM = false;
    int FMuadilGrupNo = 0;
    QString FMuadilKodu;
    bool FRenkliReceteGirisUyarisi = false;
    // Filled through the ORM_LIST entries in Map, which find the children by their reference back
    // to this card; the card itself holds no child ids.
    kalmora::orm::List<TStokEtken> FStokEtkenleri;
    kalmora::orm::List<TStokEndikasyon> FStokEndikasyonlari;
    int FVademecumId = 0;
    bool FYerliUretim = false;
    // Has no entry control in Map, and neither has FSgkKodu, so both stay empty until code or the
    // ORM sets them.
    QString FTarifAciklama;
    QString FSgkKodu;
    bool FUts = false;
    bool FEnjektor = false;
};
