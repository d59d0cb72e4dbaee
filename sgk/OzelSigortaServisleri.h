#pragma once

// The private insurers' two claim services, document/literal SOAP 1.1 on the
// common carrier: PAI (PaiItsSoap) and MediClaim
// (PharmacySystemIntegrationSoap). Their records share names but differ in
// element order and in a few names and types, so each service has its own
// namespace of records. A text element is a std::optional: only a set one is
// written, and one read from an answer is set; integers are always written.
// Answers are read by local name, so the order of the elements and the
// prefix the service uses do not matter.

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TSoapCevabi;
class TSoapIstemci;

using TSecimliMetin = std::optional<QString>;

// Where one of the services lives; read from the program settings.
struct TOzelSigortaAyarlari {
    QUrl Adres;       // the endpoint
    QString AdAlani;  // the records' and operations' namespace
    QList<QSslCertificate> Guvenilen; // beside the system's (a local stand-in's)
    int ZamanAsimiMs = 500000;
    // Asked while a request waits; true ends it.
    std::function<bool()> Durduruldu;

    // PAI: host "OzelSigortaPaiAdresi" (https; http only when it names http
    // and this machine, a local relay) with
    // "/PaiIts/PaiIts.asmx", namespace "OzelSigortaPaiAdAlani".
    static TOzelSigortaAyarlari Pai();
    // MediClaim: host "OzelSigortaMediClaimAdresi" (https only) with
    // "/mediclaimLoginwebservices/pharmacysystemintegration.asmx",
    // namespace "OzelSigortaMediClaimAdAlani".
    static TOzelSigortaAyarlari MediClaim();
    // The endpoint of a host setting: a host without a scheme is https.
    static QUrl Uc(const QString &aHost, const QString &aYol);
};

namespace PaiIts {

struct clsUserPAI {
    TSecimliMetin _PhUserName, _PhPassword, _EOSID, _PhSiteID, _EOSUser, _EOSPassword;
};

struct clsReturnGetDrug {
    int _ActionID = 0;
    TSecimliMetin _ACCOUNTTRANSACTIONID, _SiteID, _Dose1, _Dose2;
    int _SubactionID = 0;
    TSecimliMetin _Material, _Barcode, _CurrentCost, _FoundationCost, _Discount, _Amount, _PatientCost,
        _BioEquivalance, _StartDate, _EndDate, _SerialCode, _PartitionCode, _ExpiryDate, _DataMatrix;
};

struct clsReturnGetRecipe {
    std::vector<clsReturnGetDrug> returnDrugs;
    TSecimliMetin _SiteID;
    int _ActionID = 0, _PatientNo = 0;
    TSecimliMetin _PatientName, _TCID, _ActionDate, _DrSpeciality, _DrNo, _ProtocolNO, _PrescriptionDate,
        _DrugGivenDate;
    int _CurrentStep = 0;
};

struct clsReturnRecipeHead {
    std::vector<clsReturnGetRecipe> returnReceipes;
    int _ResultCode = 0;
    TSecimliMetin _ErrMessage, _CompareGUID;
};

struct clsReturnCheck {
    clsUserPAI clsUser;
    TSecimliMetin _ActionIDList, _ErrorMessage, _VerifyGUID;
};

// SOAP action = namespace + "/" + operation.
class PaiItsSoap {
public:
    explicit PaiItsSoap(TOzelSigortaAyarlari aAyarlar);
    ~PaiItsSoap();
    QString UserInsertUpdate(const clsUserPAI &clsUser);
    std::unique_ptr<clsReturnRecipeHead> GetRecipes(const clsUserPAI &clsUser);
    std::unique_ptr<clsReturnRecipeHead> GetRecipesByActionId(const clsUserPAI &clsUser, int actionId);
    std::unique_ptr<clsReturnRecipeHead> GetRecipesByDate(const clsUserPAI &clsUser, const QString &startDate,
                                                          const QString &endDate);

