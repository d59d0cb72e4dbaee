// What the invoice window does with the open invoice's lines, against a
// real database: the printed purchase return's footer worked out by hand,
// the serial text file written from an invoice and read into a return, the
// transfer of selected lines with their packs in stock to a new return, and
// the price proposal of a product put onto an invoice.

#include "tests/invoice/InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/SeriMiadHareket.h"
#include "data/YetkiManager.h"
#include "invoice/FaturaIslemleri.h"
#include "tests/harness/RecordingInteraction.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace invoicefx;
using kalmora::test::TRecordedInteraction;

namespace {
// Builds one input line for the footer calculation. The rates are whole percentages, and isk1
// fills only the first discount slot. Miktar counts the charged packs and mf the free ones on top,
// so 1 and 1 at 50 makes a gross of 100.
TAlisIadeFaturaGirdisi Girdi(double miktar, double mf, double brut, double kar, double kdv, double isk1, bool itriyat)
{
    TAlisIadeFaturaGirdisi g;
    g.UrunAdi = QStringLiteral("ÜRÜN");
    g.Miktar = miktar;
    g.MalFazlasi = mf;
    g.BrutFiyat = brut;
    g.EczaciKari = kar;
    g.KdvOrani = kdv;
    g.Iskonto[0] = isk1;
    g.IsItriyat = itriyat;
    return g;
}
} // namespace

// QFETCH and addColumn carry the rows through QVariant, so the element type has to be known to
// Qt's meta-type system before QList of it can be a column. The macro must stand at global scope,
// outside the anonymous namespace above.
Q_DECLARE_METATYPE(TAlisIadeFaturaGirdisi)

class tst_FaturaIslemleri : public QObject {
    Q_OBJECT
    InvoiceDb d;

    // A purchase of aMiktar packs of a new product, each with a serial.
    TFatura *SeriliAlis(TFaturaService &s, TCari *cari, int miktar, int &stokId, const QString &onEk)
    {
        // Every call makes a product of its own, so quantities looked up by stokId cannot pick up
        // lines of another test in the shared database.
        stokId = d.UrunEkle();
        s.New(sftAlisFaturasi, false);
        s.Entity()->SetCari(cari);
        s.Entity()->SetNo(onEk + QStringLiteral("-A"));
        s.Entity()->SetTarih(at(2026, 3, 1, 10));
        // The packs below are tied to this line through h.TransientId, which is why the line is
        // added before them and everything is saved in one go afterwards.
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, stokId, miktar, 100);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // Serials are the prefix and a running number from 1: "KB" with 3 packs gives KB1, KB2 and
        // KB3. Tests address packs by these texts in SQL, so each caller needs a prefix no other
        // test uses. All packs share lot L1 and the expiry 30 June 2030.
        for (int i = 1; i <= miktar; ++i)
            s.AddUpdateSeriMiadHareketi(h.TransientId, {}, shrtGiris, {}, onEk + QString::number(i), QStringLiteral("L1"),
                                        at(2030, 6, 30), false, {}, 0, 0, true, {}, false);
        s.Save();
        // This is the service's current entity, not a separate object; keep s alive and on the
        // same invoice while the pointer is in use.
        return s.Entity();
    }

