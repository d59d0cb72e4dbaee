#pragma once

// The stock amnesty with drug tracking: the list of packs ITS counts in the
// pharmacy (a CSV or spreadsheet file) compared with our serial movements in
// one statement, the packs we already issued sorted into three lists by the
// document that issued them, and the notifications that settle them
// (deactivation, sale, status query, deactivation cancel) with their result
// files. No stock movement is made: the only local effects are the marks on
// the lists and the files.

#include "common/Hook.h"
#include "stock/TakipIstemcileri.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

class IProgress;
namespace kalmora::orm {
class ObjectManager;
}

namespace StokAffi {

// A pack of a list: as ITS lists it, with our last movement of it.
struct TSatir {
    int Id = 0; // our last serial movement; 0 without one
    int StokId = 0; // our product of the barcode; 0 without one (filled by SonHareketler)
    QString Barkod, UrunAdi, SeriNo, PartiNo;
    QDateTime MiadTarihi; // null when the list's date does not read
    QString Karekod;
    bool isBildirim = false; // ITS accepted an action on it, or reports it gone
    int NorvikDurum = -1;    // TStokFisTipi of the last movement; -1 without one
    QString NorvikDurumuStr;
    int NorvikHareketTipi = 0;
    QDate NorvikIslemTarihi;
    int NorvikStokHarId = 0, NorvikStokFisId = 0;
    QString ITSDurumStr;
};

// --- the list file -------------------------------------------------------------------

// The file's name without folder, up to its first ".".
QString DosyaTabani(const QString &aDosya);
// The date in the name (the text between the first and second "_" as
// YYYYMMDD), else aBugun. The comparison judges movements up to the day before.
QDate ListeTarihi(const QString &aDosya, const QDate &aBugun = QDate::currentDate());

// One line of a CSV list (aAyirac chosen on the first data line).
TSatir CsvSatiri(const QString &aSatir, QChar aAyirac);
// The list of a ".csv" file (any case) or a spreadsheet (any other name):
// UTF-8, or the Windows Turkish code page when the file is not UTF-8. A file
// that does not exist gives an empty list. The progress (its maximum: the
// lines) may stop the reading; the rows read so far stay.
std::vector<TSatir> ListeOku(const QString &aDosya, IProgress *aIlerleme = nullptr);

// --- comparison ----------------------------------------------------------------------

struct TKarsilastirma {
    std::vector<TSatir> Deaktivasyon, TakasIade, BorcIlac;
    int EldekiSeriSayisi = 0;
    int Toplam() const { return int(Deaktivasyon.size() + TakasIade.size() + BorcIlac.size()); }
};
// Every pack of aListe with our last movement of its serial up to aTarih
// (the list date minus one day): the list goes into a temporary table and
// one statement joins it with the products and serial movements. A pack
// without product or movement, or whose last movement went out, lands in
// the list of that movement's document kind; a pack still in stock (last
// movement in), or out on a document of another kind, in none.
TKarsilastirma Karsilastir(kalmora::orm::ObjectManager &aManager, const std::vector<TSatir> &aListe, const QDate &aTarih,
                           IProgress *aIlerleme = nullptr);
// The statement of that comparison: every pack of aListe in its order, its
// barcode cut of one leading "0", with our product (StokId) and the last
// movement of its serial up to aTarih (Id 0 and NorvikDurum -1 without one).
std::vector<TSatir> SonHareketler(kalmora::orm::ObjectManager &aManager, const std::vector<TSatir> &aListe,
                                  const QDate &aTarih);

// --- notifications -------------------------------------------------------------------

enum class TEylem { Imha, Zayiat, Deaktivasyon, SistemdenCikarma, SatisOnay, DeaktivasyonIptal };

struct TEylemMetinleri {
    QString Kod;   // ITS reason code; empty for the sale
    QString Kelime;
    QString AlinanSayi, AlinamayanSayi, AlinanDosya, AlinamayanDosya;
    QString DosyaEki; // "_OnayAlinan" or "_IptalOnayAlinan"; the refused file adds "mayan" instead of "n"
};
const TEylemMetinleri &Metinler(TEylem aEylem);
// The question asked before the action.
QString OnaySorusu(TEylem aEylem);

struct TSonucSatiri {
    QString Barkod, SeriNo;
    QString Karekod; // rebuilt from the pack
    int Code = 0;
    QString Aciklama; // empty: accepted
    bool isBildirildi = false;
};

struct TEylemSonucu {
    bool Gonderildi = false; // false: the ITS user or password is missing
    bool Durduruldu = false;
    std::vector<TSonucSatiri> Sonuclar;
    QStringList ItsInfoStr; // a line per refused pack
    int Alinan = 0, Alinamayan = 0;
    QString AlinanDosya, AlinamayanDosya; // the files written; empty when none
    QString Mesaj;
};

// Sends the packs (their copies) in requests of the client's size, the
// progress stopping between requests. Accepted is only a pack ITS answered
// itself without an error; a request that failed as a whole refuses its
// packs with its message, and the packs after it are not sent (refused,
// saying so).
// aKod, when given, is the reason sent in place of the action's own.
TEylemSonucu Gonder(IItsIslemleriService &aIts, TEylem aEylem, const std::vector<TSatir> &aSatirlar,
                    IProgress *aIlerleme = nullptr, const QString &aKod = {});
// Marks the rows of aListe whose Barkod and SeriNo ITS accepted; returns how many.
int Isaretle(std::vector<TSatir> &aListe, const TEylemSonucu &aSonuc);
// "<base>_YYYYMMDD_HHMMSS".
QString SonucTabani(const QString &aDosyaTabani, const QDateTime &aSimdi = QDateTime::currentDateTime());
// Writes the accepted and the refused packs (columns Karekod, Aciklama) into
// aKlasor as "<base><suffix>.xlsx", each only when it has rows, and makes the
// closing message, which names only the files written (a file that cannot
// be written is named with its error instead).
void SonuclariYaz(TEylemSonucu &aSonuc, TEylem aEylem, const QString &aKlasor, const QString &aTaban);

// The result codes of a status query by which ITS reports a pack sold or
// otherwise gone: it needs no deactivation.
bool GitmisKodu(int aKod);

struct TDurumSonucu {
    bool Gonderildi = false;
    bool Durduruldu = false;
    QString Hata;   // the failure of a request as a whole; the queries stop there
    int Istek = 0;  // requests sent
    struct TPaket {
        QString Barkod, SeriNo, Aciklama;
        int Kod = 0;
    };
    std::vector<TPaket> Paketler; // the packs ITS answered
};
// Asks ITS the state of the packs, a request of the client's size at a
// time, the progress stopping between requests.
TDurumSonucu DurumSorgula(IItsIslemleriService &aIts, const std::vector<TSatir> &aSatirlar, IProgress *aIlerleme = nullptr);
// Writes each answer's text into the rows with its Barkod and SeriNo; with
// aGidenleriIsaretle those ITS reports gone are marked too. Returns the marks.
int DurumlariUygula(std::vector<TSatir> &aListe, const TDurumSonucu &aSonuc, bool aGidenleriIsaretle);

// --- the cancel list -----------------------------------------------------------------

// A scanned text cut to the code; a row when it yields a barcode and a serial.
bool KarekodSatiri(const QString &aMetin, TSatir &aSatir);
// A text file (".txt", any case; a line that does not parse is skipped) or a
// spreadsheet (column A from row 2; a cell that does not parse gives an
// empty row) of data-matrix codes.
std::vector<TSatir> IptalListesiOku(const QString &aDosya, IProgress *aIlerleme = nullptr);
// The names of our products by barcode, for the barcodes given (one statement).
QHash<QString, QString> UrunAdlari(kalmora::orm::ObjectManager &aManager, const QStringList &aBarkodlar);

// --- files ---------------------------------------------------------------------------

// A sheet of text cells: the captions in bold on the first row, then the
// rows; written under a temporary name and put in place whole. Raises when
// it cannot be written.
void XlsxYaz(const QString &aDosya, const QStringList &aBasliklar, const std::vector<QStringList> &aSatirlar);

// Drug-tracking clients for a worker thread (their settings read on that
// thread's own connection), installed by the wiring.
inline THook<TakipIstemcileri::TItsFactory> ArkaPlanIstemcisi;
// That factory, else the registered client of the stock documents; taken on
// the window's thread, called in the worker.
TakipIstemcileri::TItsFactory IstemciFabrikasi();

} // namespace StokAffi
