// The login job's receive of incoming e-invoices as the wiring makes it: the
// integrator of the stored parameters (Digital Planet, a stand-in on
// 127.0.0.1 over TLS), 100 new invoices listed by date, one whose fetch
// fails; 99 are stored by UUID and the failed one is reported, then stored
// at the next run, nothing twice. The service's namespace is the
// installation's setting.

#include "app/wiring/Wiring.h"
#include "data/ParametreService.h"
#include "data/ProgramParametreleri.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "main/GelenEFaturaIndirme.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/WorkerThread.h"

#include <QFile>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QtTest>

#include <atomic>
#include <memory>

using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;
using kalmora::test::ServerThread;
using kalmora::test::TestCertificate;

namespace {

// Serves on both sides: the answers are registered under this path and the stored web address is
// built from it in initTestCase, so the client and the server meet only while both use this
// constant.
const QString kYol = QStringLiteral("/IntegrationService.asmx");
// The service's namespace of this installation (a deployment setting).
const QString kNs = QStringLiteral("http://entegrasyon.ornek.com.tr/");

// Fixes the namespace of each answer to kNs, which also prefixes the registered action names and
// is written to deployment.ini. The three must stay equal.
CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik)
{
    return kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik, kNs);
}

// Pads the index to twelve digits, so 41 gives a UUID ending in 000000000041. The GetInvoice
// responder reads the index back from those last twelve characters, so the width can't change on
// one side alone.
QString uuid(int i) { return QStringLiteral("AAAAAAAA-1111-2222-3333-%1").arg(i, 12, 10, QLatin1Char('0')); }

// Builds the smallest document the test needs. The index sets both the number and the amount: 41
// gives DPG2026000000041 and a payable amount of 141, the total checked after the second run.
QByteArray ubl(const QString &aUuid, int i)
{
    return QStringLiteral("<Invoice xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" "
                          "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\">"
                          "<cbc:ProfileID>TEMELFATURA</cbc:ProfileID><cbc:ID>DPG2026%1</cbc:ID><cbc:UUID>%2</cbc:UUID>"
                          "<cbc:IssueDate>2026-02-03</cbc:IssueDate><cbc:InvoiceTypeCode>SATIS</cbc:InvoiceTypeCode>"
                          "<cac:AccountingSupplierParty><cac:Party><cac:PartyIdentification><cbc:ID schemeID=\"VKN\">"
                          "9876543210</cbc:ID></cac:PartyIdentification><cac:PartyName><cbc:Name>DEPO</cbc:Name>"
                          "</cac:PartyName></cac:Party></cac:AccountingSupplierParty><cac:LegalMonetaryTotal>"
                          "<cbc:PayableAmount currencyID=\"TRY\">%3</cbc:PayableAmount></cac:LegalMonetaryTotal></Invoice>")
        .arg(i, 9, 10, QLatin1Char('0'))
        .arg(aUuid)
        .arg(100 + i)
        .toUtf8();
}

} // namespace

// initTestCase prepares the database, the TLS server and the stored parameters once; the test slot
// then runs the receive twice against the same list. Between the runs only m_bozuk and the rows
// already stored differ, so a changed result comes from one of these two.
class tst_GelenEFaturaAlimi : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;
    std::unique_ptr<ServerThread> m_sunucu;
    // Atomic because the test slot writes it while the responder, which may run on another thread,
    // reads it.
    std::atomic<int> m_bozuk{-1}; // the invoice whose fetch fails, -1: none

    // Runs one whole receive on a worker thread and hands back its result. The start date of 1
    // February lies before the issue date of 3 February in the documents, and the stop flag stays
    // false, so a run isn't cut short.
    TGelenEFaturaSonucu Indir()
    {
        const QString baglanti = TDBConnection::GetInstance().ConnectionString();
        return onWorkerThread([&] {
            // The connection is opened inside the lambda, so it is created, used and destroyed on
            // the worker. It is declared before b, which is built from it and is therefore
            // destroyed first.
            std::unique_ptr<TDataConnection> c = TDBConnection::CreateUniConnection(baglanti);
            c->Connect();
            GelenEFaturalar::TBaglantilar b = kalmora::app::GelenEFaturaBaglantilari(*c);
            const std::atomic<bool> dur{false};
            return GelenEFaturalariIndir(*b.Kaynak, *b.Depo, QDate(2026, 2, 1), dur);
        });
    }
    int Kayitli() { return m_db.Value(QStringLiteral("SELECT count(*) FROM EBELGE")).toInt(); }

