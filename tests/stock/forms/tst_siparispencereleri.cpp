// The order windows on a real database, driven by keys: the work list with
// its sales figures, a row of 10 / 6 ordered / 1 free confirmed with F2 for
// a wholesaler (an order line of 6 + 1, the row left with 3), F8's total,
// F4 / Shift+F4, F11, the rule dialog's pages and values, the placed orders
// of a wholesaler with their total and deletion, and the rights checked
// inside every writing action.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "stock/SiparisHareketService.h"
#include "stock/forms/FSiparisHazirlama.h"
#include "stock/forms/FSiparisHazirlamaOtomatik.h"
#include "stock/forms/FVerilenSiparisler.h"
#include "db/SeriBilgileriRaporu.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/WindowRegistry.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "tests/report/GonderilenTasarim.h"

#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>

#include <cmath>

using namespace kalmora::test;

namespace {

// Stands for the report preview: keeps what it was handed and closes.
struct TOnizlemeKaydi {
    QString Bolum, Tasarim, Baslik;
    QList<TRaporVeriSeti> VeriSetleri;
};
TOnizlemeKaydi g_onizleme;

// The MEMBER properties expose the private fields to the meta-object by name, so code that knows
// only the registered class name can fill them. They have to be set before the window is shown,
// since the show event reads them.
class TFSahteOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(QString RaporBaslik MEMBER FBaslik)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    using TFRepoForm::TFRepoForm;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // DatasetsPointer carries the address of the caller's list as a plain integer, so it must
        // point to a live list at this moment. Dereferencing copies the list, which lets the test
        // read the rows after the caller's own list is gone.
        g_onizleme = {FBolum, FTasarim, FBaslik, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri)};
        // Queued so that the result is set from the event loop, after this show event has
        // returned, and not while the window is still being shown.
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    QString FBolum, FTasarim, FBaslik;
    quintptr FVeri = 0;
};

} // namespace

