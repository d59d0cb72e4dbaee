// The product service's part of a card merge.

#include "stock/StokService.h"

#include "common/ApplicationExceptions.h"
#include "data/Stok.h"
#include "stock/StokSorgu.h"

namespace {

// Rows of other tables that a surviving card keeps but a deleted one hands
// on. The substance and indication links move only where the main card has
// no link to the same entry; the rest go with the card.
void KalanBaglantilariTasi(kalmora::orm::ObjectManager &aManager, int aKaynak, int aAna)
{
    // Both tables change owner without any condition. The table name goes into the text, while the
    // ids are bound in the order new owner, old owner.
    for (const char *table : {"SIPARIS_HAREKET", "SERI_MIAD"})
        StokSorgu::Yaz(aManager,
                       QStringLiteral("UPDATE %1 SET STOK_ID = ?, ROW_VERSION = ROW_VERSION + 1 WHERE STOK_ID = ?")
                           .arg(QLatin1String(table)),
                       {aAna, aKaynak});
    const QList<QPair<QString, QString>> baglar{{QStringLiteral("STOK_ETKEN"), QStringLiteral("STOK_ETKEN_MADDE_ID")},
                                                {QStringLiteral("STOK_ENDIKASYON"),
                                                 QStringLiteral("STOK_ENDIKASYON_MADDE_ID")}};
    // The bound ids are the new owner, the old owner and the card searched for an equal link. IS
    // NOT DISTINCT FROM treats two nulls as equal, so an empty link does not move to a card that
    // already has one. If the source has entries 5 and 7 and the main card has 5, only 7 moves.
    for (const auto &[table, madde] : baglar) {
        StokSorgu::Yaz(aManager,
                       QStringLiteral("UPDATE %1 k SET STOK_ID = ?, ROW_VERSION = k.ROW_VERSION + 1 WHERE k.STOK_ID = ? "
                                      "AND NOT EXISTS (SELECT 1 FROM %1 a WHERE a.STOK_ID = ? "
                                      "AND a.%2 IS NOT DISTINCT FROM k.%2)")
                           .arg(table, madde),
                       {aAna, aKaynak, aAna});
        // Must follow the update: what still carries the source's id by now is a link the main
        // card already has, such as entry 5 above. Run first, it would delete the links that
        // should move.
        StokSorgu::Yaz(aManager, QStringLiteral("DELETE FROM %1 WHERE STOK_ID = ?").arg(table), {aKaynak});
    }
}

} // namespace

// Compares the distinct source barcodes the main card lacks with the main card's empty slots, and
// throws before either card is changed. With one empty slot and two new barcodes, 2 > 1 refuses
// the merge; an exact fit passes.
void TStokService::BirlestirmeBarkodKontrol(const TStok &aAnaStok, const TStok &aBirlestirilecekStok)
{
    QStringList eksik;
    int bos = 0;
    for (int i = 0; i < 10; ++i) {
        if (BarkodSlot(aAnaStok, i).isEmpty())
            ++bos;
        const QString b = BarkodSlot(aBirlestirilecekStok, i);
        // A barcode standing twice on the source counts once, because StokBirlestir also gives it
        // a single slot.
        if (b.isEmpty() || eksik.contains(b))
            continue;
        bool anadaVar = false;
        for (int j = 0; j < 10 && !anadaVar; ++j)
            anadaVar = BarkodSlot(aAnaStok, j) == b;
        if (!anadaVar)
            eksik << b;
    }
    if (eksik.size() > bos)
        throw Exception(QStringLiteral("Ana stokta birleştirilecek stoğun barkodları için yeterli boş barkod alanı yok "
                                       "(%1 barkod, %2 boş alan): %3\r\nBirleştirme yapılmadı.")
                            .arg(eksik.size())
                            .arg(bos)
                            .arg(eksik.join(QStringLiteral(", "))));
}

QStringList TStokService::BirlestirmeUrunSutunlari()
{
    // Names are given as table, dot, column. Not every entry is a row that moves: StokBirlestir
    // deletes the source's STOK_FIYAT rows.
    return {QStringLiteral("STOK_HAREKET.STOK_ID"),        QStringLiteral("STOK_HAREKET.REC_YAZILAN_STOK_ID"),
            QStringLiteral("SERI_MIAD.STOK_ID"),           QStringLiteral("STOK_FIYAT.STOK_ID"),
            QStringLiteral("STOK_SAYIM.STOK_ID"),          QStringLiteral("STOK_SAYIM_SERI_MIAD.STOK_ID"),
            QStringLiteral("TEMP_SIPARIS.STOK_ID"),        QStringLiteral("TEMP_BORC_ILAC.STOK_ID"),
            QStringLiteral("RESMI_FATURA_HAREKET.STOK_ID"), QStringLiteral("SERI_MIAD_YEDEK.STOK_ID"),
            QStringLiteral("SIPARIS_HAREKET.STOK_ID"),     QStringLiteral("STOK_ETKEN.STOK_ID"),
            QStringLiteral("STOK_ENDIKASYON.STOK_ID")};
}

