/*
 * Finds products by barcode, name or classification, edits them, and works out their quantities. A
 * scanned text passes through BarkodOku before it is compared with the ten barcode slots, and a
 * code carried by several products resolves to the lowest id; the single and the bulk look-ups
 * keep to this same rule. Edits such as SetBarkod and the substance links act on FEntity, the
 * current product, so New or Load has to come first. Quantities on hand are read from STOK_BAKIYE,
 * while figures for a day, month or year are summed from STOK_HAREKET. The sub-services all share
 * this service's object manager.
 */
#include "stock/StokService.h"

#include <QSet>

#include "common/ApplicationExceptions.h"
#include "common/ToolsGS1.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokEndikasyon.h"
#include "data/StokEtken.h"
#include "data/StokUrunGrubu.h"
#include "stock/StokSorgu.h"

using kalmora::orm::Condition;
using kalmora::orm::Prop;

// Maps an index onto the numbered barcode fields so that loops can walk them: 0 reads Barkod1 and
// 9 reads Barkod10. The last field is the default branch, so an index outside 0..9 lands there and
// is not refused; callers loop from 0 to 9. SetBarkodSlot has to keep the same mapping.
QString TStokService::BarkodSlot(const TStok &s, int i)
{
    switch (i) {
    case 0: return s.Barkod1();
    case 1: return s.Barkod2();
    case 2: return s.Barkod3();
    case 3: return s.Barkod4();
    case 4: return s.Barkod5();
    case 5: return s.Barkod6();
    case 6: return s.Barkod7();
    case 7: return s.Barkod8();
    case 8: return s.Barkod9();
    default: return s.Barkod10();
    }
}

// The writing side of BarkodSlot. It changes the entity in memory only; saving is left to the
// caller.
void TStokService::SetBarkodSlot(TStok &s, int i, const QString &v)
{
    switch (i) {
    case 0: s.SetBarkod1(v); break;
    case 1: s.SetBarkod2(v); break;
    case 2: s.SetBarkod3(v); break;
    case 3: s.SetBarkod4(v); break;
    case 4: s.SetBarkod5(v); break;
    case 5: s.SetBarkod6(v); break;
    case 6: s.SetBarkod7(v); break;
    case 7: s.SetBarkod8(v); break;
    case 8: s.SetBarkod9(v); break;
    default: s.SetBarkod10(v); break;
    }
}

namespace {

// The active-substance and indication lists of a product work alike: links
// to a look-up entry, kept by transient id while the card is edited.
template <class Dto, class Link, class EntryOf>
TOwningList<Dto> EntryDtoList(const TStok *aStok, const kalmora::orm::List<Link> &aLinks, EntryOf aEntryOf)
{
    // Builds one row per link, in any state of editing. Both DTO types are filled by position, so
    // their fields must stay in the order link id, transient id, product id, entry id, code,
    // description.
    TOwningList<Dto> list;
    for (const Link *e : aLinks.Items()) {
        const auto *m = aEntryOf(e);
        // A link whose entry is not set still gets a row, with entry id 0 and empty texts, so that
        // the user can see and remove it by its transient id.
        list.push_back(std::make_unique<Dto>(Dto{e->Id(), e->TransientId(), aStok->Id(), m ? m->Id() : 0,
                                                 m ? m->Kod() : QString(), m ? m->Aciklama() : QString()}));
    }
    // Sorted by description in plain QString order; the stable sort keeps links with equal
    // descriptions in the order of the product's own list.
    std::stable_sort(list.begin(), list.end(), [](const auto &a, const auto &b) { return a->Aciklama < b->Aciklama; });
    return list;
}

// Compares descriptions exactly, letter case included. Links without an entry are passed over
// instead of being dereferenced.
template <class Link, class EntryOf>
bool HasEntryWithAciklama(const kalmora::orm::List<Link> &aLinks, EntryOf aEntryOf, const QString &aAciklama)
{
    for (const Link *e : aLinks.Items())
        if (aEntryOf(e) && aEntryOf(e)->Aciklama() == aAciklama)
            return true;
    return false;
}

// Returns a pointer into the product's list, which keeps ownership: it must not be deleted by the
// caller and is not to be used once the link has been removed.
template <class Link>
Link *LinkByTransientId(const kalmora::orm::List<Link> &aLinks, const QString &aTransientId)
{
    for (Link *e : aLinks.Items())
        if (e->TransientId() == aTransientId)
            return e;
    return nullptr;
}

} // namespace

TStokService::TStokService() : TServiceBase()
{
    CreateSubServices();
}

TStokService::TStokService(bool aOwnsObjects) : TServiceBase(aOwnsObjects)
{
    CreateSubServices();
}

TStokService::TStokService(kalmora::orm::ObjectManager &aManager) : TServiceBase(aManager)
{
    CreateSubServices();
}

TStokService::TStokService(kalmora::orm::ObjectManager &aManager, bool aOwnsObjects)
    : TServiceBase(aManager, aOwnsObjects)
{
    CreateSubServices();
}

TStokService::~TStokService() = default;

