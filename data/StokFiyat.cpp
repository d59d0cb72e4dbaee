/*
 * Maps a dated product price and derives the institution price from it and the product's discount.
 */
#include "data/StokFiyat.h"

#include "common/ToolsNumbers.h"
#include "data/Stok.h"

TStokFiyat::TStokFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi, double aFiyat)
    : FFiyatTipi(aFiyatTipi), FIslemTarihi(aIslemTarihi), FFiyat(aFiyat)
{
    FStok.Set(aStok);
}

void TStokFiyat::Map(kalmora::orm::ClassMap<TStokFiyat> &m)
{
    m.Base<TEntityBase>();
    ORM_VERSION(m, FRowVersion);
    // Eager, so the product that KurumFiyat reads comes with the price row.
    ORM_FIELD(m, FStok).Eager();
    ORM_FIELD(m, FFiyatTipi);
    ORM_FIELD(m, FIslemTarihi);
    ORM_FIELD(m, FFiyat);
    // Product, type and date in this order suit a search for one product's prices of one type by
    // date.
    m.Index(QStringLiteral("IDX_STOK_FIYAT_01"), QStringLiteral("STOK_ID;FIYAT_TIPI;ISLEM_TARIHI"));
}

TStok *TStokFiyat::Stok() const
{
    return FStok.Get();
}

void TStokFiyat::SetStok(TStok *aValue)
{
    FStok.Set(aValue);
}

double TStokFiyat::KurumFiyat() const
{
    const TStok *stok = Stok();
    if (!stok)
        return 0;
    // A price of 45.50 with a discount of 10 percent gives 40.95.
    return Tools::RoundDecimal(Tools::DecreasePercent(FFiyat, stok->KamuIndirimi()), 2);
}
