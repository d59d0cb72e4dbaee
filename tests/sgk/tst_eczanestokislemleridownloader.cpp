// The stock-operations client against a local stand-in: the request as the
// service reads it, the answers turned into serial records, a range of days.

#include "sgk/EczaneStokIslemleriDownloader.h"

#include "common/Interaction.h"
#include "common/ToolsDates.h"
#include "sgk/EczaneStokIslemleri.h"
#include "tests/harness/CannedServer.h"

#include <QRegularExpression>
#include <QtTest>

using namespace kalmora::test;

namespace {

const QString kNs = QStringLiteral("http://servisler.ws.example.gov.tr/");
const QString kYol = QStringLiteral("/medula/eczane/eczaneStokIslemleriWS");

QByteArray cevap(const QByteArray &aIc)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
           "<S:Body><ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"http://servisler.ws.example.gov.tr/\"><return>"
           + aIc + "</return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>";
}

QByteArray karekod(const char *aReceteNo, const char *aGtin, const char *aSn)
{
    return QByteArray("<receteKarekodListesi><bn>L1</bn><gtin>") + aGtin + "</gtin><receteNo>" + aReceteNo
           + "</receteNo><sn>" + aSn + "</sn><xd>30.06.2027</xd></receteKarekodListesi>";
}

CannedServer::Answer xml(const QByteArray &aGovde, int aDurum = 200)
{
    CannedServer::Answer a;
    a.status = aDurum;
    a.contentType = "text/xml; charset=utf-8";
    a.body = aGovde;
    return a;
}

TEczaneStokIslemleriDownloader indirici(ServerThread &aSunucu)
{
    TEczaneStokIslemleriDownloader d;
    d.EOSID = QStringLiteral("12345");
    d.EOSPassword = QStringLiteral("s<arg0>&");
    d.Adres = QUrl(aSunucu.server().url(kYol));
    d.AdAlani = kNs;
    d.ZamanAsimiMs = 10000;
    return d;
}

// A progress that asks to stop once it was told of aDurAdim steps.
class TDurduranIlerleme : public IProgress {
public:
    explicit TDurduranIlerleme(int aDurAdim) : FDur(aDurAdim) {}
    void SetCaption(const QString &, const QString &) override {}
    void SetMax(int aMax) override { Max = aMax; }
    void Update(int aPosition, const QString &aText) override
    {
        Adimlar << aPosition;
        Metinler << aText;
    }
    bool Aborted() const override { return FDur >= 0 && Adimlar.size() > FDur; }
    int Max = -1;
    QList<int> Adimlar;
    QStringList Metinler;

private:
    int FDur;
};

} // namespace

class TestEczaneStokIslemleriDownloader : public QObject {
    Q_OBJECT

private slots:
    // The whole envelope: the head with the token and no Id, the first
    // "arg0" with an empty namespace, the password escaped and untouched.
    void istekZarfi()
    {
        TEczaneStokIslemleriDownloader d;
        d.EOSID = QStringLiteral("12345");
        d.EOSPassword = QStringLiteral("s<arg0>&");
        d.AdAlani = kNs;
        const QByteArray golden =
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<soap:Envelope xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
            "xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\">\n"
            "    <soap:Header xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd\" "
            "xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd\">\n"
            "        <wsse:Security soap:mustUnderstand=\"1\">\n"
            "            <wsse:UsernameToken>\n"
            "                <wsse:Username>12345</wsse:Username>\n"
            "                <wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText\">"
            "s&lt;arg0&gt;&amp;</wsse:Password>\n"
            "            </wsse:UsernameToken>\n"
            "        </wsse:Security>\n"
            "    </soap:Header>\n"
            "    <soap:Body>\n"
            "        <gunlukStokBilgisiSorgulama xmlns=\"http://servisler.ws.example.gov.tr/\">\n"
            "            <arg0 xmlns=\"\">\n"
            "                <receteSonIslemTarihi>05.03.2024</receteSonIslemTarihi>\n"
            "                <eczaneKodu>12345</eczaneKodu>\n"
            "            </arg0>\n"
            "        </gunlukStokBilgisiSorgulama>\n"
            "    </soap:Body>\n"
            "</soap:Envelope>\n";
        QCOMPARE(QString::fromUtf8(d.IstekZarfi(QStringLiteral("05.03.2024"))), QString::fromUtf8(golden));
        // A user name that is not a number goes out as pharmacy code 0.
        d.EOSID = QStringLiteral("ECZ-1");
        QVERIFY(d.IstekZarfi(QStringLiteral("05.03.2024")).contains("<eczaneKodu>0</eczaneKodu>"));
    }