// Every constructor calls this after the base class is built, because it needs FManager. Handing
// the same manager to all sub-services lets an entity read through one of them, such as a
// substance, be linked to a product held by another.
void TStokService::CreateSubServices()
{
    auto &m = *FManager;
    FSeriMiadService = std::make_unique<TSeriMiadService>(m);
    FStokHareketService = std::make_unique<TStokHareketService>(m);
    FUrunGrubuService = std::make_unique<TStokUrunGrubuService>(m);
    FDepartmanService = std::make_unique<TStokDepartmanService>(m);
    FFarmasotikFormService = std::make_unique<TStokFarmasotikFormService>(m);
    FFarmasotikSekilService = std::make_unique<TStokFarmasotikSekilService>(m);
    FFarmakolojikGrupService = std::make_unique<TStokFarmakolojikGrupService>(m);
    FDozService = std::make_unique<TStokDozService>(m);
    FAzamiDozService = std::make_unique<TStokAzamiDozService>(m);
    FKullanimSekliService = std::make_unique<TStokKullanimSekliService>(m);
    FFirmaService = std::make_unique<TStokFirmaService>(m);
    FButceTalimatiService = std::make_unique<TStokButceTalimatiService>(m);
    FPerakendeUyariService = std::make_unique<TStokPerakendeUyariService>(m);
    FReceteUyariService = std::make_unique<TStokReceteUyariService>(m);
    FIcAdetService = std::make_unique<TStokIcAdetService>(m);
    FRafService = std::make_unique<TStokRafService>(m);
    FAtcKoduService = std::make_unique<TStokAtcKoduService>(m);
    FIcBirimService = std::make_unique<TStokIcBirimService>(m);
    FFormulBirimService = std::make_unique<TStokFormulBirimService>(m);
    FOzelGrup1Service = std::make_unique<TStokOzelGrup1Service>(m);
    FOzelGrup2Service = std::make_unique<TStokOzelGrup2Service>(m);
    FOzelGrup3Service = std::make_unique<TStokOzelGrup3Service>(m);
    FStokFiyatService = std::make_unique<TStokFiyatService>(m);
    FStokEtkenMaddeService = std::make_unique<TStokEtkenMaddeService>(m);
    FStokEndikasyonMaddeService = std::make_unique<TStokEndikasyonMaddeService>(m);
}

void TStokService::AfterNew(TStok *aEntity)
{
    aEntity->SetDurum(true);
    aEntity->SetReceteTipi(rtSatisiSerbest);
    aEntity->SetReceteHesapTipi(rhtIlac);
    aEntity->SetRReceteUyariTip(rrstipKirmizi);
}

// Refuses a product whose type is neither of the two known ones, then trims the barcodes in place.
// The trimming matters for look-ups: BarkodOku trims the scanned text, and GetByBarkodlarBirlikte
// compares it with the slots character by character, so a stored code with a blank at its end
// would not be found.
void TStokService::SaveValidate(TStok *aEntity)
{
    if (aEntity->StokTipi() != stIlac && aEntity->StokTipi() != stIlacDisi)
        throw Exception(QStringLiteral("Stok Tipi Belirtilmemiş!"));
    for (int i = 0; i < 10; ++i) {
        const QString b = BarkodSlot(*aEntity, i);
        const QString t = b.trimmed();
        if (t != b)
            SetBarkodSlot(*aEntity, i, t);
    }
}

// --- look-ups -----------------------------------------------------------------

QString TStokService::BarkodOku(const QString &aScan)
{
    // Prefixes and outer blanks go first, since the length and the leading digits are tested next.
    const QString t = Tools::KarekodOnEkleriniAt(aScan).trimmed();
    // Both tests are needed: an ordinary 13-digit barcode may itself begin with 01 or 801.
    // "8012345678901" has 13 characters and is returned as it stands, while "01" followed by a
    // 14-digit product number has at least 16 and is taken apart.
    if (t.size() > 13 && (t.startsWith(u"01") || t.startsWith(u"801"))) {
        QString barkod, seri, parti;
        QDate miad;
        // Only the product code is kept; serial, lot and expiry are read because the parser gives
        // them together. If the parser finds no product code the result is empty, which the
        // look-ups treat as no product.
        Tools::FetchBarcode(t, otipOkumaTip0, barkod, seri, parti, miad);
        return barkod;
    }
    return t;
}

// The id of the first product other than aHaric carrying the code in any
// slot; each slot has an index of its own.
int TStokService::BarkodluStokId(const QString &aBarkod, int aHaric)
{
    // Materialised first: with "ORDER BY ID LIMIT 1" the planner would walk
    // the primary key instead of probing the barcode index.
    const QVariant id = StokSorgu::Deger(*FManager,
                                         QStringLiteral("WITH b AS MATERIALIZED (SELECT ID FROM STOK WHERE ")
                                             + StokSorgu::BarkodKosulu(QString(), 1)
                                             + QStringLiteral(") SELECT min(ID) FROM b WHERE ID <> $2"),
                                         {aBarkod, aHaric});
    // min() over no rows still gives one row, holding NULL, so "not found" arrives here as a null
    // value and becomes 0. For the same reason 0 serves as aHaric when no product is to be left
    // out.
    return id.isValid() && !id.isNull() ? id.toInt() : 0;
}

// Reads the scan, finds the lowest id carrying the code and loads that product. nullptr stands
// both for an unreadable or empty scan and for a code that no product has.
TStok *TStokService::GetByBarkodWithFirst(const QString &aBarkod)
{
    const QString barkod = BarkodOku(aBarkod);
    if (barkod.isEmpty())
        return nullptr;
    const int id = BarkodluStokId(barkod, 0);
    return id ? GetById(id) : nullptr;
}

