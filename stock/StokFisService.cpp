/*
 * Creates, looks up, computes, saves and deletes one stock document with its lines, serial
 * movements, prices and payments. The helper services work on one object manager, while the
 * tracking bridge and the fast writer use a second connection opened on demand. NewFis or
 * AfterLoad prepares the state for a document and empties the queues of serial deletions. SaveFis
 * then computes the totals, and inside a transaction takes a number, locks serials and balances,
 * writes prices and document, and commits or rolls back. DeleteFis first asks whether the packs
 * may go, then deletes in a transaction of the same pattern.
 */
#include "stock/StokFisService.h"

#include "data/GecerliParametreler.h"
#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsNumbers.h"
#include "data/AppManager.h"
#include "data/CKBHareket.h"
#include "data/CariBase.h"
#include "data/EczaneParametreleri.h"
#include "data/Fatura.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/ProgramParametreleri.h"
#include "data/Recete.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokFiyat.h"
#include "data/StokHareket.h"
#include "data/VeritabaniHatasi.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokBakiyeOzeti.h"
#include "stock/StokFisFastWriter.h"
#include "stock/StokFisHesaplama.h"
#include "stock/StokFiyatGecmisi.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokHareketService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QHash>
#include <QMetaEnum>
#include <QSqlQuery>
#include <QSet>
#include <QSqlQuery>
#include <QScopeGuard>
#include <algorithm>

using kalmora::orm::Prop;

// Explicit instantiation compiles the members of the template for these three pairs of document
// and repository here, so a member that does not fit one of the pairs stops the build even if
// nobody calls it.
template class TStokFisService<TStokFis, TStokFisRepository>;
template class TStokFisService<TFatura, TFaturaRepository>;
template class TStokFisService<TRecete, TReceteRepository>;

namespace {

const QString kHata = QStringLiteral("Hata");

QString KayitSebebi(const std::exception &e) { return HataMesaji(e); }

// The quantity summary's rows of every product the save may touch (its
// lines now and as stored), locked in product order before any line is
// written: the lines go out in several statements, each of which would
// lock its products in its own order.
void bakiyeleriKilitle(kalmora::orm::Connection &aConnection, TStokFis &aFis)
{
    QList<int> stoklar;
    for (TStokHareket *h : aFis.StokHareketleri().Items())
        if (const TStok *stok = h->Stok())
            stoklar << stok->Id();
    // A line that was removed, or given another product, is missing from memory, yet its old
    // product's balance changes too. With products 5 and 9 stored and the line of 9 removed,
    // memory gives 5 and this query adds 5 and 9. Repeated ids are passed on as they are. A new
    // document has nothing stored to ask for.
    if (aFis.Id() > 0) {
        QSqlQuery q = aConnection.Select(
            QStringLiteral("SELECT DISTINCT STOK_ID FROM STOK_HAREKET WHERE STOK_FIS_ID = ? AND STOK_ID IS NOT NULL"),
            {aFis.Id()});
        while (q.next())
            stoklar << q.value(0).toInt();
    }
    TStokBakiyeOzeti::Kilitle(aConnection, stoklar);
}

} // namespace

TStokFisServiceCore::TStokFisServiceCore(TServiceCore &aService, const kalmora::orm::ClassMapping *aClass)
    : FService(aService), FClass(aClass)
{
    // The helpers share this one object manager, so what one of them loads or changes belongs to
    // the same unit of work as the document itself.
    kalmora::orm::ObjectManager &m = Manager();
    FStokService = std::make_unique<TStokService>(m);
    FStokHareketService = std::make_unique<TStokHareketService>(m);
    FSeriMiadService = std::make_unique<TSeriMiadService>(m);
    FSeriMiadHareketService = std::make_unique<TSeriMiadHareketService>(m);
    FKayitNumarasiService = std::make_unique<TKayitNumarasiService>(m);
    // The bridge gets functions instead of values: the second connection is opened when it is
    // first needed, and the document is looked up at each call, so a replaced buffer is seen. The
    // functions hold this service's address, so the bridge must not be used after the service is
    // gone.
    FTakipKoprusu = std::make_shared<TStokFisKoprusu>(
        m, [this]() -> kalmora::orm::Connection & { return KendiBaglantisi(); },
        TStokFisKoprusu::TBaglam{[this] { return Fis(); }, [this] { SaveFisVirtual(); }});
    // Two pointers to one bridge: calls through FKopru check it for null first, while
    // UpdateOkcStateById uses the concrete FTakipKoprusu directly.
    FKopru = FTakipKoprusu;
}

// Defined in this file because deleting through a unique_ptr needs the complete helper types,
// whose headers are included here.
TStokFisServiceCore::~TStokFisServiceCore() = default;

// Work on this connection is separate from the object manager's connection, so it is not part of
// the transaction that SaveFis or DeleteFis opens.
kalmora::orm::Connection &TStokFisServiceCore::KendiBaglantisi()
{
    if (!FKendiBaglantisi) {
        auto baglanti = TDBConnection::CreateUniConnection(TDBConnection::GetInstance().ConnectionString());
        baglanti->Orm(); // connects; a refusal raises and is tried again at the next need
        // Stored only after the connect above succeeded; a refusal therefore leaves the member
        // empty.
        FKendiBaglantisi = std::move(baglanti);
    }
    return FKendiBaglantisi->Orm();
}

TStokFisFastWriter &TStokFisServiceCore::FastWriter()
{
    // Built at the first call, which is also a point where the second connection may be opened.
    if (!FFastWriter)
        FFastWriter = std::make_unique<TStokFisFastWriter>(KendiBaglantisi());
    return *FFastWriter;
}

kalmora::orm::Connection &TStokFisServiceCore::Connection() const
{
    return Manager().GetConnection();
}

// --- parameters ---------------------------------------------------------------

void TStokFisServiceCore::SetProgramParametreleri(std::shared_ptr<const TProgramParametreleri> aParametreler)
{
    // The member is copied first and the argument moved afterwards; in the other order this
    // service would keep an empty pointer.
    FProgramParametreleri = aParametreler;
    FStokService->SetProgramParametreleri(std::move(aParametreler));
}

void TStokFisServiceCore::SetEczaneParametreleri(std::shared_ptr<const TEczaneParametreleri> aParametreler)
{
    FEczaneParametreleri = aParametreler;
    FStokService->SetEczaneParametreleri(std::move(aParametreler));
}

const TProgramParametreleri &TStokFisServiceCore::ProgramParametreleri() const
{
    return GecerliProgramParametreleri(FProgramParametreleri.get());
}

const TEczaneParametreleri &TStokFisServiceCore::EczaneParametreleri() const
{
    return GecerliEczaneParametreleri(FEczaneParametreleri.get());
}

// For operations that cannot go on without a document. The look-ups call Fis() instead and answer
// null or 0 when there is none.
TStokFis &TStokFisServiceCore::GecerliFis() const
{
    TStokFis *fis = Fis();
    if (!fis)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    return *fis;
}

bool TStokFisServiceCore::IsAttached(const TStokFis *aEntity) const
{
    return aEntity && Manager().IsAttached(aEntity);
}

// --- look-ups -----------------------------------------------------------------------

TStokHareket *TStokFisServiceCore::FindStokHareketByStok(int aStokId)
{
    // The first match in line order wins. Where a product has lines of both movement types, use
    // the variant below, which also compares the type.
    if (TStokFis *fis = Fis())
        for (TStokHareket *h : fis->StokHareketleri().Items())
            if (h->Stok() && h->Stok()->Id() == aStokId)
                return h;
    return nullptr;
}

TStokHareket *TStokFisServiceCore::FindStokHareketByStokAndHareketTipi(int aStokId, TStokHareketTipi aHareketTipi)
{
    if (TStokFis *fis = Fis())
        for (TStokHareket *h : fis->StokHareketleri().Items())
            if (h->Stok() && h->Stok()->Id() == aStokId && h->HareketTipi() == aHareketTipi)
                return h;
    return nullptr;
}

