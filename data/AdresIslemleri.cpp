#include "data/AdresIslemleri.h"

#include "common/ToolsText.h"

namespace {

bool AsciiHarf(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

template <class T>
T *OnbellektenBul(const QList<T *> &aList, const QString &aAdi)
{
    for (T *e : aList) {
        if (TUlkeSehirIlceSemtMahalleService::AyniAdMi(e->Aciklama(), aAdi))
            return e;
    }
    return nullptr;
}

template <class T>
void OnbellegeEkle(QList<T *> &aList, T *aEntity, const QString &aAdi)
{
    if (!OnbellektenBul(aList, aAdi))
        aList.append(aEntity);
}

// Saves a new entity of a level through its service; the manager owns it afterwards.
template <class T, class S>
T *YeniKaydet(S &aService, const QString &aKod, const QString &aAdi, TGrupBase *aUst)
{
    auto e = std::make_unique<T>(aKod, aAdi);
    if (aUst)
        e->SetUstGrup(aUst);
    aService.Save(e.get());
    T *saved = e.release();
    // A parent whose children are already in memory learns of the new one, so
    // the next search under it finds it.
    if (aUst && aUst->AltGruplar().IsLoaded() && !aUst->AltGruplar().Entities().contains(saved))
        aUst->AltGruplar().Add(saved);
    return saved;
}

} // namespace

bool TUlkeSehirIlceSemtMahalleService::AyniAdMi(const QString &aAciklama, const QString &aAdi)
{
    const QString ad = Tools::TrimBlanks(aAdi);
    if (aAciklama.size() != ad.size())
        return false;
    for (qsizetype i = 0; i < ad.size(); ++i) {
        const QChar a = aAciklama.at(i);
        const QChar b = ad.at(i);
        if (a == b)
            continue;
        if (!AsciiHarf(a) || !AsciiHarf(b) || (a.toLatin1() | 0x20) != (b.toLatin1() | 0x20))
            return false;
    }
    return true;
}

TUlkeSehirIlceSemtMahalleService::TUlkeSehirIlceSemtMahalleService()
    : FOwnedManager(CreateServiceObjectManager(true))
{
    FManager = FOwnedManager.get();
    Init();
}

TUlkeSehirIlceSemtMahalleService::TUlkeSehirIlceSemtMahalleService(kalmora::orm::ObjectManager &aManager)
    : FManager(&aManager), FIsManagerInjected(true)
{
    Init();
}

TUlkeSehirIlceSemtMahalleService::~TUlkeSehirIlceSemtMahalleService()
{
    // The services go before the manager they work on.
    FUlkeService.reset();
    FSehirService.reset();
    FIlceService.reset();
    FSemtService.reset();
    FMahalleService.reset();
}

void TUlkeSehirIlceSemtMahalleService::Init()
{
    FUlkeService = std::make_unique<TUlkeService>(*FManager);
    FSehirService = std::make_unique<TSehirService>(*FManager);
    FIlceService = std::make_unique<TIlceService>(*FManager);
    FSemtService = std::make_unique<TSemtService>(*FManager);
    FMahalleService = std::make_unique<TMahalleService>(*FManager);
}

TUlke *TUlkeSehirIlceSemtMahalleService::UlkeBul(const QString &aAdi)
{
    if (TUlke *e = OnbellektenBul(FUlkeList, aAdi))
        return e;
    return GetByAdi(*FUlkeService, aAdi);
}

TSehir *TUlkeSehirIlceSemtMahalleService::SehirBul(const QString &aAdi)
{
    const QString ad = Tools::TrimBlanks(aAdi);
    if (ad.isEmpty())
        return nullptr;
    if (TSehir *e = OnbellektenBul(FSehirList, ad))
        return e;
    return GetByAdi(*FSehirService, ad);
}

TIlce *TUlkeSehirIlceSemtMahalleService::IlceBul(TSehir *aSehir, const QString &aAdi)
{
    if (!aSehir || Tools::IsEmpty(aAdi))
        return nullptr;
    for (TGrupBase *alt : aSehir->AltGruplar().Items()) {
        auto *ilce = dynamic_cast<TIlce *>(alt);
        if (ilce && AyniAdMi(ilce->Aciklama(), aAdi))
            return ilce;
    }
    return nullptr;
}

TIlce *TUlkeSehirIlceSemtMahalleService::IlceBul(const QString &aSehirAdi, const QString &aIlceAdi)
{
    return IlceBul(SehirBul(aSehirAdi), aIlceAdi);
}

TIlce *TUlkeSehirIlceSemtMahalleService::IlceBul(const QString &aAdi)
{
    if (TIlce *e = OnbellektenBul(FIlceList, aAdi))
        return e;
    return GetByAdi(*FIlceService, aAdi);
}

TSemt *TUlkeSehirIlceSemtMahalleService::SemtBul(const QString &aAdi)
{
    if (TSemt *e = OnbellektenBul(FSemtList, aAdi))
        return e;
    return GetByAdi(*FSemtService, aAdi);
}

TMahalle *TUlkeSehirIlceSemtMahalleService::MahalleBul(const QString &aAdi)
{
    if (TMahalle *e = OnbellektenBul(FMahalleList, aAdi))
        return e;
    return GetByAdi(*FMahalleService, aAdi);
}

TUlke *TUlkeSehirIlceSemtMahalleService::UlkeEkle(const QString &aKod, const QString &aAdi, bool aCache)
{
    TUlke *e = UlkeBul(aAdi);
    if (!e)
        e = YeniKaydet<TUlke>(*FUlkeService, aKod, aAdi, nullptr);
    if (aCache)
        OnbellegeEkle(FUlkeList, e, aAdi);
    return e;
}

TSehir *TUlkeSehirIlceSemtMahalleService::SehirEkle(TUlke *aUlke, const QString &aKod, const QString &aAdi,
                                                    bool aCache)
{
    TSehir *e = SehirBul(aAdi);
    if (!e)
        e = YeniKaydet<TSehir>(*FSehirService, aKod, aAdi, aUlke);
    if (aCache)
        OnbellegeEkle(FSehirList, e, e->Aciklama());
    return e;
}

TIlce *TUlkeSehirIlceSemtMahalleService::IlceEkle(TSehir *aSehir, const QString &aAdi, bool aCache)
{
    TIlce *e = IlceBul(aSehir, aAdi);
    if (!e)
        e = YeniKaydet<TIlce>(*FIlceService, QString(), aAdi, aSehir);
    if (aCache)
        OnbellegeEkle(FIlceList, e, e->Aciklama());
    return e;
}

TSemt *TUlkeSehirIlceSemtMahalleService::SemtEkle(TIlce *aIlce, const QString &aAdi, bool aCache)
{
    TSemt *e = SemtBul(aAdi);
    if (!e)
        e = YeniKaydet<TSemt>(*FSemtService, QString(), aAdi, aIlce);
    if (aCache)
        OnbellegeEkle(FSemtList, e, e->Aciklama());
    return e;
}

TMahalle *TUlkeSehirIlceSemtMahalleService::MahalleEkle(TSemt *aSemt, const QString &aKod, const QString &aAdi,
                                                        bool aCache)
{
    TMahalle *e = MahalleBul(aAdi);
    if (!e)
        e = YeniKaydet<TMahalle>(*FMahalleService, aKod, aAdi, aSemt);
    if (aCache)
        OnbellegeEkle(FMahalleList, e, e->Aciklama());
    return e;
}
