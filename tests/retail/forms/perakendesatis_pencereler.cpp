// The windows and lists the retail sale opens, each stood in for where it
// belongs to another library: drug tracking, the report preview on hold and
// for printouts, the private and coloured prescriptions, the product and
// serial lists, the QR reader, the sale list, suggestions, the personal
// invoice and the data-matrix file.

#include "tests/retail/forms/tst_perakendesatis.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/invoice/forms/FTestResmiFatura.h"

#include "tests/report/GonderilenTasarim.h"

#include "common/BStringList.h"
#include "common/ToolsGS1.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/ResmiFaturaDto.h"
#include "retail/forms/FOkcQrCodeReader.h"
#include "retail/forms/FPerakendeSatisSec.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/IlacBilgisi.h"
#include "stock/StokFisSeriBilgileri.h"
#include "stock/TakipIstemcileri.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QToolButton>
#include <QToolTip>

namespace {

// The drug-tracking client, stood in for: notes the sale's packs and accepts them.
class TKayitliIts : public kalmora::test::TBosItsIstemcisi {
public:
    // One entry is added per call here and one per pack in Seriler, so a test can check both which
    // kind of notification was chosen and which packs travelled with it.
    QStringList Cagrilar;
    QStringList Seriler;
    // The overrides down to Deaktivasyon_ITSOnay differ in the tag they pass to kaydet. A retail
    // sale is expected to arrive as "Satis", so any other tag in Cagrilar shows that the wrong
    // notification was chosen.
    void Alis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Alis"), d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("AlisIade"), d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Satis"), d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("SatisIptal"), d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirSatis"), d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirIptal"), d); }
    // The extra text argument is dropped: a deactivation is noted by its tag and packs alone.
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { kaydet(QStringLiteral("Deak"), d); }

private:
    // Plays the answering side as well as the recording one. The DTO is changed in place, so the
    // caller finds a notification id and accepted packs when the call returns, with no network in
    // between.
    void kaydet(const QString &ad, TITSIslemleriDto &d)
    {
        Cagrilar << ad;
        d.ITSBildirimID = QStringLiteral("B1");
        // Both flags are set on the caller's own items. The test later looks for the outcome in
        // ITSBILDIRIM, so a pack left unmarked here would not reach the database as notified.
        for (auto &i : d.SeriItems) {
            Seriler << i->SeriNo;
            i->ItsBildirim = true;
            i->Cevaplandi = true;
        }
    }
};

// The report preview of the report library, stood in for: notes what it was given.
struct TOnizleme {
    // Counts openings since the last reset; the other fields describe the latest opening and are
    // overwritten by the next one.
    int Acilma = 0;
    QString Bolum;
    bool Yazici = false;
    // Held by value, so the rows can still be read after the window and the list it was pointed at
    // are gone.
    QList<TRaporVeriSeti> VeriSetleri;
};
// The windows are registered by class name and opened by the code under test, so a test has no
// pointer to them. This global is where the two meet: reset it with {}, trigger the command, wait
// for Acilma, then read the rest.
TOnizleme gOnizleme;

// The values arrive through the Qt properties, which write straight to the members without
// setters. The property names are therefore the contract with the opener and cannot be renamed
// here alone. DatasetsPointer carries the address of a QList<TRaporVeriSeti> as an integer.
class TFTestRaporOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FSor)
    Q_PROPERTY(bool UsePrinter MEMBER FYazici)
    Q_PROPERTY(QString PrinterName MEMBER FYaziciAdi)
    Q_PROPERTY(bool WhatsappButtonVisible MEMBER FWhatsapp)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    explicit TFTestRaporOnizleme(QWidget *aOwner) : TFRepoForm(aOwner) {}

protected:
    // The properties have to be set before the window is shown, since this is the moment they are
    // read.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The right side is built first, so Acilma + 1 uses the old count. With 1 recorded, a
        // second opening gives 2 and replaces the section, printer flag and data sets. FVeri must
        // point to a live list by now; the list is copied, not referenced.
        gOnizleme = {gOnizleme.Acilma + 1, FBolum, FYazici, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri)};
        // The zero timer puts the answer off until the event loop runs again, after the show event
        // has finished. With this as its context, the timer does nothing if the window is
        // destroyed first.
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }

private:
    // The design and printer names are accepted so that the opener can set them, but they are not
    // noted in gOnizleme; the same holds for FSor and FWhatsapp below.
    QString FBolum, FTasarim, FYaziciAdi;
    bool FSor = false, FYazici = false, FWhatsapp = true;
    quintptr FVeri = 0;
};

// The product list of the selection library, stood in for: picks one product.
int gSecilen = 0;
// Chooses the product whose id is in gSecilen. The id is read when the timer fires, not when the
// window is built, so a test has to set it before the command that opens the list.
class TFTestStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestStokSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        // The selection takes three steps: the id goes into the selected items, the selection
        // result is set to Ok, and then the modal result ends the window. The first two come
        // before the last, so the opener finds a complete answer once the window ends.
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << gSecilen;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

using kalmora::test::gSahis;
// The drug-information suggestion window, stood in for: notes the
// suggestions it was given and hands back gOneriSecimi.
struct TOneriAcilisi {
    // Counts openings, as in TOnizleme, so that a test can also prove the window did not open a
    // second time.
    int Acilma = 0;
    // The number of suggestions handed over, or -1 when no list was given; 0 therefore means a
    // list that was there but empty.
    int Oneri = 0;
};
// Reset by the test before the sale is opened, since the window comes up by itself once an answer
// arrives.
TOneriAcilisi gOneri;
// The product id the window will answer with. It is independent of the ids inside the suggestion
// list, which lets a test see which of the two the sale uses.
int gOneriSecimi = -1;

// OneriListPointer carries the address of the suggestion list as an integer. NewEntity and
// LoadEntity are empty, so the window touches no record of its own.
class TFTestStokOneri : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(quintptr OneriListPointer MEMBER FListe)
public:
    explicit TFTestStokOneri(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        // A zero pointer is allowed here and is noted as -1 instead of being dereferenced.
        const auto *l = reinterpret_cast<const QList<UrunOneri::TOneri> *>(FListe);
        gOneri = {gOneri.Acilma + 1, l ? int(l->size()) : -1};
        // The chosen product goes back under the name "StokId". It is set during the show event,
        // before the timer below ends the window, so the opener can read it as soon as it gets
        // control back.
        FormResult()->SetValue(QStringLiteral("StokId"), gOneriSecimi);
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); close(); });
    }

