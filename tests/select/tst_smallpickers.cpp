// The serial picker and the user list on a real database: serials already
// on the document left out, never more serials than the line can take (also
// when only the focused row is taken), the retail-issued serials of a sale
// return; the user list's status filter, keyboard pick, the user card's
// rights and no card at the login screen; both installed by the wiring.
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "select/FKullaniciSec.h"
#include "select/FStokSeriSec.h"
#include "select/SelectWindows.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/ProviderEditForms.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QLabel>

using namespace kalmora::test;
using namespace ExceptionMessages;

namespace {

// One flag sets the section's three rights together, so a test runs with all of them or none.
// init() grants them again before each test function and data row, so a test that takes them away
// need not give them back.
void GiveRights(const QString &aBolum, bool aYetkili)
{
    fixture::SetSectionRights(aBolum, aYetkili, aYetkili, aYetkili);
}

// Marks the rows with Space, in the order given, and presses Enter.
void MarkAndSelect(QWidget *aDialog, const QList<int> &aRows)
{
    // The lookup goes by object name through the whole tree below aDialog, so it works however
    // deep the picker sits. Precondition: the dialog holds a grid with this name.
    auto *grid = aDialog->findChild<kalmora::ui::TNorvik_cxGrid *>(QStringLiteral("BrowseGrid"));
    // The keys go where the focus is: the dialog active, the grid focused.
    QApplication::setActiveWindow(aDialog);
    QTest::qWaitForWindowActive(aDialog);
    grid->setFocus();
    // Lets the focus change be delivered before the first key is sent.
    QCoreApplication::processEvents();
    // The order of aRows is the marking order, which the serial tests compare with the result.
    // With an empty list no Space is sent and Enter acts on the focused row alone.
    for (int row : aRows) {
        grid->setCurrentIndex(grid->model()->index(row, 1));
        QTest::keyClick(grid, Qt::Key_Space);
    }
    // Enter may close the dialog or, when the choice is refused, leave it open; callers that care
    // check isVisible() afterwards.
    QTest::keyClick(grid, Qt::Key_Return);
}

} // namespace

// Both pickers run on one database, filled once in initTestCase. Tests that open a modal picker
// first leave a callback with TDialogAnswers, which works the window while ExecuteAsSelector
// waits, and then compare the returned ids. The serials and users are only read, so the tests do
// not depend on each other's order; what they change is the rights and the logged-in user.
class TestSmallPickers : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Works on the database opened by m_db, so it is opened after it and closed before it.
    stockfx::StockDb m_stock;
    // Held by pointer because the connection it needs exists only once m_db is open.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    int m_stok = 0;
    // Ids of the serials S1 to S4 in creation order, so m_seriler[1] is S2.
    QList<int> m_seriler;
    int m_perakende = 0;
    int m_userId = 0;

