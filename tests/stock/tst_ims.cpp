// The IMS sell-out files on a real database: the fields, a day's and a
// month's file unzipped and compared with files worked out by hand, which
// days and months a run writes, a second run that rebuilds nothing, and the
// failures that must leave no file and no entry: a period whose movements
// cannot be read, an archive that cannot be written.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/TextCodec.h"
#include "data/EczaneParametreleri.h"
#include "stock/IMSDosyasi.h"
#include "stock/StokService.h"
#include "tests/harness/RecordingInteraction.h"

#include <QDir>
#include <QTemporaryDir>
#include <zip.h>

using namespace stockfx;
using kalmora::test::TRecordedInteraction;

namespace {

// The number opens every archive name and follows 01~ in the header record. It is written out
// again in baslik() and in the expected file names, so a change here must be made there too.
const QString kGln = QStringLiteral("8680001234567");

// The archive's one entry: its name and its text (Windows-1254).
QPair<QString, QString> arsivOku(const QString &yol)
{
    int hata = 0;
    zip_t *z = zip_open(QFile::encodeName(yol).constData(), ZIP_RDONLY, &hata);
    if (!z)
        return {QStringLiteral("<açılamadı>"), QString()};
    // If the archive does not hold exactly one entry, the count stands in for the name. The
    // comparison in the test then fails with a readable text, just as it does for an archive that
    // cannot be opened.
    QPair<QString, QString> sonuc{QStringLiteral("<%1 girdi>").arg(zip_get_num_entries(z, 0)), QString()};
    if (zip_get_num_entries(z, 0) == 1) {
        zip_stat_t st;
        zip_stat_index(z, 0, 0, &st);
        QByteArray veri(qsizetype(st.size), '\0');
        zip_file_t *f = zip_fopen_index(z, 0, 0);
        zip_fread(f, veri.data(), st.size);
        zip_fclose(f);
        // The name in st belongs to the open archive, so it is copied into a QString before the
        // archive is let go. zip_discard closes without writing anything back.
        sonuc = {QString::fromUtf8(st.name), TextCodec::fromWindows1254(veri)};
    }
    zip_discard(z);
    return sonuc;
}

QString bosluk(int n) { return QString(n, u' '); }
// Pads with spaces to n characters but does not shorten a longer text, so callers pass names that
// already fit.
QString alan(const QString &s, int n) { return s.leftJustified(n, u' '); }

QStringList liste(const TBStringList &l)
{
    QStringList s;
    for (int i = 0; i < l.Count(); ++i)
        s << l.Strings(i);
    return s;
}

} // namespace

class TestIMS : public QObject {
    Q_OBJECT

    // A fresh database: three products with barcodes (8, 13 and 14
    // characters) and one without, their sales on 10 and 11 March 2026.
    struct Db {
        StockDb d;
        std::shared_ptr<TEczaneParametreleri> p = std::make_shared<TEczaneParametreleri>();
        QTemporaryDir klasor;
        int p1 = 0, p2 = 0, p3 = 0, p4 = 0;
        int f1 = 0, f2 = 0, f3 = 0;

