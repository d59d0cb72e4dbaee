/*
 * Turns a UBL document and its XSLT template into HTML, and finds or prepares that template: taken
 * out of the document, from the stored defaults, or with a watermark line added. The functions on
 * files read bytes and hand them to the functions on text. XsltDonustur works through process-wide
 * hooks of libxml2 and libxslt, so it holds gKilit throughout and collects their reports through
 * gHatalar. Failed file access and failed transforms end in an Exception, while having no template
 * is a normal answer: empty bytes or false.
 */
#include "edoc/UblGoruntu.h"

#include "common/ApplicationExceptions.h"
#include "common/OzelDosya.h"
#include "db/StoredFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>
#include <libxslt/documents.h>
#include <libxslt/security.h>
#include <libxslt/transform.h>
#include <libxslt/xslt.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>

namespace UblGoruntu {

namespace {

const QString kXmlYok = QStringLiteral("Xml Dosyasına ulaşılamadı.");

// What the libraries reported during one transform, and what the template
// tried to reach.
struct THatalar {
    QString Metin;
    QString Erisim;
};
// The error functions of libxml2 and libxslt are process-wide: one transform at a time.
std::mutex gKilit;
// Points at the THatalar local to the running XsltDonustur and is null outside a transform. The
// callbacks read it without locking, so it must be changed under gKilit.
THatalar *gHatalar = nullptr;

// Adds one report as its own line. The limit is tested before adding, so the text can pass 2000
// characters by one report: at 1990 a message of 500 still goes in, and the next one is dropped.
void HataEkle(const QString &aSatir)
{
    if (!gHatalar)
        return;
    QString s = aSatir.trimmed();
    if (s.isEmpty() || gHatalar->Metin.size() > 2000)
        return;
    if (!gHatalar->Metin.isEmpty())
        gHatalar->Metin += QLatin1Char('\n');
    gHatalar->Metin += s;
}

void GenelHata(void *, const char *aMsg, ...)
{
    // vsnprintf cuts a message at 1023 bytes and still ends it with a zero, so a long report is
    // shortened and cannot overrun the buffer.
    char tampon[1024];
    va_list args;
    va_start(args, aMsg);
    std::vsnprintf(tampon, sizeof tampon, aMsg, args);
    va_end(args);
    HataEkle(QString::fromUtf8(tampon));
}

void YapisalHata(void *, const xmlError *aHata)
{
    if (aHata && aHata->message)
        HataEkle(QString::fromUtf8(aHata->message));
}

// Every file, folder and network access of a template is refused, and noted.
int Yasak(xsltSecurityPrefsPtr, xsltTransformContextPtr, const char *aHedef)
{
    // The first refused target is kept, so later ones do not hide where the trouble began.
    // XsltDonustur takes a non-empty Erisim as a failure even when the processor carried on.
    if (gHatalar && gHatalar->Erisim.isEmpty())
        gHatalar->Erisim = QString::fromUtf8(aHedef ? aHedef : "");
    // For libxslt 0 means that the access is forbidden.
    return 0;
}

// Nothing is loaded from outside the two texts, whatever the preferences let through.
xmlDocPtr YuklemeYok(const xmlChar *aUri, xmlDictPtr, int, void *, xsltLoadType)
{
    if (gHatalar && gHatalar->Erisim.isEmpty())
        gHatalar->Erisim = QString::fromUtf8(reinterpret_cast<const char *>(aUri ? aUri : BAD_CAST ""));
    return nullptr;
}

// Builds the refusing preferences on the first call and returns the same object afterwards. It is
// not freed, because libxslt's default keeps pointing to it. It has to run before a template is
// parsed: imports are resolved during parsing, when no transform context exists yet.
xsltSecurityPrefsPtr Tercihler()
{
    static xsltSecurityPrefsPtr p = [] {
        xsltSecurityPrefsPtr t = xsltNewSecurityPrefs();
        for (xsltSecurityOption o : {XSLT_SECPREF_READ_FILE, XSLT_SECPREF_WRITE_FILE, XSLT_SECPREF_CREATE_DIRECTORY,
                                     XSLT_SECPREF_READ_NETWORK, XSLT_SECPREF_WRITE_NETWORK})
            xsltSetSecurityPrefs(t, o, &Yasak);
        // Imports and includes of a style sheet are checked with the default ones.
        xsltSetDefaultSecurityPrefs(t);
        xsltSetLoaderFunc(&YuklemeYok);
        return t;
    }();
    return p;
}

struct TDocSil {
    void operator()(xmlDoc *d) const { xmlFreeDoc(d); }
};
struct TSablonSil {
    void operator()(xsltStylesheet *s) const { xsltFreeStylesheet(s); }
};
struct TBaglamSil {
    void operator()(xsltTransformContext *c) const { xsltFreeTransformContext(c); }
};
using TDoc = std::unique_ptr<xmlDoc, TDocSil>;

// No network, no DTD loaded, entities left as references.
constexpr int kSecenekler = XML_PARSE_NONET | XML_PARSE_NOCDATA;

// Gives null when the text is not well-formed; the parser's reasons have then reached gHatalar
// through the callbacks. aAd is the name used for the document in messages, the bytes come from
// aMetin.
TDoc Oku(const QByteArray &aMetin, const char *aAd)
{
    return TDoc(xmlReadMemory(aMetin.constData(), int(aMetin.size()), aAd, nullptr, kSecenekler));
}

[[noreturn]] void Hata(const QString &aNe, const THatalar &aHatalar)
{
    QString m = aNe;
    if (!aHatalar.Erisim.isEmpty())
        m += QStringLiteral("\nTasarım dosyası dış bir kaynağa erişmek istedi, izin verilmedi: ") + aHatalar.Erisim;
    if (!aHatalar.Metin.isEmpty())
        m += QStringLiteral("\n") + aHatalar.Metin;
    throw Exception(m);
}

// A folder, a missing file and one that cannot be opened all raise the caller's message. An empty
// file is no failure and gives empty bytes.
QByteArray DosyaOku(const QString &aDosya, const QString &aYokMesaji)
{
    QFile f(aDosya);
    if (!QFileInfo(aDosya).isFile() || !f.open(QIODevice::ReadOnly))
        throw Exception(aYokMesaji);
    return f.readAll();
}

} // namespace

QString GeciciKlasor()
{
    QString xml = TempXmlPath();
    if (xml.isEmpty())
        throw Exception(QStringLiteral("Programın geçici klasörü belirlenmemiş."));
    // The parent of the "xml" folder is wanted: "/p/temp/xml/" becomes "/p/temp", and the slash is
    // put back because cleanPath strips it.
    const QString klasor = QDir::cleanPath(QDir(xml).absoluteFilePath(QStringLiteral(".."))) + QLatin1Char('/');
    if (!QFileInfo(klasor).isDir() && !Tools::OzelKlasor(klasor))
        throw Exception(QStringLiteral("Geçici klasör oluşturulamadı: ") + QDir::toNativeSeparators(klasor));
    return klasor;
}

QString SablonDosyasi(const QString &aXmlDosyasi)
{
    const QFileInfo fi(aXmlDosyasi);
    // completeBaseName drops just the last extension, so "/a/F.1.xml" gives "/a/F.1.xslt".
    return fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".xslt");
}

