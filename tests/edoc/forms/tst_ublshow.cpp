// The e-document viewer, headless: every golden UBL document renders from
// its embedded template with its number and payable amount; templates that
// reach for a file, a URL or an imported sheet are refused and the built-in
// one shown after its message; script in the output never runs and nothing
// but data: is loaded; the watermark line goes where the viewer puts it;
// missing files, blank reasons, and a rejection that reaches a stand-in
// integrator on 127.0.0.1 with its reason escaped; the files go on close.

#include "edoc/UblGoruntu.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "edoc/forms/FUblShow.h"

#include "tests/common/web/WebEngineTestMain.h"
#include "tests/harness/DigitalPlanetCevabi.h"
#include "tests/harness/CannedServer.h"
#include "tests/harness/DialogGuard.h"
#include "tests/harness/RecordingInteraction.h"
#include "tests/harness/TestCertificate.h"

#include "common/ApplicationExceptions.h"
#include "db/StoredFiles.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <QXmlStreamReader>

using namespace kalmora::test;

namespace {

// The smallest document the tests need: a number, no amount and no embedded template. Tests save
// it under other file names, yet the page has to show ABC2026000000042, because the number comes
// from the XML.
const QByteArray kBelge = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<Invoice xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\"\n"
            " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\"><cbc:ID>ABC2026000000042</cbc:ID></Invoice>";

// Builds a small working template that prints the document's ID. aGovde lands in the body after
// the number; aUst lands ahead of xsl:output, since XSLT wants xsl:import before the other
// top-level elements. "body {" sits on a line of its own because the watermark test searches for
// exactly that line.
QByteArray sablon(const QByteArray &aGovde, const QByteArray &aUst = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"\n"
            " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\">"
        + aUst + "\n"
            "<xsl:output method=\"html\" encoding=\"UTF-8\"/>\n"
            "<xsl:template match=\"/\"><html><head><title>Belge</title>\n"
            "<style type=\"text/css\">\n"
            "body {\n"
            "  color: black;\n"
            "}\n"
            "</style></head><body><p id=\"no\"><xsl:value-of select=\"//cbc:ID\"/></p>"
        + aGovde + "</body></html></xsl:template>\n"
            "</xsl:stylesheet>";
}

// The document's own number and amount to pay, read from its XML.
QPair<QString, QString> numaraVeTutar(const QByteArray &aXml)
{
    QXmlStreamReader r(aXml);
    QString no, tutar;
    // Depth tells the document's own ID from those of parties and lines. The root makes it 1 and a
    // direct child 2, so only an ID at depth 2 counts, and only the first one.
    int derinlik = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++derinlik;
            // readElementText also consumes the end tag, so the closing branch never sees it and
            // the depth is lowered here. Without that, every later element would seem one level
            // too deep.
            if (derinlik == 2 && r.name() == QLatin1String("ID") && no.isEmpty())
                no = r.readElementText(), --derinlik;
            else if (r.name() == QLatin1String("PayableAmount"))
                tutar = r.readElementText(), --derinlik;
        } else if (r.isEndElement()) {
            --derinlik;
        }
    }
    return {no, tutar};
}

// "1234.5" as a template may print it: as written, with two decimals, Turkish or not.
QStringList tutarBicimleri(const QString &aTutar)
{
    // For "1234.5" the list is "1234.5", "1234.50", "1.234,50" and "1234,50". The C locale drops
    // its group separator, so replacing the point with a comma leaves an ungrouped Turkish form.
    const double d = aTutar.toDouble();
    const QLocale tr(QLocale::Turkish);
    QLocale c(QLocale::C);
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    return {aTutar, c.toString(d, 'f', 2), tr.toString(d, 'f', 2), QString(c.toString(d, 'f', 2)).replace(u'.', u',')};
}

} // namespace