private:
    quintptr FListe = 0;
};

using kalmora::test::TFTestResmiFatura;

// The private-prescription dialog, stood in for: takes every line it is given
// off the sale (as a prescription would) and answers 1; a coloured drug
// (no lines) it only counts.
struct TOzelRecete {
    // FaturaId, Satirlar and Renkli belong to the latest opening; this count is what tests wait
    // on, either from zero after a reset or against a value noted earlier.
    int Acilma = 0;
    int FaturaId = 0;
    QList<int> Satirlar;
    bool Renkli = false;
};
TOzelRecete gOzel;
// Two of the properties are addresses passed as integers: the sale's own service and the list of
// its line ids. Because the service is the sale's and not a copy, the deletions made here are seen
// by the sale window that opened the dialog.
class TFTestOzelRecete : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(quintptr faturaServicePointer MEMBER FServis)
    Q_PROPERTY(int FaturaId MEMBER FFaturaId)
    Q_PROPERTY(quintptr StokHareketIdListPointer MEMBER FSatirlar)
    Q_PROPERTY(int HastaId MEMBER FHasta)
    Q_PROPERTY(bool RenkliReceteGonderim MEMBER FRenkli)
    Q_PROPERTY(int RecStokId MEMBER FRecStok)
    Q_PROPERTY(QString RRKarekod MEMBER FKarekod)
public:
    explicit TFTestOzelRecete(QWidget *aOwner) : TFRepoInput(aOwner) {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        // The ids are copied before anything is deleted. The list belongs to the opener, and the
        // loop below must not depend on it staying unchanged while lines disappear from the sale.
        const QList<int> satirlar = FSatirlar ? *reinterpret_cast<const QList<int> *>(FSatirlar) : QList<int>();
        gOzel = {gOzel.Acilma + 1, FFaturaId, satirlar, FRenkli};
        // A zero list pointer is the coloured-drug case: nothing is deleted and the service is not
        // touched. When a list is given, faturaServicePointer has to be set as well, since it is
        // used without a check.
        if (FSatirlar) {
            auto *servis = reinterpret_cast<TFaturaService *>(FServis);
            for (int id : satirlar)
                servis->DeleteStokHareketiById(id);
            // One save after the loop, so that the removal of several lines is written together.
            servis->Save();
        }
        // This is the answer in the form result, separate from the modal result that ends the
        // window in the timer below.
        FormResult()->SetResult(1);
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); close(); });
    }

private:
    quintptr FServis = 0, FSatirlar = 0;
    int FFaturaId = 0, FHasta = 0, FRecStok = 0;
    QString FKarekod;
    bool FRenkli = true;
};

// The serial list of the selection library, stood in for: picks the packs it is told.
QList<int> gSeriler;
// The upper limit the opener asked for, kept so that a test can check how it was worked out from
// the line's quantity and the packs already on it.
int gSeriMax = 0;
// Adds the ids in gSeriler to the selection whatever the limit is: MaxSelectedCount is noted and
// not enforced here. Refusing too many packs is thus left to the sale window. The other properties
// are accepted but not recorded.
class TFTestStokSeriSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStok)
    Q_PROPERTY(int MaxSelectedCount MEMBER FMax)
    Q_PROPERTY(bool SadecePerakendedenCikanlar MEMBER FPerakende)
    Q_PROPERTY(quintptr SecilmisSerilerPointer MEMBER FSecilmis)
public:
    explicit TFTestStokSeriSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        gSeriMax = FMax;
        // gSeriler is read when the timer fires, so the test has to fill it before pressing the
        // key that opens the list. All its ids are appended in one go, unlike the product list,
        // which adds one.
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << gSeriler;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }

private:
    int FStok = 0, FMax = 0;
    bool FPerakende = false;
    quintptr FSecilmis = 0;
};

} // namespace

// "Onay" sends the sale's packs through the drug-tracking client and
// keeps the result on the serial movement.
void tst_PerakendeSatis::itsButtonNotifiesThePacks()
{
    // Points into a client that the factory's caller owns, so it may be used only while that owner
    // lives. It stays null until the factory runs, which is why the wait below tests the pointer
    // before the call list. Declared ahead of kayit, it also outlives the registration whose
    // lambda refers to it.
    TKayitliIts *its = nullptr;
    // Installed before the form is opened, so the form cannot pick up another client. The raw
    // pointer is noted first and the ownership moved out after that.
    const THookRegistration kayit = TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
        auto f = std::make_unique<TKayitliIts>();
        its = f.get();
        return std::unique_ptr<IItsIslemleriService>(std::move(f));
    });
    auto form = Ac();
    QVERIFY(form);
    // Scanning a pack is enough to save the sale, as the next check shows. The notification needs
    // that: its result is kept on a stored serial movement.
    scan(Barkod(*form), paket(kAspirin, QStringLiteral("SER2")));
    QVERIFY(form->Service().Entity()->Id() > 0);
    QAction *onay = form->findChild<QAction *>(QStringLiteral("btnItsOnay"));
    QVERIFY(onay);
    onay->trigger();
    // The confirmation question and the call may come after trigger() has returned, so the test
    // waits for the first recorded call instead of reading at once.
    QTRY_VERIFY(its && !its->Cagrilar.isEmpty());
    QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Satis")});
    QCOMPARE(its->Seriler, QStringList{QStringLiteral("SER2")});
    QVERIFY(m_record->Texts(QStringLiteral("question")).value(0).contains(QStringLiteral("İTS Onay işlemi yapılacaktır.")));
    // Recorded windows read as "title|text"; here the title is "İTS Bildirimi".
    QVERIFY(m_record->Texts(QStringLiteral("notification")).contains(QStringLiteral("İTS Bildirimi|İTS Bildirim Başarılı!")));
    QCOMPARE(d.Value(QStringLiteral("SELECT ITSBILDIRIM FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID = ? AND HAREKET_FIS_TIPI = 2"), {m_seri2})
                 .toString(),
             QStringLiteral("T"));
}