QByteArray FiligranEkle(const QByteArray &aXslt, const QByteArray &aPngBase64, bool *aEklendi)
{
    if (aEklendi)
        *aEklendi = false;
    if (aXslt.trimmed().isEmpty())
        return aXslt;
    // Splitting at '\n' leaves the '\r' on the lines of a CRLF file, so the inserted line needs
    // its own '\r' to end like the others.
    const bool crlf = aXslt.contains("\r\n");
    QList<QByteArray> satirlar = aXslt.split('\n');
    bool stilde = false;
    for (int i = 0; i < satirlar.size(); ++i) {
        if (!stilde && satirlar[i].contains("<style type=\"text/css\">"))
            stilde = true;
        // This test also runs on the line that has just set stilde, so the style tag and the body
        // rule may share a line. With "body {" at index 7 the new line becomes index 8.
        if (stilde && satirlar[i].contains("body {")) {
            QByteArray satir = "background-image: url(\"data:image/png;base64, " + aPngBase64 + "\");";
            if (crlf)
                satir += '\r';
            satirlar.insert(i + 1, satir);
            if (aEklendi)
                *aEklendi = true;
            return satirlar.join('\n');
        }
    }
    return aXslt;
}

bool FiligranEkle(const QString &aXsltDosyasi, const QByteArray &aPngBase64)
{
    const QByteArray eski = DosyaOku(aXsltDosyasi, QStringLiteral("Tasarım dosyasına ulaşılamadı: ") + aXsltDosyasi);
    bool eklendi = false;
    const QByteArray yeni = FiligranEkle(eski, aPngBase64, &eklendi);
    if (!eklendi)
        return false;
    // QSaveFile replaces the template at commit, so a failed write leaves the old one whole.
    QSaveFile f(aXsltDosyasi);
    if (!f.open(QIODevice::WriteOnly) || f.write(yeni) != yeni.size() || !f.commit())
        throw Exception(QStringLiteral("Tasarım dosyası yazılamadı: ") + aXsltDosyasi);
    return true;
}

