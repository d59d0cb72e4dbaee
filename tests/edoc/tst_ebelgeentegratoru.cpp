// The common integrator contract: the choice by EFaturaKullanimTipi, the
// registered-user check that tells a failed check from "not a user", and
// incoming invoices listed by date, fetched and stored by UUID on a real
// database — a fetch that fails or brings another UUID stores nothing.

#include "EdocFixture.h"

#include "edoc/EBelgeEntegratoru.h"
#include "edoc/EBelgeService.h"

#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/WorkerThread.h"

using namespace edocfx;
using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;
using kalmora::test::ServerThread;
using kalmora::test::TestCertificate;

namespace {

const QString kYol = QStringLiteral("/IntegrationService.asmx");
const QString kNs = QStringLiteral("http://tempuri.org/");

CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik)
{
    return kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik);
}

// A small invoice in which only the UUID varies; number, supplier and amount stay the same. When a
// document turns up under the wrong key, the UUID inside it is thus the only thing that can give
// it away.
QByteArray ubl(const QString &aUuid)
{
    return QStringLiteral("<Invoice xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" "
                          "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\">"
                          "<cbc:ProfileID>TEMELFATURA</cbc:ProfileID><cbc:ID>DPG2026000000001</cbc:ID><cbc:UUID>%1</cbc:UUID>"
                          "<cbc:IssueDate>2026-02-03</cbc:IssueDate><cbc:InvoiceTypeCode>SATIS</cbc:InvoiceTypeCode>"
                          "<cac:AccountingSupplierParty><cac:Party><cac:PartyIdentification><cbc:ID schemeID=\"VKN\">"
                          "9876543210</cbc:ID></cac:PartyIdentification><cac:PartyName><cbc:Name>DEPO</cbc:Name>"
                          "</cac:PartyName></cac:Party></cac:AccountingSupplierParty><cac:LegalMonetaryTotal>"
                          "<cbc:PayableAmount currencyID=\"TRY\">250.75</cbc:PayableAmount></cac:LegalMonetaryTotal></Invoice>")
        .arg(aUuid)
        .toUtf8();
}

} // namespace

// One server and one database serve all the tests here, so scripted answers stay in force from one
// test to the next. The tests avoid each other by using different paths or SOAP actions.
class TestEBelgeEntegratoru : public QObject {
    Q_OBJECT
    EdocDb d;
    std::unique_ptr<ServerThread> FSunucu;

