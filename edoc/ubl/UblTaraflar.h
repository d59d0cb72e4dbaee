#pragma once

// What the issued and the sale invoices' UBL records share: the pharmacy as
// supplier and signatory, the receiver from the one receiver record, the
// public-body postboxes, the template of the parameters, and the pre-send
// checks of the parties.

#include "data/EBelgeDtos.h"
#include "edoc/ubl/UblBelge.h"

class TEczaneParametreleri;
class TProgramParametreleri;

namespace UblTaraflar {

// A receiver with either default postbox (public accounting offices, the
// social-security institution; the parameters', else the published ones)
// is a public body.
bool KamuPostaKutusu(const TProgramParametreleri &p, const QString &aAlias);
// The exemption of 0 % subtotals: the parameters', else GİB's code 351.
void Muafiyet(TUblBelge &b, const TProgramParametreleri &p);

TUblTaraf Satici(const TEczaneParametreleri &e);
TUblImza Imza(const TEczaneParametreleri &e, const QString &aFaturaNo);
TUblTaraf Alici(const TUblAliciDto &a);
// cac:BuyerCustomerParty of a public receiver.
TUblTaraf KamuTarafi(const TUblAliciDto &a);

// A line's discounts from its gross without VAT: one allowance per rate
// given (written as rate ÷ 100), each rounded once on what the ones before
// left; the price is what the line's base and its allowances come to, so
// that quantity × price − allowances is the base to the kuruş.
void Indirimler(TUblSatir &s, double aBrut, const QList<double> &aOranlar);

// The sending way: the eFinans note or Digital Planet's reference and signature.
void EArsivGonderimi(TUblBelge &b, const TProgramParametreleri &p, bool aEArsiv, bool aElektronik);

// The display template of the parameters (reloaded), else the built-in one.
QByteArray Sablon(bool aEArsiv);

// The checks of the receiver's and the pharmacy's data, in their order.
void TarafKontrolleri(TValidateUblDto &r, bool aKamu, const QString &aIban, const QString &aIlce, const QString &aIl,
                      const TEczaneParametreleri &e);
// Digital Planet's e-archive: the receiver's names and number.
void EArsivAliciKontrolleri(TValidateUblDto &r, const TUblAliciDto &a);
// The document's own checks, after the parties': the record, GİB's rules
// the program's inputs can break (with GİB's messages), then the schema.
// A document without a UUID is given one, as the sender does.
void BelgeKontrolleri(TValidateUblDto &r, TUblBelge b);

} // namespace UblTaraflar