private slots:
    void initTestCase()
    {
        // The database is shared, so each number series below is added only when its key is
        // missing; a series left by an earlier user is kept as it stands and not doubled.
        d.OpenShared();
        if (d.Value(QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = 'TFatura.sftPerakendeSatis'")).toInt() == 0)
            d.BelgeNumarasi(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"));
        if (d.Value(QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = 'TTakas.sftTakas'")).toInt() == 0)
            d.BelgeNumarasi(QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK"));
        if (d.Value(QStringLiteral("SELECT count(*) FROM KAYIT_NUMARASI WHERE ANAHTAR = 'TFatura.sftAlisIadeFaturasi'")).toInt() == 0)
            d.BelgeNumarasi(QStringLiteral("TFatura.sftAlisIadeFaturasi"), QStringLiteral("AI"));
        // Starts the tests from an empty list of individual rights. transferNeedsTheReturnRight
        // repeats exactly this call to undo its restriction, so the two must stay alike.
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
    }
    void cleanupTestCase() { d.CloseShared(); }

    // The footer of a printed return, each figure worked out by hand.
    void returnFooter_data()
    {
        // The order and types of the columns must match the values streamed into each row and the
        // QFETCH lines in returnFooter. Each row also needs as many amounts as labels, because the
        // check walks both lists by the same index.
        QTest::addColumn<QList<TAlisIadeFaturaGirdisi>>("satirlar");
        QTest::addColumn<bool>("mfKdv");
        QTest::addColumn<QStringList>("aciklamalar");
        QTest::addColumn<QList<double>>("tutarlar");
        // 2 x 100, profit 25 %, VAT 10 %, discount 10 %: T 200, A1 150, A2 135.
        const double n = 1.1;
        // In figures: 200 gross holds 18.18 VAT, leaving 181.82. A quarter of that, 45.45, is
        // profit, leaving 136.36; the discount without VAT is 13.64, leaving 122.73. VAT on that
        // is 12.27, which brings it back to the 135 of A2. The last amount is no result of this
        // chain but the total handed in by the caller.
        QTest::newRow("drug at one rate") << QList<TAlisIadeFaturaGirdisi>{Girdi(2, 0, 100, 25, 10, 10, false)} << false
                                          << QStringList{"FATURA TOPLAMI", "%10 KDV TENZİLİ", "ARA TOPLAM", "Ecz. Karı",
                                                         "ARA TOPLAM", "ISKONTO TOPLAM", "ARA TOPLAM", "%10 KDV TUTARI",
                                                         "FATURA NET TOPLAMI"}
                                          << QList<double>{200,
                                                           200 - 200 / n,
                                                           200 / n,
                                                           200 / n * 0.25,
                                                           200 / n * 0.75,
                                                           150 / n - 135 / n,
                                                           200 / n * 0.75 - (150 / n - 135 / n),
                                                           135 - 135 / n,
                                                           123.45};
        // A non-drug of 1 + 1 free at 50, profit 20 %, VAT 20 %: no VAT
        // reduction block; free goods 40 off, their VAT 8.
        QTest::newRow("non-drug with free goods") << QList<TAlisIadeFaturaGirdisi>{Girdi(1, 1, 50, 20, 20, 0, true)} << true
                                                  << QStringList{"FATURA TOPLAMI", "MF ISKONTOSU", "ARA TOPLAM", "Ecz. Karı",
                                                                 "ARA TOPLAM", "%20 KDV TUTARI", "MAL FAZLASI KDV TUTARI",
                                                                 "FATURA NET TOPLAMI"}
                                                  << QList<double>{100, 40, 60, 100 / 1.2 * 0.2, 60 - 100 / 1.2 * 0.2, 8, 8,
                                                                   123.45};
        // Same line as the row before, with only mfKdv switched off: the free goods' VAT row
        // disappears and all other figures stay. Gross is 2 x 50 = 100, the free pack less 20 %
        // profit takes off 40, leaving 60. Profit is 20 % of 100 / 1.2, so 16.67, leaving 43.33.
        QTest::newRow("free goods VAT not charged") << QList<TAlisIadeFaturaGirdisi>{Girdi(1, 1, 50, 20, 20, 0, true)} << false
                                                    << QStringList{"FATURA TOPLAMI", "MF ISKONTOSU", "ARA TOPLAM",
                                                                   "Ecz. Karı", "ARA TOPLAM", "%20 KDV TUTARI",
                                                                   "FATURA NET TOPLAMI"}
                                                    << QList<double>{100, 40, 60, 100 / 1.2 * 0.2, 60 - 100 / 1.2 * 0.2, 8,
                                                                     123.45};
    }
    void returnFooter()
    {
        QFETCH(QList<TAlisIadeFaturaGirdisi>, satirlar);
        QFETCH(bool, mfKdv);
        QFETCH(QStringList, aciklamalar);
        QFETCH(QList<double>, tutarlar);
        // The net total is an argument, not something the function adds up. 123.45 fits none of
        // the rows, so finding it in the last footer line shows that it was passed through
        // unchanged.
        const TAlisIadeFaturaBaskisi b = AlisIadeFaturaHesapla(satirlar, mfKdv, 123.45);
        QStringList gelen;
        for (const auto &a : b.AltBilgi)
            gelen << a.Aciklama;
        // Labels are compared first as whole lists. QCOMPARE leaves the function on a mismatch, so
        // the loop below never indexes a footer that is shorter than expected.
        QCOMPARE(gelen, aciklamalar);
        // The amounts are unrounded quotients such as 200 / 1.1, hence a tolerance instead of
        // equality. The message names the label, since ARA TOPLAM occurs several times and the
        // figures tell which one failed.
        for (int i = 0; i < tutarlar.size(); ++i)
            QVERIFY2(qAbs(b.AltBilgi.at(i).Tutar - tutarlar.at(i)) < 1e-6,
                     qPrintable(QStringLiteral("%1: %2 <> %3").arg(aciklamalar.at(i)).arg(b.AltBilgi.at(i).Tutar).arg(tutarlar.at(i))));
        QCOMPARE(b.Satirlar.first().No, 1);
        // The input discount is a percentage and the printed line holds a fraction: 10 becomes
        // 0.1.
        QCOMPARE(b.Satirlar.first().HarIskontoOran[0], satirlar.first().Iskonto[0] / 100);
    }

    void serialTextLayout()
    {
        // The barcode follows "010" in a field of 13 characters, so the 7 digits here get 6
        // trailing spaces. Then come 21 with the serial and a dash, 17 with the expiry as yyMMdd
        // (300630), and 10 with the lot.
        QCOMPARE(KareBarkodSatiri(QStringLiteral("8690001"), QStringLiteral("S1"), at(2030, 6, 30), QStringLiteral("P1")),
                 QStringLiteral("0108690001      21S1-1730063010P1"));
        // A barcode longer than the field is cut: of these 14 digits the last, 3, is dropped. The
        // date also shows that month and day keep their leading zero, 2 January 2031 becoming
        // 310102.
        QCOMPARE(KareBarkodSatiri(QStringLiteral("86900010000123"), QStringLiteral("S"), at(2031, 1, 2), QStringLiteral("L")),
                 QStringLiteral("010869000100001221S-173101021" "0L"));
    }

    // The packs of a purchase written to the file and read into a return:
    // one line of the product carrying the three packs; a pack gone out of
    // stock and an unknown barcode are refused by name.
    void serialFileRoundTrip()
    {
        // Nothing reads this local. Being declared first, it is destroyed last and so outlives
        // every service in the test.
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("DOSYA DEPO"));
        TFaturaService alis(*d.manager);
        int stokId = 0;
        TFatura *a = SeriliAlis(alis, cari, 3, stokId, QStringLiteral("KB"));
        const QStringList satirlar = FaturaSeriSatirlari(alis, {alis.GetStokHareketleri().front()->TransientId});
        QCOMPARE(satirlar.size(), 3);
        QTemporaryDir dir;
        const QString dosya = dir.filePath(QStringLiteral("KareBarkod.txt"));
        // A fourth line with a barcode no product here was given goes into the file, so that
        // reading has one pack to refuse among three good ones.
        KareBarkodDosyasiYaz(dosya, satirlar + QStringList{KareBarkodSatiri(QStringLiteral("8699999999990"), QStringLiteral("1X"), at(2030, 6, 30), QStringLiteral("L"))});
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is opened without the Text flag, so Qt does not translate line ends and the
        // check sees the bytes as written.
        QVERIFY(f.readAll().contains("\r\n"));
        const QStringList okunan = KareBarkodDosyasiOku(dosya);
        QCOMPARE(okunan.size(), 4);
        QVERIFY(a->Id() > 0);

        TFaturaService iade(*d.manager);
        iade.New(sftAlisIadeFaturasi, false);
        iade.Entity()->SetCari(cari);
        iade.Entity()->SetNo(QStringLiteral("KB-I"));
        iade.Entity()->SetTarih(at(2026, 3, 2, 10));
        const QString red = SerileriFaturayaAl(iade, okunan);
        // In the file this serial stands as "211X-17", with the dash behind it. Finding "-1X"
        // therefore shows that the refusal text is composed anew from the pack's parts and not
        // copied from the line.
        QVERIFY2(red.contains(QStringLiteral("-1X")), qPrintable(red));
        // The test never calls Save on this return, so an id above 0 means that SerileriFaturayaAl
        // saved it.
        QVERIFY(iade.Entity()->Id() > 0);
        auto lines = iade.GetStokHareketleri();
        QCOMPARE(int(lines.size()), 1);
        QCOMPARE(lines.front()->StokId, stokId);
        QCOMPARE(lines.front()->Miktar, 3.0);
        QCOMPARE(int(iade.GetSeriMiadHareketleri(lines.front()->TransientId).size()), 3);

        // The packs have gone out: read again into another return, all refused.
        TFaturaService ikinci(*d.manager);
        ikinci.New(sftAlisIadeFaturasi, false);
        ikinci.Entity()->SetCari(cari);
        ikinci.Entity()->SetNo(QStringLiteral("KB-I2"));
        ikinci.Entity()->SetTarih(at(2026, 3, 3, 10));
        // Only the three real packs are read this time, without the unknown barcode. The refusal
        // text ends each entry with a line break, so three breaks stand for three refused packs.
        const QString red2 = SerileriFaturayaAl(ikinci, satirlar);
        QCOMPARE(red2.count(QStringLiteral("\r\n")), 3);
    }

    // Selected lines into a new return: only packs still in stock, the
    // quantity the packs moved, a line without packs its quantity, the
    // invoice's number linked.
    void transferToReturn()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("AKTARIM DEPO"));
        TFaturaService alis(*d.manager);
        int seriliStok = 0;
        SeriliAlis(alis, cari, 3, seriliStok, QStringLiteral("TR"));
        const int serisiz = d.UrunEkle();
        // A second line without serials on the same purchase. Its quantity cannot be derived from
        // packs, so it has to arrive in the return as the full 4.
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, serisiz, 4, 50);
        alis.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        alis.Save();
        // One pack was sold meanwhile.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE SERI_NO = 'TR2'"));
        TFaturaService taze; // reads the packs' state afresh
        taze.Load(alis.Entity()->Id());
        QStringList ids;
        for (const auto &l : taze.GetStokHareketleri())
            ids << l->TransientId;
        const TIadeAktarimSonucu s = IadeFaturasinaAktar(taze, ids);
        QVERIFY(s.FaturaId > 0);
        QCOMPARE(s.AktarilanSeri, 2);
        QCOMPARE(s.AktarilmayanSeri, 1);
        // The purchase line had 3 packs and TR2 is gone, so the new line must say 2, the number of
        // packs moved, and not the original quantity.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"),
                        {s.FaturaId, seriliStok}),
                 2.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"),
                        {s.FaturaId, serisiz}),
                 4.0);
        // TR-A is the number SeriliAlis gave the purchase, prefix plus "-A"; the return keeps it
        // as the link to its source.
        QCOMPARE(d.Value(QStringLiteral("SELECT FIS_NUMARASI FROM FATURA_OWNER_IADE WHERE FATURA_FIS_ID = $1"), {s.FaturaId})
                     .toString(),
                 QStringLiteral("TR-A"));
        QCOMPARE(d.Value(QStringLiteral("SELECT FIS_TIPI FROM STOK_FIS WHERE ID = $1"), {s.FaturaId}).toInt(),
                 int(sftAlisIadeFaturasi));

        // Every pack of the only selected line gone: nothing is made.
        TFaturaService tekrar(*d.manager);
        int tumu = 0;
        SeriliAlis(tekrar, cari, 2, tumu, QStringLiteral("TY"));
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE SERI_NO LIKE 'TY%'"));
        // Counted after the purchase is saved and before the transfer, so an equal count later
        // proves that not even an empty slip was left behind.
        const int once = d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS")).toInt();
        TFaturaService taze2;
        taze2.Load(tekrar.Entity()->Id());
        const TIadeAktarimSonucu yok = IadeFaturasinaAktar(taze2, {taze2.GetStokHareketleri().front()->TransientId});
        QVERIFY(yok.UygunSeriYok);
        QCOMPARE(yok.FaturaId, 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS")).toInt(), once);
    }

    // Into the pharmacy account's open swap: never merged, packs in stock only.
    void transferToSwap()
    {
        TRecordedInteraction sessiz;
        TCari *depo = d.Depo(QStringLiteral("TAKAS KAYNAK DEPO"));
        TCari *eczane = d.Depo(QStringLiteral("TAKAS ECZANESİ"));
        TFaturaService alis(*d.manager);
        int stokId = 0;
        SeriliAlis(alis, depo, 2, stokId, QStringLiteral("TK"));
        TFaturaService taze;
        taze.Load(alis.Entity()->Id());
        const QString satir = taze.GetStokHareketleri().front()->TransientId;
        const TIadeAktarimSonucu s = TakasaAktar(taze, {satir}, eczane->Id());
        QVERIFY(s.FaturaId > 0);
        QCOMPARE(s.AktarilanSeri, 2);
        // A sum, because it holds whether the two packs sit on one row or on two. The row count at
        // the end of the test settles that.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(MIKTAR) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {s.FaturaId}), 2.0);
        // A second transfer goes into the same open swap.
        TFaturaService ikinci;
        int stok2 = 0;
        SeriliAlis(ikinci, depo, 1, stok2, QStringLiteral("TL"));
        // The same account id as before is what leads to the same swap. This time the source
        // service is used straight after saving, with no reload, as no pack was changed behind its
        // back.
        const TIadeAktarimSonucu s2 = TakasaAktar(ikinci, {ikinci.GetStokHareketleri().front()->TransientId}, eczane->Id());
        QCOMPARE(s2.FaturaId, s.FaturaId);
        // One row from each transfer: the two packs of the first went in as a single line, and the
        // second added its own.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {s.FaturaId}).toInt(), 2);
    }

    // As a retail sale of the account: every piece at the gross price and a
    // cash collection of the total.
    void transferToRetail()
    {
        TRecordedInteraction sessiz;
        TCari *depo = d.Depo(QStringLiteral("PERAKENDE KAYNAK DEPO"));
        TCari *musteri = d.Depo(QStringLiteral("PERAKENDE MÜŞTERİ"));
        TFaturaService alis(*d.manager);
        d.Alis(alis, depo, 3);
        TFaturaService taze;
        taze.Load(alis.Entity()->Id());
        const TIadeAktarimSonucu s = PerakendeyeAktar(taze, {taze.GetStokHareketleri().front()->TransientId}, musteri->Id());
        QVERIFY(s.FaturaId > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT FIS_TIPI FROM STOK_FIS WHERE ID = $1"), {s.FaturaId}).toInt(), int(sftPerakendeSatis));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {s.FaturaId}), 3.0);
        const double toplam = d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {s.FaturaId});
        // Without this a total of 0 could match an absent collection, and the comparison below
        // would prove nothing.
        QVERIFY(toplam > 0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(ALACAK) FROM CKBHAREKET WHERE STOK_FIS_ID = $1 AND FIS_TIPI = 3"), {s.FaturaId}),
                 toplam);
    }

    // Without the right to make a purchase return the transfer makes nothing.
    void transferNeedsTheReturnRight()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("YETKİ DEPO"));
        TFaturaService alis(*d.manager);
        d.Alis(alis, cari, 2);
        // The right is withdrawn only after the purchase exists, so the refusal can come from the
        // transfer alone.
        fixture::SetSectionRights(QStringLiteral("alışlar.alışiadefaturası"), false, true, true);
        const int once = d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS")).toInt();
        // The outcome is kept in a flag instead of being checked inside the try block, so that the
        // rights can be put back before any check is able to leave the function.
        bool reddedildi = false;
        try {
            IadeFaturasinaAktar(alis, {alis.GetStokHareketleri().front()->TransientId});
        } catch (const Exception &) {
            reddedildi = true;
        }
        // Rights live in a singleton, so a restriction left in place would reach the tests that
        // run afterwards. A failing QVERIFY returns at once, which is why this stands before the
        // checks.
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        QVERIFY(reddedildi);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS")).toInt(), once);
    }

    // A drug on a purchase takes its sale price in force on the invoice
    // date; a non-drug gets none.
    void priceProposal()
    {
        TFaturaService s(*d.manager);
        const int ilac = d.UrunEkle(QStringLiteral("FİYATLI İLAÇ"), {{"STOK_TIPI", int(stIlac)}, {"KDV_ORANI", 10}, {"KAR_ORANI", 25}});
        // The price starts on 1 January and the invoice is dated 1 March, so it is in force by
        // then.
        d.Fiyat(ilac, int(sfytSatis), at(2026, 1, 1), 110);
        s.New(sftAlisFaturasi, false);
        s.Entity()->SetTarih(at(2026, 3, 1, 10));
        TFaturaFiyatOnerisi o = FaturaFiyatOner(s, *s.FindStokById(ilac), sftAlisFaturasi, at(2026, 3, 1, 10));
        QCOMPARE(o.BrutFiyat, 110.0);
        // Only the range is checked: the wholesale price must be positive and below the 110 of the
        // sale price.
        QVERIFY(o.DepocuFiyat > 0 && o.DepocuFiyat < 110);
        const int diger = d.UrunEkle(QStringLiteral("KOZMETİK"), {{"STOK_TIPI", int(stIlacDisi)}});
        // The non-drug gets a valid sale price too, from the same day. The 0 expected below thus
        // follows from the product type and not from a missing price.
        d.Fiyat(diger, int(sfytSatis), at(2026, 1, 1), 80);
        o = FaturaFiyatOner(s, *s.FindStokById(diger), sftAlisFaturasi, at(2026, 3, 1, 10));
        QCOMPARE(o.BrutFiyat, 0.0);
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_FaturaIslemleri)
#include "tst_faturaislemleri.moc"
