/*
 * Builds SOAP envelopes, posts them to a wholesaler's service and turns the answer either into a
 * tree that can be searched or into an exception. Settings come first: Oku merges the ini file
 * over the defaults, and Adres turns the result into the URL when a request is prepared.
 * SoapGonder sends an envelope from BelgeZarfi or RpcZarfi, lets tasimaKontrol sort out transport
 * failures, then parses the body and looks for a fault. HttpGetir takes the same road without the
 * XML. The lookups of TSoapCevabi hand out pointers into the tree its Belge owns, so they are
 * valid only as long as that tree lives.
 */
#include "wholesaler/SoapIstemci.h"

#include "common/BlockingHttp.h"
#include "common/ToolsSettings.h"

#include <QDate>
#include <QFile>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QUrlQuery>
#include <QXmlStreamWriter>

namespace kalmora::wholesaler {

namespace {

const QString kSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoap12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kSoapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");

// The file name is appended with no separator, so the settings path has to end in one.
QString ayarDosyasi()
{
    return Tools::GetProgramConfigPath() + QStringLiteral("DepoServisleri.ini");
}

// The envelope around the body that aIcerik writes.
QByteArray zarf(TSoapSurumu aSurum, bool aRpc, const std::function<void(QXmlStreamWriter &)> &aIcerik)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    const QString env = aSurum == TSoapSurumu::Soap12 ? kSoap12 : kSoap11;
    // A namespace written before any start element is held back by QXmlStreamWriter and declared
    // on the next one. All prefixes therefore land on Envelope and hold for the whole message.
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    if (aRpc)
        w.writeNamespace(kSoapEnc, QStringLiteral("soapenc"));
    w.writeNamespace(env, aSurum == TSoapSurumu::Soap12 ? QStringLiteral("soap12") : QStringLiteral("soap"));
    w.writeStartElement(env, QStringLiteral("Envelope"));
    w.writeStartElement(env, QStringLiteral("Body"));
    // aIcerik must close every element it opens: the two end calls after it are meant for Body and
    // Envelope, and the writer closes whatever is innermost.
    aIcerik(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

QString yerAdi(const TDepoServisAyari &s)
{
    return QStringLiteral("%1:%2").arg(s.Sunucu).arg(s.Port);
}

// Short causes that callers place inside a longer sentence, hence no capital and no full stop. A
// code without its own case keeps its Qt number in the text, so it can still be looked up.
QString agHatasi(QNetworkReply::NetworkError e)
{
    switch (e) {
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("bağlantı reddedildi");
    case QNetworkReply::RemoteHostClosedError:
        return QStringLiteral("sunucu bağlantıyı kapattı");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("sunucu bulunamadı");
    case QNetworkReply::TimeoutError:
        return QStringLiteral("bağlantı zaman aşımına uğradı");
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("güvenli bağlantı kurulamadı, sunucunun sertifikası doğrulanamadı");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
        return QStringLiteral("ağ bağlantısı yok");
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        return QStringLiteral("vekil sunucuya bağlanılamadı");
    default:
        return QStringLiteral("ağ hatası (kod %1)").arg(int(e));
    }
}

QString httpHatasi(int aDurum)
{
    switch (aDurum) {
    case 401:
    case 403:
        return QStringLiteral("Depo servisi kullanıcı adını ve şifreyi kabul etmedi (HTTP %1).").arg(aDurum);
    case 404:
        return QStringLiteral("Depo servisinin adresi bulunamadı (HTTP 404); servis adresini kontrol ediniz.");
    default:
        return QStringLiteral("Depo servisi HTTP %1 hatası ile cevap verdi.").arg(aDurum);
    }
}

// The answer's transport failures, before its body is read.
void tasimaKontrol(const Tools::THttpAnswer &c, const TDepoServisAyari &s)
{
    // The order matters: stop, time-out and size are asked before the status, so that an answer
    // cut short for one of these reasons is not reported as an unreachable server. Statuses from
    // 400 on pass through here, because a SOAP fault may come with them. For the same reason the
    // last check takes only Qt error codes below 100, those of the connection itself; Qt's codes
    // for HTTP error statuses lie above that.
    if (c.Cancelled)
        throw ESoapDurduruldu();
    // The limit is shown in seconds with a decimal comma: 500000 ms reads 500, 2500 ms reads 2,5.
    if (c.TimedOut)
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisi %1 saniye içinde cevap vermedi (%2).")
                                    .arg(QString::number(s.ZamanAsimiMs / 1000.0, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')), yerAdi(s)));
    if (c.TooLarge)
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisinin cevabı çok büyük; en çok %1 MB alınır.")
                                    .arg(EnBuyukCevap / (1024 * 1024)));
    // Status 0 means that no HTTP status line was received, so the only cause to show is the
    // network error.
    if (c.Status == 0)
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisine ulaşılamadı (%1): %2.").arg(yerAdi(s), agHatasi(c.Error)));
    if (c.Status >= 300 && c.Status < 400)
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisi başka bir adrese yönlendirdi (HTTP %1); yönlendirme "
                                               "izlenmez, servis adresini kontrol ediniz.")
                                    .arg(c.Status));
    // An error of the connection after the header came: the body broke off.
    if (c.Error != QNetworkReply::NoError && int(c.Error) < 100)
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisinin cevabı yarıda kesildi (%1): %2.")
                                    .arg(yerAdi(s), agHatasi(c.Error)));
}

QNetworkRequest istekHazirla(const TDepoServisAyari &s)
{
    // Adres raises when the host is blank, so a service that is not configured fails here, before
    // any connection is tried.
    const QUrl adres = s.Adres();
    QNetworkRequest r(adres);
    // An answer from elsewhere is no answer of the service (and the
    // credentials go nowhere else).
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // This is a copy of the default configuration; the changes apply to this request and not to
    // the rest of the program.
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    // Added to the authorities already in the configuration, not put in their place, so publicly
    // certified servers still verify.
    if (!s.Guvenilen.isEmpty())
        ssl.addCaCertificates(s.Guvenilen);
    r.setSslConfiguration(ssl);
    return r;
}

Tools::THttpOptions secenekler(const TDepoServisAyari &s, const std::function<bool()> &aDurduruldu)
{
    Tools::THttpOptions o;
    o.TimeoutMs = s.ZamanAsimiMs;
    o.Cancelled = aDurduruldu;
    o.MaxBytes = EnBuyukCevap;
    return o;
}

// Depth first, in document order: a match deep inside the first child wins over a direct second
// child. The start element itself is not tested. aKucuk must already be in lower case, since it is
// compared with the lowered local name.
const TXmlDugum *bulYerel(const TXmlDugum &d, const QString &aKucuk)
{
    for (const auto &c : d.Cocuklar) {
        if (c->YerelKucuk == aKucuk)
            return c.get();
        if (const TXmlDugum *a = bulYerel(*c, aKucuk))
            return a;
    }
    return nullptr;
}

// The same walk as bulYerel, but ids are compared exactly, case included.
const TXmlDugum *bulKimlik(const TXmlDugum &d, const QString &aKimlik)
{
    for (const auto &c : d.Cocuklar) {
        if (c->Nitelikler.value(QStringLiteral("id")) == aKimlik)
            return c.get();
        if (const TXmlDugum *a = bulKimlik(*c, aKimlik))
            return a;
    }
    return nullptr;
}

} // namespace

