// Stock documents through the real drug-tracking client on the local HTTPS
// stand-in, end to end: a wastage document and a quick entry notified by
// their services (results stored per pack), the day-end notification of the
// retail exits through the registered notifier, and the device-tracking
// lot rules of the bulk windows on real documents.

#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "data/StokSayim.h"
#include "data/StokSayimSeriMiad.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/StokSayimService.h"
#include "stock/TakipIstemcileri.h"
#include "stock/ZayiatService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/TestCertificate.h"
#include "tests/tracking/ItsCevaplayici.h"
#include "tracking/ItsGunSonuBildirimi.h"
#include "tracking/ItsIslemleriService.h"
#include "tracking/TopluUtsAktarim.h"

#include <QTemporaryDir>

using namespace stockfx;

class TestTakipBelgeleri : public QObject {
    Q_OBJECT
    THookRegistrations m_kancalar;
    fixture::SharedDatabase shared;
    StockDb d;
    int grup = 0;
    int n = 0;
    QTemporaryDir m_dir;
    kalmora::test::TestCertificate m_cert;
    std::unique_ptr<kalmora::test::ServerThread> m_sunucu;
    int m_zamanAsimiMs = 10000;

    kalmora::test::CannedServer &sunucu() { return m_sunucu->server(); }

    std::unique_ptr<IItsIslemleriService> gercekIts()
    {
        TItsOrtami o;
        o.AyarlariYukle = [url = sunucu().url(QStringLiteral("/"))] {
            TItsAyarlari a;
            a.UserName = QStringLiteral("u");
            a.Password = QStringLiteral("p");
            a.GLN = QStringLiteral("8680000000099");
            a.ItsBaseUrl = url;
            a.ItsToken = QStringLiteral("t");
            a.Alis = QStringLiteral("alis");
            a.Satis = QStringLiteral("satis");
            a.Deaktivasyon = QStringLiteral("deak");
            return a;
        };
        o.TokenKaydet = [](const QString &) {};
        o.GuvenilenSertifikalar = {m_cert.certificate};
        o.ZamanAsimiMs = m_zamanAsimiMs;
        return std::make_unique<TItsIslemleriService>(o);
    }

