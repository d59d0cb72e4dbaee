// The exit of a pack that the tracking system refused, for a pack that left
// on a patient's owed-drug document: the exit moves to the user's quick
// entry of the day, the owed line loses the unit (and goes at its last),
// the quantity on hand stays, a pack whose last movement is elsewhere is
// left alone, and a failure midway keeps nothing of the move.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/stock/StockFixture.h"

#include "data/AppManager.h"
#include "data/Hasta.h"
#include "data/YetkiManager.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/ITSIslemleriDto.h"
#include "tracking/ItsSonucIslemleri.h"

using namespace stockfx;

// Runs ItsSonucIslemleri::SeriCikisiYap against a real database and reads the rows it leaves
// behind with plain SQL. initTestCase prepares one database, active user and product group for the
// whole run; the cases add their own product, patient, documents and packs on top. Each case
// builds a purchase followed by an exit on an owed-drug document, makes the call through a
// THizliStokGirisiService, then checks the owed line, the quick entry, the pack and the quantity
// sum. One test covers calls that complete, the other a call broken off by a trigger that refuses
// a delete.
class tst_ItsSonucIslemleri : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    StockDb d;
    int grup = 0;
    int n = 0;

    // The active user, the product group, the quick entry's series.
    void Kur()
    {
        // The order counts: OpenOn takes the connection that Open has made, and the user, the
        // group and the numbering all go through d.
        m_db.Open();
        d.OpenOn(m_db.db);
        fixture::AktifKalfa(*d.manager);
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        grup = d.Grup(QStringLiteral("İlaç"));
        d.BelgeNumarasi(QStringLiteral("THizliStokGirisi.sftHizliStokGirisi"), QStringLiteral("HG"));
    }

