// The tracking movements report and the mandatory-tracking drugs list: the
// portal's notification rows (an unreadable or null time stays empty, a
// leading zero of the barcode dropped, only result "00000"), the sold and
// held packs, the portal history printed, the prescription-class and
// document-type codes of both databases, the list printed.

#include "report/data/ItsPortalHareketleri.h"
#include "report/stock/forms/FItsHareketRapor.h"
#include "report/stock/forms/FTakibiZorunluIlaclarListesi.h"
#include "tests/report/stock/forms/StokRaporEkranFixture.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/GridModel.h"
#include "ui/Norvik_cxDateEdit.h"
#include "ui/Norvik_cxEntityCheckComboBox.h"
#include "ui/Norvik_cxGrid.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace kalmora::test;

// Checks portal answer parsing on hand-built JSON and two report screens on a seeded database. One
// drug with two packs serves both screens: one pack sold, one still held, so each query type has
// exactly one row to find. Qt Test runs initTestCase first and the slots in declaration order; the
// parsing cases need no stock data, while the screen cases rely on the seeded rows. Printing is
// checked through the text of the PDF that the print command produces.
class TestItsTakibi : public QObject {
    Q_OBJECT

    raporfx::TEkranOrtami o;
    int kirmizi = 0;

    // The total is set apart from the number of rows, so a test can make the two disagree, as
    // portalToplamiYok does.
    static QJsonObject cevap(const QList<QJsonArray> &aSatirlar, int aToplam = 1)
    {
        QJsonArray satirlar;
        for (const QJsonArray &a : aSatirlar)
            satirlar.append(a);
        QJsonObject o;
        o.insert(QStringLiteral("iTotalRecords"), aToplam);
        o.insert(QStringLiteral("aaData"), satirlar);
        return o;
    }
    static QJsonArray satir(const QJsonValue &aZaman, const QString &aBarkod, const QString &aSonuc,
                            const QJsonValue &aYapan2 = QStringLiteral("MERKEZ"))
    {
        // The parser reads by position, so the order of the eleven cells matters: 1 is the time, 3
        // the barcode, 6 and 7 give "ECZANE - MERKEZ", 8 and 9 the other party, 10 the result
        // code. Cell 9 is null, which is why the tests expect "HASTA - " with nothing after the
        // dash.
        return QJsonArray{QStringLiteral("1"), aZaman, QStringLiteral("B42"), aBarkod, QStringLiteral("S1"),
                          QStringLiteral("Satış"), QStringLiteral("ECZANE"), aYapan2, QStringLiteral("HASTA"),
                          QJsonValue(), aSonuc};
    }

private slots:
    void initTestCase()
    {
        o.Open();
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFItsHareketRapor"));
        raporfx::TEkranOrtami::Tasarimlar(QStringLiteral("TFTakibiZorunluIlaclarListesi"));
        // RECETE_TIPI 4 is the code that takibiZorunluKodlari expects for the red prescription
        // choice; with another value the drug would drop out of that list.
        kirmizi = o.d.Urun(QStringLiteral("8690000000011"), QStringLiteral("KIRMIZI REÇETELİ"), o.d.Grup(QStringLiteral("İLAÇ")),
                           {{"RECETE_TIPI", 4}});
        // The price starts ten days back, before the purchase and the sale below.
        o.d.Fiyat(kirmizi, 2, QDateTime::currentDateTime().addDays(-10), 30);
        // Document times all derive from this one instant, so the purchase lies two days before
        // the sale whenever the test runs.
        const QDateTime t = QDateTime::currentDateTime().addSecs(-600);
        const int alis = o.d.Fis(sftAlisFaturasi, t.addDays(-2), o.Cari(QStringLiteral("DEPO"), 1));
        // Two packs come in here and one goes out on the sale line, which matches the two serials:
        // SAT1 is gone, EL1 remains.
        const int a = o.d.Hareket(alis, kirmizi, sftAlisFaturasi, 1, 2, t.addDays(-2));
        const int satis = o.d.Fis(sftPerakendeSatis, t);
        const int s = o.d.Hareket(satis, kirmizi, sftPerakendeSatis, 2, 1, t);
        const int sold = o.d.Seri(kirmizi, QStringLiteral("SAT1"), 2, 2, QDateTime(QDate(2028, 1, 31), QTime()),
                                  QStringLiteral("L9"), {{"BARKOD", QStringLiteral("08690000000011")}});
        // SAT1 is tied to the purchase line and the sale line, EL1 to the purchase line alone.
        // This is what separates the sales query from the stock query in itsHareketleri.
        o.d.SeriHareket(sold, a, sftAlisFaturasi, 1);
        o.d.SeriHareket(sold, s, sftPerakendeSatis, 2);
        const int held = o.d.Seri(kirmizi, QStringLiteral("EL1"), 1, 1, QDateTime(QDate(2028, 1, 31), QTime()),
                                  QStringLiteral("L9"), {{"BARKOD", QStringLiteral("08690000000011")}});
        o.d.SeriHareket(held, a, sftAlisFaturasi, 1);
    }
    void cleanupTestCase() { o.Close(); }

