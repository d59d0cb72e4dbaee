#pragma once

#include "data/RaporDto.h"
#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// What Medula's pages say, in every written form the site uses (plain,
// with character references, without Turkish letters).
enum class TMedulaAnlam {
    Kaydedildi,   // the prescription was saved at Medula
    Silindi,      // "… nolu reçete silindi"
    Satis,        // the ITS sale was notified
    SatisIptal,   // the ITS sale was cancelled
    Cekildi,      // data-matrix information pulled from ITS
    CekildiIptal, // that information cancelled
    KimlikSayfasi,
    KayitSorusu,
    SilmeSorusu,
};

// The kinds of Medula page the screen tells apart (0: any other page).
enum TMedulaSayfaTuru : int {
    mstDiger = 0,
    mstKarekod = 1,
    mstReceteListesi = 2,
    mstGunlukListe = 3,
    mstIlacBilgileri = 4,
    mstManuelRecete = 5,
    mstReceteSorgu = 6,
    mstIlacSorgu = 7,
    mstIlacIslemleri = 8,
    mstEReceteSorgu = 9,
    mstUts = 10,
};

// The rules of the Medula screen over a page snapshot, as plain functions:
// they say what the page is and what to do; the screen does it.
namespace MedulaSayfasi {

bool Gosterir(const QString &aKaynak, TMedulaAnlam aAnlam);
TMedulaSayfaTuru AktifSayfaBul(const QString &aKaynak);
// The page about to load belongs to the prescription pages (read on completion).
bool ReceteSayfasiAdresi(const QString &aAdres);

// An amount as Medula writes it: "," is the decimal mark, "." groups
// thousands ("1.234,56"); never the locale's. Blanks, "&nbsp;" and "TL"
// are ignored; a text that is no number reads 0.
double Tutar(const QString &aMetin);

// Whether the completed page carries a prescription to read.
bool OkumaKosulu(bool aKaydedildi, const QString &aGosterilen, const QString &aIslemNo, const QString &aAdres);

// The drug table: the last table whose header row reads "Barkod" (column 1)
// and "Adet / Periyot / Doz" (column 2), else the first one whose column 1
// is "Barkod"; -1 without one.
int IlacTablosu(const TSayfaGoruntusu &aDoc);
// The prescription on the page: the header of SGKTools::ReceteBilgileriniAl,
// the drug rows (one per row whose ":t1" has a value), magistral lines and
// diagnoses, ERecete and Raporlu. aEsdeger: the screen's equivalent list
// (row barcode "~" prescribed barcode), grown to the table's rows.
TReceteDto ReceteyiSayfadanAl(const TSayfaGoruntusu &aDoc, QStringList &aEsdeger);
// The drug rows of table aTablo into aRecete.IlacItems.
void IlacListesiniAl(const TSayfaGoruntusu &aDoc, int aTablo, TReceteDto &aRecete, QStringList &aEsdeger);

// Whether the prescription goes to the chamber's distribution service.
bool TevziRecetesi(const TReceteDto &aRecete, bool aYurtDisiTevziAktar);

// Whether the page still belongs to the prescription read last.
bool AyniReceteSayfasiMi(const TSayfaGoruntusu &aDoc, const TReceteDto &aRecete, bool aTelefonBos);

// The packs of the data-matrix text: one per line that parses as a GS1
// code with a barcode and a serial; other lines are skipped.
QList<TReceteSeriNoItemDto> KarekodListesiniAl(const QString &aMetin, bool aIts);

// Medula's "… nolu reçete silindi": the number before the message. Only a
// well-formed number (letters and digits, 4 to 20) equal to the prescription
// shown (aGosterilen, when that is known) is to be deleted; else the
// Turkish reason in aNeden and nothing.
std::optional<QString> SilinenIslemNo(const QString &aKaynak, const QString &aGosterilen, QString &aNeden);

// Medula's invoice summary ("Fatura Bilgileri"): the header and the amounts
// (empty records when the table is not on the page).
void FaturaBilgileriniAl(const TSayfaGoruntusu &aDoc, TFaturaUstBilgiDto &aUst, TFaturaBilgiDto &aBilgi);

// The drug table's added columns of one row k: the stock shown in
// "f:tbl1:k:tdtext1" (the name cell ":t6" marked when there is none), the
// drug-information button in ":tdimg1" and, with the control program, its
// button in ":tdimg2".
struct TStokSatiri {
    int Satir = 0;
    QString Barkod;
    double Bakiye = 0;
};
// The rows of the drug table whose ":t1" carries a barcode, with their row index.
QList<TStokSatiri> IlacTablosuSatirlari(const TSayfaGoruntusu &aDoc);
// One script adding the columns ("Mevcut", "VD", "RK") and filling them.
QString StokKolonlariBetigi(const QList<TStokSatiri> &aSatirlar, bool aReceteKontrol);

// One row of the UTS page's table of drugs that must be notified.
struct TUtsZorunluIlac {
    QString Barkod;
    QString Adi;
};
QList<TUtsZorunluIlac> UtsZorunluIlaclar(const TSayfaGoruntusu &aDoc);

} // namespace MedulaSayfasi

// The F3/F4/F6 keys and the pages they chain: which button (by its value in
// the page's first form) to press now. A step that finds no button ends the
// chain; a page of another prescription ends it too.
class TMedulaTusZinciri {
public:
    enum TTus { tusKaydet, tusKaydetIts, tusListeleSonlandir };

    // The key pressed on a page whose first form has the values aDegerler;
    // the value to press (empty: nothing, and the chain ended).
    QString Basla(TTus aTus, const QStringList &aDegerler, const QString &aIslemNo);
    // An ITS sale was notified on this page (Medula's "Geri Dön" follows with F6).
    void SatisBildirildi() { FGeriDon = true; }
    // The completed page's step: the value to press, or empty.
    QString SayfaTamamlandi(const QStringList &aDegerler, const QString &aIslemNo);
    bool Suruyor() const { return FItsKarekod || FListele || FKarekodSon || FYazdir || (FButonClick && FGeriDon); }
    void Bitir();

private:
    bool FButonClick = false, FListele = false, FKarekodSon = false, FYazdir = false, FGeriDon = false,
         FItsKarekod = false;
    QString FIslemNo;
};
