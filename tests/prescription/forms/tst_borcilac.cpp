// The owed-drug window on a real database, driven by keys: a scanned pack
// of a priced product is a line at once, a plain barcode fills the row and
// Enter posts it, the rules of the service (quantity, rights, a second
// document of a patient), a delete that fails is shown and the line stays,
// the price update, the serial file, the lists and the family code list.

#include "stock/StokFisSeriBilgileri.h"
#include "tests/stock/forms/GunlukBelgeFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/PaylasimMessageDto.h"
#include "common/TextCodec.h"
#include "common/ToolsMessages.h"
#include "data/Hasta.h"
#include "data/PaylasimTools.h"
#include "prescription/BorcIlacService.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/TakipIstemcileri.h"
#include "prescription/HastaService.h"
#include "prescription/forms/FBorcIlac.h"
#include "prescription/forms/FBorcIlacListeleri.h"
#include "prescription/forms/ReceteAraclari.h"
#include "retail/BorcIlacPerakende.h"
#include "select/FHastaSec.h"
#include "ui/Norvik_Edits.h"
#include <QTabWidget>
#include <QTableWidget>
#include "tests/harness/RecordingInteraction.h"
#include "ui/GridModel.h"
#include "ui/WindowRegistry.h"
#include "ui/FRepoInput.h"
#include <QTimer>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

using namespace kalmora::test;

namespace {

// Checks the owed-drug window and its service in three places: the tables by SQL, the rows of the
// grid, and the messages, questions and progress steps caught by a recorder. A test makes its own
// products and patients with the helpers, then opens the window through ac() or works on
// TBorcIlacService directly. All tests share one database, so the counter n keeps barcodes, names
// and identity numbers distinct, and the checks usually filter by the test's own patient or
// product. Rights are set anew before each test, and windows are closed after it.
void yetkiler(bool aYeni, bool aDuzelt, bool aSil)
{
    QList<QPair<QString, bool>> haklar;
    const QString bolum = TBorcIlacService::Bolum();
    // Rights are kept apart for current and for older dates. Both get the same values, so the
    // outcome of a test does not depend on the date of its document. Viewing is granted here in
    // every case, because a test about a missing right still has to open the window.
    for (const QString &gun : {QStringLiteral("günceltarih"), QStringLiteral("eskitarih")}) {
        haklar.append({bolum + u'.' + gun + QStringLiteral(".yeni"), aYeni});
        haklar.append({bolum + u'.' + gun + QStringLiteral(".düzelt"), aDuzelt});
        haklar.append({bolum + u'.' + gun + QStringLiteral(".sil"), aSil});
        haklar.append({bolum + u'.' + gun + QStringLiteral(".görüntüle"), true});
    }
    for (const QString &a : {QStringLiteral("yeni"), QStringLiteral("düzelt"), QStringLiteral("sil"),
                             QStringLiteral("görüntüle")}) {
        // The entries without a date: görüntüle follows aDuzelt here, unlike the dated ones above.
        // With yetkiler(false, true, true) only yeni is refused, on all three levels.
        haklar.append({bolum + u'.' + a, a == QLatin1String("yeni") ? aYeni : a == QLatin1String("sil") ? aSil : aDuzelt});
        // The product definitions stay fully allowed, so a refusal in a test can only come from
        // the owed-drug section.
        haklar.append({TStokPencereleri::UrunTanimlari() + u'.' + a, true});
    }
    fixture::SetRights(haklar);
}

} // namespace

