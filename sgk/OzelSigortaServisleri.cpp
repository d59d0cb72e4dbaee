/*
 * Talks SOAP 1.1 to the two insurers' services: settings become a client, typed arguments become
 * an envelope, and the answer becomes a head with claims and drugs. A claim query takes this path:
 * Eylem builds the action, BelgeZarfi the envelope, FIstemci->Gonder sends, and CevapOku reads
 * through the shared recetelerOku, with lambdas for the fields in which PAI and MediClaim differ.
 * The client is made in the service's constructor, so a missing or refused address raises there,
 * before a request is built. The two Get...Soap factories choose between given and stored
 * settings.
 */
#include "sgk/OzelSigortaServisleri.h"

#include "common/ApplicationExceptions.h"
#include "common/BlockingHttp.h"
#include "common/SoapIstemci.h"
#include "common/ToolsSettings.h"

#include <QHostAddress>
#include <QXmlStreamWriter>

// ---- settings ---------------------------------------------------------------------

QUrl TOzelSigortaAyarlari::Uc(const QString &aHost, const QString &aYol)
{
    // A bare host gets https, while a scheme already in the setting stays. Trailing slashes go
    // because aYol starts with its own. An empty setting gives an empty QUrl, which istemci later
    // reports as an address not set.
    QString host = aHost.trimmed();
    if (host.isEmpty())
        return {};
    if (!host.contains(QLatin1String("://")))
        host.prepend(QStringLiteral("https://"));
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return QUrl(host + aYol);
}

TOzelSigortaAyarlari TOzelSigortaAyarlari::Pai()
{
    TOzelSigortaAyarlari a;
    a.Adres = Uc(Tools::ReadProgramAyarIni(QStringLiteral("OzelSigortaPaiAdresi")), QStringLiteral("/PaiIts/PaiIts.asmx"));
    a.AdAlani = Tools::ReadProgramAyarIni(QStringLiteral("OzelSigortaPaiAdAlani")).trimmed();
    return a;
}

TOzelSigortaAyarlari TOzelSigortaAyarlari::MediClaim()
{
    TOzelSigortaAyarlari a;
    a.Adres = Uc(Tools::ReadProgramAyarIni(QStringLiteral("OzelSigortaMediClaimAdresi")),
                 QStringLiteral("/mediclaimLoginwebservices/pharmacysystemintegration.asmx"));
    a.AdAlani = Tools::ReadProgramAyarIni(QStringLiteral("OzelSigortaMediClaimAdAlani")).trimmed();
    return a;
}

namespace {

TSoapIstemci *istemci(const TOzelSigortaAyarlari &a, const QString &aAd, bool aHttpOlur)
{
    if (a.Adres.isEmpty())
        throw Exception(QStringLiteral("%1 servisinin adresi ayarlanmamış.").arg(aAd));
    // The passwords travel in every envelope: plain http only where the
    // setting itself names it (PAI) and only to this machine.
    const bool http = a.Adres.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0;
    // QHostAddress understands numeric addresses only; a host name leaves it null and not
    // loopback, which is why localhost is compared by name.
    const QHostAddress yer(a.Adres.host());
    const bool buMakine = a.Adres.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || yer.isLoopback();
    // aHttpOlur, plain http and this machine must hold together to skip PlainAddressError;
    // otherwise a text it returns becomes the exception. PAI passes true for aHttpOlur and
    // MediClaim false, so a MediClaim address goes through the check even on localhost.
    if (!(aHttpOlur && http && buMakine))
        if (const QString h = Tools::PlainAddressError(a.Adres, aAd); !h.isEmpty())
            throw Exception(h);
    if (a.AdAlani.isEmpty())
        throw Exception(QStringLiteral("%1 servisinin ad alanı ayarlanmamış.").arg(aAd));
    TSoapHedefi h;
    h.Adres = a.Adres;
    h.AdAlani = a.AdAlani;
    h.ZamanAsimiMs = a.ZamanAsimiMs;
    h.Guvenilen = a.Guvenilen;
    h.Ad = TSoapServisAdi{aAd + QStringLiteral(" servisi"), aAd + QStringLiteral(" servisine"),
                          aAd + QStringLiteral(" servisinin")};
    // The pointer is handed to the calling constructor, which puts it into FIstemci. The stop
    // check is a member of the client and not of the target, so it is set separately.
    auto *i = new TSoapIstemci(h);
    i->Durduruldu = a.Durduruldu;
    return i;
}

void metin(QXmlStreamWriter &w, const char *aAd, const TSecimliMetin &aDeger)
{
    // An unset value writes no element, a set but empty one writes an empty element; SifreGonder
    // uses the second for _PhSiteID.
    if (aDeger)
        w.writeTextElement(QString::fromLatin1(aAd), *aDeger);
}

// Reads typed fields below a node of one answer. C is a reference, so the answer must outlive the
// reader; Servis only names the service in error texts.
struct TOkuyucu {
    const TSoapCevabi &C;
    QString Servis;

