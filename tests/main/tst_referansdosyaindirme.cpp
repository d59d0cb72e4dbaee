// The downloads after login against a local file server on 127.0.0.1: the
// price-list chain stops at the first answer that is not a whole, matching
// file and resumes there; the reference lists are fetched only when their
// digest changed and applied in one transaction; the address list is taken
// only when every address is an https one; today's EK-2D file.

#include "tests/stock/StockFixture.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsExchangeRates.h"
#include "data/ParametreService.h"
#include "main/ReferansDosyaIndirme.h"
#include "stock/FiyatDosyasi.h"
#include "stock/FiyatSunucusu.h"
#include "stock/IegmGuncellemeService.h"
#include "stock/StokService.h"
#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"

#include <QTemporaryDir>

using namespace stockfx;
using kalmora::test::CannedServer;

namespace {

// Only a heading and a version line. The version matters for the full list: when tumu.fiy carries
// 300, the chain goes on with 301.
QByteArray fiyatListesi(int versiyon)
{
    return "FIYAT LISTESI\r\nVERSİYON : " + QByteArray::number(versiyon) + "\r\n";
}

// The name is appended without a separator, so a subfolder is part of it, as in "yenioto/179.fiy".
// The file and its digest share that name under two different prefixes.
QString dosyaYolu(const QString &ad) { return Tools::GetFLWebFiyat() + ad; }
QString ozetYolu(const QString &ad) { return Tools::FLWebFiyatMd5() + ad; }

// A file with its published digest.
void yayinla(CannedServer &srv, const QString &ad, const QByteArray &icerik)
{
    // A length of -1 goes with answers that arrive whole; a test that wants a broken transfer
    // gives a length larger than the body instead.
    srv.setAnswer(dosyaYolu(ad), {200, icerik, -1});
    // The digest is published with a line end here, while referenceLists also publishes one
    // without it. Both forms have to be accepted as matching.
    srv.setAnswer(ozetYolu(ad), {200, TFiyatSunucusu::Md5Of(icerik).toLatin1() + "\n", -1});
}

// The numbers of the price lists asked for, in order.
QList<int> istenenSurumler(const CannedServer &srv)
{
    QList<int> surumler;
    // Digest requests use the other prefix and so are not counted. A version that shows up twice
    // in the result was really fetched twice.
    const QString onek = dosyaYolu(QStringLiteral("yenioto/"));
    for (const QString &p : srv.requestPaths())
        if (p.startsWith(onek) && p.endsWith(QLatin1String(".fiy"))) {
            // For ".../yenioto/181.fiy" the rest is "181.fiy", and dropping four characters leaves
            // "181". The full list leaves "tumu", which is no number; without the flag it would be
            // counted as version 0.
            bool sayi = false;
            const int n = p.mid(onek.size()).chopped(4).toInt(&sayi);
            if (sayi)
                surumler << n;
        }
    return surumler;
}

QStringList adresListesi()
{
    // A well-formed list has 42 lines, 0 to 41: the heading at 0, then addresses. Each address
    // ends in its own line number, so a value stored from the wrong line is noticed.
    QStringList satirlar{QStringLiteral("ADRES GUNCELLE")};
    for (int i = 1; i < 42; ++i)
        satirlar << QStringLiteral("https://its.example.com/servis/%1").arg(i);
    for (int i : {10, 11, 12, 13, 17, 18, 19})
        satirlar[i] = QStringLiteral("hesap%1").arg(i);
    return satirlar;
}

} // namespace

// One database and one connection serve all test functions, so rows written by one are still there
// for the next. Each test therefore begins with temizle() and sets the versions or parameters it
// relies on. The products use different barcodes, so the list tests do not touch each other's.
class TestReferansDosyaIndirme : public QObject {
    Q_OBJECT
    fixture::SharedDatabase shared;
    StockDb d;
    QTemporaryDir klasor;