QByteArray VarsayilanSablon(TEBelgeTipi aBelgeTipi)
{
    QString ad;
    if (aBelgeTipi == ebtEArsiv)
        ad = QStringLiteral("eArsiv.xslt");
    else if (aBelgeTipi == ebtEFatura)
        ad = QStringLiteral("GibEFatura.xslt");
    else
        return {};
    return TStoredFiles(QStringLiteral("mxsGenel")).Content(ad).value_or(QByteArray());
}

QByteArray GomuluSablon(const QByteArray &aXml)
{
    static const QString cac = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
    static const QString cbc = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
    QXmlStreamReader r(aXml);
    // derinlik counts the open elements, ekDerinligi keeps the depth of the first attachment and
    // is -1 until then. In Invoice (1), AdditionalDocumentReference (2), Attachment (3) it becomes
    // 3, and the end element met at depth 3 closes the search. A parse error makes atEnd true and
    // so ends as "no template".
    int ekDerinligi = -1, derinlik = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            ++derinlik;
            if (ekDerinligi < 0 && r.name() == QLatin1String("Attachment") && r.namespaceUri() == cac)
                ekDerinligi = derinlik;
            else if (ekDerinligi > 0 && r.name() == QLatin1String("EmbeddedDocumentBinaryObject")
                     && r.namespaceUri() == cbc)
                return QByteArray::fromBase64(r.readElementText(QXmlStreamReader::SkipChildElements).toLatin1());
        } else if (r.isEndElement()) {
            if (derinlik == ekDerinligi)
                return {}; // the first attachment carried no template
            --derinlik;
        }
    }
    return {};
}

bool GomuluSablonuYaz(const QString &aXmlDosyasi)
{
    const QByteArray sablon = GomuluSablon(DosyaOku(aXmlDosyasi, kXmlYok));
    if (sablon.isEmpty())
        return false;
    QSaveFile f(SablonDosyasi(aXmlDosyasi));
    if (!f.open(QIODevice::WriteOnly) || f.write(sablon) != sablon.size() || !f.commit())
        throw Exception(QStringLiteral("Tasarım dosyası yazılamadı: ") + SablonDosyasi(aXmlDosyasi));
    return true;
}

