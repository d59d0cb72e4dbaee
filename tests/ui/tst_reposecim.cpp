// The browse-and-select list base and the input dialog base: a list as
// browser and as selector over rows of a real database, the user's rights
// checked in every route to New, Edit and Delete, cards opened through the
// window registry, the list's settings kept in the user's row.
#include "UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/DevExpressHelpers.h"
#include "ui/FRepoInput.h"
#include "ui/FRepoKart.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_Edits.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/Norvik_cxPopupMenu.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolBar>
#include <QVBoxLayout>

using namespace kalmora::test;
using namespace ExceptionMessages;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;
using kalmora::ui::TSqlCursorRowSource;

namespace {

const QString Bolum = QStringLiteral("tanımlar.kurumtanımları");
kalmora::orm::Connection *gConnection = nullptr;

// What the test card was opened with, and how it ends its run.
struct TKartLog {
    QList<int> OpenedIds;
    bool SaveOnShow = true;
} gKart;

// A card of the registry: saves a new row (or renames the loaded one) on
// show and closes with code 1, as a user who presses F2 would.
class TFTestKart : public TFRepoKart {
    Q_OBJECT
public:
    explicit TFTestKart(QWidget *aOwner) : TFRepoKart(aOwner) {}
    void NewEntity() override { gKart.OpenedIds << 0; }
    void LoadEntity(int aId) override { gKart.OpenedIds << aId; }

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoKart::showEvent(aEvent);
        QTimer::singleShot(0, this, [this] {
            if (!gKart.SaveOnShow) {
                SetModalResult(FormResultCode::Cancel);
                return;
            }
            btnSaveClick();
        });
    }
    void SaveEntity() override
    {
        if (LoadEntityId() < 1)
            kalmora::orm::ExecuteStatement(gConnection->Database(),
                                           QStringLiteral("INSERT INTO liste_kurum (ID, ADI) VALUES (999, 'YENİ')"));
        else
            kalmora::orm::ExecuteStatement(gConnection->Database(),
                                           QStringLiteral("UPDATE liste_kurum SET ADI = 'DEĞİŞTİ' WHERE ID = ?"),
                                           {LoadEntityId()});
        FinishSave(LoadEntityId() < 1 ? 999 : LoadEntityId());
    }
};

// A list of institutions over a table: a search box, loads counted, the
// actions either counted or real (cards through the registry).
class TFTestKurumSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestKurumSec(QWidget *aOwner = nullptr) : TFRepoSecim(aOwner)
    {
        auto *layout = new QVBoxLayout(cxTabSheet1());
        edtSearchText = new TNorvik_cxTextEdit(cxTabSheet1());
        edtSearchText->setObjectName(QStringLiteral("edtSearchText"));
        layout->addWidget(edtSearchText);
        edtSearchText->installEventFilter(this);
        ApplyBolumYetkisi(Bolum);
        LoadBrowseList(true);
    }

    void LoadBrowseList(bool aForce) override
    {
        if (!aForce && edtSearchText->text() == lastSearchText)
            return;
        lastSearchText = edtSearchText->text();
        ++Loads;
        BrowseGridModel()->Open(std::make_unique<TSqlCursorRowSource>(
            *gConnection, QStringLiteral("SELECT ID, ADI FROM liste_kurum WHERE ADI LIKE ? ORDER BY ID"),
            QVariantList{lastSearchText + u'%'}));
        BrowseGrid()->setCurrentIndex(BrowseGridModel()->index(0, 1));
    }

    int Loads = 0;
    int News = 0, Edits = 0, Deletes = 0;
    bool RealActions = false;
    QString KartClass = QStringLiteral("TFTestKart");
    TNorvik_cxTextEdit *edtSearchText;
    QString lastSearchText;

