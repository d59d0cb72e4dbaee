// The account windows on a real database: the ledger's payment mode whose
// payments close the selected invoices, an issued invoice's collection that
// is booked only when saved, a document's row that keeps its amounts, the
// card-collection dialog's arithmetic, the due dates spread over months and
// the monthly view's totals.

#include "platform/orm/Connection.h"
#include "tests/report/GonderilenTasarim.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/YetkiManager.h"
#include "invoice/FaturaIslemleri.h"
#include "invoice/forms/FCariAylik.h"
#include "invoice/forms/FCariHareketIlaclar.h"
#include "invoice/forms/FFaturaSec.h"
#include "invoice/forms/FOrtalamaVadeOdemePlani.h"
#include "invoice/forms/FCariHareketIslemleri.h"
#include "invoice/forms/FFaturaVadeGirisi.h"
#include "invoice/forms/FKrediKartiTahsilat.h"
#include "tests/harness/RecordingInteraction.h"
#include "db/SeriBilgileriRaporu.h"
#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "ui/FRepoForm.h"
#include "ui/RecordActionLinks.h"
#include <atomic>
#include <QMenu>
#include "ui/GridModel.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/Norvik_InputControlManager.h"
#include <QStyledItemDelegate>
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxDateEdit.h"

#include <QAction>
#include <QBarSeries>
#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

using namespace invoicefx;
using namespace kalmora::test;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// The report preview: what it was handed.
QString g_onizlemeBolumu, g_onizlemeTasarimi, g_onizlemeBasligi;
// Holds a copy taken in showEvent, so a test can read the data after the preview has closed, even
// if the caller's own list no longer exists. The value stays until the next preview, so a test
// that waits on its size must empty it first.
QList<TRaporVeriSeti> g_onizlemeVerisi;
// Keeps the last preview's value between tests. It is read only after the wait for the test's own
// preview has succeeded.
bool g_onizlemeDetaysiz = false;

// Takes the place of the report preview when a test registers it with PencereKaydet under the name
// TFRaporOnizleme. The property names are those the caller sets; MEMBER ties each one straight to
// a field, so a renamed property would leave its field at the default.
class TFSahteOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(QString RaporBaslik MEMBER FBaslik)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FTasarimSor)
    Q_PROPERTY(bool SetNilToDetailData MEMBER FDetaysiz)
public:
    using TFRepoForm::TFRepoForm;

protected:
    // The values are read when the window shows and not in the constructor, because properties can
    // only be set on a form that already exists.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        g_onizlemeBolumu = FBolum;
        g_onizlemeTasarimi = FTasarim;
        g_onizlemeBasligi = FBaslik;
        // The list's address travels as an integer property. The cast checks nothing, so
        // DatasetsPointer must be set before the show, must point to a QList<TRaporVeriSeti>, and
        // that list must still be alive at this moment.
        g_onizlemeVerisi = *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri);
        g_onizlemeDetaysiz = FDetaysiz;
        // The close is queued so that it runs from the event loop, once the show has finished. A
        // caller waiting in a modal loop then gets the result 1 and goes on without a user.
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    QString FBolum, FTasarim, FBaslik;
    quintptr FVeri = 0;
    bool FTasarimSor = false;
    bool FDetaysiz = false;
};

} // namespace

// The tests share one database, opened in initTestCase, and cleanup() closes windows but removes
// no rows. A test that writes rows therefore makes an account with a name of its own and reads
// back only by that account's, an invoice's or a payment's ID.
class tst_CariHareket : public QObject {
    Q_OBJECT
    InvoiceDb d;

