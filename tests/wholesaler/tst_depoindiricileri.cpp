// The wholesalers' service clients against local TLS stand-ins on
// 127.0.0.1: every operation's request against its golden request, the
// answers to the right callback, the failure messages, the bad answers of a
// service (HTTP errors, faults, broken and huge answers, gzip, redirects, a
// silent server), the stop, a plain-http address refused before anything
// is sent, and the converters of the typed answers.

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "data/EczaneParametreleri.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "wholesaler/DepoIndiricileri.h"
#include "common/XmlAgaci.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QXmlStreamWriter>

#include <atomic>
#include <zlib.h>

using namespace kalmora::wholesaler;
using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {

const QString kSifre = QStringLiteral("a&b<c\"'ı");
const QString kKullanici = QStringLiteral("kullanıcı");
const QString kNs = QStringLiteral("http://tempuri.org/");

QByteArray dosya(const QString &aAd)
{
    QFile f(QStringLiteral(KALMORA_DEPO_FIXTURES "/") + aAd);
    if (!f.open(QIODevice::ReadOnly))
        qFatal("fixture missing: %s", qPrintable(aAd));
    return f.readAll();
}

// A tree as one text: names with their namespaces, attributes in order,
// trimmed texts; the layout between elements carries nothing.
QString kanonik(const TXmlDugum &d)
{
    QStringList nit;
    for (const auto &a : d.Nitelikler())
        nit << QStringLiteral("{%1}%2=%3").arg(a.namespaceUri(), a.name(), a.value());
    nit.sort();
    QString s = QStringLiteral("<{%1}%2 %3>%4").arg(d.AdAlani(), d.Ad().section(QLatin1Char(':'), -1), nit.join(QLatin1Char(' ')),
                                                     d.Cocuklar().empty() ? d.Metin().trimmed() : QString());
    for (const TXmlDugum *c : d.Cocuklar())
        s += kanonik(*c);
    return s + QStringLiteral("</>");
}

// A text result wrapped as a service answers it (escaped in its element).
QByteArray metinCevabi(const QString &aIslem, const QString &aMetin, bool aSoap12 = false)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    const QString env = aSoap12 ? QStringLiteral("http://www.w3.org/2003/05/soap-envelope")
                                : QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
    w.writeNamespace(env, QStringLiteral("s"));
    w.writeStartElement(env, QStringLiteral("Envelope"));
    w.writeStartElement(env, QStringLiteral("Body"));
    w.writeStartElement(aIslem + QStringLiteral("Response"));
    w.writeDefaultNamespace(kNs);
    w.writeTextElement(aIslem + QStringLiteral("Result"), aMetin);
    w.writeEndDocument();
    return b;
}

// An XML result: the document's root inside the result element.
QByteArray parcaCevabi(const QString &aIslem, const QByteArray &aBelge)
{
    QByteArray ic = aBelge;
    if (ic.startsWith("<?xml"))
        ic = ic.mid(ic.indexOf("?>") + 2);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<soap:Body><" + aIslem.toUtf8() + "Response xmlns=\"" + kNs.toUtf8() + "\"><" + aIslem.toUtf8() + "Result>" + ic
        + "</" + aIslem.toUtf8() + "Result></" + aIslem.toUtf8() + "Response></soap:Body></soap:Envelope>";
}

QByteArray hataCevabi(const QString &aMetin)
{
    return "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
           "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>" + aMetin.toHtmlEscaped().toUtf8()
        + "</faultstring></soap:Fault></soap:Body></soap:Envelope>";
}

QByteArray gzip(const QByteArray &aVeri)
{
    z_stream z{};
    deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(aVeri.size())) + 32), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(aVeri.constData()));
    z.avail_in = uInt(aVeri.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

CannedServer::Answer cevap(int aDurum, const QByteArray &aGovde)
{
    CannedServer::Answer a;
    a.status = aDurum;
    a.body = aGovde;
    return a;
}

struct TAlinan {
    QString Tur, Xml, A, B;
};

QString govdeIcerigi(const QByteArray &aIstek)
{
    const auto b = TXmlBelge::Oku(aIstek);
    const TXmlDugum *govde = b->Kok()->Cocuklar().front();
    if (!govde || govde->Cocuklar().empty())
        return {};
    return kanonik(*govde->Cocuklar().front());
}

} // namespace

Q_DECLARE_METATYPE(TCalisilacakEczaDepo)

