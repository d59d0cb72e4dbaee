/*
 * Builds the statements of the account reports and runs them on the manager's connection. A
 * builder whose name ends in Sorgusu returns SQL with its values and reads no data; the reader of
 * the same name runs it, through Oku into a data set or by column position into DTOs. Conditions
 * and their ? values are gathered in TSorguKosullari, and a builder must append the value lists in
 * the order their conditions stand in the final text. The account lists share the joins of
 * KartKatilimi, whose aliases kUnvan, kGrubu and kSecim depend on.
 */
#include "report/data/CariRaporService.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"

#include "db/connection/DBConnection.h"
#include "invoice/CariHareketStokListesi.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporSeriSorgulari.h"

#include <QSqlQuery>

namespace {

// 0 stands for no card: " 12 " gives 12, while an empty text, "12a" and a number too large for int
// give 0. The title and product bounds below test id > 0, so a negative number names nothing there
// either.
int KartId(const QString &aMetin)
{
    bool ok = false;
    const int id = aMetin.trimmed().toInt(&ok);
    return ok ? id : 0;
}

} // namespace

// FManager is set from *FOwnManager, so FOwnManager must be declared before it in the class:
// members are initialised in declaration order, whatever the order written here.
TCariRaporService::TCariRaporService()
    : FOwnManager(TDBConnection::GetInstance().CreateObjectManager()), FManager(*FOwnManager)
{
}

TCariRaporService::TCariRaporService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

TCariRaporService::~TCariRaporService() = default;

TRaporVeriSeti TCariRaporService::Oku(const TRaporSorgu &aSorgu) const
{
    QSqlQuery q = FManager.GetConnection().Select(aSorgu.Sql, aSorgu.Params);
    return RaporSorgusu::Oku(q);
}

std::vector<TCariHareketIslemleriStokListesiDto>
TCariRaporService::GetStokListesiByCariId(int aCariId, const QDateTime &aBaslangicTarih,
                                          const QDateTime &aBitisTarih) const
{
    return CariHareketStokListesi(FManager, aCariId, aBaslangicTarih, aBitisTarih);
}

// Keeps positive ids in their first order of appearance: "7, 5,7,x,-1" gives 7 and 5. Unlike the
// account kinds of the message list, a part that is no number is dropped without an error.
QList<int> TCariRaporService::IdListesi(const QString &aMetin)
{
    QList<int> idler;
    for (const QString &parca : aMetin.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const int id = KartId(parca); id > 0 && !idler.contains(id))
            idler << id;
    return idler;
}

TRaporSorgu TCariRaporService::GetUrunKampanyaListesiSorgusu(const TUrunKampanyaFiltresi &f)
{
    // The buyer: the patient of a prescription, the card of a retail sale.
    const QString alici = QStringLiteral("CASE WHEN f.FIS_TIPI = 3 THEN r.HASTA_CARI_ID ELSE f.CARI_ID END");
    TSorguKosullari satis;
    satis.Ekle(QStringLiteral("f.FIS_TIPI IN (2, 3)"));
    satis.Icinde(QStringLiteral("s.FIRMA_ID"), f.Firma);
    satis.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), f.UrunGrubu);
    // A bound that names no product leaves its end open.
    if (const int id = KartId(f.BaslangicStok); id > 0)
        satis.Ekle(QStringLiteral("s.URUN_ADI >= coalesce((SELECT x.URUN_ADI FROM STOK x WHERE x.ID = ?), '')"), {id});
    // An unknown product id makes the subselect NULL. The coalesce then compares the product name
    // with itself, which holds, just as the lower bound falls back to a text that no name sorts
    // before; a plain comparison with NULL would drop the rows.
    if (const int id = KartId(f.BitisStok); id > 0)
        satis.Ekle(QStringLiteral("s.URUN_ADI <= coalesce((SELECT x.URUN_ADI FROM STOK x WHERE x.ID = ?), s.URUN_ADI)"),
                   {id});
    TSorguKosullari kart;
    // A given patient list takes the place of the period and the title bounds; those apply when
    // the list text is blank. Firm, product group and product name limits hold in both cases.
    if (!f.InitialHastaIdList.trimmed().isEmpty()) {
        const QList<int> idler = IdListesi(f.InitialHastaIdList);
        // A text such as "0,x" is not blank yet holds no usable id. It must list nobody, and the
        // constant condition sees to that whatever Icinde adds for an empty list.
        if (idler.isEmpty())
            satis.Ekle(QStringLiteral("false"));
        satis.Icinde(alici, idler);
    } else {
        satis.GunAraligi(QStringLiteral("f.TARIH"), f.BaslangicTarihi, f.BitisTarihi);
        // Title bounds of the cards named; a card that is not there gives an
        // empty title, which bounds nothing.
        if (const int id = KartId(f.BaslangicCariId); id > 0)
            kart.Ekle(QStringLiteral("dbo.GetCariHesapUnvani(a.CARI_ID) >= dbo.GetCariHesapUnvani(?)"), {id});
        // The lower bound needs no such test because a title is at or after an empty one anyway.
        // Here an empty upper title would shut out the named cards, so it is let through first,
        // which takes the id twice.
        if (const int id = KartId(f.BitisCariId); id > 0)
            kart.Ekle(QStringLiteral("(dbo.GetCariHesapUnvani(?) = '' OR dbo.GetCariHesapUnvani(a.CARI_ID) <= "
                                     "dbo.GetCariHesapUnvani(?))"),
                      {id, id});
    }
    // The buyer is NULL for a prescription sale without a RECETE row, which the LEFT JOIN keeps,
    // and for a retail sale without a card.
    kart.Ekle(QStringLiteral("a.CARI_ID IS NOT NULL"));
    TRaporSorgu q;
    // DISTINCT reduces the sales lines to one row a buyer before the title and phone are looked
    // up, so a buyer with 40 matching lines appears once. satis filters the sales inside that
    // subselect, kart the buyers outside it.
    q.Sql = QStringLiteral("SELECT dbo.GetCariHesapUnvani(a.CARI_ID) AS \"HesapUnvani\", dbo.GetCariGsm(a.CARI_ID) AS \"Telefon\", "
                           "hs.GSM_2 AS \"Telefon1\", a.CARI_ID AS \"HiddenCariId\", "
                           "dbo.GetCariGrubu(a.CARI_ID) AS \"HiddenCariGrubuId\" "
                           "FROM (SELECT DISTINCT ")
            + alici
            + QStringLiteral(" AS CARI_ID FROM STOK_FIS f JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID "
                             "JOIN STOK s ON s.ID = h.STOK_ID LEFT JOIN RECETE r ON r.STOK_FIS_ID = f.ID")
            + satis.Where()
            + QStringLiteral(") a LEFT JOIN HASTA hs ON hs.CARI_ID = a.CARI_ID") + kart.Where()
            + QStringLiteral(" ORDER BY \"HesapUnvani\", a.CARI_ID");
    // satis stands in the inner WHERE and kart in the outer one, so this order matches the ? marks
    // in the text.
    q.Params = satis.Degerler() + kart.Degerler();
    return q;
}

