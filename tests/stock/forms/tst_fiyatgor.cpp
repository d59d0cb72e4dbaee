// The price check on a real database, driven by scanner keys and the
// keyboard: a barcode scanned again adds to its line, a pack whose serial is
// in stock is a line of its own, the discounted price is refused at 0 or
// below and above the price, keypad plus and minus, clearing and deleting,
// the focused product's stock, shelf and price date, the hand-over of the
// basket to the retail sale window and the user asked for it.

#include "tests/ui/GridTestSupport.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/BStringList.h"
#include "data/EczaneParametreleri.h"
#include "data/KullaniciService.h"
#include "stock/forms/FFiyatGor.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"
#include "db/SeriBilgileriRaporu.h"
#include "ui/FRepoHareket.h"
#include "ui/FRepoSecim.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// In a pack code this separator closes the serial number, whose length varies, so the digits after
// it are not read as more of the serial.
const QString GS(QChar(0x1D));
const QString kAspirin = QStringLiteral("8690000000011");
// "010" inside a plain barcode is not the start of a pack code.
const QString kParol = QStringLiteral("8690000010028");
// A product with a card but no price row. Scanning it must still give a line, at price 0.
const QString kFiyatsiz = QStringLiteral("8690000000035");

// The grid's columns in the order the model holds them. The tests address cells by these numbers,
// so a column added or moved in the window's model must be added or moved here too.
enum { cSira, cBarkod, cUrunAdi, cMiktar, cFiyat, cIndirimli, cTutar };

// A medicine pack's data-matrix code.
QString paket(const QString &aBarkod, const QString &aSeri)
{
    // The 13 digit barcode gets a leading 0 to fill the 14 digits that follow "01", which gives
    // the "010" at the start. For kAspirin and S1 the text begins 0108690000000011 and goes on
    // with 21S1, the separator, the expiry and the lot. The expiry is the same 30 June 2030 that
    // the serials in initTestCase are given.
    return QStringLiteral("010") + aBarkod + QStringLiteral("21") + aSeri + GS +
           QStringLiteral("17300630") + QStringLiteral("10LOT1");
}

// The retail sale window of a later library, stood in for: notes what it was opened with.
struct TAktarim {
    // Counts the openings, so a test can tell one hand-over from none or two.
    int Acilma = 0;
    QString BarkodList;
    // Starts at -1 because 0 is a real result here: it is what the price check hands over when no
    // user was asked for.
    int KullaniciId = -1;
};
// Global because the sale window is created by the registry and closes by itself, so a test has no
// object of its own to ask. init() resets it before each test and each data row.
TAktarim gAktarim;

// Nothing in this class writes the two members. They are filled through the declared properties,
// so the property names must stay those the price check sets. By the time NewEntity runs the
// values must be in place, since that is where they are copied out.
class TFTestPerakendeSatis : public TFRepoHareket {
    Q_OBJECT
    Q_PROPERTY(QString BarkodList MEMBER FBarkodList)
    Q_PROPERTY(int KullaniciId MEMBER FKullaniciId)
public:
    explicit TFTestPerakendeSatis(QWidget *aOwner) : TFRepoHareket(aOwner) {}
    void NewEntity() override
    {
        ++gAktarim.Acilma;
        gAktarim.BarkodList = FBarkodList;
        gAktarim.KullaniciId = FKullaniciId;
        // Closing is left to the event loop so that NewEntity returns to its caller before the
        // window gets its result.
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }
    // The overrides for loading and saving do nothing, so opening this window neither reads nor
    // writes a sale in the database.
    void LoadEntity(int) override {}
    void SaveEntity() override {}

private:
    QString FBarkodList;
    int FKullaniciId = -1;
};

// The product list of the selection library, stood in for: picks one product.
int gSecilen = 0;
// Shows as a selection window and answers itself: once shown it reports gSecilen as the chosen id.
// A test must set gSecilen before it presses the key that opens the list, because the key press
// returns after the answer has been given.
class TFTestStokSec : public TFRepoSecim {
    Q_OBJECT
public:
    explicit TFTestStokSec(QWidget *aOwner) : TFRepoSecim(aOwner) {}
    // Left empty so that no product query runs. The id comes from gSecilen and not from a loaded
    // row.
    void LoadBrowseList(bool) override {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoSecim::showEvent(aEvent);
        // Runs after the show event has been handled. The selection and its result are filled in
        // before the modal result, because setting that ends the window and lets the caller read
        // the selection.
        QTimer::singleShot(0, this, [this] {
            SelectionResult()->SelectedItems() << gSecilen;
            SelectionResult()->SetResult(FormResultCode::Ok);
            SetModalResult(FormResultCode::Ok);
        });
    }
};

