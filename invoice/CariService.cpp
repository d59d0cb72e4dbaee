/*
 * Looks up, numbers, saves and lists current accounts and checks their branches. Single cards are
 * found through ORM criteria built on GetAll, while counts, bulk updates and the browse lists are
 * SQL text. Both lists are put together as a TBrowseSorgu, whose Sql and Params grow side by side:
 * the placeholders are positional, so each condition must add its values in the order its question
 * marks appear. The word search in KelimeAramasi is shared by the browse window's query and the
 * picker list.
 */
#include "invoice/CariService.h"

#include "common/ApplicationExceptions.h"
#include "data/CariSube.h"
#include "data/KayitNumarasiIslemleri.h"
#include "stock/StokSorgu.h"

using kalmora::orm::Condition;
using kalmora::orm::Prop;

TCariService::~TCariService() = default;

void TCariService::AfterNew(TCari *aEntity)
{
    aEntity->SetDurum(true);
    aEntity->SetVeresiye(true);
}

// The code is generated after the base call so that it lands on the new record in FEntity.
void TCariService::New()
{
    TServiceBase::New();
    FEntity->SetKod(Generate(*FKayitNumarasiService, FKayitNumarasiAnahtari));
}

// KodluKaydet receives the base save as a callback and handles the code around it. The
// TServiceBase qualifier keeps the callback from calling this override again.
void TCariService::Save(TCari *aEntity)
{
    CariKartSorgu::KodluKaydet(aEntity, *FKayitNumarasiService, FKayitNumarasiAnahtari,
                               [&] { TServiceBase::Save(aEntity); });
}

TCari *TCariService::SearchByHesapUnvaniGetFirst(const QString &aHesapUnvani)
{
    // Id as second key makes the choice among equal names repeatable, and Take(1) leaves
    // UniqueResult at most one row to deal with.
    return GetAll()
        .Where(CariKartSorgu::Baslayan(QStringLiteral("HesapUnvani"), aHesapUnvani))
        .OrderBy(QStringLiteral("HesapUnvani"))
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

QList<TCari *> TCariService::SearchByHesapUnvaniGetAll(const QString &aHesapUnvani)
{
    return GetAll()
        .Where(Prop(QStringLiteral("HesapUnvani")).ILike(StokSorgu::LikeDeseni(aHesapUnvani, estContains)))
        .OrderBy(QStringLiteral("HesapUnvani"))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

// Compares the whole name, unlike the pattern searches above. Names may repeat, hence a list.
QList<TCari *> TCariService::GetByHesapUnvani(const QString &aHesapUnvani)
{
    return GetAll().Where(Prop(QStringLiteral("HesapUnvani")) == aHesapUnvani).OrderBy(QStringLiteral("Id")).List();
}

TCari *TCariService::SearchByUtsKurumKoduGetFirst(const QString &aUtsKurumKodu)
{
    // An empty text taken as a prefix would fit any code and bring back an unrelated card.
    if (aUtsKurumKodu.isEmpty())
        return nullptr;
    return CariKartSorgu::Ilki(GetAll().Where(CariKartSorgu::Baslayan(QStringLiteral("UtsKurumKodu"), aUtsKurumKodu)));
}

TCari *TCariService::GetCariByFBID(int aFBID)
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("FbId")) == aFBID));
}

// An empty argument drops its condition, so the card is sought by name, by GLN or by both
// together. With both empty the query has no filter.
TCari *TCariService::GetCariByHesapUnvaniAndGlnNo(const QString &aHesapUnvani, const QString &aGlnNo)
{
    auto c = GetAll();
    if (!aHesapUnvani.isEmpty())
        c.Where(Prop(QStringLiteral("HesapUnvani")) == aHesapUnvani);
    if (!aGlnNo.isEmpty())
        c.Where(Prop(QStringLiteral("GlnNo")) == aGlnNo);
    return CariKartSorgu::Ilki(c);
}

// aID is the card to leave out, so that a card being edited is not reported as its own duplicate.
// With 0, as for a card not yet saved, all cards are searched.
TCari *TCariService::GetCariByGLN(int aID, const QString &aGLN)
{
    auto c = GetAll().Where(Prop(QStringLiteral("GlnNo")) == aGLN);
    if (aID > 0)
        c.Where(Prop(QStringLiteral("Id")) != aID);
    return CariKartSorgu::Ilki(c);
}

