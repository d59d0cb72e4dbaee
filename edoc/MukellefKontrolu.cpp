/*
 * Decides whether a party's registration has to be asked for, and writes a positive answer on its
 * card in one transaction.
 */
#include "edoc/MukellefKontrolu.h"

#include "data/CariBase.h"
#include "data/Hasta.h"
#include "edoc/EBelgeEntegratoru.h"
#include "platform/orm/Connection.h"
#include "platform/orm/ObjectManager.h"

#include <QRegularExpression>

namespace MukellefKontrolu {

bool NumaraTamam(const QString &aVergiNo)
{
    static const QRegularExpression bicim(QStringLiteral("^[0-9]{10,11}$"));
    return bicim.match(aVergiNo.trimmed()).hasMatch();
}

bool Gerekli(const TCariBase *aCari, TEFaturaKullanimTipi aEntegrator)
{
    return aCari && aEntegrator != efktKullanilmayacak && !dynamic_cast<const THasta *>(aCari);
}

void KullaniciKaydet(kalmora::orm::ObjectManager &aManager, TCariBase &aCari, const TMukellefSonucu &aSonuc)
{
    // A failed or negative answer leaves the card as it is, so an earlier registration is not
    // withdrawn.
    if (!aSonuc.Basarili || !aSonuc.Mevcut)
        return;
    std::unique_ptr<kalmora::orm::Transaction> tx = aManager.GetConnection().BeginTransaction();
    try {
        aCari.SetEFaturaKullanicisi(true);
        aCari.SetEFaturaTarih(aSonuc.KayitZamani);
        aCari.SetEFaturaAlias(aSonuc.Etiket);
        aManager.Flush(&aCari);
        tx->Commit();
    } catch (...) {
        tx->Rollback();
        // The setters have already changed the card in memory; reading it again keeps a later
        // flush from writing values that were rolled back.
        aManager.Refresh(&aCari);
        throw;
    }
}

} // namespace MukellefKontrolu
