/*
 * Records stock counts per product and user and turns them into stock movements. A count is built
 * either on the entity held in memory, which Save writes, or directly in SQL through
 * TaramalariYaz, which the scanner file and the native calls share. StoklariSayimaGoreKaydet then
 * matches the counted packs against the stock with SayimSeriEslestir, writes out and in lines to
 * the day's slip and deletes the applied counts. A product has one count row, so a count of
 * another user refuses it. The direct path and the application run on the connection of the
 * quick-entry service.
 */
#include "stock/StokSayimService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "common/ToolsNumbers.h"
#include "data/Kullanici.h"
#include "data/KullaniciService.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "data/StokFiyat.h"
#include "data/StokUrunGrubu.h"
#include "platform/orm/Connection.h"
#include "platform/orm/Errors.h"
#include "stock/HizliStokGirisiService.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

#include <cmath>

// Explicit instantiations: the member code of the service templates for both entities is generated
// in this unit.
template class IServiceBase<TStokSayim>;
template class TServiceBase<TStokSayim, TStokSayimRepository>;
template class IServiceBase<TStokSayimSeriMiad>;
template class TServiceBase<TStokSayimSeriMiad, TStokSayimSeriMiadRepository>;

using kalmora::orm::Prop;

namespace {

// Starts with the closing bracket because callers put "[" and the user's code before it.
const QString kBaskaKullanici = QStringLiteral("] kullancısında ürün zaten kayıtlı!");
const QString kSayimAciklamasi = QStringLiteral("Stok Sayım");

// Expiry dates compare by calendar day: the count keeps the day, the stock
// row may keep a time.
bool ayniPaket(const TSayimPaketi &a, const TSayimPaketi &b)
{
    // Barcode, quantity and id are left out on purpose of the match: two packs with the same
    // serial, lot and day are the same pack even when their barcodes differ.
    return a.SeriNo == b.SeriNo && a.PartiNo == b.PartiNo && a.MiadTarihi.date() == b.MiadTarihi.date();
}

// The day a scanned pack expires, or the empty date when none was read.
QDateTime miadGunu(const QDateTime &aMiad)
{
    // Cuts the time off, so a pack read at any hour carries midnight of its expiry day.
    return StokSorgu::TarihVar(aMiad) ? QDateTime(aMiad.date(), QTime(0, 0)) : kalmora::orm::EmptyDateTime();
}

// Qt binds a null QString as SQL NULL, and a comparison such as ? = '' is then neither true nor
// false. Turning it into an empty text keeps such conditions and the text columns working.
QString bosMetin(const QString &aText)
{
    return aText.isNull() ? QString(QLatin1String("")) : aText;
}

QString kullaniciKodu(kalmora::orm::Connection &aConnection, int aKullaniciId)
{
    // Falls back to the number of the user when the row is not found, so the message still names
    // someone.
    QSqlQuery q = aConnection.Select(QStringLiteral("SELECT KOD FROM KULLANICI WHERE ID = $1"), {aKullaniciId});
    return q.next() ? q.value(0).toString() : QString::number(aKullaniciId);
}

// Never returns, so callers can go on as if the row were their own after the check.
[[noreturn]] void baskaKullanici(kalmora::orm::Connection &aConnection, int aKullaniciId)
{
    throw Exception(QLatin1Char('[') + kullaniciKodu(aConnection, aKullaniciId) + kBaskaKullanici);
}

QString karekod(const TSayimPaketi &p)
{
    // Rebuilds the code text of a pack for the list of refused serials. A pack without an expiry
    // passes an empty date text.
    return Tools::KarekodOlustur(p.Barkod, p.SeriNo, p.PartiNo,
                                 StokSorgu::TarihVar(p.MiadTarihi) ? Tools::DateToStrKarekodFormat(p.MiadTarihi.date())
                                                                   : QString(),
                                 QString());
}

// The latest sale price dated on or before today, per product.
const QString kGuncelFiyat = QStringLiteral(
    "(SELECT SF.FIYAT FROM STOK_FIYAT SF WHERE SF.STOK_ID = %1 AND SF.FIYAT_TIPI = 2 "
    "AND SF.ISLEM_TARIHI < CURRENT_DATE + 1 ORDER BY SF.ISLEM_TARIHI DESC, SF.ID DESC LIMIT 1)");
// The quantity on hand from the summary of final rows.
const QString kBakiye = QStringLiteral("(SELECT (B.GIREN - B.CIKAN)::double precision FROM STOK_BAKIYE B WHERE B.STOK_ID = %1)");

} // namespace

// --- matching ------------------------------------------------------------------

TSayimEslesmesi SayimSeriEslestir(QList<TSayimPaketi> aSayilan, const QList<TSayimPaketi> &aEldekiler,
                                  double aGirenMiktar, double aCikanMiktar)
{
    // Pairs each pack in stock with the first equal counted pack. Counted A and B, in stock A and
    // C, both quantities 2: A matches and leaves 1 and 1, C goes to Eksik, B stays in Sayilan. The
    // caller then takes C out and brings B in. aSayilan is a copy, so the caller's list keeps its
    // packs.
    TSayimEslesmesi e;
    for (const TSayimPaketi &elde : aEldekiler) {
        int bulunan = -1;
        // Once the counted quantity is used up nothing more can match, and the remaining packs in
        // stock are missing even if they are listed. A count of 0 therefore puts the whole stock
        // into Eksik.
        if (aGirenMiktar != 0) {
            for (int i = 0; i < aSayilan.size() && bulunan < 0; ++i)
                if (ayniPaket(aSayilan[i], elde))
                    bulunan = i;
        }
        if (bulunan < 0) {
            e.Eksik.append(elde);
            continue;
        }
        // One unit of an expiry-only row per pack matched.
        if (elde.IsMiad && aSayilan[bulunan].Adet - 1 > 0)
            aSayilan[bulunan].Adet -= 1;
        else
            aSayilan.removeAt(bulunan);
        // A match lowers both sides by one because that pack needs no movement. An expiry-only row
        // of 3 units can match three packs in stock, going 3, 2, 1 and then out of the list; a
        // pack with a serial leaves it at the first match.
        aGirenMiktar -= 1;
        aCikanMiktar -= 1;
    }
    e.GirenMiktar = aGirenMiktar;
    e.CikanMiktar = aCikanMiktar;
    e.Sayilan = std::move(aSayilan);
    return e;
}

// --- the serial rows' service ------------------------------------------------------

void TStokSayimSeriMiadService::Kur()
{
    // The predicate answers true for each name it is given, so no field of a serial row is
    // validated on save.
    SetSkipSaveValidate([](const QString &) { return true; });
}

// Gets the highest running number of a lot. Reversing the text makes the last part the first:
// "A-B-17" with "-" becomes "71-B-A", whose first part "71" turns back into 17. The separator is
// reversed too, for one longer than a character. Serials without the separator are filtered out,
// no match gives 0, and the part after the last separator must be a whole number for the cast.
int TStokSayimSeriMiadService::GetSonSeriNumarasi(int aStokId, const QString &aLotNo, const QString &aSeperator)
{
    // The text after the last separator, as a whole number.
    return StokSorgu::Deger(ObjectManager(),
                            QStringLiteral("SELECT coalesce(max(reverse(split_part(reverse(SERI_NO), reverse(?), 1))"
                                           "::integer), 0) FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = ? AND PARTI_NO = ? "
                                           "AND position(? in SERI_NO) > 0"),
                            {aSeperator, aStokId, aLotNo, aSeperator})
        .toInt();
}

// --- the count service ---------------------------------------------------------------

TStokSayimService::TStokSayimService(bool aOwnsObjects) : Base(aOwnsObjects)
{
    Kur();
}

TStokSayimService::TStokSayimService(kalmora::orm::ObjectManager &aManager) : Base(aManager)
{
    Kur();
}

TStokSayimService::TStokSayimService(kalmora::orm::ObjectManager &aManager, bool) : Base(aManager)
{
    // The unnamed bool serves only to choose this overload.
    Kur();
}

TStokSayimService::~TStokSayimService()
{
    // Members are destroyed after this body, so the entity is released while the services built in
    // Kur still exist.
    FreeEntity();
}

void TStokSayimService::Kur()
{
    // All helper services share one object manager. That lets a product loaded by one of them be
    // set on a count row that another handles. Each constructor must call this before the service
    // is used.
    kalmora::orm::ObjectManager &m = ObjectManager();
    FStokService = std::make_unique<TStokService>(m);
    FSeriMiadService = std::make_unique<TSeriMiadService>(m);
    FStokSayimSeriMiadService = std::make_unique<TStokSayimSeriMiadService>(m);
    FSeriMiadHareketService = std::make_unique<TSeriMiadHareketService>(m);
    FHizliStokGirisiService = std::make_unique<THizliStokGirisiService>(m);
    FHizliStokGirisiService->SkipRefreshMechanism = true;
    FHizliStokGirisiService->SkipFreeUnAttachedObjects = true;
    FStokHareketService = std::make_unique<TStokHareketService>(m);
    FKullaniciService = std::make_unique<TKullaniciService>(m);
    // Count rows carry no attribute rules: nothing is validated on save.
    SetSkipSaveValidate([](const QString &) { return true; });
}

kalmora::orm::Connection &TStokSayimService::KendiBaglantisi()
{
    // The quick-entry service's own connection: the direct writes of the
    // count and the lines of its application share one transaction there.
    return FHizliStokGirisiService->KendiBaglantisi();
}

void TStokSayimService::BaskaKullaniciHatasi(int aKullaniciId)
{
    // Member form of the helper above, using the connection of the object manager.
    baskaKullanici(ObjectManager().GetConnection(), aKullaniciId);
}