// aID is the branch to leave out. An empty GLN or name drops its condition; CariSubeKontrol passes
// an empty name so that the GLN alone decides.
TCariSube *TCariService::GetCariSubeByGLNAdi(int aID, const QString &aGLN, const QString &aAdi)
{
    auto c = FCariSubeService->GetAll();
    if (aID > 0)
        c.Where(Prop(QStringLiteral("Id")) != aID);
    if (!aGLN.isEmpty())
        c.Where(Prop(QStringLiteral("GLN")) == aGLN);
    if (!aAdi.isEmpty())
        c.Where(Prop(QStringLiteral("Adi")) == aAdi);
    return CariKartSorgu::Ilki(c);
}

// Gives 0 when no card has the number, so callers must test for 0 before using the result as an
// id.
int TCariService::GetCariIdByVkn(const QString &aVkn)
{
    const TCari *c = CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("VergiNosu")) == aVkn));
    return c ? c->Id() : 0;
}

// The card is recognised by its code alone; if that code is changed on the card, it is no longer
// found here.
TCari *TCariService::GetPerakendeCari()
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("Kod")) == QStringLiteral("Perakende")));
}

int TCariService::GetSubeCount(const TCari *aCari)
{
    if (!aCari)
        return 0;
    return StokSorgu::Deger(*FManager, QStringLiteral("SELECT count(*) FROM CARI_SUBE WHERE CARI_CARI_ID = ?"),
                            {aCari->Id()})
        .toInt();
}

// The year is ignored: 7 March 2024 counts a card born on 7 March 1980. Cards without a birth date
// never match, and an invalid date gives month 0 and day 0, so the count is 0.
int TCariService::GetDoganCariSayisi(const QDate &aDogumTarih)
{
    return StokSorgu::Deger(*FManager,
                            QStringLiteral("SELECT count(*) FROM CARI WHERE extract(month FROM DOGUM_TARIHI) = ? "
                                           "AND extract(day FROM DOGUM_TARIHI) = ?"),
                            {aDogumTarih.month(), aDogumTarih.day()})
        .toInt();
}

// Returns the criteria without running them, so the caller can still add conditions or ordering.
// aSearchField is an entity property name such as HesapUnvani, not a column name.
kalmora::orm::Criteria<TCari> TCariService::Search(TCariHesapTipi aHesapTipi, const QString &aSearchField,
                                                   const QString &aSearchText, TEntitySearchType aSearchExpression)
{
    auto c = GetAll();
    if (aHesapTipi != chtHepsi)
        c.Where(Prop(QStringLiteral("HesapTipi")) == int(aHesapTipi));
    if (!aSearchText.isEmpty() && aSearchExpression != estNone)
        c.Where(Prop(aSearchField).ILike(StokSorgu::LikeDeseni(aSearchText, int(aSearchExpression))));
    return c;
}

// Raises on the first rule broken and returns quietly otherwise. aSube is the branch being edited,
// null for a new one; it is skipped by pointer among the card's branches in memory and by id in
// the database.
void TCariService::CariSubeKontrol(TCari *aCari, const TCariSube *aSube, const QString &aAdi, const QString &aGLN)
{
    // Trimmed before the checks, so blanks alone count as empty and do not add to the 13
    // characters. The caller's texts stay untouched, so it has to trim them itself before storing.
    const QString adi = aAdi.trimmed();
    const QString gln = aGLN.trimmed();
    if (adi.isEmpty())
        throw EEntityFieldCannotBeEmpty(QStringLiteral("Şube Adı Boş Olamaz!"), QStringLiteral("Şube Adı"));
    if (gln.isEmpty())
        throw EEntityFieldCannotBeEmpty(QStringLiteral("GLN No Boş Olamaz!"), QStringLiteral("GLN No"));
    if (gln.size() != 13)
        throw EEntityFieldCannotBeEmpty(QStringLiteral("GLN Numarası 13 Karakter Olmalıdır!"), QStringLiteral("GLN No"));
    // Builds the exception without throwing it; the three GLN checks below throw it with the name
    // of the card that holds the number.
    const auto glnVar = [&gln](const QString &aUnvan) {
        return EEntityAlreadyExist(gln + QStringLiteral(" GLN No ") + aUnvan + QStringLiteral(" Carisinde Zaten Tanımlı!"),
                                   QStringLiteral("GLN No"));
    };
    // Without a card the list is empty and both loops are skipped, which is also why aCari can be
    // used unchecked inside the second one.
    const QList<TCariSube *> subeler = aCari ? aCari->Subeler().Items() : QList<TCariSube *>();
    for (const TCariSube *s : subeler)
        if (s != aSube && s->Adi().compare(adi, Qt::CaseInsensitive) == 0)
            throw EEntityAlreadyExist(adi + QStringLiteral(" Adlı Şube Bu Caride Zaten Tanımlı"), QStringLiteral("Şube Adı"));
    if (const TCariSube *kayitli = GetCariSubeByGLNAdi(aSube ? aSube->Id() : 0, gln, QString()))
        throw glnVar(kayitli->Cari() ? kayitli->Cari()->HesapUnvani() : QString());
    // The query above sees only stored branches; this finds one that was added to the card but not
    // saved yet.
    for (const TCariSube *s : subeler)
        if (s != aSube && s->GLN() == gln)
            throw glnVar(aCari->HesapUnvani());
    // The card itself is left out by its id, so a branch may carry the same GLN as its own saved
    // card.
    if (const TCari *baska = GetCariByGLN(aCari ? aCari->Id() : 0, gln))
        throw glnVar(baska->HesapUnvani());
}

