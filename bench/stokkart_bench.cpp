// The product card (TFStok) on the generated pharmacy (PharmacyDataGenerator),
// next to the goals:
//   opening a product card: 300 ms, 700 ms the first time in a session;
//   saving it with F2: 200 ms, 400 ms for a new product with opening stock.
// "open" makes the card for a stored product, loads it (product, today's and
// the forward sale price, quantity on hand and owed) and shows it until it is
// painted; beside it "service only" reads the same answer through the product
// service alone, so the window's own share shows. "F2" types a new name into
// a loaded card and presses F2 until the save is done; beside it the
// service's save of the same change. "F2 new with opening stock" types a new
// product, presses F2 and answers the opening-stock question with 10 packs
// at 45,50 (the two windows answered as soon as they show). Each pair runs
// interleaved on different products, 15 times; the median is printed.
// Figures are printed, never asserted.
//
//   stokkart_bench [--scale f]   (f < 1 generates a smaller pharmacy)

#include "bench/BenchMain.h"
#include "bench/PharmacyDataGenerator.h"
#include "data/EczaneParametreleri.h"
#include "data/Kullanici.h"
#include "data/Stok.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "stock/StokService.h"
#include "stock/forms/FStok.h"
#include "stock/forms/FStokDevir.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxCurrencyEdit.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <vector>

namespace {

int kRuns = 15; // --runs n

void report(const char *aName, double aValue, int aGoal, const QString &aNote = {})
{
    std::printf("  %-34s %9.1f ms  goal %4d ms  %-6s %s\n", aName, aValue, aGoal, aValue <= aGoal ? "met" : "MISSED",
                qPrintable(aNote));
    std::fflush(stdout);
}

// Answers the card's windows the moment they show: "Yes" to a question, 10
// packs at 45,50 in "Devir Girişi".
class TCevaplayici : public QObject {
protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Show)
            if (auto *dialog = qobject_cast<QDialog *>(aWatched))
                QTimer::singleShot(0, dialog, [dialog] {
                    if (auto *devir = dialog->findChild<TFStokDevir *>()) {
                        devir->ceAdet->SetValue(10);
                        devir->ceFiyat->SetValue(45.5);
                        devir->btnOk->click();
                    } else if (auto *evet = dialog->findChild<QPushButton *>(QStringLiteral("Yes"))) {
                        evet->click();
                    } else {
                        dialog->reject();
                    }
                });
        return QObject::eventFilter(aWatched, aEvent);
    }
};

std::unique_ptr<TFStok> openCard(int aId)
{
    auto card = std::make_unique<TFStok>();
    card->LoadEntity(aId);
    card->show();
    (void)QTest::qWaitForWindowExposed(card.get());
    return card;
}

void pressF2(TFStok &aCard)
{
    QWidget *focus = aCard.focusWidget();
    QTest::keyClick(focus ? focus : &aCard, Qt::Key_F2);
}

} // namespace

