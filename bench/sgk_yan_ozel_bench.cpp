// The coloured-prescription stock control and the private-insurer import on
// the generated pharmacy, next to their goals. Printed, never asserted.
//
//   sgk_yan_ozel_bench [--scale f] [--runs n]
//
// ITS list: 10,000 packs written as ITS gives them (6,000 we sold, 3,000 we
// hold, 1,000 we never had), every product a red-prescription one; read from
// CSV, then compared (the one statement and the lists with their figures).
// Insurer import: 300 claims over 10 days from a local PAI stand-in
// answering at once, downloaded, read and saved as prescriptions; "frozen"
// is the longest time between two progress steps of the save on the
// program's thread (each claim's save), which is what the window waits.

#include "bench/PharmacyDataGenerator.h"
#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "data/EczaneParametreleri.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/ReceteService.h"
#include "sgk/OzelSigortaAktarimi.h"
#include "sgk/RenkliReceteStokKontrol.h"
#include "tests/harness/CannedServer.h"
#include "tests/stock/StockFixture.h"
#include "tracking/StokAffi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Fractional milliseconds: 1,500,000 ns gives 1.5, where elapsed() would give a whole number and
// lose the short steps.
double ms(const QElapsedTimer &t) { return t.nsecsElapsed() / 1e6; }

// The longest time between two steps.
class TAdimSaati : public IProgress {
public:
    // Captions and the maximum carry no timing, so they are dropped; the clock depends on the
    // calls to Update alone.
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int) override {}
    // The first call only starts the clock, so whatever runs before the first step is not counted,
    // nor is the time after the last. Steps at 0, 40 and 130 ms leave EnUzun at 90.
    void Update(int, const QString &) override
    {
        if (FSaat.isValid())
            EnUzun = std::max(EnUzun, ms(FSaat));
        FSaat.start();
    }
    // The save is not asked to stop, so a run ends when its claims do.
    bool Aborted() const override { return false; }
    // In ms; stays 0 with fewer than two steps. It is not reset between uses, so a run needs an
    // object of its own, or the pause between two runs would count as a step.
    double EnUzun = 0;

private:
    // Invalid until first started, which is how Update knows the first step.
    QElapsedTimer FSaat;
};

} // namespace

