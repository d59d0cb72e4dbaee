// The stock count and order windows on the generated pharmacy
// (PharmacyDataGenerator), headless, next to the goals:
//   count: a pack scanned into a count of 4,000 rows, from the scan's Enter
//          to the window ready (its row updated, the list not read again)
//          ≤ 250 ms;
//   orders: the focus moved to the next row of the work list with its seven
//          sales figures and quantity on hand shown ≤ 80 ms; a work list of
//          500 rows confirmed as an order ≤ 3 s.
// Each figure is the median of its runs after a warm-up. Figures are
// printed, never asserted.
//
// Runs on a private PostgreSQL cluster of the test harness:
//   build-*/bench/sayimsiparis_pencere_bench [--scale f]

#include "bench/PharmacyDataGenerator.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/EntityModel.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/forms/FSiparisHazirlama.h"
#include "stock/forms/FStokSayim.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

// Drives the count and order windows with synthetic keys and focus changes, and times each step
// until the window has dealt with it. Rows are written straight into the tables over db; then a
// window is opened by its class name, looked up among the visible widgets and worked on. The count
// part closes its window before the order part begins. A window, editor or order that is not as
// expected throws and ends the run with exit code 1, while a missed goal does not.
constexpr int kSayimSatiri = 4000;
constexpr int kSiparisSatiri = 500;
const QString GS(QChar(0x1D));

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

// The keys of a scanner into the widget, Enter last.
void tara(QWidget *aHedef, const QString &aMetin)
{
    // sendEvent delivers each event before it returns, so the whole text has been handled when the
    // loop ends. Qt numbers letter keys by their upper-case code, so 'a' goes out as Key_A with
    // the text "a". The separator 0x1D is not printable and goes out as Key_unknown, still
    // carrying its text.
    for (const QChar c : aMetin) {
        const int key = c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(aHedef, &press);
        QApplication::sendEvent(aHedef, &release);
    }
}

// Separate from tara, which sends the text alone, so that a caller can start its clock between the
// two and time only the answer to Enter.
void enter(QWidget *aHedef)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(aHedef, &press);
    QApplication::sendEvent(aHedef, &release);
}

