// The product serial screen on a real database: the 14 states as filter,
// the scan ticking the row it finds (and saying so when it finds none), the
// exits to the quick stock exit and to wastage (packs no longer in stock are
// skipped, nothing saved is said), the exit items only for the packs in
// stock, the serial count set as stock quantity under the quick-entry right.

#include "tests/stock/forms/GunlukBelgeFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/forms/FStokSeriBilgileri.h"
#include "ui/WindowRegistry.h"
#include "tests/harness/RecordingInteraction.h"

#include <QAction>
#include <QMenu>
#include <QTimer>

using namespace kalmora::test;

namespace {

// Stands for the report preview: keeps what it was handed and closes.
struct TOnizlemeKaydi {
    // Written once per showing by the fake preview and read by the test after the window has
    // closed, so nothing here may point back into the window.
    QString Bolum, Tasarim;
    bool TasarimSor = false;
    // Held by value: the preview gets only an address, and the copy keeps the rows readable after
    // the print action has finished.
    QList<TRaporVeriSeti> VeriSetleri;
    // Grows by one per showing, so a test can wait for the first and second preview in turn;
    // assigning {} starts the count again from 0.
    int Acilis = 0;
};
// Global because the screen under test opens the window by its registered name, which leaves the
// test with no pointer to it.
TOnizlemeKaydi g_onizleme;

// The inputs arrive as Qt properties bound straight to the members, so the property names are the
// contract with the opener. They have to be set before the window is shown, since showEvent is
// where they are read.
class TFSahteOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FTasarimSor)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    using TFRepoForm::TFRepoForm;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // DatasetsPointer carries the address of a dataset list as an integer. It must be non-null
        // and the list still alive at this moment, as it is dereferenced and copied here. The
        // right side is built in full before the assignment, so Acilis + 1 still sees the previous
        // count.
        g_onizleme = {FBolum, FTasarim, FTasarimSor, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri),
                      g_onizleme.Acilis + 1};
        // Queued so that the window closes from the event loop, once the show event has returned,
        // rather than in the middle of being shown.
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    QString FBolum, FTasarim;
    bool FTasarimSor = false;
    // Borrowed address, not owned: the fake reads through it once and does not free it.
    quintptr FVeri = 0;
};

// Stands for the retail sale window: keeps the packs it was handed.
struct TPerakendeKaydi {
    int Acilis = 0;
    QString BarkodList;
    // Starts at -1 so that the 0 expected by retailExit can only come from a value really handed
    // over.
    int KullaniciId = -1;
};
TPerakendeKaydi g_perakende;

// Records in NewEntity instead of showEvent, so a recorded opening also shows that the sale was
// started as a new document. Both properties must be set before that call.
class TFSahtePerakendeSatis : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(QString BarkodList MEMBER FBarkodList)
    Q_PROPERTY(int KullaniciId MEMBER FKullaniciId)
public:
    explicit TFSahtePerakendeSatis(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override
    {
        g_perakende = {g_perakende.Acilis + 1, FBarkodList, FKullaniciId};
        // Deferred to the next turn of the event loop, so NewEntity returns to its caller before
        // the result closes the window.
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }
    // Loading and saving are empty, so the fake sale leaves the test database untouched and the
    // checks see only what the screen did.
    void LoadEntity(int) override {}
    void SaveEntity() override {}

private:
    QString FBarkodList;
    int FKullaniciId = -1;
};

// Stands for the coloured-prescription e-ledger: notes the product it was opened for.
int g_rrsStokId = -1;

class TFSahteRenkliReceteEDefter : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(int StokId MEMBER FStokId)
public:
    using TFRepoForm::TFRepoForm;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        g_rrsStokId = FStokId;
        QMetaObject::invokeMethod(this, [this] { SetModalResult(1); }, Qt::QueuedConnection);
    }

private:
    // The default 0 differs from the -1 the test resets to: -1 afterwards means the ledger was not
    // shown, 0 means it was shown without a product.
    int FStokId = 0;
};

} // namespace