int main(int argc, char **argv)
{
    Tools::SaatDiliminiSabitle();
    QCoreApplication app(argc, argv);
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    // At least one run, since the medians and the checks after the loops need a result: --runs 0
    // gives 1.
    const int runs = std::max(1, int(kalmora::bench::OptionValue(argc, argv, "--runs", 7)));
    // A failed statement, file or check ends in the handler below with exit code 1; a missed goal
    // is only printed and leaves the code at 0.
    try {
        QElapsedTimer t;
        t.start();
        QSqlDatabase db = kalmora::test::objectsDatabase();
        kalmora::bench::GeneratePharmacyData(db, kalmora::bench::PharmacyVolume().scaled(scale),
                                             kalmora::bench::PrintedProgress());
        std::printf("sgk_yan_ozel_bench: generated in %.1f s (scale %.2f)\n", t.nsecsElapsed() / 1e9, scale);

        // --- the ITS list ---------------------------------------------------------------
        QTemporaryDir dir;
        // The directory is removed when dir goes out of scope, so dir has to outlive the runs,
        // which read this path again each time.
        const QString dosya = dir.filePath(QStringLiteral("ITS_%1_stok.csv").arg(QDate::currentDate().toString(u"yyyyMMdd")));
        // The parentheses make each ORDER BY and LIMIT act on its own branch, not on the union.
        // The limits are upper bounds: a small pharmacy yields fewer packs, and satir holds the
        // real number. The third branch makes up packs under STOK_ID 0, so the outer join keeps
        // those without a product and gives them the substitute name. For g = 1 the barcode is
        // 8699000000001 and the last field 010869900000000121YOK1.
        QSqlQuery q = kalmora::bench::RunQuery(
            db, QStringLiteral(
                    "WITH secim AS ((SELECT sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, sm.MIAD_TARIHI, sm.STOK_ID FROM SERI_MIAD sm "
                    "WHERE sm.SON_DURUMU = 2 ORDER BY sm.ID LIMIT 6000) UNION ALL (SELECT sm.BARKOD, sm.SERI_NO, sm.PARTI_NO, "
                    "sm.MIAD_TARIHI, sm.STOK_ID FROM SERI_MIAD sm WHERE sm.SON_DURUMU = 1 ORDER BY sm.ID LIMIT 3000) "
                    "UNION ALL (SELECT '8699' || lpad(g::text, 9, '0'), 'YOK' || g, 'P1', DATE '2029-01-31', 0 "
                    "FROM generate_series(1, 1000) g)) "
                    "SELECT '0' || x.BARKOD || ';' || x.SERI_NO || ';' || x.PARTI_NO || ';' || coalesce(s.URUN_ADI, 'BİLİNMEYEN') "
                    "|| '; TB;' || to_char(x.MIAD_TARIHI, 'YYYY-MM-DD') || ';010' || x.BARKOD || '21' || x.SERI_NO, x.BARKOD "
                    "FROM secim x LEFT JOIN STOK s ON s.ID = x.STOK_ID"));
        // The heading is not counted in satir, which is compared with the number of packs read.
        QByteArray csv = "GTIN;SN;BN;URUN ADI;XD;KAREKOD\r\n";
        TKontrolluUrunler urunler;
        QSet<QString> barkodlar;
        int satir = 0;
        while (q.next()) {
            csv += q.value(0).toString().toUtf8() + "\r\n";
            ++satir;
            const QString b = q.value(1).toString();
            // Packs of one product share a barcode, so it is entered once. The made-up barcodes go
            // in too, so the controlled set covers the whole list.
            if (!barkodlar.contains(b)) {
                barkodlar.insert(b);
                TKontrolluUrunler::TUrun u;
                u.Barkod[0] = b;
                u.UrunReceteTipi = 4;
                urunler.Ekle(u);
            }
        }
        {
            // The inner scope closes the file, and so writes out its buffer, before the first run
            // reads it. A short write gives a count other than csv.size() and throws.
            QFile f(dosya);
            if (!f.open(QIODevice::WriteOnly) || f.write(csv) != csv.size())
                throw std::runtime_error("the list file cannot be written");
        }
        std::printf("  ITS list: %d packs, %.1f MB, %d controlled barcodes\n", satir, csv.size() / 1e6, urunler.Sayi());
        kalmora::orm::Connection connection(db);
        std::vector<double> okuma, karsilastirma;
        // The day before the list's own date, worked out once outside the timed part and passed to
        // each comparison.
        const QDate tarih = StokAffi::ListeTarihi(dosya).addDays(-1);
        size_t listelenen = 0;
        for (int r = 0; r < runs; ++r) {
            // A new manager for each run, so objects loaded by one run are not at hand for the
            // next.
            kalmora::orm::ObjectManager manager(connection, true);
            t.restart();
            const std::vector<StokAffi::TSatir> liste = StokAffi::ListeOku(dosya);
            okuma.push_back(ms(t));
            t.restart();
            const RenkliReceteStokKontrol::TSonuc s = RenkliReceteStokKontrol::Karsilastir(manager, liste, urunler, tarih);
            karsilastirma.push_back(ms(t));
            // Set back in each run, so the printed total is that of one run. A pack standing in
            // two of the lists counts twice.
            listelenen = 0;
            for (const auto &[sinif, l] : s.Sayfalar)
                listelenen += l.size();
            // A partly read list would give a flattering time, so it ends the benchmark instead of
            // being printed.
            if (liste.size() != size_t(satir))
                throw std::runtime_error("the list was not read whole");
        }
        std::printf("  listed %zu of %d packs\n", listelenen, satir);
        // The last argument is the limit in ms and the text before it is what gets printed; change
        // both together.
        kalmora::bench::ReportRuns(QStringLiteral("ITS list of 10,000: CSV read"), okuma, QStringLiteral("< 1 s"), 1000);
        kalmora::bench::ReportRuns(QStringLiteral("ITS list of 10,000: compared"), karsilastirma, QStringLiteral("< 5 s"), 5000);

        // --- the insurer import --------------------------------------------------------------
        kalmora::test::ServerThread pai;
        // The same text serves as the reply's xmlns, the start of the SOAP action and the
        // downloader's AdAlani, so the three agree. It is only a name here: the request goes to
        // the local server's own url.
        const QString ns = QStringLiteral("http://pai.example.com.tr/PaiIts");
        // 600 products are two for each of the 300 claims. With fewer, the index below wraps round
        // by the remainder. The names are escaped because they are pasted into XML, where a bare &
        // or < would break the reply.
        QSqlQuery u = kalmora::bench::RunQuery(db, QStringLiteral("SELECT BARKOD_1, URUN_ADI FROM STOK WHERE BARKOD_1 <> '' ORDER BY ID LIMIT 600"));
        QList<QPair<QString, QString>> ilaclar;
        while (u.next())
            ilaclar << qMakePair(u.value(0).toString(), u.value(1).toString().toHtmlEscaped());
        // Two products are the least with which the two lines of a claim differ.
        if (ilaclar.size() < 2)
            throw std::runtime_error("no products");
        // Today and the nine days before it. The claims are spread by i % 10, so 30 fall on each
        // day.
        const QDate bas = QDate::currentDate().addDays(-9);
        const auto cevap = [&](int aTur) {
            QByteArray talepler;
            for (int i = 0; i < 300; ++i) {
                const QDate gun = bas.addDays(i % 10);
                QByteArray ilac;
                for (int k = 0; k < 2; ++k) {
                    const auto &[barkod, adi] = ilaclar.at((i * 2 + k) % ilaclar.size());
                    ilac += "<clsReturnGetDrug><_ACCOUNTTRANSACTIONID>" + QByteArray::number(i * 2 + k + 1)
                            + "</_ACCOUNTTRANSACTIONID><_Material>" + adi.toUtf8() + "</_Material><_Barcode>" + barkod.toUtf8()
                            + "</_Barcode><_CurrentCost>12.40</_CurrentCost><_Amount>1</_Amount><_DataMatrix>ignore</_DataMatrix>"
                              "</clsReturnGetDrug>";
                }
                // The run number is part of the claim number: run 1 sends 1000001 to 1000300, run
                // 2 starts at 2000001, so no run repeats a claim saved by an earlier one. The
                // patients do repeat: claim 5 has _TCID 11000000005 in each run.
                talepler += "<clsReturnGetRecipe><_SiteID>PAIBENCH</_SiteID><_ActionID>" + QByteArray::number(aTur * 1000000 + i + 1)
                            + "</_ActionID><_PatientName>Hasta " + QByteArray::number(i) + " Bench</_PatientName><_TCID>1"
                            + QByteArray::number(1000000000 + i) + "</_TCID><_PrescriptionDate>" + gun.toString(u"dd.MM.yyyy").toUtf8()
                            + "</_PrescriptionDate><_DrugGivenDate>" + gun.toString(u"dd.MM.yyyy").toUtf8()
                            + "</_DrugGivenDate><_CurrentStep>1200</_CurrentStep><returnDrugs>" + ilac + "</returnDrugs></clsReturnGetRecipe>";
            }
            kalmora::test::CannedServer::Answer a;
            a.contentType = "text/xml; charset=utf-8";
            a.body = "<soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body><GetRecipesByDateResponse xmlns=\""
                     + ns.toUtf8() + "\"><GetRecipesByDateResult><_ResultCode>0</_ResultCode><returnReceipes>" + talepler
                     + "</returnReceipes></GetRecipesByDateResult></GetRecipesByDateResponse></soap:Body></soap:Envelope>";
            return a;
        };
        // A counter that already exists keeps its last number, because the row is inserted only
        // where the key is absent. The key is bound twice, once for each question mark.
        for (const char *anahtar : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            kalmora::bench::RunQuery(db, QStringLiteral("INSERT INTO KAYIT_NUMARASI (ROW_VERSION, ANAHTAR, TOPLAM_UZUNLUK, ON_EK, "
                                                        "SON_NUMARA, SIFIRLA_DOLDUR) SELECT 1, ?, 10, 'OB', 0, 'T' WHERE NOT EXISTS "
                                                        "(SELECT 1 FROM KAYIT_NUMARASI WHERE ANAHTAR = ?)"),
                                     {QString::fromLatin1(anahtar), QString::fromLatin1(anahtar)});
        int kurumId = 0;
        {
            // The institution carries the same PAIBENCH as the claims' _SiteID; keep the two
            // equal. The manager ends with this block, so the runs do not share it.
            kalmora::orm::ObjectManager m(connection, true);
            auto k = std::make_unique<TKurum>(QStringLiteral("PAIBENCH"), QStringLiteral("ÖZEL SİGORTA BENCH"));
            k->SetSaymanlik(QStringLiteral("PAIBENCH"));
            kurumId = m.Save(std::move(k)).Id();
        }
        auto eczane = std::make_shared<TEczaneParametreleri>();
        eczane->KontrolluAktarim = true;
        std::vector<double> aktarim, donma;
        int kaydedilen = 0;
        for (int r = 0; r < runs; ++r) {
            // Set before the clock starts, so building the XML is not part of the figure.
            pai.server().setSoapAnswer(QStringLiteral("/PaiIts/PaiIts.asmx"), ns + QStringLiteral("/GetRecipesByDate"), cevap(r + 1));
            kalmora::orm::ObjectManager m(connection, true);
            TReceteService s(m);
            s.SetEczaneParametreleri(eczane);
            s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            TECPDownloader d;
            TOzelSigortaAyarlari a;
            a.Adres = QUrl(pai.server().url(QStringLiteral("/PaiIts/PaiIts.asmx")));
            a.AdAlani = ns;
            d.Ayarlar = a;
            d.EOSID = d.EOSUser = d.EOSPassword = QStringLiteral("eos");
            d.BasTarih = bas;
            // Nine days after the first, which is today: the range asked for is the one the claims
            // were spread over.
            d.BitTarih = bas.addDays(9);
            t.restart();
            TOzelSigortaCevabi c;
            // The download runs on a thread of its own, and wait() returns before c is read, so
            // the captured references stay valid and the two threads do not touch c at once.
            // QThread::create leaves the thread to its caller, hence the delete.
            QThread *is = QThread::create([&] { c = d.Indir(); });
            is->start();
            is->wait();
            delete is;
            // Made after the download, so the wait for the server cannot count as a step of the
            // save.
            TAdimSaati saat;
            TOzelSigortaAktarimi aktar(s);
            const TOzelSigortaSonucu sonuc = aktar.Kaydet(c, &saat);
            // The clock has run since before the download, so this figure is download, reading and
            // save together; donma holds the save's longest step alone.
            aktarim.push_back(ms(t));
            donma.push_back(saat.EnUzun);
            kaydedilen = sonuc.Kaydedilen;
            // A short run is reported with at most three of its notes, and the loop goes on.
            if (sonuc.Kaydedilen != 300)
                std::fprintf(stderr, "  run %d: %d saved, notes: %s\n", r, sonuc.Kaydedilen,
                             qPrintable(sonuc.Notlar.mid(0, 3).join(QStringLiteral("; "))));
        }
        std::printf("  insurer import: %d claims saved per run (institution %d)\n", kaydedilen, kurumId);
        if (kaydedilen != 300)
            throw std::runtime_error("the import did not save every claim");
        kalmora::bench::ReportRuns(QStringLiteral("insurer import, 300 claims over 10 days"), aktarim, QStringLiteral("< 30 s"), 30000);
        // The median of the runs' longest steps, not the longest step of all runs.
        kalmora::bench::ReportRuns(QStringLiteral("insurer import, longest step on the program's thread"), donma,
                                   QStringLiteral("< 200 ms"), 200);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "sgk_yan_ozel_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
