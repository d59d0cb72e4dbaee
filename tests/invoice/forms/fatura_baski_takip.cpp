// The invoice form's printing and tracking cases: the purchase printed to
// PDF, the printed return's footer against figures worked out by hand, the
// drug-tracking notices of a purchase and a return, the device-tracking
// receipt and lot entry, the return's serials picked and printed, and the
// e-document cancellation.

#include "tests/invoice/forms/tst_fatura.h"

#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/PdfMetni.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/GonderilenTasarim.h"
#include "tests/report/forms/OnizlemeTestSupport.h"

#include "common/Hook.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "db/RaporTasarimService.h"
#include "db/SeriBilgileriRaporu.h"
#include "report/forms/RaporPencereleri.h"
#include "stock/StokFisService.h"
#include "stock/TakipIstemcileri.h"
#include "ui/FRepoForm.h"
#include "ui/FRepoSecim.h"
#include "ui/Norvik_InputControlManager.h"

#include <QAction>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QToolBar>

namespace {

// Drug tracking that marks every pack it is sent as notified (or not, on a cancel).
class SahteIts : public kalmora::test::TBosItsIstemcisi {
public:
    // The calls in order, under the short names the overrides pass to yanitla. A test reads the
    // list through the raw pointer its factory keeps.
    QStringList Cagrilar;
    // The overrides differ in the name they record and share yanitla for the answer, so a test can
    // tell which kind of notice the form chose.
    void Alis_ITSOnay(TITSIslemleriDto &d) override { yanitla(QStringLiteral("Alis"), d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { yanitla(QStringLiteral("AlisIade"), d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { yanitla(QStringLiteral("Satis"), d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { yanitla(QStringLiteral("SatisIptal"), d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { yanitla(QStringLiteral("DevirSatis"), d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { yanitla(QStringLiteral("DevirIptal"), d); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { yanitla(QStringLiteral("Deak"), d); }

private:
    // Records the call, then answers in place: the packs are reached through the pointers in
    // d.SeriItems, so the caller sees the new flags in the same objects it sent.
    void yanitla(const QString &ad, TITSIslemleriDto &d)
    {
        Cagrilar << ad;
        for (auto &i : d.SeriItems) {
            // Toggled, not set, so one answer serves both directions. Two packs with the flag
            // false become true on the notice, and the same two go back to false on the cancel.
            i->ItsBildirim = !i->ItsBildirim;
            i->Cevaplandi = true;
        }
    }
};

// Device tracking that refuses every receipt with the code RedKodu and
// accepts a receipt against a giving notification.
class SahteUts : public kalmora::test::TBosUtsIstemcisi {
public:
    // Filled in by the test's factory before the client is handed over. It comes back as the
    // message code of each refused receipt.
    QString RedKodu;
    // Receipts made against a giving notification, kept as "id/count", for example "V-7/1" for one
    // unit against V-7.
    QStringList VermeyeKarsi;
    // Builds an answer with exactly one message, so a reader may take MSJList.front() without a
    // size check. aSnc is the id of the notification and stays empty on a refusal. The caller owns
    // the result.
    static TResult sonuc(const QString &aSnc, TUtsMesajTipi aTip, const QString &aKod, const QString &aMetin)
    {
        auto r = std::make_unique<THareketBildirimResultDto>();
        r->SNC = aSnc;
        r->MSJList.push_back(std::make_unique<TMSJ>(aMetin, aKod, aTip, QStringList{}));
        return r;
    }
    TResult AlmaBildirByUrunNumarasi(const QString &, const QString &, const QString &, int, const QString &) override
    {
        // Answers the same as the receipt by unique identity below, so the test's outcome does not
        // depend on which of the two ways the form chooses for the unit.
        return sonuc({}, mtUtsHata, RedKodu, QStringLiteral("Alma reddedildi"));
    }
    TResult AlmaBildirByEssizKimlik(const QString &, int, const QString &) override
    {
        return sonuc({}, mtUtsHata, RedKodu, QStringLiteral("Alma reddedildi"));
    }
    TResult AlmaBildirByVermeBildirimId(const QString &aId, int aAdet, const QString &) override
    {
        // Noted before answering, so the test can check both the picked id and the number of units
        // sent.
        VermeyeKarsi << QStringLiteral("%1/%2").arg(aId).arg(aAdet);
        // The id "ALMA-1" is the value the receipt test later expects in UTSBILDIRIM_ID of the
        // stored movement.
        return sonuc(QStringLiteral("ALMA-1"), mtUtsBilgi, QStringLiteral("UTS-B1"), QStringLiteral("Alındı"));
    }
    TResult AlmakIstemiyorum(const QString &aId) override
    {
        // Echoes the id in the text as well, so the notification on the screen shows which id the
        // form sent.
        return sonuc(aId, mtUtsUyari, QStringLiteral("UTS-U1"), QStringLiteral("Reddedildi ") + aId);
    }
};

// The report preview: what it was handed.
struct TOnizlemeKaydi {
    QString Bolum, Tasarim;
    QList<TRaporVeriSeti> VeriSetleri;
};
// Lives outside the window because the form creates and closes the preview itself. A test empties
// it before printing and then waits for it to fill.
TOnizlemeKaydi g_onizleme;

class TFSahteOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    using TFRepoForm::TFRepoForm;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The data sets are copied because the pointer leads to the opener's own list, which the
        // record must outlive. DatasetsPointer has to be set before the window is shown, as it is
        // dereferenced here.
        g_onizleme = {FBolum, FTasarim, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri)};
        // Queued so that the window closes from the event loop after this handler has returned,
        // not in the middle of being shown.
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    QString FBolum, FTasarim;
    quintptr FVeri = 0;
};

// The serial picker: picks the rows of g_secilecek (none: cancelled) and
// keeps what it was opened with.
QList<int> g_secilecek;
// Kept as "product id/most that may be picked/number already picked". The last part is -1 when no
// list was passed, which differs from 0 for an empty list.
QString g_seciciAcilisi;

// Stands in for the picker and returns the ids as if the user had ticked them. The selection goes
// into SelectionResult() and the outcome into the modal result, and both have to agree.
class TFSahteSeriSec : public TFRepoSecim {
    Q_OBJECT
    Q_PROPERTY(int StokID MEMBER FStokID)
    Q_PROPERTY(int MaxSelectedCount MEMBER FMax)
    Q_PROPERTY(quintptr SecilmisSerilerPointer MEMBER FSecilmis)
public:
    using TFRepoSecim::TFRepoSecim;
    // Empty, so opening the window reads no rows. The ids to pick come from the test.
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        g_seciciAcilisi = QStringLiteral("%1/%2/%3").arg(FStokID).arg(FMax)
                              .arg(FSecilmis ? reinterpret_cast<const QList<int> *>(FSecilmis)->size() : -1);
        // With nothing to pick, the selection result is left untouched, as after a cancel.
        if (!g_secilecek.isEmpty()) {
            SelectionResult()->SelectedItems() = g_secilecek;
            SelectionResult()->SetResult(1);
        }
        // The lambda reads g_secilecek when it runs, not when it is queued, so a test must not
        // change the list while the window is still open.
        QMetaObject::invokeMethod(this, [this] { SetModalResult(g_secilecek.isEmpty() ? 2 : 1); }, Qt::QueuedConnection);
    }

private:
    int FStokID = 0;
    int FMax = 0;
    quintptr FSecilmis = 0;
};

// The device lot window: keeps how it was opened and adds one unit to the line.
QStringList g_lotAcilislari;

// Works on the opener's own service through ServicePointer-style hand-over, so the unit it adds
// lands in the document the form is editing and not in a second copy loaded from the database.
class TFSahteUtsLot : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(QString StokHarTransID MEMBER FSatir)
    Q_PROPERTY(int OwnerStokFisTipi MEMBER FFisTipi)
    Q_PROPERTY(quintptr StokFisServicePointer MEMBER FServis)
public:
    using TFRepoHareket::TFRepoHareket;
    // Both loading methods are empty: the window has no record of its own and needs just the line
    // id and the service.
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoHareket::showEvent(aEvent);
        // Appended before the unit is added, because the serial below uses the list's size. The
        // first opening gives LOT5.1 and the second LOT5.2, so the units never share a serial
        // within a test.
        g_lotAcilislari << QStringLiteral("%1/%2").arg(FSatir).arg(FFisTipi);
        // The number must have been made from a pointer to this very base type. reinterpret_cast
        // does no adjustment between a derived class and its base.
        auto *servis = reinterpret_cast<TStokFisServiceCore *>(FServis);
        // Adds one unit in the direction "in" to the line named by FSatir. The lot and the expiry
        // are the same at each opening; the serial changes.
        servis->AddUpdateSeriMiadHareketi(FSatir, {}, shrtGiris, QStringLiteral("8690000000099"),
                                          QStringLiteral("LOT5.%1").arg(g_lotAcilislari.size()), QStringLiteral("LOT5"),
                                          QDateTime(QDate(2031, 1, 31), QTime(0, 0)), false, {}, 0, 0, true, {}, false);
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    QString FSatir;
    int FFisTipi = 0;
    quintptr FServis = 0;
};

} // namespace

// "Yazdır" of a purchase invoice is on its bar and reaches a PDF through
// the real preview and the shipped design, every field of it read.
void tst_Fatura::purchasePrintsToPdf()
{
    // The design is read from the program's resources and stored in the test database under its
    // form and design name, so the preview prints with the shipped layout and not with one left by
    // another test.
    QFile shipped(QStringLiteral(":/db/stored/mxsDokumler/TFFatura.AlisFaturaBasim"));
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    TRaporTasarimService().SetRaporTasarim(QStringLiteral("TFFatura"), QStringLiteral("AlisFaturaBasim"),
                                           shipped.readAll());
    // Kept in a variable because the registrations must still be in place when the click below
    // opens the preview.
    THookRegistrations pencereler = RaporPencereleri::Register();
    TCari *cari = d.Depo(QStringLiteral("BASKI ALIŞ DEPOSU"));
    TFaturaService s(*d.manager);
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("ALB-1"));
    s.Entity()->SetTarih(at(2026, 3, 3, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle(QStringLiteral("BASILAN İLAÇ")), 2, 100, 25, 10);
    h.DepocuFiyat = 68.18; // what the wholesaler charges a pack, before VAT
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.Save();
    // Read back from the service after saving instead of reusing 68.18, so the printed figure is
    // compared with what the invoice really holds.
    const double alis = s.GetStokHareketleri().front()->DepocuFiyat;
    // Makes the two price checks below meaningful: if this price were also 100, finding it in the
    // text would not show which price was printed.
    QVERIFY(alis > 0 && alis < 100);
    TFFatura *f = Ac(sftAlisFaturasi, s.Entity()->Id());
    QVERIFY(f);
    QAction *yazdir = f->findChild<QAction *>(QStringLiteral("btnPrint"));
    QVERIFY(yazdir && yazdir->isVisible() && yazdir->isEnabled());
    // The widget is fetched from the bar and clicked with the mouse. Triggering the action would
    // also work for an action that is on no bar.
    QWidget *dugme = f->BarManager()->widgetForAction(yazdir);
    QVERIFY(dugme && dugme->isVisible());

    QTemporaryDir dir;
    // Shared between the test and the interaction, since the interaction itself is moved into the
    // scope and can no longer be reached from here.
    auto record = std::make_shared<TInteractionRecord>();
    auto interaction = std::make_unique<TDosyaSecen>(record);
    // Has to be set before the move below. The wait and the text check later look for the PDF at
    // this same path.
    interaction->Dosya = dir.filePath(QStringLiteral("alis.pdf"));
    Tools::TInteractionScope scope(std::move(interaction));
    QString failure;
    // Called before the click, because the click opens the preview and may not return until it is
    // closed. The helper reports through failure, which is why that string outlives the call.
    onizlemeyiPdfKaydet(this, record, failure);
    QTest::mouseClick(dugme, Qt::LeftButton);
    // Waits for the file or for a reported failure, so a failed step ends the wait at once instead
    // of using up the ten seconds. The next check then shows its text.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("alis.pdf"))) || !failure.isEmpty(), 10000);
    QCOMPARE(failure, QString());
    QCOMPARE(record->Texts(QStringLiteral("message")), QStringList());
    const QString text = kalmora::test::pdfMetni(dir.filePath(QStringLiteral("alis.pdf")));
    QVERIFY(!text.isEmpty());
    QVERIFY2(text.contains(QStringLiteral("BASILAN İLAÇ")) && text.contains(QStringLiteral("BASKI ALIŞ DEPOSU"))
                 && text.contains(QStringLiteral("ALB-1")),
             qPrintable(text));
    // The line's price is what was paid for a pack, not the card's sale price.
    QVERIFY2(text.contains(QLocale(QLocale::Turkish).toString(alis, 'f', 2)), qPrintable(text));
    // The gross price of 100 would appear as "100,00" in Turkish formatting, with a comma for the
    // decimals.
    QVERIFY2(!text.contains(QStringLiteral("100,00")), qPrintable(text));
    // The printed totals are the stored invoice's.
    const QLocale tr(QLocale::Turkish);
    const int id = s.Entity()->Id();
    for (const char *alan : {"TOPLAM", "KDV_TOPLAM"}) {
        // A column name cannot be a bound parameter, so it is placed into the text. It comes from
        // the two literals above; the id is still bound.
        const double v = d.Value(QStringLiteral("SELECT %1 FROM STOK_FIS WHERE ID = $1").arg(QLatin1String(alan)), {id}).toDouble();
        // A zero total would make the search in the printed text prove next to nothing.
        QVERIFY(v > 0);
        QVERIFY2(text.contains(tr.toString(v, 'f', 2)), qPrintable(QLatin1String(alan) + QStringLiteral(" ") + text));
    }
    f->close();
}

// The printed return: lines and footer handed to the preview; the
// footer's figures worked out by hand from the line.
void tst_Fatura::returnPrintFooter()
{
    // Receives the form's messages for the whole test. Nothing is asserted on them here.
    TRecordedInteraction sessiz;
    TCari *cari = d.Depo(QStringLiteral("BASKI DEPOSU"));
    TFaturaService s(*d.manager);
    s.New(sftAlisIadeFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("BSK-1"));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, d.UrunEkle(), 2, 100, 25, 10);
    // The discount applies after the pharmacist's 25 percent. With VAT included, 200 becomes 150
    // and then 135, the two figures the expected footer is built from.
    h.Iskonto1 = 10;
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.Save();
    TFFatura *f = Ac(sftAlisIadeFaturasi, s.Entity()->Id());
    QVERIFY(f);
    // Calls the handler directly and then inspects what the form kept of its last print, so no
    // preview is driven here.
    f->btnPrintClick();
    QCOMPARE(f->SonBaskiTasarimi(), QStringLiteral("AlisIadeFaturaBasim"));
    const QList<TRaporVeriSeti> &b = f->SonBaski();
    QCOMPARE(b.size(), 2);
    QCOMPARE(b.at(0).Adi, QStringLiteral("Resmi Fatura"));
    QCOMPARE(b.at(0).Satirlar.size(), 1);
    QCOMPARE(b.at(1).Adi, QStringLiteral("Fatura Tutar"));
    // Divides VAT of 10 percent out of a price that includes it: 200 / 1.1 is 181.82, which leaves
    // 18.18 as the VAT.
    const double n = 1.1;
    // Rounded, the rows are 200.00, 18.18, 181.82, 45.45, 136.36, 13.64, 122.73, 12.27 and a net
    // total that should come to 135.00. The last one is taken from the stored invoice, which ties
    // the footer to the database figure.
    const QList<std::pair<QString, double>> beklenen{
        {"FATURA TOPLAMI", 200},
        {"%10 KDV TENZİLİ", 200 - 200 / n},
        {"ARA TOPLAM", 200 / n},
        {"Ecz. Karı", 200 / n * 0.25},
        {"ARA TOPLAM", 200 / n * 0.75},
        {"ISKONTO TOPLAM", 150 / n - 135 / n},
        {"ARA TOPLAM", 200 / n * 0.75 - (150 / n - 135 / n)},
        {"%10 KDV TUTARI", 135 - 135 / n},
        {"FATURA NET TOPLAMI", s.Entity()->Toplam()}};
    // Checked before the loop, as at(i) on a shorter list would stop the program instead of
    // failing the test.
    QCOMPARE(b.at(1).Satirlar.size(), beklenen.size());
    for (int i = 0; i < beklenen.size(); ++i) {
        // The order matters as well as the text: "ARA TOPLAM" occurs three times and only its
        // position tells which subtotal is meant.
        QCOMPARE(b.at(1).Satirlar.at(i).at(0).toString(), beklenen.at(i).first);
        // An absolute tolerance, because the same amounts reached through divisions by 1.1 in a
        // different order need not match to the last bit.
        QVERIFY(qAbs(b.at(1).Satirlar.at(i).at(1).toDouble() - beklenen.at(i).second) < 1e-6);
    }
    // The shipped design reads these datasets as they are: the line, then the footer once.
    const QString text = reporttest::gonderilenTasarimMetni(QStringLiteral("mxsDokumler/TFFatura.AlisIadeFaturaBasim"), b);
    for (const QString &t : {QStringLiteral("BASKI DEPOSU"), QStringLiteral("BSK-1"), QStringLiteral("01.03.2026"),
                             QStringLiteral("FATURA TOPLAMI : 200,00"), QStringLiteral("%10 KDV TENZİLİ :"),
                             QStringLiteral("FATURA NET TOPLAMI :")})
        QVERIFY2(text.contains(t), qPrintable(t + QStringLiteral(" missing in: ") + text));
    // Catches a footer that is repeated for each line or page. "FATURA NET TOPLAMI" does not
    // contain this text, so it does not add to the count.
    QCOMPARE(text.count(QStringLiteral("FATURA TOPLAMI")), 1);
}

// Two packs notified through "Onay" after the question about the
// account; "İptal" asks about the cancel and sends it; a No sends
// nothing; an unsaved invoice is refused before any question.
void tst_Fatura::drugTrackingNotices()
{
    TRecordedInteraction kayit;
    // Only observes: the client belongs to whoever called the factory. It stays null until the
    // form asks for a client and moves to the newest one each time the factory runs.
    SahteIts *its = nullptr;
    // Captures its by reference. Declared after it, the registration is removed first at the end
    // of the test, so the factory cannot write to a variable that is gone.
    const THookRegistration istemci = TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
        auto f = std::make_unique<SahteIts>();
        its = f.get();
        return std::unique_ptr<IItsIslemleriService>(std::move(f));
    });
    TCari *cari = d.Depo(QStringLiteral("İTS FORM DEPOSU"), QStringLiteral("8680000000123"));
    TFaturaService s(*d.manager);
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("ITSF-1"));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle(), 2, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    // Gives each of the line's two pieces its own serial, ITSF1 and ITSF2. These are the packs the
    // notice will carry.
    for (int i = 1; i <= 2; ++i)
        s.AddUpdateSeriMiadHareketi(h.TransientId, {}, shrtGiris, {}, QStringLiteral("ITSF%1").arg(i),
                                    QStringLiteral("L"), at(2030, 6, 30), false, {}, 0, 0, true, {}, false);
    s.Save();
    const int id = s.Entity()->Id();
    // Counts the marked packs in the database, so it shows that the form stored the client's
    // answer and did not just change it in memory.
    const QString bildirilen = QStringLiteral(
        "SELECT count(*) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET sh ON sh.ID = m.STOK_HAREKET_ID "
        "WHERE sh.STOK_FIS_ID = $1 AND m.ITSBILDIRIM = 'T'");

    TFFatura *f = Ac(sftAlisFaturasi, id);
    QVERIFY(f);
    QVERIFY(f->Button(QStringLiteral("btnItsOnay"))->isVisible());
    // Answers are queued before the trigger, because the question is asked and answered while the
    // trigger is still running.
    kayit.Record->Answers = {mrNo};
    f->Button(QStringLiteral("btnItsOnay"))->trigger();
    // Either no client was made at all or it was made and not called. Both mean that nothing was
    // sent.
    QVERIFY(!its || its->Cagrilar.isEmpty());
    QCOMPARE(kayit.Record->Texts(QStringLiteral("question")),
             QStringList{QStringLiteral("Onay|İTS FORM DEPOSU,\r\ncarisine ait faturanın İTS Onay işlemi yapılacaktır."
                                        "\r\n\r\nONAYLIYOR MUSUNUZ ?")});

    // Cleared between steps, so that last() and Texts() below speak of this step and not of the
    // refused one.
    kayit.Record->Entries.clear();
    kayit.Record->Answers = {mrYes};
    f->Button(QStringLiteral("btnItsOnay"))->trigger();
    QVERIFY(its);
    QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Alis")});
    // The outcome is looked for in the last entry, because the question was recorded before it.
    QCOMPARE(kayit.Record->Entries.last().Title, QStringLiteral("İTS Onay Bildirimi Başarılı!"));
    // Both packs went from not notified to notified through the client's toggle.
    QCOMPARE(d.Value(bildirilen, {id}).toInt(), 2);

    kayit.Record->Entries.clear();
    kayit.Record->Answers = {mrYes};
    f->Button(QStringLiteral("btnItsIptal"))->trigger();
    QVERIFY(kayit.Record->Texts(QStringLiteral("question")).value(0).contains(QStringLiteral("İTS İptal işlemi")));
    // The list still holds the first notice, so two entries mean one more call. The name of the
    // cancelling call is left open.
    QCOMPARE(its->Cagrilar.size(), 2);
    QCOMPARE(kayit.Record->Entries.last().Title, QStringLiteral("İTS İptal Bildirimi Başarılı!"));
    // The same toggle has taken both packs back, and the form has stored that too.
    QCOMPARE(d.Value(bildirilen, {id}).toInt(), 0);
    f->close();

    kayit.Record->Entries.clear();
    // Without an id the form opens on a new invoice that has not been stored.
    TFFatura *yeni = Ac(sftAlisFaturasi);
    QVERIFY(yeni);
    yeni->Button(QStringLiteral("btnItsOnay"))->trigger();
    // A single entry, the error itself, shows that no question came before the refusal.
    QCOMPARE(kayit.Record->Entries.size(), 1);
    QCOMPARE(kayit.Record->Entries.first().Title, QStringLiteral("Hata"));
    QCOMPARE(kayit.Record->Entries.first().Text, QStringLiteral("Kaydedilmemiş Fatura ITS İşlemi Yapılamaz!"));
    QVERIFY(its->Cagrilar.isEmpty()); // the new form's client
}

// "Onay" and "İptal" of an invoice without a pack to send say so at
// once: no question, nothing sent.
void tst_Fatura::drugTrackingNoticeWithoutPacks_data()
{
    QTest::addColumn<QString>("dugme");
    // Expected messages are written as "title|text", the form in which Texts() returns them.
    QTest::addColumn<QString>("mesaj");
    QTest::newRow("Onay") << QStringLiteral("btnItsOnay")
                          << QStringLiteral("Uyarı|Faturada İTS'ye bildirilecek karekodlu ürün yok.");
    QTest::newRow("İptal") << QStringLiteral("btnItsIptal")
                           << QStringLiteral("Uyarı|Faturada İTS bildirimi iptal edilecek karekodlu ürün yok.");
}

void tst_Fatura::drugTrackingNoticeWithoutPacks()
{
    QFETCH(QString, dugme);
    QFETCH(QString, mesaj);
    TRecordedInteraction kayit;
    SahteIts *its = nullptr;
    const THookRegistration istemci = TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
        auto f = std::make_unique<SahteIts>();
        its = f.get();
        return std::unique_ptr<IItsIslemleriService>(std::move(f));
    });
    TCari *cari = d.Depo(QStringLiteral("PAKETSİZ DEPO"), QStringLiteral("8680000000124"));
    TFaturaService s(*d.manager);
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    // The button's name is part of the number, so the two data rows do not store the same invoice
    // number.
    s.Entity()->SetNo(QStringLiteral("PKTSZ-") + dugme);
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    // Two pieces but no serial movement is added to the line, and that is what leaves the invoice
    // without packs.
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle(), 2, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.Save();
    TFFatura *f = Ac(sftAlisFaturasi, s.Entity()->Id());
    QVERIFY(f);
    f->Button(dugme)->trigger();
    // No answer has been queued either. The notice has to stop before it needs one.
    QCOMPARE(kayit.Record->Texts(QStringLiteral("question")), QStringList());
    QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList{mesaj});
    QVERIFY(!its || its->Cagrilar.isEmpty());
    f->close();
}

