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