namespace {

// (KOD, ID) rows: each code of the text array aParam (a marker: $1, ?) with
// the lowest id of the products carrying it. A few codes each probe the
// barcode index on their own; the ids go through a subquery that is not
// flattened (a plain min(ID) would walk the primary key instead). Many codes
// are matched in one pass over the products' slots: thousands of probes cost
// more, all the more while the index holds the pending entries of many
// recent updates.
QString BarkodIdSorgusu(qsizetype aKodSayisi, const QString &aParam)
{
    // The limit belongs to the first form: 1000 codes are still probed one by one, 1001 are
    // matched in a single pass.
    constexpr qsizetype kTekTekEnFazla = 1000;
    // The condition text comes with the marker "$1::text", which is replaced here by the column of
    // the unnested array. The replacement depends on that exact spelling: if BarkodKosulu wrote
    // its marker differently, nothing would be replaced and the query would compare with the wrong
    // parameter. This form returns a row for every code, with a NULL id where no product carries
    // it.
    if (aKodSayisi <= kTekTekEnFazla)
        return QStringLiteral("SELECT b.KOD, (SELECT min(x.ID) FROM (SELECT s.ID FROM STOK s WHERE ")
               + StokSorgu::BarkodKosulu(QStringLiteral("s"), 1).replace(QStringLiteral("$1::text"), QStringLiteral("b.KOD"))
               + QStringLiteral(" OFFSET 0) x) FROM unnest(%1::text[]) AS b(KOD)").arg(aParam);
    // Here each product is spread into one row per slot and joined to the codes. The inner join
    // leaves out codes without a product, unlike the form above, so callers must cope with both a
    // missing row and a NULL id.
    return QStringLiteral("SELECT k.KOD, min(x.ID) FROM unnest(%1::text[]) AS k(KOD) JOIN "
                          "(SELECT s.ID, b.KOD FROM STOK s CROSS JOIN LATERAL unnest(")
               .arg(aParam)
           + StokSorgu::BarkodDizisi(QStringLiteral("s")) + QStringLiteral(") AS b(KOD)) x ON x.KOD = k.KOD GROUP BY k.KOD");
}

// The read form of each code -> the code as given.
QHash<QString, QString> OkunanBarkodlar(const QStringList &aBarkodlar)
{
    // Keyed by the read form, so each barcode is looked up once. When two given texts read to the
    // same barcode, say a pack's data-matrix text and its plain barcode, the later one replaces
    // the earlier, and results are then reported under the later text only.
    QHash<QString, QString> okunan;
    for (const QString &b : aBarkodlar) {
        const QString barkod = TStokService::BarkodOku(b);
        if (!barkod.isEmpty())
            okunan.insert(barkod, b);
    }
    return okunan;
}

} // namespace

// Resolves many codes in one statement. The result is keyed by the texts as the caller gave them,
// not by their read form; codes that name no product have no entry.
QHash<QString, int> TStokService::GetIdsByBarkodlarWithFirst(const QStringList &aBarkodlar)
{
    const QHash<QString, QString> okunan = OkunanBarkodlar(aBarkodlar);
    QHash<QString, int> r;
    if (okunan.isEmpty())
        return r;
    // The lowest id of the products carrying a code wins, as for one barcode.
    QSqlQuery q = StokSorgu::Sec(*FManager, BarkodIdSorgusu(okunan.size(), QStringLiteral("$1")),
                                 {StokSorgu::MetinDizisi(QStringList(okunan.keyBegin(), okunan.keyEnd()))});
    // A NULL id, which the one-by-one query form gives for an unknown code, turns into 0 and is
    // dropped here.
    while (q.next())
        if (const int id = q.value(1).toInt(); id > 0)
            r.insert(okunan.value(q.value(0).toString()), id);
    return r;
}

// Finds and loads the products in a single statement, the id query being nested in the condition.
// The rows come back without saying which code they were found for, so the codes are matched again
// below from the slots.
QHash<QString, TStok *> TStokService::GetByBarkodlarBirlikte(const QStringList &aBarkodlar)
{
    const QHash<QString, QString> okunan = OkunanBarkodlar(aBarkodlar);
    QHash<QString, TStok *> r;
    if (okunan.isEmpty())
        return r;
    const QList<TStok *> stoklar =
        GetAll()
            .Where(Condition::Sql(QStringLiteral("{Id} IN (SELECT k.ID FROM (") + BarkodIdSorgusu(okunan.size(), QStringLiteral("?"))
                                      + QStringLiteral(") k(KOD, ID))"),
                                  {StokSorgu::MetinDizisi(QStringList(okunan.keyBegin(), okunan.keyEnd()))}))
            .List();
    // Each code's product among those read: the lowest id carrying it, which
    // is the one read for it (a product read for another code that carries
    // it too has a higher id).
    for (TStok *s : stoklar)
        for (int i = 0; i < 10; ++i) {
            // The same product can serve several codes: each slot is checked on its own and may
            // fill a different entry.
            const QString kod = BarkodSlot(*s, i);
            const auto it = okunan.constFind(kod);
            if (kod.isEmpty() || it == okunan.constEnd())
                continue;
            // The reference creates a null entry on first use and is filled at once, so no null
            // stays in the result. With products 7 and 12 both carrying a code, 7 ends up in the
            // entry whichever of them was read first.
            TStok *&hedef = r[it.value()];
            if (!hedef || s->Id() < hedef->Id())
                hedef = s;
        }
    return r;
}

// Turns an id per code into a product per code with at most one query. Ids already attached to the
// manager are not read again, and several codes may point to the same product.
QHash<QString, TStok *> TStokService::GetByIdler(const QHash<QString, int> &aIdler)
{
    QVariantList yuklenecek;
    QSet<int> gorulen;
    for (const int id : aIdler)
        if (!FManager->FindAttached<TStok>(id) && !gorulen.contains(id)) {
            // Two codes of one product give the same id twice; the set keeps it from being asked
            // for twice.
            gorulen.insert(id);
            yuklenecek << id;
        }
    // The returned list is not used: the query is run so that the products become attached to the
    // manager, where the loop below picks them up by id.
    if (!yuklenecek.isEmpty())
        GetAll().Where(Prop(QStringLiteral("Id")).In(yuklenecek)).List();
    QHash<QString, TStok *> r;
    // An id whose product no longer exists is still not attached after the query and gets no
    // entry, so callers have to test for a missing key.
    for (auto it = aIdler.cbegin(); it != aIdler.cend(); ++it)
        if (TStok *s = FManager->FindAttached<TStok>(it.value()))
            r.insert(it.key(), s);
    return r;
}

// Works in two steps, ids first and products second, and so reuses products the manager already
// holds, where GetByBarkodlarBirlikte reads them all in one statement.
QHash<QString, TStok *> TStokService::GetByBarkodlarWithFirst(const QStringList &aBarkodlar)
{
    return GetByIdler(GetIdsByBarkodlarWithFirst(aBarkodlar));
}