THook<std::function<void(const QString &, TDepoServisAyari &)>> TDepoServisAyari::Degistirici;

QUrl TDepoServisAyari::Adres() const
{
    // The message names the section through Anahtar, so settings built by hand without Oku show an
    // empty section name.
    if (Sunucu.trimmed().isEmpty())
        throw Exception(QStringLiteral("Depo servisinin sunucusu tanımlı değil: \"%1\" dosyasının [%2] bölümüne "
                                       "Sunucu yazınız.")
                            .arg(ayarDosyasi(), Anahtar));
    QUrl u;
    u.setScheme(Sema);
    u.setHost(Sunucu.trimmed());
    u.setPort(Port);
    // A path given in the settings must begin with a slash: QUrl treats a URL with a host and a
    // relative path as invalid.
    u.setPath(Yol.isEmpty() ? QStringLiteral("/") : Yol);
    // Sorgu is kept without its question mark; "wsdl" becomes "?wsdl".
    if (!Sorgu.isEmpty())
        u.setQuery(Sorgu);
    return u;
}

TDepoServisAyari TDepoServisAyari::Oku(const QString &aAnahtar, TDepoServisAyari aVarsayilan)
{
    // Each setting replaces its default only when the file holds a usable value, so a missing file
    // or an empty key leaves the default standing.
    TDepoServisAyari s = std::move(aVarsayilan);
    s.Anahtar = aAnahtar;
    const QString dosya = ayarDosyasi();
    const auto oku = [&](const QString &aBolum, const QString &aAd) { return Tools::ReadIni(dosya, aBolum, aAd).trimmed(); };
    // "FaturaTransfer.Selcuk" gives "FaturaTransfer". A key without a dot is its own family, and
    // the fallback then reads the same section again.
    const QString aile = aAnahtar.section(QLatin1Char('.'), 0, 0);
    // Port does not follow the scheme: a change to https keeps the default port unless Port is
    // written too.
    if (const QString v = oku(aAnahtar, QStringLiteral("Sema")); !v.isEmpty())
        s.Sema = v.toLower();
    if (const QString v = oku(aAnahtar, QStringLiteral("Sunucu")); !v.isEmpty())
        s.Sunucu = v;
    // toInt gives 0 for an empty or non-numeric text, so "abc", 0 and 70000 all leave the default
    // port in place.
    if (const int v = oku(aAnahtar, QStringLiteral("Port")).toInt(); v > 0 && v < 65536)
        s.Port = v;
    if (const QString v = oku(aAnahtar, QStringLiteral("Yol")); !v.isEmpty())
        s.Yol = v;
    // The service's own section comes first, then the family's, then the default.
    if (const QString v = oku(aAnahtar, QStringLiteral("AdAlani")); !v.isEmpty())
        s.AdAlani = v;
    else if (const QString a = oku(aile, QStringLiteral("AdAlani")); !a.isEmpty())
        s.AdAlani = a;
    if (const QString v = oku(aAnahtar, QStringLiteral("UygulamaSunucusu")); !v.isEmpty())
        s.UygulamaSunucusu = v;
    if (const int v = oku(aAnahtar, QStringLiteral("ZamanAsimiMs")).toInt(); v > 0)
        s.ZamanAsimiMs = v;
    // Certificates from the file are appended to those of the defaults. fromData reads PEM and may
    // yield several from one file; a file that cannot be opened adds nothing.
    if (const QString v = oku(aAnahtar, QStringLiteral("Sertifika")); !v.isEmpty()) {
        QFile f(v);
        if (f.open(QIODevice::ReadOnly))
            s.Guvenilen << QSslCertificate::fromData(f.readAll());
    }
    // Runs last, so what the hook sets wins over both the file and the defaults.
    if (const auto &d = *Degistirici)
        d(aAnahtar, s);
    return s;
}

