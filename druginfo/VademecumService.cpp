/*
 * Speaks the service's HTTP protocol: it prepares requests, sends them, checks the JSON envelope
 * and turns the data into plain structs. A request goes from Hazirla through Gonder to a reader
 * function, either on the calling worker thread with Calistir or in a background job with
 * AsyncCalistir. Most blocking calls load the account from the pharmacy parameters, check the
 * credentials, send, and on an expired token log in once and repeat. The client's user name
 * decides which of three accounts is meant, and with it which stored token is read and written.
 * The installation's settings are cached here as well, keyed by the state of their file.
 */
#include "druginfo/VademecumService.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/Interaction.h"
#include "common/JsonTools.h"
#include "common/ToolsSettings.h"
#include "data/EczaneParametreleri.h"
#include "data/ParametreService.h"
#include "db/connection/MachineProtection.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimeZone>
#include <QUrl>

#include <openssl/evp.h>

#include <cmath>
#include <sys/stat.h>

namespace {

const QString Servis = QStringLiteral("Vademecum");

// ---- reading the answers ---------------------------------------------

// A JSON value as the text the service means: numbers as their decimal
// text, null as "null", a missing member as an empty text.
QString Metin(const QJsonValue &aDeger)
{
    switch (aDeger.type()) {
    case QJsonValue::String:
        return aDeger.toString();
    case QJsonValue::Double: {
        const double d = aDeger.toDouble();
        // Whole numbers below 9.0e15 fit a double exactly and are printed as plain digits, so a
        // 13-digit barcode sent as a number does not turn into exponent form. Other values get 17
        // significant digits, enough to recover the same double: 0.1 becomes
        // "0.10000000000000001".
        if (std::floor(d) == d && std::fabs(d) < 9.0e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool:
        return aDeger.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(aDeger.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(aDeger.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Undefined:
        break;
    }
    return {};
}

// An absent member gives an empty text and a null one gives "null", which is why callers with
// optional members test for both.
QString M(const QJsonObject &aNesne, const QString &aUye)
{
    return Metin(aNesne.value(aUye));
}

// Being noreturn, it lets the readers below use a value straight after their check. The exception
// ends up as a refused page, an ErrorDto or a message, depending on who catches it.
[[noreturn]] void Bozuk(const QString &aNe)
{
    throw Exception(QStringLiteral("Vademecum cevabı okunamadı: %1.").arg(aNe));
}

// Strict on purpose of the callers' data: "", "null", "3.5" and "12a" raise instead of reading as
// 0. The message quotes at most 40 characters of the text.
int Tamsayi(const QString &aMetin, const QString &aUye)
{
    bool ok = false;
    const int n = aMetin.trimmed().toInt(&ok);
    if (!ok)
        Bozuk(QStringLiteral("\"%1\" bir sayı değil (%2)").arg(aUye, aMetin.left(40)));
    return n;
}

// Goes through the text form, so both 15 and "15" are accepted as a number.
int Tamsayi(const QJsonObject &aNesne, const QString &aUye)
{
    return Tamsayi(M(aNesne, aUye), aUye);
}

// A decimal number written with a point or a comma, whatever the
// workstation's number format; null or empty reads as 0.
double Ondalik(const QString &aMetin, const QString &aUye)
{
    const QString t = aMetin.trimmed();
    if (t.isEmpty() || t == QLatin1String("null"))
        return 0;
    bool ok = false;
    QString n = t;
    // A comma counts as the decimal sign only when there is no point: "12,5" reads as 12.5, while
    // "1.234,5" keeps its comma, fails to convert and raises.
    if (n.contains(QLatin1Char(',')) && !n.contains(QLatin1Char('.')))
        n.replace(QLatin1Char(','), QLatin1Char('.'));
    const double d = n.toDouble(&ok); // QString::toDouble is locale-free
    if (!ok || !std::isfinite(d))
        Bozuk(QStringLiteral("\"%1\" bir sayı değil (%2)").arg(aUye, t.left(40)));
    return d;
}

// For members that must be there: an absent, null or differently typed one raises. Optional parts
// are read with value().toObject() instead, which gives an empty object.
QJsonObject JSO(const QJsonObject &aNesne, const QString &aUye)
{
    const QJsonValue v = aNesne.value(aUye);
    if (!v.isObject())
        Bozuk(QStringLiteral("\"%1\" nesnesi yok").arg(aUye));
    return v.toObject();
}

// An empty list passes; only an absent member or one that is not a list raises.
QJsonArray JSA(const QJsonObject &aNesne, const QString &aUye)
{
    const QJsonValue v = aNesne.value(aUye);
    if (!v.isArray())
        Bozuk(QStringLiteral("\"%1\" listesi yok").arg(aUye));
    return v.toArray();
}

QJsonObject Eleman(const QJsonValue &aDeger)
{
    if (!aDeger.isObject())
        Bozuk(QStringLiteral("listenin bir elemanı nesne değil"));
    return aDeger.toObject();
}

// Only a JSON true counts. A missing member, null or the text "true" reads as a failure.
bool Basarili(const QJsonObject &aCevap)
{
    return aCevap.value(QStringLiteral("success")).toBool(false);
}

// Does not raise: without an "error" object the four fields are empty. The code is read as text,
// so 9001 and "9001" compare alike in isTokenExpired.
TErrorJsonDto HataOku(const QJsonObject &aCevap)
{
    const QJsonObject e = aCevap.value(QStringLiteral("error")).toObject();
    TErrorJsonDto h;
    h.Name = M(e, QStringLiteral("name"));
    h.Messages = M(e, QStringLiteral("message"));
    h.Code = M(e, QStringLiteral("code"));
    h.Status = M(e, QStringLiteral("status"));
    return h;
}

// Wraps a local failure in the form of a service error. Code and Status stay empty, so it cannot
// be taken for an expired token and starts no renewal.
TErrorJsonDto AktarimHatasi(const QString &aMetin)
{
    TErrorJsonDto h;
    h.Name = QStringLiteral("Bağlantı");
    h.Messages = aMetin;
    return h;
}

// "id", "name", "barcode" of a product object.
TStokJsonDto Urun(const QJsonObject &aUrun)
{
    TStokJsonDto s;
    // The id is required and raises when it is not a number; name and barcode may be missing and
    // are then empty.
    s.Id = Tamsayi(aUrun, QStringLiteral("id"));
    s.Urunadi = M(aUrun, QStringLiteral("name"));
    s.Barkod = M(aUrun, QStringLiteral("barcode"));
    return s;
}

QStringList GecerliBarkodlar(const QJsonValue &aDeger)
{
    QStringList l;
    // A value that is not a list gives no barcodes. The check accepts surrounding blanks, hence
    // the trim when the text is stored.
    for (const QJsonValue &b : aDeger.toArray())
        if (const QString t = Metin(b); TVademecumService::CheckBarkodIsValid(t))
            l << t.trimmed();
    return l;
}

TRenkJsonDto Renk(const QJsonObject &aRenk)
{
    TRenkJsonDto r;
    r.Id = Tamsayi(aRenk, QStringLiteral("id"));
    r.Adi = M(aRenk, QStringLiteral("name"));
    r.RenkCode = M(aRenk, QStringLiteral("htmlCode"));
    const QString p = M(aRenk, QStringLiteral("priority"));
    // The priority is optional: absent or null reads as 0, but a present text that is not a number
    // raises.
    r.Oncelik = p.isEmpty() || p == QLatin1String("null") ? 0 : Tamsayi(p, QStringLiteral("priority"));
    return r;
}

TIcdKodJsonDto Icd(const QJsonObject &aIcd)
{
    TIcdKodJsonDto i;
    i.Id = Tamsayi(aIcd, QStringLiteral("id"));
    // The codes are kept with a point: "J45-0" becomes "J45.0".
    i.Adi = M(aIcd, QStringLiteral("name")).replace(QLatin1Char('-'), QLatin1Char('.'));
    i.Aciklama = M(aIcd, QStringLiteral("description"));
    const QString b = M(aIcd, QStringLiteral("branchOf"));
    // Without a parent code the value is -1, which keeps it apart from a parent whose id is 0.
    i.BrancOf = b == QLatin1String("null") || b.isEmpty() ? -1 : Tamsayi(b, QStringLiteral("branchOf"));
    return i;
}

// Unix seconds as the wall clock of UTC, without a shift to the local zone.
QDateTime UnixZamani(const QString &aMetin, const QString &aUye)
{
    bool ok = false;
    const qint64 s = aMetin.trimmed().toLongLong(&ok);
    if (!ok)
        Bozuk(QStringLiteral("\"%1\" bir zaman değil (%2)").arg(aUye, aMetin.left(40)));
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(s, QTimeZone::utc());
    // Rebuilds the value from date and time alone: 86400 gives 2 January 1970, 00:00, on a
    // workstation in any zone. GuncellemeTarihi makes the opposite step.
    return QDateTime(utc.date(), utc.time());
}

QDate GunOku(const QString &aMetin)
{
    const QStringList p = aMetin.trimmed().split(QLatin1Char('-'));
    if (p.size() == 3) {
        bool a = false, b = false, c = false;
        // Only the first two characters of the last part are read, so "2024-03-15T00:00" gives 15
        // March 2024. The flags are tested after the date is built because toInt gives 0 for a bad
        // part.
        const QDate d(p[0].toInt(&a), p[1].toInt(&b), p[2].left(2).toInt(&c));
        if (a && b && c && d.isValid())
            return d;
    }
    Bozuk(QStringLiteral("\"effectiveDate\" bir tarih değil (%1)").arg(aMetin.left(40)));
}

QString ParametreAdi(TParameterType aTip)
{
    switch (aTip) {
    case TParameterType::ptIds:
        return QStringLiteral("ids");
    case TParameterType::ptNames:
        return QStringLiteral("names");
    case TParameterType::ptBarcodes:
        break;
    }
    // Reached for ptBarcodes, and also for a value outside the enumeration.
    return QStringLiteral("barcodes");
}

void GuncellemeTarihi(TVademecumService::TIstek &aIstek, const QDateTime &aTarih)
{
    // An invalid date, or one up to 30 December 1899, means "no date": the parameter is left out
    // and the list is not limited by its update time.
    if (!aTarih.isValid() || aTarih <= QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        return;
    // Treats the wall clock as UTC, as UnixZamani does when reading, so a time taken from the
    // service goes back as the same number of seconds.
    const qint64 s = QDateTime(aTarih.date(), aTarih.time(), QTimeZone::utc()).toSecsSinceEpoch();
    aIstek.Sorgu.append({QStringLiteral("updated-at"), QString::number(s)});
}

// Serves both the query and the form body. Names and values are percent-encoded, so an "&" or "="
// inside a JSON value becomes %26 or %3D and cannot split the pair.
QByteArray Kodla(const QList<QPair<QString, QString>> &aAlanlar)
{
    QByteArray b;
    for (const auto &[ad, deger] : aAlanlar) {
        if (!b.isEmpty())
            b += '&';
        b += QUrl::toPercentEncoding(ad) + '=' + QUrl::toPercentEncoding(deger);
    }
    return b;
}

// Ids 4 and 9 give [{"id":4},{"id":9}]; an empty list gives "[]".
QString IdDizisi(const QList<int> &aIdler)
{
    QString s = QStringLiteral("[");
    for (qsizetype i = 0; i < aIdler.size(); ++i)
        s += (i ? QStringLiteral(",") : QString()) + QStringLiteral("{\"id\":%1}").arg(aIdler[i]);
    return s + QLatin1Char(']');
}

QString JsonMetni(const QString &aMetin)
{
    // A one-element array written compactly gives the string's JSON form.
    const QByteArray a = QJsonDocument(QJsonArray{aMetin}).toJson(QJsonDocument::Compact);
    // Cuts off the two brackets: a"b is written as ["a\"b"] and comes back as "a\"b", with its
    // quotes and the escape.
    return QString::fromUtf8(a.mid(1, a.size() - 2));
}

// Only the product is required. Weight and colours stay texts as the service sent them, and are
// empty when absent.
TOtcOneriDto OtcOneri(const QJsonObject &aO)
{
    TOtcOneriDto o;
    o.Stok = Urun(JSO(aO, QStringLiteral("product")));
    o.Info = M(aO, QStringLiteral("info"));
    o.Weight = M(aO, QStringLiteral("weight"));
    o.TextColor = M(aO, QStringLiteral("textColor"));
    o.BackGroundColor = M(aO, QStringLiteral("backgroundColor"));
    return o;
}

// A refusal comes back in ErrorDto, whereas a successful answer with a damaged body raises. The
// callers that promise an ErrorDto for both catch the exception and convert it.
TStokOtcOneriDto TekOneri(const QJsonObject &aCevap)
{
    TStokOtcOneriDto r;
    if (!Basarili(aCevap)) {
        r.ErrorDto = HataOku(aCevap);
        return r;
    }
    const QJsonObject data = JSO(aCevap, QStringLiteral("data"));
    r.Stok = Urun(JSO(data, QStringLiteral("product")));
    for (const QJsonValue &v : JSA(data, QStringLiteral("otcRecommendation")))
        r.OtcOneriList.push_back(OtcOneri(Eleman(v)));
    return r;
}

TRecommendationDto CokluOneri(const QJsonObject &aCevap)
{
    TRecommendationDto r;
    if (!Basarili(aCevap)) {
        r.ErrorDto = HataOku(aCevap);
        return r;
    }
    const QJsonObject data = JSO(aCevap, QStringLiteral("data"));
    const QJsonValue oneriler = data.value(QStringLiteral("recommendation"));
    // The two halves of the answer, suggestions and notes, are each optional; one that is absent
    // or null leaves its list empty without an error.
    if (oneriler.isArray())
        for (const QJsonValue &v : oneriler.toArray()) {
            const QJsonObject e = Eleman(v);
            const QJsonObject tip = e.value(QStringLiteral("campaign")).toObject().value(QStringLiteral("type")).toObject();
            // Only campaigns whose type id is 1 are read. The comparison is made on text, so it
            // holds for a number as well as for a string, and an entry without a type is passed
            // over.
            if (M(tip, QStringLiteral("id")) != QLatin1String("1"))
                continue;
            for (const QJsonValue &p : e.value(QStringLiteral("productOtcRecommendation")).toArray()) {
                const QJsonObject po = Eleman(p);
                // Each suggestion gets an entry of its own, so a product with two suggestions
                // appears twice in OtcOneriDtoList, with one suggestion each.
                TStokOtcOneriDto s;
                s.Stok = Urun(JSO(po, QStringLiteral("product")));
                s.OtcOneriList.push_back(OtcOneri(JSO(po, QStringLiteral("productRecommendation"))));
                r.OtcOneriDtoList.push_back(std::move(s));
            }
        }
    if (data.value(QStringLiteral("sut")).isObject())
        for (const QJsonValue &g : data.value(QStringLiteral("sut")).toObject().value(QStringLiteral("labasaba")).toArray()) {
            const QJsonObject go = Eleman(g);
            TLabaSabaDto grup;
            grup.Info = M(go, QStringLiteral("info"));
            for (const QJsonValue &p : go.value(QStringLiteral("products")).toArray()) {
                const QJsonObject po = Eleman(p);
                TStokJsonDto s = Urun(JSO(po, QStringLiteral("product")));
                s.Description = M(po, QStringLiteral("description"));
                // The group's text is repeated on each of its products, so a product can be shown
                // apart from its group.
                s.Info = grup.Info;
                grup.StokList.push_back(std::move(s));
            }
            // A note without products is dropped, as there is nothing to show it for.
            if (!grup.StokList.empty())
                r.LabaSabaDtoList.push_back(std::move(grup));
        }
    return r;
}

// Keeps the service's order, which matters: the barcode lookups take the last element as the
// product.
std::vector<TStokJsonDto> AramaSonucu(const QJsonObject &aCevap)
{
    std::vector<TStokJsonDto> l;
    for (const QJsonValue &v : JSA(aCevap, QStringLiteral("data"))) {
        const QJsonObject o = Eleman(v);
        TStokJsonDto s = Urun(o);
        s.TitckName = M(o, QStringLiteral("titckName"));
        if (o.value(QStringLiteral("barcodes")).isArray())
            s.AlternativeBarkodlar = GecerliBarkodlar(o.value(QStringLiteral("barcodes")));
        l.push_back(std::move(s));
    }
    return l;
}

TUrunEtiketBilgisiJsonDto Etiket(const QJsonObject &aO)
{
    TUrunEtiketBilgisiJsonDto e;
    e.Urun = Urun(JSO(aO, QStringLiteral("product")));
    const QJsonObject s = JSO(aO, QStringLiteral("sticker"));
    e.Etiket.Aciklama = M(s, QStringLiteral("description"));
    e.Etiket.Uyari = M(s, QStringLiteral("caution"));
    e.Etiket.RiskUyari = M(s, QStringLiteral("riskCaution"));
    e.Etiket.UygulamaYontemi = M(s, QStringLiteral("applicationMethod"));
    e.Etiket.SaklamaKosulu = M(s, QStringLiteral("storageCondition"));
    e.Etiket.IlacZamani = M(s, QStringLiteral("medicationTime"));
    e.Etiket.SurucuEtkisi = M(s, QStringLiteral("effectOnDriver"));
    return e;
}

TEczEkleJsonDto EczaneCevabi(const QJsonObject &aCevap)
{
    TEczEkleJsonDto r;
    if (!Basarili(aCevap)) {
        r.Error = HataOku(aCevap);
        return r;
    }
    const QJsonObject d = JSO(aCevap, QStringLiteral("data"));
    r.Id = Tamsayi(d, QStringLiteral("id"));
    r.GLN = M(d, QStringLiteral("GLN"));
    r.UserName = M(d, QStringLiteral("username"));
    r.Password = M(d, QStringLiteral("password"));
    r.SubscriptionEndDate = UnixZamani(M(d, QStringLiteral("subscriptionEndDate")), QStringLiteral("subscriptionEndDate"));
    // Callers decide by whether Error holds a value, so after a success it must be empty.
    r.Error.reset();
    return r;
}

QString SayfaHatasi(int aSayfa, int aSayfaSayisi, const QString &aNeden)
{
    return QStringLiteral("Vademecum listesi eksik kaldı: %1/%2. sayfa alınamadı (%3).").arg(aSayfa).arg(aSayfaSayisi).arg(aNeden);
}

} // namespace

// ---- settings -----------------------------------------------------------

namespace {

QString SifreOku(const QString &aAnahtar)
{
    const QString kayitli = Tools::ReadProgramAyarIni(aAnahtar);
    if (kayitli.isEmpty())
        return {};
    const MachineProtection koruma;
    // A stored text that Unprotect gives nothing for is taken as a plain password: it is written
    // back protected and returned as it was read. That write changes the settings file, which
    // ProgramAyarlarindan has to allow for.
    if (const std::optional<QString> acik = koruma.Unprotect(kayitli))
        return *acik;
    Tools::WriteProgramAyarIni(aAnahtar, koruma.Protect(kayitli));
    return kayitli;
}

} // namespace

namespace {

// The settings are read for every posted line and every button state: the
// file and the two decryptions once, again only when the file has changed
// (another size, time or file: the settings file is replaced on a write).
struct TAyarDosyasi {
    // The four values identify one state of the file. They stay at -1 when the file cannot be
    // examined, and a size of -1 is how the cache recognises that case.
    qint64 Boyut = -1, Inode = -1, Saniye = -1, Nano = -1;
    bool operator==(const TAyarDosyasi &) const = default;
    static TAyarDosyasi Su()
    {
        struct stat st {};
        TAyarDosyasi d;
        if (::stat(QFile::encodeName(Tools::GetProgramConfigPath() + QStringLiteral("ProgramAyar.ini")).constData(), &st) == 0)
            d = {qint64(st.st_size), qint64(st.st_ino), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
        return d;
    }
};

struct TAyarOnbellegi {
    // Guards the three members below. Readers get a copy of Ayarlar made under the lock, not a
    // reference into the cache.
    QMutex Kilit;
    bool Dolu = false;
    TAyarDosyasi Dosya;
    TVademecumAyarlari Ayarlar;
};

TAyarOnbellegi &AyarOnbellegi()
{
    // Built on first use and only once, even when several threads arrive together.
    static TAyarOnbellegi o;
    return o;
}

} // namespace

TVademecumAyarlari TVademecumAyarlari::ProgramAyarlarindan()
{
    TAyarOnbellegi &o = AyarOnbellegi();
    // Held for the whole reading, so that two threads do not read the file and rewrite its
    // passwords at the same time. The mutex is not recursive: nothing called from here may ask for
    // the cached settings again.
    QMutexLocker kilit(&o.Kilit);
    // Taken before the reading. If it were taken afterwards, a change made during the reading
    // would be recorded as already known and the old values would stay in use.
    const TAyarDosyasi once = TAyarDosyasi::Su();
    if (o.Dolu && o.Dosya == once)
        return o.Ayarlar;
    TVademecumAyarlari a = DosyadanOku();
    // A password protected in place changed the file: read again next time.
    const TAyarDosyasi sonra = TAyarDosyasi::Su();
    // Kept only when the file stayed the same from before to after the reading. The size test is
    // needed because two failed examinations compare equal, and a missing file must not count as a
    // filled cache.
    o.Dolu = sonra == once && once.Boyut >= 0;
    o.Dosya = once;
    o.Ayarlar = a;
    return a;
}

TVademecumAyarlari TVademecumAyarlari::DosyadanOku()
{
    // Addresses and application id are trimmed, while user names and passwords are kept to the
    // character. Despite its role as a reader it can write, since SifreOku may replace a plain
    // password in the file.
    TVademecumAyarlari a;
    a.ApiAdresi = Tools::ReadProgramAyarIni(QStringLiteral("VademecumApiAdresi")).trimmed();
    a.UrunSayfasiAdresi = Tools::ReadProgramAyarIni(QStringLiteral("VademecumUrunSayfasiAdresi")).trimmed();
    a.ApplicationId = Tools::ReadProgramAyarIni(QStringLiteral("VademecumApplicationId")).trimmed();
    a.VeriKullaniciAdi = Tools::ReadProgramAyarIni(QStringLiteral("VademecumVeriKullaniciAdi"));
    a.VeriSifresi = SifreOku(QStringLiteral("VademecumVeriSifresi"));
    a.KayitKullaniciAdi = Tools::ReadProgramAyarIni(QStringLiteral("VademecumKayitKullaniciAdi"));
    a.KayitSifresi = SifreOku(QStringLiteral("VademecumKayitSifresi"));
    return a;
}

void TVademecumAyarlari::ProgramAyarlarinaYaz() const
{
    {
        // The cache is emptied before the first write, and the lock ends with this block. A reader
        // that comes between two writes may fill it again, but the next write changes the file and
        // with it the comparison.
        TAyarOnbellegi &o = AyarOnbellegi();
        QMutexLocker kilit(&o.Kilit);
        o.Dolu = false;
    }
    const MachineProtection koruma;
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumApiAdresi"), ApiAdresi);
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumUrunSayfasiAdresi"), UrunSayfasiAdresi);
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumApplicationId"), ApplicationId);
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumVeriKullaniciAdi"), VeriKullaniciAdi);
    // An empty password is written as an empty text and not protected, because SifreOku takes an
    // empty entry as "no password".
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumVeriSifresi"), VeriSifresi.isEmpty() ? QString() : koruma.Protect(VeriSifresi));
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumKayitKullaniciAdi"), KayitKullaniciAdi);
    Tools::WriteProgramAyarIni(QStringLiteral("VademecumKayitSifresi"), KayitSifresi.isEmpty() ? QString() : koruma.Protect(KayitSifresi));
}

// Returns the first problem as a message for the user, or an empty text. The checks run from the
// address to the optional product page, so one problem is reported at a time.
QString TVademecumAyarlari::Hata() const
{
    if (!Var())
        return QStringLiteral("Vademecum servisinin adresi ayarlanmamış (VademecumApiAdresi).");
    const QUrl api(ApiAdresi.trimmed());
    if (const QString h = Tools::PlainAddressError(api, Servis); !h.isEmpty())
        return h;
    // Hazirla resolves resource names against this address. With the final slash "products" is
    // appended after "/v1/"; without it the last path segment would be replaced.
    if (!api.path().endsWith(QLatin1String("/v1/")))
        return QStringLiteral("Vademecum servisinin adresi \"/v1/\" ile bitmeli.");
    // Compiled once. Capital letters do not match, so an id copied in upper case is refused with a
    // message.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-f]{32}$"));
    if (!hex.match(ApplicationId).hasMatch())
        return QStringLiteral("Vademecum uygulama numarası (VademecumApplicationId) 32 küçük onaltılık rakam olmalı.");
    // An empty page address is accepted here because only the product page needs it;
    // GetIlacBilgisiUrl tests it again for that use.
    if (!UrunSayfasiAdresi.isEmpty())
        if (const QString h = Tools::PlainAddressError(QUrl(UrunSayfasiAdresi), QStringLiteral("Vademecum ürün sayfası")); !h.isEmpty())
            return h;
    return {};
}

// ---- pharmacy parameters -----------------------------------------------

TVademecumHesabi TEczaneVademecumParametreleri::Oku()
{
    // Works on the caller's object manager when there is one, else with a service made without
    // one. The parameters are loaded anew on each call, so a token stored by another client is
    // picked up.
    std::unique_ptr<TEczaneParametreleriService> service =
        FManager ? std::make_unique<TEczaneParametreleriService>(*FManager) : std::make_unique<TEczaneParametreleriService>();
    const std::unique_ptr<TEczaneParametreleri> p = service->LoadParametre();
    TVademecumHesabi h;
    h.KullaniciAdi = p->VademecumKullaniciAdi;
    h.Sifre = p->VademecumKullaniciSifresi;
    h.Token = p->VademecumToken;
    h.IframeToken = p->VademecumIframeToken;
    h.VeriToken = p->VademecumNorvikToken;
    h.KayitToken = p->VademecumNorvikCreatorToken;
    return h;
}

void TEczaneVademecumParametreleri::TokenYaz(TVademecumHesapTuru aHesap, const QString &aToken, const QString &aIframeToken)
{
    std::unique_ptr<TEczaneParametreleriService> service =
        FManager ? std::make_unique<TEczaneParametreleriService>(*FManager) : std::make_unique<TEczaneParametreleriService>();
    service->UpdateParametre([&](TEczaneParametreleri &p) {
        // Only the token of the given account is changed. The iframe token belongs to the pharmacy
        // account alone, so it is ignored for the other two.
        switch (aHesap) {
        case TVademecumHesapTuru::Veri:
            p.VademecumNorvikToken = aToken;
            break;
        case TVademecumHesapTuru::Kayit:
            p.VademecumNorvikCreatorToken = aToken;
            break;
        case TVademecumHesapTuru::Eczane:
            p.VademecumToken = aToken;
            p.VademecumIframeToken = aIframeToken;
            break;
        }
    });
}

// ---- the frame ------------------------------------------------------------

struct TVademecumService::THazir {
    // All that is needed to send one request, copied out of the client. A background job works on
    // this copy and so does not read the client's fields while they change.
    QNetworkRequest Istek;
    QByteArray Yontem;
    QByteArray Govde;
    int ZamanAsimiMs = TVademecumService::TimeoutMs;
};

TVademecumService::TVademecumService(TVademecumAyarlari aAyarlar, IVademecumParametreleri &aParametreler)
    : FAyarlar(std::move(aAyarlar)), FParametreler(aParametreler)
{
}

TVademecumService::~TVademecumService() = default;

// An account is chosen just by setting its user name: HesapTuru recognises it from there, and
// ConfigureByEczaneParametreleri then loads its token. To be called before the request.
void TVademecumService::VeriHesabiKullan()
{
    Username = FAyarlar.VeriKullaniciAdi;
    Password = FAyarlar.VeriSifresi;
}

void TVademecumService::KayitHesabiKullan()
{
    Username = FAyarlar.KayitKullaniciAdi;
    Password = FAyarlar.KayitSifresi;
}

TVademecumHesapTuru TVademecumService::HesapTuru() const
{
    // The empty test matters: when the data account is not set up, an empty user name would equal
    // it and the pharmacy would be taken for that account. If both special accounts share a name,
    // the data account wins.
    if (!Username.isEmpty() && Username == FAyarlar.VeriKullaniciAdi)
        return TVademecumHesapTuru::Veri;
    if (!Username.isEmpty() && Username == FAyarlar.KayitKullaniciAdi)
        return TVademecumHesapTuru::Kayit;
    return TVademecumHesapTuru::Eczane;
}

// Run again before each attempt, so that a token just stored by Login, or by another client, is
// the one sent.
void TVademecumService::ConfigureByEczaneParametreleri()
{
    const TVademecumHesabi h = FParametreler.Oku();
    ApplicationId = FAyarlar.ApplicationId;
    switch (HesapTuru()) {
    case TVademecumHesapTuru::Veri:
        AuthorizationToken = h.VeriToken;
        break;
    case TVademecumHesapTuru::Kayit:
        AuthorizationToken = h.KayitToken;
        break;
    // Only the pharmacy account replaces user name and password from the parameters; the other two
    // keep what VeriHesabiKullan or KayitHesabiKullan set.
    case TVademecumHesapTuru::Eczane:
        Username = h.KullaniciAdi;
        Password = h.Sifre;
        AuthorizationToken = h.Token;
        IframeToken = h.IframeToken;
        break;
    }
    // Without a stored token the request still goes out, with a placeholder. If the service then
    // refuses it as expired, the usual renewal obtains a real one.
    if (AuthorizationToken.isEmpty())
        AuthorizationToken = PlaceholderToken;
}

// Stops a request that could not be renewed before it is sent. The token is not tested, since a
// login can supply it, and the caller chooses the wording.
void TVademecumService::KimlikDenetle(const QString &aMesaj) const
{
    if (Username.isEmpty() || Password.isEmpty() || ApplicationId.isEmpty())
        throw Exception(aMesaj);
}

bool TVademecumService::isTokenExpired(const QString &aErrCode, const QString &aStatus)
{
    // "9001" counts whatever the status, "0" only together with status "401"; "0" with "500" is an
    // ordinary error and is not renewed.
    return aErrCode == QLatin1String("9001") || (aErrCode == QLatin1String("0") && aStatus == QLatin1String("401"));
}

bool TVademecumService::CheckBarkodIsValid(const QString &aBarkod)
{
    const QString t = aBarkod.trimmed();
    // Accepts 1 to 13 characters after trimming; 14 are too many. "null" is excluded because Metin
    // writes a JSON null that way. The characters are not checked to be digits.
    return !t.isEmpty() && t.size() < 14 && t != QLatin1String("null");
}

TVademecumService::THazir TVademecumService::Hazirla(const TIstek &aIstek) const
{
    // Checked for each request, so no credentials are put into a header for an address that does
    // not pass.
    if (const QString h = FAyarlar.Hata(); !h.isEmpty())
        throw Exception(h);
    QUrl url = QUrl(FAyarlar.ApiAdresi.trimmed()).resolved(QUrl(aIstek.Kaynak));
    // A resource name may bring its own query, such as "recommendation?lang=en". It is kept, and
    // the request's parameters are joined to it with "&".
    QByteArray sorgu = url.query(QUrl::FullyEncoded).toLatin1();
    if (!aIstek.Sorgu.isEmpty())
        sorgu += (sorgu.isEmpty() ? QByteArray() : QByteArray("&")) + Kodla(aIstek.Sorgu);
    // The text is already encoded. Strict mode takes it as it stands, where a tolerant reading
    // might correct it.
    url.setQuery(QString::fromLatin1(sorgu), QUrl::StrictMode);
    THazir h;
    h.Istek.setUrl(url);
    // A redirect is not followed, which keeps the Authorization header from going to an address
    // other than the configured one.
    h.Istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    h.Istek.setRawHeader("ApplicationId", ApplicationId.toUtf8());
    // A login sends "name:password"; other requests send the token in the name's place with an
    // empty password, so a token "abc" is encoded from "abc:" and gives YWJjOg==.
    const QString kimlik = aIstek.Kimlikle ? Username + QLatin1Char(':') + Password : AuthorizationToken + QLatin1Char(':');
    h.Istek.setRawHeader("Authorization", "Basic " + kimlik.toUtf8().toBase64());
    h.Istek.setRawHeader("Accept", "application/json");
    h.Yontem = aIstek.Yontem;
    h.ZamanAsimiMs = ZamanAsimiMs;
    if (aIstek.Yontem == "POST") {
        h.Istek.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        h.Govde = Kodla(aIstek.Form);
    }
    return h;
}

QJsonObject TVademecumService::Gonder(const THazir &aHazir, const std::function<bool()> &aDurduruldu)
{
    // Static in use: it reads nothing from a client except constants, so AsyncCalistir can run it
    // in a job that holds only the prepared request.
    Tools::THttpOptions o;
    o.TimeoutMs = aHazir.ZamanAsimiMs;
    o.MaxBytes = MaxBytes;
    o.Cancelled = aDurduruldu;
    const Tools::THttpAnswer a = Tools::BlockingHttp(aHazir.Istek, aHazir.Yontem, aHazir.Govde, o);
    // The specific causes are tested before the general one, so that the user is told of a timeout
    // or a stop and not merely of an unreachable service. Status 0 stands for having no HTTP
    // answer.
    if (a.TooLarge)
        throw Exception(Tools::TooLargeMessage(Servis, MaxBytes));
    if (a.Cancelled)
        throw Exception(QStringLiteral("Vademecum işlemi durduruldu."));
    // The division drops fractions, so the lower limit keeps a timeout of 500 ms from being
    // reported as 0 seconds.
    if (a.TimedOut)
        throw Exception(QStringLiteral("Vademecum servisi %1 saniye içinde cevap vermedi.").arg(qMax(1, aHazir.ZamanAsimiMs / 1000)));
    if (a.Status == 0)
        throw Exception(QStringLiteral("Vademecum servisine ulaşılamadı: %1").arg(a.ErrorText));
    // A refusal (401, say) still carries the envelope with its error.
    QJsonParseError hata{};
    const QJsonDocument d = Tools::JsonOku(a.Body, QStringLiteral("Vademecum cevabı"), &hata);
    // An object is returned whatever the HTTP status, and the caller reads its "success". An HTML
    // page with status 502 gives the message with the number; a list with status 200 gives the one
    // about the format.
    if (!d.isObject()) {
        if (!a.Ok())
            throw Exception(QStringLiteral("Vademecum servisi isteği geri çevirdi (HTTP %1).").arg(a.Status));
        throw Exception(QStringLiteral("Vademecum cevabı okunamadı: JSON nesnesi değil."));
    }
    return d.object();
}

QJsonObject TVademecumService::Calistir(const TIstek &aIstek)
{
    // The call blocks until the answer, so it is refused outside a worker thread. This holds for
    // each blocking method of the client, Login included.
    Tools::RequireWorkerThread(QStringLiteral("Vademecum isteği"));
    return Gonder(Hazirla(aIstek), Durduruldu);
}

void TVademecumService::TokenSakla(const QString &aToken, const QString &aIframe)
{
    FParametreler.TokenYaz(HesapTuru(), aToken, aIframe);
}

// Reports failure only through the result: whatever is raised inside, a stop by the user included,
// ends as false with no token kept in the client.
bool TVademecumService::Login()
{
    try {
        ConfigureByEczaneParametreleri();
        // Done after the account has been loaded, since that step fills the token again. From here
        // on only a successful login sets it.
        AuthorizationToken.clear();
        KimlikDenetle(KimlikMesajiVe);
        TIstek istek;
        istek.Kaynak = QStringLiteral("auth-token");
        istek.Kimlikle = true;
        const QJsonObject cevap = Calistir(istek);
        if (!Basarili(cevap))
            return false;
        const QJsonObject data = JSO(cevap, QStringLiteral("data"));
        const QString token = data.value(QStringLiteral("token")).toString();
        // A success without a token is worth nothing to the next request, so it counts as a failed
        // login.
        if (token.isEmpty())
            return false;
        AuthorizationToken = token;
        IframeToken = data.value(QStringLiteral("iframe_token")).toString();
        // Stored in the parameters and not only in the fields, because the repeated request starts
        // by loading the account from there.
        TokenSakla(AuthorizationToken, IframeToken);
        return true;
    } catch (...) {
        AuthorizationToken.clear();
        return false;
    }
}

// One renewal per call: aHak is spent on the first refusal.
bool TVademecumService::Yenile(const QJsonObject &aCevap, bool &aHak)
{
    if (!aHak)
        return false;
    // Spent on any refusal, not just on an expired token. Login is reached only when the error
    // says the token has expired, as the second operand is not evaluated otherwise.
    aHak = false;
    const TErrorJsonDto e = HataOku(aCevap);
    return isTokenExpired(e.Code, e.Status) && Login();
}

// Reads a list page by page. The first request is sent only for "_meta"; the rows come from the
// numbered requests that follow, so a list of 3 pages takes 4 requests. False means the first
// request was refused; a page that fails later raises, since a part of the list would look like
// the whole.
template <class T, class F>
bool TVademecumService::Sayfali(const TIstek &aIstek, bool aIlerleme, std::vector<T> &aListe, F aOku)
{
    bool hak = true;
    for (;;) {
        ConfigureByEczaneParametreleri();
        const QJsonObject ilk = Calistir(aIstek);
        if (!Basarili(ilk)) {
            if (Yenile(ilk, hak))
                continue;
            return false;
        }
        const QJsonObject meta = JSO(ilk, QStringLiteral("_meta"));
        // Sent back unchanged with each page, so that the page size matches the one the page count
        // was made for.
        const QString perPage = M(meta, QStringLiteral("perPage"));
        const int sayfaSayisi = Tamsayi(meta, QStringLiteral("pageCount"));
        // Guards the loop against an absurd count. 0 is allowed and gives an empty list with a
        // true result.
        if (sayfaSayisi < 0 || sayfaSayisi > 100000)
            Bozuk(QStringLiteral("\"pageCount\" geçersiz"));
        for (int sayfa = 1; sayfa <= sayfaSayisi; ++sayfa) {
            // Starts from the original request each time; appending to one shared request would
            // pile up the "page" parameters.
            TIstek istek = aIstek;
            istek.Sorgu.append({QStringLiteral("page"), QString::number(sayfa)});
            istek.Sorgu.append({QStringLiteral("per-page"), perPage});
            QString neden;
            try {
                const QJsonObject cevap = Calistir(istek);
                if (Basarili(cevap))
                    for (const QJsonValue &v : JSA(cevap, QStringLiteral("data")))
                        aOku(Eleman(v), aListe);
                else
                    neden = HataOku(cevap).Messages;
                // An empty reason means success below, so a refusal without a message must be
                // given a text or the page would be lost unnoticed.
                if (!Basarili(cevap) && neden.isEmpty())
                    neden = QStringLiteral("servis başarısız dedi");
            } catch (const Exception &e) {
                // Also catches what the row reader raises, so a damaged row is reported with the
                // number of its page.
                neden = e.Message();
            }
            if (!neden.isEmpty())
                throw Exception(SayfaHatasi(sayfa, sayfaSayisi, neden));
            // Called after each page that was read, with the page count first and the current page
            // second.
            if (aIlerleme && ProcOfServiceProgress)
                ProcOfServiceProgress(sayfaSayisi, sayfa);
        }
        return true;
    }
}

void TVademecumService::AsyncCalistir(const TIstek &aIstek, QObject *aGuard,
                                      std::function<void(const QJsonObject *aCevap, const QString &aHata)> aBitti)
{
    // Built on the calling thread: faulty settings raise here, directly to the caller, and aBitti
    // is then not called.
    const THazir hazir = Hazirla(aIstek);
    // Shared by the job, which fills it, and the completion, which reads it; neither depends on
    // this function's stack.
    auto cevap = std::make_shared<QJsonObject>();
    Tools::RunJobAsync([hazir, cevap] { *cevap = Gonder(hazir, {}); }, aGuard,
                       [cevap, bitti = std::move(aBitti)](const std::optional<QString> &aHata) {
                           // Either a pointer or an error text, not both. The object lives only as
                           // long as this callback, so receivers copy what they need from it.
                           bitti(aHata ? nullptr : cevap.get(), aHata.value_or(QString()));
                       });
}

void TVademecumService::LoginAsync(QObject *aGuard, TProcOfGetLoginDone aDone)
{
    ConfigureByEczaneParametreleri();
    AuthorizationToken.clear();
    KimlikDenetle(KimlikMesajiVe);
    TIstek istek;
    istek.Kaynak = QStringLiteral("auth-token");
    istek.Kimlikle = true;
    // Fixed at the start, because the answer belongs to the account that asked even if the user
    // name is changed meanwhile.
    const TVademecumHesapTuru hesap = HesapTuru();
    IVademecumParametreleri *parametreler = &FParametreler;
    // The callback works on this client and on its parameter object, so both must live until the
    // answer; the suggestion chains ensure it by holding themselves in aDone.
    AsyncCalistir(istek, aGuard, [this, hesap, parametreler, done = std::move(aDone)](const QJsonObject *aCevap, const QString &aHata) {
        TLoginJsonDto r;
        try {
            if (!aCevap) {
                r.ErrorDto = AktarimHatasi(aHata);
            } else if (Basarili(*aCevap)) {
                const QJsonObject data = JSO(*aCevap, QStringLiteral("data"));
                r.AuthorizationToken = data.value(QStringLiteral("token")).toString();
                r.IframeToken = data.value(QStringLiteral("iframe_token")).toString();
                r.Success = !r.AuthorizationToken.isEmpty();
                if (r.Success) {
                    AuthorizationToken = r.AuthorizationToken;
                    IframeToken = r.IframeToken;
                    // The asynchronous login stores tokens for the pharmacy account only; for the
                    // other accounts they stay in this client's fields.
                    if (hesap == TVademecumHesapTuru::Eczane)
                        parametreler->TokenYaz(hesap, r.AuthorizationToken, r.IframeToken);
                }
            } else {
                r.ErrorDto = HataOku(*aCevap);
            }
        } catch (const Exception &e) {
            // A failure while storing the token also ends here, so Success has to be taken back.
            r.Success = false;
            r.ErrorDto = AktarimHatasi(e.Message());
        }
        // Called once for each outcome, a damaged answer included; only the checks before the
        // request raise to the caller.
        done(r);
    });
}

// ---- lists, searches, product data ----------------------------------------

std::vector<TAtcKodJsonDto> TVademecumService::GetAtcListesi()
{
    // This order repeats in the methods below: the pharmacy's user name and password come from the
    // parameters, so they can be tested only after loading.
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TAtcKodJsonDto> l;
    // The result is not looked at, so a refused list is returned empty, while a lost page still
    // raises. The methods that return an optional keep the two apart.
    Sayfali(TIstek{"GET", QStringLiteral("atc-indices")}, true, l, [](const QJsonObject &o, auto &aL) {
        aL.push_back({M(o, QStringLiteral("code")), M(o, QStringLiteral("description"))});
    });
    return l;
}

std::vector<TFirmaJsonDto> TVademecumService::GetFirmaListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesajiToken);
    std::vector<TFirmaJsonDto> l;
    Sayfali(TIstek{"GET", QStringLiteral("companies")}, true, l, [](const QJsonObject &o, auto &aL) {
        aL.push_back({Tamsayi(o, QStringLiteral("id")), M(o, QStringLiteral("name")), M(o, QStringLiteral("officialName"))});
    });
    return l;
}

namespace {
auto IcdOku = [](const QJsonObject &o, std::vector<TIcdKodJsonDto> &aL) {
    TIcdKodJsonDto i;
    i.Id = Tamsayi(o, QStringLiteral("id"));
    i.Adi = M(o, QStringLiteral("name")).replace(QLatin1Char('-'), QLatin1Char('.'));
    i.Aciklama = M(o, QStringLiteral("description"));
    i.BrancOf = Tamsayi(o, QStringLiteral("branchOf"));
    aL.push_back(std::move(i));
};
// One reader for the types made of an id and a name: diseases, symptoms and active substances. The
// element type is taken from the vector it is handed.
auto IdAdOku = [](const QJsonObject &o, auto &aL) {
    using T = typename std::decay_t<decltype(aL)>::value_type;
    T t;
    t.Id = Tamsayi(o, QStringLiteral("id"));
    t.Adi = M(o, QStringLiteral("name"));
    aL.push_back(std::move(t));
};
auto BesinOku = [](const QJsonObject &o, std::vector<TBesinJsonDto> &aL) {
    TBesinJsonDto b;
    b.Id = Tamsayi(o, QStringLiteral("id"));
    b.Adi = M(o, QStringLiteral("name"));
    // The alternative names are optional; without a list the loop does not run.
    for (const QJsonValue &v : o.value(QStringLiteral("alternativeNames")).toArray())
        b.AlternativeAdlar << Metin(v);
    aL.push_back(std::move(b));
};
} // namespace

std::vector<TIcdKodJsonDto> TVademecumService::GetIcdKodListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TIcdKodJsonDto> l;
    Sayfali(TIstek{"GET", QStringLiteral("icd-indices")}, true, l, IcdOku);
    return l;
}

std::vector<TIcdKodJsonDto> TVademecumService::IcdKodArama(const QString &aValues, TParameterType aParametreTipi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TIcdKodJsonDto> l;
    TIstek istek{"GET", QStringLiteral("icd-indices/search")};
    // The text is sent as given, under the parameter name that matches its kind: ids, names or
    // barcodes.
    istek.Sorgu.append({ParametreAdi(aParametreTipi), aValues});
    Sayfali(istek, false, l, IcdOku);
    return l;
}

std::vector<THastalikJsonDto> TVademecumService::GetHastalikListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<THastalikJsonDto> l;
    Sayfali(TIstek{"GET", QStringLiteral("diseases")}, false, l, IdAdOku);
    return l;
}

std::vector<TSemptomJsonDto> TVademecumService::GetSemptomListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TSemptomJsonDto> l;
    Sayfali(TIstek{"GET", QStringLiteral("symptoms")}, false, l, IdAdOku);
    return l;
}

std::vector<TBesinJsonDto> TVademecumService::GetBesinListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TBesinJsonDto> l;
    Sayfali(TIstek{"GET", QStringLiteral("nutritions")}, false, l, BesinOku);
    return l;
}

