#include "tests/db/ClusterSettings.h"
#include "common/ApplicationConsts.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DataConnection.h"
#include "main/GirisIsleri.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCluster.h"

#include <QtTest>

namespace {

// Built from Tanimlar() before main() runs. The names keep the order of that table, which is also
// the order expected of a run.
const QStringList kHepsi = [] {
    QStringList n;
    for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar())
        n << t.Ad;
    return n;
}();

// Takes names out and leaves the order of the rest alone. A name that is not in the table is
// ignored without an error, so a typing mistake here shows up only as a failing comparison.
QStringList hepsiBunlarHaric(const QStringList &aHaric)
{
    QStringList n = kHepsi;
    for (const QString &h : aHaric)
        n.removeAll(h);
    return n;
}

} // namespace

class TestGirisIsleri : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    QStringList m_calisan;

    // Every slot filled with a job that records its name (a background one too).
    void hepsiniKaydet()
    {
        for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar()) {
            if (t.ArkaPlan)
                m_kancalar << TGirisIsleri::RegisterArkaPlan(t.Ad, [](TDataConnection &, const TGirisOrtami &, const std::atomic<bool> &) {});
            else
                m_kancalar << TGirisIsleri::Register(t.Ad, [this, ad = t.Ad](const TGirisOrtami &) { m_calisan << ad; });
        }
    }