QByteArray BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                      const std::function<void(QXmlStreamWriter &)> &aGovde)
{
    return zarf(aSurum, false, [&](QXmlStreamWriter &w) {
        // The default namespace has to be declared straight after the start tag, while that tag is
        // still open. It then sits on the operation element, and children written by plain name
        // inherit it.
        w.writeStartElement(aIslem);
        w.writeDefaultNamespace(aAdAlani);
        aGovde(w);
        w.writeEndElement();
    });
}

QByteArray BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                      const QList<std::pair<QString, QString>> &aAlanlar)
{
    // Values are escaped by the writer, so they are passed as plain text. An empty value still
    // produces its element.
    return BelgeZarfi(aSurum, aAdAlani, aIslem, [&](QXmlStreamWriter &w) {
        for (const auto &[ad, deger] : aAlanlar)
            w.writeTextElement(ad, deger);
    });
}

QByteArray RpcZarfi(const QString &aAdAlani, const QString &aIslem, const QList<TRpcDeger> &aDegerler)
{
    return zarf(TSoapSurumu::Soap11, true, [&](QXmlStreamWriter &w) {
        // Declared before the start element, so ns1 appears on the operation element, which is
        // itself written with that prefix. The parameters below it are written without a
        // namespace.
        w.writeNamespace(aAdAlani, QStringLiteral("ns1"));
        w.writeStartElement(aAdAlani, aIslem);
        w.writeAttribute(kSoap11, QStringLiteral("encodingStyle"), kSoapEnc);
        for (const TRpcDeger &d : aDegerler) {
            w.writeStartElement(d.Ad);
            // The "xsd:" here is ordinary text inside an attribute value; the writer does not tie
            // it to a namespace. It resolves only because zarf declares that very prefix, so the
            // two must be changed together. Tur "int" gives xsi:type="xsd:int".
            w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:") + d.Tur);
            w.writeCharacters(d.Deger);
            w.writeEndElement();
        }
        w.writeEndElement();
    });
}