class TestSiparisPencereleri : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    // Ids of the wholesaler and of the two products, filled once in initTestCase and shared by the
    // tests. Only the order tables are emptied between tests; these records and their stock
    // movements stay.
    int depo = 0;
    int a = 0, b = 0;

    // Sets the new, edit and delete rights of the two order windows separately. The view right is
    // granted in either case, so a refusal in a test comes from the writing action and not from
    // opening the window.
    static void haklar(bool aHazirlama, bool aVerilen)
    {
        QList<QPair<QString, bool>> h;
        for (const QString &bolum : {TFSiparisHazirlama::Bolum(), TFVerilenSiparisler::Bolum()}) {
            const bool var = bolum == TFSiparisHazirlama::Bolum() ? aHazirlama : aVerilen;
            for (const char *r : {".yeni", ".düzelt", ".sil"})
                h.push_back({bolum + QString::fromUtf8(r), var});
            h.push_back({bolum + QStringLiteral(".görüntüle"), true});
        }
        fixture::SetRights(h);
    }
    // Writes the row straight into the table, past the window and its services, so it belongs
    // before the window is opened. Ids rise with each call, which is what gives liste() its order.
    // Without aFiyat the price is 10.
    int satir(int aStok, double aHesaplanan, double aVerilen, double aMalFazlasi, double aFiyat = 10)
    {
        const int id = ++u.d.nextId;
        u.d.w->insert(QStringLiteral("TEMP_SIPARIS"), {{"ID", id}, {"ROW_VERSION", 1}, {"STOK_ID", aStok},
                                                       {"HESAPLANAN", aHesaplanan}, {"VERILEN", aVerilen},
                                                       {"MAL_FAZLASI", aMalFazlasi}, {"FIYAT", aFiyat},
                                                       {"BEKLEYEN", 0}, {"ECZACI_KARI", 0}});
        return id;
    }
    QString liste()
    {
        // One "product:calculated/ordered/free/pending" group per row, such as "5:3/0/0/7" for
        // product 5. string_agg gives NULL over no rows, hence the coalesce to an empty text. A
        // NULL in one of the joined columns would make the whole group NULL and drop that row from
        // the text.
        return u.d.Value(QStringLiteral("SELECT coalesce(string_agg(STOK_ID || ':' || HESAPLANAN || '/' || VERILEN || "
                                        "'/' || MAL_FAZLASI || '/' || BEKLEYEN, ' ' ORDER BY ID), '') FROM TEMP_SIPARIS"))
            .toString();
    }
    QString siparisler()
    {
        // Order lines of the test wholesaler as "product:ordered+free", in the order they were
        // written. Lines of another account are filtered out by the join, so an empty text speaks
        // for this wholesaler only.
        return u.d.Value(QStringLiteral("SELECT coalesce(string_agg(h.STOK_ID || ':' || h.VERILEN || '+' || "
                                        "h.MAL_FAZLASI, ' ' ORDER BY h.ID), '') FROM SIPARIS_HAREKET h JOIN SIPARIS s "
                                        "ON s.ID = h.SIPARIS_ID WHERE s.CARI_CARI_ID = ?"),
                         {depo})
            .toString();
    }
    TFSiparisHazirlama *hazirlama()
    {
        // The owning pointer is released because WA_DeleteOnClose makes the window delete itself;
        // keeping both would delete it twice. cleanup() closes what a test leaves open. Null comes
        // back when the window doesn't become active, so callers check it before use.
        auto w = TFRepoForm::CreateAndSetupForm<TFSiparisHazirlama>(nullptr);
        TFSiparisHazirlama *p = w.release();
        p->setAttribute(Qt::WA_DeleteOnClose);
        if (!showActive(p))
            return nullptr;
        return p;
    }
    // Picks the wholesaler in a search edit as a user types it.
    void depoSec(TNorvik_cxSearchButtonEdit *aEdit)
    {
        aEdit->setFocus();
        typeText(aEdit, QStringLiteral("Merkez"));
        // The list opens some time after the typing, so the arrow key has to wait for it. A
        // failing check in this helper returns from the helper alone; the caller carries on with
        // the test already marked as failed.
        QTRY_VERIFY(aEdit->IsListDroppedDown());
        QTest::keyClick(aEdit->ListView(), Qt::Key_Down);
        QTest::keyClick(aEdit->ListView(), Qt::Key_Return);
        QCOMPARE(aEdit->CurrentItemId(), depo);
    }
    // A key typed in the window's grid, the window active again after a dialog.
    static void tus(kalmora::ui::TNorvik_cxGrid *aGrid, Qt::Key aKey, Qt::KeyboardModifiers aMod = {})
    {
        // A closed dialog can leave no window active, and focus is only reported inside the active
        // window. Activation therefore comes before setFocus, and the key is sent once the grid
        // really holds the focus.
        QApplication::setActiveWindow(aGrid->window());
        aGrid->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(aGrid));
        QTest::keyClick(aGrid, aKey, aMod);
    }

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        u.d.Exec(QStringLiteral("INSERT INTO CARIBASE (ID, KOD, DURUM) VALUES (951, 'D951', 'T')"));
        // CARI_ID repeats the ID of the CARIBASE row above: the two rows together make one
        // account. The title begins with the text depoSec() types.
        u.d.Exec(QStringLiteral("INSERT INTO CARI (CARI_ID, HESAP_TIPI, HESAP_UNVANI) VALUES (951, 1, 'Merkez Ecza Deposu')"));
        depo = 951;
        const int g = u.d.Grup(QStringLiteral("İLAÇ"));
        a = u.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("A İLACI"), g);
        b = u.d.Urun(QStringLiteral("8690000000028"), QStringLiteral("B İLACI"), g);
        // Sales of A this month and last month (retail sales, type 2).
        const QDateTime simdi = QDateTime::currentDateTime();
        // Sales are dated from the first of the current month, so they fall into "this month" and
        // "last month" on whatever day the test runs.
        const QDate buAy(simdi.date().year(), simdi.date().month(), 1);
        u.d.Hareket(u.d.Fis(2, QDateTime(buAy, QTime(9, 0))), a, 2, 2, 4, QDateTime(buAy, QTime(9, 0)));
        u.d.Hareket(u.d.Fis(2, QDateTime(buAy.addMonths(-1), QTime(9, 0))), a, 2, 2, 3,
                    QDateTime(buAy.addMonths(-1), QTime(9, 0)));
        // 20 in stock less the 4 and 3 sold leaves the 13 that the windows are expected to show.
        u.Stokla(a, 20);
    }
    void init()
    {
        u.d.Exec(QStringLiteral("DELETE FROM TEMP_SIPARIS"));
        // Lines go before the order headers they point to through SIPARIS_ID.
        u.d.Exec(QStringLiteral("DELETE FROM SIPARIS_HAREKET"));
        u.d.Exec(QStringLiteral("DELETE FROM SIPARIS"));
        // Granted again before each test, because yetkisizYazamaz() takes the rights away and
        // leaves them so.
        haklar(true, true);
    }
    // Runs after a failed test too, so a window left open can't take the focus from the next test.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { u.Close(); }

    // The list, its captions and the figures of the focused product.
    void listeVeSatisRakamlari()
    {
        satir(a, 5, 0, 0);
        satir(b, 2, 0, 0);
        TFSiparisHazirlama *w = hazirlama();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Sipariş Hazırlama"));
        QCOMPARE(w->Satirlar()->rowCount(), 2);
        QCOMPARE(w->Satirlar()->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Ürun Adı"));
        QCOMPARE(w->Button(QStringLiteral("btnSiparisiOnayla"))->text(), QStringLiteral("Siparişi Onayla"));
        QCOMPARE(w->lblMevcut->text(), QStringLiteral("13"));
        QCOMPARE(w->lblBuAy->text(), QStringLiteral("4"));
        QCOMPARE(w->lblGecAy->text(), QStringLiteral("3"));
        // Units sold this year divided by the months begun, rounded to a whole number. In January
        // last month's 3 belong to the old year, so 4 / 1 = 4; in March it is 7 / 3 = 2.33, so 2;
        // in December 7 / 12 = 0.58, so 1.
        QCOMPARE(w->Rakamlar().BuYilOrtalama,
                 std::nearbyint((QDate::currentDate().month() == 1 ? 4.0 : 7.0) / QDate::currentDate().month()));
        // Down moves the focus: B's figures.
        w->MasterGrid()->setFocus();
        tus(w->MasterGrid(), Qt::Key_Down);
        // The figures follow the focused row with a possible delay. Waiting for the product id
        // first keeps the labels below from being read while they still belong to A.
        QTRY_COMPARE(w->RakamlarStokId(), b);
        QCOMPARE(w->lblMevcut->text(), QStringLiteral("0"));
        QCOMPARE(w->lblBuAy->text(), QStringLiteral("0"));
    }

    // A row of 10 / 6 / 1 confirmed with F2 for the wholesaler: an order line
    // of 6 + 1, the row stays with 3 to order and 7 pending; F8 then shows
    // the total of what is still to order.
    void f2SiparisiOnaylarF8Toplam()
    {
        satir(a, 10, 6, 1, 2.5);
        satir(b, 4, 0, 0);
        TFSiparisHazirlama *w = hazirlama();
        QVERIFY(w);
        bool onaylandi = false;
        TDialogAnswers dialogs;
        // The answer is prepared before F2 is pressed, because it has to run while the dialog is
        // open. The flag is set as its last step, so it stays false if a QVERIFY in the answer
        // itself fails.
        dialogs.expect(QStringLiteral("Sipariş Onayla"), QStringLiteral("Hesap Ünvanı"), [&](QWidget *aDialog) {
            QCOMPARE(aDialog->windowTitle(), QStringLiteral("Sipariş Onayla"));
            auto *cari = aDialog->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeCari"));
            QVERIFY(cari);
            depoSec(cari);
            QVERIFY(pressDialogButton(aDialog, QStringLiteral("Onayla")));
            onaylandi = true;
        });
        w->MasterGrid()->setFocus();
        tus(w->MasterGrid(), Qt::Key_F2);
        QTRY_VERIFY(onaylandi);
        QTRY_COMPARE(siparisler(), QStringLiteral("%1:6+1").arg(a));
        // Ordered and free units both count as delivered against the need: 10 - (6 + 1) = 3 still
        // to order, and 0 + 7 = 7 pending. Ordered and free go back to 0. B had nothing ordered,
        // so it gets no order line and keeps its 4.
        QCOMPARE(liste(), QStringLiteral("%1:3/0/0/7 %2:4/0/0/0").arg(a).arg(b));
        QCOMPARE(w->Satirlar()->rowCount(), 2);

        // Shift+F4: ordered := calculated; F8: 3 × 2.5 + 4 × 10.
        tus(w->MasterGrid(), Qt::Key_F4, Qt::ShiftModifier);
        // Read without waiting, so the key must have written to the database by the time it
        // returns. The pending 7 is left alone.
        QCOMPARE(liste(), QStringLiteral("%1:3/3/0/7 %2:4/4/0/0").arg(a).arg(b));
        QString toplam, adet;
        dialogs.expect(QStringLiteral("Verilen Sipariş Toplamı"), QStringLiteral("Toplam :"), [&](QWidget *aDialog) {
            QCOMPARE(aDialog->windowTitle(), QStringLiteral("Verilen Sipariş Toplamı"));
            toplam = aDialog->findChild<QLabel *>(QStringLiteral("lblToplam"))->text();
            adet = aDialog->findChild<QLabel *>(QStringLiteral("lblAdet"))->text();
            QVERIFY(pressDialogButton(aDialog, QStringLiteral("OK")));
        });
        tus(w->MasterGrid(), Qt::Key_F8);
        QTRY_COMPARE(toplam, QStringLiteral("47,50 TL"));
        // Units over both rows, 3 + 4; the pending 7 of A isn't part of it.
        QCOMPARE(adet, QStringLiteral("7"));
        // F4: every ordered quantity back to 0.
        tus(w->MasterGrid(), Qt::Key_F4);
        QCOMPARE(liste(), QStringLiteral("%1:3/0/0/7 %2:4/0/0/0").arg(a).arg(b));
    }

    // Every writing action checks its right inside it: nothing is written without it.
    void yetkisizYazamaz()
    {
        satir(a, 10, 6, 1);
        const QString once = liste();
        TFSiparisHazirlama *w = hazirlama();
        QVERIFY(w);
        // Taken away after the window is open, so the refusal can only come from a check made when
        // the action runs, not from one made at opening.
        haklar(false, false);
        TRecordedInteraction kayit;
        // A question, should one come up, is answered with yes, so that the missing right and not
        // a "no" is what stops the writing.
        kayit.Record->Answers = {mrYes};
        TDialogAnswers hatalar;
        // Expected in the order of the keys below: F11 needs the delete right, F4 the edit right.
        hatalar.expect(QStringLiteral("Hata"), ExceptionMessages::SilYetkisiYok);
        hatalar.expect(QStringLiteral("Hata"), ExceptionMessages::DuzeltYetkisiYok);
        w->MasterGrid()->setFocus();
        tus(w->MasterGrid(), Qt::Key_F11);
        tus(w->MasterGrid(), Qt::Key_F4);
        QVERIFY(hatalar.waitAllAnswered());
        QCOMPARE(liste(), once);
        // The confirmation needs the placed orders' right too.
        QVERIFY_THROWS_EXCEPTION(EYeniYetkisiYok, w->SiparisiOnayla(u.d.manager->Find<TCari>(depo)));
        // A null QString compares equal to the empty text the query gives for no lines.
        QCOMPARE(siparisler(), QString());
        QCOMPARE(liste(), once);
    }

    // A product put in twice (the product action, another workstation): one row.
    void ayniUrunIkinciKezEklenmez()
    {
        satir(a, 1, 0, 0);
        TFSiparisHazirlama *w = hazirlama();
        QVERIFY(w);
        TRecordedInteraction kayit;
        w->UrunEkle(a, true);
        // Recorded messages read "title|text". B, added next, isn't in the list yet and gets its
        // row.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Ürün sipariş kayıtlarında mevcut!")});
        w->UrunEkle(b, true);
        // Counted in the table as well as in the window's model, so a row shown but not stored, or
        // stored but not shown, would be noticed.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM TEMP_SIPARIS")).toInt(), 2);
        QCOMPARE(w->Satirlar()->rowCount(), 2);
    }

    // "Liste" hands the rows to the report preview by class name, as the
    // dataset "Satır Bilgileri" of the work list's design; disabled until the
    // preview registers.
    void yazdirma()
    {
        satir(a, 10, 6, 1, 2.5);
        {
            TFSiparisHazirlama *w = hazirlama();
            QVERIFY(w);
            // Reads as "enabled only if registered", so it also holds when a preview is already
            // registered in the test program.
            QVERIFY(!w->Button(QStringLiteral("btnPrint"))->isEnabled() || TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFRaporOnizleme")));
            w->close();
        }
        THookRegistration onizleme = PencereKaydet<TFSahteOnizleme>(QStringLiteral("TFRaporOnizleme"));
        // A new window is opened after the registration; the one above was opened before it.
        TFSiparisHazirlama *w = hazirlama();
        QVERIFY(w);
        QVERIFY(w->Button(QStringLiteral("btnPrint"))->isEnabled());
        // Emptied so that the wait below can only be satisfied by this trigger.
        g_onizleme = {};
        w->Button(QStringLiteral("btnPrint"))->trigger();
        QTRY_COMPARE(g_onizleme.Bolum, QStringLiteral("TFSiparisHazirlama"));
        QCOMPARE(g_onizleme.Tasarim, QStringLiteral("SiparisHazirlama"));
        QCOMPARE(g_onizleme.VeriSetleri.size(), 1);
        QCOMPARE(g_onizleme.VeriSetleri.constFirst().Adi, QStringLiteral("Satır Bilgileri"));
        QCOMPARE(g_onizleme.VeriSetleri.constFirst().Satirlar.size(), 1);
        QCOMPARE(g_onizleme.VeriSetleri.constFirst().Satirlar.constFirst().value(1).toString(), QStringLiteral("A İLACI"));
        // The shipped design reads the handed-over columns by name.
        const QString metin = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFSiparisHazirlama.SiparisHazirlama"),
                                                                g_onizleme.VeriSetleri);
        QVERIFY2(metin.contains(QStringLiteral("Sipariş Listesi")) && metin.contains(QStringLiteral("A İLACI")), qPrintable(metin));
    }

    // The rule dialog: a rule's page shows its filters; "Vazgeç" goes back,
    // then closes with 2; "Tamam" hands the values back.
    void kuralPenceresi()
    {
        // The dialog stays owned by this pointer and is not set to delete itself on close, so its
        // result can still be read after "Tamam".
        auto w = TFRepoForm::CreateAndSetupForm<TFSiparisHazirlamaOtomatik>(nullptr);
        QVERIFY(showActive(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Otomatik Sipariş Hazırlama"));
        QVERIFY(!w->btnOk->isVisible());
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnCompleteMinimum")), Qt::LeftButton);
        QCOMPARE(w->windowTitle(), QStringLiteral("Ürünleri minimum değere tamamla"));
        // Filling up to the minimum uses neither a start date nor a number of days, so both fields
        // stay hidden; the average rule further down shows them.
        QVERIFY(!w->dedBaslangicTarih->isVisible());
        QVERIFY(!w->sedGun->isVisible());
        QTest::mouseClick(w->btnCancel, Qt::LeftButton);
        QCOMPARE(w->Sayfalar->currentWidget(), w->tsSecenek1);
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("btnAverage")), Qt::LeftButton);
        QVERIFY(w->dedBaslangicTarih->isVisible());
        QVERIFY(w->sedGun->isVisible());
        QTest::mouseClick(w->btnOk, Qt::LeftButton);
        QCOMPARE(w->FormResult()->Result(), 1);
        QCOMPARE(w->FormResult()->GetValue(QStringLiteral("SiparisTipi")).toInt(), 2);
        // Nothing is typed into the field here, so 30 is the value the dialog starts with.
        QCOMPARE(w->FormResult()->GetValue(QStringLiteral("Gun")).toInt(), 30);
        // No product group was picked, and that is handed back as an invalid QVariant, which a
        // caller can tell apart from a group id of 0.
        QVERIFY(!w->FormResult()->GetValue(QStringLiteral("UrunGrubu")).isValid());
    }

    // The placed orders of the chosen wholesaler: F8 totals them, a line's
    // edit is rounded and stored, F11 deletes them after the question.
    void verilenSiparisler()
    {
        satir(a, 10, 6, 1, 2.5);
        // The order is placed through the service, without the confirmation dialog, as only the
        // placed orders' window is under test here.
        TSiparisHareketService(*u.d.manager).SiparisiOnayla(u.d.manager->Find<TCari>(depo), QDateTime::currentDateTime());
        auto owned = TFRepoForm::CreateAndSetupForm<TFVerilenSiparisler>(nullptr);
        TFVerilenSiparisler *w = owned.get();
        QVERIFY(showActive(w));
        depoSec(w->sbeCari);
        QTRY_COMPARE(w->Satirlar()->rowCount(), 1);
        // Still 13: a placed order doesn't change the stock on hand.
        QCOMPARE(w->lblMevcut->text(), QStringLiteral("13"));
        QString toplam;
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Verilen Sipariş Toplamı"), QStringLiteral("Toplam :"), [&](QWidget *aDialog) {
            toplam = aDialog->findChild<QLabel *>(QStringLiteral("lblToplam"))->text();
            QVERIFY(pressDialogButton(aDialog, QStringLiteral("OK")));
        });
        w->MasterGrid()->setFocus();
        tus(w->MasterGrid(), Qt::Key_F8);
        // 6 × 2.5 = 15; the free unit isn't charged, otherwise it would be 17,50.
        QTRY_COMPARE(toplam, QStringLiteral("15,00 TL"));

        w->Satirlar()->Edit(0);
        // Column 2 is the ordered quantity. 4.6 is stored as 5 when the row is posted, and the
        // free 1 stays as it was.
        w->Satirlar()->SetValue(2, 4.6);
        QVERIFY(w->Satirlar()->Post());
        QCOMPARE(siparisler(), QStringLiteral("%1:5+1").arg(a));

        TRecordedInteraction kayit;
        // Must be set before F11, since the deletion asks first and goes ahead on this yes.
        kayit.Record->Answers = {mrYes};
        w->MasterGrid()->setFocus();
        tus(w->MasterGrid(), Qt::Key_F11);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|[ Merkez Ecza Deposu ] carisine ait\r\nTüm sipariş kayıtları "
                                            "silinecektir!\r\rDevam etmek istiyor musunuz?")});
        QCOMPARE(siparisler(), QString());
    }
};

// Creates the application object and runs the private slots in the order they are declared. The
// moc output is included after it because the Q_OBJECT classes are defined in this .cpp and not in
// a header.
QTEST_MAIN(TestSiparisPencereleri)
#include "tst_siparispencereleri.moc"
