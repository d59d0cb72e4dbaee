// The stock report screens driven headless on a small pharmacy: filters
// set, "Rapor Al" pressed (F5), the grid's rows and captions checked, then
// "Yazdır" with the shipped default design through the preview, its page
// text read and the printout saved as PDF.

#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "db/connection/ScriptRunner.h"
#include "db/RaporTasarimService.h"
#include "report/forms/FRaporOnizleme.h"
#include "report/stock/forms/FStokAylik.h"
#include "report/stock/forms/FStokRapor_BitimSuresiDolacakListesi.h"
#include "report/stock/forms/FStokRapor_HareketListesi.h"
#include "report/stock/forms/FStokRapor_SatisKarlilik.h"
#include "report/stock/forms/FStokRapor_UrunListesi.h"
#include "report/stock/forms/FStokRapor_ZamAlanUrunFirma.h"
#include "report/stock/forms/StokRaporPencereleri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"
#include "tests/report/data/StokRaporFixture.h"
#include "tests/report/forms/OnizlemeTestSupport.h"
#include "tests/report/stock/forms/StokRaporEkraniAraclari.h"
#include "tests/ui/UiTestSupport.h"
#include "tests/harness/PdfMetni.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"
#include "ui/GridModel.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QtTest>

using namespace kalmora::test;
using namespace stokraporfixture;
using raporfx::ekran;
using raporfx::raporAl;
using raporfx::sutun;

// Most tests follow one path: open a screen with ekran, set its filters by control name, run it
// with raporAl, check dsMain and the grid, then pass the form to yazdir for the preview and the
// PDF. The database, the designs and the window registrations are made once in initTestCase and
// shared.
class TestStokRaporEkranlari : public QObject {
    Q_OBJECT

    fixture::SharedDatabase m_db;
    // Works on the connection of m_db and is therefore released before it in cleanupTestCase.
    std::unique_ptr<kalmora::orm::ObjectManager> m_setup;
    // Keeps the window registrations alive until cleanupTestCase; pencerelerKayitli depends on
    // them.
    THookRegistrations m_kayitlar;

