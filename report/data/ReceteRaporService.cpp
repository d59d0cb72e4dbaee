/*
 * Builds and runs the prescription report queries over RECETE, its STOK_FIS document and the
 * joined patients, institutions, doctors and stock lines. The ...Sorgusu methods turn filter
 * values into a TRaporSorgu, which is SQL text plus its bound values, and their twins without that
 * suffix pass the result to Oku, which runs it on FManager's connection and returns a data set.
 * The ...ForCiroAnaliz methods and GetReceteListesi load entities through the ORM instead. The
 * turnover analysis sums lines in SQL first, then CiroAnalizi works out profit, group totals and
 * rates from those rows with the stock service. The SQL is PostgreSQL dialect and relies on
 * functions of the dbo schema.
 */
#include "report/data/ReceteRaporService.h"

#include "common/ApplicationConsts.h"
#include "common/ApplicationExceptions.h"
#include "common/ToolsNumbers.h"
#include "data/Fatura.h"
#include "data/Recete.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "db/connection/DBConnection.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "report/RaporSorgusu.h"
#include "report/data/StokRaporIfadeleri.h"
#include "stock/StokService.h"

#include <QMap>

#include <QSqlQuery>
#include <QStringList>

namespace {

// The joins below are pieces of one FROM clause, and their aliases are fixed: r, f, h, hb, k, kb,
// d, dbs, sh and s appear in the filters and column lists of the methods. This piece has to come
// first because the others refer to r or f. It is an inner join, so a RECETE row without its
// STOK_FIS document is in no list built on it.
const QString kRecete = QStringLiteral("RECETE r JOIN STOK_FIS f ON f.ID = r.STOK_FIS_ID");
// A left join keeps a prescription that has no patient. A filter on an h or hb column still drops
// such a row, because a comparison with NULL is not true. The same holds for the institution and
// doctor joins below.
const QString kHasta = QStringLiteral(" LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID LEFT JOIN CARIBASE hb ON hb.ID = h.CARI_ID");
const QString kKurum = QStringLiteral(" LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID LEFT JOIN CARIBASE kb ON kb.ID = k.CARI_ID");
const QString kDoktor = QStringLiteral(" LEFT JOIN DOKTOR d ON d.CARI_ID = r.DOKTOR_CARI_ID LEFT JOIN CARIBASE dbs ON dbs.ID = d.CARI_ID");
// This join multiplies rows: a prescription with three stock lines gives three rows, and one
// without lines gives a single row with NULL product columns. Summing an r or f column over it
// would count the document once per line.
const QString kSatirlar = QStringLiteral(" LEFT JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = f.ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID");

// For "h" this gives (h.ADI || ' ' || h.SOYADI). The alias goes into the SQL as text, so it must
// be one of the fixed aliases and never a user's input.
QString AdSoyad(const QString &t)
{
    return QStringLiteral("(%1.ADI || ' ' || %1.SOYADI)").arg(t);
}

// A blank text is no bound.
void Metin(TSorguKosullari &w, const QString &aIfade, const QString &aBas, const QString &aBit)
{
    // A blank bound is handed on as a null QString. A bound with other characters goes on as it
    // was typed, outer spaces included, since trimming is used just for the test.
    w.AdAraligi(aIfade, aBas.trimmed().isEmpty() ? QString() : aBas, aBit.trimmed().isEmpty() ? QString() : aBit);
}

// Exact match on the whole text, against the single bound of Metin's range. A blank value adds no
// condition, so the list then covers everyone; any other value is compared untrimmed.
void Esit(TSorguKosullari &w, const QString &aIfade, const QString &aDeger)
{
    if (!aDeger.trimmed().isEmpty())
        w.Ekle(aIfade + QStringLiteral(" = ?"), {aDeger});
}

// The diagnosis text anywhere in the prescription's diagnoses.
void Tani(TSorguKosullari &w, const QString &aTani)
{
    // TANILAR holds bytes, so it is decoded before the search. strpos returns a position counted
    // from 1, or 0 when the text is absent, hence the > 0. The search is case-sensitive and takes
    // % and _ literally, unlike LIKE. A prescription with NULL diagnoses gives NULL and is left
    // out.
    if (!aTani.trimmed().isEmpty())
        w.Ekle(QStringLiteral("strpos(convert_from(r.TANILAR, 'UTF8'), ?) > 0"), {aTani});
}

// The patient kinds of the report filters: reported, inpatient, then the
// others only when neither.
QString HastaTipiTerimi(int aTip)
{
    // The coalesce calls let a row with NULL in RAPORLU or RECETE_ALT_TURU count as neither
    // reported nor inpatient. Without them NULL <> 'T' would be NULL and the row would match no
    // kind. For example, REC_HASTA_TIPI 1 with RAPORLU 'T' matches kind 3 and not kind 1, while
    // the same row with RAPORLU NULL matches kind 1.
    const QString digeri = QStringLiteral(" AND coalesce(r.RAPORLU, 'F') <> 'T' AND coalesce(r.RECETE_ALT_TURU, 0) <> 2");
    // The filter's numbers are not the column's numbers: filter 5 selects REC_HASTA_TIPI 3, while
    // 3 and 4 test other columns. An unknown kind gives an empty text, which a caller must not add
    // as a condition.
    switch (aTip) {
    case 3: return QStringLiteral("r.RAPORLU = 'T'");
    case 4: return QStringLiteral("r.RECETE_ALT_TURU = 2");
    case 1: return QStringLiteral("r.REC_HASTA_TIPI = 1") + digeri;
    case 2: return QStringLiteral("r.REC_HASTA_TIPI = 2") + digeri;
    case 5: return QStringLiteral("r.REC_HASTA_TIPI = 3") + digeri;
    default: return {};
    }
}

// Outer spaces are accepted, so " 12 " gives 12, while "12a", an empty text or a number beyond int
// throws with the field's name in the message. Callers test for a blank text first, because blank
// means no bound there and not an error.
int Tamsayi(const QString &aMetin, const QString &aAdi)
{
    bool ok = false;
    const int n = aMetin.trimmed().toInt(&ok);
    if (!ok)
        throw Exception(QStringLiteral("%1 '%2' Geçerli Bir Sayı Değil").arg(aAdi, aMetin.trimmed()));
    return n;
}

// The text of w.Where() follows the FROM clause directly and aSon comes after it, so aSon is the
// place for GROUP BY and ORDER BY. Only w's values are bound, in the order the conditions were
// added; a ? placed in aSql or aSon would shift them or leave one unbound.
TRaporSorgu Sorgu(const QString &aSql, const TSorguKosullari &w, const QString &aSon = QString())
{
    return {aSql + w.Where() + aSon, w.Degerler()};
}

} // namespace

// FManager is a reference bound to *FOwnManager, so the class must declare FOwnManager before it:
// members are initialised in declaration order, whatever the order written here.
TReceteRaporService::TReceteRaporService()
    : FOwnManager(TDBConnection::GetInstance().CreateObjectManager()), FManager(*FOwnManager)
{
}

// Works on the caller's manager, which must outlive this service because just a reference is kept.
// FOwnManager stays empty in this case.
TReceteRaporService::TReceteRaporService(kalmora::orm::ObjectManager &aManager) : FManager(aManager) {}

// Defaulted here, where the types behind the smart pointer members are complete, as their deletion
// requires.
TReceteRaporService::~TReceteRaporService() = default;

TRaporVeriSeti TReceteRaporService::Oku(const TRaporSorgu &aSorgu)
{
    QSqlQuery q = FManager.GetConnection().Select(aSorgu.Sql, aSorgu.Params);
    return RaporSorgusu::Oku(q);
}