// QtTest finds initTestCase, init, cleanup and cleanupTestCase by their names, wherever they stand
// among the slots, and runs the other slots as tests. The fixture, the product group and the
// counter live as long as the class, so what one test stores is still there for the next one.
class TestBorcIlac : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // Hooks that hold for all tests. cleanupTestCase releases them before the database is closed;
    // a hook needed by one test only is kept in a local variable there.
    THookRegistrations m_kancalar;
    int grup = 0;
    // Raised by urun() and by hasta() alike. A product made as number 7 followed by a patient
    // leaves n at 8, which is why some tests find the product's name with n - 1. Another urun() or
    // hasta() call between the two would break that.
    int n = 0;

    // Makes a product with a 13-digit barcode: the prefix 86911 and n in eight digits, so n = 7
    // gives 8691100000007. The sale price counts from 2020 on. With a price of 0 no price row is
    // written at all, which priceUpdateAndMarkedTotal uses for its product without a price.
    int urun(double aFiyat)
    {
        const QString barkod = QStringLiteral("86911%1").arg(++n, 8, 10, QLatin1Char('0'));
        const int id = u.d.Urun(barkod, QStringLiteral("BORÇ ÜRÜN %1").arg(n), grup);
        if (aFiyat > 0)
            u.d.Fiyat(id, sfytSatis, at(2020, 1, 1), aFiyat);
        return id;
    }
    QString barkod(int aStok)
    {
        return u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {aStok}).toString();
    }
    // Saves the patient through the real service, so that the code and the rest of the record come
    // about as in the program. Surname and identity number are built from n: 12 gives Borçlu12 and
    // 10000000012, which has the required 11 digits. The number is stored as passed in;
    // whatsappShare relies on "123" getting through.
    int hasta(const QString &aAdi, const QString &aGsm = QString())
    {
        THastaService s;
        s.New();
        s.Entity()->SetAdi(aAdi);
        s.Entity()->SetGsm(aGsm);
        s.Entity()->SetSoyadi(QStringLiteral("Borçlu%1").arg(++n));
        s.Entity()->SetTcKimlikNo(QStringLiteral("1%1").arg(n, 10, 10, QLatin1Char('0')));
        s.Entity()->SetVeresiye(true);
        s.Save();
        return s.Entity()->Id();
    }
    // A pack in stock, received long ago.
    void stoktaSeri(int aStok, const QString &aSeriNo)
    {
        // The rows depend on each other: the movement needs the id of its document, and the serial
        // movement needs the ids of both the serial and the movement. The pack is received in
        // 2024, before anything the tests do with it, and carries the product's own barcode so
        // that a scanned code finds it.
        const QDateTime t = at(2024, 1, 1);
        const int h = u.d.Hareket(u.d.Fis(11, t), aStok, 11, 1, 1, t);
        // The 1 after the serial number puts the pack in stock; serialFileWrittenAndReadBack
        // passes 2 there for a pack that was sold elsewhere.
        const int seri = u.d.Seri(aStok, aSeriNo, 1, 11, at(2030, 12, 31), QStringLiteral("LOT1"),
                                  {{"BARKOD", barkod(aStok)}});
        u.d.SeriHareket(seri, h, 11, 1);
    }
    // Counts lines, not pieces: one line with a quantity of 3 gives 1. The join is needed because
    // the patient stands on the document and not on its movements. Document type 9 is the
    // owed-drug document.
    int borcSatiri(int aHasta, int aStok)
    {
        return u.d
            .Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID WHERE "
                                  "f.FIS_TIPI = 9 AND f.CARI_ID = $1 AND sh.STOK_ID = $2"),
                   {aHasta, aStok})
            .toInt();
    }
    // Sums the pieces over all owed lines of the product, so two lines of one pack each give 2.
    // Without a line the sum would be NULL; coalesce makes it 0, and the tests compare with 0.0.
    double borcMiktari(int aHasta, int aStok)
    {
        return u.d
            .Value(QStringLiteral("SELECT coalesce(sum(sh.MIKTAR), 0) FROM STOK_HAREKET sh JOIN STOK_FIS f ON "
                                  "f.ID = sh.STOK_FIS_ID WHERE f.FIS_TIPI = 9 AND f.CARI_ID = $1 AND sh.STOK_ID = $2"),
                   {aHasta, aStok})
            .toDouble();
    }
    // Opens the window by the same call and parameter as the program and waits until it holds the
    // patient. It returns null when a step fails, because QVERIFY cannot leave a function that
    // returns a value; callers therefore check the pointer first. The test does not own the
    // window: cleanup() closes it. Rows may still arrive after the return, so the tests wait for
    // them with QTRY macros.
    TFBorcIlac *ac(int aHasta)
    {
        TFRepoHareket::Execute<TFBorcIlac>(nullptr, 0, false, false, {QStringLiteral("HastaID"), aHasta}, fskNormal);
        TFBorcIlac *w = acikPencere<TFBorcIlac>();
        if (!w || !showActive(w))
            return nullptr;
        // Generous: a busy machine may take long to load the patient's document.
        if (!QTest::qWaitFor([w, aHasta] { return w->HastaID() == aHasta; }, 30000))
            return nullptr;
        return w;
    }
    // The serial file written next to the program, removed between tests.
    static void dosyaSil() { QFile::remove(KareBarkodDosyasi()); }

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        // All products of urun() go into this group, so it has to exist before the first test.
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        // Saving takes numbers from these series: one for the owed-drug document, one for the
        // patients made by hasta(). The tests that create a prescription or a retail sale add the
        // series for those themselves.
        u.d.BelgeNumarasi(QStringLiteral("TBorcIlac.sftBorcIlac"), QStringLiteral("BI"));
        u.d.BelgeNumarasi(QStringLiteral("THasta"), QStringLiteral("H"));
        m_kancalar << ReceteAraclari::Register();
        // The service reaches the retail side only through this hook; selectedLinesToARetailSale
        // depends on it being installed.
        m_kancalar << TBorcIlacService::PerakendeAktarici.Install(&BorcIlacPerakende::PerakendeyeAktar);
        // The program's ids above the fixture's rows: a pack's movements keep their order.
        u.d.Exec(QStringLiteral("DO $$ DECLARE s record; BEGIN FOR s IN SELECT sequencename FROM pg_sequences "
                                "WHERE schemaname = 'public' LOOP PERFORM setval(quote_ident(s.sequencename)::regclass, 5000000); END LOOP; END $$"));
    }
    // Some tests take rights away or set those of other sections, so every test, and every data
    // row, starts again with full rights.
    void init() { yetkiler(true, true, true); }

    // The service's look-ups: a patient by code, the family, and a pack's
    // movement found by its serial number alone, on the product's line.
    void serviceLookups()
    {
        const int a = urun(10), b = urun(10);
        stoktaSeri(a, QStringLiteral("LK-1"));
        stoktaSeri(b, QStringLiteral("LK-2"));
        const int h = hasta(QStringLiteral("ARANAN"));
        TBorcIlacService s;
        s.LoadByHasta(h);
        // Each product gets a line with its own pack. Two of them are needed: with a single one, a
        // search that ignored the product would pass as well.
        for (const auto &[stok, seri] : {std::pair{a, QStringLiteral("LK-1")}, std::pair{b, QStringLiteral("LK-2")}}) {
            TBorcIlacSatiri satir;
            satir.StokId = stok;
            satir.Miktar = 1;
            satir.BrutFiyat = 10;
            satir.SeriBarkod = barkod(stok);
            satir.SeriNo = seri;
            satir.PartiNo = QStringLiteral("LOT1");
            satir.MiadTarihi = at(2030, 12, 31);
            // SatirKaydet gives back a non-empty value for a stored line, and a refusal comes as
            // an exception, as in secondDocumentOfAPatientRefused. All tests here read the result
            // that way.
            QVERIFY(!s.SatirKaydet(satir).isEmpty());
        }
        // The code is given out when the patient is saved and hasta() returns only the id, so it
        // is read from the table.
        const QString kod = u.d.Value(QStringLiteral("SELECT KOD FROM CARIBASE WHERE ID = $1"), {h}).toString();
        QVERIFY(s.FindHastaByKod(kod));
        QCOMPARE(s.FindHastaByKod(kod)->Id(), h);
        // An unknown code gives null and no exception.
        QVERIFY(!s.FindHastaByKod(QStringLiteral("YOK-KOD")));
        TSeriMiadHareket *hareket = s.GetBorcIlacSeriHareketiByStokIdAndSeriNo(b, QStringLiteral("LK-2"));
        QVERIFY(hareket);
        QCOMPARE(hareket->StokHareketi()->Stok()->Id(), b);
        // The serial of the other product's line is not this product's movement.
        QVERIFY(!s.GetBorcIlacSeriHareketiByStokIdAndSeriNo(a, QStringLiteral("LK-2")));
        // A serial number that exists nowhere also ends in null, even though the product does have
        // a line.
        QVERIFY(!s.GetBorcIlacSeriHareketiByStokIdAndSeriNo(b, QStringLiteral("LK-9")));
        const TCariSecimDtoList aile = s.GetAileFertleri(s.FindHastaByID(h));
        // A patient without relatives still counts as a family of one: the patient is in the list.
        QCOMPARE(aile.size(), 1);
        QCOMPARE(aile.first().Id, h);
    }
    // QtTest calls this after a failed test too, so a test may return early and leave its window
    // open. The serial file has to go because its path is the same for each test, and an old one
    // could be read as the result of the next.
    void cleanup()
    {
        closeShownWindows();
        dosyaSil();
    }
    void cleanupTestCase()
    {
        // The hooks lead into program code that works on the database, so they are taken back
        // while it is still open.
        m_kancalar.Reset();
        u.Close();
    }

    // The whole path of a scan: the code is read into the grid, the line is stored without Enter,
    // the pack leaves the stock, and the document total and the label follow. The price of 12.5
    // comes from the price list, since the code carries none.
    void scannedPackIsALineAtOnce()
    {
        const int stok = urun(12.5);
        stoktaSeri(stok, QStringLiteral("BS-1"));
        const int h = hasta(QStringLiteral("Tarama"));
        // Created before the window is opened, so the check at the end covers messages from
        // loading as well as from the scan.
        TRecordedInteraction recorded;
        auto *w = ac(h);
        QVERIFY(w);
        // ]d2 is the identifier a scanner may send ahead of a GS1 DataMatrix code. Other tests
        // scan without it; both forms have to be understood.
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), QStringLiteral("]d2") + gunlukfx::Karekod(barkod(stok), QStringLiteral("BS-1"))));
        QTRY_COMPARE(borcSatiri(h, stok), 1);
        // 2 means that the pack is out of stock. It was entered with 1 and returns to 1 when the
        // line is deleted, as failedDeleteIsShownAndTheLineStays checks.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = 'BS-1'")).toInt(), 2);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = $1"), {h}).toDouble(),
                 12.5);
        QTRY_VERIFY(gunlukfx::SatirBul(w->Satirlar(), stok) >= 0);
        QTRY_COMPARE(w->lblToplamBorcIlac->text(), QStringLiteral("12,50"));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList());
    }

    void plainBarcodeRowPostedByEnter_data()
    {
        // An empty mesaj stands for success and selects the branch in the test; a text stands for
        // a refusal with exactly that message, written as title, bar and text.
        QTest::addColumn<QString>("miktar");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<double>("borc");
        QTest::newRow("three") << "3" << QString() << 3.0;
        QTest::newRow("zero refused") << "0" << QStringLiteral("Hata|Miktar Sıfır Olamaz!") << 0.0;
    }
    void plainBarcodeRowPostedByEnter()
    {
        QFETCH(QString, miktar);
        QFETCH(QString, mesaj);
        QFETCH(double, borc);
        const int stok = urun(4);
        u.Stokla(stok, 10);
        const int h = hasta(QStringLiteral("Düz"));
        TRecordedInteraction recorded;
        auto *w = ac(h);
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), barkod(stok)));
        // Unlike a scanned pack, a plain barcode only fills the row being edited. Product and
        // price are there at once, but the quantity is still to be typed, so nothing has been
        // stored yet.
        QTRY_COMPARE(w->Satirlar()->FieldValue(w->Satirlar()->EditRow(), QStringLiteral("StokId")).toInt(), stok);
        QCOMPARE(w->Satirlar()->FieldValue(w->Satirlar()->EditRow(), QStringLiteral("BrutFiyat")).toDouble(), 4.0);
        QVERIFY(gunlukfx::HucreyeYaz(w->MasterGrid(), miktar));
        if (mesaj.isEmpty()) {
            QTRY_COMPARE(borcMiktari(h, stok), borc);
            // 3 pieces at 4.00 give a document total of 12.00.
            QCOMPARE(u.d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = $1"), {h})
                         .toDouble(),
                     12.0);
            // The stored row must have left editing, otherwise a further Enter could meet a row
            // that is still open.
            QTRY_VERIFY(!w->Satirlar()->IsEditing());
        } else {
            QTRY_VERIFY(recorded.Record->Texts(QStringLiteral("message")).contains(mesaj));
            // After the refusal the row stays open, so the user can correct the quantity instead
            // of scanning again. Nothing may have reached the tables.
            QVERIFY(w->Satirlar()->IsEditing());
            QCOMPARE(borcMiktari(h, stok), 0.0);
            // Gives up the open row, so cleanup() closes a window without a pending edit.
            w->btnCancelClick();
        }
    }

    // Without the right to add, a scan must end with a message, no open row and no stored line.
    // The patient and the product are made first, and the right is taken away before the window is
    // opened.
    void noRightNoLine()
    {
        const int stok = urun(4);
        const int h = hasta(QStringLiteral("Yetkisiz"));
        // Only adding is refused. Editing and deleting stay allowed, so the message cannot come
        // from one of them.
        yetkiler(false, true, true);
        TRecordedInteraction recorded;
        auto *w = ac(h);
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), barkod(stok)));
        // The message comes first and the row is dropped afterwards; only then does the count
        // below prove that nothing was stored late.
        QTRY_VERIFY(!recorded.Record->Texts(QStringLiteral("message")).isEmpty());
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        QCOMPARE(borcSatiri(h, stok), 0);
    }

    // A delete that the service refuses for another reason than a pack
    // moved on is shown, and the line stays on the document and in the grid.
    void failedDeleteIsShownAndTheLineStays()
    {
        const int stok = urun(9);
        stoktaSeri(stok, QStringLiteral("DEL-1"));
        const int h = hasta(QStringLiteral("Silme"));
        auto *w = ac(h);
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod(stok), QStringLiteral("DEL-1"))));
        QTRY_COMPARE(borcSatiri(h, stok), 1);
        QTRY_VERIFY(gunlukfx::SatirBul(w->Satirlar(), stok) >= 0);
        // A trigger plays the part of the failing step: its exception aborts the delete inside the
        // database, and the text reaches the service as an error. The service and the window run
        // unchanged.
        u.d.Exec(QStringLiteral(
            "CREATE OR REPLACE FUNCTION test_borc_sil() RETURNS trigger AS $$ BEGIN "
            "RAISE EXCEPTION 'İTS İptal Bildirimi Yapılamadı!'; END $$ LANGUAGE plpgsql"));
        // The WHEN clause limits the failure to owed-drug movements, so other deletes still work
        // while the trigger exists.
        u.d.Exec(QStringLiteral("CREATE TRIGGER test_borc_sil BEFORE DELETE ON STOK_HAREKET FOR EACH ROW "
                                "WHEN (OLD.FIS_TIPI = 9) EXECUTE FUNCTION test_borc_sil()"));
        // A failed QVERIFY leaves the function at once. Without the guard the trigger would stay
        // in the shared database and break each later delete of an owed line. IF EXISTS lets the
        // guard run after the test has already dropped the trigger itself.
        const auto kaldir = qScopeGuard([this] {
            u.d.Exec(QStringLiteral("DROP TRIGGER IF EXISTS test_borc_sil ON STOK_HAREKET"));
        });
        TRecordedInteraction recorded;
        const int satir = gunlukfx::SatirBul(w->Satirlar(), stok);
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(satir, w->Alan(QStringLiteral("Miktar"))));
        // False tells the grid that the row was not removed. The error must not escape as an
        // exception; it has to be shown as a message.
        QVERIFY(w->Satirlar()->DeleteShown(satir) == false);
        const QStringList mesajlar = recorded.Record->Texts(QStringLiteral("message"));
        QVERIFY2(mesajlar.join(u'\n').contains(QStringLiteral("İTS İptal Bildirimi Yapılamadı!")), qPrintable(mesajlar.join(u'\n')));
        QCOMPARE(borcSatiri(h, stok), 1);
        // Still out of stock: the failed delete must not have given the pack back on its own.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = 'DEL-1'")).toInt(), 2);
        // The grid shows the stored line again.
        QTRY_VERIFY(gunlukfx::SatirBul(w->Satirlar(), stok) >= 0
                    && w->Service().FindStokHareketByTransientId(
                        w->Satirlar()->FieldValue(gunlukfx::SatirBul(w->Satirlar(), stok), QStringLiteral("TransientId")).toString()));
        // Without the failure the same delete goes through and the pack is back in stock.
        u.d.Exec(QStringLiteral("DROP TRIGGER IF EXISTS test_borc_sil ON STOK_HAREKET"));
        // The row is looked up again, because the grid was filled anew after the failure and the
        // earlier index may no longer fit.
        QVERIFY(w->Satirlar()->DeleteShown(gunlukfx::SatirBul(w->Satirlar(), stok)));
        QTRY_COMPARE(borcSatiri(h, stok), 0);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = 'DEL-1'")).toInt(), 1);
    }

    // Another workstation started the patient's document meanwhile: the
    // later change is not stored and the user is told who opened it.
    void secondDocumentOfAPatientRefused()
    {
        const int stok = urun(5);
        u.Stokla(stok, 5);
        const int h = hasta(QStringLiteral("İkinci"));
        TBorcIlacService ilk;
        // Both services load before either one stores, so both start without a stored document for
        // the patient. That is the state of two workstations with the same window open; loading
        // the second one after the first save would find the document and miss the case.
        ilk.LoadByHasta(h);
        TBorcIlacService ikinci;
        ikinci.LoadByHasta(h);
        TBorcIlacSatiri s;
        s.StokId = stok;
        s.Miktar = 1;
        s.BrutFiyat = 5;
        QVERIFY(!ilk.SatirKaydet(s).isEmpty());
        // Written out by hand because the text of the exception is checked too. If nothing is
        // thrown, QFAIL records the failure and returns from the test.
        try {
            ikinci.SatirKaydet(s);
            QFAIL("second document stored");
        } catch (const Exception &e) {
            // The user's name stands in the middle of the message, so only the fixed beginning and
            // end are compared.
            QVERIFY2(e.Message().startsWith(QStringLiteral("Bu belge  daha önce ")), qPrintable(e.Message()));
            QVERIFY(e.Message().endsWith(QStringLiteral(" tarafından açıldığı için en son yapılan işlem kayıt "
                                                        "edilmeyecektir.\r\nLütfen işlemi tekrarlayınız..")));
        }
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = $1"), {h}).toInt(),
                 1);
        // One piece, not two: the refused line must not have been added to the stored document.
        QCOMPARE(borcMiktari(h, stok), 1.0);
        // The later one now holds the stored document.
        QVERIFY(ikinci.Entity()->Id() > 0);
    }

    // Updating prices takes the current list price for a product that has one and leaves a line
    // without a list price alone. The test also covers the sum of the marked rows, since the same
    // lines serve both.
    void priceUpdateAndMarkedTotal()
    {
        const int fiyatli = urun(10);
        const int fiyatsiz = urun(0);
        u.Stokla(fiyatli, 5);
        u.Stokla(fiyatsiz, 5);
        const int h = hasta(QStringLiteral("Fiyat"));
        {
            TBorcIlacService s;
            s.LoadByHasta(h);
            // The lines are stored at 7.00 and 3.00, which differ from the price list, so a later
            // change can be seen.
            for (const auto &[stok, fiyat] : QList<QPair<int, double>>{{fiyatli, 7.0}, {fiyatsiz, 3.0}}) {
                TBorcIlacSatiri satir;
                satir.StokId = stok;
                satir.Miktar = 3;
                satir.BrutFiyat = fiyat;
                QVERIFY(!s.SatirKaydet(satir).isEmpty());
            }
        }
        // Valid from a minute ago, so this is the price in force and replaces the 10.00 from 2020.
        u.d.Fiyat(fiyatli, sfytSatis, QDateTime::currentDateTime().addSecs(-60), 11.35);
        auto *w = ac(h);
        QVERIFY(w);
        QTRY_COMPARE(w->Satirlar()->rowCount(), 2);
        // Marking both rows with Space sums their amounts.
        w->MasterGrid()->setFocus();
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(0, w->Alan(QStringLiteral("Miktar"))));
        // Space marks the current row and moves on to the next, so two presses mark both rows. If
        // the cursor stayed, the second press would take the first mark away. The sum is 3 x 7.00
        // + 3 x 3.00 = 30.00.
        QTest::keyClick(w->MasterGrid(), Qt::Key_Space);
        QTest::keyClick(w->MasterGrid(), Qt::Key_Space);
        QTRY_COMPARE(w->lblIsaretliToplam->text(), QStringLiteral("30,00"));
        TRecordedInteraction recorded;
        // The question is asked inside the click, so the answer has to be waiting beforehand.
        recorded.Record->Answers.push_back(mrYes);
        w->btnUrunFiyatGuncelleClick();
        QVERIFY(recorded.Record->Texts(QStringLiteral("question")).value(0).startsWith(QStringLiteral("Onay|[")));
        // 3 x 11.35 = 34.05: the amount has to be worked out again along with the unit price.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT TUTAR FROM STOK_HAREKET WHERE FIS_TIPI = 9 AND STOK_ID = $1"), {fiyatli})
                     .toDouble(),
                 34.05);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT FIYAT FROM STOK_HAREKET WHERE FIS_TIPI = 9 AND STOK_ID = $1"), {fiyatli})
                     .toDouble(),
                 11.35);
        // No list price means no change; the line must keep its 3.00 and not fall to 0.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT BRUT_FIYAT FROM STOK_HAREKET WHERE FIS_TIPI = 9 AND STOK_ID = $1"),
                           {fiyatsiz})
                     .toDouble(),
                 3.0);
    }

    // Goes through the serial file in both directions. First a marked line is written out, after a
    // try without a mark; then a file with three codes is read, of which only one can be taken in.
    void serialFileWrittenAndReadBack()
    {
        const int stok = urun(6);
        stoktaSeri(stok, QStringLiteral("SF-1"));
        stoktaSeri(stok, QStringLiteral("SF-2"));
        const int satilmis = urun(6);
        const int h = hasta(QStringLiteral("Dosya"));
        auto *w = ac(h);
        QVERIFY(w);
        // One pack taken in by a scan and written out again.
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod(stok), QStringLiteral("SF-1"))));
        QTRY_COMPARE(borcSatiri(h, stok), 1);
        QTRY_VERIFY(gunlukfx::SatirBul(w->Satirlar(), stok) >= 0);
        {
            // Each recorder lives in its own block, so a check sees only the messages of the click
            // next to it.
            TRecordedInteraction recorded;
            w->btnSeriKaydetClick();
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Seçili ürün bulunamadı!")});
        }
        // Saving goes by the marks and not by the focused row, which is why the first click found
        // nothing.
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), stok), true);
        {
            TRecordedInteraction recorded;
            w->btnSeriKaydetClick();
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).value(0),
                     QStringLiteral("Bilgi|Serileriniz başarıyla ") + KareBarkodDosyasi()
                         + QStringLiteral(" dosyaya kaydedildi!"));
        }
        QFile f(KareBarkodDosyasi());
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString yazilan = QString::fromUtf8(f.readAll()).trimmed();
        // The GS1 form of the code: 01 and a 14-digit product number, here a 0 ahead of the
        // 13-digit barcode, then 21 and the serial number. Only the beginning is compared, as more
        // data can follow.
        QVERIFY2(yazilan.startsWith(QStringLiteral("010") + barkod(stok) + QStringLiteral("21SF-1")), qPrintable(yazilan));
        f.close();

        // A file with a pack in stock, one sold elsewhere and an unknown product.
        const int satilan = u.d.Seri(satilmis, QStringLiteral("SOLD-1"), 2, 2, at(2030, 12, 31), QStringLiteral("LOT1"),
                                     {{"BARKOD", barkod(satilmis)}});
        Q_UNUSED(satilan);
        QTemporaryDir klasor;
        const QString dosya = klasor.filePath(QStringLiteral("seriler.txt"));
        QFile g(dosya);
        QVERIFY(g.open(QIODevice::WriteOnly));
        // One code per line, in the order in which the message below lists the failures.
        g.write((gunlukfx::Karekod(barkod(stok), QStringLiteral("SF-2")) + u'\n'
                 + gunlukfx::Karekod(barkod(satilmis), QStringLiteral("SOLD-1")) + u'\n'
                 + gunlukfx::Karekod(QStringLiteral("8699999999999"), QStringLiteral("X-1")) + u'\n')
                    .toUtf8());
        g.close();
        TRecordedInteraction recorded;
        // The path is handed over directly, so the test does not have to answer a file dialog.
        w->btnSeriDosyadanAlClick(dosya);
        // One piece from the scan of SF-1 and one from the file, SF-2.
        QCOMPARE(borcMiktari(h, stok), 2.0);
        QCOMPARE(borcSatiri(h, satilmis), 0);
        // The refused packs are collected in one message, each as barcode and serial number. They
        // do not stop the good pack of the same file from being taken in.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Bilgi|Aktarılamayan Seriler!\r\n\r\n") + barkod(satilmis)
                             + QStringLiteral("-SOLD-1\r\n8699999999999-X-1")});
    }

    // Opens three list windows by class name, one after the other, on the same debt of 3 pieces:
    // the codes of a family, the owed products of one patient, and all patients who owe something.
    void listsAndFamilyCodes()
    {
        const int stok = urun(8);
        stoktaSeri(stok, QStringLiteral("FC-1"));
        u.Stokla(stok, 5);
        const int reis = hasta(QStringLiteral("Reis"));
        const int uye = hasta(QStringLiteral("Üye"));
        // Makes the second patient a member of the first one's family. The debt belongs to the
        // member while the code list is opened for the head, so rows appear only if the family is
        // followed.
        u.d.Exec(QStringLiteral("UPDATE HASTA SET AILE_REISI_CARI_ID = $1 WHERE CARI_ID = $2"), {reis, uye});
        {
            // The member owes 3 of the product, one of them with its pack.
            TBorcIlacService s;
            s.LoadByHasta(uye);
            TBorcIlacSatiri satir;
            satir.StokId = stok;
            satir.Miktar = 3;
            satir.BrutFiyat = 8;
            satir.SeriBarkod = barkod(stok);
            satir.SeriNo = QStringLiteral("FC-1");
            satir.PartiNo = QStringLiteral("LOT1");
            satir.MiadTarihi = at(2030, 12, 31);
            QVERIFY(!s.SatirKaydet(satir).isEmpty());
        }
        TFRepoHareket::Execute(QStringLiteral("TFSGKBorcIlac"), nullptr, 0, false, false,
                               {{QStringLiteral("HastaID"), reis}, {QStringLiteral("HastaAdiSAdi"), QStringLiteral("Reis X")}},
                               fskNormal);
        auto *kodlar = acikPencere<TFSGKBorcIlac>();
        QVERIFY(kodlar && showActive(kodlar));
        // The one stored line becomes two rows: the piece with a known pack and its code, then the
        // remaining 2 pieces without a code. That is why the second text is "/2", with nothing
        // ahead of the slash.
        QTRY_COMPARE(kodlar->Rows()->rowCount(), 2);
        QCOMPARE(kodlar->windowTitle(), QStringLiteral("Borç İlaç Bilgisi"));
        QStringList kodMetinleri;
        for (int r = 0; r < 2; ++r)
            kodMetinleri << kodlar->Rows()->FieldValue(r, QStringLiteral("Karekod")).toString() + u'/'
                    + kodlar->Rows()->FieldValue(r, QStringLiteral("Miktar")).toString();
        QCOMPARE(kodMetinleri.value(1), QStringLiteral("/2"));
        QVERIFY(kodMetinleri.value(0).startsWith(QStringLiteral("010") + barkod(stok)));
        // Cleared first, so the empty clipboard after the next copy proves that a row without a
        // code puts nothing there.
        QGuiApplication::clipboard()->clear();
        kodlar->MasterGrid()->setCurrentIndex(kodlar->Rows()->index(1, 1));
        kodlar->btnKarekodKopyalaClick(false);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        kodlar->MasterGrid()->setCurrentIndex(kodlar->Rows()->index(0, 1));
        kodlar->btnKarekodKopyalaClick(false);
        QCOMPARE(QGuiApplication::clipboard()->text(), kodlar->Rows()->FieldValue(0, QStringLiteral("Karekod")).toString());
        closeShownWindows();

        // The owed products of the member, the patients with owed drugs.
        TFRepoHareket::Execute(QStringLiteral("TFBorcluUrunler"), nullptr, 0, false, false,
                               {{QStringLiteral("InitialHastaID"), uye}, {QStringLiteral("InitialHastaAdi"), QStringLiteral("Üye Y")}},
                               fskNormal);
        auto *urunler = acikPencere<TFBorcluUrunler>();
        QVERIFY(urunler && showActive(urunler));
        QTRY_COMPARE(urunler->Rows()->rowCount(), 1);
        QCOMPARE(urunler->windowTitle(), QStringLiteral("Üye Y, Hastasına Ait Borçlu Ürünler Durumu"));
        // 3 pieces at 8.00.
        QCOMPARE(urunler->Rows()->FieldValue(0, QStringLiteral("Tutar")).toDouble(), 24.0);
        closeShownWindows();
        TFRepoHareket::Execute(QStringLiteral("TFBorcluHastalar"), nullptr, 0, false, false, {}, fskNormal);
        auto *hastalar = acikPencere<TFBorcluHastalar>();
        QVERIFY(hastalar && showActive(hastalar));
        // The list covers the whole database, and patients of earlier tests owe products too. The
        // test therefore looks for its own patient instead of counting rows.
        bool bulundu = false;
        for (int r = 0; r < hastalar->Rows()->rowCount(); ++r)
            bulundu = bulundu || hastalar->Rows()->FieldValue(r, QStringLiteral("HastaId")).toInt() == uye;
        QVERIFY(bulundu);
    }

    // The patient list's page "Borç İlaç" shows the focused patient's owed
    // lines; its button opens the owed-drug window, now registered.
    void patientListOwedDrugPage()
    {
        const int stok = urun(7);
        u.Stokla(stok, 5);
        const int h = hasta(QStringLiteral("Listeli"));
        {
            TBorcIlacService s;
            s.LoadByHasta(h);
            TBorcIlacSatiri satir;
            satir.StokId = stok;
            satir.Miktar = 2;
            satir.BrutFiyat = 7;
            satir.Aciklama = QStringLiteral("acil");
            QVERIFY(!s.SatirKaydet(satir).isEmpty());
        }
        // The patient list is a section of its own; its rights are set here, and init() brings
        // back the usual ones for the next test.
        fixture::SetRights(fixture::SectionRights({TFHastaSec::BolumKodu()}));
        TFHastaSec list;
        QVERIFY(showActive(&list));
        list.edtSearchText()->setText(QStringLiteral("Listeli"));
        // Calls the handler of the search timer directly, so the search runs now and not after a
        // delay.
        list.LoadTimerTimer();
        QTRY_VERIFY(list.BrowseGridModel()->rowCount() > 0);
        list.pcAdditionalInfoBottom()->setCurrentWidget(list.gvBorcIlac());
        QCOMPARE(list.pcAdditionalInfoBottom()->tabText(1), QStringLiteral("Borç İlaç"));
        // The page belongs to a details area that can be switched off. It is triggered only when
        // it is off, because a second trigger would hide it again.
        if (!list.btnDetailsMonitor()->isChecked())
            list.btnDetailsMonitor()->trigger();
        QTRY_COMPARE(list.gvBorcIlac()->rowCount(), 1);
        // The product was made just before the patient, so its number is one less than n.
        QCOMPARE(list.gvBorcIlac()->item(0, 2)->text(), QStringLiteral("BORÇ ÜRÜN %1").arg(n - 1));
        QCOMPARE(list.gvBorcIlac()->item(0, 3)->text(), QStringLiteral("2"));
        // 2 pieces at 7.00, in Turkish number format.
        QCOMPARE(list.gvBorcIlac()->item(0, 5)->text(), QStringLiteral("14,00"));
        QCOMPARE(list.gvBorcIlac()->item(0, 6)->text(), QStringLiteral("acil"));
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFBorcIlac")));
    }

    // Two of three owed lines go onto a new prescription with their pack;
    // the third stays; a failure on the way keeps everything as it was.
    void selectedLinesToANewPrescription()
    {
        // Saving the prescription needs a number from this series, which initTestCase does not
        // create.
        u.d.BelgeNumarasi(QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RC"));
        QList<QPair<QString, bool>> haklar;
        for (const QString &a : {QStringLiteral("yeni"), QStringLiteral("düzelt")})
            haklar.append({QStringLiteral("satışlar.reçetelisatışlar.günceltarih.") + a, true});
        const int a = urun(5), b = urun(6), c = urun(7);
        // Product a is owed with its pack, b and c without one, so the transfer is checked for
        // both kinds of line.
        stoktaSeri(a, QStringLiteral("RX-1"));
        u.Stokla(b, 5);
        u.Stokla(c, 5);
        const int h = hasta(QStringLiteral("Reçeteye"));
        auto *w = ac(h);
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod(a), QStringLiteral("RX-1"))));
        QTRY_COMPARE(borcSatiri(h, a), 1);
        for (int stok : {b, c}) {
            TBorcIlacSatiri satir;
            satir.StokId = stok;
            satir.Miktar = 2;
            satir.BrutFiyat = 10;
            // The scan may still be finishing its row; storing through the window's own service
            // has to wait until no row is being edited.
            QTRY_VERIFY(!w->Satirlar()->IsEditing());
            QVERIFY(!w->Service().SatirKaydet(satir).isEmpty());
        }
        // The two lines were stored past the grid, so it has to be filled again before they can be
        // marked.
        w->Doldur();
        QTRY_COMPARE(w->Satirlar()->rowCount(), 3);
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), a), true);
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), b), true);
        // Describes all movements of the three products as pairs of product and quantity out.
        // Moving a line to another document must leave this text unchanged: a lost movement, a
        // doubled one or a changed quantity would show up as a difference.
        const auto stoklar = [&] {
            return u.d.Value(QStringLiteral("SELECT string_agg(STOK_ID || ':' || CIKAN, ',' ORDER BY STOK_ID, CIKAN) FROM "
                                            "STOK_HAREKET WHERE STOK_ID IN ($1, $2, $3)"), {a, b, c}).toString();
        };
        {
            // The prescription cannot be stored: nothing moves.
            u.d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_recete_yok() RETURNS trigger AS $$ BEGIN "
                                    "RAISE EXCEPTION 'test: reçete yok'; END $$ LANGUAGE plpgsql"));
            // Fails when the prescription is inserted, so the attempt breaks off inside the
            // transfer.
            u.d.Exec(QStringLiteral("CREATE TRIGGER test_recete_yok BEFORE INSERT ON RECETE FOR EACH ROW "
                                    "EXECUTE FUNCTION test_recete_yok()"));
            // Bound to this block: the trigger is gone before the second attempt, which has to
            // succeed, and also when a check in here fails.
            const auto kaldir = qScopeGuard([this] { u.d.Exec(QStringLiteral("DROP TRIGGER IF EXISTS test_recete_yok ON RECETE")); });
            fixture::SetRights(haklar);
            TRecordedInteraction recorded;
            recorded.Record->Answers.push_back(mrYes);
            try {
                w->btnReceteOlusturClick();
                QFAIL("stored");
            } catch (const Exception &e) {
                // The save's own failure: shown by the stock-document service, then given up.
                const QString gorulen = e.Message() + recorded.Record->Texts(QStringLiteral("message")).join(u'\n');
                // The reason may arrive in the exception or in a message shown before it, so both
                // texts are searched together.
                QVERIFY2(gorulen.contains(QStringLiteral("reçete yok")), qPrintable(gorulen));
            }
            QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), 0);
            // One line for each product; the two marked ones must not have left the document.
            QCOMPARE(borcSatiri(h, a) + borcSatiri(h, b) + borcSatiri(h, c), 3);
        }
        fixture::SetRights(haklar);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        const QString once = stoklar();
        // The failed attempt may have filled the grid anew. The test waits for all three rows and
        // sets both marks again.
        QTRY_COMPARE(w->Satirlar()->rowCount(), 3);
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), a), true);
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), b), true);
        w->btnReceteOlusturClick();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).value(0),
                 QStringLiteral("Onay|Seçili ürünler ve serileri reçeteye aktarılacaktır.\r\nDevam etmek istiyor musunuz?"));
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM RECETE")).toInt(), 1);
        // Both marked lines have left the owed-drug document. That they were moved and not deleted
        // follows from the unchanged movements checked below.
        QCOMPARE(borcSatiri(h, a) + borcSatiri(h, b), 0);
        QCOMPARE(borcSatiri(h, c), 1);
        // The pack now belongs to the prescription section, 3; after a retail sale the same column
        // holds 2.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE SERI_NO = 'RX-1'")).toInt(), 3);
        // Only c is left: 2 pieces at 10.00. The total has to be worked out again when lines leave
        // the document.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = $1"), {h}).toDouble(),
                 20.0);
        QCOMPARE(stoklar(), once);
        QTRY_COMPARE(w->Satirlar()->rowCount(), 1);
    }

    // The same transfer towards a retail sale, with one of two lines marked. It goes through the
    // hook installed in initTestCase.
    void selectedLinesToARetailSale()
    {
        u.d.BelgeNumarasi(QStringLiteral("TFatura.sftPerakendeSatis"), QStringLiteral("PS"));
        const int a = urun(5), b = urun(6);
        stoktaSeri(a, QStringLiteral("PR-1"));
        u.Stokla(b, 5);
        const int h = hasta(QStringLiteral("Perakendeye"));
        auto *w = ac(h);
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod(a), QStringLiteral("PR-1"))));
        QTRY_COMPARE(borcSatiri(h, a), 1);
        TBorcIlacSatiri satir;
        satir.StokId = b;
        satir.Miktar = 1;
        satir.BrutFiyat = 6;
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        QVERIFY(!w->Service().SatirKaydet(satir).isEmpty());
        w->Doldur();
        QTRY_COMPARE(w->Satirlar()->rowCount(), 2);
        // Only a is marked; the line of b must stay on the owed-drug document.
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), a), true);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        w->btnPerakendeOlusturClick();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).value(0),
                 QStringLiteral("Onay|Seçili ürünler ve serileri perakendeye aktarılacaktır.\r\nDevam etmek istiyor musunuz?"));
        QCOMPARE(borcSatiri(h, a), 0);
        QCOMPARE(borcSatiri(h, b), 1);
        // A retail document has type 2. Exactly one movement there shows that the line arrived and
        // was not doubled.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = 2 AND STOK_ID = $1"), {a}).toInt(), 1);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE SERI_NO = 'PR-1'")).toInt(), 2);
        QTRY_COMPARE(w->Satirlar()->rowCount(), 1);
    }

    // "Kontrol" verifies the focused line's packs with drug tracking;
    // "Seçili İlaçların Seri Bilgileri" prints the marked lines' packs.
    void verifyAndPrintThePacks()
    {
        gunlukfx::FakeIts *its = nullptr;
        THookRegistrations kancalar;
        // The window asks this factory for its tracking service. Ownership goes to the caller, and
        // the test keeps a plain pointer to read the recorded calls, so the pointer is valid only
        // while the service exists.
        kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
            auto f = std::make_unique<gunlukfx::FakeIts>();
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
        QList<TRaporVeriSeti> basilan;
        // Keeps the data sets meant for the print preview, so the contents can be checked without
        // a preview window.
        kancalar << TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&basilan](const QString &, const QString &, const QList<TRaporVeriSeti> &aVeri) { basilan = aVeri; });
        const int stok = urun(9);
        stoktaSeri(stok, QStringLiteral("KT-1"));
        const int h = hasta(QStringLiteral("Kontrol"));
        auto *w = ac(h);
        QVERIFY(w);
        QVERIFY(gunlukfx::HucreyeTara(w->MasterGrid(), gunlukfx::Karekod(barkod(stok), QStringLiteral("KT-1"))));
        QTRY_COMPARE(borcSatiri(h, stok), 1);
        QTRY_VERIFY(gunlukfx::SatirBul(w->Satirlar(), stok) >= 0);
        QTRY_VERIFY(!w->Satirlar()->IsEditing());
        const int satir = gunlukfx::SatirBul(w->Satirlar(), stok);
        // The check works on the focused line, so the cursor has to stand on it; a mark would not
        // be enough.
        w->MasterGrid()->setCurrentIndex(w->Satirlar()->index(satir, w->Alan(QStringLiteral("Miktar"))));
        // The service must have been requested by now, otherwise the pointer read below would be
        // null.
        QVERIFY(its);
        w->btnItsOnayClick();
        // One verification and no other call: checking a pack must not report anything about it.
        QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Dogrulama")});
        // Printing goes by the marks, unlike the check above.
        w->Satirlar()->SetMarked(gunlukfx::SatirBul(w->Satirlar(), stok), true);
        w->btnSeriBilgileriClick();
        QVERIFY(!basilan.isEmpty());
        QCOMPARE(basilan.first().Adi, QStringLiteral("Seri Bilgileri"));
        QCOMPARE(basilan.first().Satirlar.size(), 1);
    }

    // A long document shows "Yükleniyor..." once more than 500 lines were
    // read, one step per further line; a document of 500 lines shows none.
    void longDocumentShowsProgress_data()
    {
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<QStringList>("adimlar");
        // Both sides of the limit: 500 lines give no step, and 503 lines give the steps 501, 502
        // and 503.
        QTest::newRow("500 lines") << 500 << QStringList();
        QTest::newRow("503 lines") << 503 << QStringList{QStringLiteral("501"), QStringLiteral("502"), QStringLiteral("503")};
    }
    void longDocumentShowsProgress()
    {
        QFETCH(int, satirSayisi);
        QFETCH(QStringList, adimlar);
        const int stok = urun(2);
        const int h = hasta(QStringLiteral("Uzun"));
        {
            // The document through the service, with its first line.
            TBorcIlacService s;
            // The service creates the document with its number and all its fields; only the mass
            // of further lines is written by SQL.
            s.LoadByHasta(h);
            TBorcIlacSatiri satir;
            satir.StokId = stok;
            satir.Miktar = 1;
            satir.BrutFiyat = 2;
            QVERIFY(!s.SatirKaydet(satir).isEmpty());
        }
        const int fis = u.d.Value(QStringLiteral("SELECT ID FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = $1"), {h}).toInt();
        // The other lines in one statement, with ids of their own range.
        const int ilkId = 4000000 + satirSayisi * 1000;
        // Adds satirSayisi - 1 lines to the one already stored. For 500 the ids are 4500001 to
        // 4500499, for 503 they are 4503001 to 4503502. The two data rows therefore do not collide
        // in the shared database, and both stay below the program's own ids.
        u.d.Exec(QStringLiteral(
                     "INSERT INTO STOK_HAREKET (ID, ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, HAREKET_TIPI, ISLEM_TARIHI, "
                     "MIKTAR, MAL_FAZLASI, FIYAT, BRUT_FIYAT, TUTAR, GIREN, CIKAN, FARK, GECICI) "
                     "SELECT $1 + g, 1, $2, $3, 9, 2, TIMESTAMP '2025-01-01 10:00', 1, 0, 2, 2, 2, 0, 1, -1, 'F' "
                     "FROM generate_series(1, $4) g"),
                 {ilkId, fis, stok, satirSayisi - 1});
        // Has to be in place before the window opens, because the progress is shown while the
        // document is being loaded.
        TRecordedInteraction recorded;
        auto *w = ac(h);
        QVERIFY(w);
        QTRY_COMPARE_WITH_TIMEOUT(w->Satirlar()->rowCount(), satirSayisi, 30000);
        QStringList ilerleme = recorded.Record->Texts(QStringLiteral("progress"));
        // One progress window for the whole load, not one for each line.
        QCOMPARE(ilerleme, adimlar.isEmpty() ? QStringList() : QStringList{QStringLiteral("Yükleniyor...|")});
        QCOMPARE(recorded.Record->Steps, adimlar);
    }

    // "Whatsapp ile Paylaş" is there only where WhatsApp sharing is set up;
    // it queues the owed lines as a text to the patient's checked number.
    void whatsappShare_data()
    {
        QTest::addColumn<bool>("uygulama");
        QTest::addColumn<bool>("calisiyor");
        QTest::addColumn<QString>("gsm");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("kuyrukta");
        // Each row after the first changes one condition, so a refusal has a single cause.
        QTest::newRow("queued") << true << true << "0532 123 45 67" << QString() << true;
        QTest::newRow("no sharing: hidden") << false << true << "0532 123 45 67" << QString() << false;
        QTest::newRow("program not running") << true << false << "0532 123 45 67"
                                             << QStringLiteral("Uyarı|") + PaylasimTools::NotRunningMessage << false;
        QTest::newRow("bad number") << true << true << "123"
                                    << QStringLiteral("Uyarı|Telefon numarası uyumsuz. Kontrol edip yeniden deneyin") << false;
    }
    void whatsappShare()
    {
        QFETCH(bool, uygulama);
        QFETCH(bool, calisiyor);
        QFETCH(QString, gsm);
        QFETCH(QString, mesaj);
        QFETCH(bool, kuyrukta);
        // Empties the three sharing tables before the test and, through the guard, after it. A
        // leftover app row would show the button in the "hidden" case, and a leftover item would
        // spoil the counts here and in whatsappShareWithoutPatient.
        const auto temizle = [this] {
            u.d.Exec(QStringLiteral("DELETE FROM SHARING_ITEMS"));
            u.d.Exec(QStringLiteral("DELETE FROM SHARING_APPS"));
            u.d.Exec(QStringLiteral("DELETE FROM SHARING_HEARTBEAT"));
        };
        temizle();
        const auto sonra = qScopeGuard(temizle);
        if (uygulama)
            u.d.Exec(QStringLiteral("INSERT INTO SHARING_APPS (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                    "LAST_MODIFICATION_TIME, ROW_VERSION, APP_CODE, APP_NAME) "
                                    "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, $1, 'Whatsapp')"),
                     {int(psaWhatsapp)});
        // A fresh entry here is the sign that the sharing program is running; without it the share
        // is refused.
        if (calisiyor)
            u.d.Exec(QStringLiteral("INSERT INTO SHARING_HEARTBEAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                    "LAST_MODIFICATION_TIME, ROW_VERSION, MACHINE_NAME, LAST_BEAT) "
                                    "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, 'PC1', LOCALTIMESTAMP)"));
        const int stok = urun(5);
        u.Stokla(stok, 5);
        const int h = hasta(QStringLiteral("Paylaşım"), gsm);
        {
            TBorcIlacService s;
            s.LoadByHasta(h);
            TBorcIlacSatiri satir;
            satir.StokId = stok;
            satir.Miktar = 1;
            satir.BrutFiyat = 5;
            // A fixed date, since it appears in the text that is compared below.
            satir.IslemTarihi = at(2026, 3, 4);
            QVERIFY(!s.SatirKaydet(satir).isEmpty());
        }
        auto *w = ac(h);
        QVERIFY(w);
        QTRY_COMPARE(w->Satirlar()->rowCount(), 1);
        QAction *paylas = w->findChild<QAction *>(QStringLiteral("btnWhatsappPaylas"));
        QVERIFY(paylas);
        QCOMPARE(paylas->text(), QStringLiteral("Whatsapp ile Paylaş"));
        QCOMPARE(paylas->isVisible(), uygulama);
        // With the button hidden there is nothing to click, so the test ends here and the guard
        // cleans up.
        if (!uygulama)
            return;
        TRecordedInteraction recorded;
        paylas->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), mesaj.isEmpty() ? QStringList() : QStringList{mesaj});
        const int sayi = u.d.Value(QStringLiteral("SELECT count(*) FROM SHARING_ITEMS")).toInt();
        QCOMPARE(sayi, kuyrukta ? 1 : 0);
        // A refused share has shown its message and queued nothing; the checks below need a queued
        // item.
        if (!kuyrukta)
            return;
        // The spaces are dropped and the leading 0 gives way to the country code 90: 0532 123 45
        // 67 becomes 905321234567.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT PHONE_NUMBER FROM SHARING_ITEMS")).toString(), QStringLiteral("905321234567"));
        // The expected text goes through the same conversion as the real one, so this comparison
        // is about header, columns, widths and rows, not about the layout that the conversion
        // produces.
        TPaylasimMessageDto beklenen;
        beklenen.SetHeader(QStringLiteral("BORÇ İLAÇ LİSTESİ"));
        beklenen.Columns() << TPaylasimMessageItemDto(QStringLiteral("İşlem Tarih"), 15, false)
                           << TPaylasimMessageItemDto(QStringLiteral("Ürün Adı"), 25, true);
        beklenen.Rows() << TPaylasimMessageItemDto(QStringLiteral("04.03.2026"), 15, false)
                        << TPaylasimMessageItemDto(QStringLiteral("BORÇ ÜRÜN %1").arg(n - 1), 25, true);
        // The message is stored as Windows-1254 bytes and must be decoded before comparing, or the
        // Turkish letters would differ.
        const QString metin =
            TextCodec::fromWindows1254(u.d.Value(QStringLiteral("SELECT MESSAGE_TEXT FROM SHARING_ITEMS")).toByteArray());
        QCOMPARE(metin, Tools::ConvertPaylasimMessage(beklenen));
        // Looks for the date independently of the conversion, which both compared texts have in
        // common.
        QVERIFY(metin.contains(QStringLiteral("04.03.2026")));
    }

    // Sharing without a chosen patient gives a warning and queues nothing. The heartbeat is
    // written so that the missing patient, and not a stopped program, is the reason for the
    // refusal.
    void whatsappShareWithoutPatient()
    {
        u.d.Exec(QStringLiteral("INSERT INTO SHARING_HEARTBEAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                "LAST_MODIFICATION_TIME, ROW_VERSION, MACHINE_NAME, LAST_BEAT) "
                                "VALUES (0, LOCALTIMESTAMP, 0, LOCALTIMESTAMP, 1, 'PC1', LOCALTIMESTAMP)"));
        const auto sonra = qScopeGuard([this] { u.d.Exec(QStringLiteral("DELETE FROM SHARING_HEARTBEAT")); });
        // Opened directly, since ac() waits for a patient that never comes here.
        TFRepoHareket::Execute<TFBorcIlac>(nullptr, 0, false, false, {}, fskNormal);
        TFBorcIlac *w = acikPencere<TFBorcIlac>();
        QVERIFY(w && showActive(w));
        TRecordedInteraction recorded;
        // Calls the handler itself: no sharing app is set up in this test, so the button would be
        // hidden.
        w->btnWhatsappPaylasClick();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|Hasta Seçmediniz.")});
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SHARING_ITEMS")).toInt(), 0);
    }

    // Fills the window through its public members, where the next test uses parameters. Both have
    // to do so before show().
    void drugEndDateList()
    {
        auto *w = new TFRecIlacBitimListesi;
        // The window frees itself on close(), so the test must not touch w after that.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->edtTCNo->setText(QStringLiteral("12345678901"));
        w->edtHastaAdi->setText(QStringLiteral("Ali Veli"));
        w->IlacAktarimList.push_back({QStringLiteral("İLAÇ A"), at(2026, 2, 1), at(2026, 1, 1), 2, QStringLiteral("2x1"),
                                      QStringLiteral("Hipertansiyon")});
        w->show();
        QVERIFY(showActive(w));
        QCOMPARE(w->windowTitle(), QStringLiteral("İlaç Bitim Listesi"));
        QCOMPARE(w->Rows()->rowCount(), 1);
        QCOMPARE(w->Rows()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Verilebileceği Tarih"));
        QVERIFY(!w->Button(QStringLiteral("btnNew"))->isVisible());
        w->close();
    }

    // An opener by class name gives the rows and the header through the window's parameters.
    void drugEndDateListParameters()
    {
        const QList<TIlacBitimListesiDto> satirlar{
            {QStringLiteral("İLAÇ A"), at(2026, 2, 1), at(2026, 1, 17), 2, QStringLiteral("2x1"), QStringLiteral("04.02")},
            {QStringLiteral("İLAÇ B"), at(2026, 3, 1), at(2026, 2, 14), 1, QStringLiteral("1x1"), QString()}};
        auto *w = new TFRecIlacBitimListesi;
        w->setAttribute(Qt::WA_DeleteOnClose);
        // The list travels as a plain address and not as a copy. It has to stay alive until the
        // window has read it; satirlar does, as it lives to the end of the test.
        TFRepoForm::SetFormParameters(w, TFormParameters{{QStringLiteral("IlacAktarimListPointer"), QVariant::fromValue(quintptr(&satirlar))},
                                                         {QStringLiteral("TcNo"), QStringLiteral("12345678901")},
                                                         {QStringLiteral("HastaAdi"), QStringLiteral("AYŞE YILMAZ")}});
        w->show();
        QVERIFY(showActive(w));
        QCOMPARE(w->edtTCNo->text(), QStringLiteral("12345678901"));
        QCOMPARE(w->edtHastaAdi->text(), QStringLiteral("AYŞE YILMAZ"));
        QCOMPARE(w->Rows()->rowCount(), 2);
        // The second row shows the second entry, so the order given by the opener is kept.
        QCOMPARE(w->Rows()->data(w->Rows()->index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("İLAÇ B"));
        w->close();
    }

    // The family buttons open their windows with the patient.
    void familyWindows()
    {
        const int h = hasta(QStringLiteral("Aile"));
        QStringList acilan;
        THookRegistrations kayitlar;
        for (const QString &ad : {QStringLiteral("TFHastaAileFertleri")})
            kayitlar << TWindowRegistry::Instance().Install(
                ad,
                [&acilan, ad](QWidget *, const TFormParameters &aParametreler) -> std::unique_ptr<QWidget> {
                    // Joins the parameters as name=value; in one string, which is enough to check
                    // what the button passed.
                    QString p;
                    for (const auto &[k, v] : aParametreler)
                        p += k + u'=' + v.toString() + u';';
                    acilan << ad + u':' + p;
                    auto w = std::make_unique<TFRepoInput>();
                    // The click waits until the opened form is finished. The timer fires once that
                    // wait runs its event loop and cancels the form; without it the test would
                    // hang. The form is also the timer's context, so nothing fires if it is
                    // destroyed earlier.
                    QTimer::singleShot(0, w.get(), [f = w.get()] { f->SetModalResult(FormResultCode::Cancel); });
                    return w;
                },
                {});
        auto *w = ac(h);
        QVERIFY(w);
        // The button is enabled only because ac() has waited for the patient to be loaded.
        QVERIFY(w->findChild<QAction *>(QStringLiteral("btnAileFertleriBakiye"))->isEnabled());
        w->btnAileFertleriBakiyeClick();
        QCOMPARE(acilan.size(), 1);
        // The closing semicolon belongs to the search text: without it, id 12 would also match
        // 123.
        QVERIFY2(acilan.first().contains(QStringLiteral("InitialHastaID=%1;").arg(h)), qPrintable(acilan.first()));
    }
};

// A full application object is needed here, as the tests show windows, send keys and use the
// clipboard.
QTEST_MAIN(TestBorcIlac)
#include "tst_borcilac.moc"
