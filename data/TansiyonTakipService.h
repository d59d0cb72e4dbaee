#pragma once

#include "data/ServiceBase.h"
#include "data/TansiyonTakipRepository.h"

class TTansiyonTakipService : public TServiceBase<TTansiyonTakip, TTansiyonTakipRepository> {
public:
    using TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>::TServiceBase;

    // Stores the measurement aTansiyonTakipId (a new one for 0 or an id that
    // is not there) of the patient, each in its own transaction.
    void AddUpdateTansiyonTakip(THasta *aHasta, const QDateTime &aTarih, double aBuyukTansiyon, double aKucukTansiyon,
                                const QString &aNotlar, int aTansiyonTakipId);
    // The measurements of a patient, in no particular order.
    QList<TTansiyonTakip *> GetAllListByHastaId(int aHastaId);
};

// The generic part, compiled once in data/TansiyonTakipService.cpp.
extern template class IServiceBase<TTansiyonTakip>;
extern template class TServiceBase<TTansiyonTakip, TTansiyonTakipRepository>;
