// The coloured-prescription ledger's requests against a stand-in of the
// site on 127.0.0.1, from a worker thread as the window makes them.

#include "common/ApplicationExceptions.h"
#include "sgk/RrsDefter.h"
#include "tests/harness/CannedServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtTest>

using kalmora::test::CannedServer;
using kalmora::test::ServerThread;

namespace {

const QByteArray kCerez = "ASP.NET_SessionId=abc123; diger=1";

QByteArray UrunSayfasi(int aToplam, int aBaslangic)
{
    QJsonArray satirlar;
    for (int i = aBaslangic; i < qMin(aToplam, aBaslangic + 50); ++i)
        satirlar.append(QJsonArray{QStringLiteral("0869%1").arg(i, 10, 10, QLatin1Char('0')), QStringLiteral("Ürün %1").arg(i),
                                   i < 2 ? QStringLiteral("1") : QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    return QJsonDocument(QJsonObject{{QStringLiteral("iTotalRecords"), aToplam}, {QStringLiteral("aaData"), satirlar}})
        .toJson(QJsonDocument::Compact);
}

const QByteArray kSeriler = "<table><tr><th></th><th>Seri</th></tr>\n<tr><td>1</td>\n<td>S1</td>\n<td>P1</td>\n<td>31.12.2026</td></tr>\n"
                            "<tr><td>1</td>\n<td>S1</td>\n<td>P1</td>\n<td>31.12.2026</td></tr>\n</table>";

// Runs the work on a thread of its own while the test's event loop runs.
template <class F>
void Isci(F aIs)
{
    std::unique_ptr<QThread> t(QThread::create(aIs));
    t->start();
    QTRY_VERIFY_WITH_TIMEOUT(t->isFinished(), 30000);
}

} // namespace

class TestRrsDefter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void urunlerVeSeriler()
    {
        ServerThread st;
        CannedServer &s = st.server();
        const QString kok = s.url(QString());
        for (int bas : {0, 50, 100})
            s.setAnswer(QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=2&iDisplayStart=%1&iDisplayLength=50").arg(bas),
                        {200, UrunSayfasi(120, bas)});
        CannedServer::Answer seri{200, kSeriler};
        seri.contentType = "text/html; charset=utf-8";
        s.setAnswer(QStringLiteral("/EBS/Stock/GetDetailPrintList"), seri);

        TRrsDefter::TTipSonucu sonuc;
        QString hata;
        int ilerleme = 0;
        Isci([&] {
            try {
                sonuc = TRrsDefter::TipiYukle(kok, 2, TRrsDefter::HttpCek(kok, QString::fromLatin1(kCerez)),
                                              [&](int, int, const QString &) { ++ilerleme; });
            } catch (const Exception &e) {
                hata = e.Message();
            }
        });
        QVERIFY2(hata.isEmpty(), qPrintable(hata));
        QCOMPARE(sonuc.Urunler.size(), 120);
        QStringList listeler;
        for (const QString &p : s.requestPaths())
            if (p.contains(QLatin1String("GetJsonPharmacyStockList")))
                listeler << p.section(u'&', 1, 1);
        QCOMPARE(listeler, (QStringList{"iDisplayStart=0", "iDisplayStart=50", "iDisplayStart=100"}));
        // Two products hold stock: three kinds each; the repeated serial once per kind.
        QCOMPARE(s.requestCount(QStringLiteral("/EBS/Stock/GetDetailPrintList")), 6);
        QCOMPARE(sonuc.Seriler.size(), 6);
        QCOMPARE(s.lastBody(QStringLiteral("/EBS/Stock/GetDetailPrintList")), QByteArray("gtin=08690000000001&colorType=2&stockType=2"));
        for (const QByteArray &r : s.rawRequests())
            QVERIFY(r.contains("\r\nCookie: " + kCerez + "\r\n") || r.contains("\r\ncookie: " + kCerez + "\r\n"));
        QVERIFY(ilerleme > 0);
    }

    // With one product's barcodes the list stops at its row: no page after it is asked.
    void urunFiltresi()
    {
        QStringList istenen;
        const TRrsDefter::TCek cek = [&istenen](const QUrl &aAdres, const QByteArray &aGovde) -> QByteArray {
            istenen << (aGovde.isEmpty() ? aAdres.query().section(u'&', 1, 1) : QString::fromLatin1(aGovde));
            if (!aGovde.isEmpty())
                return kSeriler;
            const int bas = aAdres.query().section(u'&', 1, 1).section(u'=', 1).toInt();
            return UrunSayfasi(120, bas);
        };
        // Product 0 holds stock; ask for product 60 (page 2) and product 0 by a second barcode.
        const TRrsDefter::TTipSonucu r =
            TRrsDefter::TipiYukle(QStringLiteral("http://rrs.test"), 2, cek, {}, {}, {QStringLiteral("yok"), QStringLiteral("8690000000060")});
        QCOMPARE(r.Urunler.size(), 1);
        QCOMPARE(r.Urunler.first().Barkod, QStringLiteral("8690000000060"));
        QCOMPARE(istenen, (QStringList{"iDisplayStart=0", "iDisplayStart=50"})); // product 60 holds no stock: no details
    }

    void kotuGirdiler_data()
    {
        QTest::addColumn<QString>("durum");
        QTest::addColumn<QString>("hata");
        QTest::newRow("redirect to another host") << "yonlendirme" << "yönlendirdi";
        QTest::newRow("cookie with CR LF") << "cerez" << "geçersiz karakter";
        QTest::newRow("another site's address") << "adres" << "oturum bilgisi gönderilmez";
        QTest::newRow("login page in place of the list") << "giris" << "okunamadı";
    }
    void kotuGirdiler()
    {
        QFETCH(QString, durum);
        QFETCH(QString, hata);
        ServerThread st;
        CannedServer &s = st.server();
        const QString kok = s.url(QString());
        const QString yol = QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=5&iDisplayStart=0&iDisplayLength=50");
        CannedServer::Answer a{200, "<html>Giriş</html>"};
        if (durum == QLatin1String("yonlendirme")) {
            a.status = 302;
            a.headers = "Location: http://evil.example/steal\r\n";
        }
        s.setAnswer(yol, a);
        QString okunan;
        Isci([&] {
            try {
                const QString cerez = durum == QLatin1String("cerez") ? QStringLiteral("a=1\r\nX-Evil: 1") : QString::fromLatin1(kCerez);
                const auto cek = TRrsDefter::HttpCek(kok, cerez);
                if (durum == QLatin1String("adres"))
                    cek(QUrl(QStringLiteral("http://evil.example/x")), {});
                else
                    TRrsDefter::TipiYukle(kok, 5, cek);
            } catch (const Exception &e) {
                okunan = e.Message();
            }
        });
        QVERIFY2(okunan.contains(hata), qPrintable(okunan));
        if (durum != QLatin1String("giris"))
            QVERIFY(s.requestCount(yol) <= 1);
    }
};

QTEST_GUILESS_MAIN(TestRrsDefter)
#include "tst_rrsdefter.moc"