// A blank year means the current one, written with four digits because DEFTER_YILI is compared as
// text; a given year is trimmed and otherwise used as it stands.
int TReceteRaporService::GetLastEDefterNo(const QString &aDefterYili)
{
    // The register of a year is numbered on its own: its highest number,
    // read from the register index, whatever prescription came last.
    const QString yil = aDefterYili.trimmed().isEmpty()
                            ? QString::number(QDate::currentDate().year()).rightJustified(4, QLatin1Char('0'))
                            : aDefterYili.trimmed();
    QSqlQuery q = FManager.GetConnection().Select(
        QStringLiteral("SELECT max(r.DEFTER_NO) FROM RECETE r WHERE r.DEFTER_YILI = ? AND r.DEFTER_NO IS NOT NULL"), {yil});
    // max() without GROUP BY returns one row even when nothing matches, with NULL in it, so the
    // NULL test is what detects a year without numbers.
    if (q.next() && !q.value(0).isNull() && q.value(0).toInt() > 0)
        return q.value(0).toInt();
    // A year without numbers gives 1, the same result as a year whose highest number is 1, so the
    // caller cannot tell the two apart.
    return 1;
}

// Linear search that stops at the first equal element; an empty list gives false.
bool TReceteRaporService::isExist(int ANumber, const QVariantList &AArray)
{
    for (const QVariant &v : AArray)
        if (v == QVariant(ANumber))
            return true;
    return false;
}

TRaporSorgu TReceteRaporService::GetKurumlarListesiSorgusu(const QString &b, const QString &e, int aDurum)
{
    TSorguKosullari w;
    Metin(w, QStringLiteral("k.ADI"), b, e);
    w.Durum(QStringLiteral("kb.DURUM"), aDurum);
    // The quoted aliases become the column names of the data set. PostgreSQL folds unquoted names
    // to lower case, so dropping the quotes would rename the columns for whoever looks them up.
    // The CARI_ID at the end of the ORDER BY gives institutions of the same name a fixed order.
    return Sorgu(QStringLiteral("SELECT k.CARI_ID AS \"HiddenKurumId\", k.ADI AS \"HesapUnvani\", k.TELEFON_1 AS \"Telefon1\", "
                                "k.TELEFON_2 AS \"Telefon2\", k.FAX AS \"Fax\" FROM KURUM k LEFT JOIN CARIBASE kb ON kb.ID = k.CARI_ID"),
                 w, QStringLiteral(" ORDER BY k.ADI, k.CARI_ID"));
}

// One filter serves two shapes of the list: ListeTipi 1 gives totals per institution and patient,
// any other value gives one row per prescription. The period is taken on ALIS_TARIHI in both.
TRaporSorgu TReceteRaporService::GetKurumReceteleriListesiSorgusu(const TKurumReceteFiltresi &f)
{
    TSorguKosullari w;
    w.Donem(QStringLiteral("r.ALIS_TARIHI"), f.BaslangicTarih, f.BitisTarih);
    Metin(w, QStringLiteral("k.ADI"), f.BaslangicKurum, f.BitisKurum);
    w.Durum(QStringLiteral("kb.DURUM"), f.Durum);
    QStringList terimler;
    // The chosen kinds are alternatives, so they are joined with OR, and the outer brackets below
    // keep that OR together beside the other conditions. Kinds 3 and 4 together give "((r.RAPORLU
    // = 'T') OR (r.RECETE_ALT_TURU = 2))"; a prescription that is both still appears once. Numbers
    // outside the five are ignored, and when none is left there is no condition on the kind.
    for (int tip : {3, 4, 1, 2, 5})
        if (f.HastaTipi.contains(tip))
            terimler << QLatin1Char('(') + HastaTipiTerimi(tip) + QLatin1Char(')');
    if (!terimler.isEmpty())
        w.Ekle(QLatin1Char('(') + terimler.join(QStringLiteral(" OR ")) + QLatin1Char(')'));
    w.Icinde(QStringLiteral("r.RECETE_TURU"), f.ReceteTipi);
    Tani(w, f.Tani);
    // This test comes on top of the diagnosis text above. With a text given, value 1 can match
    // nothing, since the text search already leaves out NULL diagnoses. Values other than 1 and 2
    // add nothing.
    if (f.TaniKriteri == 1)
        w.Ekle(QStringLiteral("r.TANILAR IS NULL"));
    else if (f.TaniKriteri == 2)
        w.Ekle(QStringLiteral("r.TANILAR IS NOT NULL"));
    w.Icinde(QStringLiteral("k.OZEL_GRUP_1_ID"), f.OzelGrup1);
    w.Icinde(QStringLiteral("k.OZEL_GRUP_2_ID"), f.OzelGrup2);
    w.Icinde(QStringLiteral("k.OZEL_GRUP_3_ID"), f.OzelGrup3);
    const QString kaynak = QStringLiteral(" FROM ") + kRecete + kKurum + kHasta;
    // The sums are cast to numeric because PostgreSQL's round with a number of places exists for
    // numeric and not for double precision; the result is cast back so the data set holds a
    // double. coalesce turns a group whose values are all NULL into 0. In ReceteToplam each sum
    // has its own coalesce, so a missing price difference total does not wipe out the gross total.
    if (f.ListeTipi == 1)
        return Sorgu(QStringLiteral("SELECT k.ADI AS \"KurumAdi\", k.CARI_ID AS \"HiddenKurumId\", h.CARI_ID AS \"HiddenHastaId\", "
                                    "h.TC_KIMLIK_NO AS \"HiddenHastaTcNo\", "
                                    "round(coalesce(sum(r.ECZ_ISKONTO_TOPLAM), 0)::numeric, 2)::double precision AS \"KurumIskonto\", "
                                    "round(coalesce(sum(r.ILAC_KAT_PAYI_TOPLAM), 0)::numeric, 2)::double precision AS \"Hkp\", "
                                    "round(coalesce(sum(r.ODENECEK_TUTAR), 0)::numeric, 2)::double precision AS \"NetTutar\", "
                                    "round((coalesce(sum(r.REC_BRUT_TOPLAM), 0) + coalesce(sum(r.FIYAT_FARKI_TOPLAM), 0))::numeric, 2)"
                                    "::double precision AS \"ReceteToplam\", k.CARI_ID AS \"HiddenField\"")
                         + kaynak,
                     w, QStringLiteral(" GROUP BY k.ADI, k.CARI_ID, h.CARI_ID, h.TC_KIMLIK_NO ORDER BY k.ADI, k.CARI_ID, h.CARI_ID"));
    // Added after the grouped list has returned, so the OKC_STATE choice narrows just the list of
    // single prescriptions.
    w.Icinde(QStringLiteral("f.OKC_STATE"), f.OkcDurumu);
    QString sql = QStringLiteral(
        "SELECT r.STOK_FIS_ID AS \"ReceteId\", r.ALIS_TARIHI AS \"AlisTarihi\", r.RECETE_TARIHI AS \"ReceteTarihi\", "
        "f.CREATION_TIME AS \"KayitTarihi\", k.ADI AS \"KurumAdi\", k.CARI_ID AS \"HiddenKurumId\", h.CARI_ID AS \"HiddenHastaId\", "
        "r.ISLEM_NO AS \"HiddenIslemNo\", r.ERECETE_NO AS \"HiddenEreceteNo\", h.TC_KIMLIK_NO AS \"HiddenHastaTcNo\", "
        "dbo.GetHastaTipiName(r.REC_HASTA_TIPI, r.RECETE_ALT_TURU, r.RAPORLU) AS \"HastaTipi\", "
        "dbo.GetReceteTuruName(r.RECETE_TURU) AS \"ReceteTuru\", r.ECZ_ISKONTO_TOPLAM AS \"KurumIskonto\", "
        "r.ILAC_KAT_PAYI_TOPLAM AS \"Hkp\", r.ODENECEK_TUTAR AS \"NetTutar\", "
        "r.REC_BRUT_TOPLAM + r.FIYAT_FARKI_TOPLAM AS \"ReceteToplam\", ")
        + AdSoyad(QStringLiteral("h")) + QStringLiteral(" AS \"HastaAdiSoyadi\", r.DEFTER_NO AS \"RecDefterNo\", "
                                                        "dbo.GetOkcStateName(f.OKC_STATE) AS \"OkcState\"");
    // The optional columns go at the end of the select list, so the positions of the columns
    // before them do not depend on the setting. They must be added before the FROM part is
    // appended below.
    if (f.IzahlarGorunsun)
        sql += QStringLiteral(", r.SUTUN_IZAH_1 AS \"Izah1\", r.SUTUN_IZAH_2 AS \"Izah2\", r.SUTUN_IZAH_3 AS \"Izah3\"");
    // Order 1 is by ALIS_TARIHI and 2 by institution name, each with the document id to settle
    // ties. With any other value there is no ORDER BY and the database returns the rows in no
    // promised order.
    QString sira;
    if (f.SiralamaTipi == 1)
        sira = QStringLiteral(" ORDER BY r.ALIS_TARIHI, r.STOK_FIS_ID");
    else if (f.SiralamaTipi == 2)
        sira = QStringLiteral(" ORDER BY k.ADI, r.STOK_FIS_ID");
    return Sorgu(sql + kaynak, w, sira);
}