// One database serves the whole class, while init rebuilds the product and its four packs before
// each test. Tests may therefore change stock freely, and expected counts start from that seed.
class TestStokSeriBilgileri : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    int grup = 0;
    int stok = 0;
    QList<int> seriler;
    // Thirteen digits; the code text puts a 0 in front to reach the fourteen digits of a GTIN.
    const QString B = QStringLiteral("8692000000017");

    // Seeds one pack the way a quick stock entry leaves it: document, movement of one unit,
    // serial, and the row joining serial to movement. aDurum is 1 for a pack in stock and 2 for
    // one gone out. Returns the id of the serial, not of the movement.
    int seri(const QString &aSeriNo, int aDurum)
    {
        const QDateTime t = at(2024, 3, 1);
        const int h = u.d.Hareket(u.d.Fis(11, t), stok, 11, aDurum, 1, t);
        // Lot L1 and expiry 31 May 2031 are the same for all packs and come back in the printed
        // code text and in the retail list.
        const int s = u.d.Seri(stok, aSeriNo, aDurum, 11, at(2031, 5, 31), QStringLiteral("L1"), {{"BARKOD", B}});
        u.d.SeriHareket(s, h, 11, aDurum);
        return s;
    }
    // Opens the screen for the current product and returns null if the window does not become
    // active, so callers check the result first. Activation matters because filterAndScan tests
    // keyboard focus. The caller owns the window.
    std::unique_ptr<TFStokSeriBilgileri> ac()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFStokSeriBilgileri>(nullptr, {QStringLiteral("StokID"), stok});
        if (!showActive(w.get()))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        // Set up once for the class: init clears only serials, movements and their links, so these
        // numbering rows survive from test to test.
        u.d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HS"));
        u.d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
    }
    void init()
    {
        // Restored each time because serialCountNeedsTheRight withdraws the first right, which
        // would otherwise carry over into whatever runs next.
        gunlukfx::Yetkiler(true, true, true);
        // The joining rows go first, as they refer to both the serials and the movements deleted
        // after them.
        u.d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET"));
        u.d.Exec(QStringLiteral("DELETE FROM SERI_MIAD"));
        u.d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET"));
        stok = u.d.Urun(QStringLiteral("8692000000017"), QStringLiteral("SERİLİ"), grup);
        u.d.Exec(QStringLiteral("UPDATE STOK SET BARKOD_1 = $1 WHERE ID = $2"), {B, stok});
        // Products of earlier tests are not deleted, so any that still holds this barcode gets X
        // plus its own id instead. Without this a scan could match an older product.
        u.d.Exec(QStringLiteral("UPDATE STOK SET BARKOD_1 = 'X' || ID WHERE ID <> $1 AND BARKOD_1 = $2"), {stok, B});
        u.d.Fiyat(stok, sfytSatis, at(2020, 1, 1), 30);
        // Three packs in stock and one gone out: the source of the counts 3 and 1 in the filter
        // checks.
        seriler = {seri(QStringLiteral("A-1"), 1), seri(QStringLiteral("A-2"), 1), seri(QStringLiteral("A-3"), 1),
                   seri(QStringLiteral("C-1"), 2)};
    }
    void cleanupTestCase() { u.Close(); }

    void filterAndScan()
    {
        auto w = ac();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Stok Seri Bilgileri"));
        QCOMPARE(w->cbxBolumler()->count(), 14);
        QCOMPARE(w->cbxBolumler()->currentText(), QStringLiteral("Eldekiler"));
        QCOMPARE(w->LblSeriSayisi()->text(), QStringLiteral("Seri Sayısı : 3"));
        QCOMPARE(w->edtKarekod()->hasFocus(), true);

        // ]d2 is the symbology prefix a scanner may send ahead of a GS1 DataMatrix. The second
        // scan below comes without it, so both forms are covered.
        scan(w->edtKarekod(), QStringLiteral("]d2") + gunlukfx::Karekod(B, QStringLiteral("A-2")));
        // Stays -1 when no row was ticked, which the check after the loop turns into a failure
        // before the row is read.
        int okunan = -1;
        for (int r = 0; r < w->Liste()->rowCount(); ++r)
            if (w->Liste()->FieldValue(r, QStringLiteral("Okundu")).toInt() > 0)
                okunan = r;
        QVERIFY(okunan >= 0);
        QCOMPARE(w->Liste()->FieldValue(okunan, QStringLiteral("SeriNo")).toString(), QStringLiteral("A-2"));
        // The field must be empty and focused again, or the next scan would be appended to this
        // one or land elsewhere.
        QVERIFY(w->edtKarekod()->text().isEmpty());
        QVERIFY(w->edtKarekod()->hasFocus());

        TRecordedInteraction recorded;
        // Same product but an unknown serial, so the miss is down to the serial alone.
        scan(w->edtKarekod(), gunlukfx::Karekod(B, QStringLiteral("YOK-9")));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Karekod bilgisi listede bulunamadı.\r\nStoğunuza eklemek "
                                            "istiyorsanız sayım fişi ile girişini yapabilirsiniz.")});

        // The enum value is used as the combo index, so the order of the entries has to follow the
        // enum.
        w->cbxBolumler()->setCurrentIndex(int(ssdtCikanlar));
        QCOMPARE(w->LblSeriSayisi()->text(), QStringLiteral("Seri Sayısı : 1"));
        // Emitting the signal runs the menu's update without popping it up. It has to be repeated
        // after each filter change, because the items are judged by the filter in force at that
        // time.
        emit w->popMain()->aboutToShow();
        QVERIFY(!w->Button(QStringLiteral("btnHizliStokCikis"))->isVisible());
        QVERIFY(!w->Button(QStringLiteral("btnMiadiDolanCik"))->isVisible());
        w->cbxBolumler()->setCurrentIndex(int(ssdtEldekiler));
        emit w->popMain()->aboutToShow();
        QVERIFY(w->Button(QStringLiteral("btnHizliStokCikis"))->isVisible());
        QVERIFY(!w->Button(QStringLiteral("btnPerakendenCikis"))->isEnabled()); // until retail registers
    }

    // "Ürün Seri Bilgileri": disabled until the preview registers; then the
    // selected packs (all without a selection) by product name, each with its
    // code text built without a separator, an empty patient and institution.
    void serialListPrint()
    {
        {
            // Scoped so that this window is gone before the preview is registered; the enabled
            // state is then checked on a fresh one.
            auto w = ac();
            QVERIFY(w);
            emit w->popMain()->aboutToShow();
            QVERIFY(!w->Button(QStringLiteral("btnStokSeriBilgileri"))->isEnabled());
        }
        THookRegistration onizleme = PencereKaydet<TFSahteOnizleme>(QStringLiteral("TFRaporOnizleme"));
        auto w = ac();
        QVERIFY(w);
        emit w->popMain()->aboutToShow();
        QAction *yazdir = w->Button(QStringLiteral("btnStokSeriBilgileri"));
        QVERIFY(yazdir->isEnabled());
        QCOMPARE(yazdir->text(), QStringLiteral("Ürün Seri Bilgileri"));

        g_onizleme = {};
        yazdir->trigger();
        // Retries while events are processed, which lets the fake preview show and close itself.
        QTRY_COMPARE(g_onizleme.Acilis, 1);
        QCOMPARE(g_onizleme.Bolum, TSeriBilgileriRaporu::Bolum());
        QCOMPARE(g_onizleme.Tasarim, TSeriBilgileriRaporu::TasarimAdi());
        QCOMPARE(g_onizleme.VeriSetleri.size(), 3);
        // Refers into g_onizleme, whose list is replaced when the preview opens again. Use it only
        // before the second trigger; the later checks read g_onizleme afresh.
        const TRaporVeriSeti &seriSeti = g_onizleme.VeriSetleri.at(0);
        QCOMPARE(seriSeti.Adi, QStringLiteral("Seri Bilgileri"));
        QCOMPARE(seriSeti.Satirlar.size(), 3);
        QStringList seriNolari;
        for (const QVariantList &r : seriSeti.Satirlar) {
            seriNolari << r.at(3).toString();
            QCOMPARE(r.at(7).toString(), QStringLiteral("SERİLİ"));
        }
        // All packs share one product name, so sorting by name does not settle their order; the
        // test sorts before comparing.
        seriNolari.sort();
        QCOMPARE(seriNolari, (QStringList{QStringLiteral("A-1"), QStringLiteral("A-2"), QStringLiteral("A-3")}));
        // For A-1 this gives 010869200000001721A-11731053110L1: 01 with the padded barcode, 21
        // with the serial, 17 with the expiry as YYMMDD, 10 with the lot. The serial is taken from
        // the row itself, as any pack may come first.
        QCOMPARE(seriSeti.Satirlar.at(0).at(2).toString(),
                 QStringLiteral("010") + B + QStringLiteral("21") + seriSeti.Satirlar.at(0).at(3).toString() +
                     QStringLiteral("17310531") + QStringLiteral("10L1"));
        QCOMPARE(g_onizleme.VeriSetleri.at(1).Adi, QStringLiteral("Kurum Bilgileri"));
        QCOMPARE(g_onizleme.VeriSetleri.at(2).Adi, QStringLiteral("Hasta Bilgileri"));

        // A selection prints only the selected pack.
        int a2 = -1;
        for (int r = 0; r < w->Liste()->rowCount(); ++r)
            if (w->Liste()->FieldValue(r, QStringLiteral("SeriNo")).toString() == QStringLiteral("A-2"))
                a2 = r;
        QVERIFY(a2 >= 0);
        w->Liste()->SetMarked(a2, true);
        yazdir->trigger();
        // The count was not reset after the first print, so 2 proves a new preview and not the old
        // record.
        QTRY_COMPARE(g_onizleme.Acilis, 2);
        QCOMPARE(g_onizleme.VeriSetleri.at(0).Satirlar.size(), 1);
        QCOMPARE(g_onizleme.VeriSetleri.at(0).Satirlar.at(0).at(3).toString(), QStringLiteral("A-2"));
    }

    // "RRS Stok Düzenleme": disabled until the coloured-prescription ledger
    // registers; then it opens for the screen's product.
    void colouredPrescriptionLedger()
    {
        {
            auto w = ac();
            QVERIFY(w);
            // Checked without the menu signal: the state of this item is already settled when the
            // window opens.
            QVERIFY(!w->Button(QStringLiteral("btnRRStokDuzenleme"))->isEnabled());
        }
        THookRegistration defter = PencereKaydet<TFSahteRenkliReceteEDefter>(QStringLiteral("TFRenkliReceteEDefter"));
        auto w = ac();
        QVERIFY(w);
        QAction *rrs = w->Button(QStringLiteral("btnRRStokDuzenleme"));
        QVERIFY(rrs->isEnabled());
        QCOMPARE(rrs->text(), QStringLiteral("RRS Stok Düzenleme"));
        g_rrsStokId = -1;
        rrs->trigger();
        QTRY_COMPARE(g_rrsStokId, stok);
    }

    // "Perakendeden Çıkış Yap": disabled until the retail sale registers;
    // then the selected packs, one unit each by their codes, after the
    // question; without a selection it says so and opens nothing.
    void retailExit()
    {
        THookRegistration perakende = PencereKaydet<TFSahtePerakendeSatis>(QStringLiteral("TFPerakendeSatis"));
        auto w = ac();
        QVERIFY(w);
        emit w->popMain()->aboutToShow();
        QAction *cikis = w->Button(QStringLiteral("btnPerakendenCikis"));
        QVERIFY(cikis->isEnabled());
        g_perakende = {};
        {
            // Recorder limited to this block, so the warning does not mix with the texts recorded
            // for the real exit below.
            TRecordedInteraction recorded;
            cikis->trigger();
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Uyarı|Seçili ürün bulunamadı!")});
            QCOMPARE(g_perakende.Acilis, 0);
        }
        // Rows 0 and 2 leave a gap, so handing over a range or the first two rows would fail.
        w->Liste()->SetMarked(0, true);
        w->Liste()->SetMarked(2, true);
        const QString s0 = w->Liste()->FieldValue(0, QStringLiteral("SeriNo")).toString();
        const QString s2 = w->Liste()->FieldValue(2, QStringLiteral("SeriNo")).toString();
        TRecordedInteraction recorded;
        // Queued before the trigger, because the question is answered while the action is still
        // running.
        recorded.Record->Answers.push_back(int(mrYes));
        cikis->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Seçili ürünler ve serileri perakendeye aktarılacaktır.\r\nDevam "
                                            "etmek istiyor musunuz?")});
        QTRY_COMPARE(g_perakende.Acilis, 1);
        QCOMPARE(g_perakende.KullaniciId, 0);
        // One entry per pack, code=quantity, separated by commas. Chopping the two characters of
        // =1 leaves the bare code, which FetchBarcode splits into barcode, serial, lot and expiry.
        const QStringList ogeler = g_perakende.BarkodList.split(u',');
        QCOMPARE(ogeler.size(), 2);
        // Serial numbers as text; inside this method the name hides the fixture's list of serial
        // ids.
        QStringList seriler;
        for (const QString &oge : ogeler) {
            QVERIFY(oge.endsWith(QStringLiteral("=1")));
            QString barkod, seriNo, partiNo;
            QDate miad;
            Tools::FetchBarcode(oge.chopped(2), 0, barkod, seriNo, partiNo, miad);
            QCOMPARE(barkod, B);
            QCOMPARE(partiNo, QStringLiteral("L1"));
            QCOMPARE(miad, QDate(2031, 5, 31));
            seriler << seriNo;
        }
        QCOMPARE(seriler, (QStringList{s0, s2}));
    }

    // Two packs to the quick exit: they leave stock, the quantity stays.
    void quickExit()
    {
        auto w = ac();
        QVERIFY(w);
        // Taken before the exit as the baseline; the same sum afterwards shows that the serials
        // left without changing the quantity.
        const double once = u.d.Value(QStringLiteral("SELECT COALESCE(SUM(FARK), 0) FROM STOK_HAREKET WHERE STOK_ID = $1"),
                                      {stok}).toDouble();
        w->Liste()->SetMarked(0, true);
        w->Liste()->SetMarked(1, true);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnHizliStokCikis"))->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("|Aktarım Tamamlandı (2 seri)")});
        // Three is the two packs just sent out plus C-1, which was seeded with state 2 and section
        // 11.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE STOK_ID = $1 AND SON_DURUMU = 2 AND "
                                          "SON_HAREKET_BOLUMU = 11"),
                           {stok})
                     .toInt(),
                 3);
        QCOMPARE(u.d.Value(QStringLiteral("SELECT COALESCE(SUM(FARK), 0) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok})
                     .toDouble(),
                 once);
        // Three in stock less two leaves one, and the label shows it without the test reloading
        // the screen.
        QCOMPARE(w->LblSeriSayisi()->text(), QStringLiteral("Seri Sayısı : 1"));
    }

    // To wastage; a pack gone out meanwhile is skipped, and with nothing left
    // the user is told that nothing was saved.
    void wastageExit()
    {
        auto w = ac();
        QVERIFY(w);
        w->Liste()->SetMarked(0, true);
        // Read before the exit, since the pack leaves the list and row 0 then belongs to another
        // one.
        const int seriId = w->Liste()->FieldValue(0, QStringLiteral("Id")).toInt();
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnMiadiDolanCik"))->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("|Aktarım Tamamlandı (1 seri)")});
        QCOMPARE(u.d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seriId}).toInt(), 8);

        // The list still shows a pack that another workstation sends out now.
        w->Liste()->SetMarked(0, true);
        // Changes the row behind the screen's back: the list is not reloaded, so the exit has to
        // look at the state in the database and not at what it displays.
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD SET SON_DURUMU = 2 WHERE ID = $1"),
                 {w->Liste()->FieldValue(0, QStringLiteral("Id")).toInt()});
        recorded.Record->Answers.push_back(int(mrYes));
        w->Button(QStringLiteral("btnMiadiDolanCik"))->trigger();
        // The recorder still holds the message of the first exit, hence only the last one is
        // compared.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("|Seçili seriler stokta değil, hiçbir kayıt yapılmadı!"));
        // The single wastage movement is from the first exit; a second would mean the refused one
        // had written something.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 8"), {stok})
                     .toInt(),
                 1);
    }

    // "Kontrol" asks drug tracking about the packs through the fake client.
    void verification()
    {
        THookRegistrations kancalar;
        gunlukfx::FakeIts *its = nullptr;
        // Ownership of the fake moves to whoever calls the factory, and its keeps a plain pointer
        // for the checks. It stays null until the screen asks for a client, so it is tested before
        // use.
        kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
            auto f = std::make_unique<gunlukfx::FakeIts>();
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
        auto w = ac();
        QVERIFY(w);
        TRecordedInteraction recorded;
        w->Button(QStringLiteral("btnKontrol"))->trigger();
        QVERIFY(its);
        QCOMPARE(its->Cagrilar, QStringList{QStringLiteral("Dogrulama")});
        // No row is marked, and all three packs in stock are verified.
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("|3 karekod İTS ile doğrulandı.")});
    }

    void serialCountNeedsTheRight()
    {
        auto w = ac();
        QVERIFY(w);
        // Withdrawn after the window is open, so the test shows that the right is checked when the
        // action runs and not only on opening.
        gunlukfx::Yetkiler(false, true, true);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(int(mrYes));
        TDialogAnswers dialogs;
        // The refusal is expected as a dialog of its own, and the expectation is placed before the
        // trigger so that it is ready when the dialog appears.
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Kullanıcının Kayıt Ekleme Yetkisi Yok!"));
        w->Button(QStringLiteral("btnSeriAdediniStokAdedineAta"))->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        // Four are the movements seeded by init, one per pack including C-1; a fifth would mean
        // the quantity was written despite the refusal.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1 AND FIS_TIPI = 11"), {stok})
                     .toInt(),
                 4);
    }
};

// Supplies main with an application object and runs the private slots in declaration order. The
// moc file is included below because the Q_OBJECT classes live in this source file and not in a
// header.
QTEST_MAIN(TestStokSeriBilgileri)
#include "tst_stokseribilgileri.moc"
