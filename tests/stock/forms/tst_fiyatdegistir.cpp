// The quick price change window on a real database: the list loaded from
// the database (F5, and "Hazırla ve Getir" after its question) and from a
// workbook, new prices typed into the grid and stored with "Kaydet" under
// the section's right, the date rule of a row, "Fiyat Arttır" confirmed with
// the number of products it touches, the filters and the cards opened for
// barcodes no product carries.

#include "tests/ui/GridTestSupport.h"
#include "tests/stock/StockFixture.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "data/KullaniciService.h"
#include "data/YetkiBase.h"
#include "data/YetkiManager.h"
#include "stock/forms/FFiyatDegistir.h"
#include "stock/forms/StokPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/WatchedInteraction.h"
#include "tests/harness/RecordingInteraction.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxEntityComboBox.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/WindowRegistry.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace kalmora::test;
using kalmora::ui::TDataSetState;
using kalmora::ui::TGridModel;
using kalmora::ui::TNorvik_cxGrid;

namespace {

// Positions in the browse grid's model, from wBarkod = 0 to wBasimAdedi = 8. Column 9, which the
// tests read by its number, holds the index of the row's entry in Liste(); the tests use it to get
// from a model row to the entry behind it.
enum { wBarkod, wUrunAdi, wBakiye, wFiyat, wYeniFiyat, wZamTarihi, wArtis, wFark, wBasimAdedi };

// May be called while a window is open: the tests change the rights between two clicks and expect
// the next action to follow the new ones.
void Yetkiler(bool aYeni, bool aDuzelt, bool aSil)
{
    fixture::SetSectionRights(TFFiyatDegistir::Bolum(), aYeni, aDuzelt, aSil);
}

} // namespace

// Runs each test on the same four products, which init writes afresh, so that no test sees prices
// or cards left by another. The window works through the program's own services, while d writes
// the starting data and reads the results straight from the tables. What the window says ends up
// in m_record, and questions are answered from its Answers queue.
class tst_FiyatDegistirPenceresi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    stockfx::StockDb d;
    // Built on the connection of m_db, so it has to be released before that is closed.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    // Shared with the interaction that fills it; the tests read it, and clear its Entries between
    // two steps.
    std::shared_ptr<TInteractionRecord> m_record;
    std::unique_ptr<Tools::TInteractionScope> m_scope;
    QTemporaryDir m_klasor;
    // The group is made once for the whole run; the four product ids change with each init.
    int m_grup = 0, m_a = 0, m_b = 0, m_resmi = 0, m_pasif = 0;
    // Midnight 20 days ago, the date of the seeded prices and so the earliest date a new price may
    // carry in rowRules.
    QDateTime m_eskiTarih;

    // Gives null when the window cannot be shown active, since QVERIFY cannot be used in a
    // function that returns a value; callers check the result before they touch the form.
    std::unique_ptr<TFFiyatDegistir> Ac()
    {
        auto form = std::make_unique<TFFiyatDegistir>();
        if (!showActive(form.get()))
            return nullptr;
        // F5 in the grid: the list from the database, without a question.
        QTest::keyClick(form->BrowseGrid(), Qt::Key_F5);
        return form;
    }
    // The price with the latest date, and among equal dates the one stored last. A raise dated
    // tomorrow therefore counts ahead of the seeded price, although its day has not come yet.
    double SonFiyat(int aStok)
    {
        return d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                      "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {aStok})
            .toDouble();
    }
    // Counts the prices of all products together, so an unchanged number shows that no product got
    // a new one.
    int FiyatSayisi()
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT")).toInt();
    }
    // The row is valid for the model as it is now: a filter, a save or a deletion shifts rows, so
    // the tests look it up again. A product that is filtered out gives -1.
    static int Satir(TFFiyatDegistir &aForm, const QString &aBarkod)
    {
        const TGridModel *m = aForm.BrowseGridModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->Value(r, wBarkod).toString() == aBarkod)
                return r;
        return -1;
    }
    // Sorted, so that the comparison does not depend on the order the grid shows. Rows hidden by a
    // filter are absent.
    static QStringList Barkodlar(const TGridModel *aModel)
    {
        QStringList list;
        for (int r = 0; r < aModel->rowCount(); ++r)
            list << aModel->Value(r, wBarkod).toString();
        list.sort();
        return list;
    }
    // Enter on a row, the new price typed, Enter writes the row.
    static void YeniFiyatYaz(TFFiyatDegistir &aForm, int aRow, const QString &aFiyat)
    {
        TNorvik_cxGrid *grid = aForm.BrowseGrid();
        grid->setFocus();
        // The cursor is put on the barcode on purpose: Enter has to move to the new price by
        // itself, which the column check below confirms.
        grid->setCurrentIndex(aForm.BrowseGridModel()->index(aRow, wBarkod));
        QTest::keyClick(grid, Qt::Key_Return);
        QLineEdit *editor = lineEditor(grid);
        QVERIFY(editor);
        QCOMPARE(grid->currentIndex().column(), int(wYeniFiyat));
        // The text is typed as a user would, with a decimal comma: "15,75" becomes 15.75.
        retypeText(editor, aFiyat);
        QTest::keyClick(editor, Qt::Key_Return);
    }
    // Writes the rows to a new workbook in the temporary folder and returns its path. A cell
    // becomes a number only if its value is a double, so prices must be given as 16.0; an integer
    // 16 would be written as text.
    QString Kitap(const QList<QVariantList> &aSatirlar)
    {
        // The counter makes the name unique, so a second workbook in the same run does not
        // overwrite the first.
        const QString yol = m_klasor.filePath(QStringLiteral("liste%1.xlsx").arg(++d.nextId));
        lxw_workbook *wb = workbook_new(QFile::encodeName(yol).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < aSatirlar.size(); ++r)
            for (int c = 0; c < aSatirlar[r].size(); ++c) {
                const QVariant &v = aSatirlar[r][c];
                if (v.typeId() == QMetaType::Double)
                    worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
                else
                    worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
            }
        // The library writes the file to disk here and frees wb, so the path is of no use to a
        // reader before this call.
        workbook_close(wb);
        return yol;
    }

