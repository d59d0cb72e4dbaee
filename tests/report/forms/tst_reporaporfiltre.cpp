// The report screen base through a small example screen (a date range, a
// name filter, its query in a worker): the grid built from the result's
// fields by the column rules, a null first row and an empty result, the
// printout of exactly the rows the grid shows in the order it shows them (a
// filtered, sorted grid of 200,000 rows), the design choice kept per user,
// the default design kept, Excel export of what the grid shows, the keys,
// the date warnings that never block, the focused row published for the
// main window's actions, range boxes that read their lists when opened.

#include "common/ApplicationConsts.h"
#include "common/BStringList.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/RaporTasarimService.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/forms/FRepoRaporFiltre.h"
#include "stock/TabloOkuyucu.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace kalmora::test;
using kalmora::ui::TGridModel;
using kalmora::ui::TSummaryKind;

// The example of a report screen on the base (see report/forms/README.md):
// its filters on the "Genel" page, its captions, and "Rapor Al" running its
// query in a worker.
class TFOrnekRapor : public TFRepoRaporFiltre {
    Q_OBJECT
public:
    // Puts the filters on the page the base provides, which also owns them, and fills the column
    // settings the base reads when it builds the grid. The object names let tests and stored
    // settings find the boxes by name.
    explicit TFOrnekRapor(QWidget *aOwner = nullptr) : TFRepoRaporFiltre(aOwner)
    {
        setWindowTitle(QStringLiteral("Örnek Ürün Raporu"));
        auto *form = new QFormLayout(tsGenel);
        edtBasTar = new TNorvik_cxDateEdit(tsGenel);
        edtBasTar->setObjectName(QStringLiteral("edtBasTar"));
        edtBitTar = new TNorvik_cxDateEdit(tsGenel);
        edtBitTar->setObjectName(QStringLiteral("edtBitTar"));
        edtUrunAdi = new QLineEdit(tsGenel);
        edtUrunAdi->setObjectName(QStringLiteral("edtUrunAdi"));
        form->addRow(QStringLiteral("Başlangıç Tarihi"), edtBasTar);
        form->addRow(QStringLiteral("Bitiş Tarihi"), edtBitTar);
        form->addRow(QStringLiteral("Ürün Adı"), edtUrunAdi);
        // Binding gives the pair its warnings for a start after the end; the next call sets the
        // default range, from one month ago until today.
        TarihAraligiBagla(edtBasTar, edtBitTar);
        VarsayilanTarihAraligi(edtBasTar, edtBitTar);
        // Pairs of field and caption. StokId and Fiyat of the query are left out on purpose: the
        // first is a technical field that stays hidden, the second shows what a missing caption
        // looks like.
        FDataSourceColumnsList = {{QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")},
                                  {QStringLiteral("Barkod"), QStringLiteral("Barkod")},
                                  {QStringLiteral("Miktar"), QStringLiteral("Miktar")},
                                  {QStringLiteral("Tutar"), QStringLiteral("Tutar")},
                                  {QStringLiteral("Tarih"), QStringLiteral("Tarih")}};
        FDataSourceColumnsBolds.insert(QStringLiteral("UrunAdi"), true);
        // A proportion rather than pixels: against the 100 of columns without an entry, the name
        // gets about two and a half times their width.
        FDataSourceColumnsWidths.insert(QStringLiteral("UrunAdi"), 250);
    }

    // Runs the report in a fixed order: the base's part, the query, the grid, and last the counter
    // that tells the tests the run is complete.
    void btnShowReportClick() override
    {
        TFRepoRaporFiltre::btnShowReportClick();
        QString ad = edtUrunAdi->text().trimmed();
        // Makes the typed text literal for ILIKE, whose escape sign is the backslash. The
        // backslash is replaced first; done last, it would double the ones just added. "5%_a"
        // becomes "5\%\_a".
        ad.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
        // "Fiyat" has no caption: it shows as [Fiyat].
        SetDataSourceList(SorguCalistir(
            QStringLiteral("SELECT g AS \"StokId\", 'Ürün ' || lpad(g::text, 6, '0') AS \"UrunAdi\", "
                           "'869' || lpad(g::text, 10, '0') AS \"Barkod\", "
                           "CASE WHEN g = 1 THEN NULL ELSE (g % 7)::double precision END AS \"Miktar\", "
                           "(g % 1000 * 1.25)::double precision AS \"Tutar\", (g % 13)::double precision AS \"Fiyat\", "
                           "?::timestamp + (g % 30) * interval '1 day' AS \"Tarih\" "
                           "FROM generate_series(1, ?) g WHERE ('Ürün ' || lpad(g::text, 6, '0')) ILIKE ?"),
            {QDateTime(edtBasTar->Date(), QTime(0, 0)), SatirSayisi, u'%' + ad + u'%'}));
        // False keeps the columns of an earlier run and changes only the rows.
        LoadDataSourceListToGrid(false);
        // Counted after the grid is filled, so raporAl, which waits for this number, returns to a
        // test only when the rows can be read.
        ++Calisma;
    }

    TNorvik_cxDateEdit *edtBasTar;
    TNorvik_cxDateEdit *edtBitTar;
    QLineEdit *edtUrunAdi;
    // Number of rows the query generates before the name filter. It is read at each run, so a test
    // may set it any time before F5.
    int SatirSayisi = 20;
    int Calisma = 0;
};

namespace {

// One memo per row on a 6 mm band. Between the 5 mm margins of the 200 mm page there are 190 mm,
// room for 31 such rows, so the 12 rows of the preview test all land on page 0.
const QByteArray kListe = R"(<?xml version="1.0" encoding="UTF-8"?>
<report formatVersion="1">
 <page width="100" height="200" left="5" top="5" right="5" bottom="5"/>
 <band type="MasterData" name="DetailData1" height="6">
  <memo name="RaporHareketleriUrunAdi" left="0" top="0" width="60" height="6">[{Rapor Hareketleri.UrunAdi}]</memo>
 </band>
</report>
)";

// One row with two fields: the name "A" and the field under test. The name comes first so that a
// visible column is there to carry the row count, also when the tested field is hidden.
TRaporVeriSeti tekAlan(const QString &aAd, QMetaType::Type aTipi, const QVariant &aDeger)
{
    TRaporVeriSeti v;
    v.Adi = QStringLiteral("Rapor Hareketleri");
    v.Alanlar = {{QStringLiteral("UrunAdi"), QMetaType::QString, 0}, {aAd, aTipi, 0}};
    v.Satirlar = {{QStringLiteral("A"), aDeger}};
    return v;
}

// Index of a field's column in the model, hidden columns included, or -1 if the grid has none.
int kolon(TGridModel *aModel, const QString &aAlan)
{
    return aModel->FindColumn(aAlan);
}

} // namespace

