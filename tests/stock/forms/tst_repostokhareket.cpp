// The stock-document form base on a real database: a sample stock document
// (a quick stock entry or a wastage over the stock-voucher service) whose
// lines are typed in, the serial rows of the focused line, the serial count
// against the quantity, the stock-level warning, the drug-tracking status
// commands, the data-matrix copy, the product pop-up and the serial bar.

#include "tests/ui/GridTestSupport.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/ToolsDates.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "stock/StokFisService.h"
#include "stock/forms/FRepoStokHareket.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/GridModel.h"
#include "ui/GridRowSource.h"
#include "ui/Norvik_InputControlManager.h"
#include "ui/WindowRegistry.h"

#include <QHeaderView>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <cmath>
#include <limits>

using namespace stockfx;
using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridField;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Works a small stock document window, built on the form base under test, mostly by keyboard and
// buttons. Tests that need one open it with OpenNew, type lines with TypeLine and serials with
// TypeSerial, then compare models, recorded messages and tables. The line grid posts through a row
// source into the window's service, which the base form also uses for the serials of the focused
// line. The windows are created by class alone, so they take the object manager from this pointer;
// the database fixture owns it, and it is valid from initTestCase to cleanupTestCase.
kalmora::orm::ObjectManager *gManager = nullptr;
// Expiry given to each serial typed by TypeSerial. karekodCopy relies on it as 300630 in its
// expected text.
const QDateTime kMiad = at(2030, 6, 30);

// Lines of the sample document: product id and quantity typed in, the rest
// given back by the service. A quantity below the line's serial count is
// refused with the base's check.
class TSatirRowSource : public kalmora::ui::TMemoryRowSource {
public:
    // Holds the window's service by reference and does not own it. The kind is fixed here, so a
    // document of another kind needs a new row source.
    TSatirRowSource(TStokFisGenelService &aService, TStokFisTipi aFisTipi)
        : TMemoryRowSource(Alanlar()), FService(aService), FFisTipi(aFisTipi)
    {
    }
    // Static because its result is passed to the base constructor, before this object's own
    // members exist.
    static QList<TGridField> Alanlar()
    {
        // The order is a contract: Post reads positions 0, 1 and 4 and writes the row back in this
        // order, and NewEntity sets captions by the same numbers.
        QList<TGridField> f{{QStringLiteral("StokId")},
                            {QStringLiteral("Miktar"), true},
                            {QStringLiteral("UrunAdi")},
                            {QStringLiteral("Barkod")},
                            {QStringLiteral("TransientId")}};
        // Name, barcode and transient id come back from the service, so the user types product and
        // quantity alone.
        f[2].ReadOnly = f[3].ReadOnly = f[4].ReadOnly = true;
        return f;
    }
    // Takes the typed values to the service and returns the row as the service completed it. An
    // exception on the way leaves FRows as it was, so the grid does not take over a line the
    // service refused.
    QVariantList Post(int aRow, const QVariantList &aValues) override
    {
        // Empty for a line not posted before. Such a line has no serials yet, so the count check
        // is skipped.
        const QString transientId = aValues.value(4).toString();
        // Runs before the service is touched. For a quantity of 1 against 2 serials it throws, and
        // the line in the document keeps its 2.
        if (!transientId.isEmpty())
            TFRepoStokHareket::StokSeriMiktarKontrol(aValues.value(1).toDouble(),
                                                     double(FService.GetSeriMiadHareketleri(transientId).size()));
        TStokHareketiDto dto;
        dto.FisTipi = FFisTipi;
        // The direction of the movement is derived from the document's kind, so the two cannot
        // disagree.
        dto.HareketTipi = Tools::StokFisTipiToStokHareketTipi(FFisTipi);
        dto.StokId = aValues.value(0).toInt();
        dto.Miktar = aValues.value(1).toDouble();
        dto.TransientId = transientId;
        // The call also fills the dto: name and barcode are not set above, yet they are read from
        // it below. For a new line the transient id comes back this way too; without it the next
        // post would be taken for another new line.
        FService.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, true);
        FRows[aRow] = {dto.StokId, dto.Miktar, dto.UrunAdi, dto.Barkod, dto.TransientId};
        return FRows[aRow];
    }

private:
    TStokFisGenelService &FService;
    TStokFisTipi FFisTipi;
};

// A stock document of the kind given by "FisTipi".
class TFSampleStokFis : public TFRepoStokHareket {
    Q_OBJECT
public:
    // Dereferences gManager, so a window can be created only between initTestCase and
    // cleanupTestCase. Lines is a child of the window and is deleted with it.
    explicit TFSampleStokFis(QWidget *aOwner = nullptr)
        : TFRepoStokHareket(aOwner), Service(*gManager), Lines(new TGridModel(this))
    {
        setWindowTitle(QStringLiteral("Stok Fişi"));
        auto p = std::make_shared<TProgramParametreleri>();
        // Switches on the out-of-stock warning that stockLevelWarningWhileTyping expects.
        p->StkYokUyarisi = true;
        Service.SetProgramParametreleri(p);
        // The document counts as changed as soon as a line goes into edit or insert, not first
        // when it is posted.
        connect(Lines, &TGridModel::StateChanged, this, [this](TDataSetState aState) {
            if (aState == TDataSetState::dsEdit || aState == TDataSetState::dsInsert)
                InputControlManager()->SetModified(true);
        });
    }

