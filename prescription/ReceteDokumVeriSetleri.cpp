/*
 * Turns the records of a prescription's print-outs into named datasets whose fields a report reads
 * by name. ReceteArkasi drives the back print: it refuses Cetas prescriptions, takes the header
 * and the line and pack records from RecDokumTools, and copies them field by field through a
 * TRaporVeriSetiYapici. UstBilgiler builds the header set and also serves callers outside the back
 * print. Degerler appends one group of totals to a row that its caller has already started, so it
 * belongs after that builder's Satir(). No state is kept between calls apart from a per-thread
 * name buffer inside Degerler.
 */
#include "prescription/ReceteDokumVeriSetleri.h"

#include "data/AppManager.h"
#include "common/ToolsDialogs.h"
#include "data/EczaneParametreleri.h"
#include "data/Recete.h"
#include "prescription/ReceteService.h"

#include <QByteArray>

namespace ReceteDokumVeriSetleri {

// Makes a set of exactly one row, even from a default-constructed record: the texts are then empty
// and the numbers 0. A field added to TRDOK_UstBilgilerDto reaches the reports when it is also
// named in this chain.
TRaporVeriSeti UstBilgiler(const TRDOK_UstBilgilerDto &u)
{
    TRaporVeriSetiYapici v(QStringLiteral("Üst Bilgiler"));
    v.Satir()("EczaciAdiSoyadi", u.EczaciAdiSoyadi)("EczaneAdi", u.EczaneAdi)("EczaneVergiDairesiNo", u.EczaneVergiDairesiNo)(
        "GlnNo", u.GlnNo)("Adres1", u.Adres1)("Adres2", u.Adres2)("Sehir", u.Sehir)("Ilce", u.Ilce)("Kurumu", u.Kurumu)(
        "Dairesi", u.Dairesi)("Donem", u.Donem)("DonemBasTarih", u.DonemBasTarih)("DonemBitTarih", u.DonemBitTarih)(
        "ReceteSayisi", u.ReceteSayisi)("ReceteBasinaOdenenOrtalamaKalem", u.ReceteBasinaOdenenOrtalamaKalem)(
        "OrtalamaReceteTutari", u.OrtalamaReceteTutari)("FaturaToplamTutari", u.FaturaToplamTutari)("SicilNo", u.SicilNo)(
        "SicilNoGoster", u.SicilNoGoster)("FiyatFarkiKurumdanAl", u.FiyatFarkiKurumdanAl)("ReceteSutunIzah1",
                                                                                            u.ReceteSutunIzah1)(
        "ReceteSutunIzah2", u.ReceteSutunIzah2)("ReceteSutunIzah3", u.ReceteSutunIzah3)("KurumSutunIzah1", u.KurumSutunIzah1)(
        "KurumSutunIzah2", u.KurumSutunIzah2)("KurumSutunIzah3", u.KurumSutunIzah3)("KamuIndirim", u.KamuIndirim)(
        "HKPHesTipi", u.HKPHesTipi);
    return v.Set();
}

// Writes six amounts of aD's group onto the current row of v, each named with aEk behind it: with
// aEk "_OKP" the first field becomes "ToplamTutar_OKP". OdenecekTutar is not among the six. Calls
// for several groups on one row need different suffixes, or their field names would coincide.
void Degerler(TRaporVeriSetiYapici &v, const THRD_ReceteAltBilgiItemDto::TDegerler &d, const char *aEk)
{
    // Joins field name and suffix in one buffer per thread and hands out a pointer into it. The
    // pointer holds until the next call of ad on that thread, so v must be done with the name when
    // its call returns. The chain below keeps to this because C++17 finishes one call before it
    // evaluates the arguments of the next; two ad() results in a single call would clash.
    const auto ad = [aEk](const char *aAlan) {
        static thread_local QByteArray tampon;
        tampon = QByteArray(aAlan) + aEk;
        return tampon.constData();
    };
    v(ad("ToplamTutar"), d.ToplamTutar)(ad("FiyatFarki"), d.FiyatFarki)(ad("EczIskontoOrani"), d.EczIskontoOrani)(
        ad("EczIskontoTutar"), d.EczIskontoTutar)(ad("HastaKatPayiOrani"), d.HastaKatPayiOrani)(ad("HastaKatPayiTutar"),
                                                                                              d.HastaKatPayiTutar);
}

// aRecete must not be null, as it is read at once. The order of the returned list is header,
// lines, packs.
QList<TRaporVeriSeti> ReceteArkasi(TReceteService &aReceteService, TRecete *aRecete)
{
    // Tested before anything is read or calculated; the user gets the message here, so a caller
    // that receives an empty list has nothing to print and nothing more to say.
    if (aRecete->CetasRecetesi()) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Cetas sistemine dahil olan reçetelerin hesap bilgileri, ilgili ambar "
                                            "memurluklarında olduğu için reçete çıktısı alınmayacaktır.."));
        return {};
    }
    // Without pharmacy parameters the print-out still comes, under a header row of default values.
    const TEczaneParametreleri *p = TAppManager::GetInstance().EczaneParametreleri();
    const TRDOK_UstBilgilerDto ust = p ? RecDokumTools::UstBilgiGetir(*p, aRecete) : TRDOK_UstBilgilerDto{};
    std::vector<TRArkasi_ReceteItemDto> liste;
    std::vector<TRArkasi_ReceteSeriItemDto> seriler;
    RecDokumTools::ReceteArkasiDokum(aReceteService, aRecete, liste, seriler);
    TRaporVeriSetiYapici l(QStringLiteral("Reçete Listesi"));
    // One row per drug line, so the prescription's own fields (patient, doctor, totals) repeat on
    // each row. A report that sums ReceteTutari over the rows would count it once per line; the
    // fields beginning with Har_ are the ones that belong to the line.
    for (const TRArkasi_ReceteItemDto &r : liste)
        l.Satir()("ReceteId", r.ReceteId)("IslemNo", r.IslemNo)("TCKimlikNo", r.TCKimlikNo)("HastaAdi", r.HastaAdi)(
            "HastaSAdi", r.HastaSAdi)("DoktorAdi", r.DoktorAdi)("DoktorSAdi", r.DoktorSAdi)("KurumAdi", r.KurumAdi)(
            "ProvizyonsuzKurum", r.ProvizyonsuzKurum)("DefterNo", r.DefterNo)("ReceteTarihi", r.ReceteTarihi)(
            "Yakinlik", r.Yakinlik)("TeslimAlan", r.TeslimAlan)("TeslimTCNo", r.TeslimTCNo)("SGKRecetesi", r.SGKRecetesi)(
            "Raporlu", r.Raporlu)("RaporluIlacSayisi", r.RaporluIlacSayisi)("RaporsuzIlacSayisi", r.RaporsuzIlacSayisi)(
            "ReceteBrutToplam", r.ReceteBrutToplam)("ReceteTutari", r.ReceteTutari)("OdenecekTutar", r.OdenecekTutar)(
            "FiyatFarki", r.FiyatFarki)("KDV8", r.KDV8)("KDV18", r.KDV18)("IlacKatPayiToplam", r.IlacKatPayiToplam)(
            "EczIskontoToplam", r.EczIskontoToplam)("KalemSayisi", r.KalemSayisi)("IlacMiktari", r.IlacMiktari)(
            "ITSBildirim", r.ITSBildirim)("KarekodlarGorunsun", r.KarekodlarGorunsun)("MuadilSayisi", r.MuadilSayisi)(
            "HarID", r.HarID)("Har_UrunAdi", r.Har_UrunAdi)("Har_Miktar", r.Har_Miktar)("Har_Fiyat", r.Har_Fiyat)(
            "Har_KurumFiyati", r.Har_KurumFiyati)("Har_Tutar", r.Har_Tutar)("Har_FiyatFarki", r.Har_FiyatFarki)(
            "Har_EczIskontoOrani", r.Har_EczIskontoOrani)("Har_EczIskontoTutar", r.Har_EczIskontoTutar)(
            "Har_IlacKatilimPayiOrani", r.Har_IlacKatilimPayiOrani)("Har_IlacKatilimPayi", r.Har_IlacKatilimPayi)(
            "Har_KDVOrani", r.Har_KDVOrani)("Har_KamuIndirimi", r.Har_KamuIndirimi)("Har_KurumIndirimi", r.Har_KurumIndirimi)(
            "Har_IlacFormu", r.Har_IlacFormu)("Har_RaporluIlac", r.Har_RaporluIlac)("Har_RaporDurumu", r.Har_RaporDurumu)(
            "Har_MuadilUrunAdi", r.Har_MuadilUrunAdi)("Har_Doz", r.Har_Doz);
    TRaporVeriSetiYapici s(QStringLiteral("Seri Listesi"));
    for (const TRArkasi_ReceteSeriItemDto &r : seriler)
        s.Satir()("UrunAdi", r.UrunAdi)("SeriKarekod", r.SeriKarekod)("Sonlandirma", r.Sonlandirma);
    TRaporVeriSeti seriSet = s.Set();
    // A builder that was given no row can yield a set without fields. The three columns are then
    // declared by hand, so that a report on a prescription without packs still finds the names it
    // binds to. They must match the names used in the loop above.
    if (seriSet.Alanlar.isEmpty())
        for (const char *a : {"UrunAdi", "SeriKarekod", "Sonlandirma"})
            seriSet.Alanlar << TRaporVeriAlani{QString::fromLatin1(a), QMetaType::QString, 0};
    return {UstBilgiler(ust), l.Set(), seriSet};
}

} // namespace ReceteDokumVeriSetleri
