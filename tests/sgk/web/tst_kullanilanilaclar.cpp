// The patient's used-drugs window on a Medula fixture site of a local HTTPS
// server: the menu entry pressed once, the query filled with the identity
// number and sent, both pages of the result list read (page 2 from id 20)
// by following the pager, rows without a report code left out; with the
// identity number "0" the query page opens but is neither filled nor sent.

#include "sgk/web/FSGKKullanilanIlaclar.h"

#include "common/web/PageDriver.h"
#include "common/widgets/WidgetInteraction.h"
#include "tests/common/web/SertifikaKabulu.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/TestCertificate.h"
#include "tests/ui/UiTestSupport.h"

#include <QPushButton>
#include <QTableWidget>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest>

using namespace kalmora::test;

namespace {

// The markup goes in unescaped, so callers can pass entities such as &#39; for the browser to
// decode. The text is encoded as UTF-8, matching both the meta tag here and the content type set
// in cevap().
QByteArray sayfa(const QString &aGovde)
{
    return ("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><form id=\"form1\">" + aGovde
            + "</form></body></html>")
        .toUtf8();
}

// Pressing the button is a real navigation to /medula/sorgu, so the server's request count for
// that path shows how often it was pressed.
const QString kMenu = QStringLiteral(
    "<h1>Duyurular</h1><input type=\"button\" name=\"form1:menuHtmlCommandExButton181\" value=\"İlaç Sorgu\" "
    "onclick=\"location.href='/medula/sorgu'\">");
// The button puts the text field's current value into the address. A number typed wrongly or not
// at all therefore requests a different path from the one the test has an answer for.
const QString kSorgu = QStringLiteral(
    "<h1>Kullanım Süresi Dolmamış İlaç Sorgu</h1><input type=\"text\" id=\"form1:text2\" name=\"form1:text2\">"
    "<input type=\"button\" id=\"form1:buttonSorgula\" value=\"Sorgula\" "
    "onclick=\"location.href='/medula/liste0?tc='+encodeURIComponent(document.getElementById('form1:text2').value)\">");

// A result page p with rows (name, next-dispense date, report code).
QString liste(int p, const QList<QStringList> &aSatirlar, bool aSonraki)
{
    const QString l = QStringLiteral("form1:tableExKisiIlacList:");
    QString t = QStringLiteral("<h1>Kullanılan İlaç Listesi</h1><table><tr><td></td><td>Reçete No</td><td>İlaç Adı</td></tr>");
    for (int r = 0; r < aSatirlar.size(); ++r) {
        // Row ids run on across pages instead of restarting: row 0 of page 0 gets id 0, row 0 of
        // page 1 gets 1 * 20 + 0 = 20. The prescription number uses the same sum, giving R0 and
        // R20.
        const QString k = l + QString::number(p * 20 + r) + QLatin1Char(':');
        const auto span = [&](const char *aSutun, const QString &aMetin) {
            return QStringLiteral("<span id=\"%1%2\">%3</span>").arg(k, QLatin1String(aSutun), aMetin);
        };
        t += QStringLiteral("<tr><td></td><td>%1</td><td>%2%3%4%5%6%7%8</td></tr>")
                 .arg(span("text14", QStringLiteral("R%1").arg(p * 20 + r)), span("text15", aSatirlar.at(r).value(0)),
                      span("text13", aSatirlar.at(r).value(1)), span("text26", aSatirlar.at(r).value(2)),
                      span("text10", QStringLiteral("01.02.2025")), span("text18", QStringLiteral("2")),
                      span("text17", QStringLiteral("Günde&nbsp;1&nbsp;x&nbsp;1")));
    }
    t += QStringLiteral("<tr><td>");
    // Page indexes start at 0 but the visible label starts at 1: for p = 0 the link's id ends in
    // 1, it leads to /medula/liste1 and it reads "2". The last page has no link, so there is
    // nothing further to follow.
    if (aSonraki)
        t += QStringLiteral("<a id=\"%1web1__pagerWeb__%2\" href=\"/medula/liste%2\">%3</a>").arg(l).arg(p + 1).arg(p + 2);
    // The hidden field carries the zero-based index of the page being shown, in the same numbering
    // as the link ids.
    t += QStringLiteral("</td></tr></table><input type=\"hidden\" id=\"%1web1__pagerWeb\" name=\"%1web1__pagerWeb\" value=\"%2\">")
             .arg(l)
             .arg(p);
    return t;
}

void cevap(CannedServer &aSunucu, const QString &aYol, const QString &aGovde)
{
    CannedServer::Answer a;
    a.body = sayfa(aGovde);
    a.contentType = "text/html; charset=utf-8";
    aSunucu.setAnswer(aYol, a);
}

} // namespace

class TestKullanilanIlaclar : public QObject {
    Q_OBJECT
    std::unique_ptr<Tools::TInteractionScope> m_pencereler;

private slots:
    // The interaction scope is in place before the first window is created and is held until
    // cleanupTestCase() drops it after the last test.
    void initTestCase() { m_pencereler = std::make_unique<Tools::TInteractionScope>(std::make_unique<TWidgetInteraction>()); }
    void cleanupTestCase() { m_pencereler.reset(); }