// The tests share one database, one user and the section "TFOrnekRapor". Two designs are stored at
// the start and designChoicePerUser counts exactly those, so a test that stores another one has to
// delete it again, as fieldInBothLists and deleteDesign do.
class TestRepoRaporFiltre : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Works on the connection of m_db, so it has to be gone before that is closed.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    int m_userId = 0;
    // Holds the exported file and is removed from the disk with the test object.
    QTemporaryDir m_dir;

    // Stores a design under the class name of the example screen, the section the screen reads its
    // list from. An existing name is replaced.
    static void tasarim(const QString &aAdi, const QByteArray &aXml = kListe)
    {
        TRaporTasarimService service;
        service.SetRaporTasarim(QStringLiteral("TFOrnekRapor"), aAdi, aXml);
    }
    // Creates the screen, sets the row count and only then shows it; no query runs yet. The caller
    // owns the form, so a test can drop it and open a new one to see what was kept.
    std::unique_ptr<TFOrnekRapor> ekran(int aSatir = 20)
    {
        auto form = TFRepoForm::CreateAndSetupForm<TFOrnekRapor>(nullptr);
        form->SatirSayisi = aSatir;
        showActive(form.get());
        return form;
    }
    // Runs the report through the key, not by calling the method, so the shortcut is covered as
    // well.
    static void raporAl(TFOrnekRapor &aForm)
    {
        // Read before the key is sent, since the run may be over by the time keyClick returns.
        const int before = aForm.Calisma;
        aForm.activateWindow();
        aForm.MasterGrid->setFocus();
        // The key goes to the grid only as a user's would, with the focus really there, which can
        // take a few turns of the event loop.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(aForm.MasterGrid));
        QTest::keyClick(aForm.MasterGrid, Qt::Key_F5);
        QTRY_COMPARE(aForm.Calisma, before + 1);
    }

private slots:
    void initTestCase();
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase();
    void executeByOwner();
    void columnRules_data();
    void columnRules();
    void footerSumsAndCount();
    void queryWithNullFirstRowAndNoRows();
    void secondRunKeepsColumnsUnlessCleared();
    void printsShownRowsInShownOrder();
    void printoutThroughPreview();
    void fieldInBothLists();
    void designChoicePerUser();
    void deleteDesign();
    void excelExportOfShownRows();
    void keysAndFilterToggle();
    void navigationBar();
    void dateWarningsNeverBlock();
    void publishFocusedRow();
    void rangeBoxesLoadWhenOpened();
    void joins_data();
    void joins();
};

void TestRepoRaporFiltre::initTestCase()
{
    m_db.Open();
    m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
    // The id is kept for designChoicePerUser, which reads this user's settings straight from the
    // table.
    m_userId = fixture::AktifKalfa(*m_setup)->Id();
    tasarim(QStringLiteral("Varsayılan"));
    tasarim(QStringLiteral("Detay Liste"));
    // Sets the VAT rates on the parameters in memory to 1, 10 and 20, with the other four at 0.
    // The footer test has base columns for two of these rates, 10 and 20.
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
    QVERIFY(p);
    p->Kdv1 = 1;
    p->Kdv2 = 10;
    p->Kdv3 = 20;
    p->Kdv4 = p->Kdv5 = p->Kdv6 = p->Kdv7 = 0;
}

void TestRepoRaporFiltre::cleanupTestCase()
{
    // The object manager goes first because it uses the connection that Close ends.
    m_setup.reset();
    m_db.Close();
}

void TestRepoRaporFiltre::executeByOwner()
{
    TRecordedInteraction interaction;
    // Under the main window's area: a non-modal MDI child.
    QMdiArea area;
    area.show();
    // Under an MDI area Execute returns at once, with 0, and the screen stays open as a child of
    // the area with FormStyle 1.
    QCOMPARE(TFRepoRaporFiltre::Execute<TFOrnekRapor>(&area), 0);
    QCOMPARE(area.subWindowList().size(), 1);
    auto *child = qobject_cast<TFOrnekRapor *>(area.subWindowList().first()->widget());
    QVERIFY(child);
    QCOMPARE(child->property("FormStyle").toInt(), 1);
    area.closeAllSubWindows();
    // Retried, as the closed child may be deleted only when the event loop comes round.
    QTRY_VERIFY(area.subWindowList().isEmpty());
    // Elsewhere: modal, freed when it returns.
    int style = -1;
    // Queued before Execute, which blocks without an MDI area. The step starts in the modal loop,
    // waits for the screen, reads its style and closes it so that Execute can return.
    QTimer::singleShot(0, this, [&] {
        auto poll = std::make_shared<std::function<void()>>();
        *poll = [&, poll] {
            TFOrnekRapor *form = acikPencere<TFOrnekRapor>();
            if (!form) {
                QTimer::singleShot(10, this, *poll);
                return;
            }
            style = form->property("FormStyle").toInt();
            form->findChild<QAction *>(QStringLiteral("btnCik"))->trigger();
        };
        (*poll)();
    });
    TFRepoRaporFiltre::Execute<TFOrnekRapor>(nullptr);
    // The start value -1 is neither style, so a step that did not run would fail here and not pass
    // as modal.
    QCOMPARE(style, 0);
    QVERIFY(!acikPencere<TFOrnekRapor>());
}

