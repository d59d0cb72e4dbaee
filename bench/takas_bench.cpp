// The swap window on 50,000 generated products (PharmacyDataGenerator,
// products and prices), with an open swap of 2,000 received and 2,000 given
// lines (one pack each) for one pharmacy account, next to the goals:
//   a scanned pack posted, from the Enter of the scan to its line shown and
//   saved, <= 300 ms; choosing the account to both sides shown <= 1 s;
//   "Getir" (both sides read again) <= 1 s.
// Each is measured 7 times after a warm-up; medians are printed, never
// asserted. Runs headless on a private PostgreSQL cluster of the test
// harness: build-*/bench/takas_bench

#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/EntityModel.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/TakasService.h"
#include "stock/forms/FTakas.h"
#include "stock/forms/StokPencereleri.h"
#include "stock/forms/TakasTarafi.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Lines on each side of the open swap, and also the index of the first barcode kept for the scans.
constexpr int kTaraf = 2000;
// Counts the warm-up too: round 0 is dropped, so 8 rounds leave 7 figures.
constexpr int kOlcum = 8;

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Types aText one character at a time with sendEvent, so each key has been handled when the call
// returns and the events can live on the stack.
void keys(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText) {
        // Qt's codes for Latin letters and digits equal their upper-case Unicode values. The 0x1d
        // separator in a pack code is not printable, so it goes as Key_unknown and only the
        // event's text carries it.
        const int key = c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(aTarget, &press);
        QApplication::sendEvent(aTarget, &release);
    }
}

void enter(QWidget *aTarget)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(aTarget, &press);
    QApplication::sendEvent(aTarget, &release);
}

