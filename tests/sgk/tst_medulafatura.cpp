// The month's SGK invoice taken from Medula's pages: its number, the
// institution card it goes to, the e-archive lines, the January date rule,
// and a second transfer of one statement on a real database.

#include "tests/edoc/EdocFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/ResmiFatura.h"
#include "sgk/MedulaFatura.h"

#include <QtTest>

using namespace edocfx;

namespace {

// Callers vary only the number and the type; the statement number stays D-2025-01. That makes two
// transfers built from this helper count as the same statement, so a test that wants a separate
// invoice has to overwrite Dokum itself, as the later blocks of secondTransferLeavesOneInvoice do.
TFaturaUstBilgiDto ust(const QString &faturaNo, const QString &tur = QStringLiteral("A Grubu"))
{
    TFaturaUstBilgiDto u;
    u.Dokum = QStringLiteral("D-2025-01");
    u.FaturaNo = faturaNo;
    u.Tarih = at(2025, 3, 31, 0);
    u.ReceteAdeti = 412;
    u.FaturaTuru = tur;
    u.Donem = QStringLiteral("2025/03");
    return u;
}

} // namespace

// Only secondTransferLeavesOneInvoice reads and writes stored rows; the other tests call
// TMedulaFatura's functions with records built in memory, so their card ids need not exist
// anywhere.
class TestMedulaFatura : public QObject {
    Q_OBJECT
    EdocDb d;

private Q_SLOTS:
    // Qt Test runs this once before the first test function. The class has no init() or cleanup(),
    // so nothing here resets stored rows between tests, and checks on the table must allow for
    // what is already there.
    void initTestCase() { d.OpenEdoc(); }
    void cleanupTestCase() { d.CloseShared(); }

    // A valid number has 16 characters: a series of 7 and a sequence of 9 digits.
    // "SGK2025000000123" splits into "SGK2025" and "000000123", which is 123 as an integer.
    void invoiceNumber_data()
    {
        QTest::addColumn<QString>("no");
        QTest::addColumn<bool>("gecerli");
        QTest::addColumn<QString>("seri");
        QTest::addColumn<int>("sira");
        QTest::newRow("valid") << "SGK2025000000123" << true << "SGK2025" << 123;
        // 18 characters as typed, 16 once the outer spaces are gone, so the trimming has to come
        // before the length check.
        QTest::newRow("spaces around") << " SGK2025000000123 " << true << "SGK2025" << 123;
        QTest::newRow("15 characters") << "SGK202500000012" << false << "" << 0;
        QTest::newRow("17 characters") << "SGK20250000001234" << false << "" << 0;
        // This and the next row have exactly 16 characters, so length alone lets them through. A
        // plain integer conversion would read "+00000012" as 12; the sequence must therefore be
        // checked digit by digit.
        QTest::newRow("sign in the sequence") << "SGK2025+00000012" << false << "" << 0;
        QTest::newRow("letters in the sequence") << "SGK20250000A0123" << false << "" << 0;
        QTest::newRow("empty") << "" << false << "" << 0;
    }
    void invoiceNumber()
    {
        QFETCH(QString, no);
        QFETCH(bool, gecerli);
        QFETCH(QString, seri);
        QFETCH(int, sira);
        // The outputs start empty and 0, and a refused row expects exactly that, so a failed split
        // must not leave a half-read series or sequence behind.
        QString okunanSeri;
        int okunanSira = 0;
        QCOMPARE(TMedulaFatura::NumarayiAyir(no, okunanSeri, okunanSira), gecerli);
        QCOMPARE(okunanSeri, seri);
        QCOMPARE(okunanSira, sira);
    }