// "Üts Bildir" of a purchase whose receipt device tracking refuses: the
// code UTS-H171 is only shown; any other refusal offers the giving
// notifications, and the receipt against the picked one marks the
// batch's movements with the answer's id.
void tst_Fatura::deviceTrackingReceipt_data()
{
    QTest::addColumn<QString>("kod");
    QTest::addColumn<QString>("bildirim");
    // Tells whether the giving notification should be offered and picked. The chooser, the client
    // and the stored row are all checked against it.
    QTest::addColumn<bool>("secildi");
    QTest::newRow("refused for good") << QStringLiteral("UTS-H171") << QStringLiteral("UTS HATA|Alma reddedildi") << false;
    // Any code other than UTS-H171 would do here. The two spaces in the title belong to the
    // expected text.
    QTest::newRow("received against a giving") << QStringLiteral("UTS-H099") << QStringLiteral("UTS  BILGI|Alındı") << true;
}

void tst_Fatura::deviceTrackingReceipt()
{
    QFETCH(QString, kod);
    QFETCH(QString, bildirim);
    QFETCH(bool, secildi);
    TRecordedInteraction kayit;
    if (!TAppManager::GetInstance().EczaneParametreleri())
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    QVERIFY(p);
    // The parameters are one object shared by the whole test program, so the old token is kept to
    // be put back.
    const QString eskiToken = p->UTSToken;
    p->UTSToken = QStringLiteral("token");
    // A guard and not a last statement, because a failing QVERIFY or QCOMPARE returns from the
    // test early.
    const auto geri = qScopeGuard([p, eskiToken] { p->UTSToken = eskiToken; });
    SahteUts *uts = nullptr;
    // kod is captured by value and uts by reference: the first goes into each new client, the
    // second lets the test reach that client.
    const THookRegistration istemci = TakipIstemcileri::UTSServiceFactory.Install([&uts, kod] {
        auto f = std::make_unique<SahteUts>();
        f->RedKodu = kod;
        uts = f.get();
        return std::unique_ptr<IUTSService>(std::move(f));
    });
    QStringList secimler;
    const THookRegistration secim = TakipSonuclari::UtsAlmaBildirimSecimi.Install(
        [&secimler](QObject *, THareketBildirimResultDto &aSonuc) {
            secimler << aSonuc.MSJList.front()->KOD;
            return QStringLiteral("V-7");
        });
    TCari *cari = d.Depo(QStringLiteral("ÜTS FORM DEPOSU ") + kod, QStringLiteral("8680000000456"));
    TFaturaService s(*d.manager);
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("UTSF-") + kod);
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    // The extra column marks the product card as a device. One piece with one serial is why the
    // receipt below is expected for exactly one unit.
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle({}, {{"UTS", QStringLiteral("T")}}), 1, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.AddUpdateSeriMiadHareketi(h.TransientId, {}, shrtGiris, {}, QStringLiteral("CIHAZ-") + kod, QStringLiteral("LOT7"),
                                at(2030, 6, 30), false, {}, 0, 0, true, {}, false);
    s.Save();
    const int id = s.Entity()->Id();

    TFFatura *f = Ac(sftAlisFaturasi, id);
    QVERIFY(f);
    QVERIFY(f->Button(QStringLiteral("btnUtsBildir"))->isVisible());
    QVERIFY(f->Button(QStringLiteral("btnAlmakIstemiyorum"))->isVisible());
    // The button for cancelling a purchase return has no place on a purchase.
    QVERIFY(!f->Button(QStringLiteral("btnAlisIadeIptal"))->isVisible());
    f->Button(QStringLiteral("btnUtsBildir"))->trigger();
    QVERIFY(uts);
    // Collects the notifications alone, so questions or messages recorded on the way do not
    // disturb the comparison.
    QStringList bildirimler;
    for (const auto &e : kayit.Record->Entries)
        if (e.Kind == QLatin1String("notification"))
            bildirimler << e.Title + u'|' + e.Text;
    QCOMPARE(bildirimler, QStringList{bildirim});
    // On the final refusal the chooser must not be called at all; otherwise it gets the refusal
    // that the client returned.
    QCOMPARE(secimler, secildi ? QStringList{kod} : QStringList{});
    // V-7 is what the chooser returned and 1 is the number of units, so this follows the id from
    // the choice to the client.
    QCOMPARE(uts->VermeyeKarsi, secildi ? QStringList{QStringLiteral("V-7/1")} : QStringList{});
    // Flag and id are read as one value. COALESCE is needed because joining a NULL id would make
    // the whole text NULL, and the refused case expects "F/".
    QCOMPARE(d.Value(QStringLiteral("SELECT m.UTSBILDIRIM || '/' || COALESCE(m.UTSBILDIRIM_ID, '') FROM SERI_MIAD_HAREKET m "
                                    "JOIN STOK_HAREKET sh ON sh.ID = m.STOK_HAREKET_ID WHERE sh.STOK_FIS_ID = $1"),
                     {id}).toString(),
             secildi ? QStringLiteral("T/ALMA-1") : QStringLiteral("F/"));

    // "Almak İstemiyorum" asks (default No) and shows each refusal's answer.
    if (secildi) {
        kayit.Record->Entries.clear();
        kayit.Record->Answers = {mrYes};
        f->Button(QStringLiteral("btnAlmakIstemiyorum"))->trigger();
        QCOMPARE(kayit.Record->Entries.first().Title, QStringLiteral("Onay"));
        QCOMPARE(kayit.Record->Entries.first().Text,
                 QStringLiteral("Üts almak istemiyorum bildirimi yapılacaktır. Onaylıyor musunuz?"));
        // ALMA-1 was stored by the receipt just made, and the client repeats the id it gets. The
        // text therefore shows that the form sent the stored receipt id.
        QCOMPARE(kayit.Record->Entries.last().Title + u'|' + kayit.Record->Entries.last().Text,
                 QStringLiteral("UTS UYARI|Reddedildi ALMA-1"));
    }
    f->close();
}