void TStokSayimService::Save(TStokSayim *aEntity)
{
    // A null entity or one that is already saved goes straight to the base; the translation of
    // errors below concerns new rows.
    if (!aEntity || aEntity->Id() > 0) {
        Base::Save(aEntity);
        return;
    }
    // Set before saving, because the error path compares this user with the owner of the row that
    // got in first.
    if (aEntity->CreatorUserId() <= 0)
        aEntity->SetCreatorUserId(StokSorgu::AktifKullaniciId());
    const int kullanici = aEntity->CreatorUserId();
    // Taken before the save, so the error path does not have to read the entity after a failure.
    // An id of 0 stands for no product.
    const int stokId = aEntity->Stok() ? aEntity->Stok()->Id() : 0;
    const QString urunAdi = aEntity->Stok() ? aEntity->Stok()->UrunAdi() : QString();
    try {
        Base::Save(aEntity);
    } catch (const EAbort &) {
        // An abort must pass as it is and not be turned into a message about a duplicate.
        throw;
    } catch (const Exception &) {
        // The product's row that another workstation wrote first.
        QSqlQuery q = ObjectManager().GetConnection().Select(
            QStringLiteral("SELECT CREATOR_USER_ID FROM STOK_SAYIM WHERE STOK_ID = $1"), {stokId});
        // A row found for the product explains the failure: it names the other user, or says the
        // product is already recorded when the row is the user's own. Without a row the original
        // error is raised again.
        if (stokId > 0 && q.next()) {
            if (q.value(0).toInt() != kullanici)
                BaskaKullaniciHatasi(q.value(0).toInt());
            throw Exception(QLatin1Char('[') + urunAdi + QStringLiteral("] ürünü zaten kayıtlı!"));
        }
        throw;
    }
}

void TStokSayimService::AllDelete()
{
    AllDelete(ObjectManager().GetConnection());
    // The held entity may be one of the rows just deleted, so it is replaced by a new one.
    FreeEntity();
    New();
}

// Deletes the counts of all users, not just the active one. The serial rows go first because they
// refer to the count rows, and one transaction keeps the two tables in step.
void TStokSayimService::AllDelete(kalmora::orm::Connection &aConnection)
{
    auto t = aConnection.BeginTransaction();
    aConnection.Execute(QStringLiteral("DELETE FROM STOK_SAYIM_SERI_MIAD"));
    aConnection.Execute(QStringLiteral("DELETE FROM STOK_SAYIM"));
    t->Commit();
}

// Deletes the counts of the active user only. The serial rows are found through their count rows,
// so they must be deleted while those still exist. The held entity is then replaced as in
// AllDelete.
void TStokSayimService::TumunuSil()
{
    const int kullanici = StokSorgu::AktifKullaniciId();
    auto t = ObjectManager().GetConnection().BeginTransaction();
    StokSorgu::Yaz(ObjectManager(),
                   QStringLiteral("DELETE FROM STOK_SAYIM_SERI_MIAD WHERE STOK_SAYIM_ID IN "
                                  "(SELECT ID FROM STOK_SAYIM WHERE CREATOR_USER_ID = ?)"),
                   {kullanici});
    StokSorgu::Yaz(ObjectManager(), QStringLiteral("DELETE FROM STOK_SAYIM WHERE CREATOR_USER_ID = ?"), {kullanici});
    t->Commit();
    FreeEntity();
    New();
}

// --- look-ups ------------------------------------------------------------------------

TStok *TStokSayimService::FindStokById(int aId)
{
    return FStokService->GetById(aId);
}

TStok *TStokSayimService::FindStokByBarkod(const QString &aBarkod)
{
    // A barcode may belong to more than one product; this takes the single one the product service
    // picks.
    return FStokService->GetByBarkodWithFirst(aBarkod);
}

TSeriMiad *TStokSayimService::FindSeriMiad(int aStokId, const QString &aSeriNo)
{
    return FSeriMiadService->FindSeriByStokIdSeriNo(aStokId, aSeriNo);
}

TStokSayimSeriMiad *TStokSayimService::FindSeriSayim(int aStokId, const QString &aSeriNo)
{
    // Sees what is stored, not a row added to the entity in memory. Of several matches the one
    // with the lowest id is returned, and null when there is none.
    const QList<TStokSayimSeriMiad *> l = FStokSayimSeriMiadService->GetAll()
                                              .Where(Prop(QStringLiteral("Stok.Id")) == aStokId
                                                     && Prop(QStringLiteral("SeriNo")) == aSeriNo)
                                              .OrderBy(QStringLiteral("Id"))
                                              .Take(1)
                                              .List();
    return l.isEmpty() ? nullptr : l.first();
}

// Finds a serial row by its transient id, and returns null when neither the held entity nor the
// user's stored counts have it.
TStokSayimSeriMiad *TStokSayimService::FindSeriMiadHareketByTransientId(const QString &aTransientId)
{
    const int kullanici = StokSorgu::AktifKullaniciId();
    // Searches one count; shared by the two steps below.
    auto ara = [&](TStokSayim *s) -> TStokSayimSeriMiad * {
        for (TStokSayimSeriMiad *r : s->SeriMiadHareketleri().Items())
            if (r->TransientId() == aTransientId)
                return r;
        return nullptr;
    };
    // The held entity comes first since its rows may not be saved yet, and a search of the stored
    // counts would miss them.
    if (FEntity)
        if (TStokSayimSeriMiad *r = ara(FEntity))
            return r;
    for (TStokSayim *s : GetAllListByCreatorUserId(kullanici))
        if (TStokSayimSeriMiad *r = ara(s))
            return r;
    return nullptr;
}

// Looks for a count of the product other than row aId; a new count passes an id below 1 and so
// excludes nothing. The user's own row is returned, null means the product is free, and a row of
// another user raises the error that names them.
TStokSayim *TStokSayimService::GetByStokId(int aId, int aStokId)
{
    const QList<TStokSayim *> l = GetAll()
                                      .Where(Prop(QStringLiteral("Stok.Id")) == aStokId
                                             && Prop(QStringLiteral("Id")) != aId)
                                      .OrderBy(QStringLiteral("Id"))
                                      .Take(1)
                                      .List();
    if (l.isEmpty())
        return nullptr;
    if (l.first()->CreatorUserId() != StokSorgu::AktifKullaniciId())
        BaskaKullaniciHatasi(l.first()->CreatorUserId());
    return l.first();
}

// The same rule as GetByStokId on the service's own connection, filling a plain object without
// loading an entity.
std::unique_ptr<TStokSayimDto> TStokSayimService::GetByStokIdNative(int aId, int aStokId)
{
    QSqlQuery q = KendiBaglantisi().Select(
        QStringLiteral("SELECT ID, STOK_ID, MIKTAR, FIYAT, SAYIM_MIKTAR, FARK_MIKTAR, TUTAR, CREATOR_USER_ID "
                       "FROM STOK_SAYIM WHERE ID <> $1 AND STOK_ID = $2 ORDER BY ID LIMIT 1"),
        {aId, aStokId});
    if (!q.next())
        return nullptr;
    // Column 7 is the owner of the row. The check comes before the object is filled, so a foreign
    // count is never handed out.
    if (q.value(7).toInt() != StokSorgu::AktifKullaniciId())
        baskaKullanici(KendiBaglantisi(), q.value(7).toInt());
    auto d = std::make_unique<TStokSayimDto>();
    d->Id = q.value(0).toInt();
    d->StokId = q.value(1).toInt();
    d->Miktar = q.value(2).toDouble();
    d->Fiyat = q.value(3).toDouble();
    d->SayimMiktar = q.value(4).toDouble();
    d->FarkMiktar = q.value(5).toDouble();
    d->Tutar = q.value(6).toDouble();
    return d;
}

TOwningList<TStokSayimDto> TStokSayimService::GetStokSayimList()
{
    TOwningList<TStokSayimDto> list;
    // The left join keeps a count whose product no longer exists; its barcode and name are then
    // empty.
    const auto rows = StokSorgu::Satirlar(
        ObjectManager(),
        QStringLiteral("SELECT s.ID, s.STOK_ID, st.BARKOD_1, st.URUN_ADI, s.MIKTAR, s.FIYAT, s.SAYIM_MIKTAR, "
                       "s.FARK_MIKTAR, s.TUTAR FROM STOK_SAYIM s LEFT JOIN STOK st ON st.ID = s.STOK_ID "
                       "WHERE s.CREATOR_USER_ID = ? ORDER BY s.ID"),
        {StokSorgu::AktifKullaniciId()});
    list.reserve(rows.size());
    for (const kalmora::orm::ResultRow &r : rows) {
        const int id = r.Value(0).toInt();
        // A row held here keeps its transient id, so the window finds it again;
        // another gets a fresh one, as a new entity would.
        TStokSayim *held = FEntity && FEntity->Id() == id ? FEntity : (IsCachedById(id) ? GetFromCacheById(id) : nullptr);
        const QString transientId =
            held ? held->TransientId() : QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
        // The constructor takes the values from the last column back to the first: amount (8),
        // difference (7), counted (6), price (5), on hand (4), name (3), barcode (2), product (1),
        // and then the id. A change to the SELECT must keep these positions.
        list.push_back(std::make_unique<TStokSayimDto>(
            transientId, r.Value(8).toDouble(), r.Value(7).toDouble(),
            r.Value(6).toDouble(), r.Value(5).toDouble(), r.Value(4).toDouble(), r.Value(3).toString(),
            r.Value(2).toString(), r.Value(1).toInt(), id));
    }
    return list;
}

