// The search edit and the lookup combo box on the generated pharmacy (see
// PharmacyDataGenerator: 50,000 products, 30,000 patients) and 14,000
// diagnosis codes, next to the goals:
//   a search edit answers within 50 ms of the third character typed;
//   a lookup combo box of 14,000 diagnosis codes fills on drop-down within 200 ms;
//   the patient list (THastaService::GetBrowseListAsCursor) finds patients by a
//   part of a name within 50 ms.
// Each figure stands beside a hand-written query that gives the same answer
// (the same rows in the same order, checked) on the same data; the two run
// interleaved, seven times each, and the median is printed. The search edit
// shows the first page of the found records at the keystroke and reads the
// rest as the list is scrolled: "provider" is the provider's first page
// alone, beside the hand-written query's first page (LIMIT); "typed" is the
// whole third keystroke in a shown search edit: the search, the list filled
// and dropped down. "whole" is the provider's whole answer beside the whole
// hand-written query (goal: at most twice its time), and "all" checks that
// the list, scrolled through to its end, shows exactly the hand-written
// query's whole answer.
// Figures are printed, never asserted.
//
// Runs headless (offscreen) on a private PostgreSQL cluster of the test
// harness: build-*/bench/ui_search_bench (about half a minute).

#include "bench/BenchMain.h"
#include "bench/PharmacyDataGenerator.h"
#include "prescription/HastaService.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "stock/StokService.h"
#include "tests/db/ObjectsDatabase.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxLookupComboBox.h"
#include "ui/Norvik_cxSearchButtonEdit.h"
#include "ui/QueryRegistry.h"
#include "ui/providers/SearchButtonProviders.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSqlQuery>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

int kRuns = 7; // --runs n

const char *const kStokSql =
    "SELECT ID, URUN_ADI FROM STOK WHERE upper(URUN_ADI) LIKE upper(?) ORDER BY URUN_ADI, ID";
const char *const kHastaSql =
    "SELECT h.CARI_ID, h.ADI, h.SOYADI, h.TC_KIMLIK_NO FROM HASTA h JOIN CARIBASE c ON c.ID = h.CARI_ID "
    "WHERE upper(coalesce(h.ADI, '') || ' ' || coalesce(h.SOYADI, '')) LIKE upper(?) AND c.DURUM = 'T' "
    "ORDER BY h.ADI, h.SOYADI, h.CARI_ID";
const char *const kTaniSql =
    "SELECT ID AS \"Id\", KOD || ' ' || ACIKLAMA AS \"DisplayText\" FROM GRUP WHERE GRUP_TYPE = :tip ORDER BY KOD";

QString contains(const QString &aText)
{
    return QLatin1Char('%') + aText + QLatin1Char('%');
}

// The ids a hand-written query gives, first column, in its order.
QList<int> handWritten(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParams,
                       QStringList *aTexts = nullptr)
{
    QSqlQuery q = kalmora::bench::RunQuery(aDb, aSql, aParams);
    QList<int> ids;
    QStringList texts;   // read like the provider reads its columns
    while (q.next()) {
        ids << q.value(0).toInt();
        texts << q.value(1).toString();
    }
    if (aTexts)
        *aTexts = texts;
    return ids;
}

QList<int> idsOf(const TSearchButtonEditItems &aItems)
{
    QList<int> ids;
    for (const auto &item : aItems)
        ids << item.itemId;
    return ids;
}

void type(QWidget *aTarget, const QString &aText)
{
    for (const QChar c : aText) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(aTarget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(aTarget, &release);
    }
}

struct TSearchFigures {
    QString Text;
    int Rows = 0;
    bool Same = false, All = false;
    double Provider = 0, Typed = 0, Hand = 0, Whole = 0, HandWhole = 0, WholeSlowest = 0;
};

// The provider's whole answer read page by page, as the list reads it.
TSearchButtonEditItems pagedThrough(ISearchButtonEditProviderInterface &aProvider, const QString &aText)
{
    TSearchButtonEditItems all;
    TSearchButtonEditPage page = aProvider.SearchEntityPage(aText, nullptr, TNorvik_cxSearchButtonEdit::kPageSize);
    all << page.items;
    while (page.more && !all.isEmpty()) {
        const TSearchButtonEditItem last = all.last();
        page = aProvider.SearchEntityPage(aText, &last, TNorvik_cxSearchButtonEdit::kPageSize);
        all << page.items;
    }
    return all;
}

