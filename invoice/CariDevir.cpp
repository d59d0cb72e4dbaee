/*
 * Posts the opening movement of a current account: the kind, the card and the amount are checked
 * first, and only then is a movement created, filled and saved through TCKBHareketService.
 */
#include "invoice/CariDevir.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDocumentKinds.h"
#include "common/ToolsNumbers.h"
#include "data/CKBHareket.h"
#include "data/CariBase.h"
#include "data/CKBHareketService.h"

namespace CariDevir {

int HareketEkle(kalmora::orm::ObjectManager &aManager, TCariBase *aCari, TCKBTipi aTip, double aTutar)
{
    if (aTip != ckbBorcDekontu && aTip != ckbAlacakDekontu)
        throw Exception(QStringLiteral("Devir hareketi yalnızca borç veya alacak dekontu olabilir."));
    // The movement refers to the card, so the card must have been saved and have its id before
    // this is called.
    if (!aCari || aCari->Id() <= 0)
        throw Exception(QStringLiteral("Devir hareketi kaydedilmiş bir cari karta girilir."));
    const TCKBHareketTipi yon = Tools::CKBFisTipiToCKBHareketTipi(aTip);
    // Rounded before the test, so 0.004 becomes 0.00 and is refused instead of being stored as an
    // empty movement.
    const double tutar = Tools::RoundDecimal(aTutar, 2);
    // A negative carry-over would post on the other side under this kind's name.
    if (!(tutar > 0))
        throw Exception(yon == ckbhBorc ? QStringLiteral("Borç Tutarı Girilmemiş!")
                                        : QStringLiteral("Alacak Tutarı Girilmemiş!"));
    TCKBHareketService service(aManager);
    service.New();
    TCKBHareket *h = service.Entity();
    h->SetCari(aCari);
    h->SetFisTipi(aTip);
    h->SetHareketTipi(yon);
    h->SetBorcAlacak(tutar);
    h->SetTutar(tutar);
    h->SetIslemTarihi(QDateTime::currentDateTime());
    h->SetAciklama(Aciklama);
    service.Save(h);
    // Read after Save, while the service that made the movement is still alive.
    return h->Id();
}

} // namespace CariDevir
