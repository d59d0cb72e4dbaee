#pragma once

#include "data/ResmiFaturaHareketRepository.h"
#include "data/ServiceBase.h"

class TStok;

class TResmiFaturaHareketService : public TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository> {
public:
    using TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>::TServiceBase;

    // Every issued-invoice line of the source product moves to the target
    // and shows its name: one statement on the manager's connection (the
    // caller's transaction when it has one). The row version goes up, so a
    // line held elsewhere in the meantime is refused as changed by others.
    // Returns the number of lines moved.
    int ResmiFaturaHareketleriniDegistir(const TStok &aKaynakStok, const TStok &aHedefStok);
};

// The generic part, compiled once in data/ResmiFaturaHareketService.cpp.
extern template class IServiceBase<TResmiFaturaHareket>;
extern template class TServiceBase<TResmiFaturaHareket, TResmiFaturaHareketRepository>;