namespace {

// One request whose "data" is read as a whole, renewing the token once.
// nullopt when the service refused it.
template <class F>
auto Tekil(TVademecumService &aServis, const std::function<QJsonObject(const TVademecumService::TIstek &)> &aCalistir,
           const std::function<bool(const QJsonObject &, bool &)> &aYenile, const TVademecumService::TIstek &aIstek, F aOku)
    -> std::optional<decltype(aOku(QJsonObject()))>
{
    // The single-request counterpart of Sayfali. The right to one renewal belongs to this call, so
    // a second refusal ends the loop with nullopt. What aOku raises on a damaged answer passes
    // through to the caller.
    bool hak = true;
    for (;;) {
        aServis.ConfigureByEczaneParametreleri();
        const QJsonObject cevap = aCalistir(aIstek);
        if (Basarili(cevap))
            return aOku(cevap);
        if (aYenile(cevap, hak))
            continue;
        return std::nullopt;
    }
}

} // namespace

// Supplies the client's own Calistir and Yenile to the free function, so it works only inside a
// member function. A request written in braces needs extra parentheses, as the preprocessor would
// otherwise split it at its comma.
#define TEKIL(istek, oku)                                                                                          \
    Tekil(                                                                                                         \
        *this, [this](const TIstek &i) { return Calistir(i); },                                                    \
        [this](const QJsonObject &c, bool &h) { return Yenile(c, h); }, istek, oku)

