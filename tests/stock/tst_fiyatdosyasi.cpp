// The price-list file: what the writer writes the reader reads back, byte
// for byte, in either encoding; lines that are not records, or whose values
// cannot be read, are left out (the bad ones reported).

#include "common/TextCodec.h"
#include "stock/FiyatDosyasi.h"

#include <QtTest>

namespace {

// Sample record with most fields filled. Callers vary the first barcode, the name and the price;
// the tests compare the remaining fields with the constants set here, so a change here must be
// repeated there.
TFiyatDosyasiKaydi kayit(const QString &barkod, const QString &adi, double fiyat)
{
    TFiyatDosyasiKaydi k;
    k.STarih = QDate(2025, 3, 7);
    k.Barkodlar[0] = barkod;
    // Slots 1 and 2 stay empty on purpose: a reader that skipped empty barcodes would bring this
    // one back in the wrong slot.
    k.Barkodlar[3] = QStringLiteral("8690000000004");
    k.UrunAdi = adi;
    k.IcBirim = QStringLiteral("TABLET");
    k.IcAdedi = 20;
    k.MuadilGrupNo = QStringLiteral("E123");
    k.AtcKod = QStringLiteral("N02BE01");
    k.AtcAciklama = QStringLiteral("PARASETAMOL");
    k.Ithal = QStringLiteral("İMAL");
    k.FirmaKod = QStringLiteral("F01");
    k.FirmaAdi = QStringLiteral("ÖRNEK İLAÇ");
    k.UrunGrubu = QStringLiteral("BEŞERİ İLAÇ");
    k.ReceteTipi = 2;
    k.KdvOrani = 10;
    k.Fiyat = fiyat;
    k.KamuIndirim = 11.5;
    k.KurumKodu = QStringLiteral("A0001");
    k.Iegm = true;
    return k;
}

// A record line as a published list has it, with the given name and price text.
QString satir(const QString &tarih, const QString &adi, const QString &fiyat)
{
    // The name X and the price 1 are markers that are searched for in the written line below. The
    // replacements depend on the writer's layout: if a field width changes, they miss their field
    // and the rows of lines_data no longer test what they say.
    TFiyatDosyasiKaydi k = kayit(QStringLiteral("8691111111111"), QStringLiteral("X"), 1);
    QString s = FiyatDosyasi::KayitSatiri(k);
    // The first 12 characters are the date field: ten characters and two brackets. A shorter or
    // longer date moves the rest of the line, which the reader must cope with.
    s.replace(0, 12, QLatin1Char('[') + tarih + QLatin1Char(']'));
    const int ad = s.indexOf(QLatin1String("[X"));
    // 252 is the padded name field of 250 characters with its brackets. The new name goes in
    // without padding, so a line that still reads shows that the fields are found by their
    // brackets and not by column.
    s.replace(ad, 252, QLatin1Char('[') + adi + QLatin1Char(']'));
    s.replace(QStringLiteral("[                1.00]"), QLatin1Char('[') + fiyat + QLatin1Char(']'));
    return s;
}

} // namespace