// Like GetByBarkodWithFirst but passing over aStokId, which answers whether another product
// carries the code. For products 5 and 9 with the same code, leaving out 5 gives 9, and leaving
// out 9 gives 5.
TStok *TStokService::GetByBarkodWithFirst2(int aStokId, const QString &aBarkod)
{
    const QString barkod = BarkodOku(aBarkod);
    if (barkod.isEmpty())
        return nullptr;
    const int id = BarkodluStokId(barkod, aStokId);
    return id ? GetById(id) : nullptr;
}

// Matches the whole name, not a part of it. Several products may share a name, hence the list.
QList<TStok *> TStokService::GetByUrunAdiGetAll(const QString &aUrunAdi)
{
    return GetAll().Where(Prop(QStringLiteral("UrunAdi")) == aUrunAdi).OrderBy(QStringLiteral("Id")).List();
}

// Returns the match with the lowest id. With estNone no condition is added, so the result is
// simply the first product of the table.
TStok *TStokService::SearchByUrunAdi(const QString &aUrunAdi, TEntitySearchType aSearchExpression)
{
    auto c = GetAll();
    if (aSearchExpression != estNone)
        c.Where(Condition::Sql(QStringLiteral("upper({UrunAdi}) LIKE upper(?)"),
                               {StokSorgu::LikeDeseni(aUrunAdi, aSearchExpression)}));
    return c.OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

QList<TStok *> TStokService::SearchByUrunAdiGetAll(const QString &aUrunAdi)
{
    return GetAll()
        .Where(Condition::Sql(QStringLiteral("upper({UrunAdi}) LIKE upper(?)"), {StokSorgu::LikeDeseni(aUrunAdi, estContains)}))
        .OrderBy(QStringLiteral("UrunAdi"))
        .List();
}

// Take(1) after the ordering means that UniqueResult sees at most one row, even where several
// products share the value; the lowest id is chosen.
TStok *TStokService::GetStokByFBID(int aFBID)
{
    return GetAll().Where(Prop(QStringLiteral("FbId")) == aFBID).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

QList<TStok *> TStokService::GetAllByUrunGrubu(TStokUrunGrubu *aUrunGrubu)
{
    if (!aUrunGrubu)
        return {};
    return GetAll().Where(Prop(QStringLiteral("UrunGrubu.Id")) == aUrunGrubu->Id()).OrderBy(QStringLiteral("Id")).List();
}

// Selects by the start of the ATC code: "J01CA04" is taken, "J02AC01" is not.
QList<TStok *> TStokService::GetAntibiyotikList()
{
    return GetAll().Where(Prop(QStringLiteral("AtcKodu.Kod")).Like(QStringLiteral("J01%"))).OrderBy(QStringLiteral("Id")).List();
}

QList<TStok *> TStokService::GetRReceteGirisUyariStokList()
{
    return GetAll()
        .Where(Prop(QStringLiteral("RReceteUyariTip")) != 0)
        .OrderBy(QStringLiteral("RReceteUyariTip"))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

// Compares two columns in the database, the product's own type and that of its group, so no
// product has to be loaded to be tested.
QList<TStok *> TStokService::GetStokTipiUyumsuzOlanlar()
{
    return GetAll()
        .Where(!Prop(QStringLiteral("StokTipi")).EqualsMember(Prop(QStringLiteral("UrunGrubu.StokTipi"))))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

QList<TStok *> TStokService::GetStokListByKdvOrani(double aKdvOrani)
{
    return GetAll().Where(Prop(QStringLiteral("KdvOrani")) == aKdvOrani).OrderBy(QStringLiteral("Id")).List();
}

QList<kalmora::orm::ResultRow> TStokService::GetStokList()
{
    return StokSorgu::Satirlar(*FManager, QStringLiteral("SELECT ID AS ID, BARKOD_1 AS BARKOD, URUN_ADI AS URUNADI "
                                                         "FROM STOK ORDER BY URUN_ADI, ID"));
}

// Hands back the criteria without running it, so the caller can add conditions or an order.
// aSearchField is the name of an entity property, not of a column. An empty text or estNone leaves
// the list unfiltered.
kalmora::orm::Criteria<TStok> TStokService::Search(const QString &aSearchField, const QString &aSearchText,
                                                   TEntitySearchType aSearchExpression)
{
    auto c = GetAll();
    if (!aSearchText.isEmpty() && aSearchExpression != estNone)
        c.Where(Prop(aSearchField).ILike(StokSorgu::LikeDeseni(aSearchText, aSearchExpression)));
    return c;
}

// Each filter that is given adds its condition and its parameter together; the markers are
// positional, so the two must be appended in the same order. A null pointer, or rtHepsi for the
// prescription type, means no restriction.
QList<kalmora::orm::ResultRow> TStokService::GetBrowseListAsCursor(TEntitySearchType aEntitySearchType,
                                                                  TStokUrunGrubu *aUrunGrubu, TStokFirma *aFirma,
                                                                  TReceteTipi aReceteTipi, TStokAtcKodu *aAtcKodu,
                                                                  TStokEtkenMadde *aEtkenMadde,
                                                                  const QString &aSearchText)
{
    QString sql = QStringLiteral("SELECT s.ID AS ID, s.BARKOD_1 AS BARKOD, s.URUN_ADI AS URUNADI, "
                                 "coalesce(b.GIREN - b.CIKAN, 0)::double precision AS BAKIYE "
                                 "FROM STOK s LEFT JOIN STOK_BAKIYE b ON b.STOK_ID = s.ID WHERE true");
    QVariantList params;
    if (aUrunGrubu) {
        sql += QStringLiteral(" AND s.URUN_GRUBU_ID = ?");
        params << aUrunGrubu->Id();
    }
    if (aFirma) {
        sql += QStringLiteral(" AND s.FIRMA_ID = ?");
        params << aFirma->Id();
    }
    if (aReceteTipi != rtHepsi) {
        sql += QStringLiteral(" AND s.RECETE_TIPI = ?");
        params << int(aReceteTipi);
    }
    if (aAtcKodu) {
        sql += QStringLiteral(" AND s.ATC_KODU_ID = ?");
        params << aAtcKodu->Id();
    }
    if (aEtkenMadde) {
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM STOK_ETKEN e WHERE e.STOK_ID = s.ID AND e.STOK_ETKEN_MADDE_ID = ?)");
        params << aEtkenMadde->Id();
    }
    // Semicolons separate the words; blank pieces are dropped, so "par; ;500" gives "par" and
    // "500", and a text of separators alone does not filter.
    QStringList words;
    for (const QString &w : aSearchText.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!w.trimmed().isEmpty())
            words << w.trimmed();
    if (!words.isEmpty() && aEntitySearchType != estNone) {
        QStringList barkod, ad;
        QVariantList barkodParams, adParams;
        // All words have to match in the same place: either every one in the first barcode or
        // every one in the name. With "par;500" and a contains search, a product with "par" in its
        // name and "500" only in its barcode is not listed.
        for (const QString &w : words) {
            const QString pattern = StokSorgu::LikeDeseni(w, aEntitySearchType);
            barkod << QStringLiteral("s.BARKOD_1 LIKE ?");
            barkodParams << pattern;
            ad << QStringLiteral("upper(s.URUN_ADI) LIKE upper(?)");
            adParams << pattern;
        }
        sql += QStringLiteral(" AND ((") + barkod.join(QStringLiteral(" AND ")) + QStringLiteral(") OR (")
            + ad.join(QStringLiteral(" AND ")) + QStringLiteral("))");
        // The barcode conditions stand before the name conditions in the text, so their parameters
        // go first too.
        params << barkodParams << adParams;
    }
    sql += QStringLiteral(" ORDER BY s.URUN_ADI, s.ID");
    return StokSorgu::Satirlar(*FManager, sql, params);
}

// --- product edits ------------------------------------------------------------

TStok *TStokService::AddStok(const QString &aBarkod1, const QString &aUrunAdi, TStokUrunGrubu *aUrunGrubu)
{
    New();
    FEntity->SetBarkod1(aBarkod1);
    FEntity->SetUrunAdi(aUrunAdi);
    FEntity->SetUrunGrubu(aUrunGrubu);
    if (aUrunGrubu) {
        // The group's defaults, as every new product of the group takes them.
        const TStok varsayilan(QString(), QString(), aUrunGrubu, rtSatisiSerbest, rhtIlac);
        FEntity->SetKdvOrani(varsayilan.KdvOrani());
        FEntity->SetKarOrani(varsayilan.KarOrani());
        FEntity->SetStokTipi(varsayilan.StokTipi());
    }
    FEntity->SetReceteHesapTipi(rhtIlac);
    FEntity->SetReceteTipi(rtSatisiSerbest);
    Save();
    return FEntity;
}

// Puts the code into the first free slot of the current product, unless one of its slots holds it
// already. With all ten slots taken, or no current product, nothing changes. The code is compared
// and stored as given, and the caller saves.
void TStokService::SetBarkod(const QString &aBarkod)
{
    if (!FEntity)
        return;
    for (int i = 0; i < 10; ++i)
        if (BarkodSlot(*FEntity, i) == aBarkod)
            return;
    for (int i = 0; i < 10; ++i)
        if (BarkodSlot(*FEntity, i).isEmpty()) {
            SetBarkodSlot(*FEntity, i, aBarkod);
            return;
        }
}

void TStokService::SetStokRaf(int aStokId, TStokRaf *aStokRaf)
{
    if (TStok *s = GetById(aStokId)) {
        s->SetRafi(aStokRaf);
        FManager->Flush();
    }
}

// Writes the one column by direct SQL, without loading the product. Table and column names are
// taken from the entity mapping; only the values travel as parameters.
void TStokService::SetVademecumId(int aStokId, int aVademecumId)
{
    auto &r = Repository();
    r.ExecuteSqlStatement(QStringLiteral("update ") + r.GetTableName() + QStringLiteral(" set ")
                              + r.GetColumnName(QStringLiteral("VademecumId")) + QStringLiteral(" = $1::integer where ")
                              + r.GetColumnName(QStringLiteral("Id")) + QStringLiteral(" = $2::integer"),
                          {aVademecumId, aStokId});
}

TStokEtkenMadde *TStokService::GetStokEtkenMaddeByAciklama(const QString &aAciklama)
{
    return FStokEtkenMaddeService->GetAll()
        .Where(Prop(QStringLiteral("Aciklama")) == aAciklama)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

// The name is matched exactly, so a different spelling creates a new entry. The pointer is
// released only after Save has returned; until then an exception would free the new object.
TStokEtkenMadde *TStokService::GetEtkenMaddeAddIfNotExists(const QString &aAciklama)
{
    if (TStokEtkenMadde *m = GetStokEtkenMaddeByAciklama(aAciklama))
        return m;
    auto m = std::make_unique<TStokEtkenMadde>();
    m->SetAciklama(aAciklama);
    FStokEtkenMaddeService->Save(m.get());
    return m.release();
}

bool TStokService::GetStokEtkenByAciklama(TStok *aStok, const QString &aAciklama)
{
    return aStok && HasEntryWithAciklama(aStok->StokEtkenleri(), [](const TStokEtken *e) { return e->StokEtkenMadde(); }, aAciklama);
}

// Adds the substances named in a text such as "A + B" to the product; links it already has stay.
// aStok only supplies the id: the product is loaded as the current entity, replacing the one
// before.
void TStokService::SetStokEtkenMadde(TStok *aStok, const QString &aAciklama)
{
    if (!aStok)
        return;
    Load(aStok->Id());
    if (!FEntity)
        return;
    for (const QString &parca : aAciklama.split(QLatin1Char('+'))) {
        const QString ad = parca.trimmed();
        if (ad.isEmpty())
            continue;
        TStokEtkenMadde *madde = GetEtkenMaddeAddIfNotExists(ad);
        // Tested for each part against the links added so far, so "A + B + A" ends with two links
        // and a repeated call adds none.
        if (GetStokEtkenByAciklama(FEntity, ad))
            continue;
        auto link = std::make_unique<TStokEtken>();
        link->SetStok(FEntity);
        link->SetStokEtkenMadde(madde);
        // Ownership of the link passes to the product's list.
        FEntity->StokEtkenleri().Add(std::move(link));
        Save();
    }
}

TOwningList<TStokEtkenDto> TStokService::GetStokEtkenList(TStok *aStok)
{
    if (!aStok)
        return {};
    return EntryDtoList<TStokEtkenDto>(aStok, aStok->StokEtkenleri(), [](const TStokEtken *e) { return e->StokEtkenMadde(); });
}

TStokEtken *TStokService::FindStokEtkenByTransientId(const QString &aTransientId)
{
    return FEntity ? LinkByTransientId(FEntity->StokEtkenleri(), aTransientId) : nullptr;
}

// Takes the link out of the current product's list; the caller saves. FEntity needs no test of its
// own here, since the search finds nothing without it.
void TStokService::DeleteStokEtkenByTransientId(const QString &aTransientId)
{
    if (TStokEtken *e = FindStokEtkenByTransientId(aTransientId))
        FEntity->StokEtkenleri().Remove(e);
}

bool TStokService::GetStokEndikasyonByAciklama(TStok *aStok, const QString &aAciklama)
{
    return aStok && HasEntryWithAciklama(aStok->StokEndikasyonlari(), [](const TStokEndikasyon *e) { return e->StokEndikasyonMadde(); }, aAciklama);
}

TOwningList<TStokEndikasyonDto> TStokService::GetStokEndikasyonList(TStok *aStok)
{
    if (!aStok)
        return {};
    return EntryDtoList<TStokEndikasyonDto>(aStok, aStok->StokEndikasyonlari(), [](const TStokEndikasyon *e) { return e->StokEndikasyonMadde(); });
}

TStokEndikasyon *TStokService::FindStokEndikasyonByTransientId(const QString &aTransientId)
{
    return FEntity ? LinkByTransientId(FEntity->StokEndikasyonlari(), aTransientId) : nullptr;
}

void TStokService::DeleteStokEndikasyonByTransientId(const QString &aTransientId)
{
    if (TStokEndikasyon *e = FindStokEndikasyonByTransientId(aTransientId))
        FEntity->StokEndikasyonlari().Remove(e);
}

// An empty code never matches; otherwise it would be equal to that of each product that has none.
bool TStokService::GetStokSgkKodu(TStok *aStok, const QString &aKod)
{
    if (!aStok || aKod.isEmpty())
        return false;
    return aStok->SgkKodu() == aKod;
}

// Starts from 0 because GetStokMinMaxValue leaves its outputs alone for a null product or a month
// outside 1..12; the result is then 0.
double TStokService::GetMinValue(TStok *aStok, int aMonth)
{
    double mn = 0, mx = 0;
    GetStokMinMaxValue(aStok, aMonth, mn, mx);
    return mn;
}

double TStokService::GetMaxValue(TStok *aStok, int aMonth)
{
    double mn = 0, mx = 0;
    GetStokMinMaxValue(aStok, aMonth, mn, mx);
    return mx;
}

// Months are numbered from 1. Without a product or a valid month the two outputs are not written,
// so callers have to give them a value beforehand.
void TStokService::GetStokMinMaxValue(TStok *aStok, int aMonth, double &aMinValue, double &aMaxValue)
{
    if (!aStok)
        return;
    switch (aMonth) {
    case 1: aMinValue = aStok->Minimum01(); aMaxValue = aStok->Maximum01(); break;
    case 2: aMinValue = aStok->Minimum02(); aMaxValue = aStok->Maximum02(); break;
    case 3: aMinValue = aStok->Minimum03(); aMaxValue = aStok->Maximum03(); break;
    case 4: aMinValue = aStok->Minimum04(); aMaxValue = aStok->Maximum04(); break;
    case 5: aMinValue = aStok->Minimum05(); aMaxValue = aStok->Maximum05(); break;
    case 6: aMinValue = aStok->Minimum06(); aMaxValue = aStok->Maximum06(); break;
    case 7: aMinValue = aStok->Minimum07(); aMaxValue = aStok->Maximum07(); break;
    case 8: aMinValue = aStok->Minimum08(); aMaxValue = aStok->Maximum08(); break;
    case 9: aMinValue = aStok->Minimum09(); aMaxValue = aStok->Maximum09(); break;
    case 10: aMinValue = aStok->Minimum10(); aMaxValue = aStok->Maximum10(); break;
    case 11: aMinValue = aStok->Minimum11(); aMaxValue = aStok->Maximum11(); break;
    case 12: aMinValue = aStok->Minimum12(); aMaxValue = aStok->Maximum12(); break;
    default: break;
    }
}

// --- quantities ---------------------------------------------------------------

double TStokService::GetBakiye(int aStokId)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce((SELECT (GIREN - CIKAN)::double precision FROM STOK_BAKIYE "
                                           "WHERE STOK_ID = ?), 0)"),
                            {aStokId})
        .toDouble();
}

// One statement for many products. The ids drive the query, so each one asked for has an entry, 0
// where the summary has no row; an id given twice shares one entry.
QHash<int, double> TStokService::GetBakiyeler(const QList<int> &aStokIdler)
{
    QHash<int, double> r;
    if (aStokIdler.isEmpty())
        return r;
    QSqlQuery q = StokSorgu::Sec(*FManager,
                                 QStringLiteral("SELECT i.ID, coalesce((SELECT (b.GIREN - b.CIKAN)::double precision FROM STOK_BAKIYE b "
                                                "WHERE b.STOK_ID = i.ID), 0) FROM unnest($1::int[]) AS i(ID)"),
                                 {StokSorgu::IdDizisi(aStokIdler)});
    while (q.next())
        r.insert(q.value(0).toInt(), q.value(1).toDouble());
    return r;
}

// The quantity at the end of a day, summed from the movements because the summary keeps no dates.
// The bound is the start of the next day, exclusive: for 5 March 14:30 every movement before 6
// March 00:00 counts.
double TStokService::GetBakiyeByTarih(int aStokId, const QDateTime &aTarih)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce(sum(GIREN), 0) - coalesce(sum(CIKAN), 0) FROM STOK_HAREKET "
                                           "WHERE STOK_ID = ? AND ") + StokSorgu::SayilanHareket()
                                + QStringLiteral(" AND ISLEM_TARIHI < ?"),
                            {aStokId, StokSorgu::SonrakiGun(aTarih)})
        .toDouble();
}