// Each row gives a field's name, type and caption and what the column must make of them. The value
// is 1234.6 for a double, 1235 for an integer and the text "1234.6" for a string.
void TestRepoRaporFiltre::columnRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("summary");
    const int D = QMetaType::Double, S = QMetaType::QString, I = QMetaType::Int;
    const int none = int(TSummaryKind::skNone), sum = int(TSummaryKind::skSum);
    // Quantities show no decimals, so 1234.6 rounds to 1.235, with the Turkish point between the
    // thousands, and are summed.
    QTest::newRow("quantity without decimals") << "Adet" << D << "Adet" << true << "Adet" << "1.235" << sum;
    // The same double under a price name has two decimals and no sum, because adding up unit
    // prices means nothing.
    QTest::newRow("price with two") << "Fiyat" << D << "Fiyat" << true << "Fiyat" << "1.234,60" << none;
    // Text is shown as it came, with its point and without grouping, whatever it looks like.
    QTest::newRow("no caption: the name in brackets") << "Aciklama" << S << "" << true << "[Aciklama]" << "1234.6" << none;
    // A caption does not make a technical id visible; the header still takes it.
    QTest::newRow("technical id hidden") << "StokId" << I << "Stok" << false << "Stok" << "1235" << none;
    QTest::newRow("hidden helper") << "HiddenCariId" << I << "" << false << "[HiddenCariId]" << "1235" << none;
    QTest::newRow("amount summed") << "Tutar" << D << "Tutar" << true << "Tutar" << "1.234,60" << sum;
    // The name alone is not enough for a sum: the field has to be a number too.
    QTest::newRow("quantity of a text type") << "Miktar" << S << "Miktar" << true << "Miktar" << "1234.6" << none;
}

void TestRepoRaporFiltre::columnRules()
{
    QFETCH(QString, field);
    QFETCH(int, type);
    QFETCH(QString, caption);
    QFETCH(bool, visible);
    QFETCH(QString, header);
    QFETCH(QString, shown);
    QFETCH(int, summary);
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran();
    QHash<QString, QString> captions{{QStringLiteral("UrunAdi"), QStringLiteral("Ürün Adı")}};
    // An empty caption is left out of the map, not inserted, since it is the missing entry that
    // puts the name in brackets.
    if (!caption.isEmpty())
        captions.insert(field, caption);
    const QVariant value = type == QMetaType::Int ? QVariant(1235) : type == QMetaType::QString ? QVariant(QStringLiteral("1234.6")) : QVariant(1234.6);
    // The last argument rebuilds the columns, so the rules are applied to the field of this data
    // row.
    form->LoadResultListToGrid(tekAlan(field, QMetaType::Type(type), value), captions, form->dsMain, form->MasterGrid, true);
    const int c = kolon(form->dsMain, field);
    QVERIFY(c >= 0);
    QCOMPARE(form->MasterGrid->isColumnHidden(c), !visible);
    QCOMPARE(form->dsMain->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), header);
    QCOMPARE(form->dsMain->data(form->dsMain->index(0, c), Qt::DisplayRole).toString(), shown);
    QCOMPARE(int(form->dsMain->Column(c).Summary), summary);
    // The row count under the first visible column.
    QCOMPARE(form->dsMain->Column(0).Summary, TSummaryKind::skCount);
    QCOMPARE(form->dsMain->SummaryText(0), QStringLiteral("1"));
}

// Checks which columns get a total. The sums come from two rows: quantity 2 + 3 = 5, amount 10.5 +
// 0.25 = 10.75, base of 10 % 10 + 20 = 30.
void TestRepoRaporFiltre::footerSumsAndCount()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran();
    TRaporVeriSeti v;
    v.Alanlar = {{QStringLiteral("StokId"), QMetaType::Int, 0},       {QStringLiteral("UrunAdi"), QMetaType::QString, 0},
                 {QStringLiteral("Miktar"), QMetaType::Double, 0},    {QStringLiteral("Tutar"), QMetaType::Double, 0},
                 {QStringLiteral("KdvTutari10"), QMetaType::Double, 0}, {QStringLiteral("KdvMatrahi10"), QMetaType::Double, 0},
                 {QStringLiteral("KdvMatrahi20"), QMetaType::Double, 0}};
    // The values follow the order of the fields above: id, name, quantity, amount, VAT amount of
    // 10 %, base of 10 % and base of 20 %.
    v.Satirlar = {{1, QStringLiteral("A"), 2.0, 10.5, 1.0, 10.0, 5.0}, {2, QStringLiteral("B"), 3.0, 0.25, 2.0, 20.0, 5.0}};
    form->LoadResultListToGrid(v, {}, form->dsMain, form->MasterGrid, true);
    TGridModel *m = form->dsMain;
    // StokId is hidden: the count goes under UrunAdi.
    QVERIFY(form->MasterGrid->isColumnHidden(kolon(m, QStringLiteral("StokId"))));
    // The count moves on to the first column that can be seen; a hidden one gets none, as its
    // footer would not show.
    QCOMPARE(m->Column(kolon(m, QStringLiteral("StokId"))).Summary, TSummaryKind::skNone);
    QCOMPARE(m->Column(kolon(m, QStringLiteral("UrunAdi"))).Summary, TSummaryKind::skCount);
    QCOMPARE(m->SummaryText(kolon(m, QStringLiteral("UrunAdi"))), QStringLiteral("2"));
    QCOMPARE(m->SummaryText(kolon(m, QStringLiteral("Miktar"))), QStringLiteral("5"));
    QCOMPARE(m->SummaryText(kolon(m, QStringLiteral("Tutar"))), QStringLiteral("10,75"));
    QCOMPARE(m->SummaryText(kolon(m, QStringLiteral("KdvMatrahi10"))), QStringLiteral("30,00"));
    // No VAT amount of 20 %: no sum for its base.
    QCOMPARE(m->Column(kolon(m, QStringLiteral("KdvMatrahi20"))).Summary, TSummaryKind::skNone);
    // The VAT amount has no total itself; its presence is what gives the base of the same rate
    // one.
    QCOMPARE(m->Column(kolon(m, QStringLiteral("KdvTutari10"))).Summary, TSummaryKind::skNone);
}