// One search text over one provider, interleaved with its hand-written query.
TSearchFigures measureSearch(QSqlDatabase &aDb, ISearchButtonEditProviderInterface &aProvider,
                             const std::shared_ptr<ISearchButtonEditProviderInterface> &aShared,
                             const QString &aSql, const QString &aText)
{
    QWidget window;
    auto *edit = new TNorvik_cxSearchButtonEdit(&window);
    (new QVBoxLayout(&window))->addWidget(edit);
    window.resize(500, 80);
    window.show();
    edit->setFocus();
    edit->SetProvider(aShared);
    QCoreApplication::processEvents();

    TSearchFigures f;
    f.Text = aText;
    std::vector<double> provider, typed, hand, whole, handWhole;
    QElapsedTimer t;
    f.Same = f.All = true;
    QStringList texts;
    for (int run = 0; run < kRuns; ++run) {
        t.start();
        const TSearchButtonEditItems items = aProvider.SearchEntity(aText);
        whole.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        const QList<int> ids = handWritten(aDb, aSql, {contains(aText)}, &texts);
        handWhole.push_back(t.nsecsElapsed() / 1e6);
        f.Same = f.Same && ids == idsOf(items);
        f.Rows = int(ids.size());

        // The first page against the hand-written query's first page; a
        // provider that answers whole at once against the whole query.
        t.start();
        const TSearchButtonEditPage page =
            aProvider.SearchEntityPage(aText, nullptr, TNorvik_cxSearchButtonEdit::kPageSize);
        provider.push_back(t.nsecsElapsed() / 1e6);
        const QString firstPageSql =
            page.more ? aSql + QStringLiteral(" LIMIT %1").arg(TNorvik_cxSearchButtonEdit::kPageSize) : aSql;
        t.start();
        const QList<int> firstIds = handWritten(aDb, firstPageSql, {contains(aText)});
        hand.push_back(t.nsecsElapsed() / 1e6);
        f.Same = f.Same && firstIds == idsOf(page.items);
        if (run == 0)
            f.All = idsOf(pagedThrough(aProvider, aText)) == ids;

        edit->hidePopup();
        edit->lineEdit()->clear();
        type(edit, aText.left(2));
        QCoreApplication::processEvents();
        t.start();
        type(edit, aText.mid(2, 1));
        QCoreApplication::processEvents();
        typed.push_back(t.nsecsElapsed() / 1e6);
        if (edit->IsListDroppedDown() != (f.Rows > 0) || edit->ItemTexts().size() != page.items.size())
            f.Same = false;
        if (run == 0) {
            // The list scrolled down to its end shows the whole answer.
            QAbstractItemView *list = edit->ListView();
            for (int guard = 0; edit->CanFetchMore() && guard < 1000; ++guard) {
                list->scrollToBottom();
                QCoreApplication::processEvents();
            }
            QStringList wholeTexts;
            for (const auto &item : items)
                wholeTexts << item.itemText;
            f.All = f.All && edit->ItemTexts() == wholeTexts && list->model()->rowCount() == f.Rows;
        }
    }
    f.Provider = kalmora::bench::MedianOf(provider);
    f.Typed = kalmora::bench::MedianOf(typed);
    f.Hand = kalmora::bench::MedianOf(hand);
    f.Whole = kalmora::bench::MedianOf(whole);
    f.WholeSlowest = *std::max_element(whole.begin(), whole.end());
    f.HandWhole = kalmora::bench::MedianOf(handWhole);
    return f;
}

void printSearch(const char *aWhat, const TSearchFigures &f)
{
    std::printf("  %-10s %-6s %6d %6s %8.1f ms %8.1f ms %8.1f ms %6d ms %8.1f ms %8.1f ms %8.1f ms %5.2fx %-6s %5s\n", aWhat,
                qPrintable(QLatin1Char('"') + f.Text + QLatin1Char('"')), f.Rows, f.Same ? "yes" : "NO", f.Provider,
                f.Typed, f.Hand, 50, f.Whole, f.WholeSlowest, f.HandWhole, f.HandWhole > 0 ? f.Whole / f.HandWhole : 0.0,
                f.Whole <= 2 * f.HandWhole ? "met" : "MISSED", f.All ? "yes" : "NO");
}

