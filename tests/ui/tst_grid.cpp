// The grid over the one table model: paging of SQL cursors, data-set states,
// required fields, marks, footer summaries, the focused row around bulk
// changes, the system's keys, editors by edit-properties class, and the
// data link's handlers. Windows are driven with keys and the mouse.

#include "common/ToolsDates.h"
#include "common/ApplicationExceptions.h"
#include "data/Doktor.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Mapping.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCluster.h"
#include "tests/ui/GridTestSupport.h"
#include "ui/DevExpressHelpers.h"
#include "ui/EditPropertiesRegistry.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QMainWindow>
#include <QToolBar>
#include <QVBoxLayout>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyleOptionViewItem>
#include <QtTest>

using namespace kalmora::ui;
using kalmora::test::TRecordedInteraction;

namespace {

// Ids run from 1 to this number, so a row's id is its position plus one. It is ten pages of 100.
// Some expected texts, such as the sum 750.750,00, are worked out from it and have to change with
// it.
constexpr int kRows = 1000;

// The positions in the SELECT list of openGrid, used as column indexes. A change in one has to be
// made in the other.
enum Col { cId, cAdi, cFiyat, cMiktar, cGrup };

} // namespace

// Tests with openGrid read the table urun through a SQL source; the others use rows in memory. The
// table is filled once and shared. Tests post and delete through the model and later ones still
// expect all 1000 original rows, so those changes must stay out of the table. The one test that
// changes the table itself puts the rows back.
class TestGrid : public QObject {
    Q_OBJECT

    QSqlDatabase FDb;
    // Built on FDb and declared after it, so it is destroyed first.
    std::unique_ptr<kalmora::orm::Connection> FConnection;

    // The check macro leaves the function with a plain return, which is why this returns nothing.
    // The database's own error text goes into the test output.
    void exec(const QString &sql)
    {
        QSqlQuery q(FDb);
        QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
    }

    // A grid over the product rows of the test table, shown and focused.
    struct TGridUnderTest {
        // Declared before the grid, so the grid is destroyed first. On its way out it gives the
        // model its handlers back and still needs the model for that.
        std::unique_ptr<TGridModel> Model = std::make_unique<TGridModel>();
        std::unique_ptr<TNorvik_cxGrid> Grid = std::make_unique<TNorvik_cxGrid>();
    };
    // The defaults give pages of 100 rows in grid mode; with aGridMode false all rows are read on
    // opening. The caller gets the grid focused, with the name cell of the first row current and
    // no editor open.
    std::unique_ptr<TGridUnderTest> openGrid(int aPageSize = 100, bool aGridMode = true)
    {
        auto t = std::make_unique<TGridUnderTest>();
        // Page size and mode have to be set before Open, which already reads the first page.
        t->Model->SetGridModeBufferCount(aPageSize);
        t->Model->SetGridMode(aGridMode);
        // The order by id ties positions to ids: row 0 is id 1. Without it the expected values in
        // the tests would have no fixed row.
        t->Model->Open(std::make_unique<TSqlCursorRowSource>(
            *FConnection, QStringLiteral("SELECT id, adi, fiyat, miktar, grup_id FROM urun WHERE id <= ? ORDER BY id"),
            QVariantList{kRows}));
        // Possible only after Open, because the columns come from the query's fields here. With
        // the id read-only the name is the first editable column, and the tests for insert and
        // edit rely on that.
        t->Model->Column(cId).ReadOnly = true;
        t->Grid->SetDataSource(t->Model.get());
        kalmora::test::showFocused(t->Grid.get());
        t->Grid->setCurrentIndex(t->Model->index(0, cAdi));
        return t;
    }

private slots:
    // Runs once before all tests. A fresh database lets the table be created without dropping an
    // older one.
    void initTestCase()
    {
        FDb = kalmora::test::freshDatabase();
        FConnection = std::make_unique<kalmora::orm::Connection>(FDb);
        exec(QStringLiteral("CREATE TABLE urun (id INTEGER PRIMARY KEY, adi VARCHAR(50), fiyat DOUBLE PRECISION, "
                            "miktar INTEGER, grup_id INTEGER)"));
        // Each value follows from the id g: id 50 is 'URUN 50' with price 75 and quantity 1. The
        // group stays null. Tests that look for a row by its content use this rule.
        exec(QStringLiteral("INSERT INTO urun SELECT g, 'URUN ' || g, g * 1.5, g % 7, NULL "
                            "FROM generate_series(1, %1) g").arg(kRows));
    }

    void cleanupTestCase()
    {
        // The connection is given up here, after the last test, and not when the test object goes.
        FConnection.reset();
    }

    // --- paging ----------------------------------------------------------------

    void pagingFetchesAsTheUserScrolls_data()
    {
        // Each jump to the end brings one more page: three jumps give 100 + 3 * 100 = 400 rows.
        // Fifteen would give 1600, but the table ends at 1000.
        QTest::addColumn<int>("ctrlEnds");
        QTest::addColumn<int>("expectedRows");
        QTest::newRow("opened") << 0 << 100;
        QTest::newRow("one jump to the end") << 1 << 200;
        QTest::newRow("three jumps") << 3 << 400;
        QTest::newRow("past the last row") << 15 << kRows;
    }
    void pagingFetchesAsTheUserScrolls()
    {
        QFETCH(int, ctrlEnds);
        QFETCH(int, expectedRows);
        auto t = openGrid();
        for (int i = 0; i < ctrlEnds; ++i) {
            QTest::keyClick(t->Grid.get(), Qt::Key_End, Qt::ControlModifier);
            // Lets the work the jump left pending run before the next key, so that each jump
            // counts for one page.
            QCoreApplication::processEvents();
        }
        QCOMPARE(t->Model->rowCount(), expectedRows);
        // The model may report that all is loaded only when the table's last row has been read,
        // which is the last data row here.
        QCOMPARE(t->Model->AllLoaded(), expectedRows == kRows);
        // The first page is read without a server cursor; later pages go on where it ended.
        QCOMPARE(static_cast<TSqlCursorRowSource *>(t->Model->Source())->CursorOpened(), ctrlEnds > 0);
        // Rows arrive in order and whole.
        QCOMPARE(t->Model->Value(expectedRows - 1, cId).toInt(), expectedRows);
        QCOMPARE(t->Model->Value(expectedRows - 1, cAdi).toString(), QStringLiteral("URUN %1").arg(expectedRows));
    }

    // A page the server cannot give is shown as an error; the rows read
    // stay and the grid goes on working.
    void failedPageIsShown()
    {
        TRecordedInteraction recorded;
        TGridModel model;
        // The division fails at id 150. That row lies in the second page, so the first hundred
        // rows open normally and the failure comes while scrolling.
        model.Open(std::make_unique<TSqlCursorRowSource>(
            *FConnection, QStringLiteral("SELECT id, 10 / (id - 150) AS oran FROM urun ORDER BY id")));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        QVERIFY(kalmora::test::showFocused(&grid));
        grid.setCurrentIndex(model.index(0, 0));
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        // The second jump asks again after the failure, to show that the message isn't repeated.
        QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(model.rowCount(), 100);
        const QStringList shown = recorded.Record->Texts(QStringLiteral("message"));
        QCOMPARE(shown.size(), 1); // once, not at every scroll
        QVERIFY2(shown.at(0).startsWith(QStringLiteral("Hata|Listenin devamı okunamadı: ")), qPrintable(shown.at(0)));
        // After a failed page the model offers no more rows, which keeps the view from asking for
        // the same page at each scroll.
        QVERIFY(!model.canFetchMore({}));
        QCOMPARE(grid.currentIndex().row(), 99);
    }

    // A row the source refuses to write or delete, from the user's keys: the
    // refusal is shown, the program goes on and the row stays as it was.
    void refusedWriteFromKeysIsShown()
    {
        // Holds rows in memory but throws on each write and delete. The error therefore starts
        // deep inside the handling of a key, where it must not leave the event handler.
        class TRefusingSource : public kalmora::test::TListRowSource {
        public:
            using TListRowSource::TListRowSource;
            QVariantList Post(int, const QVariantList &) override { throw Exception(QStringLiteral("Kayıt yazılamadı.")); }
            void Delete(int) override { throw Exception(QStringLiteral("Kayıt silinemedi.")); }
        };
        TRecordedInteraction recorded;
        // Answers the question that the Delete key asks further down. It has to be queued before
        // the key is pressed.
        recorded.Record->Answers.push_back(mrYes);
        TGridModel model;
        // Columns set before Open are matched to the source's fields by name; the second text is
        // the caption.
        model.Columns() = {TGridColumn::Of(QStringLiteral("ad"), QStringLiteral("Ad"))};
        model.Open(std::make_unique<TRefusingSource>(QList<TGridField>{{.FieldName = QStringLiteral("ad")}},
                                                     QList<QVariantList>{{QStringLiteral("A")}, {QStringLiteral("B")}}));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        // The switches after the grid, as the tests below show them: the first is incremental
        // search, the third deleting, the fourth editing, the fifth inserting, the sixth inserting
        // on entry, the seventh the delete button, the eighth marking rows and the ninth the
        // advice button. They are plain Booleans, so a shifted one still compiles.
        TDevExpressGridProperties::Prepare(&grid, false, false, true, true, true);
        QVERIFY(kalmora::test::showFocused(&grid));
        grid.setCurrentIndex(model.index(0, 0));
        // SetValue takes a column and writes to the row being edited, so Edit has to come first.
        model.Edit(0);
        model.SetValue(0, QStringLiteral("C"));

        QTest::keyClick(&grid, Qt::Key_Down); // leaving the row posts it
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList(QStringLiteral("Hata|Kayıt yazılamadı.")));
        // The refused row is still being edited and still has the focus, so the user's input is
        // not lost and can be corrected.
        QCOMPARE(model.EditRow(), 0);
        QCOMPARE(grid.currentIndex().row(), 0);