class TestUblShow : public QObject {
    Q_OBJECT
    QTemporaryDir FVeri;
    std::unique_ptr<ServerThread> FSunucu;
    // Path and namespace are used twice, for the canned answers and for the integrator settings;
    // the two sides must agree or the request finds no answer.
    const QString kYol = QStringLiteral("/IntegrationService.asmx");
    const QString kNs = QStringLiteral("http://tempuri.org/");

    // aXml as <temp>/<ad>.xml with aXslt beside it (none when empty).
    QString dosyalar(const QString &aAd, const QByteArray &aXml, const QByteArray &aXslt)
    {
        const QString xml = UblGoruntu::GeciciKlasor() + aAd + QStringLiteral(".xml");
        QFile f(xml);
        f.open(QIODevice::WriteOnly);
        f.write(aXml);
        f.close();
        // Null, not empty, is what means "no template": QByteArray() skips the file, while a
        // non-null empty array would still create one. The template's path comes from
        // SablonDosyasi, the same rule the tests use when they read it back or check that it is
        // gone.
        if (!aXslt.isNull()) {
            QFile s(UblGoruntu::SablonDosyasi(xml));
            s.open(QIODevice::WriteOnly);
            s.write(aXslt);
        }
        return xml;
    }
    // Only hands over the parameters. The document is opened later by Hazirla, which is why a
    // viewer can be made here for a file that does not exist.
    std::unique_ptr<TFUblShow> ac(const QString &aXml, int aBelgeTipi = ebtEFatura, bool aTest = false,
                                  bool aIptal = false, int aSenaryo = efsTemelFatura)
    {
        auto f = std::make_unique<TFUblShow>();
        TFRepoForm::SetFormParameters(f.get(), TFormParameters{{QStringLiteral("FileName"), aXml},
                                                              {QStringLiteral("UUID"), QStringLiteral("5E0C1C62-0B7A-4F34-9C1B-3D2A7F6E8B10")},
                                                              {QStringLiteral("Senaryo"), aSenaryo},
                                                              {QStringLiteral("BelgeTipi"), aBelgeTipi},
                                                              {QStringLiteral("IsTest"), aTest},
                                                              {QStringLiteral("IsIptal"), aIptal}});
        return f;
    }
    // Shown and loaded; the page's text as the user sees it.
    QString goster(TFUblShow &f)
    {
        // The spy is set before Hazirla so that a signal sent early is counted. wait() sees only
        // signals that arrive after it starts, hence the count is looked at first.
        QSignalSpy yuklendi(&f, &TFUblShow::SayfaYuklendi);
        f.Hazirla();
        f.show();
        if (!yuklendi.count() && !yuklendi.wait(20000))
            return QStringLiteral("<yüklenmedi>");
        return script(f, QStringLiteral("document.body ? document.body.innerText : ''")).toString();
    }
    QVariant script(TFUblShow &f, const QString &aKod)
    {
        QVariant sonuc;
        bool bitti = false;
        // ApplicationWorld shares the page's DOM but is separate from the world in which the
        // page's own scripts run, so the tests can look into a page whose scripts are blocked.
        f.Browser()->page()->runJavaScript(aKod, QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
            sonuc = v;
            bitti = true;
        });
        // The answer arrives through a callback, so the event loop is kept turning until it does,
        // for at most 10 seconds.
        QTest::qWaitFor([&] { return bitti; }, 10000);
        // The marker keeps "no answer" apart from a script that answered with nothing, a result
        // scriptAndRequestsBlocked expects.
        return bitti ? sonuc : QVariant(QStringLiteral("<cevap yok>"));
    }

