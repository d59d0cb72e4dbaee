#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QDateTime>

class TStok;

// A purchase or sale price of a product, valid from its date on.
class TStokFiyat : public TEntityBase {
public:
    TStokFiyat() = default;
    TStokFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi, double aFiyat);

    static void Map(kalmora::orm::ClassMap<TStokFiyat> &m);

    int RowVersion() const { return FRowVersion; }
    TStok *Stok() const;
    void SetStok(TStok *aValue);
    TStokFiyatTipi FiyatTipi() const { return FFiyatTipi; }
    void SetFiyatTipi(TStokFiyatTipi aValue) { FFiyatTipi = aValue; }
    const QDateTime &IslemTarihi() const { return FIslemTarihi; }
    void SetIslemTarihi(const QDateTime &aValue) { FIslemTarihi = aValue; }
    double Fiyat() const { return FFiyat; }
    void SetFiyat(double aValue) { FFiyat = aValue; }

    // The institution price: the price less the product's public discount,
    // rounded to 2 decimals; 0 when the row has no product.
    double KurumFiyat() const;

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TStok> FStok;
    TStokFiyatTipi FFiyatTipi = sfytHepsi;
    QDateTime FIslemTarihi;
    double FFiyat = 0;
};
