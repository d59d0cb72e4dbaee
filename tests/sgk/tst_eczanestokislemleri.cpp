// The pharmacy stock-operations messages: members that are optional go out
// only when set and come back set only when present.

#include "sgk/EczaneStokIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/SoapIstemci.h"
#include "tests/harness/CannedServer.h"

#include <QtTest>

using namespace kalmora::test;

namespace {
// The namespace is also written out in the envelope texts below, so a change here has to be made
// there too.
const QString kNs = QStringLiteral("http://servisler.ws.example.gov.tr/");
const QString kYol = QStringLiteral("/medula/eczane/eczaneStokIslemleriWS");
// Together with kSon this is the complete expected request, compared byte for byte, indentation
// and line ends included. The split falls where the optional date belongs, right before
// eczaneKodu. The empty xmlns on arg0 takes it and its children out of the service's namespace.
const QByteArray kBas =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
    "    <soap:Body>\n"
    "        <gunlukStokBilgisiSorgulama xmlns=\"http://servisler.ws.example.gov.tr/\">\n"
    "            <arg0 xmlns=\"\">\n";
const QByteArray kSon = "                <eczaneKodu>12345</eczaneKodu>\n"
                        "            </arg0>\n"
                        "        </gunlukStokBilgisiSorgulama>\n"
                        "    </soap:Body>\n"
                        "</soap:Envelope>\n";

// The smallest answer used here: a result code and nothing else, with all lists and messages
// absent.
CannedServer::Answer bosCevap()
{
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=utf-8";
    a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
             "<S:Body><ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"http://servisler.ws.example.gov.tr/\"><return>"
             "<sonucKodu>0</sonucKodu></return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>";
    return a;
}
} // namespace

// The tests follow one operation from both ends. istek builds the envelope without a network,
// cevap sends it to a CannedServer and reads a full answer, and hizmetTanimi lets the client find
// its address in a service description first. All three rest on the same text, kBas + kSon, so a
// change to the envelope's layout shows up in each of them.
class TestEczaneStokIslemleri : public QObject {
    Q_OBJECT

private slots:
    void istek_data()
    {
        QTest::addColumn<bool>("tarihli");
        QTest::addColumn<bool>("guvenlik");
        QTest::addColumn<QByteArray>("govde");
        QTest::newRow("never assigned") << false << false << QByteArray(kBas + kSon);
        QTest::newRow("assigned") << true << false
                                  << QByteArray(kBas + "                <receteSonIslemTarihi>15.03.2024 10:00:00</receteSonIslemTarihi>\n" + kSon);
        // An empty govde tells istek to look for single parts in place of comparing the whole
        // text.
        QTest::newRow("with head") << false << true << QByteArray();
    }
    void istek()
    {
        QFETCH(bool, tarihli);
        QFETCH(bool, guvenlik);
        QFETCH(QByteArray, govde);
        stokBilgisiSorgulamaDVO d;
        d.eczaneKodu = 12345;
        // Left unassigned, the date has to vanish from the envelope altogether; an empty element
        // would already differ from the expected text.
        if (tarihli)
            d.receteSonIslemTarihi = QStringLiteral("15.03.2024 10:00:00");
        // Built for every row but passed by pointer only when guvenlik is set; a null pointer
        // means an envelope without a security head.
        TUsernameToken t{QStringLiteral("eczane"), QStringLiteral("gizli")};
        const QByteArray z = EczaneStokIslemleri::IstekZarfi(kNs, d, guvenlik ? &t : nullptr);
        if (!govde.isEmpty()) {
            QCOMPARE(z, govde);
            return;
        }
        QVERIFY(z.contains("UsernameToken"));
        QVERIFY(z.contains("<eczaneKodu>12345</eczaneKodu>"));
        // The head must not change the rule for optional members: the unset date stays out here
        // too.
        QVERIFY(!z.contains("receteSonIslemTarihi"));
    }