    // The shipped design of a section into the design table.
    static void tasarim(const QString &aBolum, const QString &aAd)
    {
        // Designs are read from the program's embedded resources, under the name section, dot,
        // design. They are looked for among the reports first and then among the other printouts.
        QFile f(QStringLiteral(":/db/stored/mxsRaporlar/") + aBolum + QLatin1Char('.') + aAd);
        if (!f.exists())
            f.setFileName(QStringLiteral(":/db/stored/mxsDokumler/") + aBolum + QLatin1Char('.') + aAd);
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        // Stored under the section and name by which the screens look for it. Since the section is
        // the form's class name, yazdir can compare the two.
        TRaporTasarimService().SetRaporTasarim(aBolum, aAd, f.readAll());
    }
    // The caption as the user reads it, taken from the model's header and not from the field's
    // name.
    static QString baslik(TFRepoRaporFiltre &aForm, const QString &aAlan)
    {
        return aForm.dsMain->headerData(aForm.dsMain->FindColumn(aAlan), Qt::Horizontal, Qt::DisplayRole).toString();
    }
    // "Yazdır": the preview's first page text, and the printout saved as PDF.
    QStringList yazdir(TFRepoRaporFiltre &aForm)
    {
        // The folder is deleted when the function ends, so the PDF has to be checked and read
        // before returning.
        QTemporaryDir dir;
        // Shared, because secen is moved into the scope below while this function goes on reading
        // the recorded messages.
        auto kayit = std::make_shared<TInteractionRecord>();
        auto secen = std::make_unique<TDosyaSecen>(kayit);
        const QString dosya = dir.filePath(QStringLiteral("rapor.pdf"));
        // The path is set before the move; it is the file in which the PDF is looked for later.
        secen->Dosya = dosya;
        Tools::TInteractionScope kapsam(std::move(secen));
        QStringList metin;
        QString bolum, hata;
        // The function is held by a shared pointer and captures it, so that it can hand itself to
        // the timer again until the preview is ready.
        auto oku = std::make_shared<std::function<void()>>();
        *oku = [&, oku] {
            // The preview may not be open yet, or may have no pages yet. In both cases the step
            // ends here and is tried again 10 ms later.
            TFRaporOnizleme *o = acikPencere<TFRaporOnizleme>();
            if (!o || o->Report().Pages.empty()) {
                // A message that appears while the preview is still empty is kept, so that the
                // test fails with its text.
                if (o && !kayit->Texts(QStringLiteral("message")).isEmpty())
                    hata = kayit->Texts(QStringLiteral("message")).join(u'\n');
                QTimer::singleShot(10, this, *oku);
                return;
            }
            // Text and section name are copied out while the window is open; the PDF is saved
            // next, and closing comes last.
            metin = o->Report().PageTexts(0);
            bolum = o->property("RaporBolumAdi").toString();
            o->findChild<QAction *>(QStringLiteral("btnPdf"))->trigger();
            o->findChild<QAction *>(QStringLiteral("btnKapat"))->trigger();
        };
        // Queued before the print action is triggered. The checks after the trigger need the
        // preview to be read and closed by then, so the reading has to happen from the event loop
        // while the action is running.
        QTimer::singleShot(0, this, *oku);
        aForm.findChild<QAction *>(QStringLiteral("btnYazdir"))->trigger();
        // The check macros contain a plain return, which does not compile in a function that
        // returns a list. The small lambdas give them a void function to leave. A failure is
        // recorded, but yazdir itself runs on.
        [&] { QVERIFY2(hata.isEmpty(), qPrintable(hata)); }();
        // The preview must have been opened with the design section of this form, which is its
        // class name.
        [&] { QCOMPARE(bolum, QString::fromLatin1(aForm.metaObject()->className())); }();
        [&] {
            // A PDF file begins with the characters %PDF, so this tells a real document from an
            // empty or foreign file.
            QFile pdf(dosya);
            QVERIFY2(pdf.open(QIODevice::ReadOnly) && pdf.readAll().startsWith("%PDF"), qPrintable(dosya));
        }();
        // The PDF's text holds the first page's lines.
        const QString pdfMetni = kalmora::test::pdfMetni(dosya);
        [&] { QVERIFY(!pdfMetni.isEmpty()); }();
        // The first three lines are enough to tie the PDF to the preview; mid() simply gives fewer
        // when the page is shorter.
        for (const QString &satir : metin.mid(0, 3))
            [&] { QVERIFY2(pdfMetni.contains(satir), qPrintable(satir + QStringLiteral(" / ") + pdfMetni)); }();
        return metin;
    }

private slots:
    void initTestCase();
    // Runs after each test, so that acikPencere in the next one does not find an old window.
    void cleanup() { closeShownWindows(); }
    void cleanupTestCase();
    void urunListesi();
    void hareketListesi();
    void hareketListesiTekKalemTasarimi();
    void hareketListesiOnAyarli();
    void bitimSuresiDolacak();
    void satisKarlilik();
    void satisAnalizi();
    void zamAlanlar();
    void stokAylik();
    void stokHastalar();
    void pencerelerKayitli();
};

// The fixture's data comes first, then the signed-in user and the pharmacy's parameters, then the
// designs. The screens are opened by the tests, after all of it is in place.
void TestStokRaporEkranlari::initTestCase()
{
    m_db.Open();
    TScriptRunner::Execute(m_db.db, objectsScript());
    stokraporfixture::fixture(m_db.db);
    m_setup = std::make_unique<kalmora::orm::ObjectManager>(*m_db.connection);
    fixture::AktifKalfa(*m_setup);
    TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
    QVERIFY(p);
    // Printed in the report's heading, where urunListesi looks for it.
    p->EczaneAdi = QStringLiteral("GÜNEŞ ECZANESİ");
    p->Kdv1 = 0;
    p->Kdv2 = 10;
    p->Kdv3 = 20;
    p->Kdv4 = p->Kdv5 = p->Kdv6 = p->Kdv7 = 1;
    // The movement list needs three designs because its list type chooses between them. The names
    // go through fromUtf8, since the ı of "Varsayılan" is outside Latin-1.
    for (const auto &[bolum, ad] : std::initializer_list<std::pair<const char *, const char *>>{
             {"TFStokRapor_UrunListesi", "Varsayılan"},
             {"TFStokRapor_HareketListesi", "Detay Liste"},
             {"TFStokRapor_HareketListesi", "Normal Liste"},
             {"TFStokRapor_HareketListesi", "Tek Kalem Liste"},
             {"TFStokRapor_BitimSuresiDolacakListesi", "Varsayılan"},
             {"TFStokRapor_SatisKarlilik", "Varsayılan"},
             {"TFStokRapor_SatisAnalizListesi", "Varsayılan"},
             {"TFStokRapor_ZamAlanUrunFirma", "Varsayılan"},
             {"TFStokAylik", "Varsayılan"},
             {"TFStokHastalar", "Varsayılan"}})
        tasarim(QString::fromUtf8(bolum), QString::fromUtf8(ad));
    m_kayitlar << StokRaporPencereleri::Register();
}

