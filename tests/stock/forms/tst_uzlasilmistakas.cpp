// The reconciled-swaps window on a real database, by keys and buttons, every
// dialog answered by its title and text: the account picked by typing, the
// reconciliations of the date range (no dates: all of them), the two sides
// of the focused one with their serials and the difference, undoing it under
// the right to delete (the lines back in the open swap with their serials),
// and the drug-tracking cancel sending only the notified packs of the chosen
// lines to the tracking client.

#include "tests/stock/forms/UrunPencereFixture.h"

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

namespace {

const QChar GS(29);

// Drug tracking that answers every pack; records the packs of each call.
class FakeIts : public IItsIslemleriService {
public:
    QStringList Cagrilar;
    bool ITSKontrol() override { return true; }
    void Alis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Alis"), d, true); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("AlisIade"), d, false); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Satis"), d, true); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("SatisIptal"), d, false); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirSatis"), d, true); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirIptal"), d, false); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { cevapla(QStringLiteral("Deaktivasyon"), d, true); }
    void UrunDogrulama(TITSIslemleriDto &) override {}
    void DeaktivasyonIptal_ITSOnay(TITSIslemleriDto &, const QString &) override {}
    void Login(TITSIslemleriDto &) override {}

private:
    void cevapla(const QString &ad, TITSIslemleriDto &d, bool bildirildi)
    {
        QStringList seriler;
        for (auto &i : d.SeriItems) {
            seriler << i->SeriNo;
            i->ItsBildirim = bildirildi;
            i->Cevaplandi = true;
        }
        Cagrilar << ad + u':' + seriler.join(u'+');
    }
};

} // namespace

class TestUzlasilmisTakas : public QObject {
    Q_OBJECT
    urunfx::UrunDb u;
    THookRegistrations m_kancalar;
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;
    FakeIts *its = nullptr;
    int grup = 0;
    int n = 0;

    int urun(double aFiyat)
    {
        ++n;
        const int id = u.d.Urun(QStringLiteral("86971000%1").arg(n, 5, 10, QLatin1Char('0')),
                                QStringLiteral("UZLAŞMA İLACI %1").arg(n), grup);
        u.d.Fiyat(id, sfytSatis, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), aFiyat);
        return id;
    }
    QString kod(int aStok, const QString &aSeri)
    {
        const QString barkod =
            u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {aStok}).toString();
        return Tools::KarekodOlustur(barkod, aSeri, QStringLiteral("LT7"), QStringLiteral("300101"), GS);
    }
    int eczane(const QString &aUnvan)
    {
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("UZ%1").arg(++n));
        c->SetHesapUnvani(aUnvan);
        c->SetHesapTipi(chtEczaneler);
        c->SetGlnNo(QStringLiteral("8680000000%1").arg(n, 3, 10, QLatin1Char('0')));
        return u.d.manager->Save(std::move(c)).Id();
    }
    static void haklar(bool aSil)
    {
        const QString bolum = TTakasService::YetkiBolumu();
        fixture::SetRights({{bolum + QStringLiteral(".yeni"), true},
                            {bolum + QStringLiteral(".düzelt"), true},
                            {bolum + QStringLiteral(".sil"), aSil},
                            {bolum + QStringLiteral(".görüntüle"), true}});
    }
    // Received a (100,00) and given b (80,00) reconciled with the account;
    // the packs "<aEk>A" and "<aEk>B".
    void uzlasmaYap(int aCari, int a, int b, const QString &aEk)
    {
        TTakasService stokla;
        QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi %1").arg(aEk)), {kod(b, aEk + u'B')}, shrtGiris)
                    .isEmpty());
        TTakasService s;
        QVERIFY(s.SeriAktar(aCari, {kod(a, aEk + u'A')}, shrtGiris).isEmpty());
        QVERIFY(s.SeriAktar(aCari, {kod(b, aEk + u'B')}, shrtCikis).isEmpty());
        auto giris = s.GetStokHareketleriGiris();
        auto cikis = s.GetStokHareketleriCikis();
        for (auto &k : giris)
            k->IsSelected = true;
        for (auto &k : cikis)
            k->IsSelected = true;
        QVERIFY(s.IsaretliHareketlerIcinUzlas(giris, cikis));
    }
    // The open swap's lines of the account: product:direction:packs:its.
    QString acikSatirlar(int aCari)
    {
        return u.d
            .Value(QStringLiteral(
                       "SELECT string_agg(sh.STOK_ID || ':' || sh.HAREKET_TIPI || ':' || "
                       "(SELECT count(*) FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = sh.ID), ',' "
                       "ORDER BY sh.HAREKET_TIPI) FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                       "JOIN TAKAS t ON t.STOK_FIS_ID = f.ID WHERE f.CARI_ID = $1 AND t.TAKAS_TIPI = 1"),
                   {aCari})
            .toString();
    }
    void hesapSec(TFUzlasilmisTakas *w, const QString &aUnvan, int aCari)
    {
        w->sbeCari()->setFocus();
        typeText(w->sbeCari(), aUnvan);
        QTRY_VERIFY(w->sbeCari()->IsListDroppedDown());
        QTest::keyClick(w->sbeCari()->ListView(), Qt::Key_Down);
        QTest::keyClick(w->sbeCari()->ListView(), Qt::Key_Return);
        QCOMPARE(w->sbeCari()->CurrentItemId(), aCari);
    }
    std::unique_ptr<TFUzlasilmisTakas> ac()
    {
        auto w = TFRepoForm::CreateAndSetupForm<TFUzlasilmisTakas>(nullptr, {});
        w->NewEntity();
        w->show();
        return w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        u.Open();
        // Questions are the program's own dialogs, answered by the guard.
        m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>());
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        u.d.BelgeNumarasi(QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK-"));
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] {
            auto f = std::make_unique<FakeIts>();
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
    }
    void init() { haklar(true); }
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        m_pencereler.reset();
        u.Close();
    }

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