// The register on another computer: the sale goes on hold with its
// information receipt, its lines temporary.
void tst_PerakendeSatis::registerElsewherePutsTheSaleOnHold()
{
    // Registered before F2 is pressed, since putting the sale on hold opens the preview by this
    // name.
    const THookRegistration onizleme = PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
    const QString ini = Tools::GetProgramConfigPath() + QStringLiteral("OKC.ini");
    // The setting has to be in the file before Ac() opens the form: the title, the disabled
    // payment box and the button text checked below all follow from it.
    Tools::WriteIni(ini, QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer"), QStringLiteral("False"));
    auto form = Ac();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QStringLiteral("Geçici Perakende Satış"));
    QVERIFY(!form->findChild<QWidget *>(QStringLiteral("gbxOdeme"))->isEnabled());
    QCOMPARE(form->findChild<QPushButton *>(QStringLiteral("btnSaveFatura"))->text(), QStringLiteral("(F2) Beklemeye At"));
    scan(Barkod(*form), kKrem);
    // Kept now because F2 starts a new sale in the same form; afterwards the form no longer knows
    // the id of the held one.
    const int fisId = form->Service().Entity()->Id();
    gOnizleme = {};
    const int okunan = m_standin->Okunanlar().size();
    QVERIFY(pressF2(form.get()));
    // A changed id is the sign that the form has let go of the held sale. The wait is up to ten
    // seconds, as saving and the preview both come before it.
    QTRY_VERIFY_WITH_TIMEOUT(form->Service().Entity()->Id() != fisId, 10000);
    // Put back before the comparisons, because a failing QCOMPARE returns from the test at once
    // and would leave the setting behind for the tests that follow.
    Tools::WriteIni(ini, QStringLiteral("Settings"), QStringLiteral("IsConnectedThisComputer"), QStringLiteral("True"));
    QCOMPARE(gOnizleme.Acilma, 1);
    QCOMPARE(gOnizleme.Bolum, QStringLiteral("TPerakendeOkcBilgiFisi"));
    QVERIFY(gOnizleme.Yazici);
    QCOMPARE(gOnizleme.VeriSetleri.size(), 4);
    QCOMPARE(gOnizleme.VeriSetleri[0].Adi, QStringLiteral("Hareketler"));
    QCOMPARE(gOnizleme.VeriSetleri[0].Satirlar.size(), 1);
    QCOMPARE(gOnizleme.VeriSetleri[1].Adi, QStringLiteral("Üst Bilgi"));
    // The header row carries the receipt id in column 5. It must be the held sale's id, not that
    // of the new sale now in the form.
    QCOMPARE(gOnizleme.VeriSetleri[1].Satirlar.value(0).value(5).toInt(), fisId);
    // Runs the shipped design over the very data sets the window handed over, so a renamed set or
    // a moved column shows up as missing text and not just as a wrong count.
    const QString fis = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TPerakendeOkcBilgiFisi.Varsayılan"),
                                                          gOnizleme.VeriSetleri);
    for (const QString &t : {QStringLiteral("PERAKENDE SATIŞ BİLGİ FİŞİ"), QStringLiteral("KREM"), QStringLiteral("Ödenecek Tutar")})
        QVERIFY2(fis.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + fis));
    QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), int(okcBeklemede));
    // The one scanned line must be in the database and marked temporary, so both a missing line
    // and a permanent one fail here.
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND GECICI = 'T'"), {fisId})
                 .toInt(),
             1);
    QCOMPARE(m_standin->Okunanlar().size(), okunan); // nothing sent
}

// "Liste" and "Bilgi Fişi Yazdır" through the report preview.
void tst_PerakendeSatis::printouts()
{
    const THookRegistration onizleme = PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
    // The entry reads barcode=quantity|price: 2 packs at 18 each. Against the list price of 20
    // this gives 2 x 20 = 40 gross, 2 x 18 = 36 to pay and a discount of 4, the figures checked
    // below.
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=2|18").arg(kParol)});
    QVERIFY(form);
    gOnizleme = {};
    QAction *liste = form->findChild<QAction *>(QStringLiteral("btnPrint"));
    QVERIFY(liste && liste->isEnabled());
    // Yes to the heading question: the headings typed in their window.
    TDialogAnswers baslik;
    // Prepared before the action is triggered, because the heading window opens while the command
    // is running and has to be answered then. The lambda fills in both headings and presses the
    // button itself.
    baslik.expect(QStringLiteral("Başlık"), QString(), [](QWidget *aPencere) {
        aPencere->findChild<QPlainTextEdit *>(QStringLiteral("memUstBaslik"))->setPlainText(QStringLiteral("ECZANE"));
        aPencere->findChild<QPlainTextEdit *>(QStringLiteral("memAltBaslik"))->setPlainText(QStringLiteral("Geçmiş olsun"));
        QVERIFY(pressDialogButton(aPencere, QStringLiteral("Tamam")));
    });
    liste->trigger();
    QVERIFY(baslik.waitAllAnswered());
    // The count was reset above, so 1 means that the list command opened the preview exactly once.
    QTRY_COMPARE(gOnizleme.Acilma, 1);
    // The order of the data sets is part of the check: totals at 0, headings at 1, sale lines at
    // 2. value() gives an empty set for a missing index, so a short list fails the comparison and
    // does not crash.
    QCOMPARE(gOnizleme.VeriSetleri.value(1).Adi, QStringLiteral("Basliklar"));
    QCOMPARE(gOnizleme.VeriSetleri.value(1).Satirlar.value(0),
             (QVariantList{QStringLiteral("ECZANE"), QStringLiteral("Geçmiş olsun")}));
    QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFPerakendeSatis"));
    QCOMPARE(gOnizleme.VeriSetleri.value(0).Adi, QStringLiteral("Fis Toplami"));
    // In the totals row column 3 is the gross amount and column 2 the discount.
    QCOMPARE(gOnizleme.VeriSetleri.value(0).Satirlar.value(0).value(3).toDouble(), 40.0); // 2 x 20
    QCOMPARE(gOnizleme.VeriSetleri.value(0).Satirlar.value(0).value(2).toDouble(), 4.0);
    QCOMPARE(gOnizleme.VeriSetleri.value(2).Adi, QStringLiteral("Satis Hareketleri"));
    // The shipped slip over what the window handed over: headings, the line under its receipt, the totals.
    QString metin = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFPerakendeSatis.Varsayılan"),
                                                      gOnizleme.VeriSetleri);
    // The printed amounts use a decimal comma. 36,00 is 40,00 less the 4,00 discount, so the slip
    // has to show the gross amount, the discount and the net.
    for (const QString &t : {QStringLiteral("ECZANE"), QStringLiteral("PAROL 2 x 20,00 İsk. 4,00"), QStringLiteral("36,00"),
                             QStringLiteral("40,00 ₺"), QStringLiteral("Geçmiş olsun")})
        QVERIFY2(metin.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + metin));
    QAction *bilgi = form->findChild<QAction *>(QStringLiteral("btnBilgiFisi"));
    QVERIFY(bilgi && bilgi->isEnabled());
    bilgi->trigger();
    // gOnizleme was not reset after the first printout, so the second opening brings the count to
    // 2. The data sets now belong to this one.
    QTRY_COMPARE(gOnizleme.Acilma, 2);
    QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFPerakendeSatisBilgiFisi"));
    QCOMPARE(gOnizleme.VeriSetleri.value(1).Adi, QStringLiteral("Fiş Bilgileri"));
    metin = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFPerakendeSatisBilgiFisi.Varsayılan"),
                                               gOnizleme.VeriSetleri);
    for (const QString &t : {QStringLiteral("BİLGİ FİŞİ"), QStringLiteral("PAROL"), QStringLiteral("Tahsil Edilecek")})
        QVERIFY2(metin.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + metin));
}

