// E-document management, headless on the test database against a stand-in
// integrator on 127.0.0.1 over TLS: a marked invoice is sent from a worker
// thread with its own connection, numbered from the register and stored as
// sent (the number the integrator gives back when it is a valid one, the
// reserved one with a message when not); an old invoice is refused by the
// send and by the preview alike; nothing marked says so; the e-mail
// dialog's "Vazgeç" closes the window; "Güncelle" and "XSLT Kaydet" do nothing.
// A purchase return goes the same way under its own lock, numbered from its
// return series and saved again as sent with its amount switch; it is
// previewed like an issued invoice. Every return document written passes
// the UBL 2.1 schema and GİB's schematron (validate.sh). Two invoices too
// old for a day code ask the series dialog one after the other from the
// running batch and get distinct numbers of that series. The row menu opens
// the row's document and a return's purchase invoices; a cancelled sent
// document is drawn grey and struck out.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/RunFolder.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/UblKarsilastirma.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ToolsDates.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/Fatura.h"
#include "data/ParametreService.h"
#include "edoc/EBelgeGonderimi.h"
#include "edoc/EBelgeTools.h"
#include "edoc/UblGoruntu.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "edoc/forms/FEBelgeYonetimi.h"
#include "edoc/forms/FEBelgeSeriNoUret.h"
#include "common/widgets/WidgetInteraction.h"
#include "edoc/forms/FResmiFatura.h"
#include "edoc/forms/FUblShow.h"
#include "invoice/forms/FFaturaOwnerIade.h"
#include "ui/Norvik_cxPopupMenu.h"
#include "invoice/FaturaService.h"
#include "prescription/EFaturaMukellefi.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QDialog>
#include <QRegularExpression>
#include <atomic>
#include <QDir>
#include <QFileInfo>
#include <QUuid>
#include <QTemporaryDir>

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QContextMenuEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>

using namespace edocfx;
using namespace kalmora::test;
using kalmora::ui::TGridModel;

// Drives the management window as a user would and compares what reached the canned integrator,
// which messages were recorded and what the database holds. The tests share one database, one data
// folder and one TLS server whose SOAP answers are set by path and action. initTestCase saves the
// parameters and points the window's settings at that server. Helpers create the documents, open
// the window and find rows by id. Sending goes on after the click returns, so results are polled
// with a time limit. Order matters for the purchase returns: four tests' rows write XML that a
// later one counts and validates.
class TestEBelgeYonetimi : public QObject {
    Q_OBJECT
    EdocDb d;
    // The application's paths are put here, so the run leaves nothing in a real data folder; the
    // directory goes with the test object. Members die in reverse order, so the server stops
    // before this folder is removed.
    QTemporaryDir FVeri;
    std::unique_ptr<ServerThread> FSunucu;
    // Answers are registered under this path and under namespace plus operation name. The settings
    // source in initTestCase hands the same two values to the window; if they differed, requests
    // would not meet their answers.
    const QString kYol = QStringLiteral("/IntegrationService.asmx");
    const QString kNs = QStringLiteral("http://tempuri.org/");

    CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik)
    {
        return kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik);
    }
    // The number fills both places marked %1, so DPA2026000000123 also gives the UUID
    // U-DPA2026000000123. An empty number gives a successful answer with an empty InvoiceId, which
    // is how the tests express "sent, but no number given back".
    void eArsivCevabi(const QString &aNumara)
    {
        FSunucu->server().setSoapAnswer(
            kYol, kNs + QStringLiteral("SendEArchiveData"),
            cevap(QStringLiteral("SendEArchiveData"),
                  QStringLiteral("<Invoices><InvoiceStateResult><ServiceResult>Successful</ServiceResult><UUID>U-%1</UUID>"
                                 "<InvoiceId>%1</InvoiceId></InvoiceStateResult></Invoices>"
                                 "<ServiceResult>Successful</ServiceResult>")
                      .arg(aNumara)));
    }
    // Saves an unsent e-archive invoice for the fixture's patient and returns its RESMI_FATURA id.
    // The parameters are loaded from the database on each call, so an invoice made after a test
    // has saved a changed parameter is built with the changed one.
    int earsivFaturasi(const QDateTime &aTarih)
    {
        auto o = d.Yeni(std::shared_ptr<TProgramParametreleri>(TProgramParametreleriService().LoadParametre()));
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(aTarih);
        o.s->Entity()->SetEBelgeTipi(ebtEArsiv);
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("2x59@10")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        return o.s->Entity()->Id();
    }
    // A purchase return of one line to a wholesaler, after a purchase that
    // brought the goods in; with aTutarMudahale its line amount is typed
    // (88.00 with 8.00 VAT) and kept by the document's switch.
    TCari *FDepo = nullptr;
    // Returns the id of the return's STOK_FIS row, which is also the key of its FATURA row through
    // STOK_FIS_ID. The fixture's counter is raised twice per call, once for the purchase and once
    // for the return, so repeated calls do not collide on document numbers.
    int alisIadesi(TEBelgeTipi aTip, bool aTutarMudahale = false)
    {
        TFaturaService s(*d.manager);
        s.SetProgramParametreleri(std::shared_ptr<TProgramParametreleri>(TProgramParametreleriService().LoadParametre()));
        s.SetEczaneParametreleri(std::shared_ptr<TEczaneParametreleri>(TEczaneParametreleriService().LoadParametre()));
        // The wholesaler is created on the first call and reused afterwards. It needs a tax
        // number, tax office, city and district for the written document; the ids 990101 and
        // 990102 are the GRUP rows inserted by initTestCase, so that must have run.
        if (!FDepo) {
            FDepo = d.Depo(QStringLiteral("İADE DEPO A.Ş."));
            d.Exec("UPDATE CARI SET VERGI_NOSU = '9876543210', VERGI_DAIRESI = 'Yenimahalle', SEHIR_ID = 990101, "
                   "ILCE_ID = 990102 WHERE CARI_ID = ?",
                   {FDepo->Id()});
        }
        TFatura *alis = d.Alis(s, FDepo, 3, QStringLiteral("A-%1").arg(++d.n));
        // The return has to name the stock item the purchase brought in, so the id is read back
        // from the purchase's own movement row.
        const int stokId = d.Value(QStringLiteral("SELECT STOK_ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {alis->Id()}).toInt();
        s.New(sftAlisIadeFaturasi, false);
        s.Entity()->SetCari(FDepo);
        s.Entity()->SetNo(QStringLiteral("IR%1").arg(++d.n));
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        s.Entity()->SetEBelgeTipi(aTip);
        s.Entity()->SetEBelgeUUID(QUuid::createUuid().toString(QUuid::WithoutBraces));
        // The purchase invoice that the return refers to, dated 20 days back. It is entered by
        // hand with its own number and is not the purchase saved above, whose number begins with
        // A-.
        s.AddUpdateFaturaOwnerIade(
            TFaturaOwnerIadeDto{{}, 0, QDateTime::currentDateTime().addDays(-20), QStringLiteral("DEP2026000000101"), false});
        // With the switch on, the typed 88 and 8 replace the amounts that Satir filled in. The
        // send test later looks for 88.0 in STOK_FIS.TOPLAM and STOK_HAREKET.TUTAR, which shows
        // that saving the return again did not recalculate it.
        s.TutarMudahaleEdilsin = aTutarMudahale;
        TStokHareketiDto h = EdocDb::Satir(sftAlisIadeFaturasi, stokId, 1, 100);
        if (aTutarMudahale) {
            h.Tutar = 88;
            h.KdvTutari = 8;
        }
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.Save();
        return s.Entity()->Id();
    }
    // Every return document the tests see is kept here for the validator.
    QDir FYazilan{kalmora::test::ownProcessFolder(QStringLiteral(KALMORA_UBL_YAZILAN))};
    // Opening for writing truncates, so two documents stored under one name would leave a single
    // file; callers build the name from their data row. A failed check in here marks the test as
    // failed but returns from this helper alone, and the caller runs on.
    void sakla(const QByteArray &aXml, const QString &aAd)
    {
        QFile f(FYazilan.filePath(aAd + QStringLiteral(".xml")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(aXml), aXml.size());
    }
    // The document a send carries (base64 in InvoiceRawData).
    static QByteArray gonderilenBelge(const QByteArray &aGovde)
    {
        // The pattern starts at the element's local name, so it matches with whatever namespace
        // prefix the request uses. White space is allowed inside the text because base64 may be
        // wrapped, and fromBase64 skips it. Without a match the result is empty, which
        // sendsPurchaseReturnBody checks for.
        static const QRegularExpression r(QStringLiteral("InvoiceRawData>([A-Za-z0-9+/=\\s]+)</"));
        const QRegularExpressionMatch m = r.match(QString::fromUtf8(aGovde));
        return m.hasMatch() ? QByteArray::fromBase64(m.captured(1).toLatin1()) : QByteArray();
    }

    // Clicks the tool-bar button of the action, as the user does.
    static void tikla(QWidget *aPencere, QAction *aEylem)
    {
        // widgetForAction gives null for a tool bar that does not hold the action, so the search
        // goes on to the next one. Unlike trigger(), a mouse click needs a button that is really
        // shown and enabled, and both are checked before clicking. A failure here ends this helper
        // and not the calling test.
        for (QToolBar *t : aPencere->findChildren<QToolBar *>())
            if (QWidget *b = t->widgetForAction(aEylem)) {
                QVERIFY(b->isVisible() && b->isEnabled());
                QTest::mouseClick(b, Qt::LeftButton);
                return;
            }
        QFAIL("the action has no tool-bar button");
    }

    // Column 0 of the lists holds the document id. Row numbers change whenever a list is read
    // again, so callers ask for the row each time instead of keeping it. The answer -1 means the
    // document is not in the list, which the tests use both to wait for loading and to prove that
    // a sent document has left.
    int satiri(TGridModel *m, int aId)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, 0).toInt() == aId)
                return r;
        return -1;
    }
    // The window deletes itself when closed, so callers keep it in a QPointer. Whatever the window
    // asks or shows while opening happens from show() on, so recorders and dialog answers have to
    // be in place before this is called.
    TFEBelgeYonetimi *Ac()
    {
        auto *f = new TFEBelgeYonetimi;
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->show();
        return f;
    }