// Registrations go first, then the object manager, and the database they work on is closed last.
void TestStokRaporEkranlari::cleanupTestCase()
{
    m_kayitlar = THookRegistrations();
    m_setup.reset();
    m_db.Close();
}

void TestStokRaporEkranlari::urunListesi()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_UrunListesi>();
    QCOMPARE(form->windowTitle(), QStringLiteral("Stok Raporları"));
    // Without shelf tracking "Yerine Göre" is not offered.
    QCOMPARE(Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->itemText(Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->count() - 1), QStringLiteral("Miktara Göre Azalan"));
    raporAl(*form);
    // Without a filter each of the fixture's seven products is listed, whether it moved or not.
    QCOMPARE(form->dsMain->rowCount(), 7);
    QCOMPARE(baslik(*form, QStringLiteral("UrunAdi")), QStringLiteral("Ürün Adı"));
    // Classification and public-price columns hidden, the public amount shown.
    QVERIFY(form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("Firma"))));
    QVERIFY(form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("KamuOrani"))));
    QVERIFY(!form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("KamuTutari"))));
    // Sorted by firm: the firm column stays.
    Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->setCurrentIndex(3);
    // The column layout is checked after a new query; choosing the order alone is not relied on to
    // change it.
    raporAl(*form);
    QVERIFY(!form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("Firma"))));
    // Sorting by firm brings back the firm column and no other classification column.
    QVERIFY(form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("UrunGrubu"))));
    // Printed in the order just chosen, so the preview is made from the second query's rows.
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("D'VİT %5_A")), qPrintable(metin.join(u'|')));
    QVERIFY(metin.contains(QStringLiteral("Ürünler Listesi")));
    QVERIFY(metin.contains(QStringLiteral("GÜNEŞ ECZANESİ")));
}

// Covers the edge of the period, the columns that grid and printout treat differently, and the
// time boxes that depend on the chosen order.
void TestStokRaporEkranlari::hareketListesi()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_HareketListesi>();
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    raporAl(*form);
    // 23:59 of the end day is inside, the next day is not.
    QCOMPARE(form->dsMain->rowCount(), 8);
    QCOMPARE(baslik(*form, QStringLiteral("Miktar")), QStringLiteral("Adet"));
    // The detail list hides the user in the grid and prints it.
    QVERIFY(form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("Kullanici"))));
    // The printout takes its fields from this list and not from the grid, so a column hidden on
    // screen can still be printed.
    QVERIFY(form->VisibleFieldsList.contains(QStringLiteral("Kullanici")));
    // The date-and-time order enables the time boxes; from the start second on.
    QVERIFY(!Kontrol<QTimeEdit>(form, QStringLiteral("edtBasSaat"))->isEnabled());
    // Index 6 is the date-and-time order. The index is used because the check depends on the place
    // of the item in the list.
    Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->setCurrentIndex(6);
    QVERIFY(Kontrol<QTimeEdit>(form, QStringLiteral("edtBasSaat"))->isEnabled());
    Kontrol<QTimeEdit>(form, QStringLiteral("edtBasSaat"))->setTime(QTime(8, 0));
    // The last sale of the period is at 23:59, so this end time must still include it and the
    // count stays at 8.
    Kontrol<QTimeEdit>(form, QStringLiteral("edtBitSaat"))->setTime(QTime(23, 59));
    raporAl(*form);
    QCOMPARE(form->dsMain->rowCount(), 8);
    // Going back to the first order must disable the time boxes again, not just leave them unused.
    Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->setCurrentIndex(0);
    QVERIFY(!Kontrol<QTimeEdit>(form, QStringLiteral("edtBasSaat"))->isEnabled());
    QCOMPARE(form->SeciliTasarim(), QStringLiteral("Detay Liste"));
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("İSMAİL O'NEİL")), qPrintable(metin.join(u'|')));
    QVERIFY(metin.contains(QStringLiteral("Stok Hareketleri Listesi")));
}

