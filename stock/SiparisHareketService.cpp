/*
 * Keeps the lines of orders and turns work-list rows of TEMP_SIPARIS into such lines. Single lines
 * are saved as entities through the edit buffer, while lists, totals, corrections and deletions
 * are SQL run on FManager. That SQL goes past the loaded entities, which keep their old values
 * until read again, and it has to raise ROW_VERSION and fill the user and time columns itself.
 * SiparisiOnayla works on a second manager over the same connection, where one transaction holds
 * the order, its lines and the work-list changes together.
 */
#include "stock/SiparisHareketService.h"

#include "common/ApplicationExceptions.h"
#include "data/Cari.h"
#include "data/Stok.h"
#include "stock/SiparisService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "stock/TempSiparisService.h"

#include <QSqlQuery>
#include <cmath>

using kalmora::orm::Prop;

TSiparisHareketService::TSiparisHareketService() : TServiceBase<TSiparisHareket, TSiparisHareketRepository>(true)
{
    // Called from the constructor body because the services need FManager, which the base has set
    // by then.
    CreateServices();
}

TSiparisHareketService::TSiparisHareketService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase<TSiparisHareket, TSiparisHareketRepository>(aManager)
{
    CreateServices();
}

TSiparisHareketService::~TSiparisHareketService()
{
    // The body of a destructor runs before the members are destroyed, so the edit row is released
    // while the services still exist.
    FreeEntity();
}

void TSiparisHareketService::CreateServices()
{
    // All three get the same manager, so the products and orders they return can be set on lines
    // of this service.
    FStokService = std::make_unique<TStokService>(*FManager);
    FSiparisService = std::make_unique<TSiparisService>(*FManager);
    FTempSiparisService = std::make_unique<TTempSiparisService>(*FManager);
}

TSiparis *TSiparisHareketService::AddUpdateSiparis(TCari *aCari, const QDateTime &aTarih)
{
    return FSiparisService->AddUpdateSiparis(aCari, aTarih);
}

TSiparisHareket *TSiparisHareketService::AddUpdateSiparisHareket(double aFiyat, double aKdv, double aEczaciKari,
                                                                 double aVerilen, double aMalFazlasi, TStok *aStok,
                                                                 TSiparis *aSiparis)
{
    // Both objects are fetched again by id, as the caller's may come from another manager. A null
    // argument or an id without a row ends in the exception below, before the edit buffer is
    // touched.
    TSiparis *siparis = aSiparis ? GetSiparisById(aSiparis->Id()) : nullptr;
    TStok *stok = aStok ? GetStokById(aStok->Id()) : nullptr;
    if (!siparis || !stok)
        throw Exception(QStringLiteral("Sipariş satırının siparişi ya da ürünü bulunamadı!"));
    // An order has one line per product on this path, and a second call replaces its values
    // instead of adding to them: a quantity of 5 followed by 3 leaves 3, not 8.
    if (TSiparisHareket *mevcut = GetSiparisHareketi(siparis, stok))
        SetEntity(mevcut);
    else
        New();
    TSiparisHareket *satir = Entity();
    satir->SetFiyat(aFiyat);
    satir->SetKdv(aKdv);
    satir->SetEczaciKari(aEczaciKari);
    satir->SetVerilen(aVerilen);
    satir->SetMalFazlasi(aMalFazlasi);
    satir->SetStok(stok);
    satir->SetSiparis(siparis);
    Save();
    return satir;
}

