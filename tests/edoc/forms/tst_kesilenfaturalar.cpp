// The issued-invoice list, headless: one institution's invoices; the
// payment toggle hands the collection to the account-movement window (a
// stand-in that books what it is handed) and removes it again; an invoice registered at Cetas is not deleted while
// no Cetas client is installed, and through one it is unlinked when kept;
// a sent basic e-invoice is cancelled after both questions, its amounts kept.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/ui/UiTestSupport.h"

#include "edoc/KurumFaturasi.h"
#include "edoc/forms/FKesilenFaturalar.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "prescription/EFaturaMukellefi.h"
#include "data/CKBHareket.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Recete.h"
#include "db/SeriBilgileriRaporu.h"
#include "data/CKBHareketService.h"
#include "data/ResmiFaturaBaseService.h"
#include "ui/FRepoForm.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include "common/ToolsSettings.h"
#include "common/widgets/FDownloadFile.h"
#include "data/RaporDto.h"
#include <QTimer>

using namespace edocfx;
using namespace kalmora::test;

// The account-movement window as far as this list needs it: it books the
// collection it was handed (closed, the invoice's amount, its text) and
// notes what it got.
class TFTestCariHareket : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int InitialCariId MEMBER FCariId)
    Q_PROPERTY(double FaturaToplami MEMBER FTutar)
    Q_PROPERTY(QString InitialAciklama MEMBER FAciklama)
    Q_PROPERTY(int InitialResmiFaturaId MEMBER FFaturaId)
public:
    using TFRepoForm::TFRepoForm;
    // Static because the window closes itself straight after being shown; the test reads the
    // values once it is gone. The order is account id, amount, text, invoice id, and the payment
    // case compares the whole list in that order.
    static inline QVariantList Alinan;

protected:
    // The booking happens during the show, so the four properties have to be set before the window
    // becomes visible. What is recorded in Alinan is what was handed over, before the database is
    // touched.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        Alinan = {FCariId, FTutar, FAciklama, FFaturaId};
        TCKBHareketService s;
        s.New();
        TCKBHareket *h = s.Entity();
        // The invoice is loaded through the booking service's own object manager, so that the new
        // movement and the invoice it points to belong to the same one.
        TResmiFatura *f = TResmiFaturaBaseService(s.ObjectManager()).GetById(FFaturaId);
        h->SetResmiFatura(f);
        // The movement's account comes from the invoice itself. FCariId is recorded but not used
        // for the booking, so a wrong account handed over shows up in Alinan and not in the stored
        // row.
        h->SetCari(f->Cari());
        h->SetFisTipi(ckbNakitTahsilat);
        h->SetIslemTarihi(QDateTime::currentDateTime());
        // Stored exactly as handed. Tahsilatlar() finds the collection by this text, so a changed
        // character here would make the paid invoice count as having no collection.
        h->SetAciklama(FAciklama);
        h->SetAlacak(FTutar);
        h->SetTutar(FTutar);
        h->SetKapali(true);
        s.Save();
        // The close waits for the event loop, so the show event can finish first. With this as the
        // context object the call is dropped if the window is destroyed before the timer fires.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }

private:
    int FCariId = 0, FFaturaId = 0;
    double FTutar = 0;
    QString FAciklama;
};

// The preview as far as the printouts need it: keeps what it was handed.
class TFTestOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FSetler)
    Q_PROPERTY(bool WhatsappButtonVisible MEMBER FWhatsapp)
public:
    using TFRepoForm::TFRepoForm;
    static inline QString Bolum, Tasarim;
    // A copy of the data sets the printout handed over, kept past the window's life so that
    // Deger() can be asked about them afterwards.
    static inline QList<TRaporVeriSeti> Setler;
    // Looks up one printed value by set name, zero-based row and field name. A field's position in
    // Alanlar is also its position in the row's values. An unknown set or field, or a row past the
    // end, gives an invalid QVariant, which reads as an empty string or as 0 and so fails the
    // comparison with the expected value.
    static QVariant Deger(const QString &aSet, int aSatir, const QString &aAlan)
    {
        for (const TRaporVeriSeti &s : std::as_const(Setler))
            if (s.Adi == aSet)
                for (int i = 0; i < s.Alanlar.size(); ++i)
                    if (s.Alanlar.at(i).Adi == aAlan && aSatir < s.Satirlar.size())
                        return s.Satirlar.at(aSatir).value(i);
        return {};
    }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        Bolum = FBolum;
        Tasarim = FTasarim;
        // The list arrives as an address inside an integer property. It must point to a living
        // list by the time the window is shown; copying it here frees the checks from the caller's
        // lifetime.
        Setler = *reinterpret_cast<const QList<TRaporVeriSeti> *>(FSetler);
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }

