// The serial rules of a document: finding or making the serial row of a
// scanned pack, the rules that keep a pack from being in stock or sold
// twice, removing serial movements, settling serial rows after a save, and
// the serial re-check under lock inside the save.

#include "stock/StokFisService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsGS1.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "data/Takas.h"
#include "platform/orm/Connection.h"
#include "stock/SeriMiadHareketService.h"
#include "stock/SeriMiadService.h"
#include "stock/StokFisKoprusu.h"
#include "stock/StokService.h"
#include "stock/StokSorgu.h"

#include <QHash>
#include <QSet>
#include <algorithm>

using kalmora::orm::Prop;

namespace {

const QString kUyari = QStringLiteral("Uyarı");
// These endings begin with "]" because the caller puts "[" and the serial number in front: serial
// A1 gives "[A1] Nolu Seri ...". Used alone they would read broken.
const QString kIadeEdilemez =
    QStringLiteral("] Nolu Seri Perakende Satıştan satılmadığı için iadesi gerçekleştirilememektedir!");
const QString kCikisYapilmis = QStringLiteral("] Nolu Seri Daha Önceden Çıkışı Yapılmıştır!");
const QString kBaskaHareket = QStringLiteral("] Nolu Serinin başka hareketi mevcuttur, değişiklik yapılamaz!");
constexpr int kMiadUyariSuresi = 3000;

// An invalid date and the placeholder from Tools::EmptyDate() both count as no date, so a caller
// need not know which of the two a screen or a parser handed over.
bool TarihYok(const QDateTime &d)
{
    return !d.isValid() || d.date() == Tools::EmptyDate();
}

// Ids as one text for string_to_array: no quoting needed.
QString IdMetni(const QList<int> &aIds)
{
    // Ids 4 and 9 become "4,9". An empty list becomes an empty text, which string_to_array turns
    // into an array without elements, so a condition such as NOT (h.ID = ANY(...)) then excludes
    // no row.
    QStringList parts;
    parts.reserve(aIds.size());
    for (int id : aIds)
        parts.append(QString::number(id));
    return parts.join(QLatin1Char(','));
}

// Texts joined by the unit separator, which no scanned serial holds.
const QChar kAyirac(0x1F);

} // namespace

// --- look-ups forwarded to the serial services ------------------------------------------

bool TStokFisServiceCore::IsHareketExists(int aSeriMiadId)
{
    return FSeriMiadService->IsHareketExists(aSeriMiadId);
}

bool TStokFisServiceCore::IsHareketExistsOtherThanThis(int aSeriMiadId, int aSeriMiadHareketId)
{
    return FSeriMiadService->IsHareketExistsOtherThanThis(aSeriMiadId, aSeriMiadHareketId);
}

bool TStokFisServiceCore::IsSerininBuHarekettenSonraHareketiVarMi(int aSeriMiadId, int aSeriMiadHareketId)
{
    return FSeriMiadService->IsSerininBuHarekettenSonraHareketiVarMi(aSeriMiadId, aSeriMiadHareketId);
}

TSeriMiadHareket *TStokFisServiceCore::GetSonHareket(int aSeriMiadId)
{
    return FSeriMiadService->GetSonHareket(aSeriMiadId);
}

QHash<int, TSonSeriHareketi> TStokFisServiceCore::GetSonHareketler(const QList<int> &aSeriMiadIdleri)
{
    return FSeriMiadHareketService->GetSonHareketler(aSeriMiadIdleri);
}

QString TStokFisServiceCore::GetSonHareketBilgisi(int aSeriMiadId, const QString &aMsg)
{
    return FSeriMiadService->GetSonHareketBilgisi(aSeriMiadId, aMsg);
}

void TStokFisServiceCore::GetSonHareketBolumu(int aSeriMiadId, TStokFisTipi &aFisTipi, TStokHareketTipi &aHareketTipi)
{
    FSeriMiadService->GetSonHareketBolumu(aSeriMiadId, aFisTipi, aHareketTipi);
}

// Reads the stored movements from the database, so serials added in memory but not yet saved are
// missing, and a document without an id gives an empty list. The order is that of the movement
// ids, and a serial row with two movements in the document appears twice.
QStringList TStokFisServiceCore::GetFistekiSeriMiadIdList()
{
    QStringList ids;
    TStokFis *fis = Fis();
    if (!fis || fis->Id() <= 0)
        return ids;
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT smh.SERI_MIAD_ID FROM STOK_HAREKET sh "
                       "JOIN SERI_MIAD_HAREKET smh ON smh.STOK_HAREKET_ID = sh.ID "
                       "WHERE sh.STOK_FIS_ID = $1 AND smh.SERI_MIAD_ID IS NOT NULL ORDER BY smh.ID"),
        {fis->Id()});
    while (q.next())
        ids.append(q.value(0).toString());
    return ids;
}

// --- the rules ---------------------------------------------------------------------------

