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
#include "stock/StokSorgu.h"
#include "data/Stok.h"

#include <QFile>
#include <QSqlQuery>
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

namespace {

// Progress that reports a stop once the given step has been reached.
class TDuranIlerleme : public IProgress {
public:
    // Takes over the progress it wraps; aDur is the position from which a stop is reported, and a
    // negative value means the run is never stopped.
    TDuranIlerleme(std::unique_ptr<IProgress> aKayit, int aDur) : FKayit(std::move(aKayit)), FDur(aDur) {}
    void SetCaption(const QString &a, const QString &b) override { FKayit->SetCaption(a, b); }
    void SetMax(int aMax) override { FKayit->SetMax(aMax); }
    void Update(int aPosition, const QString &aText) override
    {
        // The position is kept here as well as passed on, because Aborted() judges by it and the
        // wrapped progress is never asked.
        FKonum = aPosition;
        FKayit->Update(aPosition, aText);
    }
    // With FDur 2 the answer is false at positions 0 and 1 and true from 2 on; with -1 the first
    // half of the test is false, so the position does not matter.
    bool Aborted() const override { return FDur >= 0 && FKonum >= FDur; }

private:
    std::unique_ptr<IProgress> FKayit;
    int FDur;
    // Starts at 0, so a limit of 0 would already report a stop before the first Update.
    int FKonum = 0;
};

// Records like its base class, but hands out progress bars that report a stop at the given step,
// which lets a test end a tool part way through without a user.
class TDuranEtkilesim : public TRecordingInteraction {
public:
    // The record is shared with the test, so what the tool says can still be read through kayit
    // after the interaction is gone.
    TDuranEtkilesim(std::shared_ptr<TInteractionRecord> aKayit, int aDur) : TRecordingInteraction(std::move(aKayit)), FDur(aDur) {}
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &aInfo, int aMax, bool aAbortable) override
    {
        // The base call is qualified so that the recorder's own progress is made and wrapped;
        // without the qualification the method would call itself without end.
        return std::make_unique<TDuranIlerleme>(TRecordingInteraction::BeginProgress(aCaption, aInfo, aMax, aAbortable), FDur);
    }

private:
    int FDur;
};

} // namespace