private:
    QString FBolum, FTasarim;
    quintptr FSetler = 0;
    bool FWhatsapp = false;
};


// The portal window as far as the hand-over needs it: keeps the record.
class TFTestEArsivPortal : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr EArsivPortalDtoPointer MEMBER FKayit)
public:
    using TFRepoForm::TFRepoForm;
    // Owns the record received from the list. Empty means that the portal window has not been
    // opened yet, which the download case checks before its last click.
    static inline std::unique_ptr<TEArsivPortalDto> Alinan;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // Takes over ownership of the record behind the address, deleting one kept earlier.
        // Whoever opens the window must therefore hand over a heap object and not delete it
        // afterwards. With the property left at 0 the pointer simply stays empty.
        Alinan.reset(reinterpret_cast<TEArsivPortalDto *>(FKayit));
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }

private:
    quintptr FKayit = 0;
};

// The cases share one database and three invoices, and Qt Test runs the slots in the order they
// are declared. The Cetas and cancel cases change their invoice for good, so a new case that needs
// it untouched has to stand before them.
class TestKesilenFaturalar : public QObject {
    Q_OBJECT

    EdocDb d;
    // Ids of the three shared invoices: an unpaid one, one carrying a Cetas id, and one marked as
    // sent. They are 0 until initTestCase() has stored them.
    int acik = 0, cetasli = 0, gonderilmis = 0;
    THookRegistration FCariHareket;

    // Stores an invoice of the fixture's institution dated today, with net and total amount equal,
    // and returns its id. A Cetas id of 0 means not registered there. The e-document type is
    // e-invoice whether or not it is marked as sent.
    int Fatura(double aTutar, int aCetasId = 0, bool aGonder = false)
    {
        auto o = d.Yeni();
        o.s->New(rftipKurum, rfktipSgk);
        TResmiFatura *f = o.s->Entity();
        f->SetCari(o.s->FindCariBaseByID(d.kurumId));
        f->SetTarih(QDateTime(QDate::currentDate(), QTime(0, 0)));
        f->SetNetTutar(aTutar);
        f->SetToplamTutar(aTutar);
        f->SetCetasFaturaId(aCetasId);
        f->SetEBelgeTipi(ebtEFatura);
        o.s->Save();
        // Marking as sent comes after the save, on the stored invoice. The number is SGK, the
        // current year and nine digits, 16 characters together. Number and identifier are
        // constants, so a second sent invoice would carry the same ones.
        if (aGonder)
            o.s->EBelgeGonderildiKaydet(*f, QStringLiteral("SGK%1").arg(QDate::currentDate().year()) + QStringLiteral("000000099"),
                                        QStringLiteral("u-kesilen"));
        return f->Id();
    }