        Db()
        {
            RegisterEntityModel();
            d.Attach(kalmora::test::objectsDatabase());
            p->GLN = kGln;
            p->EczaneAdi = QStringLiteral("MERKEZ ECZANESİ");
            p->IMS = true;
            // Takes the id from the fixture's own counter, so the company row inserted by hand
            // cannot share a number with rows the fixture adds. Its text appears as the last field
            // of the first product's line.
            const int firma = ++d.nextId;
            d.w->insert(QStringLiteral("GRUP"), {{"ID", firma}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "S_FIRMA"},
                                                 {"KOD", "F1"}, {"ACIKLAMA", "ATABAY İLAÇ"}});
            p1 = d.Urun(QStringLiteral("8690000000011"), QStringLiteral("PAROL 500 MG 20 TABLET"), 0,
                        {{"FIRMA_ID", firma}});
            // The name holds a line break and the field separator, either of which would break the
            // record apart. Both are removed in the file, leaving NEMLENDİRİCİKREM50 ML. The
            // product after it has no barcode and appears in no block.
            p2 = d.Urun(QStringLiteral("12345678"), QStringLiteral("NEMLENDİRİCİ\r\nKREM~50 ML"));
            p3 = d.Urun(QString(QLatin1String("")), QStringLiteral("BARKODSUZ"));
            p4 = d.Urun(QStringLiteral("86900000000999"), QStringLiteral("UZUN").repeated(15));
            // The files are made on the 12th, so 25.5 is in force and 99 is not yet. The product
            // line shows 25,5 even in the file for the 10th, when 20 still applied: the price is
            // that of the run, not of the period.
            d.Fiyat(p1, sfytSatis, at(2026, 3, 1), 20);
            d.Fiyat(p1, sfytSatis, at(2026, 3, 11, 18, 0), 25.5);
            d.Fiyat(p1, sfytSatis, at(2026, 3, 13), 99); // not yet in force on the 12th

            const int alis = d.Fis(sftAlisFaturasi, at(2026, 3, 5));
            d.Hareket(alis, p1, sftAlisFaturasi, 1, 10, at(2026, 3, 5));
            d.Hareket(alis, p4, sftAlisFaturasi, 1, 5, at(2026, 3, 10, 8, 0)); // incoming: no sale record
            f1 = d.Fis(sftPerakendeSatis, at(2026, 3, 10, 9, 5));
            Satis(f1, p1, sftPerakendeSatis, 2, 12.345, 10, at(2026, 3, 10, 9, 5));
            f2 = d.Fis(sftReceteliSatis, at(2026, 3, 10, 14, 30));
            Satis(f2, p2, sftReceteliSatis, 1, 12.5, 8, at(2026, 3, 10, 14, 30));
            // This slip is inserted directly to fix its ID at 57. The last field of a sale line is
            // the slip type followed by the slip's ID, so type 7 and slip 57 give the 757 in the
            // expected text.
            d.w->insert(QStringLiteral("STOK_FIS"), {{"ID", 57}, {"ROW_VERSION", 1}, {"FIS_TIPI", int(sftTakas)},
                                                     {"TARIH", at(2026, 3, 10)}, {"NO", "T57"}});
            Satis(57, p4, sftTakas, 3, 7.1, 18, QDateTime(QDate(2026, 3, 10), QTime(16, 45, 10)));
            const int hizli = d.Fis(sftHizliStokGirisi, at(2026, 3, 10));
            d.Hareket(hizli, p4, sftHizliStokGirisi, 2, 1, at(2026, 3, 10, 12, 0)); // not a sale
            f3 = d.Fis(sftReceteliSatis, at(2026, 3, 11, 11, 0));
            Satis(f3, p1, sftReceteliSatis, 1, 25.5, 10, at(2026, 3, 11, 11, 0));
            // A sale waiting for the cash register counts in no quantity on hand.
            d.Hareket(d.Fis(sftPerakendeSatis, at(2026, 2, 20)), p1, sftPerakendeSatis, 2, 4, at(2026, 2, 20), true);
        }
        ~Db() { d.Close(); }

