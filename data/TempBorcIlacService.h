#pragma once

#include "data/TempBorcIlacRepository.h"
#include "data/ServiceBase.h"

class THasta;
class TStok;

// The link rows between a prescription's serial and the owed drug it took
// over: one row per unit, through which deleting the prescription gives the
// unit back.
class TTempBorcIlacService : public TServiceBase<TTempBorcIlac, TTempBorcIlacRepository> {
public:
    using TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>::TServiceBase;

    // A new row of the arguments, saved (inside the caller's transaction
    // when one is open).
    void AddTmpBorcIlac(THasta *aHasta, TStok *aStok, const QDateTime &aTarih, double aFiyat, double aKdvOrani,
                        const QString &aIslemNo, const QString &aSeriNo);
    // The first row (by id) of the product (when given), the prescription id
    // as text and the serial number (each when not empty); nullptr for none.
    TTempBorcIlac *GetTempBorcIlac(TStok *aStok, const QString &aIslemno, const QString &aSeriNo);
    // Every row of the source product goes to the target (a product merge).
    void StokTempBorcHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok);
};

// The generic part, compiled once in data/TempBorcIlacService.cpp.
extern template class IServiceBase<TTempBorcIlac>;
extern template class TServiceBase<TTempBorcIlac, TTempBorcIlacRepository>;
