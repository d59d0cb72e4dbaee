// The save of a prescription Medula confirmed, without the screen: on a
// real database, the chamber's distribution service stood in for on
// 127.0.0.1 (https). The import check and a save that fails store nothing
// and send nothing; a saved one goes to the distribution only with a
// chosen type, after its earlier upload is deleted ("Recete mevcut degil"
// counts as deleted); it is marked distributed only when the upload went,
// and a refused upload says the service's text.

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"
#include "tests/stock/StockFixture.h"

#include "common/ToolsNumbers.h"
#include "data/EczaneParametreleri.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "prescription/ReceteService.h"
#include "sgk/MedulaReceteKaydi.h"

#include <QTcpServer>
#include <QtTest>

using namespace kalmora::test;

namespace {

// One path serves three uses: the canned answers are registered under it, the service addresses
// end in it, and istekSayisi filters the request log by it. If one of them used another path, the
// request counts would no longer match.
const QString kYol = QStringLiteral("/18/rpc/tevzi.php");

// Joins the stock helpers to the shared test database: Grup, Urun and Value work on the connection
// that OpenShared opens, and grup keeps the product group the tests put their drug in.
struct TDb : stockfx::StockDb {
    fixture::SharedDatabase shared;
    int grup = 0;

    // The order matters: the shared database has to be open before its name can be used to
    // connect, and the group and the counter rows need that connection.
    void OpenShared()
    {
        shared.Open();
        OpenOn(kalmora::test::connect(shared.name, QStringLiteral("medulakayitfx")));
        grup = Grup(QStringLiteral("İlaç"));
        // Number counters for the four keys, all starting from 0. The id also makes the prefix, so
        // the third key, TKurum, gets ID 3 and prefix MK3, and no two counters share a prefix.
        int id = 0;
        for (const char *key : {"THasta", "TDoktor", "TKurum", "TRecete.sftReceteliSatis"})
            w->insert(QStringLiteral("KAYIT_NUMARASI"),
                      {{"ID", ++id}, {"ANAHTAR", QString::fromLatin1(key)}, {"ON_EK", QStringLiteral("MK%1").arg(id)},
                       {"TOPLAM_UZUNLUK", 8}, {"SON_NUMARA", 0}, {"SIFIRLA_DOLDUR", "T"}, {"ROW_VERSION", 1}});
    }
};

// Wraps a reply in the SOAP envelope of the operation named by aIslem, which names both the
// opening and the closing element. aIc goes in unescaped, so it has to be well-formed XML already,
// in bytes that fit the declared ISO-8859-1.
CannedServer::Answer xml(const QByteArray &aIslem, const QByteArray &aIc)
{
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=ISO-8859-1";
    a.body = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><SOAP-ENV:Envelope "
             "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:ns1=\"tvzOto:TvzOtomasyon\"><SOAP-ENV:Body><ns1:"
        + aIslem + "Response>" + aIc + "</ns1:" + aIslem + "Response></SOAP-ENV:Body></SOAP-ENV:Envelope>";
    return a;
}

} // namespace

// Lets the optional choice travel through a QtTest data column and QFETCH. The macro has to stand
// at global scope, which is why it follows the unnamed namespace.
Q_DECLARE_METATYPE(std::optional<TMedulaReceteKaydi::TTevziSecimi>)

class TestMedulaReceteKaydi : public QObject {
    Q_OBJECT
    TDb d;
    // Filled in initTestCase from the stored stock row; recete() puts it on the drug line, so the
    // product is known to the stock when a prescription is saved.
    QString barkod;
    std::unique_ptr<ServerThread> sunucu;
    // Raised by recete() on each call, so no two prescriptions share a patient: the first gets
    // identity number 30000000001 and surname HASTA1, the second 30000000002 and HASTA2.
    int sira = 0;

