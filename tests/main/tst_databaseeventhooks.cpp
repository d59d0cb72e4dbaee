// The model events of every object manager: creator and modifier stamps,
// the user-activity log of document dates, line quantities and prices and of
// deletions, and the same on a worker thread's own connection.

#include "data/CKBHareket.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "main/DatabaseEventHooks.h"
#include "main/LorealUrunListesi.h"
#include "db/LorealPosting.h"
#include "common/TextCodec.h"
#include "common/ToolsCrypto.h"
#include "common/ToolsSettings.h"
#include "data/Stok.h"
#include "tests/harness/TestCluster.h"
#include "tests/stock/StockFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

using kalmora::orm::ObjectManager;

// The cases share one database and one USER_LOG table, so they compare the row count before and
// after a change instead of expecting absolute numbers. The subscriptions are static, too: what
// one case subscribes stays in force for the next, which is why timeSource() puts the plain clock
// back.
class tst_DatabaseEventHooks : public QObject {
    Q_OBJECT

    stockfx::StockDb m_db;
    QString m_name;
    // Id of the product with barcode 8690000000011, set once in initTestCase(). The line cases and
    // the record case all move its stock, so its balance carries over from one to the next.
    int m_urun = 0;

    // aWhere is pasted into the SQL as it stands; the default TRUE counts the whole table. The
    // count runs on the fixture's connection, so rows written on another connection show up only
    // once they are committed.
    int logCount(const QString &aWhere = QStringLiteral("TRUE"))
    {
        return m_db.Value(QStringLiteral("SELECT count(*) FROM USER_LOG WHERE ") + aWhere).toInt();
    }
    // Returns the newest log row keyed by column position: "0" is USER_ID, "1" ACTION_TYPE, "2"
    // ENTITY_NAME, "3" FIS_NO, "5" ACIKLAMA and "6" the decoded change text. With no row the map
    // is empty and each value reads as 0 or an empty string, so the comparisons in the callers
    // fail. A new column must go at the end of the SELECT, and the loop bound of 7 must grow with
    // it.
    QVariantMap lastLog()
    {
        QSqlQuery q(m_db.db);
        // DEGISEN_ALANLAR holds Windows-1254 bytes, so it has to be decoded in the query before it
        // can be compared as text.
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
        // The first callback supplies the user id for stamps and log rows; the 7 here is what the
        // cases look for.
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
        // A moment in whole seconds survives the round trip through the database unchanged, so it
        // can be compared for equality. It also has to lie in the past for the last check of this
        // case.
        const QDateTime sabit(QDate(2024, 2, 29), QTime(13, 14, 15));
        TDatabaseEventHooks::SubscribeAureliusEventhandlers([] { return 7; }, [sabit] { return sabit; });
        const int fis = m_db.Fis(1, QDateTime(QDate(2026, 3, 1), QTime()));
        {
            // Each round gets its own manager and block, and the stamp is then read back with SQL
            // rather than from the object in memory.
            ObjectManager m(*m_db.connection);
            auto *f = m.Find<TStokFis>(fis);
            QVERIFY(f);
            f->SetAciklama(QStringLiteral("zaman kaynağı"));
            m.Flush();
        }
        QCOMPARE(m_db.Value(QStringLiteral("SELECT LAST_MODIFICATION_TIME FROM STOK_FIS WHERE ID = %1").arg(fis)).toDateTime(), sabit);
        // Subscribing again replaces the fixed time source, both for the second round and for the
        // cases that follow.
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
        // The stamp is written even though the change was not worth a log row: the two are decided
        // separately.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT LAST_MODIFIER_USER_ID FROM STOK_FIS WHERE ID = %1").arg(fis)).toInt(), 7);
        f->SetTarih(QDateTime(QDate(2026, 3, 5), QTime()));
        m.Flush();
        QCOMPARE(logCount(), before + 1);
        const QVariantMap row = lastLog();
        QCOMPARE(row.value("0").toInt(), 7);
        QCOMPARE(row.value("1").toInt(), int(latUpdate));
        QCOMPARE(row.value("2").toString(), QStringLiteral("TStokFis"));
        QCOMPARE(row.value("3").toString(), QStringLiteral("F%1").arg(fis));
        // The old value is the date the document was loaded with, even though an earlier flush
        // already wrote the description. Both dates are printed day first and without the time.
        QCOMPARE(row.value("6").toString(), QStringLiteral("TARIH : 01.03.2026 --> 05.03.2026"));
    }