    // The envelopes as posted, and the answer's reading.
    QByteArray UserInsertUpdateZarfi(const clsUserPAI &clsUser) const;
    QByteArray GetRecipesByActionIdZarfi(const clsUserPAI &clsUser, int actionId) const;
    QByteArray GetRecipesByDateZarfi(const clsUserPAI &clsUser, const QString &startDate, const QString &endDate) const;
    QString Eylem(const QString &aIslem) const;
    static std::unique_ptr<clsReturnRecipeHead> CevapOku(const TSoapCevabi &aCevap, const QString &aIslem);

private:
    TOzelSigortaAyarlari FAyarlar;
    std::unique_ptr<TSoapIstemci> FIstemci;
};

// With aWsdl the address is the service description's location (not
// offered: the endpoint is always a setting here, so the flag is refused);
// an empty address takes the settings' endpoint.
std::unique_ptr<PaiItsSoap> GetPaiItsSoap(bool aWsdl = false, const QString &aAdres = {},
                                          std::optional<TOzelSigortaAyarlari> aAyarlar = std::nullopt);

// The pharmacy's own password at PAI ("Şifre Gönder" of the pharmacy
// definitions): the user name and password as typed (trimmed), the EOS
// account of the parameters, the site id empty but sent; 50 s time-out.
// True when the service answered "PASSWORD HAS BEEN UPDATED".
bool SifreGonder(const QString &aKullanici, const QString &aSifre, const QString &aEOSID, const QString &aEOSUser,
                 const QString &aEOSPassword, std::optional<TOzelSigortaAyarlari> aAyarlar = std::nullopt);
// The message of the answer.
QString SifreSonucu(bool aBasarili);

} // namespace PaiIts

namespace MediClaim {

struct clsUser {
    TSecimliMetin _PhUserName, _PhPassword, _EOSID, _PhSiteId, _EOSUser, _EOSPassword;
};

struct clsReturnGetDrug {
    int _ActionID = 0, _MaterialID = 0;
    TSecimliMetin _SiteID, _Dose1, _Dose2;
    int _SubactionID = 0;
    TSecimliMetin _Material, _Barcode, _CurrentCost, _FoundationCost, _Discount, _Amount, _PatientCost,
        _BioEquivalance, _EndDate, _SerialCode, _PartitionCode, _ExpiryDate, _DataMatrix, _AcccountTransectionID;
};

struct clsReturnGetRecipe {
    TSecimliMetin _SiteID;
    int _ActionID = 0, _PatientNo = 0;
    TSecimliMetin _PatientName, _TCID, _ActionDate, _DrSpeciality, _DrNo, _ProtocolNO, _PrescriptionDate,
        _DrugGivenDate, _CurrentStep;
    std::vector<clsReturnGetDrug> returnDrugs;
};

struct clsReturnRecipeHead {
    int _ResultCode = 0;
    TSecimliMetin _ErrorMessage, _CompareGUID;
    std::vector<clsReturnGetRecipe> returnReceipes;
};

struct clsRtrnChk {
    clsUser _user;
    TSecimliMetin _ActionIDList, _ErrorMessage, _VerifyGuid;
};

// SOAP action = namespace + operation (the namespace ends with "/").
class PharmacySystemIntegrationSoap {
public:
    explicit PharmacySystemIntegrationSoap(TOzelSigortaAyarlari aAyarlar);
    ~PharmacySystemIntegrationSoap();
    std::unique_ptr<clsReturnRecipeHead> GetRecipes(const clsUser &user);
    std::unique_ptr<clsReturnRecipeHead> GetRecipesById(const clsUser &user, int ActionID);
    std::unique_ptr<clsReturnRecipeHead> GetRecipesByDate(const clsUser &user, const QString &startDate,
                                                          const QString &endDate);

    QByteArray GetRecipesByIdZarfi(const clsUser &user, int ActionID) const;
    QByteArray GetRecipesByDateZarfi(const clsUser &user, const QString &startDate, const QString &endDate) const;
    QString Eylem(const QString &aIslem) const;
    static std::unique_ptr<clsReturnRecipeHead> CevapOku(const TSoapCevabi &aCevap, const QString &aIslem);

private:
    TOzelSigortaAyarlari FAyarlar;
    std::unique_ptr<TSoapIstemci> FIstemci;
};

std::unique_ptr<PharmacySystemIntegrationSoap>
GetPharmacySystemIntegrationSoap(bool aWsdl = false, const QString &aAdres = {},
                                 std::optional<TOzelSigortaAyarlari> aAyarlar = std::nullopt);

} // namespace MediClaim