    // The invoice type read from the page picks which of the two configured cards the invoice goes
    // to. Ids 5 and 9 differ so that a mix-up shows in CariId.
    void institutionCard_data()
    {
        QTest::addColumn<QString>("tur");
        QTest::addColumn<int>("sgk");
        QTest::addColumn<int>("gkk");
        QTest::addColumn<int>("cari");   // 0: refused
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("hata");
        const QString gkk = QStringLiteral("B Grubu Geçici Koruma Kanunu Kapsamında Olan Yabancılar");
        QTest::newRow("sgk") << "A Grubu" << 5 << 0 << 5 << int(rfktipSgk) << "";
        QTest::newRow("gkk") << gkk << 5 << 9 << 9 << int(rfktipGkk) << "";
        // The SGK card 5 is set here, yet the invoice is refused: one card never stands in for the
        // other in these rows. The next row shows the same the other way round, with 9 set and the
        // SGK card missing.
        QTest::newRow("gkk card not set") << gkk << 5 << 0 << 0 << 0 << "için fatura kesilecek kurum";
        QTest::newRow("sgk card not set") << "A Grubu" << 0 << 9 << 0 << 0 << "Medula Kurumu alanını doldurmalısınız";
    }
    void institutionCard()
    {
        QFETCH(QString, tur);
        QFETCH(int, sgk);
        QFETCH(int, gkk);
        QFETCH(int, cari);
        QFETCH(int, tip);
        QFETCH(QString, hata);
        TEczaneParametreleri p;
        p.DefGSSKurumKartID = sgk;
        p.DefGKKKurumKartID = gkk;
        TFaturaBilgiDto b;
        b.ToplamOdenecekTutar = 1000;
        try {
            // No numbering callback is given because the number is a valid e-document number and
            // brings its own series and sequence. recordFields passes a number that needs the
            // callback.
            const TResmiFaturaDto f = TMedulaFatura::SgkFaturasi(b, ust(QStringLiteral("SGK2025000000123"),
                                                                        tur),
                                                                 p, nullptr);
            // Reached only when no exception was thrown, so a row that should be refused fails
            // here instead of passing silently.
            QVERIFY2(cari > 0, "not refused");
            QCOMPARE(f.CariId, cari);
            QCOMPARE(int(f.KurumTipi), tip);
            QCOMPARE(f.FisTipi, rftipKurum);
        } catch (const Exception &e) {
            // An exception on an accepted row fails with its own text. On a refused row the
            // message must also contain the expected fragment, so a refusal over the wrong card
            // does not pass.
            QVERIFY2(cari == 0, qPrintable(e.Message()));
            QVERIFY2(e.Message().contains(hata), qPrintable(e.Message()));
        }
    }

    // The figures of the page land in their fields; a number that is not an
    // e-document number takes the next of the series "SGK".
    void recordFields()
    {
        TEczaneParametreleri p;
        p.DefGSSKurumKartID = 5;
        TFaturaBilgiDto b;
        // The amounts set here all differ from one another, so a value that lands in the wrong
        // field fails its comparison.
        b.ToplamOdenecekTutar = 1234.5;
        b.Kdv8 = 1;
        b.Kdv10 = 2;
        b.Kdv18 = 3;
        b.Kdv20 = 4;
        b.HizmetBedeli = 60;
        b.HizmetBedeliKdv18 = 10;
        b.KatPayi = 77;
        b.IskontoTutar = 12;
        b.Notlar = QStringLiteral("NOT");
        QString istenen;
        // The number has 15 characters, so it cannot be split and the callback must supply series
        // and sequence.
        const TResmiFaturaDto f = TMedulaFatura::SgkFaturasi(b, ust(QStringLiteral("SGK202500000012")), p,
                                                             [&](QString &aSeri) {
                                                                 // The series comes in by reference. Its incoming
                                                                 // value is saved before it is overwritten, which
                                                                 // separates what was asked for from what the
                                                                 // callback answers; the returned 41 becomes the
                                                                 // invoice's No.
                                                                 istenen = aSeri;
                                                                 aSeri = QStringLiteral("SGK");
                                                                 return 41;
                                                             });
        QCOMPARE(istenen, QStringLiteral("SGK"));
        QCOMPARE(f.SeriNo, QStringLiteral("SGK"));
        QCOMPARE(f.No, 41);
        // The text from the page is kept beside the assigned number, so the invoice is SGK 41
        // while SgkFaturaNo still shows what Medula displayed.
        QCOMPARE(f.SgkFaturaNo, QStringLiteral("SGK202500000012"));
        // Net and total both take the payable amount unchanged; no VAT is taken off, so both are
        // 1234.5.
        QCOMPARE(f.NetTutar, 1234.5);
        QCOMPARE(f.ToplamTutar, 1234.5);
        // The field without a rate in its name takes the 8 % VAT, here 1, and not the sum of the
        // four rates, which would be 10.
        QCOMPARE(f.KDVTutar, 1.0);
        QCOMPARE(f.KDVTutar10, 2.0);
        QCOMPARE(f.KDVTutar18, 3.0);
        QCOMPARE(f.KDVTutar20, 4.0);
        // The 20 % VAT is written to two fields, so a change to one mapping has to consider the
        // other.
        QCOMPARE(f.SgkKdvTutar20, 4.0);
        QCOMPARE(f.HizmetBedeliKDV, 10.0);
        QCOMPARE(f.SgkIlacKatPayi, 77.0);
        QCOMPARE(f.SgkEczIndirimTutar, 12.0);
        QCOMPARE(f.ReceteSayisi, 412);
        QCOMPARE(f.DokumNo, QStringLiteral("D-2025-01"));
        QCOMPARE(f.SgkDonemBilgisi, QStringLiteral("2025/03"));
        QCOMPARE(f.Notlar, QStringLiteral("NOT"));
    }

