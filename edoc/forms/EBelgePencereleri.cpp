#include "edoc/forms/EBelgePencereleri.h"

#include "edoc/EBelgeTools.h"
#include "edoc/forms/FEArsivPortal.h"
#include "edoc/forms/FEArsivPortalEx.h"
#include "edoc/forms/FEBelgeSeriNoUret.h"
#include "edoc/forms/FEBelgeYonetimi.h"
#include "edoc/forms/FGIBCariDetay.h"
#include "edoc/forms/EBelgePencereAraclari.h"
#include "edoc/forms/FFaturaYazdir.h"
#include "edoc/forms/FKesilenFaturalar.h"
#include "edoc/forms/FKurumFaturasi.h"
#include "edoc/forms/FResmiFatura.h"
#include "edoc/forms/FResmiFaturaSec.h"
#include "edoc/forms/FUblShow.h"
#include "invoice/forms/FFatura.h"
#include "ui/FRepoForm.h"

THookRegistrations TEBelgePencereleri::Register()
{
    THookRegistrations r;
    // An invoice too old for a day-coded series asks for one.
    r << EBelgeTools::SeriNoUret.Install(&TFEBelgeSeriNoUret::SeriNoSor);
    // The cards' "Adres Sorgula": the taxpayer lookup, by class name.
    r << PencereKaydet<TFGIBCariDetay>(QStringLiteral("TFGIBCariDetay"));
    // "Satış / Şahıs Faturası", opened from the menu and by the documents it invoices.
    r << PencereKaydet<TFResmiFatura>(QStringLiteral("TFResmiFatura"));
    // "e-Belge Yönetimi": the batch send and receive, previews and state queries.
    r << PencereKaydet<TFEBelgeYonetimi>(QStringLiteral("TFEBelgeYonetimi"));
    // The invoice form's "Fatura İptal" of an e-archive invoice, at the chosen integrator.
    r << TFFatura::EArsivIptalEdici.Install([](const QString &aFaturaNo) {
        TInvoiceResultDto sonuc;
        if (!EBelgePencereAraclari::EntegratordeCalistir(QStringLiteral("Fatura İptal"), [&](IEBelgeEntegratoru &e) {
                sonuc = e.EArsivIptal(aFaturaNo);
            })) {
            sonuc.Result = dpError;
            sonuc.ResultDescription = QStringLiteral("e-Fatura entegratörü seçilmemiş.");
        }
        return sonuc;
    });
    // The e-document viewer, opened with a document's files.
    r << PencereKaydet<TFUblShow>(QStringLiteral("TFUblShow"));
    r << PencereKaydet<TFFaturaYazdir>(QStringLiteral("TFFaturaYazdir"));
    r << PencereKaydet<TFKesilenFaturalar>(QStringLiteral("TFKesilenFaturalar"), QStringLiteral("satışlar.kesilenfaturalar"));
    r << PencereKaydet<TFKurumFaturasi>(QStringLiteral("TFKurumFaturasi"));
    r << PencereKaydet<TFResmiFaturaSec>(QStringLiteral("TFResmiFaturaSec"));
    // The e-archive portal: the invoice filled in, and the next free number.
    r << PencereKaydet<TFEArsivPortal>(QStringLiteral("TFEArsivPortal"));
    r << PencereKaydet<TFEArsivPortalEx>(QStringLiteral("TFEArsivPortalEx"));
    return r;
}
