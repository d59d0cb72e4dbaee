// The invoice service on a real database: the posting of a save (profit,
// average due date, paid total, the account movements), due dates and
// their split, payments closing invoices and the delete that keeps the
// other invoices a payment closed, e-document numbers (also drawn by two
// connections at once) and the drug-tracking notice of an invoice.

#include "InvoiceFixture.h"
#include "tests/harness/BosTakipIstemcileri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "common/ToolsText.h"
#include "data/CKBHareket.h"
#include "data/CKBHareketService.h"
#include "data/EvrakKapamaHareket.h"
#include "data/Hasta.h"
#include "data/ProgramParametreleri.h"
#include "data/EczaneParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "stock/StokSorgu.h"
#include "invoice/VadeOdemeleri.h"
#include "stock/TakipIstemcileri.h"

#include <QThread>
#include <atomic>

using namespace invoicefx;

namespace {

// Drug tracking that notifies every pack it is sent and records the call.
// Device tracking that only records the refused notifications.
class ReddedenUts : public kalmora::test::TBosUtsIstemcisi {
public:
    // Keeps the refused ids in call order, so a test can see both that a repeated id went out once
    // and that a document turned down by the invoice service sent nothing.
    QStringList Reddedilen;
    TResult AlmakIstemiyorum(const QString &aId) override
    {
        Reddedilen << aId;
        auto r = std::make_unique<THareketBildirimResultDto>();
        // The result carries the id it was asked for, so the caller can tie each returned result
        // to its call.
        r->SNC = aId;
        return r;
    }
};

// Each overridden notification goes through kaydet under a short name of its own, so a test reads
// from Cagrilar which kind of notice the invoice service chose for a document type. The lists grow
// over calls and must be cleared between two checks.
class KayitliIts : public kalmora::test::TBosItsIstemcisi {
public:
    QStringList Cagrilar;
    QStringList Seriler;
    QString Gln;
    void Alis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Alis"), d); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("AlisIade"), d); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("Satis"), d); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("SatisIptal"), d); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirSatis"), d); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { kaydet(QStringLiteral("DevirIptal"), d); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { kaydet(QStringLiteral("Deak"), d); }

private:
    void kaydet(const QString &ad, TITSIslemleriDto &d)
    {
        Cagrilar << ad;
        // Unlike the two lists, this is overwritten, so it shows the GLN of the last call only.
        Gln = d.GlnNo;
        for (auto &i : d.SeriItems) {
            Seriler << i->SeriNo;
            // The mark is turned over, not set: a pack not yet notified becomes notified, and a
            // cancellation would take the mark away again. The last step of trackingNotice relies
            // on this, as the returned pack must then count as notified.
            i->ItsBildirim = !i->ItsBildirim;
            i->Cevaplandi = true;
        }
    }
};

// Parameters with e-invoicing in use (else every invoice is "not an e-document").
std::shared_ptr<const TProgramParametreleri> eBelgeKullanilir()
{
    // A new object on every call, so the two threads of numbersOfTwoConnections each get
    // parameters of their own.
    auto p = std::make_shared<TProgramParametreleri>();
    p->EFaturaKullanimTipi = efktDigitalPlanet;
    return p;
}

// The row belongs to the caller until it is moved into an invoice's VadeHareketleri or, as in
// ortalamaVade, kept in a local vector.
std::unique_ptr<TFaturaVade> vade(const QDateTime &t, double tutar)
{
    return std::make_unique<TFaturaVade>(t, tutar);
}

} // namespace

// All tests share the one database opened in initTestCase, and nothing is cleared between them.
// Each test therefore works on accounts of its own, takes numbers from the counter d.n or uses a
// prefix of its own, and restricts its queries to the ids it made. A new test has to do the same,
// or counts in other tests change.
class TestFaturaService : public QObject {
    Q_OBJECT
    InvoiceDb d;

    int hareketSayisi(int fisId)
    {
        return d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {fisId}).toInt();
    }
    // A stored cheque payment to the card.
    TCKBHareket *cek(TCariBase *cari, double tutar)
    {
        TCKBHareketService s(*d.manager);
        TCKBHareketiDto dto;
        dto.Cari = cari;
        dto.FisTipi = ckbCekleOdeme;
        // The payment is a debit on the card (Borc), the opposite side of the credit (ALACAK) that
        // a purchase invoice posts.
        dto.HareketTipi = ckbhBorc;
        dto.IslemTarihi = at(2026, 3, 5);
        dto.VadeTarihi = at(2026, 4, 5);
        dto.Borc = tutar;
        QList<int> ids;
        s.AddUpdateCKBHareket(dto, &ids);
        // The service hands back ids, so the entity is fetched from the fixture's manager, the one
        // the invoice services under test also work on. With no id returned, value(0) gives 0
        // instead of reading past the list.
        return d.manager->Find<TCKBHareket>(ids.value(0));
    }

