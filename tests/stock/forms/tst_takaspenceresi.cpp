// The swap window on a real database, by keys, every dialog answered by its
// title and text: a scanned pack on the given side stored in the account's
// new open swap, marks (Space) and the difference, reconciling (refused
// without marks, asked with them) and undoing it in the reconciled-swaps
// window, and a pack notified to device tracking kept on either side.

#include "stock/StokFisSeriBilgileri.h"
#include "tests/stock/forms/TakasPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/Cari.h"
#include "data/Takas.h"
#include "stock/TakasService.h"
#include "stock/TakipIstemcileri.h"
#include "stock/forms/FTakas.h"
#include "stock/forms/FUzlasilmisTakas.h"
#include "stock/forms/TakasTarafi.h"
#include "stock/UTSIslemleriDto.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "db/RaporTasarimService.h"
#include "ui/FRepoSecim.h"
#include "ui/RecordActionLinks.h"
#include "ui/providers/SearchButtonProviders.h"
#include "stock/forms/FFBTakasEkstresi.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMenu>
#include <QTimer>

using namespace kalmora::test;

// The product list as a selector: hands back the product it was told (or
// nothing) and counts its openings.
class TFSahteStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    using TFRepoSecim::TFRepoSecim;
    // Static because the window under test creates this list itself and the test has no instance
    // to set. A value above 0 is the product to choose; anything else cancels.
    static inline int Secilen = -1;
    // Counts on across tests in the same process, so a test sets it to 0 before using it.
    static inline int Acilis = 0;
    // Left empty so that opening the list reads no products; the answer comes from Secilen.
    void LoadBrowseList(bool) override {}

protected:
    // The list answers itself, so a test needs no clicks in a modal window.
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        ++Acilis;
        // The zero timer puts the answer off until the event loop runs again. By then showing is
        // finished and a modal call is waiting for the result. With this as context object the
        // answer is dropped if the window goes first.
        QTimer::singleShot(0, this, [this] {
            if (Secilen > 0) {
                // The id is in place before the results are set, because setting the modal result
                // ends the window and the caller then reads the selection.
                SelectionResult()->SelectedItems() << Secilen;
                SelectionResult()->SetResult(FormResultCode::Ok);
                SetModalResult(FormResultCode::Ok);
            } else {
                // A cancelled list reports Cancel by both routes and leaves SelectedItems
                // untouched.
                SelectionResult()->SetResult(FormResultCode::Cancel);
                SetModalResult(FormResultCode::Cancel);
            }
        });
    }
};

// Device tracking that answers each receipt as told: information, a
// refusal, or a failure of the client itself; records each call's serial.
class TSahteUts : public kalmora::test::TBosUtsIstemcisi {
public:
    // Bilgi is 0, Hata 1 and Istisna 2; utsNotifyMarkedLine passes them as int in its data rows
    // and uses the number in its serials and account names.
    enum TCevap { Bilgi, Hata, Istisna };
    // Static, as the factory hook builds a new client at each request. The test sets the answer
    // beforehand without holding the instance.
    static inline TCevap Cevap = Bilgi;
    // Grows over the life of the process; a test that counts calls clears it first.
    static inline QStringList Cagrilar;
    // Every override ends in cevap() with the one argument that identifies the pack, here the
    // serial. The other arguments are ignored.
    TResult AlmaBildirByUrunNumarasi(const QString &, const QString &, const QString &aSeri, int,
                                     const QString &) override
    {
        return cevap(aSeri);
    }
    TResult AlmaBildirByEssizKimlik(const QString &aKimlik, int, const QString &) override { return cevap(aKimlik); }
    TResult AlmaBildirByVermeBildirimId(const QString &aId, int, const QString &) override { return cevap(aId); }
    TResult TuketiciyeVermeBildirByUrunNumarasi(const QString &, const QDate &, const QString &, const QString &aSeri,
                                                int, const QString &, const TTuketiciBilgiDto &) override
    {
        return cevap(aSeri);
    }
    TResult TuketiciyeVermeBildirByEssizKimlik(const QString &aKimlik, const QDate &, int, const QString &,
                                               const TTuketiciBilgiDto &) override
    {
        return cevap(aKimlik);
    }
    TResult VermeBildirByUrunNumarasi(const QString &, const QString &, const QString &, const QString &,
                                      const QString &aSeri, int, const QString &, const QDate &) override
    {
        return cevap(aSeri);
    }
    TResult VermeBildirByEssizKimlik(const QString &aKimlik, const QString &, const QString &, int) override
    {
        return cevap(aKimlik);
    }
    // Here the key recorded is the lot, not a serial.
    TResult TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &, const QString &aLot, int) override
    {
        return cevap(aLot);
    }
    TResult TuketicidenIadeAlmaBildirByEssizKimlik(const QString &aKimlik, int) override { return cevap(aKimlik); }
    TResult TuketicidenIadeAlmaBildirByBildirimId(const QString &aId, int) override { return cevap(aId); }
    TResult IptalBildirByUrl(const QString &aId, const QString &) override { return cevap(aId); }

private:
    // The one place where an answer is made, so all notification calls behave alike for a given
    // Cevap.
    static TResult cevap(const QString &aAnahtar)
    {
        // Recorded before the exception can be thrown, so a call that fails is counted too. The
        // client failure row expects exactly one call.
        Cagrilar << aAnahtar;
        if (Cevap == Istisna)
            throw Exception(QStringLiteral("ÜTS sunucusuna ulaşılamadı"));
        // A success carries the notification number "U-1" in SNC; a refusal leaves SNC as it was
        // constructed.
        auto r = std::make_unique<THareketBildirimResultDto>();
        if (Cevap == Bilgi)
            r->SNC = QStringLiteral("U-1");
        // One message per answer, its type matching the outcome. The test accordingly expects one
        // pop-up.
        r->MSJList.push_back(std::make_unique<TMSJ>(Cevap == Bilgi ? QStringLiteral("Bildirim alındı")
                                                                   : QStringLiteral("Ürün bulunamadı"),
                                                    QStringLiteral("UTS-X"), Cevap == Bilgi ? mtUtsBilgi : mtUtsHata,
                                                    QStringList{}));
        return r;
    }
};

// The pharmacy parameters these tests change, changed for one test and put back.
class TParametreKapsami {
public:
    // Both values are remembered before the callback runs; taken afterwards they would already be
    // the changed ones.
    explicit TParametreKapsami(const std::function<void(TEczaneParametreleri &)> &aDegistir)
    {
        // The object belongs to TAppManager and is changed in place. Nothing here saves it to the
        // database.
        p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        Q_ASSERT(p);
        tumu = p->TakastaTumHesapTurleriGelsin;
        token = p->UTSToken;
        aDegistir(*p);
    }
    // Puts back the two remembered fields, whichever was changed; a callback that alters another
    // field would leave it altered for later tests. Being a destructor it also runs when a failed
    // check returns early from the test.
    ~TParametreKapsami()
    {
        p->TakastaTumHesapTurleriGelsin = tumu;
        p->UTSToken = token;
    }

private:
    TEczaneParametreleri *p = nullptr;
    bool tumu = false;
    QString token;
};