TStokHareket *TStokFisServiceCore::FindStokHareketById(int aId)
{
    return FStokHareketService->GetFromCacheById(aId);
}

TStokHareket *TStokFisServiceCore::FindStokHareketByTransientId(const QString &aTransientId)
{
    // The transient id also reaches a line that was not saved yet and so has no database id to
    // look for.
    if (TStokFis *fis = Fis())
        for (TStokHareket *h : fis->StokHareketleri().Items())
            if (h->TransientId() == aTransientId)
                return h;
    return nullptr;
}

TSeriMiadHareket *TStokFisServiceCore::FindSeriMiadHareketByTransientId(const QString &aTransientId)
{
    if (TStokFis *fis = Fis())
        for (TStokHareket *h : fis->StokHareketleri().Items())
            for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
                if (s->TransientId() == aTransientId)
                    return s;
    return nullptr;
}

TSeriMiadHareket *TStokFisServiceCore::FindSeriMiadHareketBySeriNo(int aStokID, const QString &aSeriNo)
{
    if (TStokFis *fis = Fis())
        for (TStokHareket *h : fis->StokHareketleri().Items()) {
            if (!h->Stok() || h->Stok()->Id() != aStokID)
                continue;
            for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
                if (s->SeriMiad() && s->SeriMiad()->SeriNo() == aSeriNo)
                    return s;
        }
    return nullptr;
}

TSeriMiadHareket *TStokFisServiceCore::FindSeriMiadHareketById(int aSeriMiadHareketId)
{
    // The cache is asked first; walking the document is the fallback for a movement the cache does
    // not give.
    if (TSeriMiadHareket *s = FSeriMiadHareketService->GetFromCacheById(aSeriMiadHareketId))
        return s;
    if (TStokFis *fis = Fis())
        for (TStokHareket *h : fis->StokHareketleri().Items())
            for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
                if (s->Id() == aSeriMiadHareketId)
                    return s;
    return nullptr;
}

TSeriMiad *TStokFisServiceCore::GetSeriById(int aSeriId)
{
    return FSeriMiadService->GetById(aSeriId);
}

TStok *TStokFisServiceCore::FindStokById(int aId)
{
    return FStokService->GetById(aId);
}

TStok *TStokFisServiceCore::FindStokByIdRefreshed(int aId)
{
    return FStokService->GetByIdRefreshed(aId);
}

TStok *TStokFisServiceCore::FindStokByBarkod(const QString &aBarkod)
{
    return FStokService->GetByBarkodWithFirst(aBarkod);
}

TStok *TStokFisServiceCore::SearchStokByUrunAdi(const QString &aUrunAdi)
{
    return FStokService->SearchByUrunAdi(aUrunAdi, estStartsWith);
}

double TStokFisServiceCore::GetFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    const TStokFiyat *f = FindStokFiyat(aStok, aFiyatTipi, aIslemTarihi);
    // A missing price gives 0. A caller that must tell "no price" from a price of 0 uses
    // FindStokFiyat and checks for null.
    return f ? f->Fiyat() : 0;
}

TStokFiyat *TStokFisServiceCore::FindStokFiyat(TStok *aStok, TStokFiyatTipi aFiyatTipi, const QDateTime &aIslemTarihi)
{
    return FStokService->FiyatGetir(aStok, aFiyatTipi, aIslemTarihi);
}

double TStokFisServiceCore::GetStokBakiye(TStok *aStok)
{
    // Without a product the balance is 0 and the product service is not asked.
    return aStok ? FStokService->GetBakiye(aStok) : 0;
}

double TStokFisServiceCore::GetStokBorcIlacBakiye(TStok *aStok)
{
    return aStok ? FStokService->GetBorcIlacBakiye(aStok) : 0;
}

TStokUrunGrubu *TStokFisServiceCore::GetUrunGrubuById(int aId)
{
    return FStokService->GetUrunGrubuById(aId);
}

QString TStokFisServiceCore::GetKayitNumarasi()
{
    // Proposes a number under the key that NewFis set. The series is advanced later, in NumarayiAl
    // during the save, so two workstations can be shown the same proposal.
    return Generate(*FKayitNumarasiService, FKayitNumarasiAnahtari);
}

bool TStokFisServiceCore::KullaniciHareketiVarMi(int aKullaniciId)
{
    // The criteria are built on this service's document class, and a user counts both as creator
    // and as last modifier.
    kalmora::orm::CriteriaBase c = Manager().CreateCriteria(FClass);
    c.Where(Prop(QStringLiteral("CreatorUserId")) == aKullaniciId
            || Prop(QStringLiteral("LastModifierUserId")) == aKullaniciId);
    return c.Count() > 0;
}

// --- life cycle ---------------------------------------------------------------------

void TStokFisServiceCore::DeleteStokFisIfEmpty(TStokFis *aEntity)
{
    // Unsaved lines count as well, so a document the user has begun to fill is kept. The option
    // must be on and the object manager must hold the document.
    if (!HareketiOlmayanFisiSil || !IsAttached(aEntity) || aEntity->StokHareketleri().Count() > 0)
        return;
    FreeUnAttachedObjects();
    DeleteFisVirtual(aEntity);
}

void TStokFisServiceCore::NewFis(TStokFis &aFis, TStokFisTipi aFisTipi, bool aGetKayitNumarasi)
{
    // The key is the class name, a dot and the name of the enum value, for instance ending in
    // ".sftAlisFaturasi", so each document type counts in a series of its own. Renaming an enum
    // value changes the key, and with it the series that is used.
    FKayitNumarasiAnahtari = FClass->ClassName() + QLatin1Char('.')
                             + QString::fromLatin1(QMetaEnum::fromType<TStokFisTipi>().valueToKey(int(aFisTipi)));
    aFis.SetFisTipi(aFisTipi);
    const bool satis = aFisTipi == sftPerakendeSatis || aFisTipi == sftReceteliSatis;
    // Set in two steps. A sale starts as okcDurduruldu and becomes okcBeklemede below only if the
    // parameter of its own kind is on: with UseOKCRecete on and UseOKCPerakende off, a retail sale
    // stays okcDurduruldu.
    aFis.SetOkcState(satis ? okcDurduruldu : okcYazdirmaGerekmiyor);
    const TProgramParametreleri &p = ProgramParametreleri();
    if ((p.UseOKCPerakende && aFisTipi == sftPerakendeSatis) || (p.UseOKCRecete && aFisTipi == sftReceteliSatis))
        aFis.SetOkcState(okcBeklemede);
    FOnerilenNo.clear();
    if (aGetKayitNumarasi) {
        // The proposal is remembered so that NumarayiAl can later tell an untouched number from
        // one the user typed.
        FOnerilenNo = GetKayitNumarasi();
        aFis.SetNo(FOnerilenNo);
    }
    if (TurboBoostModeOnLoad)
        LoadStokHareketCache(0);
    // Ids still queued from the previous document must not be carried into the save of this one.
    FDeletedSeriMiadIdList.clear();
    FSilinecekSeriHareketIdList.clear();
}

void TStokFisServiceCore::AfterLoad(int)
{
    const QList<TStokHareket *> satirlar = SatirlariOnYukle(Fis());
    if (TurboBoostModeOnLoad) {
        // The lines and their products were just read: their records are
        // made from those, not from a second read of the lines.
        FStokHareketCacheList.clear();
        FStokHareketCacheList.reserve(size_t(satirlar.size()));
        for (TStokHareket *h : satirlar)
            if (const TStok *stok = h->Id() > 0 ? h->Stok() : nullptr)
                FStokHareketCacheList.push_back({h->Id(), stok->Id(), stok->StokTipi(), stok->Barkod1(), stok->UrunAdi(),
                                                 stok->KarOrani(), stok->KamuIndirimi()});
        // GetStokHareketByIdFromCache does a binary search, so the records must be in ascending
        // order of the line id.
        std::sort(FStokHareketCacheList.begin(), FStokHareketCacheList.end(),
                  [](const TStokHareketCacheRow &a, const TStokHareketCacheRow &b) { return a.StokHareketId < b.StokHareketId; });
    }
    FDeletedSeriMiadIdList.clear();
    FSilinecekSeriHareketIdList.clear();
    FOnerilenNo.clear();
}