// Checks the cards, copies barcodes, deletes the source's prices, has the movement service move
// the movements, and then either keeps the source with one barcode less or hands on its links and
// deletes it.
void TStokService::StokBirlestir(int aAnaStokId, int aBirlestirilecekStokId, bool &aSorunluSilinenSeriVar,
                                 const QString &aBirlestirilecekBarkod, bool aIegmFiyat, const QString &aRaporKlasoru)
{
    TStok *ana = GetById(aAnaStokId);
    TStok *kaynak = GetById(aBirlestirilecekStokId);
    if (!ana || !kaynak)
        throw Exception(QStringLiteral("AnaStok yada Birleştirilecek Stokdan Biri Bulunamadı!"));
    if (ana == kaynak)
        throw Exception(QStringLiteral("Bir stok kartı kendisiyle birleştirilemez!"));

    // The barcode argument only switches this step on; every barcode of the source is copied, not
    // just that one. The check runs first so that no slot is filled when they do not all fit.
    if (!aIegmFiyat && !aBirlestirilecekBarkod.isEmpty()) {
        BirlestirmeBarkodKontrol(*ana, *kaynak);
        for (int i = 0; i < 10; ++i) {
            const QString b = BarkodSlot(*kaynak, i);
            if (b.isEmpty())
                continue;
            // Searched again for each barcode, so one copied a moment ago is already found and
            // does not take a second slot.
            bool var = false;
            for (int j = 0; j < 10 && !var; ++j)
                var = BarkodSlot(*ana, j) == b;
            if (var)
                continue;
            for (int j = 0; j < 10; ++j)
                if (BarkodSlot(*ana, j).isEmpty()) {
                    SetBarkodSlot(*ana, j, b);
                    // Without this break the same barcode would fill every remaining empty slot.
                    break;
                }
        }
        Save(ana);
    }

    // The source's prices go; the main card's stay as they are.
    StokSorgu::Yaz(*FManager, QStringLiteral("DELETE FROM STOK_FIYAT WHERE STOK_ID = ?"), {kaynak->Id()});
    const bool tasindi = FStokHareketService->StokKartHareketleriniDegistir(kaynak, ana, aSorunluSilinenSeriVar,
                                                                           aBirlestirilecekBarkod, aIegmFiyat,
                                                                           aRaporKlasoru);

    // In this mode a source with two or more barcodes gives up only the merged one and lives on,
    // so the return below skips both the link move and the delete. With fewer, it goes on to the
    // common ending.
    if (aIegmFiyat) {
        int dolu = 0;
        for (int i = 0; i < 10; ++i)
            dolu += BarkodSlot(*kaynak, i).isEmpty() ? 0 : 1;
        if (dolu >= 2) {
            // When the first slot is the one given up, the next filled slot moves into it, since
            // the price lists read BARKOD_1 as the product's barcode. A, empty, C becomes C,
            // empty, empty.
            if (kaynak->Barkod1() == aBirlestirilecekBarkod) {
                for (int i = 1; i < 10; ++i)
                    if (!BarkodSlot(*kaynak, i).isEmpty()) {
                        kaynak->SetBarkod1(BarkodSlot(*kaynak, i));
                        SetBarkodSlot(*kaynak, i, QString());
                        break;
                    }
            } else {
                // In a later slot the barcode is simply cleared and the gap stays; the first slot
                // is not affected.
                for (int i = 1; i < 10; ++i)
                    if (BarkodSlot(*kaynak, i) == aBirlestirilecekBarkod) {
                        SetBarkodSlot(*kaynak, i, QString());
                        break;
                    }
            }
            Save(kaynak);
            return;
        }
    }
    if (tasindi) {
        // The links move while the source card still exists; after the delete there would be no
        // card to take them from.
        KalanBaglantilariTasi(*FManager, kaynak->Id(), ana->Id());
        Delete(kaynak);
    }
}
