#include "sgk/OzelSigortaDownloader.h"

namespace {
QString m(const TSecimliMetin &s) { return s.value_or(QString()); }
const QString kTarih = QStringLiteral("dd.MM.yyyy");
} // namespace

TOzelSigortaTalebi TOzelSigortaTalebi::From(const PaiIts::clsReturnGetRecipe &aTalep)
{
    TOzelSigortaTalebi t;
    t.Pai = true;
    t.IslemNo = aTalep._ActionID;
    t.Iptal = aTalep._CurrentStep == 1300;
    t.Saymanlik = m(aTalep._SiteID);
    t.HastaAdi = m(aTalep._PatientName);
    t.TCKimlikNo = m(aTalep._TCID);
    t.DrNo = m(aTalep._DrNo);
    t.ProtokolNo = m(aTalep._ProtocolNO);
    t.ReceteTarihi = m(aTalep._PrescriptionDate);
    t.IlacVerTar = m(aTalep._DrugGivenDate);
    for (const PaiIts::clsReturnGetDrug &d : aTalep.returnDrugs)
        t.Ilaclar.push_back({m(d._ACCOUNTTRANSACTIONID), m(d._Barcode), m(d._Material), m(d._CurrentCost),
                             m(d._FoundationCost), m(d._PatientCost), m(d._Discount), m(d._Amount), m(d._DataMatrix)});
    return t;
}

TOzelSigortaTalebi TOzelSigortaTalebi::From(const MediClaim::clsReturnGetRecipe &aTalep)
{
    TOzelSigortaTalebi t;
    t.Pai = false;
    t.IslemNo = aTalep._ActionID;
    t.Iptal = m(aTalep._CurrentStep).trimmed() == QLatin1String("1300");
    t.Saymanlik = m(aTalep._SiteID);
    t.HastaAdi = m(aTalep._PatientName);
    t.TCKimlikNo = m(aTalep._TCID);
    t.DrNo = m(aTalep._DrNo);
    t.ProtokolNo = m(aTalep._ProtocolNO);
    t.ReceteTarihi = m(aTalep._PrescriptionDate);
    t.IlacVerTar = m(aTalep._DrugGivenDate);
    for (const MediClaim::clsReturnGetDrug &d : aTalep.returnDrugs)
        t.Ilaclar.push_back({m(d._AcccountTransectionID), m(d._Barcode), m(d._Material), m(d._CurrentCost),
                             m(d._FoundationCost), m(d._PatientCost), m(d._Discount), m(d._Amount), m(d._DataMatrix)});
    return t;
}

bool TOzelSigortaDownloader::EosEksik() const
{
    return EOSID.isEmpty() || EOSUser.isEmpty() || EOSPassword.isEmpty();
}

int TOzelSigortaDownloader::IslemNumarasi() const
{
    bool ok = false;
    const int n = ReceteNo.trimmed().toInt(&ok);
    return ok ? n : 0;
}

TOzelSigortaAyarlari TOzelSigortaDownloader::Hedef(TOzelSigortaAyarlari aVarsayilan) const
{
    TOzelSigortaAyarlari a = Ayarlar ? *Ayarlar : std::move(aVarsayilan);
    a.Durduruldu = Durduruldu;
    return a;
}

std::unique_ptr<PaiIts::clsReturnRecipeHead> TECPDownloader::DownloadECP()
{
    if (EosEksik())
        return nullptr;
    const std::unique_ptr<PaiIts::PaiItsSoap> s = PaiIts::GetPaiItsSoap(false, {}, Hedef(TOzelSigortaAyarlari::Pai()));
    PaiIts::clsUserPAI u;
    u._EOSID = EOSID;
    u._EOSUser = EOSUser;
    u._EOSPassword = EOSPassword;
    u._PhUserName = KullaniciAdi;
    u._PhPassword = KullaniciSifresi;
    u._PhSiteID = SaymanlikKodu;
    if (!ReceteNo.isEmpty())
        return s->GetRecipesByActionId(u, IslemNumarasi());
    return s->GetRecipesByDate(u, BasTarih.toString(kTarih), BitTarih.toString(kTarih));
}

TOzelSigortaCevabi TECPDownloader::Indir()
{
    TOzelSigortaCevabi c;
    const std::unique_ptr<PaiIts::clsReturnRecipeHead> b = DownloadECP();
    if (!b)
        return c;
    c.Var = true;
    c.SonucKodu = b->_ResultCode;
    c.Hata = m(b->_ErrMessage);
    for (const PaiIts::clsReturnGetRecipe &r : b->returnReceipes)
        c.Talepler.push_back(TOzelSigortaTalebi::From(r));
    return c;
}

std::unique_ptr<MediClaim::clsReturnRecipeHead> TMediClaimDownloader::DownloadMediClaim()
{
    if (EosEksik())
        return nullptr;
    const std::unique_ptr<MediClaim::PharmacySystemIntegrationSoap> s =
        MediClaim::GetPharmacySystemIntegrationSoap(false, {}, Hedef(TOzelSigortaAyarlari::MediClaim()));
    MediClaim::clsUser u;
    u._EOSID = EOSID;
    u._EOSUser = EOSUser;
    u._EOSPassword = EOSPassword;
    u._PhUserName = KullaniciAdi;
    u._PhPassword = KullaniciSifresi;
    u._PhSiteId = SaymanlikKodu;
    if (!ReceteNo.isEmpty())
        return s->GetRecipesById(u, IslemNumarasi());
    return s->GetRecipesByDate(u, BasTarih.toString(kTarih), BitTarih.toString(kTarih));
}

TOzelSigortaCevabi TMediClaimDownloader::Indir()
{
    TOzelSigortaCevabi c;
    const std::unique_ptr<MediClaim::clsReturnRecipeHead> b = DownloadMediClaim();
    if (!b)
        return c;
    c.Var = true;
    c.SonucKodu = b->_ResultCode;
    c.Hata = m(b->_ErrorMessage);
    for (const MediClaim::clsReturnGetRecipe &r : b->returnReceipes)
        c.Talepler.push_back(TOzelSigortaTalebi::From(r));
    return c;
}
