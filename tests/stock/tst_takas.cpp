// Swaps with other pharmacies: one open swap per account (held by the
// database, also against a second workstation and direct writes, and merged
// on an old database), reconciliation and its undo restoring every serial
// and flag, matching, the swap balance and reconciled lists, repricing, and
// the tracking notifications through the document's bridge against fake
// tracking clients.

#include "StockFixture.h"
#include "tests/harness/BosTakipIstemcileri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/ProgramParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/Takas.h"
#include "db/DatabaseObjects.h"
#include "db/connection/ScriptRunner.h"
#include "stock/StokSorgu.h"
#include "stock/StokFisHesaplama.h"
#include "stock/TakasService.h"
#include "stock/TakipIstemcileri.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/db/ObjectsDatabase.h"

#include <QThread>

#include <future>
#include <thread>

using namespace stockfx;

namespace {

// Expiry given to the packs that satir() and the direct AddUpdateSeriMiadHareketi calls add.
// swapExitShows looks its pack up by serial and this same date, so a test that uses another expiry
// has to pass that date in its lookup too.
const QDateTime kMiad = at(2029, 1, 1);

// Drug tracking: every pack is answered notified (or not, on a cancel).
class FakeIts : public kalmora::test::TBosItsIstemcisi {
public:
    // Answer of ITSKontrol. drugTracking sets it to false to see a verification refused without
    // authorization, and puts it back to true before it ends.
    bool Kontrol = true;
    // One entry per call in call order, written as name, colon and number of packs, so two
    // received packs give "Alis:2". Tests clear it just before the step they check, which lets
    // them compare the whole list and notice a surplus call as well as a lacking one.
    QStringList Cagrilar;
    bool ITSKontrol() override { return Kontrol; }
    // The last argument is the flag the packs carry afterwards: receipt, sale, transfer and
    // deactivation answer true, while their returns and cancels answer false. The false answer is
    // what lets drugTracking see the stored ITSBILDIRIM cleared after a cancel.
    void Alis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Alis"), d, true); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("AlisIade"), d, false); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Satis"), d, true); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("SatisIptal"), d, false); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirSatis"), d, true); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirIptal"), d, false); }
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &) override { cevapla(QStringLiteral("Deaktivasyon"), d, true); }
    // Verification is only logged. The packs keep their flags and stay unanswered, so a test that
    // needs changed flags has to go through one of the other calls.
    void UrunDogrulama(TITSIslemleriDto &d) override { Cagrilar << QStringLiteral("Dogrulama:%1").arg(d.SeriItems.size()); }

private:
    // Writes the answer into the request's own items, as the caller reads the result from the same
    // object it sent. Cevaplandi is set for a cancel too, so an answer of "not notified" can be
    // told apart from a pack that got no answer.
    void cevapla(const QString &ad, TITSIslemleriDto &d, bool bildirildi)
    {
        Cagrilar << QStringLiteral("%1:%2").arg(ad).arg(d.SeriItems.size());
        for (auto &i : d.SeriItems) {
            i->ItsBildirim = bildirildi;
            i->Cevaplandi = true;
        }
    }
};

// Device tracking: information with the id "N-" + serial (or lot), an error
// for serials starting with "H"; records each call.
class FakeUts : public kalmora::test::TBosUtsIstemcisi {
public:
    // Text of each call with the arguments that the method chooses to record, in call order.
    // deviceTracking compares the full text, so changing a format string here means changing the
    // expected column there.
    QStringList Cagrilar;
    // The answer is keyed by the serial, or by the lot when the serial is empty. Lot L7 without a
    // serial is therefore answered with the id "N-L7", and serial D1 with "N-D1".
    TResult AlmaBildirByUrunNumarasi(const QString &u, const QString &l, const QString &s, int a, const QString &k) override
    {
        return cevap(QStringLiteral("Alma %1 %2 %3 %4 %5").arg(u, l, s).arg(a).arg(k), s.isEmpty() ? l : s);
    }
    // The unique identifier is the key here, so "KK-1" is answered with "N-KK-1". The different
    // prefix in the log shows that the service chose this operation and not the one by product
    // number.
    TResult AlmaBildirByEssizKimlik(const QString &e, int a, const QString &k) override
    {
        return cevap(QStringLiteral("AlmaEssiz %1 %2 %3").arg(e).arg(a).arg(k), e);
    }
    TResult AlmaBildirByVermeBildirimId(const QString &v, int a, const QString &k) override
    {
        return cevap(QStringLiteral("AlmaVerme %1 %2 %3").arg(v).arg(a).arg(k), v);
    }
    TResult TuketiciyeVermeBildirByUrunNumarasi(const QString &, const QDate &, const QString &, const QString &s, int,
                                                const QString &, const TTuketiciBilgiDto &) override
    {
        return cevap(QStringLiteral("Tuketici"), s);
    }
    TResult TuketiciyeVermeBildirByEssizKimlik(const QString &e, const QDate &, int, const QString &,
                                               const TTuketiciBilgiDto &) override
    {
        return cevap(QStringLiteral("Tuketici"), e);
    }
    // Also serves the cancel of a receipt, which deviceTracking expects as a give back to the
    // counterparty. Document number, institution and date are logged because the test checks that
    // they come from the request.
    TResult VermeBildirByUrunNumarasi(const QString &u, const QString &bn, const QString &k, const QString &l,
                                      const QString &s, int a, const QString &, const QDate &t) override
    {
        // The five strings are filled in by one arg() call, and the count and date by the
        // following ones as %6 and %7. The ISO format keeps the date independent of the machine's
        // locale, for example 2026-04-02.
        return cevap(QStringLiteral("Verme %1 %2 %3 %4 %5 %6 %7").arg(u, bn, k, l, s).arg(a).arg(t.toString(Qt::ISODate)),
                     s.isEmpty() ? l : s);
    }
    TResult VermeBildirByEssizKimlik(const QString &e, const QString &, const QString &, int) override
    {
        return cevap(QStringLiteral("VermeEssiz"), e);
    }
    TResult TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &, const QString &l, int) override
    {
        return cevap(QStringLiteral("Iade"), l);
    }
    TResult TuketicidenIadeAlmaBildirByEssizKimlik(const QString &e, int) override { return cevap(QStringLiteral("Iade"), e); }
    TResult TuketicidenIadeAlmaBildirByBildirimId(const QString &v, int) override { return cevap(QStringLiteral("Iade"), v); }
    // The key is the id of the notification being cancelled, so cancelling "N-D1" is answered with
    // "N-N-D1". That doubled prefix in the stored row shows that the id was replaced by the
    // cancel's own answer.
    TResult IptalBildirByUrl(const QString &b, const QString &) override { return cevap(QStringLiteral("Iptal %1").arg(b), b); }

private:
    // Common end of the operations: logs the call first, then builds an answer from the key alone.
    // As nothing else decides the outcome, a test picks success or error just by the first letter
    // of its serial or lot.
    TResult cevap(const QString &cagri, const QString &anahtar)
    {
        Cagrilar << cagri;
        auto r = std::make_unique<THareketBildirimResultDto>();
        const bool hata = anahtar.startsWith(QLatin1Char('H'));
        // An error answer leaves SNC as constructed and carries no id. "H1-5" ends here as an
        // error, "D1" gets "N-D1".
        if (!hata)
            r->SNC = QStringLiteral("N-") + anahtar;
        // A message is added in both cases, and its kind tells error from information. Code that
        // looked only at whether there is a message could not tell the two apart.
        r->MSJList.push_back(std::make_unique<TMSJ>(QStringLiteral("Mesaj ") + anahtar, QStringLiteral("UTS-X"),
                                                    hata ? mtUtsHata : mtUtsBilgi, QStringList{}));
        return r;
    }
};

// Builds the records a screen would hand over for marked lines. They carry nothing but the
// transient id and the mark, so the service must find quantity, price and packs through the id.
// The default price 0 also serves repricing, where it shows that a record was left alone. The
// pointers must not be null.
TOwningList<TStokHareketiDto> kayitlar(const QList<TStokHareket *> &satirlar)
{
    TOwningList<TStokHareketiDto> l;
    for (TStokHareket *h : satirlar) {
        auto k = std::make_unique<TStokHareketiDto>();
        k->TransientId = h->TransientId();
        k->IsSelected = true;
        l.push_back(std::move(k));
    }
    return l;
}

} // namespace