// Two routes lead into the reader. The first tests let the writer produce the text and compare
// what comes back; the table-driven ones take a written line, damage one part of it with satir and
// count records, errors and version. Nothing here touches a database or a file on disk.
class TestFiyatDosyasi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void roundTripByteForByte()
    {
        QList<TFiyatDosyasiKaydi> kayitlar{kayit(QStringLiteral("8699999999991"), QStringLiteral("ĞÜŞİÖÇ ığüşöç ŞURUP"), 118),
                                           kayit(QStringLiteral("8699999999992"), QStringLiteral("B"), 0.05)};
        kayitlar[1].Iegm = false;
        // An emptied code comes back as a dash, see below. Writing that dash must give the same
        // bytes as writing the empty code, or the final byte comparison fails.
        kayitlar[1].AtcKod.clear();
        const QByteArray bir = FiyatDosyasi::Yaz(kayitlar, QDate(2025, 4, 1));
        const TFiyatDosyasi okunan = FiyatDosyasi::Oku(bir);
        QCOMPARE(okunan.Versiyon, std::optional<int>(178));
        // Set for a complete file from Yaz; the single lines checked in lines() leave it false,
        // even when a version line precedes them.
        QVERIFY(okunan.YazarDosyasi);
        QVERIFY(okunan.Hatalar.isEmpty());
        QCOMPARE(okunan.Kayitlar.size(), 2);
        const TFiyatDosyasiKaydi &k = okunan.Kayitlar[0];
        QCOMPARE(k.STarih, QDate(2025, 3, 7));
        QCOMPARE(k.Barkodlar[0], QStringLiteral("8699999999991"));
        QCOMPARE(k.Barkodlar[3], QStringLiteral("8690000000004"));
        // A field of blanks is trimmed to an empty string.
        QCOMPARE(k.Barkodlar[1], QString());
        QCOMPARE(k.UrunAdi, QStringLiteral("ĞÜŞİÖÇ ığüşöç ŞURUP"));
        QCOMPARE(k.FirmaAdi, QStringLiteral("ÖRNEK İLAÇ"));
        QCOMPARE(k.Fiyat, 118.0);
        QCOMPARE(k.KdvOrani, 10.0);
        QCOMPARE(k.KamuIndirim, 11.5);
        QCOMPARE(k.IcAdedi, 20.0);
        QCOMPARE(k.ReceteTipi, 2);
        QVERIFY(k.Iegm);
        QVERIFY(k.BeseriIlac());
        QCOMPARE(okunan.Kayitlar[1].Fiyat, 0.05);
        QCOMPARE(okunan.Kayitlar[1].AtcKod, QStringLiteral("-"));
        QVERIFY(!okunan.Kayitlar[1].Iegm);
        // The same date is passed to both calls, so a difference in the bytes can come only from
        // the records.
        QCOMPARE(FiyatDosyasi::Yaz(okunan.Kayitlar, QDate(2025, 4, 1)), bir);
        // The same text saved as UTF-8 reads the same.
        const TFiyatDosyasi utf8 = FiyatDosyasi::Oku(TextCodec::fromWindows1254(bir).toUtf8());
        QCOMPARE(utf8.Kayitlar[0].UrunAdi, k.UrunAdi);
        // With a byte order mark in front the names must still decode as UTF-8.
        QCOMPARE(FiyatDosyasi::Oku(QByteArray("\xEF\xBB\xBF") + TextCodec::fromWindows1254(bir).toUtf8())
                     .Kayitlar[0].UrunAdi,
                 k.UrunAdi);
    }

    void writerKeepsFieldsApart()
    {
        // The barcode has 17 digits, and the name holds brackets, which would end its field early,
        // and a line break, which would cut the record in two.
        TFiyatDosyasiKaydi k = kayit(QStringLiteral("86999999999912345"), QStringLiteral("AD [500 MG] ÇOK\r\nSATIR"), 5);
        const TFiyatDosyasi okunan = FiyatDosyasi::Oku(TextCodec::toWindows1254(FiyatDosyasi::KayitSatiri(k)));
        QCOMPARE(okunan.Kayitlar.size(), 1);
        QCOMPARE(okunan.Kayitlar[0].Barkodlar[0], QStringLiteral("8699999999991")); // cut to 13
        // Square brackets become round ones, and the carriage return and the line feed become one
        // blank each, hence the two blanks before SATIR.
        QCOMPARE(okunan.Kayitlar[0].UrunAdi, QStringLiteral("AD (500 MG) ÇOK  SATIR"));
        QCOMPARE(okunan.Kayitlar[0].Fiyat, 5.0);
    }

    // Each row gives a text with the expected number of records, of reported errors and the
    // version. Zero records with zero errors means the line was not taken for a record; zero with
    // one means it was, but a value could not be used.
    void lines_data()
    {
        QTest::addColumn<QString>("metin");
        QTest::addColumn<int>("kayit");
        QTest::addColumn<int>("hata");
        QTest::addColumn<int>("versiyon"); // -1: none
        QTest::newRow("record") << satir("07/03/2025", "ADI", "12.50") << 1 << 0 << -1;
        // A date field that is not ten characters long makes the line no record at all, so it is
        // dropped in silence. Compare "bad date" below, which has the right length and is
        // reported.
        QTest::newRow("nine-character date") << satir("7/03/2025", "ADI", "12.50") << 0 << 0 << -1;
        QTest::newRow("eleven-character date") << satir("07/03/20255", "ADI", "12.50") << 0 << 0 << -1;
        // The word Tarih marks a heading line, even when it stands in a product name and the date
        // is valid.
        QTest::newRow("Tarih in the name") << satir("07/03/2025", "Tarih ADI", "12.50") << 0 << 0 << -1;
        // The stray bracket closes the name too early, so the fields after it no longer fit.
        QTest::newRow("bracket in the name") << satir("07/03/2025", "A]DI", "12.50") << 0 << 1 << -1;
        QTest::newRow("bad number") << satir("07/03/2025", "ADI", "12,5X") << 0 << 1 << -1;
        // Not numbers: a price or rate that is no number stops nothing else.
        for (const char *yok : {"nan", "NaN", "inf", "-inf", "Infinity", "1e999"})
            QTest::addRow("not finite: %s", yok) << satir("07/03/2025", "ADI", QString::fromLatin1(yok)) << 0 << 1 << -1;
        // The replacement keeps the five-character width of the rate, so the value is the one
        // thing wrong with the line.
        QTest::newRow("VAT not finite") << satir("07/03/2025", "ADI", "12.50").replace(QStringLiteral("[10.00]"),
                                                                                       QStringLiteral("[  NaN]"))
                                        << 0 << 1 << -1;
        // Numbers that read but that no column or sum keeps.
        QTest::newRow("price 1e200") << satir("07/03/2025", "ADI", "1e200") << 0 << 1 << -1;
        QTest::newRow("price past the bound") << satir("07/03/2025", "ADI", "2000000000000") << 0 << 1 << -1;
        // The bound itself is still accepted; twice the bound, in the row above, is not.
        QTest::newRow("price at the bound") << satir("07/03/2025", "ADI", "1000000000000") << 1 << 0 << -1;
        QTest::newRow("comma as separator") << satir("07/03/2025", "ADI", "12,50") << 1 << 0 << -1;
        QTest::newRow("bad date") << satir("31/02/2025", "ADI", "12.50") << 0 << 1 << -1;
        // The cut leaves the date at the start intact, so the line counts as a record and its
        // missing fields are an error.
        QTest::newRow("truncated line") << satir("07/03/2025", "ADI", "12.50").left(400) << 0 << 1 << -1;
        QTest::newRow("version") << QStringLiteral("VERSİYON  :  181\n") + satir("07/03/2025", "ADI", "1.00") << 1 << 0
                                 << 181;
        // The version is present with the value 0, which differs from a text without a version
        // line, shown as -1.
        QTest::newRow("version not a number") << QStringLiteral("VERSİYON : abc") << 0 << 0 << 0;
        QTest::newRow("heading line") << QStringLiteral("[Tarih     ][Barkod]") << 0 << 0 << -1;
    }
    void lines()
    {
        QFETCH(QString, metin);
        // Inside this method the name means the fetched count and hides the helper function kayit.
        QFETCH(int, kayit);
        QFETCH(int, hata);
        QFETCH(int, versiyon);
        const TFiyatDosyasi d = FiyatDosyasi::Oku(metin.toUtf8());
        QCOMPARE(d.Kayitlar.size(), kayit);
        QCOMPARE(d.Hatalar.size(), hata);
        QCOMPARE(d.Versiyon.value_or(-1), versiyon);
        QVERIFY(!d.YazarDosyasi);
    }

    // The reason names the line and the field.
    void outOfBoundsNamed()
    {
        const TFiyatDosyasi d = FiyatDosyasi::Oku(satir("07/03/2025", "ADI", "1e200").toUtf8());
        // Lines are counted from 1. The message shows the number as it was parsed, 1e+200, and the
        // bound with dots between the thousands.
        QCOMPARE(d.Hatalar, QStringList{QStringLiteral("Satır 1: fiyat değeri geçersiz (1e+200); en çok "
                                                       "1.000.000.000.000 olabilir.")});
    }

    // Both copies of the line are closed by the line end under test. A lone carriage return must
    // split them too, and the end after the last line must not add a record.
    void lineEnds()
    {
        const QString s = satir("07/03/2025", "ADI", "1.00");
        for (const char *son : {"\r\n", "\n", "\r"}) {
            const QString metin = s + QLatin1String(son) + s + QLatin1String(son);
            QCOMPARE(FiyatDosyasi::Oku(metin.toUtf8()).Kayitlar.size(), 2);
        }
    }
};

// The main function needs no display, and the moc output below belongs to the class declared in
// this file.
QTEST_GUILESS_MAIN(TestFiyatDosyasi)
#include "tst_fiyatdosyasi.moc"
