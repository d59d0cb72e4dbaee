// The person's invoice window, headless on the test database: the lines an
// opener hands over become a saved, numbered invoice at once; a sent invoice
// is read-only whether an integrator is in use or not; the totals shown
// follow the VAT state and the line being typed; the printout's totals are
// the stored invoice's; the day's e-archive limit is asked on "Kaydet" and
// on "Fatura Basım"; "E-Arşiv Portal" hands the amounts by VAT rate over;
// "Seçim" reopens a saved invoice.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "db/RaporTasarimService.h"
#include "report/forms/RaporPencereleri.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"

#include "data/AppManager.h"
#include "data/YetkiManager.h"
#include "data/CariBase.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "edoc/forms/EBelgePencereleri.h"
#include "edoc/forms/FResmiFatura.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace edocfx;
using namespace kalmora::test;
using namespace kalmora::ui;

namespace {

// A Digital Planet stand-in on 127.0.0.1 over TLS, put in the place of the
// configured integrator for as long as it lives.
struct TDigitalPlanetStandin {
    ServerThread Sunucu{TestCertificate::processWide().serverTls};
    const QString Yol = QStringLiteral("/IntegrationService.asmx");
    const QString Ns = QStringLiteral("http://tempuri.org/");

    // The login ticket is answered here because every test that talks to the integrator needs it;
    // a test then adds just the operation it is about through Cevap.
    TDigitalPlanetStandin()
    {
        Cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("BILET"));
        // The settings hook is shared by the whole process and captures this object, so it must
        // not outlive it. The address is built when the hook is called, from the server that is
        // running by then.
        EBelgePencereAraclari::AyarKaynagi = [this] {
            TEntegratorAyarlari a;
            a.Tip = efktDigitalPlanet;
            a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
            a.DigitalPlanet.UserName = QStringLiteral("eczaci");
            a.DigitalPlanet.Password = QStringLiteral("Parola1");
            a.DigitalPlanet.Adres = Sunucu.server().url(Yol);
            a.DigitalPlanet.AdAlani = Ns;
            a.DigitalPlanet.ZamanAsimiMs = 10000;
            return a;
        };
    }
    ~TDigitalPlanetStandin() { EBelgePencereAraclari::AyarKaynagi = nullptr; }
    // Registers the answer under the SOAP action, which is the namespace with the operation name
    // appended directly. Ns therefore has to keep its trailing slash.
    void Cevap(const QString &aIslem, const QString &aIcerik)
    {
        const CannedServer::Answer a = kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik);
        Sunucu.server().setSoapAnswer(Yol, Ns + aIslem, a);
    }
    // Counts requests, not occurrences: a request naming the operation in both its header and its
    // body adds 1. The match is a plain substring, so a name contained in another operation's name
    // would count that one too.
    int Sayi(const QByteArray &aIslem)
    {
        int n = 0;
        for (const QByteArray &r : Sunucu.server().rawRequests())
            n += r.contains(aIslem) ? 1 : 0;
        return n;
    }
};

// The portal window as far as the hand-over needs it: keeps the record.
class TFTestEArsivPortal : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(quintptr EArsivPortalDtoPointer MEMBER FKayit)
public:
    using TFRepoForm::TFRepoForm;
    // Static because the window is created by the code under test and closes itself at once; the
    // record has to outlive it. A test that fills it should empty it again, as a later check for
    // "no portal opened" reads the same pointer.
    static inline std::unique_ptr<TEArsivPortalDto> Alinan;

protected:
    // The property has been set by the time the window is shown, so this is where the record can
    // be picked up.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The opener passes the record's address as an integer, and ownership comes with it: from
        // here the unique_ptr frees it. With no record handed over FKayit is 0 and Alinan becomes
        // null.
        Alinan.reset(reinterpret_cast<TEArsivPortalDto *>(FKayit));
        // Closing waits for the next turn of the event loop, so the show event and the opener's
        // modal start are over before the window goes away.
        QTimer::singleShot(0, this, [this] { CloseWindow(); });
    }

private:
    quintptr FKayit = 0;
};

// The invoice selection: notes what it was opened with and picks Secilecek.
class TFTestResmiFaturaSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int InitialCariID MEMBER FCari)
public:
    explicit TFTestResmiFaturaSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    // Left empty so that opening the selection runs no query; the pick comes from Secilecek, not
    // from a row of the list.
    void LoadBrowseList(bool) override {}
    // Secilecek is input and has to be set before the window opens; AcilanCari and AcilanCoklu are
    // output, written on show. They are static because the test never holds the window itself.
    static inline int Secilecek = 0, AcilanCari = 0;
    static inline bool AcilanCoklu = false;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        AcilanCari = FCari;
        AcilanCoklu = MultiSelect();
        // Runs after the show event, once the opener is waiting for a result. The chosen id is
        // added before the modal result is set, because setting that result lets the opener go on
        // and read the selection.
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << Secilecek;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }

