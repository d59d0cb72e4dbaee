#pragma once

// The arithmetic every stock document shares: a line's net price, amount,
// VAT and discounts from its gross price, margin, VAT rate, discount chain
// and free goods; the document's totals over its lines; and the price rules
// the documents use (institution price, equivalent price, sale price of a
// purchase, profit of a price). The stock-voucher service calls it; it needs
// no database except where it asks the product service.

#include "common/ApplicationConsts.h"
#include "stock/StokHareketiDto.h"

#include <QDateTime>
#include <functional>

class TStok;
class TStokFis;
class TStokHareket;
class TStokService;

class TStokFisHesaplama {
public:
    // Fills the line's Fiyat (rounded to 2 decimals), Tutar, KdvMatrahi,
    // KdvTutari, SatirIskontoToplam and the derived discount fields. A line
    // without quantity is computed as one unit. aMalFazlasiKdvAlinsin: the
    // wholesaler charges VAT on free goods. aTutarMudahaleEdilsin: the typed
    // Tutar and KdvTutari stay and drive the prices.
    static void SatirHesapla(TStokHareketiDto &aDto, bool aMalFazlasiKdvAlinsin, bool aTutarMudahaleEdilsin);

    // The product kind of a movement row; by default the row's product's.
    using TStokTipiOf = std::function<TStokTipi(const TStokHareket &)>;
    // Recomputes every movement row of the document in list order and sets
    // IskontoToplam, KdvToplam and Toplam. Does nothing while the document's
    // FisHesaplansin is off.
    static void FisiHesapla(TStokFis &aFis, const TStokTipiOf &aStokTipiOf = {});
    // The document's card is an account whose free goods carry VAT.
    static bool MalFazlasiKdvAlinsin(const TStokFis &aFis);

    // The line record of a movement row, as the computation reads it.
    static TStokHareketiDto ToDto(const TStokHareket &aHareket, TStokTipi aStokTipi);

    // The price after the institution discount, the discount rounded to 2 decimals.
    static double KurumFiyatHesapla(double aFiyat, double aIskontoOrani);
    // The equivalent-based institution price, rounded to 4 decimals.
    static double StokEsdegerHesapla(TStok *aStok, double aStokFiyat, double aKurumIndirimOrani);
    // The amount the institution covers, by the cheapest equivalent on the day.
    static double EnUcuzEsdegereGoreKKarsiladigi(TStokService &aStokService, TStok *aStok, const QDateTime &ATarih,
                                                 double aKurumIndirimOrani);
    // Profit rate and amount of a sale price, by the price bands, rounded.
    static void GetKarOraniForFiyat(TStokService &aStokService, TStokTipi IlacTipi, double Tutar, double DefKar,
                                    double KDVOrani, double &KarOrani, double &KarTutari);
    // The sale price a purchase line gives its product: a drug's public
    // price, or a non-drug's cost with margin, VAT and its group's profit
    // rate (no profit when it has no group); 0 for a product of no kind.
    static double SatisFiyatiHesapla(const TStokHareket &aStokHareket);

private:
    // The unit price after the line discounts.
    static double IskontolariUygula(TStokHareketiDto &aDto, double x);
};
