/*
 * Turns operations of the web API into one POST of a JSON object each and the reply into a typed
 * answer. The public methods list the request members and give a filler for the fields their own
 * answer adds; TNorvikApiCall::Run sends, checks, reads the common members and turns a raised
 * error into an answer. The member readers raise on text they cannot convert, and Run relies on
 * that. The service object carries the base address, the credentials, the last reply and the token
 * between calls without a lock, so one object serves one call at a time.
 */
#include "main/NorvikApiService.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/JsonTools.h"
#include "db/connection/DeploymentSettings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkRequest>
#include <QPair>
#include <QRegularExpression>

namespace {

using TMembers = Tools::TJsonMembers;
using Tools::OrderedJson;

QString MemberText(const QJsonObject &aObject, const QString &aName)
{
    return Tools::JsonMemberText(aObject, aName);
}

// Goes through the member's text, so toInt decides: "12" gives 12, while empty text, "1.5" or a
// number beyond int raises. The message names the member, and Run puts it into the failed answer.
int MemberInt(const QJsonObject &aObject, const QString &aName)
{
    bool ok = false;
    const int value = MemberText(aObject, aName).toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("\"%1\" bir tam sayı değil.").arg(aName));
    return value;
}

// Compares without regard to case, so "True" and "true" both count. Other text raises, "1" and
// empty text included, instead of passing for false.
bool MemberBool(const QJsonObject &aObject, const QString &aName)
{
    const QString text = MemberText(aObject, aName);
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    throw Exception(QStringLiteral("\"%1\" bir mantıksal değer değil.").arg(aName));
}

// Tries the form with a blank between date and time first, then ISO 8601, such as the form with a
// T in that place. Text without a zone is taken as local time. An empty or unreadable date raises,
// so a null date does not reach the answer unnoticed.
QDateTime MemberDateTime(const QJsonObject &aObject, const QString &aName)
{
    const QString text = MemberText(aObject, aName).trimmed();
    QDateTime value = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!value.isValid())
        value = QDateTime::fromString(text, Qt::ISODate);
    if (!value.isValid())
        throw Exception(QStringLiteral("\"%1\" bir tarih değil: %2").arg(aName, text));
    return value;
}

// arg replaces both places of %1 at once, so the one argument is enough: "GetToken" appears at the
// start and again before "servisinden".
QString InvalidJsonMessage(const QString &aOperation)
{
    return QStringLiteral("%1 failed. %1 servisinden dönen Json geçerli değil").arg(aOperation);
}

} // namespace

// One operation: the POST, the answer's JSON and the common members.
class TNorvikApiCall {
public:
    // aResource is the path piece under the base address, aOperation only serves the message for a
    // reply that is no JSON object, and aFill reads what TResp adds to TRespBaseDto. The answer is
    // made before the try, so the caller gets an object also when the request fails: judge the
    // outcome by Success, not by a null pointer.
    template <typename TResp, typename TFill>
    static std::unique_ptr<TResp> Run(TNorvikApiService &aService, const QString &aResource, const TMembers &aRequest,
                                      const QString &aOperation, TFill aFill)
    {
        auto resp = std::make_unique<TResp>();
        try {
            // The resource is relative, so it lands behind the last slash of the base path;
            // BaseUrlForHost and SetBaseUrl both see to that slash.
            QNetworkRequest request(aService.FBaseUrl.resolved(QUrl(aResource)));
            request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json;charset=UTF-8"));
            request.setRawHeader("Accept", "application/json");
            request.setRawHeader("Accept-Charset", "UTF-8");
            // A redirect could lead away from the checked address: it is an error.
            request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
            // Qt's transfer timeout and the options below get the same 30000 ms; change both
            // through TimeoutMs, which the message for a timeout also uses (30000 / 1000 = 30
            // seconds).
            request.setTransferTimeout(TNorvikApiService::TimeoutMs);
            Tools::THttpOptions options;
            options.TimeoutMs = TNorvikApiService::TimeoutMs;
            options.Cancelled = aService.FCancelled;
            const Tools::THttpAnswer answer = Tools::BlockingHttp(request, "POST", OrderedJson(aRequest), options);
            // Stored before the checks, so ResultAsJson shows the raw body also after an HTTP
            // error or a reply that cannot be parsed. If BlockingHttp itself raises, the text of
            // the previous call stays.
            aService.FResultAsJson = QString::fromUtf8(answer.Body);
            // Timeout, stop and size are tested before the status, so that each gets its own
            // message instead of the general one below.
            if (answer.TimedOut)
                throw Exception(QStringLiteral("Web servisi %1 saniye içinde cevap vermedi.").arg(TNorvikApiService::TimeoutMs / 1000));
            if (answer.Cancelled)
                throw Exception(QStringLiteral("Web servisi isteği durduruldu."));
            if (answer.TooLarge)
                throw Exception(Tools::TooLargeMessage(QStringLiteral("Web")));
            // Only 2xx passes. With a code the message starts with it, as in "HTTP 404: ..."; a
            // status of 0 has no code to show, so the error text stands alone.
            if (answer.Status < 200 || answer.Status > 299)
                throw Exception(answer.Status > 0 ? QStringLiteral("HTTP %1: %2").arg(answer.Status).arg(answer.ErrorText)
                                                  : answer.ErrorText);
            const QJsonDocument doc = Tools::JsonOku(answer.Body, QStringLiteral("Web servisinin cevabı"));
            // Valid JSON that is no object, such as [1,2], returns here without a raise, so
            // StatusCode keeps its initial 0 and does not become 3.
            if (!doc.isObject()) {
                resp->Success = false;
                resp->StatusMessage = InvalidJsonMessage(aOperation);
                return resp;
            }
            const QJsonObject o = doc.object();
            // Tested by itself before the readers run, so that an object of some other kind is
            // refused with a message that says what is lacking.
            if (!o.contains(QLatin1String("Success")))
                throw Exception(QStringLiteral("Cevapta \"Success\" yok."));
            resp->Success = MemberBool(o, QStringLiteral("Success"));
            resp->StatusCode = MemberInt(o, QStringLiteral("StatusCode"));
            resp->StatusMessage = MemberText(o, QStringLiteral("StatusMessage"));
            // Runs last and whatever Success says. When a member cannot be converted, the catch
            // below replaces the status just read, while fields filled before the raise keep their
            // values; a caller must look at Success before using them.
            aFill(*resp, o);
        } catch (const std::exception &e) {
            // Success can already be true when aFill raises, so it has to be set back here. Code 3
            // is the one this side gives; GetToken uses it too for missing credentials.
            resp->Success = false;
            resp->StatusCode = 3;
            resp->StatusMessage = QString::fromUtf8(e.what());
        }
        return resp;
    }
};

