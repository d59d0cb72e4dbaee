// A purchase invoice of 150 lines saved by another process that is killed
// (SIGKILL) while its save runs, at several points of the save: the
// database then holds the whole invoice (header, lines, their stock
// summary, the account movement) or nothing of it, never a part.
//
// The test program runs itself again with kCocuk as its first argument for
// the saving process: a connection of its own to the test database, the
// invoice service, one save.

#include "InvoiceFixture.h"

#include "tests/harness/DurumBekle.h"
#include "tests/harness/TestCluster.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

using namespace invoicefx;

namespace {

constexpr char kCocuk[] = "--kesilen-kayit";
constexpr int kSatir = 150;
constexpr double kMiktar = 3;

// The saving process: arguments database, connection settings file,
// account id, product ids (comma separated), invoice number.
int kesilenKayit(const QStringList &aArgumanlar)
{
    if (aArgumanlar.size() != 7)
        return 2;
    try {
        RegisterEntityModel();
        TDBConnection::SetConfigurationFileName(aArgumanlar[3]);
        QSqlDatabase db = kalmora::test::connect(aArgumanlar[2], QStringLiteral("kesilen"));
        kalmora::orm::Connection baglanti(db);
        kalmora::orm::ObjectManager m(baglanti);
        TFaturaService s(m);
        s.New(sftAlisFaturasi, false);
        s.Entity()->SetCari(m.Find<TCari>(aArgumanlar[4].toInt()));
        s.Entity()->SetNo(aArgumanlar[6]);
        s.Entity()->SetTarih(at(2026, 4, 1, 10));
        for (const QString &id : aArgumanlar[5].split(u',')) {
            TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, id.toInt(), kMiktar, 100);
            s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        }
        s.Save();
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}

} // namespace

class TestFaturaKaydiKesintisi : public QObject {
    Q_OBJECT
    InvoiceDb d;
    TCari *m_depo = nullptr;
    QStringList m_urunler;
    QTemporaryDir m_durum;
    QSqlDatabase m_tutan; // another session, holding a table against the save

    int sayi(const QString &sql, const QVariantList &params = {}) { return d.Value(sql, params).toInt(); }

