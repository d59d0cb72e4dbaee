// The missing-prescription transfer and the stock-operations client, next
// to their goals. Printed, never asserted; median of the runs (7 unless
// --runs n) and the slowest beside it.
//
// - one list page of 20 rows: the snapshot's JSON read, the rules, the 20
//   numbers looked up in one query on a real database (goal < 100 ms);
// - 150 such pages one after another (goal < 30 s);
// - the stock-operations answer of 300 prescriptions and 1,500 codes from a
//   stand-in on 127.0.0.1 answering at once, read into serial records
//   (goal < 500 ms);
// - a month's distribution lists (500 prescriptions, unsent and sent) read
//   for the distribution list (goal < 300 ms).

#include "tests/data/KullaniciTestFixture.h"
#include "tests/harness/CannedServer.h"

#include "sgk/EczaneStokIslemleriDownloader.h"
#include "sgk/EksikReceteAktarimi.h"
#include "sgk/SayfaGoruntusu.h"
#include "prescription/ReceteService.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

using namespace kalmora::test;

namespace {

// Measures four separate jobs one after another, on generated input that is ready before each
// clock starts. One database serves the page look-ups and the distribution lists, and its rows are
// numbered so that the expected counts can be worked out by hand. The stock answer comes from a
// canned server instead. Each job compares its result with those counts; a difference is printed
// but neither stops the run nor changes the return value. The generators and the inserted rows
// depend on each other, so the counts have to follow any change to either.
void yaz(const char *aAd, std::vector<double> aSureler, const char *aHedef)
{
    std::sort(aSureler.begin(), aSureler.end());
    std::printf("%-58s median %9.2f ms   slowest %9.2f ms   goal %s\n", aAd, aSureler[aSureler.size() / 2],
                aSureler.back(), aHedef);
}

// One element of the snapshot; x and h get the same text.
QJsonObject oge(const QString &aTag, const QString &aId, const QString &aMetin)
{
    return QJsonObject{{QStringLiteral("t"), aTag}, {QStringLiteral("i"), aId}, {QStringLiteral("x"), aMetin},
                       {QStringLiteral("h"), aMetin}};
}

// A list page as the snapshot script answers it: its 20 rows of 6 cells,
// the pager of 8 pages and some 600 other elements with an id.
QByteArray listeSayfasi(int aSayfa)
{
    // The 600 unrelated elements come first, so a reader has to get past them to reach the rows.
    QJsonArray idli;
    for (int k = 0; k < 600; ++k)
        idli.append(oge(QStringLiteral("DIV"), QStringLiteral("form1:menuItem%1").arg(k), QStringLiteral("Menü öğesi %1").arg(k)));
    for (int i = 0; i < 20; ++i) {
        // The row index runs on across pages: page 2, row 3 is 43, giving the id
        // "form1:tableExReceteList:43" and the number 2Q00043. The 150 pages thus list 2Q00000 to
        // 2Q02999 without a repeat.
        const QString p = QStringLiteral("form1:tableExReceteList:%1").arg(aSayfa * 20 + i);
        idli.append(oge(QStringLiteral("SPAN"), p + QStringLiteral(":text97"), QStringLiteral("2Q%1").arg(aSayfa * 20 + i, 5, 10, QLatin1Char('0'))));
        idli.append(oge(QStringLiteral("SPAN"), p + QStringLiteral(":text98"), QStringLiteral("05.03.2024")));
        idli.append(oge(QStringLiteral("SPAN"), p + QStringLiteral(":text99"), QStringLiteral("04.03.2024")));
        idli.append(oge(QStringLiteral("SPAN"), p + QStringLiteral(":text10"), QStringLiteral("ayşe")));
        idli.append(oge(QStringLiteral("SPAN"), p + QStringLiteral(":text19"), QStringLiteral("yıldız")));
        idli.append(oge(QStringLiteral("SPAN"), p + QStringLiteral(":text18"), QStringLiteral("Var")));
    }
    // The page shown has no link of its own, so seven are left. Page 9 counts as 9 % 8 = 1 and
    // lacks the link with the text 2.
    for (int k = 0; k < 8; ++k)
        if (k != aSayfa % 8)
            idli.append(oge(QStringLiteral("A"), EksikRecete::PagerOneki + QString::number(k), QString::number(k + 1)));
    // Ballast of 153,600 characters in place of a page source, so that parsing the JSON has a
    // realistic amount to go through.
    QString kaynak(150 * 1024, QLatin1Char('x'));
    return QJsonDocument(QJsonObject{{QStringLiteral("adres"), QStringLiteral("https://medula.example.gov.tr/ReceteListeGunluk.jsp")},
                                     {QStringLiteral("kaynak"), kaynak},
                                     {QStringLiteral("idli"), idli}})
        .toJson(QJsonDocument::Compact);
}

// The namespace urn:stok has to agree with the AdAlani given to the downloader below.
QByteArray stokCevabi()
{
    QByteArray b = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><S:Envelope xmlns:S=\"http://schemas.xmlsoap.org/soap/envelope/\">"
                   "<S:Body><ns2:gunlukStokBilgisiSorgulamaResponse xmlns:ns2=\"urn:stok\"><return>";
    for (int r = 0; r < 300; ++r) {
        // The same number goes into the prescription and its five codes, which is what ties them
        // together.
        const QByteArray no = "2Q" + QByteArray::number(10000 + r);
        b += "<receteListesi><receteNo>" + no + "</receteNo><kapsamTuru>1</kapsamTuru><receteTuru>1</receteTuru>"
             "<toplamTutar>120.5</toplamTutar><odenecekTutar>100</odenecekTutar></receteListesi>";
        // r * 5 + k runs from 0 to 1499, so no serial repeats: r = 2, k = 3 gives SN13 and the
        // 13-digit gtin 8691000000013.
        for (int k = 0; k < 5; ++k)
            b += "<receteKarekodListesi><bn>LOT" + QByteArray::number(k) + "</bn><gtin>869" + QByteArray::number(1000000000 + r * 5 + k)
                 + "</gtin><receteNo>" + no + "</receteNo><sn>SN" + QByteArray::number(r * 5 + k)
                 + "</sn><xd>30.06.2027</xd></receteKarekodListesi>";
    }
    return b + "<sonucKodu>0</sonucKodu></return></ns2:gunlukStokBilgisiSorgulamaResponse></S:Body></S:Envelope>";
}

} // namespace