private Q_SLOTS:
    // The database is opened before any row or parameter is written, and the server exists before
    // the settings source can be asked for its address. Everything saved here is shared by all the
    // tests below, so a test that changes a parameter puts it back through a scope guard.
    void initTestCase()
    {
        installDialogGuard();
        QVERIFY(InitApplicationPaths(FVeri.path()));
        d.OpenEdoc();
        // City and district for both sides of the documents: the patient gets these ids just
        // below, and the wholesaler gets them in alisIadesi.
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990101}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "IL"}, {"KOD", "06"},
                                             {"ACIKLAMA", "Ankara"}});
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990102}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "ILCE"}, {"KOD", "0601"},
                                             {"ACIKLAMA", "Keçiören"}});
        d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = '10000000146', SEHIR_ID = 990101, ILCE_ID = 990102 WHERE CARI_ID = ?",
               {d.hastaId});
        // Files of an earlier run would be validated and counted too, and
        // writtenDocumentsPassTheValidator expects exactly four.
        QVERIFY(FYazilan.removeRecursively() || !FYazilan.exists());
        QVERIFY(FYazilan.mkpath(QStringLiteral(".")));
        FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        TProgramParametreleriService ps;
        std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        // Each kind of document has its own series, so the first three letters of a number tell
        // which one was chosen. A return sent as e-archive is expected under ARS and one sent as
        // e-invoice under EFT, while a patient's previewed e-archive invoice uses ASH.
        p->EArsivBasSeri = QStringLiteral("ARS");
        p->EArsivSahisBasSeri = QStringLiteral("ASH");
        p->EFaturaBasSeri = QStringLiteral("EFT");
        p->EFaturaSahisBasSeri = QStringLiteral("EFS");
        p->SgkBasSeri = QStringLiteral("SGK");
        p->GkkBasSeri = QStringLiteral("GKK");
        ps.SaveParametre(*p);
        TEczaneParametreleriService es;
        std::unique_ptr<TEczaneParametreleri> e = es.LoadParametre();
        e->EMail = QStringLiteral("eczane@ornek.com.tr");
        e->EczaneAdi = QStringLiteral("Örnek Eczanesi");
        e->EczaciAdi = QStringLiteral("Mehmet");
        e->EczaciSoyadi = QStringLiteral("Demir");
        e->VerNosu = QStringLiteral("1234567890");
        e->VerDairesi = QStringLiteral("Kavaklıdere");
        e->Adres1 = QStringLiteral("Atatürk Cad. No:5");
        e->Ilce = QStringLiteral("Çankaya");
        e->Il = QStringLiteral("Ankara");
        e->PostaKodu = QStringLiteral("06690");
        e->Telefon1 = QStringLiteral("0312 000 00 00");
        e->EID = QStringLiteral("06123456");
        es.SaveParametre(*e);
        // TAppManager keeps its own loaded copy of the parameters, so saving them is not enough;
        // without this call the window would work with the values from before the saves.
        TAppManager::GetInstance().ParametreleriYukle();
        // The login answer is the same for every test and is registered once. The tests themselves
        // set just the answer of the operation they are about.
        FSunucu->server().setSoapAnswer(kYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                                        cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("BILET")));
        // The window asks this function for its integrator settings instead of reading them from
        // the saved parameters. It runs at the time of the request, so the address is that of the
        // server started above. The time limit of 10000 ms bounds a request that gets no answer.
        EBelgePencereAraclari::AyarKaynagi = [this] {
            TEntegratorAyarlari a;
            a.Tip = efktDigitalPlanet;
            a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
            a.DigitalPlanet.UserName = QStringLiteral("eczaci");
            a.DigitalPlanet.Password = QStringLiteral("Parola1");
            a.DigitalPlanet.Adres = FSunucu->server().url(kYol);
            a.DigitalPlanet.AdAlani = kNs;
            a.DigitalPlanet.ZamanAsimiMs = 10000;
            return a;
        };
    }
    void cleanupTestCase()
    {
        // The function captures this object and its server, while the variable holding it is
        // static and outlives both, so it is emptied here.
        EBelgePencereAraclari::AyarKaynagi = nullptr;
        d.CloseShared();
    }
    // QtTest runs this after every test and every data row, including failed ones. A window left
    // open would otherwise still be there when the next test looks for its own.
    void cleanup() { closeShownWindows(); }

    // The answer decides which number is stored. DPA2026000000123 divides into the series DPA2026
    // and the number 123 and replaces the reserved one. DPA-123 cannot be divided, and an empty
    // one offers nothing, so in both cases the reserved number stays.
    void sendsMarkedInvoice_data()
    {
        QTest::addColumn<QString>("donen");
        QTest::addColumn<bool>("donenGecerli");
        QTest::newRow("integrator's number") << QStringLiteral("DPA2026000000123") << true;
        QTest::newRow("a number that does not split") << QStringLiteral("DPA-123") << false;
        QTest::newRow("no number") << QString() << false;
    }
    // Numbered from the register, sent from the worker, stored as sent; read-only after.
    void sendsMarkedInvoice()
    {
        // The engine's errors say what went wrong instead of "unhandled exception".
        try {
            sendsMarkedInvoiceBody();
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.Message()));
        }
    }

