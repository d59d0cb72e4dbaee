// The lists edited in place (lookup groups, product groups, departments),
// the SMS template list and the two small input windows, on a real
// database: rows written by keyboard, which lists need a code, validation
// keeping the row, the card's rights asked on every write, the product-group
// carry-over asked first and saved with the group or not at all, the
// department assignment reporting a failure instead of "İşlem Tamamlandı",
// and the combo providers' edit buttons opening these lists.
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/GrupBase.h"
#include "data/StokDepartman.h"
#include "data/StokUrunGrubu.h"
#include "data/TevziTip.h"
#include "data/TevziTipService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "platform/orm/Mapping.h"
#include "select/FDepartmanSec.h"
#include "select/FGenericGrupSecim.h"
#include "select/FSmsSec.h"
#include "select/FStokUrunGrubuSecim.h"
#include "select/FTevziTipSec.h"
#include "select/FUrunGrubuSec.h"
#include "select/SelectWindows.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/stock/StockFixture.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/ProviderEditForms.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

using namespace kalmora::test;
using namespace ExceptionMessages;
using kalmora::ui::TDataSetState;

namespace {

// Section whose rights cover the shelf, firm, product-group and department lists here. init()
// grants it together with the SMS section, and tests that narrow the rights pass it to GiveRights
// again.
const QString Urunler = QStringLiteral("tanımlar.ürüntanımları");

// The active user's rights: of these sections only, each with the actions given.
void GiveRights(const QStringList &aBolumler, const QStringList &aAksiyonlar)
{
    // With an empty action list the sections are granted but writing in them is not. The refusal
    // tests use this to open a list whose insert, save and delete are then turned down.
    fixture::SetRights(fixture::SectionRights(aBolumler, aAksiyonlar));
}

// The three write actions the lists ask for. Leaving one out takes away just that right: {"yeni",
// "sil"} still allows inserting and deleting but refuses whatever counts as an edit.
const QStringList Hepsi{QStringLiteral("yeni"), QStringLiteral("düzelt"), QStringLiteral("sil")};

// Finds a row by a field's value instead of by position. Product groups stay in the shared
// database after the test that made them, so a fixed row number would soon point at another group.
int RowOf(const TFRepoSecim &aList, const QString &aField, const QVariant &aValue)
{
    const kalmora::ui::TGridModel *m = aList.BrowseGridModel();
    for (int row = 0; row < m->rowCount(); ++row)
        if (m->FieldValue(row, aField) == aValue)
            return row;
    // Callers use the result as a row without testing it, so the row looked for must already be
    // loaded in the list.
    return -1;
}

// Changes cells of a row as the grid's editors would, then "Kaydet".
bool EditAndSave(TFSatirDuzenlemeliSecim &aList, int aRow, const QVariantMap &aValues)
{
    kalmora::ui::TGridModel *m = aList.BrowseGridModel();
    // The grid's current row is set first, so that the row with the focus and the row being edited
    // are the same when PostRow runs.
    aList.BrowseGrid()->setCurrentIndex(m->index(aRow, 1));
    m->Edit(aRow);
    // QVariantMap walks its keys in sorted order, so KarOrani is set before KdvOrani and KdvOrani
    // before StokTipi, however the test wrote them.
    for (auto it = aValues.cbegin(); it != aValues.cend(); ++it)
        m->SetValue(m->FindColumn(it.key()), it.value());
    // True when the row was written. False when it was refused or failed, which the refusal tests
    // expect and check themselves.
    return aList.PostRow();
}

// Gives the widget that should get the next key: the open cell editor, or the grid when no cell is
// open. Call it again for each key, because Enter moves to another cell and an editor pointer kept
// from before may no longer be the active one.
QWidget *FocusedEditor(TFRepoSecim &aList)
{
    QWidget *editor = aList.BrowseGrid()->ActiveEditor();
    return editor ? editor : aList.BrowseGrid();
}

} // namespace

// One database serves the whole class and Qt Test runs the slots in the order they are declared,
// so rows outlive the test that wrote them. Tests that use fixed IDs or count rows therefore clear
// their table or group kind first. Windows are driven by keys, actions or the grid model; results
// are then read back by SQL, so a check does not rest on what the grid shows.
class TestLookupLists : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    // Works on the handle of m_db, so it is opened after it and closed before it.
    stockfx::StockDb m_stock;
    // Runs on m_db's connection and supplies the active user. It is a pointer so that initTestCase
    // can create it once the connection exists and cleanupTestCase can destroy it before the
    // connection closes.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    int m_userId = 0;

    // Counts one kind of lookup group by SQL. The kinds share the GRUP table and differ by
    // GRUP_TYPE, for example S_RAF for TStokRaf and TVZ_FIRMA for TTevziFirma.
    int GrupSayisi(const QString &aTip)
    {
        return m_stock.Value("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = ?", {aTip}).toInt();
    }