TOwningList<TStokSayimSeriMiadHareketiDto> TStokSayimService::GetSeriMiadListById(int aId)
{
    TOwningList<TStokSayimSeriMiadHareketiDto> list;
    // The held entity is preferred, so that rows added but not yet saved are listed too. An id of
    // 0 or less gives an empty list, even while a new count is held.
    TStokSayim *s = FEntity && FEntity->Id() == aId && aId > 0 ? FEntity : (aId > 0 ? GetById(aId) : nullptr);
    if (!s)
        return list;
    int sira = 0;
    for (TStokSayimSeriMiad *r : s->SeriMiadHareketleri().Items()) {
        auto d = std::make_unique<TStokSayimSeriMiadHareketiDto>();
        d->TransientId = r->TransientId();
        d->Id = r->Id();
        // Numbers the rows from 1 by their place in the list; it is not stored and changes when an
        // earlier row is removed.
        d->SiraNo = ++sira;
        d->Barkod = r->Barkod();
        d->SeriNo = r->SeriNo();
        d->MiadTarihi = r->MiadTarihi();
        d->PartiNo = r->PartiNo();
        d->Adet = r->Adet();
        list.push_back(std::move(d));
    }
    return list;
}

QList<TSeriMiad *> TStokSayimService::GetEldekilerListByStokId(int aStokId)
{
    return FSeriMiadService->GetEldekilerListByStokId(aStokId);
}

// Lists the packs in stock in id order without loading entities. Rows without a serial number are
// included.
TOwningList<TSeriMiadDto> TStokSayimService::GetEldekilerListByStokIdNative(int aStokId)
{
    TOwningList<TSeriMiadDto> list;
    QSqlQuery q = KendiBaglantisi().Select(
        QStringLiteral("SELECT BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI FROM SERI_MIAD WHERE STOK_ID = $1 "
                       "AND SON_DURUMU = $2 ORDER BY ID"),
        {aStokId, int(smdtStokta)});
    while (q.next()) {
        auto d = std::make_unique<TSeriMiadDto>();
        d->Barkod = q.value(0).toString();
        d->SeriNo = q.value(1).toString();
        d->PartiNo = q.value(2).toString();
        d->MiadTarihi = q.value(3).toDateTime();
        // The query does not read the id, so -1 marks it as not set.
        d->Id = -1;
        list.push_back(std::move(d));
    }
    return list;
}

double TStokSayimService::GetStokBakiye(int aStokId)
{
    return FStokService->GetBakiye(aStokId);
}

double TStokSayimService::GetStokBakiyeNative(int aStokId)
{
    // The cast tells the server the type of the bare placeholder. A product without a balance row
    // gives 0.
    QSqlQuery q = KendiBaglantisi().Select(QStringLiteral("SELECT coalesce(") + kBakiye.arg(QStringLiteral("$1::int"))
                                               + QStringLiteral(", 0)"),
                                           {aStokId});
    return q.next() ? q.value(0).toDouble() : 0;
}

// Gets the current sale price through the product service; an unknown product and one without a
// price both give 0.
double TStokSayimService::GetStokFiyat(int aStokId)
{
    TStok *stok = FStokService->GetById(aStokId);
    TStokFiyat *f = stok ? FStokService->FiyatGetir(stok, sfytSatis, QDateTime::currentDateTime()) : nullptr;
    return f ? f->Fiyat() : 0;
}

// Reads the price by SQL with the shared fragment. That fragment compares with the start of
// tomorrow, so a price dated later today already counts.
double TStokSayimService::GetStokFiyatNative(int aStokId)
{
    QSqlQuery q = KendiBaglantisi().Select(QStringLiteral("SELECT coalesce(") + kGuncelFiyat.arg(QStringLiteral("$1::int"))
                                               + QStringLiteral(", 0)"),
                                           {aStokId});
    return q.next() ? q.value(0).toDouble() : 0;
}

// Finds the product for a scanned barcode with its price and quantity on hand in one statement. If
// several products carry the barcode the lowest id wins; null means there is none, and a missing
// price or balance reads as 0.
std::unique_ptr<TSayimStokBilgiDto> TStokSayimService::GetStokByBarkodNative(const QString &aBarkod)
{
    QSqlQuery q = KendiBaglantisi().Select(
        QStringLiteral("SELECT S.ID, S.URUN_ADI, S.BARKOD_1, coalesce(%1, 0), coalesce(%2, 0) FROM STOK S WHERE %3 "
                       "ORDER BY S.ID LIMIT 1")
            .arg(kGuncelFiyat.arg(QStringLiteral("S.ID")), kBakiye.arg(QStringLiteral("S.ID")),
                 StokSorgu::BarkodKosulu(QStringLiteral("S"), 1)),
        {aBarkod});
    if (!q.next())
        return nullptr;
    auto d = std::make_unique<TSayimStokBilgiDto>();
    d->Id = q.value(0).toInt();
    d->UrunAdi = q.value(1).toString();
    d->Barkod = q.value(2).toString();
    d->Fiyat = q.value(3).toDouble();
    d->Bakiye = q.value(4).toDouble();
    return d;
}

// Lists products with their quantity on hand, filtered as asked.
QList<kalmora::orm::ResultRow> TStokSayimService::GetStokSifirlamaList(TStokUrunGrubu *aUrunGrubu,
                                                                       const QDateTime &aBaslangicTarihi,
                                                                       const QDateTime &aBitisTarihi)
{
    // The aliases are quoted because PostgreSQL folds unquoted names to lower case, and the
    // columns should keep this spelling. WHERE TRUE lets each filter below start with AND.
    QString sql = QStringLiteral("SELECT S.ID AS \"Id\", S.BARKOD_1 AS \"Barkod\", S.URUN_ADI AS \"UrunAdi\", "
                                 "coalesce(%1, 0) AS \"Bakiye\" FROM STOK S WHERE TRUE")
                      .arg(kBakiye.arg(QStringLiteral("S.ID")));
    QVariantList params;
    // Without a group, products of every group are listed. Each condition is added together with
    // its values, since the question marks are filled by order.
    if (aUrunGrubu) {
        sql += QStringLiteral(" AND S.URUN_GRUBU_ID = ?");
        params << aUrunGrubu->Id();
    }
    // Both dates are needed, one alone is ignored. Products that have a movement of slip type 11
    // in the range, both ends included, are left out.
    if (StokSorgu::TarihVar(aBaslangicTarihi) && StokSorgu::TarihVar(aBitisTarihi)) {
        sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM STOK_HAREKET SH WHERE SH.STOK_ID = S.ID "
                              "AND SH.FIS_TIPI = 11 AND SH.ISLEM_TARIHI >= ? AND SH.ISLEM_TARIHI <= ?)");
        params << aBaslangicTarihi << aBitisTarihi;
    }
    return StokSorgu::Satirlar(ObjectManager(), sql, params);
}

TKullanici *TStokSayimService::GetKullaniciByID(int aID)
{
    return FKullaniciService->GetById(aID);
}

double TStokSayimService::GetSeriMiktar()
{
    // Adds up the units of the held entity, saved or not; 0 when nothing is held.
    // GetSeriMiktarNative reads the stored rows instead.
    double toplam = 0;
    if (FEntity)
        for (TStokSayimSeriMiad *r : FEntity->SeriMiadHareketleri().Items())
            toplam += r->Adet();
    return toplam;
}

double TStokSayimService::GetSeriMiktarNative(int aStokSayimId)
{
    // Sums as numeric and rounds to 2 decimals, so fractions of a binary double do not show. Ten
    // rows of 0.1 give 1. No row gives 0.
    QSqlQuery q = KendiBaglantisi().Select(
        QStringLiteral("SELECT coalesce(round(sum(ADET)::numeric, 2), 0)::double precision FROM STOK_SAYIM_SERI_MIAD "
                       "WHERE STOK_SAYIM_ID = $1"),
        {aStokSayimId});
    return q.next() ? q.value(0).toDouble() : 0;
}

bool TStokSayimService::IsExistsStokSayimSeriMiad(int aStokId, const QString &aSeriNo, int aUserId)
{
    // Looks only at stored rows marked as having a serial, within the count of the given user.
    return StokSorgu::Deger(ObjectManager(),
                            QStringLiteral("SELECT EXISTS (SELECT 1 FROM STOK_SAYIM_SERI_MIAD WHERE STOK_ID = ? "
                                           "AND SERI_NO = ? AND IS_MIAD = 'F' AND CREATOR_USER_ID = ?)"),
                            {aStokId, aSeriNo, aUserId})
        .toBool();
}

// --- recording a count -------------------------------------------------------------------

