/*
 * Prepares the state a swap test starts from and offers the steps it is built of. Kur comes first:
 * it opens the database through u, which the record helpers below write to and read from, and
 * installs a factory hook that hands out a FakeIts when a tracking client is asked for. urun and
 * eczane create the records, kod turns a product and a serial into the text of a pack, and
 * uzlasmaYap passes such packs through TTakasService. Birak takes the setting down again, the
 * database last.
 */
#pragma once

// The swap windows' tests: a database reached through the program's
// connection, the program's own dialogs (answered by the dialog guard), a
// drug-tracking client that answers every pack, pharmacy accounts, priced
// products and their pack codes, a reconciliation made through the service,
// and picking an account by typing.

#include "tests/stock/forms/UrunPencereFixture.h"

#include "common/ToolsGS1.h"
#include "common/widgets/WidgetInteraction.h"
#include "data/Cari.h"
#include "stock/TakasService.h"
#include "stock/TakipIstemcileri.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/DialogGuard.h"
#include "ui/Norvik_cxSearchButtonEdit.h"

namespace takasfx {

// Drug tracking that answers every pack; records the packs of each call.
class FakeIts : public kalmora::test::TBosItsIstemcisi {
public:
    // One entry per call, the operation and then its serials joined by "+": two packs X1A and X1B
    // sold give "Satis:X1A+X1B".
    QStringList Cagrilar;
    void Alis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Alis"), d, true); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("AlisIade"), d, false); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Satis"), d, true); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("SatisIptal"), d, false); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirSatis"), d, true); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirIptal"), d, false); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { cevapla(QStringLiteral("Deaktivasyon"), d, true); }

private:
    // Marks each pack as answered; bildirildi sets whether it counts as notified afterwards, true
    // for purchase, sale, transfer and deactivation, false for the returns and cancellations that
    // undo a notification.
    void cevapla(const QString &ad, TITSIslemleriDto &d, bool bildirildi)
    {
        QStringList seriler;
        for (auto &i : d.SeriItems) {
            seriler << i->SeriNo;
            i->ItsBildirim = bildirildi;
            i->Cevaplandi = true;
        }
        Cagrilar << ad + u':' + seriler.join(u'+');
    }
};

class TakasPencereFixture {
public:
    TakasPencereFixture(const QString &aBarkodOnEki, const QString &aUrunAdi)
        : FBarkodOnEki(aBarkodOnEki), FUrunAdi(aUrunAdi)
    {
    }

    urunfx::UrunDb u;
    THookRegistrations m_kancalar;
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;
    // Not owned: points at the client the factory made last, and is null until the first one is
    // made.
    FakeIts *its = nullptr;
    int grup = 0;
    // Shared by urun and eczane, so a number is used once across both: a product made first ends
    // in 00001, an account made next is UZ2.
    int n = 0;
    const QChar GS{29};