double TSiparisHareketService::GetBekleyenAdet(TStok *aStok)
{
    if (!aStok)
        return 0;
    // The outer coalesce stands around the whole subquery, because a product without order lines
    // has no row in it at all. Placed inside, it would have no row to work on and 0 would not come
    // out.
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce((SELECT p.BEKLEYEN FROM (") + BekleyenAdetleri()
                                + QStringLiteral(") p WHERE p.STOK_ID = ?), 0)::double precision"),
                            {aStok->Id()})
        .toDouble();
}

QString TSiparisHareketService::BekleyenAdetleri()
{
    // Free goods count as pending too: lines of 10 + 2 and 5 + 0 give 17.00. The cast is needed
    // because PostgreSQL rounds to a number of decimals for numeric only. GetBekleyenAdet embeds
    // this text as a subquery and relies on the names STOK_ID and BEKLEYEN.
    return QStringLiteral("SELECT STOK_ID, round(sum(VERILEN + MAL_FAZLASI)::numeric, 2) AS BEKLEYEN "
                          "FROM SIPARIS_HAREKET GROUP BY STOK_ID");
}

QList<kalmora::orm::ResultRow> TSiparisHareketService::GetSiparisDurumu(int aStokId)
{
    // One row per order line, with its own quantity and price, not summed by customer. The left
    // join keeps lines whose order has no customer card, with an empty title. No order is set, so
    // callers should not count on one.
    return StokSorgu::Satirlar(*FManager,
                               QStringLiteral("SELECT c.HESAP_UNVANI AS HesapUnvani, "
                                              "(h.VERILEN + h.MAL_FAZLASI)::double precision AS BekleyenAdet, "
                                              "h.FIYAT AS Fiyat FROM SIPARIS_HAREKET h "
                                              "JOIN SIPARIS s ON s.ID = h.SIPARIS_ID LEFT JOIN CARI c ON c.CARI_ID = s.CARI_CARI_ID "
                                              "WHERE h.STOK_ID = ?"),
                               {aStokId});
}

TSiparisHareket *TSiparisHareketService::GetSiparisHareketi(TSiparis *aSiparis, TStok *aStok)
{
    if (!aSiparis || !aStok)
        return nullptr;
    // The date is compared as well as the id, so an order object whose date was changed but not
    // yet saved finds no line. With several lines for the product the one with the lowest Id is
    // taken.
    return GetAll()
        .Where(Prop(QStringLiteral("Siparis.Id")) == aSiparis->Id()
               && Prop(QStringLiteral("Siparis.Tarih")) == aSiparis->Tarih()
               && Prop(QStringLiteral("Stok.Id")) == aStok->Id())
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

QList<TSiparisHareket *> TSiparisHareketService::GetSiparisHareketList(TCari *aCari)
{
    if (!aCari)
        return {};
    // Takes in the lines of all the customer's orders, whatever their date.
    return GetAll().Where(Prop(QStringLiteral("Siparis.Cari.Id")) == aCari->Id()).OrderBy(QStringLiteral("Id")).List();
}

TSiparis *TSiparisHareketService::GetSiparisById(int aSiparisId)
{
    return FSiparisService->GetById(aSiparisId);
}

TStok *TSiparisHareketService::GetStokById(int aStokId)
{
    return FStokService->GetStokById(aStokId);
}

// Returns the id of the order, or 0 without a customer. An empty id list means the whole work
// list. The steps depend on their order: the order row gives the id for the lines, the lines copy
// the quantities, and only then are those quantities set to zero in the work list. If the work
// list is empty, the order is still committed and gets no new lines.
int TSiparisHareketService::SiparisiOnayla(TCari *aCari, const QDateTime &aTarih, const QList<int> &aTempSiparisIdleri)
{
    if (!aCari)
        return 0;
    // A manager of its own: after a failure nothing half-changed is left in
    // the caller's objects. The rows are read as they stand now and written
    // set-based, each work-list row under the version it was read with.
    kalmora::orm::ObjectManager manager(FManager->GetConnection());
    // A second instance bound to the new manager, so the order is looked up and saved there and
    // not among the caller's objects.
    TSiparisHareketService onay(manager);
    // Both managers use the same connection, so the entity save and the SQL statements below fall
    // into this one transaction.
    std::unique_ptr<kalmora::orm::Transaction> islem = manager.GetConnection().BeginTransaction();
    try {
        TSiparis *siparis = onay.AddUpdateSiparis(aCari, aTarih);
        const int siparisId = siparis->Id();
        // The rows in their order: the chosen ones as chosen, else the list's.
        QList<int> idler, surumler;
        {
            // WITH ORDINALITY numbers the chosen ids, so the join keeps their order. An id without
            // a row drops out of the join, which the size comparison below notices.
            QSqlQuery q = aTempSiparisIdleri.isEmpty()
                ? StokSorgu::Sec(manager, QStringLiteral("SELECT ID, ROW_VERSION FROM TEMP_SIPARIS ORDER BY ID"))
                : StokSorgu::Sec(manager,
                                 QStringLiteral("SELECT t.ID, t.ROW_VERSION FROM unnest(?::integer[]) WITH ORDINALITY "
                                                "AS u(id, sira) JOIN TEMP_SIPARIS t ON t.ID = u.id ORDER BY u.sira"),
                                 {StokSorgu::IdDizisi(aTempSiparisIdleri)});
            while (q.next()) {
                // The two lists run in parallel: the version at one position belongs to the id at
                // the same position, and the later statements unnest them as pairs.
                idler << q.value(0).toInt();
                surumler << q.value(1).toInt();
            }
        }
        // A chosen row removed meanwhile on another workstation.
        if (!aTempSiparisIdleri.isEmpty() && idler.size() != aTempSiparisIdleri.size())
            throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
        // The statement below fills creator and modifier with this id itself, since no entity save
        // does it. Rows with a quantity of 0 give no line, and the inner join on STOK leaves out
        // rows without a product. Missing free goods become 0 rather than null, so that
        // BekleyenAdetleri can add them up.
        const int kullanici = StokSorgu::AktifKullaniciId();
        // Each row with an ordered quantity becomes a line: its price,
        // margin, quantity and free goods, the product's VAT rate.
        StokSorgu::Yaz(manager,
                       QStringLiteral("INSERT INTO SIPARIS_HAREKET (ID, CREATOR_USER_ID, CREATION_TIME, "
                                      "LAST_MODIFIER_USER_ID, LAST_MODIFICATION_TIME, ROW_VERSION, FIYAT, VERILEN, "
                                      "ECZACI_KARI, KDV, MAL_FAZLASI, STOK_ID, SIPARIS_ID) "
                                      "SELECT nextval(pg_get_serial_sequence('SIPARIS_HAREKET', 'id')), ?, LOCALTIMESTAMP, "
                                      "?, LOCALTIMESTAMP, 1, coalesce(t.FIYAT, 0), t.VERILEN, coalesce(t.ECZACI_KARI, 0), "
                                      "coalesce(s.KDV_ORANI, 0), coalesce(t.MAL_FAZLASI, 0), t.STOK_ID, ? "
                                      "FROM unnest(?::integer[]) WITH ORDINALITY AS u(id, sira) "
                                      "JOIN TEMP_SIPARIS t ON t.ID = u.id JOIN STOK s ON s.ID = t.STOK_ID "
                                      "WHERE t.VERILEN > 0 ORDER BY u.sira"),
                       {kullanici, kullanici, siparisId, StokSorgu::IdDizisi(idler)});
        // Every row still as it was read (another workstation may have
        // changed or removed one meanwhile): else the whole fails.
        const QVariantList ids{StokSorgu::IdDizisi(idler), StokSorgu::IdDizisi(surumler)};
        // Runs after the insert, so a change committed between reading the versions and copying
        // the quantities is caught too, and the exception rolls the new lines back. The first
        // count covers all rows read, the second those that became lines.
        QSqlQuery durum = StokSorgu::Sec(
            manager,
            QStringLiteral("SELECT count(*), count(*) FILTER (WHERE t.VERILEN > 0 AND t.STOK_ID IS NOT NULL) "
                           "FROM unnest(?::integer[], ?::integer[]) AS u(id, surum) "
                           "JOIN TEMP_SIPARIS t ON t.ID = u.id AND t.ROW_VERSION = u.surum"),
            ids);
        // An aggregate without GROUP BY yields exactly one row, so the result of next() needs no
        // test.
        durum.next();
        if (durum.value(0).toInt() != idler.size())
            throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
        // The update below has to reach exactly this many rows.
        const int siparisliSatir = durum.value(1).toInt();
        // What was ordered leaves the rest to order and is pending; a row
        // with nothing left goes.
        QList<int> islenen;
        {
            // The right-hand sides see the values from before the update, so setting VERILEN to 0
            // in the same statement does no harm. With 10 to order, 6 ordered and 1 free,
            // HESAPLANAN becomes 3 and BEKLEYEN grows by 7. The version condition is repeated
            // because a row can still change after the check above.
            QSqlQuery q = StokSorgu::Sec(
                manager,
                QStringLiteral("UPDATE TEMP_SIPARIS t SET HESAPLANAN = t.HESAPLANAN - (t.VERILEN + "
                               "coalesce(t.MAL_FAZLASI, 0)), BEKLEYEN = coalesce(t.BEKLEYEN, 0) + t.VERILEN + "
                               "coalesce(t.MAL_FAZLASI, 0), VERILEN = 0, MAL_FAZLASI = 0, ROW_VERSION = t.ROW_VERSION + 1, "
                               "LAST_MODIFIER_USER_ID = ?, LAST_MODIFICATION_TIME = LOCALTIMESTAMP "
                               "FROM unnest(?::integer[], ?::integer[]) AS u(id, surum) "
                               "WHERE t.ID = u.id AND t.ROW_VERSION = u.surum AND t.VERILEN > 0 AND t.STOK_ID IS NOT NULL "
                               "RETURNING t.ID"),
                {kullanici, ids.at(0), ids.at(1)});
            while (q.next())
                islenen << q.value(0).toInt();
        }
        // Fewer updated rows mean that one changed after the count, and the order fails. The same
        // happens when an id with an ordered quantity was chosen twice: the count sees it twice,
        // but the update touches and returns the row once.
        if (islenen.size() != siparisliSatir)
            throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
        // Limited to the rows just updated, so a row without an ordered quantity stays even at 0.
        // Ordering more than planned removes the row as well: 5 planned and 8 ordered gives -3.
        StokSorgu::Yaz(manager, QStringLiteral("DELETE FROM TEMP_SIPARIS WHERE ID = ANY(?::integer[]) AND HESAPLANAN <= 0"),
                       {StokSorgu::IdDizisi(islenen)});
        islem->Commit();
        return siparisId;
    } catch (const Exception &) {
        // Handlers are tried in order, so an application exception reaches the caller with its own
        // type and text. Other standard exceptions go to the next handler, which wraps their text
        // in a message.
        islem->Rollback();
        throw;
    } catch (const std::exception &e) {
        // The database's refusal, as the data layer shows a failed save.
        islem->Rollback();
        throw Exception(QStringLiteral("Sipariş kaydedilemedi: %1").arg(QString::fromUtf8(e.what()).trimmed()));
    }
}

QList<TSiparisHareketService::TVerilenSatir> TSiparisHareketService::VerilenSiparisSatirlari(int aCariId)
{
    QList<TVerilenSatir> satirlar;
    // Margin and VAT rate are read from the product card as it stands now, not from the values
    // saved on the line. The left join keeps a line without a product, with id 0, empty texts and
    // rates of 0.
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT h.ID, coalesce(h.STOK_ID, 0), s.BARKOD_1, s.URUN_ADI, coalesce(h.VERILEN, 0), "
                       "coalesce(h.MAL_FAZLASI, 0), coalesce(h.FIYAT, 0), coalesce(s.KAR_ORANI, 0), "
                       "coalesce(s.KDV_ORANI, 0) FROM SIPARIS_HAREKET h JOIN SIPARIS o ON o.ID = h.SIPARIS_ID "
                       "LEFT JOIN STOK s ON s.ID = h.STOK_ID WHERE o.CARI_CARI_ID = ? ORDER BY h.ID"),
        {aCariId});
    // The values are matched to the fields of TVerilenSatir by position, so the SELECT list and
    // the struct must be changed together.
    while (q.next())
        satirlar.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toDouble(), q.value(5).toDouble(), q.value(6).toDouble(), q.value(7).toDouble(),
                            q.value(8).toDouble()});
    return satirlar;
}

