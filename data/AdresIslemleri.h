#pragma once

#include "data/UlkeSehirIlceSemtMahalleService.h"

#include "platform/orm/Criteria.h"

#include <QList>
#include <QString>
#include <memory>

// The single row of an address level whose description equals the name as
// the database compares text; nullptr when none, the ORM's not-unique error
// when several.
template <class S>
auto *GetByAdi(S &aService, const QString &aAdi)
{
    return aService.GetAll().Where(kalmora::orm::Prop(QStringLiteral("Aciklama")) == aAdi).UniqueResult();
}

// Finds and adds countries, cities, districts, quarters and neighbourhoods by
// name, on one object manager, with an in-memory cache per level of what was
// added through it. Entities belong to the object manager.
class TUlkeSehirIlceSemtMahalleService {
public:
    // An object manager of its own, owning what it loads.
    TUlkeSehirIlceSemtMahalleService();
    // The caller's manager, kept as it is.
    explicit TUlkeSehirIlceSemtMahalleService(kalmora::orm::ObjectManager &aManager);
    ~TUlkeSehirIlceSemtMahalleService();
    TUlkeSehirIlceSemtMahalleService(const TUlkeSehirIlceSemtMahalleService &) = delete;
    TUlkeSehirIlceSemtMahalleService &operator=(const TUlkeSehirIlceSemtMahalleService &) = delete;

    TUlke *UlkeBul(const QString &aAdi);
    TSehir *SehirBul(const QString &aAdi);
    // Among the city's districts only; no cache.
    TIlce *IlceBul(TSehir *aSehir, const QString &aAdi);
    TIlce *IlceBul(const QString &aSehirAdi, const QString &aIlceAdi);
    TIlce *IlceBul(const QString &aAdi);
    TSemt *SemtBul(const QString &aAdi);
    TMahalle *MahalleBul(const QString &aAdi);

    // Find-or-add: the existing entity, or a new one saved under the parent.
    TUlke *UlkeEkle(const QString &aKod, const QString &aAdi, bool aCache);
    TSehir *SehirEkle(TUlke *aUlke, const QString &aKod, const QString &aAdi, bool aCache);
    TIlce *IlceEkle(TSehir *aSehir, const QString &aAdi, bool aCache);
    TSemt *SemtEkle(TIlce *aIlce, const QString &aAdi, bool aCache);
    TMahalle *MahalleEkle(TSemt *aSemt, const QString &aKod, const QString &aAdi, bool aCache);

    kalmora::orm::ObjectManager &Manager() const { return *FManager; }
    TUlkeService &UlkeService() const { return *FUlkeService; }
    TSehirService &SehirService() const { return *FSehirService; }
    TIlceService &IlceService() const { return *FIlceService; }
    TSemtService &SemtService() const { return *FSemtService; }
    TMahalleService &MahalleService() const { return *FMahalleService; }

    // Leading and trailing blanks and control characters off, then equal
    // when only the case of the letters A to Z differs.
    static bool AyniAdMi(const QString &aAciklama, const QString &aAdi);

private:
    std::unique_ptr<kalmora::orm::ObjectManager> FOwnedManager;
    kalmora::orm::ObjectManager *FManager = nullptr;
    bool FIsManagerInjected = false;
    std::unique_ptr<TUlkeService> FUlkeService;
    std::unique_ptr<TSehirService> FSehirService;
    std::unique_ptr<TIlceService> FIlceService;
    std::unique_ptr<TSemtService> FSemtService;
    std::unique_ptr<TMahalleService> FMahalleService;
    QList<TUlke *> FUlkeList;
    QList<TSehir *> FSehirList;
    QList<TIlce *> FIlceList;
    QList<TSemt *> FSemtList;
    QList<TMahalle *> FMahalleList;

    void Init();
};