    // The database, the dialogs, the fake client and the swaps' number series.
    void Kur(const QString &aSeriOnEki)
    {
        u.Open();
        // Questions are the program's own dialogs, answered by the guard.
        m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>());
        grup = u.d.Grup(QStringLiteral("İLAÇ"));
        u.d.BelgeNumarasi(QStringLiteral("TTakas.sftTakas"), aSeriOnEki);
        // The factory keeps the address of this fixture, so the registration must not outlive it.
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] {
            auto f = std::make_unique<FakeIts>();
            // Taken before the move, while f still holds the object.
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
    }
    void Birak()
    {
        // The hook goes before the database it was set up with is closed.
        m_kancalar.Reset();
        m_pencereler.reset();
        u.Close();
    }

    int urun(double aFiyat)
    {
        ++n;
        const int id = u.d.Urun(FBarkodOnEki + QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')),
                                FUrunAdi + QStringLiteral(" %1").arg(n), grup);
        // The price is dated 1 January 2026, so it applies to swaps made from that day on.
        u.d.Fiyat(id, sfytSatis, QDateTime(QDate(2026, 1, 1), QTime(0, 0)), aFiyat);
        return id;
    }
    QString kod(int aStok, const QString &aSeri)
    {
        const QString barkod =
            u.d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {aStok}).toString();
        return Tools::KarekodOlustur(barkod, aSeri, QStringLiteral("LT7"), QStringLiteral("300101"), GS);
    }
    int eczane(const QString &aUnvan)
    {
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("UZ%1").arg(++n));
        c->SetHesapUnvani(aUnvan);
        c->SetHesapTipi(chtEczaneler);
        // Ten fixed digits and n padded to three make the 13 digits of a GLN.
        c->SetGlnNo(QStringLiteral("8680000000%1").arg(n, 3, 10, QLatin1Char('0')));
        return u.d.manager->Save(std::move(c)).Id();
    }
    static void haklar(bool aSil)
    {
        const QString bolum = TTakasService::YetkiBolumu();
        fixture::SetRights({{bolum + QStringLiteral(".yeni"), true},
                            {bolum + QStringLiteral(".düzelt"), true},
                            {bolum + QStringLiteral(".sil"), aSil},
                            {bolum + QStringLiteral(".görüntüle"), true}});
    }
    // Received a (100,00) and given b (80,00) reconciled with the account;
    // the packs "<aEk>A" and "<aEk>B".
    void uzlasmaYap(int aCari, int a, int b, const QString &aEk)
    {
        TTakasService stokla;
        // Pack B first comes in from another account, through a service of its own, so that it is
        // in stock when s gives it to aCari below.
        QVERIFY(stokla.SeriAktar(eczane(QStringLiteral("Stok Eczanesi %1").arg(aEk)), {kod(b, aEk + u'B')}, shrtGiris)
                    .isEmpty());
        TTakasService s;
        QVERIFY(s.SeriAktar(aCari, {kod(a, aEk + u'A')}, shrtGiris).isEmpty());
        QVERIFY(s.SeriAktar(aCari, {kod(b, aEk + u'B')}, shrtCikis).isEmpty());
        auto giris = s.GetStokHareketleriGiris();
        auto cikis = s.GetStokHareketleriCikis();
        // The reconciliation takes the marked lines, so both directions are marked in full.
        for (auto &k : giris)
            k->IsSelected = true;
        for (auto &k : cikis)
            k->IsSelected = true;
        QVERIFY(s.IsaretliHareketlerIcinUzlas(giris, cikis));
    }
    // The open swap's lines of the account: product:direction:packs:its.
    QString acikSatirlar(int aCari)
    {
        // The text has three values per line, as in "7:1:2" for product 7, direction 1, two packs;
        // lines are joined by commas in order of direction. Without an open swap string_agg yields
        // NULL, which reads as an empty string.
        return u.d
            .Value(QStringLiteral(
                       "SELECT string_agg(sh.STOK_ID || ':' || sh.HAREKET_TIPI || ':' || "
                       "(SELECT count(*) FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = sh.ID), ',' "
                       "ORDER BY sh.HAREKET_TIPI) FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                       "JOIN TAKAS t ON t.STOK_FIS_ID = f.ID WHERE f.CARI_ID = $1 AND t.TAKAS_TIPI = 1"),
                   {aCari})
            .toString();
    }
    template <class W>
    void hesapSec(W *w, const QString &aUnvan, int aCari)
    {
        w->sbeCari()->setFocus();
        kalmora::test::typeText(w->sbeCari(), aUnvan);
        // The list opens some time after the typing, so the keys below wait for it.
        QTRY_VERIFY(w->sbeCari()->IsListDroppedDown());
        QTest::keyClick(w->sbeCari()->ListView(), Qt::Key_Down);
        QTest::keyClick(w->sbeCari()->ListView(), Qt::Key_Return);
        // Down and Enter take the entry the list offers, so aUnvan must be distinct enough to lead
        // to aCari.
        QCOMPARE(w->sbeCari()->CurrentItemId(), aCari);
    }

private:
    QString FBarkodOnEki, FUrunAdi;
};

} // namespace takasfx
