#pragma once

#include "common/Hook.h"
#include "prescription/ReceteDto.h"
#include "sgk/SayfaGoruntusu.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class TStokService;

// What the Medula screen adds to Medula's pages beyond the drug table: the
// prescription lists' marks and colours, the used-drug list's reported
// prescription entry date, a report's dosage colours and the data-matrix
// counts of a prescription. Plain rules over a page snapshot; the screen
// runs the scripts they give.
namespace MedulaSayfaEkleri {

enum TListeTuru : int { ltYok = -1, ltGunluk = 0, ltRecete = 1, ltKullanilanIlac = 2 };

// Which of the coloured lists the page shows (ltYok: none of them).
TListeTuru ListeTuru(const QString &aKaynak);
// The list's element id prefix ("form1:tableExReceteList" or "form1:tableExKisiIlacList").
QString ListeAdi(TListeTuru aTur);
// The first row index of the page shown: 20 × the list's pager value (0 when not a number).
int SatirBaslangici(const TSayfaGoruntusu &aDoc, TListeTuru aTur);

// One prescription row of a list page: its index in the ids (page offset
// included), the number, the state and mark, and the date from which the
// local data is searched (the row's date, first of its month, one month back).
struct TListeSatiri {
    int Index = 0;
    QString IslemNo;
    bool Acik = false;
    bool Isaretli = false;
    QDate AramaTarihi;
    // Used-drug list: the reported-prescription entry date text ("dd/MM/yyyy"), empty for rows without a report.
    QString RaporGirisTarihi;
};
QList<TListeSatiri> ListeSatirlari(const TSayfaGoruntusu &aDoc, TListeTuru aTur);

// What the local database knows of one listed number.
struct TListeReceteBilgisi {
    bool Bilinen = false;
    bool KontrolEdildi = false;
    bool Renkli = false; // has a drug of the coloured-prescription list
};
// Every number of the page in one statement. aEskiVeri also searches the
// earlier program's data (from each row's search date on).
QHash<QString, TListeReceteBilgisi> ListeReceteleriniBul(const QList<TListeSatiri> &aSatirlar, bool aEskiVeri);

// The script that marks the page: "+"/"-" in the "Kont." cells, the entry
// dates of the used-drug list, and with aRenklendir the colours of unknown,
// open, marked and coloured prescriptions. Values go in as JSON data.
QString ListeRenkBetigi(TListeTuru aTur, const QList<TListeSatiri> &aSatirlar,
                        const QHash<QString, TListeReceteBilgisi> &aBilgiler, bool aRenklendir);

// A report's dosage text ("Günde 2 x 1"): the period word and index, the count and the dose.
struct TDozMetni {
    QString Periyot;
    int PeriyotIndex = 0;
    double Adet = 0;
    QString Doz;
};
TDozMetni DozMetniniAyir(const QString &aMetin);

// One row of a report's active-ingredient table (row index k from 0) with its items.
struct TRaporSatiri {
    int Index = 0;
    QString Kodu;
    TDozMetni Doz;
    QList<TReceteEtkenMaddeItemDto> Etkenler;
};
// The report page's table (the one after "Rapor Etkin Madde Bilgileri");
// items numbered across the report from 0. Empty without the table.
QList<TRaporSatiri> RaporSatirlari(const TSayfaGoruntusu &aDoc);
// The reported-drug dose rule (the report library's, installed by the
// wiring): it marks each drug line of aRecete whose product carries one of
// its ingredients' SGK codes (aEslesir: barcode, code) with a finding
// when the dose or the period differs. Nothing is coloured until it is installed.
using TRaporDozKurali = std::function<void(TReceteDto &aRecete, const std::function<bool(const QString &aBarkod, const QString &aSgkKodu)> &aEslesir)>;
inline THook<TRaporDozKurali> RaporDozKurali;
// Each report row that some drug of aRecete carries: whether its dose
// matches that drug (the first one), by the installed rule. aEslesir: barcode, code.
QList<QPair<int, bool>> RaporDozUyumu(const TReceteDto &aRecete, const QList<TRaporSatiri> &aSatirlar,
                                      const std::function<bool(const QString &aBarkod, const QString &aSgkKodu)> &aEslesir);
// The colours of the report rows: green for a row whose dose matches its
// drug, red for one that does not; rows without a drug stay as they are.
QString RaporDozBetigi(const QList<QPair<int, bool>> &aSatirUyumu);

// The data-matrix counts: every drug row's KarekodSayisi and Bakiye from
// the parsed codes. aUrun gives the product of a barcode: its ten barcodes
// and its stock (nothing without a product).
struct TKarekodUrunu {
    QStringList Barkodlar;
    double Bakiye = 0;
};
using TKarekodUrunBul = std::function<std::optional<TKarekodUrunu>(const QString &aBarkod)>;
void KarekodSayilariniHesapla(TReceteDto &aRecete, const QList<TReceteSeriNoItemDto> &aKodlar, const TKarekodUrunBul &aUrun);

// The drugs of Medula's UTS page that must be notified to UTS: a known
// product not yet marked for UTS is marked (with the pharmacy's UTS token
// configured) and saved; an unknown barcode becomes a product card in the
// group "İTRİYAT" (made when missing: non-drug, profit 35, VAT 20) with the
// name in Turkish capitals. Returns how many cards were added or changed.
struct TUtsZorunluSatir {
    QString Barkod;
    QString Adi;
};
int UtsZorunluIlaclariIsle(TStokService &aStoklar, const QList<TUtsZorunluSatir> &aSatirlar, bool aUtsTokenVar);

} // namespace MedulaSayfaEkleri
