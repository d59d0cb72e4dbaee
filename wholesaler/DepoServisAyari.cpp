/*
 * Turns the settings of one wholesaler service into a checked address, a SOAP target or a plain
 * GET. Oku lays the service's ini section over the client's defaults, and AdresKaydet writes to
 * that same section, so a saved address takes effect at the next Oku. Adres builds the URL from
 * the result, and Hedef adds the transport settings to it. SifreliAdresGerekli has to run before a
 * request goes out; HttpGetir calls it itself. The remaining functions word the answer check and
 * format dates for the wire.
 */
#include "wholesaler/DepoServisAyari.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/ToolsSettings.h"

#include <QFile>

namespace kalmora::wholesaler {

namespace {

// Reading and saving both take the path from here, so they cannot drift apart.
QString ayarDosyasi()
{
    return Tools::GetProgramConfigPath() + QStringLiteral("DepoServisleri.ini");
}

} // namespace

TSoapServisAdi DepoServisi()
{
    return {QStringLiteral("Depo servisi"), QStringLiteral("Depo servisine"), QStringLiteral("Depo servisinin")};
}

THook<std::function<void(const QString &, TDepoServisAyari &)>> TDepoServisAyari::Degistirici;

// Without a wholesaler's name the service key stands in, as in "Depo servisinin
// (FaturaTransfer.Selcuk) servis adresi tanımlı değil".
QString AdresYokMesaji(const QString &aDepoAdi, const QString &aAnahtar)
{
    const QString kim = aDepoAdi.isEmpty() ? QStringLiteral("Depo servisinin (%1)").arg(aAnahtar)
                                           : QStringLiteral("\"%1\" deposunun").arg(aDepoAdi);
    return QStringLiteral("%1 servis adresi tanımlı değil. Adresi \"Depo Fatura Aktarımı\" penceresinde "
                          "\"Ayarlar\" → \"Servis Adresleri\" ile giriniz.")
        .arg(kim);
}

QUrl TDepoServisAyari::Adres() const
{
    // A host of blanks counts as missing.
    if (Sunucu.trimmed().isEmpty())
        throw EDepoAdresHatasi(AdresYokMesaji(DepoAdi, Anahtar));
    QUrl u;
    u.setScheme(Sema);
    u.setHost(Sunucu.trimmed());
    u.setPort(Port);
    // Qt takes a URL with a host as valid only when its path starts with a slash, so a path set in
    // Yol needs its leading "/".
    u.setPath(Yol.isEmpty() ? QStringLiteral("/") : Yol);
    if (!Sorgu.isEmpty())
        u.setQuery(Sorgu);
    return u;
}

// Raises EDepoAdresHatasi through Adres() when the host is missing. The scheme is not checked
// here; that is the work of SifreliAdresGerekli.
TSoapHedefi TDepoServisAyari::Hedef(TSoapSurumu aSurum, const QString &aKullanici, const QString &aSifre) const
{
    TSoapHedefi h;
    h.Adres = Adres();
    h.Surum = aSurum;
    h.AdAlani = AdAlani;
    h.ZamanAsimiMs = ZamanAsimiMs;
    h.Guvenilen = Guvenilen;
    h.Kullanici = aKullanici;
    h.Sifre = aSifre;
    h.Ad = DepoServisi();
    return h;
}

TDepoServisAyari TDepoServisAyari::Oku(const QString &aAnahtar, TDepoServisAyari aVarsayilan)
{
    TDepoServisAyari s = std::move(aVarsayilan);
    s.Anahtar = aAnahtar;
    const QString dosya = ayarDosyasi();
    // Values are trimmed, so a blank key counts as absent and the default stays.
    const auto oku = [&](const QString &aBolum, const QString &aAd) { return Tools::ReadIni(dosya, aBolum, aAd).trimmed(); };
    // "FaturaTransfer.Selcuk" gives "FaturaTransfer"; a key without a dot gives itself.
    const QString aile = aAnahtar.section(QLatin1Char('.'), 0, 0);
    if (const QString v = oku(aAnahtar, QStringLiteral("Sema")); !v.isEmpty())
        s.Sema = v.toLower();
    if (const QString v = oku(aAnahtar, QStringLiteral("Sunucu")); !v.isEmpty())
        s.Sunucu = v;
    // toInt gives 0 for text that is no number, so "abc", 0, -1 and 65536 all leave the default
    // port in place.
    if (const int v = oku(aAnahtar, QStringLiteral("Port")).toInt(); v > 0 && v < 65536)
        s.Port = v;
    if (const QString v = oku(aAnahtar, QStringLiteral("Yol")); !v.isEmpty())
        s.Yol = v;
    // The service's own section wins over the family's, and either wins over the default.
    if (const QString v = oku(aAnahtar, QStringLiteral("AdAlani")); !v.isEmpty())
        s.AdAlani = v;
    else if (const QString a = oku(aile, QStringLiteral("AdAlani")); !a.isEmpty())
        s.AdAlani = a;
    if (const QString v = oku(aAnahtar, QStringLiteral("UygulamaSunucusu")); !v.isEmpty())
        s.UygulamaSunucusu = v;
    if (const int v = oku(aAnahtar, QStringLiteral("ZamanAsimiMs")).toInt(); v > 0)
        s.ZamanAsimiMs = v;
    // The file's certificates are added to those already in the defaults; a file that does not
    // open adds none.
    if (const QString v = oku(aAnahtar, QStringLiteral("Sertifika")); !v.isEmpty()) {
        QFile f(v);
        if (f.open(QIODevice::ReadOnly))
            s.Guvenilen << QSslCertificate::fromData(f.readAll());
    }
    // Runs last, so it can change whatever was read above.
    if (const auto &d = *Degistirici)
        d(aAnahtar, s);
    return s;
}

void SifreliAdresGerekli(const TDepoServisAyari &aServis)
{
    // Adres() raises first when the host is missing, so the scheme is judged only on a complete
    // address.
    if (const QString hata = Tools::PlainAddressError(aServis.Adres(), QStringLiteral("Depo")); !hata.isEmpty())
        throw EDepoAdresHatasi(hata);
}

QUrl TDepoServisAyari::AdresCoz(const QString &aAdres)
{
    const QString metin = aAdres.trimmed();
    if (metin.isEmpty())
        return {};
    // The scheme is put in front before parsing; otherwise the host in "fatura.depo.com.tr:8443"
    // could be read as a scheme instead of 8443 as the port.
    const bool semali = metin.contains(QStringLiteral("://"));
    const QUrl u(semali ? metin : QStringLiteral("https://") + metin, QUrl::StrictMode);
    // The credentials are typed in the fetch window, never into an address
    // (nor echoed from one).
    if (!u.userInfo().isEmpty())
        throw Exception(QStringLiteral("Servis adresine kullanıcı adı ve şifre yazılmaz; onlar fatura alırken girilir."));
    if (!u.isValid() || u.host().isEmpty())
        throw Exception(QStringLiteral("Servis adresi okunamadı; örnek: fatura.depo.com.tr veya "
                                       "https://fatura.depo.com.tr:8443/servis.asmx"));
    // The service gets the pharmacy's password: https only.
    if (const QString hata = Tools::PlainAddressError(u, QStringLiteral("Depo")); !hata.isEmpty())
        throw Exception(hata);
    return u;
}

void TDepoServisAyari::AdresKaydet(const QString &aAnahtar, const QString &aAdres)
{
    // Raises before the first write, so a refused address leaves the section as it was.
    const QUrl u = AdresCoz(aAdres);
    const QString dosya = ayarDosyasi();
    const auto yaz = [&](const QString &aAd, const QString &aDeger) { Tools::WriteIni(dosya, aAnahtar, aAd, aDeger); };
    // Only the host is emptied; a scheme, port or path saved earlier stays in the section.
    if (u.isEmpty()) {
        yaz(QStringLiteral("Sunucu"), QString());
        return;
    }
    yaz(QStringLiteral("Sema"), QStringLiteral("https"));
    yaz(QStringLiteral("Sunucu"), u.host());
    // What is left out keeps the service's own port and path.
    yaz(QStringLiteral("Port"), u.port() > 0 ? QString::number(u.port()) : QString());
    yaz(QStringLiteral("Yol"), u.path().isEmpty() || u.path() == QLatin1String("/") ? QString() : u.path());
}

QByteArray HttpGetir(const TDepoServisAyari &aServis, const QString &aSorgu, const std::function<bool()> &aDurduruldu)
{
    SifreliAdresGerekli(aServis);
    TSoapIstemci istemci(aServis.Hedef());
    istemci.Durduruldu = aDurduruldu;
    return istemci.Getir(aSorgu);
}

// The two known texts are looked for first, whatever the length. After that only the length
// decides: 232 characters or more tell of a failed fetch, 231 or fewer, an empty text included, of
// no invoices.
QString CevapKontrolMesaji(const QString &aMetin)
{
    if (aMetin.contains(QStringLiteral("Kullanıcı adı ya da Parola hatalı")))
        return QStringLiteral("Lütfen Kullanıcı Adı ve Şifre Bilgilerinizi Kontrol ediniz!");
    if (aMetin.contains(QStringLiteral("Maksimum sorgu sayisina ulaştınız.")))
        return QStringLiteral("Maksimum sorgu sayisina ulaştınız. 600 sn içinde en fazla 10 adet sorgu "
                              "çekebilirsiniz.\r\n Lütfen sonra tekrar deneyiniz.");
    if (aMetin.size() > 231)
        return QStringLiteral("Fatura Alımı Sırasında Bir Hata Oluştu!\r\nKullanıcı Adı ve Şifresini Kontrol Ediniz!");
    return QStringLiteral("Aktarılacak Fatura Bulunamadı!");
}

// 5 March 2024 gives "05.03.2024"; an invalid date gives an empty text, here and in the two
// functions below.
QString GunNokta(const QDate &aTarih)
{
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