    std::shared_ptr<TEczaneParametreleri> parametreler(bool aUrunGrubu) const
    {
        auto p = std::make_shared<TEczaneParametreleri>();
        // Group 0 means that no default group is set; the "import check refuses" row depends on it
        // to be turned down.
        p->AktarUrunGrubuID = aUrunGrubu ? d.grup : 0;
        p->TevziGetir = true;
        // These two credentials are searched for literally in the upload's body at the end of
        // kaydet(), so both places change together.
        p->EID = QStringLiteral("1234567");
        p->TPassword = QStringLiteral("tevzi-sifre");
        return p;
    }
    // The service shares the parameter object with the caller. kaydet() builds a second one from
    // the same parameters to read a prescription back without the first one's state.
    std::unique_ptr<TReceteService> servis(std::shared_ptr<TEczaneParametreleri> aParametreler) const
    {
        auto s = std::make_unique<TReceteService>();
        s->SetEczaneParametreleri(std::move(aParametreler));
        s->SetProgramParametreleri(std::make_shared<TProgramParametreleri>());
        return s;
    }
    TTevziAyarlari ayarlar(const QString &aAdres) const
    {
        TTevziAyarlari a;
        a.Adres = aAdres;
        a.OtomasyonSifresi = QStringLiteral("oto");
        a.Guvenilen = {TestCertificate::processWide().certificate};
        a.ZamanAsimiMs = 10000;
        return a;
    }
    // Builds a complete prescription that the save accepts; the tests then spoil one field at a
    // time. Saymanlik equals the office of the institution stored in initTestCase, which is how
    // the institution is found.
    TReceteDto recete(const QString &aIslemNo)
    {
        TReceteDto r;
        r.ReceteAktarimTipi = raktipSGK;
        r.IslemNo = aIslemNo;
        r.Saymanlik = QStringLiteral("SAYMK");
        r.TCKimlikNo = QStringLiteral("3%1").arg(++sira, 10, 10, QLatin1Char('0'));
        r.HastaAdi = QStringLiteral("MEDULA");
        r.HastaSoyadi = QStringLiteral("HASTA%1").arg(sira);
        r.DrAdi = QStringLiteral("AHMET");
        r.DrSoyadi = QStringLiteral("HEKİM");
        r.DrDiplomaNo = QStringLiteral("DIPMK");
        r.ReceteTarihi = QDateTime(QDate(2026, 4, 9), QTime(0, 0));
        r.IlacVerTar = QDateTime(QDate(2026, 4, 10), QTime(0, 0));
        // The three amounts return in kayitSonrasiBilgi(): 12.5 by itself, and 3 + 1.25 = 4.25 as
        // the second sum.
        r.EczOdenecekTutar = 12.5;
        r.IlacKatPayiToplam = 3;
        r.FiyatFarkiToplam = 1.25;
        TReceteIlacItemDto s;
        s.Barkod = barkod;
        s.Adi = QStringLiteral("KAYIT İLACI");
        s.Miktar = 2;
        s.KurumFiyat = 20;
        s.Periyot = QStringLiteral("Günde");
        r.IlacItems << s;
        // Packs of an earlier reading are never carried into the save.
        TReceteSeriNoItemDto seri;
        seri.Barkod = barkod;
        seri.SeriNo = QStringLiteral("ESKI");
        r.SeriItems << seri;
        return r;
    }
    // An https address of a port just freed: the connection is refused at once.
    static QString kapaliAdres()
    {
        // Listening without a port number lets the system pick a free one; its number is read
        // before close(), because a closed server no longer reports it.
        QTcpServer bos;
        if (!bos.listen(QHostAddress::LocalHost))
            return QStringLiteral("https://127.0.0.1:9%1").arg(kYol);
        const quint16 port = bos.serverPort();
        bos.close();
        return QStringLiteral("https://127.0.0.1:%1%2").arg(port).arg(kYol);
    }
    // Counts the logged requests for one operation and one prescription. The test does not clear
    // the log between rows, so the number in the body is what separates a row's requests from
    // earlier ones; it must not be part of another row's number.
    int istekSayisi(const QString &aIslem, const QString &aIslemNo) const
    {
        int n = 0;
        for (const auto &[yol, govde] : sunucu->server().requestLog())
            n += yol == kYol && govde.contains("<ns1:" + aIslem.toLatin1()) && govde.contains(aIslemNo.toLatin1()) ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        d.OpenShared();
        // The office SAYMK is what recete() carries. The "no institution" row replaces it with
        // another text and so finds no institution.
        auto k = std::make_unique<TKurum>(QStringLiteral("KMK"), QStringLiteral("SGK MEDULA"));
        k->SetSaymanlik(QStringLiteral("SAYMK"));
        d.manager->Save(std::move(k));
        // The barcode is read back from the stock row, so the prescriptions carry it exactly as it
        // was stored.
        barkod = d.Value(QStringLiteral("SELECT BARKOD_1 FROM STOK WHERE ID = $1"),
                         {d.Urun(QStringLiteral("8699180000990"), QStringLiteral("KAYIT İLACI"), d.grup)})
                     .toString();
        sunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
    }
    // Takes things down in reverse: the server thread first, then the connection, and the shared
    // database last, when nothing uses it any more.
    void cleanupTestCase()
    {
        sunucu.reset();
        d.Close();
        d.shared.Close();
    }

