// The product list's keystroke in the running program (the real program
// block, main window and menu; the list opened by "Ürün Tanımları") on the
// generated pharmacy's 50,000 products with their prices
// (PharmacyDataGenerator), given equivalence codes, active substances,
// indications, purchases, owed drugs and packs on hand. Next to the goals:
//   a key typed into the search box until the grid has painted the new rows:
//   the typing pause + < 50 ms, for the first, second and third letter of a
//   name and for a scanned barcode (its last digit);
//   the same key until the focused product's panel has painted;
//   a row changed in the grid (Down) until the panel has painted: < 50 ms.
// "Painted" is the first paint event of the grid's viewport (the panel)
// after the list has loaded (the panel has been filled). Keys are QTest key
// events; each run begins from the text before the key, loaded and shown,
// with the user's focus on the second row so that the key focuses another
// product. One warm-up run, then seven; the median and the slowest are
// printed, never asserted, with the statements each step sent.
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/stoksec_bench [--runs n] [--scale f] (about a
// minute at full scale); with STOKSEC_BENCH_EXPLAIN=1 it also prints the plan
// of the list's first page and times the panel's read on its own.

#include "bench/BenchMain.h"
#include "app/KalmoraProgram.h"
#include "bench/PharmacyDataGenerator.h"
#include "bench/ProgramBaslat.h"
#include "bench/ProgramDatabase.h"
#include "data/AppManager.h"
#include "db/connection/DBConnection.h"
#include "main/GirisIsleri.h"
#include "main/forms/FGiris.h"
#include "main/forms/FMain.h"
#include "platform/orm/Connection.h"
#include "select/FStokSec.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokPaneli.h"
#include "stock/StokSecimListesiService.h"
#include "tests/harness/TestCluster.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

int kRuns = 7; // --runs n
constexpr double kGoalMs = 50;

void run(QSqlDatabase &aDb, const QString &aSql)
{
    QSqlQuery q(aDb);
    if (!q.exec(aSql)) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        std::exit(1);
    }
}

QString scalar(QSqlDatabase &aDb, const QString &aSql)
{
    QSqlQuery q(aDb);
    if (!q.exec(aSql) || !q.next())
        return {};
    return q.value(0).toString();
}

