#include "data/DovizService.h"

using kalmora::orm::Projection;
using kalmora::orm::Prop;

namespace {

// Rows dated on or before the day of aTarih: before the start of the next day.
kalmora::orm::Condition onOrBeforeDay(const QDateTime &aTarih)
{
    return Prop(QStringLiteral("Tarih")) < QDateTime(aTarih.date().addDays(1), QTime(0, 0));
}

} // namespace

TDoviz *TDovizService::AddUpdateKurDegeri(const QString &aKodu, const QString &aAdi, const QDateTime &aTarih,
                                         double aDeger)
{
    if (TDoviz *row = GetDoviz(aKodu, aTarih)) {
        row->SetDeger(aDeger);
        Save(row);
        return row;
    }
    auto row = std::make_unique<TDoviz>(aTarih, aKodu, aAdi, aDeger);
    Save(row.get()); // the manager owns it from here
    return row.release();
}

TDoviz *TDovizService::GetDoviz(const QString &aKodu, const QDateTime &aTarih)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Kodu")) == aKodu && Prop(QStringLiteral("Tarih")) == aTarih)
        .OrderBy(QStringLiteral("Tarih"), false)
        .Take(1)
        .UniqueResult();
}

TDoviz *TDovizService::GetAktifDoviz(const QString &aKodu, const QDateTime &aTarih)
{
    return GetAll()
        .Where(Prop(QStringLiteral("Kodu")) == aKodu && onOrBeforeDay(aTarih))
        .OrderBy(QStringLiteral("Tarih"), false)
        .Take(1)
        .UniqueResult();
}

double TDovizService::GetKurDegeri(const QString &aKodu, const QDateTime &aTarih)
{
    const TDoviz *row = GetDoviz(aKodu, aTarih);
    return row ? row->Deger() : 0;
}

bool TDovizService::IsKurDegeriVarmi(const QDateTime &aTarih) { return CountWithCriteria(onOrBeforeDay(aTarih)) > 0; }

QList<Tools::TKurBilgisiDto> TDovizService::GetDistinctKurBilgisiDto()
{
    const QList<kalmora::orm::ResultRow> rows =
        GetAll()
            .Distinct()
            .SetProjections({Projection::Property(QStringLiteral("Adi")).As(QStringLiteral("Adi")),
                             Projection::Property(QStringLiteral("Kodu")).As(QStringLiteral("Kodu"))})
            .ListValues();
    QList<Tools::TKurBilgisiDto> result;
    for (const kalmora::orm::ResultRow &r : rows) {
        Tools::TKurBilgisiDto dto;
        dto.CurrencyCode = r.Value(QStringLiteral("Kodu")).toString();
        dto.CurrencyName = r.Value(QStringLiteral("Adi")).toString();
        result.append(dto);
    }
    return result;
}

// The generic repositories and services of the group, compiled once here.
template class IRepositoryBase<TDoviz>;
template class TRepositoryBase<TDoviz>;
template class IServiceBase<TDoviz>;
template class TServiceBase<TDoviz, TDovizRepository>;
