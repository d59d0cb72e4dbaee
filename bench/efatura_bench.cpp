// The wholesaler e-invoices on 50,000 generated products (PharmacyDataGenerator,
// the products and prices): the parse of one legacy invoice of 500 lines and
// 5,000 packs; the list parse of a month's document (60 invoices of 100
// lines and 1,500 packs, about 10 MB) with each row's own invoice cut out; storing those 60
// invoices; and the import of the 500-line invoice, from its stored row,
// parsed again and booked with its posting through the invoice service (the
// sale prices differ: the first price question is answered "Tümüne Evet").
// Each figure is the median of its runs, printed next to its goal; the
// import runs seven times and prints its slowest run and the statements it
// sends (with the last run's statements by kind and the first run's time per step);
// nothing is asserted.
//
//   efatura_bench

#include "bench/PharmacyDataGenerator.h"
#include "common/ToolsDates.h"
#include "data/Cari.h"
#include "data/EFaturaDepo.h"
#include "data/EFaturaService.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "db/connection/ConnectionConfiguration.h"
#include "db/connection/DBConnection.h"
#include "invoice/FaturaService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/harness/RecordingInteraction.h"
#include "wholesaler/EFaturaAktarim.h"
#include "wholesaler/EFaturaParser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QMutex>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Filled once in main before the first call of fatura, which takes a remainder by its size and so
// needs at least one entry.
std::vector<QString> g_barkodlar;
// Runs on through all invoices of the process and is never reset, so no two packs share a serial
// number, not even across the import's runs.
int g_seri = 0;

// Runs the job once on the calling thread and returns milliseconds. What the job needs is prepared
// by the caller beforehand and so stays out of the figure.
double olc(const std::function<void()> &aIs)
{
    QElapsedTimer t;
    t.start();
    aIs();
    return t.nsecsElapsed() / 1e6;
}

// One invoice of the legacy format: aSatir lines, aPaket packs over them.
QString fatura(const QString &aNo, int aIlk, int aSatir, int aPaket)
{
    QString s;
    // A rough size in characters that spares repeated growing: 5,000 packs and 500 lines reserve
    // 650,000 + 300,000 = 950,000.
    s.reserve(aPaket * 130 + aSatir * 600);
    // Both %1 places take the invoice number from the first arg. The total is 75 per pack plus 10
    // percent, written with a point: 5,000 packs give 412500.00.
    s += QStringLiteral("<fatura><gln>8680000000001</gln><tgln>8680000009999</tgln><sayfano>%1</sayfano>"
                        "<efaturano>E%1</efaturano><tarih>05.03.2026</tarih><faturatipi>IF</faturatipi>"
                        "<vadeseldagilim><odemetarih>05.04.2026</odemetarih><vadeseltoplam>%2</vadeseltoplam>")
             .arg(aNo)
             .arg(75.0 * aPaket * 1.1, 0, 'f', 2);
    for (int i = 0; i < aSatir; ++i) {
        // Spreads the packs evenly and gives the remainder to the first lines, so the sum is
        // exactly aPaket: 10 packs over 4 lines become 3, 3, 2, 2, and 5,000 over 500 become 10
        // each.
        const int paket = aPaket / aSatir + (i < aPaket % aSatir ? 1 : 0);
        // Starts at aIlk and wraps around at the end of the list, so any start index works.
        // Callers choose aIlk so that their invoices use separate stretches of products.
        const QString &barkod = g_barkodlar[(aIlk + i) % g_barkodlar.size()];
        // The name and ilackodu carry only the line's index, which restarts at 0 in each invoice.
        // The barcode is what tells the products of different invoices apart.
        s += QStringLiteral("<ilac><isim>ÜRÜN %1</isim><barkodu>%2</barkodu><ilackodu>K%1</ilackodu>"
                            "<etiketfiyati>100,00</etiketfiyati><depocufiyati>70,00</depocufiyati>"
                            "<eczacifiyati>75,00</eczacifiyati><miktar>%3</miktar><mf>0</mf>"
                            "<iskontoorani1>2,5</iskontoorani1><iskontoorani2>0</iskontoorani2>"
                            "<eczkarorani>25</eczkarorani><eczkartutari>25</eczkartutari><kdvdus>H</kdvdus>"
                            "<kdv>10</kdv><ilactipi>1</ilactipi>")
                 .arg(i)
                 .arg(barkod)
                 .arg(paket);
        // Each pack gets the line's barcode with a leading 0, a serial padded to nine digits (the
        // first is EFX000000001) and one of five lots in turn, so 10 packs use LOT0 to LOT4 twice.
        for (int k = 0; k < paket; ++k)
            s += QStringLiteral("<its><gtin>0%1</gtin><sn>EFX%2</sn><xd>280531</xd><bn>LOT%3</bn></its>")
                     .arg(barkod)
                     .arg(++g_seri, 9, 10, QLatin1Char('0'))
                     .arg(k % 5);
        s += QStringLiteral("</ilac>");
    }
    s += QStringLiteral("</vadeseldagilim></fatura>");
    return s;
}

