// What a killed transfer run leaves (its new database, its private copy of
// the old file) goes at the next run or start unless a running transfer owns
// it; the program's databases kept by successful runs are listed with their
// dates and sizes and one goes on the user's word.

#include "common/ApplicationExceptions.h"
#include "transfer/AktarimArtiklari.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/db/ClusterSettings.h"
#include "tests/harness/FbFixture.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

class tst_AktarimArtiklari : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    // This test's own program database name (others of the run make theirs).
    const QString FAd = QStringLiteral("artiktest%1").arg(QCoreApplication::applicationPid());

    QVariant postgres(const QString &aSql)
    {
        const QString ad = QStringLiteral("artik_kontrol");
        QVariant v;
        {
            QSqlDatabase db = kalmora::test::connect(QStringLiteral("postgres"), ad);
            QSqlQuery q(db);
            if (!q.exec(aSql))
                qWarning("%s", qPrintable(aSql));
            if (q.next())
                v = q.value(0);
            q.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(ad);
        return v;
    }
    bool var(const QString &aAd)
    {
        return postgres(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = '%1'").arg(aAd)).toInt() == 1;
    }
    void olustur(const QString &aAd) { postgres(QStringLiteral("CREATE DATABASE \"%1\"").arg(aAd)); }
    void sil(const QString &aAd) { postgres(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(aAd)); }

    static void kilitliKlasor(const QString &aKlasor, bool aKilit, int *aFd)
    {
        QDir().mkpath(aKlasor);
        if (!aKilit)
            return;
        const int fd = ::open(QFile::encodeName(aKlasor + QStringLiteral("/.sahip")).constData(), O_RDWR | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        if (aFd) {
            QCOMPARE(::flock(fd, LOCK_EX), 0);
            *aFd = fd;
        } else {
            ::close(fd);
        }
    }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        QVERIFY(FKlasor.isValid());
    }

    // A run's new database goes once nobody owns it; one a running run owns,
    // another database's and a name no run makes stay.
    void yeniVeritabanlari()
    {
        const TConnectionConfiguration ayarlar = kalmora::test::clusterSettings(FAd);
        const QString onek = TAktarimArtiklari::AraVeritabaniOneki(ayarlar);
        QCOMPARE(onek, FAd + QStringLiteral("_aktarim_"));
        const QString olu = onek + QStringLiteral("20260101000000_1");
        const QString calisan = onek + QStringLiteral("20260101000000_2");
        const QString baska = QStringLiteral("baska%1_aktarim_20260101000000_3").arg(QCoreApplication::applicationPid());
        const QString benzer = onek + QStringLiteral("elle");
        for (const QString &ad : {olu, calisan, baska, benzer})
            olustur(ad);
        {
            const auto sahiplik = TAktarimArtiklari::Sahiplen(ayarlar, calisan);
            const QStringList gidenler = TAktarimArtiklari::Temizle(ayarlar);
            QVERIFY2(gidenler.contains(olu), qPrintable(gidenler.join(u',')));
            QVERIFY(!var(olu));
            QVERIFY(var(calisan));
            QVERIFY(var(baska));
            QVERIFY(var(benzer));
        }
        // The run has ended without its own clean-up (killed): the next one takes it.
        QVERIFY(TAktarimArtiklari::Temizle(ayarlar).contains(calisan));
        QVERIFY(!var(calisan));
        sil(baska);
        sil(benzer);
    }

    // The private copies of the old file: one a live object holds stays,
    // one whose holder is gone goes, a folder without its lock goes only
    // once it is old.
    void eskiDosyaKopyalari()
    {
        const QString kok = FKlasor.filePath(QStringLiteral("tmp"));
        QDir().mkpath(kok);
        int tutulan = -1;
        kilitliKlasor(kok + QStringLiteral("/kalmora-aktarim-tutulan"), true, &tutulan);
        kilitliKlasor(kok + QStringLiteral("/kalmora-aktarim-birakilan"), true, nullptr);
        kilitliKlasor(kok + QStringLiteral("/kalmora-aktarim-yeni"), false, nullptr);
        kilitliKlasor(kok + QStringLiteral("/kalmora-aktarim-eski"), false, nullptr);
        kilitliKlasor(kok + QStringLiteral("/baska-klasor"), false, nullptr);
        struct utimbuf eskiZaman {};
        eskiZaman.actime = eskiZaman.modtime = ::time(nullptr) - 2 * 3600;
        QCOMPARE(::utime(QFile::encodeName(kok + QStringLiteral("/kalmora-aktarim-eski")).constData(), &eskiZaman), 0);

        // A real copy of the old file made in the same folder, held while its object lives.
        const QString fdb = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(fdb);
        const QByteArray oncekiTmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(kok));
        auto fb = std::make_unique<TFirebirdVeritabani>(fdb);
        const QString kopyaKlasoru = QFileInfo(fb->KopyaDosyasi()).absolutePath();
        QCOMPARE(QFileInfo(kopyaKlasoru).absolutePath(), QFileInfo(kok).absoluteFilePath());

        QStringList gidenler = TAktarimArtiklari::KlasorleriTemizle(kok);
        gidenler.sort();
        QCOMPARE(gidenler, (QStringList{kok + QStringLiteral("/kalmora-aktarim-birakilan"),
                                        kok + QStringLiteral("/kalmora-aktarim-eski")}));
        QVERIFY(QFileInfo::exists(fb->KopyaDosyasi()));
        QVERIFY(QFileInfo::exists(kok + QStringLiteral("/kalmora-aktarim-tutulan")));
        QVERIFY(QFileInfo::exists(kok + QStringLiteral("/kalmora-aktarim-yeni")));
        QVERIFY(QFileInfo::exists(kok + QStringLiteral("/baska-klasor")));
        // The holder gone (a killed run's lock goes with its process).
        ::close(tutulan);
        QVERIFY(TAktarimArtiklari::KlasorleriTemizle(kok).contains(kok + QStringLiteral("/kalmora-aktarim-tutulan")));
        fb.reset();
        QVERIFY(!QFileInfo::exists(kopyaKlasoru));
        if (oncekiTmp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oncekiTmp);
    }

    // The kept copies with their dates and sizes, newest first; only one of
    // them can be dropped.
    void saklananKopyalar()
    {
        const TConnectionConfiguration ayarlar = kalmora::test::clusterSettings(FAd);
        const QString eski = FAd + QStringLiteral("_eski_20260102030405");
        const QString yeni = FAd + QStringLiteral("_eski_20260203040506");
        const QString elle = FAd + QStringLiteral("_eski_elle");
        for (const QString &ad : {eski, yeni, elle, FAd})
            olustur(ad);
        const QList<TAktarimArtiklari::TEskiKopya> list = TAktarimArtiklari::EskiKopyalar(ayarlar);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list.at(0).Ad, yeni);
        QCOMPARE(list.at(1).Ad, eski);
        QCOMPARE(list.at(1).Tarih, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
        QVERIFY(list.at(1).Boyut > 1000000);

        // Not a kept copy (the program's own database, a name of another form): refused.
        for (const QString &ad : {FAd, elle}) {
            QVERIFY_THROWS_EXCEPTION(Exception, TAktarimArtiklari::EskiKopyaSil(ayarlar, ad));
            QVERIFY(var(ad));
        }
        TAktarimArtiklari::EskiKopyaSil(ayarlar, eski);
        QVERIFY(!var(eski));
        QCOMPARE(TAktarimArtiklari::EskiKopyalar(ayarlar).size(), 1);
        for (const QString &ad : {yeni, elle, FAd})
            sil(ad);
    }
};

QTEST_GUILESS_MAIN(tst_AktarimArtiklari)
#include "tst_aktarimartiklari.moc"