bool TStokSayimService::SeriKontrol(TStok *aStok, const TStokSayimSeriMiad *aDegisen, const QDateTime &aMiadTarihi,
                                    const QString &aPartiNo, const QString &aSeriNo)
{
    // Decides whether a scanned pack can be recorded: false means the data is not enough for a
    // pack, true that it may be added or changed, and an exception that it must be refused. An Uts
    // product needs a serial or a lot but no expiry date; another product needs the date.
    if (aStok->Uts()) {
        if (aSeriNo.isEmpty() && aPartiNo.isEmpty())
            return false;
    } else {
        if (!StokSorgu::TarihVar(aMiadTarihi))
            return false;
        // Outside the Uts case a serial and a lot come as a pair: with one given, the other must
        // be there too.
        if (!aSeriNo.isEmpty() || !aPartiNo.isEmpty()) {
            if (aSeriNo.isEmpty())
                throw EEntityFieldCannotBeEmpty(QStringLiteral("Seri No Boş Olamaz!"), QStringLiteral("Seri"));
            if (aPartiNo.isEmpty())
                throw EEntityFieldCannotBeEmpty(QStringLiteral("Parti No Boş Olamaz!"), QStringLiteral("PartiNo"));
        }
    }
    if (aSeriNo.isEmpty() && aPartiNo.isEmpty())
        return true; // expiry only
    // The serial once in the user's count of the product.
    QList<TStokSayim *> satirlar;
    // The held entity may not be stored yet, so the query below would not return it. It is added
    // first, and the query's rows are added only when they are not in the list.
    if (FEntity && FEntity->Stok() == aStok)
        satirlar << FEntity;
    for (TStokSayim *s : GetAll()
                             .Where(Prop(QStringLiteral("Stok.Id")) == aStok->Id()
                                    && Prop(QStringLiteral("CreatorUserId")) == StokSorgu::AktifKullaniciId())
                             .List())
        if (!satirlar.contains(s))
            satirlar << s;
    // The row being changed is passed over, otherwise saving it with its own serial would count as
    // a duplicate.
    for (TStokSayim *s : satirlar)
        for (const TStokSayimSeriMiad *r : s->SeriMiadHareketleri().Items())
            if (r != aDegisen && r->SeriNo() == aSeriNo)
                throw ESeriAlreadyInEntity(QLatin1Char('[') + aSeriNo
                                           + (aDegisen ? QStringLiteral("] Nolu Seri Fişte Zaten Var!")
                                                       : QStringLiteral("]  Nolu Seri Fişte Zaten Var!")));
    // Applies to new packs only: a serial whose last movement took it out as an owed drug cannot
    // be counted. Other movements out do not refuse it here.
    if (!aDegisen)
        if (TSeriMiad *seri = FindSeriMiad(aStok->Id(), aSeriNo))
            if (seri->SonDurumu() == smdtCikmis && seri->SonHareketBolumu() == sftBorcIlac)
                throw ESeriAlreadyInStock(QLatin1Char('[') + seri->SeriNo()
                                          + QStringLiteral("] Nolu Seri Daha Önceden Çıkışı Yapılmıştır!\r\n\r\n"
                                                           "En Son Hareket Yapıldığı Bölüm = ")
                                          + EnumCaption(sftBorcIlac));
    return true;
}

// Raises the counted quantity when the serial rows stand for more, and never lowers it, because
// units without a serial may have been entered by hand. On hand 5, counted 2, serial rows 3, price
// 10: counted becomes 3, the difference -2 and the amount 20. With 10 counted and 3 serial rows
// nothing changes.
void TStokSayimService::SeriToplaminiUygula(TStokSayim &aSayim)
{
    double toplam = 0;
    for (TStokSayimSeriMiad *r : aSayim.SeriMiadHareketleri().Items())
        toplam += r->Adet();
    if (toplam > 0 && toplam > aSayim.SayimMiktar()) {
        aSayim.SetSayimMiktar(toplam);
        aSayim.SetFarkMiktar(toplam - aSayim.Miktar());
        aSayim.SetTutar(std::abs(aSayim.FarkMiktar()) * aSayim.Fiyat());
    }
}

void TStokSayimService::AddUpdateStokSayim(TStokSayimDto &aStokSayimDto, bool aEldekileriGetir,
                                           const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
                                           const QDateTime &aMiadTarihi)
{
    // A product already in the cache is read again, so the count does not start from old data.
    TStok *stok = FStokService->IsCachedById(aStokSayimDto.StokId)
        ? FStokService->GetByIdRefreshed(aStokSayimDto.StokId)
        : FStokService->GetById(aStokSayimDto.StokId);
    if (!stok)
        throw Exception(QStringLiteral("Stok Olmadan Stok Hareketi Oluşturulamaz!"));
    // Comes before the entity is touched: a refused pack throws here and leaves the held count as
    // it was. False lets the method go on and store just the quantities.
    const bool paket = SeriKontrol(stok, nullptr, aMiadTarihi, aPartiNo, aSeriNo);
    aStokSayimDto.Barkod = stok->Barkod1();
    aStokSayimDto.UrunAdi = stok->UrunAdi();

    // Without an id, the user's existing count of the product is continued if there is one, and
    // otherwise a new one is started. GetByStokId throws if the product is in another user's
    // count.
    if (aStokSayimDto.Id < 1) {
        if (TStokSayim *var = GetByStokId(aStokSayimDto.Id, stok->Id()))
            Load(var->Id());
        else
            New();
    } else {
        Load(aStokSayimDto.Id);
    }
    if (!FEntity)
        throw Exception(QStringLiteral("Stok Sayım Hareketi Bulunamdı!"));
    TStokSayim &s = *FEntity;
    // The values of the caller replace those of the entity, also on a count that was just loaded.
    // The entity is changed in memory only; it is stored by a later Save.
    s.SetStok(stok);
    s.SetMiktar(aStokSayimDto.Miktar);
    s.SetFiyat(aStokSayimDto.Fiyat);
    s.SetSayimMiktar(aStokSayimDto.SayimMiktar);
    s.SetFarkMiktar(aStokSayimDto.FarkMiktar);
    s.SetTutar(aStokSayimDto.Tutar);
    // Both sides must end with the same transient id, as the rows are found by it. A caller
    // without one gets the entity's, and a caller with one keeps its own.
    if (aStokSayimDto.TransientId.isEmpty())
        aStokSayimDto.TransientId = s.TransientId();
    else
        s.SetTransientId(aStokSayimDto.TransientId);

    // Adds one pack as one unit and ties it to the count. Ownership passes to the entity's list.
    auto ekle = [&](const QString &barkod, const QString &seriNo, const QString &partiNo, const QDateTime &miad) {
        auto r = std::make_unique<TStokSayimSeriMiad>(stok, seriNo, barkod, partiNo, miad, 1);
        r->SetStokSayim(&s);
        s.SeriMiadHareketleri().Add(std::move(r));
    };
    // Only a count that was never stored is filled from the stock; doing it again on a stored one
    // would bring back packs removed since.
    if (s.Id() == 0 && aEldekileriGetir)
        for (TSeriMiad *e : GetEldekilerListByStokId(stok->Id()))
            ekle(e->Barkod(), e->SeriNo(), e->PartiNo(), e->MiadTarihi());
    if (paket) {
        // An expiry-only pack (no serial) is listed once however often it is scanned.
        bool var = false;
        for (TStokSayimSeriMiad *r : s.SeriMiadHareketleri().Items())
            var = var || r->SeriNo() == aSeriNo;
        // The serial may already be there from the stock rows added above, and is then not added a
        // second time.
        if (!var)
            ekle(aBarkod, aSeriNo, aPartiNo, miadGunu(aMiadTarihi));
    }
    // Last, so that the packs added above are part of the sum.
    SeriToplaminiUygula(s);
}

// Records one scan directly in the database through the path of the scanner file. Only the product
// id of the DTO is used: price, quantity on hand and counted quantity are worked out by
// TaramalariYaz, and the DTO is not updated.
void TStokSayimService::AddUpdateStokSayimNative(TStokSayimDto &aStokSayimDto, bool aEldekileriGetir,
                                                 const QString &aBarkod, const QString &aSeriNo,
                                                 const QString &aPartiNo, const QDateTime &aMiadTarihi)
{
    if (aStokSayimDto.StokId <= 0)
        throw Exception(QStringLiteral("Stok Olmadan Stok Hareketi Oluşturulamaz!"));
    TTarama t;
    t.Satir = aBarkod;
    t.Barkod = aBarkod;
    // With the product given, the barcode is stored with the pack but not used to look the product
    // up.
    t.StokId = aStokSayimDto.StokId;
    // Filled by position: barcode, serial, lot, expiry, the expiry-only mark, one unit, and no id
    // yet.
    t.Paket = {aBarkod, aSeriNo, aPartiNo, miadGunu(aMiadTarihi), aSeriNo.isEmpty() && aPartiNo.isEmpty(), 1, 0};
    const TSayimDosyaSonucu r = TaramalariYaz({t}, aEldekileriGetir);
    // The shared path collects refusals in a list; for a single scan the first one is raised as an
    // error.
    if (!r.Hatalar.isEmpty())
        throw Exception(r.Hatalar.first());
}

void TStokSayimService::AddUpdateSeriMiadHareketi(int, const QString &aSeriSayimTransientId, const QString &aBarkod,
                                                  const QString &aSeriNo, const QString &aPartiNo,
                                                  const QDateTime &aMiadTarihi, double aAdet)
{
    // Works on the held entity, which must have been loaded or begun with a product before.
    if (!FEntity || !FEntity->Stok())
        throw Exception(QStringLiteral("Stok Sayım Hareketi Bulunamdı!"));
    // An empty transient id asks for a new row. One that is not found also leaves degisen null,
    // and the pack is then added as new.
    TStokSayimSeriMiad *degisen =
        aSeriSayimTransientId.isEmpty() ? nullptr : FindSeriMiadHareketByTransientId(aSeriSayimTransientId);
    TStok *stok = FEntity->Stok();
    // With too little data the call ends silently and the count stays unchanged.
    if (!SeriKontrol(stok, degisen, aMiadTarihi, aPartiNo, aSeriNo))
        return;
    if (degisen) {
        degisen->SetSeriNo(aSeriNo);
        degisen->SetPartiNo(aPartiNo);
        degisen->SetMiadTarihi(aMiadTarihi);
        degisen->SetAdet(aAdet);
        // Worked out again since the change may have added or cleared the serial and lot. The
        // barcode of an existing row is not changed.
        degisen->SetIsMiad(aSeriNo.isEmpty() && aPartiNo.isEmpty());
    } else {
        auto r = std::make_unique<TStokSayimSeriMiad>(stok, aSeriNo, aBarkod, aPartiNo, aMiadTarihi, aAdet);
        r->SetStokSayim(FEntity);
        FEntity->SeriMiadHareketleri().Add(std::move(r));
    }
    SeriToplaminiUygula(*FEntity);
}