// Two awkward results of the query. A null in the first row must not decide the column's type,
// which has to come from the field, and a result without rows must still leave a usable grid.
void TestRepoRaporFiltre::queryWithNullFirstRowAndNoRows()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran(5);
    raporAl(*form);
    TGridModel *m = form->dsMain;
    QCOMPARE(m->rowCount(), 5);
    // Row 1's quantity is null, yet the column is a number column with its sum.
    const int miktar = kolon(m, QStringLiteral("Miktar"));
    QVERIFY(m->Value(0, miktar).isNull());
    // The format of a whole number with grouping: had the type been guessed from the null value,
    // format and sum would both be missing.
    QCOMPARE(m->Column(miktar).DisplayFormat, QStringLiteral(",0."));
    QCOMPARE(m->Column(miktar).Summary, TSummaryKind::skSum);
    QCOMPARE(m->SummaryText(miktar), QStringLiteral("14")); // 2+3+4+5
    QCOMPARE(m->headerData(kolon(m, QStringLiteral("Fiyat")), Qt::Horizontal, Qt::DisplayRole).toString(),
             QStringLiteral("[Fiyat]"));
    QVERIFY(m->Column(kolon(m, QStringLiteral("UrunAdi"))).Bold);
    // Widths are proportions: 250 against the others' 100.
    const int urun = form->MasterGrid->columnWidth(kolon(m, QStringLiteral("UrunAdi"))),
              barkod = form->MasterGrid->columnWidth(kolon(m, QStringLiteral("Barkod")));
    // 250 against 100 is a factor of 2.5; the range of 2 to 3 leaves room for rounding and for the
    // stretch to the grid's width.
    QVERIFY2(urun >= 2 * barkod && urun <= 3 * barkod, qPrintable(QStringLiteral("%1 %2").arg(urun).arg(barkod)));

    // No rows: the same columns, a count of 0, nothing to export.
    form->edtUrunAdi->setText(QStringLiteral("olmayan"));
    // The model object is the same one after the second run, so m and the columns stay valid and
    // only the rows are gone.
    raporAl(*form);
    QCOMPARE(m->rowCount(), 0);
    QCOMPARE(m->SummaryText(kolon(m, QStringLiteral("UrunAdi"))), QStringLiteral("0"));
    // With an empty grid the export stops silently: no message and no question about a file.
    form->findChild<QAction *>(QStringLiteral("btnExcelAktar"))->trigger();
    QVERIFY(interaction.Record->Texts(QStringLiteral("message")).isEmpty());
    QVERIFY(interaction.Record->Texts(QStringLiteral("question")).isEmpty());
}

void TestRepoRaporFiltre::secondRunKeepsColumnsUnlessCleared()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran();
    // The first load builds the columns UrunAdi and Tutar, which the next one, without clearing,
    // has to keep.
    form->LoadResultListToGrid(tekAlan(QStringLiteral("Tutar"), QMetaType::Double, 2.0), {}, form->dsMain, form->MasterGrid, true);
    form->LoadResultListToGrid(tekAlan(QStringLiteral("Adet"), QMetaType::Double, 3.0), {}, form->dsMain, form->MasterGrid, false);
    QCOMPARE(form->dsMain->columnCount(), 2);
    QCOMPARE(kolon(form->dsMain, QStringLiteral("Adet")), -1);
    // The second dataset has no Tutar, so the kept column is empty, and its Adet has no column to
    // go to.
    QVERIFY(form->dsMain->Value(0, kolon(form->dsMain, QStringLiteral("Tutar"))).isNull());
    form->LoadResultListToGrid(tekAlan(QStringLiteral("Adet"), QMetaType::Double, 3.0), {}, form->dsMain, form->MasterGrid, true);
    QCOMPARE(form->dsMain->Value(0, kolon(form->dsMain, QStringLiteral("Adet"))).toDouble(), 3.0);
    QCOMPARE(kolon(form->dsMain, QStringLiteral("Tutar")), -1);
}

// Compares the printed dataset with the grid from three sides: the number of rows, their identity
// one by one, and the order by quantity and amount.
void TestRepoRaporFiltre::printsShownRowsInShownOrder()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran(200000);
    raporAl(*form);
    TGridModel *m = form->dsMain;
    QCOMPARE(m->rowCount(), 200000);
    const int miktar = kolon(m, QStringLiteral("Miktar")), tutar = kolon(m, QStringLiteral("Tutar")),
              ad = kolon(m, QStringLiteral("UrunAdi"));
    // Sorted by two columns: amount descending, then quantity (a stable sort keeps the amounts' order within).
    form->MasterGrid->sortByColumn(tutar, Qt::DescendingOrder);
    // The column that matters most is sorted last. Within equal quantities, the falling amounts of
    // the first sort survive.
    form->MasterGrid->sortByColumn(miktar, Qt::AscendingOrder);
    form->MasterGrid->SetColumnFilter(ad, QStringLiteral("7"));
    const TRaporVeriSeti printed = form->ApplyGridFilterAndSort();
    // The expected count is worked out from the numbers alone, not from the grid. Among 1 to
    // 200000, padded to six digits, 81902 contain a 7: 100000 - 59049 = 40951 for each first
    // digit, 0 and 1, and none in 200000.
    int expected = 0;
    for (int g = 1; g <= 200000; ++g)
        expected += QStringLiteral("%1").arg(g, 6, 10, QLatin1Char('0')).contains(u'7') ? 1 : 0;
    QCOMPARE(printed.Satirlar.size(), expected);
    QCOMPARE(form->MasterGrid->VisibleRowCount(), expected);
    // Exactly the rows the grid shows, in its order.
    int p = 0;
    // Filtered rows stay in the model and are only hidden, so they are stepped over while p counts
    // the printed ones. The sizes were compared before, which keeps at(p) in range.
    for (int r = 0; r < m->rowCount(); ++r) {
        if (form->MasterGrid->isRowHidden(r))
            continue;
        // The model's column index also fits the printed row, because the printout has every
        // column in the model's order.
        QCOMPARE(printed.Satirlar.at(p).at(ad), m->Value(r, ad));
        ++p;
    }
    QCOMPARE(p, expected);
    for (int i = 1; i < printed.Satirlar.size(); ++i) {
        const QVariantList &a = printed.Satirlar.at(i - 1), &b = printed.Satirlar.at(i);
        // A null quantity counts as -1, below the smallest real one, 0, so it would have to come
        // first in the ascending order.
        const double ma = a.at(miktar).isNull() ? -1 : a.at(miktar).toDouble(), mb = b.at(miktar).isNull() ? -1 : b.at(miktar).toDouble();
        QVERIFY(ma <= mb);
        // Only rows of equal quantity say something about the first sort, by amount.
        if (ma == mb)
            QVERIFY(a.at(tutar).toDouble() >= b.at(tutar).toDouble());
    }
    // Every field goes to the printout, the technical ones too.
    QCOMPARE(printed.Alanlar.size(), m->columnCount());
    // The type goes along with the values, so the print side can still format quantities as
    // numbers.
    QCOMPARE(printed.Alanlar.at(miktar).Tipi, QMetaType::Double);
}

