/*
 * Talks to the distribution service over RPC/encoded SOAP: it lists the types, adds, deletes and
 * checks prescriptions. Each call builds its envelope through zarf, settles the endpoint through
 * Adres, posts with gonder and reads the answer's fields. TTevziRecete::From first flattens a
 * stored prescription into plain values, so building the envelope needs no database objects.
 * Refusals by the service come back as texts, while a wrong address raises an exception. The
 * credentials and the type are members read when an envelope is built, so they have to be set
 * before the call.
 */
#include "sgk/TevziUploader.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/SoapIstemci.h"
#include "common/ToolsSettings.h"
#include "common/ToolsText.h"
#include "data/Doktor.h"
#include "data/Hasta.h"
#include "data/Recete.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "db/connection/MachineProtection.h"
#include "sgk/SoapHizmetTanimi.h"

#include <QXmlStreamWriter>

#include <cmath>
#include <limits>

namespace {

const QString kAdAlani = QStringLiteral("tvzOto:TvzOtomasyon");
const QString kZarf = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString kKodlama = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString kXsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString kOzelBarkod = QStringLiteral("5500000000000");

void deger(QXmlStreamWriter &w, const QString &aAd, const QString &aDeger, const QString &aTur = QStringLiteral("string"))
{
    // The element names carry no namespace; only the operation itself is qualified. The type
    // attribute names its XML Schema type through the xsd prefix.
    w.writeStartElement(aAd);
    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("xsd:") + aTur);
    w.writeCharacters(aDeger);
    w.writeEndElement();
}

// An RPC/encoded call of aIslem with the three credentials first.
QByteArray zarf(const QString &aIslem, const QString &aSgk, const QString &aSifre, const QString &aOtoSifre,
                const std::function<void(QXmlStreamWriter &)> &aGovde)
{
    QByteArray b;
    QXmlStreamWriter w(&b);
    w.writeStartDocument();
    // The prefixes are declared ahead of the first element, so they land on Envelope. They must be
    // fixed names: "xsd:string" and "ns1:recete" are written as plain attribute text, which the
    // writer cannot adjust if it picks another prefix.
    w.writeNamespace(kZarf, QStringLiteral("SOAP-ENV"));
    w.writeNamespace(kKodlama, QStringLiteral("SOAP-ENC"));
    w.writeNamespace(kXsi, QStringLiteral("xsi"));
    w.writeNamespace(kXsd, QStringLiteral("xsd"));
    w.writeNamespace(kAdAlani, QStringLiteral("ns1"));
    w.writeStartElement(kZarf, QStringLiteral("Envelope"));
    w.writeStartElement(kZarf, QStringLiteral("Body"));
    w.writeStartElement(kAdAlani, aIslem);
    w.writeAttribute(kZarf, QStringLiteral("encodingStyle"), kKodlama);
    deger(w, QStringLiteral("sgk"), aSgk);
    deger(w, QStringLiteral("sifre"), aSifre);
    deger(w, QStringLiteral("otosifre"), aOtoSifre);
    // An empty function is allowed and means that the call has no arguments beyond the
    // credentials, as with ReceteTipleri.
    if (aGovde)
        aGovde(w);
    // Closes the operation, Body and Envelope in turn; aGovde must have closed whatever it opened.
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndDocument();
    return TSoapIstemci::Latin1Zarf(b);
}

TSoapHedefi hedef(const TTevziAyarlari &a)
{
    TSoapHedefi h;
    h.Adres = QUrl(a.Adres.trimmed());
    h.AdAlani = kAdAlani;
    h.ZamanAsimiMs = a.ZamanAsimiMs;
    h.Guvenilen = a.Guvenilen;
    // Has to agree with zarf, which passes the finished envelope through Latin1Zarf.
    h.Karakterler = "ISO-8859-1";
    // The bare, dative and genitive forms of the name, for building Turkish messages.
    h.Ad = {QStringLiteral("Tevzi servisi"), QStringLiteral("Tevzi servisine"), QStringLiteral("Tevzi servisinin")};
    return h;
}

QString eylem(const QString &aIslem)
{
    // For ReceteEkle this gives "tvzOto:TvzOtomasyon#ReceteEkle".
    return kAdAlani + QLatin1Char('#') + aIslem;
}

// The first element inside the operation's answer whose name is not one of
// the others: the unnamed result of ReceteSil.
QString ilkSonuc(const TSoapCevabi &c, const QString &aCevapElemani)
{
    // Takes the first child whatever it is called, or the element's own text when it has no child.
    // A missing answer element gives an empty string, which DeleteReceteTevzi treats as a refusal.
    const TXmlDugum *cevap = c.Bul(aCevapElemani);
    if (!cevap)
        return {};
    const TXmlDugum *ilk = cevap->IlkCocuk();
    return ilk ? c.Coz(ilk)->Metin().trimmed() : cevap->Metin().trimmed();
}