TSeriMiad *TStokFisServiceCore::FindSeriMiad(int aStokId, const QString &aSeriNo, const QDateTime &aMiadTarihi,
                                             TStokHareketTipi aStokHareketTipi)
{
    // A pair read ahead is answered from FOnYukluSeriler without a search. An entry of 0 there
    // means the pair was looked for and has no row, which differs from having no entry at all:
    // only the latter goes on to the query.
    if (!aSeriNo.isEmpty()) {
        if (const auto it = FOnYukluSeriler.find({aStokId, aSeriNo}); it != FOnYukluSeriler.end())
            return it->second > 0 ? FSeriMiadService->GetById(it->second) : nullptr;
        return FSeriMiadService->FindSeriByStokIdSeriNo(aStokId, aSeriNo);
    }
    // Without a serial number the direction decides which state the row must be in, so shrtHepsi,
    // which names no direction, cannot be answered.
    if (aStokHareketTipi == shrtHepsi)
        throw Exception(QStringLiteral("Stok Hareket Tipi shrtHepsi Olamaz!"));
    // An incoming pack takes an issued expiry row back, an outgoing one takes one in stock.
    const int durum = aStokHareketTipi == shrtGiris ? smdtCikmis : smdtStokta;
    // Expiry-only rows have neither serial nor batch number and are told apart by product and
    // expiry date alone. Several may match, and ordering by id before Take(1) makes the choice the
    // same on every call.
    return FSeriMiadService->GetAll()
        .Where(Prop(QStringLiteral("Stok.Id")) == aStokId && Prop(QStringLiteral("SeriNo")) == QString()
               && Prop(QStringLiteral("PartiNo")) == QString() && Prop(QStringLiteral("MiadTarihi")) == aMiadTarihi
               && Prop(QStringLiteral("SonDurumu")) == durum)
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

namespace {

// Pairs sorted, each once, as the texts the statements take.
void AnahtarMetinleri(QList<QPair<int, QString>> aAnahtarlar, QString &aStoklar, QString &aSeriler)
{
    // Position i of both texts must describe one pair, so sorting and removing doubles happen on
    // the pairs before they are split. (7,B), (3,A), (7,B) gives "3,7" and A, B joined by the
    // separator.
    std::sort(aAnahtarlar.begin(), aAnahtarlar.end());
    aAnahtarlar.erase(std::unique(aAnahtarlar.begin(), aAnahtarlar.end()), aAnahtarlar.end());
    QStringList stoklar, seriler;
    for (const auto &[stokId, seriNo] : std::as_const(aAnahtarlar)) {
        stoklar.append(QString::number(stokId));
        seriler.append(seriNo);
    }
    aStoklar = stoklar.join(QLatin1Char(','));
    aSeriler = seriler.join(kAyirac);
}

// A transaction lock per pack, taken in one order by every workstation: a
// second save of the same pack waits here until the first has committed.
const QString kSeriKilidi = QStringLiteral(
    "SELECT pg_advisory_xact_lock(k.s, hashtext(k.n)) FROM "
    "(SELECT u.s::int AS s, u.n FROM unnest(string_to_array($1, ','), string_to_array($2, chr(31))) "
    "AS u(s, n) ORDER BY 1, 2) k");

// The packs' rows and their last movements as committed now, apart from the
// movements given in $3.
const QString kSeriDurumuKaynagi = QStringLiteral(
    " FROM unnest(string_to_array($1, ',')::int[], string_to_array($2, chr(31))) AS k(s, n) "
    "JOIN SERI_MIAD sm ON sm.STOK_ID = k.s AND sm.SERI_NO = k.n "
    "LEFT JOIN LATERAL (SELECT h.ID, h.HAREKET_TIPI, h.STOK_HAREKET_ID FROM SERI_MIAD_HAREKET h "
    "  WHERE h.SERI_MIAD_ID = sm.ID AND NOT (h.ID = ANY(string_to_array($3, ',')::int[])) "
    "  ORDER BY h.ID DESC LIMIT 1) l ON TRUE "
    "LEFT JOIN STOK_HAREKET sh ON sh.ID = l.STOK_HAREKET_ID");
// SerileriKilitle reads these six columns by position. A pack without a row in SERI_MIAD yields no
// line at all, while a row without movements yields NULL in the last three columns, which toInt()
// turns into 0.
const QString kSeriDurumu =
    QStringLiteral("SELECT sm.STOK_ID, sm.SERI_NO, sm.ID, l.ID, l.HAREKET_TIPI, sh.STOK_FIS_ID") + kSeriDurumuKaynagi;

} // namespace

// Reads ahead without taking locks. The answers spare FindSeriMiad its single queries, but
// CheckSeriMiad still refreshes a row found this way, because only pairs recorded in a valid
// FOnKilit count as read under lock.
std::map<std::pair<int, QString>, TSeriMiad *> TStokFisServiceCore::SerileriOnYukle(const QList<int> &aStokIdleri,
                                                                                 const QStringList &aSeriNolari)
{
    FOnYukluSeriler.clear();
    std::map<std::pair<int, QString>, TSeriMiad *> bulunan;
    // The two lists run in parallel, product id and serial at the same index. If their lengths
    // differ, the surplus of the longer one is ignored instead of being read past the end.
    const qsizetype n = std::min(aStokIdleri.size(), aSeriNolari.size());
    if (n == 0)
        return bulunan;
    QList<int> idler;
    {
        // The lowest id of a pair, as FindSeriByStokIdSeriNo takes.
        QSqlQuery q = Connection().Select(
            QStringLiteral("SELECT min(sm.ID), sm.STOK_ID, sm.SERI_NO FROM SERI_MIAD sm "
                           "JOIN unnest($1::int[], $2::text[]) AS k(STOK_ID, SERI_NO) "
                           "ON sm.STOK_ID = k.STOK_ID AND sm.SERI_NO = k.SERI_NO GROUP BY sm.STOK_ID, sm.SERI_NO"),
            {StokSorgu::IdDizisi(aStokIdleri.first(n)), StokSorgu::MetinDizisi(aSeriNolari.first(n))});
        while (q.next()) {
            // Only pairs that have a row arrive here. OnYuklenenSeriler enters the remaining ones
            // with 0, so that a later FindSeriMiad knows they were searched for.
            FOnYukluSeriler[{q.value(1).toInt(), q.value(2).toString()}] = q.value(0).toInt();
            idler << q.value(0).toInt();
        }
    }
    OnYuklenenSeriler(aStokIdleri.first(n), aSeriNolari.first(n), idler, bulunan);
    return bulunan;
}

void TStokFisServiceCore::OnYuklenenSeriler(const QList<int> &aStokIdleri, const QStringList &aSeriNolari,
                                            const QList<int> &aIdler,
                                            std::map<std::pair<int, QString>, TSeriMiad *> &aBulunan)
{
    // The rows themselves in one more statement, only when there are any.
    if (!aIdler.isEmpty())
        FSeriMiadService->GetAll()
            .Where(kalmora::orm::Condition::Sql(QStringLiteral("{Id} IN (SELECT unnest(?::int[]))"),
                                                {StokSorgu::IdDizisi(aIdler)}))
            .List();
    // try_emplace leaves an id found by the query alone and adds 0 for a pair the query did not
    // return. Such a pair stays out of aBulunan, so the caller's map holds existing rows only.
    // Empty serials get no entry, since FindSeriMiad never looks them up here.
    for (qsizetype i = 0; i < aStokIdleri.size(); ++i) {
        if (aSeriNolari.at(i).isEmpty())
            continue;
        const auto it = FOnYukluSeriler.try_emplace({aStokIdleri.at(i), aSeriNolari.at(i)}, 0).first;
        if (it->second <= 0)
            continue;
        if (TSeriMiad *seri = FSeriMiadService->GetById(it->second))
            aBulunan[it->first] = seri;
    }
}

// Does in one step what SerileriOnYukle and the first half of SerileriKilitle do apart: locks the
// packs and the product summaries, then reads the packs' state, and prices if a day is given. The
// result is recorded in FOnKilit, so CheckSeriMiad and SerileriKilitle can use it later in the
// same transaction instead of reading again.
std::map<std::pair<int, QString>, TSeriMiad *>
TStokFisServiceCore::SerileriKilitleVeOnYukle(const QList<int> &aStokIdleri, const QStringList &aSeriNolari,
                                              const QList<int> &aBakiyeStokIdleri, const QDateTime &aFiyatGunu)
{
    FOnYukluSeriler.clear();
    // The record of earlier locks is dropped before anything can throw or return early. Otherwise
    // a call that locked nothing could leave the old pairs and states looking current.
    FOnKilit = TOnKilit();
    std::map<std::pair<int, QString>, TSeriMiad *> bulunan;
    kalmora::orm::Connection &baglanti = Connection();
    // The locks are transaction-level advisory locks. Outside an explicit transaction they would
    // end with the statement that took them, and the state read afterwards could change at once.
    if (!baglanti.InTransaction())
        throw Exception(QStringLiteral("Seriler ancak bir işlem içinde kilitlenir!"));
    const qsizetype n = std::min(aStokIdleri.size(), aSeriNolari.size());
    // Units without a serial have no pair to lock here. SerileriKilitle locks the expiry-only rows
    // under a key of its own.
    QList<QPair<int, QString>> anahtarlar;
    for (qsizetype i = 0; i < n; ++i)
        if (!aSeriNolari.at(i).isEmpty())
            anahtarlar.append({aStokIdleri.at(i), aSeriNolari.at(i)});
    // Ids that belong to no stored product are dropped, then the rest is sorted and made unique:
    // 9, 0, 4, 9 becomes 4, 9. Keeping one order in every transaction prevents two of them from
    // waiting for each other.
    QList<int> bakiyeler;
    for (int id : aBakiyeStokIdleri)
        if (id > 0)
            bakiyeler << id;
    std::sort(bakiyeler.begin(), bakiyeler.end());
    bakiyeler.erase(std::unique(bakiyeler.begin(), bakiyeler.end()), bakiyeler.end());
    // Nothing to lock: FOnKilit stays reset, so OnKilitGecerli does not report locks that were
    // never taken.
    if (anahtarlar.isEmpty() && bakiyeler.isEmpty())
        return bulunan;
    // In the statement below, a count can never be negative, so its WHERE filters nothing. It is
    // there to make the database run the whole of k, and with it every pack lock, before the
    // summary function is called.
    QString stokMetni, seriMetni;
    AnahtarMetinleri(anahtarlar, stokMetni, seriMetni);
    // The packs first, then the kept rows and the summaries in product
    // order, as a save takes them: the summaries' locks wait for the packs'.
    baglanti.Execute(QStringLiteral("WITH k AS (") + kSeriKilidi
                         + QStringLiteral(") SELECT dbo.StokOzetleriniKilitle(string_to_array($3, ',')::int[]) "
                                          "WHERE (SELECT count(*) FROM k) >= 0"),
                     {stokMetni, seriMetni, IdMetni(bakiyeler)});
    FOnKilit.Var = true;
    // Ties the record to this transaction. The locks vanish at its commit or rollback, and a later
    // transaction on the same connection must not rely on them.
    FOnKilit.Islem = baglanti.TransactionSerial();
    FOnKilit.Seriler = QSet<QPair<int, QString>>(anahtarlar.cbegin(), anahtarlar.cend());
    FOnKilit.Bakiyeler = QSet<int>(bakiyeler.cbegin(), bakiyeler.cend());
    // A copy, because the states below are read as if these movements were gone. When
    // CheckSeriMiad later adds another id to FSilinecekSeriHareketIdList, the two lists differ and
    // SerileriKilitle reads the states afresh.
    FOnKilit.Silinecekler = FSilinecekSeriHareketIdList;
    // The packs' state and, for a purchase, the products' prices in force on
    // its day, in one statement after the locks (rows of kind 1 and 2).
    const bool fiyatlar = aFiyatGunu.isValid() && !bakiyeler.isEmpty();
    QList<int> idler;
    if (!anahtarlar.isEmpty() || fiyatlar) {
        // Both halves of the UNION need the same thirteen columns with matching types, hence the
        // typed NULLs. Column 0 tells the kind of row; for a pack, 1 is the product, 2 the serial
        // row, 3 the serial number, 6 and 9 the last movement and its direction, 12 that
        // movement's document. A change in one half must be made in the other and in the loop
        // below.
        QString sql = QStringLiteral(
            "SELECT 1, sm.STOK_ID, sm.ID, sm.SERI_NO::text, NULL::float8, NULL::float8, l.ID, NULL::float8, "
            "NULL::timestamp, l.HAREKET_TIPI::int, NULL::float8, NULL::timestamp, sh.STOK_FIS_ID");
        sql += kSeriDurumuKaynagi;
        // These fill $1 to $3 of the shared source. The price query is told to number its
        // parameters from 4, so its four values must be appended after them in the order $4 to $7.
        QVariantList degerler{stokMetni, seriMetni, IdMetni(FSilinecekSeriHareketIdList)};
        if (fiyatlar) {
            FOnKilit.FiyatSiniri = StokSorgu::SonrakiGun(aFiyatGunu);
            FOnKilit.FiyatStoklari = FOnKilit.Bakiyeler;
            sql += QStringLiteral(" UNION ALL ")
                   + FiyatSorgusu(QStringLiteral("2, s.ID, s.STOK_TIPI::int, s.IEGM::text, s.KAR_ORANI, s.KDV_ORANI, a.ID, "
                                                 "a.FIYAT, a.ISLEM_TARIHI, t.ID, t.FIYAT, t.ISLEM_TARIHI, NULL::int"),
                                  4);
            degerler << StokSorgu::IdDizisi(bakiyeler) << int(sfytAlis) << int(sfytSatis) << FOnKilit.FiyatSiniri;
        }
        // Sorting by kind and then by row id brings the lowest id of a pair first, which the
        // try_emplace below relies on: with rows 12 and 30 for one pair, 12 is kept and only 12 is
        // loaded.
        QSqlQuery q = baglanti.Select(sql + QStringLiteral(" ORDER BY 1, 3"), degerler);
        while (q.next()) {
            if (q.value(0).toInt() == 2) {
                // Result columns 1 to 11 move down by one place, without the kind: the product id
                // is at index 0 and the purchase price, column 7, at index 6. Whoever reads
                // FOnKilit.Fiyatlar depends on these positions.
                QVector<QVariant> satir(11);
                for (int i = 0; i < 11; ++i)
                    satir[i] = q.value(i + 1);
                FOnKilit.Fiyatlar.insert(q.value(1).toInt(), satir);
                continue;
            }
            const QPair<int, QString> anahtar{q.value(1).toInt(), q.value(3).toString()};
            TSeriDurumu d;
            d.SeriId = q.value(2).toInt();
            // NULL from the left joins becomes 0, so a SonHareketId of 0 means a serial row
            // without any movement apart from those to be removed. SerileriKilitle tests for just
            // that.
            d.SonHareketId = q.value(6).toInt();
            d.SonYon = TStokHareketTipi(q.value(9).toInt());
            d.SonFisId = q.value(12).toInt();
            FOnKilit.Durumlar.insert(anahtar, d);
            // The lowest id of a pair, as FindSeriByStokIdSeriNo takes.
            if (FOnYukluSeriler.try_emplace({anahtar.first, anahtar.second}, d.SeriId).second)
                idler << d.SeriId;
        }
    }
    // Rows held already are read again with one statement: under the locks
    // every pair's row is then as committed now, and the checks of this
    // transaction's packs take them without a refresh each.
    QList<kalmora::orm::Entity *> tutulan;
    // Must run before OnYuklenenSeriler, which loads the missing rows. After it, rows just read
    // would be found here too and be refreshed for nothing.
    for (int id : std::as_const(idler))
        if (TSeriMiad *seri = Manager().FindAttached<TSeriMiad>(id))
            tutulan << seri;
    OnYuklenenSeriler(aStokIdleri.first(n), aSeriNolari.first(n), idler, bulunan);
    if (!tutulan.isEmpty())
        Manager().Refresh(tutulan);
    return bulunan;
}

// All three tests are needed: locks were recorded, a transaction is open, and it is the one that
// took them. A new transaction has another serial number, so an old record fails without having to
// be cleared at commit.
bool TStokFisServiceCore::OnKilitGecerli() const
{
    const kalmora::orm::Connection &baglanti = Connection();
    return FOnKilit.Var && baglanti.InTransaction() && baglanti.TransactionSerial() == FOnKilit.Islem;
}

// Tells whether the summaries of the document's products were locked ahead. A stored document is
// answered with false in any case. One line whose product is not in the locked set is enough for
// false, while lines without a product do not count.
bool TStokFisServiceCore::BakiyelerOnKilitli(TStokFis &aFis) const
{
    if (aFis.Id() > 0 || !OnKilitGecerli())
        return false;
    for (TStokHareket *h : aFis.StokHareketleri().Items())
        if (const TStok *stok = h->Stok(); stok && !FOnKilit.Bakiyeler.contains(stok->Id()))
            return false;
    return true;
}

// Does not return: it ends in a throw, and callers rely on that. The exception carries the ids of
// the last movement, its line and its document as far as that chain exists, so the handler can
// lead the user to the earlier exit. Any missing link leaves the remaining fields as the
// exception's constructor set them.
void TStokFisServiceCore::SeriCikisHatasi(TSeriMiad *aSeri, TSeriMiadHareket *aSon, const QString &aMesaj)
{
    ESeriAlreadyOutOfStock e(GetSonHareketBilgisi(aSeri->Id(), QLatin1Char('[') + aSeri->SeriNo() + aMesaj));
    e.FisTipi = aSeri->SonHareketBolumu();
    e.SeriMiadId = aSeri->Id();
    if (aSon) {
        e.SeriMiadHareketId = aSon->Id();
        if (TStokHareket *satir = aSon->StokHareketi()) {
            e.StokHareketId = satir->Id();
            if (TStokFis *fis = satir->StokFisi()) {
                e.StokFisId = fis->Id();
                if (auto *takas = dynamic_cast<TTakas *>(fis))
                    e.TakasTipi = takas->TakasTipi();
            }
        }
    }
    throw e;
}

// Refuses a change to a movement that is not the last one of its serial. If a pack has movements 5
// and 8, touching 5 throws while touching 8 passes, because the row's present state rests on 8.
void TStokFisServiceCore::SonrakiHareketKontrolu(TSeriMiadHareket *aHareket, const QString &aMesaj)
{
    TSeriMiad *seri = aHareket->SeriMiad();
    // A movement never stored has no history of its own to protect.
    if (!seri || seri->Id() <= 0 || aHareket->Id() <= 0)
        return;
    TSeriMiadHareket *son = GetSonHareket(seri->Id());
    if (!son || son->Id() == aHareket->Id())
        return;
    // SeriCikisHatasi takes the document kind from the serial row. Here it must come from the
    // blocking movement, so the exception is caught by reference, changed, and sent on with a bare
    // throw, which keeps the same object and its type.
    try {
        SeriCikisHatasi(seri, son, aMesaj);
    } catch (ESeriAlreadyOutOfStock &e) {
        e.FisTipi = son->HareketFisTipi();
        throw;
    }
}

// Shows messages only: it neither throws nor changes the row, so an expired pack can still be
// issued after the warning. In data transfer mode it stays silent, as a dialog per pack would hold
// up the run.
void TStokFisServiceCore::MiadUyarilari(TStok *aStok, TSeriMiad *aSeriMiad, bool aSkipYakinMiadUyarisi,
                                        TStokFisTipi aStokFisTipi)
{
    if (TAppManager::GetInstance().IsInDataTransferMode())
        return;
    const TEczaneParametreleri &p = EczaneParametreleri();
    // The parameter speaks for this call, the member for the whole service, and the pharmacy
    // setting for the installation; each of them can switch the warning off. The comparison is
    // strict, so a pack with the same expiry date as the chosen one raises no message.
    if (!aSkipYakinMiadUyarisi && !SkipYakinMiadUyarisi && p.YakinMiadliSeriVarmi) {
        TSeriMiad *enYakin = FSeriMiadService->GetEnYakinMiad(aStok->Id(), true);
        if (enYakin && enYakin != aSeriMiad && enYakin->MiadTarihi() < aSeriMiad->MiadTarihi())
            Tools::MessageDialog(kUyari,
                                 QStringLiteral("Daha Yakın Zamanda [") + enYakin->MiadTarihi().date().toString(Tools::ShortDateFormat())
                                     + QStringLiteral("] Tarihinde Miadı Dolacak\r\n[") + enYakin->SeriNo()
                                     + QStringLiteral("] Seri Numaralı \r\n[ ") + aStok->UrunAdi()
                                     + QStringLiteral(" ] Ürününüz Mevcuttur!"),
                                 kMiadUyariSuresi);
    }
    if ((aStokFisTipi == sftPerakendeSatis && p.PerMiadDolan) || (aStokFisTipi == sftBorcIlac && p.BorcMiadDolan)) {
        // The day of expiry itself counts as expired: a pack whose date is today is already
        // reported.
        if (QDate::currentDate() >= aSeriMiad->MiadTarihi().date())
            Tools::MessageDialog(kUyari,
                                 QStringLiteral(" [") + aSeriMiad->SeriNo() + QStringLiteral("] Seri Numaralı Ürünün Miadı \r\n[")
                                     + aSeriMiad->MiadTarihi().date().toString(Tools::ShortDateFormat())
                                     + QStringLiteral("] Tarihinde Dolmuştur"),
                                 kMiadUyariSuresi);
    }
}

// Decides which serial row a scan belongs to. It returns nullptr when the data are too few to name
// a unit, a stored or newly created row when the movement is allowed, and throws when a rule
// forbids it. It does not add the movement; YeniSeriHareketi does that afterwards. A side effect
// to keep in mind is that it may queue a quick entry's exit for removal.
TSeriMiad *TStokFisServiceCore::CheckSeriMiad(TStok *aStok, bool aSkipYakinMiadUyarisi, int aSeriMiadId,
                                              TSeriMiadHareket *aSeriMiadHareket, const QDateTime &aMiadTarihi,
                                              const QString &aPartiNo, const QString &aSeriNo,
                                              const QString &aBarkod, TStokHareketTipi aStokHareketTipi,
                                              TStokFisTipi aStokFisTipi)
{
    if (!aStok)
        return nullptr;
    // Devices need a serial or a batch number but no expiry date. Other products need the date,
    // and then either both numbers or neither: a date alone makes an expiry-only unit, a serial
    // without batch throws.
    const bool cihaz = aStok->Uts();
    if (cihaz) {
        if (aSeriNo.isEmpty() && aPartiNo.isEmpty())
            return nullptr;
    } else {
        if (TarihYok(aMiadTarihi))
            return nullptr;
        if (!aSeriNo.isEmpty() || !aPartiNo.isEmpty()) {
            if (aSeriNo.isEmpty())
                throw EEntityFieldCannotBeEmpty(QStringLiteral("Seri No Boş Olamaz!"), QStringLiteral("Seri"));
            if (aPartiNo.isEmpty())
                throw EEntityFieldCannotBeEmpty(QStringLiteral("Parti No Boş Olamaz!"), QStringLiteral("PartiNo"));
        }
    }
    // Can be true only for products that are not devices, since a device without both numbers has
    // returned above.
    const bool sadeceMiad = aSeriNo.isEmpty() && aPartiNo.isEmpty();

    // Looks through the document in memory, which the database checks cannot see before the save.
    // The same serial may appear once per direction for a product. The movement being edited is
    // left out, or it would collide with itself, and it is compared in its own direction, not in
    // the one passed in.
    if (aStokFisTipi != sftTakas && aStokFisTipi != sftHizliStokGirisi && !sadeceMiad) {
        const TStokHareketTipi yon = aSeriMiadHareket ? aSeriMiadHareket->HareketTipi() : aStokHareketTipi;
        for (TStokHareket *h : GecerliFis().StokHareketleri().Items()) {
            if (!h->Stok() || h->Stok()->Id() != aStok->Id())
                continue;
            for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
                if (s == aSeriMiadHareket || s->HareketTipi() != yon)
                    continue;
                if (s->SeriMiad() && s->SeriMiad()->SeriNo() == aSeriNo)
                    throw ESeriAlreadyInEntity(QStringLiteral("Bu Seri Fişte Zaten Var! (") + aSeriNo + QLatin1Char(')'));
            }
        }
    }

    // An id given by the caller wins over the search, so a chosen row is taken even where product
    // and serial would lead to another one.
    TSeriMiad *seri = aSeriMiadId >= 1 ? FSeriMiadService->GetById(aSeriMiadId)
                                       : FindSeriMiad(aStok->Id(), aSeriNo, aMiadTarihi, aStokHareketTipi);
    const bool iade = aStokFisTipi == sftSatisIade && aStokHareketTipi == shrtGiris;

    if (sadeceMiad || !seri || (aSeriMiadHareket && aSeriMiadHareket->SeriMiad())) {
        // A return must refer to a pack known to have been sold. Where no row exists there is no
        // sale to show, so the return is refused unless SkipSatisIadeException is set.
        if (!SkipSatisIadeException && !aSeriNo.isEmpty() && iade)
            throw ESeriAlreadyInStock(QLatin1Char('[') + aSeriNo + kIadeEdilemez);
        // An expiry-only unit goes out only from stock, as the save checks
        // for stored rows: never on a temporary row of its own (the old
        // program's moved-over documents keep theirs).
        if (sadeceMiad && aStokHareketTipi == shrtCikis && !aSeriMiadHareket && aSeriMiadId < 1
            && !SkipMiadStokException && !TAppManager::GetInstance().IsInDataTransferMode())
            return MiadCikisSatiri(aStok, aMiadTarihi, seri);
        // Expiry-only units of one date share a row, so a found one is used again instead of
        // adding a second row for the same date.
        if (sadeceMiad && seri)
            return seri;
        auto yeni = std::make_unique<TSeriMiad>(aStok, aSeriNo, aBarkod, aPartiNo, aMiadTarihi,
                                                Tools::StokFisTipiToSeriMiadDurumTipi(aStokFisTipi, aStokHareketTipi),
                                                sftHepsi);
        // A row first created by an exit is temporary, because no receipt of the pack is known
        // yet. The first receipt makes it permanent in YeniSeriHareketi.
        yeni->SetIsGecici(aStokHareketTipi == shrtCikis);
        // YeniSeri takes over the object and hands back a plain pointer; yeni is empty from here
        // on and must not be used.
        TSeriMiad *held = YeniSeri(std::move(yeni));
        if (aStokHareketTipi == shrtCikis)
            MiadUyarilari(aStok, held, aSkipYakinMiadUyarisi, aStokFisTipi);
        return held;
    }

    // A stored row: decide on its state as it is now (the row of a pack
    // locked and read ahead in this transaction is that already).
    const auto onceden = FOnYukluSeriler.find({aStok->Id(), seri->SeriNo()});
    // Being read ahead is not enough. The entry must lead to this very row, the locks must belong
    // to the running transaction, and the pair must be among the locked ones. If any of these
    // fails, the row is refreshed, since another workstation may have moved the pack meanwhile.
    const bool kilitliOkundu = onceden != FOnYukluSeriler.end() && onceden->second == seri->Id() && OnKilitGecerli()
                            && FOnKilit.Seriler.contains({aStok->Id(), seri->SeriNo()});
    if (seri->Id() > 0 && Manager().IsAttached(seri) && !kilitliOkundu)
        Manager().Refresh(seri);
    // A pack in stock cannot be returned, whatever the flags say. SkipSatisIadeException lifts
    // only the demand that its last movement was a retail sale and that it is now issued.
    auto satisIadeKurali = [&] {
        if ((!SkipSatisIadeException
             && (seri->SonHareketBolumu() != sftPerakendeSatis || seri->SonDurumu() != smdtCikmis))
            || seri->SonDurumu() == smdtStokta)
            throw ESeriAlreadyInStock(GetSonHareketBilgisi(seri->Id(), QLatin1Char('[') + aSeriNo + kIadeEdilemez));
    };
    // A pack issued by a quick stock entry gives way: that exit is removed in the save.
    auto cikisKurali = [&](bool hataVer) {
        // If the last movement came from a quick stock entry, its id is queued once and no error
        // is raised, even when hataVer is true. Otherwise hataVer decides between an error and
        // letting the exit pass.
        TSeriMiadHareket *son = GetSonHareket(seri->Id());
        TStokHareket *sonSatir = son ? son->StokHareketi() : nullptr;
        if (sonSatir && sonSatir->FisTipi() == sftHizliStokGirisi) {
            if (!FSilinecekSeriHareketIdList.contains(son->Id()))
                FSilinecekSeriHareketIdList.append(son->Id());
        } else if (hataVer) {
            SeriCikisHatasi(seri, son, kCikisYapilmis);
        }
    };
    // A temporary row knows exits only. An ordinary receipt therefore passes without a check: this
    // is the case of a pack sold before its purchase was entered. A second exit or a return is
    // still tested.
    if (seri->IsGecici()) {
        if (aStokHareketTipi == shrtCikis && !cihaz && seri->SonDurumu() == smdtCikmis)
            cikisKurali(true);
        else if (iade)
            satisIadeKurali();
    } else if (aStokHareketTipi == shrtCikis) {
        // Passing !cihaz lets a device that is already issued go out again here without an error,
        // while a quick entry's exit is still queued for removal in both cases.
        if (seri->SonDurumu() == smdtCikmis)
            cikisKurali(!cihaz);
        MiadUyarilari(aStok, seri, aSkipYakinMiadUyarisi, aStokFisTipi);
    } else if (aStokHareketTipi == shrtGiris && !iade) {
        if (!cihaz && seri->SonDurumu() == smdtStokta)
            throw ESeriAlreadyInStock(
                GetSonHareketBilgisi(seri->Id(), QLatin1Char('[') + aSeriNo + QStringLiteral("] Nolu Seri Stokda Mevcut!")));
    } else if (iade) {
        satisIadeKurali();
    }
    return seri;
}

