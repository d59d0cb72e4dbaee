/*
 * Keeps the institution cards: it fills new ones with defaults, checks and saves them, finds them
 * by various keys and builds the SQL for the browse and selection lists. New, AddUpdateKurum and
 * the save path share FEntity, the card the service currently holds, so loading or creating a card
 * replaces the one worked on before. Lookups go through the object mapper's criteria, while
 * balances and lists run as plain SQL. Code numbering, balance expressions and text conditions
 * come from CariKartSorgu, which takes the object manager or the numbering service from here.
 */
#include "prescription/KurumService.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsText.h"
#include "data/AppManager.h"
#include "data/Cari.h"
#include "data/EczaneParametreleri.h"
#include "data/KayitNumarasiIslemleri.h"
#include "data/ProgramParametreleri.h"
#include "stock/StokSorgu.h"

using kalmora::orm::Condition;
using kalmora::orm::Prop;

TKurumService::~TKurumService() = default;

void TKurumService::New()
{
    TServiceBase::New();
    // The code is set after the base has created FEntity, because there is no card to carry it
    // before that call.
    FEntity->SetKod(Generate(*FKayitNumarasiService, FKayitNumarasiAnahtari));
}

void TKurumService::AfterNew(TKurum *aEntity)
{
    aEntity->SetDurum(true);
    aEntity->SetSozlesmeTarihi(QDateTime(QDate::currentDate(), QTime(0, 0)));
    aEntity->SetHizmetBedeliAlinsin(false);
    aEntity->SetHizmetBedeli(0.25);
    aEntity->SetHizmetBedeliKdv(18);
    aEntity->SetCalisanIzahi(QStringLiteral("ÇALIŞAN"));
    aEntity->SetEmekliIzahi(QStringLiteral("EMEKLİ"));
    aEntity->SetIlacCalisanHKP(20);
    aEntity->SetOzelCalisanHKP(20);
    aEntity->SetOzelDigerHKP(0);
    if (const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri())
        aEntity->SetIlacKurumaIndirim(p->KrmIndirim);
    // Copies the value just set from the program parameters, so this line has to stay below that
    // step. Without program parameters both discounts keep whatever the fresh entity holds.
    aEntity->SetOzelKurumaIndirim(aEntity->IlacKurumaIndirim());
    aEntity->SetRecKayitDefteri(true);
    aEntity->SetRecFiyatKontrolu(true);
    aEntity->SetRecKayitGunu(4);
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri()) {
        aEntity->SetKamuIndirim(p->KrmIskUrunden);
        aEntity->SetDokKurumFiyat(p->KrmIskUrunden);
        aEntity->SetUcuzMuadil(p->KrmIskUrunden);
    }
    aEntity->SetKrmFiyYuvTipi(ytNormal);
    aEntity->SetHKPYuvTipi(ytKucuk);
    aEntity->SetHastaTipi(htipCalisan);
    aEntity->SetDokumSiralamaTipi(rbsIslemTarihi);
}

void TKurumService::Save(TKurum *aEntity)
{
    // The base save is handed over as a callback, so the shared helper can do its code handling
    // around it with the same number service and key that New uses. The qualified call matters: a
    // plain Save(aEntity) inside the lambda would come back to this override and recurse.
    CariKartSorgu::KodluKaydet(aEntity, *FKayitNumarasiService, FKayitNumarasiAnahtari,
                               [&] { TServiceBase::Save(aEntity); });
}

void TKurumService::SaveValidate(TKurum *aEntity)
{
    // An empty Saymanlik is not compared, so many cards may lack one. Saving a stored card again
    // finds the card itself, hence the id test: card 7 finding 7 passes, card 7 finding 9 is
    // refused. A card with an id below 1 is not stored yet, so a match of any id refuses it.
    if (!aEntity->Saymanlik().isEmpty()) {
        const TKurum *diger = GetKurumBySaymanlik(aEntity->Saymanlik());
        if (diger && (aEntity->Id() < 1 || diger->Id() != aEntity->Id()))
            throw EEntityAlreadyExist(diger->Saymanlik() + QStringLiteral(" Nolu Saymanlık Kodu SGK da Tanımlı!"),
                                      QStringLiteral("Saymanlık"));
    }
    // The two labels are never stored empty through this check: clearing one brings back the same
    // default text that AfterNew gives.
    if (aEntity->CalisanIzahi().isEmpty())
        aEntity->SetCalisanIzahi(QStringLiteral("ÇALIŞAN"));
    if (aEntity->EmekliIzahi().isEmpty())
        aEntity->SetEmekliIzahi(QStringLiteral("EMEKLİ"));
}

