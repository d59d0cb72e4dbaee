// The in-hand serials that ITS never confirmed, on a real database against a
// local HTTPS stand-in: the list by the kind of the serial's last document
// with each movement's document, counterparty and caption; the notification
// one request per document in four passes (purchases, swaps in, sale
// returns, quick entries), other movements listed but never sent; only packs
// ITS answered with success marked, with the request's GLN; refused,
// unanswered and failed packs reported under their heading; nothing sent
// without settings.

#include "tests/stock/StockFixture.h"

#include "tests/data/KullaniciTestFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/tracking/ItsTestVerisi.h"

#include "tracking/ItsEldekiKarekodlar.h"

#include <QtTest>
#include <atomic>
#include <memory>

using kalmora::test::CannedServer;
using namespace stockfx;

class tst_ItsEldekiKarekodlar : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    StockDb d;
    kalmora::test::TItsStandin m_its;
    kalmora::test::TPaketBelgeleri paketler{d, QStringLiteral("8693"), QStringLiteral("ELDEKİ İLAÇ "), 0,
                                            QStringLiteral("P1")};
    int n = 0;
    int depo = 0;
    const QDate bugun = QDate::currentDate();

    CannedServer &sunucu() { return m_its.server(); }

    // A document of the type with one line per pack; each pack a serial row
    // in hand (last document this one) with one unconfirmed entry movement.
    // Returns the document.
    int giris(int aTip, const QStringList &aSeriler, const QVariant &aCari = {})
    {
        return paketler.Giris(aTip, QDateTime(bugun, QTime(10, 0)), aSeriler, aCari);
    }
    int cari(const QString &aUnvan, const QString &aGln) { return kalmora::test::GlnliCari(d, aUnvan, aGln); }
    int seriId(const QString &aSeriNo)
    {
        return d.Value(QStringLiteral("SELECT ID FROM SERI_MIAD WHERE SERI_NO = $1"), {aSeriNo}).toInt();
    }
    // The serial's confirmed movements and the GLN stored on them.
    QString onaylanan(const QString &aSeriNo)
    {
        return d.Value(QStringLiteral("SELECT string_agg(h.GLNNO, ',') FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD sm ON "
                                      "sm.ID = h.SERI_MIAD_ID WHERE sm.SERI_NO = $1 AND h.ITSBILDIRIM = 'T'"),
                       {aSeriNo})
            .toString();
    }
    QStringList seriler(const std::vector<TStokSeriBilgileriDto> &aListe)
    {
        QStringList r;
        for (const TStokSeriBilgileriDto &s : aListe)
            r << s.SeriNo;
        r.sort();
        return r;
    }
    // Every movement confirmed: each test starts from its own packs.
    void hepsiOnayli() { kalmora::test::HepsiBildirilmis(d); }
    // The packs of each request, by path.
    QStringList istekler() { return m_its.Istekler(); }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        m_db.Open();
        d.OpenOn(m_db.db);
        paketler.Grup = d.Grup(QStringLiteral("İlaç"));
        depo = cari(QStringLiteral("ELDEKİ DEPOSU"), QStringLiteral("8680000000044"));
    }
    void cleanupTestCase()
    {
        d.Close();
        m_db.Close();
    }
    void init() { m_its.Baslat(); }
    void cleanup() { m_its.Durdur(); }

    // By the serial's last document; confirmed movements and serials no
    // longer in hand never listed.
    void listing_data()
    {
        QTest::addColumn<int>("bolum");
        QTest::addColumn<QStringList>("beklenen");
        QTest::newRow("all") << int(sftHepsi) << QStringList{"LA1", "LB1", "LB1", "LH1", "LS1", "LT1"};
        QTest::newRow("purchases") << int(sftAlisFaturasi) << QStringList{"LA1", "LB1", "LB1"};
        QTest::newRow("swaps") << int(sftTakas) << QStringList{"LT1"};
        QTest::newRow("quick entries") << int(sftHizliStokGirisi) << QStringList{"LH1"};
        QTest::newRow("sale returns") << int(sftSatisIade) << QStringList{"LS1"};
        QTest::newRow("owed drugs") << int(sftBorcIlac) << QStringList{};
    }
    void listing()
    {
        QFETCH(int, bolum);
        QFETCH(QStringList, beklenen);
        static bool kuruldu = false;
        static int alis = 0;
        if (!std::exchange(kuruldu, true)) {
            alis = giris(sftAlisFaturasi, {"LA1"}, depo);
            giris(sftTakas, {"LT1"}, depo);
            giris(sftHizliStokGirisi, {"LH1"}, depo);
            giris(sftSatisIade, {"LS1"});
            // Confirmed, and left the stock: never listed.
            giris(sftAlisFaturasi, {"LNOT"}, depo);
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T' WHERE SERI_MIAD_ID = $1"),
                   {seriId(QStringLiteral("LNOT"))});
            giris(sftAlisFaturasi, {"LOUT"}, depo);
            d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = $1 WHERE SERI_NO = 'LOUT'"), {int(smdtCikmis)});
            // Given in a swap and bought back: both movements unconfirmed,
            // the last document a purchase.
            giris(sftAlisFaturasi, {"LB1"}, depo);
            const int takas = d.Fis(sftTakas, QDateTime(bugun, QTime(9, 0)), depo);
            const int satir = d.Hareket(takas, d.Value(QStringLiteral("SELECT STOK_ID FROM SERI_MIAD WHERE SERI_NO = 'LB1'")).toInt(),
                                        sftTakas, 2, 1, QDateTime(bugun, QTime(9, 0)));
            d.SeriHareket(seriId(QStringLiteral("LB1")), satir, sftTakas, 2);
        }
        const auto liste = ItsEldekiKarekodlar::Liste(*d.manager, TStokFisTipi(bolum));
        QCOMPARE(seriler(liste), beklenen);
        for (const TStokSeriBilgileriDto &s : liste) {
            QVERIFY(s.Id > 0);
            QVERIFY(s.StokHarId > 0);
            QCOMPARE(s.PartiNo, QStringLiteral("P1"));
            QCOMPARE(s.MiadTarihi.date(), QDate(2029, 1, 31));
            QVERIFY2(s.UrunAdi.startsWith(QStringLiteral("ELDEKİ İLAÇ ")), qPrintable(s.UrunAdi));
            QCOMPARE(s.SonIslemyeriStr, EnumCaption(s.SonIslemyeri));
            if (s.SeriNo == QLatin1String("LA1")) {
                QCOMPARE(s.StokFisId, alis);
                QCOMPARE(s.SonIslemyeri, sftAlisFaturasi);
                QCOMPARE(s.SonDurum, QStringLiteral("1"));
                QCOMPARE(s.GlnNo, QStringLiteral("8680000000044"));
                QVERIFY(s.Barkod.startsWith(QStringLiteral("8693")));
            }
            if (s.SeriNo == QLatin1String("LS1")) {
                QCOMPARE(s.SonIslemyeriStr, EnumCaption(sftSatisIade));
                QCOMPARE(s.GlnNo, QStringLiteral("0000000000000"));
            }
            if (s.SeriNo == QLatin1String("LT1"))
                QCOMPARE(s.GlnNo, QStringLiteral("8680000000044"));
        }
    }

    // One request per document, in the four passes' order; the swap out of
    // a serial in hand and an owed-drug entry are listed but never sent; a
    // refused pack ("H…") reported once under its heading and not marked.
    void sendsByPassAndDocument()
    {
        hepsiOnayli();
        const int depo2 = cari(QStringLiteral("İKİNCİ DEPO"), QStringLiteral("8680000000055"));
        giris(sftHizliStokGirisi, {"SH1"}, depo);
        giris(sftSatisIade, {"SS1"});
        giris(sftAlisFaturasi, {"SA1", "HA2"}, depo);
        giris(sftTakas, {"ST1"}, depo2);
        giris(sftAlisFaturasi, {"HB1"}, depo2);
        giris(sftBorcIlac, {"SO1"});
        const int takas = d.Fis(sftTakas, QDateTime(bugun, QTime(9, 0)), depo);
        const int satir =
            d.Hareket(takas, d.Value(QStringLiteral("SELECT STOK_ID FROM SERI_MIAD WHERE SERI_NO = 'SA1'")).toInt(), sftTakas,
                      2, 1, QDateTime(bugun, QTime(9, 0)));
        d.SeriHareket(seriId(QStringLiteral("SA1")), satir, sftTakas, 2);

        const auto liste = ItsEldekiKarekodlar::Liste(*d.manager, sftHepsi);
        QCOMPARE(int(liste.size()), 8);
        QStringList etiketler;
        const QStringList rapor =
            ItsEldekiKarekodlar::Bildir(*d.manager, *m_its.Istemci(), liste, [&](const QString &e) { etiketler << e; });
        QCOMPARE(istekler(), (QStringList{"/alis:SA1,HA2", "/alis:HB1", "/alis:ST1", "/satisiade:SS1", "/alis:SH1"}));
        QCOMPARE(etiketler, (QStringList{QStringLiteral("Alış Faturaları ITS'ye Bildiriliyor"),
                                         QStringLiteral("Takas Bilgileri ITS'ye Bildiriliyor"),
                                         QStringLiteral("Satış İade Faturaları ITS'ye Bildiriliyor"),
                                         QStringLiteral("Hızlı Stok İşlemleri ITS'ye Bildiriliyor")}));
        // SA1's swap-out stays unconfirmed: only its entry is marked.
        QCOMPARE(onaylanan(QStringLiteral("SA1")), QStringLiteral("8680000000044"));
        QCOMPARE(onaylanan(QStringLiteral("ST1")), QStringLiteral("8680000000055"));
        QCOMPARE(onaylanan(QStringLiteral("SS1")), QStringLiteral("0000000000000"));
        QCOMPARE(onaylanan(QStringLiteral("SH1")), QStringLiteral("8680000000044"));
        for (const char *s : {"HA2", "HB1", "SO1"})
            QVERIFY2(onaylanan(QString::fromLatin1(s)).isEmpty(), s);
        QCOMPARE(rapor.size(), 4);
        QCOMPARE(rapor.at(0), QStringLiteral("İRSALİYE BİLGİLERİ"));
        QCOMPARE(rapor.at(1), QString(66, QLatin1Char('-')));
        QVERIFY2(rapor.at(2).contains(QStringLiteral(" - HA2 - ")), qPrintable(rapor.at(2)));
        QVERIFY2(rapor.at(3).contains(QStringLiteral(" - HB1 - ")), qPrintable(rapor.at(3)));
        // Listed again: the refused packs, the swap-out and the owed drug.
        QCOMPARE(seriler(ItsEldekiKarekodlar::Liste(*d.manager, sftHepsi)), (QStringList{"HA2", "HB1", "SA1", "SO1"}));
    }

    // What ITS answered for the second of two packs of a purchase: only a
    // success code marks it; no answer, a failed request or a refusal
    // leave it unconfirmed with its own text.
    void answers_data()
    {
        QTest::addColumn<QString>("kural");
        QTest::addColumn<bool>("ilkOnayli");
        QTest::addColumn<QString>("metin");
        QTest::newRow("both accepted") << "hepsi" << true << QString();
        QTest::newRow("second unanswered") << "ilk" << true << QStringLiteral("İTS bu ürün için cevap vermedi.");
        QTest::newRow("second refused") << "ret" << true << QString();
        QTest::newRow("request failed") << "500" << false << QStringLiteral("İTS servisi hata döndü (HTTP 500).");
    }
    void answers()
    {
        QFETCH(QString, kural);
        QFETCH(bool, ilkOnayli);
        QFETCH(QString, metin);
        hepsiOnayli();
        // Serials of this row's own ("H…" refused by the stand-in).
        const QString ilk = QStringLiteral("AC%1").arg(++n);
        const QString ikinci = QStringLiteral("%1C%2").arg(kural == QLatin1String("ret") ? QStringLiteral("H") : QStringLiteral("B")).arg(n);
        giris(sftAlisFaturasi, {ilk, ikinci}, depo);
        const auto liste = ItsEldekiKarekodlar::Liste(*d.manager, sftAlisFaturasi);
        QCOMPARE(int(liste.size()), 2);
        if (kural == QLatin1String("500"))
            sunucu().setResponder(QStringLiteral("/alis"), [](const QByteArray &) { return CannedServer::Answer{500, "{}"}; });
        if (kural == QLatin1String("ilk"))
            sunucu().setResponder(QStringLiteral("/alis"), [](const QByteArray &aGovde) {
                QJsonObject cevap = QJsonDocument::fromJson(kalmora::test::ItsPaketKurali(aGovde).body).object();
                cevap.insert(QStringLiteral("productList"),
                             QJsonArray{cevap.value(QLatin1String("productList")).toArray().first()});
                return CannedServer::Answer{200, QJsonDocument(cevap).toJson(QJsonDocument::Compact)};
            });
        const QStringList rapor = ItsEldekiKarekodlar::Bildir(*d.manager, *m_its.Istemci(), liste);
        QCOMPARE(!onaylanan(ilk).isEmpty(), ilkOnayli);
        QCOMPARE(onaylanan(ikinci).isEmpty(), kural != QLatin1String("hepsi"));
        if (kural == QLatin1String("hepsi")) {
            QVERIFY(rapor.isEmpty());
            return;
        }
        QCOMPARE(rapor.value(0), QStringLiteral("İRSALİYE BİLGİLERİ"));
        // One line per pack left unconfirmed, each with its own text.
        QCOMPARE(rapor.size(), 2 + (ilkOnayli ? 1 : 2));
        const QString satir = rapor.last();
        QVERIFY2(satir.contains(QStringLiteral(" - ") + ikinci + QStringLiteral(" - ")), qPrintable(satir));
        if (!metin.isEmpty())
            QVERIFY2(satir.endsWith(metin), qPrintable(satir));
    }

    // ITS going down after the first document: that one stays confirmed,
    // the next is reported with the transport's failure and stays to send.
    void itsDownMidRun()
    {
        hepsiOnayli();
        giris(sftAlisFaturasi, {"DA1"}, depo);
        giris(sftAlisFaturasi, {"DB1"}, depo);
        auto istek = std::make_shared<std::atomic_int>(0);
        sunucu().setResponder(QStringLiteral("/alis"), [istek](const QByteArray &aGovde) {
            if (istek->fetch_add(1) == 0)
                return kalmora::test::ItsPaketKurali(aGovde);
            // The connection breaks off in the middle of the answer.
            CannedServer::Answer kopuk{200, "{\"productList\":["};
            kopuk.announcedLength = 4096;
            return kopuk;
        });
        const QStringList rapor =
            ItsEldekiKarekodlar::Bildir(*d.manager, *m_its.Istemci(), ItsEldekiKarekodlar::Liste(*d.manager, sftHepsi));
        QCOMPARE(onaylanan(QStringLiteral("DA1")), QStringLiteral("8680000000044"));
        QVERIFY(onaylanan(QStringLiteral("DB1")).isEmpty());
        QCOMPARE(rapor.size(), 3);
        QVERIFY2(rapor.at(2).contains(QStringLiteral(" - DB1 - ")) && !rapor.at(2).endsWith(QStringLiteral(" - ")),
                 qPrintable(rapor.at(2)));
        QCOMPARE(seriler(ItsEldekiKarekodlar::Liste(*d.manager, sftHepsi)), QStringList{"DB1"});
    }

    // Without the user name nothing goes out and nothing changes.
    void withoutSettingsNothingIsSent()
    {
        hepsiOnayli();
        giris(sftAlisFaturasi, {"NA1"}, depo);
        m_its.Ayarlar.UserName.clear();
        const auto liste = ItsEldekiKarekodlar::Liste(*d.manager, sftHepsi);
        QCOMPARE(int(liste.size()), 1);
        QVERIFY(ItsEldekiKarekodlar::Bildir(*d.manager, *m_its.Istemci(), liste).isEmpty());
        QVERIFY(istekler().isEmpty());
        QVERIFY(onaylanan(QStringLiteral("NA1")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_ItsEldekiKarekodlar)
#include "tst_itseldekikarekodlar.moc"
