/*
 * Works out lines and totals without keeping state of its own. FisiHesapla turns each movement row
 * into a line record with ToDto, runs SatirHesapla on it, writes the prices and amounts back to
 * the row and sums them for the document. SatirHesapla builds a unit price with VAT, lets
 * IskontolariUygula lower it and only then splits off the VAT, so discounts act on a price that
 * includes VAT.
 */
#include "StokFisHesaplama.h"

#include "common/ToolsNumbers.h"
#include "data/Cari.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "stock/IskontoAlanlari.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokService.h"

namespace {

// Prices of non-drug products include VAT only on retail sales and wastage.
bool IlacDisiFiyatKdvDahil(TStokFisTipi aFisTipi)
{
    return aFisTipi == sftPerakendeSatis || aFisTipi == sftZayiat;
}

} // namespace

double TStokFisHesaplama::IskontolariUygula(TStokHareketiDto &aDto, double x)
{
    if (aDto.FisTipi == sftPerakendeSatis) {
        // Retail discounts are typed as amounts for the whole line.
        for (int n = 1; n <= 15; ++n) {
            if (aDto.IskontoTutar(n) <= 0)
                continue;
            // The amount is for the whole line while x is per unit: 10 on 2 units takes 5 from
            // each. The rate is taken before x drops, against the price the earlier discounts
            // left.
            const double per = aDto.IskontoTutar(n) / aDto.Miktar;
            aDto.Iskonto(n) = Tools::CalculateTotalPercent(per, x);
            x -= per;
        }
        return x;
    }
    // Elsewhere they are rates, each on the price left by the ones before;
    // only the first ten apply.
    for (int n = 1; n <= 10; ++n) {
        if (aDto.Iskonto(n) <= 0)
            continue;
        // The amount stored here is per unit, not per line: 10 and 5 percent on 100 store 10 and
        // 4.5 and leave 85.5.
        aDto.IskontoTutar(n) = Tools::Percent(x, aDto.Iskonto(n));
        x -= aDto.IskontoTutar(n);
    }
    return x;
}

void TStokFisHesaplama::SatirHesapla(TStokHareketiDto &aDto, bool aMalFazlasiKdvAlinsin, bool aTutarMudahaleEdilsin)
{
    // An empty quantity is one unit; a line of free goods only is not
    // charged a unit it did not buy.
    if (aDto.Miktar == 0 && aDto.MalFazlasi == 0)
        aDto.Miktar = 1;
    const double q = aDto.Miktar;
    const double f = aDto.MalFazlasi;
    const double u = q + f;

    // These documents charge the free goods too and split off no VAT; only Tutar is set, the other
    // amounts stay as they came in.
    if (aDto.FisTipi == sftSatisIade || aDto.FisTipi == sftTakas || aDto.FisTipi == sftBorcIlac) {
        aDto.Tutar = aDto.BrutFiyat * u;
        return;
    }

    // Becomes the unit price with VAT before discounts. A non-drug at 100 with 10 percent VAT
    // gives 110 on a purchase and stays 100 on a retail sale.
    double a = 0;
    if (aDto.StokTipi == stIlac)
        a = Tools::DecreasePercent(aDto.BrutFiyat, aDto.EczaciKari);
    else if (aDto.StokTipi == stIlacDisi)
        a = IlacDisiFiyatKdvDahil(aDto.FisTipi) ? aDto.BrutFiyat : Tools::IncreasePercent(aDto.BrutFiyat, aDto.KdvOrani);
    else
        return;

    const double c = IskontolariUygula(aDto, a);
    // d is the unit price without VAT, v the VAT inside it. With c 110 and d 100, 10 paid and 2
    // free units make a Tutar of 1100, or 1120 when the free ones carry VAT; Fiyat is then 1120 /
    // 12 = 93.33.
    const double d = Tools::SubtractPercent(c, aDto.KdvOrani);
    const double v = c - d;

    const double kdvMalFazlasi = aMalFazlasiKdvAlinsin ? v * f : 0;
    const double kdv = v * q + kdvMalFazlasi;
    const double iskonto = (a - c) * q;
    const double tutar = c * q + kdvMalFazlasi;

    if (!aTutarMudahaleEdilsin) {
        aDto.Tutar = tutar;
        aDto.Fiyat = Tools::RoundDecimal(tutar / u, 2);
        aDto.SatirIskontoToplam = iskonto;
        aDto.KdvMatrahi = d * q;
        aDto.KdvTutari = kdv;
    } else {
        // The price is worked back from the typed amount and replaces the gross price as well: 100
        // over 3 units gives 33.33 for both.
        aDto.Fiyat = Tools::RoundDecimal(aDto.Tutar / u, 2);
        aDto.BrutFiyat = aDto.Fiyat;
        aDto.SatirIskontoToplam = iskonto;
        aDto.KdvMatrahi = aDto.Tutar - aDto.KdvTutari;
    }
}

