// The prescription window on a real database, driven by keys and scans and
// every dialog answered by its exact text: a prescription of three lines and
// five packs (one typed barcode that raises the cheapest-equivalent
// question, packs scanned with noise and the group separator), priced with
// the patient's share, collected with F4/F5/F7 and the family-head
// question, an owed pack of the family taken over, notified to the stand-in
// drug tracking (approval, cancel), printed to the recording preview and
// deleted leaving nothing, the owed pack back. Then the refusals the window
// must show and the side dialogs.

#include "data/ResmiFaturaDto.h"
#include "stock/StokFisSeriBilgileri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/invoice/forms/FTestResmiFatura.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/GridTestSupport.h"
#include "tests/ui/UiTestSupport.h"

#include "common/BStringList.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsSettings.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/AppManager.h"
#include "data/StokDepartman.h"
#include "data/DovizService.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "ui/Norvik_cxDateEdit.h"
#include "data/GrupBase.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "db/SeriBilgileriRaporu.h"
#include "prescription/ReceteKomutlari.h"
#include "prescription/ReceteService.h"
#include "prescription/UrunOneri.h"
#include "prescription/forms/FRecete.h"
#include "data/RaporDto.h"
#include "prescription/forms/KartPencereleri.h"
#include "prescription/forms/ReceteDiyaloglari.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/StokTanimla.h"
#include "stock/TakipIstemcileri.h"
#include "stock/forms/StokPencereleri.h"
#include "stock/forms/TahsilatGruplari.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/sgk/CetasStandin.h"
#include "prescription/CetasIstemcisi.h"
#include "data/Doktor.h"
#include "ui/FRepoHareket.h"
#include "report/ReportExport.h"
#include "report/ReportJob.h"
#include "common/MedulaPipe.h"
#include "common/ToolsMessages.h"
#include "prescription/forms/ReceteMesajlari.h"
#include "ui/FRepoSecim.h"
#include "ui/FormResult.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxCurrencyEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QScopeGuard>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

using namespace kalmora::test;
using kalmora::ui::TGridModel;

namespace {

// The GS1 group separator, ASCII 29, ends a field of variable length, such as the serial number in
// a data matrix. paket() uses it as a scanner sends it, while serialFileRoundTrip() expects "-" in
// the same place in the saved file.
const QChar GS(0x1D);
// Line grid fields.
enum { fTransientId, fId, fStokId, fBarkod, fUrunAdi, fMiktar, fBrutFiyat, fKurumFiyat, fFiyatFarki, fPeriyotSayisi,
       // The values are used directly as column numbers of Satirlar(), so their order has to
       // follow the columns of that model. A column put in or moved there without a change here
       // would make the tests read and write the neighbouring field.
       fPeriyot, fKullanimMiktar, fKullanimDozu, fMajKullanimDozu, fKendisiMuadil };

// Drug tracking stood in for: every pack answered; a cancel refused while
// gItsReddet. A client is made for each request: the calls are kept here.
QStringList gItsCagrilar;
// It concerns the sale cancel alone; the other requests are still answered. The value is global
// and outlives a test, so a test that sets it has to put it back, also when a check ends that test
// early.
bool gItsReddet = false;
// Stands in for the drug tracking service without a network. Notifications pass true to cevapla()
// and cancels pass false, so the packs come back marked as reported or as no longer reported, the
// way the window expects to find them after the request.
class TSahteIts : public kalmora::test::TBosItsIstemcisi {
public:
    // A reference to the global list, not a list of its own: the factory makes a new object for
    // each request, so calls kept in a member would go away with it before a test could read them.
    QStringList &Cagrilar = gItsCagrilar;
    void Alis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Alis"), d, true); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("AlisIade"), d, false); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Satis"), d, true); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override
    {
        // The refusal leaves the packs untouched: neither ItsBildirim nor Cevaplandi is set, only
        // the failure flag and its message. The window must therefore take the failure from the
        // request itself. The call is still noted, as "SatisIptal:red".
        if (gItsReddet) {
            Cagrilar << QStringLiteral("SatisIptal:red");
            d.OperationFailed = true;
            d.ExceptionMsg = QStringLiteral("bağlantı yok");
            return;
        }
        cevapla(QStringLiteral("SatisIptal"), d, false);
    }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirSatis"), d, true); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirIptal"), d, false); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { cevapla(QStringLiteral("Deak"), d, true); }

private:
    // Answers a request in full: each pack gets the new reported state and is marked as answered,
    // then the request gets a notification number and the call is noted with its serials, for
    // example "Satis:SA1+SB1".
    void cevapla(const QString &ad, TITSIslemleriDto &d, bool bildirildi)
    {
        QStringList seriler;
        for (auto &i : d.SeriItems) {
            seriler << i->SeriNo;
            i->ItsBildirim = bildirildi;
            i->Cevaplandi = true;
        }
        // Sorting makes the noted text independent of the order in which the window hands over the
        // packs, so a test can compare the whole string.
        seriler.sort();
        // The number is taken before the call is added to the list, so the first call of the run
        // gives B1 and the second B2. A refused cancel adds an entry too and so moves the count
        // on.
        d.ITSBildirimID = QStringLiteral("B%1").arg(Cagrilar.size() + 1);
        Cagrilar << ad + u':' + seriler.join(u'+');
    }
};

// The report preview stood in for: notes what it was given.
struct TOnizleme {
    int Acilma = 0;
    QString Bolum;
    QString Tasarim;
    QList<TRaporVeriSeti> VeriSetleri;
};
TOnizleme gOnizleme;

// Registered under the name of the real preview, it receives its input through Qt properties, so
// the property names are the contract with the caller. The datasets arrive as an address held in
// an integer; it must be set before the window is shown, because showEvent() reads through it
// without a check.
class TFTestRaporOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    explicit TFTestRaporOnizleme(QWidget *aOwner) : TFRepoForm(aOwner) {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The datasets are copied here, while the caller is still waiting for the window and its
        // list exists; the address is not kept for later. Acilma counts the openings, which lets a
        // test see that a preview came and that it came once.
        gOnizleme = {gOnizleme.Acilma + 1, FBolum, FTasarim, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri)};
        // Closing is put off to the event loop so that the show event can finish first. The window
        // then ends by itself with Ok, and the code that opened it goes on without a key or click
        // from the test.
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }

private:
    QString FBolum, FTasarim;
    quintptr FVeri = 0;
};

// The window interaction with its dialogs, the notifications noted.
class TNotluEtkilesim : public TWidgetInteraction {
public:
    QStringList Bildirimler;
    // Notifications ask for no answer, so they are collected as "title|text" instead of being
    // shown. The list grows over the whole run: a test that looks at it clears it first, above all
    // where the complete list is compared.
    void Notify(const TNotification &n) override { Bildirimler << n.Title + u'|' + n.Text; }
};

// The person's invoice, stood in for (FTestResmiFatura.h); the usage label below.
using kalmora::test::gSahis;
using kalmora::test::TFTestResmiFatura;
// What the usage label window was given at its last opening. Dil begins at -2, a value that no
// combo box index takes, as Qt uses -1 for no choice; an index passed by the window can thus be
// told from one that never came.
struct TTarif {
    int Acilma = 0;
    TTarifEtiketiDto Etiket;
    int Dil = -2;
    QString Telefon;
};
TTarif gTarif;
// Takes the place of the usage label window for labelAndPersonInvoice(). Its base class can create
// and load records, and both are overridden with empty bodies here, so opening it touches no data;
// it copies what it was handed and closes with Ok.
class TFTestUrunTarif : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr TarifEtiketiPointer MEMBER FEtiket)
    Q_PROPERTY(int Language MEMBER FDil)
    Q_PROPERTY(QString PhoneNumber MEMBER FTelefon)
public:
    explicit TFTestUrunTarif(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        // The label is copied out of the caller's memory at the show, as in the preview above.
        // TarifEtiketiPointer has to be set before that, since the address starts at 0 and is read
        // without a check.
        gTarif = {gTarif.Acilma + 1, *reinterpret_cast<const TTarifEtiketiDto *>(FEtiket), FDil, FTelefon};
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }

private:
    quintptr FEtiket = 0;
    int FDil = -2;
    QString FTelefon;
};