// Removes a serial row from the held entity. The counted quantity stays as it is, because
// SeriToplaminiUygula can only raise it.
void TStokSayimService::DeleteSeriMiadHareketiByTransientId(const QString &aSeriMiadHareketiTransientId)
{
    if (!FEntity)
        return;
    for (TStokSayimSeriMiad *r : FEntity->SeriMiadHareketleri().Items())
        if (r->TransientId() == aSeriMiadHareketiTransientId) {
            // Leaves the loop at once, as the list being walked has just changed.
            FEntity->SeriMiadHareketleri().Remove(r);
            return;
        }
}

// Prepares the held count for a movement: the quantities come back reduced by the matched packs,
// the entity keeps the counted packs that are not in stock, and the list receives the packs in
// stock that were not counted.
void TStokSayimService::SeriGirisCikisDuzenle(double &aGirenMiktar, double &aCikanMiktar,
                                             TOwningList<TSeriMiadDto> &aSeriMiadDtoList)
{
    // Cleared first, so without an entity or product the list is empty and both quantities keep
    // the values passed in.
    aSeriMiadDtoList.clear();
    if (!FEntity || !FEntity->Stok())
        return;
    QList<TSayimPaketi> sayilan;
    // Built in the order of the entity's rows; the loop below relies on sayilan[i] and satirlar[i]
    // being the same row.
    for (TStokSayimSeriMiad *r : FEntity->SeriMiadHareketleri().Items())
        sayilan.append({r->Barkod(), r->SeriNo(), r->PartiNo(), r->MiadTarihi(), r->IsMiad(), r->Adet(), r->Id()});
    QList<TSayimPaketi> eldekiler;
    for (TSeriMiad *s : GetEldekilerListByStokId(FEntity->Stok()->Id()))
        eldekiler.append({s->Barkod(), s->SeriNo(), s->PartiNo(), s->MiadTarihi(), s->IsMiad(), 1, s->Id()});
    const TSayimEslesmesi e = SayimSeriEslestir(sayilan, eldekiler, aGirenMiktar, aCikanMiktar);
    // The entity keeps the counted packs that are not in stock.
    const QList<TStokSayimSeriMiad *> satirlar = FEntity->SeriMiadHareketleri().Items();
    // A row whose pack is gone from Sayilan was matched and leaves the entity; a reduced one takes
    // over the remaining units. Unsaved rows all have id 0, so the pack itself is compared as
    // well. satirlar is a copy of the list, which allows removing while walking it.
    for (int i = 0; i < satirlar.size(); ++i) {
        auto kalan = std::find_if(e.Sayilan.cbegin(), e.Sayilan.cend(),
                                  [&](const TSayimPaketi &p) { return p.Id == sayilan[i].Id && ayniPaket(p, sayilan[i]); });
        if (kalan == e.Sayilan.cend())
            FEntity->SeriMiadHareketleri().Remove(satirlar[i]);
        else if (kalan->Adet != satirlar[i]->Adet())
            satirlar[i]->SetAdet(kalan->Adet);
    }
    // These packs are to go out. They keep the id of their stock row, by which a pack without a
    // serial can still be identified.
    for (const TSayimPaketi &p : e.Eksik) {
        auto d = std::make_unique<TSeriMiadDto>();
        d->Barkod = p.Barkod;
        d->SeriNo = p.SeriNo;
        d->MiadTarihi = p.MiadTarihi;
        d->PartiNo = p.PartiNo;
        d->Id = p.Id;
        aSeriMiadDtoList.push_back(std::move(d));
    }
    aGirenMiktar = e.GirenMiktar;
    aCikanMiktar = e.CikanMiktar;
}

// Entity form of the method below; with either product missing it does nothing.
void TStokSayimService::StokSayimHareketleriniDegistir(TStok *aKaynakStok, TStok *aHedefStok,
                                                       const QString &aHedefBarkod)
{
    if (aKaynakStok && aHedefStok)
        StokSayimHareketleriniDegistir(ObjectManager(), aKaynakStok->Id(), aHedefStok->Id(), aHedefBarkod);
}

// Moves the counts of one product to another, for the merge of product cards. It opens no
// transaction, so the caller must hold one: the writes belong together, and a refusal can come
// after other changes of the merge.
void TStokSayimService::StokSayimHareketleriniDegistir(kalmora::orm::ObjectManager &aManager, int aKaynakStokId,
                                                       int aHedefStokId, const QString &aHedefBarkod)
{
    // A row holding serials of a barcode other than the one merged stays.
    const auto kaynaklar = StokSorgu::Satirlar(
        aManager,
        QStringLiteral("SELECT ID, CREATOR_USER_ID FROM STOK_SAYIM s WHERE s.STOK_ID = ? AND (? = '' OR NOT EXISTS "
                       "(SELECT 1 FROM STOK_SAYIM_SERI_MIAD x WHERE x.STOK_SAYIM_ID = s.ID AND x.BARKOD IS DISTINCT FROM ?))"),
        {aKaynakStokId, bosMetin(aHedefBarkod), bosMetin(aHedefBarkod)});
    // The source was not counted, or its rows stay because of another barcode.
    if (kaynaklar.isEmpty())
        return;
    // Read once before the loop. One row per product means at most one target, so the code below
    // uses the first.
    const auto hedef = StokSorgu::Satirlar(
        aManager, QStringLiteral("SELECT ID, CREATOR_USER_ID FROM STOK_SAYIM WHERE STOK_ID = ?"), {aHedefStokId});
    for (const kalmora::orm::ResultRow &k : kaynaklar) {
        const int kaynakId = k.Value(0).toInt();
        // Without a target count the source's row simply changes its product, and its serial rows
        // with it.
        if (hedef.isEmpty()) {
            StokSorgu::Yaz(aManager,
                           QStringLiteral("UPDATE STOK_SAYIM_SERI_MIAD SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 "
                                          "WHERE STOK_SAYIM_ID = ?"),
                           {aHedefStokId, kaynakId});
            StokSorgu::Yaz(aManager,
                           QStringLiteral("UPDATE STOK_SAYIM SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE ID = ?"),
                           {aHedefStokId, kaynakId});
            continue;
        }
        // The target is counted already: one row per product, so the two
        // counts of one user become one; another user's count refuses it.
        const int hedefId = hedef.first().Value(0).toInt();
        // Adding the counts of two users would give one of them the work of the other, so the
        // merge ends with the error that names the owner of the target's count.
        if (hedef.first().Value(1).toInt() != k.Value(1).toInt())
            baskaKullanici(aManager.GetConnection(), hedef.first().Value(1).toInt());
        // The serial rows get their new parent before the old count row is deleted further down.
        StokSorgu::Yaz(aManager,
                       QStringLiteral("UPDATE STOK_SAYIM_SERI_MIAD SET STOK_ID = ?, STOK_SAYIM_ID = ?, "
                                      "ROW_VERSION = ROW_VERSION + 1 WHERE STOK_SAYIM_ID = ?"),
                       {aHedefStokId, hedefId, kaynakId});
        // Target 10 on hand and 8 counted, source 5 and 6, price 2: the row becomes 15 and 14,
        // difference -1, amount 2. The sums are repeated because SET expressions read the values
        // from before the update. The price of the target is kept.
        StokSorgu::Yaz(aManager,
                       QStringLiteral("UPDATE STOK_SAYIM h SET MIKTAR = h.MIKTAR + k.MIKTAR, "
                                      "SAYIM_MIKTAR = h.SAYIM_MIKTAR + k.SAYIM_MIKTAR, "
                                      "FARK_MIKTAR = (h.SAYIM_MIKTAR + k.SAYIM_MIKTAR) - (h.MIKTAR + k.MIKTAR), "
                                      "TUTAR = abs((h.SAYIM_MIKTAR + k.SAYIM_MIKTAR) - (h.MIKTAR + k.MIKTAR)) * h.FIYAT, "
                                      "ROW_VERSION = h.ROW_VERSION + 1 FROM STOK_SAYIM k WHERE h.ID = ? AND k.ID = ?"),
                       {hedefId, kaynakId});
        // Comes last, since the update above still reads the source's quantities.
        StokSorgu::Yaz(aManager, QStringLiteral("DELETE FROM STOK_SAYIM WHERE ID = ?"), {kaynakId});
    }
}

// --- scanner file ------------------------------------------------------------------------------

TSayimDosyaSonucu TStokSayimService::DosyadanAl(const QStringList &aSatirlar, bool aEldekileriGetir)
{
    QList<TTarama> taramalar;
    QStringList okunamayan;
    for (const QString &satir : aSatirlar) {
        // Blank lines are dropped and appear in no list of the result.
        if (satir.trimmed().isEmpty())
            continue;
        TTarama t;
        t.Satir = satir;
        QDate miad;
        // Fills barcode, serial, lot and expiry from one scanned line. The date stays invalid when
        // none is read.
        Tools::FetchBarcode(satir, otipOkumaTip0, t.Barkod, t.Paket.SeriNo, t.Paket.PartiNo, miad);
        t.Paket.Barkod = t.Barkod;
        t.Paket.MiadTarihi = miadGunu(QDateTime(miad, QTime(0, 0)));
        t.Paket.IsMiad = t.Paket.SeriNo.isEmpty() && t.Paket.PartiNo.isEmpty();
        // A line without a barcode cannot lead to a product; it is kept as read and reported.
        if (t.Barkod.isEmpty())
            okunamayan << satir;
        else
            taramalar.append(t);
    }
    TSayimDosyaSonucu sonuc = TaramalariYaz(taramalar, aEldekileriGetir);
    // Lines that could not be read come first, then those whose product was not found, so the
    // caller gets one list in place of two.
    sonuc.Bulunamayanlar = okunamayan + sonuc.Bulunamayanlar;
    return sonuc;
}

