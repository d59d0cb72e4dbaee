/*
 * Finds, lists, stores and deletes the dated price rows of products. The entity queries start from
 * Satirlar, which narrows them to a product and price type, and then add their own date limits and
 * order. A price stays in force until a later one replaces it, so the lookups for a day take the
 * newest row dated before the next day. Writing works on FEntity, the service's current entity:
 * Load or New must set it before the fields are filled and Save is called.
 */
#include "stock/StokFiyatService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "stock/StokSorgu.h"

using kalmora::orm::Prop;

namespace {


} // namespace

void TStokFiyatService::FiyatKontrol(double aFiyat)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, is refused
    // along with 0 and negative prices.
    if (!(aFiyat > 0))
        throw Exception(QStringLiteral("Fiyat Sıfırdan Büyük Olmalıdır!"));
}

kalmora::orm::Criteria<TStokFiyat> TStokFiyatService::Satirlar(int aStokId, TStokFiyatTipi aFiyatTipi)
{
    auto c = GetAll();
    // The foreign key itself: no join to the product.
    c.Where(Prop(QStringLiteral("Stok")) == aStokId);
    // sfytHepsi adds no condition, so rows of all price types come back.
    if (aFiyatTipi != sfytHepsi)
        c.Where(Prop(QStringLiteral("FiyatTipi")) == int(aFiyatTipi));
    return c;
}

TStokFiyat *TStokFiyatService::FiyatGetir(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    return aStok ? FiyatGetir(aStok->Id(), aFiyatTipi, aIslemTarihi) : nullptr;
}

// Returns the price in force on the given day, whatever the time of day. With rows dated 1 May and
// 10 May, a request for 9 May finds the first and one for 10 May the second. If two rows share the
// same date and time, the higher Id wins. Null means no price had started by then.
TStokFiyat *TStokFiyatService::FiyatGetir(int aStokId, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    // One statement: the price row alone, its product read only when used.
    return Satirlar(aStokId, aFiyatTipi)
        .Where(Prop(QStringLiteral("IslemTarihi")) < StokSorgu::SonrakiGun(aIslemTarihi))
        .OrderBy(QStringLiteral("IslemTarihi"), false)
        .OrderBy(QStringLiteral("Id"), false)
        .Take(1)
        .WithoutEagerReferences()
        .UniqueResult();
}

// Follows the same rule as FiyatGetir but reads only the number and loads no entity. The type is
// compared directly, so sfytHepsi does not mean all types here. The ORDER BY must stay in step
// with FiyatGetir, or the two could pick different rows.
double TStokFiyatService::FiyatDegeri(int aStokId, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT FIYAT FROM STOK_FIYAT WHERE STOK_ID = ? AND FIYAT_TIPI = ? "
                                           "AND ISLEM_TARIHI < ? ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1"),
                            {aStokId, int(aFiyatTipi), StokSorgu::SonrakiGun(aIslemTarihi)})
        .toDouble();
}

// Prices many products with one statement instead of one query for each. The inner SELECT repeats
// the rule of FiyatDegeri for every id.
QHash<int, double> TStokFiyatService::FiyatDegerleri(const QList<int> &aStokIdler, TStokFiyatTipi aFiyatTipi,
                                                   const QDateTime &aIslemTarihi)
{
    QHash<int, double> r;
    // With no ids there is nothing to ask, so the database is not called.
    if (aStokIdler.isEmpty())
        return r;
    // The placeholders are numbered, so the values follow the numbers and not their place in the
    // text: $1 is the id array, $2 the type, $3 the date limit.
    QSqlQuery q = StokSorgu::Sec(*FManager,
                                 QStringLiteral("SELECT i.ID, (SELECT f.FIYAT FROM STOK_FIYAT f WHERE f.STOK_ID = i.ID "
                                                "AND f.FIYAT_TIPI = $2 AND f.ISLEM_TARIHI < $3 "
                                                "ORDER BY f.ISLEM_TARIHI DESC, f.ID DESC LIMIT 1) "
                                                "FROM unnest($1::int[]) AS i(ID)"),
                                 {StokSorgu::IdDizisi(aStokIdler), int(aFiyatTipi), StokSorgu::SonrakiGun(aIslemTarihi)});
    while (q.next())
        r.insert(q.value(0).toInt(), q.value(1).toDouble());
    return r;
}

