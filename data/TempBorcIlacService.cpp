/*
 * Instantiates the generic parts for these rows, then adds a row per call, finds one by optional
 * filters, and moves the rows of one product to another.
 */
#include "data/TempBorcIlacRepository.h"
#include "data/TempBorcIlacService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTempBorcIlac>;
template class TRepositoryBase<TTempBorcIlac>;
template class IServiceBase<TTempBorcIlac>;
template class TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>;

#include "data/Hasta.h"
#include "data/Stok.h"

using kalmora::orm::Prop;

void TTempBorcIlacService::AddTmpBorcIlac(THasta *aHasta, TStok *aStok, const QDateTime &aTarih, double aFiyat,
                                          double aKdvOrani, const QString &aIslemNo, const QString &aSeriNo)
{
    // New puts a fresh row in FEntity, which the setters fill and Save then writes.
    New();
    FEntity->SetHasta(aHasta);
    FEntity->SetStok(aStok);
    FEntity->SetTarih(aTarih);
    FEntity->SetFiyat(aFiyat);
    FEntity->SetKdvOrani(aKdvOrani);
    FEntity->SetIslemNo(aIslemNo);
    FEntity->SetSeriNo(aSeriNo);
    Save();
}

TTempBorcIlac *TTempBorcIlacService::GetTempBorcIlac(TStok *aStok, const QString &aIslemno, const QString &aSeriNo)
{
    // The filters add up on c; with a null product and two empty strings none applies, and the
    // lowest id is returned.
    auto c = GetAll();
    if (aStok)
        c.Where(Prop(QStringLiteral("Stok.Id")) == aStok->Id());
    if (!aIslemno.isEmpty())
        c.Where(Prop(QStringLiteral("IslemNo")) == aIslemno);
    if (!aSeriNo.isEmpty())
        c.Where(Prop(QStringLiteral("SeriNo")) == aSeriNo);
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

void TTempBorcIlacService::StokTempBorcHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok)
{
    if (!aKaynakStok || !aHedefStok)
        return;
    const QList<TTempBorcIlac *> rows = GetAll().Where(Prop(QStringLiteral("Stok.Id")) == aKaynakStok->Id()).List();
    if (rows.isEmpty())
        return;
    // Fetched by id through this service's manager, so the rows link to the instance it knows.
    TStok *hedef = FManager->Find<TStok>(aHedefStok->Id());
    for (TTempBorcIlac *r : rows) {
        r->SetStok(hedef);
        // Written row by row with no transaction opened here; a caller that needs all or nothing
        // must hold one.
        FManager->Flush(r);
    }
}