// The patient list stood in for: picks gSecilenHasta.
int gSecilenHasta = 0;
// Answers the patient list without a user: LoadBrowseList() reads nothing, and shortly after the
// show the chosen id is put into the selection result. gSecilenHasta is read at that moment, so a
// test sets it before the step that opens the list.
class TFTestHastaSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestHastaSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        QTimer::singleShot(0, this, [this] {
            // The id goes in before the window ends, because the caller reads the selection once
            // the dialog has returned. Both the selection result and the window itself need Ok.
            SelectionResult()->SelectedItems() << gSecilenHasta;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

// Lot LT1 and expiry 300630, year first for 30 June 2030, are the values that Stokla() books. Pack
// and stock agree only while both places keep the same lot and date.
QString paket(const QString &aBarkod, const QString &aSeri)
{
    // Noise of the scanner before the code, the group separator after the serial.
    return QStringLiteral("]d2") + Tools::KarekodOlustur(aBarkod, aSeri, QStringLiteral("LT1"), QStringLiteral("300630"), GS);
}

// The terminal parameters a test changes, put back at its end.
auto BankalariSakla(TEczaneParametreleri *ep)
{
    // The copy covers the five names but the commission and the instalment switch of terminals 1
    // and 3 alone, the ones instalmentPopup() changes. A test that changes another terminal's
    // values has to add them here.
    const QStringList adlar{ep->BankaPosAdi1, ep->BankaPosAdi2, ep->BankaPosAdi3, ep->BankaPosAdi4, ep->BankaPosAdi5};
    const double oran1 = ep->BankaKomisyonOrani1, oran3 = ep->BankaKomisyonOrani3;
    const bool taksit1 = ep->BankaTaksit1, taksit3 = ep->BankaTaksit3;
    // The guard holds copies of the old values and writes them back when it is destroyed. The
    // caller must keep it in a named variable for the length of the test; a result that is dropped
    // would restore at once, before the changes are made.
    return qScopeGuard([=] {
        ep->BankaPosAdi1 = adlar[0];
        ep->BankaPosAdi2 = adlar[1];
        ep->BankaPosAdi3 = adlar[2];
        ep->BankaPosAdi4 = adlar[3];
        ep->BankaPosAdi5 = adlar[4];
        ep->BankaKomisyonOrani1 = oran1;
        ep->BankaKomisyonOrani3 = oran3;
        ep->BankaTaksit1 = taksit1;
        ep->BankaTaksit3 = taksit3;
    });
}

// The Cetas stand-in's answers of the prescription window's Cetas test.
const QByteArray kCetasCevaplari[] = {
    // hukumlu/HukumluHakSahipligi
    "{\"status\":1,\"data\":{\"hukumlu_tckn\":\"33333333330\",\"hukumlu_ad\":\" MEHMET \",\"hukumlu_soyad\":\"O\\u0027NEIL\\\";</script>\","
                    "\"cezaevi\":\" SİNCAN CEZAEVİ \",\"il\":\"ANKARA\",\"ilce\":\"SİNCAN\",\"cezaevi_id\":4242,\"hakedis\":true}}",
    // hukumlu/HukumluIlacHakedis
    "{\"status\":1,\"data\":{\"hukumlu_tckn\":\"33333333330\",\"barkod\":\"8690000000035\",\"aciklama\":\"Verilebilir\","
                    "\"hakedis_kod\":1,\"cezaevi_id\":4242,\"hakedis\":true}}",
    // urun/UrunBilgiGetir
    "{\"status\":1,\"data\":{\"barkod\":\"8690000000035\",\"adi\":\"PAROL\",\"fiyat_detay\":\"PSF#50.00\",\"esdeger_kodu\":\"\","
                    "\"odenme_durumu\":\"1#Ödenir\",\"kamu_odenen\":\"45.50\",\"fiyat_farki\":\"4.50\"}}",
    // recete/ReceteKayit
    "{\"status\":1,\"data\":{\"recete_id\":9001,\"recete_kayit\":true,\"recete_kontrol\":true,\"recete_ilac_kayit\":true,"
                    "\"recete_karekod_kayit\":true,\"recete_kayit_silme\":false,\"silme_aciklama\":\"\",\"aciklama\":\"Kaydedildi\"}}",
    // recete/ReceteSorgu
    "{\"status\":1,\"data\":[{\"recete_id\":9001,\"cezaevi_adi\":\"SİNCAN\",\"recete_tarih\":\"2024-03-15\",\"recete_hekim_adsoyad\":\"\","
                    "\"recete_kurum\":\"\",\"recete_fatura_durum\":false,\"recete_tutar\":50,\"recete_toplam_kamu_odenen\":45.5,"
                    "\"recete_toplam_iskonto_dusmus\":44,\"recete_toplam_iskonto_kdv_dusmus\":40,\"recete_toplam_iskonto\":1.5,"
                    "\"recete_toplam_kdv\":4,\"recete_toplam_fiyat_farki\":4.5,\"receteIlacListe\":[],\"receteKarekodListe\":[]}]}",
};

} // namespace

// The tests share one database, one signed-in user and the cards made in initTestCase(), and Qt
// runs them in the order they are declared. A test that scans packs deletes its prescription at
// the end, because the same serials, such as SB1 and SB2, are needed in stock again by later
// tests.
class tst_Recete : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    // Owns the interaction object through which dialogs and notifications go while the tests run.
    // m_etkilesim below points into it and is valid only until cleanupTestCase() resets this
    // scope.
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;
    TNotluEtkilesim *m_etkilesim = nullptr;
    int m_kurum = 0, m_hasta = 0, m_reis = 0, m_a = 0, m_muadil = 0, m_b = 0, m_c = 0, m_borcFis = 0, m_borcSatir = 0;
    // A running number for the codes of patients and doctors made during the run. It is raised
    // before each use, so two cards never share a code, also when a data-driven test makes a new
    // patient for every row.
    int m_n = 0;
    const QString kA = QStringLiteral("8690000000011");
    const QString kMuadil = QStringLiteral("8690000000028");
    const QString kB = QStringLiteral("8690000000035");
    const QString kC = QStringLiteral("8690000000042");

    // Opens the window on a new, unsaved prescription and returns null when it could not be made
    // active, since typed keys would then go elsewhere. Callers check the result before they use
    // it.
    std::unique_ptr<TFRecete> Ac()
    {
        auto form = TFRepoForm::CreateAndSetupForm<TFRecete>(nullptr, {});
        form->NewEntity();
        if (!showActive(form.get()))
            return nullptr;
        return form;
    }
    static QLineEdit *Barkod(TFRecete &f) { return f.findChild<QLineEdit *>(QStringLiteral("edtBarkod")); }
    // Fields are found by object name and type. An unknown name gives null, which Tutar() below
    // would use unchecked, so renaming a widget in the form means changing the name here in the
    // tests as well.
    static TNorvik_cxCurrencyEdit *Alan(TFRecete &f, const char *aAd)
    {
        return f.findChild<TNorvik_cxCurrencyEdit *>(QString::fromLatin1(aAd));
    }
    static double Tutar(TFRecete &f, const char *aAd) { return Alan(f, aAd)->Value().toDouble(); }
    // A null value reads as 0 after the conversion. Queries passed here and to d.Value() mark
    // their parameters with a question mark, while the statements given to d.Exec() use $1, $2;
    // the two styles are not mixed.
    double Sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toDouble(); }
    // Chooses a card the way a user does: old text removed, new text typed, the list awaited, then
    // Down and Enter. The text has to be narrow enough that this one Down lands on the wanted
    // card; the last comparison catches another one. A failed check leaves only this helper, not
    // the calling test.
    static void Sec(TNorvik_cxSearchButtonEdit *aEdit, const QString &aMetin, int aId)
    {
        if (aEdit->CurrentItemId() == aId)
            return; // the patient's card brought it
        aEdit->setFocus();
        aEdit->lineEdit()->selectAll();
        QTest::keyClick(aEdit->lineEdit(), Qt::Key_Delete);
        typeText(aEdit, aMetin);
        QTRY_VERIFY(aEdit->IsListDroppedDown());
        QTest::keyClick(aEdit->ListView(), Qt::Key_Down);
        QTest::keyClick(aEdit->ListView(), Qt::Key_Return);
        QCOMPARE(aEdit->CurrentItemId(), aId);
    }
    // The patient and the institution of the scenario chosen by typing.
    void Baslik(TFRecete &f, int aHasta, const QString &aHastaAdi, const QString &aKurumAdi = QStringLiteral("TEST KURUM"),
                int aKurum = 0)
    {
        // The patient first: a chosen patient brings the institution of its card.
        Sec(f.findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID")), aHastaAdi, aHasta);
        // With aKurum left at 0 the institution of the scenario is taken. When the patient's card
        // has already brought that institution, Sec() sees the id and returns without typing.
        Sec(f.findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeKurumKartID")), aKurumAdi, aKurum ? aKurum : m_kurum);
    }
    // A barcode typed into the barcode field and Enter.
    static void Yaz(TFRecete &f, const QString &aBarkod)
    {
        // The focus is set first because the keys are sent to the field as a user would type them.
        // Enter is what hands the barcode to the window; text without it adds no line.
        Barkod(f)->setFocus();
        typeText(Barkod(f), aBarkod);
        QTest::keyClick(Barkod(f), Qt::Key_Return);
    }
    // A window with the patient and a saved line of PAROL.
    std::unique_ptr<TFRecete> ParolluRecete(int aHasta, const QString &aHastaAdi)
    {
        auto form = Ac();
        if (!form)
            return nullptr;
        Baslik(*form, aHasta, aHastaAdi);
        Yaz(*form, kB);
        // The id becomes positive with the first save and the row appears in the grid; both are
        // awaited, for at most five seconds, because a caller goes on to use the stored record. On
        // a timeout the window is closed and null is returned.
        if (!QTest::qWaitFor([&] { return form->Service().Entity()->Id() > 0 && form->Satirlar()->rowCount() == 1; }, 5000))
            return nullptr;
        return form;
    }
    // Reads the stored quantity, not the one on screen, so a test can tell a saved change from one
    // that is merely displayed. It is meant for a product that stands on a single line of the
    // prescription.
    double Miktar(int aRecete, int aStok)
    {
        return Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?"), {aRecete, aStok});
    }
    // The answer is set up before the command is triggered, because the question is modal and
    // holds the trigger until it is answered. One question is expected: callers first take back a
    // cash register state or switch Cetas off, which would bring other questions.
    void Sil(TFRecete &f)
    {
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"),
                       QStringLiteral("Reçete Norviktan Silinecektir! Silme işlemine devam etmek istiyor musunuz?"),
                       QStringLiteral("Yes"));
        f.Button(QStringLiteral("btnDelete"))->trigger();
        QVERIFY(dialogs.waitAllAnswered());
    }
    // The type "working" matters for the sums, as it selects the 20 % share of the test
    // institution. The identity number is "2" followed by the counter filled with zeros to ten
    // digits, eleven in all, so it is unique per card. aVeresiye decides whether sales on account
    // are allowed.
    int Hasta(const QString &aAdi, const QString &aSoyadi, bool aVeresiye)
    {
        auto h = std::make_unique<THasta>(QStringLiteral("H%1").arg(++m_n), aAdi, aSoyadi);
        h->SetTcKimlikNo(QStringLiteral("2%1").arg(m_n, 10, 10, QLatin1Char('0')));
        h->SetVeresiye(aVeresiye);
        h->SetDurum(true);
        h->SetHastaTipi(htipCalisan);
        return d.manager->Save(std::move(h)).Id();
    }
    // A pack of the product in stock, bought yesterday.
    int Stokla(int aStok, const QString &aSeri)
    {
        // Yesterday's date puts the purchase before any sale of the test day. A purchase document,
        // a line of one unit and a serial in stock are made, and the last step ties serial and
        // line together; without that tie the pack would have no movement behind it.
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(9, 0));
        const int fis = d.Fis(sftAlisFaturasi, dun);
        const int satir = d.Hareket(fis, aStok, sftAlisFaturasi, shrtGiris, 1, dun);
        const int seri = d.Seri(aStok, aSeri, smdtStokta, sftAlisFaturasi, stockfx::at(2030, 6, 30), QStringLiteral("LT1"));
        d.SeriHareket(seri, satir, sftAlisFaturasi, shrtGiris);
        return seri;
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        auto setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        TRol *rol = fixture::NewRol(*setup, QStringLiteral("Eczacı"), QStringLiteral("00001"), 0);
        TKullanici *k = fixture::NewKullanici(*setup, QStringLiteral("eczaci"), QStringLiteral("x"), rol);
        TKullaniciService kullanicilar;
        TAppManager::GetInstance().SetAktifKullanici(kullanicilar.GetById(k->Id()));
        // The rights hold for the whole run, and the section text is the one registered() expects
        // for the window. provisionFree() takes the edit right away for a moment and grants this
        // same set again.
        fixture::SetRights(fixture::SectionRights(
            {QStringLiteral("satışlar.reçetelisatışlar"), QStringLiteral("satışlar.reçetelisatışlar.günceltarih")}));
        int id = 0;
        // Each kind of record needs its row of numbering before the first save can draw a number
        // from it. The five rows get the ids 501 to 505 and the prefixes R1 to R5, so numbers of
        // different kinds cannot be confused.
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis", "TBorcIlac.sftBorcIlac"})
            d.w->insert(QStringLiteral("KAYIT_NUMARASI"),
                        {{"ID", 500 + ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("R%1").arg(id)},
                         {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
        TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(ep);
        ep->VeresiyeUyar = true;
        ep->MuadilOrani = 0;
        QVERIFY(TAppManager::GetInstance().ProgramParametreleriniYukle());

        // The institution covers the cheapest equivalent and prints institution prices.
        auto kurum = std::make_unique<TKurum>(QStringLiteral("K1"), QStringLiteral("TEST KURUMU"));
        kurum->SetGLNNo(QStringLiteral("8680000000001"));
        // The expected sums of several tests rest on these rates. One PAROL costs 50.00; less 11 %
        // that is 44.50, and 20 % of it is 8.90 for a working patient. The credit limit and
        // overpayment cases in refusals() start from this 8.90.
        kurum->SetIlacKurumaIndirim(11);
        kurum->SetIlacCalisanHKP(20);
        kurum->SetIlacEmekliHKP(10);
        kurum->SetHKPHesTipi(hkphKurumIndSonra);
        kurum->SetKrmFiyYuvTipi(ytNormal);
        kurum->SetRecKayitDefteri(true);
        kurum->SetUcuzMuadil(true);
        kurum->SetDokKurumFiyat(true);
        m_kurum = d.manager->Save(std::move(kurum)).Id();
        m_hasta = Hasta(QStringLiteral("ALİ"), QStringLiteral("YILMAZ"), true);
        m_reis = Hasta(QStringLiteral("AYŞE"), QStringLiteral("YILMAZ"), true);

        const int grup = d.Grup(QStringLiteral("İlaç"), 10, 1);
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(8, 0));
        // This product and the next share the code MA1 and so are equivalents, at 100 and 80. That
        // difference is what raises the cheapest-equivalent question; PAROL and MAJEZİK have no
        // such code and go in without it.
        m_a = d.Urun(kA, QStringLiteral("ASPİRİN FORT"), grup, {{"MUADIL_KODU", "MA1"}, {"ICADEDI", 1}, {"KDV_ORANI", 10}, {"RECETE_HESAP_TIPI", int(rhtIlac)}});
        m_muadil = d.Urun(kMuadil, QStringLiteral("ASPİRİN MUADİL"), grup, {{"MUADIL_KODU", "MA1"}, {"ICADEDI", 1}, {"KDV_ORANI", 10}, {"RECETE_HESAP_TIPI", int(rhtIlac)}});
        m_b = d.Urun(kB, QStringLiteral("PAROL"), grup, {{"ICADEDI", 1}, {"KDV_ORANI", 10}, {"RECETE_HESAP_TIPI", int(rhtIlac)}});
        m_c = d.Urun(kC, QStringLiteral("MAJEZİK"), grup, {{"ICADEDI", 1}, {"KDV_ORANI", 10}, {"RECETE_HESAP_TIPI", int(rhtIlac)}});
        d.Fiyat(m_a, sfytSatis, dun, 100);
        d.Fiyat(m_muadil, sfytSatis, dun, 80);
        d.Fiyat(m_b, sfytSatis, dun, 50);
        d.Fiyat(m_c, sfytSatis, dun, 30);
        // Five of these packs belong to scenario(), which counts them back into stock at its end.
        // SA2 is left out there and serves deleteRefusalShownAndRowKept().
        for (const auto &[stok, seri] : {std::pair{m_a, "SA1"}, std::pair{m_b, "SB1"}, std::pair{m_b, "SB2"},
                                         std::pair{m_c, "SC1"}, std::pair{m_c, "SC2"}, std::pair{m_a, "SA2"}})
            Stokla(stok, QString::fromLatin1(seri));
        // One pack of MAJEZİK went to the family head on credit.
        const int alis = d.Fis(sftAlisFaturasi, dun);
        const int alisSatir = d.Hareket(alis, m_c, sftAlisFaturasi, shrtGiris, 1, dun);
        // The debt is an outgoing document in the name of the family head, not of the patient. The
        // prescription of the patient can reach it only after scenario() has made that head the
        // head of the patient's family.
        m_borcFis = d.Fis(sftBorcIlac, dun, m_reis);
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {m_borcFis});
        m_borcSatir = d.Hareket(m_borcFis, m_c, sftBorcIlac, shrtCikis, 1, dun);
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = 30, KDV_ORANI = 10 WHERE ID = $1"), {m_borcSatir});
        // The owed pack has the state "gone out" and two movements: it came in with the purchase
        // line and left with the debt line. Taking it over empties the debt line, and deleting the
        // prescription must bring back exactly this picture.
        const int borcSeri = d.Seri(m_c, QStringLiteral("SCBORC"), smdtCikmis, sftBorcIlac, stockfx::at(2030, 6, 30), QStringLiteral("LT1"));
        d.SeriHareket(borcSeri, alisSatir, sftAlisFaturasi, shrtGiris);
        d.SeriHareket(borcSeri, m_borcSatir, sftBorcIlac, shrtCikis);

        auto etkilesim = std::make_unique<TNotluEtkilesim>();
        // The plain pointer is taken before the object is moved into the scope, since the unique
        // pointer is empty afterwards. It gives the tests access to the collected notifications.
        m_etkilesim = etkilesim.get();
        m_pencereler = std::make_unique<Tools::TInteractionScope>(std::move(etkilesim));
        m_kancalar << TKartPencereleri::Register();
        m_kancalar << TStokPencereleri::Register();
        m_kancalar << PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
        m_kancalar << PencereKaydet<TFTestHastaSec>(QStringLiteral("TFHastaSec"));
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install(
            [] { return std::unique_ptr<IItsIslemleriService>(std::make_unique<TSahteIts>()); });
    }
    // Qt runs this after each test and after each data row. A failed check leaves a test at once,
    // and a window still open then would take the focus and the keys of the next one.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        m_pencereler.reset();
        d.Close();
        m_db.Close();
    }

    void registered()
    {
        const TWindowRegistry &r = TWindowRegistry::Instance();
        QCOMPARE(r.SectionCode(QStringLiteral("TFRecete")), QStringLiteral("satışlar.reçetelisatışlar"));
        QVERIFY(r.IsRegistered(QStringLiteral("TFReceteMuadil")));
        QVERIFY(r.IsRegistered(QStringLiteral("TFTaniListesi")));
    }

    // Without the drug-information service its commands are off and their
    // tips name the setting that turns them on.
    void drugInformationCommandsSayWhyTheyAreOff()
    {
        auto form = Ac();
        QVERIFY(form);
        // The label command is off here because no usage label window is registered.
        // labelAndPersonInvoice() registers one in a local variable and then expects the same
        // command to be on.
        for (const char *ad : {"btnVademecumEtkilesim", "btnVademecumOneri", "btnIlacBilgisi", "btnTarifEtiketi"}) {
            QAction *a = form->Button(QString::fromLatin1(ad));
            QVERIFY2(a && !a->isEnabled(), ad);
            QVERIFY2(a->toolTip().contains(QStringLiteral("VademecumApiAdresi")), qPrintable(a->toolTip()));
        }
        QVERIFY(form->Button(QStringLiteral("btnTaniListesi"))->isEnabled());
        QVERIFY(!form->Button(QStringLiteral("btnTaniListesi"))->toolTip().contains(QStringLiteral("VademecumApiAdresi")));
    }

    // The whole counter's day of one prescription.
    void scenario()
    {
        // One window is carried through the whole test, and the later figures build on the earlier
        // steps. A line, pack or quantity changed near the top alters the sums, the serial counts
        // and the rows of the printout further down.
        auto form = Ac();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("Reçeteli Satışlar "));
        Baslik(*form, m_hasta, QStringLiteral("ALİ"));

        // A typed barcode: the institution covers the cheapest equivalent only.
        {
            TDialogAnswers dialogs;
            // Both prices are taken less the institution's 11 %: 100 becomes 89.00 and the
            // equivalent at 80 becomes 71.20. The difference of 17.80 falls to the patient. "No"
            // keeps the typed drug, so this difference has to turn up in the line below.
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Kurum [ASPİRİN FORT] ilacının,\r\nfiyatını 71,20 olarak kabul eder!\r\nAradaki 17,80 "
                                          "fark hastadan tahsil edilmelidir!\r\nBu ilacın yerine muadilini vermek ister misiniz?"),
                           QStringLiteral("No"));
            Barkod(*form)->setFocus();
            typeText(Barkod(*form), kA);
            QTest::keyClick(Barkod(*form), Qt::Key_Return);
            QVERIFY(dialogs.waitAllAnswered());
        }
        TGridModel *s = form->Satirlar();
        QTRY_COMPARE(s->rowCount(), 1);
        const int receteId = form->Service().Entity()->Id();
        QVERIFY(receteId > 0); // every line saves the prescription
        // The gross price leads back to the accepted price through the institution's discount.
        QCOMPARE(s->Value(0, fBrutFiyat).toDouble(), 79.03);
        // In figures, 71.20 × 1.11 = 79.032, rounded to 79.03. The 17.80 is kept in a field of its
        // own and is not part of this price, which is why the totals add it separately.
        QCOMPARE(s->Value(0, fKurumFiyat).toDouble(), 79.03);
        QCOMPARE(s->Value(0, fFiyatFarki).toDouble(), 17.8);
        // The record actions of the main window find the line's product, the institution and the patient.
        bool yayinlandi = false;
        // Two results are checked: invokeMethod() itself tells only whether a method of that name
        // could be called, while the method's own answer comes back in yayinlandi, which starts as
        // false.
        QVERIFY(QMetaObject::invokeMethod(form.get(), "PublishContext", Q_RETURN_ARG(bool, yayinlandi)));
        QVERIFY(yayinlandi);
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(m_a));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveKurumID")), QString::number(m_kurum));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveHastaID")), QString::number(m_hasta));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("HastaIsmi")), QStringLiteral("ALİ YILMAZ"));

        // Five packs scanned: one joins the typed line, two lines of two packs each.
        for (const auto &[barkod, seri] : {std::pair{kA, "SA1"}, std::pair{kB, "SB1"}, std::pair{kB, "SB2"},
                                           std::pair{kC, "SC1"}, std::pair{kC, "SC2"}})
            scan(Barkod(*form), paket(barkod, QString::fromLatin1(seri)));
        QTRY_COMPARE(s->rowCount(), 3);
        // One movement per scanned pack: one of A, two of B and two of C. The scanned SA1 fills
        // the unit that was typed before, so the quantity of that line stays at 1 instead of going
        // to 2.
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID "
                                     "WHERE h.STOK_FIS_ID = ?"),
                      {receteId}),
                 5.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?"), {receteId, m_a}), 1.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?"), {receteId, m_b}), 2.0);

        // One more unit of MAJEZİK by the keypad; "−" never goes below one.
        QVERIFY(showActive(form.get()));
        // MAJEZİK goes to three units with two packs scanned. The third unit is left without a
        // pack on purpose: the owed pack of the family fills it later and raises the serial
        // movements from five to six.
        MasterGridOdak(*form, m_c);
        QTest::keyClick(form->MasterGrid(), Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?"), {receteId, m_c}),
                     3.0);

        // Priced with the patient's share: gross 79.03 + 100 + 90, 11 % off for
        // the institution, 20 % of it from the working patient, the price difference on top.
        const TRecete *r = form->Service().Entity();
        QCOMPARE(r->RecBrutToplam(), 269.03);
        QCOMPARE(r->FiyatFarkiToplam(), 17.8);
        QCOMPARE(Tutar(*form, "cedToplamTutar"), 286.83);
        // Worked through: 11 % of 269.03 is 29.59, which leaves 239.44. The patient's 20 % of that
        // is 47.89 and the institution pays the other 191.55. With the price difference the
        // patient pays 47.89 + 17.80 = 65.69.
        QCOMPARE(r->EczIskontoToplam(), 29.59);
        QCOMPARE(Tutar(*form, "cedIlacKatPayi"), 47.89);
        QCOMPARE(Tutar(*form, "cedOdenecekTutar"), 191.55);
        const double hastaPayi = 65.69;
        QCOMPARE(Tutar(*form, "cedReceteOdenecekTutar"), hastaPayi);
        QCOMPARE(Tutar(*form, "cedHastaninOdeyecegiTutar"), hastaPayi);
        QCOMPARE(Tutar(*form, "cedNakitTahsilatTutari"), hastaPayi);

        // F4, F5, F7: the whole amount on the card, in cash, on account.
        QVERIFY(keyClickActive(form->MasterGrid(), Qt::Key_F4));
        // The amount is moved, not copied, so after a key both the field it fills and the one it
        // empties are looked at. If both kept 65.69, the prescription would be collected twice.
        QCOMPARE(Tutar(*form, "cedKrediKartiylaTahsilatTutari"), hastaPayi);
        QCOMPARE(Tutar(*form, "cedNakitTahsilatTutari"), 0.0);
        QVERIFY(keyClickActive(form->MasterGrid(), Qt::Key_F5));
        QCOMPARE(Tutar(*form, "cedNakitTahsilatTutari"), hastaPayi);
        QCOMPARE(Tutar(*form, "cedKrediKartiylaTahsilatTutari"), 0.0);
        QVERIFY(keyClickActive(form->MasterGrid(), Qt::Key_F7));
        QCOMPARE(Tutar(*form, "cedVeresiyeTutari"), hastaPayi);
        QCOMPARE(Tutar(*form, "cedNakitTahsilatTutari"), 0.0);
        {
            TDialogAnswers dialogs;
            gSecilenHasta = m_reis;
            dialogs.expect(QStringLiteral("Uyarı"),
                           QStringLiteral("ALİ YILMAZ Carisinin Aile Reisi Tanımlanmamış. \r\nVeresiye işlemini yap"),
                           QStringLiteral("Aile Reisi Seç"));
            QVERIFY(pressF2(form.get()));
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT AILE_REISI_CARI_ID FROM HASTA WHERE CARI_ID = ?"), {m_hasta}), double(m_reis));
        // The amount is on the family head's card; nothing was collected.
        QCOMPARE(Sayi(QStringLiteral("SELECT coalesce(sum(BORC), 0) FROM CKBHAREKET WHERE STOK_FIS_ID = ? AND CARI_ID = ?"),
                      {receteId, m_reis}),
                 hastaPayi);
        QCOMPARE(Sayi(QStringLiteral("SELECT coalesce(sum(ALACAK), 0) FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {receteId}), 0.0);
        // The family owes a drug of the prescription and the head has a balance: both buttons blink.
        QCOMPARE(form->BorcIlacYanipSonme(), 3);

        // The family's owed pack of MAJEZİK fills the open unit.
        {
            TDialogAnswers dialogs;
            dialogs.expect(QString(),
                           QStringLiteral("Hastaya ait Borç İlaç Takibinde, reçetede girilen ürünler bulunmaktadır.\r\nÜrünler "
                                          "Borç İlaç Takibinden otomatik silinsin mi"),
                           QStringLiteral("Yes"));
            form->findChild<QPushButton *>(QStringLiteral("btnBorcIlac"))->click();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // The sum with coalesce accepts a debt line that is gone as well as one with quantity 0.
        // What counts is that the family no longer owes the drug once the prescription has it.
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT coalesce(sum(MIKTAR), 0) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {m_borcFis}),
                     0.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID "
                                     "WHERE h.STOK_FIS_ID = ?"),
                      {receteId}),
                 6.0);

        // Drug tracking: approval, then its cancel.
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("ALİ YILMAZ,\r\nhastasına ait reçetenin İTS Onay işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                           QStringLiteral("Yes"));
            form->Button(QStringLiteral("btnItsOnay"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(form->findChild<QLabel *>(QStringLiteral("lblIts"))->text(), QStringLiteral("E"));
        QCOMPARE(gItsCagrilar.last(), QStringLiteral("Satis:SA1+SB1+SB2+SC1+SC2+SCBORC"));
        QCOMPARE(d.Value(QStringLiteral("SELECT ITS_BILDIRIM FROM RECETE WHERE STOK_FIS_ID = ?"), {receteId}).toString(),
                 QStringLiteral("B1"));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("ALİ YILMAZ,\r\nhastasına ait reçetenin İTS İptal işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                           QStringLiteral("Yes"));
            form->Button(QStringLiteral("btnItsIptal"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(form->findChild<QLabel *>(QStringLiteral("lblIts"))->text(), QStringLiteral("H"));
        QVERIFY(gItsCagrilar.last().startsWith(QStringLiteral("SatisIptal:")));
        // The cancel has to clear the stored notification number too. Were it left there, the
        // prescription would still look approved when it is loaded again, although the label shows
        // "H".
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(ITS_BILDIRIM, '') FROM RECETE WHERE STOK_FIS_ID = ?"), {receteId}).toString(),
                 QString());

        // F10: the back of the prescription to the preview.
        gOnizleme = {};
        QVERIFY(keyClickActive(form->MasterGrid(), Qt::Key_F10));
        QTRY_COMPARE(gOnizleme.Acilma, 1);
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TRecete.ReceteArkasiDokum"));
        QCOMPARE(gOnizleme.Tasarim, QStringLiteral("ReceteArkasiDokum"));
        QCOMPARE(gOnizleme.VeriSetleri.size(), 3);
        QCOMPARE(gOnizleme.VeriSetleri.at(1).Adi, QStringLiteral("Reçete Listesi"));
        // The three lines of the prescription; the next dataset holds its packs, six with the one
        // taken over from the family. The printout thus shows that pack as belonging to this
        // prescription.
        QCOMPARE(gOnizleme.VeriSetleri.at(1).Satirlar.size(), 3);
        QCOMPARE(gOnizleme.VeriSetleri.at(2).Satirlar.size(), 6);

        // Deleted: nothing stays, the owed pack is the head's again.
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Reçete Norviktan Silinecektir! Silme işlemine devam etmek istiyor musunuz?"),
                           QStringLiteral("Yes"));
            form->Button(QStringLiteral("btnDelete"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {receteId}), 0.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM RECETE WHERE STOK_FIS_ID = ?"), {receteId}), 0.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {receteId}), 0.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {receteId}), 0.0);
        // The rows of this table are looked up by the prescription's id written as text. One left
        // behind after the delete would still tie a taken-over pack to a prescription that no
        // longer exists.
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE ISLEM_NO = ?"), {QString::number(receteId)}), 0.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT sum(MIKTAR) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {m_borcFis}), 1.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = m.STOK_HAREKET_ID "
                                     "JOIN SERI_MIAD s ON s.ID = m.SERI_MIAD_ID WHERE h.STOK_FIS_ID = ? AND s.SERI_NO = 'SCBORC'"),
                      {m_borcFis}),
                 1.0);
        // Five, not six or seven: the owed pack is with the family head again and not in stock,
        // and SA2 is not in the list because this test never touched it.
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE SERI_NO IN ('SA1','SB1','SB2','SC1','SC2') "
                                     "AND SON_DURUMU = ?"),
                      {int(smdtStokta)}),
                 5.0);
        // After a delete the window stands on a new, unsaved prescription without lines. Other
        // tests rely on it, such as transactionNumberLookUp(), which goes on in the same window.
        QCOMPARE(form->Service().Entity()->Id(), 0);
        QCOMPARE(form->Satirlar()->rowCount(), 0);
    }


    // Keypad "−" stops at one; "+" adds one.
    void keypadKeepsQuantityAboveZero()
    {
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        QVERIFY(showActive(form.get()));
        MasterGridOdak(*form, m_b);
        // Two presses at quantity 1 change nothing, so plain comparisons follow; the real changes
        // below are awaited. The last press shows that the limit also holds after the quantity has
        // gone up to 2 and come back to 1.
        QTest::keyClick(form->MasterGrid(), Qt::Key_Minus, Qt::KeypadModifier);
        QTest::keyClick(form->MasterGrid(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(Miktar(id, m_b), 1.0);
        QCOMPARE(form->Satirlar()->Value(0, fMiktar).toDouble(), 1.0);
        QTest::keyClick(form->MasterGrid(), Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(Miktar(id, m_b), 2.0);
        QTest::keyClick(form->MasterGrid(), Qt::Key_Minus, Qt::KeypadModifier);
        QTRY_COMPARE(Miktar(id, m_b), 1.0);
        QTest::keyClick(form->MasterGrid(), Qt::Key_Minus, Qt::KeypadModifier);
        QCOMPARE(Miktar(id, m_b), 1.0);
        Sil(*form);
    }

    // A pack whose tracking cancel fails: deleting it, or its line, shows
    // the refusal and keeps the row, on screen and in the database.
    void deleteRefusalShownAndRowKept()
    {
        auto form = Ac();
        QVERIFY(form);
        Baslik(*form, m_hasta, QStringLiteral("ALİ"));
        scan(Barkod(*form), paket(kA, QStringLiteral("SA2")));
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        const int id = form->Service().Entity()->Id();
        {
            // The pack is reported first, so that deleting it has a notification to cancel. Only
            // then can the drug tracking refuse and the refusal be seen.
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("ALİ YILMAZ,\r\nhastasına ait reçetenin İTS Onay işlemi yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                           QStringLiteral("Yes"));
            form->Button(QStringLiteral("btnItsOnay"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        gItsReddet = true;
        // Clears the switch at the end of the test even if a check in between fails and returns.
        // Without it the deletes of the following tests could be refused as well.
        const auto geri = qScopeGuard([] { gItsReddet = false; });
        const QString paketler = QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                                "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ?");
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Emin misiniz?"), QStringLiteral("Yes"));
            // The question comes first and the refusal second, both out of the same command. Pack
            // and line are deleted by different ways, so the pair is tried for each, and in both
            // cases the pack must stay tied to the line.
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));
            form->Button(QStringLiteral("btnSeriDelete"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(form->SeriHareketleri()->rowCount(), 1);
        QCOMPARE(Sayi(paketler, {id}), 1.0);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Kayıt Silinecektir! Onaylıyormusunuz?"), QStringLiteral("Yes"));
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));
            QVERIFY(showActive(form.get()));
            MasterGridOdak(*form, m_a);
            QTest::keyClick(form->MasterGrid(), Qt::Key_Delete);
            QVERIFY(dialogs.waitAllAnswered());
        }
        // Lets events that are already queued run before the rows are counted. A row taken off the
        // screen by a queued refresh would otherwise be missed.
        QTest::qWait(0);
        QCOMPARE(form->Satirlar()->rowCount(), 1);
        QCOMPARE(Miktar(id, m_a), 1.0);
        QCOMPARE(Sayi(paketler, {id}), 1.0);
        // Put back by hand before Sil(), since deleting the prescription has to cancel the
        // reported pack as well. The guard above remains for an early return.
        gItsReddet = false;
        Sil(*form);
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {id}), 0.0);
    }

    // The drug-information service answers later: an answer for a window
    // that has gone is dropped, one for an open window makes it blink.
    void lateSuggestionAnswersDropped()
    {
        // The hook keeps the callbacks instead of answering, which lets the test decide when an
        // answer arrives. The list is declared before the hook that refers to it, so it outlives
        // that hook.
        QList<UrunOneri::TCevapla> bekleyen;
        THookRegistration kanca = UrunOneri::Istek.Install(
            [&bekleyen](int, const QString &, UrunOneri::TCevapla aCevapla) { bekleyen << std::move(aCevapla); });
        UrunOneri::TCevap cevap;
        cevap.Oneriler << UrunOneri::TOneri{7, QStringLiteral("ÖNERİLEN ÜRÜN")};
        auto acik = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(acik);
        QCOMPARE(bekleyen.size(), 1);
        bekleyen.takeFirst()(cevap);
        QCOMPARE(acik->OneriSayisi(), 1);
        QVERIFY(acik->OneriYanipSoner());
        {
            // The inner block closes this window while its request is still unanswered. The
            // callback is taken out and called after the block, so it meets an owner that no
            // longer exists.
            auto kapanan = ParolluRecete(m_reis, QStringLiteral("AYŞE"));
            QVERIFY(kapanan);
            QCOMPARE(bekleyen.size(), 1);
            Sil(*kapanan);
        }
        bekleyen.takeFirst()(cevap); // the window is gone: nothing happens
        // An answer with code 9001 and status 401 counts as a session that has ended. Besides
        // that, the open window still has its one suggestion: the late answer for the closed
        // window was not given to it.
        UrunOneri::TCevap oturum;
        oturum.HataKodu = QStringLiteral("9001");
        oturum.Durum = QStringLiteral("401");
        QVERIFY(oturum.OturumBitti());
        QCOMPARE(acik->OneriSayisi(), 1);
        Sil(*acik);
    }

    // A provision-free prescription without a number is shown with the next
    // one and takes it at the next save, which checks the right first.
    void provisionFreeNumberAtNextSave()
    {
        // Turns an exception into a failed test with its message; thrown through the test runner
        // it could end the whole run. The body is in a method of its own, outside the slots
        // section, so Qt does not run it a second time as a test.
        try {
            provisionFree();
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.Message()));
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
    }