// A green-prescription drug is not sold over the counter: the question
// offers the private prescription and the sale keeps no line.
void tst_PerakendeSatis::colouredPrescriptionDrugIsNotAdded()
{
    const QString barkod = QStringLiteral("8690000000042");
    // The product's prescription type is what makes it a green-prescription drug; the sale has
    // nothing else to tell it by in this test.
    d.Urun(barkod, QStringLiteral("YEŞİL İLAÇ"), 0, {{"RECETE_TIPI", int(rtYesilReceteKapsaminda)}});
    // The retail windows bring the private prescription; stood in for here.
    const THookRegistration pencere = PencereKaydet<TFTestOzelRecete>(QStringLiteral("TFOzelRecete"));
    // The count is compared with its earlier value instead of being reset, so the test does not
    // depend on whether the dialog was opened before.
    const int acilma = gOzel.Acilma;
    auto form = Ac();
    QVERIFY(form);
    scan(Barkod(*form), barkod);
    QTRY_COMPARE(gOzel.Acilma, acilma + 1);
    QVERIFY(gOzel.Renkli);
    QCOMPARE(form->Satirlar()->rowCount(), 0);
    QVERIFY(m_record->Texts(QStringLiteral("question"))
                .contains(QStringLiteral("Onay|YEŞİL İLAÇ Yeşil Reçete kapsamındadır. Yeşil Reçete ile verilmesi "
                                         "gerekir!")));
    // An id of 0 means the sale was not saved: refusing the drug must not leave an empty receipt
    // in the database either.
    QCOMPARE(form->Service().Entity()->Id(), 0);
}

void tst_PerakendeSatis::productFromTheList()
{
    const THookRegistration liste = PencereKaydet<TFTestStokSec>(QStringLiteral("TFStokSec"));
    gSecilen = m_parol;
    auto form = Ac();
    QVERIFY(form);
    QTest::mouseClick(form->findChild<QPushButton *>(QStringLiteral("btnUrunSec")), Qt::LeftButton);
    QTRY_COMPARE(form->Satirlar()->rowCount(), 1);
    QCOMPARE(form->Satirlar()->Value(0, fStokId).toInt(), m_parol);
    // Without a discount the discounted price equals the product's price of 20.
    QCOMPARE(form->Satirlar()->Value(0, fIndirimliFiyat).toDouble(), 20.0);
}

// Drives the reader with the keyboard alone, through two kinds of failure: text that is not a
// number, and a number that matches no sale. The two leave the box in different states, which is
// checked after each.
void tst_PerakendeSatis::qrReader()
{
    auto okuyucu = std::make_unique<TFOkcQrCodeReader>();
    QVERIFY(showActive(okuyucu.get()));
    auto *kutu = okuyucu->findChild<QLineEdit *>(QStringLiteral("edtQrCode"));
    kutu->setFocus();
    // Typed key by key, not with setText, so that the box's keyboard filter takes part.
    QTest::keyClicks(kutu, QStringLiteral("abc"));
    QTest::keyClick(kutu, Qt::Key_Return);
    QCOMPARE(m_record->Texts(QStringLiteral("message")),
             QStringList{QStringLiteral("QRCode dönüştürme hatası|Okutulan değer integer olmalıdır.")});
    QCOMPARE(kutu->text(), QStringLiteral("ABC")); // the Turkish keyboard filter
    // A well-formed number gets past the conversion and fails at the lookup. The text of the first
    // attempt has to be replaced, as the conversion error leaves it in the box.
    retypeText(kutu, QStringLiteral("999999"));
    QTest::keyClick(kutu, Qt::Key_Return);
    QCOMPARE(m_record->Texts(QStringLiteral("message")).last(), QStringLiteral("Hata|Satış bulunamadı"));
    // After a sale that was not found the box is emptied, ready for the next reading.
    QVERIFY(kutu->text().isEmpty());
}

// Relies on sales stored by earlier tests and makes none itself. At least three have to be in the
// list, so it cannot be run alone on an empty database.
void tst_PerakendeSatis::saleListShowsTheDay()
{
    // SelectionMode is passed as a name and value pair when the form is set up, not set
    // afterwards.
    auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
    QVERIFY(showActive(liste.get()));
    QTRY_VERIFY(liste->BrowseGridModel()->rowCount() >= 3);
    TGridModel *m = liste->BrowseGridModel();
    QCOMPARE(m->Column(3).Caption, QStringLiteral("Hesap Ünvanı"));
    // The newest is focused, with its lines below.
    QCOMPARE(liste->BrowseGrid()->currentIndex().row(), m->rowCount() - 1);
    QVERIFY(liste->Satirlar()->rowCount() >= 1);
}