private:
    int FCari = 0;
};

// A cell of the row being typed, committed as the cell's editor commits it.
void hucreyeYaz(TNorvik_cxGrid *aGrid, int aRow, int aColumn, const QVariant &aDeger)
{
    // Makes the cell current first, as it would be for a user, and then writes through the model
    // without an editor widget. A refused write fails the test but returns from this helper alone;
    // the caller's next statement still runs.
    const QModelIndex i = aGrid->model()->index(aRow, aColumn);
    aGrid->setCurrentIndex(i);
    QVERIFY(aGrid->model()->setData(i, aDeger, Qt::EditRole));
}

} // namespace

// The tests share one database and one set of registered windows, opened in initTestCase. Rows
// stay behind between tests, so each test looks at its own invoice by id and mostly creates its
// own party, rather than counting whole tables.
class TestResmiFaturaPenceresi : public QObject {
    Q_OBJECT
    EdocDb d;
    // Holds the report window registrations for the whole run; they are dropped in
    // cleanupTestCase, before the database is closed.
    THookRegistrations m_pencereler;
    QTemporaryDir program;
    QString eskiYol;

    // Opens the window the way a caller in the program does: parameters, then LoadEntity, then
    // show. The order matters because loading and showing work from the parameters. aYukle is the
    // id of a saved invoice, or 0 for a new one; tests without a party pass -1. The window deletes
    // itself on close, which is why callers keep it in a QPointer.
    TFResmiFatura *Ac(int aCariId, std::unique_ptr<TResmiFaturaHareketDtoList> aSatirlar, int aYukle = 0)
    {
        auto *f = new TFResmiFatura;
        f->setAttribute(Qt::WA_DeleteOnClose);
        TFormParameters p{{QStringLiteral("OwnerStokFisTipi"), int(sftReceteliSatis)},
                          {QStringLiteral("SelectedCariID"), aCariId}};
        // The list travels as an integer, so release() gives up ownership here and nothing on this
        // side frees it. With a null list the parameter is left out altogether instead of being
        // sent as 0.
        if (aSatirlar)
            p << qMakePair(QStringLiteral("ResmiFaturaHareketDtoListPointer"), QVariant::fromValue(quintptr(aSatirlar.release())));
        TFRepoForm::SetFormParameters(f, p);
        f->LoadEntity(aYukle);
        f->show();
        return f;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before anything else that might open a dialog, since a headless run has nobody
        // to close one.
        installDialogGuard();
        d.OpenEdoc();
        TAppManager::GetInstance().ParametreleriYukle();
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        // The invoice design is read from the program's resources and stored in the test database
        // under the form and report name, so that the print tests find a design to render.
        QFile tasarim(QStringLiteral(":/db/stored/mxsDokumler/TFResmiFatura.SahisFaturasi"));
        QVERIFY(tasarim.open(QIODevice::ReadOnly));
        TRaporTasarimService().SetRaporTasarim(QStringLiteral("TFResmiFatura"), QStringLiteral("SahisFaturasi"),
                                               tasarim.readAll());
        m_pencereler = RaporPencereleri::Register();
        // The portal's element file beside the program.
        eskiYol = TAppManager::GetInstance().ApplicationPath();
        // The program path is pointed at a temporary directory so that the file written below is
        // found there and the real program directory stays untouched. The old path is kept in
        // eskiYol and put back at the end.
        TAppManager::GetInstance().SetApplicationPath(program.path());
        QFile ini(QDir(program.path()).filePath(QStringLiteral("eBelgePortalParam.ini")));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The text reaches the disk when ini goes out of scope at the end of this function, which
        // is before the first test runs.
        ini.write("[GENEL]\nSatirKatSayId=10\n");
    }
    void cleanupTestCase()
    {
        TAppManager::GetInstance().SetApplicationPath(eskiYol);
        m_pencereler.Reset();
        d.CloseShared();
    }
    // Runs after each test and each data row, also when one has failed halfway, so a window left
    // open cannot take keys or focus from the next one.
    void cleanup() { closeShownWindows(); }