private:
    // Declared outside the slots section because QtTest would run a private slot as a test of its
    // own, and this must run inside the try block of its caller.
    void sendsMarkedInvoiceBody()
    {
        QFETCH(QString, donen);
        QFETCH(bool, donenGecerli);
        eArsivCevabi(donen);
        const int id = earsivFaturasi(QDateTime::currentDateTime());
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        // The outer page control has the e-invoice lists at index 0 and the e-archive lists at
        // index 1. Each page is itself a tab widget that starts on its to-send list.
        f->PageControl()->setCurrentIndex(1);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        // The list is filled after the window is shown, so the row is waited for rather than
        // expected at once.
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, id) >= 0, 5000);
        QVERIFY(f->btnGonder()->isEnabled());
        QVERIFY(!f->btnGuncelle()->isEnabled());
        QVERIFY(!f->btnXsltKaydet()->isVisible());
        m->SetMarked(satiri(m, id), true);
        TRecordedInteraction kayit;
        // Answers the confirmation that is asked before a run starts. It is queued ahead of the
        // trigger because the question comes up while the trigger is being handled.
        kayit.Record->Answers = {mrYes};
        f->btnGonder()->trigger();
        // trigger() returns before the invoice has been sent. The flag in the database is polled
        // because it is written after the integrator has answered, so number and messages are
        // ready to be read once it is T.
        QTRY_VERIFY_WITH_TIMEOUT(d.Value(QStringLiteral("SELECT EBELGE_GONDERILDI FROM RESMI_FATURA WHERE ID = $1"), {id}).toString()
                                     == QStringLiteral("T"),
                                 10000);
        const QString seri = d.Value(QStringLiteral("SELECT SERI_NO FROM RESMI_FATURA WHERE ID = $1"), {id}).toString();
        const int no = d.Value(QStringLiteral("SELECT NO FROM RESMI_FATURA WHERE ID = $1"), {id}).toInt();
        const QStringList mesajlar = kayit.Record->Texts(QStringLiteral("message"));
        if (donenGecerli) {
            // The stored form is split: the first seven characters go to SERI_NO and the last nine
            // digits to NO as an integer. From DPA2026000000123 that leaves DPA2026 and 123, the
            // leading zeros being lost.
            QCOMPARE(seri, QStringLiteral("DPA2026"));
            QCOMPARE(no, 123);
            QCOMPARE(mesajlar, QStringList());
        } else {
            QVERIFY2(seri.startsWith(QStringLiteral("ASH")) || seri.startsWith(QStringLiteral("ARS")), qPrintable(seri));
            QVERIFY(no > 0);
            // Getting no number back is silent, whereas a number that cannot be used is reported
            // once, with its text in the message so that the user can look it up.
            if (donen.isEmpty())
                QCOMPARE(mesajlar, QStringList());
            else
                QVERIFY2(mesajlar.size() == 1 && mesajlar.first().contains(donen), qPrintable(mesajlar.join(u'\n')));
        }
        QVERIFY(kayit.Record->Texts(QStringLiteral("notification")).contains(QStringLiteral("Success|Fatura Gönderildi.")));
        // The list is read again: the sent invoice has left it.
        QCOMPARE(satiri(m, id), -1);
        // Nothing is left in the temp folder.
        QCOMPARE(QDir(UblGoruntu::GeciciKlasor()).entryList({QStringLiteral("*.xml")}, QDir::Files), QStringList());
    }