namespace {

// The packs in stock of the products, by product, in their order.
QHash<int, QList<TSayimPaketi>> eldekiPaketler(kalmora::orm::Connection &c, const QList<int> &aStokIdleri)
{
    QHash<int, QList<TSayimPaketi>> eldekiler;
    QSqlQuery q = c.Select(QStringLiteral("SELECT STOK_ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI FROM SERI_MIAD "
                                          "WHERE STOK_ID = ANY($1::int[]) AND SON_DURUMU = 1 ORDER BY STOK_ID, ID"),
                           {StokSorgu::IdDizisi(aStokIdleri)});
    while (q.next()) {
        // The expiry-only mark is not set here, because paketEkle works it out from the serial and
        // the lot.
        TSayimPaketi p;
        p.Barkod = q.value(1).toString();
        p.SeriNo = q.value(2).toString();
        p.PartiNo = q.value(3).toString();
        p.MiadTarihi = miadGunu(q.value(4).toDateTime());
        eldekiler[q.value(0).toInt()].append(p);
    }
    return eldekiler;
}

} // namespace

// Writes a batch of scans in one transaction: finds the products, finds or makes their count rows,
// adds the serial rows and recalculates the touched counts. Scans that cannot be recorded are
// reported in the result and do not stop the others.
TSayimDosyaSonucu TStokSayimService::TaramalariYaz(const QList<TTarama> &aTaramalar, bool aEldekileriGetir)
{
    TSayimDosyaSonucu sonuc;
    if (aTaramalar.isEmpty())
        return sonuc;
    // A scan either brings its product id or is looked up by barcode; the sets hold each value
    // once however many scans there are.
    QSet<QString> barkodlar;
    QSet<int> verilenler;
    for (const TTarama &t : aTaramalar) {
        if (t.StokId > 0)
            verilenler.insert(t.StokId);
        else
            barkodlar.insert(t.Barkod);
    }

    kalmora::orm::Connection &c = KendiBaglantisi();
    const int kullanici = StokSorgu::AktifKullaniciId();
    // Begun before the first read, so the row locks taken below last until the commit.
    auto islem = c.BeginTransaction();

    // Each barcode's product with its price and quantity on hand, in one go.
    struct TUrun {
        int Id = 0;
        double Fiyat = 0;
        double Bakiye = 0;
        // 0 until the count row is known, which is how the products needing a new row are found.
        int SayimId = 0;
        // True only for a row inserted by this call; such a row can be filled from the stock.
        bool Yeni = false;
        // Not empty when the count belongs to another user; each scan of the product is then
        // refused with this text.
        QString Hata;
    };
    QHash<QString, int> barkodUrun;
    QHash<int, TUrun> urunler;
    {
        // The inner lateral join drops barcodes without a product, which are reported later. If
        // several products hold a barcode the lowest id is taken, as in GetStokByBarkodNative.
        QSqlQuery q = c.Select(
            QStringLiteral("SELECT b.kod, S.ID, coalesce(%1, 0), coalesce(%2, 0) FROM unnest($1::text[]) b(kod) "
                           "CROSS JOIN LATERAL (SELECT ID FROM STOK X WHERE ARRAY[X.BARKOD_1, X.BARKOD_2, X.BARKOD_3, "
                           "X.BARKOD_4, X.BARKOD_5, X.BARKOD_6, X.BARKOD_7, X.BARKOD_8, X.BARKOD_9, X.BARKOD_10]::text[] "
                           "@> ARRAY[b.kod] ORDER BY X.ID LIMIT 1) S")
                .arg(kGuncelFiyat.arg(QStringLiteral("S.ID")), kBakiye.arg(QStringLiteral("S.ID"))),
            {StokSorgu::MetinDizisi(QStringList(barkodlar.cbegin(), barkodlar.cend()))});
        while (q.next()) {
            const int id = q.value(1).toInt();
            barkodUrun.insert(q.value(0).toString(), id);
            // Two barcodes of one product meet in a single entry, so they share one count row.
            urunler.insert(id, TUrun{id, q.value(2).toDouble(), q.value(3).toDouble()});
        }
    }
    if (!verilenler.isEmpty()) {
        QSqlQuery q = c.Select(QStringLiteral("SELECT S.ID, coalesce(%1, 0), coalesce(%2, 0) FROM STOK S "
                                              "WHERE S.ID = ANY($1::int[])")
                                   .arg(kGuncelFiyat.arg(QStringLiteral("S.ID")), kBakiye.arg(QStringLiteral("S.ID"))),
                               {StokSorgu::IdDizisi(QList<int>(verilenler.cbegin(), verilenler.cend()))});
        while (q.next())
            urunler.insert(q.value(0).toInt(), TUrun{q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble()});
    }
    // The keys of a QHash come in no fixed order; sorting gives the statements below the same
    // order on each run.
    QList<int> urunIdleri = urunler.keys();
    std::sort(urunIdleri.begin(), urunIdleri.end());

    // The products' count rows: the user's are added to, another user's
    // refuse the product. A row another workstation inserts meanwhile is
    // met by the unique index and read again.
    auto sayimlariOku = [&] {
        // FOR UPDATE holds the rows until the commit, so nobody can apply or delete these counts
        // while scans are added.
        QSqlQuery q = c.Select(QStringLiteral("SELECT STOK_ID, ID, CREATOR_USER_ID FROM STOK_SAYIM "
                                              "WHERE STOK_ID = ANY($1::int[]) FOR UPDATE"),
                               {StokSorgu::IdDizisi(urunIdleri)});
        while (q.next()) {
            TUrun &u = urunler[q.value(0).toInt()];
            u.SayimId = q.value(1).toInt();
            if (q.value(2).toInt() != kullanici)
                u.Hata = QLatin1Char('[') + kullaniciKodu(c, q.value(2).toInt()) + kBaskaKullanici;
        }
    };
    // First reading: products that still have SayimId 0 afterwards have no count row. A row of
    // another user sets the id as well, so no insert is tried for it.
    sayimlariOku();
    QList<int> yeniler;
    QStringList miktarlar, fiyatlar;
    for (int id : urunIdleri)
        if (urunler[id].SayimId == 0) {
            yeniler << id;
            // 17 significant digits bring a double back unchanged from its text, which fewer
            // digits do not guarantee.
            miktarlar << QString::number(urunler[id].Bakiye, 'g', 17);
            fiyatlar << QString::number(urunler[id].Fiyat, 'g', 17);
        }
    if (!yeniler.isEmpty()) {
        // New rows start with nothing counted, so the difference is minus the quantity on hand: 5
        // on hand gives -5. The update at the end replaces these values. A product that got a row
        // in the meantime is skipped by ON CONFLICT and is missing from the returned rows.
        QSqlQuery q = c.Execute(
            QStringLiteral("INSERT INTO STOK_SAYIM (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                           "LAST_MODIFICATION_TIME, ROW_VERSION, STOK_ID, MIKTAR, FIYAT, SAYIM_MIKTAR, FARK_MIKTAR, TUTAR) "
                           "SELECT $4::int, LOCALTIMESTAMP, $4::int, LOCALTIMESTAMP, 1, u.stok_id, u.miktar, u.fiyat, 0, "
                           "-u.miktar, 0 FROM unnest($1::int[], $2::double precision[], $3::double precision[]) "
                           "AS u(stok_id, miktar, fiyat) ORDER BY u.stok_id "
                           "ON CONFLICT (STOK_ID) DO NOTHING RETURNING STOK_ID, ID"),
            {StokSorgu::IdDizisi(yeniler), QLatin1Char('{') + miktarlar.join(QLatin1Char(',')) + QLatin1Char('}'),
             QLatin1Char('{') + fiyatlar.join(QLatin1Char(',')) + QLatin1Char('}'), kullanici});
        int eklenen = 0;
        while (q.next()) {
            TUrun &u = urunler[q.value(0).toInt()];
            u.SayimId = q.value(1).toInt();
            u.Yeni = true;
            ++eklenen;
        }
        // Fewer rows than asked for means another session was faster. The second reading picks up
        // those rows and leaves Yeni false, so they are not filled from the stock, or it marks
        // them as another user's.
        if (eklenen < yeniler.size())
            sayimlariOku();
    }

    // The serial rows: for a new row the first scan, then the packs in stock
    // when asked, then the further scans; each scan one unit.
    QHash<int, QList<TSayimPaketi>> eldekiler;
    // Only rows made by this call get the packs in stock; a count that existed before keeps the
    // packs it has.
    if (aEldekileriGetir) {
        QList<int> yeniSayimli;
        for (const TUrun &u : std::as_const(urunler))
            if (u.Yeni)
                yeniSayimli << u.Id;
        eldekiler = eldekiPaketler(c, yeniSayimli);
    }
    // Seven parallel lists, one entry per serial row. They must grow together, because the insert
    // joins them again by position.
    QList<int> sStok, sSayim;
    QStringList sBarkod, sSeri, sParti, sMiad, sIsMiad;
    // A serial number is one pack: counted once, however often it is
    // scanned or whether it was taken from the stock already.
    QHash<int, QSet<QString>> seriler;
    {
        // Counts that existed before already have serials, which have to be known to recognise a
        // repeated scan. New and refused ones have nothing to read.
        QList<int> var;
        for (const TUrun &u : std::as_const(urunler))
            if (u.SayimId && !u.Yeni && u.Hata.isEmpty())
                var << u.SayimId;
        QSqlQuery q = c.Select(QStringLiteral("SELECT STOK_SAYIM_ID, SERI_NO FROM STOK_SAYIM_SERI_MIAD "
                                              "WHERE STOK_SAYIM_ID = ANY($1::int[]) AND SERI_NO <> ''"),
                               {StokSorgu::IdDizisi(var)});
        while (q.next())
            seriler[q.value(0).toInt()].insert(q.value(1).toString());
    }
    // Queues one serial row and returns false when the serial is already in this count. Packs
    // without a serial are never treated as repeated: three scans of the same expiry give three
    // rows of one unit.
    auto paketEkle = [&](const TUrun &u, const TSayimPaketi &p) {
        if (!p.SeriNo.isEmpty()) {
            QSet<QString> &var = seriler[u.SayimId];
            if (var.contains(p.SeriNo))
                return false;
            var.insert(p.SeriNo);
        }
        sStok << u.Id;
        sSayim << u.SayimId;
        sBarkod << bosMetin(p.Barkod);
        sSeri << bosMetin(p.SeriNo);
        sParti << bosMetin(p.PartiNo);
        // Sent as text in a form PostgreSQL reads without regard to date settings; the insert
        // casts it to a timestamp.
        sMiad << p.MiadTarihi.toString(QStringLiteral("yyyy-MM-dd"));
        sIsMiad << (p.SeriNo.isEmpty() && p.PartiNo.isEmpty() ? QStringLiteral("T") : QStringLiteral("F"));
        return true;
    };
    QSet<int> ilkiYazildi, sayilan;
    for (const TTarama &o : aTaramalar) {
        // An unknown barcode gives 0 here, which urunler does not hold, so the scan lands among
        // those not found.
        const int id = o.StokId > 0 ? o.StokId : barkodUrun.value(o.Barkod);
        if (!urunler.contains(id)) {
            sonuc.Bulunamayanlar << o.Satir;
            continue;
        }
        const TUrun &u = urunler[id];
        if (!u.Hata.isEmpty()) {
            // Added for each refused scan, so the same text can appear several times.
            sonuc.Hatalar << u.Hata;
            continue;
        }
        // A repeated serial is noted but still counts as read further down.
        if (!paketEkle(u, o.Paket))
            ++sonuc.Tekrarlanan;
        // The scanned pack goes in before the stock. With A scanned and A and B in stock, the rows
        // are A and B: the stock's copy of A is dropped, and as its result is ignored here it does
        // not count as a repeat.
        if (u.Yeni && !ilkiYazildi.contains(id)) {
            ilkiYazildi.insert(id);
            for (const TSayimPaketi &p : eldekiler.value(id))
                paketEkle(u, p);
        }
        // Also for a repeated scan, so the count takes part in the recalculation whenever a serial
        // row is written.
        sayilan.insert(u.SayimId);
        ++sonuc.Okunan;
    }
    // If every scan was a repeat there is nothing to insert, and the counts are not recalculated
    // either. Otherwise the counted quantity becomes the sum of the serial rows, replacing one
    // entered by hand: 5 on hand, 7 units, price 10 give a difference of 2 and an amount of 20.
    if (!sStok.isEmpty()) {
        // WITH ORDINALITY numbers the entries and the final ORDER BY inserts them in that order,
        // so that ids follow the scans. Lot is $4 and expiry $5, unlike the order of the target
        // columns.
        c.Execute(QStringLiteral("INSERT INTO STOK_SAYIM_SERI_MIAD (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                                 "LAST_MODIFICATION_TIME, ROW_VERSION, STOK_ID, BARKOD, SERI_NO, MIAD_TARIHI, PARTI_NO, "
                                 "IS_MIAD, ADET, STOK_SAYIM_ID) "
                                 "SELECT $8::int, LOCALTIMESTAMP, $8::int, LOCALTIMESTAMP, 1, u.stok_id, u.barkod, u.seri, "
                                 "u.miad::timestamp, u.parti, u.is_miad, 1, u.sayim_id FROM unnest($1::int[], $2::text[], "
                                 "$3::text[], $4::text[], $5::text[], $6::text[], $7::int[]) WITH ORDINALITY "
                                 "AS u(stok_id, barkod, seri, parti, miad, is_miad, sayim_id, sira) ORDER BY u.sira"),
                  {StokSorgu::IdDizisi(sStok), StokSorgu::MetinDizisi(sBarkod), StokSorgu::MetinDizisi(sSeri),
                   StokSorgu::MetinDizisi(sParti), StokSorgu::MetinDizisi(sMiad), StokSorgu::MetinDizisi(sIsMiad),
                   StokSorgu::IdDizisi(sSayim), kullanici});
        // Each counted row: the quantity on hand and price of now, counted
        // as many as its serial rows stand for.
        c.Execute(QStringLiteral(
                      "UPDATE STOK_SAYIM s SET LAST_MODIFIER_USER_ID = $2::int, LAST_MODIFICATION_TIME = LOCALTIMESTAMP, "
                      "ROW_VERSION = s.ROW_VERSION + 1, MIKTAR = coalesce(%1, 0), FIYAT = coalesce(%2, 0), "
                      "SAYIM_MIKTAR = t.toplam, FARK_MIKTAR = t.toplam - coalesce(%1, 0), "
                      "TUTAR = abs(t.toplam - coalesce(%1, 0)) * coalesce(%2, 0) "
                      "FROM (SELECT STOK_SAYIM_ID, round(sum(ADET)::numeric, 2)::double precision AS toplam "
                      "FROM STOK_SAYIM_SERI_MIAD WHERE STOK_SAYIM_ID = ANY($1::int[]) GROUP BY STOK_SAYIM_ID) t "
                      "WHERE s.ID = t.STOK_SAYIM_ID")
                      .arg(kBakiye.arg(QStringLiteral("s.STOK_ID")), kGuncelFiyat.arg(QStringLiteral("s.STOK_ID"))),
                  {StokSorgu::IdDizisi(QList<int>(sayilan.cbegin(), sayilan.cend())), kullanici});
    }
    // Releases the row locks. The entities are refreshed after it, because another connection
    // cannot see the new values before the commit.
    islem->Commit();
    // Rows held here are read again at their next use.
    for (int id : std::as_const(sayilan))
        if (IsCachedById(id) && GetFromCacheById(id) != FNewEntity.get())
            Refresh(GetFromCacheById(id));
    return sonuc;
}