// A return line takes its packs from the serial picker (at most the
// line's pieces); "Seçili İlaçların Seri Bilgileri" hands them to the
// preview sorted by product, with the data-matrix text and the account.
void tst_Fatura::returnSerialsPickedAndPrinted()
{
    TRecordedInteraction sessiz;
    // The windows are registered under the names by which the form opens them, and each
    // registration lasts as long as its variable.
    const THookRegistration secici = PencereKaydet<TFSahteSeriSec>(QStringLiteral("TFStokSeriSec"));
    const THookRegistration onizleme = PencereKaydet<TFSahteOnizleme>(QStringLiteral("TFRaporOnizleme"));
    TCari *cari = d.Depo(QStringLiteral("SEÇİM DEPOSU"));
    TFaturaService s(*d.manager);
    // The purchase and the return use the same product, so the serials bought first are there to
    // be returned.
    const int stokId = d.UrunEkle(QStringLiteral("SEÇİLEN İLAÇ"));
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("SEC-1"));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, stokId, 3, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    // Three packs are bought and two returned, which leaves the picker a real choice.
    for (int i = 1; i <= 3; ++i)
        s.AddUpdateSeriMiadHareketi(h.TransientId, {}, shrtGiris, QStringLiteral("8690000000011"),
                                    QStringLiteral("SEC%1").arg(i), QStringLiteral("P1"), at(2030, 6, 30), false, {},
                                    0, 0, true, {}, false);
    s.Save();
    s.New(sftAlisIadeFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("SEC-2"));
    s.Entity()->SetTarih(at(2026, 3, 2, 10));
    TStokHareketiDto r = InvoiceDb::Satir(sftAlisIadeFaturasi, stokId, 2, 100);
    s.AddUpdateStokHareketi(r, {}, {}, {}, {}, false, 0, false);
    s.Save();
    const int iadeId = s.Entity()->Id();
    QList<int> idler;
    // Joined into one text because Value() returns a single value. Sorted by serial, so index 0 is
    // SEC1 and index 2 is SEC3.
    for (const QString &x : d.Value(QStringLiteral("SELECT string_agg(ID::text, ',' ORDER BY SERI_NO) FROM SERI_MIAD "
                                                   "WHERE STOK_ID = $1"), {stokId}).toString().split(u','))
        idler << x.toInt();
    QCOMPARE(idler.size(), 3);

    TFFatura *f = Ac(sftAlisIadeFaturasi, iadeId);
    QVERIFY(f);
    QCOMPARE(f->Satirlar()->rowCount(), 1);
    // Sorted by serial number, so the result does not depend on the order in which the packs were
    // picked or stored.
    const QString iadeSerileri = QStringLiteral(
        "SELECT string_agg(sm.SERI_NO, ',' ORDER BY sm.SERI_NO) FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET sh ON "
        "sh.ID = m.STOK_HAREKET_ID JOIN SERI_MIAD sm ON sm.ID = m.SERI_MIAD_ID WHERE sh.STOK_FIS_ID = $1");

    // Cancelled: nothing stored, a row to type into.
    g_secilecek.clear();
    f->Button(QStringLiteral("btnSeriNew"))->trigger();
    // The 2 is the return line's quantity, passed as the upper limit. The 0 means that a list was
    // passed and was empty.
    QCOMPARE(g_seciciAcilisi, QStringLiteral("%1/2/0").arg(stokId));
    // string_agg over no rows gives NULL, which arrives here as an empty string.
    QCOMPARE(d.Value(iadeSerileri, {iadeId}).toString(), QString());
    // Drops the row opened for typing, so the next "Yeni" starts from the same state as the first.
    f->SeriHareketleri()->Cancel();

    // Picked against the serial order, SEC3 before SEC1, and without SEC2, so taking simply the
    // first two would be noticed.
    g_secilecek = {idler.at(2), idler.at(0)};
    f->Button(QStringLiteral("btnSeriNew"))->trigger();
    // The packs are found in the database although the test triggers no save of the form.
    QTRY_COMPARE(d.Value(iadeSerileri, {iadeId}).toString(), QStringLiteral("SEC1,SEC3"));

    // Emptied first, so the wait below cannot succeed on values from an earlier preview.
    g_onizleme = {};
    // The print takes the selected rows, so both packs have to be selected before it.
    f->Button(QStringLiteral("btnSelectAll"))->trigger();
    f->Button(QStringLiteral("btnSeriBilgileriYazdir"))->trigger();
    QTRY_COMPARE(g_onizleme.Tasarim, QStringLiteral("SeriBilgileri"));
    QCOMPARE(g_onizleme.Bolum, QStringLiteral("TSeri"));
    QCOMPARE(g_onizleme.VeriSetleri.size(), 3);
    const TRaporVeriSeti &liste = g_onizleme.VeriSetleri.at(0);
    QCOMPARE(liste.Adi, QStringLiteral("Seri Bilgileri"));
    QCOMPARE(liste.Satirlar.size(), 2);
    QStringList karekodlar;
    for (const QVariantList &v : liste.Satirlar)
        karekodlar << v.value(2).toString();
    // Both packs are of one product, so sorting by product says nothing about their order. The
    // texts are sorted here before they are compared.
    karekodlar.sort();
    // The text follows the GS1 element order: 01 with the barcode padded to 14 digits by a leading
    // 0, 21 with the serial, 17 with the expiry as year, month and day, and 10 with the lot. 30
    // June 2030 becomes 300630.
    QCOMPARE(karekodlar, (QStringList{QStringLiteral("010" "8690000000011" "21" "SEC1" "17" "300630" "10" "P1"),
                                      QStringLiteral("010" "8690000000011" "21" "SEC3" "17" "300630" "10" "P1")}));
    QCOMPARE(liste.Satirlar.at(0).value(7).toString(), QStringLiteral("SEÇİLEN İLAÇ"));
    // The second data set carries the account, with its title in the first column.
    QCOMPARE(g_onizleme.VeriSetleri.at(1).Satirlar.value(0).value(0).toString(), QStringLiteral("SEÇİM DEPOSU"));
}

