#include "prescription/ReceteDokumVeriSetleri.h"

#include <QByteArray>

namespace ReceteDokumVeriSetleri {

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

void Degerler(TRaporVeriSetiYapici &v, const THRD_ReceteAltBilgiItemDto::TDegerler &d, const char *aEk)
{
    const auto ad = [aEk](const char *aAlan) {
        static thread_local QByteArray tampon;
        tampon = QByteArray(aAlan) + aEk;
        return tampon.constData();
    };
    v(ad("ToplamTutar"), d.ToplamTutar)(ad("FiyatFarki"), d.FiyatFarki)(ad("EczIskontoOrani"), d.EczIskontoOrani)(
        ad("EczIskontoTutar"), d.EczIskontoTutar)(ad("HastaKatPayiOrani"), d.HastaKatPayiOrani)(ad("HastaKatPayiTutar"),
                                                                                              d.HastaKatPayiTutar);
}

} // namespace ReceteDokumVeriSetleri
