/*
 * Moves chosen lines of a saved owed-drug document onto a new retail sale. The sale is built
 * through the invoice service on the same object manager, and SQL then shifts the pack records
 * from the old lines to the new ones and removes the old lines. All of it happens in one
 * transaction, after which the owed-drug document is reloaded.
 */
#include "retail/BorcIlacPerakende.h"

#include "data/BorcIlac.h"
#include "data/Fatura.h"
#include "data/Hasta.h"
#include "data/Stok.h"
#include "data/StokHareket.h"
#include "invoice/FaturaService.h"
#include "platform/orm/Connection.h"
#include "prescription/BorcIlacService.h"
#include "stock/StokSorgu.h"

int BorcIlacPerakende::PerakendeyeAktar(TBorcIlacService &aBorc, const QStringList &aTransientIds)
{
    TBorcIlac *borc = aBorc.Entity();
    if (!borc || !borc->Cari() || borc->Id() < 1)
        return 0;
    QList<TStokHareket *> satirlar;
    // Ids that match no line, and lines that are unsaved or have no product, are skipped silently.
    for (const QString &t : aTransientIds)
        if (TStokHareket *h = aBorc.FindStokHareketByTransientId(t); h && h->Id() > 0 && h->Stok())
            satirlar << h;
    if (satirlar.isEmpty())
        return 0;
    const int hastaId = borc->Cari()->Id();
    const int fisId = borc->Id();
    kalmora::orm::ObjectManager &m = aBorc.ObjectManager();
    TFaturaService fatura(m);
    std::unique_ptr<kalmora::orm::Transaction> t = m.GetConnection().BeginTransaction();
    try {
        fatura.New(sftPerakendeSatis, true);
        TFatura *satis = fatura.Entity();
        satis->SetCari(aBorc.FindHastaByID(hastaId));
        satis->SetTarih(QDateTime::currentDateTime());
        // Pairs each old line id with its new line object; the new id is read only after Save.
        QList<QPair<int, TStokHareket *>> tasinacak;
        for (TStokHareket *h : satirlar) {
            TStokHareketiDto dto;
            dto.FisTipi = sftPerakendeSatis;
            dto.HareketTipi = shrtCikis;
            dto.StokId = h->Stok()->Id();
            dto.StokTipi = h->Stok()->StokTipi();
            dto.Miktar = h->Miktar();
            dto.MalFazlasi = h->MalFazlasi();
            dto.Fiyat = h->Fiyat();
            dto.BrutFiyat = h->BrutFiyat();
            dto.IndirimliFiyat = h->BrutFiyat();
            dto.KdvOrani = h->KdvOrani();
            dto.IslemTarihi = satis->Tarih();
            dto.RecYazilanStokID = -1;
            dto.RecYazilanMiktar = 1;
            tasinacak.append({h->Id(), fatura.AddUpdateStokHareketi(dto, QString(), QString(), QString(), QDateTime(),
                                                                    false, 0, false)});
        }
        // The total is calculated first because the cash collection below takes its amount from
        // it.
        fatura.FisiHesapla(false);
        fatura.AddUpdateNakitTahsilat(satis->Toplam(), false);
        fatura.Save();
        for (const auto &[eski, yeni] : tasinacak) {
            StokSorgu::Yaz(m,
                           QStringLiteral("UPDATE SERI_MIAD SET SON_HAREKET_BOLUMU = 2, ROW_VERSION = ROW_VERSION + 1 "
                                          "WHERE ID IN (SELECT SERI_MIAD_ID FROM SERI_MIAD_HAREKET WHERE STOK_HAREKET_ID = ?)"),
                           {eski});
            StokSorgu::Yaz(m,
                           QStringLiteral("UPDATE SERI_MIAD_HAREKET SET STOK_HAREKET_ID = ?, HAREKET_FIS_TIPI = 2, "
                                          "ROW_VERSION = ROW_VERSION + 1 WHERE STOK_HAREKET_ID = ?"),
                           {yeni->Id(), eski});
            StokSorgu::Yaz(m, QStringLiteral("DELETE FROM STOK_HAREKET WHERE ID = ?"), {eski});
        }
        // If every line was moved, the sum is null and coalesce turns it into 0.
        StokSorgu::Yaz(m,
                       QStringLiteral("UPDATE STOK_FIS SET TOPLAM = coalesce((SELECT sum(TUTAR) FROM STOK_HAREKET WHERE "
                                      "STOK_FIS_ID = ?), 0), ROW_VERSION = ROW_VERSION + 1 WHERE ID = ?"),
                       {fisId, fisId});
        const int id = satis->Id();
        t->Commit();
        aBorc.KayitliHalineDon(hastaId);
        return id;
    } catch (...) {
        if (t->IsActive())
            t->Rollback();
        // A failing reload is swallowed so that the caller receives the original error.
        try {
            aBorc.KayitliHalineDon(hastaId);
        } catch (...) {
        }
        throw;
    }
}