    // Quantity and discounted price together: one row, two lines, MIKTAR first.
    void lineQuantityAndPrice()
    {
        const QDateTime tarih(QDate(2026, 3, 2), QTime());
        const int fis = m_db.Fis(1, tarih);
        // The 3 is the quantity that must appear as the old value in the log text.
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
        // Numbers are written with a decimal comma and at most two decimals, without trailing
        // zeros: 12.345 becomes 12,35, while 3 and 5 stay whole. CRLF separates the lines and does
        // not follow the last one.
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
        // No Flush follows: the deletion and its log row are expected as soon as Remove returns.
        m.Remove(m.Find<TStokHareket>(hareket));
        QCOMPARE(logCount(), before + 1);
        QVariantMap row = lastLog();
        QCOMPARE(row.value("1").toInt(), int(latDelete));
        QCOMPARE(row.value("5").toString(), QStringLiteral("Ürün Adı: PAROL 500 MG"));
        // toInt() turns NULL into 0 as well, so this holds whether the column is empty or zero.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT CREATOR_USER_ID FROM USER_LOG ORDER BY ID DESC LIMIT 1")).toInt(), 0);
    }

    // A movement of a product of the L'Oréal list leaves one record file
    // per insert, change and deletion, in the form the sell-out posting
    // reads: the signed quantity, the price and the balance after it; a
    // product off the list leaves none.
    void sellOutRecords()
    {
        QTemporaryDir veri;
        const QByteArray eskiVeri = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(veri.path()));
        // A failing QVERIFY or QCOMPARE returns from the function at once; the guard puts the
        // variable back on that path, too.
        const auto geri = qScopeGuard([&] { qputenv("XDG_DATA_HOME", eskiVeri); });
        // Asked for only after the variable is changed, so that the folder is meant to lie in the
        // temporary directory.
        const QDir klasor(Tools::GetProgramDataPath() + QStringLiteral("loreal"));
        QVERIFY(QDir().mkpath(klasor.path()));
        TLorealUrunAyarlari ayar;
        ayar.Klasor = klasor.path();
        ayar.Anahtar = QStringLiteral("deneme-anahtari");
        {
            // The block closes the file, and so writes out its buffer, before the list is loaded.
            QFile dat(klasor.filePath(QStringLiteral("Urun.Dat")));
            QVERIFY(dat.open(QIODevice::WriteOnly));
            // The list has one barcode to a line, each encrypted by itself with the key that the
            // loader gets in ayar, and ended by CRLF.
            dat.write(Tools::EncryptData(ayar.Anahtar, QStringLiteral("8690000000011")).toLatin1() + "\r\n");
        }
        // LorealBarkodu() is static, so the loaded list outlives this object and is in force for
        // the whole process.
        TLorealUrunListesi(ayar).BarkodlariYukle();
        QVERIFY(TLorealUrunListesi::LorealBarkodu(QStringLiteral("8690000000011")));
        const int disari = m_db.Urun(QStringLiteral("8690000000028"), QStringLiteral("LİSTE DIŞI"));