void TSiparisHareketService::SatirDuzelt(int aId, double aVerilen, double aMalFazlasi, double aFiyat)
{
    // The quantity is rounded to a whole number, while free goods are stored as given. In the
    // default rounding mode halves go to the even number: 2.5 becomes 2 and 3.5 becomes 4. Margin
    // and VAT rate are taken afresh from the product card, so a correction also brings the line up
    // to the card's present rates.
    const int n = StokSorgu::Yaz(
        *FManager,
        QStringLiteral("UPDATE SIPARIS_HAREKET h SET VERILEN = ?, MAL_FAZLASI = ?, FIYAT = ?, "
                       "ECZACI_KARI = coalesce(s.KAR_ORANI, 0), KDV = coalesce(s.KDV_ORANI, 0), "
                       "ROW_VERSION = h.ROW_VERSION + 1, LAST_MODIFIER_USER_ID = ?, LAST_MODIFICATION_TIME = "
                       "LOCALTIMESTAMP FROM STOK s WHERE s.ID = h.STOK_ID AND h.ID = ?"),
        {std::nearbyint(aVerilen), aMalFazlasi, aFiyat, StokSorgu::AktifKullaniciId(), aId});
    // No row is hit when the line is gone or has no product to join. The version is raised but not
    // compared, so an edit made elsewhere in the meantime does not lead here.
    if (n == 0)
        throw EEntityChangedByOthers(ExceptionMessages::ChangedByOthersSave);
}

