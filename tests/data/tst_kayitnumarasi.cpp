// Record numbers: the number text, proposing without consuming, advancing,
// and two workstations drawing from one series at the same time.

#include "KullaniciTestFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/KayitNumarasiIslemleri.h"

#include <QSet>
#include <QThread>

#include <thread>

using kalmora::orm::ObjectManager;

// Checks the two halves of numbering separately and together: Generate builds the next number's
// text from a KAYIT_NUMARASI row, and IncSeed moves that row's counter forward. Tests insert
// series under their own keys with AddSeries and read the counter back by SQL through SonNumara,
// past whatever rows the services hold. The last two tests run Workstation in two threads, each
// with its own database connection, and compare the totals after both have joined.
class TestKayitNumarasi : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;

    void AddSeries(const QString &anahtar, const QString &onEk, int toplam, bool sifirla, int son)
    {
        // The zero-fill flag is stored as the letters T and F. QVERIFY returns from this helper
        // alone, so after a failed insert the calling test is marked failed but still runs on.
        QVERIFY(m_db.Exec("INSERT INTO KAYIT_NUMARASI (ANAHTAR, ON_EK, TOPLAM_UZUNLUK, SIFIRLA_DOLDUR, SON_NUMARA, "
                          "ROW_VERSION) VALUES (?, ?, ?, ?, ?, 1)",
                          {anahtar, onEk, toplam, sifirla ? "T" : "F", son}));
    }
    int SonNumara(const QString &anahtar)
    {
        return m_db.Value("SELECT SON_NUMARA FROM KAYIT_NUMARASI WHERE ANAHTAR = ?", {anahtar}).toInt();
    }

    // One workstation: its own connection, drawing aCount numbers, each
    // drawn, used and advanced in one transaction as the document save does.
    static QString Workstation(const QString &databaseName, const QString &connectionName, const QString &anahtar,
                               int count, bool inTransaction, QStringList *numbers)
    {
        // This runs inside a std::thread, where an escaping exception would end the whole program.
        // Errors are handed back as text, and empty means that the run went well.
        QString error;
        try {
            // Opened here and not by the caller, because a Qt SQL connection may be used only in
            // the thread that created it.
            auto connection = std::make_unique<kalmora::orm::Connection>(
                kalmora::test::connect(databaseName, connectionName));
            for (int i = 0; i < count; ++i) {
                // A new manager in each round means that no row held from an earlier round is
                // reused.
                ObjectManager m(*connection);
                TKayitNumarasiService service(m);
                std::unique_ptr<kalmora::orm::Transaction> tx;
                // The transaction begins before the number is drawn, so that drawing and advancing
                // are committed together. If anything throws, Commit is not reached.
                if (inTransaction)
                    tx = connection->BeginTransaction();
                // Without a list the round skips the proposal and just advances the counter.
                if (numbers)
                    numbers->append(Generate(service, anahtar));
                // The half millisecond between drawing and advancing makes it likely that the two
                // threads overlap.
                QThread::usleep(500); // the record being saved
                IncSeed(service, anahtar);
                if (tx)
                    tx->Commit();
            }
        } catch (const std::exception &e) {
            error = QString::fromUtf8(e.what());
        }
        // The connection object lived inside the try block and is gone by now; Qt expects no open
        // use of a connection when its name is removed.
        QSqlDatabase::removeDatabase(connectionName);
        return error;
    }

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void numberText_data()
    {
        QTest::addColumn<QString>("onEk");
        QTest::addColumn<int>("toplam");
        QTest::addColumn<bool>("sifirla");
        QTest::addColumn<int>("son");
        QTest::addColumn<QString>("expected");
        // The total length includes the prefix. "C" takes one of 5 places, which leaves 4 digits,
        // and the counter 0 proposes 1, giving C0001.
        QTest::newRow("card") << "C" << 5 << true << 0 << "C0001";
        QTest::newRow("purchase invoice") << "AF-" << 8 << true << 0 << "AF-00001";
        QTest::newRow("four-letter prefix") << "AIF-" << 8 << true << 0 << "AIF-0001";
        // 9999 is followed by 10000, five digits where 8 - 4 leaves four. The text grows to nine
        // characters, since cutting it would repeat an earlier number.
        QTest::newRow("longer than the total, not cut") << "AIF-" << 8 << true << 9999 << "AIF-10000";
        QTest::newRow("card past its length") << "C" << 5 << true << 12344 << "C12345";
        QTest::newRow("no zero fill") << "X" << 0 << false << 41 << "X42";
        QTest::newRow("no zero fill ignores the length") << "X" << 9 << false << 41 << "X42";
        QTest::newRow("empty prefix") << "" << 3 << true << 6 << "007";
        // The length counts characters, not UTF-8 bytes: "Ş" takes one place of 4 and leaves three
        // digits.
        QTest::newRow("Turkish prefix") << "Ş" << 4 << true << 0 << "Ş001";
    }
    void numberText()
    {
        QFETCH(QString, onEk);
        QFETCH(int, toplam);
        QFETCH(bool, sifirla);
        QFETCH(int, son);
        QFETCH(QString, expected);
        // The row's tag is part of the key, as in "T.card", so each data row gets a series of its
        // own.
        const QString anahtar = QStringLiteral("T.") + QTest::currentDataTag();
        AddSeries(anahtar, onEk, toplam, sifirla, son);
        ObjectManager m(*m_db.connection);
        TKayitNumarasiService service(m);
        QCOMPARE(Generate(service, anahtar), expected);
        QCOMPARE(SonNumara(anahtar), son); // proposing consumes nothing
    }

    void generateThenIncSeed()
    {
        AddSeries(QStringLiteral("TCari"), QStringLiteral("C"), 5, true, 0);
        ObjectManager m(*m_db.connection);
        TKayitNumarasiService service(m);
        // Two managers on one connection each keep their own copy of the row, which stands in for
        // two windows.
        ObjectManager other(*m_db.connection);
        TKayitNumarasiService otherService(other);
        // Two callers proposing before either saves get the same text.
        QCOMPARE(Generate(service, QStringLiteral("TCari")), QStringLiteral("C0001"));
        QCOMPARE(Generate(otherService, QStringLiteral("TCari")), QStringLiteral("C0001"));
        IncSeed(service, QStringLiteral("TCari"));
        QCOMPARE(SonNumara(QStringLiteral("TCari")), 1);
        // The other caller's held row is refreshed, not trusted.
        QCOMPARE(Generate(otherService, QStringLiteral("TCari")), QStringLiteral("C0002"));
        // Advancing from a stale held row neither fails nor loses the other's count.
        IncSeed(otherService, QStringLiteral("TCari"));
        // This service last advanced to 1, while the other has since moved the row to 2. The
        // result has to be 3; counting on from the held 1 would give 2 again.
        IncSeed(service, QStringLiteral("TCari"));
        QCOMPARE(SonNumara(QStringLiteral("TCari")), 3);
        QCOMPARE(Generate(service, QStringLiteral("TCari")), QStringLiteral("C0004"));
        TKayitNumarasi *tutulan = service.GetAll().Where(kalmora::orm::Prop("Anahtar") == "TCari").UniqueResult();
        QCOMPARE(tutulan->SonNumara(), 3);
        // A row the caller holds (a window editing the series) follows the
        // advance: saved afterwards it is no stale copy and loses no count.
        IncSeed(service, QStringLiteral("TCari"));
        // The pointer was fetched before the advance and is not fetched again, so IncSeed must
        // have updated the very object that the manager holds.
        QCOMPARE(tutulan->SonNumara(), 4);
        tutulan->SetOnEk(QStringLiteral("K"));
        service.Save(tutulan);
        QCOMPARE(SonNumara(QStringLiteral("TCari")), 4);
        // The new prefix is also one letter long, so four digits remain and the counter 4 gives
        // K0005.
        QCOMPARE(Generate(service, QStringLiteral("TCari")), QStringLiteral("K0005"));
    }

    void unknownKey()
    {
        ObjectManager m(*m_db.connection);
        TKayitNumarasiService service(m);
        try {
            // No test adds this series. Proposing from an unknown key throws, whereas advancing
            // one, further down, does nothing.
            Generate(service, QStringLiteral("TFatura.sftStokGiris"));
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Kayıt Numarası Anahtarı Bulunamadı!"));
        }
        const int before = m_db.Value("SELECT COALESCE(sum(SON_NUMARA), 0) FROM KAYIT_NUMARASI").toInt();
        fixture::SharedDatabase *db = &m_db;
        int writes = 0;
        // Counts the statements that do not start with SELECT, ignoring leading blanks and letter
        // case. The lambda refers to the local counter, so the hook has to be removed before this
        // function ends.
        const int hook = m_db.connection->AddStatementHook([&](const QString &sql, const QVariantList &) {
            if (!sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                ++writes;
        });
        IncSeed(service, QStringLiteral("yok"));
        m_db.connection->RemoveStatementHook(hook);
        // With no writes at all, the unknown key has neither created a series nor touched an
        // existing one.
        QCOMPARE(writes, 0);
        QCOMPARE(db->Value("SELECT COALESCE(sum(SON_NUMARA), 0) FROM KAYIT_NUMARASI").toInt(), before);
        // The key is compared as written.
        AddSeries(QStringLiteral("TDoktor"), QStringLiteral("D"), 5, true, 0);
        QVERIFY_THROWS_EXCEPTION(Exception, Generate(service, QStringLiteral("tdoktor")));
    }

    // Two workstations drawing, saving and advancing at once: every number is
    // handed out once, and every advance counts.
    void twoWorkstationsDrawDifferentNumbers()
    {
        const QString anahtar = QStringLiteral("TFatura.sftPerakendeSatis");
        AddSeries(anahtar, QStringLiteral("PF-"), 8, true, 0);
        constexpr int perStation = 25;
        QStringList a, b;
        QString errorA, errorB;
        const QString name = m_db.name;
        // Each thread writes to its own list and error text, and these are read only after the
        // joins, so no lock is needed. The connection names differ because Qt registers
        // connections by name.
        std::thread ta([&] { errorA = Workstation(name, QStringLiteral("istasyon_a"), anahtar, perStation, true, &a); });
        std::thread tb([&] { errorB = Workstation(name, QStringLiteral("istasyon_b"), anahtar, perStation, true, &b); });
        ta.join();
        tb.join();
        // The errors are compared first, so a failed thread shows its message instead of just a
        // wrong count.
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        const QStringList all = a + b;
        QCOMPARE(all.size(), 2 * perStation);
        // A set drops duplicates, so its size reaches 50 only if no number was handed out twice.
        QCOMPARE(QSet<QString>(all.cbegin(), all.cend()).size(), 2 * perStation);
        QCOMPARE(SonNumara(anahtar), 2 * perStation);
        // With 50 different numbers and the counter at 50, the first and the last show that the
        // series started at 1 and ran without a gap.
        QVERIFY(all.contains(QStringLiteral("PF-00001")));
        QVERIFY(all.contains(QStringLiteral("PF-00050")));
    }

    // Advances outside any transaction (the card services) are never lost and never fail.
    void concurrentIncSeedCountsEveryAdvance()
    {
        const QString anahtar = QStringLiteral("THasta");
        AddSeries(anahtar, QStringLiteral("H"), 5, true, 0);
        constexpr int perStation = 30;
        QString errorA, errorB;
        const QString name = m_db.name;
        std::thread ta([&] { errorA = Workstation(name, QStringLiteral("kart_a"), anahtar, perStation, false, nullptr); });
        std::thread tb([&] { errorB = Workstation(name, QStringLiteral("kart_b"), anahtar, perStation, false, nullptr); });
        ta.join();
        tb.join();
        QCOMPARE(errorA, QString());
        QCOMPARE(errorB, QString());
        // Two stations of 30 must reach 60. If both read the same counter and each wrote it plus
        // one, an advance would be lost and the sum would fall short.
        QCOMPARE(SonNumara(anahtar), 2 * perStation);
    }
};

QTEST_GUILESS_MAIN(TestKayitNumarasi)
#include "tst_kayitnumarasi.moc"
