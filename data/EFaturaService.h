#pragma once

#include "data/EFaturaDto.h"
#include "data/EFaturaRepository.h"
#include "data/ServiceBase.h"

class TFatura;

// The store of downloaded wholesaler invoices: one EFATURA row per
// wholesaler, invoice number and date, with the invoice's own XML and the
// link to the purchase invoice the import made from it.
class TEFaturaService : public TServiceBase<TEFatura, TEFaturaRepository> {
public:
    using TServiceBase<TEFatura, TEFaturaRepository>::TServiceBase;

    // Stores one parsed invoice: the row of the same wholesaler, number and
    // date is updated, else a new one is made. A row already imported keeps
    // its link unless the record names another invoice.
    TEFatura *AddUpdateEFatura(TCalisilacakEczaDepo aEczaDeposu, const TEFaturaDto &aDto);
    // The first row of the wholesaler (any for cedHepsi), number and day;
    // deleted rows too. An empty number or date sets no condition.
    TEFatura *SearchEFatura(TCalisilacakEczaDepo aEczaDeposu, const QString &aFaturaNo, const QDateTime &aTarih);
    // The wholesaler's rows not marked deleted, newest first.
    QList<TEFatura *> GetBrowseList(TCalisilacakEczaDepo aEczaDeposu);
    // The same rows as records, newest first (FaturaId -1 when not imported).
    QList<TEFaturaDto> GetFaturaList(TCalisilacakEczaDepo aEczaDeposu);
    // The grid's rows: as GetFaturaList, oldest first.
    QList<TEFaturaDto> GetFaturaListAsCursor(TCalisilacakEczaDepo aEczaDeposu);
    TEFatura *GetByFatura(const TFatura *aFatura);
    void MarkAsDelete(TEFatura *aEntity);
    // Links the stored row to the purchase invoice imported from it, in one
    // statement on the service's connection (inside the caller's transaction).
    void FaturayaBagla(int aEFaturaId, int aFaturaId);

    // Why a wholesaler's record may not be stored or imported, in Turkish
    // naming the field and the invoice; empty when it may. Every amount and
    // quantity finite and within bounds (Tools::DisTutar / DisMiktar); a
    // purchase's quantities not below zero (only a return, or a cancel whose
    // lines are not booked, may carry them); every device lot without serials
    // asking for at least one unit, all of a line's lots together for no more
    // units than the line has (quantity and free goods).
    static QString DegerHatasi(const TEFaturaDto &aDto);

    // Güney's numbers are compared without their leading zeros.
    static QString GuneyFaturaNo(const QString &aFaturaNo);
    static TEFaturaDto ToDto(const TEFatura &aEntity);
};

// The generic part, compiled once in data/EFaturaService.cpp.
extern template class IServiceBase<TEFatura>;
extern template class TServiceBase<TEFatura, TEFaturaRepository>;
