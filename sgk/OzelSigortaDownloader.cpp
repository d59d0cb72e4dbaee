/*
 * Fetches an insurer's claims and turns the two services' differently shaped answers into one
 * common claim type. Indir calls the service's own download, which fills the user record from the
 * public fields, picks a query by claim number or by date range, and returns the service's head;
 * cevap then copies that head into TOzelSigortaCevabi through the From overloads. The fields must
 * be set before Indir, and an incomplete EOS account ends the path before a client is built.
 * Optional texts become plain strings here, so a missing field and an empty one look alike
 * afterwards.
 */
#include "sgk/OzelSigortaDownloader.h"

namespace {
QString m(const TSecimliMetin &s) { return s.value_or(QString()); }
const QString kTarih = QStringLiteral("dd.MM.yyyy");

// What both services' claims carry; aHesap is the service's own field of a
// drug's account transaction.
template <class R, class D>
TOzelSigortaTalebi talep(const R &aTalep, bool aPai, bool aIptal, TSecimliMetin D::*aHesap)
{
    TOzelSigortaTalebi t;
    t.Pai = aPai;
    t.IslemNo = aTalep._ActionID;
    t.Iptal = aIptal;
    t.Saymanlik = m(aTalep._SiteID);
    t.HastaAdi = m(aTalep._PatientName);
    t.TCKimlikNo = m(aTalep._TCID);
    t.DrNo = m(aTalep._DrNo);
    t.ProtokolNo = m(aTalep._ProtocolNO);
    t.ReceteTarihi = m(aTalep._PrescriptionDate);
    t.IlacVerTar = m(aTalep._DrugGivenDate);
    for (const D &d : aTalep.returnDrugs)
        t.Ilaclar.push_back({m(d.*aHesap), m(d._Barcode), m(d._Material), m(d._CurrentCost), m(d._FoundationCost),
                             m(d._PatientCost), m(d._Discount), m(d._Amount), m(d._DataMatrix)});
    return t;
}

// The pharmacy's account and its EOS account as both services take them;
// aSaymanlik is the service's own field of the pharmacy's site.
template <class U>
U kullanici(const TOzelSigortaDownloader &aIndirici, TSecimliMetin U::*aSaymanlik)
{
    U u;
    u._EOSID = aIndirici.EOSID;
    u._EOSUser = aIndirici.EOSUser;
    u._EOSPassword = aIndirici.EOSPassword;
    u._PhUserName = aIndirici.KullaniciAdi;
    u._PhPassword = aIndirici.KullaniciSifresi;
    // PAI spells this field _PhSiteID and MediClaim _PhSiteId, so the caller passes a pointer to
    // the member.
    u.*aSaymanlik = aIndirici.SaymanlikKodu;
    return u;
}

// A service's answer as claims; none (Var false) without one.
template <class H>
TOzelSigortaCevabi cevap(const std::unique_ptr<H> &aBas, TSecimliMetin H::*aHata)
{
    TOzelSigortaCevabi c;
    // Null comes only from the EOS check; an answer without claims still has a head and gives Var
    // true with an empty list.
    if (!aBas)
        return c;
    c.Var = true;
    c.SonucKodu = aBas->_ResultCode;
    c.Hata = m((*aBas).*aHata);
    for (const auto &r : aBas->returnReceipes)
        c.Talepler.push_back(TOzelSigortaTalebi::From(r));
    return c;
}
} // namespace

TOzelSigortaTalebi TOzelSigortaTalebi::From(const PaiIts::clsReturnGetRecipe &aTalep)
{
    return talep(aTalep, true, aTalep._CurrentStep == 1300, &PaiIts::clsReturnGetDrug::_ACCOUNTTRANSACTIONID);
}

TOzelSigortaTalebi TOzelSigortaTalebi::From(const MediClaim::clsReturnGetRecipe &aTalep)
{
    // MediClaim sends the step as text where PAI has a number, hence the trimmed compare: " 1300 "
    // counts as cancelled.
    return talep(aTalep, false, m(aTalep._CurrentStep).trimmed() == QLatin1String("1300"),
                 &MediClaim::clsReturnGetDrug::_AcccountTransectionID);
}

bool TOzelSigortaDownloader::EosEksik() const
{
    return EOSID.isEmpty() || EOSUser.isEmpty() || EOSPassword.isEmpty();
}

int TOzelSigortaDownloader::IslemNumarasi() const
{
    bool ok = false;
    const int n = ReceteNo.trimmed().toInt(&ok);
    // Text such as "12a" or a number beyond int gives 0.
    return ok ? n : 0;
}

TOzelSigortaAyarlari TOzelSigortaDownloader::Hedef(TOzelSigortaAyarlari aVarsayilan) const
{
    TOzelSigortaAyarlari a = Ayarlar ? *Ayarlar : std::move(aVarsayilan);
    // Set last so that this object's stop check replaces the one in either source of settings,
    // even when it is empty.
    a.Durduruldu = Durduruldu;
    return a;
}

std::unique_ptr<PaiIts::clsReturnRecipeHead> TECPDownloader::DownloadECP()
{
    if (EosEksik())
        return nullptr;
    const std::unique_ptr<PaiIts::PaiItsSoap> s = PaiIts::GetPaiItsSoap(false, {}, Hedef(TOzelSigortaAyarlari::Pai()));
    const auto u = kullanici(*this, &PaiIts::clsUserPAI::_PhSiteID);
    // A claim number takes precedence, and the dates are then ignored.
    if (!ReceteNo.isEmpty())
        return s->GetRecipesByActionId(u, IslemNumarasi());
    return s->GetRecipesByDate(u, BasTarih.toString(kTarih), BitTarih.toString(kTarih));
}

TOzelSigortaCevabi TECPDownloader::Indir()
{
    return cevap(DownloadECP(), &PaiIts::clsReturnRecipeHead::_ErrMessage);
}

std::unique_ptr<MediClaim::clsReturnRecipeHead> TMediClaimDownloader::DownloadMediClaim()
{
    if (EosEksik())
        return nullptr;
    const std::unique_ptr<MediClaim::PharmacySystemIntegrationSoap> s =
        MediClaim::GetPharmacySystemIntegrationSoap(false, {}, Hedef(TOzelSigortaAyarlari::MediClaim()));
    const auto u = kullanici(*this, &MediClaim::clsUser::_PhSiteId);
    if (!ReceteNo.isEmpty())
        return s->GetRecipesById(u, IslemNumarasi());
    return s->GetRecipesByDate(u, BasTarih.toString(kTarih), BitTarih.toString(kTarih));
}

TOzelSigortaCevabi TMediClaimDownloader::Indir()
{
    return cevap(DownloadMediClaim(), &MediClaim::clsReturnRecipeHead::_ErrorMessage);
}
