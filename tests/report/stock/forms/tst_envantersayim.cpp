// The inventory list written by the inventory preparation and read back by
// the count comparison: a name with ";" and quotes stays one field, Turkish
// letters survive, a product found in one list only is coloured, a second
// comparison appends and "Temizle" empties; the inventory printed with its
// default design.

#include "report/stock/forms/FEnvanterHazirlama.h"
#include "report/stock/forms/FSayimKarsilastirma.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

using namespace kalmora::test;

// Qt Test runs the private slots in declaration order against one shared database, so the stock
// written by one slot is what the next one meets. dosyaKarsilastirmadanGecer lowers the stock to 4
// and 0, and yazdir then prints from those figures.
class TestEnvanterSayim : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Filled in by initTestCase; the comparison test books its losses on the same two products.
    int urunA = 0, urunB = 0;
    QTemporaryDir dir;

    // Exports the form's list through its CSV action, checks the success message and returns the
    // full path of the file, ready to be typed into the comparison form.
    QString csv(TFEnvanterHazirlama &e, const QString &ad)
    {
        // The record is shared with the interaction, so the messages can still be read after the
        // scope has taken and released the interaction.
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        interaction->Dosya = dir.filePath(ad);
        {
            Tools::TInteractionScope scope(std::move(interaction));
            e.findChild<QAction *>(QStringLiteral("btnCsvAktar"))->trigger();
        }
        // On failure QCOMPARE executes a plain return, which does not compile in a function
        // returning QString, hence the void lambda. A failed check leaves the lambda alone, so csv
        // still returns its path.
        [&] { QCOMPARE(record->Texts(QStringLiteral("message")),
                       QStringList{QStringLiteral("Bilgi|Liste başarıyla \"%1\" kaydedildi.").arg(dir.filePath(ad))}); }();
        return dir.filePath(ad);
    }

