// UBL-TR purchase invoices of every kind read by the wholesaler parser and
// booked by the invoice service on a real database: each line's price, VAT
// and amount, the document's totals, its profit and the product's last
// purchase cost come out of the invoice's own figures. A return keeps the
// wholesaler's approved figures; a withholding invoice keeps the withheld
// VAT beside the line VAT and pays the seller the rest; a line without a
// barcode and lines that do not add up to the invoice are refused whole.
// The documents under ublalis/ are ours and pass the UBL-TR schema and
// schematron.

#include "tests/invoice/InvoiceFixture.h"
#include "tests/harness/KurusDenetimi.h"

#include "common/ApplicationExceptions.h"
#include "data/EFaturaDepo.h"
#include "wholesaler/EFaturaParser.h"

#include <QTemporaryDir>

using namespace invoicefx;

namespace {

const QString kIlacA = QStringLiteral("8699990000011");  // drug, 10 % VAT, card margin 25 %
const QString kKremB = QStringLiteral("8699990000028");  // non-drug, 20 % VAT, group margin 30 %
const QString kSurupC = QStringLiteral("8699990000035"); // drug, 10 % VAT, card margin 25 %

} // namespace

class TestUblAlisFaturasi : public QObject {
    Q_OBJECT
    InvoiceDb d;
    TCari *depo = nullptr;
    QHash<QString, int> urunler;
    // The invoices booked here, for the check of their stored figures.
    QList<int> belgeler;

    static QString dosya(const QString &ad) { return QFINDTESTDATA(QStringLiteral("ublalis/") + ad); }
    TEFaturaDto oku(const QString &ad)
    {
        auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
        p->LoadAndParseIadeUblXml(dosya(ad), cedSelcukEcza, {});
        if (p->GetEFaturaAll().size() != 1)
            qFatal("one invoice expected in %s", qPrintable(ad));
        return p->GetEFaturaAll().at(0);
    }
    QString durum()
    {
        return d.Value(QStringLiteral("SELECT (SELECT count(*) FROM STOK) || '|' || (SELECT count(*) FROM STOK_FIS) "
                                      "|| '|' || (SELECT count(*) FROM STOK_HAREKET) || '|' || "
                                      "(SELECT count(*) FROM CKBHAREKET)"))
            .toString();
    }
    double sonAlis(const QString &barkod)
    {
        return d.Sayi(QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreMaliyet(?, localtimestamp)"),
                      {urunler.value(barkod)});
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        depo = d.Depo(QStringLiteral("DENEME ECZA DEPOSU LTD. ŞTİ."));
        const int grupB = d.Grup(QStringLiteral("Kozmetik"), 20, int(stIlacDisi), 30);
        urunler.insert(kIlacA, d.Urun(kIlacA, QStringLiteral("DENEME TABLET 20"), d.grup, {{"KAR_ORANI", 25}}));
        urunler.insert(kKremB, d.Urun(kKremB, QStringLiteral("DENEME KREM 50 G"), grupB,
                                      {{"STOK_TIPI", int(stIlacDisi)}, {"KAR_ORANI", 30}, {"KDV_ORANI", 20}}));
        urunler.insert(kSurupC, d.Urun(kSurupC, QStringLiteral("DENEME ŞURUP 100 ML"), d.grup, {{"KAR_ORANI", 25}}));
    }
    void cleanupTestCase() { d.CloseShared(); }