    // Sessions of the saving process waiting for a lock (aKilit) or in a
    // transaction that has written (no lock held against it).
    int kayittaOturum(const QString &aUygulama, bool aKilit)
    {
        return sayi(aKilit ? QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = ? "
                                            "AND wait_event_type = 'Lock'")
                           : QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = ? "
                                            "AND backend_xid IS NOT NULL"),
                    {aUygulama});
    }

    // The sessions of the saving process, for a failure's message.
    QString oturumlar(const QString &aUygulama)
    {
        QSqlQuery q = kalmora::orm::ExecuteStatement(
            d.db,
            QStringLiteral("SELECT state || ' ' || coalesce(wait_event_type || ':' || wait_event, '-') || ' ' "
                           "|| coalesce(backend_xid::text, '-') || ' ' || left(query, 200) "
                           "FROM pg_stat_activity WHERE application_name = ?"),
            {aUygulama});
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return QStringLiteral("sessions of the saving process: ") + r.join(QStringLiteral(" | "));
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        m_depo = d.Depo(QStringLiteral("KESİNTİ DEPO"));
        for (int i = 0; i < kSatir; ++i)
            m_urunler << QString::number(d.UrunEkle());
        m_tutan = kalmora::test::connect(d.shared.name, QStringLiteral("tutan"));
    }
    void cleanupTestCase()
    {
        m_tutan.close();
        d.CloseShared();
    }

    // The save held at a table (another session holds it in SHARE mode, so
    // the save waits there with everything before it written) and killed:
    // nothing is kept. Killed once it has written with nothing held: the
    // save may have ended meanwhile, then it is whole.
    void killedDuringSave_data()
    {
        QTest::addColumn<QString>("tablo");
        QTest::addColumn<bool>("oldur");
        // The same save left alone: the whole invoice, as every check below expects.
        QTest::newRow("not killed") << "" << false;
        QTest::newRow("at the header") << "STOK_FIS" << true;
        QTest::newRow("at the stock summary") << "STOK_BAKIYE" << true;
        QTest::newRow("at the lines") << "STOK_HAREKET" << true;
        QTest::newRow("at the account movement") << "CKBHAREKET" << true;
        QTest::newRow("at the invoice row") << "FATURA" << true;
        QTest::newRow("wherever it is") << "" << true;
        QTest::newRow("wherever it is again") << "" << true;
    }
    void killedDuringSave()
    {
        QFETCH(QString, tablo);
        QFETCH(bool, oldur);
        static int tur = 0;
        ++tur;
        const QString no = QStringLiteral("KESINTI-%1").arg(tur);
        const QString uygulama = QStringLiteral("kalmora-kesinti-%1-%2").arg(QCoreApplication::applicationPid()).arg(tur);

        // The table held until the saving process is gone.
        const auto birak = qScopeGuard([this] { m_tutan.rollback(); });
        if (!tablo.isEmpty()) {
            QVERIFY(m_tutan.transaction());
            kalmora::orm::ExecuteStatement(m_tutan, QStringLiteral("LOCK TABLE %1 IN SHARE MODE").arg(tablo), {});
        }

        QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
        // Every connection of the saving process carries this name.
        ortam.insert(QStringLiteral("PGAPPNAME"), uygulama);
        // Run by hand, this program's own cluster is the one to use.
        if (qEnvironmentVariableIsEmpty("KALMORA_TEST_PGSTATE")) {
            kalmora::test::writeState(m_durum.filePath(QStringLiteral("state")), kalmora::test::cluster());
            ortam.insert(QStringLiteral("KALMORA_TEST_PGSTATE"), m_durum.path());
        }
        QProcess kayit;
        kayit.setProcessEnvironment(ortam);
        kayit.setProcessChannelMode(QProcess::ForwardedChannels);
        kayit.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(kCocuk), d.shared.name, d.shared.dir.filePath(QStringLiteral("kalmora.json")),
                     QString::number(m_depo->Id()), m_urunler.join(u','), no});
        QVERIFY(kayit.waitForStarted(10000));
        // The save waiting at the held table, or in its transaction, or
        // already gone (then it saved whole, or failed and says why).
        bool bitti = false;
        QVERIFY2(kalmora::test::DurumuBekle(
                     [&] {
                         // The process's end is noticed only when asked for.
                         kayit.waitForFinished(0);
                         bitti = kayit.state() == QProcess::NotRunning;
                         return bitti || (oldur && kayittaOturum(uygulama, !tablo.isEmpty()) > 0);
                     },
                     60000),
                 qPrintable(oturumlar(uygulama)));
        if (bitti) {
            QVERIFY2(tablo.isEmpty(), "the save ended while its table was held");
            QCOMPARE(kayit.exitStatus(), QProcess::NormalExit);
            QCOMPARE(kayit.exitCode(), 0);
        } else {
            kayit.kill();
            QVERIFY(kayit.waitForFinished(10000));
            QCOMPARE(kayit.exitStatus(), QProcess::CrashExit);
        }
        // The held table goes free: the server then finds the client gone
        // and ends the session with its transaction.
        m_tutan.rollback();
        QVERIFY2(kalmora::test::DurumuBekle(
                     [&] {
                         return sayi(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE application_name = ?"),
                                     {uygulama})
                             == 0;
                     },
                     30000),
                 qPrintable(oturumlar(uygulama)));

        const int fisSayisi = sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO = ?"), {no});
        QVERIFY(fisSayisi <= 1);
        if (fisSayisi == 1) {
            const int fis = sayi(QStringLiteral("SELECT ID FROM STOK_FIS WHERE NO = ?"), {no});
            QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM FATURA WHERE STOK_FIS_ID = ?"), {fis}), 1);
            QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}), kSatir);
            QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(GIREN) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}),
                     kSatir * kMiktar);
            QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND CARI_ID = ? "
                                         "AND ALACAK = (SELECT TOPLAM FROM STOK_FIS WHERE ID = ?) AND ALACAK > 0"),
                          {fis, m_depo->Id(), fis}),
                     1);
        }
        if (!tablo.isEmpty())
            QCOMPARE(fisSayisi, 0);
        if (!oldur)
            QCOMPARE(fisSayisi, 1);
        // Over every round: each stored invoice is whole and nothing else
        // of a killed one is left, in the lines, the summary or the account.
        const int kayitli = sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO LIKE 'KESINTI-%'"));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM FATURA f JOIN STOK_FIS s ON s.ID = f.STOK_FIS_ID "
                                     "WHERE s.NO LIKE 'KESINTI-%'")),
                 kayitli);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ANY(string_to_array(?, ',')::int[])"),
                      {m_urunler.join(u',')}),
                 kayitli * kSatir);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {m_depo->Id()}), kayitli);
        QVERIFY(d.OzetDogru());
        qInfo("%s: %s", qPrintable(no), fisSayisi ? "saved whole" : "nothing kept");
    }

};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], kCocuk) == 0)
        return kesilenKayit(app.arguments());
    TestFaturaKaydiKesintisi tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_faturakaydikesintisi.moc"