// The patient list's statement written plainly: the same rows and columns,
// the rule alone, without the conditions through which the name indexes answer.
QString hastaListesiSql(bool aIkiKelime)
{
    return QStringLiteral(
               "SELECT h.CARI_ID, h.ADI, h.SOYADI, h.UNVANI, h.TC_KIMLIK_NO, h.DOGUM_TARIHI, h.NOTLAR, k.CARI_ID, k.ADI, "
               "(SELECT coalesce(SUM(CH.FARK), 0) FROM CKBHAREKET CH WHERE CH.CARI_ID = h.CARI_ID), "
               "(SELECT coalesce(SUM(f.TOPLAM), 0) FROM STOK_FIS f WHERE f.CARI_ID = h.CARI_ID AND f.FIS_TIPI = 9) "
               "FROM HASTA h JOIN CARIBASE cb ON cb.ID = h.CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = h.KURUM_CARI_ID "
               "WHERE %1 ORDER BY h.ADI, h.SOYADI, h.CARI_ID")
        .arg(aIkiKelime ? QStringLiteral("upper(h.ADI) LIKE upper(?) AND upper(h.SOYADI) LIKE upper(?)")
                        : QStringLiteral("(upper(h.ADI) LIKE upper(?) OR upper(h.SOYADI) LIKE upper(?) "
                                         "OR h.TC_KIMLIK_NO LIKE ?)"));
}

// Every row read whole, as the service reads its list.
QList<int> allColumns(QSqlDatabase &aDb, const QString &aSql, const QVariantList &aParams)
{
    QSqlQuery q = kalmora::bench::RunQuery(aDb, aSql, aParams);
    QList<int> ids;
    QVariantList values;
    while (q.next()) {
        ids << q.value(0).toInt();
        for (int i = 0; i < 11; ++i)
            values << q.value(i);
    }
    return ids;
}

void measurePatientList(QSqlDatabase &aDb, THastaService &aService, const QString &aText)
{
    const QStringList words = aText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QVariantList params;
    if (words.size() > 1)
        params << contains(words.first()) << contains(words.last());
    else
        params << contains(aText) << contains(aText) << contains(aText);
    const QString sql = hastaListesiSql(words.size() > 1);
    std::vector<double> service, hand;
    int rows = 0;
    bool same = true;
    QElapsedTimer t;
    for (int run = 0; run < kRuns; ++run) {
        t.start();
        const auto list = aService.GetBrowseListAsCursor(nullptr, aText, false, false, {}, escNone, estNone, false, false);
        service.push_back(t.nsecsElapsed() / 1e6);
        t.start();
        const QList<int> ids = allColumns(aDb, sql, params);
        hand.push_back(t.nsecsElapsed() / 1e6);
        QList<int> listIds;
        for (const auto &r : list)
            listIds << r.Value(0).toInt();
        same = same && listIds == ids;
        rows = int(ids.size());
    }
    std::printf("  %-14s %6d %8s %8.1f ms %8.1f ms %6d ms\n", qPrintable(QLatin1Char('"') + aText + QLatin1Char('"')),
                rows, same ? "yes" : "NO", kalmora::bench::MedianOf(service), kalmora::bench::MedianOf(hand), 50);
}

void generateDiagnoses(QSqlDatabase &aDb, int aCount)
{
    QSqlQuery q(aDb);
    q.prepare(QStringLiteral(
        "INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) "
        "SELECT 1000000 + g, 'TANI', chr(65 + g % 26) || lpad(((g / 26) % 100)::text, 2, '0') || '.' || (g / 2600), "
        "(ARRAY['AKUT', 'KRONİK', 'TANIMLANMAMIŞ', 'DİĞER', 'ÇOCUKLUK ÇAĞI'])[1 + g % 5] || ' ' || "
        "(ARRAY['BRONŞİT', 'GASTRİT', 'ÜRTİKER', 'ŞEKER HASTALIĞI', 'İSHAL', 'ASTIM', 'HİPERTANSİYON'])[1 + g % 7] || ' ' || g, 1 "
        "FROM generate_series(1, ?) g"));
    q.addBindValue(aCount);
    if (!q.exec())
        throw std::runtime_error(q.lastError().text().toStdString());
    QSqlQuery(QStringLiteral("ANALYZE GRUP"), aDb);
}

} // namespace

