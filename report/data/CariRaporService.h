#pragma once

#include "data/RaporDto.h"
#include "db/SeriBilgileriRaporu.h"
#include "report/data/RaporSorgu.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

namespace kalmora::orm {
class ObjectManager;
}

// Who is asked for by the product campaign list: the period of the sale
// (an invalid date leaves its end open), the product and card ranges by id
// (texts, empty = open; a bound is the name of the product or card it
// names), the ticked manufacturers and product groups (empty = all) and the
// patient ids of a caller ("12,15,"; when given, the card range and the
// period do not apply).
struct TUrunKampanyaFiltresi {
    QDate BaslangicTarihi;
    QDate BitisTarihi;
    QString BaslangicStok;
    QString BitisStok;
    QString BaslangicCariId;
    QString BitisCariId;
    QList<int> Firma;
    QList<int> UrunGrubu;
    QString InitialHastaIdList;
};

// The account reports' queries: the account report screens, the account
// movement window's print, the product campaign, message and label screens.
// Read only; every caller value bound.
class TCariRaporService {
public:
    // Own object manager, or the caller's (never freed here).
    TCariRaporService();
    explicit TCariRaporService(kalmora::orm::ObjectManager &aManager);
    ~TCariRaporService();

    // The product lines behind the card's debit notes dated in the range
    // (an invalid date leaves that end open), one row per line; lines of
    // unnamed products are left out. No order.
    std::vector<TCariHareketIslemleriStokListesiDto> GetStokListesiByCariId(int aCariId,
                                                                           const QDateTime &aBaslangicTarih,
                                                                           const QDateTime &aBitisTarih) const;

    // The buyers of the products on retail and prescription sales, each
    // once, ordered by title. Rows: HesapUnvani, Telefon (the card's mobile
    // number), Telefon1 (a patient's second mobile number), HiddenCariId,
    // HiddenCariGrubuId.
    static TRaporSorgu GetUrunKampanyaListesiSorgusu(const TUrunKampanyaFiltresi &aFiltre);
    TRaporVeriSeti GetUrunKampanyaListesi(const TUrunKampanyaFiltresi &aFiltre);
    // "12,15," → 12, 15; whatever is not a whole number is left out.
    static QList<int> IdListesi(const QString &aMetin);

    // The bulk message's recipients: accounts, patients, institutions and
    // doctors (in this order, each by title) whose title lies between those
    // of the two cards named (texts of ids; a bound must also be of the same
    // kind as its card; one that names no card is open), of the kinds listed
    // in aHesapTipi (TCariSecimGrubu values joined by commas, empty = all).
    // A set date (valid) keeps accounts and patients whose date falls on its
    // day and month in any year, and then no institution or doctor.
    static TRaporSorgu GetGenelMesajGonderimListesiSorgusu(const QString &aBaslangicCariId,
                                                          const QString &aBitisCariId, const QDate &aDogumTarihi,
                                                          const QDate &aEvlilikTarihi, const QDate &aOzelTarih,
                                                          const QString &aHesapTipi);
    QList<TGenelMesajGonderimDto> GetGenelMesajGonderimListesi(const QString &aBaslangicCariId,
                                                              const QString &aBitisCariId,
                                                              const QDate &aDogumTarihi, const QDate &aEvlilikTarihi,
                                                              const QDate &aOzelTarih, const QString &aHesapTipi);

    // Balances of the cards, through the balance screen's table function
    // (one rule for both): the card range by ids, kind (TCariSecimGrubu),
    // status and credit-sale kinds (TDurumTipi, TCariRaporVeresiyeTipi),
    // balance kind (TCariRaporBakiyeTipi); the limits bound the signed
    // balance; numbers typed "12,5" or "12.5" (anything else raises
    // Exception). Rows: HiddenCariId, HiddenCariGrubuId, HesapUnvani,
    // HesapTipi, Telefon, Alacak, Borc, Bakiye, BakiyeTipi.
    static TRaporSorgu GetCariSonDurumListesiSorgusu(const QString &baslangicCariId, const QString &bitisCariId,
                                                     int CariSecimGrubu, int durum, int veresiyeTipi,
                                                     int bakiyeTipi, bool bakiyeSifirOlanlariGosterme,
                                                     const QString &minLimit, const QString &maxLimit,
                                                     const QString &minKrediLimit, const QString &maxKrediLimit,
                                                     const QString &Iskonto);
    TRaporVeriSeti GetCariSonDurumListesi(const QString &baslangicCariId, const QString &bitisCariId,
                                          int CariSecimGrubu, int durum, int veresiyeTipi, int bakiyeTipi,
                                          bool bakiyeSifirOlanlariGosterme, const QString &minLimit,
                                          const QString &maxLimit, const QString &minKrediLimit,
                                          const QString &maxKrediLimit, const QString &Iskonto);