private slots:
    // The expensive part, done once: the database, the active user and the pharmacy's parameters,
    // which have to be loaded before a window is opened.
    void initTestCase()
    {
        m_db.Open();
        d.OpenOn(m_db.db);
        m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
        fixture::AktifKalfa(*m_setup);
        QVERIFY(TAppManager::GetInstance().EczaneParametreleriniYukle());
        m_eskiTarih = QDateTime(QDate::currentDate().addDays(-20), QTime(0, 0));
        m_grup = d.Grup(QStringLiteral("KOZMETİK"), 20, 2, 30);
    }
    void init()
    {
        // Rows that refer to others go first and the products last, an order that also holds where
        // foreign keys are enforced.
        d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT"));
        d.Exec(QStringLiteral("DELETE FROM STOK_HAREKET"));
        d.Exec(QStringLiteral("DELETE FROM STOK_FIS"));
        d.Exec(QStringLiteral("DELETE FROM STOK"));
        // Four cases: A and B are ordinary cards of the group, m_resmi is an official-list product
        // without a group, and m_pasif is a passive card that gets no price at all.
        m_a = d.Urun(QStringLiteral("8680000000017"), QStringLiteral("KREM A"), m_grup);
        m_b = d.Urun(QStringLiteral("8680000000024"), QStringLiteral("KREM B"), m_grup);
        m_resmi = d.Urun(QStringLiteral("8680000000031"), QStringLiteral("RESMİ İLAÇ"), 0, {{"IEGM", "T"}});
        m_pasif = d.Urun(QStringLiteral("8680000000048"), QStringLiteral("ESKİ KREM"), m_grup, {{"DURUM", "F"}});
        // Four decimals on purpose, so that the tests notice where a value is rounded and where it
        // is not.
        d.Fiyat(m_a, sfytSatis, m_eskiTarih, 12.3456);
        d.Fiyat(m_b, sfytSatis, m_eskiTarih, 20.0);
        d.Fiyat(m_resmi, sfytSatis, m_eskiTarih, 50.0);
        // Only B has stock, 4 pieces, which is what the stock filter is tested with.
        const int fis = d.Fis(11, m_eskiTarih);
        d.Hareket(fis, m_b, 11, 1, 4, m_eskiTarih);
        // Restores the full rights, which an earlier test may have taken away.
        Yetkiler(true, true, true);
        m_record = std::make_shared<TInteractionRecord>();
        m_scope = std::make_unique<Tools::TInteractionScope>(std::make_unique<TRecordingInteraction>(m_record));
    }
    // Ends the scope before the next init makes a new one. The worker test has already ended it by
    // then, and a second reset does nothing.
    void cleanup() { m_scope.reset(); }
    void cleanupTestCase()
    {
        // The manager uses the connection that is closed last here.
        m_setup.reset();
        d.Close();
        m_db.Close();
    }

    void registeredUnderItsRight()
    {
        // The registration is needed just for this test; the others construct the window directly
        // in Ac.
        THookRegistrations kancalar = TStokPencereleri::Register();
        QCOMPARE(TWindowRegistry::Instance().SectionCode(QStringLiteral("TFFiyatDegistir")), TFFiyatDegistir::Bolum());
        // Created by its name, with the parameters a caller passes, to show that the registry's
        // factory yields the same class.
        std::unique_ptr<QWidget> w = TWindowRegistry::Instance().Create(QStringLiteral("TFFiyatDegistir"), nullptr,
                                                                        {{QStringLiteral("SelectionMode"), false}});
        QVERIFY(qobject_cast<TFFiyatDegistir *>(w.get()));
        kancalar.Reset();
    }

    void loadFromDatabaseAndFilter()
    {
        auto form = Ac();
        QVERIFY(form);
        const TGridModel *m = form->BrowseGridModel();
        // The unfiltered list holds the passive card and the product without a group as well.
        QCOMPARE(Barkodlar(m), QStringList({"8680000000017", "8680000000024", "8680000000031", "8680000000048"}));
        const int a = Satir(*form, QStringLiteral("8680000000017"));
        QCOMPARE(m->Value(a, wFiyat).toDouble(), 12.3456);
        QCOMPARE(m->Value(a, wYeniFiyat).toDouble(), 0.0);
        // The date offered for a new price is today at midnight, so a row can be saved without
        // touching it.
        QCOMPARE(m->Value(a, wZamTarihi).toDateTime(), QDateTime(QDate::currentDate(), QTime(0, 0)));
        QCOMPARE(m->Value(a, wArtis).toDouble(), 0.0);
        // 12.3456 + 20 + 50 = 82.3456; the passive card has no price and adds nothing. Both sides
        // go through FormatValue's format, so the locale does not matter.
        QCOMPARE(m->SummaryText(wFiyat), m->FormatValue(wFiyat, 82.3456));
        // Moving the current row is what fills the fields below the grid.
        form->BrowseGrid()->setCurrentIndex(m->index(Satir(*form, QStringLiteral("8680000000024")), wBarkod));
        QCOMPARE(form->Alt(QStringLiteral("Mevcut"))->text(), QLocale().toString(4.0, 'f', 2));
        QCOMPARE(form->Alt(QStringLiteral("DegistirmeTarihi"))->text(), m_eskiTarih.toString("dd.MM.yyyy"));
        QCOMPARE(form->Alt(QStringLiteral("UrunGrubu"))->text(), QStringLiteral("KOZMETİK"));
        // The second page, for barcodes without a card, stays hidden until a workbook brings some.
        QVERIFY(!form->Sayfalar()->isTabVisible(1));

        // The filters act on the list already loaded.
        form->cbStokMevcudu()->setCurrentIndex(1);
        // Index 1 keeps the products in stock, and B is the only one with a movement.
        QCOMPARE(Barkodlar(m), QStringList({"8680000000024"}));
        form->cbStokMevcudu()->setCurrentIndex(2);
        // The two filters work together: index 2 of the stock filter leaves the three products
        // without stock, and index 2 of the status filter leaves the passive one of these.
        form->cbDurum()->setCurrentIndex(2);
        QCOMPARE(Barkodlar(m), QStringList({"8680000000048"}));
        form->cbDurum()->setCurrentIndex(0);
        form->cbStokMevcudu()->setCurrentIndex(0);
        // The official-list product has no group and drops out; the passive card belongs to the
        // group and stays.
        form->lcbUrunGrubu()->ChangeSelectedItem(m_grup);
        QCOMPARE(Barkodlar(m), QStringList({"8680000000017", "8680000000024", "8680000000048"}));

        // "Hazırla ve Getir" asks first; declined, the list stays.
        m_record->Answers.push_back(mrNo);
        form->btnHazirla()->click();
        QCOMPARE(m_record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|") + TFFiyatDegistir::SilinecekSorusu()});
        // Three rows, as the group filter left them: declining neither reloads the list nor clears
        // the filter.
        QCOMPARE(m->rowCount(), 3);
    }

    void typedPricesStoredWithTheRight()
    {
        auto form = Ac();
        QVERIFY(form);
        YeniFiyatYaz(*form, Satir(*form, QStringLiteral("8680000000017")), QStringLiteral("15,75"));
        // The grid accepts a price for the official-list product too; it is left out later, when
        // the list is saved.
        YeniFiyatYaz(*form, Satir(*form, QStringLiteral("8680000000031")), QStringLiteral("55"));
        const TGridModel *m = form->BrowseGridModel();
        // The second Enter has posted the row, so no edit is pending when the values are read.
        QCOMPARE(m->State(), TDataSetState::dsBrowse);
        const int a = Satir(*form, QStringLiteral("8680000000017"));
        QCOMPARE(m->Value(a, wYeniFiyat).toDouble(), 15.75);
        // The difference, 3.4044, is compared unrounded, unlike the percentage below, which has
        // two decimals.
        QCOMPARE(m->Value(a, wFark).toDouble(), 15.75 - 12.3456);
        // (15.75 − 12.3456) / 12.3456 × 100 = 27.5758…
        QCOMPARE(m->Value(a, wArtis).toDouble(), 27.58);
        QVERIFY2(m_record->Entries.isEmpty(), qPrintable(m_record->Texts(QStringLiteral("message")).join(u'\n')));

        // Without the right to change, "Kaydet" stores nothing.
        Yetkiler(true, false, true);
        const int once = FiyatSayisi();
        form->btnKaydet()->click();
        // A single entry, the refusal: the right is checked before the question is asked.
        QCOMPARE(m_record->Entries.size(), 1);
        QCOMPARE(m_record->Entries.first().Kind, QStringLiteral("message"));
        QCOMPARE(FiyatSayisi(), once);
        QCOMPARE(m->rowCount(), 4);

        // With it: asked with the number of prices it will change (the
        // official-list product's is not one), then stored; that product
        // keeps its price and its row.
        Yetkiler(true, true, true);
        // The refusal above must go, or the counts below would include it.
        m_record->Entries.clear();
        form->btnKaydet()->click();
        QCOMPARE(m_record->Texts(QStringLiteral("question")).size(), 1);
        QVERIFY(m_record->Texts(QStringLiteral("question")).first().startsWith(QStringLiteral("Onay|1 ürünün yeni satış fiyatı")));
        QCOMPARE(SonFiyat(m_a), 15.75);
        // The stored date is the row's own, which was left at today.
        QCOMPARE(d.Value(QStringLiteral("SELECT ISLEM_TARIHI FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT = 15.75"),
                         {m_a})
                     .toDateTime()
                     .date(),
                 QDate::currentDate());
        QCOMPARE(SonFiyat(m_resmi), 50.0);
        // Only the saved product leaves the list. The official-list one keeps its row, and the two
        // without a new price remain as well.
        QCOMPARE(Barkodlar(m), QStringList({"8680000000024", "8680000000031", "8680000000048"}));
    }

    void saveWithoutNewPricesStoresNothing()
    {
        auto form = Ac();
        QVERIFY(form);
        const int once = FiyatSayisi();
        // A new price of 0 means that none was entered, so with four such rows there is nothing to
        // ask about and nothing to store.
        form->btnKaydet()->click();
        QCOMPARE(FiyatSayisi(), once);
        QCOMPARE(form->BrowseGridModel()->rowCount(), 4);
        QVERIFY(m_record->Texts(QStringLiteral("question")).isEmpty());
    }

    void rowRules_data()
    {
        // gunFarki is counted in days from today, and an empty message means that the row must be
        // accepted. The seeded price is 20 days old, so -20 is the last day allowed and -21 the
        // first one refused.
        QTest::addColumn<bool>("duzelt");
        QTest::addColumn<int>("gunFarki");
        QTest::addColumn<QString>("message");
        QTest::newRow("same day as the price") << true << -20 << QString();
        QTest::newRow("later") << true << 3 << QString();
        QTest::newRow("before the price") << true << -21 << TFFiyatDegistir::TarihHatasi();
        QTest::newRow("no right to change") << false << 0
                                            << ExceptionMessages::DuzeltYetkisiYok;
    }
    void rowRules()
    {
        QFETCH(bool, duzelt);
        QFETCH(int, gunFarki);
        QFETCH(QString, message);
        auto form = Ac();
        QVERIFY(form);
        // Set after the window is open and loaded, so the refusal comes from posting the row and
        // not from opening the window.
        Yetkiler(true, duzelt, true);
        TGridModel *m = form->BrowseGridModel();
        const int a = Satir(*form, QStringLiteral("8680000000017"));
        // Works on the model without the keyboard, so the rule is tested where a row is posted,
        // whatever the grid does.
        m->Edit(a);
        m->SetValue(wYeniFiyat, 14.0);
        m->SetValue(wZamTarihi, QDateTime(QDate::currentDate().addDays(gunFarki), QTime(0, 0)));
        const bool posted = m->Post();
        QCOMPARE(posted, message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(m_record->Entries.isEmpty());
            // The price has reached the entry in the list behind the row, not just the cell.
            QCOMPARE(form->Liste().at(m->Value(a, 9).toInt()).YeniFiyat(), 14.0);
        } else {
            QCOMPARE(m_record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|") + message});
            // A refused row stays in editing with its values; Cancel drops them, and the entry in
            // the list must still have no new price.
            m->Cancel();
            QCOMPARE(form->Liste().at(m->Value(a, 9).toInt()).YeniFiyat(), 0.0);
        }
    }

    void deleteTakesTheRowOffTheList_data()
    {
        QTest::addColumn<bool>("sil");
        QTest::newRow("with the right") << true;
        QTest::newRow("without") << false;
    }
    void deleteTakesTheRowOffTheList()
    {
        QFETCH(bool, sil);
        auto form = Ac();
        QVERIFY(form);
        Yetkiler(true, true, sil);
        const int once = FiyatSayisi();
        TNorvik_cxGrid *grid = form->BrowseGrid();
        grid->setFocus();
        grid->setCurrentIndex(form->BrowseGridModel()->index(Satir(*form, QStringLiteral("8680000000024")), wBarkod));
        // Delete acts at once, without a question, as the empty record below shows.
        QTest::keyClick(grid, Qt::Key_Delete);
        if (sil) {
            QVERIFY(m_record->Entries.isEmpty());
            QCOMPARE(Barkodlar(form->BrowseGridModel()),
                     QStringList({"8680000000017", "8680000000031", "8680000000048"}));
            // The entry is gone from the list itself, not merely hidden in the grid.
            QCOMPARE(form->Liste().size(), 3);
        } else {
            QCOMPARE(m_record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Hata|") + ExceptionMessages::SilYetkisiYok});
            QCOMPARE(form->BrowseGridModel()->rowCount(), 4);
        }
        // Nothing is stored or removed in the database.
        QCOMPARE(FiyatSayisi(), once);
        // The row is taken off the working list, while the card and its prices stay, whether or
        // not the right is there.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt(), 4);
    }

    void raiseConfirmedWithItsCount_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("yes") << int(mrYes);
        QTest::newRow("no") << int(mrNo);
    }
    void raiseConfirmedWithItsCount()
    {
        QFETCH(int, answer);
        auto form = Ac();
        QVERIFY(form);
        form->cbDurum()->setCurrentIndex(1); // the passive card is not shown, so not raised
        form->sedArtis()->setValue(10);
        // Dated tomorrow, which is later than the seeded prices, so SonFiyat finds the raised ones
        // below.
        form->dedArtisTarih()->setDate(QDate::currentDate().addDays(1));
        const int once = FiyatSayisi();
        m_record->Answers.push_back(answer);
        form->btnFiyatArttir()->click();
        const QStringList sorular = m_record->Texts(QStringLiteral("question"));
        QCOMPARE(sorular.size(), 1);
        // Three rows are shown but two are counted: the official-list product is not raised.
        QVERIFY2(sorular.first().startsWith(QStringLiteral("Onay|2 ürünün satış fiyatı %10")), qPrintable(sorular.first()));
        if (answer == mrNo) {
            QCOMPARE(FiyatSayisi(), once);
            // Declined, the list keeps its three active products.
            QCOMPARE(form->BrowseGridModel()->rowCount(), 3);
            return;
        }
        // 12.3456 raised by 10 % is 13.58016, stored as 13.5802; the official-list
        // product is left and named in the closing message.
        QCOMPARE(SonFiyat(m_a), 13.5802);
        // 20 raised by 10 % is 22 exactly, so nothing is rounded here.
        QCOMPARE(SonFiyat(m_b), 22.0);
        QCOMPARE(SonFiyat(m_resmi), 50.0);
        // The card hidden by the filter had no price and must not have been given one.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ?"), {m_pasif}).toInt(), 0);
        const QStringList mesajlar = m_record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY(mesajlar.first().startsWith(QStringLiteral("Fiyat Arttır|Stok Fiyat Arttırım İşlemi Tamamlandı")));
        QVERIFY(mesajlar.first().contains(QStringLiteral("RESMİ İLAÇ")));
        // Raised products leave the list, so what remains is what the raise did not touch.
        QCOMPARE(Barkodlar(form->BrowseGridModel()), QStringList({"8680000000031"}));
    }

    // Thousands of rows take minutes: the raise runs in a worker behind the
    // progress window, whose stop button ends it after the row in hand.
    void raiseRunsInAWorkerAndStops()
    {
        auto form = Ac();
        QVERIFY(form);
        // Together the two filters leave KREM A and KREM B, both of which can be raised: enough
        // for one to be done and one to be left when the work stops.
        form->lcbUrunGrubu()->ChangeSelectedItem(m_grup);
        form->cbDurum()->setCurrentIndex(1);
        QCOMPARE(form->BrowseGridModel()->rowCount(), 2);
        // The recorder's scope ends before the watching one begins, so the two do not overlap and
        // the window talks to the second.
        m_scope.reset();
        TWatchedScope watched;
        // Asks for the stop at the first step of progress, which the raise must heed after
        // finishing that product.
        watched.Interaction->StopAtFirstStep = true;
        form->sedArtis()->setValue(10);
        const int once = FiyatSayisi();
        form->btnFiyatArttir()->click();
        QVERIFY(watched.Interaction->RanOffGuiThread());
        // The GUI thread's event loop kept turning meanwhile, so the window did not freeze.
        QVERIFY(watched.Interaction->TicksDuringWork);
        // One product raised before the stop; the other is still listed, unstored.
        QCOMPARE(FiyatSayisi(), once + 1);
        QCOMPARE(form->BrowseGridModel()->rowCount(), 1);
        // Which of the two comes first is not fixed, so the id is read from the remaining row and
        // the expected price follows from it: 12.3456 for A, 20 for B.
        const int kalan = form->Liste().at(form->BrowseGridModel()->Value(0, 9).toInt()).Id();
        QCOMPARE(SonFiyat(kalan), kalan == m_a ? 12.3456 : 20.0);
        // A stopped raise still ends with its closing message.
        QVERIFY2(watched.Interaction->Messages.last().startsWith(QStringLiteral("Fiyat Arttır|")),
                 qPrintable(watched.Interaction->Messages.join(u'\n')));
    }

    void raiseWithoutPercentageDoesNothing()
    {
        auto form = Ac();
        QVERIFY(form);
        const int once = FiyatSayisi();
        // The percentage is left as the window opens it; the click must end without a question or
        // a message.
        form->btnFiyatArttir()->click();
        QCOMPARE(FiyatSayisi(), once);
        QVERIFY(m_record->Entries.isEmpty());
    }

    void workbookWithUnknownBarcodesOpensCards()
    {
        auto form = Ac();
        QVERIFY(form);
        // One barcode with a card, two without, and a row that has no barcode at all. The first
        // unknown name is in small letters to test how it is stored.
        const QString yol = Kitap({{"Barkod", "Ürün Adı", "Fiyat"},
                                   {"8680000000017", "KREM A", 16.0},
                                   {"8670000000101", "yeni şampuan", 9.5},
                                   {"8670000000118", "YENİ TARAK", 4.0},
                                   {"", "BARKODSUZ", 1.0}});
        form->edtExcelDosyasi()->setText(yol);
        form->btnExcel()->click();
        // Reading a workbook replaces the loaded list, hence the same question as for "Hazırla ve
        // Getir".
        QCOMPARE(m_record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|") + TFFiyatDegistir::SilinecekSorusu()});
        QCOMPARE(m_record->Texts(QStringLiteral("notification")),
                 QStringList{QStringLiteral("Uyarı|Bulunamayan Ürünler Var..")});
        // The four rows from the database are gone; the known product from the workbook is the
        // only one listed.
        QCOMPARE(Barkodlar(form->BrowseGridModel()), QStringList({"8680000000017"}));
        // The workbook's price is taken as the new price, while the current one still comes from
        // the database.
        QCOMPARE(form->BrowseGridModel()->Value(0, wYeniFiyat).toDouble(), 16.0);
        QCOMPARE(form->BrowseGridModel()->Value(0, wFiyat).toDouble(), 12.3456);
        QVERIFY(form->Sayfalar()->isTabVisible(1));
        // Two, not three: the row without a barcode could not become a card and is in neither
        // list.
        QCOMPARE(form->BulunamayanModel()->rowCount(), 2);

        // Without the right to add, no card.
        Yetkiler(false, true, true);
        m_record->Entries.clear();
        form->btnStokKartiAc()->click();
        QCOMPARE(m_record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Hata|") + ExceptionMessages::YeniYetkisiYok});
        // Still the four seeded cards, so the refusal came before anything was written.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt(), 4);

        Yetkiler(true, true, true);
        m_record->Entries.clear();
        form->btnStokKartiAc()->click();
        QCOMPARE(m_record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Fiyat listesinde olup, ürün kartlarınızda bulunamayan tüm ürünleri "
                                            "tanımlamak ister misiniz?")});
        // Both cards are filed under the group İTRİYAT, although the workbook names no group.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID "
                                        "WHERE g.ADI = 'İTRİYAT' AND s.BARKOD_1 IN ('8670000000101', '8670000000118')"))
                     .toInt(),
                 2);
        // Stored in capitals by Turkish rules: the small i of "yeni" becomes İ, not I.
        QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE BARKOD_1 = '8670000000101'")).toString(),
                 QStringLiteral("YENİ ŞAMPUAN"));
        // The workbook's price becomes the first price of the new card.
        QCOMPARE(d.Value(QStringLiteral("SELECT f.FIYAT FROM STOK_FIYAT f JOIN STOK s ON s.ID = f.STOK_ID "
                                        "WHERE s.BARKOD_1 = '8670000000118'"))
                     .toDouble(),
                 4.0);
        // Products that now have a card leave the list of unknown ones, so a second click would
        // not define them again.
        QCOMPARE(form->BulunamayanModel()->rowCount(), 0);
    }
};

// The class with Q_OBJECT is defined in a source file, so its generated .moc has to be included
// after it.
QTEST_MAIN(tst_FiyatDegistirPenceresi)
#include "tst_fiyatdegistir.moc"
