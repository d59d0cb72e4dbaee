// What the grid offers over its rows beyond editing: the filter row, groups
// with folding bands, the stored layout of a user, and blank null dates.
#include "UiTestSupport.h"

#include "common/ToolsDates.h"
#include "platform/orm/Connection.h"
#include "tests/harness/TestCluster.h"
#include "tests/ui/GridTestSupport.h"
#include "ui/DevExpressHelpers.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTimer>
#include <QSqlError>
#include <QSqlQuery>

using namespace kalmora::ui;
using kalmora::test::TListRowSource;
using kalmora::test::elidedFigureCells;

namespace {

enum Col { cId, cAdi, cGrup };

// A grid with its model, shown and focused.
struct TGridUnderTest {
    std::unique_ptr<TGridModel> Model = std::make_unique<TGridModel>();
    std::unique_ptr<TNorvik_cxGrid> Grid = std::make_unique<TNorvik_cxGrid>();

    void show()
    {
        Grid->SetDataSource(Model.get());
        TDevExpressGridProperties::Prepare(Grid.get(), true);
        kalmora::test::showFocused(Grid.get());
        Grid->setCurrentIndex(Model->index(0, cAdi));
    }
    QStringList names() const
    {
        QStringList shown;
        for (int row = 0; row < Model->rowCount(); ++row)
            if (!Grid->isRowHidden(row))
                shown << Model->Value(row, cAdi).toString();
        return shown;
    }
};

QList<TGridField> Fields()
{
    return {{QStringLiteral("ID")}, {QStringLiteral("ADI")}, {QStringLiteral("GRUP")}};
}

// Rows in memory: products in three groups, given out of group order.
std::unique_ptr<TListRowSource> Urunler()
{
    return std::make_unique<TListRowSource>(
        Fields(), QList<QVariantList>{{1, "PAROL", "B"},
                                      {2, "ASPİRİN", "A"},
                                      {3, "İLAÇ", "B"},
                                      {4, "ILIK SU", "C"},
                                      {5, "ÇAY", "A"},
                                      {6, "ışık", "B"}});
}

} // namespace

class TestGridViews : public QObject {
    Q_OBJECT
    QSqlDatabase FDb;
    std::unique_ptr<kalmora::orm::Connection> FConnection;