    // The expected time and barcode are compared only when the expected count is 1; rows expecting
    // 0 leave them empty.
    void portalSatirlari_data()
    {
        QTest::addColumn<QJsonValue>("zaman");
        QTest::addColumn<QString>("barkod");
        QTest::addColumn<QString>("sonuc");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QDateTime>("tarih");
        QTest::addColumn<QString>("beklenenBarkod");
        // The time is read day first: "05.03.2026" must become 5 March, not 3 May. The 14-digit
        // barcode loses its leading zero and comes out with 13 digits.
        QTest::newRow("read") << QJsonValue(QStringLiteral("05.03.2026 14:30:00")) << QStringLiteral("08690000000011")
                              << QStringLiteral("00000") << 1 << QDateTime(QDate(2026, 3, 5), QTime(14, 30))
                              << QStringLiteral("8690000000011");
        // A barcode that starts with 1 keeps its 14 digits, so the parser may not simply cut the
        // first character.
        QTest::newRow("unreadable time stays empty") << QJsonValue(QStringLiteral("dün öğlen")) << QStringLiteral("18690000000011")
                                                     << QStringLiteral("00000") << 1 << QDateTime()
                                                     << QStringLiteral("18690000000011");
        QTest::newRow("null time empty") << QJsonValue() << QStringLiteral("0869") << QStringLiteral("00000") << 1
                                         << QDateTime() << QStringLiteral("869");
        // An empty text drops the row, whereas the null above keeps it with an empty time. The two
        // cases must stay apart in the parser.
        QTest::newRow("empty time skipped") << QJsonValue(QString()) << QStringLiteral("0869") << QStringLiteral("00000")
                                            << 0 << QDateTime() << QString();
        // Time and barcode are readable here, so the result code alone causes the row to be left
        // out.
        QTest::newRow("other result left out") << QJsonValue(QStringLiteral("05.03.2026 14:30:00")) << QStringLiteral("0869")
                                               << QStringLiteral("10201") << 0 << QDateTime() << QString();
    }
    void portalSatirlari()
    {
        QFETCH(QJsonValue, zaman);
        QFETCH(QString, barkod);
        QFETCH(QString, sonuc);
        QFETCH(int, adet);
        QFETCH(QDateTime, tarih);
        QFETCH(QString, beklenenBarkod);
        // The data-matrix text and the lot are not part of the portal row; the caller passes them
        // in and they are expected back on the parsed row.
        const auto l = ItsPortalHareketleri::Oku(cevap({satir(zaman, barkod, sonuc)}), QStringLiteral("KK"), QStringLiteral("L9"));
        QCOMPARE(l.size(), adet);
        // An expected count of 0 means the list is empty, so indexing it below would be out of
        // range.
        if (!adet)
            return;
        QCOMPARE(l[0].BildirimTarihi, tarih);
        QCOMPARE(l[0].Barkod, beklenenBarkod);
        QCOMPARE(l[0].IslemYapan, QStringLiteral("ECZANE - MERKEZ"));
        QCOMPARE(l[0].KarsiPaydas, QStringLiteral("HASTA - "));
        QCOMPARE(l[0].Karekod, QStringLiteral("KK"));
        QCOMPARE(l[0].PartiNo, QStringLiteral("L9"));
    }
    void portalToplamiYok()
    {
        // A total of 0 gives no rows even though one good row is present; the next check is the
        // reverse, a total of 3 without rows.
        QVERIFY(ItsPortalHareketleri::Oku(cevap({satir(QStringLiteral("05.03.2026"), QStringLiteral("1"), QStringLiteral("00000"))}, 0),
                                          {}, {})
                    .isEmpty());
        QVERIFY(ItsPortalHareketleri::Oku(cevap({}, 3), {}, {}).isEmpty());
    }

