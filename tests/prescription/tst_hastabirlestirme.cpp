// Merging duplicate patient cards: what moves onto the surviving card, the
// owed-drug documents of both, the automatic same-name merge, and that a
// failure at any step leaves both cards exactly as they were.

#include "PartiesFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/Hasta.h"
#include "prescription/HastaService.h"
#include "tests/harness/RecordingInteraction.h"

using namespace partiesfx;

// Creates patient cards in one shared database, merges them through the patient service and checks
// by SQL what became of their rows. hasta and borcIlac make single pieces, doldur fills a pair
// with all that should move, birlestir runs the merge, and durum gives a text to compare before
// and after. Cards are passed around as ids, because the manager is cleared along the way. Data
// stays between tests, so each uses its own names and identity numbers; the automatic merge and
// the duplicate list take no card as argument and would pick up leftovers.
class TestHastaBirlestirme : public QObject {
    Q_OBJECT
    PartiesDb d;
    // The one product used on all owed-drug lines; it is set in initTestCase and must exist before
    // borcIlac is called.
    int stokId = 0;

    // Saves the card under a unique temporary name and gives it the real one by SQL, so several
    // cards can share a name. Leaving out tc makes an unnumbered patient.
    int hasta(const QString &adi, const QString &soyadi, const QString &tc = {})
    {
        THastaService s(*d.manager);
        s.New();
        // Names are set afterwards: the card refuses a second unnumbered patient of one name.
        s.Entity()->SetAdi(QStringLiteral("Gecici%1").arg(++d.nextId));
        s.Entity()->SetSoyadi(QStringLiteral("Kayit"));
        s.Entity()->SetTcKimlikNo(tc);
        s.Save();
        const int id = s.Entity()->Id();
        d.Exec(QStringLiteral("UPDATE HASTA SET ADI = ?, SOYADI = ? WHERE CARI_ID = ?"), {adi, soyadi, id});
        // The UPDATE does not touch the entity saved above, which still has the temporary name.
        // Clearing the manager keeps later loads from working with it.
        d.manager->Clear();
        return id;
    }
    // Writes a document of type 9, its BORC_ILAC row and one line per quantity at a price of 10.
    // Quantities {2, 3} give lines of 20 and 30 and a document total of 50. The document's id is
    // returned.
    int borcIlac(int hastaId, QList<double> miktarlar)
    {
        double toplam = 0;
        for (double m : miktarlar)
            toplam += m * 10;
        const int fis = d.Fis(hastaId, 9, toplam);
        d.w->insert(QStringLiteral("BORC_ILAC"), {{"STOK_FIS_ID", fis}});
        for (double m : miktarlar)
            d.w->insert(QStringLiteral("STOK_HAREKET"),
                        {{"ID", ++d.nextId}, {"STOK_FIS_ID", fis}, {"STOK_ID", stokId}, {"FIS_TIPI", 9},
                         {"HAREKET_TIPI", 2}, {"MIKTAR", m}, {"BRUT_FIYAT", 10.0}, {"TUTAR", m * 10},
                         {"ROW_VERSION", 1}});
        return fis;
    }
    int sayi(const QString &sql, const QVariantList &params) { return d.Value(sql, params).toInt(); }
    // Gives 0 if the card has no such document and the lowest id if it has several, so the tests
    // check the count separately.
    int borcFisi(int hastaId)
    {
        return sayi(QStringLiteral("SELECT coalesce(min(ID), 0) FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = ?"),
                    {hastaId});
    }
    // Everything that points at a card, in one text, to compare before and after.
    QString durum(int a, int b)
    {
        // Lists eight values for a and then the same eight for b, so a row that changes hands
        // alters the text even when the sum over both cards stays the same. The totals are
        // included because a changed amount would not show in a count.
        QStringList parcalar;
        for (int id : {a, b}) {
            parcalar << d.Value(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ?"), {id}).toString()
                     << d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {id}).toString()
                     << d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE CARI_ID = ?"), {id}).toString()
                     << d.Value(QStringLiteral("SELECT coalesce(sum(TOPLAM), 0) FROM STOK_FIS WHERE CARI_ID = ?"), {id})
                            .toString()
                     << d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET sh JOIN STOK_FIS f ON "
                                               "f.ID = sh.STOK_FIS_ID WHERE f.CARI_ID = ?"),
                                {id})
                            .toString()
                     << d.Value(QStringLiteral("SELECT count(*) FROM HASTA WHERE AILE_REISI_CARI_ID = ?"), {id}).toString()
                     << d.Value(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE HASTA_CARI_ID = ?"), {id})
                            .toString()
                     << d.Value(QStringLiteral("SELECT coalesce(encode(TESLIM_TC, 'escape'), '') FROM HASTA WHERE "
                                               "CARI_ID = ?"),
                                {id})
                            .toString();
        }
        return parcalar.join(QLatin1Char('|'));
    }
    // A source card with a little of everything that a merge moves.
    void doldur(int ana, int kaynak)
    {
        // Two movements on the source and one on the target: the merged card must end up with
        // three.
        d.Hareket(kaynak, 30, 0);
        d.Hareket(kaynak, 0, 10);
        d.Hareket(ana, 5, 0);
        // Totals of 10 on the target and 20 + 30 on the source, so a merged document has three
        // lines and a total of 60.
        borcIlac(ana, {1});
        borcIlac(kaynak, {2, 3});
        // A document of another type, which should only change its owner and not be joined to
        // anything.
        d.Fis(kaynak, 2, 40);
        // The source's id goes into the member's surname and number, so repeated calls do not
        // produce the same patient twice.
        const int uye = hasta(QStringLiteral("Uye"), QStringLiteral("Aile%1").arg(kaynak), QStringLiteral("5%1").arg(kaynak));
        // The member names the source as head of the family, a reference that must pass to the
        // surviving card before the source is deleted.
        d.Exec(QStringLiteral("UPDATE HASTA SET AILE_REISI_CARI_ID = ? WHERE CARI_ID = ?"), {kaynak, uye});
        d.w->insert(QStringLiteral("TEMP_BORC_ILAC"), {{"ID", ++d.nextId}, {"HASTA_CARI_ID", kaynak}, {"STOK_ID", stokId},
                                                       {"ISLEM_NO", QStringLiteral("77")}, {"ROW_VERSION", 1}});
        // Each text ends in a line break, so joining the two gives two separate records. The
        // column holds bytes, hence convert_to here and encode when reading.
        d.Exec(QStringLiteral("UPDATE HASTA SET TESLIM_TC = convert_to(?, 'UTF8') WHERE CARI_ID = ?"),
               {QStringLiteral("111|01.01.2026\r\n"), ana});
        d.Exec(QStringLiteral("UPDATE HASTA SET TESLIM_TC = convert_to(?, 'UTF8') WHERE CARI_ID = ?"),
               {QStringLiteral("222|02.01.2026\r\n"), kaynak});
    }
    // The surviving card comes first, the one to be absorbed second. Clearing the manager makes
    // the merge load both cards afresh after the SQL changes of the setup. The hook is called with
    // the name of each step and may throw to stop the merge there; as the service is local, it
    // does not outlast the call. The result is the number of cards merged, 0 for a refusal.
    int birlestir(int ana, int kaynak, std::function<void(const QString &)> kanca = {})
    {
        d.manager->Clear();
        THastaService s(*d.manager);
        s.BirlestirmeKancasi = std::move(kanca);
        return s.HastalariBirlestir(s.GetById(ana), s.GetById(kaynak));
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.Open();
        stokId = ++d.nextId;
        d.w->insert(QStringLiteral("STOK"), {{"ID", stokId}, {"URUN_ADI", QStringLiteral("Borç Ürün")}, {"ROW_VERSION", 1}});
    }
    void cleanupTestCase() { d.Close(); }

    void mergeMovesEverything()
    {
        const int ana = hasta(QStringLiteral("Ayse"), QStringLiteral("Tam"), QStringLiteral("10000000146"));
        const int kaynak = hasta(QStringLiteral("Ayse"), QStringLiteral("Tam"));
        doldur(ana, kaynak);
        // Noted before the merge, to prove afterwards that the target's own document survived and
        // not the source's.
        const int anaFis = borcFisi(ana);
        QCOMPARE(birlestir(ana, kaynak), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ?"), {kaynak}), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {ana}), 3);
        // One owed-drug document: the target's, with all three lines and both totals.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = ?"), {ana}), 1);
        QCOMPARE(borcFisi(ana), anaFis);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {anaFis}), 3);
        // 1 × 10 from the target plus 2 × 10 and 3 × 10 from the source.
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {anaFis}).toDouble(), 60.0);
        // The absorbed document's BORC_ILAC row has to go with it. The query looks at the whole
        // table for rows whose document no longer exists.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM BORC_ILAC b LEFT JOIN STOK_FIS f ON f.ID = b.STOK_FIS_ID "
                                     "WHERE f.ID IS NULL"),
                      {}),
                 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 2 AND CARI_ID = ?"), {ana}), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE AILE_REISI_CARI_ID = ?"), {ana}), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM TEMP_BORC_ILAC WHERE HASTA_CARI_ID = ?"), {ana}), 1);
        // The target's record comes first and the source's is appended to it.
        QCOMPARE(d.Value(QStringLiteral("SELECT encode(TESLIM_TC, 'escape') FROM HASTA WHERE CARI_ID = ?"), {ana}).toString(),
                 QStringLiteral("111|01.01.2026\r\n222|02.01.2026\r\n"));
    }

    void ownedDrugDocuments_data()
    {
        // Covers the three cases in which at least one card has an owed-drug document.
        QTest::addColumn<bool>("anaBelge");
        QTest::addColumn<bool>("kaynakBelge");
        QTest::newRow("both") << true << true;
        QTest::newRow("source only: taken over") << false << true;
        QTest::newRow("target only") << true << false;
    }
    void ownedDrugDocuments()
    {
        QFETCH(bool, anaBelge);
        QFETCH(bool, kaynakBelge);
        // The function runs once per data row, and the static counter gives each run its own
        // cards. For n = 1 the padded number is 20000000001, eleven digits long.
        static int n = 0;
        ++n;
        const int ana = hasta(QStringLiteral("Belge%1").arg(n), QStringLiteral("Ana"), QStringLiteral("2000000%1").arg(n, 4, 10, QLatin1Char('0')));
        const int kaynak = hasta(QStringLiteral("Belge%1").arg(n), QStringLiteral("Kaynak"));
        const int anaFis = anaBelge ? borcIlac(ana, {1}) : 0;
        const int kaynakFis = kaynakBelge ? borcIlac(kaynak, {2}) : 0;
        QCOMPARE(birlestir(ana, kaynak), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 9 AND CARI_ID = ?"), {ana}), 1);
        // The target's document keeps its id if there is one; otherwise the source's document is
        // taken over under its own id.
        QCOMPARE(borcFisi(ana), anaBelge ? anaFis : kaynakFis);
        // Each document was made with one line, so the flags add up to the expected count: 2, 1
        // and 1 for the three rows.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {borcFisi(ana)}),
                 int(anaBelge) + int(kaynakBelge));
        // Expected totals are 10 + 20 = 30 for both, 20 for the source only and 10 for the target
        // only.
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {borcFisi(ana)}).toDouble(),
                 (anaBelge ? 10.0 : 0.0) + (kaynakBelge ? 20.0 : 0.0));
    }

    void injectedFailureLeavesBothCards_data()
    {
        QTest::addColumn<QString>("adim");
        // These must be the names the merge hands to its hook. A name that is never reported would
        // cause no exception, and the row would fail instead of passing unnoticed.
        for (const char *a : {"ResmiFatura", "TempBorcIlac", "BorcIlac", "StokFis", "Recete", "CKBHareket", "AileReisi",
                              "SmsReport", "Hasta", "Sil"})
            QTest::newRow(a) << QString::fromLatin1(a);
    }
    void injectedFailureLeavesBothCards()
    {
        QFETCH(QString, adim);
        static int n = 0;
        ++n;
        const int ana = hasta(QStringLiteral("Hata%1").arg(n), QStringLiteral("Ana"), QStringLiteral("3000000%1").arg(n, 4, 10, QLatin1Char('0')));
        const int kaynak = hasta(QStringLiteral("Hata%1").arg(n), QStringLiteral("Ana"));
        doldur(ana, kaynak);
        // Taken after doldur, so that rows of each kind are there to be lost or moved by a merge
        // that stops halfway.
        const QString once = durum(ana, kaynak);
        // The hook throws only at the step under test, so whatever the earlier steps wrote has to
        // be undone.
        QVERIFY_THROWS_EXCEPTION(Exception, birlestir(ana, kaynak, [adim](const QString &a) {
                                     if (a == adim)
                                         throw Exception(QStringLiteral("test: ") + a);
                                 }));
        QCOMPARE(durum(ana, kaynak), once);
        // The connection is usable afterwards and a second try goes through.
        QCOMPARE(birlestir(ana, kaynak), 1);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ?"), {kaynak}), 0);
    }

    void refusesOneCardTwiceOrNone()
    {
        const int id = hasta(QStringLiteral("Tek"), QStringLiteral("Kart"), QStringLiteral("40000000001"));
        // Gives the card a document, so that a merge with itself would have something to double or
        // delete.
        borcIlac(id, {1});
        const QString once = durum(id, id);
        // Both arguments load the same card. The merge must return 0 before changing anything,
        // since going on would delete the card that is meant to survive.
        QCOMPARE(birlestir(id, id), 0);
        THastaService s(*d.manager);
        QCOMPARE(s.HastalariBirlestir(nullptr, s.GetById(id)), 0);
        QCOMPARE(durum(id, id), once);
    }

    void sameIdentityNumberList()
    {
        const int a = hasta(QStringLiteral("Cift"), QStringLiteral("Bir"), QStringLiteral("50000000001"));
        const int b = hasta(QStringLiteral("Cift"), QStringLiteral("Iki"), QStringLiteral("50000000002"));
        // The cards are saved with different numbers and share one only through this UPDATE, so
        // Save() never meets the duplicate.
        d.Exec(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '50000000001' WHERE CARI_ID = ?"), {b});
        THastaService s(*d.manager);
        const auto satirlar = s.AyniTcKimlikNumaraliHastalariGetir();
        // Each card of the group gets a row, a before b. The exact comparison also requires that
        // no other test left a shared number behind.
        QCOMPARE(ids(satirlar), (QList<int>{a, b}));
        QCOMPARE(satirlar.first().Value(QStringLiteral("TcKimlikNo")).toString(), QStringLiteral("50000000001"));
        // Takes the duplicate away again, both to see the list become empty and to leave none for
        // later tests.
        d.Exec(QStringLiteral("UPDATE HASTA SET TC_KIMLIK_NO = '50000000002' WHERE CARI_ID = ?"), {b});
        QVERIFY(s.AyniTcKimlikNumaraliHastalariGetir().isEmpty());
    }

    void automaticMerge()
    {
        // One numbered and two unnumbered of a name: one per run.
        const int ana = hasta(QStringLiteral("Oto"), QStringLiteral("Bir"), QStringLiteral("60000000001"));
        // x is created before y, and the checks below expect it to be merged first.
        const int x = hasta(QStringLiteral("Oto"), QStringLiteral("Bir"));
        const int y = hasta(QStringLiteral("Oto"), QStringLiteral("Bir"));
        // Two numbered and one unnumbered: left alone.
        const int p = hasta(QStringLiteral("Oto"), QStringLiteral("Iki"), QStringLiteral("60000000002"));
        // With two numbered cards of one name there is no single target for r, so all three must
        // remain.
        const int q = hasta(QStringLiteral("Oto"), QStringLiteral("Iki"), QStringLiteral("60000000003"));
        const int r = hasta(QStringLiteral("Oto"), QStringLiteral("Iki"));
        // The only movement among the six cards; finding it on ana shows that x was really merged
        // and not just deleted.
        d.Hareket(x, 12, 0);
        const auto kalan = [&] {
            return sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID IN (?, ?, ?, ?, ?, ?)"),
                        {ana, x, y, p, q, r});
        };
        kalmora::test::TRecordedInteraction etkilesim;
        THastaService s(*d.manager);
        // Of the six cards x goes in the first run, leaving five, and y in the second, leaving
        // four. The third run finds only the ambiguous group and returns 0.
        QCOMPARE(s.AyniIsimliHastalariBirlestir(), 1);
        QCOMPARE(kalan(), 5);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM HASTA WHERE CARI_ID = ?"), {x}), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {ana}), 1);
        QCOMPARE(s.AyniIsimliHastalariBirlestir(), 1);
        QCOMPARE(kalan(), 4);
        QCOMPARE(s.AyniIsimliHastalariBirlestir(), 0);
        QCOMPARE(kalan(), 4);
    }

    void automaticMergeIsAllOrNothing()
    {
        // Two names, each with one numbered and one unnumbered card, so a single run has two
        // merges to do.
        const int a = hasta(QStringLiteral("Hep"), QStringLiteral("Bir"), QStringLiteral("70000000001"));
        const int a2 = hasta(QStringLiteral("Hep"), QStringLiteral("Bir"));
        const int b = hasta(QStringLiteral("Hep"), QStringLiteral("Iki"), QStringLiteral("70000000002"));
        const int b2 = hasta(QStringLiteral("Hep"), QStringLiteral("Iki"));
        d.Hareket(a2, 3, 0);
        d.Hareket(b2, 4, 0);
        const QString once = durum(a, a2) + durum(b, b2);
        kalmora::test::TRecordedInteraction etkilesim;
        THastaService s(*d.manager);
        int birlesen = 0;
        // The second merge of the run fails: the first is undone too.
        s.BirlestirmeKancasi = [&birlesen](const QString &aAdim) {
            // The counter moves only at the step "Sil", because && skips the increment for other
            // names. It reaches 2 in the second merge, when the first has already been through its
            // steps.
            if (aAdim == QLatin1String("Sil") && ++birlesen == 2)
                throw Exception(QStringLiteral("test"));
        };
        QVERIFY_THROWS_EXCEPTION(Exception, s.AyniIsimliHastalariBirlestir());
        // Both pairs must read as before, including the one whose merge had run to its end.
        QCOMPARE(durum(a, a2) + durum(b, b2), once);
        s.BirlestirmeKancasi = {};
        // The same service is used again with no Clear() in between, so the failed run must not
        // have left it in a state that stops the next. One merge per name gives 2.
        QCOMPARE(s.AyniIsimliHastalariBirlestir(), 2);
    }
};

QTEST_GUILESS_MAIN(TestHastaBirlestirme)
#include "tst_hastabirlestirme.moc"