private slots:
    void init()
    {
        // QtTest calls init() before every test function and every data row. Registering again
        // also puts back the slots that an earlier case replaced.
        m_calisan.clear();
        hepsiniKaydet();
    }

    void orderAndConditions_data()
    {
        QTest::addColumn<bool>("medula");
        QTest::addColumn<bool>("sema");
        QTest::addColumn<bool>("yerel");
        QTest::addColumn<bool>("servis");
        QTest::addColumn<bool>("aktarim");
        QTest::addColumn<int>("perIslemSekli");
        QTest::addColumn<int>("eFatura");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("beklenen");

        const QStringList fiyat{QStringLiteral("/fiyat-dosya-kontrolu")};
        QTest::newRow("everything") << false << true << true << false << false << int(pobAcilistaBildir)
                                    << int(efktEFinans) << fiyat << kHepsi;
        // Same input as the first row except for medula, which alone must switch every job off.
        QTest::newRow("medula copy: nothing") << true << true << true << false << false << int(pobAcilistaBildir)
                                              << int(efktEFinans) << fiyat << QStringList();
        QTest::newRow("invalid schema")
            << false << false << true << false << false << int(pobAcilistaBildir) << int(efktKullanilmayacak) << fiyat
            << QStringList{QStringLiteral("OtomatikYedek"),  QStringLiteral("DovizKurlari"),
                           QStringLiteral("YeniNeVar"),      QStringLiteral("ChatIstemcisi"),
                           QStringLiteral("MusteriBilgisi"), QStringLiteral("UrunKullanimi"),
                           QStringLiteral("KdvDegisimi"),    QStringLiteral("KdvOranlari")};
        // PerakendeBildirimi drops out although the mode is still pobAcilistaBildir, so that
        // setting is not enough for it. GelenEFaturalar stays in with efktDigitalPlanet; it is
        // missing only in the rows with efktKullanilmayacak and in the medula copy.
        QTest::newRow("network drive")
            << false << true << false << false << false << int(pobAcilistaBildir) << int(efktDigitalPlanet)
            << QStringList()
            << hepsiBunlarHaric({QStringLiteral("PerakendeBildirimi"), QStringLiteral("FiyatDosyaKontrolu"),
                                 QStringLiteral("AdresListesi"), QStringLiteral("EtkenMaddeListesi"),
                                 QStringLiteral("RenkliReceteListesi"), QStringLiteral("DovizKurlari"),
                                 QStringLiteral("AktarimArtiklari")});
        // Several conditions change at once here, so the excluded names are the sum of their
        // effects.
        QTest::newRow("service mode, notify by hand, no e-invoices")
            << false << true << true << true << false << int(pobManuelBildir) << int(efktKullanilmayacak)
            << QStringList()
            << hepsiBunlarHaric({QStringLiteral("PerakendeBildirimi"), QStringLiteral("FiyatDosyaKontrolu"),
                                 QStringLiteral("EtkenMaddeListesi"), QStringLiteral("RenkliReceteListesi"),
                                 QStringLiteral("GelenEFaturalar")});
        QTest::newRow("data transfer mode, notify at closing")
            << false << true << true << false << true << int(pobKapanistaBildir) << int(efktEFinans) << fiyat
            << hepsiBunlarHaric({QStringLiteral("LorealListesi"), QStringLiteral("PerakendeBildirimi"),
                                 QStringLiteral("EtkenMaddeListesi"), QStringLiteral("RenkliReceteListesi")});
    }

    void orderAndConditions()
    {
        QFETCH(bool, medula);
        QFETCH(bool, sema);
        QFETCH(bool, yerel);
        QFETCH(bool, servis);
        QFETCH(bool, aktarim);
        QFETCH(int, perIslemSekli);
        QFETCH(int, eFatura);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, beklenen);
        TGirisOrtami o;
        o.MedulaModu = medula;
        o.SemaGecerli = sema;
        o.YerelSurucu = yerel;
        o.ServisModu = servis;
        o.AktarimModu = aktarim;
        o.PerIslemSekli = perIslemSekli;
        o.EFaturaKullanimTipi = eFatura;
        o.Arguments = arguments;
        TGirisIsleri isler;
        // The returned list names the jobs that were run and the background ones that were
        // started, both in table order.
        QCOMPARE(isler.Calistir(o), beklenen);
        // The jobs of the program's thread ran in that order, the background ones were started.
        QStringList onPlan = beklenen;
        for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar())
            if (t.ArkaPlan)
                onPlan.removeAll(t.Ad);
        QCOMPARE(m_calisan, onPlan);
    }

    // A slot no subsystem filled is skipped; a job that fails does not stop the next.
    void emptySlotsAndFailures()
    {
        m_kancalar << TGirisIsleri::Register(QStringLiteral("DogumGunleri"), {});
        m_kancalar << TGirisIsleri::Register(QStringLiteral("OtomatikYedek"),
                               [](const TGirisOrtami &) { throw std::runtime_error("yedek alınamadı"); });
        TGirisOrtami o;
        o.SemaGecerli = true;
        TGirisIsleri isler;
        const QStringList ran = isler.Calistir(o);
        QVERIFY(!ran.contains(QStringLiteral("DogumGunleri")));
        // A job that throws still counts as run.
        QVERIFY(ran.contains(QStringLiteral("OtomatikYedek")));
        QCOMPARE(m_calisan.first(), QStringLiteral("HatirlatmaRaporlari"));
        // A name outside the table is refused with an exception, even when the job is empty.
        QVERIFY_THROWS_EXCEPTION(std::exception, (void)TGirisIsleri::Register(QStringLiteral("Yok"), {}));
    }

    // A background job runs on a thread and a connection of its own, the caller goes on at
    // once, and the jobs' owner stops it and waits for it when it goes.
    void backgroundJobOwnThreadAndConnection()
    {
        QString name;
        kalmora::test::freshDatabase(QString(), &name);
        // Written by the job's thread and read by this one, hence atomic.
        std::atomic<bool> basladi{false}, bitti{false}, baglandi{false}, baskaIplik{false};
        const Qt::HANDLE ana = QThread::currentThreadId();
        m_kancalar << TGirisIsleri::RegisterArkaPlan(
            QStringLiteral("DovizKurlari"),
            [&](TDataConnection &aBaglanti, const TGirisOrtami &aOrtam, const std::atomic<bool> &aDur) {
                // The job gets a connected connection of its own, while the DM in its environment
                // must be null.
                baglandi = aBaglanti.Connected() && !aOrtam.DM;
                baskaIplik = QThread::currentThreadId() != ana;
                basladi = true;
                // The job ends only when the stop flag is raised, so bitti can become true in no
                // other way.
                while (!aDur)
                    QThread::msleep(5);
                bitti = true;
            });
        // The drive must be local, as DovizKurlari does not run from a network drive.
        TGirisOrtami o;
        o.YerelSurucu = true;
        o.BaglantiDizesi = kalmora::test::clusterSettings(name).GetConnectionString();
        {
            // The end of this block destroys the owner, which has to raise the flag and wait for
            // the thread. That is why bitti is checked right after it without a QTRY.
            TGirisIsleri isler;
            QVERIFY(isler.Calistir(o).contains(QStringLiteral("DovizKurlari")));
            // The thread starts in its own time, so this has to poll.
            QTRY_VERIFY(basladi);
            QVERIFY(!bitti); // the caller did not wait for it
        }
        QVERIFY(bitti);
        QVERIFY(baglandi);
        QVERIFY(baskaIplik);
    }

    // An unreachable rate service (offline) is a notification, never a message box.
    void unreachableRatesAreANotice()
    {
        QString name;
        kalmora::test::freshDatabase(QString(), &name);
        TDataConnection baglanti(kalmora::test::clusterSettings(name).GetConnectionString());
        baglanti.Connect();
        // Set up before the call, so that the notice is recorded from the start.
        kalmora::test::TRecordedInteraction recorded;
        // A port of this machine on which nothing listens.
        TGirisIsleri::DovizKurlariniAl(baglanti, QUrl(QStringLiteral("http://127.0.0.1:1/kurlar/today.xml")));
        // The failure arrives through the event loop, so the check polls. The record holds title
        // and text joined by "|", and exactly one notification is expected.
        QTRY_COMPARE(recorded.Record->Texts(QStringLiteral("notification")),
                     QStringList{QStringLiteral(
                         "Döviz Kurları|İnternet bağlantınızı kontrol edin. TCMB günlük kur bilgisine ulaşılamadı!")});
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestGirisIsleri)
#include "tst_girisisleri.moc"