TSoapCevabi SoapGonder(const TSoapIstegi &aIstek)
{
    const TDepoServisAyari &s = aIstek.Servis;
    QNetworkRequest r = istekHazirla(s);
    // The two versions carry the action in different places: SOAP 1.2 as a parameter of the
    // content type, SOAP 1.1 in a header of its own, whose value must be in quotes even when it is
    // empty.
    if (aIstek.Surum == TSoapSurumu::Soap12) {
        r.setHeader(QNetworkRequest::ContentTypeHeader,
                    QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1\"").arg(aIstek.Eylem).toUtf8());
    } else {
        r.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("text/xml; charset=utf-8"));
        r.setRawHeader("SOAPAction", '"' + aIstek.Eylem.toUtf8() + '"');
    }
    // Sent with the first request, without waiting for a 401. The receiver splits at the first
    // colon, so a user name cannot contain one, while a password can.
    if (!aIstek.Kullanici.isEmpty())
        r.setRawHeader("Authorization", "Basic " + (aIstek.Kullanici + QLatin1Char(':') + aIstek.Sifre).toUtf8().toBase64());
    const Tools::THttpAnswer c = Tools::BlockingHttp(r, "POST", aIstek.Zarf, secenekler(s, aIstek.Durduruldu));
    tasimaKontrol(c, s);

    TSoapCevabi cevap;
    // A body that is not XML is often the HTML page of an HTTP error; the status then explains
    // more than the parser's message and is reported instead.
    try {
        cevap.Belge = TXmlBelge::Oku(c.Body);
    } catch (const Exception &e) {
        if (c.Status >= 400)
            throw ESoapTasimaHatasi(httpHatasi(c.Status));
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisinin cevabı okunamadı: %1").arg(e.Message()));
    }
    const TXmlDugum *kok = cevap.Belge->Kok();
    // Compared by local name alone, so envelopes of both SOAP versions and any prefix are
    // accepted.
    if (kok->YerelKucuk == QLatin1String("envelope"))
        for (const auto &ch : kok->Cocuklar)
            if (ch->YerelKucuk == QLatin1String("body"))
                cevap.Govde = ch.get();
    if (!cevap.Govde) {
        if (c.Status >= 400)
            throw ESoapTasimaHatasi(httpHatasi(c.Status));
        throw ESoapTasimaHatasi(QStringLiteral("Depo servisinin cevabı bir SOAP cevabı değil."));
    }
    // Faults are looked for before the HTTP status is judged: services commonly send them with
    // status 500, and their own text says more than the number. Only direct children of Body
    // count, so a field called "fault" deeper in a result is not taken for one.
    for (const auto &ch : cevap.Govde->Cocuklar)
        if (ch->YerelKucuk == QLatin1String("fault")) {
            // SOAP 1.1 faultstring, SOAP 1.2 Reason/Text.
            const TXmlDugum *m = bulYerel(*ch, QStringLiteral("faultstring"));
            if (!m)
                m = bulYerel(*ch, QStringLiteral("text"));
            throw ESoapHatasi(m ? m->Metin.trimmed() : QString());
        }
    if (c.Status >= 400)
        throw ESoapTasimaHatasi(httpHatasi(c.Status));
    // Govde stays valid through the return, because the tree is held by Belge's unique_ptr and
    // does not move with the object.
    return cevap;
}

QByteArray HttpGetir(const TDepoServisAyari &aServis, const QString &aSorgu, const std::function<bool()> &aDurduruldu)
{
    // Works on a copy, since aSorgu replaces the fixed query of the settings; an empty aSorgu
    // sends no query at all.
    TDepoServisAyari s = aServis;
    s.Sorgu = aSorgu;
    const Tools::THttpAnswer c = Tools::BlockingHttp(istekHazirla(s), "GET", {}, secenekler(s, aDurduruldu));
    tasimaKontrol(c, s);
    if (c.Status >= 400)
        throw ESoapTasimaHatasi(httpHatasi(c.Status));
    return c.Body;
}

TXmlDugum *TSoapCevabi::Bul(const QString &aYerelAd) const
{
    if (!Govde)
        return nullptr;
    // The cast only undoes the const added by the lookups; the nodes belong to this answer's own
    // tree, which is not const.
    return const_cast<TXmlDugum *>(Coz(bulYerel(*Govde, aYerelAd.toLower())));
}

