// The batch send of e-archive invoices against a stand-in Digital Planet on
// 127.0.0.1 that keeps a ledger of the documents it accepted. An answer lost
// right after the acceptance (the state a kill leaves: the number reserved
// and marked, the invoice unsent) is mended by asking the integrator, on
// the next send, on a resend it calls a duplicate and before a delete: no
// invoice the integrator holds stays unsent, no number goes out twice. A
// number is freed only while it is the last of its series.

#include "tests/edoc/EdocFixture.h"
#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/WorkerThread.h"

#include "common/ApplicationExceptions.h"
#include "data/EBelgeNumaraKaydi.h"
#include "data/ParametreService.h"
#include "edoc/EBelgeEntegratoru.h"
#include "edoc/EBelgeGonderimi.h"

#include <QMutex>
#include <atomic>
#include <functional>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace edocfx;
using namespace kalmora::test;

namespace {

const QString kYol = QStringLiteral("/IntegrationService.asmx");
const QString kNs = QStringLiteral("http://tempuri.org/");

CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik)
{
    return kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik);
}

QString yakala(const QString &aMetin, const QString &aDesen)
{
    return QRegularExpression(aDesen).match(aMetin).captured(1);
}

// The integrator: what it accepted (UUID → number), and how the next send's
// answer goes.
struct TDefter {
    enum TSonraki { Cevapla, KabulEdipKaybet, KabuldenOnceKaybet };
    QMutex kilit;
    QMap<QString, QString> kabul;
    TSonraki sonraki = Cevapla;
    int gonderim = 0;
    // The next accepted document gets the integrator's own number, this much
    // further on in its series.
    int kayma = 0;
    // Run once as the next send arrives (another workstation meanwhile).
    std::function<void()> gelince;

    CannedServer::Answer gonder(const QByteArray &aGovde)
    {
        std::function<void()> once;
        {
            const QMutexLocker l(&kilit);
            once = std::exchange(gelince, {});
        }
        if (once)
            once();
        const QMutexLocker l(&kilit);
        ++gonderim;
        const QString ham = yakala(QString::fromUtf8(aGovde), QStringLiteral("InvoiceRawData>([A-Za-z0-9+/=\\s]+)</"));
        const QString belge = QString::fromUtf8(QByteArray::fromBase64(ham.toLatin1()));
        const QString uuid = yakala(belge, QStringLiteral("<cbc:UUID>([^<]+)</cbc:UUID>"));
        QString numara = yakala(belge, QStringLiteral("<cbc:ID>([A-Z0-9]{3}20[0-9]{11})</cbc:ID>"));
        if (const int k = std::exchange(kayma, 0); k && !numara.isEmpty())
            numara = numara.left(7) + QString::number(numara.mid(7).toInt() + k).rightJustified(9, QLatin1Char('0'));
        const TSonraki s = std::exchange(sonraki, Cevapla);
        CannedServer::Answer kayip;
        kayip.status = 502;
        if (s == KabuldenOnceKaybet)
            return kayip;
        if (kabul.contains(uuid))
            return cevap(QStringLiteral("SendEArchiveData"),
                         QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>UUID %1 zaten "
                                        "kayıtlı</ServiceResultDescription>")
                             .arg(uuid));
        kabul.insert(uuid, numara);
        if (s == KabulEdipKaybet)
            return kayip;
        return cevap(QStringLiteral("SendEArchiveData"),
                     QStringLiteral("<Invoices><InvoiceStateResult><UUID>%1</UUID><InvoiceId>%2</InvoiceId>"
                                    "</InvoiceStateResult></Invoices><ServiceResult>Successful</ServiceResult>")
                         .arg(uuid, numara));
    }
    CannedServer::Answer durum(const QByteArray &aGovde)
    {
        const QMutexLocker l(&kilit);
        const QString uuid = yakala(QString::fromUtf8(aGovde), QStringLiteral("<UUID>([^<]+)</UUID>"));
        if (!kabul.contains(uuid))
            return cevap(QStringLiteral("CheckInvoiceState"),
                         QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>Belge bulunamadı"
                                        "</ServiceResultDescription>"));
        return cevap(QStringLiteral("CheckInvoiceState"),
                     QStringLiteral("<ServiceResult>Successful</ServiceResult><UUID>%1</UUID><InvoiceId>%2</InvoiceId>"
                                    "<StatusCode>130</StatusCode>")
                         .arg(uuid, kabul.value(uuid)));
    }
};

} // namespace