// The element type must be named in the call: it occurs only inside a std::function, and a lambda
// gives the compiler nothing to deduce it from.
template <class T>
static std::vector<T> DiziOku(const QJsonObject &aCevap, const std::function<void(const QJsonObject &, std::vector<T> &)> &aOku)
{
    std::vector<T> l;
    for (const QJsonValue &v : JSA(aCevap, QStringLiteral("data")))
        aOku(Eleman(v), l);
    return l;
}

std::vector<THastalikJsonDto> TVademecumService::HastalikArama(const QString &aValues, TParameterType aParametreTipi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("diseases/search")};
    istek.Sorgu.append({ParametreAdi(aParametreTipi), aValues});
    // A refusal becomes an empty list here, so the caller cannot tell it from a search without
    // hits.
    return TEKIL(istek, [](const QJsonObject &c) { return DiziOku<THastalikJsonDto>(c, IdAdOku); }).value_or(std::vector<THastalikJsonDto>());
}

std::vector<TSemptomJsonDto> TVademecumService::SemptomArama(const QString &aValues, TParameterType aParametreTipi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("symptoms/search")};
    istek.Sorgu.append({ParametreAdi(aParametreTipi), aValues});
    return TEKIL(istek, [](const QJsonObject &c) { return DiziOku<TSemptomJsonDto>(c, IdAdOku); }).value_or(std::vector<TSemptomJsonDto>());
}