void TCariService::DeleteCariSube(TCariSube *aCariSube)
{
    FCariSubeService->Delete(aCariSube);
}

// Detaches stock documents and stored e-invoices from the branch while keeping the records
// themselves. DeleteCariSube does not do this on its own.
void TCariService::SetCariSubeIdNull(int aSubeId)
{
    StokSorgu::Yaz(*FManager, QStringLiteral("UPDATE STOK_FIS SET SUBE_ID = NULL WHERE SUBE_ID = ?"), {aSubeId});
    StokSorgu::Yaz(*FManager, QStringLiteral("UPDATE EFATURA_DEPO SET SUBE_ID = NULL WHERE SUBE_ID = ?"), {aSubeId});
}

void TCariService::SetAllActive()
{
    CariKartSorgu::TumunuAktifYap(*FManager, QStringLiteral("CARI"));
}

void TCariService::GetBorcAlacak(const TCari *aCari, double &aBorc, double &aAlacak, const QDateTime &aBasTar,
                                 const QDateTime &aBitTar)
{
    CariKartSorgu::GetBorcAlacak(*FManager, aCari ? aCari->Id() : 0, aBorc, aAlacak, aBasTar, aBitTar, false);
}

// Debit minus credit: 1500 debit and 400 credit give 1100, and a negative result means the credits
// are larger.
double TCariService::GetBakiye(const TCari *aCari, const QDateTime &aBasTar, const QDateTime &aBitTar)
{
    double borc = 0;
    double alacak = 0;
    GetBorcAlacak(aCari, borc, alacak, aBasTar, aBitTar);
    return borc - alacak;
}

// All words must occur in the same column. Two words a and b add "AND ((name has a AND name has b)
// OR (contact has a AND contact has b))", so a in the name with b in the contact is no match.
void TCariService::KelimeAramasi(const QString &aSearchText, TBrowseSorgu &aSorgu)
{
    const QStringList words = CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(';'));
    // No words means no condition; the empty brackets built below would not be valid SQL.
    if (words.isEmpty())
        return;
    QStringList unvan, yetkili;
    // Two separate loops on purpose: the name conditions stand first in the text, so the values
    // must be a, b, a, b. A single loop would add a, a, b, b and bind them to the wrong
    // placeholders.
    for (const QString &w : words)
        unvan << CariKartSorgu::Icerir(QStringLiteral("c.HESAP_UNVANI"), w, aSorgu.Params);
    for (const QString &w : words)
        yetkili << CariKartSorgu::Icerir(QStringLiteral("c.YETKILI"), w, aSorgu.Params);
    aSorgu.Sql += QStringLiteral(" AND ((") + unvan.join(QStringLiteral(" AND ")) + QStringLiteral(") OR (")
        + yetkili.join(QStringLiteral(" AND ")) + QStringLiteral("))");
}

