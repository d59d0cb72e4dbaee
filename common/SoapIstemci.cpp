#include "common/SoapIstemci.h"

#include "common/BlockingHttp.h"

#include <QHostAddress>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QUrlQuery>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

Q_LOGGING_CATEGORY(lcSoap, "kalmora.soap", QtWarningMsg)

namespace {

const QString kSoapZarf11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kSoapZarf12 = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString kSoapXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kSoapXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kSoapKodlama = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kWsse = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd");
const QString kWsu = QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd");
const QString kPasswordText =
    QStringLiteral("http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordText");

// The largest diagnostic copy written to the log.
constexpr qsizetype kEnBuyukKopya = 256 * 1024;

QString zarfAdAlani(TSoapSurumu aSurum)
{
    return aSurum == TSoapSurumu::Soap12 ? kSoapZarf12 : kSoapZarf11;
}

// The envelope around the body that aIcerik writes.
QByteArray soapZarfi(TSoapSurumu aSurum, bool aRpc, const TUsernameToken *aGuvenlik,
                     const std::function<void(QXmlStreamWriter &)> &aIcerik)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    const QString env = zarfAdAlani(aSurum);
    w.writeNamespace(kSoapXsi, QStringLiteral("xsi"));
    w.writeNamespace(kSoapXsd, QStringLiteral("xsd"));
    if (aRpc)
        w.writeNamespace(kSoapKodlama, QStringLiteral("soapenc"));
    w.writeNamespace(env, aSurum == TSoapSurumu::Soap12 ? QStringLiteral("soap12") : QStringLiteral("soap"));
    w.writeStartElement(env, QStringLiteral("Envelope"));
    if (aGuvenlik)
        TSoapIstemci::GuvenlikBasligiYaz(w, aSurum, *aGuvenlik);
    w.writeStartElement(env, QStringLiteral("Body"));
    aIcerik(w);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return b;
}

QString soapYerAdi(const QUrl &u)
{
    return QStringLiteral("%1:%2").arg(u.host()).arg(u.port(u.scheme() == QLatin1String("https") ? 443 : 80));
}

QString soapAgHatasi(QNetworkReply::NetworkError e)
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

QString soapHttpHatasi(const TSoapServisAdi &aAd, int aDurum)
{
    switch (aDurum) {
    case 401:
    case 403:
        return QStringLiteral("%1 kullanıcı adını ve şifreyi kabul etmedi (HTTP %2).").arg(aAd.Yalin).arg(aDurum);
    case 404:
        return QStringLiteral("%1 adresi bulunamadı (HTTP 404); servis adresini kontrol ediniz.").arg(aAd.Tamlayan);
    default:
        return QStringLiteral("%1 HTTP %2 hatası ile cevap verdi.").arg(aAd.Yalin).arg(aDurum);
    }
}

QString soapBoyutMetni(qint64 aBayt)
{
    if (aBayt >= 1024 * 1024)
        return QStringLiteral("%1 MB").arg(aBayt / (1024 * 1024));
    return QStringLiteral("%1 KB").arg((aBayt + 1023) / 1024);
}

