// The interaction result page: sections, the severity filter, escaping.

#include "druginfo/EtkilesimSayfasi.h"

#include <QtTest>

namespace {

TRenkJsonDto renk(int aId, const QString &aKod)
{
    TRenkJsonDto r;
    r.Id = aId;
    r.RenkCode = aKod;
    return r;
}

// Shared fixture: a warning with colour Id 2 and an interaction with colour Id 1, so a filter on
// one Id drops exactly one of them. Markup characters sit in the names and the warning text.
TEtkilesimJsonDto cevap()
{
    TEtkilesimJsonDto e;
    TStokUyariJsonDto u;
    u.Stok.Urunadi = QStringLiteral("ASPİRİN <b>");
    u.Renk = renk(2, QStringLiteral("#ffaa00"));
    u.Aciklama = QStringLiteral("<script>document.title='x'</script>");
    e.StokUyariList.push_back(u);
    TStokEtkilesimiJsonDto i;
    i.Stok.Urunadi = QStringLiteral("A");
    i.EtkilenenStok.Urunadi = QStringLiteral("B & C");
    // Starts with a valid CSS colour name, then adds a second declaration, so it must be refused
    // as a whole.
    i.Renk = renk(1, QStringLiteral("red;background:url(javascript:x)"));
    i.Aciklama = QStringLiteral("etkileşim");
    e.StokEtkilesimiList.push_back(i);
    return e;
}

} // namespace

class TestEtkilesimSayfasi : public QObject {
    Q_OBJECT
private slots:
    void emptyAnswerSaysNothingFound()
    {
        const QString html = EtkilesimSayfasi::GetEtkilesimHtml({}, {});
        QVERIFY(html.contains(EtkilesimSayfasi::BulunamadiMetni));
        QVERIFY(!html.contains(QStringLiteral("Uyarılar")));
        // An exact suffix match: even a newline after the closing tag fails it.
        QVERIFY(html.endsWith(QStringLiteral("</body>\n</html>")));
    }

    void textsAreEscapedAndColoursChecked()
    {
        // The empty filter lets both severities through, as the checks below expect text from each
        // entry.
        const QString html = EtkilesimSayfasi::GetEtkilesimHtml(cevap(), {});
        QVERIFY(!html.contains(QStringLiteral("<script>")));
        QVERIFY(html.contains(QStringLiteral("&lt;script&gt;")));
        QVERIFY(html.contains(QStringLiteral("ASPİRİN &lt;b&gt;")));
        QVERIFY(html.contains(QStringLiteral("B &amp; C")));
        QVERIFY(html.contains(QStringLiteral("border-bottom-color:#ffaa00")));
        // HTML escaping would leave this word intact, so its absence shows that the colour code
        // was dropped, not just escaped.
        QVERIFY(!html.contains(QStringLiteral("javascript")));
        QVERIFY(html.contains(QStringLiteral("İlaç-İlaç Etkileşimi")));
        QVERIFY(!html.contains(EtkilesimSayfasi::BulunamadiMetni));
    }

    // A filtered section keeps its heading; "nothing found" is not written.
    void severityFilterKeepsHeadings()
    {
        // Keeps Id 1 and removes the Id 2 warning, leaving its section empty.
        const QString html = EtkilesimSayfasi::GetEtkilesimHtml(cevap(), {1});
        QVERIFY(html.contains(QStringLiteral("<p class=\"baslik\">Uyarılar</p>")));
        QVERIFY(!html.contains(QStringLiteral("ASPİRİN")));
        QVERIFY(html.contains(QStringLiteral("etkileşim")));
        QVERIFY(!html.contains(EtkilesimSayfasi::BulunamadiMetni));
    }

    // A hash with six hex digits comes back unchanged, letter case included; the other rows expect
    // the fallback #eee.
    void colours_data()
    {
        QTest::addColumn<QString>("renk");
        QTest::addColumn<QString>("sonuc");
        QTest::newRow("ok") << "#A1b2C3" << "#A1b2C3";
        QTest::newRow("short") << "#fff" << "#eee";
        QTest::newRow("name") << "red" << "#eee";
        // The first seven characters alone would pass, so this row catches a check that matches
        // only a prefix.
        QTest::newRow("injection") << "#ffffff\" onload=\"x" << "#eee";
        QTest::newRow("empty") << "" << "#eee";
    }
    void colours()
    {
        // Runs once per data row; the fetched names and types must match the columns added in
        // colours_data().
        QFETCH(QString, renk);
        QFETCH(QString, sonuc);
        QCOMPARE(EtkilesimSayfasi::GuvenliRenk(renk), sonuc);
    }

    void errorPageNamesTheFailure()
    {
        const QString html = EtkilesimSayfasi::HataHtml(QStringLiteral("Vademecum servisi <15> saniye"));
        QVERIFY(html.contains(QStringLiteral("Vademecum servisi &lt;15&gt; saniye")));
        QVERIFY(!html.contains(EtkilesimSayfasi::BulunamadiMetni));
    }
};

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestEtkilesimSayfasi)
#include "tst_etkilesimsayfasi.moc"