    TSecimliMetin metin(const TXmlDugum *k, const char *ad) const
    {
        const TXmlDugum *d = C.Alan(k, QString::fromLatin1(ad));
        return d ? TSecimliMetin(d->Metin()) : std::nullopt;
    }
    int sayi(const TXmlDugum *k, const char *ad) const
    {
        const TXmlDugum *d = C.Alan(k, QString::fromLatin1(ad));
        // Missing and blank both count as 0, so a caller cannot tell them from a sent 0; text like
        // "12a" or a value beyond int raises with the field's name.
        if (!d || d->Metin().trimmed().isEmpty())
            return 0;
        bool ok = false;
        const int n = d->Metin().trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("%1 cevabındaki \"%2\" tam sayı değil: %3")
                                .arg(Servis, QString::fromLatin1(ad), d->Metin().left(40)));
        return n;
    }
    // The items of an array element; none when it is missing.
    QList<const TXmlDugum *> dizi(const TXmlDugum *k, const char *ad) const
    {
        const TXmlDugum *d = C.Alan(k, QString::fromLatin1(ad));
        return d ? C.Ogeler(d) : QList<const TXmlDugum *>{};
    }
};

// For "GetRecipes" this looks for GetRecipesResponse and in it GetRecipesResult. Without the first
// the answer is not the expected one and it raises; without the second it returns null, which
// callers must handle as an empty result.
const TXmlDugum *sonuc(const TSoapCevabi &c, const QString &aIslem, const QString &aServis)
{
    const TXmlDugum *yanit = c.Bul(aIslem + QStringLiteral("Response"));
    const TXmlDugum *s = yanit ? c.Alan(yanit, aIslem + QStringLiteral("Result")) : nullptr;
    if (!yanit)
        throw Exception(QStringLiteral("%1 cevabı okunamadı: %2Response yok.").arg(aServis, aIslem));
    return s;
}