namespace {
// For operations whose answer has the common members only. It takes the base type, which is the
// TResp those calls use.
const auto kNoMembers = [](TRespBaseDto &, const QJsonObject &) {};

// Wraps each entry in an object of its own: "a" and "b" become [{"Item":"a"},{"Item":"b"}]. An
// empty list becomes [], so the member is present in the request either way.
QJsonArray ItemsJson(const QList<TParametreItemDto> &aItems)
{
    QJsonArray items;
    for (const TParametreItemDto &item : aItems)
        items.append(QJsonObject{{QStringLiteral("Item"), item.Item}});
    return items;
}
} // namespace

// The host setting is read once, here; a later change does not reach an existing object. The user
// name and password stay empty for the object's whole life, so GetToken answers with an error
// without sending.
TNorvikApiService::TNorvikApiService() : FBaseUrl(BaseUrlForHost(ApiHost())) {}

TNorvikApiService::TNorvikApiService(const QString &aUsername, const QString &aPassword)
    : FBaseUrl(BaseUrlForHost(ApiHost())), FUsername(aUsername), FPassword(aPassword)
{
}

QString TNorvikApiService::ApiHost()
{
    return DeploymentSettings::Value(QStringLiteral("NorvikApiHost")).trimmed();
}

QString TNorvikApiService::MusteriNo()
{
    return DeploymentSettings::Value(QStringLiteral("MusteriNo")).trimmed();
}

// aHost is the bare host name, since scheme, port and path are added here. The final slash of the
// path is needed by Run, which resolves the resource against it.
QUrl TNorvikApiService::BaseUrlForHost(const QString &aHost)
{
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setHost(aHost);
    url.setPort(443);
    url.setPath(QStringLiteral("/norvikapi/norvikapiservice/"));
    return url;
}

void TNorvikApiService::SetBaseUrl(const QUrl &aUrl)
{
    // The user name and password go in every request: https only, also on
    // this machine.
    if (const QString hata = Tools::PlainAddressError(aUrl, QStringLiteral("Web")); !hata.isEmpty())
        throw Exception(hata);
    // Reached only when the check found nothing, so a refused address leaves the earlier one in
    // force.
    FBaseUrl = aUrl;
    // Without the final slash, resolving would replace the last path segment:
    // "/norvikapi/norvikapiservice" with "DuyuruCevapla" would give "/norvikapi/DuyuruCevapla".
    if (!FBaseUrl.path().endsWith(u'/'))
        FBaseUrl.setPath(FBaseUrl.path() + u'/');
}

