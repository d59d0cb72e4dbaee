#include "report/data/GetReceteArkasiService.h"

namespace {

const char *const kAlanlar =
    "Id Kurum_Adi Hasta_Adi Hasta_Soyadi Hasta_TC_Kimlik_No Hasta_Telefonu_1 Hasta_Telefonu_2 Hasta_Adresi_1 "
    "Hasta_Adresi_2 Hasta_GSM_Numarasi_1 Hasta_GSM_Numarasi_2 Hasta_Ilce Hasta_Sehir Doktor_Adi Doktor_Soyadi "
    "Recete_Uzerindeki_Hasta_Telefonu Recete_Ulke_Bilgisi Recete_Tarihi Recete_Islem_No Recete_Alis_Tarihi "
    "Recete_Rapor_Baslangic_Tarihi Recete_Rapor_Bitis_Tarihi Recete_Protokol_No Recete_Kontrol_No Recete_Seri_No "
    "Recete_Seri_No_2 Recete_E_Rapor_No Recete_E_Rapor_Tarihi Recete_E_Recete_No Recete_Defter_No Recete_Defter_Yili "
    "Recete_Teslim_Alanin_Yakinlik_Durumu Recete_Teslim_Alanin_Adi_Soyadi Recete_Teslim_Alanin_TC_Kimlik_No "
    "Recete_Tesis_Kodu Recete_Turu Recete_Alt_Turu Recete_Hasta_Tipi Recete_Raporlu "
    "Recete_Fiyat_Farki_Kurumdan_Alinacak Recete_SGK_Recetesi Recete_ITS_Bildirimi "
    "Recete_Hasta_Katilim_Payi_Hastadan_Alinacak Recete_Eczaci_Iskonto_Toplami Recete_Fiyat_Farki_Toplami "
    "Recete_Ilac_Katilim_Payi_Toplami Recete_Brut_Toplam Recete_Odenecek_Tutar Recete_Ecz_Odenecek_Tutar "
    "Recete_Kalem_Sayisi Recete_Ilac_Miktari Recete_Rapor_Dahili_Ilac_Sayisi Recete_Rapor_Harici_Ilac_Sayisi "
    "Recete_Eczaci_Indirim_Orani_Ilac Recete_Eczaci_Indirim_Orani_OKP Recete_Eczaci_Indirim_Orani_BKO "
    "Recete_Katilim_Payi_Ilac Recete_Katilim_Payi_OKP Recete_Katilim_Payi_BKO Recete_Arkasi_Karekod_Detaylari "
    "Satir_Rapor_Durumu Satir_Miktar Satir_Ilac_Fiyati Satir_Ilac_Brut_Fiyati Satir_Kurum_Fiyati "
    "Satir_Recete_Fiyati Satir_Ilac_Tutari Satir_OKP_Tutari Satir_BKO_Tutari Satir_KDV_Orani Satir_Iskonto_Orani "
    "Satir_Ilac_Adi Satir_Ilac_Formu Satir_Fiyat_Farki_Tutari Satir_Fiyat_Farki_Ilac Satir_Fiyat_Farki_OKP "
    "Satir_Fiyat_Farki_BKO Satir_Eczaci_Indirim_Orani_Ilac Satir_Eczaci_Indirim_Tutari_Ilac "
    "Satir_Eczaci_Indirim_Orani_OKP Satir_Eczaci_Indirim_Tutari_OKP Satir_Eczaci_Indirim_Orani_BKO "
    "Satir_Eczaci_Indirim_Tutari_BKO Satir_Katilim_Payi_Orani_Ilac Satir_Katilim_Payi_Tutari_Ilac "
    "Satir_Katilim_Payi_Orani_OKP Satir_Katilim_Payi_Tutari_OKP Satir_Katilim_Payi_Orani_BKO "
    "Satir_Katilim_Payi_Tutari_BKO Satir_Karekod_Sayisi Satir_Karekod_Bilgileri Satir_Karekod_ITS_Bildirimleri "
    "ReceteMuadilSayisi SatirMuadilAdi";

} // namespace

TRaporVeriSeti TGetReceteArkasiService::GetReceteArkasi(int aReceteId)
{
    TRaporVeriSeti v = Cagir("GetReceteArkasi", kAlanlar, {aReceteId}, {});
    v.Adi = QStringLiteral("Reçete Bilgileri");
    return v;
}

QStringList TGetReceteArkasiService::Alanlar()
{
    return QString::fromLatin1(kAlanlar).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}
