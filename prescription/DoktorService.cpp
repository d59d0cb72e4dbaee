/*
 * Keeps the doctor cards: creates and saves them with a record code, finds them by diploma number,
 * name or branch, and lists them with their balance. The single-card lookups narrow the criteria
 * of GetAll and give nullptr when nothing fits, while the browse and selection lists are SQL texts
 * with bound values. New and AddUpdateDoktor work on the service's current card FEntity, so
 * calling them changes which card that is. Code retries, ledger sums and search conditions are
 * left to CariKartSorgu.
 */
#include "prescription/DoktorService.h"

#include "common/ToolsText.h"
#include "data/KayitNumarasiIslemleri.h"
#include "stock/StokSorgu.h"

using kalmora::orm::Prop;

TDoktorService::~TDoktorService() = default;

void TDoktorService::New()
{
    TServiceBase::New();
    // Needs the base New first, since the code is set on FEntity. The series is not advanced here
    // but after a successful save, in KodluKaydet.
    FEntity->SetKod(Generate(*FKayitNumarasiService, FKayitNumarasiAnahtari));
}

void TDoktorService::Save(TDoktor *aEntity)
{
    // The lambda names TServiceBase::Save explicitly; an unqualified call would come back to this
    // method and recurse. Capturing by reference is enough because KodluKaydet runs it before
    // returning.
    CariKartSorgu::KodluKaydet(aEntity, *FKayitNumarasiService, FKayitNumarasiAnahtari,
                               [&] { TServiceBase::Save(aEntity); });
}

// Creates a card when aDoktor is null, otherwise updates the one with its id. Only the id of
// aDoktor is read: the changes go to FEntity, which is also the result. Without a first name
// nothing is loaded or written and the result is nullptr.
TDoktor *TDoktorService::AddUpdateDoktor(TDoktor *aDoktor, const QString &aAdi, const QString &aSoyadi,
                                         const QString &aDiplomaNo)
{
    if (aAdi.isEmpty())
        return nullptr;
    if (aDoktor)
        Load(aDoktor->Id());
    else
        New();
    // An empty number leaves the stored one in place. This must come before the surname is set,
    // which may fall back on it.
    if (!aDiplomaNo.isEmpty())
        FEntity->SetDiplomaNo(aDiplomaNo);
    FEntity->SetAdi(aAdi);
    // Without a surname the diploma number stands in: number "12345" and no surname give the
    // surname "12345".
    FEntity->SetSoyadi(aSoyadi.isEmpty() ? FEntity->DiplomaNo() : aSoyadi);
    // A stored card that already reads so is not written (nor checked) again.
    if (FEntity->Id() > 0 && ObjectManager().IsAttached(FEntity) && ObjectManager().ChangedColumns(FEntity).isEmpty())
        return FEntity;
    Save();
    return FEntity;
}

TDoktor *TDoktorService::GetDoktorByDiplomaNo(const QString &aDiplomaNo)
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("DiplomaNo")) == aDiplomaNo));
}

// Each empty argument drops its condition, and the rest must all match exactly. With all three
// empty, the card of the lowest id is returned.
TDoktor *TDoktorService::GetDoktorByDiplomaNoAndAdiSoyadi(const QString &aDiplomaNo, const QString &aAdi,
                                                          const QString &aSoyadi)
{
    auto c = GetAll();
    if (!aAdi.isEmpty())
        c.Where(Prop(QStringLiteral("Adi")) == aAdi);
    if (!aSoyadi.isEmpty())
        c.Where(Prop(QStringLiteral("Soyadi")) == aSoyadi);
    if (!aDiplomaNo.isEmpty())
        c.Where(Prop(QStringLiteral("DiplomaNo")) == aDiplomaNo);
    return CariKartSorgu::Ilki(c);
}

TDoktor *TDoktorService::GetDoktorByFBID(int aFBID)
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("FbId")) == aFBID));
}

TDoktor *TDoktorService::GetFirstDoktor()
{
    // First in name order, not the lowest id as in the other single-card lookups.
    return CariKartSorgu::AdSirasi(GetAll()).Take(1).UniqueResult();
}