// The answer's transport failures, before its body is read.
void soapTasimaKontrol(const Tools::THttpAnswer &c, const TSoapHedefi &h)
{
    const TSoapServisAdi &ad = h.Ad;
    if (c.Cancelled)
        throw ESoapDurduruldu();
    if (c.TimedOut)
        throw ESoapTasimaHatasi(
            QStringLiteral("%1 %2 saniye içinde cevap vermedi (%3).")
                .arg(ad.Yalin,
                     QString::number(h.ZamanAsimiMs / 1000.0, 'g', 6).replace(QLatin1Char('.'), QLatin1Char(',')),
                     soapYerAdi(h.Adres)));
    if (c.TooLarge)
        throw ESoapTasimaHatasi(QStringLiteral("%1 cevabı çok büyük; en çok %2 alınır.")
                                    .arg(ad.Tamlayan, soapBoyutMetni(h.EnBuyukCevap)));
    if (c.Status == 0)
        throw ESoapTasimaHatasi(
            QStringLiteral("%1 ulaşılamadı (%2): %3.").arg(ad.Yonelme, soapYerAdi(h.Adres), soapAgHatasi(c.Error)));
    if (c.Status >= 300 && c.Status < 400)
        throw ESoapTasimaHatasi(QStringLiteral("%1 başka bir adrese yönlendirdi (HTTP %2); yönlendirme "
                                               "izlenmez, servis adresini kontrol ediniz.")
                                    .arg(ad.Yalin)
                                    .arg(c.Status));
    // An error of the connection after the header came: the body broke off.
    if (c.Error != QNetworkReply::NoError && int(c.Error) < 100)
        throw ESoapTasimaHatasi(QStringLiteral("%1 cevabı yarıda kesildi (%2): %3.")
                                    .arg(ad.Tamlayan, soapYerAdi(h.Adres), soapAgHatasi(c.Error)));
}

QNetworkRequest soapIstegi(const TSoapHedefi &h, const QUrl &aAdres)
{
    QNetworkRequest r(aAdres);
    // An answer from elsewhere is no answer of the service (and the
    // credentials go nowhere else).
    r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    ssl.setProtocol(QSsl::TlsV1_2OrLater);
    if (!h.Guvenilen.isEmpty())
        ssl.addCaCertificates(h.Guvenilen);
    r.setSslConfiguration(ssl);
    if (!h.Kullanici.isEmpty())
        r.setRawHeader("Authorization", "Basic " + (h.Kullanici + QLatin1Char(':') + h.Sifre).toUtf8().toBase64());
    return r;
}

Tools::THttpOptions soapSecenekleri(const TSoapHedefi &h, const std::function<bool()> &aDurduruldu)
{
    Tools::THttpOptions o;
    o.TimeoutMs = h.ZamanAsimiMs;
    o.Cancelled = aDurduruldu;
    o.MaxBytes = h.EnBuyukCevap;
    return o;
}

void soapKopyasi(const char *aNe, const QString &aAdres, const QString &aEylem, const QByteArray &aMetin)
{
    if (!lcSoap().isDebugEnabled())
        return;
    QByteArray kopya = TSoapIstemci::Maskele(aMetin.left(kEnBuyukKopya));
    if (aMetin.size() > kEnBuyukKopya)
        kopya += "\n… (" + QByteArray::number(aMetin.size() - kEnBuyukKopya) + " bayt daha)";
    qCDebug(lcSoap).noquote() << aNe << aAdres << aEylem << '\n' << QString::fromUtf8(kopya);
}

const TXmlDugum *soapBulYerel(const TXmlDugum &d, const QString &aKucuk)
{
    for (const TXmlDugum *a = d.IlkCocuk(); a; a = d.SiradakiAlt(a))
        if (a->YerelKucuk() == aKucuk)
            return a;
    return nullptr;
}

