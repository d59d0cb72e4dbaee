// The turnover and profit analysis on a small pharmacy's week: opened from
// its menu item (its right code), run with F5, its four tabs filled from
// the prescription report service's figures (amounts, rates, institutions,
// product groups, price slices and the pies), nothing printed or exported;
// a period without documents leaves zeros and empty tabs.

#include "common/ApplicationConsts.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "main/MainMenu.h"
#include "report/account/forms/FKarlilikVeTahsilatAnalizi.h"
#include "report/account/forms/HesapRaporPencereleri.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSet>
#include <QTabWidget>
#include <QToolBar>
#include <QtTest>

using namespace ApplicationConsts;
using namespace kalmora::test;

// Builds one day of sales small enough to work out by hand, then compares what the analysis screen
// shows with those figures. Each slot opens its own screen, but they share the database and the
// program parameters. dortSekme and bosDonem use the screen's default period of a month back to
// today, so a document that another slot adds must lie outside it or be removed, and changed
// parameters must be restored.
class TestKarlilikAnalizi : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    THookRegistrations hesap;
    int sgk = 0, grup = 0, ilac = 0, grupsuz = 0, ayse = 0;
    QDateTime dun;

    using S = TFKarlilikVeTahsilatAnalizi;
    // Looks up an amount box by its enumerator, so the enumerators and the order of Tutarlar have
    // to agree. The text is returned, which means the formatting is compared too.
    static QString tutar(const S &e, S::TTutar t) { return e.Tutarlar.at(t)->text(); }
    // Column values of any grid model as text. It exists beside raporfx::sutun because that one
    // takes the screen, while two of the lists here have models of their own. Doubles arrive
    // unformatted, as "13.75".
    static QStringList sutun(kalmora::ui::TGridModel *m, const QString &aAlan)
    {
        QStringList r;
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->FieldValue(i, aAlan).toString();
        return r;
    }
    // The index k addresses both the model's and the grid's columns, so g must be the grid that
    // shows m.
    static QStringList gorunenBasliklar(kalmora::ui::TGridModel *m, kalmora::ui::TNorvik_cxGrid *g)
    {
        QStringList r;
        for (int k = 0; k < m->Columns().size(); ++k)
            if (!g->isColumnHidden(k))
                r << m->Columns().at(k).Caption;
        return r;
    }
    // Slice names in the order they are drawn, for comparing a pie with the rows of its grid.
    static QStringList adlar(const QList<QPair<QString, double>> &d)
    {
        QStringList r;
        for (const auto &p : d)
            r << p.first;
        return r;
    }

