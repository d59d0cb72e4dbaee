// The service menu's spreadsheet imports on a real database: products put in
// the drug group (an "aktif" list makes the row's barcode the first one),
// dated prices, VAT rates; unreadable values left alone and named; an error
// or a stop keeps the rows before it.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/ProgramParametreleri.h"
#include "stock/StokTabloAktarim.h"
#include "stock/TabloOkuyucu.h"
#include "tests/data/KullaniciTestFixture.h"

#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace stockfx;

namespace {

// Column letters to indexes for the sheets below.
constexpr int A = 0, B = 1, E = 4, L = 11, AI = 34, AK = 36;

} // namespace

// Apart from cellValues, each test writes a small workbook, runs one import method over the open
// connection and reads the outcome back with plain SQL, so the checks don't depend on what the
// importer reports about itself. The tables are emptied before each run, so tests can count rows
// absolutely and don't depend on their order.
class TestStokTabloAktarim : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    // Holds the workbooks until the test object goes away; the directory and its files are then
    // deleted.
    QTemporaryDir klasor;

    // A workbook of the given cells (row, column → text or number); row 0 is the header.
    QString kitap(const QString &ad, const QList<QList<QPair<int, QVariant>>> &satirlar)
    {
        // The file name is part of the test input, because UrunleriAl treats a list differently
        // when its name contains "aktif".
        const QString yol = klasor.filePath(ad);
        lxw_workbook *wb = workbook_new(QFile::encodeName(yol).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        worksheet_write_string(ws, 0, 0, "BAŞLIK", nullptr);
        // Entry r lands one row below the header, so satirlar[0] is row 2 as a spreadsheet user
        // counts. The row numbers in progress calls and messages use that count: the third entry
        // is "Satır 4".
        for (int r = 0; r < satirlar.size(); ++r)
            for (const auto &[c, v] : satirlar[r]) {
                // The variant's type decides the cell's type: 12.5 becomes a numeric cell, "7,25"
                // a text cell. This lets a test feed both forms in which a price or date may
                // arrive.
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                    worksheet_write_number(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toDouble(), nullptr);
                else
                    worksheet_write_string(ws, lxw_row_t(r + 1), lxw_col_t(c), v.toString().toUtf8().constData(), nullptr);
            }
        // Closing is what writes the file to disk and frees wb, so the path is of use only after
        // this call.
        workbook_close(wb);
        return yol;
    }
    QString barkodlar(int stok)
    {
        // concat_ws skips NULLs but keeps empty strings. The double comma in an expected value
        // such as "…22,,…44" therefore also shows that BARKOD_3 is an empty string and not NULL.
        return d.Value(QStringLiteral("SELECT concat_ws(',', BARKOD_1, BARKOD_2, BARKOD_3, BARKOD_4) FROM STOK WHERE ID = ?"),
                       {stok})
            .toString();
    }
    QString grubu(int stok)
    {
        return d.Value(QStringLiteral("SELECT g.ADI FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID "
                                      "WHERE s.ID = ?"),
                       {stok})
            .toString();
    }
    int idOf(const QString &barkod)
    {
        // Looks in the first barcode column only, so a product that carries the code in another
        // column is not found. The tests read 0 as "no such product".
        return d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = ?"), {barkod}).toInt();
    }
    int fiyatSayisi(int stok)
    {
        // Only rows with FIYAT_TIPI 2 count, the price type that the price import is checked on.
        return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2"), {stok})
            .toInt();
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        // Needs shared to be open already, since the connection is made by its database name.
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
    }
    void cleanupTestCase()
    {
        // Reverse of the opening order: the connection goes before the database it is connected
        // to.
        d.Close();
        shared.Close();
    }
    void init()
    {
        // Children first: prices point to products by STOK_ID and products to groups by
        // URUN_GRUBU_ID. QtTest calls init before each data row too, so the barcodes used in
        // productBarcodes can repeat.
        d.Exec(QStringLiteral("DELETE FROM STOK_FIYAT"));
        d.Exec(QStringLiteral("DELETE FROM STOK"));
        d.Exec(QStringLiteral("DELETE FROM STOK_URUN_GRUBU"));
    }

    void cellValues_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariant>("number"); // none: not a number
        QTest::addColumn<QVariant>("date");   // none: not checked; a null date: not a date
        QTest::newRow("decimal point") << "12.5" << QVariant(12.5) << QVariant();
        // QVariant(QDate()) is a valid variant holding a null date, so this row demands that
        // "12,5" is refused as a date. A bare QVariant() would skip the date check.
        QTest::newRow("Turkish comma") << "12,5" << QVariant(12.5) << QVariant(QDate());
        // With both separators present the last one is the decimal mark: "1.234,56" and "1,234.56"
        // must both give 1234.56.
        QTest::newRow("Turkish thousands") << "1.234,56" << QVariant(1234.56) << QVariant(QDate());
        QTest::newRow("English thousands") << "1,234.56" << QVariant(1234.56) << QVariant();
        // A spreadsheet day number counts days from 30 December 1899, so 45658 is 1 January 2025.
        // The same text is also a plain number, and both readings must work.
        QTest::newRow("day number") << "45658" << QVariant(45658.0) << QVariant(QDate(2025, 1, 1));
        QTest::newRow("binary workbook date") << "2025-03-14 00:00:00" << QVariant() << QVariant(QDate(2025, 3, 14));
        QTest::newRow("dotted date") << "14.03.2025" << QVariant() << QVariant(QDate(2025, 3, 14));
        QTest::newRow("slashed date") << "14/03/2025" << QVariant() << QVariant(QDate(2025, 3, 14));
        QTest::newRow("words") << "yok" << QVariant() << QVariant(QDate());
        QTest::newRow("empty") << " " << QVariant() << QVariant(QDate());
        // Readable as a number, but a day number may not be negative.
        QTest::newRow("negative day") << "-3" << QVariant(-3.0) << QVariant(QDate());
    }
    void cellValues()
    {
        QFETCH(QString, text);
        QFETCH(QVariant, number);
        QFETCH(QVariant, date);
        const std::optional<double> n = TabloOkuyucu::Sayi(text);
        // Compared before the value is used: a failed QCOMPARE leaves the function, and text that
        // isn't a number must give an empty optional, not 0.
        QCOMPARE(n.has_value(), number.isValid());
        if (n)
            QCOMPARE(*n, number.toDouble());
        // value_or turns "no date" into a null QDate, so one comparison serves both the readable
        // and the refused texts.
        if (date.isValid())
            QCOMPARE(TabloOkuyucu::Tarih(text).value_or(QDate()), date.toDate());
        // Outer spaces are trimmed and each line break character becomes one space, so "\r\n"
        // leaves two spaces between the words.
        QCOMPARE(TabloOkuyucu::Hucre({QStringLiteral(" ilk\r\nsatır ")}, 0), QStringLiteral("ilk  satır"));
    }

    // Where the row's barcode ends up, by the file's name.
    void productBarcodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rowBarcode");
        QTest::addColumn<QString>("expected");
        // The two barcodes trade places: the row's …0044 moves from BARKOD_4 to BARKOD_1 and the
        // old first, …0011, takes its slot, so no barcode is lost. The upper case AKTIF here and
        // the lower case one below must both be recognised.
        QTest::newRow("aktif list, fourth barcode becomes first")
            << "ilaclar_AKTIF.xlsx" << "8690000000044" << "8690000000044,8690000000022,,8690000000011";
        QTest::newRow("aktif list, first barcode stays") << "aktif.xlsx" << "8690000000011"
                                                         << "8690000000011,8690000000022,,8690000000044";
        QTest::newRow("other list keeps every barcode") << "ilaclar.xlsx" << "8690000000044"
                                                        << "8690000000011,8690000000022,,8690000000044";
    }
    void productBarcodes()
    {
        QFETCH(QString, file);
        QFETCH(QString, rowBarcode);
        QFETCH(QString, expected);
        const int eski = d.Grup(QStringLiteral("ESKİ"), 20, 2, 30);
        // The card starts with another group and with RECETE_HESAP_TIPI 2, so the values checked
        // at the end can't be there by chance.
        const int stok = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("ASPİRİN"), eski,
                                {{"BARKOD_2", "8690000000022"}, {"BARKOD_4", "8690000000044"}, {"RECETE_HESAP_TIPI", 2}});
        // The sheet's name differs from the card's on purpose; otherwise the check that the name
        // stays would prove nothing.
        const QString yol = kitap(file, {{{A, rowBarcode}, {B, "ASPİRİN 100 MG"}}});
        TStokTabloAktarim aktarim(*d.connection);
        const auto sonuc = aktarim.UrunleriAl(yol);
        QCOMPARE(sonuc.Guncellenen, 1);
        QCOMPARE(sonuc.Eklenen, 0);
        QCOMPARE(barkodlar(stok), expected);
        // The drug group's values; the name stays the card's.
        QCOMPARE(grubu(stok), TStokTabloAktarim::BeseriIlacGrubu);
        QCOMPARE(d.Value(QStringLiteral("SELECT concat_ws('|', STOK_TIPI, RECETE_HESAP_TIPI, KAR_ORANI, KDV_ORANI, URUN_ADI) "
                                        "FROM STOK WHERE ID = ?"),
                         {stok})
                     .toString(),
                 QStringLiteral("1|1|20|10|ASPİRİN"));
    }

    // An unknown barcode makes an active drug; rows without barcode or name
    // are skipped; the group is made once.
    void newProductsFromSheet()
    {
        const QString yol = kitap(QStringLiteral("yeni.xlsx"), {{{A, "8690000000101"}, {B, "YENİ\nİLAÇ"}},
                                                                {{A, ""}, {B, "BARKODSUZ"}},
                                                                {{A, "8690000000118"}},
                                                                {{A, "8690000000125"}, {B, "İKİNCİ"}}});
        TStokTabloAktarim aktarim(*d.connection);
        QStringList adimlar;
        // The callback gets the row total, the current row and its barcode; returning true lets
        // the import go on.
        const auto sonuc = aktarim.UrunleriAl(yol, [&](int toplam, int satir, const QString &barkod) {
            adimlar << QStringLiteral("%1/%2 %3").arg(satir).arg(toplam).arg(barkod);
            return true;
        });
        QCOMPARE(sonuc.Eklenen, 2);
        // The total is 5 because the header counts, and the first call is for row 2. Skipped rows
        // are reported as well: row 3 with an empty barcode, row 4 although it has no name.
        QCOMPARE(adimlar, (QStringList{"2/5 8690000000101", "3/5 ", "4/5 8690000000118", "5/5 8690000000125"}));
        const int yeni = idOf(QStringLiteral("8690000000101"));
        QVERIFY(yeni > 0);
        // The line break typed inside the sheet's name must have become a space in URUN_ADI.
        QCOMPARE(d.Value(QStringLiteral("SELECT concat_ws('|', URUN_ADI, STOK_TIPI, RECETE_HESAP_TIPI, RRECETE_UYARI_TIP, "
                                        "KAR_ORANI, KDV_ORANI, DURUM) FROM STOK WHERE ID = ?"),
                         {yeni})
                     .toString(),
                 QStringLiteral("YENİ İLAÇ|1|1|0|20|10|T"));
        QCOMPARE(grubu(yeni), TStokTabloAktarim::BeseriIlacGrubu);
        QCOMPARE(idOf(QStringLiteral("8690000000118")), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_URUN_GRUBU")).toInt(), 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt(), 2);
    }

    // Prices from their date; a new product gets none; an unreadable price
    // or date changes no price and is named.
    void pricesAndGroup()
    {
        // The 8 given here is a VAT rate unlike the 10 that a group made by the import gives, so
        // the last check can tell which group was used.
        const int grup = d.Grup(QStringLiteral("BEŞERİ İLAÇ"), 8, 1, 25); // an existing group is kept as it is
        const int diger = d.Grup(QStringLiteral("DİĞER"), 20, 2, 30);
        const int a = d.Urun(QStringLiteral("8690000000200"), QStringLiteral("A"), diger);
        // The sheet names this product by its third barcode, so the lookup has to search beyond
        // BARKOD_1.
        const int b = d.Urun(QStringLiteral("8690000000217"), QStringLiteral("B"), diger, {{"BARKOD_3", "8690000000224"}});
        const int c = d.Urun(QStringLiteral("8690000000231"), QStringLiteral("C"), diger);
        const QString yol = kitap(QStringLiteral("fiyat.xlsx"),
                                  {{{A, "8690000000200"}, {L, "A"}, {AI, 12.5}, {AK, 45658.0}},
                                   {{A, "8690000000224"}, {L, "B"}, {AI, "7,25"}, {AK, "14.03.2025"}},
                                   {{A, "8690000000231"}, {L, "C"}, {AI, "yok"}, {AK, 45658.0}},
                                   {{A, "8690000000248"}, {L, "YENİ"}, {AI, 30.0}, {AK, 45658.0}}});
        TStokTabloAktarim aktarim(*d.connection, std::make_shared<TProgramParametreleri>());
        const auto sonuc = aktarim.FiyatVeUrunGrubuGuncelle(yol);
        // The row with the unreadable price still counts as updated, because its group is changed;
        // it appears in Okunamayan as well.
        QCOMPARE(sonuc.Guncellenen, 3);
        QCOMPARE(sonuc.Eklenen, 1);
        QCOMPARE(sonuc.Okunamayan.size(), 1);
        QVERIFY2(sonuc.Okunamayan[0].startsWith(QStringLiteral("Satır 4 (8690000000231)")), qPrintable(sonuc.Okunamayan[0]));
        const auto fiyat = [this](int stok) {
            // The time is included to show that a price starts at midnight of its day.
            return d.Value(QStringLiteral("SELECT concat(FIYAT, '@', to_char(ISLEM_TARIHI, 'YYYY-MM-DD HH24:MI')) "
                                          "FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2"),
                           {stok})
                .toString();
        };
        QCOMPARE(fiyat(a), QStringLiteral("12.5@2025-01-01 00:00"));
        QCOMPARE(fiyat(b), QStringLiteral("7.25@2025-03-14 00:00"));
        QCOMPARE(fiyatSayisi(c), 0);
        for (const int stok : {a, b, c})
            QCOMPARE(d.Value(QStringLiteral("SELECT URUN_GRUBU_ID FROM STOK WHERE ID = ?"), {stok}).toInt(), grup);
        // Only the group: the stock type and VAT stay the card's.
        QCOMPARE(d.Value(QStringLiteral("SELECT concat(STOK_TIPI, '|', KDV_ORANI) FROM STOK WHERE ID = ?"), {c}).toString(),
                 QStringLiteral("1|10"));
        const int yeni = idOf(QStringLiteral("8690000000248"));
        QVERIFY(yeni > 0);
        QCOMPARE(fiyatSayisi(yeni), 0);
        // The new product takes the VAT rate of the existing group.
        QCOMPARE(d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {yeni}).toDouble(), 8.0);
    }

    void vatRates()
    {
        const int grup = d.Grup(QStringLiteral("GENEL"));
        const int a = d.Urun(QStringLiteral("8690000000309"), QStringLiteral("A"), grup);
        const int b = d.Urun(QStringLiteral("8690000000316"), QStringLiteral("B"), grup, {{"BARKOD_2", "8690000000323"}});
        const int c = d.Urun(QStringLiteral("8690000000330"), QStringLiteral("C"), grup);
        // This sheet has the barcode in B and the rate in E. The rows cover a number, a number as
        // text, an unreadable "%20", an unknown barcode and a rate of 120 for a product already
        // updated by the first row.
        const QString yol = kitap(QStringLiteral("kdv.xlsx"), {{{B, "8690000000309"}, {E, 20.0}},
                                                                   {{B, "8690000000323"}, {E, "1"}},
                                                                   {{B, "8690000000330"}, {E, "%20"}},
                                                                   {{B, "8690000000347"}, {E, 10.0}},
                                                                   {{B, "8690000000309"}, {E, 120.0}}});
        TStokTabloAktarim aktarim(*d.connection);
        const auto sonuc = aktarim.KdvGuncelle(yol);
        QCOMPARE(sonuc.Guncellenen, 2);
        QCOMPARE(sonuc.Eklenen, 0);
        QCOMPARE(sonuc.Okunamayan.size(), 2);
        const auto kdv = [this](int stok) {
            return d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {stok}).toDouble();
        };
        // Still 20 from the first row: the later 120 for the same barcode is not applied.
        QCOMPARE(kdv(a), 20.0);
        QCOMPARE(kdv(b), 1.0);
        QCOMPARE(kdv(c), 10.0);
        // Unlike the other two imports, this one adds no product for the unknown …0347.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK")).toInt(), 3);
    }

    // A failing row stops the import with its number; the rows before stay
    // saved and that row leaves nothing. A stop does the same.
    void errorOrStopKeepsEarlierRows_data()
    {
        QTest::addColumn<bool>("stop");
        QTest::newRow("a row fails") << false;
        QTest::newRow("stopped at the third row") << true;
    }
    void errorOrStopKeepsEarlierRows()
    {
        QFETCH(bool, stop);
        // The 300-character name is what makes row 3 fail. In the stop case the name is short, so
        // only the callback can end the import.
        const QString uzun = stop ? QStringLiteral("KISA") : QString(300, u'X');
        const QString yol = kitap(QStringLiteral("hata.xlsx"), {{{A, "8690000000408"}, {B, "BİR"}},
                                                                {{A, "8690000000415"}, {B, uzun}},
                                                                {{A, "8690000000422"}, {B, "ÜÇ"}}});
        TStokTabloAktarim aktarim(*d.connection);
        TStokTabloAktarim::TIlerleme ilerleme;
        // Accepts row 2 and refuses row 3. As row 3 must not be in the table afterwards, the
        // callback has to be asked before the row is saved.
        if (stop)
            ilerleme = [](int, int satir, const QString &) { return satir < 3; };
        try {
            aktarim.UrunleriAl(yol, ilerleme);
            QFAIL("the import went on");
        } catch (const EAbort &) {
            // A stop arrives as EAbort and a failing row as another Exception; each handler checks
            // that it was reached in the right case.
            QVERIFY(stop);
        } catch (const Exception &e) {
            QVERIFY(!stop);
            // The message leads with the sheet row and barcode, with the cause after the colon.
            QVERIFY2(e.Message().startsWith(QStringLiteral("Satır 3 (8690000000415): ")), qPrintable(e.Message()));
        }
        QVERIFY(idOf(QStringLiteral("8690000000408")) > 0);
        QCOMPARE(idOf(QStringLiteral("8690000000415")), 0);
        QCOMPARE(idOf(QStringLiteral("8690000000422")), 0);
        // The connection serves all tests, so a transaction left open here would carry over into
        // the next ones.
        QVERIFY(!d.connection->InTransaction());
    }
};

// Supplies main, which runs the private slots; the moc include has to follow because the Q_OBJECT
// class is defined in this .cpp and not in a header.
QTEST_MAIN(TestStokTabloAktarim)
#include "tst_stoktabloaktarim.moc"