// The prescriptions of an "…Result" in what both insurers' answers carry;
// aBas, aRecete and aIlac read each insurer's own fields of the head, a
// prescription and a drug.
template <class TBas, class FBas, class FRecete, class FIlac>
std::unique_ptr<TBas> recetelerOku(const TSoapCevabi &aCevap, const QString &aIslem, const QString &aServis, FBas aBas,
                                   FRecete aRecete, FIlac aIlac)
{
    const TOkuyucu o{aCevap, aServis};
    auto bas = std::make_unique<TBas>();
    const TXmlDugum *k = sonuc(aCevap, aIslem, aServis);
    // An answer without a Result gives an empty head, not null, so the downloader still sees that
    // the service replied.
    if (!k)
        return bas;
    // A bad integer in a field read below raises out of the function, so the caller gets the whole
    // answer or none of it. Amounts and dates stay text as sent; the parser reads them claim by
    // claim.
    bas->_ResultCode = o.sayi(k, "_ResultCode");
    aBas(o, k, *bas);
    bas->_CompareGUID = o.metin(k, "_CompareGUID");
    for (const TXmlDugum *r : o.dizi(k, "returnReceipes")) {
        // The claim type is taken from the head's own container, which lets one loop fill PaiIts
        // and MediClaim types; the drug type below is found the same way. The fields set directly
        // here must therefore exist under the same name in both.
        typename decltype(bas->returnReceipes)::value_type t;
        t._SiteID = o.metin(r, "_SiteID");
        t._ActionID = o.sayi(r, "_ActionID");
        t._PatientNo = o.sayi(r, "_PatientNo");
        t._PatientName = o.metin(r, "_PatientName");
        t._TCID = o.metin(r, "_TCID");
        t._ActionDate = o.metin(r, "_ActionDate");
        t._DrSpeciality = o.metin(r, "_DrSpeciality");
        t._DrNo = o.metin(r, "_DrNo");
        t._ProtocolNO = o.metin(r, "_ProtocolNO");
        t._PrescriptionDate = o.metin(r, "_PrescriptionDate");
        t._DrugGivenDate = o.metin(r, "_DrugGivenDate");
        aRecete(o, r, t);
        for (const TXmlDugum *d : o.dizi(r, "returnDrugs")) {
            typename decltype(t.returnDrugs)::value_type g;
            g._ActionID = o.sayi(d, "_ActionID");
            aIlac(o, d, g);
            g._SiteID = o.metin(d, "_SiteID");
            g._Dose1 = o.metin(d, "_Dose1");
            g._Dose2 = o.metin(d, "_Dose2");
            g._SubactionID = o.sayi(d, "_SubactionID");
            g._Material = o.metin(d, "_Material");
            g._Barcode = o.metin(d, "_Barcode");
            g._CurrentCost = o.metin(d, "_CurrentCost");
            g._FoundationCost = o.metin(d, "_FoundationCost");
            g._Discount = o.metin(d, "_Discount");
            g._Amount = o.metin(d, "_Amount");
            g._PatientCost = o.metin(d, "_PatientCost");
            g._BioEquivalance = o.metin(d, "_BioEquivalance");
            g._EndDate = o.metin(d, "_EndDate");
            g._SerialCode = o.metin(d, "_SerialCode");
            g._PartitionCode = o.metin(d, "_PartitionCode");
            g._ExpiryDate = o.metin(d, "_ExpiryDate");
            g._DataMatrix = o.metin(d, "_DataMatrix");
            t.returnDrugs.push_back(std::move(g));
        }
        bas->returnReceipes.push_back(std::move(t));
    }
    return bas;
}

} // namespace

// ---- PAI ------------------------------------------------------------------------------

namespace PaiIts {

namespace {
const QString kServis = QStringLiteral("PAI");

void kullanici(QXmlStreamWriter &w, const clsUserPAI &u)
{
    w.writeStartElement(QStringLiteral("clsUser"));
    metin(w, "_PhUserName", u._PhUserName);
    metin(w, "_PhPassword", u._PhPassword);
    metin(w, "_EOSID", u._EOSID);
    metin(w, "_PhSiteID", u._PhSiteID);
    metin(w, "_EOSUser", u._EOSUser);
    metin(w, "_EOSPassword", u._EOSPassword);
    w.writeEndElement();
}
} // namespace

// aAyarlar is moved from first, so the client is built from FAyarlar. That needs FAyarlar declared
// before FIstemci in the class, because members are initialised in declaration order.
PaiItsSoap::PaiItsSoap(TOzelSigortaAyarlari aAyarlar)
    : FAyarlar(std::move(aAyarlar)), FIstemci(istemci(FAyarlar, kServis, true))
{
}
PaiItsSoap::~PaiItsSoap() = default;

QString PaiItsSoap::Eylem(const QString &aIslem) const
{
    // All trailing slashes are cut and one is put back, so "ns", "ns/" and "ns//" give the same
    // "ns/GetRecipes". The envelope gets AdAlani unchanged.
    QString ns = FAyarlar.AdAlani;
    while (ns.endsWith(QLatin1Char('/')))
        ns.chop(1);
    return ns + QLatin1Char('/') + aIslem;
}

QByteArray PaiItsSoap::UserInsertUpdateZarfi(const clsUserPAI &clsUser) const
{
    return TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("UserInsertUpdate"),
                                    [&](QXmlStreamWriter &w) { kullanici(w, clsUser); });
}

