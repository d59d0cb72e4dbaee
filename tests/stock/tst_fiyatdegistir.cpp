// The quick price change: the workbook read from its second row, prices
// stored as dated sale prices, official-list products left alone by both
// the store and the percentage raise, cards opened for unknown barcodes.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "stock/FiyatDegistirService.h"
#include "stock/StokService.h"
#include "stock/TabloOkuyucu.h"
#include "tests/data/KullaniciTestFixture.h"

#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace stockfx;

// The slots run in the order they are declared and share one database, one product group and one
// temporary folder. The two tests that store products use barcodes of their own, so neither meets
// the other's cards when it looks products up by barcode. Workbooks are built on the fly by kitap,
// and stored prices are checked through fiyat, which asks the database directly and not the
// service under test.
class TestFiyatDegistir : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    QTemporaryDir klasor;
    int grup = 0;

    // Newest sale price of a product. The date decides first and the ID breaks ties, so of two
    // prices with the same ISLEM_TARIHI the one inserted later wins.
    double fiyat(int stok)
    {
        return d.Value(QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = 2 "
                                      "ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                       {stok})
            .toDouble();
    }
    // Writes the rows to a new workbook and returns its path. The cell kind follows the QVariant
    // type: 12.5 becomes a number cell, while "7,25" stays a text cell with its comma.
    QString kitap(const QList<QVariantList> &satirlar)
    {
        // The counter gives each call a new file name, so one workbook does not overwrite another
        // in the shared folder.
        const QString yol = klasor.filePath(QStringLiteral("liste%1.xlsx").arg(++d.nextId));
        lxw_workbook *wb = workbook_new(QFile::encodeName(yol).constData());
        lxw_worksheet *ws = workbook_add_worksheet(wb, nullptr);
        for (int r = 0; r < satirlar.size(); ++r)
            for (int c = 0; c < satirlar[r].size(); ++c) {
                const QVariant &v = satirlar[r][c];
                if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int)
                    worksheet_write_number(ws, r, c, v.toDouble(), nullptr);
                else
                    worksheet_write_string(ws, r, c, v.toString().toUtf8().constData(), nullptr);
            }
        // libxlsxwriter writes the file and frees the workbook here; before this call there is
        // nothing to read, and after it wb and ws must not be used.
        workbook_close(wb);
        return yol;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database has to be open first, because the connection below is made with its
        // name.
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("GENEL"), 20, 2);
    }
    void cleanupTestCase()
    {
        // Closed in the reverse order of opening: the connection goes before the database it uses.
        d.Close();
        shared.Close();
    }

    void workbookRows()
    {
        const QString yol = kitap({{"Barkod", "Ürün Adı", "Fiyat"},
                                   {"8670000000001", "ŞAMPUAN", 12.5},
                                   {"", "BOŞ BARKOD", 3.0},
                                   {"8670000000002", "İĞNE İPLİK", "7,25"}});
        const QList<QStringList> s = TabloOkuyucu::IlkSayfa(yol);
        // Four rows means that the heading and the row with the empty barcode both come back; the
        // reader itself filters neither.
        QCOMPARE(s.size(), 4);
        QCOMPARE(s[1], QStringList({"8670000000001", "ŞAMPUAN", "12.5"}));
        QCOMPARE(s[3][1], QStringLiteral("İĞNE İPLİK"));
        // A missing file gives an empty list, while a file that exists but is no workbook throws,
        // as checked below.
        QVERIFY(TabloOkuyucu::IlkSayfa(klasor.filePath(QStringLiteral("yok.xlsx"))).isEmpty());
        QFile bozuk(klasor.filePath(QStringLiteral("bozuk.xls")));
        QVERIFY(bozuk.open(QIODevice::WriteOnly));
        bozuk.write("bu bir çalışma kitabı değil");
        // Closing flushes the text to disk, so the reader meets real content that is wrong and not
        // an empty file.
        bozuk.close();
        QVERIFY_THROWS_EXCEPTION(Exception, TabloOkuyucu::IlkSayfa(bozuk.fileName()));
    }

    // An older binary workbook (BIFF8, written by a spreadsheet program; the
    // file comes from libfreexl's own test data): text and number cells of
    // the first sheet as the reader gives them.
    void binaryWorkbookRows()
    {
        const QString yol = QFINDTESTDATA("simple2003.xls");
        // Checked on its own because a wrong path would otherwise show up only as a wrong row
        // count.
        QVERIFY(!yol.isEmpty());
        const QList<QStringList> s = TabloOkuyucu::IlkSayfa(yol);
        QVERIFY(s.size() >= 4);
        QCOMPARE(s[0].value(0), QStringLiteral("Column 1"));
        // value() returns an empty string for a column the row does not have, so a short row fails
        // the comparison without an index out of range.
        QCOMPARE(s[3].value(0), QStringLiteral("3.14"));
        QCOMPARE(s[3].value(1), QStringLiteral("-56.3089"));
        QCOMPARE(s[3].value(2), QStringLiteral("0.67"));
    }

    // Three data rows take two ways: the two known barcodes land in liste and go through Kaydet,
    // the unknown one lands in bulunamayan and goes through StokKartiAc.
    void fromWorkbookStoreAndOpenCards()
    {
        const int sampuan = d.Urun(QStringLiteral("8670000000011"), QStringLiteral("ŞAMPUAN"), grup);
        const int resmi = d.Urun(QStringLiteral("8670000000012"), QStringLiteral("RESMİ"), grup, {{"IEGM", "T"}});
        // Both old prices are dated in the past, so a price stored by the service is newer and is
        // the one fiyat returns.
        d.Fiyat(sampuan, 2, at(2025, 1, 1), 10);
        d.Fiyat(resmi, 2, at(2025, 1, 1), 20);
        const QString yol = kitap({{"Barkod", "Ürün Adı", "Fiyat"},
                                   {"8670000000011", "ŞAMPUAN", 12.5},
                                   {"8670000000012", "RESMİ", 25.0},
                                   {"8670000000013", "yeni krem", 30.0}});
        TStokService stok(*d.manager);
        TFiyatDegistirService s(stok);
        QList<TFiyatListItem> bulunamayan;
        QList<TFiyatListItem> liste = s.ExceldenGetir(yol, bulunamayan);
        QCOMPARE(liste.size(), 2);
        // Fiyat is the price already stored, 10, and YeniFiyat the one from the workbook, 12.5;
        // nothing has been saved yet.
        QCOMPARE(liste[0].Fiyat(), 10.0);
        QCOMPARE(liste[0].YeniFiyat(), 12.5);
        QCOMPARE(bulunamayan.size(), 1);
        QCOMPARE(bulunamayan[0].UrunGrubu(), QStringLiteral("İTRİYAT"));

        // The result is empty although one product is not stored. That a product was passed over
        // shows in its Aktarildi flag, checked below.
        QVERIFY(s.Kaydet(liste).isEmpty());
        QCOMPARE(fiyat(sampuan), 12.5);
        QCOMPARE(fiyat(resmi), 20.0); // the official list sets it
        QVERIFY(liste[0].Aktarildi());
        QVERIFY(!liste[1].Aktarildi());

        QCOMPARE(s.StokKartiAc(bulunamayan, nullptr), 1);
        const int yeni = d.Value(QStringLiteral("SELECT ID FROM STOK WHERE BARKOD_1 = '8670000000013'")).toInt();
        QVERIFY(yeni > 0);
        // The name is upper-cased by Turkish rules: the i of "yeni" becomes İ, where a plain
        // conversion would give YENI.
        QCOMPARE(d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = ?"), {yeni}).toString(),
                 QStringLiteral("YENİ KREM"));
        QCOMPARE(d.Value(QStringLiteral("SELECT g.ADI FROM STOK s JOIN STOK_URUN_GRUBU g ON g.ID = s.URUN_GRUBU_ID "
                                        "WHERE s.ID = ?"),
                         {yeni})
                     .toString(),
                 QStringLiteral("İTRİYAT"));
        // Opening the card also stores the workbook price as a sale price; no separate Kaydet is
        // needed.
        QCOMPARE(fiyat(yeni), 30.0);
    }

    // The raise leaves official-list products alone and reports them.
    void raiseSkipsOfficialProducts()
    {
        const int serbest = d.Urun(QStringLiteral("8670000000021"), QStringLiteral("SERBEST"), grup);
        const int resmi = d.Urun(QStringLiteral("8670000000022"), QStringLiteral("RESMİ 2"), grup, {{"IEGM", "T"}});
        d.Fiyat(serbest, 2, at(2025, 1, 1), 12.3456);
        d.Fiyat(resmi, 2, at(2025, 1, 1), 50);
        TStokService stok(*d.manager);
        TFiyatDegistirService s(stok);
        QList<TFiyatListItem> liste;
        // The list read from the database also holds products of other tests, so the two made here
        // are picked out by ID. Without this the raise would change foreign prices and the counts
        // would depend on test order.
        for (const TFiyatListItem &i : s.VeritabanindanGetir(nullptr, nullptr, dtipHepsi, mevtHepsi))
            if (i.Id() == serbest || i.Id() == resmi)
                liste << i;
        QCOMPARE(liste.size(), 2);
        const QStringList atlanan = s.FiyatArttir(liste, 10, QDate::currentDate());
        QCOMPARE(atlanan.size(), 1);
        QVERIFY(atlanan[0].contains(QStringLiteral("RESMİ 2")));
        // 12.3456 raised by 10 percent is 13.58016, rounded to four decimals 13.5802. The official
        // product would stand at 55 had it been raised.
        QCOMPARE(fiyat(serbest), 13.5802);
        QCOMPARE(fiyat(resmi), 50.0);
        QCOMPARE(TFiyatDegistirService::ArttirilmisFiyat(12.3456, 10), 13.5802);
    }
};

// Runs without a GUI application, so no display is needed. The moc file is included after it
// because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestFiyatDegistir)
#include "tst_fiyatdegistir.moc"
