/*
 * Talks to the e-Finans SOAP services: sends invoices, replies to invoices and e-archive invoices,
 * asks for their states, and lists and downloads incoming invoices. The operations build their
 * body lines and pass them to Gonder, which wraps them in an envelope with the credentials, posts
 * it and returns the answer's element. That element lives in FCevap and lasts until the next
 * Gonder, so values must be copied out before another call. Service states are translated into one
 * set of small codes, with -1 for not yet known. Calls must come from a worker thread.
 */
#include "edoc/eFinans.h"
#include "edoc/ubl/UblYazici.h"

#include "common/BlockingHttp.h"
#include "edoc/EntegratorAraclari.h"

#include <QDateTime>
#include <QFile>
#include <QThread>
#include <QUrlQuery>
#include <QUuid>

#include <cmath>

using namespace Entegrator;

const QString TeFinans::ConnectorTokenGuid = QStringLiteral("{5D4B9F3A-8E21-4C6B-9A0F-2E7D13C84B51}");
const QString TeFinans::EArsivTokenGuid = QStringLiteral("{A3C1E7D2-6B48-4F95-8D1E-7C2B0A9F4E63}");

namespace {

const QString kBaglantiYok = QStringLiteral("Web servis ile bağlantı kurulamadı!");
const QString kBelgeNoYok = QStringLiteral("e-Finans Belge Numarası bulunamadı!");

// An answer without its answer element: the call failed, and says which.
QString bosCevap(const QString &aIslem)
{
    return QStringLiteral("e-Finans servisinin %1 cevabı boş geldi.").arg(aIslem);
}

// The service's name in three Turkish case forms, so that shared code can build grammatical
// messages with it.
const TSoapServisAdi kServisAdi{QStringLiteral("e-Finans servisi"), QStringLiteral("e-Finans servisine"),
                                QStringLiteral("e-Finans servisinin")};

const auto cocuk = Entegrator::Cocuk;
const auto cocuklar = Entegrator::Cocuklar;
const auto ilkAlt = Entegrator::IlkAlt;
// Reads the text of an answer's element. Inside TeFinans the capital Deger is the member that
// writes an element for a request, so the two names must not be mixed up.
const auto deger = Entegrator::Deger;

// Gives aYoksa when the text is empty or no whole number. The default -1 is also a value of the
// service's yanitDurumu, so a missing element and a real -1 read alike.
int tamsayi(const QString &aMetin, int aYoksa = -1)
{
    bool ok = false;
    const int n = aMetin.trimmed().toInt(&ok);
    return ok ? n : aYoksa;
}

// An address ending in "/ws?WSDL" becomes "/ws"; a query other than wsdl is kept.
QUrl servisAdresi(const QString &aAdres)
{
    QUrl u(aAdres.trimmed());
    // The description's address with "?wsdl": the endpoint is the same path.
    if (u.query().compare(QLatin1String("wsdl"), Qt::CaseInsensitive) == 0)
        u.setQuery(QString());
    return u;
}

// Reads yyyyMMddHHmmss by position: "20240315093045" gives 15 March 2024, 09:30:45, and what
// follows the first 14 characters is ignored. A short, non-numeric or impossible time gives an
// invalid QDateTime and no exception.
QDateTime kayitZamani(const QString &s)
{
    if (s.size() < 14)
        return {};
    bool ok[6];
    const int y = s.mid(0, 4).toInt(&ok[0]), mo = s.mid(4, 2).toInt(&ok[1]), d = s.mid(6, 2).toInt(&ok[2]),
              h = s.mid(8, 2).toInt(&ok[3]), mi = s.mid(10, 2).toInt(&ok[4]), se = s.mid(12, 2).toInt(&ok[5]);
    for (bool b : ok)
        if (!b)
            return {};
    const QDateTime t(QDate(y, mo, d), QTime(h, mi, se));
    return t.isValid() ? t : QDateTime();
}

// Waits aMs in short slices, asking aDurduruldu between them.
void bekle(int aMs, const std::function<bool()> &aDurduruldu)
{
    // A wait of 120 ms sleeps 50, 50 and 20, so a stop is noticed after about 50 ms at the latest.
    // The check after the loop catches a stop made during the last slice, and is the one check
    // left when aMs is 0.
    for (int kalan = aMs; kalan > 0; kalan -= 50) {
        if (aDurduruldu && aDurduruldu())
            throw ESoapDurduruldu();
        QThread::msleep(unsigned(std::min(kalan, 50)));
    }
    if (aDurduruldu && aDurduruldu())
        throw ESoapDurduruldu();
}

// The state of an outgoing document from its answer's return.
void gidenBelgeDurumu(const TXmlDugum *r, bool aIhracat, int &aKod, QString &aIzah, QString &aBelgeNo)
{
    // The codes set here: 0 failed, 1 waiting, 2 sent, 3 explained by the service's detail text, 4
    // no reply needed, 5 reply awaited, 6 refused or cancelled, 7 accepted. durum decides first,
    // then gonderimDurumu, and yanitDurumu counts when gonderimDurumu is 4. A combination not
    // handled leaves aKod as the caller set it, which is why SendEFaturaData starts it at -1.
    const int durum = tamsayi(deger(r, QStringLiteral("durum")));
    const int gonderim = tamsayi(deger(r, QStringLiteral("gonderimDurumu")));
    const int yanit = tamsayi(deger(r, QStringLiteral("yanitDurumu")));
    const int cevapKodu = tamsayi(deger(r, QStringLiteral("gonderimCevabiKodu")));
    const QString detay = deger(r, QStringLiteral("gonderimCevabiDetayi"));
    if (durum == 2) {
        aKod = 0;
        aIzah = deger(r, QStringLiteral("aciklama"));
        const QString isaret = QStringLiteral("MessageCode:");
        // Keeps at most 100 characters after the marker: "x MessageCode:1104 y" gives "1104 y".
        // Without the marker the whole explanation stays.
        if (const qsizetype p = aIzah.indexOf(isaret); p >= 0)
            aIzah = aIzah.mid(p + isaret.size(), 100);
    } else if (durum == 1) {
        aKod = 1;
        aIzah = QStringLiteral("Alındı, işlenmeyi bekliyor");
    } else if (durum == 3) {
        if (gonderim == 2) {
            aKod = 2;
            aIzah = QStringLiteral("Gönderildi");
        } else if (gonderim == 4) {
            // The two answer codes are tested before yanitDurumu, which would otherwise give such
            // a document a reply state. 1195 becomes 6 for an export invoice and 0 for others.
            // With neither code, yanitDurumu 0 gives 5.
            if (cevapKodu == 1160) {
                aKod = 0;
                aIzah = detay;
            } else if (cevapKodu == 1195) {
                aKod = aIhracat ? 6 : 0;
                aIzah = aIhracat ? QStringLiteral("Red edildi. (%1)").arg(detay) : detay;
            } else if (yanit == -1) {
                aKod = 4;
                aIzah = QStringLiteral("Yanıt gerekmiyor. Temel faturalar için yanıt beklenmez");
            } else if (yanit == 0) {
                aKod = 5;
                aIzah = QStringLiteral("Yanıt bekleniyor.");
            } else if (yanit == 1) {
                aKod = 6;
                aIzah = QStringLiteral("Red cevabı geldi");
            } else {
                aKod = 7;
                aIzah = QStringLiteral("Kabul cevabı geldi");
            }
        } else if (gonderim == 3) {
            aKod = 3;
            aIzah = detay;
        } else if (gonderim == -2) {
            aKod = 6;
            aIzah = QStringLiteral("İptal edildi, Gönderilmeyecek");
        } else if (gonderim >= -1 && gonderim <= 1) {
            // The range includes the -1 that tamsayi gives for a missing gonderimDurumu, so such a
            // document counts as waiting and is asked about again.
            aKod = 1;
            aIzah = QStringLiteral("Alındı, işlenmeyi bekliyor");
        }
        // Read for durum 3 whichever branch ran above. For other values of durum aBelgeNo keeps
        // what the caller put in.
        aBelgeNo = deger(r, QStringLiteral("belgeNo"));
    }
}

// Builds a flat JSON object of text values, such as {"a":"1", "b":"2"}. Values are escaped and
// names are not, so names must be plain literals. Name and value go through one arg call, so a
// "%1" inside a value is not taken for a placeholder.
QString jsonGirdisi(const QList<std::pair<QString, QString>> &aCiftler)
{
    QStringList l;
    for (const auto &[ad, d] : aCiftler)
        l << QStringLiteral("\"%1\":\"%2\"").arg(ad, JsonKacis(d));
    return QLatin1Char('{') + l.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

TeFinans::TeFinans(TConnectorType aType, TeFinansAyari aAyar) : FType(aType), FAyar(std::move(aAyar)) {}

// The same namespace is bound to the request's ser prefix and used to find the answer's element,
// so both have to come from here.
QString TeFinans::AdAlani() const
{
    return EArsiv() ? FAyar.EArsivAdAlani : FAyar.ConnectorAdAlani;
}

// Opens the Envelope and leaves it open: Gonder adds the Body and the closing tag. The texts from
// the settings are escaped, since a password such as a&b would otherwise make the request
// malformed. The ser prefix declared here is the one Gonder puts before the operation's name.
QStringList TeFinans::ZarfBasligi(bool aEArsiv, const QString &aAdAlani, const QString &aKullanici,
                                  const QString &aSifre)
{
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?>"),
        QStringLiteral("<soapenv:Envelope"),
        QStringLiteral(" xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\" "),
        QStringLiteral(" xmlns:wsse=\"http://docs.oasis-open.org/wss/2004/01/"
                       "oasis-200401-wss-wssecurity-secext-1.0.xsd\" "),
        QStringLiteral(" xmlns:wsu=\"http://docs.oasis-open.org/wss/2004/01/"
                       "oasis-200401-wss-wssecurity-utility-1.0.xsd\" "),
        QStringLiteral(" xmlns:ser=\"%1\"> ").arg(XmlKacis(aAdAlani)),
        QStringLiteral("<soapenv:Header> "),
        QStringLiteral("  <wsse:Security> "),
        QStringLiteral("    <wsse:UsernameToken wsu:Id=\"SecurityToken-%1\"> ")
            .arg(aEArsiv ? EArsivTokenGuid : ConnectorTokenGuid),
        QStringLiteral("      <wsse:Username>%1</wsse:Username> ").arg(XmlKacis(aKullanici)),
        QStringLiteral("      <wsse:Password Type=\"http://docs.oasis-open.org/wss/2004/01/"
                       "oasis-200401-wss-username-token-profile-1.0#PasswordText\">%1</wsse:Password> ")
            .arg(XmlKacis(aSifre)),
        QStringLiteral("    </wsse:UsernameToken> "),
        QStringLiteral("  </wsse:Security> "),
        QStringLiteral("</soapenv:Header> "),
    };
}

// aDeger is escaped, aAd goes unchanged into both tags. Nested elements and ready markup must
// therefore be added as raw lines; passed through here, they would arrive as plain text.
QString TeFinans::Deger(const QString &aAd, const QString &aDeger)
{
    return QStringLiteral("<%1>%2</%1>").arg(aAd, XmlKacis(aDeger));
}

// Gives days as yyyyMMdd, 15 March 2024 as "20240315". ListeIstegi appends the time of day to
// them.
void TeFinans::TarihAyar(const QDate &aBas, const QDate &aBit, QString &aBasTarihi, QString &aBitTarihi)
{
    aBasTarihi = aBas.toString(QStringLiteral("yyyyMMdd"));
    aBitTarihi = aBit.toString(QStringLiteral("yyyyMMdd"));
}

// Blocks until the answer is there and returns its element named aIslem + "Response", or null when
// the answer has none. Null is no exception, so callers must handle it. The pointer leads into
// FCevap, which the next call overwrites. aIslemNitelik is pasted directly behind the operation's
// name and must bring its own leading space, as in ' id="1"'.
const TXmlDugum *TeFinans::Gonder(const QString &aIslem, const QStringList &aSatirlar, const QString &aIslemNitelik)
{
    Tools::RequireWorkerThread(QStringLiteral("e-Finans servis çağrısı"));
    // A filled WebAdres is used for either service; a blank one selects the default address of the
    // service this object was made for.
    QUrl adres = servisAdresi(FAyar.WebAdres.trimmed().isEmpty()
                                  ? (EArsiv() ? FAyar.EArsivVarsayilanAdres : FAyar.ConnectorVarsayilanAdres)
                                  : FAyar.WebAdres);
    if (adres.isEmpty())
        throw ESoapTasimaHatasi(QStringLiteral("e-Finans servis adresi tanımlı değil (Program Ayarları -> E-Belge "
                                               "Parametreleri)."));
    // The head carries the password in clear: TLS only.
    if (const QString hata = Tools::PlainAddressError(adres, kServisAdi.Tamlayan); !hata.isEmpty())
        throw ESoapTasimaHatasi(hata);
    QStringList satirlar = ZarfBasligi(EArsiv(), AdAlani(), FAyar.Kullanici, FAyar.Sifre);
    satirlar << QStringLiteral("<soapenv:Body>") << QStringLiteral("<ser:%1%2>").arg(aIslem, aIslemNitelik);
    satirlar << aSatirlar;
    satirlar << QStringLiteral("</ser:%1>").arg(aIslem) << QStringLiteral("</soapenv:Body>")
             << QStringLiteral("</soapenv:Envelope>");
    FSonIstek = satirlar.join(QStringLiteral("\r\n"));

    TSoapHedefi h;
    h.Adres = adres;
    h.AdAlani = AdAlani();
    h.ZamanAsimiMs = FAyar.ZamanAsimiMs;
    h.Guvenilen = FAyar.Guvenilen;
    h.Ad = kServisAdi;
    TSoapIstemci istemci(h);
    istemci.Durduruldu = Durduruldu;
    FCevap = istemci.Gonder(QString(), FSonIstek.toUtf8());
    return FCevap.BulNs(AdAlani(), aIslem + QStringLiteral("Response"));
}

// The answer's return is a base64 zip whose first entry is an XML list with the user's labels. The
// endings differ in meaning: an answer without a user leaves the list empty and sets no error, a
// refusal by the service says the number is not registered, and other failures say that the query
// could not be made. They must stay apart, because the last kind tells nothing about the taxpayer.
TCustomerInfoResultDto TeFinans::CheckCustomer(const QString &aVknTckn)
{
    TCustomerInfoResultDto r;
    try {
        const TXmlDugum *c = Gonder(QStringLiteral("kayitliKullaniciListeleExtendedVknTckn"),
                                    {Deger(QStringLiteral("vknTckn"), aVknTckn), QStringLiteral("<urun>EFATURA</urun>")});
        if (!c) {
            // Silence is not "no user": nothing is known of the number.
            r.Result = dpError;
            r.ResultDescription = QStringLiteral("e-Fatura mükellefiyet sorgusu yapılamadı: %1")
                                      .arg(bosCevap(QStringLiteral("kayitliKullaniciListeleExtendedVknTckn")));
            return r;
        }
        const QString metin = deger(c, QStringLiteral("return"));
        if (metin.isEmpty())
            return r;
        const std::vector<TZipGirdisi> g = ZipAc(QByteArray::fromBase64(metin.toLatin1()), EnBuyukGirdi, true);
        if (g.empty())
            return r;
        const std::unique_ptr<TXmlBelge> belge = TXmlBelge::Oku(g.front().Veri, QStringLiteral("Kullanıcı listesi"));
        const TXmlDugum *k = ilkAlt(belge->Kok(), QStringLiteral("eFaturaKayitliKullanici"));
        if (!k)
            return r;
        // Read once, because the labels of a user share it. An unreadable time is stored as
        // invalid and does not keep the labels from counting.
        const QDateTime zaman = kayitZamani(deger(k, QStringLiteral("kayitZamani")));
        QStringList etiketler;
        for (const TXmlDugum *e : cocuklar(k, QStringLiteral("aktifEtiket"))) {
            etiketler << deger(e, QStringLiteral("etiket"));
            TCustomerInfoDto d;
            d.VknTc = aVknTckn;
            d.IsExist = true;
            d.RegisterTime = zaman;
            // The labels pile up: with A and B the first entry carries "A" and the second "A", a
            // carriage return and "B", so the last entry holds the whole list.
            d.Alias = etiketler.join(QLatin1Char('\r'));
            r.CustomerList.push_back(d);
        }
    } catch (const ESoapDurduruldu &) {
        // A stop goes on to the caller, so that it is not reported as a failed query.
        throw;
    } catch (const ESoapHatasi &e) {
        // The integrator said so: the number is no registered user.
        r.CustomerList.clear();
        r.Result = dpError;
        r.ResultDescription = e.Metin + QStringLiteral(" E-Fatura Mükellefi Değildir.");
    } catch (const Exception &e) {
        // No answer, or one that could not be read: nothing is known of the number.
        r.CustomerList.clear();
        r.Result = dpError;
        r.ResultDescription = QStringLiteral("e-Fatura mükellefiyet sorgusu yapılamadı: %1").arg(e.Message());
    }
    return r;
}

// Reads the file and leaves the rest to GidenBelgeVeri. An unreadable file becomes a failed result
// with the reason, so callers handle it like a refused document.
TEFinansGidenBelgeDto TeFinans::GidenBelge(const QString &aFileName, const QString &aFilePath, const QString &aFisNo,
                                           bool isKabulRed, bool isIrsaliye, bool isYanit)
{
    Q_UNUSED(aFileName)
    QByteArray veri;
    try {
        veri = DosyaOku(aFilePath);
    } catch (const Exception &e) {
        TEFinansGidenBelgeDto r;
        r.Description = e.Message();
        return r;
    }
    return GidenBelgeVeri(veri, aFisNo, isKabulRed, isIrsaliye, isYanit);
}

// Sends one document under the identifier aFisNo. isKabulRed wins over the other two flags and
// gives UYGULAMA_YANITI_UBL; without it isIrsaliye and isYanit together give IRSALIYE_YANITI_UBL.
// An error saying that the file was sent before is not final: the earlier document is looked up,
// and the call still succeeds when that one has the same identifier.
TEFinansGidenBelgeDto TeFinans::GidenBelgeVeri(const QByteArray &veri, const QString &aFisNo, bool isKabulRed,
                                               bool isIrsaliye, bool isYanit)
{
    TEFinansGidenBelgeDto r;
    try {
        QString tur = isIrsaliye ? QStringLiteral("IRSALIYE") : QStringLiteral("FATURA");
        if (isYanit)
            tur += QStringLiteral("_YANITI");
        // The hash covers the same raw bytes that are encoded into veri. Changing one without the
        // other would make them disagree.
        const QStringList satirlar{
            QStringLiteral("<parametreler>"),
            Deger(QStringLiteral("belgeHash"), Md5Hex(veri)),
            Deger(QStringLiteral("belgeNo"), aFisNo),
            Deger(QStringLiteral("belgeTuru"), isKabulRed ? QStringLiteral("UYGULAMA_YANITI_UBL") : tur + QStringLiteral("_UBL")),
            QStringLiteral("<belgeVersiyon>1.2</belgeVersiyon>"),
            QStringLiteral("<mimeType>application/xml</mimeType>"),
            Deger(QStringLiteral("vergiTcKimlikNo"), FAyar.VergiTcNo),
            Deger(QStringLiteral("erpKodu"), FAyar.ErpKodu),
            QStringLiteral("<veri>") + Base64Satirli(veri) + QStringLiteral("</veri>"),
            QStringLiteral("</parametreler>"),
        };
        if (const TXmlDugum *c = Gonder(QStringLiteral("belgeGonderExt"), satirlar)) {
            // The answer element alone makes this a success. BelgeOid can still be empty, which
            // SendEFaturaData tests for itself.
            r.Success = true;
            r.BelgeOid = deger(c, QStringLiteral("belgeOid"));
        } else {
            r.Description = bosCevap(QStringLiteral("belgeGonderExt")) + QStringLiteral(" Belge gönderilemedi.");
        }
    } catch (const ESoapDurduruldu &) {
        throw;
    } catch (const Exception &e) {
        // For an ESoapHatasi the text is taken from Metin, and the phrases searched for below are
        // looked up in that text.
        const QString m = dynamic_cast<const ESoapHatasi *>(&e) ? static_cast<const ESoapHatasi &>(e).Metin : e.Message();
        r.Success = false;
        if (m.contains(QStringLiteral("Bu dosya daha önce gönderilmiştir")) && m.contains(QStringLiteral("OID:"))) {
            // A reply that was already given is not looked up: the user is pointed to the state
            // query, and the result stays a failure.
            if (isKabulRed) {
                r.Description = QStringLiteral("Bu belge daha önceden cevaplanmıştır. Durum sorgulama yapabilirsiniz");
                return r;
            }
            // Steps over the four characters of "OID:" and the one after them, then takes 14:
            // "OID: 12345678901234 ..." gives 12345678901234. trimmed() removes the spaces around
            // a shorter number.
            r.BelgeOid = m.mid(m.indexOf(QStringLiteral("OID:")) + 5, 14).trimmed();
            if (r.BelgeOid.isEmpty()) {
                r.Description = m;
                return r;
            }
            QString oncekiUuid, oncekiNo;
            // Runs another Gonder and so replaces FCevap; no element of the first answer may be
            // used from here on.
            const TEFinansResultBaseDto k = GidenBelgeKontrolu_BOID(r.BelgeOid, oncekiUuid, oncekiNo, isIrsaliye);
            if (!k.Success) {
                r.Description = QStringLiteral("Belge e-Finans'ta daha önce gönderilmiş görünüyor (OID: %1), fakat "
                                               "durumu sorgulanamadı: %2")
                                    .arg(r.BelgeOid, k.Description);
                return r;
            }
            // With the same identifier this is a repeat of a send that had arrived, and r.BelgeOid
            // now holds the earlier OID, so the caller can go on polling with it. Letter case is
            // ignored, since it carries no meaning in a UUID. With another identifier the message
            // names the document that has to go first.
            if (oncekiUuid.compare(aFisNo, Qt::CaseInsensitive) == 0) {
                r.Success = true;
            } else {
                r.Description = QStringLiteral("Önce uuID = %1, \"%2\" numaralı, fiş gönderilmelidir!").arg(oncekiUuid, oncekiNo);
            }
        } else {
            r.Description = m;
        }
    }
    return r;
}

// Sends the invoice, then polls until its state is settled. Codes 0 and 8 end in an error, 3 to 7
// in success, and -1, 1 and 2 wait for another round. With 5 rounds of 2000 ms that makes at most
// five queries and ten seconds of pauses. When the rounds run out, r goes back as it was created,
// with no outcome filled in.
TInvoiceResultDto TeFinans::SendEFaturaData(const QString &aFileName, const QString &aFilePath, const QString &aUUID)
{
    TInvoiceResultDto r;
    const TEFinansGidenBelgeDto g = GidenBelge(aFileName, aFilePath, aUUID, false, false, false);
    if (!g.Success) {
        r.Result = dpError;
        r.ResultDescription = g.Description;
        return r;
    }
    // The document has gone out, but without its OID there is nothing to poll with. The message
    // keeps this case apart from a failed send.
    if (g.BelgeOid.trimmed().isEmpty()) {
        r.Result = dpError;
        r.ResultDescription = QStringLiteral("Fatura gönderildi. Fakat gönderilen faturanın \"BelgeOid\" değeri alınamadı.");
        return r;
    }
    for (int i = 0; i < FAyar.DurumSorguSayisi; ++i) {
        // The pause comes before the query, the first one included, which leaves the service some
        // time to process the document. A stop here throws out of this method although the invoice
        // has already been sent.
        bekle(FAyar.DurumSorguAraligiMs, Durduruldu);
        // Unknown until an answer tells: an answer without a state polls again.
        int kod = -1;
        QString izah, no, ref;
        const TEFinansResultBaseDto d = GidenBelgeDurumKontrolu_BOID(g.BelgeOid, false, kod, izah, no, ref, false);
        if (!d.Success) {
            r.Result = dpError;
            r.ResultDescription = d.Description;
            return r;
        }
        if (kod == 0 || kod == 8) {
            r.Result = dpError;
            r.ResultDescription = QStringLiteral("Başarısız :") + izah;
            return r;
        }
        if (kod >= 3 && kod <= 7) {
            r.Result = dpSuccessful;
            r.UUID = aUUID;
            r.FaturaNo = no;
            return r;
        }
    }
    return r;
}

// aUUID tells the service how to read aNo: ETTN for the document's UUID, 1.0 for the OID that
// belgeGonderExt returned. The flag must match the number passed. vergiTcKimlikNo stands outside
// parametreler here, unlike in the sending request.
const TXmlDugum *TeFinans::GidenBelgeDurumSorgula(const QString &aNo, bool aUUID)
{
    return Gonder(QStringLiteral("gidenBelgeDurumSorgulaExt"),
                  {Deger(QStringLiteral("vergiTcKimlikNo"), FAyar.VergiTcNo), QStringLiteral("<parametreler>"),
                   Deger(QStringLiteral("belgeNo"), aNo),
                   aUUID ? QStringLiteral("<belgeNoTipi>ETTN</belgeNoTipi>") : QStringLiteral("<belgeNoTipi>1.0</belgeNoTipi>"),
                   QStringLiteral("<belgeTuru>FATURA_UBL</belgeTuru>"),
                   QStringLiteral("<donusTipiVersiyon>1.0</donusTipiVersiyon>"), QStringLiteral("</parametreler>")});
}

// Success says that the query went through, not that the document is well; its state is in
// aDurumKod. An answer without a return element leaves the outputs as they were, so the caller
// must set them beforehand.
TEFinansResultBaseDto TeFinans::GidenBelgeDurumKontrolu_BOID(const QString &aNo, bool aIhracat, int &aDurumKod,
                                                             QString &aDurumIzah, QString &aBelgeNo, QString &aIhrRefNo,
                                                             bool isUUID)
{
    Q_UNUSED(aIhrRefNo)
    TEFinansResultBaseDto r;
    if (aNo.trimmed().isEmpty()) {
        r.Description = kBelgeNoYok;
        return r;
    }
    try {
        r.Success = true;
        const TXmlDugum *c = GidenBelgeDurumSorgula(aNo, isUUID);
        if (const TXmlDugum *ret = ilkAlt(c, QStringLiteral("return")))
            gidenBelgeDurumu(ret, aIhracat, aDurumKod, aDurumIzah, aBelgeNo);
    } catch (const ESoapDurduruldu &) {
        throw;
    } catch (const Exception &e) {
        r.Success = false;
        r.Description = e.Message();
        // Told apart by the wording of the message, letter case included: 8 when the service does
        // not find the document, 0 for other errors.
        aDurumKod = e.Message().contains(QStringLiteral("belge bulunamadı"))
                || e.Message().contains(QStringLiteral("üstbilgi bulunamadı"))
            ? 8
            : 0;
    }
    return r;
}

// Finds out which document an OID stands for, so that GidenBelgeVeri can compare it with the one
// it tried to send. The outputs are cleared first, so a failure does not leave values of an
// earlier call in them.
TEFinansResultBaseDto TeFinans::GidenBelgeKontrolu_BOID(const QString &aOID, QString &aUUID, QString &aBelgeNo,
                                                        bool isIrsaliye)
{
    Q_UNUSED(isIrsaliye)
    aUUID.clear();
    aBelgeNo.clear();
    TEFinansResultBaseDto r;
    if (aOID.trimmed().isEmpty()) {
        r.Description = kBelgeNoYok;
        return r;
    }
    try {
        r.Success = true;
        const TXmlDugum *c = GidenBelgeDurumSorgula(aOID, false);
        const TXmlDugum *ret = ilkAlt(c, QStringLiteral("return"));
        aUUID = deger(ret, QStringLiteral("ettn"));
        aBelgeNo = deger(ret, QStringLiteral("belgeNo"));
    } catch (const ESoapDurduruldu &) {
        throw;
    } catch (const Exception &) {
        r.Success = false;
        r.Description = kBaglantiYok;
    }
    return r;
}

// Creates one e-archive invoice from a UBL file. The answer itself carries the outcome, so there
// is no polling as in SendEFaturaData. Nothing is caught here: an unreadable file or a failed call
// reaches the caller as an exception, while a refusal given as a result code comes back as dpError
// with a text.
TInvoiceResultDto TeFinans::eArsiv_FaturaOlustur(const QString &aFilePath, const QString &aUUID)
{
    TInvoiceResultDto r;
    r.Result = dpError;
    // This text is escaped twice, by jsonGirdisi for JSON and then by Deger for XML. In that order
    // the receiver's XML parser gives back the JSON unchanged. aUUID serves both as islemId and as
    // yerelFaturaNo.
    const QString girdi = jsonGirdisi({{QStringLiteral("islemId"), aUUID},
                                       {QStringLiteral("vkn"), FAyar.VergiTcNo},
                                       {QStringLiteral("sube"), QStringLiteral("MERKEZ")},
                                       {QStringLiteral("kasa"), QStringLiteral("MERKEZ")},
                                       {QStringLiteral("goruntuOlusturulsunMu"), QStringLiteral("0")},
                                       {QStringLiteral("numaraVerilsinMi"), QStringLiteral("0")},
                                       {QStringLiteral("erpKodu"), FAyar.ErpKodu},
                                       {QStringLiteral("yerelFaturaNo"), aUUID}});
    const QByteArray veri = DosyaOku(aFilePath);
    const TXmlDugum *c = Gonder(QStringLiteral("faturaOlustur"),
                                {Deger(QStringLiteral("input"), girdi), QStringLiteral("<fatura>"),
                                 QStringLiteral("<belgeFormati>UBL</belgeFormati>"),
                                 QStringLiteral("<belgeIcerigi>") + Base64Satirli(veri) + QStringLiteral("</belgeIcerigi>"),
                                 QStringLiteral("</fatura>")});
    const TXmlDugum *ret = ilkAlt(c, QStringLiteral("return"));
    if (!ret) {
        r.ResultDescription = bosCevap(QStringLiteral("faturaOlustur")) + QStringLiteral(" e-Arşiv faturası gönderilemedi.");
        return r;
    }
    {
        const QString kod = deger(ret, QStringLiteral("resultCode"));
        r.ResultDescription = deger(ret, QStringLiteral("resultText"));
        // A refusal without a text gets one built from its code, so an error does not come back
        // without a reason. On success an empty text stays empty.
        if (r.ResultDescription.isEmpty() && kod != QLatin1String("AE00000"))
            r.ResultDescription = QStringLiteral("e-Finans servisi faturaOlustur isteğini açıklama vermeden reddetti "
                                                 "(sonuç kodu: %1).")
                                      .arg(kod.isEmpty() ? QStringLiteral("yok") : kod);
        if (kod == QLatin1String("AE00000")) {
            r.Result = dpSuccessful;
            // resultExtra is a list of key and value pairs. They are matched by key, so their
            // order does not matter and unknown keys are skipped; a missing key leaves its field
            // unset and the result successful.
            for (const TXmlDugum *e : cocuklar(cocuk(ret, QStringLiteral("resultExtra")), QStringLiteral("entry"))) {
                const QString anahtar = deger(e, QStringLiteral("key"));
                if (anahtar == QLatin1String("faturaNo"))
                    r.FaturaNo = deger(e, QStringLiteral("value"));
                else if (anahtar == QLatin1String("uuid"))
                    r.UUID = deger(e, QStringLiteral("value"));
            }
        }
    }
    return r;
}

// Names the invoice by its number alone. The result starts as dpError, and the codes AE00000 and
// AE00091 turn it into success. Errors of the call itself are thrown to the caller.
TInvoiceResultDto TeFinans::eArsiv_FaturaIptal(const QString &aFisNo)
{
    TInvoiceResultDto r;
    r.Result = dpError;
    const QString girdi = jsonGirdisi({{QStringLiteral("faturaUuid"), QString()}, {QStringLiteral("faturaNo"), aFisNo}});
    const TXmlDugum *c = Gonder(QStringLiteral("faturaIptalEt"), {Deger(QStringLiteral("input"), girdi)});
    if (!ilkAlt(c, QStringLiteral("return")))
        r.ResultDescription = bosCevap(QStringLiteral("faturaIptalEt")) + QStringLiteral(" e-Arşiv faturası iptal edilemedi.");
    if (const TXmlDugum *ret = ilkAlt(c, QStringLiteral("return"))) {
        const QString kod = deger(ret, QStringLiteral("resultCode"));
        if (kod == QLatin1String("AE00000") || kod == QLatin1String("AE00091")) {
            r.Result = dpSuccessful;
        } else {
            r.ResultDescription = QStringLiteral("e-Arşiv faturası, e-Finans üzerinden İPTAL edilemedi!");
        }
    }
    return r;
}

// Chooses one filter for the list. A valid start date wins; aSonBelgeNo counts when there is none
// and it is above 0; with neither, the list is requested without a filter. A missing end date
// means a single day: 15 March 2024 alone asks from 20240315000000000 to 20240315235959000.
// aSurum2 requests the 2.0 form of the answer.
QStringList TeFinans::ListeIstegi(int aSonBelgeNo, const QDate &aBasTar, const QDate &aBitTar, bool aSurum2) const
{
    QStringList satirlar{QStringLiteral("<parametreler>"), Deger(QStringLiteral("erpKodu"), FAyar.ErpKodu),
                         Deger(QStringLiteral("vergiTcKimlikNo"), FAyar.VergiTcNo)};
    if (aBasTar.isValid()) {
        QString bas, bit;
        TarihAyar(aBasTar, aBitTar.isValid() ? aBitTar : aBasTar, bas, bit);
        satirlar << Deger(QStringLiteral("gelisTarihiBaslangic"), bas + QStringLiteral("000000000"))
                 << Deger(QStringLiteral("gelisTarihiBitis"), bit + QStringLiteral("235959000"))
                 << QStringLiteral("<onayDurum>HEPSI</onayDurum>");
    } else if (aSonBelgeNo > 0) {
        satirlar << Deger(QStringLiteral("sonAlinanBelgeSiraNumarasi"), QString::number(aSonBelgeNo));
    }
    satirlar << QStringLiteral("<belgeTuru>FATURA</belgeTuru>");
    if (aSurum2)
        satirlar << QStringLiteral("<donusTipiVersiyon>2.0</donusTipiVersiyon>");
    satirlar << QStringLiteral("</parametreler>");
    return satirlar;
}

// Lists the invoices and then downloads them one by one, so n entries cost n further requests,
// plus a state query for each TICARIFATURA. An invoice whose download the service refuses, or that
// comes back empty, is left out and the loop goes on. A document with an invalid date throws and
// ends the whole run.
TInvoiceInfoResultDto TeFinans::GetIncomingInvoicesByIssueDate(int aSonBelgeNo, const QDate &aBasTar, const QDate &aBitTar)
{
    TInvoiceInfoResultDto r;
    r.Result = dpError;
    const TXmlDugum *c = Gonder(QStringLiteral("gelenBelgeleriListeleExt"), ListeIstegi(aSonBelgeNo, aBasTar, aBitTar, true));
    if (!c) {
        r.ResultDescription = bosCevap(QStringLiteral("gelenBelgeleriListeleExt"));
        return r;
    }
    r.Result = dpSuccessful;
    // The list's entries first: the fetches below replace the answer read.
    struct TGirdi {
        QString Ettn, SiraNo, BelgeNo;
    };
    QList<TGirdi> girdiler;
    for (const TXmlDugum *e : cocuklar(c, QStringLiteral("return")))
        girdiler.append({deger(e, QStringLiteral("ettn")), deger(e, QStringLiteral("belgeSiraNo")),
                         deger(e, QStringLiteral("belgeNo"))});
    // An empty list is a successful answer with an explaining text, not an error.
    if (girdiler.isEmpty()) {
        r.ResultDescription = QStringLiteral("Tarih arası gelen fatura bulunamadı.");
        return r;
    }
    for (int i = 0; i < girdiler.size(); ++i) {
        const TGirdi &g = girdiler[i];
        QByteArray belge;
        if (EFaturaIndir(g.Ettn, belge).Success && !belge.isEmpty()) {
            TInvoiceInfoDto d;
            MapXMLToInvoiceDto(belge, d);
            // toInt gives 0 on failure, which could pass for a real number, so a bad sequence
            // number throws. GetAvailableInvoices settles for 0 in the same case.
            bool ok = false;
            d.BelgeSiraNo = g.SiraNo.toInt(&ok);
            if (!ok)
                throw Exception(QStringLiteral("e-Finans listesindeki \"%1\" sıra numarası geçersiz.").arg(g.SiraNo));
            if (d.Senaryo == QLatin1String("TICARIFATURA")) {
                // Stays -1 when the answer has no return element; the state fields of d are then
                // not touched.
                int kod = -1;
                QString izah, red;
                if (GelenBelgeDurumKontrolu(g.Ettn, kod, izah, red, false).Success && kod >= 0) {
                    d.Durum = izah;
                    d.DurumKodu = kod;
                }
            } else {
                d.Durum = QStringLiteral("Yanıt gerekmiyor.");
                // The same code GelenBelgeDurumKontrolu gives for "no reply needed", so the user
                // of the list need not know which path set it.
                d.DurumKodu = 4;
            }
            r.InvoiceList.push_back(d);
        }
        // Also called for invoices that were left out. The index counts from 0, so three invoices
        // report 0, 1 and 2.
        if (ProcOfServiceProgress)
            ProcOfServiceProgress(int(girdiler.size()), i, QStringLiteral("Fatura No : ") + g.BelgeNo);
    }
    return r;
}

// Reads the same list without fetching the documents, so the scenario, the supplier's name and the
// total are not filled in. No other request runs inside the loop, which is why it can walk the
// nodes of FCevap directly. Adding a call there would require copying the entries first, as
// GetIncomingInvoicesByIssueDate does.
TInvoiceInfoResultDto TeFinans::GetAvailableInvoices(int aSonBelgeNo, const QDate &aBasTar, const QDate &aBitTar)
{
    TInvoiceInfoResultDto r;
    const TXmlDugum *c = Gonder(QStringLiteral("gelenBelgeleriListeleExt"), ListeIstegi(aSonBelgeNo, aBasTar, aBitTar, false));
    if (!c) {
        r.Result = dpError;
        r.ResultDescription = bosCevap(QStringLiteral("gelenBelgeleriListeleExt"));
        return r;
    }
    for (const TXmlDugum *e : cocuklar(c, QStringLiteral("return"))) {
        TInvoiceInfoDto d;
        d.UUID = deger(e, QStringLiteral("ettn"));
        d.FaturaNo = deger(e, QStringLiteral("belgeNo"));
        d.GonderenVergiNo = deger(e, QStringLiteral("gonderenVknTckn"));
        d.BelgeSiraNo = tamsayi(deger(e, QStringLiteral("belgeSiraNo")), 0);
        const QString t = deger(e, QStringLiteral("belgeTarihi"));
        bool y = false, a = false, g = false;
        // Takes yyyyMMdd from the first eight characters: "20240315" gives 15 March 2024. A
        // missing or non-numeric date leaves the field unset, but numbers that form no day, as in
        // "20240231", throw.
        const int yil = t.mid(0, 4).toInt(&y), ay = t.mid(4, 2).toInt(&a), gun = t.mid(6, 2).toInt(&g);
        if (y && a && g) {
            const QDate tarih(yil, ay, gun);
            if (!tarih.isValid())
                throw Exception(QStringLiteral("e-Finans listesindeki \"%1\" tarihi geçersiz.").arg(t));
            d.FaturaTarih = QDateTime(tarih, QTime(0, 0));
        }
        r.InvoiceList.push_back(d);
    }
    return r;
}

// Success with an empty aBelge means that the service answered without a document, so callers have
// to test both. An ESoapHatasi becomes a failed result; exceptions of other kinds go on to the
// caller.
TEFinansResultBaseDto TeFinans::EFaturaIndir(const QString &aUUID, QByteArray &aBelge)
{
    TEFinansResultBaseDto r;
    aBelge.clear();
    try {
        const TXmlDugum *c = Gonder(QStringLiteral("gelenBelgeleriIndir"),
                                    {Deger(QStringLiteral("vergiTcKimlikNo"), FAyar.VergiTcNo),
                                     Deger(QStringLiteral("ettnler"), aUUID), QStringLiteral("<belgeTuru>FATURA</belgeTuru>"),
                                     QStringLiteral("<belgeFormati>UBL</belgeFormati>")},
                                    QStringLiteral(" id=\"1\""));
        if (FCevap.Belge && !c) {
            r.Success = true;
            return r;
        }
        r.Success = true;
        // The return is a base64 zip. Its first entry is kept provisionally and replaced when a
        // later one bears the ETTN's name: with a.xml followed by the ETTN's file the second wins,
        // with a.xml alone that one stays.
        const QString metin = deger(c, QStringLiteral("return"));
        if (metin.isEmpty())
            return r;
        // The archive holds the document under the ETTN's name; that one is taken.
        for (TZipGirdisi &g : ZipAc(QByteArray::fromBase64(metin.toLatin1())))
            if (g.Ad.compare(aUUID + QStringLiteral(".xml"), Qt::CaseInsensitive) == 0 || aBelge.isEmpty())
                aBelge = std::move(g.Veri);
    } catch (const ESoapHatasi &e) {
        r.Success = false;
        r.Description = e.Metin;
    }
    return r;
}

TEFinansResultBaseDto TeFinans::EFaturaIndir(const QString &aKlasor, const QString &aUUID)
{
    // aUUID becomes part of a file name, so its form is checked before anything is requested or
    // written.
    if (!GecerliUUID(aUUID)) {
        TEFinansResultBaseDto r;
        r.Description = QStringLiteral("\"%1\" geçerli bir ETTN değil.").arg(aUUID);
        return r;
    }
    QByteArray belge;
    TEFinansResultBaseDto r = EFaturaIndir(aUUID, belge);
    // When the service had no document, Success stays true and no file is written.
    if (r.Success && !belge.isEmpty()) {
        // Folder and name are joined as they stand, so aKlasor must end with a separator. An
        // existing file is overwritten. flush is tested because a full disk may show itself only
        // when the buffer is written out.
        QFile f(aKlasor + aUUID + QStringLiteral(".xml"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(belge) != belge.size() || !f.flush()) {
            r.Success = false;
            r.Description = QStringLiteral("\"%1\" dosyası yazılamadı: %2").arg(f.fileName(), f.errorString());
        }
    }
    return r;
}

// Translates yanitDurumu into the codes gidenBelgeDurumu uses: -1, 0, 1 and 2 become 4, 5, 6 and
// 7. A detail text from the service replaces the standard wording. Without an answer element
// Success is still true and the outputs stay untouched, so callers should start aDurumKod at -1.
// Errors of the call are thrown.
TEFinansResultBaseDto TeFinans::GelenBelgeDurumKontrolu(const QString &aEttn, int &aDurumKod, QString &aDurumIzah,
                                                        QString &aDurumRedIzah, bool isIrsaliye)
{
    TEFinansResultBaseDto r;
    r.Success = true;
    const TXmlDugum *c = Gonder(QStringLiteral("gelenBelgeDurumSorgula"),
                                {Deger(QStringLiteral("vergiTcKimlikNo"), FAyar.VergiTcNo), Deger(QStringLiteral("ettn"), aEttn),
                                 Deger(QStringLiteral("belgeTuru"), isIrsaliye ? QStringLiteral("IRSALIYE") : QStringLiteral("FATURA"))});
    if (!c)
        return r;
    if (const TXmlDugum *ret = ilkAlt(c, QStringLiteral("return"))) {
        aDurumKod = tamsayi(deger(ret, QStringLiteral("yanitDurumu")));
        switch (aDurumKod) {
        case -1: aDurumKod = 4; aDurumIzah = QStringLiteral("Yanıt gerekmiyor."); break;
        case 0: aDurumKod = 5; aDurumIzah = QStringLiteral("Yanıt bekleniyor."); break;
        case 1: aDurumKod = 6; aDurumIzah = QStringLiteral("Red cevabı geldi."); break;
        case 2: aDurumKod = 7; aDurumIzah = QStringLiteral("Kabul cevabı geldi."); break;
        default: break;
        }
        if (const QString detay = deger(ret, QStringLiteral("yanitDetayi")); !detay.isEmpty())
            aDurumIzah = detay;
    }
    // The explanation is repeated as the reason of refusal for code 6 and cleared for other codes,
    // so an old reason does not survive.
    aDurumRedIzah = aDurumKod == 6 ? aDurumIzah : QString();
    return r;
}

// Uses year, month and the first two characters of the day part, so a time zone behind it does no
// harm: "2024-03-15+03:00" gives 15 March 2024. Empty, non-numeric or impossible dates throw with
// the text in the message, so a returned date is valid.
QDate UblDateToDate(const QString &aMetin)
{
    const QStringList p = aMetin.trimmed().split(QLatin1Char('-'));
    QDate d;
    if (p.size() >= 3) {
        bool y = false, a = false, g = false;
        const int yil = p[0].toInt(&y), ay = p[1].toInt(&a), gun = p[2].left(2).toInt(&g);
        if (y && a && g)
            d = QDate(yil, ay, gun);
    }
    if (!d.isValid())
        throw Exception(QStringLiteral("Faturanın \"%1\" tarihi geçersiz.").arg(aMetin));
    return d;
}

// Fills the fields from the invoice's root element. An invalid date throws after UUID and FaturaNo
// have been set, so a DTO is half filled after an exception and should be dropped.
void MapXMLToInvoiceDto(const QByteArray &aBelge, TInvoiceInfoDto &aInvoiceDto)
{
    const std::unique_ptr<TXmlBelge> belge = TXmlBelge::Oku(aBelge, QStringLiteral("e-Fatura belgesi"));
    const TXmlDugum *kok = belge->Kok();
    aInvoiceDto.UUID = deger(kok, QStringLiteral("UUID"));
    aInvoiceDto.FaturaNo = deger(kok, QStringLiteral("ID"));
    aInvoiceDto.FaturaTarih = QDateTime(UblDateToDate(deger(kok, QStringLiteral("IssueDate"))), QTime(0, 0));
    aInvoiceDto.Senaryo = deger(kok, QStringLiteral("ProfileID"));
    aInvoiceDto.FaturaTipi = deger(kok, QStringLiteral("InvoiceTypeCode"));
    for (const TXmlDugum *sp : cocuklar(kok, QStringLiteral("AccountingSupplierParty")))
        for (const TXmlDugum *party : cocuklar(sp, QStringLiteral("Party"))) {
            // A VKN wins over a TCKN whatever their order; the last of each counts.
            QString vkn, tckn;
            for (const TXmlDugum *pi : cocuklar(party, QStringLiteral("PartyIdentification"))) {
                const TXmlDugum *id = cocuk(pi, QStringLiteral("ID"));
                if (!id)
                    continue;
                const QString sema = id->Nitelikler().value(u"schemeID").toString().trimmed().toUpper();
                if (sema == QLatin1String("VKN"))
                    vkn = id->Metin().trimmed();
                else if (sema == QLatin1String("TCKN"))
                    tckn = id->Metin().trimmed();
            }
            // With a TCKN listed before a VKN, the VKN is stored. A TCKN is used when the field is
            // still empty, so a number already in the DTO survives unless a VKN is found.
            if (!vkn.isEmpty())
                aInvoiceDto.GonderenVergiNo = vkn;
            else if (!tckn.isEmpty() && aInvoiceDto.GonderenVergiNo.isEmpty())
                aInvoiceDto.GonderenVergiNo = tckn;
            for (const TXmlDugum *pn : cocuklar(party, QStringLiteral("PartyName")))
                aInvoiceDto.Firma = deger(pn, QStringLiteral("Name"));
        }
    for (const TXmlDugum *t : cocuklar(kok, QStringLiteral("LegalMonetaryTotal")))
        aInvoiceDto.ToplamTutar = deger(t, QStringLiteral("PayableAmount"));
}

void MapXMLFileToInvoiceDto(const QString &aFilePath, TInvoiceInfoDto &aInvoiceDto)
{
    MapXMLToInvoiceDto(DosyaOku(aFilePath), aInvoiceDto);
}

namespace {

// The text between the first aAc and the first aKapa after it; empty when either is missing.
QString arasi(const QString &aMetin, const QString &aAc, const QString &aKapa)
{
    // For "[a]xy[/a]" with the marks "[a]" and "[/a]", b is 0 and e is 5; the text starts at 3 and
    // is 5 - 0 - 3 = 2 characters long: "xy".
    const qsizetype b = aMetin.indexOf(aAc);
    if (b < 0)
        return {};
    const qsizetype e = aMetin.indexOf(aKapa, b + aAc.size());
    return e < 0 ? QString() : aMetin.mid(b + aAc.size(), e - b - aAc.size());
}

// Writes one element of the reply with its value escaped. The party blocks in YanitBelgesi are
// markup already and must not pass through it.
QString satir(const QString &aAd, const QString &aDeger)
{
    return QStringLiteral("<%1>%2</%1>").arg(aAd, XmlKacis(aDeger));
}

} // namespace

QStringList TeFinans::YanitBelgesi(const QString &aFatura, const QString &aYanitUUID, const QString &aUUID,
                                   const QString &aAciklama, const QDate &aBugun, const QDate &aTarih, bool isKabulRed,
                                   const QString &aIlce, const QString &aIl)
{
    const QString kod = isKabulRed ? QStringLiteral("KABUL") : QStringLiteral("RED");
    const QString aciklama = isKabulRed ? QStringLiteral("FATURAKABUL") : QStringLiteral("FATURARED");
    // The search goes first to the supplier's section and then to the Party inside it; looking for
    // Party alone would find whichever party the invoice names first. Tags are matched as exact
    // text, and a section that is not found gives an empty block.
    const QString tedarikci = arasi(arasi(aFatura, QStringLiteral("<cac:AccountingSupplierParty>"),
                                          QStringLiteral("</cac:AccountingSupplierParty>")),
                                    QStringLiteral("<cac:Party>"), QStringLiteral("</cac:Party>"));
    const QString musteri = arasi(arasi(aFatura, QStringLiteral("<cac:AccountingCustomerParty>"),
                                        QStringLiteral("</cac:AccountingCustomerParty>")),
                                  QStringLiteral("<cac:Party>"), QStringLiteral("</cac:Party>"));
    const QString tarihBicimi = QStringLiteral("yyyy-MM-dd");
    // The roles turn round: the invoice's customer sends the reply and its supplier receives it.
    // Their blocks are pasted as raw markup, so the cac and cbc prefixes must stay declared on the
    // root. kod and aciklama appear twice, for the document and for its line, and have to agree.
    // aUUID and aTarih refer to the invoice, aYanitUUID and aBugun to the reply.
    return {
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"),
        QStringLiteral("<ApplicationResponse"),
        QStringLiteral(" xmlns:ext=\"urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2\""),
        QStringLiteral(" xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\""),
        QStringLiteral(" xmlns:xades=\"http://uri.etsi.org/01903/v1.3.2#\" xsi:schemaLocation=\"urn:oasis:names:specification:"
                       "ubl:schema:xsd:ApplicationResponse-2  ../xsdrt/maindoc/UBL-ApplicationResponse-2.1.xsd\""),
        QStringLiteral(" xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:ApplicationResponse-2\""),
        QStringLiteral(" xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""),
        QStringLiteral(" xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\""),
        QStringLiteral(" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""),
        QStringLiteral(" xmlns:n4=\"urn:kalmora:yer-tutucu\" >"),
        QStringLiteral("<ext:UBLExtensions>"),
        QStringLiteral("<ext:UBLExtension>"),
        QStringLiteral("<ext:ExtensionContent>"),
        QStringLiteral("<n4:auto-generated_for_wildcard/>"),
        QStringLiteral("</ext:ExtensionContent>"),
        QStringLiteral("</ext:UBLExtension>"),
        QStringLiteral("</ext:UBLExtensions><cbc:UBLVersionID>2.1</cbc:UBLVersionID>"),
        QStringLiteral("<cbc:CustomizationID>TR1.2</cbc:CustomizationID>"),
        QStringLiteral("<cbc:ProfileID>TICARIFATURA</cbc:ProfileID>"),
        satir(QStringLiteral("cbc:ID"), aYanitUUID),
        satir(QStringLiteral("cbc:UUID"), aYanitUUID),
        satir(QStringLiteral("cbc:IssueDate"), aBugun.toString(tarihBicimi)),
        satir(QStringLiteral("cbc:Note"), aAciklama),
        QStringLiteral("<cac:Signature>"),
        QStringLiteral("<cbc:ID schemeID=\"VKN_TCKN\">0000000008</cbc:ID>"),
        QStringLiteral("<cac:SignatoryParty>"),
        QStringLiteral("<cac:PartyIdentification>"),
        QStringLiteral("<cbc:ID schemeID=\"VKN\">0000000008</cbc:ID>"),
        QStringLiteral("</cac:PartyIdentification>"),
        QStringLiteral("<cac:PostalAddress>"),
        satir(QStringLiteral("cbc:CitySubdivisionName"), aIlce),
        satir(QStringLiteral("cbc:CityName"), aIl),
        QStringLiteral("<cac:Country>"),
        QStringLiteral("<cbc:Name>Türkiye</cbc:Name>"),
        QStringLiteral("</cac:Country>"),
        QStringLiteral("</cac:PostalAddress>"),
        QStringLiteral("</cac:SignatoryParty>"),
        QStringLiteral("<cac:DigitalSignatureAttachment>"),
        QStringLiteral("<cac:ExternalReference>"),
        QStringLiteral("<cbc:URI>#12345</cbc:URI>"),
        QStringLiteral("</cac:ExternalReference>"),
        QStringLiteral("</cac:DigitalSignatureAttachment>"),
        QStringLiteral("</cac:Signature>"),
        QStringLiteral("<cac:SenderParty>"),
        musteri,
        QStringLiteral("</cac:SenderParty>"),
        QStringLiteral("<cac:ReceiverParty>"),
        tedarikci,
        QStringLiteral("</cac:ReceiverParty>"),
        QStringLiteral("<cac:DocumentResponse>"),
        QStringLiteral("<cac:Response>"),
        QStringLiteral("<cbc:ReferenceID>12345678910</cbc:ReferenceID>"),
        satir(QStringLiteral("cbc:ResponseCode"), kod),
        satir(QStringLiteral("cbc:Description"), aciklama),
        QStringLiteral("</cac:Response>"),
        QStringLiteral("<cac:DocumentReference>"),
        satir(QStringLiteral("cbc:ID"), aUUID),
        satir(QStringLiteral("cbc:IssueDate"), aTarih.toString(tarihBicimi)),
        QStringLiteral("<cbc:DocumentTypeCode>FATURA</cbc:DocumentTypeCode>"),
        QStringLiteral("<cbc:DocumentType>FATURA</cbc:DocumentType>"),
        QStringLiteral("</cac:DocumentReference>"),
        QStringLiteral("<cac:LineResponse>"),
        QStringLiteral("<cac:LineReference>"),
        QStringLiteral("<cbc:LineID/>"),
        QStringLiteral("</cac:LineReference>"),
        QStringLiteral("<cac:Response>"),
        QStringLiteral("<cbc:ReferenceID>12345678911</cbc:ReferenceID>"),
        satir(QStringLiteral("cbc:ResponseCode"), kod),
        satir(QStringLiteral("cbc:Description"), aciklama),
        QStringLiteral("</cac:Response>"),
        QStringLiteral("</cac:LineResponse>"),
        QStringLiteral("</cac:DocumentResponse>"),
        QStringLiteral("</ApplicationResponse>"),
    };
}

// Answers a received invoice, building the reply from the invoice's own text. The file name is
// appended to aFilePath as it stands, so the path must end with a separator. isKabulRed means
// accepted or refused here, while the flag of the same name in GidenBelgeVeri marks the document
// as a reply and is passed as true in both cases. Handing the local flag on would send a refusal
// as an ordinary invoice.
TEFinansGidenBelgeDto TeFinans::KabulRedGonder(const QString &aFileName, const QString &aFilePath, const QString &aUUID,
                                               const QString &aAciklama, const QDate &aTarih, bool isKabulRed)
{
    QString fatura;
    try {
        fatura = TXmlBelge::MetneCevir(DosyaOku(aFilePath + aFileName));
    } catch (const Exception &e) {
        TEFinansGidenBelgeDto r;
        r.Description = e.Message();
        return r;
    }
    // Each call makes a new identifier, so a repeated reply is a new document; what it is sent
    // under remains the invoice's aUUID.
    const QString yanitUUID = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    const QStringList satirlar = YanitBelgesi(fatura, yanitUUID, aUUID, aAciklama, QDate::currentDate(), aTarih,
                                              isKabulRed, FAyar.Ilce, FAyar.Il);
    // The schema check and the send use these same bytes, so what was checked is what goes out.
    const QByteArray yanit = satirlar.join(QStringLiteral("\r\n")).toUtf8();
    // A reply the schema refuses is not sent: the integrator would refuse it.
    if (const QString sema = UblYazici::YanitSemaHatasi(yanit); !sema.isEmpty()) {
        TEFinansGidenBelgeDto r;
        r.Description = QStringLiteral("Yanıt belgesi UBL 2.1 şemasına uymuyor:\n") + sema;
        return r;
    }
    // Sent from memory: no reply file is left behind.
    return GidenBelgeVeri(yanit, aUUID, true, false, false);
}