void TStokFisServiceCore::RefreshFis(TStokFis *aEntity)
{
    if (!IsAttached(aEntity))
        return;
    kalmora::orm::ObjectManager &m = Manager();
    // The document with the lines and serial movements it has loaded, each
    // class in one statement; then lines and movements it holds now that
    // were not among them.
    QSet<const kalmora::orm::Entity *> okunan;
    // The IsLoaded checks keep this step from loading lists merely to note them. The set holds
    // addresses from before the refresh, and they are only compared afterwards, not followed, so
    // it does not matter if an object has gone meanwhile.
    if (aEntity->StokHareketleri().IsLoaded())
        for (TStokHareket *h : aEntity->StokHareketleri().Items()) {
            okunan.insert(h);
            if (h->SeriMiadHareketleri().IsLoaded())
                for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
                    okunan.insert(s);
        }
    m.Refresh(aEntity);
    const QList<TStokHareket *> satirlar = SatirlariOnYukle(aEntity);
    QList<kalmora::orm::Entity *> nesneler;
    for (TStokHareket *h : satirlar) {
        // Called once per line with the total number of lines. The product handed over is null for
        // a line without one, so the callback has to allow for that.
        if (ProcOfLoadRecords)
            ProcOfLoadRecords(h->Stok(), satirlar.size());
        if (m.IsAttached(h) && !okunan.contains(h))
            nesneler << h;
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (m.IsAttached(s) && !okunan.contains(s))
                nesneler << s;
    }
    if (!nesneler.isEmpty()) {
        m.Refresh(nesneler);
        // The objects just refreshed can refer to other products or serial rows than before, so
        // the references are loaded in bulk once more.
        SatirlariOnYukle(aEntity);
    }
}

QList<TStokHareket *> TStokFisServiceCore::SatirlariOnYukle(TStokFis *aFis)
{
    if (!aFis || !IsAttached(aFis))
        return {};
    // The lines' products, serial movements and serial rows a few
    // statements at a time, not one per line.
    kalmora::orm::ObjectManager &m = Manager();
    const QList<TStokHareket *> satirlar = aFis->StokHareketleri().Items();
    m.LoadReferences(satirlar, QStringLiteral("Stok"));
    // The lists must be loaded before the loop below, which would otherwise fetch them line by
    // line. For 200 lines with 3 packs each, loading on demand could take 200 products, 200 lists
    // and 600 serial rows one at a time, against three bulk calls here.
    m.LoadLists(satirlar, QStringLiteral("SeriMiadHareketleri"));
    QList<TSeriMiadHareket *> seriler;
    for (TStokHareket *h : satirlar)
        seriler += h->SeriMiadHareketleri().Items();
    m.LoadReferences(seriler, QStringLiteral("SeriMiad"));
    return satirlar;
}

void TStokFisServiceCore::RefreshOnlyEntity(TStokFis *aEntity)
{
    // The document's own row; its lines stay as they are.
    if (aEntity && aEntity->Id() > 0 && IsAttached(aEntity))
        Manager().RefreshRow(aEntity);
}

void TStokFisServiceCore::RefreshStokFisHareket(TStokFis *aStokFis)
{
    // Without an argument the open document is taken. A document that was never stored has nothing
    // to read again.
    TStokFis *fis = aStokFis ? aStokFis : Fis();
    if (!fis || fis->Id() <= 0)
        return;
    kalmora::orm::ObjectManager &m = Manager();
    // The serial rows of the movements in one statement; the document, its
    // lines and their movements with it (RefreshFis).
    QList<kalmora::orm::Entity *> seriler;
    for (TStokHareket *h : SatirlariOnYukle(fis))
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            TSeriMiad *seri = s->SeriMiad();
            if (seri && seri->Id() > 0 && m.IsAttached(seri))
                seriler << seri;
        }
    m.Refresh(seriler);
    RefreshFisVirtual(fis);
    QList<kalmora::orm::Entity *> hareketler;
    // Collected after the document's refresh, so the pointers come from the list as it stands now.
    // Unsaved payments have no row to read and are left out.
    for (TCKBHareket *k : fis->CKBHareketleri().Items())
        if (k->Id() > 0 && m.IsAttached(k))
            hareketler << k;
    m.Refresh(hareketler);
}

void TStokFisServiceCore::RefreshStokHareketById(int aStokHareketId)
{
    TStokHareket *h = FindStokHareketById(aStokHareketId);
    if (!h)
        return;
    // The line goes first, so that the loop below runs over the serial movements it has after the
    // refresh. A line that is not in the cache was passed over above.
    Manager().Refresh(h);
    for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
        RefreshSeriMiadHareketById(s->Id());
}

void TStokFisServiceCore::RefreshSeriMiadHareketById(int aSeriMiadHareketId)
{
    TSeriMiadHareket *s = FSeriMiadHareketService->GetFromCacheById(aSeriMiadHareketId);
    if (!s)
        return;
    Manager().Refresh(s);
    // The serial row is shared data beside the movement and is read again only if the object
    // manager holds it.
    if (TSeriMiad *seri = s->SeriMiad(); seri && Manager().IsAttached(seri))
        Manager().Refresh(seri);
}

void TStokFisServiceCore::FreeUnAttachedObjects()
{
    TStokFis *fis = Fis();
    if (SkipFreeUnAttachedObjects || !fis)
        return;
    kalmora::orm::ObjectManager &m = Manager();
    const QList<TStokHareket *> satirlar = fis->StokHareketleri().Items();
    // Works on copies of the lists and from the back, so removing an element does not disturb the
    // walk. The movements of a line are removed before the line itself, since the line owns the
    // list they are in.
    for (auto it = satirlar.crbegin(); it != satirlar.crend(); ++it) {
        TStokHareket *h = *it;
        const QList<TSeriMiadHareket *> seriler = h->SeriMiadHareketleri().Items();
        for (auto s = seriler.crbegin(); s != seriler.crend(); ++s)
            if (!m.IsAttached(*s))
                h->SeriMiadHareketleri().Remove(*s); // an unsaved child is freed at once
        if (!m.IsAttached(h))
            fis->StokHareketleri().Remove(h);
    }
    // Comes last because the unsaved movements removed above may still have pointed at these
    // serial rows.
    FreeYeniSeriler();
}

void TStokFisServiceCore::FreeYeniSeriler()
{
    // A row the manager took belongs to it; the others are still ours.
    for (auto &seri : FYeniSeriler)
        if (seri && Manager().IsAttached(seri.get()))
            (void)seri.release();
    // Destroys the rows that are still owned here; the released entries are empty by now, so
    // nothing is freed twice.
    FYeniSeriler.clear();
}

void TStokFisServiceCore::FiyatiDegisenStoklariYenile()
{
    // Their profit rate and row version changed on the price manager.
    kalmora::orm::ObjectManager &m = Manager();
    // Only products the object manager holds are read again; others have no stale copy to correct.
    // This runs after a commit as well as after a rollback, since the row differs from the copy in
    // memory or may do so in both cases.
    for (int id : std::as_const(FFiyatiDegisenStoklar))
        if (TStok *stok = m.FindAttached<TStok>(id))
            m.Refresh(stok);
    FFiyatiDegisenStoklar.clear();
}

void TStokFisServiceCore::GeriAlinanlariBirak(TStokFis &)
{
    // What the rolled-back transaction wrote to the products is gone again.
    FiyatiDegisenStoklariYenile();
}

TSeriMiad *TStokFisServiceCore::YeniSeri(std::unique_ptr<TSeriMiad> aSeri)
{
    // The pointer returned is not an owner. It stays valid until FreeYeniSeriler, and beyond that
    // only if the object manager has taken the row by then.
    FYeniSeriler.push_back(std::move(aSeri));
    return FYeniSeriler.back().get();
}

