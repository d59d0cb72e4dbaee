#include "main/SmsTools.h"

#include "common/BlockingHttp.h"
#include "common/ToolsDerinlik.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsSettings.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"

#include <QDomElement>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QUuid>

#include <cmath>
#include <optional>

namespace {

QMutex ayarKilidi;
std::optional<TSmsAyarlari> smsAyarlari;

// The keyword and opt-out text of the last GetAbortMessage.
QString sonAnahtarKelime;
QString sonIptalMesaji;

// A request object whose members keep the order they are written in (the
// gateway's documents are given in that order); values are escaped by the
// JSON rules.
class TSiraliJson {
public:
    TSiraliJson &Metin(const char *aAd, const QString &aDeger) { return Ham(aAd, JsonMetni(aDeger)); }
    TSiraliJson &Sayi(const char *aAd, qint64 aDeger) { return Ham(aAd, QByteArray::number(aDeger)); }
    TSiraliJson &Mantik(const char *aAd, bool aDeger) { return Ham(aAd, aDeger ? "true" : "false"); }
    TSiraliJson &Nesne(const char *aAd, const TSiraliJson &aNesne) { return Ham(aAd, aNesne.Json()); }
    TSiraliJson &Ham(const char *aAd, const QByteArray &aJson)
    {
        FUyeler << JsonMetni(QString::fromLatin1(aAd)) + ':' + aJson;
        return *this;
    }
    QByteArray Json() const { return '{' + FUyeler.join(',') + '}'; }