// Product totals from the summary, both 0 when it has no row. aStok is dereferenced without a
// test, here and in the other quantity methods that take a pointer, so it must not be null.
void TStokService::GetGirenCikan(TStok *aStok, double &aGiren, double &aCikan)
{
    QSqlQuery q = StokSorgu::Sec(*FManager,
                                 QStringLiteral("SELECT GIREN::double precision, CIKAN::double precision FROM STOK_BAKIYE "
                                                "WHERE STOK_ID = ?"),
                                 {aStok->Id()});
    const bool var = q.next();
    aGiren = var ? q.value(0).toDouble() : 0;
    aCikan = var ? q.value(1).toDouble() : 0;
}

// Both days count in full: the period runs from the start of the first to the start of the day
// after the last.
void TStokService::GetGirenCikanByTarih(TStok *aStok, double &aGiren, double &aCikan, const QDateTime &aBaslangicTarih,
                                        const QDateTime &aBitisTarih)
{
    QSqlQuery q = StokSorgu::Sec(*FManager,
                                 QStringLiteral("SELECT coalesce(sum(GIREN), 0), coalesce(sum(CIKAN), 0) FROM STOK_HAREKET "
                                                "WHERE STOK_ID = ? AND ") + StokSorgu::SayilanHareket()
                                     + QStringLiteral(" AND ISLEM_TARIHI >= ? AND ISLEM_TARIHI < ?"),
                                 {aStok->Id(), StokSorgu::GunBasi(aBaslangicTarih), StokSorgu::SonrakiGun(aBitisTarih)});
    // An aggregate without GROUP BY gives exactly one row, and coalesce makes it 0 where nothing
    // matches, so no test for a missing row is needed.
    q.next();
    aGiren = q.value(0).toDouble();
    aCikan = q.value(1).toDouble();
}