// The list's printouts of the marked sales, and a printed sale that
// cannot be deleted.
void tst_PerakendeSatis::saleListPrintsAndRefuses()
{
    const THookRegistration onizleme = PencereKaydet<TFTestRaporOnizleme>(QStringLiteral("TFRaporOnizleme"));
    auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
    QVERIFY(showActive(liste.get()));
    TGridModel *m = liste->BrowseGridModel();
    QTRY_VERIFY(m->rowCount() >= 3);
    // Earlier messages are removed because the next check compares the complete list, not just its
    // last entry.
    m_record->Entries.clear();
    gOnizleme = {};
    // With no row marked the command must warn and stop. The later count of 1 also proves this,
    // since a preview opened here would make it 2.
    liste->findChild<QAction *>(QStringLiteral("btnKupurYazdir"))->trigger();
    QCOMPARE(m_record->Texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Uyarı|Space tuşu ile satır seçmelisiniz.!")});
    // The row is searched by content, because its position depends on how many sales the earlier
    // tests made. Column 10 holds the printed state and column 4 the amount; the loop stops at the
    // first match, and -1 means there was none.
    int basili = -1;
    for (int r = 0; r < m->rowCount() && basili < 0; ++r)
        if (m->Value(r, 10).toString() == QStringLiteral("Yazdırıldı") && m->Value(r, 4).toDouble() == 65.0)
            basili = r; // the first test's sale, with its pack
    QVERIFY(basili >= 0);
    // The printouts work on marked rows, not on the focused one.
    m->SetMarked(basili, true);
    liste->findChild<QAction *>(QStringLiteral("btnListe"))->trigger();
    QTRY_COMPARE(gOnizleme.Acilma, 1);
    QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFPerakendeSatis"));
    // One marked sale gives one row of totals.
    QCOMPARE(gOnizleme.VeriSetleri.value(0).Satirlar.size(), 1);
    liste->findChild<QAction *>(QStringLiteral("btnKupurYazdir"))->trigger();
    QTRY_COMPARE(gOnizleme.Acilma, 2);
    QCOMPARE(gOnizleme.VeriSetleri.value(1).Adi, QStringLiteral("Seri Hareketleri"));
    QCOMPARE(gOnizleme.VeriSetleri.value(1).Satirlar.size(), 1); // the ASPİRİN pack
    // The shipped coupon: the line with its own pack under it.
    const QString kupur = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFPerakendeSatis.Kupur"),
                                                            gOnizleme.VeriSetleri);
    // The expiry date is printed as day.month.year. The serial is checked by its beginning, SER.
    for (const QString &t : {QStringLiteral("Küpür Listesi"), QStringLiteral("ASPİRİN"), QStringLiteral("Seri No : SER"),
                             QStringLiteral("Parti No : LOT1"), QStringLiteral("Miad : 30.06.2030")})
        QVERIFY2(kupur.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + kupur));

    const int sayi = m->rowCount();
    // Deleting goes by the focused row, so the marked sale is focused here as well.
    liste->BrowseGrid()->setCurrentIndex(m->index(basili, 1));
    m_record->Entries.clear();
    liste->PressDelete();
    // The messages are joined because the refusal need not be the first or only one recorded.
    QVERIFY(m_record->Texts(QStringLiteral("message")).join(u'\n').contains(QStringLiteral("Yazdırılmış fiş silinemez")));
    // The count taken before the attempt must be unchanged: the message alone would not prove that
    // the row stayed.
    QCOMPARE(m->rowCount(), sayi);
}

// "Yeni" on the serial bar picks packs from stock onto the focused line.
void tst_PerakendeSatis::serialsPickedFromStock()
{
    const THookRegistration secici = PencereKaydet<TFTestStokSeriSec>(QStringLiteral("TFStokSeriSec"));
    auto form = Ac();
    QVERIFY(form);
    const int paket = YeniPaket(QStringLiteral("SER3"));
    scan(Barkod(*form), kAspirin); // no pack: asks nothing while the warning is off
    QCOMPARE(form->Satirlar()->rowCount(), 1);
    // The service finds a line's packs by this transient id, not by the row number or the database
    // id.
    const QString tid = form->Satirlar()->Value(0, fTransientId).toString();
    QCOMPARE(form->Service().GetSeriMiadHareketleri(tid).size(), 0u);
    gSeriler = {paket};
    // Insert has to reach the serial grid, since the key is tied to that grid's own bar.
    form->SeriGrid()->setFocus();
    QTest::keyClick(form->SeriGrid(), Qt::Key_Insert); // Ins is the serial bar's "Yeni"
    QTRY_COMPARE(form->Service().GetSeriMiadHareketleri(tid).size(), 1u);
    // A quantity of 1 with no pack yet leaves room for one, and that is the limit the list must be
    // given.
    QCOMPARE(gSeriMax, 1);
    QCOMPARE(form->Service().GetSeriMiadHareketleri(tid).front()->SeriNo, QStringLiteral("SER3"));
    QTRY_COMPARE(form->SeriHareketleri()->rowCount(), 1);
    // A second pack does not fit a quantity of 1.
    TDialogAnswers dialogs;
    // Expected before the trigger, as the refusal opens while the command runs.
    dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!"));
    form->Button(QStringLiteral("btnSeriNew"))->trigger();
    QVERIFY(dialogs.waitAllAnswered());
    const int fisId = form->Service().Entity()->Id();
    // Counts the packs of this receipt in the database: the first was saved and the refused second
    // attempt added nothing.
    QTRY_COMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET h ON h.ID = "
                                        "m.STOK_HAREKET_ID WHERE h.STOK_FIS_ID = ?"),
                         {fisId})
                     .toInt(),
                 1);

}