// --- computation --------------------------------------------------------------------

void TStokFisServiceCore::FisiHesapla(bool)
{
    TStokFis &fis = GecerliFis();
    // The flag is only switched on here. With the option off, a document that already carries it
    // keeps it.
    if (TutarMudahaleEdilsin)
        fis.SetTutarMudahaleEdilsin(true);
    TStokFisHesaplama::TStokTipiOf stokTipiOf;
    // With the cache on, the product type comes from the cached record and the product need not be
    // touched. A new line has no record and falls back to its own product, or to stHepsi without
    // one. With the option off the function stays empty.
    if (TurboBoostModeOnLoad)
        stokTipiOf = [this](const TStokHareket &h) {
            if (const TStokHareketCacheRow *row = GetStokHareketByIdFromCache(h.Id()))
                return row->StokTipi;
            return h.Stok() ? h.Stok()->StokTipi() : stHepsi;
        };
    TStokFisHesaplama::FisiHesapla(fis, stokTipiOf);
}

double TStokFisServiceCore::KurumFiyatHesapla(double aFiyat, double aIskontoOrani)
{
    return TStokFisHesaplama::KurumFiyatHesapla(aFiyat, aIskontoOrani);
}

// --- save ---------------------------------------------------------------------------

void TStokFisServiceCore::NumarayiAl(TStokFis &aFis)
{
    // Every new document advances its series, in one statement that also
    // gives the number. Inside the transaction the series row stays locked
    // until the commit, so no other workstation takes that number meanwhile,
    // and a failed save gives it back with the rollback.
    FAlinanNo.clear();
    // The key is empty when NewFis has not run on this service. No number is taken then, and
    // FAlinanNo stays empty, which the retry in SaveFis checks.
    if (FKayitNumarasiAnahtari.isEmpty())
        return;
    // Suppose 105 was proposed and another workstation saved 105 meanwhile: this call gives 106,
    // the user is told, and the document gets 106. If the user typed 900 instead, the document
    // keeps 900, although the series has moved on all the same.
    FAlinanNo = GenerateAndIncSeed(*FKayitNumarasiService, FKayitNumarasiAnahtari).Numara;
    // Only the number the series proposed is replaced: a number the user
    // typed is his, and its uniqueness is the validation's concern.
    if (FAlinanNo.isEmpty() || FOnerilenNo.isEmpty() || aFis.No() != FOnerilenNo || FAlinanNo == aFis.No())
        return;
    Tools::Interaction().Message(
        TMessageKind::Info, QStringLiteral("Bilgi"),
        QStringLiteral("%1 Numaralı Fiş Başka Bir Kullanıcı Tarafından Kaydedildi!\r\nFişiniz %2 Numarası İle Kaydedilecek.")
            .arg(aFis.No(), FAlinanNo),
        0);
    aFis.SetNo(FAlinanNo);
    // The new number now counts as the proposal, so if this save fails and is repeated, it is
    // still recognised as one from the series and not as typed by hand.
    FOnerilenNo = FAlinanNo;
}

QString TStokFisServiceCore::FiyatSorgusu(const QString &aSutunlar, int aIlk)
{
    // The products of the ids ($n), and their purchase ($n+1) and sale
    // ($n+2) prices in force before the day after ($n+3).
    const auto p = [&](int k) { return QStringLiteral("$%1").arg(aIlk + k); };
    // The first parameter number can be shifted so that the text fits into a larger statement:
    // aIlk 1 uses $1 to $4, aIlk 3 uses $3 to $6. Each lateral part picks one price, the latest,
    // with the higher id deciding a tie. The left joins keep a product without a price and give
    // NULL for its columns.
    return QStringLiteral("SELECT %1 FROM unnest(%2::int[]) u(ID) JOIN STOK s ON s.ID = u.ID "
                          "LEFT JOIN LATERAL (SELECT ID, FIYAT, ISLEM_TARIHI FROM STOK_FIYAT WHERE STOK_ID = s.ID "
                          "AND FIYAT_TIPI = %3 AND ISLEM_TARIHI < %5 ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1) a ON true "
                          "LEFT JOIN LATERAL (SELECT ID, FIYAT, ISLEM_TARIHI FROM STOK_FIYAT WHERE STOK_ID = s.ID "
                          "AND FIYAT_TIPI = %4 AND ISLEM_TARIHI < %5 ORDER BY ISLEM_TARIHI DESC, ID DESC LIMIT 1) t ON true")
        .arg(aSutunlar, p(0), p(1), p(2), p(3));
}

