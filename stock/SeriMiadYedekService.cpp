/*
 * Writes, finds and deletes the backup rows of serials, mostly through the edit buffer of the base
 * class: AddUpdateSeriMiadYedek fills and saves it, and DeleteByID loads the row to be deleted
 * into it. Both therefore replace what the buffer held before. The deleted-serials list goes past
 * the entities and returns plain result rows from SQL. Clearing by date gathers ids and passes
 * them to DeleteByID, while the card merge changes loaded rows and writes them with one flush.
 */
#include "stock/SeriMiadYedekService.h"

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/Hasta.h"
#include "data/Kurum.h"
#include "data/Stok.h"
#include "data/YetkiManager.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "platform/orm/SaveAll.h"

#include <QSet>

using kalmora::orm::Prop;

// The base is built before the members, so ObjectManager() can already be used here. The product
// service works on the same manager as the rows, which the card merge relies on when it sets a
// product on them.
TSeriMiadYedekService::TSeriMiadYedekService()
    : TServiceBase(), FStokService(std::make_unique<TStokService>(ObjectManager()))
{
}

TSeriMiadYedekService::TSeriMiadYedekService(kalmora::orm::ObjectManager &aManager)
    : TServiceBase(aManager), FStokService(std::make_unique<TStokService>(ObjectManager()))
{
}

// Defined here because the header just forward-declares TStokService, and destroying the
// unique_ptr needs the full type.
TSeriMiadYedekService::~TSeriMiadYedekService() = default;

void TSeriMiadYedekService::AddUpdateSeriMiadYedek(TStok *aStok, TKurum *aKurum, const QDateTime &aTarih,
                                                   const QString &aBarkod, const QString &aSeriNo,
                                                   const QString &aPartiNo, const QDateTime &aMiadTarihi,
                                                   const QString &aIslemNo, bool aITSBildirim, THasta *aHasta)
{
    // A match makes the stored row the edit buffer, otherwise the buffer is a fresh row. The
    // setters below then write all the fields in both cases, so an update leaves no old value
    // behind.
    if (TSeriMiadYedek *var = GetSeriMiadYedek(aStok, aIslemNo, aSeriNo))
        SetEntity(var);
    else
        New();
    TSeriMiadYedek *y = Entity();
    y->SetStok(aStok);
    y->SetKurum(aKurum);
    y->SetTarih(aTarih);
    y->SetBarkod(aBarkod);
    y->SetSeriNo(aSeriNo);
    y->SetPartiNo(aPartiNo);
    y->SetMiadTarihi(aMiadTarihi);
    y->SetIslemNo(aIslemNo);
    y->SetITSBildirim(aITSBildirim);
    y->SetHasta(aHasta);
    Save();
}

