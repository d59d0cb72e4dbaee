#pragma once

#include "data/ServiceBase.h"
#include "data/SmsRepository.h"
#include "platform/orm/Criteria.h"

#include <QDateTime>
#include <QList>
#include <QString>

class TCariBase;

// Services of the SMS templates and the report of sent messages.

// The templates. A save that fails raises to the window (never swallowed:
// the user must know a template was not stored).
class TSmsService : public TServiceBase<TSms, TSmsRepository> {
public:
    using TServiceBase<TSms, TSmsRepository>::TServiceBase;

    // Id, Izah and Icerik of every template, by Izah.
    QList<kalmora::orm::ResultRow> GetBrowseListAsCursor();
};

// What a card tells the SMS text about itself (the dates are empty for
// doctors and institutions).
struct TSmsCariBilgisi {
    QDateTime DogumTarihi;
    QDateTime EvlilikTarihi;
    QDateTime OzelTarih;
    QString OzelG1;
    QString OzelG2;
    QString OzelG3;
};

// One report row per number and send. A send's rows are written in sdNone
// under a provisional id before the send, then moved or deleted together.
class TSmsReportService : public TServiceBase<TSmsReport, TSmsReportRepository> {
public:
    using TServiceBase<TSmsReport, TSmsReportRepository>::TServiceBase;

    // The card of the group and id (patient, account, doctor, institution)
    // and its dates and special groups; nullptr (aBilgi unchanged) when
    // there is none.
    TCariBase *GetCariInfo(TCariGrubu aCariGrup, int aId, TSmsCariBilgisi &aBilgi);

    // Every row of the provider, id and state: new date, id and state.
    void UpdateSmsReport(const QDateTime &aNewTarih, const QString &aNewTimerId, TSmsDurum aNewDurum,
                         int aFirmaTipi, const QString &aTimerId, TSmsDurum aDurum);
    void DeleteSmsReport(int aFirmaTipi, const QString &aTimerId, TSmsDurum aDurum);
    // Only the rows of these numbers ("0" and ten digits): a send that took
    // part of its numbers.
    void DeleteSmsReport(int aFirmaTipi, const QString &aTimerId, TSmsDurum aDurum, const QStringList &aGsmler);

    // One row per send (date and id): FirmaTipi, Tarih, TimerId, Belirsiz,
    // Beklemede, Gonderildi, Iletilmedi, Toplam.
    QList<kalmora::orm::ResultRow> GetSmsRaporListesi();
    QList<TSmsReport *> GetSmsDetayListAsCursor(const QString &aTimerId, const QDateTime &aTarih);
    TSmsReport *FindSmsByTimerId(int aFirmaTipi, const QString &aTimerId, const QString &aGsm);
};

// The generic part, compiled once in data/SmsService.cpp.
extern template class IServiceBase<TSms>;
extern template class TServiceBase<TSms, TSmsRepository>;
extern template class IServiceBase<TSmsReport>;
extern template class TServiceBase<TSmsReport, TSmsReportRepository>;