// Returns the held card after saving it, or null when there is neither a card nor a usable name.
// The other arguments are written only to a card not stored yet; a stored one is refreshed and
// saved with its own values.
TKurum *TKurumService::AddUpdateKurum(TKurum *aKurum, const QString &aAdi, const QString &aGLN, bool aFFKurumdanAl,
                                      double aHKP, int aCetasId)
{
    if (aKurum) {
        Load(aKurum->Id());
    } else {
        // Tested before New, so a blank name leaves the card currently held in place and uses up
        // no record code.
        if (aAdi.trimmed().isEmpty())
            return nullptr;
        New();
    }
    if (FEntity->Id() < 1) {
        FEntity->SetAdi(aAdi);
        FEntity->SetGLNNo(aGLN);
        FEntity->SetFFKurumdanAl(aFFKurumdanAl);
        // One rate goes into all eight discount and share fields, including those AfterNew presets
        // differently, such as 20 for IlacCalisanHKP and 0 for OzelDigerHKP.
        FEntity->SetIlacKurumaIndirim(aHKP);
        FEntity->SetIlacCalisanHKP(aHKP);
        FEntity->SetIlacEmekliHKP(aHKP);
        FEntity->SetIlacDigerHKP(aHKP);
        FEntity->SetOzelKurumaIndirim(aHKP);
        FEntity->SetOzelCalisanHKP(aHKP);
        FEntity->SetOzelEmekliHKP(aHKP);
        FEntity->SetOzelDigerHKP(aHKP);
        FEntity->SetCetasId(aCetasId);
    } else {
        Refresh(FEntity);
    }
    Save();
    return FEntity;
}

bool TKurumService::ProvizyonsuzKurum(const TKurum *aKurum)
{
    return aKurum && aKurum->GLNNo() == ProvizyonsuzKurumGLN();
}

TKurum *TKurumService::GetKurumBySaymanlik(const QString &aSaymanlik)
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("Saymanlik")) == aSaymanlik));
}

TKurum *TKurumService::GetKurumByGlnNoAndKurumAdi(const QString &aGlnNo, const QString &aKurumAdi)
{
    // Each non-empty argument narrows the search, and with both given both must match. With both
    // empty no condition is added, so the result can be any card.
    auto c = GetAll();
    if (!aGlnNo.isEmpty())
        c.Where(Prop(QStringLiteral("GLNNo")) == aGlnNo);
    if (!aKurumAdi.isEmpty())
        c.Where(Prop(QStringLiteral("Adi")) == aKurumAdi);
    return CariKartSorgu::Ilki(c);
}

TKurum *TKurumService::GetKurumByCetasID(int aCetasID)
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("CetasId")) == aCetasID));
}

TKurum *TKurumService::GetKurumByFBID(int aFBID)
{
    return CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("FbId")) == aFBID));
}

TKurum *TKurumService::GetKurumByKodu(const QString &aKodu)
{
    return GetAll().Where(Prop(QStringLiteral("Kod")) == aKodu).UniqueResult();
}

int TKurumService::GetKurumIdByVkn(const QString &aVkn)
{
    const TKurum *k = CariKartSorgu::Ilki(GetAll().Where(Prop(QStringLiteral("VergiNosu")) == aVkn));
    // 0 means that no card has this number.
    return k ? k->Id() : 0;
}

QList<TKurum *> TKurumService::GetByAdiGetAll(const QString &aAdi)
{
    return GetAll().Where(Prop(QStringLiteral("Adi")) == aAdi).OrderBy(QStringLiteral("Id")).List();
}

