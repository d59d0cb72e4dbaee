// The account-movement service on a real database: the checks of a typed
// movement, card instalments that add up to the amount, a saved movement
// split into instalments, and a card's ledger with its built descriptions
// and running balance.

#include "InvoiceFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "invoice/CariService.h"

using namespace invoicefx;

// Drives the account-movement service against one real database that stays open for the whole run.
// A helper builds a typed movement, a test alters what it needs and hands it to the service, then
// the result is read back by SQL, through the object manager or from the service's own ledger
// calls. No step between the tests clears the tables, so counts and sums filter by the card a test
// asked for, while the summary test compares the sums of all cards at once. Tables of data rows
// feed the refusals, the instalments and the built descriptions.
class TestCKBHareketService : public QObject {
    Q_OBJECT
    InvoiceDb d;

    // The side is derived from the kind and the amount goes on that side alone, so a caller gives
    // one positive number: a debit note of 80 fills Borc, a cash collection of 50 fills Alacak.
    // Leaving out vade gives a null date, which stands for no due date.
    TCKBHareketiDto kayit(TCariBase *cari, TCKBTipi tip, double tutar, const QDateTime &vade = {})
    {
        TCKBHareketiDto r;
        r.Cari = cari;
        r.FisTipi = tip;
        r.HareketTipi = TCKBHareket::HareketTipiOf(tip);
        r.IslemTarihi = at(2026, 1, 5, 9);
        r.VadeTarihi = vade;
        r.Aciklama = QStringLiteral("Kart");
        (r.HareketTipi == ckbhBorc ? r.Borc : r.Alacak) = tutar;
        return r;
    }

private Q_SLOTS:
    void initTestCase() { d.OpenShared(); }
    void cleanupTestCase() { d.CloseShared(); }