// bh and eh bound the patient's name as a range, while bk names one institution exactly. The GROUP
// BY has no sums beside it and serves to remove repeats: ten prescriptions of one patient with the
// same institution and kind values give one row, and a patient with both reported and other
// prescriptions gets a row for each combination.
TRaporSorgu TReceteRaporService::GetKurumaAitHastalarSorgusu(const QDate &bt, const QDate &et, const QString &bh,
                                                            const QString &eh, const QString &bk, int aHastaTipi,
                                                            int aDurum)
{
    TSorguKosullari w;
    w.Donem(QStringLiteral("r.ALIS_TARIHI"), bt, et);
    Esit(w, QStringLiteral("k.ADI"), bk);
    Metin(w, AdSoyad(QStringLiteral("h")), bh, eh);
    w.Durum(QStringLiteral("kb.DURUM"), aDurum);
    // A kind without a term means all patients. The term holds several AND parts, so it is
    // bracketed to stand as one condition.
    if (const QString t = HastaTipiTerimi(aHastaTipi); !t.isEmpty())
        w.Ekle(QLatin1Char('(') + t + QLatin1Char(')'));
    return Sorgu(QStringLiteral("SELECT k.ADI AS \"KurumAdi\", k.CARI_ID AS \"HiddenKurumId\", h.CARI_ID AS \"HiddenHastaId\", "
                                "h.TC_KIMLIK_NO AS \"HiddenHastaTcNo\", ")
                     + AdSoyad(QStringLiteral("h"))
                     + QStringLiteral(" AS \"HastaAdiSoyadi\", dbo.GetHastaTipiName(r.REC_HASTA_TIPI, r.RECETE_ALT_TURU, r.RAPORLU) "
                                      "AS \"HastaTipi\", r.REC_HASTA_TIPI AS \"HiddenField\", r.RECETE_ALT_TURU AS \"HiddenField1\", "
                                      "r.RAPORLU AS \"HiddenField2\", h.ADI AS \"HiddenField3\", h.SOYADI AS \"HiddenField4\" FROM ")
                     + kRecete + kKurum + kHasta,
                 w,
                 QStringLiteral(" GROUP BY k.ADI, k.CARI_ID, h.CARI_ID, h.TC_KIMLIK_NO, h.ADI, h.SOYADI, r.REC_HASTA_TIPI, "
                                "r.RECETE_ALT_TURU, r.RAPORLU ORDER BY k.ADI, h.ADI, h.SOYADI, h.CARI_ID"));
}

// Reads DOKTOR directly and not through the prescriptions, so doctors without a prescription are
// listed too.
TRaporSorgu TReceteRaporService::GetDoktorlarListesiSorgusu(const QString &b, const QString &e, int aDurum)
{
    TSorguKosullari w;
    Metin(w, AdSoyad(QStringLiteral("d")), b, e);
    w.Durum(QStringLiteral("dbs.DURUM"), aDurum);
    return Sorgu(QStringLiteral("SELECT d.CARI_ID AS \"HiddenCariId\", ") + AdSoyad(QStringLiteral("d"))
                     + QStringLiteral(" AS \"DoktorAdiSoyadi\", d.TELEFON_1 AS \"Telefon1\", d.TELEFON_2 AS \"Telefon2\", "
                                      "d.GSM AS \"Gsm\", d.FAX AS \"Fax\" FROM DOKTOR d LEFT JOIN CARIBASE dbs ON dbs.ID = d.CARI_ID"),
                 w, QStringLiteral(" ORDER BY \"DoktorAdiSoyadi\", d.CARI_ID"));
}

// The period is on RECETE_TARIHI here, not on ALIS_TARIHI as in the institution lists. Without an
// ORDER BY the row order is left to the database.
TRaporSorgu TReceteRaporService::GetDoktorReceteleriListesiSorgusu(const QDate &bt, const QDate &et,
                                                                  const QString &bd, const QString &ed,
                                                                  int aReceteTipi, int aDurum, const QString &aTani,
                                                                  const QList<int> &aOkcDurumu)
{
    TSorguKosullari w;
    Metin(w, AdSoyad(QStringLiteral("d")), bd, ed);
    w.Donem(QStringLiteral("r.RECETE_TARIHI"), bt, et);
    w.Durum(QStringLiteral("dbs.DURUM"), aDurum);
    // 0 stands for all prescription types and adds no condition.
    if (aReceteTipi != 0)
        w.Ekle(QStringLiteral("r.RECETE_TURU = ?"), {aReceteTipi});
    Tani(w, aTani);
    w.Icinde(QStringLiteral("f.OKC_STATE"), aOkcDurumu);
    // The net amount is worked out from its parts: a gross total of 100 with a share of 20 and a
    // discount of 3 gives 77. The price difference is not in it but is in ReceteToplam, where a
    // difference of 5 gives 105.
    return Sorgu(QStringLiteral("SELECT r.RECETE_TARIHI AS \"ReceteTarihi\", r.STOK_FIS_ID AS \"ReceteId\", d.CARI_ID AS \"HiddenCariId\", ")
                     + AdSoyad(QStringLiteral("d")) + QStringLiteral(" AS \"DoktorAdiSoyadi\", ") + AdSoyad(QStringLiteral("h"))
                     + QStringLiteral(" AS \"HastaAdiSoyadi\", dbo.GetReceteTuruName(r.RECETE_TURU) AS \"ReceteTuru\", "
                                      "r.ILAC_KAT_PAYI_TOPLAM AS \"Hkp\", "
                                      "r.REC_BRUT_TOPLAM - r.ILAC_KAT_PAYI_TOPLAM - r.ECZ_ISKONTO_TOPLAM AS \"NetTutar\", "
                                      "r.REC_BRUT_TOPLAM + r.FIYAT_FARKI_TOPLAM AS \"ReceteToplam\", "
                                      "dbo.GetOkcStateName(f.OKC_STATE) AS \"OkcState\" FROM ")
                     + kRecete + kDoktor + kHasta,
                 w);
}