    void itsHareketleri()
    {
        TFItsHareketRapor e;
        QVERIFY(showActive(&e));
        // The query type is left at its default, which must list the sold pack.
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("SAT1"));
        QVERIFY(e.dsMain->FieldValue(0, QStringLiteral("Karekod")).toString().contains(QStringLiteral("21SAT1")));
        // The enum value is used as the list index, so the items must stay in enum order. The end
        // date is disabled by the change itself, before the report is loaded again.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSorguTipi"))->setCurrentIndex(IhrstStok);
        QVERIFY(!Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitTar"))->isEnabled());
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("SeriNo")).toString(), QStringLiteral("EL1"));
        Kontrol<QComboBox>(&e, QStringLiteral("lcbSorguTipi"))->setCurrentIndex(IhrstSatis);
        QVERIFY(Kontrol<TNorvik_cxDateEdit>(&e, QStringLiteral("dtBitTar"))->isEnabled());
        // the portal history: none yet, an empty one, then one printed
        auto record = std::make_shared<TInteractionRecord>();
        {
            // Messages go to the shared record instead of the screen while this scope lives. The
            // record outlives the scope, so its texts can be read after the block.
            Tools::TInteractionScope scope(std::make_unique<TRecordingInteraction>(record));
            e.PortalListesiniYazdir();
            // A list never set and a list set but empty are different states, and each has its own
            // message.
            e.SetPortalListesi({});
            e.PortalListesiniYazdir();
        }
        QCOMPARE(record->Texts(QStringLiteral("message")),
                 (QStringList{QStringLiteral("Uyarı|Gösterilecek veri bulunamadı. Portal Veri aktarımı yapılmadan belge yazdırılamaz."),
                              QStringLiteral("Uyarı|Gösterilecek veri bulunamadı. ITS Online işlemlere giriş yapıp, tekrar rapor alabilirsiniz.")}));
        // One of the two rows has an unreadable time; both must be printed, hence the count of 2
        // below.
        e.SetPortalListesi(ItsPortalHareketleri::Oku(
            cevap({satir(QStringLiteral("bozuk"), QStringLiteral("08690000000011"), QStringLiteral("00000")),
                   satir(QStringLiteral("06.03.2026 09:15:00"), QStringLiteral("08690000000011"), QStringLiteral("00000"))}),
            QStringLiteral("KK"), QStringLiteral("L9")));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.PortalListesiniYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("ITS Hareketleri Raporu")) && text.count(QStringLiteral("ECZANE - MERKEZ")) == 2,
                 qPrintable(text + hata));
        // Today's date followed by a space would be the start of a printed date and time, a sign
        // that the unreadable time had been replaced by the current one.
        QVERIFY2(!text.contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + u' '), qPrintable(text));
    }

    void takibiZorunluKodlari()
    {
        TFTakibiZorunluIlaclarListesi e;
        QVERIFY(showActive(&e));
        // Index 3 gives code 4 for one database and 3 for the other, so the two codes cannot be
        // swapped unnoticed.
        Kontrol<QComboBox>(&e, QStringLiteral("lcbReceteTipi"))->setCurrentIndex(3); // "Kırmızı Reçete Kapsamında"
        Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxIslemYeri"))->CheckItem(QStringLiteral("Perakende Satış"));
        Kontrol<TNorvik_cxEntityCheckComboBox>(&e, QStringLiteral("cbxIslemYeri"))->CheckItem(QStringLiteral("Reçeteli Satış"));
        const auto k = e.Kodlar();
        // The document type lists carry a comma at both ends: ",2," is found in ",2,3," but not in
        // ",21,22,".
        QCOMPARE((QStringList{k.ReceteTipi, k.FbReceteTipi, k.FisTipi, k.FbFisTipi}),
                 (QStringList{QStringLiteral("4"), QStringLiteral("3"), QStringLiteral(",2,3,"), QStringLiteral(",21,22,")}));
        e.btnShowReportClick();
        QCOMPARE(e.dsMain->rowCount(), 1);
        // The outgoing amount is 1, the single pack sold; the purchase of 2 does not count.
        QCOMPARE(e.dsMain->FieldValue(0, QStringLiteral("Cikan")).toDouble(), 1.0);
        // The column exists in the model but is hidden in the grid.
        QVERIFY(e.MasterGrid->isColumnHidden(e.dsMain->FindColumn(QStringLiteral("Barkod"))));
        QString hata;
        const QString text = raporfx::yazdirPdf(this, [&] { e.ListeYazdir(); }, &hata);
        QVERIFY2(text.contains(QStringLiteral("Takibi Zorunlu İlaçlar Listesi")) && text.contains(QStringLiteral("KIRMIZI REÇETELİ")),
                 qPrintable(text + hata));
    }
};

// The test class is declared in a .cpp, so the moc output has to be included after it; without
// that the Q_OBJECT parts would not link.
QTEST_MAIN(TestItsTakibi)
#include "tst_itstakibi.moc"
