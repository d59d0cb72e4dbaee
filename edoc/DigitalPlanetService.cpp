/*
 * Talks SOAP to the e-invoice integrator: an operation passes its fields to Cagir, which adds a
 * fresh ticket, and the template Basarili turns the answer into a result record. The XML nodes
 * handed around belong to FCevap, which the next call on the same object replaces, so values must
 * be copied out before another operation starts. DownloadCustomerFullList shares only the login:
 * its answer is streamed through TSikistirilmisDosyaAyiklayici into a temporary archive, from
 * which ilkGirdiyiCikar writes the final file.
 */
#include "edoc/DigitalPlanetService.h"

#include "common/BlockingHttp.h"
#include "edoc/EntegratorAraclari.h"

#include "common/ToolsSettings.h"

#include <QDir>
#include <QFile>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QSslConfiguration>
#include <QTemporaryFile>

#include <zip.h>

#include <memory>

using namespace Entegrator;

namespace {

// The name in three inflected forms, so that messages put together by shared helpers stay
// grammatical; Tamlayan is the form passed to the address and size messages below.
const TSoapServisAdi kServisAdi{QStringLiteral("Digital Planet servisi"), QStringLiteral("Digital Planet servisine"),
                                QStringLiteral("Digital Planet servisinin")};

// Prefix of the failures in which the service gave no usable verdict.
// TDigitalPlanetEntegratoru::GidenBelgeBul tests for it to tell them from a refusal; without the
// prefix such a failure would be read as "no such document".
const QString &gonderilemedi()
{
    return DPResultDescriptions()[dpNotAssigned];
}

// Only the word "Error", in any letter case, is a refusal; an absent or unknown ServiceResult is
// not, and Basarili deals with it separately.
bool hataMi(const TXmlDugum *r)
{
    return Deger(r, QStringLiteral("ServiceResult")).compare(QLatin1String("Error"), Qt::CaseInsensitive) == 0;
}

// A result element with nothing in it (no child, no text).
bool bosMu(const TXmlDugum *c)
{
    return !c || (!c->IlkCocuk() && c->Metin().trimmed().isEmpty());
}

QString bosCevap(const QString &aIslem)
{
    return QStringLiteral("%1: Digital Planet servisinin %2 cevabı boş geldi.").arg(gonderilemedi(), aIslem);
}

// The service's own text of a refusal; never an empty one.
QString hataMetni(const TXmlDugum *c, const QString &aIslem, const QString &aYedek = {})
{
    // The result's own description comes first, then aYedek, then a fixed sentence that
    // deliberately lacks the gonderilemedi() prefix, because this is a verdict of the service.
    QString m = Deger(c, QStringLiteral("ServiceResultDescription"));
    if (m.isEmpty())
        m = aYedek;
    if (m.isEmpty())
        m = QStringLiteral("Digital Planet servisi %1 isteğini açıklama vermeden reddetti.").arg(aIslem);
    return m;
}

// The answer's state into the result: "Successful" succeeds, "Error" is the
// service's refusal; an empty answer or any other state (none, "Warning" …)
// fails, unless aBelgeyiAdlandiriyor: the answer names the document, so the
// integrator holds it. True only for success.
template <class R>
bool Basarili(const TXmlDugum *c, R &r, const QString &aIslem, bool aBelgeyiAdlandiriyor = false)
{
    // The record starts as a failure, so the early returns below only have to set the text.
    r.Result = dpError;
    if (bosMu(c)) {
        r.ResultDescription = bosCevap(aIslem);
        return false;
    }
    const QString sonuc = Deger(c, QStringLiteral("ServiceResult"));
    if (hataMi(c)) {
        r.ResultDescription = hataMetni(c, aIslem);
        return false;
    }
    // "Warning" in an answer that names a document goes on to success; the same "Warning" without
    // a name fails with "(Warning)" in the text. "Error" has already returned above, so a named
    // document cannot turn a refusal into a success.
    if (sonuc.compare(QLatin1String("Successful"), Qt::CaseInsensitive) != 0 && !aBelgeyiAdlandiriyor) {
        r.ResultDescription = QStringLiteral("%1: Digital Planet servisinin %2 cevabı beklenmeyen bir sonuç bildirdi (%3).")
                                  .arg(gonderilemedi(), aIslem,
                                       sonuc.isEmpty() ? QStringLiteral("sonuç yok") : sonuc);
        if (const QString a = Deger(c, QStringLiteral("ServiceResultDescription")); !a.isEmpty())
            r.ResultDescription += QLatin1Char(' ') + a;
        return false;
    }
    r.Result = dpSuccessful;
    r.ResultDescription = DPResultDescriptions()[dpSuccessful];
    return true;
}

// The first entry of a send's answer names the document.
const TXmlDugum *ilkBelge(const TXmlDugum *c)
{
    return Cocuk(Cocuk(c, QStringLiteral("Invoices")), QStringLiteral("InvoiceStateResult"));
}

// One identifier is enough: an entry with a UUID but no number still counts as naming the
// document.
bool adlandiriyor(const TXmlDugum *aBelge)
{
    return !Deger(aBelge, QStringLiteral("UUID")).isEmpty() || !Deger(aBelge, QStringLiteral("InvoiceId")).isEmpty();
}

// Empty or unreadable text gives a null QDateTime, not an exception. A value with an offset is
// moved to local time: 10:00Z becomes 13:00 on a machine at UTC+3, while 10:00 without an offset
// is taken as local and stays.
QDateTime xsTarih(const QString &aMetin)
{
    if (aMetin.isEmpty())
        return {};
    QDateTime t = QDateTime::fromString(aMetin, Qt::ISODateWithMs);
    if (!t.isValid())
        t = QDateTime::fromString(aMetin, Qt::ISODate);
    return t.isValid() ? t.toLocalTime() : QDateTime();
}

// Trimmed of blanks and control characters at both ends.
QString kirp(const QString &s)
{
    // The kept part is [b, e). For a tab, a blank, "ab12" and a line end of two characters, b
    // stops at 2 and e at 6, giving "ab12"; a text of blanks alone ends with b equal to e and
    // gives an empty string.
    qsizetype b = 0, e = s.size();
    while (b < e && s[b].unicode() <= 0x20)
        ++b;
    while (e > b && s[e - 1].unicode() <= 0x20)
        --e;
    return s.mid(b, e - b);
}

// Serves two shapes of answer: an InvoiceInfoResult entry of a list, and the result element of
// GetInvoice itself. FaturaXml and DurumKodu are not touched here.
void faturaBilgisi(const TXmlDugum *e, TInvoiceInfoDto &d)
{
    d.UUID = Deger(e, QStringLiteral("UUID"));
    d.FaturaNo = Deger(e, QStringLiteral("InvoiceId"));
    d.FaturaTipi = Deger(e, QStringLiteral("Invoicetypecode"));
    d.ToplamTutar = Deger(e, QStringLiteral("Payableamount"));
    d.FaturaTarih = xsTarih(Deger(e, QStringLiteral("Issuedate")));
    d.Senaryo = Deger(e, QStringLiteral("Profileid"));
    d.Durum = Deger(e, QStringLiteral("StatusDescription"));
    d.Firma = Deger(e, QStringLiteral("Partyname"));
    d.GonderenVergiNo = Deger(e, QStringLiteral("Sendertaxid"));
    d.AlanVergiNo = Deger(e, QStringLiteral("Receivertaxid"));
}

} // namespace