// A device line's lots: "Üts Lot Giriş" and "Yeni" of the serial bar
// open the lot window of a purchase on the line with the form's service;
// its units show on the line afterwards.
void tst_Fatura::deviceLotEntry()
{
    TRecordedInteraction sessiz;
    if (!TAppManager::GetInstance().EczaneParametreleri())
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const QString eskiToken = p->UTSToken;
    p->UTSToken = QStringLiteral("token");
    // Puts the shared token back even when a check below ends the test early.
    const auto geri = qScopeGuard([p, eskiToken] { p->UTSToken = eskiToken; });
    const THookRegistration lot = PencereKaydet<TFSahteUtsLot>(QStringLiteral("TFTopluUtsGiris"));
    // The list outlives a single test, and its size decides the serials, so it must start empty.
    g_lotAcilislari.clear();
    TCari *cari = d.Depo(QStringLiteral("LOT DEPOSU"));
    TFaturaService s(*d.manager);
    s.New(sftAlisFaturasi, false);
    s.Entity()->SetCari(cari);
    s.Entity()->SetNo(QStringLiteral("LOT-1"));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle({}, {{"UTS", QStringLiteral("T")}}), 3, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.Save();
    TFFatura *f = Ac(sftAlisFaturasi, s.Entity()->Id());
    QVERIFY(f);
    // Taken from the form's own grid, since the form loaded the invoice into its own service and
    // the window is opened with that service's line id.
    const QString tid = f->Satirlar()->Value(0, f->Satirlar()->FindColumn(QStringLiteral("TransientId"))).toString();
    QVERIFY(f->Button(QStringLiteral("btnUtsLotGiris"))->isVisible());
    QVERIFY(f->Button(QStringLiteral("btnUtsLotGiris"))->isEnabled());
    f->Button(QStringLiteral("btnUtsLotGiris"))->trigger();
    // The part after the slash is the receipt type the window was given as OwnerStokFisTipi.
    QTRY_COMPARE(g_lotAcilislari, QStringList{tid + QStringLiteral("/1")});
    f->Button(QStringLiteral("btnSeriNew"))->trigger();
    QTRY_COMPARE(g_lotAcilislari.size(), 2);
    // Each opening added one unit, so the serial grid has to show two: one from the lot button and
    // one from "Yeni".
    QTRY_COMPARE(f->SeriHareketleri()->rowCount(), 2);
    // Asked of the form's service and not of s, which is a separate service and knows nothing of
    // the added units.
    QCOMPARE(f->faturaService().GetSeriMiadHareketleri(tid).size(), 2);
}

