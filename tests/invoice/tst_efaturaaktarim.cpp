// The import of a wholesaler's parsed e-invoice on a real database: a
// 150-line / 1,000-pack record with a device batch posted with the profit
// and the average due date worked out by hand; a repeated import adds only
// the missing packs; a failure at any step leaves nothing; packs received
// before are reported, not taken twice, whatever each pack's history, also
// by two imports at once; unknown barcodes are matched or made into
// products.

#include "InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/EFaturaDepo.h"
#include "data/EczaneParametreleri.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QScopeGuard>
#include <QSemaphore>
#include <QThread>
#include <limits>

using namespace invoicefx;

// Feeds hand-made e-invoice records to the invoice service's import and checks what reaches the
// database. Small builders make products, lines and whole records; a test passes a record and the
// wholesaler's card to SaveFatura, which returns the invoice, or null with the reason in SonHata,
// and hands back warnings through uyari. A step hook lets tests throw or pause at a named point,
// and a statement hook counts the traffic to the server. The database and the wholesaler's card
// are shared by all tests and no step clears the tables in between, so invoice numbers, serials
// and barcodes have to differ from test to test.
class TestEFaturaAktarim : public QObject {
    Q_OBJECT
    InvoiceDb d;
    TCari *depo = nullptr;
    // Raised once per data row by the tests that need new names, so that no invoice number or
    // serial comes back in a later row and meets the packs of an earlier one.
    int sira = 0;

    struct Urun {
        int Id;
        QString Barkod;
    };
    // The fixture returns just the id, so the barcode is read back from the row; the import finds
    // products by barcode, while the checks also need the id.
    Urun yeniUrun(const QVariantMap &extra = {})
    {
        const int id = d.UrunEkle({}, extra);
        return {id, d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = ?"), {id}).toString()};
    }
    // A line of aAdet packs at label price 100, 25 % margin, 10 % VAT, each
    // pack with its serial "<on>-<k>".
    static TEFaturaIlacItemDto satir(const QString &barkod, int adet, const QString &on)
    {
        TEFaturaIlacItemDto i;
        i.Adi = QStringLiteral("İTHAL ÜRÜN ") + on;
        i.Barkod = barkod;
        i.EtiketFiyati = 100;
        i.DepocuFiyati = 70;
        i.Miktar = adet;
        i.KdvOrani = 10;
        i.EczaciKarOrani = 25;
        // 75 is the label price of 100 less the margin of 25 %. Tests that set a record's total
        // multiply by the same 75, so a changed price here has to be followed there.
        i.Tutar = 75 * adet;
        // An empty prefix gives a line without serials. Callers use that for a device batch, for
        // packs they name themselves and for lines that have no packs at all.
        for (int k = 1; k <= adet && !on.isEmpty(); ++k)
            i.SeriItems << TEFaturaSeriNoItemDto{barkod, QStringLiteral("%1-%2").arg(on).arg(k), QStringLiteral("P"),
                                                 at(2029, 1, 1), 0, QString(), false};
        return i;
    }
    TEFaturaDto kayit(const QString &no)
    {
        TEFaturaDto r;
        r.FaturaNo = no;
        r.EFaturaNo = QStringLiteral("DEP") + no;
        r.FaturaTarihi = at(2026, 3, 1, 11);
        // These two parts weigh the average due date. They add up to 30,000 whatever the record's
        // total is, so only their proportion matters: one part on the 10th, two parts on the 30th.
        r.VadeselDagilimItems << TEFaturaVadeselDagilimDto{at(2026, 3, 10), 10000}
                              << TEFaturaVadeselDagilimDto{at(2026, 3, 30), 20000};
        return r;
    }
    // 149 lines of medicines (103 of 7 packs, 46 of 6) and a device line of
    // a batch of 3 units without serials: 150 lines, 1,000 packs.
    TEFaturaDto buyukKayit(const QString &no)
    {
        // The counts are chosen to add up: 103 × 7 + 46 × 6 = 997 packs with serials, and 3 units
        // of the batch make 1,000. At 75 each that gives the total of 75,000.
        TEFaturaDto r = kayit(no);
        for (int i = 0; i < 149; ++i)
            r.IlacItems << satir(yeniUrun().Barkod, i < 103 ? 7 : 6, no + QString::number(i));
        TEFaturaIlacItemDto cihaz = satir(yeniUrun().Barkod, 3, {});
        // The batch entry has no serial number but a lot, a count of 3 and a notification id, and
        // it is marked as a device. One such entry stands for three packs.
        cihaz.SeriItems << TEFaturaSeriNoItemDto{cihaz.Barkod, QString(), QStringLiteral("L1"), at(2030, 1, 1), 3,
                                                 QStringLiteral("VB-1"), true};
        r.IlacItems << cihaz;
        r.Toplam = 75000;
        return r;
    }
    // New products of an import go to the pharmacy's import group.
    std::shared_ptr<const TEczaneParametreleri> aktarimGrubu()
    {
        // Needed by the tests whose barcodes are unknown to the database, because the products
        // made on the way have to be put into a group.
        auto p = std::make_shared<TEczaneParametreleri>();
        p->AktarUrunGrubuID = d.grup;
        return p;
    }
    int sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }
    // Takes a picture of the tables an import writes to, as one string of seven row counts and the
    // cards' institution codes. Comparing it before and after a failed import shows added or
    // removed rows and a changed card in one check. The coalesce matters: a null from string_agg
    // would turn the whole string into null.
    QString durum()
    {
        return d.Value(QStringLiteral(
                           "SELECT (SELECT count(*) FROM STOK) || '|' || (SELECT count(*) FROM STOK_FIS) || '|' || "
                           "(SELECT count(*) FROM STOK_HAREKET) || '|' || (SELECT count(*) FROM SERI_MIAD) || '|' || "
                           "(SELECT count(*) FROM SERI_MIAD_HAREKET) || '|' || (SELECT count(*) FROM CKBHAREKET) || '|' || "
                           "(SELECT count(*) FROM FATURA_VADE) || '|' || "
                           "(SELECT coalesce(string_agg(UTS_KURUM_KODU, ','), '') FROM CARI)"))
            .toString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        depo = d.Depo(QStringLiteral("E-FATURA DEPOSU"));
    }
    void cleanupTestCase() { d.CloseShared(); }