// Names of the values a diagnostic copy never shows.
bool gizliAd(QStringView aAd)
{
    const QStringView yerel = aAd.mid(aAd.lastIndexOf(QLatin1Char(':')) + 1);
    static const QRegularExpression re(QStringLiteral("password|sifre|şifre|parola|ticket|token"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(yerel).hasMatch();
}

const QString kGizliAdDeseni = QStringLiteral(R"([\w.\-]*(?:password|sifre|şifre|parola|ticket|token)[\w.\-]*)");

// Text that does not read as XML: tags, name=value and "name": "value".
QByteArray duzMetniMaskele(const QByteArray &aMetin)
{
    static const QRegularExpression etiket(
        QStringLiteral(R"((<(?:[\w.\-]+:)?%1(?:\s[^>]*)?>)([^<]*))").arg(kGizliAdDeseni),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression esittir(
        QStringLiteral(R"((%1\s*=\s*)([^&\s"'<>]+))").arg(kGizliAdDeseni),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression json(
        QStringLiteral(R"(("%1"\s*:\s*")((?:[^"\\]|\\.)*))").arg(kGizliAdDeseni),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString s = QString::fromUtf8(aMetin);
    s.replace(etiket, QStringLiteral("\\1***"));
    s.replace(esittir, QStringLiteral("\\1***"));
    s.replace(json, QStringLiteral("\\1***"));
    return s.toUtf8();
}

} // namespace

QByteArray TSoapIstemci::Maskele(const QByteArray &aMetin)
{
    // Names as written, prefixes and declarations kept as they are: the
    // copy reads like the original.
    QXmlStreamReader r(aMetin);
    r.setNamespaceProcessing(false);
    QByteArray sonuc;
    QXmlStreamWriter w(&sonuc);
    // The open elements: whether each is masked, and whether its text was.
    struct TAcik {
        bool Gizli;
        bool Yazildi;
    };
    QList<TAcik> yigin;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartDocument:
            w.writeStartDocument(r.documentVersion().isEmpty() ? QStringLiteral("1.0") : r.documentVersion().toString());
            break;
        case QXmlStreamReader::StartElement:
            w.writeStartElement(r.qualifiedName().toString());
            for (const QXmlStreamAttribute &a : r.attributes())
                w.writeAttribute(a.qualifiedName().toString(),
                                 gizliAd(a.qualifiedName()) ? QStringLiteral("***") : a.value().toString());
            yigin.append({gizliAd(r.qualifiedName()), false});
            break;
        case QXmlStreamReader::EndElement:
            if (!yigin.isEmpty())
                yigin.removeLast();
            w.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (!yigin.isEmpty() && yigin.last().Gizli && !r.isWhitespace()) {
                if (!yigin.last().Yazildi)
                    w.writeCharacters(QStringLiteral("***"));
                yigin.last().Yazildi = true;
            } else if (r.isCDATA()) {
                w.writeCDATA(r.text().toString());
            } else {
                w.writeCharacters(r.text().toString());
            }
            break;
        case QXmlStreamReader::Comment:
            w.writeComment(r.text().toString());
            break;
        case QXmlStreamReader::ProcessingInstruction:
            w.writeProcessingInstruction(r.processingInstructionTarget().toString(),
                                         r.processingInstructionData().toString());
            break;
        default:
            // A DOCTYPE or an entity reference is left out, never expanded.
            break;
        }
    }
    if (r.hasError())
        return duzMetniMaskele(aMetin);
    return sonuc;
}

QString TSoapIstemci::Maskele(const QUrl &aAdres)
{
    QUrl u = aAdres;
    u.setUserInfo({});
    QUrlQuery q(u);
    QList<std::pair<QString, QString>> ogeler = q.queryItems(QUrl::FullyDecoded);
    for (auto &[ad, deger] : ogeler)
        if (gizliAd(ad))
            deger = QStringLiteral("***");
    q.setQueryItems(ogeler);
    u.setQuery(q);
    return u.toString();
}

void TSoapIstemci::GuvenlikBasligiYaz(QXmlStreamWriter &w, TSoapSurumu aSurum, const TUsernameToken &aToken)
{
    const QString env = zarfAdAlani(aSurum);
    w.writeStartElement(env, QStringLiteral("Header"));
    w.writeNamespace(kWsse, QStringLiteral("wsse"));
    w.writeNamespace(kWsu, QStringLiteral("wsu"));
    w.writeStartElement(kWsse, QStringLiteral("Security"));
    if (aToken.MustUnderstand)
        w.writeAttribute(env, QStringLiteral("mustUnderstand"), QStringLiteral("1"));
    w.writeStartElement(kWsse, QStringLiteral("UsernameToken"));
    if (!aToken.Kimlik.isEmpty())
        w.writeAttribute(kWsu, QStringLiteral("Id"), aToken.Kimlik);
    w.writeTextElement(kWsse, QStringLiteral("Username"), aToken.Kullanici);
    w.writeStartElement(kWsse, QStringLiteral("Password"));
    w.writeAttribute(QStringLiteral("Type"), kPasswordText);
    w.writeCharacters(aToken.Sifre);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
}

QByteArray TSoapIstemci::BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                                    const std::function<void(QXmlStreamWriter &)> &aGovde,
                                    const TUsernameToken *aGuvenlik)
{
    return soapZarfi(aSurum, false, aGuvenlik, [&](QXmlStreamWriter &w) {
        w.writeStartElement(aIslem);
        w.writeDefaultNamespace(aAdAlani);
        aGovde(w);
        w.writeEndElement();
    });
}

QByteArray TSoapIstemci::BelgeZarfi(TSoapSurumu aSurum, const QString &aAdAlani, const QString &aIslem,
                                    const QList<std::pair<QString, QString>> &aAlanlar,
                                    const TUsernameToken *aGuvenlik)
{
    return BelgeZarfi(
        aSurum, aAdAlani, aIslem,
        [&](QXmlStreamWriter &w) {
            for (const auto &[ad, deger] : aAlanlar)
                w.writeTextElement(ad, deger);
        },
        aGuvenlik);
}

QByteArray TSoapIstemci::RpcZarfi(const QString &aAdAlani, const QString &aIslem, const QList<TRpcDeger> &aDegerler,
                                  const TUsernameToken *aGuvenlik)
{
    return soapZarfi(TSoapSurumu::Soap11, true, aGuvenlik, [&](QXmlStreamWriter &w) {
        w.writeNamespace(aAdAlani, QStringLiteral("ns1"));
        w.writeStartElement(aAdAlani, aIslem);
        w.writeAttribute(kSoapZarf11, QStringLiteral("encodingStyle"), kSoapKodlama);
        for (const TRpcDeger &d : aDegerler) {
            w.writeStartElement(d.Ad);
            w.writeAttribute(kSoapXsi, QStringLiteral("type"), QStringLiteral("xsd:") + d.Tur);
            w.writeCharacters(d.Deger);
            w.writeEndElement();
        }
        w.writeEndElement();
    });
}

TSoapCevabi TSoapIstemci::Cagir(const QString &aEylem, const QString &aIslem,
                                const std::function<void(QXmlStreamWriter &)> &aGovde) const
{
    // The head carries the password as it is: only TLS (or this machine) may see it.
    if (FHedef.Guvenlik && FHedef.Adres.scheme() != QLatin1String("https")
        && !QHostAddress(FHedef.Adres.host()).isLoopback() && FHedef.Adres.host() != QLatin1String("localhost"))
        throw ESoapTasimaHatasi(QStringLiteral("%1 adresi güvenli değil (https ile başlamıyor); kullanıcı adı ve şifre "
                                               "şifrelenmemiş bağlantıdan gönderilmez.")
                                    .arg(FHedef.Ad.Tamlayan));
    return Gonder(aEylem, BelgeZarfi(FHedef.Surum, FHedef.AdAlani, aIslem, aGovde,
                                     FHedef.Guvenlik ? &*FHedef.Guvenlik : nullptr));
}

TSoapCevabi TSoapIstemci::Cagir(const QString &aEylem, const QString &aIslem,
                                const QList<std::pair<QString, QString>> &aAlanlar) const
{
    return Cagir(aEylem, aIslem, [&](QXmlStreamWriter &w) {
        for (const auto &[ad, deger] : aAlanlar)
            w.writeTextElement(ad, deger);
    });
}

TSoapCevabi TSoapIstemci::Gonder(const QString &aEylem, const QByteArray &aZarf) const
{
    const TSoapHedefi &h = FHedef;
    QNetworkRequest r = soapIstegi(h, h.Adres);
    if (h.Surum == TSoapSurumu::Soap12) {
        r.setHeader(QNetworkRequest::ContentTypeHeader,
                    QStringLiteral("application/soap+xml; charset=utf-8; action=\"%1\"").arg(aEylem).toUtf8());
    } else {
        r.setHeader(QNetworkRequest::ContentTypeHeader, "text/xml; charset=" + h.Karakterler);
        r.setRawHeader("SOAPAction", '"' + aEylem.toUtf8() + '"');
    }
    soapKopyasi("POST", Maskele(h.Adres), aEylem, aZarf);
    const Tools::THttpAnswer c = Tools::BlockingHttp(r, "POST", aZarf, soapSecenekleri(h, Durduruldu));
    if (!c.Body.isEmpty())
        soapKopyasi("HTTP", QString::number(c.Status), aEylem, c.Body);
    soapTasimaKontrol(c, h);

    TSoapCevabi cevap;
    cevap.Ad = h.Ad;
    try {
        cevap.Belge = TXmlBelge::Oku(c.Body);
    } catch (const Exception &e) {
        if (c.Status >= 400)
            throw ESoapTasimaHatasi(soapHttpHatasi(h.Ad, c.Status));
        throw ESoapTasimaHatasi(QStringLiteral("%1 cevabı okunamadı: %2").arg(h.Ad.Tamlayan, e.Message()));
    }
    // The envelope and its body in one of SOAP's two namespaces (whichever
    // the service answers in, not only the one asked in): a document that
    // only names its elements so is no answer.
    const TXmlDugum *kok = cevap.Belge->Kok();
    const QString &zarf = kok->AdAlani();
    if (kok->YerelKucuk() == QLatin1String("envelope")
        && (zarf == QLatin1String("http://schemas.xmlsoap.org/soap/envelope/")
            || zarf == QLatin1String("http://www.w3.org/2003/05/soap-envelope")))
        for (TXmlDugum *ch : kok->Cocuklar())
            if (ch->YerelKucuk() == QLatin1String("body") && ch->AdAlani() == zarf)
                cevap.Govde = ch;
    if (!cevap.Govde) {
        if (c.Status >= 400)
            throw ESoapTasimaHatasi(soapHttpHatasi(h.Ad, c.Status));
        throw ESoapTasimaHatasi(QStringLiteral("%1 cevabı bir SOAP cevabı değil.").arg(h.Ad.Tamlayan));
    }
    for (const TXmlDugum *ch : cevap.Govde->Cocuklar())
        if (ch->YerelKucuk() == QLatin1String("fault")) {
            // SOAP 1.1 faultstring and faultcode, SOAP 1.2 Reason/Text and Code/Value.
            const TXmlDugum *m = soapBulYerel(*ch, QStringLiteral("faultstring"));
            if (!m)
                m = soapBulYerel(*ch, QStringLiteral("text"));
            const TXmlDugum *k = soapBulYerel(*ch, QStringLiteral("faultcode"));
            if (!k)
                if (const TXmlDugum *kod = soapBulYerel(*ch, QStringLiteral("code")))
                    k = soapBulYerel(*kod, QStringLiteral("value"));
            throw ESoapHatasi(h.Ad, m ? m->Metin().trimmed() : QString(), k ? k->Metin().trimmed() : QString());
        }
    if (c.Status >= 400)
        throw ESoapTasimaHatasi(soapHttpHatasi(h.Ad, c.Status));
    return cevap;
}

QByteArray TSoapIstemci::Getir(const QString &aSorgu) const
{
    QUrl adres = FHedef.Adres;
    adres.setQuery(aSorgu);
    soapKopyasi("GET", Maskele(adres), {}, {});
    const Tools::THttpAnswer c =
        Tools::BlockingHttp(soapIstegi(FHedef, adres), "GET", {}, soapSecenekleri(FHedef, Durduruldu));
    if (!c.Body.isEmpty())
        soapKopyasi("HTTP", QString::number(c.Status), {}, c.Body);
    soapTasimaKontrol(c, FHedef);
    if (c.Status >= 400)
        throw ESoapTasimaHatasi(soapHttpHatasi(FHedef.Ad, c.Status));
    return c.Body;
}

TXmlDugum *TSoapCevabi::Bul(const QString &aYerelAd) const
{
    if (!Govde)
        return nullptr;
    return const_cast<TXmlDugum *>(Coz(soapBulYerel(*Govde, aYerelAd.toLower())));
}

TXmlDugum *TSoapCevabi::BulNs(const QString &aAdAlani, const QString &aYerelAd) const
{
    if (!Govde)
        return nullptr;
    return const_cast<TXmlDugum *>(Coz(Govde->IlkAltNs(aAdAlani, aYerelAd)));
}

const TXmlDugum *TSoapCevabi::Coz(const TXmlDugum *aDugum) const
{
    if (!aDugum || !Govde)
        return aDugum;
    const QStringView href = aDugum->Nitelikler().value(QStringLiteral("href"));
    if (!href.startsWith(QLatin1Char('#')))
        return aDugum;
    // Every id of the body found once: a list of many items has as many hrefs.
    if (!FKimlikler) {
        FKimlikler = std::make_unique<QHash<QString, const TXmlDugum *>>();
        for (const TXmlDugum *a = Govde->IlkCocuk(); a; a = Govde->SiradakiAlt(a)) {
            const QString kimlik = a->Nitelikler().value(QStringLiteral("id")).toString();
            // The first of an id stands, as a search would find it.
            if (!kimlik.isEmpty() && !FKimlikler->contains(kimlik))
                FKimlikler->insert(kimlik, a);
        }
    }
    return FKimlikler->value(href.mid(1).toString(), aDugum);
}

const TXmlDugum *TSoapCevabi::Alan(const TXmlDugum *aKayit, const QString &aYerelAd) const
{
    if (!aKayit)
        return nullptr;
    const QString k = aYerelAd.toLower();
    for (const TXmlDugum *c : aKayit->Cocuklar())
        if (c->YerelKucuk() == k)
            return Coz(c);
    return nullptr;
}

QString TSoapCevabi::AlanMetni(const TXmlDugum *aKayit, const QString &aYerelAd) const
{
    const TXmlDugum *d = Alan(aKayit, aYerelAd);
    return d ? d->Metin() : QString();
}

QList<const TXmlDugum *> TSoapCevabi::Ogeler(const TXmlDugum *aDizi) const
{
    QList<const TXmlDugum *> l;
    if (aDizi)
        for (const TXmlDugum *c : aDizi->Cocuklar())
            l << Coz(c);
    return l;
}

QString TSoapCevabi::Metin(const QString &aSonucElemani) const
{
    const TXmlDugum *d = Bul(aSonucElemani);
    if (!d)
        return {};
    if (d->Cocuklar().empty())
        return d->Metin();
    // The service sent the document as elements, not as text.
    QString s;
    for (const TXmlDugum *c : d->Cocuklar())
        s += Yaz(*c);
    return s;
}

TXmlDugum *TSoapCevabi::Parca(const QString &aSonucElemani) const
{
    const TXmlDugum *d = Bul(aSonucElemani);
    if (!d)
        throw Exception(QStringLiteral("%1 cevabında %2 yok.").arg(Ad.Tamlayan, aSonucElemani));
    if (d->Cocuklar().size() != 1)
        throw Exception(QStringLiteral("%1 cevabındaki %2 tek bir XML öğesi taşımıyor.").arg(Ad.Tamlayan, aSonucElemani));
    return d->Cocuklar().front();
}

QString TSoapCevabi::Yaz(const TXmlDugum &aDugum)
{
    return QString::fromUtf8(TXmlBelge::YazKapsamli(aDugum));
}

QByteArray TSoapIstemci::Latin1Zarf(const QByteArray &aUtf8Zarf)
{
    QString metin = QString::fromUtf8(aUtf8Zarf);
    if (metin.startsWith(QLatin1String("<?xml"))) {
        const qsizetype son = metin.indexOf(QLatin1String("?>"));
        if (son > 0)
            metin.replace(0, son + 2, QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"));
    }
    QByteArray b;
    b.reserve(metin.size());
    for (const char32_t c : metin.toUcs4()) {
        if (c < 0x100)
            b.append(char(c));
        else
            b.append("&#" + QByteArray::number(quint32(c)) + ';');
    }
    return b;
}