static int benchMain(int argc, char **argv)
{
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    fixture::SharedDatabase shared;
    shared.Open();
    QSqlDatabase db = shared.db;
    TScriptRunner::Execute(db, DatabaseObjectsScript());
    const kalmora::bench::PharmacyVolume volume = kalmora::bench::PharmacyVolume().scaled(scale);
    std::printf("Generating %d products and %d movements …\n", volume.products, volume.movements);
    kalmora::bench::GeneratePharmacyData(db, volume, kalmora::bench::PrintedProgress());
    // What the generator leaves out: the product kind, the quick-entry numbers.
    kalmora::test::run(db, QStringLiteral("UPDATE STOK SET STOK_TIPI = CASE WHEN ID % 5 = 0 THEN 2 ELSE 1 END"));
    kalmora::test::run(db, QStringLiteral("UPDATE STOK_URUN_GRUBU SET STOK_TIPI = CASE WHEN ID = 1 THEN 1 ELSE 2 END"));
    kalmora::bench::AddNumberSeries(db, QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG-"), 10);
    kalmora::test::run(db, QStringLiteral("ANALYZE"));

    kalmora::orm::ObjectManager users(*shared.connection);
    TRol *rol = fixture::NewRol(users, QStringLiteral("Eczacı"), QStringLiteral("ECZ"), 0);
    TKullanici *kullanici = fixture::NewKullanici(users, QStringLiteral("BENCH"), QStringLiteral("x"), rol);
    TAppManager::GetInstance().SetAktifKullanici(kullanici);
    TAppManager::GetInstance().EczaneParametreleriniYukle()->UrunGrubuID = 1;
    TAppManager::GetInstance().ProgramParametreleriniYukle();
    TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);

    std::vector<int> urunler;
    QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT ID FROM STOK WHERE DURUM = 'T' ORDER BY ID"));
    while (q.next())
        urunler.push_back(q.value(0).toInt());
    QRandomGenerator rnd(24);
    auto urun = [&] { return urunler[rnd.bounded(int(urunler.size()))]; };

    std::printf("\nProduct card on %zu products (median of %d)\n", urunler.size(), kRuns);
    QElapsedTimer t;

    // --- open --------------------------------------------------------------
    t.start();
    openCard(urun());
    report("open, first in the session", t.nsecsElapsed() / 1e6, 700);

    std::vector<double> acilis, servis;
    for (int i = 0; i < kRuns; ++i) {
        const int id = urun();
        t.start();
        auto card = openCard(id);
        acilis.push_back(t.nsecsElapsed() / 1e6);
        card.reset();

        // The same answer through the product service alone.
        t.start();
        TStokService s;
        s.Load(id);
        s.Refresh();
        TStok *stok = s.Entity();
        const QDateTime simdi = QDateTime::currentDateTime();
        s.FiyatGetir(stok, sfytSatis, simdi);
        s.StokFiyatService().IleriFiyatGetir(stok, sfytSatis, simdi);
        s.GetBakiye(stok);
        s.GetBorcIlacBakiye(stok);
        servis.push_back(t.nsecsElapsed() / 1e6);
    }
    report("open", kalmora::bench::MedianOf(acilis), 300,
           QStringLiteral("service only %1 ms").arg(kalmora::bench::MedianOf(servis), 0, 'f', 1));

    // --- save ----------------------------------------------------------------
    std::vector<double> kayit, servisKayit;
    for (int i = 0; i < kRuns; ++i) {
        auto card = openCard(urun());
        card->edtUrunAdi->setText(card->edtUrunAdi->text() + QStringLiteral(" B"));
        card->edtUrunAdi->setFocus();
        t.start();
        pressF2(*card);
        kayit.push_back(t.nsecsElapsed() / 1e6);
        card.reset();

        TStokService s;
        s.Load(urun());
        s.Entity()->SetUrunAdi(s.Entity()->UrunAdi() + QStringLiteral(" S"));
        t.start();
        s.Save();
        servisKayit.push_back(t.nsecsElapsed() / 1e6);
    }
    // The cards' changes are in the database (each product at most once: they are drawn at random).
    QSqlQuery sayim = kalmora::test::run(db, QStringLiteral("SELECT count(*) FROM STOK WHERE URUN_ADI LIKE '% B'"));
    report("F2 on a loaded card", kalmora::bench::MedianOf(kayit), 200,
           QStringLiteral("service save %1 ms; %2 products saved by %3 runs")
               .arg(kalmora::bench::MedianOf(servisKayit), 0, 'f', 1)
               .arg(sayim.next() ? sayim.value(0).toInt() : 0)
               .arg(kRuns));

    // --- new product with opening stock ----------------------------------------
    TCevaplayici cevaplayici;
    app.installEventFilter(&cevaplayici);
    std::vector<double> yeni;
    int satirlar = 0;
    for (int i = 0; i < kRuns; ++i) {
        auto card = std::make_unique<TFStok>();
        card->NewEntity();
        card->show();
        (void)QTest::qWaitForWindowExposed(card.get());
        card->edtBarkod[0]->setText(QStringLiteral("86990001%1").arg(i, 5, 10, QLatin1Char('0')));
        card->edtUrunAdi->setText(QStringLiteral("BENCH ÜRÜN %1").arg(i));
        card->edtUrunAdi->setFocus();
        t.start();
        pressF2(*card);
        yeni.push_back(t.nsecsElapsed() / 1e6);
        satirlar += card->ceRafMevcudu->Value().toDouble() == 10 ? 1 : 0;
    }
    app.removeEventFilter(&cevaplayici);
    report("F2 new with opening stock", kalmora::bench::MedianOf(yeni), 400,
           QStringLiteral("%1 of %2 show stock 10 after it").arg(satirlar).arg(kRuns));

    TAppManager::GetInstance().SetAktifKullanici(nullptr);
    shared.Close();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
