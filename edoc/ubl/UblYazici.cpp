/*
 * Computes an invoice's totals, writes it as UBL-TR XML, validates that against the UBL 2.1 schema
 * and saves it with its template. Toplamlar is the one source of amounts: Kontrol compares its
 * payable with the stored one, and Xml takes the line, tax and document totals from it. Yaz runs
 * Xml, then the schema check, then the file writes, so a refused document reaches no folder.
 * TYazici holds the small element helpers, and the libxml2 part reads the schemas from Qt
 * resources. The parsed schemas are shared by the whole process; everything else lives within one
 * call.
 */
#include "edoc/ubl/UblYazici.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUuid>
#include <QXmlStreamWriter>

#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlschemas.h>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

// Elements are written with these full names; the prefixes cac, cbc and ext are bound once, at the
// start of Xml.
const QString nsInv = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2");
const QString nsCac = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2");
const QString nsCbc = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2");
const QString nsExt = QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2");

double Yuvarla(double aDeger) { return Tools::RoundDecimal(aDeger, 2); }
// Tax amounts are rounded as the program rounds them everywhere.
double VergiYuvarla(double aDeger) { return Tools::NorvikRound(aDeger, 2, ytNormal); }
// Toplamlar compares rates with ==, so they are first rounded to two places; otherwise 10 and
// 10.0000001 would make two tax groups.
double OranAnahtari(double aOran) { return Tools::RoundDecimal(aOran, 2); }