    // Clears the download folder and the stored resume point, so that a chain that broke off in
    // one data row does not decide where the next one starts. The price version is not reset here;
    // the chain tests set it themselves.
    void temizle()
    {
        QDir(klasor.path()).removeRecursively();
        // removeRecursively() deletes the folder itself as well, so it has to be created again
        // before anything is downloaded into it.
        QDir().mkpath(klasor.path());
        d.Exec(QStringLiteral("DELETE FROM PARAMETRE WHERE PARAMETRE_ID = 'FiyatGuncellemeDevamNoktasi'"));
    }
    int fiyatVersiyon() { return TIegmGuncellemeService(*d.connection, klasor.path(), klasor.path()).FiyatVersiyon(); }
    void setFiyatVersiyon(int v)
    {
        kalmora::orm::ObjectManager m(*d.connection);
        TProgramParametreleriService s(m);
        auto p = s.LoadParametre();
        p->FiyatVersiyon = v;
        s.SaveParametre(*p);
    }
    // The caller owns the returned object, which outlives the ObjectManager used to load it. The
    // tests only read plain fields from it.
    std::unique_ptr<TEczaneParametreleri> eczaneParametreleri()
    {
        kalmora::orm::ObjectManager m(*d.connection);
        return TEczaneParametreleriService(m).LoadParametre();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The shared database has to be open first, because the connection is made with its name.
        // cleanupTestCase() goes the other way round and closes the connection before the
        // database.
        shared.Open();
        d.OpenOn(kalmora::test::connect(shared.name, QStringLiteral("indirme")));
        QVERIFY(klasor.isValid());
    }
    void cleanupTestCase()
    {
        d.Close();
        shared.Close();
    }

    // From version 178 the chain asks for 179, 180 and 181 in order; 181
    // failing stops it there, 179 and 180 are applied, and the next chain
    // starts at 181.
    void priceChainStopsAndResumes_data()
    {
        QTest::addColumn<int>("durum");
        QTest::addColumn<QByteArray>("govde");
        QTest::addColumn<int>("uzunluk"); // announced; more than the body breaks off
        QTest::addColumn<QByteArray>("ozet");
        const QByteArray f181 = fiyatListesi(181);
        const QByteArray dogruOzet = TFiyatSunucusu::Md5Of(f181).toLatin1();
        QTest::newRow("500") << 500 << QByteArray("<html>hata</html>") << -1 << dogruOzet;
        // Thirty-two characters have the length of an MD5 digest in hex, so this row fails on the
        // comparison and not on the form of the digest.
        QTest::newRow("digest mismatch") << 200 << f181 << -1 << QByteArray(32, 'A');
        // Ten bytes arrive while the full size is announced, and the digest is that of the whole
        // file.
        QTest::newRow("truncated") << 200 << f181.left(10) << int(f181.size()) << dogruOzet;
        // The list itself is whole here. An answer that is not a digest must still stop the chain,
        // since the file cannot be checked against it.
        QTest::newRow("no digest") << 200 << f181 << -1 << QByteArray("<BR />");
    }
    void priceChainStopsAndResumes()
    {
        QFETCH(int, durum);
        QFETCH(QByteArray, govde);
        QFETCH(int, uzunluk);
        QFETCH(QByteArray, ozet);
        temizle();
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        yayinla(srv, QStringLiteral("yenioto/179.fiy"), fiyatListesi(179));
        yayinla(srv, QStringLiteral("yenioto/180.fiy"), fiyatListesi(180));
        // 182 is available although 181 fails. A chain that skipped the gap would ask for it, and
        // the list of requested versions would show that.
        yayinla(srv, QStringLiteral("yenioto/182.fiy"), fiyatListesi(182));
        srv.setAnswer(dosyaYolu(QStringLiteral("yenioto/181.fiy")), {durum, govde, uzunluk});
        srv.setAnswer(ozetYolu(QStringLiteral("yenioto/181.fiy")), {200, ozet, -1});
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 1, 5000);
        setFiyatVersiyon(178);

        TReferansDosyaIndirme indirme(*d.connection, sunucu, klasor.path());
        QList<std::pair<int, int>> uygulanan;
        // The callback takes the place of the chain's own import. It notes the range it was given
        // and then runs the real import from the download folder, which is what moves the stored
        // version on.
        const auto uygula = [&](int bas, int bit) {
            uygulanan << std::pair{bas, bit};
            TIegmGuncellemeService(*d.connection, indirme.FiyatKlasoru(), klasor.path()).IceAktar(bas, bit);
        };
        const auto z = indirme.FiyatZinciri(false, uygula);
        // 181 appears once: a failed file is not asked for again within the same chain.
        QCOMPARE(istenenSurumler(srv), QList<int>({179, 180, 181}));
        // An error and applied files go together here: Hata tells why the chain stopped, while
        // Uygulandi and SonVersiyon describe what came before that.
        QVERIFY(!z.Hata.isEmpty());
        QCOMPARE(z.SonVersiyon, 180);
        QVERIFY(z.Uygulandi);
        // Both files are applied in a single call. The lower bound is the version already held,
        // not the first new file: 178 to 180 means files 179 and 180.
        QCOMPARE(uygulanan, (QList<std::pair<int, int>>{{178, 180}}));
        QCOMPARE(fiyatVersiyon(), 180);
        QVERIFY(!QFile::exists(QDir(indirme.FiyatKlasoru()).filePath(QStringLiteral("181.fiy"))));

