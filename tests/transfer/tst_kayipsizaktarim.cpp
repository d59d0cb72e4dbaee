// A whole transfer run over the rows a move-over must not lose: every batch
// of a product with its own expiry and lot, an owed drug on the product the
// old row names when two share a barcode, a birth date nobody gave kept as
// none, bytes Windows-1254 lacks replaced
// and listed instead of refusing the file, and no passwordless initial user
// in a database the pharmacy's users came into.

#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "db/DBFeeder.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "transfer/DataAktarim.h"
#include "transfer/FirebirdVeritabani.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/FbFixture.h"

#include <QTemporaryDir>
#include <QtTest>

using kalmora::test::scalar;

class tst_KayipsizAktarim : public QObject {
    Q_OBJECT

    QTemporaryDir FKlasor;
    QSqlDatabase FDb;
    std::unique_ptr<kalmora::orm::Connection> FConnection;
    std::unique_ptr<kalmora::orm::ObjectManager> FManager;
    std::unique_ptr<TDataAktarim> FAktarim;

    QString metin(const QString &aSql, const QVariantList &aParams = {}) { return scalar(FDb, aSql, aParams).toString(); }

private slots:
    void initTestCase()
    {
        kalmora::test::firebirdKilitKlasoru();
        const QString eski = FKlasor.filePath(QStringLiteral("Eczane.fdb"));
        kalmora::test::eskiProgramVeritabani(eski, QStringList{QStringLiteral("EskiProgramKayipsiz.sql")});

        RegisterEntityModel();
        FDb = kalmora::test::objectsDatabase();
        FConnection = std::make_unique<kalmora::orm::Connection>(FDb);
        FManager = std::make_unique<kalmora::orm::ObjectManager>(*FConnection);
        {
            auto tx = FConnection->BeginTransaction();
            TDBFeeder::GetInstance().CreateInitialEntities(*FManager);
            tx->Commit();
            FManager->Clear();
        }
        FAktarim = std::make_unique<TDataAktarim>();
        FAktarim->SetVarsayilanUrunGrubu(QStringLiteral("İLAÇ"));
        TFirebirdVeritabani fb(eski);
        fb.SurumuDogrula();
        FAktarim->AraVeritabaniniHazirla(fb, FDb);
        QVERIFY2(FAktarim->AdimlariCalistir(FDb, *FManager),
                 qPrintable(FAktarim->Log().mid(FAktarim->Log().size() - 6).join(u'\n')));
    }

    void cleanupTestCase()
    {
        FAktarim.reset();
        FManager.reset();
        FConnection.reset();
        TAppManager::FreeInstance();
    }

    // Each old batch on hand is a row of its own with its expiry and lot,
    // hung on the product's opening movement; the serials that are neither
    // expiry nor lot rows stay out.
    void batchesKeepTheirRows_data()
    {
        QTest::addColumn<int>("eskiUrun");
        QTest::addColumn<QString>("seriler");
        QTest::addColumn<QString>("net");
        QTest::newRow("two expiry-only batches") << 60 << QStringLiteral("2026-02-23/,2026-06-24/") << QStringLiteral("2");
        QTest::newRow("two lot-only batches") << 61 << QStringLiteral("2027-01-31/L1,2027-01-31/L2") << QStringLiteral("0");
        QTest::newRow("serial and expiry rows") << 4 << QStringLiteral("2026-01-31/P1,2026-02-28/") << QStringLiteral("0");
    }
    void batchesKeepTheirRows()
    {
        QFETCH(int, eskiUrun);
        QFETCH(QString, seriler);
        QFETCH(QString, net);
        QCOMPARE(metin(QStringLiteral(
                           "SELECT string_agg(m.MIAD_TARIHI::date || '/' || m.PARTI_NO, ',' ORDER BY m.MIAD_TARIHI, m.PARTI_NO) "
                           "FROM SERI_MIAD m JOIN STOK s ON s.ID = m.STOK_ID JOIN SERI_MIAD_HAREKET x ON x.SERI_MIAD_ID = m.ID "
                           "JOIN STOK_HAREKET h ON h.ID = x.STOK_HAREKET_ID "
                           "WHERE s.FB_ID = ? AND h.STOK_FIS_ID = ? AND h.HAREKET_TIPI = 1 AND m.SON_DURUMU = 1"),
                       {eskiUrun, FAktarim->HizliStokFisId()}),
                 seriler);
        QCOMPARE(metin(QStringLiteral("SELECT sum(h.FARK)::text FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID "
                                      "WHERE s.FB_ID = ? AND h.STOK_FIS_ID = ?"),
                       {eskiUrun, FAktarim->HizliStokFisId()}),
                 net);
    }

    // The owed drug is the product the old movement names, not the first
    // product of its barcode.
    void owedDrugOnItsOwnProduct()
    {
        QCOMPARE(metin(QStringLiteral("SELECT string_agg(s.FB_ID || ':' || h.MIKTAR || ':' || h.BRUT_FIYAT, ',') FROM STOK_FIS f "
                                      "JOIN CARIBASE b ON b.ID = f.CARI_ID JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID "
                                      "JOIN STOK s ON s.ID = h.STOK_ID WHERE f.FIS_TIPI = 9 AND b.FB_ID = 60")),
                 QStringLiteral("63:2:30.5"));
        // The other product of the barcode owes nothing.
        QCOMPARE(metin(QStringLiteral("SELECT count(*) FROM STOK_HAREKET h JOIN STOK s ON s.ID = h.STOK_ID "
                                      "WHERE s.FB_ID = 62 AND h.FIS_TIPI = 9")),
                 QStringLiteral("0"));
    }