// Qt Test runs the private slots in the order declared and calls a slot's _data function before
// it. The tests share one database and one object manager, and stay apart by making new accounts
// and products instead of emptying tables. A check that counts a whole table therefore has to
// compare with a count taken earlier in the same test.
class TestTakas : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    // The database is opened by name so that further connections can reach it: the second
    // workstation's thread and the direct writes on another connection both do so.
    fixture::SharedDatabase shared;
    // Main connection with its object manager and row writer. SQL sent through Exec goes past the
    // manager, so tests call RefreshStokFisHareket after it before they look at the service's
    // objects.
    StockDb d;
    // Group given to the products that urun() makes, created once in initTestCase. urun() must not
    // be called before that.
    int grup = 0;
    // Counter shared by products, accounts and patients. It is never reset, which keeps barcodes,
    // codes and GLN numbers distinct across the test functions on the common database.
    int n = 0;
    // Not an owner: points to the fake that the factory made last, while the unique_ptr went to
    // the caller of the factory. Each new one overwrites the pointer, so a test should use it only
    // with its own service alive and no later one made. The same holds for the device-tracking
    // pointer below.
    FakeIts *its = nullptr;
    FakeUts *uts = nullptr;

    // Returns the id of a new product. The barcode is eight fixed digits and the counter padded to
    // five, 13 digits in all: counter 7 gives 8696000000007. Columns such as UTS or KAR_ORANI go
    // in through extra.
    int urun(const QVariantMap &extra = {})
    {
        ++n;
        return d.Urun(QStringLiteral("86960000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("TAKAS %1").arg(n),
                      grup, extra);
    }
    // Reads the barcode back from the product row instead of rebuilding it from the counter, since
    // the counter has usually moved on by the time a pack is added.
    QString barkod(int stok) { return d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"), {stok}).toString(); }
    // Makes an account with its own GLN number and institution code, so the tracking tests can
    // recognise whose value reached a request. Counter 12 gives GLN 8680000000012 and institution
    // KUR12. Ownership moves to the manager and the returned pointer refers to the managed object.
    TCari *hesap(kalmora::orm::ObjectManager &m)
    {
        ++n;
        auto c = std::make_unique<TCari>();
        c->SetKod(QStringLiteral("ECZ%1").arg(n));
        c->SetHesapUnvani(QStringLiteral("Eczane %1").arg(n));
        c->SetGlnNo(QStringLiteral("868%1").arg(n, 10, 10, QLatin1Char('0')));
        c->SetUtsKurumKodu(QStringLiteral("KUR%1").arg(n));
        return &m.Save(std::move(c));
    }
    // First column of the first row as an int. A value that does not convert reads as 0, so tests
    // that must prove a row is gone ask for count(*) and not for one of its columns.
    int sayi(const QString &sql, const QVariantList &p = {}) { return d.Value(sql, p).toInt(); }
    // Counts in the database, not in the service's memory. The account stands on the document and
    // the kind on the swap row, hence the join; kind 1 is an open swap.
    int acikTakasSayisi(int cari)
    {
        return sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS f JOIN TAKAS t ON t.STOK_FIS_ID = f.ID "
                                   "WHERE f.CARI_ID = $1 AND t.TAKAS_TIPI = 1"),
                    {cari});
    }
    // A swap line of the service's current swap, with packs "serial" (new)
    // and saved.
    TStokHareket *satir(TTakasService &s, int stok, TStokHareketTipi yon, double miktar, double fiyat,
                        const QStringList &seriler = {}, const QDateTime &tarih = QDateTime::currentDateTime(),
                        const QString &lot = QStringLiteral("LOT1"))
    {
        // The line goes to whatever swap is current in the service, so New, AcikTakasiAc or Load
        // must come first. With a new swap the save below stores the swap as well, which is how
        // the tests get their stored open swaps.
        TStokHareketiDto dto;
        dto.FisTipi = sftTakas;
        dto.HareketTipi = yon;
        dto.StokId = stok;
        dto.Miktar = miktar;
        dto.BrutFiyat = fiyat;
        dto.IslemTarihi = tarih;
        TStokHareket *h = s.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
        // The packs are tied to the line by its transient id, which exists before the line is
        // stored. The quantity stays as the caller gave it, so it should cover the number of
        // serials: quantity 2 for R1 and R2.
        for (const QString &seri : seriler)
            s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), yon, barkod(stok), seri, lot, kMiad, false, QString(),
                                        -1, 0, true, QString(), false);
        s.Save();
        // Looked up again after the save so that the caller gets the object the service holds now,
        // with its stored id.
        return s.FindStokHareketByTransientId(dto.TransientId);
    }
    // Serial rows and serial movements of the lines, every column; and the
    // lines without their document reference and version.
    QString durum(const QList<int> &satirlar)
    {
        // The ids become one array parameter that the query casts to int[] in each of its three
        // parts.
        const QString ids = StokSorgu::IdDizisi(satirlar);
        // Gives one text that can be compared before and after an operation; the ordering by id
        // makes it repeatable. Serial rows count with every column, so even a raised row version
        // there would show. For the lines, only the fields that a move has to change are taken
        // out. At least one line must have a pack, because joining text with NULL gives NULL in
        // SQL and the result would then be empty.
        return d.Value(QStringLiteral(
                           "SELECT (SELECT string_agg(row_to_json(m)::text, E'\\n' ORDER BY m.id) FROM SERI_MIAD_HAREKET m "
                           "        WHERE m.STOK_HAREKET_ID = ANY($1::int[])) || E'\\n' || "
                           "       (SELECT string_agg(row_to_json(s)::text, E'\\n' ORDER BY s.id) FROM SERI_MIAD s "
                           "        WHERE s.ID IN (SELECT SERI_MIAD_ID FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ANY($1::int[]))) "
                           "       || E'\\n' || (SELECT string_agg((to_jsonb(h) - 'stok_fis_id' - 'row_version' - "
                           "        'last_modification_time' - 'last_modifier_user_id')::text, E'\\n' ORDER BY h.id) "
                           "        FROM STOK_HAREKET h WHERE h.ID = ANY($1::int[]))"),
                       {ids})
            .toString();
    }
    // The document a line belongs to according to the database, whatever the objects in memory
    // say. The tests use it to follow a line from the open swap to the reconciled one and back.
    int belgesi(int satir) { return sayi(QStringLiteral("SELECT STOK_FIS_ID FROM STOK_HAREKET WHERE ID = $1"), {satir}); }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database has to exist before the main connection opens on its name, and group
        // and numbering need that connection.
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
        // Sets up the number series with the prefix TK-. failedReconciliationChangesNothing reads
        // the same key in KAYIT_NUMARASI to see whether a number was drawn.
        d.BelgeNumarasi(QStringLiteral("TTakas.sftTakas"), QStringLiteral("TK-"));
        // From here on a service that asks the factory for drug tracking gets the fake. The raw
        // pointer is taken before the unique_ptr is moved out, as f is empty afterwards. The
        // lambda holds this, so the registration must end before the test object does.
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] {
            auto f = std::make_unique<FakeIts>();
            its = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
        m_kancalar << TakipIstemcileri::UTSServiceFactory.Install([this] {
            auto f = std::make_unique<FakeUts>();
            uts = f.get();
            return std::unique_ptr<IUTSService>(std::move(f));
        });
    }
    // The hooks go first, since their lambdas write into this object, then the main connection,
    // and last the database it was opened on.
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        d.Close();
        shared.Close();
    }

    // --- one open swap per account -------------------------------------------------

    // A new open swap is numbered, dated and found; an account without swaps
    // has none and empty lists; a swap without account is refused unwritten.
    void openSwapLifeCycle()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        // A new account has no rows at all, so the lookups must give null and the lists must be
        // empty without an error.
        QVERIFY(!s.GetAcikTakasByCari(cari->Id()));
        QVERIFY(!s.GetKapaliTakasByCari(cari->Id()));
        QVERIFY(s.GetTakasStokDurumList(cari->Id(), ttHepsi).empty());
        QVERIFY(s.GetKapaliTakasByCariAll(cari->Id(), {}, {}).empty());
        QVERIFY(s.GetFBTakasByCari(cari->Id()).empty());

        s.New(ttAcik);
        // Taken after New, so the comparison further down covers just the refused saves. New alone
        // makes the swap in memory.
        const int fisler = sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS"));
        QVERIFY_THROWS_EXCEPTION(Exception, s.Save());
        // The macro above checks the type of the exception only, so the save is tried once more to
        // read its text.
        try {
            s.Save();
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
        }
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS")), fisler);

        // The refused swap is still usable: once it has an account, the same service stores the
        // same object together with its first line.
        s.Entity()->SetCari(cari);
        satir(s, urun(), shrtGiris, 1, 10);
        TTakas *acik = s.GetAcikTakasByCari(cari->Id());
        QVERIFY(acik);
        QCOMPARE(acik->Id(), s.Entity()->Id());
        QVERIFY(acik->No().startsWith(QStringLiteral("TK-")));
        QCOMPARE(acik->TakasFiyatTipi(), tftPerakende);
        // The swap was dated at New, a moment before this comparison, so a minute of tolerance
        // keeps a slow machine from failing the test.
        QVERIFY(qAbs(acik->Tarih().secsTo(QDateTime::currentDateTime())) < 60);
        // Compares pointers, not values: both lookups must give the managed object itself and not
        // a second copy of the account.
        QCOMPARE(s.FindCariById(cari->Id()), cari);
        QCOMPARE(s.FindCariByKod(cari->Kod()), cari);
        QCOMPARE(s.GetTakasByCari(cari->Id()).size(), 1);
    }

    // A patient swaps only where the pharmacy parameter lets every party
    // kind swap; an account always does. The party's open swap is found
    // again by a second service, and the party is named as the screens do.
    void partyKinds_data()
    {
        // The columns are: the party is a patient, the parameter lets every kind swap, and the
        // expected outcome. Of the four combinations only a patient without the parameter is
        // refused.
        QTest::addColumn<bool>("hasta");
        QTest::addColumn<bool>("tumu");
        QTest::addColumn<bool>("acilir");
        QTest::newRow("account") << false << false << true;
        QTest::newRow("account, every kind") << false << true << true;
        QTest::newRow("patient refused") << true << false << false;
        QTest::newRow("patient, every kind") << true << true << true;
    }
    void partyKinds()
    {
        QFETCH(bool, hasta);
        QFETCH(bool, tumu);
        QFETCH(bool, acilir);
        // The parameters are set on the service before any lookup and given to the second service
        // too, as the same party must be judged alike by both.
        auto p = std::make_shared<TEczaneParametreleri>();
        p->TakastaTumHesapTurleriGelsin = tumu;
        TTakasService s(*d.manager);
        s.SetEczaneParametreleri(p);
        int id = 0;
        QString ad;
        if (hasta) {
            // The patient's id is used below just like an account's id; one lookup,
            // FindTakasCarisiById, serves both kinds. The expected name is first name and surname
            // for a patient, and the account title otherwise.
            id = d.manager->Save(std::make_unique<THasta>(QStringLiteral("TH%1").arg(++n), "Ayşe", "Takasçı")).Id();
            ad = QStringLiteral("Ayşe Takasçı");
        } else {
            TCari *c = hesap(*d.manager);
            id = c->Id();
            ad = c->HesapUnvani();
        }
        // A refused party looks like no party at all: the lookup gives null, and opening a swap
        // fails with the same message as a swap without an account. The count then shows that
        // nothing was stored.
        if (!acilir) {
            QVERIFY(!s.FindTakasCarisiById(id));
            try {
                s.AcikTakasiAc(id);
                QFAIL("a patient's swap was opened");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), QStringLiteral("Hesap Ünvanı Boş Geçilemez"));
            }
            QCOMPARE(acikTakasSayisi(id), 0);
            return;
        }
        QCOMPARE(TTakasService::TakasCarisiAdi(s.FindTakasCarisiById(id)), ad);
        // For a party without an open swap this prepares a new one, and the line added next stores
        // it. typedLine shows the other half: without a written line no open swap appears in the
        // database.
        s.AcikTakasiAc(id);
        satir(s, urun(), shrtGiris, 1, 10);
        QCOMPARE(acikTakasSayisi(id), 1);
        // The second service has not seen the first one's work, so an equal id and one received
        // line show that the stored swap was found and loaded with its lines.
        TTakasService s2(*d.manager);
        s2.SetEczaneParametreleri(p);
        s2.AcikTakasiAc(id);
        QCOMPARE(s2.Entity()->Id(), s.Entity()->Id());
        QCOMPARE(s2.GetStokHareketleriGiris().size(), size_t(1));
    }

    // Two workstations that both found no open swap of the account save at
    // the same time: the second waits for the first one's commit and is then
    // refused with a clear message, writing nothing; its lines stay as typed.
    void secondWorkstationCannotOpenASecondSwap()
    {
        TTakasService s1(*d.manager);
        TCari *cari = hesap(*d.manager);
        const int cariId = cari->Id();
        const int stok = urun();
        s1.New(ttAcik);
        s1.Entity()->SetCari(cari);

        // Two signals fix the order of the two threads. The first tells that the second
        // workstation has looked and typed its line; the other lets it save. Without them the
        // second might look after the first one's save and find the swap, and the case under test
        // would not arise.
        std::promise<void> hazir, basla;
        std::future<void> baslaSinyali = basla.get_future();
        QString mesaj, ikinciBakti;
        // Filled in by the thread and checked outside it. Starting at -1 keeps an unset value
        // apart from the expected 0 and 1.
        int ikinciId = -1, ikinciSatir = -1;
        // The thread opens its own connection inside itself, since a Qt SQL connection may be used
        // only by the thread that created it. The objects of the main manager stay out of it as
        // well: only the ids of the account and the product cross over.
        std::thread ikinci([&] {
            // The other workstation: its own thread, connection and manager.
            kalmora::orm::Connection c(kalmora::test::connect(shared.name, QStringLiteral("ikinci")));
            kalmora::orm::ObjectManager m(c);
            TTakasService s2(m);
            s2.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
            s2.SetEczaneParametreleri(std::make_shared<TEczaneParametreleri>());
            // Looks before the first workstation has stored anything, so "yok" is expected. This
            // is the outdated knowledge on which the second workstation then goes on to open its
            // own swap.
            ikinciBakti = s2.GetAcikTakasByCari(cariId) ? QStringLiteral("var") : QStringLiteral("yok");
            s2.New(ttAcik);
            s2.Entity()->SetCari(s2.FindCariById(cariId));
            TStokHareketiDto dto;
            dto.FisTipi = sftTakas;
            dto.HareketTipi = shrtGiris;
            dto.StokId = stok;
            dto.Miktar = 2;
            dto.BrutFiyat = 10;
            dto.IslemTarihi = QDateTime::currentDateTime();
            s2.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
            // Everything up to here is in memory only. The main thread reads the answer of the
            // lookup after this signal, which also makes the written string visible to it.
            hazir.set_value();
            baslaSinyali.wait();
            try {
                s2.Save();
            } catch (const Exception &e) {
                mesaj = e.Message();
            }
            // Read after the refused save: id 0 means that the swap does not count as stored, and
            // the line count shows whether the typed line survived the refusal.
            ikinciId = s2.Entity()->Id();
            ikinciSatir = s2.Entity()->StokHareketleri().Count();
        });
        hazir.get_future().wait();
        QCOMPARE(ikinciBakti, QStringLiteral("yok"));

        // The first one's save holds its transaction open while the second saves.
        s1.StartTransaction();
        // Runs inside the transaction opened just above, so the swap is written but not committed
        // and the lock that guards the account stays held. Only then is the second workstation
        // allowed to save.
        satir(s1, stok, shrtGiris, 1, 10);
        basla.set_value();
        bool bekliyor = false;
        // Looks up to 100 times, 50 ms apart, so for about five seconds, and stops as soon as
        // somebody waits for an advisory lock. Seeing the waiter proves that the second save was
        // held back and did not merely come later.
        for (int i = 0; i < 100 && !bekliyor; ++i) {
            QThread::msleep(50);
            bekliyor = kalmora::test::lockWaiters(shared.db, QStringLiteral("advisory")) > 0;
        }
        // The commit frees the waiting save, which can now see the stored open swap. The result of
        // the wait is checked only after the join, so that a failed check does not leave the
        // thread running.
        s1.Commit();
        ikinci.join();
        QVERIFY(bekliyor);
        QVERIFY2(mesaj.contains(QStringLiteral("açık takası başka bir kullanıcı tarafından açılmış")), qPrintable(mesaj));
        // The refusal names the number of the swap that won, which tells the user where the
        // account's lines belong.
        QVERIFY(mesaj.contains(s1.Entity()->No()));
        QCOMPARE(acikTakasSayisi(cariId), 1);
        // The product was made for this test, so one line in total means that the second
        // workstation's line did not get through without its swap.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = $1"), {stok}), 1);
        QCOMPARE(ikinciId, 0);
        QCOMPARE(ikinciSatir, 1);
        QCOMPARE(s1.GetAcikTakasByCari(cariId)->Id(), s1.Entity()->Id());
    }

    void databaseRefusesASecondOpenSwap_data()
    {
        // The same four values are bound to each statement. A statement that does not need one of
        // them still mentions it in a condition such as $2 > 0, which is true for real ids, so
        // that the number of parameters fits. $4 is a document of the first account that has no
        // swap row yet.
        QTest::addColumn<QString>("yazim");
        // $1: an account with an open swap, $2: a reconciled swap of it,
        // $3: an open swap of another account.
        QTest::newRow("new open swap") << "INSERT INTO TAKAS (STOK_FIS_ID, TAKAS_TIPI, TAKAS_FIYAT_TIPI) "
                                          "SELECT $4, 1, 1 WHERE $1 > 0 AND $2 > 0 AND $3 > 0";
        // Changes only the kind in TAKAS. The account stands in STOK_FIS, so the rule must take
        // both tables into account, and the next row attacks the same rule from the document's
        // side.
        QTest::newRow("reconciled swap reopened") << "UPDATE TAKAS SET TAKAS_TIPI = 1 WHERE STOK_FIS_ID = $2 AND $1 > 0 "
                                                     "AND $3 > 0 AND $4 > 0";
        QTest::newRow("open swap moved to the account") << "UPDATE STOK_FIS SET CARI_ID = $1 WHERE ID = $3 AND $2 > 0 "
                                                           "AND $4 > 0";
    }
    // Whoever writes (direct SQL, another program) on another connection:
    // the unique index of the open swaps refuses it.
    void databaseRefusesASecondOpenSwap()
    {
        QFETCH(QString, yazim);
        // Account a gets an open swap, a reconciled one and a bare document, account b an open
        // swap. The rows are written directly, so that the check in the service has no part in the
        // outcome.
        const int a = hesap(*d.manager)->Id(), b = hesap(*d.manager)->Id();
        const int acik = d.Fis(sftTakas, at(2026, 3, 1), a);
        d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", acik}, {"TAKAS_TIPI", 1}, {"TAKAS_FIYAT_TIPI", 1}});
        const int kapali = d.Fis(sftTakas, at(2026, 3, 2), a);
        d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", kapali}, {"TAKAS_TIPI", 2}, {"TAKAS_FIYAT_TIPI", 1}});
        const int diger = d.Fis(sftTakas, at(2026, 3, 3), b);
        d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", diger}, {"TAKAS_TIPI", 1}, {"TAKAS_FIYAT_TIPI", 1}});
        const int yeni = d.Fis(sftTakas, at(2026, 3, 4), a);

        // The connection is named after the data row, which gives each row its own. The error must
        // come from the database, hence the orm error type and not the application's Exception.
        auto baska = shared.Other(QStringLiteral("dogrudan-") + QString::fromLatin1(QTest::currentDataTag()));
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::Error, baska->Execute(yazim, {a, kapali, diger, yeni}));
        // Each account still has exactly its own open swap, so the refused statement left no half
        // result. The query after these counts looks for swaps whose TAKAS_HESAP row is absent or
        // differs. IS DISTINCT FROM also handles a document without account: two NULLs count as
        // equal, NULL against a value as different.
        QCOMPARE(acikTakasSayisi(a), 1);
        QCOMPARE(acikTakasSayisi(b), 1);
        // The mirror follows every swap: kind and account.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM TAKAS t JOIN STOK_FIS f ON f.ID = t.STOK_FIS_ID "
                                     "LEFT JOIN TAKAS_HESAP h ON h.STOK_FIS_ID = t.STOK_FIS_ID "
                                     "WHERE h.STOK_FIS_ID IS NULL OR h.TAKAS_TIPI <> t.TAKAS_TIPI "
                                     "OR h.CARI_ID IS DISTINCT FROM f.CARI_ID")),
                 0);
    }

    // A database that already holds two open swaps of an account gets one:
    // the later one's lines (with their packs) join the first, it goes.
    void upgradeMergesOpenSwapsOfAnAccount()
    {
        // Works on a database of its own, because it must hold rows that the shared one already
        // refuses. Only the model's tables are built first; the script with the rules follows
        // after the rows are in.
        QString ad;
        QSqlDatabase db = kalmora::test::freshDatabase(QString(), &ad);
        kalmora::test::buildModelSchema(db);
        kalmora::test::RowWriter w(db);
        auto ekle = [&](const QString &tablo, const QVariantMap &satir) { w.insert(tablo, satir); };
        ekle(QStringLiteral("CARIBASE"), {{"ID", 1}, {"ROW_VERSION", 1}});
        ekle(QStringLiteral("CARIBASE"), {{"ID", 2}, {"ROW_VERSION", 1}});
        ekle(QStringLiteral("STOK"), {{"ID", 1}, {"ROW_VERSION", 1}, {"URUN_ADI", "A"}, {"DURUM", "T"}});
        struct Fis { int id, cari, tip; };
        // Swaps 10, 11 and 14 are open for account 1, 12 is reconciled for the same account and 13
        // is open for account 2. The id is also the day in January, so 10 is first by date as well
        // as by id. Only the three open ones of account 1 may be merged.
        for (const Fis &f : {Fis{10, 1, 1}, Fis{11, 1, 1}, Fis{12, 1, 2}, Fis{13, 2, 1}, Fis{14, 1, 1}}) {
            ekle(QStringLiteral("STOK_FIS"), {{"ID", f.id}, {"ROW_VERSION", 1}, {"FIS_TIPI", 7}, {"CARI_ID", f.cari},
                                              {"NO", QStringLiteral("TK%1").arg(f.id)}, {"TARIH", at(2025, 1, f.id)}});
            ekle(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", f.id}, {"TAKAS_TIPI", f.tip}, {"TAKAS_FIYAT_TIPI", 1}});
            ekle(QStringLiteral("STOK_HAREKET"), {{"ID", 100 + f.id}, {"ROW_VERSION", 1}, {"STOK_FIS_ID", f.id},
                                                  {"STOK_ID", 1}, {"FIS_TIPI", 7}, {"HAREKET_TIPI", 1}, {"MIKTAR", 1},
                                                  {"GIREN", 1}, {"FARK", 1}, {"GECICI", "F"}});
        }
        ekle(QStringLiteral("SERI_MIAD"), {{"ID", 1}, {"ROW_VERSION", 1}, {"STOK_ID", 1}, {"SERI_NO", "S"}});
        ekle(QStringLiteral("SERI_MIAD_HAREKET"), {{"ID", 1}, {"ROW_VERSION", 1}, {"SERI_MIAD_ID", 1},
                                                   {"STOK_HAREKET_ID", 114}, {"ITSBILDIRIM", "T"}});

        // The merge has to come before the unique index, as PostgreSQL refuses to build one over
        // duplicates. A script that did it the other way round would fail at this call.
        TScriptRunner::Execute(db, DatabaseObjectsScript());
        auto deger = [&](const QString &sql) { return kalmora::test::scalar(db, sql, {}).toString(); };
        // Documents 11 and 14 are gone; the reconciled swap and the other account's swap stay.
        QCOMPARE(deger("SELECT string_agg(ID::text, ',' ORDER BY ID) FROM STOK_FIS"), QStringLiteral("10,12,13"));
        // The lines keep their ids and only point elsewhere: 111 and 114 now belong to 10, while
        // 112 and 113 stay where they were.
        QCOMPARE(deger("SELECT string_agg(ID || ':' || STOK_FIS_ID, ',' ORDER BY ID) FROM STOK_HAREKET"),
                 QStringLiteral("110:10,111:10,112:12,113:13,114:10"));
        QCOMPARE(deger("SELECT STOK_HAREKET_ID || ITSBILDIRIM FROM SERI_MIAD_HAREKET"), QStringLiteral("114T"));
        // The rows existed before TAKAS_HESAP was kept up, so this shows that the script also
        // fills it for old swaps. The parts are document, account and kind.
        QCOMPARE(deger("SELECT string_agg(STOK_FIS_ID || ':' || CARI_ID || ':' || TAKAS_TIPI, ',' ORDER BY 1) "
                       "FROM TAKAS_HESAP"),
                 QStringLiteral("10:1:1,12:1:2,13:2:1"));
        // Run again on the mended database: nothing changes, the index holds.
        TScriptRunner::Execute(db, DatabaseObjectsScript());
        QCOMPARE(deger("SELECT count(*) FROM TAKAS_HESAP"), QStringLiteral("3"));
        // Swap 12 belongs to account 1, which still has open swap 10, so reopening it must fail
        // after the second run too.
        QVERIFY_THROWS_EXCEPTION(kalmora::orm::Error,
                                 kalmora::test::exec(db, QStringLiteral("UPDATE TAKAS SET TAKAS_TIPI = 1 WHERE STOK_FIS_ID = 12")));
        db.close();
    }

    // --- reconciliation ------------------------------------------------------------------

    // Reconciling a received and a given line moves them, packs and
    // tracking flags untouched, into a new numbered reconciled swap with
    // their sums; undoing it brings every row back exactly as it was.
    void reconcileAndUndoRestoreSerialsAndFlags()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        // Only the first product is subject to device tracking. The second one supplies a line
        // that is not reconciled and has to stay in the open swap.
        const int a = urun({{"UTS", "T"}}), b = urun();
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        TStokHareket *alinan = satir(s, a, shrtGiris, 2, 12.5, {"R1", "R2"});
        TStokHareket *kalan = satir(s, b, shrtGiris, 1, 7, {"K1"});
        // Gives out again the pack R1 that the first line received. One serial row therefore has
        // movements on both sides, and a reconciliation that touched serials by mistake would show
        // up in either.
        TStokHareket *verilen = satir(s, a, shrtCikis, 1, 12.5);
        s.AddUpdateSeriMiadHareketi(verilen->TransientId(), QString(), shrtCikis, barkod(a), QStringLiteral("R1"),
                                    QStringLiteral("LOT1"), kMiad, false, QString(), -1, 0, true, QString(), false);
        s.Save();
        const int acikId = s.Entity()->Id();
        // As if notified: drug tracking on a received pack, device tracking on the given one.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T', GLNNO = 'GLN-1' WHERE STOK_HAREKET_ID = $1 "
                              "AND SERI_MIAD_ID = (SELECT ID FROM SERI_MIAD WHERE SERI_NO = 'R2' AND STOK_ID = $2)"),
               {alinan->Id(), a});
        // Written past the service, so that the flags exist without a tracking call. The two lines
        // carry different kinds of flags, which reveals a move that keeps one kind and drops the
        // other.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM = 'T', UTSBILDIRIM_ID = 'U-9' WHERE STOK_HAREKET_ID = $1"),
               {verilen->Id()});
        // Brings the service's objects in line with the SQL above. Otherwise the reconciliation
        // could work with flags from before the updates.
        s.RefreshStokFisHareket();
        const QList<int> satirlar{alinan->Id(), verilen->Id(), kalan->Id()};
        // Taken as the last step before the reconciliation and used twice: the text must be the
        // same after it and again after its undo.
        const QString once = durum(satirlar);
        // Two received and one given make a balance of 1. Moving lines between documents is no
        // stock movement, so this must not change.
        const double bakiyeA = sayi(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = $1"), {a});

        TTakas *uzlasilan = s.IsaretliHareketlerIcinUzlas(kayitlar({alinan}), kayitlar({verilen}));
        QVERIFY(uzlasilan && uzlasilan->Id() > 0);
        QCOMPARE(uzlasilan->TakasTipi(), ttUzlasilmis);
        QVERIFY(uzlasilan->No().startsWith(QStringLiteral("TK-")));
        // The reconciled swap draws a number of its own from the same series instead of taking
        // over the open swap's number.
        QVERIFY(uzlasilan->No() != s.Entity()->No());
        QCOMPARE(s.Entity()->Id(), acikId); // the open swap stays current
        QCOMPARE(belgesi(alinan->Id()), uzlasilan->Id());
        QCOMPARE(belgesi(verilen->Id()), uzlasilan->Id());
        QCOMPARE(belgesi(kalan->Id()), acikId);
        // Only the line of the second product is left in the service's current swap, so the moved
        // lines have also gone from memory and not just from the database.
        QCOMPARE(s.GetStokHareketleriGiris().size(), size_t(1));
        QVERIFY(s.GetStokHareketleriCikis().empty());
        QCOMPARE(durum(satirlar), once);
        QCOMPARE(sayi(QStringLiteral("SELECT GIREN - CIKAN FROM STOK_BAKIYE WHERE STOK_ID = $1"), {a}), bakiyeA);
        QCOMPARE(s.GetKapaliTakasByCari(cari->Id())->Id(), uzlasilan->Id());
        auto liste = s.GetKapaliTakasByCariAll(cari->Id(), {}, {});
        QCOMPARE(liste.size(), size_t(1));
        QCOMPARE(liste[0]->Id, uzlasilan->Id());
        QCOMPARE(liste[0]->FaturaNo, uzlasilan->No());
        // The sums come from the moved lines: 2 received at 12.5 make 25, and 1 given at 12.5
        // makes 12.5. The line left in the open swap, 1 at 7, must not show up in them.
        QCOMPARE(liste[0]->AlinanUzlasilanMiktar, 2.0);
        QCOMPARE(liste[0]->AlinanUzlasilanFiyat, 25.0);
        QCOMPARE(liste[0]->VerilenUzlasilanMiktar, 1.0);
        QCOMPARE(liste[0]->VerilenUzlasilanFiyat, 12.5);

        // The id is copied out first, since the undo removes the swap and the pointer must not be
        // used after it.
        const int uzlasilanId = uzlasilan->Id();
        // The undo takes the lines back into the open swap and then drops the reconciled document.
        // The checks below want all three sides of that: lines returned, document gone, and its
        // TAKAS_HESAP row gone with it.
        s.UzlasmayiSil(uzlasilanId);
        QCOMPARE(durum(satirlar), once);
        for (int h : satirlar)
            QCOMPARE(belgesi(h), acikId);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS WHERE ID = $1"), {uzlasilanId}), 0);
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM TAKAS_HESAP WHERE STOK_FIS_ID = $1"), {uzlasilanId}), 0);
        QVERIFY(!s.GetKapaliTakasByCari(cari->Id()));
        QCOMPARE(s.Entity()->Id(), acikId);
        QCOMPARE(s.GetStokHareketleriGiris().size(), size_t(2));
        QCOMPARE(s.GetStokHareketleriCikis().size(), size_t(1));
        // The objects in memory carry the same flags.
        TStokHareket *geri = s.FindStokHareketByTransientId(verilen->TransientId());
        // The line is fetched anew by its transient id, because the pointer from before the two
        // moves need not be the object the service holds now.
        QVERIFY(geri);
        QCOMPARE(geri->SeriMiadHareketleri().Count(), 1);
        QVERIFY(geri->SeriMiadHareketleri().At(0)->UTSBildirim());
        QCOMPARE(geri->SeriMiadHareketleri().At(0)->UTSBildirimId(), QStringLiteral("U-9"));
        QVERIFY(d.OzetDogru());
    }

    // A failure half-way (the lines' move refused by the database) leaves
    // no reconciled swap, no drawn number and every line in the open swap;
    // so does a record that is no line of the swap.
    void failedReconciliationChangesNothing()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        TStokHareket *alinan = satir(s, urun(), shrtGiris, 1, 5, {"F1"});
        TStokHareket *verilen = satir(s, urun(), shrtCikis, 1, 5);
        const int acikId = s.Entity()->Id();
        // Both lines go into one text; the received line brings the pack that durum() needs.
        const QString once = durum({alinan->Id(), verilen->Id()});
        const int fisler = sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS"));
        // The last number drawn from the series. It must be the same after the failure, so drawing
        // a number has to belong to the same transaction as the move.
        const int seri = sayi(QStringLiteral("SELECT SON_NUMARA FROM KAYIT_NUMARASI WHERE ANAHTAR = 'TTakas.sftTakas'"));

        // A record whose transient id fits no line of the swap. It comes together with a valid
        // received line, so the refusal must stop the whole request and not just skip the odd
        // record.
        TOwningList<TStokHareketiDto> yabanci;
        yabanci.push_back(std::make_unique<TStokHareketiDto>());
        yabanci.back()->TransientId = QStringLiteral("{BASKA}");
        QVERIFY_THROWS_EXCEPTION(Exception, s.IsaretliHareketlerIcinUzlas(kayitlar({alinan}), yabanci));
        // Two empty lists are refused, whereas one empty side is accepted when the other has a
        // line, as undoWithoutOpenSwapMakesOne relies on.
        QVERIFY_THROWS_EXCEPTION(Exception, s.IsaretliHareketlerIcinUzlas({}, {}));

        // Raises an error for the given line alone and lets other rows pass, so the failure
        // strikes during the move. The id is put into the text because a function body cannot take
        // bound parameters.
        d.Exec(QStringLiteral("CREATE FUNCTION takas_engel() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                              "IF NEW.ID = %1 THEN RAISE EXCEPTION 'engellendi'; END IF; RETURN NEW; END $$")
                   .arg(verilen->Id()));
        // Fires only for updates that set STOK_FIS_ID, which is the very step that moves a line.
        // Other updates of the line would not trip it.
        d.Exec(QStringLiteral("CREATE TRIGGER engel BEFORE UPDATE OF STOK_FIS_ID ON STOK_HAREKET "
                              "FOR EACH ROW EXECUTE FUNCTION takas_engel()"));
        // The outcome is only noted here and checked after the trigger and its function are
        // dropped. A check before that could end the test early and leave the trigger on the
        // shared database.
        bool reddedildi = false;
        try {
            s.IsaretliHareketlerIcinUzlas(kayitlar({alinan}), kayitlar({verilen}));
        } catch (const std::exception &) {
            reddedildi = true;
        }
        d.Exec(QStringLiteral("DROP TRIGGER engel ON STOK_HAREKET"));
        d.Exec(QStringLiteral("DROP FUNCTION takas_engel()"));
        QVERIFY(reddedildi);
        // No extra document, no drawn number and both lines where they were: the steps before the
        // failing one have been rolled back too.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_FIS")), fisler);
        QCOMPARE(sayi(QStringLiteral("SELECT SON_NUMARA FROM KAYIT_NUMARASI WHERE ANAHTAR = 'TTakas.sftTakas'")), seri);
        QCOMPARE(belgesi(alinan->Id()), acikId);
        QCOMPARE(belgesi(verilen->Id()), acikId);
        QCOMPARE(durum({alinan->Id(), verilen->Id()}), once);
        QCOMPARE(s.Entity()->Id(), acikId);
        // The service must return to the open swap with both lines in memory, or the user would go
        // on working with a reconciliation that does not exist.
        QCOMPARE(s.GetStokHareketleri().size(), size_t(2));
        QVERIFY(!s.GetKapaliTakasByCari(cari->Id()));

        // Nothing stuck: the same reconciliation goes through afterwards.
        TTakas *uzlasilan = s.IsaretliHareketlerIcinUzlas(kayitlar({alinan}), kayitlar({verilen}));
        QCOMPARE(belgesi(verilen->Id()), uzlasilan->Id());
    }

    // The open swap was removed by hand: undoing brings the lines into a
    // new open swap of the account, never leaves them without a document.
    void undoWithoutOpenSwapMakesOne()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        TStokHareket *alinan = satir(s, urun(), shrtGiris, 1, 5, {"W1"});
        const int satirId = alinan->Id();
        const int eskiAcik = s.Entity()->Id();
        // Reconciles the only line with nothing given in return. The open swap is left without
        // lines, so it can be deleted below without taking any along.
        const int uzlasilan = s.IsaretliHareketlerIcinUzlas(kayitlar({alinan}), {})->Id();
        const QString once = durum({satirId});

        // A second service with the reconciled swap as its current one, as after opening it from
        // the list. This lets the test see what becomes current when exactly that swap is removed.
        TTakasService baska(*d.manager);
        baska.Load(uzlasilan);
        // The swap row goes before its document because it refers to it through STOK_FIS_ID.
        d.Exec(QStringLiteral("DELETE FROM TAKAS WHERE STOK_FIS_ID = $1"), {eskiAcik});
        d.Exec(QStringLiteral("DELETE FROM STOK_FIS WHERE ID = $1"), {eskiAcik});
        baska.UzlasmayiSil(uzlasilan);
        TTakas *acik = baska.GetAcikTakasByCari(cari->Id());
        QVERIFY(acik);
        // The returned swap is a new one, and the line points to it. Falling back on the deleted
        // id would leave the line without a document.
        QVERIFY(acik->Id() != eskiAcik);
        QCOMPARE(belgesi(satirId), acik->Id());
        QCOMPARE(acikTakasSayisi(cari->Id()), 1);
        QCOMPARE(durum({satirId}), once);
        // The removed swap was current: the open swap takes its place.
        QCOMPARE(baska.Entity()->Id(), acik->Id());
        QCOMPARE(baska.GetStokHareketleri().size(), size_t(1));
    }

    // --- matching, balance, lists ------------------------------------------------------------

    void matching_data()
    {
        // Entries are a letter for the product and a quantity. The result has one mark per entry,
        // received side first: "TF|T" means that the first of two received lines was paired with
        // the single given one.
        QTest::addColumn<QString>("alinan");  // product:quantity, …
        QTest::addColumn<QString>("verilen");
        QTest::addColumn<QString>("isaretler"); // marks of received | given
        QTest::newRow("one given for two received") << "A:1,A:1" << "A:1" << "TF|T";
        QTest::newRow("quantity 2 is not two of 1") << "A:2" << "A:1,A:1" << "F|FF";
        QTest::newRow("other product") << "A:1" << "B:1" << "F|F";
        // The sides are ordered differently on purpose: the received A takes the second given
        // entry, B the first, and the last A the third. An entry already paired must be passed
        // over.
        QTest::newRow("each given once, in order") << "A:1,B:3,A:1" << "B:3,A:1,A:1" << "TTT|TTT";
        // The given B:1 finds no partner and stays unmarked, while the two A entries behind it are
        // still reached.
        QTest::newRow("first unmarked match") << "A:1,A:1" << "B:1,A:1,A:1" << "TT|FTT";
        QTest::newRow("earlier marks cleared") << "A:5" << "A:4" << "F|F";
    }
    void matching()
    {
        QFETCH(QString, alinan);
        QFETCH(QString, verilen);
        QFETCH(QString, isaretler);
        auto liste = [](const QString &t) {
            TOwningList<TStokHareketiDto> l;
            for (const QString &p : t.split(QLatin1Char(','))) {
                auto k = std::make_unique<TStokHareketiDto>();
                // The letter's character code serves as the product id, so A becomes 65. Matching
                // looks only at the records, so no product rows are needed.
                k->StokId = p.section(QLatin1Char(':'), 0, 0).at(0).unicode();
                k->Miktar = p.section(QLatin1Char(':'), 1).toDouble();
                k->IsSelected = true; // a mark left from before is cleared
                l.push_back(std::move(k));
            }
            return l;
        };
        auto g = liste(alinan), c = liste(verilen);
        TTakasService s(*d.manager);
        // Sets the marks in both lists directly. A pair needs the same product and the same
        // quantity; quantities are not split or added up.
        s.HareketleriEslestir(g, c);
        QString r;
        for (const auto &k : g)
            r += k->IsSelected ? QLatin1Char('T') : QLatin1Char('F');
        r += QLatin1Char('|');
        for (const auto &k : c)
            r += k->IsSelected ? QLatin1Char('T') : QLatin1Char('F');
        QCOMPARE(r, isaretler);
    }

    void stockStatus_data()
    {
        // Kinds and figures follow the two swaps written below. Over both, product 0 received 2 +
        // 1 and gave 1 + 2, so the difference is 0 and the marker stays empty; product 1 received
        // 2 and gave 5, which makes -3 and C.
        QTest::addColumn<int>("tip");
        QTest::addColumn<QString>("beklenen"); // product index: received/given/difference/marker
        QTest::newRow("all swaps") << int(ttHepsi) << "0:3/3/0/,1:2/5/-3/C,2:4/0/4/G";
        // Product 2 has no line in the open swap and so does not appear, instead of being listed
        // with zeros.
        QTest::newRow("open swap only") << int(ttAcik) << "0:2/1/1/G,1:2/0/2/G";
        QTest::newRow("reconciled only") << int(ttUzlasilmis) << "0:1/2/-1/C,1:0/5/-5/C,2:4/0/4/G";
    }
    // Per product over the account's swaps of the kind, in the order met.
    void stockStatus()
    {
        QFETCH(int, tip);
        QFETCH(QString, beklenen);
        const int cari = hesap(*d.manager)->Id();
        // The position in this list is what the expected texts use, since the real ids depend on
        // the tests that ran before.
        const QList<int> urunler{urun(), urun(), urun()};
        // Writes a swap directly, so a reconciled one can be made without going through a
        // reconciliation. Each tuple holds the product's position, the direction (1 received, 2
        // given) and the quantity.
        auto takas = [&](int takasTipi, const QList<std::tuple<int, int, double>> &satirlar) {
            const int fis = d.Fis(sftTakas, at(2026, 5, 1), cari);
            d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", fis}, {"TAKAS_TIPI", takasTipi}, {"TAKAS_FIYAT_TIPI", 1}});
            for (const auto &[u, yon, miktar] : satirlar)
                d.Hareket(fis, urunler[u], sftTakas, yon, miktar, at(2026, 5, 1));
        };
        takas(1, {{0, 1, 2}, {0, 2, 1}, {1, 1, 2}});
        takas(2, {{0, 1, 1}, {0, 2, 2}, {1, 2, 5}, {2, 1, 4}});
        TTakasService s(*d.manager);
        QStringList r;
        // The result is joined in the order it arrives and not sorted here, so the order of the
        // products is checked along with the figures.
        for (const auto &x : s.GetTakasStokDurumList(cari, TTakasTipi(tip))) {
            r << QStringLiteral("%1:%2/%3/%4/%5")
                     .arg(urunler.indexOf(x->StokId))
                     .arg(x->Giren)
                     .arg(x->Cikan)
                     .arg(x->Fark)
                     .arg(x->HareketTipiStr);
            QCOMPARE(x->UrunAdi, d.Value(QStringLiteral("SELECT URUN_ADI FROM STOK WHERE ID = $1"), {x->StokId}).toString());
            QCOMPARE(x->Barkod, barkod(x->StokId));
        }
        QCOMPARE(r.join(QLatin1Char(',')), beklenen);
    }

    void reconciledListDates_data()
    {
        QTest::addColumn<QDateTime>("baslangic");
        QTest::addColumn<QDateTime>("bitis");
        QTest::addColumn<QString>("beklenen"); // the swaps' days
        // The date that an empty date editor hands over. It must bound nothing, just like an
        // invalid QDateTime.
        const QDateTime bos = at(1899, 12, 30);
        QTest::newRow("no dates: all") << QDateTime() << QDateTime() << "1,5,9";
        QTest::newRow("editors' empty dates: all") << bos << bos << "1,5,9";
        QTest::newRow("start only") << at(2026, 6, 5, 18, 0) << bos << "5,9";
        // The end is given as midnight at the start of the 5th, while that day's swap is from
        // 23:59. It counts only if the end is taken as a whole day.
        QTest::newRow("end only, its last minute counts") << QDateTime() << at(2026, 6, 5) << "1,5";
        QTest::newRow("both, ends included") << at(2026, 6, 5) << at(2026, 6, 9) << "5,9";
        QTest::newRow("nothing between") << at(2026, 6, 6) << at(2026, 6, 8) << "";
    }
    void reconciledListDates()
    {
        QFETCH(QDateTime, baslangic);
        QFETCH(QDateTime, bitis);
        QFETCH(QString, beklenen);
        const int cari = hesap(*d.manager)->Id();
        const int stok = urun();
        // Written in the order 9, 1, 5, so the expected "1,5,9" also proves that the list is
        // sorted by date.
        for (const QDateTime &t : {at(2026, 6, 9, 8, 0), at(2026, 6, 1, 0, 0), at(2026, 6, 5, 23, 59)}) {
            const int fis = d.Fis(sftTakas, t, cari);
            d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", fis}, {"TAKAS_TIPI", 2}, {"TAKAS_FIYAT_TIPI", 1}});
            d.Hareket(fis, stok, sftTakas, 1, 2, t, false, 1, 3); // free goods count in neither sum
        }
        const int acik = d.Fis(sftTakas, at(2026, 6, 5), cari); // an open swap is never listed
        d.w->insert(QStringLiteral("TAKAS"), {{"STOK_FIS_ID", acik}, {"TAKAS_TIPI", 1}, {"TAKAS_FIYAT_TIPI", 1}});
        TTakasService s(*d.manager);
        QStringList gunler;
        // Each swap has one received line of 2 at price 3, so the sums are 2 and 6. With the free
        // piece they would be 3 and 9.
        for (const auto &x : s.GetKapaliTakasByCariAll(cari, baslangic, bitis)) {
            gunler << QString::number(x->UzlasmaTarihi.date().day());
            QCOMPARE(x->AlinanUzlasilanMiktar, 2.0);
            QCOMPARE(x->AlinanUzlasilanFiyat, 6.0);
            QCOMPARE(x->VerilenUzlasilanMiktar, 0.0);
        }
        QCOMPARE(gunler.join(QLatin1Char(',')), beklenen);
    }

    // --- prices -------------------------------------------------------------------------------

    // Each line takes its product's sale price of the line's day; a product
    // without a price that day keeps its line as it was (never price 0).
    void repricing()
    {
        TTakasService s(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(hesap(*d.manager));
        // One product has prices around the line's day, one gets its first price later and one has
        // none. Each stands for a different result of the price lookup.
        const int fiyatli = urun(), sonraFiyatli = urun(), fiyatsiz = urun();
        // A price holds from its date until a later one. For a line of 1 July the 20 from January
        // counts, not the 30 from August.
        d.Fiyat(fiyatli, sfytSatis, at(2026, 1, 1), 20);
        d.Fiyat(fiyatli, sfytSatis, at(2026, 8, 1), 30);
        d.Fiyat(sonraFiyatli, sfytSatis, at(2026, 9, 1), 40);
        TStokHareket *a = satir(s, fiyatli, shrtGiris, 2, 5, {}, at(2026, 7, 1, 10, 0));
        TStokHareket *b = satir(s, sonraFiyatli, shrtCikis, 1, 6, {}, at(2026, 7, 1, 10, 0));
        TStokHareket *c = satir(s, fiyatsiz, shrtGiris, 3, 7, {}, at(2026, 7, 1, 10, 0));
        // Gross price, net price and total read from the stored row, so that a change of one of
        // them without the others is noticed.
        auto satirDurumu = [&](TStokHareket *h) {
            return d.Value(QStringLiteral("SELECT BRUT_FIYAT || '/' || FIYAT || '/' || TUTAR FROM STOK_HAREKET WHERE ID = $1"),
                           {h->Id()})
                .toString();
        };
        const QString bOnce = satirDurumu(b), cOnce = satirDurumu(c);
        // Makes sure that the line really had a price and a total, 3 at 7 making 21, before the
        // test claims that they stayed.
        QVERIFY(cOnce.startsWith(QStringLiteral("7/")) && cOnce.endsWith(QStringLiteral("/21")));
        auto giris = kayitlar({a, c});
        auto cikis = kayitlar({b});
        s.UrunFiyatlariniGuncelle(giris, cikis);
        QCOMPARE(satirDurumu(a), QStringLiteral("20/20/40"));
        QCOMPARE(satirDurumu(b), bOnce);
        QCOMPARE(satirDurumu(c), cOnce);
        // The records handed in are updated as well, so a screen can show the new figures without
        // loading again: 2 at 20 make 40.
        QCOMPARE(giris[0]->BrutFiyat, 20.0);
        QCOMPARE(giris[0]->Tutar, 40.0);
        QCOMPARE(giris[1]->BrutFiyat, 0.0); // untouched record
        QCOMPARE(s.FindStokHareketByTransientId(a->TransientId())->Tutar(), 40.0);
    }

    void takasFiyati_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<int>("stokTipi");
        QTest::addColumn<double>("kar");
        QTest::addColumn<double>("kamuIndirimi");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<double>("beklenen");
        // The result is rounded to two decimals: 33.336 becomes 33.34. The institution discount of
        // 10 on the product has no effect on this basis.
        QTest::newRow("retail") << int(tftPerakende) << 1 << 0.0 << 10.0 << 33.336 << 33.34;
        QTest::newRow("institution without discount") << int(tftKamu) << 1 << 0.0 << 0.0 << 50.0 << 50.0;
        // 11 percent off 50 leaves 44.5.
        QTest::newRow("institution") << int(tftKamu) << 1 << 0.0 << 11.0 << 50.0 << 44.5;
        // Price 0 means that the test writes no price row at all. The result must be 0, not an
        // error.
        QTest::newRow("no price") << int(tftKamu) << 1 << 0.0 << 11.0 << 0.0 << 0.0;
        // Wholesaler: the pharmacist's margin off the price; a non-drug's price
        // first raised by its group's margin (25) and its VAT (10).
        QTest::newRow("wholesaler, drug") << int(tftDepocu) << 1 << 25.0 << 0.0 << 100.0 << 75.0;
        // 100 raised by 25 percent is 125, with 10 percent VAT 137.5, and less the margin of 20
        // percent 110. For the drug above only the last step applies: 100 less 25 percent is 75.
        QTest::newRow("wholesaler, non-drug") << int(tftDepocu) << 2 << 20.0 << 0.0 << 100.0 << 110.0;
    }
    void takasFiyati()
    {
        QFETCH(int, tip);
        QFETCH(int, stokTipi);
        QFETCH(double, kar);
        QFETCH(double, kamuIndirimi);
        QFETCH(double, fiyat);
        QFETCH(double, beklenen);
        const int stok = urun({{"KAMU_INDIRIMI", kamuIndirimi}, {"STOK_TIPI", stokTipi}, {"KAR_ORANI", kar}});
        // The price row is dated a month before the day asked for, so the lookup has to find the
        // price in force and not one of the same day.
        if (fiyat > 0)
            d.Fiyat(stok, sfytSatis, at(2026, 2, 1), fiyat);
        TTakasService s(*d.manager);
        // Margins by the product's own rate, not by price bands.
        s.SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        QCOMPARE(s.TakasFiyatiHesapla(s.FindStokById(stok), at(2026, 3, 1), TTakasFiyatTipi(tip)), beklenen);
    }

    // --- tracking ------------------------------------------------------------------------------

    // The request takes the marked lines' packs (a cancel only the notified
    // ones) with the account's GLN; approval and cancel reach drug tracking
    // as receive + transfer and their cancels, and the flags are stored.
    void drugTracking()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        TStokHareket *a = satir(s, urun(), shrtGiris, 2, 5, {"I1", "I2"});
        TStokHareket *b = satir(s, urun(), shrtGiris, 1, 5, {"I3"});
        // Both lines go into the list, but only the first stays marked. Pack I3 must therefore be
        // absent from each request made from it.
        auto giris = kayitlar({a, b});
        giris[1]->IsSelected = false;
        QVERIFY(its);
        QVERIFY(s.ITSKontrol());

        // Null lists stand for sides that have no grid and give a request without packs. Sending
        // it fails with a message in the request itself, not with an exception, and does not reach
        // the tracking client.
        auto bos = s.TakasITslemleriDto(nullptr, nullptr, false);
        its->Cagrilar.clear();
        s.TakasITSBildir(*bos, false);
        QVERIFY(bos->OperationFailed);
        QCOMPARE(bos->ExceptionMsg, QStringLiteral("Bildirim Yapılacak Ürün Bulunamadı!"));
        QVERIFY(its->Cagrilar.isEmpty());

        auto istek = s.TakasITslemleriDto(&giris, nullptr, false);
        QCOMPARE(istek->GlnNo, cari->GlnNo());
        QCOMPARE(istek->StokFisTipi, sftTakas);
        QStringList seriler;
        // A plus stands for a received pack and a minus for a given one, so the direction in the
        // request is checked together with the serial.
        for (const auto &i : istek->SeriItems)
            seriler << i->SeriNo + (i->IslemTipi == shrtGiris ? "+" : "-");
        QCOMPARE(seriler, (QStringList{"I1+", "I2+"}));
        QVERIFY(s.TakasITslemleriDto(&giris, nullptr, true)->SeriItems.empty()); // nothing notified yet
        // One approval makes two calls in a fixed order, receive and then transfer, each with both
        // packs. The flags and the account's GLN must afterwards be in the database.
        s.TakasITSBildir(*istek, false);
        QCOMPARE(its->Cagrilar, (QStringList{"Alis:2", "DevirSatis:2"}));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1 "
                                     "AND ITSBILDIRIM = 'T' AND GLNNO = $2"),
                      {a->Id(), cari->GlnNo()}),
                 2);

        its->Cagrilar.clear();
        // Built anew after the approval, because the choice of packs depends on the stored flags:
        // the same call gave an empty request before it and gives two packs now.
        auto iptal = s.TakasITslemleriDto(&giris, nullptr, true);
        QCOMPARE(iptal->SeriItems.size(), size_t(2));
        s.TakasITSBildir(*iptal, true);
        QCOMPARE(its->Cagrilar, (QStringList{"AlisIade:2", "DevirIptal:2"}));
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1 AND ITSBILDIRIM = 'T'"),
                      {a->Id()}),
                 0);

        its->Cagrilar.clear();
        // Uses the earlier approval request again, as verification only needs its two packs.
        s.UrunDogrulama(*istek);
        QCOMPARE(its->Cagrilar, QStringList{"Dogrulama:2"});
        // With authorization refused, the verification must end as a failed operation in the
        // request.
        its->Kontrol = false;
        QVERIFY(!s.ITSKontrol());
        auto yetkisiz = s.TakasITslemleriDto(&giris, nullptr, false);
        s.UrunDogrulama(*yetkisiz);
        QVERIFY(yetkisiz->OperationFailed);
        its->Kontrol = true;
    }

    void deviceTracking_data()
    {
        // In the expected call, {b} is the product's barcode, {no} the swap's number and {k} the
        // account's institution code. The test fills them in, since they exist only after the
        // set-up.
        QTest::addColumn<int>("taraf");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QString>("karekod");
        QTest::addColumn<QString>("cagri");
        QTest::addColumn<QString>("kayit"); // stored UTSBILDIRIM|UTSBILDIRIM_ID
        QTest::newRow("give") << int(ttVerilen) << false << "" << "Verme {b} {no} {k} LOT1 D1 1 2026-04-02" << "T|N-D1";
        QTest::newRow("receive") << int(ttAlinan) << false << "" << "Alma {b} LOT1 D1 1 {k}" << "T|N-D1";
        QTest::newRow("receive by identifier") << int(ttAlinan) << false << "KK-1" << "AlmaEssiz KK-1 1 {k}" << "T|N-KK-1";
        // A receipt is not cancelled by its id but answered with a give to the counterparty. The
        // flag is cleared while the id from the new answer is stored.
        QTest::newRow("cancel a receipt gives back") << int(ttAlinan) << true << ""
                                                     << "Verme {b} {no} {k} LOT1 D1 1 2026-04-02" << "F|N-D1";
        // Here the notification itself is cancelled by its id, so no product data is in the call,
        // and the stored id is the answer's.
        QTest::newRow("cancel a give") << int(ttVerilen) << true << "" << "Iptal N-D1" << "F|N-N-D1";
    }
    // Each side calls its operation with the counterparty's institution and
    // the swap's number; the answer's flags are stored on the movement.
    void deviceTracking()
    {
        QFETCH(int, taraf);
        QFETCH(bool, iptal);
        QFETCH(QString, karekod);
        QFETCH(QString, cagri);
        QFETCH(QString, kayit);
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        const int stok = urun({{"UTS", "T"}});
        const TStokHareketTipi yon = taraf == ttVerilen ? shrtCikis : shrtGiris;
        // The pack is received first in either case. For the give, h then moves on to a second
        // line that hands out the same pack, and the checks look at that line's movement.
        TStokHareket *h = satir(s, stok, shrtGiris, 1, 5, {"D1"});
        if (yon == shrtCikis) {
            h = satir(s, stok, shrtCikis, 1, 5);
            s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtCikis, barkod(stok), QStringLiteral("D1"),
                                        QStringLiteral("LOT1"), kMiad, false, QString(), -1, 0, true, QString(), false);
            s.Save();
        }
        // Taken before the refresh and read again at the end, so the test relies on the service
        // keeping this object and updating it in place.
        TSeriMiadHareket *m = h->SeriMiadHareketleri().At(0);
        // A cancel needs a movement that counts as notified and knows its id, so that state is
        // written here instead of making a first call.
        if (iptal)
            d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM = 'T', UTSBILDIRIM_ID = 'N-D1' WHERE ID = $1"),
                   {m->Id()});
        s.RefreshStokFisHareket();

        // The request is built by hand so that every value in the expected call has a known
        // source. The two ids of the item tell the service which stored movement the answer
        // belongs to.
        TUTSIslemleriDto istek;
        istek.TakasTipi = TUtsTakasTipi(taraf);
        istek.FisBilgiDto->KurumNumarasi = cari->UtsKurumKodu();
        istek.FisBilgiDto->BelgeNumarasi = s.Entity()->No();
        auto &item = istek.Add(std::make_unique<TSeriItemsDto>());
        item.SeriMiadHareketId = m->Id();
        item.StokHareketId = h->Id();
        item.Barkod = barkod(stok);
        item.PartiNo = QStringLiteral("LOT1");
        item.SeriNo = QStringLiteral("D1");
        item.Karekod = karekod;
        // Only a cancel carries an id. It is the same value as written to the row above, and it
        // turns up again in the expected cancel call.
        item.BildirimId = iptal ? QStringLiteral("N-D1") : QString();
        item.Tarih = QDate(2026, 4, 2);
        QVERIFY(uts);
        uts->Cagrilar.clear();
        s.TakasUtsBildir(istek, iptal, TUtsTakasTipi(1 - taraf)); // the request's side counts
        cagri.replace(QStringLiteral("{b}"), barkod(stok))
            .replace(QStringLiteral("{no}"), s.Entity()->No())
            .replace(QStringLiteral("{k}"), cari->UtsKurumKodu());
        QCOMPARE(uts->Cagrilar, QStringList{cagri});
        QCOMPARE(istek.ErrorCount, 0);
        // The item and the stored movement must agree: notified after an approval, not notified
        // after a cancel. The object in memory is checked separately from the row.
        QCOMPARE(item.IsBildirildi, !iptal);
        QCOMPARE(d.Value(QStringLiteral("SELECT UTSBILDIRIM || '|' || UTSBILDIRIM_ID FROM SERI_MIAD_HAREKET WHERE ID = $1"),
                         {m->Id()})
                     .toString(),
                 kayit);
        QCOMPARE(m->UTSBildirim(), !iptal);
    }

    // A lot answered on the given side marks that line's lot serials only:
    // the same lot received on another line keeps its flags; a refused item
    // counts an error and changes nothing.
    void deviceTrackingLotStaysOnItsLine()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        const int stok = urun({{"UTS", "T"}});
        // Three packs of one lot come in and two of them go out again, so the lot has movements on
        // both sides with the same serials.
        satir(s, stok, shrtGiris, 3, 5, {"L7.1", "L7.2", "L7.3"}, QDateTime::currentDateTime(), QStringLiteral("L7"));
        TStokHareket *verilen = satir(s, stok, shrtCikis, 2, 5);
        for (const char *seri : {"L7.1", "L7.2"})
            s.AddUpdateSeriMiadHareketi(verilen->TransientId(), QString(), shrtCikis, barkod(stok), QString::fromLatin1(seri),
                                        QStringLiteral("L7"), kMiad, false, QString(), -1, 0, true, QString(), false);
        s.Save();
        s.RefreshStokFisHareket();

        TUTSIslemleriDto istek;
        istek.TakasTipi = ttVerilen;
        // Without a serial the item stands for the lot with its count. It names only the first
        // given movement, yet both given packs have to be marked, which the service must work out
        // from lot and line.
        auto &lot = istek.Add(std::make_unique<TSeriItemsDto>());
        lot.SeriMiadHareketId = verilen->SeriMiadHareketleri().At(0)->Id();
        lot.StokHareketId = verilen->Id();
        lot.PartiNo = QStringLiteral("L7");
        lot.Adet = 2;
        // The serial starts with H, so the fake answers with an error. The lot answered before it
        // must keep its result.
        auto &red = istek.Add(std::make_unique<TSeriItemsDto>());
        red.PartiNo = QStringLiteral("H1");
        red.SeriNo = QStringLiteral("H1-5");
        s.TakasUtsBildir(istek, false, ttVerilen);
        QCOMPARE(istek.ErrorCount, 1);
        QVERIFY(!red.IsBildirildi);
        // In the order of creation: the three received movements stay at F, and the two given ones
        // turn to T. Marking by lot alone would have turned all five.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sh.HAREKET_TIPI || ':' || m.UTSBILDIRIM, ',' ORDER BY m.ID) "
                                        "FROM SERI_MIAD_HAREKET m JOIN STOK_HAREKET sh ON sh.ID = m.STOK_HAREKET_ID "
                                        "WHERE sh.STOK_FIS_ID = $1"),
                         {s.Entity()->Id()})
                     .toString(),
                 QStringLiteral("1:F,1:F,1:F,2:T,2:T"));
    }
    // --- quick serial transfer and the earlier program's swaps ----------------------------

    // Scanned packs go into the account's open swap (made for it), one line
    // per product with its packs, priced by the swap's basis; an unknown
    // product and a doubled pack are not lines of their own.
    void quickSerialTransfer()
    {
        // Names the right to make a new swap, as the transfer is going to create the account's
        // open swap itself.
        fixture::SetRights({{TTakasService::YetkiBolumu() + QStringLiteral(".yeni"), true}});
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        const int a = urun(), b = urun();
        d.Fiyat(a, sfytSatis, at(2026, 1, 1), 12.5);
        d.Fiyat(b, sfytSatis, at(2026, 1, 1), 8);
        // Character 29 is the group separator that ends a field of variable length in a GS1 code,
        // such as the serial. Without it the reader could not tell where the serial stops.
        const QString gs(QChar(29));
        auto kod = [&](int stok, const QString &seri) {
            return Tools::KarekodOlustur(barkod(stok), seri, QStringLiteral("LT"), QStringLiteral("290101"), gs);
        };
        // Five scans: two packs of the first product, one of the second, HS1 again in small
        // letters, and a code put together by hand for a product that does not exist. Small
        // letters must not make it a new pack. In the last code, 01 is followed by the 14-digit
        // product number, 21 by the serial, 17 by the expiry and 10 by the lot.
        const QStringList mesajlar = s.SeriAktar(
            cari->Id(),
            {kod(a, QStringLiteral("HS1")), kod(b, QStringLiteral("HS2")), kod(a, QStringLiteral("HS3")),
             kod(a, QStringLiteral("hs1")), QStringLiteral("0108699999999991") + QStringLiteral("21YOK") + gs + QStringLiteral("17290101") + QStringLiteral("10LT")},
            shrtGiris);
        // Only the unknown product is reported; the repeated scan is dropped without a message.
        // The number appears without the leading zero that fills it up to 14 digits in the code.
        QCOMPARE(mesajlar, QStringList{QStringLiteral("8699999999991-YOK nolu serinin stok kartı bulunamadı!")});
        TTakas *acik = s.GetAcikTakasByCari(cari->Id());
        QVERIFY(acik);
        QVERIFY(acik->No().startsWith(QStringLiteral("TK-")));
        // Each part is product, direction, quantity, price and number of packs. The first
        // product's packs came in first and third place but share one line of 2 at 12.5.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sh.STOK_ID || ':' || sh.HAREKET_TIPI || ':' || sh.MIKTAR || ':' "
                                        "|| sh.BRUT_FIYAT || ':' || (SELECT count(*) FROM SERI_MIAD_HAREKET m "
                                        "WHERE m.STOK_HAREKET_ID = sh.ID), ',' ORDER BY sh.ID) FROM STOK_HAREKET sh "
                                        "WHERE sh.STOK_FIS_ID = $1"),
                         {acik->Id()})
                     .toString(),
                 QStringLiteral("%1:1:2:12.5:2,%2:1:1:8:1").arg(a).arg(b));
    }

    // A pack that cannot be taken is reported and not counted: the line
    // holds only the packs that went in, and a product none of whose packs
    // went in gets no line.
    void quickSerialTransferCountsTheAddedPacks()
    {
        fixture::SetRights({{TTakasService::YetkiBolumu() + QStringLiteral(".yeni"), true}});
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        const int a = urun(), b = urun();
        d.Fiyat(a, sfytSatis, at(2026, 1, 1), 10);
        d.Fiyat(b, sfytSatis, at(2026, 1, 1), 10);
        const QString gs(QChar(29));
        auto kod = [&](int stok, const QString &seri) {
            return Tools::KarekodOlustur(barkod(stok), seri, QStringLiteral("LT"), QStringLiteral("290101"), gs);
        };
        // Puts CS1 and CS9 into stock, so that the second transfer meets two packs it cannot take
        // in again.
        QVERIFY(s.SeriAktar(cari->Id(), {kod(a, QStringLiteral("CS1")), kod(b, QStringLiteral("CS9"))}, shrtGiris)
                    .isEmpty());
        // A second service for the same account: it has to continue the open swap that the first
        // one stored. Of its three packs only CS2 is new.
        TTakasService t(*d.manager);
        const QStringList mesajlar =
            t.SeriAktar(cari->Id(), {kod(a, QStringLiteral("CS1")), kod(a, QStringLiteral("CS2")), kod(b, QStringLiteral("CS9"))},
                        shrtGiris);
        QCOMPARE(mesajlar.size(), 2);
        // The messages follow the order of the scans and start with barcode and serial, so the
        // user can find the pack. The reason follows in brackets.
        QVERIFY2(mesajlar[0].startsWith(barkod(a) + QStringLiteral("-CS1 nolu seri aktarılamadı (")), qPrintable(mesajlar[0]));
        QVERIFY2(mesajlar[1].startsWith(barkod(b) + QStringLiteral("-CS9 nolu seri aktarılamadı (")), qPrintable(mesajlar[1]));
        QVERIFY2(mesajlar[0].contains(QStringLiteral("Stokda Mevcut")), qPrintable(mesajlar[0]));
        const int fis = t.GetAcikTakasByCari(cari->Id())->Id();
        // The first two parts come from the first transfer. The second adds one new line with the
        // single pack CS2 and leaves the earlier line at quantity 1; for the second product
        // nothing is added.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(sh.STOK_ID || ':' || sh.MIKTAR || ':' || (SELECT count(*) "
                                        "FROM SERI_MIAD_HAREKET m WHERE m.STOK_HAREKET_ID = sh.ID), ',' ORDER BY sh.ID) "
                                        "FROM STOK_HAREKET sh WHERE sh.STOK_FIS_ID = $1"),
                         {fis})
                     .toString(),
                 QStringLiteral("%1:1:1,%2:1:1,%1:1:1").arg(a).arg(b));
    }

    // The earlier program's swap rows after the account's last settlement
    // mark, with their totals; none for an account it did not know.
    void carriedOverSwaps()
    {
        TTakasService s(*d.manager);
        TCari *bilinen = hesap(*d.manager);
        TCari *yeni = hesap(*d.manager);
        // This number links the account to the earlier program's rows. It is flushed at once,
        // because the lookups read it from the database side; the other account gets none.
        bilinen->SetFbId(880);
        d.manager->Flush();
        d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOK (ID, BARKOD1, URUNADI) VALUES (8801, '8690000088011', "
                              "'ESKİ İLAÇ') ON CONFLICT DO NOTHING"));
        // The row with product -1 is the mark. Only what comes after it counts, so the first row,
        // 9 pieces from January, must not be in the result.
        d.Exec(QStringLiteral("INSERT INTO kalmora_fb.STOKHAR (ID, URUNKARTID, CARIKARTID, ISLEMYERI, ISLEMTIPI, "
                              "ISLEMTARIHI, RAFAGIRENCIKAN, FIYAT) VALUES "
                              "(88001, 8801, 880, 52, 'C', '2020-01-01', 9, 1), "   // before the mark
                              "(88002, -1, 880, 52, 'G', '2020-02-01', 0, 0), "     // the mark
                              "(88003, 8801, 880, 52, 'C', '2020-03-01', 2, 25), "  // given 50
                              "(88004, 8801, 880, 52, 'G', '2020-04-01', 1, 20) "   // received 20
                              "ON CONFLICT DO NOTHING"));
        const QList<TFBTakasEkstresiDO> satirlar = s.GetFBTakasEkstresi(880);
        // What remains is 2 at 25, given, and 1 at 20, received.
        QCOMPARE(satirlar.size(), 2);
        QCOMPARE(satirlar[0].GirisCikis, shrtCikis);
        QCOMPARE(satirlar[0].Tutar, 50.0);
        QCOMPARE(satirlar[1].GirisCikis, shrtGiris);
        // Worked out from the rows alone, without the database: given adds to Borc and received to
        // Alacak, so the balance is 50 less 20, that is 30.
        const TFBTakasToplamlari t = TTakasService::FBTakasToplamlari(satirlar);
        QCOMPARE(t.Borc, 50.0);
        QCOMPARE(t.Alacak, 20.0);
        QCOMPARE(t.Bakiye(), 30.0);
        // This local variable hides the helper function of the same name for the rest of the test.
        auto kayitlar = s.GetFBTakasByCari(bilinen->Id());
        QCOMPARE(int(kayitlar.size()), 2);
        QCOMPARE(kayitlar[0]->UrunAdi, QStringLiteral("ESKİ İLAÇ"));
        QCOMPARE(kayitlar[1]->HareketTipi, shrtGiris);
        QVERIFY(s.GetFBTakasByCari(yeni->Id()).empty());
    }
    // A pack notified to device tracking cannot be taken off either side,
    // nor its line; one that was not notified can.
    void deviceNotifiedPackStays_data()
    {
        // Crosses the two directions with the two ways of deleting, a single pack or the whole
        // line.
        QTest::addColumn<int>("yon");
        QTest::addColumn<bool>("satirSil");
        QTest::newRow("received pack") << int(shrtGiris) << false;
        QTest::newRow("given pack") << int(shrtCikis) << false;
        QTest::newRow("received line") << int(shrtGiris) << true;
        QTest::newRow("given line") << int(shrtCikis) << true;
    }
    void deviceNotifiedPackStays()
    {
        QFETCH(int, yon);
        QFETCH(bool, satirSil);
        TTakasService s(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(hesap(*d.manager));
        const int stok = urun();
        // A pack has to be in stock before it can be given, so the exit cases first receive the
        // same two serials on another line.
        if (yon == shrtCikis)
            satir(s, stok, shrtGiris, 2, 5, {QStringLiteral("U1"), QStringLiteral("U2")});
        TStokHareket *h = satir(s, stok, TStokHareketTipi(yon), 2, 5, {QStringLiteral("U1"), QStringLiteral("U2")});
        const int satirId = h->Id();
        const QString satirTid = h->TransientId();
        // The ids are kept as text, so they stay usable after the refresh and after the packs or
        // the line are deleted.
        const QString bildirilen = h->SeriMiadHareketleri().At(0)->TransientId();
        const QString bildirilmeyen = h->SeriMiadHareketleri().At(1)->TransientId();
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM = 'T' WHERE ID = $1"),
               {h->SeriMiadHareketleri().At(0)->Id()});
        s.RefreshStokFisHareket();
        // True only if the deletion was refused with exactly this message. A deletion that goes
        // through, or one refused for another reason, gives false and fails the check.
        auto silinemez = [&](const std::function<void()> &aSil) {
            try {
                aSil();
            } catch (const Exception &e) {
                return e.Message() == QStringLiteral("UTS bildirilmiş tekil ürünleri silemezsiniz.");
            }
            return false;
        };
        if (satirSil) {
            // The line holds one notified pack and one that is not; the notified one is enough to
            // protect the line. Both ways of naming the line, by transient id and by stored id,
            // must be refused.
            QVERIFY(silinemez([&] { s.DeleteStokHareketiByTransientId(satirTid); }));
            QVERIFY(silinemez([&] { s.DeleteStokHareketiById(satirId); }));
            QVERIFY(s.FindStokHareketByTransientId(satirTid));
        } else {
            QVERIFY(silinemez([&] { s.DeleteSeriMiadHareketiByTransientId(satirTid, bildirilen); }));
            // The other pack of the same line can go, and after the save one movement is left. The
            // rule therefore works per pack and does not lock the whole line.
            s.DeleteSeriMiadHareketiByTransientId(satirTid, bildirilmeyen);
            s.Save();
            QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = $1"), {satirId}), 1);
        }
    }

    // An approval asks only for the packs not notified yet, a cancel only
    // for the notified ones; an account without a GLN number is refused.
    void drugTrackingRequestsTakeThePacksThatFit()
    {
        TTakasService s(*d.manager);
        s.New(ttAcik);
        TCari *cari = hesap(*d.manager);
        s.Entity()->SetCari(cari);
        TStokHareket *h = satir(s, urun(), shrtGiris, 2, 5, {QStringLiteral("I1"), QStringLiteral("I2")});
        // One of the two packs is marked as notified, so the approval and the cancel must each
        // pick the other half: I2 for the one, I1 for the other.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET ITSBILDIRIM = 'T' WHERE ID = $1"),
               {h->SeriMiadHareketleri().At(0)->Id()});
        s.RefreshStokFisHareket();
        auto giris = kayitlar({h});
        auto seriler = [](const TITSIslemleriDto &aIstek) {
            QStringList l;
            for (const auto &i : aIstek.SeriItems)
                l << i->SeriNo;
            return l.join(u',');
        };
        QCOMPARE(seriler(*s.TakasITSBildirimIstegi(&giris, nullptr, false)), QStringLiteral("I2"));
        QCOMPARE(seriler(*s.TakasITSBildirimIstegi(&giris, nullptr, true)), QStringLiteral("I1"));
        // Emptied on the managed account object without saving; the service sees it because the
        // swap refers to the same object.
        cari->SetGlnNo(QString());
        QVERIFY_THROWS_EXCEPTION(Exception, s.TakasITSBildirimIstegi(&giris, nullptr, false));
    }

    // Whole days; an empty date bounds nothing.
    void dateRange_data()
    {
        QTest::addColumn<QDateTime>("bas");
        QTest::addColumn<QDateTime>("bit");
        QTest::addColumn<QString>("kalan");
        const QDateTime bos = QDateTime(Tools::EmptyDate(), QTime(0, 0));
        QTest::newRow("no dates: all") << QDateTime() << QDateTime() << "1,3,5";
        QTest::newRow("editors' empty dates: all") << bos << bos << "1,3,5";
        // The start is 23:00 on the 3rd and that day's line is from 18:00. It stays, because only
        // the day of the start counts.
        QTest::newRow("start only") << at(2026, 3, 3, 23, 0) << QDateTime() << "3,5";
        // Midnight of the 3rd as the end must still let in the line from 18:00 on that day.
        QTest::newRow("end only, its evening counts") << QDateTime() << at(2026, 3, 3) << "1,3";
        QTest::newRow("both, ends included") << at(2026, 3, 1) << at(2026, 3, 5) << "1,3,5";
        QTest::newRow("nothing between") << at(2026, 3, 4) << at(2026, 3, 4) << "";
    }
    void dateRange()
    {
        QFETCH(QDateTime, bas);
        QFETCH(QDateTime, bit);
        QFETCH(QString, kalan);
        TOwningList<TStokHareketiDto> l;
        // The day is also stored as the row number, which is then read back to see which lines are
        // left.
        for (int gun : {1, 3, 5}) {
            auto k = std::make_unique<TStokHareketiDto>();
            k->SiraNo = gun;
            k->IslemTarihi = at(2026, 3, gun, 18, 0);
            l.push_back(std::move(k));
        }
        // Removes the lines outside the range from the list handed in, so callers that still need
        // the full list must keep their own.
        TTakasService::TarihAraligindakiler(l, bas, bit);
        QStringList gunler;
        for (const auto &k : l)
            gunler << QString::number(k->SiraNo);
        QCOMPARE(gunler.join(u','), kalan);
    }

    // A typed line: refused without quantity or price, skipped without a
    // product; a stored line keeps room for its serials; a valid one is
    // written and the new open swap stored with it.
    void typedLine_data()
    {
        // The first column only says whether the line has a product: 1 makes a new one in the
        // test, 0 leaves the id at 0. The last column is the expected number of stored lines.
        QTest::addColumn<int>("stok");
        QTest::addColumn<double>("miktar");
        QTest::addColumn<double>("fiyat");
        QTest::addColumn<QString>("hata");
        QTest::addColumn<int>("satirlar");
        QTest::newRow("written") << 1 << 2.0 << 12.5 << QString() << 1;
        // No message and no line: a row without a product counts as not filled in yet, so the call
        // returns false instead of throwing.
        QTest::newRow("no product") << 0 << 1.0 << 10.0 << QString() << 0;
        QTest::newRow("no quantity") << 1 << 0.0 << 10.0 << QStringLiteral("Miktar Sıfır Olamaz!") << 0;
        QTest::newRow("no price") << 1 << 1.0 << 0.0 << QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!") << 0;
        QTest::newRow("negative price") << 1 << 1.0 << -3.0 << QStringLiteral("Girilen Ürünün Fiyat Sıfırdan Küçük Olamaz!")
                                        << 0;
    }
    void typedLine()
    {
        QFETCH(int, stok);
        QFETCH(double, miktar);
        QFETCH(double, fiyat);
        QFETCH(QString, hata);
        QFETCH(int, satirlar);
        // One right covers new lines and the other changes to stored ones, and both are granted
        // here, so a refusal can only come from the values.
        fixture::SetRights({{TTakasService::YetkiBolumu() + QStringLiteral(".yeni"), true},
                            {TTakasService::YetkiBolumu() + QStringLiteral(".düzelt"), true}});
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.AcikTakasiAc(cari->Id());
        TStokHareketiDto dto;
        dto.HareketTipi = shrtGiris;
        dto.StokId = stok ? urun() : 0;
        dto.Miktar = miktar;
        dto.BrutFiyat = fiyat;
        if (hata.isEmpty()) {
            QCOMPARE(s.SatirKaydet(dto), satirlar > 0);
        } else {
            try {
                s.SatirKaydet(dto);
                QFAIL("the line was written");
            } catch (const Exception &e) {
                QCOMPARE(e.Message(), hata);
            }
        }
        // Counts over all documents of the account, so a line that ended up in some other document
        // would show too.
        QCOMPARE(sayi(QStringLiteral("SELECT count(*) FROM STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID "
                                     "WHERE f.CARI_ID = $1"),
                      {cari->Id()}),
                 satirlar);
        // The number of lines serves as the number of open swaps as well: a refused or skipped
        // line must not leave an empty swap behind, and a written one brings exactly one.
        QCOMPARE(acikTakasSayisi(cari->Id()), satirlar);
        if (satirlar > 0)
            QCOMPARE(d.Value(QStringLiteral("SELECT sh.MIKTAR || '/' || sh.BRUT_FIYAT || '/' || sh.TUTAR FROM "
                                            "STOK_HAREKET sh JOIN STOK_FIS f ON f.ID = sh.STOK_FIS_ID WHERE f.CARI_ID = $1"),
                             {cari->Id()})
                         .toString(),
                     QStringLiteral("2/12.5/25"));
    }

    // A stored line of two packs takes no quantity below two.
    void typedLineKeepsRoomForItsSerials()
    {
        fixture::SetRights({{TTakasService::YetkiBolumu() + QStringLiteral(".yeni"), true},
                            {TTakasService::YetkiBolumu() + QStringLiteral(".düzelt"), true}});
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.AcikTakasiAc(cari->Id());
        const int a = urun();
        TStokHareket *h = satir(s, a, shrtGiris, 2, 10, {QStringLiteral("YS1"), QStringLiteral("YS2")});
        // Starts from the stored line, and the transient id makes the call change that line rather
        // than add another. Product, direction and price stay the same, so the quantity is the
        // only thing under test.
        TStokHareketiDto dto = TStokFisHesaplama::ToDto(*h, stIlac);
        dto.TransientId = h->TransientId();
        // One is less than the two packs on the line. The message tells the user to delete a pack
        // first, and the stored quantity must remain 2.
        dto.Miktar = 1;
        try {
            s.SatirKaydet(dto);
            QFAIL("the line was written");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Miktar Sayısı Seri Sayısından Küçük Olamaz!\r\nSeriyi Çıkartmak İçin Üzerine Gelip Silin"));
        }
        QCOMPARE(sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {h->Id()}), 2);
        // The record is used again after the refusal. Three is more than the number of packs,
        // which is allowed: a line may have pieces without a serial.
        dto.Miktar = 3;
        QVERIFY(s.SatirKaydet(dto));
        QCOMPARE(sayi(QStringLiteral("SELECT MIKTAR FROM STOK_HAREKET WHERE ID = $1"), {h->Id()}), 3);
    }

    // A pack shows as a swap's exit only while that exit is its one movement.
    void swapExitShows()
    {
        TTakasService s(*d.manager);
        TCari *veren = hesap(*d.manager);
        const int a = urun();
        s.AcikTakasiAc(veren->Id());
        satir(s, a, shrtGiris, 1, 10, {QStringLiteral("SX1")});
        // So far the pack has only been received, so there is no exit to show.
        QVERIFY(!s.TakasCikisiGorunuyor(a, QStringLiteral("SX1"), kMiad));
        TTakasService t(*d.manager);
        t.AcikTakasiAc(hesap(*d.manager)->Id());
        // A second service gives the same pack to another account. Now there are two movements,
        // and the exit alone no longer describes the pack.
        satir(t, a, shrtCikis, 1, 10, {QStringLiteral("SX1")});
        QVERIFY(!t.TakasCikisiGorunuyor(a, QStringLiteral("SX1"), kMiad));
        // Takes away the receipt's movement directly in the database, which leaves the exit as the
        // pack's only one. The serial is used in no other test, so the statement touches nothing
        // else.
        d.Exec(QStringLiteral("DELETE FROM SERI_MIAD_HAREKET WHERE SERI_MIAD_ID IN (SELECT ID FROM SERI_MIAD WHERE "
                              "SERI_NO = 'SX1') AND STOK_HAREKET_ID IN (SELECT ID FROM STOK_HAREKET WHERE HAREKET_TIPI = 1)"));
        QVERIFY(t.TakasCikisiGorunuyor(a, QStringLiteral("SX1"), kMiad));
        // A serial without any row must give false and not an error.
        QVERIFY(!t.TakasCikisiGorunuyor(a, QStringLiteral("SX9"), kMiad));
    }

    // The device-tracking request of a line: generated serials of one lot
    // go as that lot with their count, another pack as itself; a cancel
    // takes only the notified packs.
    void deviceTrackingRequestOfLines()
    {
        TTakasService s(*d.manager);
        TCari *cari = hesap(*d.manager);
        s.New(ttAcik);
        s.Entity()->SetCari(cari);
        const int stok = urun({{"UTS", "T"}});
        // Quantity 4 leaves room for the three generated serials, which consist of the lot, a dot
        // and a number, and for the separately named pack added next.
        TStokHareket *h = satir(s, stok, shrtGiris, 4, 5,
                                {QStringLiteral("LTA.1"), QStringLiteral("LTA.2"), QStringLiteral("LTA.3")},
                                QDateTime::currentDateTime(), QStringLiteral("LTA"));
        s.AddUpdateSeriMiadHareketi(h->TransientId(), QString(), shrtGiris, barkod(stok), QStringLiteral("TEK1"),
                                    QStringLiteral("LTB"), kMiad, false, QString(), -1, 0, true, QString(), false);
        s.Save();
        // Fetched again after the save, so that the line's packs are those the service holds now.
        h = s.FindStokHareketByTransientId(h->TransientId());
        std::unique_ptr<TUTSIslemleriDto> istek = s.TakasUtsIstegi({h->TransientId()}, ttAlinan, false);
        QCOMPARE(istek->TakasTipi, ttAlinan);
        QCOMPARE(istek->FisBilgiDto->KurumNumarasi, cari->UtsKurumKodu());
        QCOMPARE(istek->FisBilgiDto->BelgeNumarasi, s.Entity()->No());
        QStringList ogeler;
        for (const auto &i : istek->SeriItemsDtoList)
            ogeler << i->PartiNo + u':' + i->SeriNo + u':' + QString::number(i->Adet);
        // Lot, serial and count. The three generated serials become one entry with an empty serial
        // and count 3, while TEK1 does not follow the pattern of its lot LTB and goes alone with
        // count 1.
        QCOMPARE(ogeler.join(u','), QStringLiteral("LTA::3,LTB:TEK1:1"));
        // The given side holds none of them; a cancel takes the notified ones only.
        QVERIFY(s.TakasUtsIstegi({h->TransientId()}, ttVerilen, false)->SeriItemsDtoList.empty());
        // The same line gives an empty request for the other side, and for a cancel as long as
        // nothing is notified.
        QVERIFY(s.TakasUtsIstegi({h->TransientId()}, ttAlinan, true)->SeriItemsDtoList.empty());
        // Marks a single pack and gives it an id. The cancel request must then contain this pack
        // alone and carry the id, since the tracking service cancels a give by that id.
        d.Exec(QStringLiteral("UPDATE SERI_MIAD_HAREKET SET UTSBILDIRIM = 'T', UTSBILDIRIM_ID = 'B9' WHERE "
                              "STOK_HAREKET_ID = $1 AND SERI_MIAD_ID IN (SELECT ID FROM SERI_MIAD WHERE SERI_NO = 'TEK1')"),
               {h->Id()});
        s.RefreshStokFisHareket();
        std::unique_ptr<TUTSIslemleriDto> iptal = s.TakasUtsIstegi({h->TransientId()}, ttAlinan, true);
        QCOMPARE(int(iptal->SeriItemsDtoList.size()), 1);
        QCOMPARE(iptal->SeriItemsDtoList.front()->SeriNo, QStringLiteral("TEK1"));
        QCOMPARE(iptal->SeriItemsDtoList.front()->BildirimId, QStringLiteral("B9"));
        QVERIFY(iptal->SeriItemsDtoList.front()->IsBildirildi);
    }
};

// Provides a main function with a QCoreApplication, so the tests run without a display. The moc
// file is included below because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestTakas)
#include "tst_takas.moc"