// The account comes first and the number after it, as in the parameter list. An actionId of 0,
// which the downloader passes for text that is no number, is written like any other.
QByteArray PaiItsSoap::GetRecipesByActionIdZarfi(const clsUserPAI &clsUser, int actionId) const
{
    return TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("GetRecipesByActionId"),
                                    [&](QXmlStreamWriter &w) {
                                        kullanici(w, clsUser);
                                        w.writeTextElement(QStringLiteral("actionId"), QString::number(actionId));
                                    });
}

// Dates go out as the text given, with no check here; the downloader formats them as dd.MM.yyyy.
QByteArray PaiItsSoap::GetRecipesByDateZarfi(const clsUserPAI &clsUser, const QString &startDate,
                                             const QString &endDate) const
{
    return TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("GetRecipesByDate"),
                                    [&](QXmlStreamWriter &w) {
                                        kullanici(w, clsUser);
                                        w.writeTextElement(QStringLiteral("startDate"), startDate);
                                        w.writeTextElement(QStringLiteral("endDate"), endDate);
                                    });
}

// Gives the service's own reply text. A reply without a Result element becomes an empty string,
// which SifreGonder counts as failure.
QString PaiItsSoap::UserInsertUpdate(const clsUserPAI &clsUser)
{
    const TSoapCevabi c = FIstemci->Gonder(Eylem(QStringLiteral("UserInsertUpdate")), UserInsertUpdateZarfi(clsUser));
    const TXmlDugum *s = sonuc(c, QStringLiteral("UserInsertUpdate"), kServis);
    return s ? s->Metin() : QString();
}

std::unique_ptr<clsReturnRecipeHead> PaiItsSoap::GetRecipes(const clsUserPAI &clsUser)
{
    const QByteArray z = TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("GetRecipes"),
                                                  [&](QXmlStreamWriter &w) { kullanici(w, clsUser); });
    return CevapOku(FIstemci->Gonder(Eylem(QStringLiteral("GetRecipes")), z), QStringLiteral("GetRecipes"));
}

// The operation name appears in the action, in the envelope and in the call to CevapOku, and the
// three must agree: the reader looks for that name plus Response and raises when it is not there.
std::unique_ptr<clsReturnRecipeHead> PaiItsSoap::GetRecipesByActionId(const clsUserPAI &clsUser, int actionId)
{
    return CevapOku(FIstemci->Gonder(Eylem(QStringLiteral("GetRecipesByActionId")), GetRecipesByActionIdZarfi(clsUser, actionId)),
                    QStringLiteral("GetRecipesByActionId"));
}

std::unique_ptr<clsReturnRecipeHead> PaiItsSoap::GetRecipesByDate(const clsUserPAI &clsUser, const QString &startDate,
                                                                  const QString &endDate)
{
    return CevapOku(FIstemci->Gonder(Eylem(QStringLiteral("GetRecipesByDate")),
                                     GetRecipesByDateZarfi(clsUser, startDate, endDate)),
                    QStringLiteral("GetRecipesByDate"));
}

// Supplies what is PAI's own: the error text is _ErrMessage, the step is an integer, and a drug
// has _ACCOUNTTRANSACTIONID and _StartDate. A missing step reads as 0 and so does not match the
// 1300 of a cancelled claim.
std::unique_ptr<clsReturnRecipeHead> PaiItsSoap::CevapOku(const TSoapCevabi &aCevap, const QString &aIslem)
{
    using Bas = clsReturnRecipeHead;
    return recetelerOku<Bas>(
        aCevap, aIslem, kServis, [](const TOkuyucu &o, const TXmlDugum *k, Bas &b) { b._ErrMessage = o.metin(k, "_ErrMessage"); },
        [](const TOkuyucu &o, const TXmlDugum *r, clsReturnGetRecipe &t) { t._CurrentStep = o.sayi(r, "_CurrentStep"); },
        [](const TOkuyucu &o, const TXmlDugum *d, clsReturnGetDrug &g) {
            g._ACCOUNTTRANSACTIONID = o.metin(d, "_ACCOUNTTRANSACTIONID");
            g._StartDate = o.metin(d, "_StartDate");
        });
}