        // Reads every record file in the folder into a map keyed by the action, which is the tenth
        // field (index 9).
        const auto kayitlar = [&klasor] {
            QMap<QString, QStringList> r; // action → fields
            for (const QString &ad : klasor.entryList({QStringLiteral("*.Txt")}, QDir::Files)) {
                QFile f(klasor.filePath(ad));
                if (!f.open(QIODevice::ReadOnly))
                    continue;
                const QByteArray b = f.readAll();
                // A file without its closing CRLF adds a key that no action has, so the comparison
                // of the keys below fails.
                if (!b.endsWith("\r\n"))
                    r.insert(QStringLiteral("satır sonu yok"), {});
                const QStringList alanlar = TextCodec::fromWindows1254(b.trimmed()).split(u'|');
                r.insert(alanlar.value(9), alanlar);
            }
            return r;
        };
        // Earlier cases have already moved this product, so the expected balances are counted from
        // here. With a starting balance of 2 the records must show 5 after the insert, 7 after the
        // change and 2 after the deletion.
        const double onceki = m_db.Value(QStringLiteral("SELECT coalesce((SELECT GIREN - CIKAN FROM STOK_BAKIYE "
                                                        "WHERE STOK_ID = %1), 0)").arg(m_urun)).toDouble();
        const QDateTime tarih(QDate(2026, 3, 9), QTime(10, 0));
        const int fis = m_db.Fis(sftAlisFaturasi, tarih);
        int id = 0;
        {
            ObjectManager m(*m_db.connection);
            // Both products go through the same inserts; only the id of the listed one is kept for
            // the change and the deletion.
            for (const int stok : {m_urun, disari}) {
                auto h = std::make_unique<TStokHareket>();
                h->SetStokFisi(m.Find<TStokFis>(fis));
                h->SetStok(m.Find<TStok>(stok));
                h->SetFisTipi(sftAlisFaturasi);
                h->SetHareketTipi(shrtGiris);
                h->SetIslemTarihi(tarih);
                h->SetMiktar(3);
                // The balance is made of GIREN and CIKAN, not of the quantity, so both setters
                // must be given the same number here and at the change below.
                h->SetGiren(3);
                h->SetFiyat(12.5);
                TStokHareket &kayitli = m.Save(std::move(h));
                if (stok == m_urun)
                    id = kayitli.Id();
            }
            auto *h = m.Find<TStokHareket>(id);
            h->SetMiktar(5);
            h->SetGiren(5);
            // The flush writes the change as a step of its own, before the line is deleted.
            m.Flush();
            m.Remove(h);
        }
        const QMap<QString, QStringList> r = kayitlar();
        // QMap returns its keys sorted, so this order is alphabetical and not the order of events.
        QCOMPARE(r.keys(), (QStringList{QStringLiteral("Düzeltme"), QStringLiteral("Ekleme"), QStringLiteral("Silme")}));
        const auto sayi = [](double v) { return QString::number(v).replace(u'.', u','); };
        // The deletion record carries the last quantity, 5, but the balance from before the
        // insert, as the whole line is taken back.
        for (const auto &[islem, miktar, bakiye] :
             {std::tuple{QStringLiteral("Ekleme"), 3.0, onceki + 3}, std::tuple{QStringLiteral("Düzeltme"), 5.0, onceki + 5},
              std::tuple{QStringLiteral("Silme"), 5.0, onceki}}) {
            const QStringList a = r.value(islem);
            QCOMPARE(a.size(), 10);
            QCOMPARE(a.at(0), QString::number(id));
            QCOMPARE(a.at(2), QStringLiteral("09.03.2026"));
            QCOMPARE(a.at(3), QStringLiteral("8690000000011"));
            QCOMPARE(a.at(4), QStringLiteral("PAROL 500 MG"));
            QCOMPARE(a.at(5), sayi(miktar));
            QCOMPARE(a.at(6), QStringLiteral("12,5"));
            QCOMPARE(a.at(7), sayi(bakiye));
            QCOMPARE(a.at(8), EnumCaption(sftAlisFaturasi));
        }
        // For the time in field 1 only the format is checked, not the value.
        QVERIFY(QDateTime::fromString(r.value(QStringLiteral("Ekleme")).at(1), QStringLiteral("dd.MM.yyyy HH:mm:ss")).isValid());
        // The posting reads the records as written: a purchase (source 3), an insert (0).
        for (const QString &ad : klasor.entryList({QStringLiteral("*.Txt")}, QDir::Files)) {
            QString satir;
            QVERIFY(TLorealPosting::ReadFirstLine(klasor.filePath(ad), satir));
            if (!satir.endsWith(QStringLiteral("|Ekleme")))
                continue;
            const QString xml = TLorealPosting::BuildSellOutXml(satir, QStringLiteral("ECZ1"));
            // The total price is quantity times unit price: 3 x 12,5 = 37,5.
            for (const char *parca : {"<intProcessType>0</intProcessType>", "<intRecordSource>3</intRecordSource>",
                                      "<intQuantity>3</intQuantity>", "<fltProductTotalPrice>37,5</fltProductTotalPrice>",
                                      "<strProductName>PAROL 500 MG</strProductName>"})
                QVERIFY2(xml.contains(QString::fromUtf8(parca)), qPrintable(xml));
        }
        // An empty list: the other cases here write no records.
        {
            QFile dat(klasor.filePath(QStringLiteral("Urun.Dat")));
            QVERIFY(dat.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        // Loading the emptied file has to replace the barcodes in memory, not add to them.
        TLorealUrunListesi(ayar).BarkodlariYukle();
        QVERIFY(!TLorealUrunListesi::LorealBarkodu(QStringLiteral("8690000000011")));
    }

    // Inserting stamps the creator.
    void insertStamps()
    {
        ObjectManager m(*m_db.connection);
        auto fis = std::make_unique<TStokFis>();
        fis->SetTarih(QDateTime::currentDateTime());
        // The manager takes ownership of the document, and the reference is used only while m
        // lives. The row is read without a Flush, so Save itself must have inserted it and set the
        // id.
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
        // The lambda works on locals of this function by reference. done and error need no lock
        // because they are read only after wait() has seen the thread finish.
        QThread *worker = QThread::create([&] {
            try {
                // Qt allows a database connection to be used only in the thread that opened it.
                // The thread id keeps its name apart from the others in the process.
                QSqlDatabase db = kalmora::test::connect(
                    m_db.db.databaseName(), QStringLiteral("worker_%1").arg(quintptr(QThread::currentThreadId())));
                {
                    // The inner block destroys the manager and then the connection object before
                    // db goes.
                    kalmora::orm::Connection c(db);
                    ObjectManager m(c);
                    auto *f = m.Find<TStokFis>(fis);
                    f->SetTarih(tarih.addDays(1));
                    m.Flush();
                    done = true;
                }
            } catch (const std::exception &e) {
                // An exception leaving the thread function would end the whole process, so its
                // text is carried over to the QVERIFY2 below.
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

// workerThread() asks QApplication about modal windows, so the variant without a GUI would not do.
QTEST_MAIN(tst_DatabaseEventHooks)
#include "tst_databaseeventhooks.moc"
