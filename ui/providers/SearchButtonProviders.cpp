/*
 * Turns text typed into a search button into records of one kind, or of four kinds at once.
 * Searches built on ListItems read only an id and the text to show; the entity itself is loaded
 * later, by ItemObject or ItemById, or after a card or selector form gives back an id. The base
 * class holds that flow, and the providers fill in the query, the same-name lookup, the loading
 * and the form parameters. Providers refer to services they do not own, except the two made by
 * KendiServisiyle, which carry theirs along.
 */
#include "ui/providers/SearchButtonProviders.h"

#include "common/ToolsDialogs.h"
#include "common/ToolsText.h"
#include "invoice/CariBaseService.h"
#include "invoice/CariService.h"
#include "prescription/DoktorService.h"
#include "prescription/HastaService.h"
#include "data/KullaniciIslemleri.h"
#include "data/KullaniciService.h"
#include "prescription/KurumService.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ResultText.h"

#include <QSqlQuery>

using kalmora::orm::Condition;
using kalmora::orm::Entity;
using kalmora::orm::Projection;
using kalmora::orm::Prop;
using kalmora::orm::ResultRow;

namespace {

// The services of the providers that own theirs, made before the provider
// that refers to them.
struct TSahipliCariServisi {
    std::unique_ptr<TCariService> Servis;
};
// The order of the bases matters: bases are built in the order written, so Servis exists when the
// provider's constructor takes *Servis, and it is destroyed after the provider. As a plain member
// it would be built too late.
class TSahipliCariSaglayici : private TSahipliCariServisi, public TCariSearchButtonProvider {
public:
    TSahipliCariSaglayici(kalmora::orm::ObjectManager &aManager, TCariHesapTipi aTip)
        : TSahipliCariServisi{std::make_unique<TCariService>(aManager)}, TCariSearchButtonProvider(*Servis, aTip)
    {
    }
};
struct TSahipliCariBaseServisi {
    std::unique_ptr<TCariBaseService> Servis;
};
class TSahipliTumKartlarSaglayici : private TSahipliCariBaseServisi, public THastaCariDoktorKurumSearchButtonProvider {
public:
    // One TCariBaseService supplies the four services as well, so keeping Servis alive must be
    // enough for the pointers handed on here. The accessors may be called at this point because
    // the first base is already built.
    TSahipliTumKartlarSaglayici(kalmora::orm::ObjectManager &aManager, TCariSecimGrubu aGrup)
        : TSahipliCariBaseServisi{std::make_unique<TCariBaseService>(aManager)},
          THastaCariDoktorKurumSearchButtonProvider(aGrup, *Servis, &Servis->HastaService(), &Servis->CariService(),
                                                    &Servis->DoktorService(), &Servis->KurumService())
    {
    }
};

// The whole name of a patient or a doctor as the search compares it; the
// trigram indexes of the name searches are built on the same expression.
const QString kAdiSoyadi = QStringLiteral("coalesce({Adi}, '') || ' ' || coalesce({Soyadi}, '')");

// Rows whose aExpression contains the typed text, without regard to case.
Condition Contains(const QString &aExpression, const QString &aText)
{
    // aExpression becomes part of the statement, so it must be a fixed expression of the program.
    // The typed text goes in as a parameter, already made into a pattern by LikeDeseni. The
    // database applies upper to both sides, so both follow the same case rules.
    return Condition::Sql(QStringLiteral("upper(%1) LIKE upper(?)").arg(aExpression),
                          {StokSorgu::LikeDeseni(aText, estContains)});
}

// One row of a found answer: its cells as the server sent them.
struct TSatir {
    // Only a reference: a TSatir must not outlive the answer it reads from.
    const kalmora::orm::ResultText &Sonuc;
    int Satir;
};

QString Str(const TSatir &aRow, int aIndex)
{
    return aRow.Sonuc.String(aRow.Satir, aIndex);
}

// Id and the named members of the rows the criteria finds, made into items.
// A search's whole answer may be every product: the cells are read straight
// into the items, without a row of values in between.
template <class TCriteria>
TSearchButtonEditItems ListItems(TCriteria aCriteria, const QStringList &aMembers,
                                 const std::function<QString(const TSatir &)> &aText, int aKind = 0)
{
    // Id is put first, so the callers' cell numbers start at 1: for the members Adi and Soyadi,
    // cell 0 is the id, 1 is Adi and 2 is Soyadi. Changing the order of aMembers means changing
    // the numbers in the aText function too.
    QList<Projection> projections{Projection::Property(QStringLiteral("Id")).As(QStringLiteral("Id"))};
    for (const QString &member : aMembers)
        projections << Projection::Property(member).As(member);
    aCriteria.SetProjections(projections);
    QVariantList params;
    const QString sql = aCriteria.SqlText(&params);
    // The plan depends on the text searched for (one that every name holds
    // reads the names' own order, a rare one the trigram index): the values
    // go written into the statement, so each search is planned for its own;
    // a prepared statement soon falls back to one plan for any text (for
    // every product's name: a sort on disk, 5 times as long).
    kalmora::orm::Connection &connection = aCriteria.Manager().GetConnection();
    QSqlQuery q = connection.Select(connection.Inline(sql, params));
    const kalmora::orm::ResultText rows(q);
    TSearchButtonEditItems items;
    items.reserve(rows.RowCount());
    // The object stays null: these items know only text, id and kind, and ItemObject loads the
    // entity when it is asked for.
    for (int r = 0; r < rows.RowCount(); ++r)
        items.append({aText(TSatir{rows, r}), rows.Int(r, 0), aKind, nullptr});
    return items;
}

template <class TCriteria>
QList<int> ListIds(TCriteria aCriteria)
{
    // Only the id is read; the ids keep the order of the criteria, and ExecuteEditForm relies on
    // the first one.
    aCriteria.SetProjections({Projection::Property(QStringLiteral("Id")).As(QStringLiteral("Id"))});
    QList<int> ids;
    for (const ResultRow &row : aCriteria.ListValues())
        ids << row.Value(0).toInt();
    return ids;
}

template <class TEntity>
QList<int> IdsOf(const QList<TEntity *> &aEntities)
{
    QList<int> ids;
    for (const TEntity *e : aEntities)
        ids << e->Id();
    return ids;
}

QList<int> IdsOf(const TSearchButtonEditItems &aItems)
{
    QList<int> ids;
    for (const auto &item : aItems)
        ids << item.itemId;
    return ids;
}


QString AdiSoyadi(const QString &aAdi, const QString &aSoyadi)
{
    return aAdi + QLatin1Char(' ') + aSoyadi;
}

template <class TService>
Entity *LoadFrom(TService *aService, int aId, bool aRefreshed)
{
    // A missing service or an id of zero or less gives no entity, and MakeItem then turns that
    // into no item. Callers therefore need not test either beforehand.
    if (!aService || aId <= 0)
        return nullptr;
    return aRefreshed ? aService->GetByIdRefreshed(aId) : aService->GetById(aId);
}

TSearchButtonEditItems SearchDoktorlar(TDoktorService &aService, const QString &aText, const QString &aSuffix,
                                       int aKind = 0)
{
    // The id settles the order of doctors with the same full name, so that repeated searches list
    // them alike. The suffix is added only to the shown text, after the query, so it cannot be
    // searched for.
    return ListItems(aService.GetAll().Where(Contains(kAdiSoyadi, aText)).OrderBy(QStringLiteral("Adi"))
                         .OrderBy(QStringLiteral("Soyadi")).OrderBy(QStringLiteral("Id")),
                     {QStringLiteral("Adi"), QStringLiteral("Soyadi")},
                     [&aSuffix](const TSatir &r) { return AdiSoyadi(Str(r, 1), Str(r, 2)) + aSuffix; }, aKind);
}

TSearchButtonEditItems SearchKurumlar(TKurumService &aService, const QString &aText, const QString &aSuffix,
                                      int aKind = 0)
{
    return ListItems(aService.GetAll().Where(Contains(QStringLiteral("{Adi}"), aText)).OrderBy(QStringLiteral("Adi"))
                         .OrderBy(QStringLiteral("Id")),
                     {QStringLiteral("Adi")}, [&aSuffix](const TSatir &r) { return Str(r, 1) + aSuffix; }, aKind);
}

TSearchButtonEditItems SearchCariler(TCariService &aService, const QString &aText, const QString &aSuffix,
                                     int aKind = 0)
{
    // Only the account's title is compared and shown; kind and suffix let the combined search tell
    // these rows from the others.
    return ListItems(aService.GetAll().Where(Contains(QStringLiteral("{HesapUnvani}"), aText))
                         .OrderBy(QStringLiteral("HesapUnvani")).OrderBy(QStringLiteral("Id")),
                     {QStringLiteral("HesapUnvani")}, [&aSuffix](const TSatir &r) { return Str(r, 1) + aSuffix; },
                     aKind);
}

} // namespace

