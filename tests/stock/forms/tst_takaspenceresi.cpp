// The swap window on a real database, by keys, every dialog answered by its
// title and text: a scanned pack on the given side stored in the account's
// new open swap, marks (Space) and the difference, reconciling (refused
// without marks, asked with them) and undoing it in the reconciled-swaps
// window, and a pack notified to device tracking kept on either side.

#include "tests/stock/forms/TakasPencereFixture.h"

#include "common/ApplicationExceptions.h"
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
#include "tests/harness/DialogGuard.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>

using namespace kalmora::test;

class TestTakasPenceresi : public QObject, public takasfx::TakasPencereFixture {
    Q_OBJECT
public:
    TestTakasPenceresi() : TakasPencereFixture(QStringLiteral("86972000"), QStringLiteral("TAKAS PENCERE İLACI")) {}

private:
    std::unique_ptr<TFTakas> ac()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFTakas>(nullptr, {});
        w->NewEntity();
        w->show();
        return w;
    }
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
        QStringList l;
        for (int r = 0; r < aTaraf->SeriModeli()->rowCount(); ++r)
            l << aTaraf->SeriModeli()->FieldValue(r, QStringLiteral("SeriNo")).toString();
        return l.join(u',');
    }
    static void isaretle(TTakasTarafi *aTaraf)
    {
        aTaraf->Satirlar()->setFocus();
        QTest::keyClick(aTaraf->Satirlar(), Qt::Key_Space);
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
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFTakas")), TTakasService::YetkiBolumu());
    }

    // The whole round: scan given and received packs, mark them, reconcile,
    // undo in the reconciled-swaps window, see them back with their serials.
    void scanMarkReconcileAndUndo()
    {
        const int a = urun(100), b = urun(80);
        {
            TTakasService stokla;
            QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi")), {kod(b, QStringLiteral("VB1"))}, shrtGiris)
                        .isEmpty());
        }
        u.d.Exec(QStringLiteral("UPDATE KAYIT_NUMARASI SET ON_EK = 'TK-', SON_NUMARA = 0 WHERE ANAHTAR = 'TTakas.sftTakas'"));
        const int cari = eczane(QStringLiteral("Karşı Eczane"));

        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Takas İşlemleri"));
        hesapSec(w.get(), QStringLiteral("Karşı Eczane"), cari);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 0);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 0);
        QCOMPARE(acikNo(cari), QString());

        scan(w->Verilen()->edtBarkod(), kod(b, QStringLiteral("VB1")));
        QTRY_COMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        QCOMPARE(acikNo(cari), QStringLiteral("TK-00001"));
        QCOMPARE(w->Verilen()->SatirModeli()->FieldValue(0, QStringLiteral("Fiyat")).toDouble(), 80.0);
        QCOMPARE(seriler(w->Verilen()), QStringLiteral("VB1"));
        scan(w->Alinan()->edtBarkod(), kod(a, QStringLiteral("AA1")));
        QTRY_COMPARE(w->Alinan()->SatirModeli()->rowCount(), 1);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));

        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("Uzlaşmak İçin En Az Bir İlaç İşaretli Olmalıdır!"));
            QTest::mouseClick(w->btnUzlas(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        isaretle(w->Alinan());
        isaretle(w->Verilen());
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(20) + QStringLiteral(" Borç"));
        QCOMPARE(w->lblAlinanTutar()->text(), Tools::CurrToStrF(100));
        QCOMPARE(w->lblVerilenAdet()->text(), QStringLiteral("1"));
        // Space again takes the mark off, and back on.
        isaretle(w->Verilen());
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(100) + QStringLiteral(" Borç"));
        isaretle(w->Verilen());
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("İşaretlenen İlaçlar İçin Uzlaşılacaktır! Onaylıyormusunuz?"),
                           QStringLiteral("Yes"));
            QTest::mouseClick(w->btnUzlas(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(w->Alinan()->SatirModeli()->rowCount(), 0);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 0);
        QCOMPARE(acikSatirlar(cari), QString());

        // Undone in the reconciled-swaps window: back with serials and flags.
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET m SET ITSBILDIRIM = 'T' FROM STOK_HAREKET sh "
                                "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID WHERE m.STOK_HAREKET_ID = sh.ID "
                                "AND f.CARI_ID = $1 AND sh.HAREKET_TIPI = 2"),
                 {cari});
        {
            auto uz = TFRepoForm::CreateAndSetupForm<TFUzlasilmisTakas>(nullptr, {});
            uz->NewEntity();
            uz->show();
            QVERIFY(QTest::qWaitForWindowExposed(uz.get()));
            hesapSec(uz.get(), QStringLiteral("Karşı Eczane"), cari);
            QCOMPARE(uz->Takaslar()->rowCount(), 1);
            QCOMPARE(uz->lblFark()->text(), Tools::CurrToStrF(20) + QStringLiteral(" Borç"));
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Uzlaşma İptal Edilecektir! Onaylıyormusunuz?"),
                           QStringLiteral("Yes"));
            QTest::mouseClick(uz->btnUzlasmayiSil(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
            QTRY_COMPARE(uz->Takaslar()->rowCount(), 0);
        }
        QTest::mouseClick(w->btnGetir(), Qt::LeftButton);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 1);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        QCOMPARE(seriler(w->Alinan()), QStringLiteral("AA1"));
        QCOMPARE(seriler(w->Verilen()), QStringLiteral("VB1"));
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
            QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi 2")),
                                     {kod(b, QStringLiteral("UB1")), kod(b, QStringLiteral("UB2"))}, shrtGiris)
                        .isEmpty());
        }
        const int cari = eczane(QStringLiteral("Üts Eczanesi"));
        TTakasService s;
        QVERIFY(s.SeriAktar(cari, {kod(a, QStringLiteral("UA1"))}, shrtGiris).isEmpty());
        QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("UB1"))}, shrtCikis).isEmpty());
        QVERIFY(s.SeriAktar(cari, {kod(b, QStringLiteral("UB2"))}, shrtCikis).isEmpty());
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM = 'T' WHERE SERI_MIAD_ID IN "
                                "(SELECT ID FROM SERI_MIAD WHERE SERI_NO IN ('UA1', 'UB1')) AND STOK_HAREKET_ID IN "
                                "(SELECT sh.ID FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                                "WHERE f.CARI_ID = $1)"),
                 {cari});

        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), QStringLiteral("Üts Eczanesi"), cari);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 2);
        for (TTakasTarafi *taraf : {w->Alinan(), w->Verilen()}) {
            const int once = taraf->SatirModeli()->rowCount();
            taraf->Satirlar()->setFocus();
            taraf->Satirlar()->setCurrentIndex(taraf->SatirModeli()->index(0, 2));
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Yes"));
            dialogs.expect(QStringLiteral("Hata"), QStringLiteral("UTS bildirilmiş tekil ürünleri silemezsiniz."));
            QTest::keyClick(taraf->Satirlar(), Qt::Key_Delete);
            QVERIFY(dialogs.waitAllAnswered());
            QCOMPARE(taraf->SatirModeli()->rowCount(), once);
        }
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1,%2:2:1").arg(a).arg(b));
        // The second given line's pack was never notified: it goes.
        w->Verilen()->Satirlar()->setFocus();
        w->Verilen()->Satirlar()->setCurrentIndex(w->Verilen()->SatirModeli()->index(1, 2));
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Silmek İstediğinize Eminmisiniz?"), QStringLiteral("Yes"));
            QTest::keyClick(w->Verilen()->Satirlar(), Qt::Key_Delete);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
    }
};

QTEST_MAIN(TestTakasPenceresi)
#include "tst_takaspenceresi.moc"
