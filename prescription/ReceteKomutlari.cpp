/*
 * Carries out two commands on a saved prescription: deleting it and printing its information
 * receipt. Both reach outside this library through hooks that may be empty, so each tests its hook
 * before using it. Sil removes a registered prescription at Cetas before it touches the local
 * record, and if the local delete then does not happen it clears the link, so that the two sides
 * agree. BilgiFisiYazdir checks the register's departments, fills the receipt from the
 * prescription and passes it to the installed printer, showing errors itself.
 */
#include "prescription/ReceteKomutlari.h"

#include "common/ApplicationExceptions.h"
#include "common/Interaction.h"
#include "common/ToolsDialogs.h"
#include "data/AppManager.h"
#include "data/EczaneParametreleri.h"
#include "data/Recete.h"
#include "data/ProgramParametreleri.h"
#include "data/Stok.h"
#include "data/StokDepartman.h"
#include "db/connection/DBConnection.h"
#include "data/StokHareket.h"
#include "prescription/ReceteService.h"

namespace ReceteKomutlari {

namespace {

// Asked on both ways through Sil: for a plain local delete, and again after a successful removal
// at Cetas.
const QString kSilmeSorusu = QStringLiteral("Reçete Norviktan Silinecektir! Silme işlemine devam etmek istiyor musunuz?");

} // namespace

TSilmeSonucu Sil(TReceteService &aService, TRecete *aRecete)
{
    if (!aRecete)
        return TSilmeSonucu::Vazgecildi;
    // The program's parameters as they stand now, not a copy the service took.
    const TEczaneParametreleri *ep = TAppManager::GetInstance().EczaneParametreleri();
    // The Cetas way is taken when both hold: Cetas is active and this prescription was sent.
    // Missing parameters count as inactive.
    if (!(ep && ep->CetasActive) || !aRecete->CetasGonderildi()) {
        // DeleteRecete runs only after a yes. A refusal and a delete that returns false give the
        // caller the same result.
        if (Tools::ConfirmationDialog(QStringLiteral("Onay"), kSilmeSorusu, mbNo) && aService.DeleteRecete(aRecete))
            return TSilmeSonucu::Silindi;
        return TSilmeSonucu::Vazgecildi;
    }
    // Tested before the question, so that the user does not confirm a removal that cannot be
    // carried out.
    if (!*CetasReceteSil) {
        Tools::MessageDialog(QStringLiteral("Uyarı"),
                             QStringLiteral("Reçete CETAS sistemine kaydedilmiştir. CETAS bağlantısı olmadan silinemez."));
        return TSilmeSonucu::Vazgecildi;
    }
    if (!Tools::ConfirmationDialog(QStringLiteral("CETAS Onay"),
                                   QStringLiteral("Silinmek istenen Reçete CETAS sistemine kaydedilmiştir. Reçete CETAS "
                                                  "sisteminden silinecektir! Silme işlemine devam etmek istiyor musunuz?"),
                                   mbNo))
        return TSilmeSonucu::Vazgecildi;
    // The remote removal comes before the local one because the Cetas id lives in the local
    // record: deleted first, it would leave nothing to retry with if Cetas refused.
    const TCetasSilmeCevabi cevap = (*CetasReceteSil)(aRecete->CetasReceteId());
    TNotification n;
    n.TimeOut = 6;
    n.Text = cevap.Aciklama;
    // Every status but 1 counts as failure, the default 0 included. The local record and its Cetas
    // link stay untouched, so the command can be repeated.
    if (cevap.Status != 1) {
        n.Title = QStringLiteral("CETAS Hata");
        n.Rgb = TNotification::ErrorRgb;
        Tools::Interaction().Notify(n);
        return TSilmeSonucu::Vazgecildi;
    }
    n.Title = QStringLiteral("CETAS Başarılı");
    n.Rgb = TNotification::SuccessRgb;
    n.Height = 80;
    Tools::Interaction().Notify(n);
    // The Cetas side is already gone here, so a no, or a delete that returns false, must not end
    // as Vazgecildi; it falls through to clearing the link.
    if (Tools::ConfirmationDialog(QStringLiteral("Onay"), kSilmeSorusu, mbNo) && aService.DeleteRecete(aRecete))
        return TSilmeSonucu::Silindi;
    // Gone at Cetas: the prescription stays here as one never sent.
    aRecete->SetCetasReceteId(0);
    // This flag decides the branch at the top of Sil: once false, the next delete is a plain local
    // one and does not ask Cetas again.
    aRecete->SetCetasGonderildi(false);
    aRecete->SetCetasMajistralKod({});
    // Stores the cleared link; otherwise a later read would bring back the id of a registration
    // that no longer exists.
    aService.Save(aRecete);
    return TSilmeSonucu::CetasKaydiKaldirildi;
}

// True says that a printer was installed, not that the receipt was printed: an error is shown here
// and the result is still true.
bool BilgiFisiYazdir(TRecete &aRecete, const QString &aHesapUnvani)
{
    if (!*BilgiFisiYazici)
        return false;
    try {
        // The register books the three amounts on departments of their own.
        const TProgramParametreleri *p = TAppManager::GetInstance().ProgramParametreleri();
        auto manager = TDBConnection::GetInstance().CreateObjectManager();
        // Stops at the first department that is not set or no longer exists and names it in the
        // error. With ids 3, 0 and 5, where 3 exists, the message names "Fiyat Farkı" and 5 is not
        // looked up. Without program parameters all ids are 0, so "HKP" is named.
        for (const auto &[id, ad] : {std::pair{p ? p->OkcHKPDepartmanId : 0, "HKP"},
                                     std::pair{p ? p->OkcFiyatFarkiDepartmanId : 0, "Fiyat Farkı"},
                                     std::pair{p ? p->OkcMuayeneUcretiDepartmanId : 0, "Muayene Ücreti"}})
            if (id <= 0 || !manager->Find<TStokDepartman>(id))
                throw Exception(QString::fromUtf8(ad) + QStringLiteral(" için departman tanımlanmamış"));
        TOkcBilgiFisiDto b;
        b.Id = b.StokFisId = aRecete.Id();
        b.HesapUnvani = aHesapUnvani;
        b.Tarih = aRecete.Tarih();
        b.FisTipi = sftReceteliSatis;
        b.FisNo = aRecete.No();
        // The amount due on this receipt is price difference plus drug contribution: 12.50 and
        // 30.00 give 42.50. The prescription and examination contributions travel in their own
        // fields and are not added.
        b.OdenecekTutar = aRecete.FiyatFarkiToplam() + aRecete.IlacKatPayiToplam();
        b.IskontoToplam = aRecete.IskontoToplam();
        b.FiyatFarkiToplam = aRecete.FiyatFarkiToplam();
        b.IlacKatPayiToplam = aRecete.IlacKatPayiToplam();
        b.RecKatilimElden = aRecete.RecKatilimElden();
        b.RecKatilimMaastan = aRecete.RecKatilimMaastan();
        b.MuayeneKatilimElden = aRecete.MuayeneKatilimElden();
        b.MuayeneKatilimMaastan = aRecete.MuayeneKatilimMaastan();
        std::vector<TOkcBilgiFisiStokHareketDto> satirlar;
        // The values are matched to the row's fields by position, so their order must follow
        // TOkcBilgiFisiStokHareketDto. A line without a product is kept with an empty name.
        for (TStokHareket *h : aRecete.StokHareketleri().Items())
            satirlar.push_back({h->Stok() ? h->Stok()->UrunAdi() : QString(), h->Miktar(), h->Fiyat(), h->Tutar(), h->KdvOrani()});
        (*BilgiFisiYazici)(b, satirlar);
    } catch (const std::exception &e) {
        Tools::MessageDialog(QStringLiteral("Bilgi Fişi Hata"), QString::fromUtf8(e.what()));
    }
    return true;
}

} // namespace ReceteKomutlari