// aisSatilanlar narrows the outgoing sum only: when false, "NOT ?" is true and every outgoing
// movement counts; when true, only document types 2 and 3 do. The incoming sum is the same either
// way.
void TStokService::GetGirenCikanByYilAy(TStok *aStok, int aYil, int aAy, bool aisSatilanlar, double &aGiren,
                                        double &aCikan)
{
    // The month is a half-open range, so its length does not matter: year 2024, month 12 runs from
    // 1 December 2024 up to but not including 1 January 2025.
    const QDate ilk(aYil, aAy, 1);
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT coalesce(sum(GIREN), 0), coalesce(sum(CIKAN) FILTER (WHERE NOT ? OR FIS_TIPI IN (2, 3)), 0) "
                       "FROM STOK_HAREKET WHERE STOK_ID = ? AND ") + StokSorgu::SayilanHareket()
            + QStringLiteral(" AND ISLEM_TARIHI >= ? AND ISLEM_TARIHI < ?"),
        {aisSatilanlar, aStok->Id(), QDateTime(ilk, QTime(0, 0)), QDateTime(ilk.addMonths(1), QTime(0, 0))});
    q.next();
    aGiren = q.value(0).toDouble();
    aCikan = q.value(1).toDouble();
}

double TStokService::GetBorcIlacBakiye(TStok *aStok)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT coalesce(sum(CIKAN), 0) FROM STOK_HAREKET WHERE STOK_ID = ? AND ")
                                + StokSorgu::SayilanHareket() + QStringLiteral(" AND FIS_TIPI = 9"),
                            {aStok->Id()})
        .toDouble();
}