void TStokFisServiceCore::YeniFiyatlariKaydet(TStokFis &aFis, const QList<TStokHareket *> &aSatirlar)
{
    kalmora::orm::ObjectManager &m = Manager();
    // The lines whose amount or quantity changed record their prices.
    QList<TStokHareket *> degisenler;
    QList<int> stokIdleri;
    for (TStokHareket *h : aSatirlar) {
        // A line not yet stored counts as changed. For a stored one the amount, the quantity and
        // the bonus quantity decide, so saving an old invoice again for another reason leaves the
        // prices alone.
        bool degisti = !m.IsAttached(h);
        if (!degisti) {
            const QStringList alanlar = m.ChangedColumns(h);
            degisti = alanlar.contains(QStringLiteral("TUTAR"), Qt::CaseInsensitive)
                      || alanlar.contains(QStringLiteral("MIKTAR"), Qt::CaseInsensitive)
                      || alanlar.contains(QStringLiteral("MAL_FAZLASI"), Qt::CaseInsensitive);
        }
        if (!degisti || !h->Stok())
            continue;
        degisenler.append(h);
        if (!stokIdleri.contains(h->Stok()->Id()))
            stokIdleri.append(h->Stok()->Id());
    }
    if (degisenler.isEmpty())
        return;

    // The products and their purchase and sale prices in force on the
    // document's day, read for all lines at once; the writes below are a
    // few statements for the whole document.
    struct TFiyat {
        int Id = 0; // 0: a new row
        double Fiyat = 0;
        QDateTime Tarih;
        bool Var = false;
        bool Yaz = false;
    };
    struct TUrun {
        TStokTipi Tipi = stHepsi;
        bool Iegm = false;
        double KarOrani = 0;
        double KdvOrani = 0;
        bool KarDegisti = false;
        TFiyat Alis, Satis;
    };
    // One record per product, shared by its lines: a second line of the same product sees the
    // price the first one has just set, and the last one written is stored.
    QHash<int, TUrun> urunler;
    const QDateTime gun = aFis.Tarih();
    const auto oku = [&](const auto &deger) {
        TUrun u;
        u.Tipi = TStokTipi(deger(1).toInt());
        u.Iegm = deger(2).toString() == QLatin1String("T");
        u.KarOrani = deger(3).toDouble();
        u.KdvOrani = deger(4).toDouble();
        // A NULL id comes from the left join and means that no price is in force; Var then stays
        // false and the first price begins a new row.
        if (!deger(5).isNull())
            u.Alis = TFiyat{deger(5).toInt(), deger(6).toDouble(), deger(7).toDateTime(), true, false};
        if (!deger(8).isNull())
            u.Satis = TFiyat{deger(8).toInt(), deger(9).toDouble(), deger(10).toDateTime(), true, false};
        urunler.insert(deger(0).toInt(), u);
    };
    // Read with the packs' state of this transaction, after its locks, for
    // the same day: not read again.
    bool onceden = OnKilitGecerli() && FOnKilit.FiyatSiniri == StokSorgu::SonrakiGun(gun);
    // One product that was not read ahead is enough to run the query for the whole list, so the
    // two sources are not mixed.
    for (qsizetype i = 0; onceden && i < stokIdleri.size(); ++i)
        onceden = FOnKilit.FiyatStoklari.contains(stokIdleri.at(i));
    if (onceden) {
        for (int id : std::as_const(stokIdleri))
            if (const auto it = FOnKilit.Fiyatlar.constFind(id); it != FOnKilit.Fiyatlar.constEnd())
                oku([&](int i) { return it->at(i); });
    } else {
        QSqlQuery q = Connection().Select(FiyatSorgusu(QStringLiteral("s.ID, s.STOK_TIPI, s.IEGM, s.KAR_ORANI, s.KDV_ORANI, "
                                                                      "a.ID, a.FIYAT, a.ISLEM_TARIHI, t.ID, t.FIYAT, t.ISLEM_TARIHI"),
                                                       1),
                                          {StokSorgu::IdDizisi(stokIdleri), int(sfytAlis), int(sfytSatis), StokSorgu::SonrakiGun(gun)});
        while (q.next())
            oku([&](int i) { return q.value(i); });
    }
    // The price in force takes the new price when it is the same or of the
    // same moment, else a row of the new price begins; each price sets the
    // product's profit rate again.
    auto fiyatYaz = [&](TUrun &u, TFiyat &f, double aFiyat) {
        // Say 10 is in force since 1 March and the document is of 5 March. A price of 10 keeps the
        // row and its date. A price of 12 begins a new row dated 5 March. If a later line of the
        // same product then brings 13, the date matches and that same record is overwritten, so
        // one row results and not two.
        if (f.Var && (f.Fiyat == aFiyat || f.Tarih == gun)) {
            if (f.Fiyat != aFiyat)
                f.Tarih = gun;
        } else {
            f = TFiyat{0, aFiyat, gun, true, false};
        }
        f.Fiyat = aFiyat;
        f.Yaz = true;
        double kar = 0, karTutari = 0;
        FStokService->GetKarOraniForFiyat(u.Tipi, aFiyat, u.KarOrani, u.KdvOrani, kar, karTutari, true);
        // The rate is carried from one price to the next, so the price written last decides the
        // rate that is stored. A product whose rate does not move needs no update.
        if (kar != u.KarOrani) {
            u.KarOrani = kar;
            u.KarDegisti = true;
        }
    };
    // Determined once, before the loop. Without a callback no question is asked, so the right is
    // not looked up and the sale price is written directly.
    const bool satisFiyatiYetkisi = !FuncOfFarkliFiyatOnay || TStokFiyatGecmisi::SatisFiyatiDegistirebilir();
    for (TStokHareket *h : std::as_const(degisenler)) {
        auto it = urunler.find(h->Stok()->Id());
        if (it == urunler.end())
            continue;
        TUrun &u = it.value();
        const double adet = h->Miktar() + h->MalFazlasi();
        // The unit price spreads the amount over bonus units too: an amount of 120 for 8 bought
        // and 2 free gives 120 / 10 = 12. For products of type stIlacDisi the amount is first
        // reduced by the VAT rate through SubtractPercent.
        const double alis = u.Tipi == stIlacDisi ? Tools::Divide(Tools::SubtractPercent(h->Tutar(), h->KdvOrani()), adet)
                                                 : Tools::Divide(h->Tutar(), adet);
        // A line without an amount per unit has no price to record (a price
        // is above 0), and must not stop the save.
        if (alis > 0)
            fiyatYaz(u, u.Alis, alis);
        // Such a product has its purchase price recorded above but gets no sale price from the
        // invoice.
        if (u.Iegm)
            continue;
        const double satis = TStokFisHesaplama::SatisFiyatiHesapla(*h);
        if (satis <= 0)
            continue;
        if (FuncOfFarkliFiyatOnay && u.Satis.Var && u.Satis.Fiyat != satis) {
            // The card's price stays for a user without the price right: no question to answer.
            if (!satisFiyatiYetkisi)
                continue;
            // Asked only when a sale price exists and differs. After a yes the new price is in the
            // shared record, so a further line with the same price raises no second question. An
            // answer other than the two below leaves the stored price in place.
            const int cevap = FuncOfFarkliFiyatOnay(h->Stok(), u.Satis.Fiyat, satis);
            if (cevap != mrYes && cevap != mrYesToAll)
                continue;
        }
        fiyatYaz(u, u.Satis, satis);
    }

    QList<int> guncelId, yeniStok, yeniTip, karStok;
    QStringList guncelFiyat, guncelTarih, yeniFiyat, yeniTarih, karOrani;
    for (auto it = urunler.cbegin(); it != urunler.cend(); ++it) {
        // Both prices of a product are sorted into two sets of parallel lists: id above 0 means
        // update, 0 means insert. The lists of one set must grow together, because unnest pairs
        // them by position.
        for (const auto &[f, tip] : {std::pair{&it->Alis, sfytAlis}, std::pair{&it->Satis, sfytSatis}}) {
            if (!f->Yaz)
                continue;
            // 17 significant digits give back exactly the same double, so an unchanged price
            // compares as equal in the update below.
            const QString fiyat = QString::number(f->Fiyat, 'g', 17);
            const QString tarih = f->Tarih.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
            if (f->Id > 0) {
                guncelId << f->Id;
                guncelFiyat << fiyat;
                guncelTarih << tarih;
            } else {
                yeniStok << it.key();
                yeniTip << int(tip);
                yeniFiyat << fiyat;
                yeniTarih << tarih;
            }
        }
        if (it->KarDegisti) {
            karStok << it.key();
            karOrani << QString::number(it->KarOrani, 'g', 17);
        }
    }
    const int kullanici = StokSorgu::AktifKullaniciId();
    // The last condition skips rows that already hold this price and date. Their row version does
    // not move, so nobody else who has the row loaded gets a conflict for nothing.
    if (!guncelId.isEmpty())
        Connection().Execute(
            QStringLiteral("UPDATE STOK_FIYAT f SET FIYAT = u.FIYAT, ISLEM_TARIHI = u.TARIH, "
                           "LAST_MODIFIER_USER_ID = $4, LAST_MODIFICATION_TIME = localtimestamp, ROW_VERSION = f.ROW_VERSION + 1 "
                           "FROM unnest($1::int[], $2::double precision[], $3::timestamp[]) u(ID, FIYAT, TARIH) "
                           "WHERE f.ID = u.ID AND (f.FIYAT <> u.FIYAT OR f.ISLEM_TARIHI <> u.TARIH)"),
            {StokSorgu::IdDizisi(guncelId), StokSorgu::MetinDizisi(guncelFiyat), StokSorgu::MetinDizisi(guncelTarih),
             kullanici});
    if (!yeniStok.isEmpty())
        Connection().Execute(
            QStringLiteral("INSERT INTO STOK_FIYAT (CREATOR_USER_ID, CREATION_TIME, LAST_MODIFIER_USER_ID, "
                           "LAST_MODIFICATION_TIME, ROW_VERSION, STOK_ID, FIYAT_TIPI, ISLEM_TARIHI, FIYAT) "
                           "SELECT $5, localtimestamp, $5, localtimestamp, 1, u.STOK, u.TIP, u.TARIH, u.FIYAT "
                           "FROM unnest($1::int[], $2::int[], $3::timestamp[], $4::double precision[]) "
                           "u(STOK, TIP, TARIH, FIYAT)"),
            {StokSorgu::IdDizisi(yeniStok), StokSorgu::IdDizisi(yeniTip), StokSorgu::MetinDizisi(yeniTarih),
             StokSorgu::MetinDizisi(yeniFiyat), kullanici});
    if (!karStok.isEmpty()) {
        Connection().Execute(
            QStringLiteral("UPDATE STOK s SET KAR_ORANI = u.KAR, LAST_MODIFIER_USER_ID = $3, "
                           "LAST_MODIFICATION_TIME = localtimestamp, ROW_VERSION = s.ROW_VERSION + 1 "
                           "FROM unnest($1::int[], $2::double precision[]) u(ID, KAR) WHERE s.ID = u.ID"),
            {StokSorgu::IdDizisi(karStok), StokSorgu::MetinDizisi(karOrani), kullanici});
        // Their profit rate and row version changed: read again after the commit.
        for (int id : std::as_const(karStok))
            FFiyatiDegisenStoklar.insert(id);
    }
}