private Q_SLOTS:
    // More than seven days back: refused by the send and by the preview, nothing sent.
    void oldInvoiceRefusedBySendAndPreview()
    {
        // Eight days is the first age past the limit; dateRule shows that seven still passes.
        const int id = earsivFaturasi(QDateTime(QDate::currentDate().addDays(-8), QTime(10, 0)));
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, id) >= 0, 5000);
        TRecordedInteraction kayit;
        // The preview works on the current row and the send on the marked rows, so the row is made
        // current for the first and marked for the second.
        f->Grid(TFEBelgeYonetimi::lEArsivGonderilecek)->setCurrentIndex(m->index(satiri(m, id), 6));
        f->btnOnizleme()->trigger();
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")).size(), 1);
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Uyarı|7 gün öncesine")));
        // Emptied so that the first message found below is the one of the send and not the earlier
        // one of the preview.
        kayit.Record->Entries.clear();
        m->SetMarked(satiri(m, id), true);
        kayit.Record->Answers = {mrYes};
        f->btnGonder()->trigger();
        QVERIFY(kayit.Record->Texts(QStringLiteral("message")).first().startsWith(QStringLiteral("Uyarı|7 gün öncesine")));
        QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_GONDERILDI FROM RESMI_FATURA WHERE ID = $1"), {id}).toString(),
                 QStringLiteral("F"));
        // Nothing marked: the SPACE message, the list read again.
        kayit.Record->Entries.clear();
        // The row is not unmarked by the test. Its mark is gone after the refused send, which is
        // why this click finds nothing selected and needs no queued answer.
        f->btnGonder()->trigger();
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Gönderilecek faturayı SPACE tuşu ile seçmelisiniz.")});
    }

    void sendDisabledOutsideToSendLists()
    {
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        QVERIFY(f->btnGonder()->isEnabled());
        f->PageControl()->setCurrentIndex(1);
        // The current outer page is the inner tab widget, and its index 1 is the list of sent
        // documents.
        qobject_cast<QTabWidget *>(f->PageControl()->currentWidget())->setCurrentIndex(1);
        QCOMPARE(f->GorunenListe(), TFEBelgeYonetimi::lEArsivGonderilen);
        QVERIFY(!f->btnGonder()->isEnabled());
    }

    // An invalid address asked for; "Vazgeç" closes the window.
    void emailDialogCancelCloses()
    {
        // The address is changed in the loaded parameters and not in the database. The guard puts
        // it back however the test ends, because a window opened with an invalid address asks for
        // a new one before it can be used.
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleri();
        const QString eski = e->EMail;
        e->EMail = QStringLiteral("gecersiz");
        const auto geri = qScopeGuard([e, eski] { e->EMail = eski; });
        // The expectation is set before the window is opened, since the question comes up while it
        // is opening.
        TDialogAnswers dialogs;
        dialogs.expectWindow<QDialog>(QStringLiteral("Lütfen geçerli bir e-mail adresi giriniz."),
                                      [](QWidget *w) { pressDialogButton(w, QStringLiteral("Vazgeç")); });
        QPointer<TFEBelgeYonetimi> f = Ac();
        // The window deletes itself on close, so the QPointer turning null is the proof that it
        // has closed.
        QTRY_VERIFY_WITH_TIMEOUT(!f, 10000);
    }

    void dateRule_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<bool>("takip");
        QTest::addColumn<bool>("gider");
        QTest::newRow("7 days") << 7 << false << true;
        QTest::newRow("8 days") << 8 << false << false;
        QTest::newRow("8 days tracked") << 8 << true << true;
        QTest::newRow("today") << 0 << false << true;
    }
    void dateRule()
    {
        QFETCH(int, gun);
        QFETCH(bool, takip);
        QFETCH(bool, gider);
        const QDate bugun(2026, 3, 20);
        // An empty text from TarihKurali means the invoice may go. The age counts in whole days
        // whatever the hour: from 20 March, an invoice of 13 March at 23:00 is 7 days old and
        // passes, while one of 12 March is refused unless series tracking is on.
        QCOMPARE(TEBelgeGonderimi::TarihKurali(QDateTime(bugun.addDays(-gun), QTime(23, 0)), bugun, takip).isEmpty(), gider);
    }

    // Opening without a known registration date asks the installation's
    // query account for the pharmacy's number: a registered answer keeps
    // its date; a failure or an error is shown under "e-Finans Uyarı" and
    // keeps nothing; a known date or an empty tax number asks nothing.
    void registrationDateOnOpening_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("tarihVar");
        QTest::addColumn<QString>("vergiNo");
        QTest::addColumn<int>("sorgu");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<bool>("saklanir");
        QTest::newRow("registered") << "kayitli" << false << "1234567890" << 1 << QStringList() << true;
        QTest::newRow("not registered") << "kayitsiz" << false << "1234567890" << 1 << QStringList() << false;
        QTest::newRow("failed") << "hata" << false << "1234567890" << 1
                                << QStringList{"e-Finans Uyarı|Sorgu hesabı kilitli."} << false;
        QTest::newRow("raises") << "istisna" << false << "1234567890" << 1
                                << QStringList{"e-Finans Uyarı|e-Fatura sorgulama hesabı bu kurulumda tanımlı değil."} << false;
        QTest::newRow("date known") << "kayitli" << true << "1234567890" << 0 << QStringList() << false;
        QTest::newRow("no tax number") << "kayitli" << false << "" << 0
                                       << QStringList{"Uyarı|Eczane tanımları \"TC(e-fatura) / VKN\" alanı boş olamaz."} << false;
    }
    void registrationDateOnOpening()
    {
        QFETCH(QString, durum);
        QFETCH(bool, tarihVar);
        QFETCH(QString, vergiNo);
        QFETCH(int, sorgu);
        QFETCH(QStringList, mesajlar);
        QFETCH(bool, saklanir);
        const QDateTime bilinen(QDate(2019, 1, 2), QTime(9, 0));
        const QDateTime kayit(QDate(2021, 6, 15), QTime(14, 5));
        // Writes the date to the database and then reloads it into TAppManager, so that both
        // copies agree before the window opens. The check at the end of the test reads both again.
        const auto tarihYaz = [](const QDateTime &aTarih) {
            TProgramParametreleriService ps;
            std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
            p->EFaturaTarih = aTarih;
            ps.SaveParametre(*p);
            TAppManager::GetInstance().ProgramParametreleriniYukle();
        };
        tarihYaz(tarihVar ? bilinen : Tools::EmptyDateTime());
        TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleri();
        const QString eskiNo = e->VerNosu;
        e->VerNosu = vergiNo;
        // Restores the tax number in the loaded parameters and clears the date in both copies.
        // Each data row therefore starts from an unknown date, and nothing of this test reaches
        // the following ones.
        const auto geri = qScopeGuard([&] {
            e->VerNosu = eskiNo;
            tarihYaz(Tools::EmptyDateTime());
        });
        int sorulan = 0;
        QString sorulanNo;
        // Takes the place of the query account and counts how often it is asked. "kayitli" answers
        // with a date, "kayitsiz" is a successful answer without a registration, "hata" is an
        // answer that reports failure, and "istisna" throws before there is an answer. The window
        // has to handle the last two alike, by showing the text and keeping no date.
        const THookRegistration kanca = EFaturaMukellefi::SorguHesabi.Install([&](const QString &aVergiNo) {
            ++sorulan;
            sorulanNo = aVergiNo;
            if (durum == QLatin1String("istisna"))
                throw Exception(QStringLiteral("e-Fatura sorgulama hesabı bu kurulumda tanımlı değil."));
            TEFaturaMukellefi m;
            m.Basarili = durum != QLatin1String("hata");
            m.Aciklama = m.Basarili ? QString() : QStringLiteral("Sorgu hesabı kilitli.");
            m.Mevcut = durum == QLatin1String("kayitli");
            m.KayitZamani = m.Mevcut ? kayit : QDateTime();
            return m;
        });
        // Recording starts before the window opens because the registration check reports while it
        // is opening.
        TRecordedInteraction kayitlar;
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        // The check runs before the first lists load.
        QTRY_VERIFY_WITH_TIMEOUT(f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek)->Active(), 10000);
        QCOMPARE(sorulan, sorgu);
        if (sorgu > 0)
            QCOMPARE(sorulanNo, vergiNo);
        QCOMPARE(kayitlar.Record->Texts(QStringLiteral("message")), mesajlar);
        // The date must be right in the loaded parameters and in the database. In the "date known"
        // row it stays 2 January 2019 although the hook would have offered 15 June 2021; where
        // neither flag is set, both copies must still be empty.
        for (const QDateTime &t : {TAppManager::GetInstance().ProgramParametreleri()->EFaturaTarih,
                                   TProgramParametreleriService().LoadParametre()->EFaturaTarih}) {
            if (saklanir || tarihVar)
                QCOMPARE(t, saklanir ? kayit : bilinen);
            else
                QVERIFY2(Tools::IsNullDate(t), qPrintable(t.toString(Qt::ISODate)));
        }
    }

    // A document's message is given while the run goes on: by the time the
    // second document reaches the integrator the first one's refusal has
    // been shown.
    void sendMessagesShownDuringRun()
    {
        const int bir = earsivFaturasi(QDateTime::currentDateTime());
        const int iki = earsivFaturasi(QDateTime::currentDateTime());
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        // Atomic because the responder runs on the server's thread while the test thread polls.
        // gorulen starts at -1, so a second request that never came is told apart from one that
        // found no message.
        std::atomic<int> cagri{0}, gorulen{-1};
        FSunucu->server().setSoapResponder(kYol, kNs + QStringLiteral("SendEArchiveData"), [&](const QByteArray &) {
            if (++cagri == 1)
                return cevap(QStringLiteral("SendEArchiveData"),
                             QStringLiteral("<ServiceResult>Error</ServiceResult>"
                                            "<ServiceResultDescription>Belge reddedildi.</ServiceResultDescription>"));
            // Counts the messages shown up to the moment the second document arrives. The value 1
            // means the first refusal was shown while the run was still going; a run that kept its
            // messages to the end would give 0.
            gorulen = int(kayit.Record->Texts(QStringLiteral("message")).size());
            return cevap(QStringLiteral("SendEArchiveData"),
                         QStringLiteral("<Invoices><InvoiceStateResult><ServiceResult>Successful</ServiceResult>"
                                        "<UUID>U-CANLI</UUID><InvoiceId>DPA2026000000321</InvoiceId></InvoiceStateResult>"
                                        "</Invoices><ServiceResult>Successful</ServiceResult>"));
        });
        // The responder refers to local variables of this test, so it has to be removed before
        // they go. The guard does that on an early return from a failed check as well.
        const auto geri = qScopeGuard(
            [this] { FSunucu->server().removeSoapResponder(kYol, kNs + QStringLiteral("SendEArchiveData")); });
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, bir) >= 0 && satiri(m, iki) >= 0, 5000);
        m->SetMarked(satiri(m, bir), true);
        m->SetMarked(satiri(m, iki), true);
        f->btnGonder()->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(cagri.load(), 2, 10000);
        QCOMPARE(gorulen.load(), 1);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Error|Belge reddedildi.")});
        // One of the two was refused and the other accepted, so the count is 1 whichever of them
        // went first.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID IN ($1, $2) AND EBELGE_GONDERILDI = 'T'"),
                         {bir, iki}),
                 1);
    }

    // "Durum Sorgula" over the sent e-invoices: one question per marked row
    // by its UUID; an answer is stored on its invoice, a refusal shown
    // under "GIB Portal" and nothing stored for that row.
    void sentStateQuery_data()
    {
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<int>("kod");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::newRow("accepted") << "Successful" << "KABUL EDİLDİ" << 1300 << QStringList();
        QTest::newRow("rejected by the receiver") << "Successful" << "RED EDİLDİ" << 9988 << QStringList();
        // Two rows are marked and each is refused, hence the same message twice. The empty state
        // and the code 0 are what the untouched columns read as.
        QTest::newRow("refused by the integrator") << "Error" << "" << 0 << QStringList{"GIB Portal|Belge bulunamadı.", "GIB Portal|Belge bulunamadı."};
    }
    void sentStateQuery()
    {
        QFETCH(QString, sonuc);
        QFETCH(QString, durum);
        QFETCH(int, kod);
        QFETCH(QStringList, mesajlar);
        // Static so that it goes on counting over the data rows. The first row uses U-DURUM-1 and
        // 2 with the numbers EFS2026000000001 and 000000002, the next continues with 3 and 4, and
        // no UUID or number is used twice.
        static int sira = 0;
        QList<int> idler;
        QStringList uuidler;
        for (int i = 0; i < 2; ++i) {
            auto o = d.Yeni(std::shared_ptr<TProgramParametreleri>(TProgramParametreleriService().LoadParametre()));
            o.s->New(rftipSahis, rfktipHepsi);
            o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
            o.s->Entity()->SetTarih(QDateTime::currentDateTime());
            o.s->Entity()->SetEBelgeTipi(ebtEFatura);
            for (TResmiFaturaHareketDto h : satirlar(QStringLiteral("1x10@10")))
                o.s->AddUpdateFaturaHareketi(h);
            o.s->Save();
            const QString uuid = QStringLiteral("U-DURUM-%1").arg(++sira);
            o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("EFS2026%1").arg(sira, 9, 10, QLatin1Char('0')), uuid);
            idler << o.s->Entity()->Id();
            uuidler << uuid;
        }
        QStringList sorulan;
        FSunucu->server().setSoapResponder(kYol, kNs + QStringLiteral("CheckInvoiceState"), [&](const QByteArray &aGovde) {
            const QString govde = QString::fromUtf8(aGovde);
            // Each request adds the UUIDs found in its body. Comparing the result with uuidler
            // then proves three things at once: every marked row was asked about, none was asked
            // about twice, and they were asked in the order of their creation.
            for (const QString &u : std::as_const(uuidler))
                if (govde.contains(u))
                    sorulan << u;
            return cevap(QStringLiteral("CheckInvoiceState"),
                         QStringLiteral("<ServiceResult>%1</ServiceResult><ServiceResultDescription>Belge bulunamadı."
                                        "</ServiceResultDescription><StatusDescription>%2</StatusDescription>"
                                        "<StatusCode>%3</StatusCode>")
                             .arg(sonuc, durum)
                             .arg(kod));
        });
        const auto geri = qScopeGuard(
            [this] { FSunucu->server().removeSoapResponder(kYol, kNs + QStringLiteral("CheckInvoiceState")); });
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        qobject_cast<QTabWidget *>(f->PageControl()->currentWidget())->setCurrentIndex(1);
        QCOMPARE(f->GorunenListe(), TFEBelgeYonetimi::lEFaturaGonderilen);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEFaturaGonderilen);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, idler[0]) >= 0 && satiri(m, idler[1]) >= 0, 5000);
        for (int id : idler)
            m->SetMarked(satiri(m, id), true);
        TRecordedInteraction kayit;
        // The handler returns after the questions have been answered, so the checks that follow
        // need no waiting.
        f->btnGonderilenDurumSorgulaClick();
        QCOMPARE(sorulan, uuidler);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), mesajlar);
        for (int id : idler) {
            // In the refused case the columns were not written: a null reads as an empty text and
            // as 0, which equals the expected values of that row.
            QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_DURUM FROM RESMI_FATURA WHERE ID = $1"), {id}).toString(), durum);
            QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_DURUM_KODU FROM RESMI_FATURA WHERE ID = $1"), {id}).toInt(), kod);
        }
    }

    // "Ön İzleme": a to-send invoice under the number it would get, with the
    // test watermark; a sent one under its own number, without it; the
    // viewer's files go when it closes.
    void previewOfToSendAndSent_data()
    {
        QTest::addColumn<bool>("gonderilmis");
        QTest::newRow("to send") << false;
        QTest::newRow("sent") << true;
    }
    void previewOfToSendAndSent()
    {
        QFETCH(bool, gonderilmis);
        const int id = earsivFaturasi(QDateTime::currentDateTime());
        // Static and raised in both data rows, so "to send" uses up 501 and "sent" stores its
        // invoice as ASH2026000000502. The high start keeps clear of the low numbers that the
        // register hands out to earlier tests.
        static int sira = 500;
        const QString numara = QStringLiteral("ASH2026%1").arg(++sira, 9, 10, QLatin1Char('0'));
        if (gonderilmis) {
            auto o = d.Yeni(std::shared_ptr<TProgramParametreleri>(TProgramParametreleriService().LoadParametre()));
            o.s->Load(id);
            o.s->EBelgeGonderildiKaydet(*o.s->Entity(), numara, QUuid::createUuid().toString(QUuid::WithoutBraces));
        }
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        if (gonderilmis)
            qobject_cast<QTabWidget *>(f->PageControl()->currentWidget())->setCurrentIndex(1);
        const TFEBelgeYonetimi::TListe liste = gonderilmis ? TFEBelgeYonetimi::lEArsivGonderilen
                                                           : TFEBelgeYonetimi::lEArsivGonderilecek;
        QCOMPARE(f->GorunenListe(), liste);
        TGridModel *m = f->Liste(liste);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, id) >= 0, 5000);
        f->Grid(liste)->setCurrentIndex(m->index(satiri(m, id), 1));
        QString html, dosya;
        bool yuklendi = false, test = false;
        TDialogAnswers dialogs;
        // Everything wanted from the viewer is copied out while it is open, because the viewer and
        // its file are gone once it has closed. If no viewer is found the handler returns early,
        // yuklendi stays false and the test fails on that.
        dialogs.expectWindow<QDialog>(QStringLiteral("Fatura Bilgisi"), [&](QWidget *w) {
            TFUblShow *v = w->findChild<TFUblShow *>();
            if (!v)
                return;
            // The page is produced after the window has opened, so its text is waited for; reading
            // it at once could give an empty page.
            yuklendi = QTest::qWaitFor([v] { return !v->Html().isEmpty(); }, 10000);
            html = v->Html();
            test = v->property("IsTest").toBool();
            dosya = v->property("FileName").toString();
            w->close();
        });
        TRecordedInteraction kayit;
        f->btnOnizleme()->trigger();
        // The preview may fail with a message instead of opening the viewer. Printing the recorded
        // messages tells why no window came, where a bare timeout would not.
        QTRY_VERIFY2_WITH_TIMEOUT(dialogs.allAnswered(),
                                  qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')), 20000);
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QVERIFY(yuklendi);
        QCOMPARE(test, !gonderilmis);
        // The page shows the number the document is written under.
        const QString belgeNo = QFileInfo(dosya).completeBaseName();
        // The file is named after the document number: three letters, four digits of the year and
        // nine of the sequence make 16, as in ASH2026000000502.
        QCOMPARE(belgeNo.size(), 16);
        QVERIFY2(html.contains(QStringLiteral("<title>") + belgeNo + QStringLiteral("</title>")), qPrintable(belgeNo));
        if (gonderilmis)
            QCOMPARE(belgeNo, numara);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dosya), 5000);
    }

    // A marked purchase return goes out from the worker like an issued
    // invoice: numbered from its return series in the register under its
    // own id, written, sent and saved again as sent, the amount switch of
    // its row kept (a typed amount stays); the number the integrator gives
    // back when it is a valid one, the reserved one when it gives none.
    void sendsPurchaseReturn_data()
    {
        QTest::addColumn<bool>("earsiv");
        QTest::addColumn<bool>("tutarMudahale");
        QTest::addColumn<QString>("donen");
        const QString yil = QString::number(QDate::currentDate().year());
        QTest::newRow("e-archive, integrator's number") << true << false << QStringLiteral("DPI") + yil + QStringLiteral("000000321");
        QTest::newRow("e-invoice, typed amount, no number") << false << true << QString();
    }
    void sendsPurchaseReturn()
    {
        try {
            sendsPurchaseReturnBody();
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.Message()));
        }
    }