std::vector<TBesinJsonDto> TVademecumService::BesinArama(const QString &aValues, TParameterType aParametreTipi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("nutritions/search")};
    istek.Sorgu.append({ParametreAdi(aParametreTipi), aValues});
    return TEKIL(istek, [](const QJsonObject &c) { return DiziOku<TBesinJsonDto>(c, BesinOku); }).value_or(std::vector<TBesinJsonDto>());
}

std::optional<std::vector<TRenkJsonDto>> TVademecumService::GetRenkListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    // The optional is passed on as it is: nullopt for a refused request, an empty vector for an
    // empty list.
    return TEKIL((TIstek{"GET", QStringLiteral("colors")}), [](const QJsonObject &c) {
        return DiziOku<TRenkJsonDto>(c, [](const QJsonObject &o, std::vector<TRenkJsonDto> &l) { l.push_back(Renk(o)); });
    });
}

std::vector<TEtkenMaddeJsonDto> TVademecumService::GetEtkenMaddeListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    return TEKIL((TIstek{"GET", QStringLiteral("substances")}),
                 [](const QJsonObject &c) { return DiziOku<TEtkenMaddeJsonDto>(c, IdAdOku); })
        .value_or(std::vector<TEtkenMaddeJsonDto>());
}

std::vector<TStokJsonDto> TVademecumService::GetEtkenMaddeIcerenUrunler(int aId)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    return TEKIL((TIstek{"GET", QStringLiteral("substance-products/%1").arg(aId)}), [](const QJsonObject &c) {
               std::vector<TStokJsonDto> l;
               // Here "data" is an object with the list inside, unlike in the other lists, so
               // DiziOku does not fit.
               for (const QJsonValue &v : JSA(JSO(c, QStringLiteral("data")), QStringLiteral("products")))
                   l.push_back(Urun(Eleman(v)));
               return l;
           })
        .value_or(std::vector<TStokJsonDto>());
}