void TestRepoRaporFiltre::printoutThroughPreview()
{
    TRecordedInteraction interaction;
    // Of the numbers 1 to 30, those with a 2 are 2, 12 and 20 to 29. Sorted downwards that gives
    // the 12 names expected below, from 29 to 2.
    std::unique_ptr<TFOrnekRapor> form = ekran(30);
    raporAl(*form);
    const int ad = kolon(form->dsMain, QStringLiteral("UrunAdi"));
    form->MasterGrid->sortByColumn(ad, Qt::DescendingOrder);
    form->MasterGrid->SetColumnFilter(ad, QStringLiteral("2"));
    // Picks the design that is not the default, so the check of the preview's design name cannot
    // pass by chance. The choice is also kept for the user.
    form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Detay Liste")));
    QStringList texts;
    QString section, design;
    QTimer::singleShot(0, this, [&] {
        std::function<void()> read;
        read = [&] {
            TFRaporOnizleme *preview = acikPencere<TFRaporOnizleme>();
            if (!preview || preview->Report().Pages.empty()) {
                QTimer::singleShot(10, this, read);
                return;
            }
            texts = preview->Report().PageTexts(0);
            section = preview->property("RaporBolumAdi").toString();
            design = preview->property("RaporTasarimAdi").toString();
            // The trigger below returns only when the preview is closed, so the step reads
            // everything it needs first and closes it last.
            preview->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
        };
        read();
    });
    form->findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger();
    // The preview gets the screen's class name as its section, the same one tasarim stores under.
    QCOMPARE(section, QStringLiteral("TFOrnekRapor"));
    QCOMPARE(design, QStringLiteral("Detay Liste"));
    QCOMPARE(texts, (QStringList{"Ürün 000029", "Ürün 000028", "Ürün 000027", "Ürün 000026", "Ürün 000025", "Ürün 000024",
                                 "Ürün 000023", "Ürün 000022", "Ürün 000021", "Ürün 000020", "Ürün 000012", "Ürün 000002"}));
    // The combo keeps the design printed with.
    QCOMPARE(form->SeciliTasarim(), QStringLiteral("Detay Liste"));
}

void TestRepoRaporFiltre::fieldInBothLists()
{
    // Hidden in the grid, shown in the printout; a field only hidden is left out of both.
    tasarim(QStringLiteral("Alanlar"), R"(<?xml version="1.0" encoding="UTF-8"?>
<report formatVersion="1">
 <page width="120" height="200" left="5" top="5" right="5" bottom="5"/>
 <band type="MasterData" name="DetailData1" height="6">
  <memo name="RaporHareketleriUrunAdi" left="0" top="0" width="40" height="6">[{Rapor Hareketleri.UrunAdi}]</memo>
  <memo name="RaporHareketleriBarkod" left="40" top="0" width="40" height="6">[{Rapor Hareketleri.Barkod}]</memo>
  <memo name="RaporHareketleriFiyat" left="80" top="0" width="20" height="6">F[{Rapor Hareketleri.Fiyat}]</memo>
 </band>
</report>
)");
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran(2);
    // Barkod is in both lists, Fiyat in the hidden one only; the design has a memo for each of
    // them.
    form->HiddenFieldsList = {QStringLiteral("Barkod"), QStringLiteral("Fiyat")};
    form->VisibleFieldsList = {QStringLiteral("Barkod")};
    raporAl(*form);
    // raporAl has loaded the grid without the lists, so it is loaded again with them. True
    // rebuilds the columns, to which the hiding applies.
    form->LoadDataSourceListToGrid(true, &form->HiddenFieldsList, &form->VisibleFieldsList);
    QVERIFY(form->MasterGrid->isColumnHidden(kolon(form->dsMain, QStringLiteral("Barkod"))));
    QVERIFY(form->MasterGrid->isColumnHidden(kolon(form->dsMain, QStringLiteral("Fiyat"))));
    QVERIFY(!form->MasterGrid->isColumnHidden(kolon(form->dsMain, QStringLiteral("UrunAdi"))));
    form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Alanlar")));
    QStringList texts;
    // Held by shared pointer, as each timer needs the function again after the call that set it is
    // over.
    auto read = std::make_shared<std::function<void()>>();
    *read = [&, read] {
        TFRaporOnizleme *preview = acikPencere<TFRaporOnizleme>();
        if (!preview || preview->Report().Pages.empty()) {
            QTimer::singleShot(10, this, *read);
            return;
        }
        texts = preview->Report().PageTexts(0);
        preview->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
    };
    QTimer::singleShot(0, this, *read);
    form->Yazdir(true);
    // Nothing of the third memo is printed, not even the fixed letter F before its field. Barkod
    // appears although the grid hides it.
    QCOMPARE(texts, (QStringList{"Ürün 000001", "8690000000001", "Ürün 000002", "8690000000002"}));
    // Removed again because designChoicePerUser, which runs later, expects two designs in the
    // combo.
    QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM RAPOR_TASARIM WHERE BOLUMU = 'TFOrnekRapor' AND ADI = 'Alanlar'")));
}

