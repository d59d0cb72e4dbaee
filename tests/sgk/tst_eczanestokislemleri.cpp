// The pharmacy stock-operations messages: members that are optional go out
// only when set and come back set only when present.

#include "sgk/EczaneStokIslemleri.h"

#include "common/SoapIstemci.h"
#include "tests/harness/CannedServer.h"

#include <QtTest>

using namespace kalmora::test;

namespace {
const QString kNs = QStringLiteral("http://servisler.ws.example.gov.tr/");
}

class TestEczaneStokIslemleri : public QObject {
    Q_OBJECT

private slots:
    void istek_data()
    {
        QTest::addColumn<bool>("tarihli");
        QTest::addColumn<bool>("guvenlik");
        QTest::addColumn<QByteArray>("govde");
        const QByteArray bas =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
            "    <soap:Body>\n"
            "        <gunlukStokBilgisiSorgulama xmlns=\"http://servisler.ws.example.gov.tr/\">\n"
            "            <arg0 xmlns=\"\">\n";
        const QByteArray son = "                <eczaneKodu>12345</eczaneKodu>\n"
                               "            </arg0>\n"
                               "        </gunlukStokBilgisiSorgulama>\n"
                               "    </soap:Body>\n"
                               "</soap:Envelope>\n";
        QTest::newRow("never assigned") << false << false << QByteArray(bas + son);
        QTest::newRow("assigned") << true << false
                                  << QByteArray(bas + "                <receteSonIslemTarihi>15.03.2024 10:00:00</receteSonIslemTarihi>\n" + son);
        QTest::newRow("with head") << false << true << QByteArray();
    }
    void istek()
    {
        QFETCH(bool, tarihli);
        QFETCH(bool, guvenlik);
        QFETCH(QByteArray, govde);
        stokBilgisiSorgulamaDVO d;
        d.eczaneKodu = 12345;
        if (tarihli)
            d.receteSonIslemTarihi = QStringLiteral("15.03.2024 10:00:00");
        TUsernameToken t{QStringLiteral("eczane"), QStringLiteral("gizli")};
        const QByteArray z = EczaneStokIslemleri::IstekZarfi(kNs, d, guvenlik ? &t : nullptr);
        if (!govde.isEmpty()) {
            QCOMPARE(z, govde);
            return;
        }
        QVERIFY(z.contains("UsernameToken"));
        QVERIFY(z.contains("<eczaneKodu>12345</eczaneKodu>"));
        QVERIFY(!z.contains("receteSonIslemTarihi"));
    }

    void cevap()
    {
        ServerThread sunucu;
        CannedServer::Answer a;
        a.contentType = "text/xml; charset=utf-8";
        a.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                 "<S:Body><ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"http://servisler.ws.example.gov.tr/\"><return>"
                 "<receteKarekodListesi><gtin>8690000000035</gtin><receteNo>2QX4T7A</receteNo><sn>SN1</sn><xd>300630</xd></receteKarekodListesi>"
                 "<receteListesi><eczaneIndirimTutari>1.5</eczaneIndirimTutari><kapsamTuru>1</kapsamTuru><receteNo>2QX4T7A</receteNo>"
                 "<receteTuru>2</receteTuru><toplamTutar>100.25</toplamTutar><odenecekTutar>90</odenecekTutar><ilacKatilimPayiTutari>3</ilacKatilimPayiTutari></receteListesi>"
                 "<receteListesi><receteNo>2QX4T7B</receteNo><kapsamTuru>0</kapsamTuru><receteTuru>1</receteTuru></receteListesi>"
                 "<receteSilinenListesi><receteNo>2QX0000</receteNo></receteSilinenListesi>"
                 "<sonucKodu>0000</sonucKodu><sonucMesaji></sonucMesaji>"
                 "</return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>";
        sunucu.server().setAnswer(QStringLiteral("/medula/eczane/eczaneStokIslemleriWS"), a);
        TSoapHedefi h;
        h.Adres = QUrl(sunucu.server().url(QStringLiteral("/medula/eczane/eczaneStokIslemleriWS")));
        h.AdAlani = kNs;
        stokBilgisiSorgulamaDVO d;
        d.eczaneKodu = 1;
        const TSoapCevabi c = TSoapIstemci(h).Gonder(EczaneStokIslemleri::SoapEylemi, EczaneStokIslemleri::IstekZarfi(kNs, d));
        const stokBilgisiSorgulamaCevapDVO r = EczaneStokIslemleri::CevapOku(c);
        QCOMPARE(r.sonucKodu, std::optional<QString>(QStringLiteral("0000")));
        QCOMPARE(r.sonucMesaji, std::optional<QString>(QString())); // present and empty: set
        QVERIFY(!r.uyariMesaji);
        QVERIFY(!r.receteIlacListesi); // absent: empty and unset
        QVERIFY(!r.receteMajistralIlacListesi);
        QVERIFY(r.receteListesi);
        QCOMPARE(r.receteListesi->size(), size_t(2));
        QCOMPARE(r.receteListesi->at(0).toplamTutar, 100.25);
        QCOMPARE(r.receteListesi->at(0).kapsamTuru, 1);
        QVERIFY(!r.receteListesi->at(1).karekodVar);
        QCOMPARE(r.receteKarekodListesi->at(0).gtin, Q_INT64_C(8690000000035));
        QVERIFY(!r.receteKarekodListesi->at(0).bn);
        QCOMPARE(r.receteKarekodListesi->at(0).xd, std::optional<QString>(QStringLiteral("300630")));
        QCOMPARE(r.receteSilinenListesi->size(), size_t(1));
        QCOMPARE(CannedServer::soapAction(sunucu.server().lastRequest()), QStringLiteral("gunlukStokBilgisiSorgulama"));
    }
};

QTEST_GUILESS_MAIN(TestEczaneStokIslemleri)
#include "tst_eczanestokislemleri.moc"