    // Opens the ledger with aPairs, a flat list of property names each followed by its value.
    // Execute's result is not used; the window is looked up among the open ones instead. Null
    // means that it did not open or did not become active, so callers check it before use.
    TFCariHareketIslemleri *Ac(const QVariantList &aPairs)
    {
        TFRepoHareket::Execute<TFCariHareketIslemleri>(nullptr, 0, false, true, aPairs, fskNormal);
        auto *f = acikPencere<TFCariHareketIslemleri>();
        if (!f || !showActive(f))
            return nullptr;
        return f;
    }
    // Counts the account's rows in the database itself, so a row that is still being edited in the
    // grid is not included. Not to be mixed up with the form's Hareketler(), which is the ledger's
    // grid model.
    int Hareketler(int aCariId)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = $1"), {aCariId}).toInt();
    }

    // The body of paymentModeClosesTheInvoices(). It is kept out of the private slots because Qt
    // Test runs those as tests of their own, and this one needs the slot's try block around it.
    void paymentMode()
    {
        // While this object lives, the messages of the windows are recorded and can be read
        // through Record->Texts, so a test can prove that none came up.
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("ÖDEME DEPOSU"));
        TFaturaService s(*d.manager);
        const int a = d.Alis(s, cari, 1)->Id();
        // Both purchases go through the same service, and Entity() is the invoice made last. The
        // total has to be read before the next Alis() replaces it.
        const double ta = s.Entity()->Toplam();
        const int b = d.Alis(s, cari, 2)->Id();
        const double tb = s.Entity()->Toplam();
        QVERIFY(ta > 0 && tb > 0);
        // InitialFaturaId names just the first invoice, while FaturaToplami covers both. The
        // amount proposed in the new row has to come from the total handed over, not from that one
        // invoice.
        TFCariHareketIslemleri *f = Ac({QStringLiteral("InitialCariId"), cari->Id(), QStringLiteral("IsFaturaOdeme"), true,
                                        QStringLiteral("InitialFaturaId"), a, QStringLiteral("FaturaToplami"), ta + tb});
        QVERIFY(f);
        QCOMPARE(f->Hareketler()->rowCount(), 0); // no payment yet
        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        try {
            QTest::keyClick(grid, Qt::Key_Insert);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QTRY_VERIFY(f->Hareketler()->IsEditing());
        const int borc = f->Hareketler()->FindColumn(QStringLiteral("Borc"));
        // Read from the row in edit, before the post, so this checks the proposal. The amount that
        // was stored is checked further down with a SELECT.
        QCOMPARE(f->Hareketler()->Value(f->Hareketler()->EditRow(), borc).toDouble(), ta + tb);
        QVERIFY(f->Hareketler()->PostShown());
        QTRY_COMPARE(f->Hareketler()->rowCount(), 1);
        QCOMPARE(sessiz.Record->Texts(QStringLiteral("message")), QStringList());
        // The shared pointer is taken before close(), so the result can still be read if closing
        // destroys the form.
        const std::shared_ptr<TFormResult> sonuc = f->FormResult();
        f->close();
        QCOMPARE(sonuc->Result(), FormResultCode::Ok);
        // The saved payments' IDs come back under the keys "0", "1" and so on. One payment was
        // saved, so only "0" is read.
        const int odeme = sonuc->GetValue(QStringLiteral("0")).toInt();
        QVERIFY(odeme > 0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT BORC FROM CKBHAREKET WHERE ID = $1"), {odeme}), ta + tb);
        // Each invoice is closed with a call of its own, both times with the same payment. The
        // payment is ta + tb, enough for both; the checks ask that each invoice has some payment,
        // not that it is paid to the last kuruş.
        TFaturaService kapama(*d.manager);
        try {
            kapama.EvrakKapama(a, QList<int>{odeme});
            kapama.EvrakKapama(b, QList<int>{odeme});
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QVERIFY(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = $1"), {a}) > 0);
        QVERIFY(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = $1"), {b}) > 0);
    }

    // The text a grid cell shows, as its delegate paints it.
    static QString gosterilen(QAbstractItemView *aGrid, int aRow, int aColumn)
    {
        // initStyleOption is protected, and a subclass may only name it through itself. The
        // pointer to member taken as &TBakis::initStyleOption still has the base class's type, so
        // it can be called on a delegate that is no TBakis, and the virtual call reaches that
        // delegate's own override.
        struct TBakis : QStyledItemDelegate {
            static QString Metin(QAbstractItemDelegate *aDelegate, const QModelIndex &aIndex)
            {
                QStyleOptionViewItem o;
                auto *d = qobject_cast<QStyledItemDelegate *>(aDelegate);
                // A delegate not derived from QStyledItemDelegate has no initStyleOption to ask,
                // so the model's display text is used.
                if (!d)
                    return aIndex.data().toString();
                (d->*(&TBakis::initStyleOption))(&o, aIndex);
                // This is the text after the delegate has had its say, so it can differ from the
                // stored value: a kind held as a number reads as its caption here.
                return o.text;
            }
        };
        const QModelIndex i = aGrid->model()->index(aRow, aColumn);
        return TBakis::Metin(aGrid->itemDelegateForIndex(i), i);
    }

private slots:
    void initTestCase()
    {
        d.OpenShared();
        // This is the state of rights the tests start from. A test that changes the rights must
        // load it again before it ends, as retailDebitNoteRepriced() does.
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
    }
    void cleanupTestCase() { d.CloseShared(); }
    // Qt Test calls this after each test and each data row, also when one stopped halfway. A
    // ledger left open would otherwise still be there when acikPencere() looks for the next test's
    // window.
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFRepoHareket *>(w)) {
                // A test that failed may leave unsaved edits. The flag is cleared before the close
                // so that the form has no changes to ask about.
                form->InputControlManager()->SetModified(false);
                form->close();
            }
        closeShownWindows();
    }

    // The ledger shows its kind and terminal columns by caption, also once a
    // saved row has read the rows again, and choosing an account is no edit.
    void ledgerShowsCaptionsAndChoosingIsNoEdit()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("DEFTER DEPOSU"));
        TFCariHareketIslemleri *f = Ac({QStringLiteral("InitialCariId"), cari->Id()});
        QVERIFY(f);
        kalmora::ui::TGridModel *m = f->Hareketler();
        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        // Waited for and not checked at once, because the new row may open only after pending
        // events have run. PostShown() needs a row in edit.
        QTRY_VERIFY(m->IsEditing());
        const int tip = m->FindColumn(QStringLiteral("FisTipi"));
        const int pos = m->FindColumn(QStringLiteral("BankaPosNo"));
        // The kind goes in as its number. That the cell later shows a caption is the work of the
        // display, which is why gosterilen() is asked and not the model's value.
        QVERIFY(m->setData(m->index(m->EditRow(), tip), int(ckbNakitOdeme), Qt::EditRole));
        QVERIFY(m->setData(m->index(m->EditRow(), m->FindColumn(QStringLiteral("Borc"))), 10.0, Qt::EditRole));
        QVERIFY(m->PostShown());
        QTRY_VERIFY(!m->IsEditing() && m->rowCount() == 1);
        QTRY_COMPARE(gosterilen(grid, 0, tip), EnumCaption(ckbNakitOdeme));
        // The field holds 0 while the cell's text is empty. This check alone would also pass with
        // a "0" on the screen, so the two belong together.
        QCOMPARE(m->Value(0, pos).toInt(), 0);
        QCOMPARE(gosterilen(grid, 0, pos), QString()); // no terminal: no "0"
        QCOMPARE(sessiz.Record->Texts(QStringLiteral("message")), QStringList());

        // Inserting and saving the row may have marked the form as modified. With the flag cleared
        // here, a mark found below can only come from Editing().
        f->InputControlManager()->SetModified(false);
        auto *sbe = f->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeCari"));
        QVERIFY(sbe);
        sbe->InputProperties()->Editing(); // what a pick of the list does
        QVERIFY(!f->InputControlManager()->Modified());
        // ModifiedCaption with an empty title gives the mark alone, so the test does not have to
        // spell out what a modified form's title begins with.
        QVERIFY(!f->windowTitle().startsWith(TFRepoForm::ModifiedCaption(QString(), true).trimmed()));
    }

    // At 1024×768 the account's ledger shows its amounts whole: invoices of
    // 250.000 and more, a payment of 12.345,67 typed into "Borç", the
    // running balance and the dates, never cut to "250…".
    void figuresWholeAt1024()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("BÜYÜK TUTARLI ECZA DEPOSU ANONİM ŞİRKETİ"));
        TFaturaService s(*d.manager);
        d.Alis(s, cari, 2500);
        d.Alis(s, cari, 1234);
        TFCariHareketIslemleri *f = Ac({QStringLiteral("InitialCariId"), cari->Id()});
        QVERIFY(f);
        f->resize(1024, 600);
        // Unchecked before the rows are counted, because this filter decides which of the
        // account's rows the ledger lists.
        Kontrol<QCheckBox>(f, QStringLiteral("chkBorcAlacakEsitOlanlariGosterme"))->setChecked(false);
        kalmora::ui::TGridModel *m = f->Hareketler();
        QTRY_COMPARE(m->rowCount(), 2);
        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        QTRY_VERIFY(m->IsEditing());
        QVERIFY(m->setData(m->index(m->EditRow(), m->FindColumn(QStringLiteral("FisTipi"))), int(ckbNakitOdeme), Qt::EditRole));
        const QModelIndex borc = m->index(m->EditRow(), m->FindColumn(QStringLiteral("Borc")));
        // typeIntoCell() is given the grid but no cell, so the cell must be the current one before
        // the text is typed.
        grid->setCurrentIndex(borc);
        // Typed with a decimal comma as a Turkish user would: "12345,67" has to arrive in the
        // field as the number 12345.67.
        QVERIFY(typeIntoCell(grid, QStringLiteral("12345,67")));
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
        QTRY_COMPARE(m->FieldValue(borc.row(), QStringLiteral("Borc")).toDouble(), 12345.67);
        // Return may have posted the row or only left the cell. The row is posted here just in the
        // second case, and the wait below covers both.
        if (m->IsEditing())
            QVERIFY(m->PostShown());
        QTRY_VERIFY(!m->IsEditing() && m->rowCount() == 3);
        // A layout that needs more room can push the window beyond the size it was given. Without
        // this check a window grown wider would show the amounts whole and the test would prove
        // nothing about 1024 pixels.
        QTRY_COMPARE(f->size(), QSize(1024, 600));
        // A column not marked as a figure column could drop out of the check below, and an empty
        // list of cut cells would then say nothing about it.
        for (const char *alan : {"Borc", "Alacak", "Bakiye"})
            QVERIFY2(m->IsFigureColumn(m->FindColumn(QLatin1String(alan))), alan);
        // Tried again for up to five seconds, because column widths may still change after the
        // reload. If it fails, the message lists the cut cells.
        QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(grid).isEmpty(), qPrintable(elidedFigureCells(grid).join(u'\n')), 5000);
    }

    // Once loaded, the ledger stays still: no statement while nothing
    // happens, and a posted row reloads it once, not again and again (its
    // reload's own refresh used to ask for the next one, for ever).
    void ledgerSettlesAfterItsLoad()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("SAKİN ECZA DEPOSU"));
        TFaturaService s(*d.manager);
        d.Alis(s, cari, 100);
        TFCariHareketIslemleri *f = Ac({QStringLiteral("InitialCariId"), cari->Id()});
        QVERIFY(f);
        Kontrol<QCheckBox>(f, QStringLiteral("chkBorcAlacakEsitOlanlariGosterme"))->setChecked(false);
        kalmora::ui::TGridModel *m = f->Hareketler();
        QTRY_COMPARE(m->rowCount(), 1);
        // Atomic so that statements are counted rightly even if the hook is called from another
        // thread than this one.
        std::atomic<int> komut{0};
        // Counts the program's statements while pending events are worked off. Each call starts
        // again from 0 and removes its hook before it returns, because the hook refers to komut, a
        // local variable of this test.
        const auto sayilanKomutlar = [&] {
            komut = 0;
            const int kanca = kalmora::orm::Connection::AddProgramStatementHook(
                [&](const QString &, const QVariantList &) { ++komut; });
            // A reload that queues the next one shows up over several rounds, not necessarily in
            // the first, so the events are processed 20 times.
            for (int i = 0; i < 20; ++i)
                QCoreApplication::processEvents();
            kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
            return komut.load();
        };
        QCOMPARE(sayilanKomutlar(), 0);

        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        QTRY_VERIFY(m->IsEditing());
        QVERIFY(m->setData(m->index(m->EditRow(), m->FindColumn(QStringLiteral("FisTipi"))), int(ckbNakitOdeme), Qt::EditRole));
        QVERIFY(m->setData(m->index(m->EditRow(), m->FindColumn(QStringLiteral("Borc"))), 40.0, Qt::EditRole));
        QVERIFY(m->PostShown());
        QTRY_VERIFY(!m->IsEditing() && m->rowCount() == 2);
        // The posted row's one reload may still be queued; after it, nothing.
        sayilanKomutlar();
        QCOMPARE(sayilanKomutlar(), 0);
    }

    // Two invoices paid from the ledger: the new row proposes their unpaid
    // total, its id comes back, and closing the invoices with it pays both.
    void paymentModeClosesTheInvoices()
    {
        try {
            paymentMode();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        } catch (...) {
            // An exception not derived from std::exception has no what() to report, so only the
            // fact is recorded.
            QFAIL("other");
        }
    }
    // The invoice list's "Ödeme Yap": the marked invoices' total, the
    // ledger's payment row, and both invoices closed by it.
    void payFromTheInvoiceList()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("LİSTE ÖDEME DEPOSU"));
        TFaturaService s(*d.manager);
        const int a = d.Alis(s, cari, 1)->Id();
        const double ta = s.Entity()->Toplam();
        const int b = d.Alis(s, cari, 3)->Id();
        const double tb = s.Entity()->Toplam();
        // Dated now in the table itself, before the list loads, so that the invoices fall into the
        // period the list opens with; the test sets no period of its own.
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET TARIH = now() WHERE ID IN ($1, $2)"), {a, b});
        TFFaturaSec liste;
        // The properties are set before the form is shown, so they are in place when it opens.
        liste.setProperty("InitialFaturaTipi", 1);
        liste.setProperty("InitialCariID", cari->Id());
        liste.setProperty("IsOdemeSecim", true);
        liste.setProperty("MultiSelect", true);
        QVERIFY(showActive(&liste));
        // The rows are there when this returns: the count below is compared without a wait, and
        // SetMarked() needs rows 0 and 1 to exist.
        liste.LoadBrowseList(true);
        QCOMPARE(liste.BrowseGridModel()->rowCount(), 2);
        liste.BrowseGridModel()->SetMarked(0, true);
        liste.BrowseGridModel()->SetMarked(1, true);
        QCOMPARE(liste.cedSecilenFaturaAdedi->text(), QStringLiteral("2"));
        // The ledger runs modally: once it shows, a payment row is saved and it closes.
        QTimer bekle;
        bool yapildi = false;
        // btnOdemeYapClick() does not return while the ledger is open, so the user's part is
        // played by a timer that fires inside the ledger's own event loop. It does nothing until
        // the window exists and its model is active. yapildi is set before any key is sent,
        // because the work below may process events and let the timer fire again.
        connect(&bekle, &QTimer::timeout, this, [&] {
            auto *ledger = acikPencere<TFCariHareketIslemleri>();
            if (yapildi || !ledger || !ledger->Hareketler()->Active())
                return;
            yapildi = true;
            ledger->MasterGrid()->setFocus();
            QTest::keyClick(ledger->MasterGrid(), Qt::Key_Insert);
            // No QVERIFY here: a failure would only leave the lambda, the ledger would stay open
            // and the test would hang. The window is closed whether or not a row came into edit,
            // and the results are checked after the click has returned.
            if (ledger->Hareketler()->IsEditing())
                ledger->Hareketler()->PostShown();
            ledger->CloseWindow();
        });
        bekle.start(0);
        liste.btnOdemeYapClick();
        bekle.stop();
        // Tells a click that never brought up a ledger apart from a payment that was booked with
        // the wrong amount.
        QVERIFY(yapildi);
        // Kind 2 is the credit note, so its rows are left out and the sum covers the account's
        // other rows, here the payment saved in the ledger.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(BORC) FROM CKBHAREKET WHERE CARI_ID = $1 AND FIS_TIPI <> 2"), {cari->Id()}),
                 ta + tb);
        // DISTINCT counts invoices, not closing entries. Two entries for the same invoice would
        // give 1, so 2 proves that both invoices were reached.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT FATURA_FIS_ID) FROM EVRAK_KAPAMA_HAREKET k JOIN CKBHAREKET h "
                                        "ON h.ID = k.CKB_HAREKET_ID WHERE h.CARI_ID = $1"),
                         {cari->Id()}).toInt(),
                 2);
        QVERIFY(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = $1"), {a}) > 0);
        QVERIFY(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = $1"), {b}) > 0);
    }

    // The payment plan of two invoices: two payments around the average
    // due date adding up to their total, both invoices closed by them.
    void paymentPlan()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("PLAN DEPOSU"));
        TFaturaService s(*d.manager);
        const int a = d.Alis(s, cari, 1)->Id();
        const double ta = s.Entity()->Toplam();
        const int b = d.Alis(s, cari, 2)->Id();
        const double tb = s.Entity()->Toplam();
        // The form is given this list's address and not a copy. The list is declared before the
        // form and is therefore destroyed after it; swapping the two lines would break that.
        QList<int> ids{a, b};
        TFOrtalamaVadeOdemePlani f;
        f.setProperty("SecFaturaIDListPointer", quintptr(&ids));
        QVERIFY(showActive(&f));
        QCOMPARE(f.Vadeler()->rowCount(), 1); // both on the same day
        // One step up raises the number of payments from one to two.
        QTest::keyClick(f.seOdemeAdedi, Qt::Key_Up);
        // The earlier payment falls before the first due date: carried to the next.
        QCOMPARE(f.Odemeler()->rowCount(), 1);
        // Space toggles the box as a user would, and the plan is worked out again at once. With
        // dates before the first due date allowed, the earlier payment keeps its own row and the
        // count becomes 2.
        f.cbOncekiTarihIzinVer->setFocus();
        QTest::keyClick(f.cbOncekiTarihIzinVer, Qt::Key_Space);
        QCOMPARE(f.Odemeler()->rowCount(), 2);
        // The answer must be in place before Aktar() is called, because the question comes up
        // inside that call.
        sessiz.Record->Answers = {mrYes};
        f.Aktar(false);
        QCOMPARE(f.FormResult()->GetValue(QStringLiteral("SomethingsChanged")).toBool(), true);
        const int o1 = f.FormResult()->GetValue(QStringLiteral("0")).toInt();
        const int o2 = f.FormResult()->GetValue(QStringLiteral("1")).toInt();
        QVERIFY(o1 > 0 && o2 > 0);
        // Splitting a total in two can shift the sum by one kuruş: 100,01 halved is 50,005, and
        // two amounts rounded up to 50,01 make 100,02. The limit is a little above 0.01 so that
        // binary rounding of the doubles does not fail the test.
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT sum(BORC) FROM CKBHAREKET WHERE ID IN ($1, $2)"), {o1, o2}) - (ta + tb)) < 0.011);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT FATURA_FIS_ID) FROM EVRAK_KAPAMA_HAREKET WHERE CKB_HAREKET_ID IN ($1, $2)"),
                         {o1, o2}).toInt(),
                 2);
    }

    // An issued invoice's amount opens as a proposed collection: opening
    // (twice) books nothing; saving the row books it once.
    void collectionBookedOnlyWhenSaved()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("TAHSİLAT CARİSİ"));
        // IsFaturaOdeme is not set here, unlike in paymentMode(). The ledger then opens with the
        // proposed row already in edit, while in payment mode it opens empty and waits for Insert.
        const QVariantList pairs{QStringLiteral("InitialCariId"), cari->Id(), QStringLiteral("FaturaToplami"), 75.0,
                                 QStringLiteral("InitialAciklama"), QStringLiteral("Fatura tahsilatı")};
        for (int i = 0; i < 2; ++i) {
            TFCariHareketIslemleri *f = Ac(pairs);
            QVERIFY(f);
            QVERIFY(f->Hareketler()->IsEditing());
            QCOMPARE(Hareketler(cari->Id()), 0);
            // Cancel() drops the proposed row before the close, so nothing is left to save. The
            // old window must also be gone before the next round, or Ac() could find it in place
            // of the new one.
            f->Hareketler()->Cancel();
            f->close();
            closeShownWindows();
        }
        TFCariHareketIslemleri *f = Ac(pairs);
        QVERIFY(f);
        QVERIFY(f->Hareketler()->PostShown());
        QTRY_COMPARE(Hareketler(cari->Id()), 1);
        // A collection is booked on the credit side, ALACAK, whereas the payments to a supplier in
        // the other tests go to BORC.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT ALACAK FROM CKBHAREKET WHERE CARI_ID = $1"), {cari->Id()}), 75.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT FIS_TIPI FROM CKBHAREKET WHERE CARI_ID = $1"), {cari->Id()}).toInt(),
                 int(ckbNakitTahsilat));
    }

    // A purchase invoice's row keeps its amounts; its debit or credit
    // cannot be typed over. The ledger shows the balance kind.
    void documentRowKeepsItsAmounts()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("EKSTRE DEPOSU"));
        TFaturaService s(*d.manager);
        d.Alis(s, cari, 1);
        TFCariHareketIslemleri *f = Ac({QStringLiteral("InitialCariId"), cari->Id()});
        QVERIFY(f);
        Kontrol<QCheckBox>(f, QStringLiteral("chkBorcAlacakEsitOlanlariGosterme"))->setChecked(false);
        QTRY_COMPARE(f->Hareketler()->rowCount(), 1);
        // ReadOnly belongs to the whole column and not to one cell, so the flags read below mean
        // something for this row only once it is the current one.
        f->MasterGrid()->setCurrentIndex(f->Hareketler()->index(0, 1));
        QVERIFY(f->FisliSatir(0));
        QVERIFY(f->Hareketler()->Column(f->Hareketler()->FindColumn(QStringLiteral("Alacak"))).ReadOnly);
        QVERIFY(f->Hareketler()->Column(f->Hareketler()->FindColumn(QStringLiteral("Borc"))).ReadOnly);
        // An unpaid purchase is money owed to the supplier, so the account's balance is on the
        // credit side and the text ends in "Alacak".
        QVERIFY(Kontrol<QLabel>(f, QStringLiteral("lblToplamBakiye"))->text().endsWith(QStringLiteral("Alacak")));
        QVERIFY(Kontrol<QAction>(f, QStringLiteral("btnHareketinFisiniGoster"))->isEnabled());
    }

    // Traced with 1000: 2 % commission is 20, which leaves 980, and 3 days after 10 March is 13
    // March. Four instalments are 250 each, so they are taken from the full amount; from 980 they
    // would be 245.
    void cardCollectionDialog()
    {
        TFKrediKartiTahsilat dlg;
        dlg.setProperty("Tutar", 1000.0);
        dlg.setProperty("KomisyonOrani", 2.0);
        dlg.setProperty("HesabaGecmeGunSayisi", 3);
        dlg.setProperty("IslemTarihi", at(2026, 3, 10, 9));
        QVERIFY(showActive(&dlg));
        QCOMPARE(dlg.cedIslemTutari->Value().toDouble(), 980.0);
        QCOMPARE(dlg.deVadeTarihi->Date(), QDate(2026, 3, 13));
        // The three steps lead from 1 to 4 instalments. Keys are used instead of setValue(), so
        // the field's own handling is tested too.
        QTest::keyClick(dlg.sedTaksitSayisi, Qt::Key_Up);
        QTest::keyClick(dlg.sedTaksitSayisi, Qt::Key_Up);
        QTest::keyClick(dlg.sedTaksitSayisi, Qt::Key_Up);
        QCOMPARE(dlg.sedTaksitSayisi->value(), 4);
        QCOMPARE(dlg.cedTaksitTutari->Value().toDouble(), 250.0);
        dlg.btnOKClick();
        QCOMPARE(dlg.FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(dlg.FormResult()->GetValue(QStringLiteral("TaksitSayisi")).toInt(), 4);
        // Still 13 March with four instalments: the due date depends on the days until the money
        // arrives, not on the number of instalments.
        QCOMPARE(dlg.FormResult()->GetValue(QStringLiteral("VadeTarihi")).toDateTime().date(), QDate(2026, 3, 13));
    }

    // 3 monthly due dates over the invoice's total: they add up to it.
    void dueDatesOverThreeMonths()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("VADE DEPOSU"));
        TFaturaService s(*d.manager);
        d.Alis(s, cari, 1);
        const double toplam = s.Entity()->Toplam();
        TFFaturaVadeGirisi f;
        // The form works on this very service through its address, so the due dates made in the
        // window are what s.Save() stores below. The service is declared first and so outlives the
        // form.
        f.setProperty("FaturaServicePointer", quintptr(&s));
        QVERIFY(showActive(&f));
        // btnOtoVadeClick() waits in a modal dialog, so the input is queued before the call and
        // runs inside the dialog's event loop. Started after the call, it would never be reached.
        QTimer::singleShot(0, this, [] {
            QWidget *dlg = QApplication::activeModalWidget();
            QVERIFY(dlg);
            auto *adet = dlg->findChild<QSpinBox *>(QStringLiteral("sedVadeSayisi"));
            adet->setFocus();
            // The old number is selected so that the typed digit replaces it; added to a 1, for
            // example, the 3 could make 13.
            adet->selectAll();
            QTest::keyClicks(adet, QStringLiteral("3"));
            // Space presses the button, which ends the dialog and lets btnOtoVadeClick() return.
            QTest::keyClick(dlg->findChild<QWidget *>(QStringLiteral("btnTamam")), Qt::Key_Space);
        });
        f.btnOtoVadeClick();
        QCOMPARE(f.Vadeler()->rowCount(), 3);
        double sum = 0;
        for (int r = 0; r < 3; ++r)
            sum += f.Vadeler()->FieldValue(r, QStringLiteral("Tutar")).toDouble();
        // Three equal amounts in whole kuruş often miss the total: 3 × 33,33 is 99,99 and not 100.
        // The comparison fails if that rest is lost. Both sides are rounded because adding doubles
        // can leave a tiny remainder.
        QCOMPARE(Tools::RoundDecimal(sum, 2), Tools::RoundDecimal(toplam, 2));
        // The third date is two months after the invoice's date, so with monthly steps the first
        // falls on that date itself. addMonths() goes back to the month's last day where the day
        // does not exist, as from 31 December to the end of February.
        QCOMPARE(f.Vadeler()->FieldValue(2, QStringLiteral("Tarih")).toDateTime().date(),
                 s.Entity()->Tarih().date().addMonths(2));
        s.Save();
        // PostgreSQL's round() with a number of decimals takes numeric and not double precision,
        // hence the cast.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT round(sum(TUTAR)::numeric, 2) FROM FATURA_VADE WHERE FATURA_FIS_ID = $1"),
                        {s.Entity()->Id()}),
                 Tools::RoundDecimal(toplam, 2));
    }

    // A retail sale on a debit note repriced at today's prices: refused
    // without the ledger's edit right; with it the sale's total and the
    // debit note both take the new total.
    void retailDebitNoteRepriced()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("PERAKENDE BORÇLU"));
        const int stok = d.UrunEkle();
        // Valid since 2020, so it is in force on the sale's date. The price of 120 is added only
        // after the sale has been saved, and is then today's price.
        d.Fiyat(stok, int(sfytSatis), at(2020, 1, 1), 100);
        TFaturaService s(*d.manager);
        s.New(sftPerakendeSatis, false);
        s.Entity()->SetCari(cari);
        s.Entity()->SetNo(QStringLiteral("PS-1"));
        s.Entity()->SetTarih(at(2026, 3, 1, 10));
        TStokHareketiDto h = InvoiceDb::Satir(sftPerakendeSatis, stok, 2, 100);
        // With the price set by hand and EczaciKari at 0, price times quantity decides the line's
        // amount. The same 2 pieces at 120 give the 240 expected below.
        h.Fiyat = 100;
        h.EczaciKari = 0;
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // The order matters: the lines first, then the document's total, then the debit note,
        // which is given that total as a plain number. Calculated afterwards, the note would be
        // booked with an amount that does not match the sale.
        s.FisiHesapla(false);
        s.AddUpdateBorcDekontu(s.Entity()->Toplam(), false);
        s.Save();
        const int fisId = s.Entity()->Id();
        // The amount before repricing, kept to prove that the refused update left the debit note
        // as it was.
        const double eski = s.Entity()->Toplam();
        const int ckb = d.Value(QStringLiteral("SELECT ID FROM CKBHAREKET WHERE STOK_FIS_ID = $1 AND FIS_TIPI = 1"), {fisId}).toInt();
        QVERIFY(ckb > 0);
        d.Fiyat(stok, int(sfytSatis), QDateTime::currentDateTime().addDays(-1), 120);

        TFCariHareketIlaclar f;
        // These four share one type, a name with an int, as the braced list requires. The
        // document's number is text and is therefore set on its own below.
        for (const auto &[k, v] : {std::pair{"InitialFisId", fisId}, std::pair{"InitialFisTip", int(sftPerakendeSatis)},
                                   std::pair{"InitialCKBId", ckb}, std::pair{"InitialCKBTipi", int(ckbBorcDekontu)}})
            f.setProperty(k, v);
        f.setProperty("InitialFisNo", QStringLiteral("PS-1"));
        QVERIFY(showActive(&f));
        QCOMPARE(f.Satirlar()->rowCount(), 1);
        // 2 pieces at today's price of 120. The new total is worked out on opening, before
        // anything has been saved.
        QCOMPARE(f.YeniToplam, 240.0);
        QVERIFY(f.btnGuncelFiyatlariUygula->isEnabled());

        // Only the edit right is taken away. The other right is granted, so the refusal cannot be
        // put down to it.
        fixture::SetRights({{QStringLiteral("alışlar.carihareketişlemleri.düzelt"), false},
                            {QStringLiteral("alışlar.carihareketişlemleri.günceltarih"), true}});
        bool reddedildi = false;
        // The update is called directly, so the refusal reaches the test as an exception. It gets
        // a service of its own, which keeps the failed attempt out of s.
        try {
            TFaturaService ayri;
            PerakendeBorcDekontunuGuncelle(ayri, fisId, ckb, QStringLiteral("PS-1"));
        } catch (const Exception &) {
            reddedildi = true;
        }
        // The rights are restored before the check, because a QVERIFY that fails returns at once
        // and the following tests would then run without the edit right.
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        QVERIFY(reddedildi);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT BORC FROM CKBHAREKET WHERE ID = $1"), {ckb}), eski);

        sessiz.Record->Answers = {mrYes};
        try {
            f.btnGuncelFiyatlariUygulaClick();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        QVERIFY(sessiz.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("Borç Dekontu Güncellendi.")));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT BORC FROM CKBHAREKET WHERE ID = $1"), {ckb}), 240.0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {fisId}), 240.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT ACIKLAMA FROM CKBHAREKET WHERE ID = $1"), {ckb}).toString(),
                 QStringLiteral("PS-1 Numaralı Harekete Ait Ilaclar Tutar Güncellemesi"));
        // The sale now carries today's prices, so there is nothing left to apply.
        QVERIFY(!f.btnGuncelFiyatlariUygula->isEnabled());
    }

    // The account has no rows at first, so the first checks fix the look of an empty view: twelve
    // months, a zero total and the balance kind "KAPALI". Then a debit of 300 and a credit of 100
    // in March must leave a debit balance of 200.
    void monthlyView()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("AYLIK CARİ"));
        TFCariAylik f;
        f.setProperty("InitialCariId", cari->Id());
        QVERIFY(showActive(&f));
        QCOMPARE(f.Aylar()->rowCount(), 12);
        QCOMPARE(f.lblBorcToplami->text(), QStringLiteral("0,00 TL"));
        QCOMPARE(f.lblBakiyeTipi->text(), QStringLiteral("KAPALI"));
        // No year is handed to the form, so the rows are booked in the current one to be among the
        // months it shows.
        const int yil = QDate::currentDate().year();
        TCKBHareketService hs(*d.manager);
        for (const auto &[tip, tutar] : {std::pair{ckbBorcDekontu, 300.0}, std::pair{ckbAlacakDekontu, 100.0}}) {
            TCKBHareketiDto r;
            r.Cari = cari;
            r.FisTipi = tip;
            // The movement's side has to agree with the amounts below: a debit note fills only
            // Borc and a credit note only Alacak.
            r.HareketTipi = tip == ckbBorcDekontu ? ckbhBorc : ckbhAlacak;
            r.IslemTarihi = at(yil, 3, 5, 10);
            r.VadeTarihi = r.IslemTarihi;
            r.Borc = tip == ckbBorcDekontu ? tutar : 0;
            r.Alacak = tip == ckbBorcDekontu ? 0 : tutar;
            // The difference is debit minus credit, here 300 and -100, which add up to the 200
            // checked below.
            r.Fark = r.Borc - r.Alacak;
            r.Aciklama = QStringLiteral("Aylık");
            hs.AddUpdateCKBHareket(r);
        }
        // The rows were saved through a service the form knows nothing of, so it is told to
        // calculate again.
        f.Hesapla();
        // The rows count from 0, so row 2 is March.
        QCOMPARE(f.Aylar()->FieldValue(2, QStringLiteral("BakiyeTutar")).toDouble(), 200.0);
        QCOMPARE(f.Aylar()->FieldValue(2, QStringLiteral("BakiyeTipi")).toString(), QStringLiteral("BORÇ"));
        // The same 200 appear in two ways: the month's row has the amount without a sign and its
        // kind in a separate column, while the label below puts a minus before a debit balance.
        QCOMPARE(f.lblBakiyeToplami->text(), QStringLiteral("-200,00 TL"));
        QCOMPARE(f.lblBakiyeTipi->text(), QStringLiteral("BORÇ"));
        QCOMPARE(f.Seriler()->count(), 2);
    }

    // At 1024×768 the invoice list's detail panel has its room: the focused
    // invoice's lines show several rows under the list, and its totals
    // ("Borç", "Alacak", "Bakiye" and the rest) are in sight whole.
    void invoiceListDetailsHaveTheirRoomAt1024()
    {
        TRecordedInteraction sessiz;
        TCari *cari = d.Depo(QStringLiteral("DETAY PANELİ DEPOSU"));
        TFaturaService s(*d.manager);
        for (int i = 0; i < 3; ++i)
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET TARIH = now() WHERE ID = $1"), {d.Alis(s, cari, 2500 + i)->Id()});
        TFFaturaSec liste;
        liste.setProperty("InitialFaturaTipi", 1);
        liste.setProperty("InitialCariID", cari->Id());
        liste.resize(1024, 600);
        QVERIFY(showActive(&liste));
        liste.LoadBrowseList(true);
        QCOMPARE(liste.BrowseGridModel()->rowCount(), 3);
        TNorvik_cxGrid *liste1 = liste.BrowseGrid();
        auto *satirlar = liste.findChild<TNorvik_cxGrid *>(QStringLiteral("DetailGrid"));
        QVERIFY(satirlar);
        // visualRect() gives viewport coordinates, so the click goes to the viewport and not to
        // the grid. A real click makes the row the focused one, and the detail grid then loads its
        // lines.
        QTest::mouseClick(liste1->viewport(), Qt::LeftButton, {}, liste1->visualRect(liste.BrowseGridModel()->index(0, 1)).center());
        // The detail grid may have no model until its first load, so the model is tested before
        // its rows are counted.
        QTRY_VERIFY(satirlar->model() && satirlar->model()->rowCount() >= 1);
        // Had the window grown beyond this size, the checks below would measure more room than a
        // 1024 pixel screen offers.
        QTRY_COMPARE(liste.size(), QSize(1024, 600));
        QVERIFY(liste.pnlDetails->isVisible());
        // The height of one line is the measure for both grids, so the limit follows the font and
        // style in use. With lines of 24 pixels, each grid needs at least 96.
        const int satir = satirlar->verticalHeader()->defaultSectionSize();
        QVERIFY2(satirlar->viewport()->height() >= 4 * satir,
                 qPrintable(QStringLiteral("%1 px of lines").arg(satirlar->viewport()->height())));
        QVERIFY2(liste1->viewport()->height() >= 4 * satir, qPrintable(QString::number(liste1->viewport()->height())));
        const QRect pencere = liste.rect();
        for (QLineEdit *alan : {liste.cedBorc, liste.cedAlacak, liste.cedBakiye, liste.cedSecilenFaturaToplami}) {
            // isVisible() is also true for a field pushed beyond the window's edge. Its rectangle
            // is therefore mapped into the window's coordinates and must lie wholly inside.
            const QRect yer(alan->mapTo(&liste, QPoint(0, 0)), alan->size());
            QVERIFY2(alan->isVisible() && pencere.contains(yer), qPrintable(alan->objectName()));
            // On failure the message gives the cut text, the width the totals' panel asks for and
            // the width it got, which shows whether the panel was squeezed.
            QVERIFY2(cutText(alan).isEmpty(), qPrintable(cutText(alan) + QStringLiteral(" (totals at least %1 px wide in %2)")
                                                                  .arg(alan->parentWidget()->minimumSizeHint().width())
                                                                  .arg(alan->parentWidget()->width())));
        }
        QVERIFY2(elidedFigureCells(satirlar).isEmpty(), qPrintable(elidedFigureCells(satirlar).join(u'\n')));
        QVERIFY2(elidedFigureCells(liste1).isEmpty(), qPrintable(elidedFigureCells(liste1).join(u'\n')));
    }

    // The invoice list's "Liste" hands the listed invoices to the preview;
    // "Detay Ekranı" hides and shows the lines; the pop-up offers the main
    // window's account and product actions, the product ones enabled with a
    // line, and publishes the line's product for them.
    void invoiceListPrintDetailsAndActions()
    {
        TRecordedInteraction sessiz;
        // Kept in a local so that it lasts for the whole test: the form opened as TFRaporOnizleme
        // is now the recording one at the top.
        const THookRegistration onizleme = PencereKaydet<TFSahteOnizleme>(QStringLiteral("TFRaporOnizleme"));
        // Declared before the registration and the list form, and so destroyed after both: the
        // provider writes into it, and the form's menu uses the actions it owns.
        QList<std::shared_ptr<QAction>> eylemler;
        const THookRegistration kayit = RecordActionLinks::Provider.Install([&eylemler, this](const QString &aAd) {
            // The shared pointer deletes the action at the end of the test. The parent does not
            // delete it a second time, because a QObject removes itself from its parent when
            // destroyed.
            auto a = std::make_shared<QAction>(aAd, this);
            a->setObjectName(aAd);
            eylemler << a;
            return a.get();
        });
        TCari *cari = d.Depo(QStringLiteral("LİSTE BASKI DEPOSU"));
        TFaturaService s(*d.manager);
        const int a = d.Alis(s, cari, 2)->Id();
        const QString urunAdi = s.GetStokHareketleri().front()->UrunAdi;
        const int stokId = s.GetStokHareketleri().front()->StokId;
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET TARIH = now() WHERE ID = $1"), {a});
        TFFaturaSec liste;
        liste.setProperty("InitialFaturaTipi", 1);
        liste.setProperty("InitialCariID", cari->Id());
        QVERIFY(showActive(&liste));
        liste.LoadBrowseList(true);
        QCOMPARE(liste.BrowseGridModel()->rowCount(), 1);

        QVERIFY(liste.btnPrint()->isVisible());
        QVERIFY(liste.btnPrint()->isEnabled());
        liste.btnPrint()->trigger();
        // The preview records all its values in one showEvent, so once the section's name is
        // right, the title, design and data checked below belong to the same print.
        QTRY_COMPARE(g_onizlemeBolumu, QStringLiteral("TFFaturaSec"));
        QCOMPARE(g_onizlemeTasarimi, QStringLiteral("Varsayılan"));
        QCOMPARE(g_onizlemeBasligi, QStringLiteral("LİSTE BASKI DEPOSU"));
        QCOMPARE(g_onizlemeVerisi.size(), 1);
        QCOMPARE(g_onizlemeVerisi.at(0).Adi, QStringLiteral("Rapor Hareketleri"));
        QCOMPARE(g_onizlemeVerisi.at(0).Satirlar.size(), 1);
        // The shipped list reads the grid's columns, dates and amounts as the grid holds them.
        const QString metin = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsRaporlar/TFFaturaSec.Varsayılan"),
                                                                g_onizlemeVerisi);
        // The expected number and date are taken from the row that was handed over, since they are
        // not fixed in the test.
        const QVariantList fatura = g_onizlemeVerisi.at(0).Satirlar.at(0);
        for (const QString &t : {QStringLiteral("Fatura Listesi"), QStringLiteral("LİSTE BASKI DEPOSU"), fatura.at(1).toString(),
                                 fatura.at(2).toDateTime().toString(QStringLiteral("dd.MM.yyyy"))})
            QVERIFY2(metin.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + metin));

        QVERIFY(liste.pnlDetails->isVisible());
        liste.btnDetails->trigger();
        QVERIFY(!liste.pnlDetails->isVisible());
        liste.btnDetails->trigger();
        QVERIFY(liste.pnlDetails->isVisible());

        // The provider above names each action after the name it was asked for, so this list shows
        // which ones the pop-up holds and in what order. Separators are left out, as they would
        // shift the positions compared below.
        QStringList adlar;
        for (QAction *x : liste.popOzel()->actions())
            if (!x->isSeparator())
                adlar << x->objectName();
        QCOMPARE(adlar.mid(0, 4), (QStringList{"btnDetails", "actCariKart", "actCariOdeme", "actCariAylik"}));
        // Counts the form's own entries as well as the linked ones, so adding an entry to the
        // pop-up means changing this number.
        QCOMPARE(adlar.size(), 16);
        QVERIFY(!adlar.contains(QStringLiteral("actStokSiparisVer")));
        // The signal is raised by hand, so its handlers run without opening the menu, which would
        // wait for a user. The enabled state and the published IDs are checked only after it.
        QMetaObject::invokeMethod(liste.popOzel(), "aboutToShow");
        QAction *kart = nullptr;
        for (QAction *x : liste.popOzel()->actions())
            if (x->objectName() == QLatin1String("actStokKart"))
                kart = x;
        QVERIFY(kart);
        QVERIFY(kart->isEnabled());
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(stokId));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokAdi")), urunAdi);
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveCariID")), QString::number(cari->Id()));
    }


    // The ledger's print: the default design prints the products behind the
    // card's debit notes of the period when the user wants them, and none
    // otherwise (a credit note's products and those outside the dates never).
    void ledgerPrintProductLines_data()
    {
        // Each row runs ledgerPrintProductLines() once, with detay deciding how the question about
        // the products is answered.
        QTest::addColumn<bool>("detay");
        QTest::newRow("with the products") << true;
        QTest::newRow("without") << false;
    }
    void ledgerPrintProductLines()
    {
        QFETCH(bool, detay);
        const THookRegistration onizleme = PencereKaydet<TFSahteOnizleme>(QStringLiteral("TFRaporOnizleme"));
        // detay becomes part of the name, so the two runs use different accounts and the second
        // does not list the first one's documents.
        TCari *cari = d.Depo(QStringLiteral("BASKI CARİSİ %1").arg(detay));
        const QDateTime bugun = QDateTime::currentDateTime();
        // Writes a retail sale with one product line at 12.5 and the ledger row that belongs to
        // it. Kind 1 puts 25 on the debit side and kind 2 on the credit side; FARK is debit minus
        // credit, so 25 or -25.
        const auto belge = [&](int aCkbTipi, const QDateTime &aTarih, const QString &aUrun, double aMiktar) {
            const int fis = d.Fis(sftPerakendeSatis, aTarih, cari->Id());
            d.Hareket(fis, d.UrunEkle(aUrun), sftPerakendeSatis, 2, aMiktar, aTarih, false, 0, 12.5);
            d.w->insert(QStringLiteral("CKBHAREKET"),
                        {{"ID", ++d.nextId}, {"CARI_ID", cari->Id()}, {"STOK_FIS_ID", fis}, {"BORC", aCkbTipi == 1 ? 25.0 : 0.0},
                         {"ALACAK", aCkbTipi == 1 ? 0.0 : 25.0}, {"FARK", aCkbTipi == 1 ? 25.0 : -25.0}, {"TUTAR", 25.0},
                         {"ISLEM_TARIHI", aTarih}, {"FIS_TIPI", aCkbTipi}, {"HAREKET_TIPI", aCkbTipi}, {"ROW_VERSION", 1}});
        };
        // Of the three documents, only this one is a debit note inside the period, so its product
        // alone may be printed. The quotes in the name must come through the query and the report
        // unchanged.
        belge(1, bugun, QStringLiteral("BORÇ İLACI 'A'"), 2);
        belge(2, bugun, QStringLiteral("ALACAK İLACI"), 1);
        belge(1, bugun.addYears(-2), QStringLiteral("ESKİ İLAÇ"), 1);

        TFCariHareketIslemleri *f = Ac({QStringLiteral("InitialCariId"), cari->Id()});
        QVERIFY(f);
        TRecordedInteraction kayit;
        kayit.Record->Answers.push_back(int(detay ? mrYes : mrNo));
        // The list survives from an earlier print. Left filled, it could satisfy the wait below
        // with the previous run's two datasets before this preview has opened.
        g_onizlemeVerisi.clear();
        f->btnPrintClick();
        QTRY_COMPARE(g_onizlemeVerisi.size(), 2);
        // The record joins the dialog's title and its text with a bar. The comparison also proves
        // that this was the only question asked.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Listede ilaç detayı görünsün mü?")});
        QCOMPARE(g_onizlemeBasligi.endsWith(QStringLiteral(" Carisine Ait Hareket Listesi ")), true);
        QCOMPARE(g_onizlemeVerisi.at(1).Adi, QStringLiteral("Hareket İlaçları"));
        // The flag is the reverse of the answer: it is set when the user wants no products.
        QCOMPARE(g_onizlemeDetaysiz, !detay);
        // The section's customer form reads the same datasets.
        const QString form = reporttest::gonderilenTasarimMetni(
            QStringLiteral("mxsDokumler/TFCariHareketIslemleri.Müşteri Bilgi Formu (Varsayılan)"), g_onizlemeVerisi);
        for (const QString &t : {QStringLiteral("Müşteri Bilgi Formu"), QStringLiteral("25,00"), QStringLiteral("Kalan Borç :")})
            QVERIFY2(form.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + form));
        // The second dataset is handed over in both cases and is merely empty after a "no". The
        // test ends here then, because at(0) below needs a row.
        if (!detay) {
            QVERIFY(g_onizlemeVerisi.at(1).Satirlar.isEmpty());
            return;
        }
        QCOMPARE(g_onizlemeVerisi.at(1).Satirlar.size(), 1);
        // Columns 1 to 4 are the product, the quantity, the price and the amount: 2 × 12.5 = 25.
        const QVariantList satir = g_onizlemeVerisi.at(1).Satirlar.at(0);
        QCOMPARE(satir.at(1).toString(), QStringLiteral("BORÇ İLACI 'A'"));
        QCOMPARE(satir.at(2).toDouble(), 2.0);
        QCOMPARE(satir.at(3).toDouble(), 12.5);
        QCOMPARE(satir.at(4).toDouble(), 25.0);
    }

    // An existing row of the plan's upper list is edited by keys: the new
    // amount counts in the average and in the transfer; 0 is refused and
    // the row stays as it was.
    void paymentPlanRowEdited()
    {
        TRecordedInteraction kayit;
        TCari *cari = d.Depo(QStringLiteral("PLAN DÜZELTME DEPOSU"));
        TFaturaService s(*d.manager);
        QList<int> ids{d.Alis(s, cari, 1)->Id()};
        TFOrtalamaVadeOdemePlani f;
        f.setProperty("SecFaturaIDListPointer", quintptr(&ids));
        QVERIFY(showActive(&f));
        QCOMPARE(f.Vadeler()->rowCount(), 1);
        // Types a new amount into the first row the way a user does: F2 opens the editor, the text
        // replaces the old one and Return finishes. It returns false if no editor appears within
        // three seconds, and the caller checks that, because QVERIFY returns without a value and
        // cannot stand in a function that returns bool.
        auto tutarYaz = [&f](const QString &aMetin) {
            f.MasterGrid()->setFocus();
            f.MasterGrid()->setCurrentIndex(f.Vadeler()->index(0, 1));
            QTest::keyClick(f.MasterGrid(), Qt::Key_F2);
            if (!QTest::qWaitFor([&f] { return lineEditor(f.MasterGrid()) != nullptr; }, 3000))
                return false;
            lineEditor(f.MasterGrid())->selectAll();
            QTest::keyClicks(lineEditor(f.MasterGrid()), aMetin);
            QTest::keyClick(f.MasterGrid()->ActiveEditor(), Qt::Key_Return);
            // The row is posted as when the user leaves it.
            if (f.Vadeler()->IsEditing())
                f.Vadeler()->PostShown();
            return true;
        };
        QVERIFY(tutarYaz(QStringLiteral("0")));
        QTRY_VERIFY(kayit.Record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("Tutar Sıfır Olamaz!")));
        // The refused row is still in edit with the 0 in it. Cancel() brings back the former
        // amount, which the next check reads, and leaves the row ready for the second attempt.
        f.Vadeler()->Cancel();
        QVERIFY(f.Vadeler()->Value(0, 1).toDouble() > 0);

        QVERIFY(tutarYaz(QStringLiteral("100")));
        QTRY_VERIFY(!f.Vadeler()->IsEditing());
        QCOMPARE(f.Vadeler()->Value(0, 1).toDouble(), 100.0);
        // The plan has just this one row, so the amount beside the average due date is the row's
        // whole new amount.
        QTRY_VERIFY(f.lblOrtalamaVadeTutar->text().endsWith(QStringLiteral("100,00")));
        kayit.Record->Answers = {mrYes};
        f.Aktar(true);
        const int o = f.FormResult()->GetValue(QStringLiteral("0")).toInt();
        QVERIFY(o > 0);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT BORC FROM CKBHAREKET WHERE ID = $1"), {o}), 100.0);
    }
};

// Creates main() with a QApplication, which the windows need. The include after it brings in the
// moc code of the Q_OBJECT classes declared in this .cpp; without it the program would not link.
QTEST_MAIN(tst_CariHareket)
#include "tst_carihareket.moc"
