/*
 * Sends JSON requests to the Cetas service under a bearer token and turns the answers into typed
 * records. A request method fills a TIstek and passes it to Calistir with a reader; Gonder makes
 * one exchange and runs the reader on the envelope's data, and when it returns false Calistir logs
 * in and repeats the request once. Transport and reading failures come back in the record's Status
 * and Aciklama, so callers must test Status before using other fields. A client's calls share
 * Token, EczaciTckn, FResultAsJson and the HTTP channel.
 */
#include "sgk/CetasService.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/HttpSession.h"
#include "common/JsonTools.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/connection/DBConnection.h"
#include "db/connection/DataConnection.h"
#include "db/connection/MachineProtection.h"
#include "platform/orm/ObjectManager.h"

#include <QCoreApplication>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QThread>
#include <QUrl>

#include <cmath>
#include <optional>

namespace {

const QString kServis = QStringLiteral("Cetas");
// Added to the failure text of a write whose outcome is unknown. The leading space matters,
// because the note is appended directly to a finished sentence.
const QString kYazmaNotu = QStringLiteral(
    " İşlemin Cetas'ta yapılıp yapılmadığını Cetas'tan kontrol edin; istek yeniden gönderilmedi.");

// ---- reading members -------------------------------------------------------

// A member's text as the service's values are read: a string's value, a
// number's or Boolean's text, an object's or array's JSON; empty when
// missing or null.
QString metin(const QJsonObject &o, const QString &ad)
{
    return Tools::JsonMemberText(o, ad);
}

// Ends the reading of an answer by throwing. Inside a reader the exception is caught by Gonder,
// which turns the text into the record's Aciklama, so the member's name reaches the caller.
[[noreturn]] void okunamadi(const QString &ad, const QString &ne)
{
    throw Exception(QStringLiteral("Cetas cevabındaki \"%1\" %2 olarak okunamadı.").arg(ad, ne));
}

// Accepts a JSON number without a fraction or a string holding a decimal integer: 12.0 and " 12 "
// both give 12, while 12.5, "12.5", null and a missing member throw.
int tam(const QJsonValue &v, const QString &ad)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The range test must come before the cast, because converting a double outside int's
        // range is undefined behaviour. As a number, 2147483647 passes and 2147483648 does not.
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 2147483648.0)
            return int(d);
    } else if (v.isString()) {
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok, 10);
        if (ok)
            return i;
    }
    okunamadi(ad, QStringLiteral("tam sayı"));
}
int tam(const QJsonObject &o, const QString &ad)
{
    return tam(o.value(ad), ad);
}

// Takes the forms a yes/no value may arrive in: true, 1, "True" and "1" give true; false, 0,
// "false" and "0" give false. Null, a missing member or other text throws, so an absent flag is
// never read as "no".
bool mantik(const QJsonObject &o, const QString &ad)
{
    const QJsonValue v = o.value(ad);
    if (v.isBool())
        return v.toBool();
    if (v.isDouble())
        return v.toDouble() != 0;
    if (v.isString()) {
        const QString t = v.toString().trimmed().toLower();
        if (t == QLatin1String("true"))
            return true;
        if (t == QLatin1String("false"))
            return false;
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            return d != 0;
    }
    okunamadi(ad, QStringLiteral("evet/hayır"));
}