private:
    void sendsPurchaseReturnBody()
    {
        QFETCH(bool, earsiv);
        QFETCH(bool, tutarMudahale);
        QFETCH(QString, donen);
        // The two kinds of document go out by different operations, so the responder is set for
        // the one that this row should use. A document sent by the other operation would leave
        // belge empty.
        const QString islem = earsiv ? QStringLiteral("SendEArchiveData") : QStringLiteral("SendUBLInvoice");
        QByteArray belge;
        // The document is stored on the server's thread and read by the test after the return is
        // marked as sent, by which time the request has been answered. The UUID carries the name
        // of the data row, so a stored UUID can be traced to this row's answer.
        FSunucu->server().setSoapResponder(kYol, kNs + islem, [&, islem](const QByteArray &aGovde) {
            belge = gonderilenBelge(aGovde);
            return cevap(islem, QStringLiteral("<Invoices><InvoiceStateResult><ServiceResult>Successful</ServiceResult>"
                                               "<UUID>U-IADE-%1</UUID><InvoiceId>%2</InvoiceId></InvoiceStateResult>"
                                               "</Invoices><ServiceResult>Successful</ServiceResult>")
                                    .arg(QTest::currentDataTag(), donen));
        });
        const auto geri = qScopeGuard([this, islem] { FSunucu->server().removeSoapResponder(kYol, kNs + islem); });
        const int id = alisIadesi(earsiv ? ebtEArsiv : ebtEFatura, tutarMudahale);
        // Taken before the send so that the total after it can be compared. Sending saves the
        // return again, which is where a recalculation would change it.
        const double toplam = d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {id}).toDouble();
        if (tutarMudahale)
            QCOMPARE(toplam, 88.0);
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        const TFEBelgeYonetimi::TListe liste = earsiv ? TFEBelgeYonetimi::lEArsivGonderilecek
                                                      : TFEBelgeYonetimi::lEFaturaGonderilecek;
        f->PageControl()->setCurrentIndex(earsiv ? 1 : 0);
        TGridModel *m = f->Liste(liste);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, id) >= 0, 5000);
        // Marked with the Space key, as the user does.
        kalmora::ui::TNorvik_cxGrid *g = f->Grid(liste);
        // The key goes to the focused widget and acts on the current row, so both are set before
        // it is pressed.
        g->setFocus();
        g->setCurrentIndex(m->index(satiri(m, id), 6));
        QTest::keyClick(g, Qt::Key_Space);
        QVERIFY(m->MarkedRows().contains(satiri(m, id)));
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        tikla(f, f->btnGonder());
        // A return keeps its sent flag in FATURA under the STOK_FIS id, while an issued invoice
        // keeps it in RESMI_FATURA under its own id.
        const QString gonderildi = QStringLiteral("SELECT EBELGE_GONDERILDI FROM FATURA WHERE STOK_FIS_ID = $1");
        QTRY_VERIFY2_WITH_TIMEOUT(d.Value(gonderildi, {id}).toString() == QStringLiteral("T"),
                                  qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')), 15000);
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QVERIFY(kayit.Record->Texts(QStringLiteral("notification")).contains(QStringLiteral("Success|Fatura Gönderildi.")));
        const QString no = d.Value(QStringLiteral("SELECT NO FROM STOK_FIS WHERE ID = $1"), {id}).toString();
        // The number reserved for the return in the register, marked sent.
        const QString ayrilan = d.Value(QStringLiteral("SELECT NUMARA FROM EBELGE_NUMARA WHERE SAHIP_TABLO = 'FATURA' "
                                                       "AND SAHIP_ID = $1 AND GONDERILDI"),
                                        {id})
                                    .toString();
        const QString seri = (earsiv ? QStringLiteral("ARS") : QStringLiteral("EFT")) + QString::number(QDate::currentDate().year());
        QVERIFY2(ayrilan.startsWith(seri) && ayrilan.size() == 16, qPrintable(ayrilan));
        // The integrator's number wins when there is one: the return then ends as DPI, the year
        // and 000000321, while the register still holds the ARS number that was reserved for it.
        // With no number given, both are the same.
        QCOMPARE(no, donen.isEmpty() ? ayrilan : donen);
        QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_UUID FROM FATURA WHERE STOK_FIS_ID = $1"), {id}).toString(),
                 QStringLiteral("U-IADE-") + QString::fromUtf8(QTest::currentDataTag()));
        // Saved again with its switch: a typed amount is kept.
        QCOMPARE(d.Value(QStringLiteral("SELECT TUTAR_MUDAHALE_EDILSIN FROM STOK_FIS WHERE ID = $1"), {id}).toString(),
                 tutarMudahale ? QStringLiteral("T") : QStringLiteral("F"));
        // Same total as before the send. For the typed row this is 88.0, and the next check finds
        // the same amount on the line itself.
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {id}).toDouble(), toplam);
        if (tutarMudahale)
            QCOMPARE(d.Value(QStringLiteral("SELECT TUTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}).toDouble(), 88.0);
        // What the integrator got is a return under the reserved number.
        QVERIFY(!belge.isEmpty());
        QVERIFY(belge.contains("<cbc:InvoiceTypeCode>IADE</cbc:InvoiceTypeCode>"));
        // The document is written before the integrator answers, so it carries the reserved number
        // even where the return is stored under another one afterwards.
        QVERIFY(belge.contains("<cbc:ID>" + ayrilan.toLatin1() + "</cbc:ID>"));
        sakla(belge, QStringLiteral("gonderilen_") + (earsiv ? QStringLiteral("earsiv") : QStringLiteral("efatura")));
        QCOMPARE(satiri(m, id), -1);
        QCOMPARE(QDir(UblGoruntu::GeciciKlasor()).entryList({QStringLiteral("*.xml")}, QDir::Files), QStringList());
    }

private Q_SLOTS:
    // The lock is the return's own: held by another workstation, the row is
    // left with its message and nothing is sent or numbered; an issued
    // invoice's lock of the same id does not hold it.
    void purchaseReturnLockedElsewhere()
    {
        const int id = alisIadesi(ebtEArsiv);
        int cagri = 0;
        FSunucu->server().setSoapResponder(kYol, kNs + QStringLiteral("SendEArchiveData"), [&](const QByteArray &) {
            ++cagri;
            return cevap(QStringLiteral("SendEArchiveData"), QStringLiteral("<ServiceResult>Error</ServiceResult>"));
        });
        const auto geri = qScopeGuard(
            [this] { FSunucu->server().removeSoapResponder(kYol, kNs + QStringLiteral("SendEArchiveData")); });
        // A PostgreSQL advisory lock belongs to the session that took it, and the same session
        // could take it again. It holds the send back because the worker has its own connection,
        // so the fixture's connection acts as the other workstation.
        QVERIFY(d.Value(QStringLiteral("SELECT pg_try_advisory_lock(hashtext($1), $2)"), {TEBelgeGonderimi::IadeFaturaKilidi, id})
                    .toBool());
        // Taken with the same id but another name, and kept when the return's lock is released
        // further down. The second send still gets through, which shows that the two kinds of
        // invoice do not block each other.
        QVERIFY(d.Value(QStringLiteral("SELECT pg_try_advisory_lock(hashtext($1), $2)"), {TEBelgeGonderimi::ResmiFaturaKilidi, id})
                    .toBool());
        // Session locks outlast a failed check. Releasing them all here keeps an early return from
        // leaving them on the shared connection for the tests that follow.
        const auto kilitler = qScopeGuard([&] { d.Value(QStringLiteral("SELECT pg_advisory_unlock_all()")); });
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, id) >= 0, 5000);
        const QString fisNo = d.Value(QStringLiteral("SELECT NO FROM STOK_FIS WHERE ID = $1"), {id}).toString();
        m->SetMarked(satiri(m, id), true);
        TRecordedInteraction kayit;
        kayit.Record->Answers = {mrYes};
        tikla(f, f->btnGonder());
        QTRY_COMPARE_WITH_TIMEOUT(kayit.Record->Texts(QStringLiteral("message")),
                                  QStringList{QStringLiteral("Uyarı|%1 numaralı fatura başka bir bilgisayardan gönderiliyor.").arg(fisNo)},
                                  10000);
        // The message shows that the run has dealt with this row. No request, an unchanged flag
        // and number, and no EBELGE_NUMARA row together mean that the lock is tried before a
        // number is reserved, so a blocked return uses up none.
        QCOMPARE(cagri, 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_GONDERILDI FROM FATURA WHERE STOK_FIS_ID = $1"), {id}).toString(),
                 QStringLiteral("F"));
        QCOMPARE(d.Value(QStringLiteral("SELECT NO FROM STOK_FIS WHERE ID = $1"), {id}).toString(), fisNo);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM EBELGE_NUMARA WHERE SAHIP_TABLO = 'FATURA' AND SAHIP_ID = $1"), {id}),
                 0);
        // Let go, the next send takes it (the integrator refuses it here).
        d.Value(QStringLiteral("SELECT pg_advisory_unlock(hashtext($1), $2)"), {TEBelgeGonderimi::IadeFaturaKilidi, id});
        kayit.Record->Entries.clear();
        kayit.Record->Answers = {mrYes};
        m->SetMarked(satiri(m, id), true);
        tikla(f, f->btnGonder());
        QTRY_COMPARE_WITH_TIMEOUT(cagri, 1, 10000);
    }

    // "Ön İzleme" of a purchase return: unsent under the number its send
    // would give (its return series) with the test watermark, sent under
    // its own number without; the files go when the viewer closes.
    void previewOfPurchaseReturn_data()
    {
        QTest::addColumn<bool>("gonderilmis");
        QTest::newRow("to send") << false;
        QTest::newRow("sent") << true;
    }
    void previewOfPurchaseReturn()
    {
        QFETCH(bool, gonderilmis);
        const int id = alisIadesi(ebtEArsiv);
        // Counts over both data rows: "to send" uses up 701, and the sent return gets ARS, the
        // current year and 000000702. The year is taken from the clock because the return is dated
        // today.
        static int sira = 700;
        const QString numara = QStringLiteral("ARS%1%2").arg(QDate::currentDate().year()).arg(++sira, 9, 10, QLatin1Char('0'));
        if (gonderilmis) {
            // The sent state is written straight into the tables, without a server answer: the
            // number belongs to STOK_FIS and the flag to FATURA, and the sent list needs both.
            d.Exec("UPDATE STOK_FIS SET NO = ? WHERE ID = ?", {numara, id});
            d.Exec("UPDATE FATURA SET EBELGE_GONDERILDI = 'T' WHERE STOK_FIS_ID = ?", {id});
        }
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        if (gonderilmis)
            qobject_cast<QTabWidget *>(f->PageControl()->currentWidget())->setCurrentIndex(1);
        const TFEBelgeYonetimi::TListe liste = gonderilmis ? TFEBelgeYonetimi::lEArsivGonderilen
                                                           : TFEBelgeYonetimi::lEArsivGonderilecek;
        TGridModel *m = f->Liste(liste);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, id) >= 0, 5000);
        f->Grid(liste)->setCurrentIndex(m->index(satiri(m, id), 7));
        QString html, dosya;
        QByteArray xml;
        bool yuklendi = false, test = false;
        TDialogAnswers dialogs;
        dialogs.expectWindow<QDialog>(QStringLiteral("Fatura Bilgisi"), [&](QWidget *w) {
            TFUblShow *v = w->findChild<TFUblShow *>();
            if (!v)
                return;
            yuklendi = QTest::qWaitFor([v] { return !v->Html().isEmpty(); }, 10000);
            html = v->Html();
            test = v->property("IsTest").toBool();
            dosya = v->property("FileName").toString();
            // The XML is read while the viewer is open, since the file is deleted when it closes.
            // It is kept for the validator under another name.
            QFile x(dosya);
            if (x.open(QIODevice::ReadOnly))
                xml = x.readAll();
            w->close();
        });
        TRecordedInteraction kayit;
        tikla(f, f->btnOnizleme());
        QTRY_VERIFY2_WITH_TIMEOUT(dialogs.allAnswered(),
                                  qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')), 20000);
        QVERIFY2(kayit.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(kayit.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QVERIFY(yuklendi);
        QCOMPARE(test, !gonderilmis);
        const QString belgeNo = QFileInfo(dosya).completeBaseName();
        QVERIFY2(belgeNo.size() == 16 && belgeNo.startsWith(QStringLiteral("ARS")), qPrintable(belgeNo));
        if (gonderilmis)
            QCOMPARE(belgeNo, numara);
        QVERIFY2(html.contains(QStringLiteral("<title>") + belgeNo + QStringLiteral("</title>")), qPrintable(belgeNo));
        QVERIFY(xml.contains("<cbc:InvoiceTypeCode>IADE</cbc:InvoiceTypeCode>"));
        // The data row's name becomes part of the file name, with the blank replaced:
        // onizleme_to_send and onizleme_sent.
        sakla(xml, QStringLiteral("onizleme_") + QString::fromUtf8(QTest::currentDataTag()).replace(u' ', u'_'));
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(dosya), 5000);
    }

    // Last: every return document seen above passes the schema and GİB's schematron.
    void writtenDocumentsPassTheValidator()
    {
        QStringList dosyalar;
        for (const QString &a : FYazilan.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name))
            dosyalar << FYazilan.filePath(a);
        // Two sends, gonderilen_earsiv and gonderilen_efatura, and two previews, onizleme_to_send
        // and onizleme_sent. QtTest runs the slots in the order of their declaration, so this one
        // has to stay behind those tests. Run by itself, it finds no files and fails here; a new
        // caller of sakla also changes the count.
        QCOMPARE(dosyalar.size(), 4);
        // An empty report means that every file passed. Otherwise the report is printed as the
        // reason of the failure.
        const QString rapor = ublkarsilastirma::Dogrula(dosyalar, QStringLiteral(KALMORA_UBL_DOGRULAYICI),
                                                        QStringLiteral(KALMORA_UBL_ONBELLEK));
        QVERIFY2(rapor.isEmpty(), qPrintable(rapor));
    }

