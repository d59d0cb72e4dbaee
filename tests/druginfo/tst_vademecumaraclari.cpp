// The service menu's drug-information tools against the stand-in, on a
// real database: what they store, the files they write, how they end.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/druginfo/VademecumStandin.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/ParametreService.h"
#include "data/StokGrupServices.h"
#include "data/TaniService.h"
#include "druginfo/VademecumAraclari.h"
#include "stock/StokService.h"
#include "data/Stok.h"

#include <QFile>
#include <QtTest>

using namespace kalmora::test;

// A tool's own error shown as the test's failure.
#define ARAC(cagri)                                                                                                    \
    do {                                                                                                               \
        try {                                                                                                          \
            cagri;                                                                                                     \
        } catch (const Exception &e) {                                                                                 \
            QFAIL(qPrintable(e.Message()));                                                                            \
        }                                                                                                              \
    } while (false)

class TestVademecumAraclari : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    std::unique_ptr<VademecumStandin> S;
    std::shared_ptr<TInteractionRecord> kayit;
    std::unique_ptr<Tools::TInteractionScope> kapsam;

    void sayfali(const QString &aKaynak, const QByteArray &aVeri)
    {
        S->cevap(aKaynak, R"({"success":true,"_meta":{"pageCount":1,"perPage":"100"},"data":[]})");
        S->cevap(aKaynak + QStringLiteral("?page=1&per-page=100"), R"({"success":true,"data":)" + aVeri + "}");
    }
    QByteArray dosya(const QString &aYol)
    {
        QFile f(aYol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        S = std::make_unique<VademecumStandin>();
        S->ayarlar().ProgramAyarlarinaYaz();
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"veri-tok"}})");
    }
    void init()
    {
        kayit = std::make_shared<TInteractionRecord>();
        kapsam = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(kayit));
    }
    void cleanup() { kapsam.reset(); }
    void cleanupTestCase()
    {
        S.reset();
        d.Close();
        m_db.Close();
    }

    // The data account's token, renewed on the first refusal, stays its own.
    void firmsAreAddedOnceWithTheDataAccount()
    {
        sayfali(QStringLiteral("companies"), R"([{"id":7,"name":"ABDİ","officialName":"Abdi İbrahim"},{"id":8,"name":"BAYER","officialName":"Bayer"}])");
        ARAC(TVademecumAraclari::FirmalariAl());
        ARAC(TVademecumAraclari::FirmalariAl());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Firma Güncelleme|Vademecum Firma Güncelleme Tamamlandı!"));
        kalmora::orm::ObjectManager m(*d.connection);
        TStokFirmaService firmalar(m);
        QVERIFY(firmalar.GetFirmaByVademecumId(7));
        QVERIFY(firmalar.GetFirmaByVademecumId(8));
        QVERIFY(S->server().lastRequest().contains(QByteArray("veri-tok:").toBase64()) || S->server().lastRequest().contains(QByteArray(TVademecumService::PlaceholderToken.toLatin1() + ":").toBase64()));
    }

    void diagnosesAreSavedAndWritten()
    {
        sayfali(QStringLiteral("icd-indices"), R"([{"id":1,"name":"J10-1","description":"Grip","branchOf":0},{"id":2,"name":"A00","description":"Kolera","branchOf":0}])");
        ARAC(TVademecumAraclari::TanilariAl());
        ARAC(TVademecumAraclari::TanilariAl());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Tanı Güncelleme|Vademecum Tanı Güncelleme Tamamlandı!\r\n%1 oluşturuldu.").arg(TVademecumAraclari::TeshisKodlariDosyasi()));
        kalmora::orm::ObjectManager m(*d.connection);
        TTaniService tanilar(m);
        QVERIFY(tanilar.GetByKod(QStringLiteral("J10.1")));
        QCOMPARE(dosya(TVademecumAraclari::TeshisKodlariDosyasi()), QByteArray("J10.1;Grip\r\nA00;Kolera\r\n"));
    }

    void vatListHoldsOnlyRateOne_data()
    {
        QTest::addColumn<QByteArray>("fiyatlar");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("some") << QByteArray(R"([{"id":1,"barcode":"8690000000001","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"1"},
                                              {"id":2,"barcode":"8690000000002","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"10"},
                                              {"id":3,"barcode":"123","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"1"}])")
                              << QByteArray("[BARKOD][KDV_ORANI]\r\n[8690000000001][ 1]\r\n[          123][ 1]\r\n");
        QTest::newRow("none") << QByteArray(R"([{"id":2,"barcode":"8690000000002","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"20"}])")
                              << QByteArray("[BARKOD][KDV_ORANI]\r\n");
    }
    void vatListHoldsOnlyRateOne()
    {
        QFETCH(QByteArray, fiyatlar);
        QFETCH(QByteArray, beklenen);
        sayfali(QStringLiteral("all-product-prices"), fiyatlar);
        ARAC(TVademecumAraclari::StokKdvListesiDosyasiOlustur());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Tamamlandı|%1 oluşturuldu.").arg(TVademecumAraclari::StokKdvListesiDosyasi()));
        QCOMPARE(dosya(TVademecumAraclari::StokKdvListesiDosyasi()), beklenen);
    }

    // Prices: a product found by its barcode or by the service's other
    // barcode is updated; one the pharmacy lacks is made when the user says
    // so; a price of 0 adds no price and is counted.
    void pricesUpdateAndMakeProducts()
    {
        const int grup = d.Grup(QStringLiteral("BEŞERİ İLAÇ"));
        const int bulunan = d.Urun(QStringLiteral("8690000000101"), QStringLiteral("BULUNAN"), grup);
        const int diger = d.Urun(QStringLiteral("8690000000202"), QStringLiteral("DİĞER BARKODLU"), grup);
        const int sifir = d.Urun(QStringLiteral("8690000000303"), QStringLiteral("SIFIR"), grup);
        sayfali(QStringLiteral("all-product-prices"), R"([
            {"id":11,"barcode":"8690000000101","publicPaidPrice":[{"groupCode":"E1"}],"passive":"false","effectiveDate":"2024-02-03","retail":"12,5","discountRate":"0.1","taxPercent":"10"},
            {"id":22,"barcode":"8690000000222","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-02-03","retail":"7","discountRate":"0","taxPercent":"20"},
            {"id":33,"barcode":"8690000000303","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-02-03","retail":"0","discountRate":"0","taxPercent":"10"},
            {"id":44,"barcode":"8690000000404","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-02-03","retail":"3","discountRate":"0","taxPercent":"10"}])");
        S->cevap(QStringLiteral("products/search?ids=22"), R"({"success":true,"data":[{"id":22,"name":"D","barcode":"8690000000222","barcodes":["8690000000222","8690000000202"]}]})");
        S->cevap(QStringLiteral("products/search?ids=44"), R"({"success":true,"data":[{"id":44,"name":"yeni ilaç","barcode":"8690000000404","barcodes":["8690000000404","8690000000405"]}]})");
        kayit->Answers = {mrYes, mrYes}; // the tool, then the new product
        ARAC(TVademecumAraclari::FiyatGuncelle());
        QCOMPARE(kayit->Texts(QStringLiteral("question")).last(), QStringLiteral("Onay|[yeni ilaç] Adlı Ürün Bulunamadı! Tanımlamak İster Misiniz"));
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("FİYATI 0 OLAN ÜRÜNLER !!!|FİYATI 0 OLAN 1 ADET ÜRÜN VAR. TEKRAR FİYAT GUNCELLEME YAPILMALI."),
                              QStringLiteral("Fiyat Güncelleme|Vademecum Fiyat Güncelleme Tamamlandı!")}));
        kalmora::orm::ObjectManager m(*d.connection);
        TStokService stoklar(m);
        const TStok *b = stoklar.GetStokById(bulunan);
        QCOMPARE(b->VademecumId(), 11);
        QVERIFY(b->IEGM());
        QCOMPARE(b->KamuIndirimi(), 10.0);
        const QDateTime an(QDate(2024, 2, 10), QTime(12, 0));
        QCOMPARE(stoklar.FiyatGetir(stoklar.GetStokById(bulunan), sfytSatis, an)->Fiyat(), 12.5);
        QCOMPARE(stoklar.GetStokById(diger)->VademecumId(), 22);
        QCOMPARE(stoklar.GetStokById(diger)->KdvOrani(), 20.0);
        QVERIFY(!stoklar.FiyatGetir(stoklar.GetStokById(sifir), sfytSatis, an));
        const TStok *yeni = stoklar.GetByBarkodWithFirst(QStringLiteral("8690000000405"));
        QVERIFY(yeni);
        QCOMPARE(yeni->UrunAdi(), QStringLiteral("YENİ İLAÇ"));
        QCOMPARE(yeni->VademecumId(), 44);
        QCOMPARE(stoklar.FiyatGetir(stoklar.GetStokById(yeni->Id()), sfytSatis, an)->Fiyat(), 3.0);
        kalmora::orm::ObjectManager p(*d.connection);
        QVERIFY(TEczaneParametreleriService(p).LoadParametre()->VademecumFiyatGuncellemeTarih.isValid());
    }

    // A page that fails ends the tool with its error; nothing says done.
    void failedPageEndsTheTool()
    {
        S->cevap(QStringLiteral("atc-indices"), R"({"success":true,"_meta":{"pageCount":2,"perPage":"1"},"data":[]})");
        S->cevap(QStringLiteral("atc-indices?page=1&per-page=1"), R"({"success":true,"data":[{"code":"A01","description":"x"}]})");
        S->cevap(QStringLiteral("atc-indices?page=2&per-page=1"), R"({"success":false,"error":{"message":"bakım"}})");
        QString hata;
        try {
            TVademecumAraclari::AtcKodlariAl();
        } catch (const Exception &e) {
            hata = e.Message();
        }
        QVERIFY2(hata.contains(QStringLiteral("2/2. sayfa")), qPrintable(hata));
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());
    }

    void declinedToolDoesNothing()
    {
        kayit->Answers.push_back(mrNo);
        const int once = S->server().requestPaths().size();
        TVademecumAraclari::FirmalariAl();
        QCOMPARE(S->server().requestPaths().size(), once);
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestVademecumAraclari)
#include "tst_vademecumaraclari.moc"