std::unique_ptr<PaiItsSoap> GetPaiItsSoap(bool aWsdl, const QString &aAdres, std::optional<TOzelSigortaAyarlari> aAyarlar)
{
    if (aWsdl)
        throw Exception(QStringLiteral("PAI servisine servis tanımı üzerinden bağlanılmaz; servis adresini giriniz."));
    TOzelSigortaAyarlari a = aAyarlar ? std::move(*aAyarlar) : TOzelSigortaAyarlari::Pai();
    // A given address replaces only the address, and is used as typed apart from outer spaces: no
    // https is put in front and no service path added, unlike in Uc. The namespace still comes
    // from the settings.
    if (!aAdres.trimmed().isEmpty())
        a.Adres = QUrl(aAdres.trimmed());
    return std::make_unique<PaiItsSoap>(std::move(a));
}

// Sends the password through UserInsertUpdate and returns true only for the one reply text that
// confirms it, so another reply, or an empty one, is false. Failures on the way, such as an unset
// address or an answer without its Response element, raise instead.
bool SifreGonder(const QString &aKullanici, const QString &aSifre, const QString &aEOSID, const QString &aEOSUser,
                 const QString &aEOSPassword, std::optional<TOzelSigortaAyarlari> aAyarlar)
{
    TOzelSigortaAyarlari a = aAyarlar ? std::move(*aAyarlar) : TOzelSigortaAyarlari::Pai();
    a.ZamanAsimiMs = 50000;
    clsUserPAI u;
    u._PhUserName = aKullanici.trimmed();
    u._PhPassword = aSifre.trimmed();
    u._EOSID = aEOSID;
    u._EOSUser = aEOSUser;
    u._EOSPassword = aEOSPassword;
    // An empty string, not nullopt, so the _PhSiteID element is still written.
    u._PhSiteID = QString();
    return GetPaiItsSoap(false, {}, std::move(a))->UserInsertUpdate(u).trimmed() == QLatin1String("PASSWORD HAS BEEN UPDATED");
}

QString SifreSonucu(bool aBasarili)
{
    return aBasarili ? QStringLiteral("Şifreniz başarıyla değiştirildi.")
                     : QStringLiteral("Şifre Değiştirme işleminde hata oluştu.|Lütfen kullanıcı adını ve şifrenizi "
                                      "kontrol ederek tekrar deneyiniz.");
}

} // namespace PaiIts

// ---- MediClaim -------------------------------------------------------------------------

namespace MediClaim {

namespace {
const QString kServis = QStringLiteral("MediClaim");

// The outer element is user here and clsUser for PAI, and the site field ends in Id instead of ID.
// XML names are case-sensitive, so the spellings must stay as they are.
void kullanici(QXmlStreamWriter &w, const clsUser &u)
{
    w.writeStartElement(QStringLiteral("user"));
    metin(w, "_PhUserName", u._PhUserName);
    metin(w, "_PhPassword", u._PhPassword);
    metin(w, "_EOSID", u._EOSID);
    metin(w, "_PhSiteId", u._PhSiteId);
    metin(w, "_EOSUser", u._EOSUser);
    metin(w, "_EOSPassword", u._EOSPassword);
    w.writeEndElement();
}
} // namespace

// Passing false means that a plain http address gets no exception for this machine. FAyarlar must
// be declared before FIstemci here too.
PharmacySystemIntegrationSoap::PharmacySystemIntegrationSoap(TOzelSigortaAyarlari aAyarlar)
    : FAyarlar(std::move(aAyarlar)), FIstemci(istemci(FAyarlar, kServis, false))
{
}
PharmacySystemIntegrationSoap::~PharmacySystemIntegrationSoap() = default;

// Adds a slash only when there is none at the end; unlike the PAI version it does not shorten a
// run of slashes.
QString PharmacySystemIntegrationSoap::Eylem(const QString &aIslem) const
{
    QString ns = FAyarlar.AdAlani;
    if (!ns.endsWith(QLatin1Char('/')))
        ns += QLatin1Char('/');
    return ns + aIslem;
}

QByteArray PharmacySystemIntegrationSoap::GetRecipesByIdZarfi(const clsUser &user, int ActionID) const
{
    return TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("GetRecipesById"),
                                    [&](QXmlStreamWriter &w) {
                                        kullanici(w, user);
                                        w.writeTextElement(QStringLiteral("ActionID"), QString::number(ActionID));
                                    });
}

