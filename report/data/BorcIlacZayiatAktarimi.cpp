/*
 * Moves packs in two passes inside one transaction: borc first takes each accepted pack out of its
 * owed-drug line and saves that document, then zayiat writes the accepted packs into one wastage
 * document. The list cikacaklar links the passes, so a pack skipped in the first gets no wastage
 * line in the second. Both services work on the caller's manager, and nothing is final until the
 * commit at the end.
 */
#include "report/data/BorcIlacZayiatAktarimi.h"

#include "common/ApplicationExceptions.h"
#include "data/SeriMiad.h"
#include "data/SeriMiadHareket.h"
#include "data/Stok.h"
#include "data/StokFis.h"
#include "data/StokHareket.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"
#include "prescription/BorcIlacService.h"
#include "stock/StokHareketiDto.h"
#include "stock/ZayiatService.h"

namespace BorcIlacZayiatAktarimi {

int Aktar(kalmora::orm::ObjectManager &aManager, const QList<TMiadiDolanPaket> &aPaketler, const QDateTime &aBugun)
{
    std::unique_ptr<kalmora::orm::Transaction> tx = aManager.GetConnection().BeginTransaction();
    TBorcIlacService borc(aManager);
    TZayiatService zayiat(aManager);

    // 1. Release each pack from its owed-drug line.
    QList<const TMiadiDolanPaket *> cikacaklar;
    for (const TMiadiDolanPaket &p : aPaketler) {
        TSeriMiad *seri = borc.GetSeriById(p.SeriMiadId);
        if (!seri || seri->SonHareketBolumu() != sftBorcIlac)
            continue;
        TSeriMiadHareket *son = borc.GetSonHareket(p.SeriMiadId);
        TStokHareket *satir = son ? son->StokHareketi() : nullptr;
        if (!satir || satir->FisTipi() != sftBorcIlac || !satir->StokFisi())
            continue;
        // Released only when its wastage line can be written.
        if (!zayiat.FindStokById(p.StokId))
            continue;
        // Just these ids are carried past borc.Load; satir and son are not used after it.
        const int fisId = satir->StokFisi()->Id();
        const int satirId = satir->Id();
        const int seriHareketId = son->Id();
        borc.Load(fisId);
        if (!borc.Entity())
            continue;
        std::unique_ptr<TStokHareketiDto> dto = borc.GetStokHareketiById(satirId);
        if (!dto)
            continue;
        // One pack is one unit, taken towards zero for either sign: 3 becomes 2 and -3 becomes -2,
        // while 1 or -1 reaches 0 and the line itself is deleted.
        const double yeni = dto->Miktar > 0 ? dto->Miktar - 1 : dto->Miktar + 1;
        if (yeni != 0) {
            borc.DeleteSeriMiadHareketiById(satirId, seriHareketId);
            dto = borc.GetStokHareketiById(satirId);
            dto->Miktar = yeni;
            borc.AddUpdateStokHareketi(*dto, QString(), QString(), QString(), QDateTime(), false, 0, false);
        } else {
            borc.DeleteStokHareketiById(satirId);
        }
        borc.Save();
        // Pointers into aPaketler, which stays unchanged through the call, so they hold for the
        // second pass.
        cikacaklar << &p;
    }
    if (cikacaklar.isEmpty())
        return 0;

    // 2. The day's wastage document, with one line a pack.
    if (TZayiat *gunluk = zayiat.GetZayiatByTarih(aBugun)) {
        zayiat.Load(gunluk->Id());
    } else {
        zayiat.New();
        zayiat.Entity()->SetTarih(aBugun);
    }
    for (const TMiadiDolanPaket *p : cikacaklar) {
        TSeriMiad *seri = zayiat.GetSeriById(p->SeriMiadId);
        // The owed-drug documents are already saved here; the throw leaves before Commit, which is
        // what the message's last sentence rests on.
        if (seri && seri->SonDurumu() != smdtStokta)
            throw Exception(QStringLiteral("%1 seri numaralı ürün stokta görünmediği için Zayiat / Miadı Dolan Stok "
                                           "Çıkışı bölümüne aktarılamadı. Hiçbir belge değiştirilmedi.")
                                .arg(p->SeriNo));
        // Not tested for null: the first pass kept just the packs whose product this same lookup
        // found.
        TStok *stok = zayiat.FindStokById(p->StokId);
        TStokHareketiDto h;
        h.FisTipi = sftZayiat;
        h.HareketTipi = shrtCikis;
        h.StokId = stok->Id();
        h.StokTipi = stok->StokTipi();
        h.Miktar = 1;
        h.Fiyat = p->Fiyat;
        h.BrutFiyat = p->Fiyat;
        h.KdvOrani = stok->KdvOrani();
        h.IslemTarihi = aBugun;
        h.RecYazilanStokID = -1;
        h.RecYazilanMiktar = 1;
        zayiat.AddUpdateStokHareketi(h, p->Barkod, p->SeriNo, p->PartiNo, p->MiadTarihi, false, p->SeriMiadId, false);
    }
    zayiat.Save();
    tx->Commit();
    return int(cikacaklar.size());
}

} // namespace BorcIlacZayiatAktarimi