void TStokFisServiceCore::SatirlariHazirla(TStokFis &aFis)
{
    const TStokFisTipi tip = aFis.FisTipi();
    const TProgramParametreleri &p = ProgramParametreleri();
    // A prescription decides once, from its state when the pass begins, so
    // that all its lines end with the same flag.
    bool receteKarari = false;
    bool receteGecici = false;
    int receteDurumu = -1; // -1: the state stays
    // The comparison relies on the order of the enum: from okcYazdirildi upward, neither the state
    // nor the lines' flag is changed here. For other document types the cast gives null or the
    // type test fails, and no decision is made.
    if (auto *recete = dynamic_cast<TRecete *>(&aFis);
        recete && tip == sftReceteliSatis && p.UseOKCRecete && aFis.OkcState() < okcYazdirildi) {
        if (recete->CetasRecetesi()) {
            receteKarari = true;
            receteDurumu = okcYazdirmaGerekmiyor;
        } else if (recete->SgkRecetesi()) {
            if (aFis.OkcState() != okcYazdirmaGerekmiyor) {
                receteKarari = true;
                // A price difference of 15 and a contribution of 0 make 15, above 0: the lines
                // become temporary and the state stays. With a sum of 0 the lines are not
                // temporary and the state becomes okcYazdirmaGerekmiyor.
                receteGecici = recete->FiyatFarkiToplam() + recete->IlacKatPayiToplam() > 0;
                if (!receteGecici)
                    receteDurumu = okcYazdirmaGerekmiyor;
            }
        } else {
            receteKarari = true;
            // Here the amount to pay decides both values, so the state can also go back to
            // okcBeklemede when an amount appears after an earlier save.
            receteGecici = recete->EczOdenecekTutar() > 0;
            receteDurumu = receteGecici ? okcBeklemede : okcYazdirmaGerekmiyor;
        }
    }
    const QList<TStokHareket *> satirlar = aFis.StokHareketleri().Items();
    for (TStokHareket *h : satirlar) {
        // For retail sales the flag is only set here, not taken back; in other states the line
        // keeps what it has.
        if (tip == sftPerakendeSatis && p.UseOKCPerakende
            && (aFis.OkcState() == okcBeklemede || aFis.OkcState() == okcYazdirmaHatasi))
            h->SetGecici(true);
        if (receteKarari) {
            h->SetGecici(receteGecici);
            // Set inside the loop, so a prescription without lines keeps its state. The decision
            // itself was made before the loop and does not read the state changed here.
            if (receteDurumu >= 0)
                aFis.SetOkcState(TOkcState(receteDurumu));
        }
        // Lines follow the document's date, except in the two types named. Comparing first avoids
        // marking a line as changed when the date is already right.
        if (tip != sftTakas && tip != sftBorcIlac && h->IslemTarihi() != aFis.Tarih())
            h->SetIslemTarihi(aFis.Tarih());
    }
    // Must run before the document is written: it asks the object manager which columns of the
    // lines have changed.
    if (tip == sftAlisFaturasi)
        YeniFiyatlariKaydet(aFis, satirlar);
}

void TStokFisServiceCore::SaveFis(TStokFis *aEntity)
{
    if (!aEntity)
        throw Exception(QStringLiteral("Stok Fişi Bulunamadı!"));
    // Id and newness are noted before the save because storing gives a new document its id, and
    // the failure paths below still have to tell the two cases apart.
    const bool isNew = aEntity->Id() == 0;
    const int id = aEntity->Id();
    // The cache has to be filled before the computation, which takes the product types from it.
    if (TurboBoostModeOnLoad)
        LoadStokHareketCache(id);
    if (aEntity->FisTipi() != sftHizliStokGirisi)
        FisiHesapla(false);

    // If the caller has already opened a transaction, commit and rollback stay with the caller,
    // and this method only reports the failure.
    const bool acti = !FService.InTransaction();
    bool failed = false;
    bool conflict = false;
    // What was locked and read ahead serves this save only: its own writes
    // change the packs' state.
    const auto onKilidiBirak = qScopeGuard([this] { FOnKilit = TOnKilit(); });
    try {
        FService.StartTransaction();
        KayitOncesiKontrol(*aEntity, isNew);
        if (isNew)
            NumarayiAl(*aEntity);
        // Serial rows are locked before the balances, and both before the lines are written. Keep
        // this order: two saves that take the same locks in different orders could wait for each
        // other.
        SerileriKilitle(*aEntity);
        // Skipped when the balances of this document were already locked ahead in this
        // transaction.
        if (!BakiyelerOnKilitli(*aEntity))
            bakiyeleriKilitle(Connection(), *aEntity);
        BekleyenSeriHareketleriniSil();
        if (aEntity->FisTipi() != sftHizliStokGirisi)
            SatirlariHazirla(*aEntity);

        try {
            SaveBase(aEntity);
        } catch (const EEntityAlreadyExist &e) {
            // If the user typed 900, 900 exists, and the series gave 106, the document is saved as
            // 106. If it already bears 106 and that exists too, the series is advanced and the
            // next number is tried. There is one retry, not a loop.
            if (isNew && IncrementFisNoIfExist) {
                // The number this save took, unless the document already has
                // it: then the series' next one (an unknown series: its error).
                QString no = FAlinanNo;
                if (no.isEmpty())
                    no = GetKayitNumarasi();
                else if (no == aEntity->No())
                    no = GenerateAndIncSeed(*FKayitNumarasiService, FKayitNumarasiAnahtari).Numara;
                aEntity->SetNo(no);
                SaveBase(aEntity); // a second failure ends the save below
            } else {
                failed = true;
                Tools::MessageDialog(kHata, isNew ? QStringLiteral("Fiş Numarası Mevcut!") : e.Message());
            }
        } catch (const EAbort &) {
            failed = true;
            // An abort can mean a change by someone else or a declined question. The first goes on
            // to the common failure path; the second is rethrown to the outer handler, which rolls
            // back.
            conflict = FService.ConcurrencyExceptionRaised();
            if (!conflict)
                throw;
        } catch (const Exception &e) {
            failed = true;
            if (!FService.ConcurrencyExceptionRaised())
                Tools::MessageDialog(kHata, e.Message());
            else
                conflict = true;
        }

        if (!failed) {
            try {
                // Serial rows follow the document within the same transaction, so a conflict here
                // undoes the document's write as well.
                DeleteUpdateSeriMiad();
            } catch (const EEntityChangedByOthers &) {
                failed = true;
                conflict = true;
            } catch (const kalmora::orm::VersionedConcurrencyError &) {
                failed = true;
                conflict = true;
            }
        }

        if (failed) {
            if (acti)
                FService.Rollback();
            // Comes after the rollback, because the products read again here must show the state
            // without this transaction's writes.
            GeriAlinanlariBirak(*aEntity);
            // A new document stays as the user typed it (nothing was stored,
            // nothing is lost) unless parts of it were taken by the manager
            // before the failure; a stored one shows its stored state again.
            if (!isNew)
                LoadFis(id);
            else if (IsAttached(aEntity))
                YeniTamponAfterFailedSave(aEntity);
        } else {
            // The queues and the proposal are cleared only after the commit. Until then a failed
            // save of a new document can still be repeated with them.
            if (acti)
                FService.Commit();
            FreeYeniSeriler();
            FSilinecekSeriHareketIdList.clear();
            FOnerilenNo.clear();
            FiyatiDegisenStoklariYenile();
        }
        if (conflict) {
            Tools::MessageDialog(kHata, ExceptionMessages::ChangedByOthersSave);
            // By now the transaction opened here is rolled back and the buffer restored, so the
            // outer handler does neither again and only wraps the message.
            throw Exception(QStringLiteral("Belge Sizden Önce Başkası Tarafından Değiştirilmiş"));
        }
        // The dialog has told the user; the caller must not go on (print,
        // close, notify) as if the document were stored.
        if (failed)
            throw EAbort();
    } catch (const std::exception &e) {
        // Reached with an open transaction when an error skipped the failure path above, for
        // example in the checks, the locking or the price writes.
        if (acti && FService.InTransaction()) {
            FService.Rollback();
            // What the failed transaction wrote is gone: the buffer shows the
            // stored state again (a new document starts over empty).
            try {
                // An error while restoring the buffer is swallowed below, so that the caller gets
                // the first error and not a follow-up one.
                GeriAlinanlariBirak(*aEntity);
                if (isNew) {
                    if (IsAttached(aEntity))
                        YeniTamponAfterFailedSave(aEntity);
                } else {
                    LoadFis(id);
                }
            } catch (...) {
            }
        }
        // A declined question ends the save silently.
        if (dynamic_cast<const EAbort *>(&e))
            throw;
        throw Exception(QStringLiteral("Stok Fişi Saklanırken Sorun Oluştu![") + KayitSebebi(e) + QLatin1Char(']'));
    }
}

