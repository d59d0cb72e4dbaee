/*
 * Builds data-matrix texts for packs and books pack exits through the quick entry service.
 * SeriCikisiYap looks a pack up by barcode and serial, and the serial's last state and last
 * section pick the way: hand over to BorcIlacCikisiniTasi, write a pair of lines, or leave the
 * stock alone. BorcIlacCikisiniTasi changes the owed document and the quick entry through the one
 * ObjectManager of aService, so both sides commit or roll back together.
 */
#include "tracking/ItsSonucIslemleri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDates.h"
#include "common/ToolsGS1.h"
#include "data/BorcIlac.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "prescription/BorcIlacService.h"
#include "stock/HizliStokGirisiService.h"


namespace ItsSonucIslemleri {

QString Karekod(const TSeriNoItemDto &aPaket)
{
    // A pack without a valid expiry passes an empty date text instead of a formatted date.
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

namespace {

// One unit of the product in the quick entry, dated now.
TStokHareketiDto hizliSatir(const TStok &aStok, TStokHareketTipi aYon)
{
    TStokHareketiDto d;
    d.StokId = aStok.Id();
    d.StokTipi = aStok.StokTipi();
    d.KdvOrani = aStok.KdvOrani();
    d.FisTipi = sftHizliStokGirisi;
    d.HareketTipi = aYon;
    d.Miktar = 1;
    d.IslemTarihi = QDateTime::currentDateTime();
    return d;
}

} // namespace

bool BorcIlacCikisiniTasi(THizliStokGirisiService &aService, TStok *aStok, TSeriMiad *aSeri)
{
    if (!aStok || !aSeri)
        return false;
    TBorcIlacService borcService(aService.ObjectManager());
    TSeriMiadHareket *eski = aService.GetSonHareket(aSeri->Id());
    if (!eski || eski->HareketFisTipi() != sftBorcIlac)
        return false;
    // The kind of the document behind the line is checked as well as the movement's own kind. A
    // missing line or document gives null here, so the return below comes before anything is
    // written.
    TStokHareket *borcSatiri = eski->StokHareketi();
    const TStokFis *borcBelgesi = borcSatiri ? borcSatiri->StokFisi() : nullptr;
    if (!borcBelgesi || borcBelgesi->FisTipi() != sftBorcIlac)
        return false;
    aService.RefreshSeriMiadHareketById(eski->Id());
    const int borcBelgesiId = borcBelgesi->Id();

    // The quick entry's own saves run inside this transaction (theirs are
    // nested then), so the unit is never both owed and out of the quick entry.
    auto islem = aService.ObjectManager().GetConnection().BeginTransaction();
    try {
        TStokHareketiDto cikis = hizliSatir(*aStok, shrtCikis);
        aService.HizliStokHareketiKaydet(cikis);
        // TransientId links the saved DTO to the line object the service holds; the new movement
        // needs that object.
        TStokHareket *yeniSatir = aService.FindStokHareketByTransientId(cikis.TransientId);
        if (!yeniSatir)
            throw Exception(QStringLiteral("Hızlı stok girişine yazılan satır bulunamadı."));
        // The new movement copies the old one's direction, so it is built before eski is taken out
        // of its line.
        auto yeni = std::make_unique<TSeriMiadHareket>(yeniSatir, aSeri, sftHizliStokGirisi, eski->HareketTipi());
        yeni->SetITSBildirim(false);
        // SeriCikisiYap tests these two fields: "out" together with "quick entry" matches neither
        // of its branches, so a second call for the same pack books nothing more.
        aSeri->SetSonHareketBolumu(sftHizliStokGirisi);
        aSeri->SetSonDurumu(smdtCikmis);
        // The result tells whether the owed line has to go; that waits until the flush below has
        // written the movement's removal.
        const bool satiriSil = TBorcIlacService::BirimiDus(*borcSatiri);
        const int borcSatiriId = borcSatiri->Id();
        borcSatiri->SeriMiadHareketleri().Remove(eski);
        yeniSatir->SeriMiadHareketleri().Add(std::move(yeni));
        aService.ObjectManager().Flush();
        aService.RefreshStokHareketById(yeniSatir->Id());
        if (satiriSil) {
            borcService.Load(borcBelgesiId);
            // The qualified name calls the TStokFisServiceCore version even where a derived class
            // overrides it.
            borcService.TStokFisServiceCore::DeleteStokHareketiById(borcSatiriId);
            borcService.Save();
        }
        islem->Commit();
    } catch (...) {
        // The rollback comes first so that the reloads below read the rows as they were before the
        // transaction.
        TServiceCore::RollbackQuietly(islem.get());
        // The objects as stored again; the first failure is what the user sees.
        try {
            aService.KayitliHalineDon();
            aService.ObjectManager().Refresh(aSeri);
            aService.ObjectManager().Refresh(borcSatiri);
        } catch (...) {
        }
        // The inner handler has ended here, so the bare throw raises the failure that caused the
        // rollback, not one from the reloads.
        throw;
    }
    return true;
}

void SeriCikisiYap(THizliStokGirisiService &aService, TSeriNoItemDto &aPaket)
{
    TStok *stok = aService.FindStokByBarkod(aPaket.Barkod);
    // An unknown product or an empty serial leaves seri null, and then neither branch below runs.
    TSeriMiad *seri = stok && !aPaket.SeriNo.isEmpty()
                          ? aService.FindSeriMiad(stok->Id(), aPaket.SeriNo, QDateTime(), shrtHepsi)
                          : nullptr;
    if (seri && seri->SonDurumu() == smdtCikmis && seri->SonHareketBolumu() == sftBorcIlac) {
        BorcIlacCikisiniTasi(aService, stok, seri);
    } else if (seri && seri->SonDurumu() == smdtStokta) {
        // The incoming line is saved first: 5 on hand become 6, then 5 again, and only the
        // outgoing line carries the serial.
        TStokHareketiDto giris = hizliSatir(*stok, shrtGiris);
        aService.HizliStokHareketiKaydet(giris);
        TStokHareketiDto cikis = hizliSatir(*stok, shrtCikis);
        TSeriMiadDto paket;
        paket.Barkod = aPaket.Barkod;
        paket.SeriNo = aPaket.SeriNo;
        paket.PartiNo = aPaket.PartiNo;
        paket.MiadTarihi = aPaket.MiadTarihi;
        paket.Id = -1;
        paket.StokId = stok->Id();
        aService.HizliStokHareketiKaydet(cikis, {paket});
    }
    // Also reached when BorcIlacCikisiniTasi returned false; an exception from a save skips it.
    aPaket.IsCikis = true;
}

} // namespace ItsSonucIslemleri