    // A second transfer of one statement updates the invoice it stored and
    // keeps its number.
    void secondTransferLeavesOneInvoice()
    {
        auto p = std::make_shared<TEczaneParametreleri>();
        // This test stores the invoice, so it uses the card id supplied by the fixture instead of
        // an invented one.
        p->DefGSSKurumKartID = d.kurumId;
        TFaturaBilgiDto b;
        b.ToplamOdenecekTutar = 1000;
        // The count is taken before the first transfer and the later check is relative to it, so
        // invoices already in the table do no harm.
        const int once = d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA"));
        int ilkNo = 0;
        {
            // Each transfer works in its own block with a new object from Yeni(), which ends with
            // the block. The second transfer therefore has to find the invoice through what was
            // stored, not through the first one's local record.
            auto o = d.Yeni();
            o.s->SetEczaneParametreleri(p);
            const TResmiFaturaDto f = TMedulaFatura::Aktar(*o.s, b, ust(QStringLiteral("SGK202500000012")));
            // The number of 15 characters makes Aktar take the next free one. Which one that is
            // depends on the database, so it is remembered here rather than written into the test.
            ilkNo = f.No;
            QVERIFY(ilkNo > 0);
        }
        // Only the amount changes; the statement number and the page's invoice number stay as they
        // were.
        b.ToplamOdenecekTutar = 1100;
        {
            auto o = d.Yeni();
            o.s->SetEczaneParametreleri(p);
            const TResmiFaturaDto f = TMedulaFatura::Aktar(*o.s, b, ust(QStringLiteral("SGK202500000012")));
            // Had the second transfer been treated as a new invoice, it would have drawn a further
            // number from the series.
            QCOMPARE(f.No, ilkNo);
        }
        // Two transfers add one row. The queries that follow show that this row holds the second
        // amount, 1100, with the number and series of the first transfer.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA")), once + 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT NET_TUTAR FROM RESMI_FATURA WHERE DOKUM_NO = ?"), {"D-2025-01"}).toDouble(),
                 1100.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT NO FROM RESMI_FATURA WHERE DOKUM_NO = ?"), {"D-2025-01"}).toInt(), ilkNo);
        QCOMPARE(d.Value(QStringLiteral("SELECT SERI_NO FROM RESMI_FATURA WHERE DOKUM_NO = ?"), {"D-2025-01"}).toString(),
                 QStringLiteral("SGK"));
        // A valid number gives its own series and sequence.
        {
            auto o = d.Yeni();
            o.s->SetEczaneParametreleri(p);
            TFaturaUstBilgiDto u = ust(QStringLiteral("SGK2025000000123"));
            // A different statement number makes this a new invoice, so the row checked above is
            // not updated by it.
            u.Dokum = QStringLiteral("D-2025-02");
            TMedulaFatura::Aktar(*o.s, b, u);
        }
        // Joining both columns checks series and number in one comparison: the sequence 000000123
        // is stored as the number 123.
        QCOMPARE(d.Value(QStringLiteral("SELECT SERI_NO || '/' || NO FROM RESMI_FATURA WHERE DOKUM_NO = ?"),
                         {"D-2025-02"})
                     .toString(),
                 QStringLiteral("SGK2025/123"));
        // Unset card: nothing stored.
        {
            auto o = d.Yeni();
            // A freshly built parameter record has no card set, so Aktar must throw.
            o.s->SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
            TFaturaUstBilgiDto u = ust(QStringLiteral("SGK2025000000124"));
            u.Dokum = QStringLiteral("D-2025-03");
            QVERIFY_THROWS_EXCEPTION(Exception, TMedulaFatura::Aktar(*o.s, b, u));
        }
        // The exception alone does not prove that nothing was written, so the table is searched
        // for this statement after the block has ended.
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE DOKUM_NO = 'D-2025-03'")), 0);
    }

