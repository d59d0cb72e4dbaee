// The serial last-state and serial movement screens: a 10-pack line's
// serial rows carry one pack's share (the footer is the line's amount), the
// list type's field lists reach the printout, the owed-drug state shows and
// sorts its account column, the data-matrix file, the shipped destruction
// designs kept.

#include "report/stock/forms/FStokRapor_SeriHareketListesi.h"
#include "report/stock/forms/FStokRapor_SeriSonDurumListesi.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace kalmora::test;

// Both screens read one set of data made in initTestCase: ten packs S0 to S9 in stock and one pack
// B1 handed to a patient. Each test builds its own screen and writes no stock rows itself, so the
// tests do not depend on each other's order. Changing the number of packs or the line's amount
// shifts the row counts and totals expected below.
class TestSeriRaporlari : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    int urun = 0;
    // A fixed date, so that the data-matrix line in sonDurum can be written out in full with
    // 270630.
    const QDate miad{2027, 6, 30};

private slots:
    void initTestCase()
    {
        o.Open();
        // Both screens print, so the designs of each are loaded under its class name before any
        // test runs.
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFStokRapor_SeriSonDurumListesi"));
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFStokRapor_SeriHareketListesi"));
        urun = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("AĞRI KESİCİ"), o.d.Grup(QStringLiteral("İLAÇ")));
        o.d.Fiyat(urun, 2, QDateTime::currentDateTime().addDays(-40), 15);
        const QDateTime tarih = QDateTime::currentDateTime().addSecs(-3600);
        const int fatura = o.d.Fis(sftAlisFaturasi, tarih, o.Cari(QStringLiteral("DEPO A.Ş."), 1));
        const int satir = o.d.Hareket(fatura, urun, sftAlisFaturasi, 1, 10, tarih);
        // The amount is set apart from the price on purpose of the check: one pack's share is 100
        // / 10 = 10, while the price is 15, so a row that showed the price would be noticed.
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET TUTAR = 100 WHERE ID = $1"), {satir});
        // All ten serials hang on the one purchase line of 10, the case in which a line's amount
        // has to be shared out among its packs.
        for (int i = 0; i < 10; ++i)
            o.d.SeriHareket(o.d.Seri(urun, QStringLiteral("S%1").arg(i), 1, 1, QDateTime(miad, QTime()), QStringLiteral("A1"),
                                     {{"BARKOD", QStringLiteral("8690000000011")}}),
                            satir, sftAlisFaturasi, 1);
        // one pack given to a patient as an owed drug
        const int hasta = o.Hasta(QStringLiteral("Zeynep"), QStringLiteral("İnce"));
        // The hand-over is dated a minute after the purchase, which makes it the later movement of
        // B1; with the purchase an hour ago it still lies in the past.
        const int borc = o.d.Fis(sftBorcIlac, tarih.addSecs(60), hasta);
        const int borcSatiri = o.d.Hareket(borc, urun, sftBorcIlac, 2, 1, tarih.addSecs(60));
        const int s = o.d.Seri(urun, QStringLiteral("B1"), 2, sftBorcIlac, QDateTime(miad, QTime()), QStringLiteral("A1"));
        // B1 is linked to the purchase line as well, so that line carries eleven serials: it
        // counts among the entries, but is no longer in stock.
        o.d.SeriHareket(s, satir, sftAlisFaturasi, 1);
        o.d.SeriHareket(s, borcSatiri, sftBorcIlac, 2);
    }
    void cleanupTestCase() { o.Close(); }

    void hareketlerPaketPayi()
    {
        TFStokRapor_SeriHareketListesi e;
        QVERIFY(showActive(&e));
        // The enum value is used as the combo index, so the order of the entries must match the
        // enum.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbHareketTipi"))->setCurrentIndex(shrtGiris);
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(rltDetay);
        e.btnShowReportClick();
        // S0 to S9 and B1 all came in through the purchase, which gives 11 entry rows.
        QCOMPARE(e.dsMain->rowCount(), 11);
        QCOMPARE(e.Liste().at(0).Adet, 1.0);
        // The footer adds up the rows: 11 packs with a share of 10 each make 110,00.
        QCOMPARE(e.MasterGrid->FooterText(e.dsMain->FindColumn(QStringLiteral("Tutar"))), QStringLiteral("110,00"));
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("Tutar")).toDouble(), 10.0);
        // The check stops after the product part, 01 and the 14-digit barcode, because the serial
        // that stands in row 0 is not assumed.
        QVERIFY(e.dsMain->FieldValue(0, QStringLiteral("Karekod")).toString().startsWith(QStringLiteral("0108690000000011")));
        // The same three fields move to HiddenFieldsList when the list type changes below; the
        // printout takes its columns from these lists.
        QCOMPARE(e.VisibleFieldsList, (QStringList{"IslemIzahi", "Kdv", "Fiyat"}));
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(QStringLiteral("Varsayılan")));
        QString hata;
        // The supplier's name is in the printout because IslemIzahi is visible in the detailed
        // list.
        QString text = raporfx::yazdirPdf(this, [&] { e.AlanListeleriyleYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Seri Hareketleri")) && text.contains(QStringLiteral("DEPO A.Ş.")), qPrintable(text + hata));
        // "Normal Liste" hides the account, VAT and price in the grid and the printout
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(rltNormal);
        e.btnShowReportClick();
        QCOMPARE(e.HiddenFieldsList, (QStringList{"IslemIzahi", "Kdv", "Fiyat"}));
        // The column is hidden, not removed: FindColumn still finds it in the data.
        QVERIFY(e.MasterGrid->isColumnHidden(e.dsMain->FindColumn(QStringLiteral("IslemIzahi"))));
        // The missing supplier proves something only if the page has content, so the product name
        // is required as well.
        text = raporfx::yazdirPdf(this, [&] { e.AlanListeleriyleYazdir(); });
        QVERIFY2(!text.contains(QStringLiteral("DEPO A.Ş.")) && text.contains(QStringLiteral("AĞRI KESİCİ")), qPrintable(text));
        // a serial number typed: that pack only
        Kontrol<QLineEdit>(&e, QStringLiteral("edtSeriNo"))->setText(QStringLiteral("S3"));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
    }

    // Three designs that must survive a delete, each refused with the same warning: two that
    // belong to this screen and the default one, which the base form guards.
    void tasarimlarKorunur_data()
    {
        QTest::addColumn<QString>("tasarim");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("destruction list") << QStringLiteral("İmha Bildirim Çizelgesi(Varsayılan)")
                                          << QStringLiteral("Uyarı|Varsayılan Tasarımı Silemezsiniz!");
        QTest::newRow("coupon list") << QStringLiteral("Küpürlü Imha Bildirimi(Varsayılan)")
                                     << QStringLiteral("Uyarı|Varsayılan Tasarımı Silemezsiniz!");
        QTest::newRow("default, the base's refusal") << QStringLiteral("Varsayılan")
                                                     << QStringLiteral("Uyarı|Varsayılan Tasarımı Silemezsiniz!");
    }
    void tasarimlarKorunur()
    {
        QFETCH(QString, tasarim);
        QFETCH(QString, mesaj);
        TFStokRapor_SeriHareketListesi e;
        QVERIFY(showActive(&e));
        // If the design is not in the box, findText gives -1 and nothing is selected; the
        // comparison below then stops the test before the delete is triggered.
        e.cbxRaporTasarim->setCurrentIndex(e.cbxRaporTasarim->findText(tasarim));
        QCOMPARE(e.SeciliTasarim(), tasarim);
        auto record = std::make_shared<TInteractionRecord>();
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.findChild<QAction *>(QStringLiteral("btnTasarimSil"))->trigger();
        }
        // Exactly one message, and after it the design must still be in the box, so a warning
        // shown after a real deletion would not pass.
        QCOMPARE(record->Texts(QStringLiteral("message")), QStringList{mesaj});
        QVERIFY(e.cbxRaporTasarim->findText(tasarim) >= 0);
    }

    void sonDurum()
    {
        TFStokRapor_SeriSonDurumListesi e;
        QVERIFY(showActive(&e));
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSeriSonDurum"))->setCurrentIndex(ssdtEldekiler);
        e.btnShowReportClick();
        // S0 to S9 are in hand; B1 has gone to the patient and is left out.
        QCOMPARE(e.dsMain->rowCount(), 10);
        QVERIFY(e.MasterGrid->isColumnHidden(e.dsMain->FindColumn(QStringLiteral("BorcIlacCari"))));
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("SonGirisHareketCari")).toString(), QStringLiteral("DEPO A.Ş."));
        QTemporaryDir dir;
        auto record = std::make_shared<TInteractionRecord>();
        auto interaction = std::make_unique<TDosyaSecen>(record);
        // Chosen without an extension, while the file is read back as liste.txt, so the screen
        // must complete the name. Set it before the object is moved into the scope.
        interaction->Dosya = dir.filePath(QStringLiteral("liste"));
        {
            Tools::TInteractionScope scope(std::move(interaction));
            // The export is a push button on this screen, not a menu action as on the
            // expiring-products screen.
            Kontrol<QPushButton>(&e, QStringLiteral("btnKarekodSakla"))->click();
        }
        QFile f(dir.filePath(QStringLiteral("liste.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 10);
        // Read in parts, the line is 01 08690000000011, 21 S3 and a dash, 17 270630 and 10 A1:
        // barcode, serial, expiry 30 June 2027 and batch.
        QVERIFY2(lines.contains(QStringLiteral("010869000000001121S3-1727063010A1")), qPrintable(lines.join(u'\n')));
        // owed drugs: the account column shown, sorted by it
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSeriSonDurum"))->setCurrentIndex(ssdtBorcIlacCikis);
        e.btnShowReportClick();
        // B1 is the one pack whose last movement is an owed-drug hand-over.
        QCOMPARE(e.dsMain->rowCount(), 1);
        QVERIFY(!e.MasterGrid->isColumnHidden(e.dsMain->FindColumn(QStringLiteral("BorcIlacCari"))));
        // The account shown is the patient of the owed-drug document, not the supplier of the
        // purchase that B1 is also linked to.
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("BorcIlacCari")).toString(), QStringLiteral("Zeynep İnce"));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.AlanListeleriyleYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Seri Son Durum Listesi")) && text.contains(QStringLiteral("Zeynep İnce")),
                 qPrintable(text + hata));
    }
};

// Supplies main() with the Qt application that the widgets need. The moc file is included after it
// because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestSeriRaporlari)
#include "tst_seriraporlari.moc"
