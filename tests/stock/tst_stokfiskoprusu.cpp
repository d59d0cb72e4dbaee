// The tracking and cash-register bridges of a stock document, against fake
// tracking clients that answer per serial: the operation chosen by document
// type, the results on the serial movements (kept even when the document
// save fails), the device-tracking request of a document and the marking by
// lot, the receipt record and the cash-register state.

#include "StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/CKBHareket.h"
#include "data/EczaneParametreleri.h"
#include "data/Cari.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "stock/OkcTools.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokFisService.h"
#include "tests/harness/BosTakipIstemcileri.h"
#include "tests/harness/TestCertificate.h"
#include "tests/tracking/ItsCevaplayici.h"
#include "tracking/ItsIslemleriService.h"
#include "tracking/UTSService.h"
#include "stock/StokFisKoprusu.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/RecordingInteraction.h"

#include <QTemporaryDir>
#include <map>

using namespace stockfx;

namespace {

// Drug tracking that answers each pack by its serial: "H…" serials fail
// with code 11, the rest are notified. Records the operations called.
class FakeIts : public kalmora::test::TBosItsIstemcisi {
public:
    // What ITSKontrol reports. False plays missing credentials, and the bridge must then call no
    // operation.
    bool Kontrol = true;
    bool Coksun = false; // the whole request fails
    QStringList Cagrilar;
    TITSIslemleriDto *Son = nullptr;
    // Copies of the last request's header. The bridge builds the request itself in
    // CanDeleteSeriMiad, so a test can see these values only through the fake.
    QString SonGln, SonIslemNo, SonHastaTc;
    bool SonUrunleriGonder = true;

    bool ITSKontrol() override { return Kontrol; }
    void Alis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Alis"), d, true); }
    void AlisIade_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("AlisIade"), d, false); }
    void Satis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("Satis"), d, true); }
    void SatisIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("SatisIptal"), d, false); }
    void DevirSatis_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirSatis"), d, true); }
    void DevirIptal_ITSOnay(TITSIslemleriDto &d) override { cevapla(QStringLiteral("DevirIptal"), d, false); }
    // The reason code is made part of the recorded name, so a test can check which one the bridge
    // chose, as in "Deaktivasyon:40".
    void Deaktivasyon_ITSOnay(TITSIslemleriDto &d, const QString &aItsTip) override
    {
        cevapla(QStringLiteral("Deaktivasyon:") + aItsTip, d, true);
    }
    void UrunDogrulama(TITSIslemleriDto &) override { Cagrilar << QStringLiteral("Dogrulama"); }

private:
    // An accepted pack changes its state: a notification leaves it notified,
    // a cancel not notified.
    void cevapla(const QString &ad, TITSIslemleriDto &d, bool)
    {
        // Recorded before the failure branch, so a request that fails as a whole still counts as a
        // call.
        Cagrilar << ad;
        SonGln = d.GlnNo;
        SonIslemNo = d.IslemNo;
        SonHastaTc = d.HastaTcKimlik;
        SonUrunleriGonder = d.UrunleriGonder;
        // Plays an unreachable server: the request is marked failed and no pack is answered, so
        // the bridge has no pack result to store.
        if (Coksun) {
            d.OperationFailed = true;
            d.ExceptionMsg = QStringLiteral("Sunucuya ulaşılamadı");
            ++d.ErrorCount;
            return;
        }
        for (auto &i : d.SeriItems) {
            // A swap's receive side takes the incoming packs, its transfer side the outgoing ones.
            if (d.StokFisTipi == sftTakas && (ad.startsWith(QLatin1String("Alis")) ? i->IslemTipi == shrtCikis
                                                                                    : i->IslemTipi == shrtGiris))
                continue;
            // Set for refused packs as well. It separates a pack the server has answered, with
            // whatever result, from one it said nothing about.
            i->Cevaplandi = true;
            if (i->SeriNo.startsWith(QLatin1Char('H'))) {
                i->ResultCode = 11;
                i->Aciklama = QStringLiteral("Ürün stokta yok");
                ++d.ErrorCount;
            } else {
                // Flips the flag instead of setting it, so the starting state matters: packs for a
                // cancel have to be created as notified (the "*" in belge), or the cancel would
                // leave them notified.
                i->ItsBildirim = !i->ItsBildirim;
            }
        }
    }
};

// Device tracking that answers by the item's serial (or lot for a lot
// item): "H…" an error, "U…" a warning, "X…" a thrown transport error, the
// rest information with the notification id "N-" + serial or lot.
class FakeUts : public kalmora::test::TBosUtsIstemcisi {
public:
    // One text per call with its arguments in order, so a test can compare operation and arguments
    // in a single string.
    QStringList Cagrilar;

    TResult AlmaBildirByUrunNumarasi(const QString &u, const QString &l, const QString &s, int a,
                                     const QString &k) override
    {
        // The key that decides the answer is the serial, or the lot when there is no serial. The
        // same rule holds in the other calls by product number that take a serial.
        return cevap(QStringLiteral("AlmaUrun %1 %2 %3 %4 %5").arg(u, l, s).arg(a).arg(k), s.isEmpty() ? l : s);
    }
    TResult AlmaBildirByEssizKimlik(const QString &e, int a, const QString &k) override
    {
        return cevap(QStringLiteral("AlmaEssiz %1 %2 %3").arg(e).arg(a).arg(k), e);
    }
    TResult AlmaBildirByVermeBildirimId(const QString &v, int a, const QString &k) override
    {
        return cevap(QStringLiteral("AlmaVerme %1 %2 %3").arg(v).arg(a).arg(k), v);
    }
    TResult TuketiciyeVermeBildirByUrunNumarasi(const QString &u, const QDate &t, const QString &l, const QString &s,
                                                int a, const QString &b, const TTuketiciBilgiDto &tk) override
    {
        // The last word shows the kind of consumer data: "diger" when no identity number is known,
        // otherwise the number itself.
        return cevap(QStringLiteral("TuketiciUrun %1 %2 %3 %4 %5 %6 %7")
                         .arg(u, t.toString(Qt::ISODate), l, s)
                         .arg(a)
                         .arg(b, tk.KimlikBilgisiAciklamaTuru == kbatDiger ? QStringLiteral("diger") : tk.TcKimlik),
                     s.isEmpty() ? l : s);
    }
    TResult TuketiciyeVermeBildirByEssizKimlik(const QString &e, const QDate &, int a, const QString &,
                                               const TTuketiciBilgiDto &) override
    {
        return cevap(QStringLiteral("TuketiciEssiz %1 %2").arg(e).arg(a), e);
    }
    TResult VermeBildirByUrunNumarasi(const QString &u, const QString &bn, const QString &k, const QString &l,
                                      const QString &s, int a, const QString &, const QDate &) override
    {
        return cevap(QStringLiteral("VermeUrun %1 %2 %3 %4 %5 %6").arg(u, bn, k, l, s).arg(a), s.isEmpty() ? l : s);
    }
    TResult VermeBildirByEssizKimlik(const QString &e, const QString &k, const QString &bn, int a) override
    {
        return cevap(QStringLiteral("VermeEssiz %1 %2 %3 %4").arg(e, k, bn).arg(a), e);
    }
    // A consumer's return by product number carries no serial, so the lot decides the answer.
    TResult TuketicidenIadeAlmaBildirByUrunNumarasi(const QString &u, const QString &l, int a) override
    {
        return cevap(QStringLiteral("IadeUrun %1 %2 %3").arg(u, l).arg(a), l);
    }
    TResult TuketicidenIadeAlmaBildirByEssizKimlik(const QString &e, int a) override
    {
        return cevap(QStringLiteral("IadeEssiz %1 %2").arg(e).arg(a), e);
    }
    TResult TuketicidenIadeAlmaBildirByBildirimId(const QString &v, int a) override
    {
        return cevap(QStringLiteral("IadeBildirim %1 %2").arg(v).arg(a), v);
    }
    TResult IptalBildirByUrl(const QString &b, const QString &url) override
    {
        // A cancel is answered by the notification id it cancels. Ids made here begin with "N-",
        // so cancelling one of them succeeds.
        return cevap(QStringLiteral("Iptal %1 %2").arg(b, url), b);
    }

private:
    TResult cevap(const QString &cagri, const QString &anahtar)
    {
        // The call is recorded before the exception, so a call that ends in a transport error is
        // on the list too.
        Cagrilar << cagri;
        if (anahtar.startsWith(QLatin1Char('X')))
            throw Exception(QStringLiteral("ÜTS sunucusu yanıt vermedi"));
        auto r = std::make_unique<THareketBildirimResultDto>();
        TUtsMesajTipi tip = mtUtsBilgi;
        if (anahtar.startsWith(QLatin1Char('H')))
            tip = mtUtsHata;
        else if (anahtar.startsWith(QLatin1Char('U')))
            tip = mtUtsUyari;
        // Odd lots answer with the id in the first parameter instead of SNC.
        const QString id = QStringLiteral("N-") + anahtar;
        // Keys with M return success with SNC left empty and the id as the first of two message
        // parameters: lot "M1" gives "N-M1" there. Other successes have the id in SNC; errors and
        // warnings bring no id.
        if (tip == mtUtsBilgi && anahtar.startsWith(QLatin1Char('M')))
            r->MSJList.push_back(std::make_unique<TMSJ>(QStringLiteral("Tamam"), QStringLiteral("UTS-B1"), tip,
                                                        QStringList{id, QStringLiteral("ikinci")}));
        else {
            if (tip == mtUtsBilgi)
                r->SNC = id;
            r->MSJList.push_back(std::make_unique<TMSJ>(QStringLiteral("Mesaj ") + anahtar, QStringLiteral("UTS-X"),
                                                        tip, QStringList{QStringLiteral("p1"), QStringLiteral("p2")}));
        }
        // One record in the second result list, so that a test can see whether the bridge carries
        // that list over into the item's result.
        r->VBBList.push_back(std::make_unique<TVBB>(QStringLiteral("V1"), 2, QStringLiteral("G1"), QDate(2026, 1, 2),
                                                    QStringLiteral("B1")));
        return r;
    }
};

} // namespace