std::unique_ptr<TRespBaseDto> TNorvikApiService::AddUpdateInformation(const TReqAddUpdateInformationDto &InfoDto)
{
    return TNorvikApiCall::Run<TRespBaseDto>(*this, QStringLiteral("AddUpdateInformation"),
                                             {{QStringLiteral("AppType"), InfoDto.AppType},
                                              {QStringLiteral("SeriNo"), InfoDto.SeriNo},
                                              {QStringLiteral("ParametreKey"), InfoDto.ParametreKey},
                                              {QStringLiteral("ParametreData"), ItemsJson(InfoDto.ParametreData)}},
                                             QStringLiteral("AddUpdateInformation"), kNoMembers);
}

std::unique_ptr<TRespBaseDto> TNorvikApiService::DuyuruCevapla(const TReqDuyuruCevapDto &aDuyuruCevaplaDto)
{
    return TNorvikApiCall::Run<TRespBaseDto>(*this, QStringLiteral("DuyuruCevapla"),
                                             {{QStringLiteral("DuyuruId"), aDuyuruCevaplaDto.DuyuruId},
                                              {QStringLiteral("SeriNo"), aDuyuruCevaplaDto.SeriNo},
                                              {QStringLiteral("KullaniciKod"), aDuyuruCevaplaDto.KullaniciKod},
                                              {QStringLiteral("Cevap"), aDuyuruCevaplaDto.Cevap}},
                                             QStringLiteral("DuyuruCevapla"), kNoMembers);
}

// The serial number travels as "SerialNo" here but as "SeriNo" in the other requests that carry
// it, so member names cannot be copied from one operation to another.
std::unique_ptr<TRespBaseDto> TNorvikApiService::SetProductUsage(const TReqSetProductUsageDto &d)
{
    return TNorvikApiCall::Run<TRespBaseDto>(
        *this, QStringLiteral("SetProductUsage"),
        {{QStringLiteral("AppType"), d.AppType},     {QStringLiteral("SerialNo"), d.SerialNo},
         {QStringLiteral("Version"), d.Version},     {QStringLiteral("Firma"), d.Firma},
         {QStringLiteral("Sehir"), d.Sehir},         {QStringLiteral("Unvan"), d.Unvan},
         {QStringLiteral("VergiDaire"), d.VergiDaire}, {QStringLiteral("VergiNo"), d.VergiNo},
         {QStringLiteral("SskNo"), d.SskNo},         {QStringLiteral("Url"), d.Url},
         {QStringLiteral("Email"), d.Email},         {QStringLiteral("Telefon1"), d.Telefon1},
         {QStringLiteral("Telefon2"), d.Telefon2},   {QStringLiteral("Fax"), d.Fax}},
        QStringLiteral("SetProductUsage"), kNoMembers);
}

std::unique_ptr<TRespDuyuruDto> TNorvikApiService::GetActiveDuyuru(const QString &aSeriNo, const QString &aKullaniciKod,
                                                                   int aAppType)
{
    return TNorvikApiCall::Run<TRespDuyuruDto>(
        *this, QStringLiteral("GetActiveDuyuru"),
        {{QStringLiteral("SeriNo"), aSeriNo}, {QStringLiteral("KullaniciKod"), aKullaniciKod}, {QStringLiteral("AppType"), aAppType}},
        QStringLiteral("GetActiveDuyuru"), [](TRespDuyuruDto &r, const QJsonObject &o) {
            r.Id = MemberInt(o, QStringLiteral("Id"));
            r.Tarih = MemberDateTime(o, QStringLiteral("Tarih"));
            r.Aciklama = MemberText(o, QStringLiteral("Aciklama"));
            r.Link = MemberText(o, QStringLiteral("Link"));
        });
}

std::unique_ptr<TRespCustomerInformationsDto> TNorvikApiService::GetCustomerInformations(int AppType)
{
    return TNorvikApiCall::Run<TRespCustomerInformationsDto>(
        *this, QStringLiteral("GetCustomerInformations"), {{QStringLiteral("AppType"), AppType}},
        QStringLiteral("GetCustomerInformations"), [](TRespCustomerInformationsDto &r, const QJsonObject &o) {
            // A missing "Items", or one that is no array, gives an empty array, so the answer then
            // has no items and no error.
            for (const QJsonValue &v : o.value(QLatin1String("Items")).toArray()) {
                const QJsonObject e = v.toObject();
                TCustomerInformationDto item;
                item.Id = MemberInt(e, QStringLiteral("Id"));
                item.AppType = MemberInt(e, QStringLiteral("AppType"));
                item.SeriNo = MemberText(e, QStringLiteral("SeriNo"));
                item.ParametreKey = MemberText(e, QStringLiteral("ParametreKey"));
                const QString data = MemberText(e, QStringLiteral("ParametreData"));
                // Splitting empty text would give one empty line, hence the test. "\r\n" stands
                // first in the pattern so that it counts as one break: "a\r\nb" gives "a" and "b",
                // without an empty line between. A break at the very end does add an empty last
                // item.
                if (!data.isEmpty())
                    for (const QString &line : data.split(QRegularExpression(QStringLiteral("\r\n|\n|\r"))))
                        item.ParametreData.append({line});
                r.Items.push_back(std::move(item));
            }
        });
}