// --- common shape ---------------------------------------------------------------------

QString TSearchButtonProviderBase::SameNameMessage()
{
    return QStringLiteral("Aynı ada sahip birden fazla kayıt bulundu! Doğru olanı seçiniz!");
}

TSearchButtonEditItems TSearchButtonProviderBase::SearchEntity(const QString &aSearchText)
{
    return Search(aSearchText);
}

TFormParameters TSearchButtonProviderBase::CardParameters(const QString &, bool) const
{
    return {};
}

std::optional<TSearchButtonEditItem> TSearchButtonProviderBase::MakeItem(Entity *aEntity)
{
    // A null entity fails the cast as well, so a record that could not be loaded ends here as no
    // item.
    const auto *entity = dynamic_cast<TEntityBase *>(aEntity);
    if (!entity)
        return std::nullopt;
    return TSearchButtonEditItem{ItemText(aEntity), entity->Id(), 0, aEntity};
}

std::optional<TSearchButtonEditItem> TSearchButtonProviderBase::ExecuteEditForm(const QString &aInitialValue, int aId)
{
    // An id given by the caller opens that card directly. With id 0 the typed name is looked up
    // first: if it finds the ids 12 and 15, the user is told and the card opens on 12; if it finds
    // 15 alone, it opens on 15 without a message; if it finds nothing, the id stays 0 and the name
    // goes along in the card's parameters.
    int id = aId;
    QList<int> sameName;
    if (aId == 0) {
        sameName = SameName(aInitialValue);
        if (sameName.size() > 1)
            Tools::MessageDialog(QStringLiteral("Bilgi"), SameNameMessage());
        if (!sameName.isEmpty())
            id = sameName.first();
    }
    // The last argument says that the name already has a record. It stays false when the caller
    // gave an id, since no lookup was made then.
    const std::optional<int> saved =
        TSearchButtonForms::ExecuteCard(CardClass(), id, CardParameters(aInitialValue, !sameName.isEmpty()));
    if (!saved)
        return std::nullopt;
    // The card saved through a service of its own: what this service holds
    // of the record is older than the card's save.
    return MakeItem(Load(*saved, true));
}

