// The expiry windows and the deleted-serials screen on a real database:
// bulk expiry entry on a line of the opener's document (whole numbers of at
// least 0, the open amount counting only real packs), the expired-products
// list moved onto the day's wastage document (one line per product, nothing
// kept in memory after a failure), and the kept serials of deleted
// prescriptions (texts with the group separator, clearing under its right).

#include "tests/stock/forms/GunlukBelgeFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "ui/KarekodOkuyucu.h"
#include "stock/SeriMiadYedekService.h"
#include "stock/TopluMiadGirisi.h"
#include "stock/forms/FMiadiDolanlar.h"
#include "stock/forms/FSilinenSeriler.h"
#include "stock/forms/FTopluMiadGirisi.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/DevExpressHelpers.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

using namespace kalmora::test;

// Runs bulk expiry entry, the move of expired packs to wastage and the kept deleted serials on one
// database that stays open for the whole class. Rows a test stores stay there for the tests after
// it, so a test makes its own product and mostly filters its queries by that product or its
// serials. A service is made on the test's stack and its address handed to the window under test,
// so it is declared before the window and outlives it. Questions and messages go to a recorder
// that replies with answers queued beforehand.
class TestMiadPencereleri : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // Made once in initTestCase; urun puts its products in this group, so it must be set before
    // the first product.
    int grup = 0;
    // Counts products over the whole run and is not reset between tests, since they share the
    // database. The number is padded to five digits: the first product gets barcode 8691000000001,
    // the second 8691000000002.
    int n = 0;

    int urun(double aFiyat)
    {
        ++n;
        const int id = u.d.Urun(QStringLiteral("86910000%1").arg(n, 5, 10, QLatin1Char('0')),
                                QStringLiteral("MİAD %1").arg(n), grup);
        // A price of 0 or less leaves the product without a price row. Otherwise the price is
        // dated 2020, before the stock movements made here.
        if (aFiyat > 0)
            u.d.Fiyat(id, sfytSatis, at(2020, 1, 1), aFiyat);
        return id;
    }
    // Stores one pack together with its entry: a document, a line on it, the serial, and the
    // movement that ties serial and line. With the default status 1 the pack counts as in stock;
    // status 2 keeps it out of the expired list, as E-4 shows.
    int seri(int aStok, const QString &aSeriNo, const QDateTime &aMiad, int aDurum = 1)
    {
        const QDateTime t = at(2023, 1, 1);
        const int h = u.d.Hareket(u.d.Fis(11, t), aStok, 11, 1, 1, t);
        const int s = u.d.Seri(aStok, aSeriNo, aDurum, 11, aMiad, QStringLiteral("L"));
        // Needs the ids of both the serial and the line, so it comes last. This is the single
        // movement that expiredTransferFailureDiscards still expects to find at its end.
        u.d.SeriHareket(s, h, 11, 1);
        return s;
    }
    // A purchase-like line of an open document: 10 units and 2 free goods.
    QString satir(THizliStokGirisiService &s, int aStok)
    {
        // The line goes onto the service's open document of the day, so that document is opened
        // before the line is added.
        s.GunlukFisiAc(QDateTime::currentDateTime());
        TStokHareketiDto d;
        d.FisTipi = sftHizliStokGirisi;
        d.HareketTipi = shrtGiris;
        d.StokId = aStok;
        // With the 2 free goods below, the line opens room for 10 + 2 = 12 packs, the amount the
        // expiry tests work against.
        d.Miktar = 10;
        d.MalFazlasi = 2;
        d.IslemTarihi = QDateTime::currentDateTime();
        // The line is not saved here, so it is known by its transient id. The window and
        // GetSeriMiadHareketleri both find it by that id within the same service.
        return s.AddUpdateStokHareketi(d, QString(), QString(), QString(), QDateTime(), false, 0, false)->TransientId();
    }
    std::unique_ptr<TFTopluMiadGirisi> topluMiad(THizliStokGirisiService &s, const QString &aSatir)
    {
        // The service travels as a plain number, which carries neither type nor ownership. The
        // cast to the base fixes which type's address is sent, and the caller must keep the
        // service alive as long as the window.
        auto w = TFRepoForm::CreateAndSetupForm<TFTopluMiadGirisi>(
            nullptr, {QStringLiteral("StokHarTransID"), aSatir, QStringLiteral("OwnerStokFisTipi"),
                      int(sftHizliStokGirisi), QStringLiteral("StokFisServicePointer"),
                      QVariant::fromValue(quintptr(static_cast<TStokFisServiceCore *>(&s)))});
        return w;
    }
    // Adds one row to the window's list: the date is set in the model, the amount is typed into
    // the cell as a user would. A check that fails in here leaves this helper alone; the calling
    // test runs on.
    static void satirEkle(TFTopluMiadGirisi &w, const QDate &aMiad, const QString &aMiktar)
    {
        auto *grid = w.MasterGrid();
        grid->setFocus();
        kalmora::ui::TDevExpressGridProperties::AppendRecord(grid, true, true);
        w.MiadList()->SetValue(0, QDateTime(aMiad, QTime(0, 0)));
        // Appending may already have opened an editor; if not, one is opened here, so the row is
        // in editing before the cell changes.
        QVERIFY(lineEditor(grid) || grid->OpenEditor());
        // The new row is asked for by EditRow instead of being taken as the first or last. Column
        // 1 holds the amount.
        grid->setCurrentIndex(w.MiadList()->index(w.MiadList()->EditRow(), 1));
        QVERIFY(grid->OpenEditor());
        QLineEdit *e = lineEditor(grid);
        QVERIFY(e);
        // Selecting all makes the typed amount replace whatever the new row shows; otherwise the
        // digits would be added to it.
        e->selectAll();
        typeText(e, aMiktar);
        QTest::keyClick(e, Qt::Key_Down);
        // Down posts the row, and the wait lets that finish before the next row is appended or the
        // list is transferred.
        QTRY_VERIFY(!w.MiadList()->IsEditing());
    }

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        // The quick entry and the wastage are the two kinds of document these tests open. Each
        // gets its own entry, keyed by service and kind, once for the run.
        u.d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HS"));
        u.d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
    }
    // Set again before each test, so that a right withdrawn in one, as deletedSerials does, is not
    // carried into another that follows.
    void init() { gunlukfx::Yetkiler(true, true, true); }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { u.Close(); }

    void newRowProposesFiveYears_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<QDate>("miad");
        QTest::newRow("plain") << QDate(2026, 3, 14) << QDate(2031, 3, 14);
        // 2033 has no 29 February, so the proposed date falls back to the 28th instead of running
        // over into 1 March.
        QTest::newRow("29 February") << QDate(2028, 2, 29) << QDate(2033, 2, 28);
    }
    void newRowProposesFiveYears()
    {
        QFETCH(QDate, bugun);
        QFETCH(QDate, miad);
        QCOMPARE(TopluMiadGirisi::VarsayilanMiad(bugun), miad);
    }

    // 10 + 2 free goods: 12 to create; rows of 5 and 7 make 12 expiry-only
    // packs; opened again it offers 12 again (they are replaced, not added).
    void bulkExpiryTwelve()
    {
        const int stok = urun(10);
        THizliStokGirisiService s;
        const QString h = satir(s, stok);
        TRecordedInteraction recorded;
        // The service and its line live through both rounds while the window is new in each. Packs
        // that were added instead of replaced would show as 24 after the second round.
        for (int tur = 0; tur < 2; ++tur) {
            auto w = topluMiad(s, h);
            QVERIFY(showActive(w.get()));
            QCOMPARE(w->windowTitle(), QStringLiteral("Toplu Miad Girişi"));
            QCOMPARE(w->lblOlusMiktar()->text(), QStringLiteral("Oluşturulacak Miktar : 12"));
            QCOMPARE(w->MiadList()->Column(1).Caption, QStringLiteral("Toplam Miktar"));
            satirEkle(*w, QDate(2030, 1, 31), QStringLiteral("5"));
            satirEkle(*w, QDate(2031, 6, 30), QStringLiteral("7"));
            // Queued before the click, because the question is asked and answered inside the
            // trigger call.
            recorded.Record->Answers.push_back(int(mrYes));
            w->Button(QStringLiteral("btnAktar"))->trigger();
            QCOMPARE(w->ModalResult(), int(mrOk));
            QCOMPARE(s.GetSeriMiadHareketleri(h).size(), 12);
        }
        // The total of 12 would also hold if all packs had one date. Counting those of January
        // 2030 shows that the row of 5 kept its own date, and that the second round did not double
        // it.
        int ocak = 0;
        for (const auto &d : s.GetSeriMiadHareketleri(h))
            ocak += d->MiadTarihi.date() == QDate(2030, 1, 31) ? 1 : 0;
        QCOMPARE(ocak, 5);
    }

    void bulkExpiryRefusals_data()
    {
        QTest::addColumn<QList<double>>("miktarlar");
        QTest::addColumn<QString>("mesaj");
        // 10 + 3 = 13 is one more than the 12 the line allows, though the first row alone would
        // fit.
        QTest::newRow("over the amount") << QList<double>{10, 3}
                                         << "Girilen miad adedi, oluşturulacak miad adedinden fazla!\r\nLütfen kontrol ediniz!";
        // The sum of -2 and 5 is 3, well within 12, so this set can be refused for its sign alone.
        // In the same way 1.5 is refused for its fraction.
        QTest::newRow("negative") << QList<double>{-2, 5} << "Miad adedi sıfır veya daha büyük bir tam sayı olmalıdır!";
        QTest::newRow("fraction") << QList<double>{1.5} << "Miad adedi sıfır veya daha büyük bir tam sayı olmalıdır!";
    }
    void bulkExpiryRefusals()
    {
        QFETCH(QList<double>, miktarlar);
        QFETCH(QString, mesaj);
        const int stok = urun(10);
        THizliStokGirisiService s;
        const QString h = satir(s, stok);
        QList<TopluMiadGirisi::TMiadListItem> rows;
        for (double m : miktarlar)
            rows << TopluMiadGirisi::TMiadListItem{at(2030, 1, 31), m};
        try {
            TopluMiadGirisi::Aktar(s, h, sftHizliStokGirisi, rows);
            QFAIL("not refused");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mesaj);
        }
        // A refusal is all or nothing: in the 10 and 3 case not even the first row, which fits by
        // itself, is entered.
        QCOMPARE(s.GetSeriMiadHareketleri(h).size(), 0);
        // A row left at 0 adds nothing.
        TopluMiadGirisi::Aktar(s, h, sftHizliStokGirisi, {TopluMiadGirisi::TMiadListItem{at(2030, 1, 31), 0}});
        QCOMPARE(s.GetSeriMiadHareketleri(h).size(), 0);
    }

    // Two expired packs of one product share one wastage line; a pack no
    // longer in stock and one not expired stay out.
    void expiredPacksToWastage()
    {
        const int stok = urun(20);
        // Counted back from today, so the packs are expired on whatever day the test runs.
        const QDateTime gecmis = QDateTime(QDate::currentDate().addDays(-10), QTime(0, 0));
        const int s1 = seri(stok, QStringLiteral("E-1"), gecmis);
        const int s2 = seri(stok, QStringLiteral("E-2"), gecmis);
        seri(stok, QStringLiteral("E-3"), QDateTime(QDate::currentDate().addYears(1), QTime(0, 0)));
        seri(stok, QStringLiteral("E-4"), gecmis, 2);
        TZayiatService zs;
        auto w = TFRepoForm::CreateAndSetupForm<TFMiadiDolanlar>(
            nullptr, {QStringLiteral("InitialTarih"), QDateTime::currentDateTime(), QStringLiteral("zayiatServicePointer"),
                      QVariant::fromValue(quintptr(&zs))});
        QVERIFY(showActive(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Miadı Dolanlar Listesi"));
        // The list covers the whole database, so the 2 also relies on earlier tests leaving no
        // expired pack in stock.
        QCOMPARE(w->Liste()->rowCount(), 2);
        QCOMPARE(w->Liste()->Column(4).Caption, QStringLiteral("Fiyatı"));
        TRecordedInteraction recorded;
        // First pressed with nothing selected: the window warns and transfers nothing. The
        // recorder is in place before the click so that it catches the message.
        w->Button(QStringLiteral("btnSelect"))->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Seçili ürün bulunamadı!")});
        w->btnSelectAllClick();
        // One pack leaves stock elsewhere before "Aktar": it is skipped.
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnSelect"))->trigger();
        QCOMPARE(w->ModalResult(), int(mrOk));
        QCOMPARE(w->FormResult()->GetValue(QStringLiteral("FormResult")).toInt(), 1);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 8"), {stok})
                     .toInt(),
                 1);
        // Two packs of one unit each add up to a quantity of 2 on the single line counted above.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 8"), {stok})
                     .toDouble(),
                 2.0);
        // Both packs went from status 1 to 2, the status that kept E-4 off the list, so they would
        // not be offered again.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE ID IN ($1, $2) AND SON_DURUMU = 2"),
                           {s1, s2})
                     .toInt(),
                 2);
    }

    // A transfer that fails keeps nothing in the wastage service for its next save.
    void expiredTransferFailureDiscards()
    {
        const int stok = urun(20);
        const QDateTime gecmis = QDateTime(QDate::currentDate().addDays(-3), QTime(0, 0));
        const int s1 = seri(stok, QStringLiteral("X-1"), gecmis);
        TZayiatService zs;
        zs.GunlukFisiAc(QDateTime::currentDateTime());
        // The day's document can already hold lines stored by an earlier test, so the count is
        // taken now and compared later instead of expecting 0.
        const size_t kayitli = zs.GetStokHareketleri().size();
        auto liste = zs.GetMiadiDolanUrunlerListesi(QDateTime::currentDateTime());
        // The list may offer packs of other tests too; cutting it down to this test's own pack
        // leaves their stock alone.
        std::erase_if(liste, [s1](const TMiadiDolanUrun &m) { return m.SeriMiadId != s1; });
        QCOMPARE(liste.size(), size_t(1));
        // The failure is raised by the database when a line is inserted, so it strikes while the
        // transfer is already writing and not in a check beforehand.
        u.d.Exec(QStringLiteral("CREATE OR REPLACE FUNCTION test_hata() RETURNS trigger AS $$ BEGIN "
                                "RAISE EXCEPTION 'enjekte hata'; END $$ LANGUAGE plpgsql"));
        u.d.Exec(QStringLiteral("CREATE TRIGGER trg_test_hata BEFORE INSERT ON STOK_HAREKET FOR EACH ROW "
                                "EXECUTE FUNCTION test_hata()"));
        TRecordedInteraction recorded;
        QVERIFY_THROWS_EXCEPTION(std::exception, zs.MiadiDolanlariAktar(QDateTime::currentDateTime(), liste));
        // Dropped before the checks, because the Save below and later tests write to the same
        // table. The function that stays behind does nothing without its trigger.
        u.d.Exec(QStringLiteral("DROP TRIGGER trg_test_hata ON STOK_HAREKET"));
        QCOMPARE(zs.GetStokHareketleri().size(), kayitli);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = $1"), {s1}).toInt(), 1);
        // The next save of the window's service writes nothing of the failed transfer.
        zs.Save();
        // The one movement left is the entry made by seri; a second would mean that the failed
        // transfer was still waiting in the service.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = $1"), {s1}).toInt(), 1);
    }

    // Kept serials: the texts part their fields with the group separator (a
    // serial holding "-" survives), clearing needs the right and its question.
    void deletedSerials()
    {
        const int stok = urun(10);
        TSeriMiadYedekService ys;
        // The product is looked up through the service's own object manager, the one the kept row
        // is stored with. This happens before the window opens, so its list finds the row.
        ys.AddUpdateSeriMiadYedek(ys.ObjectManager().Find<TStok>(stok), nullptr, QDateTime::currentDateTime(),
                                  QStringLiteral("8691000000099"), QStringLiteral("AB-12"), QStringLiteral("L7"),
                                  at(2030, 11, 30), QStringLiteral("ISL1"), false, nullptr);
        auto w = TFRepoForm::CreateAndSetupForm<TFSilinenSeriler>(nullptr);
        QVERIFY(showActive(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Silinen Seriler"));
        QCOMPARE(w->Liste()->rowCount(), 1);
        w->MasterGrid()->setCurrentIndex(w->Liste()->index(0, 5));
        w->btnKarekodKopyalaClick(false);
        // GS1 element order: 01 with the barcode padded to 14 digits, 21 with the serial, 17 with
        // the expiry as year, month and day (301130), 10 with the lot. The serial has no fixed
        // length and needs the separator after it; the expiry has a fixed length and the lot ends
        // the text.
        const QString beklenen = QStringLiteral("0108691000000099") + QStringLiteral("21AB-12") + gunlukfx::GS +
                                 QStringLiteral("17301130") + QStringLiteral("10L7");
        QCOMPARE(QGuiApplication::clipboard()->text(), beklenen);
        TKarekod geri = TKarekod::Tampondan(beklenen);
        QCOMPARE(geri.SeriNo, QStringLiteral("AB-12"));

        fixture::SetRights({{TSeriMiadYedekService::Bolum() + QStringLiteral(".sil"), false}});
        TRecordedInteraction recorded;
        // Yes is queued although the right is missing, so a row that survives was kept by the
        // right and not by a declined question.
        recorded.Record->Answers.push_back(int(mrYes));
        {
            // The refusal appears in a dialog during the trigger, so the expected dialog is
            // registered first. The block ends its watch before the allowed attempt.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Kullanıcının Kayıt Silme Yetkisi Yok!"));
            w->Button(QStringLiteral("btnSerileriTemizle"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_YEDEK")).toInt(), 1);
        fixture::SetRights({{TSeriMiadYedekService::Bolum() + QStringLiteral(".sil"), true}});
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnSerileriTemizle"))->trigger();
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_YEDEK")).toInt(), 0);
        QCOMPARE(w->Liste()->rowCount(), 0);
    }
};

// The class with Q_OBJECT stands in a source file, so its generated code is included right after
// this line.
QTEST_MAIN(TestMiadPencereleri)
#include "tst_miadpencereleri.moc"