// What the panel shows beyond the generated cards and prices: equivalence
// groups of about ten products (one product in five without a code), one to
// three active substances and one indication a product, eight movement lines
// a product (purchases and owed drugs over two years) and two packs on hand.
// Written past the triggers, the stock summary rebuilt afterwards.
void addPanelData(QSqlDatabase &aDb)
{
    run(aDb, QStringLiteral("UPDATE STOK SET MUADIL_KODU = CASE WHEN ID % 5 = 0 THEN '' "
                            "ELSE 'E' || lpad((ID % greatest(1, (SELECT count(*) FROM STOK) / 10))::text, 5, '0') END"));
    run(aDb, QStringLiteral("INSERT INTO GRUP (GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) "
                            "SELECT 'S_ETKENM', 'ETK' || g, (ARRAY['PARASETAMOL', 'İBUPROFEN', 'AMOKSİSİLİN', "
                            "'KLAVULANİK ASİT', 'DEKSKETOPROFEN', 'ÇİNKO', 'ŞAP'])[1 + g % 7] || ' ' || g, 1 "
                            "FROM generate_series(1, 400) g"));
    run(aDb, QStringLiteral("INSERT INTO GRUP (GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) "
                            "SELECT 'S_ENDIKASYON', 'END' || g, 'ENDİKASYON ' || g, 1 FROM generate_series(1, 200) g"));
    run(aDb, QStringLiteral(
                 "INSERT INTO STOK_ETKEN (ROW_VERSION, STOK_ID, STOK_ETKEN_MADDE_ID) "
                 "SELECT 1, s.ID, (SELECT min(ID) FROM GRUP WHERE GRUP_TYPE = 'S_ETKENM') + (s.ID * 7 + k) % 400 "
                 "FROM STOK s CROSS JOIN LATERAL generate_series(0, s.ID % 3) k"));
    run(aDb, QStringLiteral(
                 "INSERT INTO STOK_ENDIKASYON (ROW_VERSION, STOK_ID, STOK_ENDIKASYON_MADDE_ID) "
                 "SELECT 1, s.ID, (SELECT min(ID) FROM GRUP WHERE GRUP_TYPE = 'S_ENDIKASYON') + s.ID % 200 FROM STOK s"));
    run(aDb, QStringLiteral("SET session_replication_role = replica"));
    run(aDb, QStringLiteral(
                 "WITH f AS (INSERT INTO STOK_FIS (ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, FIS_TIPI, NO, TARIH, "
                 "ACIKLAMA, OKC_STATE) "
                 "SELECT 1, 1, t, CASE WHEN g % 5 = 0 THEN 9 ELSE 1 END, 'BN' || lpad(g::text, 8, '0'), t, '', 0 "
                 "FROM generate_series(1, 2000) g, LATERAL (SELECT date_trunc('day', localtimestamp) "
                 "- (g % 730) * interval '1 day' + interval '10 hours' AS t) d RETURNING ID, FIS_TIPI, TARIH), "
                 "n AS (SELECT row_number() OVER (ORDER BY ID) AS k, f.* FROM f) "
                 "INSERT INTO STOK_HAREKET (ROW_VERSION, CREATOR_USER_ID, CREATION_TIME, FIS_TIPI, HAREKET_TIPI, "
                 "ISLEM_TARIHI, STOK_ID, STOK_FIS_ID, MIKTAR, MAL_FAZLASI, FIYAT, BRUT_FIYAT, KURUM_FIYAT, KDV_ORANI, "
                 "TUTAR, GIREN, CIKAN, FARK, RAPORLU_ILAC, ILAC_BITIM_TARIHI, FIYAT_FARKI, GECICI, ACIKLAMA) "
                 "SELECT 1, 1, n.TARIH, n.FIS_TIPI, CASE WHEN n.FIS_TIPI = 1 THEN 1 ELSE 2 END, n.TARIH, s.ID, n.ID, "
                 "m, 0, p, p, 0, s.KDV_ORANI, m * p, CASE WHEN n.FIS_TIPI = 1 THEN m ELSE 0 END, "
                 "CASE WHEN n.FIS_TIPI = 1 THEN 0 ELSE m END, CASE WHEN n.FIS_TIPI = 1 THEN m ELSE -m END, 'F', "
                 "timestamp '1899-12-30', 0, 'F', '' "
                 "FROM STOK s CROSS JOIN generate_series(0, 7) j "
                 "JOIN n ON n.k = 1 + (s.ID * 8 + j * 251) % 2000 "
                 "CROSS JOIN LATERAL (SELECT (1 + (s.ID + j) % 3)::double precision AS m, "
                 "(5 + (s.ID * 13 + j * 7) % 300)::double precision AS p) v"));
    run(aDb, QStringLiteral(
                 "INSERT INTO SERI_MIAD (ROW_VERSION, STOK_ID, BARKOD, SERI_NO, MIAD_TARIHI, PARTI_NO, SON_DURUMU, "
                 "ITSBILDIRIM) "
                 "SELECT 1, s.ID, s.BARKOD_1, upper(substr(md5(s.ID || '-' || k), 1, 12)), "
                 "date_trunc('month', localtimestamp) + ((s.ID * 3 + k * 5) % 36) * interval '1 month', "
                 "'P' || (s.ID % 1000), 1, 'T' FROM STOK s CROSS JOIN generate_series(1, 2) k"));
    run(aDb, QStringLiteral("RESET session_replication_role"));
    run(aDb, QStringLiteral("SELECT dbo.StokBakiyeOzetiniYenile()"));
    // As the generator leaves its tables: vacuumed (the visibility map set) and analysed.
    run(aDb, QStringLiteral("VACUUM ANALYZE"));
}