QString XsltDonustur(const QByteArray &aXml, const QByteArray &aXslt)
{
    const std::lock_guard<std::mutex> kilit(gKilit);
    THatalar hatalar;
    gHatalar = &hatalar;
    // Declared after the lock and hatalar, so on each exit, throws included, the hooks are reset
    // while both still exist. The documents declared further down are freed before that.
    struct TGeriAl {
        ~TGeriAl()
        {
            xsltSetGenericErrorFunc(nullptr, nullptr);
            xmlSetGenericErrorFunc(nullptr, nullptr);
            xmlSetStructuredErrorFunc(nullptr, nullptr);
            gHatalar = nullptr;
        }
    } geriAl;
    xsltSecurityPrefsPtr tercihler = Tercihler();
    xsltSetGenericErrorFunc(nullptr, &GenelHata);
    xmlSetGenericErrorFunc(nullptr, &GenelHata);
    xmlSetStructuredErrorFunc(nullptr, reinterpret_cast<xmlStructuredErrorFunc>(&YapisalHata));

    TDoc belge = Oku(aXml, "belge.xml");
    if (!belge)
        Hata(QStringLiteral("Belge (xml) okunamadı."), hatalar);
    TDoc sablonBelgesi = Oku(aXslt, "sablon.xslt");
    if (!sablonBelgesi)
        Hata(QStringLiteral("Tasarım dosyası (xslt) okunamadı."), hatalar);
    // A successful parse hands the document to the style sheet, a failed one leaves it with
    // sablonBelgesi. Releasing it before the check would leak it on failure; not releasing it at
    // all would free it twice.
    std::unique_ptr<xsltStylesheet, TSablonSil> sablon(xsltParseStylesheetDoc(sablonBelgesi.get()));
    if (!sablon)
        Hata(QStringLiteral("Tasarım dosyası (xslt) geçerli değil."), hatalar);
    sablonBelgesi.release(); // the style sheet owns it now
    // The parser may carry on after a refused import, so the recorded target decides.
    if (!hatalar.Erisim.isEmpty())
        Hata(QStringLiteral("Tasarım dosyası (xslt) geçerli değil."), hatalar);
    std::unique_ptr<xsltTransformContext, TBaglamSil> baglam(xsltNewTransformContext(sablon.get(), belge.get()));
    if (!baglam || xsltSetCtxtSecurityPrefs(tercihler, baglam.get()) != 0)
        Hata(QStringLiteral("Dönüşüm başlatılamadı."), hatalar);
    xsltSetTransformErrorFunc(baglam.get(), nullptr, &GenelHata);
    TDoc sonuc(xsltApplyStylesheetUser(sablon.get(), belge.get(), nullptr, nullptr, nullptr, baglam.get()));
    // A result tree can exist although the transform failed or was stopped by the template, so the
    // state and the refused accesses are examined too.
    if (!sonuc || baglam->state == XSLT_STATE_ERROR || baglam->state == XSLT_STATE_STOPPED
        || !hatalar.Erisim.isEmpty())
        Hata(QStringLiteral("Belge tasarım dosyasıyla dönüştürülemedi."), hatalar);
    xmlChar *metin = nullptr;
    int uzunluk = 0;
    if (xsltSaveResultToString(&metin, &uzunluk, sonuc.get(), sablon.get()) != 0)
        Hata(QStringLiteral("Dönüşümün sonucu yazılamadı."), hatalar);
    // An empty result leaves metin null with length 0, which gives an empty text. The buffer
    // belongs to libxml2 and must go back through xmlFree.
    const QString html = QString::fromUtf8(reinterpret_cast<const char *>(metin), uzunluk);
    xmlFree(metin);
    return html;
}

QString XsltDonusturDosya(const QString &aXmlDosyasi, const QString &aXsltDosyasi)
{
    const QByteArray xml = DosyaOku(aXmlDosyasi, kXmlYok);
    const QByteArray xslt = DosyaOku(aXsltDosyasi, QStringLiteral("Tasarım dosyasına (.xslt) ulaşılamadı."));
    return XsltDonustur(xml, xslt);
}

} // namespace UblGoruntu