    // Sets up a new document in a fixed order: first the entity, then the lines that post into its
    // service, then the grid and the base form, which get to see a finished document.
    void NewEntity() override
    {
        // Runs on across windows, so documents of one run get different numbers: SF-1, SF-2 and so
        // on.
        static int numara = 0;
        Service.New(FisTipi(), false);
        Service.Entity()->SetNo(QStringLiteral("SF-%1").arg(++numara));
        // Opening gives the model its columns, so captions, the required mark and visibility are
        // set after it.
        Lines->Open(std::make_unique<TSatirRowSource>(Service, FisTipi()));
        Lines->Column(0).Caption = QStringLiteral("Ürün");
        Lines->Column(1).Caption = QStringLiteral("Miktar");
        Lines->Column(1).Required = true;
        Lines->Column(4).Visible = false;
        MasterGrid()->SetDataSource(Lines);
        SetStokFisService(&Service);
        // Comes last, so that nothing done while opening counts as a change by the user.
        InputControlManager()->SetModified(false);
    }
    // The id is ignored: OpenNew passes 0, and no test reads a stored document back into a window.
    void LoadEntity(int) override { NewEntity(); }
    // The count rises after the base has returned normally, so notificationGuard can read a
    // refusal from a count that stays the same.
    void btnItsOnayClick() override
    {
        TFRepoStokHareket::btnItsOnayClick();
        ++Bildirimler;
    }

    TStokFisGenelService Service;
    TGridModel *Lines;
    int Bildirimler = 0;

protected:
    void SaveEntity() override
    {
        // Saving comes first, because a new document has its id only afterwards and FinishSave is
        // given that id. If it throws, the document stays marked as changed.
        Service.Save();
        InputControlManager()->SetModified(false);
        FinishSave(Service.Entity()->Id());
    }
};

} // namespace

