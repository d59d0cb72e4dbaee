// The prescription browse list: hand-written SQL, every value bound.

#include "prescription/ReceteService.h"

#include "common/ToolsText.h"

namespace {

QString idListesi(const QList<int> &aIdler, bool aSifirdanBuyuk)
{
    QStringList r;
    for (int id : aIdler)
        if (!aSifirdanBuyuk || id > 0)
            r << QString::number(id);
    return r.join(QLatin1Char(','));
}

} // namespace

TBrowseSorgu TReceteService::GetBrowseListSorgusu(const TReceteListeFiltresi &f) const
{
    TBrowseSorgu q;
    QStringList w;
    const auto deger = [&q](const QVariant &v) {
        q.Params << v;
        return QStringLiteral("$%1").arg(q.Params.size());
    };
    w << QStringLiteral("s.FIS_TIPI = ") + deger(int(f.FisTipi));
    if (f.GeciciSatislar)
        w << QStringLiteral("s.OKC_STATE IN (%1, %2)").arg(int(okcBeklemede)).arg(int(okcYazdirmaHatasi));
    if (f.CariId > 0)
        w << QStringLiteral("s.CARI_ID = ") + deger(f.CariId);
    if (f.SubeId > 0)
        w << QStringLiteral("s.SUBE_ID = ") + deger(f.SubeId);
    // Whole days: from the first day's start to the end of the last.
    const QString tarih = f.TarihTipi == 0 ? QStringLiteral("r.RECETE_TARIHI") : QStringLiteral("r.ALIS_TARIHI");
    if (CariKartSorgu::TarihVar(f.BaslangicTarihi))
        w << tarih + QStringLiteral(" >= ") + deger(QDateTime(f.BaslangicTarihi.date(), QTime(0, 0)));
    if (CariKartSorgu::TarihVar(f.BitisTarihi))
        w << tarih + QStringLiteral(" < ") + deger(QDateTime(f.BitisTarihi.date().addDays(1), QTime(0, 0)));
    if (!f.No.isEmpty())
        w << QStringLiteral("s.NO = ") + deger(f.No);
    if (!f.FisNo.isEmpty())
        w << QStringLiteral("s.NO LIKE ") + deger(QLatin1Char('%') + Tools::EscapeLike(f.FisNo) + QLatin1Char('%'));
    if (!f.KurumIdler.isEmpty())
        w << QStringLiteral("r.KURUM_CARI_ID = ANY(") + deger(QStringLiteral("{%1}").arg(idListesi(f.KurumIdler, false)))
                 + QStringLiteral("::int[])");
    if (f.HastaId > 0)
        w << QStringLiteral("r.HASTA_CARI_ID = ") + deger(f.HastaId);
    if (f.DoktorId > 0)
        w << QStringLiteral("r.DOKTOR_CARI_ID = ") + deger(f.DoktorId);
    if (f.FaturaTipi == ftipFaturasiz)
        w << QStringLiteral("coalesce(r.RESMI_FATURA_ID, 0) <= 0");
    else if (f.FaturaTipi == ftipFaturali)
        w << QStringLiteral("r.RESMI_FATURA_ID > 0");
    if (f.SGKReceteTuru == rsgkturNormal)
        w << QStringLiteral("r.ERECETE = 'F'");
    else if (f.SGKReceteTuru == rsgkturERecete)
        w << QStringLiteral("r.ERECETE = 'T'");
    if (f.IlacReceteTipi != rtHepsi)
        w << QStringLiteral("EXISTS (SELECT 1 FROM STOK_HAREKET SH JOIN STOK S ON S.ID = SH.STOK_ID WHERE SH.STOK_FIS_ID = "
                            "s.ID AND S.RECETE_TIPI = ")
                 + deger(int(f.IlacReceteTipi)) + QLatin1Char(')');
    if (f.SiraliDagitim)
        w << QStringLiteral("r.SIRALI_DAGITIM = 'T'");
    if (f.CetasGonderilmeyen)
        w << QStringLiteral("coalesce(r.CETAS_GONDERILDI, 'F') = 'F'");
    if (f.MuadilliReceteler)
        w << QStringLiteral("dbo.GetStokFisMuadilVarmi(s.FIS_TIPI, s.ID) = 1");
    if (f.KarekodsuzRecete)
        w << QStringLiteral("dbo.GetEksikKarekodVarMi(s.FIS_TIPI, s.ID) = 1");
    if (const QString its = idListesi(f.ITSOnayAlinmis, true); !its.isEmpty())
        w << QStringLiteral("(CASE dbo.GetSeriHareketDurum(s.FIS_TIPI, s.ID) WHEN 'Evet' THEN 1 WHEN 'Hayır' THEN 2 END) = "
                            "ANY(")
                 + deger(QStringLiteral("{%1}").arg(its)) + QStringLiteral("::int[])");
    if (f.SGKOnayAlinmis == rsgkoOnayliRecete)
        w << QStringLiteral("r.MEDULA_SONLANDIRMA = 'T'");
    else if (f.SGKOnayAlinmis == rsgkoOnaysizRecete)
        w << QStringLiteral("coalesce(r.MEDULA_SONLANDIRMA, 'F') = 'F'");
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
        if (!ya.isEmpty())
            w << QLatin1Char('(') + ya.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    }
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
    if (f.MuayeneUcreti == aatipAlinanlar)
        w << QStringLiteral("r.MUAYENE_KATILIM_ELDEN > 0");
    else if (f.MuayeneUcreti == aatipAlinmayanlar)
        w << QStringLiteral("coalesce(r.MUAYENE_KATILIM_ELDEN, 0) <= 0");
    if (const QString k = idListesi(f.Kullanicilar, true); !k.isEmpty())
        w << QStringLiteral("dbo.GetFisSonKullaniciId(s.ID) = ANY(") + deger(QStringLiteral("{%1}").arg(k))
                 + QStringLiteral("::int[])");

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

QList<kalmora::orm::ResultRow> TReceteService::GetBrowseListAsCursor(const TReceteListeFiltresi &aFiltre)
{
    return CariKartSorgu::Satirlar(*FManager, GetBrowseListSorgusu(aFiltre));
}