    void kaydet_data()
    {
        using S = TMedulaReceteKaydi::TTevziSecimi;
        QTest::addColumn<bool>("urunGrubu");   // the import check's default product group set
        QTest::addColumn<QString>("saymanlik"); // the institution's office; another finds none
        QTest::addColumn<QString>("kapsam");    // a coverage text no value matched
        QTest::addColumn<std::optional<S>>("secim");
        QTest::addColumn<QString>("adres");      // "kapali": an https port nobody listens on
        // The two answers are the texts put inside the return element of the deletion and the
        // Durum element of the upload.
        QTest::addColumn<QByteArray>("silCevap");
        QTest::addColumn<QByteArray>("ekleCevap");
        // expected
        QTest::addColumn<bool>("kaydedildi");
        // hata is compared exactly with the result's error, while mesajlar holds wildcard patterns
        // for the messages shown, written as title, bar, text. A row that expects none also fails
        // on an extra message.
        QTest::addColumn<QString>("hata");
        QTest::addColumn<QStringList>("mesajlar");
        QTest::addColumn<int>("silme");
        QTest::addColumn<int>("yukleme");
        // Checked twice for a saved prescription: on the returned result and on the record read
        // back from the database.
        QTest::addColumn<bool>("tevzide");
        QTest::addColumn<bool>("odaOnay");
        const QString say = QStringLiteral("SAYMK");
        const std::optional<S> yok;
        QTest::newRow("no distribution") << true << say << QString() << yok << QString() << QByteArray("OK") << QByteArray("OK")
                                         << true << QString() << QStringList() << 0 << 0 << false << false;
        // A choice is present here but its type is -1, unlike the row above, which has no choice
        // at all. Both save and send nothing.
        QTest::newRow("no type chosen") << true << say << QString() << std::optional<S>(S{-1, true, {}}) << QString()
                                        << QByteArray("OK") << QByteArray("OK") << true << QString() << QStringList() << 0 << 0
                                        << false << false;
        // The second member of the choice asks for the sheet. It comes back as odaOnay because the
        // upload went; the two refused rows below ask for it as well and get false.
        QTest::newRow("sent, sheet asked") << true << say << QString() << std::optional<S>(S{7, true, QStringLiteral("KOOP")})
                                           << QString() << QByteArray("OK") << QByteArray("OK") << true << QString() << QStringList()
                                           << 1 << 1 << true << true;
        // The answer begins with HATA, yet the upload still follows: a prescription the service
        // does not have needs no deletion.
        QTest::newRow("never sent before") << true << say << QString() << std::optional<S>(S{7, false, {}}) << QString()
                                           << QByteArray("HATA: Recete mevcut degil") << QByteArray("OK") << true << QString()
                                           << QStringList() << 1 << 1 << true << false;
        // Any other refusal stops the chain between the two calls: one deletion, no upload and no
        // message. The prescription itself stays saved.
        QTest::newRow("deletion refused") << true << say << QString() << std::optional<S>(S{7, true, {}}) << QString()
                                          << QByteArray("Yetkisiz islem") << QByteArray("OK") << true << QString() << QStringList()
                                          << 1 << 0 << false << false;
        QTest::newRow("upload refused") << true << say << QString() << std::optional<S>(S{7, true, {}}) << QString()
                                        << QByteArray("OK") << QByteArray("Limit doldu") << true << QString()
                                        << QStringList{QStringLiteral("SGK|Limit doldu")} << 1 << 1 << false << false;
        // The pattern leaves the text after the title open, since the wording of a connection
        // error is not the service's own.
        QTest::newRow("service unreachable") << true << say << QString() << std::optional<S>(S{7, true, {}})
                                             << QStringLiteral("kapali") << QByteArray("OK") << QByteArray("OK") << true << QString()
                                             << QStringList{QStringLiteral("SGK|*")} << 0 << 0 << false << false;
        // In this row and the next the reason comes back in Hata and no message is shown. The
        // import check's refusal works the other way round: Hata stays empty and the reason is a
        // message.
        QTest::newRow("no institution") << true << QStringLiteral("BAŞKA") << QString() << std::optional<S>(S{7, true, {}})
                                        << QString() << QByteArray("OK") << QByteArray("OK") << false
                                        << QStringLiteral("Reçetenin kurumu bulunamadı: Eczane Tanımlarında SGK kurumunu seçiniz.")
                                        << QStringList() << 0 << 0 << false << false;
        QTest::newRow("coverage not known") << true << say << QStringLiteral("Yeni Bir Kapsam") << std::optional<S>(S{7, true, {}})
                                            << QString() << QByteArray("OK") << QByteArray("OK") << false
                                            << QStringLiteral("Reçetenin kapsamı tanınmadı: \"Yeni Bir Kapsam\". Reçete kaydedilmedi.")
                                            << QStringList() << 0 << 0 << false << false;
        QTest::newRow("import check refuses") << false << say << QString() << std::optional<S>(S{7, true, {}}) << QString()
                                              << QByteArray("OK") << QByteArray("OK") << false << QString()
                                              << QStringList{QStringLiteral("Uyarı|*Aktarımda Varsayılan Ürün Grubu*")} << 0 << 0
                                              << false << false;
    }
    void kaydet()
    {
        QFETCH(bool, urunGrubu);
        QFETCH(QString, saymanlik);
        QFETCH(QString, kapsam);
        QFETCH(std::optional<TMedulaReceteKaydi::TTevziSecimi>, secim);
        QFETCH(QString, adres);
        QFETCH(QByteArray, silCevap);
        QFETCH(QByteArray, ekleCevap);
        QFETCH(bool, kaydedildi);
        QFETCH(QString, hata);
        QFETCH(QStringList, mesajlar);
        QFETCH(int, silme);
        QFETCH(int, yukleme);
        QFETCH(bool, tevzide);
        QFETCH(bool, odaOnay);

        // Both answers are set anew for every row, because the one server lives through the whole
        // class and would otherwise still give the previous row's answers.
        sunucu->server().setSoapAnswer(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteSil"),
                                       xml("ReceteSil", "<return>" + silCevap + "</return>"));
        sunucu->server().setSoapAnswer(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteEkle"),
                                       xml("ReceteEkle", "<Durum>" + ekleCevap + "</Durum>"));
        const QString url = adres == QLatin1String("kapali") ? kapaliAdres() : sunucu->server().url(kYol);
        // The row's name becomes its prescription number: "sent, sheet asked" gives
        // MKSENTSHEETASKED. Spaces and commas go, and the length is held to 20, so a new row's
        // name must stay distinct within its first 18 remaining letters.
        const QString no = QStringLiteral("MK%1").arg(QTest::currentDataTag()).remove(u' ').remove(u',').left(20).toUpper();
        TReceteDto dto = recete(no);
        dto.Saymanlik = saymanlik;
        // An empty column leaves the coverage text at the value recete() gave it.
        if (!kapsam.isEmpty())
            dto.KapsamIzah = kapsam;

        // Declared ahead of the save so that the messages it raises land in the Record read below.
        TRecordedInteraction etkilesim;
        const std::shared_ptr<TEczaneParametreleri> p = parametreler(urunGrubu);
        auto s = servis(p);
        TMedulaReceteKaydi kayit(*s);
        kayit.TevziAyarlari = ayarlar(url);
        const TMedulaReceteKaydi::TSonuc sonuc = kayit.Kaydet(dto, {}, secim);

        QCOMPARE(sonuc.Recete != nullptr, kaydedildi);
        QCOMPARE(sonuc.Hata, hata);
        // recete() put one old pack in the list; Kaydet empties it in the caller's own object, in
        // the refused rows too.
        QVERIFY(dto.SeriItems.isEmpty());
        const QStringList gelen = etkilesim.Record->Texts(QStringLiteral("message"));
        // Compared before the loop, which indexes gelen by the expected count; a mismatch leaves
        // the test here instead of reading past the end.
        QCOMPARE(gelen.size(), mesajlar.size());
        for (int i = 0; i < mesajlar.size(); ++i)
            QVERIFY2(QRegularExpression(QRegularExpression::wildcardToRegularExpression(
                                            mesajlar[i], QRegularExpression::UnanchoredWildcardConversion))
                         .match(gelen[i])
                         .hasMatch(),
                     qPrintable(gelen[i]));
        // Counted in the table itself, so a refused save that left a row behind would be seen even
        // though it returned no prescription.
        QCOMPARE(d.Value(QStringLiteral("SELECT count(*) FROM RECETE WHERE ISLEM_NO = $1"), {no}).toInt(), kaydedildi ? 1 : 0);
        QCOMPARE(istekSayisi(QStringLiteral("ReceteSil"), no), silme);
        QCOMPARE(istekSayisi(QStringLiteral("ReceteEkle"), no), yukleme);
        QCOMPARE(sonuc.TevziyeGitti, tevzide);
        QCOMPARE(sonuc.OdaOnayDokumu, odaOnay);
        // A refused save has no prescription whose id could be loaded below.
        if (!kaydedildi)
            return;
        // As stored, read back on a fresh service.
        auto okur = servis(p);
        okur->Load(sonuc.Recete->Id());
        QCOMPARE(okur->Entity()->TevziyeAktarildi(), tevzide);
        // The choice is read only where the row expects a distribution, and these rows all carry
        // one; in the "no distribution" row the optional is empty.
        if (tevzide)
            QCOMPARE(okur->Entity()->TevziTip(), secim->TipID);
        // Holds for the refused upload as well. The deletion goes out first, so the last logged
        // request is the upload.
        if (yukleme > 0) {
            // The upload carries the pharmacy's own credentials and the chosen type.
            const QByteArray istek = sunucu->server().requestLog().last().second;
            QVERIFY(istek.contains("<sgk xsi:type=\"xsd:string\">1234567</sgk>"));
            QVERIFY(istek.contains("<sifre xsi:type=\"xsd:string\">tevzi-sifre</sifre>"));
            QVERIFY(istek.contains("<rtip xsi:type=\"xsd:int\">7</rtip>"));
        }
    }