void TestStokRaporEkranlari::hareketListesiTekKalemTasarimi()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_HareketListesi>();
    // The list type chooses the design, the design the list type.
    Kontrol<QComboBox>(form, QStringLiteral("lcbListeTipi"))->setCurrentIndex(2);
    QCOMPARE(form->SeciliTasarim(), QStringLiteral("Tek Kalem Liste"));
    // This list type offers fewer orders, so the order box is filled anew when the type changes.
    QCOMPARE(Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->count(), 5);
    // The other direction of the link: choosing the design by its name moves the list type back to
    // index 0.
    form->cbxRaporTasarim->setCurrentIndex(form->cbxRaporTasarim->findText(QStringLiteral("Detay Liste")));
    QCOMPARE(Kontrol<QComboBox>(form, QStringLiteral("lcbListeTipi"))->currentIndex(), 0);
    // The step before has changed the list type, so it has to be chosen again for the query below.
    Kontrol<QComboBox>(form, QStringLiteral("lcbListeTipi"))->setCurrentIndex(2);
    // Zero dates leave the period open: every product that moved.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate());
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate());
    raporAl(*form);
    // One row per product here, not per movement. The product list has seven rows, so one product
    // of the fixture has not moved.
    QCOMPARE(form->dsMain->rowCount(), 6);
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("Stok Hareketleri (Tek Kalem)")), qPrintable(metin.join(u'|')));
    QVERIFY(metin.contains(QStringLiteral("ASPİRİN")));
}

void TestStokRaporEkranlari::hareketListesiOnAyarli()
{
    TRecordedInteraction interaction;
    // The owed-drug reminder's opening: the filter page hidden, the query run.
    auto form = ekran<TFStokRapor_HareketListesi>(
        {QStringLiteral("InitialBasTar"), an(2024, 3, 1), QStringLiteral("InitialBitTar"), an(2024, 3, 31)});
    // The query is started by the opening itself and not by a button, so the test waits until one
    // report has been counted.
    QTRY_COMPARE(form->RaporSayisi(), 1);
    QVERIFY(form->PageControl->isHidden());
    // The values were passed in as date and time, while the box must show the day alone.
    QCOMPARE(Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->Date(), QDate(2024, 3, 1));
    // The opening also chooses the order, at index 7, and not just the period.
    QCOMPARE(Kontrol<QComboBox>(form, QStringLiteral("lcbSiralamaTipi"))->currentIndex(), 7);
    // No owed-drug movement in the fixture.
    QCOMPARE(form->dsMain->rowCount(), 0);
}

void TestStokRaporEkranlari::bitimSuresiDolacak()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_BitimSuresiDolacakListesi>();
    // These are the values the screen opens with; they are checked before the test changes the
    // filter.
    QCOMPARE(Kontrol<QComboBox>(form, QStringLiteral("lcbHastaDurumu"))->currentIndex(), 2);
    QCOMPARE(Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->Date(), QDate::currentDate());
    Kontrol<QComboBox>(form, QStringLiteral("lcbHastaDurumu"))->setCurrentIndex(0);
    raporAl(*form);
    QCOMPARE(baslik(*form, QStringLiteral("AdiSoyadi")), QStringLiteral("Hasta Adı - Soyadı"));
    // The patient's id stays in the data for the program's use but is not shown to the user.
    QVERIFY(form->MasterGrid->isColumnHidden(form->dsMain->FindColumn(QStringLiteral("HastaId"))));
    // An empty result prints its design's heading.
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("Bitim Süresi Dolacak İlaçlar")), qPrintable(metin.join(u'|')));
}