// Spins the event loop until aReady holds (at most ten seconds).
void waitUntil(const std::function<bool()> &aReady)
{
    QElapsedTimer limit;
    limit.start();
    while (!aReady()) {
        if (limit.elapsed() > 10000) {
            std::fprintf(stderr, "the list did not answer in time\n");
            std::exit(1);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Notes the first paint of the watched widgets once armed.
class TPaintWatch : public QObject {
public:
    explicit TPaintWatch(QElapsedTimer &aClock) : FClock(aClock) {}
    void Watch(QWidget *aWidget) { aWidget->installEventFilter(this); }
    std::function<bool()> Armed;
    double PaintedAt = -1;

protected:
    bool eventFilter(QObject *, QEvent *aEvent) override
    {
        if (aEvent->type() == QEvent::Paint && PaintedAt < 0 && Armed && Armed())
            PaintedAt = FClock.nsecsElapsed() / 1e6;
        return false;
    }

private:
    QElapsedTimer &FClock;
};

struct TFigures {
    std::vector<double> Rows, Panel, RowsStatements, FocusPanel, FocusStatements;
    int Shown = 0;
};

std::atomic<int> gStatements{0};

class TMeasure {
public:
    TMeasure(TFStokSec &aList) : FList(aList), FRows(FClock), FPanel(FClock)
    {
        FRows.Watch(aList.BrowseGrid()->viewport());
        QWidget *panel = aList.PanelRow(QStringLiteral("Fiyat"))->parentWidget();
        FPanel.Watch(panel);
        for (QLabel *label : panel->findChildren<QLabel *>())
            FPanel.Watch(label);
    }

    // The list at aText, loaded, painted, the second row focused.
    void Prepare(const QString &aText)
    {
        const int before = FList.LoadCount();
        FList.edtSearchText()->setText(aText);
        if (FList.LoadTimer()->isActive())
            waitUntil([&] { return FList.LoadCount() != before && !FList.LoadTimer()->isActive(); });
        if (FList.BrowseGridModel()->rowCount() > 1)
            QTest::keyClick(FList.BrowseGrid(), Qt::Key_Down);
        QCoreApplication::processEvents();
    }

    // The keys typed at the end of aBefore until rows and panel have painted.
    void Keystroke(const QString &aBefore, const QString &aKeys, TFigures &aFigures, bool aKeep)
    {
        Prepare(aBefore);
        FList.edtSearchText()->setFocus();
        FList.edtSearchText()->setCursorPosition(FList.edtSearchText()->text().size());
        QTest::keyClicks(FList.edtSearchText(), aKeys.chopped(1));
        const int before = FList.LoadCount();
        FRows.PaintedAt = FPanel.PaintedAt = -1;
        FRows.Armed = FPanel.Armed = [this, before] { return FList.LoadCount() != before; };
        const int statements = gStatements;
        FClock.start();
        QTest::keyClicks(FList.edtSearchText(), aKeys.right(1));
        waitUntil([&] { return FRows.PaintedAt >= 0 && FPanel.PaintedAt >= 0; });
        FRows.Armed = FPanel.Armed = nullptr;
        if (!aKeep)
            return;
        const int pause = FList.LoadTimer()->interval();
        aFigures.Rows.push_back(FRows.PaintedAt - pause);
        aFigures.Panel.push_back(FPanel.PaintedAt - pause);
        aFigures.RowsStatements.push_back(gStatements - statements);
        aFigures.Shown = FList.BrowseGridModel()->rowCount();
    }

    // Down in the grid until the panel of the next product has painted.
    void Focus(TFigures &aFigures, bool aKeep)
    {
        FList.BrowseGrid()->setFocus();
        QCoreApplication::processEvents();
        const int row = FList.BrowseGrid()->currentIndex().row();
        FPanel.PaintedAt = -1;
        FPanel.Armed = [this, row] { return FList.BrowseGrid()->currentIndex().row() != row; };
        const int statements = gStatements;
        FClock.start();
        QTest::keyClick(FList.BrowseGrid(), Qt::Key_Down);
        waitUntil([&] { return FPanel.PaintedAt >= 0; });
        FPanel.Armed = nullptr;
        if (!aKeep)
            return;
        aFigures.FocusPanel.push_back(FPanel.PaintedAt);
        aFigures.FocusStatements.push_back(gStatements - statements);
    }

private:
    TFStokSec &FList;
    QElapsedTimer FClock;
    TPaintWatch FRows, FPanel;
};

} // namespace

static int benchMain(int argc, char **argv)
{
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    const double scale = kalmora::bench::OptionValue(argc, argv, "--scale", 1.0);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    if (!kalmora::bench::UseTemporaryDeployment(dir.path()))
        return 1;
    TKalmoraProgram::PrepareProcess();
    QApplication app(argc, argv);

    kalmora::bench::PharmacyVolume volume = kalmora::bench::PharmacyVolume().scaled(scale);
    volume.productsOnly = true;
    kalmora::bench::CreateProgramDatabase(dir, QStringLiteral("stoksec_bench"), &volume);
    {
        QSqlDatabase db = kalmora::test::connect(
            QStringLiteral("stoksec_bench_%1").arg(QCoreApplication::applicationPid()), QStringLiteral("panel data"));
        addPanelData(db);
    }
    TAppManager::GetInstance().SetIsRunningFromLocalDrive(true);
    kalmora::bench::TProgramSurucusu surucu;
    TKalmoraProgram program;
    TFMain *main = surucu.Baslat(program);
    if (!main)
        return 1;

    // The list as the pharmacist opens it.
    main->MenuItem(QStringLiteral("miUrunTanimlari"))->trigger();
    TFStokSec *list = nullptr;
    waitUntil([&] {
        QMdiSubWindow *sub = main->MdiArea()->activeSubWindow();
        list = sub ? qobject_cast<TFStokSec *>(sub->widget()) : nullptr;
        return list && list->isVisible() && list->BrowseGridModel()->rowCount() > 0;
    });
    const int hook = kalmora::orm::Connection::AddProgramStatementHook(
        [](const QString &, const QVariantList &) { ++gStatements; });

    QSqlDatabase db = kalmora::test::connect(
        QStringLiteral("stoksec_bench_%1").arg(QCoreApplication::applicationPid()), QStringLiteral("texts"));
    const QString name =
        scalar(db, QStringLiteral("SELECT URUN_ADI FROM STOK WHERE DURUM = 'T' ORDER BY ID OFFSET %1 LIMIT 1")
                       .arg(int(volume.products * 0.0247)));
    const QString barcode =
        scalar(db, QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE DURUM = 'T' ORDER BY ID OFFSET %1 LIMIT 1")
                       .arg(int(volume.products * 0.0777)));
    std::printf("\nThe product list in the running program: %s products, search \"%s\" (minimum %d letters, "
                "pause %d ms), %s\n",
                qPrintable(scalar(db, QStringLiteral("SELECT count(*) FROM STOK"))), qPrintable(name.left(3)),
                list->MinSearchCharsCount(), list->LoadTimer()->interval(),
                qPrintable(list->cbxSearchType()->currentText()));

    TMeasure measure(*list);
    struct TCase {
        const char *Name;
        QString Before, Keys;
    };
    const QList<TCase> cases = {{"1st letter of a name", QString(), name.left(1)},
                                {"2nd letter", name.left(1), name.mid(1, 1)},
                                {"3rd letter", name.left(2), name.mid(2, 1)},
                                {"a barcode (13 digits, the last)", QString(), barcode}};
    for (const TCase &c : cases) {
        TFigures f;
        for (int r = 0; r <= kRuns; ++r)
            measure.Keystroke(c.Before, c.Keys, f, r > 0);
        // A row changed by the user, where there is another row to go to.
        for (int r = 0; r <= kRuns && list->BrowseGridModel()->rowCount() > r + 1; ++r)
            measure.Focus(f, r > 0);
        const QString text = QLatin1Char('"') + c.Before + c.Keys + QLatin1Char('"');
        if (qEnvironmentVariableIsSet("STOKSEC_BENCH_EXPLAIN")) {
            // The plan of the list's first page, the bench's own values written in.
            TStokSecimListesiFiltresi filtre;
            filtre.SearchText = c.Before + c.Keys;
            filtre.SearchType = list->cbxSearchType()->currentIndex() + 1;
            filtre.Durum = QStringLiteral("T");
            const TStokSecimListesiSorgusu sorgu = TGetStokSecimListesiService::GetStokSecimListesiSorgusu(filtre);
            QString sql = sorgu.Sql;
            for (const QVariant &p : sorgu.Params)
                sql.replace(sql.indexOf(QLatin1Char('?')), 1, QLatin1Char('\'') + p.toString() + QLatin1Char('\''));
            QSqlQuery e(db);
            if (!e.exec(QStringLiteral("EXPLAIN (ANALYZE, BUFFERS) SELECT * FROM (%1) kalmora_q LIMIT %2")
                            .arg(sql)
                            .arg(list->BrowseGridModel()->GridModeBufferCount() + 1)))
                std::printf("%s\n", qPrintable(e.lastError().text()));
            while (e.next())
                std::printf("    %s\n", qPrintable(e.value(0).toString()));
            // The panel's read of the focused product, alone, on a manager of its own.
            kalmora::orm::Connection connection(db);
            kalmora::orm::ObjectManager manager(connection);
            const int id = list->BrowseGridModel()->FieldValue(0, QStringLiteral("ID")).toInt();
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                const TStokPaneli p = TStokPaneli::Oku(manager, id, QDateTime::currentDateTime());
                std::printf("    panel read of product %d: %.1f ms, %zu equivalents\n", id, t.nsecsElapsed() / 1e6,
                            p.Muadiller.size());
                if (i == 2 && !p.Muadiller.empty()) {
                    QStringList ids;
                    for (const auto &m : p.Muadiller)
                        ids << QString::number(m->StokId);
                    for (const QString &sorgu : {MuadilEnKarliStokSorgusu(), MuadilEnFazlaBakiyeliStokSorgusu()}) {
                        QString sql = sorgu;
                        sql.replace(QStringLiteral("$1::integer[]"), QStringLiteral("'{%1}'::integer[]").arg(ids.join(QLatin1Char(','))));
                        sql.replace(QStringLiteral("$2::timestamp"), QStringLiteral("localtimestamp"));
                        QSqlQuery x(db);
                        if (!x.exec(QStringLiteral("EXPLAIN ANALYZE ") + sql))
                            std::printf("%s\n", qPrintable(x.lastError().text()));
                        while (x.next())
                            std::printf("      %s\n", qPrintable(x.value(0).toString()));
                    }
                }
            }
        }
        std::printf("\n  %s: %s, %d rows shown\n", c.Name, qPrintable(text), f.Shown);
        kalmora::bench::ReportRuns(QStringLiteral("key to rows painted: the pause +"), f.Rows,
                                   QStringLiteral("pause + < %1 ms").arg(kGoalMs), kGoalMs,
                                   QStringLiteral("%1 statements").arg(kalmora::bench::MedianOf(f.RowsStatements)));
        kalmora::bench::ReportRuns(QStringLiteral("key to the panel painted: the pause +"), f.Panel,
                                   QStringLiteral("pause + < %1 ms").arg(kGoalMs), kGoalMs);
        if (!f.FocusPanel.empty())
            kalmora::bench::ReportRuns(QStringLiteral("Down in the grid to the panel painted"), f.FocusPanel,
                                       QStringLiteral("< %1 ms").arg(kGoalMs), kGoalMs,
                                       QStringLiteral("%1 statements").arg(kalmora::bench::MedianOf(f.FocusStatements)));
    }
    kalmora::orm::Connection::RemoveProgramStatementHook(hook);

    std::fflush(stdout);
    main->MdiArea()->closeAllSubWindows();
    surucu.Kapat(main);
    TDBConnection::FreeInstance();
    TAppManager::FreeInstance();
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