void TestRepoRaporFiltre::designChoicePerUser()
{
    TRecordedInteraction interaction;
    // Clears the choice that earlier tests, such as printoutThroughPreview, have left for this
    // user; the default could not be seen otherwise.
    TAppManager::GetInstance().AktifKullanici()->SetAyarAsString(QStringLiteral("TFOrnekRapor"), QString());
    {
        std::unique_ptr<TFOrnekRapor> form = ekran();
        QCOMPARE(form->cbxRaporTasarim->count(), 2);
        QCOMPARE(form->SeciliTasarim(), QStringLiteral("Varsayılan"));
        // Changing the combo is all it takes to store the choice; the block then ends and destroys
        // the screen, so the next one has to read it back.
        form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Detay Liste")));
    }
    // Read from the table and not through the user object, to see that the choice was really
    // saved. It is kept as section|design.
    const QByteArray stored = m_db.Value("SELECT AYARLAR FROM KULLANICI WHERE ID = ?", {m_userId}).toByteArray();
    QVERIFY2(stored.contains("TFOrnekRapor|Detay Liste"), stored.constData());
    {
        std::unique_ptr<TFOrnekRapor> form = ekran();
        QCOMPARE(form->SeciliTasarim(), QStringLiteral("Detay Liste"));
    }
    // Gone meanwhile: the first design.
    tasarim(QStringLiteral("Silinecek"));
    {
        std::unique_ptr<TFOrnekRapor> form = ekran();
        form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Silinecek")));
    }
    // Deleted directly in the table, so the user's setting still names a design that is no longer
    // there.
    QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM RAPOR_TASARIM WHERE BOLUMU = 'TFOrnekRapor' AND ADI = 'Silinecek'")));
    {
        std::unique_ptr<TFOrnekRapor> form = ekran();
        QCOMPARE(form->SeciliTasarim(), QStringLiteral("Varsayılan"));
    }
}

void TestRepoRaporFiltre::deleteDesign()
{
    tasarim(QStringLiteral("Geçici"));
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran();
    QAction *sil = form->findChild<QAction *>(QStringLiteral("btnTasarimSil"));
    form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Varsayılan")));
    // The default design is refused with a warning before a question is asked, and its row stays.
    sil->trigger();
    QCOMPARE(interaction.Record->Texts(QStringLiteral("message")), QStringList{"Uyarı|Varsayılan Tasarımı Silemezsiniz!"});
    QVERIFY(m_db.Value("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFOrnekRapor' AND ADI = 'Varsayılan'").toInt() == 1);
    // Another one after the question; the combo is read again and the first one chosen.
    form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Geçici")));
    // One answer for each trigger: No leaves the design in the combo, Yes deletes it.
    interaction.Record->Answers.push_back(mrNo);
    sil->trigger();
    QCOMPARE(form->cbxRaporTasarim->findText(QStringLiteral("Geçici")) >= 0, true);
    interaction.Record->Answers.push_back(mrYes);
    sil->trigger();
    QCOMPARE(interaction.Record->Texts(QStringLiteral("question")).last(),
             QStringLiteral("Onay|[Geçici] Adlı Tasarım Silinecektir! Onaylıyormusunuz?"));
    QCOMPARE(form->cbxRaporTasarim->findText(QStringLiteral("Geçici")), -1);
    QCOMPARE(form->SeciliTasarim(), QStringLiteral("Varsayılan"));
    QCOMPARE(m_db.Value("SELECT COUNT(*) FROM RAPOR_TASARIM WHERE BOLUMU = 'TFOrnekRapor' AND ADI = 'Geçici'").toInt(), 0);
}

void TestRepoRaporFiltre::excelExportOfShownRows()
{
    auto record = std::make_shared<TInteractionRecord>();
    auto dosya = std::make_unique<TDosyaSecen>(record);
    const QString file = m_dir.filePath(QStringLiteral("rapor.xls"));
    // The file name has to be set before the object is moved into the scope; afterwards dosya is
    // empty. From then on it answers the save dialog with this path.
    dosya->Dosya = file;
    Tools::TInteractionScope scope(std::move(dosya));
    std::unique_ptr<TFOrnekRapor> form = ekran(12);
    raporAl(*form);
    const int ad = kolon(form->dsMain, QStringLiteral("UrunAdi"));
    // Amounts are 1.25 times the row number: for 1 to 12 that is 1.25 * 78 = 97.5.
    QCOMPARE(form->MasterGrid->FooterText(kolon(form->dsMain, QStringLiteral("Tutar"))), QStringLiteral("97,50"));
    // Leaves rows 1, 10, 11 and 12. The footer must follow the filter: 4 rows, and 1.25 * 34 =
    // 42.5.
    form->MasterGrid->SetColumnFilter(ad, QStringLiteral("1"));
    // The footer of the rows shown.
    QCOMPARE(form->MasterGrid->FooterText(ad), QStringLiteral("4"));
    QCOMPARE(form->MasterGrid->FooterText(kolon(form->dsMain, QStringLiteral("Tutar"))), QStringLiteral("42,50"));
    form->findChild<QAction *>(QStringLiteral("btnExcelAktar"))->trigger();
    // The name asked for ends in .xls, but the file written and named in the message ends in
    // .xlsx.
    const QString xlsx = m_dir.filePath(QStringLiteral("rapor.xlsx"));
    QCOMPARE(record->Texts(QStringLiteral("message")),
             QStringList{QStringLiteral("Bilgi|Liste başarıyla \"%1\" kaydedildi.").arg(xlsx)});
    const QList<QStringList> rows = TabloOkuyucu::IlkSayfa(xlsx);
    // Captions, rows 1, 10, 11, 12, the footer.
    QCOMPARE(rows.size(), 6);
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(0), 0), QStringLiteral("Ürün Adı"));
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(0), 1), QStringLiteral("Barkod"));
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(1), 0), QStringLiteral("Ürün 000001"));
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(4), 0), QStringLiteral("Ürün 000012"));
    // Columns of the sheet are those the grid shows, so without the hidden StokId the amount is at
    // index 3. Row 12 has 12 * 1.25 = 15, and the cell must read as a number.
    QCOMPARE(TabloOkuyucu::Sayi(TabloOkuyucu::Hucre(rows.at(4), 3)), std::optional<double>(15));
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(5), 0), QStringLiteral("4"));
    // The footer is written as the formatted text of the grid, with a decimal comma.
    QCOMPARE(TabloOkuyucu::Hucre(rows.at(5), 3), QStringLiteral("42,50")); // 1.25 + 12.5 + 13.75 + 15
}

