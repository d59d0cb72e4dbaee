/*
 * Registers the owed-drug, patient-merge, stolen-prescription, collection and register-number
 * windows by class name, and starts the two patient merges. The returned registrations have to be
 * kept by the caller, as the windows are known to the registry only while they live. The two merge
 * commands do not go through those names.
 */
#include "prescription/forms/ReceteAraclari.h"

#include "prescription/BorcIlacService.h"
#include "prescription/forms/FBorcIlac.h"
#include "prescription/forms/FBorcIlacListeleri.h"
#include "prescription/forms/FCalintiRecete.h"
#include "prescription/forms/FManuelHastaBirlestir.h"
#include "prescription/forms/FReceteDefterNoDuzenle.h"
#include "prescription/forms/FReceteSatisTahsilat.h"
#include "ui/WindowRegistry.h"

namespace {
// These codes are matched as text, so the Turkish letters and the dot must stay exactly as
// written.
const QString kHasta = QStringLiteral("tanımlar.hastatanımları");
const QString kRecete = QStringLiteral("satışlar.reçetelisatışlar");
} // namespace

THookRegistrations ReceteAraclari::Register()
{
    THookRegistrations r;
    const QString borc = TBorcIlacService::Bolum();
    r << PencereKaydet<TFBorcIlac>(QStringLiteral("TFBorcIlac"), borc);
    r << PencereKaydet<TFBorcluUrunler>(QStringLiteral("TFBorcluUrunler"), borc);
    r << PencereKaydet<TFBorcluHastalar>(QStringLiteral("TFBorcluHastalar"), borc);
    // This window is registered with an empty section code, unlike the others here, which each
    // name a section.
    r << PencereKaydet<TFRecIlacBitimListesi>(QStringLiteral("TFRecIlacBitimListesi"), {});
    r << PencereKaydet<TFSGKBorcIlac>(QStringLiteral("TFSGKBorcIlac"), borc);
    r << PencereKaydet<TFManuelHastaBirlestir>(QStringLiteral("TFManuelHastaBirlestir"), kHasta);
    r << PencereKaydet<TFAyniKimlikNumaraliHastalar>(QStringLiteral("TFAyniKimlikNumaraliHastalar"), kHasta);
    r << PencereKaydet<TFCalintiRecete>(QStringLiteral("TFCalintiRecete"), QStringLiteral("tanımlar.çalıntıreçeteler"));
    r << PencereKaydet<TFReceteSatisTahsilat>(QStringLiteral("TFReceteSatisTahsilat"), kRecete);
    r << PencereKaydet<TFReceteDefterNoDuzenle>(QStringLiteral("TFReceteDefterNoDuzenle"), kRecete);
    return r;
}

void ReceteAraclari::OtomatikHastaBirlestirme(QWidget *aOwner)
{
    HastaBirlestirme::OtomatikHastaBirlestir(aOwner);
}

void ReceteAraclari::ManuelHastaBirlestirme(QWidget *aOwner)
{
    // The window is named by type, not by string, so this command does not depend on Register
    // having run.
    TFRepoInput::Execute<TFManuelHastaBirlestir>(aOwner, false);
}
