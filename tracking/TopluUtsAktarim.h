#pragma once

// The bulk device-tracking lots of one document line (or one count row):
// the serial movements that a lot's units need, made in numbers. A
// lot-tracked unit carries the generated serial "<lot>.<n>"; an incoming
// unit first takes over a temporary serial of its product and lot (one that
// left before it was ever received). Each unit of a document is added and
// the document saved before the next, so that the next look-up sees it; an
// error stops there and what was saved before stays.

#include "common/ApplicationConsts.h"
#include "stock/StokDtos.h"

#include <QString>

class TStokFisServiceCore;
class TStokHareket;
class TStokSayimService;

class TTopluUtsAktarim {
public:
    static QString FazlaMiktarMesaji()
    {
        return QStringLiteral("Girilen Stok adedi, oluşturulacak Lot adedinden fazla!\r\nLütfen kontrol ediniz!");
    }

    // A document line: aStokHarTransID of aService's current document,
    // notified as aOwnerStokFisTipi decides the direction.
    TTopluUtsAktarim(TStokFisServiceCore &aService, const QString &aStokHarTransID, TStokFisTipi aOwnerStokFisTipi);
    // A count row: aStokSayimId loaded in aSayimService.
    TTopluUtsAktarim(TStokSayimService &aSayimService, int aStokSayimId);

    // The units still without a serial: the line's quantity and free goods
    // less its serial movements, or the counted quantity less its serials.
    double StokHareketMiktar() const;
    // The product's first barcode (new rows take it); empty without one.
    QString Barkod() const;
    int StokId() const;

    // The lots and single devices of the line's product in stock.
    TOwningList<TTopluCikisDto> EldekiLotlar() const;

    // The incoming units of the rows (Miktar each, whole units; 0 or less
    // skipped). Raises FazlaMiktarMesaji before anything is added when the
    // rows ask for more units than the line has without serial.
    void GirisAktar(const TOwningList<TTopluGirisDto> &aRows);
    // The outgoing units of the rows (VerilenMiktar each): a typed serial,
    // else the lowest generated serial of the lot in stock, else (a lot the
    // user typed in) the next after the highest one already out.
    void CikisAktar(const TOwningList<TTopluCikisDto> &aRows);

private:
    TStokHareket *Satir() const;
    void SeriEkle(const QString &aBarkod, const QString &aSeriNo, const QString &aLotNo, const QDateTime &aMiad);
    void SayimGirisAktar(const TOwningList<TTopluGirisDto> &aRows);

    TStokFisServiceCore *FService = nullptr;
    TStokSayimService *FSayimService = nullptr;
    QString FStokHarTransID;
    TStokFisTipi FOwnerStokFisTipi = sftHepsi;
    // The count's temporary serials, read once for the first unit's lot.
    bool FGeciciYuklendi = false;
    TOwningList<TTopluGirisDto> FGeciciSayimLotlar;
};
