// The integrator clients against stand-ins on 127.0.0.1 (TLS) answering at
// once: one e-invoice sent and its state read per integrator, a receive of
// 100 incoming invoices (list and 100 fetches, headers read), and Digital
// Planet's full list of 1,000,000 users downloaded and extracted; then, on a
// database of 5,000 account cards, the receive of 100 with each invoice
// stored by UUID and the full list downloaded, extracted and applied to the
// cards ("Cari Kartları Kontrol Et"). Each case
// runs 7 times; the median and the slowest are printed beside the goal,
// with the process's peak memory. Run build-*/bench/edoc_client_bench.

#include "bench/PharmacyDataGenerator.h"
#include "common/ApplicationConsts.h"
#include "data/Cari.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "edoc/DigitalPlanetService.h"
#include "edoc/EBelgeEntegratoru.h"
#include "edoc/EBelgeService.h"
#include "invoice/CariBaseService.h"
#include "invoice/EFaturaKullaniciListesi.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "tests/db/ClusterSettings.h"
#include "tests/db/ObjectsDatabase.h"
#include "edoc/eFinans.h"

#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"
#include "tests/harness/WorkerThread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <vector>

using kalmora::test::CannedServer;
using kalmora::test::onWorkerThread;
using kalmora::test::ServerThread;
using kalmora::test::TestCertificate;