private slots:
    void initTestCase()
    {
        o.Open();
        hesap = HesapRaporPencereleri::Register();
        dun = QDateTime(QDate::currentDate().addDays(-1), QTime(10, 0));
        // The institution needs two rows: the account card, and the KURUM row that refers to it by
        // CARI_ID and carries the name shown in the list.
        sgk = ++o.d.nextId;
        o.d.w->insert(QStringLiteral("CARIBASE"), {{"ID", sgk}, {"ROW_VERSION", 1}, {"KOD", "K-SGK"}, {"DURUM", "T"}});
        o.d.w->insert(QStringLiteral("KURUM"), {{"CARI_ID", sgk}, {"ADI", "SGK"}});
        ayse = o.Hasta(QStringLiteral("AYŞE"), QStringLiteral("YILMAZ"));
        // Yesterday: two packs of a drug of 20 % profit and 10 % VAT sold and
        // one returned, a product without group sold, one prescription line
        // at its institution price with a price difference and a discount.
        grup = o.d.Grup(QStringLiteral("İLAÇ"), 10, 1, 25);
        // 20 % profit and 10 % VAT give the factor 0.20 x 1.10 = 0.22, with which the expected
        // profits can be checked: 11 is 50 x 0.22.
        ilac = o.d.Urun(QStringLiteral("8690000300010"), QStringLiteral("İLAÇ A"), grup, {{"KAR_ORANI", 20.0}, {"KDV_ORANI", 10.0}});
        grupsuz = o.d.Urun(QStringLiteral("8690000300027"), QStringLiteral("GRUPSUZ"), 0, {{"KAR_ORANI", 0.0}, {"STOK_TIPI", 2}});
        // Two packs at 50 and one product at 10 make retail sales of 110. The return of one pack
        // below takes off 50, which leaves 60.
        const int satis = o.d.Fis(sftPerakendeSatis, dun, ayse);
        o.d.Hareket(satis, ilac, sftPerakendeSatis, 2, 2, dun, false, 0, 50);
        o.d.Hareket(satis, grupsuz, sftPerakendeSatis, 2, 1, dun, false, 0, 10);
        const int iade = o.d.Fis(sftSatisIade, dun, ayse);
        o.d.Hareket(iade, ilac, sftSatisIade, 1, 1, dun, false, 0, 50);
        const int rec = o.d.Fis(sftReceteliSatis, dun, ayse);
        o.d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", rec}, {"HASTA_CARI_ID", ayse}, {"KURUM_CARI_ID", sgk},
                                                  {"RECETE_TARIHI", dun}, {"ALIS_TARIHI", dun}});
        // The document total is set to the institution's 40, although the line is entered at 30.
        // The line then gets the same 40 as KURUM_FIYAT, so the expected turnover is 40 whichever
        // price the customer's side has.
        o.d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = 40 WHERE ID = ?"), {rec});
        const int h = o.d.Hareket(rec, ilac, sftReceteliSatis, 2, 1, dun, false, 0, 30);
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET KURUM_FIYAT = 40, FIYAT_FARKI = 3, ECZ_ISKONTO_TOPLAM = 2 WHERE ID = ?"), {h});
    }
    void cleanupTestCase()
    {
        hesap.Reset();
        o.Close();
    }

    // From its menu item: registered under the item's class with its right
    // code, shown only with that right; a month back to today; the four
    // tabs in order, the print, design, detail and export items hidden.
    void menudenAcilis()
    {
        const TMainMenuItem *m = MainMenu::Find(QStringLiteral("miCiroKarllikTahsilatAnalizi"));
        QVERIFY(m);
        TWindowRegistry &registry = TWindowRegistry::Instance();
        QVERIFY(registry.IsRegistered(m->Target));
        QCOMPARE(m->Target, QStringLiteral("TFKarlilikVeTahsilatAnalizi"));
        QCOMPARE(registry.SectionCode(m->Target), m->SectionCode);
        TMenuContext c;
        c.HasViewRight = [&](const QString &aCode, bool) { return aCode == m->SectionCode; };
        // The state is looked up by the item's own name under a stub that grants just its section
        // code.
        QVERIFY(MainMenu::States(c).value(m->Name).Visible);
        c.HasViewRight = [](const QString &, bool) { return false; };
        QVERIFY(!MainMenu::States(c).value(m->Name).Visible);

        std::unique_ptr<QWidget> w = registry.Create(m->Target, nullptr, {});
        auto *e = qobject_cast<S *>(w.get());
        QVERIFY(e);
        QVERIFY(showActive(e));
        QCOMPARE(e->windowTitle().remove(QStringLiteral("[*]")), QStringLiteral("Ciro / Karlılık ve Tahsilat Analizleri"));
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitisTarihi"))->Date(), QDate::currentDate());
        // addMonths goes to the last valid day when the month is shorter, so 31 March gives the
        // end of February.
        QCOMPARE(Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi"))->Date(), QDate::currentDate().addMonths(-1));
        QStringList sekmeler;
        for (int i = 0; i < e->RaporPageControl->count(); ++i)
            sekmeler << e->RaporPageControl->tabText(i);
        // The first title ends in a space, and the comparison is exact.
        QCOMPARE(sekmeler, (QStringList{"Reçete Dağılımı ", "Ürün Grup Analizi", "İlaç Kar Tablosu Dağılımı", "Ciro Analizi"}));
        QCOMPARE(e->RaporPageControl->currentIndex(), 0);
        for (const char *ad : {"btnYazdir", "btnExcelAktar", "btnTasarimSil"}) {
            auto *a = e->findChild<QAction *>(QLatin1String(ad));
            // The item must exist and be hidden. Checking visibility alone would not tell a hidden
            // item from a missing one.
            QVERIFY2(a && !a->isVisible(), ad);
        }
        // A child widget counts as not visible while its window is not shown, so these checks mean
        // something only after showActive.
        QVERIFY(!e->cbxRaporTasarim->isVisible());
        QVERIFY(!e->findChild<QWidget *>(QStringLiteral("btnDetay"))->isVisible());
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblSatisKar"))->text(), QStringLiteral("0"));
    }

    // F5 fills the four tabs with the service's figures: the amounts and
    // rates of "Ciro Analizi" (the rate of the prescription profit shown,
    // price differences included), the institutions, the product groups
    // (the return taken off its group, the product without group in a row
    // with an empty name) and a pie slice per row.
    void dortSekme()
    {
        auto e = raporfx::ekran<S>();
        raporfx::raporAl(*e);
        // The retail part: 110 sold, 50 returned, 60 net. The group-less product has no profit, so
        // the profit of 11 comes from the one drug pack that was kept.
        QCOMPARE(tutar(*e, S::ctPerSatisTutar), Tools::TutarMetni(110));
        QCOMPARE(tutar(*e, S::ctSatisIadeTutar), Tools::TutarMetni(50));
        QCOMPARE(tutar(*e, S::ctPerNetSatis), Tools::TutarMetni(60));
        QCOMPARE(tutar(*e, S::ctPerKar), Tools::TutarMetni(11));
        QCOMPARE(tutar(*e, S::ctSatisIskonto), Tools::TutarMetni(0));
        QCOMPARE(tutar(*e, S::ctReceteSatisTutar), Tools::TutarMetni(40));
        // 40 x 0.22 = 8.8 plus the price difference of 3 gives 11.8. Less the institution's
        // discount of 2 it is 9.8, and with the retail profit of 11 the total is 20.8 on sales of
        // 60 + 40 = 100.
        QCOMPARE(tutar(*e, S::ctReceteKar), Tools::TutarMetni(11.8));
        QCOMPARE(tutar(*e, S::ctKurumIskonto), Tools::TutarMetni(2));
        QCOMPARE(tutar(*e, S::ctReceteNetKar), Tools::TutarMetni(9.8));
        QCOMPARE(tutar(*e, S::ctSatislarToplami), Tools::TutarMetni(100));
        QCOMPARE(tutar(*e, S::ctSatisKar), Tools::TutarMetni(20.8));
        // Each rate is the profit or discount over its own turnover: 11 / 60 = 18,33, 11.8 / 40 =
        // 29,5, 2 / 40 = 5, 9.8 / 40 = 24,5 and 20.8 / 100 = 20,8. Trailing zeros are not written.
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblPerKarOran"))->text(), QStringLiteral("18,33"));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblPerNetKarOran"))->text(), QStringLiteral("18,33"));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblRecKarOran"))->text(), QStringLiteral("29,5"));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblKurumIskonto"))->text(), QStringLiteral("5"));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblReceteNetKar"))->text(), QStringLiteral("24,5"));
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblSatisKar"))->text(), QStringLiteral("20,8"));
        QCOMPARE(e->Dilimler(S::skCiroAnalizi), (QList<QPair<QString, double>>{{"Perakende", 60.0}, {"Reçete", 40.0}}));

        QCOMPARE(gorunenBasliklar(e->dsMain, e->MasterGrid), (QStringList{"Kurum Kodu", "Kurum Adı", "Reçete Tutar"}));
        QCOMPARE(raporfx::sutun(*e, QStringLiteral("KurumAdi")), QStringList{QStringLiteral("SGK")});
        QCOMPARE(e->dsMain->FieldValue(0, QStringLiteral("ReceteTutar")).toDouble(), 40.0);
        QCOMPARE(e->Dilimler(S::skReceteDagilim), (QList<QPair<QString, double>>{{"SGK", 40.0}}));

        QCOMPARE(gorunenBasliklar(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu")), Kontrol<kalmora::ui::TNorvik_cxGrid>(e, QStringLiteral("UrunGrubuGrid"))),
                 (QStringList{"Ürün Grubu", "Satış Tutar", "Kar %", "Kar Tutarı"}));
        const QStringList gruplar = sutun(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu")), QStringLiteral("UrunGrupAdi"));
        // Compared as sets, so the order of the groups is left open. The empty name stands for the
        // product without a group.
        QCOMPARE(QSet<QString>(gruplar.begin(), gruplar.end()), (QSet<QString>{QStringLiteral("İLAÇ"), QString()}));
        for (int r = 0; r < Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu"))->rowCount(); ++r) {
            const bool ilacGrubu = Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu"))->FieldValue(r, QStringLiteral("UrunGrupAdi")).toString() == QStringLiteral("İLAÇ");
            // For the drug group 100 sold - 50 returned + 40 on prescription = 90. Its profit of
            // 19.8 is 90 x 0.22, so the price difference of 3 is not part of the group's profit.
            QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu"))->FieldValue(r, QStringLiteral("SatisToplam")).toDouble(), ilacGrubu ? 90.0 : 10.0);
            if (ilacGrubu)
                QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu"))->FieldValue(r, QStringLiteral("KarToplam")).toDouble(), 19.8);
        }
        QCOMPARE(adlar(e->Dilimler(S::skUrunGrubu)), gruplar);
        // Without the price-slice rule no drug line reaches a slice.
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlacKarAnalizi"))->rowCount(), 0);
        QVERIFY(e->Dilimler(S::skIlacKarTablosu).isEmpty());
    }

    // With the profit by price slices, a drug line of 33 (30 without VAT)
    // over slices of 12.5, 12.5 and the rest adds to "1 Dilim" to
    // "3 Dilim" (VAT included); the slice colours are drawn anew each run.
    void fiyatDilimleri()
    {
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleriniYukle();
        QVERIFY(p);
        // Pointers to the parameter fields, so that one loop can save them and another restore
        // them by the same index.
        double *alanlar[] = {&p->MinFiyat1, &p->MinFiyat2, &p->MinFiyat3, &p->FiyDKOran1, &p->FiyDKOran2,
                             &p->FiyDKOran3, &p->FiyKOran1,  &p->FiyKOran2,  &p->FiyKOran3};
        std::vector<double> eski;
        for (double *a : alanlar)
            eski.push_back(*a);
        const bool eskiKural = p->KarOraniFiyataGore;
        // A failed comparison leaves the slot at once, so the restoring is tied to the scope.
        // Otherwise the price-slice rule would stay on for bosDonem.
        const auto geriAl = qScopeGuard([&] {
            for (std::size_t i = 0; i < eski.size(); ++i)
                *alanlar[i] = eski[i];
            p->KarOraniFiyataGore = eskiKural;
        });
        p->KarOraniFiyataGore = true;
        // The limits are prices before profit. At 25 % the first slice is 10 x 1.25 = 12.5, the
        // second reaches 20 x 1.25 = 25 and so adds another 12.5, and the rest of a price of 30 is
        // 5. With 10 % VAT these become 13.75, 13.75 and 5.5, together 33.
        p->MinFiyat1 = 10;
        p->MinFiyat2 = 20;
        p->MinFiyat3 = 1000;
        p->FiyDKOran1 = p->FiyDKOran2 = p->FiyDKOran3 = 0;
        p->FiyKOran1 = p->FiyKOran2 = p->FiyKOran3 = 25;
        // Sixty days back lies outside the default period of a month, and no other document of
        // this test falls on that day.
        const QDateTime t(QDate::currentDate().addDays(-60), QTime(9, 0));
        const int satis = o.d.Fis(sftPerakendeSatis, t, ayse);
        o.d.Hareket(satis, ilac, sftPerakendeSatis, 2, 1, t, false, 0, 33);
        // The lines are deleted before the document they belong to. This guard was made last of
        // the two, so it runs before the parameters are restored.
        const auto sil = qScopeGuard([&] {
            o.d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {satis});
            o.d.Exec(QStringLiteral("DELETE FROM STOK_FIS WHERE ID = ?"), {satis});
        });
        auto e = raporfx::ekran<S>();
        // Start and end on the same day limit the run to the one sale just added.
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi"))->SetDate(t.date());
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitisTarihi"))->SetDate(t.date());
        raporfx::raporAl(*e);
        QCOMPARE(sutun(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlacKarAnalizi")), QStringLiteral("Aciklama")), (QStringList{"1 Dilim", "2 Dilim", "3 Dilim"}));
        QCOMPARE(sutun(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlacKarAnalizi")), QStringLiteral("ToplamTutar")), (QStringList{"13.75", "13.75", "5.5"}));
        QCOMPARE(e->Dilimler(S::skIlacKarTablosu),
                 (QList<QPair<QString, double>>{{"1 Dilim", 13.75}, {"2 Dilim", 13.75}, {"3 Dilim", 5.5}}));
        // The drug's profit: 2.5 + 2.5 + 1 a pack, VAT included.
        QCOMPARE(tutar(*e, S::ctPerKar), Tools::TutarMetni(6.6));
        // 6.6 of profit on 33 of sales is 20 %.
        QCOMPARE(Kontrol<QLabel>(e, QStringLiteral("lblPerKarOran"))->text(), QStringLiteral("20"));
        for (const S::TSekme s : {S::skIlacKarTablosu, S::skCiroAnalizi})
            for (int i = 0; i < e->Dilimler(s).size(); ++i) {
                const QColor c = e->DilimRengi(s, i);
                // The colours differ from run to run, so just their range is checked: valid, and
                // with no channel at full 255.
                QVERIFY(c.isValid() && c.red() < 255 && c.green() < 255 && c.blue() < 255);
            }
    }

    // A period without documents: every amount 0, every rate "0", the
    // grids and pies empty — also after a run that had rows.
    void bosDonem()
    {
        auto e = raporfx::ekran<S>();
        raporfx::raporAl(*e);
        // The first run has to have rows; without them the checks below could not tell cleared
        // lists from lists that were never filled.
        QVERIFY(e->dsMain->rowCount() > 0);
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBaslangicTarihi"))->SetDate(QDate(2030, 1, 1));
        Kontrol<TNorvik_cxDateEdit>(e, QStringLiteral("dtBitisTarihi"))->SetDate(QDate(2030, 1, 31));
        raporfx::raporAl(*e);
        // as_const keeps the range loop from detaching the shared Qt list.
        for (QLineEdit *t : std::as_const(e->Tutarlar))
            QCOMPARE(t->text(), Tools::TutarMetni(0));
        for (QLabel *l : {Kontrol<QLabel>(e, QStringLiteral("lblPerKarOran")), Kontrol<QLabel>(e, QStringLiteral("lblPerNetKarOran")), Kontrol<QLabel>(e, QStringLiteral("lblRecKarOran")), Kontrol<QLabel>(e, QStringLiteral("lblKurumIskonto")), Kontrol<QLabel>(e, QStringLiteral("lblReceteNetKar")),
                          Kontrol<QLabel>(e, QStringLiteral("lblSatisKar"))})
            QCOMPARE(l->text(), QStringLiteral("0"));
        QCOMPARE(e->dsMain->rowCount(), 0);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsUrunGrubu"))->rowCount(), 0);
        QCOMPARE(Kontrol<kalmora::ui::TGridModel>(e, QStringLiteral("dsIlacKarAnalizi"))->rowCount(), 0);
        for (const S::TSekme s : {S::skReceteDagilim, S::skUrunGrubu, S::skIlacKarTablosu})
            QVERIFY(e->Dilimler(s).isEmpty());
        // Unlike the other three pies, which get a slice per row, this one has two fixed slices,
        // so they remain with the value 0.
        QCOMPARE(e->Dilimler(S::skCiroAnalizi), (QList<QPair<QString, double>>{{"Perakende", 0.0}, {"Reçete", 0.0}}));
    }
};

// Supplies main() with an application object. The moc output has to follow the class, which is
// defined in this source file.
QTEST_MAIN(TestKarlilikAnalizi)
#include "tst_karlilikanalizi.moc"