// --- applying the count ------------------------------------------------------------------------

TSayimUygulamaSonucu TStokSayimService::StoklariSayimaGoreKaydet(const QDateTime &aTarih, int aHaricStokId)
{
    TSayimUygulamaSonucu sonuc;
    // An invalid date means now; the lines below all get this one time.
    const QDateTime tarih = aTarih.isValid() ? aTarih : QDateTime::currentDateTime();
    const int kullanici = StokSorgu::AktifKullaniciId();
    // The slip is opened before the transaction of the lines, and its id is returned even when
    // there turns out to be no count to apply.
    sonuc.StokFisId = FHizliStokGirisiService->GunlukFisiAc(tarih);

    kalmora::orm::Connection &c = KendiBaglantisi();
    TStokFisFastWriter &yazici = FHizliStokGirisiService->FastWriter();
    // The lines, the deletes and the locks on the count rows belong to this one transaction, so a
    // count is either applied and gone or still there.
    auto islem = yazici.BeginTransaction();

    // The rows to apply, locked: a second application of the same rows waits
    // and then finds them gone.
    struct TSatir {
        int Id = 0;
        int StokId = 0;
        double Miktar = 0;
        double Fiyat = 0;
        double SayimMiktar = 0;
        QString UrunAdi;
        int StokTipi = 0;
        double KdvOrani = 0;
        // The counted packs of the row; Eldekiler holds the product's packs in stock. Both are
        // filled by later queries.
        QList<TSayimPaketi> Sayilan;
        QList<TSayimPaketi> Eldekiler;
    };
    QList<TSatir> satirlar;
    // Position in satirlar by count id, so the serial rows find their count without a search.
    QHash<int, int> sayimSirasi;
    {
        // Takes the counts of the active user, without product aHaricStokId when that is above 0.
        // IS DISTINCT FROM keeps rows whose product is null, which <> would drop. The lock names s
        // because PostgreSQL refuses to lock the optional side of an outer join.
        QSqlQuery q = c.Select(QStringLiteral("SELECT s.ID, s.STOK_ID, s.MIKTAR, s.FIYAT, s.SAYIM_MIKTAR, st.URUN_ADI, "
                                              "st.STOK_TIPI, st.KDV_ORANI FROM STOK_SAYIM s "
                                              "LEFT JOIN STOK st ON st.ID = s.STOK_ID WHERE s.CREATOR_USER_ID = $1 "
                                              "AND ($2::int <= 0 OR s.STOK_ID IS DISTINCT FROM $2::int) "
                                              "ORDER BY s.ID FOR UPDATE OF s"),
                               {kullanici, aHaricStokId});
        while (q.next()) {
            TSatir s;
            s.Id = q.value(0).toInt();
            s.StokId = q.value(1).toInt();
            s.Miktar = q.value(2).toDouble();
            s.Fiyat = q.value(3).toDouble();
            s.SayimMiktar = q.value(4).toDouble();
            s.UrunAdi = q.value(5).toString();
            s.StokTipi = q.value(6).toInt();
            s.KdvOrani = q.value(7).toDouble();
            // The size before the append is the index the row is about to get.
            sayimSirasi.insert(s.Id, int(satirlar.size()));
            satirlar.append(s);
        }
    }
    QList<int> sayimIdleri, stokIdleri;
    QHash<int, int> stokSirasi;
    for (int i = 0; i < satirlar.size(); ++i) {
        sayimIdleri << satirlar[i].Id;
        // A row whose product has no name, as when the join found no product, needs no stock data.
        // Its id is still in sayimIdleri, so it is deleted with the others.
        if (!satirlar[i].UrunAdi.isEmpty()) {
            stokIdleri << satirlar[i].StokId;
            stokSirasi.insert(satirlar[i].StokId, i);
        }
    }
    // Nothing to apply: the commit ends the transaction and the result carries only the slip id.
    if (sayimIdleri.isEmpty()) {
        islem->Commit();
        return sonuc;
    }
    {
        // Ordered by id, so the matching meets the packs in the order they were recorded.
        QSqlQuery q = c.Select(QStringLiteral("SELECT STOK_SAYIM_ID, ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, IS_MIAD, ADET "
                                              "FROM STOK_SAYIM_SERI_MIAD WHERE STOK_SAYIM_ID = ANY($1::int[]) "
                                              "ORDER BY STOK_SAYIM_ID, ID"),
                               {StokSorgu::IdDizisi(sayimIdleri)});
        while (q.next())
            satirlar[sayimSirasi.value(q.value(0).toInt())].Sayilan.append(
                {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toDateTime(),
                 q.value(6).toString() == QLatin1String("T"), q.value(7).toDouble(), q.value(1).toInt()});
    }
    // The quantity on hand at this moment, while Miktar is the one stored with the count. A
    // product without a balance row is read as 0 later.
    QHash<int, double> bakiyeler;
    if (!stokIdleri.isEmpty()) {
        // Each pack in stock is one unit, so 1 stands in the place of the quantity.
        QSqlQuery q = c.Select(QStringLiteral("SELECT STOK_ID, ID, BARKOD, SERI_NO, PARTI_NO, MIAD_TARIHI, IS_MIAD FROM SERI_MIAD "
                                              "WHERE STOK_ID = ANY($1::int[]) AND SON_DURUMU = 1 ORDER BY STOK_ID, ID"),
                               {StokSorgu::IdDizisi(stokIdleri)});
        while (q.next())
            satirlar[stokSirasi.value(q.value(0).toInt())].Eldekiler.append(
                {q.value(2).toString(), q.value(3).toString(), q.value(4).toString(), q.value(5).toDateTime(),
                 q.value(6).toString() == QLatin1String("T"), 1, q.value(1).toInt()});
        QSqlQuery b = c.Select(QStringLiteral("SELECT STOK_ID, (GIREN - CIKAN)::double precision FROM STOK_BAKIYE "
                                              "WHERE STOK_ID = ANY($1::int[])"),
                               {StokSorgu::IdDizisi(stokIdleri)});
        while (b.next())
            bakiyeler.insert(b.value(0).toInt(), b.value(1).toDouble());
    }

    // The lines: for each product out what the count did not find, in what
    // it found beyond the stock.
    std::vector<TStokFisFastWriter::TSatir> yazilacak;
    // Remembers a pack that can be named only by its stock row. Satir is an index into yazilacak,
    // because the id of the line is not known before it is written.
    struct TIdIleCikis {
        size_t Satir;
        int SeriMiadId;
    };
    QList<TIdIleCikis> idIleCikislar; // packs in stock without a serial number
    // Makes one line and returns its index. A reference would not do: the vector may move its
    // elements when the next line is added.
    auto satirYap = [&](const TSatir &s, TStokHareketTipi yon, double miktar) {
        TStokFisFastWriter::TSatir y;
        TStokHareketiDto &h = y.Hareket;
        h.FisTipi = sftHizliStokGirisi;
        h.HareketTipi = yon;
        h.StokId = s.StokId;
        h.StokTipi = TStokTipi(s.StokTipi);
        h.Miktar = miktar;
        h.MalFazlasi = 0;
        h.Fiyat = s.Fiyat;
        h.BrutFiyat = s.Fiyat;
        h.IndirimliFiyat = s.Fiyat;
        h.KdvOrani = s.KdvOrani;
        h.IslemTarihi = tarih;
        // Price times the absolute quantity, rounded to 2 decimals: 3 units at 4.25 give 12.75.
        h.Tutar = Tools::NorvikRound(s.Fiyat * std::abs(miktar), 2, ytNormal);
        h.Aciklama = kSayimAciklamasi;
        yazilacak.push_back(std::move(y));
        return yazilacak.size() - 1;
    };
    for (const TSatir &s : std::as_const(satirlar)) {
        if (s.UrunAdi.isEmpty())
            continue; // no product: the row goes without a line
        // Packs are matched in whole units, while the line quantities below use the unrounded
        // count. In the default rounding mode a half goes to the even number, so 2.5 matches as 2.
        const double sayilanMiktar = std::nearbyint(s.SayimMiktar);
        const TSayimEslesmesi e =
            SayimSeriEslestir(s.Sayilan, s.Eldekiler, sayilanMiktar, bakiyeler.value(s.StokId));
        // Example: 5 on hand with serials A, B, C; counted 4 with A, B, D. Two matches leave 3 to
        // go out, C among them, and 4 - 5 + 3 = 2 to come in, D among them. The stock goes from 5
        // to 4 as counted.
        double cikan = e.CikanMiktar;
        // The serials that will be in stock once the out line is written; the in line may not add
        // one of these again.
        QSet<QString> stoktaKalan;
        for (const TSayimPaketi &p : s.Eldekiler)
            if (!p.SeriNo.isEmpty())
                stoktaKalan.insert(p.SeriNo);
        if (!e.Eksik.isEmpty() || cikan != 0) {
            // The out line must cover at least the packs it names: 1 left and two missing packs
            // makes it 2. The in quantity below grows by the same amount, so the net change is
            // unaffected. A negative remainder with no missing pack becomes 0.
            if (cikan < e.Eksik.size())
                cikan = e.Eksik.size();
            if (cikan != 0) {
                const size_t i = satirYap(s, shrtCikis, cikan);
                for (const TSayimPaketi &p : e.Eksik) {
                    // Without a serial the pack cannot be listed on the line; it is moved by its
                    // stock id after the lines are written.
                    if (p.SeriNo.isEmpty()) {
                        idIleCikislar.append({i, p.Id});
                    } else {
                        yazilacak[i].Seriler.push_back({p.Barkod, p.SeriNo, p.PartiNo, p.MiadTarihi.date()});
                        // This serial goes out, so a counted pack with the same serial but another
                        // lot or expiry may come in.
                        stoktaKalan.remove(p.SeriNo);
                    }
                }
            }
        }
        // In minus out always equals counted minus on hand, since whatever goes out is added back
        // here.
        const double giren = s.SayimMiktar - s.Miktar + cikan;
        if (giren != 0) {
            const size_t i = satirYap(s, shrtGiris, giren);
            for (const TSayimPaketi &p : e.Sayilan) {
                if (p.SeriNo.isEmpty())
                    continue; // an expiry-only row moves its quantity only
                // One pass per unit of the row, so a serial recorded with 2 units is tried twice
                // and the second try meets the check below.
                const int adet = int(std::nearbyint(p.Adet));
                for (int n = 0; n < adet; ++n) {
                    // The serial would be in stock twice. With a product excluded the whole
                    // application ends with an error; otherwise the serial is left off and
                    // reported, and the line keeps its full quantity.
                    if (stoktaKalan.contains(p.SeriNo)) {
                        if (aHaricStokId > 0)
                            throw ESeriAlreadyInStock(QLatin1Char('[') + p.SeriNo
                                                      + QStringLiteral("] Nolu Seri Stokda Mevcut!"));
                        sonuc.HataliSeriler << karekod(p);
                        continue;
                    }
                    // Remembered at once, so a second counted row with the same serial is caught
                    // too.
                    stoktaKalan.insert(p.SeriNo);
                    yazilacak[i].Seriler.push_back({p.Barkod, p.SeriNo, p.PartiNo, p.MiadTarihi.date()});
                }
            }
        }
    }
    if (!yazilacak.empty()) {
        // The ids come back in the order of the lines, which is what makes the stored indexes
        // usable.
        const QList<int> idler = yazici.AddStokHareketleriFast(sonuc.StokFisId, yazilacak);
        for (const TIdIleCikis &x : std::as_const(idIleCikislar))
            yazici.AddSeriMiadHareketFast(idler.value(int(x.Satir)), x.SeriMiadId, shrtCikis, sftHizliStokGirisi);
    }
    // The applied counts are deleted in the transaction that wrote their lines, so they cannot be
    // applied a second time. The serial rows go before the count rows they refer to.
    c.Execute(QStringLiteral("DELETE FROM STOK_SAYIM_SERI_MIAD WHERE STOK_SAYIM_ID = ANY($1::int[])"),
              {StokSorgu::IdDizisi(sayimIdleri)});
    c.Execute(QStringLiteral("DELETE FROM STOK_SAYIM WHERE ID = ANY($1::int[])"), {StokSorgu::IdDizisi(sayimIdleri)});
    islem->Commit();

    sonuc.SatirSayisi = int(yazilacak.size());
    // Includes rows deleted without a line, such as those without a product, so it can exceed the
    // number of products that moved.
    sonuc.UygulananSayim = int(sayimIdleri.size());
    // The held entity stands for a deleted row, so it is replaced by a new one. A count that was
    // left out stays held.
    if (FEntity && sayimIdleri.contains(FEntity->Id())) {
        FreeEntity();
        New();
    }
    return sonuc;
}
