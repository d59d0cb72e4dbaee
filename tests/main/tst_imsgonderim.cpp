// The IMS upload against OpenSSH's sshd on 127.0.0.1 and the participation
// check against a canned HTTP server: the files reach the server daily ones
// first and advance the dates; the first failure (a changed host key, a
// refused login, no server) stops the run and keeps the file, its entry and
// the dates.

#include "tests/db/ClusterSettings.h"
#include "common/BStringList.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "main/GirisIsleri.h"
#include "main/ImsGonderim.h"
#include "stock/IMSDosyasi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/SftpServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::SftpServer;
using kalmora::test::TInteractionRecord;
using kalmora::test::TRecordingInteraction;

namespace {

// Notes besides each notification whether it came from the test's thread.
class TIplikliEtkilesim : public TRecordingInteraction {
public:
    TIplikliEtkilesim(std::shared_ptr<kalmora::test::TInteractionRecord> aKayit, QThread *aAna)
        : TRecordingInteraction(std::move(aKayit)), FAna(aAna)
    {
    }
    void Notify(const TNotification &aNotification) override
    {
        TNotification n = aNotification;
        n.Title += QThread::currentThread() == FAna ? QStringLiteral(" (ana)") : QStringLiteral(" (iş)");
        TRecordingInteraction::Notify(n);
    }

private:
    QThread *FAna;
};

} // namespace

