/*
 * Builds the list of registrations through which the prescription report and history windows are
 * known by name. Register calls PencereKaydet for one form class after another, passing the class
 * name as text and, where the window has one, its right code, and collects the results in a single
 * list. Nothing is stored in this namespace, so the returned list is all the caller gets and has
 * to take over. A new window needs its header included above and an entry of its own in Register.
 */
#include "report/prescription/forms/ReceteRaporPencereleri.h"

#include "report/prescription/forms/FBorcluHastalarListesi.h"
#include "report/prescription/forms/FOzelReceteListesi.h"
#include "report/prescription/forms/FReceteRapor_DoktorIlaclariListesi.h"
#include "report/prescription/forms/FReceteRapor_DoktorReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_DoktorlarListesi.h"
#include "report/prescription/forms/FReceteRapor_HastaIlaclariListesi.h"
#include "report/prescription/forms/FReceteRapor_HastaReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_HastalarListesi.h"
#include "report/prescription/forms/FReceteRapor_KurumReceteleriListesi.h"
#include "report/prescription/forms/FReceteRapor_KurumaAitHastalar.h"
#include "report/prescription/forms/FReceteRapor_KurumlarListesi.h"
#include "report/prescription/forms/FReceteRapor_KymtReceteler.h"
#include "report/prescription/forms/FReceteRapor_ReceteKayitDefteri.h"
#include "report/prescription/forms/FSGKRaporluIlacKontrol.h"
#include "report/prescription/forms/GecmisPencereleri.h"
#include "ui/FRepoForm.h"

namespace ReceteRaporPencereleri {

THookRegistrations Register()
{
    THookRegistrations r;
    // The type argument and the name string are not tied together by the compiler. A copied entry
    // with just one of the two changed still builds, and registers a form under another form's
    // name.
    r << PencereKaydet<TFReceteRapor_KurumlarListesi>(
        QStringLiteral("TFReceteRapor_KurumlarListesi"),
        QStringLiteral("raporlar.reçeteraporları.kurumreceteraporları.kurumlarlistesi"));
    // The right codes are plain text that the compiler cannot check, and their spelling differs
    // between groups: kurumreceteraporları has a c where doktorreçeteraporları and
    // hastareçeteraporları have a ç. Copy a code exactly as it stands instead of making it
    // uniform.
    r << PencereKaydet<TFReceteRapor_DoktorlarListesi>(
        QStringLiteral("TFReceteRapor_DoktorlarListesi"),
        QStringLiteral("raporlar.reçeteraporları.doktorreçeteraporları.doktorlarlistesi"));
    r << PencereKaydet<TFReceteRapor_HastalarListesi>(
        QStringLiteral("TFReceteRapor_HastalarListesi"),
        QStringLiteral("raporlar.reçeteraporları.hastareçeteraporları.hastalarlistesi"));
    r << PencereKaydet<TFReceteRapor_HastaReceteleriListesi>(
        QStringLiteral("TFReceteRapor_HastaReceteleriListesi"),
        QStringLiteral("raporlar.reçeteraporları.hastareçeteraporları.hastareçetelerilistesi"));
    r << PencereKaydet<TFReceteRapor_KurumaAitHastalar>(
        QStringLiteral("TFReceteRapor_KurumaAitHastalar"),
        QStringLiteral("raporlar.reçeteraporları.kurumreceteraporları.kurumaaithastalarlistesi"));
    r << PencereKaydet<TFReceteRapor_DoktorIlaclariListesi>(
        QStringLiteral("TFReceteRapor_DoktorIlaclariListesi"),
        QStringLiteral("raporlar.reçeteraporları.doktorreçeteraporları.doktorilaçlarılistesi"));
    r << PencereKaydet<TFReceteRapor_KurumReceteleriListesi>(
        QStringLiteral("TFReceteRapor_KurumReceteleriListesi"),
        QStringLiteral("raporlar.reçeteraporları.kurumreceteraporları.kurumreçetelerilistesi"));
    r << PencereKaydet<TFReceteRapor_DoktorReceteleriListesi>(
        QStringLiteral("TFReceteRapor_DoktorReceteleriListesi"),
        QStringLiteral("raporlar.reçeteraporları.doktorreçeteraporları.doktorreçetelerilistesi"));
    r << PencereKaydet<TFReceteRapor_HastaIlaclariListesi>(
        QStringLiteral("TFReceteRapor_HastaIlaclariListesi"),
        QStringLiteral("raporlar.reçeteraporları.hastareçeteraporları.hastailaçlarılistesi"));
    // This code has three parts where those above have four: the window sits directly under
    // reçeteraporları and not in the institution, doctor or patient group.
    r << PencereKaydet<TFReceteRapor_ReceteKayitDefteri>(QStringLiteral("TFReceteRapor_ReceteKayitDefteri"),
                                                         QStringLiteral("raporlar.reçeteraporları.reçetekayıtdefteri"));
    // Lies outside reçeteraporları, directly under raporlar, although the window is registered
    // with the prescription reports.
    r << PencereKaydet<TFBorcluHastalarListesi>(QStringLiteral("TFBorcluHastalarListesi"),
                                                QStringLiteral("raporlar.borçluhastalarraporu"));
    r << PencereKaydet<TFReceteRapor_KymtReceteler>(QStringLiteral("TFReceteRapor_KymtReceteler"),
                                                    QStringLiteral("raporlar.reçeteraporları.kymtreçetelerlistesi"));
    // The menu item asks for no right of its own.
    r << PencereKaydet<TFOzelReceteListesi>(QStringLiteral("TFOzelReceteListesi"));
    // The history windows, opened by the card actions under their rights.
    r << PencereKaydet<TFDoktorunHastalari>(QStringLiteral("TFDoktorunHastalari"));
    // No right code is given for the history windows, so a new place that opens one of them has to
    // ask for the right itself.
    r << PencereKaydet<TFDoktorIlaclari>(QStringLiteral("TFDoktorIlaclari"));
    r << PencereKaydet<TFKurumHastaIlaclari>(QStringLiteral("TFKurumHastaIlaclari"));
    r << PencereKaydet<TFHastaninDoktorlari>(QStringLiteral("TFHastaninDoktorlari"));
    // The name keeps the lower-case i in the middle, as in the class name; whoever opens the
    // window by name has to spell it the same way.
    r << PencereKaydet<TFHastaninAldigiilaclar>(QStringLiteral("TFHastaninAldigiilaclar"));
    r << PencereKaydet<TFHastaninIlacBitim>(QStringLiteral("TFHastaninIlacBitim"));
    // Opened by the Medula screen's "Raporlar" with the prescription it read.
    r << PencereKaydet<TFSGKRaporluIlacKontrol>(QStringLiteral("TFSGKRaporluIlacKontrol"));
    return r;
}

} // namespace ReceteRaporPencereleri