// The report preview of the report library, stood in for: notes what it was given.
struct TOnizleme {
    QString Bolum, Tasarim;
    bool TasarimSor = false;
    // A copy of the data sets, not a pointer, so a test can still read them when the print call
    // has returned.
    QList<TRaporVeriSeti> VeriSetleri;
};
TOnizleme gOnizleme;

// Takes the preview's four parameters by property name and copies them to gOnizleme when shown.
// The data sets arrive as the address of a list held in an integer property, so the caller must
// keep that list alive until the window is shown, and the property must be set by then.
class TFTestRaporOnizleme : public TFRepoForm {
    Q_OBJECT
    Q_PROPERTY(QString RaporBolumAdi MEMBER FBolum)
    Q_PROPERTY(QString RaporTasarimAdi MEMBER FTasarim)
    Q_PROPERTY(bool AskForTasarimAdi MEMBER FSor)
    Q_PROPERTY(quintptr DatasetsPointer MEMBER FVeri)
public:
    explicit TFTestRaporOnizleme(QWidget *aOwner) : TFRepoForm(aOwner) {}

protected:
    void showEvent(QShowEvent *aEvent) override
    {
        TFRepoForm::showEvent(aEvent);
        // The cast turns the integer back into the list's address, and the dereference copies the
        // list. The type named here must be exactly the one whose address the price check passes,
        // since the compiler can't check it.
        gOnizleme = {FBolum, FTasarim, FSor, *reinterpret_cast<const QList<TRaporVeriSeti> *>(FVeri)};
        QTimer::singleShot(0, this, [this] { SetModalResult(FormResultCode::Ok); });
    }

private:
    QString FBolum, FTasarim;
    bool FSor = false;
    quintptr FVeri = 0;
};

} // namespace