        // Records an outgoing movement, then sets its VAT rate with a separate update on the id
        // that Hareket returned. The rate appears in the sale line with a point and two decimals,
        // such as 10.00, while the price beside it has a comma.
        void Satis(int fis, int stok, int tip, double miktar, double fiyat, double kdv, const QDateTime &tarih)
        {
            const int h = d.Hareket(fis, stok, tip, 2, miktar, tarih, false, 0, fiyat);
            d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET KDV_ORANI = $1 WHERE ID = $2"), {kdv, h});
        }
        // Runs the export into the temporary folder. The two dates choose the first day and the
        // first month to write, and simdi replaces the system clock, so both the periods and the
        // time in the header are fixed. Each call uses a new service.
        void Calistir(TBStringList &gun, TBStringList &ay, const QDate &manuelGun, const QDate &manuelAy,
                      const QDateTime &simdi)
        {
            TStokService s(*d.manager);
            s.SetEczaneParametreleri(p);
            s.IMSBilgiGonder(gun, ay, manuelGun, manuelAy, klasor.path(), simdi);
        }
        QString Yol(const QString &ad) const { return QDir(klasor.path()).filePath(ad); }
        // Folders are listed too, because packingFails puts one where an archive should go. QDir
        // sorts by name, which is why the month's file, starting with 01, comes before those of
        // the 10th and 11th.
        QStringList Dosyalar() const { return QDir(klasor.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot); }
        // Wraps the movements' function so that it fails for one first day and month.
        void OkumaHatasi(int gun, int ay)
        {
            // The real function is renamed and one with the same name and arguments takes its
            // place. It raises an error when the period starts on the given day and month and
            // passes other calls on, so a single period fails while its neighbours are read
            // normally.
            d.Exec(QStringLiteral("ALTER FUNCTION dbo.GetIMSStokHareketList(integer, integer, integer, integer, integer, "
                                  "integer) RENAME TO GetIMSStokHareketList_asil"));
            d.Exec(QStringLiteral(
                       "CREATE FUNCTION dbo.GetIMSStokHareketList(a integer, b integer, c integer, d integer, e integer, "
                       "f integer) RETURNS TABLE (ID integer, OLD_DATA integer, STOK_ID integer, BARKOD_1 varchar(255), "
                       "URUN_ADI varchar(255), ISLEM_TARIHI timestamp, FIS_TIPI integer, FIYAT double precision, "
                       "MIKTAR double precision, KDV_ORANI double precision, STOK_FIS_ID integer) "
                       "LANGUAGE plpgsql AS $$ BEGIN "
                       "IF a = %1 AND b = %2 THEN RAISE EXCEPTION 'okuma arızası'; END IF; "
                       "RETURN QUERY SELECT * FROM dbo.GetIMSStokHareketList_asil(a, b, c, d, e, f) x; END $$")
                       .arg(gun)
                       .arg(ay));
        }
    };

    QString urunBlogu(const Db &t)
    {
        return QStringLiteral("10~8690000000011~%1~~%2~25,5~%3\r\n").arg(t.p1).arg(alan(QStringLiteral("PAROL 500 MG 20 TABLET"), 50), alan(QStringLiteral("ATABAY İLAÇ"), 50))
            + QStringLiteral("10~12345678     ~%1~~%2~0~%3\r\n").arg(t.p2).arg(alan(QStringLiteral("NEMLENDİRİCİKREM50 ML"), 50), bosluk(50))
            + QStringLiteral("10~86900000000999~%1~~%2~0~\r\n").arg(t.p4).arg(QStringLiteral("UZUN").repeated(13).left(50));
    }
    // Quantities on hand at the time of the run. The first product has 10 in, then 2 and 1 sold,
    // which leaves 7; the 4 waiting for the cash register are not taken off. The second sold 1
    // without any stock, hence -1. The third has 5 - 3 - 1 = 1. The file for the 10th shows 7 as
    // well, although one of those sales came on the 11th.
    QString stokBlogu(const Db &t)
    {
        return QStringLiteral("30~8690000000011~%1~7\r\n30~12345678     ~%2~-1\r\n30~86900000000999~%3~1\r\n")
            .arg(t.p1)
            .arg(t.p2)
            .arg(t.p4);
    }
    QString baslik(const QString &bas, const QString &son)
    {
        return QStringLiteral("01~8680001234567~%1~%2~%3~2026-03-12 10:15:30\r\n")
            .arg(alan(QStringLiteral("MERKEZ ECZANESİ"), 50), bas, son);
    }