void TestRepoRaporFiltre::keysAndFilterToggle()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran();
    QPushButton *gizle = form->btnGizle;
    // The window has to be on the screen before heights mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    gizle->click();
    QCOMPARE(gizle->text(), QStringLiteral("Filtreleri Göster"));
    // Hiding the filters folds the page control to height 0 and turns the button's text into the
    // opposite action. The height is waited for, as it may settle later than the text.
    QTRY_COMPARE(form->PageControl->height(), 0);
    gizle->click();
    QCOMPARE(gizle->text(), QStringLiteral("Filtreleri Gizle"));
    QTRY_VERIFY(form->PageControl->height() > 0);
    // F5 from a filter box runs the report; Esc closes the screen.
    form->edtUrunAdi->setFocus();
    // The keys have to work from inside an edit box too, so the focus is checked before they are
    // sent.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->edtUrunAdi));
    QTest::keyClick(form->edtUrunAdi, Qt::Key_F5);
    QTRY_COMPARE(form->Calisma, 1);
    QTest::keyClick(form->edtUrunAdi, Qt::Key_Escape);
    QTRY_VERIFY(!form->isVisible());
}

void TestRepoRaporFiltre::navigationBar()
{
    TRecordedInteraction interaction;
    // Built without ekran(), which shows the form at once: the extra pages and the bar have to be
    // in place before it is shown.
    auto form = TFRepoForm::CreateAndSetupForm<TFOrnekRapor>(nullptr);
    auto *ikinci = new QWidget(form->PageControl);
    ikinci->setObjectName(QStringLiteral("tsDiger"));
    form->PageControl->addTab(ikinci, QStringLiteral("Diğer"));
    auto *kapali = new QWidget(form->PageControl);
    // addTab returns the new page's index, which disables it straight away; the bar must then
    // leave it out.
    form->PageControl->setTabEnabled(form->PageControl->addTab(kapali, QStringLiteral("Kapalı")), false);
    form->NavBar->show();
    showActive(form.get());
    // One group and the enabled pages; a click shows the page.
    QStringList items;
    for (int i = 0; i < form->NavBar->count(); ++i)
        items << form->NavBar->item(i)->text();
    QCOMPARE(items, (QStringList{"Bölümler", "Genel", "Diğer"}));
    QVERIFY(form->PageControl->tabBar()->isHidden());
    // The signal is emitted in place of a mouse click. Item 0 is the group heading, so the pages
    // start at 1: item 2 is "Diğer" and item 1 "Genel".
    emit form->NavBar->itemClicked(form->NavBar->item(2));
    QCOMPARE(form->PageControl->currentWidget(), ikinci);
    emit form->NavBar->itemClicked(form->NavBar->item(1));
    QCOMPARE(form->PageControl->currentWidget(), form->tsGenel);
}

void TestRepoRaporFiltre::dateWarningsNeverBlock()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran();
    QCOMPARE(form->edtBitTar->Date(), QDate::currentDate());
    // addMonths stays inside the month: one month before 31 March is the last day of February.
    QCOMPARE(form->edtBasTar->Date(), QDate::currentDate().addMonths(-1));
    form->edtBasTar->SetDate(QDate::currentDate());
    // SetDate does not stand for a user leaving the box, so the signal that starts the check is
    // emitted by hand.
    emit form->edtBasTar->editingFinished();
    QVERIFY(interaction.Record->Texts(QStringLiteral("message")).isEmpty()); // same day: no warning
    // The start is now three days after the end, which warns about the start. An end of tomorrow
    // is still before it, so leaving the other box warns about the end.
    form->edtBasTar->SetDate(QDate::currentDate().addDays(3));
    emit form->edtBasTar->editingFinished();
    form->edtBitTar->SetDate(QDate::currentDate().addDays(1));
    emit form->edtBitTar->editingFinished();
    QCOMPARE(interaction.Record->Texts(QStringLiteral("message")),
             (QStringList{"Uyarı|Başlangıç Tarihi Bitiş Tarihinden Büyük Olamaz.",
                          "Uyarı|Bitiş Tarihi Başlangıç Tarihinden Küçük Olamaz."}));
    // The range is still the wrong way round, yet the report runs and brings all its 20 rows.
    raporAl(*form);
    QCOMPARE(form->dsMain->rowCount(), 20);
}

