#pragma once

// What a scanned medicine pack is: its parts, its state at drug tracking
// and every movement of its serial in the pharmacy's own records.

#include "common/ApplicationConsts.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TSeriMiad;
class TSeriMiadService;
class TStokHareket;
struct TITSIslemleriDto;

// One row of the query screen: a pack asked at drug tracking, or one
// movement of its serial in the pharmacy's records.
struct TKarekodSorgulaDto {
    QString TransientId;
    int Id = 0;
    QString Barkod;
    QString SeriNo;
    QString PartiNo;
    QString UrunAdi;
    QDateTime MiadTarihi;
    // Drug tracking's answer, or "Evet"/"Hayır" (notified) for a movement.
    QString ITSDurum;
    int StokFisId = -1;
    int StokHareketId = -1;
    TStokFisTipi FisTipi = sftHepsi;
    QString Islemyeri;
    QDate IslemTarihi;
    QString IslemIzah;
    bool IsSelected = false;
    int SeriMiadHareketId = 0;
    QString IslemTipi; // "Giriş" / "Çıkış"
};

namespace KarekodSorgulama {

// The pack of a scanned or typed code (noise before it cut); nothing when
// neither a barcode nor a serial reads from it.
std::optional<TKarekodSorgulaDto> Ayristir(const QString &aMetin);

// A product verification request with one pack a row, in row order.
std::unique_ptr<TITSIslemleriDto> DogrulamaIstegi(const std::vector<const TKarekodSorgulaDto *> &aSatirlar);
// Drug tracking's answers into the rows with the same barcode and serial.
// The request's failure text when it failed as a whole (rows unchanged).
QString DogrulamaSonucunuYaz(const TITSIslemleriDto &aIstek, const std::vector<TKarekodSorgulaDto *> &aSatirlar);

// Every movement of the serial, in the service's order, named after the
// document it belongs to.
std::vector<TKarekodSorgulaDto> Hareketler(TSeriMiadService &aServis, const TSeriMiad &aSeri, const QString &aUrunAdi);
// The movement's description by its document's kind and counterparty.
QString IslemIzahi(const TStokHareket &aHareket);

} // namespace KarekodSorgulama