void TestStokRaporEkranlari::satisKarlilik()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_SatisKarlilik>();
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    // Start and end are the same day, so the period must cover that whole day for the sale to be
    // found.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 1));
    raporAl(*form);
    QCOMPARE(form->dsMain->rowCount(), 1);
    QCOMPARE(baslik(*form, QStringLiteral("SatisToplam")), QStringLiteral("Satış Toplam"));
    // Refers to the form's own data and is read before the period is changed further down.
    const TRaporVeriSeti &v = *form->DataSourceList();
    // Looks a value up by field name in the first row. A missing field gives -1, which equals none
    // of the expected amounts, so the comparison fails instead of passing by chance.
    const auto deger = [&v](const char *a) {
        for (int i = 0; i < v.Alanlar.size(); ++i)
            if (v.Alanlar.at(i).Adi == QLatin1String(a))
                return v.Satirlar.first().value(i).toDouble();
        return -1.0;
    };
    QCOMPARE(deger("SatisToplam"), 37.5);
    QCOMPARE(deger("MaliyetToplami"), 30.0);
    // The profit is the sale less its cost: 37.5 - 30 = 7.5.
    QCOMPARE(deger("KarTutariKdvli"), 7.5);
    // The rate is taken on the sale, 7.5 / 37.5 = 20 percent. Taken on the cost it would be 25.
    QCOMPARE(deger("KarOrani"), 20.0);
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("37,50")) && metin.contains(QStringLiteral("7,50")), qPrintable(metin.join(u'|')));
    // The retail page over March: the first group made 10 with VAT, 10 / 1.10 without.
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    // Changing the page is what fills it: there is no raporAl between the new end date and the
    // check of the table.
    form->RaporPageControl->setCurrentWidget(Kontrol<QTableWidget>(form, QStringLiteral("tsPerakendeAltToplam")));
    QTableWidget *t = Kontrol<QTableWidget>(form, QStringLiteral("tsPerakendeAltToplam"));
    // Row 0 holds the group's name, and the profit lines follow below it with their amounts in
    // column 1.
    QCOMPARE(t->item(0, 0)->text(), QStringLiteral("İLAÇ"));
    QCOMPARE(t->item(1, 0)->text(), QStringLiteral("KDV'li Kar Toplam"));
    QCOMPARE(t->item(1, 1)->text(), QStringLiteral("10"));
    // 10 / 1.10 = 9.0909, shown with two decimals and a comma.
    QCOMPARE(t->item(2, 1)->text(), QStringLiteral("9,09"));
}

void TestStokRaporEkranlari::satisAnalizi()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_SatisAnalizListesi>();
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    // Index 2 keeps the prescription sales and index 1, used further down, the wider choice with
    // four rows.
    Kontrol<QComboBox>(form, QStringLiteral("lcbIslemYeri"))->setCurrentIndex(2);
    raporAl(*form);
    // The prescription line: 2 × 20 less 3.
    QCOMPARE(form->dsMain->rowCount(), 1);
    // The text of the cell is compared, so the two decimals and the comma are checked along with
    // 40 - 3 = 37.
    QCOMPARE(sutun(*form, QStringLiteral("IskontoluTutar")), QStringList{QStringLiteral("37,00")});
    QCOMPARE(baslik(*form, QStringLiteral("IskontoluTutar")), QStringLiteral("İskontolu Tutar"));
    Kontrol<QComboBox>(form, QStringLiteral("lcbIslemYeri"))->setCurrentIndex(1);
    raporAl(*form);
    QCOMPARE(form->dsMain->rowCount(), 4);
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("AYŞE YILMAZ")), qPrintable(metin.join(u'|')));
}

void TestStokRaporEkranlari::zamAlanlar()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokRapor_ZamAlanUrunFirma>();
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    raporAl(*form);
    QCOMPARE(sutun(*form, QStringLiteral("UrunAdi")), QStringList{QStringLiteral("ASPİRİN")});
    QCOMPARE(baslik(*form, QStringLiteral("Tutar")), QStringLiteral("PSF Kar Tutar"));
    // The institution page has no rows until it is queried.
    Kontrol<QTabBar>(form, QStringLiteral("tbSayfalar"))->setCurrentIndex(1);
    QCOMPARE(form->dsMain->rowCount(), 0);
    // Going back must show the first page's row again without a new query; the two pages keep
    // their rows apart.
    Kontrol<QTabBar>(form, QStringLiteral("tbSayfalar"))->setCurrentIndex(0);
    QCOMPARE(form->dsMain->rowCount(), 1);
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("Zam Alan")) && metin.contains(QStringLiteral("37,50")), qPrintable(metin.join(u'|')));
}