    // Kind and side are separate columns so that either can be missing while the other is set. An
    // empty mesaj marks a row the service must accept; otherwise the text must match exactly.
    void refusals_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("yon");
        QTest::addColumn<bool>("cari");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<bool>("tarih");
        QTest::addColumn<bool>("vade");
        QTest::addColumn<QString>("mesaj");
        QTest::newRow("no kind") << int(ckbHepsi) << int(ckbhBorc) << true << 10.0 << true << true
                                 << "Fis Tipi Olmadan Cari Hareket Kaydedilemez!";
        QTest::newRow("no side") << int(ckbBorcDekontu) << int(ckbhHepsi) << true << 10.0 << true << true
                                 << "Hareket Tipi Olmadan Cari Hareket Kaydedilemez!";
        QTest::newRow("no card") << int(ckbBorcDekontu) << int(ckbhBorc) << false << 10.0 << true << true
                                 << "Cari Olmadan Cari Hareket Kaydedilemez!";
        QTest::newRow("zero debit") << int(ckbBorcDekontu) << int(ckbhBorc) << true << 0.0 << true << true
                                    << "Borç Tutarı Girilmemiş!";
        // A negative amount would post on the other side.
        QTest::newRow("negative debit") << int(ckbNakitOdeme) << int(ckbhBorc) << true << -5.0 << true << true
                                        << "Borç Tutarı Girilmemiş!";
        QTest::newRow("negative credit") << int(ckbNakitTahsilat) << int(ckbhAlacak) << true << -5.0 << true << true
                                         << "Alacak Tutarı Girilmemiş!";
        QTest::newRow("no date") << int(ckbNakitTahsilat) << int(ckbhAlacak) << true << 5.0 << false << true
                                 << "İşlem Tarihi Girilmemiş!";
        // This row and the next both lack a due date and have the same amount: the cheque is
        // refused, the cash collection goes through, so the rule depends on the kind.
        QTest::newRow("cheque without due date") << int(ckbCekleOdeme) << int(ckbhBorc) << true << 5.0 << true << false
                                                 << "Vade Tarihi Girilmemiş!";
        QTest::newRow("cash without due date") << int(ckbNakitTahsilat) << int(ckbhAlacak) << true << 5.0 << true
                                               << false << "";
    }
    void refusals()
    {
        QFETCH(int, tip);
        QFETCH(int, yon);
        QFETCH(bool, cari);
        QFETCH(double, tutar);
        QFETCH(bool, tarih);
        QFETCH(bool, vade);
        QFETCH(QString, mesaj);
        TCari *depo = d.Depo(QStringLiteral("RET CARİ"));
        // The amount is passed as 0 because kayit would put it on the side that belongs to the
        // kind. The row's own side is set afterwards and the amount follows that one, so no
        // leftover amount sits on the other side.
        TCKBHareketiDto r = kayit(cari ? depo : nullptr, TCKBTipi(tip), 0, vade ? at(2026, 2, 1) : QDateTime());
        r.HareketTipi = TCKBHareketTipi(yon);
        (yon == ckbhAlacak ? r.Alacak : r.Borc) = tutar;
        if (!tarih)
            r.IslemTarihi = {};
        TCKBHareketService s(*d.manager);
        QList<int> ids;
        try {
            s.AddUpdateCKBHareket(r, &ids);
            // Reaching this line with an expected message means that the service did not throw, so
            // the row fails with "accepted".
            QVERIFY2(mesaj.isEmpty(), "accepted");
            QCOMPARE(ids.size(), 1);
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), mesaj);
            QVERIFY(ids.isEmpty());
            // A refusal must come before anything is stored. The one accepted row stands last in
            // the data, so no refused row runs after a movement has been saved here.
            QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE CARI_ID = ?"), {depo->Id()}).toInt(), 0);
        }
    }

    void instalments_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("taksit");
        QTest::addColumn<double>("tutar");
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<QList<QDateTime>>("vadeler");
        QTest::addColumn<bool>("taksitIslemi");
        QTest::newRow("300 in 3") << int(ckbKrediKartiylaTahsilat) << 3 << 300.0 << QList<double>{100, 100, 100}
                                  << QList<QDateTime>{at(2026, 1, 10), at(2026, 2, 10), at(2026, 3, 10)} << true;
        // 100 ÷ 3 is rounded to 33.33 and the last instalment takes what is left, 100 − 66.66 =
        // 33.34, so the parts add up to the amount. The due dates move on by one month each.
        QTest::newRow("100 in 3") << int(ckbKrediKartiylaOdeme) << 3 << 100.0 << QList<double>{33.33, 33.33, 33.34}
                                  << QList<QDateTime>{at(2026, 1, 10), at(2026, 2, 10), at(2026, 3, 10)} << true;
        // A count of 0 and a count of 1 both give a single movement with the plain description and
        // without the instalment mark.
        QTest::newRow("no instalments") << int(ckbKrediKartiylaTahsilat) << 0 << 80.0 << QList<double>{80}
                                        << QList<QDateTime>{at(2026, 1, 10)} << false;
        QTest::newRow("one instalment") << int(ckbKrediKartiylaTahsilat) << 1 << 80.0 << QList<double>{80}
                                        << QList<QDateTime>{at(2026, 1, 10)} << false;
        // The count of 3 is ignored because the kind is cash: one movement of 90 remains and it is
        // not marked as an instalment.
        QTest::newRow("cash is never split") << int(ckbNakitTahsilat) << 3 << 90.0 << QList<double>{90}
                                             << QList<QDateTime>{at(2026, 1, 10)} << false;
    }
    void instalments()
    {
        QFETCH(int, tip);
        QFETCH(int, taksit);
        QFETCH(double, tutar);
        QFETCH(QList<double>, tutarlar);
        QFETCH(QList<QDateTime>, vadeler);
        QFETCH(bool, taksitIslemi);
        TCari *cari = d.Depo(QStringLiteral("TAKSİT CARİ"));
        TCKBHareketiDto r = kayit(cari, TCKBTipi(tip), tutar, at(2026, 1, 10));
        r.TaksitSayisi = taksit;
        TCKBHareketService s(*d.manager);
        QList<int> ids;
        s.AddUpdateCKBHareket(r, &ids);
        QCOMPARE(ids.size(), tutarlar.size());
        const bool borc = r.HareketTipi == ckbhBorc;
        // The service writes the first instalment back into the record it was given: for 100 in 3
        // the caller's Borc goes from 100 to 33.33. A caller that needs the full amount later has
        // to keep it.
        QCOMPARE(borc ? r.Borc : r.Alacak, tutarlar.first());
        double toplam = 0;
        for (int i = 0; i < ids.size(); ++i) {
            const TCKBHareket *h = d.manager->Find<TCKBHareket>(ids.at(i));
            QCOMPARE(h->Tutar(), tutarlar.at(i));
            QCOMPARE(borc ? h->Borc() : h->Alacak(), tutarlar.at(i));
            // Fark is signed, debit minus credit, so a collection of 80 is stored as −80 while
            // Tutar stays positive.
            QCOMPARE(h->Fark(), borc ? tutarlar.at(i) : -tutarlar.at(i));
            QCOMPARE(h->VadeTarihi(), vadeler.at(i));
            QCOMPARE(h->TaksitIslemi(), taksitIslemi);
            QCOMPARE(h->Aciklama(), ids.size() > 1 ? QStringLiteral("Kart Taksit: %1/%2").arg(i + 1).arg(ids.size())
                                                   : QStringLiteral("Kart"));
            toplam += h->Tutar();
        }
        // The sum covers the whole card, so it equals the row's amount only as long as no other
        // data row saves on the same card.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(TUTAR) FROM CKBHAREKET WHERE CARI_ID = ?"), {cari->Id()}), tutar);
        QCOMPARE(Tools::RoundDecimal(toplam, 2), tutar);
    }

    // A saved card collection split later stays the first instalment.
    void savedMovementSplit()
    {
        TCari *cari = d.Depo(QStringLiteral("BÖLÜNEN CARİ"));
        TCKBHareketService s(*d.manager);
        TCKBHareketiDto r = kayit(cari, ckbKrediKartiylaTahsilat, 200, at(2026, 1, 10));
        QList<int> ids;
        s.AddUpdateCKBHareket(r, &ids);
        // The record is built anew because the first save may have changed it. With the Id set the
        // service updates the stored movement and adds two more, instead of adding three beside
        // it.
        r = kayit(cari, ckbKrediKartiylaTahsilat, 200, at(2026, 1, 10));
        r.Id = ids.first();
        r.TaksitSayisi = 3;
        QList<int> yeni;
        s.AddUpdateCKBHareket(r, &yeni);
        QCOMPARE(yeni.size(), 3);
        QCOMPARE(yeni.first(), ids.first());
        // 200 ÷ 3 rounds up to 66.67, so here the last part is the smaller one: 200 − 133.34 =
        // 66.66. Sorting by ID shows that the old row comes first and the remainder lands on the
        // newest.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(TUTAR::text, ',' ORDER BY ID) FROM CKBHAREKET WHERE CARI_ID = ?"),
                         {cari->Id()})
                     .toString(),
                 QStringLiteral("66.67,66.67,66.66"));
    }

    void ledger()
    {
        TCari *cari = d.Depo(QStringLiteral("EKSTRE CARİ"));
        TFaturaService f(*d.manager);
        TFatura *fatura = d.Alis(f, cari, 2, QStringLiteral("E-77")); // credit note of 150
        // The purchase's movement is moved to 3 January so that it sorts after the two notes of 1
        // and 2 January; the balances below depend on this order.
        d.Exec(QStringLiteral("UPDATE CKBHAREKET SET ISLEM_TARIHI = ? WHERE STOK_FIS_ID = ?"),
               {at(2026, 1, 3), fatura->Id()});
        TCKBHareketService s(*d.manager);
        TCKBHareketiDto alacak = kayit(cari, ckbAlacakDekontu, 50);
        alacak.IslemTarihi = at(2026, 1, 1);
        alacak.Aciklama.clear();
        TCKBHareketiDto borc = kayit(cari, ckbBorcDekontu, 80);
        borc.IslemTarihi = at(2026, 1, 2);
        borc.Aciklama = QStringLiteral("Elden ödeme");
        s.AddUpdateCKBHareket(alacak);
        s.AddUpdateCKBHareket(borc);
        // Only the discount mark is stored, so the ledger has to build the text from the invoice's
        // number and kind and put the mark behind it.
        d.Exec(QStringLiteral("UPDATE CKBHAREKET SET ACIKLAMA = '(iskontolu)' WHERE STOK_FIS_ID = ?"), {fatura->Id()});
        std::vector<TCKBHareketiDto> rows = s.GetCariHareketleriByCariId(cari->Id());
        QCOMPARE(rows.size(), size_t(3));
        // The balance is credit minus debit, carried from row to row: 50, then 50 − 80 = −30, then
        // −30 + 150 = 120.
        QCOMPARE(rows[0].Bakiye, 50.0);
        QCOMPARE(rows[1].Bakiye, -30.0);
        QCOMPARE(rows[1].Aciklama, QStringLiteral("Elden ödeme"));
        QCOMPARE(rows[2].Bakiye, 120.0);
        QCOMPARE(rows[2].Aciklama, QStringLiteral("E-77 Numaralı Alış Faturası Hareketi (iskontolu)"));
        QCOMPARE(rows[2].StokFisId, fatura->Id());
        QCOMPARE(rows[2].Cari, cari);
        QCOMPARE(rows[2].TaksitSayisi, 1);
        // The days of a range, both included.
        rows = s.GetCariHareketleriByCariId(cari->Id(), at(2026, 1, 2, 15), at(2026, 1, 3));
        QCOMPARE(rows.size(), size_t(2));
        // The balance of a range starts at zero and carries nothing over from earlier days: the
        // credit of 50 on 1 January is left out, so the first row shows −80 and not −30. The range
        // starts at 15:00, yet the whole of 2 January counts.
        QCOMPARE(rows[0].Bakiye, -80.0);

        double b = 0, a = 0;
        s.GetStokFisiBorcAlacak(cari->Id(), fatura->Id(), b, a);
        QCOMPARE(b, 0.0);
        QCOMPARE(a, 150.0);
        // The three movements all fall in January, so the size counts movements and not months.
        QCOMPARE(s.GetCariAylikHareketleriByCariId(cari->Id(), 2026).size(), 3);
        QCOMPARE(s.GetCariAylikHareketleriByCariId(cari->Id(), 2025).size(), 0);
    }

    // The cards' sums follow every write of the movements, and a database
    // that had none gets them from its movements at start-up (the objects
    // script runs again, as at every start).
    void cardSumsSummary()
    {
        // Counts the cards whose stored sums differ from their movements. The full join also finds
        // a card present on one side only, with the missing side taken as 0, and the cast to
        // numeric keeps 0.1 + 0.2 at exactly 0.3.
        auto farklar = [&] {
            return d.Value(QStringLiteral(
                               "SELECT count(*) FROM (SELECT CARI_ID, sum(BORC::numeric) B, sum(ALACAK::numeric) A "
                               "FROM CKBHAREKET WHERE CARI_ID IS NOT NULL GROUP BY CARI_ID) h "
                               "FULL JOIN CARI_BAKIYE b USING (CARI_ID) "
                               "WHERE coalesce(h.B, 0) <> coalesce(b.BORC, 0) OR coalesce(h.A, 0) <> coalesce(b.ALACAK, 0)"))
                .toInt();
        };
        TCari *cari = d.Depo(QStringLiteral("ÖZET CARİ"));
        TCKBHareketService s(*d.manager);
        QList<int> ids;
        // The same list is passed to each call and the service appends to it, so ids.at(0) to
        // ids.at(2) below are the three movements in the order of saving.
        auto ekle = [&](TCKBTipi tip, double tutar) {
            TCKBHareketiDto r = kayit(cari, tip, tutar);
            s.AddUpdateCKBHareket(r, &ids);
        };
        ekle(ckbBorcDekontu, 0.1);
        ekle(ckbBorcDekontu, 0.2);
        ekle(ckbNakitTahsilat, 50);
        QCOMPARE(farklar(), 0);
        double borc = 0, alacak = 0;
        TCariService cs(*d.manager);
        cs.GetBorcAlacak(cari, borc, alacak);
        QCOMPARE(borc, 0.3);
        QCOMPARE(alacak, 50.0);
        // These two updates go round the service, so only the database itself can keep the sums in
        // step. After them and the deletion, the first debit counts 7, the credit of 50 belongs to
        // no card and the debit of 0.2 is gone, which leaves 7 and 0.
        d.Exec(QStringLiteral("UPDATE CKBHAREKET SET BORC = 7, FARK = 7, TUTAR = 7 WHERE ID = ?"), {ids.at(0)});
        d.Exec(QStringLiteral("UPDATE CKBHAREKET SET CARI_ID = NULL WHERE ID = ?"), {ids.at(2)});
        s.DeleteCKBHareketiById(ids.at(1));
        QCOMPARE(farklar(), 0);
        cs.GetBorcAlacak(cari, borc, alacak);
        QCOMPARE(borc, 7.0);
        QCOMPARE(alacak, 0.0);

        // CASCADE also removes the triggers that hang on the function, which leaves movements
        // without any summary. The script then runs twice: the first run rebuilds the sums, the
        // second must neither fail nor count them again.
        d.Exec(QStringLiteral("DROP TABLE CARI_BAKIYE CASCADE"));
        d.Exec(QStringLiteral("DROP FUNCTION dbo.CariBakiyeOzetiniGuncelle() CASCADE"));
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        TScriptRunner::Execute(d.db, DatabaseObjectsScript());
        QCOMPARE(farklar(), 0);
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM CARI_BAKIYE")).toInt() > 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname IN ('idx_ckbhareket_cari_tarih', "
                                        "'idx_evrak_kapama_hareket_fatura', 'idx_evrak_kapama_hareket_ckb', "
                                        "'idx_stok_fis_cari_no', 'idx_fatura_ebelge_uuid', 'uq_stok_fis_ebelge_no')"))
                     .toInt(),
                 6);
        // A write after the rebuild shows that new movements reach the summary again, not just the
        // ones that were there when the script ran.
        ekle(ckbAlacakDekontu, 3);
        QCOMPARE(farklar(), 0);
    }

    void issuedInvoiceDescriptions_data()
    {
        QTest::addColumn<QString>("saklanan");
        QTest::addColumn<QString>("gosterilen");
        // A stored text shows as it is; only an empty one (or the discount
        // mark) is built from the issued invoice.
        QTest::newRow("stored part") << "12 Nolu Katılım Payı" << "12 Nolu Katılım Payı";
        QTest::newRow("empty") << "" << "A12 Numaralı Kurum Faturası n/a";
        // Unlike the purchase in the ledger test, the mark is replaced here and does not follow
        // the built text. The number A12 is the "A" and the "12" of the call joined together.
        QTest::newRow("discount mark") << "(iskontolu)" << "A12 Numaralı Kurum Faturası n/a";
    }
    void issuedInvoiceDescriptions()
    {
        QFETCH(QString, saklanan);
        QFETCH(QString, gosterilen);
        // The text is built by a static function from its arguments alone, so this test needs no
        // service object and no stored rows.
        QCOMPARE(TCKBHareketService::HareketAciklamasi(saklanan, 0, sftHepsi, {}, {}, {}, {}, 5, QStringLiteral("A"),
                                                       QStringLiteral("12")),
                 gosterilen);
    }
};

QTEST_GUILESS_MAIN(TestCKBHareketService)
#include "tst_ckbhareketservice.moc"
