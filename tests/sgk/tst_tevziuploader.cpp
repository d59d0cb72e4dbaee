// The distribution (tevzi) client: the envelopes as posted (ISO-8859-1,
// other characters as references), the types read from a stand-in on
// 127.0.0.1, and the refresh of the stored types on a real database.

#include "sgk/TevziUploader.h"

#include "common/ApplicationExceptions.h"
#include "data/TevziTip.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/TestCertificate.h"

#include <QtTest>

using namespace kalmora::test;

namespace {

// hizmetTanimi also asks for this path with ?wsdl added, and resolves a relative location against
// its folder, /18/rpc/.
const QString kYol = QStringLiteral("/18/rpc/0123456789abcdef0123456789abcdef.php");

// The items and the status are separate arguments so that a test can send types along with a
// refusal, as yenile does. Both go in unescaped, so the caller writes markup characters and
// anything outside ISO-8859-1 as references.
QByteArray tiplerCevabi(const QByteArray &aOgeler, const QByteArray &aDurum = "OK")
{
    return "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
           "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
           "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" "
           "xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body><ns1:ReceteTipleriResponse>"
           "<Sonuc xsi:type=\"SOAP-ENC:Array\" SOAP-ENC:arrayType=\"ns1:RTipi[]\">"
           + aOgeler + "</Sonuc><Durum xsi:type=\"xsd:string\">" + aDurum
           + "</Durum></ns1:ReceteTipleriResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// The total is passed as text, so a test decides how the number is written, with a point or with a
// comma. The limit is 15 for every type.
QByteArray tip(int aId, const QByteArray &aAdi, int aSiraVar, const QByteArray &aSiraKimde, const QByteArray &aToplam)
{
    return "<item xsi:type=\"ns1:RTipi\"><rtid>" + QByteArray::number(aId) + "</rtid><adi>" + aAdi + "</adi><siraVar>"
           + QByteArray::number(aSiraVar) + "</siraVar><siraKimde>" + aSiraKimde
           + "</siraKimde><siraIletisim>0312 000 00 00</siraIletisim><limit>15</limit><toplam>" + aToplam
           + "</toplam></item>";
}

// Each test makes its own, so its request log starts empty and value(0) is that test's first
// request.
class Standin {
public:
    Standin() : FSunucu(TestCertificate::processWide().serverTls) {}
    CannedServer &server() { return FSunucu.server(); }
    // HizmetTanimi is left at its default here; hizmetTanimi switches it on in its own copy.
    TTevziAyarlari ayarlar()
    {
        TTevziAyarlari a;
        a.Adres = server().url(kYol);
        a.OtomasyonSifresi = QStringLiteral("oto-sifre");
        a.Guvenilen = {TestCertificate::processWide().certificate};
        a.ZamanAsimiMs = 10000;
        return a;
    }
    // Answers are kept by SOAP action on the one path. Calling this again for the same operation
    // replaces the answer, which lets a test go from success to refusal with the same uploader.
    void cevap(const QString &aIslem, const QByteArray &aGovde, int aDurum = 200)
    {
        CannedServer::Answer a;
        a.status = aDurum;
        a.body = aGovde;
        a.contentType = "text/xml; charset=ISO-8859-1";
        server().setSoapAnswer(kYol, QStringLiteral("tvzOto:TvzOtomasyon#") + aIslem, a);
    }

private:
    ServerThread FSunucu;
};

// Chosen for the edge cases: the patient's name has a letter outside ISO-8859-1 (Ş), one inside it
// (Ü) and markup characters, and the special barcode appears twice with another product in
// between.
TTevziRecete recete()
{
    TTevziRecete r;
    r.AlisTarihi = QDate(2024, 3, 15);
    r.IslemNo = QStringLiteral("2QX4T7A");
    r.HastaTC = QStringLiteral("22222222220");
    r.HastaAdi = QStringLiteral("ŞÜKRÜ O'NEIL <b>&");
    r.TesisKodu = QStringLiteral("11060019");
    r.DoktorSicil = QStringLiteral("D-77");
    r.DoktorAdi = QStringLiteral("AHMET KAYA");
    // Each line is barcode, quantity, price. Only the 5500000000000 lines count towards the total:
    // 2 x 10.12345 + 1 x 5.25 = 25.4969, sent as 25.50.
    r.Satirlar = {{QStringLiteral("5500000000000"), 2, 10.12345}, {QStringLiteral("8690000000035"), 1.5, 40},
                  {QStringLiteral("5500000000000"), 1, 5.25}};
    return r;
}

} // namespace

class TestTevziUploader : public QObject {
    Q_OBJECT
    fixture::SharedDatabase m_db;

private slots:
    void initTestCase() { m_db.Open(); }
    void cleanupTestCase() { m_db.Close(); }