// "Şahıs Faturası" hands the sale's lines to the personal invoice by
// class name, and stays off while that window is not there.
// A new line asks for its product's suggestions; an answer makes
// "Ürün Öneri" blink and opens the window, whose choice joins the sale;
// without the request (no service) the button stays disabled.
void tst_PerakendeSatis::suggestionsOfANewLine()
{
    {
        // The form lives in its own block so that it is gone before the request is installed
        // below; it shows the button as it is without a service.
        auto form = Ac();
        QVERIFY(form);
        QVERIFY(!form->Button(QStringLiteral("btnVademecumOneri"))->isEnabled());
    }
    QStringList sorulan;
    // The hook gets the product's drug-information id, its barcode and a callback for the answer.
    // It notes each request and answers only for PAROL, so the line added by the suggestion cannot
    // open the window again.
    const THookRegistration istek = UrunOneri::Istek.Install(
        [&sorulan](int aVademecumId, const QString &aBarkod, UrunOneri::TCevapla aCevapla) {
            // Written as id/barcode; PAROL is asked with id 0, giving "0/" followed by its
            // barcode.
            sorulan << QStringLiteral("%1/%2").arg(aVademecumId).arg(aBarkod);
            if (aBarkod != kParol)
                return;
            UrunOneri::TCevap c;
            UrunOneri::TOneri o;
            o.StokId = 9;
            o.UrunAdi = QStringLiteral("KREM");
            o.Barkod = kKrem;
            c.Oneriler << o;
            // Answers later, from the event loop, as a real service would. The callback and the
            // answer are captured by value because both locals are gone by the time it runs.
            QTimer::singleShot(0, qApp, [aCevapla, c] { aCevapla(c); });
        });
    const THookRegistration pencere = PencereKaydet<TFTestStokOneri>(QStringLiteral("TFVademecumStokOneri"));
    gOneri = {};
    // Has to be set before the sale is opened, as the window opens and answers without further
    // action from the test.
    gOneriSecimi = m_krem;
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=1").arg(kParol)});
    QVERIFY(form);
    QVERIFY(form->Button(QStringLiteral("btnVademecumOneri"))->isEnabled());
    QTRY_COMPARE(gOneri.Acilma, 1);
    QCOMPARE(gOneri.Oneri, 1);
    QVERIFY(sorulan.contains(QStringLiteral("0/%1").arg(kParol)));
    // The line from the barcode list is row 0, so the chosen product must arrive as row 1.
    QTRY_COMPARE(form->Satirlar()->rowCount(), 2);
    QCOMPARE(form->Satirlar()->Value(1, fStokId).toInt(), m_krem);
    QCOMPARE(sorulan.size(), 2); // the chosen product's line asks too
    // The second request got no answer, so the window must not have opened again.
    QCOMPARE(gOneri.Acilma, 1);
}

// With the drug-information service unset its buttons are off, and the
// pointer resting on one names the setting that turns them on; a button
// whose window is there keeps its own tip.
void tst_PerakendeSatis::drugInformationButtonsSayWhyTheyAreOff()
{
    // The expected text is taken from the same function the program uses, and checked once for the
    // setting's name so that an empty reason cannot pass.
    const QString neden = IlacBilgisi::KapaliNedeni();
    QVERIFY(neden.contains(QStringLiteral("VademecumApiAdresi")));
    {
        auto form = Ac();
        QVERIFY(form);
        for (const char *ad : {"btnVdSut", "btnVdEnd", "btnVdUyari", "btnVdDoz", "btnVdEsdeger", "btnVdEtkilesim"}) {
            auto *b = form->findChild<QPushButton *>(QString::fromLatin1(ad));
            QVERIFY2(b, ad);
            QVERIFY2(!b->isEnabled(), ad);
            QTest::mouseMove(b);
            const QPoint orta = b->rect().center();
            // The tip event is built and sent directly to the button instead of waiting for the
            // hover delay. It needs the same point twice, in the button's coordinates and in the
            // screen's.
            QHelpEvent ipucu(QEvent::ToolTip, orta, b->mapToGlobal(orta));
            QApplication::sendEvent(b, &ipucu);
            QTRY_COMPARE_WITH_TIMEOUT(QToolTip::text(), neden, 2000);
            // The next button is expected to show the same text, so the old tip is dismissed
            // before moving on.
            QToolTip::hideText();
        }
        // These are actions of the bar, not widgets, so the tip can be read from the action
        // without a pointer event.
        for (const char *ad : {"btnVademecumEtkilesim", "btnVademecumOneri", "btnTarifEtiketi"}) {
            QAction *a = form->Button(QString::fromLatin1(ad));
            QVERIFY2(a && !a->isEnabled(), ad);
            QCOMPARE(a->toolTip(), neden);
        }
    }
    const THookRegistration pencere = PencereKaydet<TFTestStokOneri>(QStringLiteral("TFVademecumEtkilesim"));
    auto form = Ac();
    QVERIFY(form);
    QVERIFY(form->Button(QStringLiteral("btnVademecumEtkilesim"))->isEnabled());
    QVERIFY(form->Button(QStringLiteral("btnVademecumEtkilesim"))->toolTip() != neden);
    // The same window is reachable from two places, and both the bar's action and this button have
    // to come on.
    auto *etkilesim = form->findChild<QPushButton *>(QStringLiteral("btnVdEtkilesim"));
    QVERIFY(etkilesim->isEnabled());
    QVERIFY(etkilesim->toolTip().isEmpty());
}

void tst_PerakendeSatis::personalInvoiceFromTheSale()
{
    {
        auto form = Ac();
        QVERIFY(form);
        QVERIFY(!form->Button(QStringLiteral("btnSahFat"))->isEnabled());
    }
    const THookRegistration pencere = PencereKaydet<TFTestResmiFatura>(QStringLiteral("TFResmiFatura"));
    // Entries are separated by commas and need no price: 2 of PAROL and 1 of KREM make two lines.
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=2,%2=1").arg(kParol, kKrem)});
    QVERIFY(form);
    QVERIFY(form->Button(QStringLiteral("btnSahFat"))->isEnabled());
    gSahis = {};
    form->Button(QStringLiteral("btnSahFat"))->trigger();
    QTRY_COMPARE(gSahis.Acilma, 1);
    QCOMPARE(gSahis.FisTipi, int(sftPerakendeSatis));
    // A sale without a chosen account is passed on as -1, not as the retail account's id.
    QCOMPARE(gSahis.CariId, -1);
    QCOMPARE(gSahis.Satirlar.size(), 2);
    // Each line travels as a map of named values, so the keys "Aciklama" and "Miktar" are part of
    // what the two windows agree on.
    QCOMPARE(gSahis.Satirlar.value(0).toMap().value(QStringLiteral("Aciklama")).toString(), QStringLiteral("PAROL"));
    QCOMPARE(gSahis.Satirlar.value(0).toMap().value(QStringLiteral("Miktar")).toDouble(), 2.0);
}