    // The amounts include VAT, and a line shows the amount less its VAT. The 8 and 10 % figures
    // share a line labelled 10, the 18 and 20 % figures share one labelled 20, and the service fee
    // gets its own line.
    void eArchiveLines_data()
    {
        QTest::addColumn<double>("ot8");
        QTest::addColumn<double>("kdv8");
        QTest::addColumn<double>("ot10");
        QTest::addColumn<double>("kdv10");
        QTest::addColumn<double>("ot18");
        QTest::addColumn<double>("kdv18");
        QTest::addColumn<double>("ot20");
        QTest::addColumn<double>("kdv20");
        QTest::addColumn<double>("hizmet");
        QTest::addColumn<double>("hizmetKdv18");
        QTest::addColumn<QStringList>("satirlar"); // "rate=amount"
        // The figures stand in the 8 % columns, yet the line carries rate 10: 1100 - 100 = 1000.
        QTest::newRow("10 % only") << 1100.0 << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                   << QStringList{"10=1000.00"};
        // (540 - 40) + (110 - 10) = 500 + 100 = 600, under rate 10.
        QTest::newRow("8 and 10 in one line") << 540.0 << 40.0 << 110.0 << 10.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                              << 0.0 << QStringList{"10=600.00"};
        QTest::newRow("10 and 20") << 1100.0 << 100.0 << 0.0 << 0.0 << 0.0 << 0.0 << 240.0 << 40.0 << 0.0 << 0.0
                                   << QStringList{"10=1000.00", "20=200.00"};
        // (118.005 - 18) + (120 - 20) = 200.005, and the half is rounded up to 200.01.
        QTest::newRow("18 and 20 in one line, rounded") << 1100.0 << 100.0 << 0.0 << 0.0 << 118.005 << 18.0 << 120.0
                                                        << 20.0 << 0.0 << 0.0
                                                        << QStringList{"10=1000.00", "20=200.01"};
        // A group without an amount gives no line when the other group has one, so no "10=0.00"
        // appears here.
        QTest::newRow("20 % only") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 120.0 << 20.0 << 0.0 << 0.0
                                   << QStringList{"20=100.00"};
        // The goods give 240 - 40 = 200 and the fee 120 - 20 = 100. Both are at 20 %, but they
        // stay two lines, with the fee last.
        QTest::newRow("with service fee") << 1100.0 << 100.0 << 0.0 << 0.0 << 240.0 << 40.0 << 0.0 << 0.0 << 120.0
                                          << 20.0 << QStringList{"10=1000.00", "20=200.00", "20=100.00"};
        // With no amounts at all, one zero line at 10 % remains, so the record is not left without
        // lines.
        QTest::newRow("nothing") << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0
                                 << QStringList{"10=0.00"};
    }
    void eArchiveLines()
    {
        QFETCH(double, ot8);
        QFETCH(double, kdv8);
        QFETCH(double, ot10);
        QFETCH(double, kdv10);
        QFETCH(double, ot18);
        QFETCH(double, kdv18);
        QFETCH(double, ot20);
        QFETCH(double, kdv20);
        QFETCH(double, hizmet);
        QFETCH(double, hizmetKdv18);
        QFETCH(QStringList, satirlar);
        TFaturaBilgiDto b;
        b.OdenecekTutar8 = ot8;
        b.Kdv8 = kdv8;
        b.OdenecekTutar10 = ot10;
        b.Kdv10 = kdv10;
        b.OdenecekTutar18 = ot18;
        b.Kdv18 = kdv18;
        b.OdenecekTutar20 = ot20;
        b.Kdv20 = kdv20;
        b.HizmetBedeli = hizmet;
        b.HizmetBedeliKdv18 = hizmetKdv18;
        const TEArsivPortalDto kayit = TMedulaFatura::EArsivKaydi(b, ust(QString()), QString(), QStringLiteral("123"));
        QStringList okunan;
        for (const TEArsivPortalSatirDto &s : kayit.SatirList) {
            // Rate and price are texts here, with a point as the decimal sign, while the note of
            // the same record uses the Turkish form. Comparing the collected list checks the
            // number of lines, their order and their format together.
            okunan << s.KdvOrani + QLatin1Char('=') + s.BirimFiyat;
            // The quantity is 1 and the discount 0, so the unit price has to carry the whole line
            // amount.
            QCOMPARE(s.Miktar, QStringLiteral("1"));
            QCOMPARE(s.IskontoTutari, QStringLiteral("0"));
            QVERIFY(s.MalHizmet.startsWith(QStringLiteral("2025/03 A Grubu ")));
        }
        QCOMPARE(okunan, satirlar);
        // Neither input record holds a tax number or title; the buyer is the same whatever the
        // invoice type says.
        QCOMPARE(kayit.VergiNo, QStringLiteral("7750409379"));
        QCOMPARE(kayit.Unvani, QStringLiteral("SOSYAL GÜVENLİK KURUMU"));
    }