void tst_Fatura::eDocumentCancellation_data()
{
    QTest::addColumn<int>("belgeTipi");
    QTest::addColumn<bool>("entegratorBasarili");
    // The answers in the order the questions come: one for an e-archive document, two for an
    // e-invoice.
    QTest::addColumn<QList<int>>("cevaplar");
    QTest::addColumn<bool>("iptal");
    // How often the integrator must be called. It stays 0 for an e-invoice, whose cancellation
    // here rests on the two answers alone.
    QTest::addColumn<int>("cagri");
    QTest::newRow("e-archive cancelled at the integrator") << int(ebtEArsiv) << true << QList<int>{mrYes} << true << 1;
    // The user agrees, but the integrator's refusal decides, so the call is made and the invoice
    // stays.
    QTest::newRow("e-archive refused by the integrator") << int(ebtEArsiv) << false << QList<int>{mrYes} << false << 1;
    QTest::newRow("e-archive, No") << int(ebtEArsiv) << true << QList<int>{mrNo} << false << 0;
    QTest::newRow("e-invoice after both questions") << int(ebtEFatura) << true << QList<int>{mrYes, mrYes} << true << 0;
    QTest::newRow("e-invoice, second question No") << int(ebtEFatura) << true << QList<int>{mrYes, mrNo} << false << 0;
}