std::optional<TSearchButtonEditItem> TSearchButtonProviderBase::ExecuteBrowseForm()
{
    const std::optional<int> chosen = TSearchButtonForms::ExecuteSelector(SelectorClass(), SelectorParameters());
    if (!chosen)
        return std::nullopt;
    // Goes through a virtual step, because the combined provider must first find out what kind of
    // record the chosen id is.
    return BrowsedItem(*chosen);
}

std::optional<TSearchButtonEditItem> TSearchButtonProviderBase::BrowsedItem(int aId)
{
    return MakeItem(Load(aId, RefreshAfterBrowse()));
}

Entity *TSearchButtonProviderBase::ItemObject(const TSearchButtonEditItem &aItem)
{
    // An object the item already carries is handed back as it is; only an item without one costs a
    // load.
    return aItem.itemObject ? aItem.itemObject : Load(aItem.itemId, false);
}

std::optional<TSearchButtonEditItem> TSearchButtonProviderBase::ItemById(int aId)
{
    return MakeItem(Load(aId, false));
}

// --- institutions ---------------------------------------------------------------------

TSearchButtonEditItems TKurumSearchButtonProvider::Search(const QString &aSearchText)
{
    return SearchKurumlar(FService, aSearchText, {});
}

QList<int> TKurumSearchButtonProvider::SameName(const QString &aText)
{
    // The whole name must be equal here, unlike in Search. The number of rows is not limited, so
    // that ExecuteEditForm can notice duplicates.
    return ListIds(FService.GetAll().Where(Prop(QStringLiteral("Adi")) == aText).OrderBy(QStringLiteral("Id")));
}

