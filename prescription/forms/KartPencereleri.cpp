/*
 * Registers the doctor, institution, patient, family member and prescription windows under their
 * class names, each with the section code that governs its rights. The registrations are gathered
 * in one object, which the caller must keep for the windows to stay available.
 */
#include "prescription/forms/KartPencereleri.h"

#include "prescription/forms/FDoktor.h"
#include "prescription/forms/FHasta.h"
#include "prescription/forms/FHastaAileFertleri.h"
#include "prescription/forms/FKurum.h"
#include "prescription/forms/FReceteSec.h"
#include "prescription/forms/KartAlanlari.h"
#include "prescription/forms/FRecete.h"
#include "prescription/forms/ReceteDiyaloglari.h"
#include "ui/WindowRegistry.h"

THookRegistrations TKartPencereleri::Register()
{
    THookRegistrations r;
    r << PencereKaydet<TFDoktor>(QStringLiteral("TFDoktor"), QStringLiteral("tanımlar.doktortanımları"));
    r << PencereKaydet<TFKurum>(QStringLiteral("TFKurum"), QStringLiteral("tanımlar.kurumtanımları"));
    r << PencereKaydet<TFHasta>(QStringLiteral("TFHasta"), QStringLiteral("tanımlar.hastatanımları"));
    // The family window shares the patient card's section code, so one right covers both.
    r << PencereKaydet<TFHastaAileFertleri>(QStringLiteral("TFHastaAileFertleri"),
                                                          QStringLiteral("tanımlar.hastatanımları"));
    // These three take their code from TReceteSatisi, so they follow it if it changes; the
    // selection window below has its own literal.
    r << PencereKaydet<TFRecete>(QStringLiteral("TFRecete"), TReceteSatisi::YetkiBolumKodu());
    r << PencereKaydet<TFReceteMuadil>(QStringLiteral("TFReceteMuadil"), TReceteSatisi::YetkiBolumKodu());
    r << PencereKaydet<TFTaniListesi>(QStringLiteral("TFTaniListesi"), TReceteSatisi::YetkiBolumKodu());
    r << PencereKaydet<TFReceteSec>(QStringLiteral("TFReceteSec"), QStringLiteral("satışlar.reçetelisatışlar"));
    return r;
}