TDigitalPlanetService::TDigitalPlanetService(TDigitalPlanetAyari aAyar) : FAyar(std::move(aAyar))
{
    // The methods below use these four settings without testing them again. The namespace and the
    // timeout have defaults and are not checked.
    if (FAyar.UserName.isEmpty() || FAyar.Password.isEmpty() || FAyar.FirmaKodu.isEmpty() || FAyar.Adres.isEmpty())
        throw Exception(QStringLiteral("Program Ayarları -> E-Belge Parametreleri -> Web Servis Bilgileri BOŞ OLAMAZ"));
}

QString TDigitalPlanetService::DateTimeToXSDateTime(const QDateTime &aZaman)
{
    // Whole seconds and no offset: 14:05:09.750 goes out as 14:05:09, in whatever time zone aZaman
    // carries.
    return aZaman.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
}

// Sends one envelope without adding a ticket, which is why GetTicket can call it directly while
// the other operations go through Cagir. The returned node lives in FCevap and is valid only until
// the next call on this object.
const TXmlDugum *TDigitalPlanetService::CagirBiletsiz(const QString &aIslem, const TAlanlar &aAlanlar)
{
    Tools::RequireWorkerThread(QStringLiteral("Digital Planet servis çağrısı"));
    const QUrl adres(FAyar.Adres.trimmed());
    // Password and ticket travel in the body: TLS only.
    if (const QString hata = Tools::PlainAddressError(adres, kServisAdi.Tamlayan); !hata.isEmpty())
        throw ESoapTasimaHatasi(hata);
    TSoapHedefi h;
    h.Adres = adres;
    h.AdAlani = FAyar.AdAlani;
    h.ZamanAsimiMs = FAyar.ZamanAsimiMs;
    h.Guvenilen = FAyar.Guvenilen;
    h.Ad = kServisAdi;
    TSoapIstemci istemci(h);
    // Copied for each call, so a Durduruldu assigned after construction still takes effect.
    istemci.Durduruldu = Durduruldu;
    // Namespace and operation are joined without a separator, so AdAlani has to bring its own
    // trailing one.
    FCevap = istemci.Cagir(FAyar.AdAlani + aIslem, aIslem, aAlanlar);
    return FCevap.BulNs(FAyar.AdAlani, aIslem + QStringLiteral("Result"));
}