TDoktor *TDoktorService::SearchByAdiSoyadiGetFirst(const QString &aAdiSoyadi)
{
    QString adi, soyadi;
    Tools::GetAdiSAdi(aAdiSoyadi.trimmed(), adi, soyadi);
    if (adi.isEmpty())
        return nullptr;
    // Exact match, unlike the contains search of SearchByAdiSoyadiGetAll; a name without a surname
    // part is looked up by first name alone.
    auto c = GetAll().Where(Prop(QStringLiteral("Adi")) == adi);
    if (!soyadi.isEmpty())
        c.Where(Prop(QStringLiteral("Soyadi")) == soyadi);
    return CariKartSorgu::Ilki(c);
}

QList<TDoktor *> TDoktorService::SearchByAdiSoyadiGetAll(const QString &aAdiSoyadi)
{
    QString adi, soyadi;
    Tools::GetAdiSAdi(aAdiSoyadi.trimmed(), adi, soyadi);
    auto c = GetAll();
    // With both parts, each must be contained in its own column. A single part may be in either
    // column, so a surname typed alone is found too. An empty text adds no condition and lists
    // every card of GetAll.
    if (!adi.isEmpty() && !soyadi.isEmpty())
        c.Where(CariKartSorgu::Iceren(QStringLiteral("Adi"), adi) && CariKartSorgu::Iceren(QStringLiteral("Soyadi"), soyadi));
    else if (!adi.isEmpty())
        c.Where(CariKartSorgu::Iceren(QStringLiteral("Adi"), adi) || CariKartSorgu::Iceren(QStringLiteral("Soyadi"), adi));
    return CariKartSorgu::AdSirasi(c).List();
}

kalmora::orm::Criteria<TDoktor> TDoktorService::GetAllInDoktorBrans(const TDoktorBrans *aBrans)
{
    auto c = GetAll();
    c.CreateAlias(QStringLiteral("Brans"), QStringLiteral("b"));
    // A null branch compares with id 0 instead of dropping the condition, whereas
    // GetBrowseListSorgusu takes null as all branches.
    c.Where(Prop(QStringLiteral("b.Id")) == (aBrans ? aBrans->Id() : 0));
    return c;
}

void TDoktorService::GetBorcAlacak(const TDoktor *aDoktor, double &aBorc, double &aAlacak, const QDateTime &aBasTar,
                                   const QDateTime &aBitTar)
{
    // A null doctor is passed as card id 0; the final false asks for unrounded sums.
    CariKartSorgu::GetBorcAlacak(*FManager, aDoktor ? aDoktor->Id() : 0, aBorc, aAlacak, aBasTar, aBitTar, false);
}

double TDoktorService::GetBakiye(const TDoktor *aDoktor, const QDateTime &, const QDateTime &)
{
    double borc = 0;
    double alacak = 0;
    GetBorcAlacak(aDoktor, borc, alacak);
    // Positive when debit exceeds credit: debit 150 and credit 40 give 110.
    return borc - alacak;
}

