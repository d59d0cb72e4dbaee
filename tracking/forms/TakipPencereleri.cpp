#include "tracking/forms/TakipPencereleri.h"

#include "stock/TakipIstemcileri.h"
#include "tracking/forms/FITSSonuc2.h"
#include "tracking/forms/FITSTopluBildirim.h"
#include "tracking/forms/FKarekodSorgulama.h"
#include "tracking/forms/FItsSonuc.h"
#include "tracking/forms/FStokAffiIslemleri.h"
#include "tracking/forms/FTopluUtsCikis.h"
#include "tracking/forms/FTopluUtsGiris.h"
#include "tracking/forms/FUtsAlmaBildirimSonuc.h"

#include <QWidget>

THookRegistrations TTakipPencereleri::Register()
{
    THookRegistrations r;
    // Result and pick windows open from the documents that notify; their
    // rights are those of the document.
    r << PencereKaydet<TFItsSonuc>(QStringLiteral("TFItsSonuc"));
    r << PencereKaydet<TFITSSonuc2>(QStringLiteral("TFITSSonuc2"));
    r << PencereKaydet<TFUtsAlmaBildirimSonuc>(QStringLiteral("TFUtsAlmaBildirimSonuc"));
    r << PencereKaydet<TFTopluUtsGiris>(QStringLiteral("TFTopluUtsGiris"));
    r << PencereKaydet<TFTopluUtsCikis>(QStringLiteral("TFTopluUtsCikis"));
    // The bulk notification opens from its menu item.
    r << PencereKaydet<TFITSTopluBildirim>(QStringLiteral("TFITSTopluBildirim"));
    // The stock amnesty opens from its menu item after the count warning.
    r << PencereKaydet<TFStokAffiIslemleri>(QStringLiteral("TFStokAffiIslemleri"));
    // The data-matrix query opens from its menu item.
    r << PencereKaydet<TFKarekodSorgulama>(QStringLiteral("TFKarekodSorgulama"));
    r << TakipSonuclari::ItsSonucPenceresi.Install([](QObject *aOwner, TITSIslemleriDto &aDto) {
        TFItsSonuc::Execute(qobject_cast<QWidget *>(aOwner), aDto);
    });
    r << TakipSonuclari::UtsAlmaBildirimSecimi.Install([](QObject *aOwner, THareketBildirimResultDto &aSonuc) {
        return TFUtsAlmaBildirimSonuc::Sec(qobject_cast<QWidget *>(aOwner), aSonuc);
    });
    return r;
}