// Gives one row per stock line of the doctor's prescriptions, unsummed in both list types. bd must
// be the full name as AdSoyad builds it; blank covers all doctors.
TRaporSorgu TReceteRaporService::GetDoktorIlaclariListesiSorgusu(const QDate &bt, const QDate &et,
                                                                const QString &bu, const QString &eu,
                                                                const QString &bd, const QList<int> &aFirma,
                                                                int aDurum, int aListeTipi)
{
    TSorguKosullari w;
    w.Donem(QStringLiteral("r.RECETE_TARIHI"), bt, et);
    Esit(w, AdSoyad(QStringLiteral("d")), bd);
    Metin(w, QStringLiteral("s.URUN_ADI"), bu, eu);
    w.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    w.Durum(QStringLiteral("dbs.DURUM"), aDurum);
    // The columns and joins common to both list types, starting after SELECT and ending with the
    // FROM clause. The dated list puts IslemTarih in front, so every other column stands one
    // position later there than in list type 1; read the columns by name.
    const QString ortak = AdSoyad(QStringLiteral("d"))
                          + QStringLiteral(" AS \"DoktorAdiSoyadi\", d.CARI_ID AS \"HiddenCariId\", s.ID AS \"StokId\", "
                                           "s.URUN_ADI AS \"UrunAdi\", fr.ACIKLAMA AS \"Firma\", sh.MIKTAR AS \"Adet\" FROM ")
                          + kRecete + kDoktor + kSatirlar + QStringLiteral(" LEFT JOIN GRUP fr ON fr.ID = s.FIRMA_ID");
    // List type 1 puts the largest single quantities first, and the line's id settles equal
    // quantities.
    if (aListeTipi == 1)
        return Sorgu(QStringLiteral("SELECT ") + ortak, w, QStringLiteral(" ORDER BY sh.MIKTAR DESC, sh.ID"));
    return Sorgu(QStringLiteral("SELECT f.TARIH AS \"IslemTarih\", ") + ortak, w, QStringLiteral(" ORDER BY f.TARIH, sh.ID"));
}

// Reads HASTA directly, so patients without a prescription are included. The institution shown is
// the one on the patient's own record, not that of a prescription.
TRaporSorgu TReceteRaporService::GetHastalarListesiSorgusu(const QString &b, const QString &e, int aDurum,
                                                          int aRaporTipi)
{
    TSorguKosullari w;
    Metin(w, AdSoyad(QStringLiteral("h")), b, e);
    w.Durum(QStringLiteral("hb.DURUM"), aDurum);
    // EXISTS keeps one row per patient however many reported prescriptions there are; a join would
    // repeat the patient. Negated for type 2, it also lets through patients who have no
    // prescription at all. Other values of aRaporTipi do not filter.
    const QString raporlu = QStringLiteral("EXISTS (SELECT 1 FROM RECETE x WHERE x.HASTA_CARI_ID = h.CARI_ID AND x.RAPORLU = 'T')");
    if (aRaporTipi == 1)
        w.Ekle(raporlu);
    else if (aRaporTipi == 2)
        w.Ekle(QStringLiteral("NOT ") + raporlu);
    return Sorgu(QStringLiteral("SELECT h.CARI_ID AS \"HiddenHastaId\", ") + AdSoyad(QStringLiteral("h"))
                     + QStringLiteral(" AS \"HastaAdiSoyadi\", h.TC_KIMLIK_NO AS \"HiddenHastaTcNo\", h.TELEFON_1 AS \"Telefon1\", "
                                      "h.TELEFON_2 AS \"Telefon2\", k.ADI AS \"KurumAdi\", k.CARI_ID AS \"HiddenKurumId\", "
                                      "h.GSM AS \"Gsm\" FROM HASTA h LEFT JOIN CARIBASE hb ON hb.ID = h.CARI_ID "
                                      "LEFT JOIN KURUM k ON k.CARI_ID = h.KURUM_CARI_ID"),
                 w, QStringLiteral(" ORDER BY \"HastaAdiSoyadi\", h.CARI_ID"));
}

// The institution name and its range come from the prescription's institution, unlike in the
// patient list above, where they come from the patient's record. A patient who changed institution
// can therefore show several here.
TRaporSorgu TReceteRaporService::GetHastaReceteleriListesiSorgusu(const QDate &bt, const QDate &et,
                                                                 const QString &bk, const QString &ek,
                                                                 const QString &bh, const QString &eh, int aDurum,
                                                                 const QString &aTani, const QList<int> &aOkcDurumu)
{
    TSorguKosullari w;
    w.Donem(QStringLiteral("r.RECETE_TARIHI"), bt, et);
    Metin(w, AdSoyad(QStringLiteral("h")), bh, eh);
    Metin(w, QStringLiteral("k.ADI"), bk, ek);
    w.Durum(QStringLiteral("hb.DURUM"), aDurum);
    Tani(w, aTani);
    w.Icinde(QStringLiteral("f.OKC_STATE"), aOkcDurumu);
    return Sorgu(QStringLiteral("SELECT r.RECETE_TARIHI AS \"ReceteTarihi\", r.STOK_FIS_ID AS \"ReceteId\", k.ADI AS \"KurumAdi\", "
                                "k.CARI_ID AS \"HiddenKurumId\", ")
                     + AdSoyad(QStringLiteral("d")) + QStringLiteral(" AS \"DoktorAdiSoyadi\", h.CARI_ID AS \"HiddenHastaId\", ")
                     + AdSoyad(QStringLiteral("h"))
                     + QStringLiteral(" AS \"HastaAdiSoyadi\", h.TC_KIMLIK_NO AS \"HiddenHastaTcNo\", r.ILAC_KAT_PAYI_TOPLAM AS \"Hkp\", "
                                      "r.REC_BRUT_TOPLAM + r.FIYAT_FARKI_TOPLAM AS \"ReceteToplam\", "
                                      "dbo.GetOkcStateName(f.OKC_STATE) AS \"OkcState\" FROM ")
                     + kRecete + kDoktor + kHasta + kKurum,
                 w);
}

// The patient's counterpart of the doctor's product list, with the period on the document date
// f.TARIH and not on RECETE_TARIHI. It is built the same way: ortak holds the common columns, and
// the list that is not type 1 puts IslemTarih before them.
TRaporSorgu TReceteRaporService::GetHastaIlaclariListesiSorgusu(const QDate &bt, const QDate &et,
                                                               const QString &bu, const QString &eu,
                                                               const QString &bh, const QList<int> &aFirma,
                                                               int aDurum, int aListeTipi)
{
    TSorguKosullari w;
    w.Donem(QStringLiteral("f.TARIH"), bt, et);
    Esit(w, AdSoyad(QStringLiteral("h")), bh);
    Metin(w, QStringLiteral("s.URUN_ADI"), bu, eu);
    w.Icinde(QStringLiteral("s.FIRMA_ID"), aFirma);
    w.Durum(QStringLiteral("hb.DURUM"), aDurum);
    const QString ortak = AdSoyad(QStringLiteral("h"))
                          + QStringLiteral(" AS \"HastaAdiSoyadi\", h.TC_KIMLIK_NO AS \"HiddenHastaTcNo\", h.CARI_ID AS \"HiddenHastaId\", "
                                           "k.CARI_ID AS \"HiddenKurumId\", s.URUN_ADI AS \"UrunAdi\", fr.ACIKLAMA AS \"Firma\", "
                                           "sh.MIKTAR AS \"Adet\" FROM ")
                          + kRecete + kHasta + kSatirlar + QStringLiteral(" LEFT JOIN GRUP fr ON fr.ID = s.FIRMA_ID") + kKurum;
    if (aListeTipi == 1)
        return Sorgu(QStringLiteral("SELECT ") + ortak, w, QStringLiteral(" ORDER BY sh.MIKTAR DESC, sh.ID"));
    return Sorgu(QStringLiteral("SELECT f.TARIH AS \"IslemTarih\", ") + ortak, w, QStringLiteral(" ORDER BY f.TARIH, sh.ID"));
}