// Sets the row's state along with creating the movement, so the row in memory shows the new state
// before the save. Call it only after CheckSeriMiad has passed, as that method judges by the old
// state.
TSeriMiadHareket *TStokFisServiceCore::YeniSeriHareketi(TStokHareket *aHareket, TSeriMiad *aSeri,
                                                        TStokHareketTipi aYon)
{
    const TStokFisTipi tip = aHareket->FisTipi();
    auto hareket = std::make_unique<TSeriMiadHareket>(aHareket, aSeri, tip, aYon);
    if (aSeri->IsGecici() && aYon == shrtGiris) {
        // The first receipt of a pack first seen on a sale makes its row
        // permanent; it stays issued unless it came back.
        aSeri->SetIsGecici(false);
        // Sold first and purchased afterwards, a pack becomes permanent here but keeps its state
        // as issued, for the purchase came late and did not bring the pack back. A return or a
        // quick entry does, so these two write the new state.
        if (tip == sftSatisIade || tip == sftHizliStokGirisi) {
            aSeri->SetSonHareketBolumu(tip);
            aSeri->SetSonDurumu(Tools::StokFisTipiToSeriMiadDurumTipi(tip, aHareket->HareketTipi()));
        }
    } else {
        aSeri->SetSonHareketBolumu(tip);
        aSeri->SetSonDurumu(Tools::StokFisTipiToSeriMiadDurumTipi(tip, aHareket->HareketTipi()));
    }
    // The line's list takes ownership. The returned pointer is valid as long as the movement stays
    // in that list.
    return aHareket->SeriMiadHareketleri().Add(std::move(hareket));
}