TSeriMiadYedek *TSeriMiadYedekService::GetSeriMiadYedek(TStok *aStok, const QString &aIslemno, const QString &aSeriNo)
{
    // Conditions are added one after another and joined by AND. With a null product and two empty
    // texts none is added, and the row with the lowest Id in the table comes back.
    kalmora::orm::Criteria<TSeriMiadYedek> c = GetAll();
    if (aStok)
        c.Where(Prop(QStringLiteral("Stok.Id")) == aStok->Id());
    if (!aIslemno.isEmpty())
        c.Where(Prop(QStringLiteral("IslemNo")) == aIslemno);
    if (!aSeriNo.isEmpty())
        c.Where(Prop(QStringLiteral("SeriNo")) == aSeriNo);
    // Ordering by Id makes the pick repeatable when several rows match, and Take(1) leaves
    // UniqueResult a single row at most.
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

QList<TSeriMiadYedek *> TSeriMiadYedekService::GetSeriMiadYedekList(const QString &aIslemNo, int aStokID)
{
    kalmora::orm::Criteria<TSeriMiadYedek> c = GetAll();
    if (!aIslemNo.isEmpty())
        c.Where(Prop(QStringLiteral("IslemNo")) == aIslemNo);
    if (aStokID > 0)
        c.Where(Prop(QStringLiteral("Stok.Id")) == aStokID);
    return c.OrderBy(QStringLiteral("Id")).List();
}

QList<kalmora::orm::ResultRow> TSeriMiadYedekService::GetReceteSilinenSeriMiadList(THasta *aHasta,
                                                                                  const QString &aUrunIdStr)
{
    // The product ids are integers, bound as one array; anything else in the text is no id.
    QList<int> urunler;
    // "12, x,,7" gives 12 and 7: the empty part is skipped, the blank before a number is trimmed
    // and x fails toInt. A text that yields no id acts as no product filter.
    for (const QString &parca : aUrunIdStr.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = parca.trimmed().toInt(&ok);
        if (ok)
            urunler << id;
    }
    // 0 stands for no patient in the WHERE clause below.
    const int hastaId = aHasta ? aHasta->Id() : 0;
    auto &r = Repository();
    // With patient 5 and no products the first bracket is false, ANY over an empty array matches
    // nothing and the rows of patient 5 remain. With 0 and an empty array the bracket is true for
    // all rows. The left joins keep a row whose product, institution or patient is not found.
    // Table and column names come from the mapping through %1 to %6, while the values are bound as
    // $1 and $2.
    const QString sql =
        QStringLiteral("SELECT Y.ID, Y.TARIH AS TARIH, H.ADI AS HASTAADI, H.SOYADI AS HASTASADI, Y.BARKOD AS BARKOD, "
                       "Y.SERI_NO AS SERINO, Y.MIAD_TARIHI AS MIADTARIHI, Y.PARTI_NO AS PARTINO, Y.ISLEM_NO AS ISLEMNO, "
                       "S.URUN_ADI AS URUNADI, K.ADI AS KURUMADI FROM %1 Y "
                       "LEFT JOIN STOK S ON S.ID = Y.%2 LEFT JOIN %3 K ON K.CARI_ID = Y.%4 "
                       "LEFT JOIN %5 H ON H.CARI_ID = Y.%6 "
                       "WHERE ($1::int = 0 AND cardinality($2::int[]) = 0) OR Y.%6 = $1::int "
                       "OR Y.%2 = ANY($2::int[]) ORDER BY Y.TARIH DESC, Y.ID")
            .arg(r.GetTableName(), r.GetColumnName(QStringLiteral("Stok")),
                 r.GetTableName(kalmora::orm::Model::Class<TKurum>()), r.GetColumnName(QStringLiteral("Kurum")),
                 r.GetTableName(kalmora::orm::Model::Class<THasta>()), r.GetColumnName(QStringLiteral("Hasta")));
    return StokSorgu::Satirlar(ObjectManager(), sql, {hastaId, StokSorgu::IdDizisi(urunler)});
}

void TSeriMiadYedekService::DeleteByID(int aId)
{
    // An id of 0 or below loads nothing, and the delete then falls on the row already in the edit
    // buffer. The Id check after it passes over a buffer that holds a new, unsaved row.
    if (aId > 0)
        Load(aId);
    if (Entity() && Entity()->Id() > 0)
        TServiceBase::Delete(Entity());
}

void TSeriMiadYedekService::DeleteByIDs(const QList<int> &aIdler)
{
    QList<kalmora::orm::Entity *> silinecek;
    QSet<int> gorulen;
    // The ids 4, 4, -1, 9 leave rows 4 and 9: repeats and non-positive ids are dropped, so no row
    // enters the list twice.
    for (int id : aIdler) {
        if (id <= 0 || gorulen.contains(id))
            continue;
        gorulen.insert(id);
        TSeriMiadYedek *y = GetById(id);
        if (!y)
            continue;
        // Validation runs for the whole list before the removal starts, so an exception from one
        // row leaves the others undeleted as well.
        if (!Skips(FSkipDeleteValidate, QStringLiteral("DeleteValidate")))
            DeleteValidate(y);
        silinecek << y;
    }
    if (silinecek.isEmpty())
        return;
    // As after DeleteByID, the edit buffer is a new row.
    New();
    RunDelete([&] { kalmora::orm::RemoveAllObjects(ObjectManager(), silinecek); });
}

void TSeriMiadYedekService::Delete(TSeriMiadYedek *aEntity) { TServiceBase::Delete(aEntity); }

void TSeriMiadYedekService::DeleteSeriMiadByTarih(const QDateTime &aTarih)
{
    // The ids are copied out first, so the loop that deletes does not depend on row pointers whose
    // objects are being removed.
    QList<int> ids;
    // The bound is the following day with a strict comparison: for 10 March 15:00 a row of 10
    // March 23:59 still goes, one of 11 March 00:00 stays.
    for (TSeriMiadYedek *y :
         GetAll().Where(Prop(QStringLiteral("Tarih")) < StokSorgu::SonrakiGun(aTarih)).OrderBy(QStringLiteral("Id")).List())
        ids << y->Id();
    for (int id : ids)
        DeleteByID(id);
}

void TSeriMiadYedekService::SeriMiadYedeklerineAitStoklariDegistir(TStok *aKaynakStok, TStok *aHedefStok)
{
    if (!aKaynakStok || !aHedefStok)
        return;
    // The target is fetched again through this service's own manager, so the rows are not linked
    // to an object that belongs to the caller's manager.
    TStok *hedef = FStokService->GetStokById(aHedefStok->Id());
    for (TSeriMiadYedek *y : GetAll().Where(Prop(QStringLiteral("Stok.Id")) == aKaynakStok->Id()).List())
        y->SetStok(hedef);
    // Until here the new product is set in memory alone. Flush writes the moved rows inside one
    // transaction, so they change together. It takes no list of rows, so it is not limited to
    // those changed above.
    auto islem = ObjectManager().GetConnection().BeginTransaction();
    ObjectManager().Flush();
    islem->Commit();
}

void TSeriMiadYedekService::SilinenSerileriTemizle(const QDateTime &aTarih)
{
    // The result is not looked at, so a missing right can stop the clearing only by an exception.
    // DeleteSeriMiadByTarih makes no such check in its own body, so screens should come through
    // here.
    TYetkiManager::GetInstance().CheckAktifKullaniciYetkisi(yatSil, Bolum());
    DeleteSeriMiadByTarih(aTarih);
}

QString TSeriMiadYedekService::Karekod(const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
                                       const QDateTime &aMiadTarihi)
{
    // An invalid expiry date is passed as an empty text instead of being formatted. Character 29
    // is the ASCII group separator.
    return Tools::KarekodOlustur(aBarkod, aSeriNo, aPartiNo,
                                 aMiadTarihi.isValid() ? Tools::DateToStrKarekodFormat(aMiadTarihi.date()) : QString(),
                                 QString(QChar(29)));
}