private Q_SLOTS:
    void initTestCase()
    {
        installDialogGuard();
        QVERIFY(FVeri.isValid());
        // Points the application's paths into the temporary directory, before any test asks for
        // its working folder.
        QVERIFY(InitApplicationPaths(FVeri.path()));
        // One server for the whole class, with the certificate the test process shares.
        FSunucu = std::make_unique<ServerThread>(TestCertificate::processWide().serverTls);
    }

    void goldenDocumentsRender_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("sablon");
        const QDir d(QStringLiteral(KALMORA_UBL_GOLDEN));
        const QStringList l = d.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
        // An empty folder would leave the test with no rows, so it is made a failure here.
        QVERIFY(!l.isEmpty());
        // Every document is paired with every template: two documents would give six rows, named
        // like "a.xml eFatura.xslt".
        for (const QString &a : l)
            for (const char *t : {"eArsiv.xslt", "eFatura.xslt", "GibEFatura.xslt"})
                QTest::addRow("%s %s", qPrintable(a), t) << d.filePath(a) << QString::fromLatin1(t);
    }
    // Each golden document under each built-in template (as the writer
    // leaves it beside the document): the page shows its number, the HTML
    // its amount to pay; the files go when the viewer does.
    void goldenDocumentsRender()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, sablon);
        QFile g(dosya);
        QVERIFY(g.open(QIODevice::ReadOnly));
        const QByteArray xml = g.readAll();
        const auto [no, tutar] = numaraVeTutar(xml);
        // A golden file without a number or amount fails here; an empty text would be found in any
        // page and the checks below would prove nothing.
        QVERIFY(!no.isEmpty() && !tutar.isEmpty());
        const QByteArray xslt = TStoredFiles(QStringLiteral("mxsGenel")).Content(sablon).value_or(QByteArray());
        QVERIFY(!xslt.isEmpty());
        const QString yol = dosyalar(QFileInfo(dosya).completeBaseName(), xml, xslt);
        // Recording starts before the viewer opens. The empty message list below then shows that
        // the given template was used, since falling back to the default one comes with a message.
        TRecordedInteraction kayit;
        auto f = ac(yol);
        const QString metin = goster(*f);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")), QStringList());
        QVERIFY2(metin.contains(no), qPrintable(no));
        bool tutarVar = false;
        // One of the four spellings is enough, because templates format amounts differently. The
        // search goes through the HTML, so the amount need not appear in the visible text.
        for (const QString &b : tutarBicimleri(tutar))
            tutarVar = tutarVar || f->Html().contains(b);
        QVERIFY2(tutarVar, qPrintable(tutar));
        QVERIFY(f->EngellenenIstekler().isEmpty());
        // The files are removed when the viewer is destroyed, so the checks have to come after the
        // reset.
        f.reset();
        QVERIFY(!QFile::exists(yol));
        QVERIFY(!QFile::exists(UblGoruntu::SablonDosyasi(yol)));
    }

    // A received invoice: the template embedded in it is written beside it
    // and the page is rendered from that one.
    void embeddedTemplateOfReceivedInvoice()
    {
        QFile g(QStringLiteral(KALMORA_UBL_GOLDEN "/kisi_kdvharic_iskontolu.xml"));
        QVERIFY(g.open(QIODevice::ReadOnly));
        QByteArray xml = g.readAll();
        const QByteArray kendi = sablon("<p>GÖMÜLÜ ŞABLON</p>");
        const qsizetype b = xml.indexOf("<cbc:EmbeddedDocumentBinaryObject");
        QVERIFY(b > 0);
        // Only the base64 text between the opening and closing tag is swapped, from just past '>'
        // up to the end tag. The element and its attributes stay as the golden file has them.
        const qsizetype s = xml.indexOf('>', b) + 1;
        const qsizetype e = xml.indexOf("</cbc:EmbeddedDocumentBinaryObject>", s);
        xml.replace(s, e - s, kendi.toBase64());
        QCOMPARE(UblGoruntu::GomuluSablon(xml), kendi);
        QCOMPARE(UblGoruntu::GomuluSablon(kBelge), QByteArray());
        // Saved without a template, so the only one beside the document is the one
        // GomuluSablonuYaz extracts.
        const QString yol = dosyalar(QStringLiteral("gelen"), xml, QByteArray());
        QVERIFY(UblGoruntu::GomuluSablonuYaz(yol));
        auto f = ac(yol, ebtEFatura, false, false, efsTicariFatura);
        const QString metin = goster(*f);
        QVERIFY(metin.contains(QStringLiteral("GÖMÜLÜ ŞABLON")));
        QVERIFY(metin.contains(numaraVeTutar(xml).first));
    }

    // sizmamali is a text that would appear if the outside file had been read, empty where there
    // is none to look for. reddedilir tells whether the conversion itself is expected to throw.
    void unsafeTemplatesFallBack_data()
    {
        QTest::addColumn<QByteArray>("xslt");
        QTest::addColumn<QString>("sizmamali");
        QTest::addColumn<bool>("reddedilir");
        QTest::newRow("file document()") << sablon("<pre><xsl:value-of select=\"document('file:///etc/passwd')\"/></pre>")
                                         << QStringLiteral("root:") << true;
        QTest::newRow("relative document()") << sablon("<pre><xsl:copy-of select=\"document('/etc/passwd')\"/></pre>")
                                             << QStringLiteral("root:") << true;
        QTest::newRow("network document()")
            << sablon("<pre><xsl:value-of select=\"document('https://127.0.0.1:1/x.xml')\"/></pre>") << QString() << true;
        QTest::newRow("import") << sablon({}, "<xsl:import href=\"file:///etc/passwd\"/>") << QStringLiteral("root:") << true;
        QTest::newRow("include url") << sablon({}, "<xsl:include href=\"https://127.0.0.1:1/a.xslt\"/>") << QString() << true;
        // The DOCTYPE has to follow the XML declaration, so sablon's own declaration is cut off by
        // its length and a new one placed in front together with the entity.
        QTest::newRow("external entity")
            << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE x [<!ENTITY e SYSTEM \"file:///etc/passwd\">]>")
                   + sablon("<pre>&e;</pre>").mid(QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>").size())
            << QStringLiteral("root:") << false;
        // Cut off in the middle of a tag, so it is not well-formed XML; the next row is
        // well-formed but no stylesheet. Both have to end in the same fallback.
        QTest::newRow("broken") << QByteArray("<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\"><xsl:template")
                                << QString() << true;
        QTest::newRow("not xslt") << QByteArray("<html><body>düz</body></html>") << QString() << true;
    }
    // Each is refused with the message and the built-in template is shown instead.
    void unsafeTemplatesFallBack()
    {
        QFETCH(QByteArray, xslt);
        QFETCH(QString, sizmamali);
        QFETCH(bool, reddedilir);
        const QString yol = dosyalar(QStringLiteral("ABC2026000000042"), kBelge, xslt);
        // The entity row leaves early: its template is accepted, so neither the exception nor the
        // fallback message below applies to it.
        if (!reddedilir) {
            // An entity the parser does not load is left out: shown, nothing of the file in it.
            auto f = ac(yol, ebtEFatura);
            const QString metin = goster(*f);
            QVERIFY(metin.contains(QStringLiteral("ABC2026000000042")));
            QVERIFY(!f->Html().contains(sizmamali));
            return;
        }
        // The conversion is first called directly to show that it throws. The viewer, given the
        // same files, has to turn that error into a message and a readable page.
        QVERIFY_THROWS_EXCEPTION(Exception, UblGoruntu::XsltDonusturDosya(yol, UblGoruntu::SablonDosyasi(yol)));
        TRecordedInteraction kayit;
        auto f = ac(yol, ebtEFatura);
        const QString metin = goster(*f);
        QCOMPARE(kayit.Record->Texts(QStringLiteral("message")),
                 QStringList{QStringLiteral("Uyarı|Görüntülenmek istenen belgenin tasarım dosyası(.xslt) uygun formatta "
                                            "değil. Varsayılan xslt ile görüntülenecek.")});
        QVERIFY(metin.contains(QStringLiteral("ABC2026000000042")));
        if (!sizmamali.isEmpty())
            QVERIFY(!f->Html().contains(sizmamali));
        // The fallback template is a file of its own in the working folder, and it has to
        // disappear with the viewer just like the document.
        const QString varsayilan = UblGoruntu::GeciciKlasor() + QStringLiteral("default.xslt");
        QVERIFY(QFile::exists(varsayilan));
        f.reset();
        QVERIFY(!QFile::exists(varsayilan));
        QVERIFY(!QFile::exists(yol));
    }

    // Script of the document never runs; what it would fetch is refused.
    void scriptAndRequestsBlocked()
    {
        // If the script ran, it would change the title from "Belge" and add data-x to the body.
        // The images cover three cases: a network address, a local file and inline data, of which
        // only the last may load.
        const QByteArray xslt = sablon("<script>document.title='calisti';document.body.setAttribute('data-x','1');</script>\n"
            "<img src=\"https://127.0.0.1:9/iz.png\"/><img src=\"file:///etc/hostname\"/>\n"
            "<img src=\"data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR4nGNgYGD4DwABBAEAwS2OUAAAAABJRU5ErkJggg==\"/>\n"
            "<a id=\"git\" href=\"https://127.0.0.1:9/\">git</a>");
        const QString yol = dosyalar(QStringLiteral("ABC2026000000043"), kBelge, xslt);
        auto f = ac(yol);
        const QString metin = goster(*f);
        QVERIFY(metin.contains(QStringLiteral("ABC2026000000042")));
        // The script tag is still in the HTML, so the unchanged title below means the script was
        // present and did not run, not that it had been filtered out.
        QVERIFY(f->Html().contains(QStringLiteral("<script>")));
        QCOMPARE(script(*f, QStringLiteral("document.title")).toString(), QStringLiteral("Belge"));
        // A missing attribute comes back as null, an invalid QVariant. A script call left without
        // an answer would return the marker text and fail here.
        QCOMPARE(script(*f, QStringLiteral("document.body.getAttribute('data-x')")), QVariant());
        // Refused requests may be noted after the page has loaded, so the list is polled for up to
        // 10 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(f->EngellenenIstekler().join(u' ').contains(QStringLiteral("127.0.0.1:9")), 10000);
        for (const QString &u : f->EngellenenIstekler())
            QVERIFY2(!u.startsWith(QStringLiteral("data:")), qPrintable(u));
        // A link followed by the user leaves the document where it is.
        script(*f, QStringLiteral("document.getElementById('git').click()"));
        QTest::qWait(0);
        QCOMPARE(f->Browser()->url().scheme(), QStringLiteral("data"));
    }

    // The second row sets both flags and expects the cancel image alone.
    void watermarks_data()
    {
        QTest::addColumn<bool>("test");
        QTest::addColumn<bool>("iptal");
        QTest::addColumn<QByteArray>("beklenen");
        QTest::newRow("test") << true << false << EBelgePencereAraclari::TestFiligrani();
        QTest::newRow("iptal wins") << true << true << EBelgePencereAraclari::IptalFiligrani();
        QTest::newRow("none") << false << false << QByteArray();
    }
    // One line after "body {" of the style block; the images are the sizes asked.
    void watermarks()
    {
        QFETCH(bool, test);
        QFETCH(bool, iptal);
        QFETCH(QByteArray, beklenen);
        const QString yol = dosyalar(QStringLiteral("ABC2026000000044"), kBelge, sablon({}));
        auto f = ac(yol, ebtEArsiv, test, iptal);
        goster(*f);
        // The viewer writes the watermark into the template file on disk, so that file is read
        // back and not just the HTML.
        QFile s(UblGoruntu::SablonDosyasi(yol));
        QVERIFY(s.open(QIODevice::ReadOnly));
        const QList<QByteArray> satirlar = s.readAll().split('\n');
        // Matches a whole line equal to "body {", so the image line is expected at the very next
        // index.
        const int body = int(satirlar.indexOf("body {"));
        QVERIFY(body > 0);
        if (beklenen.isEmpty()) {
            QVERIFY(!satirlar.join('\n').contains("background-image"));
        } else {
            QCOMPARE(satirlar.value(body + 1),
                     "background-image: url(\"data:image/png;base64, " + beklenen + "\");");
            // The first 40 characters are enough to show that the image went through the
            // conversion into the page.
            QVERIFY(f->Html().contains(QString::fromLatin1(beklenen.left(40))));
        }
        // Decoding both texts proves they are complete images before their sizes are compared.
        QImage t, i;
        QVERIFY(t.loadFromData(QByteArray::fromBase64(EBelgePencereAraclari::TestFiligrani())));
        QVERIFY(i.loadFromData(QByteArray::fromBase64(EBelgePencereAraclari::IptalFiligrani())));
        QCOMPARE(t.size(), QSize(800, 1100));
        QCOMPARE(i.size(), QSize(819, 1199));
    }

    // "body {" before the style block is passed over; no style block, no watermark.
    void watermarkPlacement()
    {
        const QByteArray a = "body {\n<style type=\"text/css\">\np {}\nbody {\nx\n";
        bool eklendi = false;
        const QList<QByteArray> l = UblGoruntu::FiligranEkle(a, "QUJD", &eklendi).split('\n');
        QVERIFY(eklendi);
        QCOMPARE(l.value(4), QByteArray("background-image: url(\"data:image/png;base64, QUJD\");"));
        QCOMPARE(l.value(1), QByteArray("<style type=\"text/css\">"));
        // A style tag without the type attribute does not open the block. The input then comes
        // back byte for byte, and the flag left true by the first call has to be set to false.
        const QByteArray yok = "<style>\nbody {\n";
        QCOMPARE(UblGoruntu::FiligranEkle(yok, "QUJD", &eklendi), yok);
        QVERIFY(!eklendi);
        // Blank input is returned as it is, whitespace included.
        QCOMPARE(UblGoruntu::FiligranEkle(QByteArray("  \n "), "QUJD", &eklendi), QByteArray("  \n "));
    }

    void missingDocument()
    {
        // Making the viewer for an absent file must succeed; the error belongs to Hazirla. QFAIL
        // catches the case where it returns normally.
        auto f = ac(UblGoruntu::GeciciKlasor() + QStringLiteral("yok.xml"));
        try {
            f->Hazirla();
            QFAIL("no error");
        } catch (const Exception &e) {
            QCOMPARE(e.Message(), QStringLiteral("Xml Dosyasına ulaşılamadı."));
        }
    }

    // The same document and template are opened under both scenarios, so the scenario alone
    // decides about the reject button. The accept button stays hidden in either case.
    void rejectButtonOnlyForCommercial_data()
    {
        QTest::addColumn<int>("senaryo");
        QTest::addColumn<bool>("red");
        QTest::newRow("temel") << int(efsTemelFatura) << false;
        QTest::newRow("ticari") << int(efsTicariFatura) << true;
    }
    void rejectButtonOnlyForCommercial()
    {
        QFETCH(int, senaryo);
        QFETCH(bool, red);
        const QString yol = dosyalar(QStringLiteral("ABC2026000000045"), kBelge, sablon({}));
        auto f = ac(yol, ebtEFatura, false, false, senaryo);
        goster(*f);
        QCOMPARE(f->btnRed()->isVisible(), red);
        QVERIFY(!f->btnKabul()->isVisible());
    }

    // A reason of blanks sends nothing; "a&b<c" reaches the stand-in escaped.
    void rejectThroughIntegrator()
    {
        // Rejecting takes two calls, a login ticket and then RejectInvoice, so both need a canned
        // answer before the button is pressed.
        CannedServer &s = FSunucu->server();
        s.setSoapAnswer(kYol, kNs + QStringLiteral("GetFormsAuthenticationTicket"),
                        cevap(QStringLiteral("GetFormsAuthenticationTicket"), QStringLiteral("BILET")));
        s.setSoapAnswer(kYol, kNs + QStringLiteral("RejectInvoice"),
                        cevap(QStringLiteral("RejectInvoice"),
                              QStringLiteral("<ServiceResult>Successful</ServiceResult>"
                                             "<AcceptOrRejectInvoice>true</AcceptOrRejectInvoice>")));
        // The viewer asks this hook for its integrator settings, which lead it to the local server
        // in place of a configured one.
        EBelgePencereAraclari::AyarKaynagi = [this] {
            TEntegratorAyarlari a;
            a.Tip = efktDigitalPlanet;
            a.DigitalPlanet.FirmaKodu = QStringLiteral("ECZ01");
            a.DigitalPlanet.UserName = QStringLiteral("eczaci");
            a.DigitalPlanet.Password = QStringLiteral("Parola1");
            a.DigitalPlanet.Adres = FSunucu->server().url(kYol);
            a.DigitalPlanet.AdAlani = kNs;
            a.DigitalPlanet.ZamanAsimiMs = 10000;
            return a;
        };
        // The hook is shared state and this lambda captures the test object. The guard clears it
        // even when a failing check returns from the test early.
        const auto geri = qScopeGuard([] { EBelgePencereAraclari::AyarKaynagi = nullptr; });
        const QString yol = dosyalar(QStringLiteral("ABC2026000000046"), kBelge, sablon({}));
        auto f = ac(yol, ebtEFatura, false, false, efsTicariFatura);
        goster(*f);

        struct TCevaplar : TRecordingInteraction {
            using TRecordingInteraction::TRecordingInteraction;
            QString Sebep;
            // Acts as a user who types Sebep and confirms; returning true means the prompt was not
            // cancelled.
            bool Input(const QString &, const QString &, QString &aValue) override
            {
                aValue = Sebep;
                return true;
            }
        };
        auto kayit = std::make_shared<TInteractionRecord>();
        // The scope below owns the object. This plain pointer is kept only to change Sebep between
        // presses and is valid as long as the scope lives.
        auto *cevaplar = new TCevaplar(kayit);
        Tools::TInteractionScope kapsam{std::unique_ptr<IInteraction>(cevaplar)};
        // Counted before the first press, so an unchanged count also rules out a ticket request.
        const int once = int(s.rawRequests().size());
        cevaplar->Sebep = QStringLiteral("   ");
        kayit->Answers = {mrYes};
        f->btnRed()->trigger();
        QVERIFY(kayit->Texts(QStringLiteral("message")).contains(QStringLiteral("Uyarı|Red Sebebi Boş Olamaz.")));
        QCOMPARE(int(s.rawRequests().size()), once);
        // No to the question: nothing asked further, nothing sent.
        kayit->Entries.clear();
        kayit->Answers = {mrNo};
        f->btnRed()->trigger();
        QCOMPARE(kayit->Texts(QStringLiteral("message")), QStringList());
        QCOMPARE(int(s.rawRequests().size()), once);

        cevaplar->Sebep = QStringLiteral("a&b<c");
        kayit->Answers = {mrYes};
        f->btnRed()->trigger();
        const QStringList mesajlar = kayit->Texts(QStringLiteral("message"));
        // Exactly one message: the entries were cleared above and the No round added none.
        QCOMPARE(mesajlar.size(), 1);
        QVERIFY2(mesajlar.first().startsWith(QStringLiteral("Başarılı|Fatura Reddedildi.")), qPrintable(mesajlar.first()));
        // The server also keeps the ticket request, so the loop picks out the request that names
        // RejectInvoice.
        QByteArray istek;
        for (const QByteArray &r : s.rawRequests())
            if (r.contains("RejectInvoice"))
                istek = r;
        // Inside XML "&" has to travel as "&amp;" and "<" as "&lt;". Finding the escaped form and
        // not the raw one shows that the reason was escaped before it was sent.
        QVERIFY(istek.contains("a&amp;b&lt;c"));
        QVERIFY(!istek.contains("a&b<c"));
    }

private:
    CannedServer::Answer cevap(const QString &aIslem, const QString &aIcerik)
    {
        return kalmora::test::DigitalPlanetCevabi(aIslem, aIcerik);
    }
};

KALMORA_WEBENGINE_TEST_MAIN(TestUblShow)
#include "tst_ublshow.moc"