// moc requires QObject to be the first base. The database u, the counter n, the tracking client
// its and helpers such as urun, eczane, kod, hesapSec and acikSatirlar are inherited from the
// fixture.
class TestTakasPenceresi : public QObject, public takasfx::TakasPencereFixture {
    Q_OBJECT
public:
    TestTakasPenceresi() : TakasPencereFixture(QStringLiteral("86972000"), QStringLiteral("TAKAS PENCERE İLACI")) {}

private:
    // NewEntity comes before show, so the window appears ready for a new swap. The caller owns the
    // window, and its scope decides how long it lives. Tests wait for exposure before sending keys
    // and clicks.
    std::unique_ptr<TFTakas> ac()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFTakas>(nullptr, {});
        w->NewEntity();
        w->show();
        return w;
    }
    // Empty while the account has no open swap, which is how a test can tell that nothing has been
    // stored yet.
    QString acikNo(int aCari)
    {
        return u.d
            .Value(QStringLiteral("SELECT f.NO FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
                                  "WHERE f.CARI_ID = $1 AND t.TAKAS_TIPI = 1"),
                   {aCari})
            .toString();
    }
    // The serial numbers of a side's focused line.
    static QString seriler(TTakasTarafi *aTaraf)
    {
        // Joined in the grid's row order, as in "TY1,TX1"; without serials the text is empty.
        QStringList l;
        for (int r = 0; r < aTaraf->SeriModeli()->rowCount(); ++r)
            l << aTaraf->SeriModeli()->FieldValue(r, QStringLiteral("SeriNo")).toString();
        return l.join(u',');
    }
    // Switches the mark rather than setting it: a second call on the same line takes it off again.
    // With -1 the line that is current is used.
    static void isaretle(TTakasTarafi *aTaraf, int aSatir = -1)
    {
        // The side keeps the focus afterwards. Later steps count on it, since actions such as
        // select all work on the focused side.
        aTaraf->Satirlar()->setFocus();
        // NoUpdate moves the current cell and leaves the selection alone, so going to a line does
        // not disturb the state that is being tested.
        if (aSatir >= 0)
            aTaraf->Satirlar()->selectionModel()->setCurrentIndex(aTaraf->SatirModeli()->index(aSatir, 2),
                                                                  QItemSelectionModel::NoUpdate);
        QTest::keyClick(aTaraf->Satirlar(), Qt::Key_Space);
    }
    // Gives the price of the first line of the product, and -1 when no line shows it. That keeps a
    // missing line apart from a line priced 0.
    static double fiyat(TTakasTarafi *aTaraf, int aStok)
    {
        for (int r = 0; r < aTaraf->SatirModeli()->rowCount(); ++r)
            if (aTaraf->SatirModeli()->FieldValue(r, QStringLiteral("StokId")).toInt() == aStok)
                return aTaraf->SatirModeli()->FieldValue(r, QStringLiteral("Fiyat")).toDouble();
        return -1;
    }
    static QString fiyatBasligi(TTakasTarafi *aTaraf)
    {
        const kalmora::ui::TGridModel *m = aTaraf->SatirModeli();
        // The column is found by its field name, so the test does not depend on the column order.
        return m->headerData(m->FindColumn(QStringLiteral("Fiyat")), Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // Actions are reached by object name, without opening a menu. In builds with assertions a
    // wrong name stops here instead of at a null pointer in the test.
    static QAction *eylem(TFTakas *w, const char *aAd)
    {
        auto *a = w->findChild<QAction *>(QString::fromLatin1(aAd));
        Q_ASSERT(a);
        return a;
    }

private Q_SLOTS:
    // Stock of other swaps comes first under a series of its own, so the
    // window's swap is the first of "TK-".
    void initTestCase() { Kur(QStringLiteral("ST-")); }
    void init() { haklar(true); }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { Birak(); }

    void registeredUnderTheSwapsSection()
    {
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFTakas")));
        // The window and the swap rights have to name the same section, so the expected value is
        // the service's own.
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFTakas")), TTakasService::YetkiBolumu());
    }

    // The whole round: scan given and received packs, mark them, reconcile,
    // undo in the reconciled-swaps window, see them back with their serials.
    void scanMarkReconcileAndUndo()
    {
        // 100 against 80 makes a difference of 20, distinct from either amount.
        const int a = urun(100), b = urun(80);
        {
            // VB1 is received from another account first, so that it is in stock when given. The
            // service ends with the block, before the window opens.
            TTakasService stokla;
            QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi")), {kod(b, QStringLiteral("VB1"))}, shrtGiris)
                        .isEmpty());
        }
        // Done after the stock receipt has taken its number. With the prefix TK- and a last number
        // of 0 the next swap is TK-00001; reset any earlier, the receipt would have used that
        // number.
        u.d.Exec(QStringLiteral("UPDATE KAYIT_NUMARASI SET ON_EK = 'TK-', SON_NUMARA = 0 WHERE ANAHTAR = 'TTakas.sftTakas'"));
        const int cari = eczane(QStringLiteral("Karşı Eczane"));

        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Takas İşlemleri"));
        hesapSec(w.get(), QStringLiteral("Karşı Eczane"), cari);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 0);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 0);
        // Choosing an account must store nothing: two empty sides and no swap number yet.
        QCOMPARE(acikNo(cari), QString());

        scan(w->Verilen()->edtBarkod(), kod(b, QStringLiteral("VB1")));
        QTRY_COMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        // The first scanned pack creates the swap and draws its number.
        QCOMPARE(acikNo(cari), QStringLiteral("TK-00001"));
        QCOMPARE(w->Verilen()->SatirModeli()->FieldValue(0, QStringLiteral("Fiyat")).toDouble(), 80.0);
        QCOMPARE(seriler(w->Verilen()), QStringLiteral("VB1"));
        scan(w->Alinan()->edtBarkod(), kod(a, QStringLiteral("AA1")));
        QTRY_COMPARE(w->Alinan()->SatirModeli()->rowCount(), 1);
        // Each entry is product, direction and number of packs. The received line comes first
        // although the given pack was scanned before it.
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
        // The footer adds up marked lines. Lines worth 100 and 80 are present but unmarked, so the
        // difference is still 0.
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));

        {
            TDialogAnswers dialogs;
            // The expected dialog is registered before the click, because a modal dialog holds up
            // mouseClick until somebody answers it.
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Uzlaşmak İçin En Az Bir İlaç İşaretli Olmalıdır!"));
            QTest::mouseClick(w->btnUzlas(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        isaretle(w->Alinan());
        isaretle(w->Verilen());
        // 100 received less 80 given.
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(20) + QStringLiteral(" Borç"));
        QCOMPARE(w->lblAlinanTutar()->text(), Tools::CurrToStrF(100));
        QCOMPARE(w->lblVerilenAdet()->text(), QStringLiteral("1"));
        // Space again takes the mark off, and back on.
        isaretle(w->Verilen());
        // With the given side's mark gone nothing is subtracted: 100 - 0.
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(100) + QStringLiteral(" Borç"));
        // A third press restores the mark, so both lines take part in the reconciliation below.
        isaretle(w->Verilen());
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("İşaretlenen İlaçlar İçin Uzlaşılacaktır! Onaylıyormusunuz?"),
                           QStringLiteral("Yes"));
            QTest::mouseClick(w->btnUzlas(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        // Retried because the sides reload after the dialog has closed. Both must be empty, as
        // both lines were marked.
        QTRY_COMPARE(w->Alinan()->SatirModeli()->rowCount(), 0);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 0);
        QCOMPARE(acikSatirlar(cari), QString());

        // Undone in the reconciled-swaps window: back with serials and flags.
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET m SET ITSBILDIRIM = 'T' FROM STOK_HAREKET sh "
                                "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID WHERE m.STOK_HAREKET_ID = sh.ID "
                                "AND f.CARI_ID = $1 AND sh.HAREKET_TIPI = 2"),
                 {cari});
        {
            // A second window on the same data while the swap window stays open behind it. It is
            // gone at the end of the block.
            auto uz = TFRepoForm::CreateAndSetupForm<TFUzlasilmisTakas>(nullptr, {});
            uz->NewEntity();
            uz->show();
            QVERIFY(QTest::qWaitForWindowExposed(uz.get()));
            hesapSec(uz.get(), QStringLiteral("Karşı Eczane"), cari);
            QCOMPARE(uz->Takaslar()->rowCount(), 1);
            // The difference seen before reconciling is found again from the stored swap.
            QCOMPARE(uz->lblFark()->text(), Tools::CurrToStrF(20) + QStringLiteral(" Borç"));
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Uzlaşma İptal Edilecektir! Onaylıyormusunuz?"),
                           QStringLiteral("Yes"));
            QTest::mouseClick(uz->btnUzlasmayiSil(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
            QTRY_COMPARE(uz->Takaslar()->rowCount(), 0);
        }
        // The swap window learns nothing of the undoing by itself in this test; the button reloads
        // it from the database.
        QTest::mouseClick(w->btnGetir(), Qt::LeftButton);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 1);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        QCOMPARE(seriler(w->Alinan()), QStringLiteral("AA1"));
        QCOMPARE(seriler(w->Verilen()), QStringLiteral("VB1"));
        // The flag was set in the database on the given side while the swap was reconciled.
        // Finding it here shows that undoing keeps the pack's record with its notification state.
        QCOMPARE(w->Verilen()->SeriModeli()->FieldValue(0, QStringLiteral("ItsBildirim")).toBool(), true);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
    }

    // A pack notified to device tracking stays, on either side: the
    // refusal is shown and the line kept; a pack not notified goes.
    void utsNotifiedPackKeptOnBothSides()
    {
        const int a = urun(10), b = urun(10);
        {
            TTakasService stokla;
            // Both packs enter stock through another account, so the account under test starts
            // with no lines.
            QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi 2")),
                                     {kod(b, QStringLiteral("UB1")), kod(b, QStringLiteral("UB2"))}, shrtGiris)
                        .isEmpty());
        }
        const int cari = eczane(QStringLiteral("Üts Eczanesi"));
        TTakasService s;
        QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("UA1"))}, shrtGiris).isEmpty());
        QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("UB1"))}, shrtCikis).isEmpty());
        // A call of its own gives UB2 a separate line. Together with UB1 it would have joined one
        // line, and it could not be deleted alone further down.
        QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("UB2"))}, shrtCikis).isEmpty());
        // The account condition matters: UB1 also has the movement of its receipt from the stock
        // account, and that one is left unmarked.
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM = 'T' WHERE SERI_MIAD_ID IN "
                                "(SELECT ID FROM SERI_MIAD WHERE SERI_NO IN ('UA1', 'UB1')) AND STOK_HAREKET_ID IN "
                                "(SELECT sh.ID FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                                "WHERE f.CARI_ID = $1)"),
                 {cari});

        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), QStringLiteral("Üts Eczanesi"), cari);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 2);
        // The first line on either side holds a notified pack, UA1 received and UB1 given, so the
        // same steps fit both.
        for (TTakasTarafi *taraf : {w->Alinan(), w->Verilen()}) {
            const int once = taraf->SatirModeli()->rowCount();
            taraf->Satirlar()->setFocus();
            taraf->Satirlar()->setCurrentIndex(taraf->SatirModeli()->index(0, 2));
            TDialogAnswers dialogs;
            // Two dialogs in this order: the question is asked in any case, and the refusal
            // follows the Yes.
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Yes"));
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("UTS bildirilmiş tekil ürünleri silemezsiniz."));
            QTest::keyClick(taraf->Satirlar(), Qt::Key_Delete);
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(taraf->SatirModeli()->rowCount(), once);
        }
        // The database is checked as well as the grid, since a line could be kept on screen and be
        // gone from the table.
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1,%2:2:1").arg(a).arg(b));
        // The second given line's pack was never notified: it goes.
        w->Verilen()->Satirlar()->setFocus();
        // Row 1 is the line of UB2, as UB1 was given first.
        w->Verilen()->Satirlar()->setCurrentIndex(w->Verilen()->SatirModeli()->index(1, 2));
        {
            TDialogAnswers dialogs;
            // No refusal is registered this time; the question is the one dialog expected.
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Yes"));
            QTest::keyClick(w->Verilen()->Satirlar(), Qt::Key_Delete);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
    }

    // A new price basis reprices the lines shown whose product has a price
    // by it; lines without one and lines outside the date range stay; the
    // price columns name the basis and the swap keeps it. "Ürün Fiyatlarını
    // Güncelle" brings the shown lines back to their sale price.
    void priceBasisRepricesShownLines()
    {
        // Three cases in three products: a can be repriced, b has the price 0, and c has a price
        // but will lie outside the date range.
        const int a = urun(100), b = urun(0), c = urun(50);
        // A discount of 10 percent for a and c. c gets it too, so that only its date can be the
        // reason for its price staying.
        u.d.Exec(QStringLiteral("UPDATE STOK SET KAMU_INDIRIMI = 10 WHERE ID IN ($1, $2)"), {a, c});
        const int cari = eczane(QStringLiteral("Fiyat Eczanesi"));
        {
            TTakasService s;
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("FA1")), kod(b, QStringLiteral("FB1")),
                                       kod(c, QStringLiteral("FC1"))},
                                shrtGiris)
                        .isEmpty());
        }
        // The line of c is of last year: outside the range below.
        u.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET ISLEM_TARIHI = ISLEM_TARIHI - interval '1 year' "
                                "WHERE STOK_ID = $1"),
                 {c});
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The range is set before the account is chosen, so the first load of the lines already
        // respects it.
        w->deBaslangicTarihi()->SetDate(QDate::currentDate());
        // A start without an end: the end becomes the next day.
        w->deBaslangicTarihi()->setFocus();
        QTest::keyClick(w->deBaslangicTarihi(), Qt::Key_Return);
        QCOMPARE(w->deBitisTarihi()->Date(), QDate::currentDate().addDays(1));
        hesapSec(w.get(), QStringLiteral("Fiyat Eczanesi"), cari);
        // a and b; the line of c, dated a year back, is not loaded.
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 2);
        QCOMPARE(fiyatBasligi(w->Alinan()), QStringLiteral("Perakende Fiyatı"));

        w->cbxTakasFiyatTipi()->setFocus();
        // Down selects the next entry of the box, which is a change made by the user and sets off
        // the repricing.
        QTest::keyClick(w->cbxTakasFiyatTipi(), Qt::Key_Down);
        QCOMPARE(w->cbxTakasFiyatTipi()->currentText(), QStringLiteral("Kurum Fiyatı"));
        // 100 less 10 percent is 90, while b stays at 0.
        QCOMPARE(fiyat(w->Alinan(), a), 90.0);
        QCOMPARE(fiyat(w->Alinan(), b), 0.0);
        QCOMPARE(fiyatBasligi(w->Alinan()), QStringLiteral("Kurum Fiyatı"));
        // Reads gross price and amount straight from the table by product. That is unambiguous
        // because each product here is on one line.
        auto satir = [&](int aStok) {
            return u.d
                .Value(QStringLiteral("SELECT BRUT_FIYAT || ':' || TUTAR FROM STOK_HAREKET WHERE STOK_ID = $1"), {aStok})
                .toString();
        };
        // The quantity is 1, so price and amount are equal.
        QCOMPARE(satir(a), QStringLiteral("90:90"));
        // Repriced by mistake, c would stand at 45; 50 shows that a line outside the range is left
        // alone.
        QCOMPARE(satir(c), QStringLiteral("50:50"));
        // The basis is stored on the swap itself, not just chosen in the box.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT t.TAKAS_FIYAT_TIPI FROM TAKAS t JOIN STOK_FIS f ON f.ID = t.STOK_FIS_ID "
                                          "WHERE f.CARI_ID = $1"),
                           {cari})
                     .toInt(),
                 int(tftKamu));

        eylem(w.get(), "btnUrunFiyatlariniGuncelle")->trigger();
        QCOMPARE(fiyat(w->Alinan(), a), 100.0);
        QCOMPARE(satir(a), QStringLiteral("100:100"));
        QCOMPARE(satir(c), QStringLiteral("50:50"));
    }

    // The account's totals; the button of the earlier program's unsettled
    // swaps only while the account has them with a balance, and "Sil Uzlaş"
    // in their statement marks them settled.
    void accountTotalsAndOldSwapsButton_data()
    {
        QTest::addColumn<int>("fbId");
        QTest::addColumn<bool>("uzlasildi");
        QTest::addColumn<QString>("dugme");
        // 0 stands for an account without an id from the earlier program.
        QTest::newRow("no earlier id") << 0 << false << QString();
        // This account has the same rows as 8913, 50 against 20, so the settled flag alone keeps
        // the button away.
        QTest::newRow("settled") << 8911 << true << QString();
        QTest::newRow("zero balance") << 8912 << false << QString();
        // The closing bracket belongs to the expected end of the caption, where the balance stands
        // in brackets.
        QTest::newRow("balance") << 8913 << false << Tools::CurrToStrF(30) + QStringLiteral(" Borç)");
    }
    void accountTotalsAndOldSwapsButton()
    {
        QFETCH(int, fbId);
        QFETCH(bool, uzlasildi);
        QFETCH(QString, dugme);
        // The test body runs once per data row against the same database. ON CONFLICT DO NOTHING
        // lets the later runs pass over rows that are already there.
        u.d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOK (ID, BARKOD1, URUNADI) VALUES (89101, '8690000891011', "
                                "'ESKİ TAKAS İLACI') ON CONFLICT DO NOTHING"));
        // Given 50 and received 20 (8911, 8913), given and received 20 (8912).
        u.d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, URUNKARTID, CARIKARTID, ISLEMYERI, ISLEMTIPI, "
                                "ISLEMTARIHI, RAFAGIRENCIKAN, FIYAT) VALUES "
                                "(891101, 89101, 8911, 52, 'C', '2020-03-01', 2, 25), "
                                "(891102, 89101, 8911, 52, 'G', '2020-04-01', 1, 20), "
                                "(891201, 89101, 8912, 52, 'C', '2020-03-01', 1, 20), "
                                "(891202, 89101, 8912, 52, 'G', '2020-04-01', 1, 20), "
                                "(891301, 89101, 8913, 52, 'C', '2020-03-01', 2, 25), "
                                "(891302, 89101, 8913, 52, 'G', '2020-04-01', 1, 20) ON CONFLICT DO NOTHING"));
        // The data tag makes the title unique, so the search by title finds this run's account and
        // not that of another row.
        const QString unvan = QStringLiteral("Eski Takas Eczanesi %1").arg(QTest::currentDataTag());
        const int cari = eczane(unvan);
        {
            // Find returns an object the manager keeps, so it is not deleted here. Flush writes
            // the two fields before the window reads the account.
            TCari *c = u.d.manager->Find<TCari>(cari);
            c->SetFbId(fbId);
            c->SetEskiTakaslarUzlasildi(uzlasildi);
            u.d.manager->Flush();
        }
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        // The new account has no movements of its own. That the totals are 0 also in the row with
        // a balance shows that old swaps are not mixed into them.
        QCOMPARE(w->lblToplamBorc()->text(), Tools::CurrToStrF(0));
        QCOMPARE(w->lblToplamAlacak()->text(), Tools::CurrToStrF(0));
        QCOMPARE(w->lblBakiye()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));
        QCOMPARE(w->btnEskiTakasBakiye()->isVisible(), !dugme.isEmpty());
        // Rows that expect no button end here; what follows needs one to click.
        if (dugme.isEmpty())
            return;
        QVERIFY2(w->btnEskiTakasBakiye()->text().endsWith(dugme), qPrintable(w->btnEskiTakasBakiye()->text()));
        QVERIFY(w->btnEskiTakasBakiye()->text().startsWith(QStringLiteral("Önceden Kalan Uzlaşılmamış Takaslar")));
        // The statement opens modally; its "Sil Uzlaş" is answered Yes.
        TDialogAnswers dialogs;
        // The statement window counts as the first dialog. It is recognised by its title and the
        // texts of its labels, 50, 20 and 30 with their captions, and answered by a callback
        // instead of a button name.
        dialogs.expect(QStringLiteral("Önceden Kalan Uzlaşılmamış Takaslar"),
                       Tools::CurrToStrF(50) + u'\n' + Tools::CurrToStrF(20) + u'\n' + Tools::CurrToStrF(30) +
                           QStringLiteral(" Borç\nToplam Borç\nToplam Alacak\nBakiye"),
                       [](QWidget *aPencere) {
                           // The widget handed over may be the form itself or a window that
                           // contains it, so both are tried.
                           auto *e = qobject_cast<TFFBTakasEkstresi *>(aPencere);
                           if (!e)
                               e = aPencere->findChild<TFFBTakasEkstresi *>();
                           QVERIFY(e);
                           // The click opens the next question and waits for its answer. Put off
                           // by a zero timer, it lets this callback return first, so the question
                           // can be matched with the next expectation.
                           QTimer::singleShot(0, e, [e] { QTest::mouseClick(e->btnSilUzlas(), Qt::LeftButton); });
                       });
        dialogs.expect(QStringLiteral("Onay"),
                       QStringLiteral("Daha önceden gelen uzlaşılmamış takaslarınız silinerek uzlaşma sağlanacaktır. "
                                      "Bu işlemi Takas Eczanesi ile mutabakat sağlandı ise yapmanız gerekmektedir. "
                                      "Yapılan işlemin geriye dönüşü yoktur. Devam etmek istiyor musunuz?"),
                       QStringLiteral("Yes"));
        // The statement is modal, so both expectations have to be registered by now.
        QTest::mouseClick(w->btnEskiTakasBakiye(), Qt::LeftButton);
        QVERIFY(dialogs.waitAllAnswered());
        // Settling takes away the reason for the button, and it must vanish without the account
        // being chosen again.
        QTRY_VERIFY(!w->btnEskiTakasBakiye()->isVisible());
        TCari *c = u.d.manager->Find<TCari>(cari);
        // The object was loaded during the setup and still holds the old flag. Refresh reads the
        // row again, so the check is on what was stored.
        u.d.manager->Refresh(c);
        QVERIFY(c->EskiTakaslarUzlasildi());
    }

    // "Tasarımı Sil": nothing chosen and the two default designs are
    // refused; another design is deleted after the question.
    void designDelete_data()
    {
        QTest::addColumn<QString>("tasarim");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("mesaj");
        // An empty design name means that nothing is chosen.
        QTest::newRow("none") << QString() << QStringLiteral("Hata") << QStringLiteral("Bir tasarım seçiniz!");
        QTest::newRow("received default") << QStringLiteral("Alınan İlaçlar(Varsayılan)") << QStringLiteral("Hata")
                                          << QStringLiteral("Varsayılan Tasarımı Silemezsiniz!");
        QTest::newRow("given default") << QStringLiteral("Verilen İlaçlar(Varsayılan)") << QStringLiteral("Hata")
                                       << QStringLiteral("Varsayılan Tasarımı Silemezsiniz!");
        // The title "Onay" does double duty: the body takes it as the sign that the design is to
        // be deleted.
        QTest::newRow("own design") << QStringLiteral("Benim Takas Listem") << QStringLiteral("Onay")
                                    << QStringLiteral("[Benim Takas Listem] Adlı Tasarım Silinecektir! Onaylıyormusunuz?");
    }
    void designDelete()
    {
        QFETCH(QString, tasarim);
        QFETCH(QString, baslik);
        QFETCH(QString, mesaj);
        {
            // Written anew for each data row, since the last one deletes a design. The count of 3
            // below also requires that saving an existing name does not add a second record.
            TRaporTasarimService t;
            for (const char *ad : {"Alınan İlaçlar(Varsayılan)", "Verilen İlaçlar(Varsayılan)", "Benim Takas Listem"})
                t.SetRaporTasarim(QStringLiteral("TFTakas"), QString::fromUtf8(ad), QByteArrayLiteral("<rapor/>"));
        }
        // Opened after the designs are stored, so that its box can list them.
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QVERIFY(w->cbxRaporTasarim()->findText(QStringLiteral("Benim Takas Listem")) >= 0);
        // findText gives -1 for a text that is not in the box, and setCurrentIndex(-1) leaves
        // nothing chosen.
        w->cbxRaporTasarim()->setCurrentIndex(w->cbxRaporTasarim()->findText(tasarim));
        TDialogAnswers dialogs;
        // The question is confirmed with Yes, an error message with OK.
        dialogs.expect(baslik, mesaj, baslik == QLatin1String("Onay") ? QStringLiteral("Yes") : QStringLiteral("OK"));
        eylem(w.get(), "btnTasarimSil")->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        const bool silindi = baslik == QLatin1String("Onay");
        // Present in the box after a refusal, absent after the deletion: the comparison covers
        // both outcomes.
        QCOMPARE(w->cbxRaporTasarim()->findText(QStringLiteral("Benim Takas Listem")) < 0, silindi);
        // Of three designs two remain when one was deleted. Counting in the table shows that the
        // box was not merely emptied of it.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT count(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFTakas'")).toInt(),
                 silindi ? 2 : 3);
    }

    // The marked lines' serial texts into "Set/KareBarkod.txt"; nothing
    // marked is told.
    void serialsOfMarkedLinesToFile()
    {
        const int a = urun(30), b = urun(40);
        const int cari = eczane(QStringLiteral("Dosya Eczanesi"));
        {
            TTakasService s;
            // DS1 and DS2 are packs of one product and share the first line; DS3 is alone on the
            // second.
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("DS1")), kod(a, QStringLiteral("DS2")),
                                       kod(b, QStringLiteral("DS3"))},
                                shrtGiris)
                        .isEmpty());
        }
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), QStringLiteral("Dosya Eczanesi"), cari);
        w->Alinan()->Satirlar()->setFocus();
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Uyarı"), QStringLiteral("Seçili ürün bulunamadı!"));
            eylem(w.get(), "btnSeriBilgileriDosya")->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // One mark on row 0 should bring out two serials.
        isaretle(w->Alinan(), 0);
        const QString dosya = KareBarkodDosyasi();
        // An earlier file is removed, so what is read afterwards was written by this run.
        QFile::remove(dosya);
        {
            TDialogAnswers dialogs;
            // The message shows the path with the platform's separators, hence the conversion.
            dialogs.expect(QStringLiteral("Bilgi"), QStringLiteral("Serileriniz başarıyla ") + QDir::toNativeSeparators(dosya) +
                                                        QStringLiteral(" dosyaya kaydedildi!"));
            eylem(w.get(), "btnSeriBilgileriDosya")->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QFile f(dosya);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString metin = QString::fromUtf8(f.readAll());
        // The 21 in front and the "-" behind tie the match to a whole serial field, so DS1 would
        // not be found inside a longer serial.
        QVERIFY2(metin.contains(QStringLiteral("21DS1-")) && metin.contains(QStringLiteral("21DS2-")), qPrintable(metin));
        // DS3 belongs to the line that was not marked.
        QVERIFY(!metin.contains(QStringLiteral("DS3")));
    }

    // The drug-tracking approval sends the chosen lines' packs: with received
    // lines marked only theirs, though a given line is marked too.
    void itsApprovalSendsChosenLinesOnly()
    {
        const int a = urun(10), b = urun(10), c = urun(10);
        {
            TTakasService stokla;
            // IC1 is taken into stock from another account so it can be given below.
            QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi 3")), {kod(c, QStringLiteral("IC1"))}, shrtGiris)
                        .isEmpty());
        }
        const QString unvan = QStringLiteral("İts Takas Eczanesi");
        const int cari = eczane(unvan);
        {
            TTakasService s;
            // Two products make two received lines, each with one pack, so that marks can be put
            // on them one by one.
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("IA1")), kod(b, QStringLiteral("IB1"))}, shrtGiris).isEmpty());
            QVERIFY(s.SeriAktar(cari, {kod(c, QStringLiteral("IC1"))}, shrtCikis).isEmpty());
        }
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 2);
        isaretle(w->Alinan());
        QCOMPARE(w->Alinan()->SeciliTransientIdler().size(), 1);
        QTest::keyClick(w->Alinan()->Satirlar(), Qt::Key_Down);
        isaretle(w->Alinan());
        // Moving through the lines keeps the marks.
        QTest::keyClick(w->Alinan()->Satirlar(), Qt::Key_Up);
        // Both marks must survive the cursor's moves down and up again.
        QCOMPARE(w->Alinan()->SeciliTransientIdler().size(), 2);
        // This moves the focus to the given side, which decides what the next actions work on.
        isaretle(w->Verilen());
        QCOMPARE(w->Alinan()->SeciliTransientIdler().size(), 2);
        QCOMPARE(w->Verilen()->SeciliTransientIdler().size(), 1);
        // Select none and all work on the side that has the focus.
        eylem(w.get(), "btnSelectNone")->trigger();
        // Cleared on the focused given side, while the two marks on the received side stay.
        QCOMPARE(w->Verilen()->SeciliTransientIdler().size(), 0);
        QCOMPARE(w->Alinan()->SeciliTransientIdler().size(), 2);
        eylem(w.get(), "btnSelectAll")->trigger();
        QCOMPARE(w->Verilen()->SeciliTransientIdler().size(), 1);
        // The focused side's product and the account for the main window's actions.
        QVERIFY(w->PublishContext());
        // The given side has the focus, so its product c is published and not a or b.
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(c));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveCariID")), QString::number(cari));
        // Calls from earlier tests would spoil the search for serials below.
        its->Cagrilar.clear();
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"),
                       unvan + QStringLiteral(",\r\ncarisine ait Takas İşlemlerinin İTS Onay işlemi yapılacaktır.\r\n\r\n"
                                              "ONAYLIYOR MUSUNUZ ?"),
                       QStringLiteral("Yes"));
        eylem(w.get(), "btnItsOnay")->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        const QString cagrilar = its->Cagrilar.join(u' ');
        QVERIFY2(cagrilar.contains(QStringLiteral("IA1")) && cagrilar.contains(QStringLiteral("IB1")), qPrintable(cagrilar));
        // IC1 is marked as well, but marked received lines take precedence.
        QVERIFY2(!cagrilar.contains(QStringLiteral("IC1")), qPrintable(cagrilar));
        // The stored state agrees with what was sent: T for the two received packs, F for IC1.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT string_agg(sm.SERI_NO || ':' || m.ITSBILDIRIM, ',' ORDER BY sm.SERI_NO) "
                                          "FROM SERI_MIAD_HAREKET m JOIN SERI_MIAD sm ON sm.ID = m.SERI_MIAD_ID "
                                          "JOIN STOK_HAREKET sh ON sh.ID = m.STOK_HAREKET_ID JOIN STOK_FIS f ON "
                                          "f.ID = sh.STOK_FIS_ID WHERE f.CARI_ID = $1"),
                           {cari})
                     .toString(),
                 QStringLiteral("IA1:T,IB1:T,IC1:F"));
    }

    // A serial typed on a received line: a pack whose only movement is a
    // swap's exit asks first (No leaves nothing, Yes writes it); the line's
    // quantity bounds its serials.
    void typedSerialOnReceivedLine()
    {
        const int a = urun(20);
        {
            TTakasService s;
            // TX1 is received from one account and given to another. Once the receipt is deleted
            // below, the exit is all that is left of it.
            QVERIFY(s.SeriAktar(eczane(QStringLiteral("Giriş Eczanesi")), {kod(a, QStringLiteral("TX1"))}, shrtGiris)
                        .isEmpty());
            QVERIFY(s.SeriAktar(eczane(QStringLiteral("Çıkış Eczanesi")), {kod(a, QStringLiteral("TX1"))}, shrtCikis)
                        .isEmpty());
        }
        // Its entry gone, the pack shows only as given by a swap.
        u.d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID IN (SELECT ID FROM SERI_MIAD WHERE "
                                "SERI_NO = 'TX1') AND STOK_HAREKET_ID IN (SELECT ID FROM STOK_HAREKET WHERE "
                                "HAREKET_TIPI = 1 AND STOK_ID = $1)"),
                 {a});
        const QString unvan = QStringLiteral("Seri Yazan Eczane");
        const int cari = eczane(unvan);
        {
            TTakasService s;
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("TY1"))}, shrtGiris).isEmpty());
        }
        // The line came in with one pack and quantity 1. Raising it to 2 makes room for exactly
        // one more serial; the account condition spares the lines of the other accounts.
        u.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET MIKTAR = 2 WHERE STOK_ID = $1 AND HAREKET_TIPI = 1 AND "
                                "STOK_FIS_ID IN (SELECT ID FROM STOK_FIS WHERE CARI_ID = $2)"),
                 {a, cari});
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = w->Alinan();
        QCOMPARE(seriler(t), QStringLiteral("TY1"));
        // Opens a new serial row, fills in serial, lot and expiry, saves it and answers the
        // question that follows. A failed check inside returns from the lambda alone, so the test
        // goes on with the lines after the call.
        auto yaz = [&](const QString &aSeri, const QString &aCevap) {
            eylem(w.get(), "btnGirisSeriYeni")->trigger();
            // The values below go into the row being inserted, so the model has to be in insert
            // state first.
            QCOMPARE(t->SeriModeli()->State(), kalmora::ui::TDataSetState::dsInsert);
            kalmora::ui::TGridModel *m = t->SeriModeli();
            m->SetValue(m->FindColumn(QStringLiteral("SeriNo")), aSeri);
            m->SetValue(m->FindColumn(QStringLiteral("PartiNo")), QStringLiteral("LT7"));
            m->SetValue(m->FindColumn(QStringLiteral("MiadTarihi")), QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
            TDialogAnswers dialogs;
            // The expected wording comes from the service for this serial, so the test does not
            // repeat the text.
            dialogs.expect(QStringLiteral("Onay"), TTakasService::TakasCikisiSorusu(aSeri), aCevap);
            eylem(w.get(), "btnGirisSeriKaydet")->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        };
        yaz(QStringLiteral("TX1"), QStringLiteral("No"));
        // After No the model is back in browse state and the typed row is gone, both on screen and
        // in the table.
        QTRY_COMPARE(t->SeriModeli()->State(), kalmora::ui::TDataSetState::dsBrowse);
        QCOMPARE(seriler(t), QStringLiteral("TY1"));
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1").arg(a));
        yaz(QStringLiteral("TX1"), QStringLiteral("Yes"));
        QTRY_COMPARE(seriler(t), QStringLiteral("TY1,TX1"));
        // Now two packs on the same line.
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:2").arg(a));
        // Two packs on a line of two: no third.
        TDialogAnswers dialogs;
        // The limit is checked when a new row is requested, not when it is saved: two serials
        // already meet the quantity of 2. The model therefore does not leave the browse state.
        dialogs.expect(QStringLiteral("Hata"),
                       QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine "
                                      "Gelip Silin"));
        eylem(w.get(), "btnGirisSeriYeni")->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        QCOMPARE(t->SeriModeli()->State(), kalmora::ui::TDataSetState::dsBrowse);
    }

    // A serial notified to device tracking cannot be taken off a line on
    // either side: the refusal is shown and the serial stays.
    void utsNotifiedSerialKept_data()
    {
        QTest::addColumn<bool>("verilen");
        QTest::newRow("received") << false;
        QTest::newRow("given") << true;
    }
    void utsNotifiedSerialKept()
    {
        QFETCH(bool, verilen);
        // The suffix keeps accounts and serials of the two data rows apart, as both run on the
        // same database: US2A for received, US1V for given.
        const QString ek = verilen ? QStringLiteral("V") : QStringLiteral("A");
        const int a = urun(10);
        const QString unvan = QStringLiteral("Üts Seri Eczanesi ") + ek;
        const int cari = eczane(unvan);
        {
            TTakasService s;
            if (verilen) {
                // The pack to be given is received from a stock account first; for the received
                // case one transfer is enough.
                QVERIFY(s.SeriAktar(eczane(QStringLiteral("Üts Stok ") + ek), {kod(a, QStringLiteral("US1") + ek)},
                                    shrtGiris)
                            .isEmpty());
                QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("US1") + ek)}, shrtCikis).isEmpty());
            } else {
                QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("US2") + ek)}, shrtGiris).isEmpty());
            }
        }
        // Flags the movement on this account alone. The receipt from the stock account, in the
        // given case, is not touched.
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET m SET UTSBILDIRIM = 'T' FROM STOK_HAREKET sh JOIN STOK_FIS f "
                                "ON f.ID = sh.STOK_FIS_ID WHERE m.STOK_HAREKET_ID = sh.ID AND f.CARI_ID = $1"),
                 {cari});
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = verilen ? w->Verilen() : w->Alinan();
        QCOMPARE(t->SeriModeli()->rowCount(), 1);
        const QString once = seriler(t);
        t->Seriler()->setCurrentIndex(t->SeriModeli()->index(0, 3));
        TDialogAnswers dialogs;
        dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Yes"));
        // As with a whole line, the question comes first and the refusal after the Yes.
        dialogs.expect(QStringLiteral("Hata"), QStringLiteral("UTS bildirilmiş tekil ürünleri silemezsiniz."));
        eylem(w.get(), verilen ? "btnCikisSeriSil" : "btnGirisSeriSil")->trigger();
        QVERIFY(dialogs.waitAllAnswered());
        // Loads the serials again, so the comparison is with what is stored and not with what the
        // grid happened to keep.
        t->SerileriYenile();
        QCOMPARE(seriler(t), once);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:%2:1").arg(a).arg(verilen ? 2 : 1));
    }

    // A typed line: Insert opens it, the barcode fills it with the product
    // and its price by the basis, the quantity is checked on posting, and
    // the posted line is stored in the account's new open swap.
    void typedLineEntered()
    {
        const int a = urun(25);
        const QString unvan = QStringLiteral("Elle Giren Eczane");
        const int cari = eczane(unvan);
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = w->Alinan();
        kalmora::ui::TGridModel *m = t->SatirModeli();
        t->Satirlar()->setFocus();
        // Insert opens an empty line in the grid; nothing is written until it is posted.
        QTest::keyClick(t->Satirlar(), Qt::Key_Insert);
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
        const int barkodSutunu = m->FindColumn(QStringLiteral("Barkod"));
        // While the line is new its barcode can be typed. The end of the test checks the opposite
        // for the stored line.
        QVERIFY(m->flags(m->index(m->EditRow(), barkodSutunu)) & Qt::ItemIsEditable);
        m->SetValue(m->FindColumn(QStringLiteral("Barkod")),
                    u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {a}).toString());
        // Leaving the line with a barcode but no product yet looks the product up. It does not
        // post: the state is still insert and the table is empty.
        QTest::keyClick(t->Satirlar(), Qt::Key_Down);
        QTRY_COMPARE(m->FieldValue(m->EditRow(), QStringLiteral("StokId")).toInt(), a);
        QCOMPARE(m->FieldValue(m->EditRow(), QStringLiteral("Fiyat")).toDouble(), 25.0);
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
        QCOMPARE(acikSatirlar(cari), QString());
        // 0 is refused on posting, and the line stays in insert state, so the quantity can be
        // corrected without typing the rest again.
        m->SetValue(m->FindColumn(QStringLiteral("Miktar")), 0);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Miktar Sıfır Olamaz!"));
            QTest::keyClick(t->Satirlar(), Qt::Key_Down);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
        m->SetValue(m->FindColumn(QStringLiteral("Miktar")), 2);
        // With a product and a quantity of 2 the same key now posts the line.
        QTest::keyClick(t->Satirlar(), Qt::Key_Down);
        QTRY_COMPARE(m->State(), kalmora::ui::TDataSetState::dsBrowse);
        QTRY_COMPARE(m->rowCount(), 1);
        // The last figure is 0, the number of packs, because no serial was entered. The quantity
        // of 2 is checked separately below.
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:0").arg(a));
        // Quantity and amount: 2 x 25 = 50.
        QCOMPARE(u.d.Value(QStringLiteral("SELECT sh.MIKTAR || '/' || sh.TUTAR FROM STOK_HAREKET sh JOIN STOK_FIS f "
                                          "ON f.ID = sh.STOK_FIS_ID WHERE f.CARI_ID = $1"),
                           {cari})
                     .toString(),
                 QStringLiteral("2/50"));
        QTRY_COMPARE(m->FieldValue(0, QStringLiteral("Tutar")).toDouble(), 50.0);
        // A stored line keeps its product: its barcode is not typed again.
        QVERIFY(!(m->flags(m->index(0, barkodSutunu)) & Qt::ItemIsEditable));
        // The quantity can still be changed on a stored line.
        QVERIFY(m->flags(m->index(0, m->FindColumn(QStringLiteral("Miktar")))) & Qt::ItemIsEditable);
        // After posting, the cursor lands in the quantity column.
        QTRY_COMPARE(t->Satirlar()->currentIndex().column(), m->FindColumn(QStringLiteral("Miktar")));
    }

    // F4 in the barcode cell of a typed line opens the product list: the
    // chosen product fills the line with its price by the basis, and the
    // line is stored once posted; a cancelled list leaves the line empty.
    void productListInTypedLine_data()
    {
        QTest::addColumn<bool>("sec");
        QTest::newRow("chosen") << true;
        QTest::newRow("cancelled") << false;
    }
    void productListInTypedLine()
    {
        QFETCH(bool, sec);
        // Registers the test's list under the name TFStokSec, the name by which the window opens
        // the product list. The registration is held for the whole test.
        const THookRegistration kayit = PencereKaydet<TFSahteStokSec>(QStringLiteral("TFStokSec"));
        const int a = urun(40);
        // Set before the list opens, since it reads the value while it is being shown.
        TFSahteStokSec::Secilen = sec ? a : -1;
        TFSahteStokSec::Acilis = 0;
        const QString unvan = sec ? QStringLiteral("Listeden Seçen Eczane") : QStringLiteral("Listeyi Kapatan Eczane");
        const int cari = eczane(unvan);
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = w->Verilen();
        kalmora::ui::TGridModel *m = t->SatirModeli();
        t->Satirlar()->setFocus();
        QTest::keyClick(t->Satirlar(), Qt::Key_Insert);
        QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
        // F4 is tested in the barcode cell, so the cursor is put there on the row being inserted.
        t->Satirlar()->setCurrentIndex(m->index(m->EditRow(), m->FindColumn(QStringLiteral("Barkod"))));
        QTest::keyClick(t->Satirlar(), Qt::Key_F4);
        QTRY_COMPARE(TFSahteStokSec::Acilis, 1);
        if (!sec) {
            // Waits until the modal list is gone; otherwise the checks could look at the line
            // while the list is still open.
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QCOMPARE(m->State(), kalmora::ui::TDataSetState::dsInsert);
            // Product 0 in the line and no stored swap: cancelling changes nothing, and the line
            // stays open for typing.
            QCOMPARE(m->FieldValue(m->EditRow(), QStringLiteral("StokId")).toInt(), 0);
            QCOMPARE(acikSatirlar(cari), QString());
            return;
        }
        QTRY_COMPARE(m->FieldValue(m->EditRow(), QStringLiteral("StokId")).toInt(), a);
        QCOMPARE(m->FieldValue(m->EditRow(), QStringLiteral("Fiyat")).toDouble(), 40.0);
        // The barcode is filled in from the chosen product along with the price.
        QCOMPARE(m->FieldValue(m->EditRow(), QStringLiteral("Barkod")).toString(),
                 u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {a}).toString());
        // Filling the barcode cell must not open the list a second time.
        QCOMPARE(TFSahteStokSec::Acilis, 1);
        // The focus goes back to the grid, as the key that posts the line is sent there.
        t->Satirlar()->setFocus();
        QTest::keyClick(t->Satirlar(), Qt::Key_Down);
        QTRY_COMPARE(m->State(), kalmora::ui::TDataSetState::dsBrowse);
        // Given (2), with no packs, because a product chosen from the list brings no serial.
        QTRY_COMPARE(acikSatirlar(cari), QStringLiteral("%1:2:0").arg(a));
    }

    // With the pharmacy parameter on, the account field also finds patients
    // and a pack scanned for one goes into that patient's open swap; off,
    // it searches pharmacy accounts only.
    void everyPartyKindWhenAllowed_data()
    {
        QTest::addColumn<bool>("tumu");
        QTest::newRow("every kind") << true;
        QTest::newRow("pharmacies only") << false;
    }
    void everyPartyKindWhenAllowed()
    {
        QFETCH(bool, tumu);
        // In force before the window is made, as the provider is examined right after opening. It
        // is declared first, so the parameter is put back after the window has gone.
        TParametreKapsami kapsam([tumu](TEczaneParametreleri &p) { p.TakastaTumHesapTurleriGelsin = tumu; });
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const auto saglayici = w->sbeCari()->Provider();
        // The cast gives null for any other provider type, so the two lines together require one
        // kind and exclude the other.
        QCOMPARE(bool(std::dynamic_pointer_cast<THastaCariDoktorKurumSearchButtonProvider>(saglayici)), tumu);
        QCOMPARE(bool(std::dynamic_pointer_cast<TCariSearchButtonProvider>(saglayici)), !tumu);
        if (!tumu)
            return;
        const int b = urun(30);
        // The patient's code uses the fixture's counter, as products and accounts do.
        const int hasta = u.d.manager->Save(std::make_unique<THasta>(QStringLiteral("TKH%1").arg(++n), "Seher",
                                                                     "Takaslıoğlu")).Id();
        // Declared before the second window, so the actions outlive the window that puts them in
        // its menu.
        QAction kart, odeme;
        kart.setObjectName(QStringLiteral("actCariKart"));
        odeme.setObjectName(QStringLiteral("actCariOdeme"));
        // The hook hands out the two actions by object name and null for any other name.
        const THookRegistration eylemler = RecordActionLinks::Provider.Install([&](const QString &aAd) -> QAction * {
            return aAd == kart.objectName() ? &kart : aAd == odeme.objectName() ? &odeme : nullptr;
        });
        // Part of the surname is enough for the search; the id makes sure that the right patient
        // was taken.
        hesapSec(w.get(), QStringLiteral("Seher Takaslı"), hasta);
        scan(w->Verilen()->edtBarkod(), kod(b, QStringLiteral("HS1")));
        QTRY_COMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        // The pack is stored under the patient's id: given, one pack.
        QCOMPARE(acikSatirlar(hasta), QStringLiteral("%1:2:1").arg(b));
        QCOMPARE(w->lblBakiye()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));
        // A window made now links the actions: the patient's payments, not an account card.
        auto w2 = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w2.get()));
        hesapSec(w2.get(), QStringLiteral("Seher Takaslı"), hasta);
        QCOMPARE(w2->Verilen()->SatirModeli()->rowCount(), 1);
        // The signal is emitted by hand: it updates the actions as opening the menu would, without
        // a pop-up that blocks the test.
        emit w2->popMain()->aboutToShow();
        // The card action is for accounts, so it stays off for a patient although a party is
        // chosen.
        QVERIFY(!kart.isEnabled());
        QVERIFY(odeme.isEnabled());
    }

    // A click on the "*" header gives every line of that side the opposite
    // of the first line's mark; the footer follows.
    void starHeaderMarksSide()
    {
        // The prices 10 and 15 add up to 25, which neither line alone could give.
        const int a = urun(10), b = urun(15);
        const QString unvan = QStringLiteral("Yıldız Eczanesi");
        const int cari = eczane(unvan);
        {
            TTakasService s;
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("YA1")), kod(b, QStringLiteral("YB1"))}, shrtGiris)
                        .isEmpty());
        }
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = w->Alinan();
        QCOMPARE(t->SatirModeli()->rowCount(), 2);
        const int yildiz = t->SatirModeli()->FindColumn(QStringLiteral("IsSelected"));
        QVERIFY(yildiz >= 0);
        QCOMPARE(t->SatirModeli()->headerData(yildiz, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("*"));
        QHeaderView *h = t->Satirlar()->horizontalHeader();
        // A hidden section has no width, and the click below would miss it.
        QVERIFY(!h->isSectionHidden(yildiz));
        auto tikla = [&] {
            // Clicks the middle of the section, in coordinates of the header's viewport, where
            // QHeaderView receives its mouse events.
            QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                              QPoint(h->sectionViewportPosition(yildiz) + h->sectionSize(yildiz) / 2, h->height() / 2));
        };
        tikla();
        QTRY_COMPARE(t->SeciliTransientIdler().size(), 2);
        // 10 + 15, with nothing on the given side to subtract.
        QCOMPARE(w->lblAlinanTutar()->text(), Tools::CurrToStrF(25));
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(25) + QStringLiteral(" Borç"));
        // The first line is marked now, so the same click clears both.
        tikla();
        QTRY_COMPARE(t->SeciliTransientIdler().size(), 0);
        // The second line marked alone: the first is not, so all are marked.
        isaretle(t, 1);
        // Confirms the starting point: one mark, on the second line, so the click has something to
        // overrule.
        QCOMPARE(t->SeciliTransientIdler().size(), 1);
        tikla();
        QTRY_COMPARE(t->SeciliTransientIdler().size(), 2);
        // The first marked, the second not: none are.
        isaretle(t, 1);
        // Space took the mark off the second line, leaving the first one marked. The number of
        // marks is the same as before but the click must do the opposite.
        QCOMPARE(t->SeciliTransientIdler().size(), 1);
        tikla();
        QTRY_COMPARE(t->SeciliTransientIdler().size(), 0);
        QCOMPARE(w->Verilen()->SeciliTransientIdler().size(), 0);
    }

    // The main window's account card and payment actions are in the lines'
    // pop-up, enabled once an account is chosen, which they find published.
    void accountActionsInPopup()
    {
        QAction kart(QStringLiteral("Cari Kart Bilgisi")), odeme(QStringLiteral("Cari Ödeme / Tahsilatları"));
        kart.setObjectName(QStringLiteral("actCariKart"));
        odeme.setObjectName(QStringLiteral("actCariOdeme"));
        // Installed before the window is made, because the window fetches the actions for its menu
        // while it is built.
        const THookRegistration saglayici = RecordActionLinks::Provider.Install([&](const QString &aAd) -> QAction * {
            return aAd == kart.objectName() ? &kart : aAd == odeme.objectName() ? &odeme : nullptr;
        });
        const QString unvan = QStringLiteral("Kartı Açılan Eczane");
        const int cari = eczane(unvan);
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // The menu holds the very same action objects, not copies, so enabling them is seen on the
        // test's own variables.
        QVERIFY(w->popMain()->actions().contains(&kart));
        QVERIFY(w->popMain()->actions().contains(&odeme));
        // No account is chosen yet, so both actions go off as the menu opens.
        emit w->popMain()->aboutToShow();
        QVERIFY(!kart.isEnabled());
        QVERIFY(!odeme.isEnabled());
        hesapSec(w.get(), unvan, cari);
        // The state is worked out as the menu opens, so the signal has to be sent again after
        // choosing the account.
        emit w->popMain()->aboutToShow();
        QVERIFY(kart.isEnabled());
        QVERIFY(odeme.isEnabled());
        // The actions take no argument; they find the account under this name in the global
        // context.
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveCariID")), QString::number(cari));
    }

    // A device under device tracking takes its serials and lots from the lot
    // windows: its line's serial and lot columns are read-only and out of
    // reach; another product's are typed.
    void deviceSerialColumnsReadOnly_data()
    {
        QTest::addColumn<bool>("cihaz");
        QTest::newRow("device") << true;
        QTest::newRow("drug") << false;
    }
    void deviceSerialColumnsReadOnly()
    {
        QFETCH(bool, cihaz);
        // The token is set in both data rows, so the product's own UTS flag is the single
        // difference between them.
        TParametreKapsami kapsam([](TEczaneParametreleri &p) { p.UTSToken = QStringLiteral("uts-anahtari"); });
        const int a = urun(12);
        // Set before the transfer and before the window opens, so the line is loaded with the
        // flag.
        if (cihaz)
            u.d.Exec(QStringLiteral("UPDATE STOK SET UTS = 'T' WHERE ID = $1"), {a});
        const QString unvan = cihaz ? QStringLiteral("Cihaz Eczanesi") : QStringLiteral("İlaç Eczanesi");
        const int cari = eczane(unvan);
        {
            TTakasService s;
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("CZ1"))}, shrtGiris).isEmpty());
        }
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = w->Alinan();
        QCOMPARE(t->SatirModeli()->rowCount(), 1);
        QCOMPARE(t->SeriLotSaltOkunur(), cihaz);
        kalmora::ui::TGridModel *sm = t->SeriModeli();
        QCOMPARE(sm->rowCount(), 1);
        for (const char *alan : {"SeriNo", "PartiNo"}) {
            const Qt::ItemFlags f = sm->flags(sm->index(0, sm->FindColumn(QString::fromLatin1(alan))));
            // Not editable and not selectable either, so the cursor cannot enter the cell of a
            // device.
            QCOMPARE(bool(f & Qt::ItemIsEditable), !cihaz);
            QCOMPARE(bool(f & Qt::ItemIsSelectable), !cihaz);
        }
        // The two actions on the serials follow the same rule as the columns.
        QCOMPARE(eylem(w.get(), "btnGirisMiad")->isEnabled(), !cihaz);
        QCOMPARE(eylem(w.get(), "btnGirisGeciciSeri")->isEnabled(), !cihaz);
    }

    // "Üts Bildir" sends the marked received device's pack as a receipt:
    // the answer is a pop-up by its kind, a notified pack is stored as such,
    // and a failing client says "UTS Hata" and stores nothing.
    void utsNotifyMarkedLine_data()
    {
        QTest::addColumn<int>("cevap");
        QTest::addColumn<QString>("baslik");
        QTest::addColumn<QString>("metin");
        QTest::addColumn<bool>("bildirildi");
        QTest::newRow("information") << int(TSahteUts::Bilgi) << QStringLiteral("UTS BILGI")
                                     << QStringLiteral("Bildirim alındı") << true;
        // The titles differ in case: "UTS HATA" is a refusal received from the service, "UTS Hata"
        // a call that threw. The comparison is case-sensitive and keeps them apart.
        QTest::newRow("refused") << int(TSahteUts::Hata) << QStringLiteral("UTS HATA")
                                 << QStringLiteral("Ürün bulunamadı") << false;
        QTest::newRow("client failure") << int(TSahteUts::Istisna) << QStringLiteral("UTS Hata")
                                        << QStringLiteral("ÜTS sunucusuna ulaşılamadı") << false;
    }
    void utsNotifyMarkedLine()
    {
        QFETCH(int, cevap);
        QFETCH(QString, baslik);
        QFETCH(QString, metin);
        QFETCH(bool, bildirildi);
        TParametreKapsami kapsam([](TEczaneParametreleri &p) { p.UTSToken = QStringLiteral("uts-anahtari"); });
        // The hook makes a new TSahteUts for each request, so its answer and its record of calls
        // are static members.
        const THookRegistration istemci = TakipIstemcileri::UTSServiceFactory.Install(
            [] { return std::unique_ptr<IUTSService>(std::make_unique<TSahteUts>()); });
        // Set for each row, as the static values survive from the row before.
        TSahteUts::Cevap = TSahteUts::TCevap(cevap);
        TSahteUts::Cagrilar.clear();
        const int a = urun(55);
        u.d.Exec(QStringLiteral("UPDATE STOK SET UTS = 'T' WHERE ID = $1"), {a});
        // The answer's number goes into the title and the serial, UB0 to UB2, so the rows do not
        // meet each other's data.
        const QString unvan = QStringLiteral("Ütsye Bildiren Eczane %1").arg(cevap);
        const int cari = eczane(unvan);
        {
            TTakasService s;
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("UB%1").arg(cevap))}, shrtGiris).isEmpty());
        }
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        QAction *bildir = eylem(w.get(), "btnUtsBildir");
        QVERIFY(bildir->isVisible());
        isaretle(w->Alinan(), 0);
        // Started right before the action, so the record holds what the notification caused and
        // nothing of the setup.
        TRecordedInteraction kayit;
        bildir->trigger();
        // One marked line with one pack makes one call, even when that call throws.
        QCOMPARE(TSahteUts::Cagrilar.size(), 1);
        QVERIFY(TSahteUts::Cagrilar.first().contains(QStringLiteral("UB%1").arg(cevap)));
        const QStringList bildirimler = kayit.Record->Texts(QStringLiteral("notification"));
        QCOMPARE(bildirimler.size(), 1);
        // Title and text are joined by "|". Including it in the prefix makes the whole title
        // match.
        QVERIFY2(bildirimler.first().startsWith(baslik + u'|') && bildirimler.first().contains(metin),
                 qPrintable(bildirimler.first()));
        // A separate service loads the swap anew, so the flag comes from the database and not from
        // the window's memory.
        TTakasService okuyan;
        okuyan.AcikTakasiAc(cari);
        const TOwningList<TStokHareketiDto> satirlar = okuyan.GetStokHareketleriGiris();
        QCOMPARE(satirlar.size(), size_t(1));
        // The serials are fetched by the line's TransientId, which must come from the same service
        // that loaded the line.
        const auto seriler = okuyan.GetSeriMiadHareketleri(satirlar.front()->TransientId);
        QCOMPARE(seriler.size(), size_t(1));
        QCOMPARE(seriler.front()->UTSBildirim, bildirildi);
    }

    // The serial pop-up's local drug-tracking state works on the focused
    // side's serials: the focused pack alone, or every pack of the swap on
    // both sides; each asked first and stored in the pharmacy's records.
    void localItsStateOnFocusedSide()
    {
        const int a = urun(20), b = urun(30);
        const QString unvan = QStringLiteral("Yerel Durum Eczanesi");
        const int cari = eczane(unvan);
        {
            TTakasService s;
            QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("LA1")), kod(a, QStringLiteral("LA2"))}, shrtGiris)
                        .isEmpty());
            QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("LB1"))}, shrtCikis).isEmpty());
        }
        // Serial and state of all the account's packs, sorted by serial and not by side, for
        // example "LA1=F,LA2=T,LB1=F".
        auto durum = [&] {
            return u.d
                .Value(QStringLiteral("SELECT string_agg(s.SERI_NO || '=' || m.ITSBILDIRIM, ',' ORDER BY s.SERI_NO) "
                                      "FROM SERI_MIAD_HAREKET m JOIN SERI_MIAD s ON s.ID = m.SERI_MIAD_ID "
                                      "JOIN STOK_HAREKET sh ON sh.ID = m.STOK_HAREKET_ID "
                                      "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID WHERE f.CARI_ID = $1"),
                       {cari})
                .toString();
        };
        QCOMPARE(durum(), QStringLiteral("LA1=F,LA2=F,LB1=F"));
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), unvan, cari);
        TTakasTarafi *t = w->Alinan();
        QCOMPARE(t->SeriModeli()->rowCount(), 2);
        // Finds the row of LA2 instead of assuming an order. There are two rows, so if it is not 0
        // it is 1.
        const int satir = t->SeriModeli()->FieldValue(0, QStringLiteral("SeriNo")).toString() == QLatin1String("LA2") ? 0 : 1;
        t->Seriler()->setFocus();
        // The action for a single pack works on the current row of the focused serial grid, so
        // both are set first.
        t->Seriler()->setCurrentIndex(t->SeriModeli()->index(satir, t->SeriModeli()->FindColumn(QStringLiteral("Barkod"))));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Üzerinde bulunduğunuz karekod bilgisinin ITS durumu sadece Eczane programında "
                                          "EVET yapılacaktır!\r\n\r\nDevam etmek istiyor musunuz?"),
                           QStringLiteral("Yes"));
            eylem(w.get(), "btnItsEvet")->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // LA2 alone has changed, though LA1 is on the same line.
        QCOMPARE(durum(), QStringLiteral("LA1=F,LA2=T,LB1=F"));
        QCOMPARE(t->SeriModeli()->FieldValue(satir, QStringLiteral("ItsBildirim")).toBool(), true);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("Bütün karekod bilgilerinin ITS durumu sadece Eczane programında "
                                          "EVET yapılacaktır!\r\n\r\nDevam etmek istiyor musunuz?"),
                           QStringLiteral("Yes"));
            // The focus is on the given side, yet the packs of the received side have to change as
            // well.
            w->Verilen()->Seriler()->setFocus();
            eylem(w.get(), "btnItsEvetFisTum")->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        // LA2 was T already and stays so; LA1 and LB1 join it.
        QCOMPARE(durum(), QStringLiteral("LA1=T,LA2=T,LB1=T"));
        // The given side's grid shows the new state without being reloaded by the test.
        QCOMPARE(w->Verilen()->SeriModeli()->FieldValue(0, QStringLiteral("ItsBildirim")).toBool(), true);
    }
};

QTEST_MAIN(TestTakasPenceresi)
#include "tst_takaspenceresi.moc"