    // Opens the list for the fixture's institution and loads it. The result is empty when the
    // window could not be shown, so callers check it before using it.
    std::unique_ptr<TFKesilenFaturalar> Ac()
    {
        auto f = TFRepoForm::CreateAndSetupForm<TFKesilenFaturalar>(nullptr, {QStringLiteral("SelectionMode"), false});
        if (!showActive(f.get()))
            return {};
        // The institution has to be in the search field before the refresh is triggered, because
        // the refresh loads the list for what is chosen there.
        f->sbeKurumKartID->ShowItemId(d.kurumId);
        f->btnYenile->trigger();
        return f;
    }
    // Finds the row by the id column and gives -1 when the invoice is not listed. Callers look it
    // up anew after an action, as a reload may move rows.
    static int Satir(TFKesilenFaturalar &f, int aId)
    {
        const int c = 13; // ID
        for (int r = 0; r < f.BrowseGridModel()->rowCount(); ++r)
            if (f.BrowseGridModel()->Value(r, c).toInt() == aId)
                return r;
        return -1;
    }
    // Makes the invoice's row the current one, since the list's buttons and the Delete key act on
    // the focused invoice. False means that it is not listed, and the current row is then left as
    // it was.
    static bool Odakla(TFKesilenFaturalar &f, int aId)
    {
        const int r = Satir(f, aId);
        if (r < 0)
            return false;
        f.BrowseGrid()->setFocus();
        f.BrowseGrid()->setCurrentIndex(f.BrowseGridModel()->index(r, 0));
        return true;
    }
    // Reads the payment state shown in the grid, not the one in the database. The invoice has to
    // be in the list, as the row found is used without a check.
    QString OdemeDurumu(TFKesilenFaturalar &f, int aId) { return f.BrowseGridModel()->Value(Satir(f, aId), 6).toString(); }
    // Counts the invoice's movements that carry the collection text built from its number; for
    // number 5 that is "5 Nolu Kurum Faturasının Tahsilatı". Other movements of the invoice are
    // left out. The id is bound twice, once for the movement and once for the inner query.
    int Tahsilatlar(int aId)
    {
        return d.Sayac(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ? AND ACIKLAMA = "
                                      "(SELECT NO || ' Nolu Kurum Faturasının Tahsilatı' FROM RESMI_FATURA WHERE ID = ?)"),
                       {aId, aId});
    }