static int benchMain(int argc, char **argv)
{
    if (const int n = int(kalmora::bench::OptionValue(argc, argv, "--runs", 0)); n > 0)
        kRuns = n;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QSqlDatabase db = kalmora::test::objectsDatabase();
    kalmora::bench::PharmacyVolume volume;
    volume.productsOnly = true;
    volume.withParties = true;
    const int diagnoses = 14000;
    std::printf("Generating %d products, %d patients and %d diagnosis codes …\n", volume.products, volume.patients,
                diagnoses);
    kalmora::bench::GeneratePharmacyData(db, volume, kalmora::bench::PrintedProgress());
    generateDiagnoses(db, diagnoses);

    kalmora::orm::Connection connection(db);
    kalmora::orm::ObjectManager manager(connection);
    TStokService stoklar(manager);
    THastaService hastalar(manager);
    auto stok = std::make_shared<TStokSearchButtonProvider>(stoklar);
    auto hasta = std::make_shared<THastaSearchButtonProvider>(hastalar);

    std::printf("\nSearch edit: the third character typed (median of %d)\n", kRuns);
    std::printf("  %-10s %-6s %6s %6s %11s %11s %11s %9s %11s %11s %11s %6s %-6s %5s\n", "", "text", "rows", "same",
                "provider", "typed", "hand query", "goal", "whole", "slowest", "hand whole", "ratio", "<= 2x", "all");
    for (const char *text : {"PAR", "MOK", "ŞUR", "100", "ADE", "XQZ"})
        printSearch("products", measureSearch(db, *stok, stok, QString::fromUtf8(kStokSql), QString::fromUtf8(text)));
    for (const char *text : {"ALİ", "YIL", "ÖZT", "HAT"})
        printSearch("patients", measureSearch(db, *hasta, hasta, QString::fromUtf8(kHastaSql), QString::fromUtf8(text)));

    std::printf("\nPatient list: a part of a name (median of %d)\n", kRuns);
    std::printf("  %-14s %6s %8s %11s %11s %9s\n", "text", "rows", "same", "service", "hand query", "goal");
    // A part of one patient's identity number finds it among the names.
    const QString tc = kalmora::test::scalar(db, QStringLiteral("SELECT TC_KIMLIK_NO FROM HASTA ORDER BY CARI_ID "
                                                                "OFFSET 15000 LIMIT 1")).toString();
    for (const QString &text : {QStringLiteral("ÖZT"), QStringLiteral("ŞİMŞ"), QStringLiteral("ÇAĞRI ÖZK"),
                                QStringLiteral("MUSTAFA KOÇ"), tc.mid(3, 7), QStringLiteral("XQZ")})
        measurePatientList(db, hastalar, text);

    // The lookup combo box: the rows are read when the list first drops down.
    TQueryRegistry::Instance().Register({QStringLiteral("bench.TaniListesi"), QString::fromUtf8(kTaniSql),
                                         QStringLiteral("ID"), QStringLiteral("Tanılar")});
    std::vector<double> fill, hand;
    int rows = 0;
    bool same = true;
    for (int run = 0; run < kRuns; ++run) {
        QWidget window;
        auto *combo = new TNorvik_cxLookupComboBox(&window);
        (new QVBoxLayout(&window))->addWidget(combo);
        window.resize(500, 80);
        window.show();
        QCoreApplication::processEvents();
        TLookupComboBoxDataProvider provider;
        provider.BindQuery(db, QStringLiteral("bench.TaniListesi"), {{QStringLiteral("tip"), QStringLiteral("TANI")}});
        combo->SetListSource(&provider, QStringLiteral("Id"), QStringLiteral("DisplayText"));
        QElapsedTimer t;
        t.start();
        combo->showPopup();
        QCoreApplication::processEvents();
        fill.push_back(t.nsecsElapsed() / 1e6);
        rows = combo->count();
        QList<int> comboIds;
        for (int r = 0; r < rows; ++r)
            comboIds << provider.DataSet()->FieldValue(r, QStringLiteral("Id")).toInt();
        if (!combo->view()->isVisible())
            same = false;
        combo->hidePopup();

        t.start();
        QString sql = QString::fromUtf8(kTaniSql);
        sql.replace(QStringLiteral(":tip"), QStringLiteral("?"));
        const QList<int> ids = handWritten(db, sql, {QStringLiteral("TANI")});
        hand.push_back(t.nsecsElapsed() / 1e6);
        same = same && ids == comboIds;
    }
    std::printf("\nLookup combo box of diagnosis codes: filled on the first drop-down (median of %d)\n", kRuns);
    std::printf("  %6s %8s %11s %11s %9s\n", "rows", "same", "drop-down", "hand query", "goal");
    std::printf("  %6d %8s %8.1f ms %8.1f ms %6d ms\n", rows, same ? "yes" : "NO", kalmora::bench::MedianOf(fill), kalmora::bench::MedianOf(hand), 200);
    return 0;
}

int main(int argc, char **argv)
{
    return kalmora::bench::RunReported(argv[0], [&] { return benchMain(argc, argv); });
}