    QHash<int, QString> m_barkodlar;
    int urun(const QVariantMap &extra = {})
    {
        ++n;
        const QString barkod = QStringLiteral("8697%1").arg(n, 9, 10, QLatin1Char('0'));
        const int id = d.Urun(barkod, QStringLiteral("TAKİP %1").arg(n), grup, extra);
        m_barkodlar.insert(id, barkod);
        return id;
    }
    // A line of the document with its packs "serial/lot".
    void satir(int fis, int fisTipi, int yon, int stok, const QStringList &paketler, const QDateTime &tarih)
    {
        const int h = d.Hareket(fis, stok, fisTipi, yon, std::max<qsizetype>(1, paketler.size()), tarih);
        for (const QString &p : paketler) {
            const int seri = d.Seri(stok, p.section('/', 0, 0), yon, fisTipi, at(2028, 1, 1), p.section('/', 1, 1),
                                    {{"BARKOD", m_barkodlar.value(stok)}});
            d.SeriHareket(seri, h, fisTipi, yon);
        }
    }
    // "ITS|GLN" of a serial's movement on the document.
    QString bayrak(int fis, const QString &seriNo)
    {
        return d.Value(QStringLiteral("SELECT SMH.ITSBILDIRIM || '|' || coalesce(SMH.GLNNO, '') FROM SERI_MIAD_HAREKET SMH "
                                      "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID JOIN STOK_HAREKET SH ON "
                                      "SH.ID = SMH.STOK_HAREKET_ID WHERE SM.SERI_NO = $1 AND SH.STOK_FIS_ID = $2"),
                       {seriNo, fis})
            .toString();
    }
    QStringList serilerOf(const QByteArray &govde)
    {
        QStringList r;
        for (const QJsonValue &v : kalmora::test::ItsUrunleri(govde))
            r << v.toObject().value(QLatin1String("sn")).toString();
        return r;
    }

private Q_SLOTS:
    void initTestCase()
    {
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("stockfx")));
        grup = d.Grup(QStringLiteral("İlaç"));
        d.BelgeNumarasi(QStringLiteral("TZayiat.sftZayiat"), QStringLiteral("ZY"));
        m_cert = kalmora::test::TestCertificate::make(m_dir.path());
        QVERIFY2(!m_cert.certificate.isNull(), "openssl could not make the test certificate");
        m_sunucu = std::make_unique<kalmora::test::ServerThread>(m_cert.serverTls);
        // The documents' services make their clients here, as in the program.
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] { return gercekIts(); });
    }
    void cleanupTestCase()
    {
        m_kancalar.Reset();
        m_sunucu.reset();
        d.Close();
        shared.Close();
    }
    void init() { m_zamanAsimiMs = 10000; }

    // A wastage document deactivates all its packs in one request (reason
    // 40); accepted packs are stored notified, the refused one not, and the
    // refused one is what the result window would list.
    void wastageDocumentEndToEnd()
    {
        sunucu().setResponder(QStringLiteral("/deak"), kalmora::test::ItsPaketKurali);
        const QDateTime t = at(2026, 10, 5, 10, 0);
        const int fis = d.Fis(sftZayiat, t);
        d.w->insert(QStringLiteral("ZAYIAT"), {{"STOK_FIS_ID", fis}});
        satir(fis, sftZayiat, shrtCikis, urun(), {"W1/L1", "HW2/L1"}, t);
        satir(fis, sftZayiat, shrtCikis, urun(), {"W3/L2"}, t);
        TZayiatService s(*d.manager);
        s.Load(fis);
        auto r = s.ZayiatITSBildir(QString());
        QVERIFY2(!r->OperationFailed, qPrintable(r->ExceptionMsg));
        QCOMPARE(r->ErrorCount, 1);
        QCOMPARE(sunucu().requestCount(QStringLiteral("/deak")), 1);
        const QByteArray govde = sunucu().lastBody(QStringLiteral("/deak"));
        QVERIFY2(govde.contains("\"ds\":\"40\""), govde.constData());
        QCOMPARE(serilerOf(govde), (QStringList{"W1", "HW2", "W3"}));
        QCOMPARE(bayrak(fis, QStringLiteral("W1")).section('|', 0, 0), QStringLiteral("T"));
        QCOMPARE(bayrak(fis, QStringLiteral("HW2")).section('|', 0, 0), QStringLiteral("F"));
        QCOMPARE(bayrak(fis, QStringLiteral("W3")).section('|', 0, 0), QStringLiteral("T"));
        // Code 11 has no text of its own: it still carries one, so the
        // result window lists it and no caller takes it for a success.
        QStringList listelenen;
        for (const auto &p : r->SeriItems)
            if (!p->Aciklama.isEmpty())
                listelenen << p->SeriNo + QLatin1Char(':') + p->Aciklama;
        QCOMPARE(listelenen, QStringList{QStringLiteral("HW2:İTS hata kodu: 11")});
    }

    // A quick entry notifies its incoming packs as a receipt; its exits are
    // the pharmacy's own corrections and are not sent. Every GTIN has 14 digits.
    void quickEntryEndToEnd()
    {
        sunucu().setResponder(QStringLiteral("/alis"), kalmora::test::ItsPaketKurali);
        const QDateTime t = at(2026, 10, 6, 9, 0);
        const int fis = d.Fis(sftHizliStokGirisi, t);
        d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", fis}});
        satir(fis, sftHizliStokGirisi, shrtGiris, urun(), {"Q1/L1", "HQ2/L1"}, t);
        satir(fis, sftHizliStokGirisi, shrtCikis, urun(), {"Q3/L2"}, t);
        THizliStokGirisiService s(*d.manager);
        s.Load(fis);
        TITSIslemleriDto dto(sftHizliStokGirisi, QStringLiteral("8680000000003"), QString(), true);
        for (TSeriMiadHareket *h : s.Entity()->GetSeriMiadHareketleri())
            dto.Add(std::make_unique<TSeriNoItemDto>(h->Id(), h->TransientId(), h->SeriMiad()->Barkod(),
                                                     h->SeriMiad()->SeriNo(), h->SeriMiad()->PartiNo(),
                                                     h->SeriMiad()->MiadTarihi(), false, QString(),
                                                     h->StokHareketi()->HareketTipi()));
        s.ItsOnayBildir(dto, QString());
        QVERIFY2(!dto.OperationFailed, qPrintable(dto.ExceptionMsg));
        QCOMPARE(sunucu().requestCount(QStringLiteral("/alis")), 1);
        const QByteArray govde = sunucu().lastBody(QStringLiteral("/alis"));
        QCOMPARE(serilerOf(govde), (QStringList{"Q1", "HQ2"}));
        for (const QJsonValue &v : kalmora::test::ItsUrunleri(govde))
            QCOMPARE(v.toObject().value(QLatin1String("gtin")).toString().size(), 14);
        QCOMPARE(bayrak(fis, QStringLiteral("Q1")), QStringLiteral("T|8680000000003"));
        QCOMPARE(bayrak(fis, QStringLiteral("HQ2")).section('|', 0, 0), QStringLiteral("F"));
        QCOMPARE(bayrak(fis, QStringLiteral("Q3")).section('|', 0, 0), QStringLiteral("F"));
        QCOMPARE(dto.ErrorCount, 1);
    }

    // The day-end run: the retail exits go out as one retail sale to
    // thirteen zeros; accepted ones are stored, the refused one is reported.
    // A silent service marks nothing and reports every pack with its failure.
    void dayEndRetailNotification()
    {
        m_kancalar << TSeriMiadHareketService::ITSSatisBildirici.Install(
            ItsGunSonu::Bildirici([this] { return gercekIts(); }));
        const QDateTime t = QDateTime::currentDateTime().addDays(-1);
        const int stok = urun();
        const int fis = d.Fis(sftPerakendeSatis, t);
        satir(fis, sftPerakendeSatis, shrtCikis, stok, {"R1/L1", "HR2/L1", "R3/L1"}, t);
        sunucu().setResponder(QStringLiteral("/satis"), kalmora::test::ItsPaketKurali);
        TSeriMiadHareketService s(*d.manager);
        const QStringList rapor = s.PerakendeCikislariBildir();
        QCOMPARE(sunucu().requestCount(QStringLiteral("/satis")), 1);
        const QByteArray govde = sunucu().lastBody(QStringLiteral("/satis"));
        QVERIFY2(govde.contains("\"to\":\"0000000000000\""), govde.constData());
        QCOMPARE(bayrak(fis, QStringLiteral("R1")), QStringLiteral("T|0000000000000"));
        QCOMPARE(bayrak(fis, QStringLiteral("R3")), QStringLiteral("T|0000000000000"));
        QCOMPARE(bayrak(fis, QStringLiteral("HR2")).section('|', 0, 0), QStringLiteral("F"));
        QCOMPARE(rapor.value(0), QStringLiteral("PERAKENDE BİLGİLERİ"));
        QCOMPARE(rapor.size(), 3);
        QVERIFY2(rapor.last().contains(QStringLiteral("HR2")), qPrintable(rapor.last()));

        // Silence: the time-out is a failure on every pack still waiting.
        m_zamanAsimiMs = 1000;
        sunucu().setResponder(QStringLiteral("/satis"), [](const QByteArray &) {
            return kalmora::test::CannedServer::Answer{200, {}, -1, true};
        });
        const QStringList ikinci = s.PerakendeCikislariBildir();
        QCOMPARE(bayrak(fis, QStringLiteral("HR2")).section('|', 0, 0), QStringLiteral("F"));
        QVERIFY(ikinci.size() >= 3);
        for (const QString &satir : ikinci.mid(2))
            QVERIFY2(satir.contains(QStringLiteral("cevap vermedi")), qPrintable(satir));
        m_kancalar.Reset();
        m_kancalar << TakipIstemcileri::ItsIslemleriServiceFactory.Install([this] { return gercekIts(); });
    }

    // Without credentials the notifier sends nothing and marks nothing.
    void dayEndWithoutCredentials()
    {
        class TKimliksiz : public TItsIslemleriService {
        public:
            using TItsIslemleriService::TItsIslemleriService;
            bool ITSKontrol() override { return false; }
        };
        TKimliksiz its(TItsOrtami{});
        QList<TITSSeriBildirimItem> items{TITSSeriBildirimItem{1, "8690000000001", "S", "L", at(2028, 1, 1), "x", 2, {}}};
        QString gln, hata;
        QVERIFY(!ItsGunSonu::PerakendeSatisBildir(its, items, gln, hata));
        QVERIFY(items[0].Aciklama.isEmpty());
        QVERIFY(gln.isEmpty());
    }

    // --- device-tracking lots ------------------------------------------------

    // An incoming lot of 3 takes over the lot's two temporary serials first,
    // then generates the next running number; a typed serial serves every
    // unit of its row only once (a second unit is refused as already there).
    void bulkEntryTakesTemporarySerialsFirst()
    {
        const int stok = urun({{"UTS", "T"}});
        const QDateTime t = at(2026, 11, 2, 9, 0);
        // Two temporary serials of lot K1 that left before they came in, and an older generated one.
        d.Seri(stok, QStringLiteral("K1.4"), smdtCikmis, sftPerakendeSatis, at(2029, 1, 1), QStringLiteral("K1"),
               {{"IS_GECICI", "T"}});
        d.Seri(stok, QStringLiteral("K1.5"), smdtCikmis, sftPerakendeSatis, at(2029, 1, 1), QStringLiteral("K1"),
               {{"IS_GECICI", "T"}});
        d.Seri(stok, QStringLiteral("K1.7"), smdtCikmis, sftPerakendeSatis, at(2029, 1, 1), QStringLiteral("K1"));
        const int fis = d.Fis(sftHizliStokGirisi, t);
        d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", fis}});
        d.Hareket(fis, stok, sftHizliStokGirisi, shrtGiris, 4, t);
        THizliStokGirisiService s(*d.manager);
        s.Load(fis);
        const QString satir = s.Entity()->StokHareketleri().Items().front()->TransientId();
        TTopluUtsAktarim a(s, satir, sftHizliStokGirisi);
        QCOMPARE(a.StokHareketMiktar(), 4.0);

        TOwningList<TTopluGirisDto> fazla;
        fazla.push_back(std::make_unique<TTopluGirisDto>(TTopluGirisDto{{}, {}, at(2031, 1, 1), "K1", 5}));
        QVERIFY_THROWS_EXCEPTION(Exception, a.GirisAktar(fazla));
        QCOMPARE(a.StokHareketMiktar(), 4.0); // nothing added
        // A row below zero makes no room for another one's units.
        TOwningList<TTopluGirisDto> eksili;
        eksili.push_back(std::make_unique<TTopluGirisDto>(TTopluGirisDto{{}, {}, at(2031, 1, 1), "K1", 100000}));
        eksili.push_back(std::make_unique<TTopluGirisDto>(TTopluGirisDto{{}, {}, at(2031, 1, 1), "K1", -99999}));
        QVERIFY_THROWS_EXCEPTION(Exception, a.GirisAktar(eksili));
        QCOMPARE(a.StokHareketMiktar(), 4.0);

        TOwningList<TTopluGirisDto> rows;
        rows.push_back(std::make_unique<TTopluGirisDto>(TTopluGirisDto{{}, {}, at(2031, 1, 1), "K1", 3}));
        a.GirisAktar(rows);
        QCOMPARE(a.StokHareketMiktar(), 1.0);
        const QString seriler =
            d.Value(QStringLiteral("SELECT string_agg(SM.SERI_NO, ',' ORDER BY SMH.ID) FROM SERI_MIAD_HAREKET SMH "
                                   "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID JOIN STOK_HAREKET SH ON "
                                   "SH.ID = SMH.STOK_HAREKET_ID WHERE SH.STOK_FIS_ID = $1"),
                    {fis})
                .toString();
        QCOMPARE(seriler, QStringLiteral("K1.4,K1.5,K1.8"));
    }

    // A count row of 3 counted units: the lot's temporary serials, read once,
    // come first; then the running number after the highest among the serial
    // rows and the count's own serial lines. The count is not saved here.
    void bulkEntryOfCountRow()
    {
        QString barkod;
        const int stok = urun({{"UTS", "T"}});
        barkod = m_barkodlar.value(stok);
        d.Seri(stok, QStringLiteral("P2.1"), smdtCikmis, sftPerakendeSatis, at(2029, 1, 1), QStringLiteral("P2"),
               {{"IS_GECICI", "T"}});
        d.Seri(stok, QStringLiteral("P2.6"), smdtStokta, sftHizliStokGirisi, at(2029, 1, 1), QStringLiteral("P2"));
        const int sayim = ++d.nextId;
        d.w->insert(QStringLiteral("STOK_SAYIM"),
                    {{"ID", sayim}, {"ROW_VERSION", 1}, {"STOK_ID", stok}, {"SAYIM_MIKTAR", 3}});
        TStokSayimService s(*d.manager);
        TTopluUtsAktarim a(s, sayim);
        QCOMPARE(a.StokHareketMiktar(), 3.0);
        TOwningList<TTopluGirisDto> rows;
        rows.push_back(std::make_unique<TTopluGirisDto>(TTopluGirisDto{barkod, {}, at(2031, 1, 1), "P2", 3}));
        a.GirisAktar(rows);
        QStringList seriler;
        for (TStokSayimSeriMiad *r : s.Entity()->SeriMiadHareketleri().Items())
            seriler << r->SeriNo();
        QCOMPARE(seriler, (QStringList{"P2.1", "P2.8", "P2.9"}));
        QCOMPARE(a.StokHareketMiktar(), 0.0);
    }

    // An exit of 3 from a lot of 5 in stock takes its three lowest running
    // numbers in order; a lot the user typed in counts on after the highest
    // one already out (a lot never used starts at 1).
    void bulkExitTakesLowestSerials()
    {
        const int stok = urun({{"UTS", "T"}});
        const QDateTime t = at(2026, 11, 3, 9, 0);
        const int giris = d.Fis(sftHizliStokGirisi, at(2026, 11, 1));
        d.w->insert(QStringLiteral("HIZLI_STOK_GIRISI"), {{"STOK_FIS_ID", giris}});
        const int gh = d.Hareket(giris, stok, sftHizliStokGirisi, shrtGiris, 5, at(2026, 11, 1));
        for (int i : {3, 4, 6, 8, 9}) {
            const int seri = d.Seri(stok, QStringLiteral("M1.%1").arg(i), smdtStokta, sftHizliStokGirisi,
                                    at(2029, 3, 1), QStringLiteral("M1"));
            d.SeriHareket(seri, gh, sftHizliStokGirisi, shrtGiris);
        }
        d.Seri(stok, QStringLiteral("Y7.2"), smdtCikmis, sftZayiat, at(2029, 3, 1), QStringLiteral("Y7"));
        const int fis = d.Fis(sftZayiat, t);
        d.w->insert(QStringLiteral("ZAYIAT"), {{"STOK_FIS_ID", fis}});
        d.Hareket(fis, stok, sftZayiat, shrtCikis, 5, t);
        TZayiatService s(*d.manager);
        s.Load(fis);
        TTopluUtsAktarim a(s, s.Entity()->StokHareketleri().Items().front()->TransientId(), sftZayiat);
        const TOwningList<TTopluCikisDto> eldeki = a.EldekiLotlar();
        QCOMPARE(int(eldeki.size()), 1);
        QCOMPARE(eldeki[0]->EldekiMiktar, 5.0);
        TOwningList<TTopluCikisDto> rows;
        rows.push_back(std::make_unique<TTopluCikisDto>(*eldeki[0]));
        rows.back()->VerilenMiktar = 3;
        rows.push_back(std::make_unique<TTopluCikisDto>(
            TTopluCikisDto{{}, {}, at(2029, 3, 1), "Y7", 0, 1, smdtCikmis}));
        rows.push_back(std::make_unique<TTopluCikisDto>(
            TTopluCikisDto{{}, {}, at(2029, 3, 1), "Z9", 0, 1, smdtCikmis}));
        a.CikisAktar(rows);
        const QString seriler =
            d.Value(QStringLiteral("SELECT string_agg(SM.SERI_NO, ',' ORDER BY SMH.ID) FROM SERI_MIAD_HAREKET SMH "
                                   "JOIN SERI_MIAD SM ON SM.ID = SMH.SERI_MIAD_ID JOIN STOK_HAREKET SH ON "
                                   "SH.ID = SMH.STOK_HAREKET_ID WHERE SH.STOK_FIS_ID = $1"),
                    {fis})
                .toString();
        QCOMPARE(seriler, QStringLiteral("M1.3,M1.4,M1.6,Y7.3,Z9.1"));
    }
};

QTEST_GUILESS_MAIN(TestTakipBelgeleri)
#include "tst_takipbelgeleri.moc"