    // Fills in the settings of both integrators and lets aTip alone decide which one is used. The
    // server must be running already, because both addresses come from it.
    TEntegratorAyarlari ayar(TEFaturaKullanimTipi aTip)
    {
        TEntegratorAyarlari a;
        a.Tip = aTip;
        a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
        a.DigitalPlanet.UserName = QStringLiteral("eczaci");
        a.DigitalPlanet.Password = QStringLiteral("parola");
        a.DigitalPlanet.Adres = FSunucu->server().url(kYol);
        a.DigitalPlanet.AdAlani = kNs;
        a.EFinansEFatura.WebAdres = FSunucu->server().url(QStringLiteral("/efatura/ws/connectorService?wsdl"));
        return a;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The login is scripted once for the whole class, and each Digital Planet call in the
        // later tests relies on it.
        d.OpenEdoc();
        FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        FSunucu->server().setSoapAnswer(kYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                                        cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("B1")));
    }
    void cleanupTestCase() { d.CloseShared(); }

    void choice()
    {
        // The setting for no integrator gives an empty pointer, not an exception, so callers have
        // to test the pointer before they use it.
        QVERIFY(!EntegratorOlustur(ayar(efktKullanilmayacak)));
        QVERIFY(EntegratorOlustur(ayar(efktEFinans)));
        QVERIFY(EntegratorOlustur(ayar(efktDigitalPlanet)));
        // Incomplete settings fail when the integrator is created, before any document is handled.
        // Only the address is taken away here, so nothing else can be the cause.
        TEntegratorAyarlari eksik = ayar(efktDigitalPlanet);
        eksik.DigitalPlanet.Adres.clear();
        QVERIFY_THROWS_EXCEPTION(Exception, EntegratorOlustur(eksik));
    }

    // A check that got no answer is a failed check, never "not a user".
    void failedCheckIsNoVerdict()
    {
        // Registered for the path without the query part that the client's address carries, and
        // without a SOAP action, so it does not depend on which operation the client calls.
        FSunucu->server().setAnswer(QStringLiteral("/efatura/ws/connectorService"), [] {
            CannedServer::Answer a;
            a.status = 503;
            return a;
        }());
        const TMukellefSonucu s = onWorkerThread([&] {
            // The integrator is a temporary that lives until the end of this full expression, so
            // the reference stays valid for the whole query.
            return MukellefSorgula(*EntegratorOlustur(ayar(efktEFinans)), QStringLiteral("1234567890"));
        });
        // Both flags are false, and only Basarili tells the cases apart: Mevcut has no meaning
        // until the check itself has succeeded. A caller that reads Mevcut alone would take an
        // outage for "not a user".
        QVERIFY(!s.Basarili);
        QVERIFY(!s.Mevcut);
        QVERIFY2(s.Aciklama.contains(QStringLiteral("sorgusu yapılamadı")), qPrintable(s.Aciklama));
        QVERIFY(!s.Aciklama.contains(QStringLiteral("Değildir")));
    }

    // Listed by issue date, fetched one by one, stored by UUID; a fetch that
    // brings another UUID or fails stores nothing.
    void incomingStoredByUuid()
    {
        const QString a = QStringLiteral("AAAAAAAA-1111-2222-3333-444444444444");
        const QString b = QStringLiteral("BBBBBBBB-1111-2222-3333-444444444444");
        FSunucu->server().setSoapAnswer(
            kYol, kNs + QStringLiteral("GetIncomingInvoicesByIssueDate"),
            cevap(QStringLiteral("GetIncomingInvoicesByIssueDate"),
                  QStringLiteral("<ServiceResult>Successful</ServiceResult><Invoices><InvoiceInfoResult><UUID>%1</UUID>"
                                 "</InvoiceInfoResult><InvoiceInfoResult><UUID>%2</UUID></InvoiceInfoResult></Invoices>")
                      .arg(a, b)));
        // Three answers queued for three fetches, in order: a's document for a, a's document again
        // when b is asked for, and an Error for the second try at b.
        FSunucu->server().enqueueSoap(kYol, kNs + QStringLiteral("GetInvoice"),
                                      cevap(QStringLiteral("GetInvoice"),
                                            QStringLiteral("<ServiceResult>Successful</ServiceResult><ReturnValue>%1</ReturnValue>")
                                                .arg(QString::fromLatin1(ubl(a).toBase64()))));
        FSunucu->server().enqueueSoap(kYol, kNs + QStringLiteral("GetInvoice"),
                                      cevap(QStringLiteral("GetInvoice"),
                                            QStringLiteral("<ServiceResult>Successful</ServiceResult><ReturnValue>%1</ReturnValue>")
                                                .arg(QString::fromLatin1(ubl(a).toBase64()))));
        FSunucu->server().enqueueSoap(kYol, kNs + QStringLiteral("GetInvoice"),
                                      cevap(QStringLiteral("GetInvoice"),
                                            QStringLiteral("<ServiceResult>Error</ServiceResult><ServiceResultDescription>"
                                                           "Belge hazır değil</ServiceResultDescription>")));
        const auto [liste, belgeA, ikinciHata, ucuncuHata] = onWorkerThread([&] {
            auto e = EntegratorOlustur(ayar(efktDigitalPlanet));
            TInvoiceInfoResultDto l = e->GelenFaturalar(QDate(2026, 2, 1), QDate(2026, 2, 3));
            QByteArray ilk = e->GelenFaturaGetir(a);
            // This fetch hands back a's document without complaint although b was requested. The
            // mismatch is found only when the document is stored, so every fetched document has to
            // go through GelenFaturaKaydet with the UUID that was asked for.
            QByteArray ikinci = e->GelenFaturaGetir(b);
            QString ucuncu;
            // Only the third fetch is expected to throw. An exception from one of the others is
            // not caught here and fails the test.
            try {
                e->GelenFaturaGetir(b);
            } catch (const Exception &x) {
                ucuncu = x.Message();
            }
            return std::tuple(std::move(l), std::move(ilk), std::move(ikinci), ucuncu);
        });
        QCOMPARE(liste.InvoiceList.size(), size_t(2));
        // The last request is the third fetch, so this shows that the UUID asked for is the one
        // that went out.
        QVERIFY(FSunucu->server().lastRequest().contains("<UUID>" + b.toUtf8() + "</UUID>"));
        QCOMPARE(ucuncuHata, QStringLiteral("Belge hazır değil"));

        // Storing happens on the test's own thread and database connection; the worker thread only
        // fetched.
        TEBelgeService depo(*d.manager);
        GelenFaturaKaydet(depo, a, belgeA);
        const int satir = d.Sayac("SELECT count(*) FROM EBELGE WHERE UUID = ?", {a});
        QCOMPARE(satir, 1);
        // The total comes from the PayableAmount inside the XML, since the list answer carries
        // nothing but UUIDs. This shows that the document was really read before it was stored.
        QCOMPARE(d.Value(QStringLiteral("SELECT TOPLAM_TUTAR FROM EBELGE WHERE UUID = '%1'").arg(a)).toDouble(), 250.75);
        // The second fetch brought a's document under b's key: refused.
        QVERIFY_THROWS_EXCEPTION(Exception, GelenFaturaKaydet(depo, b, ikinciHata));
        // The refusal must leave no row under b, so a later fetch of the right document can still
        // be stored.
        QCOMPARE(d.Sayac("SELECT count(*) FROM EBELGE WHERE UUID = ?", {b}), 0);
    }
};

QTEST_GUILESS_MAIN(TestEBelgeEntegratoru)
#include "tst_ebelgeentegratoru.moc"
