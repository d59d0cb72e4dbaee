// The prescription list on a real database, offscreen: its filters (a table
// of selections and what each lists), the marks with their running totals,
// marking by query, the commands on the focused and marked prescriptions
// with their refusals, and the print-outs, read from the pages the shipped
// designs make of what the list hands the preview.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/OkcStandin.h"

#include "common/ToolsGS1.h"
#include "common/ToolsDates.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/Doktor.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/ResmiFatura.h"
#include "data/StokDepartman.h"
#include "data/YetkiManager.h"
#include "common/BStringList.h"
#include "db/RaporTasarimService.h"
#include "retail/OkcTools.h"
#include "common/ToolsSettings.h"
#include "db/SeriBilgileriRaporu.h"
#include "prescription/DoktorService.h"
#include "prescription/ReceteService.h"
#include "prescription/forms/FReceteSec.h"
#include "prescription/forms/KartPencereleri.h"
#include "report/ReportJob.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "ui/FRepoKart.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/ToolsControls.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {

// The preview, stood in for: notes what it was given and the texts of the
// pages the shipped design makes of it, then closes.
struct TBaski {
    // Section and design name as the list set them on the preview; joined with a dot they also
    // name the stored design file.
    QString Bolum, Tasarim;
    // True when the caller asked to print without showing. backPrint() expects false for a single
    // marked prescription and true for a run of several.
    bool Dogrudan = false;
    // A copy of the caller's list, so the tests can read it after the preview has closed and the
    // list behind DatasetsPointer may be gone.
    QList<TRaporVeriSeti> VeriSetleri;
    // The page texts in page order. Stays empty when no stored design matches the names, so the
    // print is still counted but the text checks fail.
    QStringList Metinler;
};
// One entry per preview shown, in the order shown. init() empties it before each test; a test that
// prints in stages either clears it in between or counts on from the earlier entries.
QList<TBaski> gBaskilar;

// Registered under the name TFRaporOnizleme, so the list opens this form where it would open the
// preview. The property names are the contract with the caller and must be kept letter for letter.
// AskForTasarimAdi and WhatsappButtonVisible are taken but not noted.
class TFKayitliOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(bool PrintWithoutShow MEMBER FDogrudan)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FSor)
    Q_PROPERTY(bool WhatsappButtonVisible MEMBER FWhatsapp)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    explicit TFKayitliOnizleme(QWidget *aOwner) : TFRepoForm(aOwner) {}

protected:
    // Does its work on show and not in the constructor, because the values arrive as properties
    // after construction. DatasetsPointer must by then point to a live list.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The pointer travels through the property system as an integer, so the cast has to name
        // exactly the type the caller passed. The braces fill TBaski in member order: a new member
        // there must also be placed here.
        TBaski b{FBolum, FTasarim, FDogrudan, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri), {}};
        // For example section TRecete.HesapliReceteDokumu and design HesapliReceteDokumuDetayListe
        // give the file TRecete.HesapliReceteDokumu.HesapliReceteDokumuDetayListe.
        QFile f(QStringLiteral(":/db/stored/mxsDokumler/") + FBolum + u'.' + FTasarim);
        if (f.open(QIODevice::ReadOnly)) {
            TReportJob job;
            QStringList adlar;
            for (const TRaporVeriSeti &s : b.VeriSetleri)
                adlar << s.Adi;
            // The names run parallel to the data sets, name i belonging to set i, so both lists
            // must be built in the same order.
            job.SetReportDatasets(b.VeriSetleri, adlar);
            job.LoadDesign(f.readAll());
            const TPreparedReport r = job.Prepare();
            // Appended page by page, so positions in the joined text follow the printed pages.
            // detailedSummaryListsLinesUnderTheirPrescription() compares such positions.
            for (int p = 0; p < int(r.Pages.size()); ++p)
                b.Metinler << r.PageTexts(p);
        }
        gBaskilar << b;
        // Closed from a zero timer, which fires once the event loop runs again. The form is then
        // fully shown and a modal loop can receive the result. With this as context the call is
        // dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Closed); });
    }

private:
    QString FBolum, FTasarim;
    bool FDogrudan = false, FSor = false, FWhatsapp = true;
    quintptr FVeri = 0;
};

// The issued-invoice list, stood in for: picks the invoice it is told.
int gSecilecekFatura = 0;
// Opened by the list through its registered name. gSecilecekFatura steers it: an id above 0 is
// picked, 0 means the user closes the window without choosing.
class TFTestResmiFaturaSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int InitialKurumTipi MEMBER FKurumTipi)
public:
    explicit TFTestResmiFaturaSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    // Loads nothing, so the window opens without a query and its answer depends on
    // gSecilecekFatura alone.
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        // Answers from a zero timer, after the show event has finished, so that the caller's modal
        // loop is already there to be ended.
        QTimer::singleShot(0, this, [this] {
            if (gSecilecekFatura > 0) {
                // The selection and its result are filled in before SetModalResult ends the
                // window, because the caller reads them as soon as it returns.
                SelectionResult()->SelectedItems() << gSecilecekFatura;
                SelectionResult()->SetResult(FormResultCode::Ok);
                SetModalResult(FormResultCode::Ok);
            } else {
                SetModalResult(FormResultCode::Closed);
            }
        });
    }

private:
    int FKurumTipi = 0;
};

// The institution invoice card, stood in for: notes its parameters and
// saves an issued invoice (or is cancelled).
kalmora::orm::ObjectManager *gFaturaYoneticisi = nullptr;
// True makes the card save an invoice, false makes it close as if cancelled. It keeps its value
// between tests, so a test sets it before opening the card.
bool gFaturaKaydet = true;
// What the last card shown was given, keyed by property name. It is overwritten on each show and
// written even when the card is then cancelled.
QVariantMap gFaturaParametreleri;
// Takes the sums the list computed through its properties and reports an invoice id back, without
// any of the real card's editing. The list links the marked prescriptions to that id.
class TFTestKurumFaturasi : public TFRepoKart {
    Q_OBJECT
    Q_PROPERTY(int KurumId MEMBER FKurumId)
    Q_PROPERTY(int ReceteSayisi MEMBER FReceteSayisi)
    Q_PROPERTY(double FaturaTutar MEMBER FFaturaTutar)
    Q_PROPERTY(double KdvTutar MEMBER FKdv8)
    Q_PROPERTY(double KdvTutar10 MEMBER FKdv10)
    Q_PROPERTY(double KdvTutar18 MEMBER FKdv18)
    Q_PROPERTY(double KdvTutar20 MEMBER FKdv20)
    Q_PROPERTY(double HKPTutar MEMBER FHkp)
    Q_PROPERTY(double HastadanAlinan MEMBER FHastadan)
    Q_PROPERTY(double MuayeneUcreti MEMBER FMuayene)
    Q_PROPERTY(double FiyatFarki MEMBER FFiyatFarki)
public:
    explicit TFTestKurumFaturasi(QWidget *aOwner) : TFRepoKart(aOwner) {}
    // Creating and loading do nothing here: the invoice is made in showEvent() at the moment of
    // saving.
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoKart::showEvent(aEvent);
        // Noted before the timer decides between saving and cancelling, so billing() can check the
        // count of a cancelled card too. The KdvTutar, KdvTutar18 and KdvTutar20 properties are
        // accepted but not copied into the map.
        gFaturaParametreleri = {{"KurumId", FKurumId},       {"ReceteSayisi", FReceteSayisi}, {"FaturaTutar", FFaturaTutar},
                                {"KdvTutar10", FKdv10},      {"HKPTutar", FHkp},              {"HastadanAlinan", FHastadan},
                                {"MuayeneUcreti", FMuayene}, {"FiyatFarki", FFiyatFarki}};
        QTimer::singleShot(0, this, [this] {
            if (!gFaturaKaydet) {
                SetModalResult(FormResultCode::Closed);
                return;
            }
            // Saved through the fixture's object manager, so the row really exists and the
            // prescriptions can be linked to its id. gFaturaYoneticisi must be set before the card
            // is shown; initTestCase() does that.
            auto f = std::make_unique<TResmiFatura>();
            f->SetTarih(QDateTime::currentDateTime());
            FinishSave(gFaturaYoneticisi->Save(std::move(f)).Id());
        });
    }

private:
    int FKurumId = 0, FReceteSayisi = 0;
    double FFaturaTutar = 0, FKdv8 = 0, FKdv10 = 0, FKdv18 = 0, FKdv20 = 0, FHkp = 0, FHastadan = 0, FMuayene = 0,
           FFiyatFarki = 0;
};

// The drug-tracking client, stood in for: every pack is answered; the
// calls of every instance are noted here.
QStringList gItsCagrilari;
// Answers without any connection. drugTracking() installs a factory that makes a new one for each
// request, so nothing worth checking may live in the instance itself.
class TKayitliIts : public kalmora::test::TBosItsIstemcisi {
public:
    // A reference to the global list: the instance may be gone by the time the test looks, and the
    // numbering of the answers has to run on across instances.
    QStringList &Cagrilar = gItsCagrilari;
    void Alis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Alis"), d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("AlisIade"), d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Satis"), d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("SatisIptal"), d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirSatis"), d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirIptal"), d); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { kaydet(QStringLiteral("Deak"), d); }

private:
    // The shared body of the calls: notes the name, gives the dto a notification id and marks its
    // packs as notified and answered.
    void kaydet(const QString &ad, TITSIslemleriDto &d)
    {
        // Appended before the size is read, so numbering starts at 1: the first call after a clear
        // gives ITS-1, the value drugTracking() expects in the prescription.
        Cagrilar << ad;
        d.ITSBildirimID = QStringLiteral("ITS-%1").arg(Cagrilar.size());
        // The packs are changed through their pointers, so the caller sees the answers in its own
        // dto.
        for (auto &i : d.SeriItems) {
            i->ItsBildirim = true;
            i->Cevaplandi = true;
        }
    }
};

// The window interaction with its dialogs, the notifications and progress noted.
class TNotluEtkilesim : public TWidgetInteraction {
public:
    // Bildirimler holds notifications as title|text. Adimlar holds a progress caption followed by
    // the texts of its steps, in one flat list.
    QStringList Bildirimler, Adimlar;
    // The separator is written even when the text is empty, so a notice with a title alone ends in
    // a bar, as in "İTS Onay Bildirimi Başarılı!|".
    void Notify(const TNotification &n) override { Bildirimler << n.Title + u'|' + n.Text; }
    // Shows nothing and records instead. The returned object writes into this interaction's list,
    // so it must not outlive the interaction.
    std::unique_ptr<IProgress> BeginProgress(const QString &aCaption, const QString &, int, bool) override
    {
        struct TAdimlar : IProgress {
            QStringList *Liste;
            explicit TAdimlar(QStringList *l) : Liste(l) {}
            void SetCaption(const QString &, const QString &) override {}
            void SetMax(int) override {}
            void Update(int, const QString &aText) override { *Liste << aText; }
            // Never aborted, so a loop over several prescriptions is not cut short from here.
            bool Aborted() const override { return false; }
        };
        // The caption goes in before the first step: a receipt run over RS-001 and RS-002 reads
        // "OKC Gönderme", "ISLRS-001", "ISLRS-002".
        Adimlar << aCaption;
        return std::make_unique<TAdimlar>(&Adimlar);
    }
};

// A day counted back from today, at ten in the morning. Dates are relative because the list's
// default period also moves with the current day; gun(0) is today and gun(40) is forty days ago.
QDateTime gun(int aGunOnce)
{
    return QDateTime(QDate::currentDate().addDays(-aGunOnce), QTime(10, 0));
}