    void receteEkleZarfi()
    {
        // The envelope is only built, never posted, so this address is not contacted.
        TTevziUploader u(TTevziAyarlari{QStringLiteral("https://tevzi.example.org/18/rpc/x.php"), QStringLiteral("oto-sifre"), {}, 1000});
        u.KullaniciAdi = QStringLiteral("1234567");
        u.KullaniciSifresi = QStringLiteral("eczane-sifre");
        u.TevziTipID = 12;
        u.TevziFirma = QStringLiteral("KOOPERATİF");
        const QByteArray z = u.ReceteEkleZarfi(recete());
        // Compared byte for byte. Ş (U+015E) becomes &#350; and İ (U+0130) becomes &#304;, while Ü
        // stays the single byte DC. The facility name and the provision date were not set, yet
        // their elements are still there, empty. The medicine list has every line as barcode and
        // quantity, with repeats not merged and no prices.
        const QByteArray beklenen =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body>"
            "<ns1:ReceteEkle SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
            "<sgk xsi:type=\"xsd:string\">1234567</sgk><sifre xsi:type=\"xsd:string\">eczane-sifre</sifre>"
            "<otosifre xsi:type=\"xsd:string\">oto-sifre</otosifre><rtip xsi:type=\"xsd:int\">12</rtip>"
            "<rctTarih xsi:type=\"xsd:string\">2024-03-15</rctTarih><provizyonNo xsi:type=\"xsd:string\">2QX4T7A</provizyonNo>"
            "<recete xsi:type=\"ns1:recete\"><hastaTC xsi:type=\"xsd:string\">22222222220</hastaTC>"
            "<hastaAdi xsi:type=\"xsd:string\">&#350;\xdcKR\xdc O'NEIL &lt;b&gt;&amp;</hastaAdi>"
            "<doktorSicil xsi:type=\"xsd:string\">D-77</doktorSicil><doktorAdi xsi:type=\"xsd:string\">AHMET KAYA</doktorAdi>"
            "<tesisNo xsi:type=\"xsd:string\">11060019</tesisNo><tesisAdi xsi:type=\"xsd:string\"></tesisAdi>"
            "<provizyonTarihi xsi:type=\"xsd:string\"></provizyonTarihi>"
            "<firma xsi:type=\"xsd:string\">KOOPERAT&#304;F</firma><toplam xsi:type=\"xsd:string\">25.50</toplam></recete>"
            "<ilaclar xsi:type=\"xsd:string\">5500000000000,2;8690000000035,1.5;5500000000000,1</ilaclar>"
            "</ns1:ReceteEkle></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
        QCOMPARE(z, beklenen);
    }