std::optional<std::vector<TStokJsonDto>> TVademecumService::GetUrunListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    return TEKIL((TIstek{"GET", QStringLiteral("products")}), [](const QJsonObject &c) {
        return DiziOku<TStokJsonDto>(c, [](const QJsonObject &o, std::vector<TStokJsonDto> &l) { l.push_back(Urun(o)); });
    });
}

std::optional<std::vector<TStokJsonDto>> TVademecumService::UrunArama(const QString &aValues, TParameterType aParametreTipi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("products/search")};
    istek.Sorgu.append({ParametreAdi(aParametreTipi), aValues});
    bool hak = true;
    for (;;) {
        ConfigureByEczaneParametreleri();
        const QJsonObject cevap = Calistir(istek);
        if (Basarili(cevap))
            return AramaSonucu(cevap);
        const TErrorJsonDto e = HataOku(cevap);
        // A refusal for any other reason raises with the service's own name and text. Nullopt is
        // left for one case: the token has expired and could not be renewed.
        if (!isTokenExpired(e.Code, e.Status))
            throw Exception(QStringLiteral("Vademecum Error Name: ") + e.Name + QStringLiteral("\r\nMessage : ") + e.Messages);
        if (Yenile(cevap, hak))
            continue;
        return std::nullopt;
    }
}

void TVademecumService::UrunAramaAsync(const QString &aValues, TParameterType aParametreTipi, QObject *aGuard,
                                       TProcOfGetUrunAramaListesiDone aDone)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("products/search")};
    istek.Sorgu.append({ParametreAdi(aParametreTipi), aValues});
    AsyncCalistir(istek, aGuard, [aValues, done = std::move(aDone)](const QJsonObject *aCevap, const QString &aHata) {
        std::vector<TStokJsonDto> l;
        // The agreed form of a failure for this callback: the list is emptied and holds one
        // product with only its ErrorDto filled. TOneriZinciri::Ara recognises it by exactly that.
        auto hatali = [&l](TErrorJsonDto aHata) {
            l.clear();
            TStokJsonDto s;
            s.ErrorDto = std::move(aHata);
            l.push_back(std::move(s));
        };
        try {
            if (!aCevap)
                hatali(AktarimHatasi(aHata));
            else if (Basarili(*aCevap))
                l = AramaSonucu(*aCevap);
            else
                hatali(HataOku(*aCevap));
        } catch (const Exception &e) {
            hatali(AktarimHatasi(e.Message()));
        }
        // The searched text goes along, so a receiver with several searches under way can match
        // the answer to its question.
        done(l, aValues);
    });
}

TStokDetailResponseDto TVademecumService::UrunAramaDetail(const QString &aBarkod)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TStokDetailResponseDto r;
    r.Success = true;
    TIstek istek{"GET", QStringLiteral("all-product-cards/search")};
    istek.Sorgu.append({QStringLiteral("barcodes"), aBarkod});
    // From here on failures come back in Description. The credential check above lies outside, so
    // missing credentials still raise.
    try {
        bool hak = true;
        for (;;) {
            ConfigureByEczaneParametreleri();
            const QJsonObject cevap = Calistir(istek);
            if (Basarili(cevap)) {
                for (const QJsonValue &v : JSA(cevap, QStringLiteral("data"))) {
                    const QJsonObject o = Eleman(v);
                    const TStokJsonDto s = Urun(JSO(o, QStringLiteral("product")));
                    TStokDetailJsonDto d{s.Id, s.Urunadi, s.Barkod, {}};
                    const QJsonArray kodlar = o.value(QStringLiteral("card")).toObject().value(QStringLiteral("sgkEquivalentCodes")).toArray();
                    // The card and its codes are optional. Of several codes the last is taken;
                    // without any, SGKCode stays empty, and IlacRaporuSorgula then keeps the code
                    // it has.
                    if (!kodlar.isEmpty())
                        d.SGKCode = Metin(kodlar.last()).trimmed();
                    r.Items.push_back(std::move(d));
                }
                return r;
            }
            if (Yenile(cevap, hak))
                continue;
            r.Success = false;
            r.Description = QStringLiteral("[all-product-cards/search ]") + HataOku(cevap).Messages;
            return r;
        }
    } catch (const Exception &e) {
        r.Success = false;
        r.Description = e.Message();
        // Rows read before the damaged one are discarded, so a failure does not come with a
        // partial list.
        r.Items.clear();
    }
    return r;
}

namespace {

void FiyatOrtak(const QJsonObject &aO, TStokFiyatJsonDto &f)
{
    // Only an explicit true in "passive" makes the product inactive; a missing or null member
    // leaves it active. The comparison on text accepts a boolean and a string alike.
    f.StokDurum = M(aO, QStringLiteral("passive")) != QLatin1String("true");
    // The date is required and raises when unreadable, while a missing price reads as 0.
    f.FiyatTarih = GunOku(M(aO, QStringLiteral("effectiveDate")));
    f.Fiyat = Ondalik(M(aO, QStringLiteral("retail")), QStringLiteral("retail"));
}

} // namespace