// --- delete ---------------------------------------------------------------------------

void TStokFisServiceCore::DeleteFis(TStokFis *aEntity)
{
    if (!aEntity)
        return;
    if (RefreshEntitiesBeforeDelete)
        FService.RefreshAllEntitiesInObjectManager();
    const int id = aEntity->Id();
    // A stored document is fetched by its id and may turn out to be gone, in which case nothing is
    // left to do. An unsaved one is used as it is.
    TStokFis *fis = id > 0 ? GetFisById(id) : aEntity;
    if (!fis)
        return;
    FDeletedSeriMiadIdList.clear();
    // Collected before the deletion, while the movements can still be reached through the
    // document.
    const QList<TSeriMiadHareket *> hareketler = fis->GetSeriMiadHareketleri();
    if (fis->FisTipi() != sftAlisFaturasi)
        for (TSeriMiadHareket *s : hareketler)
            SonrakiHareketKontrolu(s, QStringLiteral("] Seri/Miad bilgilerinin başka hareketi mevcuttur, değişiklik yapılamaz!"));
    // Asked before the transaction opens, so a refusal leaves nothing to roll back. For a purchase
    // invoice the call is made too, but a negative answer does not stop the deletion.
    const bool iptal = CanDeleteSeriMiad(hareketler);
    if (iptal || fis->FisTipi() == sftAlisFaturasi) {
        // Two movements of the same pack name the same serial row; the set queues its id once.
        // Movements without a stored serial row are passed over.
        QSet<int> kuyrukta;
        for (TSeriMiadHareket *s : hareketler)
            if (const int seriId = s->SeriMiadId(); seriId > 0 && !kuyrukta.contains(seriId)) {
                kuyrukta.insert(seriId);
                FDeletedSeriMiadIdList.append(seriId);
            }
    }
    if (!iptal && fis->FisTipi() != sftAlisFaturasi)
        throw Exception(QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));

    const bool acti = !FService.InTransaction();
    bool failed = false;
    QString hata;
    try {
        FService.StartTransaction();
        try {
            DeleteBase(fis);
            // Follows the document's deletion in the same transaction, so either both take effect
            // or neither does when the transaction is opened here.
            DeleteUpdateSeriMiad();
        } catch (const Exception &e) {
            failed = true;
            hata = e.Message();
        } catch (const kalmora::orm::Error &e) {
            // Errors of the database layer are caught separately because their text first goes
            // through VeritabaniHataMesaji.
            failed = true;
            hata = VeritabaniHataMesaji(e);
        }
        if (acti) {
            if (failed)
                FService.Rollback();
            else
                FService.Commit();
        }
    } catch (const std::exception &e) {
        if (acti && FService.InTransaction())
            FService.Rollback();
        throw Exception(QStringLiteral("Stok Fişi Silinirken Sorun Oluştu![") + KayitSebebi(e) + QLatin1Char(']'));
    }
    if (failed) {
        // The failed attempt may already have changed the objects in memory; loading shows the
        // stored document again. An empty message then ends the call silently with an abort.
        if (id > 0)
            LoadFis(id);
        if (hata.isEmpty())
            throw EAbort();
        throw Exception(hata);
    }
}

// --- movement cache and line views ----------------------------------------------------

QSqlQuery TStokFisServiceCore::BelgeSatirlari(int aStokFisId, TStokHareketTipi aTip, const QString &aEkSutunlar)
{
    // The first five columns are fixed, so a caller's extra columns begin at index 5. The list
    // goes into the statement as text: it must not be empty, because of the comma before it, and
    // must be made of fixed column names, not of input.
    QString sql = QStringLiteral("SELECT sh.ID, s.ID, s.STOK_TIPI, s.BARKOD_1, s.URUN_ADI, %1 FROM STOK_FIS f "
                                 "JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID JOIN STOK s ON s.ID = sh.STOK_ID "
                                 "WHERE f.ID = $1")
                      .arg(aEkSutunlar);
    QVariantList params{aStokFisId};
    // A value other than these two, such as shrtHepsi, adds no filter and gives the lines of both
    // directions.
    if (aTip == shrtGiris || aTip == shrtCikis) {
        sql += QStringLiteral(" AND sh.HAREKET_TIPI = $2");
        params.append(int(aTip));
    }
    // The cache is filled in this order and searched by bisection, so the sort must stay on the
    // line id.
    sql += QStringLiteral(" ORDER BY sh.ID");
    return Connection().Select(sql, params);
}

std::vector<TStokHareketCacheRow> TStokFisServiceCore::GetStokHareketleriByTipWithSql(int aStokFisId,
                                                                                       TStokHareketTipi aStokHareketTipi)
{
    std::vector<TStokHareketCacheRow> rows;
    // NewFis relies on this: for id 0 the result is empty and the database is not asked.
    if (aStokFisId <= 0)
        return rows;
    QSqlQuery q = BelgeSatirlari(aStokFisId, aStokHareketTipi, QStringLiteral("s.KAR_ORANI, s.KAMU_INDIRIMI"));
    while (q.next()) {
        TStokHareketCacheRow row;
        row.StokHareketId = q.value(0).toInt();
        row.StokId = q.value(1).toInt();
        row.StokTipi = TStokTipi(q.value(2).toInt());
        row.Barkod = q.value(3).toString();
        row.UrunAdi = q.value(4).toString();
        row.KarOrani = q.value(5).toDouble();
        row.KamuIndirimi = q.value(6).toDouble();
        rows.push_back(std::move(row));
    }
    return rows;
}

void TStokFisServiceCore::LoadStokHareketCache(int aStokFisId)
{
    FStokHareketCacheList = GetStokHareketleriByTipWithSql(aStokFisId, shrtHepsi);
}

const TStokHareketCacheRow *TStokFisServiceCore::GetStokHareketByIdFromCache(int aId) const
{
    // With ids 10, 20 and 30, a search for 25 stops at 30, and the comparison below turns that
    // into null. The pointer returned is valid only until the cache is filled again.
    auto it = std::lower_bound(FStokHareketCacheList.begin(), FStokHareketCacheList.end(), aId,
                               [](const TStokHareketCacheRow &r, int id) { return r.StokHareketId < id; });
    if (it == FStokHareketCacheList.end() || it->StokHareketId != aId)
        return nullptr;
    return &*it;
}

// --- payments and account movements -------------------------------------------------

void TStokFisServiceCore::AddUpdateNakitOdeme(TCariBase *aCari, double aTutar)
{
    TStokFis &fis = GecerliFis();
    if (fis.FisTipi() != sftAlisFaturasi)
        throw Exception(QStringLiteral("Nakite Odeme Sadece Alis Faturasinda Desteklenmektedir!"));
    // The payment carries the document's own date, not the current one.
    fis.SetNakitOdemeHareketi(aCari, fis.Tarih(), aTutar);
}