// "Fatura İptal" of a sent invoice: cancelled here only after the
// integrator's success (e-archive) or both answers (e-invoice); a refusal
// leaves the invoice, its lines and its stock as they were.
void tst_Fatura::eDocumentCancellation()
{
    QFETCH(int, belgeTipi);
    QFETCH(bool, entegratorBasarili);
    QFETCH(QList<int>, cevaplar);
    QFETCH(bool, iptal);
    QFETCH(int, cagri);
    TProgramParametreleriService ps;
    std::unique_ptr<TProgramParametreleri> p = ps.LoadParametre();
    const TEFaturaKullanimTipi eski = p->EFaturaKullanimTipi;
    p->EFaturaKullanimTipi = efktDigitalPlanet;
    ps.SaveParametre(*p);
    // The application keeps its own loaded copy of the parameters, so saving them is not enough
    // for the form to see the change.
    TAppManager::GetInstance().ProgramParametreleriniYukle();
    // Loads the parameters afresh and changes back just this one field, then reloads the
    // application's copy. The old value is captured by value because the guard runs as the test is
    // left.
    const auto geri = qScopeGuard([eski] {
        TProgramParametreleriService ps2;
        std::unique_ptr<TProgramParametreleri> q = ps2.LoadParametre();
        q->EFaturaKullanimTipi = eski;
        ps2.SaveParametre(*q);
        TAppManager::GetInstance().ProgramParametreleriniYukle();
    });
    // The invoice numbers sent to the integrator. Its size is the number of calls.
    QStringList istenen;
    const THookRegistration iptalEdici = TFFatura::EArsivIptalEdici.Install([&](const QString &aNo) {
        istenen << aNo;
        // An untouched result stands for success. Only the refusing case fills in an error and its
        // text, which must then reach the notification.
        TInvoiceResultDto r;
        if (!entegratorBasarili) {
            r.Result = dpError;
            r.ResultDescription = QStringLiteral("Fatura bulunamadı");
        }
        return r;
    });
    TCari *cari = d.Depo(QStringLiteral("İPTAL DEPOSU %1").arg(QTest::currentDataTag()));
    TFaturaService s(*d.manager);
    s.New(sftAlisIadeFaturasi, false);
    s.Entity()->SetCari(cari);
    // The fixture's counter keeps the numbers apart between data rows. With d.n at 5, the nine
    // digits are 000001005 and the number is ARS2026000001005.
    s.Entity()->SetNo(QStringLiteral("ARS2026%1").arg(d.n + 1000, 9, 10, QLatin1Char('0')));
    s.Entity()->SetTarih(at(2026, 3, 1, 10));
    TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, d.UrunEkle(), 1, 100);
    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
    s.Save();
    // The invoice is stored first and then marked as a sent e-document with a second save, so the
    // form opens it as already sent.
    s.Entity()->SetEBelgeTipi(TEBelgeTipi(belgeTipi));
    s.Entity()->SetEBelgeGonderildi(true);
    s.Save();
    const int id = s.Entity()->Id();
    const QString no = s.Entity()->No();
    TFFatura *f = Ac(sftAlisIadeFaturasi, id);
    QVERIFY(f);
    QAction *buton = f->Button(QStringLiteral("btnIptal"));
    QVERIFY(buton && buton->isVisible() && buton->isEnabled());
    // Created after the form is open, so the queued answers cannot be used up by anything asked
    // while it was loading.
    TRecordedInteraction kayit;
    kayit.Record->Answers = std::deque<int>(cevaplar.begin(), cevaplar.end());
    buton->trigger();
    QCOMPARE(int(istenen.size()), cagri);
    // first() needs a non-empty list, so the number is compared only when a call was expected.
    if (cagri)
        QCOMPARE(istenen.first(), no);
    // Counted from the stored rows: a cancelled invoice has lost its line, while a refused
    // cancellation keeps the one it was saved with.
    const int satir = d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = $1"), {id}).toInt();
    const QString iptalMi = d.Value(QStringLiteral("SELECT IS_IPTAL FROM FATURA WHERE STOK_FIS_ID = $1"), {id}).toString();
    QCOMPARE(iptalMi == QStringLiteral("T"), iptal);
    QCOMPARE(satir, iptal ? 0 : 1);
    // After a cancellation the button is disabled, so the same invoice cannot be cancelled again
    // from it.
    QCOMPARE(buton->isEnabled(), !iptal);
    // The integrator's answer is shown just where it was asked. On a refusal its own description
    // becomes the text.
    if (belgeTipi == ebtEArsiv && cagri)
        QVERIFY(kayit.Record->Texts(QStringLiteral("notification"))
                    .contains(entegratorBasarili ? QStringLiteral("GIB Portal Başarılı|Fatura iptal edildi.")
                                                 : QStringLiteral("GIB Portal Hata|Fatura bulunamadı")));
    // Cleared before closing, so that the end of the test does not depend on changes left in the
    // form.
    f->InputControlManager()->SetModified(false);
    f->close();
}

#include "fatura_baski_takip.moc"