private Q_SLOTS:
    void fields_data()
    {
        QTest::addColumn<QString>("gercek");
        QTest::addColumn<QString>("beklenen");
        // The order of the steps decides the result. Cutting first keeps 48 letters and the line
        // break; removing the break leaves 48, and two spaces fill the field. Removing it first
        // would let B and C into the field.
        QTest::newRow("line break within the first 50: cut, then removed, then padded")
            << IMSDosyasi::AdAlani(QStringLiteral("A").repeated(48) + QStringLiteral("\r\nBCD"), 50)
            << QStringLiteral("A").repeated(48) + bosluk(2);
        QTest::newRow("lone CR, lone LF and the separator") << IMSDosyasi::AdAlani(QStringLiteral("A\rB\nC~D"), 10)
                                                            << QStringLiteral("ABCD      ");
        QTest::newRow("long name cut") << IMSDosyasi::AdAlani(QStringLiteral("X").repeated(60), 50)
                                       << QStringLiteral("X").repeated(50);
        QTest::newRow("barcode of 8 padded to 13") << IMSDosyasi::BarkodAlani(QStringLiteral("12345678"))
                                                   << QStringLiteral("12345678     ");
        QTest::newRow("barcode of 14 whole") << IMSDosyasi::BarkodAlani(QStringLiteral("86900000000999"))
                                             << QStringLiteral("86900000000999");
        QTest::newRow("VAT 18") << IMSDosyasi::KdvAlani(18) << QStringLiteral("18.00");
        QTest::newRow("VAT 8") << IMSDosyasi::KdvAlani(8) << QStringLiteral("8.00");
        QTest::newRow("prescription sale") << IMSDosyasi::SatisTuru(3) << QStringLiteral("1");
        QTest::newRow("retail sale") << IMSDosyasi::SatisTuru(2) << QStringLiteral("2");
        QTest::newRow("swap") << IMSDosyasi::SatisTuru(7) << QStringLiteral("3");
        // The double nearest to 2.675 lies slightly below it, so formatting the binary value
        // directly would give 2,67. The expected 2,68 needs rounding of the decimal value.
        QTest::newRow("unit price to 2 decimals, comma, no trailing zeros")
            << IMSDosyasi::HareketKaydi({1, 5, QStringLiteral("8690000000011"), QString(), at(2026, 1, 2, 3, 4), 7,
                                         2.675, 1.5, 10, 57})
            << QStringLiteral("20~2026-01-02 03:04:00~8690000000011~5~1,5~2,68~10.00~3~757");
        // Even without products the two blocks keep their place as empty lines. The trailer does
        // not count these: it says 1, for the header alone.
        QTest::newRow("no product: one empty line for each block, trailer 1")
            << IMSDosyasi::Metin({QStringLiteral("1"), QStringLiteral("E"), QDate(2026, 1, 2), QDate(2026, 1, 2),
                                  at(2026, 1, 3)},
                                 IMSDosyasi::UrunBloklari({}), {})
            << QStringLiteral("01~1            ~E%1~20260102~20260102~2026-01-03 00:00:00\r\n\r\n\r\n99~1\r\n").arg(bosluk(49));
    }
    void fields()
    {
        QFETCH(QString, gercek);
        QFETCH(QString, beklenen);
        QCOMPARE(gercek, beklenen);
    }

    // The day's and the month's files as worked out by hand, each the only
    // entry of its archive; nothing else stays in the folder.
    void wholeFiles()
    {
        Db t;
        TRecordedInteraction rec;
        TBStringList gun, ay;
        // The start day is the 10th and the clock stands on the 12th, so the days written are the
        // 10th and 11th; the current day is not finished and is left out. A start in the current
        // month gives the file of that month, although it is still running.
        t.Calistir(gun, ay, QDate(2026, 3, 10), QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 12), QTime(10, 15, 30)));
        const QString g10 = t.Yol(QStringLiteral("8680001234567_100326_100326.ZIP"));
        const QString g11 = t.Yol(QStringLiteral("8680001234567_110326_110326.ZIP"));
        const QString mart = t.Yol(QStringLiteral("8680001234567_010326_310326.ZIP"));
        // Each entry is a date, an equals sign and the archive's path. For a month the date is its
        // last day, even when the month has not ended yet.
        QCOMPARE(liste(gun), (QStringList{QStringLiteral("10.03.2026=") + g10, QStringLiteral("11.03.2026=") + g11}));
        QCOMPARE(liste(ay), QStringList{QStringLiteral("31.03.2026=") + mart});
        QCOMPARE(t.Dosyalar(), (QStringList{QFileInfo(mart).fileName(), QFileInfo(g10).fileName(), QFileInfo(g11).fileName()}));

        // Quantity 2, then the price 12.345 rounded to 12,35, the VAT rate, 2 for a retail sale,
        // and finally slip type 2 joined to the slip's ID. The incoming movement and the quick
        // entry of the same day have no line among s1 to s3.
        const QString s1 = QStringLiteral("20~2026-03-10 09:05:00~8690000000011~%1~2~12,35~10.00~2~2%2")
                               .arg(t.p1)
                               .arg(t.f1);
        const QString s2 = QStringLiteral("20~2026-03-10 14:30:00~12345678     ~%1~1~12,5~8.00~1~3%2").arg(t.p2).arg(t.f2);
        const QString s3 = QStringLiteral("20~2026-03-10 16:45:10~86900000000999~%1~3~7,1~18.00~3~757").arg(t.p4);
        const QString s4 = QStringLiteral("20~2026-03-11 11:00:00~8690000000011~%1~1~25,5~10.00~1~3%2").arg(t.p1).arg(t.f3);

        QCOMPARE(arsivOku(g10), qMakePair(QStringLiteral("8680001234567_100326_100326.csv"),
                                          baslik(QStringLiteral("20260310"), QStringLiteral("20260310")) + urunBlogu(t)
                                              + s1 + QStringLiteral("\r\n") + s2 + QStringLiteral("\r\n") + s3
                                              + QStringLiteral("\r\n") + stokBlogu(t) + QStringLiteral("99~10\r\n")));
        // One sale instead of three, so the trailer falls from 10 to 8: the header, three
        // products, one sale and three stock lines. The product and stock blocks are the same as
        // on the day before.
        QCOMPARE(arsivOku(g11).second, baslik(QStringLiteral("20260311"), QStringLiteral("20260311")) + urunBlogu(t) + s4
                                           + QStringLiteral("\r\n") + stokBlogu(t) + QStringLiteral("99~8\r\n"));
        // The month's header runs from its first to its latest movement.
        QCOMPARE(arsivOku(mart), qMakePair(QStringLiteral("8680001234567_010326_310326.csv"),
                                           baslik(QStringLiteral("20260310"), QStringLiteral("20260311")) + urunBlogu(t)
                                               + QStringList{s1, s2, s3, s4}.join(QStringLiteral("\r\n"))
                                               + QStringLiteral("\r\n") + stokBlogu(t) + QStringLiteral("99~11\r\n")));
        // The pharmacy's name in the Windows Turkish code page.
        QVERIFY(TextCodec::toWindows1254(arsivOku(g10).second).contains("ECZANES\xDD"));
    }

    // Which days and months a run writes from the dates of the last uploads.
    void periods_data()
    {
        QTest::addColumn<bool>("ims");
        QTest::addColumn<QDate>("sonGun");
        QTest::addColumn<QDate>("sonAy");
        QTest::addColumn<QStringList>("gunler");
        QTest::addColumn<QStringList>("aylar");
        // Today is 12 May 2026.
        QTest::newRow("first run: the day before yesterday, yesterday, the current month")
            << false << QDate() << QDate() << QStringList{"10.05.2026", "11.05.2026"} << QStringList{"31.05.2026"};
        QTest::newRow("up to date") << true << QDate(2026, 5, 11) << QDate(2026, 4, 30) << QStringList{} << QStringList{};
        // Writing starts after the last upload: the 9th follows the 8th, and March follows the end
        // of February. In the last row the same step crosses from December into January.
        QTest::newRow("days and months behind")
            << true << QDate(2026, 5, 8) << QDate(2026, 2, 28) << QStringList{"09.05.2026", "10.05.2026", "11.05.2026"}
            << QStringList{"31.03.2026", "30.04.2026"};
        QTest::newRow("never uploaded after the first run")
            << true << QDate() << QDate() << QStringList{"10.05.2026", "11.05.2026"} << QStringList{"30.04.2026"};
        QTest::newRow("across the year")
            << true << QDate(2026, 5, 10) << QDate(2025, 11, 30) << QStringList{"11.05.2026"}
            << QStringList{"31.12.2025", "31.01.2026", "28.02.2026", "31.03.2026", "30.04.2026"};
    }
    void periods()
    {
        QFETCH(bool, ims);
        QFETCH(QDate, sonGun);
        QFETCH(QDate, sonAy);
        QFETCH(QStringList, gunler);
        QFETCH(QStringList, aylar);
        Db t;
        t.p->IMS = ims;
        t.p->IMSGunTarih = sonGun.isValid() ? QDateTime(sonGun, QTime(0, 0)) : QDateTime();
        t.p->IMSAyTarih = sonAy.isValid() ? QDateTime(sonAy, QTime(0, 0)) : QDateTime();
        // The run below is given no folder, so the archives go to a Rapor folder below the
        // application path. Pointing that path at the temporary folder keeps them out of the real
        // program folder.
        TAppManager::GetInstance().SetApplicationPath(t.klasor.path());
        TRecordedInteraction rec;
        TBStringList gun, ay;
        TStokService s(*t.d.manager);
        s.SetEczaneParametreleri(t.p);
        // Both start dates are invalid here, so the service works out the periods from IMSGunTarih
        // and IMSAyTarih. An invalid date in those stands for no upload so far.
        s.IMSBilgiGonder(gun, ay, QDate(), QDate(), QString(), QDateTime(QDate(2026, 5, 12), QTime(9, 0)));
        // Collects the dates, and adds a marker for an entry whose archive is missing or lies
        // outside Rapor. The comparison with the expected dates then fails and shows the path.
        const auto adlar = [](const TBStringList &l) {
            QStringList s;
            for (int i = 0; i < l.Count(); ++i) {
                s << l.Names(i);
                if (!QFileInfo(l.ValueFromIndex(i)).isFile() || !l.ValueFromIndex(i).contains(QStringLiteral("/Rapor/")))
                    s << QStringLiteral("<no archive in Rapor: %1>").arg(l.ValueFromIndex(i));
            }
            return s;
        };
        QCOMPARE(adlar(gun), gunler);
        QCOMPARE(adlar(ay), aylar);
    }

    // A second run writes nothing again and lists the same archives.
    void secondRunRebuildsNothing()
    {
        Db t;
        TRecordedInteraction rec;
        const QDateTime simdi(QDate(2026, 3, 12), QTime(10, 15, 30));
        TBStringList gun1, ay1, gun2, ay2;
        t.Calistir(gun1, ay1, QDate(2026, 3, 10), QDate(2026, 3, 10), simdi);
        // Overwrites the archives with a short text that is not even a valid archive. If the
        // second run rebuilt one, the text would be gone; if it checked the contents, it would not
        // accept them. The file's presence alone must be enough.
        for (const QString &ad : t.Dosyalar()) {
            QFile f(t.Yol(ad));
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write("eski");
        }
        t.Calistir(gun2, ay2, QDate(2026, 3, 10), QDate(2026, 3, 10), simdi.addSecs(60));
        QCOMPARE(liste(gun2), liste(gun1));
        QCOMPARE(liste(ay2), liste(ay1));
        for (const QString &ad : t.Dosyalar()) {
            QFile f(t.Yol(ad));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), QByteArray("eski"));
        }
    }

    // A period whose movements cannot be read is told and written neither as
    // a period without sales nor at all; the files of that kind stop there,
    // so the next run starts with it. The other kind goes on.
    void failedRead_data()
    {
        QTest::addColumn<int>("gun");
        QTest::addColumn<int>("ay");
        QTest::addColumn<QStringList>("gunler");
        QTest::addColumn<QStringList>("aylar");
        QTest::addColumn<QString>("mesaj");
        // The failing day is the 9th, so the list of days stops at the 8th, while January and
        // February are still written. In the other row February fails: all four days are there and
        // the months stop at January.
        QTest::newRow("a day") << 9 << 3 << QStringList{"08.03.2026"} << QStringList{"31.01.2026", "28.02.2026"}
                               << QStringLiteral("IMS Hata");
        QTest::newRow("a month") << 1 << 2 << QStringList{"08.03.2026", "09.03.2026", "10.03.2026", "11.03.2026"}
                                 << QStringList{"31.01.2026"} << QStringLiteral("Hata");
    }
    void failedRead()
    {
        QFETCH(int, gun);
        QFETCH(int, ay);
        QFETCH(QStringList, gunler);
        QFETCH(QStringList, aylar);
        QFETCH(QString, mesaj);
        Db t;
        t.OkumaHatasi(gun, ay);
        TRecordedInteraction rec;
        TBStringList g, a;
        // A start date inside January still gives the whole month, listed under its last day. With
        // a start in an earlier month the series ends at February and does not include the running
        // month.
        t.Calistir(g, a, QDate(2026, 3, 8), QDate(2026, 1, 15), QDateTime(QDate(2026, 3, 12), QTime(10, 0)));
        QStringList adlar;
        for (int i = 0; i < g.Count(); ++i)
            adlar << g.Names(i);
        QCOMPARE(adlar, gunler);
        adlar.clear();
        for (int i = 0; i < a.Count(); ++i)
            adlar << a.Names(i);
        QCOMPARE(adlar, aylar);
        // As many files as list entries means that the failed period left nothing behind, neither
        // an archive nor a text file.
        QCOMPARE(t.Dosyalar().size(), gunler.size() + aylar.size());
        const QStringList mesajlar = rec.Record->Texts(QStringLiteral("message"));
        QCOMPARE(mesajlar.size(), 1);
        // A recorded message is its title, a bar and its text. The title tells a failed day from a
        // failed month, and the text must carry the database's own error.
        QVERIFY2(mesajlar[0].startsWith(mesaj + QStringLiteral("|")) && mesajlar[0].contains(QStringLiteral("okuma arızası")),
                 qPrintable(mesajlar[0]));
    }

    // An archive that cannot be written raises; it is not listed and no
    // text file is left behind.
    void packingFails()
    {
        Db t;
        // A folder with the archive's name takes the place of the file for the 11th, so that
        // archive cannot be created, while the one for the 10th still can.
        QVERIFY(QDir(t.klasor.path()).mkdir(QStringLiteral("8680001234567_110326_110326.ZIP")));
        TRecordedInteraction rec;
        TBStringList gun, ay;
        QVERIFY_THROWS_EXCEPTION(Exception, t.Calistir(gun, ay, QDate(2026, 3, 10), QDate(2026, 3, 10),
                                                       QDateTime(QDate(2026, 3, 12), QTime(10, 0))));
        // The day packed before the failure stays listed and its archive stays on disk. Unlike a
        // failed read, the exception ends the whole run, so the months are not reached and their
        // list is empty.
        QCOMPARE(gun.Count(), 1);
        QVERIFY(gun.Strings(0).startsWith(QStringLiteral("10.03.2026=")));
        QCOMPARE(ay.Count(), 0);
        QCOMPARE(t.Dosyalar(), (QStringList{QStringLiteral("8680001234567_100326_100326.ZIP"),
                                            QStringLiteral("8680001234567_110326_110326.ZIP")}));
        // The obstacle itself must survive: the failed attempt may not replace or remove what
        // already stands under the archive's name.
        QVERIFY(QFileInfo(t.Yol(QStringLiteral("8680001234567_110326_110326.ZIP"))).isDir());
    }
};

QTEST_GUILESS_MAIN(TestIMS)
#include "tst_ims.moc"