Entity *TKurumSearchButtonProvider::Load(int aId, bool aRefreshed)
{
    return LoadFrom(&FService, aId, aRefreshed);
}

QString TKurumSearchButtonProvider::ItemText(Entity *aEntity) const
{
    return static_cast<TKurum *>(aEntity)->Adi();
}

// --- doctors --------------------------------------------------------------------------

TSearchButtonEditItems TDoktorSearchButtonProvider::Search(const QString &aSearchText)
{
    return SearchDoktorlar(FService, aSearchText, {});
}

QList<int> TDoktorSearchButtonProvider::SameName(const QString &aText)
{
    // An empty text is contained in every name, so without this test the first doctor of the table
    // would open instead of a new card.
    if (aText.isEmpty())
        return {};
    // Uses the contains search, so a part of a name counts as a match too: several doctors sharing
    // a typed first name bring up the same-name message.
    return IdsOf(Search(aText));
}

Entity *TDoktorSearchButtonProvider::Load(int aId, bool aRefreshed)
{
    return LoadFrom(&FService, aId, aRefreshed);
}

QString TDoktorSearchButtonProvider::ItemText(Entity *aEntity) const
{
    const auto *doktor = static_cast<TDoktor *>(aEntity);
    return AdiSoyadi(doktor->Adi(), doktor->Soyadi());
}

// --- accounts -------------------------------------------------------------------------

TSearchButtonEditItems TCariSearchButtonProvider::Search(const QString &aSearchText)
{
    return SearchCariler(FService, aSearchText, {});
}

QList<int> TCariSearchButtonProvider::SameName(const QString &aText)
{
    // Takes at most one row, the one with the lowest id, so the same-name message does not come up
    // for accounts.
    return ListIds(
        FService.GetAll().Where(Prop(QStringLiteral("HesapUnvani")) == aText).OrderBy(QStringLiteral("Id")).Take(1));
}

Entity *TCariSearchButtonProvider::Load(int aId, bool aRefreshed)
{
    return LoadFrom(&FService, aId, aRefreshed);
}

QString TCariSearchButtonProvider::ItemText(Entity *aEntity) const
{
    return static_cast<TCari *>(aEntity)->HesapUnvani();
}

TFormParameters TCariSearchButtonProvider::CardParameters(const QString &aInitialValue, bool aNameTaken) const
{
    // A provider over every kind of account asks for no type: a new account
    // is then a pharmacy, as before.
    const TCariHesapTipi tip = FInitialCariHesapTipi == chtHepsi ? chtEczaneler : FInitialCariHesapTipi;
    // When the name is taken the card opens on that existing account, so no initial title is sent.
    // For a free name typed as "Deniz", InitialHesapUnvani is "Deniz".
    return {{QStringLiteral("InitialHesapUnvani"), aNameTaken ? QString() : aInitialValue},
            {QStringLiteral("InitialHesapTipi"), int(tip)}};
}

TFormParameters TCariSearchButtonProvider::SelectorParameters() const
{
    // The type goes out unchanged here: chtHepsi stays chtHepsi, whereas CardParameters replaces
    // it for a new account.
    return {{QStringLiteral("InitialHesapTipi"), int(FInitialCariHesapTipi)}};
}

// --- products -------------------------------------------------------------------------