void TestStokRaporEkranlari::stokAylik()
{
    TRecordedInteraction interaction;
    // The product is handed over at opening, so the screen can run its first report without the
    // user choosing anything.
    auto form = ekran<TFStokAylik>({QStringLiteral("InitialStokID"), int(Aspirin)});
    QTRY_COMPARE(form->RaporSayisi(), 1);
    // A new year starts a query by itself. Waiting for the count to reach 2 keeps the checks below
    // from reading the rows of the first one.
    Kontrol<QSpinBox>(form, QStringLiteral("sedYil"))->setValue(2024);
    QTRY_COMPARE(form->RaporSayisi(), 2);
    // A row for each month, also for months without a movement.
    QCOMPARE(form->dsMain->rowCount(), 12);
    // Counted from zero, so 2 is the third month. value() gives an empty text for a short list,
    // which fails the comparison and does not crash.
    QCOMPARE(sutun(*form, QStringLiteral("AyName")).value(2), QStringLiteral("Mart"));
    QCOMPARE(baslik(*form, QStringLiteral("Cikan")), QStringLiteral("Satılanlar"));
    QCOMPARE(Kontrol<QLabel>(form, QStringLiteral("lblGirenler"))->text(), QStringLiteral("20"));
    // Every outgoing movement without the box: the column reads "Çıkanlar".
    Kontrol<QCheckBox>(form, QStringLiteral("chkSatislar"))->setChecked(false);
    // Unticking the box is the third query, again started without the report button.
    QTRY_COMPARE(form->RaporSayisi(), 3);
    QCOMPARE(baslik(*form, QStringLiteral("Cikan")), QStringLiteral("Çıkanlar"));
    // The prescription label has no meaning once the column counts other outgoing movements
    // besides sales, so it must be hidden.
    QVERIFY(Kontrol<QLabel>(form, QStringLiteral("lblRecete"))->isHidden());
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("Stok Aylık Rapor")) && metin.contains(QStringLiteral("Ocak")), qPrintable(metin.join(u'|')));
}

void TestStokRaporEkranlari::stokHastalar()
{
    TRecordedInteraction interaction;
    auto form = ekran<TFStokHastalar>({QStringLiteral("InitialStokID"), int(Dvit), QStringLiteral("InitialStokAdi"),
                                       QStringLiteral("D'VİT %5_A")});
    QCOMPARE(form->windowTitle(), QStringLiteral("D'VİT %5_A - Kullanan Hastalar Listesi"));
    // The opening runs one query by itself; the period is set afterwards, so the report has to be
    // run again with raporAl.
    QTRY_COMPARE(form->RaporSayisi(), 1);
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBasTar"))->SetDate(QDate(2024, 3, 1));
    Kontrol<TNorvik_cxDateEdit>(form, QStringLiteral("edtBitTar"))->SetDate(QDate(2024, 3, 31));
    raporAl(*form);
    QCOMPARE(sutun(*form, QStringLiteral("HastaAdi")).size(), 1);
    // "Borç İlaç" narrows the shown rows without a query: none.
    Kontrol<QComboBox>(form, QStringLiteral("lcbIslemYeri"))->setCurrentIndex(3);
    QCOMPARE(form->dsMain->rowCount(), 0);
    // The row hidden by the choice before must come back, again from the rows already loaded.
    Kontrol<QComboBox>(form, QStringLiteral("lcbIslemYeri"))->setCurrentIndex(2);
    QCOMPARE(form->dsMain->rowCount(), 1);
    const QStringList metin = yazdir(*form);
    QVERIFY2(metin.contains(QStringLiteral("Ürünü Kullanan Hastalar Listesi")), qPrintable(metin.join(u'|')));
}

void TestStokRaporEkranlari::pencerelerKayitli()
{
    // The names are the class names under which StokRaporPencereleri::Register() enters the
    // windows; a failure reports the name that is missing.
    for (const char *ad : {"TFStokRapor_UrunListesi", "TFStokRapor_HareketListesi", "TFStokRapor_BitimSuresiDolacakListesi",
                           "TFStokRapor_SatisKarlilik", "TFStokRapor_SatisAnalizListesi", "TFStokRapor_ZamAlanUrunFirma",
                           "TFStokAylik", "TFStokHastalar"})
        QVERIFY2(TWindowRegistry::Instance().IsRegistered(QString::fromLatin1(ad)), ad);
}

// Supplies main() for the test program; the moc output follows because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TestStokRaporEkranlari)
#include "tst_stokraporekranlari.moc"