private Q_SLOTS:
    void initTestCase() { d.OpenShared(); }
    void cleanupTestCase() { d.CloseShared(); }

    // --- average due date ------------------------------------------------------

    void ortalamaVade_data()
    {
        QTest::addColumn<QList<QDateTime>>("tarihler");
        QTest::addColumn<QList<double>>("tutarlar");
        QTest::addColumn<QDateTime>("beklenen");
        QTest::addColumn<double>("toplam");
        QTest::newRow("one row") << QList<QDateTime>{at(2026, 5, 17)} << QList<double>{5000} << at(2026, 5, 17) << 5000.0;
        QTest::newRow("first and last of January") << QList<QDateTime>{at(2026, 1, 1), at(2026, 1, 31)}
                                                   << QList<double>{100, 100} << at(2026, 1, 16) << 200.0;
        // Days of the month weighted by amount: (10 x 10000 + 30 x 20000) / 30000 = 23.33, which
        // is 23 March and a third of a day, so 08:00. The fraction must survive as a time and not
        // be rounded to a day.
        QTest::newRow("a third of a day remains")
            << QList<QDateTime>{at(2026, 3, 10), at(2026, 3, 30)} << QList<double>{10000, 20000} << at(2026, 3, 23, 8)
            << 30000.0;
        // 5 February counts as day 36 after a January base.
        QTest::newRow("past the base month") << QList<QDateTime>{at(2026, 2, 5), at(2026, 1, 20)}
                                             << QList<double>{100, 100} << at(2026, 1, 28) << 200.0;
        // 100 and -100 add up to zero, which leaves nothing to divide by; the expected result is a
        // null date and a total of 0, the same as for an empty list.
        QTest::newRow("amounts not above zero") << QList<QDateTime>{at(2026, 1, 1), at(2026, 1, 31)}
                                                << QList<double>{100, -100} << QDateTime() << 0.0;
        QTest::newRow("empty") << QList<QDateTime>{} << QList<double>{} << QDateTime() << 0.0;
    }
    void ortalamaVade()
    {
        QFETCH(QList<QDateTime>, tarihler);
        QFETCH(QList<double>, tutarlar);
        QFETCH(QDateTime, beklenen);
        QFETCH(double, toplam);
        std::vector<std::unique_ptr<TFaturaVade>> satirlar;
        QList<TFaturaVade *> liste;
        for (int i = 0; i < tarihler.size(); ++i) {
            // The function under test takes plain pointers, so this vector owns the rows and has
            // to outlive the call. The pointers stay good when the vector grows, because only the
            // unique_ptr objects move.
            satirlar.push_back(vade(tarihler.at(i), tutarlar.at(i)));
            liste << satirlar.back().get();
        }
        QDateTime sonuc;
        // Starts at a value no case expects, so the rows with a total of 0 prove that the function
        // writes the total even when it finds no date.
        double t = -1;
        TFaturaService::OrtalamaVadeHesapla(liste, sonuc, t, true);
        QCOMPARE(t, toplam);
        // An invalid expected date stands for "no average"; the result is then tested with
        // IsNullDate, since a null date of the program need not be an invalid QDateTime.
        if (beklenen.isValid())
            QCOMPARE(sonuc, beklenen);
        else
            QVERIFY(Tools::IsNullDate(sonuc));
    }

    // Every split of an amount adds up to it: the last part takes the rest.
    void esitParcalar_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<int>("adet");
        QTest::addColumn<QList<double>>("parcalar");
        QTest::newRow("300 in 3") << 300.0 << 3 << QList<double>{100, 100, 100};
        QTest::newRow("100 in 3") << 100.0 << 3 << QList<double>{33.33, 33.33, 33.34};
        // The rounded share of 0.0167 is 0.02, so two parts take 0.04 and the last gets 0.01. The
        // rest can be smaller than the other parts as well as larger, as with 33.34 above.
        QTest::newRow("0.05 in 3") << 0.05 << 3 << QList<double>{0.02, 0.02, 0.01};
        // A single part is still rounded to the cent, with the half going up: 12.345 gives 12.35.
        QTest::newRow("one part") << 12.345 << 1 << QList<double>{12.35};
        // Zero parts give an empty list, so the amount is not handed out at all.
        QTest::newRow("no part") << 10.0 << 0 << QList<double>{};
    }
    void esitParcalar()
    {
        QFETCH(double, toplam);
        QFETCH(int, adet);
        QFETCH(QList<double>, parcalar);
        QCOMPARE(Tools::EsitParcalar(toplam, adet), parcalar);
    }

    // --- posting ------------------------------------------------------------------

    // A purchase posts profit, average due date and a credit note due then,
    // with its lines in stock, in one save.
    void purchasePosting()
    {
        TCari *depo = d.Depo(QStringLiteral("POSTA DEPO"));
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, false);
        TFatura *f = s.Entity();
        QCOMPARE(f->EBelgeUUID().size(), 36);
        f->SetCari(depo);
        f->SetNo(QStringLiteral("P1"));
        f->SetTarih(at(2026, 3, 1, 10));
        const int a = d.UrunEkle(), b = d.UrunEkle();
        TStokHareketiDto h1 = InvoiceDb::Satir(sftAlisFaturasi, a, 4, 100); // 75 each
        TStokHareketiDto h2 = InvoiceDb::Satir(sftAlisFaturasi, b, 2, 50, 20, 20); // 40 each
        h2.MalFazlasi = 1; // three packs for 80: 26.67 each
        s.AddUpdateStokHareketi(h1, {}, {}, {}, {}, false, 0, false);
        s.AddUpdateStokHareketi(h2, {}, {}, {}, {}, false, 0, false);
        // The two due rows are weights here: their 30000 has no relation to the invoice total of
        // 380, and the average of 23 March 08:00 comes from the ratio 1 to 2 alone.
        f->VadeHareketleri().Add(vade(at(2026, 3, 10), 10000));
        f->VadeHareketleri().Add(vade(at(2026, 3, 30), 20000));
        s.Save();

        // Profit is sale price less unit cost, times all packs including the free one, with the
        // tax taken out by the divisors 1.1 and 1.2: 100 / 1.1 + 69.99 / 1.2 = 90.91 + 58.33,
        // about 149.23. The unit cost 26.67 is 80 / 3 rounded to the cent, so an unrounded cost
        // would miss the tolerance.
        const double kar = (100 - 75) * 4 / 1.1 + (50 - 26.67) * 3 / 1.2;
        QVERIFY(qAbs(d.Sayi(QStringLiteral("SELECT TOPLAM_KAR FROM FATURA WHERE STOK_FIS_ID = ?"), {f->Id()}) - kar) < 1e-9);
        QCOMPARE(d.Value(QStringLiteral("SELECT ORTALAMA_VADE FROM FATURA WHERE STOK_FIS_ID = ?"), {f->Id()}).toDateTime(),
                 at(2026, 3, 23, 8));
        // 4 x 75 + 2 x 40 = 380; the free pack adds nothing to the total.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM FROM STOK_FIS WHERE ID = ?"), {f->Id()}), 380.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT FIS_TIPI || '|' || ALACAK || '|' || BORC || '|' || VADE_TARIHI || '|' || CARI_ID "
                                        "FROM CKBHAREKET WHERE STOK_FIS_ID = ?"),
                         {f->Id()})
                     .toString(),
                 QStringLiteral("2|380|0|2026-03-23 08:00:00|%1").arg(depo->Id()));
        // Stock takes in the free pack too: 4 + 2 + 1 = 7.
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(GIREN) FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {f->Id()}), 7.0);

        // A later change of the due dates is posted by the next save.
        s.DeleteFaturaVadeleri();
        // The invoice is already stored, so this save has to update its existing movement: with
        // the due rows gone, the date derived from them must go as well.
        s.Save();
        // Either a NULL column or the program's null date counts as "no due date".
        QVERIFY(d.Value(QStringLiteral("SELECT VADE_TARIHI FROM CKBHAREKET WHERE STOK_FIS_ID = ?"), {f->Id()}).isNull()
                || Tools::IsNullDate(d.Value(QStringLiteral("SELECT VADE_TARIHI FROM CKBHAREKET WHERE STOK_FIS_ID = ?"),
                                             {f->Id()})
                                         .toDateTime()));
    }

    void saveRefusals()
    {
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, false);
        // The invoice has no account yet. This call proves that the save throws; the repeated call
        // below is there to read the message.
        QVERIFY_THROWS_EXCEPTION(Exception, s.Save());
        try {
            s.Save();
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
        }
        // No number was set, so a header left behind by the refused save would show up with a NULL
        // number. The count covers the whole table and so depends on the earlier tests storing no
        // header without one.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE NO IS NULL")).toInt(), 0);
    }

    // Returns and sales post no profit, no average due date, no paid total;
    // a dispatch note and a zero total keep no movement.
    void postingKinds_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("irsaliye");
        QTest::addColumn<double>("brut");
        QTest::addColumn<QString>("hareketler");
        // Expected movements are written as type|amount; 75 is the gross 100 less the 25 percent
        // that the fixture's line takes off by default.
        QTest::newRow("purchase return") << int(sftAlisIadeFaturasi) << false << 100.0 << "1|75";
        QTest::newRow("retail sale") << int(sftPerakendeSatis) << false << 100.0 << "1|75";
        QTest::newRow("dispatch note") << int(sftAlisFaturasi) << true << 100.0 << "";
        QTest::newRow("zero total") << int(sftAlisFaturasi) << false << 0.0 << ""; // no line
    }
    void postingKinds()
    {
        QFETCH(int, tip);
        QFETCH(bool, irsaliye);
        QFETCH(double, brut);
        QFETCH(QString, hareketler);
        TCari *depo = d.Depo(QStringLiteral("TÜR DEPO"));
        TFaturaService s(*d.manager);
        s.New(TStokFisTipi(tip), false);
        TFatura *f = s.Entity();
        f->SetCari(depo);
        f->SetNo(QStringLiteral("T%1").arg(++d.n));
        f->SetTarih(at(2026, 3, 1, 10));
        f->SetIsIrsaliye(irsaliye);
        // Every kind gets a due row, so the null average date checked at the end comes from the
        // document type and not from a lack of due dates.
        f->VadeHareketleri().Add(vade(at(2026, 3, 10), 10));
        if (brut > 0) {
            TStokHareketiDto h = InvoiceDb::Satir(TStokFisTipi(tip), d.UrunEkle(), 1, brut);
            s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        }
        // The dispatch note also carries a cash payment of 10. Its expected list is empty, so
        // neither the main movement nor the cash one may be stored.
        if (irsaliye)
            f->SetNakitOdemeHareketi(depo, f->Tarih(), 10);
        s.Save();
        // string_agg over no rows yields NULL; coalesce turns that into the empty text the last
        // two cases expect.
        QCOMPARE(d.Value(QStringLiteral("SELECT coalesce(string_agg(FIS_TIPI || '|' || TUTAR, ','), '') FROM CKBHAREKET "
                                        "WHERE STOK_FIS_ID = ?"),
                         {f->Id()})
                     .toString(),
                 hareketler);
        // Purchases are left out because they do post these values, as purchasePosting checks.
        if (tip != sftAlisFaturasi) {
            QCOMPARE(f->ToplamKar(), 0.0);
            QCOMPARE(f->ToplamOdeme(), 0.0);
            QVERIFY(Tools::IsNullDate(f->OrtalamaVade()));
        }
    }

    // A retail sale to a family member posts on the family head; a cash
    // collection at the same second puts the main movement a second before.
    void retailSaleFamilyHeadAndOrder()
    {
        THasta &reis = d.manager->Save(std::make_unique<THasta>());
        auto uye = std::make_unique<THasta>();
        // The head is saved first, so that the member can refer to a stored row when it is saved
        // itself.
        uye->SetAileReisi(&reis);
        THasta &hasta = d.manager->Save(std::move(uye));
        TFaturaService s(*d.manager);
        s.New(sftPerakendeSatis, false);
        TFatura *f = s.Entity();
        f->SetCari(&hasta);
        f->SetNo(QStringLiteral("R%1").arg(++d.n));
        f->SetTarih(at(2026, 3, 1, 10));
        // Any discount on the header is enough to mark the movement; it comes back below as the
        // description "(iskontolu)".
        f->SetIskontoTutar1(1);
        TStokHareketiDto h = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(), 1, 100, 0);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // The invoice holds one cash collection: a second call updates it, so the total is 30 and
        // not 50.
        s.AddUpdateNakitTahsilat(20, true);
        s.AddUpdateNakitTahsilat(30, true); // replaces the first
        s.Save();
        QCOMPARE(f->TahsilatToplam(), 30.0);
        // Ordering by time is part of the check. Both movements would carry 10:00:00, and the sale
        // has to come before the money received for it, hence 09:59:59 for the main movement.
        QSqlQuery q = kalmora::test::run(d.db, QStringLiteral("SELECT FIS_TIPI, CARI_ID, ISLEM_TARIHI, KAPALI, ACIKLAMA "
                                                                 "FROM CKBHAREKET WHERE STOK_FIS_ID = ? ORDER BY ISLEM_TARIHI"),
                                           {f->Id()});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), int(ckbBorcDekontu));
        // The invoice is made out to the member, yet the debt stands on the head's account.
        QCOMPARE(q.value(1).toInt(), reis.Id());
        QCOMPARE(q.value(2).toDateTime(), at(2026, 3, 1, 9, 59).addSecs(59));
        QCOMPARE(q.value(3).toString(), QStringLiteral("T"));
        QCOMPARE(q.value(4).toString(), QStringLiteral("(iskontolu)"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), int(ckbNakitTahsilat));
        QCOMPARE(q.value(2).toDateTime(), at(2026, 3, 1, 10));
        // Exactly two rows: the replaced collection of 20 must not remain as a third.
        QVERIFY(!q.next());

        // Cash direction follows the document type: a retail sale takes no cash payment, and the
        // purchase opened next takes no cash collection.
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateNakitOdeme(5));
        s.New(sftAlisFaturasi, false);
        QVERIFY_THROWS_EXCEPTION(Exception, s.AddUpdateNakitTahsilat(5, true));
    }

    void returnReferencesAndLines()
    {
        TCari *depo = d.Depo(QStringLiteral("İADE REF DEPO"));
        TFaturaService s(*d.manager);
        TFatura *alis = d.Alis(s, depo, 3);
        const int stokId =
            d.Value(QStringLiteral("SELECT STOK_ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"), {alis->Id()}).toInt();
        s.New(sftAlisIadeFaturasi, false);
        s.Entity()->SetCari(depo);
        s.Entity()->SetNo(QStringLiteral("IR%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 2));
        // Index and id are left empty, so this adds a reference; the copy read back below carries
        // its identity, and sending it again changes the same row. The stored list is therefore
        // "A-2" alone and not "A-1,A-2".
        s.AddUpdateFaturaOwnerIade(TFaturaOwnerIadeDto{{}, 0, at(2026, 3, 1), QStringLiteral("A-1"), false});
        TFaturaOwnerIadeDto ref = s.GetOwnerFaturaBilgileri().at(0);
        ref.FisNumarasi = QStringLiteral("A-2");
        s.AddUpdateFaturaOwnerIade(ref);
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, stokId, 1, 100);
        // The transient id names the line inside the service, also before it is stored; it is kept
        // here for the delete further down.
        const QString satir = s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false)->TransientId();
        s.Save();
        const int id = s.Entity()->Id();
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(FIS_NUMARASI, ',') FROM FATURA_OWNER_IADE WHERE FATURA_FIS_ID = ?"),
                         {id})
                     .toString(),
                 QStringLiteral("A-2"));
        const auto satirlar = s.GetStokHareketleriWithBakiye();
        QCOMPARE(satirlar.size(), size_t(1));
        // 3 packs bought less 1 returned. The stored return is already counted in the balance, so
        // this has to be read after the save.
        QCOMPARE(satirlar.front()->StokBakiye, 2.0);
        s.DeleteOwnerFaturaBilgileri();
        // Takes the line out of the invoice held in memory; the references removed just before are
        // checked in the database only after the next save.
        s.DeleteStokHareket(satir);
        QCOMPARE(s.Entity()->StokHareketleri().Count(), 0);
        s.Save();
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM FATURA_OWNER_IADE WHERE FATURA_FIS_ID = ?"), {id}).toInt(), 0);
    }

    // --- due dates -------------------------------------------------------------------

    void dueDateRows()
    {
        TFaturaService s(*d.manager);
        TFatura *f = d.Alis(s, d.Depo(QStringLiteral("VADE DEPO")), 4); // 300.00
        QCOMPARE(f->Toplam(), 300.0);
        // A first due date of 1 February is refused for this invoice, while 1 April is accepted.
        QVERIFY_THROWS_EXCEPTION(Exception, s.OtomatikVadelendir(at(2026, 2, 1), 3));
        s.OtomatikVadelendir(at(2026, 4, 1), 3);
        std::vector<TFaturaVadeDto> rows = s.GetVadeHareketleri();
        QCOMPARE(rows.size(), size_t(3));
        // One row per month from the first date: 1 April, 1 May and 1 June, each with 100.00.
        QCOMPARE(rows[2].Tarih, at(2026, 6, 1));
        // The dto is a copy, so the change reaches the invoice only through AddUpdateFaturaVade.
        // 100.004 becomes 100.00 there, which keeps the stored sum at exactly 300.
        rows[1].Tutar = 100.004; // rounded to the cent
        s.AddUpdateFaturaVade(rows[1]);
        s.Save();
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(TUTAR) FROM FATURA_VADE WHERE FATURA_FIS_ID = ?"), {f->Id()}), 300.0);

        // 100.00 over three months: the last row takes the remainder.
        f->SetToplam(100);
        // Replaces the three earlier rows instead of adding to them: after one delete, two rows
        // are left, not five.
        s.OtomatikVadelendir(at(2026, 4, 1), 3);
        rows = s.GetVadeHareketleri();
        QCOMPARE(rows.back().Tutar, 33.34);
        s.DeleteFaturaVade(rows.front().TransientId);
        QCOMPARE(s.GetVadeHareketleri().size(), size_t(2));
    }

    // --- payment plan and due-date payments --------------------------------------------------

    void paymentPlan_data()
    {
        QTest::addColumn<double>("toplam");
        QTest::addColumn<int>("adet");
        QTest::addColumn<bool>("oncekiTarih");
        QTest::addColumn<QList<QDateTime>>("tarihler");
        QTest::addColumn<QList<double>>("tutarlar");
        // Due rows 1/3 on 10 March and 2/3 on 30 March: average 23 March.
        QTest::newRow("one") << 300.0 << 1 << false << QList<QDateTime>{at(2026, 3, 23)} << QList<double>{300};
        // Payments lie 30 days apart and are centred on the average: 15 days before and after 23
        // March give 8 March and 7 April.
        QTest::newRow("two, earlier allowed") << 300.0 << 2 << true << QList<QDateTime>{at(2026, 3, 8), at(2026, 4, 7)}
                                              << QList<double>{150, 150};
        // With earlier dates not allowed, the part of 8 March is not lost but moves on to the next
        // date, so 7 April takes 150 + 150.
        QTest::newRow("two, carried") << 300.0 << 2 << false << QList<QDateTime>{at(2026, 4, 7)} << QList<double>{300};
        // Three parts fall on 21 February, 23 March and 22 April. The first is too early and its
        // 100 goes to 23 March, making 200 and 100; the average date itself is still allowed.
        QTest::newRow("three, carried") << 300.0 << 3 << false << QList<QDateTime>{at(2026, 3, 23), at(2026, 4, 22)}
                                        << QList<double>{200, 100};
        QTest::newRow("100 in three") << 100.0 << 3 << true
                                      << QList<QDateTime>{at(2026, 2, 21), at(2026, 3, 23), at(2026, 4, 22)}
                                      << QList<double>{33.33, 33.33, 33.34};
    }
    void paymentPlan()
    {
        QFETCH(double, toplam);
        QFETCH(int, adet);
        QFETCH(bool, oncekiTarih);
        QFETCH(QList<QDateTime>, tarihler);
        QFETCH(QList<double>, tutarlar);
        TCari *depo = d.Depo(QStringLiteral("PLAN DEPO"));
        TFaturaService s(*d.manager);
        TFatura *f = d.Alis(s, depo);
        // The second row takes total less total / 3 and not a rounded two thirds, so the rows add
        // up to the planned amount. That amount comes from these due rows, not from the invoice
        // lines.
        f->VadeHareketleri().Add(vade(at(2026, 3, 10), toplam / 3));
        f->VadeHareketleri().Add(vade(at(2026, 3, 30), toplam - toplam / 3));
        s.Save();
        TOrtalamaVadeOdemePlani plan(s);
        // -5 matches no invoice; an unknown id among the selected ones must not disturb the load
        // or add a due row.
        plan.Yukle({f->Id(), -5});
        QCOMPARE(plan.Cari(), depo);
        QCOMPARE(plan.Vadeler().size(), size_t(2));
        const std::vector<TOdemePlaniSatiri> satirlar = plan.Plan(adet, oncekiTarih);
        QList<QDateTime> t;
        QList<double> tutar;
        for (const TOdemePlaniSatiri &r : satirlar) {
            t << r.Tarih;
            tutar << r.Tutar;
        }
        QCOMPARE(t, tarihler);
        QCOMPARE(tutar, tutarlar);
    }

    // 300.00 in three payments closes the selected invoices with exactly 300.00.
    void paymentPlanTransfer()
    {
        TCari *depo = d.Depo(QStringLiteral("AKTARIM DEPO"));
        TFaturaService s(*d.manager);
        const int f1 = d.Alis(s, depo, 2)->Id(); // 150
        const int f2 = d.Alis(s, depo, 2)->Id(); // 150
        TOrtalamaVadeOdemePlani plan(s);
        plan.Yukle({f1, f2});
        QDateTime ortalama;
        double toplam = 0;
        // Neither invoice has due rows here, yet the plan counts both in full, 150 + 150.
        plan.Ortalama(ortalama, toplam);
        QCOMPARE(toplam, 300.0);
        const QList<int> odemeler = plan.OdemeleriAktar(plan.Plan(3, true));
        QCOMPARE(odemeler.size(), 3);
        QCOMPARE(d.Sayi(QStringLiteral("SELECT sum(BORC) FROM CKBHAREKET WHERE ID = ANY(?::int[])"),
                        {StokSorgu::IdDizisi(odemeler)}),
                 300.0);
        // A payment is not shared out among the invoices it closes: each one shows the whole 300
        // as paid although its own total is 150. chequePaysThreeInvoices expects the same.
        for (int id : {f1, f2})
            QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = ?"), {id}), 300.0);
        // One refusal for each argument: first a date in 2020 with a normal amount, then an amount
        // of 0.
        QVERIFY_THROWS_EXCEPTION(Exception, plan.VadeEkle(at(2020, 1, 1), 10));
        QVERIFY_THROWS_EXCEPTION(Exception, plan.VadeEkle(at(2027, 1, 1), 0));
    }

    void dueDatesToPayments()
    {
        TCari *depo = d.Depo(QStringLiteral("VADE ÖDEME DEPO"));
        TFaturaService s(*d.manager);
        TFatura *f = d.Alis(s, depo, 4); // 300
        s.OtomatikVadelendir(at(2026, 4, 1), 3);
        s.Save();
        std::vector<TFaturaVadeDto> secili = s.GetVadeHareketleri();
        // Leaves the third due date unpaid, which gives the second transfer below one row to pay
        // and two to skip.
        secili.pop_back();
        QStringList atlanan;
        // The return value lists the payments made and atlanan the due dates passed over, so the
        // two together account for every selected row.
        QCOMPARE(VadeleriOdemeyeAktar(s, secili, atlanan).size(), 2);
        QVERIFY(atlanan.isEmpty());
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = ?"), {f->Id()}), 200.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(ACIKLAMA || '|' || KAPALI, ',') FROM CKBHAREKET "
                                        "WHERE FIS_TIPI = 6 AND CARI_ID = ?"),
                         {depo->Id()})
                     .toString(),
                 QStringLiteral("%1 Nolu Faturanın Vade Ödemesi|F,%1 Nolu Faturanın Vade Ödemesi|F").arg(f->No()));
        // A due date paid before is not paid twice.
        secili = s.GetVadeHareketleri();
        // All three rows are selected again. The two paid ones are reported in atlanan instead of
        // failing the call, and only the third is paid, taking the total from 200 to 300.
        QCOMPARE(VadeleriOdemeyeAktar(s, secili, atlanan).size(), 1);
        QCOMPARE(atlanan.size(), 2);
        QVERIFY(atlanan.first().endsWith(QStringLiteral(" Tarihli Vade Ödemesi Daha Önceden Yapılmış.")));
        QCOMPARE(d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = ?"), {f->Id()}), 300.0);
        // An empty selection is an error, unlike a selection whose rows are skipped.
        QVERIFY_THROWS_EXCEPTION(Exception, VadeleriOdemeyeAktar(s, {}, atlanan));
    }

    // --- closing and delete ------------------------------------------------------------

    // One cheque pays three invoices; deleting one invoice leaves the other
    // two paid by it, and the cheque stays.
    void chequePaysThreeInvoices()
    {
        TCari *depo = d.Depo(QStringLiteral("ÇEK DEPO"));
        TFaturaService s(*d.manager);
        const int f1 = d.Alis(s, depo)->Id();
        const int f2 = d.Alis(s, depo)->Id();
        const int f3 = d.Alis(s, depo)->Id();
        TCKBHareket *odeme = cek(depo, 225);
        // Three separate calls with the same cheque: closing one invoice must not take the cheque
        // away from those closed before. 225 is three invoices of 75.
        for (int id : {f1, f2, f3})
            s.EvrakKapama(id, QList<int>{odeme->Id()});
        // Reads the stored value on each call, so it also shows changes made by another service,
        // such as the cheque's deletion below.
        auto odenen = [&](int id) {
            return d.Sayi(QStringLiteral("SELECT TOPLAM_ODEME FROM FATURA WHERE STOK_FIS_ID = ?"), {id});
        };
        QCOMPARE(odenen(f1), 225.0);
        QCOMPARE(odenen(f3), 225.0);

        // The delete works on the loaded entity, so the service has to be moved from the last
        // closed invoice to this one first.
        s.Load(f2);
        s.Delete(s.Entity());
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = ?"), {f2}).toInt(), 0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM EVRAK_KAPAMA_HAREKET WHERE CKB_HAREKET_ID = ?"),
                         {odeme->Id()})
                     .toInt(),
                 2);
        QCOMPARE(odenen(f1), 225.0);
        QCOMPARE(odenen(f3), 225.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM CKBHAREKET WHERE ID = ?"), {odeme->Id()}).toInt(), 1);

        // Deleting the cheque reopens both.
        TCKBHareketService h(*d.manager);
        // Done through the movement service, not the invoice service: the closing rows and the
        // paid totals of both invoices must follow without either invoice being opened.
        h.DeleteCKBHareketiById(odeme->Id());
        QCOMPARE(odenen(f1), 0.0);
        QCOMPARE(odenen(f3), 0.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM EVRAK_KAPAMA_HAREKET WHERE FATURA_FIS_ID IN (?, ?)"), {f1, f3})
                     .toInt(),
                 0);
        // The invoices the manager holds show it and save again.
        s.Load(f1);
        QCOMPARE(s.Entity()->EvrakKapamaHareketleri().Count(), 0);
        // A save from a stale closing list would bring the deleted rows or the old total of 225
        // back.
        s.Save();
        QCOMPARE(odenen(f1), 0.0);
    }

    void closingKeepsOrReplaces()
    {
        TCari *depo = d.Depo(QStringLiteral("KAPAMA DEPO"));
        TFaturaService s(*d.manager);
        const int f = d.Alis(s, depo)->Id();
        TCKBHareket *a = cek(depo, 10);
        TCKBHareket *b = cek(depo, 20);
        s.EvrakKapama(f, QList<TCKBHareket *>{a});
        // Adds to the payments already closing the invoice, 10 + 20 = 30, where EvrakKapama puts
        // its list in place of them.
        s.EvrakKapamaVadeGirisi(f, {b});
        QCOMPARE(s.Entity()->ToplamOdeme(), 30.0);
        // The new list names only b, so a drops out and 20 remains.
        s.EvrakKapama(f, QList<int>{b->Id()});
        QCOMPARE(s.Entity()->ToplamOdeme(), 20.0);
        // An empty list is a valid request and reopens the invoice: no closing rows and a paid
        // total of 0.
        s.EvrakKapama(f, QList<int>{});
        QCOMPARE(s.Entity()->ToplamOdeme(), 0.0);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM EVRAK_KAPAMA_HAREKET WHERE FATURA_FIS_ID = ?"), {f}).toInt(), 0);
    }

    // --- queries --------------------------------------------------------------------------------

    void browseList()
    {
        TCari *depo = d.Depo(QStringLiteral("LİSTE DEPO"));
        TCari *baska = d.Depo(QStringLiteral("BAŞKA DEPO"));
        TFaturaService s(*d.manager);
        // B is stored before A so that the order of ids differs from the order of numbers; the
        // sorted result a, b then cannot come from the ids.
        const int b = d.Alis(s, depo, 1, QStringLiteral("L-B"))->Id();
        const int a = d.Alis(s, depo, 1, QStringLiteral("L-A"))->Id();
        const int odenen = d.Alis(s, depo, 1, QStringLiteral("L-C"))->Id();
        // The same number on another account. It must stay out of every list filtered by account,
        // and FindFaturaByNo must not mix the two up.
        d.Alis(s, baska, 1, QStringLiteral("L-A"));
        TCKBHareket *odeme = cek(depo, 75);
        s.EvrakKapama(odenen, QList<int>{odeme->Id()});
        auto idler = [&](const TFaturaListeFiltresi &f) {
            QList<int> r;
            for (const TFaturaListeSatiri &satir : s.GetBrowseList(f))
                r << satir.Id;
            return r;
        };
        TFaturaListeFiltresi f;
        f.CariId = depo->Id();
        f.OdemeDurumu = odOdenmemis;
        QCOMPARE(idler(f), (QList<int>{a, b})); // same date: by number
        f.OdemeDurumu = odOdenmis;
        QCOMPARE(idler(f), QList<int>{odenen});
        // A closing movement names its invoices whatever the dates say.
        f.OdemeDurumu = odHepsi;
        f.BaslangicTarihi = at(2030, 1, 1);
        // No invoice lies after 2030, so the date filter alone empties the list; the next check
        // keeps that date and still finds the closed invoice.
        QCOMPARE(idler(f), QList<int>{});
        f.EvrakKapamaCKBHareketId = odeme->Id();
        QCOMPARE(idler(f), QList<int>{odenen});
        // A scanned pack without a serial row sets no filter; a part of the number does.
        TFaturaListeFiltresi g;
        g.CariId = depo->Id();
        g.Seri = QStringLiteral("0108699999999999219NOSUCHSERIAL");
        // All three invoices of the account come back, although the serial in the filter is
        // unknown.
        QCOMPARE(idler(g).size(), 3);
        g.FisNo = QStringLiteral("-A");
        QCOMPARE(idler(g), QList<int>{a});
        const TFaturaListeSatiri satir = s.GetBrowseList(g).front();
        QCOMPARE(satir.HesapUnvani, QStringLiteral("LİSTE DEPO"));
        QCOMPARE(satir.HiddenCariGrubuId, int(cgCari));
        QCOMPARE(satir.FatToplam, 75.0);

        QCOMPARE(s.FindFaturaByNo(depo, QStringLiteral("L-A"))->Id(), a);
        // The number exists twice, but not on this account, so the search returns null instead of
        // an invoice of someone else.
        QVERIFY(s.FindFaturaByNo(d.Depo(QStringLiteral("ÜÇÜNCÜ DEPO")), QStringLiteral("L-A")) == nullptr);
        QCOMPARE(s.FindCariById(depo->Id()), depo);
    }

    void drugsAPatientBought()
    {
        THasta &hasta = d.manager->Save(std::make_unique<THasta>());
        TFaturaService s(*d.manager);
        s.New(sftPerakendeSatis, false);
        s.Entity()->SetCari(&hasta);
        s.Entity()->SetNo(QStringLiteral("PS%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 4, 1, 12));
        TStokHareketiDto h = InvoiceDb::Satir(sftPerakendeSatis, d.UrunEkle(QStringLiteral("ALINAN İLAÇ")), 2, 40, 0);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        s.Save();
        // Asks by patient, not by document; the row has to carry the product name as well as the
        // type and time of the sale it came from.
        const std::vector<TStokHareketiDto> rows = s.GetHastaninAldigiIlaclar(hasta.Id());
        QCOMPARE(rows.size(), size_t(1));
        QCOMPARE(rows[0].UrunAdi, QStringLiteral("ALINAN İLAÇ"));
        QCOMPARE(rows[0].Miktar, 2.0);
        QCOMPARE(rows[0].FisTipi, sftPerakendeSatis);
        QCOMPARE(rows[0].IslemTarihi, at(2026, 4, 1, 12));
    }

    // --- e-document numbers ----------------------------------------------------------------

    void eDocumentNumbers()
    {
        TCari *depo = d.Depo(QStringLiteral("NUMARA DEPO"));
        // Writes the rows straight to the tables, so the test can choose number, year, kind and
        // sent state freely; each row needs a UUID of its own.
        auto iade = [&](const QString &no, const QDateTime &tarih, bool gonderildi, TEBelgeTipi tip) {
            const int id = d.Fis(int(sftAlisIadeFaturasi), tarih, depo->Id());
            d.Exec(QStringLiteral("UPDATE STOK_FIS SET NO = ? WHERE ID = ?"), {no, id});
            d.w->insert(QStringLiteral("FATURA"), QVariantMap{{"STOK_FIS_ID", id}, {"EBELGE_TIPI", int(tip)},
                                                              {"EBELGE_GONDERILDI", gonderildi ? "T" : "F"},
                                                              {"EBELGE_UUID", Tools::GenerateUUID()}});
        };
        TFaturaService s(*d.manager);
        s.SetProgramParametreleri(eBelgeKullanilir());
        // Prefix, four digits of the year and a nine-digit counter that starts at 1 when nothing
        // matches.
        QCOMPARE(s.EBelgeNoOlustur(at(2026, 6, 1), ebtEArsiv, QStringLiteral("PRA")), QStringLiteral("PRA2026000000001"));
        iade(QStringLiteral("PRA2026000000001"), at(2026, 2, 1), true, ebtEArsiv);
        iade(QStringLiteral("PRA2026000000007"), at(2026, 2, 2), false, ebtEArsiv); // unsent
        iade(QStringLiteral("PRA2025000000040"), at(2025, 2, 2), true, ebtEArsiv);  // another year
        iade(QStringLiteral("PRA2026000000050"), at(2026, 2, 3), true, ebtEFatura); // another kind
        // Only the sent row of the same kind and year counts, number 1, so the proposal is 2. The
        // rows with 7, 40 and 50 each fail one of these conditions.
        QCOMPARE(s.EBelgeNoOlustur(at(2026, 6, 1), ebtEArsiv, QStringLiteral("PRA")), QStringLiteral("PRA2026000000002"));
        // The day decides, not the hour: 17:00 on 3 February is past the stored row's time and
        // still finds it, while 4 February finds none.
        QVERIFY(s.IleriTarihliFaturaVarMi(QStringLiteral("PRA"), at(2026, 2, 3, 17)));
        QVERIFY(!s.IleriTarihliFaturaVarMi(QStringLiteral("PRA"), at(2026, 2, 4)));

        // A number drawn in the save counts the unsent one too.
        s.New(sftAlisIadeFaturasi, false);
        s.Entity()->SetCari(depo);
        s.Entity()->SetTarih(at(2026, 6, 1));
        s.Entity()->SetEBelgeTipi(ebtEArsiv);
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, d.UrunEkle(), 1, 10);
        s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // Called before the save, while the number itself is checked only afterwards, once the
        // save has drawn it.
        s.EBelgeNumarasiAl(QStringLiteral("PRA"));
        s.Save();
        // The highest number of this kind and year is 7, sent or not, so the next is 8; 40 belongs
        // to 2025 and 50 to the other kind.
        QCOMPARE(s.Entity()->No(), QStringLiteral("PRA2026000000008"));

        s.UpdateEBelgeDurumByUUID(s.Entity()->EBelgeUUID(), QStringLiteral("Kabul"), 1300);
        QCOMPARE(d.Value(QStringLiteral("SELECT EBELGE_DURUM || EBELGE_DURUM_KODU FROM FATURA WHERE STOK_FIS_ID = ?"),
                         {s.Entity()->Id()})
                     .toString(),
                 QStringLiteral("Kabul1300"));
        // The same number written by another hand is refused by the index.
        const int kopya = d.Fis(int(sftAlisIadeFaturasi), at(2026, 6, 2), depo->Id());
        QVERIFY(!d.shared.Exec(QStringLiteral("UPDATE STOK_FIS SET NO = 'PRA2026000000008' WHERE ID = ?"), {kopya}));
    }

    // Two workstations saving returns at once never draw one number.
    void numbersOfTwoConnections()
    {
        // Only ids cross into the threads. Entities belong to the fixture's manager, so each
        // station loads its own through its own manager.
        const int depoId = d.Depo(QStringLiteral("İKİ İSTASYON DEPO"))->Id();
        const int stokId = d.UrunEkle();
        constexpr int kAdet = 8;
        std::atomic<int> hata{0};
        QStringList hatalar;
        QMutex kilit;
        auto istasyon = [&](int no) {
            try {
                // A Qt database connection may be used only in the thread that created it, so it
                // is opened inside the station, under a name that differs for each.
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("istasyon%1").arg(no)));
                kalmora::orm::ObjectManager m(c);
                TFaturaService s(m);
                s.SetProgramParametreleri(eBelgeKullanilir());
                s.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
                for (int i = 0; i < kAdet; ++i) {
                    s.New(sftAlisIadeFaturasi, false);
                    s.Entity()->SetCari(m.Find<TCariBase>(depoId));
                    s.Entity()->SetTarih(at(2027, 1, 10));
                    s.Entity()->SetEBelgeTipi(ebtEFatura);
                    TStokHareketiDto h = InvoiceDb::Satir(sftAlisIadeFaturasi, stokId, 1, 10);
                    s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
                    s.EBelgeNumarasiAl(QStringLiteral("IKI"));
                    s.Save();
                }
            } catch (const std::exception &e) {
                // An exception must not leave a thread's function, as that would end the program.
                // Errors are gathered here, the list under the mutex, and checked in the test's
                // own thread after both stations are done.
                ++hata;
                QMutexLocker l(&kilit);
                hatalar << QString::fromUtf8(e.what());
            }
        };
        std::unique_ptr<QThread> a(QThread::create(istasyon, 1));
        std::unique_ptr<QThread> b(QThread::create(istasyon, 2));
        a->start();
        b->start();
        QVERIFY(a->wait(120000));
        QVERIFY(b->wait(120000));
        QVERIFY2(hata == 0, qPrintable(hatalar.join(QLatin1Char('\n'))));
        // 16 distinct numbers from 1 to 16 mean no duplicate and no gap. min and max compare text,
        // which agrees with the numeric order because the counter is padded to nine digits.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(DISTINCT NO) || '|' || min(NO) || '|' || max(NO) FROM STOK_FIS "
                                        "WHERE NO LIKE 'IKI2027%'"))
                     .toString(),
                 QStringLiteral("%1|IKI2027000000001|IKI2027%2").arg(2 * kAdet).arg(2 * kAdet, 9, 10, QLatin1Char('0')));
    }

    // --- drug tracking ----------------------------------------------------------------------

    void trackingNotice()
    {
        KayitliIts *its = nullptr;
        // The factory hands ownership of the client to its caller, and its only points at the
        // newest one made. The lambda writes to that local variable by reference, so the
        // registration is kept within this test.
        const THookRegistration kayit = TakipIstemcileri::ItsIslemleriServiceFactory.Install([&its] {
            auto f = std::make_unique<KayitliIts>();
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
        TCari *depo = d.Depo(QStringLiteral("İTS DEPO"));
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, false);
        s.Entity()->SetCari(depo);
        s.Entity()->SetNo(QStringLiteral("ITS%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 1));
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle(), 2, 100);
        TStokHareket *satir = s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        // ITSA2 goes in as already notified and ITSA1 not, to tell apart which packs each kind of
        // document sends.
        for (const QString seri : {QStringLiteral("ITSA1"), QStringLiteral("ITSA2")})
            s.AddUpdateSeriMiadHareketi(satir->TransientId(), {}, shrtGiris, QStringLiteral("8695000000001"), seri,
                                        QStringLiteral("L"), at(2028, 1, 1), seri.endsWith('2'), {}, -1, 0, true, {},
                                        false);
        s.Save();
        auto dto = s.FaturaITSBildir(false);
        QVERIFY(its);
        QCOMPARE(its->Cagrilar, QStringList{"Alis"});
        QCOMPARE(its->Gln, QString());
        QCOMPARE(its->Seriler.size(), 2); // notified before or not

        // A return needs the wholesaler's GLN and sends the packs not yet notified.
        s.New(sftAlisIadeFaturasi, false);
        s.Entity()->SetCari(depo);
        s.Entity()->SetNo(QStringLiteral("ITS%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 2));
        TStokHareketiDto r = InvoiceDb::Satir(sftAlisIadeFaturasi, h.StokId, 1, 100);
        TStokHareket *rs = s.AddUpdateStokHareketi(r, {}, {}, {}, {}, false, 0, false);
        s.AddUpdateSeriMiadHareketi(rs->TransientId(), {}, shrtCikis, QStringLiteral("8695000000001"),
                                    QStringLiteral("ITSA1"), QStringLiteral("L"), at(2028, 1, 1), false, {}, -1, 0, true,
                                    {}, false);
        s.Save();
        // Without a GLN the return ends in an exception, while the case of nothing left to send,
        // further down, comes back as a result with OperationFailed set. Callers have to handle
        // both.
        try {
            s.FaturaITSBildir(false);
            QFAIL("a return without GLN was sent");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("GLN Numarası Boş Olamaz!"));
        }
        // Set on the account entity the invoice refers to, so the next notice sees it without a
        // save or a reload.
        depo->SetGlnNo(QStringLiteral("8680000000999"));
        // The purchase notice is still recorded here; without clearing, the exact comparisons
        // below would also see "Alis" and its two packs.
        its->Cagrilar.clear();
        its->Seriler.clear();
        dto = s.FaturaITSBildir(false);
        QCOMPARE(its->Cagrilar, QStringList{"AlisIade"});
        QCOMPARE(its->Gln, QStringLiteral("8680000000999"));
        QCOMPARE(its->Seriler, QStringList{"ITSA1"});
        s.Load(s.Entity()->Id());
        dto = s.FaturaITSBildir(false); // every pack notified now
        QVERIFY(dto->OperationFailed);
        QCOMPARE(dto->ExceptionMsg, QStringLiteral("Bildirim Yapılacak Ürün Bulunamadı!"));
    }

    // "Almak İstemiyorum": every giving notification of the document's packs
    // is refused once; a document without one is refused before anything is sent.
    void refusingDevices()
    {
        ReddedenUts *uts = nullptr;
        const THookRegistration kayit = TakipIstemcileri::UTSServiceFactory.Install([&uts] {
            auto f = std::make_unique<ReddedenUts>();
            uts = f.get();
            return std::unique_ptr<IUTSService>(std::move(f));
        });
        TCari *depo = d.Depo(QStringLiteral("ÜTS DEPO"));
        TFaturaService s(*d.manager);
        s.New(sftAlisFaturasi, false);
        s.Entity()->SetCari(depo);
        s.Entity()->SetNo(QStringLiteral("UTS%1").arg(++d.n));
        s.Entity()->SetTarih(at(2026, 3, 1));
        // Three packs to match the three serials entered below.
        TStokHareketiDto h = InvoiceDb::Satir(sftAlisFaturasi, d.UrunEkle(), 3, 100);
        TStokHareket *satir = s.AddUpdateStokHareketi(h, {}, {}, {}, {}, false, 0, false);
        for (const QString &seri : {QStringLiteral("UTSA1"), QStringLiteral("UTSA2"), QStringLiteral("UTSA3")})
            s.AddUpdateSeriMiadHareketi(satir->TransientId(), {}, shrtGiris, QStringLiteral("8695000000002"), seri,
                                        QStringLiteral("L"), at(2028, 1, 1), false, {}, -1, 0, true, {}, false);
        s.Save();
        QVERIFY(uts);
        try {
            s.FaturaAlmakIstemiyorumBildir();
            QFAIL("a document without giving notifications was refused at the service");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Verme Bildirimi yapılmamış fatura, Almak İstemiyorum olarak işaretlenemez."));
        }
        // Empty even after the failed attempt: the check for a giving notification comes before
        // the first call to the tracking client.
        QVERIFY(uts->Reddedilen.isEmpty());

        // Two packs came with one notification, the third with another.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM_ID = CASE WHEN ID = (SELECT MAX(SMH.ID) "
                                      "FROM SERI_MIAD_HAREKET SMH JOIN STOK_HAREKET SH ON SH.ID = SMH.STOK_HAREKET_ID "
                                      "WHERE SH.STOK_FIS_ID = ?) THEN 'V-2' ELSE 'V-1' END WHERE STOK_HAREKET_ID IN "
                                      "(SELECT ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ?)"),
               {s.Entity()->Id(), s.Entity()->Id()});
        const std::vector<IUTSService::TResult> sonuclar = s.FaturaAlmakIstemiyorumBildir();
        // Three packs but two calls: the shared id V-1 is refused once, and the results come back
        // in the order of the calls.
        QCOMPARE(uts->Reddedilen, (QStringList{"V-1", "V-2"}));
        QCOMPARE(sonuclar.size(), std::size_t(2));
        QCOMPARE(sonuclar.at(1)->SNC, QStringLiteral("V-2"));
    }
};

// Needs no GUI: the tests run on a QCoreApplication. The class is declared in a .cpp file, so its
// generated moc code has to be included after it.
QTEST_GUILESS_MAIN(TestFaturaService)
#include "tst_faturaservice.moc"