        // Next time 181 is whole: the chain starts there and runs to the end.
        yayinla(srv, QStringLiteral("yenioto/181.fiy"), fiyatListesi(181));
        // The server keeps the requests of the first chain too, so the second one is judged only
        // by what comes after this count.
        const int once = istenenSurumler(srv).size();
        const auto z2 = indirme.FiyatZinciri(false, uygula);
        // 183 is not published, and a missing next file is the normal end of the chain: it is
        // asked for, but leaves no error, and 182 stays the last version.
        QCOMPARE(istenenSurumler(srv).mid(once), QList<int>({181, 182, 183}));
        QVERIFY(z2.Hata.isEmpty());
        QCOMPARE(uygulanan.last(), std::pair(180, 182));
        QCOMPARE(fiyatVersiyon(), 182);
    }

    // Nothing newer on the server: nothing is applied. With no version yet
    // (or on request) the full list comes first and the numbered files go
    // on after the version it carries.
    void priceChainStart()
    {
        temizle();
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 1, 5000);
        // Version 0 stands for no price list yet, which makes the chain begin with the full list.
        setFiyatVersiyon(0);
        TReferansDosyaIndirme indirme(*d.connection, sunucu, klasor.path());
        int uygulama = 0;
        const auto uygula = [&](int, int) { ++uygulama; };
        auto z = indirme.FiyatZinciri(false, uygula);
        QVERIFY(!z.Uygulandi);
        QCOMPARE(uygulama, 0);
        // The comparison covers all requests: when the full list is missing, neither its digest
        // nor any numbered file is asked for.
        QCOMPARE(srv.requestPaths(), QStringList({dosyaYolu(QStringLiteral("yenioto/tumu.fiy"))}));

        yayinla(srv, QStringLiteral("yenioto/tumu.fiy"), fiyatListesi(300));
        yayinla(srv, QStringLiteral("yenioto/301.fiy"), fiyatListesi(301));
        // Without a callback the chain imports the files itself, as the stored version shows. The
        // full list carries 300, so 301 follows, and the missing 302 ends the chain.
        z = indirme.FiyatZinciri(false);
        QVERIFY(z.Uygulandi);
        QCOMPARE(z.SonVersiyon, 301);
        QCOMPARE(fiyatVersiyon(), 301);
        QCOMPARE(istenenSurumler(srv), QList<int>({301, 302}));

        // Starts at -1 so that the 0 expected below can only come from the callback.
        int bas = -1;
        // The flag asks for the full list although version 301 is stored; the range then starts at
        // 0 and not at 301.
        z = indirme.FiyatZinciri(true, [&](int b, int) { bas = b; });
        QVERIFY(z.Uygulandi);
        QCOMPARE(bas, 0);
        // One request for each of the three chains: the missing list, the first load and the one
        // on request.
        QCOMPARE(srv.requestCount(dosyaYolu(QStringLiteral("yenioto/tumu.fiy"))), 3);
    }

    // A list is fetched only when the server's digest differs from the one
    // applied last; a list that does not come whole changes nothing, above
    // all it does not strip the warnings it would replace.
    void referenceLists()
    {
        temizle();
        const int grup = d.Grup(QStringLiteral("İNDİRME GRUBU"));
        // Starts with a rate of 18 so that the 20 in the list makes a visible difference. Its
        // barcode is in both lists.
        const int a = d.Urun(QStringLiteral("8680000000091"), QStringLiteral("İNDİRME A"), grup, {{"KDV_ORANI", 18}});
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 1, 5000);
        TReferansDosyaIndirme indirme(*d.connection, sunucu, klasor.path());
        const QString renkliAd = QStringLiteral("renklireceteliste.txt");
        const QString kdvAd = QStringLiteral("stokkdvliste.txt");
        yayinla(srv, renkliAd, "[BARKOD][UYARI_TIPI]\r\n[8680000000091][2]\r\n");
        yayinla(srv, kdvAd, "[BARKOD][KDV_ORANI]\r\n[8680000000091][20]\r\n");
        const auto uyari = [&] {
            return d.Value(QStringLiteral("SELECT RRECETE_UYARI_TIP FROM STOK WHERE ID = ?"), {a}).toInt();
        };
        const auto kdv = [&] { return d.Value(QStringLiteral("SELECT KDV_ORANI FROM STOK WHERE ID = ?"), {a}).toDouble(); };

        QVERIFY(indirme.RenkliReceteListesi().Uygulandi);
        QVERIFY(indirme.StokKdvListesi().Uygulandi);
        QCOMPARE(uyari(), 2);
        QCOMPARE(kdv(), 20.0);

        // Same digest: only the digest is asked.
        d.Exec(QStringLiteral("UPDATE STOK SET KDV_ORANI = 18 WHERE ID = ?"), {a});
        const int listeIstegi = srv.requestCount(dosyaYolu(kdvAd));
        const auto ayni = indirme.StokKdvListesi();
        QVERIFY(!ayni.Uygulandi);
        QVERIFY(ayni.Hata.isEmpty());
        QCOMPARE(srv.requestCount(dosyaYolu(kdvAd)), listeIstegi);
        QCOMPARE(kdv(), 18.0);
        // After new price lists both are applied again.
        indirme.ListeleriYenile();
        QVERIFY(indirme.StokKdvListesi().Uygulandi);
        QCOMPARE(kdv(), 20.0);

        // A new list that breaks off: the old warnings stay, and it is tried again next time.
        const QByteArray yeni = "[BARKOD][UYARI_TIPI]\r\n[8680000000091][3]\r\n[8680000000092][1]\r\n";
        // The heading with its line end takes 22 bytes, so 25 bytes break off three characters
        // into the first row. A loader that cleared the old warnings before checking the file
        // would lose them here.
        srv.setAnswer(dosyaYolu(renkliAd), {200, yeni.left(25), yeni.size()});
        // The digest is that of the whole new list. It differs from the applied one, so the list
        // is fetched, and the shortened body cannot match it.
        srv.setAnswer(ozetYolu(renkliAd), {200, TFiyatSunucusu::Md5Of(yeni).toLatin1(), -1});
        const auto kesik = indirme.RenkliReceteListesi();
        QVERIFY(!kesik.Uygulandi);
        QVERIFY(!kesik.Hata.isEmpty());
        QCOMPARE(uyari(), 2);
        QCOMPARE(d.Value(QStringLiteral("SELECT RENKLI_RECETE_GIRIS_UYARISI FROM STOK WHERE ID = ?"), {a}).toString(),
                 QStringLiteral("T"));
        // The digest stays as it was. The list is applied now only because the failed attempt did
        // not record that digest as done.
        srv.setAnswer(dosyaYolu(renkliAd), {200, yeni, -1});
        QVERIFY(indirme.RenkliReceteListesi().Uygulandi);
        QCOMPARE(uyari(), 3);
    }

    // The active-substance list: products found by barcode get their
    // substances and SGK code; a stopped loading leaves nothing and comes
    // again next time.
    void activeSubstances()
    {
        temizle();
        const int a = d.Urun(QStringLiteral("8680000000093"), QStringLiteral("ETKEN A"), d.Grup(QStringLiteral("ETKEN GRUBU")));
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 1, 5000);
        TReferansDosyaIndirme indirme(*d.connection, sunucu, klasor.path());
        // The first row belongs to the product created above, with two substances joined by a plus
        // sign; the second has a barcode this test creates no product for; the third has no
        // columns.
        yayinla(srv, QStringLiteral("etkenmadde.txt"),
                "BARKOD | ATC KODU | ETKIN MADDE | SGK ESDEGER KODU\r\n"
                "8680000000093 | N02BE01 | PARASETAMOL + KAFEIN | E123A\r\n"
                "8680000000099 | N02BE01 | YOK\r\n"
                "eksik satır\r\n");
        // Loads the product through a new ObjectManager on each call, so the result is what the
        // database holds. KAFEIN is the second substance of the row and is found only if the text
        // was split at the plus sign.
        const auto durum = [&] {
            kalmora::orm::ObjectManager m(*d.connection);
            TStokService s(m);
            TStok *stok = s.GetById(a);
            return QStringList{stok->SgkKodu(), s.GetStokEtkenByAciklama(stok, QStringLiteral("KAFEIN")) ? "KAFEIN" : ""};
        };

        // Only a verified list is kept for the service menu's load.
        const QString kopya = QDir(indirme.IndirmeKlasoru()).filePath(QStringLiteral("etkenmadde.txt"));
        QFile::remove(kopya);
        srv.setAnswer(ozetYolu(QStringLiteral("etkenmadde.txt")), {200, QByteArray(32, 'A') + "\n", -1});
        QVERIFY(!indirme.EtkenMaddeListesi().Uygulandi);
        QVERIFY(!QFile::exists(kopya));
        // With no kept copy the load by hand throws; it does not quietly load nothing.
        QVERIFY_THROWS_EXCEPTION(Exception, indirme.EtkenMaddeDosyasiniYukle());
        yayinla(srv, QStringLiteral("etkenmadde.txt"),
                "BARKOD | ATC KODU | ETKIN MADDE | SGK ESDEGER KODU\r\n"
                "8680000000093 | N02BE01 | PARASETAMOL + KAFEIN | E123A\r\n"
                "8680000000099 | N02BE01 | YOK\r\n"
                "eksik satır\r\n");

        // The callback stops the loading by returning false once its second argument reaches 2.
        // The product must then have neither code nor substance, so nothing of a partial load may
        // remain.
        const auto durdurulan = indirme.EtkenMaddeListesi([](int, int konum) { return konum < 2; });
        QVERIFY(!durdurulan.Uygulandi);
        QVERIFY(!durdurulan.Hata.isEmpty());
        QCOMPARE(durum(), QStringList({QString(), QString()}));

        // Nothing changed on the server since the stopped attempt, so this load also shows that
        // stopping did not mark the digest as applied.
        const auto l = indirme.EtkenMaddeListesi();
        QVERIFY2(l.Uygulandi, qPrintable(l.Hata));
        // One of the three rows is reported as unreadable, and the load still counts as applied: a
        // bad row does not hold back the good ones.
        QCOMPARE(l.Okunamayan.size(), 1);
        QCOMPARE(durum(), QStringList({QStringLiteral("E123A"), QStringLiteral("KAFEIN")}));
        QVERIFY(!indirme.EtkenMaddeListesi().Uygulandi); // unchanged on the server

        // The kept copy loads again by hand.
        QVERIFY(QFile::exists(kopya));
        {
            // Only the SGK code is cleared, so E123A coming back is the proof that the copy was
            // loaded; KAFEIN is still there from the load before.
            kalmora::orm::ObjectManager m(*d.connection);
            TStokService s(m);
            TStok *stok = s.GetById(a);
            stok->SetSgkKodu(QString());
            s.Save(stok);
        }
        QCOMPARE(indirme.EtkenMaddeDosyasiniYukle().size(), 1);
        QCOMPARE(durum(), QStringList({QStringLiteral("E123A"), QStringLiteral("KAFEIN")}));
    }

    // The address list is taken whole or not at all.
    void addressList_data()
    {
        // The line to replace, counted from 0 at the heading; -1 leaves the list as it is. With
        // the value "<kes>" the list is cut at that line instead.
        QTest::addColumn<int>("satir");
        QTest::addColumn<QString>("deger");
        QTest::addColumn<bool>("kabul");
        QTest::newRow("well-formed") << -1 << QString() << true;
        QTest::newRow("account lines are not addresses") << 12 << QStringLiteral("şifre 1") << true;
        QTest::newRow("plain http") << 1 << QStringLiteral("http://its.example.com/a") << false;
        QTest::newRow("no scheme") << 4 << QStringLiteral("its.example.com/a") << false;
        QTest::newRow("other scheme") << 22 << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("user part") << 41 << QStringLiteral("https://u:p@its.example.com/") << false;
        QTest::newRow("space inside") << 2 << QStringLiteral("https://its.example.com/a b") << false;
        QTest::newRow("empty address") << 30 << QString() << false;
        QTest::newRow("no host") << 40 << QStringLiteral("https:///yol") << false;
        QTest::newRow("wrong header") << 0 << QStringLiteral("<html>") << false;
        QTest::newRow("short") << 41 << QStringLiteral("<kes>") << false;
    }
    void addressList()
    {
        QFETCH(int, satir);
        QFETCH(QString, deger);
        QFETCH(bool, kabul);
        temizle();
        {
            kalmora::orm::ObjectManager m(*d.connection);
            TEczaneParametreleriService s(m);
            auto p = s.LoadParametre();
            // Old values that differ from those in the list, so that a refused list can be seen to
            // have left them alone.
            p->Dogrulama = QStringLiteral("https://eski.example.com/dogrulama");
            p->BaseUrl = QStringLiteral("https://eski.example.com/uts");
            s.SaveParametre(*p);
        }
        QStringList satirlar = adresListesi();
        // Has to be tested first: the cut row also has a line number of 0 or more, and the marker
        // would otherwise be written into the list as an address.
        if (deger == QLatin1String("<kes>"))
            satirlar = satirlar.mid(0, satir);
        else if (satir >= 0)
            satirlar[satir] = deger;
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        // No digest is published for this list, and it is accepted without one; its own content
        // decides.
        srv.setAnswer(dosyaYolu(QStringLiteral("nws.txt")), {200, satirlar.join(QStringLiteral("\r\n")).toUtf8(), -1});
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 1, 5000);
        QString hata;
        QCOMPARE(TReferansDosyaIndirme(*d.connection, sunucu, klasor.path()).AdresListesi(&hata), kabul);
        QCOMPARE(hata.isEmpty(), kabul);
        const auto p = eczaneParametreleri();
        QCOMPARE(p->Dogrulama, kabul ? satirlar[1] : QStringLiteral("https://eski.example.com/dogrulama"));
        QCOMPARE(p->BaseUrl, kabul ? satirlar[22] : QStringLiteral("https://eski.example.com/uts"));
        if (kabul)
            QCOMPARE(p->EOSUser, satirlar[12]);
    }

    // Today's EK-2D file: fetched once, an error page or a broken answer not kept.
    void ek2d()
    {
        temizle();
        kalmora::test::ServerThread thread;
        CannedServer &srv = thread.server();
        const TFiyatSunucusu sunucu(QUrl(srv.url(QString())), 1, 5000);
        // A fixed day is passed in, so the name does not depend on the clock: 7 March 2026 gives
        // 07032026, day and month with two digits each.
        const QDate bugun(2026, 3, 7);
        TReferansDosyaIndirme indirme(*d.connection, sunucu, klasor.path(), bugun);
        const QString ad = QStringLiteral("07032026EK-2D.prn");
        const QByteArray icerik = "8680000000091 12,50 10\r\n";

        QCOMPARE(indirme.Ek2dIndir(), QString()); // not there yet (404)
        // The status is 200, so only the content tells that this is an error page. Unlike a real
        // 404, which gives an empty path, it throws.
        srv.setAnswer(dosyaYolu(ad), {200, "<h1>404 Not Found</h1>", -1});
        QVERIFY_THROWS_EXCEPTION(Exception, indirme.Ek2dIndir());
        srv.setAnswer(dosyaYolu(ad), {200, icerik.left(5), icerik.size()});
        QVERIFY_THROWS_EXCEPTION(Exception, indirme.Ek2dIndir());
        QVERIFY(!QFile::exists(QDir(indirme.GelFiyatKlasoru()).filePath(ad)));

        srv.setAnswer(dosyaYolu(ad), {200, icerik, -1});
        const QString yol = indirme.Ek2dIndir();
        QCOMPARE(yol, QDir(indirme.GelFiyatKlasoru()).filePath(ad));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), icerik);
        const int istek = srv.requestCount(dosyaYolu(ad));
        // An empty path also means that the file is already in the folder. The request count stays
        // the same, so the server is not even asked.
        QCOMPARE(indirme.Ek2dIndir(), QString());
        QCOMPARE(srv.requestCount(dosyaYolu(ad)), istek);
    }
};

// The tests need an event loop but no windows, so they run without a GUI application. The moc file
// is included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestReferansDosyaIndirme)
#include "tst_referansdosyaindirme.moc"