TKurum *TKurumService::GetByAdiGetFirst(const QString &aAdi)
{
    return GetAll().Where(Prop(QStringLiteral("Adi")) == aAdi).UniqueResult();
}

QList<TKurum *> TKurumService::SearchByAdiGetAll(const QString &aAdi)
{
    // Id as the second sort key gives cards with equal names a fixed order, which
    // SearchByAdiGetFirst relies on when it takes the head of this list.
    return GetAll()
        .Where(Prop(QStringLiteral("Adi")).ILike(StokSorgu::LikeDeseni(aAdi, estContains)))
        .OrderBy(QStringLiteral("Adi"))
        .OrderBy(QStringLiteral("Id"))
        .List();
}

TKurum *TKurumService::SearchByAdiGetFirst(const QString &aAdi)
{
    const QList<TKurum *> list = SearchByAdiGetAll(aAdi);
    return list.isEmpty() ? nullptr : list.first();
}

TKurum *TKurumService::SearchKurum()
{
    return CariKartSorgu::Ilki(GetAll());
}

QList<TKurum *> TKurumService::SearchKurumAll()
{
    return GetAll().Where(Prop(QStringLiteral("Durum")) == true).OrderBy(QStringLiteral("Adi")).List();
}

TKurum *TKurumService::GetFirstKurum()
{
    return GetAll().OrderBy(QStringLiteral("Adi")).OrderBy(QStringLiteral("Id")).Take(1).UniqueResult();
}

kalmora::orm::Criteria<TKurum> TKurumService::Search(const QString &aSearchField, const QString &aSearchText,
                                                     int aSearchExpression)
{
    // An empty text or an expression outside 0 to 2 adds no condition and gives the criteria for
    // all cards. The numbers are one lower than the pattern types LikeDeseni expects, so 0 is
    // passed on as 1 and 2 as 3.
    auto c = GetAll();
    // The field names a member of the model, never a column text of the caller.
    if (!aSearchText.isEmpty() && aSearchExpression >= 0 && aSearchExpression <= 2)
        c.Where(Prop(aSearchField).ILike(StokSorgu::LikeDeseni(aSearchText, aSearchExpression + 1)));
    return c;
}

TCari *TKurumService::FindCariById(int aId)
{
    return FCariService->GetById(aId);
}

TCari *TKurumService::FindCariByKod(const QString &aKod)
{
    return FCariService->GetByKod(aKod);
}

TCari *TKurumService::SearchCariByHesapUnvani(const QString &aHesapUnvani)
{
    return FCariService->GetAll()
        .Where(Prop(QStringLiteral("HesapUnvani")).ILike(StokSorgu::LikeDeseni(aHesapUnvani, estStartsWith)))
        .OrderBy(QStringLiteral("Id"))
        .Take(1)
        .UniqueResult();
}

void TKurumService::GetBorcAlacak(const TKurum *aKurum, double &aBorc, double &aAlacak, const QDateTime &aBasTar,
                                  const QDateTime &aBitTar)
{
    // A null card is queried as id 0 instead of being dereferenced.
    CariKartSorgu::GetBorcAlacak(*FManager, aKurum ? aKurum->Id() : 0, aBorc, aAlacak, aBasTar, aBitTar, true);
}

double TKurumService::GetBakiye(const TKurum *aKurum, const QDateTime &, const QDateTime &)
{
    double borc = 0;
    double alacak = 0;
    GetBorcAlacak(aKurum, borc, alacak);
    // Debit 500 and credit 200 give 300; a larger credit makes the balance negative.
    return borc - alacak;
}