private slots:
    void initTestCase()
    {
        m_db.Open();
        {
            // The inner block closes the file at its end, which puts the appended line on disk
            // before the receive can read the setting. Append keeps the lines already there.
            QFile ini(m_db.dir.filePath(QStringLiteral("deployment.ini")));
            QVERIFY(ini.open(QIODevice::Append));
            ini.write("DigitalPlanetAdAlani=" + kNs.toUtf8() + "\n");
        }
        m_sunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
        // The integrator's certificate is trusted as a real one would be.
        QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
        ssl.addCaCertificate(TestCertificate::processWide().certificate);
        // The default configuration holds for the whole process and is taken up by sockets created
        // later, so this has to come before the first receive. Starting from the current default
        // keeps the authorities already in it.
        QSslConfiguration::setDefaultConfiguration(ssl);
        CannedServer &s = m_sunucu->server();
        s.setSoapAnswer(kYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                        cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("B1")));
        QString liste;
        // The list is built once and answers both runs alike, whatever date is asked for. In the
        // second run 99 of its entries are already stored, which is what puts the check against
        // duplicates to work.
        for (int i = 0; i < 100; ++i)
            liste += QStringLiteral("<InvoiceInfoResult><UUID>%1</UUID><InvoiceId>DPG2026%2</InvoiceId></InvoiceInfoResult>")
                         .arg(uuid(i))
                         .arg(i, 9, 10, QLatin1Char('0'));
        s.setSoapAnswer(kYol, kNs + QStringLiteral("GetIncomingInvoicesByIssueDate"),
                        cevap(QStringLiteral("GetIncomingInvoicesByIssueDate"),
                              QStringLiteral("<ServiceResult>Successful</ServiceResult><Invoices>%1</Invoices>").arg(liste)));
        // Called for each fetch, so it sees the value m_bozuk has at that moment and the test can
        // change the outcome between runs without registering a new answer.
        s.setSoapResponder(kYol, kNs + QStringLiteral("GetInvoice"), [this](const QByteArray &aGovde) {
            static const QRegularExpression re(QStringLiteral("<UUID>([^<]+)</UUID>"));
            const QString u = re.match(QString::fromUtf8(aGovde)).captured(1);
            // Base ten is the default, so the leading zeros do no harm: "000000000041" becomes 41.
            // A request without a plain UUID element would give an empty text and so index 0.
            const int i = u.right(12).toInt();
            // The failure is a well-formed answer with an error result, not a broken connection,
            // so its description can reach the list of errors.
            if (i == m_bozuk)
                return cevap(QStringLiteral("GetInvoice"), QStringLiteral("<ServiceResult>Error</ServiceResult>"
                                                                          "<ServiceResultDescription>Belge hazır değil"
                                                                          "</ServiceResultDescription>"));
            return cevap(QStringLiteral("GetInvoice"), QStringLiteral("<ServiceResult>Successful</ServiceResult>"
                                                                      "<ReturnValue>%1</ReturnValue>")
                                                           .arg(QString::fromLatin1(ubl(u, i).toBase64())));
        });
        // Loaded, changed and saved, so the other parameters keep their values. The address comes
        // from the running server, hence the server is created first.
        TProgramParametreleriService service;
        auto p = service.LoadParametre();
        p->EFaturaKullanimTipi = efktDigitalPlanet;
        p->DpWebAdress = s.url(kYol);
        p->EBelgeSirketKodu = QStringLiteral("ECZ01");
        p->EBelgeUserName = QStringLiteral("eczaci");
        p->EBelgePassword = QStringLiteral("parola");
        service.SaveParametre(*p);
    }
    void cleanupTestCase()
    {
        m_sunucu.reset();
        m_db.Close();
    }

    void hundredWithOneFailingThenTheFailedOne()
    {
        m_bozuk = 41;
        const TGelenEFaturaSonucu ilk = Indir();
        QCOMPARE(ilk.Kaydedilen, 99);
        QCOMPARE(ilk.Hatalar.size(), 1);
        // No document came back for this invoice, so the number in front of the message can only
        // stem from the list.
        QVERIFY2(ilk.Hatalar.first().startsWith(QStringLiteral("DPG2026000000041: ")), qPrintable(ilk.Hatalar.first()));
        QVERIFY(ilk.Hatalar.first().contains(QStringLiteral("Belge hazır değil")));
        QCOMPARE(Kayitli(), 99);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(*) FROM EBELGE WHERE UUID = ?"), {uuid(41)}).toInt(), 0);
        // The next run: the failed one is listed again and stored, nothing twice.
        m_bozuk = -1;
        const TGelenEFaturaSonucu ikinci = Indir();
        // One, not 100: the 99 stored earlier are listed again but not counted as saved.
        QCOMPARE(ikinci.Kaydedilen, 1);
        QCOMPARE(ikinci.Hatalar, QStringList());
        QCOMPARE(Kayitli(), 100);
        QCOMPARE(m_db.Value(QStringLiteral("SELECT TOPLAM_TUTAR FROM EBELGE WHERE UUID = ?"), {uuid(41)}).toDouble(), 141.0);
        // Together with the total of 100 above, 100 distinct values prove that no UUID is stored
        // twice.
        QCOMPARE(m_db.Value(QStringLiteral("SELECT count(DISTINCT UUID) FROM EBELGE")).toInt(), 100);
    }
};

QTEST_GUILESS_MAIN(tst_GelenEFaturaAlimi)
#include "tst_gelenefaturaalimi.moc"
