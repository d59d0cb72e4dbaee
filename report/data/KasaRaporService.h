#pragma once

// The cash-desk report "Kasa Raporu": the period totals of retail sales,
// prescriptions, collections, payments, credit sales and returns, the
// summary and the day table built from them, and the detail lists behind
// the report's tabs. Read only; every value bound. A period counts by
// calendar day, both ends inclusive; an invalid (zero) date leaves its end
// open. Totals are rounded to 2 decimals in the database, 0 without rows.

#include "common/ApplicationConsts.h"
#include "report/data/RaporSorgu.h"
#include "db/SeriBilgileriRaporu.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

namespace kalmora::orm {
class ObjectManager;
}

// The summary of a period: the totals of the report's first tab.
struct TOzetBilgiDto {
    double PerakendeBrutToplam = 0;
    double PerakendeIskontoToplam = 0;
    double PerakendeKrediliSatisToplam = 0;
    double PerakendeNakitTahsilatToplam = 0;
    double PerakendeVeresiyeToplam = 0;
    double ReceteBrutToplam = 0;
    double ReceteNakitTahsilatToplam = 0;
    double ReceteVeresiyeToplam = 0;
    double ReceteIskontoToplam = 0;
    double ReceteKrediliTahsilatToplam = 0;
    double KurumKarsiladigiToplam = 0;
    double NakitReceteToplam = 0;
    double HastadanAlinanToplam = 0;
    double MuayeneUcretiToplam = 0;
    double SatisIadeToplam = 0;
    double KrediKartiOdemeToplam = 0;
    double KrediKartiTahsilatToplam = 0;
    double NakitTahsilatToplam = 0;
    double NakitOdemeToplam = 0;
    double CariHareketKrediKartiTahsilatToplam = 0;
    double CariHareketNakitTahsilatToplam = 0;
    // The other figures the tab shows.
    double VeresiyeToplam = 0;
    double PerakendeNetSatisToplam = 0;
    int PerakendeToplamSatisSayisi = 0;
    int ToplamReceteSayisi = 0;
    int ToplamNakitReceteSayisi = 0;
    // Cash collections less cash payments; prescription plus retail discounts.
    double KasaMevcut = 0;
    double IskontoToplam = 0;
};

// One day of the day table.
struct TDetayBilgiDto {
    QDate IslemTarihi;
    double PerakendeToplam = 0;
    double RecBrutToplam = 0;
    double HastadanAlinan = 0;
    double MuayeneUcreti = 0;
    double NakitTahsilat = 0;
    double NakitOdeme = 0;
    double KrediliSatis = 0;
    double VeresiyeSatis = 0;
    double IskontoToplam = 0;
    double SatisIade = 0;
};

// The day table: the days that have a figure, and the period's cash
// balance (cash collections less cash payments of those days).
struct TDetayBilgiListesi {
    QList<TDetayBilgiDto> Gunler;
    double KasaMevcudu = 0;
};

// One row of the credit-sales list.
struct TKasaVeresiyeRapor {
    QDateTime Tarih;
    QString Aciklama;
    double Tutar = 0;
    int CariId = 0;
    int CariGrubuId = 0;
    QString Kullanici;
};

class TKasaRaporService {
public:
    // Own object manager, or the caller's (never freed here).
    TKasaRaporService();
    explicit TKasaRaporService(kalmora::orm::ObjectManager &aManager);
    ~TKasaRaporService();

    double GetPerakendeBrutSatisToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetPerakendeIskontoToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetPerakendeNetSatisToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    int GetPerakendeToplamSatisSayisi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetPerakendeVeresiyeToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetPerakendeKrediliSatisToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetPerakendeNakitTahsilatToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetReceteKrediliSatisToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetReceteNakitTahsilatToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    // What patients still owe on prescriptions: the pharmacy's share less
    // the discount and the collections.
    double GetReceteVeresiyeToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetReceteIskontoToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    int GetToplamReceteSayisi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    int GetToplamNakitReceteSayisi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetNakitReceteToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetReceteKurumKarsiladigiToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetReceteBrutToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetMuayeneUcretiToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    // aIsFromCariHareket: only collections entered on the account itself.
    double GetNakitTahsilatToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih, bool aIsFromCariHareket);
    double GetNakitOdemeToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetKrediKartiTahsilatToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                       bool aIsFromCariHareket);
    double GetKrediKartiOdemeToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetSatisIadeToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetHastadanAlinanToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    double GetVeresiyeToplam(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

    // Every figure of the summary, in one statement (one aggregate per table).
    TOzetBilgiDto GetOzetBilgi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    static TRaporSorgu OzetBilgiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    // The days of the period that have a figure, ascending; a start after
    // the end gives no rows.
    TDetayBilgiListesi GetDetayBilgiListesi(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    static TRaporSorgu DetayBilgiSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

    // The rows of a tab (TKasaRaporListeTipi 1, 2, 3, 4, 7, 8, 9 and 10); the others,
    // and a start after the end, raise Exception with a Turkish message.
    // Empty user or cash-register lists filter nothing.
    static TRaporSorgu GetKasaRaporSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                           const QList<int> &aKullaniciId, const QList<int> &aOkcDurumu,
                                           int aDokumTipi, bool aVeresiyeNakitTahsilati);
    TRaporVeriSeti GetKasaRapor(const QDate &aBaslangicTarih, const QDate &aBitisTarih,
                                const QList<int> &aKullaniciId, const QList<int> &aOkcDurumu, int aDokumTipi,
                                bool aVeresiyeNakitTahsilati);

    // Debit notes entered on accounts ("Devir İşlemi" included), open
    // retail sales, then open prescriptions.
    static TRaporSorgu GetKasaVeresiyeRaporSorgusu(const QDate &aBaslangicTarih, const QDate &aBitisTarih);
    QList<TKasaVeresiyeRapor> GetKasaVeresiyeRapor(const QDate &aBaslangicTarih, const QDate &aBitisTarih);

private:
    double Toplam(int aToplam, const QDate &aBaslangic, const QDate &aBitis);
    TRaporVeriSeti Oku(const TRaporSorgu &aSorgu);

    std::unique_ptr<kalmora::orm::ObjectManager> FOwnManager;
    kalmora::orm::ObjectManager &FManager;
};