    void followsThePager()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        cevap(sunucu.server(), QStringLiteral("/medula/"), kMenu);
        cevap(sunucu.server(), QStringLiteral("/medula/sorgu"), kSorgu);
        // The key includes the query string, so this page is served only when the field was filled
        // with exactly this number. The row with the empty third value is the one expected to be
        // dropped.
        cevap(sunucu.server(), QStringLiteral("/medula/liste0?tc=22222222220"),
              liste(0, {{"A İLAÇ", "25.03.2024", "04.02"}, {"RAPORSUZ", "01.04.2024", ""}}, true));
        // The entities decode to B 'İLAÇ";</script>, a name whose quotes and closing tag would
        // break any script text it was pasted into unescaped.
        cevap(sunucu.server(), QStringLiteral("/medula/liste1"),
              liste(1, {{"B &#39;İLAÇ&quot;;&lt;/script&gt;", "20.03.2025", "10.01"}}, false));

        // The form receives this list as a bare address, so the list must outlive it. Declared
        // first, it is destroyed after the form.
        QList<TSGKIlacDto> ilaclar;
        auto form = TFRepoForm::CreateAndSetupForm<TFSGKKullanilanIlaclar>(
            nullptr, {QStringLiteral("TCKimlik"), QStringLiteral("22222222220"), QStringLiteral("UrunListPointer"),
                      QVariant::fromValue(quintptr(&ilaclar)), QStringLiteral("MedulaAdresi"),
                      sunucu.server().url(QStringLiteral("/medula/")), QStringLiteral("ReturnFormResult"), true});
        sertifikayiKabulEt(form->Web());
        QVERIFY(showActive(form.get()));
        QTRY_COMPARE_WITH_TIMEOUT(form->OkunanSayfalar().size(), 2, 30000);
        QCOMPARE(form->OkunanSayfalar(), (QList<int>{0, 1}));
        QVERIFY(form->IlacSorguClicked());
        QCOMPARE(sunucu.server().requestCount(QStringLiteral("/medula/sorgu")), 1);
        // Three rows were served over two pages; RAPORSUZ is the one missing.
        QCOMPARE(ilaclar.size(), 2);
        QCOMPARE(ilaclar.at(0).ReceteNo, QStringLiteral("R0"));
        // 10 March 2024 is 15 days before the row's next-dispense date of 25.03.2024; the fixed
        // 01.02.2025 in the same row is not the source.
        QCOMPARE(ilaclar.at(0).RecVerTar, QDate(2024, 3, 10));
        // The page sends non-breaking spaces, while the expected dose has ordinary ones.
        QCOMPARE(ilaclar.at(0).DozStr, QStringLiteral("Günde 1 x 1"));
        QCOMPARE(ilaclar.at(1).ReceteNo, QStringLiteral("R20"));
        QCOMPARE(ilaclar.at(1).UrunAdi, QStringLiteral("B 'İLAÇ\";</script>"));
        QCOMPARE(form->Grid()->rowCount(), 2);

        // Ticking a row marks the opener's drug; "AKTAR" answers 1.
        QTableWidget *g = form->Grid();
        // visualItemRect() answers in viewport coordinates, hence the click on the viewport. Ten
        // pixels from the left edge aims at the tick box rather than the text.
        const QRect kutu = g->visualItemRect(g->item(1, 0));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, QPoint(kutu.left() + 10, kutu.center().y()));
        QTRY_VERIFY_WITH_TIMEOUT(ilaclar.at(1).Selected, 5000);
        QVERIFY(!ilaclar.at(0).Selected);
        QTest::mouseClick(form->btnAktar(), Qt::LeftButton);
        QCOMPARE(form->FormResult()->Result(), FormResultCode::Ok);
        QCOMPARE(form->FormResult()->GetValue(QStringLiteral("TCKimlik")).toString(), QStringLiteral("22222222220"));
    }

    void identityZeroOpensTheQueryOnly()
    {
        ServerThread sunucu(TestCertificate::processWide().serverTls);
        cevap(sunucu.server(), QStringLiteral("/medula/"), kMenu);
        cevap(sunucu.server(), QStringLiteral("/medula/sorgu"), kSorgu);
        QList<TSGKIlacDto> ilaclar;
        auto form = TFRepoForm::CreateAndSetupForm<TFSGKKullanilanIlaclar>(
            nullptr, {QStringLiteral("TCKimlik"), QStringLiteral("0"), QStringLiteral("UrunListPointer"),
                      QVariant::fromValue(quintptr(&ilaclar)), QStringLiteral("MedulaAdresi"),
                      sunucu.server().url(QStringLiteral("/medula/"))});
        sertifikayiKabulEt(form->Web());
        QVERIFY(showActive(form.get()));
        // The query page handled and nothing left to run.
        QTRY_VERIFY_WITH_TIMEOUT(form->IslenenSayfa() >= 2 && !form->Surucu()->IsRunning(), 30000);
        // The paths are read only after the driver has stopped; checked earlier, a submission
        // still pending would go unnoticed. Matching the prefix catches a result request whatever
        // identity number follows it.
        const QStringList yollar = sunucu.server().requestPaths();
        QVERIFY2(std::none_of(yollar.cbegin(), yollar.cend(), [](const QString &y) { return y.startsWith(QStringLiteral("/medula/liste")); }),
                 qPrintable(yollar.join(u' ')));
        QVERIFY(ilaclar.isEmpty());
    }
};

QTEST_MAIN(TestKullanilanIlaclar)
#include "tst_kullanilanilaclar.moc"