    // A day of a person the old file has not (NULL) or has as its empty
    // date (1899-12-30, or a day before 1900 the copy made so) is none.
    void emptyDatesStayEmpty_data()
    {
        QTest::addColumn<int>("eskiHasta");
        QTest::addColumn<QString>("dogum");
        QTest::addColumn<QString>("evlilik");
        QTest::newRow("missing") << 60 << QStringLiteral("yok") << QStringLiteral("yok");
        QTest::newRow("the empty date") << 61 << QStringLiteral("yok") << QStringLiteral("yok");
        QTest::newRow("before 1900") << 62 << QStringLiteral("yok") << QStringLiteral("yok");
        QTest::newRow("a real day") << 63 << QStringLiteral("1975-03-04") << QStringLiteral("2001-09-10");
    }
    void emptyDatesStayEmpty()
    {
        QFETCH(int, eskiHasta);
        QFETCH(QString, dogum);
        QFETCH(QString, evlilik);
        QCOMPARE(metin(QStringLiteral("SELECT coalesce(h.DOGUM_TARIHI::date::text, 'yok') || '/' "
                                      "|| coalesce(h.EVLILIK_TARIHI::date::text, 'yok') || '/' "
                                      "|| coalesce(h.OZEL_TARIH::date::text, 'yok') FROM HASTA h "
                                      "JOIN CARIBASE b ON b.ID = h.CARI_ID WHERE b.FB_ID = ?"),
                       {eskiHasta}),
                 dogum + u'/' + evlilik + QStringLiteral("/yok"));
        // Nobody has a birthday on the day the empty date stands for.
        QCOMPARE(metin(QStringLiteral("SELECT count(*) FROM HASTA WHERE extract(month FROM DOGUM_TARIHI) = 12 "
                                      "AND extract(day FROM DOGUM_TARIHI) = 30")),
                 QStringLiteral("0"));
    }

    // What converts is converted, a byte the code page lacks becomes U+FFFD,
    // and each such value is named (table, row, column) in the run's problem
    // list and log.
    void undefinedBytesReplacedAndListed()
    {
        QCOMPARE(metin(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE FB_ID = 64")), QStringLiteral("KREM \uFFFD JELİ"));
        QCOMPARE(metin(QStringLiteral("SELECT h.ADRES_1 FROM CARIBASE b JOIN HASTA h ON h.CARI_ID = b.ID WHERE b.FB_ID = 64")),
                 QStringLiteral("Çınar\uFFFD"));
        const QStringList satirlar = FAktarim->SorunluBorcIlaclar().filter(QStringLiteral("Windows-1254"));
        QCOMPARE(satirlar.size(), 2);
        QVERIFY2(satirlar.contains(QStringLiteral("Tablo: STOK\rKayıt: 64\rAlan: URUNADI\rWindows-1254 karşılığı olmayan "
                                                  "karakter değiştirildi.\r\r")),
                 qPrintable(satirlar.join(u'|')));
        QVERIFY(satirlar.filter(QStringLiteral("Tablo: HASTA\rKayıt: 64\rAlan: ADRES1\r")).size() == 1);
        QCOMPARE(FAktarim->Log().filter(QStringLiteral("karşılığı olmayan karakter değiştirildi: STOK, 64, URUNADI")).size(), 1);
    }

    // The problem file ends every line with CR LF, whatever form its entries
    // break their lines in.
    void problemFileLinesEndInCrLf()
    {
        const QByteArray dosya = TDataAktarim::SorunListesiMetni(FAktarim->SorunluBorcIlaclar());
        QVERIFY(dosya.contains("Tablo: STOK\r\nKayıt: 64\r\nAlan: URUNADI\r\n"));
        QCOMPARE(dosya.count('\r'), dosya.count("\r\n"));
        QCOMPARE(dosya.count('\n'), dosya.count("\r\n"));
        QCOMPARE(TDataAktarim::SorunListesiMetni({QStringLiteral("a\rb\r\nc\r\r")}), QByteArray("a\r\nb\r\nc\r\n\r\n"));
    }

    // The initial user of a new database does not stay beside the old users.
    void noPasswordlessInitialUser()
    {
        QCOMPARE(metin(QStringLiteral("SELECT count(*) FROM KULLANICI WHERE KOD = ?"), {TDBFeeder::IlkKullaniciKodu}),
                 QStringLiteral("0"));
        QCOMPARE(metin(QStringLiteral("SELECT string_agg(KOD, ',' ORDER BY KOD) FROM KULLANICI")),
                 QStringLiteral("ADMIN,AYŞE,ıŞık"));
    }
};

QTEST_GUILESS_MAIN(tst_KayipsizAktarim)
#include "tst_kayipsizaktarim.moc"
