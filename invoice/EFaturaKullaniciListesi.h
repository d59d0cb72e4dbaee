#pragma once

// The integrator's list of all registered e-invoice users applied to the
// account and institution cards.

#include "common/Hook.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TCariBaseService;

namespace EFaturaKullaniciListesi {

// Writes the integrator's list of all registered e-invoice users into the
// given file (elements "EInvoiceUser" with "vkntckn", "alias",
// "registertime"); raises with the service's message when it fails.
using TIndirici = std::function<void(const QString &aDosya)>;
// Installed by the e-document library; an empty function removes it.
inline THook<TIndirici> Indirici;
bool IndiriciVar();
// Removes a list of an earlier run, then has the installed downloader
// write the list into Dosyasi(); raises when none is installed.
void Indir();
// Where the list is written: the program's temp folder.
QString Dosyasi();

// "yyyy-mm-ddThh:nn:ss" read by character positions; Tools::EmptyDateTime()
// when it does not read.
QDateTime KayitTarihi(const QString &aText);

// For every "EInvoiceUser" of the UTF-8 XML file aDosya: the account card
// with its "vkntckn" as tax number, else such an institution card, gets the
// element's alias and registration date and becomes an e-invoice user. The
// whole file is read, its cards found and their elements checked (an alias
// longer than the card's column is refused with a message) before any card
// is touched, and the cards are written in one transaction: a damaged file
// or a failure changes nothing. Progress through the interaction, one step
// per element. Returns the number of cards updated.
int Uygula(const QString &aDosya, TCariBaseService &aService);

} // namespace EFaturaKullaniciListesi