// "Özel Reçeteye Gönder" hands the marked lines to the private
// prescription; a sale it takes every line of goes, and a new one starts.
void tst_PerakendeSatis::privatePrescriptionTakesTheLines()
{
    const THookRegistration pencere = PencereKaydet<TFTestOzelRecete>(QStringLiteral("TFOzelRecete"));
    // The rights are set before the form is opened. Those for prescription sales are needed beside
    // the retail ones for this command.
    fixture::SetRights(fixture::SectionRights({QStringLiteral("satışlar.perakendesatışlar"),
                                               QStringLiteral("satışlar.perakendesatışlar.günceltarih"),
                                               QStringLiteral("satışlar.reçetelisatışlar"),
                                               QStringLiteral("satışlar.reçetelisatışlar.günceltarih")}));
    auto form = Ac({QStringLiteral("BarkodList"), QStringLiteral("%1=1,%2=1").arg(kParol, kKrem)});
    QVERIFY(form);
    QVERIFY(form->Button(QStringLiteral("btnOzelReceteyeGonder"))->isEnabled());
    // Noted before the command, since the form will have moved on to a new sale when the checks
    // run.
    const int fisId = form->Service().Entity()->Id();
    QVERIFY(fisId > 0);
    form->Satirlar()->SetMarked(0, true);
    form->Satirlar()->SetMarked(1, true);
    gOzel = {};
    form->Button(QStringLiteral("btnOzelReceteyeGonder"))->trigger();
    QTRY_COMPARE(gOzel.Acilma, 1);
    QVERIFY(m_record->Texts(QStringLiteral("question"))
                .contains(QStringLiteral("Onay|Seçili ürünler ve özel reçeteye aktarılacaktır.\r\nDevam etmek istiyor "
                                         "musunuz?")));
    QCOMPARE(gOzel.FaturaId, fisId);
    QCOMPARE(gOzel.Satirlar.size(), 2);
    QTRY_COMPARE(form->Service().Entity()->Id(), 0);
    QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {fisId}).toInt(), 0);
    QCOMPARE(form->Satirlar()->rowCount(), 0);
    // Back to the retail rights alone, so the tests that follow do not run with the prescription
    // rights.
    fixture::SetRights(fixture::SectionRights(
        {QStringLiteral("satışlar.perakendesatışlar"), QStringLiteral("satışlar.perakendesatışlar.günceltarih")}));
}

// "RR Hasta İlaç Sorgula": enabled while the channels' query is installed;
// without the ITS account it warns and asks nothing; with a patient on
// the sale it takes the patient's number without asking for one.
void tst_PerakendeSatis::colouredPrescriptionQuery()
{
    QStringList sorgulanan;
    // The hook only notes the patient's number, so an empty list proves that no query was made.
    const THookRegistration kanca =
        TFPerakendeSatis::RenkliReceteSorgusu.Install([&](QWidget *, const QString &aTc) { sorgulanan << aTc; });
    auto h = std::make_unique<THasta>();
    h->SetKod(QStringLiteral("H-RR"));
    h->SetAdi(QStringLiteral("RENKLİ"));
    h->SetSoyadi(QStringLiteral("HASTA"));
    h->SetTcKimlikNo(QStringLiteral("12345678950"));
    const int hasta = m_setup->Save(std::move(h)).Id();
    TEczaneParametreleri *e = TAppManager::GetInstance().EczaneParametreleri();
    const QString kullanici = e->UserName, sifre = e->Password;
    // The parameters are shared by the whole program. The guard puts them back however the test
    // ends, including the early return of a failing check.
    const auto geri = qScopeGuard([&] {
        e->UserName = kullanici;
        e->Password = sifre;
    });
    // Cleared before the form is opened, to take the path without an account first.
    e->UserName.clear();
    // The patient's id is given as the sale's initial account, and that is where the query takes
    // the number from.
    auto form = Ac({QStringLiteral("InitialCariId"), hasta});
    QVERIFY(form);
    auto *b = form->findChild<QToolButton *>(QStringLiteral("btnRRHastaIlacSorgula"));
    QVERIFY(b && b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton);
    QVERIFY(m_record->Texts(QStringLiteral("message")).last().startsWith(QStringLiteral("Uyarı|Renkli Reçete Sorgulaması")));
    QVERIFY(sorgulanan.isEmpty());
    // The account is filled in while the form is open, and the same button is pressed again: it
    // must look at the account on each click, not just when the form opens.
    e->UserName = QStringLiteral("its-kullanici");
    e->Password = QStringLiteral("its-sifre");
    QTest::mouseClick(b, Qt::LeftButton);
    QTRY_COMPARE(sorgulanan, QStringList{QStringLiteral("12345678950")});
    // No question means that the number came from the patient on the sale and was not asked for.
    QVERIFY(m_record->Texts(QStringLiteral("question")).isEmpty());
}

// The data-matrix texts of the marked lines go to the program's file.
void tst_PerakendeSatis::dataMatrixFile()
{
    auto form = Ac();
    QVERIFY(form);
    // Puts SER4 in stock before it is scanned.
    YeniPaket(QStringLiteral("SER4"));
    scan(Barkod(*form), paket(kAspirin, QStringLiteral("SER4")));
    // A file left by an earlier run could already hold the text, so it is removed first.
    QFile::remove(KareBarkodDosyasi());
    // The file is made from marked lines, so the single line has to be marked.
    form->Satirlar()->SetMarked(0, true);
    form->SeriBilgileriniDosyayaKaydet();
    QFile f(KareBarkodDosyasi());
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The file is read as UTF-8.
    const QString metin = QString::fromUtf8(f.readAll());
    QVERIFY2(metin.contains(QStringLiteral("SER4")), qPrintable(metin));
    QVERIFY(m_record->Texts(QStringLiteral("message")).value(0).startsWith(QStringLiteral("Bilgi|Serileriniz başarıyla ")));

}