private slots:
    void initTestCase()
    {
        // The stock fixture and the object manager below both take their connection from m_db, so
        // it has to be open first.
        m_db.Open();
        m_stock.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        m_userId = fixture::AktifKalfa(*m_setup)->Id();
    }
    // Qt Test calls this before every test function and again before each data row. A test may cut
    // the rights down with GiveRights and need not put them back, even when it stops at a failed
    // check.
    void init() { GiveRights({Urunler, TFSmsSec::BolumKodu()}, Hepsi); }
    void cleanupTestCase()
    {
        // The active user was obtained through m_setup, so the application manager lets go of it
        // before that object manager is destroyed. The manager in turn goes before the database
        // connection it uses.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        m_setup.reset();
        m_stock.Close();
        m_db.Close();
    }

    // --- lookup groups -----------------------------------------------------------

    // Insert, the code, Enter to the next cell, the description, Enter on
    // the last cell writes the row; the window stays open throughout.
    void groupRowTypedInByKeyboard()
    {
        // While this object lives, messages and questions land in its Record as "title|text". It
        // is declared before the list, so it is destroyed after it and still catches what the list
        // says while closing.
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        // The class name decides the title and which GRUP rows are read and written, so it is set
        // before the window is shown.
        list.SetGrupClassName(QStringLiteral("TStokRaf"));
        QCOMPARE(list.windowTitle(), QStringLiteral("Raf Seçimi"));
        // Keyboard focus works only in an active window. Without this step the key presses below
        // might not reach a cell editor.
        QVERIFY(showActive(&list));
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsInsert);
        typeText(FocusedEditor(list), QStringLiteral("R1"));
        // This Enter only leaves the code cell: the state stays dsInsert and nothing is written
        // yet. The second Enter, on the description, is the one that posts the row.
        QTest::keyClick(FocusedEditor(list), Qt::Key_Return);
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsInsert);
        typeText(FocusedEditor(list), QStringLiteral("ÖN RAF"));
        QTest::keyClick(FocusedEditor(list), Qt::Key_Return);
        QVERIFY2(recorded.Record->Texts("message").isEmpty(), qPrintable(recorded.Record->Texts("message").join('\n')));
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsBrowse);
        QVERIFY(list.isVisible());
        // The query names no ID and so relies on this being the only S_RAF row. That holds because
        // this is the first test to write one; the later shelf tests delete the kind before they
        // start.
        QCOMPARE(m_stock.Value("SELECT KOD || '/' || ACIKLAMA FROM GRUP WHERE GRUP_TYPE = 'S_RAF'").toString(),
                 QStringLiteral("R1/ÖN RAF"));
        // A positive ID shows that the focus stayed on the new row and that the row now carries
        // its stored ID.
        QVERIFY(list.FocusedId() > 0);
    }

    // In a browser Enter starts editing the focused row; F5 does not read
    // the rows again over it; Esc gives it up.
    void browserEnterEditsTheRow()
    {
        // Clears what earlier tests left, so that BANKO is the only shelf and sits in row 0, which
        // the checks below read.
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'S_RAF'");
        m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                     "VALUES (9000, 'S_RAF', 'B', 'BANKO', 1, 0)");
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        list.SetGrupClassName(QStringLiteral("TStokRaf"));
        QVERIFY(showActive(&list));
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Return);
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsEdit);
        typeText(FocusedEditor(list), QStringLiteral("Z"));
        // Hands the typed Z over from the cell editor to the model without saving the row.
        // FieldValue reads the model, so the check after F5 needs the text to be there.
        list.BrowseGrid()->PostEditor();
        QTest::keyClick(FocusedEditor(list), Qt::Key_F5);
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsEdit);
        QCOMPARE(list.BrowseGridModel()->FieldValue(0, "Kod").toString(), QStringLiteral("Z"));
        // Escape is sent twice because an open cell editor may use up the first press. After both,
        // the row must show the stored B again and the window must still be open.
        QTest::keyClick(FocusedEditor(list), Qt::Key_Escape);
        QTest::keyClick(FocusedEditor(list), Qt::Key_Escape);
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsBrowse);
        QCOMPARE(list.BrowseGridModel()->FieldValue(0, "Kod").toString(), QStringLiteral("B"));
        QVERIFY(list.isVisible());
        QVERIFY(recorded.Record->Texts("message").isEmpty());
    }

    // A description taken or left empty is said, and the row stays to be
    // corrected; nothing is written.
    void groupValidationKeepsTheRow_data()
    {
        QTest::addColumn<QString>("aciklama");
        // ARKA RAF is the description of row 9001, which the test inserts before opening the list,
        // so the new row clashes with it.
        QTest::newRow("taken") << QStringLiteral("ARKA RAF");
        QTest::newRow("empty") << QString();
    }
    void groupValidationKeepsTheRow()
    {
        QFETCH(QString, aciklama);
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'S_RAF'");
        m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                     "VALUES (9001, 'S_RAF', 'X', 'ARKA RAF', 1, 0)");
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        list.SetGrupClassName(QStringLiteral("TStokRaf"));
        QVERIFY(showActive(&list));
        list.PressNew();
        kalmora::ui::TGridModel *m = list.BrowseGridModel();
        // Only the description is set, which lets the same steps serve both data rows: a duplicate
        // text and an empty one.
        m->SetValue(m->FindColumn("Aciklama"), aciklama);
        QVERIFY(!list.PostRow());
        QCOMPARE(m->State(), TDataSetState::dsInsert);
        const QStringList messages = recorded.Record->Texts("message");
        QCOMPARE(messages.size(), 1);
        QVERIFY(messages.first().startsWith("Hata|"));
        // The one row is the seeded 9001; a count of 2 would mean that the refused row had been
        // written after all.
        QCOMPARE(GrupSayisi("S_RAF"), 1);
    }

    // A changed row that cannot be saved (gone from the database) is said,
    // and the list shows the stored rows again.
    void groupUpdateFailureReloads()
    {
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'S_RAF'");
        m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                     "VALUES (9002, 'S_RAF', 'Y', 'ESKİ RAF', 1, 0)");
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        list.SetGrupClassName(QStringLiteral("TStokRaf"));
        QVERIFY(showActive(&list));
        // Deleted behind the list's back after it was loaded. The grid still offers row 0 for
        // editing, but the save finds no stored row to change.
        m_stock.Exec("DELETE FROM GRUP WHERE ID = 9002");
        QVERIFY(!EditAndSave(list, 0, {{"Aciklama", "YENİ RAF"}}));
        QCOMPARE(recorded.Record->Texts("message"),
                 QStringList{"Hata|" + TFSatirDuzenlemeliSecim::KayitYokMesaji()});
        // QTRY_COMPARE keeps the event loop running while it waits, so the check also holds when
        // the list reads its rows again only after PostRow has returned.
        QTRY_COMPARE(list.BrowseGridModel()->rowCount(), 0);
        QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsBrowse);
    }

    // One row is seeded, so Yes leaves 0 and No leaves 1. The same number is expected from the
    // database and from the grid, which shows that the two agree after either answer.
    void groupDeleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << int(mrYes) << 0;
        QTest::newRow("no") << int(mrNo) << 1;
    }
    void groupDeleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(int, left);
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'S_RAF'");
        m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                     "VALUES (9003, 'S_RAF', 'Z', 'SİLİNECEK', 1, 0)");
        TRecordedInteraction recorded;
        // Answers are used up in order, one for each question, so they must be queued before the
        // key that raises the question.
        recorded.Record->Answers.push_back(answer);
        TFGenericGrupSecim list;
        list.SetGrupClassName(QStringLiteral("TStokRaf"));
        QVERIFY(showActive(&list));
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        QCOMPARE(recorded.Record->Texts("question"), QStringList{"Onay|" + TFGenericGrupSecim::SilSorusu()});
        QCOMPARE(GrupSayisi("S_RAF"), left);
        QCOMPARE(list.BrowseGridModel()->rowCount(), left);
    }

    // A card kind's list needs that card's rights for every write, whatever
    // starts it; without them the buttons are hidden too.
    void groupWritesNeedTheCardsRight_data()
    {
        // Chooses how the write is started: the Insert key, a changed row that is posted, or the
        // Delete key.
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        QTest::newRow("insert key") << "insert" << YeniYetkisiYok;
        QTest::newRow("edited row saved") << "save" << DuzeltYetkisiYok;
        QTest::newRow("delete key") << "delete" << SilYetkisiYok;
    }
    void groupWritesNeedTheCardsRight()
    {
        QFETCH(QString, action);
        QFETCH(QString, message);
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'D_BR'");
        m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                     "VALUES (9004, 'D_BR', 'K', 'KARDİYOLOJİ', 1, 0)");
        // The section is granted with no action in it. The list can therefore be opened and
        // filled, and what gets refused is the writing alone.
        GiveRights({QStringLiteral("tanımlar.doktortanımları")}, {});
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        list.SetGrupClassName(QStringLiteral("TDoktorBrans"));
        // The rights belong to the card that uses the group. Doctor branches answer to the doctor
        // section, so rights in Urunler would not help here.
        QCOMPARE(list.BolumKodu(), QStringLiteral("tanımlar.doktortanımları"));
        QVERIFY(showActive(&list));
        QVERIFY(!list.btnNew()->isVisible());
        QVERIFY(!list.btnEdit()->isVisible());
        QVERIFY(!list.btnDelete()->isVisible());
        list.BrowseGrid()->setFocus();
        // The buttons are hidden, so the writes come by key or straight through the grid model.
        // That proves the right is asked at the write itself and not merely enforced by hiding
        // buttons.
        if (action == "insert")
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
        else if (action == "save")
            QVERIFY(!EditAndSave(list, 0, {{"Aciklama", "NÖROLOJİ"}}));
        else
            QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        const QStringList messages = recorded.Record->Texts("message");
        // The empty check comes first because first() must not be called on an empty list. The
        // text is searched with contains, since the recorded message also carries its title.
        QVERIFY2(!messages.isEmpty() && messages.first().contains(message), qPrintable(messages.join('\n')));
        // The refusal has to come before the confirmation; otherwise the user would agree to a
        // delete that is then turned down.
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        QCOMPARE(m_stock.Value("SELECT ACIKLAMA FROM GRUP WHERE ID = 9004").toString(), QStringLiteral("KARDİYOLOJİ"));
        QCOMPARE(list.BrowseGridModel()->rowCount(), 1);
    }

    // Distribution firms have no code: with the code column hidden, firms
    // are added by their name alone.
    void firmsNeedNoCode()
    {
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'TVZ_FIRMA'");
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        list.SetGrupClassName(QStringLiteral("TTevziFirma"));
        // Set before the window is shown, so the list comes up without its code column and the
        // description is the first cell to fill.
        list.setProperty("UseKod", false);
        QVERIFY(showActive(&list));
        kalmora::ui::TGridModel *m = list.BrowseGridModel();
        // Two firms are needed for the proof: both are saved with no code, so the second one shows
        // that missing codes do not count as duplicates of each other.
        for (const char *firma : {"BİRİNCİ DAĞITIM", "İKİNCİ DAĞITIM"}) {
            list.PressNew();
            m->SetValue(m->FindColumn("Aciklama"), QString::fromUtf8(firma));
            QVERIFY(list.PostRow());
        }
        QVERIFY2(recorded.Record->Texts("message").isEmpty(), qPrintable(recorded.Record->Texts("message").join('\n')));
        QCOMPARE(GrupSayisi("TVZ_FIRMA"), 2);
    }

    // Which lists need a code, typed in by keyboard: a diagnosis is written
    // without one and its text may repeat, a stolen prescription has no code
    // column; the special groups of patients and accounts need a code, so
    // their rows are typed with one and kept, said, until they have it.
    void groupCodeByList_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<bool>("useKod");
        QTest::addColumn<QString>("kod");
        QTest::addColumn<QString>("aciklama");
        QTest::addColumn<bool>("textTaken");
        // An empty message means the row is expected to be written; otherwise it is the one
        // message the list must give while it keeps the row open.
        QTest::addColumn<QString>("message");
        QTest::newRow("diagnosis without a code") << "TTani" << true << "" << "BAŞ AĞRISI" << false << "";
        // BAŞ AĞRISI is already stored under the code ESKİ, and the second one with R51 is still
        // accepted. A shelf with a repeated description is refused, as groupValidationKeepsTheRow
        // shows.
        QTest::newRow("diagnosis text taken") << "TTani" << true << "R51" << "BAŞ AĞRISI" << true << "";
        QTest::newRow("stolen prescription, no code column") << "TCalintiRecete" << false << "" << "2A3B4C" << false << "";
        QTest::newRow("patient group with a code") << "THastaOzelGrup1" << true << "KR" << "KRONİK" << false << "";
        QTest::newRow("patient group without a code")
            << "THastaOzelGrup1" << true << "" << "KRONİK" << false << "Hata|Kod Boş Olamaz";
        QTest::newRow("account group with a code") << "TCariOzelGrup2" << true << "B1" << "BÖLGE" << false << "";
        QTest::newRow("account group without a code")
            << "TCariOzelGrup2" << true << "" << "BÖLGE" << false << "Hata|Kod Boş Olamaz";
    }
    void groupCodeByList()
    {
        QFETCH(QString, cls);
        QFETCH(bool, useKod);
        QFETCH(QString, kod);
        QFETCH(QString, aciklama);
        QFETCH(bool, textTaken);
        QFETCH(QString, message);
        // The GRUP_TYPE is read from the mapping, so the data table needs only class names. A
        // class added to it must be a mapped one with its own discriminator.
        const QString tip = kalmora::orm::Model::Instance().FindClass(cls)->DiscriminatorValue();
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = ?", {tip});
        // The seeded row has the fixed ID 9010, which the count further down leaves out, so that
        // count covers only what the keyboard wrote.
        if (textTaken)
            m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                         "VALUES (9010, ?, 'ESKİ', ?, 1, 0)",
                         {tip, aciklama});
        // The rights follow the class. Patient and account groups belong to their own card's
        // section, so with Urunler alone their rows would be refused for lack of rights and the
        // code rule would never be reached.
        GiveRights({Urunler, TFGenericGrupSecim::GrupBolumKodu(cls)}, Hepsi);
        TRecordedInteraction recorded;
        TFGenericGrupSecim list;
        list.SetGrupClassName(cls);
        list.setProperty("UseKod", useKod);
        QVERIFY(showActive(&list));
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
        // With the code column shown, Insert starts in the code cell and one Enter is needed to
        // reach the description, even when no code is typed. Without the column the description is
        // already the first cell, and an extra Enter would post the row too early.
        if (useKod) {
            if (!kod.isEmpty())
                typeText(FocusedEditor(list), kod);
            QTest::keyClick(FocusedEditor(list), Qt::Key_Return);
        }
        typeText(FocusedEditor(list), aciklama);
        QTest::keyClick(FocusedEditor(list), Qt::Key_Return);
        const QStringList messages = recorded.Record->Texts("message");
        const int written =
            m_stock.Value("SELECT count(*) FROM GRUP WHERE GRUP_TYPE = ? AND ACIKLAMA = ? AND ID <> 9010", {tip, aciklama})
                .toInt();
        if (message.isEmpty()) {
            QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
            QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsBrowse);
            QCOMPARE(written, 1);
            // After a save the focus is on the new row, so its ID finds it even when row 9010 has
            // the same description. For a row without a code, NULL and an empty text both compare
            // equal to the empty kod.
            QCOMPARE(m_stock.Value("SELECT KOD FROM GRUP WHERE ID = ?", {list.FocusedId()}).toString(), kod);
        } else {
            // Exactly one message is expected. The open insert and the count of 0 then show that
            // the typed row waits in the grid and has not reached the table.
            QCOMPARE(messages, QStringList{message});
            QCOMPARE(list.BrowseGridModel()->State(), TDataSetState::dsInsert);
            QCOMPARE(written, 0);
        }
    }

    // The combo's edit button: the typed text waits as a new row. Enter
    // on its last cell writes it and the window stays; Enter again picks it.
    void providerOffersTypedTextAndEnterPicksIt()
    {
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'S_FRM'");
        // Connects the combo providers' edit buttons with the list windows. TProviderEditForms
        // reaches the lists through these hooks, so they have to be registered before the call
        // below.
        THookRegistrations kancalar = SelectWindows::Register();
        // Stands for the text typed in the combo, with no code. Its address is handed to the list,
        // so it must live until the modal call returns.
        TStokFirma yeni(QString(), QStringLiteral("YENİ FİRMA"));
        bool stillOpenAfterEnter = false;
        TDataSetState state = TDataSetState::dsInactive;
        TDialogAnswers dialogs;
        // The handler is announced first because GenericGrupSecim blocks while the dialog is open,
        // and the handler runs during that time. A failed QCOMPARE inside it leaves only the
        // lambda, so the main findings go into locals that are checked afterwards.
        dialogs.expectWindow<TFGenericGrupSecim>(QStringLiteral("Firma Seçimi"), [&](QWidget *dialog) {
            // The window handed over is a host dialog with the list inside it, so the list is
            // looked up as a child and not cast from the dialog.
            auto *list = dialog->findChild<TFGenericGrupSecim *>();
            state = list->BrowseGridModel()->State();
            QCOMPARE(list->BrowseGridModel()->FieldValue(list->BrowseGridModel()->EditRow(), "Aciklama").toString(),
                     QStringLiteral("YENİ FİRMA"));
            // The dialog is made active and waited for before the grid takes the focus, so that
            // both Enter presses arrive at the grid.
            QApplication::setActiveWindow(dialog);
            QTest::qWaitForWindowActive(dialog);
            list->BrowseGrid()->setFocus();
            QTest::keyClick(list->BrowseGrid(), Qt::Key_Return);
            // Read between the two presses: the first Enter has posted the offered row and must
            // leave the dialog open, and only the second one picks the row and closes it.
            stillOpenAfterEnter = dialog->isVisible();
            QTest::keyClick(list->BrowseGrid(), Qt::Key_Return);
        });
        const auto result = TProviderEditForms::GenericGrupSecim(*kalmora::orm::Model::Class<TStokFirma>(), &yeni,
                                                                 false, true);
        kancalar.Reset();
        QCOMPARE(state, TDataSetState::dsInsert);
        QVERIFY(stillOpenAfterEnter);
        QVERIFY(result);
        QCOMPARE(result->Result(), int(FormResultCode::Ok));
        // The ID is given when the row is written, so the expected value is looked up by its text
        // once the dialog has closed.
        QCOMPARE(result->SelectedItems(),
                 QList<int>{m_stock.Value("SELECT ID FROM GRUP WHERE GRUP_TYPE = 'S_FRM' AND ACIKLAMA = 'YENİ FİRMA'")
                                .toInt()});
    }

    // Title and section are worked out from the class name alone, without a window or a database
    // row. A class that has no card gets an empty section, and one without a title of its own gets
    // the plain "Seçim".
    void captionsAndSections_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("bolum");
        QTest::newRow("patient group") << "THastaOzelGrup2" << "Özel Grup 2 Seçimi" << "tanımlar.hastatanımları";
        QTest::newRow("account group") << "TCariOzelGrup3" << "Özel Grup 3 Seçimi" << "tanımlar.caritanımları";
        QTest::newRow("institution group") << "TKurumOzelGrup1" << "Özel Grup 1 Seçimi" << "tanımlar.kurumtanımları";
        QTest::newRow("active substance") << "TStokEtkenMadde" << "Etken Madde Seçimi" << "tanımlar.ürüntanımları";
        QTest::newRow("diagnosis, no card") << "TTani" << "Tanı Seçimi" << "";
        QTest::newRow("unlisted") << "TUlke" << "Seçim" << "";
    }
    void captionsAndSections()
    {
        QFETCH(QString, cls);
        QFETCH(QString, caption);
        QFETCH(QString, bolum);
        QCOMPARE(TFGenericGrupSecim::Caption(cls), caption);
        QCOMPARE(TFGenericGrupSecim::GrupBolumKodu(cls), bolum);
    }

    // --- product groups ----------------------------------------------------------

    // The questions come first; the group and what it carries over are
    // saved together, Cancel to any of them saves nothing at all.
    void productGroupCarryOver_data()
    {
        QTest::addColumn<QVariantMap>("change");
        // Given in the order the questions come: margin before VAT, and VAT before product type.
        // The list must hold as many answers as the questions column says.
        QTest::addColumn<QList<int>>("answers");
        QTest::addColumn<int>("questions");
        QTest::addColumn<double>("groupKar");
        QTest::addColumn<double>("productKar");
        QTest::addColumn<double>("productKdv");
        QTest::addColumn<int>("result");
        // Group and product both start at margin 25 and VAT 10. Yes takes the new 30 to the
        // product as well, so both margins become 30 while the VAT stays 10.
        QTest::newRow("margin, yes") << QVariantMap{{"KarOrani", 30.0}} << QList<int>{mrYes} << 1 << 30.0 << 30.0
                                     << 10.0 << YansitildiSonucu();
        // No refuses only the carry-over: the group is still saved with 30 while the product keeps
        // 25. The result stays at Cancel because nothing was carried over and no group was picked.
        QTest::newRow("margin, no") << QVariantMap{{"KarOrani", 30.0}} << QList<int>{mrNo} << 1 << 30.0 << 25.0
                                    << 10.0 << int(FormResultCode::Cancel);
        // The Yes to the margin must have no effect of its own. Cancelling the VAT question
        // afterwards leaves the group at 25 and the product at 25 and 10.
        QTest::newRow("margin yes, vat cancel")
            << QVariantMap{{"KarOrani", 30.0}, {"KdvOrani", 20.0}} << QList<int>{mrYes, mrCancel} << 2 << 25.0
            << 25.0 << 10.0 << int(FormResultCode::Cancel);
        QTest::newRow("vat and type, yes") << QVariantMap{{"KdvOrani", 20.0}, {"StokTipi", int(stIlacDisi)}}
                                           << QList<int>{mrYes, mrYes} << 2 << 25.0 << 25.0 << 20.0
                                           << YansitildiSonucu();
    }
    void productGroupCarryOver()
    {
        QFETCH(QVariantMap, change);
        QFETCH(QList<int>, answers);
        QFETCH(int, questions);
        QFETCH(double, groupKar);
        QFETCH(double, productKar);
        QFETCH(double, productKdv);
        QFETCH(int, result);
        // The data tag makes the group name different for each data row, because groups of earlier
        // rows remain in the table.
        const int grup = m_stock.Grup(QStringLiteral("GRUP %1").arg(QTest::currentDataTag()), 10, stIlac, 25);
        // The group's ID goes into the barcode, so each data row gets a product with its own
        // barcode.
        const int urun = m_stock.Urun(QStringLiteral("869%1").arg(grup), QStringLiteral("ÜRÜN"), grup, {{"KAR_ORANI", 25}});
        TRecordedInteraction recorded;
        for (int a : answers)
            recorded.Record->Answers.push_back(a);
        std::shared_ptr<TSelectionResult<int>> selection;
        {
            TFStokUrunGrubuSecim list;
            // The shared pointer is taken while the list exists, so that the result can still be
            // read after the block has closed and destroyed the window.
            selection = list.SelectionResult();
            QVERIFY(showActive(&list));
            const bool saved = EditAndSave(list, RowOf(list, "ID", grup), change);
            // The row counts as saved when the carry-over went through or when its first question
            // was answered No. With {mrYes, mrCancel} neither is true, so EditAndSave must return
            // false.
            QCOMPARE(saved, result == YansitildiSonucu() || answers.first() == mrNo);
        }
        QCOMPARE(recorded.Record->Texts("question").size(), questions);
        // Only the first question's text is compared. It shows the old and new value, 25 to 30 for
        // the margin or 10 to 20 for the VAT, and confirms that the margin is asked before the
        // VAT.
        QCOMPARE(recorded.Record->Texts("question").first(),
                 "Onay|" + (change.contains("KarOrani") ? TFStokUrunGrubuSecim::KarOraniSorusu(25, 30)
                                                        : TFStokUrunGrubuSecim::KdvOraniSorusu(10, 20)));
        QCOMPARE(m_stock.Value("SELECT KAR_ORANI FROM STOK_URUN_GRUBU WHERE ID = ?", {grup}).toDouble(), groupKar);
        QCOMPARE(m_stock.Value("SELECT KAR_ORANI FROM STOK WHERE ID = ?", {urun}).toDouble(), productKar);
        QCOMPARE(m_stock.Value("SELECT KDV_ORANI FROM STOK WHERE ID = ?", {urun}).toDouble(), productKdv);
        QCOMPARE(selection->Result(), result);
    }

    // When the carry-over fails the group is not saved either, and the list
    // shows the stored values again.
    void productGroupCarryOverFailureSavesNothing()
    {
        const int grup = m_stock.Grup(QStringLiteral("KISITLI GRUP"), 10, stIlac, 25);
        const int urun = m_stock.Urun(QStringLiteral("8690000000101"), QStringLiteral("KISITLI ÜRÜN"), grup, {{"KAR_ORANI", 25}});
        // The limit is on the products only. A margin of 150 is acceptable to the group's own
        // table and fails when it is carried over to STOK, which is the case where the group has
        // to be undone too.
        m_stock.Exec("ALTER TABLE STOK ADD CONSTRAINT TEST_KAR_SINIRI CHECK (KAR_ORANI < 100)");
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        {
            TFStokUrunGrubuSecim list;
            QVERIFY(showActive(&list));
            const int row = RowOf(list, "ID", grup);
            QVERIFY(!EditAndSave(list, row, {{"KarOrani", 150.0}}));
            // RowOf is evaluated again at each try, because the reload may put the group in
            // another row.
            QTRY_COMPARE(list.BrowseGridModel()->FieldValue(RowOf(list, "ID", grup), "KarOrani").toDouble(), 25.0);
            QCOMPARE(list.SelectionResult()->Result(), int(FormResultCode::Cancel));
        }
        // Dropped before the checks that follow: a failed check returns from the test at once, and
        // the limit would then stay in the shared database for later tests.
        m_stock.Exec("ALTER TABLE STOK DROP CONSTRAINT TEST_KAR_SINIRI");
        QCOMPARE(recorded.Record->Texts("message").size(), 1);
        QVERIFY(recorded.Record->Texts("message").first().startsWith("Hata|"));
        QCOMPARE(m_stock.Value("SELECT KAR_ORANI FROM STOK_URUN_GRUBU WHERE ID = ?", {grup}).toDouble(), 25.0);
        QCOMPARE(m_stock.Value("SELECT KAR_ORANI FROM STOK WHERE ID = ?", {urun}).toDouble(), 25.0);
    }

    // A new group needs a product type; the row stays for choosing one.
    void newProductGroupNeedsAType()
    {
        TRecordedInteraction recorded;
        TFStokUrunGrubuSecim list;
        QVERIFY(showActive(&list));
        // Groups from earlier tests are still in the list, so the end of the test compares with
        // this number plus one and not with a fixed count.
        const int before = list.BrowseGridModel()->rowCount();
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
        kalmora::ui::TGridModel *m = list.BrowseGridModel();
        m->SetValue(m->FindColumn("Adi"), QStringLiteral("TİPSİZ"));
        QVERIFY(!list.PostRow());
        QCOMPARE(recorded.Record->Texts("message"), QStringList{"Hata|" + TFStokUrunGrubuSecim::StokTipiBosMesaji()});
        QCOMPARE(m->State(), TDataSetState::dsInsert);
        // The same row is completed and posted again without a second Insert, which works only
        // because the refusal left it open with its name.
        m->SetValue(m->FindColumn("StokTipi"), int(stIlacDisi));
        QVERIFY(list.PostRow());
        QCOMPARE(m_stock.Value("SELECT STOK_TIPI FROM STOK_URUN_GRUBU WHERE ADI = 'TİPSİZ'").toInt(), int(stIlacDisi));
        QCOMPARE(m->rowCount(), before + 1);
    }

    // The product-group combo's button: the typed name as a new row, Select
    // returns the new group; a carry-over without a choice answers -1000.
    void productGroupPickListInstalled()
    {
        THookRegistrations kancalar = SelectWindows::Register();
        // The typed name comes with stHepsi as its type, so the handler sets stIlac before it
        // presses Select.
        TStokUrunGrubu yeni(QStringLiteral("SEÇİLEN GRUP"), 0, stHepsi, 0, false);
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFStokUrunGrubuSecim>(QStringLiteral("Stok Ürün Grubu Seçim"), [](QWidget *dialog) {
            auto *list = dialog->findChild<TFStokUrunGrubuSecim *>();
            kalmora::ui::TGridModel *m = list->BrowseGridModel();
            QCOMPARE(m->FieldValue(m->EditRow(), "Adi").toString(), QStringLiteral("SEÇİLEN GRUP"));
            m->SetValue(m->FindColumn("StokTipi"), int(stIlac));
            // The row is still an unsaved insert here. Select has to write it first and then
            // return it, which the comparison with the stored ID below confirms.
            list->btnSelect()->trigger();
        });
        const auto result = TProviderEditForms::StokUrunGrubuSecim(&yeni);
        kancalar.Reset();
        QVERIFY(result);
        QCOMPARE(result->SelectedItems(),
                 QList<int>{m_stock.Value("SELECT ID FROM STOK_URUN_GRUBU WHERE ADI = 'SEÇİLEN GRUP'").toInt()});
    }

    // --- departments -------------------------------------------------------------

    // Every product gets the department of its VAT rate; of two departments
    // with one rate the later row wins. Done is said only after a success;
    // a failure changes no product and is reported.
    void departmentAssignment_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("done") << false;
        QTest::newRow("fails") << true;
    }
    void departmentAssignment()
    {
        QFETCH(bool, fails);
        // Products are detached before the departments are deleted, because a department still in
        // use cannot be deleted; departmentPickListAndDeleteInUse relies on that same rule.
        m_stock.Exec("UPDATE STOK SET DEPARTMAN_ID = NULL");
        m_stock.Exec("DELETE FROM STOK_DEPARTMAN");
        // 7001 and 7002 share the rate 8, so the product at 8 must end up with 7002, the later of
        // the two. The product at 18 has a single match, 7003.
        m_stock.Exec("INSERT INTO STOK_DEPARTMAN (ID, ROW_VERSION, NO, ADI, KDV_ORANI) VALUES "
                     "(7001, 1, 1, 'İLAÇ A', 8), (7002, 1, 2, 'İLAÇ B', 8), (7003, 1, 3, 'GENEL', 18)");
        // The last digit of the barcode is 0 or 1 depending on the data row, because the products
        // of the first run are still there in the second.
        const int sekiz = m_stock.Urun(QStringLiteral("869000001%1").arg(int(fails)), QStringLiteral("KDV SEKİZ"), 0, {{"KDV_ORANI", 8}});
        const int onsekiz = m_stock.Urun(QStringLiteral("869000002%1").arg(int(fails)), QStringLiteral("KDV ONSEKİZ"), 0, {{"KDV_ORANI", 18}});
        // Only department 7003 is refused, so giving 7002 to the products at 8 would work on its
        // own. That makes the later NULL check meaningful: the part that could succeed must be
        // undone as well. The limit is accepted because the products were detached above,
        // including one that the first run had given 7003.
        if (fails)
            m_stock.Exec("ALTER TABLE STOK ADD CONSTRAINT TEST_DEPARTMAN CHECK (DEPARTMAN_ID IS NULL OR "
                         "DEPARTMAN_ID <> 7003)");
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        {
            TFDepartmanSec list;
            QVERIFY(showActive(&list));
            QCOMPARE(list.BrowseGridModel()->rowCount(), 3);
            list.btnDepartmanAta()->trigger();
        }
        // Removed before the first check after the block, since a failed check would leave it
        // behind and later tests also assign departments.
        if (fails)
            m_stock.Exec("ALTER TABLE STOK DROP CONSTRAINT TEST_DEPARTMAN");
        QCOMPARE(recorded.Record->Texts("question"), QStringList{"Onay|" + TFDepartmanSec::AtamaSorusu()});
        const QStringList messages = recorded.Record->Texts("message");
        QCOMPARE(messages.size(), 1);
        if (fails) {
            QVERIFY2(messages.first().startsWith("Hata|" + TFDepartmanSec::AtamaHatasi()), qPrintable(messages.first()));
            QVERIFY(m_stock.Value("SELECT DEPARTMAN_ID FROM STOK WHERE ID = ?", {sekiz}).isNull());
        } else {
            QCOMPARE(messages.first(), QStringLiteral("Uyarı|İşlem Tamamlandı"));
            QCOMPARE(m_stock.Value("SELECT DEPARTMAN_ID FROM STOK WHERE ID = ?", {sekiz}).toInt(), 7002);
            QCOMPARE(m_stock.Value("SELECT DEPARTMAN_ID FROM STOK WHERE ID = ?", {onsekiz}).toInt(), 7003);
        }
    }

    // Both cases are turned down before the confirmation question: one has no department to
    // assign, the other has a department but lacks the right.
    void departmentAssignmentRefused_data()
    {
        QTest::addColumn<bool>("rows");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("message");
        QTest::newRow("no departments") << false << Hepsi << "Uyarı|Departman Seçilmemiş";
        // Only düzelt is missing from these rights, which shows that assigning departments counts
        // as editing and that the rights to add and delete do not cover it.
        QTest::newRow("no right") << true << QStringList{"yeni", "sil"} << "Hata|" + DuzeltYetkisiYok;
    }
    void departmentAssignmentRefused()
    {
        QFETCH(bool, rows);
        QFETCH(QStringList, rights);
        QFETCH(QString, message);
        m_stock.Exec("UPDATE STOK SET DEPARTMAN_ID = NULL");
        m_stock.Exec("DELETE FROM STOK_DEPARTMAN");
        if (rows)
            m_stock.Exec("INSERT INTO STOK_DEPARTMAN (ID, ROW_VERSION, NO, ADI, KDV_ORANI) VALUES "
                         "(7011, 1, 1, 'TEK', 8)");
        GiveRights({Urunler}, rights);
        TRecordedInteraction recorded;
        TFDepartmanSec list;
        QVERIFY(showActive(&list));
        list.btnDepartmanAta()->trigger();
        QCOMPARE(recorded.Record->Texts("message"), QStringList{message});
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        // Counts over the whole product table. This is meaningful because the products were all
        // detached at the start of the test.
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK WHERE DEPARTMAN_ID IS NOT NULL").toInt(), 0);
    }

    // The list offered when no department is defined yet closes on Esc as
    // it opens (nothing focused, or its empty grid) and with its empty new
    // row (Esc drops the row, the next one closes the list).
    void departmentListClosesOnEsc_data()
    {
        QTest::addColumn<int>("odak"); // 0 nothing, 1 the grid, 2 a new row typed nothing into
        QTest::newRow("nothing focused") << 0;
        QTest::newRow("the empty grid") << 1;
        QTest::newRow("an empty new row") << 2;
    }
    void departmentListClosesOnEsc()
    {
        QFETCH(int, odak);
        m_stock.Exec("UPDATE STOK SET DEPARTMAN_ID = NULL");
        m_stock.Exec("DELETE FROM STOK_DEPARTMAN");
        GiveRights({Urunler}, Hepsi);
        bool kapandi = false;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFDepartmanSec>(QStringLiteral("Departman Seçim"), [&](QWidget *dialog) {
            auto *list = dialog->findChild<TFDepartmanSec *>();
            QApplication::setActiveWindow(dialog);
            // Opening the dialog may already have focused something, so the "nothing focused" case
            // has to take that focus away itself.
            if (odak == 0 && QApplication::focusWidget())
                QApplication::focusWidget()->clearFocus();
            if (odak >= 1)
                list->BrowseGrid()->setFocus();
            if (odak == 2)
                list->PressNew();
            // The dialog may be destroyed when it closes. QPointer turns null in that case, so the
            // loop and the check after it do not touch a deleted widget.
            const QPointer<QWidget> acik(dialog);
            // At most two presses: the new-row case needs one to drop the row and one to close the
            // list. The loop stops as soon as the dialog is gone, so the second press is not sent
            // to a closed window.
            for (int i = 0; i < 2 && acik && acik->isVisible(); ++i) {
                QWidget *w = QApplication::focusWidget();
                // The key goes to the focused widget as it would for a user, but only if that
                // widget is inside this dialog; otherwise the dialog itself gets it.
                QTest::keyClick(w && dialog->isAncestorOf(w) ? w : dialog, Qt::Key_Escape);
            }
            kapandi = !acik || !acik->isVisible();
            // If Escape did not close the dialog, the modal call below would never return.
            // Dismissing it here lets the test go on and fail at the kapandi check instead of
            // hanging.
            if (!kapandi)
                kalmora::test::dismissDialog(dialog);
        });
        TFDepartmanSec::ExecuteAsSelector(nullptr, false, nullptr, false);
        // kapandi is set inside the handler, so first make sure that the handler has really run.
        QVERIFY(dialogs.waitAllAnswered());
        QVERIFY(kapandi);
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK_DEPARTMAN").toInt(), 0);
    }

    // The department combo's button: the typed name is a new row; a
    // department in use cannot be deleted and stays.
    void departmentPickListAndDeleteInUse()
    {
        m_stock.Exec("UPDATE STOK SET DEPARTMAN_ID = NULL");
        m_stock.Exec("DELETE FROM STOK_DEPARTMAN");
        THookRegistrations kancalar = SelectWindows::Register();
        // Only the name comes from the combo; the rate and the number are 0 until the handler
        // fills them in before Select.
        TStokDepartman yeni(QStringLiteral("KOZMETİK"), 0, 0);
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFDepartmanSec>(QStringLiteral("Departman Seçim"), [](QWidget *dialog) {
            auto *list = dialog->findChild<TFDepartmanSec *>();
            kalmora::ui::TGridModel *m = list->BrowseGridModel();
            QCOMPARE(m->FieldValue(m->EditRow(), "Adi").toString(), QStringLiteral("KOZMETİK"));
            m->SetValue(m->FindColumn("KdvOrani"), 20.0);
            m->SetValue(m->FindColumn("No"), 4);
            // Select both saves the pending row and returns it, as in the product-group list.
            list->btnSelect()->trigger();
        });
        const auto result = TProviderEditForms::DepartmanSec(&yeni);
        kancalar.Reset();
        QVERIFY(result);
        const int id = m_stock.Value("SELECT ID FROM STOK_DEPARTMAN WHERE ADI = 'KOZMETİK'").toInt();
        QCOMPARE(result->SelectedItems(), QList<int>{id});
        // This product makes the department one that is in use. It stays in STOK after the test,
        // which is why tests that empty STOK_DEPARTMAN first set DEPARTMAN_ID to NULL.
        m_stock.Urun(QStringLiteral("8690000000300"), QStringLiteral("KREM"), 0, {{"DEPARTMAN_ID", id}});

        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFDepartmanSec list;
        QVERIFY(showActive(&list));
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        // The user is asked first and answers Yes; the delete fails after that. So one question
        // and one error are expected, and the row must remain both in the grid and in the table.
        QCOMPARE(recorded.Record->Texts("question"), QStringList{"Onay|" + TFSatirDuzenlemeliSecim::GridSilmeSorusu()});
        QCOMPARE(recorded.Record->Texts("message").size(), 1);
        QVERIFY(recorded.Record->Texts("message").first().startsWith("Hata|"));
        QCOMPARE(list.BrowseGridModel()->rowCount(), 1);
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK_DEPARTMAN").toInt(), 1);
    }

    // "Yeni" (or Insert) adds a row the pharmacist names: a nameless one is
    // refused, Esc drops it, nothing is written; "Sil" deletes a saved one.
    void departmentListNewAndNameless()
    {
        m_stock.Exec("UPDATE STOK SET DEPARTMAN_ID = NULL");
        m_stock.Exec("DELETE FROM STOK_DEPARTMAN");
        TRecordedInteraction recorded;
        TFDepartmanSec list;
        QVERIFY(showActive(&list));
        kalmora::ui::TGridModel *m = list.BrowseGridModel();
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Insert);
        QVERIFY(m->IsEditing());
        // Nothing was typed, so the missing name is what stops the save. The row remains in the
        // grid until CancelRow takes it out.
        QVERIFY(!list.PostRow());
        QCOMPARE(recorded.Record->Texts("message"), QStringList{"Hata|Departman Adı Boş Geçilemez!"});
        list.CancelRow();
        QCOMPARE(m->rowCount(), 0);
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK_DEPARTMAN").toInt(), 0);

        QVERIFY(list.btnNew()->isVisible() && list.btnNew()->isEnabled());
        list.btnNew()->trigger();
        QVERIFY(m->IsEditing());
        m->SetValue(m->FindColumn("Adi"), QStringLiteral("İLAÇ"));
        m->SetValue(m->FindColumn("KdvOrani"), 10.0);
        m->SetValue(m->FindColumn("No"), 1);
        QVERIFY(list.PostRow());
        QCOMPARE(m_stock.Value("SELECT ADI || '|' || KDV_ORANI || '|' || NO FROM STOK_DEPARTMAN").toString(),
                 QStringLiteral("İLAÇ|10|1"));

        // Queued only now because saving a department asks nothing; the answer is meant for the
        // delete. The delete acts on the focused row, which is the one just saved.
        recorded.Record->Answers.push_back(mrYes);
        QVERIFY(list.btnDelete()->isVisible());
        list.btnDelete()->trigger();
        QCOMPARE(m_stock.Value("SELECT count(*) FROM STOK_DEPARTMAN").toInt(), 0);
        QCOMPARE(m->rowCount(), 0);
    }

    // --- SMS templates -------------------------------------------------------------

    void smsTemplatesPickAndDelete()
    {
        m_stock.Exec("DELETE FROM SMS");
        m_stock.Exec("INSERT INTO SMS (ID, ROW_VERSION, IZAH, ICERIK) VALUES "
                     "(8001, 1, 'İYİ BAYRAMLAR', 'Bayramınız kutlu olsun'), (8002, 1, 'DOĞUM GÜNÜ', 'Nice yıllara')");
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFSmsSec>(QStringLiteral("Sms Seçimi"), [](QWidget *dialog) {
            auto *list = dialog->findChild<TFSmsSec *>();
            // The template card is not there yet: New and Edit are off.
            QVERIFY(!list->btnNew()->isEnabled());
            // The templates are sorted by Izah and not by ID: DOĞUM GÜNÜ (8002) comes before İYİ
            // BAYRAMLAR (8001). One press of Down therefore moves to 8001, the ID expected below.
            QCOMPARE(list->BrowseGridModel()->FieldValue(0, "Izah").toString(), QStringLiteral("DOĞUM GÜNÜ"));
            QApplication::setActiveWindow(dialog);
            list->BrowseGrid()->setFocus();
            QTest::keyClick(list->BrowseGrid(), Qt::Key_Down);
            QTest::keyClick(list->BrowseGrid(), Qt::Key_Return);
        });
        const auto result = TFRepoSecim::ExecuteAsSelector<TFSmsSec>(nullptr);
        QCOMPARE(result->SelectedItems(), QList<int>{8001});
        // The selection returns only the ID; the text of the template is fetched separately with
        // it.
        QCOMPARE(TFSmsSec::Icerik(8001), QStringLiteral("Bayramınız kutlu olsun"));

        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(mrYes);
        TFSmsSec list;
        QVERIFY(showActive(&list));
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        // A freshly opened list stands on its first row, so Delete without moving concerns DOĞUM
        // GÜNÜ and the question names it. The template left afterwards is 8001.
        QCOMPARE(recorded.Record->Texts("question"),
                 QStringList{"Onay|[DOĞUM GÜNÜ] İzah Bilgisi Silinecektir! Onaylıyor musunuz?"});
        QCOMPARE(m_stock.Value("SELECT count(*) FROM SMS").toInt(), 1);
    }

    void smsTemplatesNeedTheRight()
    {
        m_stock.Exec("DELETE FROM SMS");
        m_stock.Exec("INSERT INTO SMS (ID, ROW_VERSION, IZAH, ICERIK) VALUES (8003, 1, 'KAMPANYA', 'İndirim')");
        // The section is granted without the right to delete, so the list opens and the Delete key
        // is refused before any question is asked.
        GiveRights({TFSmsSec::BolumKodu()}, {});
        TRecordedInteraction recorded;
        TFSmsSec list;
        QVERIFY(showActive(&list));
        QVERIFY(!list.btnDelete()->isVisible());
        list.BrowseGrid()->setFocus();
        QTest::keyClick(list.BrowseGrid(), Qt::Key_Delete);
        QVERIFY(recorded.Record->Texts("question").isEmpty());
        // value(0) gives an empty text when no message was recorded, so the check fails in the
        // normal way instead of reading past the end of the list.
        QVERIFY(recorded.Record->Texts("message").value(0).contains(SilYetkisiYok));
        QCOMPARE(m_stock.Value("SELECT count(*) FROM SMS").toInt(), 1);
    }

    // --- by class name ------------------------------------------------------------------

    // Each list opens by its class name as a browser (non-modal, no Select)
    // and as a selector (Esc: nothing chosen).
    void opensByClassName_data()
    {
        QTest::addColumn<QString>("className");
        // Filled only for the general group list, which cannot know what to show without it. The
        // other lists serve a single table and open with no parameters.
        QTest::addColumn<QString>("grupClass");
        QTest::addColumn<QString>("caption");
        QTest::newRow("groups") << "TFGenericGrupSecim" << "TStokFirma" << "Firma Seçimi";
        QTest::newRow("product groups") << "TFStokUrunGrubuSecim" << "" << "Stok Ürün Grubu Seçim";
        QTest::newRow("departments") << "TFDepartmanSec" << "" << "Departman Seçim";
        QTest::newRow("sms templates") << "TFSmsSec" << "" << "Sms Seçimi";
    }
    void opensByClassName()
    {
        QFETCH(QString, className);
        QFETCH(QString, grupClass);
        QFETCH(QString, caption);
        THookRegistrations kancalar = SelectWindows::Register();
        TFormParameters parameters;
        if (!grupClass.isEmpty())
            parameters.append({QStringLiteral("GrupClass"), grupClass});
        // The browser is not modal and this call does not hand back the window, so it has to be
        // found among the top-level widgets.
        TFRepoSecim::ExecuteAsBrowser(className, nullptr, parameters);
        TFRepoSecim *browser = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *list = qobject_cast<TFRepoSecim *>(w); list && list->isVisible())
                browser = list;
        QVERIFY(browser);
        QCOMPARE(browser->windowTitle(), caption);
        QVERIFY(!browser->isModal());
        QVERIFY(!browser->btnSelect()->isEnabled());
        browser->close();
        // The browser has to be gone before the selector opens, since both windows have the same
        // caption.
        QTRY_VERIFY(!browser->isVisible());

        TDialogAnswers dialogs;
        dialogs.expectWindow<TFRepoSecim>(caption, [](QWidget *dialog) {
            auto *list = dialog->findChild<TFRepoSecim *>();
            QVERIFY(list->btnSelect()->isEnabled());
            QApplication::setActiveWindow(dialog);
            list->BrowseGrid()->setFocus();
            QTest::keyClick(list->BrowseGrid(), Qt::Key_Escape);
        });
        const auto result = TFRepoSecim::ExecuteAsSelector(className, nullptr, parameters);
        kancalar.Reset();
        // Escape still gives a result object. It says Cancel and has no items, so a caller tells
        // "nothing chosen" from its content and not from a null pointer.
        QVERIFY(result);
        QCOMPARE(result->Result(), int(FormResultCode::Cancel));
        QVERIFY(result->SelectedItems().isEmpty());
    }

    // --- distribution type and product group windows ---------------------------------

    void distributionType_data()
    {
        QTest::addColumn<bool>("types");
        QTest::addColumn<int>("typeIndex");
        QTest::addColumn<bool>("firm");
        QTest::addColumn<int>("tipId");
        QTest::addColumn<QString>("firma");
        // Index 0 is the BOŞ entry that stands before the stored types; picking it gives -1 and
        // not a TIP_ID.
        QTest::newRow("BOŞ, no firm") << true << 0 << false << -1 << QString();
        // The box holds BOŞ, YEŞİL and KIRMIZI, so index 2 is KIRMIZI. The result is its TIP_ID
        // 31, not its row ID 9202.
        QTest::newRow("a type and a firm") << true << 2 << true << 31 << QStringLiteral("DAĞITIM A.Ş.");
        QTest::newRow("no types stored") << false << 0 << false << -1 << QString();
    }
    void distributionType()
    {
        QFETCH(bool, types);
        QFETCH(int, typeIndex);
        QFETCH(bool, firm);
        QFETCH(int, tipId);
        QFETCH(QString, firma);
        m_stock.Exec("DELETE FROM TEVZI_TIP");
        m_stock.Exec("DELETE FROM GRUP WHERE GRUP_TYPE = 'TVZ_FIRMA'");
        m_stock.Exec("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION, VADEMECUM_ID) "
                     "VALUES (9101, 'TVZ_FIRMA', '', 'DAĞITIM A.Ş.', 1, 0)");
        if (types)
            m_stock.Exec("INSERT INTO TEVZI_TIP (ID, ROW_VERSION, TIP_ID, ADI, IS_SIRA, \"limit\", TOPLAM) VALUES "
                         "(9201, 1, 12, 'YEŞİL', 'F', 0, 0), (9202, 1, 31, 'KIRMIZI', 'F', 0, 0)");
        // The window gets the address of this object as a plain number, which keeps nothing alive,
        // so the service must exist until Execute has returned.
        TTevziTipService service;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFTevziTipSec>(QStringLiteral("Tevzi Tip Seçimi"), [&](QWidget *dialog) {
            auto *window = dialog->findChild<TFTevziTipSec *>();
            QVERIFY(window->chkOdaOnay()->isVisible());
            QCOMPARE(window->lcbTevziTip()->isEnabled(), types);
            if (types) {
                QCOMPARE(window->lcbTevziTip()->currentText(), QStringLiteral("BOŞ"));
                window->lcbTevziTip()->setCurrentIndex(typeIndex);
            }
            if (firm)
                window->lcbFirmaAdi()->ChangeSelectedItem(9101);
            window->chkOdaOnay()->setChecked(true);
            window->btnTamam()->click();
        });
        // The parameters are a flat list of names and values in turn. With OdaOnayliDokum set to
        // true the window must show chkOdaOnay, which the handler checks first.
        const auto result = TFRepoInput::Execute<TFTevziTipSec>(
            nullptr, true,
            {QStringLiteral("TevziServicePointer"), QVariant::fromValue(quintptr(&service)),
             QStringLiteral("OdaOnayliDokum"), true});
        QCOMPARE(result->Result(), int(FormResultCode::Ok));
        QCOMPARE(result->GetValue("TevziTipID").toInt(), tipId);
        QCOMPARE(result->GetValue("TevziFirma").toString(), firma);
        QCOMPARE(result->GetValue("OdaOnayDokumAl").toBool(), true);
    }

    // "Tamam" without a group is refused and the window stays; the box's
    // button opens the product-group list (installed by the wiring), the
    // group picked there by keyboard is taken and handed back.
    void productGroupWindow()
    {
        const int grup = m_stock.Grup(QStringLiteral("AAA İLK GRUP"), 10, stIlac, 25);
        THookRegistrations kancalar = SelectWindows::Register();
        TRecordedInteraction recorded;
        bool stayed = false;
        TDialogAnswers dialogs;
        dialogs.expectWindow<TFUrunGrubuSec>(QStringLiteral("Loreal Ürünler İçin Ürün Grubu Seçimi"), [&](QWidget *dialog) {
            auto *window = dialog->findChild<TFUrunGrubuSec *>();
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Loreal Ürünler İçin Ürün Grubu Seçimi"));
            // Takes away a group that may be chosen when the window opens, so that the first press
            // of Tamam really finds the box empty.
            window->lcbUrunGrubu()->setCurrentIndex(-1);
            window->btnTamam()->click();
            stayed = dialog->isVisible();
            // The list opens from inside this window, so its handler is announced here, after the
            // refused Tamam and before the button is clicked.
            dialogs.expectWindow<TFStokUrunGrubuSecim>(QStringLiteral("Stok Ürün Grubu Seçim"), [grup](QWidget *listDialog) {
                auto *list = listDialog->findChild<TFStokUrunGrubuSecim *>();
                QApplication::setActiveWindow(listDialog);
                QTest::qWaitForWindowActive(listDialog);
                list->BrowseGrid()->setFocus();
                // Other groups from earlier tests are in the list too, so the row is looked up by
                // ID before Enter picks it.
                list->BrowseGrid()->setCurrentIndex(list->BrowseGridModel()->index(RowOf(*list, "ID", grup), 1));
                QTest::keyClick(list->BrowseGrid(), Qt::Key_Return);
            });
            // The list runs within this call. When it returns, the picked group is already in the
            // box and Tamam can accept it.
            window->lcbUrunGrubu()->ClickButton(1);
            window->btnTamam()->click();
        });
        const int secilen = TFUrunGrubuSec::Execute(nullptr, QStringLiteral("Loreal Ürünler İçin Ürün Grubu Seçimi"));
        kancalar.Reset();
        QCOMPARE(secilen, grup);
        QVERIFY(stayed);
        QCOMPARE(recorded.Record->Texts("message"), QStringList{"Hata|" + TFUrunGrubuSec::BosMesaji()});
    }

private:
    // Hands the constant over as a plain int, the type that both the data table's result column
    // and QCOMPARE expect.
    static int YansitildiSonucu() { return TFStokUrunGrubuSecim::YansitildiSonucu; }
};

// The tests use real widgets, so they need the QApplication that QTEST_MAIN creates; the variant
// without a GUI would not do.
QTEST_MAIN(TestLookupLists)
#include "tst_lookuplists.moc"