// Starts from STOK_FIS and not from RECETE, so its rows are stock lines of documents of kind 9,
// with the account card's name, phone and balance beside them. The period is on the line's own
// ISLEM_TARIHI.
TRaporSorgu TReceteRaporService::GetBorcluHastalarListesiSorgusu(const TBorcluHastaFiltresi &f)
{
    TSorguKosullari w;
    // The product name test also drops documents without lines and lines without a product, which
    // the left joins below would otherwise return with NULL columns.
    w.Ekle(QStringLiteral("bf.FIS_TIPI = 9 AND s.URUN_ADI IS NOT NULL"));
    w.Donem(QStringLiteral("sh.ISLEM_TARIHI"), f.BaslangicTarih, f.BitisTarih);
    Metin(w, QStringLiteral("s.URUN_ADI"), f.BaslangicUrunAdi, f.BitisUrunAdi);
    Metin(w, QStringLiteral("u.UNVAN"), f.BaslangicHasta, f.BitisHasta);
    w.Icinde(QStringLiteral("s.FIRMA_ID"), f.Firma);
    w.Icinde(QStringLiteral("s.URUN_GRUBU_ID"), f.UrunGrubu);
    // The comparison is strict, so a product whose balance is exactly 0 is left out together with
    // the negative ones.
    if (f.NegatifMevcutGosterme)
        w.Ekle(StokRaporIfadeleri::Bakiye(QStringLiteral("s.ID")) + QStringLiteral(" > 0"));
    w.Durum(QStringLiteral("cb.DURUM"), f.Durum);
    // The card's balance once per row from its movements' index, as dbo.GetCariBakiye.
    const QString kaynak = QStringLiteral(
        " FROM STOK_FIS bf LEFT JOIN CARIBASE cb ON cb.ID = bf.CARI_ID "
        "LEFT JOIN STOK_HAREKET sh ON sh.STOK_FIS_ID = bf.ID LEFT JOIN STOK s ON s.ID = sh.STOK_ID "
        "LEFT JOIN LATERAL (SELECT dbo.GetCariHesapUnvani(bf.CARI_ID) AS UNVAN, dbo.GetCariGsm(bf.CARI_ID) AS GSM) u ON true "
        "LEFT JOIN LATERAL (SELECT round(coalesce(sum(m.BORC) - sum(m.ALACAK), 0)::numeric, 2)::double precision AS BAKIYE "
        "FROM CKBHAREKET m WHERE m.CARI_ID = bf.CARI_ID) b ON true");
    // The sign is read after rounding to two places. Debits of 150 against credits of 100 give 50
    // and 'Borç', the reverse gives -50 and 'Alacak', and a remainder of 0.004 has become 0 and
    // shows 'Kapalı'.
    const QString bakiyeTipi = QStringLiteral("CASE WHEN b.BAKIYE < 0 THEN 'Alacak' WHEN b.BAKIYE > 0 THEN 'Borç' ELSE 'Kapalı' END");
    // One row per card. Tutar sums only the lines that pass the filters, while the balance covers
    // all movements of the card whatever the period, so the two need not agree. The name, phone
    // and balance follow from CARI_ID and are in the GROUP BY because they are selected without an
    // aggregate.
    if (f.ListeTipi == 1)
        return Sorgu(QStringLiteral("SELECT u.UNVAN AS \"CariUnvani\", u.GSM AS \"Gsm\", b.BAKIYE AS \"BorcluBakiye\", ")
                         + bakiyeTipi
                         + QStringLiteral(" AS \"BakiyeTipi\", round(coalesce(sum(sh.TUTAR), 0)::numeric, 2)::double precision AS \"Tutar\", "
                                          "bf.CARI_ID AS \"HiddenField\"")
                         + kaynak,
                     w, QStringLiteral(" GROUP BY bf.CARI_ID, u.UNVAN, u.GSM, b.BAKIYE ORDER BY u.UNVAN, bf.CARI_ID"));
    // The index is SiralamaTipi itself: 3 gives the largest quantity first, and 0 gives no ORDER
    // BY. Reordering the entries changes what a stored or passed number means.
    static const char *siralar[] = {"",
                                    " ORDER BY sh.ISLEM_TARIHI, sh.ID",
                                    " ORDER BY sh.MIKTAR, sh.ID",
                                    " ORDER BY sh.MIKTAR DESC, sh.ID",
                                    " ORDER BY s.URUN_ADI, sh.ID",
                                    " ORDER BY sh.TUTAR, sh.ID",
                                    " ORDER BY sh.TUTAR DESC, sh.ID",
                                    " ORDER BY u.UNVAN, sh.ID"};
    // Keeps the index inside the table, so -1 or 8 falls back to 0, the unsorted list. The 7 has
    // to grow with the table when an order is added.
    const int sira = f.SiralamaTipi >= 0 && f.SiralamaTipi <= 7 ? f.SiralamaTipi : 0;
    return Sorgu(QStringLiteral("SELECT sh.ISLEM_TARIHI AS \"IslemTarihi\", s.URUN_ADI AS \"UrunAdi\", s.ID AS \"StokId\", "
                                "s.BARKOD_1 AS \"HiddenBarkod\", u.UNVAN AS \"CariUnvani\", u.GSM AS \"Gsm\", b.BAKIYE AS \"BorcluBakiye\", ")
                     + bakiyeTipi
                     + QStringLiteral(" AS \"BakiyeTipi\", sh.KDV_ORANI AS \"Kdv\", sh.MIKTAR AS \"Adet\", "
                                      "dbo.GetStokEldekiSeriSayisi(s.ID) AS \"SeriMevcut\", sh.FIYAT AS \"Fiyat\", sh.TUTAR AS \"Tutar\", "
                                      "(SELECT x.KOD FROM KULLANICI x WHERE x.ID = sh.LAST_MODIFIER_USER_ID) AS \"Kullanici\", "
                                      "dbo.GetStokSonAlisFiyatinaGoreMaliyet(s.ID, localtimestamp) AS \"SonAlisFiyati\"")
                     + kaynak,
                 w, QString::fromLatin1(siralar[sira]));
}

// The bounds arrive as typed text. A blank one is skipped, and one that is not a number throws
// from Tamsayi while the query is being built, before the database is reached. The list has one
// row per stock line, so a prescription's register number repeats for each of its products.
TRaporSorgu TReceteRaporService::GetReceteKayitDefteriSorgusu(const QString &DokumYili,
                                                             const QString &BaslangicDefterNo,
                                                             const QString &BitisDefterNo, const QString &BaslangicAy,
                                                             const QString &BitisAy, int aDurum)
{
    TSorguKosullari w;
    // The register year the prescriptions are numbered by.
    if (!DokumYili.trimmed().isEmpty())
        w.Ekle(QStringLiteral("r.DEFTER_YILI = ?"),
               {QString::number(Tamsayi(DokumYili, QStringLiteral("Yıl"))).rightJustified(4, QLatin1Char('0'))});
    // The months are taken from the prescription date without its year, so they are compared as
    // plain numbers from 1 to 12. Bounds 3 and 5 give March to May; bounds 11 and 2 give nothing,
    // since no month is both at least 11 and at most 2.
    if (!BaslangicAy.trimmed().isEmpty())
        w.Ekle(QStringLiteral("extract(month FROM r.RECETE_TARIHI) >= ?"), {Tamsayi(BaslangicAy, QStringLiteral("Ay"))});
    if (!BitisAy.trimmed().isEmpty())
        w.Ekle(QStringLiteral("extract(month FROM r.RECETE_TARIHI) <= ?"), {Tamsayi(BitisAy, QStringLiteral("Ay"))});
    if (!BaslangicDefterNo.trimmed().isEmpty())
        w.Ekle(QStringLiteral("r.DEFTER_NO >= ?"), {Tamsayi(BaslangicDefterNo, QStringLiteral("Defter No"))});
    if (!BitisDefterNo.trimmed().isEmpty())
        w.Ekle(QStringLiteral("r.DEFTER_NO <= ?"), {Tamsayi(BitisDefterNo, QStringLiteral("Defter No"))});
    w.Durum(QStringLiteral("hb.DURUM"), aDurum);
    // The year filter reads DEFTER_YILI, but the Yil column shows the year of the prescription
    // date, so the two can differ on a row whose register year is not its prescription year.
    return Sorgu(QStringLiteral("SELECT r.STOK_FIS_ID AS \"Id\", to_char(r.RECETE_TARIHI, 'YYYY') AS \"Yil\", "
                                "r.DEFTER_NO AS \"recdefterno\", r.ISLEM_NO AS \"HiddenIslemNo\", ")
                     + AdSoyad(QStringLiteral("d"))
                     + QStringLiteral(" AS \"DoktorAdiSoyadi\", to_char(r.RECETE_TARIHI, 'DD/MM') AS \"Tarih\", s.URUN_ADI AS \"UrunAdi\", "
                                      "s.ID AS \"StokId\", sh.MIKTAR AS \"Adet\", sh.ID AS \"HiddenStokHareketId\", ")
                     + AdSoyad(QStringLiteral("h"))
                     + QStringLiteral(" AS \"HastaAdiSoyadi\", h.TC_KIMLIK_NO AS \"TcKimlikNo\", sh.FIYAT AS \"Fiyat\" FROM ")
                     + kRecete + kDoktor + kHasta + kSatirlar,
                 w, QStringLiteral(" ORDER BY r.DEFTER_NO, r.STOK_FIS_ID, sh.ID"));
}