TSeriMiadHareket *TStokFisServiceCore::AddUpdateSeriMiadHareketi(
    const QString &aStokHareketiTransientId, const QString &aSeriHareketiTransientId,
    TStokHareketTipi aStokHareketTipi, const QString &aBarkod, const QString &aSeriNo, const QString &aPartiNo,
    const QDateTime &aMiadTarihi, bool aITSBildirim, const QString &aGLNNo, int aFbId, int aSeriMiadId,
    bool aSkipYakinMiadUyarisi, const QString &aUTSBildirimId, bool aUTSBildirim)
{
    TStokHareket *satir = FindStokHareketByTransientId(aStokHareketiTransientId);
    if (!satir)
        throw Exception(QStringLiteral("Stok Hareketi Bulunamdı!"));
    TSeriMiadHareket *duzenlenen =
        aSeriHareketiTransientId.isEmpty() ? nullptr : FindSeriMiadHareketByTransientId(aSeriHareketiTransientId);
    // Runs for edits as well, and before any field is written: if a rule throws, the edited
    // movement and its row are unchanged.
    TSeriMiad *seri = CheckSeriMiad(satir->Stok(), aSkipYakinMiadUyarisi, aSeriMiadId, duzenlenen, aMiadTarihi,
                                    aPartiNo, aSeriNo, aBarkod, aStokHareketTipi, satir->FisTipi());
    // An edit writes to the movement's own row and ignores the row CheckSeriMiad returned. The
    // notification values and the GLN passed in are not applied to an existing movement.
    if (duzenlenen) {
        if (TSeriMiad *kendi = duzenlenen->SeriMiad()) {
            kendi->SetSeriNo(aSeriNo);
            kendi->SetPartiNo(aPartiNo);
            kendi->SetMiadTarihi(aMiadTarihi);
            // Kept in step with the two numbers: clearing both turns the row into an expiry-only
            // one, and entering either turns it back.
            kendi->SetIsMiad(aSeriNo.isEmpty() && aPartiNo.isEmpty());
            kendi->SetFbId(aFbId);
        }
        return duzenlenen;
    }
    // CheckSeriMiad found too little to name a unit, for example no expiry date. Nothing is added,
    // and the caller must expect nullptr.
    if (!seri)
        return nullptr;
    seri->SetFbId(aFbId);
    TSeriMiadHareket *hareket = YeniSeriHareketi(satir, seri, aStokHareketTipi);
    hareket->SetITSBildirim(aITSBildirim);
    hareket->SetGLNNo(aGLNNo);
    hareket->SetUTSBildirimId(aUTSBildirimId);
    hareket->SetUTSBildirim(aUTSBildirim);
    return hareket;
}

