#pragma once

// The rows of a prescription's two print-outs, handed to the report
// preview as datasets: the calculated summary ("TRecete.HesapliReceteDokumu":
// "Üst Bilgiler", "Reçete Listesi", "Alt Bilgiler", "Alt KDV Bilgisi",
// "Reçete Hareketleri") and the back print ("TRecete.ReceteArkasiDokum":
// "Üst Bilgiler", "Reçete Listesi", "Seri Listesi"). Line amounts come from
// the print mode of the line calculation, on the rates the prescription kept
// at its save.

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

class TEczaneParametreleri;
class TRecete;
class TReceteService;

struct TRDOK_UstBilgilerDto {
    QString EczaciAdiSoyadi, EczaneAdi, EczaneVergiDairesiNo, GlnNo, Adres1, Adres2, Sehir, Ilce;
    QString Kurumu, Dairesi, Donem;
    QDateTime DonemBasTarih, DonemBitTarih;
    double ReceteSayisi = 0, ReceteBasinaOdenenOrtalamaKalem = 0, OrtalamaReceteTutari = 0, FaturaToplamTutari = 0;
    QString SicilNo;
    bool SicilNoGoster = false;
    bool FiyatFarkiKurumdanAl = false;
    QString ReceteSutunIzah1, ReceteSutunIzah2, ReceteSutunIzah3;
    QString KurumSutunIzah1, KurumSutunIzah2, KurumSutunIzah3;
    bool KamuIndirim = false;
    int HKPHesTipi = 0;
};

struct THRD_ReceteHareketItemDto {
    QString UrunAdi;
    double Miktar = 0, Fiyat = 0, KurumFiyati = 0, Tutar = 0, FiyatFarki = 0, IthIndirim = 0;
    int ReceteId = 0;
    QString RecIslemNo;
};

struct THRD_ReceteKDVItemDto {
    double KDVOrani = 0;
    double KDVTutar = 0;
};

// The summary's footer: five patient groups, each as a whole and by the
// product's calculation type (ordinary, special contribution, paid by the
// institution), seven amounts each.
struct THRD_ReceteAltBilgiItemDto {
    struct TDegerler {
        double ToplamTutar = 0, FiyatFarki = 0, EczIskontoOrani = 0, EczIskontoTutar = 0, HastaKatPayiOrani = 0,
               HastaKatPayiTutar = 0, OdenecekTutar = 0;
    };
    struct TGrup {
        TDegerler Toplam, Ilac, OKP, BKO;
    };
    double MuafTutar = 0;
    TGrup Calisan, Emekli, Yatan, Raporlu, Diger;

    // A footer field by its report name ("MuafTutar", "Calisan_ToplamTutar",
    // "Emekli_OKP_HastaKatPayiTutar", …); invalid for an unknown name.
    QVariant Value(const QString &aAd) const;
};

struct TRArkasi_ReceteItemDto {
    int ReceteId = 0;
    QString IslemNo, TCKimlikNo, HastaAdi, HastaSAdi, DoktorAdi, DoktorSAdi, KurumAdi;
    bool ProvizyonsuzKurum = false;
    int DefterNo = 0;
    QDateTime ReceteTarihi;
    QString Yakinlik, TeslimAlan, TeslimTCNo;
    bool SGKRecetesi = false, CetasRecetesi = false, Raporlu = false;
    int RaporluIlacSayisi = 0, RaporsuzIlacSayisi = 0;
    double ReceteBrutToplam = 0, ReceteTutari = 0, OdenecekTutar = 0, FiyatFarki = 0, KDV8 = 0, KDV18 = 0;
    double IlacKatPayiToplam = 0;
    double IlacKatilimPayiOrani_Ilac = 0, IlacKatilimPayiOrani_OKP = 0, IlacKatilimPayiOrani_BKO = 0;
    double EczIskontoOrani_Ilac = 0, EczIskontoOrani_OKP = 0, EczIskontoOrani_BKO = 0;
    double EczIskontoToplam = 0;
    int KalemSayisi = 0;
    double IlacMiktari = 0;
    QString ITSBildirim;
    bool KarekodlarGorunsun = false;
    int MuadilSayisi = 0;
    // The line.
    int HarID = 0, Har_ReceteId = 0;
    QString Har_RecIslemNo, Har_UrunAdi;
    double Har_Miktar = 0, Har_Fiyat = 0, Har_KurumFiyati = 0;
    double Har_Tutar = 0, Har_Tutar_Ilac = 0, Har_Tutar_OKP = 0, Har_Tutar_BKO = 0;
    double Har_FiyatFarki = 0, Har_FiyatFarki_Ilac = 0, Har_FiyatFarki_OKP = 0, Har_FiyatFarki_BKO = 0;
    double Har_EczIskontoOrani = 0, Har_EczIskontoOrani_Ilac = 0, Har_EczIskontoOrani_OKP = 0, Har_EczIskontoOrani_BKO = 0;
    double Har_EczIskontoTutar = 0, Har_EczIskontoTutar_Ilac = 0, Har_EczIskontoTutar_OKP = 0, Har_EczIskontoTutar_BKO = 0;
    double Har_IlacKatilimPayiOrani = 0, Har_IlacKatilimPayiOrani_Ilac = 0, Har_IlacKatilimPayiOrani_OKP = 0,
           Har_IlacKatilimPayiOrani_BKO = 0;
    double Har_IlacKatilimPayi = 0, Har_IlacKatilimPayi_Ilac = 0, Har_IlacKatilimPayi_OKP = 0, Har_IlacKatilimPayi_BKO = 0;
    double Har_KDVOrani = 0, Har_KamuIndirimi = 0, Har_KurumIndirimi = 0;
    QString Har_IlacFormu;
    bool Har_RaporluIlac = false;
    QString Har_RaporDurumu, Har_MuadilUrunAdi, Har_Doz;
};

struct TRArkasi_ReceteSeriItemDto {
    QString UrunAdi;
    QString SeriKarekod;
    QString Sonlandirma; // "Evet" / "Hayır"
};

namespace RecDokumTools {

TRDOK_UstBilgilerDto UstBilgiGetir(const TEczaneParametreleri &aEczane, const TRecete *aRecete);
// Reads what the summary records of many prescriptions need (their lines,
// the lines' products, institutions, patients, doctors and countries) a few
// statements for all of them, so that adding each one reads nothing more.
void HesapliReceteDokumOnYukle(TReceteService &aReceteService, const QList<TRecete *> &aReceteler);
// Adds one prescription to a calculated summary: its lines, its VAT rows
// (when aKdvListesi is given) and its amounts in the footer's groups.
void HesapliReceteDokum_AltBilgi(TReceteService &aReceteService, TRecete *aRecete,
                                 std::vector<THRD_ReceteHareketItemDto> &aReceteHareketListesi,
                                 THRD_ReceteAltBilgiItemDto &altBilgiItemDto,
                                 std::vector<THRD_ReceteKDVItemDto> *aReceteAltKDVList);
// The back print of one prescription: reported lines first, then the
// others, each in line order; one serial row per pack.
void ReceteArkasiDokum(TReceteService &aReceteService, TRecete *aRecete,
                       std::vector<TRArkasi_ReceteItemDto> &aReceteListesi,
                       std::vector<TRArkasi_ReceteSeriItemDto> &aSeriListesi);

} // namespace RecDokumTools
