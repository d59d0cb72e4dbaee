// The IMS upload against OpenSSH's sshd on 127.0.0.1 and the participation
// check against a canned HTTP server: the files reach the server daily ones
// first and advance the dates; the first failure (a changed host key, a
// refused login, no server) stops the run and keeps the file, its entry and
// the dates.

#include "common/BStringList.h"
#include "common/ToolsSettings.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "main/ImsGonderim.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/SftpServer.h"
#include "tests/stock/StockFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::SftpServer;
using kalmora::test::TInteractionRecord;
using kalmora::test::TRecordingInteraction;

class tst_ImsGonderim : public QObject {
    Q_OBJECT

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
        TEczaneParametreleriService s(*m_db.manager);
        auto p = s.LoadParametre();
        p->IMSGunTarih = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        p->IMSAyTarih = QDateTime(QDate(2026, 1, 31), QTime(0, 0));
        s.SaveParametre(*p);
    }
    std::unique_ptr<TEczaneParametreleri> parametreler() { return TEczaneParametreleriService(*m_db.manager).LoadParametre(); }

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_sshd = std::make_unique<SftpServer>();
        QVERIFY2(m_sshd->Ok(), qPrintable(m_sshd->Error()));
    }
    void cleanupTestCase()
    {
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
        QTest::newRow("takes part") << 200 << QByteArray("var") << true;
        QTest::newRow("takes part, more text") << 200 << QByteArray("var;2026") << true;
        QTest::newRow("does not") << 200 << QByteArray("yok") << false;
        QTest::newRow("empty") << 200 << QByteArray() << false;
        QTest::newRow("error page") << 500 << QByteArray("var") << false;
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
        kalmora::test::ServerThread sunucu;
        const QString yol = QStringLiteral("/news/getnews.aspx?action=checkIms&iskalmora=yes&lisansno=ECZ%2042");
        sunucu.server().setAnswer(yol, {durum, govde, -1});
        TImsAyarlari a;
        a.WebServisAdresi = sunucu.server().url(QString());
        a.MusteriNo = QStringLiteral("ECZ 42");
        QCOMPARE(TImsGonderim(a).ImsKontrol(), katiliyor);
        QCOMPARE(sunucu.server().requestCount(yol), 1);
    }
};

QTEST_MAIN(tst_ImsGonderim)
#include "tst_imsgonderim.moc"
