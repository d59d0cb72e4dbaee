// The prescription browse list: hand-written SQL, every value bound.

#include "prescription/ReceteService.h"

#include "common/ToolsText.h"

namespace {

// Joins ids with commas for use inside a PostgreSQL array literal. With aSifirdanBuyuk, ids of 0
// and below are dropped: 3, 0, 7 gives "3,7", otherwise "3,0,7". The result can therefore be empty
// although the list was not, which callers passing true have to test.
QString idListesi(const QList<int> &aIdler, bool aSifirdanBuyuk)
{
    QStringList r;
    for (int id : aIdler)
        if (!aSifirdanBuyuk || id > 0)
            r << QString::number(id);
    return r.join(QLatin1Char(','));
}

} // namespace

// Builds the query without running it. Each filter that is set adds one condition to w and its
// value to q.Params; a filter left at its neutral value adds nothing. All conditions are joined
// with AND at the end, so one that contains an OR must bring its own parentheses.
TBrowseSorgu TReceteService::GetBrowseListSorgusu(const TReceteListeFiltresi &f) const
{
    TBrowseSorgu q;
    QStringList w;
    // Appends the value first and then takes the new size as its number, so the first value is $1
    // and number and position always agree. Conditions can thus be added or moved freely, provided
    // that the text returned by each call ends up in the SQL.
    const auto deger = [&q](const QVariant &v) {
        q.Params << v;
        return QStringLiteral("$%1").arg(q.Params.size());
    };
    // Added unconditionally, so w is never empty and the WHERE at the end always has something
    // after it.
    w << QStringLiteral("s.FIS_TIPI = ") + deger(int(f.FisTipi));
    // The two states are constants of the program, not input, and are written straight into the
    // text as numbers.
    if (f.GeciciSatislar)
        w << QStringLiteral("s.OKC_STATE IN (%1, %2)").arg(int(okcBeklemede)).arg(int(okcYazdirmaHatasi));
    // For this and the other single ids, 0 or less means no restriction.
    if (f.CariId > 0)
        w << QStringLiteral("s.CARI_ID = ") + deger(f.CariId);
    if (f.SubeId > 0)
        w << QStringLiteral("s.SUBE_ID = ") + deger(f.SubeId);
    // Whole days: from the first day's start to the end of the last.
    const QString tarih = f.TarihTipi == 0 ? QStringLiteral("r.RECETE_TARIHI") : QStringLiteral("r.ALIS_TARIHI");
    // The time of day in the filter is discarded. TarihTipi 0 applies both limits to
    // RECETE_TARIHI, any other value to ALIS_TARIHI.
    if (CariKartSorgu::TarihVar(f.BaslangicTarihi))
        w << tarih + QStringLiteral(" >= ") + deger(QDateTime(f.BaslangicTarihi.date(), QTime(0, 0)));
    // The limit is the start of the following day, exclusive: an end of 31 March at 15:40 becomes
    // "< 1 April 00:00", so a row of 31 March at 23:59 is still found.
    if (CariKartSorgu::TarihVar(f.BitisTarihi))
        w << tarih + QStringLiteral(" < ") + deger(QDateTime(f.BitisTarihi.date().addDays(1), QTime(0, 0)));
    // No must match whole, while FisNo below finds a part: "12" becomes %12% and also matches
    // "A123". The outer percent signs are added after EscapeLike, so they keep working as
    // wildcards.
    if (!f.No.isEmpty())
        w << QStringLiteral("s.NO = ") + deger(f.No);
    if (!f.FisNo.isEmpty())
        w << QStringLiteral("s.NO LIKE ") + deger(QLatin1Char('%') + Tools::EscapeLike(f.FisNo) + QLatin1Char('%'));
    // The whole list is bound as a single text such as {4,9} and cast to int[], so the number of
    // parameters does not depend on how many institutions are chosen. Ids of 0 or less are kept
    // here.
    if (!f.KurumIdler.isEmpty())
        w << QStringLiteral("r.KURUM_CARI_ID = ANY(") + deger(QStringLiteral("{%1}").arg(idListesi(f.KurumIdler, false)))
                 + QStringLiteral("::int[])");
    if (f.HastaId > 0)
        w << QStringLiteral("r.HASTA_CARI_ID = ") + deger(f.HastaId);
    if (f.DoktorId > 0)
        w << QStringLiteral("r.DOKTOR_CARI_ID = ") + deger(f.DoktorId);
    // A null invoice id and one of 0 or less both count as not invoiced. Any other value of
    // FaturaTipi lists both kinds.
    if (f.FaturaTipi == ftipFaturasiz)
        w << QStringLiteral("coalesce(r.RESMI_FATURA_ID, 0) <= 0");
    else if (f.FaturaTipi == ftipFaturali)
        w << QStringLiteral("r.RESMI_FATURA_ID > 0");
    if (f.SGKReceteTuru == rsgkturNormal)
        w << QStringLiteral("r.ERECETE = 'F'");
    else if (f.SGKReceteTuru == rsgkturERecete)
        w << QStringLiteral("r.ERECETE = 'T'");
    // One line with a product of the wanted type is enough. EXISTS keeps the prescription to one
    // row; a join to its lines would repeat it for each matching line.
    if (f.IlacReceteTipi != rtHepsi)
        w << QStringLiteral("EXISTS (SELECT 1 FROM STOK_HAREKET SH JOIN STOK S ON S.ID = SH.STOK_ID WHERE SH.STOK_FIS_ID = "
                            "s.ID AND S.RECETE_TIPI = ")
                 + deger(int(f.IlacReceteTipi)) + QLatin1Char(')');
    if (f.SiraliDagitim)
        w << QStringLiteral("r.SIRALI_DAGITIM = 'T'");
    // A null flag counts as not sent.
    if (f.CetasGonderilmeyen)
        w << QStringLiteral("coalesce(r.CETAS_GONDERILDI, 'F') = 'F'");
    if (f.MuadilliReceteler)
        w << QStringLiteral("dbo.GetStokFisMuadilVarmi(s.FIS_TIPI, s.ID) = 1");
    if (f.KarekodsuzRecete)
        w << QStringLiteral("dbo.GetEksikKarekodVarMi(s.FIS_TIPI, s.ID) = 1");
    // The database function answers in words, which CASE turns into the filter's codes: 'Evet' is
    // 1, 'Hayır' is 2. Any other answer becomes null and matches no code, so choosing both 1 and 2
    // is still narrower than choosing none. A list holding only 0 adds no condition.
    if (const QString its = idListesi(f.ITSOnayAlinmis, true); !its.isEmpty())
        w << QStringLiteral("(CASE dbo.GetSeriHareketDurum(s.FIS_TIPI, s.ID) WHEN 'Evet' THEN 1 WHEN 'Hayır' THEN 2 END) = "
                            "ANY(")
                 + deger(QStringLiteral("{%1}").arg(its)) + QStringLiteral("::int[])");
    // As with the Cetas flag, null is treated as not yet approved; other values of the filter add
    // nothing.
    if (f.SGKOnayAlinmis == rsgkoOnayliRecete)
        w << QStringLiteral("r.MEDULA_SONLANDIRMA = 'T'");
    else if (f.SGKOnayAlinmis == rsgkoOnaysizRecete)
        w << QStringLiteral("coalesce(r.MEDULA_SONLANDIRMA, 'F') = 'F'");
    // The chosen groups widen each other, so they are collected apart and joined with OR. For
    // codes 1 and 3 a row passes if it is reported, or if it is a working patient's that is
    // neither reported nor in-patient. A reported working patient is therefore found under 3 and
    // not under 1, while one both reported and in-patient answers to 3 as well as to 4.
    if (!f.HastaTipleri.isEmpty()) {
        // Reported, in-patient, then working, retired and other patients
        // that are neither.
        QStringList ya;
        if (f.HastaTipleri.contains(3))
            ya << QStringLiteral("r.RAPORLU = 'T'");
        if (f.HastaTipleri.contains(4))
            ya << QStringLiteral("r.RECETE_ALT_TURU = %1").arg(int(raltturYatan));
        for (const auto &[kod, tip] : {std::pair{1, htipCalisan}, std::pair{2, htipEmekli}, std::pair{5, htipDiger}})
            if (f.HastaTipleri.contains(kod))
                ya << QStringLiteral("(r.REC_HASTA_TIPI = %1 AND coalesce(r.RAPORLU, 'F') = 'F' AND r.RECETE_ALT_TURU <> %2)")
                          .arg(int(tip))
                          .arg(int(raltturYatan));
        // The parentheses keep the ORs together: AND binds tighter, and without them a match on a
        // later group would bypass the other filters. A list with none of the known codes adds no
        // condition.
        if (!ya.isEmpty())
            w << QLatin1Char('(') + ya.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
    // Entries of 0 are kept in this list and in the coverage list below, unlike in the approval
    // and user lists.
    if (!f.ReceteTipleri.isEmpty())
        w << QStringLiteral("r.RECETE_TURU = ANY(") + deger(QStringLiteral("{%1}").arg(idListesi(f.ReceteTipleri, false)))
                 + QStringLiteral("::int[])");
    if (!f.KapsamTurleri.isEmpty())
        w << QStringLiteral("r.RECETE_KAPSAM_TURU = ANY(") + deger(QStringLiteral("{%1}").arg(idListesi(f.KapsamTurleri, false)))
                 + QStringLiteral("::int[])");
    if (f.UlkeId > 0)
        w << QStringLiteral("r.ULKE_ID = ") + deger(f.UlkeId);
    if (f.HKPHastadan == ehtipEvet)
        w << QStringLiteral("r.HKP_HASTADAN = 'T'");
    else if (f.HKPHastadan == ehtipHayir)
        w << QStringLiteral("coalesce(r.HKP_HASTADAN, 'F') = 'F'");
    // Insured persons from abroad: a foreigner's identity number has 10 characters.
    if (f.YDSigorta == ydstipYUPASS)
        w << QStringLiteral("char_length(r.HASTA_TCNO) = 10");
    // A null examination fee counts as not collected.
    if (f.MuayeneUcreti == aatipAlinanlar)
        w << QStringLiteral("r.MUAYENE_KATILIM_ELDEN > 0");
    else if (f.MuayeneUcreti == aatipAlinmayanlar)
        w << QStringLiteral("coalesce(r.MUAYENE_KATILIM_ELDEN, 0) <= 0");
    // The function is evaluated for each candidate row, so the condition is left out entirely when
    // no id above 0 remains.
    if (const QString k = idListesi(f.Kullanicilar, true); !k.isEmpty())
        w << QStringLiteral("dbo.GetFisSonKullaniciId(s.ID) = ANY(") + deger(QStringLiteral("{%1}").arg(k))
                 + QStringLiteral("::int[])");

    // The quoted aliases keep their capitals; PostgreSQL would fold them to lower case, and
    // readers of the rows look them up by these names. RECETE is an inner join, patient and
    // institution are left joins, so a prescription without either still appears. HastaAdi is null
    // if either part of the name is null. The user shown is the last modifier, or the creator
    // where nobody has modified the row. s.ID settles the order among equal dates.
    q.Sql = QStringLiteral(
                "SELECT s.ID AS \"Id\", r.ISLEM_NO AS \"IslemNo\", s.NO AS \"No\", r.ERECETE_NO AS \"EreceteNo\", "
                "r.DEFTER_NO AS \"DefterNo\", s.TOPLAM AS \"Toplam\", s.CREATION_TIME AS \"CreationTime\", "
                "r.ALIS_TARIHI AS \"AlisTarihi\", r.RECETE_TARIHI AS \"ReceteTarihi\", h.TC_KIMLIK_NO AS \"TcKimlikNo\", "
                "r.TESLIM_ADI_SOYADI AS \"TeslimAdiSoyadi\", r.SGK_RECETESI AS \"SgkRecetesi\", r.RAPORLU AS \"Raporlu\", "
                "r.RECETE_ALT_TURU AS \"ReceteAltTuru\", r.FIYAT_FARKI_TOPLAM AS \"FiyatFarkiToplam\", "
                "r.ILAC_KAT_PAYI_TOPLAM AS \"IlacKatPayiToplam\", r.REC_BRUT_TOPLAM AS \"RecBrutToplam\", "
                "r.RECETE_TURU AS \"ReceteTuru\", r.REC_HASTA_TIPI AS \"RecHastaTipi\", r.ODENECEK_TUTAR AS \"OdenecekTutar\", "
                "r.MUAYENE_KATILIM_ELDEN AS \"MuayeneKatilimElden\", r.REC_KATILIM_ELDEN AS \"RecKatilimElden\", "
                "r.HKP_HASTADAN AS \"HkpHastadan\", r.KURUM_CARI_ID AS \"KurumId\", r.CETAS_RECETESI AS \"CetasRecetesi\", "
                "s.OKC_STATE AS \"OkcState\", CASE WHEN r.CETAS_GONDERILDI = 'T' THEN 'Gönderildi' ELSE 'Gönderilmedi' END "
                "AS \"CetasGonderildi\", h.CARI_ID AS \"HastaId\", h.ADI || ' ' || h.SOYADI AS \"HastaAdi\", "
                "k.ADI AS \"KurumAdi\", (SELECT u.ADI FROM KULLANICI u WHERE u.ID = CASE WHEN s.LAST_MODIFIER_USER_ID > 0 "
                "THEN s.LAST_MODIFIER_USER_ID ELSE s.CREATOR_USER_ID END) AS \"Kullanici\", "
                "dbo.GetSeriHareketDurum(s.FIS_TIPI, s.ID) AS \"ItsDurum\" "
                "FROM STOK_FIS s JOIN RECETE r ON r.STOK_FIS_ID = s.ID LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID "
                "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID WHERE ")
            + w.join(QStringLiteral(" AND ")) + QStringLiteral(" ORDER BY r.ALIS_TARIHI, s.ID");
    return q;
}

// Runs the query above on the service's own manager.
QList<kalmora::orm::ResultRow> TReceteService::GetBrowseListAsCursor(const TReceteListeFiltresi &aFiltre)
{
    return CariKartSorgu::Satirlar(*FManager, GetBrowseListSorgusu(aFiltre));
}

#include "data/Hasta.h"
#include "data/Kurum.h"

#include <QSqlQuery>

using kalmora::orm::Prop;

// Lists prescriptions by whether they have been transferred (aTevziyeAktarildi), for whole days of
// RECETE_TARIHI. Both dates are required; there is no open end as in the browse list. Rows without
// an ISLEM_NO are left out.
QList<TReceteDto> TReceteService::GetTevziReceteList(const QDateTime &aBaslangicTarihi, const QDateTime &aBitisTarihi,
                                                     const QString &aNo, bool aTevziyeAktarildi)
{
    // The order is fixed by the SQL text: $1 first day, $2 the day after the last, $3 the flag as
    // 'T' or 'F'.
    QVariantList p{QDateTime(aBaslangicTarihi.date(), QTime(0, 0)), QDateTime(aBitisTarihi.date().addDays(1), QTime(0, 0)),
                   aTevziyeAktarildi ? QStringLiteral("T") : QStringLiteral("F")};
    // A row qualifies in one of three ways: flagged SIRALI_DAGITIM, not IS_MAJISTRAL and with an
    // identity number that is neither excluded nor 10 characters long; or with the number of
    // eleven fives; or with a 10-character number starting with 1000, 1001 or 1002. A 10-character
    // number starting with 1003 therefore stays out even when the flag is set. LIMIT 1 matters
    // because a subquery used as a value fails in PostgreSQL if it returns two rows.
    QString sql = QStringLiteral(
        "SELECT s.ID, s.CREATION_TIME, r.ALIS_TARIHI, r.RECETE_TARIHI, r.ISLEM_NO, r.ERAPOR_NO, r.REC_BRUT_TOPLAM, "
        "r.ODENECEK_TUTAR, h.ADI || ' ' || h.SOYADI, (SELECT cb.KOD FROM CARIBASE cb WHERE cb.ID = r.KURUM_CARI_ID), dr.ADI || ' ' || dr.SOYADI, "
        "(SELECT T.ADI FROM TEVZI_TIP T WHERE T.TIP_ID = r.TEVZI_TIP LIMIT 1) "
        "FROM STOK_FIS s JOIN RECETE r ON r.STOK_FIS_ID = s.ID LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID "
        "LEFT JOIN KURUM k ON k.CARI_ID = r.KURUM_CARI_ID LEFT JOIN DOKTOR dr ON dr.CARI_ID = r.DOKTOR_CARI_ID "
        "WHERE coalesce(r.TEVZIYE_AKTARILDI, 'F') = $3 AND ((r.SIRALI_DAGITIM = 'T' AND r.HASTA_TCNO <> '11111111111' "
        "AND r.HASTA_TCNO <> '22222222222' AND coalesce(r.IS_MAJISTRAL, 'F') = 'F' AND char_length(r.HASTA_TCNO) <> 10) "
        "OR r.HASTA_TCNO = '55555555555' OR (char_length(r.HASTA_TCNO) = 10 AND (r.HASTA_TCNO LIKE '1000%' "
        "OR r.HASTA_TCNO LIKE '1001%' OR r.HASTA_TCNO LIKE '1002%'))) AND r.RECETE_TARIHI >= $1 AND r.RECETE_TARIHI < $2 "
        "AND coalesce(r.ISLEM_NO, '') <> ''");
    // Three values are bound already, which makes this one $4; another optional condition after it
    // would need a computed number.
    if (!aNo.isEmpty()) {
        p << aNo;
        sql += QStringLiteral(" AND r.ISLEM_NO = $4");
    }
    sql += QStringLiteral(" ORDER BY s.ID");
    QSqlQuery q = Connection().Select(sql, p);
    QList<TReceteDto> r;
    while (q.next()) {
        TReceteDto d;
        // The indexes follow the order of the SELECT list, where 1 is CREATION_TIME and is not
        // read into the record. A column inserted in the middle shifts all the later ones.
        d.ID = q.value(0).toInt();
        d.AlisTarihi = q.value(2).toDateTime();
        d.ReceteTarihi = q.value(3).toDateTime();
        d.IslemNo = q.value(4).toString();
        d.ERaporNo = q.value(5).toString();
        d.RecBrutToplam = q.value(6).toDouble();
        d.OdenecekTutar = q.value(7).toDouble();
        d.HastaIsmi = q.value(8).toString();
        d.KurumKodu = q.value(9).toString();
        d.DrIsmi = q.value(10).toString();
        d.TevziTipAdi = q.value(11).toString();
        r << d;
    }
    return r;
}

// Lists Cetas prescriptions for invoicing. A null aKurum means all institutions, and each date
// limit can be left open on its own.
QList<TReceteService::TCetasReceteFaturaListesiDto>
TReceteService::GetCetasReceteByKurumWithDates(TKurum *aKurum, const QDateTime &aBasTarih, const QDateTime &aBitTar)
{
    QVariantList p;
    QString sql = QStringLiteral(
        "SELECT s.ID, r.CETAS_RECETE_ID, r.ISLEM_NO, r.RECETE_TARIHI, h.ADI || ' ' || h.SOYADI, h.TC_KIMLIK_NO "
        "FROM STOK_FIS s JOIN RECETE r ON r.STOK_FIS_ID = s.ID LEFT JOIN HASTA h ON h.CARI_ID = r.HASTA_CARI_ID "
        "WHERE r.CETAS_RECETESI = 'T'");
    // Counts after appending, so the condition's %1 receives the right number whichever of the
    // earlier conditions were skipped: with no institution, the start date becomes $1.
    const auto ekle = [&](const QString &kosul, const QVariant &v) {
        p << v;
        sql += kosul.arg(p.size());
    };
    if (aKurum)
        ekle(QStringLiteral(" AND r.KURUM_CARI_ID = $%1"), aKurum->Id());
    if (CariKartSorgu::TarihVar(aBasTarih))
        ekle(QStringLiteral(" AND r.RECETE_TARIHI >= $%1"), QDateTime(aBasTarih.date(), QTime(0, 0)));
    if (CariKartSorgu::TarihVar(aBitTar))
        ekle(QStringLiteral(" AND r.RECETE_TARIHI < $%1"), QDateTime(aBitTar.date().addDays(1), QTime(0, 0)));
    sql += QStringLiteral(" ORDER BY r.CETAS_RECETE_ID");
    QSqlQuery q = Connection().Select(sql, p);
    QList<TCetasReceteFaturaListesiDto> r;
    // Filled by position: the SELECT list and the fields of TCetasReceteFaturaListesiDto must keep
    // the same order.
    while (q.next())
        r << TCetasReceteFaturaListesiDto{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString(),
                                          q.value(3).toDateTime(), q.value(4).toString(), q.value(5).toString()};
    return r;
}

// Prescriptions that have an institution and no official invoice yet; those without an institution
// are left out.
QList<TRecete *> TReceteService::GetReceteByFaturasiz()
{
    return GetAll()
        .Where(Prop(QStringLiteral("Kurum.Id")) > 0)
        .Where(Prop(QStringLiteral("ResmiFatura")).IsNull())
        .OrderBy(QStringLiteral("Id"))
        .List();
}

QList<TRecete *> TReceteService::GetReceteListByResmiFaturaId(int aResmiFaturaId)
{
    return GetAll().Where(Prop(QStringLiteral("ResmiFatura.Id")) == aResmiFaturaId).OrderBy(QStringLiteral("Id")).List();
}

// Gives one entry per prescription, not per patient: somebody with two prescriptions on the
// invoice appears twice. Prescriptions without a patient are skipped.
QList<TReceteService::TRaporHastaDto> TReceteService::GetReceteHastaListByResmiFaturaId(int aResmiFaturaId)
{
    QList<TRaporHastaDto> r;
    for (TRecete *recete : GetReceteListByResmiFaturaId(aResmiFaturaId))
        if (const THasta *h = recete->Hasta())
            r << TRaporHastaDto{h->Id(), h->TcKimlikNo(), h->Soyadi(), h->Adi()};
    return r;
}

// A shorter way into the browse list for callers with a few plain criteria; the filter's other
// fields keep their defaults.
QList<kalmora::orm::ResultRow> TReceteService::GetBrowseList(TStokFisTipi aFisTipi, int aCariId, int aSubeId,
                                                             const QDateTime &aBaslangicTarihi,
                                                             const QDateTime &aBitisTarihi, int aTarihTipi,
                                                             const QString &aNo, int aKurumID, int aHastaID,
                                                             int aDoktorID)
{
    TReceteListeFiltresi f;
    f.FisTipi = aFisTipi;
    f.CariId = aCariId;
    f.SubeId = aSubeId;
    f.BaslangicTarihi = aBaslangicTarihi;
    f.BitisTarihi = aBitisTarihi;
    f.TarihTipi = aTarihTipi;
    f.No = aNo;
    // The test is needed here because the list filter keeps ids of 0: a list holding 0 would
    // search for institution 0 instead of leaving the institution open.
    if (aKurumID > 0)
        f.KurumIdler = {aKurumID};
    f.HastaId = aHastaID;
    f.DoktorId = aDoktorID;
    return GetBrowseListAsCursor(f);
}

// Returns the criteria without running them, so the caller can add conditions, an order or paging
// first.
kalmora::orm::Criteria<TRecete> TReceteService::Search(TStokFisTipi aFisTipi, int aCariId, int aSubeId,
                                                       const QDateTime &aBaslangicTarihi,
                                                       const QDateTime &aBitisTarihi, const QString &aNo)
{
    auto c = GetAll().Where(Prop(QStringLiteral("FisTipi")) == int(aFisTipi));
    if (aCariId > 0)
        c.Where(Prop(QStringLiteral("Cari.Id")) == aCariId);
    if (aSubeId > 0)
        c.Where(Prop(QStringLiteral("Sube.Id")) == aSubeId);
    // Unlike the browse list, this compares the document's Tarih with the limits exactly as given,
    // time of day included. An end of 31 March 00:00 leaves out what was entered later that day,
    // so a caller who wants the whole day passes its last moment.
    if (CariKartSorgu::TarihVar(aBaslangicTarihi))
        c.Where(Prop(QStringLiteral("Tarih")) >= aBaslangicTarihi);
    if (CariKartSorgu::TarihVar(aBitisTarihi))
        c.Where(Prop(QStringLiteral("Tarih")) <= aBitisTarihi);
    if (!aNo.isEmpty())
        c.Where(Prop(QStringLiteral("No")) == aNo);
    return c;
}