QString TDigitalPlanetService::GetTicket()
{
    const TXmlDugum *r = CagirBiletsiz(QStringLiteral("GetFormsAuthenticationTicket"),
                                       {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                                        {QStringLiteral("LoginName"), FAyar.UserName},
                                        {QStringLiteral("Password"), FAyar.Password}});
    // No result element at all is no refusal: the service said nothing.
    if (!r)
        throw Exception(QStringLiteral("Digital Planet servisine giriş yapılamadı: GetFormsAuthenticationTicket "
                                       "cevabı boş geldi."));
    // A wrong login shows as a result element that is present but holds no text, hence a different
    // message from the one for an absent element.
    const QString bilet = r->Metin().trimmed();
    if (bilet.isEmpty())
        throw Exception(QStringLiteral("Login bilgileri hatalıdır.\r\nKullanıcı adı veya şifrenizi kontrol edin.\r\n\r\n"
                                       "Firma Kodu : %1\r\nKullanıcı Adı : %2")
                            .arg(FAyar.FirmaKodu, FAyar.UserName));
    return bilet;
}

const TXmlDugum *TDigitalPlanetService::Cagir(const QString &aIslem, const TAlanlar &aAlanlar)
{
    // GetTicket fills FCevap with the login answer, but the ticket is already a string of its own
    // when the second call replaces that answer. An operation made this way costs two requests.
    TAlanlar alanlar{{QStringLiteral("Ticket"), GetTicket()}};
    alanlar << aAlanlar;
    return CagirBiletsiz(aIslem, alanlar);
}

