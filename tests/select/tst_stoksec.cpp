// The product list on a real database: searches by name (Turkish letters in
// both cases), by any of the ten barcodes and by a scanned data-matrix code,
// the status and group filters, picking by keyboard alone, the product card
// through the window registry, rights in every action, deleting with its
// question, the focused product's panel and bottom pages, the pharmacy's
// discount, the drug-information buttons.
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/SeriMiad.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"
#include "select/FStokSec.h"
#include "stock/IlacBilgisi.h"
#include "stock/StokService.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "ui/FRepoKart.h"
#include "ui/GridModel.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

using namespace kalmora::test;
using namespace ExceptionMessages;

namespace {

// Must name the section whose rights TFStokSec asks for; otherwise GiveRights would change rights
// that the list does not look at.
const QString Bolum = QStringLiteral("tanımlar.ürüntanımları");
// Lets TFTestStokKart, which the window registry creates, reach the test database. It points at
// m_stock.db, owns nothing and is set in initTestCase before a card can open.
QSqlDatabase *gDb = nullptr;
// The id the card gives to a new product. It is fixed for the whole run, so a test that saves a
// new product has to delete the row again.
int gNewId = 0;

// The product card of a later layer, stood in for: saves a new product (or
// renames the loaded one) as the user's F2 would, and closes.
class TFTestStokKart : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFTestStokKart(QWidget *aOwner) : TFRepoKart(aOwner) {}
    // Both stay empty because SaveEntity writes straight to the database and needs no entity in
    // memory.
    void NewEntity() override {}
    void LoadEntity(int) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoKart::showEvent(aEvent);
        // The zero timer delays the save until the event loop runs again, after the show event is
        // finished. Saving directly here would close the card while it is still being shown.
        QTimer::singleShot(0, this, [this] { btnSaveClick(); });
    }
    void SaveEntity() override
    {
        // An id below 1 means a new product, any other id the one to rename. FinishSave hands the
        // id back, by which the list finds the row to focus.
        if (LoadEntityId() < 1) {
            // The name begins with PAROL and DURUM is 'T', so the new row still passes the search
            // "PAROL" and the default status filter after the reload; otherwise it could not be
            // focused.
            exec(*gDb, QStringLiteral("INSERT INTO STOK (ID, ROW_VERSION, BARKOD_1, URUN_ADI, STOK_TIPI, DURUM, ICADEDI, "
                                      "KDV_ORANI) VALUES (?, 1, '8690000009999', 'PAROL YENİ', 1, 'T', 1, 10)"),
                 {gNewId});
            FinishSave(gNewId);
        } else {
            // The new name keeps the PAROL prefix for the same reason. It also serves as a trace:
            // a test can tell from it whether a card was opened for editing.
            exec(*gDb, QStringLiteral("UPDATE STOK SET URUN_ADI = 'PAROL DEĞİŞTİ' WHERE ID = ?"), {LoadEntityId()});
            FinishSave(LoadEntityId());
        }
    }
};

// The three rights are separate here, so that refusesWithoutTheRight can take away just the one
// under test.
void GiveRights(bool aYeni, bool aDuzelt, bool aSil)
{
    fixture::SetSectionRights(Bolum, aYeni, aDuzelt, aSil);
}

// LoadAll comes first so that rowCount() covers the whole result and not just the rows fetched so
// far. The names come in row order, so comparing them checks the sorting too.
QStringList Names(TFStokSec &aList)
{
    aList.BrowseGridModel()->LoadAll();
    QStringList names;
    for (int r = 0; r < aList.BrowseGridModel()->rowCount(); ++r)
        names << aList.BrowseGridModel()->FieldValue(r, QStringLiteral("URUNADI")).toString();
    return names;
}

// Calls the timer's handler directly, so the search has run when this returns, without the typing
// pause. typingLoadsOnceAfterThePause covers the pause itself.
void Search(TFStokSec &aList, const QString &aText)
{
    aList.edtSearchText()->setText(aText);
    aList.LoadTimerTimer();
}

} // namespace