// Products whose name contains the text, in name order; the id orders
// products of the same name, so every page follows on its previous one.
static auto StokAramasi(TStokService &aService, const QString &aText)
{
    auto c = aService.GetAll().Where(Contains(QStringLiteral("{UrunAdi}"), aText));
    // OrderBy changes c itself, so its result is not needed. SearchEntityPage depends on exactly
    // this order: its comparison names the same two columns in the same sequence.
    c.OrderBy(QStringLiteral("UrunAdi")).OrderBy(QStringLiteral("Id"));
    return c;
}

static const QStringList kUrunAdi{QStringLiteral("UrunAdi")};

TSearchButtonEditItems TStokSearchButtonProvider::Search(const QString &aSearchText)
{
    return ListItems(StokAramasi(FService, aSearchText), kUrunAdi, [](const TSatir &r) { return Str(r, 1); });
}

TSearchButtonEditPage TStokSearchButtonProvider::SearchEntityPage(const QString &aSearchText,
                                                                  const TSearchButtonEditItem *aAfter, int aLimit)
{
    auto c = StokAramasi(FService, aSearchText);
    // Continues behind the last item shown by comparing name and id as a pair. After ("B", 7) come
    // ("B", 9) and ("C", 1), but not ("B", 5). aAfter must hold the name as the search returned
    // it, because its text is part of the comparison. No offset is counted, so rows added before
    // that point do not shift the page.
    if (aAfter)
        c.Where(Condition::Sql(QStringLiteral("({UrunAdi}, {Id}) > (?, ?)"), {aAfter->itemText, aAfter->itemId}));
    // One row past the page tells whether more follow.
    c.Take(aLimit + 1);
    TSearchButtonEditPage page{ListItems(c, kUrunAdi, [](const TSatir &r) { return Str(r, 1); }), false};
    // With a limit of 20, up to 21 rows are asked for. If 21 come, the last is dropped and more is
    // set; if 20 or fewer come, all are kept and more stays false.
    if (page.items.size() > aLimit) {
        page.items.removeLast();
        page.more = true;
    }
    return page;
}

bool TStokSearchButtonProvider::SearchFinds(const QString &aSearchText, const QString &aItemText)
{
    // Lets the database decide whether the search text would find a product of exactly that name,
    // so the answer follows the same pattern and case rules as Search. One row is enough. It is
    // false as well when no product has the name.
    return !ListIds(FService.GetAll()
                        .Where(Prop(QStringLiteral("UrunAdi")) == aItemText)
                        .Where(Contains(QStringLiteral("{UrunAdi}"), aSearchText))
                        .Take(1))
                .isEmpty();
}

QList<int> TStokSearchButtonProvider::SameName(const QString &aText)
{
    // The ids come in the order the service returns them, and the first one is the card that
    // opens.
    return IdsOf(FService.GetByUrunAdiGetAll(aText));
}

Entity *TStokSearchButtonProvider::Load(int aId, bool aRefreshed)
{
    return LoadFrom(&FService, aId, aRefreshed);
}

QString TStokSearchButtonProvider::ItemText(Entity *aEntity) const
{
    return static_cast<TStok *>(aEntity)->UrunAdi();
}

// --- users ----------------------------------------------------------------------------

TSearchButtonEditItems TKullaniciSearchButtonProvider::Search(const QString &aSearchText)
{
    TSearchButtonEditItems items;
    // Unlike the searches built on ListItems, this one has the entities at hand and puts them into
    // the items, so ItemObject returns them without loading. The items are good only as long as
    // those entities live.
    for (TKullanici *kullanici : SearchByAdiGetAll(FService, aSearchText))
        items.append({kullanici->Adi(), kullanici->Id(), 0, kullanici});
    return items;
}

QList<int> TKullaniciSearchButtonProvider::SameName(const QString &aText)
{
    return IdsOf(GetByAdiGetAll(FService, aText));
}

Entity *TKullaniciSearchButtonProvider::Load(int aId, bool aRefreshed)
{
    return LoadFrom(&FService, aId, aRefreshed);
}