// Runs the event loop until aKosul holds; it is tested first, so a condition already met costs no
// wait. After 30 seconds it throws aNe, which main prints before returning 1.
template <class F>
void bekle(F aKosul, const char *aNe)
{
    QElapsedTimer t;
    t.start();
    while (!aKosul()) {
        if (t.elapsed() > 30000)
            throw std::runtime_error(aNe);
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The median is compared before it is rounded for printing: 300.4 against a goal of 300 prints as
// 300 ms and MISSED, while exactly 300 is met.
void yaz(const char *aNe, const std::vector<double> &aOlcumler, double aHedef)
{
    const double med = kalmora::bench::MedianOf(aOlcumler);
    std::printf("  %-60s %6.0f ms %6.0f ms  %s\n", aNe, med, aHedef, med <= aHedef ? "met" : "MISSED");
}

// Batch and date are the same for every pack, so barcode and serial alone tell packs apart.
QString kod(const QString &aBarkod, const QString &aSeri)
{
    return Tools::KarekodOlustur(aBarkod, aSeri, QStringLiteral("L1"), QStringLiteral("311231"), QChar(0x1d));
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede QApplication, which picks its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Declared before the application and outside the try, so the directory outlives everything
    // that uses the configuration file in it.
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    try {
        RegisterEntityModel();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(98, &name);
        kalmora::bench::PharmacyVolume v;
        v.productsOnly = true;
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        // The file name is set before saving, so the settings land in the temporary directory.
        // They name the database just generated, and must be in place before the services and the
        // window below, which are handed no connection.
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        kalmora::bench::AddNumberSeries(db, QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK-"), 8);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        THookRegistrations kancalar = TStokPencereleri::Register();

        // Priced products: the swap's lines and the scans.
        std::vector<QString> barkodlar;
        // EXISTS gives a product one row however many prices it has. Of the 2010 barcodes asked
        // for, 0 to 1999 become the swap's lines and 2000 to 2007 are scanned, one a round.
        QSqlQuery q = kalmora::test::run(
            db, QStringLiteral("SELECT s.BARKOD_1 FROM STOK s WHERE s.BARKOD_1 ~ '^[0-9]{13}$' AND EXISTS "
                               "(SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 AND f.FIYAT > 0 "
                               "AND f.ISLEM_TARIHI <= now()) ORDER BY s.ID LIMIT ?"),
            {kTaraf + kOlcum + 2});
        while (q.next())
            barkodlar.push_back(q.value(0).toString());
        if (int(barkodlar.size()) < kTaraf + kOlcum + 2)
            throw std::runtime_error("not enough priced products");

        QElapsedTimer t;
        t.start();
        int cariId = 0;
        {
            // The block ends both services before the window is measured; only the account's id is
            // kept.
            TTakasService s;
            auto cari = std::make_unique<TCari>();
            cari->SetKod(QStringLiteral("BENCHTAKAS"));
            cari->SetHesapUnvani(QStringLiteral("Bench Takas Eczanesi"));
            cari->SetHesapTipi(chtEczaneler);
            cariId = s.ObjectManager().Save(std::move(cari)).Id();
            QStringList kodlar;
            for (int i = 0; i < kTaraf; ++i)
                kodlar << kod(barkodlar[size_t(i)], QStringLiteral("TB%1").arg(i));
            // The same 2000 packs are first received and then given, each side through a service
            // of its own.
            const QStringList hatalar = s.SeriAktar(cariId, kodlar, shrtGiris);
            if (!hatalar.isEmpty())
                throw std::runtime_error(qPrintable(hatalar.first()));
            TTakasService s2;
            const QStringList hatalar2 = s2.SeriAktar(cariId, kodlar, shrtCikis);
            if (!hatalar2.isEmpty())
                throw std::runtime_error(qPrintable(hatalar2.first()));
        }
        std::printf("open swap of %d + %d lines written: %.1f s\n\n", kTaraf, kTaraf, t.nsecsElapsed() / 1e9);

        std::vector<double> secim, getir, tarama;
        auto w = TFRepoForm::CreateAndSetupForm<TFTakas>(nullptr, {});
        w->show();
        for (int i = 0; i < kOlcum; ++i) {
            // Choosing the account: from the pick to both sides shown.
            w->sbeCari()->ShowItemId(0);
            // Clears the account before the clock starts, so that picking it below is a real
            // change in every round.
            w->CariDegisti();
            QElapsedTimer s;
            s.start();
            w->sbeCari()->ShowItemId(cariId);
            w->CariDegisti();
            // repaint() paints before it returns, where update() would only queue the work and
            // leave it out of the figure.
            w->Verilen()->Satirlar()->viewport()->repaint();
            const double sure = ms(s);
            // Tests for fewer, not for an exact count, because the received side also gets the
            // packs scanned in earlier rounds.
            if (w->Alinan()->SatirModeli()->rowCount() < kTaraf || w->Verilen()->SatirModeli()->rowCount() < kTaraf)
                throw std::runtime_error("the sides did not load");
            s.restart();
            w->btnGetir()->click();
            w->Verilen()->Satirlar()->viewport()->repaint();
            const double yenile = ms(s);
            // A scanned pack on the received side.
            QLineEdit *alan = w->Alinan()->edtBarkod();
            // Read afresh each round, after "Getir", so the wait below looks for exactly one line
            // more.
            const int once = w->Alinan()->SatirModeli()->rowCount();
            alan->setFocus();
            // Typed before the clock restarts, so only Enter and its effects are timed. Round 3
            // scans barcode 2003 with serial YENI3, a pack not yet in the swap.
            keys(alan, kod(barkodlar[size_t(kTaraf + i)], QStringLiteral("YENI%1").arg(i)));
            s.restart();
            enter(alan);
            bekle([&] { return w->Alinan()->SatirModeli()->rowCount() == once + 1; }, "the scanned pack was not posted");
            w->Alinan()->Satirlar()->viewport()->repaint();
            const double tara = ms(s);
            if (i > 0) {
                secim.push_back(sure);
                getir.push_back(yenile);
                tarama.push_back(tara);
            }
        }
        std::printf("Swap window, %d lines a side (median of %d)\n", kTaraf, kOlcum - 1);
        std::printf("  %-60s %9s %9s\n", "", "measured", "goal");
        yaz("Enter of a pack scan to its line shown and saved", tarama, 300);
        yaz("choosing the account to both sides shown", secim, 1000);
        yaz("\"Getir\": both sides read again", getir, 1000);
        // The window goes first, while the hooks and the connection it may use still exist.
        w.reset();
        kancalar.Reset();
        TDBConnection::FreeInstance();
        TAppManager::FreeInstance();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