// The queue's total as the service writes it ("1234.5" or "2,5"); 0 when
// it is no number. (Reading it as a two-decimal amount would make 1234.5
// into 123.45.)
double toplamOku(const QString &aMetin)
{
    QString t = aMetin.trimmed();
    // With a point present the commas are taken as thousands separators: "1,234.5" becomes 1234.5.
    // Without one the comma is the decimal sign, so "2,5" becomes 2.5.
    if (t.contains(QLatin1Char('.')))
        t.remove(QLatin1Char(','));
    else
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double d = t.toDouble(&ok);
    return ok && std::isfinite(d) ? d : 0;
}

} // namespace

// ---- settings ---------------------------------------------------------------

TTevziAyarlari TTevziAyarlari::FromProgramSettings()
{
    TTevziAyarlari a;
    a.Adres = Tools::ReadProgramAyarIni(QStringLiteral("TevziAdres")).trimmed();
    const QString kayitli = Tools::ReadProgramAyarIni(QStringLiteral("TevziOtomasyonSifresi"));
    // Without a stored value the password stays empty and nothing is written back.
    if (!kayitli.isEmpty()) {
        const MachineProtection koruma;
        if (const std::optional<QString> acik = koruma.Unprotect(kayitli)) {
            a.OtomasyonSifresi = *acik;
        } else {
            // A plain value is protected at its first reading.
            Tools::WriteProgramAyarIni(QStringLiteral("TevziOtomasyonSifresi"), koruma.Protect(kayitli));
            a.OtomasyonSifresi = kayitli;
        }
    }
    return a;
}

QString TTevziAyarlari::AdresHatasi() const
{
    if (Adres.trimmed().isEmpty())
        return QStringLiteral("Tevzi servisinin adresi ayarlanmamış (TevziAdres).");
    // The second check is reached only with a non-empty address. An empty return means usable, and
    // Adres() turns any other text into an exception.
    return Tools::PlainAddressError(QUrl(Adres.trimmed()), QStringLiteral("Tevzi"));
}

// ---- the prescription -------------------------------------------------------

TTevziRecete TTevziRecete::From(TRecete &aRecete)
{
    TTevziRecete t;
    // Only the day is kept; the envelope writes it without a time.
    t.AlisTarihi = aRecete.AlisTarihi().date();
    t.IslemNo = aRecete.IslemNo();
    t.HastaTC = aRecete.HastaTCNo();
    if (const THasta *h = aRecete.Hasta())
        t.HastaAdi = h->Adi() + QLatin1Char(' ') + h->Soyadi();
    t.TesisKodu = aRecete.TesisKodu();
    if (const TDoktor *d = aRecete.Doktor()) {
        // The same choice as in the approval statement: the registration number, or the diploma
        // number when that is empty.
        t.DoktorSicil = d->SicilNo().isEmpty() ? d->DiplomaNo() : d->SicilNo();
        t.DoktorAdi = d->Adi() + QLatin1Char(' ') + d->Soyadi();
    }
    // The lines are copied as values, so the result does not depend on the prescription staying
    // loaded. A line without a product has an empty barcode.
    for (TStokHareket *h : aRecete.StokHareketleri().Items())
        t.Satirlar.push_back({h->Stok() ? h->Stok()->Barkod1() : QString(), h->Miktar(), h->KurumFiyat()});
    return t;
}

QString TTevziUploader::Ilaclar(const TTevziRecete &aRecete)
{
    // Pairs of barcode and quantity: lines of 2 and 1.5 give "111,2;222,1.5". The comma splits a
    // pair and the semicolon the lines, so a quantity with a decimal comma would break the format.
    QStringList l;
    for (const TTevziRecete::TSatir &s : aRecete.Satirlar)
        l << s.Barkod + QLatin1Char(',') + QString::number(s.Miktar, 'g', 15); // "." whatever the locale
    return l.join(QLatin1Char(';'));
}

QString TTevziUploader::Toplam(const TTevziRecete &aRecete)
{
    // Only lines with the barcode kOzelBarkod count; a prescription without them gives "0.00".
    // Each line is rounded to four decimals before adding and the sum is written with two:
    // 10.12345 × 2 = 20.2469 gives "20.25".
    double toplam = 0;
    for (const TTevziRecete::TSatir &s : aRecete.Satirlar)
        if (s.Barkod == kOzelBarkod)
            toplam += std::round(s.KurumFiyat * s.Miktar * 10000) / 10000;
    return QString::number(toplam, 'f', 2);
}

// ---- the client ---------------------------------------------------------------