std::unique_ptr<TRespGetTokenDto> TNorvikApiService::GetToken()
{
    // Nothing is sent without both credentials. The answer is built by hand in the shape Run gives
    // a failure: Success keeps its initial false and the code is 3.
    if (FUsername.isEmpty() || FPassword.isEmpty()) {
        auto resp = std::make_unique<TRespGetTokenDto>();
        resp->StatusCode = 3;
        resp->StatusMessage = QStringLiteral("Kodu ve şifre alanları boş olamaz.");
        return resp;
    }
    return TNorvikApiCall::Run<TRespGetTokenDto>(
        *this, QStringLiteral("gettoken"), {{QStringLiteral("Username"), FUsername}, {QStringLiteral("Password"), FPassword}},
        QStringLiteral("GetToken"), [this](TRespGetTokenDto &r, const QJsonObject &o) {
            r.Token = MemberText(o, QStringLiteral("Token"));
            // Kept for Token(). Capturing this is possible because Run calls the filler before it
            // returns. A call that fails before this point leaves the earlier token in place.
            FToken = r.Token;
        });
}

std::unique_ptr<TRespIsNielsenUserDto> TNorvikApiService::IsNielsenUser(const QString &aSeriNo, int aVersiyon,
                                                                         bool isFromNielsenExe)
{
    return TNorvikApiCall::Run<TRespIsNielsenUserDto>(
        *this, QStringLiteral("IsNielsenUser"),
        {{QStringLiteral("SeriNo"), aSeriNo}, {QStringLiteral("Versiyon"), aVersiyon}, {QStringLiteral("isFromNielsenExe"), isFromNielsenExe}},
        QStringLiteral("IsNeilsenUser"), [](TRespIsNielsenUserDto &r, const QJsonObject &o) {
            r.IsNielsenUser = MemberBool(o, QStringLiteral("IsNielsenUser"));
            r.PerakendeciKodu = MemberText(o, QStringLiteral("PerakendeciKodu"));
            const int sekli = MemberInt(o, QStringLiteral("CalismaSekli"));
            // Only 1 and 2 are taken over; another number, 7 for example, becomes csBelirsiz
            // instead of an enumeration value without a name. Text that is no number has already
            // raised in MemberInt.
            r.CalismaSekli = sekli == csGunluk || sekli == csHaftalik ? TCalismaSekli(sekli) : csBelirsiz;
            r.NielsenVersiyon = MemberText(o, QStringLiteral("NielsenVersiyon"));
            r.FtpUser = MemberText(o, QStringLiteral("FtpUser"));
            r.FtpSifre = MemberText(o, QStringLiteral("FtpSifre"));
            r.FtpAdres = MemberText(o, QStringLiteral("FtpAdres"));
            r.FtpPort = MemberInt(o, QStringLiteral("FtpPort"));
            r.FtpDestinationFolder = MemberText(o, QStringLiteral("FtpDestinationFolder"));
        });
}

// The flag goes out as "isFromSanofiExe", with a capital S that the parameter name lacks. As in
// IsNielsenUser, a port that is no whole number fails the entire answer.
std::unique_ptr<TRespIsSanofiUserDto> TNorvikApiService::IsSanofiUser(const QString &aSeriNo, int aVersiyon,
                                                                       bool isFromsanofiExe)
{
    return TNorvikApiCall::Run<TRespIsSanofiUserDto>(
        *this, QStringLiteral("IsSanofiUser"),
        {{QStringLiteral("SeriNo"), aSeriNo}, {QStringLiteral("Versiyon"), aVersiyon}, {QStringLiteral("isFromSanofiExe"), isFromsanofiExe}},
        QStringLiteral("IsSanofiUser"), [](TRespIsSanofiUserDto &r, const QJsonObject &o) {
            r.IsSanofiUser = MemberBool(o, QStringLiteral("IsSanofiUser"));
            r.Gln = MemberText(o, QStringLiteral("Gln"));
            r.SanofiVersiyon = MemberText(o, QStringLiteral("SanofiVersiyon"));
            r.FtpUser = MemberText(o, QStringLiteral("FtpUser"));
            r.FtpSifre = MemberText(o, QStringLiteral("FtpSifre"));
            r.FtpAdres = MemberText(o, QStringLiteral("FtpAdres"));
            r.FtpPort = MemberInt(o, QStringLiteral("FtpPort"));
            r.FtpDestinationFolder = MemberText(o, QStringLiteral("FtpDestinationFolder"));
        });
}