void TStokFisServiceCore::AddUpdateNakitTahsilat(TCariBase *aCari, double aTutar, bool aKapali)
{
    TStokFis &fis = GecerliFis();
    if (fis.FisTipi() != sftPerakendeSatis && fis.FisTipi() != sftReceteliSatis)
        throw Exception(QStringLiteral("Nakit Tahsilat Sadece Perakende ve Satış Faturasinda Desteklenmektedir!"));
    fis.SetNakitTahsilatHareketi(aCari, fis.Tarih(), aTutar, aKapali);
}

void TStokFisServiceCore::AddUpdateKrediKartiylaTahsilat(TCariBase *aCari, double aTutar, int aBankaPosNo,
                                                         int aTaksitSayisi, int aHesabaGecmeGunSayisi, bool aKapali)
{
    TStokFis &fis = GecerliFis();
    if (fis.FisTipi() != sftPerakendeSatis && fis.FisTipi() != sftReceteliSatis)
        throw Exception(QStringLiteral(
            "Kredi Kartıyla Tahsilat Sadece Perakende ve Reçeteli Satış Faturasinda Desteklenmektedir!"));
    // The setter below deals with one card movement. If the document holds two, of 50 and 70, and
    // 120 is set, both are removed first and one of 120 remains. With one or none, nothing is
    // removed here.
    if (GetCKBHareketSayisi(ckbKrediKartiylaTahsilat) > 1)
        RemoveCKBHareketleri(ckbKrediKartiylaTahsilat);
    fis.SetKrediKartiylaTahsilatHareketi(aCari, fis.Tarih(), aTutar, aBankaPosNo, aTaksitSayisi,
                                         aHesabaGecmeGunSayisi, aKapali);
}

void TStokFisServiceCore::AddUpdateBorcDekontu(TCariBase *aCari, double aTutar)
{
    // Unlike the payments above, this movement is accepted for every document type.
    TStokFis &fis = GecerliFis();
    fis.SetBorcDekontuHareketi(aCari, fis.Tarih(), aTutar, false);
}

void TStokFisServiceCore::RemoveCKBHareketleri(TCKBTipi aTip)
{
    TStokFis &fis = GecerliFis();
    // The list is copied, so removing from the document does not disturb the loop.
    const QList<TCKBHareket *> list = fis.CKBHareketleri().Items();
    for (auto it = list.crbegin(); it != list.crend(); ++it)
        if ((*it)->FisTipi() == aTip)
            fis.CKBHareketleri().Remove(*it); // an attached one is deleted at the next save
}

int TStokFisServiceCore::GetCKBHareketSayisi(TCKBTipi aTip)
{
    int n = 0;
    for (const TCKBHareket *k : GecerliFis().CKBHareketleri().Items())
        n += k->FisTipi() == aTip ? 1 : 0;
    return n;
}

double TStokFisServiceCore::CKBToplami(TCKBTipi aTip)
{
    // Without a document the sum is 0, while GetCKBHareketSayisi raises in the same situation.
    TStokFis *fis = Fis();
    double toplam = 0;
    if (fis)
        for (const TCKBHareket *k : fis->CKBHareketleri().Items())
            if (k->FisTipi() == aTip)
                toplam += k->Tutar();
    return toplam;
}

double TStokFisServiceCore::GetNakitTahsilatTutari() { return CKBToplami(ckbNakitTahsilat); }
double TStokFisServiceCore::GetBorcTutari() { return CKBToplami(ckbBorcDekontu); }
double TStokFisServiceCore::GetKrediKartiylaTahsilatTutari() { return CKBToplami(ckbKrediKartiylaTahsilat); }

double TStokFisServiceCore::GetToplamTutar(const QDateTime &aTarih)
{
    const TStokFis &fis = GecerliFis();
    // Only documents of this service's class count (a joined subclass has a table of its own).
    QString sql = QStringLiteral("SELECT COALESCE(ROUND(SUM(f.TOPLAM)::numeric, 2), 0) FROM STOK_FIS f ");
    // The join drops documents of the base table that have no row in the subclass's table; a class
    // without a parent needs no join.
    if (FClass->EntityParent())
        sql += QStringLiteral("JOIN %1 k ON k.%2 = f.ID ").arg(FClass->Table(), FClass->KeyColumn());
    sql += QStringLiteral("WHERE f.FIS_TIPI = $1");
    QVariantList params{int(fis.FisTipi())};
    // Without an account the sum runs over all accounts. The sum reads stored documents, so
    // changes in the open one that were not saved are not in it.
    if (fis.CariId() > 0) {
        params.append(fis.CariId());
        sql += QStringLiteral(" AND f.CARI_ID = $%1").arg(params.size());
    }
    if (aTarih.isValid() && aTarih.date() != Tools::EmptyDate()) {
        params.append(aTarih.date());
        // The parameter number follows the list: the date is $3 after an account and $2 without
        // one. Being lower than the next day, the range takes in every time of the given day.
        sql += QStringLiteral(" AND f.TARIH >= $%1::date AND f.TARIH < $%1::date + 1").arg(params.size());
    }
    QSqlQuery q = Connection().Select(sql, params);
    return q.next() ? q.value(0).toDouble() : 0;
}

bool TStokFisServiceCore::isEArsivPortal(const QDateTime &aTarih)
{
    const double toplam = GetToplamTutar(aTarih);
    // The limit applies to the sum for the account and day and not to one document: returns of
    // 3000 and 2500 make 5500 and reach it. Exactly 5000 counts, 4999.99 does not.
    return GecerliFis().FisTipi() == sftAlisIadeFaturasi
           && ProgramParametreleri().EFaturaKullanimTipi == efktKullanilmayacak && toplam >= 5000;
}

// --- tracking and cash register -------------------------------------------------------

bool TStokFisServiceCore::CanDeleteSeriMiad(const QList<TSeriMiadHareket *> &aHareketler)
{
    TStokFis *fis = Fis();
    // The bridge is given the document as well, so without an open document the simple rule below
    // decides, even if there is a bridge. For an empty list that rule answers true.
    if (FKopru && fis)
        return FKopru->CanDeleteSeriMiad(*fis, aHareketler);
    // Without the tracking bridge no cancel can be sent: only packs that
    // were never notified may go.
    return std::none_of(aHareketler.cbegin(), aHareketler.cend(),
                        [](const TSeriMiadHareket *s) { return s->ITSBildirim(); });
}

void TStokFisServiceCore::ItsOnayBildir(TITSIslemleriDto &aITSIslemleriDto, const QString &aItsTip)
{
    if (!FKopru)
        throw Exception(QStringLiteral("İlaç Takip Sistemi Bağlantısı Tanımlı Değil!"));
    FKopru->ItsOnayBildir(GecerliFis(), aITSIslemleriDto, aItsTip);
}

void TStokFisServiceCore::ItsOnayVeyaIptalBildir(TITSIslemleriDto &aITSIslemleriDto, bool aIsIptal)
{
    // An empty list is reported in the result object and not by an exception, so callers have to
    // check OperationFailed after the call.
    if (aITSIslemleriDto.SeriItems.empty()) {
        aITSIslemleriDto.ExceptionMsg = QStringLiteral("Bildirim Yapılacak Ürün Bulunamadı!");
        aITSIslemleriDto.OperationFailed = true;
        return;
    }
    if (aIsIptal)
        TakipKoprusu().ItsIptalBildir(aITSIslemleriDto);
    else
        ItsOnayBildir(aITSIslemleriDto, QString());
}

void TStokFisServiceCore::UtsBildir(TUTSIslemleriDto &aUTSIslemleriDto, bool aIsIptal)
{
    if (!FKopru)
        throw Exception(QStringLiteral("Ürün Takip Sistemi Bağlantısı Tanımlı Değil!"));
    FKopru->UtsBildir(GecerliFis(), aUTSIslemleriDto, aIsIptal);
}

void TStokFisServiceCore::UpdateOkcStateById(int aStokFisId, TOkcState aOkcState)
{
    // Uses the bridge made in the constructor, so no null check is needed as for FKopru.
    FTakipKoprusu->UpdateOkcStateById(aStokFisId, aOkcState);
}
