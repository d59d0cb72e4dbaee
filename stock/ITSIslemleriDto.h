#pragma once

// The request and result record of one drug-tracking notification and its
// packs. The caller builds it, the drug-tracking client fills the results
// and never raises for a remote error, the caller reads them and frees it.

#include "common/ApplicationConsts.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <vector>

// One pack of a notification.
struct TSeriNoItemDto {
    TSeriNoItemDto() = default;
    TSeriNoItemDto(int aSeriHarID, const QString &aTransientId, const QString &aBarkod, const QString &aSeriNo,
                   const QString &aPartiNo, const QDateTime &aMiadTarihi, bool aItsBildirim, const QString &aUrunadi,
                   TStokHareketTipi aIslemTipi)
        : SeriHarID(aSeriHarID), TransientId(aTransientId), Barkod(aBarkod), SeriNo(aSeriNo), PartiNo(aPartiNo),
          MiadTarihi(aMiadTarihi), Urunadi(aUrunadi), IslemTipi(aIslemTipi), ItsBildirim(aItsBildirim)
    {
    }

    bool IsSelected = false;
    int SeriHarID = 0;       // the serial movement the pack came from
    QString TransientId;     // that movement's transient id in a loaded document
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QDateTime MiadTarihi;
    QString Urunadi;
    TStokHareketTipi IslemTipi = shrtHepsi;
    int ResultCode = 0;      // the service's code for this pack; 0 until answered
    QString Aciklama;        // its Turkish text; empty until an error arrives
    bool ItsBildirim = false; // notified after the call; starts as the caller passed it
    bool Cevaplandi = false;  // the service answered this pack itself; else ItsBildirim is the caller's
    bool IsCikis = false;
};

// One notification: the document's data, the packs and the outcome.
struct TITSIslemleriDto {
    TITSIslemleriDto() = default;
    TITSIslemleriDto(TStokFisTipi aStokFisTipi, const QString &aGlnNo, const QString &aIslemNo, bool aUrunleriGonder)
        : GlnNo(aGlnNo), IslemNo(aIslemNo), StokFisTipi(aStokFisTipi), UrunleriGonder(aUrunleriGonder)
    {
    }
    TITSIslemleriDto(const TITSIslemleriDto &) = delete;
    TITSIslemleriDto &operator=(const TITSIslemleriDto &) = delete;

    // Adds a pack and returns it; the record owns it.
    TSeriNoItemDto &Add(std::unique_ptr<TSeriNoItemDto> aItem)
    {
        SeriItems.push_back(std::move(aItem));
        return *SeriItems.back();
    }

    QString GlnNo;
    QString IslemNo;
    QString HastaTcKimlik;
    TStokFisTipi StokFisTipi = sftHepsi;
    bool UrunleriGonder = true; // false: a sale cancel by the operation number alone
    int ErrorCount = 0;         // failed requests and packs answered with an error
    QString ErrorMsg;
    QString ExceptionMsg;       // why the request as a whole failed
    bool OperationFailed = false;
    QString ITSBildirimID;
    QString RecTarihiStr;
    QString UserName;
    int FisID = 0;
    std::vector<std::unique_ptr<TSeriNoItemDto>> SeriItems;
};