std::vector<TStokFiyatJsonDto> TVademecumService::GetFiyatListesi(const QList<int> *aUrunIdList, const QDateTime &aGuncellemeTarihi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TStokFiyatJsonDto> l;
    // A list asks product by product and ignores aGuncellemeTarihi; a null pointer asks for the
    // whole price list, limited by that date. An empty list is not the same as null: it sends
    // nothing and returns no prices.
    if (aUrunIdList) {
        bool hak = true;
        for (qsizetype i = 0; i < aUrunIdList->size(); ++i) {
            ConfigureByEczaneParametreleri();
            const QJsonObject cevap = Calistir(TIstek{"GET", QStringLiteral("product-reimbursement-price/%1").arg(aUrunIdList->at(i))});
            if (!Basarili(cevap)) {
                if (Yenile(cevap, hak)) {
                    // After a renewal the list is read from the start. The loop's increment turns
                    // -1 into 0, and the renewal is spent by then, so this happens at most once.
                    l.clear();
                    i = -1;
                }
                // A product the service refuses is left out and the others go on, so the result
                // can be shorter than the list of ids.
                continue;
            }
            try {
                const QJsonObject d = JSO(cevap, QStringLiteral("data"));
                const QJsonObject urun = JSO(d, QStringLiteral("product"));
                const QJsonObject fiyat = JSO(d, QStringLiteral("priceInfo"));
                TStokFiyatJsonDto f;
                f.Id = Tamsayi(urun, QStringLiteral("id"));
                f.Barkod = M(urun, QStringLiteral("barcode"));
                // Whether the product is reimbursed is told by the mere presence of the list, even
                // an empty one.
                f.GeriOdemeDurumu = fiyat.value(QStringLiteral("publicPaidPrice")).isArray();
                FiyatOrtak(fiyat, f);
                l.push_back(std::move(f));
            } catch (const Exception &) {
                // a damaged answer for one product skips that product
            }
        }
        return l;
    }
    TIstek istek{"GET", QStringLiteral("all-product-prices")};
    GuncellemeTarihi(istek, aGuncellemeTarihi);
    Sayfali(istek, true, l, [](const QJsonObject &o, std::vector<TStokFiyatJsonDto> &aL) {
        TStokFiyatJsonDto f;
        f.Barkod = M(o, QStringLiteral("barcode"));
        // A price without a barcode cannot be matched to a product and is passed over before its
        // other members are read.
        if (f.Barkod.trimmed().isEmpty())
            return;
        f.Id = Tamsayi(o, QStringLiteral("id"));
        const QJsonValue kamu = o.value(QStringLiteral("publicPaidPrice"));
        f.GeriOdemeDurumu = kamu.isArray();
        // Of several reimbursement entries the last gives the group code; an empty list leaves it
        // empty.
        if (f.GeriOdemeDurumu && !kamu.toArray().isEmpty())
            f.StokMuadilKodu = M(kamu.toArray().last().toObject(), QStringLiteral("groupCode"));
        FiyatOrtak(o, f);
        f.KamuIndirimi = Ondalik(M(o, QStringLiteral("discountRate")), QStringLiteral("discountRate"));
        f.KdvOrani = Ondalik(M(o, QStringLiteral("taxPercent")), QStringLiteral("taxPercent"));
        aL.push_back(std::move(f));
    });
    return l;
}

std::optional<std::vector<TStokFiyatJsonDto>> TVademecumService::GetIleriFiyatListesi()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    std::vector<TStokFiyatJsonDto> l;
    // Here the result of Sayfali is used: nullopt says the request was refused, an empty list that
    // no future prices exist.
    if (!Sayfali(TIstek{"GET", QStringLiteral("all-product-future-prices")}, true, l, [](const QJsonObject &o, auto &aL) {
            const QJsonObject urun = JSO(o, QStringLiteral("product"));
            TStokFiyatJsonDto f;
            f.Id = Tamsayi(urun, QStringLiteral("id"));
            f.Barkod = M(urun, QStringLiteral("barcode"));
            f.FiyatTarih = GunOku(M(o, QStringLiteral("effectiveDate")));
            f.Fiyat = Ondalik(M(o, QStringLiteral("price")), QStringLiteral("price"));
            aL.push_back(std::move(f));
        }))
        return std::nullopt;
    return l;
}

std::optional<std::vector<TUrunKartJsonDto>> TVademecumService::GetUrunKartlari(const QDateTime &aGuncellemeTarihi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("all-product-cards")};
    GuncellemeTarihi(istek, aGuncellemeTarihi);
    std::vector<TUrunKartJsonDto> l;
    if (!Sayfali(istek, true, l, [](const QJsonObject &o, auto &aL) {
            TUrunKartJsonDto k;
            k.Stok = Urun(JSO(o, QStringLiteral("product")));
            const QJsonObject kart = JSO(o, QStringLiteral("card"));
            // The barcodes are required on a card, the images below are not. A card without the
            // required lists ends the whole reading with an error that names its page.
            k.Stok.AlternativeBarkodlar = GecerliBarkodlar(JSA(kart, QStringLiteral("barcodes")));
            if (kart.value(QStringLiteral("images")).isArray())
                for (const QJsonValue &r : kart.value(QStringLiteral("images")).toArray())
                    k.ResimUrlList << M(r.toObject(), QStringLiteral("url"));
            for (const QJsonValue &a : JSA(kart, QStringLiteral("atcIndex"))) {
                const QJsonObject ao = a.toObject();
                k.AtcIndexList.push_back({M(ao, QStringLiteral("code")), M(ao, QStringLiteral("description"))});
            }
            // Of the equivalence groups and of the SGK codes the last entry is taken; an empty
            // list leaves the field empty.
            if (const QJsonArray g = JSA(kart, QStringLiteral("equivalentGroups")); !g.isEmpty())
                k.StokMuadilKodu = Metin(g.last());
            if (const QJsonArray s = JSA(kart, QStringLiteral("sgkEquivalentCodes")); !s.isEmpty())
                k.SgkKodu = Metin(s.last()).trimmed();
            aL.push_back(std::move(k));
        }))
        return std::nullopt;
    return l;
}

QString TVademecumService::BosReceteTuruDosyasi()
{
    return Tools::GetProgramDataPath() + QStringLiteral("ReceteTipiOlmayanlar.txt");
}

std::optional<std::vector<TStokWithReceteTuruDto>> TVademecumService::GetUrunListesiWithReceteTuru(const QDateTime &aGuncellemeTarihi)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"GET", QStringLiteral("all-products")};
    GuncellemeTarihi(istek, aGuncellemeTarihi);
    std::vector<TStokWithReceteTuruDto> l;
    QStringList turuOlmayanlar;
    const bool tamam = Sayfali(istek, true, l, [&turuOlmayanlar](const QJsonObject &o, auto &aL) {
        const QString barkod = M(o, QStringLiteral("barcode"));
        // Entries without a barcode, or without a list of barcodes, are left out before anything
        // else is read, so they do not appear in the warning file either.
        if (barkod == QLatin1String("null") || !o.value(QStringLiteral("barcodes")).isArray())
            return;
        TStokWithReceteTuruDto s;
        s.Stok.Id = Tamsayi(o, QStringLiteral("productId"));
        s.Stok.Urunadi = M(o, QStringLiteral("productName"));
        s.Stok.Barkod = barkod;
        s.Stok.TitckName = M(o, QStringLiteral("titckName"));
        const QString firma = M(o, QStringLiteral("companyId"));
        s.Stok.VademecumFirmaId = firma.isEmpty() || firma == QLatin1String("null") ? 0 : Tamsayi(firma, QStringLiteral("companyId"));
        s.Stok.AlternativeBarkodlar = GecerliBarkodlar(o.value(QStringLiteral("barcodes")));
        const QString tur = M(o, QStringLiteral("prescriptionTypeId"));
        // A product without a prescription type is still returned, with 2 as its type, and is
        // noted for the file so that the user can look it over.
        if (tur.isEmpty() || tur == QLatin1String("null")) {
            s.ReceteTuruId = 2;
            turuOlmayanlar << barkod + QLatin1Char(' ') + s.Stok.Urunadi;
        } else {
            s.ReceteTuruId = Tamsayi(tur, QStringLiteral("prescriptionTypeId"));
        }
        aL.push_back(std::move(s));
    });
    if (!turuOlmayanlar.isEmpty()) {
        const QString dosya = BosReceteTuruDosyasi();
        // The file is only an aid: when it cannot be written, the message says so and the list is
        // returned all the same.
        try {
            Tools::WriteTextToFile(dosya, turuOlmayanlar.join(QStringLiteral("\r\n")));
            Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"),
                                         QStringLiteral("Reçete Türü Olmayan Kayıtlar Var\r\n%1 Kaydedildi.").arg(dosya), 0);
        } catch (const Exception &e) {
            Tools::Interaction().Message(TMessageKind::Warning, QStringLiteral("Uyarı"),
                                         QStringLiteral("Reçete Türü Olmayan Kayıtlar Var\r\n%1 yazılamadı: %2").arg(dosya, e.Message()), 0);
        }
    }
    // Tested after the file has been dealt with, so products noted up to that point are reported
    // in either case.
    if (!tamam)
        return std::nullopt;
    return l;
}

TUpdateBilgileriJsonDto TVademecumService::GetListeGuncellemeBilgileri()
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesajiToken);
    TUpdateBilgileriJsonDto r;
    const QJsonObject cevap = Calistir(TIstek{"GET", QStringLiteral("all-lists-infos")});
    const QJsonObject d = cevap.value(QStringLiteral("data")).toObject();
    auto zaman = [&d](const char *aAd) {
        const QString ad = QString::fromLatin1(aAd);
        const QJsonObject o = d.value(ad).toObject();
        // A list without an entry gives an invalid time, which GuncellemeTarihi treats as "no
        // date" when it is later used as a filter.
        return o.contains(QStringLiteral("lastUpdate")) ? UnixZamani(M(o, QStringLiteral("lastUpdate")), ad) : QDateTime();
    };
    r.TumUrunler = zaman("all-products");
    r.IcdKodlar = zaman("icd-indices");
    r.Maddeler = zaman("substances");
    r.Ilaclar = zaman("drugs");
    r.Besinler = zaman("nutritions");
    r.Hastaliklar = zaman("diseases");
    r.ReceteTipleri = zaman("prescription-types");
    r.Sirketler = zaman("companies");
    r.Semptomlar = zaman("symptoms");
    r.HastaKategorileri = zaman("patient-categories");
    return r;
}

TCustomProductJsonDto TVademecumService::GetCustomProduct(int aId)
{
    TCustomProductJsonDto r;
    r.Success = true;
    try {
        ConfigureByEczaneParametreleri();
        KimlikDenetle(KimlikMesaji);
        const auto v = TEKIL((TIstek{"GET", QStringLiteral("custom-product-card/%1").arg(aId)}), [](const QJsonObject &c) {
            const QJsonObject d = JSO(c, QStringLiteral("data"));
            TCustomProductJsonDto p;
            p.Success = true;
            p.ProductName = M(JSO(d, QStringLiteral("product")), QStringLiteral("titckName"));
            const QJsonObject kart = JSO(d, QStringLiteral("card"));
            // The object has to be there, but its "status" may be missing and then reads as false.
            // A missing object raises and ends below as a failed result with a description.
            p.KkiProductStatus = JSO(JSO(kart, QStringLiteral("specialInformation")), QStringLiteral("kkiProductStatus"))
                                     .value(QStringLiteral("status")).toBool();
            p.AlternativeReimbursement = JSO(JSO(kart, QStringLiteral("currentPriceInfo")), QStringLiteral("alternativeReimbursement"))
                                             .value(QStringLiteral("status")).toBool();
            return p;
        });
        if (v)
            return *v;
        // A refused request leaves Description empty; a text in it means an exception was caught.
        r.Success = false;
    } catch (const Exception &e) {
        r.Success = false;
        r.Description = e.Message();
    }
    return r;
}

