// The prescription window on the generated pharmacy (PharmacyDataGenerator),
// headless, next to the goals:
//   scan:    one GS1 data-matrix code scanned into the barcode field, from
//            its Enter until the grid shows the pack (line added or merged,
//            prescription saved, lines read again) < 150 ms;
//   re-save: the window's save step after a posted line or pack, on a
//            prescription of 10 lines < 50 ms;
//   patient: a patient chosen in the patient edit until its family head's
//            balance is shown and the family's owed-drug blink decided
//            (family of 10) < 30 ms.
// Each figure is the median of its runs after a warm-up; printed, never
// asserted.
//
//   build-*/bench/recete_pencere_bench [--scale f]   (default 0.25)

#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/EntityModel.h"
#include "data/Hasta.h"
#include "data/YetkiManager.h"
#include "db/connection/DBConnection.h"
#include "prescription/ReceteService.h"
#include "prescription/forms/FRecete.h"
#include "prescription/forms/KartPencereleri.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

double ms(const QElapsedTimer &t)
{
    return t.nsecsElapsed() / 1e6;
}

void tus(QWidget *aHedef, int aTus, const QString &aMetin = {})
{
    QKeyEvent press(QEvent::KeyPress, aTus, Qt::NoModifier, aMetin);
    QKeyEvent release(QEvent::KeyRelease, aTus, Qt::NoModifier, aMetin);
    QApplication::sendEvent(aHedef, &press);
    QApplication::sendEvent(aHedef, &release);
}

// A scanner's keys, the group separator among them; Enter is the caller's.
void tara(QWidget *aHedef, const QString &aMetin)
{
    for (const QChar c : aMetin)
        tus(aHedef, c.isPrint() ? int(c.toUpper().unicode()) : int(Qt::Key_unknown), QString(c));
}

void yaz(QWidget *aHedef, const QString &aMetin)
{
    for (const QChar c : aMetin)
        tus(aHedef, Qt::Key_unknown, QString(c));
}