// Splits a year's outgoing quantity by document type in one pass: type 3 goes to aReceteAdet, type
// 2 to aPerakendeAdet, and other types to neither.
void TStokService::GetSatilanByYil(TStok *aStok, int aYil, double &aReceteAdet, double &aPerakendeAdet)
{
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT coalesce(sum(CIKAN) FILTER (WHERE FIS_TIPI = 3), 0), "
                       "coalesce(sum(CIKAN) FILTER (WHERE FIS_TIPI = 2), 0) FROM STOK_HAREKET WHERE STOK_ID = ? AND ")
            + StokSorgu::SayilanHareket() + QStringLiteral(" AND ISLEM_TARIHI >= ? AND ISLEM_TARIHI < ?"),
        {aStok->Id(), QDateTime(QDate(aYil, 1, 1), QTime(0, 0)), QDateTime(QDate(aYil + 1, 1, 1), QTime(0, 0))});
    q.next();
    aReceteAdet = q.value(0).toDouble();
    aPerakendeAdet = q.value(1).toDouble();
}

int TStokService::GetHareketCount(TStok *aStok, const QDateTime &aIslemTarihi)
{
    // The whole calendar day, temporary rows included.
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT count(*) FROM STOK_HAREKET WHERE STOK_ID = ? AND ISLEM_TARIHI >= ? "
                                           "AND ISLEM_TARIHI < ?"),
                            {aStok->Id(), StokSorgu::GunBasi(aIslemTarihi), StokSorgu::SonrakiGun(aIslemTarihi)})
        .toInt();
}