void TSiparisHareketService::SatirSil(int aId)
{
    // The number of deleted rows is not read, so a line that is already gone is no error, unlike
    // in SatirDuzelt.
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM SIPARIS_HAREKET WHERE ID = ?"), {aId});
}

void TSiparisHareketService::TumunuSil(int aCariId)
{
    // Removes the lines of all the customer's orders. The order rows in SIPARIS are used to find
    // them and stay.
    StokSorgu::Yaz(*FManager,
                   QStringLiteral("DELETE FROM SIPARIS_HAREKET h USING SIPARIS o WHERE o.ID = h.SIPARIS_ID "
                                  "AND o.CARI_CARI_ID = ?"),
                   {aCariId});
}

TSiparisHareketService::TToplam TSiparisHareketService::Toplam(int aCariId)
{
    // Free goods enter neither sum. Lines of 10 at 2.50 and 3 at 4.00 give an amount of 37 and a
    // quantity of 13. A customer without lines gets 0 for both through coalesce, as sum over no
    // rows is null.
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT coalesce(sum(h.VERILEN * h.FIYAT), 0)::double precision, "
                       "coalesce(sum(h.VERILEN), 0)::double precision FROM SIPARIS_HAREKET h "
                       "JOIN SIPARIS o ON o.ID = h.SIPARIS_ID WHERE o.CARI_CARI_ID = ?"),
        {aCariId});
    TToplam t;
    if (q.next()) {
        t.Tutar = q.value(0).toDouble();
        t.Adet = q.value(1).toDouble();
    }
    return t;
}