// --- removing serial movements -----------------------------------------------------------------

namespace {

TSeriMiadHareket *SatirdakiHareket(TStokHareket *aSatir, const std::function<bool(TSeriMiadHareket *)> &aEslesir)
{
    for (TSeriMiadHareket *s : aSatir->SeriMiadHareketleri().Items())
        if (aEslesir(s))
            return s;
    return nullptr;
}

} // namespace

void TStokFisServiceCore::DeleteSeriMiadHareketiByTransientId(const QString &aStokHareketiTransientId,
                                                              const QString &aSeriMiadHareketiTransientId)
{
    TStokHareket *satir = FindStokHareketByTransientId(aStokHareketiTransientId);
    TSeriMiadHareket *hareket =
        satir ? SatirdakiHareket(satir, [&](TSeriMiadHareket *s) { return s->TransientId() == aSeriMiadHareketiTransientId; })
              : nullptr;
    if (!satir || !hareket)
        return;
    // Later movements of the pack protect this one, except on a purchase invoice, whose serial may
    // be taken out even though the pack has moved on.
    if (satir->FisTipi() != sftAlisFaturasi)
        SonrakiHareketKontrolu(hareket, kBaskaHareket);
    // Asked before the lists are touched, so a refusal leaves the document as it was.
    if (!CanDeleteSeriMiad({hareket}))
        throw Exception(QStringLiteral("İTS İptal Bildirimi Yapılamadı!"));
    // Remembers the row for DeleteUpdateSeriMiad, which settles it after the save. This has to
    // come before Remove, which may end the movement's life. Rows never stored need no settling,
    // and an id is listed once.
    if (TSeriMiad *seri = hareket->SeriMiad(); seri && seri->Id() > 0 && !FDeletedSeriMiadIdList.contains(seri->Id()))
        FDeletedSeriMiadIdList.append(seri->Id());
    satir->SeriMiadHareketleri().Remove(hareket);
}