    static QByteArray JsonMetni(const QString &aMetin)
    {
        const QByteArray dizi = QJsonDocument(QJsonArray{aMetin}).toJson(QJsonDocument::Compact);
        return dizi.mid(1, dizi.size() - 2);
    }

private:
    QByteArrayList FUyeler;
};

// The credential every JSON request begins with; the reseller id goes as a
// string to some operations and as a number to others.
TSiraliJson Kimlik(const QString &aUser, const QString &aPass, bool aResellerSayi)
{
    TSiraliJson kimlik;
    kimlik.Metin("Username", aUser).Metin("Password", aPass);
    const QString reseller = SmsTools::Ayarlar().ResellerId.trimmed();
    if (aResellerSayi)
        kimlik.Sayi("ResellerID", reseller.toLongLong());
    else
        kimlik.Metin("ResellerID", reseller);
    return kimlik;
}

// A value in its JSON text form, a string without its quotes.
QString JsonDegeri(const QJsonValue &aDeger)
{
    switch (aDeger.type()) {
    case QJsonValue::String:
        return aDeger.toString();
    case QJsonValue::Double: {
        // A whole number is written without a decimal part; only one that
        // fits may be turned into an integer (1e300 does not).
        const double d = aDeger.toDouble();
        constexpr double kSinir = 9223372036854775808.0; // 2^63
        if (d >= -kSinir && d < kSinir && d == std::trunc(d))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    case QJsonValue::Bool:
        return aDeger.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    default:
        return QString::fromUtf8(QJsonDocument(QJsonArray{aDeger}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    }
}

QString Kirp(const QString &aMetin)
{
    QString s = aMetin.trimmed();
    if (s.size() >= 2 && s.startsWith(QLatin1Char('"')) && s.endsWith(QLatin1Char('"')))
        s = s.mid(1, s.size() - 2);
    return s.trimmed();
}

// A gateway's answer: the object and its status; Okundu is false when the
// answer is no JSON object or has no status.
struct TJsonCevap {
    QJsonObject Nesne;
    bool Okundu = false;
    QString Kod;
    QString Aciklama;
    bool Basarili() const { return Okundu && Kod == QLatin1String("200"); }
};

TJsonCevap JsonIste(const QString &aYol, const QByteArray &aIstek)
{
    TJsonCevap cevap;
    const QByteArray govde = SmsTools::SMS_RunXMLJSON(aYol, aIstek);
    // Shown like the gateway's other failures: the caller goes on without an answer.
    if (const auto derin = Tools::JsonDerinlikHatasi(govde, QStringLiteral("SMS servisinin cevabı"))) {
        Tools::MessageDialog(QStringLiteral("Hata"), *derin);
        return cevap;
    }
    const QJsonDocument belge = QJsonDocument::fromJson(govde);
    if (!belge.isObject())
        return cevap;
    cevap.Nesne = belge.object();
    if (!cevap.Nesne.value(QLatin1String("Status")).isObject())
        return cevap;
    const QJsonObject durum = cevap.Nesne.value(QLatin1String("Status")).toObject();
    cevap.Okundu = true;
    cevap.Kod = Kirp(JsonDegeri(durum.value(QLatin1String("Code"))));
    cevap.Aciklama = JsonDegeri(durum.value(QLatin1String("Description")));
    return cevap;
}

void DurumMesaji(const TJsonCevap &aCevap)
{
    if (aCevap.Okundu)
        SmsTools::SMS_LErrorMsg(aCevap.Kod, aCevap.Aciklama);
}

} // namespace

TSmsAyarlari TSmsAyarlari::ProgramAyarindan()
{
    TSmsAyarlari a;
    a.JsonAdresi = Tools::ReadProgramAyarIni(QStringLiteral("SmsJsonAdresi")).trimmed();
    a.ResellerId = Tools::ReadProgramAyarIni(QStringLiteral("SmsResellerId")).trimmed();
    a.ActionAdresi = Tools::ReadProgramAyarIni(QStringLiteral("SmsActionAdresi")).trimmed();
    a.SmsApiAdresi = Tools::ReadProgramAyarIni(QStringLiteral("SmsApiAdresi")).trimmed();
    const QString mo = Tools::ReadProgramAyarIni(QStringLiteral("SmsIptalNumarasi")).trimmed();
    if (!mo.isEmpty())
        a.MoAliciNo = mo;
    bool ok = false;
    const int saniye = Tools::ReadProgramAyarIni(QStringLiteral("SmsZamanAsimiSn")).trimmed().toInt(&ok);
    if (ok && saniye > 0)
        a.ZamanAsimiMs = std::min(saniye, 600) * 1000;
    return a;
}

bool TSmsAyarlari::AdresGecerli(const QUrl &aAdres) { return AdresHatasi(aAdres).isEmpty(); }

QString TSmsAyarlari::AdresHatasi(const QUrl &aAdres)
{
    const QString sema = aAdres.scheme().toLower();
    if (!aAdres.isValid() || aAdres.host().isEmpty()
        || (sema != QLatin1String("http") && sema != QLatin1String("https")))
        return QStringLiteral("Hata ->SMS sunucusunun adresi program ayarlarında girilmemiş ya da geçersiz.");
    const QString hata = Tools::PlainAddressError(aAdres, QStringLiteral("SMS"));
    return hata.isEmpty() ? QString() : QStringLiteral("Hata ->") + hata;
}

const TSmsAyarlari &SmsTools::Ayarlar()
{
    const QMutexLocker kilit(&ayarKilidi);
    if (!smsAyarlari)
        smsAyarlari = TSmsAyarlari::ProgramAyarindan();
    return *smsAyarlari;
}

void SmsTools::SetAyarlar(const TSmsAyarlari &aAyarlar)
{
    const QMutexLocker kilit(&ayarKilidi);
    smsAyarlari = aAyarlar;
}

QString SmsTools::TurkToEnglishStr(const QString &Str)
{
    static const QString turkce = QStringLiteral("ÇÖÜçöüĞğİıŞş");
    static const QString ascii = QStringLiteral("COUcouGgIiSs");
    QString sonuc = Str;
    for (QChar &c : sonuc) {
        const qsizetype i = turkce.indexOf(c);
        if (i >= 0)
            c = ascii.at(i);
    }
    return sonuc;
}

QString SmsTools::GetValidPhone(const QString &APhone)
{
    QString rakamlar;
    for (const QChar c : APhone)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            rakamlar += c;
    return rakamlar.size() > 10 ? rakamlar.right(10) : rakamlar;
}

QString SmsTools::GetAbortMessage()
{
    return GetAbortMessage(TAppManager::GetInstance().ProgramParametreleri());
}

QString SmsTools::GetAbortMessage(const TProgramParametreleri *aParametreler)
{
    sonAnahtarKelime.clear();
    sonIptalMesaji.clear();
    if (aParametreler)
        for (const TSMSFirma &firma : aParametreler->SMSFirma)
            if (firma.Id == aParametreler->SMS_FirmaID) { // the last one counts, as in GetSmsFirma
                sonAnahtarKelime = firma.AnahtarKelime;
                sonIptalMesaji = firma.IptalMesaji;
            }
    if (sonAnahtarKelime.isEmpty() || sonIptalMesaji.isEmpty())
        return {};
    QString metin = sonIptalMesaji;
    metin.replace(QStringLiteral("#ANAHTAR#"), sonAnahtarKelime);
    return TurkToEnglishStr(QLatin1Char(' ') + metin);
}

QString SmsTools::ExtractFirstSperator(QString &DStr, const QString &DSep)
{
    const qsizetype i = DSep.isEmpty() ? -1 : DStr.indexOf(DSep);
    if (i < 0) {
        QString hepsi = DStr;
        DStr.clear();
        return hepsi;
    }
    const QString ilk = DStr.left(i);
    DStr.remove(0, i + DSep.size());
    return ilk;
}

QString SmsTools::GetNodeValue(const QDomElement &AOwnerNode, const QString &ANodeName, const QString &ADefault)
{
    const QDomElement e = AOwnerNode.firstChildElement(ANodeName);
    return e.isNull() ? ADefault : e.text();
}

QByteArray SmsTools::SMS_RunXMLJSON(const QString &_URL, const QByteArray &JsonToSend)
{
    const QString taban = Ayarlar().JsonAdresi;
    const QUrl adres(taban.endsWith(QLatin1Char('/')) ? taban + _URL : taban + QLatin1Char('/') + _URL);
    if (const QString hata = TSmsAyarlari::AdresHatasi(adres); !hata.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Hata"), hata);
        return {};
    }
    QNetworkRequest istek(adres);
    istek.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    istek.setRawHeader("Content-Encoding", "utf-8");
    istek.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    istek.setMaximumRedirectsAllowed(5);
    const Tools::THttpAnswer cevap = Tools::BlockingHttp(istek, "POST", JsonToSend, Ayarlar().ZamanAsimiMs);
    if (!cevap.Ok()) {
        Tools::MessageDialog(QStringLiteral("Hata"),
                             QStringLiteral("Hata ->") + (cevap.TimedOut  ? QStringLiteral("Zaman aşımı")
                                                          : cevap.TooLarge ? Tools::TooLargeMessage(QStringLiteral("SMS"))
                                                                           : cevap.ErrorText));
        return {};
    }
    return cevap.Body;
}

void SmsTools::SMS_LErrorMsg(const QString &Code, const QString &Desc)
{
    static const QList<std::pair<const char *, const char *>> istemci = {
        {"Bad Request", "İstemci hatası"},
        {"Destination address (To) is empty or invalid", "İstemci hatası, numara girilmemiş veya yanlış girilmiş."},
        {"Source address (From) is invalid", "İstemci hatası, gönderen adı geçersiz."},
        {"Balance must be different than zero",
         "İstemci hatası, eklemek istediğiniz kredi miktarı sıfırdan daha büyük olmalı."},
        {"Specify Owner", "İstemci hatası, kullanıcısının sahibini seçmediniz."},
        {"User Type Not Allowed", "İstemci hatası, kullanıcısının tipi geçersiz."},
        {"SMS text empty", "İstemci hatası, mesaj metni girilmemiş."},
    };
    static const QList<std::pair<const char *, const char *>> kodlar = {
        {"401", "Kullanıcı adı ve/veya şifre yanlış."},
        {"402", "Yetersiz kredi."},
        {"403", "Yapmak istediği işlemi için yetki yok."},
        {"404", "İstediğiniz bilgi bulunamadı."},
        {"406", "Verilen numaraya SMS atılamıyor."},
        {"407", "Hesap operator tarafında aktif değil."},
        {"409", "Kullancı adı geçerli değil."},
        {"412", "Kullanıcının fiyat planı yok veya cep telefonu formatı yanlış."},
        {"413", "Mesaj metni izin verilen boyuttan daha büyüktür."},
        {"415", "Geçersiz değer. Kullanıcı adı veya gönderen adı geçersiz."},
        {"423", "Mesaj iptal edilemiyor."},
        {"500", "Sunucu hatası."},
    };
    QString mesaj;
    if (Code == QLatin1String("400")) {
        for (const auto &[parca, metin] : istemci)
            if (Desc.contains(QLatin1String(parca))) {
                mesaj = QString::fromUtf8(metin);
                break;
            }
    } else {
        for (const auto &[kod, metin] : kodlar)
            if (Code == QLatin1String(kod))
                mesaj = QString::fromUtf8(metin);
    }
    if (!mesaj.isEmpty())
        Tools::MessageDialog(QStringLiteral("Uyarı"), mesaj);
}

QString SmsTools::GetSenderNameMo(const QString &User, const QString &Pass)
{
    const TJsonCevap cevap = JsonIste(QStringLiteral("json/syncreply/GetSenders"),
                                      TSiraliJson().Nesne("Credential", Kimlik(User, Pass, false)).Json());
    if (!cevap.Basarili()) {
        DurumMesaji(cevap);
        return {};
    }
    QString son;
    for (const QJsonValue &v : cevap.Nesne.value(QLatin1String("Senders")).toArray())
        son = Kirp(JsonDegeri(v.toObject().value(QLatin1String("SenderName"))));
    return son;
}

int SmsTools::GetKontorMo(const QString &User, const QString &Pass)
{
    const TJsonCevap cevap = JsonIste(QStringLiteral("json/syncreply/GetCredit"),
                                      TSiraliJson().Nesne("Credential", Kimlik(User, Pass, false)).Json());
    if (!cevap.Basarili()) {
        DurumMesaji(cevap);
        return 0;
    }
    bool ok = false;
    const int kredi = Kirp(JsonDegeri(cevap.Nesne.value(QLatin1String("Credit")))).toInt(&ok);
    return ok ? kredi : 0;
}

QString SmsTools::SMSSendMulti(const QString &aUser, const QString &aPass, const QString &aSenderName,
                               const QDateTime &, const QList<TSmsDto> &SmsList, bool &aError)
{
    QByteArrayList alicilar;
    for (const TSmsDto &sms : SmsList)
        alicilar << TSiraliJson()
                        .Metin("Msisdn", sms.PhoneNumber)
                        .Metin("Name", QString())
                        .Metin("Surname", QString())
                        .Metin("CustomField1", QStringLiteral("[Mesaj1]:") + sms.Messages)
                        .Json();
    TSiraliJson mesaj;
    mesaj.Metin("SmsCoding", QStringLiteral("String"))
        .Metin("SenderName", aSenderName)
        .Sayi("Route", 0)
        .Sayi("ValidityPeriod", 0)
        .Mantik("Commercial", false)
        .Mantik("SkipAhs", false)
        .Metin("DataCoding", QStringLiteral("Default"))
        .Ham("ToMsisdns", '[' + alicilar.join(',') + ']')
        .Ham("ToGroups", "[0]")
        .Mantik("IsCreateFromTeplate", true)
        .Metin("SmsTitle", QString())
        .Metin("SmsContent", QStringLiteral("[Mesaj1]"))
        .Metin("RequestGuid", QString())
        .Mantik("CanSendSmsToDuplicateMsisdn", false)
        .Metin("SmsSendingType", QStringLiteral("ByNumber"))
        .Metin("ApprovedKey", QString());
    const TJsonCevap cevap = JsonIste(QStringLiteral("Json/syncreply/SendInstantSms"),
                                      TSiraliJson()
                                          .Nesne("Credential", Kimlik(aUser, aPass, true))
                                          .Nesne("Sms", mesaj)
                                          .Json());
    aError = !cevap.Basarili();
    if (aError) {
        DurumMesaji(cevap);
        return {};
    }
    // The id is kept whole: report rows are found again by it.
    return Kirp(JsonDegeri(cevap.Nesne.value(QLatin1String("MessageID"))));
}

QStringList SmsTools::GetQueryMo(const QString &User, const QString &, const QString &Pass, const QString &TimerID,
                                 int PageSize, bool &Error)
{
    // The send id and page size are written as numbers, unchanged.
    bool sayi = false;
    TimerID.trimmed().toLongLong(&sayi);
    TSiraliJson istek;
    istek.Nesne("Credential", Kimlik(User, Pass, true))
        .Ham("SmsHistoryID", sayi ? TimerID.trimmed().toLatin1() : TSiraliJson::JsonMetni(TimerID))
        .Sayi("StartPage", 0)
        .Sayi("PageSize", PageSize);
    const TJsonCevap cevap = JsonIste(QStringLiteral("Json/syncreply/GetSmsHistoryDetails"), istek.Json());
    Error = !cevap.Basarili();
    if (Error) {
        DurumMesaji(cevap);
        return {};
    }
    QStringList satirlar;
    for (const QJsonValue &v : cevap.Nesne.value(QLatin1String("SmsHistoryDetails")).toArray()) {
        const QJsonObject o = v.toObject();
        QString numara = Kirp(JsonDegeri(o.value(QLatin1String("Target"))));
        if (numara.startsWith(QLatin1Char('9')))
            numara.remove(0, 1);
        numara = numara.trimmed();
        const int durum = Kirp(JsonDegeri(o.value(QLatin1String("Status")))).toInt();
        satirlar << TimerID + QLatin1Char(' ') + numara + QLatin1Char(' ') + QString::number(durum);
    }
    return satirlar;
}

QStringList SmsTools::SMS_GetMo2(const QString &, const QString &, const QString &)
{
    return {};
}

TSmsGonderimSonucu SmsTools::SmsGonder(const QString &aUser, const QString &aPass, const QString &aSenderName,
                                       const QList<TSmsDto> &SmsList, const QStringList &aIptalListesi)
{
    TSmsGonderimSonucu sonuc;
    QSet<QString> iptal;
    for (const QString &numara : aIptalListesi)
        if (const QString n = GetValidPhone(numara); !n.isEmpty())
            iptal.insert(n);
    QList<TSmsDto> gidecek;
    for (const TSmsDto &sms : SmsList)
        (iptal.contains(GetValidPhone(sms.PhoneNumber)) ? sonuc.IptalEdenler : gidecek).append(sms);
    if (gidecek.isEmpty()) {
        sonuc.Error = false;
        return sonuc;
    }
    const int kontor = GetKontorMo(aUser, aPass);
    if (kontor < gidecek.size()) {
        sonuc.KontorYetmeyen = gidecek.mid(std::max(kontor, 0));
        gidecek = gidecek.first(std::max(kontor, 0));
    }
    if (gidecek.isEmpty()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"), QStringLiteral("SMS gönderimi için yeterli kontörünüz yok!"));
        return sonuc;
    }
    sonuc.MessageId = SMSSendMulti(aUser, aPass, aSenderName, QDateTime::currentDateTime(), gidecek, sonuc.Error);
    if (!sonuc.Error)
        sonuc.Gonderilenler = gidecek;
    return sonuc;
}

QString SmsTools::GeciciGonderimId()
{
    return QStringLiteral("B-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}