private slots:
    void initTestCase()
    {
        o.Open();
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFEnvanterHazirlama"));
        const int grup = o.d.Grup(QStringLiteral("İLAÇ"));
        urunA = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI; KESİCİ \"FORT\""), grup);
        urunB = o.d.Urun(QStringLiteral("8690000000028"), QStringLiteral("ŞURUP İĞDE"), grup);
        for (int u : {urunA, urunB})
            o.d.Fiyat(u, 2, QDateTime::currentDateTime().addDays(-30), 20);
        // The dates are staggered: prices 30 days back, purchase 10 days back, losses later booked
        // 1 day back. Each loss therefore falls after the purchase it draws on.
        const QDateTime t = QDateTime::currentDateTime().addDays(-10);
        const int f = o.d.Fis(sftAlisFaturasi, t, o.Cari(QStringLiteral("DEPO"), 1));
        // Opening stock: 5 of the first product and 2 of the second, the amounts the first
        // exported list is expected to hold.
        o.d.Hareket(f, urunA, sftAlisFaturasi, 1, 5, t);
        o.d.Hareket(f, urunB, sftAlisFaturasi, 1, 2, t);
    }
    void cleanupTestCase() { o.Close(); }

    void gunSonu()
    {
        TFEnvanterHazirlama e;
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtEnvanterTarihi"))->SetDate(QDate(2026, 12, 31));
        // The chosen day is extended to its last second, so a movement at 14:00 on 31 December
        // still falls within the inventory date.
        QCOMPARE(e.EnvanterTarihi(), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)));
        // The form is not shown here, so isVisible would be false in both states. isVisibleTo
        // tells whether the box would appear with its form.
        QVERIFY(!Kontrol<QComboBox>(&e, QStringLiteral("lcbFiyatTuru"))->isVisibleTo(&e));
        Kontrol<QComboBox>(&e, QStringLiteral("lcbMaliyetTuru"))->setCurrentIndex(3);
        QVERIFY(Kontrol<QComboBox>(&e, QStringLiteral("lcbFiyatTuru"))->isVisibleTo(&e));
    }

    void dosyaKarsilastirmadanGecer()
    {
        TFEnvanterHazirlama e;
        QVERIFY(showActive(&e));
        const QString birinci = csv(e, QStringLiteral("EnvanterListe1.csv")); // queries first
        QCOMPARE(e.dsMain->rowCount(), 2);
        // the count: A one less, B gone
        const QDateTime t = QDateTime::currentDateTime().addDays(-1);
        // Booked after the first export, so the two files differ: 5 - 1 = 4 for the first product
        // and 2 - 2 = 0 for the second.
        const int f = o.d.Fis(sftZayiat, t);
        o.d.Hareket(f, urunA, sftZayiat, 2, 1, t);
        o.d.Hareket(f, urunB, sftZayiat, 2, 2, t);
        // With this box checked the product at zero drops out of the list, which leaves it missing
        // from the second file.
        Kontrol<QCheckBox>(&e, QStringLiteral("chkEldekiler"))->setChecked(true);
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        const QString ikinci = csv(e, QStringLiteral("EnvanterListe2.csv"));

        TFSayimKarsilastirma k;
        QVERIFY(showActive(&k));
        QVERIFY(!k.findChild<QAction *>(QStringLiteral("btnRaporAl"))->isVisible());
        Kontrol<QLineEdit>(&k, QStringLiteral("bedtList1"))->setText(birinci);
        Kontrol<QLineEdit>(&k, QStringLiteral("bedtList2"))->setText(ikinci);
        Kontrol<QPushButton>(&k, QStringLiteral("btnKarsilastir"))->click();
        QCOMPARE(k.Sonuclar().size(), 2);
        // The order of the results is not assumed: both records are found by barcode.
        const TKarsilastirDto &a = k.Sonuclar().at(0).Barkod == QStringLiteral("8690000000011") ? k.Sonuclar().at(0)
                                                                                               : k.Sonuclar().at(1);
        QCOMPARE(a.UrunAdi, QStringLiteral("AĞRI; KESİCİ \"FORT\""));
        QCOMPARE(a.Mevcut1, 5.0);
        QCOMPARE(a.Mevcut2, 4.0);
        QVERIFY(a.IsExistList1 && a.IsExistList2);
        const int b = k.Sonuclar().at(0).Barkod == QStringLiteral("8690000000028") ? 0 : 1;
        QCOMPARE(k.Sonuclar().at(b).UrunAdi, QStringLiteral("ŞURUP İĞDE"));
        QVERIFY(k.Sonuclar().at(b).IsExistList1 && !k.Sonuclar().at(b).IsExistList2);
        QColor arka, yazi;
        // b serves as index in the results and as grid row, so this relies on both having the same
        // order. The handler returns true when it sets colours, here for the product missing from
        // the second list.
        QVERIFY(k.MasterGrid->OnCustomDrawCell(b, arka, yazi));
        QCOMPARE(arka, k.Liste1Rengi);
        QCOMPARE(yazi, QColor(Qt::white));
        // With two results, 1 - b is the other row. Its product is in both lists, and differing
        // amounts (5 and 4) do not colour it.
        QVERIFY(!k.MasterGrid->OnCustomDrawCell(1 - b, arka, yazi));
        QCOMPARE(k.dsMain->Columns().at(k.dsMain->FindColumn(QStringLiteral("Mevcut1"))).Caption, QStringLiteral("Mevcut 1"));
        QVERIFY(k.MasterGrid->isColumnHidden(k.dsMain->FindColumn(QStringLiteral("IsExistList1"))));
        // The same two files again: 2 rows are added to the 2 already there, without merging equal
        // barcodes.
        Kontrol<QPushButton>(&k, QStringLiteral("btnKarsilastir"))->click();
        QCOMPARE(k.dsMain->rowCount(), 4);
        Kontrol<QPushButton>(&k, QStringLiteral("btnTemizle"))->click();
        QCOMPARE(k.dsMain->rowCount(), 0);
        // a file that cannot be read: its error, nothing added
        Kontrol<QLineEdit>(&k, QStringLiteral("bedtList2"))->setText(dir.filePath(QStringLiteral("yok.csv")));
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            Kontrol<QPushButton>(&k, QStringLiteral("btnKarsilastir"))->click();
        }
        QCOMPARE(record->Texts(QStringLiteral("message")).size(), 1);
        QCOMPARE(k.dsMain->rowCount(), 0);
    }

    void yazdir()
    {
        TFEnvanterHazirlama e;
        QVERIFY(showActive(&e));
        QCOMPARE(e.SeciliTasarim(), QStringLiteral("Varsayılan"));
        e.btnShowReportClick();
        QString hata;
        QString text = raporfx::yazdirPdf(this, [&] { e.EnvanterYazdir(); }, &hata);
        // The second product is at zero stock by now and is still printed, because chkEldekiler is
        // not checked on this new form.
        QVERIFY2(text.contains(QStringLiteral("Son Alış Fiyatına Göre Maliyet")) && text.contains(QStringLiteral("ŞURUP İĞDE")),
                 qPrintable(text + hata));
        // The selected design follows the active tab, so the page has to be switched before the
        // second printout.
        e.RaporPageControl->setCurrentWidget(Kontrol<QWidget>(&e, QStringLiteral("tsAltToplamlar")));
        QCOMPARE(e.SeciliTasarim(), QStringLiteral("Alt Toplam"));
        QVERIFY(e.AltToplamlar());
        text = raporfx::yazdirPdf(this, [&] { e.EnvanterYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Satış Fiyat Toplamı (KDVli)")), qPrintable(text + hata));
    }
};

// Supplies main with an application object, which the widgets need. The moc include below it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestEnvanterSayim)
#include "tst_envantersayim.moc"