TTevziUploader::TTevziUploader(TTevziAyarlari aAyarlar) : FAyarlar(std::move(aAyarlar)) {}

QByteArray TTevziUploader::ReceteTipleriZarfi() const
{
    return zarf(QStringLiteral("ReceteTipleri"), KullaniciAdi, KullaniciSifresi, FAyarlar.OtomasyonSifresi, {});
}

QByteArray TTevziUploader::ReceteEkleZarfi(const TTevziRecete &aRecete) const
{
    return zarf(QStringLiteral("ReceteEkle"), KullaniciAdi, KullaniciSifresi, FAyarlar.OtomasyonSifresi,
                [&](QXmlStreamWriter &w) {
                    // The type goes out as xsd:int, while the other fields, the total among them,
                    // are strings. It is the uploader's TevziTipID at this moment.
                    deger(w, QStringLiteral("rtip"), QString::number(TevziTipID), QStringLiteral("int"));
                    deger(w, QStringLiteral("rctTarih"), aRecete.AlisTarihi.toString(QStringLiteral("yyyy-MM-dd")));
                    deger(w, QStringLiteral("provizyonNo"), aRecete.IslemNo);
                    // The patient, doctor, facility and total are nested in this structure; the
                    // drug list follows after it is closed, as an argument of the operation
                    // itself.
                    w.writeStartElement(QStringLiteral("recete"));
                    w.writeAttribute(kXsi, QStringLiteral("type"), QStringLiteral("ns1:recete"));
                    deger(w, QStringLiteral("hastaTC"), aRecete.HastaTC);
                    deger(w, QStringLiteral("hastaAdi"), aRecete.HastaAdi);
                    deger(w, QStringLiteral("doktorSicil"), aRecete.DoktorSicil);
                    deger(w, QStringLiteral("doktorAdi"), aRecete.DoktorAdi);
                    deger(w, QStringLiteral("tesisNo"), aRecete.TesisKodu);
                    deger(w, QStringLiteral("tesisAdi"), QString());
                    deger(w, QStringLiteral("provizyonTarihi"), QString());
                    deger(w, QStringLiteral("firma"), TevziFirma);
                    deger(w, QStringLiteral("toplam"), Toplam(aRecete));
                    w.writeEndElement();
                    deger(w, QStringLiteral("ilaclar"), Ilaclar(aRecete));
                });
}

QByteArray TTevziUploader::ReceteSilZarfi(const QString &aIslemNo) const
{
    return zarf(QStringLiteral("ReceteSil"), KullaniciAdi, KullaniciSifresi, FAyarlar.OtomasyonSifresi,
                [&](QXmlStreamWriter &w) { deger(w, QStringLiteral("provizyon"), aIslemNo); });
}

QByteArray TTevziUploader::ReceteKontrolZarfi(int aReceteTipi, const QString &aReceteTarihi) const
{
    return zarf(QStringLiteral("ReceteKontrol"), KullaniciAdi, KullaniciSifresi, FAyarlar.OtomasyonSifresi,
                [&](QXmlStreamWriter &w) {
                    deger(w, QStringLiteral("recetetipi"), QString::number(aReceteTipi), QStringLiteral("int"));
                    // Passed on as given: the caller has to supply the date already formatted,
                    // unlike ReceteEkle, which formats its own.
                    deger(w, QStringLiteral("recetetarihi"), aReceteTarihi);
                });
}

QUrl TTevziUploader::Adres() const
{
    // Checked before anything is sent, so a missing or unacceptable address fails without a
    // network request.
    if (const QString h = FAyarlar.AdresHatasi(); !h.isEmpty())
        throw Exception(h);
    const TSoapHedefi h = hedef(FAyarlar);
    // Without HizmetTanimi the configured address is itself the endpoint. With it the description
    // is fetched, and as the result is not stored, each operation costs a second request.
    if (!FAyarlar.HizmetTanimi)
        return h.Adres;
    return SoapHizmetTanimi::Adres(h, QStringLiteral("TvzOtomasyon"), QStringLiteral("TvzOtomasyonPort"));
}

namespace {
TSoapCevabi gonder(const TTevziAyarlari &a, const QUrl &aAdres, const QString &aIslem, const QByteArray &aZarf)
{
    TSoapHedefi h = hedef(a);
    // The endpoint replaces the configured address; the timeout, character set and names stay
    // those of the settings.
    h.Adres = aAdres;
    return TSoapIstemci(h).Gonder(eylem(aIslem), aZarf);
}
} // namespace