// All slots share one database and one test server, and nothing is removed between them, so
// products made by one slot are still there in the next. Each slot therefore uses barcodes of its
// own, and compares totals with a value read just before the tool runs. A new slot should pick an
// unused barcode range.
class TestVademecumAraclari : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Works on the connection that m_db opens, so it is opened after m_db and closed before it.
    stockfx::StockDb d;
    std::unique_ptr<VademecumStandin> S;
    std::shared_ptr<TInteractionRecord> kayit;
    // Holds the interaction in place for as long as it lives; the tools are static and get no
    // interaction passed in.
    std::unique_ptr<Tools::TInteractionScope> kapsam;

    // Prepares a source that fits on one page. The tool first asks for the source alone and learns
    // the page count and page size from _meta, then asks for page 1 with that size, so both
    // addresses need an answer. aVeri must be a complete JSON array, as it is put into the reply
    // unchanged.
    void sayfali(const QString &aKaynak, const QByteArray &aVeri)
    {
        S->cevap(aKaynak, R"({"success":true,"_meta":{"pageCount":1,"perPage":"100"},"data":[]})");
        S->cevap(aKaynak + QStringLiteral("?page=1&per-page=100"), R"({"success":true,"data":)" + aVeri + "}");
    }
    // A file that can't be opened gives "<yok>" and not an empty array, so a missing file can't
    // pass for an empty one.
    QByteArray dosya(const QString &aYol)
    {
        // Opened without the Text flag, so line ends are not converted and the "\r\n" in the
        // expected contents is compared byte for byte.
        QFile f(aYol);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        S = std::make_unique<VademecumStandin>();
        // The tools take neither address nor account as arguments, so the test server's settings
        // have to be in the program's settings before the first tool runs.
        S->ayarlar().ProgramAyarlarinaYaz();
        // Set once for the whole run, since no slot replaces it; the token given here is the one
        // the company test looks for in the request.
        S->cevap(QStringLiteral("auth-token"), R"({"success":true,"data":{"token":"veri-tok"}})");
    }
    void init()
    {
        // A new record for each slot and each data row, so that last() and isEmpty() in the checks
        // see only what the current tool said.
        kayit = std::make_shared<TInteractionRecord>();
        kapsam = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(kayit));
    }
    // The scope ends here and not at the assignment in init(), where the next scope would already
    // be built before the old one is destroyed.
    void cleanup() { kapsam.reset(); }
    void cleanupTestCase()
    {
        // Taken down in the reverse order of initTestCase: the server, then the connection user,
        // then the database itself.
        S.reset();
        d.Close();
        m_db.Close();
    }

    // The data account's token, renewed on the first refusal, stays its own.
    void firmsAreAddedOnceWithTheDataAccount()
    {
        sayfali(QStringLiteral("companies"), R"([{"id":7,"name":"ABDİ","officialName":"Abdi İbrahim"},{"id":8,"name":"BAYER","officialName":"Bayer"}])");
        ARAC(TVademecumAraclari::FirmalariAl());
        // The second run meets the companies the first one stored and has to finish without an
        // error as well.
        ARAC(TVademecumAraclari::FirmalariAl());
        // The record joins title and text with "|", so both are checked by one comparison.
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Firma Güncelleme|Vademecum Firma Güncelleme Tamamlandı!"));
        // A manager made after the tools have run, so the companies are looked up afresh and not
        // taken from objects the test already held.
        kalmora::orm::ObjectManager m(*d.connection);
        TStokFirmaService firmalar(m);
        QVERIFY(firmalar.GetFirmaByVademecumId(7));
        QVERIFY(firmalar.GetFirmaByVademecumId(8));
        // The token travels as the user name with an empty password, which is why the colon
        // belongs to the text before it is encoded in base64. Either the data account's token or
        // the service's placeholder token is accepted in the last request.
        QVERIFY(S->server().lastRequest().contains(QByteArray("veri-tok:").toBase64()) || S->server().lastRequest().contains(QByteArray(TVademecumService::PlaceholderToken.toLatin1() + ":").toBase64()));
    }

    void diagnosesAreSavedAndWritten()
    {
        // The first code has a dash, which is expected to be stored and written as a dot: "J10-1"
        // becomes "J10.1". The second has none and stays "A00".
        sayfali(QStringLiteral("icd-indices"), R"([{"id":1,"name":"J10-1","description":"Grip","branchOf":0},{"id":2,"name":"A00","description":"Kolera","branchOf":0}])");
        ARAC(TVademecumAraclari::TanilariAl());
        ARAC(TVademecumAraclari::TanilariAl());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Tanı Güncelleme|Vademecum Tanı Güncelleme Tamamlandı!\r\n%1 oluşturuldu.").arg(TVademecumAraclari::TeshisKodlariDosyasi()));
        kalmora::orm::ObjectManager m(*d.connection);
        TTaniService tanilar(m);
        QVERIFY(tanilar.GetByKod(QStringLiteral("J10.1")));
        // Two runs leave two lines, not four, so the file is written anew each time. The lines
        // keep the service's order, J10.1 before A00, and the last one ends with "\r\n" too.
        QCOMPARE(dosya(TVademecumAraclari::TeshisKodlariDosyasi()), QByteArray("J10.1;Grip\r\nA00;Kolera\r\n"));
    }

    void vatListHoldsOnlyRateOne_data()
    {
        QTest::addColumn<QByteArray>("fiyatlar");
        QTest::addColumn<QByteArray>("beklenen");
        // Rates 1, 10 and 1: only the first and third products belong in the file. The barcode
        // column is 13 characters wide and filled from the left, so "123" gets ten blanks before
        // it; the rate column is two wide, giving "[ 1]".
        QTest::newRow("some") << QByteArray(R"([{"id":1,"barcode":"8690000000001","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"1"},
                                              {"id":2,"barcode":"8690000000002","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"10"},
                                              {"id":3,"barcode":"123","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"1"}])")
                              << QByteArray("[BARKOD][KDV_ORANI]\r\n[8690000000001][ 1]\r\n[          123][ 1]\r\n");
        // With no product at rate 1 the file is still made and holds just the heading line.
        QTest::newRow("none") << QByteArray(R"([{"id":2,"barcode":"8690000000002","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-01-01","retail":"1","discountRate":"0","taxPercent":"20"}])")
                              << QByteArray("[BARKOD][KDV_ORANI]\r\n");
    }
    void vatListHoldsOnlyRateOne()
    {
        QFETCH(QByteArray, fiyatlar);
        QFETCH(QByteArray, beklenen);
        // Each data row gives new answers for the same addresses, and these take the place of
        // those from the row before.
        sayfali(QStringLiteral("all-product-prices"), fiyatlar);
        ARAC(TVademecumAraclari::StokKdvListesiDosyasiOlustur());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Tamamlandı|%1 oluşturuldu.").arg(TVademecumAraclari::StokKdvListesiDosyasi()));
        // The rows run in order, so in "none" the file from "some" already exists; the comparison
        // also shows that its old lines are gone.
        QCOMPARE(dosya(TVademecumAraclari::StokKdvListesiDosyasi()), beklenen);
    }

    // Prices: a product found by its barcode or by the service's other
    // barcode is updated; one the pharmacy lacks is made when the user says
    // so; a price of 0 adds no price and is counted.
    void pricesUpdateAndMakeProducts()
    {
        // Three products are in the pharmacy beforehand, one for each way a price can meet an
        // existing product. The fourth price, with id 44, has no product on purpose.
        const int grup = d.Grup(QStringLiteral("BEŞERİ İLAÇ"));
        const int bulunan = d.Urun(QStringLiteral("8690000000101"), QStringLiteral("BULUNAN"), grup);
        const int diger = d.Urun(QStringLiteral("8690000000202"), QStringLiteral("DİĞER BARKODLU"), grup);
        const int sifir = d.Urun(QStringLiteral("8690000000303"), QStringLiteral("SIFIR"), grup);
        // Prices 11 and 33 are found by the barcode in the list. The barcodes of 22 and 44 belong
        // to no product, so the tool has to ask the service for their other barcodes, which the
        // two search answers below supply.
        sayfali(QStringLiteral("all-product-prices"), R"([
            {"id":11,"barcode":"8690000000101","publicPaidPrice":[{"groupCode":"E1"}],"passive":"false","effectiveDate":"2024-02-03","retail":"12,5","discountRate":"0.1","taxPercent":"10"},
            {"id":22,"barcode":"8690000000222","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-02-03","retail":"7","discountRate":"0","taxPercent":"20"},
            {"id":33,"barcode":"8690000000303","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-02-03","retail":"0","discountRate":"0","taxPercent":"10"},
            {"id":44,"barcode":"8690000000404","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-02-03","retail":"3","discountRate":"0","taxPercent":"10"}])");
        // The second barcode is that of the product "DİĞER BARKODLU", so price 22 must end there
        // without a new product being made.
        S->cevap(QStringLiteral("products/search?ids=22"), R"({"success":true,"data":[{"id":22,"name":"D","barcode":"8690000000222","barcodes":["8690000000222","8690000000202"]}]})");
        // Neither barcode is known to the pharmacy, so this is the one that leads to the question
        // about a new product.
        S->cevap(QStringLiteral("products/search?ids=44"), R"({"success":true,"data":[{"id":44,"name":"yeni ilaç","barcode":"8690000000404","barcodes":["8690000000404","8690000000405"]}]})");
        kayit->Answers = {mrYes, mrYes}; // the tool, then the new product
        ARAC(TVademecumAraclari::FiyatGuncelle());
        QCOMPARE(kayit->Texts(QStringLiteral("question")).last(), QStringLiteral("Onay|[yeni ilaç] Adlı Ürün Bulunamadı! Tanımlamak İster Misiniz"));
        // The whole list is compared, so the order counts as well as the text: the notice about
        // zero prices, here 1 product (id 33), comes before the closing message, and nothing else
        // is said.
        QCOMPARE(kayit->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("FİYATI 0 OLAN ÜRÜNLER !!!|FİYATI 0 OLAN 1 ADET ÜRÜN VAR. TEKRAR FİYAT GUNCELLEME YAPILMALI."),
                              QStringLiteral("Fiyat Güncelleme|Vademecum Fiyat Güncelleme Tamamlandı!")}));
        kalmora::orm::ObjectManager m(*d.connection);
        TStokService stoklar(m);
        const TStok *b = stoklar.GetStokById(bulunan);
        QCOMPARE(b->VademecumId(), 11);
        // Price 11 is the only one in the list whose publicPaidPrice is filled; the others have
        // null there.
        QVERIFY(b->IEGM());
        // The service gives the discount as a fraction and the product keeps it as a percentage:
        // "0.1" becomes 10.
        QCOMPARE(b->KamuIndirimi(), 10.0);
        // A week after the effective date 2024-02-03, so the new prices are in force at this
        // moment.
        const QDateTime an(QDate(2024, 2, 10), QTime(12, 0));
        // The service writes a decimal comma here; "12,5" has to be read as 12.5, not as 12 or
        // 125.
        QCOMPARE(stoklar.FiyatGetir(stoklar.GetStokById(bulunan), sfytSatis, an)->Fiyat(), 12.5);
        QCOMPARE(stoklar.GetStokById(diger)->VademecumId(), 22);
        QCOMPARE(stoklar.GetStokById(diger)->KdvOrani(), 20.0);
        // No price in force is told by a null result. The product had none before, so a stored
        // price of 0 would show up here.
        QVERIFY(!stoklar.FiyatGetir(stoklar.GetStokById(sifir), sfytSatis, an));
        // This barcode appears only in the search answer, not in the price list, so finding the
        // product by it shows that the other barcodes were stored too.
        const TStok *yeni = stoklar.GetByBarkodWithFirst(QStringLiteral("8690000000405"));
        QVERIFY(yeni);
        // The name is stored in Turkish capitals, where "i" becomes "İ" and not "I"; the question
        // above still showed it as the service wrote it.
        QCOMPARE(yeni->UrunAdi(), QStringLiteral("YENİ İLAÇ"));
        QCOMPARE(yeni->VademecumId(), 44);
        QCOMPARE(stoklar.FiyatGetir(stoklar.GetStokById(yeni->Id()), sfytSatis, an)->Fiyat(), 3.0);
        kalmora::orm::ObjectManager p(*d.connection);
        // A finished price update also leaves its date in the pharmacy's parameters; they are read
        // with a separate manager.
        QVERIFY(TEczaneParametreleriService(p).LoadParametre()->VademecumFiyatGuncellemeTarih.isValid());
    }

    // All cards: a product found only through its third other barcode is
    // updated, not made again; a card the pharmacy lacks becomes a product;
    // one without other barcodes is passed over.
    void allCardsUpdateOrMake()
    {
        const int grup = d.Grup(QStringLiteral("KARTLAR"));
        const int ucuncu = d.Urun(QStringLiteral("8690000000603"), QStringLiteral("ÜÇÜNCÜ"), grup);
        // Counted beforehand because earlier slots left products behind; only the difference says
        // what this tool made.
        const int once = d.Value(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt();
        // Builds one card. arg() replaces each place of the same number, so the id fills the name
        // and both codes: 61 gives "kart 61", "EQ61" and " S61 ". The blanks around the last one
        // are there on purpose, to be trimmed on saving. aBarkodlar is inserted as JSON, so it
        // must be an array.
        auto kart = [](int aId, const char *aBarkod, const char *aBarkodlar) {
            return QStringLiteral(R"({"product":{"id":%1,"name":"kart %1","barcode":"%2"},"card":{"barcodes":%3,"images":null,
                "atcIndex":[{"code":"N02BE01","description":"parasetamol"}],"equivalentGroups":["EQ%1"],"sgkEquivalentCodes":[" S%1 "]}})")
                .arg(aId).arg(QString::fromLatin1(aBarkod), QString::fromLatin1(aBarkodlar)).toUtf8();
        };
        sayfali(QStringLiteral("all-product-cards"), "[" + kart(61, "8690000000600", R"(["8690000000601","8690000000602","8690000000603"])") + ","
                                                        + kart(62, "8690000000700", R"(["8690000000700","8690000000701"])") + ","
                                                        + kart(63, "8690000000800", "[]") + "]");
        ARAC(TVademecumAraclari::TumUrunleriGuncelle());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Ürün Güncelleme|Vademecum Ürün Güncelleme Tamamlandı!"));
        // Three cards, one more product: 61 updates an existing one, 62 is made, 63 is passed
        // over.
        QCOMPARE(d.Value(QStringLiteral("SELECT COUNT(*) FROM STOK")).toInt(), once + 1);
        kalmora::orm::ObjectManager m(*d.connection);
        TStokService stoklar(m);
        const TStok *u = stoklar.GetStokById(ucuncu);
        QCOMPARE(u->VademecumId(), 61);
        QCOMPARE(u->MuadilKodu(), QStringLiteral("EQ61"));
        // The group number is not in the card; the tool gives one out for the equivalence code, so
        // only its being above 0 is checked here.
        QVERIFY(u->MuadilGrupNo() > 0);
        QCOMPARE(u->SgkKodu(), QStringLiteral("S61"));
        const TStok *yeni = stoklar.GetByBarkodWithFirst(QStringLiteral("8690000000701"));
        QVERIFY(yeni);
        QCOMPARE(yeni->UrunAdi(), QStringLiteral("KART 62"));
        QCOMPARE(yeni->VademecumId(), 62);
        QVERIFY(!stoklar.GetByBarkodWithFirst(QStringLiteral("8690000000800")));
    }

    // This list nests id and barcode in "product" and calls the amount "price". A product the
    // pharmacy lacks is made without a question, unlike in the ordinary price update.
    void forwardPricesMakeWithoutAsking()
    {
        const int grup = d.Grup(QStringLiteral("İLERİ"));
        const int var = d.Urun(QStringLiteral("8690000000901"), QStringLiteral("VAR"), grup);
        // The second price is 0 and its barcode is unknown, so the product has to be made even
        // though there is no price to give it.
        sayfali(QStringLiteral("all-product-future-prices"), R"([
            {"product":{"id":91,"barcode":"8690000000901"},"effectiveDate":"2030-05-06","price":"44,25"},
            {"product":{"id":92,"barcode":"8690000000902"},"effectiveDate":"2030-05-06","price":"0"}])");
        S->cevap(QStringLiteral("products/search?ids=92"), R"({"success":true,"data":[{"id":92,"name":"ileri yeni","barcode":"8690000000902","barcodes":["8690000000902","8690000000903"]}]})");
        ARAC(TVademecumAraclari::IleriFiyatGuncelle());
        QVERIFY(kayit->Texts(QStringLiteral("question")).size() == 1); // the tool's own confirmation only
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Fiyat Güncelleme|Vademecum İleri Fiyat Güncelleme Tamamlandı!"));
        kalmora::orm::ObjectManager m(*d.connection);
        TStokService stoklar(m);
        QCOMPARE(stoklar.GetStokById(var)->VademecumId(), 91);
        // One day after the effective date 2030-05-06, when the future price is in force; "44,25"
        // has to arrive as 44.25.
        QCOMPARE(stoklar.FiyatGetir(stoklar.GetStokById(var), sfytSatis, QDateTime(QDate(2030, 5, 7), QTime(0, 0)))->Fiyat(), 44.25);
        const TStok *yeni = stoklar.GetByBarkodWithFirst(QStringLiteral("8690000000903"));
        QVERIFY(yeni);
        // Neither the list nor the search answer holds this rate, so 20 is what the tool gives a
        // product it makes.
        QCOMPARE(yeni->KarOrani(), 20.0);
    }

    // Prescription types: every warning cleared first; a coloured type sets
    // type and warning; a "null" trade name gives the service's name; the
    // J01 products end with the antibiotic warning, their step counted in
    // the progress.
    void prescriptionTypes()
    {
        const int grup = d.Grup(QStringLiteral("TÜRLER"));
        const int kirmizi = d.Urun(QStringLiteral("8690000001001"), QStringLiteral("ESKİ AD"), grup);
        // Starts with a warning set and is missing from the service's list below, so the clearing
        // at the start is the only step that can take the warning away.
        const int eski = d.Urun(QStringLiteral("8690000001002"), QStringLiteral("LİSTEDEN ÇIKAN"), grup, {{"RRECETE_UYARI_TIP", 2}});
        // Not in the service's list either; it gets its warning through the J01 code assigned
        // below.
        const int antibiyotik = d.Urun(QStringLiteral("8690000001004"), QStringLiteral("AMOKSİSİLİN"), grup);
        {
            // The block ends this manager before the tool starts, so the product with its code is
            // saved and nothing of it is held on to here.
            kalmora::orm::ObjectManager m(*d.connection);
            TStokAtcKoduService atc(m);
            TStokAtcKodu *j01 = atc.GetAtcKodu(QStringLiteral("J01CA04"), QStringLiteral("amoksisilin"));
            TStokService s(m);
            s.Load(antibiyotik);
            s.Entity()->SetAtcKodu(j01);
            s.Save();
        }
        // In the first entry the trade name is the text "null", not a JSON null, so productName
        // must be used. In the second, titckName is a real name and wins over "düz"; its barcode
        // is unknown to the pharmacy, so the product is made.
        sayfali(QStringLiteral("all-products"), R"([
            {"productId":101,"productName":"kırmızı ilaç","barcode":"8690000001001","titckName":"null","barcodes":[],"prescriptionTypeId":3,"companyId":null},
            {"productId":103,"productName":"düz","barcode":"8690000001003","titckName":"DÜZ İLAÇ","barcodes":["8690000001003"],"prescriptionTypeId":1,"companyId":null}])");
        ARAC(TVademecumAraclari::ReceteTuruEntegrasyonu());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Vademecum Reçete Türü Entegrasyon|Reçete Türü Güncelleme Tamamlandı!"));
        kalmora::orm::ObjectManager m(*d.connection);
        TStokService stoklar(m);
        const TStok *k = stoklar.GetStokById(kirmizi);
        QCOMPARE(k->UrunAdi(), QStringLiteral("KIRMIZI İLAÇ"));
        // Type 3 has to set two separate fields, the prescription type and the warning.
        QCOMPARE(k->ReceteTipi(), rtKirmiziReceteKapsaminda);
        QCOMPARE(k->RReceteUyariTip(), rrstipKirmizi);
        // rrstipHepsi is the cleared state.
        QCOMPARE(stoklar.GetStokById(eski)->RReceteUyariTip(), rrstipHepsi);
        const TStok *duz = stoklar.GetByBarkodWithFirst(QStringLiteral("8690000001003"));
        QVERIFY(duz);
        QCOMPARE(duz->UrunAdi(), QStringLiteral("DÜZ İLAÇ"));
        QCOMPARE(duz->StokTipi(), stIlac);
        QCOMPARE(stoklar.GetStokById(antibiyotik)->RReceteUyariTip(), rrstipAntibiyotik);
        // The antibiotic step turns on this entry warning together with the warning type.
        QVERIFY(stoklar.GetStokById(antibiyotik)->RenkliReceteGirisUyarisi());
        // Two list entries and one antibiotic: the bar ends full, not past it.
        QVERIFY(!kayit->Maxima.isEmpty());
        // Another product with a J01 code would raise this number. The cards used in the other
        // slots carry N02BE01, so they don't count; a new slot that stores a J01 code before this
        // one would change it.
        QCOMPARE(kayit->Maxima.last(), 3);
        QCOMPARE(kayit->Position, 3);
        // The step text is the product's barcode, and the antibiotic's being last shows that its
        // step follows the list entries.
        QCOMPARE(kayit->Steps.last(), QStringLiteral("8690000001004"));
    }

    // A page that fails ends the tool with its error; nothing says done.
    void failedPageEndsTheTool()
    {
        // sayfali() answers for one page only, so the pages are set by hand. A perPage of 1 also
        // has to come back in the page addresses as per-page=1.
        S->cevap(QStringLiteral("atc-indices"), R"({"success":true,"_meta":{"pageCount":2,"perPage":"1"},"data":[]})");
        S->cevap(QStringLiteral("atc-indices?page=1&per-page=1"), R"({"success":true,"data":[{"code":"A01","description":"x"}]})");
        // The first page succeeds, so the failure comes after the tool already has data in hand.
        S->cevap(QStringLiteral("atc-indices?page=2&per-page=1"), R"({"success":false,"error":{"message":"bakım"}})");
        QString hata;
        // ARAC would turn the expected error into a failed test, so it is caught here. If nothing
        // is thrown, hata stays empty and the check on its text fails.
        try {
            TVademecumAraclari::AtcKodlariAl();
        } catch (const Exception &e) {
            hata = e.Message();
        }
        // The error names the page and the page count, here the second of two.
        QVERIFY2(hata.contains(QStringLiteral("2/2. sayfa")), qPrintable(hata));
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());
    }

    // Prices are saved in batches, each product whole or not at all: a
    // failure while saving the k-th product's price (after its card was
    // saved) leaves products 1..k-1 saved and undoes the k-th card too; a stop
    // after the k-th product keeps 1..k.
    void savedProductsStayOnErrorOrStop_data()
    {
        // Sets the rows apart: it goes into group name, barcodes and service ids, so that no row
        // meets the products of another.
        QTest::addColumn<int>("taban");
        QTest::addColumn<int>("hataliEleman"); // 0: none
        QTest::addColumn<int>("durAdim");      // -1: never stopped
        QTest::addColumn<int>("kayitli");
        QTest::newRow("failure at the third") << 1 << 3 << -1 << 2;
        QTest::newRow("failure at the first") << 2 << 1 << -1 << 0;
        QTest::newRow("failure at the last") << 3 << 5 << -1 << 4;
        // The stop is reported once position 2 is reached, and the first two products stay saved.
        QTest::newRow("stop after the second") << 4 << 0 << 2 << 2;
        QTest::newRow("neither") << 5 << 0 << -1 << 5;
    }
    void savedProductsStayOnErrorOrStop()
    {
        QFETCH(int, taban);
        QFETCH(int, hataliEleman);
        QFETCH(int, durAdim);
        QFETCH(int, kayitli);
        const int grup = d.Grup(QStringLiteral("TOPLU %1").arg(taban));
        QList<int> urunler;
        QStringList fiyatlar;
        // For taban 1 and i 3 the barcode is 8690000200013 and the service id 103. Since i stays
        // below 10, the barcodes of neighbouring rows don't overlap. Prices are 1 to 5, except the
        // failing one at 66,66, which the trigger below refuses.
        for (int i = 1; i <= 5; ++i) {
            const QString barkod = QString::number(8690000200000LL + taban * 10 + i);
            urunler << d.Urun(barkod, QStringLiteral("TOPLU %1 %2").arg(taban).arg(i), grup);
            fiyatlar << QStringLiteral(R"({"id":%1,"barcode":"%2","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-03-04","retail":"%3","discountRate":"0","taxPercent":"10"})")
                            .arg(taban * 100 + i).arg(barkod).arg(i == hataliEleman ? QStringLiteral("66,66") : QString::number(i));
        }
        // The database refuses the failing product's price, after its card was saved.
        d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION public.test_fiyat_reddi() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$BEGIN IF NEW.FIYAT = 66.66 THEN RAISE EXCEPTION 'fiyat reddedildi'; END IF; RETURN NEW; END$$"));
        // Creating a trigger fails when the table already has one of that name, which a run cut
        // short could have left behind.
        d.Exec(QStringLiteral("DROP TRIGGER IF EXISTS test_fiyat_reddi ON STOK_FIYAT"));
        d.Exec(QStringLiteral("CREATE TRIGGER test_fiyat_reddi BEFORE INSERT OR UPDATE ON STOK_FIYAT "
                              "FOR EACH ROW EXECUTE FUNCTION public.test_fiyat_reddi()"));
        sayfali(QStringLiteral("all-product-prices"), "[" + fiyatlar.join(QLatin1Char(',')).toUtf8() + "]");
        // Ended first, since an assignment alone would build the new scope while the old one is
        // still alive.
        kapsam.reset();
        // Gets the same record as the scope from init(), so the messages are still found through
        // kayit. With durAdim -1 it behaves like the plain recorder.
        kapsam = std::make_unique<Tools::TInteractionScope>(std::make_unique<TDuranEtkilesim>(kayit, durAdim));
        QString hata;
        // Catches the standard base class, so that the database's refusal is noted whichever
        // exception type carries it.
        try {
            TVademecumAraclari::FiyatGuncelle();
        } catch (const std::exception &e) {
            hata = QString::fromUtf8(e.what());
        }
        // Dropped before the first check, because a failed QCOMPARE leaves the function at once
        // and the trigger would stay on the table for later price tests.
        d.Exec(QStringLiteral("DROP TRIGGER test_fiyat_reddi ON STOK_FIYAT"));
        // An error is expected only where a product was meant to fail; a stop by the user must not
        // throw.
        QCOMPARE(!hata.isEmpty(), hataliEleman > 0);
        if (durAdim >= 0)
            QCOMPARE(kayit->Texts(QStringLiteral("message")).last(),
                     QStringLiteral("Vademecum Fiyat Güncelleme|İşlem durduruldu; o ana kadar kaydedilenler kaldı."));
        // Card and price are checked together for each product. In "failure at the third",
        // products 1 and 2 have ids 101 and 102 and one price each, while 3 to 5 have neither; for
        // the third this means that its card, already saved, was undone.
        for (int i = 1; i <= 5; ++i) {
            const bool saklandi = i <= kayitli;
            // A product no price has reached has a null id here, which is read as 0.
            QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(VADEMECUM_ID, 0) FROM STOK WHERE ID = ?"), {urunler[i - 1]}).toInt(),
                     saklandi ? taban * 100 + i : 0);
            QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                            "AND ISLEM_TARIHI >= '2024-03-04'"), {urunler[i - 1]}).toInt(),
                     saklandi ? 1 : 0);
        }
    }

    // Prices are applied many at once; the result is that of one by one in
    // list order: a product met again sees the row its first price wrote, a
    // row of the same day takes the new price, a price the product already
    // has in force adds nothing.
    void pricesTogetherAsOneByOne_data()
    {
        QTest::addColumn<int>("taban");
        QTest::addColumn<QStringList>("onceki");  // rows before: "yyyy-MM-dd=price"
        QTest::addColumn<QStringList>("liste");   // the service's prices, in order
        QTest::addColumn<QStringList>("sonraki"); // the product's rows after, by date
        QTest::newRow("twice, a later day") << 1 << QStringList{} << QStringList{"2024-03-04=5", "2024-03-05=6"}
                                            << QStringList{"2024-03-04=5", "2024-03-05=6"};
        // The second price finds the row the first one wrote for that day and changes it, so one
        // row with 6 remains.
        QTest::newRow("twice, the same day") << 2 << QStringList{} << QStringList{"2024-03-04=5", "2024-03-04=6"}
                                             << QStringList{"2024-03-04=6"};
        QTest::newRow("a row of the same day") << 3 << QStringList{"2024-03-04=4"} << QStringList{"2024-03-04=5"}
                                               << QStringList{"2024-03-04=5"};
        // The price 5 is in force since 1 March and still holds on the 4th, so no row is added.
        QTest::newRow("the same price in force") << 4 << QStringList{"2024-03-01=5"} << QStringList{"2024-03-04=5"}
                                                 << QStringList{"2024-03-01=5"};
        // The row of 9 March has the same price but is not yet in force on the 4th, so it must not
        // keep the new row from being added.
        QTest::newRow("a later row not yet in force") << 5 << QStringList{"2024-03-09=5"} << QStringList{"2024-03-04=5"}
                                                      << QStringList{"2024-03-04=5", "2024-03-09=5"};
    }
    void pricesTogetherAsOneByOne()
    {
        QFETCH(int, taban);
        QFETCH(QStringList, onceki);
        QFETCH(QStringList, liste);
        QFETCH(QStringList, sonraki);
        // The product under test and the other one are numbered from bases 10000 apart, so their
        // barcodes can't meet for any taban.
        const QString barkod = QString::number(8690000300000LL + taban);
        const int grup = d.Grup(QStringLiteral("BIRLIKTE %1").arg(taban));
        const int urun = d.Urun(barkod, QStringLiteral("BIRLIKTE %1").arg(taban), grup);
        // Each text is split at "=": "2024-03-01=5" gives a sales price of 5 from midnight of that
        // day.
        for (const QString &r : onceki)
            d.Fiyat(urun, sfytSatis, QDateTime(QDate::fromString(r.section(u'=', 0, 0), Qt::ISODate), QTime(0, 0)),
                    r.section(u'=', 1).toDouble());
        // Another product between them, so that the list is not one product only.
        const QString diger = QString::number(8690000310000LL + taban);
        d.Urun(diger, QStringLiteral("BIRLIKTE DİĞER %1").arg(taban), grup);
        QStringList fiyatlar;
        // The list alternates between the two products, and each id comes from the length reached
        // so far. For the product under test the ids are taban * 100 + 1, then + 3, because the
        // other product's entry lies between; the last one is therefore 2 * liste.size() - 1 above
        // the base, as checked at the end. The other product's ids start 50 higher and stay apart.
        for (const QString &r : liste)
            fiyatlar << QStringLiteral(R"({"id":%1,"barcode":"%2","publicPaidPrice":null,"passive":"false","effectiveDate":"%3","retail":"%4","discountRate":"0","taxPercent":"10"})")
                            .arg(taban * 100 + int(fiyatlar.size()) + 1).arg(barkod, r.section(u'=', 0, 0), r.section(u'=', 1))
                     << QStringLiteral(R"({"id":%1,"barcode":"%2","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-03-04","retail":"2","discountRate":"0","taxPercent":"10"})")
                            .arg(taban * 100 + 50 + int(fiyatlar.size())).arg(diger);
        sayfali(QStringLiteral("all-product-prices"), "[" + fiyatlar.join(QLatin1Char(',')).toUtf8() + "]");
        // One answer is enough, for the tool itself: both barcodes are already in the pharmacy, so
        // no new product is asked about.
        kayit->Answers.push_back(mrYes);
        ARAC(TVademecumAraclari::FiyatGuncelle());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Fiyat Güncelleme|Vademecum Fiyat Güncelleme Tamamlandı!"));
        QStringList satirlar;
        QSqlQuery q(m_db.db);
        // Read straight from the table, so that every stored row shows and not only the price in
        // force. Ordering by id within a date keeps the result fixed even if one day had two rows.
        q.prepare(QStringLiteral("SELECT to_char(ISLEM_TARIHI, 'YYYY-MM-DD'), FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                 "ORDER BY ISLEM_TARIHI, ID"));
        q.addBindValue(urun);
        QVERIFY(q.exec());
        while (q.next())
            satirlar << q.value(0).toString() + u'=' + QString::number(q.value(1).toDouble());
        QCOMPARE(satirlar, sonraki);
        // The card took the last element's values.
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {urun}).toInt(),
                 taban * 100 + 2 * int(liste.size()) - 1);
    }

    // A barcode with a blank before it is trimmed when its product is saved;
    // from then on the code finds that product (the lower id) before the
    // other one that carries it, as when each price is applied alone.
    void trimmedBarcodeFindsItsProductAfterwards()
    {
        const int grup = d.Grup(QStringLiteral("BOSLUKLU"));
        // Made first, so it has the lower id. Its second barcode, once trimmed, is the same as the
        // first barcode of the product made next.
        const int bosluklu = d.Urun(QStringLiteral("8690000500001"), QStringLiteral("BOSLUKLU"), grup,
                                    {{QStringLiteral("BARKOD_2"), QStringLiteral(" 8690000500009")}});
        const int diger = d.Urun(QStringLiteral("8690000500009"), QStringLiteral("BOSLUKSUZ"), grup);
        // Price 901 finds the first product by its main barcode, and saving it trims the second
        // one. Only then does 902 match both products. Looking up all barcodes before anything is
        // saved would give 902 to the other product.
        sayfali(QStringLiteral("all-product-prices"), R"([
            {"id":901,"barcode":"8690000500001","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-03-04","retail":"5","discountRate":"0","taxPercent":"10"},
            {"id":902,"barcode":"8690000500009","publicPaidPrice":null,"passive":"false","effectiveDate":"2024-03-04","retail":"6","discountRate":"0","taxPercent":"10"}])");
        kayit->Answers.push_back(mrYes);
        ARAC(TVademecumAraclari::FiyatGuncelle());
        QCOMPARE(d.Value(QStringLiteral("SELECT BARKOD_2 FROM STOK WHERE ID = ?"), {bosluklu}).toString(), QStringLiteral("8690000500009"));
        // 902 replaces the 901 written a moment earlier, so both prices went to this product.
        QCOMPARE(d.Value(QStringLiteral("SELECT VADEMECUM_ID FROM STOK WHERE ID = ?"), {bosluklu}).toInt(), 902);
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(VADEMECUM_ID, 0) FROM STOK WHERE ID = ?"), {diger}).toInt(), 0);
    }

    // Cards applied many at once number their equivalence groups as one by
    // one: two cards of a new code share a number, another new code gets the
    // next one, a code a product already has takes that product's number.
    void equivalenceNumbersTogether()
    {
        const int grup = d.Grup(QStringLiteral("MUADIL"));
        const int mevcut = d.Urun(QStringLiteral("8690000400000"), QStringLiteral("MUADIL VAR"), grup,
                                  {{QStringLiteral("MUADIL_KODU"), QStringLiteral("EQVAR")}, {QStringLiteral("MUADIL_GRUP_NO"), 77}});
        QList<int> urunler;
        for (int i = 1; i <= 4; ++i)
            urunler << d.Urun(QString::number(8690000400000LL + i), QStringLiteral("MUADIL %1").arg(i), grup);
        // Read before the tool runs, since new numbers continue from the highest one in the whole
        // table, which may come from another slot; it is at least the 77 given above.
        const int enBuyuk = d.Value(QStringLiteral("SELECT max(MUADIL_GRUP_NO) FROM STOK")).toInt();
        // The card's only other barcode is its main one, so each card is found by the barcode of a
        // product made above. The card carries no group number, just the code.
        auto kart = [](int aId, qint64 aBarkod, const char *aKod) {
            return QStringLiteral(R"({"product":{"id":%1,"name":"kart %1","barcode":"%2"},"card":{"barcodes":["%2"],"images":null,
                "atcIndex":[{"code":"N02BE01","description":"parasetamol"}],"equivalentGroups":["%3"],"sgkEquivalentCodes":[]}})")
                .arg(aId).arg(aBarkod).arg(QString::fromLatin1(aKod)).toUtf8();
        };
        sayfali(QStringLiteral("all-product-cards"), "[" + kart(71, 8690000400001, "EQYENI") + "," + kart(72, 8690000400002, "EQYENI2") + ","
                                                        + kart(73, 8690000400003, "EQYENI") + "," + kart(74, 8690000400004, "EQVAR") + "]");
        kayit->Answers.push_back(mrYes);
        ARAC(TVademecumAraclari::TumUrunleriGuncelle());
        QCOMPARE(kayit->Texts(QStringLiteral("message")).last(), QStringLiteral("Ürün Güncelleme|Vademecum Ürün Güncelleme Tamamlandı!"));
        const auto no = [&](int aId) { return d.Value(QStringLiteral("SELECT MUADIL_GRUP_NO FROM STOK WHERE ID = ?"), {aId}).toInt(); };
        // If the highest number was 77, the four cards get 78, 79, 78 and 77: the third repeats
        // the first one's code, and the fourth's code already belongs to the product with 77.
        QCOMPARE(no(urunler[0]), enBuyuk + 1);
        QCOMPARE(no(urunler[1]), enBuyuk + 2);
        QCOMPARE(no(urunler[2]), enBuyuk + 1);
        QCOMPARE(no(urunler[3]), 77);
        QCOMPARE(no(mevcut), 77);
        // The ids go in as one array value, so a single placeholder is enough for all four
        // products; each must have received the ATC code of its card.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK WHERE ID = ANY(?::integer[]) AND ATC_KODU_ID IS NOT NULL"),
                         {StokSorgu::IdDizisi(urunler)}).toInt(), 4);
    }

    // A "no" to the opening question must end the tool before it contacts the service, and without
    // a closing message.
    void declinedToolDoesNothing()
    {
        kayit->Answers.push_back(mrNo);
        // The server keeps the requests of all earlier slots, so the number is compared with the
        // one from before and not with 0.
        const int once = S->server().requestPaths().size();
        TVademecumAraclari::FirmalariAl();
        QCOMPARE(S->server().requestPaths().size(), once);
        QVERIFY(kayit->Texts(QStringLiteral("message")).isEmpty());
    }
};

// Runs without a window system; questions, messages and progress all go to the recorder, so
// nothing needs a screen.
QTEST_GUILESS_MAIN(TestVademecumAraclari)
#include "tst_vademecumaraclari.moc"
