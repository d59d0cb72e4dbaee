// The line and document arithmetic of stock documents: net price, amount,
// VAT and discounts of a line; free goods with and without VAT; typed
// amounts; the totals of a 20-line purchase invoice with document discounts
// and rounding. Expected values are worked out by hand.

#include "common/ApplicationConsts.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokFisHesaplama.h"

#include <QtTest>
#include <cmath>
#include <memory>
#include <vector>

// QTest::addColumn and QFETCH carry values in a QVariant, so the line DTO has to be declared as a
// metatype, at global scope and before its first use in the data functions.
Q_DECLARE_METATYPE(TStokHareketiDto)

namespace {

// The tolerance is absolute, since expected values such as 160 / 1.1 have no exact binary form. A
// NaN on either side makes the comparison false, so it shows up as a failure.
bool yakin(double a, double b)
{
    return std::fabs(a - b) < 1e-9;
}

// Works only where the two DTOs are called got and want. QFAIL returns from the enclosing
// function, so the first differing field ends the comparison. #ALAN puts the field's name in the
// message, and 17 significant digits are enough to tell any two doubles apart.
#define ALAN_KARSILASTIR(ALAN)                                                                                        \
    if (!yakin(got.ALAN, want.ALAN))                                                                                   \
        QFAIL(qPrintable(QStringLiteral(#ALAN ": %1, beklenen %2").arg(got.ALAN, 0, 'g', 17).arg(want.ALAN, 0, 'g', 17)));

// Compares the quantities, prices, totals and the 15 discount pairs, but not the document type,
// product kind, margin or VAT rate. A failure here leaves only this helper; the calling test
// function goes on, although the failure is recorded.
void karsilastir(const TStokHareketiDto &got, const TStokHareketiDto &want)
{
    ALAN_KARSILASTIR(Miktar)
    ALAN_KARSILASTIR(MalFazlasi)
    ALAN_KARSILASTIR(Fiyat)
    ALAN_KARSILASTIR(BrutFiyat)
    ALAN_KARSILASTIR(Tutar)
    ALAN_KARSILASTIR(KdvMatrahi)
    ALAN_KARSILASTIR(KdvTutari)
    ALAN_KARSILASTIR(SatirIskontoToplam)
    for (int n = 1; n <= 15; ++n) {
        // Rate and amount of a slot are checked together, because one is derived from the other: a
        // purchase starts from the rate, a retail sale from the amount. Slots count from 1.
        if (!yakin(got.Iskonto(n), want.Iskonto(n)) || !yakin(got.IskontoTutar(n), want.IskontoTutar(n)))
            QFAIL(qPrintable(QStringLiteral("iskonto %1: %2 / %3, beklenen %4 / %5")
                                 .arg(n)
                                 .arg(got.Iskonto(n))
                                 .arg(got.IskontoTutar(n))
                                 .arg(want.Iskonto(n))
                                 .arg(want.IskontoTutar(n))));
    }
}

// Fills only the inputs of a line. Computed fields and discounts stay at the DTO's defaults, and a
// case that needs a discount sets it on the result afterwards.
TStokHareketiDto satir(TStokFisTipi fisTipi, TStokTipi stokTipi, double miktar, double malFazlasi, double brut,
                       double eczaciKari, double kdv)
{
    TStokHareketiDto d;
    d.FisTipi = fisTipi;
    d.StokTipi = stokTipi;
    d.Miktar = miktar;
    d.MalFazlasi = malFazlasi;
    d.BrutFiyat = brut;
    d.EczaciKari = eczaciKari;
    d.KdvOrani = kdv;
    return d;
}

// The computed fields of a line.
TStokHareketiDto sonuc(TStokHareketiDto d, double fiyat, double tutar, double matrah, double kdv, double iskonto)
{
    // The DTO came in by value, so the case's input is not changed. Its other fields carry over
    // into the expectation, which thereby also states that the calculation leaves them alone; a
    // case overrides those that do change, such as a quantity of 0 that becomes 1.
    d.Fiyat = fiyat;
    d.Tutar = tutar;
    d.KdvMatrahi = matrah;
    d.KdvTutari = kdv;
    d.SatirIskontoToplam = iskonto;
    return d;
}

// One line of the purchase invoice, worked out by hand: product kind,
// quantity, free goods, gross price, pharmacist's margin, VAT, discount
// rates; net price (rounded), amount, VAT base, VAT and line discounts.
struct TFaturaSatiri {
    TStokTipi StokTipi;
    // Row 2 as an example: 137.5 less the 20 % margin is 110, less 10 % is 99, and 10 units make
    // 990, of which 90 is VAT. The 2 free units add 2 × 9 = 18 VAT, giving 1008 in all and 1008 /
    // 12 = 84 a unit.
    double Miktar, MalFazlasi, BrutFiyat, EczaciKari, KdvOrani;
    // Rates in slot order, the first for SetIskonto1. A row may hold at most ten, because the
    // fixture has ten setters and indexes them without a check; slots beyond the list are not set.
    std::vector<double> Iskontolar;
    // Only the net price is rounded, to two decimals. The amount comes from unrounded figures: row
    // 5 has 173.1375 for 5 units, which gives 34.6275 and so 34.63, whereas 5 × 34.63 would be
    // 173.15.
    double Fiyat, Tutar, KdvMatrahi, KdvTutari, SatirIskontoToplam;
};

// From a wholesaler that charges VAT on free goods.
const std::vector<TFaturaSatiri> FaturaSatirlari = {
    {stIlac, 10, 0, 137.5, 20, 10, {}, 110, 1100, 1000, 100, 0},
    {stIlac, 10, 2, 137.5, 20, 10, {10}, 84, 1008, 900, 108, 110},
    {stIlac, 3, 0, 250, 12, 10, {}, 220, 660, 600, 60, 0},
    {stIlacDisi, 1, 0, 100, 0, 20, {10}, 108, 108, 90, 18, 12},
    {stIlacDisi, 4, 1, 50, 0, 1, {5, 10}, 34.63, 173.1375, 171, 2.1375, 29.29},
    {stIlac, 5, 1, 48.4, 25, 10, {3, 2, 1}, 28.99, 173.9141712, 155.28051, 18.6336612, 10.691439},
    {stIlacDisi, 12, 0, 19.9, 0, 20, {}, 23.88, 286.56, 238.8, 47.76, 0},
    {stIlacDisi, 6, 0, 75, 0, 10, {20}, 66, 396, 360, 36, 99},
    {stIlac, 20, 4, 66, 18, 10, {8}, 42.25, 1013.9136, 905.28, 108.6336, 86.592},
    {stIlacDisi, 2, 0, 12.35, 0, 1, {}, 12.47, 24.947, 24.7, 0.247, 0},
    {stIlac, 1, 0, 1040.5, 11, 10, {2.5}, 902.89, 902.893875, 820.8126136363636, 82.08126136363636, 23.151125},
    {stIlacDisi, 24, 6, 3.75, 0, 20, {15, 5}, 3.03, 90.84375, 72.675, 18.16875, 20.79},
    {stIlac, 7, 0, 89.9, 22, 10, {}, 70.12, 490.854, 446.2309090909091, 44.62309090909091, 0},
    {stIlacDisi, 3, 1, 210, 0, 10, {12.5}, 156.19, 624.75, 551.25, 73.5, 86.625},
    {stIlac, 50, 10, 15.6, 20, 10, {4}, 10.17, 609.9316363636364, 544.5818181818182, 65.34981818181818, 24.96},
    {stIlacDisi, 10, 0, 8.4, 0, 20, {100}, 0, 0, 0, 0, 100.8},
    {stIlac, 2, 0, 560, 9, 10, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 460.87, 921.7462108489735, 837.9511007717941,
     83.79511007717942, 97.45378915102647},
    {stIlacDisi, 8, 2, 27.5, 0, 1, {}, 22.28, 222.75, 220, 2.75, 0},
    {stIlac, 4, 0, 33.33, 20, 10, {7}, 24.80, 99.19008, 90.1728, 9.01728, 7.46592},
    {stIlacDisi, 5, 0, 44, 0, 20, {0, 10}, 47.52, 237.6, 198, 39.6, 26.4},
};
// The three totals are the column sums of Tutar, KdvTutari and SatirIskontoToplam above. They have
// to be worked out again whenever a row is added or changed.
const double FaturaTutarToplami = 9145.03182341261;
const double FaturaKdvToplami = 918.2970717317248;
const double FaturaSatirIskontolari = 735.2192731510264;

} // namespace

class TestStokFisHesaplama : public QObject {
    Q_OBJECT

    // A purchase invoice of the 20 lines above, its products owned here.
    struct TFaturaFixture {
        // The invoice and its lines point to this account and to the products without owning them.
        // Members are destroyed in reverse order, so the invoice, declared last, goes first; keep
        // that order.
        TCari depo;
        TStokUrunGrubu grup;
        std::vector<std::unique_ptr<TStok>> urunler;
        std::unique_ptr<TFatura> fatura;

        explicit TFaturaFixture(bool malFazlasiKdv)
        {
            // This flag on the account decides whether free goods bear VAT, so it is what
            // separates the two sets of results for the same 20 lines.
            depo.SetMalFazlasiKDVAlinsin(malFazlasiKdv);
            fatura = std::make_unique<TFatura>();
            fatura->SetCari(&depo);
            fatura->SetFisTipi(sftAlisFaturasi);
            for (const TFaturaSatiri &s : FaturaSatirlari) {
                auto urun = std::make_unique<TStok>();
                urun->SetStokTipi(s.StokTipi);
                // Add takes over the movement and returns a plain pointer to it, through which the
                // inputs are set. Computed fields are left alone here; FisiHesapla fills them
                // later.
                TStokHareket *h = fatura->StokHareketleri().Add(
                    std::make_unique<TStokHareket>(fatura.get(), urun.get(), sftAlisFaturasi, shrtGiris));
                h->SetMiktar(s.Miktar);
                h->SetMalFazlasi(s.MalFazlasi);
                h->SetBrutFiyat(s.BrutFiyat);
                h->SetEczaciKari(s.EczaciKari);
                h->SetKdvOrani(s.KdvOrani);
                // Table of member function pointers, so that the rate at index i goes to the
                // setter of slot i + 1.
                const std::vector<void (TStokHareket::*)(double)> oranlar = {
                    &TStokHareket::SetIskonto1, &TStokHareket::SetIskonto2, &TStokHareket::SetIskonto3,
                    &TStokHareket::SetIskonto4, &TStokHareket::SetIskonto5, &TStokHareket::SetIskonto6,
                    &TStokHareket::SetIskonto7, &TStokHareket::SetIskonto8, &TStokHareket::SetIskonto9,
                    &TStokHareket::SetIskonto10};
                for (size_t i = 0; i < s.Iskontolar.size(); ++i)
                    (h->*oranlar[i])(s.Iskontolar[i]);
                // Moving the unique_ptr does not move the product itself, so the address the line
                // already holds remains valid.
                urunler.push_back(std::move(urun));
            }
        }
    };

private Q_SLOTS:
    // A row holds the input line, the two switches of SatirHesapla and the expected line. The
    // expectation is built from the input, so only the differences are spelled out.
    void satirHesapla_data()
    {
        QTest::addColumn<TStokHareketiDto>("girdi");
        QTest::addColumn<bool>("malFazlasiKdv");
        QTest::addColumn<bool>("tutarMudahale");
        QTest::addColumn<TStokHareketiDto>("beklenen");

        {
            // A drug's gross price already contains VAT. 100 less 20 % is 80, two units make 160,
            // and the base is 160 / 1.1 = 145.45 with 14.55 of VAT taken out of the amount rather
            // than added to it.
            auto d = satir(sftAlisFaturasi, stIlac, 2, 0, 100, 20, 10);
            QTest::newRow("ilaç: kamu fiyatından eczacı kârı düşülür")
                << d << false << false << sonuc(d, 80, 160, 160 / 1.1, 160 - 160 / 1.1, 0);
        }
        {
            // With neither bought nor free units the line counts as one piece, and that 1 is
            // written back to the quantity field.
            auto d = satir(sftAlisFaturasi, stIlac, 0, 0, 100, 20, 10);
            auto b = sonuc(d, 80, 80, 80 / 1.1, 80 - 80 / 1.1, 0);
            b.Miktar = 1;
            QTest::newRow("miktar 0 bir adet sayılır") << d << false << false << b;
        }
        {
            // For a non-drug purchase VAT is added before the discount: 100 becomes 120, 10 % of
            // that is 12, and 108 remains, split into a base of 90 and VAT of 18.
            auto d = satir(sftAlisFaturasi, stIlacDisi, 1, 0, 100, 0, 20);
            d.Iskonto1 = 10;
            auto b = sonuc(d, 108, 108, 90, 18, 12);
            b.IskontoTutar1 = 12;
            QTest::newRow("ilaç dışı alış: KDV eklenir, oran iskontosu") << d << false << false << b;
        }
        {
            auto d = satir(sftAlisFaturasi, stIlacDisi, 1, 0, 100, 0, 20);
            d.Iskonto1 = 10;
            d.Iskonto2 = 10;
            d.Iskonto3 = 50;
            // 120 → 108 → 97.2 → 48.6, each on the price left
            auto b = sonuc(d, 48.6, 48.6, 40.5, 8.1, 71.4);
            // Every slot keeps the amount of its own step, and 12 + 10.8 + 48.6 gives the 71.4 of
            // the line.
            b.IskontoTutar1 = 12;
            b.IskontoTutar2 = 10.8;
            b.IskontoTutar3 = 48.6;
            QTest::newRow("zincir iskonto") << d << false << false << b;
        }
        {
            // In a retail sale the discount amount is the input and belongs to the whole line: 10
            // over 2 units is 5 off each 50, hence a price of 45 and a computed rate of 10 %. The
            // gross price of a non-drug includes VAT here.
            auto d = satir(sftPerakendeSatis, stIlacDisi, 2, 0, 50, 0, 20);
            d.IskontoTutar1 = 10;
            auto b = sonuc(d, 45, 90, 75, 15, 10);
            b.Iskonto1 = 10;
            QTest::newRow("perakende: satır iskontosu tutar, oran hesaplanır") << d << false << false << b;
        }
        {
            // The line amounts 20, 8 and 4 are divided by 4 units into 5, 2 and 1. Rates are
            // stored with two decimals, yet the price follows the exact amounts and ends at 92.
            // Slot 12 counts here, unlike in a purchase.
            auto d = satir(sftPerakendeSatis, stIlac, 4, 0, 100, 0, 10);
            d.IskontoTutar1 = 20;
            d.IskontoTutar2 = 8;
            d.IskontoTutar12 = 4;
            // 100 → 95 (5 %) → 93 (2 of 95 = 2.11 %) → 92 (1 of 93 = 1.08 %)
            auto b = sonuc(d, 92, 368, 368 / 1.1, 368 - 368 / 1.1, 32);
            b.Iskonto1 = 5;
            b.Iskonto2 = 2.11;
            b.Iskonto12 = 1.08;
            QTest::newRow("perakende: on beş iskontonun hepsi") << d << false << false << b;
        }
        {
            // Wastage treats the price of a non-drug as VAT included, so 60 splits into 50 and 10
            // instead of growing to 72.
            auto d = satir(sftZayiat, stIlacDisi, 1, 0, 60, 0, 20);
            QTest::newRow("zayiat: ilaç dışı fiyat KDV dahil") << d << false << false << sonuc(d, 60, 60, 50, 10, 0);
        }
        {
            // Ten units at 120 make 1200, spread over 12 pieces as 100 each. With VAT on free
            // goods, 2 × 20 = 40 is added to amount and VAT but not to the base, and 1240 / 12
            // rounds to 103.33.
            auto d = satir(sftAlisFaturasi, stIlacDisi, 10, 2, 100, 0, 20);
            QTest::newRow("mal fazlası, KDV alınmaz")
                << d << false << false << sonuc(d, 100, 1200, 1000, 200, 0);
            QTest::newRow("mal fazlası, KDV alınır")
                << d << true << false << sonuc(d, 103.33, 1240, 1000, 240, 0);
        }
        {
            // Free goods only: nothing bought, nothing charged but the VAT of
            // the free goods where the wholesaler charges it.
            auto d = satir(sftAlisFaturasi, stIlacDisi, 0, 2, 100, 0, 20);
            // The quantity stays 0 here, since the rule that turns 0 into 1 applies only when
            // there are no free units either. With the flag set, the 40 of VAT over 2 free units
            // gives a net price of 20.
            QTest::newRow("yalnız mal fazlası, KDV alınmaz") << d << false << false << sonuc(d, 0, 0, 0, 0, 0);
            QTest::newRow("yalnız mal fazlası, KDV alınır") << d << true << false << sonuc(d, 20, 40, 0, 40, 0);
        }
        {
            // A purchase uses slots 1 to 10 only. The rates in 11 to 15 must stay as typed and
            // their amounts at zero.
            auto d = satir(sftAlisFaturasi, stIlacDisi, 1, 0, 100, 0, 20);
            for (int n = 11; n <= 15; ++n)
                d.Iskonto(n) = 10;
            QTest::newRow("alış: 11-15 arası iskontolar uygulanmaz") << d << false << false << sonuc(d, 120, 120, 100, 20, 0);
        }
        {
            // Drug price 80 after the margin, all of it taken by the first discount, so the second
            // works on 0. In a purchase the slot amount is per unit (80), while the line total is
            // multiplied by the quantity: 3 × 80 = 240.
            auto d = satir(sftAlisFaturasi, stIlac, 3, 0, 100, 20, 10);
            d.Iskonto1 = 100;
            d.Iskonto2 = 10;
            auto b = sonuc(d, 0, 0, 0, 0, 240);
            b.IskontoTutar1 = 80;
            b.IskontoTutar2 = 0;
            QTest::newRow("yüzde yüz iskonto") << d << false << false << b;
        }
        {
            // 2.675 and 1.005 are stored in binary slightly below the written value, so plain
            // rounding would give 2.67 and 1.00. The net price must come out as the decimal half
            // rounded up, while the amount keeps its three decimals.
            auto d = satir(sftAlisFaturasi, stIlacDisi, 1, 0, 2.675, 0, 0);
            QTest::newRow("yarımda yukarı yuvarlama 2,675") << d << false << false << sonuc(d, 2.68, 2.675, 2.675, 0, 0);
            auto e = satir(sftAlisFaturasi, stIlacDisi, 1, 0, 1.005, 0, 0);
            QTest::newRow("yarımda yukarı yuvarlama 1,005") << e << false << false << sonuc(e, 1.01, 1.005, 1.005, 0, 0);
            auto f = satir(sftAlisFaturasi, stIlacDisi, 8, 2, 27.5, 0, 1);
            QTest::newRow("yarımda yukarı yuvarlama 22,275 birim fiyat")
                << f << true << false << sonuc(f, 22.28, 222.75, 220, 2.75, 0);
        }
        // For these types the amount is the gross price times bought plus free units, 30 × 3 = 90.
        // The odd values in price, VAT and discount are there to show that they pass through
        // untouched.
        for (TStokFisTipi tip : {sftSatisIade, sftTakas, sftBorcIlac}) {
            auto d = satir(tip, stIlac, 2, 1, 30, 20, 10);
            d.Fiyat = 7;
            d.KdvTutari = 3;
            d.Iskonto1 = 50;
            auto b = d;
            b.Tutar = 90;
            QTest::newRow(qPrintable(QStringLiteral("tip %1: brüt fiyat × giren, başka hesap yok").arg(int(tip))))
                << d << false << false << b;
        }
        {
            // With the switch for a typed amount on, 300 and its VAT are taken as given and the
            // rest is worked backwards: base 300 - 27.27 = 272.73, and 300 / 5 pieces = 60, which
            // also replaces the gross price of 100.
            auto d = satir(sftAlisFaturasi, stIlac, 4, 1, 100, 20, 10);
            d.Tutar = 300;
            d.KdvTutari = 27.27;
            auto b = sonuc(d, 60, 300, 272.73, 27.27, 0);
            b.BrutFiyat = 60;
            QTest::newRow("tutar elle girilmiş") << d << false << true << b;
        }
        {
            // stHepsi stands for a line without a definite product kind. The quantity is still
            // corrected from 0 to 1, but the price of 9 and the empty amounts stay.
            auto d = satir(sftAlisFaturasi, stHepsi, 0, 0, 10, 0, 10);
            d.Fiyat = 9;
            auto b = d;
            b.Miktar = 1;
            QTest::newRow("ürün tipi yok: hesaplanmaz") << d << false << false << b;
        }
    }

    void satirHesapla()
    {
        QFETCH(TStokHareketiDto, girdi);
        QFETCH(bool, malFazlasiKdv);
        QFETCH(bool, tutarMudahale);
        QFETCH(TStokHareketiDto, beklenen);
        // The calculation changes the DTO in place; QFETCH has made a local copy, so the data row
        // itself is not affected.
        TStokFisHesaplama::SatirHesapla(girdi, malFazlasiKdv, tutarMudahale);
        karsilastir(girdi, beklenen);
    }

    void faturaSatirlari_data()
    {
        QTest::addColumn<int>("sira");
        // Row names count from 1, as the comments on the invoice lines do, while the value passed
        // on is the zero-based index.
        for (size_t i = 0; i < FaturaSatirlari.size(); ++i)
            QTest::newRow(qPrintable(QStringLiteral("satır %1").arg(i + 1))) << int(i);
    }

    // Each line of the 20-line invoice, computed through the document.
    void faturaSatirlari()
    {
        QFETCH(int, sira);
        // A new invoice for every row, so that one line's failure is reported by itself and no
        // state is carried over from another row.
        TFaturaFixture f(true);
        TStokFisHesaplama::FisiHesapla(*f.fatura);
        const TFaturaSatiri &s = FaturaSatirlari[size_t(sira)];
        const TStokHareket *h = f.fatura->StokHareketleri().At(sira);
        // QCOMPARE compares doubles with a relative tolerance. Against an expected 0, as for the
        // line with a 100 % discount, it passes only on an exact 0.
        QCOMPARE(h->Fiyat(), s.Fiyat);
        QVERIFY2(yakin(h->Tutar(), s.Tutar), qPrintable(QString::number(h->Tutar(), 'g', 17)));
        QVERIFY2(yakin(h->KdvMatrahi(), s.KdvMatrahi), qPrintable(QString::number(h->KdvMatrahi(), 'g', 17)));
        QVERIFY2(yakin(h->KdvTutari(), s.KdvTutari), qPrintable(QString::number(h->KdvTutari(), 'g', 17)));
        // The row keeps its quantities, gross price and discount fields.
        QCOMPARE(h->Miktar(), s.Miktar);
        QCOMPARE(h->MalFazlasi(), s.MalFazlasi);
        QCOMPARE(h->BrutFiyat(), s.BrutFiyat);
        // Holds for lines with a discount rate too: the document run does not store the slot
        // amounts on the movement, although SatirHesapla puts them in its DTO.
        QCOMPARE(h->IskontoTutar1(), 0.0);
    }

    void faturaToplamlari_data()
    {
        QTest::addColumn<double>("iskonto1");
        QTest::addColumn<double>("iskonto2");
        QTest::addColumn<double>("yuvarlama");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<double>("iskontoToplam");
        QTest::newRow("fiş iskontosuz") << 0.0 << 0.0 << 0.0 << FaturaTutarToplami << FaturaSatirIskontolari;
        // The two document discounts add up to 75, which lowers the total and raises the discount
        // sum. The rounding of -0.37 is added to the total only and is not a discount.
        QTest::newRow("fiş iskontosu ve yuvarlama")
            << 50.0 << 25.0 << -0.37 << FaturaTutarToplami - 75 - 0.37 << FaturaSatirIskontolari + 75;
        QTest::newRow("eksi fiş iskontosu yok sayılır")
            << -10.0 << 0.0 << 0.0 << FaturaTutarToplami << FaturaSatirIskontolari;
    }

    void faturaToplamlari()
    {
        QFETCH(double, iskonto1);
        QFETCH(double, iskonto2);
        QFETCH(double, yuvarlama);
        QFETCH(double, toplam);
        QFETCH(double, iskontoToplam);
        TFaturaFixture f(true);
        // Discounts and rounding have to be on the document before FisiHesapla runs, as the totals
        // are computed in that call and not by the setters.
        f.fatura->SetIskontoTutar1(iskonto1);
        f.fatura->SetIskontoTutar2(iskonto2);
        f.fatura->SetYuvarlama(yuvarlama);
        TStokFisHesaplama::FisiHesapla(*f.fatura);
        QVERIFY2(yakin(f.fatura->Toplam(), toplam), qPrintable(QString::number(f.fatura->Toplam(), 'g', 17)));
        QVERIFY2(yakin(f.fatura->IskontoToplam(), iskontoToplam),
                 qPrintable(QString::number(f.fatura->IskontoToplam(), 'g', 17)));
        // Document discounts never lower the VAT.
        QVERIFY(yakin(f.fatura->KdvToplam(), FaturaKdvToplami));
    }

    // Without the wholesaler's flag the free goods carry no VAT: lines 2 and
    // 18 lose the VAT of their free units.
    void malFazlasiKdvsizDepo()
    {
        TFaturaFixture f(false);
        TStokFisHesaplama::FisiHesapla(*f.fatura);
        const TStokHareket *h2 = f.fatura->StokHareketleri().At(1);
        // Ten paid units at 99 make 990 with 90 of VAT; the 18 for the free units is gone. The
        // price is still spread over all 12 pieces: 990 / 12 = 82.5.
        QVERIFY(yakin(h2->Tutar(), 990));
        QVERIFY(yakin(h2->KdvTutari(), 90));
        QCOMPARE(h2->Fiyat(), 82.5);
        const TStokHareket *h18 = f.fatura->StokHareketleri().At(17);
        QVERIFY(yakin(h18->Tutar(), 222.2));
        QVERIFY(yakin(h18->KdvTutari(), 2.2));
        QCOMPARE(h18->Fiyat(), 22.22);
    }

    // The line is worth 10 + 20 % = 12 and fully discounted. With nothing left to reduce, the
    // document discount of 5 is ignored: the total stays 0 instead of -5, and the discount sum is
    // 12, not 17.
    void dokumanIskontosuSatirlarKdvHaricSifirsa()
    {
        TCari depo;
        TStok urun;
        urun.SetStokTipi(stIlacDisi);
        TFatura fis;
        fis.SetCari(&depo);
        TStokHareket *h = fis.StokHareketleri().Add(
            std::make_unique<TStokHareket>(&fis, &urun, sftAlisFaturasi, shrtGiris));
        h->SetMiktar(1);
        h->SetBrutFiyat(10);
        h->SetKdvOrani(20);
        h->SetIskonto1(100);
        fis.SetIskontoTutar1(5);
        TStokFisHesaplama::FisiHesapla(fis);
        QCOMPARE(fis.Toplam(), 0.0);
        QCOMPARE(fis.IskontoToplam(), 12.0);
    }

    void fisHesaplansinKapaliysaDokunulmaz()
    {
        TFaturaFixture f(true);
        // With the switch off, the typed total of 1 survives and the lines are not computed
        // either, so their amount stays at 0.
        f.fatura->SetFisHesaplansin(false);
        f.fatura->SetToplam(1);
        TStokFisHesaplama::FisiHesapla(*f.fatura);
        QCOMPARE(f.fatura->Toplam(), 1.0);
        QCOMPARE(f.fatura->StokHareketleri().At(0)->Tutar(), 0.0);
    }

    void kurumFiyatHesapla_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("oran");
        QTest::addColumn<double>("beklenen");
        QTest::newRow("yüzde 10") << 100.0 << 10.0 << 90.0;
        // The discount is rounded, not the result: 10 % of 10.05 is 1.005, rounded up to 1.01,
        // which leaves 9.04.
        QTest::newRow("indirim yarımda yuvarlanır") << 10.05 << 10.0 << 9.04;
        QTest::newRow("indirimsiz") << 55.55 << 0.0 << 55.55;
    }

    void kurumFiyatHesapla()
    {
        QFETCH(double, fiyat);
        QFETCH(double, oran);
        QFETCH(double, beklenen);
        QVERIFY2(yakin(TStokFisHesaplama::KurumFiyatHesapla(fiyat, oran), beklenen),
                 qPrintable(QString::number(TStokFisHesaplama::KurumFiyatHesapla(fiyat, oran), 'g', 17)));
    }

    void stokEsdegerHesapla_data()
    {
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("kamuIndirimi");
        QTest::addColumn<double>("kurumIndirimi");
        QTest::addColumn<double>("icadedi");
        QTest::addColumn<double>("beklenen");
        // 100 / 3 = 33.3333…
        QTest::newRow("birim fiyat 4 haneye") << 100.0 << 0.0 << 0.0 << 3.0 << 33.3333;
        // 1 / 7 = 0.142857…
        QTest::newRow("4 hanede yukarı") << 1.0 << 0.0 << 0.0 << 7.0 << 0.1429;
        // 200 - 10 % = 180, - 10 % = 162, / 4 = 40.5
        QTest::newRow("kamu ve kurum indirimi") << 200.0 << 10.0 << 10.0 << 4.0 << 40.5;
    }

    void stokEsdegerHesapla()
    {
        QFETCH(double, fiyat);
        QFETCH(double, kamuIndirimi);
        QFETCH(double, kurumIndirimi);
        QFETCH(double, icadedi);
        QFETCH(double, beklenen);
        TStok stok;
        // The public discount and the piece count are read from the product, while the
        // institution's discount is an argument. They apply one after the other, then the price is
        // divided by the count and rounded to four decimals.
        stok.SetKamuIndirimi(kamuIndirimi);
        stok.SetIcadedi(icadedi);
        const double sonuc = TStokFisHesaplama::StokEsdegerHesapla(&stok, fiyat, kurumIndirimi);
        QVERIFY2(yakin(sonuc, beklenen), qPrintable(QString::number(sonuc, 'g', 17)));
    }

    void satisFiyatiHesapla()
    {
        TStokUrunGrubu grup;
        grup.SetKarOrani(25);
        TStok ilac;
        ilac.SetStokTipi(stIlac);
        TStok kozmetik;
        kozmetik.SetStokTipi(stIlacDisi);
        kozmetik.SetUrunGrubu(&grup);
        TStok grupsuz;
        grupsuz.SetStokTipi(stIlacDisi);
        TStok tipsiz;

        // The movement has no document, so the selling price has to come from the line and its
        // product alone. The same movement is then moved from product to product.
        TStokHareket h(nullptr, &ilac, sftAlisFaturasi, shrtGiris);
        h.SetBrutFiyat(137.5);
        h.SetEczaciKari(20);
        h.SetKdvOrani(10);
        // A drug sells at its gross price; margin and VAT rate on the line have no effect.
        QCOMPARE(TStokFisHesaplama::SatisFiyatiHesapla(h), 137.5);
        h.SetStok(&kozmetik);
        // 100 + 20 % = 120, + 10 % VAT = 132, + 25 % profit = 165
        h.SetBrutFiyat(100);
        QVERIFY(yakin(TStokFisHesaplama::SatisFiyatiHesapla(h), 165));
        // Without a product group there is no profit rate, and the price stops at 132. A product
        // whose kind was not set, as below, gives 0.
        h.SetStok(&grupsuz);
        QVERIFY(yakin(TStokFisHesaplama::SatisFiyatiHesapla(h), 132));
        h.SetStok(&tipsiz);
        QCOMPARE(TStokFisHesaplama::SatisFiyatiHesapla(h), 0.0);
    }
};

// Runs on QCoreApplication without a display. The moc include after it is needed because the
// Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestStokFisHesaplama)
#include "tst_stokfishesaplama.moc"
