#pragma once

// The e-invoice registration check of a card before its save: the pharmacy's
// e-invoice integrator is asked whether the card's tax number is a
// registered e-invoice user. The integrator clients belong to the
// e-document library, which registers its query here; until it does, no
// card is checked.

#include "common/ApplicationConsts.h"
#include "common/Hook.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TCariBase;

// The integrator's answer for one tax number.
struct TEFaturaMukellefi {
    bool Basarili = false; // the query itself went through
    QString Aciklama;      // the integrator's description of a failure
    bool Mevcut = false;   // the number is a registered e-invoice user
    QDateTime KayitZamani;
    QString Alias;
};

namespace EFaturaMukellefi {

using TSorgu = std::function<TEFaturaMukellefi(TEFaturaKullanimTipi aEntegrator, const QString &aVergiNo)>;

// Installed by the e-document library; an empty function removes it.
inline THook<TSorgu> Sorgu;
bool SorguVar();

// The same question put to eFinans through the installation's own query
// account (not the pharmacy's), for the pharmacy's own number on "Eczane
// Tanımları". Installed by the e-document library.
using TSorguHesabi = std::function<TEFaturaMukellefi(const QString &aVergiNo)>;
inline THook<TSorguHesabi> SorguHesabi;

// Checks the card's tax number with aEntegrator and marks a registered user (flag, registration time, alias).
// Every message ("Vergi Kimlik Numarası Boş Olamaz", the integrator's
// failure, an error of the query) is shown as a warning titled "Uyarı" (or
// "e-Finans Uyarı") and never stops the save. Nothing happens without an
// integrator or without an installed query.
void Kontrol(TEFaturaKullanimTipi aEntegrator, TCariBase &aKart, const QString &aVergiNo);
// The installed query's answer for aVergiNo; raises what the query raises,
// and when none is installed.
TEFaturaMukellefi Sorgula(TEFaturaKullanimTipi aEntegrator, const QString &aVergiNo);
// The integrator of the program parameters (none while they are not loaded).
TEFaturaKullanimTipi Entegrator();

} // namespace EFaturaMukellefi