// The tests share one database, one object manager and two products. Documents, lines and serials
// are removed after each test, so counts over whole tables start from 0.
class tst_RepoStokHareket : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    // Both products are made once and outlive the tests, since cleanup empties only the document
    // and serial tables. A is ASPİRİN with barcode 8690000000011, B is PAROL with 8690000000028.
    int stokA = 0;
    int stokB = 0;
    // An error a window shows in its own message dialog is noted and the
    // dialog closed, so that a failing step cannot hang the run.

    TFSampleStokFis *OpenNew(TStokFisTipi aFisTipi = sftHizliStokGirisi)
    {
        // Execute does not hand the window back, so it is looked up by its type afterwards. A
        // window of the same type left open could be mistaken for the new one, which is why
        // serialBarByDirection closes its first document.
        TFRepoHareket::Execute<TFSampleStokFis>(nullptr, 0, false, false, {QStringLiteral("FisTipi"), int(aFisTipi)},
                                                fskNormal);
        TFSampleStokFis *document = acikPencere<TFSampleStokFis>();
        if (!document || !showActive(document))
            return nullptr;
        // A new document starts with a line being inserted; with the focus in the grid, TypeLine
        // can type into it at once. On failure the caller gets null and must check for it.
        document->MasterGrid()->setFocus();
        return document;
    }

    // Types product and quantity into the line being inserted and posts it with Down.
    void TypeLine(TNorvik_cxGrid *aGrid, int aStokId, const QString &aMiktar)
    {
        // Expects the editor of a line being inserted: the first one of a new document, or one
        // started with Insert. A failed check leaves only this helper, so a caller that needs to
        // know asks currentTestFailed, as SavedWithSerials does.
        QVERIFY(lineEditor(aGrid));
        QTest::keyClicks(lineEditor(aGrid), QString::number(aStokId));
        // Moves on to the quantity within the same row; the column check makes sure the next keys
        // do not land in the product id.
        QTest::keyClick(aGrid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(aGrid->currentIndex().column(), 1);
        QTest::keyClicks(lineEditor(aGrid), aMiktar);
        QTest::keyClick(aGrid->ActiveEditor(), Qt::Key_Down);
        // A refused line would stay in edit or insert, so browse shows that Post went through.
        QCOMPARE(aGrid->DataSource()->State(), TDataSetState::dsBrowse);
        // An editor may be open again after posting. Escape closes it, so that later keys do not
        // change the line just entered.
        if (aGrid->ActiveEditor())
            QTest::keyClick(aGrid->ActiveEditor(), Qt::Key_Escape);
    }

    // A serial of the focused line through the serial bar: the serial and lot
    // typed, the expiry given, saved with the bar's "Kaydet".
    void TypeSerial(TFSampleStokFis *aDocument, const QString &aSeriNo, const QString &aPartiNo)
    {
        TNorvik_cxGrid *grid = aDocument->SeriGrid();
        // The serial goes to the focused line, which must be posted already, and is taken as a
        // typed row on incoming documents only.
        aDocument->Button(QStringLiteral("btnSeriNew"))->trigger();
        QCOMPARE(aDocument->SeriHareketleri()->State(), TDataSetState::dsInsert);
        // The editor may open a little after the button's action, so it is waited for before keys
        // are sent.
        QTRY_VERIFY(lineEditor(grid));
        // The barcode column comes first: left empty, the line's is taken.
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClicks(lineEditor(grid), aSeriNo);
        QTest::keyClick(grid->ActiveEditor(), Qt::Key_Right, Qt::ControlModifier);
        QTest::keyClicks(lineEditor(grid), aPartiNo);
        // Set in the model and not typed, so the test does not depend on the date format of the
        // editor. The column is found by field name, not by position.
        aDocument->SeriHareketleri()->SetValue(aDocument->SeriHareketleri()->FindColumn(QStringLiteral("MiadTarihi")),
                                               kMiad);
        aDocument->Button(QStringLiteral("btnSeriSave"))->trigger();
        QCOMPARE(aDocument->SeriHareketleri()->State(), TDataSetState::dsBrowse);
    }

    // Gives the serials in the order the model holds at that moment, sorting included. A test that
    // does not mean to check the order sorts the list first.
    QStringList SeriNolari(TFSampleStokFis *aDocument)
    {
        QStringList list;
        const TGridModel *m = aDocument->SeriHareketleri();
        for (int r = 0; r < m->rowCount(); ++r)
            list << m->FieldValue(r, QStringLiteral("SeriNo")).toString();
        return list;
    }

    // Focuses line aRow of the line grid (as a click on it would).
    void FocusLine(TFSampleStokFis *aDocument, int aRow)
    {
        // A change of the current row is what makes the serial grid follow. Focusing the row that
        // is current already changes nothing, so a reread needs a detour over another line.
        aDocument->MasterGrid()->setFocus();
        aDocument->MasterGrid()->setCurrentIndex(aDocument->Lines->index(aRow, 1));
    }

    // A saved quick entry of two lines: A with serials A1 and A2, B with B1.
    TFSampleStokFis *SavedWithSerials()
    {
        TFSampleStokFis *document = OpenNew();
        if (!document)
            return nullptr;
        TNorvik_cxGrid *grid = document->MasterGrid();
        // The quantity of 2 leaves room for the two serials that follow; it may not be less than
        // their number.
        TypeLine(grid, stokA, QStringLiteral("2"));
        TypeSerial(document, QStringLiteral("A1"), QStringLiteral("PA"));
        TypeSerial(document, QStringLiteral("A2"), QStringLiteral("PA"));
        // TypeSerial leaves the focus in the serial grid, so it goes back first; otherwise Insert
        // would not reach the line grid.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        TypeLine(grid, stokB, QStringLiteral("1"));
        TypeSerial(document, QStringLiteral("B1"), QStringLiteral("PB"));
        document->Button(QStringLiteral("btnSave"))->trigger();
        // The helpers' checks return only from the helpers, so a failure in them is asked for
        // here. Without that a half-typed document could be handed on as a saved one.
        if (document->Service.Entity()->Id() <= 0 || QTest::currentTestFailed())
            return nullptr;
        return document;
    }

    // Reads the flag from the database and not from the grid, T or F, so the tests see what was
    // stored. It expects a serial number to be used once per test.
    QString Its(const QString &aSeriNo)
    {
        return d.Value(QStringLiteral("SELECT h.ITSBILDIRIM FROM SERI_MIAD_HAREKET h JOIN SERI_MIAD s "
                                      "ON s.ID = h.SERI_MIAD_ID WHERE s.SERI_NO = $1"),
                       {aSeriNo})
            .toString();
    }

    // Notes the text of the error aText in aDialogs when it shows, and closes it.
    static void noteError(kalmora::test::TDialogAnswers &aAnswers, const QString &aText, QStringList &aDialogs)
    {
        // Must be called before the action that raises the error. aDialogs is held by reference
        // until the dialog shows, so callers declare the list before the answers object.
        aAnswers.expect(QStringLiteral("Hata"), aText, [&aDialogs](QWidget *dialog) {
            aDialogs << kalmora::test::dialogText(dialog);
            dialog->close();
        });
    }

private slots:
    void initTestCase()
    {
        shared.Open();
        TAppManager::GetInstance();
        // Uses a connection of its own to the shared database, which therefore has to be open
        // already.
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        gManager = d.manager.get();
        const int grup = d.Grup(QStringLiteral("Genel"), 10, 1, 25);
        stokA = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("ASPİRİN"), grup);
        stokB = d.Urun(QStringLiteral("8690000000028"), QStringLiteral("PAROL"), grup);
    }
    void cleanupTestCase()
    {
        // Undone in the reverse order of the setup: the pointer first, then the fixture that owns
        // the manager, then the database below both.
        gManager = nullptr;
        d.Close();
        shared.Close();
    }
    void cleanup()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<TFRepoHareket *>(w)) {
                // A test that failed halfway leaves a changed document; clearing the flag lets it
                // close without being held up over unsaved changes.
                form->InputControlManager()->SetModified(false);
                form->close();
            }
        // Lets waiting events run, deferred deletes of the closed windows among them, before the
        // manager their services use is emptied.
        QTest::qWait(0);
        // Drops the loaded objects, so the next test does not meet entities whose rows are deleted
        // below.
        d.manager->Clear();
        // Rows that refer to others go first: the serial movements before the serials, the lines
        // before their documents.
        for (const char *t : {"SERI_MIAD_HAREKET", "SERI_MIAD", "STOK_HAREKET", "STOK_FIS"})
            d.Exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // Lines typed in; the serial grid follows the focused line; the serials
    // are stored with the document.
    void serialsOfTheFocusedLine()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *document = OpenNew();
        QVERIFY(document);
        TNorvik_cxGrid *grid = document->MasterGrid();
        TypeLine(grid, stokA, QStringLiteral("2"));
        QCOMPARE(document->Lines->FieldValue(0, QStringLiteral("UrunAdi")).toString(), QStringLiteral("ASPİRİN"));
        QCOMPARE(document->SeriHareketleri()->rowCount(), 0);
        TypeSerial(document, QStringLiteral("S1"), QStringLiteral("P1"));
        TypeSerial(document, QStringLiteral("S2"), QStringLiteral("P1"));
        QCOMPARE(SeriNolari(document), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
        // The line's barcode stands for an empty one.
        QCOMPARE(document->SeriHareketleri()->FieldValue(0, QStringLiteral("Barkod")).toString(),
                 QStringLiteral("8690000000011"));

        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        TypeLine(grid, stokB, QStringLiteral("1"));
        QCOMPARE(document->Lines->rowCount(), 2);
        // The new line has the focus and no serials, so the serial grid must be empty although the
        // document already holds S1 and S2.
        QCOMPARE(SeriNolari(document), QStringList());
        FocusLine(document, 0);
        QCOMPARE(SeriNolari(document), (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
        FocusLine(document, 1);
        QCOMPARE(SeriNolari(document), QStringList());

        document->Button(QStringLiteral("btnSave"))->trigger();
        // Joined into one text, so that a failure prints the unexpected message itself and not
        // just a count.
        QCOMPARE(messages.Record->Texts(QStringLiteral("message")).join(u'\n'), QString());
        QVERIFY(document->Service.Entity()->Id() > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET")).toInt(), 2);
        // Also proves that the serials were stored under the right product and with the lot that
        // was typed.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(SERI_NO, ',' ORDER BY SERI_NO) FROM SERI_MIAD "
                                        "WHERE STOK_ID = $1 AND PARTI_NO = 'P1'"),
                         {stokA})
                     .toString(),
                 QStringLiteral("S1,S2"));

        // Deleting a serial row asks first (No is the default).
        FocusLine(document, 0);
        document->SeriGrid()->setFocus();
        // Row 1 is S2. It has to survive the No below and go with the Yes, which leaves S1.
        document->SeriGrid()->setCurrentIndex(document->SeriHareketleri()->index(1, 4));
        messages.Record->Answers = {mrNo};
        document->Button(QStringLiteral("btnSeriDelete"))->trigger();
        QCOMPARE(document->SeriHareketleri()->rowCount(), 2);
        messages.Record->Answers = {mrYes};
        document->Button(QStringLiteral("btnSeriDelete"))->trigger();
        QCOMPARE(messages.Record->Texts(QStringLiteral("question")).last(),
                 QStringLiteral("Onay|Silmek İstediğinize Emin misiniz?"));
        QCOMPARE(SeriNolari(document), QStringList{QStringLiteral("S1")});
    }

    // After a header click has put the serial rows in another order, the
    // row deleted is the one the user focused, in the grid and in the line.
    void serialDeletedAfterSorting()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *document = OpenNew();
        QVERIFY(document);
        TNorvik_cxGrid *grid = document->MasterGrid();
        TypeLine(grid, stokA, QStringLiteral("3"));
        for (const char *seri : {"S1", "S2", "S3"})
            TypeSerial(document, QString::fromLatin1(seri), QStringLiteral("P7"));
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert);
        // The second line gives the focus somewhere to go, so that line A can be read afresh at
        // the end.
        TypeLine(grid, stokB, QStringLiteral("1"));
        FocusLine(document, 0);
        QCOMPARE(SeriNolari(document), (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S3")}));

        TNorvik_cxGrid *seriGrid = document->SeriGrid();
        QHeaderView *header = seriGrid->horizontalHeader();
        const int column = document->SeriHareketleri()->FindColumn(QStringLiteral("SeriNo"));
        // The middle of the caption in viewport coordinates: start of the section plus half its
        // width, and half the height of the header. That stays clear of the edges, where a press
        // would resize the column.
        const QPoint caption(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                             header->height() / 2);
        const QStringList azalan{QStringLiteral("S3"), QStringLiteral("S2"), QStringLiteral("S1")};
        // Rising order looks the same as the order of entry, so one click may not be enough. A
        // second one turns it round, and the loop stops as soon as the order is falling.
        for (int click = 0; click < 2 && SeriNolari(document) != azalan; ++click)
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, caption);
        QCOMPARE(SeriNolari(document), azalan);

        seriGrid->setFocus();
        // Row 2 on screen is now S1, while the third serial entered is S3. A deletion that used
        // the screen row as a position in the line would remove S3.
        seriGrid->setCurrentIndex(document->SeriHareketleri()->index(2, column));
        messages.Record->Answers = {mrYes};
        document->Button(QStringLiteral("btnSeriDelete"))->trigger();
        QCOMPARE(SeriNolari(document), (QStringList{QStringLiteral("S3"), QStringLiteral("S2")}));
        // Read again from the document: S1 is the one gone.
        FocusLine(document, 1);
        // Leaving line A and coming back fills the grid from the document again, so the check
        // covers the line's serials and not just the rows on screen.
        FocusLine(document, 0);
        QStringList kalan = SeriNolari(document);
        // The order after rereading is not the point here, so it is evened out before comparing.
        kalan.sort();
        QCOMPARE(kalan, (QStringList{QStringLiteral("S2"), QStringLiteral("S3")}));
    }

    // The quantity of a line may not fall below its serial count: the line
    // keeps its quantity and the user is told why.
    void quantityBelowSerialCountRefused()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *document = OpenNew();
        QVERIFY(document);
        TNorvik_cxGrid *grid = document->MasterGrid();
        TypeLine(grid, stokA, QStringLiteral("2"));
        TypeSerial(document, QStringLiteral("S1"), QStringLiteral("P1"));
        TypeSerial(document, QStringLiteral("S2"), QStringLiteral("P1"));

        FocusLine(document, 0);
        // The typed 1 stays in the open editor; it is saving that has to post the row, and the
        // refusal comes from there.
        QVERIFY(grid->OpenEditor());
        lineEditor(grid)->selectAll();
        QTest::keyClicks(lineEditor(grid), QStringLiteral("1"));
        QStringList dialogs;
        kalmora::test::TDialogAnswers answers;
        noteError(answers, QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!"), dialogs);
        document->Button(QStringLiteral("btnSave"))->trigger();
        // Waits, because the error dialog may be shown and closed only when events run after the
        // click.
        QTRY_COMPARE(dialogs, QStringList{QStringLiteral(
                                  "Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin")});
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET")).toInt(), 0);
        // The check in Post comes before the service is called, so the line in the document still
        // holds 2 and not the typed 1.
        QCOMPARE(document->Service.GetStokHareketleri().front()->Miktar, 2.0);
    }

    void serialCount_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("seri");
        QTest::addColumn<bool>("passes");
        // Equal counts are allowed; the limit lies below the number of serials, not at it.
        QTest::newRow("3 of 3") << 3.0 << 3.0 << true;
        QTest::newRow("more than the serials") << 5.0 << 3.0 << true;
        QTest::newRow("2 of 3") << 2.0 << 3.0 << false;
        // NaN < 0 is false, so a plain "less than" would let this value pass. The check has to
        // refuse it even with no serials at all.
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0.0 << false;
    }
    void serialCount()
    {
        QFETCH(double, miktar);
        QFETCH(double, seri);
        QFETCH(bool, passes);
        try {
            QVERIFY(TFRepoStokHareket::StokSeriMiktarKontrol(miktar, seri));
            // Reached only when nothing was thrown, so a case that should be refused fails here.
            QVERIFY(passes);
        } catch (const Exception &e) {
            QVERIFY(!passes);
            QCOMPARE(e.Message(), QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\n"
                                                 "Seriyi Çıkartmak İçin Üzerine Gelip Silin"));
        }
    }

    void stockLevelMessage_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<double>("mevcut");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<QString>("text");
        // A normal level gives no message, though it has a stock and a limit like the others.
        QTest::newRow("none") << int(ssutHepsi) << 5.0 << 1.0 << QString();
        // Amounts are cut to whole numbers, not rounded: 12.7 shows as 12 where rounding would
        // give 13. In the same way the minimum case shows 1.9 as 1 and 3.2 as 3.
        QTest::newRow("above the maximum") << int(ssutMaksimumAsildi) << 12.7 << 10.0
                                           << QStringLiteral("[ASPİRİN] adlı ürünün mevcudu [12], belirlenen maksimum "
                                                             "değerinin [10] üstüne çıktı!");
        QTest::newRow("below the minimum") << int(ssutMinimumAltinaDustu) << 1.9 << 3.2
                                           << QStringLiteral("[ASPİRİN] adlı ürünün mevcudu [1], belirlenen minimum "
                                                             "değerinin [3] altına düştü!");
        // The limit of 4 does not appear in this text; the stock alone is named.
        QTest::newRow("none left") << int(ssutStoktaKalmadi) << 0.0 << 4.0
                                   << QStringLiteral("[ASPİRİN] adlı ürün, stoğunuzda kalmadı [0]!");
    }
    void stockLevelMessage()
    {
        QFETCH(int, tip);
        QFETCH(double, mevcut);
        QFETCH(double, miktar);
        QFETCH(QString, text);
        TRecordedInteraction messages;
        TStok stok;
        stok.SetUrunAdi(QStringLiteral("ASPİRİN"));
        // Starts as false, so finding true afterwards shows that the check sets it itself. The
        // levels tested here warn at most and do not stop the entry.
        bool devam = false;
        TFRepoStokHareket::StokSeviyeKontrol(&stok, TStokSeviyeUyariTipi(tip), mevcut, miktar, devam);
        QVERIFY(devam);
        QCOMPARE(messages.Record->Texts(QStringLiteral("message")),
                 text.isEmpty() ? QStringList() : QStringList{QStringLiteral("Uyarı|") + text});
    }

    // A line that empties the stock is warned of and still entered.
    void stockLevelWarningWhileTyping()
    {
        TRecordedInteraction messages;
        // Brings 3 of B into stock before the document opens, so a wastage of 3 leaves exactly 0
        // and the "none left" text applies.
        d.Hareket(d.Fis(sftHizliStokGirisi, at(2026, 1, 2)), stokB, sftHizliStokGirisi, 1, 3, at(2026, 1, 2));
        TFSampleStokFis *document = OpenNew(sftZayiat);
        QVERIFY(document);
        TypeLine(document->MasterGrid(), stokB, QStringLiteral("3"));
        QCOMPARE(messages.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|[PAROL] adlı ürün, stoğunuzda kalmadı [0]!")});
        // The line is in the document in spite of the message.
        QCOMPARE(document->Service.GetStokHareketleri().size(), std::size_t(1));
    }

    // The status commands ask first, change the flag of their scope through
    // the service and store it; a row already in the state asks nothing.
    void itsStatusCommands()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *document = SavedWithSerials();
        QVERIFY(document);
        FocusLine(document, 0);
        QCOMPARE(SeriNolari(document), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
        TNorvik_cxGrid *seri = document->SeriGrid();
        seri->setFocus();
        seri->setCurrentIndex(document->SeriHareketleri()->index(0, 4));
        // Forgets what was recorded while the document was built, so that the counts below concern
        // the status commands alone.
        messages.Record->Entries.clear();

        // HAYIR on a row that is not notified: nothing, no question.
        document->Button(QStringLiteral("btnItsHayir"))->trigger();
        QCOMPARE(messages.Record->Entries.size(), 0);

        // EVET on the row, No: nothing changes.
        messages.Record->Answers = {mrNo};
        document->Button(QStringLiteral("btnItsEvet"))->trigger();
        QCOMPARE(messages.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Üzerinde bulunduğunuz karekod bilgisinin ITS durumu sadece Eczane "
                                            "programında EVET yapılacaktır!\r\n\r\nDevam etmek istiyor musunuz?")});
        QCOMPARE(Its(QStringLiteral("A1")), QStringLiteral("F"));

        // EVET on the row, Yes: that row only.
        messages.Record->Answers = {mrYes};
        document->Button(QStringLiteral("btnItsEvet"))->trigger();
        QVERIFY(document->ITSDurum());
        // The table shows that the flag was stored for A1 and not for its neighbour; the grid
        // value below shows that the open window follows without being reloaded.
        QCOMPARE(Its(QStringLiteral("A1")), QStringLiteral("T"));
        QCOMPARE(Its(QStringLiteral("A2")), QStringLiteral("F"));
        QCOMPARE(document->SeriHareketleri()->FieldValue(0, QStringLiteral("ItsBildirim")).toBool(), true);

        // The notified row is drawn bold, the other light blue.
        const QModelIndex notified = document->SeriHareketleri()->index(0, 4);
        const QModelIndex plain = document->SeriHareketleri()->index(1, 4);
        QVERIFY(notified.data(Qt::FontRole).value<QFont>().bold());
        // An invalid value means that the row asks for no font of its own and is drawn in the
        // grid's.
        QVERIFY(!plain.data(Qt::FontRole).isValid());
        QColor background, text;
        QVERIFY(seri->CellColors(plain, background, text));
        QCOMPARE(background, QColor(143, 215, 255));

        // EVET for the whole line: both of A, not B.
        messages.Record->Answers = {mrYes};
        // The cursor goes to A2, which is still F, because A1 is notified already and a command
        // for the state a row already has would ask nothing.
        seri->setCurrentIndex(plain);
        document->Button(QStringLiteral("btnItsEvetTum"))->trigger();
        QCOMPARE(Its(QStringLiteral("A2")), QStringLiteral("T"));
        QCOMPARE(Its(QStringLiteral("B1")), QStringLiteral("F"));

        // The document-wide HAYIR asks even on a row in that state already.
        messages.Record->Entries.clear();
        messages.Record->Answers = {mrYes};
        // Puts the cursor on B1, which is F already. The command must still ask, as its scope
        // includes A1 and A2, which are T at this point.
        FocusLine(document, 1);
        seri->setFocus();
        seri->setCurrentIndex(document->SeriHareketleri()->index(0, 4));
        document->Button(QStringLiteral("btnItsHayirFisTum"))->trigger();
        QCOMPARE(messages.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Bütün karekod bilgilerinin ITS durumu sadece Eczane programında "
                                            "HAYIR yapılacaktır!\r\n\r\nDevam etmek istiyor musunuz?")});
        for (const char *no : {"A1", "A2", "B1"})
            QCOMPARE(Its(QString::fromLatin1(no)), QStringLiteral("F"));
    }

    // "Onay" is refused while the document holds unsaved changes.
    void notificationGuard()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *document = SavedWithSerials();
        QVERIFY(document);
        messages.Record->Entries.clear();
        // Straight after saving nothing is changed, so the first press passes without a message
        // and gives the count that the two refusals below must leave at 1.
        document->Button(QStringLiteral("btnItsOnay"))->trigger();
        QCOMPARE(document->Bildirimler, 1);
        QCOMPARE(messages.Record->Entries.size(), 0);

        document->InputControlManager()->SetModified(true);
        document->Button(QStringLiteral("btnItsOnay"))->trigger();
        QCOMPARE(document->Bildirimler, 1);
        QCOMPARE(messages.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("|Fiş üzerinde değişiklik yapılmış. Önce fişi kaydediniz.")});

        // A serial row being typed counts as a change too.
        document->InputControlManager()->SetModified(false);
        FocusLine(document, 0);
        document->Button(QStringLiteral("btnSeriNew"))->trigger();
        document->Button(QStringLiteral("btnItsOnay"))->trigger();
        QCOMPARE(document->Bildirimler, 1);
    }

    void karekodCopy()
    {
        TFSampleStokFis *document = SavedWithSerials();
        QVERIFY(document);
        // Built with the program's own helper, using "-" after the serial as the separator.
        const QString karekodA1 =
            Tools::KarekodOlustur(QStringLiteral("8690000000011"), QStringLiteral("A1"), QStringLiteral("PA"),
                                  Tools::DateToStrKarekodFormat(kMiad.date()), QStringLiteral("-"));
        const QString karekodA2 =
            Tools::KarekodOlustur(QStringLiteral("8690000000011"), QStringLiteral("A2"), QStringLiteral("PA"),
                                  Tools::DateToStrKarekodFormat(kMiad.date()), QStringLiteral("-"));
        // Compares the helper with a text written out by hand, so a fault in it cannot hide in
        // both sides of the later checks: 01 with 0 and the barcode, 21 with A1 and "-", 17 with
        // 300630, 10 with PA.
        QCOMPARE(karekodA1, QStringLiteral("0108690000000011") + QStringLiteral("21A1-17300630") +
                                QStringLiteral("10PA"));
        FocusLine(document, 0);
        document->SeriGrid()->setFocus();
        document->SeriGrid()->setCurrentIndex(document->SeriHareketleri()->index(1, 4));
        // Copies the row under the cursor, here row 1, which is A2.
        document->Button(QStringLiteral("btnKarekodKopyala"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), karekodA2);
        document->Button(QStringLiteral("btnKarekodlariKopyala"))->trigger();
        // One serial per line in the order of the grid, with a line break between them and none at
        // the end.
        QCOMPARE(QGuiApplication::clipboard()->text(), karekodA1 + QStringLiteral("\r\n") + karekodA2);

        // An empty serial grid leaves the clipboard as it was.
        QGuiApplication::clipboard()->setText(QStringLiteral("önceki"));
        FocusLine(document, 0);
        document->Button(QStringLiteral("btnSave"))->trigger();
        document->MasterGrid()->setFocus();
        // Starts a line that has no serials yet, which empties the serial grid.
        QTest::keyClick(document->MasterGrid(), Qt::Key_Insert);
        QCOMPARE(document->SeriHareketleri()->rowCount(), 0);
        document->SeriGrid()->setFocus();
        document->Button(QStringLiteral("btnKarekodlariKopyala"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önceki"));
    }

    // The product items follow the focused line; an item whose window is
    // not there yet says so.
    void productPopup()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *document = OpenNew();
        QVERIFY(document);
        // The new document's first line has no product yet.
        QCOMPARE(document->Lines->rowCount(), 1);
        // These four items work on a product, so they are to be disabled as long as the line has
        // none.
        const QStringList items = {QStringLiteral("btnStokKart"), QStringLiteral("btnStokSeriBilgileri"),
                                   QStringLiteral("btnVdUrunBilgisi"), QStringLiteral("btnStokBarkodCopy")};
        document->popOzelPopup();
        for (const QString &item : items)
            QVERIFY2(!document->Button(item)->isEnabled(), qPrintable(item));

        TypeLine(document->MasterGrid(), stokA, QStringLiteral("1"));
        // Raises the signal a menu sends before it opens, so the items are brought up to date
        // without a menu being shown.
        emit document->popMain()->aboutToShow();
        for (const QString &item : items)
            QVERIFY2(document->Button(item)->isEnabled(), qPrintable(item));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(stokA));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokBarkod")), QStringLiteral("8690000000011"));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokAdi")), QStringLiteral("ASPİRİN"));
        // The main window's record actions ask the window itself.
        GlobalContextList().SetValue(QStringLiteral("ActiveStokID"), QStringLiteral("-1"));
        // Called by name, so the check also fails if the method can no longer be invoked that way.
        // The direct call has finished before the next line reads the value.
        QVERIFY(QMetaObject::invokeMethod(document, "PublishContext", Qt::DirectConnection));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(stokA));
        QVERIFY(document->popOzel()->actions().contains(document->Button(QStringLiteral("btnStokMuadil"))));

        document->Button(QStringLiteral("btnStokBarkodCopy"))->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8690000000011"));
        // A condition of the check below: once a window is registered under this name, the message
        // no longer appears and another item has to be used here.
        QVERIFY(!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFStokSeriBilgileri")));
        document->Button(QStringLiteral("btnStokSeriBilgileri"))->trigger();
        QCOMPARE(messages.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|") +
                             TWindowRegistry::NotRegisteredMessage(QStringLiteral("TFStokSeriBilgileri"))});
    }

    // "Yeni" of the serial bar types a row on an incoming document only;
    // "Geçici Seri Girişi" is shown on outgoing ones only; a kind without a
    // direction is refused.
    void serialBarByDirection()
    {
        TRecordedInteraction messages;
        TFSampleStokFis *in = OpenNew(sftHizliStokGirisi);
        QVERIFY(in);
        QVERIFY(!in->Button(QStringLiteral("btnSeriGecici"))->isVisible());
        // Closed before the next document opens, so that OpenNew cannot find this window again.
        // The flag is cleared first so that it closes without a question.
        in->InputControlManager()->SetModified(false);
        in->close();

        TFSampleStokFis *out = OpenNew(sftZayiat);
        QVERIFY(out);
        QVERIFY(out->Button(QStringLiteral("btnSeriGecici"))->isVisible());
        TypeLine(out->MasterGrid(), stokA, QStringLiteral("1"));
        out->Button(QStringLiteral("btnSeriNew"))->trigger();
        // On an outgoing document the button adds no row and only moves the focus to the serial
        // grid.
        QCOMPARE(out->SeriHareketleri()->rowCount(), 0);
        QVERIFY(out->SeriGrid()->hasFocus());

        // A status command with no serial row under the cursor asks nothing.
        messages.Record->Entries.clear();
        out->Button(QStringLiteral("btnItsEvet"))->trigger();
        out->Button(QStringLiteral("btnItsHayirTum"))->trigger();
        QCOMPARE(messages.Record->Entries.size(), 0);

        // A kind that is neither incoming nor outgoing, set on the open window, so the direction
        // has to be worked out at the click and fails there.
        out->SetFisTipi(sftHepsi);
        QStringList dialogs;
        kalmora::test::TDialogAnswers answers;
        noteError(answers, QStringLiteral("Hareket Tipi Tanımlanmamış!"), dialogs);
        out->Button(QStringLiteral("btnSeriNew"))->trigger();
        QCOMPARE(out->SeriHareketleri()->rowCount(), 0);
        // The caption of the kind stands in brackets after the text, so the user can tell which
        // kind was refused.
        QTRY_COMPARE(dialogs, QStringList{QStringLiteral("Hareket Tipi Tanımlanmamış! [") + EnumCaption(sftHepsi) +
                                          QStringLiteral("]")});
    }

    // The tool bars as the windows expect them.
    void layout()
    {
        TFSampleStokFis *document = OpenNew();
        QVERIFY(document);
        const QList<QAction *> bar = document->BarManager()->actions();
        // Positions are counted from this button, so actions added before it do not break the
        // test. The place directly after it is left unchecked; the two notification buttons come
        // second and third.
        const qsizetype kaldir = bar.indexOf(document->Button(QStringLiteral("btnSelectNone")));
        QCOMPARE(bar.indexOf(document->Button(QStringLiteral("btnItsOnay"))), kaldir + 2);
        QCOMPARE(bar.indexOf(document->Button(QStringLiteral("btnItsIptal"))), kaldir + 3);
        QVERIFY(document->findChild<QSplitter *>(QStringLiteral("splMain")));
        QVERIFY(document->findChild<QWidget *>(QStringLiteral("pnlSeri"))->isAncestorOf(document->SeriGrid()));
        QVERIFY(document->MasterGrid()->HasDeleteColumn());
        QVERIFY(document->SeriGrid()->HasDeleteColumn());
        // The total of 11 covers all entries, and actions() counts separators too, so adding or
        // removing either one changes it.
        QCOMPARE(document->popSeri()->actions().size(), 2 + 3 + 6);
        // The command for the whole document carries the number 2 as its data.
        QCOMPARE(document->Button(QStringLiteral("btnItsEvetFisTum"))->data().toInt(), 2);
        QCOMPARE(TFRepoStokHareket::StyleActive(), QColor(Qt::red));
    }
};

// The generated code of the two Q_OBJECT classes above is included after this line, as both are
// declared in a source file.
QTEST_MAIN(tst_RepoStokHareket)
#include "tst_repostokhareket.moc"
