// Serial rows and their movements, the product statement and the
// card-to-card move of a merge.

#include "StockFixture.h"

#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"

#include <QTemporaryDir>

using namespace stockfx;

// Runs the serial, movement and stock services against one real database that stays open for all
// the cases. Qt Test runs the slots in the order they are declared, and rows written by one case
// remain for the next. Each case therefore takes fresh products from urun() and reads by product
// id. Calls that take no product, such as the notification runs, also see rows of earlier cases,
// so their expectations are counted from the table or filtered by serial prefix. Hooks installed
// by a case are held in m_kancalar and must be released before that case ends.
class TestSeri : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    // Supplies the database name that d connects to, so it is opened before d and closed after it.
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    int n = 0;

    // The running number keeps barcodes and names distinct across cases: n = 1 gives barcode
    // 8692000000001. A product shared by two cases would mix their serials and movements and break
    // the exact counts.
    int urun()
    {
        ++n;
        return d.Urun(QStringLiteral("86920000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("SERİLİ %1").arg(n), grup);
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }

    // Numbers within a lot are read from serials of the form lot, separator, number. The rows are
    // entered out of order, so the expected 7 and 1 are the highest and lowest numbers, not the
    // newest and oldest rows. L1.2.5 has a second separator; it changes neither bound but is still
    // a pack of the lot.
    void lotNumbering()
    {
        const int stok = urun();
        const QDateTime miad = at(2027, 1, 1);
        for (const char *s : {"L1.1", "L1.7", "L1.3", "L1.2.5"})
            d.Seri(stok, QString::fromLatin1(s), 1, 1, miad, QStringLiteral("L1"));
        d.Seri(stok, QStringLiteral("X9"), 1, 1, miad, QStringLiteral("L2"));
        TSeriMiadService s(*d.manager);
        QCOMPARE(s.GetSonSeriNumarasi(stok, QStringLiteral("L1"), QStringLiteral("."), smdtHepsi), 7);
        QCOMPARE(s.GetIlkSeriNumarasi(stok, QStringLiteral("L1"), QStringLiteral("."), smdtHepsi), 1);
        // X9 belongs to lot L2 but does not follow the "L2." pattern, so there is no number to
        // read and the answer is 0.
        QCOMPARE(s.GetSonSeriNumarasi(stok, QStringLiteral("L2"), QStringLiteral("."), smdtHepsi), 0);
        // All packs of L1 are in state 1; with the filter on exited packs no row is left, which
        // also gives 0.
        QCOMPARE(s.GetSonSeriNumarasi(stok, QStringLiteral("L1"), QStringLiteral("."), smdtCikmis), 0);
        QCOMPARE(s.GetEldekiOlusturulanLotSayisi(stok, QStringLiteral("L1")), 4.0);
        const auto lotlar = s.GetEldekiLotlarByStokId(stok);
        QCOMPARE(lotlar.size(), size_t(2)); // the single pack X9 and the lot L1
        QCOMPARE(lotlar[0]->LotNo, QStringLiteral("L1"));
        QCOMPARE(lotlar[0]->EldekiMiktar, 4.0);
    }

    // One row for each edge: expiring today, in 20 days, already exited with 5 days left, and a
    // row without a serial number that carries only an expiry.
    void packsOnHandAndExpiry()
    {
        const int stok = urun();
        const QDate bugun = QDate::currentDate();
        d.Seri(stok, QStringLiteral("BUGUN"), 1, 1, QDateTime(bugun, QTime(0, 0)));
        d.Seri(stok, QStringLiteral("YAKIN"), 1, 1, QDateTime(bugun.addDays(20), QTime(0, 0)));
        d.Seri(stok, QStringLiteral("CIKMIS"), 2, 2, QDateTime(bugun.addDays(5), QTime(0, 0)));
        d.Seri(stok, QString(), 1, 1, QDateTime(bugun.addDays(90), QTime(0, 0)), QString(), {{"IS_MIAD", "T"}});
        TSeriMiadService s(*d.manager);
        // With true only packs on hand compete, and the one dated today is passed over, so the
        // 20-day pack wins. With false the exited pack, 5 days away, comes first.
        QCOMPARE(s.GetEnYakinMiad(stok, true)->SeriNo(), QStringLiteral("YAKIN"));
        QCOMPARE(s.GetEnYakinMiad(stok, false)->SeriNo(), QStringLiteral("CIKMIS"));
        QCOMPARE(s.GetEldekiSeriSayisi(stok), 3); // expiry-only rows count too
        QCOMPARE(s.GetPerakendedenCikanlarListByStokId(stok).size(), 1);
        QVERIFY(s.IsMiadiDolacakUrunlerAy(1, false));
    }

    // The deciding order of a serial's movements.
    void lastMovement_data()
    {
        QTest::addColumn<QList<int>>("fisler"); // document type of each movement, in id order
        QTest::addColumn<QList<int>>("yonler");
        QTest::addColumn<int>("son");          // index of the last movement
        // The purchase has the higher id and the later date, 2 January against 1 January, yet the
        // sale stays the last movement. In the next two rows the entry is a return or a quick
        // entry, and there the later row wins.
        QTest::newRow("sold before its purchase was entered") << QList<int>{2, 1} << QList<int>{2, 1} << 0;
        QTest::newRow("sold, then returned") << QList<int>{2, 4} << QList<int>{2, 1} << 1;
        QTest::newRow("sold, then quick entry") << QList<int>{2, 11} << QList<int>{2, 1} << 1;
        // With three movements the purchase exception no longer shows: the last row decides,
        // whichever way it goes.
        QTest::newRow("three: id order") << QList<int>{2, 1, 3} << QList<int>{2, 1, 2} << 2;
        QTest::newRow("three ending in an entry") << QList<int>{2, 1, 7} << QList<int>{2, 1, 1} << 2;
    }
    void lastMovement()
    {
        QFETCH(QList<int>, fisler);
        QFETCH(QList<int>, yonler);
        QFETCH(int, son);
        const int stok = urun();
        const int seri = d.Seri(stok, QStringLiteral("S"), 1, 1, at(2027, 1, 1));
        QList<int> ids;
        for (int i = 0; i < fisler.size(); ++i) {
            // Each movement gets its own document, one day after the previous one, so ids and
            // dates rise together.
            const int h = d.Hareket(d.Fis(fisler[i], at(2025, 1, 1 + i)), stok, fisler[i], yonler[i], 1, at(2025, 1, 1 + i));
            ids << d.SeriHareket(seri, h, fisler[i], yonler[i]);
        }
        TSeriMiadService s(*d.manager);
        QCOMPARE(s.GetSonHareket(seri)->Id(), ids[son]);
        TStokFisTipi tip = sftHepsi;
        TStokHareketTipi yon = shrtHepsi;
        s.GetSonHareketBolumu(seri, tip, yon);
        QCOMPARE(int(tip), fisler[son]);
        // These checks follow the order of entry, not the deciding order above. In the first data
        // row the last movement is index 0, and still a movement is found after it and none after
        // the purchase.
        QVERIFY(!s.IsSerininBuHarekettenSonraHareketiVarMi(seri, ids.last()));
        QVERIFY(s.IsSerininBuHarekettenSonraHareketiVarMi(seri, ids.first()));
        QVERIFY(s.IsHareketExistsOtherThanThis(seri, ids.first()));
    }

    void serialInformationAndTracking()
    {
        const int stok = urun();
        const int seri1 = d.Seri(stok, QStringLiteral("A1"), 2, 2, at(2027, 1, 1));
        const int seri2 = d.Seri(stok, QStringLiteral("A2"), 1, 1, at(2027, 1, 1));
        const int giris = d.Hareket(d.Fis(1, at(2025, 2, 1)), stok, 1, 1, 2, at(2025, 2, 1));
        // Dated now, so that the notification run for today further down picks this exit up.
        const int cikis = d.Hareket(d.Fis(2, QDateTime::currentDateTime()), stok, 2, 2, 1, QDateTime::currentDateTime());
        d.SeriHareket(seri1, giris, 1, 1);
        const int satis = d.SeriHareket(seri1, cikis, 2, 2);
        d.SeriHareket(seri2, giris, 1, 1);
        TSeriMiadHareketService s(*d.manager);
        // Each serial appears once although A1 has two movements; its state comes out as exited,
        // while A2, which only came in, is in stock.
        const auto list = s.GetStokSeriBilgileriDtoList(stok, sftHepsi, smdtHepsi);
        QCOMPARE(list.size(), size_t(2));
        QCOMPARE(list[0]->SeriNo, QStringLiteral("A1"));
        QCOMPARE(list[0]->SonDurum, QStringLiteral("Çıkmış"));
        QCOMPARE(list[1]->SonDurum, QStringLiteral("Stokta"));

        // No start date: no date condition, whatever the end date.
        QCOMPARE(s.GetListByIslemYeri(5, QDateTime(), at(2000, 1, 1)).size(),
                 d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE HAREKET_FIS_TIPI = 2 "
                                        "AND ITSBILDIRIM = 'F'")).toInt());
        // With a start date the range does apply, and no exit is dated on these two days.
        QCOMPARE(s.GetListByIslemYeri(5, at(2020, 1, 1), at(2020, 1, 2)).size(), 0);

        // The day-end notification through the registered tracking client.
        QVERIFY(s.ITSSeriBildir(1, QDateTime(), QDateTime()).isEmpty()); // none registered: nothing sent
        int calls = 0;
        // Stands in for the tracking client: it counts its calls, fills in the location number and
        // reports success. The service is then expected to mark the rows as notified and store
        // that number with them.
        m_kancalar << TSeriMiadHareketService::ITSSatisBildirici.Install([&](QList<TITSSeriBildirimItem> &items, QString &gln, QString &) {
            ++calls;
            gln = QStringLiteral("8680000000001");
            return true;
        });
        // Start and end are both today's midnight, yet the exit made during the day is sent, so
        // the end date covers its whole day.
        QVERIFY(s.ITSSeriBildir(5, QDate::currentDate().startOfDay(), QDate::currentDate().startOfDay()).isEmpty());
        QCOMPARE(calls, 1);
        QCOMPARE(d.Value(QStringLiteral("SELECT ITSBILDIRIM || GLNNO FROM SERI_MIAD_HAREKET WHERE ID = ?"), {satis}).toString(),
                 QStringLiteral("T8680000000001"));
        QVERIFY(s.ITSSeriBildir(5, QDate::currentDate().startOfDay(), QDate::currentDate().startOfDay()).isEmpty());
        QCOMPARE(calls, 1); // nothing left to send
        // The hook refers to the local counter, so it must be gone before this case returns and
        // before a later case sends anything.
        m_kancalar.Reset();
    }

    // The retail run sends every exit not yet notified: also last night's and older ones.
    void retailRunSendsEveryUnnotifiedExit()
    {
        const int stok = urun();
        const int giris = d.Hareket(d.Fis(1, at(2025, 2, 1)), stok, 1, 1, 3, at(2025, 2, 1));
        QList<int> bekleyen;
        int bildirilmis = 0;
        // An old exit, one from yesterday and one from now; a run limited to the current day would
        // send only the last.
        const QDateTime gunler[] = {at(2025, 2, 3), QDateTime::currentDateTime().addDays(-1),
                                    QDateTime::currentDateTime()};
        for (int i = 0; i < 3; ++i) {
            const int seri = d.Seri(stok, QStringLiteral("PRK%1").arg(i), 2, 2, at(2027, 1, 1));
            d.SeriHareket(seri, giris, 1, 1);
            const int cikis = d.Hareket(d.Fis(2, gunler[i]), stok, 2, 2, 1, gunler[i]);
            bekleyen << d.SeriHareket(seri, cikis, 2, 2);
        }
        {
            // one already notified: not sent again
            const int seri = d.Seri(stok, QStringLiteral("PRK9"), 2, 2, at(2027, 1, 1));
            // This serial also starts with PRK, so it passes the filter in the hook and would show
            // up as an extra id if it were sent again.
            d.SeriHareket(seri, giris, 1, 1);
            const int cikis = d.Hareket(d.Fis(2, gunler[2]), stok, 2, 2, 1, gunler[2]);
            bildirilmis = d.SeriHareket(seri, cikis, 2, 2);
            d.Value(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T' WHERE ID = ? RETURNING ID"),
                    {bildirilmis});
        }
        QList<int> gonderilen;
        m_kancalar << TSeriMiadHareketService::ITSSatisBildirici.Install([&](QList<TITSSeriBildirimItem> &items, QString &, QString &) {
            for (const TITSSeriBildirimItem &item : items)
                if (item.SeriNo.startsWith(QLatin1String("PRK"))) // earlier cases' exits may wait too
                    gonderilen << item.SeriMiadHareketId;
            return true;
        });
        TSeriMiadHareketService s(*d.manager);
        s.PerakendeCikislariBildir();
        m_kancalar.Reset();
        // The order in which the run hands over its rows does not matter here; bekleyen is already
        // in order of creation, that is by rising id.
        std::sort(gonderilen.begin(), gonderilen.end());
        QCOMPARE(gonderilen, bekleyen);
    }

    // Checks how a statement line derives quantity, amount and price, and which lines belong to a
    // day. Four movements share one moment and are expected in the order they were entered,
    // followed by the late one.
    void statementRows()
    {
        const int stok = urun();
        const QDateTime t = at(2025, 3, 3, 10);
        d.Hareket(d.Fis(7, t), stok, 7, 1, 10, t, false, 2, 5);   // swap
        d.Hareket(d.Fis(2, t), stok, 2, 2, 10, t, false, 2, 5);   // retail
        const int iade = d.Hareket(d.Fis(5, t), stok, 5, 2, 8, t, false, 1, 0);
        // The return line is given an amount but no unit price, so its price has to be worked out:
        // 90 / (8 + 1) = 10.
        d.Exec(QStringLiteral("UPDATE STOK_HAREKET SET TUTAR = 90 WHERE ID = ?"), {iade});
        const int recFis = d.Fis(3, t);
        d.w->insert(QStringLiteral("RECETE"), {{"STOK_FIS_ID", recFis}, {"RECETE_TURU", 6}, {"ISLEM_NO", "ABC"}});
        d.Hareket(recFis, stok, 3, 2, 1, t);
        // Late in the day, and the day after.
        d.Hareket(d.Fis(1, at(2025, 3, 3, 23, 59).addMSecs(59500)), stok, 1, 1, 1, at(2025, 3, 3, 23, 59).addMSecs(59500));
        // Exactly midnight of the next day: it must stay out of the statement for 3 March, while
        // the line half a second before midnight must be in it.
        d.Hareket(d.Fis(1, at(2025, 3, 4)), stok, 1, 1, 1, at(2025, 3, 4));

        TStokHareketService s(*d.manager);
        const auto e = s.GetEkstreListByStokId(stok, at(2025, 3, 3), at(2025, 3, 3));
        QCOMPARE(e.size(), size_t(5)); // the line at 23:59:59.5 belongs to the day
        // The swap counts the extra 2 with the 10: 12 pieces at 5 make 60. The retail line has the
        // same figures but is charged for the 10 only, hence 50.
        QCOMPARE(e[0]->Miktar, 12.0);
        QCOMPARE(e[0]->Tutar, 60.0);
        QCOMPARE(e[1]->Tutar, 50.0);
        QCOMPARE(e[2]->Fiyat, 10.0);
        QCOMPARE(e[3]->Aciklama, QStringLiteral("Nakit"));
        QVERIFY(e[3]->Izah.startsWith(QStringLiteral("İşl.No: ABC")));
        QCOMPARE(s.GetListByStokId(stok, at(2025, 3, 3), at(2025, 3, 3)).size(), 5);
        QCOMPARE(s.GetListByStokId(stok, at(2025, 3, 3), at(2025, 3, 3), sftTakas).size(), 1);
        QCOMPARE(s.GetLastHareketByStokId(stok, at(2025, 3, 3))->IslemTarihi(), at(2025, 3, 3, 23, 59).addMSecs(59500));
        QCOMPARE(s.GetStokSonSatisTarihi(stok), t);
        QCOMPARE(s.GetStokHareketList(stok).size(), 6);
        // No date is passed, so the latest purchase is the one of 4 March that the statement left
        // out.
        auto alim = s.GetStokAlimBilgisi(stok);
        QVERIFY(alim);
        QCOMPARE(alim->IslemTarihi, at(2025, 3, 4));
    }

    // Moves all movements and serials of one card to another. The serial ORTAK exists on both
    // cards and KENDI only on the source, which covers both ways a serial can be handled.
    void cardToCardMove()
    {
        const int kaynak = urun();
        const int hedef = urun();
        const QDateTime t = at(2025, 4, 1);
        // The source brings 2 and the target holds 5 + 1, which gives the 8 expected at the end.
        const int kh = d.Hareket(d.Fis(1, t), kaynak, 1, 1, 2, t);
        d.Hareket(d.Fis(1, t), hedef, 1, 1, 5, t);
        const int hh = d.Hareket(d.Fis(1, t), hedef, 1, 1, 1, t);
        const int ortak = d.Seri(kaynak, QStringLiteral("ORTAK"), 1, 1, at(2027, 1, 1));
        const int kendi = d.Seri(kaynak, QStringLiteral("KENDI"), 1, 1, at(2027, 1, 1));
        const int hedefin = d.Seri(hedef, QStringLiteral("ORTAK"), 1, 1, at(2027, 1, 1));
        d.SeriHareket(ortak, kh, 1, 1);
        d.SeriHareket(kendi, kh, 1, 1);
        d.SeriHareket(hedefin, hh, 1, 1);

        // The move writes its report into this folder, which is deleted with its contents when the
        // case ends.
        QTemporaryDir klasor;
        TStokService s(*d.manager);
        bool sorunlu = false;
        QVERIFY(s.StokHareketService().StokKartHareketleriniDegistir(s.GetStokById(kaynak), s.GetStokById(hedef), sorunlu,
                                                                     QString(), false, klasor.path()));
        QVERIFY(!sorunlu);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ?"), {kaynak}).toInt(), 0);
        // A serial the target lacks keeps its row and only changes product; the source's row of
        // the shared serial is deleted, so the target does not end up with it twice.
        QCOMPARE(d.Value(QStringLiteral("SELECT STOK_ID FROM SERI_MIAD WHERE ID = ?"), {kendi}).toInt(), hedef);
        QVERIFY(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD WHERE ID = ?"), {ortak}).toInt() == 0);
        QCOMPARE(QDir(klasor.path()).entryList({QStringLiteral("StokBirlestirme_*.txt")}).size(), 1);
        // The quantity on hand of the target is both cards' together.
        QCOMPARE(s.GetBakiye(hedef), 8.0);
        QCOMPARE(s.GetBakiye(kaynak), 0.0);
        QVERIFY(d.OzetDogru());
    }
};

// Builds a main() without a GUI, so no display is needed. The moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestSeri)
#include "tst_seri.moc"