// Reads an amount whose text form may use a decimal comma. The text is first tried as it stands,
// then with commas turned into points: "12,5" gives 12.5, but "1.234,5" becomes "1.234.5" and
// throws. The text "1,234" is 1.234 here and 1234 in noktali, so the two readers can't be
// exchanged.
double sayi(const QJsonObject &o, const QString &ad)
{
    const QJsonValue v = o.value(ad);
    if (v.isDouble())
        return v.toDouble();
    if (v.isString()) {
        bool ok = false;
        const QString t = v.toString().trimmed();
        double d = t.toDouble(&ok);
        if (!ok)
            d = QString(t).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    okunamadi(ad, QStringLiteral("sayı"));
}

// "." as the decimal point and "," grouping thousands.
double noktali(const QJsonObject &o, const QString &ad)
{
    const QJsonValue v = o.value(ad);
    if (v.isDouble())
        return v.toDouble();
    bool ok = false;
    // toString gives an empty text for a missing, null or Boolean member, and NoktaliSayi refuses
    // an empty text, so those cases throw too.
    const double d = TCetasService::NoktaliSayi(v.toString(), &ok);
    if (!ok)
        okunamadi(ad, QStringLiteral("sayı"));
    return d;
}

// Only the first ten characters count, so "2024-03-05T10:20:00" gives 5 March 2024. An empty or
// missing date throws; no reader receives an invalid QDate from here.
QDate tarih(const QJsonObject &o, const QString &ad)
{
    const QString t = metin(o, ad).trimmed();
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        okunamadi(ad, QStringLiteral("tarih"));
    return d;
}

// Guards the places where an object is required. Without the throw, toObject would give an empty
// object and the text members would silently come out empty.
QJsonObject nesne(const QJsonValue &v)
{
    if (!v.isObject())
        throw Exception(QStringLiteral("Cetas cevabında beklenen bilgi (data) yok."));
    return v.toObject();
}

// An absent or null data is an empty list.
QJsonArray dizi(const QJsonValue &v)
{
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        throw Exception(QStringLiteral("Cetas cevabındaki liste (data) okunamadı."));
    return v.toArray();
}

// Works like dizi but for a list inside an object, and names the member when its value is
// something other than a list.
QJsonArray altDizi(const QJsonObject &o, const QString &ad)
{
    const QJsonValue v = o.value(ad);
    if (v.isUndefined() || v.isNull())
        return {};
    if (!v.isArray())
        okunamadi(ad, QStringLiteral("liste"));
    return v.toArray();
}

QString tarihMetni(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// QJsonObject keeps its members sorted by key, so the order in which a caller lists them has no
// effect on the bytes sent.
QByteArray govde(const QJsonObject &o)
{
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// A header value must be printable ASCII: no CR/LF can open a header of its own.
bool basligaUygun(const QString &t)
{
    if (t.isEmpty())
        return false;
    // The range 0x21 to 0x7e leaves out the space as well as control characters and everything
    // beyond ASCII. Gonder relies on this when it converts the token with toLatin1, which then
    // loses nothing.
    for (const QChar c : t)
        if (c.unicode() < 0x21 || c.unicode() > 0x7e)
            return false;
    return true;
}

// The date comes in as finished text, so the caller chooses its format; MajistralGovdesi passes
// one with the month first and a time of day.
QJsonObject receteBasligi(const TReqReceteDto &r, const QString &aTarih)
{
    return QJsonObject{{QStringLiteral("OtomasyonId"), r.OtomasyonId},
                       {QStringLiteral("ReceteNo"), r.ReceteNo},
                       {QStringLiteral("HekimAdSoyad"), r.HekimAdSoyad},
                       {QStringLiteral("Kurum"), r.Kurum},
                       {QStringLiteral("TCKN"), r.Tckn},
                       {QStringLiteral("ReceteTarih"), aTarih},
                       {QStringLiteral("Rapor"), r.Rapor}};
}

// Overwrites the header fields of r but appends to its two lists, so repeated calls with one
// record collect the lines of several prescriptions. A required number, flag or date that can't be
// read throws and leaves r partly filled; a missing text only gives an empty string.
void receteOku(const QJsonObject &o, TRespReceteDto &r)
{
    r.ReceteId = tam(o, QStringLiteral("recete_id"));
    r.CezaeviAdi = metin(o, QStringLiteral("cezaevi_adi"));
    r.ReceteTarih = tarih(o, QStringLiteral("recete_tarih"));
    r.HekimAdSoyad = metin(o, QStringLiteral("recete_hekim_adsoyad"));
    r.Kurum = metin(o, QStringLiteral("recete_kurum"));
    r.FaturaDurum = mantik(o, QStringLiteral("recete_fatura_durum"));
    r.Tutar = sayi(o, QStringLiteral("recete_tutar"));
    r.ToplamKamuOdenen = sayi(o, QStringLiteral("recete_toplam_kamu_odenen"));
    r.ToplamIskontoDusmus = sayi(o, QStringLiteral("recete_toplam_iskonto_dusmus"));
    r.ToplamIskontoKdvDusmus = sayi(o, QStringLiteral("recete_toplam_iskonto_kdv_dusmus"));
    r.ToplamIskonto = sayi(o, QStringLiteral("recete_toplam_iskonto"));
    r.ToplamKdv = sayi(o, QStringLiteral("recete_toplam_kdv"));
    r.ToplamFiyatFarki = sayi(o, QStringLiteral("recete_toplam_fiyat_farki"));
    // Lists left out of an answer are taken as empty.
    for (const QJsonValue &v : altDizi(o, QStringLiteral("receteIlacListe"))) {
        // One line that is not an object, or lacks a number or date, fails the whole answer
        // instead of being skipped, so a total is never shown beside an incomplete list with
        // Status 1.
        const QJsonObject i = nesne(v);
        TRespReceteIlacDto d;
        d.ReceteId = tam(i, QStringLiteral("recete_id"));
        d.Barkod = metin(i, QStringLiteral("barkod"));
        d.Adet = tam(i, QStringLiteral("adet"));
        d.Periyot = tam(i, QStringLiteral("periyot"));
        d.PeriyotTipi = metin(i, QStringLiteral("periyot_tipi"));
        d.DozAdet = tam(i, QStringLiteral("doz_adet"));
        d.DozMiktar = sayi(i, QStringLiteral("doz_miktar"));
        d.FormTip = tam(i, QStringLiteral("form_tip"));
        d.FormMiktar = tam(i, QStringLiteral("form_miktar"));
        d.EsDegerKod = metin(i, QStringLiteral("esdeger_kodu"));
        d.Psf = sayi(i, QStringLiteral("psf"));
        d.Kdv = tam(i, QStringLiteral("kdv"));
        d.FiyatFarki = sayi(i, QStringLiteral("fiyat_farki"));
        d.Odenen = sayi(i, QStringLiteral("odenen"));
        d.Iskonto = sayi(i, QStringLiteral("iskonto"));
        d.Iskontolu = sayi(i, QStringLiteral("iskontolu"));
        d.Kdv2 = sayi(i, QStringLiteral("kdv_2"));
        d.FiyatFarkiToplam = sayi(i, QStringLiteral("fiyat_farki_toplam"));
        d.AlimTarihi = tarih(i, QStringLiteral("alim_tarihi"));
        d.BitisTarihi = tarih(i, QStringLiteral("bitis_tarihi"));
        r.ReceteIlacDtoList.push_back(std::move(d));
    }
    for (const QJsonValue &v : altDizi(o, QStringLiteral("receteKarekodListe"))) {
        const QJsonObject k = nesne(v);
        TRespReceteKarekodDto d;
        d.ReceteId = tam(k, QStringLiteral("recete_id"));
        d.Karekod = metin(k, QStringLiteral("karekod"));
        d.ItsYanitKodu = metin(k, QStringLiteral("its_yanit_kodu"));
        d.ITSBildirimID = metin(k, QStringLiteral("its_bildirim_id"));
        d.ITSYanit = metin(k, QStringLiteral("its_yanit"));
        d.BildirimSekli = metin(k, QStringLiteral("bildirim_sekli"));
        r.ReceteKarekodDtoList.push_back(std::move(d));
    }
}

// Shared by the two saving calls. The step flags are copied as the service reports them and are
// not checked against each other or against Status.
void kayitOku(const QJsonValue &data, TRespReceteKaydetDto &r)
{
    const QJsonObject o = nesne(data);
    r.ReceteId = tam(o, QStringLiteral("recete_id"));
    r.ReceteKayit = mantik(o, QStringLiteral("recete_kayit"));
    r.ReceteKontrol = mantik(o, QStringLiteral("recete_kontrol"));
    r.ReceteIlacKayit = mantik(o, QStringLiteral("recete_ilac_kayit"));
    r.ReceteKarekodKayit = mantik(o, QStringLiteral("recete_karekod_kayit"));
    r.ReceteKayitSilme = mantik(o, QStringLiteral("recete_kayit_silme"));
    r.SilmeAciklama = metin(o, QStringLiteral("silme_aciklama"));
    // Replaces the envelope's text, which Gonder has already stored, only when data carries its
    // own. Reading it unconditionally would blank that text whenever the member is absent.
    if (o.contains(QStringLiteral("aciklama")))
        r.Aciklama = metin(o, QStringLiteral("aciklama"));
}

// A deletion's success rests on the envelope's status alone. Data may therefore be absent or of
// another type here; requiring an object would report a completed deletion as a failure.
void silmeOku(const QJsonValue &data, TRespBaseDto &r)
{
    if (data.isObject() && data.toObject().contains(QStringLiteral("aciklama")))
        r.Aciklama = metin(data.toObject(), QStringLiteral("aciklama"));
}

// Wraps each id in an object of its own: ids 7 and 9 for prison 3 give
// {"CezaeviID":3,"FaturaReceteListe":[{"ReceteId":7},{"ReceteId":9}]}. An empty list is sent as
// [], and duplicates stay.
QByteArray faturaGovdesi(const QList<int> &aReceteIdList, int aCezaeviId)
{
    QJsonArray liste;
    for (const int id : aReceteIdList)
        liste.append(QJsonObject{{QStringLiteral("ReceteId"), id}});
    return govde(QJsonObject{{QStringLiteral("FaturaReceteListe"), liste}, {QStringLiteral("CezaeviID"), aCezaeviId}});
}

// Without a prison id the member is left out entirely, which is not the same as sending 0.
// ReceteListesi uses that form.
QByteArray tarihliGovde(const QDate &b, const QDate &e, std::optional<int> aCezaeviId = std::nullopt)
{
    QJsonObject o{{QStringLiteral("Baslangic"), tarihMetni(b)}, {QStringLiteral("Bitis"), tarihMetni(e)}};
    if (aCezaeviId)
        o.insert(QStringLiteral("CezaeviID"), *aCezaeviId);
    return govde(o);
}

} // namespace

// ---- settings --------------------------------------------------------------

QString TCetasAyarlari::KorumaliOku(const QString &aAnahtar)
{
    // Reads a setting that is stored protected. Reading can also write: a value that Unprotect
    // doesn't open is taken as plain text, stored again in protected form and returned as it
    // stood, so a setting typed in by hand works at its first use.
    const QString kayitli = Tools::ReadProgramAyarIni(aAnahtar);
    if (kayitli.isEmpty())
        return {};
    const MachineProtection koruma;
    if (const std::optional<QString> acik = koruma.Unprotect(kayitli))
        return *acik;
    Tools::WriteProgramAyarIni(aAnahtar, koruma.Protect(kayitli));
    return kayitli;
}

void TCetasAyarlari::KorumaliYaz(const QString &aAnahtar, const QString &aDeger)
{
    // An empty value is stored empty and not protected, because KorumaliOku recognises "not set"
    // by the empty text.
    Tools::WriteProgramAyarIni(aAnahtar, aDeger.isEmpty() ? QString() : MachineProtection().Protect(aDeger));
}

// The address and user name are trimmed, but the password is not, since a space may belong to it.
// The members not set here, such as the time limit and extra certificates, keep their defaults.
TCetasAyarlari TCetasAyarlari::FromProgramSettings()
{
    TCetasAyarlari a;
    a.Adres = Tools::ReadProgramAyarIni(QStringLiteral("CetasAdres")).trimmed();
    a.Kullanici = Tools::ReadProgramAyarIni(QStringLiteral("CetasKullanici")).trimmed();
    a.Sifre = KorumaliOku(QStringLiteral("CetasSifre"));
    return a;
}

// Returns an empty text when the address can be used, otherwise the message for the user. Gonder
// asks before every exchange, so a wrong setting is reported without anything being sent.
QString TCetasAyarlari::AdresHatasi() const
{
    if (Adres.trimmed().isEmpty())
        return QStringLiteral("Cetas servisinin adresi ayarlanmamış (CetasAdres).");
    const QUrl u(Adres.trimmed());
    if (const QString h = Tools::PlainAddressError(u, kServis); !h.isEmpty())
        return h;
    // The closing slash is needed because resolving a relative path replaces whatever follows the
    // last slash. From "/api/v1.0/" the path "recete/ReceteSorgu" becomes
    // "/api/v1.0/recete/ReceteSorgu"; from "/api/v1.0" it would become "/api/recete/ReceteSorgu".
    if (!u.path().endsWith(QLatin1String("api/v1.0/")))
        return QStringLiteral("Cetas servisinin adresi \"api/v1.0/\" ile bitmeli.");
    return {};
}

QString TCetasAyarlari::PersonelSifresi()
{
    return KorumaliOku(QStringLiteral("CetasPersonelSifresi"));
}

// With no staff password set, every entry is refused, an empty one included. The size test also
// keeps aSifre.at(i) within range in the loop.
bool TCetasAyarlari::PersonelSifresiDogru(const QString &aSifre)
{
    const QString s = PersonelSifresi();
    if (s.isEmpty() || aSifre.size() != s.size())
        return false;
    // Compared in full whatever the first difference.
    int fark = 0;
    // Each differing pair leaves bits in fark that later pairs can't remove: 'b' against 'c' is
    // 0x62 ^ 0x63 = 1, so the result stays nonzero whatever follows.
    for (qsizetype i = 0; i < s.size(); ++i)
        fark |= s.at(i).unicode() ^ aSifre.at(i).unicode();
    return fark == 0;
}

// ---- the shared login --------------------------------------------------------

struct TEczaneCetasOturumu::TBaglanti {
    // The order of these members matters. They are destroyed from last to first, so the service
    // goes before the manager it was built on, and the manager before its connection.
    std::unique_ptr<TDataConnection> Baglanti;
    std::unique_ptr<kalmora::orm::ObjectManager> Manager;
    std::unique_ptr<TEczaneParametreleriService> Servis;
};

TEczaneCetasOturumu::TEczaneCetasOturumu() = default;
// Defined here, after TBaglanti, because destroying the unique_ptr needs the complete type.
TEczaneCetasOturumu::~TEczaneCetasOturumu() = default;

namespace {
// Opens the connection at the first use and keeps it for later calls, so an object that is never
// asked for the login costs no connection. That first use takes place in the thread that asks, not
// where the object was created.
TEczaneParametreleriService &servis(std::unique_ptr<TEczaneCetasOturumu::TBaglanti> &b)
{
    if (!b) {
        b = std::make_unique<TEczaneCetasOturumu::TBaglanti>();
        b->Baglanti = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
        b->Manager = std::make_unique<kalmora::orm::ObjectManager>(b->Baglanti->Orm());
        b->Servis = std::make_unique<TEczaneParametreleriService>(*b->Manager);
    }
    return *b->Servis;
}
} // namespace

TCetasOturumBilgisi TEczaneCetasOturumu::Oku()
{
    // Loads the parameters from the database at each call instead of using the program's cached
    // ones, so a token stored by another client is found.
    const std::unique_ptr<TEczaneParametreleri> p = servis(FBaglanti).LoadParametre();
    return {p->TCKimlikNo, p->CetasSession};
}

// Stores the token with its start time in one update, then has the program's cached parameters
// reloaded. The caller doesn't depend on that reload: the client keeps the new token in its own
// Token.
void TEczaneCetasOturumu::TokenYaz(const QString &aToken)
{
    TEczaneParametreleriService &s = servis(FBaglanti);
    s.UpdateParametre([&](TEczaneParametreleri &p) {
        p.CetasSession = aToken;
        p.CetasSessionStartTime = QDateTime::currentDateTime();
    });
    // The cached parameters belong to the program's thread and connection.
    const auto yenile = [] {
        // The token is already stored at this point, so a failed reload is only logged. The catch
        // is also needed because the lambda may run from the event loop, which an exception must
        // not leave.
        try {
            TAppManager::GetInstance().EczaneParametreleriniYukle();
        } catch (const std::exception &e) {
            qWarning().noquote() << e.what();
        }
    };
    QCoreApplication *app = QCoreApplication::instance();
    // From another thread the reload is queued and not awaited, so the cache may hold the old
    // token for a moment. The lambda captures nothing and can therefore run after this object is
    // gone.
    if (!app || QThread::currentThread() == app->thread())
        yenile();
    else
        QMetaObject::invokeMethod(app, yenile, Qt::QueuedConnection);
}

// ---- the client --------------------------------------------------------------

TCetasService::TCetasService(TCetasAyarlari aAyarlar, ICetasOturumu &aOturum)
    : FAyarlar(std::move(aAyarlar)), FOturum(aOturum)
{
    // Calistir and Authenticate use these copies, not FAyarlar, so a change to Username or
    // Password takes effect at the next login.
    Username = FAyarlar.Kullanici;
    Password = FAyarlar.Sifre;
}

// Owns the login store. FOturum refers to the object held by FSahipliOturum, so FSahipliOturum
// must be declared first in the class, and aOturum must not be null.
TCetasService::TCetasService(TCetasAyarlari aAyarlar, std::unique_ptr<ICetasOturumu> aOturum)
    : FAyarlar(std::move(aAyarlar)), FSahipliOturum(std::move(aOturum)), FOturum(*FSahipliOturum)
{
    Username = FAyarlar.Kullanici;
    Password = FAyarlar.Sifre;
}

TCetasService::~TCetasService() = default;

// Replaces the token in memory with the stored one. Calistir does this before each request that
// has Yenile set, which lets clients in different threads share one login.
void TCetasService::LoadSessionInfo()
{
    const TCetasOturumBilgisi o = FOturum.Oku();
    EczaciTckn = o.EczaciTckn;
    Token = o.Token;
}

// Drops every comma before converting: "1,234.50" gives 1234.5, and a decimal comma would be lost,
// as "12,5" gives 125. Empty or unreadable text returns 0, so a caller who must tell that from a
// real zero has to pass aOk.
double TCetasService::NoktaliSayi(const QString &aMetin, bool *aOk)
{
    QString t = aMetin.trimmed();
    t.remove(QLatin1Char(','));
    bool ok = !t.isEmpty();
    const double d = ok ? t.toDouble(&ok) : 0;
    ok = ok && std::isfinite(d);
    if (aOk)
        *aOk = ok;
    return ok ? d : 0;
}

// One exchange: false when the service refused the token (or none usable
// is at hand) and a new login may help; the record holds the outcome else.
bool TCetasService::Gonder(const TIstek &aIstek, TRespBaseDto &r, const TOkuyucu &aOku)
{
    const bool giris = aIstek.Tur == TTur::Giris;
    const bool yazma = aIstek.Tur == TTur::Yazma;
    // Cleared first, so that after a failure it can't show the answer of an earlier request.
    FResultAsJson.clear();
    if (const QString h = FAyarlar.AdresHatasi(); !h.isEmpty()) {
        r.Status = CetasDurumOkunamadi;
        r.Aciklama = h;
        return true;
    }
    // A token that cannot go into a header (empty, CR/LF) is none: a new
    // login, before anything is sent.
    if (!giris && !basligaUygun(Token))
        return false;

    // Builds each failure that ends the exchange and returns true, meaning "settled, don't try
    // again". The note is added only to a write, and only when the caller says the request may
    // have reached the service.
    const auto hata = [&](const QString &aMetin, bool aNot) {
        r.Status = CetasDurumOkunamadi;
        r.Aciklama = aMetin + (yazma && aNot ? kYazmaNotu : QString());
        return true;
    };

    QNetworkRequest istek(QUrl(FAyarlar.Adres.trimmed()).resolved(QUrl(aIstek.Kaynak)));
    istek.setRawHeader("Accept", "application/json");
    istek.setRawHeader("Accept-Charset", "UTF-8");
    istek.setRawHeader("Content-Type", "application/json;charset=UTF-8");
    if (!giris)
        istek.setRawHeader("Authorization", "Bearer " + Token.toLatin1());
    // An answer from elsewhere is no answer of the service.
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    // Created at the first request and kept, so later requests use the same session. The
    // certificates are added to the system's defaults only at this moment; a later change to them
    // in FAyarlar has no effect, unlike the time and size limits, which are read for each request.
    if (!FKanal) {
        FKanal = std::make_unique<Tools::THttpSession>();
        FSsl = QSslConfiguration::defaultConfiguration();
        FSsl.setProtocol(QSsl::TlsV1_2OrLater);
        if (!FAyarlar.GuvenilenSertifikalar.isEmpty())
            FSsl.addCaCertificates(FAyarlar.GuvenilenSertifikalar);
    }
    istek.setSslConfiguration(FSsl);

    Tools::THttpOptions o;
    o.TimeoutMs = FAyarlar.ZamanAsimiMs;
    o.MaxBytes = FAyarlar.EnBuyukCevap;
    const Tools::THttpAnswer a = FKanal->Request(istek, aIstek.Yontem, aIstek.Govde, o);
    // The size and time limits are tested before the status, so they give their own message
    // whatever status accompanies them. A write may have been carried out in both cases, hence the
    // note.
    if (a.TooLarge)
        return hata(Tools::TooLargeMessage(kServis, o.MaxBytes), true);
    // qMax keeps the message sensible for limits under a second: 30000 ms is shown as 30, 500 ms
    // as 1 and not 0.
    if (a.TimedOut)
        return hata(QStringLiteral("Cetas servisi %1 saniye içinde cevap vermedi.").arg(qMax(1, o.TimeoutMs / 1000)),
                    true);
    if (a.Status == 0) {
        // With a refused connection or an unknown host the request never left, so a write
        // certainly didn't happen and gets no note. Any other failure without a status, such as a
        // connection lost midway, leaves that open.
        const bool ulasilmadi = a.Error == QNetworkReply::ConnectionRefusedError
                                || a.Error == QNetworkReply::HostNotFoundError;
        return hata(QStringLiteral("Cetas servisine bağlanılamadı: %1").arg(a.ErrorText), !ulasilmadi);
    }
    // The service refused the request for its token, so even a write may be repeated after a
    // login. A 401 to the login itself goes on to the parsing below, where its body can supply the
    // message.
    if (a.Status == 401 && !giris)
        return false;
    if (a.Status >= 300 && a.Status < 400)
        return hata(QStringLiteral("Cetas servisi isteği başka bir adrese yönlendirdi (HTTP %1); yönlendirme "
                                   "izlenmez.")
                        .arg(a.Status),
                    true);

    try {
        QJsonParseError pe{};
        // An empty body becomes a null document here and takes the same path as unreadable text.
        // HTTP errors are parsed too, since a JSON error body tells the user more than the bare
        // code.
        const QJsonDocument d = a.Body.trimmed().isEmpty() ? QJsonDocument()
                                                           : Tools::JsonOku(a.Body, QStringLiteral("Cetas cevabı"), &pe);
        if (d.isNull()) {
            // The login must settle here. If it returned false, Calistir would call Authenticate
            // from within Authenticate, without end. No branch of Gonder returns false for a
            // login.
            if (giris) {
                r.Status = 0;
                r.Aciklama = QStringLiteral("Cetas girişi yapılamadı: servisin cevabı okunamadı.");
                return true;
            }
            // An empty or unreadable answer of a read is the service's sign
            // of an expired login; a write is never sent twice.
            if (aIstek.Tur == TTur::Okuma && a.Status < 300)
                return false;
            if (a.Status >= 400)
                return hata(QStringLiteral("Cetas servisi isteği geri çevirdi (HTTP %1).").arg(a.Status), true);
            return hata(QStringLiteral("Cetas'ın cevabı okunamadı."), true);
        }
        // Kept before the envelope is examined, so the answer can still be looked at when reading
        // it fails.
        FResultAsJson = QString::fromUtf8(d.toJson(QJsonDocument::Indented));
        if (!d.isObject())
            return hata(QStringLiteral("Cetas cevabı okunamadı: beklenen JSON nesnesi gelmedi."), true);
        const QJsonObject zarf = d.object();
        // Set before the reader runs, so that a reader can replace it with a more precise text
        // from data.
        if (zarf.contains(QStringLiteral("aciklama")))
            r.Aciklama = metin(zarf, QStringLiteral("aciklama"));
        const QJsonValue durum = zarf.value(QStringLiteral("status"));
        if (durum.isUndefined() || durum.isNull()) {
            r.Status = CetasDurumOkunamadi;
            if (r.Aciklama.isEmpty())
                r.Aciklama = QStringLiteral("Cetas cevabında durum bilgisi yok.");
            if (yazma)
                r.Aciklama += kYazmaNotu;
            return true;
        }
        // The reader runs only for status 1. For other values a title, when present, wins over
        // aciklama: {"status":400,"title":"X"} gives Status 400 and Aciklama "X". That is a
        // definite answer of the service, so a write gets no note.
        r.Status = tam(durum, QStringLiteral("status"));
        if (r.Status == 1)
            aOku(zarf.value(QStringLiteral("data")), r);
        else if (zarf.contains(QStringLiteral("title")))
            r.Aciklama = metin(zarf, QStringLiteral("title"));
        return true;
    } catch (const std::exception &e) {
        // Also reached when the reader throws after status 1. The failure status then replaces the
        // 1, though fields and list rows read so far stay in the record. For a write the service
        // may well have done the work, so the note is added.
        return hata(QString::fromUtf8(e.what()), true);
    }
}

// Runs a request with at most two sends and one login between them. Failures come back in the
// record, except a missing user name or password and a call from the wrong thread, which throw.
template <class R>
std::unique_ptr<R> TCetasService::Calistir(const TIstek &aIstek, const std::function<void(const QJsonValue &, R &)> &aOku)
{
    Tools::RequireWorkerThread(QStringLiteral("Cetas isteği"));
    if (aIstek.Yenile)
        LoadSessionInfo();
    // Lets the non-template Gonder call a typed reader. The cast holds because the record given to
    // Gonder is the R created in the loop below.
    const TOkuyucu oku = [&aOku](const QJsonValue &aData, TRespBaseDto &aSonuc) { aOku(aData, static_cast<R &>(aSonuc)); };
    bool girildi = false;
    for (;;) {
        // Each attempt starts with a new record, so nothing from a refused attempt is carried into
        // the next.
        auto r = std::make_unique<R>();
        if (Username.isEmpty() || Password.isEmpty())
            throw Exception(QStringLiteral("Kullanıcı Adı, Şifresi boş olamaz!"));
        if (Gonder(aIstek, *r, oku))
            return r;
        // A second refusal right after a successful login ends the loop; without this test a token
        // the service keeps refusing would make it log in for ever.
        if (girildi) {
            r->Status = CetasDurumOkunamadi;
            r->Aciklama = QStringLiteral("Cetas yeni oturumla da isteği kabul etmedi; daha sonra tekrar deneyin.");
            return r;
        }
        const std::unique_ptr<TRespAuthenticateDto> g = Authenticate();
        // The login's own status and text become the answer to the original request, so the caller
        // learns why it failed. FResultAsJson then holds the login's answer, if one could be
        // parsed.
        if (g->Status != 1) {
            r->Status = g->Status;
            r->Aciklama = g->Aciklama;
            return r;
        }
        girildi = true; // the same request once more, with the new token
    }
}

// Logs in and stores the new token. It goes through Calistir like any request, but since Gonder
// never returns false for a login, the call back into Authenticate isn't reached from here.
std::unique_ptr<TRespAuthenticateDto> TCetasService::Authenticate()
{
    TIstek i;
    i.Kaynak = QStringLiteral("token/authenticate");
    i.Tur = TTur::Giris;
    // The body needs the identity number of the parameters as they stand.
    Tools::RequireWorkerThread(QStringLiteral("Cetas isteği"));
    // Must come before the body is built, which contains EczaciTckn. Yenile is then switched off
    // because a second load inside Calistir would bring nothing new.
    LoadSessionInfo();
    i.Yenile = false;
    i.Govde = govde(QJsonObject{{QStringLiteral("Email"), Username},
                                {QStringLiteral("Parola"), Password},
                                {QStringLiteral("EczaciTCKN"), EczaciTckn}});
    return Calistir<TRespAuthenticateDto>(i, [this](const QJsonValue &aData, TRespAuthenticateDto &r) {
        const QJsonObject o = nesne(aData);
        r.EczaciId = tam(o, QStringLiteral("eczaciID"));
        r.EczaciTckn = metin(o, QStringLiteral("eczaciTCKN"));
        r.Ad = metin(o, QStringLiteral("ad"));
        r.Soyad = metin(o, QStringLiteral("soyad"));
        r.Email = metin(o, QStringLiteral("email"));
        r.Parola = metin(o, QStringLiteral("parola"));
        r.Iskonto = sayi(o, QStringLiteral("iskonto"));
        r.CezaEvleri = metin(o, QStringLiteral("cezaevleri"));
        r.Token = metin(o, QStringLiteral("token"));
        // Tested before the token is stored. An unusable one makes the login fail with this
        // message and leaves the stored token as it was.
        if (!basligaUygun(r.Token))
            throw Exception(QStringLiteral("Cetas'ın verdiği oturum anahtarı kullanılamıyor (boş ya da geçersiz "
                                           "karakterli)."));
        // The last member that can fail is read before the token is written, so an unreadable
        // login answer changes neither the store nor Token.
        r.Durum = tam(o, QStringLiteral("durum"));
        // Stored first, then used: if storing throws, the login counts as failed and Token keeps
        // its old value.
        FOturum.TokenYaz(r.Token);
        Token = r.Token;
    });
}

// A refusal of the entitlement is not a failure: Status is 1 and HakEdis false. Callers have to
// test both.
std::unique_ptr<TRespHukumluHakSahipligiDto> TCetasService::HukumluHakSahipligi(const QString &aTckn,
                                                                                const QString &aBarkod)
{
    TIstek i;
    i.Kaynak = QStringLiteral("hukumlu/HukumluHakSahipligi");
    i.Govde = govde(QJsonObject{{QStringLiteral("HukumluTCKN"), aTckn}, {QStringLiteral("Barkod"), aBarkod}});
    return Calistir<TRespHukumluHakSahipligiDto>(i, [](const QJsonValue &aData, TRespHukumluHakSahipligiDto &r) {
        const QJsonObject o = nesne(aData);
        r.TCKimlik = metin(o, QStringLiteral("hukumlu_tckn"));
        r.HukumluAd = metin(o, QStringLiteral("hukumlu_ad"));
        r.HukumluSoyad = metin(o, QStringLiteral("hukumlu_soyad"));
        r.CezaEvi = metin(o, QStringLiteral("cezaevi"));
        r.Il = metin(o, QStringLiteral("il"));
        r.Ilce = metin(o, QStringLiteral("ilce"));
        r.CezaEviId = tam(o, QStringLiteral("cezaevi_id"));
        r.HakEdis = mantik(o, QStringLiteral("hakedis"));
    });
}

std::unique_ptr<TRespHukumluIlacHakedisDto> TCetasService::HukumluIlacHakedis(const QString &aTckn,
                                                                              const QString &aBarkod)
{
    TIstek i;
    i.Kaynak = QStringLiteral("hukumlu/HukumluIlacHakedis");
    i.Govde = govde(QJsonObject{{QStringLiteral("HukumluTCKN"), aTckn}, {QStringLiteral("Barkod"), aBarkod}});
    return Calistir<TRespHukumluIlacHakedisDto>(i, [](const QJsonValue &aData, TRespHukumluIlacHakedisDto &r) {
        const QJsonObject o = nesne(aData);
        r.TCKimlik = metin(o, QStringLiteral("hukumlu_tckn"));
        r.Barkod = metin(o, QStringLiteral("barkod"));
        // The explanation of the entitlement may sit in data; only then does it replace the
        // envelope's text.
        if (o.contains(QStringLiteral("aciklama")))
            r.Aciklama = metin(o, QStringLiteral("aciklama"));
        r.HakedisKod = tam(o, QStringLiteral("hakedis_kod"));
        r.CezaEviId = tam(o, QStringLiteral("cezaevi_id"));
        r.HakEdis = mantik(o, QStringLiteral("hakedis"));
    });
}

// Combines plain members with two that pack several parts into one text separated by '#'. A
// product without a readable price fails as a whole, so a price of 0 can't stand for "unknown".
std::unique_ptr<TRespUrunBilgisiDto> TCetasService::GetUrunBilgisi(const QString &aBarkod)
{
    TIstek i;
    i.Kaynak = QStringLiteral("urun/UrunBilgiGetir");
    i.Govde = govde(QJsonObject{{QStringLiteral("Barkod"), aBarkod}});
    return Calistir<TRespUrunBilgisiDto>(i, [](const QJsonValue &aData, TRespUrunBilgisiDto &r) {
        const QJsonObject o = nesne(aData);
        r.Barkod = metin(o, QStringLiteral("barkod"));
        r.Adi = metin(o, QStringLiteral("adi"));
        r.FiyatDetay = metin(o, QStringLiteral("fiyat_detay"));
        r.EsDegerKodu = metin(o, QStringLiteral("esdeger_kodu"));
        // Takes the part after the first '#': "1#Var" gives "Var". A text without '#' gives an
        // empty string and no error, unlike the price below.
        r.OdenmeDurumu = metin(o, QStringLiteral("odenme_durumu")).section(QLatin1Char('#'), 1, 1);
        // The public price is the second part of "text#price".
        const QStringList fiyat = r.FiyatDetay.split(QLatin1Char('#'));
        bool ok = fiyat.size() >= 2;
        // For "PSF#1,234.50" the second part gives 1234.5. The size is tested first because at(1)
        // on a shorter list is out of range.
        r.Psf = ok ? NoktaliSayi(fiyat.at(1), &ok) : 0;
        if (!ok)
            throw Exception(QStringLiteral("Cetas ürün bilgisinde satış fiyatı okunamadı (fiyat_detay: \"%1\").")
                                .arg(r.FiyatDetay));
        // These amounts use a comma to group thousands, so they go through noktali; sayi would
        // refuse "1,234.50".
        r.KamuOdenen = noktali(o, QStringLiteral("kamu_odenen"));
        r.FiyatFarki = noktali(o, QStringLiteral("fiyat_farki"));
    });
}

// A null data gives an empty list with Status 1, so "none" and "failed" are told apart by Status,
// not by the list's size.
std::unique_ptr<TRespKarekodsuzUrunDto> TCetasService::GetKarekodsuzUrunList()
{
    TIstek i;
    i.Kaynak = QStringLiteral("urun/KarekodsuzUrunListesi");
    i.Yontem = "GET";
    return Calistir<TRespKarekodsuzUrunDto>(i, [](const QJsonValue &aData, TRespKarekodsuzUrunDto &r) {
        for (const QJsonValue &v : dizi(aData))
            r.BarkodList << metin(nesne(v), QStringLiteral("barkod"));
    });
}

namespace {
// Serves both prison lists, whose rows have the same form. An id is required, while a missing name
// only comes out empty.
void cezaevleriOku(const QJsonValue &aData, TRespCezaeviDto &r)
{
    for (const QJsonValue &v : dizi(aData)) {
        const QJsonObject o = nesne(v);
        r.CezaeviList.push_back({tam(o, QStringLiteral("cezaevi_id")), metin(o, QStringLiteral("adi"))});
    }
}
} // namespace

std::unique_ptr<TRespCezaeviDto> TCetasService::GetCalisilanCezaeviList()
{
    TIstek i;
    i.Kaynak = QStringLiteral("eczane/EczaneCalisilanCezaevleriListesi");
    i.Yontem = "GET";
    return Calistir<TRespCezaeviDto>(i, cezaevleriOku);
}

std::unique_ptr<TRespCezaeviDto> TCetasService::GetSozlesmeliCezaeviList()
{
    TIstek i;
    i.Kaynak = QStringLiteral("eczane/EczaneSozlesmeliCezaevleriListesi");
    i.Yontem = "GET";
    return Calistir<TRespCezaeviDto>(i, cezaevleriOku);
}

namespace {

// Compact JSON written straight into the body, byte for byte as
// QJsonDocument::Compact writes the same object (members in the key order a
// QJsonObject keeps, its escapes and number forms) without building the
// document first: a prescription's body has a few hundred members.
class TJsonYazici {
public:
    // Writes into the caller's array through a reference, so the array must outlive the writer.
    // Nothing checks the nesting; each opening call needs its closing one.
    explicit TJsonYazici(QByteArray &aHedef) : b(aHedef) {}

    // aAd is ASCII without characters to escape; the members of one object
    // are given in QJsonObject's order (by UTF-16 code units).
    TJsonYazici &ad(const char *aAd)
    {
        ayir();
        b += '"';
        b += aAd;
        b += "\":";
        // Example: ad("a").tam(1) then ad("b").tam(2) gives "a":1,"b":2. The comma comes from ayir
        // in the second ad, and this flag keeps one from appearing between a name and its value.
        FIlk = true; // the value follows without a comma
        return *this;
    }
    // Converts UTF-16 to UTF-8 and escapes in a single pass. An empty text is written as "", never
    // as null.
    void metin(QStringView s)
    {
        ayir();
        b += '"';
        static constexpr char hex[] = "0123456789abcdef";
        const auto kacis = [this](char16_t u) {
            b += "\\u";
            b += hex[(u >> 12) & 0xf];
            b += hex[(u >> 8) & 0xf];
            b += hex[(u >> 4) & 0xf];
            b += hex[u & 0xf];
        };
        for (qsizetype i = 0; i < s.size(); ++i) {
            const char16_t u = s[i].unicode();
            if (u < 0x80) {
                // Plain ASCII is the common case and is copied directly; only quotes, backslashes
                // and control characters go on to the escapes.
                if (u >= 0x20 && u != u'"' && u != u'\\') {
                    b += char(u);
                    continue;
                }
                b += '\\';
                switch (u) {
                case u'"': b += '"'; break;
                case u'\\': b += '\\'; break;
                case 0x8: b += 'b'; break;
                case 0xc: b += 'f'; break;
                case 0xa: b += 'n'; break;
                case 0xd: b += 'r'; break;
                case 0x9: b += 't'; break;
                default:
                    b += "u00";
                    b += hex[u >> 4];
                    b += hex[u & 0xf];
                }
            } else if (u < 0x800) {
                // Two bytes: U+015F gives 0xc0 | 5 and 0x80 | 0x1f, that is C5 9F.
                b += char(0xc0 | (u >> 6));
                b += char(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && i + 1 < s.size() && QChar::isLowSurrogate(s[i + 1].unicode())) {
                // A pair becomes one code point in four bytes: U+1F600 gives F0 9F 98 80. The ++i
                // steps over the low half, which would otherwise be written again as a lone one.
                // The bound test above keeps s[i + 1] inside the text.
                const char32_t c = QChar::surrogateToUcs4(u, s[++i].unicode());
                b += char(0xf0 | (c >> 18));
                b += char(0x80 | ((c >> 12) & 0x3f));
                b += char(0x80 | ((c >> 6) & 0x3f));
                b += char(0x80 | (c & 0x3f));
            } else if (QChar::isSurrogate(u)) {
                kacis(u); // a lone half of a pair: no UTF-8 for it
            } else {
                // Three bytes for the rest: U+20BA gives E2 82 BA. Surrogates must be handled
                // before this branch, since their three-byte form is not valid UTF-8.
                b += char(0xe0 | (u >> 12));
                b += char(0x80 | ((u >> 6) & 0x3f));
                b += char(0x80 | (u & 0x3f));
            }
        }
        b += '"';
    }
    void tam(qint64 n)
    {
        ayir();
        b += QByteArray::number(n);
    }
    void sayi(double d)
    {
        ayir();
        // The shortest text that reads back as the same double: 0.1 stays 0.1 and 2.0 becomes 2.
        // JSON has no form for infinity or NaN, so they are written as null.
        b += std::isfinite(d) ? QByteArray::number(d, 'g', QLocale::FloatingPointShortest) : QByteArray("null");
    }
    void mantiksal(bool v)
    {
        ayir();
        b += v ? "true" : "false";
    }
    void nesneBasi() { ac('{'); }
    void nesneSonu() { kapa('}'); }
    void diziBasi() { ac('['); }
    void diziSonu() { kapa(']'); }

private:
    // Every value and name passes through here first. It writes the separating comma unless FIlk
    // says that nothing precedes at this level.
    void ayir()
    {
        if (!FIlk)
            b += ',';
        FIlk = false;
    }
    void ac(char c)
    {
        ayir();
        b += c;
        FIlk = true;
    }
    // No comma may follow the last member, so ayir isn't called. Clearing FIlk makes the next
    // sibling start with a comma, also after an empty list. One flag is enough for any depth,
    // because a level that has just had a child closed is never at its first entry.
    void kapa(char c)
    {
        b += c;
        FIlk = false;
    }
    QByteArray &b;
    bool FIlk = true;
};

} // namespace

// Writes the names in sorted order, as TJsonYazici requires. A new member must go to its sorted
// place, not to the end, or the bytes would differ from those QJsonDocument writes.
QByteArray TCetasService::ReceteGovdesi(const TReqReceteDto &aRecete)
{
    QByteArray govde;
    size_t paket = 0;
    for (const TReqReceteIlacDto &l : aRecete.ReceteIlacDtoList)
        paket += l.ReceteKarekodDtoList.size();
    // An estimate that avoids repeated growth: 2 lines with 5 packs reserve 400 + 400 + 1000 =
    // 1800 bytes. A longer body still fits, as the array grows when needed.
    govde.reserve(qsizetype(400 + aRecete.ReceteIlacDtoList.size() * 200 + paket * 200));
    TJsonYazici w(govde);
    w.nesneBasi();
    w.ad("Recete").nesneBasi();
    w.ad("HekimAdSoyad").metin(aRecete.HekimAdSoyad);
    w.ad("Kurum").metin(aRecete.Kurum);
    w.ad("OtomasyonId").tam(aRecete.OtomasyonId);
    w.ad("Rapor").mantiksal(aRecete.Rapor);
    w.ad("ReceteNo").metin(aRecete.ReceteNo);
    // Only the day is sent. An invalid date would be written as an empty text, with no check here.
    w.ad("ReceteTarih").metin(aRecete.ReceteTarih.date().toString(QStringLiteral("yyyy-MM-dd")));
    w.ad("TCKN").metin(aRecete.Tckn);
    w.nesneSonu();
    w.ad("ReceteIlac").diziBasi();
    for (const TReqReceteIlacDto &l : aRecete.ReceteIlacDtoList) {
        w.nesneBasi();
        w.ad("Adet").tam(l.Adet);
        w.ad("Barkod").metin(l.Barkod);
        w.ad("DozAdeti").tam(l.DozAdeti);
        w.ad("DozMiktari").sayi(l.DozMiktari);
        w.ad("Periyot").tam(l.Periyot);
        w.ad("PeriyotTipi").metin(l.PeriyotTipi);
        w.ad("PeriyotTipiId").tam(l.PeriyotTipId);
        w.ad("ReceteBarkod").metin(l.ReceteBarkod);
        w.nesneSonu();
    }
    w.diziSonu();
    // One flat list of every line's packs, line after line.
    w.ad("ReceteKarekod").diziBasi();
    // A second pass over the lines, because the packs form a list beside ReceteIlac and not inside
    // its entries. An entry doesn't name the line it came from.
    for (const TReqReceteIlacDto &l : aRecete.ReceteIlacDtoList)
        for (const TReqReceteKarekodDto &k : l.ReceteKarekodDtoList) {
            w.nesneBasi();
            w.ad("BildirimSekli").metin(k.BildirimSekli);
            w.ad("ITSBildirimID").metin(k.ITSBildirimID);
            w.ad("ITSYanit").metin(k.ITSYanit);
            w.ad("ITSYanitKodu").metin(k.ItsYanitKodu);
            w.ad("Karekod").metin(k.Karekod);
            w.ad("KontrolEdildi").mantiksal(k.KontrolEdildi);
            w.nesneSonu();
        }
    w.diziSonu();
    w.nesneSonu();
    return govde;
}

// Sends only the header and the code; the lines and packs in aRecete are left out.
QByteArray TCetasService::MajistralGovdesi(const TReqReceteDto &aRecete, const QString &aKod)
{
    // The month comes first and the time is included: 5 March 2024, 14:30 gives "03-05-2024
    // 14:30:00". ReceteGovdesi uses another form, so the two can't share one date text.
    const QString t = aRecete.ReceteTarih.toString(QStringLiteral("MM-dd-yyyy HH:mm:ss"));
    return govde(QJsonObject{{QStringLiteral("Recete"), receteBasligi(aRecete, t)},
                             {QStringLiteral("majistral_kod"), aKod}});
}

std::unique_ptr<TRespReceteKaydetDto> TCetasService::ReceteKaydet(const TReqReceteDto &aCetasReceteDto)
{
    TIstek i;
    i.Kaynak = QStringLiteral("recete/ReceteKayit");
    // Marking the request as a write keeps Gonder from answering an empty or unreadable reply with
    // a new login and a second send, which could save the prescription twice.
    i.Tur = TTur::Yazma;
    i.Govde = ReceteGovdesi(aCetasReceteDto);
    return Calistir<TRespReceteKaydetDto>(i, kayitOku);
}

std::unique_ptr<TRespReceteKaydetDto> TCetasService::MajistralReceteKaydet(const TReqReceteDto &aCetasReceteDto,
                                                                           const QString &aKod)
{
    TIstek i;
    i.Kaynak = QStringLiteral("majistral/MajistralReceteKayit");
    i.Tur = TTur::Yazma;
    i.Govde = MajistralGovdesi(aCetasReceteDto, aKod);
    return Calistir<TRespReceteKaydetDto>(i, kayitOku);
}

// An empty list leaves the header at its defaults with Status 1, so a caller can't take Status
// alone as proof that the prescription was found.
std::unique_ptr<TRespReceteDto> TCetasService::ReceteSorgu(int aReceteId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("recete/ReceteSorgu");
    i.Govde = govde(QJsonObject{{QStringLiteral("ReceteId"), aReceteId}});
    return Calistir<TRespReceteDto>(i, [](const QJsonValue &aData, TRespReceteDto &r) {
        // Every prescription's lines; the last one's header.
        for (const QJsonValue &v : dizi(aData))
            receteOku(nesne(v), r);
    });
}

std::unique_ptr<TRespReceteListesiDto> TCetasService::ReceteListesi(const QDate &aStartDate, const QDate &aEndDate)
{
    TIstek i;
    i.Kaynak = QStringLiteral("recete/ReceteListesi");
    i.Govde = tarihliGovde(aStartDate, aEndDate);
    return Calistir<TRespReceteListesiDto>(i, [](const QJsonValue &aData, TRespReceteListesiDto &r) {
        for (const QJsonValue &v : dizi(aData)) {
            const QJsonObject o = nesne(v);
            TRespReceteDto d;
            receteOku(o, d);
            // Read here and not in receteOku because the flag is required: moved there, it would
            // make ReceteSorgu fail on an answer without it. In that call ReceteRapor keeps its
            // default.
            d.ReceteRapor = mantik(o, QStringLiteral("recete_rapor"));
            r.ReceteList.push_back(std::move(d));
        }
    });
}

std::unique_ptr<TRespReceteFaturaListesiDto> TCetasService::ReceteFaturaListesi(const QDate &aStartDate,
                                                                                const QDate &aEndDate, int aCezaeviId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("recete/ReceteFaturaListesi");
    i.Govde = tarihliGovde(aStartDate, aEndDate, aCezaeviId);
    return Calistir<TRespReceteFaturaListesiDto>(i, [](const QJsonValue &aData, TRespReceteFaturaListesiDto &r) {
        const QJsonArray a = dizi(aData);
        r.ReceteList.reserve(size_t(a.size()));
        for (const QJsonValue &v : a) {
            const QJsonObject o = nesne(v);
            TRespReceteFaturaListesiItemDto d;
            d.HukumluAdSoyad = metin(o, QStringLiteral("hukumlu_ad_soyad"));
            d.HukumluTc = metin(o, QStringLiteral("hukumlu_tckn"));
            // CetasReceteKarsilastirma::Karsilastir compares this id with the pharmacy's own. A
            // missing one fails the whole list, while an id of 0 is accepted here and later
            // matches nothing.
            d.ReceteId = tam(o, QStringLiteral("recete_id"));
            d.ReceteNo = metin(o, QStringLiteral("recete_no"));
            d.ReceteTarih = tarih(o, QStringLiteral("recete_tarih"));
            d.ToplamFiyatFarki = sayi(o, QStringLiteral("toplam_fiyat_farki"));
            d.ToplamIskonto = sayi(o, QStringLiteral("toplam_iskonto"));
            d.ToplamIskontoDusmus = sayi(o, QStringLiteral("toplam_iskonto_dusmus"));
            d.ToplamIskontoKdvDusmus = sayi(o, QStringLiteral("toplam_iskonto_kdv_dusmus"));
            d.ToplamKamuOdenen = sayi(o, QStringLiteral("toplam_kamu_odenen"));
            d.ToplamKdv = sayi(o, QStringLiteral("toplam_kdv"));
            r.ReceteList.push_back(std::move(d));
        }
    });
}

std::unique_ptr<TRespReceteToplamBilgisiDto> TCetasService::ReceteToplamBilgisi(int aReceteId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("recete/ReceteToplamBilgisi");
    // Uses the token at hand without reading the database, which spares a load when many
    // prescriptions are asked for in turn. If there is no usable token yet, Gonder returns false
    // and Calistir logs in first.
    i.Yenile = false;
    i.Govde = govde(QJsonObject{{QStringLiteral("ReceteID"), aReceteId}});
    return Calistir<TRespReceteToplamBilgisiDto>(i, [](const QJsonValue &aData, TRespReceteToplamBilgisiDto &r) {
        const QJsonObject o = nesne(aData);
        r.Iskonto = sayi(o, QStringLiteral("iskonto"));
        r.FiyatFarki = sayi(o, QStringLiteral("fiyat_farki"));
        r.EczaciIskonto = sayi(o, QStringLiteral("eczaci_iskonto"));
        r.Kdv = sayi(o, QStringLiteral("kdv"));
        r.KdvHaricToplamTutar = sayi(o, QStringLiteral("kdv_haric_toplam_tutar"));
        r.Toplam = sayi(o, QStringLiteral("toplam"));
    });
}

// The body's member is "recete_id" here, "ReceteId" in ReceteSorgu and "ReceteID" in
// ReceteToplamBilgisi; the spelling belongs to the single request and can't be unified by a shared
// helper.
std::unique_ptr<TRespBaseDto> TCetasService::ReceteSil(int aReceteId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("recete/ReceteKayitSil");
    i.Tur = TTur::Yazma;
    i.Govde = govde(QJsonObject{{QStringLiteral("recete_id"), aReceteId}});
    return Calistir<TRespBaseDto>(i, silmeOku);
}

// The flags for the invoice, its prescriptions and its amounts are passed on separately and not
// combined, so Status 1 says that the answer was read, not that each flag is true.
std::unique_ptr<TRespFaturaKayitDto> TCetasService::FaturaKayit(const QList<int> &aReceteIdList, int aCezaeviId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("fatura/FaturaKayit");
    i.Tur = TTur::Yazma;
    i.Govde = faturaGovdesi(aReceteIdList, aCezaeviId);
    return Calistir<TRespFaturaKayitDto>(i, [](const QJsonValue &aData, TRespFaturaKayitDto &r) {
        const QJsonObject o = nesne(aData);
        r.FaturaId = tam(o, QStringLiteral("fatura_id"));
        r.FaturaKayit = mantik(o, QStringLiteral("fatura_kayit"));
        r.FaturaReceteKayit = mantik(o, QStringLiteral("fatura_recete_kayit"));
        r.FaturaTutarKayit = mantik(o, QStringLiteral("fatura_tutar_kayit"));
        r.FaturaSilme = mantik(o, QStringLiteral("fatura_silme"));
        if (o.contains(QStringLiteral("aciklama")))
            r.Aciklama = metin(o, QStringLiteral("aciklama"));
        r.FaturaSilmeAciklama = metin(o, QStringLiteral("fatura_silme_aciklama"));
    });
}

// Takes the same body as FaturaKayit but isn't marked as a write, so its failure texts carry no
// note about checking the outcome.
std::unique_ptr<TRespFaturaToplamOnizlemeDto> TCetasService::FaturaToplamOnizleme(const QList<int> &aReceteIdList,
                                                                                  int aCezaeviId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("fatura/FaturaToplamOnizleme");
    // Works with the token in memory, as in ReceteToplamBilgisi.
    i.Yenile = false;
    i.Govde = faturaGovdesi(aReceteIdList, aCezaeviId);
    return Calistir<TRespFaturaToplamOnizlemeDto>(i, [](const QJsonValue &aData, TRespFaturaToplamOnizlemeDto &r) {
        for (const QJsonValue &v : dizi(aData)) {
            const QJsonObject o = nesne(v);
            TRespFaturaToplamOnizlemeItemDto d;
            d.ReceteId = tam(o, QStringLiteral("receteID"));
            d.ToplamKamuOdenen = sayi(o, QStringLiteral("toplam_kamu_odenen"));
            d.ToplamIskontoDusmus = sayi(o, QStringLiteral("toplam_iskonto_dusmus"));
            d.ToplamIskontoKdvDusmus = sayi(o, QStringLiteral("toplam_iskonto_kdv_dusmus"));
            d.ToplamIskonto = sayi(o, QStringLiteral("toplam_iskonto"));
            d.ToplamKdv = sayi(o, QStringLiteral("toplam_kdv"));
            d.ToplamFiyatFarki = sayi(o, QStringLiteral("toplam_fiyat_farki"));
            d.ToplamTutar = sayi(o, QStringLiteral("toplam_tutar"));
            r.ReceteList.push_back(d);
        }
    });
}

std::unique_ptr<TRespFaturaToplamListesiDto> TCetasService::FaturaListesi(const QDate &aStartDate,
                                                                          const QDate &aEndDate, int aCezaeviId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("fatura/FaturaToplamListesi");
    i.Govde = tarihliGovde(aStartDate, aEndDate, aCezaeviId);
    return Calistir<TRespFaturaToplamListesiDto>(i, [](const QJsonValue &aData, TRespFaturaToplamListesiDto &r) {
        for (const QJsonValue &v : dizi(aData)) {
            const QJsonObject o = nesne(v);
            TRespFaturaItemDto d;
            d.FaturaId = tam(o, QStringLiteral("fatura_id"));
            d.FaturaTarih = tarih(o, QStringLiteral("fatura_tarih"));
            // This text belongs to the single invoice; the record's own Aciklama stays the
            // envelope's.
            d.Aciklama = metin(o, QStringLiteral("aciklama"));
            d.CezaeviAdi = metin(o, QStringLiteral("cezaevi_adi"));
            d.Onay = mantik(o, QStringLiteral("onay"));
            d.OnayDurum = tam(o, QStringLiteral("onay_durum"));
            d.ReceteSayisi = tam(o, QStringLiteral("recete_sayisi"));
            d.ToplamFiyatFarki = sayi(o, QStringLiteral("toplam_fiyat_farki"));
            d.ToplamIskonto = sayi(o, QStringLiteral("toplam_iskonto"));
            d.ToplamIskontoKdvDusmus = sayi(o, QStringLiteral("toplam_iskonto_kdv_dusmus"));
            d.ToplamKdv = sayi(o, QStringLiteral("toplam_kdv"));
            d.ToplamFaturaTutar = sayi(o, QStringLiteral("toplam_fatura_tutar"));
            d.ToplamHizmet = sayi(o, QStringLiteral("toplam_hizmet"));
            d.ToplamHizmetKdv = sayi(o, QStringLiteral("toplam_hizmet_kdv"));
            d.Kdv10 = sayi(o, QStringLiteral("kdv10"));
            d.Kdv20 = sayi(o, QStringLiteral("kdv20"));
            r.FaturaList.push_back(std::move(d));
        }
    });
}

std::unique_ptr<TRespBaseDto> TCetasService::FaturaSil(int aFaturaId)
{
    TIstek i;
    i.Kaynak = QStringLiteral("fatura/FaturaSil");
    i.Tur = TTur::Yazma;
    i.Govde = govde(QJsonObject{{QStringLiteral("fatura_id"), aFaturaId}});
    return Calistir<TRespBaseDto>(i, silmeOku);
}

// Finds an invoice by fetching the whole list for the dates and prison and searching it. An
// invoice outside that range is therefore "not found" even if it exists. The fetch may log in, and
// it must run on a worker thread like any request.
std::unique_ptr<TRespGetFaturaDto> TCetasService::GetFaturaById(int aFaturaId, const QDate &aStartDate,
                                                                const QDate &aEndDate, int aCezaeviId)
{
    auto r = std::make_unique<TRespGetFaturaDto>();
    const std::unique_ptr<TRespFaturaToplamListesiDto> liste = FaturaListesi(aStartDate, aEndDate, aCezaeviId);
    if (liste->Status != 1) {
        // The list's own failure is the answer, not "not found".
        r->Status = liste->Status;
        r->Aciklama = liste->Aciklama;
        return r;
    }
    for (const TRespFaturaItemDto &f : liste->FaturaList)
        if (f.FaturaId == aFaturaId) {
            r->Status = 1;
            // Copied out, because the list is freed when the method returns.
            r->Fatura = f;
            return r;
        }
    // Status isn't set here and keeps the record's default; the text alone explains the result.
    r->Aciklama = QStringLiteral("Fatura bulunamadı");
    return r;
}