TStokHareketiDto TStokFisHesaplama::ToDto(const TStokHareket &aHareket, TStokTipi aStokTipi)
{
    TStokHareketiDto dto;
    dto.FisTipi = aHareket.FisTipi();
    dto.HareketTipi = aHareket.HareketTipi();
    dto.StokId = aHareket.Stok() ? aHareket.Stok()->Id() : 0;
    dto.StokTipi = aStokTipi;
    dto.Miktar = aHareket.Miktar();
    dto.MalFazlasi = aHareket.MalFazlasi();
    dto.Fiyat = aHareket.Fiyat();
    dto.BrutFiyat = aHareket.BrutFiyat();
    dto.DepocuFiyat = aHareket.DepocuFiyat();
    dto.IndirimliFiyat = aHareket.IndirimliFiyat();
    dto.KdvOrani = aHareket.KdvOrani();
    dto.EczaciKari = aHareket.EczaciKari();
    IskontolariAl(aHareket, dto);
    dto.Tutar = aHareket.Tutar();
    dto.KdvTutari = aHareket.KdvTutari();
    return dto;
}

bool TStokFisHesaplama::MalFazlasiKdvAlinsin(const TStokFis &aFis)
{
    // A document without a card, or with a card of another type, fails the cast and counts as no
    // VAT on free goods.
    const auto *cari = dynamic_cast<const TCari *>(aFis.Cari());
    return cari && cari->MalFazlasiKDVAlinsin();
}

void TStokFisHesaplama::FisiHesapla(TStokFis &aFis, const TStokTipiOf &aStokTipiOf)
{
    if (!aFis.FisHesaplansin())
        return;
    const bool malFazlasiKdv = MalFazlasiKdvAlinsin(aFis);
    double toplamTutar = 0;
    double toplamKdv = 0;
    double toplamIskonto = 0;
    for (TStokHareket *hareket : aFis.StokHareketleri().Items()) {
        const TStokTipi stokTipi = aStokTipiOf ? aStokTipiOf(*hareket)
                                               : (hareket->Stok() ? hareket->Stok()->StokTipi() : stHepsi);
        TStokHareketiDto dto = ToDto(*hareket, stokTipi);
        SatirHesapla(dto, malFazlasiKdv, aFis.TutarMudahaleEdilsin());
        toplamTutar += dto.Tutar;
        toplamKdv += dto.KdvTutari;
        toplamIskonto += dto.SatirIskontoToplam;
        // Only these five fields return to the row; a quantity defaulted to 1 and the derived
        // discount fields stay in the record.
        hareket->SetFiyat(dto.Fiyat);
        hareket->SetBrutFiyat(dto.BrutFiyat);
        hareket->SetTutar(dto.Tutar);
        hareket->SetKdvMatrahi(dto.KdvMatrahi);
        hareket->SetKdvTutari(dto.KdvTutari);
    }
    // Document discounts lower the total, not the VAT.
    const double fisIskonto = aFis.IskontoTutar1() + aFis.IskontoTutar2();
    // Applied in full or not at all: a total of 110 with 10 VAT and a discount of 15 becomes 95,
    // with the VAT still 10.
    if (fisIskonto > 0 && toplamTutar - toplamKdv > 0) {
        toplamIskonto += fisIskonto;
        toplamTutar -= fisIskonto;
    }
    aFis.SetIskontoToplam(toplamIskonto);
    aFis.SetKdvToplam(toplamKdv);
    aFis.SetToplam(toplamTutar + aFis.Yuvarlama());
}

double TStokFisHesaplama::KurumFiyatHesapla(double aFiyat, double aIskontoOrani)
{
    // The discount is rounded, not the result: 7 percent of 10.55 is 0.7385, taken as 0.74, which
    // leaves 9.81.
    return aFiyat - Tools::NorvikRound(Tools::RoundDecimal(aFiyat * aIskontoOrani / 100, 2), 2, ytNormal);
}

double TStokFisHesaplama::StokEsdegerHesapla(TStok *aStok, double aStokFiyat, double aKurumIndirimOrani)
{
    return Tools::NorvikRound(TStokService::StokEsdegerHesapla(aStok, aStokFiyat, aKurumIndirimOrani), 4, ytNormal);
}

double TStokFisHesaplama::EnUcuzEsdegereGoreKKarsiladigi(TStokService &aStokService, TStok *aStok,
                                                         const QDateTime &ATarih, double aKurumIndirimOrani)
{
    return aStokService.EnUcuzEsdegereGoreKKarsiladigiHesapla(
        aStokService.EnUcuzEsdegerGetir(aStok, ATarih, aKurumIndirimOrani));
}

void TStokFisHesaplama::GetKarOraniForFiyat(TStokService &aStokService, TStokTipi IlacTipi, double Tutar,
                                            double DefKar, double KDVOrani, double &KarOrani, double &KarTutari)
{
    aStokService.GetKarOraniForFiyat(IlacTipi, Tutar, DefKar, KDVOrani, KarOrani, KarTutari, true, nullptr);
}

double TStokFisHesaplama::SatisFiyatiHesapla(const TStokHareket &aStokHareket)
{
    const TStok *stok = aStokHareket.Stok();
    const TStokTipi stokTipi = stok ? stok->StokTipi() : stHepsi;
    if (stokTipi == stIlac)
        return aStokHareket.BrutFiyat();
    if (stokTipi != stIlacDisi)
        return 0;
    // stok cannot be null here, since a row without a product has left above with 0. Gross 100,
    // margin 20, VAT 10 and group profit 5 give 120, 132 and 138.6.
    const TStokUrunGrubu *grup = stok->UrunGrubu();
    const double karOrani = grup ? grup->KarOrani() : 0;
    return Tools::IncreasePercent(
        Tools::IncreasePercent(Tools::IncreasePercent(aStokHareket.BrutFiyat(), aStokHareket.EczaciKari()),
                               aStokHareket.KdvOrani()),
        karOrani);
}