    void cevaplar_data()
    {
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<bool>("liste");
        QTest::addColumn<QStringList>("barkodlar");
        QTest::newRow("three codes, the last kept")
            << cevap("<sonucKodu>0</sonucKodu>" + karekod("2QX4T7A", "8690000000035", "S1")
                     + karekod("2QX4T7A", "8690000000035", "S2") + karekod("2QX4T7B", "8699999999998", "S3"))
            << true << QStringList{QStringLiteral("8690000000035"), QStringLiteral("8690000000035"), QStringLiteral("8699999999998")};
        QTest::newRow("one code") << cevap("<sonucKodu>0000</sonucKodu>" + karekod("2QX4T7A", "8690000000035", "S1"))
                                  << true << QStringList{QStringLiteral("8690000000035")};
        QTest::newRow("no data-matrix list") << cevap("<sonucKodu>0</sonucKodu><sonucMesaji>Kayıt yok</sonucMesaji>")
                                             << true << QStringList{};
        QTest::newRow("result code not 0, list dropped")
            << cevap("<sonucKodu>1003</sonucKodu><sonucMesaji>Yetkisiz</sonucMesaji>" + karekod("2QX4T7A", "8690000000035", "S1"))
            << false << QStringList{};
        QTest::newRow("result code not a number") << cevap("<sonucKodu>HATA</sonucKodu>") << false << QStringList{};
        QTest::newRow("no result code") << cevap(karekod("2QX4T7A", "8690000000035", "S1")) << false << QStringList{};
        // 14 digits "00869..." as a number: padded back to 14, one "0" dropped.
        QTest::newRow("GTIN with two leading zeros")
            << cevap("<sonucKodu>0</sonucKodu>" + karekod("2QX4T7A", "00869000000035", "S1"))
            << true << QStringList{QStringLiteral("0869000000035")};
        QTest::newRow("GTIN-14 with one leading zero")
            << cevap("<sonucKodu>0</sonucKodu>" + karekod("2QX4T7A", "08690000000035", "S1"))
            << true << QStringList{QStringLiteral("8690000000035")};
    }
    void cevaplar()
    {
        QFETCH(QByteArray, govde);
        QFETCH(bool, liste);
        QFETCH(QStringList, barkodlar);
        ServerThread sunucu;
        sunucu.server().setAnswer(kYol, xml(govde));
        const auto l = indirici(sunucu).DownloadStokIslemleri(QStringLiteral("05.03.2024"));
        QCOMPARE(l.has_value(), liste);
        if (!l)
            return;
        QStringList b;
        for (const TReceteSeriNoItemDto &s : *l) {
            b << s.Barkod;
            QVERIFY(s.ITSBildirim);
            QCOMPARE(s.PartiNo, QStringLiteral("L1"));
            QCOMPARE(s.MiadTarihi.date(), QDate(2027, 6, 30));
            QVERIFY(s.ReceteNo.startsWith(QLatin1String("2QX4T7")));
        }
        QCOMPARE(b, barkodlar);
        if (!l->isEmpty())
            QCOMPARE(l->first().SeriNo, QStringLiteral("S1"));
        // What the service got: the action, the date, the head.
        const QByteArray istek = sunucu.server().lastRequest();
        QCOMPARE(CannedServer::soapAction(istek), QStringLiteral("gunlukStokBilgisiSorgulama"));
        QVERIFY(istek.contains("<arg0 xmlns=\"\">"));
        QVERIFY(istek.contains("<receteSonIslemTarihi>05.03.2024</receteSonIslemTarihi>"));
        QVERIFY(istek.contains("mustUnderstand=\"1\""));
    }