// The list's personal invoice of the marked sales, the serial rows of
// the focused line with their data-matrix copy, the context values of
// the pop-ups and the product search.
void tst_PerakendeSatis::saleListCommands()
{
    auto liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
    QVERIFY(showActive(liste.get()));
    TGridModel *m = liste->BrowseGridModel();
    QTRY_VERIFY(m->rowCount() >= 3);
    // Still off, because no invoice window is registered at this point; the last part of the test
    // registers one.
    QVERIFY(!liste->findChild<QAction *>(QStringLiteral("btnSahisFaturasi"))->isEnabled());
    int basili = -1;
    for (int r = 0; r < m->rowCount() && basili < 0; ++r)
        if (m->Value(r, 10).toString() == QStringLiteral("Yazdırıldı") && m->Value(r, 4).toDouble() == 65.0)
            basili = r; // the first test's sale: three lines, one pack
    QVERIFY(basili >= 0);
    // Focusing the sale loads its lines, and the wait below is for those.
    liste->BrowseGrid()->setCurrentIndex(m->index(basili, 1));
    QTRY_COMPARE(liste->Satirlar()->rowCount(), 3);
    QCOMPARE(liste->CariContextYaz(), m_perakende);
    // The call above also publishes the account's group as text in the shared context, where the
    // pop-ups read it.
    QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveCariGrup")), QStringLiteral("2"));
    // The product context follows the focused line, so the ASPİRİN line is focused before
    // publishing.
    liste->DetailGrid()->setCurrentIndex(liste->Satirlar()->index(0, 0));
    QVERIFY(liste->PublishContext());
    QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(m_aspirin));
    QTRY_COMPARE(liste->SeriSatirlari()->rowCount(), 1);
    liste->SeriGrid()->setCurrentIndex(liste->SeriSatirlari()->index(0, 1));
    // Emptied first, so that the text compared below can only come from this copy.
    QGuiApplication::clipboard()->clear();
    liste->KarekodKopyala();
    // The expected text is built with the program's own function from the pack's barcode, serial,
    // lot and expiry of 30 June 2030, so this checks which values are copied and not the format
    // itself.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             Tools::KarekodOlustur(kAspirin, QStringLiteral("SER1"), QStringLiteral("LOT1"),
                                   Tools::DateToStrKarekodFormat(QDate(2030, 6, 30)), QStringLiteral("-")));

    // By product: only the sales with KREM.
    auto *cins = liste->findChild<QComboBox *>(QStringLiteral("cbxSearch"));
    QCOMPARE(cins->itemText(0), QStringLiteral("Ürün Adına Göre"));
    QVERIFY(liste->findChild<QWidget *>(QStringLiteral("sbeStok"))->isVisible());
    liste->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeStok"))->ShowItemId(m_krem);
    QTest::mouseClick(liste->findChild<QPushButton *>(QStringLiteral("btnSearch")), Qt::LeftButton);
    QTRY_VERIFY(m->rowCount() >= 1);
    // The expected count comes from the database. DISTINCT is needed because a sale with two KREM
    // lines is still one row in the list.
    const int kremli = d.Value(QStringLiteral("SELECT count(DISTINCT f.ID) FROM STOK_FIS f JOIN STOK_HAREKET h ON "
                                              "h.STOK_FIS_ID = f.ID WHERE f.FIS_TIPI = 2 AND h.STOK_ID = ? AND "
                                              "f.TARIH >= current_date"),
                               {m_krem})
                           .toInt();
    QCOMPARE(m->rowCount(), kremli);
    cins->setCurrentIndex(1);
    QVERIFY(liste->findChild<QLineEdit *>(QStringLiteral("edtKarekod"))->isVisible());
    QCOMPARE(m->rowCount(), kremli); // changing the kind does not reload

    // Personal invoice of two marked sales: all their lines, no account.
    const THookRegistration pencere = PencereKaydet<TFTestResmiFatura>(QStringLiteral("TFResmiFatura"));
    // The first list was made before the invoice window was registered, so a new one is opened to
    // have its button worked out again.
    liste->close();
    liste = TFRepoForm::CreateAndSetupForm<TFPerakendeSatisSec>(nullptr, {QStringLiteral("SelectionMode"), true});
    QVERIFY(showActive(liste.get()));
    // The model belongs to the list that was just replaced, so the pointer has to be taken again
    // from the new one.
    m = liste->BrowseGridModel();
    QTRY_VERIFY(m->rowCount() >= 3);
    // "#" is the first column seen: the row's place, counted below.
    QCOMPARE(m->Column(13).Caption, QStringLiteral("#"));
    // Column 13 in the model is moved to the front of the view; code that reads values still uses
    // 13.
    QCOMPARE(liste->BrowseGrid()->horizontalHeader()->visualIndex(13), 0);
    QCOMPARE(m->Value(0, 13).toInt(), 1);
    // Mark all and clear all are tried in turn, which also leaves no row marked for the warning
    // below.
    liste->findChild<QAction *>(QStringLiteral("btnSelectAll"))->trigger();
    QCOMPARE(m->MarkCount(), m->rowCount());
    liste->findChild<QAction *>(QStringLiteral("btnClearAll"))->trigger();
    QCOMPARE(m->MarkCount(), 0);
    QAction *sahis = liste->findChild<QAction *>(QStringLiteral("btnSahisFaturasi"));
    QVERIFY(sahis->isEnabled());
    m_record->Entries.clear();
    sahis->trigger();
    QCOMPARE(m_record->Texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Uyarı|Space tuşu ile satır seçmelisiniz.!")});
    int satirSayisi = 0;
    for (int r : {0, 1}) {
        // The lines of both sales are counted in the database while marking them, with the receipt
        // id from column 0. Sales of 3 lines and 1 line, for instance, would have to give an
        // invoice of 4.
        m->SetMarked(r, true);
        satirSayisi += d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"),
                               {m->Value(r, 0).toInt()})
                           .toInt();
    }
    gSahis = {};
    sahis->trigger();
    QTRY_COMPARE(gSahis.Acilma, 1);
    QCOMPARE(gSahis.Satirlar.size(), satirSayisi);
    // Sales gathered from the list carry no account either, so the invoice opens with -1 as it
    // does from a single sale.
    QCOMPARE(gSahis.CariId, -1);
    QCOMPARE(gSahis.FisTipi, int(sftPerakendeSatis));
}

#include "perakendesatis_pencereler.moc"