    std::unique_ptr<TGridUnderTest> sqlGrid()
    {
        auto t = std::make_unique<TGridUnderTest>();
        t->Model->Open(std::make_unique<TSqlCursorRowSource>(
            *FConnection, QStringLiteral("SELECT id, adi, grup FROM urun ORDER BY id")));
        t->show();
        return t;
    }

private slots:
    void initTestCase()
    {
        FDb = kalmora::test::freshDatabase();
        FConnection = std::make_unique<kalmora::orm::Connection>(FDb);
        QSqlQuery q(FDb);
        QVERIFY2(q.exec(QStringLiteral("CREATE TABLE urun (id INTEGER PRIMARY KEY, adi VARCHAR(50), grup VARCHAR(10))")),
                 qPrintable(q.lastError().text()));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO urun SELECT g, 'URUN ' || g, 'G' || (g % 4) "
                                      "FROM generate_series(1, 1000) g")));
    }

    void cleanupTestCase() { FConnection.reset(); }

    // --- room around the rows ----------------------------------------------------

    // The captions (with the filter row) above the rows and the row indicator
    // beside them keep their room when a footer and button columns take theirs.
    void headersKeepTheirRoom_data()
    {
        QTest::addColumn<bool>("footer");
        QTest::addColumn<bool>("buttons");
        QTest::addColumn<bool>("filterRow");
        QTest::addColumn<bool>("bands");
        QTest::newRow("plain") << false << false << false << false;
        QTest::newRow("footer") << true << false << false << false;
        QTest::newRow("button columns") << false << true << false << false;
        QTest::newRow("bands") << false << false << false << true;
        QTest::newRow("all") << true << true << true << true;
    }
    void headersKeepTheirRoom()
    {
        QFETCH(bool, footer);
        QFETCH(bool, buttons);
        QFETCH(bool, filterRow);
        QFETCH(bool, bands);
        TGridUnderTest t;
        t.Model->Open(Urunler());
        if (footer)
            t.Model->Column(cId).Summary = TSummaryKind::skCount;
        t.show();
        TDevExpressGridProperties::GetGridProperties(t.Grid.get())->PrepareDeleteColumn(buttons);
        t.Grid->SetFilterRowVisible(filterRow);
        if (bands)
            t.Grid->SetBands({{QStringLiteral("Ürün"), {QStringLiteral("ID"), QStringLiteral("ADI")}}});
        t.Grid->resize(600, 300);
        QCoreApplication::processEvents();
        const QRect rows = t.Grid->viewport()->geometry();
        const QRect header = t.Grid->horizontalHeader()->geometry();
        QVERIFY(t.Grid->horizontalHeader()->isVisible());
        QVERIFY(header.top() >= 0); // inside the grid, not pushed above it
        QVERIFY(rows.top() >= header.height());
        QCOMPARE(header.bottom() + 1, rows.top());
        QCOMPARE(header.height(), 23 + (filterRow ? 23 : 0) + (bands ? 23 : 0));
        const QRect indicator = t.Grid->verticalHeader()->geometry();
        QVERIFY(indicator.left() >= 0 && indicator.width() > 0);
        // A narrow strip without row numbers, not a wide unlabelled column.
        QVERIFY2(indicator.width() <= 12, qPrintable(QString::number(indicator.width())));
        QVERIFY(t.Model->headerData(0, Qt::Vertical, Qt::DisplayRole).toString().isEmpty());
        QCOMPARE(indicator.right() + 1, rows.left());
        if (footer) // the footer's row lies under the rows
            QVERIFY(t.Grid->height() - rows.bottom() > 22);
        if (buttons)
            QCOMPARE(t.Grid->ButtonStrip()->geometry().left(), rows.right() + 1);
        // The first row is where the mouse finds it, under the captions.
        const QPoint firstCell = t.Grid->visualRect(t.Model->index(0, cAdi)).center();
        QCOMPARE(t.Grid->indexAt(firstCell).row(), 0);
        QVERIFY(t.Grid->viewport()->mapTo(t.Grid.get(), firstCell).y() > header.bottom());
    }

    // Columns are sized by what they hold: a product's name is not cut while
    // discount rates and amounts take the room (equal columns did that), short
    // numbers keep their width when room is tight (their captions cut first),
    // and only in a very narrow window every column gives some up; the grid never scrolls
    // sideways while the columns can fit, and a width set by hand stays.
    void namesGetTheRoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("nameWhole");
        QTest::addColumn<bool>("numbersWhole");
        QTest::newRow("1024 screen") << 1000 << true << true;
        QTest::newRow("a narrower window") << 600 << false << true;
        // The numbers' captions give way before their values.
        QTest::newRow("a narrow window") << 400 << false << true;
        QTest::newRow("a very narrow window") << 340 << false << false;
    }
    void namesGetTheRoom()
    {
        QFETCH(int, width);
        QFETCH(bool, nameWhole);
        QFETCH(bool, numbersWhole);
        enum { sSira, sBarkod, sAdi, sMiktar, sFiyat, sIsk1, sIsk2, sIsk3, sIsk4, sKdv, sTutar, sSayi };
        QList<TGridField> fields;
        for (const char *f : {"SIRA", "BARKOD", "ADI", "MIKTAR", "FIYAT", "ISK1", "ISK2", "ISK3", "ISK4", "KDV", "TUTAR"})
            fields.append({QString::fromLatin1(f)});
        QList<QVariantList> rows;
        for (int i = 1; i <= 3; ++i)
            rows.append({i, QStringLiteral("869012345678%1").arg(i), QStringLiteral("PAROL 500 MG 20 FİLM KAPLI TABLET %1").arg(i),
                         2.0, 12.75, 0.0, 5.0, 0.0, 0.0, 10.0, 25.5});
        TGridUnderTest t;
        t.Model->Open(std::make_unique<TListRowSource>(fields, rows));
        t.show();
        t.Grid->resize(width, 300);
        QHeaderView *h = t.Grid->horizontalHeader();
        const QAbstractItemView *view = t.Grid.get(); // the sizes of the contents are public there
        const int room = t.Grid->viewport()->width();
        const auto sum = [&] {
            int total = 0;
            for (int c = 0; c < sSayi; ++c)
                total += t.Grid->isColumnHidden(c) ? 0 : t.Grid->columnWidth(c);
            return total;
        };
        QTRY_COMPARE_WITH_TIMEOUT(sum(), room, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!t.Grid->horizontalScrollBar()->isVisible(), 5000);
        // Numbers stay whole before names are cut short; at last every column gives some up.
        int wholeNumbers = 0;
        const QList<int> numbers{sSira, sMiktar, sFiyat, sIsk1, sKdv, sTutar};
        for (int c : numbers)
            wholeNumbers += t.Grid->columnWidth(c) >= view->sizeHintForColumn(c) ? 1 : 0;
        QCOMPARE(wholeNumbers == numbers.size(), numbersWhole);
        QCOMPARE(t.Grid->columnWidth(sAdi) >= view->sizeHintForColumn(sAdi), nameWhole);
        QVERIFY(t.Grid->columnWidth(sAdi) > t.Grid->columnWidth(sIsk1));

        // A hidden column gives its room to the others.
        t.Grid->setColumnHidden(sIsk4, true);
        QTRY_COMPARE_WITH_TIMEOUT(sum(), room, 5000);

        // Dragged by hand, a column keeps its width when the window changes.
        const int x = h->sectionViewportPosition(sBarkod) + h->sectionSize(sBarkod) - 1;
        const int y = h->height() / 2;
        QTest::mousePress(h->viewport(), Qt::LeftButton, {}, QPoint(x, y));
        QTest::mouseMove(h->viewport(), QPoint(x + 30, y));
        QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, QPoint(x + 30, y));
        const int dragged = t.Grid->columnWidth(sBarkod);
        QVERIFY(!t.Grid->FitColumns());
        t.Grid->resize(width + 100, 300);
        QCoreApplication::processEvents();
        QCOMPARE(t.Grid->columnWidth(sBarkod), dragged);
    }

    // A document's figures are shown whole however long its texts: amounts
    // read as text (as a database's exact numbers come) with a number
    // format, amounts in a currency editor, quantities and dates keep their
    // width while the names and notes give way, in a window as wide as a
    // 1024 screen gives and in a narrower one.
    void figuresStayWhole_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("1024 screen") << 1000;
        QTest::newRow("a narrower window") << 760;
    }
    void figuresStayWhole()
    {
        QFETCH(int, width);
        enum { sTarih, sBelge, sAciklama, sMiktar, sBorc, sAlacak, sBakiye, sNot, sSayi };
        QList<TGridField> fields;
        for (const char *f : {"TARIH", "BELGE", "ACIKLAMA", "MIKTAR", "BORC", "ALACAK", "BAKIYE", "NOT"})
            fields.append({QString::fromLatin1(f)});
        const QString uzun = QStringLiteral("PAROL 500 MG 20 FİLM KAPLI TABLET, DEPODAN GELEN İADE FATURASININ AÇIKLAMASI %1");
        QList<QVariantList> rows;
        for (int i = 1; i <= 12; ++i)
            rows.append({QDateTime(QDate(2026, 12, 29), QTime(0, 0)), QStringLiteral("ALF2026000000%1").arg(i, 3, 10, QLatin1Char('0')),
                         uzun.arg(i), 1250.0 * i, QStringLiteral("12345.67"), 98765.43 * i, QStringLiteral("%1.25").arg(1234567 * i),
                         uzun.arg(-i)});
        TGridUnderTest t;
        t.Model->Columns() = {TGridColumn::Of(QStringLiteral("TARIH"), QStringLiteral("Tarih")),
                              TGridColumn::Of(QStringLiteral("BELGE"), QStringLiteral("Belge No")),
                              TGridColumn::Of(QStringLiteral("ACIKLAMA"), QStringLiteral("Açıklama")),
                              TGridColumn::Of(QStringLiteral("MIKTAR"), QStringLiteral("Miktar")),
                              TGridColumn::Of(QStringLiteral("BORC"), QStringLiteral("Borç")),
                              TGridColumn::Of(QStringLiteral("ALACAK"), QStringLiteral("Alacak"),
                                              QStringLiteral("CurrencyEditWithButtons")),
                              TGridColumn::Of(QStringLiteral("BAKIYE"), QStringLiteral("Bakiye")),
                              TGridColumn::Of(QStringLiteral("NOT"), QStringLiteral("Not"))};
        t.Model->Column(sMiktar).DisplayFormat = QStringLiteral(",0");
        t.Model->Column(sBorc).DisplayFormat = QStringLiteral(",0.00");
        t.Model->Column(sAlacak).DisplayFormat = QStringLiteral(",0.00");
        t.Model->Column(sBakiye).DisplayFormat = QStringLiteral(",0.00");
        t.Model->Open(std::make_unique<TListRowSource>(fields, rows));
        t.show();
        t.Grid->resize(width, 400);
        for (int c : {sTarih, sMiktar, sBorc, sAlacak, sBakiye})
            QVERIFY2(t.Model->IsFigureColumn(c), qPrintable(t.Model->Columns().at(c).Caption));
        for (int c : {sBelge, sAciklama, sNot})
            QVERIFY2(!t.Model->IsFigureColumn(c), qPrintable(t.Model->Columns().at(c).Caption));
        QTRY_VERIFY_WITH_TIMEOUT(t.Grid->columnWidth(sAciklama) < t.Grid->viewport()->width() / 3, 5000);
        QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(t.Grid.get()).isEmpty(),
                                  qPrintable(elidedFigureCells(t.Grid.get()).join(u'\n')), 5000);
        // The texts took what was left: the grid does not scroll sideways.
        QVERIFY(!t.Grid->horizontalScrollBar()->isVisible());
        QVERIFY(t.Grid->columnWidth(sAciklama) >= 40 && t.Grid->columnWidth(sNot) >= 40);
        // A larger figure typed into a row widens its column.
        t.Model->Edit(0);
        t.Model->SetValue(sBorc, QStringLiteral("987654321.99"));
        t.Model->Post();
        QTRY_VERIFY2_WITH_TIMEOUT(elidedFigureCells(t.Grid.get()).isEmpty(),
                                  qPrintable(elidedFigureCells(t.Grid.get()).join(u'\n')), 5000);
    }

    // --- filter row --------------------------------------------------------------

    // Typed into the filter row, a text keeps the rows whose column contains
    // it, over every row of the list (not only the first page), with Turkish
    // letters matched without regard to case.
    void filterRowKeepsMatchingRows_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed") << "" << QStringList{"PAROL", "ASPİRİN", "İLAÇ", "ILIK SU", "ÇAY", "ışık"};
        QTest::newRow("dotted i finds İ only") << "il" << QStringList{"İLAÇ"};
        QTest::newRow("dotless ı finds I and ı") << "ılı" << QStringList{"ILIK SU"};
        QTest::newRow("lower case ç") << "ça" << QStringList{"ÇAY"};
        QTest::newRow("inside the text") << "pir" << QStringList{"ASPİRİN"};
        QTest::newRow("no match") << "xyz" << QStringList{};
    }
    void filterRowKeepsMatchingRows()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        TGridUnderTest t;
        t.Model->Open(Urunler());
        t.show();
        t.Grid->SetFilterRowVisible(true);
        auto *edit = qobject_cast<QLineEdit *>(t.Grid->FilterEdit(cAdi));
        QVERIFY(edit);
        QCOMPARE(edit->objectName(), QStringLiteral("Filter_ADI"));
        QVERIFY(edit->isVisible());
        edit->setFocus();
        kalmora::test::typeText(edit, typed);
        QCOMPARE(t.names(), shown);
        QCOMPARE(t.Grid->VisibleRowCount(), shown.size());
        // The focus never stays on a row that was filtered away.
        if (!shown.isEmpty())
            QVERIFY(!t.Grid->isRowHidden(t.Grid->currentIndex().row()));
        // Hiding the filter row shows every row again.
        t.Grid->SetFilterRowVisible(false);
        QCOMPARE(t.Grid->VisibleRowCount(), 6);
        QVERIFY(!t.Grid->FilterEdit(cAdi));
    }

    // Over an SQL list read a page at a time, the filter reads every row;
    // two columns' filters must both match; "select all" marks the rows shown.
    void filterRowOverTheWholeList()
    {
        auto t = sqlGrid();
        QCOMPARE(t->Model->rowCount(), 100);
        t->Grid->SetFilterRowVisible(true);
        t->Grid->SetColumnFilter(cAdi, QStringLiteral("urun 99"));
        QVERIFY(t->Model->AllLoaded());
        QCOMPARE(t->Grid->VisibleRowCount(), 11); // 99, 990 … 999
        QCOMPARE(qobject_cast<QLineEdit *>(t->Grid->FilterEdit(cAdi))->text(), QStringLiteral("urun 99"));
        t->Grid->SetColumnFilter(cGrup, QStringLiteral("g3"));
        QCOMPARE(t->Grid->VisibleRowCount(), 4); // 99, 991, 995, 999

        TDevExpressGridProperties *p = TDevExpressGridProperties::GetGridProperties(t->Grid.get());
        p->SetMultiSelect(true);
        p->SelectAll();
        QCOMPARE(t->Model->MarkCount(), 4);

        t->Grid->ClearFilters();
        QCOMPARE(t->Grid->VisibleRowCount(), 1000);
        QVERIFY(qobject_cast<QLineEdit *>(t->Grid->FilterEdit(cAdi))->text().isEmpty());
    }

    // A click in the filter row types there; it does not sort the column.
    void filterRowIsNoCaption()
    {
        auto t = sqlGrid();
        t->Grid->SetFilterRowVisible(true);
        QHeaderView *h = t->Grid->horizontalHeader();
        QCOMPARE(h->height(), 46);
        const int x = h->sectionViewportPosition(cAdi) + 10;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 35));
        QCOMPARE(h->sortIndicatorSection(), -1);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 10));
        QCOMPARE(h->sortIndicatorSection(), int(cAdi));
    }

    // --- bands ---------------------------------------------------------------------

    // A band lies over its columns as they are shown: it widens with them,
    // leaves a hidden one out, splits around a column moved into it, and a
    // click on it neither sorts nor drags; the captions below still sort, and
    // the filter row sits under them.
    void bandsFollowTheirColumns()
    {
        TGridUnderTest t;
        t.Model->Open(Urunler());
        t.show();
        t.Grid->SetBands({{QStringLiteral("Ürün"), {QStringLiteral("ID"), QStringLiteral("ADI")}},
                          {QStringLiteral("Sınıf"), {QStringLiteral("GRUP")}}});
        t.Grid->SetFilterRowVisible(true);
        t.Grid->resize(600, 300);
        QCoreApplication::processEvents();
        QHeaderView *h = t.Grid->horizontalHeader();
        QCOMPARE(h->height(), 69);
        const auto span = [h](int aFirst, int aLast) {
            return QRect(h->sectionViewportPosition(aFirst), 0,
                         h->sectionViewportPosition(aLast) + h->sectionSize(aLast) - h->sectionViewportPosition(aFirst), 23);
        };
        QCOMPARE(t.Grid->BandRects(0), QList<QRect>{span(cId, cAdi)});
        QCOMPARE(t.Grid->BandRects(1), QList<QRect>{span(cGrup, cGrup)});

        h->resizeSection(cAdi, h->sectionSize(cAdi) + 40);
        QCOMPARE(t.Grid->BandRects(0), QList<QRect>{span(cId, cAdi)});

        t.Grid->setColumnHidden(cId, true);
        QCOMPARE(t.Grid->BandRects(0), QList<QRect>{span(cAdi, cAdi)});
        t.Grid->setColumnHidden(cId, false);

        h->moveSection(h->visualIndex(cGrup), 1); // ID, GRUP, ADI
        QCOMPARE(t.Grid->BandRects(0), (QList<QRect>{span(cId, cId), span(cAdi, cAdi)}));
        h->moveSection(1, 2);

        const int x = h->sectionViewportPosition(cAdi) + 10;
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 10));
        QCOMPARE(h->sortIndicatorSection(), -1);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 58));
        QCOMPARE(h->sortIndicatorSection(), -1);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(x, 35));
        QCOMPARE(h->sortIndicatorSection(), int(cAdi));
        QCOMPARE(t.Grid->FilterEdit(cAdi)->geometry().top(), 46);

        // Without bands the captions take the top again.
        t.Grid->SetBands({});
        QCOMPARE(h->height(), 46);
        QVERIFY(t.Grid->BandRects(0).isEmpty());
    }

    // --- groups -------------------------------------------------------------------

    void groupsBringRowsTogether()
    {
        TGridUnderTest t;
        t.Model->Open(Urunler());
        t.Model->Column(cGrup).Caption = QStringLiteral("Grup");
        t.show();
        t.Grid->SetGroupColumn(cGrup);
        QCOMPARE(t.Grid->GroupColumn(), int(cGrup));
        QCOMPARE(t.names(), (QStringList{"ASPİRİN", "ÇAY", "PAROL", "İLAÇ", "ışık", "ILIK SU"}));
        QCOMPARE(t.Grid->Groups().size(), 3);
        QCOMPARE(t.Grid->GroupCaption(0), QStringLiteral("Grup : A (2)"));
        QCOMPARE(t.Grid->GroupCaption(1), QStringLiteral("Grup : B (3)"));
        QCOMPARE(t.Grid->GroupCaption(2), QStringLiteral("Grup : C (1)"));
        // The band sits above the group's first row; its cells are drawn below it.
        const int band = t.Grid->verticalHeader()->defaultSectionSize();
        QCOMPARE(t.Grid->rowHeight(0), 2 * band);
        QCOMPARE(t.Grid->rowHeight(1), band);
        QCOMPARE(t.Grid->CellTopInset(t.Model->index(0, cAdi)), band);
        QCOMPARE(t.Grid->CellTopInset(t.Model->index(1, cAdi)), 0);

        // Sorting orders the rows within their groups.
        t.Grid->sortByColumn(cAdi, Qt::DescendingOrder);
        QCOMPARE(t.names(), (QStringList{"ÇAY", "ASPİRİN", "PAROL", "İLAÇ", "ışık", "ILIK SU"}));
        QCOMPARE(t.Grid->Groups().size(), 3);

        // The filter row and the groups together: counts of the rows shown.
        t.Grid->SetColumnFilter(cAdi, QStringLiteral("ı"));
        QCOMPARE(t.Grid->Groups().size(), 2);
        QCOMPARE(t.Grid->GroupCaption(0), QStringLiteral("Grup : B (1)"));
        t.Grid->ClearFilters();

        // Without groups every row is an ordinary row again, in the order it has.
        t.Grid->SetGroupColumn(-1);
        QVERIFY(t.Grid->Groups().isEmpty());
        QCOMPARE(t.Grid->rowHeight(0), band);
        QCOMPARE(t.Grid->CellTopInset(t.Model->index(0, cAdi)), 0);
    }

    // A click on a band folds its group to the band alone; another unfolds it.
    void bandsFoldAndUnfold()
    {
        TGridUnderTest t;
        t.Model->Open(Urunler());
        t.show();
        t.Grid->SetGroupColumn(cGrup);
        t.Grid->setCurrentIndex(t.Model->index(3, cAdi)); // İLAÇ, inside group B
        const QRect bandB = t.Grid->GroupBandRect(1);
        QVERIFY(!bandB.isEmpty());
        QTest::mouseClick(t.Grid->viewport(), Qt::LeftButton, {}, bandB.center());
        QVERIFY(t.Grid->GroupCollapsed(1));
        QCOMPARE(t.Grid->VisibleRowCount(), 4); // A's two, B's band row, C's one
        QCOMPARE(t.Grid->rowHeight(2), t.Grid->verticalHeader()->defaultSectionSize());
        // The focus went to the folded group's band row.
        QCOMPARE(t.Grid->currentIndex().row(), 2);
        QTest::mouseClick(t.Grid->viewport(), Qt::LeftButton, {}, t.Grid->GroupBandRect(1).center());
        QVERIFY(!t.Grid->GroupCollapsed(1));
        QCOMPARE(t.Grid->VisibleRowCount(), 6);
        // A click on a row's cell is no band click.
        const QRect cell = t.Grid->visualRect(t.Model->index(4, cAdi));
        QTest::mouseClick(t.Grid->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(t.Grid->currentIndex().row(), 4);
        QVERIFY(!t.Grid->GroupCollapsed(1));
    }

    // The captions' context menu offers the groups while the grid allows them.
    void groupsFromTheCaptionMenu()
    {
        TGridUnderTest t;
        t.Model->Open(Urunler());
        t.show();
        QHeaderView *h = t.Grid->horizontalHeader();
        const QPoint onGrup(h->sectionViewportPosition(cGrup) + 5, 10);
        QStringList offered;
        const auto pick = [&offered](const QString &aCaption) {
            auto *poll = new QTimer;
            QObject::connect(poll, &QTimer::timeout, poll, [poll, aCaption, &offered] {
                auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                poll->deleteLater();
                poll->stop();
                for (QAction *a : menu->actions())
                    offered << a->text();
                for (QAction *a : menu->actions())
                    if (a->text() == aCaption)
                        a->trigger();
                menu->close();
            });
            poll->start(5);
        };
        // Not allowed: no menu at all.
        emit h->customContextMenuRequested(onGrup);
        QCOMPARE(t.Grid->GroupColumn(), -1);
        t.Grid->AllowGrouping = true;
        pick(QStringLiteral("Bu Sütuna Göre Grupla"));
        emit h->customContextMenuRequested(onGrup);
        QCOMPARE(offered, QStringList{QStringLiteral("Bu Sütuna Göre Grupla")});
        QCOMPARE(t.Grid->GroupColumn(), int(cGrup));
        offered.clear();
        pick(QStringLiteral("Gruplamayı Kaldır"));
        emit h->customContextMenuRequested(onGrup);
        QCOMPARE(offered, (QStringList{QStringLiteral("Bu Sütuna Göre Grupla"), QStringLiteral("Gruplamayı Kaldır")}));
        QCOMPARE(t.Grid->GroupColumn(), -1);
    }

    // Groups over an SQL list read every row, and hold across a refresh.
    void groupsOverTheWholeList()
    {
        auto t = sqlGrid();
        t->Grid->SetGroupColumn(cGrup);
        QVERIFY(t->Model->AllLoaded());
        QCOMPARE(t->Grid->Groups().size(), 4);
        QCOMPARE(t->Grid->Groups().at(0).Count, 250);
        t->Model->Refresh();
        QCOMPARE(t->Grid->Groups().size(), 4);
        QCOMPARE(t->Model->Value(0, cGrup).toString(), QStringLiteral("G0"));
        QCOMPARE(t->Model->Value(250, cGrup).toString(), QStringLiteral("G1"));
    }

    // --- stored layout ----------------------------------------------------------------

    // Order, widths, hidden columns, the sorted column and the groups come
    // back from the stored text, also when restored before the rows are there.
    void layoutComesBack()
    {
        QString stored;
        {
            TGridUnderTest t;
            t.Model->Open(Urunler());
            t.show();
            t.Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
            t.Grid->horizontalHeader()->moveSection(t.Grid->horizontalHeader()->visualIndex(cGrup), 0);
            t.Grid->setColumnHidden(cId, true);
            t.Grid->setColumnWidth(cAdi, 123);
            t.Grid->sortByColumn(cAdi, Qt::DescendingOrder);
            t.Grid->AllowGrouping = true;
            t.Grid->SetGroupColumn(cGrup);
            stored = t.Grid->StoreLayout();
        }
        QCOMPARE(stored, QStringLiteral("GRUP:%1:1;ID:%2:0;ADI:123:1|ADI:D|GRUP")
                             .arg(stored.section(u':', 1, 1), stored.section(u':', 3, 3)));

        TGridUnderTest t;
        t.Grid->SetDataSource(t.Model.get());
        TDevExpressGridProperties::Prepare(t.Grid.get(), true);
        t.Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
        t.Grid->AllowGrouping = true;
        t.Grid->RestoreLayout(stored); // no columns yet: applied once the rows come
        QCOMPARE(t.Grid->StoreLayout(), stored);
        t.Model->Open(Urunler());
        QHeaderView *h = t.Grid->horizontalHeader();
        QCOMPARE(h->logicalIndex(0), int(cGrup));
        QCOMPARE(h->logicalIndex(2), int(cAdi));
        QVERIFY(t.Grid->isColumnHidden(cId));
        QCOMPARE(t.Grid->columnWidth(cAdi), 123);
        QCOMPARE(h->sortIndicatorSection(), int(cAdi));
        QCOMPARE(h->sortIndicatorOrder(), Qt::DescendingOrder);
        QCOMPARE(t.Grid->GroupColumn(), int(cGrup));
        QCOMPARE(t.names(), (QStringList{"ÇAY", "ASPİRİN", "PAROL", "İLAÇ", "ışık", "ILIK SU"}));
    }

    // What is not a layout of ours, or names columns that are gone, changes
    // nothing of what it cannot name.
    void foreignLayoutsAreIgnored_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("firstColumn");
        QTest::newRow("empty") << "" << int(cId);
        QTest::newRow("not ours") << "geniş=3" << int(cId);
        QTest::newRow("old two-part text") << "GRUP:10:1|" << int(cId);
        QTest::newRow("a column that is gone") << "ESKI:50:1;ADI:40:1||" << int(cAdi);
        QTest::newRow("a broken entry") << "ADI;GRUP:x:1||" << int(cGrup);
    }
    void foreignLayoutsAreIgnored()
    {
        QFETCH(QString, layout);
        QFETCH(int, firstColumn);
        TGridUnderTest t;
        t.Model->Open(Urunler());
        t.show();
        t.Grid->RestoreLayout(layout);
        QCOMPARE(t.Grid->horizontalHeader()->logicalIndex(0), firstColumn);
        for (int c : {cId, cAdi, cGrup})
            QVERIFY(!t.Grid->isColumnHidden(c));
        QCOMPARE(t.Grid->GroupColumn(), -1);
    }

    // --- blank null dates -------------------------------------------------------------

    void dateNullFormat()
    {
        TNorvik_cxDateEdit first, second;
        second.SetRange(QDate(2020, 1, 1), QDate(2030, 1, 1));
        QLineEdit other;
        other.setText(QStringLiteral("aynı"));
        TDevExpressHelpers::SetDateNullFormat({&first, &other, &second, nullptr},
                                              QDateTime(QDate(1900, 1, 1), QTime(0, 0)), QString());
        for (TNorvik_cxDateEdit *e : {&first, &second}) {
            QVERIFY(TNorvik_cxDateEdit::IsNullDate(e->Date()));
            QCOMPARE(e->text(), QString());
            QCOMPARE(e->MinDate(), Tools::EmptyDate());
        }
        QCOMPARE(second.MaxDate(), QDate(2030, 1, 1));
        QCOMPARE(other.text(), QStringLiteral("aynı"));
        TDevExpressHelpers::SetDateNullFormat({&first}, QDateTime(QDate(2024, 2, 29), QTime(0, 0)),
                                              QStringLiteral("29.02.2024"));
        QCOMPARE(first.Date(), QDate(2024, 2, 29));
        QCOMPARE(first.text(), QStringLiteral("29.02.2024"));
    }
};

QTEST_MAIN(TestGridViews)
#include "tst_gridviews.moc"
