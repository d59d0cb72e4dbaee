#pragma once

#include "data/CKBHareketRepository.h"
#include "data/CKBHareketiDto.h"
#include "data/ServiceBase.h"

#include <QList>
#include <vector>

// The account movements that users type or dialogs create (notes, cash,
// cheque, bond and card movements), a card's ledger, and the removal of a
// payment together with the invoice-closing rows that point to it.
class TCKBHareketService : public TServiceBase<TCKBHareket, TCKBHareketRepository> {
public:
    using TServiceBase<TCKBHareket, TCKBHareketRepository>::TServiceBase;

    // Checks the record and stores one movement, or for the card kinds one
    // per instalment (all of them in one transaction); each saved id is
    // appended to aSavedEntityIdList when given. The record's Borc, Alacak
    // and Fark become the first instalment's share; the instalments add up
    // to the amount, the last taking the remainder of the rounded shares.
    void AddUpdateCKBHareket(TCKBHareketiDto &aCKBHareket, QList<int> *aSavedEntityIdList = nullptr);

    // Sums of BORC and ALACAK of a card's ledger, on aManager's connection.
    // Only with both dates are the movements limited to those days (whole
    // days, both ends included). aYuvarla rounds the undated sums to 2
    // decimals in the query.
    static void CariBorcAlacak(kalmora::orm::ObjectManager &aManager, int aCariId, double &aBorc, double &aAlacak,
                               const QDateTime &aBasTar = {}, const QDateTime &aBitTar = {}, bool aYuvarla = false);

    // The card's ledger ordered by date, with the built descriptions and
    // the running balance (credit minus debit): one statement. With both
    // dates only the days from aBaslangicTarihi to aBitisTarihi.
    std::vector<TCKBHareketiDto> GetCariHareketleriByCariId(int aCariId, const QDateTime &aBaslangicTarihi = {},
                                                             const QDateTime &aBitisTarihi = {});
    // The card's movements of one year, ordered by side, read fresh.
    QList<TCKBHareket *> GetCariAylikHareketleriByCariId(int aCariId, int aYear);
    // The same year's amounts summed per month in one statement: for months
    // 1 to 12, the debit movements' and the other movements' totals.
    QList<std::pair<double, double>> GetCariAylikToplamlari(int aCariId, int aYear);
    // Debit and credit of the card's movements of one stock document,
    // each rounded to 2 decimals.
    void GetStokFisiBorcAlacak(int aCariId, int aStokFisId, double &aBorc, double &aAlacak);

    // Deletes the movement and the closing rows that point to it, in one
    // transaction; each invoice it closed gets its paid total again. An id
    // that names no movement deletes nothing.
    void DeleteCKBHareketiById(int aId);
    void DeleteCKBHareketleriByResmiFaturaId(int aResmiFaturaId);
    TCKBHareket *FindCKBHareketiByResmiFaturaIdAndAciklama(int aResmiFaturaId, const QString &aAciklama);
    // The edit buffer's card and amount, each written by one statement.
    void UpdateCari(TCariBase *aCari);
    void UpdateTutar(double aTutar);

    // The description a ledger row shows: the stored one, or one built
    // from its document.
    static QString HareketAciklamasi(const QString &aAciklama, int aStokFisId, TStokFisTipi aFisTipi,
                                     const QString &aFisNo, const QString &aIslemNo, const QString &aHastaAdi,
                                     const QString &aHastaSoyadi, int aResmiFaturaId, const QString &aResmiSeri,
                                     const QString &aResmiNo);
};

// The generic part, compiled once in data/CKBHareketService.cpp.
extern template class IServiceBase<TCKBHareket>;
extern template class TServiceBase<TCKBHareket, TCKBHareketRepository>;
