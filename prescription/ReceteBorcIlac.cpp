// Packs taken on credit (owed drugs) and the prescription that covers them.

#include "prescription/ReceteService.h"

#include "common/Interaction.h"
#include "data/BorcIlac.h"
#include "data/Hasta.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "data/TempBorcIlac.h"
#include "data/TempBorcIlacService.h"
#include "prescription/BorcIlacService.h"
#include "prescription/HastaService.h"

QList<TStokHareket *> TReceteService::HastaninBorcIlaclariniGetir(THasta *aHasta, int aStokId, TBorcIlac *&aBorcIlac,
                                                                 const QDateTime &aBitTar)
{
    aBorcIlac = nullptr;
    if (!aHasta)
        return {};
    aBorcIlac = FBorcIlacService->GetBorcIlacByHasta(aHasta->Id());
    QList<TStokHareket *> r = FBorcIlacService->GetBorcIlacByHastaAndStokUntilDate(aHasta->Id(), aStokId, aBitTar);
    if (!r.isEmpty())
        return r;
    for (const TCariSecimDto &fert : FHastaService->GetAileFertleri(aHasta)) {
        if (fert.Id == aHasta->Id())
            continue;
        r = FBorcIlacService->GetBorcIlacByHastaAndStokUntilDate(fert.Id, aStokId, aBitTar);
        if (!r.isEmpty()) {
            aBorcIlac = FBorcIlacService->GetBorcIlacByHasta(fert.Id);
            return r;
        }
    }
    return r;
}

QList<TStokHareket *> TReceteService::HastaninYadaAileReisininBorcIlaclariniGetir(THasta *aHasta, TBorcIlac *&aBorcIlac)
{
    aBorcIlac = nullptr;
    if (!aHasta)
        return {};
    if (THasta *reis = aHasta->AileReisi()) {
        aBorcIlac = FBorcIlacService->GetBorcIlacByHasta(reis->Id());
        QList<TStokHareket *> r = FBorcIlacService->GetBorcIlacListByHasta(reis->Id());
        if (!r.isEmpty())
            return r;
    }
    aBorcIlac = FBorcIlacService->GetBorcIlacByHasta(aHasta->Id());
    return FBorcIlacService->GetBorcIlacListByHasta(aHasta->Id());
}

bool TReceteService::HastaBorcIlacVarmiKontrol(THasta *aHasta, int aStokId, const QString &aSeriNo)
{
    return FBorcIlacService->AileFertleriBorcIlacVarMi(aHasta, aStokId, aSeriNo);
}

bool TReceteService::HastaBorcIlacKontrol(THasta *aHasta, THasta *&IlaciGetirilenHasta, const QDateTime &aBitTar)
{
    IlaciGetirilenHasta = aHasta;
    TRecete *r = FEntity;
    if (!r || !aHasta)
        return false;
    bool sonuc = false;
    int cevap = -1;
    for (TStokHareket *satir : r->StokHareketleri().Items()) {
        TStok *stok = satir->Stok();
        if (!stok)
            continue;
        int acik = int(satir->Miktar());
        for (TSeriMiadHareket *s : satir->SeriMiadHareketleri().Items())
            if (s->SeriMiad() && !s->SeriMiad()->IsMiad())
                --acik;
        TBorcIlac *belge = nullptr;
        const QList<TStokHareket *> borclar = HastaninBorcIlaclariniGetir(aHasta, stok->Id(), belge, aBitTar);
        THasta *getirilen = belge && !borclar.isEmpty() ? dynamic_cast<THasta *>(belge->Cari()) : nullptr;
        IlaciGetirilenHasta = getirilen ? getirilen : aHasta;
        if (acik <= 0 || borclar.isEmpty())
            continue;
        if (cevap < 0)
            cevap = Tools::Interaction().Ask(QString(),
                                             QStringLiteral("Hastaya ait Borç İlaç Takibinde, reçetede girilen ürünler "
                                                            "bulunmaktadır.\r\nÜrünler Borç İlaç Takibinden otomatik silinsin mi"),
                                             {mbYes, mbNo, mbCancel}, {}, mbYes);
        if (cevap != mrYes)
            break;
        QList<TStokHareket *> silinecek;
        for (TStokHareket *borc : borclar) {
            const QList<TSeriMiadHareket *> seriler = borc->SeriMiadHareketleri().Items();
            for (TSeriMiadHareket *bs : seriler) {
                if (acik <= 0 || !bs->SeriMiad())
                    break;
                // A batch-and-expiry pack of the line makes room for the real one.
                for (TSeriMiadHareket *m : satir->SeriMiadHareketleri().Items())
                    if (m->SeriMiad() && m->SeriMiad()->IsMiad())
                        DeleteSeriMiadHareketiByTransientId(satir->TransientId(), m->TransientId());
                BorcPaketiniAl(satir, borc, bs, IlaciGetirilenHasta, bs->ITSBildirim(), silinecek);
                --acik;
                sonuc = true;
            }
            FManager->Flush(borc);
            // The pack is the prescription's at once (a stored one is read again below).
            if (r->Id() > 0)
                FManager->Flush(satir);
        }
        if (!silinecek.isEmpty() && belge) {
            FBorcIlacService->Load(belge->Id());
            for (TStokHareket *h : std::as_const(silinecek))
                FBorcIlacService->TStokFisServiceCore::DeleteStokHareketiById(h->Id());
            FBorcIlacService->Save();
        }
    }
    TBorcIlac *belge = nullptr;
    HastaninYadaAileReisininBorcIlaclariniGetir(aHasta, belge);
    THasta *sahibi = belge ? dynamic_cast<THasta *>(belge->Cari()) : nullptr;
    IlaciGetirilenHasta = sahibi ? sahibi : aHasta;
    if (r->Id() > 0)
        RefreshOnlyEntity(r);
    return sonuc;
}