// Only builds the statement. Every filter is optional and appends its own AND, which WHERE true
// makes possible even for the first one. The values are bound in the order status, branch, search
// text, matching the markers.
TBrowseSorgu TDoktorService::GetBrowseListSorgusu(const TDoktorBrans *aBrans, const QString &aSearchText,
                                                  const QString &aDurumTipi, TEntitySearchColumn aSearchColumn,
                                                  TEntitySearchType aSearchType, bool aKolonlaraGoreAra) const
{
    TBrowseSorgu s;
    s.Sql = QStringLiteral("SELECT d.CARI_ID AS \"Id\", d.ADI AS \"Adi\", d.SOYADI AS \"Soyadi\", "
                           "d.DIPLOMA_NO AS \"No\", (SELECT g.ACIKLAMA FROM GRUP g WHERE g.ID = d.BRANS_ID) AS \"Brans\", "
                           "%1 AS \"BAKIYE\" FROM DOKTOR d JOIN CARIBASE cb ON cb.ID = d.CARI_ID WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("d.CARI_ID")));
    CariKartSorgu::DurumFiltresi(s.Sql, s.Params, QStringLiteral("cb.DURUM"), aDurumTipi);
    if (aBrans) {
        s.Sql += QStringLiteral(" AND d.BRANS_ID = ?");
        s.Params << aBrans->Id();
    }
    if (aKolonlaraGoreAra) {
        // Indexed by the number of aSearchColumn, so the entries must keep the enum's order. Entry
        // 0 is a filler for escNone, and the range test below keeps the index off it; a further
        // column needs both an entry here and a wider test.
        static const QStringList kolonlar{{}, QStringLiteral("d.ADI"), QStringLiteral("d.SOYADI"),
                                          QStringLiteral("d.DIPLOMA_NO")};
        // If any of these tests fails, the search is left out and the list is not narrowed by
        // text.
        if (!aSearchText.isEmpty() && aSearchType != estNone && aSearchColumn > escNone && aSearchColumn <= escTcKimlik)
            s.Sql += QStringLiteral(" AND ")
                + CariKartSorgu::Kosul(kolonlar.at(aSearchColumn), aSearchText, aSearchType, s.Params);
    } else {
        const QStringList words = CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(';'));
        if (!words.isEmpty()) {
            // The first word is sought in the first name and the last in the surname, either being
            // enough: "ali;can;kaya" uses "ali" and "kaya", and a single word serves for both. The
            // two calls are separate statements because C++ leaves the order of argument
            // evaluation open, and the values must be bound first name first.
            const QString adi = CariKartSorgu::Icerir(QStringLiteral("d.ADI"), words.first(), s.Params);
            const QString soyadi = CariKartSorgu::Icerir(QStringLiteral("d.SOYADI"), words.last(), s.Params);
            s.Sql += QStringLiteral(" AND (%1 OR %2)").arg(adi, soyadi);
        }
    }
    // The id comes last so that doctors of the same name keep a fixed order, which paging through
    // the list relies on.
    s.Sql += QStringLiteral(" ORDER BY d.ADI, d.SOYADI, d.CARI_ID");
    return s;
}

QList<kalmora::orm::ResultRow> TDoktorService::GetBrowseListAsCursor(const TDoktorBrans *aBrans,
                                                                    const QString &aSearchText,
                                                                    const QString &aDurumTipi,
                                                                    TEntitySearchColumn aSearchColumn,
                                                                    TEntitySearchType aSearchType,
                                                                    bool aKolonlaraGoreAra)
{
    // Runs the same statement at once and returns its rows as a list.
    return CariKartSorgu::Satirlar(*FManager, GetBrowseListSorgusu(aBrans, aSearchText, aDurumTipi, aSearchColumn,
                                                                   aSearchType, aKolonlaraGoreAra));
}

TCariSecimDtoList TDoktorService::GetSecimListAll(const QString &aSearchText, TCariSecimDtoList *aInitialResultList)
{
    TBrowseSorgu s;
    // CARIBASE is not joined and no status filter is applied, so passive doctors are listed too.
    // The column order matters: the entries below are read by position.
    s.Sql = QStringLiteral("SELECT d.CARI_ID, d.DIPLOMA_NO, d.ADI, d.SOYADI, %1 FROM DOKTOR d WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("d.CARI_ID")));
    const QStringList words = CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(';'));
    if (!words.isEmpty()) {
        // Several words: the first in the first names or the second in the surname.
        const QString adi = CariKartSorgu::Icerir(QStringLiteral("d.ADI"), words.first(), s.Params);
        const QString soyadi =
            CariKartSorgu::Icerir(QStringLiteral("d.SOYADI"), words.size() > 1 ? words.at(1) : words.first(), s.Params);
        s.Sql += QStringLiteral(" AND (%1 OR %2)").arg(adi, soyadi);
    }
    // Surname first, unlike the browse list. Only these rows are sorted; entries already in
    // aInitialResultList stay ahead of them.
    s.Sql += QStringLiteral(" ORDER BY d.SOYADI, d.ADI, d.CARI_ID");
    return CariKartSorgu::SecimListesi(*FManager, s, aInitialResultList, [](const kalmora::orm::ResultRow &r) {
        // Filled by position in the field order of TCariSecimDto, so reordering that struct or the
        // SELECT columns would put values in the wrong fields.
        return TCariSecimDto{r.Value(0).toInt(), r.Value(1).toString(), r.Value(2).toString(), r.Value(3).toString(),
                             QStringLiteral("Doktor"), r.Value(4).toDouble()};
    });
}

void TDoktorService::SetAllActive()
{
    CariKartSorgu::TumunuAktifYap(*FManager, QStringLiteral("DOKTOR"));
}