TRaporVeriSeti TCariRaporService::GetUrunKampanyaListesi(const TUrunKampanyaFiltresi &aFiltre)
{
    return Oku(GetUrunKampanyaListesiSorgusu(aFiltre));
}

TRaporSorgu TCariRaporService::GetEtiketBasimListesiSorgusu(int aEtiketTipi)
{
    return StokRaporSeriSorgulari::EtiketBasimListesi(aEtiketTipi);
}

TRaporVeriSeti TCariRaporService::GetEtiketBasimListesi(int aEtiketTipi)
{
    return Oku(GetEtiketBasimListesiSorgusu(aEtiketTipi));
}

TRaporSorgu TCariRaporService::GetGenelMesajGonderimListesiSorgusu(const QString &aBaslangicCariId,
                                                                   const QString &aBitisCariId,
                                                                   const QDate &aDogumTarihi,
                                                                   const QDate &aEvlilikTarihi, const QDate &aOzelTarih,
                                                                   const QString &aHesapTipi)
{
    // Accounts and patients by the day and month of their dates.
    const auto gunAy = [&](const QString &t) {
        // Just the day and month count: a birthday on 12 May matches 12 May of whatever year is
        // given. An invalid date adds no condition. The values follow the marks, month before day.
        TSorguKosullari k;
        const std::pair<const char *, const QDate *> tarihler[] = {
            {"DOGUM_TARIHI", &aDogumTarihi}, {"EVLILIK_TARIHI", &aEvlilikTarihi}, {"OZEL_TARIH", &aOzelTarih}};
        for (const auto &[kolon, tarih] : tarihler)
            if (tarih->isValid())
                k.Ekle(QStringLiteral("extract(month FROM %1.%2) = ? AND extract(day FROM %1.%2) = ?")
                           .arg(t, QLatin1String(kolon)),
                       {tarih->month(), tarih->day()});
        return k;
    };
    const bool tarihli = aDogumTarihi.isValid() || aEvlilikTarihi.isValid() || aOzelTarih.isValid();
    const TSorguKosullari cari = gunAy(QStringLiteral("c"));
    const TSorguKosullari hasta = gunAy(QStringLiteral("h"));
    // GRUP: the card's TCariSecimGrubu, as dbo.GetCariSecimGrubu gives it.
    QString sql = QStringLiteral(
                      "SELECT 1 AS SIRA, c.HESAP_UNVANI AS UNVAN, c.GSM AS TELEFON, c.TELEFON_1 AS TELEFON1, c.CARI_ID AS ID, "
                      "2 AS GRUBU, CASE c.HESAP_TIPI WHEN 1 THEN 4 WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 7 END AS SECIM "
                      "FROM CARI c")
                  + cari.Where()
                  + QStringLiteral(" UNION ALL SELECT 2, h.ADI || ' ' || h.SOYADI, dbo.isEmptyString(h.GSM, h.GSM_2), h.GSM_2, "
                                   "h.CARI_ID, 1, 1 FROM HASTA h")
                  + hasta.Where();
    // Institutions and doctors are read without date conditions, so with a date given both
    // branches stay out; otherwise they would come in unfiltered. The branches line up by column
    // position, the names coming from the first one.
    if (!tarihli)
        sql += QStringLiteral(" UNION ALL SELECT 3, k.ADI, k.GSM, k.GSM, k.CARI_ID, 4, 3 FROM KURUM k"
                              " UNION ALL SELECT 4, d.ADI || ' ' || d.SOYADI, d.GSM, d.GSM, d.CARI_ID, 3, 2 FROM DOKTOR d");
    TSorguKosullari w;
    // A bound names a card: at or after (before) its title, and of its kind.
    // A bound naming no card bounds nothing.
    if (const int id = KartId(aBaslangicCariId); id > 0)
        w.Ekle(QStringLiteral("(NOT EXISTS (SELECT 1 FROM CARIBASE b WHERE b.ID = ?) OR "
                              "(a.UNVAN >= dbo.GetCariHesapUnvani(?) AND a.SECIM IS NOT DISTINCT FROM dbo.GetCariSecimGrubu(?)))"),
               {id, id, id});
    // IS NOT DISTINCT FROM lets a card without a kind match rows without one, where = would give
    // NULL. Since both bounds fix the kind, a patient as the first card (1) and a doctor as the
    // last (2) leave no row. The id is bound three times, once for each mark.
    if (const int id = KartId(aBitisCariId); id > 0)
        w.Ekle(QStringLiteral("(NOT EXISTS (SELECT 1 FROM CARIBASE b WHERE b.ID = ?) OR "
                              "(a.UNVAN <= dbo.GetCariHesapUnvani(?) AND a.SECIM IS NOT DISTINCT FROM dbo.GetCariSecimGrubu(?)))"),
               {id, id, id});
    QList<int> tipler;
    // Strict, unlike IdListesi: "4,5,4,0" gives 4 and 5, but "4,x" throws before a query is made.
    // A trailing comma is skipped, yet a blank after it makes a part that is not empty and fails
    // as a number.
    for (const QString &p : aHesapTipi.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int t = p.trimmed().toInt(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' Geçerli Bir Hesap Tipi Değil").arg(p.trimmed()));
        if (t > 0 && !tipler.contains(t))
            tipler << t;
    }
    w.Icinde(QStringLiteral("a.SECIM"), tipler);
    TRaporSorgu q;
    q.Sql = QStringLiteral("SELECT a.UNVAN AS \"HesapUnvani\", a.TELEFON AS \"Telefon\", a.TELEFON1 AS \"Telefon1\", "
                           "a.ID AS \"HiddenCariId\", a.GRUBU AS \"HiddenCariGrubuId\" FROM (")
            + sql + QStringLiteral(") a") + w.Where() + QStringLiteral(" ORDER BY a.SIRA, a.UNVAN, a.ID");
    q.Params = cari.Degerler() + hasta.Degerler() + w.Degerler();
    return q;
}

QList<TGenelMesajGonderimDto> TCariRaporService::GetGenelMesajGonderimListesi(
    const QString &aBaslangicCariId, const QString &aBitisCariId, const QDate &aDogumTarihi,
    const QDate &aEvlilikTarihi, const QDate &aOzelTarih, const QString &aHesapTipi)
{
    const TRaporSorgu s = GetGenelMesajGonderimListesiSorgusu(aBaslangicCariId, aBitisCariId, aDogumTarihi,
                                                             aEvlilikTarihi, aOzelTarih, aHesapTipi);
    QSqlQuery q = FManager.GetConnection().Select(s.Sql, s.Params);
    QList<TGenelMesajGonderimDto> l;
    // Columns are read by position, in the order of the outer SELECT: title, two phones, card id,
    // group. A column moved there has to move here too.
    while (q.next())
        l << TGenelMesajGonderimDto{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                    q.value(3).toInt(), q.value(4).toInt()};
    return l;
}

namespace {

// A card with its kind's record: title, TCariGrubu and TCariSecimGrubu as
// the account functions give them, by joins (aKart names the card id).
QString KartKatilimi(const QString &aKart)
{
    // LEFT JOINs keep a row whose card or card record does not exist. They also rely on at most
    // one record a card in these tables: two would double the row, and with it the sums of a
    // grouped list.
    return QStringLiteral(" LEFT JOIN CARIBASE cb ON cb.ID = %1 LEFT JOIN HASTA kh ON kh.CARI_ID = cb.ID "
                          "LEFT JOIN CARI kc ON kc.CARI_ID = cb.ID LEFT JOIN DOKTOR kd ON kd.CARI_ID = cb.ID "
                          "LEFT JOIN KURUM kk ON kk.CARI_ID = cb.ID")
        .arg(aKart);
}
// The first non-NULL title wins. In PostgreSQL || gives NULL when either side is NULL, so a
// patient without a surname falls through to the next kinds and in the end to the empty text.
const QString kUnvan = QStringLiteral("COALESCE(kh.ADI || ' ' || kh.SOYADI, kk.ADI, kd.ADI || ' ' || kd.SOYADI, kc.HESAP_UNVANI, '')");
const QString kGrubu = QStringLiteral("CASE WHEN kh.CARI_ID IS NOT NULL THEN 1 WHEN kc.CARI_ID IS NOT NULL THEN 2 "
                                      "WHEN kd.CARI_ID IS NOT NULL THEN 3 WHEN kk.CARI_ID IS NOT NULL THEN 4 ELSE 0 END");
// A patient is 1, a doctor 2 and an institution 3, while an account of HESAP_TIPI 2 becomes 5. An
// account of a HESAP_TIPI outside 1 to 4, without a doctor or institution record, gives NULL,
// which the callers' "= ?" filter on the kind does not match.
const QString kSecim = QStringLiteral("CASE WHEN kh.CARI_ID IS NOT NULL THEN 1 ELSE COALESCE(CASE kc.HESAP_TIPI WHEN 1 THEN 4 "
                                      "WHEN 2 THEN 5 WHEN 3 THEN 6 WHEN 4 THEN 7 END, CASE WHEN kd.CARI_ID IS NOT NULL THEN 2 END, "
                                      "CASE WHEN kk.CARI_ID IS NOT NULL THEN 3 END) END");

// The title range of the cards the ids name (a bound naming no card gives
// an empty title, which bounds nothing); with aGrubuyla also their kind.
void KartAraligi(TSorguKosullari &w, const QString &aBas, const QString &aBit, bool aGrubuyla)
{
    // A bound card without a kind leaves the kind open, through the IS NULL test. This fragment
    // brings two ? marks of its own, which the value lists below have to count.
    const QString grup = aGrubuyla ? QStringLiteral(" AND (dbo.GetCariSecimGrubu(?) IS NULL OR %1 = dbo.GetCariSecimGrubu(?))").arg(kSecim)
                                   : QString();
    // One mark for the title and two for the kind, hence one or three copies of the id. The upper
    // bound also tests for an empty title and so takes two or four.
    if (const int id = KartId(aBas); id > 0)
        w.Ekle(QLatin1Char('(') + kUnvan + QStringLiteral(" >= dbo.GetCariHesapUnvani(?)") + grup + QLatin1Char(')'),
               aGrubuyla ? QVariantList{id, id, id} : QVariantList{id});
    if (const int id = KartId(aBit); id > 0)
        w.Ekle(QStringLiteral("(dbo.GetCariHesapUnvani(?) = '' OR (") + kUnvan + QStringLiteral(" <= dbo.GetCariHesapUnvani(?)")
                   + grup + QStringLiteral("))"),
               aGrubuyla ? QVariantList{id, id, id, id} : QVariantList{id, id});
}

// A typed number as the database reads it ("12,5" → "12.5"); empty stays empty.
QString SayiMetni(const QString &aMetin)
{
    if (aMetin.trimmed().isEmpty())
        return QString(QLatin1String(""));
    // Fifteen significant digits keep a figure such as 1234567.5 whole; the default of six would
    // turn it into 1.23457e+06.
    return QString::number(TSorguKosullari::Sayi(aMetin), 'g', 15);
}

QString HarfDurum(int aTip)
{
    return aTip == 1 ? QStringLiteral("T") : aTip == 2 ? QStringLiteral("F") : QStringLiteral("H");
}

} // namespace

TRaporSorgu TCariRaporService::GetCariSonDurumListesiSorgusu(const QString &baslangicCariId, const QString &bitisCariId,
                                                             int CariSecimGrubu, int durum, int veresiyeTipi,
                                                             int bakiyeTipi, bool bakiyeSifirOlanlariGosterme,
                                                             const QString &minLimit, const QString &maxLimit,
                                                             const QString &minKrediLimit,
                                                             const QString &maxKrediLimit, const QString &Iskonto)
{
    static const char *bakiyeHarfi[] = {"H", "B", "A", "K"};
    // The database function takes its twelve arguments in another order than this method: the
    // limits come before the two state letters, and Iskonto before the balance letter. A bound
    // that names no card is passed as 0, and a bakiyeTipi outside 0 to 3 as H, the letter of 0.
    return {QStringLiteral("SELECT ID AS \"HiddenCariId\", HIDDEN_CARI_GRUBU_ID AS \"HiddenCariGrubuId\", "
                           "HESAP_UNVANI AS \"HesapUnvani\", HESAP_TIPI AS \"HesapTipi\", TELEFON AS \"Telefon\", "
                           "ALACAK AS \"Alacak\", BORC AS \"Borc\", BAKIYE AS \"Bakiye\", BAKIYE_TIPI AS \"BakiyeTipi\" "
                           "FROM dbo.GetCariSonDurumListesi(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {KartId(baslangicCariId), KartId(bitisCariId), CariSecimGrubu, SayiMetni(minLimit), SayiMetni(maxLimit),
             SayiMetni(minKrediLimit), SayiMetni(maxKrediLimit), HarfDurum(durum), HarfDurum(veresiyeTipi),
             SayiMetni(Iskonto),
             QString::fromLatin1(bakiyeTipi >= 0 && bakiyeTipi <= 3 ? bakiyeHarfi[bakiyeTipi] : "H"),
             bakiyeSifirOlanlariGosterme ? 1 : 0}};
}

TRaporVeriSeti TCariRaporService::GetCariSonDurumListesi(const QString &a, const QString &b, int g, int d, int v,
                                                         int bt, bool z, const QString &l1, const QString &l2,
                                                         const QString &k1, const QString &k2, const QString &i)
{
    return Oku(GetCariSonDurumListesiSorgusu(a, b, g, d, v, bt, z, l1, l2, k1, k2, i));
}

TRaporSorgu TCariRaporService::GetCariHareketListesiSorgusu(const QDate &bt, const QDate &et, const QString &bc,
                                                            const QString &ec, int CariSecimGrubu, int durum,
                                                            int islemVadeTarih, int siralamaTipi, int acikKapali,
                                                            int islemSekli, int islemTipi, int listeTipi,
                                                            bool vadesiOlmayanlarGorunsun, int bankaPosNo)
{
    TSorguKosullari w;
    // A movement without a due date holds the empty date (or none).
    const QString vadesiz = QStringLiteral("(m.VADE_TARIHI IS NULL OR m.VADE_TARIHI < '1900-01-01')");
    // In due-date mode the period is tested on the due date, except that a row without one is
    // tested on its movement date. With March as the period, a row moved in March without a due
    // date is listed, while one moved in March but due in April is not. Without a valid date there
    // is no period to split.
    if (islemVadeTarih == 1 && vadesiOlmayanlarGorunsun && (bt.isValid() || et.isValid())) {
        TSorguKosullari islem, vade;
        islem.Donem(QStringLiteral("m.ISLEM_TARIHI"), bt, et);
        vade.Donem(QStringLiteral("m.VADE_TARIHI"), bt, et);
        // vadesiz is used twice but holds no mark, so the values are the movement dates and then
        // the due dates. Its own parentheses are needed because NOT binds tighter than OR.
        w.Ekle(QStringLiteral("((%1 AND %2) OR (NOT %1 AND %3))").arg(vadesiz, islem.Ve(), vade.Ve()),
               islem.Degerler() + vade.Degerler());
    } else {
        w.Donem(islemVadeTarih == 1 ? QStringLiteral("m.VADE_TARIHI") : QStringLiteral("m.ISLEM_TARIHI"), bt, et);
    }
    KartAraligi(w, bc, ec, false);
    if (CariSecimGrubu != 0)
        w.Ekle(kSecim + QStringLiteral(" = ?"), {CariSecimGrubu});
    if (islemSekli >= 1 && islemSekli <= 12)
        w.Ekle(QStringLiteral("m.FIS_TIPI = ?"), {islemSekli});
    // A NULL KAPALI counts as open: a plain <> 'T' would yield NULL and lose the row from both the
    // open and the closed list.
    if (acikKapali == 1)
        w.Ekle(QStringLiteral("coalesce(m.KAPALI, 'F') <> 'T'"));
    else if (acikKapali == 2)
        w.Ekle(QStringLiteral("m.KAPALI = 'T'"));
    if (islemTipi == 1 || islemTipi == 2)
        w.Ekle(QStringLiteral("m.HAREKET_TIPI = ?"), {islemTipi});
    w.Durum(QStringLiteral("cb.DURUM"), durum);
    const QString kaynak = QStringLiteral(" FROM CKBHAREKET m") + KartKatilimi(QStringLiteral("m.CARI_ID"));
    // The summary returns here, before bankaPosNo and siralamaTipi are looked at, so neither
    // affects it. GROUP BY has to name the record columns that kUnvan, kGrubu and kSecim read,
    // beside the card id; a column added to one of those expressions must be added there as well.
    if (listeTipi == 1) {
        const TRaporSorgu s{QStringLiteral("SELECT m.CARI_ID AS \"HiddenCariId\", ") + kGrubu + QStringLiteral(" AS \"HiddenCariGrubuId\", ")
                                + kUnvan + QStringLiteral(" AS \"HesapUnvani\", dbo.GetCariSecimGrubuName(") + kSecim
                                + QStringLiteral(") AS \"HesapTipi\", round(coalesce(sum(m.BORC), 0)::numeric, 2)::double precision AS \"Borc\", "
                                                 "round(coalesce(sum(m.ALACAK), 0)::numeric, 2)::double precision AS \"Alacak\", "
                                                 "round(coalesce(sum(m.FARK), 0)::numeric, 2)::double precision AS \"Bakiye\", "
                                                 "CASE WHEN sum(m.BORC) > sum(m.ALACAK) THEN 'Borç' WHEN sum(m.BORC) < sum(m.ALACAK) "
                                                 "THEN 'Alacak' ELSE 'Kapalı' END AS \"Tipi\", m.CARI_ID AS \"HiddenField\"")
                                + kaynak + w.Where()
                                + QStringLiteral(" GROUP BY m.CARI_ID, kh.CARI_ID, kh.ADI, kh.SOYADI, kc.CARI_ID, kc.HESAP_UNVANI, "
                                                 "kc.HESAP_TIPI, kd.CARI_ID, kd.ADI, kd.SOYADI, kk.CARI_ID, kk.ADI"),
                            w.Degerler()};
        return s;
    }
    if (bankaPosNo != 0)
        w.Ekle(QStringLiteral("m.BANKA_POS_NO = ?"), {bankaPosNo});
    // A row without a due date shows its movement date in this column, and takes that date for its
    // place when siralamaTipi is 1. The id then settles equal dates, so the order is the same on a
    // repeated run.
    const QString vade = QStringLiteral("CASE WHEN %1 THEN m.ISLEM_TARIHI ELSE m.VADE_TARIHI END").arg(vadesiz);
    return {QStringLiteral("SELECT m.STOK_FIS_ID AS \"StokFisId\", m.CARI_ID AS \"HiddenCariId\", ") + kGrubu
                + QStringLiteral(" AS \"HiddenCariGrubuId\", m.ISLEM_TARIHI AS \"IslemTarihi\", ") + kUnvan
                + QStringLiteral(" AS \"HesapUnvani\", dbo.GetCariSecimGrubuName(") + kSecim
                + QStringLiteral(") AS \"HesapTipi\", m.ACIKLAMA AS \"IslemIzahi\", dbo.GetStokFisTipiName(m.OWNER_STOK_FIS_TIPI) AS \"Yeri\", "
                                 "dbo.GetCKBTipiName(m.FIS_TIPI) AS \"Sekli\", m.BANKA_POS_NO AS \"BankaPosNo\", "
                                 "CASE WHEN m.KAPALI = 'T' THEN 'Kapalı' ELSE 'Açık' END AS \"AK\", ")
                + vade
                + QStringLiteral(" AS \"VadeTarihi\", m.BORC AS \"Borc\", m.ALACAK AS \"Alacak\", m.FARK AS \"Bakiye\", "
                                 "CASE WHEN m.HAREKET_TIPI = 1 THEN 'Borç' ELSE 'Alacak' END AS \"Tipi\"")
                + kaynak + w.Where()
                + (siralamaTipi == 1 ? QStringLiteral(" ORDER BY ") + vade + QStringLiteral(", m.ID")
                                     : QStringLiteral(" ORDER BY m.ISLEM_TARIHI, m.ID")),
            w.Degerler()};
}

TRaporVeriSeti TCariRaporService::GetCariHareketListesi(const QDate &bt, const QDate &et, const QString &bc,
                                                        const QString &ec, int g, int d, int iv, int st, int ak,
                                                        int is, int it, int lt, bool vo, int pos)
{
    return Oku(GetCariHareketListesiSorgusu(bt, et, bc, ec, g, d, iv, st, ak, is, it, lt, vo, pos));
}

TRaporSorgu TCariRaporService::GetHareketGormeyenlerListesiSorgusu(const QDate &bt, const QDate &et,
                                                                   const QString &bc, const QString &ec,
                                                                   int CariSecimGrubu, int durum, int bakiyeTipi)
{
    TSorguKosullari w;
    // No movement in the period: one anti-join on the card's movement index.
    TSorguKosullari hareket;
    hareket.Ekle(QStringLiteral("x.CARI_ID = cb.ID"));
    hareket.Donem(QStringLiteral("x.ISLEM_TARIHI"), bt, et);
    w.Ekle(QStringLiteral("NOT EXISTS (SELECT 1 FROM CKBHAREKET x WHERE ") + hareket.Ve() + QLatin1Char(')'),
           hareket.Degerler());
    // With true the cards must also be of the bound card's kind, which the movement list does not
    // ask.
    KartAraligi(w, bc, ec, true);
    if (CariSecimGrubu != 0)
        w.Ekle(kSecim + QStringLiteral(" = ?"), {CariSecimGrubu});
    w.Durum(QStringLiteral("cb.DURUM"), durum);
    // t.B is debit less credit over the card's whole history, not the period, rounded to two
    // decimals: 100.004 against 100 counts as 0 and passes filter 3, not 1.
    if (bakiyeTipi == 1)
        w.Ekle(QStringLiteral("t.B > 0"));
    else if (bakiyeTipi == 2)
        w.Ekle(QStringLiteral("t.B < 0"));
    else if (bakiyeTipi == 3)
        w.Ekle(QStringLiteral("t.B = 0"));
    // cb0 drives the list and KartKatilimi joins the same CARIBASE row again as cb, so that the
    // shared expressions find their aliases. The aggregate without GROUP BY yields one row even
    // over no movements, so CROSS JOIN keeps a card that has none, with zeros.
    return {QStringLiteral("SELECT cb.ID AS \"HiddenCariId\", ") + kGrubu + QStringLiteral(" AS \"HiddenCariGrubuId\", ") + kUnvan
                + QStringLiteral(" AS \"HesapUnvani\", dbo.GetCariSecimGrubuName(") + kSecim
                + QStringLiteral(") AS \"HesapTipi\", dbo.GetCariTelefon(cb.ID) AS \"Telefon\", t.ALACAK AS \"Alacak\", "
                                 "t.BORC AS \"Borc\", abs(t.B) AS \"Bakiye\", "
                                 "CASE WHEN t.B < 0 THEN 'Alacak' WHEN t.B > 0 THEN 'Borç' ELSE 'Kapalı' END AS \"BakiyeTipi\" "
                                 "FROM CARIBASE cb0")
                + KartKatilimi(QStringLiteral("cb0.ID"))
                + QStringLiteral(" CROSS JOIN LATERAL (SELECT round(coalesce(sum(m.BORC), 0)::numeric, 2)::double precision AS BORC, "
                                 "round(coalesce(sum(m.ALACAK), 0)::numeric, 2)::double precision AS ALACAK, "
                                 "round((coalesce(sum(m.BORC), 0) - coalesce(sum(m.ALACAK), 0))::numeric, 2)::double precision AS B "
                                 "FROM CKBHAREKET m WHERE m.CARI_ID = cb.ID) t")
                + w.Where() + QStringLiteral(" ORDER BY \"HesapUnvani\", cb.ID"),
            w.Degerler()};
}

TRaporVeriSeti TCariRaporService::GetHareketGormeyenlerListesi(const QDate &bt, const QDate &et, const QString &bc,
                                                               const QString &ec, int g, int d, int b)
{
    return Oku(GetHareketGormeyenlerListesiSorgusu(bt, et, bc, ec, g, d, b));
}

TRaporSorgu TCariRaporService::GetKullaniciTakipListesiSorgusu(const QDate &bt, const QDate &et,
                                                               const QList<int> &akullanici,
                                                               const QList<int> &aislemYeri,
                                                               const QList<int> &aislemTipi)
{
    TSorguKosullari a, b, c;
    a.Donem(QStringLiteral("l.LOG_DATE"), bt, et);
    a.Icinde(QStringLiteral("l.USER_ID"), akullanici);
    if (!aislemYeri.isEmpty()) {
        // An account movement's entry holds a movement kind, not a document
        // kind: it is the place "Cari Hareket İşlemleri" (0).
        TSorguKosullari yer;
        yer.Icinde(QStringLiteral("l.FIS_TIPI"), aislemYeri);
        // With places 0 and 5, the account movement entries pass whole and the other entries pass
        // on FIS_TIPI; with 5 alone, the constant false cuts the account movement entries off. IS
        // DISTINCT FROM keeps entries without an ENTITY_NAME among the others, where <> would lose
        // them.
        a.Ekle(QStringLiteral("((l.ENTITY_NAME = 'TCKBHareket' AND %1) OR (l.ENTITY_NAME IS DISTINCT FROM 'TCKBHareket' AND %2))")
                   .arg(aislemYeri.contains(0) ? QStringLiteral("true") : QStringLiteral("false"), yer.Ve()),
               yer.Degerler());
    }
    a.Icinde(QStringLiteral("l.ACTION_TYPE"), aislemTipi);
    // The two branches added below carry the fixed kind 'Ekleme', so they join in when insertions
    // (1) are asked for or no kind is chosen. For 2 alone the log is the sole source.
    const bool eklemeler = aislemTipi.isEmpty() || aislemTipi.contains(1);
    // SIRA and ANAHTAR serve the outer ORDER BY and are not returned: log entries come first, then
    // documents, then movements, each block by time. It is not one timeline across the three.
    QString sql = QStringLiteral(
                      "SELECT l.LOG_DATE AS \"IslemTarih\", l.FIS_TARIHI AS \"FisTarih\", l.FIS_NO AS \"FisNo\", "
                      "(SELECT u.KOD FROM KULLANICI u WHERE u.ID = l.USER_ID) AS \"KullaniciAdi\", "
                      "CASE l.ACTION_TYPE WHEN 1 THEN 'Ekleme' WHEN 2 THEN 'Değiştirme' ELSE 'Silme' END AS \"IslemTipi\", "
                      "CASE WHEN l.ENTITY_NAME = 'TCKBHareket' THEN dbo.GetCKBTipiName(l.FIS_TIPI) "
                      "ELSE dbo.GetStokFisTipiName(l.FIS_TIPI) END AS \"IslemYeri\", l.CARI_UNVANI AS \"CariUnvani\", "
                      "l.ACIKLAMA AS \"Aciklama\", convert_from(l.DEGISEN_ALANLAR, 'WIN1254') AS \"DegisenAlanlar\", "
                      "1 AS SIRA, l.ID AS ANAHTAR FROM USER_LOG l")
                  + a.Where();
    QVariantList params = a.Degerler();
    if (eklemeler) {
        b.Donem(QStringLiteral("f.CREATION_TIME"), bt, et);
        b.Icinde(QStringLiteral("f.CREATOR_USER_ID"), akullanici);
        b.Icinde(QStringLiteral("f.FIS_TIPI"), aislemYeri);
        // A movement that belongs to a document is represented by the document's own branch;
        // without this test one entry would show up in both.
        c.Ekle(QStringLiteral("m.STOK_FIS_ID IS NULL"));
        c.Donem(QStringLiteral("m.CREATION_TIME"), bt, et);
        c.Icinde(QStringLiteral("m.CREATOR_USER_ID"), akullanici);
        // A document gives one row a stock line, with that line's product as Aciklama: three lines
        // make three rows. The LEFT JOINs keep a document without lines as a single row.
        sql += QStringLiteral(
                   " UNION ALL SELECT f.CREATION_TIME, f.TARIH, f.NO, (SELECT u.KOD FROM KULLANICI u WHERE u.ID = f.CREATOR_USER_ID), "
                   "'Ekleme', dbo.GetStokFisTipiName(f.FIS_TIPI), ") + kUnvan + QStringLiteral(", coalesce(s.URUN_ADI, ''), '', "
                   "2, f.ID FROM STOK_FIS f LEFT JOIN STOK_HAREKET h ON h.STOK_FIS_ID = f.ID LEFT JOIN STOK s ON s.ID = h.STOK_ID")
               + KartKatilimi(QStringLiteral("f.CARI_ID")) + b.Where()
               + QStringLiteral(
                   " UNION ALL SELECT m.CREATION_TIME, m.ISLEM_TARIHI, '', (SELECT u.KOD FROM KULLANICI u WHERE u.ID = m.CREATOR_USER_ID), "
                   "'Ekleme', dbo.GetCKBTipiName(m.FIS_TIPI), ") + kUnvan + QStringLiteral(", m.ACIKLAMA, '', 3, m.ID "
                   "FROM CKBHAREKET m")
               + KartKatilimi(QStringLiteral("m.CARI_ID")) + c.Where();
        params << b.Degerler() << c.Degerler();
    }
    return {QStringLiteral("SELECT \"IslemTarih\", \"FisTarih\", \"FisNo\", \"KullaniciAdi\", \"IslemTipi\", \"IslemYeri\", "
                           "\"CariUnvani\", \"Aciklama\", \"DegisenAlanlar\" FROM (")
                + sql + QStringLiteral(") x ORDER BY SIRA, \"IslemTarih\", ANAHTAR"),
            params};
}

QList<TUserLogDto> TCariRaporService::GetKullaniciTakipListesi(const QDate &bt, const QDate &et,
                                                               const QList<int> &akullanici,
                                                               const QList<int> &aislemYeri,
                                                               const QList<int> &aislemTipi)
{
    const TRaporSorgu s = GetKullaniciTakipListesiSorgusu(bt, et, akullanici, aislemYeri, aislemTipi);
    QSqlQuery q = FManager.GetConnection().Select(s.Sql, s.Params);
    QList<TUserLogDto> l;
    while (q.next())
        l << TUserLogDto{q.value(0).toDateTime(), q.value(1).toDateTime(), q.value(2).toString(),
                         q.value(3).toString(),   q.value(4).toString(),   q.value(5).toString(),
                         q.value(6).toString(),   q.value(7).toString(),   q.value(8).toString()};
    return l;
}

QList<TRaporFaturaVadeDto> TCariRaporService::GetFaturaVadeleri(const QList<int> &aFisIdler) const
{
    QList<TRaporFaturaVadeDto> l;
    if (aFisIdler.isEmpty())
        return l;
    // The ids as one integer array: any number of documents, each once.
    QStringList idler;
    for (int id : aFisIdler)
        idler << QString::number(id);
    // The ids travel as a single value, for 5, 7 and 5 the text {5,7,5}, so their number does not
    // change the statement. Rows come grouped by document, then by due date.
    QSqlQuery q = FManager.GetConnection().Select(
        QStringLiteral("SELECT v.FATURA_FIS_ID, v.TARIH, v.TUTAR FROM FATURA_VADE v "
                       "WHERE v.FATURA_FIS_ID = ANY (SELECT DISTINCT unnest(?::integer[])) ORDER BY v.FATURA_FIS_ID, v.TARIH, v.ID"),
        {QLatin1Char('{') + idler.join(QLatin1Char(',')) + QLatin1Char('}')});
    while (q.next())
        l << TRaporFaturaVadeDto{q.value(0).toInt(), q.value(1).toDateTime(), q.value(2).toDouble()};
    return l;
}

TRaporSorgu TCariRaporService::GetKesilenFaturaListesiSorgusu(const QDate &bt, const QDate &et, const QString &bc,
                                                              const QString &ec, int aFaturaTipi, int aOdemeTuru,
                                                              int aDurum)
{
    Q_UNUSED(aOdemeTuru);
    QStringList bloklar;
    QVariantList params;
    // Makes one branch of the union and appends its values at once, so params follows the branches
    // in the order of the calls. tarih is both the date shown and the one the period is tested on.
    const auto blok = [&](int sira, const QString &tablo, const QString &kosul, const QString &tarih,
                          const QString &cari, const QString &tip, const QString &tutar, const QString &no,
                          const QString &anahtar) {
        TSorguKosullari w;
        w.Ekle(kosul);
        w.Donem(tarih, bt, et);
        w.AdAraligi(kUnvan, bc.trimmed().isEmpty() ? QString() : bc, ec.trimmed().isEmpty() ? QString() : ec);
        w.Durum(QStringLiteral("cb.DURUM"), aDurum);
        // Mind the crossing: %6 takes no and %7 takes tutar, though the parameters come the other
        // way round. The nine texts are put in by one arg call, so a % inside an inserted
        // expression is not taken for a marker.
        bloklar << QStringLiteral("SELECT %1 AS HiddenCariId, %2 AS HiddenCariGrubuId, %3 AS HesapUnvani, %4 AS FaturaTipi, "
                                  "%5 AS FaturaTarih, %6 AS FaturaNo, %7 AS FaturaTutar, %8 AS SIRA, %9 AS ANAHTAR FROM ")
                           .arg(cari, kGrubu, kUnvan, tip, tarih, no, tutar, QString::number(sira), anahtar)
                       + tablo + KartKatilimi(cari) + w.Where();
        params << w.Degerler();
    };
    // The type asked for is not the branch number: 2 selects the first branch, 1 the second and 3
    // the third, while 0 takes the three together. The branch number goes into SIRA and sets their
    // order in the list.
    if (aFaturaTipi == 0 || aFaturaTipi == 2)
        blok(1, QStringLiteral("STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID"), QStringLiteral("f.FIS_TIPI = 5"),
             QStringLiteral("f.TARIH"), QStringLiteral("f.CARI_ID"), QStringLiteral("dbo.GetStokFisTipiName(f.FIS_TIPI)"),
             QStringLiteral("f.TOPLAM"), QStringLiteral("f.NO"), QStringLiteral("f.ID"));
    if (aFaturaTipi == 0 || aFaturaTipi == 1)
        blok(2, QStringLiteral("RESMI_FATURA rf"), QStringLiteral("rf.FIS_TIPI = 1"), QStringLiteral("rf.TARIH"),
             QStringLiteral("rf.CARI_ID"), QStringLiteral("'Şahıs Faturası'"), QStringLiteral("rf.TOPLAM_TUTAR"),
             QStringLiteral("rf.NO::varchar"), QStringLiteral("rf.ID"));
    if (aFaturaTipi == 0 || aFaturaTipi == 3)
        blok(3, QStringLiteral("RESMI_FATURA rf"), QStringLiteral("rf.FIS_TIPI = 2"), QStringLiteral("rf.TARIH"),
             QStringLiteral("rf.CARI_ID"), QStringLiteral("'Kurum Faturası'"), QStringLiteral("rf.NET_TUTAR"),
             QStringLiteral("rf.NO::varchar"), QStringLiteral("rf.ID"));
    // A type such as 4 selects no branch, and the statement below would be left with an empty FROM
    // ().
    if (bloklar.isEmpty())
        throw Exception(QStringLiteral("Geçersiz Fatura Tipi."));
    // PostgreSQL folds the unquoted names of the branches to lower case, so the outer SELECT gives
    // the quoted names back for the data set. The last three amounts are constant zeros, which the
    // DTO reader fills in itself.
    return {QStringLiteral("SELECT HiddenCariId AS \"HiddenCariId\", HiddenCariGrubuId AS \"HiddenCariGrubuId\", "
                           "HesapUnvani AS \"HesapUnvani\", FaturaTipi AS \"FaturaTipi\", FaturaTarih AS \"FaturaTarih\", "
                           "FaturaNo AS \"FaturaNo\", FaturaTutar AS \"FaturaTutar\", 0.0::double precision AS \"KurumIskonto\", "
                           "0.0::double precision AS \"HastaKatPayi\", 0.0::double precision AS \"GenelYekun\" FROM (")
                + bloklar.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") x ORDER BY SIRA, ANAHTAR"),
            params};
}

