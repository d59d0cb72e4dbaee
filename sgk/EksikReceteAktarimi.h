#pragma once

// The missing-prescription transfer's rules, apart from the browser that
// shows the Medula pages: the periods and days asked, the reading of the
// list pages with the next step to take, the QR-code path's states and the
// report of the run. Plain functions and values over the page snapshot; the
// window performs the steps they answer.

#include "prescription/ReceteDto.h"
#include "stock/StokTanimla.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

struct TSayfaGoruntusu;
class TReceteService;

// One row of the scanned Medula list.
struct TEksikReceteDto {
    int ID = 0;
    QString IslemNo;
    QDateTime ReceteTarihi;
    QDateTime SonIslemTarihi;
    QString HastaAdi;
    QString HastaSoyadi;
    QString HastaIsmi;
    QString Karekod;
    bool Aktarilmis = false;
};

namespace EksikRecete {

// "2024 Şubat": from the current year down to 2010, December to January.
QStringList Donemler(const QDate &aBugun);
// The parts of a period text; 0 when it does not read.
int DonemYili(const QString &aDonem);
int DonemAyi(const QString &aDonem);
// The month's last day (29 for February 2024); 0 for a period that does not read.
int AyinSonGunu(const QString &aDonem);
// "yyyyMM01"; empty when the period does not read.
QString DonemBaslangici(const QString &aDonem);
// The day of the period as dd.MM.yyyy, the day kept within the month.
QString DonemGunTarihi(const QString &aDonem, int aGun);
QDate DonemGunu(const QString &aDonem, int aGun);
// The last day proposed for "Dönemsel": today in the current month, else
// the month's last day.
int OnerilenSonGun(const QString &aDonem, const QDate &aBugun);
// Before a scan: empty when the days can be asked, else the Turkish
// message (a day after today, a later month or year, a first day after the
// last). aSonGun is kept within the month first.
QString AralikHatasi(const QString &aDonem, int aIlkGun, int &aSonGun, const QDate &aBugun);

// The prescription shown on a Medula page: its header (SGKTools), the drug
// table (the first table with "Barkod" at column 1 of row 0), the
// magistral table (the second such) and the diagnoses ("Tanılar").
TReceteDto ReceteSayfasiniOku(const TSayfaGoruntusu &aSayfa);
// The drug lines of table aTablo (none below 0): rows without a barcode
// skipped; "Raporlu" when a line has a report code.
void IlacTablosunuOku(const TSayfaGoruntusu &aSayfa, int aTablo, TReceteDto &aRecete);
// The numbers of aIslemNolar that a prescription of the database has, in
// one query (each number bound); for the scan's look-ups.
QSet<QString> AktarilanIslemNolari(const QStringList &aIslemNolar);
// The serials of one prescription (all of them for an empty number).
QList<TReceteSeriNoItemDto> ReceteninSerileri(const QList<TReceteSeriNoItemDto> &aTumu, const QString &aIslemNo);
// The QR-code page's text area, one data-matrix text a line; lines without
// a barcode and a serial number are skipped.
QList<TReceteSeriNoItemDto> KarekodAlanindanSerileriAl(const QString &aMetin, bool aITSBildirim);

// Whether the page's source holds aMetin as quoted or with its character
// references read (a browser's serialised page has them read).
bool SayfadaVar(const QString &aKaynak, const QString &aMetin);

inline const QString PagerOneki = QStringLiteral("form1:tableExReceteList:web1__pagerWeb__");

} // namespace EksikRecete

// What the scan does after a list page was read.
struct TTaramaAdimi {
    enum TTur {
        SayfayaGit,   // click the element Id (a pager link)
        GunuSorgula,  // fill "form1:menu3" with Gun, click the second "Sorgula"
        Bitti,        // the scan is over; Durum is the status line
    };
    TTur Tur = Bitti;
    QString Id;
    int Gun = 0;
    QString Durum;
};

// The scan of the list pages of a range of days. Pager links are found by
// their exact id (so "…pagerWeb__10" is never taken for page 1) and
// followed until a page has no next one; each page's 20 numbers are looked
// up in one call.
class TEksikReceteTaramasi {
public:
    TEksikReceteTaramasi(int aIlkGun, int aSonGun);

    // The numbers of aIslemNolar that are in the database.
    std::function<QSet<QString>(const QStringList &aIslemNolar)> Aktarilanlar;

    // A list page of the day Gun has loaded (page SayfaNo).
    TTaramaAdimi SayfaOku(const TSayfaGoruntusu &aSayfa);

    QList<TEksikReceteDto> Liste;
    int RecCount = 0;
    int ARecCount = 0;
    int Gun = 0;
    int TopGun = 0;
    int SayfaNo = 0;
    // The status line the last page read left.
    QString Durum;

private:
    bool FIlkSayfayaDonuluyor = false;
};

// The Medula QR-code path of one prescription (states 0 to 4).
struct TKarekodAdimi {
    int Durum = 0;
    QString Tikla;            // the value of the button to click; empty: none
    bool SerileriOku = false; // read the text area into the run's serials
    bool Kaydet = false;      // save the prescription with the serials read
    bool SonrakiSatir = false;
    bool KKOnayAl = false;
    bool Islendi = false;     // false: the page is none of the path's
};

namespace EksikRecete {
// The prescription page while the state is 0.
TKarekodAdimi KarekodBaslat(const QString &aKaynak);
// The pages that follow, in the path's order.
TKarekodAdimi KarekodSonraki(int aDurum, bool aKKOnayAl, const QString &aKaynak);
} // namespace EksikRecete

// The run's report: a line per prescription transferred, and a line per
// failure with its reason, counted.
class TEksikReceteRaporu {
public:
    // Number, two blanks, names padded or cut to 18, the dispensing date, the note.
    static QString Satir(const QString &aIslemNo, const QString &aAdi, const QString &aSoyadi, const QDate &aAlisTarihi,
                         const QString &aNot);
    void Ekle(const QString &aIslemNo, const QString &aAdi, const QString &aSoyadi, const QDate &aAlisTarihi,
              bool aSeriVar);
    void HataEkle(const QString &aIslemNo, const QString &aAdi, const QString &aSoyadi, const QString &aNeden);
    void Temizle();

    const QStringList &Satirlar() const { return FSatirlar; }
    int HataSayisi() const { return FHata; }
    bool Bos() const { return FSatirlar.isEmpty(); }

    // Writes "AktarilanEksikRecete.Txt" into aKlasor (replacing it, CR LF
    // line ends) and returns its path; raises with a Turkish message.
    QString Yaz(const QString &aKlasor) const;
    // The message after writing, with the file's real path and the failures.
    QString Mesaj(const QString &aDosya) const;

    static inline const QString DosyaAdi = QStringLiteral("AktarilanEksikRecete.Txt");
    static inline const QString SeriYokNotu = QStringLiteral("KAREKOD BİLGİSİNE ULAŞILAMADI!");

private:
    QStringList FSatirlar;
    int FHata = 0;
};

namespace EksikRecete {
// One prescription read from Medula saved with the run's downloaded
// serials: the record, then its own serials with the QR-code finish, and
// its report line. A failed save or a serial that could not be booked goes
// into the report with its reason (counted); the run goes on. True when
// the prescription was saved.
bool ServisSerileriyleKaydet(TReceteService &aServis, TReceteDto &aDto, const QList<TReceteSeriNoItemDto> &aTumSeriler,
                             TEksikReceteRaporu &aRapor, const TStokTanimla &aStokTanimla = {});
} // namespace EksikRecete