TInvoiceResultDto TDigitalPlanetService::SendEArchiveData(const QString &aPath)
{
    TInvoiceResultDto r;
    const QByteArray veri = DosyaOku(aPath);
    // Base64 carries the file's bytes unchanged whatever their encoding, at 4 characters for every
    // 3 bytes; being plain ASCII, it passes through fromLatin1 without loss.
    const TXmlDugum *c = Cagir(QStringLiteral("SendEArchiveData"),
                               {{QStringLiteral("FileType"), QStringLiteral("UBL")},
                                {QStringLiteral("InvoiceRawData"), QString::fromLatin1(veri.toBase64())},
                                {QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                                {QStringLiteral("MapCode"), QString()}});
    const TXmlDugum *ilk = ilkBelge(c);
    if (Basarili(c, r, QStringLiteral("SendEArchiveData"), adlandiriyor(ilk))) {
        r.UUID = Deger(ilk, QStringLiteral("UUID"));
        r.FaturaNo = Deger(ilk, QStringLiteral("InvoiceId"));
    } else if (hataMi(c)) {
        // Basarili has already set a text, but without knowing the entry. It is built again so
        // that the entry's description is preferred to the fixed sentence when the result itself
        // gives no reason.
        r.ResultDescription = hataMetni(c, QStringLiteral("SendEArchiveData"),
                                        Deger(ilk, QStringLiteral("ServiceResultDescription")));
    }
    return r;
}

// Sends the UBL file. When the service refuses with status 29 or 34 and names the very UUID being
// sent, the call is treated as a repeat: the number is fetched through CheckInvoiceState and the
// caller gets a success, just as for a first sending.
TInvoiceResultDto TDigitalPlanetService::SendEFaturaData(const QString &aPath, const QString &aReceiverPostBoxName,
                                                         const QString &aUUID)
{
    TInvoiceResultDto r;
    const QByteArray veri = DosyaOku(aPath);
    const TXmlDugum *c = Cagir(QStringLiteral("SendUBLInvoice"),
                               {{QStringLiteral("InvoiceRawData"), QString::fromLatin1(veri.toBase64())},
                                {QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                                {QStringLiteral("MapCode"), QString()},
                                {QStringLiteral("ReceiverPostboxName"), aReceiverPostBoxName}});
    const TXmlDugum *ilk = ilkBelge(c);
    // Refusals are kept away from Basarili here, because the entry's StatusCode decides what
    // happens to them.
    if (!hataMi(c)) {
        if (Basarili(c, r, QStringLiteral("SendUBLInvoice"), adlandiriyor(ilk))) {
            r.UUID = Deger(ilk, QStringLiteral("UUID"));
            r.FaturaNo = Deger(ilk, QStringLiteral("InvoiceId"));
        }
        return r;
    }
    r.Result = dpError;
    const QString kod = Deger(ilk, QStringLiteral("StatusCode"));
    if (ilk && (kod == QLatin1String("29") || kod == QLatin1String("34"))) {
        // Both UUIDs are copied now: CheckInvoiceState below replaces FCevap, and with it the
        // nodes c and ilk, so neither may be read after that call.
        const QString bizim = kirp(aUUID), onlarin = kirp(Deger(ilk, QStringLiteral("UUID")));
        if (bizim != onlarin) {
            // The entry names another invoice; its UUID and number go into the message so that the
            // user knows which one has to be sent first.
            r.ResultDescription = QStringLiteral("Önce UUID = %1, \"%2\" numaralı, fatura gönderilmelidir!")
                                      .arg(Deger(ilk, QStringLiteral("UUID")), Deger(ilk, QStringLiteral("InvoiceId")));
            return r;
        }
        // The integrator holds this very invoice already: take its number.
        const TInvoiceStateDto d = CheckInvoiceState(bizim);
        if (!d.Basarili()) {
            r.ResultDescription =
                QStringLiteral("UUID : %1 nolu fatura Entegratörde mevcuttur. Entegratörde bulunan bu fatura Norvik ile "
                               "eşleştirilmek üzere sorgulanırken hata oluştu. Detay :  %2")
                    .arg(bizim, d.ResultDescription);
            return r;
        }
        r.Result = dpSuccessful;
        r.ResultDescription = DPResultDescriptions()[dpSuccessful];
        r.UUID = d.UUID;
        r.FaturaNo = d.FaturaNo;
        return r;
    }
    // Reached for the other status codes and for a refusal that has no entry.
    r.ResultDescription = hataMetni(c, QStringLiteral("SendUBLInvoice"), Deger(ilk, QStringLiteral("ServiceResultDescription")));
    return r;
}

TInvoiceResultDto TDigitalPlanetService::CancelEArchiveData(const QString &aFaturaNo)
{
    TInvoiceResultDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("CancelEArchiveInvoice"),
                               {{QStringLiteral("Value"), aFaturaNo},
                                {QStringLiteral("Type"), QStringLiteral("INVOICEID")},
                                {QStringLiteral("TotalAmount"), QStringLiteral("0")},
                                {QStringLiteral("CancelDate"), DateTimeToXSDateTime(QDateTime::currentDateTime())}});
    // No naming argument is passed: a cancellation counts only when the service says "Successful",
    // even if the answer carries a UUID or a number.
    if (Basarili(c, r, QStringLiteral("CancelEArchiveInvoice"))) {
        r.UUID = Deger(c, QStringLiteral("UUID"));
        r.FaturaNo = Deger(c, QStringLiteral("InvoiceId"));
    }
    return r;
}

TCustomerInfoResultDto TDigitalPlanetService::CheckCustomer(const QString &aVknTckn)
{
    TCustomerInfoResultDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("CheckCustomerTaxId"), {{QStringLiteral("TaxIdOrPersonalId"), aVknTckn}});
    if (!Basarili(c, r, QStringLiteral("CheckCustomerTaxId"))) {
        // Only the service's refusal says the number is no user.
        if (hataMi(c))
            r.ResultDescription += QStringLiteral(" E-Fatura Mükellefi Değildir");
    } else {
        // A successful answer without entries leaves CustomerList empty, so success alone does not
        // mean that the number is registered; the caller has to look at the entries.
        for (const TXmlDugum *e : Cocuklar(Cocuk(c, QStringLiteral("CustomerInfoList")), QStringLiteral("EInvoiceCustomerResult"))) {
            TCustomerInfoDto d;
            d.VknTc = Deger(e, QStringLiteral("TaxIdOrPersonalId"));
            // Only the word "true", in any letter case, counts; "1" or an absent value gives
            // false.
            d.IsExist = Deger(e, QStringLiteral("IsExist")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
            d.RegisterTime = xsTarih(Deger(e, QStringLiteral("RegisterTime")));
            d.Alias = Deger(e, QStringLiteral("Alias"));
            r.CustomerList.push_back(d);
        }
    }
    return r;
}

TInvoiceStateDto TDigitalPlanetService::CheckInvoiceState(const QString &aUUID)
{
    TInvoiceStateDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("CheckInvoiceState"), {{QStringLiteral("UUID"), aUUID}});
    // Here the result element itself carries the identifiers, so c is tested and not an entry
    // below it.
    if (Basarili(c, r, QStringLiteral("CheckInvoiceState"), adlandiriyor(c))) {
        r.UUID = Deger(c, QStringLiteral("UUID"));
        r.FaturaNo = Deger(c, QStringLiteral("InvoiceId"));
        // toInt gives 0 for an absent or non-numeric code, so that case looks the same as a
        // reported 0.
        r.StatusCode = Deger(c, QStringLiteral("StatusCode")).toInt();
        r.StatusDescription = Deger(c, QStringLiteral("StatusDescription"));
    }
    return r;
}

