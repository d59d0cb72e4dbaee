// The idle, surplus, purchase-invoice and swap list screens on a small
// pharmacy: setting the shown idle products passive (only what the grid's
// filter shows, their number in the question), the surplus period's day
// count, the VAT captions and the list type's design, one pack a row on the
// swap list with its footer right, and each printed with its default design.

#include "data/EczaneParametreleri.h"
#include "report/stock/forms/FStokRapor_AlisFaturaListesi.h"
#include "report/stock/forms/FStokRapor_HareketGormeyenUrunlerListesi.h"
#include "report/stock/forms/FStokRapor_StokFazlasiUrunlerListesi.h"
#include "report/stock/forms/FStokRapor_TakaslarListesi.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QtTest>

using namespace kalmora::test;

// initTestCase fills one small database that the tests read through the shared environment o. Each
// test opens its screen on the stack, presses the report button in code and checks the grid's
// model, the captions and the text of the printed PDF. The one test that changes products puts
// them back, so the tests do not depend on their order.
class TestStokListeleri : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    // Ids of the three products that get a price but no movement, which is what makes them idle.
    QList<int> bosUrunler;
    int eczane = 0;

    // A fixed moment in 2026, at ten o'clock unless another hour is given; used for the dates from
    // which prices hold.
    static QDateTime an(int ay, int g, int saat = 10) { return QDateTime(QDate(2026, ay, g), QTime(saat, 0)); }
    // The index is negative when the report has no such column, and the tests use that to check
    // that a column is absent.
    int kolon(TFRepoRaporFiltre &e, const QString &alan) { return e.dsMain->FindColumn(alan); }

