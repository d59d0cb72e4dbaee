// The XML tree of outside documents and the depth bound of every outside
// reader: documents nested deeper than 256 levels refused with a message
// naming them (110,000 and 300,000 deep ones crashed the walks before), the
// tree's names, texts and walks, the parts of a list (each with only its own
// invoice, on 64,000 invoices too), RPC hrefs, the JSON bound against Qt's
// own, and the damaged corpus of bozuk/ with a bounded run of mutations of
// its good files. The sanitizer build (./dev.sh sanitize) runs this program.

#include "common/ApplicationExceptions.h"
#include "common/JsonTools.h"
#include "common/SoapIstemci.h"
#include "common/TextCodec.h"
#include "common/ToolsDerinlik.h"
#include "common/XmlAgaci.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// The shared tail of the depth messages. A test puts the document's name and a space in front, so
// a change in the readers' wording is made here once.
const QString kDerin = QStringLiteral("256 düzeyden derin iç içe yapı içeriyor; okunmadı.");

// Wraps aIc in aDuzey elements of one name: icIce(2, "x") gives <a><a>x</a></a>. The name is taken
// as raw bytes, so it can be in any code page.
QByteArray icIce(int aDuzey, const QByteArray &aIc = {}, const QByteArray &aAd = "a")
{
    return QByteArray("<" + aAd + ">").repeated(aDuzey) + aIc + QByteArray("</" + aAd + ">").repeated(aDuzey);
}

