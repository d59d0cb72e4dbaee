// The IMS sell-out files of the product service.

#include "data/GecerliParametreler.h"
#include "stock/StokService.h"

#include "common/ApplicationExceptions.h"
#include "common/BStringList.h"
#include "common/Interaction.h"
#include "common/TextCodec.h"
#include "common/ToolsDates.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "stock/IMSDosyasi.h"
#include "stock/IMSStokHareketService.h"
#include "stock/StokSorgu.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace {

// Works out which days and months still need a sell-out file, writes each as a zipped CSV and
// hands back the paths by date. IMSBilgiGonder first builds the two period lists, either from the
// last sent dates in the pharmacy parameters or from the dates given by hand. Then it runs one
// routine over the days and again over the months. The product records are shared by all files of
// a run, while movements are read per period. The last sent dates are only read here, never moved
// forward.
QDate imsAyBasi(const QDate &aTarih) { return QDate(aTarih.year(), aTarih.month(), 1); }
// Stepping to the next month's first day and back one gives the right end for 28 to 31 days and
// across the year's end.
QDate imsAySonu(const QDate &aTarih) { return imsAyBasi(aTarih).addMonths(1).addDays(-1); }

// Days from aBas to aSon, at least aBas.
QList<QDate> imsGunler(const QDate &aBas, const QDate &aSon)
{
    QList<QDate> gunler{aBas};
    for (QDate g = aBas.addDays(1); g <= aSon; g = g.addDays(1))
        gunler << g;
    return gunler;
}

// First days of the months from that of aBas to that of aSon, at least the first.
QList<QDate> imsAylar(const QDate &aBas, const QDate &aSon)
{
    QList<QDate> aylar{imsAyBasi(aBas)};
    for (QDate a = aylar.first().addMonths(1); a <= imsAyBasi(aSon); a = a.addMonths(1))
        aylar << a;
    return aylar;
}

QString imsHataMetni(const std::exception &e) { return QString::fromUtf8(e.what()); }

} // namespace