QString TKullaniciSearchButtonProvider::ItemText(Entity *aEntity) const
{
    return static_cast<TKullanici *>(aEntity)->Adi();
}

// --- patients -------------------------------------------------------------------------

TSearchButtonEditItems THastaSearchButtonProvider::SearchPatients(THastaService &aService, const QString &aSearchText,
                                                                  bool aActiveOnly, const QString &aSuffix,
                                                                  bool aWithTcKimlikNo)
{
    auto c = aService.GetAll().Where(Contains(kAdiSoyadi, aSearchText));
    // Only an active patient passes this condition; the combined provider leaves it out and finds
    // the others too.
    if (aActiveOnly)
        c.Where(Prop(QStringLiteral("Durum")) == true);
    c.OrderBy(QStringLiteral("Adi")).OrderBy(QStringLiteral("Soyadi")).OrderBy(QStringLiteral("Id"));
    // TcKimlikNo is read in any case, as cell 3, so that the cell numbers do not depend on
    // aWithTcKimlikNo.
    return ListItems(c, {QStringLiteral("Adi"), QStringLiteral("Soyadi"), QStringLiteral("TcKimlikNo")},
                     [&](const TSatir &r) {
                         QString text = AdiSoyadi(Str(r, 1), Str(r, 2));
                         // The number goes between name and suffix. With the cells "Ada", "Su" and
                         // "123" and the suffix " (Hasta)" the text is "Ada Su 123 (Hasta)"; an
                         // empty number leaves no extra space.
                         if (aWithTcKimlikNo && !Tools::IsEmpty(Str(r, 3)))
                             text += QLatin1Char(' ') + Str(r, 3);
                         return text + aSuffix;
                     });
}

TSearchButtonEditItems THastaSearchButtonProvider::Search(const QString &aSearchText)
{
    // The service is a pointer that may be null, since the combined provider can be made without
    // patients.
    if (!FService)
        return {};
    return SearchPatients(*FService, aSearchText, true, {}, true);
}

QList<int> THastaSearchButtonProvider::SameName(const QString &aText)
{
    // An empty text would match each active patient and so open the first one's card.
    if (aText.isEmpty() || !FService)
        return {};
    // Matches parts of names as Search does. The number is left out because only the ids are used.
    return IdsOf(SearchPatients(*FService, aText, true, {}, false));
}

Entity *THastaSearchButtonProvider::Load(int aId, bool aRefreshed)
{
    return LoadFrom(FService, aId, aRefreshed);
}

QString THastaSearchButtonProvider::ItemText(Entity *aEntity) const
{
    const auto *hasta = static_cast<THasta *>(aEntity);
    return AdiSoyadi(hasta->Adi(), hasta->Soyadi());
}

TFormParameters THastaSearchButtonProvider::CardParameters(const QString &aInitialValue, bool) const
{
    // The typed text is split into first name and surname, and both are sent whether or not the
    // name is taken: the second argument is not looked at.
    QString adi, soyadi;
    Tools::GetAdiSAdi(aInitialValue, adi, soyadi);
    return {{QStringLiteral("InitialAdi"), adi}, {QStringLiteral("InitialSoyadi"), soyadi}};
}

// --- patients, accounts, doctors and institutions ---------------------------------------

std::shared_ptr<TCariSearchButtonProvider> TCariSearchButtonProvider::KendiServisiyle(kalmora::orm::ObjectManager &aManager,
                                                                                    TCariHesapTipi aInitialCariHesapTipi)
{
    // The caller gets a pointer to the provider, but it holds the whole object, so the service
    // lives until the last copy of the pointer is gone. aManager is not owned and must outlive it.
    return std::make_shared<TSahipliCariSaglayici>(aManager, aInitialCariHesapTipi);
}

std::shared_ptr<THastaCariDoktorKurumSearchButtonProvider>
THastaCariDoktorKurumSearchButtonProvider::KendiServisiyle(kalmora::orm::ObjectManager &aManager,
                                                           TCariSecimGrubu aInitialCariSecimGrubu)
{
    return std::make_shared<TSahipliTumKartlarSaglayici>(aManager, aInitialCariSecimGrubu);
}