// The form xsd:date asks for. An invalid date gives an empty text, which the schema then refuses.
QString Tarih(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Writes through QXmlStreamWriter, which escapes every text and attribute.
class TYazici {
public:
    explicit TYazici(QByteArray *aCikti) : w(aCikti) {}
    QXmlStreamWriter w;

    // Each Ac needs its own Kapat. Kapat closes whatever was opened last, so a missing one
    // silently nests the following elements one level too deep.
    void Ac(const QString &ad) { w.writeStartElement(nsCac, ad); }
    void Kapat() { w.writeEndElement(); }
    // The element adding rule: a blank, "0" or "0.00" text is left out.
    void Ekle(const QString &ad, const QString &metin)
    {
        // Trimming serves the test alone; the text itself is written as given. Just these forms
        // count as zero, so "0.0" would be written.
        const QString t = metin.trimmed();
        if (t.isEmpty() || t == QLatin1String("0") || t == QLatin1String("0.00"))
            return;
        Hep(ad, metin);
    }
    // For elements that must appear even when blank or zero, such as a Percent of 0, which Ekle
    // would drop.
    void Hep(const QString &ad, const QString &metin) { w.writeTextElement(nsCbc, ad, metin); }
    // Zero amounts are written too, as "0.00".
    void Tutar(const QString &ad, double deger)
    {
        w.writeStartElement(nsCbc, ad);
        w.writeAttribute(QStringLiteral("currencyID"), QStringLiteral("TRY"));
        w.writeCharacters(UblYazici::Tutar(deger));
        w.writeEndElement();
    }
    void Kimlik(const TUblKimlik &k)
    {
        Ac(QStringLiteral("PartyIdentification"));
        w.writeStartElement(nsCbc, QStringLiteral("ID"));
        if (!k.Sema.isEmpty())
            w.writeAttribute(QStringLiteral("schemeID"), k.Sema);
        w.writeCharacters(k.Deger);
        w.writeEndElement();
        Kapat();
    }
    // UBL fixes the order of child elements, here and in the helpers below, so a new field must go
    // in its schema position and not simply at the end.
    void Adres(const TUblAdres &a, const QString &kap = QStringLiteral("PostalAddress"))
    {
        Ac(kap);
        Ekle(QStringLiteral("StreetName"), a.Sokak);
        Ekle(QStringLiteral("CitySubdivisionName"), a.Ilce);
        Ekle(QStringLiteral("CityName"), a.Il);
        Ekle(QStringLiteral("PostalZone"), a.PostaKodu);
        Ac(QStringLiteral("Country"));
        Hep(QStringLiteral("IdentificationCode"), QStringLiteral("TR"));
        Hep(QStringLiteral("Name"), QStringLiteral("Türkiye"));
        Kapat();
        Kapat();
    }
    // With tam false the party ends after its address, as used for the public body in
    // BuyerCustomerParty.
    void Taraf(const TUblTaraf &t, bool tam = true)
    {
        Ac(QStringLiteral("Party"));
        Ekle(QStringLiteral("WebsiteURI"), t.WebSitesi);
        for (const auto &k : t.Kimlikler)
            Kimlik(k);
        // A receiver who is a person comes without Ad; an empty PartyName must not be written for
        // them.
        if (!t.Ad.trimmed().isEmpty()) {
            Ac(QStringLiteral("PartyName"));
            Hep(QStringLiteral("Name"), t.Ad);
            Kapat();
        }
        Adres(t.Adres);
        if (tam) {
            Ac(QStringLiteral("PartyTaxScheme"));
            Ac(QStringLiteral("TaxScheme"));
            Ekle(QStringLiteral("Name"), t.VergiDairesi);
            Kapat();
            Kapat();
            Ac(QStringLiteral("Contact"));
            Ekle(QStringLiteral("Telephone"), t.Telefon);
            Ekle(QStringLiteral("Telefax"), t.Faks);
            Ekle(QStringLiteral("ElectronicMail"), t.EPosta);
            Kapat();
            if (t.Kisi) {
                Ac(QStringLiteral("Person"));
                Hep(QStringLiteral("FirstName"), t.KisiAdi);
                Hep(QStringLiteral("FamilyName"), t.KisiSoyadi);
                Kapat();
            }
        }
        Kapat();
    }
    // Writes just the children. The caller opens and closes the surrounding element, so the same
    // code serves returned invoices and additional documents.
    void Referans(const TUblReferans &r)
    {
        // Not through Ekle, because "0" is a real ID here: the SendingType reference uses it.
        Hep(QStringLiteral("ID"), r.ID);
        if (r.Tarih.isValid())
            Hep(QStringLiteral("IssueDate"), Tarih(r.Tarih));
        Ekle(QStringLiteral("DocumentTypeCode"), r.TipKodu);
        Ekle(QStringLiteral("DocumentType"), r.Tip);
        Ekle(QStringLiteral("DocumentDescription"), r.Aciklama);
    }
    void Indirim(const TUblIndirim &i, int sira)
    {
        Ac(QStringLiteral("AllowanceCharge"));
        Hep(QStringLiteral("ChargeIndicator"), QStringLiteral("false"));
        Ekle(QStringLiteral("AllowanceChargeReason"), i.Neden);
        // Oran is a percentage and the factor a fraction: 10 is written as 0.1. A negative Oran
        // asks for the factor to be worked out from the amounts, so 5 on 200 gives 0.025. With
        // Oran 0 no factor is written, nor when the result rounds to 0, since Ekle drops it.
        if (i.Oran > 0)
            Ekle(QStringLiteral("MultiplierFactorNumeric"), UblYazici::Sayi(i.Oran / 100));
        else if (i.Oran < 0 && i.Matrah > 0)
            Ekle(QStringLiteral("MultiplierFactorNumeric"), UblYazici::Sayi(Tools::RoundDecimal(i.Tutar / i.Matrah, 4)));
        Hep(QStringLiteral("SequenceNumeric"), QString::number(sira));
        Tutar(QStringLiteral("Amount"), i.Tutar);
        Tutar(QStringLiteral("BaseAmount"), i.Matrah);
        Kapat();
    }
    // Serves both the document's groups and the single lines; a line can leave out its Percent
    // through oranYaz. The amounts must arrive already rounded, because the exemption test below
    // compares the tax with exactly 0.
    void AltToplam(const TUblBelge &b, double matrah, double vergi, double oran, bool oranYaz = true)
    {
        Ac(QStringLiteral("TaxSubtotal"));
        Tutar(QStringLiteral("TaxableAmount"), matrah);
        Tutar(QStringLiteral("TaxAmount"), vergi);
        if (oranYaz)
            Hep(QStringLiteral("Percent"), UblYazici::Sayi(oran));
        Ac(QStringLiteral("TaxCategory"));
        // For example, 0.02 at 10 % is 0.002, which Toplamlar rounds to 0, so this line needs an
        // exemption although its rate is not 0.
        if (vergi == 0) {
            // GİB refuses a subtotal without tax (a 0 % one, or one whose
            // VAT rounds to nothing) that names no exemption.
            Hep(QStringLiteral("TaxExemptionReasonCode"), b.MuafiyetKodu);
            Hep(QStringLiteral("TaxExemptionReason"), b.MuafiyetNedeni);
        }
        Ac(QStringLiteral("TaxScheme"));
        Hep(QStringLiteral("Name"), QStringLiteral("KDV"));
        Hep(QStringLiteral("TaxTypeCode"), QStringLiteral("0015"));
        Kapat();
        Kapat();
        Kapat();
    }
};

QString ProfilMetni(TUblProfil p)
{
    switch (p) {
    case TUblProfil::TemelFatura: return QStringLiteral("TEMELFATURA");
    case TUblProfil::TicariFatura: return QStringLiteral("TICARIFATURA");
    case TUblProfil::EArsivFatura: return QStringLiteral("EARSIVFATURA");
    }
    return {};
}

// libxml2 reads the schema set from the resources ("qrc:/ubl/xsdrt/…"), so
// the program needs no schema files beside it.
struct TKaynak {
    // One open schema resource: its whole content and how far libxml2 has read. KaynakAc creates
    // it, KaynakOku advances it and KaynakKapat deletes it.
    QByteArray veri;
    qsizetype konum = 0;
};
// A nonzero answer claims the address for these callbacks; for others libxml2 goes on to its
// remaining handlers. The schemas' relative imports resolve to "qrc:" addresses as well and so
// come back here.
int KaynakUyar(const char *uri) { return uri && std::strncmp(uri, "qrc:", 4) == 0; }
void *KaynakAc(const char *uri)
{
    // Dropping the four characters of "qrc:" and putting ":" in front turns "qrc:/ubl/a.xsd" into
    // Qt's resource path ":/ubl/a.xsd".
    QFile f(QLatin1Char(':') + QString::fromUtf8(uri + 4));
    if (!f.open(QIODevice::ReadOnly))
        return nullptr;
    return new TKaynak{f.readAll(), 0};
}
int KaynakOku(void *ctx, char *buf, int len)
{
    auto *k = static_cast<TKaynak *>(ctx);
    // Gives at most what is left. At the end n is 0, which libxml2 takes as the end of the file.
    const qsizetype n = std::min<qsizetype>(len, k->veri.size() - k->konum);
    std::memcpy(buf, k->veri.constData() + k->konum, size_t(n));
    k->konum += n;
    return int(n);
}
int KaynakKapat(void *ctx)
{
    delete static_cast<TKaynak *>(ctx);
    return 0;
}

// libxml2 may deliver one message in several pieces, so the text is appended and not replaced. ctx
// must be the QString handed to xmlSchemaSetValidErrors; a piece longer than 1023 bytes is cut.
void HataTopla(void *ctx, const char *fmt, ...)
{
    char buf[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    *static_cast<QString *>(ctx) += QString::fromUtf8(buf);
}

// The UBL 2.1 schema of a main document (Invoice or ApplicationResponse),
// parsed once per process.
xmlSchemaPtr Sema(bool aYanit)
{
    // Each schema has its own flag, so the response schema is not parsed until it is asked for.
    // The parsed schemas are never freed, and callers must not free the pointer they get.
    static xmlSchemaPtr semalar[2] = {nullptr, nullptr};
    static std::once_flag once[2];
    const int i = aYanit ? 1 : 0;
    std::call_once(once[i], [i] {
        xmlInitParser();
        static std::once_flag kayit;
        // Must come before the parser context reads its first "qrc:" address. Both schemas share
        // the registration, hence a flag of its own: a second one would add the same handlers
        // again.
        std::call_once(kayit, [] { xmlRegisterInputCallbacks(KaynakUyar, KaynakAc, KaynakOku, KaynakKapat); });
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(i ? "qrc:/ubl/xsdrt/maindoc/UBL-ApplicationResponse-2.1.xsd"
                                                            : "qrc:/ubl/xsdrt/maindoc/UBL-Invoice-2.1.xsd");
        if (p) {
            semalar[i] = xmlSchemaParse(p);
            xmlSchemaFreeParserCtxt(p);
        }
    });
    // A failed parse still uses up the once flag, so later calls raise this error too until the
    // program is restarted.
    if (!semalar[i])
        throw Exception(QStringLiteral("UBL 2.1 şemaları okunamadı."));
    return semalar[i];
}

// Returns an empty text for a valid document, otherwise the reason. The schema is shared, while
// the document and the validation context belong to this call and are freed on each way out.
QString SemayaGore(bool aYanit, const QByteArray &aXml)
{
    xmlSchemaPtr sema = Sema(aYanit);
    QString hata;
    // NONET keeps the parser from fetching anything over the network; the other two flags stop it
    // printing errors, as the null check below reports the failure.
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(aXml.constData(), int(aXml.size()), "belge.xml", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        xmlFreeDoc);
    if (!doc)
        return QStringLiteral("Belge XML olarak okunamadı.");
    std::unique_ptr<xmlSchemaValidCtxt, decltype(&xmlSchemaFreeValidCtxt)> ctx(xmlSchemaNewValidCtxt(sema),
                                                                               xmlSchemaFreeValidCtxt);
    xmlSchemaSetValidErrors(ctx.get(), HataTopla, HataTopla, &hata);
    // Zero means valid, a positive result a schema error and a negative one an internal failure.
    // Both nonzero kinds refuse the document, with a general sentence when no message was
    // collected.
    const int sonuc = xmlSchemaValidateDoc(ctx.get(), doc.get());
    if (sonuc == 0)
        return {};
    return hata.trimmed().isEmpty() ? QStringLiteral("Belge UBL 2.1 şemasına uymuyor.") : hata.trimmed();
}

} // namespace

namespace UblYazici {

QString Tutar(double aDeger)
{
    const double r = Yuvarla(aDeger);
    // Negative zero also equals 0, so -0.004, rounded to -0.0, is replaced by plain 0.0 before
    // formatting.
    return QString::number(r == 0 ? 0.0 : r, 'f', 2); // no "-0.00"
}

QString Sayi(double aDeger)
{
    // QString::number is C-locale; rounding away binary noise first keeps
    // 1.1 × 3 from becoming 3.3000000000000003.
    const double r = Tools::RoundDecimal(aDeger, 8);
    // The 'g' format drops trailing zeros: 10.50 becomes "10.5" and 20 stays "20".
    return QString::number(r == 0 ? 0.0 : r, 'g', 15);
}

// Sixteen characters, such as "ABC2024000000001": three capitals or digits, a year from 2000 to
// 2099 and nine digits. Lower-case letters are refused.
bool GecerliNo(const QString &aNo)
{
    static const QRegularExpression desen(QStringLiteral("^[A-Z0-9]{3}20[0-9]{2}[0-9]{9}$"));
    return desen.match(aNo).hasMatch();
}

// Rounds line by line and then adds, so the document's tax is the sum of the line taxes. Three
// lines of 0.14 at 10 % give 0.01 each and 0.03 together, where 10 % of 0.42 would give 0.04.
TUblToplamlar Toplamlar(const TUblBelge &b)
{
    TUblToplamlar t;
    for (const auto &s : b.Satirlar) {
        double matrah = s.Matrah;
        // A given base already has its allowances taken off, so they are not subtracted again.
        // Otherwise 3 × 10.00 with an allowance of 3.00 gives 27.00.
        if (!s.MatrahVerildi) {
            matrah = Yuvarla(s.Miktar * s.BirimFiyat);
            for (const auto &i : s.Indirimler)
                matrah -= Yuvarla(i.Tutar);
        }
        matrah = Yuvarla(matrah);
        // A stored tax wins over the rate. Without one, a base of 27.00 at 10 % gives 2.70.
        const double vergi = s.KdvVerildi ? VergiYuvarla(s.KdvTutar) : VergiYuvarla(matrah * s.KdvOrani / 100);
        // These two lists run parallel to b.Satirlar; Xml reads them by the line's index, so each
        // line must add exactly one entry to both.
        t.SatirMatrahlari << matrah;
        t.SatirVergileri << vergi;
        t.SatirToplami += matrah;
        t.Vergi += vergi;
        const double anahtar = OranAnahtari(s.KdvOrani);
        // Groups keep the order in which their rates first appear, which is also the order of the
        // subtotals in the XML.
        auto g = std::find_if(t.Gruplar.begin(), t.Gruplar.end(),
                              [&](const TUblVergiGrubu &x) { return x.Oran == anahtar; });
        if (g == t.Gruplar.end())
            t.Gruplar << TUblVergiGrubu{anahtar, matrah, vergi};
        else {
            g->Matrah = Yuvarla(g->Matrah + matrah);
            g->Vergi = Yuvarla(g->Vergi + vergi);
        }
    }
    // Document discounts alone; the line allowances are already inside the bases and would count
    // twice here.
    for (const auto &i : b.BelgeIndirimleri)
        t.Indirim += Yuvarla(i.Tutar);
    // Adding doubles leaves binary remainders, so each sum is rounded before the next total is
    // built on it. Lines of 100 with a discount of 10, tax of 18 and rounding of -0.01 give 90,
    // 108 and a payable of 107.99.
    t.SatirToplami = Yuvarla(t.SatirToplami);
    t.Indirim = Yuvarla(t.Indirim);
    t.Vergi = Yuvarla(t.Vergi);
    t.VergiHaric = Yuvarla(t.SatirToplami - t.Indirim);
    t.VergiDahil = Yuvarla(t.VergiHaric + t.Vergi);
    t.Yuvarlama = Yuvarla(b.Yuvarlama);
    t.Odenecek = Yuvarla(t.VergiDahil + t.Yuvarlama);
    return t;
}

// Collects all the problems instead of stopping at the first. Xml refuses a document for which
// this list is not empty.
QStringList Kontrol(const TUblBelge &b)
{
    QStringList m;
    if (!GecerliNo(b.No))
        m << QStringLiteral("Geçersiz e-belge numarası: \"%1\". Numara üç harf veya rakam, yıl ve dokuz haneli sıra "
                            "numarasından oluşmalıdır.")
                 .arg(b.No);
    if (QUuid::fromString(b.Uuid).isNull())
        m << QStringLiteral("Faturanın e-belge UUID değeri geçersiz.");
    if (!b.Tarih.isValid())
        m << QStringLiteral("Faturanın tarihi boş olamaz.");
    if (b.Satirlar.isEmpty())
        m << QStringLiteral("Faturada e-belgeye yazılacak satır yok: tutarı olmayan bir fatura gönderilemez.");
    const TUblToplamlar t = Toplamlar(b);
    // A guard against amounts edited outside the services: what they
    // compute comes to its payable to the kuruş.
    if (b.OdenecekVerildi && !b.Satirlar.isEmpty()) {
        // One kuruş of difference is tolerated and two are reported. The small addition keeps a
        // difference of exactly 0.01 from failing through its binary form.
        const double fark = Yuvarla(b.Odenecek - t.Odenecek);
        if (std::abs(fark) > 0.01 + 1e-9)
            m << QStringLiteral("Faturanın satır ve vergi tutarları ödenecek tutarı tutmuyor (fark %1 TL).")
                     .arg(Tools::TutarMetni(fark));
    }
    return m;
}

// Repeats Kontrol itself, so a caller that skipped it still gets an exception and no XML.
QByteArray Xml(const TUblBelge &b, const QByteArray &aXslt)
{
    const QStringList hatalar = Kontrol(b);
    if (!hatalar.isEmpty())
        throw Exception(hatalar.join(QLatin1Char('\n')));
    const TUblToplamlar t = Toplamlar(b);

    QByteArray cikti;
    TYazici y(&cikti);
    auto &w = y.w;
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(1);
    w.writeStartDocument();
    // QXmlStreamWriter attaches namespaces declared before the first element to that element, so
    // all of them land on Invoice and none is repeated further down.
    w.writeDefaultNamespace(nsInv);
    w.writeNamespace(nsCac, QStringLiteral("cac"));
    w.writeNamespace(nsCbc, QStringLiteral("cbc"));
    w.writeNamespace(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"), QStringLiteral("ds"));
    w.writeNamespace(nsExt, QStringLiteral("ext"));
    w.writeNamespace(QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2"),
                     QStringLiteral("ns8"));
    w.writeNamespace(QStringLiteral("http://uri.etsi.org/01903/v1.3.2#"), QStringLiteral("xades"));
    const QString nsXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
    w.writeNamespace(nsXsi, QStringLiteral("xsi"));
    w.writeStartElement(nsInv, QStringLiteral("Invoice"));
    w.writeAttribute(nsXsi, QStringLiteral("schemaLocation"),
                     QStringLiteral("urn:oasis:names:specification:ubl:schema:xsd:Invoice-2 UBL-Invoice-2.1.xsd"));

    // The integrator puts its signature into the empty extension.
    w.writeStartElement(nsExt, QStringLiteral("UBLExtensions"));
    w.writeStartElement(nsExt, QStringLiteral("UBLExtension"));
    // writeEmptyElement needs no end call, so the two that follow close UBLExtension and
    // UBLExtensions.
    w.writeEmptyElement(nsExt, QStringLiteral("ExtensionContent"));
    w.writeEndElement();
    w.writeEndElement();

    // From here to the lines the order of the elements is the schema's sequence; moving a block
    // makes SemaHatasi refuse the document.
    y.Hep(QStringLiteral("UBLVersionID"), QStringLiteral("2.1"));
    y.Hep(QStringLiteral("CustomizationID"), QStringLiteral("TR1.2"));
    y.Hep(QStringLiteral("ProfileID"), ProfilMetni(b.Profil));
    y.Hep(QStringLiteral("ID"), b.No);
    y.Hep(QStringLiteral("CopyIndicator"), QStringLiteral("false"));
    y.Hep(QStringLiteral("UUID"), b.Uuid);
    y.Hep(QStringLiteral("IssueDate"), Tarih(b.Tarih));
    y.Hep(QStringLiteral("IssueTime"), b.Saat.toString(QStringLiteral("HH:mm:ss")));
    y.Hep(QStringLiteral("InvoiceTypeCode"), b.TipKodu);
    for (const auto &n : b.Notlar)
        y.Ekle(QStringLiteral("Note"), n);
    y.Hep(QStringLiteral("DocumentCurrencyCode"), QStringLiteral("TRY"));
    y.Ekle(QStringLiteral("AccountingCost"), b.MaliyetMerkezi);
    y.Hep(QStringLiteral("LineCountNumeric"), QString::number(b.Satirlar.size()));
    if (b.DonemVar) {
        y.Ac(QStringLiteral("InvoicePeriod"));
        y.Hep(QStringLiteral("StartDate"), Tarih(b.DonemBaslangic));
        y.Hep(QStringLiteral("EndDate"), Tarih(b.DonemBitis));
        y.Kapat();
    }
    for (const auto &r : b.IadeFaturalari) {
        y.Ac(QStringLiteral("BillingReference"));
        y.Ac(QStringLiteral("InvoiceDocumentReference"));
        y.Referans(r);
        y.Kapat();
        y.Kapat();
    }

    // The display template travels inside the document in base64. With an empty aXslt, as in
    // BelgeKontrolleri, the element is still written, without content.
    y.Ac(QStringLiteral("AdditionalDocumentReference"));
    y.Hep(QStringLiteral("ID"), QStringLiteral("02hihgv71x13s2"));
    y.Hep(QStringLiteral("IssueDate"), Tarih(b.Tarih));
    y.Hep(QStringLiteral("DocumentType"), QStringLiteral("XSLT"));
    y.Ac(QStringLiteral("Attachment"));
    w.writeStartElement(nsCbc, QStringLiteral("EmbeddedDocumentBinaryObject"));
    w.writeAttribute(QStringLiteral("characterSetCode"), QStringLiteral("UTF-8"));
    w.writeAttribute(QStringLiteral("encodingCode"), QStringLiteral("Base64"));
    w.writeAttribute(QStringLiteral("filename"), b.No + QStringLiteral(".xslt"));
    w.writeAttribute(QStringLiteral("mimeCode"), QStringLiteral("application/xml"));
    w.writeCharacters(QString::fromLatin1(aXslt.toBase64()));
    w.writeEndElement();
    y.Kapat();
    y.Kapat();
    // SonReferanslar comes after EkReferanslar, which puts the sending reference added by
    // EArsivGonderimi behind the document's other references.
    for (const auto *liste : {&b.EkReferanslar, &b.SonReferanslar})
        for (const auto &r : *liste) {
            y.Ac(QStringLiteral("AdditionalDocumentReference"));
            y.Referans(r);
            y.Kapat();
        }

    // Names the signatory and points to the signature through its URI; the signature itself
    // belongs in the extension above.
    if (b.ImzaVar) {
        y.Ac(QStringLiteral("Signature"));
        w.writeStartElement(nsCbc, QStringLiteral("ID"));
        w.writeAttribute(QStringLiteral("schemeID"), QStringLiteral("VKN_TCKN"));
        w.writeCharacters(b.Imza.ID);
        w.writeEndElement();
        y.Ac(QStringLiteral("SignatoryParty"));
        y.Kimlik(b.Imza.Imzalayan);
        y.Adres(b.Imza.Adres);
        y.Kapat();
        y.Ac(QStringLiteral("DigitalSignatureAttachment"));
        y.Ac(QStringLiteral("ExternalReference"));
        y.Hep(QStringLiteral("URI"), b.Imza.Uri);
        y.Kapat();
        y.Kapat();
        y.Kapat();
    }

    y.Ac(QStringLiteral("AccountingSupplierParty"));
    y.Taraf(b.Satici);
    y.Kapat();
    y.Ac(QStringLiteral("AccountingCustomerParty"));
    y.Taraf(b.Alici);
    y.Kapat();
    // A public body is written a second time as the buyer, in the short form, together with the
    // account to be paid. A blank IBAN is left out by Ekle; TarafKontrolleri is where it is
    // reported.
    if (b.KamuAlicisi) {
        y.Ac(QStringLiteral("BuyerCustomerParty"));
        y.Taraf(b.KamuTaraf, false);
        y.Kapat();
        y.Ac(QStringLiteral("PaymentMeans"));
        y.Hep(QStringLiteral("PaymentMeansCode"), QStringLiteral("30"));
        y.Ac(QStringLiteral("PayeeFinancialAccount"));
        y.Ekle(QStringLiteral("ID"), b.Iban);
        y.Hep(QStringLiteral("CurrencyCode"), QStringLiteral("TRY"));
        y.Kapat();
        y.Kapat();
    }
    // Numbering starts at 1 here and again for the allowances of each line.
    for (int i = 0; i < b.BelgeIndirimleri.size(); ++i)
        y.Indirim(b.BelgeIndirimleri[i], i + 1);

    y.Ac(QStringLiteral("TaxTotal"));
    y.Tutar(QStringLiteral("TaxAmount"), t.Vergi);
    // One subtotal per rate. Their taxes add up to the TaxAmount above, because both come from the
    // same rounded line taxes.
    for (const auto &g : t.Gruplar)
        y.AltToplam(b, g.Matrah, g.Vergi, g.Oran);
    y.Kapat();

    y.Ac(QStringLiteral("LegalMonetaryTotal"));
    y.Tutar(QStringLiteral("LineExtensionAmount"), t.SatirToplami);
    y.Tutar(QStringLiteral("TaxExclusiveAmount"), t.VergiHaric);
    y.Tutar(QStringLiteral("TaxInclusiveAmount"), t.VergiDahil);
    y.Tutar(QStringLiteral("AllowanceTotalAmount"), t.Indirim);
    // The rounding may be negative, so the test is for nonzero and not for above zero.
    if (t.Yuvarlama != 0)
        y.Tutar(QStringLiteral("PayableRoundingAmount"), t.Yuvarlama);
    y.Tutar(QStringLiteral("PayableAmount"), t.Odenecek);
    y.Kapat();

    for (int i = 0; i < b.Satirlar.size(); ++i) {
        const TUblSatir &s = b.Satirlar[i];
        y.Ac(QStringLiteral("InvoiceLine"));
        y.Hep(QStringLiteral("ID"), QString::number(i + 1));
        y.Ekle(QStringLiteral("Note"), s.Not);
        w.writeStartElement(nsCbc, QStringLiteral("InvoicedQuantity"));
        w.writeAttribute(QStringLiteral("unitCode"), s.Birim);
        // Quantity and price go through Sayi, with up to eight decimals, because two would lose
        // the base: 100 / 3 is written as 33.33333333, and times 3 that rounds back to 100.00,
        // where 33.33 would give 99.99.
        w.writeCharacters(Sayi(s.Miktar));
        w.writeEndElement();
        y.Tutar(QStringLiteral("LineExtensionAmount"), t.SatirMatrahlari[i]);
        for (int k = 0; k < s.Indirimler.size(); ++k)
            y.Indirim(s.Indirimler[k], k + 1);
        y.Ac(QStringLiteral("TaxTotal"));
        y.Tutar(QStringLiteral("TaxAmount"), t.SatirVergileri[i]);
        // The rate goes through the same rounding as the group key, so the line's Percent equals
        // that of its document subtotal.
        y.AltToplam(b, t.SatirMatrahlari[i], t.SatirVergileri[i], OranAnahtari(s.KdvOrani), s.OranYazilir);
        y.Kapat();
        y.Ac(QStringLiteral("Item"));
        y.Hep(QStringLiteral("Name"), s.Ad);
        y.Kapat();
        y.Ac(QStringLiteral("Price"));
        w.writeStartElement(nsCbc, QStringLiteral("PriceAmount"));
        w.writeAttribute(QStringLiteral("currencyID"), QStringLiteral("TRY"));
        w.writeCharacters(Sayi(s.BirimFiyat));
        w.writeEndElement();
        y.Kapat();
        y.Kapat();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return cikti;
}

QString SemaHatasi(const QByteArray &aXml)
{
    return SemayaGore(false, aXml);
}

QString YanitSemaHatasi(const QByteArray &aXml)
{
    return SemayaGore(true, aXml);
}

// The number and the schema are checked before any path is built or file opened, so a refused
// document leaves the folder as it was.
void Yaz(const TUblBelge &b, const QString &aKlasor, const QByteArray &aXslt)
{
    const QByteArray xml = Xml(b, aXslt); // raises on a bad number first: it never becomes a path
    const QString sema = SemaHatasi(xml);
    if (!sema.isEmpty())
        throw Exception(QStringLiteral("UBL belgesi şemaya uymuyor:\n%1").arg(sema));
    const QDir klasor(aKlasor);
    const QString xmlYolu = klasor.filePath(b.No + QStringLiteral(".xml"));
    const QString xsltYolu = klasor.filePath(b.No + QStringLiteral(".xslt"));
    // A failure leaves neither file: no stale document of this number is sent.
    auto temizle = [&] {
        // This also removes files of the same number left by an earlier run, which a failed
        // QSaveFile on its own would keep.
        QFile::remove(xmlYolu);
        QFile::remove(xsltYolu);
    };
    // QSaveFile writes to a temporary file and puts it under the final name on commit; without a
    // commit the temporary file is discarded.
    QSaveFile xslt(xsltYolu), belge(xmlYolu);
    const bool yazildi = xslt.open(QIODevice::WriteOnly) && xslt.write(aXslt) == aXslt.size() &&
                         belge.open(QIODevice::WriteOnly) && belge.write(xml) == xml.size();
    // The template is committed first, so the XML does not appear before the template that belongs
    // to it. If the second commit fails, the first file is already in place, and temizle takes it
    // away again.
    if (!yazildi || !xslt.commit() || !belge.commit()) {
        const QString neden = belge.errorString().isEmpty() ? xslt.errorString() : belge.errorString();
        temizle();
        throw Exception(QStringLiteral("UBL belgesi \"%1\" klasörüne yazılamadı: %2")
                            .arg(QDir::toNativeSeparators(aKlasor), neden));
    }
}

} // namespace UblYazici