TRaporSorgu TReceteRaporService::GetOzelReceteListesiSorgusu(const QDate &bt, const QDate &et,
                                                            const QList<int> &aKurum, int aTarihTipi)
{
    TSorguKosullari w;
    w.Ekle(QStringLiteral("r.RECETE_TURU = 6"));
    // Only prescriptions with both a patient and an institution.
    w.Ekle(QStringLiteral("h.CARI_ID IS NOT NULL AND k.CARI_ID IS NOT NULL"));
    // A column name cannot be a bound value, so the date column is chosen here from two fixed
    // texts: 1 means the prescription date, anything else the document date.
    w.Donem(aTarihTipi == 1 ? QStringLiteral("r.RECETE_TARIHI") : QStringLiteral("f.TARIH"), bt, et);
    w.Icinde(QStringLiteral("k.CARI_ID"), aKurum);
    return Sorgu(QStringLiteral("SELECT r.STOK_FIS_ID AS \"Id\", f.TARIH AS \"KayitTarihi\", r.RECETE_TARIHI AS \"ReceteTarihi\", "
                                "k.ADI AS \"KurumAdi\", r.ISLEM_NO AS \"IslemNo\", ")
                     + AdSoyad(QStringLiteral("h"))
                     + QStringLiteral(" AS \"HastaAdiSoyadi\", h.TC_KIMLIK_NO AS \"TcKimlikNo\", f.TOPLAM AS \"Tutar\" FROM ")
                     + kRecete + kHasta + kKurum,
                 w);
}

// Prescriptions without an institution are kept and summed in a row of their own with NULL code
// and name. PostgreSQL puts NULL first in a descending sort, so NULLS LAST is what moves that row
// to the end.
TRaporSorgu TReceteRaporService::GetReceteDagilimListesiSorgusu(const QDate &bt, const QDate &et)
{
    TSorguKosullari w;
    w.Donem(QStringLiteral("f.TARIH"), bt, et);
    return Sorgu(QStringLiteral("SELECT kb.KOD AS \"KurumKodu\", k.ADI AS \"KurumAdi\", "
                                "round(coalesce(sum(f.TOPLAM), 0)::numeric, 2)::double precision AS \"ReceteTutar\" FROM ")
                     + kRecete + kKurum,
                 w, QStringLiteral(" GROUP BY kb.KOD, k.ADI ORDER BY k.ADI DESC NULLS LAST, kb.KOD"));
}

// From here down to GetReceteDagilimListesi each method runs the query its ...Sorgusu twin builds.
// A new filter has to be added to both signatures and to the call between them.
TRaporVeriSeti TReceteRaporService::GetKurumlarListesi(const QString &b, const QString &e, int aDurum)
{
    return Oku(GetKurumlarListesiSorgusu(b, e, aDurum));
}

TRaporVeriSeti TReceteRaporService::GetKurumReceteleriListesi(const TKurumReceteFiltresi &f)
{
    return Oku(GetKurumReceteleriListesiSorgusu(f));
}

TRaporVeriSeti TReceteRaporService::GetKurumaAitHastalar(const QDate &bt, const QDate &et, const QString &bh,
                                                         const QString &eh, const QString &bk, int aHastaTipi,
                                                         int aDurum)
{
    return Oku(GetKurumaAitHastalarSorgusu(bt, et, bh, eh, bk, aHastaTipi, aDurum));
}

TRaporVeriSeti TReceteRaporService::GetDoktorlarListesi(const QString &b, const QString &e, int aDurum)
{
    return Oku(GetDoktorlarListesiSorgusu(b, e, aDurum));
}

TRaporVeriSeti TReceteRaporService::GetDoktorReceteleriListesi(const QDate &bt, const QDate &et, const QString &bd,
                                                               const QString &ed, int aReceteTipi, int aDurum,
                                                               const QString &aTani, const QList<int> &aOkcDurumu)
{
    return Oku(GetDoktorReceteleriListesiSorgusu(bt, et, bd, ed, aReceteTipi, aDurum, aTani, aOkcDurumu));
}

TRaporVeriSeti TReceteRaporService::GetDoktorIlaclariListesi(const QDate &bt, const QDate &et, const QString &bu,
                                                             const QString &eu, const QString &bd,
                                                             const QList<int> &aFirma, int aDurum, int aListeTipi)
{
    return Oku(GetDoktorIlaclariListesiSorgusu(bt, et, bu, eu, bd, aFirma, aDurum, aListeTipi));
}

TRaporVeriSeti TReceteRaporService::GetHastalarListesi(const QString &b, const QString &e, int aDurum, int aRaporTipi)
{
    return Oku(GetHastalarListesiSorgusu(b, e, aDurum, aRaporTipi));
}

// The institution range comes before the patient range here, and all four are QString. Swapping
// the pairs would compile and silently filter the wrong columns.
TRaporVeriSeti TReceteRaporService::GetHastaReceteleriListesi(const QDate &bt, const QDate &et, const QString &bk,
                                                              const QString &ek, const QString &bh, const QString &eh,
                                                              int aDurum, const QString &aTani,
                                                              const QList<int> &aOkcDurumu)
{
    return Oku(GetHastaReceteleriListesiSorgusu(bt, et, bk, ek, bh, eh, aDurum, aTani, aOkcDurumu));
}

TRaporVeriSeti TReceteRaporService::GetHastaIlaclariListesi(const QDate &bt, const QDate &et, const QString &bu,
                                                            const QString &eu, const QString &bh,
                                                            const QList<int> &aFirma, int aDurum, int aListeTipi)
{
    return Oku(GetHastaIlaclariListesiSorgusu(bt, et, bu, eu, bh, aFirma, aDurum, aListeTipi));
}

TRaporVeriSeti TReceteRaporService::GetBorcluHastalarListesi(const TBorcluHastaFiltresi &f)
{
    return Oku(GetBorcluHastalarListesiSorgusu(f));
}

// An invalid number in a text bound leaves this method as an Exception, so callers that pass typed
// values have to expect one.
TRaporVeriSeti TReceteRaporService::GetReceteKayitDefteri(const QString &DokumYili, const QString &BaslangicDefterNo,
                                                          const QString &BitisDefterNo, const QString &BaslangicAy,
                                                          const QString &BitisAy, int aDurum)
{
    return Oku(GetReceteKayitDefteriSorgusu(DokumYili, BaslangicDefterNo, BitisDefterNo, BaslangicAy, BitisAy, aDurum));
}

TRaporVeriSeti TReceteRaporService::GetOzelReceteListesi(const QDate &bt, const QDate &et, const QList<int> &aKurum,
                                                         int aTarihTipi)
{
    return Oku(GetOzelReceteListesiSorgusu(bt, et, aKurum, aTarihTipi));
}

TRaporVeriSeti TReceteRaporService::GetReceteDagilimListesi(const QDate &bt, const QDate &et)
{
    return Oku(GetReceteDagilimListesiSorgusu(bt, et));
}

