#pragma once

#include "report/RaporDto.h"
#include "report/data/ListeServisleri.h"

#include <QJsonObject>

// The serialised packs sold in a period or held at a date
// (dbo.GetItsRaporListesi); rows Id, OldData, Barkod, UrunAdi, SeriNo,
// PartiNo, MiadTarih, Durum, Karekod.
class TItsHareketRaporService {
public:
    explicit TItsHareketRaporService(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}
    // aRaporTipi 0 sold, 1 held at the start date; aStokId 0 for every product.
    static TRaporSorgu GetListSorgusu(const QDate &aBaslangic, const QDate &aBitis, int aRaporTipi, int aStokId);
    TRaporVeriSeti GetList(const QDate &aBaslangic, const QDate &aBitis, int aRaporTipi, int aStokId)
    {
        return ListeServisleri::Oku(FConnection, GetListSorgusu(aBaslangic, aBitis, aRaporTipi, aStokId));
    }

private:
    kalmora::orm::Connection &FConnection;
};

// The drugs that may only be sold on a prescription, with their period
// figures (dbo.GetTakibiZorunluIlacListesi).
class TGetTakibiZorunluIlacListesiService {
public:
    explicit TGetTakibiZorunluIlacListesiService(kalmora::orm::Connection &aConnection) : FConnection(aConnection) {}
    static TRaporSorgu GetListSorgusu(const QDate &aBaslangic, const QDate &aBitis, const QString &receteTipiId,
                                      const QString &fbReceteTipiId, const QString &FisTipi, const QString &fbFisTipi,
                                      const QString &GirisUyari, int RRUyariTipId, bool HareketiOlmayanlariGetir,
                                      bool EskiDatadanGetir);

private:
    kalmora::orm::Connection &FConnection;
};

// The notification history the tracking system's stakeholder portal gives
// for a pack (one page of its answer).
namespace ItsPortalHareketleri {
// The notifications of one answer whose result is "00000", each with the
// pack's data-matrix text and batch. A notification time that cannot be
// read, or a null one, stays empty: a printed history never shows a time
// that did not happen.
QList<TItsHareketRaporPortalDto> Oku(const QJsonObject &aCevap, const QString &aKarekod, const QString &aPartiNo);
} // namespace ItsPortalHareketleri
