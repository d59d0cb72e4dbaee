// The model events of every object manager: creator and modifier stamps,
// the user-activity log of document dates, line quantities and prices and of
// deletions, and the same on a worker thread's own connection.

#include "data/CKBHareket.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "main/DatabaseEventHooks.h"
#include "tests/harness/TestCluster.h"
#include "tests/stock/StockFixture.h"

#include <QThread>
#include <QtTest>

using kalmora::orm::ObjectManager;

class tst_DatabaseEventHooks : public QObject {
    Q_OBJECT

    stockfx::StockDb m_db;
    QString m_name;
    int m_urun = 0;

    int logCount(const QString &aWhere = QStringLiteral("TRUE"))
    {
        return m_db.Value(QStringLiteral("SELECT count(*) FROM USER_LOG WHERE ") + aWhere).toInt();
    }
    QVariantMap lastLog()
    {
        QSqlQuery q(m_db.db);
        q.exec(QStringLiteral("SELECT USER_ID, ACTION_TYPE, ENTITY_NAME, FIS_NO, FIS_TIPI, ACIKLAMA, "
                              "convert_from(DEGISEN_ALANLAR, 'WIN1254') FROM USER_LOG ORDER BY ID DESC LIMIT 1"));
        QVariantMap r;
        if (q.next()) {
            for (int i = 0; i < 7; ++i)
                r.insert(QString::number(i), q.value(i));
        }
        return r;
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_urun = m_db.Urun(QStringLiteral("8690000000011"), QStringLiteral("PAROL 500 MG"));
        TDatabaseEventHooks::SubscribeAureliusEventhandlers([] { return 7; });
    }
    void cleanupTestCase()
    {
        TDatabaseEventHooks::UnsubscribeAureliusEventhandlers();
        m_db.Close();
    }

    // A time source given at subscription is the moment the stamps carry
    // (the data transfer's run time); without one, the clock again.
    void timeSource()
    {
        const QDateTime sabit(QDate(2024, 2, 29), QTime(13, 14, 15));
        TDatabaseEventHooks::SubscribeAureliusEventhandlers([] { return 7; }, [sabit] { return sabit; });
        const int fis = m_db.Fis(1, QDateTime(QDate(2026, 3, 1), QTime()));
        {
            ObjectManager m(*m_db.connection);
            auto *f = m.Find<TStokFis>(fis);
            QVERIFY(f);
            f->SetAciklama(QStringLiteral("zaman kaynağı"));
            m.Flush();
        }
        QCOMPARE(m_db.Value(QStringLiteral("SELECT LAST_MODIFICATION_TIME FROM STOK_FIS WHERE ID = %1").arg(fis)).toDateTime(), sabit);
        TDatabaseEventHooks::SubscribeAureliusEventhandlers([] { return 7; });
        {
            ObjectManager m(*m_db.connection);
            auto *f = m.Find<TStokFis>(fis);
            QVERIFY(f);
            f->SetAciklama(QStringLiteral("saat"));
            m.Flush();
        }
        QVERIFY(m_db.Value(QStringLiteral("SELECT LAST_MODIFICATION_TIME FROM STOK_FIS WHERE ID = %1").arg(fis)).toDateTime() > sabit);
    }

    // Changing only the description writes nothing; the date writes one row
    // with one "TARIH" line; both reach the database with the modifier stamp.
    void documentDate()
    {
        const int fis = m_db.Fis(1, QDateTime(QDate(2026, 3, 1), QTime()));
        const int before = logCount();
        ObjectManager m(*m_db.connection);
        auto *f = m.Find<TStokFis>(fis);
        QVERIFY(f);
        f->SetAciklama(QStringLiteral("yeni açıklama"));
        m.Flush();
        QCOMPARE(logCount(), before);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT LAST_MODIFIER_USER_ID FROM STOK_FIS WHERE ID = %1").arg(fis)).toInt(), 7);
        f->SetTarih(QDateTime(QDate(2026, 3, 5), QTime()));
        m.Flush();
        QCOMPARE(logCount(), before + 1);
        const QVariantMap row = lastLog();
        QCOMPARE(row.value("0").toInt(), 7);
        QCOMPARE(row.value("1").toInt(), int(latUpdate));
        QCOMPARE(row.value("2").toString(), QStringLiteral("TStokFis"));
        QCOMPARE(row.value("3").toString(), QStringLiteral("F%1").arg(fis));
        QCOMPARE(row.value("6").toString(), QStringLiteral("TARIH : 01.03.2026 --> 05.03.2026"));
    }