    void largeRecordWithDeviceBatch()
    {
        const TEFaturaDto r = buyukKayit(QStringLiteral("EFB1"));
        TEFaturaDepo efDepo(depo);
        TFaturaService s(*d.manager);
        QString uyari;
        QStringList miad;
        // The false asks for an import without control, in which unknown barcodes become products
        // instead of being asked about.
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        QCOMPARE(s.Entity(), f);
        QVERIFY(uyari.isEmpty());
        const int id = f->Id();
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {id}), 150);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh "
                                     "ON sh.ID = smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = ?"),
                      {id}),
                 1000);
        // The batch of three without serials is split into single packs named after the lot with a
        // running number, L1.1 to L1.3, so each unit can be tracked by itself.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO, ',' ORDER BY sm.SERI_NO) FROM SERI_MIAD sm "
                                        "WHERE sm.PARTI_NO = 'L1'"))
                     .toString(),
                 QStringLiteral("L1.1,L1.2,L1.3"));
        // DISTINCT folds the three movements into one value, so the result is VB-1 only if no unit
        // carries a different notification id.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(DISTINCT smh.UTSBILDIRIM_ID, ',') FROM SERI_MIAD_HAREKET smh "
                                        "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID WHERE sm.PARTI_NO = 'L1'"))
                     .toString(),
                 QStringLiteral("VB-1"));
        // Every line: label price 100 less 25 % = 75 a pack, VAT 10 %:
        // profit (100 − 75) × 1,000 packs ÷ 1.10.
        const double kar = 25.0 * 1000 / 1.1;
        // The label price and the cost both include VAT, so the difference of 25 a pack is divided
        // by 1.10: 25,000 ÷ 1.1 ≈ 22,727.27. The value is a fraction without end, hence the
        // tolerance.
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT TOPLAM_KAR FROM FATURA WHERE STOK_FIS_ID = ?"), {id}) - kar) < 1e-6);
        // 10,000 on 10 March and 20,000 on 30 March: (10 × 10,000 + 30 ×
        // 20,000) ÷ 30,000 = day 23⅓ of March.
        QCOMPARE(d.Value(QStringLiteral("SELECT ORTALAMA_VADE FROM FATURA WHERE STOK_FIS_ID = ?"), {id}).toDateTime(),
                 at(2026, 3, 23, 8));
        // The lines add up to the record's total exactly, 1,000 × 75, so no rounding difference is
        // kept.
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM || '|' || YUVARLAMA FROM STOK_FIS WHERE ID = ?"), {id}).toString(),
                 QStringLiteral("75000|0"));
        // The wholesaler's credit takes the averaged due date of the invoice, hour included: a
        // third of a day is 08:00.
        QCOMPARE(d.Value(QStringLiteral("SELECT ALACAK || '|' || VADE_TARIHI FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {id})
                     .toString(),
                 QStringLiteral("75000|2026-03-23 08:00:00"));
        QCOMPARE(d.Value(QStringLiteral("SELECT DEPO_EFATURA_NO FROM FATURA WHERE STOK_FIS_ID = ?"), {id}).toString(),
                 QStringLiteral("DEPEFB1"));
        // The product was made without giving this flag; the device entry in the record has set it
        // during the import.
        QCOMPARE(d.Value(QStringLiteral("SELECT UTS FROM STOK WHERE BARKOD_1 = ?"), {r.IlacItems.last().Barkod}).toString(),
                 QStringLiteral("T"));
    }

    // A repeated import adds the packs the stored invoice lacks, and no line.
    void reimportAddsOnlyMissing()
    {
        TEFaturaDto tam = buyukKayit(QStringLiteral("EFB2"));
        TEFaturaDto eksik = tam;
        // The two serials go but the line's quantity stays at 7, so the stored invoice has all 150
        // lines and only 998 of the 1,000 packs.
        eksik.IlacItems[0].SeriItems.removeLast();
        eksik.IlacItems[0].SeriItems.removeLast();
        TEFaturaDepo efDepo(depo);
        TFaturaService s(*d.manager);
        QString uyari;
        QStringList miad;
        TFatura *f = s.SaveFatura(eksik, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        const int id = f->Id();
        const QString paketler = QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh "
                                                "ON sh.ID = smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = ?");
        QCOMPARE(sayi(paketler, {id}), 998);
        // A failure while the missing packs are added leaves the stored invoice as it was.
        s.AdimKancasi = [](const QString &a) {
            if (a == QLatin1String("seriler"))
                throw Exception(QStringLiteral("Yapay hata"));
        };
        // The error does not leave SaveFatura: it returns null, and the count of 998 shows that no
        // pack of the failed attempt was kept.
        QCOMPARE(s.SaveFatura(tam, efDepo, false, uyari, miad), nullptr);
        QCOMPARE(sayi(paketler, {id}), 998);
        s.AdimKancasi = {};
        // The record has the same number as the stored invoice, so the import completes that
        // invoice: the id is the same, the two packs are added and the 150 lines stay as they are.
        f = s.SaveFatura(tam, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        QCOMPARE(f->Id(), id);
        QCOMPARE(sayi(paketler, {id}), 1000);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {id}), 150);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO = 'EFB2'")), 1);
        // The 998 packs that were already on this very invoice raise no warning; a pack is
        // reported when it came in on another one.
        QVERIFY(uyari.isEmpty());
        // Once more: nothing to add.
        QVERIFY(s.SaveFatura(tam, efDepo, false, uyari, miad));
        QCOMPARE(sayi(paketler, {id}), 1000);
    }

    // A failure at any step of the import leaves nothing: no invoice, no
    // line, no pack, no product, no movement, no change of the card.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<QString>("adim");
        // Each name is a step the import announces through its hook, and each becomes a data row
        // of its own.
        for (const char *a : {"ara", "urunler", "satir", "kaydet", "commit"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void failureLeavesNothing()
    {
        QFETCH(QString, adim);
        TEFaturaDto r = kayit(QStringLiteral("HATA-") + adim);
        // The record brings a new institution code for the card. It is part of the picture taken
        // by durum, so a change of the card that outlived the failure would show.
        r.UTSKurumKodu = QStringLiteral("UTS-") + adim;
        // Barcodes are built from the length of the step's name and the line's index: for "ara"
        // they run from 8699993000000 to 8699993000002. No product is made for them beforehand, so
        // the import has to do it.
        for (int i = 0; i < 3; ++i)
            r.IlacItems << satir(QStringLiteral("869999%1%2").arg(adim.size()).arg(i, 6, 10, QLatin1Char('0')), 2,
                                 QStringLiteral("H%1%2").arg(adim).arg(i));
        r.Toplam = 450;
        const QString once = durum();
        TEFaturaDepo efDepo(depo);
        TFaturaService s(*d.manager);
        s.SetEczaneParametreleri(aktarimGrubu());
        s.AdimKancasi = [&](const QString &a) {
            if (a == adim)
                throw Exception(QStringLiteral("Yapay hata: ") + a);
        };
        QString uyari;
        QStringList miad;
        QCOMPARE(s.SaveFatura(r, efDepo, false, uyari, miad), nullptr);
        // The message carries the step's name, which proves that the import really reached that
        // step and did not stop earlier for another reason.
        QCOMPARE(s.SonHata(), QStringLiteral("Yapay hata: ") + adim);
        QCOMPARE(durum(), once);
        // The same record imports afterwards, products made on the way.
        s.AdimKancasi = {};
        // The same service object is used again after the failure, so a failed import must not
        // leave anything behind in it that blocks the next one.
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK WHERE BARKOD_1 LIKE ?"),
                      {QStringLiteral("869999%1%").arg(adim.size())}),
                 3);
        QCOMPARE(d.Value(QStringLiteral("SELECT UTS_KURUM_KODU FROM CARI WHERE CARI_ID = ?"), {depo->Id()}).toString(),
                 r.UTSKurumKodu);
    }

    // Amounts no column keeps, lot counts the line does not hold and a
    // purchase below zero are refused before the transaction: nothing is
    // written (a lot of 100,000 units would have run for minutes).
    void outsideValuesRefusedBeforeAnythingIsWritten_data()
    {
        QTest::addColumn<QString>("bozma");
        QTest::addColumn<QString>("hata");
        // Quantity and price are both out of range, and the expected text names the quantity.
        QTest::newRow("quantity and price 1e200")
            << "1e200" << "satırın miktar değeri geçersiz (1e+200); en çok 1.000.000.000 olabilir.";
        QTest::newRow("price 1e200") << "fiyat" << "satırın etiket fiyatı değeri geçersiz (1e+200)";
        QTest::newRow("total not a number") << "nan" << "fatura toplamı değeri geçersiz (sayı değil)";
        QTest::newRow("line amount infinite") << "inf" << "satırın tutar değeri geçersiz (sonsuz)";
        QTest::newRow("lot of 100000 units on a line of 3")
            << "100000" << "ÜTS lot adetlerinin toplamı (100000) satırın miktarından (3) fazla.";
        // The value still fits an int, whose largest value is 2,147,483,647, so it reaches the
        // import as it is written and is not changed by the conversion.
        QTest::newRow("lot of 2000000000 units")
            << "2000000000" << "ÜTS lot adetlerinin toplamı (2000000000) satırın miktarından (3) fazla.";
        QTest::newRow("lot of -5 units") << "-5" << "L1 lotunun ÜTS adedi geçersiz (-5); en az 1 olmalı.";
        QTest::newRow("lot of no unit") << "0" << "L1 lotunun ÜTS adedi geçersiz (0); en az 1 olmalı.";
        QTest::newRow("purchase of -5") << "eksi" << "satırın miktarı eksi (-5); eksi miktar yalnız iade faturasında olabilir.";
    }
    void outsideValuesRefusedBeforeAnythingIsWritten()
    {
        QFETCH(QString, bozma);
        QFETCH(QString, hata);
        // The number is taken from the first twelve characters of the row's name, which differ
        // between the rows, so each row has its own invoice.
        TEFaturaDto r = kayit(QStringLiteral("DIS-") + QString::fromLatin1(QTest::currentDataTag()).left(12));
        r.IlacItems << satir(yeniUrun().Barkod, 2, QStringLiteral("D%1").arg(bozma));
        TEFaturaIlacItemDto cihaz = satir(yeniUrun().Barkod, 3, {});
        cihaz.SeriItems << TEFaturaSeriNoItemDto{cihaz.Barkod, QString(), QStringLiteral("L1"), at(2030, 1, 1), 3,
                                                 QStringLiteral("VB-1"), true};
        r.IlacItems << cihaz;
        r.Toplam = 375;
        // The reference is taken after the last line has been added, because appending to the list
        // can move its elements and leave the reference dangling.
        TEFaturaIlacItemDto &ilk = r.IlacItems[0];
        if (bozma == QLatin1String("1e200")) {
            ilk.Miktar = 1e200;
            ilk.EtiketFiyati = 1e200;
        } else if (bozma == QLatin1String("fiyat")) {
            ilk.EtiketFiyati = 1e200;
        } else if (bozma == QLatin1String("nan")) {
            r.Toplam = std::numeric_limits<double>::quiet_NaN();
        } else if (bozma == QLatin1String("inf")) {
            ilk.Tutar = std::numeric_limits<double>::infinity();
        } else if (bozma == QLatin1String("eksi")) {
            ilk.Miktar = -5;
        } else {
            // The remaining rows are plain numbers and go into the count of the device batch on
            // the second line, whose quantity stays 3. With 100000 the lot asks for far more units
            // than the line holds.
            r.IlacItems[1].SeriItems[0].Adet = bozma.toInt();
        }
        const QString once = durum();
        TEFaturaDepo efDepo(depo);
        TFaturaService s(*d.manager);
        s.SetEczaneParametreleri(aktarimGrubu());
        // Set by whatever step is announced first. If it is still false afterwards, the record was
        // refused before the import reached any of its steps.
        bool basladi = false;
        s.AdimKancasi = [&](const QString &) { basladi = true; };
        QString uyari;
        QStringList miad;
        QCOMPARE(s.SaveFatura(r, efDepo, false, uyari, miad), nullptr);
        QVERIFY2(s.SonHata().startsWith(r.FaturaNo + QStringLiteral(" numaralı fatura aktarılamaz: ")), qPrintable(s.SonHata()));
        // The line's name stands between the fixed beginning and the reason, so the two parts of
        // the message are checked apart.
        QVERIFY2(s.SonHata().contains(hata), qPrintable(s.SonHata()));
        QVERIFY(!basladi);
        QCOMPARE(durum(), once);
    }

    // The import talks to the server a fixed number of times whatever the
    // number of packs: the packs' rows and the products are read for the
    // whole record, not one by one.
    void statementsIndependentOfPacks()
    {
        // The products are made before the counting starts, so that each import finds them and
        // their inserts do not enter the count.
        std::vector<Urun> urunler;
        for (int i = 0; i < 10; ++i)
            urunler.push_back(yeniUrun());
        // Imports ten lines with the given number of packs each and returns how many statements
        // that took, or −1 if the import failed. The caller checks that the first count is above
        // zero, so two failures cannot pass as equal counts.
        const auto komutlar = [&](const QString &no, int paket) {
            TEFaturaDto r = kayit(no);
            for (int i = 0; i < 10; ++i)
                r.IlacItems << satir(urunler[size_t(i)].Barkod, paket, no + QLatin1Char('x') + QString::number(i));
            r.Toplam = 75.0 * 10 * paket;
            TFaturaService s(*d.manager);
            TEFaturaDepo efDepo(depo);
            QString uyari;
            QStringList miad;
            int sayac = 0;
            const int kanca =
                kalmora::orm::Connection::AddProgramStatementHook([&](const QString &, const QVariantList &) { ++sayac; });
            TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
            // The hook refers to the local counter, so it has to be removed before this function
            // returns.
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            if (!f)
                qWarning().noquote() << s.SonHata();
            return f ? sayac : -1;
        };
        // The first import of the run also reads what is read once (the number series).
        QVERIFY(komutlar(QStringLiteral("SAY-0"), 1) > 0);
        const int tek = komutlar(QStringLiteral("SAY-1"), 1);
        QVERIFY(tek > 0);
        // Ten packs against 120: an equal count means that no statement is sent per pack.
        QCOMPARE(komutlar(QStringLiteral("SAY-12"), 12), tek);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO LIKE 'SAY-12x%'")), 120);
    }

    // A record whose packs the pharmacy received already (sent again under
    // another number): every pack is reported and left out, and the
    // statements do not grow with them (their last movements, lines and
    // documents are read together).
    void knownPacksReadTogether()
    {
        std::vector<Urun> urunler;
        for (int i = 0; i < 4; ++i)
            urunler.push_back(yeniUrun());
        // The serial prefix is separate from the invoice number, so a second record can carry the
        // packs of the first under a number of its own.
        const auto aktar = [&](const QString &no, const QString &on, int paket, QString &uyari) {
            TEFaturaDto r = kayit(no);
            for (int i = 0; i < 4; ++i)
                r.IlacItems << satir(urunler[size_t(i)].Barkod, paket, on + QString::number(i) + QLatin1Char('x'));
            r.Toplam = 75.0 * 4 * paket;
            TFaturaService s(*d.manager);
            TEFaturaDepo efDepo(depo);
            QStringList miad;
            int sayac = 0;
            const int kanca =
                kalmora::orm::Connection::AddProgramStatementHook([&](const QString &, const QVariantList &) { ++sayac; });
            TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            if (!f)
                qWarning().noquote() << s.SonHata();
            return f ? sayac : -1;
        };
        QString uyari;
        QVERIFY(aktar(QStringLiteral("KA-1"), QStringLiteral("KA1-"), 1, uyari) > 0);
        QVERIFY(aktar(QStringLiteral("KA-12"), QStringLiteral("KA12-"), 12, uyari) > 0);
        QVERIFY(uyari.isEmpty());
        QString bir, oniki;
        // KB-1 brings the 4 packs of KA-1 again and KB-12 the 48 packs of KA-12. The warnings go
        // into separate strings so that they can be counted: one sentence per pack, 4 and 48, with
        // the same number of statements.
        const int tek = aktar(QStringLiteral("KB-1"), QStringLiteral("KA1-"), 1, bir);
        QVERIFY(tek > 0);
        QCOMPARE(aktar(QStringLiteral("KB-12"), QStringLiteral("KA12-"), 12, oniki), tek);
        QCOMPARE(bir.count(QStringLiteral(" hareketi mevcuttur.")), 4);
        QCOMPARE(oniki.count(QStringLiteral(" hareketi mevcuttur.")), 48);
        QVERIFY(oniki.startsWith(QStringLiteral("KB-12 nolu faturada KA12-0x-1 numaralı serinin \"01.03.2026\" tarihinde "
                                                "\"KA-12\" numaralı Alış Faturası hareketi mevcuttur.\r\n")));
        // Both KB invoices were saved, as their statement counts above zero show, yet none of
        // their packs was booked.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN STOK_HAREKET sh "
                                     "ON sh.ID = smh.STOK_HAREKET_ID JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                                     "WHERE f.NO LIKE 'KB-%'")),
                 0);
    }

    // A pack whose last movement is incoming is reported and not taken twice
    // on a purchase; a device's pack is taken.
    void packsReceivedBefore()
    {
        const Urun ilac = yeniUrun();
        const Urun cihaz = yeniUrun({{QStringLiteral("UTS"), QStringLiteral("T")}});
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        TEFaturaDto ilk = kayit(QStringLiteral("ONCE-1"));
        ilk.IlacItems << satir(ilac.Barkod, 1, QStringLiteral("TEKRAR")) << satir(cihaz.Barkod, 1, QStringLiteral("CTEKRAR"));
        // The device needs the mark in two places here: on the product, set when it was made, and
        // on the pack in the record.
        ilk.IlacItems[1].SeriItems[0].IsUts = true;
        QVERIFY2(s.SaveFatura(ilk, efDepo, false, uyari, miad), qPrintable(s.SonHata()));

        // The copy keeps the serials and changes the invoice number and the day, so the import
        // sees a different invoice with known packs.
        TEFaturaDto ikinci = ilk;
        ikinci.FaturaNo = QStringLiteral("ONCE-2");
        ikinci.FaturaTarihi = at(2026, 3, 4);
        TFatura *f = s.SaveFatura(ikinci, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        // The warning names the new invoice first, then the day and the number of the one that
        // brought the pack in. The device's pack, received on the same invoice, is not mentioned.
        QCOMPARE(uyari, QStringLiteral("ONCE-2 nolu faturada TEKRAR-1 numaralı serinin \"01.03.2026\" tarihinde \"ONCE-1\" "
                                       "numaralı Alış Faturası hareketi mevcuttur.\r\n"));
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO, ',') FROM SERI_MIAD_HAREKET smh "
                                        "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID JOIN STOK_HAREKET sh "
                                        "ON sh.ID = smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = ?"),
                         {f->Id()})
                     .toString(),
                 QStringLiteral("CTEKRAR-1"));
    }

    // A pack's history before the import decides what the import does with
    // it, as it always did: a purchase reports a pack in stock and leaves it
    // out (a device's pack is taken), takes one that went out again; a
    // return takes it out. Each row: the history, the imported kind, then
    // the warning, the packs booked, the pack's movements and its state
    // (SON_DURUMU|SON_HAREKET_BOLUMU|IS_GECICI) afterwards.
    void knownPacksKeepTheirAnswers_data()
    {
        QTest::addColumn<QString>("gecmis");
        QTest::addColumn<bool>("cihaz");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<bool>("uyari");
        QTest::addColumn<QString>("paketler");
        QTest::addColumn<int>("hareket");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("hata");
        QTest::newRow("new pack") << "" << false << "IF" << false << "X,Y" << 1 << "1|1|F" << "";
        // Y is new in each purchase row and shows that the rest of the invoice is still booked
        // when X is left out. X keeps its one earlier movement.
        QTest::newRow("pack in stock") << "A" << false << "IF" << true << "Y" << 1 << "1|1|F" << "";
        QTest::newRow("device pack in stock") << "A" << true << "IF" << false << "X,Y" << 2 << "1|1|F" << "";
        // Three movements for X: the purchase and the sale of the history, then the imported
        // purchase, which puts it back in stock.
        QTest::newRow("pack sold") << "AS" << false << "IF" << false << "X,Y" << 3 << "1|1|F" << "";
        QTest::newRow("pack returned to the wholesaler")
            << "AI" << false << "IF" << false << "X,Y" << 3 << "1|1|F" << "";
        // The pack's last movement is the sale for the warning's rule, the
        // purchase for the save's check, which refuses the invoice.
        QTest::newRow("pack sold before its purchase was entered")
            << "SA" << false << "IF" << false << "" << 2 << "2|2|F" << "[KP%1-X] Nolu Seri Stokda Mevcut!";
        // The state 2|5 is what a return leaves behind. A pack known from a purchase keeps F in
        // the last part, while the unknown pack of the next row is made by the return itself and
        // gets T.
        QTest::newRow("return of a pack in stock") << "A" << false << "IADE" << false << "X" << 2 << "2|5|F" << "";
        QTest::newRow("return of an unknown pack") << "" << false << "IADE" << false << "X" << 1 << "2|5|T" << "";
    }
    void knownPacksKeepTheirAnswers()
    {
        QFETCH(QString, gecmis);
        QFETCH(bool, cihaz);
        QFETCH(QString, tip);
        // The prefix is new for each row, such as KP1-, and the serials and invoice numbers begin
        // with it, so the histories of the rows cannot mix.
        const QString on = QStringLiteral("KP%1-").arg(++sira);
        const Urun u = cihaz ? yeniUrun({{QStringLiteral("UTS"), QStringLiteral("T")}}) : yeniUrun();
        TEFaturaDepo efDepo(depo);
        QString uyari, sonHata;
        QStringList miad;
        // Used for the purchases and returns of the history and for the import under test. It
        // gives the invoice's id or 0 and leaves the error text in sonHata; the line is built
        // without serials so that the packs can be named X and Y.
        const auto paketli = [&](const QString &no, const QString &tur, const QStringList &seriler, int gun) {
            TEFaturaDto r = kayit(no);
            r.FaturaTipi = tur;
            r.FaturaTarihi = at(2026, 3, gun, 11);
            r.IlacItems << satir(u.Barkod, int(seriler.size()), {});
            for (const QString &sn : seriler)
                r.IlacItems[0].SeriItems << TEFaturaSeriNoItemDto{u.Barkod, on + sn, QStringLiteral("P"), at(2029, 1, 1), 0,
                                                                  QString(), cihaz};
            r.Toplam = 75.0 * double(seriler.size());
            TFaturaService s(*d.manager);
            TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
            sonHata = s.SonHata();
            return f ? f->Id() : 0;
        };
        // The history, step by step: A a purchase, S a retail sale, I a
        // return to the wholesaler, each on a later day.
        for (qsizetype k = 0; k < gecmis.size(); ++k) {
            // The history starts on 2 March, which is the day the expected warning names, and has
            // at most two steps, so the tested import on the 6th comes after all of it.
            const int gun = 2 + int(k);
            const QChar adim = gecmis.at(k);
            if (adim == u'A' || adim == u'I') {
                const bool alis = adim == u'A';
                QVERIFY(paketli(on + (alis ? QStringLiteral("ALIS") : QStringLiteral("IADE")),
                                alis ? QStringLiteral("IF") : QStringLiteral("IADE"), {QStringLiteral("X")}, gun)
                        > 0);
                continue;
            }
            // A retail sale does not come in by an e-invoice, so it is entered through the
            // service: a new document, its card, number and date, then the line with the pack,
            // then the save.
            TFaturaService satis(*d.manager);
            satis.New(sftPerakendeSatis, false);
            satis.Entity()->SetCari(depo);
            satis.Entity()->SetNo(on + QStringLiteral("SATIS"));
            satis.Entity()->SetTarih(at(2026, 3, gun, 12));
            TStokHareketiDto h = InvoiceDb::Satir(sftPerakendeSatis, u.Id, 1, 100);
            try {
                satis.AddUpdateStokHareketi(h, u.Barkod, on + QStringLiteral("X"), QStringLiteral("P"), at(2029, 1, 1),
                                            false, 0, false);
                satis.Save();
            } catch (const Exception &e) {
                QFAIL(qPrintable(e.Message()));
            }
        }
        // Drops what the history may have written, so the check below sees the warning of the
        // tested import alone.
        uyari.clear();
        const QStringList seriler = tip == QLatin1String("IF") ? QStringList{QStringLiteral("X"), QStringLiteral("Y")}
                                                                : QStringList{QStringLiteral("X")};
        const int id = paketli(on + QStringLiteral("YENI"), tip, seriler, 6);
        QFETCH(QString, hata);
        if (hata.isEmpty())
            QVERIFY2(id > 0, qPrintable(sonHata));
        else
            QVERIFY2(id == 0 && sonHata.contains(hata.arg(sira)), qPrintable(sonHata));
        QTEST(!uyari.isEmpty(), "uyari");
        if (!uyari.isEmpty())
            QCOMPARE(uyari, QStringLiteral("%1YENI nolu faturada %1X numaralı serinin \"02.03.2026\" tarihinde \"%1ALIS\" "
                                           "numaralı Alış Faturası hareketi mevcuttur.\r\n")
                                .arg(on));
        // Cuts the prefix off each serial so that the data rows can simply say X,Y. Positions in
        // SQL start at 1: with KP1- the text is read from position 5. For a refused invoice the id
        // is 0, no row matches and the result is empty.
        QTEST(d.Value(QStringLiteral("SELECT string_agg(substr(sm.SERI_NO, ?), ',' ORDER BY sm.SERI_NO) FROM SERI_MIAD_HAREKET smh "
                                     "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID JOIN STOK_HAREKET sh "
                                     "ON sh.ID = smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = ?"),
                      {int(on.size()) + 1, id})
                  .toString(),
              "paketler");
        QTEST(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID "
                                  "WHERE sm.SERI_NO = ?"),
                   {on + QStringLiteral("X")}),
              "hareket");
        // However often the pack came and went, it has one row; the history is kept in its
        // movements.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO = ?"), {on + QStringLiteral("X")}), 1);
        QTEST(d.Value(QStringLiteral("SELECT SON_DURUMU || '|' || SON_HAREKET_BOLUMU || '|' || IS_GECICI FROM SERI_MIAD "
                                     "WHERE SERI_NO = ?"),
                      {on + QStringLiteral("X")})
                  .toString(),
              "durum");
    }

    // The purchase and sale prices an import records, whatever the
    // product's prices before (rows "type:days from the invoice's day:price"),
    // its official-price flag and the answer to the price question, as they
    // always were: the product's price rows afterwards ("type|moment|price")
    // and its profit rate.
    void importedPricesAsBefore_data()
    {
        // An entry such as 1:-10:75 means type 1, ten days before the invoice's day, price 75. In
        // the expected text it reads 1|2026-02-19 09:00|75, and the profit rate follows after the
        // #.
        QTest::addColumn<QString>("once");
        QTest::addColumn<bool>("iegm");
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("sonra");
        QTest::addColumn<bool>("fiyatYetkisi"); // the user's price right
        // Type 1 is the cost of 75, the label price less the margin, and type 2 the sale price of
        // 100. Both are dated with the invoice's moment, 11:00, which sets them apart from the
        // earlier rows at 09:00.
        QTest::newRow("no price") << "" << false << -1
            << "1|2026-03-01 11:00|75;2|2026-03-01 11:00|100#0" << true;
        // Prices equal to the ones in force add no row, so the old dates stay.
        QTest::newRow("the same prices before") << "1:-10:75;2:-10:100" << false << -1
            << "1|2026-02-19 09:00|75;2|2026-02-19 09:00|100#0" << true;
        QTest::newRow("other prices before") << "1:-10:70;2:-10:90" << false << -1
            << "1|2026-02-19 09:00|70;1|2026-03-01 11:00|75;2|2026-02-19 09:00|90;2|2026-03-01 11:00|100#0" << true;
        QTest::newRow("prices of the same day") << "1:0:70;2:0:90" << false << -1
            << "1|2026-03-01 09:00|70;1|2026-03-01 11:00|75;2|2026-03-01 09:00|90;2|2026-03-01 11:00|100#0" << true;
        // A later price does not stand in the way: the invoice's prices are added at their own
        // date, before the later ones.
        QTest::newRow("prices dated after the invoice") << "1:3:70;2:3:90" << false << -1
            << "1|2026-03-01 11:00|75;1|2026-03-04 09:00|70;2|2026-03-01 11:00|100;2|2026-03-04 09:00|90#0" << true;
        // With the official-price flag the sale price stays at 90 although the label says 100; the
        // cost is recorded all the same.
        QTest::newRow("official price") << "2:-10:90" << true << -1
            << "1|2026-03-01 11:00|75;2|2026-02-19 09:00|90#0" << true;
        QTest::newRow("the new sale price refused") << "2:-10:90" << false << int(mrNo)
            << "1|2026-03-01 11:00|75;2|2026-02-19 09:00|90#0" << true;
        QTest::newRow("the new sale price taken") << "2:-10:90" << false << int(mrYes)
            << "1|2026-03-01 11:00|75;2|2026-02-19 09:00|90;2|2026-03-01 11:00|100#0" << true;
        // Without the price right the question is not asked and the card keeps its sale price.
        QTest::newRow("the new sale price, no price right") << "2:-10:90" << false << int(mrYes)
            << "1|2026-03-01 11:00|75;2|2026-02-19 09:00|90#0" << false;
    }
    void importedPricesAsBefore()
    {
        QFETCH(QString, once);
        QFETCH(bool, iegm);
        QFETCH(int, cevap);
        // The rights sit in one shared instance and outlast a data row, so both branches load them
        // anew before the import.
        QFETCH(bool, fiyatYetkisi);
        if (fiyatYetkisi)
            TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        else
            fixture::SetRights(fixture::SectionRights({QStringLiteral("alışlar.alışfaturası")}));
        const Urun u = iegm ? yeniUrun({{QStringLiteral("IEGM"), QStringLiteral("T")}}) : yeniUrun();
        const QDateTime gun = at(2026, 3, 1, 9);
        for (const QString &f : once.split(u';', Qt::SkipEmptyParts)) {
            const QStringList p = f.split(u':');
            // The old prices are written straight into the table, so the service's own rules for
            // prices have no say in the starting point.
            d.Value(QStringLiteral("INSERT INTO STOK_FIYAT (ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                                   "VALUES (1, ?, ?, ?, ?) RETURNING ID"),
                    {u.Id, p.at(0).toInt(), gun.addDays(p.at(1).toInt()), p.at(2).toDouble()});
        }
        TEFaturaDto r = kayit(QStringLiteral("FYT-%1").arg(++sira));
        r.IlacItems << satir(u.Barkod, 2, QStringLiteral("FYT%1-").arg(sira));
        r.Toplam = 150;
        TFaturaService s(*d.manager);
        // A value of −1 leaves the question without a handler, and the rows above show that the
        // new sale price is then recorded. Otherwise the handler gives the row's answer.
        if (cevap >= 0)
            s.FuncOfFarkliFiyatOnay = [&](TStok *, double, double) { return cevap; };
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        QVERIFY2(s.SaveFatura(r, efDepo, false, uyari, miad), qPrintable(s.SonHata()));
        // Puts all of the product's price rows into one text, sorted by type and moment. The
        // coalesce keeps the profit rate visible even if there is no price row, because joining
        // with null gives null.
        const QString sonra =
            d.Value(QStringLiteral("SELECT coalesce(string_agg(FIYAT_TIPI || '|' || to_char(ISLEM_TARIHI, 'YYYY-MM-DD HH24:MI') "
                                   "|| '|' || FIYAT, ';' ORDER BY FIYAT_TIPI, ISLEM_TARIHI, ID), '') || '#' || "
                                   "(SELECT KAR_ORANI FROM STOK WHERE ID = ?) FROM STOK_FIYAT WHERE STOK_ID = ?"),
                    {u.Id, u.Id})
                .toString();
        QTEST(sonra, "sonra");
    }

    // Two workstations import two invoices carrying one pack at once: the
    // second waits for the first under the pack's lock, then sees the pack
    // as received, reports it and books the rest, as if it had come after.
    void twoImportsOfOnePackAtOnce()
    {
        const Urun u = yeniUrun();
        const QString sn = QStringLiteral("AYNIANDA-1");
        const auto kayitIle = [&](const QString &no, const QStringList &seriler) {
            TEFaturaDto r = kayit(no);
            r.IlacItems << satir(u.Barkod, int(seriler.size()), {});
            for (const QString &s : seriler)
                r.IlacItems[0].SeriItems << TEFaturaSeriNoItemDto{u.Barkod, s, QStringLiteral("P"), at(2029, 1, 1), 0,
                                                                  QString(), false};
            r.Toplam = 75.0 * double(seriler.size());
            return r;
        };
        const TEFaturaDto birinci = kayitIle(QStringLiteral("AYNI-A"), {sn});
        // The second invoice has the shared pack and one of its own, so the test can tell a
        // refused invoice from one that leaves out a single pack.
        const TEFaturaDto ikinci = kayitIle(QStringLiteral("AYNI-B"), {sn, QStringLiteral("AYNIANDA-2")});
        // Only the id goes into the threads. The card object belongs to the main thread's object
        // manager, and each import loads its own through its own connection.
        const int depoId = depo->Id();
        // The first semaphore tells the test that import A has arrived at its save, the second
        // lets A go on. Together they fix the order that would otherwise be left to chance.
        QSemaphore kilitte, devam;
        struct TSonuc {
            int FaturaId = 0;
            QString Hata, Uyari;
        };
        // Each thread writes to its own slot, and the test reads them after both threads have
        // ended, so no lock is needed.
        TSonuc sonuc[2];
        const auto aktar = [&](int w, const TEFaturaDto &r, bool bekle) {
            const QString adi = QStringLiteral("ayni%1").arg(w);
            {
                // A Qt database connection may be used only in the thread that opened it, so each
                // import opens one under its own name. The inner block ends the service, the
                // manager and the connection before the name is removed below, as Qt requires.
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, adi));
                kalmora::orm::ObjectManager m(c);
                TFaturaService s(m);
                if (bekle)
                    s.AdimKancasi = [&](const QString &a) {
                        if (a != QLatin1String("kaydet"))
                            return;
                        kilitte.release(); // the pack's lock is held now
                        // The wait is limited to 30 seconds, so a test that fails early does not
                        // hold the import and its locks for good.
                        devam.tryAcquire(1, 30000);
                    };
                TEFaturaDepo efDepo(m.Find<TCari>(depoId));
                QStringList miad;
                TFatura *f = s.SaveFatura(r, efDepo, false, sonuc[w].Uyari, miad);
                sonuc[w].FaturaId = f ? f->Id() : 0;
                sonuc[w].Hata = s.SonHata();
            }
            QSqlDatabase::removeDatabase(adi);
        };
        std::unique_ptr<QThread> a(QThread::create([&] { aktar(0, birinci, true); }));
        std::unique_ptr<QThread> b(QThread::create([&] { aktar(1, ikinci, false); }));
        // Whatever fails below, the imports end before the test does.
        const auto bitir = qScopeGuard([&] {
            devam.release();
            a->wait();
            b->wait();
        });
        a->start();
        QVERIFY(kilitte.tryAcquire(1, 30000));
        b->start();
        // The second import waits for the pack's lock.
        QTRY_VERIFY_WITH_TIMEOUT(kalmora::test::lockWaiters(d.db, QStringLiteral("advisory")) > 0, 30000);
        devam.release();
        QVERIFY(a->wait(60000));
        QVERIFY(b->wait(60000));
        QVERIFY2(sonuc[0].FaturaId > 0, qPrintable(sonuc[0].Hata));
        QVERIFY2(sonuc[1].FaturaId > 0, qPrintable(sonuc[1].Hata));
        QVERIFY(sonuc[0].Uyari.isEmpty());
        // B was started while A was still open, and its warning still names A's number and day, so
        // B read the pack's movements after A had committed.
        QCOMPARE(sonuc[1].Uyari, QStringLiteral("AYNI-B nolu faturada AYNIANDA-1 numaralı serinin \"01.03.2026\" tarihinde "
                                                "\"AYNI-A\" numaralı Alış Faturası hareketi mevcuttur.\r\n"));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO = ?"), {sn}), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET smh JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID "
                                     "WHERE sm.SERI_NO = ?"),
                      {sn}),
                 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO, ',') FROM SERI_MIAD_HAREKET smh "
                                        "JOIN SERI_MIAD sm ON sm.ID = smh.SERI_MIAD_ID JOIN STOK_HAREKET sh "
                                        "ON sh.ID = smh.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = ?"),
                         {sonuc[1].FaturaId})
                     .toString(),
                 QStringLiteral("AYNIANDA-2"));
        // Stock follows the quantities of the lines, not the packs booked: 1 from the first
        // invoice and 2 from the second, although one of those two packs was left out.
        QCOMPARE(d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {u.Id}).toDouble(), 3.0);
    }

    // Prices fall back to the pharmacist's and the wholesaler's; a
    // controlled import asks for an unknown barcode's product, another makes
    // one; an approved return keeps two lines of one product and the
    // wholesaler's total.
    void pricesMatchingAndReturns()
    {
        const Urun eslesen = yeniUrun();
        int sorulan = 0;
        // The handler answers with a product's id for one barcode and with −1 for no choice. It
        // also counts the questions, so the test can see that each unknown barcode is asked about
        // once.
        THookRegistration eslestir = TFaturaService::StokEslestir.Install([&](const QString &barkod, const QString &) {
            ++sorulan;
            return barkod == QLatin1String("8690000999991") ? eslesen.Id : -1;
        });
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        TEFaturaDto r = kayit(QStringLiteral("ESL-1"));
        r.IlacItems << satir(QStringLiteral("8690000999991"), 1, {});
        // Without a label price and a pharmacist's price the wholesaler's 12.40 is left, and it
        // becomes the gross price of the line.
        r.IlacItems[0].EtiketFiyati = 0;
        r.IlacItems[0].EczaciFiyati = 0;
        r.IlacItems[0].DepocuFiyati = 12.40;
        TFatura *f = s.SaveFatura(r, efDepo, true, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        QCOMPARE(sorulan, 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT STOK_ID || '|' || BRUT_FIYAT FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"),
                         {f->Id()})
                     .toString(),
                 QStringLiteral("%1|12.4").arg(eslesen.Id));

        // No product picked: the import stops and says why.
        r.FaturaNo = QStringLiteral("ESL-2");
        // For this barcode the handler returns −1. The import gives null and its message names the
        // barcode, so the user can tell which line stopped it.
        r.IlacItems[0].Barkod = QStringLiteral("8690000999992");
        QCOMPARE(s.SaveFatura(r, efDepo, true, uyari, miad), nullptr);
        QVERIFY(s.SonHata().contains(QStringLiteral("8690000999992")));
        QCOMPARE(sorulan, 2);
        // Takes the handler out before the return is imported, so nothing later in this test can
        // be answered by it.
        eslestir.Reset();

        TEFaturaDto iade = kayit(QStringLiteral("IADE-1"));
        iade.FaturaTipi = QStringLiteral("IADE");
        iade.AktarimTipi = dfatOnaylanmisIade;
        const Urun u = yeniUrun();
        // Two lines of one product, 1 and 2 packs, come to 3 × 75 = 225. They have to stay two
        // lines, and the total of 1000 set next must win over the sum of the lines.
        iade.IlacItems << satir(u.Barkod, 1, {}) << satir(u.Barkod, 2, {});
        iade.Toplam = 1000; // the wholesaler's figure stays
        f = s.SaveFatura(iade, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        // The kind of the document comes from the record's type: IADE makes a purchase return,
        // where the other records make a purchase.
        QCOMPARE(f->FisTipi(), sftAlisIadeFaturasi);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {f->Id()}), 2);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {f->Id()}), 1000.0);
    }
};

// Runs the slots under a core application without a GUI. The generated moc code is included below
// because the test class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestEFaturaAktarim)
#include "tst_efaturaaktarim.moc"