    // The total only over the lines of the special barcode, in one form.
    void toplam_data()
    {
        QTest::addColumn<QList<double>>("fiyatlar"); // pairs: price, quantity of 5500000000000 lines
        QTest::addColumn<QString>("toplam");
        // Without a special line the total is still written as a number with two decimals, not as
        // an empty text.
        QTest::newRow("none") << QList<double>{} << QStringLiteral("0.00");
        QTest::newRow("two") << QList<double>{10.12345, 2, 5.25, 1} << QStringLiteral("25.50");
        // Four digits before the point, to show that no thousands separator gets in.
        QTest::newRow("thousands") << QList<double>{1234.5, 1} << QStringLiteral("1234.50");
    }
    void toplam()
    {
        QFETCH(QList<double>, fiyatlar);
        QFETCH(QString, toplam);
        TTevziRecete r;
        // An ordinary line is present in every row. If it were counted, its 3 x 99 = 297 would
        // show in the total.
        r.Satirlar.push_back({QStringLiteral("8690000000035"), 3, 99});
        // Takes the list two at a time, price first, and hands them over as quantity, price. The
        // test on i + 1 leaves out a price without a quantity and makes no pass for an empty list.
        for (qsizetype i = 0; i + 1 < fiyatlar.size(); i += 2)
            r.Satirlar.push_back({QStringLiteral("5500000000000"), fiyatlar[i + 1], fiyatlar[i]});
        // Turkish formatting would turn 1234.5 into 1.234,50. Setting it as the default shows that
        // the total keeps its point whatever locale the program runs in.
        QLocale::setDefault(QLocale(QLocale::Turkish, QLocale::Turkey));
        // The guard puts the C locale back even when a failed check returns early; otherwise the
        // tests that follow would run with Turkish number formats.
        const auto geri = qScopeGuard([] { QLocale::setDefault(QLocale::c()); });
        QCOMPARE(TTevziUploader::Toplam(r), toplam);
        QVERIFY(!TTevziUploader::Ilaclar(r).contains(QLatin1Char(' ')));
    }