    // Each purchase: the lines' VAT-inclusive unit prices and VAT, the
    // document's VAT and total, the profit, the last purchase cost of the
    // product named last.
    void purchasesAreComputed_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("tip");
        QTest::addColumn<QStringList>("fiyatlar"); // barcode:unit price with VAT:line VAT
        QTest::addColumn<double>("kdv");
        QTest::addColumn<double>("toplam");
        QTest::addColumn<double>("kar");
        QTest::addColumn<double>("maliyet");
        // 10 × 80 less a 40 discount = 760 + 10 % VAT: 83.60 a pack; label
        // price 80 × 1.10 ÷ 0.75; profit (117.33 − 83.60) × 10 ÷ 1.10.
        QTest::newRow("ticari") << "ticari.xml" << "SATIS" << QStringList{kIlacA + ":83.6:76"} << 76.0 << 836.0
                                << (80 * 1.1 / 0.75 - 83.6) * 10 / 1.1 << 76.0;
        QTest::newRow("temel") << "temel.xml" << "SATIS" << QStringList{kIlacA + ":88:32"} << 32.0 << 352.0
                               << (80 * 1.1 / 0.75 - 88) * 4 / 1.1 << 80.0;
        // Three lines, two rates; the last one's discount is 3.25 of 66.50;
        // the VAT total is the document's 71.63 (the lines' sum is 71.625).
        QTest::newRow("coklu") << "coklu.xml" << "SATIS"
                               << QStringList{kIlacA + ":83.6:38", kKremB + ":54.6:27.3", kSurupC + ":34.79:6.325"}
                               << 71.63 << 651.38
                               << (80 * 1.1 / 0.75 - 83.6) * 5 / 1.1 + (45.5 * 1.3 * 1.2 - 54.6) * 3 / 1.2
                                      + (33.25 * 1.1 / 0.75 - 34.79) * 2 / 1.1
                               << 34.79 / 1.1;
        // 4 × 12.50 USD at 32.50: 406.25 a pack, 487.50 with VAT; the
        // non-drug's sale price 406.25 × 1.30 × 1.20.
        QTest::newRow("doviz") << "doviz.xml" << "SATIS" << QStringList{kKremB + ":487.5:325"} << 325.0 << 1950.0
                               << (406.25 * 1.3 * 1.2 - 487.5) * 4 / 1.2 << 406.25;
        QTest::newRow("istisna") << "istisna.xml" << "ISTISNA" << QStringList{kKremB + ":45.5:0"} << 0.0 << 273.0
                                 << (45.5 * 1.3 - 45.5) * 6 << 45.5;
        QTest::newRow("sgk") << "sgk.xml" << "SGK" << QStringList{kIlacA + ":88:24"} << 24.0 << 264.0
                             << (80 * 1.1 / 0.75 - 88) * 3 / 1.1 << 80.0;
        QTest::newRow("earsiv") << "earsiv.xml" << "SATIS" << QStringList{kSurupC + ":36.58:6.65"} << 6.65 << 73.15
                                << (33.25 * 1.1 / 0.75 - 36.58) * 2 / 1.1 << 36.58 / 1.1;
    }
    void purchasesAreComputed()
    {
        QFETCH(QString, ad);
        QFETCH(QString, tip);
        QFETCH(QStringList, fiyatlar);
        QFETCH(double, kdv);
        QFETCH(double, toplam);
        QFETCH(double, kar);
        QFETCH(double, maliyet);
        const TEFaturaDto r = oku(ad);
        QCOMPARE(r.FaturaTipi, tip);
        QVERIFY(r.AktarimTipi != dfatOnaylanmisIade);
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        belgeler << f->Id();
        const int id = f->Id();
        QCOMPARE(f->FisTipi(), sftAlisFaturasi);
        for (const QString &beklenen : fiyatlar) {
            const QStringList p = beklenen.split(u':');
            const double fiyat = d.Sayi(QStringLiteral("SELECT h.FIYAT FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID "
                                                       "WHERE h.STOK_FIS_ID = ? AND s.BARKOD_1 = ?"),
                                        {id, p.at(0)});
            QVERIFY2(qAbs(fiyat - p.at(1).toDouble()) < 0.005, qPrintable(QStringLiteral("%1: %2").arg(p.at(0)).arg(fiyat)));
            const double satirKdv = d.Sayi(QStringLiteral("SELECT h.KDV_TUTARI FROM STOK_HAREKET h JOIN STOK s ON "
                                                          "s.ID = h.STOK_ID WHERE h.STOK_FIS_ID = ? AND s.BARKOD_1 = ?"),
                                           {id, p.at(0)});
            QVERIFY2(qAbs(satirKdv - p.at(2).toDouble()) < 0.01, qPrintable(QString::number(satirKdv)));
        }
        QCOMPARE(d.Sayi(QStringLiteral("SELECT KDV_TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}), kdv);
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}) - toplam) < 0.011);
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT YUVARLAMA FROM STOK_FIS WHERE ID = ?"), {id})) < 0.015);
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT ALACAK FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {id}) - toplam) < 0.011);
        const double toplamKar = d.Sayi(QStringLiteral("SELECT TOPLAM_KAR FROM FATURA WHERE STOK_FIS_ID = ?"), {id});
        QVERIFY2(qAbs(toplamKar - kar) < 0.05, qPrintable(QStringLiteral("%1 ≠ %2").arg(toplamKar).arg(kar)));
        const QString son = fiyatlar.last().section(u':', 0, 0);
        QVERIFY2(qAbs(sonAlis(son) - maliyet) < 0.005, qPrintable(QString::number(sonAlis(son))));
    }

    // A withholding invoice: 1,000 + 200 VAT, of which 40 is withheld; the
    // seller is owed 1,160.
    void withholdingKeepsEveryAmount()
    {
        const TEFaturaDto r = oku(QStringLiteral("tevkifat.xml"));
        QCOMPARE(r.TevkifatTutari, 40.0);
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        belgeler << f->Id();
        const int id = f->Id();
        QCOMPARE(d.Value(QStringLiteral("SELECT round(h.KDV_TUTARI::numeric, 2) || '|' || round(h.TUTAR::numeric, 2) "
                                        "|| '|' || round(h.FIYAT::numeric, 2) FROM STOK_HAREKET h WHERE STOK_FIS_ID = ?"),
                         {id})
                     .toString(),
                 QStringLiteral("200.00|1200.00|60.00"));
        QCOMPARE(d.Value(QStringLiteral("SELECT round(f.KDV_TOPLAM::numeric, 2) || '|' || round(fa.TEVKIFAT_TUTARI::numeric, "
                                        "2) || '|' || round(f.TOPLAM::numeric, 2) || '|' || round(f.YUVARLAMA::numeric, 2) "
                                        "FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID WHERE f.ID = ?"),
                         {id})
                     .toString(),
                 QStringLiteral("200.00|40.00|1160.00|0.00"));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ALACAK FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {id}), 1160.0);
        // Loaded and saved again, the invoice keeps its figures.
        s.Load(id);
        s.Save();
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {id}) - 1160) < 0.005);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TEVKIFAT_TUTARI FROM FATURA WHERE STOK_FIS_ID = ?"), {id}), 40.0);
    }

    void describedByItsType_data()
    {
        QTest::addColumn<QString>("ad");
        QTest::addColumn<QString>("aciklama");
        QTest::newRow("commercial") << "ticari.xml" << "İNTERNETTEN AKTARILMIŞ FATURA";
        QTest::newRow("basic") << "temel.xml" << "İNTERNETTEN AKTARILMIŞ FATURA";
        QTest::newRow("exemption") << "istisna.xml" << "İNTERNETTEN AKTARILMIŞ FATURA";
        QTest::newRow("return") << "iade.xml" << "İNTERNETTEN AKTARILMIŞ ONAYLANMIŞ İADE FATURASI";
    }
    // The description follows the document's type, in the list and in the
    // record; the supplier's tax number and the time of issue are read.
    void describedByItsType()
    {
        QFETCH(QString, ad);
        QFETCH(QString, aciklama);
        const TEFaturaDto r = oku(ad);
        QCOMPARE(r.Aciklama, aciklama);
        QCOMPARE(r.VergiNo, QStringLiteral("1111111111"));
        QCOMPARE(r.FaturaTarihi.time(), QTime(9, 30));
        auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
        p->LoadAndParseIadeUblListXml(dosya(ad), {}, {});
        const QList<TEFaturaListDto> liste = p->GetEFaturaListAll();
        QCOMPARE(liste.size(), 1);
        QCOMPARE(liste.at(0).Aciklama, aciklama);
    }

    void anotherFirmsFile_data()
    {
        QTest::addColumn<QString>("kartVkn");
        QTest::addColumn<bool>("aktarilir");
        QTest::newRow("the wholesaler's own") << "1111111111" << true;
        QTest::newRow("another firm's") << "9999999999" << false;
    }
    // A file booked to a wholesaler whose tax number is not the supplier's
    // is refused with both numbers named, and nothing is written.
    void anotherFirmsFile()
    {
        QFETCH(QString, kartVkn);
        QFETCH(bool, aktarilir);
        TCari *baska = d.Depo(QStringLiteral("BAŞKA DEPO %1").arg(kartVkn));
        d.Exec(QStringLiteral("UPDATE CARI SET VERGI_NOSU = ? WHERE CARI_ID = ?"), {kartVkn, baska->Id()});
        d.manager->Refresh(baska);
        TEFaturaDto r = oku(QStringLiteral("temel.xml"));
        r.FaturaNo = QStringLiteral("KDT2026%1").arg(kartVkn.left(9));
        const QString once = durum();
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(baska);
        QString uyari;
        QStringList miad;
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QCOMPARE(f != nullptr, aktarilir);
        if (!aktarilir) {
            QVERIFY2(s.SonHata().contains(QStringLiteral("1111111111")) && s.SonHata().contains(kartVkn)
                         && s.SonHata().contains(r.FaturaNo),
                     qPrintable(s.SonHata()));
            QCOMPARE(durum(), once);
        }
    }

    // A foreign-currency invoice at a rate of four decimals: the document's
    // amounts in lira are whole kuruş, and so are the stored total and the
    // wholesaler's balance.
    void foreignCurrencyStoresKurus()
    {
        QFile kaynak(dosya(QStringLiteral("doviz.xml")));
        QVERIFY(kaynak.open(QIODevice::ReadOnly));
        QByteArray xml = kaynak.readAll();
        QVERIFY(xml.contains("<cbc:CalculationRate>32.5</cbc:CalculationRate>"));
        xml.replace("<cbc:CalculationRate>32.5</cbc:CalculationRate>", "<cbc:CalculationRate>32.4567</cbc:CalculationRate>");
        xml.replace("KDT2026000000005", "KDT2026000000077");
        QTemporaryDir klasor;
        QFile yeni(klasor.filePath(QStringLiteral("doviz4.xml")));
        QVERIFY(yeni.open(QIODevice::WriteOnly));
        yeni.write(xml);
        yeni.close();
        auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
        p->LoadAndParseIadeUblXml(yeni.fileName(), cedSelcukEcza, {});
        QCOMPARE(p->GetEFaturaAll().size(), 1);
        const TEFaturaDto r = p->GetEFaturaAll().at(0);
        // 60 USD, 10 of them VAT, at 32.4567.
        QCOMPARE(r.Toplam, 1947.40);
        QCOMPARE(r.KDVTutar, 324.57);
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        belgeler << f->Id();
        const int id = f->Id();
        const auto kurusMu = [&](const QString &aSql) {
            const QString v = d.Value(QStringLiteral("SELECT string_agg(x::text, ',') FROM (%1) t(x) "
                                                     "WHERE round(x::numeric, 2) <> x::numeric").arg(aSql), {id, id})
                                  .toString();
            QVERIFY2(v.isEmpty(), qPrintable(aSql + QStringLiteral(": ") + v));
        };
        kurusMu(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1 UNION ALL SELECT ALACAK FROM CKBHAREKET "
                               "WHERE STOK_FIS_ID = $2"));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ALACAK FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {id}), 1947.40);
    }

    // A return keeps the wholesaler's approved figures and is no purchase;
    // its line holds the amount and the unit cost with VAT, as a return
    // typed in does.
    void returnIsApproved()
    {
        const double once = sonAlis(kIlacA);
        const TEFaturaDto r = oku(QStringLiteral("iade.xml"));
        QCOMPARE(r.FaturaTipi, QStringLiteral("IADE"));
        QCOMPARE(r.AktarimTipi, dfatOnaylanmisIade);
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        TFatura *f = s.SaveFatura(r, efDepo, false, uyari, miad);
        QVERIFY2(f, qPrintable(s.SonHata()));
        belgeler << f->Id();
        QCOMPARE(f->FisTipi(), sftAlisIadeFaturasi);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {f->Id()}), 176.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT round(h.FIYAT::numeric, 2) || '|' || round(h.TUTAR::numeric, 2) || '|' || "
                                        "round(h.KDV_TUTARI::numeric, 2) || '|' || h.MIKTAR FROM STOK_HAREKET h "
                                        "WHERE h.STOK_FIS_ID = ?"),
                         {f->Id()})
                     .toString(),
                 QStringLiteral("88.00|176.00|16.00|2"));
        QCOMPARE(d.Value(QStringLiteral("SELECT ACIKLAMA || '|' || to_char(TARIH, 'HH24:MI') FROM STOK_FIS WHERE ID = ?"),
                         {f->Id()})
                     .toString(),
                 QStringLiteral("İNTERNETTEN AKTARILMIŞ ONAYLANMIŞ İADE FATURASI|09:30"));
        QCOMPARE(sonAlis(kIlacA), once);
    }

    // The stored totals and postings of every invoice booked above hold
    // whole kuruş: the VAT total is the document's own, not the lines'
    // purchase arithmetic again (a line VAT of 6.325 made it 71.625).
    void storedFiguresHoldWholeKurus()
    {
        QVERIFY(!belgeler.isEmpty());
        const QStringList kesirli = kalmora::test::KesirliTutarlar(
            kalmora::test::TKurusBelgesi::AktarilanFatura, belgeler, [&](const QString &aSql) { return d.Value(aSql).toString(); });
        QVERIFY2(kesirli.isEmpty(), qPrintable(kesirli.join(u'\n')));
    }

    // A line without a barcode: one message naming the invoice and the
    // line, nothing written; the next invoice of the batch is booked.
    void lineWithoutBarcode()
    {
        const TEFaturaDto r = oku(QStringLiteral("barkodsuz.xml"));
        const QString once = durum();
        TFaturaService s(*d.manager);
        TEFaturaDepo efDepo(depo);
        QString uyari;
        QStringList miad;
        QCOMPARE(s.SaveFatura(r, efDepo, false, uyari, miad), nullptr);
        QVERIFY2(s.SonHata().contains(QStringLiteral("KDT2026000000010")) && s.SonHata().contains(QStringLiteral("2. satır"))
                     && s.SonHata().contains(QStringLiteral("KARGO BEDELİ")) && !s.SonHata().contains(QStringLiteral("1. satır")),
                 qPrintable(s.SonHata()));
        QCOMPARE(durum(), once);
        TEFaturaDto sonraki = oku(QStringLiteral("temel.xml"));
        sonraki.FaturaNo = QStringLiteral("KDT2026000000099");
        QVERIFY2(s.SaveFatura(sonraki, efDepo, false, uyari, miad), qPrintable(s.SonHata()));
    }

    // Lines that do not add up to the invoice's line total: a clear message
    // from the parse, nothing to book.
    void linesDisagreeWithTotal()
    {
        auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
        try {
            p->LoadAndParseIadeUblXml(dosya(QStringLiteral("tutarsiz.xml")), cedSelcukEcza, {});
            QFAIL("refused expected");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(QStringLiteral("KDT2026000000011"))
                         && e.Message().contains(QStringLiteral("760,00")) && e.Message().contains(QStringLiteral("700,00")),
                     qPrintable(e.Message()));
        }
        QVERIFY(p->GetEFaturaAll().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUblAlisFaturasi)
#include "tst_ublalisfaturasi.moc"