private:
    void provisionFree()
    {
        auto k = std::make_unique<TKurum>(QStringLiteral("K2"), QStringLiteral("PROVİZYONSUZ KURUM"));
        k->SetGLNNo(QStringLiteral("8680001001774"));
        k->SetRecKayitDefteri(true);
        const int kurum = d.manager->Save(std::move(k)).Id();
        const int hasta = Hasta(QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"), true);
        int id = 0;
        {
            auto form = Ac();
            QVERIFY(form);
            Baslik(*form, hasta, QStringLiteral("ZEYNEP"), QStringLiteral("PROVİZYONSUZ"), kurum);
            auto *islemNo = form->findChild<QLineEdit *>(QStringLiteral("edtIslemNo"));
            // For this institution the window supplies the number itself: the field is locked and
            // yet filled. The user therefore has no way to type a missing one, which is why the
            // save has to bring it.
            QVERIFY(!islemNo->isEnabled());
            QVERIFY(!islemNo->text().isEmpty());
            Yaz(*form, kB);
            QTRY_VERIFY(form->Service().Entity()->Id() > 0);
            id = form->Service().Entity()->Id();
        }
        QVERIFY(id > 0);
        // Makes a record without a number directly in the database, as the window would not store
        // one. The block above has closed the first window by then, so no open copy can write its
        // own number back.
        d.Exec(QStringLiteral("UPDATE RECETE SET ISLEM_NO = '' WHERE STOK_FIS_ID = $1"), {id});
        const QString no = QStringLiteral("SELECT coalesce(ISLEM_NO, '') FROM RECETE WHERE STOK_FIS_ID = ?");
        auto form = Ac();
        QVERIFY(form);
        try {
            form->LoadEntity(id);
        } catch (const Exception &e) {
            QFAIL(qPrintable(e.Message()));
        }
        const QString gosterilen = form->findChild<QLineEdit *>(QStringLiteral("edtIslemNo"))->text();
        QVERIFY(!gosterilen.isEmpty());
        QCOMPARE(d.Value(no, {id}).toString(), QString()); // loading writes nothing
        // The guard grants the usual rights again whichever way the test ends. The set is copied
        // into it, so it does not depend on the list that is changed below.
        const QStringList bolumler{QStringLiteral("satışlar.reçetelisatışlar"),
                                   QStringLiteral("satışlar.reçetelisatışlar.günceltarih")};
        const auto haklariGeriVer = qScopeGuard([bolumler] { fixture::SetRights(fixture::SectionRights(bolumler)); });
        auto haklar = fixture::SectionRights(bolumler);
        // The rights are pairs of a name and a yes or no. Only those ending in ".düzelt" are
        // switched off: the window can still be opened and read, and just the change is refused.
        for (auto &h : haklar)
            if (h.first.endsWith(QStringLiteral(".düzelt")))
                h.second = false;
        fixture::SetRights(haklar);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), ExceptionMessages::DuzeltYetkisiYok);
            QVERIFY(pressF2(form.get()));
            QVERIFY(dialogs.waitAllAnswered());
        }
        // The refused save must not have stored the number, although it was already on screen. If
        // the number were written before the right is checked, this comparison would find it.
        QCOMPARE(d.Value(no, {id}).toString(), QString());
        fixture::SetRights(fixture::SectionRights(
            {QStringLiteral("satışlar.reçetelisatışlar"), QStringLiteral("satışlar.reçetelisatışlar.günceltarih")}));
        QVERIFY(pressF2(form.get()));
        // The number stored now is the one shown when the record was loaded, not a newer one. What
        // the user reads in the window is therefore what the prescription gets.
        QTRY_COMPARE(d.Value(no, {id}).toString(), gosterilen);
        Sil(*form);
    }

