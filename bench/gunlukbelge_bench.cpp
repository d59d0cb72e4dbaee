// The day-document windows on 50,000 generated products
// (PharmacyDataGenerator, products and prices), next to the goals:
//   quick stock entry: a line posted on a day of 500 lines, from the Enter of
//   its quantity to the line shown in the grid and saved, <= 250 ms;
//   wastage: a scanned priced pack on a day of 500 lines, from the Enter of
//   the scan to its line shown and saved, <= 250 ms;
//   product serial screen of a product with 3,000 packs in stock: opened to
//   every row shown <= 500 ms, a scan matched and its row ticked <= 30 ms.
// The day's document gets its 500 lines first; then each window is opened
// as the menu opens it and 12 lines are entered by keys into the barcode
// cell, the first two as warm-up; medians of the other ten are printed.
// Figures are printed, never asserted.
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/gunlukbelge_bench

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "data/EntityModel.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/ZayiatService.h"
#include "stock/forms/FHizliStokGirisi.h"
#include "stock/forms/FStokSeriBilgileri.h"
#include "stock/forms/FZayiat.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// Writes the day's documents through the services, then drives the real windows with synthetic key
// events and waits until each line is both in the grid and in the database. The product list is
// shared out by index: 0 to 499 for the day's lines, 500 to 511 for quick entry, 512 to 523 for
// the wastage packs, with the last one also used for the serial screen. The rows for that screen
// are inserted after the two entry windows are done. Each timer starts just before the Enter key,
// so typing is not measured.
constexpr int kGununSatiri = 500;
// Also sizes the two product ranges after the day's lines. It must stay above 2, since the first
// two entries are dropped.
constexpr int kOlcum = 12;

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// Returns the line edit of the open cell, whether the editor is a line edit itself or a wider
// widget containing one, and null when no cell is being edited. Callers fetch it again after each
// step, as another cell may have another editor.
QLineEdit *editor(kalmora::ui::TNorvik_cxGrid *aGrid)
{
    QWidget *e = aGrid->ActiveEditor();
    if (!e)
        return nullptr;
    auto *l = qobject_cast<QLineEdit *>(e);
    return l ? l : e->findChild<QLineEdit *>();
}

// Sends a press and a release for each character directly to the widget, so each key has been
// handled when the call returns. No window activation is needed.
void keys(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText) {
        // Letter key codes are those of the capitals, so the character is raised first, while the
        // event text keeps it as it was. The separator 0x1D is not printable and goes out as
        // Key_unknown with the character in its text.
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
    QApplication::sendEvent(aTarget, &press);
}

