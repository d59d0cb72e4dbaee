// The fast writer of stock lines and serials: the rows it writes, the serial
// rows it finds or makes, the batch path against the one-by-one path, and
// one transaction per document or batch.

#include "StockFixture.h"

#include "platform/orm/Errors.h"
#include "stock/StokFisFastWriter.h"
#include "tests/data/KullaniciTestFixture.h"

using namespace stockfx;

// Drives TStokFisFastWriter on one connection and checks the tables through another, so a check
// sees the writer's rows only once they are committed. The slots share both connections, one
// product group and the counter n. They stay apart by taking fresh products from urun() and new
// documents from d.Fis, so that queries can be filtered by product or document id. Lines are built
// by satir(), serials are attached to them, and the stored rows are read back and compared. After
// stock movements are written, d.OzetDogru() confirms that the stock summary still agrees with
// them.
class TestStokFisFastWriter : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    // Makes the products and documents and reads the results. What it inserts must be committed
    // before the writer, on its other connection, can refer to it.
    StockDb d;
    std::unique_ptr<kalmora::orm::Connection> kendi; // the writer's own connection
    // Built on *kendi and declared after it, so it is also destroyed first when cleanupTestCase()
    // has not run.
    std::unique_ptr<TStokFisFastWriter> w;
    int grup = 0;
    // Never reset between slots or data rows, so no two calls of urun() share a barcode or a name.
    int n = 0;

    // Pads the counter to five digits behind an eight-digit prefix, which gives a 13-digit
    // barcode: n = 1 makes 8693000000001 and the name "HIZLI 1".
    int urun()
    {
        ++n;
        return d.Urun(QStringLiteral("86930000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("HIZLI %1").arg(n),
                      grup);
    }
    // The amount covers only the paid quantity: miktar 3 with mf 1 gives Tutar 37.5, although four
    // units move. The direction is set apart from the document type, so a test can pair them
    // freely.
    static TStokHareketiDto satir(int stok, TStokFisTipi tip, TStokHareketTipi yon, double miktar, double mf = 0)
    {
        TStokHareketiDto h;
        h.StokId = stok;
        h.FisTipi = tip;
        h.HareketTipi = yon;
        h.Miktar = miktar;
        h.MalFazlasi = mf;
        h.Fiyat = 12.5;
        h.Tutar = 12.5 * miktar;
        return h;
    }
    int say(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }

private Q_SLOTS:
    // The shared database has to be open before either connection to it is made, and the writer
    // needs kendi to exist.
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        kendi = shared.Other(QStringLiteral("yazici"));
        w = std::make_unique<TStokFisFastWriter>(*kendi);
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    // Runs in the reverse order of the setup: the writer goes before the connection it works on,
    // and both connections go before the database.
    void cleanupTestCase()
    {
        w.reset();
        kendi.reset();
        d.Close();
        shared.Close();
    }

    void lineColumns_data()
    {
        QTest::addColumn<int>("yon");
        QTest::addColumn<double>("giren");
        QTest::addColumn<double>("cikan");
        QTest::addColumn<double>("fark");
        QTest::newRow("incoming counts free goods") << int(shrtGiris) << 4.0 << 0.0 << 4.0;
        QTest::newRow("outgoing counts free goods") << int(shrtCikis) << 0.0 << 4.0 << -4.0;
    }
    // Both data rows write quantity 3 plus 1 free under the same document type, so only the
    // direction can decide between GIREN 4, FARK 4 and CIKAN 4, FARK -4.
    void lineColumns()
    {
        QFETCH(int, yon);
        QFETCH(double, giren);
        QFETCH(double, cikan);
        QFETCH(double, fark);
        const int stok = urun();
        const int fis = d.Fis(sftHizliStokGirisi, at(2026, 5, 1));
        TStokHareketiDto h = satir(stok, sftHizliStokGirisi, TStokHareketTipi(yon), 3, 1);
        // The numbered discounts are spot-checked at 15 and 3 with different values, so a shifted
        // column or a swap of rate and amount would show.
        h.Iskonto(15) = 7.5;
        h.IskontoTutar(3) = 1.25;
        h.RaporluIlac = true;
        // The apostrophes must arrive as plain text; they would end an SQL string if the value
        // were pasted into the statement unescaped.
        h.MajKullanimDozu = QStringLiteral("2x1 'tok'");
        h.Periyot = pryGunde;
        h.IlacKatPayiTutari = 3.3;
        const int id = w->AddStokHareketFast(fis, h);
        QVERIFY(id > 0);
        // The column order here fixes the q.value() indexes below; a new column belongs at the
        // end, or the indexes after it shift.
        QSqlQuery q = kalmora::test::run(d.db,
                                         QStringLiteral("SELECT GIREN, CIKAN, FARK, STOK_FIS_ID, ISKONTO_15, "
                                                        "ISKONTO_TUTAR_3, RAPORLU_ILAC, MAJ_KULLANIM_DOZU, PERIYOT, "
                                                        "ILAC_KAT_PAYI_TOPLAM, GECICI, ROW_VERSION, CREATOR_USER_ID, "
                                                        "ISLEM_TARIHI IS NOT NULL, MAL_FAZLASI FROM STOK_HAREKET WHERE ID = ?"),
                                         {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDouble(), giren);
        QCOMPARE(q.value(1).toDouble(), cikan);
        QCOMPARE(q.value(2).toDouble(), fark);
        QCOMPARE(q.value(3).toInt(), fis);
        QCOMPARE(q.value(4).toDouble(), 7.5);
        QCOMPARE(q.value(5).toDouble(), 1.25);
        QCOMPARE(q.value(6).toString(), QStringLiteral("T"));
        QCOMPARE(q.value(7).toString(), QStringLiteral("2x1 'tok'"));
        QCOMPARE(q.value(8).toInt(), int(pryGunde));
        QCOMPARE(q.value(9).toDouble(), 3.3);
        QCOMPARE(q.value(10).toString(), QStringLiteral("F"));
        QCOMPARE(q.value(11).toInt(), 1);
        QCOMPARE(q.value(12).toInt(), 1); // nobody logged in
        QVERIFY(q.value(13).toBool());
        // The free quantity also keeps its own column, besides being counted in GIREN or CIKAN.
        QCOMPARE(q.value(14).toDouble(), 1.0);
        QVERIFY(d.OzetDogru());
    }

    void serialRows()
    {
        const int stok = urun();
        // Quotes, backslash, comma and braces have a meaning in SQL strings or PostgreSQL array
        // literals, so the serial must survive whichever way the writer passes it.
        const QString tuhaf = QStringLiteral("A'B\"C\\D,{E}");
        const int id = w->AddSeriMiadFast(stok, QStringLiteral("0869'1"), tuhaf, QStringLiteral("L'1"), QDate(2028, 3, 5));
        QVERIFY(id > 0);
        QSqlQuery q = kalmora::test::run(
            d.db,
            QStringLiteral("SELECT BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, SON_DURUMU, SON_HAREKET_BOLUMU, IS_MIAD, "
                           "IS_GECICI, ITSBILDIRIM, FB_ID FROM SERI_MIAD WHERE ID = ?"),
            {id});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toString(), QStringLiteral("0869'1"));
        QCOMPARE(q.value(1).toString(), tuhaf);
        QCOMPARE(q.value(2).toString(), QStringLiteral("L'1"));
        QCOMPARE(q.value(3).toDateTime().date(), QDate(2028, 3, 5));
        // A new serial row already has a state before it has any movement: in stock, with the
        // quick stock entry as its last document type.
        QCOMPARE(q.value(4).toInt(), int(smdtStokta));
        QCOMPARE(q.value(5).toInt(), int(sftHizliStokGirisi));
        // The three flags are joined to be checked at once; a single 'T' among them breaks the
        // match.
        QCOMPARE(q.value(6).toString() + q.value(7).toString() + q.value(8).toString(), QStringLiteral("FFF"));
        QCOMPARE(q.value(9).toInt(), 0);

        // The same serial of the product is found, whatever its lot or expiry.
        QCOMPARE(w->AddSeriMiadFast(stok, QStringLiteral("X"), tuhaf, QStringLiteral("BASKA"), QDate(2030, 1, 1)), id);
        QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD WHERE STOK_ID = ?"), {stok}), 1);
        // Another product's serial of the same number is its own row.
        QVERIFY(w->AddSeriMiadFast(urun(), QString(), tuhaf, QString(), QDate()) != id);

        // A movement sets the last state from its direction and type.
        const int fis = d.Fis(sftPerakendeSatis, at(2026, 5, 2));
        const int sh = w->AddStokHareketFast(fis, satir(stok, sftPerakendeSatis, shrtCikis, 1));
        // Asked before the serial movement is written: the stock line alone, without a link to the
        // serial, must not count.
        QVERIFY(!w->SeriHareketiVarMiFast(stok, tuhaf, sftPerakendeSatis));
        w->AddSeriMiadHareketFast(sh, id, shrtCikis, sftPerakendeSatis);
        // Reads as state/document type. The row stood at in stock and quick entry until now, so
        // both halves must have been changed by the outgoing retail sale.
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU || '/' || SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = ?"), {id})
                     .toString(),
                 QStringLiteral("2/2"));
        QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ? AND SERI_MIAD_ID = ? "
                                    "AND ITSBILDIRIM = 'F' AND UTSBILDIRIM = 'F' AND HAREKET_TIPI = 2 AND HAREKET_FIS_TIPI = 2"),
                     {sh, id}),
                 1);
        QVERIFY(w->SeriHareketiVarMiFast(stok, tuhaf, sftPerakendeSatis));
        // The document type is part of the question: a sale of this serial does not answer for a
        // purchase.
        QVERIFY(!w->SeriHareketiVarMiFast(stok, tuhaf, sftAlisFaturasi));
    }

    // A row without a serial number is a batch: found again only by its lot
    // and expiry, so two batches of one product keep their own dates. A
    // serial is the pack whatever its lot says.
    void batchRowsStayApart_data()
    {
        QTest::addColumn<QString>("seri1");
        QTest::addColumn<QString>("parti1");
        QTest::addColumn<QDate>("miad1");
        QTest::addColumn<QString>("seri2");
        QTest::addColumn<QString>("parti2");
        QTest::addColumn<QDate>("miad2");
        // The number of SERI_MIAD rows that the two entries must leave for one product: 2 when
        // they are different batches, 1 when the second finds the first.
        QTest::addColumn<int>("satirlar");
        const QDate subat(2026, 2, 23), haziran(2026, 6, 24);
        QTest::newRow("two expiry-only batches") << QString() << QString() << subat << QString() << QString() << haziran << 2;
        QTest::newRow("two lot-only batches") << QString() << QStringLiteral("L1") << QDate() << QString()
                                              << QStringLiteral("L2") << QDate() << 2;
        QTest::newRow("one lot, two expiries") << QString() << QStringLiteral("L1") << subat << QString()
                                               << QStringLiteral("L1") << haziran << 2;
        QTest::newRow("one expiry batch twice") << QString() << QString() << subat << QString() << QString() << subat << 1;
        // Lot and expiry both differ here, yet one row is expected because the serial number
        // matches.
        QTest::newRow("one serial, other lot") << QStringLiteral("S7") << QStringLiteral("L1") << subat
                                               << QStringLiteral("S7") << QStringLiteral("L2") << haziran << 1;
    }
    void batchRowsStayApart()
    {
        QFETCH(QString, seri1);
        QFETCH(QString, parti1);
        QFETCH(QDate, miad1);
        QFETCH(QString, seri2);
        QFETCH(QString, parti2);
        QFETCH(QDate, miad2);
        QFETCH(int, satirlar);
        // Lists the product's rows as date/lot in the order they were made, so the comparison also
        // checks that the first entry was stored first.
        const auto miadlar = [&](int stok) {
            QStringList r;
            QSqlQuery q = kalmora::test::run(d.db, QStringLiteral("SELECT MIAD_TARIHI::date, PARTI_NO FROM SERI_MIAD "
                                                                  "WHERE STOK_ID = ? ORDER BY ID"),
                                             {stok});
            while (q.next())
                r << q.value(0).toDate().toString(Qt::ISODate) + u'/' + q.value(1).toString();
            return r;
        };
        // A missing expiry is expected in the table as 1899-12-30, not as NULL: the lot-only batch
        // L1 reads back as "1899-12-30/L1".
        const auto metin = [](const QDate &m, const QString &p) {
            return (m.isValid() ? m : QDate(1899, 12, 30)).toString(Qt::ISODate) + u'/' + p;
        };
        // When one row is expected, it keeps the lot and date of the first entry. For serial S7
        // that is "2026-02-23/L1"; the later L2 and June date must not overwrite it.
        const QStringList beklenen = satirlar == 2 ? QStringList{metin(miad1, parti1), metin(miad2, parti2)}
                                                   : QStringList{metin(miad1, parti1)};

        // One by one.
        const int tek = urun();
        const int a = w->AddSeriMiadFast(tek, QStringLiteral("B"), seri1, parti1, miad1);
        const int b = w->AddSeriMiadFast(tek, QStringLiteral("B"), seri2, parti2, miad2);
        // The returned ids must tell the same story as the table: equal exactly when the second
        // call found the first row.
        QCOMPARE(a == b, satirlar == 1);
        QCOMPARE(miadlar(tek), beklenen);

        // In one batch, and again in a second batch: found, not made again.
        const int toplu = urun();
        const int fis = d.Fis(sftHizliStokGirisi, at(2026, 5, 3));
        std::vector<TStokFisFastWriter::TSatir> s(1);
        s[0].Hareket = satir(toplu, sftHizliStokGirisi, shrtGiris, 2);
        // Both entries hang on one line, so for the matching cases the second must be recognised
        // although its row did not exist when the batch began.
        s[0].Seriler = {{QStringLiteral("B"), seri1, parti1, miad1}, {QStringLiteral("B"), seri2, parti2, miad2}};
        w->AddStokHareketleriFast(fis, s);
        QCOMPARE(miadlar(toplu), beklenen);
        w->AddStokHareketleriFast(fis, s);
        QCOMPARE(miadlar(toplu), beklenen);
        // Two batches of two entries give 4 movements in every case, even where all four point to
        // a single SERI_MIAD row: rows are shared, movements are not.
        QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD_HAREKET x JOIN SERI_MIAD m ON m.ID = x.SERI_MIAD_ID "
                                    "WHERE m.STOK_ID = ?"),
                     {toplu}),
                 4);
        QVERIFY(d.OzetDogru());
    }

    // A carry-over's rows are each their own, even two alike.
    void newRowsNeverFound()
    {
        const int stok = urun();
        const int fis = d.Fis(sftHizliStokGirisi, at(2026, 5, 4));
        const int sh = w->AddStokHareketFast(fis, satir(stok, sftHizliStokGirisi, shrtGiris, 3));
        // The first two entries stay identical, which would make AddSeriMiadFast return one row
        // for both; here three rows are expected.
        std::vector<TStokFisFastWriter::TYeniSeri> yeni(3);
        for (auto &y : yeni) {
            y.StokId = stok;
            y.StokHareketId = sh;
            y.Barkod = QStringLiteral("B'1");
            y.MiadTarihi = QDate(2026, 2, 23);
            y.IsMiad = true;
        }
        yeni[2].PartiNo = QStringLiteral("L'9");
        yeni[2].IsGecici = true;
        w->AddYeniSeriMiadlarFast(yeni, shrtGiris, sftHizliStokGirisi);
        // An empty list must be accepted without an error.
        w->AddYeniSeriMiadlarFast({}, shrtGiris, sftHizliStokGirisi);
        // Packs each row as lot:flags:state:type:date, so "L'9:TT:1:11:2026-02-23" is the third
        // entry with both flags set. In PostgreSQL a NULL part would turn the whole text NULL and
        // string_agg would skip that row, so the match also rules out NULL columns.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(m.PARTI_NO || ':' || m.IS_MIAD || m.IS_GECICI || ':' || m.SON_DURUMU "
                                        "|| ':' || m.SON_HAREKET_BOLUMU || ':' || m.MIAD_TARIHI::date, ',' ORDER BY m.ID) "
                                        "FROM SERI_MIAD m JOIN SERI_MIAD_HAREKET x ON x.SERI_MIAD_ID = m.ID "
                                        "WHERE m.STOK_ID = ? AND x.STOK_HAREKET_ID = ? AND x.HAREKET_TIPI = 1"),
                         {stok, sh})
                     .toString(),
                 QStringLiteral(":TF:1:11:2026-02-23,:TF:1:11:2026-02-23,L'9:TT:1:11:2026-02-23"));
        QVERIFY(d.OzetDogru());
    }

    // The batch writes what the one-by-one operations write.
    void batchMatchesSingleWrites()
    {
        const int a = urun(), b = urun();
        // This serial exists before either run, with lot P0. The lines below name it with lot P9
        // and another expiry and must still find this row.
        const int onceki = d.Seri(b, QStringLiteral("ESKI"), 1, 1, at(2027, 1, 1), QStringLiteral("P0"));
        std::vector<TStokFisFastWriter::TSatir> satirlar(3);
        satirlar[0].Hareket = satir(a, sftHizliStokGirisi, shrtGiris, 2, 1);
        satirlar[0].Seriler = {{QStringLiteral("B1"), QStringLiteral("S1"), QStringLiteral("P1"), QDate(2027, 5, 1)},
                               {QStringLiteral("B1"), QStringLiteral("S2"), QStringLiteral("P1"), QDate(2027, 5, 1)}};
        satirlar[1].Hareket = satir(b, sftHizliStokGirisi, shrtCikis, 1);
        satirlar[1].Seriler = {{QStringLiteral("B2"), QStringLiteral("ESKI"), QStringLiteral("P9"), QDate(2029, 1, 1)}};
        // The same serial goes out and comes back in one batch: its last movement decides.
        satirlar[2].Hareket = satir(a, sftHizliStokGirisi, shrtCikis, 1);
        satirlar[2].Seriler = {{QStringLiteral("B1"), QStringLiteral("S1"), QStringLiteral("P1"), QDate(2027, 5, 1)}};

        // Writes the same lines under a new document, either in one batch or one by one, and
        // returns the document id with the line ids. Both returns must have the same type for the
        // lambda to compile.
        auto yaz = [&](bool toplu) {
            const int fis = d.Fis(sftHizliStokGirisi, at(2026, 6, 1));
            if (toplu)
                return qMakePair(fis, w->AddStokHareketleriFast(fis, satirlar));
            QList<int> ids;
            for (const auto &s : satirlar) {
                ids << w->AddStokHareketFast(fis, s.Hareket);
                // The serial row is found or made first, because its id is needed for the movement
                // that links it to the line just written.
                for (const auto &seri : s.Seriler)
                    w->AddSeriMiadHareketFast(ids.last(),
                                              w->AddSeriMiadFast(s.Hareket.StokId, seri.Barkod, seri.SeriNo,
                                                                 seri.PartiNo, seri.MiadTarihi),
                                              s.Hareket.HareketTipi, s.Hareket.FisTipi);
            }
            return qMakePair(fis, ids);
        };
        // Describes a document's lines and serials without any row ids, since those differ between
        // the two runs. The order by line and movement id makes the order of writing part of the
        // comparison.
        auto durum = [&](int fis) {
            QStringList r;
            QSqlQuery q = kalmora::test::run(
                d.db,
                QStringLiteral("SELECT SH.STOK_ID, SH.GIREN, SH.CIKAN, SM.SERI_NO, SM.BARKOD, SM.PARTI_NO, "
                               "SMH.HAREKET_TIPI, SMH.HAREKET_FIS_TIPI, SM.SON_DURUMU, SM.SON_HAREKET_BOLUMU "
                               "FROM STOK_HAREKET SH LEFT JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID "
                               "LEFT JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID WHERE SH.STOK_FIS_ID = ? "
                               "ORDER BY SH.ID, SMH.ID"),
                {fis});
            while (q.next()) {
                QStringList c;
                for (int i = 0; i < 10; ++i)
                    c << q.value(i).toString();
                r << c.join(QLatin1Char('|'));
            }
            return r;
        };

        // The one-by-one run goes first and makes S1 and S2, so the batch after it only has
        // serials to find.
        const auto tekTek = yaz(false);
        const QStringList beklenen = durum(tekTek.first);
        // One row per serial movement: two for the first line and one for each of the others.
        QCOMPARE(beklenen.size(), 4);
        const int seriSayisi = say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD"));
        const auto toplu = yaz(true);
        QCOMPARE(toplu.second.size(), 3);
        // Ids come back in the order of the lines given, so a caller can match them by position.
        QVERIFY(toplu.second[0] < toplu.second[1] && toplu.second[1] < toplu.second[2]);
        QCOMPARE(durum(toplu.first), beklenen);
        // Every serial existed by then: the batch made no new row.
        QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD")), seriSayisi);
        // The outgoing line changed the state of the row that was there before, not of a copy.
        QCOMPARE(say(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE ID = ?"), {onceki}), int(smdtCikmis));
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE STOK_ID = ? AND SERI_NO = 'S1'"), {a}).toInt(),
                 int(smdtCikmis));
        QVERIFY(d.OzetDogru());
    }

    // A failure half-way leaves nothing of the document or batch.
    void failureLeavesNothing_data()
    {
        QTest::addColumn<int>("satirSayisi");
        QTest::addColumn<int>("bozukSatir");
        QTest::addColumn<bool>("kapsam");
        // The bad line sits far into the batch, so many good lines come before it and must vanish
        // with it.
        QTest::newRow("one batch, bad line in the second part") << 1500 << 1200 << false;
        QTest::newRow("document in a scope, second batch fails") << 40 << 30 << true;
    }
    void failureLeavesNothing()
    {
        QFETCH(int, satirSayisi);
        QFETCH(int, bozukSatir);
        QFETCH(bool, kapsam);
        const int stok = urun();
        const int fis = d.Fis(sftHizliStokGirisi, at(2026, 7, 1));
        std::vector<TStokFisFastWriter::TSatir> satirlar(satirSayisi);
        for (int i = 0; i < satirSayisi; ++i) {
            // The bad line names a product id that this test did not make; the write must throw
            // because of it. The serials Y0, Y1 and so on are all different, so any that stayed
            // behind would raise the count.
            satirlar[i].Hareket = satir(i == bozukSatir ? 987654321 : stok, sftHizliStokGirisi, shrtGiris, 1);
            satirlar[i].Seriler = {{QStringLiteral("B"), QStringLiteral("Y%1").arg(i), QStringLiteral("L"), QDate(2028, 1, 1)}};
        }
        // Counted over the whole table, because a serial row carries no document id to filter by.
        const int seriler = say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD"));
        bool hata = false;
        try {
            if (kapsam) {
                // The scope must span both batches and the single serial between them. When the
                // second batch throws, Commit() is skipped and islem is destroyed on the way to
                // the catch, which has to undo everything since this line.
                auto islem = w->BeginTransaction();
                const std::vector<TStokFisFastWriter::TSatir> ilk(satirlar.begin(), satirlar.begin() + 10);
                const std::vector<TStokFisFastWriter::TSatir> kalan(satirlar.begin() + 10, satirlar.end());
                w->AddStokHareketleriFast(fis, ilk);
                w->AddSeriMiadFast(stok, QStringLiteral("B"), QStringLiteral("TEK"), QString(), QDate());
                w->AddStokHareketleriFast(fis, kalan);
                islem->Commit();
            } else {
                w->AddStokHareketleriFast(fis, satirlar);
            }
        } catch (const kalmora::orm::Error &) {
            hata = true;
        }
        QVERIFY(hata);
        // Checked on the writer's connection: a transaction left open would hide its rows from the
        // counts below and swallow the next write.
        QVERIFY(!kendi->InTransaction());
        QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {fis}), 0);
        QCOMPARE(say(QStringLiteral("SELECT COUNT(*) FROM SERI_MIAD")), seriler);
        QVERIFY(d.OzetDogru());
        // The writer goes on working after the failure.
        QVERIFY(w->AddStokHareketFast(fis, satir(stok, sftHizliStokGirisi, shrtGiris, 1)) > 0);
    }
};

QTEST_GUILESS_MAIN(TestStokFisFastWriter)
#include "tst_stokfisfastwriter.moc"