namespace {

// Calendar-day bounds on a date-time member, as the index can use them.
template <class C>
C &Gunler(C &c, const QString &aUye, const QDate &aBas, const QDate &aBit)
{
    using kalmora::orm::Prop;
    // An invalid date leaves its side open, so two invalid dates select every day.
    if (aBas.isValid())
        c.Where(Prop(aUye) >= QDateTime(aBas, QTime(0, 0)));
    // The end day is included in full by comparing with the next midnight: an end of 31 January
    // becomes "before 1 February 00:00", which still takes a document of 31 January 23:59:59.
    if (aBit.isValid())
        c.Where(Prop(aUye) < QDateTime(aBit.addDays(1), QTime(0, 0)));
    return c;
}

} // namespace

// Loads whole TFatura entities of the retail kind; the order by Id gives repeated calls the same
// sequence.
QList<TFatura *> TReceteRaporService::GetPerakendeForCiroAnaliz(const QDate &b, const QDate &e)
{
    auto c = FManager.Find<TFatura>();
    c.Where(kalmora::orm::Prop(QStringLiteral("FisTipi")) == int(ApplicationConsts::sftPerakendeSatis));
    return Gunler(c, QStringLiteral("Tarih"), b, e).OrderBy(QStringLiteral("Id")).List();
}

// Filters lines by their own IslemTarihi, where the document methods beside it use Tarih. aFisTipi
// is compared as a plain number, so an unknown kind gives an empty list.
QList<TStokHareket *> TReceteRaporService::GetStokHareketForCiroAnaliz(int aFisTipi, const QDate &b, const QDate &e)
{
    auto c = FManager.Find<TStokHareket>();
    c.Where(kalmora::orm::Prop(QStringLiteral("FisTipi")) == aFisTipi);
    return Gunler(c, QStringLiteral("IslemTarihi"), b, e).OrderBy(QStringLiteral("Id")).List();
}

// Uses a second object manager kept for TStokFis alone, created at the first call and reused by
// later ones, apart from the one that loads the other entities.
QList<TStokFis *> TReceteRaporService::GetStokFisForCiroAnaliz(int aFisTipi, const QDate &b, const QDate &e)
{
    // On the service's connection, so a worker's service stays on its own.
    if (!FStokFisManager)
        FStokFisManager = std::make_unique<kalmora::orm::ObjectManager>(FManager.GetConnection());
    auto c = FStokFisManager->Find<TStokFis>();
    c.Where(kalmora::orm::Prop(QStringLiteral("FisTipi")) == aFisTipi);
    return Gunler(c, QStringLiteral("Tarih"), b, e).OrderBy(QStringLiteral("Id")).List();
}

// Takes prescriptions of the period by Tarih with no condition on the kind.
QList<TRecete *> TReceteRaporService::GetReceteListesi(const QDate &b, const QDate &e)
{
    auto c = FManager.Find<TRecete>();
    return Gunler(c, QStringLiteral("Tarih"), b, e).OrderBy(QStringLiteral("Id")).List();
}

// Creates the stock service at first use on the same manager, so a service that just runs list
// queries never builds one. The reference stays valid as long as this object lives.
TStokService &TReceteRaporService::FStokService()
{
    if (!FStok)
        FStok = std::make_unique<TStokService>(FManager);
    return *FStok;
}

// Returns thirteen columns that CiroAnalizi reads by position, so the order of the select list is
// a contract between the two methods.
TRaporSorgu TReceteRaporService::CiroSatirlariSorgusu(const QDate &b, const QDate &e)
{
    // The lines of the period from the (kind, date) index: a saved line of
    // these kinds carries its document's date. They are summed per kind,
    // product and price first, then joined to their products (no sort of
    // the lines by names). KIND 0 rows carry the documents' own discounts.
    TSorguKosullari w;
    // Two condition sets are needed because the parts of the query read different tables: w
    // filters the documents as f, satirlar filters the lines as h. The kinds and the period have
    // to stay the same in both, or discounts and sales would cover different documents.
    w.Ekle(QStringLiteral("f.FIS_TIPI IN (2, 3, 4)"));
    w.Donem(QStringLiteral("f.TARIH"), b, e);
    TSorguKosullari satirlar;
    satirlar.Ekle(QStringLiteral("h.FIS_TIPI IN (2, 3, 4)"));
    satirlar.Donem(QStringLiteral("h.ISLEM_TARIHI"), b, e);
    // For kind 3 the institution price counts when it is above 0. KURUM_FIYAT 80 with FIYAT 100
    // gives 80; with KURUM_FIYAT 0 or NULL the test is not true and 100 is used.
    const QString fiyat = QStringLiteral("CASE WHEN h.FIS_TIPI = 3 AND h.KURUM_FIYAT > 0 THEN h.KURUM_FIYAT ELSE h.FIYAT END");
    // The price expression %2 stands in the select list and in the GROUP BY, and PostgreSQL
    // accepts it only while both are the same. Two lines of one product at price 10 with
    // quantities 2 and 3 become one row with MIKTAR 5 and TUTAR 50. In the UNION ALL part the
    // columns match by position: the document kind sits where the product id is, and the document
    // discount where TUTAR is.
    const QString sql = QStringLiteral(
        "WITH sat AS (SELECT h.FIS_TIPI, h.STOK_ID, coalesce(%2, 0) AS FIYAT, coalesce(sum(h.MIKTAR), 0) AS MIKTAR, "
        "coalesce(sum(coalesce(%2, 0) * h.MIKTAR), 0) AS TUTAR, "
        "coalesce(sum(CASE WHEN h.FIS_TIPI = 2 THEN coalesce(h.ISKONTO_TUTAR_1, 0) + coalesce(h.ISKONTO_TUTAR_2, 0) "
        "+ coalesce(h.ISKONTO_TUTAR_3, 0) + coalesce(h.ISKONTO_TUTAR_4, 0) + coalesce(h.ISKONTO_TUTAR_5, 0) END), 0) AS ISKONTO, "
        "coalesce(sum(CASE WHEN h.FIS_TIPI = 3 THEN h.FIYAT_FARKI END), 0) AS FFARKI, "
        "coalesce(sum(CASE WHEN h.FIS_TIPI = 3 THEN h.ECZ_ISKONTO_TOPLAM END), 0) AS ECZ_ISKONTO "
        "FROM STOK_HAREKET h%3 GROUP BY h.FIS_TIPI, h.STOK_ID, coalesce(%2, 0)) "
        "SELECT sat.FIS_TIPI, s.ID, s.STOK_TIPI, coalesce(s.KAR_ORANI, 0), coalesce(s.KDV_ORANI, 0), "
        "coalesce(s.URUN_GRUBU_ID, -1), coalesce(ug.ADI, ''), sat.FIYAT, sat.MIKTAR, sat.TUTAR, sat.ISKONTO, sat.FFARKI, "
        "sat.ECZ_ISKONTO "
        "FROM sat LEFT JOIN STOK s ON s.ID = sat.STOK_ID LEFT JOIN STOK_URUN_GRUBU ug ON ug.ID = s.URUN_GRUBU_ID "
        "UNION ALL SELECT 0, f.FIS_TIPI, NULL, 0, 0, 0, '', 0, 0, "
        "sum(coalesce(f.ISKONTO_TUTAR_1, 0) + coalesce(f.ISKONTO_TUTAR_2, 0)), 0, 0, 0 FROM STOK_FIS f%1 GROUP BY f.FIS_TIPI")
                            .arg(w.Where(), fiyat, satirlar.Where());
    // The bound values follow the order of the ? marks in the text, not the numbers of the arg
    // places: the line conditions stand in the WITH part and come first, the document conditions
    // in the last SELECT.
    return {sql, satirlar.Degerler() + w.Degerler()};
}

TCiroAnalizi TReceteRaporService::GetCiroAnalizi(const QDate &b, const QDate &e)
{
    return CiroAnalizi(Oku(CiroSatirlariSorgusu(b, e)));
}