// Each test opens a TFStokSec of its own on one shared database, searches through Search() or real
// key strokes, and reads the rows with Names() or the panel with PanelRow(). Qt Test runs the
// slots in the order they are declared, and some leave data that later ones see: the stock that
// panelShowsStockAndPrices gives PAROLEX is needed by rowsWithoutStockTinted. Tests that set
// groups, prescription types or an institution undo them at their end, as later expectations count
// on the plain values.
class TestStokSec : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    // Opened first and closed last, as m_stock and m_setup both work on it.
    fixture::SharedDatabase m_db;
    stockfx::StockDb m_stock;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    // Ids of the products made in initTestCase. m_pasif is the inactive one, which the default
    // status filter leaves out.
    int m_parol = 0, m_parolex = 0, m_isofen = 0, m_ibufen = 0, m_pasif = 0, m_yuzde = 0;

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_stock.OpenOn(m_db.db);
        // Has to be set before the first card opens, since SaveEntity dereferences it without a
        // check.
        gDb = &m_stock.db;
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);

        // The second barcode sits in the seventh column to show that the search looks beyond the
        // first. With the price of 100 below, the 10 percent discount gives the institution price
        // of 90 that panelShowsStockAndPrices expects.
        m_parol = m_stock.Urun(QStringLiteral("8690000000011"), QStringLiteral("PAROL 500 MG"), 0,
                               {{"BARKOD_7", "8690000000777"}, {"KAMU_INDIRIMI", 10.0}, {"IEGM", "T"}});
        m_parolex = m_stock.Urun(QStringLiteral("8690000000028"), QStringLiteral("PAROLEX"));
        // İSOFEN and IBUFEN differ in their first letter by the dot alone, which is what the two
        // Turkish case rows of searches_data tell apart.
        m_isofen = m_stock.Urun(QStringLiteral("8690000000035"), QStringLiteral("İSOFEN"));
        m_ibufen = m_stock.Urun(QStringLiteral("8690000000042"), QStringLiteral("IBUFEN"));
        m_pasif = m_stock.Urun(QStringLiteral("8690000000059"), QStringLiteral("PAROL ESKİ"), 0, {{"DURUM", "F"}});
        // A name that begins with a LIKE wildcard, so a search for "%5" shows whether the sign is
        // taken literally.
        m_yuzde = m_stock.Urun(QStringLiteral("8690000000066"), QStringLiteral("%5 DEKSTROZ"));
        // Dated three days back, so it is the price in force during the whole run.
        m_stock.Fiyat(m_parol, sfytSatis, QDateTime::currentDateTime().addDays(-3), 100.0);
        // Leaves a gap of 500 ids for the products that later tests add through m_stock, so they
        // do not run into the card's fixed id.
        gNewId = m_stock.nextId + 500;
        // The list looks its card up in the registry under this name, so registering here puts the
        // test card in its place and enables New and Edit.
        TWindowRegistry::Instance().Register(TFStokSec::KartClassName(),
                                             [](QWidget *aOwner, const TFormParameters &aParameters) {
                                                 auto card = std::make_unique<TFTestStokKart>(aOwner);
                                                 // SaveEntity chooses between insert and update by
                                                 // LoadEntityId(), so the caller's parameters must
                                                 // reach the card before it is shown.
                                                 TFRepoForm::SetFormParameters(card.get(), aParameters);
                                                 return card;
                                             });
    }
    // Runs before each test function and data row, which undoes the rights that
    // refusesWithoutTheRight takes away.
    void init() { GiveRights(true, true, true); }
    void cleanupTestCase()
    {
        // The steps of initTestCase in reverse; the object manager is destroyed before the
        // database closes.
        TWindowRegistry::Instance().Unregister(TFStokSec::KartClassName());
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_stock.Close();
        m_db.Close();
    }

    // --- searching ------------------------------------------------------------

    void searches_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type"); // 0 Başında, 1 İçinde, 2 Sonunda
        QTest::addColumn<QStringList>("names");
        // PAROL ESKİ begins the same way but is inactive, so it must be missing from the result.
        QTest::newRow("name prefix") << "PARO" << 0 << QStringList{"PAROL 500 MG", "PAROLEX"};
        // The trailing blank counts: "parol " matches PAROL 500 MG but not PAROLEX.
        QTest::newRow("prefix in lower case") << "parol " << 0 << QStringList{"PAROL 500 MG"};
        // In Turkish the capital of i is İ and the capital of ı is I. A plain upper-casing would
        // turn "i" into "I" and find IBUFEN instead.
        QTest::newRow("dotted i finds İ only") << "i" << 0 << QStringList{"İSOFEN"};
        QTest::newRow("dotless ı finds I only") << "ı" << 0 << QStringList{"IBUFEN"};
        QTest::newRow("contains") << "FEN" << 1 << QStringList{"IBUFEN", "İSOFEN"};
        QTest::newRow("ends") << "LEX" << 2 << QStringList{"PAROLEX"};
        QTest::newRow("first barcode") << "8690000000028" << 0 << QStringList{"PAROLEX"};
        QTest::newRow("seventh barcode") << "8690000000777" << 0 << QStringList{"PAROL 500 MG"};
        // The pieces join into one GS1 string: 01 with the 14-digit product number, 21 with the
        // serial, 17 with the expiry date and 10 with the lot. The number 08690000000777 without
        // its leading zero is 8690000000777, the seventh barcode of PAROL 500 MG.
        QTest::newRow("data-matrix code") << "0108690000000777" "21ABC123" "17281231" "10LOT9" << 0
                                          << QStringList{"PAROL 500 MG"};
        QTest::newRow("% matches itself") << "%5" << 0 << QStringList{"%5 DEKSTROZ"};
        // As a LIKE wildcard "_" would stand for the A and find the PAROL products; taken
        // literally, it matches nothing.
        QTest::newRow("_ matches itself") << "P_ROL" << 0 << QStringList{};
    }
    void searches()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(QStringList, names);
        TFStokSec list;
        QVERIFY(showActive(&list));
        // The search type is set before Search(), which loads at once with whatever is chosen by
        // then.
        list.cbxSearchType()->setCurrentIndex(type);
        Search(list, text);
        QCOMPARE(Names(list), names);
    }

    // Typing waits for the pause: a burst loads once, 300 ms after the last key.
    void typingLoadsOnceAfterThePause()
    {
        TFStokSec list;
        QVERIFY(showActive(&list));
        // Showing the list loads it as well, so the test counts from here and not from zero.
        const int loads = list.LoadCount();
        typeText(list.edtSearchText(), QStringLiteral("PAR"));
        // Straight after the three keys nothing may have been loaded yet.
        QCOMPARE(list.LoadCount(), loads);
        QTRY_COMPARE_WITH_TIMEOUT(list.LoadCount(), loads + 1, 2000);
        QCOMPARE(Names(list), (QStringList{"PAROL 500 MG", "PAROLEX"}));
        // Longer than the pause of 300 ms, so a second load still waiting on the timer would show
        // up in the count.
        QTest::qWait(400);
        QCOMPARE(list.LoadCount(), loads + 1);
    }

    void minimumSearchLength()
    {
        TFStokSec list;
        // Set before the list is shown, and the placeholder text must then carry the number.
        list.SetMinSearchCharsCount(3);
        QVERIFY(showActive(&list));
        QCOMPARE(list.edtSearchText()->placeholderText(), QStringLiteral("En az 3 karakter giriniz."));
        const int loads = list.LoadCount();
        // Two characters are below the limit of three and must not even start the timer; the third
        // one does.
        list.edtSearchText()->setText(QStringLiteral("PA"));
        QVERIFY(!list.LoadTimer()->isActive());
        list.edtSearchText()->setText(QStringLiteral("PAR"));
        QVERIFY(list.LoadTimer()->isActive());
        QTRY_COMPARE_WITH_TIMEOUT(list.LoadCount(), loads + 1, 2000);
    }

    void statusFilter_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QStringList>("names");
        // The number is the index in cbDurum: 0 shows both states, 1 the active products, 2 the
        // inactive ones.
        QTest::newRow("Aktif") << 1 << QStringList{"PAROL 500 MG", "PAROLEX"};
        QTest::newRow("Pasif") << 2 << QStringList{"PAROL ESKİ"};
        // PAROL ESKİ stands before PAROLEX because the blank sorts before the letter E.
        QTest::newRow("Hepsi") << 0 << QStringList{"PAROL 500 MG", "PAROL ESKİ", "PAROLEX"};
    }
    void statusFilter()
    {
        QFETCH(int, durum);
        QFETCH(QStringList, names);
        TFStokSec list;
        QVERIFY(showActive(&list));
        QCOMPARE(list.cbDurum()->currentText(), QStringLiteral("Aktif"));
        list.edtSearchText()->setText(QStringLiteral("PAROL"));
        // Text and status are both set before the single load, so the result shows the two filters
        // working together.
        list.cbDurum()->setCurrentIndex(durum);
        list.LoadTimerTimer();
        QCOMPARE(Names(list), names);
    }

    // --- picking ----------------------------------------------------------------

    // A barcode typed into a selector and Enter: searched at once and picked.
    void barcodeAndEnterPicks()
    {
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokSec>(QStringLiteral("Stok Seçimi"), [](QWidget *dialog) {
            auto *edit = dialog->findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtSearchText"));
            typeText(edit, QStringLiteral("8690000000777"));
            // Enter follows the typing directly, before the pause has run out. The list must
            // therefore search by itself before picking, or it would pick from the rows loaded
            // earlier.
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto result = TFRepoSecim::ExecuteAsSelector<TFStokSec>(nullptr);
        QCOMPARE(result->Result(), int(FormResultCode::Ok));
        QCOMPARE(result->SelectedItems(), QList<int>{m_parol});
    }

    // Down arrows in the search box move in the list; Enter picks that row.
    void arrowsAndEnterPick()
    {
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokSec>(QStringLiteral("Stok Seçimi"), [](QWidget *dialog) {
            auto *edit = dialog->findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtSearchText"));
            typeText(edit, QStringLiteral("PARO"));
            // the rows of "PARO" come after the pause
            QTest::qWait(400);
            // The first row, PAROL 500 MG, is focused after the load, so one Down leads to
            // PAROLEX. Enter must then pick that row and not go back to the first.
            QTest::keyClick(edit, Qt::Key_Down);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        const auto result = TFRepoSecim::ExecuteAsSelector<TFStokSec>(nullptr);
        QCOMPARE(result->Result(), int(FormResultCode::Ok));
        QCOMPARE(result->SelectedItems(), QList<int>{m_parolex});
    }

    // Enter with no matching row, or in an empty search box (no product asked
    // for), leaves the selector open; Esc closes it with code 2.
    void enterWithoutRowsChoosesNothing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("no matching row") << QStringLiteral("YOKBÖYLEBİRŞEY");
        QTest::newRow("empty search") << QString();
    }
    void enterWithoutRowsChoosesNothing()
    {
        QFETCH(QString, text);
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokSec>(QStringLiteral("Stok Seçimi"), [text](QWidget *dialog) {
            auto *edit = dialog->findChild<TNorvik_cxTextEdit *>(QStringLiteral("edtSearchText"));
            // The text is set in one step and Enter follows at once, so the outcome rests on the
            // search that Enter itself makes.
            edit->setText(text);
            QTest::keyClick(edit, Qt::Key_Return);
            QVERIFY(dialog->isVisible());
            // Ends the modal window; ExecuteAsSelector would otherwise keep waiting.
            QTest::keyClick(edit, Qt::Key_Escape);
        });
        const auto result = TFRepoSecim::ExecuteAsSelector<TFStokSec>(nullptr);
        QCOMPARE(result->Result(), int(FormResultCode::Cancel));
        QVERIFY(result->SelectedItems().isEmpty());
    }

    // Enter in an empty search box of the browser opens no card.
    void enterOnAnEmptySearchOpensNoCard()
    {
        TFStokSec list;
        QVERIFY(showActive(&list));
        // Makes sure there is a row that Enter could open; on an empty list the test would prove
        // nothing.
        QVERIFY(list.BrowseGridModel()->rowCount() > 0);
        list.edtSearchText()->setFocus();
        QTest::keyClick(list.edtSearchText(), Qt::Key_Return);
        // The test card renames a product it is opened for, so a count of zero shows that no card
        // was opened.
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK WHERE URUN_ADI = 'PAROL DEĞİŞTİ'").toInt(), 0);
        QVERIFY(list.isVisible());
    }

    // Clearing the search box brings the whole list back, even under a
    // minimum search length.
    void clearedSearchBringsTheListBack()
    {
        TFStokSec list;
        list.SetMinSearchCharsCount(3);
        QVERIFY(showActive(&list));
        // The size of the full list, taken before the search and compared again after the box is
        // cleared.
        const int all = int(Names(list).size());
        int loads = list.LoadCount();
        retypeText(list.edtSearchText(), QStringLiteral("PAROLEX"));
        QTRY_COMPARE_WITH_TIMEOUT(list.LoadCount(), loads + 1, 2000);
        QCOMPARE(Names(list), QStringList{"PAROLEX"});
        // Read again because the first search has raised the count by one.
        loads = list.LoadCount();
        list.edtSearchText()->selectAll();
        // With the whole text selected, one Backspace empties the box. Zero characters is below
        // the minimum of three, yet a load must follow.
        QTest::keyClick(list.edtSearchText(), Qt::Key_Backspace);
        QTRY_COMPARE_WITH_TIMEOUT(list.LoadCount(), loads + 1, 2000);
        QCOMPARE(int(Names(list).size()), all);
        // Guards the comparison above: with a very short list, the full result would look much
        // like that of the search.
        QVERIFY(all > 2);
    }

    // The list's columns: hidden id, the untitled warning picture of a
    // product below zero, barcode, name, hidden stock.
    void columnsOfTheList()
    {
        const int eksi = m_stock.Urun(QStringLiteral("8690000000073"), QStringLiteral("ZEKSİ STOKLU"));
        m_stock.Urun(QStringLiteral("8690000000080"), QStringLiteral("ZEKSİ STOKSUZ"));
        const int fis = m_stock.Fis(1, QDateTime::currentDateTime());
        // An outgoing movement of 3 on a product that had no stock leaves it at -3. The other
        // product stays at 0, the limit where the warning must not appear.
        m_stock.Hareket(fis, eksi, 1, 2, 3, QDateTime::currentDateTime());
        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("ZEKSİ"));
        QCOMPARE(Names(list), (QStringList{"ZEKSİ STOKLU", "ZEKSİ STOKSUZ"}));
        kalmora::ui::TGridModel *model = list.BrowseGridModel();
        QHeaderView *header = list.BrowseGrid()->horizontalHeader();
        QStringList shown;
        for (int v = 0; v < header->count(); ++v) {
            // Goes from the position on screen to the model's column, so the check covers the
            // order the user sees and not the order in the model.
            const int c = header->logicalIndex(v);
            if (!list.BrowseGrid()->isColumnHidden(c))
                shown << model->Column(c).FieldName.toUpper();
        }
        QCOMPARE(shown, (QStringList{"CALCRESIM", "BARKOD", "URUNADI"}));
        const int resim = model->FindColumn(QStringLiteral("CALCRESIM"));
        QCOMPARE(model->headerData(resim, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
        // Row 0 is at -3 and has the picture; row 1 is at 0 and has none.
        QVERIFY(!model->index(0, resim).data(Qt::DecorationRole).value<QIcon>().isNull());
        QVERIFY(!model->index(1, resim).data(Qt::DecorationRole).isValid());
        // The cell shows the picture alone, without the value of the field beside it.
        QCOMPARE(model->index(0, resim).data(Qt::DisplayRole).toString(), QString());
    }

    // --- card, rights, delete ---------------------------------------------------

    // New opens the registered product card; the saved product is focused after the reload.
    void newAndEditOpenTheCard()
    {
        // Created before the list, so that an unexpected message is recorded and can be checked at
        // the end.
        TRecordedInteraction recorded;
        TFStokSec list;
        QVERIFY(showActive(&list));
        QVERIFY(list.btnNew()->isEnabled());
        // The search is active before the card opens, so the reload after saving must still
        // contain the new product; its name begins with PAROL for this.
        Search(list, QStringLiteral("PAROL"));
        // Insert is pressed in the search box, not in the grid. The card opens, saves through its
        // timer and closes, all before the focused id is checked.
        QTest::keyClick(list.edtSearchText(), Qt::Key_Insert);
        QCOMPARE(list.FocusedId(), gNewId);
        QCOMPARE(m_stock.Value("SELECT URUN_ADI FROM STOK WHERE ID = ?", {gNewId}).toString(), QStringLiteral("PAROL YENİ"));
        // The card was the active window until it closed, so the list is made active again for the
        // focus and F3 to arrive where intended.
        QApplication::setActiveWindow(&list);
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_F3);
        QCOMPARE(m_stock.Value("SELECT URUN_ADI FROM STOK WHERE ID = ?", {gNewId}).toString(),
                 QStringLiteral("PAROL DEĞİŞTİ"));
        QCOMPARE(list.FocusedId(), gNewId);
        // gNewId would clash on a second insert, and a further active PAROL product would upset
        // the later tests that expect exactly two.
        exec(m_stock.db, QStringLiteral("DELETE FROM STOK WHERE ID = ?"), {gNewId});
        QVERIFY(recorded.Record->Texts("message").isEmpty());
    }

    void withoutTheCardNewAndEditAreDisabled()
    {
        // New and Edit depend on a registered card, so removing the registration must disable both
        // buttons.
        TWindowRegistry::Instance().Unregister(TFStokSec::KartClassName());
        {
            TFStokSec list;
            QVERIFY(showActive(&list));
            QVERIFY(!list.btnNew()->isEnabled());
            QVERIFY(!list.btnEdit()->isEnabled());
        }
        // Puts the card back, as the tests that follow open the list with New and Edit in use.
        initTestCaseCardAgain();
    }

    // Without the right nothing happens, whichever way the action is asked for.
    void refusesWithoutTheRight_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("message");
        QTest::newRow("Insert") << "Insert" << YeniYetkisiYok;
        QTest::newRow("F3") << "F3" << DuzeltYetkisiYok;
        // In the browser, as opposed to the selector, Enter means editing the focused product, so
        // it needs the same right as F3.
        QTest::newRow("Enter in the browser") << "Enter" << DuzeltYetkisiYok;
        QTest::newRow("Delete key") << "Delete" << SilYetkisiYok;
        QTest::newRow("Tüm Stokları Aktif Yap") << "AllActive" << DuzeltYetkisiYok;
    }
    void refusesWithoutTheRight()
    {
        QFETCH(QString, route);
        QFETCH(QString, message);
        // Takes away just the right the route needs. For "Delete" this gives new = true, edit =
        // true, delete = false, so a refusal cannot come from another right.
        GiveRights(route != "Insert", route != "F3" && route != "Enter" && route != "AllActive", route != "Delete");
        // Makes sure there is an inactive product. If "Tüm Stokları Aktif Yap" ran in spite of the
        // missing right, its DURUM would change to 'T' and the last check would fail.
        exec(m_stock.db, QStringLiteral("UPDATE STOK SET DURUM = 'F' WHERE ID = ?"), {m_pasif});
        TRecordedInteraction recorded;
        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("PAROL"));
        list.BrowseGrid()->setFocus();
        if (route == "Insert")
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
        else if (route == "F3")
            QTest::keyClick(list.BrowseGrid(), Qt::Key_F3);
        else if (route == "Enter")
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Return);
        else if (route == "Delete")
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        else
            list.btnAllActive()->trigger();
        QVERIFY2(recorded.Record->Texts("message").join("\n").contains(message),
                 qPrintable(recorded.Record->Texts("message").join("\n")));
        // The refusal has to come before the question, so nothing may have been asked.
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        // Neither of the two active PAROL products may be gone, whichever row was focused.
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK WHERE ID IN (?, ?)", {m_parol, m_parolex}).toInt(), 2);
        QCOMPARE(m_stock.Value("SELECT DURUM FROM STOK WHERE ID = ?", {m_pasif}).toString(), QStringLiteral("F"));
    }

    // Delete asks with the product's name, No as default; a product with
    // movements is refused with the service's message and stays.
    void deleteAsksAndRefusesAProductInUse()
    {
        const int silinecek = m_stock.Urun(QStringLiteral("8690000000080"), QStringLiteral("SİLİNECEK"));
        const int kullanilan = m_stock.Urun(QStringLiteral("8690000000097"), QStringLiteral("SİLİNEMEZ"));
        const int fis = m_stock.Fis(1, QDateTime::currentDateTime());
        // This movement is what makes the service refuse to delete the second product.
        m_stock.Hareket(fis, kullanilan, 1, 1, 5, QDateTime::currentDateTime());

        TRecordedInteraction recorded;
        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("SİLİNECEK"));
        // The answer must be waiting before the key is pressed, because the question is asked
        // while keyClick is still running.
        recorded.Record->Answers = {mrNo};
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        QCOMPARE(recorded.Record->Texts("question"),
                 QStringList{"Onay|[SİLİNECEK] Adlı Ürün Silinecektir! Onaylıyormusunuz?"});
        // After No the row must still be there; the same key answered with Yes then removes it.
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK WHERE ID = ?", {silinecek}).toInt(), 1);
        recorded.Record->Answers = {mrYes};
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK WHERE ID = ?", {silinecek}).toInt(), 0);
        // The search for the deleted name is still active, so an empty list shows that the rows
        // were read again.
        QVERIFY(Names(list).isEmpty());

        Search(list, QStringLiteral("SİLİNEMEZ"));
        recorded.Record->Answers = {mrYes};
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK WHERE ID = ?", {kullanilan}).toInt(), 1);
        // Holds the messages of the whole test, so it also shows that the first delete went
        // through without one.
        const QStringList messages = recorded.Record->Texts("message");
        QCOMPARE(messages, QStringList{"Hata|Bu Karta Girilmiş Hareketler Var! Kartı Silemezsiniz!"});
    }

    // --- the focused product's panel -------------------------------------------

    void panelShowsStockAndPrices()
    {
        const int fis = m_stock.Fis(1, QDateTime::currentDateTime());
        // PAROLEX keeps this stock of 4 for the rest of the run, and rowsWithoutStockTinted needs
        // it.
        m_stock.Hareket(fis, m_parolex, 1, 1, 4, QDateTime::currentDateTime());
        TFStokSec list;
        QVERIFY(showActive(&list));
        // "PAROL 5" matches PAROL 500 MG alone, which makes it the focused product whose values
        // the panel shows.
        Search(list, QStringLiteral("PAROL 5"));
        QCOMPARE(list.PanelRow("Fiyat")->text(), Tools::CurrToStrF(100));
        // The price of 100 less the product's 10 percent discount gives 90 for the institution.
        // The patient shares are 10 and 20 percent of that: 9 and 18.
        QCOMPARE(list.PanelRow("KurumFiyati")->text(), Tools::CurrToStrF(90));
        QCOMPARE(list.PanelRow("ECTutar")->text(), Tools::CurrToStrF(9) + " - " + Tools::CurrToStrF(18));
        Search(list, QStringLiteral("PAROLEX"));
        QCOMPARE(list.PanelRow("StokMevcudu")->text(), QStringLiteral("4"));
        // Without a price the row shows zero, while the patient shares stay blank.
        QCOMPARE(list.PanelRow("Fiyat")->text(), Tools::CurrToStrF(0));
        QCOMPARE(list.PanelRow("ECTutar")->text(), QString());
    }

    // A product the public payer does not pay: "ÖDENMEZ" and no patient shares.
    void patientSharesBlankWhenNotPaid_data()
    {
        QTest::addColumn<double>("satis");
        QTest::addColumn<bool>("iegm");
        QTest::addColumn<double>("eczInd");
        QTest::addColumn<QString>("kurum");
        QTest::addColumn<QString>("ec");
        // The pharmacy's discount lowers the patient shares but not the institution price: 100
        // stays 100, while the shares are taken from 100 - 10 = 90, giving 9 and 18.
        QTest::newRow("paid") << 100.0 << true << 10.0 << Tools::CurrToStrF(100)
                              << Tools::CurrToStrF(9) + " - " + Tools::CurrToStrF(18);
        QTest::newRow("ÖDENMEZ") << 100.0 << false << 10.0 << QStringLiteral("ÖDENMEZ") << QString();
        // Without a price both texts are blank, not zero, although the product counts as paid.
        QTest::newRow("no price") << 0.0 << true << 0.0 << QString() << QString();
    }
    void patientSharesBlankWhenNotPaid()
    {
        QFETCH(double, satis);
        QFETCH(bool, iegm);
        QFETCH(double, eczInd);
        QFETCH(QString, kurum);
        QFETCH(QString, ec);
        // Calls the calculation on its own, without a window or database. The 0 leaves the price
        // without a discount of its own, so eczInd alone changes the shares.
        const TKurumFiyatiMetni m = KurumFiyatiMetni(satis, 0, iegm, eczInd);
        QCOMPARE(m.KurumFiyati, kurum);
        QCOMPARE(m.ECTutar, ec);
    }

    // A product without stock is on a light green ground; one in stock keeps the style's colours.
    void rowsWithoutStockTinted()
    {
        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("PAROL"));
        // Fixes which row is which: row 0 is without stock, and row 1 has the 4 that
        // panelShowsStockAndPrices entered.
        QCOMPARE(Names(list), (QStringList{QStringLiteral("PAROL 500 MG"), QStringLiteral("PAROLEX")}));
        // The focus is moved to the other row before each colour check, so the colours of the
        // focused row do not mix into the result.
        list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(1, 1));
        QColor zemin, yazi;
        QVERIFY(list.BrowseGrid()->CellColors(list.BrowseGridModel()->index(0, 1), zemin, yazi));
        QCOMPARE(zemin, QColor(228, 238, 219));
        list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(0, 1));
        // CellColors returns false when the row has no colours of its own; the style's then apply.
        QVERIFY(!list.BrowseGrid()->CellColors(list.BrowseGridModel()->index(1, 1), zemin, yazi));
    }

    // --- filters ----------------------------------------------------------------

    // The manufacturer waits for "Ara"; the prescription type reloads at once.
    void filtersNarrowTheList()
    {
        TStokService stoklar;
        stoklar.FirmaService().New();
        stoklar.FirmaService().Entity()->SetKod(QStringLiteral("FRM1"));
        stoklar.FirmaService().Entity()->SetAciklama(QStringLiteral("ATABAY"));
        stoklar.FirmaService().Save();
        // The id is read after Save, once the new manufacturer is stored.
        const int firma = stoklar.FirmaService().Entity()->Id();
        m_stock.Exec(QStringLiteral("UPDATE STOK SET FIRMA_ID = ? WHERE ID = ?"), {firma, m_isofen});
        m_stock.Exec(QStringLiteral("UPDATE STOK SET RECETE_TIPI = 2 WHERE ID IN (?, ?)"), {m_parolex, m_ibufen});

        TFStokSec list;
        QVERIFY(showActive(&list));
        const int yukleme = list.LoadCount();
        list.lcbFirma()->ChangeSelectedItem(firma);
        // Waits longer than the typing pause of 300 ms, so a load started by the choice of
        // manufacturer would have been counted.
        QTest::qWait(400);
        QCOMPARE(list.LoadCount(), yukleme); // no load by itself
        list.btnSearch()->click();
        // Runs the load directly instead of waiting for the timer.
        list.LoadTimerTimer();
        QCOMPARE(Names(list), QStringList{QStringLiteral("İSOFEN")});

        // Clears the manufacturer first; combined with it, the prescription filter would find
        // nothing, as İSOFEN has no type 2.
        list.lcbFirma()->setCurrentIndex(-1);
        list.cbxReceteTipi()->setCurrentIndex(2);
        QVERIFY(list.LoadTimer()->isActive());
        list.LoadTimerTimer();
        QCOMPARE(Names(list), (QStringList{QStringLiteral("IBUFEN"), QStringLiteral("PAROLEX")}));
        // Without a WHERE, so both fields go back to plain values for each product and later tests
        // find no leftover filter data.
        m_stock.Exec(QStringLiteral("UPDATE STOK SET RECETE_TIPI = 0, FIRMA_ID = NULL"));
    }

    // --- panel and bottom pages --------------------------------------------------

    void bottomPagesOfTheFocusedProduct()
    {
        // Puts İSOFEN and IBUFEN into one equivalence group; its code E077 is what the panel
        // shows.
        m_stock.Exec(QStringLiteral("UPDATE STOK SET MUADIL_GRUP_NO = 77, MUADIL_KODU = 'E077' WHERE ID IN (?, ?)"),
                     {m_isofen, m_ibufen});
        const QDateTime now = QDateTime::currentDateTime();
        const int fis = m_stock.Fis(1, now.addDays(-1));
        // The incoming 3 make İSOFEN the best stocked of its group and give the statement page its
        // one line.
        m_stock.Hareket(fis, m_isofen, 1, 1, 3, now.addDays(-1));
        m_stock.Seri(m_isofen, QStringLiteral("SR-1"), smdtStokta, 1, QDateTime(QDate(2028, 5, 1), QTime(0, 0)),
                     QStringLiteral("P1"));
        // SR-2 is already issued, so the serial page must list SR-1 alone and count one.
        m_stock.Seri(m_isofen, QStringLiteral("SR-2"), smdtCikmis, 1, QDateTime(QDate(2028, 5, 1), QTime(0, 0)));
        m_stock.Fiyat(m_isofen, sfytAlis, now.addDays(-2), 7.5);
        m_stock.Fiyat(m_isofen, sfytSatis, now.addDays(5), 12.0); // a future price

        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("İSOFEN"));
        QCOMPARE(list.PanelRow(QStringLiteral("EsdegerGrup"))->text(), QStringLiteral("E077"));
        QCOMPARE(list.PanelRow(QStringLiteral("EnFazlaStokluEsdeger"))->text(), QStringLiteral("İSOFEN"));
        // isVisibleTo asks whether the panel would show inside the list, without depending on
        // whether the list itself is on the screen.
        QVERIFY(list.ileriFiyatPanel()->isVisibleTo(&list));
        QVERIFY(list.tmrileriFiyat()->isActive());
        QCOMPARE(list.PanelRow(QStringLiteral("ileriFiyat"))->text(), Tools::CurrToStrF(12));
        // The pages are read only while "Detay Ekranı" is down.
        QCOMPARE(list.AltSayfa(QStringLiteral("Seri Bilgileri"))->Active(), false);
        list.btnDetailsMonitor()->trigger();
        QTabWidget *pages = list.pcAdditionalInfoBottom();
        // Selects the page by its caption and then loads it completely, so that rowCount() can be
        // compared. The page must be the current one, as basliklar reads the grid from
        // currentWidget().
        auto sayfa = [&](const QString &aCaption) {
            for (int i = 0; i < pages->count(); ++i)
                if (pages->tabText(i) == aCaption)
                    pages->setCurrentIndex(i);
            kalmora::ui::TGridModel *m = list.AltSayfa(aCaption);
            m->LoadAll();
            return m;
        };
        kalmora::ui::TGridModel *seriler = sayfa(QStringLiteral("Seri Bilgileri"));
        QCOMPARE(seriler->rowCount(), 1);
        QCOMPARE(seriler->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("SR-1"));
        QCOMPARE(list.lblSeriSayisi()->text(), QStringLiteral("Seri Sayısı : 1"));
        kalmora::ui::TGridModel *alis = sayfa(QStringLiteral("Alış Fiyatları"));
        QCOMPARE(alis->rowCount(), 1);
        QCOMPARE(alis->FieldValue(0, QStringLiteral("Fiyat")).toDouble(), 7.5);
        kalmora::ui::TGridModel *ekstre = sayfa(QStringLiteral("Ürün Ekstresi"));
        QCOMPARE(ekstre->rowCount(), 1);
        QVERIFY(ekstre->FieldValue(0, QStringLiteral("ISLEM_ACIKLAMASI")).toString().startsWith(QStringLiteral("Fiş No: F")));
        // Captions, never the fields behind them; money in the currency format.
        auto basliklar = [&](const QString &aCaption) {
            sayfa(aCaption);
            QStringList shown;
            auto *grid = pages->currentWidget()->findChild<kalmora::ui::TNorvik_cxGrid *>();
            // A page without a grid gives an empty list, so the comparison fails with a readable
            // difference instead of a crash.
            for (int c = 0; grid && c < grid->model()->columnCount(); ++c)
                if (!grid->isColumnHidden(c))
                    shown << grid->model()->headerData(c, Qt::Horizontal).toString();
            return shown;
        };
        QCOMPARE(basliklar(QStringLiteral("Seri Bilgileri")),
                 (QStringList{"Barkod", "Seri No", "Miad Tarihi", "Parti No"}));
        QCOMPARE(basliklar(QStringLiteral("Alış Fiyatları")), (QStringList{"İşlem Tarihi", "Fiyat"}));
        QCOMPARE(basliklar(QStringLiteral("Ürün Ekstresi")),
                 (QStringList{"İşlem Tarihi", "Fiş Tipi", "Hareket Tipi", "İşlem Açıklaması", "Miktar", "Fiyat", "Tutar",
                              "Kurum Fiyatı", "Seri Sayısı"}));
        // The captions are compared letter by letter with those in the window, spelling included.
        QCOMPARE(basliklar(QStringLiteral("Eşdeğerleri")),
                 (QStringList{"Ürun Adı", "İç Adedi", "Fiyat", "Oran", "Bakiye", "Stok Eşdeğer", "Kr. Karşıladığı",
                              "Fiyat Farkı"}));
        // Reads the text as displayed, where FieldValue gives the raw value: 7.5 in the field is
        // "7,50" on the screen.
        auto gosterilen = [](kalmora::ui::TGridModel *aModel, const char *aField) {
            return aModel->data(aModel->index(0, aModel->FindColumn(QString::fromLatin1(aField))), Qt::DisplayRole).toString();
        };
        QCOMPARE(gosterilen(alis, "Fiyat"), QStringLiteral("7,50"));
        QCOMPARE(gosterilen(ekstre, "FIYAT"), QStringLiteral("10,00"));
        // Quantity 3 at a price of 10,00 gives 30,00.
        QCOMPARE(gosterilen(ekstre, "TUTAR"), QStringLiteral("30,00"));
        kalmora::ui::TGridModel *esdeger = sayfa(QStringLiteral("Eşdeğerleri"));
        QStringList adlar;
        for (int r = 0; r < esdeger->rowCount(); ++r)
            adlar << esdeger->FieldValue(r, QStringLiteral("UrunAdi")).toString();
        // Sorted here so that the order on the page does not matter. The focused product itself is
        // among its equivalents.
        adlar.sort();
        QCOMPARE(adlar, (QStringList{QStringLiteral("IBUFEN"), QStringLiteral("İSOFEN")}));
        // Dissolves the group so that later tests start without equivalents.
        m_stock.Exec(QStringLiteral("UPDATE STOK SET MUADIL_GRUP_NO = 0, MUADIL_KODU = ''"));
    }

    // The patient shares take the discount of the institution with accounting office "1".
    void pharmacyDiscountFromTheInstitution()
    {
        const int kurum = m_stock.Value(QStringLiteral("INSERT INTO CARIBASE (KOD, DURUM, ROW_VERSION) VALUES ('SGK-1', 'T', 1) "
                                                       "RETURNING ID"))
                              .toInt();
        m_stock.Exec(QStringLiteral("INSERT INTO KURUM (CARI_ID, ADI, SAYMANLIK, ILAC_KURUMA_INDIRIM) VALUES (?, 'SGK', '1', 10)"),
                     {kurum});
        // Created after the institution is stored, so that the list can take its discount from the
        // database.
        TFStokSec list;
        QVERIFY(showActive(&list));
        QCOMPARE(list.EczaneIndirimi(), 10.0);
        Search(list, QStringLiteral("PAROL 5"));
        // Institution price 90 less the pharmacy's 10 percent is 81; 10 and 20 percent of that are
        // 8.1 and 16.2.
        QCOMPARE(list.PanelRow("ECTutar")->text(), Tools::CurrToStrF(8.1) + " - " + Tools::CurrToStrF(16.2));
        // KURUM goes first, as its CARI_ID points at the CARIBASE row. An institution left behind
        // would also change the 9 and 18 that panelRowsOfTheFocusedProduct expects.
        m_stock.Exec(QStringLiteral("DELETE FROM KURUM WHERE CARI_ID = ?"), {kurum});
        m_stock.Exec(QStringLiteral("DELETE FROM CARIBASE WHERE ID = ?"), {kurum});
    }

    // Every row of the panel for a product with two prices of each kind, two
    // future prices, owed drugs (a temporary line does not count), stock,
    // substances, an indication and two equivalents: the values written out,
    // and the same as the product service's own answers.
    void panelRowsOfTheFocusedProduct()
    {
        // One moment serves for all dates, so the expected days are worked out from the same value
        // as the stored ones.
        const QDateTime now = QDateTime::currentDateTime();
        // Inserts one GRUP row and returns its id. The same table holds manufacturers, shelves,
        // substances and indications, told apart by GRUP_TYPE; KOD gets the first ten characters
        // of the description.
        const auto grup = [&](const char *aTip, const QString &aAciklama) {
            return m_stock.Value(QStringLiteral("INSERT INTO GRUP (GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) "
                                                "VALUES (?, ?, ?, 1) RETURNING ID"),
                                 {QString::fromLatin1(aTip), aAciklama.left(10), aAciklama})
                .toInt();
        };
        const int firma = grup("S_FRM", QStringLiteral("ATABAY İLAÇ"));
        const int raf = grup("S_RAF", QStringLiteral("RAF A1"));
        const int a = m_stock.Urun(QStringLiteral("8690000000110"), QStringLiteral("KLORAN A"), 0,
                                   {{"KAR_ORANI", 25.0}, {"KAMU_INDIRIMI", 10.0}, {"IEGM", "T"}, {"RECETE_TIPI", 2},
                                    {"RECETE_HESAP_TIPI", 1}, {"MUADIL_KODU", "K100"}, {"FIRMA_ID", firma},
                                    {"RAFI_ID", raf}});
        const int b = m_stock.Urun(QStringLiteral("8690000000127"), QStringLiteral("KLORAN B"), 0,
                                   {{"MUADIL_KODU", "K100"}});
        const int c = m_stock.Urun(QStringLiteral("8690000000134"), QStringLiteral("KLORAN C"), 0,
                                   {{"MUADIL_KODU", "K100"}});
        // Has no equivalence code, so it serves as the product for which the equivalent rows must
        // be blank.
        const int d = m_stock.Urun(QStringLiteral("8690000000141"), QStringLiteral("KLORAN D"));
        // Links a product to a substance or an indication. Table and column names go in as text
        // because SQL cannot bind them; the ids are bound as values.
        const auto baglanti = [&](const char *aTablo, const char *aSutun, int aStok, int aMadde) {
            m_stock.Exec(QStringLiteral("INSERT INTO %1 (ROW_VERSION, STOK_ID, %2) VALUES (1, ?, ?)")
                             .arg(QLatin1String(aTablo), QLatin1String(aSutun)),
                         {aStok, aMadde});
        };
        baglanti("STOK_ETKEN", "STOK_ETKEN_MADDE_ID", a, grup("S_ETKENM", QStringLiteral("PARASETAMOL")));
        baglanti("STOK_ETKEN", "STOK_ETKEN_MADDE_ID", a, grup("S_ETKENM", QStringLiteral("KAFEİN")));
        baglanti("STOK_ENDIKASYON", "STOK_ENDIKASYON_MADDE_ID", a, grup("S_ENDIKASYON", QStringLiteral("AĞRI")));
        // Of the two purchase prices the later one, 45, must appear as the last purchase price.
        // Among the sale prices 80 is replaced by 100 three days ago, which is the one in force.
        m_stock.Fiyat(a, sfytAlis, now.addDays(-10), 40.0);
        m_stock.Fiyat(a, sfytAlis, now.addDays(-2), 45.0);
        m_stock.Fiyat(a, sfytSatis, now.addDays(-30), 80.0);
        m_stock.Fiyat(a, sfytSatis, now.addDays(-3), 100.0);
        // Two prices lie in the future, and the panel is expected to show the later one, 120 in
        // twenty days, not the next one.
        m_stock.Fiyat(a, sfytSatis, now.addDays(5), 110.0);
        m_stock.Fiyat(a, sfytSatis, now.addDays(20), 120.0);
        m_stock.Fiyat(b, sfytAlis, now.addDays(-10), 30.0);
        const int alis = m_stock.Fis(1, now.addDays(-5));
        // The stock of KLORAN A is 5 in less the 2 out on the next document, which gives 3. KLORAN
        // B with 8 has the most in the group.
        m_stock.Hareket(alis, a, 1, 1, 5, now.addDays(-2));
        m_stock.Hareket(alis, b, 1, 1, 8, now.addDays(-5));
        const int borc = m_stock.Fis(9, now.addDays(-1));
        m_stock.Hareket(borc, a, 9, 2, 2, now.addDays(-1));
        m_stock.Hareket(borc, a, 9, 2, 7, now.addDays(-1), true); // waiting: not counted
        m_stock.Seri(b, QStringLiteral("KB-1"), smdtStokta, 1, QDateTime(QDate(2027, 3, 31), QTime(0, 0)));
        m_stock.Seri(c, QStringLiteral("KC-1"), smdtStokta, 1, QDateTime(QDate(2026, 6, 30), QTime(0, 0)));
        // Expires earlier than KC-1 but is already issued, so it must not decide which product has
        // the nearest expiry. KC-1 in 2026 comes before KB-1 in 2027, so the answer is KLORAN C.
        m_stock.Seri(c, QStringLiteral("KC-0"), smdtCikmis, 2, QDateTime(QDate(2025, 1, 31), QTime(0, 0)));

        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("KLORAN"));
        QCOMPARE(Names(list), (QStringList{"KLORAN A", "KLORAN B", "KLORAN C", "KLORAN D"}));
        // Reads the label anew at each call, so it can be used again after the focus has moved.
        const auto satir = [&](const char *aName) { return list.PanelRow(QString::fromLatin1(aName))->text(); };
        const auto gun = [](const QDateTime &aTarih) { return aTarih.date().toString(QStringLiteral("dd.MM.yyyy")); };
        // The derived values come from the price 100: 25 percent off gives the depot price 75, 10
        // percent off the institution price 90, and 10 and 20 percent of 90 the shares 9 and 18.
        // Substances are in alphabetical order, each followed by a comma, so KAFEİN comes first
        // although it was linked second.
        const QList<QPair<const char *, QString>> beklenen = {
            {"PnlUrunAdi", QStringLiteral("KLORAN A")},
            {"StokMevcudu", QStringLiteral("3")},
            {"BorcIlacMevcudu", QStringLiteral("2")},
            {"Fiyat", Tools::CurrToStrF(100)},
            {"FiyatDegisimTarihi", gun(now.addDays(-3))},
            {"SonAlisFiyati", Tools::CurrToStrF(45)},
            {"DepoFiyati", Tools::CurrToStrF(75)},
            {"KurumFiyati", Tools::CurrToStrF(90)},
            {"KDV", QStringLiteral("10")},
            {"ECTutar", Tools::CurrToStrF(9) + " - " + Tools::CurrToStrF(18)},
            {"ReceteTipi", QStringLiteral("Reçete İle Satışı Zorunlu")},
            {"HesapTipi", QStringLiteral("İlaç")},
            {"EsdegerGrup", QStringLiteral("K100")},
            {"Firmasi", QStringLiteral("ATABAY İLAÇ")},
            {"Yeri", QStringLiteral("RAF A1")},
            {"YakinMiadliStok", QStringLiteral("KLORAN C")},
            {"EnKarliEsdeger", QStringLiteral("KLORAN A")},
            {"EnFazlaStokluEsdeger", QStringLiteral("KLORAN B")},
            {"EtkenMadde", QStringLiteral("KAFEİN,PARASETAMOL,")},
            {"Endikasyon", QStringLiteral("AĞRI,")},
            {"ileriFiyat", Tools::CurrToStrF(120)},
            {"ileriFiyatTarih", gun(now.addDays(20))},
        };
        // The message names the row that differs and its actual text, which a bare comparison in a
        // loop would not tell.
        for (const auto &[name, value] : beklenen)
            QVERIFY2(satir(name) == value, qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(name), satir(name))));
        QVERIFY(list.ileriFiyatPanel()->isVisibleTo(&list));

        // The product service's own answers, one by one.
        TStokService s;
        TStok *stok = s.GetByIdRefreshed(a);
        QCOMPARE(satir("StokMevcudu"), QString::number(s.GetBakiye(stok)));
        QCOMPARE(satir("BorcIlacMevcudu"), QString::number(s.GetBorcIlacBakiye(stok)));
        QCOMPARE(satir("Fiyat"), Tools::CurrToStrF(s.FiyatGetir(stok, sfytSatis, now)->Fiyat()));
        QCOMPARE(satir("SonAlisFiyati"), Tools::CurrToStrF(s.FiyatGetir(stok, sfytAlis, now)->Fiyat()));
        QCOMPARE(satir("ileriFiyat"),
                 Tools::CurrToStrF(s.StokFiyatService().IleriFiyatGetir(stok, sfytSatis, now)->Fiyat()));
        // The group includes the focused product itself, which is why KLORAN A can be its own most
        // profitable equivalent.
        const QList<int> ids{a, b, c};
        QCOMPARE(satir("YakinMiadliStok"), s.GetMuadilEnYakinMiad(ids)->Stok()->UrunAdi());
        QCOMPARE(satir("EnKarliEsdeger"), s.GetMuadilEnKarliStok(ids)->UrunAdi());
        QCOMPARE(satir("EnFazlaStokluEsdeger"), s.GetMuadilEnFazlaBakiyeliStok(ids)->UrunAdi());
        QString etken;
        for (const auto &e : s.GetStokEtkenList(stok))
            etken += e->Aciklama + QLatin1Char(',');
        QCOMPARE(satir("EtkenMadde"), etken);
        TStokService::TMuadilOzeti ozet;
        QStringList muadiller, gosterilen;
        // Name, sale price, stock and nearest expiry are joined into one text per product, in the
        // order the service gives; the page must list the products in the same order.
        for (const auto &m : s.GetStokMuadilList(a, nullptr, mevtHepsi, 0, ozet))
            muadiller << m->UrunAdi + QLatin1Char('|') + QString::number(m->SatisFiyat) + QLatin1Char('|')
                             + QString::number(m->Bakiye) + QLatin1Char('|') + m->YakinMiad;
        list.btnDetailsMonitor()->trigger();
        QTabWidget *pages = list.pcAdditionalInfoBottom();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i) == QStringLiteral("Eşdeğerleri"))
                pages->setCurrentIndex(i);
        kalmora::ui::TGridModel *esdeger = list.AltSayfa(QStringLiteral("Eşdeğerleri"));
        // Waits until the page has its three rows, KLORAN A, B and C, before they are read.
        QTRY_COMPARE_WITH_TIMEOUT(esdeger->rowCount(), 3, 2000);
        for (int r = 0; r < esdeger->rowCount(); ++r)
            gosterilen << esdeger->FieldValue(r, QStringLiteral("UrunAdi")).toString() + QLatin1Char('|')
                              + QString::number(esdeger->FieldValue(r, QStringLiteral("SatisFiyat")).toDouble())
                              + QLatin1Char('|')
                              + QString::number(esdeger->FieldValue(r, QStringLiteral("Bakiye")).toDouble())
                              + QLatin1Char('|') + QString();
        QCOMPARE(gosterilen.size(), muadiller.size());
        // The text from the page ends after the separator that follows the stock, so the prefix
        // check compares name, price and stock and leaves the expiry out.
        for (int i = 0; i < muadiller.size(); ++i)
            QVERIFY2(muadiller.at(i).startsWith(gosterilen.at(i)), qPrintable(muadiller.at(i) + " / " + gosterilen.at(i)));
        // Closes the details again, so that the statements of the bottom pages do not enter the
        // count further down.
        list.btnDetailsMonitor()->trigger();

        // A product without an equivalence code: nothing stands out, no future price.
        list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(3, 1));
        QCOMPARE(satir("PnlUrunAdi"), QStringLiteral("KLORAN D"));
        QCOMPARE(satir("YakinMiadliStok"), QString());
        QCOMPARE(satir("EnFazlaStokluEsdeger"), QString());
        QCOMPARE(satir("Fiyat"), Tools::CurrToStrF(0));
        QCOMPARE(satir("FiyatDegisimTarihi"), QString());
        // The panel and its timer were on for KLORAN A, so this shows that moving to a product
        // without a future price turns both off.
        QVERIFY(!list.ileriFiyatPanel()->isVisibleTo(&list));
        QVERIFY(!list.tmrileriFiyat()->isActive());

        // The panel's statements do not grow with the group, its substances
        // or its prices, and none looks for the highest group number.
        QStringList deyimler;
        // Collects the text of the program's statements. The hook captures a local list by
        // reference, so it has to be removed before this function ends.
        const int kanca = kalmora::orm::Connection::AddProgramStatementHook(
            [&](const QString &aSql, const QVariantList &) { deyimler << aSql; });
        // Moves to KLORAN D first, so that focusing aRow is a real change and not a move to the
        // current row. The list is cleared in between, so just the statements of the second move
        // are counted.
        const auto odakla = [&](int aRow) {
            list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(3, 1));
            deyimler.clear();
            list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(aRow, 1));
            return int(deyimler.size());
        };
        const int once = odakla(0);
        // Adds four equivalents with serials and prices, and four substances and four prices to
        // KLORAN A. One statement per item would now raise the count. The list itself is not
        // loaded again, so rows 0 and 3 are still A and D.
        for (int i = 0; i < 4; ++i) {
            const int e = m_stock.Urun(QStringLiteral("86900000002%1").arg(i), QStringLiteral("KLORAN E%1").arg(i), 0,
                                       {{"MUADIL_KODU", "K100"}});
            m_stock.Seri(e, QStringLiteral("KE-%1").arg(i), smdtStokta, 1, QDateTime(QDate(2028, 1, 1), QTime(0, 0)));
            m_stock.Fiyat(e, sfytSatis, now.addDays(-i), 10.0 + i);
            baglanti("STOK_ETKEN", "STOK_ETKEN_MADDE_ID", a, grup("S_ETKENM", QStringLiteral("MADDE %1").arg(i)));
            // Older than the prices already stored (40 to 43 days against 30), so the price in
            // force stays 100.
            m_stock.Fiyat(a, sfytSatis, now.addDays(-40 - i), 70.0);
        }
        QCOMPARE(odakla(0), once);
        // The new substances are shown, so the unchanged count comes from fresh reading and not
        // from a text kept since the first visit.
        QCOMPARE(satir("EtkenMadde"), QStringLiteral("KAFEİN,MADDE 0,MADDE 1,MADDE 2,MADDE 3,PARASETAMOL,"));
        kalmora::orm::Connection::RemoveProgramStatementHook(kanca);
        QVERIFY2(once <= 4, qPrintable(deyimler.join(QLatin1Char('\n'))));
        // deyimler still holds the statements of the last move, made with the enlarged group.
        for (const QString &sql : std::as_const(deyimler))
            QVERIFY2(!sql.contains(QStringLiteral("max(MUADIL_GRUP_NO)"), Qt::CaseInsensitive), qPrintable(sql));
        // Makes the KLORAN products inactive instead of deleting them with their movements and
        // prices; the default status filter then hides them.
        m_stock.Exec(QStringLiteral("UPDATE STOK SET DURUM = 'F' WHERE URUN_ADI LIKE 'KLORAN%'"));
        Q_UNUSED(d);
    }

    // The drug-information buttons wait for their window; its service's answer or error is shown.
    void drugInformationButtons()
    {
        // The test starts from the state without the window, in which the buttons must be
        // disabled.
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFVademecumIlacBilgi"));
        TFStokSec list;
        QVERIFY(showActive(&list));
        Search(list, QStringLiteral("PAROL 5"));
        QToolButton *uyari = list.VademecumDugmesi(QStringLiteral("UYR."));
        QVERIFY(uyari && !uyari->isEnabled());
        QVERIFY(!list.VademecumDugmesi(QStringLiteral("ETKL."))->isEnabled());

        TFormParameters acilan;
        TWindowRegistry::Instance().Register(QStringLiteral("TFVademecumIlacBilgi"),
                                             [&acilan](QWidget *, const TFormParameters &aParameters) {
                                                 acilan = aParameters;
                                                 // Returns no window: the test needs just the
                                                 // parameters the list passes on, which are copied to
                                                 // acilan.
                                                 return std::unique_ptr<QWidget>();
                                             });
        // The same button is enabled as soon as the window is registered, without opening the list
        // again.
        QVERIFY(uyari->isEnabled());
        TRecordedInteraction recorded;
        // The first of three clicks, each with a different service behind it: none installed, one
        // that answers with an error, and one that succeeds. The first two must give a message
        // each and the third must open the window.
        uyari->click();
        m_kancalar << IlacBilgisi::Sorgu.Install([](int) { return IlacBilgisi::TCevap{false, {}, QStringLiteral("Kota aşıldı")}; });
        uyari->click();
        // Builds the answer from the product id, so the check below shows that the focused product
        // was asked for.
        m_kancalar << IlacBilgisi::Sorgu.Install([](int aStokId) {
            return IlacBilgisi::TCevap{true, QStringLiteral("https://ilac.example/%1").arg(aStokId), {}};
        });
        uyari->click();
        QCOMPARE(recorded.Record->Texts("message"),
                 (QStringList{QStringLiteral("Vademecum |İlaç bilgisi servisi bu sürümde yok."),
                              QStringLiteral("Vademecum|Error : Kota aşıldı")}));
        // The parameters are the answer's address and the title; "Dikkat" is the title that
        // belongs to the button "UYR.".
        QCOMPARE(acilan.size(), 2);
        QCOMPARE(acilan.at(0).second.toString(), QStringLiteral("https://ilac.example/%1").arg(m_parol));
        QCOMPARE(acilan.at(1).second.toString(), QStringLiteral("Dikkat"));
        // Takes the two installed queries back out, so they do not act beyond this test.
        m_kancalar.Reset();
        // The factory refers to the local acilan and must not stay registered after this function
        // returns.
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFVademecumIlacBilgi"));
    }

private:
    // Registers the same test card as initTestCase, for withoutTheCardNewAndEditAreDisabled. It
    // stands outside the private slots, because Qt Test would run it there as a test of its own.
    void initTestCaseCardAgain()
    {
        TWindowRegistry::Instance().Register(TFStokSec::KartClassName(),
                                             [](QWidget *aOwner, const TFormParameters &aParameters) {
                                                 auto card = std::make_unique<TFTestStokKart>(aOwner);
                                                 TFRepoForm::SetFormParameters(card.get(), aParameters);
                                                 return card;
                                             });
    }
};

QTEST_MAIN(TestStokSec)
#include "tst_stoksec.moc"