private Q_SLOTS:
    // The database opens first because Fatura() stores through it. The invoices are 500 unpaid,
    // 300 with Cetas id 77, and 200 marked as sent; the later cases compare against these numbers.
    void initTestCase()
    {
        d.OpenEdoc();
        FCariHareket = PencereKaydet<TFTestCariHareket>(QStringLiteral("TFCariHareketIslemleri"));
        acik = Fatura(500);
        cetasli = Fatura(300, 77);
        gonderilmis = Fatura(200, 0, true);
    }
    void cleanupTestCase()
    {
        FCariHareket = {};
        d.CloseShared();
    }

    // With an integrator, loading the list of an institution not known as an
    // e-invoice user asks for its number and marks it when registered; an
    // empty number is said and asks nothing; a marked one is not asked
    // again; the list loads in every case.
    void registrationCheckedOnLoad_data()
    {
        // Besides the tax number and the integrator's answer, a row gives the messages expected,
        // written as title|text, and how many times the integrator may be asked.
        QTest::addColumn<QString>("vergiNo");
        QTest::addColumn<bool>("kayitli");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<int>("sorgu");
        QTest::newRow("registered") << "7750409379" << true << QStringList() << 1;
        QTest::newRow("not registered") << "7750409379" << false << QStringList() << 1;
        // Two blanks rather than an empty string, so the number has to be judged after trimming.
        // The expected count of 0 shows that the integrator is not reached.
        QTest::newRow("no tax number") << "  " << false << QStringList{"Uyarı|Vergi Kimlik Numarası Boş Olamaz"} << 0;
    }
    void registrationCheckedOnLoad()
    {
        QFETCH(QString, vergiNo);
        QFETCH(bool, kayitli);
        QFETCH(QStringList, mesajlar);
        QFETCH(int, sorgu);
        // This is the application's own parameter object, changed in place. The guard is set up
        // before the change, so a check that fails and returns early still puts the integrator
        // setting back for the following cases.
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        const auto geri = qScopeGuard([p] { p->EFaturaKullanimTipi = efktKullanilmayacak; });
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        const int kurum = d.Kurum(QStringLiteral("KAYIT SORULAN KURUM"));
        d.Exec("UPDATE KURUM SET VERGI_NOSU = ? WHERE CARI_ID = ?", {vergiNo, kurum});
        int sorulan = 0;
        // Stands in for the integrator's query and counts the calls. It reports success only when
        // the configured type and the unchanged tax number arrive, so a wrong argument leaves the
        // institution unmarked and fails the flag check. Being declared after the variables it
        // captures by reference, it is destroyed before them.
        const THookRegistration kanca = EFaturaMukellefi::Sorgu.Install([&](TEFaturaKullanimTipi aTip, const QString &aNo) {
            ++sorulan;
            TEFaturaMukellefi m;
            m.Basarili = aTip == efktDigitalPlanet && aNo == vergiNo;
            m.Mevcut = kayitli;
            m.KayitZamani = QDateTime(QDate(2020, 2, 3), QTime(8, 0));
            m.Alias = QStringLiteral("urn:mail:defaultpk@kurum.gov.tr");
            return m;
        });
        // Has to exist before the window opens and loads, otherwise the warning for the blank
        // number would not be recorded.
        TRecordedInteraction kayit;
        auto f = TFRepoForm::CreateAndSetupForm<TFKesilenFaturalar>(nullptr, {QStringLiteral("SelectionMode"), false});
        QVERIFY(showActive(f.get()));
        f->sbeKurumKartID->ShowItemId(kurum);
        f->btnYenile->trigger();
        // The list becomes active in all three rows, also after the warning, so the registration
        // check does not block loading.
        QTRY_VERIFY_WITH_TIMEOUT(f->BrowseGridModel()->Active(), 5000);
        QCOMPARE(sorulan, sorgu);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), mesajlar);
        const QString sql = QStringLiteral("SELECT EFATURA_KULLANICISI FROM CARIBASE WHERE ID = ?");
        // The flag is stored as the letter T or F, so it is compared as text.
        QCOMPARE(d.Value(sql, {kurum}).toString(), QString(kayitli ? "T" : "F"));
        if (kayitli) {
            QCOMPARE(d.Value(QStringLiteral("SELECT EFATURA_ALIAS FROM CARIBASE WHERE ID = ?"), {kurum}).toString(),
                     QStringLiteral("urn:mail:defaultpk@kurum.gov.tr"));
            // Marked: the next load asks nothing.
            f->btnYenile->trigger();
            // The count is still 1 after the second load: the flag written by the first one is
            // enough to skip the question.
            QCOMPARE(sorulan, sorgu);
        }
    }

    // "E-Arşiv Portal" without the portal's element file: the file comes
    // from the configured https address through the download window, and
    // the next click hands the focused invoice to the portal; a file the
    // server does not have, or an address that is not https, says so and
    // opens nothing.
    void portalElementFileDownloaded()
    {
        // An empty program directory guarantees that the element file is missing at the start. It
        // is removed with its contents when the case ends.
        QTemporaryDir program;
        const QString eskiYol = TAppManager::GetInstance().ApplicationPath();
        TAppManager::GetInstance().SetApplicationPath(program.path());
        const QString eskiAdres = Tools::ReadProgramAyarIni(QStringLiteral("EArsivPortalParametreAdresi"));
        // Both the program path and the address setting outlive this case, so they are put back on
        // each way out, including a failed check.
        const auto geri = qScopeGuard([&] {
            TAppManager::GetInstance().SetApplicationPath(eskiYol);
            Tools::WriteProgramAyarIni(QStringLiteral("EArsivPortalParametreAdresi"), eskiAdres);
        });
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        // Only this path gets an answer. The case later asks for /yok.ini, which was given none,
        // to play the missing file.
        sunucu.server().setAnswer(QStringLiteral("/eBelgePortalParam.ini"), {200, "[GENEL]\nSatirKatSayId=10\n", -1});
        const THookRegistration portal = PencereKaydet<TFTestEArsivPortal>(QStringLiteral("TFEArsivPortal"));
        auto f = Ac();
        QVERIFY(f);
        QVERIFY(Odakla(*f, acik));
        const QString ini = QDir(program.path()).filePath(QStringLiteral("eBelgePortalParam.ini"));
        {
            // Not https: nothing fetched.
            Tools::WriteProgramAyarIni(QStringLiteral("EArsivPortalParametreAdresi"),
                                       sunucu.server().url(QStringLiteral("/eBelgePortalParam.ini")).replace(QStringLiteral("https:"), QStringLiteral("http:")));
            // Each attempt has its own recorder, so the message compared belongs to that one
            // click. No download window is announced here, since a plain http address is refused
            // before one opens.
            TRecordedInteraction kayit;
            f->btnEArsivGiris->trigger();
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Parametre dosyanız indirilemedi. Program ayarlarındaki "
                                                "\"EArsivPortalParametreAdresi\" bir https adresi olmalıdır.")});
            QVERIFY(!QFile::exists(ini));
        }
        {
            // Not on the server.
            Tools::WriteProgramAyarIni(QStringLiteral("EArsivPortalParametreAdresi"), sunucu.server().url(QStringLiteral("/yok.ini")));
            TRecordedInteraction kayit;
            TDialogAnswers dialogs;
            // The download window opens during the click, so it has to be announced beforehand.
            // The callback is empty because there is nothing to enter in the window.
            dialogs.expectWindow<TFDownloadFile>(QStringLiteral("Dosya İndirme"), [](QWidget *) {});
            f->btnEArsivGiris->trigger();
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Parametre dosyanız indirilemedi. Internet bağlantınızı kontrol edin")});
            // A failed download must leave no file behind, since a file of that name would make
            // the next click go on to the portal.
            QVERIFY(!QFile::exists(ini));
        }
        Tools::WriteProgramAyarIni(QStringLiteral("EArsivPortalParametreAdresi"),
                                   sunucu.server().url(QStringLiteral("/eBelgePortalParam.ini")));
        {
            TRecordedInteraction kayit;
            TDialogAnswers dialogs;
            dialogs.expectWindow<TFDownloadFile>(QStringLiteral("Dosya İndirme"), [](QWidget *) {});
            f->btnEArsivGiris->trigger();
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Başarılı|Parametre dosyanız başarılıyla indirildi. Faturanızı "
                                                "göndermeyi tekrar deneyebilirsiniz.")});
        }
        QVERIFY(QFile::exists(ini));
        // The click that downloaded the file stops there; handing the invoice over takes a further
        // click, which is what the message tells the user.
        QVERIFY(!TFTestEArsivPortal::Alinan);
        f->btnEArsivGiris->trigger();
        QTRY_VERIFY(TFTestEArsivPortal::Alinan);
        QCOMPARE(TFTestEArsivPortal::Alinan->FaturaTipi, pftSatis);
        QCOMPARE(TFTestEArsivPortal::Alinan->Unvani, QStringLiteral("SGK İL MÜDÜRLÜĞÜ"));
        // Released here and not left in the static pointer until the program ends.
        TFTestEArsivPortal::Alinan.reset();
    }

    void listsTheInstitutionsInvoices()
    {
        auto f = Ac();
        QVERIFY(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Kesilen Faturalar"));
        for (int id : {acik, cetasli, gonderilmis})
            QVERIFY(Satir(*f, id) >= 0);
        QCOMPARE(f->BrowseGridModel()->Column(3).Caption, QStringLiteral("Fatura Tutarı"));
        // Not the Cetas institution: no approval columns.
        QVERIFY(!f->BrowseGridModel()->Column(7).Visible);
        QVERIFY(Odakla(*f, gonderilmis));
        // A sent invoice cannot be deleted from the list; the cancel button is offered for it
        // instead.
        QVERIFY(!f->btnDelete()->isEnabled());
        QVERIFY(f->btnIptal->isVisible());
    }

    // Unpaid: the collection proposed in the account-movement window is
    // booked; paid: the movement of that text goes again.
    void paymentToggleBooksAndRemoves()
    {
        auto f = Ac();
        QVERIFY(f);
        QCOMPARE(OdemeDurumu(*f, acik), QStringLiteral("Ödenmemiş"));
        {
            TRecordedInteraction recorded;
            // One yes for each of the two questions, in the order they are asked. The count is
            // checked below, so a question dropped or added fails the case.
            recorded.Record->Answers = {mrYes, mrYes};
            QVERIFY(Odakla(*f, acik));
            f->btnOdemeDurumuDegistir->trigger();
            QCOMPARE(TFTestCariHareket::Alinan,
                     (QVariantList{d.kurumId, 500.0,
                                   QStringLiteral("%1 Nolu Kurum Faturasının Tahsilatı")
                                       .arg(d.Value(QStringLiteral("SELECT NO FROM RESMI_FATURA WHERE ID = ?"), {acik}).toInt()),
                                   acik}));
            QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).size(), 2);
            QVERIFY(recorded.Record->Texts(QStringLiteral("question")).first().endsWith(
                QStringLiteral("No lu faturanın ödeme durumu değişecektir.\r\nDevam etmek istiyor musunuz?")));
        }
        QCOMPARE(Tahsilatlar(acik), 1);
        // The amount is read by movement type this time, so the row is found without relying on
        // its text as Tahsilatlar() does.
        QCOMPARE(d.Value(QStringLiteral("SELECT ALACAK FROM CKBHAREKET WHERE RESMI_FATURA_ID = ? AND FIS_TIPI = ?"),
                         {acik, int(ckbNakitTahsilat)})
                     .toDouble(),
                 500.0);
        QCOMPARE(OdemeDurumu(*f, acik), QStringLiteral("Ödenmiş"));
        {
            TRecordedInteraction recorded;
            // Removing the collection asks a single question, as no window has to be opened for
            // it.
            recorded.Record->Answers = {mrYes};
            QVERIFY(Odakla(*f, acik));
            f->btnOdemeDurumuDegistir->trigger();
        }
        QCOMPARE(Tahsilatlar(acik), 0);
        QCOMPARE(OdemeDurumu(*f, acik), QStringLiteral("Ödenmemiş"));
        // The invoice's own amount movement stays.
        QVERIFY(d.Sayac(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ?"), {acik}) > 0);
    }

    void cetasInvoiceDelete()
    {
        auto f = Ac();
        QVERIFY(f);
        {
            TRecordedInteraction recorded;
            QVERIFY(Odakla(*f, cetasli));
            // The key goes to the grid, so this covers the keyboard way of deleting. With no
            // client installed the attempt ends in the warning and the row is still stored.
            QTest::keyClick(f->BrowseGrid(), Qt::Key_Delete);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|CETAS'a kayıtlı fatura, CETAS bağlantısı olmadan silinemez.")});
            QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = ?"), {cetasli}), 1);
        }
        // Through a client: removed at Cetas, kept here without its link on No.
        QList<int> silinen;
        // Only the two calls this deletion needs are filled in: looking the invoice up and
        // deleting it.
        KurumFaturasi::TCetasFaturaIslemleri sahte;
        sahte.GetFaturaById = [](int aId, int, const QDateTime &, const QDateTime &) {
            KurumFaturasi::TCetasFatura c;
            c.Status = 1;
            c.FaturaId = aId;
            c.OnayDurum = 0;
            return c;
        };
        // Notes the id it is asked to delete. The check expects 77, the id at Cetas, and not the
        // id of the local row.
        sahte.FaturaSil = [&silinen](int aId) {
            silinen << aId;
            return KurumFaturasi::TCetasCevap{1, QStringLiteral("Silindi"), aId};
        };
        const THookRegistration kayit = KurumFaturasi::Cetas.Install(sahte);
        TRecordedInteraction recorded;
        // Yes goes on with the deletion at Cetas, No then keeps the local invoice.
        recorded.Record->Answers = {mrYes, mrNo};
        QVERIFY(Odakla(*f, cetasli));
        QTest::keyClick(f->BrowseGrid(), Qt::Key_Delete);
        QCOMPARE(silinen, QList<int>{77});
        QCOMPARE(recorded.Record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("CETAS Başarılı|Silindi")});
        // toInt() gives 0 for a link stored as NULL as well as for a stored 0, so either way of
        // clearing it passes.
        QCOMPARE(d.Value(QStringLiteral("SELECT CETAS_FATURA_ID FROM RESMI_FATURA WHERE ID = ?"), {cetasli}).toInt(), 0);
    }

    // A sent basic e-invoice: two questions, then the local cancel; its
    // amount stays, its movements go.
    // The calculated printout: one row per prescription of the invoice (read
    // in one statement), "H" behind a number whose share the patient paid,
    // and the invoice's payable amount as the header's total.
    void calculatedPrintout()
    {
        const THookRegistration onizleme = PencereKaydet<TFTestOnizleme>(QStringLiteral("TFRaporOnizleme"));
        // An invoice of its own, so that the prescriptions attached here do not touch the shared
        // ones. Its 750 differs on purpose from the prescriptions' sum of 300, which shows which
        // of the two the header prints.
        const int fatura = Fatura(750);
        auto *kurum = d.manager->template Find<TKurum>(d.kurumId);
        // AHMET gets 100 gross and 90 payable, acquired three days ago; MELEK gets 200 and 180,
        // acquired yesterday, with the share paid by the patient. AHMET comes first by name and by
        // date, so he is expected in row 0.
        for (const char *ad : {"AHMET", "MELEK"}) {
            auto r = std::make_unique<TRecete>();
            r->SetFisTipi(sftReceteliSatis);
            r->SetNo(QStringLiteral("R-%1").arg(QLatin1String(ad)));
            r->SetTarih(QDateTime(QDate::currentDate(), QTime(9, 0)));
            r->SetAlisTarihi(QDateTime(QDate::currentDate().addDays(ad[0] == 'A' ? -3 : -1), QTime(9, 0)));
            r->SetHasta(d.manager->template Find<THasta>(d.Hasta(QString::fromLatin1(ad))));
            r->SetKurum(kurum);
            r->SetHkpHastadan(ad[0] == 'M');
            r->SetRecBrutToplam(ad[0] == 'A' ? 100 : 200);
            r->SetOdenecekTutar(ad[0] == 'A' ? 90 : 180);
            r->SetResmiFatura(d.manager->template Find<TResmiFatura>(fatura));
            // The manager takes over the prescription; r is empty afterwards.
            d.manager->Save(std::move(r));
        }
        auto f = Ac();
        QVERIFY(f);
        QVERIFY(Odakla(*f, fatura));
        TRecordedInteraction recorded;
        f->btnHesapliReceteDokumu->trigger();
        QVERIFY2(recorded.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(recorded.Record->Texts(QStringLiteral("message")).join(QLatin1Char(';'))));
        QTRY_COMPARE(TFTestOnizleme::Bolum, QStringLiteral("TRecete.HesapliReceteDokumu"));
        QCOMPARE(TFTestOnizleme::Tasarim, QStringLiteral("HesapliReceteDokumu"));
        QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Reçete Listesi"), 0, QStringLiteral("HastaAdi")).toString(),
                 QStringLiteral("AHMET"));
        // The second row prints 2H and not the stored number R-MELEK: a running number, with the H
        // for the share the patient paid.
        QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Reçete Listesi"), 1, QStringLiteral("No")).toString(),
                 QStringLiteral("2H"));
        QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Üst Bilgiler"), 0, QStringLiteral("ReceteSayisi")).toDouble(), 2.0);
        // The average is taken over the gross totals: (100 + 200) / 2 = 150. The payable amounts
        // would give 135.
        QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Üst Bilgiler"), 0, QStringLiteral("OrtalamaReceteTutari")).toDouble(),
                 150.0);
        QCOMPARE(TFTestOnizleme::Deger(QStringLiteral("Üst Bilgiler"), 0, QStringLiteral("FaturaToplamTutari")).toDouble(),
                 750.0);
    }

    // Comes last among the cases because the shared sent invoice stays cancelled from here on.
    void cancelSentBasicInvoice()
    {
        auto f = Ac();
        QVERIFY(f);
        // The e-document parameters are given to this window's service before the cancel is
        // triggered, as the service works with them.
        f->Service().SetProgramParametreleri(eBelgeParametreleri());
        TRecordedInteraction recorded;
        recorded.Record->Answers = {mrYes, mrYes};
        QVERIFY(Odakla(*f, gonderilmis));
        QVERIFY(f->btnIptal->isEnabled());
        f->btnIptal->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).size(), 2);
        QVERIFY(recorded.Record->Texts(QStringLiteral("question")).first().contains(QStringLiteral("\"Temel Fatura\"")));
        QCOMPARE(d.Value(QStringLiteral("SELECT IS_IPTAL FROM RESMI_FATURA WHERE ID = ?"), {gonderilmis}).toString(),
                 QStringLiteral("T"));
        QCOMPARE(d.Value(QStringLiteral("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = ?"), {gonderilmis}).toDouble(), 200.0);
        // Unlike the removed collection, which left the invoice's amount movement in place, the
        // cancel takes away its movements altogether.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE RESMI_FATURA_ID = ?"), {gonderilmis}), 0);
        // The row is focused again so that the button states read below belong to the cancelled
        // invoice. It can neither be cancelled a second time nor deleted.
        QVERIFY(Odakla(*f, gonderilmis));
        QVERIFY(!f->btnIptal->isEnabled());
        QVERIFY(!f->btnDelete()->isEnabled());
    }
};

// The classes with Q_OBJECT live in this source file, so the generated moc code has to be included
// here, after their definitions.
QTEST_MAIN(TestKesilenFaturalar)
#include "tst_kesilenfaturalar.moc"