TBrowseSorgu TCariService::GetBrowseListSorgusu(TCariHesapTipi aHesapTipi, const QString &aSearchText,
                                                const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                                TEntitySearchType aSearchType, bool aKolonlaraGoreAra) const
{
    TBrowseSorgu s;
    // "WHERE true" lets every later filter start with AND, whether or not another came before it.
    // The TakasBakiye column exists only when pharmacies are listed, so readers of the rows cannot
    // count on it for other types.
    s.Sql = QStringLiteral("SELECT c.CARI_ID AS \"Id\", c.HESAP_UNVANI AS \"HesapUnvani\", c.YETKILI AS \"Yetkili\", "
                           "c.GLN_NO AS \"No\", c.HESAP_TIPI AS \"HesapTipi\", %1 AS \"BAKIYE\"%2 "
                           "FROM CARI c JOIN CARIBASE cb ON cb.ID = c.CARI_ID WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("c.CARI_ID")),
                     aHesapTipi == chtEczaneler ? QStringLiteral(", dbo.GetTakasBakiye(c.CARI_ID) AS \"TakasBakiye\"")
                                                : QString());
    CariKartSorgu::DurumFiltresi(s.Sql, s.Params, QStringLiteral("cb.DURUM"), aDurumTipi);
    if (aHesapTipi != chtHepsi) {
        s.Sql += QStringLiteral(" AND c.HESAP_TIPI = ?");
        s.Params << int(aHesapTipi);
    }
    if (aKolonlaraGoreAra) {
        // Indexed by the value of aSearchColumn; the empty first entry keeps the real columns in
        // their places. The order must follow the enum, and the range test below must not let a
        // value beyond the list through.
        static const QStringList kolonlar{{}, QStringLiteral("c.HESAP_UNVANI"), QStringLiteral("c.YETKILI"),
                                          QStringLiteral("c.GLN_NO")};
        if (!aSearchText.isEmpty() && aSearchType != estNone && aSearchColumn > escNone && aSearchColumn <= escTcKimlik)
            s.Sql += QStringLiteral(" AND ")
                + CariKartSorgu::Kosul(kolonlar.at(aSearchColumn), aSearchText, aSearchType, s.Params);
    } else {
        // In this mode aSearchColumn and aSearchType have no effect.
        KelimeAramasi(aSearchText, s);
    }
    s.Sql += QStringLiteral(" ORDER BY c.HESAP_UNVANI, c.CARI_ID");
    return s;
}

QList<kalmora::orm::ResultRow> TCariService::GetBrowseListAsCursor(TCariHesapTipi aHesapTipi,
                                                                  const QString &aSearchText,
                                                                  const QString &aDurumTipi,
                                                                  TEntitySearchColumn aSearchColumn,
                                                                  TEntitySearchType aSearchType,
                                                                  bool aKolonlaraGoreAra)
{
    return CariKartSorgu::Satirlar(*FManager, GetBrowseListSorgusu(aHesapTipi, aSearchText, aDurumTipi,
                                                                   aSearchColumn, aSearchType, aKolonlaraGoreAra));
}

// The picker's counterpart of the browse query. It has no state filter, so inactive cards are
// listed too. aInitialResultList lets TCariBaseService gather several kinds in one list.
TCariSecimDtoList TCariService::GetSecimListAll(TCariHesapTipi aHesapTipi, const QString &aSearchText,
                                                TCariSecimDtoList *aInitialResultList)
{
    TBrowseSorgu s;
    s.Sql = QStringLiteral("SELECT c.CARI_ID, c.GLN_NO, c.HESAP_UNVANI, c.YETKILI, c.HESAP_TIPI, %1 FROM CARI c "
                           "WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("c.CARI_ID")));
    if (aHesapTipi != chtHepsi) {
        s.Sql += QStringLiteral(" AND c.HESAP_TIPI = ?");
        s.Params << int(aHesapTipi);
    }
    KelimeAramasi(aSearchText, s);
    s.Sql += QStringLiteral(" ORDER BY c.HESAP_UNVANI, c.CARI_ID");
    // Values are taken by position, so this must follow the SELECT above: column 4 is the account
    // type, turned into its caption, and column 5 the balance.
    return CariKartSorgu::SecimListesi(*FManager, s, aInitialResultList, [](const kalmora::orm::ResultRow &r) {
        return TCariSecimDto{r.Value(0).toInt(), r.Value(1).toString(), r.Value(2).toString(), r.Value(3).toString(),
                             EnumCaption(TCariHesapTipi(r.Value(4).toInt())), r.Value(5).toDouble()};
    });
}