    // The distribution rule applies only with the parameter.
    void tevziyeGider()
    {
        TReceteDto r = recete(QStringLiteral("MKKURAL"));
        // The ordered-distribution flag makes the prescription itself qualify, so the answers
        // below change through the parameters alone.
        r.SiraliDagitim = true;
        const std::shared_ptr<TEczaneParametreleri> p = parametreler(true);
        QVERIFY(TMedulaReceteKaydi::TevziyeGider(r, p.get()));
        p->TevziGetir = false;
        QVERIFY(!TMedulaReceteKaydi::TevziyeGider(r, p.get()));
        // Missing parameters are allowed and count as the setting being off.
        QVERIFY(!TMedulaReceteKaydi::TevziyeGider(r, nullptr));
    }

    // A deletion from the distribution sends the number and shows nothing, even when the service is down.
    void tevzidenSil()
    {
        // A refusal other than the "not there" text, so the silence checked at the end covers a
        // refused deletion and not just a successful one.
        sunucu->server().setSoapAnswer(kYol, QStringLiteral("tvzOto:TvzOtomasyon#ReceteSil"),
                                       xml("ReceteSil", "<return>Yetkisiz islem</return>"));
        TRecordedInteraction etkilesim;
        auto s = servis(parametreler(true));
        TMedulaReceteKaydi kayit(*s);
        kayit.TevziAyarlari = ayarlar(sunucu->server().url(kYol));
        kayit.TevzidenSil(QStringLiteral("MKSIL1"));
        QCOMPARE(istekSayisi(QStringLiteral("ReceteSil"), QStringLiteral("MKSIL1")), 1);
        // The settings are replaced on the same object between the calls, so the second deletion
        // meets a closed port; it has to return without a message too.
        kayit.TevziAyarlari = ayarlar(kapaliAdres());
        kayit.TevzidenSil(QStringLiteral("MKSIL2"));
        QVERIFY(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty());
    }