void TStokFisServiceCore::DeleteSeriMiadHareketiById(int aStokHareketiId, int aSeriMiadHareketiId)
{
    TStokHareket *satir = FStokHareketService->GetFromCacheById(aStokHareketiId);
    TSeriMiadHareket *hareket = satir ? FindSeriMiadHareketById(aSeriMiadHareketiId) : nullptr;
    if (!satir || !hareket)
        return;
    // Goes through the transient ids so that a removal by stored id obeys the same rules and is
    // recorded in the same list.
    DeleteSeriMiadHareketiByTransientId(satir->TransientId(), hareket->TransientId());
}

// --- settling serial rows ------------------------------------------------------------------------

void TStokFisServiceCore::DeleteUpdateSeriMiad()
{
    // Works from the movements in the database, so it must run after the document's removals have
    // been written. Earlier, the removed movements would still be counted and their rows kept.
    if (FDeletedSeriMiadIdList.isEmpty())
        return;
    const QList<int> ids = FDeletedSeriMiadIdList;
    // One read tells which rows kept movements; rows left without any are
    // deleted with one statement.
    QHash<int, int> hareketSayisi;
    QSqlQuery q = Connection().Select(
        QStringLiteral("SELECT sm.ID, (SELECT COUNT(*) FROM SERI_MIAD_HAREKET h WHERE h.SERI_MIAD_ID = sm.ID) "
                       "FROM SERI_MIAD sm WHERE sm.ID = ANY(string_to_array($1, ',')::int[])"),
        {IdMetni(ids)});
    while (q.next())
        hareketSayisi.insert(q.value(0).toInt(), q.value(1).toInt());
    QList<int> silinecek, kalan;
    // Three outcomes: with counts of 0 for row 5 and 2 for row 6, row 5 is deleted and row 6 is
    // settled; a row 7 absent from the result is already gone and is passed over.
    for (int id : ids) {
        if (!hareketSayisi.contains(id))
            continue;
        if (hareketSayisi.value(id) == 0)
            silinecek.append(id);
        else
            kalan.append(id);
    }
    // The last movement of every row that kept some, in one read; the rows
    // are changed first and written together by the first save (the others
    // find nothing left to write and are only validated).
    const QHash<int, TSonSeriHareketi> sonlar = FSeriMiadHareketService->GetSonHareketler(kalan);
    QList<TSeriMiad *> degisen;
    for (int id : std::as_const(kalan)) {
        TSeriMiad *seri = FSeriMiadService->GetById(id);
        if (!seri)
            continue;
        // The row's present section is the fallback if no last movement comes back; otherwise
        // section and direction are those of the movement that is last now.
        TStokFisTipi fisTipi = seri->SonHareketBolumu();
        TStokHareketTipi yon = shrtHepsi;
        if (const auto son = sonlar.constFind(id); son != sonlar.cend()) {
            fisTipi = son->HareketFisTipi;
            yon = son->HareketTipi;
        }
        const TSeriMiadDurumTipi durum = Tools::StokFisTipiToSeriMiadDurumTipi(fisTipi, yon);
        seri->SetSonHareketBolumu(fisTipi);
        seri->SetSonDurumu(durum);
        // The reverse of what YeniSeriHareketi does on a first receipt. A pack sold and then
        // purchased has two movements; when the purchase is removed, one is left and the state is
        // issued, so the row is temporary again.
        seri->SetIsGecici(hareketSayisi.value(id) == 1 && durum == smdtCikmis);
        degisen.append(seri);
    }
    for (TSeriMiad *seri : std::as_const(degisen))
        FSeriMiadService->Save(seri);
    if (!silinecek.isEmpty()) {
        Connection().Execute(QStringLiteral("DELETE FROM SERI_MIAD WHERE ID = ANY(string_to_array($1, ',')::int[])"),
                             {IdMetni(silinecek)});
        // The held objects of deleted rows leave the manager.
        for (int id : silinecek)
            if (TSeriMiad *seri = FSeriMiadService->GetFromCacheById(id)) {
                // The statement above went past the manager, which would otherwise still hold an
                // object for a row that no longer exists. After the eviction the manager no longer
                // looks after the object, so it is deleted here if the manager was its owner.
                // Pointers to it are invalid from then on.
                Manager().Evict(seri);
                if (Manager().OwnsObjects())
                    delete seri;
            }
    }
    // Cleared last: if a statement above throws, the ids are still there for another attempt.
    FDeletedSeriMiadIdList.clear();
}

// --- inside the save ---------------------------------------------------------------------------

void TStokFisServiceCore::BekleyenSeriHareketleriniSil()
{
    // Carries out the removals queued by CheckSeriMiad. The list is not cleared here, because
    // SerileriKilitle and MiadStoktakiAdetler use it to leave the same movements out of what they
    // read.
    for (int id : std::as_const(FSilinecekSeriHareketIdList)) {
        TSeriMiadHareket *hareket = FSeriMiadHareketService->GetById(id);
        if (!hareket)
            continue;
        // The manager takes it out of its line's list too.
        Manager().Remove(hareket);
    }
}