namespace {

// The answer to a received invoice has no document of its own (no schema to
// check): its one value, the invoice's UUID, is checked before it leaves.
bool YanitlanabilirUUID(const QString &aUUID, TResponseStateDto &r)
{
    // r is written only when the UUID is refused; on true it is still as the caller made it.
    if (GecerliUUID(aUUID))
        return true;
    r.Result = dpError;
    r.ResultDescription = QStringLiteral("Yanıtlanacak faturanın UUID değeri geçersiz: \"%1\"").arg(aUUID);
    return false;
}

} // namespace

TResponseStateDto TDigitalPlanetService::AcceptInvoice(const QString &aUUID)
{
    TResponseStateDto r;
    // The test comes before Cagir, so an invalid UUID does not even cause a login.
    if (!YanitlanabilirUUID(aUUID, r))
        return r;
    const TXmlDugum *c = Cagir(QStringLiteral("AcceptInvoice"), {{QStringLiteral("UUID"), aUUID}});
    if (Basarili(c, r, QStringLiteral("AcceptInvoice"))) {
        // This flag is separate from the call's success: "Successful" with the flag absent or
        // false leaves Result successful and AcceptOrReject false.
        r.AcceptOrReject = Deger(c, QStringLiteral("AcceptOrRejectInvoice")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return r;
}

TResponseStateDto TDigitalPlanetService::RejectInvoice(const QString &aUUID, const QString &aDescription)
{
    TResponseStateDto r;
    if (!YanitlanabilirUUID(aUUID, r))
        return r;
    const TXmlDugum *c = Cagir(QStringLiteral("RejectInvoice"),
                               {{QStringLiteral("UUID"), aUUID}, {QStringLiteral("Description"), aDescription}});
    if (Basarili(c, r, QStringLiteral("RejectInvoice"))) {
        r.AcceptOrReject = Deger(c, QStringLiteral("AcceptOrRejectInvoice")).compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    return r;
}

// Common body of the three list queries. A failure returns at once with an empty list and the text
// set by Basarili.
TInvoiceInfoResultDto TDigitalPlanetService::Liste(const QString &aIslem, const TAlanlar &aAlanlar, bool aAciklamaHep)
{
    TInvoiceInfoResultDto r;
    const TXmlDugum *c = Cagir(aIslem, aAlanlar);
    if (!Basarili(c, r, aIslem))
        return r;
    // Replaces the standard success text set by Basarili: with the service's own description if
    // aAciklamaHep is true, otherwise with nothing.
    r.ResultDescription = aAciklamaHep ? Deger(c, QStringLiteral("ServiceResultDescription")) : QString();
    for (const TXmlDugum *e : Cocuklar(Cocuk(c, QStringLiteral("Invoices")), QStringLiteral("InvoiceInfoResult"))) {
        TInvoiceInfoDto d;
        faturaBilgisi(e, d);
        r.InvoiceList.push_back(d);
    }
    return r;
}

TInvoiceInfoResultDto TDigitalPlanetService::GetAvailableInvoices()
{
    return Liste(QStringLiteral("GetAvailableInvoices"), {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu}}, false);
}

TInvoiceInfoResultDto TDigitalPlanetService::GetAvailableInvoicesWithDate(const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    // The bounds keep their time part, so the caller decides how much of the first and last day is
    // covered.
    return Liste(QStringLiteral("GetAvailableInvoicesWithDate"),
                 {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                  {QStringLiteral("StartDate"), DateTimeToXSDateTime(aBasTar)},
                  {QStringLiteral("EndDate"), DateTimeToXSDateTime(aBitTar)}},
                 false);
}

TInvoiceInfoResultDto TDigitalPlanetService::GetIncomingInvoicesByIssueDate(const QDateTime &aBasTar,
                                                                           const QDateTime &aBitTar)
{
    // Passes true, so the description of a successful answer reaches the caller; the two queries
    // above leave it empty.
    return Liste(QStringLiteral("GetIncomingInvoicesByIssueDate"),
                 {{QStringLiteral("CorporateCode"), FAyar.FirmaKodu},
                  {QStringLiteral("StartDate"), DateTimeToXSDateTime(aBasTar)},
                  {QStringLiteral("EndDate"), DateTimeToXSDateTime(aBitTar)}},
                 true);
}

TInvoiceInfoResultDto TDigitalPlanetService::GetInvoice(const QString &aUUID)
{
    TInvoiceInfoResultDto r;
    const TXmlDugum *c = Cagir(QStringLiteral("GetInvoice"), {{QStringLiteral("UUID"), aUUID}});
    if (!Basarili(c, r, QStringLiteral("GetInvoice"), adlandiriyor(c)))
        return r;
    // Drops the standard success text, as the lists do when aAciklamaHep is false.
    r.ResultDescription.clear();
    TInvoiceInfoDto d;
    faturaBilgisi(c, d);
    // The document in its own encoding (its declaration, else UTF-8).
    const QByteArray belge = QByteArray::fromBase64(Deger(c, QStringLiteral("ReturnValue")).toLatin1());
    QString metin = TXmlBelge::MetneCevir(belge);
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    // Line ends are unified first, so no line keeps a carriage return. An empty text still splits
    // into one empty line; a reader therefore has to test the content and not just the number of
    // lines.
    d.FaturaXml = metin.split(QLatin1Char('\n'));
    r.InvoiceList.push_back(d);
    return r;
}

namespace {

// Picks the Base64 text of the first CompressedFile element out of an answer
// arriving in pieces and writes it decoded to a file; keeps the first bytes
// of the answer for reading a failure.
class TSikistirilmisDosyaAyiklayici {
public:
    // Only a reference is kept: aHedef must be open for writing and outlive this object.
    explicit TSikistirilmisDosyaAyiklayici(QIODevice &aHedef) : FHedef(aHedef) {}

    // Runs each character through FDurum: Ariyor until the mark is seen, Okuyor until the next
    // '<', then Bitti, which ignores the rest. The state is kept between calls, so a mark or a
    // Base64 group split over two pieces is still handled. False means that a write fell short.
    bool Parca(const QByteArray &aParca)
    {
        // Stops growing at 1 MiB however long the answer is; a failure text has to lie within this
        // part to be reported.
        if (FBas.size() < kBasBoyutu)
            FBas += aParca.left(kBasBoyutu - FBas.size());
        for (const char c : aParca) {
            if (FDurum == Ariyor) {
                FIz += c;
                // Keeps a window of the last 15 characters, the length of the mark. A namespace
                // prefix before the name does not disturb the match, but an attribute between the
                // name and '>' would prevent it.
                if (FIz.size() > kIsaret.size())
                    FIz.remove(0, FIz.size() - kIsaret.size());
                if (FIz == kIsaret)
                    FDurum = Okuyor;
            } else if (FDurum == Okuyor) {
                if (c == '<') {
                    FDurum = Bitti;
                    if (!yaz(true))
                        return false;
                } else if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
                           || c == '/' || c == '=') {
                    // Line breaks and blanks were filtered out above, so the groups of 4 are
                    // counted in Base64 characters alone.
                    FDort += c;
                    // Tested after each character, so a flush comes at exactly 4096 characters:
                    // 1024 groups, 3072 decoded bytes, nothing left over.
                    if (FDort.size() >= 4096 && !yaz(false))
                        return false;
                }
            }
        }
        return true;
    }
    // Data cut off before the closing '<' leaves the state at Okuyor and counts as not found.
    bool Bulundu() const { return FDurum == Bitti; }
    const QByteArray &Bas() const { return FBas; }

private:
    bool yaz(bool aSon)
    {
        // Only whole groups of 4 decode independently: of 10 waiting characters 8 would be taken
        // and 2 kept. The last call takes whatever is there.
        const qsizetype n = aSon ? FDort.size() : FDort.size() / 4 * 4;
        const QByteArray cozulen = QByteArray::fromBase64(FDort.left(n));
        FDort.remove(0, n);
        return FHedef.write(cozulen) == cozulen.size();
    }

    static constexpr qsizetype kBasBoyutu = 1024 * 1024;
    inline static const QByteArray kIsaret = QByteArrayLiteral("CompressedFile>");
    enum { Ariyor, Okuyor, Bitti } FDurum = Ariyor;
    QIODevice &FHedef;
    // FIz is the search window, FDort the Base64 text not yet decoded, FBas the kept start of the
    // answer.
    QByteArray FIz, FDort, FBas;
};

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ZipKapat {
    void operator()(zip_t *z) const { zip_discard(z); }
};
struct ZipDosyaKapat {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};

// The first entry of the archive file written to aDosya (replaced only when whole).
void ilkGirdiyiCikar(const QString &aArsiv, const QString &aDosya, qint64 aEnBuyuk)
{
    const QString okunamadi = QStringLiteral("Tüm Kullanıcılar dosyası alınamadı!\r\nServisin gönderdiği ZIP arşivi okunamadı");
    int hata = 0;
    std::unique_ptr<zip_t, ZipKapat> z(zip_open(QFile::encodeName(aArsiv).constData(), ZIP_RDONLY, &hata));
    if (!z || zip_get_num_entries(z.get(), 0) < 1)
        throw Exception(okunamadi + QLatin1Char('.'));
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(z.get(), 0, 0, &st) != 0)
        throw Exception(okunamadi + QLatin1Char('.'));
    // The name does not form the target path, which is aDosya; the test refuses an entry that is a
    // folder or lies in one.
    const QString ad = QString::fromUtf8(st.name ? st.name : "");
    if (ad.isEmpty() || ad.contains(QLatin1Char('/')) || ad.contains(QLatin1Char('\\')) || ad == QLatin1String(".."))
        throw Exception(QStringLiteral("%1: \"%2\" bir dosya adı değil.").arg(okunamadi, ad));
    const QString buyuk = QStringLiteral("%1: \"%2\" çok büyük (en çok %3 MB).").arg(okunamadi, ad).arg(aEnBuyuk / (1024 * 1024));
    // The declared size allows an early refusal, but an archive need not state it, so the loop
    // below counts the real bytes too.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(aEnBuyuk))
        throw Exception(buyuk);
    // Declared after z and so destroyed before it: the entry is closed while its archive is still
    // open.
    std::unique_ptr<zip_file_t, ZipDosyaKapat> f(zip_fopen_index(z.get(), 0, 0));
    if (!f)
        throw Exception(okunamadi + QLatin1Char('.'));
    // A throw below leaves hedef uncommitted, and its destructor then discards what was written.
    QSaveFile hedef(aDosya);
    if (!hedef.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(aDosya, hedef.errorString()));
    std::vector<char> parca(1 << 16);
    qint64 toplam = 0;
    for (;;) {
        const zip_int64_t n = zip_fread(f.get(), parca.data(), parca.size());
        if (n < 0)
            throw Exception(okunamadi + QLatin1Char('.'));
        if (n == 0)
            break;
        toplam += n;
        // Checked before the write, so the piece that passes the limit is not written.
        if (toplam > aEnBuyuk)
            throw Exception(buyuk);
        if (hedef.write(parca.data(), n) != n)
            throw Exception(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(aDosya, hedef.errorString()));
    }
    if (!hedef.commit())
        throw Exception(QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(aDosya, hedef.errorString()));
}

} // namespace