const TXmlDugum *TSoapCevabi::Coz(const TXmlDugum *aDugum) const
{
    if (!aDugum || !Govde)
        return aDugum;
    // Follows one step: href="#id3" leads to the element with id "id3", whose own href is not
    // followed. An element without a local href, or with an id not found in the body, comes back
    // itself, so the result is null only for a null input.
    const QString href = aDugum->Nitelikler.value(QStringLiteral("href")).toString();
    if (!href.startsWith(QLatin1Char('#')))
        return aDugum;
    const TXmlDugum *h = bulKimlik(*Govde, href.mid(1));
    return h ? h : aDugum;
}

const TXmlDugum *TSoapCevabi::Alan(const TXmlDugum *aKayit, const QString &aYerelAd) const
{
    if (!aKayit)
        return nullptr;
    // Looks at direct children only, unlike Bul, so a nested record's field of the same name is
    // not picked up. aKayit's own href is not followed; pass a record that came from Bul, Ogeler
    // or Coz.
    const QString k = aYerelAd.toLower();
    for (const auto &c : aKayit->Cocuklar)
        if (c->YerelKucuk == k)
            return Coz(c.get());
    return nullptr;
}

QString TSoapCevabi::AlanMetni(const TXmlDugum *aKayit, const QString &aYerelAd) const
{
    const TXmlDugum *d = Alan(aKayit, aYerelAd);
    // A missing field and an empty one both give an empty string; use Alan where the difference
    // matters.
    return d ? d->Metin : QString();
}

QList<const TXmlDugum *> TSoapCevabi::Ogeler(const TXmlDugum *aDizi) const
{
    QList<const TXmlDugum *> l;
    // Takes every child whatever its name, in document order. Items that refer to the same id give
    // the same pointer more than once, and a null array gives an empty list.
    if (aDizi)
        for (const auto &c : aDizi->Cocuklar)
            l << Coz(c.get());
    return l;
}

QString TSoapCevabi::Metin(const QString &aSonucElemani) const
{
    const TXmlDugum *d = Bul(aSonucElemani);
    if (!d)
        return {};
    if (d->Cocuklar.empty())
        return d->Metin;
    // The service sent the document as elements, not as text.
    QString s;
    // Child elements are joined one after another, so several of them make a text without a single
    // root. Text standing directly between them is left out.
    for (const auto &c : d->Cocuklar)
        s += Yaz(*c);
    return s;
}

TXmlDugum *TSoapCevabi::Parca(const QString &aSonucElemani) const
{
    const TXmlDugum *d = Bul(aSonucElemani);
    if (!d)
        throw Exception(QStringLiteral("Depo servisinin cevabında %1 yok.").arg(aSonucElemani));
    // Only elements are counted: a result sent as escaped text has none and raises here; Metin is
    // the way to read that kind.
    if (d->Cocuklar.size() != 1)
        throw Exception(QStringLiteral("Depo servisinin cevabındaki %1 tek bir XML öğesi taşımıyor.").arg(aSonucElemani));
    return d->Cocuklar.front().get();
}

QString TSoapCevabi::Yaz(const TXmlDugum &aDugum)
{
    return QString::fromUtf8(TXmlBelge::YazKapsamli(aDugum));
}

QString CevapKontrolMesaji(const QString &aMetin)
{
    // The known texts are tried before the length, because either may stand in a long answer. The
    // match is exact, including case and Turkish letters.
    if (aMetin.contains(QStringLiteral("Kullanıcı adı ya da Parola hatalı")))
        return QStringLiteral("Lütfen Kullanıcı Adı ve Şifre Bilgilerinizi Kontrol ediniz!");
    if (aMetin.contains(QStringLiteral("Maksimum sorgu sayisina ulaştınız.")))
        return QStringLiteral("Maksimum sorgu sayisina ulaştınız. 600 sn içinde en fazla 10 adet sorgu "
                              "çekebilirsiniz.\r\n Lütfen sonra tekrar deneyiniz.");
    // Length decides what is left: 232 characters give the error message, 231 or fewer, an empty
    // text included, give "nothing found".
    if (aMetin.size() > 231)
        return QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!");
    return QStringLiteral("Aktarılacak Fatura Bulunamadı!");
}

QString GunNokta(const QDate &aTarih)
{
    // Day and month are padded to two digits. An invalid QDate gives an empty string, here and in
    // the two functions below.
    return aTarih.toString(QStringLiteral("dd.MM.yyyy"));
}

QString GunTire(const QDate &aTarih)
{
    return aTarih.toString(QStringLiteral("yyyy-MM-dd"));
}

QString GunEgik(const QDate &aTarih)
{
    return aTarih.toString(QStringLiteral("dd/MM/yyyy"));
}

} // namespace kalmora::wholesaler