std::optional<TUrunEtiketBilgisiJsonDto> TVademecumService::GetUrunEtiket(int aVademecumStokId)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    const auto v = TEKIL((TIstek{"GET", QStringLiteral("product-sticker/%1").arg(aVademecumStokId)}), [](const QJsonObject &c) {
        // The last label of the list is returned. The value is an optional inside an optional: the
        // outer one is empty when the request was refused, the inner one when there was no label,
        // and both become nullopt for the caller.
        std::optional<TUrunEtiketBilgisiJsonDto> son;
        for (const QJsonValue &e : JSA(c, QStringLiteral("data")))
            son = Etiket(Eleman(e));
        return son;
    });
    return v ? *v : std::nullopt;
}

std::optional<std::vector<TUrunEtiketBilgisiJsonDto>> TVademecumService::GetEtiketListesi1(const QString &aUrunler)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"POST", QStringLiteral("product-sticker")};
    istek.Form = {{QStringLiteral("products"), aUrunler}};
    return TEKIL(istek, [](const QJsonObject &c) {
        return DiziOku<TUrunEtiketBilgisiJsonDto>(c, [](const QJsonObject &o, std::vector<TUrunEtiketBilgisiJsonDto> &l) {
            l.push_back(Etiket(o));
        });
    });
}

std::optional<std::vector<TUrunEtiketBilgisiJsonDto>> TVademecumService::GetEtiketListesi(const QString &aUrunler, int aLanguage)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesajiToken);
    // Language 1 asks for "sa" and 2 for "en"; any other value sends no language. The query
    // written here is kept by Hazirla.
    TIstek istek{"POST", aLanguage == 1   ? QStringLiteral("recommendation?lang=sa")
                         : aLanguage == 2 ? QStringLiteral("recommendation?lang=en")
                                          : QStringLiteral("recommendation")};
    // The unused fields are sent empty instead of being left out, so the form has the same set of
    // names as an interaction check.
    istek.Form = {{QStringLiteral("products"), aUrunler},   {QStringLiteral("patient-characteristics"), {}},
                  {QStringLiteral("symptoms"), {}},          {QStringLiteral("nutritions"), {}},
                  {QStringLiteral("icdcodes"), {}},          {QStringLiteral("diseases"), {}}};
    return TEKIL(istek, [](const QJsonObject &c) {
        std::vector<TUrunEtiketBilgisiJsonDto> l;
        for (const QJsonValue &v : JSA(JSO(c, QStringLiteral("data")), QStringLiteral("productSticker"))) {
            const QJsonObject o = Eleman(v);
            // A product without a label comes as a null member, which Etiket would raise on.
            // Skipping it keeps the labels of the other products.
            if (o.value(QStringLiteral("product")).isNull() || o.value(QStringLiteral("sticker")).isNull())
                continue;
            // Catches the word "null" sent as a text, which the test above does not see.
            if (M(o, QStringLiteral("product")) == QLatin1String("null") || M(o, QStringLiteral("sticker")) == QLatin1String("null"))
                continue;
            l.push_back(Etiket(o));
        }
        return l;
    });
}

// ---- interaction, suggestions, report links --------------------------------

TEtkilesimJsonDto TVademecumService::GetEtkilesimListesi(const QString &aUrunler, const QString &aHastaOzellikleri,
                                                         const QString &aSemptomlar, const QString &aBesinler,
                                                         const QString &aIcdKodlar, const QString &aHastaliklar)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    TIstek istek{"POST", QStringLiteral("interaction")};
    istek.Form = {{QStringLiteral("products"), aUrunler},    {QStringLiteral("patient-characteristics"), aHastaOzellikleri},
                  {QStringLiteral("symptoms"), aSemptomlar}, {QStringLiteral("nutritions"), aBesinler},
                  {QStringLiteral("icdcodes"), aIcdKodlar},  {QStringLiteral("diseases"), aHastaliklar}};
    bool hak = true;
    for (;;) {
        ConfigureByEczaneParametreleri();
        const QJsonObject cevap = Calistir(istek);
        if (!Basarili(cevap)) {
            if (Yenile(cevap, hak))
                continue;
            const TErrorJsonDto e = HataOku(cevap);
            // A refusal raises here, so it cannot be mistaken for an answer without interactions.
            // The error's name stands in when it has no message.
            throw Exception(QStringLiteral("Vademecum etkileşim sorgusunu geri çevirdi: %1").arg(e.Messages.isEmpty() ? e.Name : e.Messages));
        }
        const QJsonObject d = JSO(cevap, QStringLiteral("data"));
        TEtkilesimJsonDto r;
        // Reads the three members common to the six lists straight into the fields of the given
        // row; the loops below then add only what affects the product.
        auto ortak = [](const QJsonObject &o, TStokJsonDto &aStok, TRenkJsonDto &aRenk, QString &aAciklama) {
            aStok = Urun(JSO(o, QStringLiteral("product")));
            aRenk = Renk(JSO(o, QStringLiteral("color")));
            aAciklama = M(o, QStringLiteral("description"));
        };
        // This list and the five below are required. A missing one raises, so an incomplete answer
        // is not shown as a check that found nothing.
        for (const QJsonValue &v : JSA(d, QStringLiteral("productWarning"))) {
            TStokUyariJsonDto u;
            ortak(Eleman(v), u.Stok, u.Renk, u.Aciklama);
            r.StokUyariList.push_back(std::move(u));
        }
        for (const QJsonValue &v : JSA(d, QStringLiteral("productInteraction"))) {
            TStokEtkilesimiJsonDto u;
            ortak(Eleman(v), u.Stok, u.Renk, u.Aciklama);
            // Eleman has already made sure in the line above that the row is an object, so the
            // plain conversion is enough.
            u.EtkilenenStok = Urun(JSO(v.toObject(), QStringLiteral("affectingProduct")));
            r.StokEtkilesimiList.push_back(std::move(u));
        }
        for (const QJsonValue &v : JSA(d, QStringLiteral("productNutritionInteraction"))) {
            TStokBesinEtkilesimiJsonDto u;
            ortak(Eleman(v), u.Stok, u.Renk, u.Aciklama);
            const QJsonObject b = JSO(v.toObject(), QStringLiteral("affectingNutrition"));
            u.Besin.Id = Tamsayi(b, QStringLiteral("id"));
            u.Besin.Adi = M(b, QStringLiteral("name"));
            r.StokBesinEtkilesimiList.push_back(std::move(u));
        }
        for (const QJsonValue &v : JSA(d, QStringLiteral("productICDInteraction"))) {
            TStokIcdEtkilesimiJsonDto u;
            ortak(Eleman(v), u.Stok, u.Renk, u.Aciklama);
            u.IcdKod = Icd(JSO(v.toObject(), QStringLiteral("affectingICDCode")));
            r.StokIcdEtkilesimiList.push_back(std::move(u));
        }
        for (const QJsonValue &v : JSA(d, QStringLiteral("productPatientCharacteristicInteraction"))) {
            TStokHastaKategoriEtkilesimiJsonDto u;
            ortak(Eleman(v), u.Stok, u.Renk, u.Aciklama);
            const QJsonObject k = JSO(v.toObject(), QStringLiteral("affectingPatientCategory"));
            u.HastaKategori.Id = Tamsayi(k, QStringLiteral("id"));
            u.HastaKategori.Adi = M(k, QStringLiteral("name"));
            r.StokHastaKategoriEtkilesimiList.push_back(std::move(u));
        }
        for (const QJsonValue &v : JSA(d, QStringLiteral("productSymptomInteraction"))) {
            TStokSemptomEtkilesimiJsonDto u;
            ortak(Eleman(v), u.Stok, u.Renk, u.Aciklama);
            const QJsonObject s = JSO(v.toObject(), QStringLiteral("affectingSymptom"));
            u.Semptom.Id = Tamsayi(s, QStringLiteral("id"));
            u.Semptom.Adi = M(s, QStringLiteral("name"));
            r.StokSemptomEtkilesimiList.push_back(std::move(u));
        }
        return r;
    }
}

TStokOtcOneriDto TVademecumService::GetUrunOneriListesi(int aStokId)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    const TIstek istek{"GET", QStringLiteral("product-otc-recommendation/%1").arg(aStokId)};
    TStokOtcOneriDto r;
    try {
        bool hak = true;
        for (;;) {
            ConfigureByEczaneParametreleri();
            const QJsonObject cevap = Calistir(istek);
            if (!Basarili(cevap) && Yenile(cevap, hak))
                continue;
            // Also receives a refusal that could not be renewed, which TekOneri turns into an
            // ErrorDto. The only exceptions left are transport failures and damaged answers,
            // caught below.
            return TekOneri(cevap);
        }
    } catch (const Exception &e) {
        r.ErrorDto = AktarimHatasi(e.Message());
    }
    return r;
}

void TVademecumService::GetSingleUrunOneriListesiAsync(int aStokId, QObject *aGuard, TProcOfGetOneriListesiDone aDone)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesaji);
    // Sends once without renewing the token; TOneriZinciri looks at the returned ErrorDto and does
    // the renewal itself.
    AsyncCalistir(TIstek{"GET", QStringLiteral("product-otc-recommendation/%1").arg(aStokId)}, aGuard,
                  [done = std::move(aDone)](const QJsonObject *aCevap, const QString &aHata) {
                      TStokOtcOneriDto r;
                      try {
                          if (aCevap)
                              r = TekOneri(*aCevap);
                          else
                              r.ErrorDto = AktarimHatasi(aHata);
                      } catch (const Exception &e) {
                          r = TStokOtcOneriDto();
                          r.ErrorDto = AktarimHatasi(e.Message());
                      }
                      done(r);
                  });
}

TStokOtcOneriDto TVademecumService::GetMultipleUrunOneriListesi(const QList<int> &aIdList)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesajiToken);
    TIstek istek{"POST", QStringLiteral("recommendation")};
    istek.Form = {{QStringLiteral("products"), IdDizisi(aIdList)}, {QStringLiteral("patient-characteristics"), {}},
                  {QStringLiteral("symptoms"), {}},                 {QStringLiteral("nutritions"), {}},
                  {QStringLiteral("icdcodes"), {}},                 {QStringLiteral("diseases"), {}}};
    const QJsonObject cevap = Calistir(istek);
    TStokOtcOneriDto r;
    const TRecommendationDto c = CokluOneri(cevap);
    r.ErrorDto = c.ErrorDto;
    for (const TStokOtcOneriDto &s : c.OtcOneriDtoList) {
        // The suggestions of all products are merged into one list, and Stok keeps the last
        // product of the answer.
        r.Stok = s.Stok;
        for (const TOtcOneriDto &o : s.OtcOneriList)
            r.OtcOneriList.push_back(o);
    }
    return r;
}