// The list is sorted newest first, so this is the furthest price ahead, not the next one due: with
// rows on 5 and 12 June it returns that of 12 June.
TStokFiyat *TStokFiyatService::IleriFiyatGetir(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    const QList<TStokFiyat *> list = IleriFiyatList(aStok, aFiyatTipi, aIslemTarihi);
    return list.isEmpty() ? nullptr : list.first();
}

QList<TStokFiyat *> TStokFiyatService::IleriFiyatList(TStok *aStok, TStokFiyatTipi aFiyatTipi,
                                                      const QDateTime &aIslemTarihi)
{
    if (!aStok)
        return {};
    // The limit is the exact complement of the one in FiyatGetir: a row dated on the given day
    // counts as current there and is left out here.
    return Satirlar(aStok->Id(), aFiyatTipi)
        .Where(Prop(QStringLiteral("IslemTarihi")) >= StokSorgu::SonrakiGun(aIslemTarihi))
        .OrderBy(QStringLiteral("IslemTarihi"), false)
        .OrderBy(QStringLiteral("Id"), false)
        .List();
}

TStokFiyat *TStokFiyatService::FiyatGetirBetweenDates(TStok *aStok, TStokFiyatTipi aFiyatTipi,
                                                      const QDateTime &aBasTarihi, const QDateTime &aBitTarihi)
{
    if (!aStok)
        return nullptr;
    // Newest first with Take(1), so of several prices in the period the latest is returned, and
    // null if there is none.
    return Satirlar(aStok->Id(), aFiyatTipi)
        .Where(Prop(QStringLiteral("IslemTarihi")) >= StokSorgu::GunBasi(aBasTarihi)
               && Prop(QStringLiteral("IslemTarihi")) <= StokSorgu::GunBasi(aBitTarihi))
        .OrderBy(QStringLiteral("IslemTarihi"), false)
        .OrderBy(QStringLiteral("Id"), false)
        .Take(1)
        .UniqueResult();
}

QList<TStokFiyat *> TStokFiyatService::GetFiyatList(int aStokId, TStokFiyatTipi aFiyatTipi)
{
    // Sorted by Id, which need not be date order: a price entered later for an earlier day comes
    // after the others.
    return Satirlar(aStokId, aFiyatTipi).OrderBy(QStringLiteral("Id")).List();
}

kalmora::orm::TypedCursor<TStokFiyat> TStokFiyatService::GetFiyatListAsCursor(int aStokId, TStokFiyatTipi aFiyatTipi)
{
    return Satirlar(aStokId, aFiyatTipi).OrderBy(QStringLiteral("Id")).Open();
}

TOwningList<TStokFiyatDto> TStokFiyatService::TumFiyatlariGetir(int aStokID, TStokFiyatTipi aFiyatTipi,
                                                              const QDateTime &aIslemTarihi)
{
    auto c = Satirlar(aStokID, aFiyatTipi);
    // Without a date there is no upper limit, and prices dated in the future are included.
    if (StokSorgu::TarihVar(aIslemTarihi))
        c.Where(Prop(QStringLiteral("IslemTarihi")) < StokSorgu::SonrakiGun(aIslemTarihi));
    TOwningList<TStokFiyatDto> list;
    double onceki = 0;
    bool ilk = true;
    // Oldest first is required here, because each row's change is worked out against the row
    // before it.
    for (const TStokFiyat *f : c.OrderBy(QStringLiteral("IslemTarihi")).OrderBy(QStringLiteral("Id")).List()) {
        auto d = std::make_unique<TStokFiyatDto>();
        d->TransientId = f->TransientId();
        d->Id = f->Id();
        d->Tarih = f->IslemTarihi();
        d->BirimFiyat = f->Fiyat();
        // The first row has nothing to compare with and gets 0. For prices 100, 125 and 150 the
        // second row compares 125 with 100 and the third 150 with 125.
        d->Oran = ilk ? 0 : FiyatArtisOrani(onceki, f->Fiyat());
        d->FiyatTipi = aFiyatTipi;
        onceki = f->Fiyat();
        ilk = false;
        list.push_back(std::move(d));
    }
    return list;
}