// Returns 0 even when a count is off; only the printed "unexpected" lines tell.
int SgkYanEksikBenchmarklari(int argc, char **argv)
{
    int kosu = 7;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            kosu = std::max(1, std::atoi(argv[i + 1]));

    fixture::SharedDatabase db;
    db.Open();
    // Prescriptions stored under a third of the numbers the pages list.
    db.connection->Execute(QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH) "
                                          "SELECT g, 1, 1, now() FROM generate_series(1, 3000) g"));
    // Stores every third number, from 2Q00003 up to 2Q09000. The pages end at 2Q02999 and 2Q00000
    // is not stored, so g = 1 to 999 are the ones a page can hit.
    db.connection->Execute(QStringLiteral("INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO) "
                                          "SELECT g, '2Q' || lpad((g * 3)::text, 5, '0') FROM generate_series(1, 3000) g"));

    // Built once and outside the clock; the runs only read them.
    std::vector<QByteArray> sayfalar;
    for (int s = 0; s < 150; ++s)
        sayfalar.push_back(listeSayfasi(s));

    std::vector<double> sayfa, yuzElli, stok;
    for (int k = 0; k < kosu; ++k) {
        // A new scan for each run, as its counters add up over the pages it reads.
        TEksikReceteTaramasi t(1, 1);
        // The look-up is plugged in as a function; this one asks the database, so the query is
        // part of the measured time.
        t.Aktarilanlar = &EksikRecete::AktarilanIslemNolari;
        QElapsedTimer e;
        e.start();
        // Parsing the JSON is inside the clock too, not only the rules and the look-up.
        t.SayfaOku(TSayfaGoruntusu::FromJson(sayfalar[0]));
        sayfa.push_back(e.nsecsElapsed() / 1e6);

        // A single scan takes all 150 pages, so its counters hold the totals at the end.
        TEksikReceteTaramasi tum(1, 1);
        tum.Aktarilanlar = &EksikRecete::AktarilanIslemNolari;
        e.restart();
        for (int s = 0; s < 150; ++s) {
            // Set before each read, so that the scan's page number goes with the page it is given.
            tum.SayfaNo = s;
            tum.SayfaOku(TSayfaGoruntusu::FromJson(sayfalar[s]));
        }
        yuzElli.push_back(e.nsecsElapsed() / 1e6);
        // 150 pages of 20 rows make 3,000; the stored ones among them are the multiples of 3 from
        // 3 to 2997, which is 999.
        if (tum.RecCount != 3000 || tum.ARecCount != 999)
            std::printf("unexpected: %d rows read, %d stored\n", tum.RecCount, tum.ARecCount);
    }
    yaz("list page: snapshot, rules, 20 look-ups in one query", sayfa, "< 100 ms");
    yaz("150 list pages (site answering at once, no browser)", yuzElli, "< 30 s");

    ServerThread sunucu;
    CannedServer::Answer a;
    a.contentType = "text/xml; charset=utf-8";
    a.body = stokCevabi();
    sunucu.server().setAnswer(QStringLiteral("/ws"), a);
    for (int k = 0; k < kosu; ++k) {
        // A new downloader for each run, so nothing kept in the object carries over to the next
        // figure.
        TEczaneStokIslemleriDownloader d;
        d.EOSID = QStringLiteral("1234");
        d.EOSPassword = QStringLiteral("gizli");
        d.Adres = QUrl(sunucu.server().url(QStringLiteral("/ws")));
        d.AdAlani = QStringLiteral("urn:stok");
        QElapsedTimer e;
        e.start();
        // The answer is canned, so the date does not change what comes back.
        const auto l = d.DownloadStokIslemleri(QStringLiteral("05.03.2024"));
        stok.push_back(e.nsecsElapsed() / 1e6);
        // 300 prescriptions of five codes make 1,500. A null result is printed as -1, which sets
        // it apart from an empty list.
        if (!l || l->size() != 1500)
            std::printf("unexpected: %lld serials\n", l ? qint64(l->size()) : -1LL);
    }
    yaz("stock answer: 300 prescriptions, 1,500 codes", stok, "< 500 ms");

    // A month of distribution prescriptions beside the others, a fifth of them sent.
    db.connection->Execute(QStringLiteral("INSERT INTO STOK_FIS (ID, ROW_VERSION, FIS_TIPI, TARIH) "
                                          "SELECT g, 1, 1, now() FROM generate_series(10001, 12000) g"));
    // Of the 2,000 rows every fourth is a distribution prescription, 500 in all, and every
    // twentieth is sent, 100 in all. A multiple of 20 is also one of 4, so the sent ones all
    // belong to the 500. g % 30 spreads the dates over 1 to 30 March, inside the month asked for
    // below: 10001 gives 11 and so 12 March.
    db.connection->Execute(QStringLiteral(
        "INSERT INTO RECETE (STOK_FIS_ID, ISLEM_NO, RECETE_TARIHI, ALIS_TARIHI, HASTA_TCNO, SIRALI_DAGITIM, TEVZIYE_AKTARILDI) "
        "SELECT g, 'TV' || g, date '2026-03-01' + ((g % 30) || ' days')::interval, date '2026-03-01' + ((g % 30) || ' days')::interval, "
        "'123456789' || lpad((g % 100)::text, 2, '0'), CASE WHEN g % 4 = 0 THEN 'T' ELSE 'F' END, "
        "CASE WHEN g % 20 = 0 THEN 'T' ELSE 'F' END FROM generate_series(10001, 12000) g"));
    std::vector<double> tevzi;
    for (int k = 0; k < kosu; ++k) {
        TReceteService s;
        QElapsedTimer e;
        e.start();
        // The last argument picks the unsent (false) or the sent ones (true): 400 here and 100 in
        // the next call. One clock covers both, and only their sum is checked.
        const auto gonderilmemis = s.GetTevziReceteList(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                                        QDateTime(QDate(2026, 3, 31), QTime(0, 0)), QString(), false);
        const auto gonderilmis = s.GetTevziReceteList(QDateTime(QDate(2026, 3, 1), QTime(0, 0)),
                                                      QDateTime(QDate(2026, 3, 31), QTime(0, 0)), QString(), true);
        tevzi.push_back(e.nsecsElapsed() / 1e6);
        if (gonderilmemis.size() + gonderilmis.size() != 500)
            std::printf("unexpected: %lld distribution prescriptions\n", qint64(gonderilmemis.size() + gonderilmis.size()));
    }
    yaz("a month's distribution lists (500 prescriptions)", tevzi, "< 300 ms");
    // Closed last, since the page scans and the distribution lists both read from it.
    db.Close();
    return 0;
}