// The receipt numbers listed, sorted, so a comparison does not depend on the grid's row order.
// Expected lists must be written in the same order, RG- before RS-.
QStringList numaralar(TFReceteSec &aListe)
{
    QStringList r;
    TGridModel *m = aListe.BrowseGridModel();
    for (int i = 0; i < m->rowCount(); ++i)
        r << m->FieldValue(i, QStringLiteral("No")).toString();
    r.sort();
    return r;
}

int satirNo(TFReceteSec &aListe, const QString &aNo)
{
    TGridModel *m = aListe.BrowseGridModel();
    for (int i = 0; i < m->rowCount(); ++i)
        if (m->FieldValue(i, QStringLiteral("No")).toString() == aNo)
            return i;
    // Not listed. The callers that need a row check for this before using the index.
    return -1;
}

// Marks the rows with the space key, as the user does.
void isaretle(TFReceteSec &aListe, const QStringList &aNolar)
{
    for (const QString &no : aNolar) {
        // Looked up afresh for each number, so the helper does not rely on rows keeping their
        // places while others are marked.
        const int r = satirNo(aListe, no);
        // A failed check leaves this helper alone: the test is recorded as failed, but the calling
        // function carries on with its next statement.
        QVERIFY2(r >= 0, qPrintable(no));
        aListe.BrowseGrid()->setCurrentIndex(aListe.BrowseGridModel()->index(r, 3));
        aListe.BrowseGrid()->setFocus();
        // The key toggles the mark of the current row, so calling this again for a marked
        // prescription unmarks it. markingTotals() makes use of that.
        QTest::keyClick(aListe.BrowseGrid(), Qt::Key_Space);
    }
}

void odakla(TFReceteSec &aListe, const QString &aNo)
{
    const int r = satirNo(aListe, aNo);
    QVERIFY2(r >= 0, qPrintable(aNo));
    // Moves the current row without touching the marks, which keeps the focused and the marked
    // prescriptions apart in the tests.
    aListe.BrowseGrid()->setCurrentIndex(aListe.BrowseGridModel()->index(r, 3));
}

} // namespace

// The tests run in the order declared and share one database filled by initTestCase(). Values that
// would disturb others are put back, but some rows stay: linkToIssuedInvoice() leaves RL-1 and
// RL-2, and cashRegisterReceipt() leaves its own prescriptions, unbilled at the second
// institution. deletePrescription() expects that institution to hold RS-003 alone, so it has to
// stay ahead of them.
class TestReceteSec : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // A connection of its own to the same database, for the stock fixtures and for checking stored
    // values by plain SQL, independently of what the list has loaded.
    stockfx::StockDb d;
    // Works on m_db's connection. Held by pointer so that cleanupTestCase() can release it before
    // that connection is closed.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    // The window registrations that last for the whole run. Those a single test needs are held in
    // local variables instead and end with it.
    THookRegistrations m_kayitlar;
    // Points at the object owned through m_kapsam, so it may be used from init() to cleanup() and
    // not beyond.
    TNotluEtkilesim *m_etkilesim = nullptr;
    std::unique_ptr<Tools::TInteractionScope> m_kapsam;
    // m_n is one counter for the codes of institutions, patients and products, which keeps the
    // codes distinct whichever helper is called next.
    int m_grup = 0, m_n = 0;
    int m_k1 = 0, m_k2 = 0, m_k3 = 0, m_h1 = 0, m_h2 = 0, m_dr = 0;
    QMap<QString, int> m_recete; // by receipt number
    // By id. The institution check list is ticked by caption, so kurumlar() needs the way back
    // from an id to its name.
    QMap<int, QString> m_kurumAdlari;

    // Saves an institution and remembers its name. Without the entry in m_kurumAdlari kurumlar()
    // could not tick it.
    int kurum(const QString &aAdi, const QString &aGln)
    {
        auto k = std::make_unique<TKurum>(QStringLiteral("K%1").arg(++m_n), aAdi);
        k->SetGLNNo(aGln);
        k->SetRecKayitDefteri(true);
        const int id = m_setup->Save(std::move(k)).Id();
        m_kurumAdlari.insert(id, aAdi);
        return id;
    }
    int hasta(const QString &aAdi, const QString &aSoyadi, const QString &aTc)
    {
        auto h = std::make_unique<THasta>(QStringLiteral("H%1").arg(++m_n), aAdi, aSoyadi);
        h->SetTcKimlikNo(aTc);
        return m_setup->Save(std::move(h)).Id();
    }
    int ilac(const QString &aAdi)
    {
        ++m_n;
        // The counter is padded to nine digits behind the four-digit prefix, which makes 13
        // digits: with three institutions and two patients created before, the first product is
        // number 6 and gets 8699000000006.
        return d.Urun(QStringLiteral("8699%1").arg(m_n, 9, 10, QLatin1Char('0')), aAdi, m_grup);
    }
    // A saved prescription: one line of the product, its packs by serial number.
    int recete(const QString &aNo, int aKurum, int aHasta, const QDateTime &aTarih, const QStringList &aSeriler = {},
               int aDoktor = 0)
    {
        // A service for each prescription. Institution, patient and doctor are fetched through
        // that same service, not passed in as objects of m_setup.
        TReceteService s;
        s.New(sftReceteliSatis, false);
        TRecete *r = s.Entity();
        r->SetKurum(s.GetKurumByID(aKurum));
        THasta *h = s.GetHastaByID(aHasta);
        r->SetHasta(h);
        r->SetHastaTCNo(h->TcKimlikNo());
        if (aDoktor > 0)
            r->SetDoktor(s.DoktorService().GetById(aDoktor));
        // Both dates get the same moment, so a prescription falls into the same period whichever
        // of the two the list filters by.
        r->SetAlisTarihi(aTarih);
        r->SetReceteTarihi(aTarih);
        r->SetNo(aNo);
        // The numbers are derived from the receipt number with a prefix, RS-001 giving ISLRS-001
        // and ERS-001, so that the clipboard, progress and print checks can tell which number was
        // used.
        r->SetIslemNo(QStringLiteral("ISL") + aNo);
        r->SetEReceteNo(QStringLiteral("E") + aNo);
        // Every prescription gets a product of its own, named after it. Finding "İLAÇ RS-002" in a
        // print therefore proves that this prescription's line was printed.
        const int stok = ilac(QStringLiteral("İLAÇ ") + aNo);
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stok}).toString();
        TStokHareketiDto a;
        a.FisTipi = sftReceteliSatis;
        a.HareketTipi = shrtCikis;
        a.StokId = stok;
        a.StokTipi = stIlac;
        a.Miktar = std::max<double>(1, aSeriler.size());
        // A price of 10 at a rate of 10 gives each prescription a VAT share, which billing() looks
        // for in KdvTutar10.
        a.BrutFiyat = 10;
        a.KdvOrani = 10;
        if (aSeriler.isEmpty()) {
            // Without serial numbers the line has a quantity of 1 and no packs.
            s.AddUpdateStokHareketi(a, {}, {}, {}, {}, false, 0, false);
        } else {
            // With serial numbers the line starts as one piece carrying the first pack, and the
            // loop below adds the others. For SN-A1 and SN-A2 the loop runs once and the result is
            // one line with two packs.
            a.Miktar = 1;
            TStokHareket *satir = s.AddUpdateStokHareketi(a, barkod, aSeriler.first(), QStringLiteral("P1"), at(2029, 2, 1),
                                                          false, 0, false);
            // Starts at 1 because the first serial number went in with the line. The line is
            // addressed by its transient id, since nothing has been saved yet.
            for (int i = 1; i < aSeriler.size(); ++i)
                s.AddUpdateSeriMiadHareketi(satir->TransientId(), {}, shrtCikis, barkod, aSeriler.at(i), QStringLiteral("P1"),
                                            at(2029, 2, 1), false, {}, 0, 0, true, {}, false);
        }
        s.Save();
        // After the save, when the id exists. The same id is used for STOK_FIS.ID and
        // RECETE.STOK_FIS_ID in the SQL of the tests.
        m_recete.insert(aNo, s.Entity()->Id());
        return s.Entity()->Id();
    }
    void sql(const QString &aSql, const QVariantList &aParams = {}) { d.Exec(aSql, aParams); }

    // Opens the list with parameters given as alternating name and value. The caller owns it;
    // resetting the pointer closes that list before another is opened.
    std::unique_ptr<TFReceteSec> liste(const QVariantList &aParametreler = {})
    {
        auto l = TFRepoForm::CreateAndSetupForm<TFReceteSec>(nullptr, aParametreler);
        l->resize(1024, 768);
        // The tests press keys in the grid, which needs a shown and active window. An empty
        // pointer tells the caller that this was not reached.
        if (!showActive(l.get()))
            return {};
        return l;
    }
    // "Kurumlara Göre" with the given institutions checked.
    void kurumlar(TFReceteSec &aListe, const QList<int> &aIdler)
    {
        aListe.cbxSecimTipi->setCurrentIndex(3);
        // Starts from nothing ticked, so the selection is exactly the ids given even when the same
        // list is filtered twice.
        aListe.cleKurum->UnCheckAll();
        for (int id : aIdler)
            aListe.cleKurum->CheckItem(m_kurumAdlari.value(id));
        // A name that matches no entry ticks nothing. Caught here, it does not turn up later as a
        // puzzling list of prescriptions.
        QCOMPARE(aListe.cleKurum->GetSelectedCount(), int(aIdler.size()));
        aListe.LoadBrowseList(false);
    }
    void kurumSec(TFReceteSec &aListe, int aKurum)
    {
        // The choice must be on the single institution first: after a search by receipt number
        // this is what brings the institution filter back.
        aListe.cbxSecimTipi->setCurrentIndex(0);
        aListe.sbeKurum->ShowItemId(aKurum);
        // Showing an id is what code does, Changed is what a user's choice raises. It is emitted
        // by hand so that the list loads as after a real pick.
        Q_EMIT aListe.sbeKurum->Changed(aListe.sbeKurum);
    }

