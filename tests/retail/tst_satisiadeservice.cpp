// Sale returns on a real database: a return of 100 books the return's
// account movement and the cash paid back; two workstations get one return
// per account and day (the second refused before anything is written, named;
// the unique index itself holds the day against a race); a pack sold
// over the counter comes back and one still in stock is refused; the return
// notice to the drug-tracking stand-in sends only what is due (not twice,
// cancels only notified packs, devices never); the list by account and dates.

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "data/SatisIade.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "retail/SatisIadeService.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/tracking/ItsStandin.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using invoicefx::InvoiceDb;
using kalmora::test::at;

class TestSatisIadeService : public QObject {
    Q_OBJECT
    InvoiceDb d;
    kalmora::test::TItsStandin m_its;
    THookRegistration m_istemci;
    int m_urun = 0;

    TCari *hesap(const QString &aUnvan)
    {
        auto c = std::make_unique<TCari>();
        c->SetHesapUnvani(aUnvan);
        c->SetKod(QStringLiteral("SI%1").arg(++d.n));
        return &d.manager->Save(std::move(c));
    }
    // A product with a pack sold over the counter (aSatildi) or still in stock.
    QString paket(int aStok, const QString &aSeriNo, bool aSatildi)
    {
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {aStok}).toString();
        const QDateTime once = QDateTime::currentDateTime().addDays(-3);
        const int alis = d.Fis(sftAlisFaturasi, once);
        const int giris = d.Hareket(alis, aStok, sftAlisFaturasi, shrtGiris, 1, once);
        const int seri = d.Seri(aStok, aSeriNo, aSatildi ? smdtCikmis : smdtStokta,
                                aSatildi ? sftPerakendeSatis : sftAlisFaturasi, QDateTime(QDate(2029, 1, 31), QTime()),
                                QStringLiteral("L1"), {{"BARKOD", barkod}});
        d.SeriHareket(seri, giris, sftAlisFaturasi, shrtGiris);
        if (aSatildi) {
            const int satis = d.Fis(sftPerakendeSatis, once.addDays(1));
            d.SeriHareket(seri, d.Hareket(satis, aStok, sftPerakendeSatis, shrtCikis, 1, once.addDays(1)), sftPerakendeSatis,
                          shrtCikis);
        }
        return barkod;
    }
    // A line of one unit of 100 on the return, with the pack when given.
    void satir(TSatisIadeService &s, int aStok, const QString &aSeriNo = {})
    {
        TStokHareketiDto h;
        h.FisTipi = sftSatisIade;
        h.HareketTipi = shrtGiris;
        h.StokId = aStok;
        h.StokTipi = stIlac;
        h.Miktar = 1;
        h.BrutFiyat = 100;
        h.KdvOrani = 0;
        const QString barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {aStok}).toString();
        if (aSeriNo.isEmpty())
            s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        else
            s.AddUpdateStokHareketi(h, barkod, aSeriNo, QStringLiteral("L1"), QDateTime(QDate(2029, 1, 31), QTime()), false,
                                    0, false);
    }
    int urun(bool aCihaz = false)
    {
        ++m_urun;
        return d.Urun(QStringLiteral("86955%1").arg(m_urun, 8, 10, QLatin1Char('0')), QStringLiteral("İADE ÜRÜNÜ %1").arg(m_urun),
                      d.grup, {{"UTS", aCihaz ? "T" : "F"}});
    }
    int iadeSayisi(int aCariId)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 4 AND CARI_ID = $1"), {aCariId}).toInt();
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_its.Hazir(), "openssl could not make the test certificate");
        d.OpenShared();
        d.BelgeNumarasi(QStringLiteral("TSatisIade.sftSatisIade"), QStringLiteral("SI"));
        TYetkiManager::GetInstance().AktifKullaniciYetkileriniYukle(QList<TKullaniciYetki *>{}, true, false);
        m_its.Baslat();
        m_istemci = TakipIstemcileri::ItsIslemleriServiceFactory.Install(
            [this]() -> std::unique_ptr<IItsIslemleriService> { return m_its.Istemci(); });
    }
    void cleanupTestCase()
    {
        m_istemci.Reset();
        m_its.Durdur();
        d.CloseShared();
    }

    // The return's account movement and the cash paid back, both of 100:
    // the account stays balanced.
    void saveBooksAccountAndCash()
    {
        TCari *c = hesap(QStringLiteral("İADE EDEN 1"));
        TSatisIadeService s(*d.manager);
        s.New();
        s.Entity()->SetCari(c);
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        satir(s, urun());
        try {
            s.Save();
        } catch (const std::exception &e) {
            QFAIL(e.what());
        }
        const int id = s.Entity()->Id();
        QVERIFY(s.Entity()->No().startsWith(QStringLiteral("SI")));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = $1"), {id}), 100.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(FIS_TIPI::text || ':' || TUTAR::int, ',' ORDER BY FIS_TIPI) "
                                        "FROM CKBHAREKET WHERE STOK_FIS_ID = $1"),
                         {id})
                     .toString(),
                 QStringLiteral("%1:100,%2:100")
                     .arg(std::min(int(TStokFis::CariHareketTipiOf(sftSatisIade)), int(ckbNakitOdeme)))
                     .arg(std::max(int(TStokFis::CariHareketTipiOf(sftSatisIade)), int(ckbNakitOdeme))));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(BORC) - sum(ALACAK) FROM CKBHAREKET WHERE CARI_ID = $1"), {c->Id()}), 0.0);
    }

    // Two workstations open a return for one account on one day: the second
    // save is refused, naming the first; another day is another return.
    void oneReturnPerAccountAndDay()
    {
        TCari *c = hesap(QStringLiteral("İKİ İSTASYON"));
        kalmora::orm::Connection ikinciBaglanti(kalmora::test::connect(d.shared.name, QStringLiteral("satisiade2")));
        kalmora::orm::ObjectManager ikinci(ikinciBaglanti);
        TSatisIadeService a(*d.manager);
        TSatisIadeService b(ikinci);
        const int stok = urun();
        const QDateTime simdi = QDateTime::currentDateTime();
        a.New();
        a.Entity()->SetCari(c);
        a.Entity()->SetTarih(simdi);
        satir(a, stok);
        b.New();
        b.Entity()->SetCari(ikinci.Find<TCari>(c->Id()));
        b.Entity()->SetTarih(simdi.addSecs(-60));
        satir(b, stok);
        a.Save();
        QString hata;
        int tutan = 0;
        {
            // Refused before anything is written: no number drawn, no message.
            kalmora::test::TRecordedInteraction kayit;
            try {
                b.Save();
            } catch (const ESatisIadeGunuDolu &e) {
                hata = e.Message();
                tutan = e.SatisIadeId;
            }
            QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList());
        }
        QCOMPARE(tutan, a.Entity()->Id());
        QVERIFY2(hata.contains(QStringLiteral("(%1) başka bir iş istasyonunda kaydedildi").arg(a.Entity()->No())),
                 qPrintable(hata));
        QCOMPARE(iadeSayisi(c->Id()), 1);
        TSatisIade *gunun = a.GetSatisIadeByCariAndTarih(c->Id(), simdi);
        QVERIFY(gunun);
        QCOMPARE(gunun->Id(), a.Entity()->Id());

        TSatisIadeService yarin(*d.manager);
        yarin.New();
        yarin.Entity()->SetCari(c);
        yarin.Entity()->SetTarih(simdi.addDays(1));
        satir(yarin, stok);
        yarin.Save();
        QCOMPARE(iadeSayisi(c->Id()), 2);
        QVERIFY(!a.GetSatisIadeByCariAndTarih(c->Id(), simdi.addDays(2)));
    }

    // The database itself keeps the day to one return, whatever a caller
    // looked up before: a second row of the account's day is refused.
    void uniqueIndexHoldsTheDay()
    {
        TCari *c = hesap(QStringLiteral("DİZİN"));
        const QDateTime gun(QDate(2025, 5, 5), QTime(10, 0));
        d.Fis(sftSatisIade, gun, c->Id());
        const auto ekle = [&](const QDateTime &aTarih) {
            QSqlQuery q(d.db);
            q.prepare(QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH, NO, CARI_ID) "
                                     "VALUES (?, 1, 4, ?, ?, ?)"));
            q.addBindValue(++d.nextId);
            q.addBindValue(aTarih);
            q.addBindValue(QStringLiteral("DZ%1").arg(d.nextId));
            q.addBindValue(c->Id());
            return q.exec() ? QString() : q.lastError().text();
        };
        QVERIFY(ekle(gun.addSecs(3600)).contains(QStringLiteral("uq_stok_fis_satis_iade_gun"), Qt::CaseInsensitive));
        QCOMPARE(ekle(gun.addDays(1)), QString());
        d.Exec(QStringLiteral("DELETE FROM STOK_FIS WHERE CARI_ID = ?"), {c->Id()}); // bare rows, no return of their own
    }

    // A pack sold over the counter comes back; one still in stock does not.
    void returnedPacks_data()
    {
        QTest::addColumn<bool>("satildi");
        QTest::newRow("sold over the counter") << true;
        QTest::newRow("still in stock") << false;
    }
    void returnedPacks()
    {
        QFETCH(bool, satildi);
        const int stok = urun();
        const QString seriNo = QStringLiteral("IA%1").arg(m_urun);
        paket(stok, seriNo, satildi);
        TSatisIadeService s(*d.manager);
        s.New();
        s.Entity()->SetCari(hesap(QStringLiteral("PAKET İADESİ %1").arg(satildi)));
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        bool reddedildi = false;
        try {
            satir(s, stok, seriNo);
            s.Save();
        } catch (const Exception &) {
            reddedildi = true;
        }
        QCOMPARE(reddedildi, !satildi);
        if (satildi)
            QCOMPARE(d.Sayi(QStringLiteral("SELECT SON_DURUMU FROM SERI_MIAD WHERE SERI_NO = $1"), {seriNo}), double(smdtStokta));
    }

    // The return notice: the packs not notified, once; a cancel takes the
    // notified ones; devices never; an unsaved return is told and sends nothing.
    void returnNotice()
    {
        kalmora::test::TRecordedInteraction kayit;
        TSatisIadeService s(*d.manager);
        s.New();
        s.Entity()->SetCari(hesap(QStringLiteral("İTS İADESİ")));
        s.Entity()->SetTarih(QDateTime::currentDateTime());
        QVERIFY(!s.SatisIadeITSBildir(false));
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("|Önce Satış İadeyi kaydediniz.")});

        const int ilac = urun();
        const int cihaz = urun(true);
        paket(ilac, QStringLiteral("RN1"), true);
        paket(cihaz, QStringLiteral("RD1"), true);
        satir(s, ilac, QStringLiteral("RN1"));
        satir(s, cihaz, QStringLiteral("RD1"));
        s.Save();
        std::unique_ptr<TITSIslemleriDto> ilk = s.SatisIadeITSBildir(false);
        QVERIFY(ilk);
        QCOMPARE(int(ilk->SeriItems.size()), 1);
        QCOMPARE(ilk->SeriItems.front()->SeriNo, QStringLiteral("RN1"));
        QCOMPARE(ilk->GlnNo, QStringLiteral("0000000000000"));
        QCOMPARE(m_its.Yollar(), QStringList{QStringLiteral("/satisiade")});
        QVERIFY(!s.SatisIadeITSBildir(false)); // nothing left to notify
        std::unique_ptr<TITSIslemleriDto> iptal = s.SatisIadeITSBildir(true);
        QVERIFY(iptal);
        QCOMPARE(int(iptal->SeriItems.size()), 1);
        QCOMPARE(iptal->SeriItems.front()->SeriNo, QStringLiteral("RN1"));
    }

    // The list: every return without filters; by account; by dates.
    void browseList()
    {
        TCari *c = hesap(QStringLiteral("LİSTE İADESİ"));
        TSatisIadeService s(*d.manager);
        s.New();
        s.Entity()->SetCari(c);
        s.Entity()->SetTarih(at(2025, 3, 10, 11, 0));
        satir(s, urun());
        s.Save();
        const int hepsi = d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE FIS_TIPI = 4")).toInt();
        QCOMPARE(int(s.GetBrowseList(0, {}, {}).size()), hepsi);
        const auto bir = s.GetBrowseList(c->Id(), {}, {});
        QCOMPARE(int(bir.size()), 1);
        QCOMPARE(bir.front().HesapUnvani, QStringLiteral("LİSTE İADESİ"));
        QCOMPARE(bir.front().Toplam, 100.0);
        QCOMPARE(int(s.GetBrowseList(c->Id(), at(2025, 3, 11), {}).size()), 0);
        QCOMPARE(int(s.GetBrowseList(c->Id(), at(2025, 3, 10), at(2025, 3, 10, 23, 59)).size()), 1);
    }
};

QTEST_GUILESS_MAIN(TestSatisIadeService)
#include "tst_satisiadeservice.moc"