        // Ends the edit and brings back "A", which the last check expects. The Delete key then
        // meets a row that is merely browsed.
        model.Cancel();
        QTest::keyClick(&grid, Qt::Key_Delete);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).last(), QStringLiteral("Hata|Kayıt silinemedi."));
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.Value(0, 0).toString(), QStringLiteral("A"));
    }

    // A row the user may not delete (the source's check, a missing right)
    // is refused before any question, by the Delete key and by the row's
    // delete button alike; a row she may delete is asked about as before.
    void refusedDeleteAsksNothing_data()
    {
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("Delete key, no right") << false << false;
        QTest::newRow("delete button, no right") << true << false;
        QTest::newRow("Delete key, with the right") << false << true;
        QTest::newRow("delete button, with the right") << true << true;
    }
    // Runs four times: Delete key and button, each with and without the right to delete.
    void refusedDeleteAsksNothing()
    {
        QFETCH(bool, button);
        QFETCH(bool, allowed);
        // Refuses in CheckDelete, which comes before the question. The source in
        // refusedWriteFromKeysIsShown throws in Delete instead, after the user has already agreed.
        class TGuardedSource : public kalmora::test::TListRowSource {
        public:
            using TListRowSource::TListRowSource;
            bool Allowed = false;
            void CheckDelete(int) override
            {
                if (!Allowed)
                    throw ESilYetkisiYok(ExceptionMessages::SilYetkisiYok);
            }
        };
        TRecordedInteraction recorded;
        // The button's question is confirmed with OK and the key's question with Yes, so the
        // agreeing answer depends on the way taken.
        recorded.Record->Answers.push_back(button ? mrOk : mrYes);
        TGridModel model;
        model.Columns() = {TGridColumn::Of(QStringLiteral("ad"), QStringLiteral("Ad"))};
        auto source = std::make_unique<TGuardedSource>(QList<TGridField>{{.FieldName = QStringLiteral("ad")}},
                                                       QList<QVariantList>{{QStringLiteral("A")}, {QStringLiteral("B")}});
        // Set while the test still owns the source; the next line moves it into the model.
        source->Allowed = allowed;
        model.Open(std::move(source));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        TDevExpressGridProperties::Prepare(&grid, false, false, true, true, true, false, button);
        QVERIFY(kalmora::test::showFocused(&grid));
        grid.setCurrentIndex(model.index(1, 0));
        if (button) {
            // The strip may be missing when there are no button columns, so the pointer is checked
            // before its visibility.
            QWidget *buttons = grid.ButtonStrip();
            QVERIFY(buttons && buttons->isVisible());
            // The delete button is at the right edge of the strip. The height is the middle of row
            // 1, since the strip's rows line up with the grid's.
            QTest::mouseClick(buttons, Qt::LeftButton, Qt::NoModifier,
                              QPoint(buttons->width() - 5, grid.rowViewportPosition(1) + grid.rowHeight(1) / 2));
        } else {
            QTest::keyClick(&grid, Qt::Key_Delete);
        }
        if (allowed) {
            QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).size(), 1);
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")), QStringList());
            QCOMPARE(model.rowCount(), 1);
        } else {
            // No question at all, just the message about the missing right, and both rows are
            // still there.
            QCOMPARE(recorded.Record->Texts(QStringLiteral("question")), QStringList());
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                     QStringList(QStringLiteral("Hata|") + ExceptionMessages::SilYetkisiYok));
            QCOMPARE(model.rowCount(), 2);
        }
    }

    void leavingGridModeReadsEveryRow()
    {
        auto t = openGrid();
        QCOMPARE(t->Model->rowCount(), 100);
        // Switching the mode off reads the remaining 900 rows at once, without any scrolling.
        t->Model->SetGridMode(false);
        QCOMPARE(t->Model->rowCount(), kRows);
        QVERIFY(!t->Model->canFetchMore({}));
    }

    // --- data-set states --------------------------------------------------------

    // Steps, comma-separated: "type:<text>" opens the editor of row 1's name
    // and types; "enter", "down", "esc", "ins" are keys; "cancel" and "post"
    // are the data set's operations.
    void editPostCancel_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("nameOfRow1");
        // Row 1 is the second row and so has id 2.
        const QString old = QStringLiteral("URUN 2");
        const int browse = int(TDataSetState::dsBrowse), edit = int(TDataSetState::dsEdit),
                  insert = int(TDataSetState::dsInsert);
        // Enter moves the text from the editor into the model but doesn't post: the state stays
        // dsEdit. Leaving the row or calling Post ends it.
        QTest::newRow("typed, enter: row stays in edit") << "type:YENI AD,enter" << edit << 100 << "YENI AD";
        QTest::newRow("leaving the row posts it") << "type:YENI AD,enter,down" << browse << 100 << "YENI AD";
        QTest::newRow("cancel puts the old value back") << "type:YENI AD,enter,cancel" << browse << 100 << old;
        QTest::newRow("post writes") << "type:YENI AD,enter,post" << browse << 100 << "YENI AD";
        QTest::newRow("esc on the grid keeps the edit") << "type:YENI AD,enter,esc" << edit << 100 << "YENI AD";
        // A new row goes behind the last one, so all rows are read first: 1000 + 1 instead of the
        // 100 that were open.
        QTest::newRow("insert appends a row in insert state") << "ins" << insert << kRows + 1 << old;
        // Cancelling takes the new row away, but the rows read for it stay: 1000 and not 100.
        QTest::newRow("cancel drops the inserted row") << "ins,cancel" << browse << kRows << old;
    }
    void editPostCancel()
    {
        QFETCH(QString, steps);
        QFETCH(int, state);
        QFETCH(int, rows);
        QFETCH(QString, nameOfRow1);
        auto t = openGrid();
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, true, true, true);
        t->Grid->setCurrentIndex(t->Model->index(1, cAdi));
        // The steps run in the order written. The editor is opened by "type:", so "enter" makes
        // sense only after it.
        for (const QString &step : steps.split(u',')) {
            if (step.startsWith(QLatin1String("type:"))) {
                QVERIFY(t->Grid->OpenEditor());
                auto *editor = qobject_cast<QLineEdit *>(t->Grid->ActiveEditor());
                QVERIFY(editor);
                // The editor starts with the old name; selecting it makes the typed text replace
                // it.
                editor->selectAll();
                // 5 is the length of "type:"; the rest of the step is the text.
                QTest::keyClicks(editor, step.mid(5));
            } else if (step == QLatin1String("enter")) {
                // Goes to whatever has the focus, which is the open editor, while the arrow,
                // Escape and Insert keys are sent to the grid itself.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            } else if (step == QLatin1String("down")) {
                QTest::keyClick(t->Grid.get(), Qt::Key_Down);
            } else if (step == QLatin1String("esc")) {
                QTest::keyClick(t->Grid.get(), Qt::Key_Escape);
            } else if (step == QLatin1String("ins")) {
                QTest::keyClick(t->Grid.get(), Qt::Key_Insert);
            } else if (step == QLatin1String("cancel")) {
                t->Model->Cancel();
            } else if (step == QLatin1String("post")) {
                QVERIFY(t->Model->Post());
            }
            QCoreApplication::processEvents(); // the delegate commits an editor's value queued
        }
        QCOMPARE(int(t->Model->State()), state);
        QCOMPARE(t->Model->rowCount(), rows);
        QCOMPARE(t->Model->Value(1, cAdi).toString(), nameOfRow1);
        // Applies to the plain "ins" row alone, the one case that ends in insert state.
        if (state == int(TDataSetState::dsInsert)) {
            // The new row has the focus with its first editable cell's editor open.
            QCOMPARE(t->Grid->currentIndex().row(), rows - 1);
            QVERIFY(t->Grid->ActiveEditor());
        }
    }

    // --- required fields ---------------------------------------------------------

    void requiredColumnRefusesPostWithMessage()
    {
        TRecordedInteraction recorded;
        const kalmora::orm::ClassMapping *cls = kalmora::orm::Model::Class<TDoktor>();
        // Starts without entities, so the row inserted below is the first and its entity is at
        // position 0.
        auto source = std::make_unique<TEntityRowSource>(
            *cls, QStringList{QStringLiteral("Id"), QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                              QStringLiteral("DiplomaNo")},
            QList<kalmora::orm::Entity *>{});
        // The model takes over the source, so a plain pointer is kept for reading the entity at
        // the end. It is valid as long as the model holds the source.
        TEntityRowSource *entities = source.get();
        TGridModel model;
        model.Columns() = {TGridColumn::Of(QStringLiteral("Id"), QStringLiteral("No")),
                           TGridColumn::Of(QStringLiteral("Adi"), QStringLiteral("Adı")),
                           TGridColumn::Of(QStringLiteral("Soyadi"), QStringLiteral("Soyadı")),
                           TGridColumn::Of(QStringLiteral("DiplomaNo"), QStringLiteral("Diploma No"))};
        model.Open(std::move(source));
        // Nobody set these flags here: they come from the class mapping when the source is opened.
        // First name and surname are required, the diploma number isn't, and the key is filled by
        // the database.
        QVERIFY(model.Column(1).Required && model.Column(2).Required && !model.Column(3).Required);
        QVERIFY(model.Column(0).AutoIncrement);

        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        TDevExpressGridProperties::Prepare(&grid, false, false, true, true, true);
        QVERIFY(kalmora::test::showFocused(&grid));

        // Insert: a new row, the first editable cell (the name) focused.
        QTest::keyClick(&grid, Qt::Key_Insert);
        QCOMPARE(model.State(), TDataSetState::dsInsert);
        // Column 0 is the automatic key, so editing starts in column 1.
        QCOMPARE(grid.currentIndex().column(), 1);
        QVERIFY(grid.OpenEditor());
        QTest::keyClicks(grid.ActiveEditor(), QStringLiteral("AHMET"));
        QTest::keyClick(grid.ActiveEditor(), Qt::Key_Down); // leaving the row posts it

        QCOMPARE(recorded.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Soyadı alanına geçerli bir değer girmelisiniz!")});
        QCOMPARE(model.State(), TDataSetState::dsInsert);
        // The first name has a value by now, so the check stops at the surname, the next required
        // column, and puts the focus there.
        QCOMPARE(grid.currentIndex(), model.index(0, 2));
        QVERIFY(grid.ActiveEditor()); // open on the offending column

        // No click or OpenEditor in between: the refused post has left the editor open for typing.
        QTest::keyClicks(grid.ActiveEditor(), QStringLiteral("YILMAZ"));
        // The surname is still in the open editor when Post is called. While linked, the grid
        // brings the editor's text into the row before the post, so the check finds it.
        QVERIFY(model.Post());
        QCOMPARE(model.State(), TDataSetState::dsBrowse);
        auto *doktor = static_cast<TDoktor *>(entities->EntityAt(0));
        // Read through the mapping and not through the model, to show that the values have arrived
        // in the entity.
        QCOMPARE(cls->GetMember(QStringLiteral("Adi")).Value(*doktor).toString(), QStringLiteral("AHMET"));
        QCOMPARE(cls->GetMember(QStringLiteral("Soyadi")).Value(*doktor).toString(), QStringLiteral("YILMAZ"));
        QCOMPARE(recorded.Record->Entries.size(), 1);
    }

    void requiredCheckCases_data()
    {
        // The value is a QVariant so that a row can tell null, empty text and zero apart.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("required");
        QTest::addColumn<bool>("autoIncrement");
        QTest::addColumn<QString>("properties");
        QTest::addColumn<bool>("posted");
        QTest::addColumn<QVariant>("postedValue");
        const QString lookup = LookupComboBoxWithButtons;
        // Zero counts as filled in, whereas null and empty text don't. The check asks whether
        // there is a value, not whether it is true.
        QTest::newRow("required number 0 is a value") << QVariant(0) << true << false << "" << true << QVariant(0);
        QTest::newRow("required empty text") << QVariant(QString("")) << true << false << "" << false << QVariant();
        QTest::newRow("required null") << QVariant() << true << false << "" << false << QVariant();
        // An automatic key may be empty even when it is required, because it gets its value on
        // writing.
        QTest::newRow("empty auto-increment key") << QVariant() << true << true << "" << true << QVariant();
        // An empty lookup column is written as -1 when it isn't required. The required check looks
        // at the empty value: with the same lookup a required column is refused and no -1 is
        // written.
        QTest::newRow("empty lookup not required: -1") << QVariant() << false << false << lookup << true << QVariant(-1);
        QTest::newRow("empty lookup required") << QVariant() << true << false << lookup << false << QVariant();
        QTest::newRow("empty text not required") << QVariant(QString("")) << false << false << "" << true
                                                 << QVariant(QString(""));
    }
    void requiredCheckCases()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, required);
        QFETCH(bool, autoIncrement);
        QFETCH(QString, properties);
        QFETCH(bool, posted);
        QFETCH(QVariant, postedValue);
        TRecordedInteraction recorded;
        // The flags are given on the source's field, and the model takes them over when it is
        // opened.
        TGridField field{.FieldName = QStringLiteral("alan"), .Required = required, .AutoIncrement = autoIncrement};
        auto source = std::make_unique<kalmora::test::TListRowSource>(
            QList<TGridField>{{.FieldName = QStringLiteral("ad")}, field}, QList<QVariantList>{});
        // Kept to look at the rows that reach the source after the model has taken it over.
        auto *list = source.get();
        TGridModel model;
        model.Columns() = {TGridColumn::Of(QStringLiteral("ad"), QStringLiteral("Ad")),
                           TGridColumn::Of(QStringLiteral("alan"), QStringLiteral("Alan"), properties)};
        model.Open(std::move(source));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        QVERIFY(kalmora::test::showFocused(&grid));
        model.Append();
        model.SetValue(0, QStringLiteral("x"));
        model.SetValue(1, value);
        QCOMPARE(model.Post(), posted);
        // A refused post gives exactly one message and an accepted one none.
        QCOMPARE(recorded.Record->Entries.size(), posted ? 0 : 1);
        if (posted) {
            QCOMPARE(list->Posted.size(), 1);
            QCOMPARE(list->Posted.at(0).at(1), postedValue);
        } else {
            // value(0) gives an empty text when there was no message, so the comparison fails
            // cleanly instead of reading past the list.
            QCOMPARE(recorded.Record->Texts(QStringLiteral("message")).value(0),
                     QStringLiteral("Uyarı|Alan alanına geçerli bir değer girmelisiniz!"));
            QCOMPARE(grid.currentIndex().column(), 1);
        }
    }

    // --- marks ------------------------------------------------------------------

    void spaceMarksAndUnmarksRows()
    {
        auto t = openGrid();
        // The eighth switch turns marking on. Marks are kept by row, so all rows are read at this
        // point although the grid was opened with pages.
        auto *p = TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, false, false, false, false, false,
                                                     true);
        QCOMPARE(t->Model->rowCount(), kRows); // marking needs every row
        // The space key marks the current row and moves down one. Three of them from row 0 mark
        // rows 0, 1 and 2 and end on row 3.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(t->Grid.get(), Qt::Key_Space);
        QCOMPARE(p->SelectedRecords(), (QList<int>{0, 1, 2}));
        QCOMPARE(t->Grid->currentIndex().row(), 3);
        // Back to row 2, which is marked: the same key now takes its mark away.
        QTest::keyClick(t->Grid.get(), Qt::Key_Up);
        QTest::keyClick(t->Grid.get(), Qt::Key_Space);
        QCOMPARE(p->SelectedRecords(), (QList<int>{0, 1}));
        QCOMPARE(t->Model->State(), TDataSetState::dsBrowse); // no editor started by the space
        QVERIFY(!t->Grid->ActiveEditor());
        // The marked row's colours.
        QColor background, text;
        // Row 0 is still marked. The result tells whether the cell has colours of its own; they
        // come back through the two variables.
        QVERIFY(t->Grid->CellColors(t->Model->index(0, cAdi), background, text));
        QCOMPARE(background, QColor(52, 152, 219));
        QCOMPARE(text, QColor(Qt::white));
    }

    // A window's own bold rows reach the cells' font; other rows keep theirs.
    void windowBoldRows()
    {
        // initStyleOption is protected in the delegate; the using line makes it public, so the
        // test can call it without painting.
        struct TAcikDelegate : TGridItemDelegate {
            using TGridItemDelegate::TGridItemDelegate;
            using TGridItemDelegate::initStyleOption;
        };
        auto t = openGrid();
        TDevExpressGridProperties::Prepare(t->Grid.get());
        t->Grid->OnCustomBoldRow = [](int aRow) { return aRow % 2 == 1; };
        TAcikDelegate delegate;
        for (int row : {0, 1, 2, 3}) {
            // A new option for each row; with a shared one the bold font of row 1 would carry over
            // to row 2.
            QStyleOptionViewItem option;
            // The delegate reaches the grid, and with it the bold-row handler, through the
            // option's widget.
            option.widget = t->Grid.get();
            delegate.initStyleOption(&option, t->Model->index(row, cAdi));
            QCOMPARE(option.font.bold(), row % 2 == 1);
            QCOMPARE(t->Grid->CellBold(t->Model->index(row, cAdi)), row % 2 == 1);
        }
        // Without a handler no row is bold, not even row 1, which was bold a moment ago.
        t->Grid->OnCustomBoldRow = nullptr;
        QVERIFY(!t->Grid->CellBold(t->Model->index(1, cAdi)));
    }

    void selectionAskedThroughOnSelectRecord_data()
    {
        QTest::addColumn<bool>("refuseRemoval");
        QTest::addColumn<int>("markedAfterClear");
        QTest::newRow("removals accepted") << false << 0;
        // The handler is asked for each row being unmarked. When it refuses, the row keeps its
        // mark, so clearing leaves all 1000.
        QTest::newRow("removals refused: rows stay marked") << true << kRows;
    }
    void selectionAskedThroughOnSelectRecord()
    {
        QFETCH(bool, refuseRemoval);
        QFETCH(int, markedAfterClear);
        auto t = openGrid();
        auto *p = TDevExpressGridProperties::Prepare(t->Grid.get());
        QCOMPARE(t->Model->rowCount(), 100);
        int asked = 0;
        // The handler is called for marking and for unmarking, told apart by aIsSelect. It refuses
        // by setting aAccept to false; left alone, the change goes through.
        t->Grid->OnSelectRecord = [&](TNorvik_cxGrid *, const QList<int> &, int, bool aIsSelect, bool &aAccept) {
            ++asked;
            if (!aIsSelect && refuseRemoval)
                aAccept = false;
        };
        p->SelectAll(); // leaves grid mode: rows beyond the first page are marked
        QCOMPARE(p->SelectedRecords().size(), kRows);
        // One question per row, also for the 900 rows read only when SelectAll left grid mode.
        QCOMPARE(asked, kRows);
        p->ClearSelection();
        QCOMPARE(p->SelectedRecords().size(), markedAfterClear);
    }

    // --- footer summaries ----------------------------------------------------------

    void footerSummaries_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("gridMode");
        QTest::addColumn<QString>("expected");
        // Empty where the row is not edited; the test then stops after the first comparison.
        QTest::addColumn<QString>("afterEdit"); // row 0's price set to 101.5
        const int sum = int(TSummaryKind::skSum), count = int(TSummaryKind::skCount), max = int(TSummaryKind::skMax);
        // 1.5 * (1 + … + 1000) = 750 750
        QTest::newRow("sum in grid mode, over rows not read yet") << int(cFiyat) << sum << ",0.00" << true
                                                                  << "750.750,00" << "";
        // Changing the first price from 1.5 to 101.5 adds 100, so the footer has to follow the
        // edit.
        QTest::newRow("sum of every row read") << int(cFiyat) << sum << ",0.00" << false << "750.750,00"
                                               << "750.850,00";
        QTest::newRow("count") << int(cId) << count << "" << true << "1000" << "";
        // The largest price is 1000 * 1.5 = 1500. The dot in "1.500" separates the thousands, and
        // ",0.##" shows no decimals when they are zero. The edited price of 101.5 stays below it.
        QTest::newRow("max, optional decimals") << int(cFiyat) << max << ",0.##" << false << "1.500" << "1.500";
    }
    void footerSummaries()
    {
        QFETCH(int, column);
        QFETCH(int, kind);
        QFETCH(QString, format);
        QFETCH(bool, gridMode);
        QFETCH(QString, expected);
        QFETCH(QString, afterEdit);
        auto t = openGrid(100, gridMode);
        // Summary and format are set after opening; SummaryText works with what the column holds
        // when it is asked.
        t->Model->Column(column).Summary = TSummaryKind(kind);
        t->Model->Column(column).DisplayFormat = format;
        QCOMPARE(t->Model->rowCount(), gridMode ? 100 : kRows);
        QCOMPARE(t->Model->SummaryText(column), expected);
        if (afterEdit.isEmpty())
            return;
        t->Grid->setCurrentIndex(t->Model->index(0, cFiyat));
        QVERIFY(t->Grid->OpenEditor());
        auto *editor = qobject_cast<QLineEdit *>(t->Grid->ActiveEditor());
        QVERIFY(editor);
        // Typed the Turkish way, with a decimal comma; the model has to read it as 101.5.
        editor->setText(QStringLiteral("101,5"));
        // One key does three things: it closes the editor, leaves the row and so posts it. The
        // footer is compared after that.
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(t->Model->State(), TDataSetState::dsBrowse);
        QCOMPARE(t->Model->SummaryText(column), afterEdit);
    }

    // --- the focused row around bulk changes -------------------------------------------

    void focusedRowKeptAroundRefresh_data()
    {
        QTest::addColumn<int>("focused");
        QTest::addColumn<int>("rowsLeft");
        QTest::addColumn<int>("expected");
        QTest::newRow("within the first page") << 40 << kRows << 40;
        QTest::newRow("beyond the first page: read again") << 250 << kRows << 250;
        // Position 250 no longer exists when 120 rows are left, so the last one, 119, takes the
        // focus.
        QTest::newRow("rows shrank below it: the last row") << 250 << 120 << 119;
    }
    void focusedRowKeptAroundRefresh()
    {
        QFETCH(int, focused);
        QFETCH(int, rowsLeft);
        QFETCH(int, expected);
        auto t = openGrid();
        // Pages are read until the row exists: for position 250 that takes 300 rows.
        while (t->Model->rowCount() <= focused)
            t->Model->fetchMore({});
        t->Grid->setCurrentIndex(t->Model->index(focused, cAdi));

        // Remembers the focused row before the bulk change. The calls are counted, so each one
        // needs its own EnableDataset.
        t->Grid->DisableDataset(true);
        t->Grid->DisableDataset(true); // nested: only the outermost enable restores
        // Goes straight to the table, past the model, so the model learns of it only through
        // Refresh. With 1000 rows left it deletes nothing.
        exec(QStringLiteral("DELETE FROM urun WHERE id > %1").arg(rowsLeft));
        // Starts over with the first page. To get back to row 250 the grid therefore has to read
        // further pages when it is enabled.
        t->Model->Refresh();
        t->Grid->EnableDataset();
        // After the inner enable the focus must not have been restored yet.
        QVERIFY(t->Grid->currentIndex().row() != expected);
        t->Grid->EnableDataset();
        QCOMPARE(t->Grid->currentIndex().row(), expected);
        QCOMPARE(t->Model->Value(expected, cId).toInt(), expected + 1);
        // Puts the deleted rows back, because the tests after this one expect the full table. When
        // nothing was deleted the series runs from 1001 to 1000 and yields no rows.
        exec(QStringLiteral("INSERT INTO urun SELECT g, 'URUN ' || g, g * 1.5, g % 7, NULL "
                            "FROM generate_series(%1, %2) g").arg(rowsLeft + 1).arg(kRows));
    }

    // --- keys of the grid properties ----------------------------------------------------

    // The column a row's editing starts in: the one set for its state, else
    // the first editable column.
    void firstAvailableItemByState_data()
    {
        // A column of -1 means that none is set for that state.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("editColumn");
        QTest::addColumn<int>("insertColumn");
        QTest::addColumn<int>("expected");
        QTest::newRow("insert, nothing set") << "ins" << -1 << -1 << int(cAdi);
        // Both columns are set to different values, here and in the last row, so mixing up the two
        // states would show.
        QTest::newRow("insert, its column set") << "ins" << int(cFiyat) << int(cMiktar) << int(cMiktar);
        QTest::newRow("edit, nothing set") << "enter" << -1 << -1 << int(cAdi);
        QTest::newRow("edit, its column set") << "enter" << int(cFiyat) << int(cMiktar) << int(cFiyat);
    }
    void firstAvailableItemByState()
    {
        QFETCH(QString, key);
        QFETCH(int, editColumn);
        QFETCH(int, insertColumn);
        QFETCH(int, expected);
        auto t = openGrid(100, false);
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, false, true, true);
        t->Grid->EditModeFocusedColumn = editColumn;
        t->Grid->InsertModeFocusedColumn = insertColumn;
        // Starts in a column that no case expects, so the focus has to move for the check to pass.
        t->Grid->setCurrentIndex(t->Model->index(4, cGrup));
        QTest::keyClick(t->Grid.get(), key == QLatin1String("ins") ? Qt::Key_Insert : Qt::Key_Return);
        QCOMPARE(t->Model->State(), key == QLatin1String("ins") ? TDataSetState::dsInsert : TDataSetState::dsEdit);
        // A new row goes to the end, position 1000 behind rows 0 to 999; editing stays on row 4.
        QCOMPARE(t->Grid->currentIndex().row(), key == QLatin1String("ins") ? kRows : 4);
        QCOMPARE(t->Grid->currentIndex().column(), expected);
    }

    void digitStartsNewRow_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("main keyboard 5") << int(Qt::Key_5) << int(Qt::NoModifier);
        // The keypad sends the same key code with an extra modifier, which must not keep the digit
        // from starting a row.
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier);
    }
    void digitStartsNewRow()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        auto t = openGrid(100, false);
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, false, true, true);
        QTest::keyClick(t->Grid.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(t->Model->State(), TDataSetState::dsInsert);
        QCOMPARE(t->Model->rowCount(), kRows + 1);
        auto *editor = qobject_cast<QLineEdit *>(t->Grid->ActiveEditor());
        QVERIFY(editor);
        QCOMPARE(t->Grid->currentIndex(), t->Model->index(kRows, cAdi));
        // The digit that started the row must not get lost: it is already in the editor.
        QCOMPARE(editor->text(), QStringLiteral("5"));
        // The cursor stands behind the digit and nothing is selected, so the next key continues
        // the number instead of replacing it.
        QCOMPARE(editor->cursorPosition(), 1);
    }

    // Entering an empty grid, or a click below the last row, starts a row.
    void appendsOnEnteringOrClickingBelow_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<bool>("inserting");
        QTest::addColumn<bool>("insertOnEnter");
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("rowsAfter");
        // InsertOnEnter concerns an empty grid alone: with two rows present, the same switches add
        // nothing.
        QTest::newRow("entering an empty grid") << "focus" << true << true << 0 << 1;
        QTest::newRow("entering: InsertOnEnter off") << "focus" << true << false << 0 << 0;
        QTest::newRow("entering a grid with rows") << "focus" << true << true << 2 << 2;
        // The click needs the inserting switch but not InsertOnEnter, which is off here.
        QTest::newRow("click below the last row") << "click" << true << false << 2 << 3;
        QTest::newRow("click below, inserting off") << "click" << false << false << 2 << 2;
    }
    void appendsOnEnteringOrClickingBelow()
    {
        QFETCH(QString, gesture);
        QFETCH(bool, inserting);
        QFETCH(bool, insertOnEnter);
        QFETCH(int, rowsBefore);
        QFETCH(int, rowsAfter);
        QList<QVariantList> rows;
        for (int i = 0; i < rowsBefore; ++i)
            rows << QVariantList{QStringLiteral("satır %1").arg(i)};
        // Locals are destroyed in reverse order: first the grid, then the line edit and the model,
        // and the window last. The window would otherwise try to delete children that live on the
        // stack, and the grid still needs its model when it goes.
        QWidget window;
        TGridModel model;
        QLineEdit before;
        TNorvik_cxGrid grid; // the children go before their window
        auto *layout = new QVBoxLayout(&window); // owned by the window
        layout->addWidget(&before);
        layout->addWidget(&grid);
        model.Open(std::make_unique<kalmora::test::TListRowSource>(QList<TGridField>{{.FieldName = QStringLiteral("ad")}},
                                                                   rows));
        grid.SetDataSource(&model);
        TDevExpressGridProperties::Prepare(&grid, false, false, false, true, inserting, insertOnEnter);
        QVERIFY(kalmora::test::showFocused(&window));
        // The focus starts outside the grid, so that the Tab key really enters it.
        before.setFocus();
        // The click lands 5 pixels above the lower edge of the viewport, in the empty space below
        // the two rows.
        if (gesture == QLatin1String("focus"))
            QTest::keyClick(&before, Qt::Key_Tab);
        else
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, grid.viewport()->height() - 5));
        QCOMPARE(model.rowCount(), rowsAfter);
        // An added row has to be ready for typing, with its editor open.
        if (rowsAfter > rowsBefore) {
            QCOMPARE(model.State(), TDataSetState::dsInsert);
            QVERIFY(grid.ActiveEditor());
        }
    }

    void incrementalSearch_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("searchText");
        // The first row that matches wins: "URUN 5" is row 4, although "URUN 50" and others match
        // as well.
        QTest::newRow("finds the first match") << "URUN 5" << 4 << "URUN 5";
        QTest::newRow("narrows as typed") << "URUN 50" << 49 << "URUN 50";
        QTest::newRow("without regard to case") << "urun 77" << 76 << "urun 77";
        // The X would match nothing, so it is left out of the search text and the focus stays on
        // the row found before.
        QTest::newRow("a letter that finds nothing is not taken") << "URUN 5X" << 4 << "URUN 5";
        // Row 998 is far beyond the 100 rows read at first, so the search must not end with the
        // loaded pages.
        QTest::newRow("beyond the rows read so far") << "URUN 999" << 998 << "URUN 999";
        QTest::newRow("backspace widens again") << "URUN 50\b" << 49 << "URUN 5";
    }
    void incrementalSearch()
    {
        QFETCH(QString, typed);
        QFETCH(int, row);
        QFETCH(QString, searchText);
        auto t = openGrid();
        auto *p = TDevExpressGridProperties::Prepare(t->Grid.get(), true);
        t->Grid->setCurrentIndex(t->Model->index(0, cAdi));
        for (const QString &part : typed.split(QStringLiteral("\\b"))) {
            if (part.isEmpty())
                QTest::keyClick(t->Grid.get(), Qt::Key_Backspace);
            else
                QTest::keyClicks(t->Grid.get(), part);
        }
        QCOMPARE(t->Grid->currentIndex().row(), row);
        QCOMPARE(p->SearchText(), searchText);
        // In this mode typing searches and must not open the cell's editor.
        QVERIFY(!t->Grid->ActiveEditor());
    }

    void deleteKeyAsksFirst_data()
    {
        QTest::addColumn<bool>("empty");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("rowsAfter");
        // The dialog's answer, the number of questions and the rows left are given for each case;
        // the answer is queued even where no question is expected.
        QTest::newRow("confirmed") << false << int(mrYes) << 1 << kRows - 1;
        QTest::newRow("refused") << false << int(mrNo) << 1 << kRows;
        QTest::newRow("empty view asks nothing") << true << int(mrYes) << 0 << 0;
    }
    void deleteKeyAsksFirst()
    {
        QFETCH(bool, empty);
        QFETCH(int, answer);
        QFETCH(int, questions);
        QFETCH(int, rowsAfter);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(answer);
        auto t = openGrid(100, false);
        // Empties the view by deleting the first row until none is left; the rows behind it move
        // up each time.
        if (empty)
            while (t->Model->rowCount() > 0)
                t->Model->Delete(0);
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, true, true, false);
        // Row 5 holds id 6. In the emptied view the index is invalid and no cell is current.
        t->Grid->setCurrentIndex(t->Model->index(5, cAdi));
        QTest::keyClick(t->Grid.get(), Qt::Key_Delete);
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).size(), questions);
        if (questions)
            QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).at(0),
                     QStringLiteral("Onay|Kayıt Silinecektir! Onaylıyormusunuz?"));
        QCOMPARE(t->Model->rowCount(), rowsAfter);
        // After id 6 is gone, id 7 has moved up to row 5, which shows that the focused row was the
        // one deleted.
        if (rowsAfter == kRows - 1)
            QCOMPARE(t->Model->Value(5, cId).toInt(), 7);
    }

    void ctrlArrowsMoveWithinTheRow()
    {
        auto t = openGrid();
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, false, true, false);
        t->Grid->setCurrentIndex(t->Model->index(3, cAdi));
        QVERIFY(t->Grid->OpenEditor());
        // Sent to the open editor, where Ctrl with an arrow would normally move by words. The grid
        // takes the key first and goes to the next cell, with its editor open again.
        QTest::keyClick(t->Grid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(t->Grid->currentIndex(), t->Model->index(3, cFiyat));
        QVERIFY(t->Grid->ActiveEditor());
        QTest::keyClick(t->Grid->ActiveEditor(), Qt::Key_Left, Qt::ControlModifier);
        // The first of the two returns to the name. To its left is only the read-only id, so the
        // second one stays where it is.
        QTest::keyClick(t->Grid->ActiveEditor(), Qt::Key_Left, Qt::ControlModifier); // no wrap
        QCOMPARE(t->Grid->currentIndex(), t->Model->index(3, cAdi));
    }

    // A form's key handler that raises: the user sees the error and the
    // grid's own handling goes on.
    void handlerExceptionsAreShown_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("raise");
        QTest::addColumn<QString>("message");
        QTest::newRow("edit key down, own exception") << "editKeyDown" << "own" << "Hata|Stok bulunamadı";
        QTest::newRow("edit key press, std exception") << "editKeyPress" << "std" << "Hata|bozuk değer";
        QTest::newRow("key press on the grid") << "keyPress" << "own" << "Hata|Stok bulunamadı";
        QTest::newRow("silent abort stays silent") << "editKeyDown" << "abort" << "";
    }
    void handlerExceptionsAreShown()
    {
        QFETCH(QString, handler);
        QFETCH(QString, raise);
        QFETCH(QString, message);
        TRecordedInteraction recorded;
        auto t = openGrid();
        auto *p = TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, false, true, false);
        // Throws at each call and never returns normally, so a key can reach the editor only if
        // the grid catches the exception and carries on.
        auto thrower = [raise](QKeyEvent *) {
            if (raise == QLatin1String("own"))
                throw Exception(QStringLiteral("Stok bulunamadı"));
            if (raise == QLatin1String("std"))
                throw std::runtime_error("bozuk değer");
            // Stands for a deliberate, silent stop: it ends the handler like the others but must
            // not be shown to the user.
            throw EAbort();
        };
        // Just one handler is set in each case, so a message can come from no other place.
        if (handler == QLatin1String("editKeyDown"))
            p->OnEditKeyDown = thrower;
        else if (handler == QLatin1String("editKeyPress"))
            p->OnEditKeyPress = thrower;
        else
            p->OnKeyPress = thrower;
        t->Grid->setCurrentIndex(t->Model->index(2, cAdi));
        if (handler == QLatin1String("keyPress")) {
            QTest::keyClick(t->Grid.get(), Qt::Key_X); // starts the editor all the same
            QVERIFY(t->Grid->ActiveEditor());
        } else {
            QVERIFY(t->Grid->OpenEditor());
            auto *editor = qobject_cast<QLineEdit *>(t->Grid->ActiveEditor());
            editor->clear();
            // Two keys, so the second shows that the grid still works after the first exception.
            QTest::keyClicks(editor, QStringLiteral("AB"));
            QCOMPARE(editor->text(), QStringLiteral("AB")); // the keys still reach the editor
        }
        const QStringList shown = recorded.Record->Texts(QStringLiteral("message"));
        if (message.isEmpty())
            QVERIFY(shown.isEmpty());
        else
            QCOMPARE(shown.value(0), message);
    }

    // --- editors and the data link -------------------------------------------------------

    void editorByEditPropertiesClass_data()
    {
        QTest::addColumn<QString>("properties");
        QTest::addColumn<QString>("editorClass");
        QTest::newRow("CurrencyEditWithButtons") << "CurrencyEditWithButtons" << "TNorvik_cxCurrencyEdit";
        QTest::newRow("SpinEditWithButtons") << "SpinEditWithButtons" << "TNorvik_cxSpinEdit";
        QTest::newRow("DateEditEx") << "DateEditEx" << "TNorvik_cxDateEdit";
        QTest::newRow("ButtonEditEx") << "ButtonEditEx" << "TNorvik_cxButtonEdit";
        QTest::newRow("LookupComboBoxWithButtons") << "LookupComboBoxWithButtons"
                                                   << "TNorvik_cxLookupComboBoxWithButtons";
        QTest::newRow("EntityComboBox") << "EntityComboBox" << "TNorvik_cxEntityComboBox";
        QTest::newRow("EntityCheckComboBox") << "EntityCheckComboBox" << "TNorvik_cxEntityCheckComboBox";
        // Without properties, or with a name nobody registered, the cell still gets a plain text
        // editor and stays editable.
        QTest::newRow("no properties") << "" << "QLineEdit";
        QTest::newRow("unknown name") << "YokBoyleBirSinif" << "QLineEdit";
    }
    void editorByEditPropertiesClass()
    {
        QFETCH(QString, properties);
        QFETCH(QString, editorClass);
        auto t = openGrid();
        t->Model->Column(cMiktar).Properties = properties;
        // The grid was linked before the column got its properties, so it has to be told to set up
        // the editors again.
        t->Grid->ApplyColumnProperties();
        t->Grid->setCurrentIndex(t->Model->index(0, cMiktar));
        QVERIFY(t->Grid->OpenEditor());
        // Compares the exact class name from the meta-object; a cast would also accept a derived
        // class.
        QCOMPARE(QString::fromLatin1(t->Grid->ActiveEditor()->metaObject()->className()), editorClass);
    }

    void registeredFactoryReplacesTheStandIn()
    {
        // Has no Q_OBJECT, so it is recognised with dynamic_cast below and not with qobject_cast.
        struct TOwnDelegate : TGridItemDelegate {
            using TGridItemDelegate::TGridItemDelegate;
        };
        const QString name = QStringLiteral("TestEditProperties");
        // The registry keeps its entries for the whole process, so the name must be new. The next
        // test uses another one for the same reason.
        QVERIFY(!TEditPropertiesRegistry::IsRegistered(name));
        TEditPropertiesRegistry::Register(name, [](QObject *aParent) { return new TOwnDelegate(aParent); });
        // Parent of the created delegate, which it deletes at the end of the test.
        QObject owner;
        QVERIFY(dynamic_cast<TOwnDelegate *>(TEditPropertiesRegistry::CreateDelegate(name, &owner)));
    }

    // An own edit control registered for a class edits its cells through its user property.
    void registeredEditControlEditsTheCell()
    {
        const QString name = QStringLiteral("TestEditControl");
        TEditPropertiesRegistry::RegisterEditControl(name, [](QWidget *aParent) {
            auto edit = std::make_unique<QLineEdit>(aParent);
            // The name tells the registered control apart from the default editor, which is a
            // QLineEdit too.
            edit->setObjectName(QStringLiteral("ownEdit"));
            return std::unique_ptr<QWidget>(std::move(edit));
        });
        auto t = openGrid();
        t->Model->Column(cAdi).Properties = name;
        t->Grid->ApplyColumnProperties();
        t->Grid->setCurrentIndex(t->Model->index(0, cAdi));
        QVERIFY(t->Grid->OpenEditor());
        auto *editor = qobject_cast<QLineEdit *>(t->Grid->ActiveEditor());
        QVERIFY(editor);
        QCOMPARE(editor->objectName(), QStringLiteral("ownEdit"));
        // The cell's value has been loaded through the control's user property, which is the text
        // in a QLineEdit. The way back is checked after the Down key.
        QCOMPARE(editor->text(), QStringLiteral("URUN 1"));
        editor->setText(QStringLiteral("KENDİ"));
        QTest::keyClick(editor, Qt::Key_Down);
        QCOMPARE(t->Model->Value(0, cAdi).toString(), QStringLiteral("KENDİ"));
    }

    // The model's commit handler and update-data step are the grid's while
    // linked and given back when the grid goes or takes other data.
    void commitHandlerGivenBack_data()
    {
        QTest::addColumn<bool>("destroyGrid");
        QTest::newRow("grid destroyed") << true;
        QTest::newRow("grid linked to other data") << false;
    }
    void commitHandlerGivenBack()
    {
        QFETCH(bool, destroyGrid);
        TGridModel model;
        model.Open(std::make_unique<kalmora::test::TListRowSource>(QList<TGridField>{{.FieldName = QStringLiteral("a")}},
                                                                   QList<QVariantList>{{1}}));
        int commits = 0;
        // Set before the grid is linked, so the grid finds a handler that it has to keep and call.
        model.OnCommit = [&commits] { ++commits; };
        auto grid = std::make_unique<TNorvik_cxGrid>();
        grid->SetDataSource(&model);
        // While linked, the grid has its own step before a post, which brings in the text of an
        // open editor.
        QVERIFY(model.BeforePost);
        model.NotifyCommitted(); // through the grid's handler to the saved one
        QCOMPARE(commits, 1);
        TGridModel other;
        if (destroyGrid)
            grid.reset();
        else
            grid->SetDataSource(&other);
        // If the step stayed behind, a later post would call into a grid that is gone or shows
        // other data.
        QVERIFY(!model.BeforePost);
        model.NotifyCommitted(); // no grid involved any more
        QCOMPARE(commits, 2);
        // Without the grid the model still edits and posts by itself.
        model.Edit(0);
        QVERIFY(model.Post());
    }

    // --- column sorting -----------------------------------------------------------------

    static void clickHeader(TNorvik_cxGrid &aGrid, int aColumn)
    {
        // The mouse has to go to the header's viewport. The section's position already takes
        // scrolling into account, and 5 pixels to the right of it lies inside the section.
        QHeaderView *h = aGrid.horizontalHeader();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(h->sectionViewportPosition(aColumn) + 5, h->height() / 2));
    }

    void sortingRowsInMemoryKeepsMarks_data()
    {
        QTest::addColumn<int>("clicks");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("Turkish order going up") << 1 << QStringList{"CEVİZ", "ÇAY", "IŞIK", "İNCİR", "OK", "ÖRDEK"};
        QTest::newRow("going down") << 2 << QStringList{"ÖRDEK", "OK", "İNCİR", "IŞIK", "ÇAY", "CEVİZ"};
    }
    void sortingRowsInMemoryKeepsMarks()
    {
        QFETCH(int, clicks);
        QFETCH(QStringList, order);
        QList<QVariantList> rows;
        // The names are UTF-8 bytes in the source, so they are converted explicitly.
        for (const char *name : {"ÖRDEK", "ÇAY", "OK", "İNCİR", "CEVİZ", "IŞIK"})
            rows << QVariantList{QString::fromUtf8(name)};
        TGridModel model;
        model.Open(std::make_unique<kalmora::test::TListRowSource>(QList<TGridField>{{.FieldName = QStringLiteral("ad")}},
                                                                   rows));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        auto *p = TDevExpressGridProperties::Prepare(&grid, false, false, false, false, false, false, false, true);
        QVERIFY(kalmora::test::showFocused(&grid));
        QCOMPARE(model.Value(0, 0).toString(), QStringLiteral("ÖRDEK")); // not sorted before a click
        // ÇAY is marked at position 1 before sorting. Going up it is at 1 again, but going down it
        // ends at 4, so the mark has to follow the row and not the position.
        grid.setCurrentIndex(model.index(1, 0));
        QTest::keyClick(&grid, Qt::Key_Space); // marks ÇAY
        // The first click sorts upwards and the second turns the order round.
        for (int i = 0; i < clicks; ++i)
            clickHeader(grid, 0);
        QStringList shown;
        for (int row = 0; row < model.rowCount(); ++row)
            shown << model.Value(row, 0).toString();
        QCOMPARE(shown, order);
        QCOMPARE(p->SelectedRecords().size(), 1);
        QCOMPARE(model.Value(p->SelectedRecords().at(0), 0).toString(), QStringLiteral("ÇAY"));
    }

    void sortingInGridModeAsksTheServer()
    {
        auto t = openGrid();
        TDevExpressGridProperties::Prepare(t->Grid.get());
        clickHeader(*t->Grid, cFiyat);
        // The second click asks for the highest price first.
        clickHeader(*t->Grid, cFiyat);
        QCOMPARE(t->Model->rowCount(), 100); // still a page at a time
        // The highest price belongs to id 1000. Sorting just the 100 rows in memory would have put
        // id 100 on top.
        QCOMPARE(t->Model->Value(0, cId).toInt(), kRows);
        QCOMPARE(t->Model->Value(99, cId).toInt(), kRows - 99);
        t->Model->fetchMore({});
        // The next page continues the new order: row 99 was id 901, so row 100 is id 900.
        QCOMPARE(t->Model->Value(100, cId).toInt(), kRows - 100);
    }

    // After sorting, a row's edit still reaches its own entity.
    void sortedEntityRowsStayTheirEntities()
    {
        const kalmora::orm::ClassMapping *cls = kalmora::orm::Model::Class<TDoktor>();
        // These live on the stack and are handed to the source by address, so they are declared
        // before the model and outlive it.
        TDoktor zeki(QStringLiteral("D1"), QStringLiteral("ZEKİ"), QStringLiteral("A"));
        TDoktor ali(QStringLiteral("D2"), QStringLiteral("ALİ"), QStringLiteral("B"));
        TDoktor cem(QStringLiteral("D3"), QStringLiteral("CEM"), QStringLiteral("C"));
        TGridModel model;
        model.Open(std::make_unique<TEntityRowSource>(*cls, QStringList{QStringLiteral("Adi"), QStringLiteral("Soyadi")},
                                                      QList<kalmora::orm::Entity *>{&zeki, &ali, &cem}));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        TDevExpressGridProperties::Prepare(&grid, false, false, false, true);
        QVERIFY(kalmora::test::showFocused(&grid));
        clickHeader(grid, 0);
        QCOMPARE(model.Value(0, 0).toString(), QStringLiteral("ALİ"));
        // Sorted by name the rows are ALİ, CEM, ZEKİ, so row 2 is ZEKİ. Before sorting, position 2
        // was CEM; an edit that used the old position would change the wrong doctor.
        model.Edit(2);
        model.SetValue(1, QStringLiteral("YENİ"));
        QVERIFY(model.Post());
        QCOMPARE(cls->GetMember(QStringLiteral("Soyadi")).Value(zeki).toString(), QStringLiteral("YENİ"));
        QCOMPARE(cls->GetMember(QStringLiteral("Soyadi")).Value(cem).toString(), QStringLiteral("C"));
    }

    // --- button columns and check boxes ---------------------------------------------------

    // The delete button of a row: asked first (when the view confirms), then
    // by the row's state.
    void deleteButtonColumn_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<int>("questions");
        QTest::addColumn<int>("rowsAfter");
        QTest::addColumn<QString>("nameOfRow3");
        // Row 3 is id 4, "URUN 4". After the deletion the next one, "URUN 5", has moved up to its
        // place.
        QTest::newRow("browsed row deleted") << "browse" << int(mrOk) << true << 1 << kRows - 1 << "URUN 5";
        QTest::newRow("question refused") << "browse" << int(mrCancel) << true << 1 << kRows << "URUN 4";
        QTest::newRow("edited row: edit dropped, row deleted") << "edit" << int(mrOk) << true << 1 << kRows - 1
                                                               << "URUN 5";
        // The row inserted at position 3 makes 1001 rows. Giving it up leaves the original 1000,
        // and "URUN 4" is back at row 3.
        QTest::newRow("inserted row given up") << "insert" << int(mrOk) << true << 1 << kRows << "URUN 4";
        // With deleting off a click on the button does nothing, not even ask. The button column is
        // there all the same, as the test checks first.
        QTest::newRow("deleting off: nothing") << "browse" << int(mrOk) << false << 0 << kRows << "URUN 4";
    }
    void deleteButtonColumn()
    {
        QFETCH(QString, state);
        QFETCH(int, answer);
        QFETCH(bool, deleting);
        QFETCH(int, questions);
        QFETCH(int, rowsAfter);
        QFETCH(QString, nameOfRow3);
        TRecordedInteraction recorded;
        recorded.Record->Answers.push_back(answer);
        auto t = openGrid(100, false);
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, deleting, true, true, false, true);
        QVERIFY(t->Grid->HasDeleteColumn());
        int row = 3;
        if (state == QLatin1String("edit")) {
            t->Model->Edit(3);
            t->Model->SetValue(cAdi, QStringLiteral("DEGISTI"));
        } else if (state == QLatin1String("insert")) {
            // Insert returns the position of the new row, and the click has to go to that row.
            row = t->Model->Insert(3);
        }
        QWidget *buttons = t->Grid->ButtonStrip();
        QVERIFY(buttons->isVisible());
        const int y = t->Grid->rowViewportPosition(row) + t->Grid->rowHeight(row) / 2;
        // Near the right edge of the strip, at the middle of the chosen row, where its delete
        // button is.
        QTest::mouseClick(buttons, Qt::LeftButton, Qt::NoModifier, QPoint(buttons->width() - 5, y));
        QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).size(), questions);
        if (questions)
            QCOMPARE(recorded.Record->Texts(QStringLiteral("question")).at(0), QStringLiteral("Onay|Kayıt silinsin mi?"));
        QCOMPARE(t->Model->rowCount(), rowsAfter);
        QCOMPARE(t->Model->Value(3, cAdi).toString(), nameOfRow3);
        // Whatever state the row was in, a confirmed deletion leaves no edit or insert open.
        if (questions && answer == int(mrOk))
            QCOMPARE(t->Model->State(), TDataSetState::dsBrowse);
    }

    void adviceButtonColumn()
    {
        auto t = openGrid();
        TDevExpressGridProperties::Prepare(t->Grid.get(), false, false, true, false, false, false, true, false, true);
        QVERIFY(t->Grid->HasAdviceColumn() && t->Grid->HasDeleteColumn());
        QList<int> clicked;
        // Notes the current row at the time of the call. The click on row 2 has to move the focus
        // there before the handler runs, since the handler isn't told the row.
        t->Grid->OnAdviceColumnClick = [&](QObject *) { clicked << t->Grid->currentIndex().row(); };
        QWidget *buttons = t->Grid->ButtonStrip();
        QTest::mouseClick(buttons, Qt::LeftButton, Qt::NoModifier,
                          QPoint(10, t->Grid->rowViewportPosition(2) + 5)); // the advice button is in front
        QCOMPARE(clicked, QList<int>{2});
        // A second Prepare keeps the columns of the first.
        TDevExpressGridProperties::Prepare(t->Grid.get());
        // The second call leaves out the switches for both button columns, and their defaults must
        // not take the columns away.
        QVERIFY(t->Grid->HasAdviceColumn() && t->Grid->HasDeleteColumn());
    }

    void checkBoxCellToggles_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<QVariant>("after");
        QTest::newRow("unchecked becomes checked") << QVariant(QStringLiteral("F")) << true << QVariant(QStringLiteral("T"));
        QTest::newRow("checked becomes unchecked") << QVariant(QStringLiteral("T")) << true << QVariant(QStringLiteral("F"));
        // Only the checked value itself turns to unchecked; null, like any value that is neither
        // of the two, becomes checked.
        QTest::newRow("anything else becomes checked") << QVariant() << true << QVariant(QStringLiteral("T"));
        QTest::newRow("view not editable: unchanged") << QVariant(QStringLiteral("F")) << false
                                                      << QVariant(QStringLiteral("F"));
    }
    void checkBoxCellToggles()
    {
        QFETCH(QVariant, value);
        QFETCH(bool, editable);
        QFETCH(QVariant, after);
        TGridModel model;
        TGridColumn check = TGridColumn::Of(QStringLiteral("secili"), QStringLiteral("Seçili"), CheckBoxProperties);
        // The cell stores these texts and not a Boolean, so a click has to write one of the two.
        check.CheckedValue = QStringLiteral("T");
        check.UncheckedValue = QStringLiteral("F");
        QList<int> changed;
        check.OnValueChanged = [&changed](int aRow) { changed << aRow; };
        model.Columns() = {TGridColumn::Of(QStringLiteral("ad"), QStringLiteral("Ad")), check};
        // Row 0 is fixed and just makes the clicked row a different one; the value under test is
        // in row 1.
        model.Open(std::make_unique<kalmora::test::TListRowSource>(
            QList<TGridField>{{.FieldName = QStringLiteral("ad")}, {.FieldName = QStringLiteral("secili")}},
            QList<QVariantList>{{QStringLiteral("a"), QStringLiteral("F")}, {QStringLiteral("b"), value}}));
        TNorvik_cxGrid grid;
        grid.SetDataSource(&model);
        TDevExpressGridProperties::Prepare(&grid, false, false, false, editable);
        QVERIFY(kalmora::test::showFocused(&grid));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, grid.visualRect(model.index(1, 1)).center());
        QCOMPARE(model.Value(1, 1), after);
        // The handler is called once, with the row that changed, and not at all when the view
        // can't be edited.
        QCOMPARE(changed, editable ? QList<int>{1} : QList<int>{});
        QVERIFY(!grid.ActiveEditor()); // no editor opened
    }

    void imageComboItems_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("index");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("position");
        // Text that reads as a number is stored as an integer, like the ids of the other items. An
        // index of -1 adds the item at the end, position 2 after the two that are there.
        QTest::newRow("numeric text becomes an integer") << QVariant(QStringLiteral("7")) << -1 << QVariant(7) << 2;
        // A Boolean could be converted to a number as well, but it has to stay a Boolean.
        QTest::newRow("Boolean as it is") << QVariant(true) << -1 << QVariant(true) << 2;
        QTest::newRow("text as it is") << QVariant(QStringLiteral("T")) << -1 << QVariant(QStringLiteral("T")) << 2;
        QTest::newRow("moved to its index") << QVariant(3) << 0 << QVariant(3) << 0;
    }
    void imageComboItems()
    {
        QFETCH(QVariant, value);
        QFETCH(int, index);
        QFETCH(QVariant, stored);
        QFETCH(int, position);
        QComboBox combo;
        combo.addItem(QStringLiteral("Bir"), 1);
        combo.addItem(QStringLiteral("İki"), 2);
        // The item's position and its stored value are separate: in the last case the value is 3
        // and the position 0.
        TDevExpressHelpers::AddImageComboBoxItem(&combo, QStringLiteral("Yeni"), value, qint16(index));
        QCOMPARE(combo.itemText(position), QStringLiteral("Yeni"));
        QCOMPARE(combo.itemData(position), stored);
    }

    void barsLocked()
    {
        QMainWindow window;
        QToolBar *bar = window.addToolBar(QStringLiteral("Araçlar"));
        // The bar has to exist before this call, which changes the window and the bars it finds.
        TDevExpressHelpers::PrepareBarManager(&window);
        QVERIFY(!bar->isMovable());
        QVERIFY(!bar->isFloatable());
        // The disabled action and the blocked context menu together keep the user from hiding a
        // bar, while the two checks above keep it in place.
        QVERIFY(!bar->toggleViewAction()->isEnabled());
        QCOMPARE(window.contextMenuPolicy(), Qt::PreventContextMenu);
    }

    void currencyFormat_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("sharp");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("shown"); // 1234.56
        QTest::newRow("2 decimals") << 2 << false << ",0.00" << "1.234,56";
        // The point stays in the format even without decimals, but it isn't shown. 1234.56 is
        // rounded to 1.235, not cut to 1.234.
        QTest::newRow("0 decimals") << 0 << false << ",0." << "1.235";
        // The sharp form shows decimals only as far as they are needed: up to three are allowed,
        // and 1234.56 uses two.
        QTest::newRow("3 decimals sharp") << 3 << true << ",0.###" << "1.234,56";
        QTest::newRow("9 decimals") << 9 << false << ",0.000000000" << "1.234,560000000";
    }
    void currencyFormat()
    {
        QFETCH(int, decimals);
        QFETCH(bool, sharp);
        QFETCH(QString, format);
        QFETCH(QString, shown);
        QCOMPARE(TDevExpressHelpers::CurrencyFormat(quint8(decimals), sharp), format);
        TGridModel model;
        model.Open(std::make_unique<kalmora::test::TListRowSource>(QList<TGridField>{{.FieldName = QStringLiteral("tutar")}},
                                                                   QList<QVariantList>{{1234.56}}));
        // Takes pairs of model and column, so one call can set several columns; here it is the
        // single column 0.
        TDevExpressHelpers::SetCurrencyFormat(quint8(decimals), {{&model, 0}}, sharp);
        // The column also gets the currency editor, so typing and display go together.
        QCOMPARE(model.Column(0).Properties, QStringLiteral("CurrencyEditWithButtons"));
        // Asks for the display text, as a view does, and not for the stored value.
        QCOMPARE(model.index(0, 0).data().toString(), shown);
    }

    void dateCellsShown_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("shown");
        // The program's markers for "no date" are real values, so they have to be recognised;
        // otherwise the cell would show a meaningless day.
        QTest::newRow("empty date") << QVariant(Tools::EmptyDateTime()) << QString();
        QTest::newRow("empty date as date") << QVariant(Tools::EmptyDate()) << QString();
        // A null that still carries the date type, as a database field without a value can.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QDateTime)) << QString();
        // A time of exactly midnight is taken as a plain day and left out; the next row, at 14:05,
        // shows hours and minutes.
        QTest::newRow("day") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(0, 0))) << QStringLiteral("07.03.2024");
        QTest::newRow("with time") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(14, 5))) << QStringLiteral("07.03.2024 14:05");
        QTest::newRow("old birth date") << QVariant(QDateTime(QDate(1920, 1, 2), QTime(0, 0))) << QStringLiteral("02.01.1920");
    }
    void dateCellsShown()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, shown);
        TGridModel model;
        // The column has no properties, so the format comes from the type of the value alone.
        model.Open(std::make_unique<kalmora::test::TListRowSource>(QList<TGridField>{{.FieldName = QStringLiteral("tarih")}},
                                                                   QList<QVariantList>{{value}}));
        QCOMPARE(model.index(0, 0).data().toString(), shown);
    }

    // A yes/no value in a plain column reads in Turkish, never "true"/"false".
    void yesNoCellsInTurkish_data()
    {
        QTest::addColumn<bool>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("yes") << true << QStringLiteral("Evet");
        QTest::newRow("no") << false << QStringLiteral("Hayır");
    }
    void yesNoCellsInTurkish()
    {
        QFETCH(bool, value);
        QFETCH(QString, shown);
        TGridModel model;
        model.Open(std::make_unique<kalmora::test::TListRowSource>(QList<TGridField>{{.FieldName = QStringLiteral("bildirim")}},
                                                                   QList<QVariantList>{{value}}));
        // The display text is translated; the model still holds the Boolean itself.
        QCOMPARE(model.index(0, 0).data().toString(), shown);
    }
};

// The windows need the application object that the generated main creates before the first test.
// The database is set up later, in initTestCase.
QTEST_MAIN(TestGrid)
#include "tst_grid.moc"