    // A prescription's three lines with its patient: saved at once, numbered, shown.
    void openerLinesBecomeSavedInvoice()
    {
        TRecordedInteraction sessiz;
        auto liste = std::make_unique<TResmiFaturaHareketDtoList>();
        const int stok = d.UrunEkle();
        // Each entry reads quantity x price @ VAT rate. The prices include VAT, so the expected
        // total is the plain sum: 2x59 = 118, 1x10 = 10 and 3x5.5 = 16.5 give 144.50.
        for (const auto &s : satirlar(QStringLiteral("2x59@10;1x10@20;3x5.5@10")))
            liste->push_back(s);
        // One line is tied to a real product and the other two keep the StokId they came with, so
        // both kinds go through the save.
        liste->front().StokId = stok;
        QPointer<TFResmiFatura> f = Ac(d.hastaId, std::move(liste));
        QVERIFY(showActive(f));
        QCOMPARE(f->windowTitle(), QStringLiteral("Satış / Şahıs Faturası"));
        // No button is pressed in this test: the id can become positive only because the window
        // saves by itself. It is polled, as the save need not be finished when the window becomes
        // active.
        QTRY_VERIFY_WITH_TIMEOUT(f->Service().Entity()->Id() > 0, 5000);
        const int id = f->Service().Entity()->Id();
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {id}), 3);
        QVERIFY(d.Value(QStringLiteral("SELECT NO FROM RESMI_FATURA WHERE ID = $1"), {id}).toInt() > 0);
        QCOMPARE(f->Satirlar()->rowCount(), 3);
        QCOMPARE(f->cedToplam->text(), QStringLiteral("144,50"));
        QVERIFY(f->Degistirilebilir());
        QVERIFY(f->tsFisBilgileri()->isEnabled());
        QVERIFY(!f->pnlOnaylanmis->isVisible());
        // The list is the window's: a second show adds nothing.
        f->close();
        // Deletion on close is deferred, so the pointer is polled until it clears. The count that
        // follows is then taken with the window really gone, and still has to be 3.
        QTRY_VERIFY(!f);
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {id}), 3);
    }

    // Asked when the party is chosen and once a typed number is complete
    // (10 digits), never for a partial one; a registered user is marked and
    // the invoice becomes an e-invoice.
    void taxpayerCheckOnceNumberComplete()
    {
        TDigitalPlanetStandin dp;
        dp.Cevap(QStringLiteral("CheckCustomerTaxId"),
                 QStringLiteral("<ServiceResult>Successful</ServiceResult><CustomerInfoList><EInvoiceCustomerResult>"
                                "<TaxIdOrPersonalId>1234567890</TaxIdOrPersonalId><Alias>urn:mail:a@b.com</Alias>"
                                "<RegisterTime>2024-01-31T10:11:12</RegisterTime><IsExist>true</IsExist>"
                                "</EInvoiceCustomerResult></CustomerInfoList>"));
        // Counts from the server's start, so the expected values below are running totals: 0 after
        // opening, 0 after nine digits, 1 after the tenth.
        auto sorgular = [&] { return dp.Sayi("CheckCustomerTaxId"); };
        TCari *cari = d.Depo(QStringLiteral("MÜKELLEF ECZA DEPOSU"));
        // Created before the window so that the warning given while it opens is recorded as well.
        TRecordedInteraction kayit;
        QPointer<TFResmiFatura> f = Ac(cari->Id(), nullptr);
        QVERIFY(showActive(f));
        // Chosen without a tax number: said so, nothing asked.
        QTRY_VERIFY(kayit.Record->Texts(QStringLiteral("message")).contains(QStringLiteral("Uyarı|Vergi Kimlik Numarası Boş Olamaz")));
        QCOMPARE(sorgular(), 0);
        f->edtVergiNumarasi->setFocus();
        // Nine digits, one short of a tax number: no request may go out and the document type must
        // stay open to choice.
        QTest::keyClicks(f->edtVergiNumarasi, QStringLiteral("123456789"));
        QCOMPARE(sorgular(), 0);
        QVERIFY(f->cbxEBelgeTipi->isEnabled());
        QTest::keyClicks(f->edtVergiNumarasi, QStringLiteral("0"));
        // Compared without polling, so the query has to be sent and answered within the key event
        // itself.
        QCOMPARE(sorgular(), 1);
        // The combo box lists the types in the order of the enum, so the index can be compared
        // with the enum value. The box is then locked, as the type now follows from the
        // registration.
        QCOMPARE(f->cbxEBelgeTipi->currentIndex(), int(ebtEFatura));
        QVERIFY(!f->cbxEBelgeTipi->isEnabled());
        // The alias from the answer must also be stored on the party, not just shown.
        QCOMPARE(d.Value(QStringLiteral("SELECT EFATURA_ALIAS FROM CARIBASE WHERE ID = $1"), {cari->Id()}).toString(),
                 QStringLiteral("urn:mail:a@b.com"));
    }

    void cancelPerScenario_data()
    {
        QTest::addColumn<int>("belgeTipi");
        QTest::addColumn<int>("senaryo");
        QTest::addColumn<int>("durumKodu");
        QTest::addColumn<bool>("entegratorBasarili");
        // The replies to the questions in the order they are asked. An empty list stands for a
        // case that is turned down before any question.
        QTest::addColumn<QList<int>>("cevaplar");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("e-archive at the stand-in") << int(ebtEArsiv) << int(efsTemelFatura) << 0 << true
                                                   << QList<int>{mrYes} << true << QString();
        QTest::newRow("e-archive refused") << int(ebtEArsiv) << int(efsTemelFatura) << 0 << false << QList<int>{mrYes}
                                           << false << QString();
        QTest::newRow("basic after both questions") << int(ebtEFatura) << int(efsTemelFatura) << 0 << true
                                                    << QList<int>{mrYes, mrYes} << true << QString();
        QTest::newRow("basic, second No") << int(ebtEFatura) << int(efsTemelFatura) << 0 << true
                                          << QList<int>{mrYes, mrNo} << false << QString();
        QTest::newRow("commercial not rejected") << int(ebtEFatura) << int(efsTicariFatura) << 1300 << true
                                                 << QList<int>{} << false
                                                 << QStringLiteral("Uyarı|Fatura Durumu Red Olmayan Faturalar İptal edilemez.");
        QTest::newRow("commercial rejected") << int(ebtEFatura) << int(efsTicariFatura) << 9988 << true
                                             << QList<int>{mrYes} << true << QString();
    }
    // "Fatura İptal" of a sent invoice: the engine's local cancel (lines and
    // amounts kept) only after the stand-in's success or the answers asked.
    void cancelPerScenario()
    {
        QFETCH(int, belgeTipi);
        QFETCH(int, senaryo);
        QFETCH(int, durumKodu);
        QFETCH(bool, entegratorBasarili);
        QFETCH(QList<int>, cevaplar);
        QFETCH(bool, iptal);
        QFETCH(QString, mesaj);
        // In place before the window opens, so the window sees an integrator in use. Only the
        // e-archive rows send it a cancel request.
        TDigitalPlanetStandin dp;
        dp.Cevap(QStringLiteral("CancelEArchiveInvoice"),
                 entegratorBasarili ? QStringLiteral("<ServiceResult>Successful</ServiceResult>")
                                    : QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>"
                                                     "Fatura bulunamadı</ServiceResultDescription>"));
        TCari *cari = d.Depo(QStringLiteral("İPTAL %1").arg(QString::fromLatin1(QTest::currentDataTag())));
        // The scenario belongs to the party, not to the invoice, and is flushed before the invoice
        // is created so that the window reads it from the database.
        cari->SetEFaturaSenaryo(TEFaturaSenaryo(senaryo));
        d.manager->Flush(cari);
        auto o = d.Yeni();
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(cari->Id()));
        o.s->Entity()->SetTarih(QDateTime(QDate::currentDate(), QTime(10, 0)));
        o.s->Entity()->SetEBelgeTipi(TEBelgeTipi(belgeTipi));
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("1x100@20")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        const QString uuid = QStringLiteral("u-%1").arg(o.s->Entity()->Id());
        // The number is the prefix plus the id padded to nine digits: id 42 gives
        // ABC2026000000042. Being built from the id, number and UUID stay unique across the rows.
        // Save must come first, as it gives the id.
        o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("ABC2026%1").arg(o.s->Entity()->Id(), 9, 10, QLatin1Char('0')), uuid);
        // Code 0 means the row sets no status, leaving the invoice as it is right after sending.
        if (durumKodu)
            o.s->UpdateEBelgeDurumByUUID(uuid, QStringLiteral("Durum"), durumKodu);
        const int id = o.s->Entity()->Id();
        QPointer<TFResmiFatura> f = Ac(-1, nullptr, id);
        QVERIFY(showActive(f));
        QAction *buton = f->Button(QStringLiteral("btnIptal"));
        QVERIFY(buton->isVisible() && buton->isEnabled());
        // Starts after the window is open, so the scripted answers cannot be used up by anything
        // asked during opening.
        TRecordedInteraction kayit;
        kayit.Record->Answers = std::deque<int>(cevaplar.begin(), cevaplar.end());
        buton->trigger();
        // Read from the database rather than the window, and compared with the expected flag in
        // both directions: a refused cancel must leave the invoice as it was.
        QCOMPARE(d.Value(QStringLiteral("SELECT IS_IPTAL FROM RESMI_FATURA WHERE ID = $1"), {id}).toString() == QStringLiteral("T"),
                 iptal);
        // The engine's cancel keeps the lines.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA_HAREKET WHERE RESMI_FATURA_ID = $1"), {id}), 1);
        // Holds for the refused e-archive row too: one request is sent and not repeated. The
        // e-invoice rows must not contact the integrator at all.
        QCOMPARE(dp.Sayi("CancelEArchiveInvoice"), belgeTipi == ebtEArsiv ? 1 : 0);
        if (!mesaj.isEmpty())
            QVERIFY(kayit.Record->Texts(QStringLiteral("message")).join(u'\n').contains(mesaj));
        // After a successful cancel the open window has to follow without being reloaded: the
        // banner changes its text and the button is disabled, so the cancel cannot be run twice.
        if (iptal) {
            QVERIFY(f->pnlOnaylanmis->isVisible());
            QCOMPARE(f->pnlOnaylanmis->text(), QStringLiteral("İptal Edilmiş Fatura (DEĞİŞTİRİLEMEZ)"));
            QVERIFY(!buton->isEnabled());
        }
    }

    // A line typed by keys: its amount and the invoice's totals show before
    // the line is left; Esc takes them back; posted, the invoice is stored
    // with them, and "Fatura Basım" prints the stored totals.
    void totalsFollowTypingAndPrint()
    {
        TRecordedInteraction sessiz;
        const int hasta = d.Hasta(QStringLiteral("YAZAN"));
        QPointer<TFResmiFatura> f = Ac(hasta, nullptr);
        QVERIFY(showActive(f));
        TNorvik_cxGrid *grid = f->MasterGrid();
        // Starts a row with Insert and fills name, VAT rate, quantity and price, in columns 0, 2,
        // 1 and 3. Column 5, the amount, is left for the window to work out. The row stays in edit
        // mode; posting or cancelling it is up to the caller.
        const auto satirYaz = [&] {
            grid->setFocus();
            QTest::keyClick(grid, Qt::Key_Insert);
            QTRY_COMPARE(f->Satirlar()->State(), TDataSetState::dsInsert);
            const int r = f->Satirlar()->EditRow();
            hucreyeYaz(grid, r, 0, QStringLiteral("MASAJ YAĞI"));
            hucreyeYaz(grid, r, 2, 20.0);
            hucreyeYaz(grid, r, 1, 2.0);
            hucreyeYaz(grid, r, 3, 50.0);
        };
        satirYaz();
        int r = f->Satirlar()->EditRow();
        QVERIFY(f->Satirlar()->IsEditing());
        // 2 pieces at 50 give 100. The failure text adds the recorded messages with the quantity
        // and price, because a rejected cell would otherwise show up merely as a wrong amount.
        QVERIFY2(f->Satirlar()->Value(r, 5).toDouble() == 100.0,
                 qPrintable(sessiz.Record->Texts(QStringLiteral("message")).join(u'\n') + QStringLiteral(" / ")
                            + f->Satirlar()->Value(r, 1).toString() + u'/' + f->Satirlar()->Value(r, 3).toString()));
        QCOMPARE(f->cedToplam->text(), QStringLiteral("100,00"));
        // VAT is contained in the price, so it is taken out of the total: 100 x 20 / 120 = 16.67.
        QCOMPARE(f->cedKdvTutar->text(), QStringLiteral("16,67"));
        // Left without posting: nothing counted.
        QTest::keyClick(grid->ActiveEditor() ? grid->ActiveEditor() : grid, Qt::Key_Escape);
        if (f->Satirlar()->IsEditing())
            QTest::keyClick(grid, Qt::Key_Escape);
        QTRY_VERIFY(!f->Satirlar()->IsEditing());
        QCOMPARE(f->Satirlar()->rowCount(), 0);
        QCOMPARE(f->cedToplam->text(), QStringLiteral("0,00"));
        satirYaz();
        // Moving down posts the row, and the posting is expected to save the invoice as well: the
        // id is checked next with no press on "Kaydet".
        QTest::keyClick(grid, Qt::Key_Down);
        QTRY_VERIFY(!f->Satirlar()->IsEditing());
        const int id = f->Service().Entity()->Id();
        QVERIFY(id > 0);
        QCOMPARE(f->cedToplam->text(), QStringLiteral("100,00"));
        // Both figures come from the database, so the printout is compared with what is stored and
        // not with what the window shows.
        const double net = d.Value(QStringLiteral("SELECT NET_TUTAR FROM RESMI_FATURA WHERE ID = $1"), {id}).toDouble();
        const double toplam = d.Value(QStringLiteral("SELECT TOPLAM_TUTAR FROM RESMI_FATURA WHERE ID = $1"), {id}).toDouble();
        QCOMPARE(toplam, 100.0);
        QCOMPARE(net, 100.0);
        // F7: the design's totals are those of the stored invoice.
        QTemporaryDir dir;
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        // The target file must be set before the object is moved into the scope below; afterwards
        // interaction is empty. The record is shared, so it stays readable from here.
        interaction->Dosya = dir.filePath(QStringLiteral("fatura.pdf"));
        Tools::TInteractionScope scope(std::move(interaction));
        QString failure;
        // Arranged before F7, because the preview is opened by that key and has to be saved as a
        // PDF while the test waits for the file.
        onizlemeyiPdfKaydet(this, record, failure);
        f->activateWindow();
        QTest::keyClick(f, Qt::Key_F7);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("fatura.pdf"))), 20000);
        QCOMPARE(failure, QString());
        const QString text = kalmora::test::pdfMetni(dir.filePath(QStringLiteral("fatura.pdf")), true).simplified();
        const QLocale tr(QLocale::Turkish);
        // Amounts are formatted in the Turkish locale, so 100 is looked for as 100,00. "Yüz" is
        // the total written in words.
        QVERIFY2(text.contains(QStringLiteral("FATURA TOPLAMI : ") + tr.toString(toplam, 'f', 2))
                     && text.contains(QStringLiteral("FATURA NET TOPLAMI : ") + tr.toString(net, 'f', 2))
                     && text.contains(QStringLiteral("%20 KDV TUTARI : 16,67")) && text.contains(QStringLiteral("Yüz")),
                 qPrintable(text));
        // Catches a total that the design prints but that was not filled in, which would appear as
        // zero.
        QVERIFY2(!text.contains(QStringLiteral(": 0,00")), qPrintable(text));
    }

    // At 1024×768 the person's invoice shows its lines' figures whole: 250
    // pieces typed at 12.345,67 and their amount of 3.086.417,50, while the
    // long product name gives way.
    void figuresWholeAt1024()
    {
        TRecordedInteraction sessiz;
        const int hasta = d.Hasta(QStringLiteral("GENİŞ"));
        QPointer<TFResmiFatura> f = Ac(hasta, nullptr);
        QVERIFY(showActive(f));
        f->resize(1024, 600);
        TNorvik_cxGrid *grid = f->MasterGrid();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        QTRY_COMPARE(f->Satirlar()->State(), TDataSetState::dsInsert);
        const int r = f->Satirlar()->EditRow();
        hucreyeYaz(grid, r, 0, QStringLiteral("TEKERLEKLİ SANDALYE ALÜMİNYUM KATLANIR AYAK DESTEKLİ YETİŞKİN BOY"));
        hucreyeYaz(grid, r, 2, 20.0);
        // The price, then the quantity, each typed into its cell and left with Enter.
        for (const auto &[sutun, metin] : {std::pair{3, "12345,67"}, std::pair{1, "250"}}) {
            const QModelIndex hucre = f->Satirlar()->index(r, sutun);
            grid->setCurrentIndex(hucre);
            // The double click on the cell's centre opens its editor; typing waits until that
            // editor exists.
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(hucre).center());
            QTRY_VERIFY(grid->ActiveEditor());
            QVERIFY(typeIntoCell(grid, QString::fromLatin1(metin)));
            QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
            QTRY_COMPARE(f->Satirlar()->Value(r, sutun).toDouble(), QLocale(QLocale::Turkish).toDouble(QString::fromLatin1(metin)));
        }
        QTRY_COMPARE(f->Satirlar()->Value(r, 1).toDouble(), 250.0);
        QTRY_COMPARE(f->Satirlar()->Value(r, 3).toDouble(), 12345.67);
        // 250 x 12345.67 = 3086417.50, the widest figure in the row.
        QTRY_COMPARE(f->Satirlar()->Value(r, 5).toDouble(), 3086417.5);
        // Return may have opened an editor in a further cell. It is closed first so that the Down
        // key reaches the grid and posts the row.
        if (QWidget *editor = grid->ActiveEditor())
            QTest::keyClick(editor, Qt::Key_Escape);
        QTest::keyClick(grid, Qt::Key_Down);
        QTRY_VERIFY(!f->Satirlar()->IsEditing());
        // The width must still be 1024 after the long name and figures are in; a window grown to
        // fit them would make the check below meaningless.
        QTRY_COMPARE(f->size(), QSize(1024, 600));
        for (int sutun : {1, 3, 5})
            QVERIFY2(f->Satirlar()->IsFigureColumn(sutun), qPrintable(f->Satirlar()->Columns().at(sutun).Caption));
        // Polled because column widths may settle after the row is posted. The message lists the
        // cells that are still cut short.
        QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(grid).isEmpty(), qPrintable(elidedFigureCells(grid).join(u'\n')), 5000);
    }

    // A party whose invoices of the day reach its limit (5000 for an
    // account): "Kaydet" and "Fatura Basım" ask the same question; No
    // prints, Yes hands the invoice to the portal instead, one line per VAT
    // rate with the rate's net amount.
    void dailyLimitAskedOnSaveAndPrint()
    {
        // Registered under the real portal's name, so the program opens the test window in its
        // place for as long as this object lives.
        const THookRegistration portal = PencereKaydet<TFTestEArsivPortal>(QStringLiteral("TFEArsivPortal"));
        TCari *cari = d.Depo(QStringLiteral("LİMİT DEPOSU"));
        auto o = d.Yeni(std::make_shared<TProgramParametreleri>());
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(cari->Id()));
        o.s->Entity()->SetTarih(QDateTime::currentDateTime());
        // 4800 + 2x120 = 5040, so this one invoice already takes the party over 5000. The two VAT
        // rates are needed for the per-rate lines checked at the end.
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("1x4800@20;2x120@10")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->FisiHesapla();
        o.s->Save();
        const int id = o.s->Entity()->Id();
        QPointer<TFResmiFatura> f = Ac(-1, nullptr, id);
        QVERIFY(showActive(f));
        QVERIFY(f->Button(QStringLiteral("btnEArsivGiris"))->isVisible());
        const QString soru = QStringLiteral("Onay|[ LİMİT DEPOSU ] carisine günlük kesilen fatura tutarınız 5000 TL'yi "
                                            "aştığı için kağıt fatura kesilemez. E-Arşiv Portal'dan fatura kesmelisiniz."
                                            "\r\n\r\nE-Arşiv fatura kesmek ister misiniz?");
        {
            // Each step has its own block so that its recorder ends before the next begins;
            // otherwise the questions would add up and the exact comparison with one question
            // would fail.
            TRecordedInteraction kayit;
            kayit.Record->Answers = {mrNo};
            f->Button(QStringLiteral("btnSave"))->trigger();
            QCOMPARE(kayit.Record->Texts(QStringLiteral("question")), QStringList{soru});
            // Answering No must not open the portal, so nothing may have been handed over yet.
            QVERIFY(!TFTestEArsivPortal::Alinan);
        }
        {
            // No: printed as usual.
            QTemporaryDir dir;
            auto record = std::make_shared<TInteractionRecord>();
            record->Answers = {mrNo};
            auto interaction = std::make_unique<TDosyaSecen>(record);
            interaction->Dosya = dir.filePath(QStringLiteral("f.pdf"));
            Tools::TInteractionScope scope(std::move(interaction));
            QString failure;
            onizlemeyiPdfKaydet(this, record, failure);
            f->Button(QStringLiteral("btnFaturaYazdir"))->trigger();
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("f.pdf"))), 20000);
            QCOMPARE(record->Texts(QStringLiteral("question")), QStringList{soru});
        }
        {
            // Yes: the portal, not the printout.
            TRecordedInteraction kayit;
            kayit.Record->Answers = {mrYes};
            f->Button(QStringLiteral("btnFaturaYazdir"))->trigger();
            QCOMPARE(kayit.Record->Texts(QStringLiteral("question")), QStringList{soru});
            QTRY_VERIFY(TFTestEArsivPortal::Alinan);
            // Also requires that the preview from the previous step is closed by now.
            QVERIFY(!acikPencere<TFRaporOnizleme>());
        }
        // Copies the record and empties the static pointer in one step, so no later test finds it
        // filled.
        const TEArsivPortalDto k = *std::exchange(TFTestEArsivPortal::Alinan, nullptr);
        QCOMPARE(k.FaturaTipi, pftSatis);
        QCOMPARE(k.Unvani, QStringLiteral("LİMİT DEPOSU"));
        QStringList satirlar;
        for (const TEArsivPortalSatirDto &l : k.SatirList)
            satirlar << l.MalHizmet + u'|' + l.Miktar + u'|' + l.BirimFiyat + u'|' + l.IskontoTutari + u'|' + l.KdvOrani;
        // Net amounts per rate: 4800 / 1.20 = 4000.00 and 240 / 1.10 = 218.18. The 2x120 line
        // arrives as quantity 1, since the portal gets a sum for the rate and not the invoice's
        // own lines.
        QCOMPARE(satirlar, (QStringList{QStringLiteral("Fatura Tutarı %20|1|4000.00|0|20"),
                                        QStringLiteral("Fatura Tutarı %10|1|218.18|0|10")}));
    }

    // "E-Arşiv Portal" of an invoice not saved yet.
    void portalNeedsSavedInvoice()
    {
        TRecordedInteraction kayit;
        QPointer<TFResmiFatura> f = Ac(-1, nullptr);
        QVERIFY(showActive(f));
        f->Button(QStringLiteral("btnEArsivGiris"))->trigger();
        // The whole list is compared, so opening an empty window must not give a message of its
        // own.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Uyarı|Önce faturayı kaydediniz.")});
    }

    // "Seçim" opens the selection for the party and reopens the chosen
    // invoice: a sent one shows its banner and "Fatura İptal".
    void selectionReopensSavedInvoice()
    {
        TRecordedInteraction sessiz;
        const THookRegistration secim = PencereKaydet<TFTestResmiFaturaSec>(QStringLiteral("TFResmiFaturaSec"));
        auto o = d.Yeni();
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(QDateTime(QDate::currentDate(), QTime(9, 0)));
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("1x70@10")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("ABC2026000000888"), QStringLiteral("u-888"));
        // Set before "Seçim" is triggered, because the selection window reads it as soon as it is
        // shown.
        TFTestResmiFaturaSec::Secilecek = o.s->Entity()->Id();
        QPointer<TFResmiFatura> f = Ac(d.hastaId, nullptr);
        QVERIFY(showActive(f));
        QAction *sec = f->Button(QStringLiteral("btnSelect"));
        QVERIFY(sec->isVisible());
        sec->trigger();
        // The window stays the same object and changes its invoice: it was opened on a new one and
        // must now hold the chosen id.
        QTRY_COMPARE(f->Service().Entity()->Id(), TFTestResmiFaturaSec::Secilecek);
        // The selection has to open for the party given to the window, and with multiple choice
        // switched on even though one invoice is picked here.
        QCOMPARE(TFTestResmiFaturaSec::AcilanCari, d.hastaId);
        QVERIFY(TFTestResmiFaturaSec::AcilanCoklu);
        QCOMPARE(f->Satirlar()->rowCount(), 1);
        QVERIFY(f->pnlOnaylanmis->isVisible());
        QVERIFY(f->Button(QStringLiteral("btnIptal"))->isVisible());
        QVERIFY(!f->Degistirilebilir());
    }

    // Sent alone makes it read-only, with no integrator configured.
    void sentInvoiceReadOnly()
    {
        TRecordedInteraction sessiz;
        auto o = d.Yeni();
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(QDateTime(QDate::currentDate(), QTime(10, 0)));
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("1x100@20")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        o.s->EBelgeGonderildiKaydet(*o.s->Entity(), QStringLiteral("ABC2026000000777"), QStringLiteral("u-777"));
        const int id = o.s->Entity()->Id();
        QPointer<TFResmiFatura> f = Ac(-1, nullptr, id);
        QVERIFY(showActive(f));
        QVERIFY(!f->Degistirilebilir());
        // The lock is checked on each part by itself: the header fields, the grid and the delete
        // button. "Fatura İptal" stays visible, as cancelling is still offered for a sent invoice.
        QVERIFY(!f->tsFisBilgileri()->isEnabled());
        QVERIFY(!f->MasterGrid()->isEnabled());
        QVERIFY(f->pnlOnaylanmis->isVisible());
        QVERIFY(!f->Button(QStringLiteral("btnDelete"))->isEnabled());
        QVERIFY(f->Button(QStringLiteral("btnIptal"))->isVisible());
    }
};

QTEST_MAIN(TestResmiFaturaPenceresi)
#include "tst_resmifaturapenceresi.moc"