class TestDepoIndiricileri : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    kalmora::test::TestCertificate sertifika;
    std::unique_ptr<ServerThread> https;
    // Set: every service's address is plain http to this port.
    std::optional<quint16> duzPort;
    bool sunucuYok = false; // every service without its host
    THookRegistrations kayitlar;
    THookRegistration ayar;
    int zamanAsimiMs = 10000;
    bool kapaliPort = false;
    QStringList anahtarlar;
    QHash<QString, TDepoServisAyari> varsayilanlar;
    QList<TAlinan> alinan;


    std::unique_ptr<TEFaturaDownloader> indirici(TCalisilacakEczaDepo aDepo)
    {
        auto d = EFaturaXmlDownloaderFactory::GetDownloader(aDepo);
        d->EczaneKodu = QStringLiteral("ECZ-1");
        d->KullaniciAdi = kKullanici;
        d->KullaniciSifresi = kSifre;
        d->BaslangicTarihi = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
        d->BitisTarihi = QDateTime(QDate(2024, 3, 31), QTime(0, 0));
        d->FaturaHeaderXmlDownloaded = [this](const QString &x, const QString &a, const QString &b) {
            alinan.append({QStringLiteral("baslik"), x, a, b});
        };
        d->FaturaXmlDownloaded = [this](const QString &x, const QString &no) { alinan.append({QStringLiteral("fatura"), x, no, {}}); };
        d->FaturaIadeUblHeaderDownloaded = [this](const QString &x, const QString &a, const QString &b) {
            alinan.append({QStringLiteral("iadebaslik"), x, a, b});
        };
        d->FaturaIadeUblDownloaded = [this](const QString &x, const QString &no) { alinan.append({QStringLiteral("iade"), x, no, {}}); };
        return d;
    }
    static void faturalar(TEFaturaDownloader &d, const QStringList &aNolar)
    {
        for (const QString &n : aNolar) {
            const QStringList p = n.split(QLatin1Char('|'));
            TAlinacakFatura f;
            f.FaturaNo = p.value(0);
            f.FaturaId = p.value(0);
            f.FaturaTipi = p.value(1, QStringLiteral("1"));
            f.DepoKodu = p.value(2);
            f.Tarihi = QStringLiteral("05/03/2024");
            f.FatXml = QStringLiteral("<e-fatura><fatura><sayfano>%1</sayfano></fatura></e-fatura>").arg(f.FaturaNo);
            d.AlinacakFaturaListesi << f;
        }
    }
    static void calistir(TEFaturaDownloader &d, const QString &aIslem)
    {
        if (aIslem == QLatin1String("baslik"))
            d.DownloadEFaturaHeadersXml();
        else if (aIslem == QLatin1String("fatura"))
            d.DownloadEFaturaXml();
        else if (aIslem == QLatin1String("iadebaslik"))
            d.DownloadEFaturaIadeUblHeaders();
        else
            d.DownloadEFaturaIadeUbl();
    }
    // The requests of one action, raw.
    static QList<QByteArray> istekler(CannedServer &s, const QString &aEylem)
    {
        QList<QByteArray> l;
        for (const QByteArray &r : s.rawRequests())
            if (CannedServer::soapAction(r) == aEylem)
                l << r;
        return l;
    }
    static QByteArray govde(const QByteArray &r) { return r.mid(r.indexOf("\r\n\r\n") + 4); }
    static QString mesaj(const std::function<void()> &aIs)
    {
        try {
            aIs();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("(hata yok)");
    }

    // The stand-ins' addresses in place of every service's host and port.
    void ayarKur()
    {
        ayar = TDepoServisAyari::Degistirici.Install([this](const QString &k, TDepoServisAyari &s) {
            anahtarlar << k;
            varsayilanlar.insert(k, s);
            s.Sunucu = QStringLiteral("127.0.0.1");
            s.Port = https->server().port;
            if (duzPort) {
                s.Sema = QStringLiteral("http");
                s.Port = *duzPort;
            }
            if (kapaliPort)
                s.Port = 1; // nobody listens there
            if (sunucuYok)
                s.Sunucu.clear();
            s.Guvenilen = {sertifika.certificate};
            s.ZamanAsimiMs = zamanAsimiMs;
            if (k == QLatin1String("OptikSaglik"))
                s.UygulamaSunucusu = QStringLiteral("erp.yerel:27499");
        });
    }

private Q_SLOTS:
    void initTestCase()
    {
        kayitlar = TDepoIndiricileri::Register();
        sertifika = kalmora::test::TestCertificate::make(dir.path());
        QVERIFY(!sertifika.certificate.isNull());
        https = std::make_unique<ServerThread>(sertifika.serverTls);
        ayarKur();
    }
    void init()
    {
        alinan.clear();
        anahtarlar.clear();
        varsayilanlar.clear();
        zamanAsimiMs = 10000;
        kapaliPort = false;
        duzPort.reset();
        sunucuYok = false;
    }

    // Every operation: the request against its golden one, where it went,
    // its action, and the answer at the right callback.
    void istekler_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<int>("bolge");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QStringList>("nolar");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("sema");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("surum");
        QTest::addColumn<QString>("altin");
        QTest::addColumn<QString>("cevap"); // "metin:<op>", "parca:<op>", a fixture, or "" (404)
        QTest::addColumn<QString>("geriCagri");
        QTest::addColumn<QString>("icerir"); // "liste_ic": exactly that document
        QTest::addColumn<QString>("no");

        const QString ft = QStringLiteral("http://tempuri.org/");
        const QString genel = QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx");
        const QStringList yok;
        const QStringList tk7{QStringLiteral("TK-7")};
        QTest::newRow("FaturaTransfer range") << cedSelcukEcza << 0 << "baslik" << yok << "FaturaTransfer.Selcuk" << "https" << 443
                                             << "/WebFaturaTransfer/FaturaTransfer.asmx" << ft + "GetFaturaXmlWithDate" << "1.1"
                                             << "ft_liste.xml" << "metin:GetFaturaXmlWithDate" << "baslik" << "liste_ic" << "";
        QTest::newRow("FaturaTransfer tracking number")
            << cedFatihEcza << 0 << "fatura" << tk7 << "FaturaTransfer.Fatih" << "https" << 8095 << genel
            << ft + "GetFaturaXmlWithTakipNo" << "1.1" << "ft_takipno.xml" << "metin:GetFaturaXmlWithTakipNo" << "fatura"
            << "liste_ic" << "";
        QTest::newRow("FaturaTransfer invoice number")
            << cedBerenMedikal << 0 << "fatura" << tk7 << "FaturaTransferBeren.Beren" << "https" << 8080 << "/FaturaTransfer.asmx"
            << ft + "GetFaturaXmlWithFaturaNo" << "1.1" << "ft_faturano.xml" << "metin:GetFaturaXmlWithFaturaNo" << "fatura"
            << "liste_ic" << "";
        QTest::newRow("FaturaTransfer approved returns")
            << cedAfyonEcza << 0 << "iadebaslik" << yok << "FaturaTransfer.Afyon" << "https" << 443
            << "/webdepo/WebFaturaTransferGenel/FaturaTransfer.asmx" << ft + "GetIadeFaturaUblWithDate" << "1.1" << "ft_iade.xml"
            << "metin:GetIadeFaturaUblWithDate" << "iadebaslik" << "liste_ic" << "";
        QTest::newRow("Nevzat Erzurum") << cedNevzatEcza << int(nedErzurum) << "baslik" << yok << "FaturaTransfer.Nevzat.Erzurum"
                                        << "https" << 8198 << "/WebDepo/WebFaturaTransferGenel/FaturaTransfer.asmx"
                                        << ft + "GetFaturaXmlWithDate" << "1.1" << "ft_liste.xml"
                                        << "metin:GetFaturaXmlWithDate" << "baslik" << "liste_ic" << "";
        QTest::newRow("einvoiceservice") << cedCinarEcza << 0 << "baslik" << yok << "EInvoice.Cinar" << "https" << 443
                                         << "/EInvoiceService.asmx" << ft + "getInvoicesITS" << "1.1" << "ei_liste.xml"
                                         << "einvoice_cevap.xml" << "baslik" << "<Depo>Çınar &amp; Ortak Ω</Depo>" << "";
        QTest::newRow("einvoiceservice Serra branch")
            << cedYusufpasaEcza << int(ypedSerra) << "baslik" << yok << "EInvoice.YusufPasaSerra" << "https" << 443
            << "/EInvoiceService.asmx" << ft + "getInvoicesITS" << "1.1" << "ei_liste.xml" << "einvoice_cevap.xml" << "baslik"
            << "<FaturaNo>CN-1</FaturaNo>" << "";
        QTest::newRow("WSOnline") << cedSaglikEcza << 0 << "baslik" << yok << "WSOnline.Saglik" << "https" << 443 << "/WSonline.asmx"
                                  << ft + "GetXmlByDateNorvik" << "1.1" << "wso_liste.xml" << "metin:GetXmlByDateNorvik"
                                  << "baslik" << "liste_ic" << "";
        QTest::newRow("EFaturaServis") << cedAkinciEcza << 0 << "baslik" << yok << "EFaturaServis.Akinci" << "https" << 8080
                                       << "/EFatura/EFaturaServis.asmx" << ft + "GetEFatura" << "1.1" << "efs_liste.xml"
                                       << "metin:GetEFatura" << "baslik" << "liste_ic" << "";
        QTest::newRow("Alsat") << cedAlsatEcza << 0 << "baslik" << yok << "Alsat" << "https" << 443 << "/WSOnline.asmx"
                               << ft + "GetXmlByDateNorvik" << "1.1" << "wso_liste.xml" << "metin:GetXmlByDateNorvik" << "baslik"
                               << "liste_ic" << "";
        QTest::newRow("Özünteks SOAP 1.2 over TLS")
            << cedOzunteks << 0 << "baslik" << yok << "Ozunteks" << "https" << 443 << "/WSOnline.asmx"
            << ft + "GetXmlByDateNorvik" << "1.2" << "wso_liste.xml" << "metin12:GetXmlByDateNorvik" << "baslik" << "liste_ic"
            << "";
        QTest::newRow("Doğanlar") << cedDoganlarEcza << 0 << "baslik" << yok << "Doganlar" << "https" << 443
                                  << "/LogoOnlineFatura.asmx" << ft + "XMLForNorvik" << "1.1" << "dog_liste.xml"
                                  << "metin:XMLForNorvik" << "baslik" << "liste_ic" << "";
        QTest::newRow("Avantaj list") << cedAvantajEcza << 0 << "baslik" << yok << "Avantaj" << "https" << 443
                                      << "/efatura/ServiceInvoice.asmx" << ft + "GetServisInvoiceList" << "1.1"
                                      << "avantaj_liste.xml" << "parca:GetServisInvoiceList" << "baslik"
                                      << "<sirket>Ünlü &amp; Ortak Ω Ecza Deposu</sirket>" << "";
        QTest::newRow("Avantaj invoice") << cedAvantajEcza << 0 << "fatura" << tk7 << "Avantaj" << "https" << 443
                                         << "/efatura/ServiceInvoice.asmx" << ft + "GetServisInvoice" << "1.1"
                                         << "avantaj_fatura.xml" << "parca:GetServisInvoice" << "fatura" << "<sayfano>TK-7</sayfano>"
                                         << "";
        QTest::newRow("Dilek list") << cedDilekEcza << 0 << "baslik" << yok << "Elle.Dilek" << "https" << 5900
                                    << "/efaturaded/dedinvoice3.asmx?WSDL" << ft + "faturalist" << "1.1" << "dilek_liste.xml"
                                    << "metin:faturalist" << "baslik" << "liste_ic" << "";
        QTest::newRow("Dilek invoice") << cedDilekEcza << 0 << "fatura" << tk7 << "Elle.DilekDetay" << "https" << 5900
                                       << "/edetay/dedinvoicedetay.asmx" << ft + "faturadetay" << "1.1" << "dilek_detay.xml"
                                       << "metin:faturadetay" << "fatura" << "liste_ic" << "";
        QTest::newRow("Pharmedica list") << cedPharmedicaEcza << 0 << "baslik" << yok << "Elle.Pharmedica" << "https" << 443 << "/"
                                         << ft + "getInvoicesList" << "1.1" << "pharmedica_liste.xml" << "metin:getInvoicesList"
                                         << "baslik" << "liste_ic" << "";
        QTest::newRow("Lokman invoice") << cedLokmanEcza << 0 << "fatura" << tk7 << "Elle.Lokman" << "https" << 443
                                        << "/einvoiceservice.asmx" << ft + "getInvoiceITSByID" << "1.1" << "lokman_fatura.xml"
                                        << "metin:getInvoiceITSByID" << "fatura" << "liste_ic" << "";
        QTest::newRow("Haseki list") << cedHasekiEcza << 0 << "baslik" << yok << "Elle.Haseki" << "https" << 443
                                     << "/EInvoiceService.asmx?wsdl" << ft + "getInvoicesITS" << "1.1" << "haseki_liste.xml"
                                     << "metin:getInvoicesITS" << "baslik" << "liste_ic" << "";
        QTest::newRow("EFaturaWs list") << cedGuneyEcza << 0 << "baslik" << yok << "EFaturaWs.Guney" << "https" << 443
                                        << "/efaturaws/services/EFaturaWs" << "" << "1.1" << "guney_liste.xml"
                                        << "efaturaws_liste_cevap.xml" << "baslik" << "<geneltutar>123.45</geneltutar>" << "";
        QTest::newRow("EFaturaWs invoices") << cedGekSepeti << 0 << "fatura"
                                            << QStringList{QStringLiteral("TK-7|K1|S1"), QStringLiteral("TK-8|K2|S1")}
                                            << "EFaturaWs.GekSepeti" << "https" << 443 << "/giixfatws/services/EFaturaWs" << ""
                                            << "1.1" << "geksepeti_fatura.xml" << "efaturaws_fatura_cevap.xml" << "fatura"
                                            << "<sirket>A &amp; B</sirket>" << "";
        QTest::newRow("FaturaWS list") << cedIzmirEczaKoop << 0 << "baslik" << yok << "FaturaWS.Edak" << "https" << 8090
                                       << "/EFATURA/services/FaturaWS" << "" << "1.1" << "edak_liste.xml" << "edak_liste_cevap.xml"
                                       << "baslik" << "<geneltutar>123.5</geneltutar>" << "";
        QTest::newRow("FaturaWS invoices") << cedIzmirEczaKoop << 0 << "fatura"
                                           << QStringList{QStringLiteral("TK-7"), QStringLiteral("TK-8")} << "FaturaWS.Edak"
                                           << "https" << 8090 << "/EFATURA/services/FaturaWS" << "" << "1.1" << "edak_fatura.xml"
                                           << "" << "" << "" << "";
        QTest::newRow("wsConfig list, RPC over TLS") << cedBursaEczaKoop << 0 << "baslik" << yok << "WsConfig.Bursa" << "https"
                                                     << 443 << "/efatura/wsConfig?style=document" << "" << "rpc"
                                                     << "wsconfig_liste.xml" << "wsconfig_liste_cevap.xml" << "baslik"
                                                     << "<faturano>BK-1</faturano>" << "";
        QTest::newRow("wsConfig invoice") << cedIstanbulEczaKoop << 0 << "fatura" << tk7 << "WsConfig.Istanbul" << "https" << 443
                                          << "/efatura/wsConfig?style=document" << "" << "rpc" << "wsconfig_detay.xml"
                                          << "wsconfig_detay_cevap.xml" << "fatura" << "<sirket>İstanbul Ecza Kooperatifi</sirket>"
                                          << "";
        QTest::newRow("wsConfig of Güney") << cedGuneyEczaYeni << 0 << "baslik" << yok << "WsConfig.GuneyYeni" << "https" << 443
                                             << "/efatura/wsConfig?style=document" << "" << "rpc" << "wsconfig_liste.xml"
                                             << "wsconfig_liste_cevap.xml" << "baslik" << "<faturano>BK-2</faturano>" << "";
        QTest::newRow("Eczanem") << cedDirilisEcza << 0 << "baslik" << yok << "Eczanem.Dirilis" << "https" << 443 << "/eczanem.asmx"
                                 << ft + "GetByDate" << "1.1" << "eczanem_liste.xml" << "eczanem_cevap.xml" << "baslik"
                                 << "<sirket>Diriliş Ecza Deposu</sirket>" << "";
    }
    void istekler()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(int, bolge);
        QFETCH(QString, islem);
        QFETCH(QStringList, nolar);
        QFETCH(QString, anahtar);
        QFETCH(QString, sema);
        QFETCH(int, port);
        QFETCH(QString, yol);
        QFETCH(QString, eylem);
        QFETCH(QString, surum);
        QFETCH(QString, altin);
        QFETCH(QString, cevap);
        QFETCH(QString, geriCagri);
        QFETCH(QString, icerir);
        CannedServer &s = https->server();
        CannedServer::Answer a;
        if (cevap.startsWith(QLatin1String("metin")))
            a.body = metinCevabi(cevap.section(QLatin1Char(':'), 1), QString::fromUtf8(dosya(QStringLiteral("liste_ic.xml"))),
                                 cevap.startsWith(QLatin1String("metin12")));
        else if (cevap.startsWith(QLatin1String("parca")))
            a.body = parcaCevabi(cevap.section(QLatin1Char(':'), 1), dosya(QStringLiteral("liste_ic.xml")));
        else if (!cevap.isEmpty())
            a.body = dosya(cevap);
        else
            a.status = 404;
        s.setSoapAnswer(yol, eylem, a);
        const int once = s.rawRequests().size();

        kalmora::test::TRecordedInteraction ia;
        auto d = indirici(depo);
        d->DepoNevzat = TNevzatEczaDepo(bolge);
        d->DepoYusufPasa = TYusufPasaDepo(bolge);
        faturalar(*d, nolar);
        const QString hata = mesaj([&] { calistir(*d, islem); });
        if (!geriCagri.isEmpty())
            QCOMPARE(hata, QStringLiteral("(hata yok)"));

        QVERIFY2(anahtarlar.contains(anahtar), qPrintable(anahtarlar.join(QLatin1Char(','))));
        QCOMPARE(varsayilanlar.value(anahtar).Port, port);
        // Qt's HTTP layer writes the path without a doubled separator.
        TDepoServisAyari v = varsayilanlar.value(anahtar);
        v.Sunucu = QStringLiteral("depo.yerel");
        QCOMPARE(v.Adres().toString(QUrl::FullyEncoded | QUrl::NormalizePathSegments | QUrl::RemoveScheme | QUrl::RemoveAuthority),
                 yol);
        QCOMPARE(varsayilanlar.value(anahtar).Sema, sema);
        QCOMPARE(varsayilanlar.value(anahtar).ZamanAsimiMs, 500000);
        const QList<QByteArray> gelen = s.rawRequests().mid(once);
        QCOMPARE(gelen.size(), 1);
        const QByteArray &r = gelen.first();
        QCOMPARE(QString::fromLatin1(r.split(' ').value(1)), yol);
        QCOMPARE(CannedServer::soapAction(r), eylem);
        const QString baslik = QString::fromLatin1(r.left(r.indexOf("\r\n\r\n"))).toLower();
        if (surum == QLatin1String("1.2")) {
            QVERIFY(baslik.contains(QStringLiteral("content-type: application/soap+xml; charset=utf-8")));
            QVERIFY(!baslik.contains(QStringLiteral("soapaction:")));
        } else {
            QVERIFY(baslik.contains(QStringLiteral("content-type: text/xml; charset=utf-8")));
        }
        const auto istek = TXmlBelge::Oku(govde(r));
        QCOMPARE(istek->Kok()->AdAlani(), surum == QLatin1String("1.2") ? QStringLiteral("http://www.w3.org/2003/05/soap-envelope")
                                                                    : QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/"));
        const auto beklenen = TXmlBelge::Oku(dosya(altin));
        QCOMPARE(govdeIcerigi(govde(r)), kanonik(*beklenen->Kok()));

        if (geriCagri.isEmpty()) {
            QVERIFY(alinan.isEmpty());
            return;
        }
        QVERIFY2(!alinan.isEmpty(), qPrintable(ia.Record->Texts(QStringLiteral("message")).join(QLatin1Char('\n'))));
        QCOMPARE(alinan.first().Tur, geriCagri);
        if (icerir == QLatin1String("liste_ic"))
            QCOMPARE(alinan.first().Xml, QString::fromUtf8(dosya(QStringLiteral("liste_ic.xml"))));
        else
            QVERIFY2(alinan.first().Xml.contains(icerir), qPrintable(alinan.first().Xml));
    }

    // Every member of the text and list families: its settings key, its own
    // scheme, port and path as the defaults, its operation, its day texts.
    void uyeler_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<int>("bolge");
        QTest::addColumn<QString>("anahtar");
        QTest::addColumn<QString>("sema");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("tarih");
        const QString genel = QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx");
        const QString webdepo = QStringLiteral("/webdepo/WebFaturaTransferGenel/FaturaTransfer.asmx");
        const QString ft = QStringLiteral("GetFaturaXmlWithDate");
        const QString ymd = QStringLiteral("20240301"), dmy = QStringLiteral("01.03.2024");
        const auto satir = [&](const char *ad, TCalisilacakEczaDepo d, int b, const QString &k, const QString &sm, int p,
                               const QString &y, const QString &i, const QString &t) {
            QTest::newRow(ad) << d << b << k << sm << p << y << i << t;
        };
        satir("Selçuk", cedSelcukEcza, 0, "FaturaTransfer.Selcuk", "https", 443, "/WebFaturaTransfer/FaturaTransfer.asmx", ft, ymd);
        satir("As", cedAsEcza, 0, "FaturaTransfer.Selcuk", "https", 443, "/WebFaturaTransfer/FaturaTransfer.asmx", ft, ymd);
        satir("Afyon", cedAfyonEcza, 0, "FaturaTransfer.Afyon", "https", 443, webdepo, ft, ymd);
        const char *bolgeler[] = {"Ankara", "Samsun", "Antalya", "Mersin", "Trabzon"};
        for (int b = 1; b <= 5; ++b)
            satir(bolgeler[b - 1], cedNevzatEcza, b, QStringLiteral("FaturaTransfer.Nevzat.") + QLatin1String(bolgeler[b - 1]), "https",
                  8192 + b, webdepo, ft, ymd);
        satir("Zirve", cedZirveEcza, 0, "FaturaTransfer.Zirve", "https", 8095, genel, ft, ymd);
        satir("Denge", cedDengeEcza, 0, "FaturaTransfer.Denge", "https", 443, genel, ft, ymd);
        satir("Rad", cedRadEcza, 0, "FaturaTransfer.Rad", "https", 8095, "/WebDepoGenel/WebFaturaTransferGenel/FaturaTransfer.asmx", ft, ymd);
        satir("Nazlı", cedNazliEcza, 0, "FaturaTransfer.Nazli", "https", 8192, genel, ft, ymd);
        satir("Fatih", cedFatihEcza, 0, "FaturaTransfer.Fatih", "https", 8095, genel, ft, ymd);
        satir("Başkent", cedBaskentGrup, 0, "FaturaTransfer.BaskentGrup", "https", 443, "/webfaturatransfergenel/FaturaTransfer.asmx", ft, ymd);
        satir("IMS", cedImsEcza, 0, "FaturaTransfer.Ims", "https", 443, genel, ft, ymd);
        satir("İmaj", cedImajEcza, 0, "FaturaTransfer.Imaj", "https", 8095, genel, ft, ymd);
        satir("Beren", cedBerenMedikal, 0, "FaturaTransferBeren.Beren", "https", 8080, "/FaturaTransfer.asmx", ft, ymd);
        satir("Cam", cedCamEcza, 0, "FaturaTransfer.Cam", "https", 443, "/FaturaTransfer.asmx", ft, ymd);
        satir("Egas", cedEgasEcza, 0, "FaturaTransfer.Egas", "https", 8095, genel, ft, ymd);
        satir("Simge", cedSimgeEcza, 0, "FaturaTransfer.Simge", "https", 8192, genel, ft, ymd);
        const QString ei = QStringLiteral("getInvoicesITS"), eiy = QStringLiteral("/EInvoiceService.asmx");
        satir("Çınar", cedCinarEcza, 0, "EInvoice.Cinar", "https", 443, eiy, ei, dmy);
        satir("Dora", cedDoraEcza, 0, "EInvoice.Dora", "https", 443, eiy, ei, dmy);
        satir("Sancak", cedSancakEcza, 0, "EInvoice.Sancak", "https", 443, eiy, ei, dmy);
        satir("Birlik", cedBirlikEcza, 0, "EInvoice.Birlik", "https", 443, "/", ei, dmy);
        satir("Emin", cedEminEcza, 0, "EInvoice.Emin", "https", 443, eiy, ei, dmy);
        satir("Orjin", cedOrjinEcza, 0, "EInvoice.Orjin", "https", 443, eiy, ei, dmy);
        satir("Yusufpaşa, all branches", cedYusufpasaEcza, int(ypedHepsi), "EInvoice.YusufPasa", "https", 443, eiy, ei, dmy);
        satir("Yusufpaşa Kadıköy", cedYusufpasaEcza, int(ypedKadikoy), "EInvoice.YusufPasa", "https", 443, eiy, ei, dmy);
        satir("Veliç", cedVelicEcza, 0, "EInvoice.Velic", "https", 443, "/", ei, dmy);
        satir("Dempa", cedDempaEcza, 0, "EInvoice.Dempa", "https", 443, "/", ei, dmy);
        satir("Anakent", cedAnakentEcza, 0, "EInvoice.Anakent", "https", 443, "/", ei, dmy);
        const QString ws = QStringLiteral("GetXmlByDateNorvik");
        satir("Sağlık", cedSaglikEcza, 0, "WSOnline.Saglik", "https", 443, "/WSonline.asmx", ws, dmy);
        satir("Ankapharma", cedAnkapharmaEcza, 0, "WSOnline.Ankapharma", "https", 443, "/WSOnline.asmx", ws, dmy);
        satir("Oksijen", cedOksijenEcza, 0, "WSOnline.Oksijen", "https", 443, "/wsOnline.asmx", ws, dmy);
        satir("İdeal", cedIdealEcza, 0, "WSOnline.Ideal", "https", 443, "/wsonline.asmx", ws, dmy);
        satir("Afyon Şifa", cedAfyonSifaEcza, 0, "WSOnline.AfyonSifa", "https", 443, "/wsonline.asmx", ws, dmy);
        const QString ef = QStringLiteral("GetEFatura");
        satir("Anadolu", cedAnadoluEcza, 0, "EFaturaServis.AnadoluEcza", "https", 443, "/efaturaservis.asmx", ef, dmy);
        satir("Sentez", cedSentezEcza, 0, "EFaturaServis.Sentez", "https", 443, "/efatura/efaturaservis.asmx", ef, dmy);
        satir("Gempa", cedGempaItriyat, 0, "EFaturaServis.Gempa", "https", 8080, "/efaturaservis.asmx", ef, dmy);
        satir("Anadolu Itriyat", cedAnadoluItriyat, 0, "EFaturaServis.AnadoluItriyat", "https", 443, "/efaturaservis.asmx", ef, dmy);
        satir("Akıncı", cedAkinciEcza, 0, "EFaturaServis.Akinci", "https", 8080, "/EFatura/EFaturaServis.asmx", ef, dmy);
        satir("Akvita", cedAkvitaEcza, 0, "EFaturaServis.Akvita", "https", 8080, "/EfaturaServis.asmx", ef, dmy);
        satir("Lokman", cedLokmanEcza, 0, "Elle.Lokman", "https", 443, "/einvoiceservice.asmx", "getInvoicesList", dmy);
        satir("Yenidoğan", cedYeniDogan, 0, "Eczanem.YeniDogan", "https", 443, "/eczanem.asmx", "GetByDate", "01/03/2024");
    }
    void uyeler()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(int, bolge);
        QFETCH(QString, anahtar);
        QFETCH(QString, sema);
        QFETCH(int, port);
        QFETCH(QString, yol);
        QFETCH(QString, islem);
        QFETCH(QString, tarih);
        const bool parca = islem == QLatin1String("getInvoicesITS") || islem == QLatin1String("GetByDate");
        https->server().setSoapAnswer(yol, kNs + islem,
                                     cevap(200, parca ? parcaCevabi(islem, "<e_fatura><faturaList/></e_fatura>")
                                                      : metinCevabi(islem, QStringLiteral("<e-fatura/>"))));
        const int once = https->server().rawRequests().size();
        auto d = indirici(depo);
        d->DepoNevzat = TNevzatEczaDepo(bolge);
        d->DepoYusufPasa = TYusufPasaDepo(bolge);
        QCOMPARE(mesaj([&] { d->DownloadEFaturaHeadersXml(); }), QStringLiteral("(hata yok)"));
        QCOMPARE(anahtarlar, QStringList{anahtar});
        QCOMPARE(varsayilanlar.value(anahtar).Sema, sema);
        QCOMPARE(varsayilanlar.value(anahtar).Port, port);
        const QList<QByteArray> l = https->server().rawRequests().mid(once);
        QCOMPARE(l.size(), 1);
        QCOMPARE(QString::fromLatin1(l.first().split(' ').value(1)), yol);
        QCOMPARE(CannedServer::soapAction(l.first()), kNs + islem);
        QVERIFY(govde(l.first()).contains(tarih.toUtf8()));
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().Tur, QStringLiteral("baslik"));
    }

    // A transport failure says so, naming its cause, in every kind of member
    // (where the answer check said "nothing found" before); answers that say
    // something keep the member's own message.
    void hatalar_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("eylem");
        QTest::addColumn<QString>("durum"); // how the stand-in answers
        QTest::addColumn<QString>("beklenen"); // the message, or its beginning followed by "…"

        const QString sel = QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx");
        const QString selE = QStringLiteral("http://tempuri.org/GetFaturaXmlWithDate");
        const QString sabit = QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!");
        QTest::newRow("refused") << cedSelcukEcza << sel << selE << "kapali" << "Depo servisine ulaşılamadı (127.0.0.1:1): bağlantı reddedildi.";
        QTest::newRow("refused, fixed-message member") << cedFatihEcza << QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx")
                                                       << selE << "kapali" << "Depo servisine ulaşılamadı (127.0.0.1:1): bağlantı reddedildi.";
        QTest::newRow("silent server") << cedSaglikEcza << QStringLiteral("/WSonline.asmx")
                                       << QStringLiteral("http://tempuri.org/GetXmlByDateNorvik") << "sessiz"
                                       << "Depo servisi 0,3 saniye içinde cevap vermedi (127.0.0.1:…";
        QTest::newRow("HTTP 401") << cedSelcukEcza << sel << selE << "401"
                                  << "Depo servisi kullanıcı adını ve şifreyi kabul etmedi (HTTP 401).";
        QTest::newRow("HTTP 500 without fault") << cedSelcukEcza << sel << selE << "500"
                                                << "Depo servisi HTTP 500 hatası ile cevap verdi.";
        QTest::newRow("fault") << cedSelcukEcza << sel << selE << "fault" << "Depo servisi hata bildirdi: Sunucu meşgul";
        QTest::newRow("fault with wrong credentials") << cedSelcukEcza << sel << selE << "fault-kimlik"
                                                      << "Lütfen Kullanıcı Adı ve Şifre Bilgilerinizi Kontrol ediniz!";
        QTest::newRow("fault, fixed-message member") << cedAnadoluEcza << QStringLiteral("/efaturaservis.asmx")
                                                     << QStringLiteral("http://tempuri.org/GetEFatura") << "fault" << sabit;
        QTest::newRow("truncated") << cedSelcukEcza << sel << selE << "kesik" << "Depo servisinin cevabı yarıda kesildi (127.0.0.1:…";
        QTest::newRow("not XML") << cedSelcukEcza << sel << selE << "bozuk" << "Depo servisinin cevabı okunamadı: …";
        QTest::newRow("redirect") << cedSelcukEcza << sel << selE << "yonlendir"
                                  << "Depo servisi başka bir adrese yönlendirdi (HTTP 302); yönlendirme izlenmez, servis adresini kontrol ediniz.";
        QTest::newRow("100 MB answer") << cedSelcukEcza << sel << selE << "buyuk" << "Depo servisinin cevabı çok büyük; en çok 40 MB alınır.";
        QTest::newRow("unreadable 231 characters") << cedSelcukEcza << sel << selE << "okunamaz231" << "Aktarılacak Fatura Bulunamadı!";
        QTest::newRow("unreadable 232 characters") << cedSelcukEcza << sel << selE << "okunamaz232" << sabit;
        QTest::newRow("both service messages") << cedSelcukEcza << sel << selE << "ikisi"
                                               << "Lütfen Kullanıcı Adı ve Şifre Bilgilerinizi Kontrol ediniz!";
        QTest::newRow("query limit") << cedSaglikEcza << QStringLiteral("/WSonline.asmx")
                                     << QStringLiteral("http://tempuri.org/GetXmlByDateNorvik") << "sinir"
                                     << "Maksimum sorgu sayisina ulaştınız. 600 sn içinde en fazla 10 adet sorgu çekebilirsiniz.\r\n Lütfen sonra tekrar deneyiniz.";
        QTest::newRow("query limit, fixed-message member") << cedAfyonSifaEcza << QStringLiteral("/wsonline.asmx")
                                                           << QStringLiteral("http://tempuri.org/GetXmlByDateNorvik") << "sinir" << sabit;
        QTest::newRow("not found, cased its own way") << cedBaskentGrup
                                                      << QStringLiteral("/webfaturatransfergenel/FaturaTransfer.asmx") << selE
                                                      << "fault" << "Aktarılacak fatura bulunamadı!";
        QTest::newRow("message with cause") << cedImsEcza << QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx")
                                            << selE << "fault" << sabit + "\r\nDepo servisi hata bildirdi: Sunucu meşgul";
        QTest::newRow("gzip answer read") << cedSelcukEcza << sel << selE << "gzip" << "(hata yok)";
    }
    void hatalar()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(QString, yol);
        QFETCH(QString, eylem);
        QFETCH(QString, durum);
        QFETCH(QString, beklenen);
        CannedServer &s = https->server();
        CannedServer::Answer a;
        const QString op = eylem.section(QLatin1Char('/'), -1);
        // A callback that reads the answer as an invoice list would: XML or it raises.
        const auto okunamaz = [&](int n) {
            QString t = QStringLiteral("Fatura yok: ");
            t += QString(n - t.size(), QLatin1Char('x'));
            return metinCevabi(op, t);
        };
        if (durum == QLatin1String("kapali"))
            kapaliPort = true;
        else if (durum == QLatin1String("sessiz")) {
            a.silent = true;
            zamanAsimiMs = 300;
        } else if (durum == QLatin1String("401")) {
            a.status = 401;
            a.body = "yetkisiz";
        } else if (durum == QLatin1String("500")) {
            a.status = 500;
            a.body = "<html>hata</html>";
        } else if (durum == QLatin1String("fault")) {
            a.status = 500;
            a.body = hataCevabi(QStringLiteral("Sunucu meşgul"));
        } else if (durum == QLatin1String("fault-kimlik")) {
            a.status = 500;
            a.body = hataCevabi(QStringLiteral("Kullanıcı adı ya da Parola hatalı"));
        } else if (durum == QLatin1String("kesik")) {
            a.body = metinCevabi(op, QStringLiteral("yarım"));
            a.announcedLength = a.body.size() + 500;
        } else if (durum == QLatin1String("bozuk")) {
            a.body = "<soap:Envelope><soap:Body><yarim";
        } else if (durum == QLatin1String("yonlendir")) {
            a.status = 302;
            a.headers = "Location: http://127.0.0.1:1/baska\r\n";
        } else if (durum == QLatin1String("buyuk")) {
            a.streamBytes = 100LL * 1024 * 1024;
        } else if (durum == QLatin1String("okunamaz231")) {
            a.body = okunamaz(231);
        } else if (durum == QLatin1String("okunamaz232")) {
            a.body = okunamaz(232);
        } else if (durum == QLatin1String("ikisi")) {
            a.body = metinCevabi(op, QStringLiteral("Maksimum sorgu sayisina ulaştınız. Kullanıcı adı ya da Parola hatalı"));
        } else if (durum == QLatin1String("sinir")) {
            a.body = metinCevabi(op, QStringLiteral("Maksimum sorgu sayisina ulaştınız."));
        } else if (durum == QLatin1String("gzip")) {
            a.body = gzip(metinCevabi(op, QString::fromUtf8(dosya(QStringLiteral("liste_ic.xml")))));
            a.headers = "Content-Encoding: gzip\r\n";
        }
        s.setSoapAnswer(yol, eylem, a);
        kalmora::test::TRecordedInteraction ia;
        auto d = indirici(depo);
        // The callback of the import window: a list document or it raises.
        d->FaturaHeaderXmlDownloaded = [this](const QString &x, const QString &, const QString &) {
            if (!x.isEmpty())
                TXmlBelge::Oku(x.toUtf8());
            alinan.append({QStringLiteral("baslik"), x, {}, {}});
        };
        QElapsedTimer t;
        t.start();
        const QString m = mesaj([&] { d->DownloadEFaturaHeadersXml(); });
        if (beklenen.endsWith(QStringLiteral("…")))
            QVERIFY2(m.startsWith(beklenen.chopped(1)), qPrintable(m));
        else
            QCOMPARE(m, beklenen);
        if (durum == QLatin1String("sessiz"))
            QVERIFY(t.elapsed() < 5000);
        if (durum == QLatin1String("gzip")) {
            QCOMPARE(alinan.size(), 1);
            QCOMPARE(alinan.first().Xml, QString::fromUtf8(dosya(QStringLiteral("liste_ic.xml"))));
        }
    }

    // A stopped request ends within a second, without a message.
    void durdur()
    {
        CannedServer &s = https->server();
        CannedServer::Answer a;
        a.silent = true;
        s.setSoapAnswer(QStringLiteral("/WSonline.asmx"), QStringLiteral("http://tempuri.org/GetXmlByDateNorvik"), a);
        zamanAsimiMs = 60000;
        auto d = indirici(cedSaglikEcza);
        std::atomic<bool> dur{false}, bitti{false}, abort{false};
        d->Durduruldu = [&dur] { return dur.load(); };
        const int once = s.requestCount(QStringLiteral("/WSonline.asmx"));
        std::unique_ptr<QThread> is(QThread::create([&] {
            try {
                d->DownloadEFaturaHeadersXml();
            } catch (const EAbort &) {
                abort = true;
            } catch (...) {
            }
            bitti = true;
        }));
        is->start();
        QTRY_COMPARE_WITH_TIMEOUT(s.requestCount(QStringLiteral("/WSonline.asmx")), once + 1, 10000);
        QElapsedTimer t;
        t.start();
        dur = true;
        QTRY_VERIFY_WITH_TIMEOUT(bitti.load(), 1000);
        QVERIFY(t.elapsed() < 1000);
        QVERIFY(abort.load());
        is->wait();
    }

    // Answers reach the callback of each warehouse; a fetch asks per warehouse.
    void alliance()
    {
        CannedServer &s = https->server();
        s.setSoapAnswer(QStringLiteral("/efatura/serviceParameters.asmx"), kNs + QStringLiteral("GetWorkingWarehouses"),
                        cevap(200, dosya(QStringLiteral("hedef_depolar_cevap.xml"))));
        s.setSoapAnswer(QStringLiteral("/efatura/ServiceInvoice.asmx"), kNs + QStringLiteral("getInvoiceListITS"),
                        cevap(200, parcaCevabi(QStringLiteral("getInvoiceListITS"), dosya(QStringLiteral("liste_ic.xml")))));
        s.setSoapAnswer(QStringLiteral("/efatura/ServiceInvoice.asmx"), kNs + QStringLiteral("getInvoicesByInvoiceNumberITS"),
                        cevap(200, parcaCevabi(QStringLiteral("getInvoicesByInvoiceNumberITS"), "<e-fatura><fatura/></e-fatura>")));
        auto d = indirici(cedAllianceHealthcare);
        QCOMPARE(d->DownloadEFaturaHeadersXml(), QString());
        QCOMPARE(istekler(s, kNs + QStringLiteral("GetWorkingWarehouses")).size() >= 1, true);
        QCOMPARE(govdeIcerigi(govde(istekler(s, kNs + QStringLiteral("GetWorkingWarehouses")).last())),
                 kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("hedef_depolar.xml")))->Kok()));
        QCOMPARE(alinan.size(), 2);
        QCOMPARE(alinan.at(0).A, QStringLiteral("D1"));
        QCOMPARE(alinan.at(1).A, QStringLiteral("D2"));
        QCOMPARE(alinan.at(1).B, QStringLiteral("İstanbul Depo"));
        QCOMPARE(govdeIcerigi(govde(istekler(s, kNs + QStringLiteral("getInvoiceListITS")).last())),
                 kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("hedef_liste.xml")))->Kok()));
        // two invoices of the second warehouse: one request, for it
        alinan.clear();
        faturalar(*d, {QStringLiteral("TK-7|1|D2"), QStringLiteral("TK-8|1|D2")});
        const int once = istekler(s, kNs + QStringLiteral("getInvoicesByInvoiceNumberITS")).size();
        d->DownloadEFaturaXml();
        const auto l = istekler(s, kNs + QStringLiteral("getInvoicesByInvoiceNumberITS"));
        QCOMPARE(l.size(), once + 1);
        QCOMPARE(govdeIcerigi(govde(l.last())), kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("hedef_fatura.xml")))->Kok()));
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().Tur, QStringLiteral("fatura"));
        QCOMPARE(alinan.first().A, QString());
    }

    // The second generation: warehouses from its own list, dates as dd/MM/yyyy.
    void allianceV2()
    {
        CannedServer &s = https->server();
        s.setSoapAnswer(QStringLiteral("/EInvoiceService.asmx"), kNs + QStringLiteral("getWarehouses"),
                        cevap(200, parcaCevabi(QStringLiteral("getWarehouses"),
                                          "<Depolar><Depo><DepoKodu>D2</DepoKodu><DepoAdı>İzmir</DepoAdı></Depo></Depolar>")));
        s.setSoapAnswer(QStringLiteral("/EInvoiceService.asmx"), kNs + QStringLiteral("getInvoicesList"),
                        cevap(200, parcaCevabi(QStringLiteral("getInvoicesList"), dosya(QStringLiteral("liste_ic.xml")))));
        auto d = indirici(cedAllianceHealthcare);
        d->HedefV2 = true;
        d->DownloadEFaturaHeadersXml();
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().A, QStringLiteral("D2"));
        QCOMPARE(alinan.first().B, QStringLiteral("İzmir"));
        QCOMPARE(govdeIcerigi(govde(istekler(s, kNs + QStringLiteral("getInvoicesList")).last())),
                 kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("hedef_v2_liste.xml")))->Kok()));
        // an error answer of the warehouse call is shown and no list follows
        s.setSoapAnswer(QStringLiteral("/EInvoiceService.asmx"), kNs + QStringLiteral("getWarehouses"),
                        cevap(200, parcaCevabi(QStringLiteral("getWarehouses"),
                                          "<errorResult><Error><ErrorDescription>Bayi kodu yok</ErrorDescription></Error></errorResult>")));
        kalmora::test::TRecordedInteraction ia;
        auto d2 = indirici(cedAllianceHealthcare);
        d2->HedefV2 = true;
        QCOMPARE(d2->DownloadEFaturaHeadersXml(), QStringLiteral("error"));
        const QStringList m = ia.Record->Texts(QStringLiteral("message"));
        QVERIFY2(m.contains(QStringLiteral("|Fatura Aktarımında Hata Oluştu!\r\nHata Kodu: Bayi kodu yok")), qPrintable(m.join('\n')));
        QVERIFY(m.contains(QStringLiteral("Uyarı|Depo Olmadan Fatura Listesi Alınamaz!")));
    }

    // Error elements: "error" holds its description, a longer name holds it
    // in "Error"; "Error" itself is no error answer.
    void hataOgeleri_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<QString>("oge");
        QTest::addColumn<QString>("mesaj");
        QTest::addColumn<bool>("liste");
        const QString iki = QStringLiteral("Hata|Fatura Aktarımında Hata Oluştu!\r\n\r\nHata Kodu: Şifre hatalı");
        QTest::newRow("error") << cedCinarEcza << "<error><ErrorDescription>Şifre hatalı</ErrorDescription></error>" << iki << false;
        QTest::newRow("errorResult") << cedDoraEcza
                                     << "<errorResult><Error><ErrorDescription>Şifre hatalı</ErrorDescription></Error></errorResult>"
                                     << iki << false;
        QTest::newRow("Error is a list") << cedCinarEcza << "<Error><x/></Error>" << "" << true;
        QTest::newRow("no title") << cedBirlikEcza << "<error><ErrorDescription>Şifre hatalı</ErrorDescription></error>"
                                  << "|Fatura Aktarımında Hata Oluştu!\r\nHata Kodu: Şifre hatalı" << false;
        QTest::newRow("no error check") << cedVelicEcza << "<error><ErrorDescription>x</ErrorDescription></error>" << "" << true;
        QTest::newRow("Avantaj") << cedAvantajEcza << "<errorList><Error><ErrorDescription>Şifre hatalı</ErrorDescription></Error></errorList>"
                                 << iki << false;
    }
    void hataOgeleri()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(QString, oge);
        QFETCH(QString, mesaj);
        QFETCH(bool, liste);
        const bool avantaj = depo == cedAvantajEcza;
        const QString op = avantaj ? QStringLiteral("GetServisInvoiceList") : QStringLiteral("getInvoicesITS");
        const QString yol = avantaj ? QStringLiteral("/efatura/ServiceInvoice.asmx")
                            : depo == cedBirlikEcza || depo == cedVelicEcza ? QStringLiteral("/") : QStringLiteral("/EInvoiceService.asmx");
        https->server().setSoapAnswer(yol, kNs + op, cevap(200, parcaCevabi(op, oge.toUtf8())));
        kalmora::test::TRecordedInteraction ia;
        auto d = indirici(depo);
        d->DownloadEFaturaHeadersXml();
        QCOMPARE(alinan.size(), liste ? 1 : 0);
        if (!mesaj.isEmpty())
            QCOMPARE(ia.Record->Texts(QStringLiteral("message")), QStringList{mesaj});
        // a result holding two elements is no answer
        https->server().setSoapAnswer(yol, kNs + op, cevap(200, parcaCevabi(op, "<a/><b/>")));
        const QString m = this->mesaj([&] { indirici(depo)->DownloadEFaturaHeadersXml(); });
        QCOMPARE(m, QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!"));
    }

    // Failed invoices are told at the end; the others still come.
    void alinamayanFaturalar_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<QString>("yol");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<bool>("rpc");
        QTest::newRow("FaturaTransfer per invoice") << cedAfyonEcza << "/webdepo/WebFaturaTransferGenel/FaturaTransfer.asmx"
                                                    << "GetFaturaXmlWithTakipNo" << false;
        QTest::newRow("Avantaj") << cedAvantajEcza << "/efatura/ServiceInvoice.asmx" << "GetServisInvoice" << false;
        QTest::newRow("wsConfig") << cedGuneyEczaYeni << "/efatura/wsConfig?style=document" << "InvoiceDetails" << true;
    }
    void alinamayanFaturalar()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(QString, yol);
        QFETCH(QString, islem);
        QFETCH(bool, rpc);
        CannedServer &s = https->server();
        const QString eylem = rpc ? QString() : kNs + islem;
        const QByteArray iyi = rpc ? dosya(QStringLiteral("wsconfig_detay_cevap.xml"))
                             : islem == QLatin1String("GetServisInvoice") ? parcaCevabi(islem, dosya(QStringLiteral("liste_ic.xml")))
                                                                          : metinCevabi(islem, QString(300, QLatin1Char('x')));
        s.enqueueSoap(yol, eylem, cevap(200, iyi));
        s.enqueueSoap(yol, eylem, cevap(500, hataCevabi(QStringLiteral("Fatura kilitli"))));
        s.enqueueSoap(yol, eylem, cevap(200, iyi));
        auto d = indirici(depo);
        faturalar(*d, {QStringLiteral("F-1"), QStringLiteral("F-2"), QStringLiteral("F-3")});
        d->DownloadEFaturaXml();
        QCOMPARE(alinan.size(), 2);
        QCOMPARE(d->AlinamayanFaturalar, QStringList{QStringLiteral("F-2: Depo servisi hata bildirdi: Fatura kilitli")});
    }

    // A stopping member hands over the invoices before the failing one and
    // leaves the rest.
    void duranUye()
    {
        CannedServer &s = https->server();
        const QString yol = QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx");
        const QString eylem = kNs + QStringLiteral("GetFaturaXmlWithTakipNo");
        const QByteArray iyi = metinCevabi(QStringLiteral("GetFaturaXmlWithTakipNo"), QString(300, QLatin1Char('x')));
        s.enqueueSoap(yol, eylem, cevap(200, iyi));
        s.enqueueSoap(yol, eylem, cevap(200, iyi));
        s.enqueueSoap(yol, eylem, cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
        auto d = indirici(cedImajEcza);
        faturalar(*d, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")});
        const QString m = mesaj([&] { d->DownloadEFaturaXml(); });
        QCOMPARE(m, QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!\r\n"
                                   "Depo servisi hata bildirdi: Kilitli"));
        QCOMPARE(alinan.size(), 2);
    }

    // Nevzat: a short per-invoice answer falls back to the range, with the
    // year before the number from 25 January 2019 on.
    void nevzatAralik()
    {
        CannedServer &s = https->server();
        const QString yol = QStringLiteral("/webdepo/WebFaturaTransferGenel/FaturaTransfer.asmx");
        s.setSoapAnswer(yol, kNs + QStringLiteral("GetFaturaXmlWithTakipNo"),
                        cevap(200, metinCevabi(QStringLiteral("GetFaturaXmlWithTakipNo"), QStringLiteral("yok"))));
        s.setSoapAnswer(yol, kNs + QStringLiteral("GetFaturaXmlWithDate"),
                        cevap(200, metinCevabi(QStringLiteral("GetFaturaXmlWithDate"), QStringLiteral("<aralik/>"))));
        auto d = indirici(cedNevzatEcza);
        d->DepoNevzat = nedSamsun;
        faturalar(*d, {QStringLiteral("000123")});
        d->DownloadEFaturaXml();
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().Xml, QStringLiteral("<aralik/>"));
        QCOMPARE(alinan.first().A, QStringLiteral("2024000123"));
        QCOMPARE(TFaturaTransferDownloader::FaturaNoDuzenle(QStringLiteral("55"), QDate(2019, 1, 24)), QStringLiteral("55"));
        QCOMPARE(TFaturaTransferDownloader::FaturaNoDuzenle(QStringLiteral("55"), QDate(2019, 1, 25)), QStringLiteral("201955"));
        // without a region nothing is asked and the list is empty
        alinan.clear();
        auto h = indirici(cedNevzatEcza);
        h->DownloadEFaturaHeadersXml();
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().Xml, QString());
    }

    // The filter's branch goes to the field of the wholesaler's own kind,
    // in the downloader and in the stored settings; another wholesaler's
    // fields stay as they were.
    void filtreDepoyaGore_data()
    {
        QTest::addColumn<int>("depo");
        QTest::addColumn<int>("bolge");
        QTest::addColumn<int>("galenos");
        QTest::addColumn<int>("nevzat");
        QTest::addColumn<int>("yusufPasa");
        QTest::newRow("galenos") << int(cedGalenosEcza) << int(gedAnkara) << int(gedAnkara) << 0 << 0;
        QTest::newRow("nevzat") << int(cedNevzatEcza) << int(nedSamsun) << 0 << int(nedSamsun) << 0;
        QTest::newRow("yusufpasa") << int(cedYusufpasaEcza) << int(ypedSerra) << 0 << 0 << int(ypedSerra);
        QTest::newRow("subesiz") << int(cedAllianceHealthcare) << 3 << 0 << 0 << 0;
    }
    void filtreDepoyaGore()
    {
        QFETCH(int, depo);
        QFETCH(int, bolge);
        QFETCH(int, galenos);
        QFETCH(int, nevzat);
        QFETCH(int, yusufPasa);
        const auto d = EFaturaXmlDownloaderFactory::GetDownloader(TCalisilacakEczaDepo(depo));
        TEFaturaFiltresi f;
        f.EczaneKodu = QStringLiteral("ECZ-9");
        f.KullaniciAdi = kKullanici;
        f.KullaniciSifresi = kSifre;
        f.FaturaNo = QStringLiteral("F-1");
        f.DosyaYolu = QStringLiteral("/tmp/depo");
        f.Baslangic = QDate(2024, 3, 1);
        f.Bitis = QDate(2024, 3, 31);
        f.HedefV2 = true;
        f.IadeUbl = true;
        f.Bolge = bolge;
        d->FiltreyiUygula(f);
        QCOMPARE(int(d->DepoGalenos), galenos);
        QCOMPARE(int(d->DepoNevzat), nevzat);
        QCOMPARE(int(d->DepoYusufPasa), yusufPasa);
        QCOMPARE(d->EczaneKodu, f.EczaneKodu);
        QCOMPARE(d->KullaniciAdi, f.KullaniciAdi);
        QCOMPARE(d->KullaniciSifresi, f.KullaniciSifresi);
        QCOMPARE(d->FaturaNo, f.FaturaNo);
        QCOMPARE(d->DosyaYolu, f.DosyaYolu);
        QCOMPARE(d->BaslangicTarihi, QDateTime(f.Baslangic, QTime(0, 0)));
        QCOMPARE(d->BitisTarihi, QDateTime(f.Bitis, QTime(0, 0)));
        QVERIFY(d->HedefV2);
        QVERIFY(d->IadeUbl);

        TEczaneEFaturaDepo ayar(TCalisilacakEczaDepo(depo), {}, {}, {}, {});
        TEFaturaDownloader::BolgeyiKaydet(TCalisilacakEczaDepo(depo), ayar, bolge);
        QCOMPARE(int(ayar.DepoGalenos), galenos);
        QCOMPARE(int(ayar.DepoNevzat), nevzat);
        QCOMPARE(int(ayar.DepoYusufPasa), yusufPasa);
        QCOMPARE(TEFaturaDownloader::KayitliBolge(TCalisilacakEczaDepo(depo), ayar), galenos + nevzat + yusufPasa);
        // Another wholesaler reads its own field, never this one's.
        const TCalisilacakEczaDepo baska = depo == cedNevzatEcza ? cedYusufpasaEcza : cedNevzatEcza;
        QCOMPARE(TEFaturaDownloader::KayitliBolge(baska, ayar), 0);
    }

    // The ERP service: login, the query with its parameter document escaped,
    // logout; a refused login sends no logout.
    void optikSaglik()
    {
        CannedServer &s = https->server();
        const QString yol = QStringLiteral("/CaniasWS-v2/services/CaniasWebService");
        s.setSoapResponder(yol, QString(), [](const QByteArray &b) -> CannedServer::Answer {
            if (b.contains("login>") || b.contains(":login"))
                return cevap(200, dosya(QStringLiteral("optik_login_cevap.xml")));
            if (b.contains("callService"))
                return cevap(200, dosya(QStringLiteral("optik_cagri_cevap.xml")));
            return cevap(200, "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                         "<soap:Body><logoutResponse><logoutReturn>true</logoutReturn></logoutResponse></soap:Body></soap:Envelope>");
        });
        const int once = s.rawRequests().size();
        auto d = indirici(cedOptikSaglik);
        d->EczaneKodu = QStringLiteral("E<1&2");
        d->DownloadEFaturaHeadersXml();
        const auto l = s.rawRequests().mid(once);
        QCOMPARE(l.size(), 3);
        QCOMPARE(varsayilanlar.value(QStringLiteral("OptikSaglik")).Port, 8080);
        QCOMPARE(govdeIcerigi(govde(l.at(0))), kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("optik_login.xml")))->Kok()));
        QCOMPARE(govdeIcerigi(govde(l.at(1))), kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("optik_cagri.xml")))->Kok()));
        QCOMPARE(govdeIcerigi(govde(l.at(2))), kanonik(*TXmlBelge::Oku(dosya(QStringLiteral("optik_cikis.xml")))->Kok()));
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().Xml,
                 QStringLiteral("<soap:Envelope><e-fatura><sirket>Optik &amp; Sağlık</sirket></e-fatura></soap:Envelope>"));
    }

    // The plain GET: every value percent-encoded, the answer read as XML;
    // a failure is told, nothing stored.
    void galenos()
    {
        CannedServer &s = https->server();
        const QString sorgu = QStringLiteral("/scripts/efatura.dll?musterino=kullan%C4%B1c%C4%B1&sifre=a%26b%3Cc%22%27%C4%B1"
                                             "&takipno=12345&alias=&goster=1");
        s.setAnswer(sorgu, cevap(200, dosya(QStringLiteral("liste_ic.xml"))));
        auto d = indirici(cedGalenosEcza);
        faturalar(*d, {QStringLiteral("12345"), QString()});
        d->DownloadEFaturaXml();
        QCOMPARE(s.requestPaths().last(), sorgu);
        QCOMPARE(alinan.size(), 1);
        QVERIFY(alinan.first().Xml.contains(QStringLiteral("Ünlü &amp; Ortak Ω")));
        kapaliPort = true;
        alinan.clear();
        auto h = indirici(cedGalenosEcza);
        faturalar(*h, {QStringLiteral("12345")});
        h->DownloadEFaturaXml();
        QVERIFY(alinan.isEmpty());
        QCOMPARE(h->AlinamayanFaturalar, QStringList{QStringLiteral("12345: Depo servisine ulaşılamadı (127.0.0.1:1): bağlantı reddedildi.")});
    }

    // wsConfig: the user name and password (Turkish letters, XML characters)
    // as HTTP basic authentication in UTF-8; the messages carry none.
    void temelKimlik()
    {
        CannedServer &s = https->server();
        s.setSoapAnswer(QStringLiteral("/efatura/wsConfig?style=document"), QString(), cevap(200, dosya(QStringLiteral("wsconfig_liste_cevap.xml"))));
        auto d = indirici(cedBursaEczaKoop);
        d->DownloadEFaturaHeadersXml();
        const QByteArray r = s.lastRequest();
        const QByteArray beklenen = "Basic " + (kKullanici + QLatin1Char(':') + kSifre).toUtf8().toBase64();
        QVERIFY(r.contains("\r\nAuthorization: " + beklenen + "\r\n"));
        QVERIFY(!govde(r).contains(kSifre.toUtf8()));
        // the header list from the typed answer
        QCOMPARE(alinan.size(), 1);
        const QString x = alinan.first().Xml;
        QVERIFY(x.contains(QStringLiteral("<tip>1</tip>")));               // " IADE "
        QVERIFY(x.contains(QStringLiteral("<faturatipi> IADE </faturatipi>")));
        QVERIFY(x.contains(QStringLiteral("<faturatarihi>20240305</faturatarihi>")));
        QVERIFY(x.contains(QStringLiteral("<faturatarihi>") + QDate::currentDate().toString(QStringLiteral("yyyyMMdd"))));
        QVERIFY(x.contains(QStringLiteral("<geneltutar>1.234,50</geneltutar>")));
        QCOMPARE(x.count(QStringLiteral("<tip>0</tip>")), 1);              // "iade" in small letters
    }

    // The wsConfig converter: one due date and amount once per invoice
    // (exact keys), the label price without VAT, packs and units by line.
    void wsConfigDonusturucu()
    {
        https->server().setSoapAnswer(QStringLiteral("/efatura/wsConfig?style=document"), QString(),
                                      cevap(200, dosya(QStringLiteral("wsconfig_detay_cevap.xml"))));
        auto d = indirici(cedIstanbulEczaKoop);
        faturalar(*d, {QStringLiteral("TK-7")});
        d->DownloadEFaturaXml();
        QCOMPARE(alinan.size(), 1);
        const auto b = TXmlBelge::Oku(alinan.first().Xml.toUtf8());
        const TXmlDugum *k = b->Kok();
        QCOMPARE(k->Ad(), QStringLiteral("e_fatura"));
        QCOMPARE(k->Cocuk(QStringLiteral("versiyon"))->Metin(), QStringLiteral("version 1."));
        const auto gruplar = k->Cocuk(QStringLiteral("fatura"))->Cocuklari(QStringLiteral("vadeseldagilim"));
        QCOMPARE(gruplar.size(), 3);
        const auto deger = [](const TXmlDugum *g, const QString &yol) {
            const TXmlDugum *d = g;
            for (const QString &p : yol.split(QLatin1Char('/')))
                d = d ? d->Cocuk(p) : nullptr;
            return d ? d->Metin() : QStringLiteral("(yok)");
        };
        QCOMPARE(deger(gruplar[0], QStringLiteral("vadeseltoplam")), QStringLiteral("236,5"));
        QCOMPARE(deger(gruplar[0], QStringLiteral("odemeplani/vade/vadetarihi")), QStringLiteral("15/04/2024"));
        QCOMPARE(deger(gruplar[0], QStringLiteral("odemeplani/vade/vadetutari")), QStringLiteral("236,5"));
        QCOMPARE(deger(gruplar[1], QStringLiteral("vadeseltoplam")), QStringLiteral("0"));
        QCOMPARE(deger(gruplar[1], QStringLiteral("odemeplani/vade/vadetarihi")), QString());
        QCOMPARE(deger(gruplar[1], QStringLiteral("odemeplani/vade/vadetutari")), QStringLiteral("0"));
        QCOMPARE(deger(gruplar[2], QStringLiteral("odemetarih")), QStringLiteral("//"));
        QCOMPARE(deger(gruplar[0], QStringLiteral("ilac/etiketfiyati")), QStringLiteral("100"));
        QCOMPARE(deger(gruplar[1], QStringLiteral("ilac/etiketfiyati")), QStringLiteral("118"));
        QCOMPARE(deger(gruplar[0], QStringLiteral("ilac/iskontoorani15")), QStringLiteral("15"));
        QCOMPARE(deger(gruplar[0], QStringLiteral("ilac/eczkarorani")), QStringLiteral("25"));
        QCOMPARE(gruplar[0]->Cocuk(QStringLiteral("ilac"))->Cocuklari(QStringLiteral("its")).size(), 1);
        QCOMPARE(gruplar[1]->Cocuk(QStringLiteral("ilac"))->Cocuklari(QStringLiteral("its")).size(), 1);
        QCOMPARE(deger(gruplar[0], QStringLiteral("ilac/uts/BID")), QStringLiteral("B1"));
        QCOMPARE(TWsConfigDownloader::FormatVadeDate(QStringLiteral("2024-03-15")), QStringLiteral("15/03/2024"));
    }

    // The Eczanem converter: one key list per invoice with exact keys, so a
    // second invoice (or a group with no date) keeps its due amount.
    void eczanemDonusturucu()
    {
        https->server().setSoapAnswer(QStringLiteral("/eczanem.asmx"), kNs + QStringLiteral("GetByDate"),
                                     cevap(200, dosya(QStringLiteral("eczanem_cevap.xml"))));
        auto d = indirici(cedDirilisEcza);
        d->DownloadEFaturaHeadersXml();
        QCOMPARE(alinan.size(), 1);
        const auto b = TXmlBelge::Oku(alinan.first().Xml.toUtf8());
        const auto fat = b->Kok()->Cocuklari(QStringLiteral("fatura"));
        QCOMPARE(fat.size(), 2);
        QCOMPARE(fat[0]->Cocuk(QStringLiteral("gln"))->Metin(), QStringLiteral("8681636201010"));
        QCOMPARE(fat[1]->Cocuk(QStringLiteral("tgln"))->Metin(), QStringLiteral("8681636201010"));
        QCOMPARE(fat[0]->Cocuk(QStringLiteral("sayfano"))->Metin(), QStringLiteral("DRL2024000001"));
        QCOMPARE(fat[0]->Cocuk(QStringLiteral("faturatipi"))->Metin(), QStringLiteral("NORMAL"));
        QCOMPARE(fat[1]->Cocuk(QStringLiteral("faturatipi"))->Metin(), QStringLiteral("IADE"));
        const auto g0 = fat[0]->Cocuklari(QStringLiteral("vadeseldagilim"));
        QCOMPARE(g0.size(), 2);
        QCOMPARE(g0[1]->Cocuk(QStringLiteral("vadeseltoplam"))->Metin(), QStringLiteral("100,5"));
        const TXmlDugum *g1 = fat[1]->Cocuk(QStringLiteral("vadeseldagilim"));
        QCOMPARE(g1->Cocuk(QStringLiteral("vadeseltoplam"))->Metin(), QStringLiteral("100,5"));
        QCOMPARE(g1->IlkAlt(QStringLiteral("vadetarihi"))->Metin(), QStringLiteral("15.04.2024"));
        const TXmlDugum *ilac = g1->Cocuk(QStringLiteral("ilac"));
        QCOMPARE(ilac->Cocuk(QStringLiteral("ilactipi"))->Metin(), QStringLiteral("medikal"));
        QCOMPARE(ilac->Cocuk(QStringLiteral("iskontoorani7"))->Metin(), QStringLiteral("0"));
        QCOMPARE(ilac->Cocuk(QStringLiteral("miad"))->Metin(), QString());
        QCOMPARE(ilac->Cocuk(QStringLiteral("etiketfiyati"))->Metin(), QStringLiteral("100"));
        QCOMPARE(ilac->Cocuk(QStringLiteral("its"))->Cocuk(QStringLiteral("SN"))->Metin(), QStringLiteral("S9"));
        // Yenidoğan tells the service's error text
        https->server().setSoapAnswer(QStringLiteral("/eczanem.asmx"), kNs + QStringLiteral("GetByDate"),
                                     cevap(200, parcaCevabi(QStringLiteral("GetByDate"), "<hataMesaji>Eczane tanımsız</hataMesaji>")));
        QCOMPARE(mesaj([&] { indirici(cedYeniDogan)->DownloadEFaturaHeadersXml(); }), QStringLiteral("Eczane tanımsız"));
        alinan.clear();
        indirici(cedDirilisEcza)->DownloadEFaturaHeadersXml();
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.first().Xml, QString());
    }

    // The Parts' own messages where an answer says something.
    void mesajlar()
    {
        CannedServer &s = https->server();
        const QString fault = QStringLiteral("Depo servisi hata bildirdi: Kilitli");
        // Alliance: a warehouse "00" names the error; a failing fetch asks for fewer invoices.
        s.setSoapAnswer(QStringLiteral("/efatura/serviceParameters.asmx"), kNs + QStringLiteral("GetWorkingWarehouses"),
                        cevap(200, parcaCevabi(QStringLiteral("GetWorkingWarehouses"),
                                               "<x><Warehouse><Code>00</Code><Name>Bayi kapalı</Name></Warehouse></x>")
                                       .replace("<x>", "").replace("</x>", "")));
        {
            kalmora::test::TRecordedInteraction ia;
            QCOMPARE(indirici(cedAllianceHealthcare)->DownloadEFaturaHeadersXml(), QStringLiteral("error"));
            QCOMPARE(ia.Record->Texts(QStringLiteral("message")), QStringList{QStringLiteral("Hata|Bayi kapalı")});
        }
        s.setSoapAnswer(QStringLiteral("/efatura/serviceParameters.asmx"), kNs + QStringLiteral("GetWorkingWarehouses"),
                        cevap(200, dosya(QStringLiteral("hedef_depolar_cevap.xml"))));
        s.setSoapAnswer(QStringLiteral("/efatura/ServiceInvoice.asmx"), kNs + QStringLiteral("getInvoiceListITS"),
                        cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
        s.setSoapAnswer(QStringLiteral("/efatura/ServiceInvoice.asmx"), kNs + QStringLiteral("getInvoicesByInvoiceNumberITS"),
                        cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
        {
            kalmora::test::TRecordedInteraction ia;
            auto d = indirici(cedAllianceHealthcare);
            QCOMPARE(d->DownloadEFaturaHeadersXml(), QString()); // a failing warehouse list is passed over
            QVERIFY(alinan.isEmpty());
            faturalar(*d, {QStringLiteral("TK-7|1|D1"), QStringLiteral("TK-8|1|D2")});
            QCOMPARE(d->DownloadEFaturaXml(), QStringLiteral("error"));
            QCOMPARE(ia.Record->Texts(QStringLiteral("message")),
                     QStringList{QStringLiteral("Hata|Lütfen Daha Az Fatura Seçerek Tekrar Deneyiniz!")});
        }
        // EFaturaWs: the service's own error text is shown; a failing request asks for fewer invoices.
        const QString ws = QStringLiteral("/giixfatws/services/EFaturaWs");
        s.setSoapAnswer(ws, QString(), cevap(200, dosya(QStringLiteral("efaturaws_fatura_cevap.xml"))
                                                     .replace("<errorString>Ok</errorString>", "<errorString>Oturum yok</errorString>")));
        {
            kalmora::test::TRecordedInteraction ia;
            auto d = indirici(cedGekSepeti);
            faturalar(*d, {QStringLiteral("TK-7")});
            d->DownloadEFaturaXml();
            QVERIFY(alinan.isEmpty());
            s.setSoapAnswer(ws, QString(), cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
            d->DownloadEFaturaXml();
            QCOMPARE(ia.Record->Texts(QStringLiteral("message")),
                     (QStringList{QStringLiteral("E-fatura|Oturum yok"),
                                  QStringLiteral("E-fatura|Lütfen Daha Az Fatura Seçerek Tekrar Deneyiniz!")}));
            QCOMPARE(mesaj([&] { indirici(cedGekSepeti)->DownloadEFaturaHeadersXml(); }),
                     QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu! Kullanıcı Adı ve Şifresini Kontrol Ediniz!"));
        }
        // Haseki: the wholesaler's words for no invoice make an empty list.
        s.setSoapAnswer(QStringLiteral("/EInvoiceService.asmx?wsdl"), kNs + QStringLiteral("getInvoicesITS"),
                        cevap(200, metinCevabi(QStringLiteral("getInvoicesITS"),
                                               QStringLiteral("Belirtilen Tarih aralığında Fatura Bulunamadı."))));
        indirici(cedHasekiEcza)->DownloadEFaturaHeadersXml();
        QCOMPARE(alinan.size(), 1);
        QCOMPARE(alinan.takeFirst().Xml, QString());
        // Nazlı: "0 - Fatura bulunamadi." exactly is an empty answer.
        const QString genel = QStringLiteral("/WebFaturaTransferGenel/FaturaTransfer.asmx");
        for (const QString &t : {QStringLiteral("0 - Fatura bulunamadi."), QStringLiteral("0 - fatura bulunamadi.")}) {
            s.setSoapAnswer(genel, kNs + QStringLiteral("GetFaturaXmlWithDate"),
                            cevap(200, metinCevabi(QStringLiteral("GetFaturaXmlWithDate"), t)));
            indirici(cedNazliEcza)->DownloadEFaturaHeadersXml();
            QCOMPARE(alinan.takeFirst().Xml, t.contains(QStringLiteral("Fatura")) ? QString() : t);
        }
        // Simge: the credential text stops before the callback.
        s.setSoapAnswer(genel, kNs + QStringLiteral("GetFaturaXmlWithDate"),
                        cevap(200, metinCevabi(QStringLiteral("GetFaturaXmlWithDate"), QStringLiteral("Kullanıcı adı ya da Parola hatalı"))));
        QCOMPARE(mesaj([&] { indirici(cedSimgeEcza)->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Lütfen Kullanıcı Adı ve Şifre Bilgilerinizi Kontrol ediniz!"));
        QVERIFY(alinan.isEmpty());
        // The hand-built services: Pharmedica's invoice error carries its cause; Dilek's list the fixed text.
        s.setSoapAnswer(QStringLiteral("/"), kNs + QStringLiteral("getInvoiceITSByID"), cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
        {
            auto d = indirici(cedPharmedicaEcza);
            faturalar(*d, {QStringLiteral("TK-7")});
            QCOMPARE(mesaj([&] { d->DownloadEFaturaXml(); }),
                     QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu! Kullanıcı Adı ve Şifresini Kontrol Ediniz! ") + fault);
        }
        s.setSoapAnswer(QStringLiteral("/efaturaded/dedinvoice3.asmx?WSDL"), kNs + QStringLiteral("faturalist"),
                        cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
        QCOMPARE(mesaj([&] { indirici(cedDilekEcza)->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu! Kullanıcı Adı ve Şifresini Kontrol Ediniz!"));
        // wsConfig: any failure of the list is the fixed text.
        s.setSoapAnswer(QStringLiteral("/efatura/wsConfig?style=document"), QString(), cevap(500, hataCevabi(QStringLiteral("Kilitli"))));
        QCOMPARE(mesaj([&] { indirici(cedGuneyEczaYeni)->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu! Kullanıcı Adı ve Şifresini Kontrol Ediniz!"));
        // A wholesaler without returns refuses them.
        QCOMPARE(mesaj([&] { indirici(cedFatihEcza)->DownloadEFaturaIadeUblHeaders(); }),
                 QStringLiteral("Bu depodan onaylanmış iade faturaları alınamıyor."));
        QCOMPARE(mesaj([&] { indirici(cedSelcukEcza)->DownloadEFaturaIadeUbl(); }), QStringLiteral("Alinacak Fatura Listesi Boş!"));
    }

    // The ERP service's two messages with the server's detail.
    void optikSaglikHatalari()
    {
        CannedServer &s = https->server();
        const QString yol = QStringLiteral("/CaniasWS-v2/services/CaniasWebService");
        const QByteArray girisYok = QByteArray(dosya(QStringLiteral("optik_login_cevap.xml")))
                                        .replace("<SessionId>OT-1</SessionId>", "<SessionId></SessionId>")
                                        .replace("<Success>true</Success>", "<Success>false</Success>")
                                        .replace("<ErrorMessage/>", "<ErrorMessage>Şifre yanlış</ErrorMessage>");
        s.setSoapResponder(yol, QString(), [girisYok](const QByteArray &b) -> CannedServer::Answer {
            return cevap(200, b.contains(":login") ? girisYok : QByteArray("yok"));
        });
        const int once = s.rawRequests().size();
        QCOMPARE(mesaj([&] { indirici(cedOptikSaglik)->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Kullanıcı Adı ve Şifresini Kontrol Ediniz!\r\n Hata Detayı : Şifre yanlış"));
        QCOMPARE(s.rawRequests().size(), once + 1); // no logout without a session
        s.setSoapResponder(yol, QString(), [](const QByteArray &b) -> CannedServer::Answer {
            if (b.contains(":login"))
                return cevap(200, dosya(QStringLiteral("optik_login_cevap.xml")));
            if (b.contains("callService"))
                return cevap(200, QByteArray(dosya(QStringLiteral("optik_cagri_cevap.xml")))
                                      .replace("<SYSStatus>0</SYSStatus><SYSStatusError/>",
                                               "<SYSStatus>3</SYSStatus><SYSStatusError>Tarih aralığı büyük</SYSStatusError>"));
            return cevap(200, "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                              "<soap:Body><logoutResponse><logoutReturn>true</logoutReturn></logoutResponse></soap:Body></soap:Envelope>");
        });
        const int ikinci = s.rawRequests().size();
        QCOMPARE(mesaj([&] { indirici(cedOptikSaglik)->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Belirtilen tarih arası faturalar alınamadı.\r\n Hata Detayı : Tarih aralığı büyük"));
        const auto l = s.rawRequests().mid(ikinci);
        QCOMPARE(l.size(), 3);
        QVERIFY(govde(l.last()).contains("logout"));
        QVERIFY(alinan.isEmpty());
    }

    // Eczanem: a fault's credential text, and a callback that cannot read the document.
    void eczanemHatalari()
    {
        CannedServer &s = https->server();
        s.setSoapAnswer(QStringLiteral("/eczanem.asmx"), kNs + QStringLiteral("GetByDate"),
                        cevap(500, hataCevabi(QStringLiteral("Kullanıcı adı ya da Parola hatalı"))));
        QCOMPARE(mesaj([&] { indirici(cedDirilisEcza)->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Lütfen Kullanıcı Adı ve Şifre Bilgilerinizi Kontrol ediniz!"));
        s.setSoapAnswer(QStringLiteral("/eczanem.asmx"), kNs + QStringLiteral("GetByDate"), cevap(200, dosya(QStringLiteral("eczanem_cevap.xml"))));
        auto d = indirici(cedYeniDogan);
        d->FaturaHeaderXmlDownloaded = [](const QString &, const QString &, const QString &) { throw Exception(QStringLiteral("okunamadı")); };
        QCOMPARE(mesaj([&] { d->DownloadEFaturaHeadersXml(); }),
                 QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!"));
    }

    // The settings file: a member's section, the family's namespace, and a
    // missing host told with the file and section.
    void ayarDosyasi()
    {
        const QString yol = Tools::GetProgramConfigPath() + QStringLiteral("DepoServisleri.ini");
        Tools::WriteIni(yol, QStringLiteral("FaturaTransfer"), QStringLiteral("AdAlani"), QStringLiteral("urn:depo"));
        Tools::WriteIni(yol, QStringLiteral("FaturaTransfer.Selcuk"), QStringLiteral("Sema"), QStringLiteral("HTTPS"));
        Tools::WriteIni(yol, QStringLiteral("FaturaTransfer.Selcuk"), QStringLiteral("Sunucu"), QStringLiteral("fatura.depo.yerel"));
        Tools::WriteIni(yol, QStringLiteral("FaturaTransfer.Selcuk"), QStringLiteral("Port"), QStringLiteral("8443"));
        Tools::WriteIni(yol, QStringLiteral("FaturaTransfer.Selcuk"), QStringLiteral("ZamanAsimiMs"), QStringLiteral("20000"));
        ayar.Reset();
        TDepoServisAyari v;
        v.Yol = QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx");
        const TDepoServisAyari a = TDepoServisAyari::Oku(QStringLiteral("FaturaTransfer.Selcuk"), v);
        const TDepoServisAyari b = TDepoServisAyari::Oku(QStringLiteral("FaturaTransfer.Afyon"), v);
        QFile::remove(yol);
        ayarKur();
        QCOMPARE(a.Adres().toString(), QStringLiteral("https://fatura.depo.yerel:8443/WebFaturaTransfer/FaturaTransfer.asmx"));
        QCOMPARE(a.AdAlani, QStringLiteral("urn:depo"));
        QCOMPARE(a.ZamanAsimiMs, 20000);
        QCOMPARE(b.AdAlani, QStringLiteral("urn:depo"));
        QCOMPARE(b.ZamanAsimiMs, 500000);
        QCOMPARE(mesaj([&] { b.Adres(); }), AdresYokMesaji(QString(), QStringLiteral("FaturaTransfer.Afyon")));
    }

    // The password (or the session it opened) never goes over plain http:
    // every family refuses such an address before a byte is sent, the
    // message naming it without the query that would carry the password.
    void duzAdres_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<QString>("islem");
        QTest::newRow("FaturaTransfer") << cedSelcukEcza << "baslik";
        QTest::newRow("FaturaTransfer per invoice") << cedAfyonEcza << "fatura";
        QTest::newRow("einvoiceservice") << cedCinarEcza << "baslik";
        QTest::newRow("WSOnline") << cedSaglikEcza << "baslik";
        QTest::newRow("EFaturaServis, fixed message") << cedAnadoluEcza << "baslik";
        QTest::newRow("Avantaj invoice") << cedAvantajEcza << "fatura";
        QTest::newRow("Alliance") << cedAllianceHealthcare << "baslik";
        QTest::newRow("Dilek") << cedDilekEcza << "fatura";
        QTest::newRow("Galenos GET") << cedGalenosEcza << "fatura";
        QTest::newRow("EFaturaWs") << cedGuneyEcza << "baslik";
        QTest::newRow("wsConfig, basic authentication") << cedGuneyEczaYeni << "baslik";
        QTest::newRow("Optik Sağlık login") << cedOptikSaglik << "baslik";
        QTest::newRow("Eczanem") << cedDirilisEcza << "baslik";
    }
    void duzAdres()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(QString, islem);
        QTcpServer duz;
        QVERIFY(duz.listen(QHostAddress::LocalHost));
        duzPort = duz.serverPort();
        kalmora::test::TRecordedInteraction ia;
        auto d = indirici(depo);
        faturalar(*d, {QStringLiteral("TK-7")});
        QStringList soylenen{mesaj([&] { calistir(*d, islem); })};
        soylenen << ia.Record->Texts(QStringLiteral("message")) << d->AlinamayanFaturalar;
        const QString beklenen = QStringLiteral("Depo servisinin adresi https değil (http://127.0.0.1:%1/").arg(duz.serverPort());
        bool soylendi = false;
        for (const QString &m : std::as_const(soylenen))
            soylendi = soylendi || m.contains(beklenen);
        QVERIFY2(soylendi, qPrintable(soylenen.join(QLatin1Char('\n'))));
        const QString hepsi = soylenen.join(QLatin1Char('\n'));
        QVERIFY(!hepsi.contains(kSifre));
        QVERIFY(!hepsi.contains(QStringLiteral("sifre=")));
        // The requests are made and answered (or refused) before the call
        // returns: a connection tried would be waiting to be taken now.
        QVERIFY(!duz.waitForNewConnection(0));
        QVERIFY(alinan.isEmpty());
    }

    // A service without its address: one message naming the wholesaler
    // and the window where it is set (no file to edit, no warehouse
    // message after it), nothing sent.
    void adresYok_data()
    {
        QTest::addColumn<TCalisilacakEczaDepo>("depo");
        QTest::addColumn<bool>("v2");
        QTest::addColumn<QString>("islem");
        QTest::addColumn<QString>("anahtar");
        QTest::newRow("Alliance") << cedAllianceHealthcare << false << "baslik" << "Hedef.Parametre";
        QTest::newRow("Alliance V2") << cedAllianceHealthcare << true << "baslik" << "Hedef.V2";
        QTest::newRow("FaturaTransfer") << cedSelcukEcza << false << "baslik" << "FaturaTransfer.Selcuk";
        QTest::newRow("As, on Selçuk's service") << cedAsEcza << false << "baslik" << "FaturaTransfer.Selcuk";
        QTest::newRow("per invoice") << cedAvantajEcza << false << "fatura" << "Avantaj";
        QTest::newRow("Galenos GET") << cedGalenosEcza << false << "fatura" << "Galenos";
        QTest::newRow("Optik Sağlık") << cedOptikSaglik << false << "baslik" << "OptikSaglik";
    }
    void adresYok()
    {
        QFETCH(TCalisilacakEczaDepo, depo);
        QFETCH(bool, v2);
        QFETCH(QString, islem);
        QFETCH(QString, anahtar);
        sunucuYok = true;
        const int once = https->server().rawRequests().size();
        kalmora::test::TRecordedInteraction ia;
        auto d = indirici(depo);
        d->HedefV2 = v2;
        faturalar(*d, {QStringLiteral("TK-7")});
        const QString m = mesaj([&] { calistir(*d, islem); });
        QCOMPARE(m, AdresYokMesaji(EnumCaption(depo), anahtar));
        QVERIFY(m.startsWith(QStringLiteral("\"") + EnumCaption(depo) + QStringLiteral("\" deposunun servis adresi tanımlı değil.")));
        QVERIFY(ia.Record->Entries.isEmpty());
        QVERIFY(d->AlinamayanFaturalar.isEmpty());
        QCOMPARE(https->server().rawRequests().size(), once);
        // the services a settings window lists for the wholesaler
        bool listede = false;
        for (const TDepoServisi &s : DepoServisleri(depo))
            listede = listede || s.Ayar.Anahtar == anahtar;
        QVERIFY(listede);
    }

    // The address typed in the settings window: a host, a host and port or
    // an https address; what is left out keeps the service's own values;
    // plain http and unreadable text are refused and nothing is written.
    void adresKaydet_data()
    {
        QTest::addColumn<QString>("yazilan");
        QTest::addColumn<QString>("adres"); // as the client reads it; "!" + the start of the refusal
        const QString yol = QStringLiteral("/WebFaturaTransfer/FaturaTransfer.asmx");
        QTest::newRow("host") << "fatura.selcuk.test" << "https://fatura.selcuk.test:443" + yol;
        QTest::newRow("host and port") << " fatura.selcuk.test:8443 " << "https://fatura.selcuk.test:8443" + yol;
        QTest::newRow("https address with its path") << "https://fatura.selcuk.test:8443/ft/servis.asmx"
                                                     << "https://fatura.selcuk.test:8443/ft/servis.asmx";
        QTest::newRow("plain http") << "http://fatura.selcuk.test/ft.asmx"
                                    << "!Depo servisinin adresi https değil (http://fatura.selcuk.test/ft.asmx)";
        QTest::newRow("user in the address") << "https://ben:sifre@fatura.selcuk.test" << "!Servis adresine kullanıcı adı ve şifre yazılmaz";
        QTest::newRow("not an address") << "https://fatura selcuk" << "!Servis adresi okunamadı";
    }
    void adresKaydet()
    {
        QFETCH(QString, yazilan);
        QFETCH(QString, adres);
        const QString dosya = Tools::GetProgramConfigPath() + QStringLiteral("DepoServisleri.ini");
        QFile::remove(dosya);
        ayar.Reset();
        const QString anahtar = QStringLiteral("FaturaTransfer.Selcuk");
        TDepoServisAyari::AdresKaydet(anahtar, QStringLiteral("onceki.selcuk.test"));
        const QString m = mesaj([&] { TDepoServisAyari::AdresKaydet(anahtar, yazilan); });
        const QString okunan = DepoServisleri(cedSelcukEcza).first().Ayar.Adres().toString();
        TDepoServisAyari::AdresKaydet(anahtar, QString());
        const QString bos = mesaj([] { DepoServisleri(cedSelcukEcza).first().Ayar.Adres(); });
        QFile::remove(dosya);
        ayarKur();
        if (adres.startsWith(u'!')) {
            QVERIFY2(m.startsWith(adres.mid(1)), qPrintable(m));
            QCOMPARE(okunan, QStringLiteral("https://onceki.selcuk.test:443/WebFaturaTransfer/FaturaTransfer.asmx"));
        } else {
            QCOMPARE(m, QStringLiteral("(hata yok)"));
            QCOMPARE(okunan, adres);
        }
        QCOMPARE(bos, AdresYokMesaji(EnumCaption(cedSelcukEcza), anahtar));
    }

    void sayilar()
    {
        QCOMPARE(TEFaturaWsDownloader::KurusYaz(12345), QStringLiteral("123.45"));
        QCOMPARE(TEFaturaWsDownloader::KurusYaz(12350), QStringLiteral("123.5"));
        QCOMPARE(TEFaturaWsDownloader::KurusYaz(5000), QStringLiteral("50."));
        QCOMPARE(EtiketFiyati(QStringLiteral("118"), QStringLiteral("18"), QString()), QStringLiteral("100"));
        QCOMPARE(EtiketFiyati(QStringLiteral("118"), QStringLiteral("18"), QStringLiteral("1")), QStringLiteral("118"));
        QCOMPARE(SayiYaz(0), QStringLiteral("0"));
        QCOMPARE(SayiYaz(12.5), QStringLiteral("12,5"));
    }

    // The list-form members send nothing for the invoices.
    void listeBicimi()
    {
        const int once = https->server().rawRequests().size();
        for (TCalisilacakEczaDepo d : {cedSelcukEcza, cedSaglikEcza, cedAnadoluEcza, cedCinarEcza, cedDirilisEcza, cedHasekiEcza,
                                        cedAlsatEcza, cedOptikSaglik}) {
            alinan.clear();
            auto x = indirici(d);
            faturalar(*x, {QStringLiteral("A1"), QStringLiteral("A2")});
            x->DownloadEFaturaXml();
            QCOMPARE(alinan.size(), 2);
            QCOMPARE(alinan.at(1).A, QStringLiteral("A2"));
            QVERIFY(alinan.at(1).Xml.contains(QStringLiteral("A2")));
            auto bos = indirici(d);
            bos->FaturaXmlDownloaded = nullptr;
            QCOMPARE(mesaj([&] { bos->DownloadEFaturaXml(); }), QStringLiteral("Alinacak Fatura Listesi Boş!"));
        }
        QCOMPARE(https->server().rawRequests().size(), once);
    }
};

QTEST_GUILESS_MAIN(TestDepoIndiricileri)
#include "tst_depoindiricileri.moc"