    void cevap()
    {
        ServerThread sunucu;
        CannedServer::Answer a;
        a.contentType = "text/xml; charset=utf-8";
        // The answer mixes the cases on purpose of the checks below: an element that is present
        // but empty (sonucMesaji), elements that are absent (uyariMesaji, receteIlacListesi), a
        // list name that occurs twice, and a second prescription with fewer members than the
        // first.
        a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                 "<S:Body><ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"http://servisler.ws.example.gov.tr/\"><return>"
                 "<receteKarekodListesi><gtin>8690000000035</gtin><receteNo>2QX4T7A</receteNo><sn>SN1</sn><xd>300630</xd></receteKarekodListesi>"
                 "<receteListesi><eczaneIndirimTutari>1.5</eczaneIndirimTutari><kapsamTuru>1</kapsamTuru><receteNo>2QX4T7A</receteNo>"
                 "<receteTuru>2</receteTuru><toplamTutar>100.25</toplamTutar><odenecekTutar>90</odenecekTutar><ilacKatilimPayiTutari>3</ilacKatilimPayiTutari></receteListesi>"
                 "<receteListesi><receteNo>2QX4T7B</receteNo><kapsamTuru>0</kapsamTuru><receteTuru>1</receteTuru></receteListesi>"
                 "<receteSilinenListesi><receteNo>2QX0000</receteNo></receteSilinenListesi>"
                 "<sonucKodu>0000</sonucKodu><sonucMesaji></sonucMesaji>"
                 "</return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>";
        sunucu.server().setAnswer(kYol, a);
        TSoapHedefi h;
        h.AdAlani = kNs;
        stokBilgisiSorgulamaDVO d;
        d.eczaneKodu = 12345;
        // With false no service description is fetched and the given address is used as it is, so
        // the first entry in the log is the call itself.
        const auto istemci = EczaneStokIslemleri::GetEczaneStokIslemleri(false, QUrl(sunucu.server().url(kYol)), h);
        const stokBilgisiSorgulamaCevapDVO r = istemci->gunlukStokBilgisiSorgulama(d);
        // The request as posted: the golden envelope, never-assigned date left out.
        QCOMPARE(sunucu.server().requestLog().value(0).second, QByteArray(kBas + kSon));
        // The code is text: read as a number, "0000" would lose its zeros and could not be told
        // from "0".
        QCOMPARE(r.sonucKodu, std::optional<QString>(QStringLiteral("0000")));
        QCOMPARE(r.sonucMesaji, std::optional<QString>(QString())); // present and empty: set
        QVERIFY(!r.uyariMesaji);
        QVERIFY(!r.receteIlacListesi); // absent: empty and unset
        QVERIFY(!r.receteMajistralIlacListesi);
        // QVERIFY leaves the test when it fails, so the lines below do not reach into an unset
        // list.
        QVERIFY(r.receteListesi);
        QCOMPARE(r.receteListesi->size(), size_t(2));
        QCOMPARE(r.receteListesi->at(0).toplamTutar, 100.25);
        QCOMPARE(r.receteListesi->at(0).kapsamTuru, 1);
        QVERIFY(!r.receteListesi->at(1).karekodVar);
        // This number, 8690000000035, is far beyond the range of 32 bits, hence the 64-bit
        // constant.
        QCOMPARE(r.receteKarekodListesi->at(0).gtin, Q_INT64_C(8690000000035));
        QVERIFY(!r.receteKarekodListesi->at(0).bn);
        QCOMPARE(r.receteKarekodListesi->at(0).xd, std::optional<QString>(QStringLiteral("300630")));
        QCOMPARE(r.receteSilinenListesi->size(), size_t(1));
        QCOMPARE(CannedServer::soapAction(sunucu.server().lastRequest()), QStringLiteral("gunlukStokBilgisiSorgulama"));
    }

