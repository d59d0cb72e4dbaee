#pragma once

// The client of the institution's stock-operations service: the serials
// (data-matrix codes) of the packs dispensed on a day, as prescription
// serial records. The call is synchronous and meant for a worker thread
// (a window runs it as a job with progress and stop); the password goes
// only in a WS-Security head over https (or to this machine).

#include "common/SoapIstemci.h"
#include "prescription/ReceteDto.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class IProgress;
struct stokBilgisiSorgulamaCevapDVO;

// The serials of a range of days: the days the service did not give
// (result code other than 0) are listed, the others' serials kept.
struct TStokSeriSonucu {
    QList<TReceteSeriNoItemDto> Seriler;
    QList<QDate> AlinamayanGunler;
    bool Bos() const { return Seriler.isEmpty() && !AlinamayanGunler.isEmpty(); }
};

class TEczaneStokIslemleriDownloader {
public:
    TEczaneStokIslemleriDownloader();

    QString EOSID;       // the Medula user name, also the pharmacy code (digits)
    QString EOSPassword; // the Medula password
    // The service: the pharmacy parameter GunlukSeri when set, else the
    // default of the settings (see Adres).
    QUrl Adres;
    QString AdAlani;
    QList<QSslCertificate> Guvenilen; // beside the system's (a local stand-in's)
    int ZamanAsimiMs = 500000;
    // Asked while a request waits; true ends it (ESoapDurduruldu).
    std::function<bool()> Durduruldu;

    // GunlukSeri when set, else the settings' address.
    static QUrl VarsayilanAdres(const QString &aGunlukSeri);

    // The day's serials (aRecTarihi dd.MM.yyyy), or nothing when the
    // service answered a result code other than 0 (or not a number).
    // Raises with the carrier's text when no answer came or on a fault.
    std::optional<QList<TReceteSeriNoItemDto>> DownloadStokIslemleri(const QString &aRecTarihi) const;
    // Every day of the range, one call each, with progress; a stop asked
    // through aProgress ends it (ESoapDurduruldu).
    TStokSeriSonucu DownloadDonem(const QDate &aIlk, const QDate &aSon, IProgress *aProgress) const;

    // The request as posted: the parameter element "arg0" with an empty
    // default namespace, its members without one, under the head.
    QByteArray IstekZarfi(const QString &aRecTarihi) const;
    // The answer's data-matrix items (all of them) as serial records.
    static std::optional<QList<TReceteSeriNoItemDto>> Seriler(const stokBilgisiSorgulamaCevapDVO &aCevap);
    // The product barcode of a GTIN: 14 digits with one leading "0" dropped,
    // as the data-matrix reader makes it.
    static QString GtinBarkodu(qint64 aGtin);

private:
    TSoapHedefi hedef() const;
};
