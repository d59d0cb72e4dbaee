#include "tracking/ItsSonucIslemleri.h"

#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/SeriMiad.h"
#include "data/Stok.h"
#include "stock/HizliStokGirisiService.h"

namespace ItsSonucIslemleri {

QString Karekod(const TSeriNoItemDto &aPaket)
{
    return Tools::KarekodOlustur(aPaket.Barkod, aPaket.SeriNo, aPaket.PartiNo,
                                 aPaket.MiadTarihi.isValid() ? Tools::DateToStrKarekodFormat(aPaket.MiadTarihi.date())
                                                             : QString(),
                                 QStringLiteral("-"));
}

QStringList Karekodlar(const std::vector<TSeriNoItemDto *> &aPaketler)
{
    QStringList satirlar;
    for (const TSeriNoItemDto *p : aPaketler)
        satirlar << Karekod(*p);
    return satirlar;
}

void SeriCikisiYap(THizliStokGirisiService &aService, TSeriNoItemDto &aPaket)
{
    TStok *stok = aService.FindStokByBarkod(aPaket.Barkod);
    TSeriMiad *seri = stok && !aPaket.SeriNo.isEmpty()
                          ? aService.FindSeriMiad(stok->Id(), aPaket.SeriNo, QDateTime(), shrtHepsi)
                          : nullptr;
    if (seri && seri->SonDurumu() == smdtStokta) {
        const QDateTime simdi = QDateTime::currentDateTime();
        auto satir = [&](TStokHareketTipi aYon) {
            TStokHareketiDto d;
            d.StokId = stok->Id();
            d.StokTipi = stok->StokTipi();
            d.KdvOrani = stok->KdvOrani();
            d.FisTipi = sftHizliStokGirisi;
            d.HareketTipi = aYon;
            d.Miktar = 1;
            d.IslemTarihi = simdi;
            return d;
        };
        TStokHareketiDto giris = satir(shrtGiris);
        aService.HizliStokHareketiKaydet(giris);
        TStokHareketiDto cikis = satir(shrtCikis);
        TSeriMiadDto paket;
        paket.Barkod = aPaket.Barkod;
        paket.SeriNo = aPaket.SeriNo;
        paket.PartiNo = aPaket.PartiNo;
        paket.MiadTarihi = aPaket.MiadTarihi;
        paket.Id = -1;
        paket.StokId = stok->Id();
        aService.HizliStokHareketiKaydet(cikis, {paket});
    }
    aPaket.IsCikis = true;
}

} // namespace ItsSonucIslemleri
