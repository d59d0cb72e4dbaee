/*
 * Instantiates the generic parts for measurements, writes one as an insert or an update, and lists
 * those of a patient.
 */
#include "data/TansiyonTakipRepository.h"
#include "data/TansiyonTakipService.h"

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TTansiyonTakip>;
template class TRepositoryBase<TTansiyonTakip>;
template class IServiceBase<TTansiyonTakip>;
template class TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>;

#include "data/Hasta.h"
#include "platform/orm/Criteria.h"

void TTansiyonTakipService::AddUpdateTansiyonTakip(THasta *aHasta, const QDateTime &aTarih, double aBuyukTansiyon,
                                                   double aKucukTansiyon, const QString &aNotlar, int aTansiyonTakipId)
{
    // GetById is asked only for ids above 0, so 0 and -1 leave kayit null without a lookup.
    TTansiyonTakip *kayit = aTansiyonTakipId > 0 ? GetById(aTansiyonTakipId) : nullptr;
    if (kayit) {
        // Makes the found row the service's current entity, as New does for a fresh one, so the
        // code below serves both cases.
        SetEntity(kayit);
    } else {
        New();
        kayit = Entity();
    }
    kayit->SetTarih(aTarih);
    kayit->SetBuyukTansiyon(aBuyukTansiyon);
    kayit->SetKucukTansiyon(aKucukTansiyon);
    kayit->SetHasta(aHasta);
    kayit->SetNotlar(aNotlar);
    Save(kayit);
}

QList<TTansiyonTakip *> TTansiyonTakipService::GetAllListByHastaId(int aHastaId)
{
    // The path goes through the patient link to compare the patient's id.
    return GetAll().Where(kalmora::orm::Prop(QStringLiteral("Hasta.Id")) == aHastaId).List();
}