private slots:
    void initTestCase()
    {
        o.Open();
        for (const char *b : {"TFStokRapor_HareketGormeyenUrunlerListesi", "TFStokRapor_StokFazlasiUrunlerListesi",
                              "TFStokRapor_AlisFaturaListesi", "TFStokRapor_TakaslarListesi"})
            raporfx::TEkranOrtami::Tasarimlar(QLatin1String(b));
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleriniYukle();
        QVERIFY(p);
        // The VAT captions are built from these rates: 10 and 20 give "%10" and "%20", and a rate
        // of 0 leaves its columns out.
        p->Kdv1 = 10;
        p->Kdv2 = 20;
        p->Kdv3 = 0;
        p->Kdv4 = 0;
        const int grup = o.d.Grup(QStringLiteral("İLAÇ"));
        for (const char *ad : {"ATEŞ DÜŞÜRÜCÜ", "BOĞAZ PASTİLİ", "ÇAY KARIŞIMI"}) {
            // The number is padded to five digits, so the barcodes are 13 digits long: the first
            // is 86900000 followed by 00010, the next end in 00011 and 00012.
            const int u = o.d.Urun(QStringLiteral("86900000%1").arg(bosUrunler.size() + 10, 5, 10, QLatin1Char('0')),
                                   QString::fromUtf8(ad), grup);
            o.d.Fiyat(u, 2, an(1, 1), 5);
            bosUrunler << u;
        }
        const int depo = o.Cari(QStringLiteral("MERKEZ DEPO"), 1);
        eczane = o.Cari(QStringLiteral("GÜNEŞ ECZANESİ"), 2);
        const int satilan = o.d.Urun(QStringLiteral("8690000000998"), QStringLiteral("ŞURUP"), grup);
        o.d.Fiyat(satilan, 2, an(1, 1), 20);
        // The invoice and the swap are dated from today, because their tests do not set a period
        // and rely on the one the screens open with. A fixed date would drop out of it in time.
        const QDateTime bugun = QDateTime::currentDateTime();
        const int fatura = o.d.Fis(sftAlisFaturasi, bugun.addDays(-3), depo);
        // The invoice total includes VAT: 100 for the goods and 10 of VAT make the 110,00 looked
        // for in the printout.
        o.d.Exec(QStringLiteral("UPDATE STOK_FIS SET TOPLAM = 110, KDV_TOPLAM = 10 WHERE ID = $1"), {fatura});
        const int alis = o.d.Hareket(fatura, satilan, sftAlisFaturasi, 1, 10, bugun.addDays(-3));
        // The line agrees with its invoice: a base of 100 at 10 percent gives 10 of VAT.
        o.d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET TUTAR = 100, KDV_ORANI = 10, KDV_MATRAHI = 100, KDV_TUTARI = 10 "
                                "WHERE ID = $1"),
                 {alis});
        // a swap line of 10 packs and 2 free goods, each pack serialised
        const int takas = o.d.Fis(sftTakas, bugun.addDays(-2), eczane);
        o.d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", takas}, {"TAKAS_TIPI", 1}});
        // The last argument is the whole quantity, 10 + 2 = 12, and the loop below must make as
        // many serials for the list to show one row a pack.
        const int satir = o.d.Hareket(takas, satilan, sftTakas, 2, 10, bugun.addDays(-2), false, 2, 12);
        // Serial numbers run from T0 to T11 and are all tied to the same swap line; the printout
        // is searched for T0.
        for (int i = 0; i < 12; ++i)
            o.d.SeriHareket(o.d.Seri(satilan, QStringLiteral("T%1").arg(i), 2, 7, QDateTime(QDate(2028, 1, 1), QTime()),
                                     QStringLiteral("L1")),
                            satir, sftTakas, 2);
    }
    void cleanupTestCase() { o.Close(); }

    // Only the rows the filter shows become passive; the question names their number.
    void hareketGormeyenlerPasif()
    {
        TFStokRapor_HareketGormeyenUrunlerListesi e;
        QVERIFY(showActive(&e));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 3);
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("UrunAdi")).toString(), QStringLiteral("ATEŞ DÜŞÜRÜCÜ"));
        // A small ğ finds BOĞAZ PASTİLİ, so the filter ignores case for Turkish letters too.
        e.MasterGrid->SetColumnFilter(kolon(e, QStringLiteral("UrunAdi")), QStringLiteral("ğ"));
        QCOMPARE(e.GosterilenUrunler().size(), 1);
        e.MasterGrid->SetColumnFilter(kolon(e, QStringLiteral("UrunAdi")), QString());
        // Ş occurs in ATEŞ DÜŞÜRÜCÜ and ÇAY KARIŞIMI but not in BOĞAZ PASTİLİ, which leaves two of
        // three rows.
        e.MasterGrid->SetColumnFilter(kolon(e, QStringLiteral("UrunAdi")), QStringLiteral("Ş"));
        // Kept from before the button is pressed, to compare with the database afterwards.
        const QList<int> gosterilen = e.GosterilenUrunler();
        QCOMPARE(gosterilen.size(), 2);
        auto record = std::make_shared<TInteractionRecord>();
        // The answer given to the confirmation question; the same record also collects the
        // question's text for the check below.
        record->Answers = {mrYes};
        {
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            Kontrol<QAction>(&e, QStringLiteral("btnPasif"))->trigger();
        }
        // Title and text are joined by a bar. The number must be the 2 filtered rows, not the 3
        // rows of the report.
        QCOMPARE(record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Listedeki 2 stoğun tamamı pasif yapılacaktır. ONAYLIYOR MUSUNUZ ?")});
        // DURUM is read from the table itself: F for the two products shown, T for the one the
        // filter had hidden.
        for (int u : bosUrunler)
            QCOMPARE(o.d.Value(QStringLiteral("SELECT DURUM FROM STOK WHERE ID = $1"), {u}).toString(),
                     gosterilen.contains(u) ? QStringLiteral("F") : QStringLiteral("T"));
        QCOMPARE(e.dsMain->rowCount(), 3); // left on screen
        // Makes the products active again, as the database is shared with the other tests.
        o.d.Exec(QStringLiteral("UPDATE STOK SET DURUM = 'T'"));
        const QString text = raporfx::yazdirPdf(this, [&] { e.Yazdir(); });
        QVERIFY2(text.contains(QStringLiteral("Hareket Görmeyen Ürünler Listesi")), qPrintable(text));
    }

    void stokFazlasiGunSayisi()
    {
        TFStokRapor_StokFazlasiUrunlerListesi e;
        QVERIFY(showActive(&e));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBasTar"))->SetDate(QDate(2026, 1, 1));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitTar"))->SetDate(QDate(2026, 1, 31));
        // The count is the difference of the dates, 31 - 1 = 30, and does not include both end
        // days.
        QCOMPARE(e.TarihArasiGunSayisi(), QStringLiteral("30"));
        // With start and end swapped the count stays 30 and does not turn negative.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBasTar"))->SetDate(QDate(2026, 1, 31));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitTar"))->SetDate(QDate(2026, 1, 1));
        QCOMPARE(e.TarihArasiGunSayisi(), QStringLiteral("30"));
        // A period around today for the query itself; what is checked is that a data set comes
        // back, not its rows.
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBasTar"))->SetDate(QDate::currentDate().addMonths(-1));
        Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitTar"))->SetDate(QDate::currentDate());
        e.btnShowReportClick();
        QVERIFY(e.DataSourceList());
    }

    void alisFaturalari()
    {
        TFStokRapor_AlisFaturaListesi e;
        QVERIFY(showActive(&e));
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Detay Liste"));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        const int k = kolon(e, QStringLiteral("Kdv1Tutari"));
        QVERIFY(k >= 0);
        QCOMPARE(e.dsMain->Columns().at(k).Caption, QStringLiteral("Kdv Tutarı %10"));
        QCOMPARE(e.dsMain->Columns().at(kolon(e, QStringLiteral("Kdv2Matrahi"))).Caption, QStringLiteral("Kdv Matrahı %20"));
        // Kdv3 is 0, so the column must not exist at all, which is more than being hidden.
        QVERIFY(kolon(e, QStringLiteral("Kdv3Tutari")) < 0);
        // Sales value of the purchased goods: 10 packs at the price of 20.
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("SatisTutari")).toDouble(), 200.0);
        QString hata;
        QString text = raporfx::yazdirPdf(this, [&] { e.YazdirVeTasarimiKoru(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("MERKEZ DEPO")) && text.contains(QStringLiteral("110,00")), qPrintable(text + hata));
        // Changing the list type must choose the matching design too, without the design box being
        // touched.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(1);
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Tek Kalem Liste"));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("DepoUnvani")).toString(), QStringLiteral("MERKEZ DEPO"));
        text = raporfx::yazdirPdf(this, [&] { e.YazdirVeTasarimiKoru(); });
        QVERIFY2(text.contains(QStringLiteral("Depolara Göre")), qPrintable(text));
        // Printing must leave the chosen design as it was.
        QCOMPARE(e.cbxRaporTasarim->currentText(), QStringLiteral("Tek Kalem Liste"));
    }

    void takaslar()
    {
        TFStokRapor_TakaslarListesi e;
        QVERIFY(showActive(&e));
        QVERIFY(Kontrol<QCheckBox>(&e, QStringLiteral("chkSeriGoster"))->isChecked());
        e.btnShowReportClick();
        // With serials shown, the single swap line is spread over its 12 packs.
        QCOMPARE(e.dsMain->rowCount(), 12);
        // Each row has to count as one pack. If every row carried the quantity of its line, the
        // footer would read 12 × 12 = 144.
        QCOMPARE(e.MasterGrid->FooterText(kolon(e, QStringLiteral("Adet"))), QStringLiteral("12"));
        QVERIFY(!e.MasterGrid->isColumnHidden(kolon(e, QStringLiteral("SeriNo"))));
        const QString text = raporfx::yazdirPdf(this, [&] { e.AlanListeleriyleYazdir(); });
        QVERIFY2(text.contains(QStringLiteral("Takaslar Listesi")) && text.contains(QStringLiteral("GÜNEŞ ECZANESİ"))
                     && text.contains(QStringLiteral("T0")),
                 qPrintable(text));
        // The second list type has no use for serials, so the box must be both cleared and
        // disabled.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbListeTipi"))->setCurrentIndex(1);
        QVERIFY(!Kontrol<QCheckBox>(&e, QStringLiteral("chkSeriGoster"))->isChecked() && !Kontrol<QCheckBox>(&e, QStringLiteral("chkSeriGoster"))->isEnabled());
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        // Now one row holds the full quantity, and the serial column is gone from the report.
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("Adet")).toDouble(), 12.0);
        QVERIFY(kolon(e, QStringLiteral("SeriNo")) < 0);
    }
};

// Supplies main(); the moc output is included below because the class is declared in a .cpp file.
QTEST_MAIN(TestStokListeleri)
#include "tst_stoklisteleri.moc"