// The final check of a save, needed because the state seen at scanning may have changed on another
// workstation. It gathers the new movements, makes sure their locks are held, compares them with
// the committed state and throws on a conflict. It must run inside the save's transaction, or the
// locks would not last until the commit.
void TStokFisServiceCore::SerileriKilitle(TStokFis &aFis)
{
    // The new packs of the document, by product and serial number, devices'
    // packs too; and the units the document issues from stored expiry-only
    // rows (many units share one such row: it may not give more than it
    // holds).
    struct TYeni {
        TSeriMiadHareket *Hareket;
        TSeriMiad *Seri;
        TStok *Stok;
    };
    QList<TYeni> yeniler;
    QList<QPair<int, QString>> anahtarlar;
    QHash<int, int> miadCikislari; // expiry-only row id → units issued here
    QHash<int, TSeriMiad *> miadSerileri;
    for (TStokHareket *h : aFis.StokHareketleri().Items()) {
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items()) {
            // A movement with an id was checked when it was first saved; testing it again would
            // set it against itself.
            if (s->Id() > 0)
                continue;
            TSeriMiad *seri = s->SeriMiad();
            TStok *stok = seri ? seri->Stok() : nullptr;
            if (!seri || !stok)
                continue;
            if (seri->SeriNo().isEmpty()) {
                if (seri->PartiNo().isEmpty() && seri->Id() > 0 && s->HareketTipi() == shrtCikis) {
                    ++miadCikislari[seri->Id()];
                    miadSerileri.insert(seri->Id(), seri);
                    // Gives the shared row a lock of its own: row 42 is locked as "#miad:42" under
                    // its product. Two saves issuing from that row then wait for each other, so
                    // the count further down cannot be outdated by the other one.
                    anahtarlar.append({stok->Id(), QStringLiteral("#miad:%1").arg(seri->Id())});
                }
                continue;
            }
            yeniler.append({s, seri, stok});
            anahtarlar.append({stok->Id(), seri->SeriNo()});
        }
    }
    if (anahtarlar.isEmpty())
        return;
    // The state of those packs as committed now, apart from the movements
    // this save removes: read under the packs' locks, here or (the same
    // pairs, the same removals) by SerileriKilitleVeOnYukle in this
    // transaction, whose locks still hold.
    bool onceden = OnKilitGecerli() && FSilinecekSeriHareketIdList == FOnKilit.Silinecekler;
    // A single key not locked ahead, expiry-only keys included, sends the whole set through the
    // lock and read below. Locks this transaction already holds are granted again at once.
    for (qsizetype i = 0; onceden && i < anahtarlar.size(); ++i)
        onceden = FOnKilit.Seriler.contains(anahtarlar.at(i));
    QHash<QPair<int, QString>, TSeriDurumu> durumlar;
    if (onceden) {
        durumlar = FOnKilit.Durumlar;
    } else {
        QString stokMetni, seriMetni;
        AnahtarMetinleri(anahtarlar, stokMetni, seriMetni);
        // Lock and read are separate statements on purpose. At the read committed level, the
        // second one sees what the previous holder committed while this save was waiting; in one
        // statement the read could use the older snapshot.
        Connection().Select(kSeriKilidi, {stokMetni, seriMetni});
        QSqlQuery q = Connection().Select(kSeriDurumu, {stokMetni, seriMetni, IdMetni(FSilinecekSeriHareketIdList)});
        while (q.next()) {
            TSeriDurumu d;
            d.SeriId = q.value(2).toInt();
            d.SonHareketId = q.value(3).toInt();
            d.SonYon = TStokHareketTipi(q.value(4).toInt());
            d.SonFisId = q.value(5).toInt();
            durumlar.insert({q.value(0).toInt(), q.value(1).toString()}, d);
        }
    }
    for (const TYeni &y : std::as_const(yeniler)) {
        // No entry means that the pack has no stored row, so there is nothing it could conflict
        // with.
        const auto it = durumlar.constFind({y.Stok->Id(), y.Seri->SeriNo()});
        if (it == durumlar.constEnd())
            continue;
        const TSeriDurumu &d = *it;
        const QString seriNo = y.Seri->SeriNo();
        if (y.Seri->Id() == 0) {
            // Another workstation stored this pack after it was scanned here.
            throw ESeriAlreadyInStock(QLatin1Char('[') + seriNo
                                      + QStringLiteral("] Nolu Seri Başka Bir Kullanıcı Tarafından Kaydedildi! "
                                                       "Seriyi Yeniden Okutunuz."));
        }
        // Passes if no movement remains to compare with, or if the last one belongs to this same
        // stored document, which may go on working with its own pack.
        if (d.SonHareketId == 0 || (aFis.Id() > 0 && d.SonFisId == aFis.Id()))
            continue;
        const TStokHareketTipi yon = y.Hareket->HareketTipi();
        if (yon == shrtCikis && d.SonYon == shrtCikis) {
            TSeriMiadHareket *son = FSeriMiadHareketService->GetById(d.SonHareketId);
            // The object may still show the state from the time of scanning; it is read again so
            // that the exception reports the exit that was really committed.
            Manager().Refresh(y.Seri);
            SeriCikisHatasi(y.Seri, son, kCikisYapilmis);
        }
        // A pack back in stock cannot come in again: neither received nor
        // returned twice (two workstations taking back one sold pack). A
        // device's pack may be received while in stock, never returned so.
        const bool iade = y.Hareket->HareketFisTipi() == sftSatisIade;
        if (yon == shrtGiris && d.SonYon == shrtGiris && (!y.Stok->Uts() || iade))
            throw ESeriAlreadyInStock(GetSonHareketBilgisi(
                d.SeriId, QLatin1Char('[') + seriNo
                    + (y.Hareket->HareketFisTipi() == sftSatisIade ? kIadeEdilemez
                                                                   : QStringLiteral("] Nolu Seri Stokda Mevcut!"))));
    }
    if (miadCikislari.isEmpty())
        return;
    // Expiry-only rows: the committed units in stock, apart from the
    // movements this save removes, must cover what this document issues.
    const QMap<int, int> stokta = MiadStoktakiAdetler(miadCikislari.keys());
    // Each id asked for has an entry, with 0 if it has no movements. With 3 in stock, issuing 3
    // passes and issuing 4 throws.
    for (auto it = stokta.cbegin(); it != stokta.cend(); ++it) {
        const int cikan = miadCikislari.value(it.key());
        if (cikan <= it.value())
            continue;
        const TSeriMiad *seri = miadSerileri.value(it.key());
        MiadStokYetersiz(seri->Stok() ? seri->Stok()->UrunAdi() : QString(), seri->MiadTarihi(), it.value(), cikan);
    }
}