    // Account movements: listeTipi 1 one row per card (sums), 0 one row per
    // movement. islemVadeTarih 0 bounds the operation date, 1 the due date;
    // with vadesiOlmayanlarGorunsun a movement without due date is bounded
    // by its operation date instead.
    static TRaporSorgu GetCariHareketListesiSorgusu(const QDate &baslangicTarih, const QDate &bitisTarih,
                                                    const QString &baslangicCariId, const QString &bitisCariId,
                                                    int CariSecimGrubu, int durum, int islemVadeTarih,
                                                    int siralamaTipi, int acikKapali, int islemSekli, int islemTipi,
                                                    int listeTipi, bool vadesiOlmayanlarGorunsun, int bankaPosNo);
    TRaporVeriSeti GetCariHareketListesi(const QDate &baslangicTarih, const QDate &bitisTarih,
                                         const QString &baslangicCariId, const QString &bitisCariId,
                                         int CariSecimGrubu, int durum, int islemVadeTarih, int siralamaTipi,
                                         int acikKapali, int islemSekli, int islemTipi, int listeTipi,
                                         bool vadesiOlmayanlarGorunsun, int bankaPosNo);

    // Cards without a movement in the period (an open end bounds nothing).
    static TRaporSorgu GetHareketGormeyenlerListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                           const QString &baslangicCariId,
                                                           const QString &bitisCariId, int CariSecimGrubu,
                                                           int durum, int bakiyeTipi);
    TRaporVeriSeti GetHareketGormeyenlerListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                const QString &baslangicCariId, const QString &bitisCariId,
                                                int CariSecimGrubu, int durum, int bakiyeTipi);

    // The user audit: log entries, then document lines and free-standing
    // account movements as creations. Places are stock-document kinds; an
    // account movement's log entry is the place 0 ("Cari Hareket İşlemleri").
    static TRaporSorgu GetKullaniciTakipListesiSorgusu(const QDate &abaslangicTarihi, const QDate &abitisTarihi,
                                                       const QList<int> &akullanici, const QList<int> &aislemYeri,
                                                       const QList<int> &aislemTipi);
    QList<TUserLogDto> GetKullaniciTakipListesi(const QDate &abaslangicTarihi, const QDate &abitisTarihi,
                                                const QList<int> &akullanici, const QList<int> &aislemYeri,
                                                const QList<int> &aislemTipi);

    // The due-date rows of the listed documents, each document once
    // however often it is listed, by document and date.
    QList<TRaporFaturaVadeDto> GetFaturaVadeleri(const QList<int> &aFisIdler) const;

    // Issued invoices: purchase returns, person and institution invoices (in
    // this order, as aFaturaTipi picks: TKesilenFaturalarFaturaTipi), by
    // date, the card's title between two texts and its status. The payment
    // kind restricts nothing (no rule says what a paid institution invoice is).
    static TRaporSorgu GetKesilenFaturaListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                      const QString &aBaslangicCari, const QString &aBitisCari,
                                                      int aFaturaTipi, int aOdemeTuru, int aDurum);
    QList<TCariRaporKesilenFaturaDto> GetKesilenFaturaListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                             const QString &aBaslangicCari,
                                                             const QString &aBitisCari, int aFaturaTipi,
                                                             int aOdemeTuru, int aDurum);

    // Purchase invoices: aListeTipi 2 one row per due date, otherwise one per
    // invoice with the bases and VAT of each rate of aKdvOranlari above 0.
    // aTarihTuru 3 (by due date) is refused with the invoice list.
    static TRaporSorgu GetGelenFaturaListesiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                                    const QString &aBaslangicDepo, const QString &aBitisDepo,
                                                    int aListeTipi, int aOdemeTuru, int aTarihTuru, int aDurum,
                                                    const QList<double> &aKdvOranlari);
    // The pharmacy parameters' seven rates.
    TRaporVeriSeti GetGelenFaturaListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                         const QString &aBaslangicDepo, const QString &aBitisDepo, int aListeTipi,
                                         int aOdemeTuru, int aTarihTuru, int aDurum, bool aVadelerGorunsun);

    // The address labels: every account (0), institution (1) or doctor (2,
    // first name and surname), ordered by the title; any other kind as 0.
    // Rows: HiddenCariGrubuId, HiddenCariId, HesapUnvani, Telefon1,
    // Telefon2, Adres, Postakodu, Il, Ilce.
    static TRaporSorgu GetEtiketBasimListesiSorgusu(int aEtiketTipi);
    TRaporVeriSeti GetEtiketBasimListesi(int aEtiketTipi);

private:
    TRaporVeriSeti Oku(const TRaporSorgu &aSorgu) const;

    std::unique_ptr<kalmora::orm::ObjectManager> FOwnManager;
    kalmora::orm::ObjectManager &FManager;
};