    void hatalar_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<QString>("metin");
        QTest::newRow("fault") << 500
                               << QByteArray("<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\"><S:Body>"
                                             "<S:Fault><faultcode>S:Server</faultcode><faultstring>Kullanıcı doğrulanamadı</faultstring>"
                                             "</S:Fault></S:Body></S:Envelope>")
                               << QStringLiteral("Kullanıcı doğrulanamadı");
        QTest::newRow("gtin not a number") << 200 << cevap("<sonucKodu>0</sonucKodu>" + karekod("2QX4T7A", "86X", "S1"))
                                           << QStringLiteral("\"gtin\" sayı değil");
        QTest::newRow("not the operation's answer") << 200
                                                    << QByteArray("<?xml version=\"1.0\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                                                                  "<S:Body><baska/></S:Body></S:Envelope>")
                                                    << QStringLiteral("cevabı okunamadı");
    }
    void hatalar()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(QString, metin);
        ServerThread sunucu;
        sunucu.server().setAnswer(kYol, xml(govde, durum));
        try {
            indirici(sunucu).DownloadStokIslemleri(QStringLiteral("05.03.2024"));
            QFAIL("no error");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(metin), qPrintable(e.Message()));
        }
    }

    // The password never goes over plain http to another machine.
    void guvensizAdres()
    {
        TEczaneStokIslemleriDownloader d;
        d.EOSID = QStringLiteral("12345");
        d.EOSPassword = QStringLiteral("gizli");
        d.AdAlani = kNs;
        d.Adres = QUrl(QStringLiteral("http://medula.example.gov.tr") + kYol);
        QVERIFY_THROWS_EXCEPTION(ESoapTasimaHatasi, d.DownloadStokIslemleri(QStringLiteral("05.03.2024")));
    }

    // A range: one call per day, its serials gathered, a day the service
    // refused listed; a stop ends it before the next day is asked.
    void donem()
    {
        ServerThread sunucu;
        sunucu.server().setSoapResponder(kYol, EczaneStokIslemleri::SoapEylemi, [](const QByteArray &istek) {
            const QString gun = QRegularExpression(QStringLiteral("<receteSonIslemTarihi>([^<]*)<"))
                                    .match(QString::fromUtf8(istek)).captured(1);
            if (gun == QLatin1String("02.02.2024"))
                return xml(cevap("<sonucKodu>9</sonucKodu>"));
            return xml(cevap("<sonucKodu>0</sonucKodu>" + karekod("2QX4T7A", "8690000000035", gun.toLatin1().constData())));
        });
        TDurduranIlerleme ilerleme(-1);
        const TStokSeriSonucu r = indirici(sunucu).DownloadDonem(QDate(2024, 2, 1), QDate(2024, 2, 29), &ilerleme);
        QCOMPARE(ilerleme.Max, 29);
        QCOMPARE(r.Seriler.size(), 28);
        QCOMPARE(r.Seriler.first().SeriNo, QStringLiteral("01.02.2024"));
        QCOMPARE(r.Seriler.last().SeriNo, QStringLiteral("29.02.2024"));
        QCOMPARE(r.AlinamayanGunler, QList<QDate>{QDate(2024, 2, 2)});
        QCOMPARE(sunucu.server().requestCount(kYol), 29);

        ServerThread ikinci;
        ikinci.server().setAnswer(kYol, xml(cevap("<sonucKodu>0</sonucKodu>")));
        TDurduranIlerleme dur(2);
        QVERIFY_THROWS_EXCEPTION(ESoapDurduruldu, indirici(ikinci).DownloadDonem(QDate(2024, 2, 1), QDate(2024, 2, 29), &dur));
        QCOMPARE(ikinci.server().requestCount(kYol), 2);
    }
};

QTEST_GUILESS_MAIN(TestEczaneStokIslemleriDownloader)
#include "tst_eczanestokislemleridownloader.moc"
