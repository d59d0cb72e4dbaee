/*
 * Registers six drug-information windows under their class-name keys and opens one of them for a
 * stock item. Register gathers the registrations into one object for the caller to hold.
 * UrunBilgisiAc does not use that object: it looks up the page address for the stock item, then
 * runs the window modally with it.
 */
#include "druginfo/forms/VademecumPencereleri.h"

#include "druginfo/VademecumIsleri.h"
#include "druginfo/forms/FVademecumEtkilesim.h"
#include "druginfo/forms/FVademecumIlacBilgi.h"
#include "druginfo/forms/FVademecumKayit.h"
#include "druginfo/forms/FVademecumLabaSaba.h"
#include "druginfo/forms/FUrunTarif.h"
#include "druginfo/forms/FVademecumStokOneri.h"

#include "common/ApplicationExceptions.h"
#include "common/ToolsDialogs.h"
#include "stock/IlacBilgisi.h"

THookRegistrations TVademecumPencereleri::Register()
{
    THookRegistrations r;
    // An unavailable service yields an empty set, before a window or caption is touched.
    if (!VademecumIsleri::Kullanilabilir())
        return r;
    r << PencereKaydet<TFVademecumIlacBilgi>(QStringLiteral("TFVademecumIlacBilgi"));
    r << PencereKaydet<TFVademecumEtkilesim>(QStringLiteral("TFVademecumEtkilesim"));
    r << PencereKaydet<TFVademecumStokOneri>(QStringLiteral("TFVademecumStokOneri"));
    r << PencereKaydet<TFVademecumKayit>(QStringLiteral("TFVademecumKayit"));
    r << PencereKaydet<TFVademecumLabaSaba>(QStringLiteral("TFVademecumLabaSaba"));
    r << PencereKaydet<TFUrunTarif>(QStringLiteral("TFUrunTarif"));
    // The caption key must equal the registration key above; TFVademecumLabaSaba and TFUrunTarif
    // get no caption here.
    TWindowRegistry::Instance().SetCaption(QStringLiteral("TFVademecumIlacBilgi"), QStringLiteral("Vademecum İlaç Bilgileri"));
    TWindowRegistry::Instance().SetCaption(QStringLiteral("TFVademecumEtkilesim"), QStringLiteral("İlaç Etkileşim"));
    TWindowRegistry::Instance().SetCaption(QStringLiteral("TFVademecumStokOneri"), QStringLiteral("Vademecum Ürün Öneri"));
    TWindowRegistry::Instance().SetCaption(QStringLiteral("TFVademecumKayit"), QStringLiteral("Vademecum Kayıt"));
    return r;
}

void TVademecumPencereleri::UrunBilgisiAc(int aStokId, QWidget *aOwner)
{
    if (aStokId <= 0)
        return;
    // The try spans lookup, creation and the modal run, so an Exception from any of them ends as a
    // dialog and does not reach the caller.
    try {
        const IlacBilgisi::TCevap c = IlacBilgisi::GetIlacBilgisiUrl(aStokId);
        if (!c.Basarili) {
            Tools::MessageDialog(QStringLiteral("Vademecum"), QStringLiteral("Error : ") + c.Hata);
            return;
        }
        auto form = TFRepoForm::CreateAndSetupForm<TFVademecumIlacBilgi>(aOwner, {QStringLiteral("Url"), c.Url});
        TFRepoForm::Execute(std::move(form), fskModal);
    } catch (const Exception &e) {
        Tools::MessageDialog(QStringLiteral("Vademecum"), QStringLiteral("Error : ") + e.Message());
    }
}