TBrowseSorgu TKurumService::GetBrowseListSorgusu(const QString &aSearchText, const QString &aDurumTipi,
                                                 TEntitySearchColumn aSearchColumn, TEntitySearchType aSearchType,
                                                 bool aKolonlaraGoreAra) const
{
    TBrowseSorgu s;
    // WHERE true lets every later filter be appended with a leading AND, whether or not another
    // one came first.
    s.Sql = QStringLiteral("SELECT k.CARI_ID AS \"Id\", k.ADI AS \"Adi\", k.YETKILI AS \"Yetkili\", "
                           "k.TELEFON_1 AS \"Telefon1\", k.GSM AS \"Gsm\", k.GLNNO AS \"No\", %1 AS \"BAKIYE\" "
                           "FROM KURUM k JOIN CARIBASE cb ON cb.ID = k.CARI_ID WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("k.CARI_ID")));
    CariKartSorgu::DurumFiltresi(s.Sql, s.Params, QStringLiteral("cb.DURUM"), aDurumTipi);
    if (aKolonlaraGoreAra) {
        // The search column's enum value is the index here, so the order must follow the enum; the
        // empty first slot stands for escNone. The range check below keeps at() inside the list.
        // Only these fixed names enter the SQL as columns.
        static const QStringList kolonlar{{}, QStringLiteral("k.ADI"), QStringLiteral("k.YETKILI"),
                                          QStringLiteral("k.GLNNO")};
        if (!aSearchText.isEmpty() && aSearchType != estNone && aSearchColumn > escNone && aSearchColumn <= escTcKimlik)
            s.Sql += QStringLiteral(" AND ")
                + CariKartSorgu::Kosul(kolonlar.at(aSearchColumn), aSearchText, aSearchType, s.Params);
    } else {
        // Words separated by semicolons are alternatives: "a;b" finds names containing a or b. The
        // parentheses are required because AND binds tighter than OR; without them the second word
        // would also bring in cards the status filter excludes.
        QStringList kosullar;
        for (const QString &w : CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(';')))
            kosullar << CariKartSorgu::Icerir(QStringLiteral("k.ADI"), w, s.Params);
        if (!kosullar.isEmpty())
            s.Sql += QStringLiteral(" AND (") + kosullar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // The id settles the order among equal names.
    s.Sql += QStringLiteral(" ORDER BY k.ADI, k.CARI_ID");
    return s;
}

QList<kalmora::orm::ResultRow> TKurumService::GetBrowseListAsCursor(const QString &aSearchText,
                                                                   const QString &aDurumTipi,
                                                                   TEntitySearchColumn aSearchColumn,
                                                                   TEntitySearchType aSearchType,
                                                                   bool aKolonlaraGoreAra)
{
    return CariKartSorgu::Satirlar(
        *FManager, GetBrowseListSorgusu(aSearchText, aDurumTipi, aSearchColumn, aSearchType, aKolonlaraGoreAra));
}

TCariSecimDtoList TKurumService::GetSecimListAll(const QString &aSearchText, TCariSecimDtoList *aInitialResultList)
{
    TBrowseSorgu s;
    // No status condition is added, so inactive cards are offered too. The lambda below reads the
    // columns by position, 0 for the id, 1 for the name and 2 for the balance, so a change to this
    // column list must be matched there.
    s.Sql = QStringLiteral("SELECT k.CARI_ID, k.ADI, %1 FROM KURUM k WHERE true")
                .arg(CariKartSorgu::BakiyeIfadesi(QStringLiteral("k.CARI_ID")));
    QStringList kosullar;
    for (const QString &w : CariKartSorgu::Kelimeler(aSearchText, QLatin1Char(';')))
        kosullar << CariKartSorgu::Icerir(QStringLiteral("k.ADI"), w, s.Params);
    if (!kosullar.isEmpty())
        s.Sql += QStringLiteral(" AND (") + kosullar.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    s.Sql += QStringLiteral(" ORDER BY k.ADI, k.CARI_ID");
    return CariKartSorgu::SecimListesi(*FManager, s, aInitialResultList, [](const kalmora::orm::ResultRow &r) {
        return TCariSecimDto{r.Value(0).toInt(), QString(), r.Value(1).toString(), QString(), QStringLiteral("Kurum"),
                             r.Value(2).toDouble()};
    });
}

void TKurumService::SetAllActive()
{
    CariKartSorgu::TumunuAktifYap(*FManager, QStringLiteral("KURUM"));
}