void TReceteService::BorcPaketiniAl(TStokHareket *aSatir, TStokHareket *aBorc, TSeriMiadHareket *aBorcHareketi,
                                   THasta *aSahibi, bool aITSBildirim, QList<TStokHareket *> &aSilinecek)
{
    TSeriMiad *seri = aBorcHareketi->SeriMiad();
    auto yeni = std::make_unique<TSeriMiadHareket>(aSatir, seri, sftReceteliSatis, shrtCikis);
    yeni->SetITSBildirim(aITSBildirim);
    seri->SetSonHareketBolumu(sftReceteliSatis);
    seri->SetSonDurumu(smdtCikmis);
    FBorcIlacService->TempBorcIlacService().AddTmpBorcIlac(aSahibi, aBorc->Stok(), aBorc->IslemTarihi(), aBorc->BrutFiyat(),
                                                           aBorc->KdvOrani(), QString::number(FEntity->Id()),
                                                           seri->SeriNo());
    // An unsaved prescription's links get its id with its save: a link
    // without it would never give the unit back.
    if (FEntity->Id() <= 0)
        FBekleyenBaglar << FBorcIlacService->TempBorcIlacService().Entity();
    if (TBorcIlacService::BirimiDus(*aBorc) && !aSilinecek.contains(aBorc))
        aSilinecek << aBorc;
    aBorc->SeriMiadHareketleri().Remove(aBorcHareketi);
    aSatir->SeriMiadHareketleri().Add(std::move(yeni));
}

bool TReceteService::SeriyiBorcIlactanGetir(TStokHareket *aReceteStokHareket, THasta *aHasta, TStok *aStok,
                                           const TReceteSeriNoItemDto &aSeriItemDto)
{
    if (!aReceteStokHareket || !aHasta || !aStok || !FindSeriMiad(aStok->Id(), aSeriItemDto.SeriNo, {}, shrtCikis))
        return false;
    TSeriMiadHareket *bs = FBorcIlacService->GetBorcIlacByHastaAndSeriNo(aHasta->Id(), aStok->Id(), aSeriItemDto.SeriNo);
    TStokHareket *borc = bs ? bs->StokHareketi() : nullptr;
    if (!bs || bs->HareketFisTipi() != sftBorcIlac || !borc || !borc->StokFisi())
        return false;
    QList<TStokHareket *> silinecek;
    BorcPaketiniAl(aReceteStokHareket, borc, bs, aHasta, aSeriItemDto.ITSBildirim, silinecek);
    FManager->Flush(borc);
    if (FEntity->Id() > 0)
        FManager->Flush(aReceteStokHareket);
    if (!silinecek.isEmpty()) {
        FBorcIlacService->Load(borc->StokFisi()->Id());
        for (TStokHareket *h : std::as_const(silinecek))
            FBorcIlacService->TStokFisServiceCore::DeleteStokHareketiById(h->Id());
        FBorcIlacService->Save();
    }
    return true;
}