private slots:
    void initTestCase()
    {
        m_db.Open();
        m_stock.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        TRol *rol = fixture::NewRol(*m_setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
        m_userId = fixture::NewKullanici(*m_setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol)->Id();
        // The last argument makes this user inactive; userStatusFilterLoadsAtOnce finds it under
        // the status at index 2.
        fixture::NewKullanici(*m_setup, QStringLiteral("eski"), QStringLiteral("x"), rol, false);
        TKullaniciService service;
        TAppManager::GetInstance().SetAktifKullanici(service.GetById(m_userId));

        m_stok = m_stock.Urun(QStringLiteral("8690000000011"), QStringLiteral("PAROL"));
        const QDateTime miad = QDateTime::currentDateTime().addYears(1);
        for (int i = 1; i <= 4; ++i)
            m_seriler << m_stock.Seri(m_stok, QStringLiteral("S%1").arg(i), smdtStokta, sftAlisFaturasi, miad);
        m_perakende = m_stock.Seri(m_stok, QStringLiteral("SATILDI"), smdtCikmis, sftPerakendeSatis, miad);
        // Issued like SATILDI but by another document type, so a sale return that filtered on the
        // status alone would list two rows instead of one.
        m_stock.Seri(m_stok, QStringLiteral("IADE"), smdtCikmis, sftAlisFaturasi + 100, miad);
    }
    void init() { GiveRights(TFKullaniciSec::BolumKodu(), true); }
    void cleanupTestCase()
    {
        // Undoes initTestCase in reverse: the object manager has to go before the database it uses
        // is closed.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_stock.Close();
        m_db.Close();
    }

    // --- serials ----------------------------------------------------------------

    void serialsAlreadyOnTheDocumentAreLeftOut()
    {
        {
            const QList<int> used{m_seriler[0], m_seriler[2]};
            TFStokSeriSec list;
            list.setProperty("StokID", m_stok);
            // The picker gets the bare address of the list, so used must outlive it; being
            // declared first in this block, it is destroyed last.
            list.setProperty("SecilmisSerilerPointer", QVariant::fromValue(quintptr(&used)));
            QVERIFY(showActive(&list));
            // S1 and S3 are on the document, which leaves S2 and S4 of the four in stock; the two
            // issued serials do not appear either.
            QCOMPARE(list.BrowseGridModel()->rowCount(), 2);
        }
        const QList<int> used{m_seriler[0], m_seriler[2]};
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokSeriSec>(QStringLiteral("Seri Seçimi"), [](QWidget *dialog) {
            auto *list = qobject_cast<TFStokSeriSec *>(dialog->findChild<TFStokSeriSec *>());
            QCOMPARE(list->BrowseGridModel()->rowCount(), 2);
            // Row 1 (S4) is marked before row 0 (S2), so the result must be S4, S2: marking order,
            // not row order.
            MarkAndSelect(dialog, {1, 0});
        });
        // Two serials already used plus two marked make exactly the four the line takes, so the
        // limit does not step in here.
        const auto result = TFStokSeriSec::ExecuteAsSelector(nullptr, m_stok, 4, false, &used);
        QCOMPARE(result->Result(), int(FormResultCode::Ok));
        QCOMPARE(result->SelectedItems(), (QList<int>{m_seriler[3], m_seriler[1]}));
    }

    // More marked serials than the line takes: refused, the window stays
    // with its marks; as many as it takes come back in marking order.
    void neverMoreThanTheLineTakes_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("used");
        QTest::addColumn<QList<int>>("marked");
        QTest::addColumn<bool>("refused");
        // The rule is used + chosen <= max, where the focused row counts as one chosen when
        // nothing is marked. Here 0 + 3 > 2 is refused, while "line already full" gives 2 + 1 > 2
        // even without a mark.
        QTest::newRow("three of two") << 2 << 0 << QList<int>{0, 1, 2} << true;
        QTest::newRow("two of two") << 2 << 0 << QList<int>{2, 0} << false;
        QTest::newRow("none marked, focused row fits") << 1 << 0 << QList<int>{} << false;
        QTest::newRow("none marked, line already full") << 2 << 2 << QList<int>{} << true;
        QTest::newRow("one marked, line already full") << 2 << 2 << QList<int>{0} << true;
    }
    void neverMoreThanTheLineTakes()
    {
        QFETCH(int, max);
        QFETCH(int, used);
        QFETCH(QList<int>, marked);
        QFETCH(bool, refused);
        QList<int> usedIds;
        for (int i = 0; i < used; ++i)
            usedIds << 900000 + i; // rows of other products: only their count matters here
        TRecordedInteraction recorded;
        bool stayedOpen = false;
        QList<int> expected;
        TDialogAnswers dialogs;
        // The lambda runs inside ExecuteAsSelector, while the locals it captures by reference are
        // still alive.
        dialogs.expectWindow<TFStokSeriSec>(QStringLiteral("Seri Seçimi"), [&](QWidget *dialog) {
            auto *list = dialog->findChild<TFStokSeriSec *>();
            // The expected ids are read before Enter, because an accepted choice closes the
            // window.
            for (int row : marked)
                expected << list->BrowseGridModel()->FieldValue(row, "Id").toInt();
            if (marked.isEmpty())
                expected << list->BrowseGridModel()->FieldValue(0, "Id").toInt();
            MarkAndSelect(dialog, marked);
            stayedOpen = dialog->isVisible();
            // A refused choice must keep its marks, which the counter shows. Escape then closes
            // the window; without it ExecuteAsSelector would not return.
            if (stayedOpen) {
                QCOMPARE(list->SayiPanel()->text(), QStringLiteral("SEÇİLEN SERİ SAYISI : %1").arg(marked.size()));
                QTest::keyClick(list->BrowseGrid(), Qt::Key_Escape);
            }
        });
        const auto result = TFStokSeriSec::ExecuteAsSelector(nullptr, m_stok, max, false, &usedIds);
        QCOMPARE(stayedOpen, refused);
        if (refused) {
            QCOMPARE(recorded.Record->Texts("message"), QStringList{"Hata|" + TFStokSeriSec::FazlaSeriMesaji()});
            QCOMPARE(result->Result(), int(FormResultCode::Cancel));
        } else {
            QCOMPARE(result->SelectedItems(), expected);
        }
    }

    void saleReturnListsRetailIssuedSerialsOnly()
    {
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokSeriSec>(QStringLiteral("Seri Seçimi"), [](QWidget *dialog) {
            auto *list = dialog->findChild<TFStokSeriSec *>();
            QCOMPARE(list->BrowseGridModel()->rowCount(), 1);
            MarkAndSelect(dialog, {});
        });
        const auto result = TFStokSeriSec::ExecuteAsSelector(nullptr, m_stok, 1, true, nullptr);
        QCOMPARE(result->SelectedItems(), QList<int>{m_perakende});
    }

    // --- users --------------------------------------------------------------------

    void userStatusFilterLoadsAtOnce()
    {
        TFKullaniciSec list;
        QVERIFY(showActive(&list));
        QCOMPARE(list.BrowseGridModel()->rowCount(), 1);
        QCOMPARE(list.BrowseGridModel()->FieldValue(0, "Kod").toString(), QStringLiteral("kalfa"));
        // No wait and no search click follows the change of status, so the rows must be there as
        // soon as setCurrentIndex returns.
        list.cbDurum()->setCurrentIndex(2);
        QCOMPARE(list.BrowseGridModel()->rowCount(), 1);
        QCOMPARE(list.BrowseGridModel()->FieldValue(0, "Kod").toString(), QStringLiteral("eski"));
        list.cbDurum()->setCurrentIndex(0);
        QCOMPARE(list.BrowseGridModel()->rowCount(), 2);
    }

    // The user pick list of the combo providers, installed with the other
    // selection windows: Enter picks the focused user.
    void pickListInstalledAndPicksByKeyboard()
    {
        THookRegistrations kancalar = SelectWindows::Register();
        QVERIFY(TWindowRegistry::Instance().IsRegistered("TFKullaniciSec"));
        QVERIFY(TWindowRegistry::Instance().IsRegistered("TFStokSec"));
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFKullaniciSec>(QStringLiteral("Kullanıcı Seçimi"), [](QWidget *dialog) {
            MarkAndSelect(dialog, {});
            // Closes the window if Enter did not pick, so that a failure shows up in the result
            // instead of leaving the modal call waiting.
            if (dialog->isVisible())
                QTest::keyClick(dialog, Qt::Key_Escape);
        });
        const auto result = TProviderEditForms::KullaniciSec();
        // Reset comes before the checks, since a failing QVERIFY leaves the function at once and
        // would skip it.
        kancalar.Reset();
        QVERIFY(result);
        QCOMPARE(result->SelectedItems(), QList<int>{m_userId});
        QVERIFY(!TWindowRegistry::Instance().IsRegistered("TFKullaniciSec"));
    }

    // The user card's right is asked in every action; at the login screen
    // (nobody logged in) no card is opened at all.
    void userCardNeedsItsRight_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<QString>("message");
        QTest::newRow("no right") << true << YeniYetkisiYok;
        QTest::newRow("login screen") << false << TFKullaniciSec::OturumYokMesaji();
    }
    void userCardNeedsItsRight()
    {
        QFETCH(bool, loggedIn);
        QFETCH(QString, message);
        GiveRights(TFKullaniciSec::BolumKodu(), false);
        TKullaniciService service;
        if (!loggedIn)
            TAppManager::GetInstance().SetAktifKullanici(nullptr);
        TRecordedInteraction recorded;
        {
            TFKullaniciSec list;
            QVERIFY(showActive(&list));
            // The buttons are hidden, but Insert and Delete still reach the actions, which
            // therefore have to check the right themselves.
            QVERIFY(!list.btnNew()->isVisible());
            QVERIFY(!list.btnDelete()->isVisible());
            list.BrowseGrid()->setFocus();
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        }
        const QStringList messages = recorded.Record->Texts("message");
        // Insert is pressed first, so the first message is the one about a new card. No question
        // may follow, as the refusal comes before Delete asks.
        QVERIFY2(!messages.isEmpty() && messages.first().contains(message), qPrintable(messages.join('\n')));
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        QCOMPARE(m_stock.Value("SELECT count(*) FROM KULLANICI").toInt(), 2);
        TAppManager::GetInstance().SetAktifKullanici(service.GetById(m_userId));
    }
};

QTEST_MAIN(TestSmallPickers)
#include "tst_smallpickers.moc"
