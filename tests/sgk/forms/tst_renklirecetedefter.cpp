// The coloured-prescription ledger's window against a stand-in of the site
// on 127.0.0.1 and a real database: the session cookie goes with every
// request, the pages are asked by offset, a serial the site lists twice
// comes once, the system's quantities stand beside the site's, and a serial
// the pharmacy sold lands in the deactivation list; with ITS (a stand-in on
// 127.0.0.1) the serials read are checked, "Mal Alım" notifies the selected
// in-between serials and its answer stands on the results tab; coupons and
// the copy buttons.

#include "tests/harness/CannedServer.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/invoice/InvoiceFixture.h"
#include "tests/tracking/ItsStandin.h"
#include "tests/ui/UiTestSupport.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsSettings.h"
#include "db/SeriBilgileriRaporu.h"
#include "stock/ITSIslemleriDto.h"
#include "stock/TakipIstemcileri.h"
#include "tracking/StokAffi.h"
#include "sgk/forms/FRenkliReceteEDefter.h"
#include "stock/StokBakiyeOzeti.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QClipboard>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>

using namespace kalmora::test;

namespace {

// Two cookies in one header value, later looked for byte for byte in the raw requests.
const QByteArray kCerez = "ASP.NET_SessionId=rr-77; sube=1";

// One page of the product list: at most 50 rows from the given offset, cut at 120. Offset 100
// gives rows 100 to 119, twenty of them. The total of 120 stands on every page, so a reader can
// tell when it has them all.
CannedServer::Answer UrunSayfasi(int aBaslangic)
{
    QJsonArray satirlar;
    // The number is padded to three digits, so row 7 has the code 08691000000007, fourteen digits
    // with a leading zero. Only row 0 carries a quantity other than "0".
    for (int i = aBaslangic; i < qMin(120, aBaslangic + 50); ++i)
        satirlar.append(QJsonArray{QStringLiteral("08691000000%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("RRS ÜRÜN %1").arg(i),
                                   i == 0 ? QStringLiteral("2") : QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")});
    CannedServer::Answer a;
    a.body = QJsonDocument(QJsonObject{{QStringLiteral("iTotalRecords"), 120}, {QStringLiteral("aaData"), satirlar}})
                 .toJson(QJsonDocument::Compact);
    a.contentType = "application/json";
    return a;
}

} // namespace

// The tests share one site server and its request log. Qt Test runs the slots in the order they
// are declared, and kirmiziDefter compares the whole log since the start, so it has to stay before
// the tests that send further requests.
class TestRenkliReceteDefter : public QObject {
    Q_OBJECT
    invoicefx::InvoiceDb d;
    std::unique_ptr<ServerThread> sunucu;
    // Id of the one product that exists in the database, kept for tekUrun to open the window with.
    int stok = 0;

private Q_SLOTS:
    void initTestCase()
    {
        d.OpenShared();
        // The first product of the list: one pack in stock (S1), one sold (S2).
        stok = d.Urun(QStringLiteral("8691000000000"), QStringLiteral("RRS ÜRÜN 0"), d.grup,
                      {{"RECETE_TIPI", int(rtKirmiziReceteKapsaminda)}, {"BARKOD_2", "8690000999999"}});
        // The product's barcode 8691000000000 is the code of row 0 without its leading zero, which
        // lets the window match the two. The other 119 rows have no product here.
        const QDateTime miad(QDate(2027, 12, 31), QTime(0, 0));
        // Two packs come in on 5 January and one goes out on 5 February, so one is left in stock.
        const int alis = d.Fis(1, QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        const int giris = d.Hareket(alis, stok, 1, 1, 2, QDateTime(QDate(2026, 1, 5), QTime(10, 0)));
        const int satis = d.Fis(2, QDateTime(QDate(2026, 2, 5), QTime(10, 0)));
        const int cikis = d.Hareket(satis, stok, 2, 2, 1, QDateTime(QDate(2026, 2, 5), QTime(10, 0)));
        const int s1 = d.Seri(stok, QStringLiteral("S1"), 1, 1, miad, QStringLiteral("L1"), {{"BARKOD", "8691000000000"}});
        const int s2 = d.Seri(stok, QStringLiteral("S2"), 2, 2, miad, QStringLiteral("L1"), {{"BARKOD", "8691000000000"}});
        // Both serials arrive with the purchase, and S2 also leaves with the sale. S1 is therefore
        // the one serial still on hand, although the site goes on listing S2.
        d.SeriHareket(s1, giris, 1, 1);
        d.SeriHareket(s2, giris, 1, 1);
        d.SeriHareket(s2, cikis, 2, 2);
        // Rebuilt after the last movement, because the stock figure compared later has to include
        // both the purchase and the sale.
        TStokBakiyeOzeti::YenidenOlustur(*d.connection);

        sunucu = std::make_unique<ServerThread>();
        CannedServer &s = sunucu->server();
        // Each offset is an address of its own, query string included, so a page asked with
        // another offset or length would not find its answer.
        for (int bas : {0, 50, 100})
            s.setAnswer(QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=2&iDisplayStart=%1&iDisplayLength=50").arg(bas),
                        UrunSayfasi(bas));
        // One address serves the three kinds of detail, told apart by the end of the posted body.
        // Kind 0 lists S1 and S2, the latter twice, kind 1 lists A1, and any other body gets a
        // table with nothing but its heading row.
        s.setResponder(QStringLiteral("/EBS/Stock/GetDetailPrintList"), [](const QByteArray &aGovde) {
            CannedServer::Answer a;
            a.contentType = "text/html; charset=utf-8";
            a.body = "<table><tr><th></th><th>Seri</th></tr>\n";
            // Looking at the end of the body works as long as stockType is the last field posted.
            if (aGovde.endsWith("stockType=0"))
                for (const char *seri : {"S1", "S2", "S2"})
                    a.body += QByteArray("<tr><td>1</td>\n<td>") + seri + "</td>\n<td>L1</td>\n<td>31.12.2027</td></tr>\n";
            // One pack on its way to the pharmacy.
            if (aGovde.endsWith("stockType=1"))
                a.body += "<tr><td>1</td>\n<td>A1</td>\n<td>L2</td>\n<td>30.06.2028</td></tr>\n";
            a.body += "</table>";
            return a;
        });
        Tools::SaveLocalSettingAsString(QStringLiteral("RenkliReceteAdresi"), s.url(QString()));
    }
    void cleanupTestCase()
    {
        // Windows are closed first, while the server and the database they may still use are
        // there.
        closeShownWindows();
        sunucu.reset();
        d.CloseShared();
    }

    void kirmiziDefter()
    {
        TRecordedInteraction etkilesim;
        auto *f = new TFRenkliReceteEDefter;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // Handed over before show(), so the window already has its session when it opens.
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("Cookie"), QString::fromLatin1(kCerez)}});
        f->show();
        showActive(f);
        QCOMPARE(f->windowTitle(), QStringLiteral("Renkli Reçete E-Defter"));
        QCOMPARE(f->lstDefter()->count(), 6);
        // The first ledger is the one asked with type=2, the only type the server has pages for.
        f->DefterSec(0);
        // Any message would mean that the reading failed; its text is printed with the failure.
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
        QCOMPARE(f->Urunler().size(), 120);
        QCOMPARE(f->grdUrun()->rowCount(), 120);
        CannedServer &s = sunucu->server();
        QStringList sayfalar;
        // Cut at '&', the second part of the address is the offset:
        // "...?type=2&iDisplayStart=50&iDisplayLength=50" gives "iDisplayStart=50". The list then
        // shows both the number of pages and their order.
        for (const QString &p : s.requestPaths())
            if (p.contains(QLatin1String("GetJsonPharmacyStockList")))
                sayfalar << p.section(u'&', 1, 1);
        QCOMPARE(sayfalar, (QStringList{"iDisplayStart=0", "iDisplayStart=50", "iDisplayStart=100"}));
        // Only the product that holds stock asks its details, three kinds.
        QCOMPARE(s.requestCount(QStringLiteral("/EBS/Stock/GetDetailPrintList")), 3);
        // The line breaks on both sides make sure that the cookie is a whole header line and
        // carries nothing extra.
        for (const QByteArray &r : s.rawRequests())
            QVERIFY(r.contains("\r\nCookie: " + kCerez + "\r\n"));
        // The system's own figures beside the site's: one serial on hand, one pack.
        QCOMPARE(f->Urunler().first().StokMiktar, 1.0);
        QCOMPARE(f->Urunler().first().SeriMiktar, 1);
        // A row of the site without a product in the database keeps the id 0.
        QCOMPARE(f->Urunler().at(1).StokId, 0);
        // S2 listed twice comes once; the sold S2 is to be deactivated.
        QCOMPARE(int(f->Seriler(TFRenkliReceteEDefter::lRRStok).size()), 2);
        // S2 has left with the sale but is still on the site's list; S1 is on both sides and so is
        // not listed here.
        QCOMPARE(int(f->Seriler(TFRenkliReceteEDefter::lDeaktif).size()), 1);
        QCOMPARE(f->Seriler(TFRenkliReceteEDefter::lDeaktif).front().Seri.SeriNo, QStringLiteral("S2"));
        // The same ledger again is not asked again.
        const int istek = int(s.requestPaths().size());
        f->DefterSec(0);
        QCOMPARE(int(s.requestPaths().size()), istek);
    }

    // From the serial screen: one product, its ledger by its prescription
    // class, the run's own login on the site, and no page after its row.
    void tekUrun()
    {
        TRecordedInteraction etkilesim;
        // The log already holds the requests of earlier tests; this mark lets the checks below
        // look at the new ones alone.
        const qsizetype once = sunucu->server().requestPaths().size();
        auto *f = new TFRenkliReceteEDefter;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // No cookie and no DefterSec here: given a product id, the window picks the ledger and
        // starts reading by itself, hence the wait for the row.
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("StokId"), stok}});
        f->show();
        QTRY_COMPARE(f->Urunler().size(), 1);
        // The ledger follows from the product's prescription class, so the list shows it but
        // cannot be changed.
        QVERIFY(!f->lstDefter()->isEnabled());
        QCOMPARE(f->lstDefter()->currentRow(), 0);
        const QStringList yeni = sunucu->server().requestPaths().mid(once);
        QCOMPARE(yeni.count(QStringLiteral("/EBS/Stock/GetJsonPharmacyStockList?type=2&iDisplayStart=0&iDisplayLength=50")), 1);
        // The product is row 0 of the first page, so offsets 50 and 100 are not needed: one page
        // and three details make four.
        QCOMPARE(yeni.size(), 4); // the first page and the product's three kinds
        f->close();
    }

    void itsIslemleri()
    {
        TItsStandin its;
        QVERIFY2(its.Hazir(), "openssl could not make the test certificate");
        its.Baslat();
        // Repeats every gtin and sn of the request with one fixed code, so each serial sent gets
        // an answer of its own.
        its.server().setResponder(QStringLiteral("/islem"), [](const QByteArray &aGovde) {
            QJsonArray cevap;
            for (const QJsonValue &v : QJsonDocument::fromJson(aGovde).object().value(QLatin1String("productList")).toArray()) {
                const QJsonObject p = v.toObject();
                cevap.append(QJsonObject{{"gtin", p.value(QLatin1String("gtin"))}, {"sn", p.value(QLatin1String("sn"))}, {"uc", 10204}});
            }
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        THookRegistrations istemci;
        const auto yeni = [&its]() -> std::unique_ptr<IItsIslemleriService> { return its.Istemci(); };
        istemci << TakipIstemcileri::ItsIslemleriServiceFactory.Install(yeni);
        istemci << StokAffi::ArkaPlanIstemcisi.Install(yeni);
        // Holds the data sets of the latest print. The hook takes the place of the preview, so no
        // window waits for an answer.
        QList<TRaporVeriSeti> basilan;
        THookRegistration onizleme = TSeriBilgileriRaporu::RaporOnizleme.Install(
            [&basilan](const QString &, const QString &, const QList<TRaporVeriSeti> &aVeri) { basilan = aVeri; });

        TRecordedInteraction etkilesim;
        auto *f = new TFRenkliReceteEDefter;
        f->setAttribute(Qt::WA_DeleteOnClose);
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("Cookie"), QString::fromLatin1(kCerez)}});
        f->show();
        QVERIFY(showActive(f));
        f->DefterSec(0);
        QVERIFY2(etkilesim.Record->Texts(QStringLiteral("message")).isEmpty(),
                 qPrintable(etkilesim.Record->Texts(QStringLiteral("message")).join(u'\n')));
        // The serials read: two on hand, one in between, verified in one request.
        QCOMPARE(its.Istekler(), QStringList{QStringLiteral("/islem:S1,S2,A1")});
        using D = TFRenkliReceteEDefter;
        for (D::TListe l : {D::lRRStok, D::lAradaki})
            for (const D::TSeriSatiri &r : f->Seriler(l))
                QVERIFY2(!r.Seri.ITSDurumStr.isEmpty(), qPrintable(r.Seri.SeriNo));
        // The deactivation list was not queried separately, yet its S2 has the same text as S2 at
        // index 1 of the serials on hand: one answer reaches both lists.
        QCOMPARE(f->Seriler(D::lDeaktif).front().Seri.ITSDurumStr, f->Seriler(D::lRRStok).at(1).Seri.ITSDurumStr);
        QCOMPARE(f->grdSeri(D::lRRStok)->item(0, 6)->text(), f->Seriler(D::lRRStok).front().Seri.ITSDurumStr);

        // Presses a button by its name as a user would, with focus and the space key.
        const auto tikla = [f](const char *aAd) {
            QPushButton *b = f->Dugme(QString::fromLatin1(aAd));
            QVERIFY(b);
            b->setFocus();
            QTest::keyClick(b, Qt::Key_Space);
        };
        // "Mal Alım" of the selected in-between serial.
        f->pgSeriler()->setCurrentIndex(D::lAradaki);
        QCOMPARE(f->grdSeri(D::lAradaki)->rowCount(), 1);
        tikla("btnHepsiniIsaretle");
        // Queued before the press, because the question is asked and answered while the key is
        // handled.
        etkilesim.Record->Answers = {mrYes};
        tikla("btnMalAlim");
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("question")),
                 QStringList{QStringLiteral("Onay|Seçili ürünler ve serileri için Mal Alım bildirimi Yapılacaktır.\r\nDevam etmek "
                                            "istiyor musunuz?")});
        QCOMPARE(its.Istekler().filter(QStringLiteral("/alis")), QStringList{QStringLiteral("/alis:A1")});
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Bilgi|İTS Mal Alım, Bildirimi Başarılı!")});
        QCOMPARE(f->grdItsSonuc()->rowCount(), 1);
        QCOMPARE(f->grdItsSonuc()->item(0, 3)->text(), QStringLiteral("Evet"));
        QVERIFY(f->grdItsSonuc()->item(0, 0)->text().contains(QStringLiteral("A1")));
        // A pack ITS refuses: the tracking result window with the request, "Hayır" on the results tab.
        its.server().setResponder(QStringLiteral("/alis"), [](const QByteArray &aGovde) {
            QJsonArray cevap;
            for (const QJsonValue &v : ItsUrunleri(aGovde))
                cevap.append(QJsonObject{{"gtin", v.toObject().value(QLatin1String("gtin"))},
                                         {"sn", v.toObject().value(QLatin1String("sn"))}, {"uc", 11}});
            return CannedServer::Answer{200, QJsonDocument(QJsonObject{{"productList", cevap}}).toJson(QJsonDocument::Compact)};
        });
        int sonucPenceresi = 0;
        {
            // Installed for this block only. It counts the result windows that would open and
            // checks that the refused pack is handed to them.
            THookRegistration pencere = TakipSonuclari::ItsSonucPenceresi.Install([&sonucPenceresi](QObject *, TITSIslemleriDto &aDto) {
                QCOMPARE(int(aDto.SeriItems.size()), 1);
                ++sonucPenceresi;
            });
            // A refusal is shown in the result window and not also as a message, so this count
            // must stay as it is.
            const qsizetype mesajlar = etkilesim.Record->Texts(QStringLiteral("message")).size();
            etkilesim.Record->Answers = {mrYes};
            tikla("btnMalAlim");
            QCOMPARE(sonucPenceresi, 1);
            QCOMPARE(etkilesim.Record->Texts(QStringLiteral("message")).size(), mesajlar);
        }
        // Still one row: the tab shows the latest notification and does not add to the accepted
        // one before it. Column 1 holds the returned code.
        QCOMPARE(f->grdItsSonuc()->rowCount(), 1);
        QCOMPARE(f->grdItsSonuc()->item(0, 3)->text(), QStringLiteral("Hayır"));
        QCOMPARE(f->grdItsSonuc()->item(0, 1)->text(), QStringLiteral("11"));

        // Nothing selected: told, nothing sent.
        tikla("btnIsaretleriKaldir");
        tikla("btnMalAlim");
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("message")).last(),
                 QStringLiteral("Uyarı|ITS ye gönderilecek kayıt bulunamadı.\r\nİlaç Seçmelisiniz!"));
        // The two are the accepted and the refused notification above; the press without a
        // selection added none.
        QCOMPARE(its.Istekler().filter(QStringLiteral("/alis")).size(), 2);

        // The deactivations ask first; "70" without the irreversibility sentence, "30" with it; No sends nothing.
        f->pgSeriler()->setCurrentIndex(D::lDeaktif);
        tikla("btnHepsiniIsaretle");
        // The recorder still holds the earlier "Mal Alım" questions; from this position on come
        // the two asked below.
        const qsizetype sorular = etkilesim.Record->Texts(QStringLiteral("question")).size();
        // One answer for each of the two buttons, used up in order.
        etkilesim.Record->Answers = {mrNo, mrNo};
        tikla("btnDeaktivasyon");
        tikla("btnImha");
        QCOMPARE(etkilesim.Record->Texts(QStringLiteral("question")).mid(sorular),
                 (QStringList{QStringLiteral("Onay|Seçili karekodlarınız için Deaktivasyon Bildirimi yapılacaktır.Devam etmek "
                                             "istiyor musunuz?"),
                              QStringLiteral("Onay|Seçili karekodlarınız için İmha Bildirimi yapılacaktır.\r\n Bu işlemin geri "
                                             "dönüşü yoktur.Devam etmek istiyor musunuz?")}));
        QVERIFY(!its.Yollar().contains(QStringLiteral("/deaktivasyon")));

        // Coupons of the selected serials on hand, with the product's name.
        f->pgSeriler()->setCurrentIndex(D::lRRStok);
        tikla("btnHepsiniIsaretle");
        tikla("btnKupurYazdir");
        QCOMPARE(basilan.size(), 3);
        // One row for each selected serial, S1 and S2, with the product's name in the last column.
        QCOMPARE(basilan.first().Satirlar.size(), 2);
        for (const QVariantList &r : basilan.first().Satirlar)
            QCOMPARE(r.last().toString(), QStringLiteral("RRS ÜRÜN 0"));

        // The focused serial's code and the focused product's barcode copied.
        QTableWidget *g = f->grdSeri(D::lRRStok);
        g->setCurrentCell(1, 0);
        tikla("btnKarekodKopyala");
        // The cell's user data gives the serial's index in the list, so the check does not depend
        // on the order in which the table shows its rows.
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 f->Seriler(D::lRRStok).at(size_t(g->item(1, 0)->data(Qt::UserRole).toInt())).Seri.Karekod);
        tikla("btnBarkodKopyala");
        // The thirteen-digit barcode is copied, without the leading zero of the site's code.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("8691000000000"));
        f->close();
        its.Durdur();
    }

    // A cookie with a line break is refused before any request.
    void bozukCerez()
    {
        TRecordedInteraction etkilesim;
        auto *f = new TFRenkliReceteEDefter;
        f->setAttribute(Qt::WA_DeleteOnClose);
        // Inside a header the line break would end the Cookie line and begin another one, so such
        // a value must not reach a request.
        TFRepoForm::SetFormParameters(f, TFormParameters{{QStringLiteral("Cookie"), QStringLiteral("a=1\r\nX-Evil: 1")}});
        f->show();
        // Counted after show(), so that the comparison covers nothing but the call that throws.
        const int istek = int(sunucu->server().requestPaths().size());
        QVERIFY_THROWS_EXCEPTION(Exception, f->DefterSec(2));
        QCOMPARE(int(sunucu->server().requestPaths().size()), istek);
        f->close();
    }
};

QTEST_MAIN(TestRenkliReceteDefter)
#include "tst_renklirecetedefter.moc"