void TStokFiyatService::AddUpdateFiyat(TStok *aStok, const TStokFiyatDto &aStokFiyatDto)
{
    if (!aStok)
        throw Exception(QStringLiteral("Stok Bilgisi Bulunamadı"));
    FiyatKontrol(aStokFiyatDto.BirimFiyat);
    // Looks for another row of the same product and type on the same calendar day. Leaving out the
    // row's own Id keeps an edited row from being taken for its own duplicate.
    TStokFiyat *ayniGun = Satirlar(aStok->Id(), aStokFiyatDto.FiyatTipi)
                              .Where(Prop(QStringLiteral("Id")) != aStokFiyatDto.Id
                                     && Prop(QStringLiteral("IslemTarihi")) >= StokSorgu::GunBasi(aStokFiyatDto.Tarih)
                                     && Prop(QStringLiteral("IslemTarihi")) < StokSorgu::SonrakiGun(aStokFiyatDto.Tarih))
                              .OrderBy(QStringLiteral("Id"))
                              .Take(1)
                              .UniqueResult();
    // The row already on that day survives and the edited one goes. If row 7 is moved to a day
    // held by row 9, row 7 is deleted and row 9 takes the new price and time. For a new row with
    // Id 0 the delete does nothing.
    if (ayniGun) {
        const int ayniGunId = ayniGun->Id();
        DeleteFiyatById(aStokFiyatDto.Id);
        // Loaded after the delete, so that FEntity is the surviving row when the setters below
        // write to it.
        Load(ayniGunId);
    } else {
        Load(aStokFiyatDto.Id);
        // No stored row was found for the Id, as with a new price, so a fresh entity is started.
        if (!FEntity)
            New();
    }
    FEntity->SetStok(aStok);
    FEntity->SetFiyatTipi(aStokFiyatDto.FiyatTipi);
    FEntity->SetIslemTarihi(aStokFiyatDto.Tarih);
    FEntity->SetFiyat(aStokFiyatDto.BirimFiyat);
    Save();
}

// An id of 0 or less, or one that is not found, is passed over without an error, which
// AddUpdateFiyat relies on for new rows.
void TStokFiyatService::DeleteFiyatById(int aID)
{
    if (TStokFiyat *f = aID > 0 ? GetById(aID) : nullptr)
        Delete(f);
}

// Deletes the prices that start after the given day; that day's own price stays. Without a date
// the limit falls away and every row of the product and type is deleted, so callers must pass an
// empty date only when they mean that.
void TStokFiyatService::DeleteFiyatByTarih(int aStokID, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    auto c = Satirlar(aStokID, aFiyatTipi);
    if (StokSorgu::TarihVar(aIslemTarihi))
        c.Where(Prop(QStringLiteral("IslemTarihi")) >= StokSorgu::SonrakiGun(aIslemTarihi));
    for (TStokFiyat *f : c.List())
        Delete(f);
}

// The old price comes first, as the base of the percentage; swapping the arguments would change
// the result.
double TStokFiyatService::FiyatArtisOrani(double EskiFiyat, double YeniFiyat)
{
    return Tools::CalculatePercent(EskiFiyat, YeniFiyat);
}

TStokFiyatService::TStokFiyatService() = default;
TStokFiyatService::TStokFiyatService(kalmora::orm::ObjectManager &aManager) : TServiceBase(aManager) {}
TStokFiyatService::~TStokFiyatService() = default;