protected:
    void btnNewClick() override
    {
        ++News;
        if (RealActions)
            ExecuteKart(KartClass, 0);
    }
    void btnEditClick() override
    {
        ++Edits;
        if (RealActions && FocusedId() > 0)
            ExecuteKart(KartClass, FocusedId());
    }
    void btnDeleteClick() override { ++Deletes; }
    void btnSelectClick() override
    {
        const QList<int> marked = BrowseGridModel()->MarkedRows();
        if (marked.isEmpty() && FocusedId() > 0)
            SelectionResult()->SelectedItems() << FocusedId();
        for (int row : marked)
            SelectionResult()->SelectedItems() << BrowseGridModel()->FieldValue(row, QStringLiteral("ID")).toInt();
        if (SelectionResult()->SelectedItems().isEmpty())
            return;
        SelectionResult()->SetResult(FormResultCode::Ok);
        SetModalResult(FormResultCode::Ok);
    }
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override
    {
        if (aWatched == edtSearchText && aEvent->type() == QEvent::KeyPress) {
            int key = static_cast<QKeyEvent *>(aEvent)->key();
            SearchTextKeyDown(key);
            if (key == 0)
                return true;
        }
        return TFRepoSecim::eventFilter(aWatched, aEvent);
    }
};

// A small input dialog.
class TFTestInput : public TFRepoInput {
    Q_OBJECT
    Q_PROPERTY(int Tutar MEMBER Tutar)
public:
    explicit TFTestInput(QWidget *aOwner) : TFRepoInput(aOwner) {}
    int Tutar = 0;

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoInput::showEvent(aEvent);
        QTimer::singleShot(0, this, [this] {
            FormResult()->SetValue(QStringLiteral("Tutar"), Tutar * 2);
            FormResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

void GiveRights(bool aYeni, bool aDuzelt, bool aSil)
{
    fixture::SetSectionRights(Bolum, aYeni, aDuzelt, aSil);
}

void Activate(QWidget *aWindow, QWidget *aFocus)
{
    QApplication::setActiveWindow(aWindow);
    aFocus->setFocus();
    QCoreApplication::processEvents();
}

void DoubleClickRow(TNorvik_cxGrid *aGrid, int aRow)
{
    const QRect r = aGrid->visualRect(aGrid->model()->index(aRow, 1));
    QTest::mouseClick(aGrid->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(aGrid->viewport(), Qt::LeftButton, {}, r.center());
}

} // namespace

class TestRepoSecim : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    int m_userId = 0;

    void resetRows()
    {
        QVERIFY(m_db.Exec(QStringLiteral("DELETE FROM liste_kurum")));
        QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO liste_kurum SELECT g, 'KURUM ' || g FROM generate_series(1, 250) g")));
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        gConnection = m_db.connection.get();
        QVERIFY(m_db.Exec(QStringLiteral("CREATE TABLE liste_kurum (ID INTEGER PRIMARY KEY, ADI VARCHAR(50))")));
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        m_userId = fixture::AktifKalfa(*m_setup)->Id();
        QVERIFY(TAppManager::GetInstance().AktifKullanici());
        TWindowRegistry::Instance().Register(QStringLiteral("TFTestKart"),
                                             [](QWidget *aOwner, const TFormParameters &aParameters) {
                                                 auto card = std::make_unique<TFTestKart>(aOwner);
                                                 TFRepoForm::SetFormParameters(card.get(), aParameters);
                                                 return card;
                                             });
        TWindowRegistry::Instance().Register(QStringLiteral("TFTestKurumSec"),
                                             [](QWidget *aOwner, const TFormParameters &aParameters) {
                                                 auto list = std::make_unique<TFTestKurumSec>(aOwner);
                                                 TFRepoForm::SetFormParameters(list.get(), aParameters);
                                                 return list;
                                             });
    }

    void init()
    {
        resetRows();
        GiveRights(true, true, true);
        gKart = {};
    }

    void cleanupTestCase()
    {
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFTestKart"));
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFTestKurumSec"));
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_db.Close();
    }

    // --- rights in every route ------------------------------------------------

    // Each way to New, Edit and Delete runs the action with the right and,
    // without it, runs nothing and says which right is missing — also where
    // the hidden button is not in the way (keys, double click, context menu).
    void everyRouteChecksTheRight_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("action"); // n(ew), e(dit), d(elete)
        QTest::addColumn<QString>("message");
        QTest::newRow("Yeni button") << "btnNew" << "n" << YeniYetkisiYok;
        QTest::newRow("Insert key") << "Insert" << "n" << YeniYetkisiYok;
        QTest::newRow("Düzelt button") << "btnEdit" << "e" << DuzeltYetkisiYok;
        QTest::newRow("F3 key") << "F3" << "e" << DuzeltYetkisiYok;
        QTest::newRow("Enter in a browser") << "Enter" << "e" << DuzeltYetkisiYok;
        QTest::newRow("double click in a browser") << "dblclick" << "e" << DuzeltYetkisiYok;
        QTest::newRow("Sil button") << "btnDelete" << "d" << SilYetkisiYok;
        QTest::newRow("Delete key") << "Delete" << "d" << SilYetkisiYok;
        QTest::newRow("Sil in the context menu") << "popMain" << "d" << SilYetkisiYok;
    }
    void everyRouteChecksTheRight()
    {
        QFETCH(QString, route);
        QFETCH(QString, action);
        QFETCH(QString, message);
        for (const bool granted : {true, false}) {
            GiveRights(!granted && action == "n" ? false : true, !granted && action == "e" ? false : true,
                       !granted && action == "d" ? false : true);
            TRecordedInteraction recorded;
            TFTestKurumSec list;
            QVERIFY(showActive(&list));
            Activate(&list, list.BrowseGrid());
            list.BrowseGrid()->setCurrentIndex(list.BrowseGridModel()->index(2, 1));
            QAction *button = action == "n" ? list.btnNew() : action == "e" ? list.btnEdit() : list.btnDelete();
            QCOMPARE(button->isVisible(), granted);

            if (route.startsWith("btn")) {
                button->trigger();
            } else if (route == "Insert") {
                QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
            } else if (route == "F3") {
                QTest::keyClick(list.BrowseGrid(), Qt::Key_F3);
            } else if (route == "Enter") {
                QTest::keyClick(list.BrowseGrid(), Qt::Key_Return);
            } else if (route == "Delete") {
                QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
            } else if (route == "dblclick") {
                DoubleClickRow(list.BrowseGrid(), 2);
            } else if (route == "popMain") {
                // The context menu mirrors the bar's items as they are; its
                // copy of Sil asks the same action.
                list.popMain()->PreparePopup();
                QAction *copy = nullptr;
                for (QAction *a : list.popMain()->actions())
                    if (a->text() == QStringLiteral("Sil"))
                        copy = a;
                QVERIFY(copy);
                copy->trigger();
            }
            const int runs = action == "n" ? list.News : action == "e" ? list.Edits : list.Deletes;
            QCOMPARE(runs, granted ? 1 : 0);
            // A hidden bar item's copy in the menu is hidden and disabled
            // with it: that route ends before the action.
            const bool reached = granted || route != "popMain";
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     reached && !granted ? QStringList{QStringLiteral("Hata|") + message} : QStringList());
            // The other actions were not touched.
            QCOMPARE(list.News + list.Edits + list.Deletes, granted ? 1 : 0);
        }
    }

