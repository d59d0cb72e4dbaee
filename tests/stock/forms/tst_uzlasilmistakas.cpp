// The reconciled-swaps window on a real database, by keys and buttons, every
// dialog answered by its title and text: the account picked by typing, the
// reconciliations of the date range (no dates: all of them), the two sides
// of the focused one with their serials and the difference, undoing it under
// the right to delete (the lines back in the open swap with their serials),
// and the drug-tracking cancel sending only the notified packs of the chosen
// lines to the tracking client.

#include "tests/stock/forms/TakasPencereFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/Cari.h"
#include "data/Takas.h"
#include "stock/TakasService.h"
#include "stock/TakipIstemcileri.h"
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

class TestUzlasilmisTakas : public QObject, public takasfx::TakasPencereFixture {
    Q_OBJECT
public:
    TestUzlasilmisTakas() : TakasPencereFixture(QStringLiteral("86971000"), QStringLiteral("UZLAŞMA İLACI")) {}

private:
    std::unique_ptr<TFUzlasilmisTakas> ac()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFUzlasilmisTakas>(nullptr, {});
        w->NewEntity();
        w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase() { Kur(QStringLiteral("TK-")); }
    void init() { haklar(true); }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase() { Birak(); }

    void registeredUnderTheSwapsSection()
    {
        QVERIFY(TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFUzlasilmisTakas")));
    }

    // Today's reconciliation of the typed account: its two sides, their
    // serials and the difference 100,00 - 80,00 = 20,00 Borç; a range of
    // other days lists nothing, no dates list everything.
    void listsTheRangeAndShowsBothSides()
    {
        const int a = urun(100), b = urun(80);
        const int cari = eczane(QStringLiteral("Liste Eczanesi"));
        uzlasmaYap(cari, a, b, QStringLiteral("L"));

        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->windowTitle(), QStringLiteral("Uzlaşılmış Takas İşlemleri"));
        QCOMPARE(w->deBaslangicTarihi()->Date(), QDate::currentDate());
        QCOMPARE(w->deBitisTarihi()->Date(), QDate::currentDate());
        hesapSec(w.get(), QStringLiteral("Liste Eczanesi"), cari);
        QCOMPARE(w->Takaslar()->rowCount(), 1);
        QCOMPARE(w->Takaslar()->FieldValue(0, QStringLiteral("AlinanUzlasilanFiyat")).toDouble(), 100.0);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 1);
        QCOMPARE(w->Alinan()->SatirModeli()->FieldValue(0, QStringLiteral("StokId")).toInt(), a);
        QCOMPARE(w->Verilen()->SatirModeli()->FieldValue(0, QStringLiteral("StokId")).toInt(), b);
        QCOMPARE(w->Alinan()->SeriModeli()->rowCount(), 1);
        QCOMPARE(w->Alinan()->SeriModeli()->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("LA"));
        QCOMPARE(w->Verilen()->SeriModeli()->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("LB"));
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(20) + QStringLiteral(" Borç"));
        QCOMPARE(w->lblAlinanTutar()->text(), Tools::CurrToStrF(100));
        QCOMPARE(w->lblVerilenTutar()->text(), Tools::CurrToStrF(80));
        QCOMPARE(w->lblAlinanAdet()->text(), QStringLiteral("1"));

        w->deBaslangicTarihi()->SetDate(QDate::currentDate().addDays(-3));
        w->deBitisTarihi()->SetDate(QDate::currentDate().addDays(-1));
        QTest::mouseClick(w->btnGetir(), Qt::LeftButton);
        QCOMPARE(w->Takaslar()->rowCount(), 0);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 0);
        QCOMPARE(w->Verilen()->SeriModeli()->rowCount(), 0);
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));

        w->deBaslangicTarihi()->SetDate(QDate());
        w->deBitisTarihi()->SetDate(QDate());
        QTest::mouseClick(w->btnGetir(), Qt::LeftButton);
        QCOMPARE(w->Takaslar()->rowCount(), 1);
        QCOMPARE(w->Verilen()->SatirModeli()->rowCount(), 1);
    }

    // Opened on a reconciliation, the window shows its day and its account.
    void opensOnAReconciliation()
    {
        const int a = urun(30), b = urun(30);
        const int cari = eczane(QStringLiteral("Açılış Eczanesi"));
        uzlasmaYap(cari, a, b, QStringLiteral("O"));
        const int id = u.d
                           .Value(QStringLiteral("SELECT f.ID FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
                                                 "WHERE f.CARI_ID = $1 AND t.TAKAS_TIPI = 2"),
                                  {cari})
                           .toInt();
        auto w = TFRepoForm::CreateAndSetupForm<TFUzlasilmisTakas>(nullptr, {});
        w->LoadEntity(id);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QCOMPARE(w->sbeCari()->CurrentItemId(), cari);
        QCOMPARE(w->Takaslar()->rowCount(), 1);
        QCOMPARE(w->Service().Entity()->Id(), id);
        QCOMPARE(w->lblFark()->text(), Tools::CurrToStrF(0) + QStringLiteral(" Kapalı"));
    }

    // Undoing needs the right to delete and the answer Yes; the lines go
    // back into the open swap with their serials and the list empties.
    void undoNeedsTheRightAndTheAnswer()
    {
        const int a = urun(100), b = urun(80);
        const int cari = eczane(QStringLiteral("Geri Eczanesi"));
        uzlasmaYap(cari, a, b, QStringLiteral("G"));
        QCOMPARE(acikSatirlar(cari), QString());

        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), QStringLiteral("Geri Eczanesi"), cari);
        QCOMPARE(w->Takaslar()->rowCount(), 1);

        haklar(false);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Hata"), ExceptionMessages::SilYetkisiYok);
            QTest::mouseClick(w->btnUzlasmayiSil(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        haklar(true);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Uzlaşma İptal Edilecektir! Onaylıyormusunuz?"),
                           QStringLiteral("No"));
            QTest::mouseClick(w->btnUzlasmayiSil(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QCOMPARE(w->Takaslar()->rowCount(), 1);
        QCOMPARE(acikSatirlar(cari), QString());
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"), QStringLiteral("Uzlaşma İptal Edilecektir! Onaylıyormusunuz?"),
                           QStringLiteral("Yes"));
            QTest::mouseClick(w->btnUzlasmayiSil(), Qt::LeftButton);
            QVERIFY(dialogs.waitAllAnswered());
        }
        QTRY_COMPARE(w->Takaslar()->rowCount(), 0);
        QCOMPARE(w->Alinan()->SatirModeli()->rowCount(), 0);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
        // Nothing listed: the button changes nothing and asks nothing.
        QTest::mouseClick(w->btnUzlasmayiSil(), Qt::LeftButton);
        QCOMPARE(acikSatirlar(cari), QStringLiteral("%1:1:1,%2:2:1").arg(a).arg(b));
    }

    // The drug-tracking cancel of the chosen (received) line: only its
    // notified packs reach the client; one never notified is not sent.
    void itsCancelSendsOnlyNotifiedPacks()
    {
        const int a = urun(100), b = urun(80);
        const int cari = eczane(QStringLiteral("İptal Eczanesi"));
        uzlasmaYap(cari, a, b, QStringLiteral("I"));
        // The received pack notified, the given one not.
        u.d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET m SET ITSBILDIRIM = 'T' FROM STOK_HAREKET sh "
                                "JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID WHERE m.STOK_HAREKET_ID = sh.ID "
                                "AND f.CARI_ID = $1 AND sh.HAREKET_TIPI = 1"),
                 {cari});
        auto w = ac();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        hesapSec(w.get(), QStringLiteral("İptal Eczanesi"), cari);
        QCOMPARE(w->Alinan()->SeriModeli()->FieldValue(0, QStringLiteral("ItsBildirim")).toBool(), true);
        for (TTakasTarafi *taraf : {w->Alinan(), w->Verilen()}) {
            taraf->Satirlar()->setFocus();
            QTest::keyClick(taraf->Satirlar(), Qt::Key_Space);
        }
        QCOMPARE(w->Alinan()->SeciliTransientIdler().size(), 1);
        {
            TDialogAnswers dialogs;
            dialogs.expect(QStringLiteral("Onay"),
                           QStringLiteral("İptal Eczanesi,\r\ncarisine ait Takas İşlemlerinin İTS İptal işlemi "
                                          "yapılacaktır.\r\n\r\nONAYLIYOR MUSUNUZ ?"),
                           QStringLiteral("Yes"));
            w->Button(QStringLiteral("btnItsIptal"))->trigger();
            QVERIFY(dialogs.waitAllAnswered());
        }
        QVERIFY(its);
        QVERIFY(its->Cagrilar.contains(QStringLiteral("AlisIade:IA")));
        for (const QString &cagri : std::as_const(its->Cagrilar))
            QVERIFY2(!cagri.contains(QStringLiteral("IB")), qPrintable(its->Cagrilar.join(u',')));
    }
};

QTEST_MAIN(TestUzlasilmisTakas)
#include "tst_uzlasilmistakas.moc"