void TDigitalPlanetService::DownloadCustomerFullList(const QString &aDosya)
{
    // The login comes first for another reason too: through CagirBiletsiz it refuses the GUI
    // thread and a plain address, tests that are not repeated for the request built below.
    const QString bilet = GetTicket();
    const QString islem = QStringLiteral("GetEInvoiceCustomerFullList");
    const QByteArray zarf = TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyar.AdAlani, islem,
                                                     QList<std::pair<QString, QString>>{{QStringLiteral("Ticket"), bilet}});
    QNetworkRequest r{QUrl(FAyar.Adres.trimmed())};
    // Redirects are not followed, so the ticket in the body goes to the configured address alone.
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!FAyar.Guvenilen.isEmpty())
        ssl.addCaCertificates(FAyar.Guvenilen);
    r.setSslConfiguration(ssl);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
    r.setRawHeader("SOAPAction", '"' + (FAyar.AdAlani + islem).toUtf8() + '"');

    // The temporary archive is removed when the method is left, also by an exception.
    QTemporaryFile arsiv(QDir(Tools::GetTempDirectory()).filePath(QStringLiteral("Kullanici_DP_XXXXXX.zip")));
    if (!arsiv.open())
        throw Exception(QStringLiteral("Geçici dosya açılamadı: %1").arg(arsiv.errorString()));
    TSikistirilmisDosyaAyiklayici ayiklayici(arsiv);
    Tools::THttpOptions o;
    // 30 * 60 * 1000 is 1,800,000 ms, half an hour for the whole transfer; the ordinary timeout
    // serves as the limit for a stall.
    o.TimeoutMs = 30 * 60 * 1000;
    o.StallTimeoutMs = FAyar.ZamanAsimiMs;
    // The limit of 1 GiB applies to the Base64 answer, so the archive inside it can reach about
    // 768 MiB.
    o.MaxBytes = EnBuyukListe;
    o.Cancelled = Durduruldu;
    o.Sink = [&](const QByteArray &aParca) { return ayiklayici.Parca(aParca); };
    const Tools::THttpAnswer c = Tools::BlockingHttp(r, "POST", zarf, o);
    // These causes are asked before Bulundu, because an interrupted transfer can also leave the
    // data unfinished and would then be reported as an answer without a file.
    if (c.Cancelled)
        throw ESoapDurduruldu();
    if (c.TooLarge)
        throw Exception(Tools::TooLargeMessage(kServisAdi.Tamlayan, EnBuyukListe));
    if (c.SinkFailed)
        throw Exception(QStringLiteral("Geçici dosya yazılamadı: %1").arg(arsiv.errorString()));
    if (!ayiklayici.Bulundu()) {
        QString metin;
        try {
            // The kept start may be cut off or not be XML at all; a failed parse is swallowed and
            // metin stays empty.
            const std::unique_ptr<TXmlBelge> b = TXmlBelge::Oku(ayiklayici.Bas());
            const TXmlDugum *kok = b->Kok();
            if (const TXmlDugum *s = IlkAlt(kok, QStringLiteral("faultstring")))
                metin = s->Metin().trimmed();
            else if (const TXmlDugum *s = IlkAlt(kok, islem + QStringLiteral("Result")))
                metin = Deger(s, QStringLiteral("ServiceResultDescription"));
        } catch (const Exception &) {
        }
        // A text from the service outranks the HTTP status: 500 with a faultstring goes on to the
        // exception below, 502 with an unreadable page ends here, and status 0 ends here in either
        // case.
        if (c.Status == 0 || (metin.isEmpty() && !c.Ok()))
            throw ESoapTasimaHatasi(QStringLiteral("Servise ulaşılamadı") + (c.ErrorText.isEmpty() ? QString() : QStringLiteral(": ") + c.ErrorText));
        throw Exception(QStringLiteral("Tüm Kullanıcılar dosyası alınamadı!\r\n") + metin);
    }
    // The archive is opened again by name, so bytes still in the buffer would be absent from what
    // is read.
    arsiv.flush();
    ilkGirdiyiCikar(arsiv.fileName(), aDosya, EnBuyukListe);
}