void TVademecumService::GetMultipleUrunOneriListesiAsync(const TRecommendationRequestDto &aRequestDto, QObject *aGuard,
                                                         TProcOfGetMultipleOneriListesiDone aDone)
{
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesajiToken);
    // Written in the members' order, without blanks.
    QStringList urunler, icd;
    for (const TStokDosageDto &d : aRequestDto.StokDosageList)
        urunler << QStringLiteral("{\"id\":%1,\"dosage\":%2,\"dosagePeriod\":%3,\"period\":%4,\"periodAmount\":%5}")
                       .arg(d.VademecumStokId).arg(d.Dosage).arg(d.DosagePeriod).arg(d.Period).arg(d.PeriodAmount);
    for (const TStokIcdCodeDto &c : aRequestDto.StokIcdCodeList)
        icd << QStringLiteral("{\"name\":%1}").arg(JsonMetni(c.Name));
    // An empty list is sent as "[]" here, which covers a request made of diagnosis codes only, or
    // of products only.
    auto dizi = [](const QStringList &l) { return QLatin1Char('[') + l.join(QLatin1Char(',')) + QLatin1Char(']'); };
    TIstek istek{"POST", QStringLiteral("recommendation")};
    istek.Form = {{QStringLiteral("products"), dizi(urunler)},
                  {QStringLiteral("patient-characteristics"), {}},
                  {QStringLiteral("symptoms"), {}},
                  {QStringLiteral("nutritions"), {}},
                  {QStringLiteral("icdcodes"), dizi(icd)},
                  {QStringLiteral("diseases"), {}}};
    AsyncCalistir(istek, aGuard, [done = std::move(aDone)](const QJsonObject *aCevap, const QString &aHata) {
        TRecommendationDto r;
        try {
            if (aCevap)
                r = CokluOneri(*aCevap);
            else
                r.ErrorDto = AktarimHatasi(aHata);
        } catch (const Exception &e) {
            r = TRecommendationDto();
            r.ErrorDto = AktarimHatasi(e.Message());
        }
        done(r);
    });
}

TRespReportJsonDto TVademecumService::GetReport(const TReqReportJsonDto &aRequestDto)
{
    TRespReportJsonDto r;
    try {
        ConfigureByEczaneParametreleri();
        KimlikDenetle(KimlikMesaji);
        QStringList urunler, kodlar, icd;
        for (const TReqReportProductJsonDto &p : aRequestDto.Products)
            urunler << QStringLiteral("{\"id\":%1}").arg(p.Id);
        // The three lists have different forms: products and diagnoses are objects, the SGK codes
        // bare strings, as in ["A","B"].
        for (const TReqReportSGKCodeJsonDto &k : aRequestDto.SgkCodes)
            kodlar << JsonMetni(k.Code);
        for (const TReqIcdCodeJsonDto &i : aRequestDto.IcdCodes)
            icd << QStringLiteral("{\"name\":%1}").arg(JsonMetni(i.Name));
        // Unlike in the suggestion request, an empty list becomes an empty field and not "[]".
        auto dizi = [](const QStringList &l) { return l.isEmpty() ? QString() : QLatin1Char('[') + l.join(QLatin1Char(',')) + QLatin1Char(']'); };
        TIstek istek{"POST", QStringLiteral("report")};
        istek.Form = {{QStringLiteral("products"), dizi(urunler)},
                      {QStringLiteral("sgk-codes"), dizi(kodlar)},
                      {QStringLiteral("icd-codes"), dizi(icd)}};
        bool hak = true;
        for (;;) {
            ConfigureByEczaneParametreleri();
            const QJsonObject cevap = Calistir(istek);
            if (Basarili(cevap)) {
                r.Success = true;
                for (const QJsonValue &v : JSA(cevap, QStringLiteral("data"))) {
                    const QJsonObject o = Eleman(v);
                    r.ReportLinks.push_back({M(o, QStringLiteral("sgkCode")), M(o, QStringLiteral("rapRecLink"))});
                }
                return r;
            }
            const TErrorJsonDto e = HataOku(cevap);
            if (isTokenExpired(e.Code, e.Status)) {
                // A successful login repeats the request; when it fails, or the renewal has been
                // used, the service's message is returned with "[report]" in front.
                if (Yenile(cevap, hak))
                    continue;
                r.Success = false;
                r.ErrorMessage = QStringLiteral("[report]") + e.Messages;
                return r;
            }
            r.Success = false;
            r.ErrorMessage = QStringLiteral("[report]") + e.Messages;
            return r;
        }
    } catch (const Exception &e) {
        r.Success = false;
        // Links read before a damaged row are removed, so a failed result carries none.
        r.ReportLinks.clear();
        r.ErrorMessage = e.Message();
    }
    return r;
}

// ---- registration, sales, product page -------------------------------------

QString TVademecumService::TelefonlarJson(const QStringList &aTelefonlar)
{
    QStringList l;
    for (const QString &t : aTelefonlar)
        l << JsonMetni(t);
    return QLatin1Char('[') + l.join(QLatin1Char(',')) + QLatin1Char(']');
}

TEczEkleJsonDto TVademecumService::EczaneEkle(const QString &aGLN, const QString &aEzcaneAdi, const QString &aAdres,
                                              const QString &aEczaciAdi, const QString &aEczaciSoyadi,
                                              const QString &aEmail, const QStringList &aTelefonlar)
{
    // Gets a new token for the account chosen beforehand. Its result is not needed: the next line
    // loads the stored token or the placeholder, and a refusal then comes back in Error.
    Login();
    ConfigureByEczaneParametreleri();
    KimlikDenetle(KimlikMesajiVe);
    TIstek istek{"POST", QStringLiteral("create-pharmacy-user")};
    istek.Form = {{QStringLiteral("GLN"), aGLN}, {QStringLiteral("name"), aEzcaneAdi}, {QStringLiteral("address"), aAdres}};
    // The field is left out altogether when there are no phones.
    if (!aTelefonlar.isEmpty())
        istek.Form.append({QStringLiteral("phones"), TelefonlarJson(aTelefonlar)});
    istek.Form.append({QStringLiteral("pharmacist-name"), aEczaciAdi});
    istek.Form.append({QStringLiteral("pharmacist-surname"), aEczaciSoyadi});
    istek.Form.append({QStringLiteral("email"), aEmail});
    return EczaneCevabi(Calistir(istek));
}

TEczEkleJsonDto TVademecumService::EczaneSifreSifirla(int aEczId, const QString &aGLN, const QString &aEzcaneAdi,
                                                      const QString &, const QString &aEczaciAdi, const QString &,
                                                      const QString &)
{
    TEczEkleJsonDto r;
    try {
        ConfigureByEczaneParametreleri();
        KimlikDenetle(KimlikMesajiVe);
        TIstek istek{"POST", QStringLiteral("reset-pharmacy-user-password")};
        istek.Form = {{QStringLiteral("GLN"), aGLN}, {QStringLiteral("id"), QString::number(aEczId)},
                      {QStringLiteral("name"), aEzcaneAdi}, {QStringLiteral("pharmacist-name"), aEczaciAdi}};
        // The answer has the same form as that of a registration, so the new user name and
        // password are read by the same function. A failure to send becomes an Error here, where
        // EczaneEkle lets it raise.
        return EczaneCevabi(Calistir(istek));
    } catch (const Exception &e) {
        r.Error = AktarimHatasi(e.Message());
    }
    return r;
}

QString TVademecumService::PrescriptionId(const QString &aId)
{
    const QByteArray veri = aId.toUtf8();
    unsigned char ozet[EVP_MAX_MD_SIZE];
    unsigned int uzunluk = 0;
    if (EVP_Digest(veri.constData(), size_t(veri.size()), ozet, &uzunluk, EVP_sha256(), nullptr) != 1)
        throw Exception(QStringLiteral("SHA-256 özeti alınamadı."));
    // Only the digest leaves the program, not the id itself: 64 lowercase hexadecimal digits, the
    // same for the same id. An empty id has a digest as well and is not refused.
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(ozet), int(uzunluk)).toHex());
}

QString TVademecumService::SalesJson(const std::vector<TSalesStokJsonDto> &aStokList)
{
    if (aStokList.empty())
        return {};
    QStringList l;
    // The three texts are filled in by one arg call, which replaces the markers in a single pass.
    // With chained calls a product name containing "%2" would be taken for a marker.
    for (const TSalesStokJsonDto &s : aStokList) {
        // QString::number is locale-free: a decimal point whatever the workstation.
        l << QStringLiteral("{\"barcode\":%1, \"name\":%2, \"amount\":%3}")
                 .arg(JsonMetni(s.Barkod), JsonMetni(s.UrunAdi), QString::number(s.Miktar, 'g', 15));
    }
    return QLatin1Char('[') + l.join(QLatin1Char(',')) + QLatin1Char(']');
}

TResultJsonDto TVademecumService::Sales(const QString &aId, const std::vector<TSalesStokJsonDto> &aStokList, TSalesType)
{
    TResultJsonDto r;
    try {
        ConfigureByEczaneParametreleri();
        // Computed inside the try, so a failed digest comes back in Description like the other
        // failures.
        const QString id = PrescriptionId(aId);
        const QString urunler = SalesJson(aStokList);
        KimlikDenetle(KimlikMesaji);
        TIstek istek{"POST", QStringLiteral("sales")};
        istek.Form = {{QStringLiteral("sold-products"), urunler},
                      {QStringLiteral("prescription-id"), id},
                      {QStringLiteral("prescription-type"), QStringLiteral("2")}};
        const QJsonObject cevap = Calistir(istek);
        r.Success = Basarili(cevap);
        r.Description = r.Success ? QStringLiteral("Vademecum Satış Kaydedildi.") : HataOku(cevap).Messages;
    } catch (const Exception &e) {
        r.Success = false;
        r.Description = e.Message();
    }
    return r;
}

QString TVademecumService::UrunSayfasi(int aVademecumId) const
{
    QString taban = FAyarlar.UrunSayfasiAdresi.trimmed();
    // Removes each final slash, so an address written with or without them gives one slash before
    // "product".
    while (taban.endsWith(QLatin1Char('/')))
        taban.chop(1);
    return taban + QStringLiteral("/product/") + QString::number(aVademecumId) + QStringLiteral("?token=")
           + QString::fromLatin1(QUrl::toPercentEncoding(IframeToken)) + QStringLiteral("&uid=") + FAyarlar.ApplicationId;
}

TIlacBilgisiUrlDto TVademecumService::GetIlacBilgisiUrl(const QString &aBarkod1)
{
    ConfigureByEczaneParametreleri();
    TIlacBilgisiUrlDto r;
    // Tested before the search, so no request is made for a page that could not be opened. Hata()
    // accepts an empty page address, hence the separate test.
    if (const QString h = Tools::PlainAddressError(QUrl(FAyarlar.UrunSayfasiAdresi.trimmed()), QStringLiteral("Vademecum ürün sayfası"));
        !h.isEmpty()) {
        r.ErrorMessage = h;
        return r;
    }
    const std::optional<std::vector<TStokJsonDto>> bulunan =
        aBarkod1.trimmed().isEmpty() ? std::optional<std::vector<TStokJsonDto>>() : UrunArama(aBarkod1.trimmed(), TParameterType::ptBarcodes);
    if (!bulunan || bulunan->empty()) {
        r.ErrorMessage = QStringLiteral("Seçili Ürün Vademecumda Bulunamadı.");
        return r;
    }
    r.VademecumId = bulunan->back().Id;
    // Has to follow the search: UrunArama reloads the account and may renew the login, and the
    // address must carry the iframe token that is valid afterwards.
    r.Url = UrunSayfasi(r.VademecumId);
    r.Success = true;
    return r;
}