private slots:
    void initTestCase()
    {
        // A failing initTestCase makes Qt Test skip the test functions, so no case runs on a
        // half-built setup; the catch keeps the exception's text in the report.
        try { Kur(); } catch (const std::exception &e) { QFAIL(e.what()); }
    }
    void cleanupTestCase()
    {
        // The active user is held by a singleton, so it is cleared while the fixture is still
        // open. After that d closes before the database it was opened on.
        TAppManager::GetInstance().SetAktifKullanici(nullptr);
        d.Close();
        m_db.Close();
    }

    void owedExitMoves_data()
    {
        QTest::addColumn<int>("borcMiktari");  // units on the owed line
        QTest::addColumn<int>("sonBelge");     // document type of the pack's last movement
        QTest::addColumn<bool>("tasinir");
        QTest::addColumn<QString>("borcSonra"); // owed line after: "quantity:amount:packs", empty when gone
        // Two units at 10 make 20; one leaves, so the line keeps quantity 1, amount 10 and one
        // pack.
        QTest::newRow("one of two owed units") << 2 << int(sftBorcIlac) << true << "1:10:1";
        // The only unit leaves and the line is deleted. string_agg over no rows gives null, which
        // coalesce turns into the empty string expected here.
        QTest::newRow("the last owed unit") << 1 << int(sftBorcIlac) << true << "";
        // The pack last went out on a sale, so the owed line must keep both units, the amount 20
        // and two packs.
        QTest::newRow("last movement on a retail sale") << 2 << int(sftPerakendeSatis) << false << "2:20:2";
    }
    void owedExitMoves()
    {
        QFETCH(int, borcMiktari);
        QFETCH(int, sonBelge);
        QFETCH(bool, tasinir);
        QFETCH(QString, borcSonra);
        // Barcode, product name, serial numbers and patient code all derive from n, so the rows of
        // one case cannot match another's. With n = 1 the nine-digit padding gives the barcode
        // 8697000000001.
        ++n;
        const QString barkod = QStringLiteral("8697%1").arg(n, 9, 10, QLatin1Char('0'));
        const int stok = d.Urun(barkod, QStringLiteral("BORÇ İLACI %1").arg(n), grup);
        // The history lies in the past in a fixed order: purchase five days ago, owed exit four, a
        // sale, if there is one, three. The quick entry of today is therefore later than all of
        // it.
        const QDateTime once = QDateTime::currentDateTime().addDays(-5);
        const int alis = d.Fis(sftAlisFaturasi, once);
        const int ah = d.Hareket(alis, stok, sftAlisFaturasi, shrtGiris, borcMiktari, once);
        // One owed-drug document per patient: a patient of its own for each row.
        THasta &hasta = d.manager->Save(std::make_unique<THasta>(QStringLiteral("H%1").arg(n), QStringLiteral("BORÇLU"),
                                                                 QStringLiteral("HASTA %1").arg(n)));
        // The owed document below stores the patient's Id, so the row has to reach the database
        // first.
        d.manager->Flush(&hasta);
        QVERIFY(hasta.Id() > 0);
        const int borcFisi = d.Fis(sftBorcIlac, once.addDays(1), hasta.Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFisi});
        const int bh = d.Hareket(borcFisi, stok, sftBorcIlac, shrtCikis, borcMiktari, once.addDays(1));
        // With a gross price of 10 the expected amounts are ten times the quantity, which shows
        // whether the amount followed the unit out.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET BRUT_FIYAT = 10 WHERE ID = $1"), {bh});
        int ilkSeri = 0;
        for (int i = 0; i < borcMiktari; ++i) {
            // The pack is stored as already gone out under the owed-drug section, and gets both
            // its movements: in on the purchase line, out on the owed line.
            const int seri = d.Seri(stok, QStringLiteral("B%1.%2").arg(n).arg(i), smdtCikmis, sftBorcIlac,
                                    QDateTime(QDate(2029, 1, 31), QTime()), QStringLiteral("L1"), {{"BARKOD", barkod}});
            d.SeriHareket(seri, ah, sftAlisFaturasi, shrtGiris);
            d.SeriHareket(seri, bh, sftBorcIlac, shrtCikis);
            // Zero means not set yet. The first pack, serial B<n>.0, is the one handed to the call
            // and checked afterwards.
            if (!ilkSeri)
                ilkSeri = seri;
        }
        if (sonBelge != sftBorcIlac) {
            // The pack went back and out again on a sale; its section still names the owed drugs.
            const int satis = d.Fis(sonBelge, once.addDays(2));
            // Only a later movement is added, while SERI_MIAD keeps sftBorcIlac as its section.
            // Deciding by that section alone would move this pack too; the last movement has to be
            // looked at.
            const int sh = d.Hareket(satis, stok, sonBelge, shrtCikis, 1, once.addDays(2));
            d.SeriHareket(ilkSeri, sh, sonBelge, shrtCikis);
        }
        // Read before the call and compared at the end. The move swaps one outgoing unit for
        // another, so the sum must come out the same.
        const double eldeOnce = d.Value(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble();

        THizliStokGirisiService s(*d.manager);
        // ilkSeri is not handed over, so the stored pack has to be found from the barcode and
        // serial number given here.
        TSeriNoItemDto paket(0, QString(), barkod, QStringLiteral("B%1.0").arg(n), QStringLiteral("L1"),
                             QDateTime(QDate(2029, 1, 31), QTime()), false, QStringLiteral("BORÇ İLACI"), shrtGiris);
        try {
            ItsSonucIslemleri::SeriCikisiYap(s, paket);
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        // Expected in all rows, also where nothing is moved, so the flag does not tell whether a
        // move took place; the queries below do.
        QVERIFY(paket.IsCikis);

        // Several lines on the owed document would be joined with commas, so a stray second line
        // fails the comparison as well.
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(string_agg(MIKTAR::int || ':' || TUTAR::int || ':' || "
                                        "(SELECT count(*) FROM SERI_MIAD_HAREKET SMH WHERE SMH.STOK_HAREKET_ID = SH.ID), ','), '') "
                                        "FROM STOK_HAREKET SH WHERE SH.STOK_FIS_ID = $1"),
                         {borcFisi})
                     .toString(),
                 borcSonra);
        // The quick entry of the day: one outgoing unit with the pack, not notified.
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(string_agg(SH.HAREKET_TIPI || ':' || SH.MIKTAR::int || ':' || "
                                        "SMH.HAREKET_FIS_TIPI || ':' || SMH.HAREKET_TIPI || ':' || coalesce(SMH.ITSBILDIRIM, 'F'), ','), '') "
                                        "FROM STOK_HAREKET SH JOIN STOK_FIS F ON F.ID = SH.STOK_FIS_ID "
                                        "LEFT JOIN SERI_MIAD_HAREKET SMH ON SMH.STOK_HAREKET_ID = SH.ID "
                                        "WHERE SH.STOK_ID = $1 AND F.FIS_TIPI = $2"),
                         {stok, int(sftHizliStokGirisi)})
                     .toString(),
                 tasinir ? QStringLiteral("%1:1:%2:%1:F").arg(int(shrtCikis)).arg(int(sftHizliStokGirisi)) : QString());
        // The pack counts as gone out in either outcome; only the section changes. In the row with
        // the sale it stays sftBorcIlac, as the setup wrote it.
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU || ':' || SON_DURUMU FROM SERI_MIAD WHERE ID = $1"),
                         {ilkSeri})
                     .toString(),
                 QStringLiteral("%1:%2").arg(tasinir ? int(sftHizliStokGirisi) : int(sftBorcIlac)).arg(int(smdtCikmis)));
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble(),
                 eldeOnce);
    }

    // A failure while the owed line goes (here the database refuses its
    // delete) leaves the pack on the owed document and no exit in the quick
    // entry: nothing of the move is kept.
    void failedMoveKeepsTheOwedUnit()
    {
        ++n;
        const QString barkod = QStringLiteral("8697%1").arg(n, 9, 10, QLatin1Char('0'));
        const int stok = d.Urun(barkod, QStringLiteral("BORÇ İLACI %1").arg(n), grup);
        const QDateTime once = QDateTime::currentDateTime().addDays(-5);
        const int alis = d.Fis(sftAlisFaturasi, once);
        // One unit only, so the move has to delete the owed line instead of lowering its quantity,
        // and that delete is what the trigger refuses.
        const int ah = d.Hareket(alis, stok, sftAlisFaturasi, shrtGiris, 1, once);
        THasta &hasta = d.manager->Save(std::make_unique<THasta>(QStringLiteral("H%1").arg(n), QStringLiteral("BORÇLU"),
                                                                 QStringLiteral("HASTA %1").arg(n)));
        d.manager->Flush(&hasta);
        const int borcFisi = d.Fis(sftBorcIlac, once.addDays(1), hasta.Id());
        d.Exec(QStringLiteral("INSERT INTO BORC_ILAC (STOK_FIS_ID) VALUES ($1)"), {borcFisi});
        const int bh = d.Hareket(borcFisi, stok, sftBorcIlac, shrtCikis, 1, once.addDays(1));
        const int seri = d.Seri(stok, QStringLiteral("R%1").arg(n), smdtCikmis, sftBorcIlac,
                                QDateTime(QDate(2029, 1, 31), QTime()), QStringLiteral("L1"), {{"BARKOD", barkod}});
        d.SeriHareket(seri, ah, sftAlisFaturasi, shrtGiris);
        const int sh = d.SeriHareket(seri, bh, sftBorcIlac, shrtCikis);
        // The refusal counts on a sequence, which no rollback takes back.
        d.Exec(QStringLiteral("CREATE SEQUENCE itssonuc_test_red"));
        // Only the line with the id bh is refused. RETURN OLD lets other deletes through; a null
        // from a BEFORE DELETE trigger would skip them silently.
        d.Exec(QStringLiteral("CREATE FUNCTION itssonuc_test_reddet() RETURNS trigger LANGUAGE plpgsql AS "
                              "$$BEGIN IF OLD.ID = %1 THEN PERFORM nextval('itssonuc_test_red'); "
                              "RAISE EXCEPTION 'reddedildi'; END IF; RETURN OLD; END$$")
                   .arg(bh));
        d.Exec(QStringLiteral("CREATE TRIGGER itssonuc_test_reddet BEFORE DELETE ON STOK_HAREKET FOR EACH ROW "
                              "EXECUTE FUNCTION itssonuc_test_reddet()"));
        const double eldeOnce = d.Value(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble();

        THizliStokGirisiService s(*d.manager);
        TSeriNoItemDto paket(0, QString(), barkod, QStringLiteral("R%1").arg(n), QStringLiteral("L1"),
                             QDateTime(QDate(2029, 1, 31), QTime()), false, QStringLiteral("BORÇ İLACI"), shrtGiris);
        // The exception is only noted here, because a failing check would return from the function
        // and leave the trigger in the database for later deletes.
        bool hata = false;
        try {
            ItsSonucIslemleri::SeriCikisiYap(s, paket);
        } catch (const std::exception &) {
            hata = true;
        }
        // A new sequence already shows last_value 1 before its first nextval. is_called tells the
        // two apart: no refusal reads 0, one refusal reads 1.
        const int reddedilen = d.Value(QStringLiteral("SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM itssonuc_test_red")).toInt();
        // The trigger goes before its function, since PostgreSQL refuses to drop a function that a
        // trigger still depends on.
        d.Exec(QStringLiteral("DROP TRIGGER itssonuc_test_reddet ON STOK_HAREKET"));
        d.Exec(QStringLiteral("DROP FUNCTION itssonuc_test_reddet()"));
        d.Exec(QStringLiteral("DROP SEQUENCE itssonuc_test_red"));
        QVERIFY(hata);
        // hata alone would also be true for an unrelated error. The count of 1 shows that the call
        // got as far as deleting the owed line, and tried it once.
        QCOMPARE(reddedilen, 1);
        // The movement row must still hang on the owed line bh, which also proves that the line
        // itself is still there.
        QCOMPARE(d.Value(QStringLiteral("SELECT STOK_HAREKET_ID FROM SERI_MIAD_HAREKET WHERE ID = $1"), {sh}).toInt(), bh);
        QCOMPARE(d.Value(QStringLiteral("SELECT SON_HAREKET_BOLUMU FROM SERI_MIAD WHERE ID = $1"), {seri}).toInt(),
                 int(sftBorcIlac));
        // Filtered by product, because the earlier cases may have left lines of their own in the
        // quick entry of the same day.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET SH JOIN STOK_FIS F ON F.ID = SH.STOK_FIS_ID "
                                        "WHERE SH.STOK_ID = $1 AND F.FIS_TIPI = $2"),
                         {stok, int(sftHizliStokGirisi)})
                     .toInt(),
                 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT sum(FARK) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}).toDouble(),
                 eldeOnce);
    }
};

// The Q_OBJECT class is declared in a .cpp, so the moc output has to be included after it.
QTEST_MAIN(tst_ItsSonucIslemleri)
#include "tst_itssonucislemleri.moc"