    void eArchiveNote()
    {
        TFaturaBilgiDto b;
        b.KatPayi = 1234.5;
        b.MuayeneUcretiElden = 10;
        // Without an IBAN the line is left out altogether, label included.
        const QString yok = TMedulaFatura::EArsivKaydi(b, ust(QString()), QString(), QStringLiteral("S-9")).Notu;
        QVERIFY(!yok.contains(QStringLiteral("IBAN")));
        // The IBAN is passed with spaces around it and must come out trimmed. The note is one text
        // whose lines are parted by CR LF, so the positions below are line numbers from 0.
        const QStringList satir =
            TMedulaFatura::EArsivKaydi(b, ust(QString()), QStringLiteral(" TR12 "), QStringLiteral("S-9"))
                .Notu.split(QStringLiteral("\r\n"));
        // value() gives an empty text for an index past the end, so a note that is too short fails
        // the comparison instead of reading out of range.
        QCOMPARE(satir.value(0), QStringLiteral("2025/03 A Grubu"));
        QCOMPARE(satir.value(1), QStringLiteral("Döküm No : D-2025-01"));
        QCOMPARE(satir.value(2), QStringLiteral("Reçete Adedi : 412"));
        // Amounts in the note use a point for thousands and a comma for decimals: 1234.5 becomes
        // 1.234,50.
        QCOMPARE(satir.value(3), QStringLiteral("İlaç Katılım Payı Toplamı : 1.234,50"));
        QCOMPARE(satir.value(4), QStringLiteral("Muayene Ücreti Elden : 10,00"));
        QCOMPARE(satir.value(8), QStringLiteral("IBAN : TR12"));
        QCOMPARE(satir.value(9), QStringLiteral("ECZANE SİCİL NO : S-9"));
    }