    // The texts after a save: the number in the second box, the patient and the two amounts in the notification.
    void kayitSonrasiBilgi()
    {
        auto s = servis(parametreler(true));
        TMedulaReceteKaydi kayit(*s);
        TReceteDto dto = recete(QStringLiteral("MKBILGI"));
        // No distribution choice is given, so this save works without any service settings.
        const TMedulaReceteKaydi::TSonuc sonuc = kayit.Kaydet(dto, {}, std::nullopt);
        QVERIFY(sonuc.Recete);
        const TMedulaReceteKaydi::TKayitBilgisi b = kayit.KayitSonrasiBilgi(*sonuc.Recete);
        QCOMPARE(b.Bilgi2, QStringList{QStringLiteral(" MKBILGI nolu Reçete Kaydedildi.")});
        QCOMPARE(b.Bilgi1, QStringList());
        // value() gives an empty text for a missing entry, so a short list fails the comparison
        // instead of ending the program.
        QCOMPARE(b.Bildirim.value(0), sonuc.Recete->Hasta()->AdiSoyadi());
        QVERIFY(b.Bildirim.value(0).contains(dto.HastaSoyadi));
        QCOMPARE(b.Bildirim.value(1), QStringLiteral("Tahsil E.Tutar:") + Tools::TutarMetni(12.5));
        QCOMPARE(b.Bildirim.value(2), QStringLiteral("Fiş E.Tutar:") + Tools::TutarMetni(4.25));
        QCOMPARE(b.Bildirim.size(), 3);
    }
};

// Runs on a core application without a GUI, which is enough because the messages are recorded and
// not shown.
QTEST_GUILESS_MAIN(TestMedulaReceteKaydi)
#include "tst_medularecetekaydi.moc"