class TestEBelgeGonderimi : public QObject {
    Q_OBJECT

    EdocDb d;
    QTemporaryDir FKlasor;
    std::unique_ptr<ServerThread> FSunucu;
    std::shared_ptr<TDefter> FDefter;
    std::shared_ptr<TProgramParametreleri> FParametreler;
    std::shared_ptr<TEczaneParametreleri> FEczane;
    THookRegistration FSorgu;

    TEntegratorAyarlari ayar()
    {
        TEntegratorAyarlari a;
        a.Tip = efktDigitalPlanet;
        a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
        a.DigitalPlanet.UserName = QStringLiteral("eczaci");
        a.DigitalPlanet.Password = QStringLiteral("Parola1");
        a.DigitalPlanet.Adres = FSunucu->server().url(kYol);
        a.DigitalPlanet.AdAlani = kNs;
        a.DigitalPlanet.ZamanAsimiMs = 10000;
        return a;
    }
    int fatura()
    {
        auto o = d.Yeni(FParametreler);
        o.s->SetEczaneParametreleri(FEczane);
        o.s->New(rftipSahis, rfktipHepsi);
        o.s->Entity()->SetCari(o.s->FindCariBaseByID(d.hastaId));
        o.s->Entity()->SetTarih(QDateTime::currentDateTime());
        o.s->Entity()->SetEBelgeTipi(ebtEArsiv);
        for (TResmiFaturaHareketDto s : satirlar(QStringLiteral("2x59@10")))
            o.s->AddUpdateFaturaHareketi(s);
        o.s->Save();
        return o.s->Entity()->Id();
    }
    // One batch run of the invoices on a connection and thread of its own.
    TEBelgeGonderimSonucu gonder(const QList<int> &aIdler)
    {
        return onWorkerThread([&] {
            static int calisma = 0;
            kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("gonderim%1").arg(++calisma)));
            const std::unique_ptr<IEBelgeEntegratoru> e = EntegratorOlustur(ayar());
            QList<TEBelgeGonderimSatiri> satirlar;
            for (int id : aIdler)
                satirlar << TEBelgeGonderimSatiri{id, ebftSahis, QString::number(id), QDateTime::currentDateTime(), {}};
            return TEBelgeGonderimi::Gonder(c, *e, FParametreler, FEczane, true, satirlar,
                                            FKlasor.path() + QLatin1Char('/'), QDate::currentDate(), {}, {});
        });
    }
    QString gonderildi(int aId)
    {
        return d.Value(QStringLiteral("SELECT EBELGE_GONDERILDI FROM RESMI_FATURA WHERE ID = $1"), {aId}).toString();
    }
    QString numarasi(int aId)
    {
        return d.Value(QStringLiteral("SELECT SERI_NO || lpad(NO::text, 9, '0') FROM RESMI_FATURA WHERE ID = $1"), {aId})
            .toString();
    }
    QString ayrilan(int aId)
    {
        return TEBelgeNumaraKaydi::Ayrilan(*d.connection, TEBelgeNumaraKaydi::ResmiFaturaTablosu, aId);
    }
    // Everything the integrator holds is sent here under the same number,
    // and no number is held twice.
    void defterTutuyor()
    {
        const QMutexLocker l(&FDefter->kilit);
        QSet<QString> numaralar;
        for (auto i = FDefter->kabul.cbegin(); i != FDefter->kabul.cend(); ++i) {
            QVERIFY2(!numaralar.contains(i.value()), qPrintable(i.value()));
            numaralar.insert(i.value());
            const int id = d.Value(QStringLiteral("SELECT ID FROM RESMI_FATURA WHERE EBELGE_UUID = $1"), {i.key()}).toInt();
            QVERIFY2(id > 0, qPrintable(i.key()));
            QCOMPARE(gonderildi(id), QStringLiteral("T"));
            QCOMPARE(numarasi(id), i.value());
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenEdoc();
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990201}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "IL"}, {"KOD", "06"},
                                             {"ACIKLAMA", "Ankara"}});
        d.w->insert(QStringLiteral("GRUP"), {{"ID", 990202}, {"ROW_VERSION", 1}, {"GRUP_TYPE", "ILCE"}, {"KOD", "0601"},
                                             {"ACIKLAMA", "Keçiören"}});
        d.Exec("UPDATE HASTA SET TC_KIMLIK_NO = '10000000146', SEHIR_ID = 990201, ILCE_ID = 990202 WHERE CARI_ID = ?",
               {d.hastaId});
        FParametreler = eBelgeParametreleri();
        FParametreler->EArsivBasSeri = QStringLiteral("DFT");
        FParametreler->EFaturaBasSeri = QStringLiteral("EFT");
        FParametreler->SgkBasSeri = QStringLiteral("SGK");
        FParametreler->GkkBasSeri = QStringLiteral("GKK");
        FEczane = std::make_shared<TEczaneParametreleri>();
        FEczane->EMail = QStringLiteral("eczane@ornek.com.tr");
        FEczane->EczaneAdi = QStringLiteral("Örnek Eczanesi");
        FEczane->EczaciAdi = QStringLiteral("Mehmet");
        FEczane->EczaciSoyadi = QStringLiteral("Demir");
        FEczane->VerNosu = QStringLiteral("1234567890");
        FEczane->VerDairesi = QStringLiteral("Kavaklıdere");
        FEczane->Adres1 = QStringLiteral("Atatürk Cad. No:5");
        FEczane->Ilce = QStringLiteral("Çankaya");
        FEczane->Il = QStringLiteral("Ankara");
        FEczane->PostaKodu = QStringLiteral("06690");
        FEczane->Telefon1 = QStringLiteral("0312 000 00 00");
        FEczane->EID = QStringLiteral("06123456");
        FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        FSunucu->server().setSoapAnswer(kYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                                        cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("BILET")));
        FSorgu = TEBelgeNumaraKaydi::EntegratorSorgusu.Install([this](const QString &aUUID, TEBelgeTipi) {
            return EntegratorOlustur(ayar())->GidenBelgeBul(aUUID, true);
        });
    }
    void init()
    {
        // Each case its own series: the numbers below count from 1.
        static int seri = 0;
        FParametreler->EArsivBasSeri = QStringLiteral("DF%1").arg(QChar(u'A' + seri++));
        FDefter = std::make_shared<TDefter>();
        auto defter = FDefter;
        FSunucu->server().setSoapResponder(kYol, kNs + QStringLiteral("SendEArchiveData"),
                                           [defter](const QByteArray &b) { return defter->gonder(b); });
        FSunucu->server().setSoapResponder(kYol, kNs + QStringLiteral("CheckInvoiceState"),
                                           [defter](const QByteArray &b) { return defter->durum(b); });
    }
    void cleanupTestCase()
    {
        FSorgu.Reset();
        d.CloseShared();
    }

    void answerLostAfterAcceptance_data()
    {
        QTest::addColumn<QString>("sonra");
        QTest::newRow("the next send asks first") << "gonder";
        QTest::newRow("a resend called a duplicate") << "mukerrer";
        QTest::newRow("a delete asks first") << "sil";
    }
    // The integrator accepted the invoice, the answer never came back: the
    // invoice is unsent with its number marked. Whatever the user does next,
    // the integrator's copy ends up stored as sent under its number, and the
    // next invoice gets the next number.
    void answerLostAfterAcceptance()
    {
        QFETCH(QString, sonra);
        const int a = fatura();
        FDefter->sonraki = TDefter::KabulEdipKaybet;
        TEBelgeGonderimSonucu s = gonder({a});
        QCOMPARE(s.Gonderilen, 0);
        QCOMPARE(gonderildi(a), QStringLiteral("F"));
        const QString numara = ayrilan(a);
        QCOMPARE(numara.right(9), QStringLiteral("000000001"));
        QVERIFY(TEBelgeNumaraKaydi::EntegratordeMi(*d.connection, TEBelgeNumaraKaydi::ResmiFaturaTablosu, a));
        QCOMPARE(FDefter->kabul.size(), 1);

        if (sonra == QLatin1String("gonder")) {
            s = gonder({a});
            QCOMPARE(s.Gonderilen, 1);
            QCOMPARE(FDefter->gonderim, 1); // asked, not sent again
        } else if (sonra == QLatin1String("mukerrer")) {
            // A document marked before the mark existed: it goes out again.
            TEBelgeNumaraKaydi::EntegratordeYok(*d.connection, TEBelgeNumaraKaydi::ResmiFaturaTablosu, a);
            s = gonder({a});
            QCOMPARE(s.Gonderilen, 1);
            QCOMPARE(FDefter->gonderim, 2);
        } else {
            auto o = d.Yeni(FParametreler);
            TResmiFatura *f = o.s->GetById(a);
            QString mesaj;
            try {
                TEBelgeGonderimi::SilinmedenOnce(*o.s, *f);
                o.s->Delete(f);
            } catch (const Exception &e) {
                mesaj = e.Message();
            }
            QVERIFY2(mesaj.contains(QStringLiteral("entegratörde %1 numarasıyla kayıtlı").arg(numara)), qPrintable(mesaj));
            QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = $1"), {a}), 1);
        }
        QCOMPARE(gonderildi(a), QStringLiteral("T"));
        QCOMPARE(numarasi(a), numara);

        const int b = fatura();
        QCOMPARE(gonder({b}).Gonderilen, 1);
        QCOMPARE(numarasi(b).right(9), QStringLiteral("000000002"));
        QCOMPARE(FDefter->kabul.size(), 2);
        defterTutuyor();
    }

    // Lost before the integrator took it: asked, not there, so the delete
    // goes on and the number, the last of its series, goes to the next invoice.
    void answerLostBeforeAcceptance()
    {
        const int a = fatura();
        FDefter->sonraki = TDefter::KabuldenOnceKaybet;
        QCOMPARE(gonder({a}).Gonderilen, 0);
        const QString numara = ayrilan(a);
        QVERIFY(!numara.isEmpty());
        {
            auto o = d.Yeni(FParametreler);
            TResmiFatura *f = o.s->GetById(a);
            TEBelgeGonderimi::SilinmedenOnce(*o.s, *f);
            o.s->Delete(f);
        }
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = $1"), {a}), 0);
        const int b = fatura();
        QCOMPARE(gonder({b}).Gonderilen, 1);
        QCOMPARE(numarasi(b), numara);
        defterTutuyor();
    }

    // An unsent invoice whose number has later ones after it cannot be
    // deleted: the series would have a gap. The last one can.
    void freedOnlyAtTheEndOfItsSeries()
    {
        const int a = fatura(), b = fatura();
        FDefter->sonraki = TDefter::KabuldenOnceKaybet;
        QCOMPARE(gonder({a}).Gonderilen, 0);
        FDefter->sonraki = TDefter::KabuldenOnceKaybet;
        QCOMPARE(gonder({b}).Gonderilen, 0);
        TEBelgeNumaraKaydi::EntegratordeYok(*d.connection, TEBelgeNumaraKaydi::ResmiFaturaTablosu, a);
        TEBelgeNumaraKaydi::EntegratordeYok(*d.connection, TEBelgeNumaraKaydi::ResmiFaturaTablosu, b);
        const QString numaraA = ayrilan(a);
        auto o = d.Yeni(FParametreler);
        QString mesaj;
        try {
            o.s->Delete(o.s->GetById(a));
        } catch (const Exception &e) {
            mesaj = e.Message();
        }
        QVERIFY2(mesaj.contains(QStringLiteral("seride boşluk kalır")), qPrintable(mesaj));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = $1"), {a}), 1);
        QCOMPARE(ayrilan(a), numaraA);
        // The last one goes; then the first is the last and goes too.
        o.s->Delete(o.s->GetById(b));
        o.s->Delete(o.s->GetById(a));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID IN ($1, $2)"), {a, b}), 0);
        const int c = fatura();
        QCOMPARE(gonder({c}).Gonderilen, 1);
        QCOMPARE(numarasi(c), numaraA);
    }

    void batchNumbersAfterEveryNumberGiven_data()
    {
        QTest::addColumn<int>("eskiGonderilen");
        QTest::addColumn<int>("kayma");
        QTest::addColumn<bool>("baskaIstasyon");
        QTest::addColumn<QString>("beklenen");
        QTest::newRow("from the register alone") << 0 << 0 << false << "1,2,3";
        QTest::newRow("after a sent invoice the register never saw") << 4 << 0 << false << "5,6,7";
        QTest::newRow("after the integrator's own number") << 0 << 5 << false << "6,7,8";
        QTest::newRow("after another workstation's number") << 0 << 0 << true << "1,3,4";
    }
    // One run of three documents reads the document tables once for the
    // series: every number given since, by the run itself, by the
    // integrator in place of the reserved one or by another workstation,
    // still comes before the next.
    void batchNumbersAfterEveryNumberGiven()
    {
        QFETCH(int, eskiGonderilen);
        QFETCH(int, kayma);
        QFETCH(bool, baskaIstasyon);
        QFETCH(QString, beklenen);
        const QString onEk = TEBelgeNumaraKaydi::OnEk(FParametreler->EArsivBasSeri, QDate::currentDate().year());
        if (eskiGonderilen) {
            const int eski = fatura();
            d.Exec("UPDATE RESMI_FATURA SET EBELGE_GONDERILDI = 'T', SERI_NO = ?, NO = ? WHERE ID = ?",
                   {onEk, eskiGonderilen, eski});
        }
        const int baska = fatura();
        if (baskaIstasyon)
            FDefter->gelince = [&] {
                kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("istasyon")));
                TEBelgeNumaraKaydi::Ayir(c, TEBelgeNumaraKaydi::ResmiFaturaTablosu, baska, onEk, ebtEArsiv, {});
            };
        FDefter->kayma = kayma;
        const QList<int> idler{fatura(), fatura(), fatura()};
        QCOMPARE(gonder(idler).Gonderilen, 3);
        QStringList siralar;
        for (int id : idler) {
            const QString n = numarasi(id);
            QCOMPARE(n.left(7), onEk);
            siralar << QString::number(n.mid(7).toInt());
        }
        QCOMPARE(siralar.join(u','), beklenen);
        QVERIFY(!FDefter->gelince);
        defterTutuyor();
    }

    void markedBeforeItLeaves_data()
    {
        QTest::addColumn<bool>("oncekiKayip");
        QTest::newRow("a first send") << false;
        QTest::newRow("again after a send lost before acceptance") << true;
    }
    // Whenever the document reaches the integrator its number is already
    // marked in the register (set again after the integrator said it did
    // not hold it), and the number is stored sent with the invoice.
    void markedBeforeItLeaves()
    {
        QFETCH(bool, oncekiKayip);
        const int a = fatura();
        QString numara;
        if (oncekiKayip) {
            FDefter->sonraki = TDefter::KabuldenOnceKaybet;
            QCOMPARE(gonder({a}).Gonderilen, 0);
            numara = ayrilan(a);
            QVERIFY(!numara.isEmpty());
        }
        std::atomic<int> isaretli{-1};
        FDefter->gelince = [&] {
            kalmora::orm::Connection c(kalmora::test::connect(d.shared.name, QStringLiteral("isaret")));
            isaretli = TEBelgeNumaraKaydi::EntegratordeMi(c, TEBelgeNumaraKaydi::ResmiFaturaTablosu, a) ? 1 : 0;
        };
        QCOMPARE(gonder({a}).Gonderilen, 1);
        QCOMPARE(isaretli.load(), 1);
        QCOMPARE(FDefter->gonderim, oncekiKayip ? 2 : 1);
        if (oncekiKayip)
            QCOMPARE(numarasi(a), numara);
        QCOMPARE(d.Value(QStringLiteral("SELECT NUMARA || ':' || GONDERILDI FROM EBELGE_NUMARA "
                                        "WHERE SAHIP_TABLO = 'RESMI_FATURA' AND SAHIP_ID = $1"),
                         {a})
                     .toString(),
                 numarasi(a) + QStringLiteral(":true"));
        defterTutuyor();
    }

    // A document the checks refuse takes no number and never leaves: the
    // next document gets the first number, the refused one the next once
    // it passes.
    void refusedByTheChecksTakesNoNumber()
    {
        const int a = fatura();
        const QString eid = std::exchange(FEczane->EID, QString());
        const TEBelgeGonderimSonucu s = gonder({a});
        FEczane->EID = eid;
        QCOMPARE(s.Gonderilen, 0);
        QVERIFY2(s.Mesajlar.join(u'\n').contains(QStringLiteral("Eczane Sicil Numarası")), qPrintable(s.Mesajlar.join(u'\n')));
        QCOMPARE(ayrilan(a), QString());
        QCOMPARE(FDefter->gonderim, 0);
        const int b = fatura();
        QCOMPARE(gonder({b}).Gonderilen, 1);
        QCOMPARE(numarasi(b).right(9), QStringLiteral("000000001"));
        QCOMPARE(gonder({a}).Gonderilen, 1);
        QCOMPARE(numarasi(a).right(9), QStringLiteral("000000002"));
        defterTutuyor();
    }

    // A mark with no way to ask keeps the number where it is.
    void markedNumberIsNotFreedUnasked()
    {
        const int a = fatura();
        FDefter->sonraki = TDefter::KabuldenOnceKaybet;
        QCOMPARE(gonder({a}).Gonderilen, 0);
        auto o = d.Yeni(FParametreler);
        QVERIFY_THROWS_EXCEPTION(Exception, o.s->Delete(o.s->GetById(a)));
        QCOMPARE(d.Sayac(QStringLiteral("SELECT count(*) FROM RESMI_FATURA WHERE ID = $1"), {a}), 1);
        QVERIFY(!ayrilan(a).isEmpty());
        FSunucu->server().setSoapResponder(kYol, kNs + QStringLiteral("CheckInvoiceState"), [](const QByteArray &) {
            CannedServer::Answer x;
            x.status = 503;
            return x;
        });
        QVERIFY_THROWS_EXCEPTION(Exception, TEBelgeGonderimi::SilinmedenOnce(*o.s, *o.s->GetById(a)));
        QVERIFY(TEBelgeNumaraKaydi::EntegratordeMi(*d.connection, TEBelgeNumaraKaydi::ResmiFaturaTablosu, a));
    }
};

QTEST_GUILESS_MAIN(TestEBelgeGonderimi)
#include "tst_ebelgegonderimi.moc"