private Q_SLOTS:
    // Two sent-list rows, one cancelled: grey and struck out; the row menu
    // opens the invoice's window, and a return's purchase invoices.
    void rowMenuAndCancelledRows()
    {
        TRecordedInteraction sessiz;
        // The menu items open these windows by their registered names, so the registrations are
        // held until the end of the test.
        const THookRegistration pencere = PencereKaydet<TFResmiFatura>(QStringLiteral("TFResmiFatura"));
        const THookRegistration owner = PencereKaydet<TFFaturaOwnerIade>(QStringLiteral("TFFaturaOwnerIade"));
        const int acik = earsivFaturasi(QDateTime::currentDateTime());
        const int iptal = earsivFaturasi(QDateTime::currentDateTime());
        {
            auto o = d.Yeni(std::shared_ptr<TProgramParametreleri>(TProgramParametreleriService().LoadParametre()));
            for (int id : {acik, iptal}) {
                o.s->Load(id);
                // Number and UUID are made from the invoice id, so they differ without a counter:
                // id 57 would give ASH2026000000057.
                o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("ASH2026%1").arg(id, 9, 10, QLatin1Char('0')),
                                            QStringLiteral("u-%1").arg(id));
            }
            o.s->Load(iptal);
            o.s->Iptal();
        }
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        QTabWidget *earsiv = f->findChild<QTabWidget *>(QStringLiteral("PCEArsiv"));
        QTest::mouseClick(earsiv->tabBar(), Qt::LeftButton, {}, earsiv->tabBar()->tabRect(1).center());
        QCOMPARE(f->GorunenListe(), TFEBelgeYonetimi::lEArsivGonderilen);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilen);
        kalmora::ui::TNorvik_cxGrid *g = f->Grid(TFEBelgeYonetimi::lEArsivGonderilen);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, iptal) >= 0 && satiri(m, acik) >= 0, 5000);
        QColor arka, yazi;
        const QModelIndex iptalHucre = m->index(satiri(m, iptal), 7);
        // The current row is moved to the open invoice, so the colours asked for below are those
        // of a cancelled row that is not the current one.
        g->setCurrentIndex(m->index(satiri(m, acik), 7));
        QVERIFY(g->CellColors(iptalHucre, arka, yazi));
        QCOMPARE(yazi, QColor(128, 128, 128));
        QVERIFY(g->CellStrikeOut(iptalHucre));
        QVERIFY(!g->CellStrikeOut(m->index(satiri(m, acik), 7)));
        // Right click on the open invoice: its window opens on it.
        const QPoint p = g->visualRect(m->index(satiri(m, acik), 7)).center();
        // visualRect is given in viewport coordinates, so the event goes to the viewport with that
        // point, and the global point is derived from it.
        QContextMenuEvent ev(QContextMenuEvent::Mouse, p, g->viewport()->mapToGlobal(p));
        QCoreApplication::sendEvent(g->viewport(), &ev);
        QTRY_VERIFY(f->popOzel()->isVisible());
        QVERIFY(f->btnHareketinYeri()->isEnabled());
        QVERIFY(!f->btnFaturaOwner()->isVisible());
        f->popOzel()->hide();
        int acilan = 0;
        {
            TDialogAnswers dialogs;
            // Three outcomes can be told apart: 0 if no window came, -1 if one came without an
            // invoice, and otherwise the id of the invoice it shows.
            dialogs.expectWindow<TFResmiFatura>(QStringLiteral("Satış / Şahıs Faturası"), [&](QWidget *aPencere) {
                auto *w = qobject_cast<TFResmiFatura *>(aPencere);
                if (!w)
                    w = aPencere->findChild<TFResmiFatura *>();
                acilan = w && w->Service().Entity() ? w->Service().Entity()->Id() : -1;
                aPencere->close();
            });
            f->btnHareketinYeri()->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(acilan, acik);
        // A purchase return: the purchase invoices it returns.
        const int iade = alisIadesi(ebtEArsiv);
        f->PageControl()->setCurrentIndex(1);
        // The return was saved after the window had opened. Going back to the to-send tab has to
        // bring it into the list, so its row is waited for.
        QTest::mouseClick(earsiv->tabBar(), Qt::LeftButton, {}, earsiv->tabBar()->tabRect(0).center());
        TGridModel *gm = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(gm, iade) >= 0, 5000);
        kalmora::ui::TNorvik_cxGrid *gg = f->Grid(TFEBelgeYonetimi::lEArsivGonderilecek);
        gg->setCurrentIndex(gm->index(satiri(gm, iade), 7));
        // BeforePopup sets which items are shown and enabled for the current row. Calling it
        // directly tests that choice without putting a menu on the screen.
        QVERIFY(f->popOzel()->BeforePopup(f->popOzel()));
        QVERIFY(f->btnFaturaOwner()->isVisible() && f->btnFaturaOwner()->isEnabled());
        int ownerFatura = 0;
        {
            TDialogAnswers dialogs;
            dialogs.expectWindow<TFFaturaOwnerIade>(QStringLiteral("İadeye Konu Olan Fatura Bilgileri"), [&](QWidget *aPencere) {
                auto *w = qobject_cast<TFFaturaOwnerIade *>(aPencere);
                if (!w)
                    w = aPencere->findChild<TFFaturaOwnerIade *>();
                ownerFatura = w && w->FaturaService() ? w->FaturaService()->Entity()->Id() : -1;
                aPencere->close();
            });
            f->btnFaturaOwner()->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(ownerFatura, iade);
        // The received list: both items off.
        f->PageControl()->setCurrentIndex(0);
        QTabWidget *efatura = f->findChild<QTabWidget *>(QStringLiteral("PCEFatura"));
        // Index 2 on the e-invoice page is the list of received documents, which have no window of
        // their own in this menu.
        efatura->setCurrentIndex(2);
        QVERIFY(f->popOzel()->BeforePopup(f->popOzel()));
        QVERIFY(!f->btnHareketinYeri()->isEnabled() && !f->btnFaturaOwner()->isEnabled());
    }

    // Under series tracking two invoices 35 and more days old: the batch
    // asks the series dialog for each, on the window's thread while the run
    // waits; each gets its own number of the typed series.
    void oldInvoicesAskTheSeries()
    {
        TProgramParametreleriService ps;
        std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
        // With tracking on, the seven-day limit does not apply, as the row "8 days tracked" of
        // dateRule shows. Without it the invoices of 40 and 36 days would be refused before the
        // series dialog is reached.
        p->FaturaNosunaGoreSeriNoTakibi = true;
        ps.SaveParametre(*p);
        TAppManager::GetInstance().ParametreleriYukle();
        // The switch is put back in the database and in the loaded copy. The refusal of old
        // invoices tested above holds only while it is off.
        const auto geri = qScopeGuard([] {
            TProgramParametreleriService ps;
            std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
            p->FaturaNosunaGoreSeriNoTakibi = false;
            ps.SaveParametre(*p);
            TAppManager::GetInstance().ParametreleriYukle();
        });
        const THookRegistration dialog = EBelgeTools::SeriNoUret.Install(&TFEBelgeSeriNoUret::SeriNoSor);
        // The integrator gives no number back, so the stored numbers are the ones reserved from
        // the typed series.
        eArsivCevabi(QString());
        const int eski = earsivFaturasi(QDateTime(QDate::currentDate().addDays(-40), QTime(10, 0)));
        const int yeni = earsivFaturasi(QDateTime(QDate::currentDate().addDays(-36), QTime(10, 0)));
        QPointer<TFEBelgeYonetimi> f = Ac();
        QVERIFY(showActive(f));
        f->PageControl()->setCurrentIndex(1);
        TGridModel *m = f->Liste(TFEBelgeYonetimi::lEArsivGonderilecek);
        QTRY_VERIFY_WITH_TIMEOUT(satiri(m, eski) >= 0 && satiri(m, yeni) >= 0, 5000);
        m->SetMarked(satiri(m, eski), true);
        m->SetMarked(satiri(m, yeni), true);
        // The windows as the user sees them: the question, then the series
        // dialog for each old invoice, answered with three letters and "Tamam".
        Tools::TInteractionScope pencereler(std::make_unique<TWidgetInteraction>());
        QList<QDate> sorulan;
        TDialogAnswers dialogs;
        // Real dialogs are shown in this test, so the confirmation is answered by pressing its
        // button and not from a recorder's queue.
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Seçili faturalar gönderilecektir.Devam etmek istiyor musunuz?"),
                       QStringLiteral("Yes"));
        dialogs.expectEveryWindow<TFEBelgeSeriNoUret>(QStringLiteral("e-Belge Seri Numarası Üretme "), [&](QWidget *aPencere) {
            QObject *dialog = qobject_cast<TFEBelgeSeriNoUret *>(aPencere);
            if (!dialog)
                dialog = aPencere->findChild<TFEBelgeSeriNoUret *>();
            // The date is the one the batch passed to the dialog. A window without the dialog adds
            // an invalid date, which fails the comparison below.
            sorulan << (dialog ? dialog->property("FaturaTarih").toDateTime().date() : QDate());
            auto *edt = aPencere->findChild<QLineEdit *>(QStringLiteral("edtSeriNo"));
            edt->setFocus();
            QTest::keyClicks(edt, QStringLiteral("sno"));
            // The button is found by its caption. An ampersand marking a keyboard shortcut is
            // taken out first, as it would otherwise spoil the comparison.
            for (QPushButton *b : aPencere->findChildren<QPushButton *>())
                if (b->text().remove(u'&') == QStringLiteral("Tamam"))
                    QTest::mouseClick(b, Qt::LeftButton);
        });
        f->btnGonder()->trigger();
        const QString gonderildi = QStringLiteral("SELECT EBELGE_GONDERILDI FROM RESMI_FATURA WHERE ID = $1");
        // An unexpected window would hold up the run until the time limit, so the failure text
        // lists those that were met.
        QTRY_VERIFY2_WITH_TIMEOUT(d.Value(gonderildi, {eski}).toString() == QStringLiteral("T")
                                      && d.Value(gonderildi, {yeni}).toString() == QStringLiteral("T"),
                                  qPrintable(TDialogGuard::instance().Unexpected.join(u'\n')), 15000);
        // The dates prove that the dialog came once per invoice and that the older invoice was
        // asked about first.
        QCOMPARE(sorulan, (QList<QDate>{QDate::currentDate().addDays(-40), QDate::currentDate().addDays(-36)}));
        const auto numara = [&](int id) {
            // Puts the split number together again with its leading zeros: the series SNO2026 with
            // NO 1 would give SNO2026000000001.
            return d.Value(QStringLiteral("SELECT SERI_NO || lpad(NO::text, 9, '0') FROM RESMI_FATURA WHERE ID = $1"), {id})
                .toString();
        };
        const QString a = numara(eski), b = numara(yeni);
        QVERIFY2(a.startsWith(QStringLiteral("SNO")) && b.startsWith(QStringLiteral("SNO")) && a != b,
                 qPrintable(a + QLatin1Char(' ') + b));
        // Both numbers have the same length and are padded with zeros, so comparing them as text
        // compares the sequence within one series: the older invoice has the lower number.
        QVERIFY2(a < b, qPrintable(a + QLatin1Char(' ') + b));
    }
};

QTEST_MAIN(TestEBelgeYonetimi)
#include "tst_ebelgeyonetimi.moc"