void bekle(int aMs)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < aMs)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct TPaket {
    int StokId;
    QString Kod;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    QApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 0.25);
    try {
        RegisterEntityModel();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(98, &name);
        QElapsedTimer timer;
        timer.start();
        const kalmora::bench::PharmacyVolume v = kalmora::bench::PharmacyVolume().scaled(scale);
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        std::printf("generation: %.1f s (%d prescriptions, %d patients, %d movements)\n", timer.nsecsElapsed() / 1e9,
                    v.prescriptions, v.patients, v.movements);
        kalmora::test::run(db, QStringLiteral("UPDATE STOK SET STOK_TIPI = 1, UTS = 'F', MUADIL_KODU = ''"));
        kalmora::bench::AddNumberSeries(db, QStringLiteral("TRecete.sftReceteliSatis"), QStringLiteral("RP-"), 10);
        kalmora::bench::AddNumberSeries(db, QStringLiteral("THasta"), QStringLiteral("HP-"), 10);

        // Sixty products with one pack on hand each, by their data-matrix codes.
        std::vector<TPaket> paketler;
        QSqlQuery q = kalmora::test::run(db, QStringLiteral(
            "SELECT DISTINCT ON (sm.STOK_ID) sm.STOK_ID, s.BARKOD_1, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI "
            "FROM SERI_MIAD sm JOIN STOK s ON s.ID = sm.STOK_ID WHERE sm.SON_DURUMU = 1 AND length(s.BARKOD_1) = 13 "
            "AND sm.SERI_NO ~ '^[A-Z0-9]+$' AND coalesce(sm.PARTI_NO, '') ~ '^[A-Z0-9]*$' "
            "AND EXISTS (SELECT 1 FROM STOK_FIYAT f WHERE f.STOK_ID = s.ID AND f.FIYAT_TIPI = 2) "
            "ORDER BY sm.STOK_ID, sm.ID LIMIT 60"));
        while (q.next())
            paketler.push_back({q.value(0).toInt(),
                                Tools::KarekodOlustur(q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                                                      q.value(4).toDate().toString(QStringLiteral("yyMMdd")), QString(QChar(0x1D)))});
        if (paketler.size() < 40)
            throw std::runtime_error("not enough packs on hand");

        // A family of 10 with the head's ledger and an owed-drug document.
        QSqlQuery aileSorgusu = kalmora::test::run(db, QStringLiteral(
            "SELECT h.CARI_ID FROM HASTA h JOIN CKBHAREKET c ON c.CARI_ID = h.CARI_ID GROUP BY h.CARI_ID "
            "ORDER BY count(*) DESC LIMIT 10"));
        std::vector<int> aile;
        while (aileSorgusu.next())
            aile.push_back(aileSorgusu.value(0).toInt());
        for (size_t k = 1; k < aile.size(); ++k)
            kalmora::test::run(db, QStringLiteral("UPDATE HASTA SET AILE_REISI_CARI_ID = ?, VERESIYE = 'T' WHERE CARI_ID = ?"),
                               {aile[0], aile[k]});
        for (int id : aile)
            kalmora::test::run(db, QStringLiteral("UPDATE CARIBASE SET DURUM = 'T' WHERE ID = ?"), {id});
        const QString uyeAdi = kalmora::test::scalar(db, QStringLiteral("SELECT h.ADI || ' ' || h.SOYADI FROM HASTA h "
                                                                        "WHERE h.CARI_ID = ?"),
                                                     {aile.back()})
                                   .toString();
        kalmora::test::run(db, QStringLiteral("VACUUM ANALYZE"));

        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle({}, true, false);
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        TAppManager::GetInstance().ProgramParametreleriniYukle();
        THookRegistrations kancalar = TKartPencereleri::Register();
        kancalar << TStokPencereleri::Register();

        std::vector<double> tarama, kayit, hasta;
        const int turSayisi = 4;
        size_t sira = 0;
        for (int tur = 0; tur < turSayisi; ++tur) {
            auto form = TFRepoForm::CreateAndSetupForm<TFRecete>(nullptr, {});
            form->NewEntity();
            form->show();
            QApplication::processEvents();

            // The patient chosen in its edit: from the pick to the balance and the blink shown.
            auto *sbe = form->findChild<TNorvik_cxSearchButtonEdit *>(QStringLiteral("sbeHastaID"));
            sbe->setFocus();
            yaz(sbe, uyeAdi);
            bekle(600); // the list drops down after its pause
            if (!sbe->IsListDroppedDown())
                throw std::runtime_error("the patient list did not drop down");
            tus(sbe->ListView(), Qt::Key_Down);
            QElapsedTimer t;
            t.start();
            tus(sbe->ListView(), Qt::Key_Return);
            const double secim = ms(t);
            if (sbe->CurrentItemId() <= 0)
                throw std::runtime_error("no patient chosen");
            if (tur > 0)
                hasta.push_back(secim);

            // Ten lines, each by one scanned pack.
            QLineEdit *barkod = form->findChild<QLineEdit *>(QStringLiteral("edtBarkod"));
            for (int i = 0; i < 10; ++i) {
                const TPaket &p = paketler[sira++ % paketler.size()];
                barkod->setFocus();
                tara(barkod, QStringLiteral("]d2") + p.Kod);
                const int satirlar = form->Satirlar()->rowCount();
                QElapsedTimer s;
                s.start();
                tus(barkod, Qt::Key_Return);
                QApplication::processEvents();
                form->MasterGrid()->viewport()->repaint();
                const double sure = ms(s);
                if (form->Satirlar()->rowCount() != satirlar + 1)
                    throw std::runtime_error("the scanned pack did not show");
                if (tur > 0 || i > 1)
                    tarama.push_back(sure);
            }
            // The save step after a posted line, the prescription of 10 lines.
            for (int k = 0; k < 5; ++k) {
                QElapsedTimer s;
                s.start();
                if (!form->Kaydet(false))
                    throw std::runtime_error("the save step refused");
                const double sure = ms(s);
                if (tur > 0 || k > 0)
                    kayit.push_back(sure);
            }
            form->InputControlManager()->SetModified(false);
            form->close();
            form.reset();
            QApplication::processEvents();
        }

        std::printf("\nPrescription window, %zu packs scanned, %zu saves of 10 lines, %zu patients chosen\n", tarama.size(),
                    kayit.size(), hasta.size());
        std::printf("  %-60s %10s %9s\n", "", "measured", "goal");
        kalmora::bench::ReportMedian(QStringLiteral("one GS1 scan until the grid shows the pack"), tarama, 150);
        kalmora::bench::ReportMedian(QStringLiteral("re-save after a posted line or pack (10 lines)"), kayit, 50);
        kalmora::bench::ReportMedian(QStringLiteral("patient chosen, head's balance and owed-drug blink"), hasta, 30);
        kancalar.Reset();
        TDBConnection::FreeInstance();
        TAppManager::FreeInstance();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "recete_pencere_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