private slots:
    // The order matters: database and connections, then user and permissions, then parameters,
    // then the rows, which are saved through services that use all of these. The windows are
    // registered last.
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(kalmora::test::connect(m_db.name, QStringLiteral("recetesecfx")));
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        // The number series for prescription sales, set up before the first prescription is
        // created.
        d.BelgeNumarasi(QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RS"));
        m_grup = d.Grup(QStringLiteral("İLAÇ"));
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) {
            p.EczaneAdi = QStringLiteral("GÜNEŞ ECZANESİ");
            p.EczaciAdi = QStringLiteral("AYŞE");
            p.EczaciSoyadi = QStringLiteral("YILMAZ");
            p.EID = QStringLiteral("SİCİL-7");
            p.ReceteSecBasTarih = QDateTime();
        });
        // Updating the parameters writes the stored ones, while the application works from a
        // loaded copy. Each change to the pharmacy parameters here is therefore followed by a
        // load.
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
        QVERIFY(TAppManager::GetInstance().ProgramParametreleriniYukle());

        m_k1 = kurum(QStringLiteral("AAA BİRİNCİ KURUM"), QStringLiteral("8680000000101"));
        m_k2 = kurum(QStringLiteral("BBB İKİNCİ KURUM"), QStringLiteral("8680000000102"));
        m_k3 = kurum(QStringLiteral("CCC GRUP KURUMU"), QStringLiteral("8680000000103"));
        m_h1 = hasta(QStringLiteral("ALİ"), QStringLiteral("ŞAHİN"), QStringLiteral("10000000146"));
        m_h2 = hasta(QStringLiteral("ZEYNEP"), QStringLiteral("ÇELİK"), QStringLiteral("10000000278"));
        m_dr = m_setup->Save(std::make_unique<TDoktor>(QStringLiteral("D1"), QStringLiteral("MEHMET"), QStringLiteral("ÖZ"))).Id();
        const QDate bugun = QDate::currentDate();
        // The prescription with the most to it: dated today, two packs and a doctor. No other row
        // of the fixture has packs or a doctor, so the pack and doctor tests rest on it.
        recete(QStringLiteral("RS-001"), m_k1, m_h1, gun(0), {QStringLiteral("SN-A1"), QStringLiteral("SN-A2")}, m_dr);
        // Forty days back is inside the default year but can never be in the current month, as a
        // month has at most 31 days.
        recete(QStringLiteral("RS-002"), m_k1, m_h2, gun(40));
        // The first of the current month, and therefore today when the tests run on that day.
        // filters_data() allows for it.
        recete(QStringLiteral("RS-003"), m_k2, m_h1, QDateTime(QDate(bugun.year(), bugun.month(), 1), QTime(9, 0)));
        // More than a year back even across a leap year, so it is outside the default period and
        // stays out of the lists expected below.
        recete(QStringLiteral("RS-004"), m_k1, m_h1, gun(400));
        recete(QStringLiteral("RS-005"), m_k1, m_h2, gun(1));
        // RS-005 is billed on an issued invoice.
        auto fatura = std::make_unique<TResmiFatura>();
        fatura->SetTarih(gun(1));
        const int faturaId = m_setup->Save(std::move(fatura)).Id();
        // An invoice id on the row is what makes a prescription billed. Setting it to NULL, as
        // later tests do, makes it unbilled again.
        sql(QStringLiteral("UPDATE RECETE SET RESMI_FATURA_ID = $1 WHERE STOK_FIS_ID = $2"), {faturaId, m_recete["RS-005"]});
        // The third institution's prescriptions for marking by query.
        recete(QStringLiteral("RG-RAPORLU"), m_k3, m_h1, gun(0));
        recete(QStringLiteral("RG-MOR"), m_k3, m_h1, gun(0));
        recete(QStringLiteral("RG-SIRALI"), m_k3, m_h2, gun(0));
        // RG-RAPORLU and RG-SIRALI get the same report flag and type. Of the columns set here
        // SIRALI_DAGITIM alone separates them, so it has to be what moves RG-SIRALI from group A
        // to group C.
        sql(QStringLiteral("UPDATE RECETE SET RAPORLU = 'T', RECETE_TURU = 1 WHERE STOK_FIS_ID = $1"), {m_recete["RG-RAPORLU"]});
        sql(QStringLiteral("UPDATE RECETE SET RECETE_TURU = 4, REC_HASTA_TIPI = 1 WHERE STOK_FIS_ID = $1"), {m_recete["RG-MOR"]});
        sql(QStringLiteral("UPDATE RECETE SET SIRALI_DAGITIM = 'T', RAPORLU = 'T', RECETE_TURU = 1 WHERE STOK_FIS_ID = $1"),
            {m_recete["RG-SIRALI"]});

        m_kayitlar << TKartPencereleri::Register();
        // From here on the list's print-outs end up in gBaskilar.
        m_kayitlar << PencereKaydet<TFKayitliOnizleme>(QStringLiteral("TFRaporOnizleme"));
        // Borrowed from m_setup, so no invoice card may be opened after cleanupTestCase() has
        // released it.
        gFaturaYoneticisi = m_setup.get();
    }
    // Runs before each test and again before each data row, so rows of one test do not see each
    // other's prints or notifications.
    void init()
    {
        // Each list starts from the defaults, not from the dates the last one kept.
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) { p.ReceteSecBasTarih = QDateTime(); });
        // Storing the empty date is not enough: a new list reads the loaded copy, which would
        // still hold the earlier choice.
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        gBaskilar.clear();
        m_etkilesim = new TNotluEtkilesim;
        // The scope takes over the object just created. m_etkilesim stays as a plain pointer for
        // reading the notes.
        m_kapsam = std::make_unique<Tools::TInteractionScope>(std::unique_ptr<IInteraction>(m_etkilesim));
    }
    void cleanup()
    {
        // Windows go first, while the noted interaction is still in place, in case closing one
        // reports something.
        closeShownWindows();
        m_kapsam.reset();
    }
    void cleanupTestCase()
    {
        // Taken down against the order of setup: the registrations, then the object manager, then
        // the connections it depends on.
        m_kayitlar.Reset();
        m_setup.reset();
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        d.Close();
        m_db.Close();
    }

    void registered()
    {
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFReceteSec")));
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFReceteSec")),
                 QStringLiteral("satışlar.reçetelisatışlar"));
    }

    // With no stored dates: a year back to today, by prescription date, the unbilled ones.
    void opening()
    {
        auto l = liste();
        QVERIFY(l);
        QCOMPARE(l->windowTitle(), QStringLiteral("Reçete Seçim"));
        // The ids of the period buttons are 0 for today, 1 for this month and 2 for free dates.
        // With 2 the date boxes can be edited; the other two lock them.
        QCOMPARE(l->rgbTarih->checkedId(), 2);
        QCOMPARE(l->dedBasTarih->Date(), QDate::currentDate().addYears(-1));
        QCOMPARE(l->dedBitTarih->Date(), QDate::currentDate());
        QCOMPARE(l->cbxTarihTipi->currentText(), QStringLiteral("Reçete Tarihi"));
        QCOMPARE(l->cbxFaturaTipi->currentText(), QStringLiteral("Faturasiz"));
        QVERIFY(l->dedBasTarih->isEnabled());
        QVERIFY(!l->btnSelect()->isEnabled()); // a browser
        TGridModel *m = l->BrowseGridModel();
        QCOMPARE(m->Column(m->FindColumn(QStringLiteral("RecBrutToplam"))).Caption, QStringLiteral("Recete Tutar"));
        QVERIFY(!m->Column(m->FindColumn(QStringLiteral("CreationTime"))).Visible);
        // Closed before the second list is opened, so the two are not on screen together.
        l.reset();
        // The same window as a summary of prescriptions with accounts, with an institution given
        // at opening. RS-003 must be listed without any further choice, which shows that the
        // parameter filters and is not just displayed.
        auto h = liste({QStringLiteral("isHesapliReceteDokumu"), true, QStringLiteral("InitialKurumId"), m_k2});
        QCOMPARE(h->windowTitle(), QStringLiteral("Hesaplı Reçete Dökümü"));
        QCOMPARE(h->sbeKurum->CurrentItemId(), m_k2);
        QCOMPARE(numaralar(*h), QStringList{QStringLiteral("RS-003")});
    }

    void filters_data()
    {
        QTest::addColumn<QString>("secim");
        QTest::addColumn<QStringList>("beklenen");
        // On the first of the month RS-003 is dated today as well, so the expectation for today
        // has to grow by one.
        const bool ayinBiri = QDate::currentDate().day() == 1;
        // Of the first institution's four prescriptions RS-004 is too old and RS-005 is billed,
        // which leaves two.
        QTest::newRow("institution, a year back, unbilled") << "kurum1" << QStringList{"RS-001", "RS-002"};
        QTest::newRow("institution, billed") << "kurum1-faturali" << QStringList{"RS-005"};
        // The first patient's prescriptions across two further institutions. RS-004 is this
        // patient's too, but falls outside the year.
        QTest::newRow("patient") << "hasta1" << QStringList{"RG-MOR", "RG-RAPORLU", "RS-001", "RS-003"};
        QTest::newRow("doctor") << "doktor" << QStringList{"RS-001"};
        QTest::newRow("institutions") << "kurumlar12" << QStringList{"RS-001", "RS-002", "RS-003"};
        QTest::newRow("receipt number") << "fisno" << QStringList{"RS-002"};
        // Going back to the institution must drop the receipt number: were it still applied,
        // RS-002 would stand alone.
        QTest::newRow("receipt number, then the institution again") << "fisno-kurum" << QStringList{"RS-001", "RS-002"};
        QTest::newRow("today") << "bugun"
                               << (ayinBiri ? QStringList{"RS-001", "RS-003"} : QStringList{"RS-001"});
        // RS-002 is forty days old and so never in this month. RS-003 is dated the first and
        // always in it.
        QTest::newRow("this month") << "buay" << QStringList{"RS-001", "RS-003"};
        QTest::newRow("filter panel: none approved at drug tracking")
            << "panel-its" << QStringList{"RS-002", "RS-003"};
    }
    // Makes the choice named in the row on a fresh list, then compares the receipt numbers. The
    // names are plain keys: a new row needs a branch here, or it compares the list as it opened.
    void filters()
    {
        QFETCH(QString, secim);
        QFETCH(QStringList, beklenen);
        auto l = liste();
        QVERIFY(l);
        TDialogAnswers dialogs;
        // Matches kurum1 and kurum1-faturali but not kurumlar12, whose sixth character is the
        // letter l and not the digit one.
        if (secim.startsWith(QLatin1String("kurum1"))) {
            kurumSec(*l, m_k1);
            if (secim.endsWith(QLatin1String("faturali"))) {
                l->cbxFaturaTipi->setFocus();
                // One step down from "Faturasiz", to the entry that lists the billed
                // prescriptions.
                QTest::keyClick(l->cbxFaturaTipi, Qt::Key_Down);
                l->cbxFaturaTipi->activated(l->cbxFaturaTipi->currentIndex());
            }
        } else if (secim == QLatin1String("hasta1")) {
            // The positions of the selection box are 0 institution, 1 patient, 2 doctor, 3 several
            // institutions and 4 receipt number. The matching input has to be filled after the
            // switch.
            l->cbxSecimTipi->setCurrentIndex(1);
            l->sbeHasta->ShowItemId(m_h1);
            Q_EMIT l->sbeHasta->Changed(l->sbeHasta);
        } else if (secim == QLatin1String("doktor")) {
            l->cbxSecimTipi->setCurrentIndex(2);
            l->sbeDoktor->ShowItemId(m_dr);
            Q_EMIT l->sbeDoktor->Changed(l->sbeDoktor);
        } else if (secim == QLatin1String("kurumlar12")) {
            kurumlar(*l, {m_k1, m_k2});
        } else if (secim.startsWith(QLatin1String("fisno"))) {
            l->cbxSecimTipi->setCurrentIndex(4);
            l->edtFisNo->setFocus();
            // Typed as key presses, with no load called from here: the list has to react to the
            // input by itself.
            typeText(l->edtFisNo, QStringLiteral("RS-002"));
            if (secim.endsWith(QLatin1String("kurum")))
                kurumSec(*l, m_k1);
        } else if (secim == QLatin1String("bugun") || secim == QLatin1String("buay")) {
            kurumlar(*l, {m_k1, m_k2});
            // The buttons are fetched by id, 0 for today and 1 for this month. A fixed period must
            // lock the date boxes, which is checked next.
            QTest::mouseClick(l->rgbTarih->button(secim == QLatin1String("bugun") ? 0 : 1), Qt::LeftButton);
            QVERIFY(!l->dedBasTarih->isEnabled());
        } else if (secim == QLatin1String("panel-its")) {
            kurumlar(*l, {m_k1, m_k2});
            // Alınmamış: prescriptions whose packs are not all notified; one without packs is one.
            dialogs.expect(QStringLiteral("Filtrele"), {}, [](QWidget *aDialog) {
                // The panel's controls are found by object name, so renaming them in the form
                // breaks this lookup.
                auto *its = aDialog->findChild<TNorvik_cxEntityCheckComboBox *>(QStringLiteral("cbxITSOnay"));
                auto *bas = aDialog->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dedFBasTarih"));
                QVERIFY(its && bas);
                its->CheckItem(QStringLiteral("Alınmamış Reçeteler"));
                // Sixty days back still takes in RS-002 at forty, so the period does not hide what
                // the notification filter lists.
                bas->SetDate(QDate::currentDate().addDays(-60));
                QVERIFY(pressDialogButton(aDialog, QStringLiteral("Tamam")));
            });
            // The answers are queued before this call because the dialog runs its own loop inside
            // it, and control returns only after it has been closed.
            l->btnFiltre->trigger();
            QVERIFY(dialogs.waitAllAnswered());
            // RS-001's packs are not notified either: it is listed unless notified.
            beklenen << QStringLiteral("RS-001");
            // Sorted again after the append, since numaralar() returns its list sorted.
            beklenen.sort();
        }
        // Joined into one string, so a failure prints both lists whole.
        QCOMPARE(numaralar(*l).join(u','), beklenen.join(u','));
    }

    // A change after the filter panel lists again without its pick lists.
    void panelChoicesOnlyOnItsLoad()
    {
        auto l = liste();
        kurumlar(*l, {m_k1, m_k2});
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Filtrele"), {}, [](QWidget *aDialog) {
            aDialog->findChild<QComboBox *>(QStringLiteral("cbxHKPHastadan"))->setCurrentIndex(2); // Hayır
            QVERIFY(pressDialogButton(aDialog, QStringLiteral("Tamam")));
        });
        l->btnFiltre->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        // The choice leaves nothing, which makes it easy to see whether it is still applied:
        // loading the same institutions again must bring back all three.
        QCOMPARE(numaralar(*l), QStringList());
        kurumlar(*l, {m_k1, m_k2});
        // The extra parentheses keep the commas of the braced list from being read as further
        // macro arguments.
        QCOMPARE(numaralar(*l), (QStringList{"RS-001", "RS-002", "RS-003"}));
    }

    void markingTotals()
    {
        // With the two updates below the marked totals are 10.005 + 20 + 30 = 60.005, which must
        // be shown as 60,01, and 1 + 2 + 3.5 = 6.5, shown as 6,50. The half cent shows how the sum
        // is rounded for display.
        sql(QStringLiteral("UPDATE RECETE SET REC_BRUT_TOPLAM = 10.005, ILAC_KAT_PAYI_TOPLAM = 1 WHERE STOK_FIS_ID = $1"),
            {m_recete["RS-001"]});
        sql(QStringLiteral("UPDATE RECETE SET REC_BRUT_TOPLAM = 20, ILAC_KAT_PAYI_TOPLAM = 2 WHERE STOK_FIS_ID = $1"),
            {m_recete["RS-002"]});
        sql(QStringLiteral("UPDATE RECETE SET REC_BRUT_TOPLAM = 30, ILAC_KAT_PAYI_TOPLAM = 3.5 WHERE STOK_FIS_ID = $1"),
            {m_recete["RS-003"]});
        auto l = liste();
        kurumlar(*l, {m_k1, m_k2});
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002"), QStringLiteral("RS-003")});
        QCOMPARE(l->cedSecReceteSayisi->text(), QStringLiteral("3"));
        QCOMPARE(l->cedSecRecToplam->text(), QStringLiteral("60,01"));
        QCOMPARE(l->cedSecIlacKatPayi->text(), QStringLiteral("6,50"));
        // Marking a marked row takes it out of the sums: 60.005 less 10.005 leaves 50,00 and a
        // count of two.
        isaretle(*l, {QStringLiteral("RS-001")}); // unmarked again
        QCOMPARE(l->cedSecReceteSayisi->text(), QStringLiteral("2"));
        QCOMPARE(l->cedSecRecToplam->text(), QStringLiteral("50,00"));
        // Clearing and marking everything must move the counter as single marks do, down to 0 and
        // up to the three rows listed.
        l->btnSelectNone->trigger();
        QCOMPARE(l->cedSecReceteSayisi->text(), QStringLiteral("0"));
        l->btnSelectAll->trigger();
        QCOMPARE(l->cedSecReceteSayisi->text(), QStringLiteral("3"));
    }

    void markingByQuery_data()
    {
        // The object name of the group's check box in the query dialog, followed by the receipt
        // numbers it should mark, sorted.
        QTest::addColumn<QString>("grup");
        QTest::addColumn<QStringList>("isaretli");
        QTest::newRow("group A: reported white, no sequential distribution") << "chckAGrubu" << QStringList{"RG-RAPORLU"};
        QTest::newRow("group C: purple and the sequential distribution") << "chckCGrubu" << QStringList{"RG-MOR", "RG-SIRALI"};
    }
    void markingByQuery()
    {
        QFETCH(QString, grup);
        QFETCH(QStringList, isaretli);
        auto l = liste();
        kurumSec(*l, m_k3);
        // All three are listed before the query, so what is left unmarked afterwards was left out
        // by the query and not by the filter.
        QCOMPARE(l->BrowseGridModel()->rowCount(), 3);
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Sorgula ve İşaretle"), {}, [grup](QWidget *aDialog) {
            auto *kutu = aDialog->findChild<QCheckBox *>(grup);
            QVERIFY(kutu);
            // Ticked with the keyboard as a user would, so the box's own handling runs. The check
            // after it makes sure that the key did arrive.
            kutu->setFocus();
            QTest::keyClick(kutu, Qt::Key_Space);
            QVERIFY(kutu->isChecked());
            QVERIFY(pressDialogButton(aDialog, QStringLiteral("Tamam")));
        });
        QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F4));
        QVERIFY(dialogs.waitAllAnswered());
        QStringList found;
        // Marked rows are indices into the grid's model and are turned into receipt numbers there,
        // because row positions say nothing about which prescription was marked.
        for (int r : l->BrowseGridModel()->MarkedRows())
            found << l->BrowseGridModel()->FieldValue(r, QStringLiteral("No")).toString();
        found.sort();
        QCOMPARE(found, isaretli);
        QCOMPARE(l->cedSecReceteSayisi->text(), QString::number(isaretli.size()));
    }

    void linesAndPacks()
    {
        auto l = liste();
        kurumSec(*l, m_k1);
        // Focusing the prescription is what fills the lines, the packs and the doctor's name
        // checked below.
        odakla(*l, QStringLiteral("RS-001"));
        QCOMPARE(l->dsDetail->rowCount(), 1);
        QCOMPARE(l->dsDetail->FieldValue(0, QStringLiteral("UrunAdi")).toString(), QStringLiteral("İLAÇ RS-001"));
        QCOMPARE(l->dsSeriMiadHareket->rowCount(), 2);
        QCOMPARE(l->edtDoktor->text(), QStringLiteral("MEHMET ÖZ"));
        // Both packs' data-matrix texts to the clipboard, one a line.
        l->btnKarekodlariKopyala->trigger();
        const QString barkod = l->dsDetail->FieldValue(0, QStringLiteral("Barkod")).toString();
        const QString miad = Tools::DateToStrKarekodFormat(QDate(2029, 2, 1));
        // The expected text is built with the same tool function, so this checks which values the
        // command hands over, their order, and one line break between packs with none at the end.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 Tools::KarekodOlustur(barkod, QStringLiteral("SN-A1"), QStringLiteral("P1"), miad, QStringLiteral("-")) + u'\n'
                     + Tools::KarekodOlustur(barkod, QStringLiteral("SN-A2"), QStringLiteral("P1"), miad, QStringLiteral("-")));
        l->btnSGKIslemNoKopyala->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ISLRS-001"));
        l->btnEReceteNoKopyala->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("ERS-001"));
    }

    // Select hands back the focused prescription, even with several marked.
    void selectFocused()
    {
        auto l = liste({QStringLiteral("SelectionMode"), true, QStringLiteral("MultiSelect"), true});
        kurumSec(*l, m_k1);
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        // Both are marked and RS-002 is focused, so a selection built from the marks would hand
        // back two ids where one is expected.
        odakla(*l, QStringLiteral("RS-002"));
        QVERIFY(l->btnSelect()->isEnabled());
        QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Return));
        QCOMPARE(l->SelectionResult()->Result(), int(FormResultCode::Ok));
        QCOMPARE(l->SelectionResult()->SelectedItems(), QList<int>{m_recete["RS-002"]});
    }

    void deleteRefusedWhenBilled()
    {
        auto l = liste();
        kurumSec(*l, m_k1);
        l->cbxFaturaTipi->setCurrentIndex(1);
        // Setting the index from code does not raise activated, which Qt keeps for a user's
        // choice. It is raised by hand here so that the list loads the billed ones.
        l->cbxFaturaTipi->activated(1);
        odakla(*l, QStringLiteral("RS-005"));
        TDialogAnswers dialogs;
        dialogs.expect({}, QStringLiteral("Faturalanmış reçete kaydını silemezsiniz."));
        QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Delete));
        QVERIFY(dialogs.waitAllAnswered());
        // The refusal is checked in the table as well, not just by its message.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {m_recete["RS-005"]}).toInt(), 1);
    }

    void deletePrescription()
    {
        // A prescription of its own, so the shared rows survive the deletion.
        const int id = recete(QStringLiteral("RS-SIL"), m_k2, m_h2, gun(2), {QStringLiteral("SN-SIL")});
        // State 3 stands for a receipt already printed, which puts a question of its own in front
        // of the usual one.
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 3 WHERE ID = $1"), {id});
        auto l = liste();
        kurumSec(*l, m_k2);
        odakla(*l, QStringLiteral("RS-SIL"));
        const QString soru = QStringLiteral("Reçete Norviktan Silinecektir! Silme işlemine devam etmek istiyor musunuz?");
        {
            // Two questions in a fixed order. Yes to the first and No to the second must leave the
            // row in place, so agreeing to the first alone deletes nothing.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek istediğiniz reçete Fiş kesilmiş reçetedir"), "Yes");
            dialogs.expect(QStringLiteral("Onay"), soru, "No");
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Delete));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(), 1);
        odakla(*l, QStringLiteral("RS-SIL"));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek istediğiniz reçete Fiş kesilmiş reçetedir"), "Yes");
            dialogs.expect(QStringLiteral("Onay"), soru, "Yes");
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Delete));
            QVERIFY(dialogs.waitAllAnswered());
        }
        // The sale itself must be gone from STOK_FIS, not just its prescription part.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = $1"), {id}).toInt(), 0);
        // The list has loaded again after the deletion. RS-003 is the one unbilled prescription
        // left at this institution at this point of the run.
        QCOMPARE(numaralar(*l), QStringList{QStringLiteral("RS-003")});
    }

    // Registered at Cetas while no Cetas client is there: refused, nothing deleted.
    void deleteAtCetasWithoutClient()
    {
        const int id = recete(QStringLiteral("RS-CETAS"), m_k2, m_h2, gun(2));
        // Marks the prescription as sent and gives it a registration number. The number serves as
        // a witness: it must still be 77 after both refusals.
        sql(QStringLiteral("UPDATE RECETE SET CETAS_GONDERILDI = 'T', CETAS_RECETE_ID = 77 WHERE STOK_FIS_ID = $1"), {id});
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) { p.CetasActive = true; });
        // Switched on and loaded before the list is opened, so that the list works with the
        // setting.
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        auto l = liste();
        kurumSec(*l, m_k2);
        odakla(*l, QStringLiteral("RS-CETAS"));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("CETAS bağlantısı olmadan silinemez."));
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Delete));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(), 1);
        // With a client that refuses: its error, the registration kept.
        const THookRegistration cetas = TFReceteSec::CetasReceteSil.Install(
            [](int) { return TFReceteSec::TCetasSilmeCevabi{2, QStringLiteral("Reçete bulunamadı")}; });
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("CETAS Onay"), QStringLiteral("Reçete CETAS sisteminden silinecektir!"), "Yes");
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Delete));
            QVERIFY(dialogs.waitAllAnswered());
        }
        // Compared as a whole list: the error is the single notice, with no report of success
        // beside it.
        QCOMPARE(m_etkilesim->Bildirimler, QStringList{QStringLiteral("CETAS Hata|Reçete bulunamadı")});
        QCOMPARE(d.Value(QStringLiteral("SELECT CETAS_RECETE_ID FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(), 77);
        l.reset();
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) { p.CetasActive = false; });
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        // Taken out by SQL, because the command itself has just refused to delete it.
        sql(QStringLiteral("DELETE FROM RECETE WHERE STOK_FIS_ID = $1"), {id});
    }

    void transferredState()
    {
        auto l = liste();
        kurumSec(*l, m_k1);
        {
            // With nothing marked the command must stop with this warning, although a row may well
            // be focused.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmelisiniz."));
            l->btnAktarilmisYap->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("AKTARILMIŞ reçeteler ile birlikte faturalaştırılması"), "Yes");
            l->btnAktarilmisYap->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE SGK_RECETESI = 'T' AND STOK_FIS_ID IN ($1, $2)"),
                         {m_recete["RS-001"], m_recete["RS-002"]})
                     .toInt(),
                 2);
        // The step's text is the prescription's transaction number, ISL followed by RS-002.
        QVERIFY(m_etkilesim->Adimlar.contains(QStringLiteral("ISLRS-002")));
        {
            // Not marked again: the marks must survive the first command, or this one would stop
            // with the warning about nothing being marked.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("AKTARILMAMIŞ reçete olarak"), "Yes");
            l->btnAktarilmamisYap->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE SGK_RECETESI = 'T' AND STOK_FIS_ID IN ($1, $2)"),
                         {m_recete["RS-001"], m_recete["RS-002"]})
                     .toInt(),
                 0);
    }

    void drugTracking()
    {
        // init() does not clear this list, and the notification ids are numbered from its size.
        // Without the clear ITS-1 could not be expected below.
        gItsCagrilari.clear();
        QStringList &cagrilar = gItsCagrilari;
        const THookRegistration kayit = TakipIstemcileri::ItsIslemleriServiceFactory.Install(
            [] { return std::unique_ptr<IItsIslemleriService>(std::make_unique<TKayitliIts>()); });
        auto l = liste();
        kurumSec(*l, m_k1);
        odakla(*l, QStringLiteral("RS-001"));
        {
            TDialogAnswers dialogs;
            // The question names the patient of the focused prescription; nothing is marked here.
            // No must keep the client from being called at all.
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("ALİ ŞAHİN,\r\nhastasına ait reçetenin İTS Onay işlemi yapılacaktır."),
                           "No");
            l->btnItsOnay->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QVERIFY(cagrilar.isEmpty());
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("İTS Onay işlemi"), "Yes");
            l->btnItsOnay->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // One call although the prescription has two packs: the packs travel together in one dto.
        QCOMPARE(cagrilar, QStringList{QStringLiteral("Satis")});
        QVERIFY(m_etkilesim->Bildirimler.contains(QStringLiteral("İTS Onay Bildirimi Başarılı!|")));
        // The id made up by the client has to end up in the prescription's row.
        QCOMPARE(d.Value(QStringLiteral("SELECT ITS_BILDIRIM FROM RECETE WHERE STOK_FIS_ID = $1"), {m_recete["RS-001"]}).toString(),
                 QStringLiteral("ITS-1"));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("İTS İptal işlemi"), "Yes");
            l->btnItsIptal->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(cagrilar.last(), QStringLiteral("SatisIptal"));
        // NULL and an empty text both count as no notification, hence the coalesce.
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(ITS_BILDIRIM, '') FROM RECETE WHERE STOK_FIS_ID = $1"), {m_recete["RS-001"]})
                     .toString(),
                 QString());
    }

    // --- print-outs --------------------------------------------------------------------------------

    // One of two marked prescriptions is not transferred: said once, only the transferred one summed.
    void summaryOfTransferredOnly()
    {
        // One of each kind among the marked ones is what raises the warning, so both flags are set
        // explicitly and do not depend on earlier tests.
        sql(QStringLiteral("UPDATE RECETE SET SGK_RECETESI = 'T' WHERE STOK_FIS_ID = $1"), {m_recete["RS-001"]});
        sql(QStringLiteral("UPDATE RECETE SET SGK_RECETESI = 'F' WHERE STOK_FIS_ID = $1"), {m_recete["RS-002"]});
        auto l = liste();
        kurumSec(*l, m_k1);
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        TDialogAnswers dialogs;
        dialogs.expect({}, QStringLiteral("MEDULA Sisteminden AKTARILMAMIŞ reçeteler mevcuttur!"));
        l->HesapliReceteDokumuYazdir(QStringLiteral("HesapliReceteDokumu"));
        QVERIFY(dialogs.waitAllAnswered());
        // Counts the dialogs that appeared, so a warning repeated for each prescription would fail
        // here.
        QCOMPARE(dialogs.Seen.size(), 1);
        QCOMPARE(gBaskilar.size(), 1);
        const TBaski &b = gBaskilar.first();
        QCOMPARE(b.Bolum, QStringLiteral("TRecete.HesapliReceteDokumu"));
        QCOMPARE(b.Tasarim, QStringLiteral("HesapliReceteDokumu"));
        QStringList adlar;
        for (const TRaporVeriSeti &s : b.VeriSetleri)
            adlar << s.Adi;
        // The order matters as much as the names: the data sets go to the report in this sequence.
        QCOMPARE(adlar, (QStringList{"Üst Bilgiler", "Reçete Listesi", "Alt Bilgiler", "Alt KDV Bilgisi", "Reçete Hareketleri"}));
        const QString metin = b.Metinler.join(u'|');
        // One although two are marked. The other patient's name, checked below, must be missing as
        // well, so the untransferred prescription is left out of the rows and not just out of the
        // count.
        QVERIFY2(metin.contains(QStringLiteral("Reçete Sayısı : 1")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("ALİ ŞAHİN")), qPrintable(metin));
        QVERIFY2(!metin.contains(QStringLiteral("ZEYNEP")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("AAA BİRİNCİ KURUM")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("GÜNEŞ ECZANESİ")), qPrintable(metin));
        sql(QStringLiteral("UPDATE RECETE SET SGK_RECETESI = 'F' WHERE STOK_FIS_ID = $1"), {m_recete["RS-001"]});
    }

    // The detailed summary, the section's other design: each prescription's
    // drug printed under that prescription and no other.
    void detailedSummaryListsLinesUnderTheirPrescription()
    {
        auto l = liste();
        kurumSec(*l, m_k1);
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        // The two prescriptions are alike in SGK_RECETESI, so the warning about a mixed selection
        // is not expected here.
        l->HesapliReceteDokumuYazdir(QStringLiteral("HesapliReceteDokumuDetayListe"));
        QCOMPARE(gBaskilar.size(), 1);
        const QString metin = gBaskilar.first().Metinler.join(u'|');
        const qsizetype ali = metin.indexOf(QStringLiteral("ALİ ŞAHİN")), ilac1 = metin.indexOf(QStringLiteral("İLAÇ RS-001"));
        const qsizetype zeynep = metin.indexOf(QStringLiteral("ZEYNEP ÇELİK")), ilac2 = metin.indexOf(QStringLiteral("İLAÇ RS-002"));
        QVERIFY2(ali >= 0 && zeynep >= 0 && ilac1 >= 0 && ilac2 >= 0, qPrintable(metin));
        // Either order of the prescriptions is accepted. What counts is that a drug stands after
        // its own patient and before the next one.
        if (ali < zeynep)
            QVERIFY2(ali < ilac1 && ilac1 < zeynep && zeynep < ilac2, qPrintable(metin));
        else
            QVERIFY2(zeynep < ilac2 && ilac2 < ali && ali < ilac1, qPrintable(metin));
        // Exactly two drug lines in all, so none is repeated under the other prescription.
        QCOMPARE(metin.count(QStringLiteral("İLAÇ RS-00")), 2);
    }

    // The period runs from the earliest to the latest purchase date.
    void summaryPeriod()
    {
        auto l = liste();
        kurumlar(*l, {m_k1, m_k2});
        // RS-002 is the earliest at forty days back and RS-001 the latest, today. RS-003 lies
        // between them or on today, so it does not change the period.
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002"), QStringLiteral("RS-003")});
        l->HesapliReceteDokumuYazdir(QStringLiteral("HesapliReceteDokumu"));
        QCOMPARE(gBaskilar.size(), 1);
        // The expected dates use Turkish formatting explicitly and so do not depend on the locale
        // of the machine running the tests.
        const QLocale tr(QLocale::Turkish);
        const QString donem = tr.toString(gun(40).date(), QLocale::ShortFormat) + QStringLiteral(" - ")
            + tr.toString(gun(0).date(), QLocale::ShortFormat);
        QVERIFY2(gBaskilar.first().Metinler.join(u'|').contains(donem), qPrintable(gBaskilar.first().Metinler.join(u'|')));
        QVERIFY(gBaskilar.first().Metinler.join(u'|').contains(QStringLiteral("Reçete Sayısı : 3")));
    }

    void backPrint()
    {
        auto l = liste();
        kurumlar(*l, {m_k1, m_k2});
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmelisiniz."));
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F10));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QVERIFY(gBaskilar.isEmpty());
        isaretle(*l, {QStringLiteral("RS-001")});
        // A single marked prescription opens in the preview without a question, so Dogrudan is
        // false.
        QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F10));
        QCOMPARE(gBaskilar.size(), 1);
        QCOMPARE(gBaskilar[0].Bolum, QStringLiteral("TRecete.ReceteArkasiDokum"));
        QCOMPARE(gBaskilar[0].Tasarim, QStringLiteral("ReceteArkasiDokum"));
        QVERIFY(!gBaskilar[0].Dogrudan);
        const QString metin = gBaskilar[0].Metinler.join(u'|');
        QVERIFY2(metin.contains(QStringLiteral("İLAÇ RS-001")) && metin.contains(QStringLiteral("ISLRS-001")), qPrintable(metin));
        // RS-001 is still marked from before, so these two make three. Marking it again would take
        // it off.
        isaretle(*l, {QStringLiteral("RS-002"), QStringLiteral("RS-003")});
        gBaskilar.clear();
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Seçili reçeteler sırasıyla yazdırılacaktır. Devam etmek istiyor musunuz?"), "Yes");
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F10));
            QVERIFY(dialogs.waitAllAnswered());
        }
        // One print for each marked prescription, all sent without showing the preview.
        QCOMPARE(gBaskilar.size(), 3);
        for (const TBaski &b : std::as_const(gBaskilar))
            QVERIFY(b.Dogrudan);
        QStringList sirasi;
        for (const TBaski &b : std::as_const(gBaskilar))
            sirasi << b.Metinler.join(u'|');
        // The third print belongs to RS-003, so the run follows the listed order. value() gives an
        // empty text for a missing print, which fails the check without reading past the end.
        QVERIFY2(sirasi.value(2).contains(QStringLiteral("İLAÇ RS-003")), qPrintable(sirasi.join(u'\n')));
    }

    void backPrintOfCetasPrescription()
    {
        sql(QStringLiteral("UPDATE RECETE SET CETAS_RECETESI = 'T' WHERE STOK_FIS_ID = $1"), {m_recete["RS-002"]});
        auto l = liste();
        kurumSec(*l, m_k1);
        isaretle(*l, {QStringLiteral("RS-002")});
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Cetas sistemine dahil olan reçetelerin hesap bilgileri"));
        QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F10));
        QVERIFY(dialogs.waitAllAnswered());
        QVERIFY(gBaskilar.isEmpty());
        // Billing refuses the marked Cetas prescription.
        TDialogAnswers fatura;
        fatura.expect(QStringLiteral("Uyarı"), QStringLiteral("Cetas Reçetelerini [CETAS Reçete Faturalaştır] bölümünden"));
        // Called directly because the action is disabled while no invoice window is registered,
        // and triggering a disabled action does nothing. The refusal has to come from the method
        // itself.
        l->btnFaturalastirClick();
        QVERIFY(fatura.waitAllAnswered());
        sql(QStringLiteral("UPDATE RECETE SET CETAS_RECETESI = 'F' WHERE STOK_FIS_ID = $1"), {m_recete["RS-002"]});
    }

    // Without marks the focused prescription's packs are listed.
    void dataMatrixList()
    {
        auto l = liste();
        kurumSec(*l, m_k1);
        odakla(*l, QStringLiteral("RS-001"));
        l->btnRecBazKarekodDok->trigger();
        QCOMPARE(gBaskilar.size(), 1);
        const TBaski &b = gBaskilar.first();
        QCOMPARE(b.Bolum, QStringLiteral("TRecete"));
        QCOMPARE(b.Tasarim, QStringLiteral("RecBazKarekodDok"));
        // The second data set holds one row for each pack. value() returns an empty set when there
        // is no second one, so the name check fails first.
        QCOMPARE(b.VeriSetleri.value(1).Adi, QStringLiteral("KarekodBilgileri"));
        QCOMPARE(b.VeriSetleri.value(1).Satirlar.size(), 2);
        const QString metin = b.Metinler.join(u'|');
        QVERIFY2(metin.contains(QStringLiteral("Karekod Adeti : 2")), qPrintable(metin));
        QVERIFY2(metin.contains(QStringLiteral("SİCİL-7")), qPrintable(metin));
        const QString barkod = l->dsDetail->FieldValue(0, QStringLiteral("Barkod")).toString();
        // The code of the second pack is looked for in full, so it is not enough for the print to
        // show the first pack twice.
        QVERIFY2(metin.contains(Tools::KarekodOlustur(barkod, QStringLiteral("SN-A2"), QStringLiteral("P1"),
                                                      Tools::DateToStrKarekodFormat(QDate(2029, 2, 1)), QStringLiteral("-"))),
                 qPrintable(metin));
        l->btnKKRecIlacListesi->trigger();
        // Counts on from the print above, as the list of prints is not cleared in between.
        QCOMPARE(gBaskilar.size(), 2);
        QCOMPARE(gBaskilar.last().Tasarim, QStringLiteral("KKRecIlacListesi"));
        QVERIFY(gBaskilar.last().Metinler.join(u'|').contains(QStringLiteral("Karekodlu İlaç İçeren Reçete Listesi")));
    }

    // --- billing and linking -------------------------------------------------------------------

    void billingWaitsForItsWindows()
    {
        auto l = liste();
        QVERIFY(!l->btnFaturalastir->isEnabled());
        QVERIFY(!l->btnResmiFaturaAta->isEnabled());
        QVERIFY(!l->btnCetasFaturaKaydet->isVisible());
        // Registered while the list is open: the button must become enabled without opening the
        // list again. The registration ends with this test.
        const THookRegistration kayit = PencereKaydet<TFTestResmiFaturaSec>(QStringLiteral("TFResmiFaturaSec"));
        QVERIFY(l->btnResmiFaturaAta->isEnabled());
    }

    void linkToIssuedInvoice()
    {
        const THookRegistration kayit = PencereKaydet<TFTestResmiFaturaSec>(QStringLiteral("TFResmiFaturaSec"));
        auto fatura = std::make_unique<TResmiFatura>();
        fatura->SetTarih(gun(0));
        const int faturaId = m_setup->Save(std::move(fatura)).Id();
        const int a = recete(QStringLiteral("RL-1"), m_k2, m_h1, gun(3));
        const int b = recete(QStringLiteral("RL-2"), m_k2, m_h2, gun(3));
        auto l = liste();
        kurumSec(*l, m_k2);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmelisiniz.."));
            l->btnResmiFaturaAtaClick();
            QVERIFY(dialogs.waitAllAnswered());
        }
        isaretle(*l, {QStringLiteral("RL-1"), QStringLiteral("RL-2")});
        // Closing the invoice list must leave both prescriptions unlinked, which is checked before
        // the real choice is made.
        gSecilecekFatura = 0; // cancelled: nothing linked
        l->btnResmiFaturaAtaClick();
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE RESMI_FATURA_ID > 0 AND STOK_FIS_ID IN ($1, $2)"), {a, b})
                     .toInt(),
                 0);
        gSecilecekFatura = faturaId;
        // The marks are still there after the cancelled attempt, so nothing is marked again. Doing
        // so would unmark both.
        l->btnResmiFaturaAtaClick();
        // Counted over the whole table, so a third prescription linked by mistake would show as
        // well.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE RESMI_FATURA_ID = $1"), {faturaId}).toInt(), 2);
        // Billed now: the unbilled list no longer has them.
        QVERIFY(!numaralar(*l).contains(QStringLiteral("RL-1")));
        // Unlinks but does not delete, so RL-1 and RL-2 remain as unbilled prescriptions of the
        // second institution for the tests that follow.
        sql(QStringLiteral("UPDATE RECETE SET RESMI_FATURA_ID = NULL WHERE RESMI_FATURA_ID = $1"), {faturaId});
    }


    // The marked prescriptions billed on a new institution invoice, then its preview.
    void billing()
    {
        const THookRegistration kart = PencereKaydet<TFTestKurumFaturasi>(QStringLiteral("TFKurumFaturasi"));
        // Both prescriptions get the same amounts, so the card must receive twice each: 24.68 to
        // pay, 3.0 drug share, 6.0 examination fee and 0.5 price difference. With HKP_HASTADAN
        // set, the 3.0 also appears as taken from the patient.
        sql(QStringLiteral("UPDATE RECETE SET ODENECEK_TUTAR = 12.34, ILAC_KAT_PAYI_TOPLAM = 1.5, HKP_HASTADAN = 'T', "
                           "MUAYENE_KATILIM_ELDEN = 3, FIYAT_FARKI_TOPLAM = 0.25 WHERE STOK_FIS_ID IN ($1, $2)"),
            {m_recete["RS-001"], m_recete["RS-002"]});
        auto l = liste();
        kurumSec(*l, m_k1);
        QVERIFY(l->btnFaturalastir->isEnabled());
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        gFaturaKaydet = false; // the card cancelled: nothing linked, nothing printed
        l->btnFaturalastirClick();
        // The card was opened with both prescriptions before it was cancelled, so the empty result
        // below comes from the cancelling and not from a card that never appeared.
        QCOMPARE(gFaturaParametreleri.value("ReceteSayisi").toInt(), 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE RESMI_FATURA_ID > 0 AND STOK_FIS_ID IN ($1, $2)"),
                         {m_recete["RS-001"], m_recete["RS-002"]})
                     .toInt(),
                 0);
        QVERIFY(gBaskilar.isEmpty());
        gFaturaKaydet = true;
        // The cancelled billing leaves the rows unmarked, so they are marked again. Had the marks
        // stayed, the space key would take them off and the count of two below would fail.
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Fatura basım için önizleme yapmak ister misiniz?"), "Yes");
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F9));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(gFaturaParametreleri.value("KurumId").toInt(), m_k1);
        QCOMPARE(gFaturaParametreleri.value("ReceteSayisi").toInt(), 2);
        QCOMPARE(gFaturaParametreleri.value("FaturaTutar").toDouble(), 24.68);
        QCOMPARE(gFaturaParametreleri.value("HKPTutar").toDouble(), 3.0);
        QCOMPARE(gFaturaParametreleri.value("HastadanAlinan").toDouble(), 3.0);
        QCOMPARE(gFaturaParametreleri.value("MuayeneUcreti").toDouble(), 6.0);
        QCOMPARE(gFaturaParametreleri.value("FiyatFarki").toDouble(), 0.5);
        QCOMPARE(gFaturaParametreleri.value("KdvTutar10").toDouble() > 0, true);
        // One distinct invoice id for both: the prescriptions share a single invoice.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT RESMI_FATURA_ID) FROM RECETE WHERE RESMI_FATURA_ID > 0 AND "
                                        "STOK_FIS_ID IN ($1, $2)"),
                         {m_recete["RS-001"], m_recete["RS-002"]})
                     .toInt(),
                 1);
        QCOMPARE(gBaskilar.size(), 1);
        QCOMPARE(gBaskilar.first().Tasarim, QStringLiteral("KurumFaturasi"));
        QVERIFY(gBaskilar.first().Metinler.join(u'|').contains(QStringLiteral("Kurum Faturası Reçete Dökümü")));
        // Billed now, the unbilled list has them no more.
        QCOMPARE(numaralar(*l), QStringList());
        sql(QStringLiteral("UPDATE RECETE SET RESMI_FATURA_ID = NULL, HKP_HASTADAN = 'F' WHERE STOK_FIS_ID IN ($1, $2)"),
            {m_recete["RS-001"], m_recete["RS-002"]});
    }

    // The information receipt needs the register's three departments; the
    // first one missing stops it with its name.
    void informationReceipt_data()
    {
        QTest::addColumn<QList<bool>>("tanimli"); // drug share, price difference, examination fee
        QTest::addColumn<QString>("hata");
        QTest::newRow("all three") << QList<bool>{true, true, true} << QString();
        // With all three missing the drug share is named, which fixes the order of the checks. The
        // rows below name the later ones by leaving out just one.
        QTest::newRow("none") << QList<bool>{false, false, false} << "HKP için departman tanımlanmamış";
        QTest::newRow("price difference missing") << QList<bool>{true, false, true}
                                                  << "Fiyat Farkı için departman tanımlanmamış";
        QTest::newRow("examination fee missing") << QList<bool>{true, true, false}
                                                 << "Muayene Ücreti için departman tanımlanmamış";
    }
    void informationReceipt()
    {
        QFETCH(QList<bool>, tanimli);
        QFETCH(QString, hata);
        TOkcBilgiFisiDto baslik;
        std::vector<TOkcBilgiFisiStokHareketDto> satirlar;
        int basim = 0;
        // The application's loaded parameters, changed in place and not stored. They would
        // otherwise carry over to later tests, so the guard below puts them back.
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        p->UseOKCRecete = true;
        // Static, so the department is saved once and used by all data rows.
        static int departman = 0;
        if (!departman) {
            auto dep = std::make_unique<TStokDepartman>();
            dep->SetAdi(QStringLiteral("BİLGİ FİŞİ"));
            dep->SetKdvOrani(10);
            dep->SetNo(2);
            departman = m_setup->Save(std::move(dep)).Id();
        }
        // A department id that names no department counts as none.
        p->OkcHKPDepartmanId = tanimli[0] ? departman : 0;
        // Here a missing department is an id without a row, where the other two use 0. Both kinds
        // must be refused with the same sort of message.
        p->OkcFiyatFarkiDepartmanId = tanimli[1] ? departman : 987654;
        p->OkcMuayeneUcretiDepartmanId = tanimli[2] ? departman : 0;
        // Restores the parameters in its destructor, because a failed check returns from the
        // function at once and code at the end would be skipped.
        struct TGeri {
            TProgramParametreleri *P;
            ~TGeri()
            {
                P->UseOKCRecete = false;
                P->OkcHKPDepartmanId = P->OkcFiyatFarkiDepartmanId = P->OkcMuayeneUcretiDepartmanId = 0;
            }
        } geri{p};
        auto l = liste();
        QVERIFY(l->btnOkcBilgiFisiYazdir->isVisible());
        QVERIFY(!l->btnOkcBilgiFisiYazdir->isEnabled()); // no receipt printer installed
        l.reset();
        const THookRegistration yazici = TFReceteSec::BilgiFisiYazici.Install(
            [&](const TOkcBilgiFisiDto &aBaslik, const std::vector<TOkcBilgiFisiStokHareketDto> &aSatirlar) {
                ++basim;
                baslik = aBaslik;
                satirlar = aSatirlar;
            });
        // The receipt's amount is the sum of these two, 1.25 + 2 = 3.25, as checked further down.
        sql(QStringLiteral("UPDATE RECETE SET FIYAT_FARKI_TOPLAM = 1.25, ILAC_KAT_PAYI_TOPLAM = 2 WHERE STOK_FIS_ID = $1"),
            {m_recete["RS-003"]});
        l = liste();
        QVERIFY(l->btnOkcBilgiFisiYazdir->isEnabled());
        kurumSec(*l, m_k2);
        odakla(*l, QStringLiteral("RS-003"));
        if (!hata.isEmpty()) {
            TSeenDialog seen;
            TDialogAnswers dialogs;
            // The text is noted as well as matched, so that the comparison below covers the whole
            // message and shows that a single department is named.
            dialogs.expect(QStringLiteral("Bilgi Fişi Hata"), hata, noteAndClick(seen, QStringLiteral("OK")));
            l->btnOkcBilgiFisiYazdirClick();
            QCOMPARE(seen.Text, hata);
            // The missing department must stop the receipt before the printer is called.
            QCOMPARE(basim, 0);
            return;
        }
        l->btnOkcBilgiFisiYazdirClick();
        QCOMPARE(basim, 1);
        QCOMPARE(baslik.StokFisId, m_recete["RS-003"]);
        QCOMPARE(int(baslik.FisTipi), int(sftReceteliSatis));
        QCOMPARE(baslik.FisNo, QStringLiteral("RS-003"));
        QCOMPARE(baslik.HesapUnvani, QStringLiteral("ALİ ŞAHİN"));
        QCOMPARE(baslik.OdenecekTutar, 3.25);
        QCOMPARE(int(satirlar.size()), 1);
        QCOMPARE(satirlar.front().UrunAdi, QStringLiteral("İLAÇ RS-003"));
    }

    // Receipts are not sent for prescriptions that need none or were printed; the loop goes on.
    void cashRegisterReceiptsSkipped()
    {
        // State 0 needs no receipt and 3 has been printed already. RS-002 gets an amount of 5 to
        // pay and must still be skipped, so its state is what stops it.
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 0 WHERE ID = $1"), {m_recete["RS-001"]});
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 3 WHERE ID = $1"), {m_recete["RS-002"]});
        sql(QStringLiteral("UPDATE RECETE SET ECZ_ODENECEK_TUTAR = 5 WHERE STOK_FIS_ID = $1"), {m_recete["RS-002"]});
        auto l = liste();
        kurumSec(*l, m_k1);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Reçete Seçmediniz."));
            l->btnOKCFisYazdirClick();
            QVERIFY(dialogs.waitAllAnswered());
        }
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Seçili reçeteler tahsilat türlerine göre sırasıyla OKC Cihazına"),
                           "Yes");
            l->btnOKCFisYazdirClick();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // Both notices, in this order: the first refusal must not end the loop.
        QCOMPARE(m_etkilesim->Bildirimler,
                 (QStringList{QStringLiteral("Yazdırma başarısız|RS-001 için yazdırma gerekmiyor."),
                              QStringLiteral("Yazdırma başarısız|RS-002 daha önce yazdırılmış.")}));
        // A step is noted for skipped prescriptions too, since the progress moves before the
        // decision about the receipt is reported.
        QCOMPARE(m_etkilesim->Adimlar, (QStringList{QStringLiteral("OKC Gönderme"), QStringLiteral("ISLRS-001"),
                                                    QStringLiteral("ISLRS-002")}));
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 0 WHERE ID = $1"), {m_recete["RS-002"]});
    }


    // A prescription waiting for its receipt: sent through the cash register's
    // service program, the register's state stored on it. A receipt the
    // register refuses leaves the sale stored, and the notice says so.
    void cashRegisterReceipt_data()
    {
        QTest::addColumn<QString>("cevap");
        QTest::addColumn<bool>("yazdirildi");
        QTest::addColumn<QString>("bildirim");
        // The notice is given as a beginning of title|text. The bar at its end fixes the full
        // title and leaves the text after it open.
        QTest::newRow("printed") << "done" << true << "Fiş yazdırma başarılı.|";
        QTest::newRow("refused") << "fail" << false << "Fiş yazdırma başarısız.|Satış kayıtlı, fiş yazdırılmadı.";
    }
    void cashRegisterReceipt()
    {
        QFETCH(QString, cevap);
        QFETCH(bool, yazdirildi);
        QFETCH(QString, bildirim);
        static int departman = 0; // one for the rows
        if (!departman) {
            auto dep = std::make_unique<TStokDepartman>();
            dep->SetAdi(QStringLiteral("REÇETE"));
            dep->SetKdvOrani(10);
            dep->SetNo(1);
            departman = m_setup->Save(std::move(dep)).Id();
        }
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        p->OkcFiyatFarkiDepartmanId = p->OkcHKPDepartmanId = p->OkcMuayeneUcretiDepartmanId = departman;
        // Left-over exchange files from an earlier row or run would be read as requests of this
        // one, and the count of one request below would not hold.
        QDir(OkcTools::GetOkcXmlPath()).removeRecursively();
        // The settings folder has to exist before the ini file is written into it.
        QDir().mkpath(Tools::GetProgramConfigPath());
        Tools::WriteIni(Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini"), QStringLiteral("Settings"),
                        QStringLiteral("IsConnectedThisComputer"), QStringLiteral("True"));
        TOkcStandin standin(QStringLiteral("okc-standin-recete"), OkcTools::GetOkcPath(), OkcTools::GetOkcXmlPath());
        // The register as the retail windows install it.
        const THookRegistration kasa = OkcTools::Kasa.Install(
            {[](const TOkcXmlDto &aIstek) { return OkcTools::OkcYazdir(aIstek); }, &OkcTools::CihazDepartmanlari});
        // Number, name and VAT rate, matching the department saved above: 1, REÇETE and 10.
        standin.Ayarla(QStringLiteral("Departmanlar"), QStringLiteral("1;REÇETE;10"));
        standin.Ayarla(QStringLiteral("Cevap"), cevap);
        // The row's answer is part of the number, giving RS-OKC-done and RS-OKC-fail, because the
        // first row's prescription is still in the database when the second runs.
        const QString no = QStringLiteral("RS-OKC-") + cevap;
        const int id = recete(no, m_k2, m_h1, gun(0));
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 1 WHERE ID = $1"), {id});
        // The amounts add up: a share of 5 and a price difference of 2.5 make the 7.5 to pay.
        sql(QStringLiteral("UPDATE RECETE SET ECZ_ODENECEK_TUTAR = 7.5, ILAC_KAT_PAYI_TOPLAM = 5, FIYAT_FARKI_TOPLAM = 2.5 "
                           "WHERE STOK_FIS_ID = $1"),
            {id});
        auto l = liste();
        kurumSec(*l, m_k2);
        isaretle(*l, {no});
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Seçili reçeteler tahsilat türlerine göre sırasıyla OKC Cihazına"),
                           "Yes");
            l->btnOKCFisYazdirClick();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(standin.Okunanlar().size(), 1);
        // Compared as a yes or no: for a refused receipt any state other than printed will do.
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = $1"), {id}).toInt() == int(okcYazdirildi),
                 yazdirildi);
        // Whatever the register answers, the prescription stays stored.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(), 1);
        QVERIFY2(m_etkilesim->Bildirimler.value(0).startsWith(bildirim), qPrintable(m_etkilesim->Bildirimler.join(u'\n')));
        QVERIFY(!m_etkilesim->Bildirimler.join(u'\n').contains(QStringLiteral("İptal")));
        QVERIFY(standin.Kapat());
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 0 WHERE ID = $1"), {id});
    }


    // A marked Cetas prescription: the summary asks through the Cetas panel.
    void summaryWithCetasPrescription_data()
    {
        QTest::addColumn<QString>("dugme");
        QTest::addColumn<int>("baski");
        QTest::newRow("cancelled") << "Vazgeç" << 0;
        QTest::newRow("printed anyway") << "Yinede Döküm Al" << 1;
    }
    void summaryWithCetasPrescription()
    {
        QFETCH(QString, dugme);
        QFETCH(int, baski);
        sql(QStringLiteral("UPDATE RECETE SET CETAS_RECETESI = 'T' WHERE STOK_FIS_ID = $1"), {m_recete["RS-002"]});
        auto l = liste();
        kurumSec(*l, m_k1);
        isaretle(*l, {QStringLiteral("RS-001"), QStringLiteral("RS-002")});
        TDialogAnswers dialogs;
        // The answer is the caption of the button to press, taken from the data row. Both rows see
        // the same question and differ in the number of prints that follow.
        dialogs.expect(QStringLiteral("Cetas Reçete Kontrolü"), QStringLiteral("Bu Döküm Kuruma Göndermeye Uygun Değildir."), dugme);
        l->HesapliReceteDokumuYazdir(QStringLiteral("HesapliReceteDokumu"));
        QVERIFY(dialogs.waitAllAnswered());
        QCOMPARE(gBaskilar.size(), baski);
        sql(QStringLiteral("UPDATE RECETE SET CETAS_RECETESI = 'F' WHERE STOK_FIS_ID = $1"), {m_recete["RS-002"]});
    }

    // The summary's menu lists the stored designs of its section; an entry prints with its design.
    void summaryDesignMenu()
    {
        QFile f(QStringLiteral(":/db/stored/mxsDokumler/TRecete.HesapliReceteDokumu.HesapliReceteDokumu"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The menu is built from the designs stored in the database, so the shipped one is saved
        // there first. It is removed again at the end of the test.
        TRaporTasarimService(*m_setup).SetRaporTasarim(QStringLiteral("TRecete.HesapliReceteDokumu"),
                                                      QStringLiteral("HesapliReceteDokumu"), f.readAll());
        auto l = liste();
        kurumSec(*l, m_k1);
        // Opening the menu is what brings its entries up to date. The signal is emitted by hand,
        // so the menu need not really open.
        Q_EMIT l->popOzel()->aboutToShow();
        QVERIFY(!l->btnHesapliReceteDokumuYazdir->isEnabled()); // nothing marked
        isaretle(*l, {QStringLiteral("RS-001")});
        // Emitted again after marking, because the entry's state is that of the last opening.
        Q_EMIT l->popOzel()->aboutToShow();
        QVERIFY(l->btnHesapliReceteDokumuYazdir->isEnabled());
        const QList<QAction *> girisler = l->btnHesapliReceteDokumuYazdir->actions();
        QCOMPARE(girisler.size(), 1);
        QCOMPARE(girisler.first()->text(), QStringLiteral("HesapliReceteDokumu"));
        girisler.first()->trigger();
        QCOMPARE(gBaskilar.size(), 1);
        QCOMPARE(gBaskilar.first().Tasarim, QStringLiteral("HesapliReceteDokumu"));
        sql(QStringLiteral("DELETE FROM RAPOR_TASARIM WHERE BOLUMU = 'TRecete.HesapliReceteDokumu'"));
    }

    // The pop-up publishes the focused line's product and the prescription's patient.
    void popupContext()
    {
        auto l = liste();
        kurumSec(*l, m_k1);
        odakla(*l, QStringLiteral("RS-001"));
        Q_EMIT l->popOzel()->aboutToShow();
        // A list shared by the whole application, so it must have been filled by the opening just
        // signalled, from the focused line and prescription.
        TBStringList &c = GlobalContextList();
        QCOMPARE(c.Values(QStringLiteral("ActiveHastaID")), QString::number(m_h1));
        QCOMPARE(c.Values(QStringLiteral("HastaIsmi")), QStringLiteral("ALİ ŞAHİN"));
        QCOMPARE(c.Values(QStringLiteral("StokAdi")), QStringLiteral("İLAÇ RS-001"));
        // The social-security institution with e-invoicing links instead of billing.
        QVERIFY(l->btnFaturalastir->isVisible());
        QVERIFY(!l->btnResmiFaturaAta->isVisible());
        // Changes the third institution through the object manager and writes it at once, so that
        // a list opened afterwards finds the new number.
        const auto gln = [this](const QString &aGln) {
            TKurum *k = m_setup->Find<TKurum>(m_k3);
            k->SetGLNNo(aGln);
            m_setup->Flush(k);
        };
        gln(QStringLiteral("8680001001002"));
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        const TEFaturaKullanimTipi eski = p->EFaturaKullanimTipi;
        p->EFaturaKullanimTipi = TEFaturaKullanimTipi(1);
        l.reset();
        // A new list after both changes, to check the buttons against the institution and the
        // e-invoicing setting together.
        l = liste();
        kurumSec(*l, m_k3);
        Q_EMIT l->popOzel()->aboutToShow();
        QVERIFY(!l->btnFaturalastir->isVisible());
        QVERIFY(l->btnResmiFaturaAta->isVisible());
        const THookRegistration kayit = PencereKaydet<TFTestResmiFaturaSec>(QStringLiteral("TFResmiFaturaSec"));
        gSecilecekFatura = 0;
        isaretle(*l, {QStringLiteral("RG-MOR")});
        // F9 opens the issued-invoice list (cancelled here): no billing message, nothing linked.
        QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_F9));
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE RESMI_FATURA_ID > 0 AND STOK_FIS_ID = $1"),
                         {m_recete["RG-MOR"]})
                     .toInt(),
                 0);
        p->EFaturaKullanimTipi = eski;
        // The number the institution was created with in initTestCase(), put back for the tests
        // after this one.
        gln(QStringLiteral("8680000000103"));
    }

    // Removed at Cetas first: kept without its registration on No, deleted on Yes.
    void deleteAtCetas()
    {
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) { p.CetasActive = true; });
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        // The registration numbers the hook was asked to remove. Filled by reference, so it is
        // declared before the hook and outlives it.
        QList<int> silinen;
        const THookRegistration cetas = TFReceteSec::CetasReceteSil.Install([&](int aId) {
            silinen << aId;
            return TFReceteSec::TCetasSilmeCevabi{1, QStringLiteral("Reçete silindi")};
        });
        const QString soru = QStringLiteral("Reçete Norviktan Silinecektir! Silme işlemine devam etmek istiyor musunuz?");
        // The removal at Cetas is agreed to in both rounds. The answer of each round is for the
        // local deletion that is asked about afterwards.
        for (const char *cevap : {"No", "Yes"}) {
            // A new prescription for each round, with the answer in its number, so the second
            // round does not rest on the state the first one left.
            const int id = recete(QStringLiteral("RS-CS-") + QLatin1String(cevap), m_k2, m_h2, gun(2));
            sql(QStringLiteral("UPDATE RECETE SET CETAS_GONDERILDI = 'T', CETAS_RECETE_ID = 88 WHERE STOK_FIS_ID = $1"), {id});
            auto l = liste();
            kurumSec(*l, m_k2);
            odakla(*l, QStringLiteral("RS-CS-") + QLatin1String(cevap));
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("CETAS Onay"), QStringLiteral("Reçete CETAS sisteminden silinecektir!"), "Yes");
            dialogs.expect(QStringLiteral("Onay"), soru, QString::fromLatin1(cevap));
            QVERIFY(keyClickActive(l->BrowseGrid(), Qt::Key_Delete));
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(m_etkilesim->Bildirimler.last(), QStringLiteral("CETAS Başarılı|Reçete silindi"));
            if (QLatin1String(cevap) == QLatin1String("No")) {
                // The registration is already removed at Cetas when the user says No, so the kept
                // row must lose its number and its sent flag. A NULL reads as 0 here too.
                QCOMPARE(d.Value(QStringLiteral("SELECT CETAS_RECETE_ID FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toInt(), 0);
                QCOMPARE(d.Value(QStringLiteral("SELECT CETAS_GONDERILDI FROM RECETE WHERE STOK_FIS_ID = $1"), {id}).toString(),
                         QStringLiteral("F"));
                sql(QStringLiteral("DELETE FROM RECETE WHERE STOK_FIS_ID = $1"), {id});
            } else {
                QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = $1"), {id}).toInt(), 0);
            }
        }
        // One call in each round, with the stored registration number and not with the
        // prescription's own id.
        QCOMPARE(silinen, (QList<int>{88, 88}));
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) { p.CetasActive = false; });
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    }


    // The group boxes exclude each other and set the colours and patient types.
    void markingGroups()
    {
        auto l = liste();
        QTest::mouseClick(l->chckAGrubu, Qt::LeftButton);
        // Group A selects the patient types R,Y and group B Ç,E,D. Group C below takes all five,
        // with its own prescription colours.
        QCOMPARE(Tools::GetSelectedItemText(l->cbxReceteTuru), QStringLiteral("B,Y,K"));
        QCOMPARE(Tools::GetSelectedItemText(l->cbxHastaTipi), QStringLiteral("R,Y"));
        QTest::mouseClick(l->chckBGrubu, Qt::LeftButton);
        QVERIFY(!l->chckAGrubu->isChecked());
        QVERIFY(l->chckBGrubu->isChecked());
        QCOMPARE(Tools::GetSelectedItemText(l->cbxHastaTipi), QStringLiteral("Ç,E,D"));
        // Clicking the ticked box must not clear it, so one group stays chosen, as with radio
        // buttons.
        QTest::mouseClick(l->chckBGrubu, Qt::LeftButton); // the checked box stays checked
        QVERIFY(l->chckBGrubu->isChecked());
        QTest::mouseClick(l->chckCGrubu, Qt::LeftButton);
        QCOMPARE(Tools::GetSelectedItemText(l->cbxReceteTuru), QStringLiteral("M,T"));
        QCOMPARE(Tools::GetSelectedItemText(l->cbxHastaTipi), QStringLiteral("Ç,E,R,Y,D"));
    }

    // With cash-register prescriptions a row shows its receipt state in colour.
    void cashRegisterStateColours()
    {
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        // Set before the list is opened, because the receipt state column is expected to be
        // visible from the start.
        p->UseOKCRecete = true;
        // Switches the setting off again even when a check below fails and leaves the function
        // early.
        struct TGeri {
            TProgramParametreleri *P;
            ~TGeri() { P->UseOKCRecete = false; }
        } geri{p};
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 2 WHERE ID = $1"), {m_recete["RS-002"]});
        auto l = liste();
        kurumSec(*l, m_k1);
        TGridModel *m = l->BrowseGridModel();
        QVERIFY(!l->BrowseGrid()->isColumnHidden(m->FindColumn(QStringLiteral("OkcStateStr"))));
        QColor arka, yazi;
        // The handler returns true when it has set colours. It is asked for RS-002 in the error
        // state, and for RS-001 further down, which must keep the normal colours and return false.
        QVERIFY(l->BrowseGrid()->OnCustomDrawCell(satirNo(*l, QStringLiteral("RS-002")), arka, yazi));
        QCOMPARE(arka, QColor(143, 3, 3));
        QCOMPARE(yazi, QColor(Qt::white));
        QCOMPARE(m->FieldValue(satirNo(*l, QStringLiteral("RS-002")), QStringLiteral("OkcStateStr")).toString(),
                 QStringLiteral("Yazdırma Hatası"));
        QVERIFY(!l->BrowseGrid()->OnCustomDrawCell(satirNo(*l, QStringLiteral("RS-001")), arka, yazi));
        sql(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 0 WHERE ID = $1"), {m_recete["RS-002"]});
    }

    void billingNeedsInstitution()
    {
        auto l = liste();
        l->cbxSecimTipi->setCurrentIndex(0);
        // Id 0 stands for no institution chosen.
        l->sbeKurum->ShowItemId(0);
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Kurum Seçmelisiniz.."));
        // Called directly, since the action is disabled without a registered invoice window. The
        // missing institution has to be reported before anything else is asked.
        l->btnFaturalastirClick();
        QVERIFY(dialogs.waitAllAnswered());
    }

    // The date choices are the pharmacy's: the next list opens with them.
    void datesKept()
    {
        {
            auto l = liste();
            l->cbxTarihTipi->setCurrentIndex(1);
            l->dedBasTarih->SetDate(QDate::currentDate().addDays(-10));
            // Choosing this month locks the date boxes but must not overwrite them: the second
            // list still opens with the date ten days back.
            QTest::mouseClick(l->rgbTarih->button(1), Qt::LeftButton);
        }
        // The first list is closed by the end of the block above, so this reads what it left in
        // the application's loaded parameters.
        QCOMPARE(TAppManager::GetInstance().EczaneParametreleri()->ReceteSecTarihTip, 1);
        auto l = liste();
        QCOMPARE(l->cbxTarihTipi->currentIndex(), 1);
        QCOMPARE(l->rgbTarih->checkedId(), 1);
        QCOMPARE(l->dedBasTarih->Date(), QDate::currentDate().addDays(-10));
        QVERIFY(!l->dedBasTarih->isEnabled());
        l.reset();
        // An empty start date is what makes the next list open with its defaults, so clearing it
        // is enough to undo the stored choice.
        TEczaneParametreleriService(*m_setup).UpdateParametre([](TEczaneParametreleri &p) { p.ReceteSecBasTarih = QDateTime(); });
        TAppManager::GetInstance().EczaneParametreleriniYukle();
    }
};

// Creates the application object that the windows need and runs the tests. The moc file has to
// follow because classes with Q_OBJECT are declared in this source file and not in a header.
QTEST_MAIN(TestReceteSec)
#include "tst_recetesec.moc"