THastaCariDoktorKurumSearchButtonProvider::THastaCariDoktorKurumSearchButtonProvider(
    TCariSecimGrubu aInitialCariSecimGrubu, TCariBaseService &aCariBaseService, THastaService *aHastaService,
    TCariService *aCariService, TDoktorService *aDoktorService, TKurumService *aKurumService)
    : THastaSearchButtonProvider(aHastaService), FInitialCariSecimGrubu(aInitialCariSecimGrubu),
      FCariBaseService(aCariBaseService), FHastaService(aHastaService), FCariService(aCariService),
      FDoktorService(aDoktorService), FKurumService(aKurumService)
{
}

TSearchButtonEditItems THastaCariDoktorKurumSearchButtonProvider::Search(const QString &aSearchText)
{
    // The four answers are put one after another, patients, accounts, doctors, institutions, each
    // sorted by name within itself; there is no common order. Inactive patients are included, and
    // the suffix tells the user the kind of each row.
    TSearchButtonEditItems items;
    if (FHastaService) {
        TSearchButtonEditItems found =
            SearchPatients(*FHastaService, aSearchText, false, QStringLiteral(" (Hasta)"), false);
        // SearchPatients has no parameter for the kind, so it is set on its items afterwards.
        for (auto &item : found)
            item.itemKind = kHasta;
        items << found;
    }
    if (FCariService)
        items << SearchCariler(*FCariService, aSearchText, QStringLiteral(" (Cari)"), kCari);
    if (FDoktorService)
        items << SearchDoktorlar(*FDoktorService, aSearchText, QStringLiteral(" (Doktor)"), kDoktor);
    if (FKurumService)
        items << SearchKurumlar(*FKurumService, aSearchText, QStringLiteral(" (Kurum)"), kKurum);
    return items;
}

Entity *THastaCariDoktorKurumSearchButtonProvider::ItemObject(const TSearchButtonEditItem &aItem)
{
    if (aItem.itemObject)
        return aItem.itemObject;
    // The id alone does not say which service holds the record, so the kind chooses: kind kDoktor
    // with id 12 is loaded through the doctor service. Patients fall under default, together with
    // any kind not named above. A null service gives nullptr.
    switch (aItem.itemKind) {
    case kCari: return LoadFrom(FCariService, aItem.itemId, false);
    case kDoktor: return LoadFrom(FDoktorService, aItem.itemId, false);
    case kKurum: return LoadFrom(FKurumService, aItem.itemId, false);
    default: return LoadFrom(FHastaService, aItem.itemId, false);
    }
}

TFormParameters THastaCariDoktorKurumSearchButtonProvider::SelectorParameters() const
{
    return {{QStringLiteral("InitialCariSecimGrubu"), int(FInitialCariSecimGrubu)}};
}

std::optional<TSearchButtonEditItem> THastaCariDoktorKurumSearchButtonProvider::BrowsedItem(int aId)
{
    // The selector gives back just an id, so the record is loaded through the base service and its
    // real type decides the item's kind and text. The texts carry no suffix, unlike those of
    // Search. If nothing was loaded, each cast fails and the result is no item.
    TCariBase *found = FCariBaseService.GetById(aId);
    if (auto *cari = dynamic_cast<TCari *>(found))
        return TSearchButtonEditItem{cari->HesapUnvani(), aId, kCari, cari};
    if (auto *hasta = dynamic_cast<THasta *>(found))
        return TSearchButtonEditItem{AdiSoyadi(hasta->Adi(), hasta->Soyadi()), aId, kHasta, hasta};
    if (auto *kurum = dynamic_cast<TKurum *>(found))
        return TSearchButtonEditItem{kurum->Adi(), aId, kKurum, kurum};
    if (auto *doktor = dynamic_cast<TDoktor *>(found))
        return TSearchButtonEditItem{AdiSoyadi(doktor->Adi(), doktor->Soyadi()), aId, kDoktor, doktor};
    return std::nullopt;
}