    // Without a section code nothing is checked (a list that protects nothing).
    void noSectionCodeChecksNothing()
    {
        GiveRights(false, false, false);
        TFTestKurumSec list;
        list.ApplyBolumYetkisi(QStringLiteral("  ")); // blank: nothing changes
        QCOMPARE(list.BolumKodu(), Bolum);
        QVERIFY(!list.btnDelete()->isVisible());
    }

    // --- selector -------------------------------------------------------------

    void selectorReturnsThePick_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<int>("result");
        QTest::addColumn<QList<int>>("ids");
        QTest::newRow("Enter in the grid") << "Enter" << 1 << QList<int>{4};
        QTest::newRow("double click") << "dblclick" << 1 << QList<int>{4};
        QTest::newRow("Seç button") << "btnSelect" << 1 << QList<int>{4};
        QTest::newRow("Enter in the search box") << "searchEnter" << 1 << QList<int>{3};
        QTest::newRow("Esc") << "Esc" << 2 << QList<int>{};
        QTest::newRow("Çık button") << "btnClose" << 2 << QList<int>{};
    }
    void selectorReturnsThePick()
    {
        QFETCH(QString, route);
        QFETCH(int, result);
        QFETCH(QList<int>, ids);
        // The selector runs even without the edit right: picking is no edit.
        GiveRights(false, false, false);
        TRecordedInteraction recorded;
        // The test's list has no title.
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFTestKurumSec>({}, [route](QWidget *dialog) {
            auto *list = dialog->findChild<TFTestKurumSec *>();
            TNorvik_cxGrid *grid = list->BrowseGrid();
            if (route == "searchEnter") {
                Activate(dialog, list->edtSearchText);
                // Down twice from the first row in the search box moves the list.
                QTest::keyClick(list->edtSearchText, Qt::Key_Down);
                QTest::keyClick(list->edtSearchText, Qt::Key_Down);
                QCOMPARE(QApplication::focusWidget(), list->edtSearchText);
                QTest::keyClick(list->edtSearchText, Qt::Key_Return);
                return;
            }
            Activate(dialog, grid);
            grid->setCurrentIndex(grid->model()->index(3, 1));
            if (route == "Enter")
                QTest::keyClick(grid, Qt::Key_Return);
            else if (route == "dblclick")
                DoubleClickRow(grid, 3);
            else if (route == "btnSelect")
                list->btnSelect()->trigger();
            else if (route == "Esc")
                QTest::keyClick(grid, Qt::Key_Escape);
            else
                list->btnClose()->trigger();
        });
        const std::shared_ptr<TSelectionResult<int>> picked = TFRepoSecim::ExecuteAsSelector<TFTestKurumSec>(nullptr);
        QVERIFY(picked);
        QCOMPARE(picked->Result(), result);
        QCOMPARE(picked->SelectedItems(), ids);
        QVERIFY(recorded.Record->Entries.isEmpty());
    }

    // The registry's opener: a list by class name, and one that is not there.
    void selectorByClassName()
    {
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFTestKurumSec>({}, [](QWidget *dialog) {
            auto *list = dialog->findChild<TFTestKurumSec *>();
            Activate(dialog, list->BrowseGrid());
            list->BrowseGrid()->setCurrentIndex(list->BrowseGridModel()->index(9, 1));
            QTest::keyClick(list->BrowseGrid(), Qt::Key_Return);
        });
        auto picked = TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFTestKurumSec"), nullptr);
        QVERIFY(picked);
        QCOMPARE(picked->SelectedItems(), QList<int>{10});

        TRecordedInteraction recorded;
        QVERIFY(!TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFYokSec"), nullptr));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|") + TWindowRegistry::NotRegisteredMessage("TFYokSec")});
        // A registered window that is no list: said so, nothing opens.
        TWindowRegistry::Instance().Register(QStringLiteral("TFDuzPencere"), [](QWidget *, const TFormParameters &) {
            return std::make_unique<QWidget>();
        });
        QVERIFY(!TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFDuzPencere"), nullptr));
        TFRepoSecim::ExecuteAsBrowser(QStringLiteral("TFDuzPencere"), nullptr);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).mid(1),
                 QStringList(2, QStringLiteral("Hata|") + TFRepoSecim::NotAListMessage("TFDuzPencere")));
        // A window that does not take a list's parameters: its error is shown, nothing opens.
        QVERIFY(!TFRepoSecim::ExecuteAsSelector(QStringLiteral("TFTestKart"), nullptr));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).size(), 4);
        QVERIFY(recorded.Record->Texts(QStringLiteral("message")).last().contains(QStringLiteral("SelectionMode")));
        QVERIFY(gKart.OpenedIds.isEmpty());
        TWindowRegistry::Instance().Unregister(QStringLiteral("TFDuzPencere"));
    }

    // Marked rows come back in marking order; the saved grid mode is not
    // applied to a multi-select list, which reads every row.
    void multiSelectReturnsMarkedRows()
    {
        TKullanici *k = TAppManager::GetInstance().AktifKullanici();
        k->SetAyarAsBoolean(QStringLiteral("TFTestKurumSec.btnGridMode.Down"), true);
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFTestKurumSec>({}, [](QWidget *dialog) {
            auto *list = dialog->findChild<TFTestKurumSec *>();
            QVERIFY(!list->btnGridMode()->isChecked());
            QVERIFY(list->BrowseGridModel()->AllLoaded());
            TNorvik_cxGrid *grid = list->BrowseGrid();
            Activate(dialog, grid);
            grid->setCurrentIndex(grid->model()->index(200, 1));
            QTest::keyClick(grid, Qt::Key_Space);
            grid->setCurrentIndex(grid->model()->index(5, 1));
            QTest::keyClick(grid, Qt::Key_Space);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        auto picked = TFRepoSecim::ExecuteAsSelector<TFTestKurumSec>(nullptr, {"MultiSelect", true});
        QCOMPARE(picked->Result(), 1);
        QCOMPARE(picked->SelectedItems(), (QList<int>{201, 6}));
        k->SetAyarAsBoolean(QStringLiteral("TFTestKurumSec.btnGridMode.Down"), false);
    }

    // --- browser and cards ------------------------------------------------------

    // A browser is an MDI child of the main window; New and Edit open the card
    // of the registry modally with the id, and a saved card reloads the list.
    void browserOpensCardsThroughTheRegistry()
    {
        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QVERIFY(showActive(&main));
        TFRepoSecim::ExecuteAsBrowser<TFTestKurumSec>(area);
        QCOMPARE(area->subWindowList().size(), 1);
        auto *list = qobject_cast<TFTestKurumSec *>(area->subWindowList().first()->widget());
        QVERIFY(list);
        QVERIFY(!list->SelectionMode());
        QVERIFY(!list->btnSelect()->isEnabled());
        list->RealActions = true;
        Activate(&main, list->BrowseGrid());

        list->BrowseGrid()->setCurrentIndex(list->BrowseGridModel()->index(6, 1));
        const int loads = list->Loads;
        QTest::keyClick(list->BrowseGrid(), Qt::Key_F3);
        QCOMPARE(gKart.OpenedIds, QList<int>{7});
        QCOMPARE(list->Loads, loads + 1);
        QCOMPARE(list->BrowseGridModel()->FieldValue(6, "ADI").toString(), QStringLiteral("DEĞİŞTİ"));

        Activate(&main, list->BrowseGrid());
        QTest::keyClick(list->BrowseGrid(), Qt::Key_Insert);
        QCOMPARE(gKart.OpenedIds, (QList<int>{7, 0}));
        QCOMPARE(list->Loads, loads + 2);
        QCOMPARE(m_db.Value("SELECT ADI FROM liste_kurum WHERE ID = 999").toString(), QStringLiteral("YENİ"));

        // A card left without saving: no reload.
        gKart.SaveOnShow = false;
        Activate(&main, list->BrowseGrid());
        QTest::keyClick(list->BrowseGrid(), Qt::Key_F3);
        QCOMPARE(list->Loads, loads + 2);

        // A card that is not registered is reported; the list goes on.
        TRecordedInteraction recorded;
        list->KartClass = QStringLiteral("TFYokKart");
        list->btnNew()->trigger();
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|") + TWindowRegistry::NotRegisteredMessage("TFYokKart")});
        area->closeAllSubWindows();
        QCOMPARE(area->subWindowList().size(), 0);
    }

    // F5 reloads only when the search text changed since the last load.
    void f5ReloadsOnlyAfterASearchChange()
    {
        TFTestKurumSec list;
        QVERIFY(showActive(&list));
        Activate(&list, list.BrowseGrid());
        QCOMPARE(list.Loads, 1);
        QTest::keyClick(list.BrowseGrid(), Qt::Key_F5);
        QCOMPARE(list.Loads, 1);
        list.edtSearchText->setText(QStringLiteral("KURUM 1"));
        QTest::keyClick(list.BrowseGrid(), Qt::Key_F5);
        QCOMPARE(list.Loads, 2);
        QCOMPARE(list.BrowseGridModel()->rowCount(), 100); // the first page of KURUM 1, 10..19, 100..199
        QTest::keyClick(list.BrowseGrid(), Qt::Key_F5);
        QCOMPARE(list.Loads, 2);
    }

    // --- settings ---------------------------------------------------------------

    // "Konforlu Mod", "Detay Ekranı", the bottom page and the grid's layout are
    // kept per list class in the user's row and come back on the next opening.
    void settingsKeptInTheUsersRow()
    {
        {
            TFTestKurumSec list;
            QVERIFY(showActive(&list));
            QVERIFY(list.BrowseGridModel()->GridMode());
            list.btnGridMode()->trigger();
            QVERIFY(list.btnGridMode()->isChecked());
            QVERIFY(!list.BrowseGridModel()->GridMode());
            QVERIFY(list.BrowseGridModel()->AllLoaded());
            QVERIFY(list.BrowseGrid()->FilterRowVisible());
            list.btnDetailsMonitor()->setVisible(true);
            list.btnDetailsMonitor()->trigger();
            QVERIFY(list.pnlClientBottom()->isVisible());
            list.pcAdditionalInfoBottom()->addTab(new QWidget, QStringLiteral("Hareketler"));
            list.pcAdditionalInfoBottom()->setCurrentIndex(1);
            list.BrowseGrid()->sortByColumn(1, Qt::DescendingOrder);
        }
        const QByteArray stored =
            m_db.Value("SELECT AYARLAR FROM KULLANICI WHERE ID = ?", {m_userId}).toByteArray();
        QVERIFY(stored.contains("TFTestKurumSec.btnGridMode.Down|-1"));
        QVERIFY(stored.contains("TFTestKurumSec.btnDetailsMonitor.Down|-1"));
        QVERIFY(stored.contains("TFTestKurumSec.pcAdditionalInfoBottom.ActivePageIndex|1"));
        QVERIFY(stored.contains("TFTestKurumSec.BrowseGrid.Layout|"));

        // Read back from the database, as at the next login.
        TKullaniciService service;
        TAppManager::GetInstance().SetAktifKullanici(service.GetByIdRefreshed(m_userId));
        {
            TFTestKurumSec list;
            list.pcAdditionalInfoBottom()->addTab(new QWidget, QStringLiteral("Hareketler"));
            QVERIFY(showActive(&list));
            QVERIFY(list.btnGridMode()->isChecked());
            QVERIFY(!list.BrowseGridModel()->GridMode());
            QVERIFY(list.pnlClientBottom()->isVisible());
            QCOMPARE(list.pcAdditionalInfoBottom()->currentIndex(), 1);
            QCOMPARE(list.BrowseGrid()->horizontalHeader()->sortIndicatorSection(), 1);
            QCOMPARE(list.BrowseGridModel()->FieldValue(0, "ADI").toString(), QStringLiteral("KURUM 250"));
            list.btnGridMode()->trigger();
            list.btnDetailsMonitor()->trigger();
        }
        QVERIFY(m_db.Value("SELECT AYARLAR FROM KULLANICI WHERE ID = ?", {m_userId})
                    .toByteArray()
                    .contains("TFTestKurumSec.btnGridMode.Down|0"));
    }

    // --- input dialog -----------------------------------------------------------

    // Opened from an ordinary window (or none) it runs modally and hands
    // back its result; from the main window it is a non-modal MDI child.
    void inputDialogResult()
    {
        auto result = TFRepoInput::Execute<TFTestInput>(nullptr, true, {"Tutar", 21});
        QVERIFY(result);
        QCOMPARE(result->Result(), 1);
        QCOMPARE(result->GetValue("Tutar").toInt(), 42);
        QVERIFY(!TFRepoInput::Execute<TFTestInput>(nullptr, false));

        QMainWindow main;
        auto *area = new QMdiArea(&main);
        main.setCentralWidget(area);
        QVERIFY(showActive(&main));
        auto pending = TFRepoInput::Execute<TFTestInput>(&main, true, {"Tutar", 5});
        QCOMPARE(area->subWindowList().size(), 1);
        QCOMPARE(pending->Result(), FormResultCode::Closed); // not answered yet
        QTRY_COMPARE(pending->Result(), 1);
        QCOMPARE(pending->GetValue("Tutar").toInt(), 10);
    }
};

QTEST_MAIN(TestRepoSecim)
#include "tst_reposecim.moc"