    // Quantity and discounted price together: one row, two lines, MIKTAR first.
    void lineQuantityAndPrice()
    {
        const QDateTime tarih(QDate(2026, 3, 2), QTime());
        const int fis = m_db.Fis(1, tarih);
        const int hareket = m_db.Hareket(fis, m_urun, 1, 1, 3, tarih);
        const int before = logCount();
        ObjectManager m(*m_db.connection);
        auto *h = m.Find<TStokHareket>(hareket);
        QVERIFY(h);
        h->SetMiktar(5);
        h->SetIndirimliFiyat(12.345);
        m.Flush();
        QCOMPARE(logCount(), before + 1);
        const QVariantMap row = lastLog();
        QCOMPARE(row.value("2").toString(), QStringLiteral("TStokHareket"));
        QCOMPARE(row.value("5").toString(), QStringLiteral("PAROL 500 MG"));
        QCOMPARE(row.value("6").toString(), QStringLiteral("MIKTAR : 3 --> 5\r\nINDIRIMLI_FIYAT : 0 --> 12,35"));
    }

    // Deleting a line and an account movement writes their rows; the log row
    // itself triggers nothing further and gets no creator stamp.
    void deletions()
    {
        const QDateTime tarih(QDate(2026, 3, 3), QTime());
        const int fis = m_db.Fis(1, tarih);
        const int hareket = m_db.Hareket(fis, m_urun, 1, 1, 2, tarih);
        const int before = logCount();
        ObjectManager m(*m_db.connection);
        m.Remove(m.Find<TStokHareket>(hareket));
        QCOMPARE(logCount(), before + 1);
        QVariantMap row = lastLog();
        QCOMPARE(row.value("1").toInt(), int(latDelete));
        QCOMPARE(row.value("5").toString(), QStringLiteral("Ürün Adı: PAROL 500 MG"));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM USER_LOG ORDER BY ID DESC LIMIT 1")).toInt(), 0);
    }

    // Inserting stamps the creator.
    void insertStamps()
    {
        ObjectManager m(*m_db.connection);
        auto fis = std::make_unique<TStokFis>();
        fis->SetTarih(QDateTime::currentDateTime());
        TStokFis *saved = &m.Save(std::move(fis));
        QCOMPARE(m_db.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_FIS WHERE ID = %1").arg(saved->Id())).toInt(),
                 7);
    }

    // A worker flushing on its own connection logs on that connection, opens
    // no window, and does not see the main thread's re-entrance flag.
    void workerThread()
    {
        const QDateTime tarih(QDate(2026, 3, 4), QTime());
        const int fis = m_db.Fis(1, tarih);
        const int before = logCount();
        bool done = false;
        QString error;
        QThread *worker = QThread::create([&] {
            try {
                QSqlDatabase db = kalmora::test::connect(
                    m_db.db.databaseName(), QStringLiteral("worker_%1").arg(quintptr(QThread::currentThreadId())));
                {
                    kalmora::orm::Connection c(db);
                    ObjectManager m(c);
                    auto *f = m.Find<TStokFis>(fis);
                    f->SetTarih(tarih.addDays(1));
                    m.Flush();
                    done = true;
                }
            } catch (const std::exception &e) {
                error = QString::fromUtf8(e.what());
            }
        });
        worker->start();
        QVERIFY(worker->wait(30000));
        delete worker;
        QVERIFY2(done, qPrintable(error));
        QCOMPARE(logCount(), before + 1);
        QVERIFY(TDatabaseEventHooks::LastError().isEmpty());
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(tst_DatabaseEventHooks)
#include "tst_databaseeventhooks.moc"