// Counts the units in stock of expiry-only rows as receipts minus exits: five in and two out give
// 3. With ids it answers for those rows; with an empty id list it answers for all expiry-only rows
// of the product and date. Movements waiting for removal are left out in both forms.
QMap<int, int> TStokFisServiceCore::MiadStoktakiAdetler(const QList<int> &aIdler, int aStokId, const QDateTime &aMiad)
{
    // Both statements share this text, so the receipt and exit values must stay at $3 and $4 in
    // each of them, and the removal list is $2 in both.
    static const QString kAdet = QStringLiteral(
        "coalesce(sum(CASE h.HAREKET_TIPI WHEN $3 THEN 1 WHEN $4 THEN -1 ELSE 0 END), 0) ");
    QSqlQuery q;
    if (!aIdler.isEmpty()) {
        QStringList idler;
        for (int id : aIdler)
            idler.append(QString::number(id));
        q = Connection().Select(
            QStringLiteral("SELECT k.id, ") + kAdet
                + QStringLiteral("FROM unnest(string_to_array($1, ',')::int[]) AS k(id) "
                                 "LEFT JOIN SERI_MIAD_HAREKET h ON h.SERI_MIAD_ID = k.id "
                                 "AND NOT (h.ID = ANY(string_to_array($2, ',')::int[])) GROUP BY k.id ORDER BY k.id"),
            {idler.join(QLatin1Char(',')), IdMetni(FSilinecekSeriHareketIdList), int(shrtGiris), int(shrtCikis)});
    } else {
        // Starts from SERI_MIAD, so a date without any row gives an empty map rather than a zero.
        // The coalesce calls treat NULL and empty numbers alike.
        q = Connection().Select(
            QStringLiteral("SELECT sm.ID, ") + kAdet
                + QStringLiteral("FROM SERI_MIAD sm "
                                 "LEFT JOIN SERI_MIAD_HAREKET h ON h.SERI_MIAD_ID = sm.ID "
                                 "AND NOT (h.ID = ANY(string_to_array($2, ',')::int[])) "
                                 "WHERE sm.STOK_ID = $1 AND coalesce(sm.SERI_NO, '') = '' AND coalesce(sm.PARTI_NO, '') = '' "
                                 "AND sm.MIAD_TARIHI = $5::timestamp GROUP BY sm.ID ORDER BY sm.ID"),
            {aStokId, IdMetni(FSilinecekSeriHareketIdList), int(shrtGiris), int(shrtCikis),
             aMiad.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))});
    }
    QMap<int, int> adetler;
    while (q.next())
        adetler.insert(q.value(0).toInt(), q.value(1).toInt());
    return adetler;
}

// Counts only movements not yet stored, on rows that are. Stored exits are already part of the sum
// from MiadStoktakiAdetler and would be subtracted twice.
QHash<int, int> TStokFisServiceCore::MiadCikislari(TStokFis &aFis)
{
    QHash<int, int> cikan;
    for (TStokHareket *h : aFis.StokHareketleri().Items())
        for (TSeriMiadHareket *s : h->SeriMiadHareketleri().Items())
            if (const TSeriMiad *seri = s->SeriMiad(); s->Id() <= 0 && seri && seri->Id() > 0
                && seri->SeriNo().isEmpty() && seri->PartiNo().isEmpty() && s->HareketTipi() == shrtCikis)
                ++cikan[seri->Id()];
    return cikan;
}

TSeriMiad *TStokFisServiceCore::MiadCikisSatiri(TStok *aStok, const QDateTime &aMiad, TSeriMiad *aBulunan)
{
    const QMap<int, int> stokta = MiadStoktakiAdetler({}, aStok->Id(), aMiad);
    const QHash<int, int> cikan = MiadCikislari(GecerliFis());
    // What a row can still give: committed units less those this document already issues. With 3
    // in stock and 2 in the document, one more fits.
    const auto kalan = [&](int aId) { return stokta.value(aId) - cikan.value(aId); };
    // The row from FindSeriMiad is preferred, but only if it still has a unit left. The contains
    // test comes first because value() gives 0 for an unknown id just as for an empty row.
    if (aBulunan && aBulunan->Id() > 0 && stokta.contains(aBulunan->Id()) && kalan(aBulunan->Id()) > 0)
        return aBulunan;
    int toplam = 0, belgede = 0;
    // The map runs in ascending id order, so the lowest row with something left is used. The sums
    // matter only when none has: rows with 2 and 1 units, all issued here, give 3 in stock against
    // 3 + 1 wanted in the message.
    for (auto it = stokta.cbegin(); it != stokta.cend(); ++it) {
        if (kalan(it.key()) > 0)
            if (TSeriMiad *seri = FSeriMiadService->GetById(it.key()))
                return seri;
        toplam += it.value();
        belgede += cikan.value(it.key());
    }
    // Ends in a throw, which is why no return follows. If this call were ever changed to come
    // back, the method would lack a return value.
    MiadStokYetersiz(aStok->UrunAdi(), aMiad, toplam, belgede + 1);
}

void TStokFisServiceCore::MiadStokYetersiz(const QString &aUrunAdi, const QDateTime &aMiad, int aStokta, int aCikan)
{
    throw ESeriAlreadyInStock(
        QStringLiteral("%1 ürününün %2 miadlı paketlerinden stokta %3 adet var, bu belge %4 adet çıkıyor: "
                       "fazlası daha önce çıkışı yapılmış paketlerdir.")
            .arg(aUrunAdi, aMiad.toString(QStringLiteral("dd.MM.yyyy")))
            .arg(std::max(aStokta, 0))
            .arg(aCikan));
}

// --- serials from a text list --------------------------------------------------------------------

QList<TSeriOkumaHatasi> TStokFisServiceCore::SerileriDosyadanAl(const QStringList &strList)
{
    // Each text line is handled and saved by itself. A line that fails is put into the returned
    // list with its reason and the next one goes on, so lines saved before it remain saved.
    QList<TSeriOkumaHatasi> hatalar;
    TStokFis *fis = Fis();
    if (!fis)
        return hatalar;
    for (const QString &satirMetni : strList) {
        if (satirMetni.trimmed().isEmpty())
            continue;
        try {
            QString barkod, seriNo, partiNo;
            QDate miad;
            Tools::FetchBarcode(satirMetni, 0, barkod, seriNo, partiNo, miad);
            if (barkod.isEmpty()) {
                hatalar.append({satirMetni, QStringLiteral("Barkod okunamadı")});
                continue;
            }
            TStok *stok = FindStokByBarkod(barkod);
            TStokHareket *satir = stok ? FindStokHareketByStok(stok->Id()) : nullptr;
            if (!stok) {
                hatalar.append({satirMetni, QStringLiteral("[%1] Barkodlu Ürün Bulunamadı").arg(barkod)});
                continue;
            }
            if (!satir) {
                hatalar.append({satirMetni, QStringLiteral("[%1] Ürünü Fişte Yok").arg(stok->UrunAdi())});
                continue;
            }
            // The quantity of the line limits its serials: with a quantity of 3 and three serials
            // present, a fourth is reported instead of added.
            if (satir->SeriMiadHareketleri().Count() >= satir->Miktar()) {
                hatalar.append({satirMetni, QStringLiteral("[%1] Ürününün Bütün Serileri Girilmiş").arg(stok->UrunAdi())});
                continue;
            }
            // A missing date is passed on as an invalid QDateTime, which TarihYok recognises, so
            // both ways of having no date meet the same rule in CheckSeriMiad.
            const QDateTime miadTarihi = miad.isValid() && miad != Tools::EmptyDate() ? QDateTime(miad, QTime(0, 0))
                                                                                      : QDateTime();
            // The empty transient id asks for a new movement, and the serial row id of 0 makes
            // CheckSeriMiad search by product and serial number. The direction follows from the
            // kind of document.
            AddUpdateSeriMiadHareketi(satir->TransientId(), QString(),
                                      Tools::StokFisTipiToStokHareketTipi(fis->FisTipi()), barkod, seriNo, partiNo,
                                      miadTarihi, false, QString(), -1, 0, false, QString(), false);
            // Saving after each serial lets the next line be checked against stored data, and a
            // conflict is charged to the line that caused it.
            SaveFisVirtual();
            fis = Fis(); // a failed save may have begun the buffer again
            if (!fis)
                break;
        } catch (const Exception &e) {
            hatalar.append({satirMetni, e.Message()});
        } catch (const std::exception &e) {
            hatalar.append({satirMetni, QString::fromUtf8(e.what())});
        }
    }
    return hatalar;
}

void TStokFisServiceCore::UpdateItsBildirim(bool aDurum, int aTip, const QString &aSeriMiadHareketiTransientId,
                                            TStokHareketTipi aHareketTipi)
{
    FTakipKoprusu->UpdateItsBildirim(aDurum, aTip, aSeriMiadHareketiTransientId, aHareketTipi);
}