// Processes events in slices of up to 5 ms until aKosul holds, and throws with aNe after 20
// seconds, which ends the bench. The condition is tested first, so something already true costs no
// event round. Measured waits include the time the condition itself takes.
template <class F>
void bekle(F aKosul, const char *aNe)
{
    QElapsedTimer t;
    t.start();
    while (!aKosul()) {
        if (t.elapsed() > 20000)
            throw std::runtime_error(aNe);
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// The scan into a new line's barcode cell: the first digit opens the line.
QLineEdit *tara(kalmora::ui::TNorvik_cxGrid *aGrid, const QString &aKod)
{
    aGrid->setFocus();
    // Only the first character goes to the grid, which opens the cell editor. The remaining ones
    // have to go to that editor, because the grid would take them as new keys of its own.
    keys(aGrid, aKod.left(1));
    QLineEdit *e = editor(aGrid);
    if (!e)
        throw std::runtime_error("no barcode cell opened");
    keys(e, aKod.mid(1));
    return e;
}

// Counts over the bench's own connection, not the one the windows save through. PostgreSQL shows
// it only committed rows, so a count that has gone up means the line is really stored.
int satirSayisi(QSqlDatabase &db, int aFisTipi)
{
    QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE FIS_TIPI = ?"), {aFisTipi});
    q.next();
    return q.value(0).toInt();
}

// Opens a window by its class name and then looks for it among the visible top-level windows, as
// Execute's result is not used. The first match is returned, so an earlier window of the same
// class must be closed before this is called.
template <class T>
T *ac(const QString &aSinif)
{
    TFRepoHareket::Execute(aSinif, nullptr, 0, false, false, {}, fskNormal);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<T *>(w); f && f->isVisible())
            return f;
    throw std::runtime_error("the window did not open");
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede QApplication, which picks its platform when it is constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    try {
        RegisterEntityModel();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &name);
        kalmora::bench::PharmacyVolume v;
        v.productsOnly = true;
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        // Points the program's own connection at the generated database. The settings are saved
        // before any service or window is created below.
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        // The number series the program's database feeder writes.
        kalmora::bench::AddNumberSeries(db, QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HSG-"), 8);
        kalmora::bench::AddNumberSeries(db, QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZMD-"), 8);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        // Held in a variable for as long as windows are opened, and reset by hand at the end,
        // before the connection and the application manager are freed.
        THookRegistrations kancalar = TStokPencereleri::Register();

        // Products with a barcode and today's sale price, the first ones for the day's lines.
        std::vector<std::pair<int, QString>> urunler;
        // The barcode must have exactly 13 digits, because the scan codes below put "010" in front
        // of it: identifier 01 takes 14 digits, so one zero fills it up. The limit is 500 + 2 * 12
        // = 524 products.
        QSqlQuery q = kalmora::test::run(
            db, QStringLiteral("SELECT s.ID, s.BARKOD_1 FROM STOK s WHERE s.BARKOD_1 ~ '^[0-9]{13}$' AND EXISTS "
                               "(SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2 AND f.FIYAT > 0 "
                               "AND f.ISLEM_TARIHI <= now()) ORDER BY s.ID LIMIT ?"),
            {kGununSatiri + 2 * kOlcum});
        while (q.next())
            urunler.emplace_back(q.value(0).toInt(), q.value(1).toString());
        // Later code indexes up to 523 without a check, so a shorter list stops here.
        if (int(urunler.size()) < kGununSatiri + 2 * kOlcum)
            throw std::runtime_error("not enough priced products");

        QElapsedTimer t;
        t.start();
        {
            THizliStokGirisiService hs;
            std::vector<TStokFisFastWriter::TSatir> satirlar(kGununSatiri);
            for (int i = 0; i < kGununSatiri; ++i) {
                TStokHareketiDto &h = satirlar[size_t(i)].Hareket;
                h.FisTipi = sftHizliStokGirisi;
                h.HareketTipi = i % 3 ? shrtGiris : shrtCikis;
                h.StokId = urunler[size_t(i)].first;
                h.Miktar = 1 + i % 5;
                h.BrutFiyat = 10;
                h.IslemTarihi = QDateTime::currentDateTime();
            }
            hs.HizliStokHareketleriKaydet(QDateTime::currentDateTime(), satirlar);

            TZayiatService zs;
            // The day's document is opened first, the lines are collected in the service, and a
            // single Save writes all 500.
            zs.GunlukFisiAc(QDateTime::currentDateTime());
            for (int i = 0; i < kGununSatiri; ++i) {
                TStokHareketiDto h;
                h.FisTipi = sftZayiat;
                h.HareketTipi = shrtCikis;
                h.StokId = urunler[size_t(i)].first;
                h.Miktar = 1;
                h.BrutFiyat = 10;
                h.IslemTarihi = QDateTime::currentDateTime();
                zs.AddUpdateStokHareketi(h, QString(), QString(), QString(), QDateTime(), false, 0, false);
            }
            zs.Save();
        }
        // Packs in stock for the wastage scans.
        for (int i = 0; i < kOlcum; ++i) {
            // Products 512 to 523, one pack each, clear of the products the quick-entry window
            // uses.
            const auto &[id, barkod] = urunler[size_t(kGununSatiri + kOlcum + i)];
            THizliStokGirisiService hs;
            TStokHareketiDto h;
            h.FisTipi = sftHizliStokGirisi;
            h.HareketTipi = shrtGiris;
            h.StokId = id;
            h.Miktar = 1;
            h.IslemTarihi = QDateTime::currentDateTime().addDays(-1);
            // Barcode, serial BENCH0 to BENCH11, lot L1 and the expiry 31 December 2031 are
            // repeated in the code scanned in the wastage block. A change to one of them has to be
            // made in both places.
            hs.HizliStokHareketiKaydet(h, {TSeriMiadDto{barkod, QStringLiteral("BENCH%1").arg(i), QStringLiteral("L1"),
                                                        QDateTime(QDate(2031, 12, 31), QTime(0, 0)), 0, id}});
        }
        std::printf("day documents of %d lines written: %.1f s\n\n", kGununSatiri, t.nsecsElapsed() / 1e9);

        std::vector<double> hizli, zayiat;
        {
            auto *w = ac<TFHizliStokGirisi>(QStringLiteral("TFHizliStokGirisi"));
            // The day must be loaded completely before the first scan, because the row count read
            // below is the base for recognising the new line.
            bekle([w] { return w->Satirlar()->rowCount() >= kGununSatiri; }, "quick entry did not load its day");
            for (int i = 0; i < kOlcum; ++i) {
                // Both counts are taken before the scan, so the wait below can require exactly one
                // more row in the database and in the grid.
                const int once = satirSayisi(db, sftHizliStokGirisi);
                const int satir = w->Satirlar()->rowCount();
                tara(w->MasterGrid(), urunler[size_t(kGununSatiri + i)].second);
                enter(editor(w->MasterGrid()));
                // After the barcode is entered, the cell moves to the quantity. Waiting for the
                // column as well as for an editor keeps the next keys from going into the barcode
                // cell.
                bekle([w] { return w->Satirlar()->IsEditing() && editor(w->MasterGrid()) &&
                                   w->MasterGrid()->currentIndex().column() == w->Alan(QStringLiteral("Miktar")); },
                      "no quantity cell");
                QLineEdit *e = editor(w->MasterGrid());
                // Selected so that the typed quantity replaces what the cell already shows instead
                // of being added to it.
                e->selectAll();
                keys(e, QStringLiteral("-2"));
                QElapsedTimer s;
                s.start();
                enter(e);
                // The grid conditions come first and the count is queried only once they hold, so
                // the measured time carries few of these extra statements.
                bekle([&] { return !w->Satirlar()->IsEditing() && w->Satirlar()->rowCount() == satir + 1 &&
                                   satirSayisi(db, sftHizliStokGirisi) == once + 1; },
                      "the quick-entry line was not saved");
                if (i >= 2)
                    hizli.push_back(ms(s));
            }
            w->close();
        }
        {
            auto *w = ac<TFZayiat>(QStringLiteral("TFZayiat"));
            bekle([w] { return w->Satirlar()->rowCount() >= kGununSatiri; }, "wastage did not load its day");
            for (int i = 0; i < kOlcum; ++i) {
                const auto &[id, barkod] = urunler[size_t(kGununSatiri + kOlcum + i)];
                const int once = satirSayisi(db, sftZayiat);
                const int satir = w->Satirlar()->rowCount();
                // Laid out as a GS1 code: 01 with the padded barcode, 21 with the serial, 17 with
                // the date 311231 and 10 with the lot. The serial has variable length, so the 0x1D
                // separator must end it; otherwise the date would be read as part of BENCH0.
                const QString kod = QStringLiteral("010") + barkod + QStringLiteral("21BENCH%1").arg(i) + QChar(0x1d) +
                                    QStringLiteral("17311231") + QStringLiteral("10L1");
                QLineEdit *e = tara(w->MasterGrid(), kod);
                QElapsedTimer s;
                s.start();
                enter(e);
                // No quantity is typed here: the scan of a pack alone has to produce the saved
                // line.
                bekle([&] { return !w->Satirlar()->IsEditing() && w->Satirlar()->rowCount() == satir + 1 &&
                                   satirSayisi(db, sftZayiat) == once + 1; },
                      "the wastage line was not saved");
                if (i >= 2)
                    zayiat.push_back(ms(s));
            }
            w->close();
        }
        // One product with 3,000 packs in stock, received by one quick entry.
        const auto &[seriliStok, seriliBarkod] = urunler.back();
        {
            // Ids in these inserts continue from max(ID) and leave the sequences where they were,
            // so they come after the last window that saves lines. max(ID) is not null here, since
            // the day's documents already exist.
            kalmora::test::run(db, QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, NO) "
                                                  "SELECT max(ID) + 1, 1, 11, now() - interval '1 day', 'BENCHSERI' FROM STOK_FIS"));
            // A single receipt line carries all the packs: 3,000 at 10 makes the amount 30,000,
            // and GIREN and FARK are 3,000 as well.
            kalmora::test::run(db, QStringLiteral("INSERT INTO STOK_HAREKET (ID, ROW_VERSION, STOK_FIS_ID, STOK_ID, FIS_TIPI, "
                                                  "HAREKET_TIPI, ISLEM_TARIHI, MIKTAR, MAL_FAZLASI, FIYAT, BRUT_FIYAT, KURUM_FIYAT, KDV_ORANI, TUTAR, GIREN, "
                                                  "CIKAN, FARK, RAPORLU_ILAC, ILAC_BITIM_TARIHI, FIYAT_FARKI, GECICI, ACIKLAMA, CREATOR_USER_ID, CREATION_TIME) "
                                                  "SELECT (SELECT max(ID) + 1 FROM STOK_HAREKET), 1, (SELECT ID FROM STOK_FIS WHERE NO = 'BENCHSERI'), "
                                                  "?, 11, 1, now() - interval '1 day', 3000, 0, 10, 10, 0, 10, 30000, 3000, 0, 3000, 'F', "
                                                  "timestamp '1899-12-30', 0, 'F', '', 1, now()"),
                               {seriliStok});
            // Adds the packs SB1 to SB3000 with the lot and expiry that the scans below repeat.
            kalmora::test::run(db, QStringLiteral("INSERT INTO SERI_MIAD (ID, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, PARTI_NO, "
                                                  "MIAD_TARIHI, SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, IS_GECICI, ITSBILDIRIM, FB_ID) "
                                                  "SELECT (SELECT COALESCE(max(ID), 0) FROM SERI_MIAD) + g, 1, ?, ?, 'SB' || g, 'L1', "
                                                  "timestamp '2031-12-31', 1, 11, 'F', 'F', 'F', 0 FROM generate_series(1, 3000) g"),
                               {seriliStok, seriliBarkod});
            // Ties each pack to the receipt line, which has the highest id of this product because
            // it was inserted last. The prefix SB leaves out the BENCH pack that the same product
            // received for the wastage scans.
            kalmora::test::run(db, QStringLiteral("INSERT INTO SERI_MIAD_HAREKET (ID, ROW_VERSION, SERI_MIAD_ID, STOK_HAREKET_ID, "
                                                  "HAREKET_TIPI, HAREKET_FIS_TIPI, ITSBILDIRIM) "
                                                  "SELECT (SELECT COALESCE(max(ID), 0) FROM SERI_MIAD_HAREKET) + row_number() OVER (ORDER BY sm.ID), "
                                                  "1, sm.ID, (SELECT max(ID) FROM STOK_HAREKET WHERE STOK_ID = ?), 1, 11, 'F' "
                                                  "FROM SERI_MIAD sm WHERE sm.STOK_ID = ? AND sm.SERI_NO LIKE 'SB%'"),
                               {seriliStok, seriliStok});
        }
        std::vector<double> seriAcilis, seriTarama;
        int seriSatiri = 0;
        for (int i = 0; i < 8; ++i) {
            QElapsedTimer s;
            s.start();
            // A new window for each of the eight rounds, timed from before its creation, so
            // reading the packs is part of the opening figure.
            auto w = TFRepoForm::CreateAndSetupForm<TFStokSeriBilgileri>(nullptr, {QStringLiteral("StokID"), seriliStok});
            w->show();
            // repaint draws at once instead of queueing a paint, so the rows are on the viewport
            // before the time is taken.
            w->MasterGrid()->viewport()->repaint();
            const double acilis = ms(s);
            seriSatiri = w->Liste()->rowCount();
            QLineEdit *alan = w->edtKarekod();
            // Serials SB2500 to SB2507: a different pack in each round, all within the 3,000
            // inserted.
            const QString kod = QStringLiteral("010") + seriliBarkod + QStringLiteral("21SB%1").arg(2500 + i) + QChar(0x1d) +
                                QStringLiteral("17311231") + QStringLiteral("10L1");
            keys(alan, kod);
            s.restart();
            enter(alan);
            w->MasterGrid()->viewport()->repaint();
            const double tarama = ms(s);
            // The first round is a warm-up, which leaves the seven values named in the printed
            // heading. That 7 is fixed text and has to follow the loop count.
            if (i > 0) {
                seriAcilis.push_back(acilis);
                seriTarama.push_back(tarama);
            }
            // Destroys the window before the next round, so no round opens beside an earlier one.
            w.reset();
            QApplication::processEvents();
        }

        // kOlcum - 2 must match the i >= 2 tests in both entry loops.
        std::printf("Day documents of %d lines (median of %d)\n", kGununSatiri, kOlcum - 2);
        std::printf("  %-60s %9s %9s\n", "", "measured", "goal");
        kalmora::bench::ReportMedian(QStringLiteral("quick entry: Enter of the quantity to the line shown and saved"), hizli, 250);
        kalmora::bench::ReportMedian(QStringLiteral("wastage: Enter of a pack scan to its line shown and saved"), zayiat, 250);
        std::printf("Product serial screen, %d packs in stock (median of 7)\n", seriSatiri);
        kalmora::bench::ReportMedian(QStringLiteral("opened to every row shown"), seriAcilis, 500);
        kalmora::bench::ReportMedian(QStringLiteral("Enter of a scan to its row ticked"), seriTarama, 30);
        // Released in this order while the application object still exists: the registrations
        // first, then the connection, then the application manager.
        kancalar.Reset();
        TDBConnection::FreeInstance();
        TAppManager::FreeInstance();
    } catch (const std::exception &e) {
        // A wait that ran out, a window that did not open or too few products end here with exit
        // code 1. A missed goal does not.
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
