/*
 * Sends retail exits as one sale through a tracking client and brings each pack's outcome back
 * into the caller's list. The packs are copied into a document, the client writes its answers
 * there, and the results are then read back by position, so the two lists must keep the same
 * order.
 */
#include "tracking/ItsGunSonuBildirimi.h"

namespace ItsGunSonu {

bool PerakendeSatisBildir(IItsIslemleriService &aIts, QList<TITSSeriBildirimItem> &aItems, QString &aGlnNo,
                          QString &aHata)
{
    if (!aIts.ITSKontrol())
        return false;
    aGlnNo = QStringLiteral("0000000000000");
    aHata.clear();
    TITSIslemleriDto dto(sftPerakendeSatis, aGlnNo, QString(), true);
    for (const TITSSeriBildirimItem &item : std::as_const(aItems))
        dto.Add(std::make_unique<TSeriNoItemDto>(item.SeriMiadHareketId, QString(), item.Barkod, item.SeriNo,
                                                 item.PartiNo, item.MiadTarihi, false, item.UrunAdi, shrtCikis));
    aIts.Satis_ITSOnay(dto);
    for (qsizetype i = 0; i < aItems.size(); ++i) {
        const TSeriNoItemDto &p = *dto.SeriItems[static_cast<size_t>(i)];
        TITSSeriBildirimItem &item = aItems[i];
        // A failure text goes only to packs without an answer: if the third request of 450 packs
        // fails, the first 400 keep their results.
        if (p.Cevaplandi && p.ItsBildirim)
            item.Aciklama.clear();
        else if (p.Cevaplandi)
            item.Aciklama = p.Aciklama.isEmpty() ? QStringLiteral("İTS kabul etmedi (kod %1)").arg(p.ResultCode)
                                                 : p.Aciklama;
        else if (dto.OperationFailed && !dto.ExceptionMsg.isEmpty())
            item.Aciklama = dto.ExceptionMsg;
        else
            item.Aciklama = QStringLiteral("İTS bu ürün için cevap vermedi");
    }
    return true;
}

TITSSatisBildirici Bildirici(std::function<std::unique_ptr<IItsIslemleriService>()> aIstemci)
{
    return [aIstemci = std::move(aIstemci)](QList<TITSSeriBildirimItem> &aItems, QString &aGlnNo, QString &aHata) {
        // Without a client the run ends in false, with the list and the GLN untouched.
        const std::unique_ptr<IItsIslemleriService> its = aIstemci ? aIstemci() : nullptr;
        return its && PerakendeSatisBildir(*its, aItems, aGlnNo, aHata);
    };
}

} // namespace ItsGunSonu