class tst_ImsGonderim : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;

    stockfx::StockDb m_db;
    std::unique_ptr<SftpServer> m_sshd;
    QTemporaryDir m_klasor;
    std::shared_ptr<TInteractionRecord> m_kayit;
    std::unique_ptr<IInteraction> m_onceki;

    TImsAyarlari ayarlar(const QString &aHostKeyDosyasi) const
    {
        TImsAyarlari a;
        a.Sftp.Sunucu = QStringLiteral("127.0.0.1");
        a.Sftp.Port = m_sshd->Port();
        a.Sftp.Kullanici = SftpServer::User();
        a.Sftp.AnahtarDosyasi = m_sshd->ClientKey();
        a.Sftp.HostKeyDosyasi = aHostKeyDosyasi;
        a.Sftp.ZamanAsimiSn = 10;
        a.UzakKlasor = m_sshd->RemoteFolder();
        return a;
    }
    QString dosya(const QString &aAd, const QByteArray &aIcerik)
    {
        const QString yol = m_klasor.filePath(aAd);
        QFile f(yol);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(aIcerik);
        return yol;
    }
    QByteArray uzak(const QString &aAd) const
    {
        QFile f(m_sshd->RemoteFile(aAd));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
    }
    void tarihleriSifirla()
    {
        // A manager of its own: the login job writes through another connection.
        kalmora::orm::ObjectManager manager(*m_db.connection);
        TEczaneParametreleriService s(manager);
        auto p = s.LoadParametre();
        p->IMSGunTarih = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        p->IMSAyTarih = QDateTime(QDate(2026, 1, 31), QTime(0, 0));
        s.SaveParametre(*p);
    }
    std::unique_ptr<TEczaneParametreleri> parametreler()
    {
        kalmora::orm::ObjectManager manager(*m_db.connection);
        return TEczaneParametreleriService(manager).LoadParametre();
    }

    // Every login slot empty but the IMS job, and two jobs after it that
    // note that they ran (one on the program's thread, one in the background).
    QStringList m_sonrakiler;
    void girisIsleriniHazirla(const TImsAyarlari &aAyarlar)
    {
        m_sonrakiler.clear();
        m_kancalar.Reset();
        for (const TGirisIsleri::TTanim &t : TGirisIsleri::Tanimlar()) {
            if (t.ArkaPlan)
                m_kancalar << TGirisIsleri::RegisterArkaPlan(t.Ad, {});
            else
                m_kancalar << TGirisIsleri::Register(t.Ad, {});
        }
        m_kancalar << TGirisIsleri::Register(QStringLiteral("RaporTasarimlari"),
                               [this](const TGirisOrtami &) { m_sonrakiler << QStringLiteral("RaporTasarimlari"); });
        m_kancalar << TGirisIsleri::RegisterArkaPlan(QStringLiteral("DovizKurlari"),
                                       [this](TDataConnection &, const TGirisOrtami &, const std::atomic<bool> &) {
                                           QMetaObject::invokeMethod(
                                               this, [this] { m_sonrakiler << QStringLiteral("DovizKurlari"); },
                                               Qt::QueuedConnection);
                                       });
        m_kancalar << TImsGonderim::Register([aAyarlar] { return aAyarlar; });
    }
    TGirisOrtami girisOrtami() const
    {
        TGirisOrtami o;
        o.SemaGecerli = true;
        o.YerelSurucu = true;
        o.BaglantiDizesi = TDBConnection::GetInstance().ConnectionString();
        return o;
    }
    // The participation check says yes; the program folder (its "Rapor"
    // folder takes the files) is a temporary one.
    void imsHazirla(kalmora::test::ServerThread &aSunucu, TImsAyarlari &aAyarlar, const QByteArray &aCevap)
    {
        aSunucu.server().setAnswer(QStringLiteral("/news/getnews.aspx?action=checkIms&iskalmora=yes&lisansno=ECZ-7"),
                                   {200, aCevap, -1});
        aAyarlar.WebServisAdresi = aSunucu.server().url(QString());
        aAyarlar.MusteriNo = QStringLiteral("ECZ-7");
        TAppManager::GetInstance().SetApplicationPath(m_klasor.filePath(QStringLiteral("program")) + u'/');
        // A manager of its own: the login job writes through another connection.
        kalmora::orm::ObjectManager manager(*m_db.connection);
        TEczaneParametreleriService s(manager);
        auto p = s.LoadParametre();
        p->IMS = true;
        p->GLN = QStringLiteral("8680000000017");
        p->IMSGunTarih = QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0));
        const QDate ayBasi(QDate::currentDate().year(), QDate::currentDate().month(), 1);
        p->IMSAyTarih = QDateTime(ayBasi.addMonths(-1).addDays(-1), QTime(0, 0));
        s.SaveParametre(*p);
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        // The program's connection to the same database: the login job's
        // parameter reload runs there.
        TDBConnection::SetConfigurationFileName(m_klasor.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(
            kalmora::test::clusterSettings(m_db.db.databaseName()));
        m_sshd = std::make_unique<SftpServer>();
        QVERIFY2(m_sshd->Ok(), qPrintable(m_sshd->Error()));
    }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        TDBConnection::FreeInstance();
        m_sshd.reset();
        m_db.Close();
    }
    void init()
    {
        m_kayit = std::make_shared<TInteractionRecord>();
        m_onceki = Tools::InstallInteraction(std::make_unique<TRecordingInteraction>(m_kayit));
        tarihleriSifirla();
    }
    void cleanup() { Tools::InstallInteraction(std::move(m_onceki)); }

    // Two days and a month: each file arrives whole under its own name, goes
    // from the disk, and the day's and month's dates follow the last sent.
    // The host key is recorded on this first contact.
    void filesReachTheServerInOrder()
    {
        const QString hostKey = m_klasor.filePath(QStringLiteral("ilk.known_hosts"));
        const QByteArray gun1 = QByteArray(70000, 'a') + "son", gun2 = "ikinci gün", ay = "mart ayı";
        TBStringList gunler, aylar;
        gunler.Add(QStringLiteral("02.03.2026=") + dosya(QStringLiteral("G_020326.ZIP"), gun1));
        gunler.Add(QStringLiteral("03.03.2026=") + dosya(QStringLiteral("G_030326.ZIP"), gun2));
        aylar.Add(QStringLiteral("28.02.2026=") + dosya(QStringLiteral("A_0226.ZIP"), ay));

        QCOMPARE(TImsGonderim(ayarlar(hostKey), m_db.manager.get()).DosyalariGonder(gunler, aylar), 3);

        QCOMPARE(uzak(QStringLiteral("G_020326.ZIP")), gun1);
        QCOMPARE(uzak(QStringLiteral("G_030326.ZIP")), gun2);
        QCOMPARE(uzak(QStringLiteral("A_0226.ZIP")), ay);
        QCOMPARE(gunler.Count() + aylar.Count(), 0);
        QVERIFY(!QFile::exists(m_klasor.filePath(QStringLiteral("G_020326.ZIP"))));
        QVERIFY(!QFile::exists(m_klasor.filePath(QStringLiteral("A_0226.ZIP"))));
        QCOMPARE(m_kayit->Texts(QStringLiteral("notification")),
                 QStringList({QStringLiteral("Bilgi|[ G_020326.ZIP ] IMS Dosya Gönderimi Tamamlandı!"),
                              QStringLiteral("Bilgi|[ G_030326.ZIP ] IMS Dosya Gönderimi Tamamlandı!"),
                              QStringLiteral("Bilgi|[ A_0226.ZIP ] IMS Dosya Gönderimi Tamamlandı!")}));
        const auto p = parametreler();
        QCOMPARE(p->IMSGunTarih.date(), QDate(2026, 3, 3));
        QCOMPARE(p->IMSAyTarih.date(), QDate(2026, 2, 28));
        QVERIFY(QFile::exists(hostKey));
    }

    void firstFailureStopsTheRun_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("host key changed") << "anahtar" << "kimlik anahtarı değişmiş";
        QTest::newRow("login refused") << "sifre" << "kullanıcı doğrulanamadı";
        QTest::newRow("no server") << "sunucu yok" << "bağlanılamadı";
    }
    // Nothing is written on the server, the file and both entries stay for
    // a later start, the dates stay and the user reads why.
    void firstFailureStopsTheRun()
    {
        QFETCH(QString, durum);
        QFETCH(QString, mesaj);
        const QString hostKey = m_klasor.filePath(durum + QStringLiteral(".known_hosts"));
        TImsAyarlari a = ayarlar(hostKey);
        if (durum == QStringLiteral("anahtar")) {
            // The key of the first contact is kept; then the server's key changes.
            TBStringList once, bos;
            once.Add(QStringLiteral("01.03.2026=") + dosya(QStringLiteral("ONCE.ZIP"), "x"));
            QCOMPARE(TImsGonderim(a, m_db.manager.get()).DosyalariGonder(once, bos), 1);
            m_sshd->NewHostKey();
            QVERIFY2(m_sshd->Ok(), qPrintable(m_sshd->Error()));
            tarihleriSifirla();
        } else if (durum == QStringLiteral("sifre")) {
            a.Sftp.Sifre = QStringLiteral("yanlis-sifre");
        } else {
            QTcpServer bos;
            bos.listen(QHostAddress::LocalHost);
            a.Sftp.Port = bos.serverPort();
            bos.close();
        }
        const QString ad = durum.left(3).toUpper() + QStringLiteral("_040326.ZIP");
        TBStringList gunler, aylar;
        const QString yol = dosya(ad, "gönderilmeyecek");
        gunler.Add(QStringLiteral("04.03.2026=") + yol);
        aylar.Add(QStringLiteral("31.03.2026=") + dosya(QStringLiteral("AY_") + ad, "ay"));

        QCOMPARE(TImsGonderim(a, m_db.manager.get()).DosyalariGonder(gunler, aylar), 0);

        QCOMPARE(uzak(ad), QByteArray("<yok>"));
        QVERIFY(QFile::exists(yol));
        QCOMPARE(gunler.Count(), 1);
        QCOMPARE(aylar.Count(), 1);
        const auto p = parametreler();
        QCOMPARE(p->IMSGunTarih.date(), QDate(2026, 3, 1));
        QCOMPARE(p->IMSAyTarih.date(), QDate(2026, 1, 31));
        const QStringList bildirimler = m_kayit->Texts(QStringLiteral("notification"));
        QVERIFY2(!bildirimler.isEmpty() && bildirimler.last().startsWith(QStringLiteral("Hata : ") + ad + u'|') &&
                     bildirimler.last().contains(mesaj),
                 qPrintable(bildirimler.join(u'\n')));
        QVERIFY(!bildirimler.last().contains(QStringLiteral("yanlis-sifre")));
    }

    void participationCheck_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("katiliyor");
        QTest::addColumn<bool>("https");
        QTest::newRow("takes part") << 200 << QByteArray("var") << true << true;
        QTest::newRow("takes part, more text") << 200 << QByteArray("var;2026") << true << true;
        QTest::newRow("does not") << 200 << QByteArray("yok") << false << true;
        QTest::newRow("empty") << 200 << QByteArray() << false << true;
        QTest::newRow("error page") << 500 << QByteArray("var") << false << true;
        // The licence number is not sent in clear.
        QTest::newRow("plain http") << 200 << QByteArray("var") << false << false;
    }
    // Only a complete answer that begins with "var" counts; the query names
    // the customer number.
    // A password written into the settings file in plain is read as it is
    // and stored back protected; later readings give the same password.
    void passwordStoredProtected()
    {
        QTemporaryDir veri;
        QFile ini(veri.filePath(QStringLiteral("deployment.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Database]\nDataFolder=%1\n").arg(veri.path()).toUtf8());
        ini.close();
        const QByteArray onceki = qgetenv("KALMORA_DEPLOYMENT");
        qputenv("KALMORA_DEPLOYMENT", QFile::encodeName(ini.fileName()));
        const QString eski = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpSifre"));

        Tools::WriteProgramAyarIni(QStringLiteral("IMSSftpSifre"), QStringLiteral("Gizli-Şifre1"));
        QCOMPARE(TImsAyarlari::SftpSifresi(), QStringLiteral("Gizli-Şifre1"));
        const QString kayitli = Tools::ReadProgramAyarIni(QStringLiteral("IMSSftpSifre"));
        QVERIFY2(!kayitli.contains(QStringLiteral("Gizli")), qPrintable(kayitli));
        QVERIFY(!kayitli.isEmpty());
        QCOMPARE(TImsAyarlari::SftpSifresi(), QStringLiteral("Gizli-Şifre1"));
        QCOMPARE(TImsAyarlari::FromProgramSettings().Sftp.Sifre, QStringLiteral("Gizli-Şifre1"));

        Tools::WriteProgramAyarIni(QStringLiteral("IMSSftpSifre"), eski);
        if (onceki.isEmpty())
            qunsetenv("KALMORA_DEPLOYMENT");
        else
            qputenv("KALMORA_DEPLOYMENT", onceki);
    }

    void participationCheck()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(bool, katiliyor);
        QFETCH(bool, https);
        kalmora::test::ServerThread sunucu(https ? std::optional(kalmora::test::TestCertificate::processWide().serverTls)
                                                 : std::nullopt);
        const QString yol = QStringLiteral("/news/getnews.aspx?action=checkIms&iskalmora=yes&lisansno=ECZ%2042");
        sunucu.server().setAnswer(yol, {durum, govde, -1});
        TImsAyarlari a;
        a.WebServisAdresi = sunucu.server().url(QString());
        a.MusteriNo = QStringLiteral("ECZ 42");
        QCOMPARE(TImsGonderim(a).ImsKontrol(), katiliyor);
        QCOMPARE(sunucu.server().requestCount(yol), https ? 1 : 0);
    }

    // The login job runs on a thread and a connection of its own (the
    // program's connection cannot be used from there): the check, the files
    // of the two days and the month due, their upload in order, the dates
    // and the taking part stored; the jobs after it do not wait for it; the
    // cached parameters are reloaded on the program's thread.
    void loginJobOwnThreadAndConnection()
    {
        kalmora::test::ServerThread sunucu(kalmora::test::TestCertificate::processWide().serverTls);
        TImsAyarlari a = ayarlar(m_klasor.filePath(QStringLiteral("giris.known_hosts")));
        imsHazirla(sunucu, a, "var");
        Tools::InstallInteraction(std::make_unique<TIplikliEtkilesim>(m_kayit, QThread::currentThread()));
        girisIsleriniHazirla(a);
        const QDate bugun = QDate::currentDate();
        const QDate ayBasi(bugun.year(), bugun.month(), 1);
        const QStringList dosyalar{
            IMSDosyasi::DosyaAdi(QStringLiteral("8680000000017"), bugun.addDays(-2), bugun.addDays(-2)),
            IMSDosyasi::DosyaAdi(QStringLiteral("8680000000017"), bugun.addDays(-1), bugun.addDays(-1)),
            IMSDosyasi::DosyaAdi(QStringLiteral("8680000000017"), ayBasi.addMonths(-1), ayBasi.addDays(-1))};

        {
            TGirisIsleri isler;
            QCOMPARE(isler.Calistir(girisOrtami()),
                     QStringList({QStringLiteral("IMSKontrol"), QStringLiteral("RaporTasarimlari"),
                                  QStringLiteral("DovizKurlari")}));
            QCOMPARE(m_sonrakiler, QStringList(QStringLiteral("RaporTasarimlari")));
            isler.Bekle();
        }

        QStringList beklenen;
        for (const QString &d : dosyalar) {
            QVERIFY2(QFile::exists(m_sshd->RemoteFile(d + QStringLiteral(".ZIP"))), qPrintable(d));
            beklenen << QStringLiteral("Bilgi (iş)|[ %1.ZIP ] IMS Dosya Gönderimi Tamamlandı!").arg(d);
        }
        QCOMPARE(m_kayit->Texts(QStringLiteral("notification")), beklenen);
        const auto p = parametreler();
        QVERIFY(p->IMS);
        QCOMPARE(p->IMSGunTarih.date(), bugun.addDays(-1));
        QCOMPARE(p->IMSAyTarih.date(), ayBasi.addDays(-1));
        // Reloads already queued may run while the jobs are waited for, the
        // others when the loop turns: wait for the last one.
        QTRY_COMPARE(TAppManager::GetInstance().EczaneParametreleri()->IMSAyTarih.date(), ayBasi.addDays(-1));
        QCOMPARE(TAppManager::GetInstance().EczaneParametreleri()->IMSGunTarih.date(), bugun.addDays(-1));
        QTRY_COMPARE(m_sonrakiler, QStringList({QStringLiteral("RaporTasarimlari"), QStringLiteral("DovizKurlari")}));
    }

    void aFailingLoginJobDoesNotStopTheNext_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::newRow("the check says no") << "yok";
        QTest::newRow("the files cannot be written") << "klasor";
        QTest::newRow("the server cannot be reached") << "sunucu";
    }
    // Nothing sent, the dates stay, and the jobs after it run all the same.
    void aFailingLoginJobDoesNotStopTheNext()
    {
        QFETCH(QString, durum);
        kalmora::test::ServerThread sunucu(kalmora::test::TestCertificate::processWide().serverTls);
        TImsAyarlari a = ayarlar(m_klasor.filePath(durum + QStringLiteral(".known_hosts")));
        imsHazirla(sunucu, a, durum == QStringLiteral("yok") ? QByteArray("yok") : QByteArray("var"));
        if (durum == QStringLiteral("klasor")) {
            // "Rapor" cannot be made under a plain file.
            const QString dosya = m_klasor.filePath(QStringLiteral("dosya"));
            QFile f(dosya);
            QVERIFY(f.open(QIODevice::WriteOnly));
            TAppManager::GetInstance().SetApplicationPath(dosya + u'/');
        } else if (durum == QStringLiteral("sunucu")) {
            QTcpServer bos;
            bos.listen(QHostAddress::LocalHost);
            a.Sftp.Port = bos.serverPort();
            bos.close();
        }
        const QStringList onceki = QDir(m_sshd->RemoteFolder()).entryList(QDir::Files);
        girisIsleriniHazirla(a);

        {
            TGirisIsleri isler;
            QVERIFY(isler.Calistir(girisOrtami()).contains(QStringLiteral("IMSKontrol")));
            isler.Bekle();
        }

        QTRY_COMPARE(m_sonrakiler, QStringList({QStringLiteral("RaporTasarimlari"), QStringLiteral("DovizKurlari")}));
        QCOMPARE(QDir(m_sshd->RemoteFolder()).entryList(QDir::Files), onceki);
        const auto p = parametreler();
        QCOMPARE(p->IMSGunTarih.date(), QDate::currentDate().addDays(-3));
        if (durum == QStringLiteral("sunucu"))
            QVERIFY(m_kayit->Texts(QStringLiteral("notification")).value(0).startsWith(QStringLiteral("Hata : ")));
    }
};

QTEST_MAIN(tst_ImsGonderim)
#include "tst_imsgonderim.moc"