namespace {

// Serves as the xmlns of the Digital Planet answers, as the prefix of the action names they are
// registered under, and as the AdAlani given to the client, so the three stay in step.
const QString kNs = QStringLiteral("http://tempuri.org/");
const QString kEfNs = QStringLiteral("http://service.connector.uut.cs.com.tr/");
// ubl() writes this UUID into the document, and the GetInvoice responder of the database part
// swaps it for the one asked for. That replacement searches for this exact text, so the document
// must keep carrying it unchanged.
const QString kEttn = QStringLiteral("5E0C1C62-0B7A-4F34-9C1B-3D2A7F6E8B10");

// The content goes into the envelope unescaped, so callers must pass well-formed XML.
CannedServer::Answer soap(const QString &aIcerik)
{
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=utf-8";
    a.body = QStringLiteral("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>%1</s:Body></s:Envelope>")
                 .arg(aIcerik)
                 .toUtf8();
    return a;
}
// The three-argument arg() fills the markers in one pass, so a "%1" inside the content would be
// left alone. For GetInvoice the result is a GetInvoiceResponse element around a GetInvoiceResult
// element, both in kNs.
CannedServer::Answer dp(const QString &aIslem, const QString &aIcerik)
{
    return soap(QStringLiteral("<%1Response xmlns=\"%3\"><%1Result>%2</%1Result></%1Response>").arg(aIslem, aIcerik, kNs));
}
// Unlike dp(), there is no Result element in between. The prefix is bound on the response element
// alone, so the children passed in are in no namespace.
CannedServer::Answer ef(const QString &aIslem, const QString &aIcerik)
{
    return soap(QStringLiteral("<ns2:%1Response xmlns:ns2=\"%3\">%2</ns2:%1Response>").arg(aIslem, aIcerik, kEfNs));
}

// The 20,000 spaces give each document a size of over 20 KB, so that transfer, Base64 and parsing
// have something to work on. The number is padded to nine digits: i = 1 gives the ID
// DPG2026000000001.
QByteArray ubl(int i)
{
    return QStringLiteral("<Invoice xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\" "
                          "xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\">"
                          "<cbc:ProfileID>TEMELFATURA</cbc:ProfileID><cbc:ID>DPG2026%1</cbc:ID><cbc:UUID>%2</cbc:UUID>"
                          "<cbc:IssueDate>2026-02-03</cbc:IssueDate><cac:LegalMonetaryTotal><cbc:PayableAmount>1.00"
                          "</cbc:PayableAmount></cac:LegalMonetaryTotal>%3</Invoice>")
        .arg(i, 9, 10, QLatin1Char('0'))
        .arg(kEttn, QString(20000, QLatin1Char(' ')))
        .toUtf8();
}

// VmHWM is the peak resident size in kB since the process began. It does not fall when memory is
// released, so a figure printed after one case also covers the cases before it and the server
// running in this process. Gives -1 where the file or the entry is missing.
long tepeBellekKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return l.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Runs the work seven times and sorts the times, so index 3 is the median and the last one the
// slowest. The first run counts like the others, with no warm-up. The goal is printed for
// comparison and decides nothing.
template <class F>
void olc(const char *aAd, double aHedefMs, F aIs)
{
    std::vector<double> sureler;
    for (int i = 0; i < 7; ++i) {
        QElapsedTimer t;
        t.start();
        aIs();
        sureler.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(sureler.begin(), sureler.end());
    std::printf("%-48s median %9.1f ms  slowest %9.1f ms  goal < %.0f ms  peak %ld MB\n", aAd, sureler[3], sureler.back(),
                aHedefMs, tepeBellekKb() / 1024);
    std::fflush(stdout);
}

// A ZIP of one XML of aAdet users, written through files so the list is
// never whole in memory.
QByteArray kullaniciArsivi(const QString &aKlasor, int aAdet)
{
    const QString xml = aKlasor + QStringLiteral("/liste.xml"), zipYol = aKlasor + QStringLiteral("/liste.zip");
    {
        // The block ends the file's life before libzip opens the same path, so the buffered tail
        // is on disk by then.
        QFile f(xml);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write");
        f.write("<?xml version=\"1.0\"?><EInvoiceUsers>");
        // Numbers run upwards from 1000000000 in steps of one, so 1,000,000 users end at
        // 1000999999. The account cards of the database part are numbered to fall inside or
        // outside this range.
        for (int i = 0; i < aAdet; ++i)
            f.write("<EInvoiceUser><vkntckn>" + QByteArray::number(1000000000 + i)
                    + "</vkntckn><alias>urn:mail:defaultpk@eczane.com.tr</alias><registertime>2024-01-31T10:11:12"
                      "</registertime></EInvoiceUser>");
        f.write("</EInvoiceUsers>");
    }
    int e = 0;
    zip_t *z = zip_open(QFile::encodeName(zipYol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &e);
    // Length -1 takes the file up to its end. The source only records the path here: libzip reads
    // and compresses the XML in zip_close(), so the file may be removed after that call and not
    // before.
    zip_file_add(z, "liste.xml", zip_source_file(z, QFile::encodeName(xml).constData(), 0, -1), ZIP_FL_ENC_UTF_8);
    zip_close(z);
    QFile::remove(xml);
    QFile f(zipYol);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read");
    return f.readAll();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the server, so the folder is removed after the server has been shut down.
    QTemporaryDir klasor;
    ServerThread sunucu(TestCertificate::processWide().serverTls);
    CannedServer &s = sunucu.server();
    const QString efYol = QStringLiteral("/efatura/ws/connectorService"), dpYol = QStringLiteral("/IntegrationService.asmx");
    QByteArray belge = ubl(1);
    const QString fatura = klasor.filePath(QStringLiteral("f.xml"));
    {
        QFile f(fatura);
        if (!f.open(QIODevice::WriteOnly))
            qFatal("cannot write");
        f.write(belge);
    }

    // eFinans: the send, then one poll answered "3".
    s.setResponder(efYol, [](const QByteArray &b) {
        // Both eFinans operations come to the same path, so the request body tells them apart. A
        // body without belgeGonderExt gets the state answer.
        if (b.contains("belgeGonderExt"))
            return ef(QStringLiteral("belgeGonderExt"), QStringLiteral("<belgeOid>OID0000000000A1</belgeOid>"));
        return ef(QStringLiteral("gidenBelgeDurumSorgulaExt"),
                  QStringLiteral("<return><durum>3</durum><gonderimDurumu>3</gonderimDurumu><belgeNo>X</belgeNo></return>"));
    });
    TeFinansAyari efAyar;
    efAyar.WebAdres = s.url(efYol);
    // With no interval between state queries, the figure holds the work and not a wait.
    efAyar.DurumSorguAraligiMs = 0;
    olc("eFinans: one e-invoice sent, state read", 100, [&] {
        // The client is built inside the timed call, so whatever it sets up counts in each of the
        // seven runs.
        onWorkerThread([&] { return TeFinans(ctEFatura, efAyar).SendEFaturaData(QStringLiteral("f"), fatura, kEttn).Result; });
    });

    // These settings are shared by the Digital Planet cases below, with and without the database.
    // The address and namespace must match the path and action prefix under which the answers are
    // registered.
    TDigitalPlanetAyari dpAyar;
    dpAyar.FirmaKodu = QStringLiteral("E");
    dpAyar.UserName = QStringLiteral("u");
    dpAyar.Password = QStringLiteral("p");
    dpAyar.Adres = s.url(dpYol);
    dpAyar.AdAlani = kNs;
    s.setSoapAnswer(dpYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                    dp(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("B")));
    s.setSoapAnswer(dpYol, kNs + QStringLiteral("SendUBLInvoice"),
                    dp(QStringLiteral("SendUBLInvoice"),
                       QStringLiteral("<ServiceResult>Successful</ServiceResult><Invoices><InvoiceStateResult><UUID>%1</UUID>"
                                      "<InvoiceId>X</InvoiceId></InvoiceStateResult></Invoices>").arg(kEttn)));
    s.setSoapAnswer(dpYol, kNs + QStringLiteral("CheckInvoiceState"),
                    dp(QStringLiteral("CheckInvoiceState"),
                       QStringLiteral("<ServiceResult>Successful</ServiceResult><StatusCode>30</StatusCode>")));
    olc("Digital Planet: one e-invoice sent, state read", 100, [&] {
        onWorkerThread([&] {
            TDigitalPlanetService d(dpAyar);
            d.SendEFaturaData(fatura, QStringLiteral("urn:mail:a@b"), kEttn);
            return d.CheckInvoiceState(kEttn).StatusCode;
        });
    });

    QString liste;
    // The hundred entries carry the same UUID, and GetInvoice has one fixed answer here. That is
    // enough while nothing is stored; the database case below needs distinct ones.
    for (int i = 0; i < 100; ++i)
        liste += QStringLiteral("<InvoiceInfoResult><UUID>%1</UUID></InvoiceInfoResult>").arg(kEttn);
    s.setSoapAnswer(dpYol, kNs + QStringLiteral("GetIncomingInvoicesByIssueDate"),
                    dp(QStringLiteral("GetIncomingInvoicesByIssueDate"),
                       QStringLiteral("<ServiceResult>Successful</ServiceResult><Invoices>%1</Invoices>").arg(liste)));
    // Base64 is plain ASCII, so fromLatin1() loses nothing. It makes the 20 KB document about a
    // third longer on the wire.
    s.setSoapAnswer(dpYol, kNs + QStringLiteral("GetInvoice"),
                    dp(QStringLiteral("GetInvoice"), QStringLiteral("<ServiceResult>Successful</ServiceResult><ReturnValue>%1"
                                                                    "</ReturnValue>").arg(QString::fromLatin1(belge.toBase64()))));
    olc("Receive of 100 (list, 100 fetches, headers read)", 5000, [&] {
        onWorkerThread([&] {
            TDigitalPlanetService d(dpAyar);
            int n = 0;
            for (const TInvoiceInfoDto &f : d.GetIncomingInvoicesByIssueDate(QDateTime::currentDateTime(),
                                                                              QDateTime::currentDateTime()).InvoiceList) {
                TInvoiceInfoDto h;
                // front() needs a fetch that gave at least one invoice. The header is read into a
                // fresh object each time, so a UUID found in one document cannot be counted for
                // the next.
                MapXMLToInvoiceDto(d.GetInvoice(f.UUID).InvoiceList.front().FaturaXml.join(QLatin1Char('\n')).toUtf8(), h);
                n += !h.UUID.isEmpty();
            }
            return n;
        });
    });

    {
        // The block frees the archive once its Base64 text has been placed in the registered
        // answer. That text, about 4/3 of the ZIP, stays in this process for both full-list cases.
        const QByteArray zip = kullaniciArsivi(klasor.path(), 1000000);
        s.setSoapAnswer(dpYol, kNs + QStringLiteral("GetEInvoiceCustomerFullList"),
                        dp(QStringLiteral("GetEInvoiceCustomerFullList"),
                           QStringLiteral("<ServiceResult>Successful</ServiceResult><CompressedFile>%1</CompressedFile>")
                               .arg(QString::fromLatin1(zip.toBase64()))));
    }
    // As the peak cannot fall, this value is the base line: a higher peak after the next case
    // shows what the download and extraction added.
    std::printf("peak before the list: %ld MB (stand-in's answer included)\n", tepeBellekKb() / 1024);
    const QString dosya = klasor.filePath(QStringLiteral("Kullanici_DP.xml"));
    olc("Full list of 1M users downloaded and extracted", 60000, [&] {
        onWorkerThread([&] {
            TDigitalPlanetService(dpAyar).DownloadCustomerFullList(dosya);
            return 0;
        });
    });

    // --- with the database: the store and the cards --------------------------------------------
    try {
        kalmora::bench::UseTemporaryDeployment(klasor.path());
        InitApplicationPaths(klasor.path());
        QString ad;
        QSqlDatabase db = kalmora::test::objectsDatabase(96, &ad);
        // The file name is set before the settings are saved, so that they are written into the
        // temporary folder. The connection string is read after both and is what the worker
        // threads connect with.
        TDBConnection::SetConfigurationFileName(klasor.filePath(QStringLiteral("kalmora.json")));
        TDBConnection::SaveConnectionConfiguration(kalmora::test::clusterSettings(ad));
        const QString baglanti = TDBConnection::GetInstance().ConnectionString();
        {
            kalmora::orm::Connection c(db);
            kalmora::orm::ObjectManager m(c);
            // 5,000 accounts, four of five with a number of the list.
            for (int i = 0; i < 5000; ++i) {
                auto k = std::make_unique<TCari>();
                k->SetKod(QStringLiteral("B%1").arg(i));
                k->SetHesapUnvani(QStringLiteral("HESAP %1").arg(i));
                // When i is not a multiple of 5 the number lies in the list: i = 4999 gives
                // 1000749850, below the last one, 1000999999. Multiples of 5 start at 2000000000
                // and are not found there. So 4,000 of the 5,000 cards match.
                k->SetVergiNosu(QString::number(i % 5 ? 1000000000 + i * 150 : 2000000000 + i));
                m.Save(std::move(k));
            }
        }
        int tur = 0;
        // From here on GetInvoice answers with the UUID it was asked for, so that the hundred
        // documents of a run differ when they are stored.
        s.setSoapResponder(dpYol, kNs + QStringLiteral("GetInvoice"), [](const QByteArray &aGovde) {
            // The 6 is the length of the opening tag, so a is where the UUID text begins. The
            // search expects the element without a namespace prefix.
            const int a = aGovde.indexOf("<UUID>") + 6, b = aGovde.indexOf("</UUID>");
            const QString u = QString::fromLatin1(aGovde.mid(a, b - a));
            QByteArray d = ubl(1);
            d.replace(kEttn.toLatin1(), u.toLatin1());
            return dp(QStringLiteral("GetInvoice"), QStringLiteral("<ServiceResult>Successful</ServiceResult><ReturnValue>%1"
                                                                   "</ReturnValue>").arg(QString::fromLatin1(d.toBase64())));
        });
        olc("Receive of 100 (list, 100 fetches, stored by UUID)", 5000, [&] {
            // The run number goes into the fourth group of the UUIDs and the index into the fifth:
            // run 1 starts with 5E0C1C62-0B7A-4F34-0001-000000000000. Without it the later runs
            // would store UUIDs already in the table and measure something else.
            ++tur;
            QString l;
            for (int i = 0; i < 100; ++i)
                l += QStringLiteral("<InvoiceInfoResult><UUID>5E0C1C62-0B7A-4F34-%1-%2</UUID></InvoiceInfoResult>")
                         .arg(tur, 4, 10, QLatin1Char('0'))
                         .arg(i, 12, 10, QLatin1Char('0'));
            s.setSoapAnswer(dpYol, kNs + QStringLiteral("GetIncomingInvoicesByIssueDate"),
                            dp(QStringLiteral("GetIncomingInvoicesByIssueDate"),
                               QStringLiteral("<ServiceResult>Successful</ServiceResult><Invoices>%1</Invoices>").arg(l)));
            onWorkerThread([&] {
                // A Qt database connection may be used only in the thread that created it, so each
                // run opens its own on the worker. It is declared before the object manager and
                // the store, which therefore go first. Connecting is part of the timed work.
                std::unique_ptr<TDataConnection> c = TDBConnection::CreateUniConnection(baglanti);
                c->Connect();
                kalmora::orm::ObjectManager m(c->Orm());
                TEBelgeService depo(m);
                TDigitalPlanetService d(dpAyar);
                int n = 0;
                for (const TInvoiceInfoDto &f : d.GetIncomingInvoicesByIssueDate(QDateTime::currentDateTime(),
                                                                                  QDateTime::currentDateTime()).InvoiceList) {
                    const QByteArray belge =
                        d.GetInvoice(f.UUID).InvoiceList.front().FaturaXml.join(QLatin1Char('\n')).toUtf8();
                    GelenFaturaKaydet(depo, f.UUID, belge);
                    ++n;
                }
                return n;
            });
        });
        {
            // Seven runs of 100 distinct UUIDs make 700, the number to hold the printed count
            // against.
            QSqlQuery q = kalmora::test::run(db, QStringLiteral("SELECT count(*) FROM EBELGE"));
            q.next();
            std::printf("  (received documents stored: %d)\n", q.value(0).toInt());
        }
        // Overwritten by each run, so the last one's count remains. The cards are not reset
        // between runs: the later ones work on cards the first has already been applied to.
        int guncellenen = 0;
        olc("Full list of 1M users downloaded, extracted, applied to 5,000 cards", 60000, [&] {
            guncellenen = onWorkerThread([&] {
                TDigitalPlanetService(dpAyar).DownloadCustomerFullList(dosya);
                std::unique_ptr<TDataConnection> c = TDBConnection::CreateUniConnection(baglanti);
                c->Connect();
                kalmora::orm::ObjectManager m(c->Orm());
                TCariBaseService kartlar(m);
                return EFaturaKullaniciListesi::Uygula(dosya, kartlar);
            });
        });
        std::printf("  (cards updated by the last run: %d)\n", guncellenen);
    } catch (const std::exception &e) {
        // Reached by exceptions from the database part. The cases before it have printed their
        // figures by then, but the exit code is still 1.
        std::fprintf(stderr, "edoc_client_bench: %s\n", e.what());
        return 1;
    }
    return 0;
}