std::optional<std::vector<TTevziTipDto>> TTevziUploader::GetTevziTip(QString &aMessage)
{
    aMessage.clear();
    const TSoapCevabi c = gonder(FAyarlar, Adres(), QStringLiteral("ReceteTipleri"), ReceteTipleriZarfi());
    const TXmlDugum *durum = c.Bul(QStringLiteral("Durum"));
    const QString d = durum ? c.Coz(durum)->Metin().trimmed() : QString();
    // Two outcomes must be told apart: no value with a message when the service refuses, and an
    // empty vector when it says OK but lists nothing.
    if (d != QLatin1String("OK")) {
        aMessage = d.isEmpty() ? QStringLiteral("Tevzi servisi reçete tiplerini vermedi.") : d;
        return std::nullopt;
    }
    std::vector<TTevziTipDto> tipler;
    const TXmlDugum *sonuc = c.Bul(QStringLiteral("Sonuc"));
    if (!sonuc)
        return tipler;
    for (const TXmlDugum *o : c.Ogeler(c.Coz(sonuc))) {
        bool ok = false;
        // Read as 64 bits and checked against the range of int before narrowing. An entry whose id
        // is missing, not a number, negative or too large, such as 3000000000, is left out and the
        // others are still read.
        const qint64 rtid = c.AlanMetni(o, QStringLiteral("rtid")).trimmed().toLongLong(&ok);
        if (!ok || rtid < 0 || rtid > std::numeric_limits<int>::max())
            continue;
        TTevziTipDto t;
        t.TipID = int(rtid);
        t.Adi = Tools::GetUtf8(c.AlanMetni(o, QStringLiteral("adi")));
        // The queue flag is the service's own "siraVar" (a number).
        t.IsSira = c.AlanMetni(o, QStringLiteral("siraVar")).trimmed().toLongLong() != 0;
        t.SiraKimde = Tools::GetUtf8(c.AlanMetni(o, QStringLiteral("siraKimde")));
        t.SiraIletisim = Tools::GetUtf8(c.AlanMetni(o, QStringLiteral("siraIletisim")));
        // A limit that is no number becomes 0.
        t.Limit = c.AlanMetni(o, QStringLiteral("limit")).trimmed().toInt();
        t.Toplam = toplamOku(c.AlanMetni(o, QStringLiteral("toplam")));
        tipler.push_back(std::move(t));
    }
    return tipler;
}

bool TTevziUploader::UploadReceteTevzi(const TTevziRecete &aRecete, QString &aDurum)
{
    const TSoapCevabi c = gonder(FAyarlar, Adres(), QStringLiteral("ReceteEkle"), ReceteEkleZarfi(aRecete));
    const TXmlDugum *durum = c.Bul(QStringLiteral("Durum"));
    // Filled on success too, when it holds "OK". Without a Durum element it is empty and the
    // result false; TevziListesi::Gonder then puts its own text in place.
    aDurum = durum ? Tools::GetUtf8(c.Coz(durum)->Metin().trimmed()) : QString();
    return aDurum == QLatin1String("OK");
}

bool TTevziUploader::DeleteReceteTevzi(const QString &aIslemNo, QString &aMessage)
{
    const TSoapCevabi c = gonder(FAyarlar, Adres(), QStringLiteral("ReceteSil"), ReceteSilZarfi(aIslemNo));
    aMessage = Tools::GetUtf8(ilkSonuc(c, QStringLiteral("ReceteSilResponse")));
    // The comparison is exact and case-sensitive, so any other answer counts as a refusal and
    // stays in aMessage for the user.
    return aMessage == QLatin1String("OK");
}

TTevziUploader::TKontrolSonucu TTevziUploader::ReceteKontrol(int aReceteTipi, const QString &aReceteTarihi)
{
    const TSoapCevabi c =
        gonder(FAyarlar, Adres(), QStringLiteral("ReceteKontrol"), ReceteKontrolZarfi(aReceteTipi, aReceteTarihi));
    // A field absent from the answer gives an empty string. Neither is judged here: the caller
    // decides what the status means.
    const auto alan = [&c](const QString &aAd) {
        const TXmlDugum *d = c.Bul(aAd);
        return d ? Tools::GetUtf8(c.Coz(d)->Metin().trimmed()) : QString();
    };
    return {alan(QStringLiteral("Durum")), alan(QStringLiteral("Aciklama"))};
}

namespace TevziTipleri {

void Yenile(TTevziUploader &aUploader, TTevziTipService &aService)
{
    QString mesaj;
    const std::optional<std::vector<TTevziTipDto>> tipler = aUploader.GetTevziTip(mesaj);
    // Thrown before the stored types are touched, so a refusal leaves them as they were. An empty
    // list is not a refusal and is passed on like any other.
    if (!tipler)
        throw Exception(mesaj);
    aService.TevziTipleriniDegistir(*tipler);
}

} // namespace TevziTipleri
