#pragma once

// GİB's UBL-TR business rules (its schematron) that an input of the program
// can break in a document the writer makes, checked in process before a
// document is written or sent, each with GİB's own message. What the
// writer always writes right (versions, profile lists, the layout) is not
// checked again here.

#include "edoc/ubl/UblBelge.h"

#include <QString>
#include <QStringList>

namespace UblKurallari {

// The invoice types the program writes.
QStringList YazilanTipler();

// GİB's refusals of a 0 % subtotal's exemption code and reason on an
// invoice of aTipKodu ("SATIS", "IADE", "SGK"); empty when it is accepted.
QStringList MuafiyetHatalari(const QString &aKod, const QString &aNeden, const QString &aTipKodu);
// The exemption setting: accepted only when it holds for every type the
// program writes (a blank code stands for 351 with its reason).
QStringList MuafiyetAyariHatalari(const QString &aKod, const QString &aNeden);
// GİB's code for VAT that is not exempt, and its reason; a setting of 351
// without a reason takes this one.
QString VarsayilanMuafiyetKodu();
QString VarsayilanMuafiyetNedeni();

// Every rule the record breaks, GİB's messages in the schematron's order
// of the parts (header, supplier, customer, tax totals, amounts).
QStringList Hatalar(const TUblBelge &aBelge, const TUblToplamlar &aToplamlar);

} // namespace UblKurallari
