#pragma once

#include <QDate>
#include <QString>

namespace Tools {

// A scan without what some scanners put in front of the code: the symbology
// identifier of a GS1 data-matrix ("]d2") or GS1-128 ("]C1"), in either
// case, and FNC1 sent as the group separator.
QString KarekodOnEkleriniAt(const QString &aScan);

// What a scanner typed into a field, cut to the code: everything up to and
// including the first character 20 goes, then everything before the first
// "010" (the code starts at the product number's application identifier)
// when a pack code can follow it; a plain barcode is never cut.
QString KarekodTamponunuAyikla(const QString &aBuffer);

// Splits a scanned GS1 data-matrix code of a medicine pack (01 GTIN, 21 serial,
// 17 expiry yymmdd, 10 batch) into its parts, serial and batch in their own
// case. A plain barcode comes back whole in Barcode, upper-cased. An expiry that is missing or does not read is EmptyDate().
// aBarkodOkumaTipi is a TBarkodOkumaTipi ordinal.
void FetchBarcode(const QString &InCode, int aBarkodOkumaTipi, QString &Barcode, QString &SerialNo, QString &PartNo,
                  QDate &ExpireDate);

// The code text of a pack: "010" + barcode (13 characters) + "21" + serial +
// separator + "17" + expiry (yymmdd) + "10" + batch; empty without a barcode.
QString KarekodOlustur(const QString &_Barkod, const QString &_SeriNo, const QString &_PartiNo,
                       const QString &_MiadTarihi, const QString &_Ayirac);

// a-z, ç ö ü ğ ş and both i's to upper case; i and ı both become I.
QString MakeKarekodUpperCase(const QString &sText);
// The same letters by the Turkish rule: i becomes İ, ı becomes I.
QString MakeTurkLettersUpperCase(const QString &sText);

// 8 or 13 digits.
bool IsEANBarcode(const QString &aStr);
// Digits 0-9 only (true for an empty text).
bool IsAllCharsAreNumber(const QString &aStr);

} // namespace Tools