    // The client from the service description: its port's location on the
    // description's own server is called; another server never is.
    void hizmetTanimi_data()
    {
        QTest::addColumn<QString>("servis");
        QTest::addColumn<QString>("konum"); // %1: the stand-in's http://127.0.0.1:port
        QTest::addColumn<bool>("cagrildi");
        // ws2 differs from the path the description is fetched from, so the log can tell whether
        // the address in it was really used.
        QTest::newRow("its port") << QStringLiteral("EczaneStokIslemleriService") << QStringLiteral("%1/medula/eczane/ws2") << true;
        QTest::newRow("another service") << QStringLiteral("Baska") << QStringLiteral("%1/medula/eczane/ws2") << false;
        QTest::newRow("another host") << QStringLiteral("EczaneStokIslemleriService")
                                      << QStringLiteral("http://medula.example.org/medula/eczane/ws2") << false;
        // The host is the same and the port is not, which is enough to count as another server.
        QTest::newRow("another port number") << QStringLiteral("EczaneStokIslemleriService")
                                             << QStringLiteral("http://127.0.0.1:1/medula/eczane/ws2") << false;
    }
    void hizmetTanimi()
    {
        QFETCH(QString, servis);
        QFETCH(QString, konum);
        QFETCH(bool, cagrildi);
        ServerThread sunucu;
        CannedServer::Answer wsdl;
        wsdl.contentType = "text/xml; charset=utf-8";
        // Both arguments are filled in at one go. The port's location gets the running server's
        // address only if it has a marker, as QString::arg warns when it finds none to replace.
        wsdl.body = QStringLiteral("<?xml version=\"1.0\"?><wsdl:definitions xmlns:wsdl=\"http://schemas.xmlsoap.org/wsdl/\" "
                                   "xmlns:soap12=\"http://schemas.xmlsoap.org/wsdl/soap12/\">"
                                   "<wsdl:service name=\"%1\"><wsdl:port name=\"EczaneStokIslemleriPort\">"
                                   "<soap12:address location=\"%2\"/></wsdl:port></wsdl:service></wsdl:definitions>")
                        .arg(servis, konum.contains(QLatin1String("%1")) ? konum.arg(sunucu.server().url(QString())) : konum)
                        .toUtf8();
        // The query is part of the key, so the description is answered apart from a call to the
        // plain path.
        sunucu.server().setAnswer(kYol + QStringLiteral("?wsdl"), wsdl);
        sunucu.server().setAnswer(QStringLiteral("/medula/eczane/ws2"), bosCevap());
        TSoapHedefi h;
        h.AdAlani = kNs;
        stokBilgisiSorgulamaDVO d;
        d.eczaneKodu = 12345;
        const QUrl adres(sunucu.server().url(kYol));
        if (!cagrildi) {
            QVERIFY_THROWS_EXCEPTION(Exception, EczaneStokIslemleri::GetEczaneStokIslemleri(true, adres, h));
            // The description was fetched and nothing followed: the client is refused while it is
            // being made, before any message could go to the address.
            QCOMPARE(sunucu.server().requestPaths(), QStringList{kYol + QStringLiteral("?wsdl")});
            return;
        }
        const auto istemci = EczaneStokIslemleri::GetEczaneStokIslemleri(true, adres, h);
        QCOMPARE(istemci->Hedef().Adres.path(), QStringLiteral("/medula/eczane/ws2"));
        QCOMPARE(istemci->gunlukStokBilgisiSorgulama(d).sonucKodu, std::optional<QString>(QStringLiteral("0")));
        // The order matters as well: first the description, then the call, at the address found in
        // it.
        QCOMPARE(sunucu.server().requestPaths(), (QStringList{kYol + QStringLiteral("?wsdl"), QStringLiteral("/medula/eczane/ws2")}));
        // Entry 0 of the log is the fetch of the description, so the posted envelope is entry 1;
        // it is the same text as when the address is given directly.
        QCOMPARE(sunucu.server().requestLog().value(1).second, QByteArray(kBas + kSon));
    }
};

QTEST_GUILESS_MAIN(TestEczaneStokIslemleri)
#include "tst_eczanestokislemleri.moc"