QList<TCariRaporKesilenFaturaDto> TCariRaporService::GetKesilenFaturaListesi(const QDate &bt, const QDate &et,
                                                                            const QString &bc, const QString &ec,
                                                                            int aFaturaTipi, int aOdemeTuru,
                                                                            int aDurum)
{
    const TRaporSorgu s = GetKesilenFaturaListesiSorgusu(bt, et, bc, ec, aFaturaTipi, aOdemeTuru, aDurum);
    QSqlQuery q = FManager.GetConnection().Select(s.Sql, s.Params);
    QList<TCariRaporKesilenFaturaDto> l;
    while (q.next())
        l << TCariRaporKesilenFaturaDto{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                                        q.value(3).toString(), q.value(4).toDateTime(), q.value(5).toString(),
                                        q.value(6).toDouble(), 0, 0, 0};
    return l;
}

TRaporSorgu TCariRaporService::GetGelenFaturaListesiSorgusu(const QDate &bt, const QDate &et, const QString &bd,
                                                            const QString &ed, int aListeTipi, int aOdemeTuru,
                                                            int aTarihTuru, int aDurum,
                                                            const QList<double> &aKdvOranlari)
{
    const bool vadeler = aListeTipi == 2;
    // FATURA_VADE is joined under v in the due-date list alone, so a period on v.TARIH would break
    // the other statement.
    if (aTarihTuru == 3 && !vadeler)
        throw Exception(QStringLiteral("Vade Tarihine Göre Süzme Yalnız Vadeler Listesinde Yapılabilir."));
    TSorguKosullari w;
    w.Ekle(QStringLiteral("f.FIS_TIPI = 1"));
    w.AdAraligi(kUnvan, bd.trimmed().isEmpty() ? QString() : bd, ed.trimmed().isEmpty() ? QString() : ed);
    w.Durum(QStringLiteral("cb.DURUM"), aDurum);
    // A payment of whatever size counts as paid, 10 on an invoice of 100 too; NULL and 0 count as
    // unpaid. The Odeme column of the invoice list splits the same way.
    if (aOdemeTuru == 1)
        w.Ekle(QStringLiteral("fa.TOPLAM_ODEME > 0"));
    else if (aOdemeTuru == 2)
        w.Ekle(QStringLiteral("coalesce(fa.TOPLAM_ODEME, 0) <= 0"));
    if (aTarihTuru == 1)
        w.Donem(QStringLiteral("f.TARIH"), bt, et);
    else if (aTarihTuru == 2)
        w.Donem(QStringLiteral("fa.ORTALAMA_VADE"), bt, et);
    else if (aTarihTuru == 3)
        w.Donem(QStringLiteral("v.TARIH"), bt, et);
    const QString kart = QStringLiteral("f.CARI_ID AS \"HiddenCariId\", ") + kGrubu + QStringLiteral(" AS \"HiddenCariGrubuId\", ")
                         + kUnvan + QStringLiteral(" AS \"HesapUnvani\", f.TARIH AS \"FaturaTarih\", ");
    const QString kaynak = QStringLiteral(" FROM STOK_FIS f JOIN FATURA fa ON fa.STOK_FIS_ID = f.ID") + KartKatilimi(QStringLiteral("f.CARI_ID"));
    // The inner join gives one row a due date: an invoice with three of them appears three times
    // with its full total repeated, so FaturaTutar must not be summed over these rows. An invoice
    // without due dates is absent.
    if (vadeler)
        return {QStringLiteral("SELECT ") + kart
                    + QStringLiteral("f.NO AS \"FaturaNo\", f.TOPLAM AS \"FaturaTutar\", v.TARIH AS \"VadeTarih\", "
                                     "v.TUTAR AS \"VadeTutar\"")
                    + kaynak + QStringLiteral(" JOIN FATURA_VADE v ON v.FATURA_FIS_ID = f.ID") + w.Where()
                    + QStringLiteral(" ORDER BY f.TARIH, f.ID, v.TARIH, v.ID"),
                w.Degerler()};
    // Each rate's base and VAT in one pass over the invoice's lines.
    QStringList kdvKolonlari, kdvToplamlari;
    QVariantList kdvParams;
    for (int i = 0; i < aKdvOranlari.size(); ++i) {
        if (aKdvOranlari.at(i) <= 0)
            continue;
        // The column number is the rate's place in the list, not a running count: rates 1, 0 and
        // 20 give Kdv1 and Kdv3 columns and no Kdv2, so a rate keeps its column names when another
        // is unset.
        const int n = i + 1;
        kdvToplamlari << QStringLiteral("round(coalesce(sum(h.KDV_MATRAHI) FILTER (WHERE h.KDV_ORANI = ?), 0)::numeric, 2)"
                                        "::double precision AS M%1, "
                                        "round(coalesce(sum(h.KDV_TUTARI) FILTER (WHERE h.KDV_ORANI = ?), 0)::numeric, 2)"
                                        "::double precision AS T%1")
                             .arg(n);
        kdvParams << aKdvOranlari.at(i) << aKdvOranlari.at(i);
        kdvKolonlari << QStringLiteral("k.M%1 AS \"Kdv%1Matrahi\", k.T%1 AS \"Kdv%1Tutari\"").arg(n);
    }
    // The sums have no GROUP BY, so the subselect gives one row an invoice and the join cannot
    // multiply the list. Without a positive rate both the join and its columns are left out.
    const QString kdv = kdvToplamlari.isEmpty()
                            ? QString()
                            : QStringLiteral(" LEFT JOIN LATERAL (SELECT ") + kdvToplamlari.join(QStringLiteral(", "))
                                  + QStringLiteral(" FROM STOK_HAREKET h WHERE h.STOK_FIS_ID = f.ID) k ON true");
    // The rate values come first because the lateral join stands ahead of WHERE; the k columns in
    // the select list carry no marks.
    return {QStringLiteral("SELECT ") + kart
                + QStringLiteral("f.ID AS \"StokFisId\", f.NO AS \"FaturaNo\", fa.ORTALAMA_VADE AS \"OrtalamaVade\", "
                                 "f.ISKONTO_TOPLAM AS \"IskontoToplam\", f.KDV_TOPLAM AS \"KdvToplam\", f.TOPLAM AS \"AlisFaturaTutar\", "
                                 "CASE WHEN fa.TOPLAM_ODEME > 0 THEN 'Ödenmiş' ELSE 'Ödenmemiş' END AS \"Odeme\", ")
                + (kdvKolonlari.isEmpty() ? QString() : kdvKolonlari.join(QStringLiteral(", ")) + QStringLiteral(", "))
                + QStringLiteral("f.TOPLAM - f.KDV_TOPLAM AS \"BrutTutar\", f.TOPLAM - f.KDV_TOPLAM - f.ISKONTO_TOPLAM AS \"NetTutar\"")
                + kaynak + kdv + w.Where() + QStringLiteral(" ORDER BY f.TARIH, f.ID"),
            kdvParams + w.Degerler()};
}

TRaporVeriSeti TCariRaporService::GetGelenFaturaListesi(const QDate &bt, const QDate &et, const QString &bd,
                                                        const QString &ed, int aListeTipi, int aOdemeTuru,
                                                        int aTarihTuru, int aDurum, bool aVadelerGorunsun)
{
    Q_UNUSED(aVadelerGorunsun);
    QList<double> oranlar;
    // The seven rates go in by slot, zeros included, since the slot gives the column number.
    // Without parameters the list stays empty and the invoice list comes without VAT columns.
    if (const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri())
        oranlar = {p->Kdv1, p->Kdv2, p->Kdv3, p->Kdv4, p->Kdv5, p->Kdv6, p->Kdv7};
    return Oku(GetGelenFaturaListesiSorgusu(bt, et, bd, ed, aListeTipi, aOdemeTuru, aTarihTuru, aDurum, oranlar));
}
