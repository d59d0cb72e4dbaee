// The bulk drug-tracking notification on a real database against a local
// HTTPS stand-in: the list of packs never notified by kind, dates and
// private prescriptions with each document's description and counterparty;
// one request per document and direction (a swap giving and taking sends
// twice); only packs ITS answered with success marked, with the request's
// GLN; refused packs and those of a failed request reported under their
// section; packs of no section neither sent nor reported; nothing sent
// without settings.

#include "tests/stock/StockFixture.h"

#include "tests/data/KullaniciTestFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/tracking/ItsTestVerisi.h"

#include "tracking/ItsTopluBildirim.h"

#include <QtTest>

using kalmora::test::CannedServer;
using namespace stockfx;

class tst_ItsTopluBildirim : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    StockDb d;
    kalmora::test::TItsStandin m_its;
    kalmora::test::TPaketBelgeleri paketler{d, QStringLiteral("8691"), QStringLiteral("TOPLU İLAÇ ")};
    const QDate bugun = QDate::currentDate();

    CannedServer &sunucu() { return m_its.server(); }
    std::unique_ptr<TItsIslemleriService> its() { return m_its.Istemci(); }

    // A document of the type on the day with one line of the packs (serial
    // numbers), each movement in the direction given; returns the document.
    int belge(int aTip, const QDate &aGun, const QList<std::pair<QString, int>> &aPaketler, const QVariant &aCari = {})
    {
        return paketler.Belge(aTip, QDateTime(aGun, QTime(10, 0)), aPaketler, aCari);
    }
    int kart(const QString &aTablo, const QVariantMap &aSatir) { return kalmora::test::CariKarti(d, aTablo, aSatir); }
    int cari(const QString &aUnvan, const QString &aGln) { return kalmora::test::GlnliCari(d, aUnvan, aGln); }
    int bildirilmis(const QString &aSeriNo)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
                                      "WHERE sm.SERI_NO = $1 AND h.ITSBILDIRIM = 'T'"),
                       {aSeriNo})
            .toInt();
    }
    QStringList yollar() { return m_its.Yollar(); }
    // Every pack still to notify is marked now: each test starts from its own.
    void hepsiniBildirilmisSay() { kalmora::test::HepsiBildirilmis(d); }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        paketler.Grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        d.Close();
        m_db.Close();
    }
    void init() { m_its.Baslat(); }
    void cleanup() { m_its.Durdur(); }

    // The kinds and days of the list; the private-prescription filter.
    void listing_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<int>("gunOnce");
        QTest::addColumn<bool>("ozel");
        QTest::addColumn<QStringList>("seriler");
        const QStringList hepsi{"LA1", "LP1", "LR1", "LO1", "LTG", "LTC"};
        QTest::newRow("all of today") << int(ssdtITSHepsi) << 0 << false << hepsi;
        QTest::newRow("purchases") << int(ssdtITSIrsaliyeGiris) << 0 << false << QStringList{"LA1"};
        QTest::newRow("swap entries") << int(ssdtITSTakasGiris) << 0 << false << QStringList{"LTG"};
        QTest::newRow("swap exits") << int(ssdtITSTakasCikis) << 0 << false << QStringList{"LTC"};
        QTest::newRow("prescriptions") << int(ssdtITSReceteCikis) << 0 << false << QStringList{"LR1", "LO1"};
        QTest::newRow("private prescriptions") << int(ssdtITSReceteCikis) << 0 << true << QStringList{"LO1"};
        QTest::newRow("yesterday too") << int(ssdtITSIrsaliyeGiris) << 1 << false << QStringList{"LA1", "LA0"};
    }
    void listing()
    {
        QFETCH(int, tur);
        QFETCH(int, gunOnce);
        QFETCH(bool, ozel);
        QFETCH(QStringList, seriler);
        static bool kuruldu = false;
        static int alis = 0, recete = 0;
        if (!std::exchange(kuruldu, true)) {
            const int depo = cari(QStringLiteral("LİSTE DEPOSU"), QStringLiteral("8680000000011"));
            alis = belge(sftAlisFaturasi, bugun, {{"LA1", 1}}, depo);
            belge(sftAlisFaturasi, bugun.addDays(-1), {{"LA0", 1}}, depo);
            belge(sftPerakendeSatis, bugun, {{"LP1", 2}});
            const int kurum = kart(QStringLiteral("KURUM"), {{"ADI", QStringLiteral("LİSTE KURUMU")},
                                                             {"GLNNO", QStringLiteral("8680000000022")}});
            const int hasta = kart(QStringLiteral("HASTA"), {{"ADI", QStringLiteral("AYŞE")}, {"SOYADI", QStringLiteral("YILMAZ")}});
            recete = belge(sftReceteliSatis, bugun, {{"LR1", 2}});
            d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", recete}, {"ISLEM_NO", QStringLiteral("1A2B")},
                                                   {"KURUM_CARI_ID", kurum}, {"HASTA_CARI_ID", hasta}, {"RECETE_TURU", 1}});
            const int ozelRecete = belge(sftReceteliSatis, bugun, {{"LO1", 2}});
            d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", ozelRecete}, {"ISLEM_NO", QStringLiteral("OZ1")},
                                                   {"KURUM_CARI_ID", kurum}, {"HASTA_CARI_ID", hasta},
                                                   {"RECETE_TURU", int(rturOzel)}});
            belge(sftTakas, bugun, {{"LTG", 1}, {"LTC", 2}}, depo);
            // Notified already, and a serial without a serial number (expiry only): never listed.
            belge(sftAlisFaturasi, bugun, {{"LNOT", 1}}, depo);
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T' WHERE SERI_MIAD_ID = "
                                  "(SELECT ID FROM SERI_MIAD WHERE SERI_NO = 'LNOT')"));
            belge(sftAlisFaturasi, bugun, {{"LMIAD", 1}}, depo);
            d.Exec(QStringLiteral("UPDATE SERI_MIAD SET IS_MIAD = 'T' WHERE SERI_NO = 'LMIAD'"));
        }
        const auto liste = ItsTopluBildirim::Liste(*d.manager, tur, bugun.addDays(-gunOnce), bugun, ozel);
        QStringList bulunan;
        for (const TStokSeriBilgileriDto &s : liste)
            bulunan << s.SeriNo;
        bulunan.sort();
        seriler.sort();
        QCOMPARE(bulunan, seriler);
        for (const TStokSeriBilgileriDto &s : liste) {
            if (s.SeriNo == QLatin1String("LA1")) {
                QCOMPARE(s.StokFisId, alis);
                QCOMPARE(s.GlnNo, QStringLiteral("8680000000011"));
                QVERIFY(s.Aciklama.startsWith(QStringLiteral("Fat.No: F")));
                QVERIFY(s.Aciklama.endsWith(QStringLiteral("LİSTE DEPOSU")));
                QCOMPARE(s.SonDurum, QStringLiteral("1"));
                QCOMPARE(s.IslemTarihi.date(), bugun);
            }
            if (s.SeriNo == QLatin1String("LR1")) {
                QCOMPARE(s.StokFisId, recete);
                QCOMPARE(s.GlnNo, QStringLiteral("8680000000022"));
                QCOMPARE(s.IslemNo, QStringLiteral("1A2B"));
                QCOMPARE(s.Aciklama, QStringLiteral("İşl.No: 1A2B AYŞE YILMAZ"));
            }
            if (s.SeriNo == QLatin1String("LP1"))
                QCOMPARE(s.GlnNo, QStringLiteral("0000000000000"));
        }
    }

    // A swap that gives and takes is two requests, the purchase one; packs
    // ITS refuses ("H…") are reported under their heading and stay
    // unnotified; the rest is marked with the request's GLN.
    void sendsPerDocumentAndDirection()
    {
        hepsiniBildirilmisSay();
        const int depo = cari(QStringLiteral("TAKAS ECZANESİ"), QStringLiteral("8680000000033"));
        belge(sftAlisFaturasi, bugun, {{"SA1", 1}, {"HA2", 1}}, depo);
        belge(sftTakas, bugun, {{"ST1", 1}, {"ST2", 2}}, depo);
        belge(sftPerakendeSatis, bugun, {{"SP1", 2}});
        // A quick stock exit belongs to no section.
        belge(sftHizliStokGirisi, bugun, {{"SQ1", 2}});
        const auto liste = ItsTopluBildirim::Liste(*d.manager, ssdtITSHepsi, bugun, bugun, false);
        QCOMPARE(int(liste.size()), 6);
        QStringList etiketler;
        QStringList rapor;
        try {
            rapor = ItsTopluBildirim::Bildir(*d.manager, *its(), liste, [&](const QString &e) { etiketler << e; });
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QCOMPARE(yollar(), (QStringList{"/alis", "/alis", "/satis", "/devir"}));
        QCOMPARE(etiketler, (QStringList{QStringLiteral("Alış Faturaları ITS'ye Bildiriliyor"),
                                         QStringLiteral("Takas Bilgileri ITS'ye Bildiriliyor"),
                                         QStringLiteral("Perkande Faturaları ITS'ye Bildiriliyor"),
                                         QStringLiteral("Takas Bilgileri ITS'ye Bildiriliyor")}));
        for (const char *seri : {"SA1", "ST1", "ST2", "SP1"})
            QVERIFY2(bildirilmis(QString::fromLatin1(seri)) == 1, seri);
        QCOMPARE(bildirilmis(QStringLiteral("HA2")), 0);
        QCOMPARE(bildirilmis(QStringLiteral("SQ1")), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT h.GLNNO FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON sm.ID = h.SERI_MIAD_ID "
                                        "WHERE sm.SERI_NO = 'ST2'"))
                     .toString(),
                 QStringLiteral("8680000000033"));
        QCOMPARE(rapor.size(), 3);
        QCOMPARE(rapor.at(0), QStringLiteral("İRSALİYE BİLGİLERİ"));
        QCOMPARE(rapor.at(1), QString(66, QLatin1Char('-')));
        QVERIFY(rapor.at(2).contains(QStringLiteral(" - HA2 - ")));
        // Sent packs drop out of the list.
        QCOMPARE(int(ItsTopluBildirim::Liste(*d.manager, ssdtITSHepsi, bugun, bugun, false).size()), 2);
    }

    // A request that fails as a whole marks none of its packs and reports
    // each with the request's message; the next document is still sent.
    void failedRequestMarksNothing()
    {
        hepsiniBildirilmisSay();
        belge(sftPerakendeSatis, bugun, {{"FP1", 2}, {"FP2", 2}});
        belge(sftAlisFaturasi, bugun, {{"FA1", 1}});
        sunucu().setResponder(QStringLiteral("/satis"), [](const QByteArray &) { return CannedServer::Answer{500, "{}"}; });
        const auto liste = ItsTopluBildirim::Liste(*d.manager, ssdtITSHepsi, bugun, bugun, false);
        const QStringList rapor = ItsTopluBildirim::Bildir(*d.manager, *its(), liste);
        QCOMPARE(bildirilmis(QStringLiteral("FA1")), 1);
        QCOMPARE(bildirilmis(QStringLiteral("FP1")) + bildirilmis(QStringLiteral("FP2")), 0);
        QCOMPARE(rapor.size(), 4);
        QCOMPARE(rapor.at(0), QStringLiteral("PERAKENDE BİLGİLERİ"));
        for (int i : {2, 3})
            QVERIFY2(rapor.at(i).endsWith(QStringLiteral("İTS servisi hata döndü (HTTP 500).")), qPrintable(rapor.at(i)));
    }

    // Without the user name nothing goes out and nothing changes.
    void withoutSettingsNothingIsSent()
    {
        hepsiniBildirilmisSay();
        belge(sftAlisFaturasi, bugun, {{"NA1", 1}});
        m_its.Ayarlar.UserName.clear();
        const auto liste = ItsTopluBildirim::Liste(*d.manager, ssdtITSHepsi, bugun, bugun, false);
        QCOMPARE(int(liste.size()), 1);
        QVERIFY(ItsTopluBildirim::Bildir(*d.manager, *its(), liste).isEmpty());
        QVERIFY(yollar().isEmpty());
        QCOMPARE(bildirilmis(QStringLiteral("NA1")), 0);
    }
};

QTEST_GUILESS_MAIN(tst_ItsTopluBildirim)
#include "tst_itstoplubildirim.moc"
