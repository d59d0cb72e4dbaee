#pragma once

#include "common/ToolsExchangeRates.h"
#include "data/DovizRepository.h"
#include "data/ServiceBase.h"

#include <QList>

// Exchange rates of foreign currencies, one row per currency and moment:
// the central bank's daily rates and rates typed in by hand.
class TDovizService : public TServiceBase<TDoviz, TDovizRepository> {
public:
    using TServiceBase<TDoviz, TDovizRepository>::TServiceBase;

    // Sets the rate of the row of that code and moment, or makes the row; saves it.
    TDoviz *AddUpdateKurDegeri(const QString &aKodu, const QString &aAdi, const QDateTime &aTarih, double aDeger);
    // The row of that code at exactly that moment, or null.
    TDoviz *GetDoviz(const QString &aKodu, const QDateTime &aTarih);
    // The latest row of that code dated on or before the day of aTarih, or null.
    TDoviz *GetAktifDoviz(const QString &aKodu, const QDateTime &aTarih);
    // The rate of GetDoviz, 0 when there is none.
    double GetKurDegeri(const QString &aKodu, const QDateTime &aTarih);
    // Whether any rate is dated on or before the day of aTarih.
    bool IsKurDegeriVarmi(const QDateTime &aTarih);
    // One item per distinct name and code, with only those two filled.
    QList<Tools::TKurBilgisiDto> GetDistinctKurBilgisiDto();
};

// The generic part, compiled once in data/DovizService.cpp.
extern template class IServiceBase<TDoviz>;
extern template class TServiceBase<TDoviz, TDovizRepository>;