// Fills the two lists with "date=archive path" entries and reports a failed movement read in a
// dialog instead of throwing it. One manual date is enough to switch the run to manual, and the
// kind without a date then yields no files.
void TStokService::IMSBilgiGonder(TBStringList &aIMSGunDosyaList, TBStringList &aIMSAyDosyaList,
                                  const QDate &aManuelGunTarih, const QDate &aManuelAyTarih,
                                  const QString &aDosyaYolu, const QDateTime &aSimdi)
{
    const TEczaneParametreleri &p = GecerliEczaneParametreleri(FEczaneParametreleri.get());
    const auto tarihVar = [](const QDate &d) { return StokSorgu::TarihVar(QDateTime(d, QTime(0, 0))); };

    const QDate bugun = aSimdi.date();
    const QDate dun = bugun.addDays(-1);
    // The last complete month: on 10 March this is 1 February.
    const QDate gecenAy = imsAyBasi(bugun).addMonths(-1);
    QList<QDate> gunler, aylar;
    const bool manuel = tarihVar(aManuelGunTarih) || tarihVar(aManuelAyTarih);
    if (!manuel) {
        // With no earlier date the two days before today are taken. Otherwise the run continues
        // after the last one: on 10 March, a last day of 6 March gives 7, 8 and 9 March, and 9
        // March gives none.
        const QDate sonGun = p.IMSGunTarih.date();
        if (!tarihVar(sonGun))
            gunler = imsGunler(dun.addDays(-1), dun);
        else if (sonGun < dun)
            gunler = imsGunler(sonGun.addDays(1), dun);
        // With p.IMS off, the stored month is ignored and the current month is taken. With it on,
        // only finished months count: on 10 March a last month of December gives January and
        // February.
        const QDate sonAy = p.IMSAyTarih.date();
        if (!p.IMS)
            aylar = {imsAyBasi(bugun)};
        else if (!tarihVar(sonAy))
            aylar = {gecenAy};
        else if (imsAyBasi(sonAy) < gecenAy)
            aylar = imsAylar(imsAyBasi(sonAy).addMonths(1), gecenAy);
    } else {
        // The given day itself is part of the list, even when it lies after yesterday, since
        // imsGunler returns at least its start.
        if (tarihVar(aManuelGunTarih))
            gunler = imsGunler(aManuelGunTarih, dun);
        if (tarihVar(aManuelAyTarih))
            aylar = imsAylar(aManuelAyTarih, gecenAy);
    }

    // The given folder counts only in a manual run; an automatic run uses the Rapor folder under
    // the data path.
    const QString klasor = manuel && !aDosyaYolu.isEmpty()
                               ? aDosyaYolu
                               : QDir(TAppManager::GetInstance().DataPath()).filePath(QStringLiteral("Rapor"));
    if (!QDir().mkpath(klasor))
        throw Exception(QStringLiteral("\"%1\" klasörü oluşturulamadı.").arg(klasor));
    const QDir dizin(klasor);
    const QString eczaneKodu = p.GLN.left(13);

    // The product and stock records: read once, used by every file of the run.
    std::optional<IMSDosyasi::TUrunBloklari> bloklar;
    // Filled on first use, so a run whose archives all exist never reads the products. The
    // returned reference stays valid for the whole run because bloklar is not reset.
    const auto urunBloklari = [&]() -> const IMSDosyasi::TUrunBloklari & {
        if (!bloklar) {
            const QList<kalmora::orm::ResultRow> satirlar =
                GetFiyatBrowseList(aSimdi, nullptr, nullptr, dtipHepsi, mevtHepsi);
            QList<IMSDosyasi::TUrun> urunler;
            urunler.reserve(satirlar.size());
            for (const kalmora::orm::ResultRow &r : satirlar)
                urunler.append({r.Value(QStringLiteral("ID")).toInt(), r.Value(QStringLiteral("BARKOD")).toString(),
                                r.Value(QStringLiteral("URUNADI")).toString(),
                                r.Value(QStringLiteral("FIRMA")).toString(), r.Value(QStringLiteral("FIYAT")).toDouble(),
                                r.Value(QStringLiteral("BAKIYE")).toDouble()});
            // Puts the products in ID order, whatever order the price query gave.
            std::sort(urunler.begin(), urunler.end(),
                      [](const IMSDosyasi::TUrun &a, const IMSDosyasi::TUrun &b) { return a.Id < b.Id; });
            const QString baslik = QStringLiteral("IMS Gönderimi için stok bilgisi hazırlanıyor...");
            auto ilerleme = Tools::Interaction().BeginProgress(baslik, baslik, int(urunler.size()), false);
            int konum = 0;
            bloklar = IMSDosyasi::UrunBloklari(urunler, [&](const QString &aUrunAdi) {
                // The increment stands first in the condition so that it runs on each call. With
                // 1200 products the display moves at 500, 1000 and 1200.
                if (++konum % 500 == 0 || konum == int(urunler.size()))
                    ilerleme->Update(konum, aUrunAdi);
            });
        }
        return *bloklar;
    };

    TIMSStokHareketService hareketService(*FManager);
    // One kind of files: stops at the first period whose movements cannot be read.
    const auto dosyalar = [&](const QList<QDate> &aDonemler, bool aAylik, TBStringList &aListe) {
        for (const QDate &donem : aDonemler) {
            const QDate bas = donem;
            const QDate son = aAylik ? imsAySonu(donem) : donem;
            const QString ad = IMSDosyasi::DosyaAdi(eczaneKodu, bas, son);
            const QString arsiv = dizin.filePath(ad + QStringLiteral(".ZIP"));
            // An archive already in the folder is listed as it is, without reading its movements
            // again; it has to be deleted to be rebuilt.
            if (!QFileInfo(arsiv).isFile()) {
                const QString baslik =
                    aAylik ? bas.toString(Tools::ShortDateFormat()) + QStringLiteral(" - ")
                                 + son.toString(Tools::ShortDateFormat())
                                 + QStringLiteral(" arası hareketler IMS gönderim için hazırlanıyor...")
                           : bas.toString(Tools::ShortDateFormat())
                                 + QStringLiteral(" tarihindeki hareketler IMS gönderim için hazırlanıyor...");
                std::vector<TIMSStokHareketDto> hareketler;
                {
                    // The inner block ends this display before urunBloklari opens its own.
                    auto ilerleme = Tools::Interaction().BeginProgress(baslik, baslik, 0, false);
                    try {
                        hareketler = hareketService.GetList(bas, son);
                    } catch (const EAbort &) {
                        // An abort leaves the whole method without a dialog; entries added so far
                        // stay in the lists.
                        throw;
                    } catch (const std::exception &e) {
                        // Never written as a period without sales, and nothing
                        // after it, so the next run starts here again.
                        Tools::MessageDialog(aAylik ? QStringLiteral("Hata") : QStringLiteral("IMS Hata"),
                                             imsHataMetni(e));
                        // Leaves only this routine: after a failed day the months are still tried.
                        return;
                    }
                }
                // The header starts with the calendar period. For a month with movements it is
                // narrowed to the first row's date and the latest date of all rows: rows of the
                // 3rd, 20th and 17th give 3 to 20. The file name keeps the calendar bounds.
                IMSDosyasi::TBaslik b{eczaneKodu, p.EczaneAdi, bas, son, aSimdi};
                if (aAylik && !hareketler.empty()) {
                    b.Baslangic = hareketler.front().IslemTarihi.date();
                    b.Bitis = b.Baslangic;
                    for (const TIMSStokHareketDto &h : hareketler)
                        b.Bitis = std::max(b.Bitis, h.IslemTarihi.date());
                }
                const QString metin = IMSDosyasi::Metin(b, urunBloklari(), hareketler);
                IMSDosyasi::Paketle(arsiv, ad + QStringLiteral(".csv"), TextCodec::toWindows1254(metin));
            }
            // The key is the period's last day, so a month is listed under its month end.
            aListe.Add(son.toString(Tools::ShortDateFormat()) + u'=' + arsiv);
        }
    };
    dosyalar(gunler, false, aIMSGunDosyaList);
    dosyalar(aylar, true, aIMSAyDosyaList);
}
