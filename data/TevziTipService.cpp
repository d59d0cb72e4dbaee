/*
 * Reads, inserts and replaces the stored distribution types, and owns a firm service that shares
 * its object manager. Replacing the list combines the delete-all and the single insert below
 * inside one transaction.
 */
#include "data/TevziTipRepository.h"
#include "data/TevziTipService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTevziTip>;
template class TRepositoryBase<TTevziTip>;
template class IServiceBase<TTevziTip>;
template class TServiceBase<TTevziTip, TTevziTipRepository>;

// The base is constructed before the member, so ObjectManager() can already be handed to the firm
// service.
TTevziTipService::TTevziTipService()
    : TServiceBase(), FFirmaService(std::make_unique<TTevziFirmaService>(ObjectManager()))
{
}

TTevziTipService::TTevziTipService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase(aManager), FFirmaService(std::make_unique<TTevziFirmaService>(aManager))
{
}

TTevziTipService::~TTevziTipService() = default;

QList<TTevziTip *> TTevziTipService::GetTevziTipList()
{
    return GetAll().OrderBy(QStringLiteral("TipID")).List();
}

QList<kalmora::orm::ResultRow> TTevziTipService::GetBrowseListAsCursor()
{
    using kalmora::orm::Projection;
    auto c = GetAll();
    QList<Projection> alanlar;
    // Each column is aliased to its property name, so readers of the rows can use these names.
    for (const char *ad : {"Id", "TipID", "Adi", "IsSira", "SiraKimde", "SiraIletisim", "Limit", "Toplam"})
        alanlar << Projection::Property(QString::fromLatin1(ad)).As(QString::fromLatin1(ad));
    c.SetProjections(alanlar);
    c.OrderBy(QStringLiteral("TipID"));
    return c.ListValues();
}

TTevziTip *TTevziTipService::AddUpdateTevziTip(const TTevziTipDto &aTevziTipDto)
{
    // The record's Id and TransientId are not copied; the new row does not take over either.
    New();
    FEntity->SetTipID(aTevziTipDto.TipID);
    FEntity->SetAdi(aTevziTipDto.Adi);
    FEntity->SetIsSira(aTevziTipDto.IsSira);
    FEntity->SetSiraKimde(aTevziTipDto.SiraKimde);
    FEntity->SetSiraIletisim(aTevziTipDto.SiraIletisim);
    FEntity->SetLimit(aTevziTipDto.Limit);
    FEntity->SetToplam(aTevziTipDto.Toplam);
    Save();
    return FEntity;
}

bool TTevziTipService::TevziTipTumunuSil()
{
    for (TTevziTip *t : GetTevziTipList())
        Delete(t);
    return true;
}

TTevziTip *TTevziTipService::GetTevziTipByTipID(int aTipId)
{
    // Answers without a query, as such ids count as no type.
    if (aTipId < 1)
        return nullptr;
    const QList<TTevziTip *> l = GetAll().Where(kalmora::orm::Prop(QStringLiteral("TipID")) == aTipId).OrderBy(QStringLiteral("Id")).List();
    // When rows share a type id, the lowest Id wins.
    return l.isEmpty() ? nullptr : l.first();
}

void TTevziTipService::TevziTipleriniDegistir(const std::vector<TTevziTipDto> &aTipler)
{
    StartTransaction();
    try {
        // The delete must come first, or it would take the new rows too; an empty aTipler
        // therefore leaves no types.
        TevziTipTumunuSil();
        for (const TTevziTipDto &t : aTipler)
            AddUpdateTevziTip(t);
        Commit();
    } catch (...) {
        // The failure may come when no transaction is open any more, so that is checked before
        // rolling back.
        if (InTransaction())
            Rollback();
        // A rollback undoes the database work, not the changes to objects in memory, so these are
        // refreshed before the error goes on.
        RefreshAllEntitiesInObjectManager();
        throw;
    }
}
