/*
 * Turns the portal page showing a period's invoice into a stored e-invoice. Oku copies the cells
 * of the table into a DTO, Olustur checks the settings and builds the invoice from it, and Aktar
 * chains the two and hands the result to the service. Olustur gets the sequence number through a
 * callback, so it works without a service. A missing table or a refused setting raises before
 * AddUpdateResmiFatura is reached.
 */
#include "sgk/TibbiMalzemeFatura.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsNumbers.h"
#include "data/EczaneParametreleri.h"
#include "data/ProgramParametreleri.h"
#include "edoc/ResmiFaturaService.h"
#include "sgk/SGKTools.h"

#include <cmath>

namespace {

// Either decimal convention; a text with thousands separators as well
// ("1.200,00") by its two decimals.
double Tutar(const QString &aText)
{
    try {
        return Tools::myStrToFloatExt(aText);
    } catch (const Exception &) {
        // An Exception raised by this second reading is not caught here and leaves Oku.
        return Tools::myStrToFloat(aText);
    }
}

} // namespace

TMedicalFaturaDto TTibbiMalzemeFatura::Oku(const TSayfaGoruntusu &aDoc)
{
    // Stays -1 until a table's first cell matches the heading; the first match ends the search.
    int tablo = -1;
    for (int t = 0; t < SGKTools::myGetTableCount(aDoc) && tablo < 0; ++t)
        if (SGKTools::myGetCell(aDoc, t, 0, 0).trimmed() == QLatin1String("Evrak Bilgileri"))
            tablo = t;
    if (tablo < 0)
        throw Exception(QStringLiteral("Fatura Bilgileri Alınamadı. Dönem Sonlandırma ekranından aktarılacak "
                                       "faturayı görüntülemelisiniz."));
    const auto hucre = [&](int satir, int sutun) { return SGKTools::myGetCell(aDoc, tablo, satir, sutun).trimmed(); };
    TMedicalFaturaDto f;
    // Cells are addressed by position, rows counted from 0; only the heading has been checked by
    // now.
    f.ReferansNo = hucre(2, 1);
    f.DonemBaslangic = Tools::myStrToDate(hucre(3, 1));
    f.DonemBitis = Tools::myStrToDate(hucre(3, 3));
    // toInt gives 0 for text that is not a whole number, so an unreadable count does not raise.
    f.ReceteSayisi = hucre(4, 1).toInt();
    f.ToplamOdenecekTutar = Tutar(hucre(4, 3));
    f.ToplamKatilimPayi = Tutar(hucre(5, 1));
    f.ToplamKesintiPayi = Tutar(hucre(5, 3));
    return f;
}

TResmiFaturaDto TTibbiMalzemeFatura::Olustur(const TMedicalFaturaDto &aFatura, int aKurumId, double aKdvOrani,
                                             const QString &aBasSeri, const TNumara &aNumara)
{
    if (aKdvOrani != 10 && aKdvOrani != 20)
        throw Exception(QStringLiteral("Tıbbi malzeme KDV oranı %") + QString::number(aKdvOrani)
                        + QStringLiteral(" olamaz: Eczane Tanımlarında %10 ya da %20 seçiniz."));
    if (aKurumId <= 0)
        throw Exception(QStringLiteral("Fatura aktarılamadı: Eczane Tanımlarında SGK kurumu seçilmemiş."));
    // The end date is required because it supplies the invoice date, the year in the series and
    // the month in the description.
    if (aFatura.DonemBitis == Tools::EmptyDate() || !aFatura.DonemBitis.isValid())
        throw Exception(QStringLiteral("Fatura aktarılamadı: dönem bitiş tarihi okunamadı."));
    TResmiFaturaDto f;
    f.FisTipi = rftipKurum;
    f.KurumTipi = rfktipMedical;
    f.CariId = aKurumId;
    f.EBelgeTipi = ebtEFatura;
    f.Tarih = QDateTime(aFatura.DonemBitis, QTime(0, 0));
    f.ReceteSayisi = aFatura.ReceteSayisi;
    f.DokumNo = aFatura.ReferansNo;
    f.ToplamTutar = aFatura.ToplamOdenecekTutar;
    f.NetTutar = aFatura.ToplamOdenecekTutar;
    const double t = aFatura.ToplamOdenecekTutar;
    // The total includes VAT, so the tax is taken out of it: 1200 at 20 gives 1200 - 1200 / 1.2 =
    // 200, and 1100 at 10 gives 100.
    const double kdv = Tools::RoundDecimal(t - t / (1 + aKdvOrani / 100), 2);
    if (aKdvOrani == 20)
        f.KDVTutar20 = kdv;
    else
        f.KDVTutar10 = kdv;
    f.SeriNo = aBasSeri + QString::number(aFatura.DonemBitis.year());
    // Tarih and SeriNo must be set before this call, which passes both; without a callback the
    // number is 0.
    f.No = aNumara ? aNumara(f.Tarih, f.SeriNo) : 0;
    f.Aciklama = QString::number(aFatura.DonemBitis.year()) + QStringLiteral(" yılı ")
                 + Tools::GetMonthNameOfDate(aFatura.DonemBitis) + QStringLiteral(" ayı Tıbbi Malzeme");
    return f;
}

TResmiFaturaDto TTibbiMalzemeFatura::Aktar(TResmiFaturaService &aService, const TSayfaGoruntusu &aDoc)
{
    const TMedicalFaturaDto okunan = Oku(aDoc);
    const TEczaneParametreleri &e = aService.EczaneParametreleri();
    const TProgramParametreleri &p = aService.ProgramParametreleri();
    TResmiFaturaDto f = Olustur(okunan, e.DefGSSKurumKartID, e.TibbiMalzemeKdvOrani, p.SgkBasSeri,
                                [&aService](const QDateTime &aTarih, const QString &aSeri) {
                                    return aService.GetEBelgeNumber(aTarih, ebtEFatura, aSeri);
                                });
    aService.AddUpdateResmiFatura(f);
    return f;
}