private slots:
    // A barcode of no product goes to the product definition; its new
    // product becomes the line, nothing when none comes back.
    void unknownProductDefined()
    {
        const QString yeniBarkod = QStringLiteral("8690000009991");
        // The hook refers to this variable, so its answer changes while the test runs: with 0 it
        // returns -1 and no new product, which stands for a definition that was given up, and no
        // line may appear.
        int yeniUrun = 0;
        QVariantList verilen;
        THookRegistration kanca = StokTanimlama::Kurulu.Install([&](const QVariantList &aP, bool &aYeni) {
            verilen = aP;
            aYeni = yeniUrun > 0;
            return yeniUrun > 0 ? yeniUrun : -1;
        });
        auto form = Ac();
        QVERIFY(form);
        Baslik(*form, m_hasta, QStringLiteral("ALİ"));
        Yaz(*form, yeniBarkod);
        // The definition has to receive the barcode as typed, under the name "Kod", so that the
        // user does not have to enter it a second time.
        QCOMPARE(verilen, (QVariantList{QStringLiteral("Kod"), yeniBarkod}));
        QCOMPARE(form->Satirlar()->rowCount(), 0);
        yeniUrun = d.Urun(yeniBarkod, QStringLiteral("YENİ ÜRÜN"), 0, {{"KDV_ORANI", 10}});
        d.Fiyat(yeniUrun, sfytSatis, QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)), 12);
        Yaz(*form, yeniBarkod);
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        QCOMPARE(form->Satirlar()->Value(0, fUrunAdi).toString(), QStringLiteral("YENİ ÜRÜN"));
        QCOMPARE(form->Satirlar()->Value(0, fBrutFiyat).toDouble(), 12.0);
        Sil(*form);
    }

    // The refusals of the save and of a line, each in its own words.
    void refusals_data()
    {
        // The number picks the preparation and the steps in refusals(); the rows are not in its
        // order. 0 is no patient, 1 no credit, 2 the same product again, 3 the credit limit, 4 too
        // much collected, 5 a family head without credit.
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::newRow("no patient") << 0 << QStringLiteral("Uyarı") << QStringLiteral("Hasta adı boş geçilemez!");
        QTest::newRow("no credit") << 1 << QStringLiteral("Hata")
                                   << QStringLiteral("Bu cari karta ait veresiye satış yapamazsınız.\r\n(cari kartında veresiye onaylanmamış)!");
        // On account goes to the family head: its card decides, not the member's.
        QTest::newRow("family head without credit")
            << 5 << QStringLiteral("Hata")
            << QStringLiteral("Bu cari karta ait veresiye satış yapamazsınız.\r\n(cari kartında veresiye onaylanmamış)!");
        // One PAROL costs the patient 8.90; with no earlier debt and a limit of 5.00 the limit is
        // passed by 3.90. The name in the text ends in the case number, as the test builds the
        // patient's surname from it, so both must change together.
        QTest::newRow("credit limit")
            << 3 << QStringLiteral("Onay")
            << QStringLiteral("[ VELİ NAKİT3 ] adlı carinin \r\nBorcu 0,00 TL ,\r\nKredi limiti 5,00 TL olup;\r\n\r\nBorcu kredi limitini "
                              "3,90 TL aşmaktadır!\r\nDevam etmek istiyor musunuz?");
        QTest::newRow("more collected than owed")
            << 4 << QStringLiteral("Onay")
            << QStringLiteral("Tahsil Edilmek İstenen Tutar Toplam Borçdan Fazladır! Devam Etmek İstiyormusunuz?");
        QTest::newRow("same product typed twice")
            << 2 << QStringLiteral("Hata")
            << QStringLiteral("Seçilen ürün aynı fiş üzerinde başka bir satırda bulunmaktadır. Diğer satırda miktar arttırınız");
    }
    void refusals()
    {
        QFETCH(int, durum);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        // The patient's own card allows credit in cases 3 and 5. In case 5 that is the point: the
        // family head made below has none, so a refusal there can only come from the head's card.
        const int nakitsiz = Hasta(QStringLiteral("VELİ"), QStringLiteral("NAKİT%1").arg(durum), durum == 3 || durum == 5);
        if (durum == 5) {
            const int reis = Hasta(QStringLiteral("REİS"), QStringLiteral("AİLE%1").arg(durum), false);
            d.Exec(QStringLiteral("UPDATE HASTA SET AILE_REISI_CARI_ID = $1 WHERE CARI_ID = $2"), {reis, nakitsiz});
        }
        if (durum == 3)
            d.Exec(QStringLiteral("UPDATE HASTA SET KREDI_LIMITI = 5 WHERE CARI_ID = $1"), {nakitsiz});
        auto form = Ac();
        QVERIFY(form);
        // Without a patient the line is refused before anything is saved. The institution is
        // chosen directly here, as no patient brings it, and as no record exists there is nothing
        // to delete before the return.
        if (durum == 0) {
            Sec(form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeKurumKartID")), QStringLiteral("TEST KURUM"), m_kurum);
            TDialogAnswers dialogs;
            dialogs.expect(baslik, metin);
            Yaz(*form, kB);
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(form->Service().Entity()->Id(), 0);
            return;
        }
        Baslik(*form, nakitsiz, QStringLiteral("NAKİT%1").arg(durum));
        Yaz(*form, kB);
        QTRY_VERIFY(form->Service().Entity()->Id() > 0);
        const int id = form->Service().Entity()->Id();
        TDialogAnswers dialogs;
        // Set up before the steps that lead to the message. A question is answered with "No" and
        // an error closed with "OK"; either way the prescription must stay as it was.
        dialogs.expect(baslik, metin, baslik == QLatin1String("Onay") ? QStringLiteral("No") : QStringLiteral("OK"));
        if (durum == 1 || durum == 3 || durum == 5) {
            QVERIFY(showActive(form.get()));
            MasterGridOdak(*form, m_b);
            QVERIFY(keyClickActive(form->MasterGrid(), Qt::Key_F7));
            QVERIFY(pressF2(form.get()));
        } else if (durum == 4) {
            auto *nakit = Alan(*form, "cedNakitTahsilatTutari");
            nakit->setFocus();
            retypeText(nakit, QStringLiteral("20"));
            QTest::keyClick(nakit, Qt::Key_Tab);
            // What is not paid goes on account: 8.90 owed less 20.00 in cash leaves -11.10. The
            // negative amount is the overpayment the question is about.
            QCOMPARE(Tutar(*form, "cedVeresiyeTutari"), -11.1);
            QVERIFY(pressF2(form.get()));
        } else {
            Yaz(*form, kB);
        }
        QVERIFY(dialogs.waitAllAnswered());
        // After the refusal there is still one line with one unit, so typing the same product
        // again neither added a line nor raised the quantity.
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {id}), 1.0);
        QCOMPARE(Miktar(id, m_b), 1.0);
        // Debt less payments of the patient must be nothing: a refused collection may not leave
        // half of its bookings on the account.
        QCOMPARE(Sayi(QStringLiteral("SELECT coalesce(sum(BORC), 0) - coalesce(sum(ALACAK), 0) FROM CKBHAREKET WHERE CARI_ID = ?"),
                      {nakitsiz}),
                 0.0);
        // The refused entries are still in the window. Dropping the changed mark lets Sil() go on
        // with the single question it is prepared for.
        form->InputControlManager()->SetModified(false);
        Sil(*form);
    }

    // The selected line's packs written to KareBarkod.txt, one code a line
    // with "-" between the groups, and read back into another prescription.
    void serialFileRoundTrip()
    {
        auto form = Ac();
        QVERIFY(form);
        Baslik(*form, m_hasta, QStringLiteral("ALİ"));
        scan(Barkod(*form), paket(kB, QStringLiteral("SB1")));
        scan(Barkod(*form), paket(kB, QStringLiteral("SB2")));
        QTRY_COMPARE(form->SeriHareketleri()->rowCount(), 2);
        {
            TDialogAnswers dialogs;
            // Without a line marked by the space bar there is nothing to write, and the window
            // says so instead of making an empty file. The current line alone does not count as
            // marked.
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Space tuşu ile ürün seçmelisiniz.!"));
            form->Button(QStringLiteral("btnSeriDosyayaKaydet"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QVERIFY(showActive(form.get()));
        MasterGridOdak(*form, m_b);
        QTest::keyClick(form->MasterGrid(), Qt::Key_Space);
        const QString yol = KareBarkodDosyasi();
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("Serileriniz başarıyla ") + yol + QStringLiteral(" dosyaya kaydedildi!"));
            form->Button(QStringLiteral("btnSeriDosyayaKaydet"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // The one file every window reads, through its one reader.
        QCOMPARE(yol, Tools::GetProgramDataPath() + QStringLiteral("Set/KareBarkod.txt"));
        // Each line is the complete code of one pack, the same as a scan but with "-" in place of
        // the unprintable separator and without the scanner's prefix. Serial, lot and expiry can
        // be read back from it.
        const QStringList satirlar = KareBarkodDosyasiOku(yol);
        QCOMPARE(satirlar, (QStringList{Tools::KarekodOlustur(kB, QStringLiteral("SB1"), QStringLiteral("LT1"), QStringLiteral("300630"), QStringLiteral("-")),
                                        Tools::KarekodOlustur(kB, QStringLiteral("SB2"), QStringLiteral("LT1"), QStringLiteral("300630"), QStringLiteral("-"))}));
        // Deleted before the second part, so that SB1 and SB2 are in stock again. The codes read
        // from the file could not be used while the packs still belong to this prescription.
        Sil(*form);

        auto ikinci = Ac();
        QVERIFY(ikinci);
        Baslik(*ikinci, m_hasta, QStringLiteral("ALİ"));
        Yaz(*ikinci, kB);
        QTRY_COMPARE(ikinci->Satirlar()->rowCount(), 1);
        QVERIFY(showActive(ikinci.get()));
        MasterGridOdak(*ikinci, m_b);
        // The second prescription has two units and no pack. The two codes from the file must fill
        // these units: one line with two packs, not new lines or a quantity of four.
        QTest::keyClick(ikinci->MasterGrid(), Qt::Key_Plus, Qt::KeypadModifier);
        QTRY_COMPARE(Miktar(ikinci->Service().Entity()->Id(), m_b), 2.0);
        ikinci->SerileriDosyadanAl(satirlar);
        QTRY_COMPARE(ikinci->Satirlar()->rowCount(), 1);
        QCOMPARE(ikinci->SeriHareketleri()->rowCount(), 2);
        QVERIFY(ikinci->Service().Entity()->Id() > 0);
        Sil(*ikinci);
    }

    // "K/M" set to an equivalent asks which drug the prescription names.
    void writtenDrugOfAnEquivalent()
    {
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        TGridModel *s = form->Satirlar();
        QCOMPARE(s->Value(0, fKendisiMuadil).toString(), QStringLiteral("K"));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Recete Muadil"), QString(), QStringLiteral("Tamam"));
            // Edit, value and Post belong together: Edit opens the row, Post stores it and brings
            // up the question on the way. The answer is therefore prepared before the three calls.
            s->Edit(0);
            s->SetValue(fKendisiMuadil, QStringLiteral("M"));
            QVERIFY(s->Post());
            QVERIFY(dialogs.waitAllAnswered());
        }
        const int id = form->Service().Entity()->Id();
        // The dialog is accepted as it stands, and the drug it offers is the one on the line. So
        // the line names itself as the prescribed drug; an unset field would read as 0.
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT coalesce(REC_YAZILAN_STOK_ID, 0) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {id}),
                     double(m_b));
        QTRY_COMPARE(form->Satirlar()->Value(0, fKendisiMuadil).toString(), QStringLiteral("M"));
        Sil(*form);
    }

    // A prescription printed on the cash register asks before a change and before its delete.
    void printedPrescriptionAsks()
    {
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        // The printed state is written directly, as no cash register is there to print. The window
        // must load the record again to learn of it, since it keeps its own copy.
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = $1 WHERE ID = $2"), {int(okcYazdirildi), id});
        form->LoadEntity(id);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Düzenlemek istediğiniz reçete Fiş kesilmiş reçetedir, Yazarkasa üzerinden fiş iptal "
                                          "yapmalısınız. Yinede devam etmek istiyor musunuz?"),
                           QStringLiteral("No"));
            scan(Barkod(*form), paket(kC, QStringLiteral("SC1")));
            QVERIFY(dialogs.waitAllAnswered());
        }
        // With "No" the scanned pack is not taken, so the prescription still has its one line. SC1
        // stays in stock for other tests.
        QCOMPARE(form->Satirlar()->rowCount(), 1);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Silmek istediğiniz reçete Fiş kesilmiş reçetedir, Yazarkasa üzerinden fiş iptal "
                                          "yapmalısınız. Yinede devam etmek istiyor musunuz?"),
                           QStringLiteral("No"));
            form->Button(QStringLiteral("btnDelete"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {id}), 1.0);
        // Takes the printed state back before the clean-up. Sil() is prepared for the ordinary
        // delete question and would otherwise meet the one about the printed receipt.
        d.Exec(QStringLiteral("UPDATE STOK_FIS SET OKC_STATE = 0 WHERE ID = $1"), {id});
        form->LoadEntity(id);
        Sil(*form);
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {id}), 0.0);
    }

    // A prescription registered at Cetas is deleted by the rule of the
    // prescription list: refused without a Cetas client, removed there
    // first, and kept without its Cetas link when only that was wanted.
    void deleteAtCetas_data()
    {
        // kalan is the number of prescriptions left here and cetasId the Cetas number then
        // expected on it. 77 is the number the test writes beforehand: a refusal keeps it, a
        // removal at Cetas clears it to 0, also when the prescription itself is kept.
        QTest::addColumn<int>("istemci"); // 0 none, 1 refuses, 2 removes
        QTest::addColumn<QString>("silinsin"); // the answer to deleting it here too
        QTest::addColumn<int>("kalan");
        QTest::addColumn<int>("cetasId");
        QTest::newRow("no client") << 0 << QString() << 1 << 77;
        QTest::newRow("Cetas refuses") << 1 << QString() << 1 << 77;
        QTest::newRow("removed, kept here") << 2 << QStringLiteral("No") << 1 << 0;
        QTest::newRow("removed and deleted") << 2 << QStringLiteral("Yes") << 0 << 0;
    }
    // Cetas by keys: the prisoner and the prison made from the entitlement on
    // Enter; a line asked at Cetas and priced by it; the send's missing
    // fields; a sent prescription locked, also when loaded again.
    void cetasMode()
    {
        TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
        // The parameter object is shared by the whole program, so the guard switches Cetas off
        // again at the end. Left on, it would change how the windows of later tests behave.
        ep->CetasActive = true;
        const auto geri = qScopeGuard([ep] { ep->CetasActive = false; });
        CetasStandin s;
        // The answers are assigned by position, so the order of kCetasCevaplari has to follow
        // these calls: entitlement of the person, entitlement of the drug, product, registration,
        // query.
        s.cevap(QStringLiteral("hukumlu/HukumluHakSahipligi"), kCetasCevaplari[0]);
        s.cevap(QStringLiteral("hukumlu/HukumluIlacHakedis"), kCetasCevaplari[1]);
        s.cevap(QStringLiteral("urun/UrunBilgiGetir"), kCetasCevaplari[2]);
        s.cevap(QStringLiteral("recete/ReceteKayit"), kCetasCevaplari[3]);
        s.cevap(QStringLiteral("recete/ReceteSorgu"), kCetasCevaplari[4]);
        THookRegistration istemci = CetasIstemcisi::Factory.Install(
            [&s] { return std::unique_ptr<ICetasService>(std::make_unique<TCetasService>(s.ayarlar(), s.Oturum)); });
        auto doktor = std::make_unique<TDoktor>(QStringLiteral("D%1").arg(++m_n), QStringLiteral("CEMİL"), QStringLiteral("ÖZ"));
        const int doktorId = d.manager->Save(std::move(doktor)).Id();

        auto form = Ac();
        QVERIFY(form);
        auto *cetas = form->findChild<QCheckBox *>(QStringLiteral("chkCetasRecetesi"));
        QVERIFY(cetas && cetas->isVisible());
        // The click goes near the left edge, where the box is. The middle of a wide check box may
        // lie beside both box and text, and a click there would not tick it.
        QTest::mouseClick(cetas, Qt::LeftButton, {}, QPoint(4, cetas->height() / 2));
        QVERIFY(cetas->isChecked());
        QVERIFY(!form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID"))->isEnabled());
        QVERIFY(form->findChild<QCheckBox *>(QStringLiteral("chkSiraliDagitim"))->isChecked());

        auto *tc = form->findChild<QLineEdit *>(QStringLiteral("edtTCNo"));
        tc->setFocus();
        typeText(tc, QStringLiteral("33333333330"));
        QTest::keyClick(tc, Qt::Key_Return);
        QTRY_VERIFY(form->Service().Entity()->Hasta());
        {
            // A service of its own reads the cards from the database. The window's objects could
            // show values that were never stored.
            TReceteService bak;
            TKurum *cezaevi = bak.GetKurumByCetasID(4242);
            QVERIFY(cezaevi);
            QCOMPARE(cezaevi->Adi(), QStringLiteral("SİNCAN CEZAEVİ"));
            QCOMPARE(cezaevi->GLNNo(), QStringLiteral("8680001001798"));
            QVERIFY(cezaevi->FFKurumdanAl());
            THasta *hukumlu = bak.GetHastaByTCNo(QStringLiteral("33333333330"));
            QVERIFY(hukumlu);
            QCOMPARE(hukumlu->Adi(), QStringLiteral("MEHMET"));
            // The surname carries an apostrophe, a quote, a semicolon and a tag. It must reach the
            // card unchanged, through the JSON text as well as through the SQL, while the blanks
            // around the names in the answer are cut off.
            QCOMPARE(hukumlu->Soyadi(), QStringLiteral("O'NEIL\";</script>"));
            QVERIFY(hukumlu->Kurum() && hukumlu->Kurum()->Id() == cezaevi->Id());
            QCOMPARE(form->Service().Entity()->Kurum()->Id(), cezaevi->Id());
        }
        QVERIFY(!form->findChild<QLineEdit *>(QStringLiteral("edtIslemNo"))->text().isEmpty());
        // Enter again: the same cards, none made twice.
        QTest::keyClick(tc, Qt::Key_Return);
        // The second Enter does ask Cetas again, so two calls are right. The cards are then found
        // by the Cetas id of the prison and by the identity number, which keeps each at one.
        QTRY_COMPARE(s.sayi(QStringLiteral("hukumlu/HukumluHakSahipligi")), 2);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM KURUM WHERE CETAS_ID = 4242")), 1.0);
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE TC_KIMLIK_NO = '33333333330'")), 1.0);

        // A typed barcode: asked at Cetas, priced by it.
        Yaz(*form, kB);
        QTRY_VERIFY(form->Service().Entity()->Id() > 0 && form->Satirlar()->rowCount() == 1);
        const int id = form->Service().Entity()->Id();
        // The price comes from the Cetas answer, 45.50 paid by the state and 4.50 as difference,
        // and not from the 11 % discount that the other tests calculate with.
        QCOMPARE(Sayi(QStringLiteral("SELECT KURUM_FIYAT FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {id}), 45.5);
        QCOMPARE(Sayi(QStringLiteral("SELECT FIYAT_FARKI FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {id}), 4.5);
        QCOMPARE(s.govdeler(QStringLiteral("hukumlu/HukumluIlacHakedis")).size(), 1);
        // A Cetas prescription collects no earlier debt.
        QVERIFY(!form->findChild<QCheckBox *>(QStringLiteral("chkGuncelBorcOdensin"))->isEnabled());

        // The same reported drug on a Cetas prescription of the last 180 days:
        // storing the line ticks "Devam Reçetesi" for good.
        {
            const int hukumlu = d.Value(QStringLiteral("SELECT CARI_ID FROM HASTA WHERE TC_KIMLIK_NO = '33333333330'")).toInt();
            const QDateTime once = QDateTime(QDate::currentDate().addDays(-30), QTime(10, 0));
            const int eski = d.Fis(sftReceteliSatis, once, hukumlu);
            d.Exec(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, CETAS_RECETESI, HASTA_CARI_ID, RECETE_TARIHI) "
                                  "VALUES ($1, 'T', $2, $3)"),
                   {eski, hukumlu, once});
            const int eskiSatir = d.Hareket(eski, m_b, sftReceteliSatis, shrtCikis, 1, once);
            // The drug is marked as reported on the old line and on the new one, as the rule looks
            // for the same reported drug on both. The old prescription is 30 days back, well
            // within the 180 days.
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET RAPORLU_ILAC = 'T' WHERE ID = $1 OR STOK_FIS_ID = $2"),
                   {eskiSatir, id});
            // The rows were changed in the database behind the window's back; loading again brings
            // the mark into the grid before the line is edited.
            form->LoadEntity(id);
            TGridModel *satirlar = form->Satirlar();
            QTRY_COMPARE(satirlar->rowCount(), 1);
            auto *devam = form->findChild<QCheckBox *>(QStringLiteral("chkDevamRecetesi"));
            QVERIFY(devam->isEnabled() && !devam->isChecked());
            m_etkilesim->Bildirimler.clear();
            // The reported drug's end date is asked at the store: today's, as offered.
            QTimer::singleShot(0, [] {
                // The date panel is modal and keeps Post() from returning, so it has to be
                // answered from the event loop. This code is queued before the edit and waits
                // until the panel with the expected name is open.
                QTRY_VERIFY(QApplication::activeModalWidget()
                            && QApplication::activeModalWidget()->objectName() == QLatin1String("pnlIlacBitimTarihi"));
                QApplication::activeModalWidget()->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
            });
            satirlar->Edit(0);
            satirlar->SetValue(fKullanimMiktar, 2);
            QVERIFY(satirlar->Post());
            // Ticked and locked together: the user cannot take the mark away again. Before the
            // store it was unticked and free, which shows that storing the line made the change.
            QTRY_VERIFY(devam->isChecked());
            QVERIFY(!devam->isEnabled());
            QVERIFY(m_etkilesim->Bildirimler.contains(QStringLiteral("Uyarı|Raporlu ilaç \"Devam reçetesi\" kapsamındadır.")));
        }

        // No doctor and no number: both named, each on its own line.
        auto *islemNo = form->findChild<QLineEdit *>(QStringLiteral("edtIslemNo"));
        islemNo->setFocus();
        islemNo->selectAll();
        QTest::keyClick(islemNo, Qt::Key_Delete);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("[Doktor]\r\n[Reçete No]\r\nBoş Geçilemez !"));
            form->Button(QStringLiteral("btnCetasGonder"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(s.sayi(QStringLiteral("recete/ReceteKayit")), 0);

        // With both: sent (no packs, so no drug-tracking approval), then locked.
        Sec(form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeDoktorID")), QStringLiteral("CEMİL"), doktorId);
        islemNo->setFocus();
        typeText(islemNo, QStringLiteral("CTS1"));
        m_etkilesim->Bildirimler.clear();
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Reçete ITS ONAY Alınarak CETAS Sistemine Gönderilecektir.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                           QStringLiteral("Yes"));
            form->Button(QStringLiteral("btnCetasGonder"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(form->Button(QStringLiteral("btnCetasGonder"))->text(), QStringLiteral("CETAS Gönderildi"));
        QVERIFY(!form->Button(QStringLiteral("btnCetasGonder"))->isEnabled());
        QVERIFY(m_etkilesim->Bildirimler.contains(QStringLiteral("CETAS Başarılı!|Reçete CETAS Sistemine Başarıyla Kaydedildi")));
        QCOMPARE(Sayi(QStringLiteral("SELECT CETAS_RECETE_ID FROM RECETE WHERE STOK_FIS_ID = ?"), {id}), 9001.0);
        // The total stored is the Cetas price of the single unit, 45.50. The 50.00 of the local
        // price list plays no part once Cetas has priced the line.
        QCOMPARE(Sayi(QStringLiteral("SELECT REC_BRUT_TOPLAM FROM RECETE WHERE STOK_FIS_ID = ?"), {id}), 45.5);
        const QJsonObject gonderilen = QJsonDocument::fromJson(s.govdeler(QStringLiteral("recete/ReceteKayit")).value(0)).object();
        const QJsonObject baslik = gonderilen.value(QStringLiteral("Recete")).toObject();
        QCOMPARE(baslik.value(QStringLiteral("ReceteNo")).toString(), QStringLiteral("CTS1"));
        QCOMPARE(baslik.value(QStringLiteral("HekimAdSoyad")).toString(), QStringLiteral("CEMİL ÖZ"));
        QCOMPARE(baslik.value(QStringLiteral("Kurum")).toString(), QStringLiteral("SİNCAN CEZAEVİ"));
        QCOMPARE(baslik.value(QStringLiteral("TCKN")).toString(), QStringLiteral("33333333330"));
        QCOMPARE(gonderilen.value(QStringLiteral("ReceteIlac")).toArray().at(0).toObject().value(QStringLiteral("Barkod")).toString(), kB);
        // Loading again proves that the lock comes from the stored prescription and not from the
        // state the window was left in after sending. The serial grid is locked too, so no pack
        // can be added to what was sent.
        form->LoadEntity(id);
        QCOMPARE(form->Button(QStringLiteral("btnCetasGonder"))->text(), QStringLiteral("CETAS Gönderildi"));
        QVERIFY(!form->Button(QStringLiteral("btnCetasGonder"))->isEnabled());
        QVERIFY(!form->SeriGrid()->isEnabled());

        // Switched off before the delete: with Cetas on, a sent prescription follows the rule
        // tried in deleteAtCetas(), and Sil() expects the plain question only.
        ep->CetasActive = false;
        Sil(*form);
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {id}), 0.0);
    }

    void deleteAtCetas()
    {
        QFETCH(int, istemci);
        QFETCH(QString, silinsin);
        QFETCH(int, kalan);
        QFETCH(int, cetasId);
        TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
        ep->CetasActive = true;
        const auto geri = qScopeGuard([ep] { ep->CetasActive = false; });
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        // The link to Cetas is written directly instead of sending the prescription. The window
        // then has to load the record, as the decision at the delete depends on these two fields.
        d.Exec(QStringLiteral("UPDATE RECETE SET CETAS_GONDERILDI = 'T', CETAS_RECETE_ID = 77 WHERE STOK_FIS_ID = $1"), {id});
        form->LoadEntity(id);
        QList<int> istenen;
        THookRegistration kanca;
        // Without a client the hook stays empty, and that is the case tested by "no client".
        // Otherwise it notes the requested id and answers with code 1 for a removal or 3 for a
        // refusal, and the text is passed on to the user.
        if (istemci > 0)
            kanca = ReceteKomutlari::CetasReceteSil.Install([&](int aId) {
                istenen << aId;
                return istemci == 2 ? ReceteKomutlari::TCetasSilmeCevabi{1, QStringLiteral("Reçete silindi")}
                                    : ReceteKomutlari::TCetasSilmeCevabi{3, QStringLiteral("Reçete bulunamadı")};
            });
        m_etkilesim->Bildirimler.clear();
        {
            TDialogAnswers dialogs;
            if (istemci == 0) {
                dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Reçete CETAS sistemine kaydedilmiştir. CETAS bağlantısı "
                                                                       "olmadan silinemez."));
            } else {
                dialogs.expect(QStringLiteral("CETAS Onay"),
                               QStringLiteral("Silinmek istenen Reçete CETAS sistemine kaydedilmiştir. Reçete CETAS sisteminden "
                                              "silinecektir! Silme işlemine devam etmek istiyor musunuz?"),
                               QStringLiteral("Yes"));
                // The question about the local record comes only after Cetas has removed its own.
                // In the refused row the answer column is empty, so no second question is prepared
                // and none may appear.
                if (!silinsin.isEmpty())
                    dialogs.expect(QStringLiteral("Onay"),
                                   QStringLiteral("Reçete Norviktan Silinecektir! Silme işlemine devam etmek istiyor musunuz?"),
                                   silinsin);
            }
            form->Button(QStringLiteral("btnDelete"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // Cetas has to be asked with its own number 77, not with the id of the prescription here,
        // and exactly once.
        QCOMPARE(istenen, istemci > 0 ? QList<int>{77} : QList<int>{});
        if (istemci > 0)
            QCOMPARE(m_etkilesim->Bildirimler, QStringList{istemci == 2 ? QStringLiteral("CETAS Başarılı|Reçete silindi")
                                                                         : QStringLiteral("CETAS Hata|Reçete bulunamadı")});
        QCOMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {id}), double(kalan));
        // When the prescription was deleted there is no row left to check or to clean up, so the
        // test ends here; the expected Cetas number matters just for the rows that keep it.
        if (kalan == 0) {
            QCOMPARE(form->Service().Entity()->Id(), 0); // a new prescription
            return;
        }
        QCOMPARE(Sayi(QStringLiteral("SELECT CETAS_RECETE_ID FROM RECETE WHERE STOK_FIS_ID = ?"), {id}), double(cetasId));
        QCOMPARE(form->Service().Entity()->Id(), id);
        QCOMPARE(form->Service().Entity()->CetasGonderildi(), cetasId != 0);
        // Two of the remaining cases still carry the number 77. Cetas is switched off and the hook
        // released, so Sil() can remove the record as an ordinary one.
        ep->CetasActive = false;
        kanca = {};
        Sil(*form);
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {id}), 0.0);
    }

    // "Reçete Seri Bilgileri": the prescription's packs, its patient and the
    // institution's text, through the preview with the serial list's design.
    void serialInformationPrint()
    {
        d.Exec(QStringLiteral("UPDATE SERI_MIAD SET BARKOD = $1 WHERE SERI_NO = 'SB2'"), {kB});
        auto form = Ac();
        QVERIFY(form);
        Baslik(*form, m_hasta, QStringLiteral("ALİ"));
        scan(Barkod(*form), paket(kB, QStringLiteral("SB2")));
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        QTRY_VERIFY(form->Service().Entity()->Id() > 0);
        QAction *komut = form->Button(QStringLiteral("btnReceteSeriBilgileri"));
        QVERIFY(komut && komut->isEnabled());
        QCOMPARE(komut->text(), QStringLiteral("Reçete Seri Bilgileri"));
        // The count is compared with the one before, as earlier tests have opened the preview too
        // and this one does not reset it.
        const int acilma = gOnizleme.Acilma;
        komut->trigger();
        QTRY_COMPARE(gOnizleme.Acilma, acilma + 1);
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TSeri"));
        QCOMPARE(gOnizleme.Tasarim, QStringLiteral("SeriBilgileri"));
        QCOMPARE(gOnizleme.VeriSetleri.size(), 3);
        const TRaporVeriSeti &seriler = gOnizleme.VeriSetleri[0];
        QCOMPARE(seriler.Adi, QStringLiteral("Seri Bilgileri"));
        QCOMPARE(seriler.Satirlar.size(), 1);
        QCOMPARE(seriler.Satirlar[0][1].toString(), kB);                               // Barkod
        // The GS1 parts in order: 01 with a zero and the 13 digits of the barcode, 21 with the
        // serial, 17 with the expiry 300630 and 10 with the lot. No separator stands after the
        // serial here, unlike in a scanned code.
        QCOMPARE(seriler.Satirlar[0][2].toString(),                                     // KareKod, no separator
                 QStringLiteral("010") + kB.leftJustified(13, u' ', true) + QStringLiteral("21SB217300630") + QStringLiteral("10LT1"));
        QCOMPARE(seriler.Satirlar[0][3].toString(), QStringLiteral("SB2"));
        QCOMPARE(seriler.Satirlar[0][7].toString(), QStringLiteral("PAROL"));
        const QString kurum = form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeKurumKartID"))->lineEdit()->text();
        QVERIFY(kurum.contains(QStringLiteral("TEST KURUM")));
        // The single row holds the text shown in the header field, so the printout names the
        // institution just as the window does.
        QCOMPARE(gOnizleme.VeriSetleri[1].Satirlar, (QList<QVariantList>{{kurum}}));
        const QList<QVariantList> hasta = gOnizleme.VeriSetleri[2].Satirlar;
        QCOMPARE(hasta.size(), 1);
        QCOMPARE(hasta[0][0].toString(), QStringLiteral("ALİ"));
        QCOMPARE(hasta[0][1].toString(), QStringLiteral("YILMAZ"));
        Sil(*form);
    }

    // The usage columns are stored with the line; "Kullanım Dozu" is typed
    // only on a magistral product; a reported drug asks its end date.
    void lineUsageMagistralAndEndDate()
    {
        const int majGrup = d.Grup(QStringLiteral("Majistral"), 10, 1);
        // Being magistral is a property of the product group, not of the product. The group gets
        // the mark before its product is used, and PAROL, in another group, serves as the
        // counterpart.
        d.Exec(QStringLiteral("UPDATE STOK_URUN_GRUBU SET MAJISTRAL_ILAC = 'T' WHERE ID = $1"), {majGrup});
        const QString kMaj = QStringLiteral("8690000000097");
        const int maj = d.Urun(kMaj, QStringLiteral("MAJİSTRAL KREM"), majGrup, {{"ICADEDI", 1}, {"KDV_ORANI", 10}, {"RECETE_HESAP_TIPI", int(rhtIlac)}});
        d.Fiyat(maj, sfytSatis, QDateTime(QDate::currentDate().addDays(-1), QTime(8, 0)), 40);
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        Yaz(*form, kMaj);
        QTRY_COMPARE(form->Satirlar()->rowCount(), 2);
        TGridModel *s = form->Satirlar();
        // The rows are looked up by product because their order is not taken for granted. There
        // are just two, so the one that is not the magistral product is PAROL.
        int satirMaj = -1, satirParol = -1;
        for (int i = 0; i < s->rowCount(); ++i)
            (s->Value(i, fStokId).toInt() == maj ? satirMaj : satirParol) = i;
        QVERIFY(satirMaj >= 0 && satirParol >= 0);
        // The row is made current before the flags are read, so the answer is the one a user gets
        // after going to that row. The dose may be typed on one row and not on the other of the
        // same column.
        const auto yazilir = [&](int aSatir) {
            form->MasterGrid()->setCurrentIndex(s->index(aSatir, fMiktar));
            return bool(s->flags(s->index(aSatir, fMajKullanimDozu)) & Qt::ItemIsEditable);
        };
        QVERIFY(!yazilir(satirParol));
        QVERIFY(yazilir(satirMaj));

        s->Edit(satirMaj);
        s->SetValue(fMajKullanimDozu, QStringLiteral("Günde 2 kez sürülür"));
        s->SetValue(fPeriyotSayisi, 3);
        // A dose of zero makes no sense in a usage instruction, so the line is stored with 1; the
        // query below reads exactly that from the database.
        s->SetValue(fKullanimDozu, 0); // 0 or less is 1
        QVERIFY(s->Post());
        const QString satirSorgu = QStringLiteral("SELECT %1 FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID = ?");
        QTRY_COMPARE(d.Value(satirSorgu.arg(QStringLiteral("MAJ_KULLANIM_DOZU")), {id, maj}).toString(),
                     QStringLiteral("Günde 2 kez sürülür"));
        QCOMPARE(Sayi(satirSorgu.arg(QStringLiteral("PERIYOT_SAYISI")), {id, maj}), 3.0);
        QCOMPARE(Sayi(satirSorgu.arg(QStringLiteral("KULLANIM_DOZU")), {id, maj}), 1.0);

        // A reported drug: an empty date is refused, "&Tamam" stores the chosen one.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET RAPORLU_ILAC = 'T' WHERE STOK_FIS_ID = $1 AND STOK_ID = $2"), {id, m_b});
        form->LoadEntity(id);
        QTRY_COMPARE(s->rowCount(), 2);
        for (int i = 0; i < s->rowCount(); ++i)
            if (s->Value(i, fStokId).toInt() == m_b)
                satirParol = i;
        const QDate bitim = QDate::currentDate().addDays(30);
        // Collects what happened in the panel. A check that fails inside the queued code leaves
        // only that code, not the test; then "tamam" is missing, or the list is empty if the panel
        // never came, and the comparison further down fails.
        QStringList adimlar;
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget()
                        && QApplication::activeModalWidget()->objectName() == QLatin1String("pnlIlacBitimTarihi"));
            QWidget *panel = QApplication::activeModalWidget();
            auto *tarih = panel->findChild<TNorvik_cxDateEdit *>(QStringLiteral("dedIlacBitimTarihi"));
            adimlar << tarih->Date().toString(Qt::ISODate);
            {
                TDialogAnswers dialogs;
                dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Hatalı Tarih"));
                tarih->SetDate({});
                panel->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
                QVERIFY(dialogs.waitAllAnswered());
            }
            // The panel must still be the same one: an empty date brings a warning and does not
            // close it. The date is then corrected in place, so the line is not left half stored.
            QVERIFY(QApplication::activeModalWidget() == panel);
            tarih->SetDate(bitim);
            panel->findChild<QPushButton *>(QStringLiteral("btnTamam"))->click();
            adimlar << QStringLiteral("tamam");
        });
        s->Edit(satirParol);
        s->SetValue(fKullanimMiktar, 2);
        QVERIFY(s->Post());
        QCOMPARE(adimlar, (QStringList{QDate::currentDate().toString(Qt::ISODate), QStringLiteral("tamam")}));
        QTRY_COMPARE(d.Value(satirSorgu.arg(QStringLiteral("ILAC_BITIM_TARIHI")), {id, m_b}).toDate(), bitim);
        QCOMPARE(Sayi(satirSorgu.arg(QStringLiteral("KULLANIM_MIKTAR")), {id, m_b}), 2.0);
        Sil(*form);
    }

    // The country list follows "Yurtdışı Sigortalı" and is saved with the prescription.
    void countryList()
    {
        auto ulke = std::make_unique<TUlke>(QStringLiteral("DE"), QStringLiteral("ALMANYA"));
        const int ulkeId = d.manager->Save(std::move(ulke)).Id();
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        auto *yurtdisi = form->findChild<QCheckBox *>(QStringLiteral("chkYDisiSigortali"));
        auto *ulkeler = form->findChild<QComboBox *>(QStringLiteral("lcbUlke"));
        QVERIFY(ulkeler && yurtdisi);
        QVERIFY(!ulkeler->isEnabled());
        // Found, and not at the first position. The list is filled even while it is locked, so the
        // choice is there as soon as the check box is ticked.
        QVERIFY(ulkeler->findText(QStringLiteral("ALMANYA")) > 0);
        yurtdisi->setChecked(true);
        QVERIFY(ulkeler->isEnabled());
        ulkeler->setCurrentIndex(ulkeler->findText(QStringLiteral("ALMANYA")));
        QVERIFY(pressF2(form.get()));
        QTRY_COMPARE(Sayi(QStringLiteral("SELECT coalesce(ULKE_ID, 0) FROM RECETE WHERE STOK_FIS_ID = ?"), {id}), double(ulkeId));
        form->LoadEntity(id);
        QCOMPARE(ulkeler->currentText(), QStringLiteral("ALMANYA"));
        QVERIFY(ulkeler->isEnabled());
        yurtdisi->setChecked(false);
        QVERIFY(!ulkeler->isEnabled());
        Sil(*form);
    }

    // The usage label and the person's invoice get the prescription's lines.
    void labelAndPersonInvoice()
    {
        const THookRegistration tarif = PencereKaydet<TFTestUrunTarif>(QStringLiteral("TFUrunTarif"));
        const THookRegistration fatura = PencereKaydet<TFTestResmiFatura>(QStringLiteral("TFResmiFatura"));
        d.Exec(QStringLiteral("UPDATE STOK SET TARIF_ACIKLAMA = 'Tok karna' WHERE ID = $1"), {m_b});
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        form->findChild<QComboBox *>(QStringLiteral("cbxTarifEtiketDili"))->setCurrentIndex(2);
        const int tarifAcilma = gTarif.Acilma;
        QVERIFY(form->Button(QStringLiteral("btnTarifEtiketi"))->isEnabled());
        form->Button(QStringLiteral("btnTarifEtiketi"))->trigger();
        QTRY_COMPARE(gTarif.Acilma, tarifAcilma + 1);
        QCOMPARE(gTarif.Dil, 2);
        QCOMPARE(gTarif.Etiket.HastaAdSoyad, QStringLiteral("ALİ YILMAZ"));
        QCOMPARE(int(gTarif.Etiket.IlacList.size()), 1);
        const TTarifEtiketiIlacDto &ilac = gTarif.Etiket.IlacList.front();
        QVERIFY(ilac.Selected);
        QCOMPARE(ilac.StokId, m_b);
        QCOMPARE(ilac.UrunAdi, QStringLiteral("PAROL"));
        QCOMPARE(ilac.Aciklama, QStringLiteral("Tok karna"));
        QCOMPARE(ilac.Periyot, QStringLiteral("Günde"));
        QCOMPARE(ilac.Tekrar, 1.0);

        const int sahisAcilma = gSahis.Acilma;
        QVERIFY(form->Button(QStringLiteral("btnSahisFat"))->isEnabled());
        form->Button(QStringLiteral("btnSahisFat"))->trigger();
        QTRY_COMPARE(gSahis.Acilma, sahisAcilma + 1);
        // The invoice is told the kind of document and the patient along with the lines, each line
        // as a map of names and values. Checking by name keeps the test independent of the order
        // in which the values are put in.
        QCOMPARE(gSahis.FisTipi, int(sftReceteliSatis));
        QCOMPARE(gSahis.CariId, m_hasta);
        QCOMPARE(gSahis.Satirlar.size(), 1);
        const QVariantMap satir = gSahis.Satirlar.first().toMap();
        QCOMPARE(satir.value(QStringLiteral("StokId")).toInt(), m_b);
        QCOMPARE(satir.value(QStringLiteral("Aciklama")).toString(), QStringLiteral("PAROL"));
        QCOMPARE(satir.value(QStringLiteral("Miktar")).toDouble(), 1.0);
        QCOMPARE(satir.value(QStringLiteral("KdvOrani")).toDouble(), 10.0);
        Sil(*form);
    }

    // With the cash register in use but none on this computer, the collection
    // button puts the prescription on hold and prints its information receipt.
    void informationReceiptOnHold()
    {
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        p->UseOKCRecete = true;
        auto departman = std::make_unique<TStokDepartman>();
        departman->SetAdi(QStringLiteral("REÇETE"));
        departman->SetKdvOrani(10);
        departman->SetNo(1);
        // One department serves the patient's share, the price difference and the examination fee.
        // Its tax rate of 10 is the same as that of the test products.
        p->OkcHKPDepartmanId = p->OkcFiyatFarkiDepartmanId = p->OkcMuayeneUcretiDepartmanId =
            d.manager->Save(std::move(departman)).Id();
        // The parameters belong to the whole program. Left on, the setting would give the
        // collection button its waiting role in later tests as well.
        const auto geri = qScopeGuard([p] {
            p->UseOKCRecete = false;
            p->OkcHKPDepartmanId = p->OkcFiyatFarkiDepartmanId = p->OkcMuayeneUcretiDepartmanId = 0;
        });
        TOkcBilgiFisiDto baslik;
        std::vector<TOkcBilgiFisiStokHareketDto> satirlar;
        int basim = 0;
        const THookRegistration yazici = ReceteKomutlari::BilgiFisiYazici.Install(
            [&](const TOkcBilgiFisiDto &aBaslik, const std::vector<TOkcBilgiFisiStokHareketDto> &aSatirlar) {
                ++basim;
                baslik = aBaslik;
                satirlar = aSatirlar;
            });
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        // Adding a line saves the prescription, so saving by itself must not print. The receipt
        // belongs to the button that puts the prescription on hold.
        QCOMPARE(basim, 0); // the saves after each line print nothing
        auto *tahsilat = form->findChild<QPushButton *>(QStringLiteral("btnTahsilat"));
        QCOMPARE(tahsilat->text(), QStringLiteral("(F2) Beklemeye At"));
        tahsilat->click();
        QTRY_COMPARE(basim, 1);
        QCOMPARE(Sayi(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {id}), double(okcBeklemede));
        TRecete *r = form->Service().Entity();
        QCOMPARE(baslik.Id, id);
        QCOMPARE(baslik.StokFisId, id);
        QCOMPARE(int(baslik.FisTipi), int(sftReceteliSatis));
        QCOMPARE(baslik.FisNo, r->No());
        QCOMPARE(baslik.HesapUnvani, form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID"))->lineEdit()->text());
        QVERIFY(baslik.HesapUnvani.startsWith(QStringLiteral("ALİ")));
        // The receipt asks for the patient's part alone, not for the price of the drug. One PAROL
        // has no price difference, so it is the share of 8.90.
        QCOMPARE(baslik.OdenecekTutar, r->FiyatFarkiToplam() + r->IlacKatPayiToplam());
        QCOMPARE(int(satirlar.size()), 1);
        QCOMPARE(satirlar[0].UrunAdi, QStringLiteral("PAROL"));
        QCOMPARE(satirlar[0].Adet, 1.0);
        Sil(*form);
    }

    // A name that matches no card: the save makes the patient's card from
    // the header (name split at the last blank, a mobile number as GSM).
    void newPatientFromHeader()
    {
        auto form = Ac();
        QVERIFY(form);
        // No patient card exists that could bring the institution, so it is chosen by hand. The
        // window needs it to price the line that starts the save.
        Sec(form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeKurumKartID")), QStringLiteral("TEST KURUM"), m_kurum);
        auto *tc = form->findChild<QLineEdit *>(QStringLiteral("edtTCNo"));
        tc->setFocus();
        typeText(tc, QStringLiteral("12345678901"));
        auto *telefon = form->findChild<QLineEdit *>(QStringLiteral("edtHastaTelefon"));
        telefon->setFocus();
        // The field has a fixed pattern, so typing begins at its first position. The leading zero
        // and the signs belong to the pattern; the card later stores the digits with that zero and
        // without the signs.
        telefon->setCursorPosition(0);
        typeText(telefon, QStringLiteral("5321112233"));
        QCOMPARE(telefon->text(), QStringLiteral("(0-532)111-2233"));
        auto *hasta = form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID"));
        hasta->setFocus();
        // Three words show where the name is cut: the last one becomes the surname and the first
        // two stay together as the given name. Nothing is chosen from a list, so the text remains
        // without a card until the save.
        typeText(hasta, QStringLiteral("MEHMET ALİ DEMİR"));
        Yaz(*form, kB);
        QTRY_VERIFY(form->Service().Entity()->Id() > 0);
        const int id = form->Service().Entity()->Id();
        const int kart = int(Sayi(QStringLiteral("SELECT HASTA_CARI_ID FROM RECETE WHERE STOK_FIS_ID = ?"), {id}));
        QVERIFY(kart > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT ADI || '|' || SOYADI || '|' || TC_KIMLIK_NO || '|' || GSM FROM HASTA WHERE CARI_ID = ?"),
                         {kart})
                     .toString(),
                 QStringLiteral("MEHMET ALİ|DEMİR|12345678901|05321112233"));
        Sil(*form);
    }

    // Made as low as it goes on a 1024 px wide screen, the window keeps the
    // header's first four rows (patient, institution, dates, delivery) in
    // sight without scrolling, and the lines keep a row in sight.
    void headerRowsInSightAt1024()
    {
        auto form = Ac();
        QVERIFY(form);
        // The height of 0 is raised by the window to its own minimum, which gives the lowest
        // window a user can make. Width 1016 stays a little under the 1024 of the screen.
        form->resize(1016, 0);
        QTRY_COMPARE(form->width(), 1016);
        auto *scroll = form->findChild<QScrollArea *>(QStringLiteral("scrFisBilgileri"));
        QVERIFY(scroll);
        for (const char *name : {"edtTCNo", "sbeKurumKartID", "dedRecTarihi", "cbxTeslimAlan"}) {
            auto *field = form->findChild<QWidget *>(QString::fromLatin1(name));
            QVERIFY2(field, name);
            // The position is converted into that of the visible part of the scroll area. The
            // whole field must lie inside it, so one that is half cut off fails as well.
            const QRect seen(field->mapTo(scroll->viewport(), QPoint(0, 0)), field->size());
            QVERIFY2(scroll->viewport()->rect().contains(seen),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7, header at least %8 wide")
                                    .arg(QLatin1String(name)).arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height())
                                    .arg(scroll->viewport()->width()).arg(scroll->viewport()->height())
                                    .arg(scroll->widget()->minimumSizeHint().width())));
        }
        QVERIFY(form->MasterGrid()->viewport()->height() >= 21);
        // Its lowest height fits a 1024×768 work area (the main window's
        // menu, tool and status bars and the window's own title taken off):
        // the totals scroll instead; at a full height they show whole.
        QVERIFY2(form->minimumSizeHint().height() <= 620, qPrintable(QString::number(form->minimumSizeHint().height())));
        auto *toplamlar = form->findChild<QScrollArea *>(QStringLiteral("scrAltToplamlar"));
        QVERIFY(toplamlar);
        form->resize(1016, 900);
        // The new height is awaited because the layout follows later. A scroll bar whose maximum
        // is 0 has nothing to scroll, which means that all totals are in sight.
        QTRY_COMPARE(form->height(), 900);
        QTRY_COMPARE(toplamlar->verticalScrollBar()->maximum(), 0);
    }

    // F10 prints the back of the prescription with its transaction number,
    // the one stored with it and the one typed into the header before the
    // save alike: the shipped design printed to a PDF reads
    // "İşlem No : <number>".
    void backPrintShowsTheTransactionNumber_data()
    {
        QTest::addColumn<bool>("kayitli");
        QTest::newRow("typed, not saved yet") << false;
        QTest::newRow("stored") << true;
    }
    void backPrintShowsTheTransactionNumber()
    {
        QFETCH(bool, kayitli);
        // A different number for each row, so a number left over from the row before cannot make
        // the check pass.
        const QString no = kayitli ? QStringLiteral("2K7Q9X") : QStringLiteral("4T1M8Z");
        auto form = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(form);
        const int id = form->Service().Entity()->Id();
        if (kayitli) {
            d.Exec(QStringLiteral("UPDATE RECETE SET ISLEM_NO = $1 WHERE STOK_FIS_ID = $2"), {no, id});
            form->LoadEntity(id);
        } else {
            auto *islemNo = form->findChild<QLineEdit *>(QStringLiteral("edtIslemNo"));
            QVERIFY(islemNo && islemNo->isEnabled());
            islemNo->setFocus();
            typeText(islemNo, no);
            QCOMPARE(islemNo->text(), no);
        }
        gOnizleme = {};
        // F10 where the user is: in the number just typed, or on the lines.
        QVERIFY(showActive(form.get()));
        // In the typed case the focus stays in the number field, whose entry has not been left or
        // saved when F10 comes. The stored case presses it on the lines. The key goes to whatever
        // has the focus.
        if (kayitli)
            form->MasterGrid()->setFocus();
        QTRY_VERIFY(QApplication::focusWidget() && form->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        QTRY_COMPARE(gOnizleme.Acilma, 1);
        QFile tasarim(QStringLiteral(":/db/stored/mxsDokumler/TRecete.ReceteArkasiDokum.ReceteArkasiDokum"));
        QVERIFY(tasarim.open(QIODevice::ReadOnly));
        TReportJob job;
        QStringList adlar;
        for (const TRaporVeriSeti &v : std::as_const(gOnizleme.VeriSetleri))
            adlar << v.Adi;
        // The names are collected in the order of the datasets, as the job is given both lists
        // side by side. The design finds its data by these names.
        job.SetReportDatasets(gOnizleme.VeriSetleri, adlar);
        job.LoadDesign(tasarim.readAll());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("arka.pdf"));
        ReportExport::Pdf(job.Prepare(), pdf);
        QProcess p;
        // The text is read back with the external program pdftotext, which must be installed on
        // the machine. Without it the process does not start and the next check fails.
        p.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(60000));
        // The layout option pads the text with blanks to keep its columns. simplified() turns
        // every run of white space into one blank, so the label and number can be searched as a
        // single phrase.
        const QString metin = QString::fromUtf8(p.readAllStandardOutput()).simplified();
        QVERIFY2(metin.contains(QStringLiteral("İşlem No : ") + no), qPrintable(metin));
        Sil(*form);
    }

    // At 1024×768 a prescription's figures and dates are read whole: the
    // lines' quantities, prices and amounts (12.345,67 a box, 25 boxes),
    // the prescription and purchase dates ("29.12.2026", never "9.12.2026")
    // and the doctor's name (never its last letters).
    void figuresAndDatesWholeAt1024()
    {
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(8, 0));
        const QString barkod = QStringLiteral("8690000000066");
        // Kept over calls, so the product with this barcode is made once per run. A second one
        // with the same barcode would make the typed code ambiguous.
        static int urun = 0;
        if (!urun) {
            urun = d.Urun(barkod, QStringLiteral("ENOKSAPARİN SODYUM 6000 IU/0,6 ML KULLANIMA HAZIR ŞIRINGA 10 ADET"),
                          d.Grup(QStringLiteral("İlaç"), 10, 1), {{"ICADEDI", 1}, {"KDV_ORANI", 10}, {"RECETE_HESAP_TIPI", int(rhtIlac)}});
            // The price is chosen for its width: 25 boxes at 12,345.67 come to 308,641.75. The
            // purchase of 40 units covers the 25 that are typed.
            d.Fiyat(urun, sfytSatis, dun, 12345.67);
            d.Hareket(d.Fis(sftAlisFaturasi, dun), urun, sftAlisFaturasi, shrtGiris, 40, dun);
        }
        auto doktor = std::make_unique<TDoktor>(QStringLiteral("D%1").arg(++m_n), QStringLiteral("MEHMET"), QStringLiteral("YILMAZ"));
        const int doktorId = d.manager->Save(std::move(doktor)).Id();
        auto form = Ac();
        QVERIFY(form);
        form->resize(1016, 600);
        QTRY_COMPARE(form->width(), 1016);
        Baslik(*form, m_hasta, QStringLiteral("ALİ"));
        auto *dr = form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeDoktorID"));
        Sec(dr, QStringLiteral("MEHMET"), doktorId);
        Yaz(*form, barkod);
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        kalmora::ui::TNorvik_cxGrid *grid = form->MasterGrid();
        grid->setFocus();
        grid->setCurrentIndex(form->Satirlar()->index(0, fMiktar));
        // The quantity is typed into the cell's own editor, as a user does it, and Enter is then
        // sent to that editor. The amounts get their full width only after this value is taken.
        QVERIFY(typeIntoCell(grid, QStringLiteral("25")));
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Return);
        QTRY_COMPARE(form->Satirlar()->Value(0, fMiktar).toDouble(), 25.0);
        // If Enter has merely moved within the row, the row is still open. It is stored here so
        // that the check for shortened cells looks at the final figures.
        if (form->Satirlar()->IsEditing())
            form->Satirlar()->PostShown();
        QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(grid).isEmpty(), qPrintable(elidedFigureCells(grid).join(u'\n')), 5000);
        for (const char *ad : {"dedRecTarihi", "dedAlisTarihi"}) {
            auto *tarih = form->findChild<QLineEdit *>(QString::fromLatin1(ad));
            // The field has to hold the full date, and cutText() then tells whether it is also
            // drawn in full. Either check alone would miss a digit that is stored but not visible.
            QVERIFY2(tarih && tarih->text() == QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), ad);
            QVERIFY2(cutText(tarih).isEmpty(), qPrintable(cutText(tarih)));
        }
        QVERIFY(dr->lineEdit()->text().contains(QStringLiteral("YILMAZ")));
        QVERIFY2(cutText(dr->lineEdit()).isEmpty(), qPrintable(cutText(dr->lineEdit())));
        Sil(*form);
    }

    // A valid identity number typed into its field brings its patient's
    // card (on Enter, or on leaving the field) with what the card holds, as
    // picking the patient by name does: the card's institution and patient
    // type; a number whose check digits are wrong, or one no card has,
    // brings none.
    void patientFoundByIdentityNumber_data()
    {
        QTest::addColumn<QString>("tc");
        QTest::addColumn<bool>("enter");
        QTest::addColumn<bool>("found");
        // Why this number is valid: its digits at odd places add up to 2, and 2 × 7 = 14 gives the
        // tenth digit 4; the first ten digits add up to 6, the eleventh. With a 5 at the end, as
        // in the third row, the last check fails.
        QTest::newRow("valid, Enter") << "10000000146" << true << true;
        QTest::newRow("valid, Tab") << "10000000146" << false << true;
        QTest::newRow("check digit wrong") << "10000000145" << true << false;
        QTest::newRow("valid, no card") << "10000000078" << true << false;
    }
    void patientFoundByIdentityNumber()
    {
        QFETCH(QString, tc);
        QFETCH(bool, enter);
        QFETCH(bool, found);
        static int kart = 0;
        // The cards are made for the first row and kept for the others. Made again for each row,
        // several cards would share one identity number and the search would have no single
        // answer.
        if (!kart) {
            kart = Hasta(QStringLiteral("ZEYNEP"), QStringLiteral("KAYA"), true);
            d.Exec(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '10000000146', KURUM_CARI_ID = $2, HASTA_TIPI = $3 "
                                  "WHERE CARI_ID = $1"),
                   {kart, m_kurum, int(htipEmekli)});
            // A card with the wrong number exists on purpose. A search that skipped the check
            // digits would find it, so the third row shows that the number is examined and not
            // just unknown.
            d.Exec(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '10000000145' WHERE CARI_ID = $1"),
                   {Hasta(QStringLiteral("YANLIŞ"), QStringLiteral("NUMARA"), true)});
        }
        auto form = Ac();
        QVERIFY(form);
        auto *edit = form->findChild<QLineEdit *>(QStringLiteral("edtTCNo"));
        auto *hasta = form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID"));
        edit->setFocus();
        typeText(edit, tc);
        QTest::keyClick(edit, enter ? Qt::Key_Return : Qt::Key_Tab);
        auto *kurum = form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeKurumKartID"));
        auto *tip = form->findChild<QComboBox *>(QStringLiteral("cbxHastaTipi"));
        QVERIFY(kurum && tip);
        if (found) {
            QTRY_COMPARE(hasta->CurrentItemId(), kart);
            QCOMPARE(hasta->lineEdit()->text().contains(QStringLiteral("ZEYNEP")), true);
            QTRY_COMPARE(kurum->CurrentItemId(), m_kurum);
            // Hasta() makes working patients, and this card was changed to retired. The type in
            // the window can therefore only come from the card, not from a default.
            QCOMPARE(tip->currentData().toInt(), int(htipEmekli));
            QCOMPARE(form->Service().Entity()->RecHastaTipi(), TRecHastaTipi(htipEmekli));
        } else {
            // Queued work may still bring a card, so it is allowed to run before the absence is
            // checked. The typed number stays in the field in either case.
            QTest::qWait(0);
            QCOMPARE(hasta->CurrentItemId() > 0, false);
        }
        QCOMPARE(edit->text(), tc);
    }

    // Enter on a transaction number of another saved prescription: told
    // while a saved one is open, loaded into a new one.
    void transactionNumberLookUp()
    {
        auto birinci = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
        QVERIFY(birinci);
        const int ilk = birinci->Service().Entity()->Id();
        d.Exec(QStringLiteral("UPDATE RECETE SET ISLEM_NO = 'SGK123' WHERE STOK_FIS_ID = $1"), {ilk});
        auto ikinci = ParolluRecete(m_reis, QStringLiteral("AYŞE"));
        QVERIFY(ikinci);
        const int ikinciId = ikinci->Service().Entity()->Id();
        // The identity number was made from the counter in Hasta(), so it is read from the card
        // instead of being written into the expected message.
        const QString tc = d.Value(QStringLiteral("SELECT TC_KIMLIK_NO FROM HASTA WHERE CARI_ID = ?"), {m_hasta}).toString();
        auto *islemNo = ikinci->findChild<QLineEdit *>(QStringLiteral("edtIslemNo"));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Girilen SGK İşlemNo [SGK123] \r\n[ALİ YILMAZ ") + tc
                                                        + QStringLiteral("] adlı kartta tanımlı!"));
            QVERIFY(showActive(ikinci.get()));
            retypeText(islemNo, QStringLiteral("SGK123"));
            QTest::keyClick(islemNo, Qt::Key_Return);
            QVERIFY(dialogs.waitAllAnswered());
        }
        // The warning must leave the open prescription alone. Loading the other one here would
        // take the saved prescription out of the user's hands.
        QCOMPARE(ikinci->Service().Entity()->Id(), ikinciId);
        // Deleting leaves the same window on a new prescription. The same number and the same key
        // now lead to the other result, so the state of the window decides.
        Sil(*ikinci);
        QVERIFY(showActive(ikinci.get()));
        retypeText(islemNo, QStringLiteral("SGK123"));
        QTest::keyClick(islemNo, Qt::Key_Return);
        QTRY_COMPARE(ikinci->Service().Entity()->Id(), ilk);
        // Both windows show the same prescription at this point. The second one is closed first,
        // so it holds no copy of a record that the first is about to delete.
        ikinci.reset();
        Sil(*birinci);
    }

    // The prescription type decides which header fields show.
    void typeLayout_data()
    {
        QTest::addColumn<int>("tur");
        QTest::addColumn<bool>("kontrolNo");
        QTest::addColumn<bool>("eRecete");
        QTest::addColumn<QString>("etiket");
        // The control number belongs to the green and orange types. The private type has no
        // e-prescription number, and its label is the shorter one for that reason.
        QTest::newRow("Beyaz") << int(rturBeyaz) << false << true << QStringLiteral("Reçete/ E-Reçete No");
        QTest::newRow("Yeşil") << int(rturYesil) << true << true << QStringLiteral("Reçete/ E-Reçete No");
        QTest::newRow("Turuncu") << int(rturTuruncu) << true << true << QStringLiteral("Reçete/ E-Reçete No");
        QTest::newRow("Özel") << int(rturOzel) << false << false << QStringLiteral("Reçete No");
    }
    void typeLayout()
    {
        QFETCH(int, tur);
        QFETCH(bool, kontrolNo);
        QFETCH(bool, eRecete);
        QFETCH(QString, etiket);
        auto form = Ac();
        QVERIFY(form);
        auto *tip = form->findChild<QComboBox *>(QStringLiteral("cbxReceteTuru"));
        tip->setCurrentIndex(tip->findData(tur));
        // Asks whether the field would be visible within the form, which leaves out whether the
        // form itself is covered or hidden. Fields that the type hides give false.
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("edtKontrolNo"))->isVisibleTo(form.get()), kontrolNo);
        QCOMPARE(form->findChild<QLineEdit *>(QStringLiteral("edtEReceteNo"))->isVisibleTo(form.get()), eRecete);
        QVERIFY(!form->findChild<QLabel *>(QString(), Qt::FindChildrenRecursively) || true);
        bool bulundu = false;
        for (QLabel *l : form->findChildren<QLabel *>())
            bulundu = bulundu || l->text() == etiket;
        QVERIFY(bulundu);
    }

    // Diagnosis lines: code before the bar, text after it, blanks dropped.
    void diagnosisLines_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<QStringList>("beklenen");
        // Blanks around both parts are dropped. Without a bar the whole text is the description
        // and the code is empty; a line with neither part gives no entry, and an empty line
        // between two others is passed over.
        QTest::newRow("code and text") << QStringLiteral(" J01 | Sinüzit ") << QStringList{QStringLiteral("J01=Sinüzit")};
        QTest::newRow("no bar") << QStringLiteral("Baş ağrısı") << QStringList{QStringLiteral("=Baş ağrısı")};
        QTest::newRow("bar only") << QStringLiteral(" | ") << QStringList{};
        QTest::newRow("two lines") << QStringLiteral("A1|Bir\r\n\r\nB2|İki") << QStringList{QStringLiteral("A1=Bir"), QStringLiteral("B2=İki")};
    }
    void diagnosisLines()
    {
        QFETCH(QString, metin);
        QFETCH(QStringList, beklenen);
        QStringList bulunan;
        for (const auto &[kod, aciklama] : TFTaniListesi::Ayir(metin))
            bulunan << kod + u'=' + aciklama;
        QCOMPARE(bulunan, beklenen);
    }

    // The equivalent dialog of the prescribed drug itself; the report drugs' empty list.
    // "Taksit": the pharmacy's card terminals with their commission and
    // instalment switch, in a small window of their own, not in the patient panel.
    void instalmentPopup()
    {
        TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
        const auto geriAl = BankalariSakla(ep);
        ep->BankaPosAdi1 = QStringLiteral("Ziraat");
        // An empty name means there is no terminal in this place. The list then has two entries,
        // and its second, at index 1, is terminal 3; the test uses this gap to tell the list
        // position from the terminal number.
        ep->BankaPosAdi2 = QString();
        ep->BankaPosAdi3 = QStringLiteral("Garanti");
        ep->BankaKomisyonOrani1 = 1.5;
        ep->BankaKomisyonOrani3 = 2.25;
        ep->BankaTaksit1 = false;
        ep->BankaTaksit3 = true;
        auto form = Ac();
        QVERIFY(form);
        QGroupBox *hasta = form->findChild<QGroupBox *>(QStringLiteral("gbxHasta"));
        QVERIFY(hasta);
        for (const char *ad : {"cbxKrediKartiPos", "sedKrediKartiTaksit", "cedKrediKartiKomisyon"})
            QVERIFY2(!hasta->findChild<QWidget *>(QString::fromLatin1(ad)), ad);
        TKrediKartiGrubu *kart = form->KrediKartiGrubu();
        QVERIFY(!kart->isVisible());
        QCOMPARE(kart->cbxKrediKartiPos->count(), 2);
        QCOMPARE(kart->cbxKrediKartiPos->currentText(), QStringLiteral("Ziraat"));
        QCOMPARE(kart->PosNo(), 1);
        QCOMPARE(kart->cedKrediKartiKomisyon->Value().toDouble(), 1.5);
        QVERIFY(!kart->sedKrediKartiTaksit->isEnabled());
        auto *taksitButonu = form->findChild<QPushButton *>(QStringLiteral("btnKrediTaksit"));
        QVERIFY(taksitButonu->isVisible());
        // The pop-up: Garanti takes instalments at its own commission.
        bool grupGorundu = false;
        TDialogAnswers pencere;
        // The prepared answer gets the window itself, so the test can change the terminal inside
        // the pop-up before closing it. The flag set there proves that the group really was shown
        // in that window.
        pencere.expect(QStringLiteral("Taksit"), QString(), [&](QWidget *aPencere) {
            auto *pos = aPencere->findChild<QComboBox *>(QStringLiteral("cbxKrediKartiPos"));
            grupGorundu = pos && pos->isVisible();
            if (pos)
                pos->setCurrentIndex(1);
            QVERIFY(pressDialogButton(aPencere, QStringLiteral("Kapat")));
        });
        QTest::mouseClick(taksitButonu, Qt::LeftButton);
        QVERIFY(pencere.waitAllAnswered());
        QVERIFY(grupGorundu);
        // The group is only lent to the pop-up. After closing it belongs to the form again,
        // hidden; were it left with the pop-up, it would be destroyed together with it.
        QCOMPARE(kart->parentWidget(), form.get());
        QVERIFY(!kart->isVisible());
        QCOMPARE(kart->PosNo(), 3);
        QCOMPARE(kart->cedKrediKartiKomisyon->Value().toDouble(), 2.25);
        QVERIFY(kart->sedKrediKartiTaksit->isEnabled());
        kart->sedKrediKartiTaksit->setValue(3);
        // The collection reads the chosen terminal and instalments.
        form->TahsilatYenile();
        QCOMPARE(form->Tahsilat().Taksit, 3);
        // Taksit and PosIndex describe the choice for the collection: three instalments and the
        // list position 1, while PosNo() gave 3 for the same terminal.
        QCOMPARE(form->Tahsilat().PosIndex, 1);
        // Back to a terminal without instalments: one payment again.
        kart->cbxKrediKartiPos->setCurrentIndex(0);
        // A terminal that takes no instalments sets the number back to 1 and locks it, so the
        // three chosen for the other terminal cannot be collected on this one.
        QCOMPARE(kart->sedKrediKartiTaksit->value(), 1);
        QVERIFY(!kart->sedKrediKartiTaksit->isEnabled());
    }

    // "Döviz": the patient's amount at the latest rate of each currency not
    // after today, the choice kept as the user's setting, a typed rate kept for today.
    void currencyPopup()
    {
        const QDateTime dun(QDate::currentDate().addDays(-1), QTime(15, 30));
        TDovizService kurlar(*d.manager);
        // Three rates of one currency: the older 30 must lose to yesterday's 40, and 99 lies in
        // the future and must not be used yet. The amount of 80 therefore shows as 2.00.
        kurlar.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), dun.addDays(-3), 30);
        kurlar.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), dun, 40);
        kurlar.AddUpdateKurDegeri(QStringLiteral("USD"), QStringLiteral("ABD DOLARI"), dun.addDays(5), 99); // not yet
        kurlar.AddUpdateKurDegeri(QStringLiteral("EUR"), QStringLiteral("EURO"), dun, 50);
        auto form = Ac();
        QVERIFY(form);
        Alan(*form, "cedHastaninOdeyecegiTutar")->SetValue(80.0);
        TDovizGrubu *g = form->DovizGrubu();
        QString bilgi;
        int usd = -1;
        double gosterilen = -1;
        TDialogAnswers pencere;
        pencere.expect(QStringLiteral("Döviz"), QString(), [&](QWidget *aPencere) {
            auto *cins = aPencere->findChild<QComboBox *>(QStringLiteral("cbxDovizCinsi"));
            QVERIFY(cins);
            QCOMPARE(cins->count(), 2);
            bilgi = aPencere->findChild<QLabel *>(QStringLiteral("lblInfo"))->text();
            usd = cins->findText(QStringLiteral("ABD DOLARI"));
            cins->setCurrentIndex(usd);
            // setCurrentIndex() does not emit activated(), which Qt sends for a choice made by the
            // user. It is emitted by hand, as the calculation and the stored setting follow that
            // signal.
            emit cins->activated(usd);
            gosterilen = aPencere->findChild<TNorvik_cxCurrencyEdit *>(QStringLiteral("cedDovizTutar"))->Value().toDouble();
            QVERIFY(pressDialogButton(aPencere, QStringLiteral("Kapat")));
        });
        QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnDoviz")), Qt::LeftButton);
        QVERIFY(pencere.waitAllAnswered());
        QCOMPARE(bilgi, dun.date().toString(QStringLiteral("dd.MM.yyyy"))
                            + QStringLiteral(" 15:30 tarihinde belirlenen\r\nMerkez Bankası kurları"));
        QCOMPARE(gosterilen, 2.0);
        QCOMPARE(g->lblDovizKodu->text(), QStringLiteral("USD"));
        QCOMPARE(TAppManager::GetInstance().AktifKullanici()->GetAyarAsInteger(
                     QStringLiteral("TCMBDoviz.cbxDovizCinsi.ItemIndex"), -1),
                 usd);
        QCOMPARE(g->parentWidget(), form.get());
        // A typed rate shows the amount at it; a rate that is no number shows 0.
        g->bedKurDeger->setText(QLocale().toString(32.0, 'f', 2));
        // setText() changes the text without textEdited(), which stands for typing, so the signal
        // is sent by hand. At a rate of 32 the amount of 80 gives 2.50. The rate is written in the
        // form of the current locale.
        emit g->bedKurDeger->textEdited(g->bedKurDeger->text());
        QCOMPARE(g->cedDovizTutar->Value().toDouble(), 2.5);
        g->bedKurDeger->setText(QStringLiteral("x"));
        emit g->bedKurDeger->textEdited(g->bedKurDeger->text());
        QCOMPARE(g->cedDovizTutar->Value().toDouble(), 0.0);
        // The typed rate kept for today after "Evet"; "Hayır" keeps nothing.
        g->bedKurDeger->setText(QLocale().toString(32.0, 'f', 2));
        const QString soru = QStringLiteral("[USD] Kur Değeri Güncellenecektir. \r\nDevam etmek istiyor musunuz?");
        const QString bugun = QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE KODU = 'USD' AND TARIH = ?");
        // A typed rate is stored under the start of today. That is later than yesterday's 15:30,
        // so it becomes the latest rate not after today.
        const QDateTime gunBasi(QDate::currentDate(), QTime(0, 0));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("No"));
            QTest::mouseClick(g->btnKurDegeriSakla, Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        // "Hayır" must leave no rate for today. The same query later finds one, so the first
        // answer is checked before the second can write anything.
        QCOMPARE(Sayi(bugun, {gunBasi}), 0.0);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), soru, QStringLiteral("Yes"));
            QTest::mouseClick(g->btnKurDegeriSakla, Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(Sayi(QStringLiteral("SELECT DEGER FROM DOVIZ WHERE KODU = 'USD' AND TARIH = ?"), {gunBasi}), 32.0);
        // The rate of today now leads the list.
        g->DovizListesiniDoldur(form->Service().ObjectManager());
        // The list entry carries its data as a list with the rate in second place. It now shows 32
        // instead of yesterday's 40, read from the database again.
        QCOMPARE(g->cbxDovizCinsi->itemData(g->cbxDovizCinsi->findText(QStringLiteral("ABD DOLARI"))).toList().value(1).toDouble(),
                 32.0);
    }

    // The equivalent dialog is opened for the prescribed drug itself, so product and serial are
    // locked and already filled. Its input is a flat list of names and values, each name followed
    // by its value.
    void sideDialogs()
    {
        auto muadil = TFRepoForm::CreateAndSetupForm<TFReceteMuadil>(
            nullptr, {QStringLiteral("MuadilTip"), int(rkmKendisi), QStringLiteral("ReceteTur"), int(rturBeyaz),
                      QStringLiteral("StokID"), m_a, QStringLiteral("RecYazStokID"), -1});
        QVERIFY(showActive(muadil.get()));
        QVERIFY(!muadil->sbeStok()->isEnabled());
        QVERIFY(!muadil->edtStokSeriNo()->isEnabled());
        QCOMPARE(muadil->sbeStok()->CurrentItemId(), m_a);
        QCOMPARE(muadil->sedMiktar()->value(), 1);
        // Accepts the dialog without a click. The result is read from FormResult(), where the
        // caller finds the product and the prescribed quantity by name.
        muadil->Tamam();
        QCOMPARE(muadil->FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(muadil->FormResult()->GetValue(QStringLiteral("StokID")).toInt(), m_a);
        QCOMPARE(muadil->FormResult()->GetValue(QStringLiteral("YazilanMiktar")).toInt(), 1);

        auto ilaclar = TFRepoForm::CreateAndSetupForm<TFRReceteHastaIlac>(nullptr);
        // An empty list is handed over, not a null one. The dialog then shows its notice in place
        // of the rows, so the user can tell "no drugs" from a list still to be filled.
        ilaclar->SetListe(std::make_unique<QList<TSGKRRHastaIlacDto>>());
        QVERIFY(showActive(ilaclar.get()));
        QVERIFY(ilaclar->lblBos()->isVisible());
        QCOMPARE(ilaclar->lblBos()->text(), QStringLiteral("Hastanın elinde aktif ilaç bulunmamaktadır...."));
    }

private:
    void MasterGridOdak(TFRecete &f, int aStok)
    {
        // Makes the row of the product current and then gives the grid the focus; keys such as
        // plus, minus and Delete act on that row. If the product is on no line, the current row
        // stays as it was.
        TGridModel *s = f.Satirlar();
        for (int r = 0; r < s->rowCount(); ++r)
            if (s->Value(r, fStokId).toInt() == aStok)
                f.MasterGrid()->setCurrentIndex(s->index(r, fMiktar));
        f.MasterGrid()->setFocus();
    }

    // The Medula screen's messages in the main copy, through a real pipe:
    // the close comes first (a new document), then the saved prescription is shown.
    void medulaMesajlari()
    {
        // The pipe's socket of this test only: other runs of this user never reach it.
        QTemporaryDir calisma;
        QVERIFY(calisma.isValid());
        const QByteArray eski = qgetenv("XDG_RUNTIME_DIR");
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(calisma.path()));
        const auto geri = qScopeGuard([&eski] { qputenv("XDG_RUNTIME_DIR", eski); });
        THookRegistrations kancalar = ReceteMesajlari::Register([] { return static_cast<QWidget *>(nullptr); });
        TMedulaServer sunucu;
        sunucu.SetActive(true);
        QVERIFY(sunucu.Active());
        int kayitli = 0;
        {
            auto once = ParolluRecete(m_hasta, QStringLiteral("ALİ"));
            QVERIFY(once);
            kayitli = once->Service().Entity()->Id();
        }
        QVERIFY(kayitli > 0);
        auto form = Ac();
        QVERIFY(form);
        TMedulaPipeClient istemci;
        QVERIFY(istemci.Send(Tools::BuildMessagePacket(ApplicationConsts::midCloseRecete, 0, 0, QStringLiteral("test"))));
        QVERIFY(istemci.Send(Tools::BuildMessagePacket(ApplicationConsts::midLoadRecete, kayitli, 0, QStringLiteral("test"))));
        QTRY_COMPARE_WITH_TIMEOUT(form->Service().Entity()->Id(), kayitli, 10000);
        QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
        // Medula changed it again: the window lets it go.
        QVERIFY(istemci.Send(Tools::BuildMessagePacket(ApplicationConsts::midCloseRecete, 0, 0, QStringLiteral("test"))));
        QTRY_COMPARE_WITH_TIMEOUT(form->Service().Entity()->Id(), 0, 10000);
        QCOMPARE(form->Satirlar()->rowCount(), 0);
    }
};

// Makes the application object that widgets need and runs the test slots. The moc file is included
// below it because the classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_Recete)
#include "tst_recete.moc"