// Returns a visible widget of the class, or null when there is none. allWidgets promises no order,
// so with two such windows open the choice would be arbitrary; callers have to close one before
// opening the next.
template <class T>
T *acikPencere()
{
    for (QWidget *w : QApplication::allWidgets())
        if (auto *p = qobject_cast<T *>(w); p && p->isVisible())
            return p;
    return nullptr;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QApplication is constructed, so this has to be set
    // before.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    try {
        RegisterEntityModel();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(99, &name);
        QElapsedTimer timer;
        timer.start();
        // Only the generated volume follows --scale; the 4,000 count rows and 500 order rows are
        // fixed. If the scale is too small, the product search below, which skips 2,000 rows,
        // finds nothing and the run ends with an exception.
        kalmora::bench::GeneratePharmacyData(db, kalmora::bench::PharmacyVolume().scaled(scale),
                                             kalmora::bench::PrintedProgress());
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);

        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        THookRegistrations kancalar = TStokPencereleri::Register();

        // --- count: 4,000 rows of the user, one product's packs scanned ---------
        kalmora::test::run(db, QStringLiteral("DELETE FROM STOK_SAYIM_SERI_MIAD"));
        kalmora::test::run(db, QStringLiteral("DELETE FROM STOK_SAYIM"));
        kalmora::test::run(db, QStringLiteral(
            "INSERT INTO STOK_SAYIM (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, "
            "ROW_VERSION, STOK_ID, MIKTAR, FIYAT, SAYIM_MIKTAR, FARK_MIKTAR, TUTAR) "
            "SELECT 1, LOCALTIMESTAMP, 1, LOCALTIMESTAMP, 1, s.ID, 0, 0, 1, 1, 0 FROM STOK s "
            "WHERE s.BARKOD_1 IS NOT NULL AND s.BARKOD_1 <> '' ORDER BY s.ID LIMIT ?"),
                           {kSayimSatiri});
        // The join picks a product that already has a row in the count, so a scan has a row to
        // update. The barcode must have 13 characters because the scanned text puts a single 0
        // before it to make 14.
        QSqlQuery taranan = kalmora::test::run(
            db, QStringLiteral("SELECT s.ID, s.BARKOD_1 FROM STOK_SAYIM t JOIN STOK s ON s.ID = t.STOK_ID "
                               "WHERE length(s.BARKOD_1) = 13 AND coalesce(s.UTS, 'F') <> 'T' ORDER BY s.ID OFFSET 2000 LIMIT 1"));
        if (!taranan.next())
            throw std::runtime_error("no product to scan");
        const QString barkod = taranan.value(1).toString();
        kalmora::test::run(db, QStringLiteral("ANALYZE STOK_SAYIM"));

        TFRepoHareket::Execute(QStringLiteral("TFStokSayim"), nullptr, 0, false, false, {}, fskNormal);
        auto *sayim = acikPencere<TFStokSayim>();
        if (!sayim)
            throw std::runtime_error("the count did not open");
        sayim->findChild<QCheckBox *>(QStringLiteral("chkAninda"))->setChecked(false);
        QApplication::processEvents();
        std::printf("\nStock count of %d rows: %d packs of one product scanned\n", sayim->Satirlar()->rowCount(), 11);
        std::vector<double> tarama;
        // Scan 0 is the warm-up and is not kept, which leaves ten times for the median.
        for (int i = 0; i < 11; ++i) {
            const int satir = sayim->Satirlar()->Append();
            const QModelIndex hucre = sayim->Satirlar()->index(satir, 0);
            sayim->MasterGrid()->setFocus();
            sayim->MasterGrid()->setCurrentIndex(hucre);
            sayim->MasterGrid()->OpenEditor();
            auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            if (!editor)
                throw std::runtime_error("no barcode cell editor");
            // Each scan has its own serial, BENCH0 to BENCH10, so no pack is scanned twice. The
            // typing is done before the clock starts.
            tara(editor, QStringLiteral("010") + barkod + QStringLiteral("21BENCH%1").arg(i) + GS
                             + QStringLiteral("17291231") + QStringLiteral("10LOTB"));
            const int yukleme = sayim->YuklemeSayisi();
            QElapsedTimer t;
            t.start();
            enter(editor);
            // Ready: the queued scan has run and the window waits for the next key.
            QApplication::processEvents();
            QApplication::processEvents();
            // Draws the grid at once, so that the time includes the painting.
            sayim->MasterGrid()->viewport()->repaint();
            const double sure = ms(t);
            if (sayim->YuklemeSayisi() != yukleme)
                std::printf("  (scan %d read the whole list again)\n", i);
            if (i > 0)
                tarama.push_back(sure);
        }
        std::printf("  %-60s %10s %9s\n", "", "measured", "goal");
        kalmora::bench::ReportMedian(QStringLiteral("scan to ready, one row updated (median of 10)"), tarama, 250);
        sayim->close();
        QApplication::processEvents();

        // --- orders: 500 rows with their sales, focus moved, confirmed ----------
        kalmora::test::run(db, QStringLiteral("DELETE FROM TEMP_SIPARIS"));
        // pg_get_serial_sequence takes the column name literally, so 'id' has to be lower case,
        // while the table name is folded like an identifier. The inner query takes the 500
        // products with the most movement lines of FIS_TIPI 2 or 3.
        kalmora::test::run(db, QStringLiteral(
            "INSERT INTO TEMP_SIPARIS (ID, ROW_VERSION, STOK_ID, HESAPLANAN, VERILEN, BEKLEYEN, MAL_FAZLASI, ECZACI_KARI, FIYAT) "
            "SELECT nextval(pg_get_serial_sequence('TEMP_SIPARIS', 'id')), 1, x.STOK_ID, 10, 6, 0, 1, 0, 5 FROM "
            "(SELECT STOK_ID, count(*) FROM STOK_HAREKET WHERE FIS_TIPI IN (2, 3) GROUP BY STOK_ID "
            "ORDER BY count(*) DESC LIMIT ?) x"),
                           {kSiparisSatiri});
        QSqlQuery depoSorgusu = kalmora::test::run(
            db, QStringLiteral("SELECT min(c.CARI_ID) FROM CARI c JOIN CARIBASE b ON b.ID = c.CARI_ID WHERE c.HESAP_TIPI = 1"));
        // min over no rows still returns one row, holding NULL, which toInt turns into 0; the test
        // for depo <= 0 catches that.
        const int depo = depoSorgusu.next() ? depoSorgusu.value(0).toInt() : 0;
        if (depo <= 0)
            throw std::runtime_error("no wholesaler account");
        std::vector<double> odak, onay;
        for (int tur = 0; tur < 4; ++tur) {
            // Puts the amounts back to the inserted values, so that later rounds start like the
            // first. This only updates, so the 500 rows must still be there.
            if (tur > 0)
                kalmora::test::run(db, QStringLiteral("UPDATE TEMP_SIPARIS SET HESAPLANAN = 10, VERILEN = 6, MAL_FAZLASI = 1"));
            TFRepoHareket::Execute(QStringLiteral("TFSiparisHazirlama"), nullptr, 0, false, false, {}, fskNormal);
            auto *siparis = acikPencere<TFSiparisHazirlama>();
            if (!siparis)
                throw std::runtime_error("the order preparation did not open");
            QApplication::processEvents();
            if (tur == 0)
                std::printf("\nOrder preparation: %d rows of the busiest products\n", siparis->Satirlar()->rowCount());
            // Rows 1 to 30 in four rounds; without the warm-up round, 3 x 30 = 90 times go into
            // the median.
            for (int r = 1; r < 31; ++r) {
                QElapsedTimer t;
                t.start();
                siparis->MasterGrid()->setCurrentIndex(siparis->Satirlar()->index(r, 3));
                siparis->lblBuAy->repaint();
                const double sure = ms(t);
                // No queued events are processed after the focus move, so the figures must already
                // belong to the new row here; figures loaded later would throw.
                if (siparis->RakamlarStokId() != siparis->Satirlar()->Value(r, 8).toInt())
                    throw std::runtime_error("the figures did not follow the focus");
                if (tur > 0)
                    odak.push_back(sure);
            }
            // Loading the account stays outside the timed part. The manager has to outlive the
            // confirmation, as cari was loaded through it.
            kalmora::orm::ObjectManager manager(*TDBConnection::GetInstance().Connection());
            TCari *cari = manager.Find<TCari>(depo);
            if (!cari)
                throw std::runtime_error("the wholesaler account did not load");
            QElapsedTimer t;
            t.start();
            siparis->SiparisiOnayla(cari);
            QApplication::processEvents();
            const double sure = ms(t);
            QSqlQuery yazilan = kalmora::test::run(
                db, QStringLiteral("SELECT count(*) FROM SIPARIS_HAREKET h JOIN SIPARIS s ON s.ID = h.SIPARIS_ID "
                                   "WHERE s.ID = (SELECT max(ID) FROM SIPARIS)"));
            if (!yazilan.next() || yazilan.value(0).toInt() != kSiparisSatiri)
                throw std::runtime_error("the confirmation did not write 500 order lines");
            if (tur > 0)
                onay.push_back(sure);
            // Closed before the next round, or acikPencere could return this window instead of the
            // new one.
            siparis->close();
            QApplication::processEvents();
        }
        std::printf("  %-60s %10s %9s\n", "", "measured", "goal");
        kalmora::bench::ReportMedian(QStringLiteral("focus moved, seven sales figures shown (median of 90)"), odak, 80);
        kalmora::bench::ReportMedian(QStringLiteral("500 rows confirmed as an order (median of 3)"), onay, 3000);
        // Released by hand, because the end of the block would come only after both singletons are
        // freed.
        kancalar.Reset();
        TDBConnection::FreeInstance();
        TAppManager::FreeInstance();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