double TStokService::GetSonAlisFiyatinaGoreMaliyet(int aStokId)
{
    return StokSorgu::Deger(*FManager, QStringLiteral("SELECT dbo.GetStokSonAlisFiyatinaGoreMaliyet(?, localtimestamp)"),
                            {aStokId})
        .toDouble();
}

// One row per movement of type 3 whose prescription has a doctor; the inner joins drop the others,
// while a missing institution only leaves its name empty. The values are read by position, so the
// column list and the reads below must change together.
TOwningList<TStokDoktorlarDto> TStokService::GetStokDoktorlarList(int aStokId)
{
    QSqlQuery q = StokSorgu::Sec(
        *FManager,
        QStringLiteral("SELECT d.CARI_ID, h.FIS_TIPI, h.ISLEM_TARIHI, h.HAREKET_TIPI, h.MIKTAR, h.FIYAT, h.TUTAR, "
                       "d.ADI || ' ' || d.SOYADI, k.ADI "
                       "FROM STOK_HAREKET h JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID "
                       "JOIN DOKTOR d ON d.CARI_ID = r.DOKTOR_CARI_ID LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID "
                       "WHERE h.STOK_ID = ? AND h.FIS_TIPI = 3 ORDER BY h.ISLEM_TARIHI, h.ID"),
        {aStokId});
    TOwningList<TStokDoktorlarDto> list;
    while (q.next()) {
        auto d = std::make_unique<TStokDoktorlarDto>();
        d->DoktorId = q.value(0).toInt();
        d->FisTipi = q.value(1).toInt();
        d->IslemTarihi = q.value(2).toDateTime();
        d->HareketTipi = q.value(3).toInt();
        d->Miktar = q.value(4).toDouble();
        d->Fiyat = q.value(5).toDouble();
        d->Tutar = q.value(6).toDouble();
        d->DoktorAdi = q.value(7).toString();
        d->KurumAdi = q.value(8).toString();
        d->IslemYeri = EnumCaption(TStokFisTipi(d->FisTipi));
        list.push_back(std::move(d));
    }
    return list;
}

// Lists movements of types 2, 3 and 9 with the person behind each: the prescription's patient
// where there is one, otherwise the account of the document. The inner query settles that person
// once, and the outer one uses it to find the name and the institution.
TOwningList<TStokHastalarDto> TStokService::GetStokHastalarList(int aStokId, const QDateTime &aBaslangicTar,
                                                                const QDateTime &aBitisTar)
{
    QString sql = QStringLiteral(
        "SELECT x.KISI, x.FIS_TIPI, x.ISLEM_TARIHI, x.HAREKET_TIPI, x.MIKTAR, x.FIYAT, x.TUTAR, "
        "CASE WHEN x.KISI IS NULL THEN '' ELSE dbo.GetCariHesapUnvani(x.KISI) END, "
        "(SELECT k.ADI FROM HASTA hs JOIN KURUM k ON k.CARI_ID = hs.KURUM_CARI_ID WHERE hs.CARI_ID = x.KISI) "
        "FROM (SELECT h.ID, h.FIS_TIPI, h.ISLEM_TARIHI, h.HAREKET_TIPI, h.MIKTAR, "
        "CASE WHEN h.FIS_TIPI = 2 THEN h.INDIRIMLI_FIYAT ELSE h.FIYAT END AS FIYAT, h.TUTAR, "
        "coalesce(r.HASTA_CARI_ID, f.CARI_ID) AS KISI "
        "FROM STOK_HAREKET h LEFT JOIN STOK_FIS f ON f.ID = h.STOK_FIS_ID "
        "LEFT JOIN RECETE r ON r.STOK_FIS_ID = h.STOK_FIS_ID AND h.FIS_TIPI = 3 "
        "WHERE h.STOK_ID = ? AND h.FIS_TIPI IN (2, 3, 9)");
    QVariantList params{aStokId};
    // An invalid date, or one not later than 1 January 1900, counts as "no limit" on that side.
    if (aBaslangicTar.isValid() && aBaslangicTar.date() > QDate(1900, 1, 1)) {
        sql += QStringLiteral(" AND h.ISLEM_TARIHI >= ?");
        // The parameters follow the markers: product, then start, then end, each added only
        // together with its condition.
        params << StokSorgu::GunBasi(aBaslangicTar);
    }
    if (aBitisTar.isValid() && aBitisTar.date() > QDate(1900, 1, 1)) {
        sql += QStringLiteral(" AND h.ISLEM_TARIHI < ?");
        params << StokSorgu::SonrakiGun(aBitisTar);
    }
    sql += QStringLiteral(") x ORDER BY x.ISLEM_TARIHI, x.ID");
    QSqlQuery q = StokSorgu::Sec(*FManager, sql, params);
    TOwningList<TStokHastalarDto> list;
    while (q.next()) {
        auto d = std::make_unique<TStokHastalarDto>();
        // -1 marks a movement with no person; its name is empty, and so is its institution.
        d->HastaId = q.value(0).isNull() ? -1 : q.value(0).toInt();
        d->FisTipi = q.value(1).toInt();
        d->IslemTarihi = q.value(2).toDateTime();
        d->HareketTipi = q.value(3).toInt();
        d->Miktar = q.value(4).toDouble();
        d->Fiyat = q.value(5).toDouble();
        d->Tutar = q.value(6).toDouble();
        d->HastaAdi = q.value(7).toString();
        d->KurumAdi = q.value(8).toString();
        d->IslemYeri = EnumCaption(TStokFisTipi(d->FisTipi));
        list.push_back(std::move(d));
    }
    return list;
}