QByteArray PharmacySystemIntegrationSoap::GetRecipesByDateZarfi(const clsUser &user, const QString &startDate,
                                                                const QString &endDate) const
{
    return TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("GetRecipesByDate"),
                                    [&](QXmlStreamWriter &w) {
                                        kullanici(w, user);
                                        w.writeTextElement(QStringLiteral("startDate"), startDate);
                                        w.writeTextElement(QStringLiteral("endDate"), endDate);
                                    });
}

std::unique_ptr<clsReturnRecipeHead> PharmacySystemIntegrationSoap::GetRecipes(const clsUser &user)
{
    const QByteArray z = TSoapIstemci::BelgeZarfi(TSoapSurumu::Soap11, FAyarlar.AdAlani, QStringLiteral("GetRecipes"),
                                                  [&](QXmlStreamWriter &w) { kullanici(w, user); });
    return CevapOku(FIstemci->Gonder(Eylem(QStringLiteral("GetRecipes")), z), QStringLiteral("GetRecipes"));
}

std::unique_ptr<clsReturnRecipeHead> PharmacySystemIntegrationSoap::GetRecipesById(const clsUser &user, int ActionID)
{
    return CevapOku(FIstemci->Gonder(Eylem(QStringLiteral("GetRecipesById")), GetRecipesByIdZarfi(user, ActionID)),
                    QStringLiteral("GetRecipesById"));
}

std::unique_ptr<clsReturnRecipeHead> PharmacySystemIntegrationSoap::GetRecipesByDate(const clsUser &user,
                                                                                    const QString &startDate,
                                                                                    const QString &endDate)
{
    return CevapOku(FIstemci->Gonder(Eylem(QStringLiteral("GetRecipesByDate")),
                                     GetRecipesByDateZarfi(user, startDate, endDate)),
                    QStringLiteral("GetRecipesByDate"));
}

// The step is read as text here, so an odd value does not raise as it would for PAI; From trims
// and compares it. _MaterialID is an integer, and a bad one fails the whole answer.
std::unique_ptr<clsReturnRecipeHead> PharmacySystemIntegrationSoap::CevapOku(const TSoapCevabi &aCevap,
                                                                            const QString &aIslem)
{
    using Bas = clsReturnRecipeHead;
    return recetelerOku<Bas>(
        aCevap, aIslem, kServis, [](const TOkuyucu &o, const TXmlDugum *k, Bas &b) { b._ErrorMessage = o.metin(k, "_ErrorMessage"); },
        [](const TOkuyucu &o, const TXmlDugum *r, clsReturnGetRecipe &t) { t._CurrentStep = o.metin(r, "_CurrentStep"); },
        [](const TOkuyucu &o, const TXmlDugum *d, clsReturnGetDrug &g) {
            g._MaterialID = o.sayi(d, "_MaterialID");
            g._AcccountTransectionID = o.metin(d, "_AcccountTransectionID");
        });
}

std::unique_ptr<PharmacySystemIntegrationSoap>
GetPharmacySystemIntegrationSoap(bool aWsdl, const QString &aAdres, std::optional<TOzelSigortaAyarlari> aAyarlar)
{
    if (aWsdl)
        throw Exception(QStringLiteral("MediClaim servisine servis tanımı üzerinden bağlanılmaz; servis adresini giriniz."));
    // Given settings win over the stored ones, which are read only when aAyarlar is empty; a given
    // address then replaces the one in either. The constructor called at the end runs the address
    // and namespace checks, so this can raise also with aWsdl false.
    TOzelSigortaAyarlari a = aAyarlar ? std::move(*aAyarlar) : TOzelSigortaAyarlari::MediClaim();
    if (!aAdres.trimmed().isEmpty())
        a.Adres = QUrl(aAdres.trimmed());
    return std::make_unique<PharmacySystemIntegrationSoap>(std::move(a));
}

} // namespace MediClaim
