/*
 * Keeps what was sent to one number: the card, the id, the state and the text itself.
 * TSmsReportService finds, moves and deletes these rows by FirmaTipi, TimerId and Durum.
 */
#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QDateTime>
#include <QString>

class TCariBase;

// One sent SMS with its delivery state.
class TSmsReport : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TSmsReport> &m);

    int RowVersion() const { return FRowVersion; }
    TCariBase *Cari() const;
    void SetCari(TCariBase *aValue);
    // Text of the row's own, readable without loading the card; SetCari does not fill it.
    QString Unvani() const { return FUnvani; }
    void SetUnvani(const QString &aValue) { FUnvani = aValue; }
    QDateTime Tarih() const { return FTarih; }
    void SetTarih(const QDateTime &aValue) { FTarih = aValue; }
    QString TimerId() const { return FTimerId; }
    void SetTimerId(const QString &aValue) { FTimerId = aValue; }
    QString Gsm() const { return FGsm; }
    void SetGsm(const QString &aValue) { FGsm = aValue; }
    TSmsDurum Durum() const { return FDurum; }
    void SetDurum(TSmsDurum aValue) { FDurum = aValue; }
    QString SmsIcerik() const { return FSmsIcerik; }
    void SetSmsIcerik(const QString &aValue) { FSmsIcerik = aValue; }
    qint16 FirmaTipi() const { return FFirmaTipi; }
    // Held in 16 bits while the service's queries take an int, so a value must fit qint16 to match
    // a stored row.
    void SetFirmaTipi(qint16 aValue) { FFirmaTipi = aValue; }

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TCariBase> FCari;
    QString FUnvani;
    // Starts as the ORM's empty date, not as a default QDateTime.
    QDateTime FTarih = kalmora::orm::EmptyDateTime();
    QString FTimerId;
    QString FGsm;
    TSmsDurum FDurum = TSmsDurum(0);
    QString FSmsIcerik;
    qint16 FFirmaTipi = 0;
};