// One database with three products is set up for the whole class, and the tests read it but add no
// stock or prices to it. A test opens its own window, so baskets do not mix. Messages go to a
// fresh record for each test, which lets a test check the exact texts without a dialog blocking
// it.
class tst_FiyatGor : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    // The object manager that creates the role and the users. It works on the connection of m_db
    // and so has to be released before that is closed.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    std::shared_ptr<TInteractionRecord> m_record;
    // While this scope lives, messages and questions go to m_record. Releasing it in cleanup()
    // ends the redirection.
    std::unique_ptr<Tools::TInteractionScope> m_scope;
    int m_aspirin = 0, m_parol = 0, m_fiyatsiz = 0, m_kullanici = 0;
    // The day of ASPİRİN's and PAROL's current price, kept because the date label is compared with
    // it.
    QDateTime m_fiyatTarihi;

    // Opens the price check directly, without the registry. The result is null when the window
    // does not become active, so callers check it first: the scans and keys need a window that has
    // the focus.
    std::unique_ptr<TFFiyatGor> Ac()
    {
        auto form = std::make_unique<TFFiyatGor>();
        if (!showActive(form.get()))
            return nullptr;
        return form;
    }
    static QVariant V(TFFiyatGor &aForm, int aRow, int aColumn) { return aForm.Satirlar()->Value(aRow, aColumn); }

    // Types a value into a cell of a line, Enter, and F2 to post the line.
    static void HucreYaz(TFFiyatGor &aForm, int aRow, int aColumn, const QString &aText)
    {
        TNorvik_cxGrid *grid = aForm.Grid();
        grid->setFocus();
        grid->setCurrentIndex(aForm.Satirlar()->index(aRow, aColumn));
        // QVERIFY leaves the function with a plain return, which is why this helper returns void
        // and hands nothing back.
        QVERIFY(grid->OpenEditor());
        QLineEdit *editor = lineEditor(grid);
        QVERIFY(editor);
        retypeText(editor, aText);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter has only put the value into the line. The line must still be in edit, otherwise F2
        // below would have nothing to post and the price rules would not be tested.
        QVERIFY(aForm.Satirlar()->IsEditing());
        // Sent to whatever has the focus, because after Enter that need not be the editor fetched
        // above.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    }

private slots:
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        TRol *rol = fixture::NewRol(*m_setup, QStringLiteral("Kalfa"), QStringLiteral("00001"), 0);
        TKullanici *k = fixture::NewKullanici(*m_setup, QStringLiteral("kalfa"), QStringLiteral("x"), rol);
        m_kullanici = k->Id();
        // With a second user in the list, the hand-over test can tell that the active user is
        // preselected and not merely the one user there is.
        fixture::NewKullanici(*m_setup, QStringLiteral("ikinci"), QStringLiteral("x"), rol);
        TKullaniciService service;
        // The user dialog proposes the active user, so this decides the name and the id that
        // handOverToRetailSale expects.
        TAppManager::GetInstance().SetAktifKullanici(service.GetById(k->Id()));

        // The shelf that ASPİRİN points to by RAFI_ID 900. Its description, not its code R1, is
        // what the shelf label must show.
        d.Exec(QStringLiteral("INSERT INTO GRUP (ID, GRUP_TYPE, KOD, ACIKLAMA, ROW_VERSION) "
                              "VALUES (900, 'S_RAF', 'R1', 'RAF 3 ÜST', 1)"));
        m_aspirin = d.Urun(kAspirin, QStringLiteral("ASPİRİN"), 0, {{"RAFI_ID", 900}});
        m_parol = d.Urun(kParol, QStringLiteral("PAROL"));
        m_fiyatsiz = d.Urun(kFiyatsiz, QStringLiteral("FİYATSIZ KREM"));
        // Midnight ten days ago. It is relative to today, so the price is in force whenever the
        // tests run.
        m_fiyatTarihi = QDateTime(QDate::currentDate().addDays(-10), QTime(0, 0));
        // An older price, from 40 days ago. It must lose to the 45.5 set below: a window that took
        // the first price found would show 20.
        d.Fiyat(m_aspirin, sfytSatis, m_fiyatTarihi.addDays(-30), 20.0);
        d.Fiyat(m_aspirin, sfytSatis, m_fiyatTarihi, 45.5);
        d.Fiyat(m_parol, sfytSatis, m_fiyatTarihi, 30.0);
        // Two ASPİRİN packs in stock, one sold.
        const int fis = d.Fis(11, m_fiyatTarihi);
        // Brings 7 in on one movement. The two serials below hang on this same movement, so the
        // stock shown is 7 and not 9.
        const int giris = d.Hareket(fis, m_aspirin, 11, 1, 7, m_fiyatTarihi);
        for (const char *seri : {"S1", "S2"})
            d.SeriHareket(d.Seri(m_aspirin, QString::fromLatin1(seri), 1, 11, stockfx::at(2030, 6, 30)), giris, 11, 1);
        // Gets no movement link and a state of 2 where S1 and S2 have 1, which is enough for the
        // scan to treat it as not in stock.
        d.Seri(m_aspirin, QStringLiteral("SATILDI"), 2, 2, stockfx::at(2030, 6, 30));
        // Checks the setup itself: if the balance were not 7, the stock label test would fail
        // later for a reason that is hard to see.
        QCOMPARE(d.Value(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = ?"), {m_aspirin}).toDouble(),
                 7.0);
        // The hand-over test changes a setting on the parameter object this loads and needs it to
        // exist.
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());

        // Registered under the name the price check asks for, so F2 opens the test class. It stays
        // in place for all tests until m_kancalar is reset.
        m_kancalar << PencereKaydet<TFTestPerakendeSatis>(TFFiyatGor::PerakendeSatisPenceresi());
    }
    void init()
    {
        // Without this the second row of the hand-over test would count two openings.
        gAktarim = {};
        m_record = std::make_shared<TInteractionRecord>();
        m_scope = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(m_record));
    }
    void cleanup() { m_scope.reset(); }
    void cleanupTestCase()
    {
        // The hooks go first and the object manager next, while the connection it works on is
        // still open. The databases are closed last.
        m_kancalar.Reset();
        m_setup.reset();
        d.Close();
        m_db.Close();
    }

    void registeredUnderItsRight()
    {
        // A registration local to this test. The other tests build the window themselves and do
        // not depend on it.
        THookRegistrations kancalar = TStokPencereleri::Register();
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFFiyatGor")),
                 QStringLiteral("satışlar.fiyatgör"));
        // Creating by name shows that the registered factory builds this class and not just any
        // widget.
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(QStringLiteral("TFFiyatGor"), nullptr, {});
        QVERIFY(qobject_cast<TFFiyatGor *>(w.get()));
        // Resetting the registrations must take the name out of the registry again.
        kancalar.Reset();
        QVERIFY(!TWindowRegistry::Instance().IsRegistered(QStringLiteral("TFFiyatGor")));
    }

    void barcodeScannedThreeTimesIsOneLineOfThree()
    {
        auto form = Ac();
        QVERIFY(form);
        for (int i = 0; i < 3; ++i)
            scan(form->edtBarkod(), kAspirin);
        // The second and third scans found the line of the first by its barcode and raised its
        // quantity instead of adding lines.
        QCOMPARE(form->Satirlar()->rowCount(), 1);
        QCOMPARE(V(*form, 0, cBarkod).toString(), kAspirin);
        QCOMPARE(V(*form, 0, cUrunAdi).toString(), QStringLiteral("ASPİRİN"));
        QCOMPARE(V(*form, 0, cMiktar).toDouble(), 3.0);
        QCOMPARE(V(*form, 0, cFiyat).toDouble(), 45.5);
        // With no discount typed, the discounted price starts equal to the price.
        QCOMPARE(V(*form, 0, cIndirimli).toDouble(), 45.5);
        // 3 times 45.5 is 136.5.
        QCOMPARE(V(*form, 0, cTutar).toDouble(), 136.5);
        QCOMPARE(form->lblOdenecek()->text(), QLocale().toString(136.5, 'f', 2));
        // An empty field that still has the focus is what lets the next scan follow at once,
        // without a key or a click.
        QVERIFY(form->edtBarkod()->text().isEmpty());
        QVERIFY(form->edtBarkod()->hasFocus());

        // A second product is a line of its own, focused; one without a price costs 0.
        scan(form->edtBarkod(), kParol);
        scan(form->edtBarkod(), kFiyatsiz);
        QCOMPARE(form->Satirlar()->rowCount(), 3);
        // The numbers count from 1 while the rows count from 0, so row 1 carries 2.
        QCOMPARE(V(*form, 1, cSira).toInt(), 2);
        QCOMPARE(V(*form, 2, cFiyat).toDouble(), 0.0);
        QCOMPARE(form->Grid()->currentIndex().row(), 2);
        // 136.5 for the three ASPİRİN, 30 for PAROL and 0 for the product without a price.
        QCOMPARE(form->lblOdenecek()->text(), QLocale().toString(166.5, 'f', 2));
    }

    // The lines' number has its caption and little room; the product's
    // name takes what the other columns leave of the window.
    void linesGridGivesTheNameTheRoom()
    {
        auto form = Ac();
        QVERIFY(form);
        scan(form->edtBarkod(), kAspirin);
        const QHeaderView *header = form->Grid()->horizontalHeader();
        QCOMPARE(form->Satirlar()->headerData(cSira, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Sıra"));
        // The message gives the actual width and the header's minimum, because a minimum above 40
        // would keep the column wide whatever width it was given.
        QVERIFY2(header->sectionSize(cSira) <= 40, qPrintable(QStringLiteral("%1 %2").arg(header->sectionSize(cSira)).arg(header->minimumSectionSize())));
        // Each other visible column must be less than half as wide as the name. Hidden ones are
        // passed over, as they take no room.
        for (int c = 0; c < form->Satirlar()->columnCount(); ++c)
            if (c != cUrunAdi && !header->isSectionHidden(c))
                QVERIFY2(header->sectionSize(cUrunAdi) > 2 * header->sectionSize(c), qPrintable(QString::number(c)));
        int shown = 0;
        for (int c = 0; c < form->Satirlar()->columnCount(); ++c)
            shown += header->isSectionHidden(c) ? 0 : header->sectionSize(c);
        // The visible columns fill the grid exactly: a smaller sum would leave a gap at the right,
        // a larger one would need a horizontal scroll bar.
        QCOMPARE(shown, form->Grid()->viewport()->width());
    }

    void unknownBarcodeAddsNothingAndStaysSelected()
    {
        auto form = Ac();
        QVERIFY(form);
        scan(form->edtBarkod(), QStringLiteral("8690000009999"));
        QCOMPARE(form->Satirlar()->rowCount(), 0);
        // The text stays but is selected, so the next scan types over it instead of being
        // appended.
        QCOMPARE(form->edtBarkod()->selectedText(), QStringLiteral("8690000009999"));
        // No message at all is expected: a dialog would catch the keys of the next scan.
        QVERIFY(m_record->Entries.isEmpty());
    }

    void packsInStockAreLinesOfTheirOwn()
    {
        auto form = Ac();
        QVERIFY(form);
        scan(form->edtBarkod(), paket(kAspirin, QStringLiteral("S1")));
        scan(form->edtBarkod(), paket(kAspirin, QStringLiteral("S2")));
        // S1 a second time. It must find the pack's own line and raise it to 2, not open a third
        // line.
        scan(form->edtBarkod(), paket(kAspirin, QStringLiteral("S1")));
        // Sold and unknown serials count on the barcode's line.
        scan(form->edtBarkod(), paket(kAspirin, QStringLiteral("SATILDI")));
        scan(form->edtBarkod(), paket(kAspirin, QStringLiteral("YOK")));
        QCOMPARE(form->Satirlar()->rowCount(), 3);
        // A pack line keeps the full scanned code as its barcode, which is how a later scan of the
        // same pack finds it.
        QCOMPARE(V(*form, 0, cBarkod).toString(), paket(kAspirin, QStringLiteral("S1")));
        QCOMPARE(V(*form, 0, cMiktar).toDouble(), 2.0);
        QCOMPARE(V(*form, 1, cBarkod).toString(), paket(kAspirin, QStringLiteral("S2")));
        QCOMPARE(V(*form, 1, cMiktar).toDouble(), 1.0);
        QCOMPARE(V(*form, 2, cBarkod).toString(), kAspirin);
        // One for SATILDI and one for YOK: both fell back to the plain barcode and share its line.
        QCOMPARE(V(*form, 2, cMiktar).toDouble(), 2.0);

        // A pack line of more than one goes as the pack and the rest by barcode.
        const QString fiyat = QLocale().toString(45.5, 'f', 2);
        // S1 was scanned twice, but a serial can be sold once, so its line of 2 becomes the pack
        // with 1 and the plain barcode with the remaining 1. The pack's part of such a split
        // carries no price, while the other entries carry "|" and the discounted price. The order
        // of the basket is kept.
        QCOMPARE(form->PerakendeSatirlari(),
                 QStringList({paket(kAspirin, QStringLiteral("S1")) + QStringLiteral("=1"),
                              kAspirin + QStringLiteral("=1|") + fiyat,
                              paket(kAspirin, QStringLiteral("S2")) + QStringLiteral("=1|") + fiyat,
                              kAspirin + QStringLiteral("=2|") + fiyat}));
    }

    void commaText_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("text");
        // The comma in 4,50 would split the first entry in two, so that entry is put in quotes.
        // The second has no comma, blank or quote and stays bare.
        QTest::newRow("plain") << QStringList{QStringLiteral("869=1|4,50"), QStringLiteral("870=2|3")}
                               << QStringLiteral("\"869=1|4,50\",870=2|3");
        // A blank also calls for quotes, and a quote inside an entry is doubled so that it does
        // not end the entry early.
        QTest::newRow("blank and quote") << QStringList{QStringLiteral("a b=1"), QStringLiteral("x\"y=1")}
                                         << QStringLiteral("\"a b=1\",\"x\"\"y=1\"");
        QTest::newRow("none") << QStringList{} << QString();
    }
    void commaText()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, text);
        QCOMPARE(TFFiyatGor::VirgulluMetin(lines), text);
    }

    void discountedPrice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<double>("tutar");
        // The expected totals are for the two packs the test scans: 2 times 40 is 80, and a
        // refused price leaves 2 times 45.5, which is 91.
        QTest::newRow("lower") << QStringLiteral("40") << QString() << 80.0;
        // The upper limit itself is allowed; the row with 45,51 shows that a hundredth more is
        // not.
        QTest::newRow("equal to the price") << QStringLiteral("45,5") << QString() << 91.0;
        QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("İndirimli Fiyat 0 veya daha küçük olamaz!")
                              << 91.0;
        QTest::newRow("negative") << QStringLiteral("-5")
                                  << QStringLiteral("İndirimli Fiyat 0 veya daha küçük olamaz!") << 91.0;
        QTest::newRow("above the price") << QStringLiteral("45,51")
                                         << QStringLiteral("İndirimli Fiyat, Fiyattan büyük olamaz!") << 91.0;
    }
    void discountedPrice()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(double, tutar);
        // The typed values use a decimal comma, so the locale must be Turkish before the window is
        // opened and reads "45,5".
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        auto form = Ac();
        QVERIFY(form);
        scan(form->edtBarkod(), kAspirin);
        scan(form->edtBarkod(), kAspirin);
        HucreYaz(*form, 0, cIndirimli, typed);
        if (message.isEmpty()) {
            // On failure this prints the messages that came, which tells which rule refused the
            // price.
            QVERIFY2(m_record->Texts(QStringLiteral("message")).isEmpty(),
                     qPrintable(m_record->Texts(QStringLiteral("message")).join(u'\n')));
            // Back in browse state means the line was really posted and is not merely showing the
            // typed value.
            QCOMPARE(form->Satirlar()->State(), TDataSetState::dsBrowse);
            QCOMPARE(V(*form, 0, cIndirimli).toDouble(), typed == QStringLiteral("40") ? 40.0 : 45.5);
            // A post sends the cursor back to the barcode field.
            QVERIFY(form->edtBarkod()->hasFocus());
        } else {
            // The record holds title and text joined by "|". Comparing the whole list also shows
            // that the refusal was told once.
            QCOMPARE(m_record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|") + message});
            // Refused: the line stays being edited; Esc gives the old price back.
            QVERIFY(form->Satirlar()->IsEditing());
            form->Satirlar()->Cancel();
            // The typed value had reached the line but not its posted state, so cancelling brings
            // back 45.5 and the total with it.
            QCOMPARE(V(*form, 0, cIndirimli).toDouble(), 45.5);
        }
        QCOMPARE(V(*form, 0, cTutar).toDouble(), tutar);
        QCOMPARE(form->lblOdenecek()->text(), QLocale().toString(tutar, 'f', 2));
        // The default locale is shared by the whole program, so it is set back for the tests that
        // follow.
        QLocale::setDefault(QLocale::c());
    }

    void quantityCheck_data()
    {
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("indirimli");
        QTest::addColumn<QString>("message");
        QTest::newRow("fine") << 2.0 << 10.0 << 9.99 << QString();
        QTest::newRow("no quantity") << 0.0 << 10.0 << 9.0 << QStringLiteral("Miktar 0 veya daha küçük olamaz!");
        // 0 is not above the price of 0, so the upper limit would let it pass; the rule against 0
        // must refuse it. This is the case of a product without a price.
        QTest::newRow("price 0, discounted 0") << 1.0 << 0.0 << 0.0
                                               << QStringLiteral("İndirimli Fiyat 0 veya daha küçük olamaz!");
        // Comparisons with NaN are false, so a plain test for 0 or below would let it through. It
        // has to be refused like a 0.
        QTest::newRow("not a number") << 1.0 << 10.0 << std::nan("")
                                      << QStringLiteral("İndirimli Fiyat 0 veya daha küçük olamaz!");
    }
    void quantityCheck()
    {
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(double, indirimli);
        QFETCH(QString, message);
        // Both outcomes are covered: a call that returns must be a row without a message, and one
        // that throws must carry the row's text. A throw in the "fine" row fails because its
        // message is compared with an empty one.
        try {
            TFFiyatGor::SatirKontrol(miktar, fiyat, indirimli);
            QVERIFY(message.isEmpty());
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), message);
        }
    }

    void keypadPlusMinusClearAndDelete()
    {
        auto form = Ac();
        QVERIFY(form);
        scan(form->edtBarkod(), kParol);
        scan(form->edtBarkod(), kAspirin);
        TNorvik_cxGrid *grid = form->Grid();
        grid->setFocus();
        grid->setCurrentIndex(form->Satirlar()->index(0, cBarkod));
        QTest::keyClick(grid, Qt::Key_Minus, Qt::KeypadModifier);
        // Minus on a quantity of 1 changes nothing: it neither goes to 0 nor removes the line.
        QCOMPARE(V(*form, 0, cMiktar).toDouble(), 1.0);
        QTest::keyClick(grid, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(V(*form, 0, cMiktar).toDouble(), 2.0);
        QCOMPARE(V(*form, 0, cTutar).toDouble(), 60.0);
        // 2 times 30 plus 45.5 is 105.5, so the sum below the grid follows the change at once.
        QCOMPARE(form->lblOdenecek()->text(), QLocale().toString(105.5, 'f', 2));
        // Then the last line is focused; the cursor stays in the grid.
        QCOMPARE(grid->currentIndex().row(), 1);
        QVERIFY(grid->hasFocus());

        // Plus has moved the focus to the last line, so PAROL has to be focused again before it is
        // deleted.
        grid->setCurrentIndex(form->Satirlar()->index(0, cBarkod));
        QTest::keyClick(grid, Qt::Key_Delete);
        QCOMPARE(form->Satirlar()->rowCount(), 1);
        QCOMPARE(V(*form, 0, cBarkod).toString(), kAspirin);
        // ASPİRİN was number 2 and is now 1: the remaining lines are numbered afresh after a
        // delete.
        QCOMPARE(V(*form, 0, cSira).toInt(), 1);
        QVERIFY(form->edtBarkod()->hasFocus());

        // F3 works from the barcode field and empties the whole basket, and the sum goes to 0 with
        // it.
        QTest::keyClick(form->edtBarkod(), Qt::Key_F3);
        QCOMPARE(form->Satirlar()->rowCount(), 0);
        QCOMPARE(form->lblOdenecek()->text(), QLocale().toString(0.0, 'f', 2));
    }

    void focusedLineShowsStockShelfAndPriceDate()
    {
        auto form = Ac();
        QVERIFY(form);
        // A pack line this time. The labels must show the stock of the product, 7, and not that of
        // the single pack.
        scan(form->edtBarkod(), paket(kAspirin, QStringLiteral("S1")));
        scan(form->edtBarkod(), kParol);
        form->Grid()->setCurrentIndex(form->Satirlar()->index(0, cBarkod));
        QCOMPARE(form->lblMevcut()->text(), QLocale().toString(7.0, 'f', 2));
        QCOMPARE(form->lblYeri()->text(), QStringLiteral("RAF 3 ÜST"));
        QCOMPARE(form->lblFiyatTarihi()->text(), m_fiyatTarihi.toString(QStringLiteral("dd.MM.yyyy")));
        form->Grid()->setCurrentIndex(form->Satirlar()->index(1, cBarkod));
        // PAROL has no movements and no shelf. The labels must change to 0 and to empty, not keep
        // what ASPİRİN left there.
        QCOMPARE(form->lblMevcut()->text(), QLocale().toString(0.0, 'f', 2));
        QVERIFY(form->lblYeri()->text().isEmpty());

        // The pop-up's product is the focused line's.
        QVERIFY(form->PublishContext());
        QCOMPARE(GlobalContextList().Values(QStringLiteral("ActiveStokID")), QString::number(m_parol));
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokBarkod")), kParol);
        QCOMPARE(GlobalContextList().Values(QStringLiteral("StokAdi")), QStringLiteral("PAROL"));
    }

    void pickedProductAndPrint()
    {
        TWindowRegistry &registry = TWindowRegistry::Instance();
        // Both windows are registered before the price check is opened, and the print button is
        // then enabled. Registered by hand here, they are taken out again at the end of the test.
        registry.Register(QStringLiteral("TFStokSec"), PencereFabrikasi<TFTestStokSec>());
        registry.Register(TFFiyatGor::RaporOnizlemePenceresi(), PencereFabrikasi<TFTestRaporOnizleme>());
        auto form = Ac();
        QVERIFY(form);
        QVERIFY(form->btnYazdir()->isEnabled());
        scan(form->edtBarkod(), kAspirin);
        // Ins: the product list; the chosen product is keyed by its first barcode, its quantity focused.
        gSecilen = m_parol;
        QTest::keyClick(form->edtBarkod(), Qt::Key_Insert);
        QCOMPARE(form->Satirlar()->rowCount(), 2);
        QCOMPARE(V(*form, 1, cBarkod).toString(), kParol);
        // The focus lands on the quantity cell, not the barcode field, so the number can be typed
        // straight after the choice.
        QCOMPARE(form->Grid()->currentIndex(), form->Satirlar()->index(1, cMiktar));
        // The list had the activation, so the window must be made active again before focus can be
        // checked.
        QVERIFY(showActive(form.get())); // back from the list
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(form->Grid()));
        gSecilen = m_parol;
        // Now pressed in the grid, so the key must work there as well as in the barcode field.
        // Choosing PAROL again adds to its line and gives 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
        QCOMPARE(V(*form, 1, cMiktar).toDouble(), 2.0);

        form->btnYazdir()->click();
        QCOMPARE(gOnizleme.Bolum, QStringLiteral("TFFiyatGor"));
        QCOMPARE(gOnizleme.Tasarim, QStringLiteral("Varsayılan"));
        QVERIFY(gOnizleme.TasarimSor);
        QCOMPARE(gOnizleme.VeriSetleri.size(), 1);
        const TRaporVeriSeti &veri = gOnizleme.VeriSetleri.first();
        QCOMPARE(veri.Adi, QStringLiteral("Fiş Hareketleri"));
        // The values are compared by position: barcode, name, quantity, price, discounted price
        // and total. PAROL was chosen twice, so its total is 2 times 30.
        QCOMPARE(veri.Satirlar, (QList<QVariantList>{{kAspirin, QStringLiteral("ASPİRİN"), 1, 45.5, 45.5, 45.5},
                                                      {kParol, QStringLiteral("PAROL"), 2, 30.0, 30.0, 60.0}}));
        registry.Unregister(QStringLiteral("TFStokSec"));
        registry.Unregister(TFFiyatGor::RaporOnizlemePenceresi());
    }

    void handOverToRetailSale_data()
    {
        QTest::addColumn<bool>("askUser");
        QTest::newRow("no user question") << false;
        QTest::newRow("user chosen") << true;
    }
    void handOverToRetailSale()
    {
        QFETCH(bool, askUser);
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        QVERIFY(p);
        // This changes the parameter object that all tests share, which is why it is set back to
        // false at the end.
        p->PerakendeKullaniciSec = askUser;
        auto form = Ac();
        QVERIFY(form);
        // Becomes null when the window is deleted, so it can be asked about the window after the
        // window is gone.
        QPointer<TFFiyatGor> open(form.get());
        form->setAttribute(Qt::WA_DeleteOnClose);
        scan(form->edtBarkod(), kAspirin);
        scan(form->edtBarkod(), kParol);
        scan(form->edtBarkod(), kParol);
        // The answer has to be arranged before F2, because the dialog holds up the key press until
        // it is closed.
        TDialogAnswers dialogs;
        if (askUser)
            dialogs.expect(QStringLiteral("Kullanıcı Seçimi"), QStringLiteral("Kullanıcı"), [](QWidget *aDialog) {
                auto *combo = aDialog->findChild<TNorvik_cxEntityComboBox *>(QStringLiteral("lcbKullanici"));
                QVERIFY(combo);
                QCOMPARE(combo->currentText(), QStringLiteral("kalfa"));
                aDialog->findChild<QPushButton *>(QStringLiteral("btnSec"))->click();
            });
        // With WA_DeleteOnClose set, the window deletes itself when it closes. The smart pointer
        // must give it up first, or it would be deleted twice.
        TFFiyatGor *shown = form.release();
        QTest::keyClick(shown->edtBarkod(), Qt::Key_F2);
        QCOMPARE(gAktarim.Acilma, 1);
        const QString fiyat = QLocale().toString(45.5, 'f', 2);
        // One ASPİRİN and two PAROL as one comma text. The expected text goes through
        // VirgulluMetin too, so the quoting is right in a locale whose prices contain a comma.
        QCOMPARE(gAktarim.BarkodList, TFFiyatGor::VirgulluMetin({kAspirin + QStringLiteral("=1|") + fiyat,
                                                                 kParol + QStringLiteral("=2|") +
                                                                     QLocale().toString(30.0, 'f', 2)}));
        // Without the question the id is 0 and not the active user's, so the sale window can tell
        // that nobody was chosen.
        QCOMPARE(gAktarim.KullaniciId, askUser ? m_kullanici : 0);
        // The price check closes.
        QTRY_VERIFY(open.isNull());
        p->PerakendeKullaniciSec = false;
    }
};

QTEST_MAIN(tst_FiyatGor)
#include "tst_fiyatgor.moc"