class TestStokFisKoprusu : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    // The test functions share one database and leave their rows in it. Products and documents are
    // therefore numbered by n, and queries are limited to the document under test.
    fixture::SharedDatabase shared;
    StockDb d;
    // Second connection to the same database, handed to the bridge for its own writes. A rollback
    // on the object manager's connection cannot undo what was committed here, which is what the
    // "survive" tests rely on.
    std::unique_ptr<kalmora::orm::Connection> kendi;
    int grup = 0;
    // Running number behind barcodes, product names and document numbers. Tests also read it right
    // after urun() to build a serial that is not used elsewhere.
    int n = 0;

    // The document under test and what the bridge's owner does on save.
    TStokFis *fis = nullptr;
    // Called by the bridge to save the document. kopru() sets the normal version, so a test that
    // wants a failing save has to assign its own after calling kopru().
    std::function<void()> kaydet;
    int kayitSayisi = 0;
    // Plain pointers into clients owned by the bridge: valid only while the bridge lives, and null
    // when a test uses no client or a real one.
    FakeIts *its = nullptr;
    FakeUts *uts = nullptr;

    // aGercekIts: a drug-tracking client of its own in place of the fake.
    std::unique_ptr<TStokFisKoprusu> kopru(bool istemciler = true,
                                           std::unique_ptr<IItsIslemleriService> aGercekIts = nullptr,
                                           std::unique_ptr<IUTSService> aGercekUts = nullptr)
    {
        // A fake is made only if clients are wanted and no real one was passed. With istemciler
        // false and nothing passed, the bridge gets null clients, the case of an installation with
        // no client registered.
        auto i = istemciler && !aGercekIts ? std::make_unique<FakeIts>() : nullptr;
        auto u = istemciler && !aGercekUts ? std::make_unique<FakeUts>() : nullptr;
        // The addresses must be taken before the pointers are moved into the bridge's arguments
        // below.
        its = i.get();
        uts = u.get();
        std::unique_ptr<IItsIslemleriService> itsIstemcisi = aGercekIts ? std::move(aGercekIts) : std::move(i);
        std::unique_ptr<IUTSService> utsIstemcisi = aGercekUts ? std::move(aGercekUts) : std::move(u);
        kayitSayisi = 0;
        // The normal save: flush the object manager inside a transaction and commit.
        kaydet = [this] {
            auto tx = d.connection->BeginTransaction();
            d.manager->Flush();
            tx->Commit();
        };
        // Connection, document and save are passed as functions and looked up when the bridge
        // needs them, so a test may still exchange kaydet or fis after the bridge has been made.
        return std::make_unique<TStokFisKoprusu>(
            *d.manager, [this]() -> kalmora::orm::Connection & { return *kendi; },
            TStokFisKoprusu::TBaglam{[this] { return fis; },
                                     [this] {
                                         // Counted before saving, so a save that throws is counted
                                         // as well.
                                         ++kayitSayisi;
                                         kaydet();
                                     }},
            std::move(itsIstemcisi), std::move(utsIstemcisi));
    }

    // The real drug-tracking client on the local stand-in.
    std::unique_ptr<IItsIslemleriService> gercekIts(kalmora::test::ServerThread &aSunucu, int aZamanAsimiMs)
    {
        TItsOrtami o;
        // The address is captured by value, so the settings function does not refer back to the
        // server object. The paths set below are the ones for which the tests register answers.
        o.AyarlariYukle = [url = aSunucu.server().url(QStringLiteral("/"))] {
            TItsAyarlari a;
            a.UserName = QStringLiteral("u");
            a.Password = QStringLiteral("p");
            a.GLN = QStringLiteral("8680000000099");
            a.ItsBaseUrl = url;
            a.ItsToken = QStringLiteral("t");
            a.Alis = QStringLiteral("alis");
            a.Deaktivasyon = QStringLiteral("deak");
            a.SatisIade = QStringLiteral("iptal");
            return a;
        };
        // The client wants somewhere to store a token; the tests have no use for it, so it is
        // dropped.
        o.TokenKaydet = [](const QString &) {};
        // The local server presents the test certificate. Without it on this list the TLS
        // connection would not be accepted, so initTestCase must have made it first.
        o.GuvenilenSertifikalar = {m_sertifika.certificate};
        o.ZamanAsimiMs = aZamanAsimiMs;
        return std::make_unique<TItsIslemleriService>(o);
    }
    // The real device-tracking client on the local stand-in.
    std::unique_ptr<IUTSService> gercekUts(kalmora::test::ServerThread &aSunucu)
    {
        TUtsOrtami o;
        o.AyarlariYukle = [url = aSunucu.server().url(QStringLiteral("/"))] {
            TUtsAyarlari a;
            a.UTSToken = QStringLiteral("t");
            a.BaseUrl = url;
            a.TuketiciyeVermeBildirim = QStringLiteral("tuketici");
            return a;
        };
        // Same certificate as for the drug-tracking client, as both talk to the same kind of local
        // TLS server.
        o.GuvenilenSertifikalar = {m_sertifika.certificate};
        return std::make_unique<TUTSService>(o);
    }
    // Holds the certificate files; QTemporaryDir removes the directory when the test object is
    // destroyed.
    QTemporaryDir m_sertifikaKlasoru;
    kalmora::test::TestCertificate m_sertifika;

    // Stores a product and returns its id. uts marks it as tracked by the device system, which
    // decides whether it enters a device-tracking request; departman 0 leaves it without a
    // cash-register department.
    int urun(bool uts = false, int departman = 0)
    {
        ++n;
        QVariantMap extra;
        if (uts)
            extra.insert(QStringLiteral("UTS"), QStringLiteral("T"));
        if (departman)
            extra.insert(QStringLiteral("DEPARTMAN_ID"), departman);
        // The number is padded to five digits, so the barcode keeps its length of 13: for n = 7 it
        // ends in 00007.
        return d.Urun(QStringLiteral("86940000%1").arg(n, 5, 10, QLatin1Char('0')), QStringLiteral("KÖPRÜ %1").arg(n),
                      grup, extra);
    }
    // A new stored document of the type with the given lines: each line a
    // product and its serials "serial/lot" (ITS-notified when marked "*").
    TStokFis *belge(std::unique_ptr<TStokFis> yeni, TStokFisTipi tip,
                    const QList<QPair<int, QStringList>> &satirlar, TStokHareketTipi yon = shrtHepsi)
    {
        yeni->SetFisTipi(tip);
        yeni->SetNo(QStringLiteral("K%1").arg(++n));
        yeni->SetTarih(at(2026, 9, 14));
        // A direction passed in wins. Otherwise purchase, sale return and quick entry bring goods
        // in and the other types, swap and wastage included, take them out. All lines of the
        // document get the same direction.
        const TStokHareketTipi y = yon != shrtHepsi ? yon
            : (tip == sftAlisFaturasi || tip == sftSatisIade || tip == sftHizliStokGirisi) ? shrtGiris
                                                                                              : shrtCikis;
        for (const auto &s : satirlar) {
            TStok *stok = d.manager->Find<TStok>(s.first);
            // The quantity is the number of serials, so a line with an empty list has quantity 0.
            TStokHareket *h = yeni->StokHareketleri().Add(std::make_unique<TStokHareket>(yeni.get(), stok, tip, y, s.second.size(), 10));
            h->SetKdvOrani(8);
            for (QString seri : s.second) {
                // The "*" must be removed before the text is split, or it would end up in the lot:
                // "B3/L*" means serial B3, lot L, already notified.
                const bool bildirildi = seri.endsWith(QLatin1Char('*'));
                seri.remove(QLatin1Char('*'));
                const QString no = seri.section(QLatin1Char('/'), 0, 0);
                const QString lot = seri.section(QLatin1Char('/'), 1, 1);
                // The serial is saved first because the movement below refers to the stored
                // object.
                TSeriMiad &sm = d.manager->Save(std::make_unique<TSeriMiad>(stok, no, stok->Barkod1(), lot, at(2028, 1, 1),
                                                                            smdtStokta, tip));
                TSeriMiadHareket *m = h->SeriMiadHareketleri().Add(std::make_unique<TSeriMiadHareket>(h, &sm, tip, y));
                m->SetITSBildirim(bildirildi);
            }
        }
        // Save takes over the document, lines and serial movements included. The returned pointer
        // belongs to the object manager and must not be deleted.
        TStokFis &kayitli = d.manager->Save(std::move(yeni));
        return &kayitli;
    }
    TStokFis *belge(TStokFisTipi tip, const QList<QPair<int, QStringList>> &satirlar)
    {
        return belge(std::make_unique<TStokFis>(), tip, satirlar);
    }
    // Stored flags of a serial's movement on the document: "ITS|GLN|UTS|UTS id".
    QString bayraklar(const QString &seriNo)
    {
        // Reads the stored row, not the loaded object, so a test can tell whether a flag has
        // reached the database. The document id is part of the condition because serials such as
        // S1 occur in several tests.
        return d.Value(QStringLiteral("SELECT SMH.ITSBILDIRIM || '|' || SMH.GLNNO || '|' || SMH.UTSBILDIRIM || '|' || "
                                      "SMH.UTSBILDIRIM_ID FROM SERI_MIAD_HAREKET SMH JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID "
                                      "JOIN STOK_HAREKET SH ON SH.ID = SMH.STOK_HAREKET_ID WHERE SM.SERI_NO = ? AND SH.STOK_FIS_ID = ?"),
                       {seriNo, fis->Id()})
            .toString();
    }
    // Finds the loaded movement of a serial, the first one if the serial occurs twice, and null if
    // it is not on the document. Callers use the result directly, so the serial has to be there.
    TSeriMiadHareket *hareket(const QString &seriNo)
    {
        for (TSeriMiadHareket *h : fis->GetSeriMiadHareketleri())
            if (h->SeriMiad()->SeriNo() == seriNo)
                return h;
        return nullptr;
    }
    std::unique_ptr<TITSIslemleriDto> itsIstegi(const QString &gln)
    {
        auto dto = std::make_unique<TITSIslemleriDto>(fis->FisTipi(), gln, QString(), true);
        // One item per serial movement, with its present flag and the direction of its line. The
        // fake needs both: it flips the flag, and on a swap it picks packs by direction.
        for (TSeriMiadHareket *h : fis->GetSeriMiadHareketleri())
            dto->Add(std::make_unique<TSeriNoItemDto>(h->Id(), h->TransientId(), h->SeriMiad()->Barkod(),
                                                      h->SeriMiad()->SeriNo(), h->SeriMiad()->PartiNo(),
                                                      h->SeriMiad()->MiadTarihi(), h->ITSBildirim(), QString(),
                                                      h->StokHareketi()->HareketTipi()));
        return dto;
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        // Has to differ from the manager's connection, or the bridge's writes would share its
        // transaction.
        kendi = shared.Other(QStringLiteral("kendi"));
        grup = d.Grup(QStringLiteral("İlaç"));
        // Made once for all tests with the openssl program; the tests against the real clients
        // cannot run without it.
        m_sertifika = kalmora::test::TestCertificate::make(m_sertifikaKlasoru.path());
        QVERIFY2(!m_sertifika.certificate.isNull(), "openssl could not make the test certificate");
    }
    void cleanupTestCase()
    {
        // Both connections are closed before the shared database they were opened on.
        kendi.reset();
        d.Close();
        shared.Close();
    }

    // --- drug tracking ---------------------------------------------------------

    void itsOperationByType_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QString>("neden");
        // The expected calls in order, joined by commas. An empty text means that nothing may be
        // sent.
        QTest::addColumn<QString>("cagrilar");
        QTest::newRow("purchase") << int(sftAlisFaturasi) << false << "" << "Alis";
        QTest::newRow("retail") << int(sftPerakendeSatis) << false << "" << "Satis";
        QTest::newRow("prescription") << int(sftReceteliSatis) << false << "" << "Satis";
        QTest::newRow("sale return") << int(sftSatisIade) << false << "" << "SatisIptal";
        QTest::newRow("purchase return") << int(sftAlisIadeFaturasi) << false << "" << "AlisIade";
        // A swap needs two calls, one for the packs received and one for those handed over.
        QTest::newRow("swap") << int(sftTakas) << false << "" << "Alis,DevirSatis";
        // Without a reason the bridge falls back to code 40; a given reason, as in the next row,
        // is passed on as it is.
        QTest::newRow("wastage without reason") << int(sftZayiat) << false << "" << "Deaktivasyon:40";
        QTest::newRow("wastage with reason") << int(sftZayiat) << false << "20" << "Deaktivasyon:20";
        QTest::newRow("quick entry: its receipts") << int(sftHizliStokGirisi) << false << "" << "Alis";
        QTest::newRow("cancel purchase") << int(sftAlisFaturasi) << true << "" << "AlisIade";
        QTest::newRow("cancel retail") << int(sftPerakendeSatis) << true << "" << "SatisIptal";
        QTest::newRow("cancel prescription") << int(sftReceteliSatis) << true << "" << "SatisIptal";
        QTest::newRow("cancel sale return") << int(sftSatisIade) << true << "" << "Satis";
        QTest::newRow("cancel purchase return") << int(sftAlisIadeFaturasi) << true << "" << "Alis";
        QTest::newRow("cancel swap") << int(sftTakas) << true << "" << "AlisIade,DevirIptal";
        // A deactivation has no counterpart, so cancelling it sends nothing and saves nothing.
        QTest::newRow("cancel wastage") << int(sftZayiat) << true << "" << "";
    }
    void itsOperationByType()
    {
        QFETCH(int, tip);
        QFETCH(bool, iptal);
        QFETCH(QString, neden);
        QFETCH(QString, cagrilar);
        const int stok = urun();
        // For a cancel the pack starts as notified, since the fake turns the flag over.
        fis = belge(TStokFisTipi(tip), {{stok, {QStringLiteral("A%1/L").arg(n) + (iptal ? "*" : "")}}});
        auto k = kopru();
        auto dto = itsIstegi(QStringLiteral("8680000000001"));
        if (iptal)
            k->ItsIptalBildir(*dto);
        else
            k->ItsOnayBildir(*dto, neden);
        QCOMPARE(its->Cagrilar.join(QLatin1Char(',')), cagrilar);
        // One save for the whole operation, also for a swap with its two calls.
        QCOMPARE(kayitSayisi, cagrilar.isEmpty() ? 0 : 1);
        // On the swap rows the only line is outgoing. The receive call skips it and the transfer
        // call flips it once; if both took it, the flag would end where it began.
        if (!cagrilar.isEmpty())
            QCOMPARE(hareket(dto->SeriItems[0]->SeriNo)->ITSBildirim(), !iptal);
    }

    // A wastage document through the real client and the stand-in: the
    // packs are deactivated with reason 40, each answered pack stored.
    void itsRealClientWastage()
    {
        kalmora::test::ServerThread sunucu(m_sertifika.serverTls);
        // The responder answers pack by pack, refusing H2 and accepting the other two, so the real
        // client has a mixed result to read.
        sunucu.server().setResponder(QStringLiteral("/deak"), kalmora::test::ItsPaketKurali);
        const int a = urun(), b = urun();
        fis = belge(sftZayiat, {{a, {"S1/L1", "H2/L1"}}, {b, {"S3/L2"}}});
        auto k = kopru(true, gercekIts(sunucu, 10000));
        auto dto = itsIstegi(QStringLiteral("8680000000002"));
        k->ItsOnayBildir(*dto, QString());
        QVERIFY2(!dto->OperationFailed, qPrintable(dto->ExceptionMsg));
        QCOMPARE(dto->ErrorCount, 1);
        // Three packs of two products travel in a single request.
        QCOMPARE(sunucu.server().requestCount(QStringLiteral("/deak")), 1);
        QVERIFY(sunucu.server().lastBody(QStringLiteral("/deak")).contains("\"ds\":\"40\""));
        QCOMPARE(bayraklar("S1"), QStringLiteral("T|8680000000002|F|"));
        // A refused pack gets neither the flag nor the partner's GLN.
        QCOMPARE(bayraklar("H2"), QStringLiteral("F||F|"));
        QCOMPARE(bayraklar("S3"), QStringLiteral("T|8680000000002|F|"));
        QCOMPARE(kayitSayisi, 1);
    }

    // A time-out on the second of three requests: the first request's packs
    // are stored notified, the others stay as they were, and the document is
    // not saved as notified.
    void itsRealClientTimeoutMidRun()
    {
        kalmora::test::ServerThread sunucu(m_sertifika.serverTls);
        // The counter is a shared pointer so that copies of the responder count together. Only the
        // second request gets the answer that never completes; any other is answered normally.
        sunucu.server().setResponder(QStringLiteral("/alis"), [n = std::make_shared<int>(0)](const QByteArray &b) {
            return ++*n == 2 ? kalmora::test::CannedServer::Answer{200, {}, -1, true} : kalmora::test::ItsPaketKurali(b);
        });
        QStringList seriler;
        // One more than two full requests: the client sends 200 packs at a time, so 401 make 200,
        // 200 and 1.
        for (int i = 0; i < 401; ++i)
            seriler << QStringLiteral("Z%1/L1").arg(i);
        fis = belge(sftAlisFaturasi, {{urun(), seriler}});
        // A short limit keeps the test quick; it is how long the second request waits before it is
        // given up.
        auto k = kopru(true, gercekIts(sunucu, 1000));
        auto dto = itsIstegi(QStringLiteral("8680000000002"));
        k->ItsOnayBildir(*dto, QString());
        QVERIFY(dto->OperationFailed);
        QVERIFY2(dto->ExceptionMsg.contains(QStringLiteral("cevap vermedi")), qPrintable(dto->ExceptionMsg));
        // After the time-out the third request is not sent.
        QCOMPARE(sunucu.server().requestCount(QStringLiteral("/alis")), 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM SERI_MIAD_HAREKET SMH JOIN STOK_HAREKET SH ON SH.ID = "
                                        "SMH.STOK_HAREKET_ID WHERE SH.STOK_FIS_ID = ? AND SMH.ITSBILDIRIM = 'T'"),
                         {fis->Id()})
                     .toInt(),
                 200);
        QCOMPARE(bayraklar("Z0"), QStringLiteral("T|8680000000002|F|"));
        // First pack of the second request. The server's view of it is unknown, so it must not be
        // stored as notified.
        QCOMPARE(bayraklar("Z200"), QStringLiteral("F||F|"));
        QCOMPARE(kayitSayisi, 0);
    }

    // The real client on a cancel answer that names no pack: no success, so
    // the movements may not go and the user is told, the pack stays notified.
    void itsRealClientCancelAnsweredWithoutPacks()
    {
        kalmora::test::ServerThread sunucu(m_sertifika.serverTls);
        // An HTTP success with an empty product list. The client must judge by the packs named and
        // not by the status code.
        sunucu.server().setAnswer(QStringLiteral("/iptal"), {200, R"({"notificationid":"N1","productList":[]})"});
        const int stok = urun();
        const QString seri = QStringLiteral("E%1").arg(n);
        fis = belge(sftPerakendeSatis, {{stok, {seri + QStringLiteral("/L*")}}});
        auto k = kopru(true, gercekIts(sunucu, 10000));
        // Records the messages shown to the user for as long as it exists, so it has to be made
        // before the call.
        kalmora::test::TRecordedInteraction kayit;
        QVERIFY(!k->CanDeleteSeriMiad(fis->GetSeriMiadHareketleri()));
        QCOMPARE(sunucu.server().requestCount(QStringLiteral("/iptal")), 1);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("notification")).join(QLatin1Char(';')),
                 QStringLiteral("İptal Bildirim Yapılamayan Ürünler Var!|"));
        // The first field of the flags text is the drug-tracking flag.
        QCOMPARE(bayraklar(seri).left(1), QStringLiteral("T"));
    }

    void itsResultsOnMovements()
    {
        const int a = urun(), b = urun();
        fis = belge(sftAlisFaturasi, {{a, {"S1/L1", "H2/L1"}}, {b, {"S3/L2"}}});
        auto k = kopru();
        auto dto = itsIstegi(QStringLiteral("8680000000002"));
        k->ItsOnayBildir(*dto, QString());
        QCOMPARE(dto->ErrorCount, 1);
        QCOMPARE(bayraklar("S1"), QStringLiteral("T|8680000000002|F|"));
        QCOMPARE(bayraklar("H2"), QStringLiteral("F||F|"));
        QCOMPARE(bayraklar("S3"), QStringLiteral("T|8680000000002|F|"));
        // The database was checked above; the loaded objects must show the same, or a later save
        // could write old values back.
        QVERIFY(hareket("S1")->ITSBildirim());
        QCOMPARE(hareket("S1")->GLNNo(), QStringLiteral("8680000000002"));
        QVERIFY(!hareket("H2")->ITSBildirim());
    }

    // The remote system took the packs: their flags stay even when the
    // document save that follows fails and rolls back.
    void itsResultsSurviveFailedSave()
    {
        const int a = urun();
        fis = belge(sftPerakendeSatis, {{a, {"S4/L1", "S5/L1"}}});
        auto k = kopru();
        const QString no = fis->No();
        // Assigned after kopru(), which sets the normal save. It flushes a changed document number
        // and throws before the commit, so the transaction is rolled back when tx goes out of
        // scope.
        kaydet = [this] {
            auto tx = d.connection->BeginTransaction();
            fis->SetNo(QStringLiteral("DEGISTI"));
            d.manager->Flush();
            throw Exception(QStringLiteral("kayıt başarısız"));
        };
        auto dto = itsIstegi(QStringLiteral("0000000000000"));
        QVERIFY_THROWS_EXCEPTION(Exception, k->ItsOnayBildir(*dto, QString()));
        // Proves that the rollback took place: the old number is still stored, whereas the flags
        // checked next are there.
        QCOMPARE(d.Value(QStringLiteral("SELECT NO FROM STOK_FIS WHERE ID = ?"), {fis->Id()}).toString(), no);
        QCOMPARE(bayraklar("S4"), QStringLiteral("T|0000000000000|F|"));
        QCOMPARE(bayraklar("S5"), QStringLiteral("T|0000000000000|F|"));
        // The next save of the document writes the same values under the version it holds.
        d.manager->Refresh(fis);
        // Back to the normal save, to show that the document can still be saved after the bridge
        // wrote its rows on another connection.
        kaydet = [this] {
            auto tx = d.connection->BeginTransaction();
            d.manager->Flush();
            tx->Commit();
        };
        // Sets a value that is already stored. The save that follows must not throw and must leave
        // both flag and GLN as they are.
        hareket("S4")->SetITSBildirim(true);
        kaydet();
        QCOMPARE(bayraklar("S4"), QStringLiteral("T|0000000000000|F|"));
    }

    void itsWithoutCredentialsOrOnFailure_data()
    {
        QTest::addColumn<int>("durum");
        QTest::newRow("no client registered") << 0;
        QTest::newRow("credentials missing") << 1;
        QTest::newRow("request failed") << 2;
    }
    void itsWithoutCredentialsOrOnFailure()
    {
        QFETCH(int, durum);
        // Elements of a braced list are evaluated from left to right, so urun() has already raised
        // n when the serial is built from it.
        fis = belge(sftAlisFaturasi, {{urun(), {QStringLiteral("F%1/L").arg(n)}}});
        auto k = kopru(durum != 0);
        // Without a client there is no fake to set up, so its is null in the first row.
        if (its) {
            its->Kontrol = durum != 1;
            its->Coksun = durum == 2;
        }
        auto dto = itsIstegi(QStringLiteral("8680000000003"));
        k->ItsOnayBildir(*dto, QString());
        QVERIFY(dto->OperationFailed);
        // A missing client and missing credentials give the user the same message. When the
        // request itself fails, the client's own text is passed on.
        QCOMPARE(dto->ExceptionMsg, durum == 2 ? QStringLiteral("Sunucuya ulaşılamadı")
                                               : QStringLiteral("Kullanıcı adı veya şifre tanımlı değil"));
        QCOMPARE(bayraklar(dto->SeriItems[0]->SeriNo), QStringLiteral("F||F|"));
        QCOMPARE(kayitSayisi, 0);
        // Credentials are checked before any operation: only the failed request in the third row
        // reached the client.
        QCOMPARE(its ? its->Cagrilar.size() : 0, durum == 2 ? 1 : 0);
    }

    void canDeleteSeriMiad_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<QStringList>("seriler");
        QTest::addColumn<bool>("kurumlu");
        QTest::addColumn<bool>("sonuc");
        QTest::addColumn<QString>("cagrilar");
        QTest::addColumn<QString>("bildirim");
        // An owed drug may be deleted without a cancel even though its pack is marked as notified.
        QTest::newRow("owed drug") << int(sftBorcIlac) << QStringList{"B1/L*"} << false << true << "" << "";
        QTest::newRow("nothing notified") << int(sftPerakendeSatis) << QStringList{"B2/L"} << false << true << ""
                                          << "";
        QTest::newRow("cancelled") << int(sftPerakendeSatis) << QStringList{"B3/L*", "B4/L"} << false << true
                                   << "SatisIptal" << "İTS İptal Bildirimi Başarılı!|";
        // One refused pack is enough to block the deletion, although the other one was cancelled.
        QTest::newRow("a pack refused") << int(sftPerakendeSatis) << QStringList{"B5/L*", "H6/L*"} << false << false
                                        << "SatisIptal" << "İptal Bildirim Yapılamayan Ürünler Var!|";
        // The serial would be refused by the fake if it were sent. The result is still true with
        // no call and no message, so nothing depended on an answer.
        QTest::newRow("quick entry: no cancel, no pop-up") << int(sftHizliStokGirisi) << QStringList{"H7/L*"}
                                                           << false << true << "" << "";
        QTest::newRow("prescription with institution") << int(sftReceteliSatis) << QStringList{"B8/L*"} << true
                                                       << true << "SatisIptal" << "İTS İptal Bildirimi Başarılı!|";
        QTest::newRow("prescription without institution") << int(sftReceteliSatis) << QStringList{"B9/L*"} << false
                                                          << true << "SatisIptal"
                                                          << "İTS İptal Bildirimi Başarılı!|";
    }
    void canDeleteSeriMiad()
    {
        QFETCH(int, tip);
        QFETCH(QStringList, seriler);
        QFETCH(bool, kurumlu);
        QFETCH(bool, sonuc);
        QFETCH(QString, cagrilar);
        QFETCH(QString, bildirim);
        std::unique_ptr<TStokFis> yeni;
        TKurum *kurum = nullptr;
        // The cancel of a prescription reads patient, institution and transaction number, which
        // only a TRecete has; the other types use the plain document.
        if (tip == sftReceteliSatis) {
            auto r = std::make_unique<TRecete>();
            r->SetIslemNo(QStringLiteral("1ISLEM%1").arg(n));
            THasta &hasta = d.manager->Save(std::make_unique<THasta>(QStringLiteral("H%1").arg(n), "Ayşe", "Yılmaz"));
            // Set after the first save, so the patient has to be flushed again for the number to
            // be stored. The institution's GLN below is treated alike.
            hasta.SetTcKimlikNo(QStringLiteral("12345678901"));
            d.manager->Flush(&hasta);
            r->SetHasta(&hasta);
            if (kurumlu) {
                kurum = &d.manager->Save(std::make_unique<TKurum>(QStringLiteral("K%1").arg(n), "SGK"));
                kurum->SetGLNNo(QStringLiteral("8680000000099"));
                d.manager->Flush(kurum);
                r->SetKurum(kurum);
            }
            yeni = std::move(r);
        } else {
            yeni = std::make_unique<TStokFis>();
        }
        fis = belge(std::move(yeni), TStokFisTipi(tip), {{urun(), seriler}});
        auto k = kopru();
        kalmora::test::TRecordedInteraction kayit;
        QCOMPARE(k->CanDeleteSeriMiad(fis->GetSeriMiadHareketleri()), sonuc);
        QCOMPARE(its->Cagrilar.join(QLatin1Char(',')), cagrilar);
        // The messages are compared as one text, so an extra pop-up fails the row just as a
        // missing one does.
        QCOMPARE(kayit.Record->Texts(QStringLiteral("notification")).join(QLatin1Char(';')), bildirim);
        if (tip == sftReceteliSatis) {
            // With an institution the cancel goes by transaction number and the institution's GLN,
            // without the product list. Without one it names the packs and uses a GLN of zeros.
            // The patient's number is sent in both cases.
            QCOMPARE(its->SonIslemNo, kurumlu ? static_cast<TRecete *>(fis)->IslemNo() : QString());
            QCOMPARE(its->SonGln, kurumlu ? QStringLiteral("8680000000099") : QStringLiteral("0000000000000"));
            QCOMPARE(its->SonUrunleriGonder, !kurumlu);
            QCOMPARE(its->SonHastaTc, QStringLiteral("12345678901"));
        }
        // Only rows in which a cancel was sent and accepted may end with the flag cleared.
        if (cagrilar == QLatin1String("SatisIptal") && sonuc)
            QCOMPARE(bayraklar(seriler[0].section('/', 0, 0)).left(1), QStringLiteral("F"));
    }

    void updateItsBildirim_data()
    {
        QTest::addColumn<bool>("sql");
        QTest::addColumn<int>("tip");
        // One letter per serial in the order A1, A2, B1, C1. A1 and A2 share a line, B1 is on a
        // second outgoing line and C1 on an incoming one.
        QTest::addColumn<QString>("beklenen"); // flags of A1 A2 B1 C1
        QTest::newRow("one movement") << false << 0 << "TFFF";
        QTest::newRow("its line") << false << 1 << "TTFF";
        // Scope 2 differs between the two methods: on the objects it covers the lines of the given
        // direction and leaves out C1, while the SQL form takes the whole document.
        QTest::newRow("outgoing lines") << false << 2 << "TTTF";
        QTest::newRow("sql: one movement") << true << 0 << "TFFF";
        QTest::newRow("sql: its line") << true << 1 << "TTFF";
        QTest::newRow("sql: the document") << true << 2 << "TTTT";
    }
    void updateItsBildirim()
    {
        QFETCH(bool, sql);
        QFETCH(int, tip);
        QFETCH(QString, beklenen);
        fis = belge(sftTakas, {{urun(), {"A1/L", "A2/L"}}, {urun(), {"B1/L"}}});
        // A received line beside the given ones.
        TStokFis *takas = fis;
        // belge gives all lines one direction, so the incoming line of the swap is added by hand.
        TStokHareket *giris = takas->StokHareketleri().Add(
            std::make_unique<TStokHareket>(takas, d.manager->Find<TStok>(urun()), sftTakas, shrtGiris, 1, 10));
        TSeriMiad &sm = d.manager->Save(std::make_unique<TSeriMiad>(giris->Stok(), "C1", "B", "L", at(2028, 1, 1),
                                                                    smdtStokta, sftTakas));
        giris->SeriMiadHareketleri().Add(std::make_unique<TSeriMiadHareket>(giris, &sm, sftTakas, shrtGiris));
        kaydet = [this] { d.manager->Flush(); };
        // The new line needs its ids and its row in the database before the SQL form can find it.
        d.manager->Flush();
        auto k = kopru();
        TSeriMiadHareket *a1 = hareket("A1");
        // The SQL form is given the ids of document, line and movement; the object form finds its
        // place by the movement's transient id and a direction.
        if (sql)
            k->UpdateItsBildirimWithSql(true, tip, fis->Id(), a1->StokHareketi()->Id(), a1->Id());
        else
            k->UpdateItsBildirim(true, tip, a1->TransientId(), shrtCikis);
        // Stored and loaded flags are collected separately, and both must match. The SQL form
        // therefore has to bring the loaded objects up to date as well.
        QString r, bellek;
        for (const char *s : {"A1", "A2", "B1", "C1"}) {
            r += bayraklar(s).left(1);
            bellek += hareket(s)->ITSBildirim() ? "T" : "F";
        }
        QCOMPARE(r, beklenen);
        QCOMPARE(bellek, beklenen);
    }

    // --- device tracking -------------------------------------------------------

    void utsRequestOfDocument()
    {
        // Two products under device tracking and a plain drug; the drug's serial must not appear
        // in the request.
        const int cihaz = urun(true), lotlu = urun(true), ilac = urun(false);
        TCari &cari = d.manager->Save(std::make_unique<TCari>());
        cari.SetUtsKurumKodu(QStringLiteral("KUN-1"));
        cari.SetKod(QStringLiteral("C%1").arg(n));
        // The codes were set after the first save, so the account is flushed to store them. The
        // institution number of the request comes from this account.
        d.manager->Flush(&cari);
        auto yeni = std::make_unique<TStokFis>(&cari);
        fis = belge(std::move(yeni), sftAlisFaturasi,
                    {{cihaz, {"D1/P1", "D2/P1"}},
                     {lotlu, {"L1.1/L1", "L1.2/L1", "L1.3/L1", "L1.4/L1", "L1.5/L1"}},
                     {ilac, {"I1/P9"}}});
        auto k = kopru();
        auto dto = k->GetUtsIslemleriDto(false);
        QCOMPARE(dto->FisBilgiDto->KurumNumarasi, QStringLiteral("KUN-1"));
        QCOMPARE(dto->FisBilgiDto->BelgeNumarasi, fis->No());
        QCOMPARE(dto->FisBilgiDto->GercekIslemTarihi, QDate(2026, 9, 14));
        QCOMPARE(dto->SeriItemsDtoList.size(), size_t(3));
        QStringList r;
        for (const auto &i : dto->SeriItemsDtoList)
            r << QStringLiteral("%1/%2/%3").arg(i->SeriNo, i->PartiNo).arg(i->Adet);
        QCOMPARE(r, (QStringList{"D1/P1/1", "D2/P1/1", "/L1/5"}));
        // Counts the generated serials of the lot in one direction: five came in with this
        // purchase and none went out.
        QCOMPARE(k->GetOlusturulanLotSayisi(lotlu, QStringLiteral("L1"), 0, shrtGiris, false), 5);
        QCOMPARE(k->GetOlusturulanLotSayisi(lotlu, QStringLiteral("L1"), 0, shrtCikis, false), 0);
        QCOMPARE(k->GetSeriMiadHareketIdList(QStringLiteral("P1"), shrtHepsi, 0).size(), 2);
        // The last argument limits the search to one line; with 0, as in the call above, the whole
        // document is searched.
        QCOMPARE(k->GetSeriMiadHareketIdList(QStringLiteral("L1"), shrtGiris, hareket("L1.1")->StokHareketi()->Id()).size(), 5);

        // Notified single packs drop out of a new request; a cancel takes them.
        k->UtsBildir(*dto, false);
        QCOMPARE(k->GetUtsIslemleriDto(false)->SeriItemsDtoList.size(), size_t(0));
        const auto iptal = k->GetUtsIslemleriDto(true);
        QCOMPARE(iptal->SeriItemsDtoList.size(), size_t(3));
        // The lot's cancel takes the same count as its notification, five pieces in one item.
        QCOMPARE(iptal->SeriItemsDtoList[2]->Adet, 5);
        // The five movements of the lot hold the same id, but it is listed only once.
        QCOMPARE(k->GetFistekiUtsBildirimIdList(), (QStringList{"N-D1", "N-D2", "N-L1"}));
    }

    void utsConsumerData_data()
    {
        QTest::addColumn<int>("tip");
        // Empty means that the document has no patient, "-" a patient whose identity number is
        // missing, and other values are the number itself.
        QTest::addColumn<QString>("tc");
        QTest::addColumn<int>("tur");
        QTest::newRow("retail without patient") << int(sftPerakendeSatis) << "" << int(kbatDiger);
        QTest::newRow("retail to a patient without id") << int(sftPerakendeSatis) << "-" << int(kbatDiger);
        QTest::newRow("retail to a patient") << int(sftPerakendeSatis) << "11111111110" << int(kbatTcKimlikVar);
        QTest::newRow("prescription") << int(sftReceteliSatis) << "22222222220" << int(kbatTcKimlikVar);
    }
    void utsConsumerData()
    {
        QFETCH(int, tip);
        QFETCH(QString, tc);
        QFETCH(int, tur);
        THasta *hasta = nullptr;
        if (!tc.isEmpty()) {
            // n is raised here because the patient's code has to be new for each row.
            hasta = &d.manager->Save(std::make_unique<THasta>(QStringLiteral("T%1").arg(++n), "Ali", "Kaya"));
            hasta->SetTcKimlikNo(tc == QLatin1String("-") ? QString() : tc);
            d.manager->Flush(hasta);
        }
        std::unique_ptr<TStokFis> yeni;
        if (tip == sftReceteliSatis) {
            auto r = std::make_unique<TRecete>();
            r->SetHasta(hasta);
            r->SetIslemNo(QStringLiteral("2ISLEM%1").arg(n));
            yeni = std::move(r);
        } else {
            yeni = std::make_unique<TStokFis>(hasta);
        }
        fis = belge(std::move(yeni), TStokFisTipi(tip), {{urun(true), {"T1/P"}}});
        auto k = kopru();
        auto dto = k->GetUtsIslemleriDto(false);
        const TTuketiciBilgiDto &t = *dto->TuketiciBilgiDto;
        QCOMPARE(int(t.KimlikBilgisiAciklamaTuru), tur);
        // Both no patient and a patient without a number lead to the kind "other", which needs a
        // text and a person identifier; the bridge makes one of 14 characters.
        if (tur == kbatDiger) {
            QCOMPARE(t.KimlikBilgisiDiger, QStringLiteral("Kimlik Bilgisi Girilmemiş"));
            QCOMPARE(t.KisiTanimlayiciNumara.size(), 14);
        } else {
            QCOMPARE(t.TcKimlik, tc);
            QCOMPARE(t.Adi + " " + t.Soyadi, QStringLiteral("Ali Kaya"));
        }
        // The institution number is taken from the trading account, and these sales have none.
        QVERIFY(dto->FisBilgiDto->KurumNumarasi.isEmpty());
    }

    void utsOperationByType_data()
    {
        QTest::addColumn<int>("tip");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QString>("bildirimId");
        QTest::addColumn<QString>("karekod");
        QTest::addColumn<QString>("cagri");
        // A receipt refers to the giver's notification if its id is known, to the identifier if
        // there is one, and otherwise to product, lot and serial. The return rows below follow the
        // same pattern.
        QTest::newRow("receive by giving notice") << int(sftAlisFaturasi) << false << "V9" << "" << "AlmaVerme V9 1 KUN";
        QTest::newRow("receive by identifier") << int(sftAlisFaturasi) << false << "" << "E1" << "AlmaEssiz E1 1 KUN";
        QTest::newRow("receive by product") << int(sftAlisFaturasi) << false << "" << "" << "AlmaUrun 869 P S 1 KUN";
        QTest::newRow("consumer") << int(sftPerakendeSatis) << false << "" << ""
                                  << "TuketiciUrun 869 2026-09-14 P S 1 HAYIR diger";
        QTest::newRow("consumer by identifier") << int(sftReceteliSatis) << false << "" << "E2" << "TuketiciEssiz E2 1";
        // A cancel needs only the notification id and the address for its kind of notification;
        // consumer, return and give each have their own.
        QTest::newRow("consumer cancel") << int(sftPerakendeSatis) << true << "N-S" << "" << "Iptal N-S URL-TV";
        QTest::newRow("return by notice") << int(sftSatisIade) << false << "V8" << "" << "IadeBildirim V8 1";
        QTest::newRow("return by identifier") << int(sftSatisIade) << false << "" << "E3" << "IadeEssiz E3 1";
        QTest::newRow("return by product") << int(sftSatisIade) << false << "" << "" << "IadeUrun 869 P 1";
        QTest::newRow("return cancel") << int(sftSatisIade) << true << "N-S" << "" << "Iptal N-S URL-TI";
        QTest::newRow("give by product") << int(sftAlisIadeFaturasi) << false << "" << ""
                                         << "VermeUrun 869 BNO KUN P S 1";
        QTest::newRow("give by identifier") << int(sftAlisIadeFaturasi) << false << "" << "E4"
                                            << "VermeEssiz E4 KUN BNO 1";
        QTest::newRow("give cancel") << int(sftAlisIadeFaturasi) << true << "N-S" << "" << "Iptal N-S URL-V";
        // Wastage is not reported to device tracking, so there is no call, and the checks on the
        // result are skipped.
        QTest::newRow("wastage: nothing") << int(sftZayiat) << false << "" << "" << "";
    }
    void utsOperationByType()
    {
        QFETCH(int, tip);
        QFETCH(bool, iptal);
        QFETCH(QString, bildirimId);
        QFETCH(QString, karekod);
        QFETCH(QString, cagri);
        TAppManager::GetInstance().EczaneParametreleriniYukle();
        TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
        QVERIFY(p);
        // Distinct marks in the loaded parameters object, so the recorded call shows which of the
        // three addresses the bridge picked.
        p->TuketiciyeVermeIptalBildirim = QStringLiteral("URL-TV");
        p->TuketicidenIadeAlmaIptalBildirim = QStringLiteral("URL-TI");
        p->VermeIptalBildirim = QStringLiteral("URL-V");
        fis = belge(TStokFisTipi(tip), {{urun(true), {"S/P"}}});
        auto k = kopru();
        // Built by hand, because notification id and identifier have to be controlled row by row.
        TUTSIslemleriDto dto;
        dto.FisBilgiDto->KurumNumarasi = QStringLiteral("KUN");
        dto.FisBilgiDto->BelgeNumarasi = QStringLiteral("BNO");
        dto.FisBilgiDto->GercekIslemTarihi = QDate(2026, 9, 14);
        dto.TuketiciBilgiDto->KimlikBilgisiAciklamaTuru = kbatDiger;
        TSeriItemsDto &i = dto.Add(std::make_unique<TSeriItemsDto>());
        // The link from the item back to its movement. It must be a real id, as the result is
        // stored on that row and read back below.
        i.SeriMiadHareketId = hareket("S")->Id();
        i.Barkod = QStringLiteral("869");
        i.PartiNo = QStringLiteral("P");
        i.SeriNo = QStringLiteral("S");
        i.BildirimId = bildirimId;
        i.Karekod = karekod;
        k->UtsBildir(dto, iptal);
        QCOMPARE(uts->Cagrilar.join(QLatin1Char(';')), cagri);
        if (!cagri.isEmpty()) {
            // The third field is the device-tracking flag: set by a notification and cleared by a
            // cancel.
            QCOMPARE(bayraklar("S").section('|', 2, 2), iptal ? QStringLiteral("F") : QStringLiteral("T"));
            QCOMPARE(i.IsBildirildi, !iptal);
            QCOMPARE(i.ResultDto->MSJList.size(), size_t(1));
            // The fake sends p1 and p2; the message kept on the item holds only the first.
            QCOMPARE(i.ResultDto->MSJList[0]->MPAList, QStringList{"p1"});
            QCOMPARE(i.ResultDto->VBBList.size(), size_t(1));
            QCOMPARE(kayitSayisi, 1);
        }
    }

    // One pack's success marks that pack; a lot's success marks the lot's
    // generated serials, never single packs that share the lot number.
    // A retail sale through the real device-tracking client: a serial item
    // and a lot item (its generated serials never sent, only the count).
    void utsRealClientRetailSale()
    {
        kalmora::test::ServerThread sunucu(m_sertifika.serverTls);
        // Answers by serial, or by lot when the request has none, and refuses serials that begin
        // with H.
        sunucu.server().setResponder(QStringLiteral("/tuketici"), [](const QByteArray &b) {
            const QJsonObject istek = QJsonDocument::fromJson(b).object();
            const QString sno = istek.value(QLatin1String("SNO")).toString();
            const QString id = QStringLiteral("N-") + (sno.isEmpty() ? istek.value(QLatin1String("LNO")).toString() : sno);
            const bool red = sno.startsWith(QLatin1Char('H'));
            const QJsonObject msj{{"MET", red ? "Red" : "Tamam"}, {"KOD", "K"}, {"TIP", red ? "HATA" : "BILGI"}};
            return kalmora::test::CannedServer::Answer{
                200, QJsonDocument(QJsonObject{{"SNC", red ? QJsonValue("null") : QJsonValue(id)}, {"MSJ", QJsonArray{msj}}})
                         .toJson(QJsonDocument::Compact)};
        });
        // Two single packs and two generated serials under the same lot number M1, so a result
        // that was matched by lot alone would reach the wrong rows.
        fis = belge(sftPerakendeSatis, {{urun(true), {"S7/M1", "H8/M1", "M1.1/M1", "M1.2/M1"}}});
        auto k = kopru(true, nullptr, gercekUts(sunucu));
        auto dto = k->GetUtsIslemleriDto(false);
        k->UtsBildir(*dto, false);
        QCOMPARE(dto->ErrorCount, 1);
        // S7, H8 and the lot, one request each.
        QCOMPARE(sunucu.server().requestCount(QStringLiteral("/tuketici")), 3);
        bool lotGitti = false;
        for (const auto &[yol, govde] : sunucu.server().requestLog()) {
            QVERIFY2(!govde.contains("M1.1") && !govde.contains("M1.2"), govde.constData());
            // A body without a serial field is the lot item. It has to name the lot and the count
            // 2, which is sent as text.
            if (!govde.contains("\"SNO\"")) {
                lotGitti = true;
                QVERIFY2(govde.contains("\"LNO\":\"M1\"") && govde.contains("\"ADT\":\"2\""), govde.constData());
            }
        }
        // Without this the loop would also pass if the lot had not been sent at all.
        QVERIFY(lotGitti);
        // section from field 2 onwards leaves the device-tracking flag and the notification id.
        QCOMPARE(bayraklar("S7").section('|', 2), QStringLiteral("T|N-S7"));
        QCOMPARE(bayraklar("H8").section('|', 2), QStringLiteral("F|"));
        QCOMPARE(bayraklar("M1.2").section('|', 2), QStringLiteral("T|N-M1"));
    }

    void utsMarksByItem()
    {
        const int cihaz = urun(true);
        // The serial M1.1 exists under two products. The lots must be kept apart by product as
        // well as by number.
        fis = belge(sftPerakendeSatis, {{cihaz, {"S7/M1", "H8/M1", "M1.1/M1", "M1.2/M1"}}, {urun(true), {"M1.1/M1"}}});
        auto k = kopru();
        auto dto = k->GetUtsIslemleriDto(false);
        QCOMPARE(dto->SeriItemsDtoList.size(), size_t(4)); // H8, S7 and the lot M1 of each product
        k->UtsBildir(*dto, false);
        // H8 is the only refusal; it does not keep the items after it from being sent.
        QCOMPARE(dto->ErrorCount, 1);
        QCOMPARE(bayraklar("S7").section('|', 2), QStringLiteral("T|N-S7"));
        QCOMPARE(bayraklar("H8").section('|', 2), QStringLiteral("F|"));
        // The lot item answers with its id in the first message parameter.
        const QString lotlar = d.Value(QStringLiteral("SELECT string_agg(SMH.UTSBILDIRIM || SMH.UTSBILDIRIM_ID, ',' ORDER BY SMH.ID) "
                                                      "FROM SERI_MIAD_HAREKET SMH JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID "
                                                      "JOIN STOK_HAREKET SH ON SH.ID = SMH.STOK_HAREKET_ID "
                                                      "WHERE SH.STOK_FIS_ID = ? AND SM.SERI_NO LIKE 'M1.%'"),
                                       {fis->Id()})
                                   .toString();
        // Three movements, two of the first product and one of the second, all carrying the lot's
        // id. The id has to be read from the message parameter, as SNC is empty for this lot.
        QCOMPARE(lotlar, QStringLiteral("TN-M1,TN-M1,TN-M1"));
        QVERIFY(hareket("S7")->UTSBildirim());
        QVERIFY(!hareket("H8")->UTSBildirim());
        QCOMPARE(hareket("M1.2")->UTSBildirimId(), QStringLiteral("N-M1"));
    }

    // Each item's result is stored as soon as it is known: a client that
    // throws half-way, or a failing save, loses none of the earlier ones.
    void utsResultsSurviveFailures()
    {
        // The order matters: S9 is accepted, X1 throws, and S10 is not reached in the first run.
        fis = belge(sftAlisIadeFaturasi, {{urun(true), {"S9/P", "X1/P", "S10/P"}}});
        auto k = kopru();
        // Assigned after kopru(), which would otherwise put the normal save back.
        kaydet = [] { throw Exception(QStringLiteral("kayıt başarısız")); };
        auto dto = k->GetUtsIslemleriDto(false);
        // This exception comes from the client at X1, and S9 had been stored before it.
        QVERIFY_THROWS_EXCEPTION(Exception, k->UtsBildir(*dto, false));
        QCOMPARE(bayraklar("S9").section('|', 2), QStringLiteral("T|N-S9"));
        QCOMPARE(bayraklar("X1").section('|', 2), QStringLiteral("F|"));
        QCOMPARE(bayraklar("S10").section('|', 2), QStringLiteral("F|"));
        // The rest sent again; the save fails, the flags stay.
        dto = k->GetUtsIslemleriDto(false);
        // S9 is notified and no longer part of the new request, so the first item is X1. Removing
        // it leaves S10, which the fake accepts.
        dto->SeriItemsDtoList.erase(dto->SeriItemsDtoList.begin());
        // This time the items go through and the exception comes from the save; S10 has to be
        // marked all the same.
        QVERIFY_THROWS_EXCEPTION(Exception, k->UtsBildir(*dto, false));
        QCOMPARE(bayraklar("S10").section('|', 2), QStringLiteral("T|N-S10"));
    }

    void utsCancelOfPurchaseRefused()
    {
        fis = belge(sftAlisFaturasi, {{urun(true), {"S11/P"}}});
        auto k = kopru();
        auto dto = k->GetUtsIslemleriDto(false);
        k->UtsBildir(*dto, false);
        auto iptal = k->GetUtsIslemleriDto(true);
        // Clears the record of the notification above, so that only calls made by the cancel would
        // be seen.
        uts->Cagrilar.clear();
        try {
            k->UtsBildir(*iptal, true);
            // Reached only if no exception was thrown, that is, if the bridge let the cancel
            // through.
            QFAIL("refused");
        } catch (const Exception &e) {
            QVERIFY(e.Message().startsWith(QStringLiteral("Alış faturasının ÜTS alma bildirimi iptal edilemez!")));
        }
        // The refusal has to come before the first call to the client, so neither the remote side
        // nor the stored flag changes.
        QVERIFY(uts->Cagrilar.isEmpty());
        QCOMPARE(bayraklar("S11").section('|', 2), QStringLiteral("T|N-S11"));
    }

    // The stock-voucher service is made with the bridge: its tracking calls,
    // the cash-register state and the fast writes reach it, on a connection
    // of its own beside the object manager's.
    void serviceCallsTheBridge()
    {
        // Filled by the factory when the service makes its client. The client belongs to the
        // service's bridge, so the pointer may be used only inside the block below.
        FakeIts *kayitli = nullptr;
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([&kayitli] {
            auto f = std::make_unique<FakeIts>();
            kayitli = f.get();
            return std::unique_ptr<IItsIslemleriService>(std::move(f));
        });
        m_kancalar << TakipIstemcileri::UTSServiceFactory.Install([] { return std::make_unique<FakeUts>(); });
        // W1 belongs to a product under device tracking and W2 to one that is not, so the device
        // request must hold one item.
        fis = belge(sftPerakendeSatis, {{urun(true), {"W1/P"}}, {urun(), {"W2/L"}}});
        {
            TStokFisService<TStokFis, TStokFisRepository> s(*d.manager);
            // Set before any tracking call was made, so the client is created together with the
            // service.
            QVERIFY(kayitli);
            QCOMPARE(s.Kopru(), static_cast<IStokFisKoprusu *>(&s.TakipKoprusu()));
            s.Load(fis->Id());
            // Load yields the very object the manager already holds, so fis and the helpers built
            // on it see what the service changes.
            QCOMPARE(s.Entity(), fis);
            auto dto = itsIstegi(QStringLiteral("0000000000000"));
            s.ItsOnayBildir(*dto, QString());
            QCOMPARE(kayitli->Cagrilar, QStringList{"Satis"});
            QCOMPARE(bayraklar("W2"), QStringLiteral("T|0000000000000|F|"));
            // The bridge's connection has to be another one than the manager's, or its results
            // would be lost in a rollback.
            QVERIFY(&s.KendiBaglantisi() != &d.manager->GetConnection());

            auto uts = s.TakipKoprusu().GetUtsIslemleriDto(false);
            QCOMPARE(uts->SeriItemsDtoList.size(), size_t(1));
            s.UtsBildir(*uts, false);
            QCOMPARE(bayraklar("W1").section('|', 2), QStringLiteral("T|N-W1"));

            // A print error leaves the document's lines marked as provisional, GECICI = T.
            s.UpdateOkcStateById(fis->Id(), okcYazdirmaHatasi);
            QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(DISTINCT GECICI, '') FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"),
                             {fis->Id()})
                         .toString(),
                     QStringLiteral("T"));

            TStokHareketiDto h;
            h.StokId = urun();
            h.FisTipi = sftPerakendeSatis;
            h.HareketTipi = shrtCikis;
            h.Miktar = 1;
            // Writes a line straight to the table and returns its id, by which the row is then
            // read back.
            const int yeni = s.FastWriter().AddStokHareketFast(fis->Id(), h);
            QCOMPARE(d.Value(QStringLiteral("SELECT STOK_FIS_ID FROM STOK_HAREKET WHERE ID = ?"), {yeni}).toInt(), fis->Id());
        }
        // The first factory refers to a local variable of this function, so it has to be
        // unregistered before the function ends.
        m_kancalar.Reset();
    }

    // --- cash register ---------------------------------------------------------

    void retailReceipt()
    {
        // Gives the folder for the receipt file. It is needed only while the record is prepared
        // and is withdrawn right after.
        m_kancalar << OkcTools::OkcXmlPathProvider.Install([] { return QStringLiteral("/okc/"); });
        TStokDepartman &d18 = d.manager->Save(std::make_unique<TStokDepartman>(QStringLiteral("KDV18"), 18, 20 + n));
        TStokDepartman &d8 = d.manager->Save(std::make_unique<TStokDepartman>(QStringLiteral("KDV8"), 8, 10 + n));
        // belge sets a VAT rate of 8 on its lines. The first product's department has 18 and does
        // not match, the second has 8, and the third product has no department.
        const int farkli = urun(false, d18.Id()), uyan = urun(false, d8.Id()), yok = urun(false);
        fis = belge(sftPerakendeSatis, {{farkli, {}}, {uyan, {}}, {yok, {}}});
        // The open amount is the total less what was collected: 30 - 25 = 5.
        fis->SetToplam(30);
        fis->SetTahsilatToplam(25);
        fis->SetIskontoTutar1(1.5);
        auto k = kopru();
        auto dto = k->PrepareOkcXmlDto(fis);
        m_kancalar.Reset();
        QCOMPARE(dto->Filename, QStringLiteral("/okc/") + fis->No() + QStringLiteral(".14092026.xml"));
        QCOMPARE(dto->FisTipi, QStringLiteral("satis"));
        QCOMPARE(dto->FaturaTipi, QStringLiteral("0"));
        QCOMPARE(dto->Toplam, 30.0);
        QCOMPARE(dto->Acik, 5.0);
        QCOMPARE(dto->FisIskontoTutar, 1.5);
        QCOMPARE(dto->Satirlar.size(), size_t(3));
        // The codes are -2 for a department whose VAT rate differs from the line's, -1 for none at
        // all, and otherwise the department's own number.
        QCOMPARE(dto->Satirlar[0]->Departman, -2);
        QCOMPARE(dto->Satirlar[1]->Departman, d8.No());
        QCOMPARE(dto->Satirlar[2]->Departman, -1);
        QCOMPARE(dto->Satirlar[1]->Barkod, d.manager->Find<TStok>(uyan)->Barkod1());
        // A lower bound and not an exact count, because departments made by other tests may be in
        // the shared database.
        QVERIFY(dto->Departmanlar.size() >= 2);
        // Neighbours are compared, starting from the second; equal index values are allowed.
        for (size_t i = 1; i < dto->Departmanlar.size(); ++i)
            QVERIFY(dto->Departmanlar[i - 1]->Indx <= dto->Departmanlar[i]->Indx);
    }

    void prescriptionReceipt()
    {
        TStokDepartman &ff = d.manager->Save(std::make_unique<TStokDepartman>(QStringLiteral("FF"), 0, 70 + n));
        TAppManager::GetInstance().ProgramParametreleriniYukle();
        TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        QVERIFY(p);
        // Three settings for three outcomes: a department that exists, none chosen, and an id for
        // which this test makes no department. The last two must both give -1 on the receipt
        // lines.
        p->OkcFiyatFarkiDepartmanId = ff.Id();
        p->OkcHKPDepartmanId = 0;
        p->OkcMuayeneUcretiDepartmanId = 987654;
        THasta &hasta = d.manager->Save(std::make_unique<THasta>(QStringLiteral("E%1").arg(++n), "Veli", "Demir"));
        auto r = std::make_unique<TRecete>();
        r->SetHasta(&hasta);
        r->SetIslemNo(QStringLiteral("3ISLEM"));
        r->SetHastaTCNo(QStringLiteral("33333333330"));
        r->SetRecHastaTipi(htipEmekli);
        // The amounts differ in kind: a share for drugs, a price difference, and contributions for
        // prescription and examination, each split into a part paid by hand and a part taken from
        // the salary.
        r->SetIlacKatPayiToplam(4);
        r->SetFiyatFarkiToplam(2.5);
        r->SetRecKatilimElden(1);
        r->SetRecKatilimMaastan(3);
        r->SetMuayeneKatilimElden(0);
        r->SetMuayeneKatilimMaastan(5.25);
        r->SetEczOdenecekTutar(20);
        r->SetTahsilatToplam(6);
        r->SetIskontoToplam(1);
        fis = belge(std::move(r), sftReceteliSatis, {{urun(), {}}});
        auto k = kopru();
        auto dto = k->PrepareOkcXmlDto(fis);
        QCOMPARE(dto->VergiNo, QStringLiteral("33333333330"));
        // 9.25 is the sum of the four contributions, 1 + 3 + 0 + 5.25. With the drug share and the
        // price difference the total is 15.75.
        QCOMPARE(dto->Toplam, 4 + 2.5 + 9.25);
        // The price difference is left out of this sum, hence 13.25 against a total of 15.75.
        QCOMPARE(dto->Odemesiz, 4 + 9.25);
        // 20 to be paid less 6 collected and 1 of discount.
        QCOMPARE(dto->Acik, 13.0);
        QCOMPARE(dto->FisIskontoTutar, 1.0);
        QStringList notlar;
        for (const auto &nt : dto->Notlar)
            notlar << nt->Description;
        // 8.25 is the salary part of both contributions, 3 + 5.25, written with a decimal comma.
        QCOMPARE(notlar, (QStringList{"8,25 tutar karşılığı muayene ücreti", "MAAŞINIZDAN KESİLECEKTİR.",
                                      "Hasta Ad: Veli Demir", "İşlem No: 3ISLEM"}));
        QStringList satirlar;
        for (const auto &s : dto->Satirlar)
            satirlar << QStringLiteral("%1 %2 %3 %4").arg(s->Adi).arg(s->Fiyat).arg(s->Departman).arg(s->MatrahsizTipi);
        // Each text holds name, price, department and the type of line without a base. The
        // prescription contribution is 1 + 3 = 4 and the examination 0 + 5.25. The document's
        // product line is not among them, only the sums.
        QCOMPARE(satirlar, (QStringList{QStringLiteral("FİYAT FARKI 2.5 %1 0").arg(ff.No()), "HASTA K.P.(maaştan) 4 -1 0",
                                        "MUAYENE KATILIM P 5.25 -1 2", "RECETE KATILIM P 4 -1 3"}));
    }

    void okcState_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QString>("gecici");
        // Lines stay provisional until the receipt is printed or turns out not to be needed; a
        // failed print counts as still open.
        QTest::newRow("waiting") << int(okcBeklemede) << "T";
        QTest::newRow("print error") << int(okcYazdirmaHatasi) << "T";
        QTest::newRow("printed") << int(okcYazdirildi) << "F";
        QTest::newRow("not needed") << int(okcYazdirmaGerekmiyor) << "F";
    }
    void okcState()
    {
        QFETCH(int, durum);
        QFETCH(QString, gecici);
        fis = belge(sftPerakendeSatis, {{urun(), {}}, {urun(), {}}});
        auto k = kopru();
        // One call changes two tables: the state on the document and the provisional mark on its
        // lines.
        k->UpdateOkcStateById(fis->Id(), TOkcState(durum));
        QCOMPARE(d.Value(QStringLiteral("SELECT OKC_STATE FROM STOK_FIS WHERE ID = ?"), {fis->Id()}).toInt(), durum);
        // Aggregating the distinct values gives a single letter only if both lines agree; a line
        // that was missed would add a second one.
        QCOMPARE(d.Value(QStringLiteral("SELECT string_agg(DISTINCT GECICI, '') FROM STOK_HAREKET WHERE STOK_FIS_ID = ?"),
                         {fis->Id()})
                     .toString(),
                 gecici);
        // The fixture's own check on the stored data has to hold after the lines' provisional mark
        // was changed.
        QVERIFY(d.OzetDogru());
    }
};

QTEST_GUILESS_MAIN(TestStokFisKoprusu)
#include "tst_stokfiskoprusu.moc"