// Works on rows already read, in the column order of CiroSatirlariSorgusu: 0 kind, 1 product, 2
// product type, 3 profit rate, 4 kdv, 5 and 6 group, 7 price, 8 quantity, 9 amount, 10 discount,
// 11 price difference, 12 ECZ_ISKONTO. It still asks the stock service for the profit of each row
// with a product.
TCiroAnalizi TReceteRaporService::CiroAnalizi(const TRaporVeriSeti &aSatirlar)
{
    using namespace ApplicationConsts;
    TCiroAnalizi c;
    // Returns a reference into c, so adding to it changes the result directly. Any kind that is
    // neither a retail sale nor a return falls to the prescriptions.
    const auto sonuc = [&](int tip) -> TCiroKarlilikAnalizDto & {
        return tip == sftPerakendeSatis ? c.Perakende : tip == sftSatisIade ? c.Iade : c.Recete;
    };
    // Maps a group id to its index in c.UrunGruplari, so the groups keep the order in which they
    // first appear. An index stays right when the list grows, where a stored pointer might not.
    QMap<int, int> grupSirasi;
    // Keyed by slice number from 1. QMap iterates in key order, so the slices come out ascending
    // below.
    QMap<int, double> dilimler;
    QStringList parcalar;
    for (const QVariantList &q : aSatirlar.Satirlar) {
        const int tip = q.value(0).toInt();
        // Kind 0 marks a row of document discounts, with the real kind in column 1 and the
        // discount in column 9. It must be handled before the general reading below, which would
        // take the discount for a sales amount and the kind for a product id.
        if (tip == 0) {
            sonuc(q.value(1).toInt()).IskontoToplam += q.value(9).toDouble();
            continue;
        }
        TCiroKarlilikAnalizDto &r = sonuc(tip);
        // The left join gives a NULL id when a line has no matching product. Its amount and
        // discounts still count, and its profit stays 0.
        const bool urunlu = !q.value(1).isNull();
        const TStokTipi stokTipi = TStokTipi(q.value(2).toInt());
        const double karOrani = q.value(3).toDouble(), kdv = q.value(4).toDouble(), fiyat = q.value(7).toDouble();
        const double miktar = q.value(8).toDouble(), tutar = q.value(9).toDouble();
        r.SatisToplam += tutar;
        r.IskontoToplam += q.value(10).toDouble();
        r.FFarkiToplam += q.value(11).toDouble();
        r.EczIskontoToplam += q.value(12).toDouble();
        double kar = 0;
        if (urunlu) {
            double oran = 0, birimKar = 0;
            // The service gives the profit of one unit at this price in birimKar, and for
            // medicines the parts per price slice in parcalar. The quantity is applied here, which
            // works because a row holds just one product at one price.
            FStokService().GetKarOraniForFiyat(stokTipi, fiyat, karOrani, kdv, oran, birimKar, false, &parcalar);
            kar = birimKar * miktar;
            if (stokTipi == stIlac) {
                // For a medicine kdv is put on top of the profit: a unit profit of 2 on 3 packs is
                // 6, and with kdv 10 it becomes 6.6. Other products keep the unit profit times the
                // quantity.
                kar *= 1 + kdv / 100;
                // Every pack sold reaches the slices its price reaches.
                for (int i = 0; i < parcalar.size(); ++i)
                    dilimler[i + 1] += (1 + kdv / 100) * parcalar.at(i).toDouble() * miktar;
            }
            // Rounded once per row, that is per kind, product and price, and not per line. The
            // kind total and the group total then add the same rounded figures.
            kar = Tools::RoundDecimal(kar, 2);
        }
        r.KarToplam += kar;
        // A returned product takes its amount and profit off its group.
        const double yon = tip == sftSatisIade ? -1 : 1;
        // The query gives -1 for a product without a group and for a line without a product, so
        // both land in one entry with that id.
        const int grup = q.value(5).toInt();
        if (!grupSirasi.contains(grup)) {
            grupSirasi.insert(grup, c.UrunGruplari.size());
            c.UrunGruplari << TUrunGrubuDagilimDto{grup, q.value(6).toString(), 0, 0, 0};
        }
        // This reference is taken after the list may have grown; taken before the append above, it
        // could be left dangling.
        TUrunGrubuDagilimDto &g = c.UrunGruplari[grupSirasi.value(grup)];
        g.SatisToplam += yon * tutar;
        g.KarToplam += yon * kar;
    }
    for (TUrunGrubuDagilimDto &g : c.UrunGruplari) {
        // The sums are rounded before the rate is taken, so the rate matches the figures stored
        // beside it. A group can end up negative when its returns exceed its sales in the period.
        g.SatisToplam = Tools::RoundDecimal(g.SatisToplam, 2);
        g.KarToplam = Tools::RoundDecimal(g.KarToplam, 2);
        g.KarOran = Tools::CalculateTotalPercent(g.KarToplam, g.SatisToplam);
    }
    for (auto it = dilimler.cbegin(); it != dilimler.cend(); ++it)
        c.IlacKarDilimleri << TIlacKarAnalizDto{it.key(), QString::number(it.key()) + QStringLiteral(" Dilim"),
                                                Tools::RoundDecimal(it.value(), 2)};
    // This rounding has to come before the summary fields below, which copy and combine these
    // totals.
    for (TCiroKarlilikAnalizDto *r : {&c.Perakende, &c.Iade, &c.Recete}) {
        r->SatisToplam = Tools::RoundDecimal(r->SatisToplam, 2);
        r->IskontoToplam = Tools::RoundDecimal(r->IskontoToplam, 2);
        r->KarToplam = Tools::RoundDecimal(r->KarToplam, 2);
        r->FFarkiToplam = Tools::RoundDecimal(r->FFarkiToplam, 2);
        r->EczIskontoToplam = Tools::RoundDecimal(r->EczIskontoToplam, 2);
    }
    const auto yuzde = [](double a, double b) { return Tools::CalculateTotalPercent(a, b); };
    // From here the summary is derived in order, as later fields use earlier ones. With retail
    // sales 1000, returns 100, profits 250 and 25 and a discount of 30, PerKar is 225, PerNetSatis
    // 900 and PerNetKar 195. The retail rates are taken on the net sales of 900, not on 1000.
    c.PerSatisTutar = c.Perakende.SatisToplam;
    c.SatisIskonto = c.Perakende.IskontoToplam;
    c.SatisIadeTutar = c.Iade.SatisToplam;
    c.ReceteSatisTutar = c.Recete.SatisToplam;
    c.KurumIskonto = c.Recete.EczIskontoToplam;
    c.PerKar = c.Perakende.KarToplam - c.Iade.KarToplam;
    c.PerNetSatis = c.PerSatisTutar - c.SatisIadeTutar;
    c.PerKarOran = yuzde(c.PerKar, c.PerNetSatis);
    c.PerNetKar = c.PerKar - c.SatisIskonto;
    c.PerNetKarOran = yuzde(c.PerNetKar, c.PerNetSatis);
    c.KurumIskontoOran = yuzde(c.KurumIskonto, c.ReceteSatisTutar);
    // The profit shown includes the price differences, and so does its rate.
    c.ReceteKar = c.Recete.KarToplam + c.Recete.FFarkiToplam;
    c.RecKarOran = yuzde(c.ReceteKar, c.ReceteSatisTutar);
    // The institution discount comes off after the price differences are in: a profit of 200 with
    // differences of 20 and a discount of 30 gives ReceteKar 220 and ReceteNetKar 190.
    c.ReceteNetKar = c.ReceteKar - c.KurumIskonto;
    c.ReceteNetKarOran = yuzde(c.ReceteNetKar, c.ReceteSatisTutar);
    // The overall figures join net retail and prescriptions. Continuing with net retail sales of
    // 900 and profit of 195, prescription sales of 500 with a net profit of 190 give
    // SatislarToplami 1400 and SatisKar 385. Returns and discounts were already taken off above
    // and must not be subtracted again.
    c.SatislarToplami = c.PerNetSatis + c.ReceteSatisTutar;
    c.SatisKar = c.PerNetKar + c.ReceteNetKar;
    c.SatisKarOran = yuzde(c.SatisKar, c.SatislarToplami);
    return c;
}