// Wraps one or more invoices, simply joined together, in a single document. The bytes must be
// UTF-8, as the header declares, because the product names contain non-ASCII letters.
QByteArray belge(const QString &aFaturalar)
{
    return (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><e-fatura><sirket>BENCH DEPO</sirket>"
                           "<vergino>1234567890</vergino><hesapno>H1</hesapno><glnno>8680000000001</glnno>")
            + aFaturalar + QStringLiteral("</e-fatura>"))
        .toUtf8();
}

// Writes the bytes and returns the path, replacing a file of the same name. A failed open or a
// short write throws, which ends the bench through main's catch. The file is closed on return, so
// the parser finds it complete.
QString dosya(const QTemporaryDir &dir, const QString &ad, const QByteArray &icerik)
{
    const QString yol = dir.filePath(ad);
    QFile f(yol);
    if (!f.open(QIODevice::WriteOnly) || f.write(icerik) != icerik.size())
        throw std::runtime_error("file");
    return yol;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program's process: local times without a look at the zone file each time.
    Tools::SaatDiliminiSabitle();
    QCoreApplication app(argc, argv);
    try {
        QTemporaryDir dir;
        kalmora::bench::UseTemporaryDeployment(dir.path());
        InitApplicationPaths(dir.path());
        QElapsedTimer timer;
        timer.start();
        QString name;
        QSqlDatabase db = kalmora::test::objectsDatabase(98, &name);
        kalmora::bench::PharmacyVolume v;
        // Limits the generation to the products and prices; the depot and the invoices are made
        // further down.
        v.productsOnly = true;
        kalmora::bench::GeneratePharmacyData(db, v, kalmora::bench::PrintedProgress());
        TDBConnection::SetConfigurationFileName(dir.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(name));
        TDBConnection::GetInstance().Connection();
        std::printf("generation: %.1f s\n", timer.nsecsElapsed() / 1e9);
        kalmora::bench::AddNumberSeries(db, QStringLiteral("TFatura.sftAlisFaturasi"), QStringLiteral("FB-"), 10);
        // Has no WHERE, so all products get the same type and UTS value, and it makes no
        // difference which barcodes an invoice draws.
        kalmora::test::run(db, QStringLiteral("UPDATE STOK SET STOK_TIPI = 1, UTS = 'F'"));
        // coalesce drops null and empty barcodes alike, and the order by ID makes the choice
        // repeatable. The highest index used below is 7 * 2000 + 499 = 14,499, which fits within
        // the 20,000 asked for.
        QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE coalesce(BARKOD_1, '') <> '' "
                                                            "ORDER BY ID LIMIT 20000"));
        while (q.next())
            g_barkodlar.push_back(q.value(0).toString());
        kalmora::orm::Connection connection(db);
        {
            kalmora::orm::ObjectManager m(connection);
            auto cari = std::make_unique<TCari>();
            cari->SetHesapUnvani(QStringLiteral("BENCH DEPO"));
            cari->SetKod(QStringLiteral("BDEPO"));
            // Save takes over the card and hands back a reference, whose address the depot then
            // receives. Both are therefore saved through the same manager while it is still alive.
            TCari &c = m.Save(std::move(cari));
            auto depo = std::make_unique<TEFaturaDepo>(&c);
            depo->SetDepoAdi(QStringLiteral("BENCH DEPO"));
            m.Save(std::move(depo));
        }
        // Refreshes the planner's statistics after the bulk load and the update of all products,
        // so the timed queries do not run on outdated ones. VACUUM cannot run inside a transaction
        // block.
        kalmora::test::run(db, QStringLiteral("VACUUM ANALYZE"));
        // Both parameter objects are made once, outside the clocks, and handed to the invoice
        // service in each import run.
        auto program = std::make_shared<TProgramParametreleri>();
        auto eczane = std::make_shared<TEczaneParametreleri>();

        std::printf("\n  %-58s %13s  %-10s\n", "figure", "median", "goal");

        // --- one invoice of 500 lines and 5,000 packs -----------------------------
        {
            // Number 0 is used for parsing only; the import counts from BUYUK-1, so the two never
            // share an invoice number.
            const QByteArray b = belge(fatura(QStringLiteral("BUYUK-0"), 0, 500, 5000));
            const QString yol = dosya(dir, QStringLiteral("buyuk.xml"), b);
            std::vector<double> t;
            for (int i = 0; i < 5; ++i) {
                // A new parser for each run, made outside the clock, so no run starts with the
                // results of the one before. Reading the file is timed, since the parser is given
                // the path.
                auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
                t.push_back(olc([&] { p->LoadAndParseEFaturaXml(yol, cedSelcukEcza, {}); }));
            }
            const double ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("parse one invoice, 500 lines / 5,000 packs"), ms, QStringLiteral("< 300 ms"), ms < 300,
                   QStringLiteral("%1 KB").arg(b.size() / 1024));
        }
        // --- a month's document: 60 invoices of 100 lines -----------------------------
        QList<TEFaturaDto> ay;
        {
            QString ic;
            // Invoice i starts at product i * 100 and has 100 lines: invoice 0 takes positions 0
            // to 99, invoice 59 takes 5,900 to 5,999. The month holds 60 * 1,500 = 90,000 packs.
            for (int i = 0; i < 60; ++i)
                ic += fatura(QStringLiteral("AY-%1").arg(i), i * 100, 100, 1500);
            const QByteArray b = belge(ic);
            const QString yol = dosya(dir, QStringLiteral("ay.xml"), b);
            std::vector<double> t;
            for (int i = 0; i < 5; ++i) {
                auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
                t.push_back(olc([&] { p->LoadAndParseEFaturaListXml(yol, {}, {}); }));
                // A wrong count is only reported; the run's time still enters the median.
                if (p->GetEFaturaListAll().size() != 60)
                    std::printf("list parse gave the wrong number of rows\n");
            }
            const double ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("list-parse a month, 60 invoices x 100 lines"), ms, QStringLiteral("< 1500 ms"),
                   ms < 1500, QStringLiteral("%1 MB").arg(b.size() / 1048576.0, 0, 'f', 1));
            // The rows to be stored come from a full parse of the same file, outside any figure,
            // and are kept in ay for the next section.
            auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
            p->LoadAndParseEFaturaXml(yol, cedSelcukEcza, {});
            ay = p->GetEFaturaAll();
        }
        // --- storing the month's 60 invoices --------------------------------------------
        {
            std::vector<double> t;
            for (int i = 0; i < 3; ++i) {
                // Empties the table before each run, outside the clock, so that no run meets the
                // rows of the one before. The last run's 60 rows remain in place for the import
                // section.
                kalmora::test::run(db, QStringLiteral("DELETE FROM EFATURA"));
                TEFaturaService s;
                t.push_back(olc([&] {
                    for (const TEFaturaDto &r : std::as_const(ay))
                        s.AddUpdateEFatura(cedSelcukEcza, r);
                }));
            }
            const double ms = kalmora::bench::MedianOf(t);
            kalmora::bench::ReportFigure(QStringLiteral("store 60 invoices"), ms, QStringLiteral("< 1000 ms"), ms < 1000);
        }
        // --- the import of one 500-line / 5,000-pack invoice ---------------------------------
        {
            std::vector<double> t;
            int komut = 0;
            QMap<QString, int> turler;
            // Counts from 1: the checks for the first run (i == 1) and the last (i == 7) further
            // down depend on these bounds and must change with them.
            for (int i = 1; i <= 7; ++i) {
                const QString no = QStringLiteral("BUYUK-%1").arg(i);
                // Each run has its own invoice number and its own 500 products, positions 2,000 to
                // 2,499 in run 1 and 14,000 to 14,499 in run 7, so no run meets an invoice or
                // products that an earlier one imported.
                const QString yol = dosya(dir, no + QStringLiteral(".xml"), belge(fatura(no, 2000 * i, 500, 5000)));
                auto p = TEFaturaParserFactory::Get(cedSelcukEcza);
                p->LoadAndParseEFaturaXml(yol, cedSelcukEcza, {});
                TEFaturaService s;
                s.AddUpdateEFatura(cedSelcukEcza, p->GetEFaturaAll().at(0));
                QList<TEFaturaDto> satir;
                // Takes the invoice back from the stored rows instead of using the parser's
                // result. The filter is needed because the table also holds the month's invoices
                // and those of earlier runs.
                for (const TEFaturaDto &r : s.GetFaturaListAsCursor(cedSelcukEcza))
                    if (r.FaturaNo == no)
                        satir << r;
                TEFaturaAktarim a;
                a.ItsBildir = false;
                a.UtsBildir = false;
                // The first run's time between the import's steps ("satir" summed).
                QMap<QString, double> adimlar;
                QElapsedTimer adimSaati;
                adimSaati.start();
                // The import calls this with the service it is going to use. The lambdas refer to
                // locals of this run, which are declared in the same loop body and so outlive the
                // call to Aktar.
                a.FaturaServisiHazir = [&](TFaturaService &fs) {
                    fs.SetProgramParametreleri(program);
                    fs.SetEczaneParametreleri(eczane);
                    if (i == 1)
                        fs.AdimKancasi = [&](const QString &aAdim) {
                            // Adds the time since the previous step's call, or since the import's
                            // start, to the step now reported. Calls at 40 ms and 100 ms give 40
                            // and 60; a name that comes again is summed.
                            adimlar[aAdim] += adimSaati.nsecsElapsed() / 1e6;
                            adimSaati.restart();
                        };
                };
                // The user answers the first price question with "Tümüne Evet".
                kalmora::test::TRecordedInteraction kullanici;
                kullanici.Record->Answers = {mrYesToAll};
                TEFaturaAktarimSonucu sonuc;
                // Every statement the import sends, on whichever connection.
                std::atomic<int> sayac{0};
                const bool ilk = i == 1;
                // The statements by kind of the last run: the depot's card and
                // branch were made by the first.
                const bool son = i == 7;
                QMutex kilit;
                const int kanca = kalmora::orm::Connection::AddProgramStatementHook(
                    [&](const QString &sql, const QVariantList &) {
                        ++sayac;
                        if (son) {
                            const QString s = sql.simplified();
                            // Groups the statements: a SELECT is keyed by up to 100 characters
                            // from its FROM on, so queries that differ only in their columns count
                            // together, and others by their first 80. simplified() has turned line
                            // breaks into single spaces, so the search also finds a FROM on a new
                            // line.
                            const qsizetype from = s.indexOf(QStringLiteral(" FROM "));
                            const QMutexLocker l(&kilit);
                            ++turler[from > 0 && s.startsWith(QStringLiteral("SELECT")) ? s.mid(from, 100) : s.left(80)];
                        }
                    });
                t.push_back(olc([&] {
                    // Restarted inside the timed job, so the first step does not include the
                    // preparation since the clock was created.
                    adimSaati.restart();
                    sonuc = a.Aktar(cedSelcukEcza, satir);
                }));
                // The hook refers to locals of this run, so it has to be removed before they go
                // out of scope. It also keeps the next run's parsing and storing out of the count.
                kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
                komut = sayac;
                // QMap lists its keys in sorted order, so the steps appear by name and not in the
                // order they ran.
                if (ilk)
                    for (auto it = adimlar.cbegin(); it != adimlar.cend(); ++it)
                        std::printf("      up to step %-10s %8.0f ms\n", qPrintable(it.key()), it.value());
                if (son)
                    for (auto it = turler.cbegin(); it != turler.cend(); ++it)
                        std::printf("      %5d  %s\n", it.value(), qPrintable(it.key()));
                // A failed import is reported with its errors, but its time stays among the runs,
                // so the figure holds only when this line is not printed.
                if (sonuc.Aktarilan != 1)
                    std::printf("import failed: %s\n", qPrintable(sonuc.Hatalar.join(QStringLiteral("; "))));
            }
            kalmora::bench::ReportRuns(QStringLiteral("import one invoice, 500 lines / 5,000 packs, posted"), t,
                                       QStringLiteral("< 5000 ms"), 5000,
                                       QStringLiteral("%1 statements (goal <= 20)").arg(komut));
        }
    } catch (const std::exception &e) {
        std::printf("bench failed: %s\n", e.what());
        TDBConnection::FreeInstance();
        return 1;
    }
    // Both ways out release the shared connection here, while the QCoreApplication still exists.
    TDBConnection::FreeInstance();
    return 0;
}