    // In the March row today's date is used as it is. In the January rows the date must be typed
    // on the open closing page, since an invoice numbered in January may still belong to the old
    // year.
    void numberDate_data()
    {
        QTest::addColumn<QDate>("bugun");
        QTest::addColumn<bool>("sayfa");
        QTest::addColumn<QString>("girilen");
        QTest::addColumn<bool>("gkk");
        QTest::addColumn<QDate>("tarih");  // invalid: refused
        QTest::addColumn<QString>("hata");
        QTest::newRow("march, no page") << QDate(2025, 3, 15) << false << "" << false << QDate(2025, 3, 15) << "";
        QTest::newRow("15 january, empty date") << QDate(2025, 1, 15) << true << "" << false << QDate()
                                                << "Ocak ayı yıl geçiş ayı olduğundan fatura no belirlenebilmesi için "
                                                   "önce faturanın tarih bilgisini girip sonra e-fat no butonuna tekrar basınız";
        // A single space counts as no date. The gkk flag changes which button the message tells
        // the user to press again.
        QTest::newRow("15 january, gkk") << QDate(2025, 1, 15) << true << " " << true << QDate()
                                         << "sonra Gkk no butonuna tekrar basınız";
        // There is no month 13, so the text cannot be read as a date and is answered like a
        // missing one, not replaced by today.
        QTest::newRow("15 january, garbled date") << QDate(2025, 1, 15) << true << "31.13.2024" << false << QDate()
                                                  << "Ocak ayı";
        // The typed date wins over today, which lets an invoice numbered in January 2025 take a
        // number of 2024.
        QTest::newRow("15 january, typed date") << QDate(2025, 1, 15) << true << "31.12.2024" << false
                                                << QDate(2024, 12, 31) << "";
        // A usable date is given, but the page is not open, so it is refused all the same with a
        // different message.
        QTest::newRow("january without the page") << QDate(2025, 1, 2) << false << "31.12.2024" << false << QDate()
                                                  << "\"Fatura Sonlandırma\" sayfasının açık olması gerekmektedir.";
    }
    void numberDate()
    {
        QFETCH(QDate, bugun);
        QFETCH(bool, sayfa);
        QFETCH(QString, girilen);
        QFETCH(bool, gkk);
        QFETCH(QDate, tarih);
        QFETCH(QString, hata);
        QString mesaj;
        const std::optional<QDate> t = TMedulaFatura::NumaraTarihi(bugun, sayfa,
                                                                   girilen, gkk, mesaj);
        // A refusal returns no value; turning it into an invalid QDate lets one comparison serve
        // both outcomes, as two invalid dates are equal.
        QCOMPARE(t.value_or(QDate()), tarih);
        if (hata.isEmpty())
            QVERIFY(mesaj.isEmpty());
        else
            QVERIFY2(mesaj.contains(hata), qPrintable(mesaj));
    }

    // The takip flag decides which of the two series settings must be filled; the other one is not
    // looked at as a substitute.
    void gkkSeries_data()
    {
        QTest::addColumn<bool>("takip");
        QTest::addColumn<QString>("efatura");
        QTest::addColumn<QString>("gkk");
        QTest::addColumn<QString>("hata");
        QTest::newRow("by type, set") << true << "GKE" << "" << "";
        QTest::newRow("by type, not set") << true << "" << "GKK" << "E-Fatura GKK Kurum Baş Seri";
        QTest::newRow("plain, set") << false << "" << "GKK" << "";
        // The setting holds a single space, which counts as empty, and the filled e-invoice series
        // does not make up for it.
        QTest::newRow("plain, not set") << false << "GKE" << " " << "GKK Başlangıç Seri";
    }
    void gkkSeries()
    {
        QFETCH(bool, takip);
        QFETCH(QString, efatura);
        QFETCH(QString, gkk);
        QFETCH(QString, hata);
        TProgramParametreleri p;
        p.FaturaNosunaGoreSeriNoTakibi = takip;
        p.EFaturaGKKKurumBasSeri = efatura;
        p.GkkBasSeri = gkk;
        // An empty answer means nothing is missing; otherwise the text names the setting to fill
        // in.
        const QString mesaj = TMedulaFatura::GkkSeriEksigi(p);
        if (hata.isEmpty())
            QVERIFY(mesaj.isEmpty());
        else
            QVERIFY2(mesaj.contains(hata), qPrintable(mesaj));
        // The year is the number at the start of the chosen entry, read past leading spaces. Text
        // without a number gives 0, which callers can take as no year chosen.
        QCOMPARE(TMedulaFatura::SecilenYil(QStringLiteral(" 2024 - Aralık")), 2024);
        QCOMPARE(TMedulaFatura::SecilenYil(QStringLiteral("abc")), 0);
    }
};

// The test runs with a QCoreApplication, so it needs no display. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestMedulaFatura)
#include "tst_medulafatura.moc"