// Runs f and gives the message of the Exception it raised, or an empty string when it raised none.
// Anything else thrown passes through, so a test cannot mistake it for a refusal.
QString hata(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

// Every element's name in document order, by the tree's own walk.
QStringList sirayla(const TXmlDugum &aKok)
{
    QStringList s;
    // The walk starts at the first child, so the root's own name is not in the list. The next
    // element is asked of aKok, which ends the walk at the end of its subtree.
    for (const TXmlDugum *a = aKok.IlkCocuk(); a; a = aKok.SiradakiAlt(a))
        s << a->Ad();
    return s;
}

// A file that cannot be opened and an empty one both give empty bytes, so the caller has to check
// for that.
QByteArray dosyaOku(const QString &aYol)
{
    QFile f(aYol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Bytes of aIyi with a few bytes changed, cut short or a piece repeated.
QByteArray bozulmus(const QByteArray &aIyi, QRandomGenerator &aRastgele)
{
    QByteArray b = aIyi;
    // Of the four equally likely draws, 0 cuts, 1 repeats, and 2 and 3 both reach the default, so
    // about half of the mutations change single bytes.
    switch (aRastgele.bounded(4)) {
    case 0:
        // bounded(n) gives 0 to n - 1, so the cut takes at least one byte off and may leave
        // nothing. qMax keeps the bound at 1 for an empty input.
        return b.left(aRastgele.bounded(qMax<int>(1, int(b.size()))));
    case 1: {
        const int bas = aRastgele.bounded(int(b.size()));
        // Puts a second copy of 1 to 64 bytes right before the first, fewer near the end: "abcdef"
        // with bas 2 and three bytes becomes "abcdecdef".
        return b.insert(bas, b.mid(bas, aRastgele.bounded(64) + 1));
    }
    default: {
        // The upper bound is exclusive: 1 to 8 bytes are changed. One place may be drawn twice, or
        // get the byte it already had.
        const int adet = aRastgele.bounded(1, 9);
        for (int i = 0; i < adet; ++i) {
            // Bytes that mean something to an XML or JSON reader, and two that are not valid UTF-8
            // on their own. The bounded(9) below has to match the number of entries.
            static const char ozel[] = {'\0', '<', '>', '/', '"', '[', '{', '\x80', '\xff'};
            b[aRastgele.bounded(int(b.size()))] =
                aRastgele.bounded(2) ? ozel[aRastgele.bounded(9)] : char(aRastgele.bounded(256));
        }
        return b;
    }
    }
}

// What the readers of a document do with the tree: every walk, every part
// written, every href followed. Raises only the program's Exception.
void agaciKullan(const QByteArray &aBelge)
{
    // Only this first read gives the document a name, so a depth refusal here begins with "Deneme
    // belgesi", as the rows of bozukKume expect.
    const auto belge = TXmlBelge::Oku(aBelge, QStringLiteral("Deneme belgesi"));
    // Refers into the tree that belge holds, so belge has to live to the end of the function.
    const TXmlDugum &kok = *belge->Kok();
    const auto faturaMi = [](const TXmlDugum &d) {
        return d.AdKucuk() == QLatin1String("fatura") || d.YerelKucuk() == QLatin1String("invoice");
    };
    // Built once for the whole tree, then asked for one part per invoice. Each part is read again
    // below, which raises if it was not written as well-formed XML.
    const TXmlParcaYazici parcalar(kok, faturaMi);
    for (const TXmlDugum *a = kok.IlkCocuk(); a; a = kok.SiradakiAlt(a)) {
        if (faturaMi(*a))
            TXmlBelge::Oku(parcalar.Yaz(*a));
        (void)a->Metin().size();
        (void)a->Nitelikler().size();
    }
    TXmlBelge::Oku(TXmlBelge::Yaz(kok));
    if (const TXmlDugum *c = kok.IlkCocuk())
        TXmlBelge::Oku(TXmlBelge::YazKapsamli(*c));
    // The answer is put together by hand: Belge holds the tree and Govde only points into it, so
    // Belge is set first.
    TSoapCevabi c;
    c.Belge = TXmlBelge::Oku(aBelge);
    c.Govde = c.Belge->Kok()->IlkAlt(QStringLiteral("soapenv:Body"));
    // A document without a SOAP body is walked from its root, so plain invoices and damaged files
    // go through the href code too.
    if (!c.Govde)
        c.Govde = c.Belge->Kok();
    for (const TXmlDugum *a = c.Govde->IlkCocuk(); a; a = c.Govde->SiradakiAlt(a))
        for (const TXmlDugum *o : c.Ogeler(c.Coz(a)))
            (void)c.AlanMetni(o, QStringLiteral("sayfano"));
}

// Only excess depth is expected to raise here. JSON with a syntax error passes without a message,
// as the "cut JSON" row of bozukKume shows. Writing the document back is the second walk over it.
void jsonKullan(const QByteArray &aMetin)
{
    const QJsonDocument d = Tools::JsonOku(aMetin, QStringLiteral("Deneme cevabı"));
    (void)d.toJson(QJsonDocument::Compact);
}

// Mutations for each file of the corpus; the 11 rows of bozukKume make 2,750 in all.
constexpr int kMutasyon = 250;

} // namespace

// Each slot ending in _data fills a table, and the slot of the same name runs once for every row
// of it, fetching the columns by name. The slots share nothing but the temporary directory, which
// is removed with the object.
class TestXmlAgaci : public QObject {
    Q_OBJECT
    QTemporaryDir klasor;

private Q_SLOTS:
    // A failure here keeps the other tests from running, so they can use the directory without
    // checking it.
    void initTestCase() { QVERIFY(klasor.isValid()); }

    // --- the depth bound ------------------------------------------------------
    void derinlik_data()
    {
        QTest::addColumn<QByteArray>("belge");
        QTest::addColumn<QString>("ne"); // the name given for the document
        QTest::addColumn<QString>("hataMetni"); // empty: read
        const QString xml = QStringLiteral("XML belgesi ") + kDerin;
        // The bound is inclusive: 256 levels, the root counted, are read and the 257th is refused.
        QTest::newRow("256 levels") << icIce(256) << QString() << QString();
        QTest::newRow("257 levels") << icIce(257) << QString() << xml;
        // The outer element is one level itself, hence 110,000 - 1 inside it. At 7 bytes for each
        // <a></a> pair this is the 770 KB of the row's name.
        QTest::newRow("an e-fatura nested 110,000 deep (770 KB)")
            << "<e-fatura>" + icIce(110000 - 1) + "</e-fatura>" << QString() << xml;
        QTest::newRow("300,000 deep, named") << icIce(300000) << QStringLiteral("Depo servisinin cevabı")
                                             << QStringLiteral("Depo servisinin cevabı ") + kDerin;
        // The depth has to be noticed while elements open: a reader that first looked for the end
        // tags would report those instead.
        QTest::newRow("300,000 opened, never closed") << QByteArray("<a>").repeated(300000) << QString() << xml;
        // The element's name has bytes above ASCII that are not valid UTF-8, so the depth is
        // reached only if the declared encoding is followed.
        QTest::newRow("deep in the Windows code page")
            << QByteArray("<?xml version=\"1.0\" encoding=\"windows-1254\"?>")
                   + icIce(100000, TextCodec::toWindows1254(QStringLiteral("İLAÇ")))
            << QString() << xml;
        // Kept in a variable because utf16() points into it. Each character is two bytes, and the
        // mark FF FE in front announces little-endian order.
        const QString u16 = QString::fromLatin1(icIce(100000));
        QTest::newRow("deep in UTF-16")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(u16.utf16()), u16.size() * 2)
            << QString() << xml;
        // Siblings are no depth.
        QTest::newRow("100,000 siblings") << "<k>" + QByteArray("<a/>").repeated(100000) + "</k>" << QString() << QString();
    }
    void derinlik()
    {
        QFETCH(QByteArray, belge);
        QFETCH(QString, ne);
        QFETCH(QString, hataMetni);
        std::unique_ptr<TXmlBelge> b;
        // b stays null when the read raises. The message is compared first, so the return below is
        // taken only by rows that expected the refusal.
        QCOMPARE(hata([&] { b = TXmlBelge::Oku(belge, ne); }), hataMetni);
        if (!b)
            return;
        // Walked to the end without recursion, written back whole.
        int n = 0;
        for (const TXmlDugum *a = b->Kok()->IlkCocuk(); a; a = b->Kok()->SiradakiAlt(a))
            ++n;
        // The walk leaves out the root. With 256 nested <a> the text has 256 "<a" and the walk
        // finds 255; under <k> the root is no "<a", so all 100,000 siblings count.
        QCOMPARE(n, belge.count("<a") - (belge.startsWith("<k>") ? 0 : 1));
        // The written form may differ from the input in detail, so only a floor on its size is
        // checked, which a write that stopped early would miss.
        QVERIFY(TXmlBelge::Yaz(*b->Kok()).size() > belge.size() / 2);
    }

    // The check before Qt's DOM reader: the depth alone, whatever else is
    // wrong (the DOM reader says that).
    void domOncesi_data()
    {
        QTest::addColumn<QByteArray>("belge");
        QTest::addColumn<bool>("derin");
        QTest::newRow("256 levels") << icIce(256) << false;
        QTest::newRow("257 levels") << icIce(257) << true;
        QTest::newRow("deep, never closed") << QByteArray("<a>").repeated(100000) << true;
        // The wrong end tag comes before the 1,000 levels, and the check ends there without
        // reporting depth.
        QTest::newRow("deep after an error") << "<a><b></a>" + icIce(1000) << false;
        QTest::newRow("not XML") << QByteArray("{[[[[") << false;
        const QString u16 = QString::fromLatin1(icIce(1000));
        QTest::newRow("deep in UTF-16")
            << QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char *>(u16.utf16()), u16.size() * 2) << true;
    }
    void domOncesi()
    {
        QFETCH(QByteArray, belge);
        QFETCH(bool, derin);
        const QString m = QStringLiteral("Merkez bankası kur bilgisi ") + kDerin;
        // The same check in its two forms, one returning the message and one raising it; both have
        // to give the same text.
        QCOMPARE(Tools::XmlDerinlikHatasi(belge, QStringLiteral("Merkez bankası kur bilgisi")).value_or(QString()),
                 derin ? m : QString());
        QCOMPARE(hata([&] { Tools::XmlDerinliginiDenetle(belge, QStringLiteral("Merkez bankası kur bilgisi")); }),
                 derin ? m : QString());
    }

    // A file is named in the message.
    void dosyaAdi()
    {
        const QString yol = klasor.filePath(QStringLiteral("derin fatura.xml"));
        QFile f(yol);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<e-fatura>" + icIce(300) + "</e-fatura>");
        // Closing writes out what is still buffered, so the reader below sees the whole file.
        f.close();
        QCOMPARE(hata([&] { TXmlBelge::DosyadanOku(yol); }),
                 QStringLiteral("\"%1\" dosyası ").arg(QDir::toNativeSeparators(yol)) + kDerin);
    }

    // --- the tree ----------------------------------------------------------------
    void agac()
    {
        const QByteArray xml = "<?xml version=\"1.0\"?>\n<k xmlns=\"urn:a\" xmlns:p=\"urn:p\">\n"
                               "  <p:Bir id=\"1\" p:tur=\"x\">metin &amp; devamı</p:Bir>\n"
                               "  <iki> </iki>\n"
                               "  <uc>ön<ic/>son<![CDATA[<ham>]]></uc>\n"
                               "  <p:Bir xmlns:p=\"urn:q\">ikinci</p:Bir>\n"
                               "  <IKI/>\n"
                               "</k>";
        const auto b = TXmlBelge::Oku(xml);
        const TXmlDugum *k = b->Kok();
        QCOMPARE(k->Ad(), QStringLiteral("k"));
        QCOMPARE(k->AdAlani(), QStringLiteral("urn:a"));
        QCOMPARE(k->Ust(), nullptr);
        QCOMPARE(k->AdAlanlari().size(), 2);
        QCOMPARE(k->Metin(), QString()); // the layout between elements is no text
        // Only elements are counted, and only direct ones: ic belongs to uc.
        QCOMPARE(k->Cocuklar().size(), 5);
        QCOMPARE(sirayla(*k), (QStringList{"p:Bir", "iki", "uc", "ic", "p:Bir", "IKI"}));

        // Names are found whatever their case, and of the two p:Bir children the first is given.
        const TXmlDugum *bir = k->Cocuk(QStringLiteral("P:BIR"));
        QVERIFY(bir);
        QCOMPARE(bir->Metin(), QStringLiteral("metin & devamı"));
        QCOMPARE(bir->Nitelikler().value(QStringLiteral("id")).toString(), QStringLiteral("1"));
        QCOMPARE(bir->Nitelikler().value(QStringLiteral("urn:p"), QStringLiteral("tur")).toString(), QStringLiteral("x"));
        // One qualified name, two namespaces: told apart by URI.
        const TXmlDugum *ikinci = k->CocukNs(QStringLiteral("urn:q"), QStringLiteral("bir"));
        QVERIFY(ikinci && ikinci != bir);
        QCOMPARE(ikinci->Metin(), QStringLiteral("ikinci"));
        QCOMPARE(k->CocukNs(QStringLiteral("urn:p"), QStringLiteral("BİR")), nullptr);
        QCOMPARE(k->CocukNs(QStringLiteral("urn:p"), QStringLiteral("bir")), bir);
        // iki and IKI have no prefix, so both are in the root's default namespace, and case is
        // ignored here too.
        QCOMPARE(k->TumAltlarNs(QStringLiteral("urn:a"), QStringLiteral("iki")).size(), 2);
        QCOMPARE(k->Cocuklari(QStringLiteral("iki")).size(), 2);

        const TXmlDugum *iki = bir->Sonraki();
        QCOMPARE(iki->Metin(), QStringLiteral(" ")); // a leaf's own blank stays
        const TXmlDugum *uc = k->IlkAlt(QStringLiteral("uc"));
        QCOMPARE(uc->Metin(), QStringLiteral("önson<ham>")); // mixed content joined
        const TXmlDugum *ic = k->IlkAlt(QStringLiteral("ic"));
        QCOMPARE(ic->Ust(), uc);
        // Ata is true when the element it is asked of lies above the one given, at whatever
        // distance: k is two levels above ic.
        QVERIFY(k->Ata(ic) && uc->Ata(ic) && !ic->Ata(uc) && !bir->Ata(ic));
        // Steps over everything inside uc; the plain walk would come to ic first.
        QCOMPARE(k->AltinSonrasi(uc), ikinci);
        QCOMPARE(uc->SiradakiAlt(ic), nullptr); // the walk stays within uc
        QCOMPARE(k->IlkAlt(QStringLiteral("yok")), nullptr);

        // Written back it reads the same; an element alone keeps the
        // declarations it uses.
        const auto yeniden = TXmlBelge::Oku(TXmlBelge::Yaz(*k));
        QCOMPARE(sirayla(*yeniden->Kok()), sirayla(*k));
        QCOMPARE(yeniden->Kok()->IlkAlt(QStringLiteral("uc"))->Metin(), QStringLiteral("önson<ham>"));
        // The prefix p is declared on the root, not on this element. Without that declaration
        // carried along, the part could not be read alone.
        const auto tek = TXmlBelge::Oku(TXmlBelge::YazKapsamli(*bir));
        QCOMPARE(tek->Kok()->AdAlani(), QStringLiteral("urn:p"));
        QCOMPARE(tek->Kok()->Nitelikler().value(QStringLiteral("urn:p"), QStringLiteral("tur")).toString(),
                 QStringLiteral("x"));
    }

    // --- the parts of a list -------------------------------------------------------
    void parcalar_data()
    {
        QTest::addColumn<QString>("hedef"); // the "no" of the invoice, or an element's name
        QTest::addColumn<QByteArray>("parca");
        // What every part keeps: the elements around the invoices, before and after them. The rows
        // differ only in what stands between the two.
        const QByteArray bas = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><e-fatura><sirket>S</sirket>";
        const QByteArray son = "<son>Z</son></e-fatura>\n";
        QTest::newRow("inside a group") << "1" << bas + "<grup><fatura><no>1</no></fatura></grup>" + son;
        QTest::newRow("holding another") << "2"
                                         << bas + "<grup><fatura><no>2</no><fatura><no>ic</no></fatura></fatura></grup>" + son;
        // The group is missing from this part altogether, since it holds nothing but other
        // invoices.
        QTest::newRow("beside the group") << "3" << bas + "<fatura><no>3</no></fatura>" + son;
        QTest::newRow("not an invoice") << "sirket" << bas + son;
        QTest::newRow("the root") << "e-fatura" << bas + son;
    }
    void parcalar()
    {
        QFETCH(QString, hedef);
        QFETCH(QByteArray, parca);
        const auto b = TXmlBelge::Oku("<e-fatura>\n <sirket>S</sirket>\n <grup><fatura><no>1</no></fatura>"
                                      "<fatura><no>2</no><fatura><no>ic</no></fatura></fatura></grup>\n"
                                      " <fatura><no>3</no></fatura><son>Z</son></e-fatura>");
        const TXmlDugum *k = b->Kok();
        const TXmlParcaYazici y(*k, [](const TXmlDugum &d) { return d.AdKucuk() == QLatin1String("fatura"); });
        const TXmlDugum *d = nullptr;
        // The number is taken from a direct child, so the outer invoice answers to "2" and the one
        // inside it to "ic". Every invoice of this document has a <no>, which the call on Cocuk
        // relies on.
        for (TXmlDugum *f : k->TumAltlar(QStringLiteral("fatura")))
            if (f->Cocuk(QStringLiteral("no"))->Metin() == hedef)
                d = f;
        // The remaining rows name an element. The root is compared on its own because IlkAlt looks
        // only below it.
        if (!d)
            d = k->Ad() == hedef ? k : k->IlkAlt(hedef);
        QVERIFY(d);
        QCOMPARE(QString::fromUtf8(y.Yaz(*d)).remove(u'\n'), QString::fromUtf8(parca).remove(u'\n'));
        // An element of another tree has no place in this one, and asking for its part has to
        // raise.
        const auto baska = TXmlBelge::Oku("<x/>");
        QVERIFY(!hata([&] { y.Yaz(*baska->Kok()); }).isEmpty());
    }

    // Each of 64,000 invoices comes out alone, with the header around it.
    void buyukListe()
    {
        const int n = 64000;
        const QByteArray bas = "<e-fatura><sirket>BÜYÜK DEPO</sirket>";
        // Makes both the input and the expected part, so the two cannot drift apart.
        const auto fatura = [](int i) {
            return "<fatura><sayfano>A" + QByteArray::number(i) + "</sayfano><geneltutar>1,5</geneltutar></fatura>";
        };
        QByteArray xml = bas;
        for (int i = 0; i < n; ++i)
            xml += fatura(i);
        xml += "</e-fatura>";
        const auto b = TXmlBelge::Oku(xml);
        const TXmlParcaYazici y(*b->Kok(), [](const TXmlDugum &d) { return d.AdKucuk() == QLatin1String("fatura"); });
        const QList<TXmlDugum *> l = b->Kok()->TumAltlar(QStringLiteral("fatura"));
        QCOMPARE(l.size(), n);
        for (int i = 0; i < n; ++i) {
            const QByteArray p = y.Yaz(*l[i]);
            const QByteArray beklenen = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + bas + fatura(i) + "</e-fatura>\n";
            // Compared by hand so that a failure names the invoice's index, which QCOMPARE would
            // not.
            if (p != beklenen)
                QFAIL(qPrintable(QStringLiteral("invoice %1: %2").arg(i).arg(QString::fromUtf8(p))));
        }
    }

    // RPC answers: every href followed through one index, the first of an
    // id standing; an href to nothing stays where it is.
    void rpcHref()
    {
        QByteArray xml = "<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body>"
                         "<r><liste href=\"#l\"/><bos href=\"#\"/><kayip href=\"#yok\"/></r><dizi id=\"l\">";
        const int n = 64000;
        // Two hops lead to a value: liste points to dizi, whose items each point to an <m> further
        // down the body.
        for (int i = 0; i < n; ++i)
            xml += "<o href=\"#i" + QByteArray::number(i) + "\"/>";
        xml += "</dizi>";
        for (int i = 0; i < n; ++i)
            xml += "<m id=\"i" + QByteArray::number(i) + "\"><no>N" + QByteArray::number(i) + "</no></m>";
        // A second element with the id i0. Item 0 must still read N0 and not "ikinci".
        xml += "<m id=\"i0\"><no>ikinci</no></m></s:Body></s:Envelope>";
        TSoapCevabi c;
        c.Belge = TXmlBelge::Oku(xml);
        // The envelope's only child is its body. The pointer is good as long as c.Belge is.
        c.Govde = c.Belge->Kok()->Cocuklar().front();
        const TXmlDugum *r = c.Bul(QStringLiteral("r"));
        const QList<const TXmlDugum *> ogeler = c.Ogeler(c.Alan(r, QStringLiteral("liste")));
        QCOMPARE(ogeler.size(), n);
        for (int i = 0; i < n; ++i)
            if (c.AlanMetni(ogeler[i], QStringLiteral("no")) != QStringLiteral("N%1").arg(i))
                QFAIL(qPrintable(QStringLiteral("item %1").arg(i)));
        QCOMPARE(c.Alan(r, QStringLiteral("bos"))->Ad(), QStringLiteral("bos"));
        QCOMPARE(c.Alan(r, QStringLiteral("kayip"))->Ad(), QStringLiteral("kayip"));
    }

    // --- JSON ---------------------------------------------------------------------
    void json_data()
    {
        QTest::addColumn<QByteArray>("metin");
        QTest::addColumn<QString>("hataMetni");
        const QString derin = QStringLiteral("İTS cevabı ") + kDerin;
        QTest::newRow("256 arrays") << QByteArray(256, '[') + QByteArray(256, ']') << QString();
        QTest::newRow("257 arrays") << QByteArray(257, '[') + QByteArray(257, ']') << derin;
        QByteArray nesne;
        // Each turn opens an object and an array, so 200 turns make 400 levels. Either kind
        // counted alone would stay at 200 and pass the bound.
        for (int i = 0; i < 200; ++i)
            nesne += "{\"a\":[";
        nesne += "1" + QByteArray("]}").repeated(200);
        QTest::newRow("400 of objects and arrays") << nesne << derin;
        QTest::newRow("100,000 deep") << QByteArray(100000, '[') + QByteArray(100000, ']') << derin;
        // The escaped quote does not end the string. A check that took it for the end would count
        // the brackets after it as levels.
        QTest::newRow("brackets in strings") << "{\"a\":\"" + QByteArray("[{\\\"").repeated(1000) + "\"}" << QString();
        QTest::newRow("cut short, deep") << QByteArray(5000, '{') << derin;
    }
    void json()
    {
        QFETCH(QByteArray, metin);
        QFETCH(QString, hataMetni);
        QJsonParseError e{};
        // The raising reader and the plain check have to agree on every row. The parser's own
        // error goes to e and is not looked at.
        QCOMPARE(hata([&] { Tools::JsonOku(metin, QStringLiteral("İTS cevabı"), &e); }), hataMetni);
        QCOMPARE(Tools::JsonDerinlikHatasi(metin, QStringLiteral("İTS cevabı")).value_or(QString()), hataMetni);
    }

    // What Qt's own parser does: it reads 1,024 levels and refuses more
    // without recursing further (the bound above is well within both).
    void qtJsonSiniri()
    {
        QJsonParseError e{};
        QVERIFY(!QJsonDocument::fromJson(QByteArray(1024, '[') + QByteArray(1024, ']'), &e).isNull());
        QCOMPARE(e.error, QJsonParseError::NoError);
        QVERIFY(QJsonDocument::fromJson(QByteArray(1025, '[') + QByteArray(1025, ']'), &e).isNull());
        QCOMPARE(e.error, QJsonParseError::DeepNesting);
        // Far past the limit the answer is still an error and not an exhausted stack.
        QVERIFY(QJsonDocument::fromJson(QByteArray(300000, '[') + QByteArray(300000, ']'), &e).isNull());
        QCOMPARE(e.error, QJsonParseError::DeepNesting);
    }

    // --- the damaged corpus -----------------------------------------------------
    void bozukKume_data()
    {
        QTest::addColumn<QString>("dosya");
        QTest::addColumn<QString>("hataBasi"); // empty: reads; "*": any Turkish message
        QTest::newRow("list") << "liste.xml" << QString();
        QTest::newRow("UBL invoice") << "ubl_fatura.xml" << QString();
        QTest::newRow("RPC answer") << "rpc_cevap.xml" << QString();
        QTest::newRow("deep") << "derin.xml" << "Deneme belgesi 256 düzeyden derin";
        QTest::newRow("deep, never closed") << "derin_kapanmamis.xml" << "Deneme belgesi 256 düzeyden derin";
        QTest::newRow("cut short") << "kesik.xml" << "XML belgesi okunamadı";
        QTest::newRow("garbage") << "cop.bin" << "XML belgesi okunamadı";
        QTest::newRow("JSON answer") << "its_cevap.json" << QString();
        QTest::newRow("deep JSON") << "derin.json" << "Deneme cevabı 256 düzeyden derin";
        QTest::newRow("brackets in strings") << "dizgide.json" << QString();
        QTest::newRow("cut JSON") << "kesik.json" << QString();
    }
    void bozukKume()
    {
        QFETCH(QString, dosya);
        QFETCH(QString, hataBasi);
        const QByteArray b = dosyaOku(QFINDTESTDATA(QStringLiteral("bozuk/") + dosya));
        // A file that was not found ends the row here. The mutations need at least one byte to
        // draw a position from.
        QVERIFY(!b.isEmpty());
        const bool json = dosya.endsWith(QLatin1String(".json"));
        const QString h = hata([&] { json ? jsonKullan(b) : agaciKullan(b); });
        QVERIFY2(hataBasi.isEmpty() ? h.isEmpty() : h.startsWith(hataBasi), qPrintable(h));
        // Mutations of the file: each reads or is refused with a message.
        QRandomGenerator rastgele(20261219);
        // The generator starts from a fixed seed in every row, so a failing mutation comes again
        // on the next run and does not depend on the other rows.
        for (int i = 0; i < kMutasyon; ++i) {
            const QByteArray m = bozulmus(b, rastgele);
            const QString mh = hata([&] { json ? jsonKullan(m) : agaciKullan(m); });
            // A refusal has to come from one of the known readers: its message names XML, the
            // test's own document name or a part. Other text fails the row and is shown.
            if (!mh.isEmpty() && !mh.contains(QLatin1String("XML")) && !mh.contains(QLatin1String("Deneme"))
                && !mh.contains(QLatin1String("parçası")))
                QFAIL(qPrintable(mh));
        }
    }
};

// The readers need no window, so the program runs on a QCoreApplication alone.
QTEST_GUILESS_MAIN(TestXmlAgaci)
#include "tst_xmlagaci.moc"