// Follows the focused row into the global list: no row leaves the list alone, a row with a product
// fills it, and a row without an account resets the account's entries.
void TestRepoRaporFiltre::publishFocusedRow()
{
    TRecordedInteraction interaction;
    std::unique_ptr<TFOrnekRapor> form = ekran(3);
    TBStringList &context = GlobalContextList();
    // A value from elsewhere, put in first so that an untouched entry can be told from one written
    // or cleared.
    context.SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("77"));
    // Nothing queried: nothing published.
    QVERIFY(!form->PublishContext());
    QCOMPARE(context.Values(QStringLiteral("ActiveStokID")), QStringLiteral("77"));
    raporAl(*form);
    // Model row 1 is the query's second product: id 2 and "869" followed by 2 padded to ten
    // digits.
    form->MasterGrid->setCurrentIndex(form->dsMain->index(1, kolon(form->dsMain, QStringLiteral("UrunAdi"))));
    QVERIFY(form->PublishContext());
    QCOMPARE(context.Values(QStringLiteral("ActiveStokID")), QStringLiteral("2"));
    QCOMPARE(context.Values(QStringLiteral("StokBarkod")), QStringLiteral("8690000000002"));
    QCOMPARE(context.Values(QStringLiteral("StokAdi")), QStringLiteral("Ürün 000002"));
    // The quantity on hand of the focused row's product.
    QVERIFY(m_db.Exec(QStringLiteral("CREATE TABLE IF NOT EXISTS STOK_BAKIYE (STOK_ID integer PRIMARY KEY, "
                                     "GIREN numeric NOT NULL DEFAULT 0, CIKAN numeric NOT NULL DEFAULT 0)")));
    // Updates the row if an earlier run has left one, so the stock is 15 - 2.5 = 12.5 either way.
    QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO STOK_BAKIYE (STOK_ID, GIREN, CIKAN) VALUES (3, 15, 2.5) "
                                     "ON CONFLICT (STOK_ID) DO UPDATE SET GIREN = 15, CIKAN = 2.5")));
    form->MasterGrid->setCurrentIndex(form->dsMain->index(2, kolon(form->dsMain, QStringLiteral("UrunAdi"))));
    // Retried, since the line may be filled after the focus has moved.
    QTRY_COMPARE(form->lblStokMevcudu->text(), QStringLiteral("Stok Mevcudu : 12,5"));
    // A row without a product id leaves the line as it is.
    TRaporVeriSeti v = tekAlan(QStringLiteral("StokId"), QMetaType::Int, QVariant());
    // Replaces the grid by a single row whose product id is null; the old stock line must stay and
    // not turn into 0.
    form->LoadResultListToGrid(v, {}, form->dsMain, form->MasterGrid, true);
    form->MasterGrid->setCurrentIndex(form->dsMain->index(0, 0));
    QCOMPARE(form->lblStokMevcudu->text(), QStringLiteral("Stok Mevcudu : 12,5"));
    // Brings back rows with a product id, none of which has an account field.
    raporAl(*form);
    form->MasterGrid->setCurrentIndex(form->dsMain->index(1, kolon(form->dsMain, QStringLiteral("UrunAdi"))));
    // No account field: -1 and group 0.
    QVERIFY(!form->CariBaglaminiYayinla(3));
    // Here the entries are overwritten although the call returns false, so an account published
    // earlier cannot remain in use for this row.
    QCOMPARE(context.Values(QStringLiteral("ActiveCariID")), QStringLiteral("-1"));
    QCOMPARE(context.Values(QStringLiteral("ActiveCariGrup")), QStringLiteral("0"));
}

// Counts the calls of the loader to show that each box reads its list on its first opening and
// keeps it for later ones.
void TestRepoRaporFiltre::rangeBoxesLoadWhenOpened()
{
    int loads = 0;
    // Builds a new row source at each call, as the caller takes it over. The two boxes share the
    // counter but not a source.
    auto loader = [&loads]() -> std::unique_ptr<kalmora::ui::IGridRowSource> {
        ++loads;
        return std::make_unique<kalmora::ui::TFixedRowSource>(
            QStringList{QStringLiteral("Id"), QStringLiteral("UrunAdi")},
            QList<QVariantList>{{1, QStringLiteral("Aspirin")}, {2, QStringLiteral("Parol")}});
    };
    QWidget host;
    auto *bas = new TRaporAralikKutusu(&host);
    auto *bit = new TRaporAralikKutusu(&host);
    // The second argument names the field whose text the box displays.
    bas->SetYukleyici(loader, QStringLiteral("UrunAdi"));
    bit->SetYukleyici(loader, QStringLiteral("UrunAdi"));
    host.show();
    QCOMPARE(loads, 0);
    // The end box first: it reads its own list.
    bit->showPopup();
    bit->hidePopup();
    QCOMPARE(loads, 1);
    QVERIFY(bit->Yuklendi());
    QVERIFY(!bas->Yuklendi());
    bit->showPopup();
    bit->hidePopup();
    QCOMPARE(loads, 1);
    // The value is the row's Id and the text comes from the display field, so 2 shows "Parol". A
    // box without a choice, like the first, gives -1.
    bit->SetEditValue(2);
    QCOMPARE(bit->currentText(), QStringLiteral("Parol"));
    QCOMPARE(bas->EditValue().toInt(), -1);
}

void TestRepoRaporFiltre::joins_data()
{
    QTest::addColumn<QVariantList>("ids");
    QTest::addColumn<QString>("outer");
    QTest::addColumn<QString>("plain");
    // The outer commas let a whole id be searched as ",4,", which does not match inside 14 or 41.
    QTest::newRow("two") << QVariantList{4, 9} << ",4,9," << "4,9";
    QTest::newRow("three") << QVariantList{1, 2, 3} << ",1,2,3," << "1,2,3";
    // An empty list gives an empty string in both forms, not a pair of commas.
    QTest::newRow("none") << QVariantList{} << "" << "";
}

void TestRepoRaporFiltre::joins()
{
    QFETCH(QVariantList, ids);
    QFETCH(QString, outer);
    QFETCH(QString, plain);
    QCOMPARE(TFRepoRaporFiltre::JoinIdsWithOuterCommas(ids), outer);
    QCOMPARE(TFRepoRaporFiltre::JoinIds(ids), plain);
    // Types 1 and 5 have the old codes 11 and -58, joined with outer commas.
    QCOMPARE(TFRepoRaporFiltre::JoinOldFisTipiCodes({1, 5}), QStringLiteral(",11,-58,"));
    // A type without an old code adds an empty entry, so the commas remain; only an empty list
    // gives an empty string.
    QCOMPARE(TFRepoRaporFiltre::JoinOldFisTipiCodes({12}), QStringLiteral(",,"));
    QCOMPARE(TFRepoRaporFiltre::JoinOldFisTipiCodes({}), QString());
    QCOMPARE(TFRepoRaporFiltre::GetOldFisTipiCode(10), QStringLiteral("51"));
}

QTEST_MAIN(TestRepoRaporFiltre)
#include "tst_reporaporfiltre.moc"