    void tipler()
    {
        Standin s;
        // The first name is split after \xc7 because the E that follows is a hexadecimal digit and
        // would be read as part of the escape. The three types differ on purpose: 3 has siraVar 1
        // with siraKimde false, 7 has the reverse, and -1 is there to be dropped.
        s.cevap(QStringLiteral("ReceteTipleri"),
                tiplerCevabi(tip(3, "G\xdcNL\xdcK RE\xc7" "ETE &#304;", 1, "false", "1234.5") + tip(-1, "GİZLİ", 0, "true", "0")
                             + tip(7, "K&#305;rm&#305;z&#305;", 0, "true", "2,5")));
        TTevziUploader u(s.ayarlar());
        u.KullaniciAdi = QStringLiteral("1234567");
        u.KullaniciSifresi = QStringLiteral("eczane-sifre");
        // Starts with an old text, so the check below shows that a successful call clears the
        // message.
        QString mesaj = QStringLiteral("eski");
        const auto t = u.GetTevziTip(mesaj);
        QVERIFY(t);
        QCOMPARE(mesaj, QString());
        // Three types were sent; the one with id -1 is left out, so 7 moves up to index 1.
        QCOMPARE(t->size(), size_t(2));
        QCOMPARE(t->at(0).TipID, 3);
        QCOMPARE(t->at(0).Adi, QStringLiteral("GÜNLÜK REÇETE İ"));
        QVERIFY(t->at(0).IsSira);  // siraVar 1, whatever siraKimde says
        QVERIFY(!t->at(1).IsSira); // siraVar 0
        QCOMPARE(t->at(0).Limit, 15);
        QCOMPARE(t->at(0).Toplam, 1234.5);
        QCOMPARE(t->at(1).Adi, QStringLiteral("Kırmızı"));
        // value(0) gives an empty pair when nothing was posted, so the checks fail instead of
        // reading past the end of the log.
        const QByteArray istek = s.server().requestLog().value(0).second;
        QVERIFY(istek.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
        QVERIFY(s.server().lastHeaders().toLower().contains("content-type: text/xml; charset=iso-8859-1"));

        // "OK" with no types is an empty list; another text is the refusal.
        s.cevap(QStringLiteral("ReceteTipleri"), tiplerCevabi({}));
        const auto bos = u.GetTevziTip(mesaj);
        QVERIFY(bos && bos->empty());
        s.cevap(QStringLiteral("ReceteTipleri"), tiplerCevabi({}, "Kullan&#305;c&#305; ad&#305; hatal&#305;"));
        // No list at all, unlike the empty one above: a caller has to test the result itself
        // before its size. The refusal text arrives with its character references resolved.
        QVERIFY(!u.GetTevziTip(mesaj));
        QCOMPARE(mesaj, QStringLiteral("Kullanıcı adı hatalı"));
    }

    void silme()
    {
        Standin s;
        // This operation answers in a return element, not in Durum as the type list does.
        const auto cevap = [](const QByteArray &aSonuc) {
            return "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
                   "xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body><ns1:ReceteSilResponse><return>"
                   + aSonuc + "</return></ns1:ReceteSilResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        };
        TTevziUploader u(s.ayarlar());
        QString mesaj;
        s.cevap(QStringLiteral("ReceteSil"), cevap("OK"));
        QVERIFY(u.DeleteReceteTevzi(QStringLiteral("2QX4T7A"), mesaj));
        // Only the exact text OK counts as success. One character more makes it a refusal, and the
        // service's text is handed on unchanged.
        s.cevap(QStringLiteral("ReceteSil"), cevap("OK."));
        QVERIFY(!u.DeleteReceteTevzi(QStringLiteral("2QX4T7A"), mesaj));
        QCOMPARE(mesaj, QStringLiteral("OK."));
        // Here the number goes in an element called provizyon, whereas ReceteEkle calls it
        // provizyonNo.
        QVERIFY(s.server().requestLog().value(0).second.contains("<provizyon xsi:type=\"xsd:string\">2QX4T7A</provizyon>"));
    }

    // Declared by the service though no window asks it: the envelope as
    // posted and both answers read.
    void receteKontrol()
    {
        Standin s;
        // The bytes E7 and FC are ç and ü in ISO-8859-1, so the explanation comes out right only
        // if the answer is decoded by its declared character set.
        s.cevap(QStringLiteral("ReceteKontrol"),
                "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
                "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"tvzOto:TvzOtomasyon\">"
                "<SOAP-ENV:Body><ns1:ReceteKontrolResponse><Durum>HATA</Durum>"
                "<Aciklama>Bu tip i\xe7in s\xfcre doldu</Aciklama></ns1:ReceteKontrolResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>");
        TTevziUploader u(s.ayarlar());
        u.KullaniciAdi = QStringLiteral("1234567");
        u.KullaniciSifresi = QStringLiteral("eczane-sifre");
        // The names recetetipi and recetetarihi belong to this operation; ReceteEkle calls its own
        // rtip and rctTarih. The type is the argument, as TevziTipID is not set on this uploader.
        const QByteArray beklenen =
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
            "<SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" "
            "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
            "xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body>"
            "<ns1:ReceteKontrol SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">"
            "<sgk xsi:type=\"xsd:string\">1234567</sgk><sifre xsi:type=\"xsd:string\">eczane-sifre</sifre>"
            "<otosifre xsi:type=\"xsd:string\">oto-sifre</otosifre><recetetipi xsi:type=\"xsd:int\">7</recetetipi>"
            "<recetetarihi xsi:type=\"xsd:string\">2024-03-15</recetetarihi>"
            "</ns1:ReceteKontrol></SOAP-ENV:Body></SOAP-ENV:Envelope>\n";
        QCOMPARE(u.ReceteKontrolZarfi(7, QStringLiteral("2024-03-15")), beklenen);
        // HATA comes back as a result with its explanation, not as an exception.
        const TTevziUploader::TKontrolSonucu k = u.ReceteKontrol(7, QStringLiteral("2024-03-15"));
        QCOMPARE(k.Durum, QStringLiteral("HATA"));
        QCOMPARE(k.Aciklama, QStringLiteral("Bu tip için süre doldu"));
        // Ties the two together: what was posted is exactly what ReceteKontrolZarfi builds.
        QCOMPARE(s.server().requestLog().value(0).second, beklenen);
        QCOMPARE(CannedServer::soapAction(s.server().lastRequest()), QStringLiteral("tvzOto:TvzOtomasyon#ReceteKontrol"));
    }

    // The description's form: the calls go where the description's port
    // says, and only on the description's own server.
    void hizmetTanimi_data()
    {
        QTest::addColumn<QString>("konum"); // %1: the stand-in's https://127.0.0.1:port
        QTest::addColumn<QString>("yol");   // where the call went; empty: refused, nothing posted
        QTest::newRow("same server") << QStringLiteral("%1/18/rpc/ffffffffffffffffffffffffffffffff.php")
                                     << QStringLiteral("/18/rpc/ffffffffffffffffffffffffffffffff.php");
        // A bare file name takes the folder of the description's address, so it ends at the same
        // path as the full address above.
        QTest::newRow("relative") << QStringLiteral("ffffffffffffffffffffffffffffffff.php")
                                  << QStringLiteral("/18/rpc/ffffffffffffffffffffffffffffffff.php");
        // This row and the next are well-formed addresses that must still be refused: one names
        // another host, the other drops https although the host is the same.
        QTest::newRow("other host") << QStringLiteral("https://tevzi.example.org/18/rpc/x.php") << QString();
        QTest::newRow("plain http") << QStringLiteral("http://127.0.0.1/18/rpc/x.php") << QString();
        // The location is the good one from the first row; only the port's name in the description
        // differs, so the refusal comes from the name alone.
        QTest::newRow("no such port") << QStringLiteral("%1/18/rpc/ffffffffffffffffffffffffffffffff.php") << QString();
    }
    void hizmetTanimi()
    {
        QFETCH(QString, konum);
        QFETCH(QString, yol);
        Standin s;
        const QString kok = s.server().url(QString());
        CannedServer::Answer wsdl;
        wsdl.contentType = "text/xml; charset=utf-8";
        // The address is the same as in the first row, so the row's tag has to say which port name
        // to write. Comparing with a QByteArray compares the text, not the pointers.
        const QString port = QTest::currentDataTag() == QByteArray("no such port") ? QStringLiteral("BaskaPort")
                                                                                    : QStringLiteral("TvzOtomasyonPort");
        // Both values are filled in by one arg call, so a percent sign in the address is not taken
        // for a place marker. The address itself gets the server's root only where it has a %1,
        // because arg warns about a text without one.
        wsdl.body = QStringLiteral("<?xml version=\"1.0\"?><definitions xmlns=\"http://schemas.xmlsoap.org/wsdl/\" "
                                   "xmlns:soap=\"http://schemas.xmlsoap.org/wsdl/soap/\" targetNamespace=\"tvzOto:TvzOtomasyon\">"
                                   "<service name=\"TvzOtomasyon\"><port name=\"%1\" binding=\"tns:TvzOtomasyonBinding\">"
                                   "<soap:address location=\"%2\"/></port></service></definitions>")
                        .arg(port, konum.contains(QLatin1String("%1")) ? konum.arg(kok) : konum)
                        .toUtf8();
        s.server().setAnswer(kYol + QStringLiteral("?wsdl"), wsdl);
        CannedServer::Answer a;
        a.contentType = "text/xml; charset=ISO-8859-1";
        a.body = "<?xml version=\"1.0\"?><SOAP-ENV:Envelope xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                 "<SOAP-ENV:Body><ReceteSilResponse><return>OK</return></ReceteSilResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";
        // The delete's answer is set only on the path the description names, not on kYol, so the
        // call succeeds only if the description was followed.
        s.server().setAnswer(QStringLiteral("/18/rpc/ffffffffffffffffffffffffffffffff.php"), a);
        TTevziAyarlari ayar = s.ayarlar();
        ayar.HizmetTanimi = true;
        TTevziUploader u(ayar);
        QString mesaj;
        if (yol.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(Exception, u.DeleteReceteTevzi(QStringLiteral("2QX4T7A"), mesaj));
            // The description was fetched and nothing after it, so a refused location never
            // receives the password or the prescription number.
            QCOMPARE(s.server().requestPaths(), QStringList{kYol + QStringLiteral("?wsdl")});
            return;
        }
        QVERIFY(u.DeleteReceteTevzi(QStringLiteral("2QX4T7A"), mesaj));
        // Exactly two requests in this order: the description, then one call to the path it gave.
        QCOMPARE(s.server().requestPaths(), (QStringList{kYol + QStringLiteral("?wsdl"), yol}));
    }

    void adres_data()
    {
        QTest::addColumn<QString>("adres");
        QTest::newRow("http") << QStringLiteral("http://tevzi.example.org/18/rpc/x.php");
        QTest::newRow("boş") << QString();
    }
    void adres()
    {
        QFETCH(QString, adres);
        TTevziUploader u(TTevziAyarlari{adres, QStringLiteral("oto"), {}, 1000});
        QString mesaj;
        // An unusable address throws. The null result with a message is kept for a refusal that
        // the service itself gave.
        QVERIFY_THROWS_EXCEPTION(Exception, u.GetTevziTip(mesaj));
    }

    // Fetched first, replaced in one transaction: a failed refresh keeps the types.
    void yenile()
    {
        TTevziTipService servis;
        // Puts two known types in place as the old state. The third value is the service's type
        // id, which the lists below show before the name.
        servis.TevziTipleriniDegistir({TTevziTipDto{0, {}, 1, QStringLiteral("ESKİ 1")}, TTevziTipDto{0, {}, 2, QStringLiteral("ESKİ 2")}});
        // Gives the stored types as id:name. It is called after every refresh, failed or not, so
        // each check reads the database and not what servis may still hold.
        const auto adlar = [&] {
            QStringList l;
            TTevziTipService taze; // a manager of its own: what the database holds
            for (TTevziTip *t : taze.GetTevziTipList())
                l << QString::number(t->TipID()) + u':' + t->Adi();
            return l;
        };
        QCOMPARE(adlar(), (QStringList{QStringLiteral("1:ESKİ 1"), QStringLiteral("2:ESKİ 2")}));

        Standin s;
        TTevziUploader u(s.ayarlar());
        // The refusal carries a type on purpose: 9 must not be stored, because the status is not
        // OK.
        s.cevap(QStringLiteral("ReceteTipleri"), tiplerCevabi(tip(9, "YEN&#304;", 1, "", "0"), "Servis bak&#305;mda"));
        QVERIFY_THROWS_EXCEPTION(Exception, TevziTipleri::Yenile(u, servis));
        QCOMPARE(adlar(), (QStringList{QStringLiteral("1:ESKİ 1"), QStringLiteral("2:ESKİ 2")}));

        // The second way to fail: an HTTP 500 with a page that is not SOAP. It has to end like the
        // refusal, with an exception and the old types untouched.
        CannedServer::Answer bozuk;
        bozuk.status = 500;
        bozuk.body = "<html>hata</html>";
        bozuk.contentType = "text/html";
        s.server().setSoapAnswer(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteTipleri"), bozuk);
        QVERIFY_THROWS_EXCEPTION(Exception, TevziTipleri::Yenile(u, servis));
        QCOMPARE(adlar(), (QStringList{QStringLiteral("1:ESKİ 1"), QStringLiteral("2:ESKİ 2")}));

        // Sent as 9, then 4, and listed as 4, then 9, so the order comes from the type id and not
        // from the answer. Types 1 and 2 are gone: a refresh replaces the whole list and does not
        // merge.
        s.cevap(QStringLiteral("ReceteTipleri"), tiplerCevabi(tip(9, "YEN&#304;", 1, "", "0") + tip(4, "D&#214;RT", 0, "", "1.5")));
        TevziTipleri::Yenile(u, servis);
        QCOMPARE(adlar(), (QStringList{QStringLiteral("4:DÖRT"), QStringLiteral("9:YENİ")}));
        // Asked of the same service that did the refresh, so its own view has to include the new
        // types as well.
        QCOMPARE(servis.GetTevziTipByTipID(9)->Adi(), QStringLiteral("YENİ"));
        // The list window's rows: the same types, by type id, with their figures.
        QStringList satirlar;
        for (const kalmora::orm::ResultRow &r : TTevziTipService().GetBrowseListAsCursor())
            satirlar << r.Value(QStringLiteral("TipID")).toString() + u':' + r.Value(QStringLiteral("Adi")).toString() + u':'
                    + r.Value(QStringLiteral("Toplam")).toString();
        // The totals come back as numbers: 1.5 keeps its decimal and 0 is shown as 0, not as an
        // empty text.
        QCOMPARE(satirlar, (QStringList{QStringLiteral("4:DÖRT:1.5"), QStringLiteral("9:YENİ:0")}));
        // A type id that is not stored gives null, not an exception: neither 0 nor 5 was in the
        // last answer.
        QVERIFY(!servis.GetTevziTipByTipID(0));
        QVERIFY(!servis.GetTevziTipByTipID(5));
    }
};

// A QCoreApplication is enough here, so the test needs no display. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTevziUploader)
#include "tst_tevziuploader.moc"
